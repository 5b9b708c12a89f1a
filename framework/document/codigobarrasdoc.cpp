#include "document/tesaldoc.h"

#include "foundation/constantes.h"

namespace {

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
