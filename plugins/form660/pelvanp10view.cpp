/*
 * Builds the layout of a page with five heir slots once, from constant tables, and drives the view
 * that shows it. Control ids come from kIds, while most box numbers are an offset subtracted from
 * the slot's CasillaBase. Loading copies the document's boxes to the controls with the share
 * signals blocked, so only the user's typing reaches the change handlers. A typed percentage or
 * value is saved to the document first, then its counterpart is cleared, the document recomputes
 * and the page is loaded again. Base amount, percentage and share value are declared SinVincular
 * and travel through CargarCasillasPropias and SalvarCasillasPropias.
 */
#include "form660/pelvanp10view.h"

#include "form660/anexo10casillas.h"
#include "form660/constantespelvan.h"
#include "form660/declaracionpelvan.h"
#include "form660/paginaspelvan.h"
#include "form660/vistaspelvan.h"

#include "dialogs/participants/mtointervdlg.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "view/controles/botonscroll.h"
#include "view/controles/editnumber.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSignalBlocker>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

// Page 10 as the form lays it out, and the slots of its view. The
// participation flow is in participacionpelvan.cpp.

using namespace Pelvan;
using namespace Pelvan::Anexo10;

namespace {

using T = stControlPagina;

constexpr unsigned kTexto = kEstiloTexto;
constexpr unsigned kImporte = kEstiloImporte;

// Most characters typed into a NIF and into a percentage.
constexpr int kLimiteNif = 9;
constexpr int kLimitePorcentaje = 30;
// The digits of a percentage; of every other amount.
constexpr int kDigitosPorcentaje = 5;
constexpr int kDigitosImporte = 12;
constexpr int kDecimales = 2;

// Where slot s (1 to 5) stands: the NIF and name line, the line of the base
// amount and the share, and two lines of three amounts below.
constexpr int kYSlot[kSlots] = {91, 209, 326, 444, 562};
// Used for the base amount and the percentage. The share value takes its own nYCuota from kPlazas,
// since in slot 5 it stands at 581 and not at 583.
constexpr int kYCuota[kSlots] = {110, 228, 346, 464, 583};
// Both drops count from kYSlot: in slot 1 the lower lines stand at 91 + 42 = 133 and 91 + 63 =
// 154.
constexpr int kBajadaLinea3 = 42;
constexpr int kBajadaLinea4 = 63;

// The controls of each slot, slot 1 first.
struct stControlesSlot
{
    // The rows of kIds are filled by position, so a member added or moved here must be added or
    // moved in all five rows.
    int nNif, nNombre, nBase, nPorcentaje, nCuota, nAdicionables, nSeguros, nLegados, nExenciones, nNeto,
        nDonaciones;
};
// The ids follow no regular step from slot to slot (nSeguros is 9865 in slot 2 but 9848 in slot
// 3), so they have to be looked up here and cannot be computed.
constexpr stControlesSlot kIds[kSlots] = {
    {9825, 9826, 9835, 9836, 9837, 9838, 9839, 9840, 9841, 9842, 9843},
    {9827, 9828, 9849, 9853, 9857, 9861, 9865, 9868, 9872, 9876, 9844},
    {9829, 9832, 9850, 9854, 9858, 9862, 9848, 9869, 9873, 9877, 9845},
    {9830, 9833, 9851, 9855, 9859, 9863, 9866, 9870, 9874, 9878, 9846},
    {9831, 9834, 9852, 9856, 9860, 9864, 9867, 9871, 9875, 9879, 9847},
};

// The places that differ from slot to slot.
struct stPlazasSlot
{
    // These are positions on the page itself, unlike nBajada in stImporte, which is added to the y
    // of the slot.
    int nAnchoNif, nXNombre, nAnchoNombre, nXBase, nXPorcentaje, nAnchoPorcentaje, nAltoPorcentaje, nXCuota,
        nAnchoCuota, nYCuota;
};
constexpr stPlazasSlot kPlazas[kSlots] = {
    {106, 210, 266, 212, 323, 29, 15, 384, 69, 110}, {106, 210, 266, 212, 323, 29, 12, 384, 69, 228},
    {108, 210, 266, 212, 323, 28, 12, 383, 70, 346}, {108, 210, 266, 212, 323, 28, 12, 384, 69, 464},
    {108, 209, 267, 211, 322, 28, 12, 384, 69, 581},
};

// The amounts of the two lower lines: x, width, caption.
struct stImporte
{
    // Subtracted from CasillaBase(s) it gives the box number, and IdImporte turns the same offset
    // into the control id.
    int nDesp; // below the NIF box
    int nX;
    int nAncho;
    int nBajada;
    const char* pszRotulo;
};
// Drives the layout and the help mapping of every slot. A new row also needs its own case in
// IdImporte, which otherwise answers with the donations control.
constexpr stImporte kImportes[] = {
    {DESP_COLUMNA_32, 212, 74, kBajadaLinea3, "Bienes adicionables"},
    {DESP_COLUMNA_33, 298, 74, kBajadaLinea3, "Seguros de vida"},
    {DESP_COLUMNA_34, 384, 69, kBajadaLinea3, "Bienes legados"},
    {DESP_COLUMNA_35, 212, 74, kBajadaLinea4, "Exenciones"},
    {DESP_COLUMNA_36, 298, 74, kBajadaLinea4, "Valor neto"},
    {DESP_COLUMNA_37, 384, 69, kBajadaLinea4, "Donaciones acumuladas"},
};

// The base amounts have numbers of their own, outside the offsets from CasillaBase: 9101 for slot
// 1 up to 9105 for slot 5.
int CasillaImporteBase(int nSlot)
{
    return 9100 + nSlot;
}

// nSlot must be 1 to 5; it indexes kIds without a check.
int IdImporte(int nSlot, int nDesp)
{
    const stControlesSlot& c = kIds[nSlot - 1];
    switch (nDesp) {
    case DESP_COLUMNA_32:
        return c.nAdicionables;
    case DESP_COLUMNA_33:
        return c.nSeguros;
    case DESP_COLUMNA_34:
        return c.nLegados;
    case DESP_COLUMNA_35:
        return c.nExenciones;
    case DESP_COLUMNA_36:
        return c.nNeto;
    // Stands for DESP_COLUMNA_37, and would also catch an offset that is not in kImportes.
    default:
        return c.nDonaciones;
    }
}

stPaginaPelvan Declarar10()
{
    CDeclaracionPelvan decl(kPagina10, kPagina10, ReglaOcurrencia::Ninguna);
    decl.Casilla(29, 9630, T::Edit, {93, 51, 106, kAltoCasilla}, kTexto, "N.I.F. del causante")
        .Limite(kLimiteNif)
        .Casilla(28, 9631, T::Edit, {210, 51, 265, kAltoCasilla}, kTexto, "Apellidos y Nombre");
    for (int s = 1; s <= kSlots; ++s) {
        const stControlesSlot& id = kIds[s - 1];
        const stPlazasSlot& p = kPlazas[s - 1];
        // The NIF has the highest number among the boxes derived from it; name, percentage, share
        // value and lower amounts lie an offset below.
        const int nBase = CasillaBase(s);
        const int y = kYSlot[s - 1];
        decl.Casilla(nBase, id.nNif, T::Edit, {93, y, p.nAnchoNif, kAltoCasilla}, kTexto, "N.I.F.")
            .Limite(kLimiteNif)
            .Casilla(nBase - DESP_NOMBRE, id.nNombre, T::Edit, {p.nXNombre, y, p.nAnchoNombre, kAltoCasilla}, kTexto,
                     "Apellidos y Nombre")
            .Casilla(CasillaImporteBase(s), id.nBase, T::EditDecimal, {p.nXBase, kYCuota[s - 1], 74, kAltoCasilla},
                     kImporte, "Base")
            .SinVincular()
            .Casilla(nBase - DESP_PORCENTAJE, id.nPorcentaje, T::EditDecimal,
                     {p.nXPorcentaje, kYCuota[s - 1], p.nAnchoPorcentaje, p.nAltoPorcentaje}, kImporte, "%")
            .SinVincular()
            .Limite(kLimitePorcentaje)
            .Casilla(nBase - DESP_CAUDAL, id.nCuota, T::EditDecimal, {p.nXCuota, p.nYCuota, p.nAnchoCuota, kAltoCasilla},
                     kImporte, "Valor de la cuota")
            .SinVincular();
        // The exemptions of slot 2, for example, land at x 212 and y 209 + 63 = 272.
        for (const stImporte& importe : kImportes)
            decl.Casilla(nBase - importe.nDesp, IdImporte(s, importe.nDesp), T::EditDecimal,
                         {importe.nX, y + importe.nBajada, importe.nAncho, kAltoCasilla}, kImporte,
                         importe.pszRotulo);
    }
    // The button is no box and has no box number, so loops over the numbered boxes pass it by and
    // it is handled by its id.
    decl.Control(CPelvanP10View::IDC_PARTICIPACION, T::BotonImagen, {308, 110, 12, 11})
        .Ayuda({73, 124}, CPelvanP10View::IDC_AYUDA_VALOR_NETO, "Valor_Neto");
    return decl.Pagina();
}

// Sets the text only when it differs, so that the cursor of the edit being
// typed into stays where it is.
void Poner(QLineEdit* pEdit, const QString& sTexto)
{
    if (pEdit->text() != sTexto)
        pEdit->setText(sTexto);
}

// The share boxes of every slot: percentage and value.
bool EsCasillaDeCuota(int nCasilla)
{
    for (int s = 1; s <= kSlots; ++s)
        if (nCasilla == CasillaBase(s) - DESP_PORCENTAJE || nCasilla == CasillaBase(s) - DESP_CAUDAL)
            return true;
    return false;
}

// The succession types of a will that may be shared out by the dialog.
bool EsTipoRepartible(const QString& sTipo)
{
    // The codes are compared as whole texts, so the leading zeros count: "1" would not match
    // "001".
    for (const char* pszTipo : {"001", "002", "007", "008", "009", "010"})
        if (sTipo == QLatin1String(pszTipo))
            return true;
    return false;
}

} // namespace

const stPaginaPelvan& Pelvan::Pagina10()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid and all views of this page share one layout.
    static const stPaginaPelvan pagina = Declarar10();
    return pagina;
}

// The base constructor has to create the controls first, because the connections need them.
// QLineEdit::textChanged also fires when code sets a text, so the handlers test EsTecleoDe and the
// code that writes the boxes blocks their signals. The lambdas copy s, as the loop variable is
// gone by the time they run.
CPelvanP10View::CPelvanP10View(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, Pagina10())
{
    for (int s = 1; s <= kSlots; ++s) {
        connect(Edit(IdPorcentaje(s)), &QLineEdit::textChanged, this, [this, s] { OnCauHerChange(s); });
        connect(Edit(IdValorCuota(s)), &QLineEdit::textChanged, this, [this, s] { OnResCauHerChange(s); });
    }
    connect(Control<QAbstractButton>(IDC_PARTICIPACION), &QAbstractButton::clicked, this,
            &CPelvanP10View::OnBtnParticipacion);
}

int CPelvanP10View::IdPorcentaje(int nSlot)
{
    return kIds[nSlot - 1].nPorcentaje;
}

int CPelvanP10View::IdValorCuota(int nSlot)
{
    return kIds[nSlot - 1].nCuota;
}

CEditDecNumber* CPelvanP10View::Edit(int nId) const
{
    return Control<CEditDecNumber>(nId);
}

QString CPelvanP10View::Nif(int nSlot) const
{
    // Read from the control and not from the document, so the answer belongs to the page as it is
    // shown.
    return Control<CEditTrans>(kIds[nSlot - 1].nNif)->ObtenerCadena();
}

QString CPelvanP10View::Nombre(int nSlot) const
{
    return Control<CEditTrans>(kIds[nSlot - 1].nNombre)->ObtenerCadena();
}

// ---- Modes -------------------------------------------------------------------------------

void CPelvanP10View::ModoEdicion()
{
    CPelvanView::ModoEdicion();
    // Goes before the test below because it may empty the shares and load the page again, and the
    // test reads the base amount from the control.
    ActivarBotonParticipacion();
    // There are two ways in: a base other than zero together with a manual distribution, or type
    // "000" whatever the base is.
    const bool bActivas = (Edit(kIds[0].nBase)->GetDouble() != 0 && Documento()->EsSucesionRepartoManual())
                          || Documento()->m_sTipoSucesion == QLatin1String("000");
    if (bActivas)
        ActivarPorcentajes();
    else
        DesactivarPorcentajes();
}

void CPelvanP10View::ModoSoloLectura()
{
    CPelvanView::ModoSoloLectura();
    // Controls without a box number are left alone here, which keeps the help usable; the
    // participation button needs its own line after the loop.
    for (const stControlPlantilla& c : Pagina().plantilla)
        if (c.nCasilla > 0)
            InhabilitarControl(Control(c.nId));
    InhabilitarControl(Control(IDC_PARTICIPACION));
}

// Only enables. A slot without NIF, or whose person is not an heir for the document, keeps the
// state it had before the call.
void CPelvanP10View::ActivarPorcentajes()
{
    for (int s = 1; s <= kSlots; ++s)
        if (!Nif(s).isEmpty() && Documento()->EsHeredero(Nif(s), Nombre(s))) {
            HabilitarControl(Control(IdPorcentaje(s)));
            HabilitarControl(Control(IdValorCuota(s)));
        }
}

void CPelvanP10View::DesactivarPorcentajes()
{
    for (int s = 1; s <= kSlots; ++s) {
        InhabilitarControl(Control(IdPorcentaje(s)));
        InhabilitarControl(Control(IdValorCuota(s)));
    }
}

// The shares go first, so that the net values are computed without them.
void CPelvanP10View::EliminarPorcentajes()
{
    Documento()->LimpiarCaudalHereditario();
    Documento()->CalcularValoresNetos();
}

// The tests run from the strongest to the weakest: a page with another recursion code hides the
// button, a missing base or first heir disables it and empties the shares, and only then do boxes
// 171 and 173, the heirs and the amount decide.
void CPelvanP10View::ActivarBotonParticipacion()
{
    CPelvanDoc* pDoc = Documento();
    QWidget* pBoton = Control(IDC_PARTICIPACION);
    if (pDoc->GetCodigoRecursividad() != 0) {
        pBoton->hide();
        return;
    }
    pBoton->show();
    CEditDecNumber* pBase = Edit(kIds[0].nBase);
    if (pBase->text().isEmpty() || Nif(1).isEmpty()) {
        InhabilitarControl(pBoton);
        // The order matters: saving after the shares are emptied would write the texts still in
        // the controls back into the document. The reload then shows the emptied values.
        SalvarDatos();
        EliminarPorcentajes();
        CargarDatos();
        return;
    }
    const QString s171 = pDoc->GetCasilla(171, 0);
    const QString s173 = pDoc->GetCasilla(173, 0);
    // Tested before the base amount, so in these two cases the button works even when the base is
    // zero.
    if ((s171 == CONST_NO && s173 == CONST_NO) || (s173 == CONST_SI && EsTipoRepartible(pDoc->m_sTipoSucesion))) {
        HabilitarControl(pBoton);
    } else if (!pDoc->HayHerederoEnDeclaracion()) {
        InhabilitarControl(pBoton);
    } else if (pBase->GetDouble() == 0) {
        // Reached when the base box has a text whose value is zero; an empty box has already left
        // the method above.
        InhabilitarControl(pBoton);
        EliminarPorcentajes();
    } else {
        HabilitarControl(pBoton);
    }
}

// ---- Set-up --------------------------------------------------------------------------------

bool CPelvanP10View::InicializarTooltips()
{
    if (!CPelvanView::InicializarTooltips())
        return false;
    Control(IDC_PARTICIPACION)->setToolTip(m_pDocumento->GetAyuda(CAS_AYUDA_PARTICIPACION));
    return true;
}

bool CPelvanP10View::InicializarControles()
{
    if (!CPelvanView::InicializarControles())
        return false;
    // Edit gives null for a control that is not a CEditDecNumber, so the texts, the button and the
    // help are skipped.
    for (const stControlPlantilla& c : Pagina().plantilla)
        if (CEditDecNumber* pEdit = Edit(c.nId)) {
            pEdit->m_nMaxDigitos = kDigitosImporte;
            pEdit->m_nDecimales = kDecimales;
        }
    // Must follow the general loop, which has just given the percentages 12 digits as well; here
    // they go down to 5 and keep the two decimals.
    for (int s = 1; s <= kSlots; ++s) {
        CEditDecNumber* pPorcentaje = Edit(IdPorcentaje(s));
        pPorcentaje->m_nMaxDigitos = kDigitosPorcentaje;
        pPorcentaje->m_bPrecisionTotal = true;
    }
    auto* pBoton = Control<CScrollBitmapButton>(IDC_PARTICIPACION);
    pBoton->LoadBitmaps(ImagenBotonPelvan(IDB_LISTA_ARRIBA), ImagenBotonPelvan(IDB_LISTA_ABAJO),
                        ImagenBotonPelvan(IDB_LISTA_FOCO), ImagenBotonPelvan(IDB_LISTA_INHABILITADO));
    // The size comes from the images, so they have to be loaded before.
    pBoton->SizeToContent();
    return true;
}

bool CPelvanP10View::InicializarControlesAyuda()
{
    if (!CPelvanView::InicializarControlesAyuda())
        return false;
    // The mappings made here cover the deceased's two boxes and the amounts of each slot, but not
    // the NIF and name of the heirs.
    MapearControlAyuda(29, 9630);
    MapearControlAyuda(28, 9631);
    for (int s = 1; s <= kSlots; ++s) {
        MapearControlAyuda(CasillaImporteBase(s), kIds[s - 1].nBase);
        MapearControlAyuda(CasillaBase(s) - DESP_PORCENTAJE, IdPorcentaje(s));
        MapearControlAyuda(CasillaBase(s) - DESP_CAUDAL, IdValorCuota(s));
        for (const stImporte& importe : kImportes)
            MapearControlAyuda(CasillaBase(s) - importe.nDesp, IdImporte(s, importe.nDesp));
    }
    return true;
}

bool CPelvanP10View::InicializarControlesValidacion()
{
    if (!CPelvanView::InicializarControlesValidacion())
        return false;
    // Copies the help map as it stands now, so InicializarControlesAyuda must have filled it
    // before.
    for (auto it = m_mapAyuda.cbegin(); it != m_mapAyuda.cend(); ++it)
        MapearControlValidacion(it.key(), it.value());
    // Comes after the copy so that the button takes the place of the percentage control copied for
    // the same box.
    for (int s = 1; s <= kSlots; ++s)
        MapearControlValidacion(CasillaBase(s) - DESP_PORCENTAJE, IDC_PARTICIPACION);
    return true;
}

bool CPelvanP10View::PosicionarEnCasilla(int nCasilla)
{
    if (EsCasillaDeCuota(nCasilla)) {
        // The shares are settled in the participation dialog, so the user is taken there and not
        // to the box. The answer is true however the dialog ends.
        OnBtnParticipacion();
        return true;
    }
    return CPelvanView::PosicionarEnCasilla(nCasilla);
}

// ---- Boxes ---------------------------------------------------------------------------------

bool CPelvanP10View::CargarDatos()
{
    // EsTecleoDe compares this number with the document's current page to tell whether the
    // controls still show that page.
    m_nPaginaCargada = Documento()->GetNumPaginaAct();
    // What the page shows it has not typed: no change handler runs.
    std::vector<std::unique_ptr<QSignalBlocker>> bloqueos;
    // The blockers live until the method returns, so they cover the whole base load, including
    // CargarCasillasPropias. Without them each text written would count as a change.
    for (int s = 1; s <= kSlots; ++s) {
        bloqueos.push_back(std::make_unique<QSignalBlocker>(Edit(IdPorcentaje(s))));
        bloqueos.push_back(std::make_unique<QSignalBlocker>(Edit(IdValorCuota(s))));
    }
    return CPelvanView::CargarDatos();
}

void CPelvanP10View::CargarCasillasPropias()
{
    CPelvanDoc* pDoc = Documento();
    // The declaration's participants, looked up for the first slot with a
    // NIF.
    std::optional<CMtoIntervDlg> participantes;
    for (int s = kSlots; s >= 1; --s) {
        const int nBase = CasillaBase(s);
        CEditDecNumber* pImporteBase = Edit(kIds[s - 1].nBase);
        CEditDecNumber* pPorcentaje = Edit(IdPorcentaje(s));
        CEditDecNumber* pCuota = Edit(IdValorCuota(s));
        const QString sNif = pDoc->GetCasilla(nBase, -1);
        // Stays false for a slot without NIF, so the branch below empties its percentage and
        // value.
        bool bCuota = false;
        if (!sNif.isEmpty()) {
            Poner(pImporteBase, pDoc->GetCasilla(CasillaImporteBase(s), -1));
            // Built at most once per load and reused for the remaining slots; a page without heirs
            // builds none.
            if (!participantes)
                participantes.emplace(pDoc->GetCodModelo(), pDoc->GetCodDeclar(), QDateTime::currentDateTime());
            // The title the person takes as a taxpayer, though it may take
            // part in other roles too.
            const QString sNombre = pDoc->GetCasilla(nBase - DESP_NOMBRE, -1);
            // The search without a role runs only when the one as taxpayer finds nothing. Its
            // result is not needed, because the title is read from m_pIntervSet, where the search
            // leaves the person found.
            if (participantes->LocalizarIntervinienteDecl(sNif, sNombre, CONST_ROL_SUJETO_PASIVO).isEmpty())
                participantes->LocalizarIntervinienteDecl(sNif, sNombre);
            const QString sTitulo = participantes->m_pIntervSet->m_CDTITSUC;
            // One of three titles gives a share; with a manual distribution every slot with a NIF
            // has one, whatever its title.
            bCuota = sTitulo == QLatin1String("H") || sTitulo == QLatin1String("L") || sTitulo == CONST_TITULO_SV
                     || pDoc->EsSucesionRepartoManual();
        } else {
            Poner(pImporteBase, QString());
        }
        if (bCuota) {
            Poner(pCuota, pDoc->GetCasilla(nBase - DESP_CAUDAL, -1));
            // The control keeps every decimal and shows two, all of them
            // while it is typed into.
            pPorcentaje->SetsDouble(pDoc->GetCasilla(nBase - DESP_PORCENTAJE, -1));
            Poner(pPorcentaje, pPorcentaje->m_bModoEdicion ? pPorcentaje->m_strTextoGuardado
                                                           : pPorcentaje->m_strTextoMostrado);
        } else {
            // Nor does it keep one to store.
            Poner(pCuota, QString());
            // Clearing the visible text alone would leave the old number in m_strTextoGuardado,
            // which SalvarCasillasPropias stores outside editing.
            pPorcentaje->SetsDouble(QString());
            Poner(pPorcentaje, QString());
        }
    }
}

void CPelvanP10View::SalvarCasillasPropias()
{
    for (int s = kSlots; s >= 1; --s) {
        const int nBase = CasillaBase(s);
        CEditDecNumber* pCuota = Edit(IdValorCuota(s));
        QString sCuota = pCuota->ObtenerCadena();
        // When the save comes from typing a value, the text goes in just as typed; any other save
        // first passes it through CambioFocoNumerico.
        if (!m_bAlTeclear)
            CambioFocoNumerico(*pCuota, sCuota);
        SalvarControlCasilla(sCuota, nBase - DESP_CAUDAL);
        // Outside editing the percentage keeps every decimal it has, though
        // it shows two.
        const CEditDecNumber* pPorcentaje = Edit(IdPorcentaje(s));
        // Saving the two decimals shown would change the amounts: a third of 300,000 is 100,000,
        // but 33.33 % of it gives 99,990.
        SalvarControlCasilla(pPorcentaje->m_bModoEdicion ? pPorcentaje->ObtenerCadena()
                                                         : pPorcentaje->m_strTextoGuardado,
                             nBase - DESP_PORCENTAJE);
        SalvarControlCasilla(*Edit(kIds[s - 1].nBase), CasillaImporteBase(s));
    }
}

bool CPelvanP10View::SalvarDatosOnChange()
{
    // The flag reaches SalvarCasillasPropias through SalvarDatos and must be lowered again, or
    // later saves would skip the number handling too.
    m_bAlTeclear = true;
    const bool bSalvado = SalvarDatos();
    m_bAlTeclear = false;
    return bSalvado;
}

// ---- Typing the shares ----------------------------------------------------------------------

bool CPelvanP10View::EsTecleoDe(int nId) const
{
    const CPelvanDoc* pDoc = Documento();
    // All three must hold: the focus is in that very control, hand entry is on, and the document
    // has not moved to another page than the one shown. The last one keeps a late change from
    // being saved to the wrong page.
    return QApplication::focusWidget() == Control(nId) && pDoc->m_bEdicionImportes
           && pDoc->GetNumPaginaAct() == m_nPaginaCargada;
}

void CPelvanP10View::OnCauHerChange(int nSlot)
{
    if (!EsTecleoDe(IdPorcentaje(nSlot)))
        return;
    CPelvanDoc* pDoc = Documento();
    // The percentage now rules, so the mark of a value entered by hand is removed, even when the
    // control is not in edit mode and nothing else is done.
    pDoc->SetModImporte(Nif(nSlot), Nombre(nSlot), false);
    if (!Edit(IdPorcentaje(nSlot))->m_bModoEdicion)
        return;
    // Saves the new percentage before anything is recomputed; the reload at the end then brings
    // the value that belongs to it.
    SalvarDatos();
    {
        // clear() emits textChanged, which would call OnResCauHerChange in the middle of this
        // change.
        const QSignalBlocker bloqueo(Edit(IdValorCuota(nSlot)));
        Edit(IdValorCuota(nSlot))->clear();
    }
    pDoc->CalcularValoresNetos();
    CargarDatos();
}

void CPelvanP10View::OnResCauHerChange(int nSlot)
{
    if (!EsTecleoDe(IdValorCuota(nSlot)))
        return;
    CPelvanDoc* pDoc = Documento();
    // Copied now because CargarDatos rewrites the controls before the last line needs the same
    // person again.
    const QString sNif = Nif(nSlot);
    const QString sNombre = Nombre(nSlot);
    // The mark is on only while the document recomputes from the typed value; the last line
    // removes it on both paths.
    pDoc->SetModImporte(sNif, sNombre, true);
    if (Edit(IdValorCuota(nSlot))->m_bModoEdicion) {
        // Not the plain save, which would pass the half-typed value through CambioFocoNumerico.
        SalvarDatosOnChange();
        {
            const QSignalBlocker bloqueo(Edit(IdPorcentaje(nSlot)));
            Edit(IdPorcentaje(nSlot))->clear();
        }
        pDoc->RecalcularValorNeto();
        CargarDatos();
    }
    pDoc->SetModImporte(sNif, sNombre, false);
}

// ---- Computations on the page's texts ---------------------------------------------------

void CPelvanP10View::CalcularValorNeto(int nSlot)
{
    if (nSlot < 1 || nSlot > kSlots)
        return;
    // Share value and lower amounts have their ids in different places, hence the choice. The
    // figures come from the texts shown, not from the document.
    const auto importe = [this, nSlot](int nDesp) {
        return Currency2Double(Edit(nDesp == DESP_CAUDAL ? IdValorCuota(nSlot) : IdImporte(nSlot, nDesp))->text());
    };
    // Accumulated donations take no part. With a share of 100,000, additions of 20,000, 10,000 and
    // 5,000 and exemptions of 40,000 the net value is 95,000.
    const double dNeto = importe(DESP_CAUDAL) + importe(DESP_COLUMNA_32) + importe(DESP_COLUMNA_33)
                         + importe(DESP_COLUMNA_34) - importe(DESP_COLUMNA_35);
    // Exactly zero leaves the box empty, while a negative result is written as a zero amount:
    // 10,000 less 15,000 gives -5,000 and is raised to 0.
    Edit(IdImporte(nSlot, DESP_COLUMNA_36))
        ->setText(dNeto == 0 ? QString() : Double2Currency(std::max(0.0, dNeto), kDecimales, true, false));
}

void CPelvanP10View::CalcularPorcentaje(int nSlot)
{
    if (nSlot < 1 || nSlot > kSlots)
        return;
    CEditDecNumber* pPorcentaje = Edit(IdPorcentaje(nSlot));
    // A share of 25,000 on a base of 100,000 gives 25. An empty or zero base is not tested here:
    // the division then yields infinity or NaN, which the next test catches.
    const double dPorcentaje = Currency2Double(Edit(IdValorCuota(nSlot))->text()) * 100
                               / Currency2Double(Edit(kIds[nSlot - 1].nBase)->text());
    if (dPorcentaje == 0 || !std::isfinite(dPorcentaje)) {
        // Empties the stored number as well as the text, so no old percentage is left to be saved.
        pPorcentaje->SetsDouble(QString());
        pPorcentaje->clear();
    } else if (pPorcentaje->m_bPrecisionTotal) {
        // The control keeps the full number, such as 33.3333... for 100,000 of 300,000, and only
        // its short form is put on screen.
        pPorcentaje->SetDouble(dPorcentaje);
        pPorcentaje->setText(pPorcentaje->m_strTextoMostrado);
    } else {
        pPorcentaje->setText(Double2Currency(dPorcentaje, kDecimales, true, false));
    }
}
