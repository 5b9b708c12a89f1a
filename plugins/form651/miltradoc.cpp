/*
 * Implements the life cycle of the donation declaration document: its texts and code lists,
 * creating and loading it, its fixed and annex pages with their views and printed copies, and the
 * rows stored beside it. Creating and loading both run the base class step first, then read the
 * code lists, then the reductions in force, and stop with false if the base step or a list fails.
 * Figures live in numbered boxes of page 0, and the bank copy at index 1 is refilled from them on
 * request. Goods, debts and reductions are kept in five owned table objects that are saved and
 * restored under the declaration's code.
 */
#include "form651/miltradoc.h"

#include "database/colecciones/anexos.h"
#include "database/colecciones/bienesmuebles.h"
#include "database/colecciones/inmuebles.h"
#include "database/colecciones/reducciones.h"
#include "database/dao/daodatabase.h"
#include "database/intervset.h"
#include "dialogs/filing/notariosdlg.h"
#include "document/ejemplarestipo.h"
#include "document/vistasinventana.h"
#include "form651/constantesmiltra.h"
#include "form651/miltrap1view.h"
#include "form651/miltrap2view.h"
#include "form651/miltrapaview.h"
#include "foundation/cargadormodelos.h"
#include "foundation/codigos.h"
#include "foundation/fechasmoneda.h"
#include "foundation/textos.h"

#include <QApplication>

namespace {

// Pairs each text id with its text. The constructor reads the model and version from here, so
// "651" and "A2" form the document's model key.
const CRegistroTextos registro({
    {CMiltraDoc::IDS_MODELO, "651"},
    {CMiltraDoc::IDS_VERSION, "A2"},
    {CMiltraDoc::IDS_DESCRIPCION, "Impto. s/ Suc. y Don. Autoliquidación Donaciones."},
    {CMiltraDoc::IDS_ETIQUETA_FECHA, "DEVENGO"},
    {CMiltraDoc::IDS_APLICAR_BONIFICACION, "¿Desea aplicar la bonificación?"},
});

const QString kTipoPagina1 = QStringLiteral("1");
const QString kTipoPagina2 = QStringLiteral("2");
const QString kTipoAnexo = QStringLiteral("A");

// Pages before the first annex. An annex's own number is its page index minus this, so a page
// added between the fixed ones and the annexes must change it too.
constexpr int kPaginasFijas = 2;

// The boxes of page 1 that the bank copy repeats, in copying order.
constexpr int kCasillasBanco[] = {0,  290, 1,  2,  3,  4,   5,   6,   7,   9,   10,  11,  12,  14,  15,  16,  17,
                                  18, 66,  67, 68, 69, 70,  71,  72,  73,  75,  76,  77,  78,  80,  96,  98,  19,
                                  35, 291, 292, 293, 294, 295, 296, 297, 300, 301, 302, 417, 288, 289, 413, 414};
// Stops the build when a box is dropped from or added to the list by accident; a deliberate change
// updates the number as well.
static_assert(std::size(kCasillasBanco) == 50);

// The code lists of the document: concept, its lists, and whether the
// concept's CDFILTRO is kept or restricts the rows.
struct CListaConceptos
{
    // A reference, not a copy: the string named in a table entry must live as long as the table
    // does.
    const QString& sConcepto;
    // Pointers to members, so one constant table can serve every document; CargarListas applies
    // them to its own object.
    QStringList CMiltraDoc::*pCodigos;
    QStringList CMiltraDoc::*pValores;
    QStringList CMiltraDoc::*pFiltros = nullptr;
    // At most one of the two filter fields is set in an entry. With pFiltros the CDFILTRO column
    // is read into a third list; with sFiltro it selects the rows; with neither, the whole concept
    // is asked for.
    const char* sFiltro = nullptr;
};

const QString kConceptoANT = CONST_ANT;
const QString kConceptoPAR = CONST_PAR;
const QString kConceptoDED = QStringLiteral("DED");

const CListaConceptos kListas[] = {
    {CONST_CON_GAN, &CMiltraDoc::m_aCodGAN, &CMiltraDoc::m_aDesGAN},
    {CONST_CON_OTR, &CMiltraDoc::m_aCodOTR, &CMiltraDoc::m_aDesOTR},
    {CONST_CON_EXP, &CMiltraDoc::m_aCodEXP, &CMiltraDoc::m_aDesEXP},
    {kConceptoANT, &CMiltraDoc::m_aCodANT, &CMiltraDoc::m_aDesANT},
    {kConceptoPAR, &CMiltraDoc::m_aCodPAR, &CMiltraDoc::m_aDesPAR, &CMiltraDoc::m_aFiltroPAR},
    {kConceptoDED, &CMiltraDoc::m_aCodDED, &CMiltraDoc::m_aDesDED, nullptr, "651"},
};

} // namespace

// ---- Plug-in entry points ---------------------------------------------------------

MODELO_PLUGIN(CMiltraDoc, CONST_VERSION_MILTRA);

// ---- Document -------------------------------------------------------------------------

CMiltraDoc::CMiltraDoc(CDaoDatabase* pDB)
    : CTesalDoc(pDB)
    , m_pBienRust(std::make_unique<CBienRust>())
    , m_pBienUrb(std::make_unique<CBienUrb>())
    , m_pOtrosBienes(std::make_unique<COtrosBienes>())
    , m_pCargaDeuda(std::make_unique<CCargaDeuda>())
    , m_pMantReduccion(std::make_unique<CMantReduccion>())
{
    SetCodModelo(CargarTexto(IDS_MODELO), CargarTexto(IDS_VERSION));
}

// Defined here because the header only forward-declares the table classes, and unique_ptr needs
// their full types to delete them.
CMiltraDoc::~CMiltraDoc() = default;

QDateTime CMiltraDoc::FechaDevengo()
{
    // Only an empty box falls back to the current time; any other text goes through Str2Time as it
    // stands.
    const QString sFecha = Casilla(35);
    return sFecha.isEmpty() ? Ahora() : Str2Time(sFecha);
}

QString CMiltraDoc::GrupoParentesco(int nCasilla)
{
    // The group of each kinship box is the next box.
    return TraducirCodigo(GetCasilla(nCasilla, -1), GetCasilla(nCasilla + 1, -1), m_aCodPAR, m_aFiltroPAR,
                          m_aFiltroPAR);
}

void CMiltraDoc::SetGrupoParentesco(int nCasilla, const QString& sGrupo)
{
    // Several kinship codes can share a group. If codes A and B both belong to group II and the
    // box holds B, writing II back must leave B, whereas translating the group again would give A.
    if (!MismoCodigo(sGrupo, GrupoParentesco(nCasilla)))
        SetCasilla(nCasilla, TraducirCodigo(sGrupo, m_aFiltroPAR, m_aCodPAR));
}

// Fills the lists one after another and returns at the first failure, so the lists read before it
// stay filled when the result is false.
bool CMiltraDoc::CargarListas(bool bSoloTBI)
{
    if (!Recoger_Tipo_Bien_de_la_BASE_DATOS(bSoloTBI, m_aCodTipoBien, m_aDesTipoBien))
        return false;
    for (const CListaConceptos& lista : kListas) {
        QStringList& aCodigos = this->*lista.pCodigos;
        QStringList& aValores = this->*lista.pValores;
        bool bLeida = false;
        // pFiltros is tested first: the kinship entry needs the group of each code in a list
        // parallel to the codes, which GrupoParentesco relies on.
        if (lista.pFiltros)
            bLeida = EjecutaSQL(QStringLiteral("SELECT CDCODIGO, DEVALOR, CDFILTRO FROM PACONCOD WHERE CDCONCEP = ?"),
                                {lista.sConcepto}, aCodigos, aValores, this->*lista.pFiltros);
        else if (lista.sFiltro)
            bLeida = IniConceptosUsandoFiltro(aCodigos, aValores, lista.sConcepto, QString::fromLatin1(lista.sFiltro),
                                              false, false, true, QString(), false);
        else
            bLeida = IniConceptos(aCodigos, aValores, lista.sConcepto, QString(), false, true, QString(), false,
                                  QString(), QString(), false);
        if (!bLeida)
            return false;
    }
    return true;
}

bool CMiltraDoc::NuevosDatos(const QString& sDia, const QString& sMes, const QString& sAnio, const QString&)
{
    // Empty parts convert to 0, which makes an invalid date rather than an error here. Day 5,
    // month 3, year 2024 gives 5 March 2024 at midnight.
    const QDateTime fecha(QDate(sAnio.toInt(), sMes.toInt(), sDia.toInt()), QTime(0, 0));
    // The base gets empty strings; the date is written into this form's own boxes further down.
    if (!CTesalDoc::NuevosDatos(QString(), QString(), QString(), QString()))
        return false;
    SetCasilla(96, 0, Time2Str(Ahora()));
    if (!CargarListas(false))
        return false;
    InicializarNaturalezaBien();
    InicializarFecha(294, 295, 296, 0);
    InicializarNumeroProtocolo(fecha);
    m_sNumPresentacion.clear();
    m_bNumPresentacionLargo = true;

    SetCasilla(35, 0, Time2Str(fecha));
    SetCasilla(291, 0, sDia);
    SetCasilla(292, 0, sMes);
    SetCasilla(293, 0, sAnio);
    SetCasilla(424, 0, CONST_SI);
    // One non-empty part of the date is enough to fill in the presenter; a declaration created
    // with no date at all is left without one.
    if (!sDia.isEmpty() || !sMes.isEmpty() || !sAnio.isEmpty())
        PonerPresentadorPorDefecto();

    // Must follow the writing of box 35, since the reductions in force are looked up at that box's
    // date.
    GetListaReducciones(QString());
    SetCasilla(601, 0, QString());
    SetCasilla(602, 0, QString());
    return true;
}

void CMiltraDoc::PonerPresentadorPorDefecto()
{
    PonerPresentadorDelLibro([this](const CIntervSet& libro) {
        SetCasilla(67, 0, libro.m_DENIF);
        SetCasilla(68, 0, QuitarSep(libro.m_DENOMBRE));
        SetCasilla(80, 0, libro.m_DETLF);
    });
}

bool CMiltraDoc::CargarDatos(const QString& sCodigo, bool bEdicion, bool bCopia)
{
    if (!CTesalDoc::CargarDatos(sCodigo, bEdicion, bCopia))
        return false;
    // When editing, the list of kinds of goods is asked for with bSoloTBI set; a new declaration
    // asks for it without.
    if (!CargarListas(EsModoEdicion()))
        return false;
    GetListaReducciones(QString());

    if (EsModoEdicion()) {
        // The description in box 602 is refreshed from the reductions just loaded. A code that is
        // not among them keeps the description it was stored with, and no code means no
        // description.
        const QString sReduccion = Casilla(601);
        if (sReduccion.isEmpty())
            SetCasilla(602, 0, QString());
        else if (m_mapDesMelfo.contains(sReduccion))
            SetCasilla(602, 0, m_mapDesMelfo.value(sReduccion));
    }

    InicializarNaturalezaBien();
    m_sNumPresentacion.clear();
    m_bNumPresentacionLargo = true;
    CargarNumeroProtocolo();

    // Older declarations kept part of the reduction in box 308.
    if (!Casilla(308).isEmpty()) {
        // With 100 in box 308 and 50 in box 309, box 309 becomes 150. Box 308 is emptied straight
        // after, so that loading the declaration again once saved does not add the amount twice.
        SetCasilla(309, 0, Currency2Double(Casilla(308)) + Currency2Double(Casilla(309)), 2);
        SetCasilla(308, 0, QString());
    }

    // What is saved and filed follows the rows, with a window or without:
    // annex boxes no row gives any more go, as the page's open drops them.
    if (EsModoEdicion())
        RehacerAnexos();
    return true;
}

bool CMiltraDoc::ReplicarDatos()
{
    if (!CTesalDoc::ReplicarDatos())
        return false;
    const stPagina formulario = GetPagina(0);
    // A working copy: the boxes are replicated into it and reach the document only through
    // SetPagina below.
    stPagina banco = GetPagina(1);
    for (int nCasilla : kCasillasBanco)
        ReplicarCasilla(formulario, banco, nCasilla);
    SetPagina(1, banco);
    return true;
}

void CMiltraDoc::CargarTablasAuxiliares()
{
    // The dialog is never shown; it serves only to look the notary up by the code in box 416.
    CNotariosDlg notarios(QString(), QString(), QString(), GetCodModelo());
    const QString sNotario = Casilla(416);
    if (!sNotario.isEmpty() && notarios.BuscarNotario(sNotario)) {
        m_sCodNotario = sNotario;
        notarios.GetNotario(m_sApellidosNotario, m_sNombreNotario);
        SetCasilla(300, 0, m_sApellidosNotario);
        SetCasilla(422, 0, m_sNombreNotario);
    } else {
        // Only the remembered code is cleared. The name boxes 300 and 422 keep what the
        // declaration holds.
        m_sCodNotario.clear();
    }

    InicializarNaturalezaBien();
    InicializarDatosIntervinientes();
    RehacerAnexos();
}

// ---- Pages --------------------------------------------------------------------------------

bool CMiltraDoc::CrearEstructPaginas()
{
    if (!CTesalDoc::CrearEstructPaginas())
        return false;
    CrearPagina(0, stPagina(0, kTipoPagina1, 0, true));
    CrearPagina(1, stPagina(1, kTipoPagina2, 0, false));
    return true;
}

bool CMiltraDoc::CrearAnexo()
{
    const int nPaginas = GetNumPaginas();
    // With only the two fixed pages present, the new annex gets index 2 and number 0; the next
    // gets index 3 and number 1.
    CrearPagina(nPaginas, stPagina(nPaginas, kTipoAnexo, nPaginas - kPaginasFijas, true));
    return true;
}

bool CMiltraDoc::DestruirAnexo()
{
    EliminarPagina(GetNumPaginas() - 1);
    return true;
}

bool CMiltraDoc::PosibleCrearAnexo()
{
    return false;
}

bool CMiltraDoc::PosibleDestruirAnexo()
{
    return false;
}

CMiltraDoc::ComandosHost CMiltraDoc::GetComandosHost() const
{
    return CMD_REDUCCIONES | CMD_BIENES_RUSTICOS;
}

bool CMiltraDoc::AsociarTiposEjemplares(stPagina* pPagina)
{
    // The copies each page type is printed as, in printing order.
    static const stEjemplaresTipo kEjemplaresPorTipo[] = {
        {kTipoPagina1, {EJ_ADMINISTRACION, EJ_CARTA_PAGO, EJ_INTERESADO, EJ_BORRADOR}},
        {kTipoPagina2, {EJ_ENTIDAD_COLABORADORA}},
        {kTipoAnexo, {EJ_ANEXO_ADMINISTRACION, EJ_ANEXO_INTERESADO, EJ_BORRADOR}},
    };
    return AsociarEjemplaresTipo(kEjemplaresPorTipo, pPagina);
}

QStringList CMiltraDoc::TiposPagina() const
{
    return {kTipoPagina1, kTipoPagina2, kTipoAnexo};
}

IVistaPagina* CMiltraDoc::CrearVistaTipo(const QString& sTipoPag)
{
    // Unknown types are turned away first, so the last return can only be reached by an annex
    // page.
    if (!TiposPagina().contains(sTipoPag))
        return nullptr;
    // A program without widgets (a generator of declarations) runs the
    // pages unseen.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return new CVistaSinVentana;
    if (sTipoPag == kTipoPagina1)
        return new CMiltraP1View(this);
    if (sTipoPag == kTipoPagina2)
        return new CMiltraP2View(this);
    return new CMiltraPAView(this);
}

// ---- Rows kept with the declaration ------------------------------------------------------

void CMiltraDoc::LimpiarRegistrosAdicionales()
{
    CTesalDoc::LimpiarRegistrosAdicionales();
    // The deletions are static calls by declaration code, so they remove stored rows without
    // touching the rows held by the member objects.
    const QString sCodigo = GetCodDeclar();
    CBienUrb::BorrarRegistros(sCodigo);
    CBienRust::BorrarRegistros(sCodigo);
    COtrosBienes::BorrarRegistros(sCodigo);
    CCargaDeuda::BorrarRegistros(sCodigo);
    CMantReduccion::BorrarRegistros(sCodigo);
}

void CMiltraDoc::GuardarRegistrosAdicionales()
{
    // The base class goes first, then each table object writes its rows under the declaration's
    // code. A new kind of row has to be added to the clearing, saving and restoring methods alike.
    CTesalDoc::GuardarRegistrosAdicionales();
    const QString sCodigo = GetCodDeclar();
    m_pBienUrb->GuardarRegistros(sCodigo);
    m_pBienRust->GuardarRegistros(sCodigo);
    m_pOtrosBienes->GuardarRegistros(sCodigo);
    m_pCargaDeuda->GuardarRegistros(sCodigo);
    m_pMantReduccion->GuardarRegistros(sCodigo);
}

void CMiltraDoc::RestaurarRegistrosAdicionales()
{
    CTesalDoc::RestaurarRegistrosAdicionales();
    const QString sCodigo = GetCodDeclar();
    m_pBienUrb->RestaurarRegistros(sCodigo);
    m_pBienRust->RestaurarRegistros(sCodigo);
    m_pOtrosBienes->RestaurarRegistros(sCodigo);
    m_pCargaDeuda->RestaurarRegistros(sCodigo);
    m_pMantReduccion->RestaurarRegistros(sCodigo);
}
