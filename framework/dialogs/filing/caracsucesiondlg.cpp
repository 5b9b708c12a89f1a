/*
 * Asks whether there was a will and which family case applies, then computes the heirs' portions
 * when the family fits. Two tables of cases build two radio groups, and a third group, with ids 0
 * and 1, chooses between them. The choice is kept as m_bTestamento and m_strCaso, put into the
 * buttons when the dialog shows and read back on accepting. In between, RevisarEstadoBotones reads
 * the buttons into the two indices, enables what applies and writes the indices back, so that at
 * most one case group keeps a choice.
 */
#include "dialogs/filing/caracsucesiondlg.h"

#include "document/tesaldoc.h"
#include "foundation/tesalapp.h"
#include "view/plantilladialogo.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Wide enough for the longest case on one line.
constexpr int kAncho = 410;
// Room for both boxes: the intestate one has seven cases and takes 114 units, from y 4 to 118; the
// testate one has five and takes 92, from 122 to 214, where the button row starts (232 - 18). A
// row added to either table needs 11 more here.
constexpr int kAlto = 232;
constexpr int kAltoFila = 11;

const QString kConceptoSucesion = QStringLiteral("SUC");

// Each button's index, the engine's case it computes and when the heirs fit.
constexpr CCasoSucesion kCasosIntestado[] = {
    {0, 1681, "Causante con hijos y nietos (todos del mismo hijo premuerto)", true, TipoCaso::Normal, 2, kHijosYNietos},
    {1, 1683, "Causante con cónyuge, hijos y nietos (todos del mismo hijo premuerto)", true, TipoCaso::Normal, 3,
     kConyugeHijosYNietos},
    {2, 1685, "Causante sólo con nietos (que heredan por partes iguales)", true, TipoCaso::Normal, 4, kSoloNietos},
    {3, 1686, "Causante con cónyuge y nietos (que heredan por partes iguales)", true, TipoCaso::Normal, 5,
     kConyugeYNietos},
    {4, 1687, "Causante con cónyuge ni ascendientes ni descendientes, con hermanos y sobrinos (hermanos entre si)  ",
     true, TipoCaso::Normal, 10, kHermanosYSobrinos},
    {5, 1688, "Causante sin cónyuge ni ascendientes ni descendientes ni hermano, sólo con sobrinos (hermanos entre si)",
     true, TipoCaso::Normal, 11, kSoloSobrinos},
    {6, 1689, "Otros casos", true, TipoCaso::OtrosCasos, 12, {}},
};

// The index is tied to the code kept in m_strCaso, so renumbering rows would change what an
// existing code means. The number before the rule is the one accept() hands to the engine.
constexpr CCasoSucesion kCasosTestado[] = {
    // Shares in equal parts need two heirs at least.
    {0, 1690, "Herederos a partes iguales", true, TipoCaso::Normal, 1, ReglaHerederos(kAlMenosDos)},
    {1, 1691, "Cónyuge cuota legal usufructuaria e hijo/s a partes iguales", true, TipoCaso::Normal, 2, kConyugeEHijos},
    {2, 1692, "Cónyuge tercio de libre disposición y cuota legal usufructuaria y herederos a partes iguales", true,
     TipoCaso::Normal, 3, kConyugeEHijos},
    {3, 1693, "Cónyuge hereda el usufructo vitalicio de todos los bienes", true, TipoCaso::Normal, 4, kConyugeEHijos},
    {4, 1694, "Otros casos", true, TipoCaso::OtrosCasos, 5, {}},
};

} // namespace

// Loads both code lists before placing the controls; the document object lives only for that
// block. No button is checked here: they get their state when the dialog shows.
CCaracSucesionDlg::CCaracSucesionDlg(bool bEditable, const QString& sCodDeclar, const QDateTime& fecha, QWidget* parent)
    : CDialogoModal(parent)
    , CHerederosSucesion(sCodDeclar, fecha)
    , m_bEditable(bEditable)
    , m_btnAceptar(QStringLiteral("Ace&ptar"))
    , m_btnCancelar(QStringLiteral("Ca&ncelar"))
{
    {
        CTesalDoc conceptos;
        conceptos.IniConceptosUsandoFiltro(m_aCodTestado, m_aDesTestado, kConceptoSucesion, QStringLiteral("TES"),
                                           false, false, true, QStringLiteral("CDCODIGO"), false);
        conceptos.IniConceptosUsandoFiltro(m_aCodIntestado, m_aDesIntestado, kConceptoSucesion, QStringLiteral("INT"),
                                           false, false, true, QStringLiteral("CDCODIGO"), false);
    }
    Colocar(CPlantillaDialogo(*this, IDD, QStringLiteral("Características de la Sucesión"), kAncho, kAlto));
}

CCaracSucesionDlg::CCaracSucesionDlg(const QString& sCodDeclar, const QDateTime& fecha, QWidget* parent)
    : CCaracSucesionDlg(true, sCodDeclar, fecha, parent)
{
}

void CCaracSucesionDlg::Colocar(const CPlantillaDialogo& plantilla)
{
    // The first group returns its lower edge, 118, and the second starts 4 units below it.
    const int y = ColocarGrupo(plantilla, false, 4);
    ColocarGrupo(plantilla, true, y + 4);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, kAncho - 114, kAlto - 18, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, kAncho - 57, kAlto - 18, 50, 14);
    m_btnAceptar.setDefault(true);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CCaracSucesionDlg::accept);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CCaracSucesionDlg::reject);
    // idClicked comes from the user's clicks and not from setChecked, so the checks that
    // RevisarEstadoBotones writes do not call it again.
    for (QButtonGroup* pGrupo : {&m_grupoTestamento, &m_grupoIntestado, &m_grupoTestado})
        connect(pGrupo, &QButtonGroup::idClicked, this, &CCaracSucesionDlg::RevisarEstadoBotones);
}

int CCaracSucesionDlg::ColocarGrupo(const CPlantillaDialogo& plantilla, bool bTestado, int y)
{
    const std::span<const CCasoSucesion> aCasos = Casos(bTestado);
    // 22 units hold the will option, the extra row is for the non-residents button and 4 are the
    // lower margin: seven cases give 22 + 8 * 11 + 4 = 114.
    const int nAltoCaja = 22 + int(aCasos.size() + 1) * kAltoFila + 4;
    // Created before the buttons so that it lies beneath them: a later sibling is drawn on top.
    plantilla.Colocar(*new QGroupBox(this), 0, 7, y, kAncho - 14, nAltoCaja);

    auto* pTestamento = new QRadioButton(this);
    plantilla.Colocar(*pTestamento, bTestado ? IDC_TESTAMENTO : IDC_NO_TESTAMENTO, 14, y + 8, 10, 10);
    // Both boxes add their option to the same group, so the two exclude each other; the other
    // methods ask for them by these ids, 1 and 0.
    m_grupoTestamento.addButton(pTestamento, bTestado ? 1 : 0);
    plantilla.Colocar(
        *new QLabel(bTestado ? QStringLiteral("Otorgó Testamento:") : QStringLiteral("No Otorgó Testamento:"), this), 0,
        28, y + 9, 200, 9);

    int yFila = y + 22;
    for (const CCasoSucesion& caso : aCasos) {
        auto* pBoton = new QRadioButton(QString::fromUtf8(caso.pszTexto), this);
        plantilla.Colocar(*pBoton, caso.nIdBoton, 28, yFila, kAncho - 42, 10);
        // The id is the case index, which lets LeerGrupo and EscribirGrupo work with indices.
        // Without groups of their own, radio buttons under one parent would all exclude one
        // another.
        Grupo(bTestado).addButton(pBoton, caso.nIndice);
        yFila += kAltoFila;
    }
    // Shown and left alone: nothing reads or enables it. Alone in its group,
    // a click checks it for good, as an automatic radio button alone.
    auto* pNoResidentes = new QRadioButton(QStringLiteral("Herederos no residentes"), this);
    plantilla.Colocar(*pNoResidentes, bTestado ? IDC_NO_RESIDENTES_TESTADO : IDC_NO_RESIDENTES_INTESTADO, 28, yFila,
                      150, 10);
    (new QButtonGroup(this))->addButton(pNoResidentes);
    return y + nAltoCaja;
}

std::span<const CCasoSucesion> CCaracSucesionDlg::Casos(bool bTestado) const
{
    if (bTestado)
        return kCasosTestado;
    return kCasosIntestado;
}

void CCaracSucesionDlg::OnShowWindow()
{
    Variables2Ventana();
    RevisarTitulosNoSoportados();
    // The enabling is worked out again at the end because it reads m_bTitulosNoSoportados, once
    // the titles have been looked at.
    RevisarEstadoBotones();
}

void CCaracSucesionDlg::LeerBotones()
{
    m_nIntestado = LeerGrupo(m_grupoIntestado);
    m_nTestado = LeerGrupo(m_grupoTestado);
}

void CCaracSucesionDlg::EscribirBotones()
{
    EscribirGrupo(m_grupoIntestado, m_nIntestado);
    EscribirGrupo(m_grupoTestado, m_nTestado);
}

void CCaracSucesionDlg::Variables2Ventana()
{
    EscribirGrupo(m_grupoTestamento, m_strCaso.isEmpty() ? -1 : m_bTestamento ? 1 : 0);
    LeerBotones();
    // The code counts from one: "004" is index 3. Without a code everything is -1 and the three
    // groups are left unchecked.
    const int nIndice = m_strCaso.isEmpty() ? -1 : m_strCaso.toInt() - 1;
    m_nTestado = m_bTestamento ? nIndice : -1;
    m_nIntestado = m_bTestamento ? -1 : nIndice;
    EscribirBotones();
    RevisarEstadoBotones();
}

void CCaracSucesionDlg::Ventana2Variables()
{
    LeerBotones();
    m_bTestamento = m_grupoTestamento.button(1)->isChecked();
    // The way back pads to three digits: index 3 gives "004".
    m_strCaso = QString::asprintf("%03d", (m_bTestamento ? m_nTestado : m_nIntestado) + 1);
}

void CCaracSucesionDlg::RevisarEstadoBotones()
{
    // Starts from what is checked now; otherwise the closing EscribirBotones would put back the
    // old indices and undo the click.
    LeerBotones();
    const bool bSinTestamento = m_grupoTestamento.button(0)->isChecked();
    const bool bTestamento = m_grupoTestamento.button(1)->isChecked();
    for (const bool bTestado : {false, true}) {
        const bool bActivo = (bTestado ? bTestamento : bSinTestamento) && m_bEditable;
        // A case opens only under its own will option, and unsupported titles close all but "Otros
        // casos".
        for (const CCasoSucesion& caso : Casos(bTestado))
            Grupo(bTestado)
                .button(caso.nIndice)
                ->setEnabled(bActivo && (caso.tipo == TipoCaso::OtrosCasos || !m_bTitulosNoSoportados));
    }
    // Needs a will option and a case of that same option; a choice still checked in the other
    // group does not count.
    m_btnAceptar.setEnabled(((bTestamento && m_nTestado != -1) || (bSinTestamento && m_nIntestado != -1))
                            && m_bEditable);
    for (QAbstractButton* pBoton : m_grupoTestamento.buttons())
        pBoton->setEnabled(m_bEditable);
    // Changing the will option drops the case of the other side, which EscribirBotones then
    // unchecks.
    if (bTestamento)
        m_nIntestado = -1;
    if (bSinTestamento)
        m_nTestado = -1;
    EscribirBotones();
}

bool CCaracSucesionDlg::ValidarContadoresParentesco(bool bTestamento, int nCaso) const
{
    // nCaso is here the button's index, not the engine's number. An index without a row passes.
    const CCasoSucesion* pCaso = BuscarCaso(Casos(bTestamento), nCaso);
    return !pCaso || Cumple(pCaso->regla);
}

void CCaracSucesionDlg::accept()
{
    // The fields go first: the index, the table and the rule used below depend on them.
    Ventana2Variables();
    // Heirs read only in part could fit a case the whole family does not.
    const bool bLeidos = RellenarListaInterv();
    const int nIndice = m_bTestamento ? m_nTestado : m_nIntestado;
    // Heirs that could not be read are an error by themselves, and the rule is then not tried. The
    // dialog still closes, but no portions are computed or applied.
    m_bError = !bLeidos || !ValidarContadoresParentesco(m_bTestamento, nIndice);
    if (!m_bError) {
        const CCasoSucesion* pCaso = BuscarCaso(Casos(m_bTestamento), nIndice);
        CalcularPorcionesHereditarias(m_bTestamento, pCaso ? pCaso->nCaso : -1);
        TruncarPorciones();
        AplicarPorcionesHereditarias();
    }
    done(IDOK);
}
