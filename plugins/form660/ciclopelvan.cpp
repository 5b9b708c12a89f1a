#include "form660/pelvandoc.h"
#include "form660/anexospelvan.h"
#include "form660/paginaspelvan.h"

#include "database/erroresdiferidos.h"
#include "database/intervset.h"
#include "dialogs/filing/notariosdlg.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"

#include <QDate>
#include <algorithm>

using namespace Pelvan;

namespace {

// Boxes of page 0 beside those the document names in paginaspelvan.h.
enum : int {
    CAS_PREFIJO_REFERENCIA = 90,
    CAS_NOTARIO_PRIMERA_PARTE = 168,
    CAS_DIA_DEVENGO = 176,
    CAS_MES_DEVENGO = 177,
    CAS_ANIO_DEVENGO = 178,
    CAS_NIF_PRESENTADOR = 180,
    CAS_NOMBRE_PRESENTADOR = 181,
    CAS_TELEFONO_PRESENTADOR = 182,
    CAS_CODIGO_NOTARIO = 184,
    CAS_NOTARIO_SEGUNDA_PARTE = 186,
    CAS_FECHA_DOCUMENTO = 9999,
};

const QChar kSepTag = u';';
// The kind whose reference begins with the prefix of box 90.
const QString kTipoConPrefijo = QStringLiteral("2");
constexpr int kLongitudPrefijo = 3;

// The two special successions, whose automatic reductions are kept as
// stored: intestate of type "013", testate of "006".
const QString kTipoEspecialIntestada = QStringLiteral("013");
const QString kTipoEspecialTestada = QStringLiteral("006");

// One code list of the concept table: all rows of the concept, those of one
// filter value, or all of them with their filters in a third list.
struct stListaConceptos
{
    const char* sConcepto;
    QStringList CPelvanDoc::*pCodigos;
    QStringList CPelvanDoc::*pDescripciones;
    const char* sFiltro = nullptr;
    QStringList CPelvanDoc::*pFiltros = nullptr;
};

// The lists between the offices and the asset types, in loading order.
const stListaConceptos kListas[] = {
    {"CAR", &CPelvanDoc::m_aCodigosCAR, &CPelvanDoc::m_aDescripcionesCAR},
    {"CLA", &CPelvanDoc::m_aCodigosCLA, &CPelvanDoc::m_aDescripcionesCLA},
    {"CLS", &CPelvanDoc::m_aCodigosCLS, &CPelvanDoc::m_aDescripcionesCLS},
    {"GSD", &CPelvanDoc::m_aCodigosGSD, &CPelvanDoc::m_aDescripcionesGSD},
    {"DED", &CPelvanDoc::m_aCodigosDED, &CPelvanDoc::m_aDescripcionesDED},
    {"PAR", &CPelvanDoc::m_aCodigosPAR, &CPelvanDoc::m_aDescripcionesPAR, nullptr, &CPelvanDoc::m_aFiltrosPAR},
    {"EXE", &CPelvanDoc::m_aCodigosExencion, &CPelvanDoc::m_aDescripcionesExencion, "0N1"},
    {"EXE", &CPelvanDoc::m_aCodigosConceptoExencion, &CPelvanDoc::m_aDescripcionesConceptoExencion, "0N2"},
    {"RED", &CPelvanDoc::m_aCodigosRED, &CPelvanDoc::m_aDescripcionesRED},
    {"GAN", &CPelvanDoc::m_aCodigosGAN, &CPelvanDoc::m_aDescripcionesGAN},
    {"CLC", &CPelvanDoc::m_aCodigosCLC, &CPelvanDoc::m_aDescripcionesCLC},
    {"OTR", &CPelvanDoc::m_aCodigosOTR, &CPelvanDoc::m_aDescripcionesOTR},
    {"EXP", &CPelvanDoc::m_aCodigosEXP, &CPelvanDoc::m_aDescripcionesEXP},
};
const stListaConceptos kListaSituaciones = {"SIT", &CPelvanDoc::m_aCodigosSIT, &CPelvanDoc::m_aDescripcionesSIT};
const stListaConceptos kListaUnidades = {"UNI", &CPelvanDoc::m_aCodigosUNI, &CPelvanDoc::m_aDescripcionesUNI};

} // namespace

bool CPelvanDoc::EsDeclaracionOrdinaria() const
{
    return EsTipoOrdinario(GetCasilla(CAS_TIPO_DECLARACION, 0));
}

// ---- Code lists ---------------------------------------------------------------------

bool CPelvanDoc::CargarListasConceptos(bool bSoloTBI, bool bUnidades)
{
    const auto cargar = [this](const stListaConceptos& lista) {
        QStringList& aCodigos = this->*lista.pCodigos;
        QStringList& aDescripciones = this->*lista.pDescripciones;
        const QString sConcepto = QString::fromLatin1(lista.sConcepto);
        if (lista.pFiltros) {
            QStringList& aFiltros = this->*lista.pFiltros;
            aCodigos.clear();
            aDescripciones.clear();
            aFiltros.clear();
            return EjecutaSQL(QStringLiteral("SELECT CDCODIGO, DEVALOR, CDFILTRO FROM PACONCOD WHERE CDCONCEP = ?"),
                              {sConcepto}, aCodigos, aDescripciones, aFiltros);
        }
        if (lista.sFiltro)
            return IniConceptosUsandoFiltro(aCodigos, aDescripciones, sConcepto, QString::fromLatin1(lista.sFiltro),
                                            false, false, true, QString(), false);
        return IniConceptos(aCodigos, aDescripciones, sConcepto, QString(), false, true, QString(), false, QString(),
                            QString(), false);
    };

    // The offices again, in the order of their filter.
    QStringList aCodOficinas, aNomOficinas;
    const bool bOficinas = IniConceptos(aCodOficinas, aNomOficinas, CONST_CON_ST, CONST_CON_OL, true, true,
                                        QStringLiteral("CDFILTRO"), false, QString(), QString(), false);
    SetListaServTerr(aCodOficinas, aNomOficinas);
    if (!bOficinas)
        return false;
    for (const stListaConceptos& lista : kListas)
        if (!cargar(lista))
            return false;
    if (!Recoger_Tipo_Bien_de_la_BASE_DATOS(bSoloTBI, m_aCodigosTBI, m_aDescripcionesTBI))
        return false;
    if (!cargar(kListaSituaciones))
        return false;
    return !bUnidades || cargar(kListaUnidades);
}

bool CPelvanDoc::InicializarClaseCultivo()
{
    m_aCodigosClaseCultivo.clear();
    m_aDescripcionesClaseCultivo.clear();
    return EjecutaSQL(QStringLiteral("SELECT CDCODIGO AS CODIGO, CDCODIGO || '-' || DEVALOR AS DESCRIPCION "
                                     "FROM PACONCOD WHERE CDCONCEP = 'CLC'"),
                      {}, m_aCodigosClaseCultivo, m_aDescripcionesClaseCultivo);
}

// ---- New declaration ------------------------------------------------------------------

bool CPelvanDoc::NuevosDatos(const QString& sDia, const QString& sMes, const QString& sAnio, const QString& sTag)
{
    // The kind decides the pages the base builds; a tag without a reference
    // keeps the one the document had.
    const qsizetype nSep = sTag.indexOf(kSepTag);
    m_sTipoDeclaracion = sTag.left(nSep);
    if (nSep >= 0)
        SetNumPresentacion(sTag.mid(nSep + 1));
    if (!CModeloDoc::NuevosDatos(QString(), QString(), QString(), QString()))
        return false;

    const QString sReferencia = NumPresentacion();
    SetCasilla(CAS_TIPO_DECLARACION, 0, m_sTipoDeclaracion);
    SetCasilla(CAS_REFERENCIA_TAG, 0, sReferencia);
    if (m_sTipoDeclaracion == kTipoConPrefijo)
        SetCasilla(CAS_PREFIJO_REFERENCIA, 0, sReferencia.left(kLongitudPrefijo));

    const QString sDevengo = Time2Str(QDateTime(QDate(sAnio.toInt(), sMes.toInt(), sDia.toInt()), QTime(0, 0)));
    SetCasilla(CAS_FECHA_DEVENGO, 0, sDevengo);
    SetCasilla(CAS_FECHA_DOCUMENTO, 0, sDevengo);
    SetCasilla(CAS_DIA_DEVENGO, 0, sDia);
    SetCasilla(CAS_MES_DEVENGO, 0, sMes);
    SetCasilla(CAS_ANIO_DEVENGO, 0, sAnio);

    if (!CargarListasConceptos(false, false))
        return false;
    m_pAnexos->EscribirSumasDeudas(0, 0);
    InicializarSucesion();
    if (!InicializarClaseCultivo())
        return false;

    if (!sDia.isEmpty() || !sMes.isEmpty() || !sAnio.isEmpty())
        PonerPresentadorDelLibro([this](const CIntervSet& libro) {
            SetCasilla(CAS_NIF_PRESENTADOR, 0, libro.m_DENIF);
            SetCasilla(CAS_NOMBRE_PRESENTADOR, 0, libro.m_DENOMBRE);
            SetCasilla(CAS_TELEFONO_PRESENTADOR, 0, libro.m_DETLF);
        });
    return true;
}

// ---- Stored declaration -------------------------------------------------------------------

bool CPelvanDoc::CargarDatos(const QString& sCodigo, bool bEdicion, bool bCopia)
{
    if (!CModeloDoc::CargarDatos(sCodigo, bEdicion, bCopia))
        return false;
    // A copy is a draft: it has no private document of its own.
    if (bCopia)
        EliminarPaginasContratoPrivado();
    // The base may have refused the edit mode (a generated declaration): the
    // lists and the reductions follow the mode the declaration is open in.
    const bool bEditable = EsModoEdicion();
    if (!CargarListasConceptos(bEditable, true))
        return false;
    CargarSucesion();
    CargarArraySujetosPasivos();
    // The shares and percentages stored agree with each other: none of them
    // is typed by hand until the user types it again, so that a percentage
    // typed stays as typed.
    std::fill(m_aImporteModificado.begin(), m_aImporteModificado.end(), false);

    const bool bEspecial = (!m_bSucesionTestada && m_sTipoSucesion == kTipoEspecialIntestada)
                           || (m_bSucesionTestada && m_sTipoSucesion == kTipoEspecialTestada);
    const bool bOrdinaria = EsDeclaracionOrdinaria();
    const bool bReducciones = bEditable && !bEspecial && bOrdinaria;
    if (bReducciones) {
        LimpiarReduccionesAutomaticas(GetCodDeclar());
        InicializarDatosAnexo7();
    }
    // The annex totals are the sums of their rows, as the page's open sums
    // them again: a stored total its rows do not give (a box import, an
    // older program) reaches neither the totals page nor the heirs' shares,
    // with the page or without it.
    if (bOrdinaria)
        CalcularTotalesAnexos();
    if (bReducciones)
        ReplicarDatosTipo7();
    // The party and goods annexes are copies of the participants and the
    // goods: opened with a window or without one, the declaration is the one
    // they give, so that what is checked, printed and stored is what the
    // host shows. A load that met a database error rebuilds nothing from it.
    const CErroresDiferidos* pErrores = CErroresDiferidos::Actual();
    if (!pErrores || !pErrores->HayErrores())
        CargarTablasAuxiliares();
    return InicializarClaseCultivo();
}

// ---- Tables beside the boxes ------------------------------------------------------------

void CPelvanDoc::CargarTablasAuxiliares()
{
    CNotariosDlg notarios{QString(), QString(), QString(), QString()};
    const QString sNotario = GetCasilla(CAS_CODIGO_NOTARIO, 0);
    if (!sNotario.isEmpty() && notarios.BuscarNotario(sNotario)) {
        notarios.GetNotario(m_sNotarioNombre1, m_sNotarioNombre2);
        SetCasilla(CAS_NOTARIO_PRIMERA_PARTE, 0, m_sNotarioNombre1);
        SetCasilla(CAS_NOTARIO_SEGUNDA_PARTE, 0, m_sNotarioNombre2);
    }
    // The annexes copied from the participants and the asset tables; the
    // totals page and annex 10 are computed, not copied.
    const CPorDefectoPaginas aMarcas = MarcasMostradas();
    InicializarDatosIntervinientes();
    // The shares and percentages read back agree with each other: none of
    // them is typed by hand until the user types it again.
    std::fill(m_aImporteModificado.begin(), m_aImporteModificado.end(), false);
    InicializarDatosAnexo2A();
    InicializarDatosAnexo2B();
    InicializarDatosAnexo3A();
    InicializarDatosAnexo3B();
    InicializarDatosAnexo4();
    InicializarDatosAnexo5();
    InicializarDatosAnexo6();
    InicializarDatosAnexo7();
    InicializarDatosAnexo9();
    // Rebuilt, an annex has lost its totals: they are summed again from the
    // rows just copied, as its list does, so that the totals page, the pages
    // printed and their symbols are what was saved.
    CalcularTotalesAnexos();
    ReponerPorDefecto(aMarcas);
    // The totals page and annex 10 follow the goods as they are now, which
    // a window may have changed since the last save: what the pages show
    // is what the next save stores.
    if (EsDeclaracionOrdinaria()) {
        ActualizarPagina();
        CalcularValoresNetos();
    }
}

void CPelvanDoc::CalcularTotalesAnexos()
{
    CalcularTotalesAnexo2A();
    CalcularTotalesAnexo2B();
    CalcularTotalesAnexo3A();
    CalcularTotalesAnexo3B();
    CalcularTotalesAnexo4();
    CalcularTotalesAnexo5();
    CalcularTotalesAnexo6();
    CalcularTotalesAnexo7();
}

CTesalDoc::CPorDefectoPaginas CPelvanDoc::MarcasMostradas() const
{
    // A date there may be that of a good or a person the user has removed
    // since: dates are not kept.
    CPorDefectoPaginas aMarcas = GetPorDefectoDesde(0);
    for (CMapaCasillas& casillas : aMarcas)
        casillas.removeIf([](CMapaCasillas::iterator it) { return *it != CONST_NO; });
    return aMarcas;
}

void CPelvanDoc::ActualizarPagina()
{
    // The annex-8 page gathers the annex totals; a declaration without one
    // has no page to write them to.
    const int nAnexo8 = PosicionPagina(kPagina8);
    CalcularAnexo6();
    CalcularAnexo7();
    if (nAnexo8 < GetNumPaginas()) {
        ReplicarTotalesEnAnexo8();
        CalcularBienes(nAnexo8);
        CalcularPorcentajeCatastral(nAnexo8);
        CalcularPorcentajeBienes(nAnexo8);
        CalcularValorCalculado(nAnexo8);
        ReplicarResumenEnAnexo7();
    }
    CalcularAnexo8();
    CalcularAnexo9();
    RecalcularValorNeto();
}

// ---- Save -------------------------------------------------------------------------------------

bool CPelvanDoc::SalvarDatos()
{
    // What a generation makes (the presentation date, the class, the private
    // document, the automatic reductions) is stored with the official code,
    // in the generation's transaction, or not at all: the save before the
    // code is asked stores nothing, and a process that ends while it is
    // asked leaves the draft as its first save stored it.
    if (EstaGenerando()) {
        if (GetEstado() != CONST_ESTADO_1)
            return true;
        if (!PrepararGuardadoGenerada())
            return false;
    }
    // The calculation case is a box of the declaration: it is derived before
    // the boxes are written, so that the save stores it with the record.
    if (EsModoEdicion())
        PonerCasoCalculo();
    return CModeloDoc::SalvarDatos();
}

bool CPelvanDoc::SalvarRegistrosPropios()
{
    return SalvarSucesion();
}
