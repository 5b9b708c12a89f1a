/*
 * Lets the user choose the type of a succession, with or without a will, and applies the resulting
 * shares to the heirs. Tables describe the cases; the constructor joins them into one list per
 * group, and Construir makes a radio button for each entry. The choice lives in m_nIntestado and
 * m_nTestado, -1 for none, and m_bTestamento says which one counts. OnShowWindow derives it from
 * m_strCaso; accept writes the code back, checks the heirs against the case and only then
 * calculates. SucesionDlgCENSO adds a census case to each group and changes which cases can be
 * chosen.
 */
#include "dialogs/filing/sucesiondlg.h"

#include "foundation/tesalapp.h"
#include "view/plantilladialogo.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

namespace {

const CRegistroTextos registro({
    {IDS_SUCESION_INCOMPATIBLE,
     "El tipo de sucesión seleccionado es incompatible con los sujetos pasivos existentes en la declaración. "
     "Por favor, modifique el tipo de la sucesión para obtener el porcentaje hereditario correspondiente a cada "
     "sujeto pasivo."},
});

// Must follow the number of visible cases: seven and five rows put the buttons at 184 to 198,
// inside 206. The census dialog has one more row in each group, 20 units in all, which puts them
// at 204 to 218, inside 233.
constexpr int kAltoPlantilla = 206;
constexpr int kAltoPlantillaCenso = 233;
// Wide enough for the longest case on one line.
constexpr int kAncho = 402;
constexpr int kAltoFila = 10;

// Ordinary codes are the case index plus one, so they start at "001".
const QString kCodigoCenso = QStringLiteral("000");

// The case index of a group is the engine's case.
constexpr CCasoSucesion kCasosIntestado[] = {
    {0, 1532, "Causante viudo con hijos", false, TipoCaso::Normal, 0, kSoloHijos},
    {1, 1533, "Causante con cónyuge e hijos", false, TipoCaso::Normal, 1, kConyugeEHijos},
    {2, 1534, "Causante con hijos y nietos (todos del mismo hijo premuerto)", true, TipoCaso::Normal, 2, kHijosYNietos},
    {3, 1535, "Causante con cónyuge, hijos y nietos (todos del mismo hijo premuerto)", true, TipoCaso::Normal, 3,
     kConyugeHijosYNietos},
    {4, 1536, "Causante sólo con nietos (que hereden por partes iguales)", true, TipoCaso::Normal, 4, kSoloNietos},
    {5, 1538, "Causante con cónyuge y nietos (que hereden por partes iguales)", true, TipoCaso::Normal, 5,
     kConyugeYNietos},
    {6, 1539, "Causante con padres \nsin cónyuge ni hijos", false, TipoCaso::Normal, 6, kSoloPadres},
    {7, 1540, "Causante con padres, cónyuge y sin hijos", false, TipoCaso::Normal, 7, kConyugeYPadres},
    {8, 1537, "Causante con cónyuge sin ascendientes ni descendientes", false, TipoCaso::Normal, 8, kSoloConyuge},
    {9, 1541, "Causante sin cónyuge ni ascendientes ni descendientes, con hermanos", false, TipoCaso::Normal, 9,
     kSoloHermanos},
    {10, 1544, "Causante sin cónyuge ni ascendientes ni descendientes, con hermanos y sobrinos (hermanos entre sí)",
     true, TipoCaso::Normal, 10, kHermanosYSobrinos},
    {11, 1542,
     "Causante sin cónyuge ni ascendientes ni descendientes ni hermanos, sólo con sobrinos (hermanos entre si)", true,
     TipoCaso::Normal, 11, kSoloSobrinos},
    {12, 1543, "Otros casos", true, TipoCaso::OtrosCasos, 12, {}},
};

// Indexes start at 0 in this group too, so a code means nothing without m_bTestamento: "001" is
// "Único heredero" here and "Causante viudo con hijos" without a will.
constexpr CCasoSucesion kCasosTestado[] = {
    {0, 1546, "Único heredero", false, TipoCaso::Normal, 0, ReglaHerederos(kUno)},
    {1, 1545, "Herederos a partes iguales", true, TipoCaso::Normal, 1, ReglaHerederos(kAlMenosUno)},
    {2, 1547, "Cónyuge cuota legal usufructuaria e hijo/s a partes iguales", true, TipoCaso::Normal, 2, kConyugeEHijos},
    {3, 1550, "Cónyuge tercio de libre disposición y cuota legal usufructuaria y herederos a partes iguales", true,
     TipoCaso::Normal, 3, kConyugeEHijos},
    {4, 1548, "Cónyuge hereda el usufructo vitalicio de todos los bienes", true, TipoCaso::Normal, 4, kConyugeEHijos},
    {5, 1549, "Otros casos", true, TipoCaso::OtrosCasos, 5, {}},
};

// The index goes on from the table it is appended to, 13 after 0 to 12, because it is also the
// button's id within its group and must not repeat there.
constexpr CCasoSucesion kCensoIntestado[] = {
    {13,
     SucesionDlgCENSO::IDC_NO_RESIDENTES_INTESTADO,
     "Con herederos no residentes",
     true,
     TipoCaso::Censo,
     13,
     {},
     SucesionDlgCENSO::IDC_ETIQUETA_NO_RESIDENTES_INTESTADO},
};

constexpr CCasoSucesion kCensoTestado[] = {
    {6,
     SucesionDlgCENSO::IDC_NO_RESIDENTES_TESTADO,
     "Con herederos no residentes",
     true,
     TipoCaso::Censo,
     6,
     {},
     SucesionDlgCENSO::IDC_ETIQUETA_NO_RESIDENTES_TESTADO},
};

} // namespace

// ---------------------------------------------------------------------------
// CSucesionDlg

CSucesionDlg::CSucesionDlg(bool bEditable, const QString& sCodDeclar, const QDateTime& fechaDevengo, QWidget* parent)
    : CSucesionDlg(IDD, kAltoPlantilla, {}, {}, bEditable, sCodDeclar, fechaDevengo, parent)
{
}

CSucesionDlg::CSucesionDlg(const QString& sCodDeclar, const QDateTime& fechaDevengo, QWidget* parent)
    : CSucesionDlg(true, sCodDeclar, fechaDevengo, parent)
{
}

// The other constructors end here. The census tables, the dialog number and the height come as
// arguments, since a virtual call made while the base is being built would not reach the derived
// class.
CSucesionDlg::CSucesionDlg(int nIdd, int nAlto, std::span<const CCasoSucesion> aCensoIntestado,
                           std::span<const CCasoSucesion> aCensoTestado, bool bEditable, const QString& sCodDeclar,
                           const QDateTime& fechaDevengo, QWidget* parent)
    : CDialogoModal(parent)
    , CHerederosSucesion(sCodDeclar, fechaDevengo)
    , m_bEditable(bEditable)
    , m_btnAceptar(QStringLiteral("Aceptar"))
    , m_btnCancelar(QStringLiteral("Cancelar"))
{
    for (const CCasoSucesion& caso : kCasosIntestado)
        m_aCasosIntestado << caso;
    for (const CCasoSucesion& caso : aCensoIntestado)
        m_aCasosIntestado << caso;
    for (const CCasoSucesion& caso : kCasosTestado)
        m_aCasosTestado << caso;
    for (const CCasoSucesion& caso : aCensoTestado)
        m_aCasosTestado << caso;
    // The buttons are made from the two lists, so these have to be complete first.
    Construir(nIdd, nAlto);
}

void CSucesionDlg::Construir(int nIdd, int nAlto)
{
    const CPlantillaDialogo plantilla(*this, nIdd, QStringLiteral("Características de la Sucesión"), kAncho, nAlto);
    // Each group returns its lower edge, from which the next one is placed: the first runs from 4
    // to 98 in the plain dialog, so the second starts at 102 and ends at 176.
    int y = ColocarGrupo(plantilla, false, 4, IDC_NO_TESTAMENTO, QStringLiteral("No Otorgó Testamento"));
    y = ColocarGrupo(plantilla, true, y + 4, IDC_TESTAMENTO, QStringLiteral("Otorgó Testamento"));
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, kAncho - 114, y + 8, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, kAncho - 57, y + 8, 50, 14);
    m_btnAceptar.setDefault(true);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CSucesionDlg::accept);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CSucesionDlg::reject);
    // idClicked comes from the user's clicks only, so EscribirBotones can change the buttons
    // without coming back here.
    connect(&m_grupoIntestado, &QButtonGroup::idClicked, this, [this] { OnRadioChecked(false); });
    connect(&m_grupoTestado, &QButtonGroup::idClicked, this, [this] { OnRadioChecked(true); });
}

int CSucesionDlg::ColocarGrupo(const CPlantillaDialogo& plantilla, bool bTestado, int y, int nIdOculto,
                               const QString& sTitulo)
{
    // "Otros casos" closes its group, below the census case.
    QList<CCasoSucesion> aVisibles;
    for (const CCasoSucesion& caso : Casos(bTestado)) {
        if (caso.bVisible)
            aVisibles << caso;
    }
    // The stable version keeps the table's order among the other cases; census case 13 thus rises
    // above 12, "Otros casos".
    std::stable_partition(aVisibles.begin(), aVisibles.end(),
                          [](const CCasoSucesion& caso) { return caso.tipo != TipoCaso::OtrosCasos; });

    const int yPrimera = y + 18;
    // 18 units above the first row, 10 for each visible row and 6 below: seven rows give 94.
    const int nAltoCaja = 18 + int(aVisibles.size()) * kAltoFila + 6;
    plantilla.Colocar(*new QGroupBox(this), 0, 7, y, kAncho - 14, nAltoCaja);
    // This button is hidden and joins no group, so it takes no part in the choice; the label below
    // shows the title.
    auto* pOculto = new QRadioButton(this);
    plantilla.Colocar(*pOculto, nIdOculto, 14, y + 7, 10, 10);
    pOculto->hide();
    plantilla.Colocar(*new QLabel(sTitulo, this), 0, 28, y + 8, 200, 9);

    QButtonGroup& grupo = Grupo(bTestado);
    // Hidden cases get a button as well: a stored code can still select one, and
    // RevisarEstadoBotones looks up a button for each case without testing for null.
    for (const CCasoSucesion& caso : Casos(bTestado)) {
        const int nFila = int(std::find_if(aVisibles.cbegin(), aVisibles.cend(),
                                           [&](const CCasoSucesion& c) { return c.nIndice == caso.nIndice; })
                              - aVisibles.cbegin());
        // A hidden case has no row of its own and is placed on the first one.
        const int yFila = yPrimera + (caso.bVisible ? nFila : 0) * kAltoFila;
        auto* pBoton = new QRadioButton(this);
        plantilla.Colocar(*pBoton, caso.nIdBoton, 20, yFila, 10, 10);
        // The case index is the button's id; the rest of the class finds buttons and cases by it.
        grupo.addButton(pBoton, caso.nIndice);
        auto* pEtiqueta = new QLabel(QString::fromUtf8(caso.pszTexto), this);
        plantilla.Colocar(*pEtiqueta, caso.nIdEtiqueta, 34, yFila + 1, kAncho - 48, 9);
        pBoton->setVisible(caso.bVisible);
        pEtiqueta->setVisible(caso.bVisible);
    }
    return y + nAltoCaja;
}

void CSucesionDlg::OnShowWindow()
{
    Variables2Ventana();
    RevisarTitulosNoSoportados();
    ActivarParentesco(m_bTestamento);
    // Comes last because it begins by reading the buttons, where ActivarParentesco may just have
    // replaced the stored case.
    RevisarEstadoBotones();
}

bool CSucesionDlg::ValidarContadoresParentesco(bool bTestamento, int nCaso) const
{
    const CCasoSucesion* pCaso = BuscarCaso(Casos(bTestamento), nCaso);
    // An index without a case has no rule to break and passes.
    return !pCaso || Cumple(pCaso->regla);
}

// Buttons and members are two copies of the choice: this brings the members up to date,
// EscribirBotones the buttons. Whoever changes one side has to call the matching method before the
// other is used.
void CSucesionDlg::LeerBotones()
{
    m_nIntestado = LeerGrupo(m_grupoIntestado);
    m_nTestado = LeerGrupo(m_grupoTestado);
}

void CSucesionDlg::EscribirBotones()
{
    EscribirGrupo(m_grupoIntestado, m_nIntestado);
    EscribirGrupo(m_grupoTestado, m_nTestado);
}

int CSucesionDlg::IndiceDeCodigo(bool bTestado) const
{
    const QList<CCasoSucesion>& aCasos = Casos(bTestado);
    if (m_strCaso == kCodigoCenso) {
        // The plain dialog has no census case, so "000" selects nothing there.
        const auto it = std::find_if(aCasos.cbegin(), aCasos.cend(),
                                     [](const CCasoSucesion& caso) { return caso.tipo == TipoCaso::Censo; });
        return it == aCasos.cend() ? -1 : it->nIndice;
    }
    // "003" gives index 2. Text that is not a number gives 0 - 1 = -1, which matches no case.
    const int nIndice = m_strCaso.toInt() - 1;
    return BuscarCaso(aCasos, nIndice) ? nIndice : -1;
}

void CSucesionDlg::Variables2Ventana()
{
    LeerBotones();
    const int nIndice = m_strCaso.isEmpty() ? -1 : IndiceDeCodigo(m_bTestamento);
    // One group at most holds a choice; the other is cleared.
    m_nTestado = m_bTestamento ? nIndice : -1;
    m_nIntestado = m_bTestamento ? -1 : nIndice;
    EscribirBotones();
    RevisarEstadoBotones();
}

void CSucesionDlg::Ventana2Variables()
{
    LeerBotones();
    const int nIndice = m_bTestamento ? m_nTestado : m_nIntestado;
    const CCasoSucesion* pCaso = BuscarCaso(Casos(m_bTestamento), nIndice);
    // Index 2 gives "003", the reverse of IndiceDeCodigo; the census case gives "000" instead of a
    // code from its index.
    m_strCaso = pCaso && pCaso->tipo == TipoCaso::Censo ? kCodigoCenso : QString::asprintf("%03d", nIndice + 1);
}

void CSucesionDlg::ActivarParentesco(bool bTestamento)
{
    const int nCaso = ComprobarParentesco(bTestamento);
    // Without a will the heirs' kinship decides, and a case found replaces the stored one. With a
    // will the user's choice stands. Only the button changes; the member follows at the next
    // LeerBotones.
    if (!bTestamento && nCaso != -1)
        EscribirGrupo(m_grupoIntestado, nCaso);
}

bool CSucesionDlg::CasoHabilitado(const CCasoSucesion& caso, bool) const
{
    // "Otros casos" stays open even when m_bTitulosNoSoportados closes the rest.
    return caso.tipo == TipoCaso::OtrosCasos || !m_bTitulosNoSoportados;
}

void CSucesionDlg::RevisarEstadoBotones()
{
    // The buttons are read first; otherwise EscribirBotones at the end would put the former choice
    // back over the user's click.
    LeerBotones();
    for (const bool bTestado : {false, true}) {
        const bool bActivo = bTestado == m_bTestamento && m_bEditable;
        for (const CCasoSucesion& caso : Casos(bTestado))
            Grupo(bTestado).button(caso.nIndice)->setEnabled(bActivo && CasoHabilitado(caso, bTestado));
    }
    // "Aceptar" needs a choice in the group that counts; the choice in the other group is dropped
    // just below.
    m_btnAceptar.setEnabled(m_bEditable && (m_bTestamento ? m_nTestado : m_nIntestado) != -1);
    (m_bTestamento ? m_nIntestado : m_nTestado) = -1;
    EscribirBotones();
}

void CSucesionDlg::OnRadioChecked(bool)
{
    RevisarEstadoBotones();
}

void CSucesionDlg::accept()
{
    Ventana2Variables();
    const int nIndice = m_bTestamento ? m_nTestado : m_nIntestado;
    // Heirs read only in part could fit a case the whole family does not.
    const bool bLeidos = RellenarListaInterv();
    // A mismatch does not keep the dialog open: it ends with IDOK all the same, with the code
    // stored and no shares calculated, so the caller has to look at the error flag.
    m_bError = !bLeidos || !ValidarContadoresParentesco(m_bTestamento, nIndice);
    if (!m_bError) {
        const CCasoSucesion* pCaso = BuscarCaso(Casos(m_bTestamento), nIndice);
        // The calculation takes the engine's case number from the table, not the position of the
        // button.
        CalcularPorcionesHereditarias(m_bTestamento, pCaso ? pCaso->nCaso : nIndice);
        AplicarPorcionesHereditarias();
    }
    done(IDOK);
}

// ---------------------------------------------------------------------------
// SucesionDlgCENSO

SucesionDlgCENSO::SucesionDlgCENSO(bool bEditable, const QString& sCodDeclar, const QDateTime& fechaDevengo,
                                   QWidget* parent)
    : CSucesionDlg(IDD, kAltoPlantillaCenso, kCensoIntestado, kCensoTestado, bEditable, sCodDeclar, fechaDevengo,
                   parent)
{
}

SucesionDlgCENSO::SucesionDlgCENSO(const QString& sCodDeclar, const QDateTime& fechaDevengo, QWidget* parent)
    : SucesionDlgCENSO(true, sCodDeclar, fechaDevengo, parent)
{
}

void SucesionDlgCENSO::AplicarPorcionesHereditarias()
{
    // In the census case the heirs' shares are left as they are. m_strCaso is already up to date,
    // since accept writes it before it gets here.
    if (m_strCaso == kCodigoCenso)
        return;
    CSucesionDlg::AplicarPorcionesHereditarias();
}

void SucesionDlgCENSO::RevisarEstadoBotones()
{
    // Has to be set before the base method runs, because that one calls CasoHabilitado, which
    // reads it.
    m_bHayCasoAutomatico = ComprobarParentesco(false) != -1;
    CSucesionDlg::RevisarEstadoBotones();
}

bool SucesionDlgCENSO::CasoHabilitado(const CCasoSucesion& caso, bool bTestado) const
{
    // Comes before the test for an automatic case, so the census case can be chosen even when the
    // heirs' kinship has settled another.
    if (caso.tipo == TipoCaso::Censo)
        return !m_bTitulosNoSoportados;
    // The heirs' own case leaves no other intestate case to choose.
    return CSucesionDlg::CasoHabilitado(caso, bTestado) && (bTestado || !m_bHayCasoAutomatico);
}

void SucesionDlgCENSO::OnRadioChecked(bool bTestado)
{
    // The click has changed the button but not yet the member, which still holds the former
    // choice; after LeerBotones it would be lost.
    const int nAntes = bTestado ? m_nTestado : m_nIntestado;
    LeerBotones();
    int& nSeleccion = bTestado ? m_nTestado : m_nIntestado;
    // With census case 13 chosen, another click on it finds 13 on both sides. Without a will the
    // choice falls back to the case that fits the heirs, or -1; with a will it becomes -1, which
    // disables "Aceptar".
    if (nSeleccion == nAntes) {
        // A second click on the chosen case lets it go.
        nSeleccion = bTestado ? -1 : ComprobarParentesco(false);
        // RevisarEstadoBotones starts by reading the buttons, so the new choice must be on them
        // first.
        EscribirBotones();
    }
    RevisarEstadoBotones();
}
