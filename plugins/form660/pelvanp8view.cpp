#include "form660/vistascaudalpelvan.h"

#include "form660/declaracionpelvan.h"
#include "form660/paginaspelvan.h"
#include "view/controles/editnumber.h"

#include <QSignalBlocker>
#include <span>
#include <utility>

// Page 8: the real value of the deceased's assets from the asset annexes,
// the household goods, the gross estate, the deductible charges, debts and
// expenses, and the net estate. The document computes every box but the
// cadastral value of the habitual home and the other estimates of the
// household goods, which the user types.

using namespace Pelvan;

namespace {

using T = stControlPagina;

// The boxes of the page the document computes and the page stores as
// loaded, and the two the user types.
constexpr int kCasillaValorReal = 8003;
constexpr int kCasillaValorCatastral = 8005;
constexpr int kCasillaOtrasEstimaciones = 8008;

// A line of the page: a box with its printed label.
struct stLinea8
{
    int nCasilla;
    int nId;
    const char* pszRotulo;
    unsigned nEstilo = kEstiloImporte;
    bool bGuardar = true; // false: a total of another annex, shown only
};

const stLinea8 kValorReal[] = {
    {8001, 9803, "A Total bienes inmuebles de naturaleza urbana (Anexo 2A + Anexo2B)"},
    {8002, 9804, "B Total bienes inmuebles de naturaleza rústica (Anexo 3A + Anexo 3B)"},
    {4598, 9805, "C Total bienes y derechos afectos a actividades empresariales y profesionales (Anexo 4)",
     kEstiloImporte, false},
    {2939, 9806, "D Total cuentas Bancarias (Anexo 5)", kEstiloImporte, false},
    {2970, 9807, "E Total valores mobiliarios negociados en mercados organizados (Anexo 5)", kEstiloImporte,
     false},
    {3005, 9808, "F Total valores mobiliarios no negociados en mercados organizados (Anexo 5)", kEstiloImporte,
     false},
    {3032, 9809, "G Total vehículos, aeronaves y embarcaciones (Anexo 5)", kEstiloImporte, false},
    {3050, 9810, "H Total otros bienes y derechos (Anexo 5)", kEstiloImporte, false},
    {kCasillaValorReal, 9811, "01 Valor real de los bienes y derechos A + B + C + D + E + F + G + H"},
};

const stLinea8 kAjuar[] = {
    {8004, 9812, "02 Ajuar doméstico: 3 por 100 de la casilla 01"},
    {kCasillaValorCatastral, IDC_VALOR_CATASTRAL,
     "03 Valor catastral de la vivienda habitual (sólo si hay cónyuge sobreviviente)"},
    {8006, 9814, "04 3 por 100 del valor catastral vivienda habitual (casilla 03 x 0,03)"},
    {8007, 9815, "05 Total ajuar doméstico (casillas 02 - 04)"},
    // The only box the template leaves enabled.
    {kCasillaOtrasEstimaciones, IDC_OTRAS_ESTIMACIONES, "06 Otras estimaciones del ajuar doméstico",
     EstiloPlantilla::kDerecha},
};

const stLinea8 kMasa[] = {
    {3517, 9817, "07, I Bienes adicionables (Anexo 6)", kEstiloImporte, false},
    {3718, 9818, "08, N1 Exención común a todos los herederos (Anexo 7)", kEstiloImporte, false},
    {8009, 9819, "09 Masa hereditaria bruta (casillas 01 + 05 ó 06 + 07 - 08)"},
    {6001, 9820, "10, L Cargas deducibles (Anexo 6)", kEstiloImporte, false},
    {6002, 9821, "11, L Deudas deducibles (Anexo 6)", kEstiloImporte, false},
    {3574, 9822, "12, M Gastos deducibles (Anexo 6)", kEstiloImporte, false},
    {8010, 9823, "13 Total cargas, deudas y gastos deducibles (casillas 10 + 11 + 12)"},
    {8011, 9824, "14 Masa hereditaria neta (casillas 09 - 13)"},
};

// The amounts stand in a column, each label above its box.
constexpr int kXImporte = 45;
constexpr int kAnchoImporte = 90;
constexpr int kPasoLinea = 19;

int Lineas(CDeclaracionPelvan& decl, std::span<const stLinea8> lineas, int nY)
{
    for (const stLinea8& l : lineas) {
        decl.Casilla(l.nCasilla, l.nId, T::EditDecimal, {kXImporte, nY, kAnchoImporte, kAltoCasilla}, l.nEstilo,
                     l.pszRotulo);
        if (!l.bGuardar)
            decl.SoloCargar();
        nY += kPasoLinea;
    }
    return nY;
}

stPaginaPelvan Declarar8()
{
    CDeclaracionPelvan decl(kPagina8, kPagina8, ReglaOcurrencia::Ninguna);
    decl.Cabecera()
        .Rotulo({45, 70, 200, 10}, "CAUSANTE")
        .Casilla(28, IDC_NOMBRE_CAUSANTE_CAUDAL, T::Edit, {129, 88, 360, kAltoCasilla}, kEstiloTexto,
                 "Apellidos y Nombre")
        .SoloCargar()
        .Casilla(29, IDC_NIF_CAUSANTE_CAUDAL, T::Edit, {45, 88, 78, kAltoCasilla}, kEstiloTexto, "N.I.F.")
        .SoloCargar()
        .Rotulo({45, 106, 440, 10}, "OBTENCIÓN DEL VALOR REAL DE LOS BIENES Y DERECHOS DEL CAUSANTE");
    int nY = Lineas(decl, kValorReal, 122);
    decl.Rotulo({45, nY - 3, 150, 10}, "OBTENCIÓN DEL AJUAR DOMÉSTICO")
        .Ayuda({196, nY - 4}, IDC_AYUDA_AJUAR, "Obtenc_Valor");
    nY = Lineas(decl, kAjuar, nY + 13);
    Lineas(decl, kMasa, nY + 5);
    // The form's own order of printing.
    decl.ImprimirEnOrden({3517, 8003, 8005, 3032, 2970, 3005, 3050, 2939, 8010, 8001, 8002, 4598,
                          8007, 8008, 8011, 8009, 3574, 3718, 6002, 28, 29, 6001, 8004, 8006});
    return decl.Pagina();
}

} // namespace

const stPaginaPelvan& Pelvan::Pagina8()
{
    static const stPaginaPelvan pagina = Declarar8();
    return pagina;
}

CPelvanP8View::CPelvanP8View(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, Pagina8())
{
    // Typing, and the edit's own rewriting of its amount when it gains or
    // loses the focus; the page's loads reach no handler.
    for (int nId : {IDC_VALOR_CATASTRAL, IDC_OTRAS_ESTIMACIONES})
        connect(EditImporte(nId), &QLineEdit::textChanged, this, &CPelvanP8View::OnCambioImporte);
}

CEditDecNumber* CPelvanP8View::EditImporte(int nId) const
{
    return Control<CEditDecNumber>(nId);
}

void CPelvanP8View::ActivarValorCatastral()
{
    CPelvanDoc* pDoc = Documento();
    QWidget* pEdit = EditImporte(IDC_VALOR_CATASTRAL);
    if (pDoc->EsConyuge() && !pDoc->GetCasilla(kCasillaValorReal, pDoc->PosPag(kPagina8)).isEmpty()) {
        HabilitarControl(pEdit);
        pEdit->setFocus(Qt::OtherFocusReason);
    } else {
        InhabilitarControl(pEdit);
    }
}

void CPelvanP8View::ModoEdicion()
{
    CPelvanView::ModoEdicion();
    ActivarValorCatastral();
    HabilitarControl(EditImporte(IDC_OTRAS_ESTIMACIONES));
}

void CPelvanP8View::ModoSoloLectura()
{
    CPelvanView::ModoSoloLectura();
    InhabilitarControl(EditImporte(IDC_VALOR_CATASTRAL));
    InhabilitarControl(EditImporte(IDC_OTRAS_ESTIMACIONES));
}

bool CPelvanP8View::SalvarDatosOnChange()
{
    return CPelvanView::SalvarDatos();
}

bool CPelvanP8View::SalvarDatos()
{
    if (!CPelvanView::SalvarDatos())
        return false;
    // Reading an amount, and leaving its edit, rewrite the edit's text: that
    // is no change to save again.
    const QSignalBlocker bloqueo1(EditImporte(IDC_VALOR_CATASTRAL));
    const QSignalBlocker bloqueo2(EditImporte(IDC_OTRAS_ESTIMACIONES));
    for (const auto& [nId, nCasilla] : {std::pair{IDC_VALOR_CATASTRAL, kCasillaValorCatastral},
                                        std::pair{IDC_OTRAS_ESTIMACIONES, kCasillaOtrasEstimaciones}}) {
        CEditDecNumber* pEdit = EditImporte(nId);
        QString sValor = pEdit->ObtenerCadena();
        CambioFocoNumerico(*pEdit, sValor);
        SalvarControlCasilla(sValor, nCasilla);
    }
    Control(IDC_AYUDA_AJUAR)->setFocus(Qt::OtherFocusReason);
    return true;
}

void CPelvanP8View::OnCambioImporte()
{
    SalvarDatosOnChange();
    Documento()->ActualizarPagina();
    CargarDatos();
}
