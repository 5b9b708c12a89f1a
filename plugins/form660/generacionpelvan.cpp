/*
 * Generates a form-660 declaration and fills a form-650 document for each taxpayer of annex 1 that
 * has a NIF. GenerarAutoliquidacion drives it: it stores the draft, takes the class and date,
 * prepares ordinary declarations, loads the form-650 module and then calls the base class, within
 * which the derived documents are made. Three members carry state between these steps:
 * m_pModulo650 holds the module during the base call, m_reduccionesTanteadas holds reductions
 * worked out but not stored, and m_bNudaPropiedad holds a user's answer that the heirs' boxes read
 * later. Once the class and date are written, a failing step has to undo the draft's changes
 * before returning.
 */
#include "form660/anexo10casillas.h"
#include "form660/anexo1casillas.h"
#include "form660/paginaspelvan.h"
#include "form660/pelvandoc.h"

#include "database/dao/daodatabase.h"
#include "database/erroresdiferidos.h"
#include "database/excepciondao.h"
#include "database/participantesdeclaracion.h"
#include "dialogs/filing/claseliquidaciondlg.h"
#include "document/textosdoc.h"
#include "document/vistapagina.h"
#include "form650/sorvikdoc.h"
#include "foundation/cargadormodelos.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/progreso.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"

#include <QDate>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlQuery>
#include <algorithm>
#include <memory>

// The generation of a succession declaration: its own official code, then
// one form-650 self-assessment per taxpayer made through the form-650
// plug-in.

using namespace Pelvan;
using namespace Pelvan::Anexo1;

namespace {

enum : int {
    IDS_ERROR_PREPARACION = 9004,
    IDS_SIN_MEMORIA = 9005,
    IDS_FICHERO_NO_VALIDO = 9006,
    IDS_MODELO_NO_DISPONIBLE = 9007,
    IDS_DOCUMENTO_PRIVADO = 9045,
    IDS_NUDA_PROPIEDAD = 9054,
};

// CargarTexto finds each text by its number, so an identifier added above needs its entry here.
// The texts with %1 need one arg() at the call: a file name for IDS_FICHERO_NO_VALIDO and a form
// number for IDS_MODELO_NO_DISPONIBLE.
const CRegistroTextos registro({
    {IDS_ERROR_PREPARACION, "Ocurrió un error durante la preparación del modelo"},
    {IDS_SIN_MEMORIA, "Error: No hay memoria para crear un nuevo modelo"},
    {IDS_FICHERO_NO_VALIDO, "Error: El fichero \"%1\" no es válido"},
    {IDS_MODELO_NO_DISPONIBLE, "Error: El modelo %1 no está disponible"},
    {IDS_DOCUMENTO_PRIVADO, "¿Desea generar documento privado de manifestación de herencia?"},
    {IDS_NUDA_PROPIEDAD, "¿Hay adquisiciones en nuda propiedad?"},
});

const QString kModelo650 = QStringLiteral("650");
// Why a taxpayer of annex 1 has no form 650.
const QString kMotivoSinNif = QStringLiteral("no tiene N.I.F.");
// The reasons below are returned by CrearAutoliquidacion650, where an empty string means success.
// None of them may therefore become empty.
const QString kMotivoSinDocumento = QStringLiteral("no se ha podido preparar su autoliquidación");
const QString kMotivoNoGuardada = QStringLiteral("no se ha podido guardar su autoliquidación");
const QString kMotivoSinPartes = QStringLiteral("no se han podido copiar sus intervinientes a su autoliquidación");
// Reason given to the taxpayers whose form 650 was dropped because another one's failed; %1 and %2
// name the one that failed. It is filled with the two-string arg(), which replaces both places in
// one pass, so a name containing "%2" does no harm.
const QString kMotivoDeshecha = QStringLiteral("no se pudo hacer la de %1, N.I.F. %2");
const QString kBiblioteca650 = QStringLiteral("libSorvik.so");
// The places are filled in order with the one-based page number, the page type, the length of the
// code and MAX_LONG_CODIGO_PDF417.
const QString kTextoPaginaLarga = QStringLiteral(
    "Los datos de la página %1 (%2) no caben en su código de barras: ocupan %3 caracteres y caben %4. Reduzca "
    "los textos de la página.");

// Boxes of page 0 of the declaration.
enum : int {
    CAS_FECHA_PRESENTACION = 2,
    CAS_PREFIJO = 90,
    CAS_DOCUMENTO_PRIVADO = 174,
    CAS_CLASE_LIQUIDACION = 183,
};
// Annex 10: the base amount of the heirs; annex 8: the assets.
constexpr int kCasImporteBase = 9101;
constexpr int kCasTotalBienes = 8003;

// The kinds of declaration and calculation cases the generation tells apart.
const QString kTipoReferencia = QStringLiteral("2");
const QString kTipoPrescrita = QStringLiteral("3");
const QString kTipoSinAnexos = QStringLiteral("4");
const QString kCasoHerederos = QStringLiteral("01");
// Cases "00" and "06" leave annex 7 as it is in RefrescarAnexo7 and, like "01", do not raise the
// question of PrepararGeneracionOrdinaria.
const QString kCasoSinCalculo = QStringLiteral("00");
const QString kCasoSinReducciones = QStringLiteral("06");
const QString kClaseTotal = QStringLiteral("T");
const QString kClaseAdicional = QStringLiteral("A");
const QString kClaseParcial = QStringLiteral("P");
const QString kConyuge = QStringLiteral("CO");
// Result of ValidarFechaDevengo that sets C650_PRESCRITA to CONST_SI even when the declaration is
// not of type "3".
const QString kErrorFechaDevengo = QStringLiteral("0000000004");

// In these cases the spouse and the other heirs get different marks in the form 650, and heirs
// other than the spouse also get a theoretical base. Case "01" is left out and has its own branch
// in RellenarHeredero650.
bool EsCasoReparto(const QString& sCaso)
{
    return sCaso == u"02" || sCaso == u"03" || sCaso == u"04";
}

// The automatic reductions of each calculation case, in their order.
using Reduccion = void (CPelvanDoc::*)(int);
struct stReduccionesCaso
{
    // Compared as Latin-1 text with the box CAS_CASO_CALCULO, leading zero included: "1" would not
    // match "01".
    const char* sCaso;
    // AplicarReduccionesCaso calls the four pointers without testing them, so an entry with fewer
    // than four would call through a null member pointer.
    Reduccion reducciones[4];
};
// A case without an entry, such as "00" or "06", gets no automatic reduction. Adding a row is
// enough to give a case its reductions, as AplicarReduccionesCaso walks the whole table.
const stReduccionesCaso kReduccionesCaso[] = {
    {"01",
     {&CPelvanDoc::Caso01HPIRedAdqEmpresa, &CPelvanDoc::Caso01HPIRedAdqExplotacionAgraria,
      &CPelvanDoc::Caso01HPIRedAdqParticipacionEmpresa, &CPelvanDoc::Caso01HPIRedAdqVivHab}},
    {"02",
     {&CPelvanDoc::Caso02CCLURedAdqEmpresa, &CPelvanDoc::Caso02CCLURedAdqExplotacionAgraria,
      &CPelvanDoc::Caso02CCLURedAdqParticipacionEntidades, &CPelvanDoc::Caso02CCLURedAdqVivHab}},
    {"03",
     {&CPelvanDoc::Caso03CCURHPIRedAdqEmpresa, &CPelvanDoc::Caso03CCURHPIRedAdqExplotacionAgraria,
      &CPelvanDoc::Caso03CCURHPIRedAdqParticipacionEmpresa, &CPelvanDoc::Caso03CCURHPIRedAdqVivHab}},
    {"04",
     {&CPelvanDoc::Caso04UTRedAdqEmpresa, &CPelvanDoc::Caso04UTRedAdqExplotacionAgraria,
      &CPelvanDoc::Caso04UTRedAdqParticipacionEntidades, &CPelvanDoc::Caso04UTRedAdqVivHab}},
};

// Form-650 boxes copied from boxes of page 0 of the declaration.
struct stCopia650
{
    int nCasilla650;
    int nCasilla660;
};
// In the three tables below the first number is a box of the form 650 and the second a box of the
// declaration; CopiarCasillas reads and writes both on page 0.
const stCopia650 kCausante650[] = {{15, CAS_NIF_CAUSANTE}, {16, CAS_NOMBRE_CAUSANTE}};
const stCopia650 kPresentador650[] = {
    {62, CAS_NIF_PRESENTADOR}, {63, CAS_NOMBRE_PRESENTADOR}, {75, CAS_TERCERO_PRESENTADOR}};
// The accrual date travels twice: whole to box 27, and as day, month and year to boxes 121 to 123.
const stCopia650 kDeclaracion650[] = {
    {0, CAS_PREFIJO},         {27, CAS_FECHA_DEVENGO},  {121, CAS_DIA_DEVENGO},
    {122, CAS_MES_DEVENGO},   {123, CAS_ANIO_DEVENGO},
};

// Form-650 boxes of the first page.
enum : int {
    C650_NIF = 1,
    C650_NOMBRE = 2,
    C650_ADQ_NUDA_PROPIEDAD = 33,
    C650_DONACIONES_PREVIAS = 34,
    C650_PORCION = 35,
    C650_RED_PARENTESCO = 36,
    C650_RED_MINUSVALIA = 37,
    C650_RED_A = 38,
    C650_RED_SEGUROS = 39,
    C650_RED_B = 40,
    C650_RED_C = 41,
    C650_RED_D = 42,
    C650_RED_E = 43,
    C650_TOTAL_REDUCCIONES = 44,
    C650_BASE_LIQUIDABLE = 45,
    C650_BASE_TEORICA = 49,
    C650_DECLARACION_660 = 95,
    // This box and the next form a pair written together by ponerSiNo, so one holds CONST_SI and
    // the other CONST_NO.
    C650_LEGATARIO_SI = 104,
    C650_LEGATARIO_NO = 103,
    C650_IMPORTE_BASE = 105,
    C650_RED_F = 106,
    C650_EXENCIONES = 107,
    C650_HEREDERO_PLENO = 108,
    C650_CONYUGE_USUFRUCTO = 109,
    C650_SIN_ANEXOS = 110,
    C650_DONACIONES = 111,
    C650_REFERENCIA_1 = 112,
    C650_REFERENCIA_3 = 113,
    C650_BASE_IMPONIBLE = 116,
    C650_SEGUROS = 117,
    // A total settlement has no box of its own here: it shows as CONST_NO in both the additional
    // and the partial box.
    C650_CLASE_ADICIONAL = 119,
    C650_CLASE_PARCIAL = 118,
    C650_PRESCRITA = 120,
    C650_DIA = 124,
    C650_MES = 125,
    C650_ANIO = 126,
    C650_LUGAR = 127,
    C650_NUDA_PROPIEDAD = 128,
    C650_PORCENTAJE = 129,
    C650_TIPO_DECLARACION = 146,
    C650_CASO = 147,
    C650_TITULO = 148,
    C650_REFERENCIA_TAG = 149,
    C650_CON_REFERENCIA = 150,
    C650_REFERENCIA_PREFIJO = 151,
    C650_REFERENCIA_2 = 153,
};
// The marks that start as "N", in this order.
const int kMarcasNo650[] = {C650_HEREDERO_PLENO, C650_ADQ_NUDA_PROPIEDAD, C650_DONACIONES_PREVIAS, C650_SIN_ANEXOS,
                            C650_CONYUGE_USUFRUCTO};

// The reference of a declaration of kind "2" is split in its last eleven
// characters (four, one and six); what precedes them is its prefix.
constexpr int kLongitudReferencia = 11;

// Annex 1: the relation and kinship-group boxes of the four taxpayer rows.
const std::pair<int, int> kParentescosAnexo1[] = {{125, 126}, {136, 137}, {148, 149}, {160, 161}};
// Must agree with the rows of kParentescosAnexo1. Slots are numbered from 1, so the valid ones run
// from 1 to 4 and slot 5 is the extra one below.
constexpr int kSlotsAnexo1 = 4;
// The fifth annex-1 slot, read by the queries only.
constexpr int kNifSlot5 = 41;
constexpr int kNombreSlot5 = 40;

// Annex 9: the beneficiary summary rows and the choices of the heirs with
// exemptions.
constexpr int kFilasResumenSeguros = 6;
constexpr int kNombreResumen = 9080;
constexpr int kTotalResumen = 9085;
constexpr int kReduccionResumen = 9090;
// Names and values lie in two runs of eight boxes, 1823 to 1830 and 1815 to 1822, joined by the
// row: for row 2 the name is in box 1825 and its value in box 1817.
constexpr int kFilasExencion = 8;
constexpr int kNombreExencion = 1823;
constexpr int kValorExencion = 1815;

// The table is taken as const auto& so that an array of any length keeps its size and the range
// loop can walk it. Values are copied as text, with no conversion.
void CopiarCasillas(const CTesalDoc& origen, CTesalDoc* pDoc650, const auto& copias)
{
    for (const stCopia650& copia : copias)
        pDoc650->SetCasilla(copia.nCasilla650, 0, origen.GetCasilla(copia.nCasilla660, 0));
}

void MostrarError(const QString& sTexto)
{
    MostrarMensaje(sTexto, MB_OK | MB_ICONERROR);
}

} // namespace

// ---- Queries by slot ------------------------------------------------------------------------

QString CPelvanDoc::NifSujetoPasivo(int nSlot, int nPagina) const
{
    if (nSlot == kSlotsAnexo1 + 1)
        return GetCasilla(kNifSlot5, nPagina);
    // The lookup yields 0 when the slot has no box, and the result is then an empty string.
    // Callers rely on that emptiness to recognise a slot that holds nobody.
    const int nCasilla = Ids_Nif_Sujeto_Pasivo(nSlot);
    return nCasilla ? GetCasilla(nCasilla, nPagina) : QString();
}

QString CPelvanDoc::NombreSujetoPasivo(int nSlot, int nPagina) const
{
    if (nSlot == kSlotsAnexo1 + 1)
        return GetCasilla(kNombreSlot5, nPagina);
    const int nCasilla = Ids_Nombre_Sujeto_Pasivo(nSlot);
    return nCasilla ? GetCasilla(nCasilla, nPagina) : QString();
}

// Returned as text, not as an amount, because RellenarHeredero650 tells "no donations" from
// "donations" by whether the string is empty. A box that holds a written zero therefore counts as
// filled.
QString CPelvanDoc::ObtenerDonaciones(int nSlot, int nPagina) const
{
    const int nCasilla = IdsCas37SujetoPasivo11(nSlot);
    return nCasilla ? GetCasilla(nCasilla, nPagina) : QString();
}

// Works in two steps: the annex 10 box of the slot must be filled, and then the value is taken
// from the annex 9 row with the same name. The result is empty if the slot has no box, the box is
// blank or no row matches.
QString CPelvanDoc::ObtenerExencion(int nSlot, int nPagina) const
{
    const int nExenciones = IdsCas35SujetoPasivo11(nSlot);
    if (!nExenciones || GetCasilla(nExenciones, nPagina).isEmpty())
        return QString();
    // The name box is found by going back DESP_NOMBRE from the base box of the slot, so this
    // depends on the layout of the annex 10 columns.
    const QString sNombre = GetCasilla(Anexo10::CasillaBase(nSlot) - Anexo10::DESP_NOMBRE, nPagina);
    // Pages and rows are tried in order and the first matching name wins; later rows with that
    // name are not added.
    for (int n : PaginasTipo(kPagina9))
        for (int r = 0; r < kFilasExencion; ++r)
            if (GetCasilla(kNombreExencion + r, n) == sNombre)
                return GetCasilla(kValorExencion + r, n);
    return QString();
}

bool CPelvanDoc::GetReduccionSeguros(const QString& sNombre, double& dImporte, bool bDisposicion) const
{
    // Reset here because the amounts of all the annex 9 pages are added up into it; a name found
    // on no page leaves 0.
    dImporte = 0;
    for (int n = PosPag(kPagina9); n < GetNumPaginas(); ++n) {
        // The scan runs to the last page of the document, so pages of other types that follow the
        // first annex 9 page have to be skipped.
        if (GetPagina(n).sTipoPag != kPagina9)
            continue;
        for (int r = 0; r < kFilasResumenSeguros; ++r) {
            const int nNombre = bDisposicion ? GetNumCasilla(kNombreResumen, r) : kNombreResumen + r;
            if (GetCasilla(nNombre, n) != sNombre)
                continue;
            const int nImporte = bDisposicion ? GetNumCasilla(kReduccionResumen, r) : kTotalResumen + r;
            dImporte += Currency2Double(GetCasilla(nImporte, n));
            // One row per page counts for a name: the first match ends the rows of this page and
            // the scan goes on with the next one.
            break;
        }
    }
    return false;
}

// Note the order of the results: children, parents, grandchildren. A row counts only if its
// relation and its group both fit. With rows HI/I, HI/II, NI/II and PA/III the result is two
// children, no parents and one grandchild.
void CPelvanDoc::CalcularNumHijosPadresNietos(int& nHijos, int& nPadres, int& nNietos) const
{
    nHijos = nPadres = nNietos = 0;
    // Stops at the first page that is not annex 1, which requires the annex 1 pages to stand
    // together at the start of the document.
    for (int n = 0; GetPagina(n).sTipoPag == kPagina1; ++n)
        for (const auto& [nParentesco, nGrupo] : kParentescosAnexo1) {
            const QString sParentesco = GetCasilla(nParentesco, n);
            const QString sGrupo = GetCasilla(nGrupo, n);
            const bool bGrupoIoII = sGrupo == u"I" || sGrupo == u"II";
            if (sParentesco == u"HI" && bGrupoIoII)
                ++nHijos;
            else if (sParentesco == u"NI" && bGrupoIoII)
                ++nNietos;
            else if ((sParentesco == u"PA" || sParentesco == u"MA") && sGrupo == u"II")
                ++nPadres;
        }
}

// ---- The form-650 document ------------------------------------------------------------------

void CPelvanDoc::RellenarSujetoPasivo650(CTesalDoc* pDoc650, int nSlot, int nPagina) const
{
    // Slot 5 is answered by the queries above but gets no form 650, so it is turned away here and
    // the document stays untouched.
    if (nSlot < 1 || nSlot > kSlotsAnexo1)
        return;
    pDoc650->SetCasilla(C650_NIF, 0, NifSujetoPasivo(nSlot, nPagina));
    pDoc650->SetCasilla(C650_NOMBRE, 0, NombreSujetoPasivo(nSlot, nPagina));
}

void CPelvanDoc::RellenarCausante650(CTesalDoc* pDoc650) const
{
    CopiarCasillas(*this, pDoc650, kCausante650);
}

void CPelvanDoc::RellenarPresentador650(CTesalDoc* pDoc650) const
{
    CopiarCasillas(*this, pDoc650, kPresentador650);
}

// Gathers the figures that depend on the whole declaration and not on one heir.
// GenerarAutoliquidaciones650 reads them once and hands them to each form; the shorter overload of
// RellenarOtrosDatos650 reads them anew at each call.
CPelvanDoc::stDatosHerencia CPelvanDoc::DatosHerencia() const
{
    stDatosHerencia herencia;
    GetHerenciaConyuge(herencia.dHerenciaConyuge);
    CalcularNumHijosPadresNietos(herencia.nHijos, herencia.nPadres, herencia.nNietos);
    return herencia;
}

void CPelvanDoc::RellenarOtrosDatos650(CTesalDoc* pDoc650, int nSlot, int nPagina, int nPagina10)
{
    RellenarOtrosDatos650(pDoc650, nSlot, nPagina, nPagina10, DatosHerencia());
}

// Fills what is common to the declaration and, for ordinary types only, goes on to the heir's
// amounts in RellenarHeredero650. nPagina is the annex 1 page of the taxpayer and nPagina10 the
// first annex 10 page, not the taxpayer's own.
void CPelvanDoc::RellenarOtrosDatos650(CTesalDoc* pDoc650, int nSlot, int nPagina, int nPagina10,
                                       const stDatosHerencia& herencia)
{
    const auto poner = [pDoc650](int nCasilla, const QString& sValor) { pDoc650->SetCasilla(nCasilla, 0, sValor); };
    const auto ponerSiNo = [&](int nSi, int nNo, bool bSi) {
        poner(nSi, bSi ? CONST_SI : CONST_NO);
        poner(nNo, bSi ? CONST_NO : CONST_SI);
    };
    const QString sTipo = GetCasilla(CAS_TIPO_DECLARACION, 0);
    const QString sNif = NifSujetoPasivo(nSlot, nPagina);
    const QString sNombre = NombreSujetoPasivo(nSlot, nPagina);

    poner(C650_TIPO_DECLARACION, sTipo);
    if (sTipo == kTipoReferencia) {
        // Worked example with "AB12345678901", thirteen characters: the prefix is "AB", and the
        // last eleven are split into "1234", "5" and "678901".
        const QString sReferencia = GetCasilla(CAS_REFERENCIA_TAG, 0);
        poner(C650_CON_REFERENCIA, CONST_SI);
        // With eleven characters or fewer there is nothing in front of the fixed part, and the
        // prefix box is emptied.
        poner(C650_REFERENCIA_PREFIJO, sReferencia.size() > kLongitudReferencia
                                           ? sReferencia.left(sReferencia.size() - kLongitudReferencia)
                                           : QString());
        poner(C650_REFERENCIA_1, sReferencia.right(kLongitudReferencia).left(4));
        poner(C650_REFERENCIA_2, sReferencia.right(7).left(1));
        poner(C650_REFERENCIA_3, sReferencia.right(6));
    }

    // Has to come before RellenarHeredero650, which only turns marks on. Run later, this loop
    // would wipe out the marks set for the heir.
    for (int nCasilla : kMarcasNo650)
        poner(nCasilla, CONST_NO);
    poner(C650_DECLARACION_660, GetCodDeclar());
    CopiarCasillas(*this, pDoc650, kDeclaracion650);
    ponerSiNo(C650_LEGATARIO_SI, C650_LEGATARIO_NO, EsLegatario(sNif, sNombre));
    const QString sClase = GetCasilla(CAS_CLASE_LIQUIDACION, 0);
    // A class other than "T", "A" or "P" leaves both boxes as the new document had them. "T"
    // writes CONST_NO in both.
    if (sClase == kClaseTotal || sClase == kClaseAdicional || sClase == kClaseParcial) {
        poner(C650_CLASE_ADICIONAL, sClase == kClaseAdicional ? CONST_SI : CONST_NO);
        poner(C650_CLASE_PARCIAL, sClase == kClaseParcial ? CONST_SI : CONST_NO);
    }
    // Type "3" settles it by itself; for the others the accrual date is validated and one
    // particular error code gives the same mark.
    bool bPrescrita = sTipo == kTipoPrescrita;
    if (!bPrescrita) {
        const QDateTime devengo = Str2Time(GetCasilla(CAS_FECHA_DEVENGO, 0));
        bPrescrita = ValidarFechaDevengo(CargarTexto(IDS_MODELO), devengo.toString(QStringLiteral("dd")),
                                         devengo.toString(QStringLiteral("MM")),
                                         devengo.toString(QStringLiteral("yyyy")), QString()) == kErrorFechaDevengo;
    }
    poner(C650_PRESCRITA, bPrescrita ? CONST_SI : CONST_NO);
    poner(C650_SIN_ANEXOS, sTipo == kTipoSinAnexos ? CONST_SI : CONST_NO);
    poner(C650_REFERENCIA_TAG, GetCasilla(CAS_REFERENCIA_TAG, 0));

    // Annex 10 pages run parallel to annex 1 pages: if annex 10 starts at page 5, a taxpayer on
    // annex 1 page 1 has his column on page 6. Other types do not get here, which is why their
    // nPagina10 may be -1.
    if (EsTipoOrdinario(sTipo))
        RellenarHeredero650(pDoc650, nSlot, nPagina10 + nPagina, nPagina10, sNif, sNombre, herencia);

    // Reads the date that GenerarAutoliquidacion has just written, so that step must precede this
    // one. The month goes in letters, the day and year in figures.
    const QDateTime presentacion = Str2Time(GetCasilla(CAS_FECHA_PRESENTACION, 0));
    poner(C650_LUGAR, QStringLiteral("VARDEL a"));
    poner(C650_DIA, presentacion.toString(QStringLiteral("dd")));
    poner(C650_MES, GetMesLetra(presentacion.date().month()));
    poner(C650_ANIO, presentacion.toString(QStringLiteral("yyyy")));
}

// Fills the amounts, marks and reductions of one heir. nPagina10 is the page with the heir's
// column, while nPrimera10 is the first annex 10 page, where the base amount shared by the heirs
// is read. The later totals use amounts kept in local variables here, so the steps cannot be
// reordered freely.
void CPelvanDoc::RellenarHeredero650(CTesalDoc* pDoc650, int nSlot, int nPagina10, int nPrimera10, const QString& sNif,
                                     const QString& sNombre, const stDatosHerencia& herencia)
{
    const auto poner = [pDoc650](int nCasilla, const QString& sValor) { pDoc650->SetCasilla(nCasilla, 0, sValor); };
    const auto ponerImporte = [pDoc650](int nCasilla, double dValor) { pDoc650->SetCasilla(nCasilla, 0, dValor, 2); };
    // A slot without the box asked for gives an empty text instead of reading box 0.
    const auto columna = [&](int nCasilla) { return nCasilla ? GetCasilla(nCasilla, nPagina10) : QString(); };
    // Null when the document is not a CSorvikDoc. The kinship, disability and bare-ownership
    // amounts then end up as 0, and the rest is still filled in.
    auto* pSorvik = dynamic_cast<CSorvikDoc*>(pDoc650);
    const QString sDevengo = GetCasilla(CAS_FECHA_DEVENGO, 0);
    const QString sCaso = GetCasilla(CAS_CASO_CALCULO, 0);

    const double dImporteBase = Currency2Double(GetCasilla(kCasImporteBase, nPrimera10));
    poner(C650_IMPORTE_BASE, GetCasilla(kCasImporteBase, nPrimera10));
    poner(C650_PORCENTAJE, columna(IdsCas31SujetoPasivo11(nSlot)));
    const double dPorcion = GetPorcionHerIndividual(nSlot, nPagina10);
    ponerImporte(C650_PORCION, dPorcion);
    const double dSeguros = Currency2Double(columna(IdsCas33SujetoPasivo11(nSlot)));
    ponerImporte(C650_SEGUROS, dSeguros);
    ponerImporte(C650_BASE_IMPONIBLE, dSeguros + dPorcion);
    // This amount and the legacies below have no box of their own here; they serve only as input
    // to CalcularBaseLiquidableTeorica.
    const double dAdicionables = Currency2Double(columna(IdsCas32SujetoPasivo11(nSlot)));
    const double dLegados = Currency2Double(columna(IdsCas34SujetoPasivo11(nSlot)));
    const QString sDonaciones = ObtenerDonaciones(nSlot, nPagina10);
    if (!sDonaciones.isEmpty()) {
        poner(C650_DONACIONES, sDonaciones);
        poner(C650_DONACIONES_PREVIAS, CONST_SI);
    }

    QString sGrupo, sFechaNacimiento, sGrado, sParentesco;
    GetCaracteristicasHeredero(sNif, sNombre, sGrupo, sFechaNacimiento, sGrado, sParentesco);
    poner(C650_CASO, sCaso);
    const bool bHeredero = EsHeredero(sNif, sNombre);
    const bool bConyuge = sParentesco == kConyuge;
    // The order of the branches matters: in the split cases the spouse is tested before the heir,
    // so a spouse who is also an heir gets the usufruct mark and not a full-heir mark. In case
    // "01" an heir with donations gets none of these marks.
    if (bHeredero && sCaso == kCasoHerederos && sDonaciones.isEmpty())
        poner(C650_HEREDERO_PLENO, CONST_SI);
    else if (EsCasoReparto(sCaso) && bConyuge)
        poner(C650_CONYUGE_USUFRUCTO, CONST_SI);
    else if (EsCasoReparto(sCaso) && bHeredero) {
        // One answer, given for the whole declaration in PrepararGeneracionOrdinaria, applies to
        // every heir but the spouse. When it is yes, donations no longer matter for the mark.
        if (m_bNudaPropiedad)
            poner(C650_ADQ_NUDA_PROPIEDAD, CONST_SI);
        else if (sDonaciones.isEmpty())
            poner(C650_HEREDERO_PLENO, CONST_SI);
    }
    // Being an heir goes first: someone who is both heir and legatee gets CONST_TIT_H, and someone
    // who is neither gets "B".
    poner(C650_TITULO, bHeredero ? CONST_TIT_H : EsLegatario(sNif, sNombre) ? CONST_TIT_L : QStringLiteral("B"));

    // Needs both a CSorvikDoc and a number that Tratar_como_NIF accepts; otherwise the reduction
    // is 0.
    const double dParentesco =
        pSorvik && Tratar_como_NIF(sNif) ? pSorvik->GetReduccionParentesco(sGrupo, sFechaNacimiento, sDevengo) : 0.0;
    ponerImporte(C650_RED_PARENTESCO, dParentesco);
    // Grades "0", "1" and "2" become numbers, and any other text becomes -1. The first argument of
    // the call below is true for every text but "0".
    const int nGrado = sGrado == u"0" ? 0 : sGrado == u"1" ? 1 : sGrado == u"2" ? 2 : -1;
    const double dMinusvalia = pSorvik ? pSorvik->GetReduccionMinusvalia(sGrado != u"0", nGrado, sDevengo) : 0.0;
    ponerImporte(C650_RED_MINUSVALIA, dMinusvalia);
    double dSegurosReduccion = 0;
    // Looked up by name, unlike the other reductions, which go by NIF, group or grade; the amount
    // comes back in dSegurosReduccion.
    GetReduccionSeguros(sNombre, dSegurosReduccion, true);
    ponerImporte(C650_RED_SEGUROS, dSegurosReduccion);
    const double dExenciones = Currency2Double(columna(IdsCas35SujetoPasivo11(nSlot)));
    ponerImporte(C650_EXENCIONES, dExenciones);

    QString sA, sB, sC, sD, sE, sF;
    double dTotal = 0;
    // The six texts go to their boxes as they come, while dTotal is what enters the sum of
    // reductions below.
    GetReduccionBeneficiosFiscales(sNif, sA, sB, sC, sD, sE, sF, dTotal);
    poner(C650_RED_A, sA);
    poner(C650_RED_B, sB);
    poner(C650_RED_C, sC);
    poner(C650_RED_D, sD);
    poner(C650_RED_F, sF);
    poner(C650_RED_E, sE);
    // Only heirs other than the spouse in cases "02", "03" and "04" get this box; for anyone else
    // it is not written.
    if (EsCasoReparto(sCaso) && !bConyuge && bHeredero)
        ponerImporte(C650_BASE_TEORICA,
                     CalcularBaseLiquidableTeorica(sCaso, sNif, dImporteBase, dSeguros, dAdicionables, dLegados,
                                                   dParentesco, dMinusvalia, Currency2Double(sA), dSegurosReduccion,
                                                   Currency2Double(sF), Currency2Double(sE), dExenciones));
    const double dReducciones = dTotal + dExenciones + dMinusvalia + dParentesco + dSegurosReduccion;
    ponerImporte(C650_TOTAL_REDUCCIONES, dReducciones);
    // Insurance of 20,000 and a portion of 100,000 make 120,000; reductions of 30,000 leave
    // 90,000. With reductions of 150,000 the box holds 0 and not -30,000.
    ponerImporte(C650_BASE_LIQUIDABLE, std::max(0.0, dSeguros + dPorcion - dReducciones));

    const double dNuda = pSorvik ? pSorvik->CalcularNudaPropiedad(
                                       m_bSucesionTestada, m_sTipoSucesion, sParentesco, sGrupo,
                                       herencia.dHerenciaConyuge,
                                       Currency2Double(GetCasilla(kCasTotalBienes, PosPag(kPagina8))),
                                       herencia.nHijos, herencia.nPadres, herencia.nNietos)
                                 : -1.0;
    // The -1.0 used without a CSorvikDoc, like any other negative result, is stored as 0.
    ponerImporte(C650_NUDA_PROPIEDAD, std::max(0.0, dNuda));
}

// ---- Generation -------------------------------------------------------------------------------

bool CPelvanDoc::PedirClaseLiquidacion(QString& sClase, QString& sFecha)
{
    CClaseLiquidacionDlg dialogo;
    // On cancel the output parameters keep the values of the caller, who must look at the result
    // before using them.
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    sClase = dialogo.GetClaseLiquidacion();
    sFecha = dialogo.GetFecha();
    return true;
}

QString CPelvanDoc::RutaModelo650() const
{
    // GenerarAutoliquidacion accepts an empty path and reports the form as not available.
    return CCargadorModelos::RutaEnPrograma(kBiblioteca650);
}

void CPelvanDoc::PasoProgreso()
{
    AnimarBarra();
}

// Returns false when the generation is refused, cancelled or fails. A true result is not enough to
// know that it was generated: the error list and the state of the declaration tell. Exits before
// the class and date are written have nothing to undo; those after it go through deshacer.
bool CPelvanDoc::GenerarAutoliquidacion(QList<stError>& aErrores, QString& sModelo, QStringList& aCodigos)
{
    // Emptied before the first exit, so that a refused or cancelled attempt does not show the
    // forms 650 of an earlier one.
    VaciarAutoliquidacionesDerivadas();
    // Refused before anything is asked or written: the undo of a refused
    // generation would clear the automatic reductions that a generated
    // declaration keeps.
    if (RechazarGeneracion(aErrores)) {
        aCodigos.clear();
        return false;
    }
    // A declaration that could not be stored as it stands is not generated.
    if (!SalvarDatos())
        return false;
    // Nothing the generation makes is stored before its transaction: one
    // that does not go through leaves the declaration as stored here.
    const bool bModificado = TieneCambios();

    const QString sTipo = GetCasilla(CAS_TIPO_DECLARACION, 0);
    // These defaults stand for type "4", which is not asked: total settlement, dated today. For
    // the other types the dialog replaces them.
    QString sClase = kClaseTotal;
    QString sFecha = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (sTipo != kTipoSinAnexos && !PedirClaseLiquidacion(sClase, sFecha)) {
        SetErrorConexion(true);
        return false;
    }
    // The class and the date are this generation's: one that does not go
    // through leaves the draft without them.
    QList<stEscrituraCasilla> aClase;
    // Only the writes made between this call and the one with nullptr are recorded. Recording has
    // to stop before the preparation, whose changes DeshacerGeneracion takes back in its own way.
    AnotarEscrituras(&aClase);
    SetCasilla(CAS_FECHA_PRESENTACION, 0, sFecha);
    SetCasilla(CAS_CLASE_LIQUIDACION, 0, sClase);
    AnotarEscrituras(nullptr);
    // The modified flag is put back last, so it ends as it was after the save whatever the two
    // steps before did to it.
    const auto deshacer = [&] {
        DeshacerGeneracion();
        DeshacerEscrituras(aClase);
        SetModificado(bModificado);
    };
    // Covers each way out from here on, success included: trial reductions left in place would
    // affect later work on the document.
    const auto sinTanteo = qScopeGuard([this] { m_reduccionesTanteadas.reset(); });
    // A private document or reductions built from participants or lists
    // read in vain would be generated without what they copy.
    if (EsTipoOrdinario(sTipo) && !SinFallosDeBase([this] { PrepararGeneracionOrdinaria(); })) {
        deshacer();
        return false;
    }

    // The form-650 plug-in is there before the declaration takes its
    // official code, which a missing plug-in would leave without its
    // self-assessments.
    sModelo = kModelo650;
    const QString sRuta = RutaModelo650();
    QString sMotivo;
    const CModuloModelo* pModulo = sRuta.isEmpty() ? nullptr : CCargadorModelos::Cargar(sRuta, &sMotivo);
    if (!pModulo) {
        // Two causes are told apart: the file exists but could not be loaded, or there is no such
        // file.
        MostrarError(QFileInfo(sRuta).isFile() ? CargarTexto(IDS_FICHERO_NO_VALIDO).arg(QFileInfo(sRuta).fileName())
                                               : CargarTexto(IDS_MODELO_NO_DISPONIBLE).arg(kModelo650));
        deshacer();
        return false;
    }

    // The form-650 declarations are made inside it, in its transaction.
    m_pModulo650 = pModulo;
    // The pointer is valid only while the base class works. Outside that time
    // GenerarAutoliquidacionesDerivadas finds null and returns false.
    const auto sinModulo = qScopeGuard([this] { m_pModulo650 = nullptr; });
    if (!CModeloDoc::GenerarAutoliquidacion(aErrores, sModelo, aCodigos)) {
        // Form 650s made before a later step failed went with the
        // generation's transaction: none of them is there to tell.
        const QList<stAutoliquidacionDerivada>& derivadas = GetAutoliquidacionesDerivadas();
        // If GenerarAutoliquidaciones650 itself failed, its entries carry a reason and no code,
        // and the list is kept so that the reasons can be shown. An entry with a code means that
        // the failure came later.
        if (std::any_of(derivadas.cbegin(), derivadas.cend(),
                        [](const stAutoliquidacionDerivada& d) { return !d.sCodigo.isEmpty(); }))
            VaciarAutoliquidacionesDerivadas();
        deshacer();
        return false;
    }
    // The base class can return true without a finished generation: serious errors in the list, or
    // a state other than CONST_ESTADO_1, also give the draft back its earlier contents.
    if (HayErroresGravesEnLista(aErrores) || GetEstado() != CONST_ESTADO_1)
        deshacer();
    return true;
}

bool CPelvanDoc::GenerarAutoliquidacionesDerivadas(QStringList& aCodigos)
{
    return m_pModulo650 && GenerarAutoliquidaciones650(*m_pModulo650, aCodigos);
}

// Asks what only the user knows, builds the private document and works out the reductions on
// trial. The caller runs it inside SinFallosDeBase, since these void steps cannot report a failed
// read themselves.
void CPelvanDoc::PrepararGeneracionOrdinaria()
{
    const QString sCaso = GetCasilla(CAS_CASO_CALCULO, 0);
    // Asked only if there is a spouse, at least one heir in the declaration and a case other than
    // "00", "01" and "06". RellenarHeredero650 uses the answer.
    if (EsConyuge() && sCaso != kCasoHerederos && sCaso != kCasoSinReducciones && sCaso != kCasoSinCalculo &&
        HayHerederoEnDeclaracion())
        m_bNudaPropiedad = MostrarMensaje(CargarTexto(IDS_NUDA_PROPIEDAD), MB_YESNO | MB_ICONQUESTION) == IDYES;

    // A private document stored by a generation that did not go through is
    // no part of the draft.
    EliminarPaginasContratoPrivado();
    // Both the box and the user's confirmation are needed; the box is tested first, so without it
    // no question appears.
    if (GetCasilla(CAS_DOCUMENTO_PRIVADO, 0) == CONST_SI &&
        MostrarMensaje(CargarTexto(IDS_DOCUMENTO_PRIVADO), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        // Each branch creates its pages before filling them; SonTodosSPBen decides which set of
        // pages is made.
        if (SonTodosSPBen()) {
            CrearAnexoSeguros();
            RellenarDatosIntervSV();
            RellenarAnexosSV();
        } else {
            CrearAnexo();
            RellenarAnexosContratoPrivado();
        }
    }
    if (GetNumPaginaAct() > 0)
        CambiarVista(0);

    // Annex 7 and the checks take the reductions worked out, their rows left
    // as they are: the generated declaration writes them in its own
    // transaction (PrepararGuardadoGenerada).
    m_reduccionesTanteadas.emplace();
    AplicarReduccionesCaso();
    // After the reductions, because annex 7 takes them into its totals.
    RefrescarAnexo7();
}

// Runs twice in a generation that goes through: with m_reduccionesTanteadas set, for a trial, and
// without it from PrepararGuardadoGenerada, to write the rows. The same table serves both, so the
// totals checked and the rows stored come from the same rules.
void CPelvanDoc::AplicarReduccionesCaso()
{
    const QString sCaso = GetCasilla(CAS_CASO_CALCULO, 0);
    for (const stReduccionesCaso& caso : kReduccionesCaso) {
        if (sCaso != QLatin1String(caso.sCaso))
            continue;
        const int nHerederos = GetNumeroHerederos();
        for (Reduccion reduccion : caso.reducciones)
            (this->*reduccion)(nHerederos);
    }
}

bool CPelvanDoc::PrepararGuardadoGenerada()
{
    // The renaming copies the draft's header under the official code: a
    // draft another instance deleted while the code was asked leaves it no
    // header of this form to copy.
    bool bGuardada = false;
    // The function passed returns true even when the header is missing, so that ProtegerDao fails
    // only for database errors. The missing header travels in bGuardada and has its own message
    // below.
    if (!ProtegerDao(false, [&] {
            QSqlQuery q = GetDatabase()->Consultar(QStringLiteral("SELECT CDMODELO FROM FUDECLAR WHERE CDDECLAR = ?"),
                                                   {GetCodDeclar()});
            bGuardada = GetDatabase()->Siguiente(q) && q.value(0).toString() == GetCodModelo();
            return true;
        }))
        return false;
    if (!bGuardada) {
        MostrarError(CargarTexto(IDS_DECLARACION_DADA_DE_BAJA));
        return false;
    }
    // Without trial reductions there is nothing more to write, as with a declaration that is not
    // ordinary.
    if (!m_reduccionesTanteadas)
        return true;
    // Must come before the reductions are applied again: with the trial still set they would not
    // reach the rows.
    m_reduccionesTanteadas.reset();
    // The reductions return nothing, so errors met while writing them are gathered here; any error
    // makes the save fail.
    CErroresDiferidos errores;
    AplicarReduccionesCaso();
    return !errores.HayErrores();
}

void CPelvanDoc::RefrescarAnexo7()
{
    const QString sCaso = GetCasilla(CAS_CASO_CALCULO, 0);
    if (sCaso == kCasoSinReducciones || sCaso == kCasoSinCalculo)
        return;
    // The order counts: the data are loaded, then totalled, then replicated, and the view is
    // refreshed last to show the result.
    InicializarDatosAnexo7();
    CalcularTotalesAnexo7();
    ReplicarDatosTipo7();
    RefrescarPagina();
}

// Takes back the pages and totals made by PrepararGeneracionOrdinaria. The class and date are not
// its concern; deshacer restores them right after.
void CPelvanDoc::DeshacerGeneracion()
{
    EliminarPaginasContratoPrivado();
    // The reductions worked out were never stored: annex 7 goes back to the
    // rows as they are.
    m_reduccionesTanteadas.reset();
    if (EsDeclaracionOrdinaria())
        RefrescarAnexo7();
}

// Adds one error for each page whose code is too long and keeps the errors already in the list.
// The error holds the zero-based page, while its text shows the number the user sees: page 0
// appears as 1.
void CPelvanDoc::ValidarLongitudCodigosPDF417(QList<stError>& aErrores)
{
    for (int n = 0; n < GetNumPaginas(); ++n) {
        const QString sCodigo = GenerarCodigoPDF417(n);
        if (LongitudCodigoPDF417Valida(sCodigo))
            continue;
        aErrores.append(stError(0, n, QString(),
                                kTextoPaginaLarga.arg(n + 1)
                                    .arg(GetPagina(n).sTipoPag)
                                    .arg(sCodigo.size())
                                    .arg(MAX_LONG_CODIGO_PDF417),
                                CONST_TIPERR_1));
    }
}

// All or nothing: either each taxpayer with a NIF gets a form 650, or false is returned with
// aCodigos empty. Taxpayers are listed first and the documents made afterwards, so that a failure
// can be explained to all of them.
bool CPelvanDoc::GenerarAutoliquidaciones650(const CModuloModelo& modulo, QStringList& aCodigos)
{
    // The count is later used as a range of page indexes, from 0 to nPaginas1 - 1, which holds
    // because annex 1 pages come first.
    int nPaginas1 = 0;
    for (int n = 0; n < GetNumPaginas(); ++n) {
        PasoProgreso();
        if (GetPagina(n).sTipoPag == kPagina1)
            ++nPaginas1;
    }
    // The taxpayers of annex 1, page by page and slot by slot. A slot left
    // empty holds nobody, whoever follows it.
    QList<std::pair<int, int>> sujetos;
    for (int j = 0; j < nPaginas1; ++j)
        for (int nSlot = 1; nSlot <= kSlotsAnexo1; ++nSlot) {
            PasoProgreso();
            if (!NifSujetoPasivo(nSlot, j).isEmpty() || !NombreSujetoPasivo(nSlot, j).isEmpty())
                sujetos.append({j, nSlot});
        }
    // Builds an entry without a code. A missing NIF outweighs the reason passed in, so such a
    // taxpayer is told the same whether or not the generation fails.
    const auto sinCodigo = [this](int j, int nSlot, const QString& sMotivo) {
        const QString sNif = NifSujetoPasivo(nSlot, j);
        return stAutoliquidacionDerivada{NombreSujetoPasivo(nSlot, j), sNif, QString(),
                                         sNif.isEmpty() ? kMotivoSinNif : sMotivo};
    };

    // Only ordinary declarations read annex 10; the -1 of the others is passed along but not used
    // as a page.
    const int nPagina10 = EsDeclaracionOrdinaria() ? PosPag(kPagina10) : -1;
    // The same for every heir: read once.
    const stDatosHerencia herencia = DatosHerencia();
    CParticipantesDeclaracion participantes(GetDatabase(), QString());
    for (const auto& [j, nSlot] : std::as_const(sujetos)) {
        // A missing NIF is not a failure: the taxpayer is noted with the reason and the loop goes
        // on with the next.
        if (NifSujetoPasivo(nSlot, j).isEmpty()) {
            AnadirAutoliquidacionDerivada(sinCodigo(j, nSlot, QString()));
            continue;
        }
        QString sCodigo650;
        const QString sMotivo = CrearAutoliquidacion650(modulo, participantes, nSlot, j, nPagina10, herencia, sCodigo650);
        if (!sMotivo.isEmpty()) {
            // The generation is undone: nobody keeps a form 650.
            const QString sDeshecha = kMotivoDeshecha.arg(NombreSujetoPasivo(nSlot, j), NifSujetoPasivo(nSlot, j));
            // The list is built again from scratch, since the entries so far carry codes of
            // documents that will not remain. With three taxpayers and a failure in the second,
            // the second gets its own reason, and the first and third get the text that names the
            // second.
            VaciarAutoliquidacionesDerivadas();
            for (const auto& [k, nOtro] : std::as_const(sujetos))
                AnadirAutoliquidacionDerivada(sinCodigo(k, nOtro, k == j && nOtro == nSlot ? sMotivo : sDeshecha));
            aCodigos.clear();
            return false;
        }
        AnadirAutoliquidacionDerivada({NombreSujetoPasivo(nSlot, j), NifSujetoPasivo(nSlot, j), sCodigo650, QString()});
        // Holds codes only, so it can be shorter than the list of derived entries, which also
        // includes the taxpayers without a NIF.
        aCodigos.append(sCodigo650);
    }
    return true;
}

// Makes, fills and stores one form 650 and returns an empty string, or else the reason why not.
// The document belongs to the unique_ptr and is destroyed on every way out; only its code leaves,
// through sCodigo650.
QString CPelvanDoc::CrearAutoliquidacion650(const CModuloModelo& modulo, CParticipantesDeclaracion& participantes,
                                            int nSlot, int nPagina, int nPagina10, const stDatosHerencia& herencia,
                                            QString& sCodigo650)
{
    std::unique_ptr<CTesalDoc> pDoc650(modulo.CrearModelo());
    if (!pDoc650) {
        MostrarError(CargarTexto(IDS_SIN_MEMORIA));
        return kMotivoSinDocumento;
    }
    pDoc650->SetInstance(modulo.Instancia());
    // Declared before the new data are asked for, so that it also catches errors from the reads
    // made while the boxes are filled; those methods return nothing that could tell.
    CErroresDiferidos errores;
    if (!pDoc650->NuevosDatos(QString(), QString(), QString(), QString())) {
        // A database error says why by itself.
        if (!errores.HayErrores())
            MostrarError(CargarTexto(IDS_ERROR_PREPARACION));
        return kMotivoSinDocumento;
    }
    RellenarSujetoPasivo650(pDoc650.get(), nSlot, nPagina);
    RellenarCausante650(pDoc650.get());
    RellenarPresentador650(pDoc650.get());
    RellenarOtrosDatos650(pDoc650.get(), nSlot, nPagina, nPagina10, herencia);
    // Boxes worked out from a read that failed would be stored as the
    // heir's; the database's error says why.
    if (errores.HayErrores())
        return kMotivoSinDocumento;
    // The save and the copy tell the user why they failed.
    if (!pDoc650->SalvarDatos())
        return kMotivoNoGuardada;
    // Taken once the save has succeeded and before the document is released by the next line.
    sCodigo650 = pDoc650->GetCodDeclar();
    pDoc650.reset();
    // The three lists go by position: the first NIF, name and role describe the taxpayer, the
    // second the presenter, the third the deceased. They must keep the same order. If the copy
    // fails, sCodigo650 is already set, but the caller discards it on seeing a reason.
    const bool bPartes = participantes.CopiarRegistros(
        GetCodDeclar(), sCodigo650,
        {NifSujetoPasivo(nSlot, nPagina), GetCasilla(CAS_NIF_PRESENTADOR, 0), GetCasilla(CAS_NIF_CAUSANTE, 0)},
        {NombreSujetoPasivo(nSlot, nPagina), GetCasilla(CAS_NOMBRE_PRESENTADOR, 0),
         GetCasilla(CAS_NOMBRE_CAUSANTE, 0)},
        {CONST_ROL_SUJETO_PASIVO, CONST_ROL_PRESENTADOR, CONST_ROL_CAUSANTE});
    return bPartes ? QString() : kMotivoSinPartes;
}
