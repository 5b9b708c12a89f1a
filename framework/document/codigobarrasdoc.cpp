#include "document/tesaldoc.h"

#include "foundation/constantes.h"

#include <QStringEncoder>

#include <algorithm>

namespace {

// Whether the code page the barcodes carry their bytes in has a byte for
// every character of the text.
bool codificable(const QString& texto)
{
    QStringEncoder codificador("windows-1252");
    const QByteArray bytes = codificador.encode(texto);
    return !codificador.hasError();
}

// Replaces each item of `caracteres` by the item at the same position of
// `sustitutos`, items taken from the left. Once the tokens run out of
// separators, the further letters are removed, and the last letter takes
// whatever is left of the tokens.
QString sustituir(QString texto, QString caracteres, QChar sepCaracteres, QString sustitutos, QChar sepSustitutos)
{
    for (;;) {
        const qsizetype i = caracteres.indexOf(sepCaracteres);
        const QString caracter = i < 0 ? caracteres : caracteres.left(i);
        QString sustituto;
        if (i < 0) {
            sustituto = sustitutos;
        } else if (const qsizetype j = sustitutos.indexOf(sepSustitutos); j >= 0) {
            sustituto = sustitutos.left(j);
            sustitutos = sustitutos.mid(j + 1);
        }
        // An empty item (two separators in a row) stands for nothing.
        if (!caracter.isEmpty())
            texto.replace(caracter, sustituto);
        if (i < 0)
            return texto;
        caracteres = caracteres.mid(i + 1);
    }
}

// The lists of the parameter table are split at ";". The shipped lists are
// the defaults, written with blanks between their items: those are split at
// blanks, so that their letters are substituted one by one.
QChar separadorLista(const QString& lista, const QString& porDefecto)
{
    return lista == porDefecto ? u' ' : u';';
}

} // namespace

QString CTesalDoc::GenerarCodigoPDF417()
{
    return EliminarCaracteresEspeciales(m_sCodDeclar) + m_sSepCampo
           + EliminarCaracteresEspeciales(GetVersionXSD(m_sCodModelo)) + m_sSepCampo;
}

QString CTesalDoc::GenerarCodigoPDF417(int)
{
    return QString();
}

QString CTesalDoc::GenerarCodigoPDF417(int, int)
{
    return QString();
}

QString CTesalDoc::GenerarCodBarras(const QString& sCodigo)
{
    QString texto;
    for (const QString& clave : {CONST_CB_IDAPL, CONST_CB_TFORM, CONST_CB_ORGA, CONST_CB_DCTR})
        texto += AplicarDefecto(clave, ParametroSistema(clave));
    return texto + sCodigo;
}

QString CTesalDoc::EliminarCaracteresEspeciales(const QString& sTexto) const
{
    QString texto = sTexto;
    for (const QString& especial : m_sSepEspeciales.split(u' ', Qt::SkipEmptyParts))
        texto.remove(especial);
    return SustituirCaracteresEspeciales(texto);
}

QString CTesalDoc::SustituirCaracteresEspeciales(const QString& sTexto) const
{
    if (m_sCarEspeciales.isEmpty())
        return sTexto;
    return sustituir(sTexto, m_sCarEspeciales, separadorLista(m_sCarEspeciales, CONST_CPRSEPESP_DEF),
                     m_sSustEspeciales, separadorLista(m_sSustEspeciales, CONST_CPRSEPESP2_DEF));
}

QString CTesalDoc::GetVersionXSD(const QString& sModelo)
{
    QStringList versiones, esquemas;
    if (EjecutaSQL(QStringLiteral("SELECT cdvermod, cdverxsd FROM paverxsd WHERE cdmodelo = ?"), {sModelo},
                   versiones, esquemas)
        && !versiones.isEmpty())
        return versiones.first() + u'.' + esquemas.first();
    return sModelo.right(1) + QStringLiteral(".1");
}

QStringList CTesalDoc::CaracteresNoCodificables(const QString& sTexto)
{
    if (codificable(sTexto))
        return {};
    QStringList aCaracteres;
    for (const char32_t c : sTexto.toUcs4()) {
        const QString sCaracter = QString::fromUcs4(&c, 1);
        if (!codificable(sCaracter) && !aCaracteres.contains(sCaracter))
            aCaracteres << sCaracter;
    }
    return aCaracteres;
}

bool CTesalDoc::ComprobarCaracteresCodigoPDF417(const QString& sCodigo, QList<stError>& aErrores) const
{
    const QStringList aCaracteres = CaracteresNoCodificables(sCodigo);
    if (aCaracteres.isEmpty())
        return true;
    // Each character is put down to the first box that holds it, on the page
    // shown first; the findings go in page and box order.
    QList<int> aPaginas{m_nPaginaActual};
    for (int n = 0; n < m_nNumPaginas; ++n)
        if (n != m_nPaginaActual)
            aPaginas << n;
    QMap<std::pair<int, int>, QStringList> porCasilla;
    for (const QString& sCaracter : aCaracteres) {
        std::pair<int, int> donde{m_nPaginaActual, 0};
        for (const int nPagina : std::as_const(aPaginas)) {
            const CMapaCasillas* pCasillas = CasillasDe(nPagina);
            if (!pCasillas)
                continue;
            const auto it = std::find_if(pCasillas->cbegin(), pCasillas->cend(),
                                         [&](const QString& sValor) { return sValor.contains(sCaracter); });
            if (it != pCasillas->cend()) {
                donde = {nPagina, it.key()};
                break;
            }
        }
        porCasilla[donde] << sCaracter;
    }
    for (auto it = porCasilla.cbegin(); it != porCasilla.cend(); ++it) {
        const auto [nPagina, nCasilla] = it.key();
        const QString sLista = it.value().join(QStringLiteral(", "));
        const QString sTexto =
            nCasilla > 0
                ? QStringLiteral("La casilla %1 contiene caracteres que no pueden figurar en el código de barras "
                                 "de la declaración: %2. Sustitúyalos por otros.")
                      .arg(nCasilla)
                      .arg(sLista)
                : QStringLiteral("La declaración contiene caracteres que no pueden figurar en su código de "
                                 "barras: %1. Sustitúyalos por otros.")
                      .arg(sLista);
        aErrores.append(stError(nCasilla, qMax(nPagina, 0), m_sCodDeclar, sTexto, CONST_TIPERR_1));
    }
    return false;
}
