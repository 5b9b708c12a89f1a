/*
 * Shows a notice kept as RTF in the database, with a button that opens the address written in it.
 * ObtenerTexto reads the notice and SetTexto only stores it, so SetTexto has to come before
 * OnInitDialog, which loads it into the view. The raw RTF stays in m_strTexto, and OnEnlace
 * searches that source for the address, not the text on screen.
 */
#include "dialogs/filing/leyfraudefiscaldlg.h"

#include "dialogs/filing/imagenesfiling.h"
#include "document/tesaldoc.h"
#include "services/navegador.h"
#include "view/plantilladialogo.h"
#include "view/textortf.h"

#include <QPalette>

namespace {

// A notice this short is the code of another notice.
constexpr qsizetype kLargoMinimoTexto = 20;
constexpr int kLadoEnlace = 32;

QString TextoVigente(const QString& sCodigo, const QDateTime& fecha)
{
    QStringList aCodigos, aTextos;
    // The date is bound twice, once for each end of the validity period, and both ends count as
    // inside it.
    CTesalDoc::EjecutaSQL(QStringLiteral("SELECT CDCODIGO, DETEXTO FROM PATEXTOS WHERE CDCODIGO = ? "
                                         "AND FECDESDE <= ? AND FECHASTA >= ?"),
                          {sCodigo, fecha, fecha}, aCodigos, aTextos);
    // An empty list gives an empty string here, which callers take as no notice.
    return aTextos.value(0);
}

} // namespace

CLeyFraudeFiscalDlg::CLeyFraudeFiscalDlg(QWidget* parent)
    : CDialogoModal(parent)
    , m_btnAceptar(QStringLiteral("Aceptar"))
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Ley 11/2021 de lucha contra el fraude fiscal"),
                                      320, 190);
    plantilla.ColocarIcono(m_icono, 7, 7);
    plantilla.Colocar(m_texto, IDC_TEXTO, 38, 7, 275, 150);
    plantilla.Colocar(m_btnEnlace, IDC_ENLACE, 7, 40, 24, 24);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 135, 167, 50, 14);
    m_texto.setReadOnly(true);
    m_texto.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_btnAceptar.setDefault(true);

    connect(&m_btnEnlace, &QPushButton::clicked, this, &CLeyFraudeFiscalDlg::OnEnlace);
    connect(&m_btnAceptar, &QPushButton::clicked, this, [this] { done(IDC_ACEPTAR); });
}

QString CLeyFraudeFiscalDlg::ObtenerTexto(const QString& sCodigo, const QDateTime& fecha)
{
    const QString sTexto = TextoVigente(sCodigo, fecha);
    // The code is followed a single time, so two notices that name each other cannot cause a loop.
    if (!sTexto.isEmpty() && sTexto.size() < kLargoMinimoTexto)
        return TextoVigente(sTexto, fecha);
    return sTexto;
}

bool CLeyFraudeFiscalDlg::SetTexto(const QString& sTexto)
{
    m_strTexto = sTexto;
    return true;
}

void CLeyFraudeFiscalDlg::OnInitDialog()
{
    LeerTextoRtf(m_strTexto, *m_texto.document());
    QPalette paleta = m_texto.palette();
    // Base is the background of the text view; the button colour makes the notice blend with the
    // dialog.
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Button));
    m_texto.setPalette(paleta);
    const QPixmap imagen = ImagenGlobo(kLadoEnlace);
    m_btnEnlace.setIcon(imagen);
    m_btnEnlace.setIconSize(imagen.size());
    m_btnEnlace.setFixedSize(imagen.size() + QSize(8, 8));
    m_btnEnlace.setEnabled(true);
}

QString CLeyFraudeFiscalDlg::DireccionEnlace(const QString& sTexto)
{
    const qsizetype inicio = sTexto.indexOf(QLatin1String("https"));
    if (inicio < 0)
        return QString();
    qsizetype fin = inicio;
    while (fin < sTexto.size()) {
        const QChar c = sTexto.at(fin);
        // In RTF a backslash starts a control word and braces delimit groups, so none of them
        // belongs to the address.
        if (c == u'\\' || c.isSpace() || c == u'"' || c == u'{' || c == u'}')
            break;
        ++fin;
    }
    return sTexto.mid(inicio, fin - inicio);
}

void CLeyFraudeFiscalDlg::OnEnlace()
{
    AbrirEnNavegador(DireccionEnlace(m_strTexto));
}
