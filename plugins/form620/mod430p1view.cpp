/*
 * Shows and stores the annex that buyer and seller sign. Tables tie each control to its box,
 * tooltip, validation target and printing, and the constructor hooks the focus handlers to the
 * edits. Loading turns the stored codes into names for the edits, and saving turns those names
 * back into codes. Both address blocks share the document's single municipality list, so it has to
 * be reloaded from a block's province before that block's municipality is translated in either
 * direction. The focus handlers lead the user from province to municipality to street, and copy
 * the seller's name and NIF into the signature.
 */
#include "form620/mod430p1view.h"

#include "form620/cavreldoc.h"
#include "form620/constantescavrel.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "view/controles/botonscroll.h"
#include "view/controles/edittrans.h"

using namespace Cavrel;

namespace {

using C = CMod430P1View;
using T = stControlPagina;

// OnSetfocusMunicipio asks for this text by its id through CargarTexto.
const CRegistroTextos registro({
    {CMod430P1View::IDS_PROVINCIA_PRIMERO, "Por favor, seleccione la provincia en primer lugar"},
});

// Most characters of the edits that limit them.
constexpr stLimiteEdit kLimites[] = {
    {C::IDC_NOMBRE_SUJETO_PASIVO, 80}, {C::IDC_NIF_SUJETO_PASIVO, 9}, {C::IDC_NOMBRE_SEGUNDO, 80},
    {C::IDC_NIF_SEGUNDO, 9},           {C::IDC_CALLE_SUJETO_PASIVO, 50}, {C::IDC_NUMERO_SUJETO_PASIVO, 8},
    {C::IDC_NOMBRE_VENDEDOR, 80},      {C::IDC_NIF_VENDEDOR, 9},     {C::IDC_CALLE_VENDEDOR, 50},
    {C::IDC_NUMERO_VENDEDOR, 8},       {C::IDC_CANTIDAD, 70},        {C::IDC_LUGAR_FIRMA_1, 30},
    {C::IDC_DIA_FIRMA_1, 2},           {C::IDC_MES_FIRMA_1, 10},     {C::IDC_ANIO_FIRMA_1, 4},
    {C::IDC_LUGAR_FIRMA_2, 30},        {C::IDC_DIA_FIRMA_2, 2},      {C::IDC_MES_FIRMA_2, 10},
    {C::IDC_ANIO_FIRMA_2, 4},
};

// The numbers differ from those of s_aControles in places: means of transport, brand and
// registration number use 53, 54 and 80 here instead of 530, 531 and 533. The seller's signature
// edits, which have box 0 there, borrow 521 and 520.
constexpr CVistaCavrel::CControlCasilla kTooltips[] = {
    {C::IDC_NOMBRE_SUJETO_PASIVO, 500}, {C::IDC_NIF_SUJETO_PASIVO, 501}, {C::IDC_NOMBRE_SEGUNDO, 502},
    {C::IDC_NIF_SEGUNDO, 503}, {C::IDC_MUNICIPIO_SUJETO_PASIVO, 504}, {C::IDC_PROVINCIA_SUJETO_PASIVO, 505},
    {C::IDC_CALLE_SUJETO_PASIVO, 506}, {C::IDC_NUMERO_SUJETO_PASIVO, 507}, {C::IDC_NOMBRE_VENDEDOR, 521},
    {C::IDC_NIF_VENDEDOR, 520}, {C::IDC_MUNICIPIO_VENDEDOR, 523}, {C::IDC_PROVINCIA_VENDEDOR, 522},
    {C::IDC_CALLE_VENDEDOR, 525}, {C::IDC_NUMERO_VENDEDOR, 526}, {C::IDC_MEDIO_TRANSPORTE, 53},
    {C::IDC_MARCA, 54}, {C::IDC_MATRICULA, 80}, {C::IDC_CANTIDAD, 534}, {C::IDC_LUGAR_FIRMA_1, 540},
    {C::IDC_DIA_FIRMA_1, 541}, {C::IDC_MES_FIRMA_1, 542}, {C::IDC_ANIO_FIRMA_1, 543},
    {C::IDC_NOMBRE_FIRMA_VENDEDOR, 521}, {C::IDC_NIF_FIRMA_VENDEDOR, 520}, {C::IDC_MARCA_1, 550},
    {C::IDC_MARCA_2, 551}, {C::IDC_LUGAR_FIRMA_2, 552}, {C::IDC_DIA_FIRMA_2, 553}, {C::IDC_MES_FIRMA_2, 554},
    {C::IDC_ANIO_FIRMA_2, 555},
};

// Where a finding on a box puts the focus; the signature block answers for
// the seller of page 0 as well.
constexpr CVistaCavrel::CControlCasilla kValidacion[] = {
    {C::IDC_NOMBRE_SUJETO_PASIVO, 500}, {C::IDC_NIF_SUJETO_PASIVO, 501}, {C::IDC_NOMBRE_SEGUNDO, 502},
    {C::IDC_NIF_SEGUNDO, 503}, {C::IDC_MUNICIPIO_SUJETO_PASIVO, 504}, {C::IDC_PROVINCIA_SUJETO_PASIVO, 505},
    {C::IDC_CALLE_SUJETO_PASIVO, 506}, {C::IDC_NUMERO_SUJETO_PASIVO, 507}, {C::IDC_NOMBRE_VENDEDOR, 521},
    {C::IDC_NIF_VENDEDOR, 520}, {C::IDC_NOMBRE_FIRMA_VENDEDOR, 33}, {C::IDC_NIF_FIRMA_VENDEDOR, 30},
    {C::IDC_MUNICIPIO_VENDEDOR, 523}, {C::IDC_PROVINCIA_VENDEDOR, 522}, {C::IDC_CALLE_VENDEDOR, 525},
    {C::IDC_NUMERO_VENDEDOR, 526}, {C::IDC_MEDIO_TRANSPORTE, 530}, {C::IDC_MARCA, 531}, {C::IDC_MATRICULA, 533},
    {C::IDC_CANTIDAD, 534}, {C::IDC_LUGAR_FIRMA_1, 540}, {C::IDC_DIA_FIRMA_1, 541}, {C::IDC_MES_FIRMA_1, 542},
    {C::IDC_ANIO_FIRMA_1, 543}, {C::IDC_MARCA_1, 550}, {C::IDC_MARCA_2, 551}, {C::IDC_LUGAR_FIRMA_2, 552},
    {C::IDC_DIA_FIRMA_2, 553}, {C::IDC_MES_FIRMA_2, 554}, {C::IDC_ANIO_FIRMA_2, 555},
};

// The plain numbers are control ids, not boxes: 4203 to 4220 run without a gap from
// IDC_NIF_SUJETO_PASIVO to IDC_LUGAR_FIRMA_1. An id changed in the header has to be changed here
// too.
constexpr int kImpresion[] = {
    C::IDC_NOMBRE_SUJETO_PASIVO, 4203, 4204, 4205, 4206, 4207, 4208, 4209, 4210, 4211, 4212, 4213, 4214, 4215,
    4216, 4217, 4218, 4219, 4220, C::IDC_DIA_FIRMA_1, C::IDC_MES_FIRMA_1, C::IDC_ANIO_FIRMA_1,
    C::IDC_NOMBRE_FIRMA_VENDEDOR, C::IDC_NIF_FIRMA_VENDEDOR, C::IDC_MARCA_1, C::IDC_MARCA_2, C::IDC_LUGAR_FIRMA_2,
    C::IDC_DIA_FIRMA_2, C::IDC_MES_FIRMA_2, C::IDC_ANIO_FIRMA_2, C::IDC_MODELO, C::IDC_PORCENTAJE,
};

// Page 0's seller in the annex's signature block.
constexpr int kNombreTransmitente[] = {31, 32, 33};

} // namespace

// The annex in its blocks: buyer, seller, means of transport and amount,
// the two ticks and the two signatures.
const QList<stControlPagina> CMod430P1View::s_aControles = {
    {IDC_NOMBRE_SUJETO_PASIVO, 500, T::Edit, {30, 90, 450, 20}, QStringLiteral("Comprador: apellidos y nombre o razón social")},
    {IDC_NIF_SUJETO_PASIVO, 501, T::Edit, {500, 90, 120, 20}, QStringLiteral("NIF")},
    {IDC_NOMBRE_SEGUNDO, 502, T::Edit, {30, 132, 450, 20}, QStringLiteral("Representante")},
    {IDC_NIF_SEGUNDO, 503, T::Edit, {500, 132, 120, 20}, QStringLiteral("NIF")},
    {IDC_PROVINCIA_SUJETO_PASIVO, 505, T::Edit, {30, 174, 200, 20}, QStringLiteral("Provincia")},
    {IDC_MUNICIPIO_SUJETO_PASIVO, 504, T::Edit, {240, 174, 300, 20}, QStringLiteral("Municipio")},
    {IDC_CALLE_SUJETO_PASIVO, 506, T::Edit, {30, 216, 420, 20}, QStringLiteral("Domicilio")},
    {IDC_NUMERO_SUJETO_PASIVO, 507, T::Edit, {460, 216, 96, 20}, QStringLiteral("Núm.")},

    {IDC_NOMBRE_VENDEDOR, 521, T::Edit, {30, 282, 450, 20}, QStringLiteral("Vendedor: apellidos y nombre o razón social")},
    {IDC_NIF_VENDEDOR, 520, T::Edit, {500, 282, 120, 20}, QStringLiteral("NIF")},
    {IDC_PROVINCIA_VENDEDOR, 522, T::Edit, {30, 324, 200, 20}, QStringLiteral("Provincia")},
    {IDC_MUNICIPIO_VENDEDOR, 523, T::Edit, {240, 324, 300, 20}, QStringLiteral("Municipio")},
    {IDC_CALLE_VENDEDOR, 525, T::Edit, {30, 366, 420, 20}, QStringLiteral("Domicilio")},
    {IDC_NUMERO_VENDEDOR, 526, T::Edit, {460, 366, 96, 20}, QStringLiteral("Núm.")},

    {IDC_MEDIO_TRANSPORTE, 530, T::Edit, {30, 432, 310, 20}, QStringLiteral("Medio de transporte")},
    {IDC_MARCA, 531, T::Edit, {350, 432, 150, 20}, QStringLiteral("Marca")},
    {IDC_MODELO, 532, T::Edit, {510, 432, 230, 20}, QStringLiteral("Modelo")},
    {IDC_MATRICULA, 533, T::Edit, {30, 474, 150, 20}, QStringLiteral("Matrícula")},
    {IDC_PORCENTAJE, 535, T::Edit, {200, 474, 80, 20}, QStringLiteral("% transmitido")},
    {IDC_CANTIDAD, 534, T::Edit, {300, 474, 440, 20}, QStringLiteral("Cantidad")},

    {IDC_MARCA_1, 550, T::Casilla, {30, 530, 16, 16}, {}},
    {IDC_MARCA_2, 551, T::Casilla, {30, 566, 16, 16}, {}},

    {IDC_LUGAR_FIRMA_1, 540, T::Edit, {30, 640, 220, 20}, QStringLiteral("Lugar")},
    {IDC_DIA_FIRMA_1, 541, T::EditNumero, {270, 640, 40, 20}, QStringLiteral("Día")},
    {IDC_MES_FIRMA_1, 542, T::Edit, {330, 640, 140, 20}, QStringLiteral("Mes")},
    {IDC_ANIO_FIRMA_1, 543, T::EditNumero, {490, 640, 60, 20}, QStringLiteral("Año")},
    {IDC_NOMBRE_FIRMA_VENDEDOR, 0, T::Edit, {30, 682, 450, 20}, QStringLiteral("Firma del vendedor")},
    {IDC_NIF_FIRMA_VENDEDOR, 0, T::Edit, {500, 682, 120, 20}, QStringLiteral("NIF")},

    {IDC_LUGAR_FIRMA_2, 552, T::Edit, {30, 760, 220, 20}, QStringLiteral("Lugar")},
    {IDC_DIA_FIRMA_2, 553, T::EditNumero, {270, 760, 40, 20}, QStringLiteral("Día")},
    {IDC_MES_FIRMA_2, 554, T::Edit, {330, 760, 140, 20}, QStringLiteral("Mes")},
    {IDC_ANIO_FIRMA_2, 555, T::EditNumero, {490, 760, 60, 20}, QStringLiteral("Año")},

    // The page says nothing of what it would do: kept, out of sight.
    {IDC_BOTON_SIN_USO, 0, T::BotonImagen, {640, 90, 18, 16}, {}, false, true},
};

// Indexed by Bloque, so the rows must keep the order of that enum. The last field is handed to the
// province and municipality lists when they open, and is true for the seller only.
const CMod430P1View::CBloqueDomicilio CMod430P1View::s_aBloques[2] = {
    {IDC_PROVINCIA_SUJETO_PASIVO, IDC_MUNICIPIO_SUJETO_PASIVO, IDC_NUMERO_SUJETO_PASIVO, false},
    {IDC_PROVINCIA_VENDEDOR, IDC_MUNICIPIO_VENDEDOR, IDC_NUMERO_VENDEDOR, true},
};

// The handlers capture this and act on the controls by id, so they rely on the base having
// received s_aControles first.
CMod430P1View::CMod430P1View(CCavrelDoc* pDoc)
    : CVistaCavrel(pDoc, s_aControles)
{
    // Edits missing from kLimites, such as province, municipality and the seller's signature, get
    // no limit from this call.
    LimitarCasillas(kLimites);
    AlEntrar(IDC_MES_FIRMA_1, [this] { OnSetfocusMes(IDC_MES_FIRMA_1); });
    AlEntrar(IDC_MES_FIRMA_2, [this] { OnSetfocusMes(IDC_MES_FIRMA_2); });
    // House numbers have no entry handler in either block; OnSetfocusMunicipio relies on this when
    // it parks the focus there.
    AlEntrar(IDC_PROVINCIA_SUJETO_PASIVO, [this] { OnSetfocusProvincia(BLOQUE_SUJETO_PASIVO); });
    AlEntrar(IDC_MUNICIPIO_SUJETO_PASIVO, [this] { OnSetfocusMunicipio(BLOQUE_SUJETO_PASIVO); });
    AlEntrar(IDC_CALLE_SUJETO_PASIVO, [this] { OnSetfocusCalle(BLOQUE_SUJETO_PASIVO); });
    AlEntrar(IDC_PROVINCIA_VENDEDOR, [this] { OnSetfocusProvincia(BLOQUE_VENDEDOR); });
    AlEntrar(IDC_MUNICIPIO_VENDEDOR, [this] { OnSetfocusMunicipio(BLOQUE_VENDEDOR); });
    AlEntrar(IDC_CALLE_VENDEDOR, [this] { OnSetfocusCalle(BLOQUE_VENDEDOR); });
    // The seller's NIF is the one that is copied, into the signature; the 0 in the next three
    // calls means no copy.
    AlSalir(IDC_NIF_VENDEDOR, [this] { OnKillfocusNif(IDC_NIF_VENDEDOR, IDC_NIF_FIRMA_VENDEDOR); });
    AlSalir(IDC_NIF_FIRMA_VENDEDOR, [this] { OnKillfocusNif(IDC_NIF_FIRMA_VENDEDOR, 0); });
    AlSalir(IDC_NIF_SUJETO_PASIVO, [this] { OnKillfocusNif(IDC_NIF_SUJETO_PASIVO, 0); });
    AlSalir(IDC_NIF_SEGUNDO, [this] { OnKillfocusNif(IDC_NIF_SEGUNDO, 0); });
    AlSalir(IDC_NOMBRE_VENDEDOR, [this] { OnKillfocusNombreVendedor(); });
}

bool CMod430P1View::InicializarTooltips()
{
    // The base goes first, and its failure leaves the page's own tooltips unset.
    if (!CVistaCavrel::InicializarTooltips())
        return false;
    Tooltips(kTooltips);
    return true;
}

bool CMod430P1View::InicializarControles()
{
    return CVistaCavrel::InicializarControles();
}

bool CMod430P1View::InicializarControlesAyuda()
{
    // The annex maps no box to a help topic.
    return CVistaCavrel::InicializarControlesAyuda();
}

bool CMod430P1View::InicializarControlesValidacion()
{
    CVistaCavrel::InicializarControlesValidacion();
    // Maps from box to control, so each box number may appear only once in kValidacion if every
    // control is to be reached.
    for (const CControlCasilla& control : kValidacion)
        MapearControlValidacion(control.nCasilla, control.nId);
    return true;
}

bool CMod430P1View::InicializarControlesImpresora()
{
    if (!CVistaCavrel::InicializarControlesImpresora())
        return false;
    // Drops what the base has put in the list, so that the controls of kImpresion are the ones
    // loaded, in the order of that table.
    LimpiarControlesImpresora();
    for (int nId : kImpresion)
        CargarControlImpresora(Control(nId));
    return true;
}

// Fills the edits from the boxes in a fixed order: each province before its municipality, and the
// transport type before the brand, since the type decides how the brand is read.
bool CMod430P1View::CargarDatos()
{
    if (!CVistaCavrel::CargarDatos())
        return false;
    CCavrelDoc* pDoc = Documento();
    CargarCasillas({501, 500, 502, 503});
    CargarNombre(505, pDoc->GetCodProvincias(), pDoc->GetNomProvincias());
    // Reads the province name just placed in the edit, hence the false. Box 504 can be translated
    // only after this call.
    pDoc->IniMunicipios(Edit(IDC_PROVINCIA_SUJETO_PASIVO)->ObtenerCadena(), false);
    CargarNombre(504, pDoc->GetCodMunicipios(), pDoc->GetNomMunicipios());
    CargarCasillas({506, 507, 520, 521});
    CargarNombre(522, pDoc->GetCodProvincias(), pDoc->GetNomProvincias());
    // Loads the list again for the seller's province. Without this, the code of box 523 would be
    // looked up among the municipalities of the buyer's province.
    pDoc->IniMunicipios(Edit(IDC_PROVINCIA_VENDEDOR)->ObtenerCadena(), false);
    CargarNombre(523, pDoc->GetCodMunicipios(), pDoc->GetNomMunicipios());
    CargarCasillas({525, 526});

    // Until the annex names its own seller, the signature is page 0's
    // seller, by the whole name that box 521 would hold.
    if (pDoc->HayTransmitente() && pDoc->GetCasilla(CAS430_NIF_TRANSMITENTE, PAG_ANEXO).isEmpty()) {
        // Empty parts are skipped so that no double space appears: with "X" in box 31, nothing in
        // 32 and "Z" in 33, the name becomes "X Z".
        QStringList partes;
        for (int nCasilla : kNombreTransmitente)
            if (const QString sParte = pDoc->GetCasilla(nCasilla, PAG_FORMULARIO); !sParte.isEmpty())
                partes << sParte;
        Edit(IDC_NOMBRE_FIRMA_VENDEDOR)->FijarCadena(partes.join(u' '));
        Edit(IDC_NIF_FIRMA_VENDEDOR)->FijarCadena(pDoc->GetCasilla(CAS_NIF_TRANSMITENTE, PAG_FORMULARIO));
    } else {
        // Also taken when page 0 names no seller, in which case both edits may end up empty.
        Edit(IDC_NOMBRE_FIRMA_VENDEDOR)->FijarCadena(pDoc->GetCasilla(CAS430_NOMBRE_TRANSMITENTE, PAG_ANEXO));
        Edit(IDC_NIF_FIRMA_VENDEDOR)->FijarCadena(pDoc->GetCasilla(CAS430_NIF_TRANSMITENTE, PAG_ANEXO));
    }

    CargarCasillas({530, 533});
    const QString sTipo = pDoc->GetCasilla(CAS430_TIPO_TRANSPORTE, PAG_ANEXO);
    QStringList aCodigos, aNombres;
    switch (CCavrelDoc::GetTipoGeneralTransporte(sTipo)) {
    case TRANSPORTE_VEHICULO:
        // For a catalogue type the brand box holds a code, which is looked up in the brands of
        // that type letter. For other vehicles the box is shown as it stands, as it is for
        // aircraft.
        if (EsTipo(sTipo, kTiposCatalogo)) {
            pDoc->GetMarcasVehiculos(sTipo, aCodigos, aNombres);
            CargarNombre(CAS430_MARCA, aCodigos, aNombres);
        } else {
            CargarCasillas({CAS430_MARCA});
        }
        break;
    case TRANSPORTE_BARCO:
        // The maker list depends on the accrual date, which is kept on page 0 and not in the
        // annex.
        pDoc->GetFabricantesBarcos(pDoc->GetCasilla(CAS_FECHA_DEVENGO, PAG_FORMULARIO), aCodigos, aNombres);
        CargarNombre(CAS430_MARCA, aCodigos, aNombres);
        break;
    case TRANSPORTE_AERONAVE:
        CargarCasillas({CAS430_MARCA});
        break;
    // Without a recognised type there is no list to read the brand from, and this method leaves
    // its edit alone.
    default:
        break;
    }
    // Overwrites what CargarCasillas put in this edit for box 530, so that the user sees the
    // description instead of the type code.
    Edit(IDC_MEDIO_TRANSPORTE)
        ->FijarCadena(TraducirCodigo(sTipo, pDoc->m_CodTiposTransporte, pDoc->m_DescTiposTransporte));

    CargarCasillas({532, 535, 534, 540, 541, 542, 543});
    // The ticks are CScrollButton controls, not edits, so they are loaded one by one, apart from
    // the box lists.
    CargarControlCasilla(*Control<CScrollButton>(IDC_MARCA_1), CAS430_PRIMERA_MARCA);
    CargarControlCasilla(*Control<CScrollButton>(IDC_MARCA_2), CAS430_SEGUNDA_MARCA);
    CargarCasillas({552, 553, 554, 555});
    Control(IDC_NOMBRE_SUJETO_PASIVO)->setFocus(Qt::OtherFocusReason);
    return true;
}

// Mirrors CargarDatos, turning province and municipality names back into codes. The seller's
// signature edits are not written here; CargarDatos fills them again from the seller's boxes.
bool CMod430P1View::SalvarDatos()
{
    if (!CVistaCavrel::SalvarDatos())
        return false;
    CCavrelDoc* pDoc = Documento();
    SalvarCasillas({501, 500});
    SalvarCodigo(505, pDoc->GetCodProvincias(), pDoc->GetNomProvincias());
    // The list may still be the seller's, which CargarDatos loads last, so the buyer's is brought
    // back before the name in box 504 is turned into a code.
    pDoc->IniMunicipios(Edit(IDC_PROVINCIA_SUJETO_PASIVO)->ObtenerCadena(), false);
    SalvarCodigo(504, pDoc->GetCodMunicipios(), pDoc->GetNomMunicipios());
    SalvarCasillas({506, 507, 502, 503, 534, 540, 541, 542, 543});
    SalvarControlCasilla(*Control<CScrollButton>(IDC_MARCA_1), CAS430_PRIMERA_MARCA);
    SalvarControlCasilla(*Control<CScrollButton>(IDC_MARCA_2), CAS430_SEGUNDA_MARCA);
    SalvarCasillas({552, 553, 554, 555, 520, 521});
    SalvarCodigo(522, pDoc->GetCodProvincias(), pDoc->GetNomProvincias());
    // Same step for the seller: box 523 needs the list of the province now in the seller's edit.
    pDoc->IniMunicipios(Edit(IDC_PROVINCIA_VENDEDOR)->ObtenerCadena(), false);
    SalvarCodigo(523, pDoc->GetCodMunicipios(), pDoc->GetNomMunicipios());
    SalvarCasillas({525, 526});
    // Boxes 530 to 533 and 535 come from page 0 and are never stored here.
    return true;
}

void CMod430P1View::ModoEdicion()
{
    CVistaCavrel::ModoEdicion();
    // The taxpayer comes from page 0, the amount from its tax base.
    Habilitar({IDC_NOMBRE_SUJETO_PASIVO, 4203, 4204, 4205, 4206, 4207, 4208, 4209, IDC_CANTIDAD}, false);
    // The signature places and dates and the two ticks belong to the annex itself, so they are
    // open whatever page 0 holds.
    Habilitar({IDC_LUGAR_FIRMA_1, IDC_DIA_FIRMA_1, IDC_MES_FIRMA_1, IDC_ANIO_FIRMA_1, IDC_MARCA_1, IDC_MARCA_2,
               IDC_LUGAR_FIRMA_2, IDC_DIA_FIRMA_2, IDC_MES_FIRMA_2, IDC_ANIO_FIRMA_2},
              true);
    // A seller named on page 0 closes the six seller edits; without one, the user fills them in
    // here.
    HabilitarVendedor(!Documento()->HayTransmitente());
}

void CMod430P1View::ModoSoloLectura()
{
    CVistaCavrel::ModoSoloLectura();
    // Ids 4210 to 4215 are the seller's controls, closed here whether or not page 0 names a
    // seller. The means of transport and the seller's signature edits are in neither mode's list,
    // so their state is left to the base.
    Habilitar({IDC_NOMBRE_SUJETO_PASIVO, 4203, 4204, 4205, 4206, 4207, 4208, 4209, 4210, 4211, 4212, 4213, 4214,
               4215, IDC_CANTIDAD, IDC_LUGAR_FIRMA_1, IDC_DIA_FIRMA_1, IDC_MES_FIRMA_1, IDC_ANIO_FIRMA_1, IDC_MARCA_1,
               IDC_MARCA_2, IDC_LUGAR_FIRMA_2, IDC_DIA_FIRMA_2, IDC_MES_FIRMA_2, IDC_ANIO_FIRMA_2},
              false);
}

void CMod430P1View::HabilitarVendedor(bool bHabilitar)
{
    Habilitar({IDC_NOMBRE_VENDEDOR, IDC_NIF_VENDEDOR, IDC_MUNICIPIO_VENDEDOR, IDC_PROVINCIA_VENDEDOR,
               IDC_CALLE_VENDEDOR, IDC_NUMERO_VENDEDOR},
              bHabilitar);
}

// ---- Handlers ---------------------------------------------------------------------------

void CMod430P1View::OnSetfocusMes(int nId)
{
    VaciarPortapapeles();
    ActivarDropListMeses(*Edit(nId));
}

void CMod430P1View::OnSetfocusProvincia(Bloque bloque)
{
    const CBloqueDomicilio& b = s_aBloques[bloque];
    VaciarPortapapeles();
    ActivarProvincia(*Edit(b.nProvincia), *Edit(b.nMunicipio), b.bBlancoInicial);
    // Forgets an earlier opening of the municipality list. A flag left set would make
    // OnSetfocusCalle skip its check after the province had been visited again.
    m_abListaMunicipio[bloque] = false;
}

void CMod430P1View::OnSetfocusMunicipio(Bloque bloque)
{
    const CBloqueDomicilio& b = s_aBloques[bloque];
    VaciarPortapapeles();
    if (!Edit(b.nProvincia)->ObtenerCadena().isEmpty()) {
        // Set before the list opens, so that a move to the street during the call already finds
        // it.
        m_abListaMunicipio[bloque] = true;
        ActivarMunicipio(*Edit(b.nProvincia), *Edit(b.nMunicipio), b.bBlancoInicial);
        return;
    }
    // Reached again while the message sequence below is running: the focus changes it causes must
    // not raise a second message.
    if (s_abAvisoProvincia[bloque])
        return;
    s_abAvisoProvincia[bloque] = true;
    // Takes the focus off the municipality before the message opens. If the focus returned there
    // when the message closed, this handler would run again; the house number has no entry
    // handler.
    Control(b.nNumero)->setFocus(Qt::OtherFocusReason);
    MostrarMensaje(CargarTexto(IDS_PROVINCIA_PRIMERO), MB_OK | MB_ICONERROR);
    // Entering the province runs OnSetfocusProvincia, which opens its list. The guard is lowered
    // only afterwards, so focus changes during that step stay silent too.
    Control(b.nProvincia)->setFocus(Qt::OtherFocusReason);
    s_abAvisoProvincia[bloque] = false;
}

void CMod430P1View::OnSetfocusCalle(Bloque bloque)
{
    // The focus comes from the municipality list just closed.
    if (m_abListaMunicipio[bloque]) {
        // The flag serves for one entry only. It lets a user who closed the list without choosing
        // go on to the street; otherwise the check below would send them back to the same list
        // each time.
        m_abListaMunicipio[bloque] = false;
        return;
    }
    const CBloqueDomicilio& b = s_aBloques[bloque];
    // With a province but no municipality, the focus goes back to the municipality, whose handler
    // opens the list. With no province nothing happens, so entering the street does not bring up
    // the province message.
    if (!Edit(b.nProvincia)->ObtenerCadena().isEmpty() && Edit(b.nMunicipio)->ObtenerCadena().isEmpty())
        Control(b.nMunicipio)->setFocus(Qt::OtherFocusReason);
}

// Rewrites the NIF as PaddingNIFCIF leaves it. When nCopia is not 0, that control receives the
// same padded text, so the seller's edit and the signature agree.
void CMod430P1View::OnKillfocusNif(int nId, int nCopia)
{
    QString sNif = Edit(nId)->ObtenerCadena();
    // An invalid document is the validation's to report.
    PaddingNIFCIF(sNif);
    Edit(nId)->FijarCadena(sNif);
    if (nCopia)
        Edit(nCopia)->FijarCadena(sNif);
}

// The copy goes one way: a name typed in the signature does not reach the seller's edit, and
// leaving the seller's name replaces it.
void CMod430P1View::OnKillfocusNombreVendedor()
{
    Edit(IDC_NOMBRE_FIRMA_VENDEDOR)->FijarCadena(Edit(IDC_NOMBRE_VENDEDOR)->ObtenerCadena());
}
