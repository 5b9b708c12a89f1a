#include "document/tesaldoc.h"

#include "database/colecciones/intervinientes.h"
#include "database/contadorset.h"
#include "database/dao/daodatabase.h"
#include "database/erroresdiferidos.h"
#include "database/excepciondao.h"
#include "database/paramsisset.h"
#include "document/comparacionguardado.h"
#include "document/declaracionesguardadas.h"
#include "document/enterodoc.h"
#include "document/textosdoc.h"
#include "document/vistaspaginas.h"
#include "document/vistapagina.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/progreso.h"
#include "foundation/codigos.h"
#include "foundation/tesalapp.h"

#include <QSqlQuery>

#include <algorithm>
#include <span>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A document of this many pages or more gives the memory it freed back to
// the system once it is gone: the allocator would keep it for the process.
constexpr int kPaginasDevolverMemoria = 1000;

const QString kAlfabetoBase36 = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
constexpr int kDigitosCodigo = 7;
constexpr long kContadorDeclaraciones = 1;

// The box maps of the pages of one type by occurrence, each occurrence's
// side by side: a load finds the pages of each of its many rows without a
// search where the occurrences are the usual 0 to n.
class CMapasPorCasRec
{
public:
    void Anadir(int nCasRec, qsizetype nMapa) { m_mapas.emplace_back(nCasRec, nMapa); }
    // After the last Anadir, before the first Mapas.
    void Preparar()
    {
        std::stable_sort(m_mapas.begin(), m_mapas.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        if (m_mapas.empty() || m_mapas.front().first < 0
            || m_mapas.back().first > 2 * qsizetype(m_mapas.size()) + kHolgura)
            return;
        m_inicio.assign(size_t(m_mapas.back().first) + 2, 0);
        for (const auto& mapa : m_mapas)
            ++m_inicio[size_t(mapa.first) + 1];
        for (size_t n = 1; n < m_inicio.size(); ++n)
            m_inicio[n] += m_inicio[n - 1];
    }
    // The maps of the pages with that occurrence, in page order.
    std::span<const std::pair<int, qsizetype>> Mapas(int nCasRec) const
    {
        if (!m_inicio.empty()) {
            if (nCasRec < 0 || size_t(nCasRec) + 1 >= m_inicio.size())
                return {};
            return std::span(m_mapas).subspan(m_inicio[size_t(nCasRec)],
                                              m_inicio[size_t(nCasRec) + 1] - m_inicio[size_t(nCasRec)]);
        }
        const auto [desde, hasta] = std::equal_range(m_mapas.cbegin(), m_mapas.cend(), std::pair(nCasRec, qsizetype(0)),
                                                     [](const auto& a, const auto& b) { return a.first < b.first; });
        return {desde, hasta};
    }

private:
    static constexpr qsizetype kHolgura = 64;
    std::vector<std::pair<int, qsizetype>> m_mapas;
    std::vector<size_t> m_inicio;
};

// A stored row whose number (`sColumna` of `sTabla`) is too large for the
// open to read: the row is not read, and the open tells it with what became
// of the declaration, once per column.
void AnotarNumeroIlegible(const QString& sTabla, const QString& sColumna, const QString& sValor)
{
    if (CErroresDiferidos* pErrores = CErroresDiferidos::Actual())
        pErrores->Anotar(QStringLiteral("La tabla %1 guarda filas cuya columna %2 trae un número mayor que %3 (como "
                                        "«%4»), que el programa no lee.")
                             .arg(sTabla, sColumna)
                             .arg(CTesalDoc::kMayorNumeroGuardado)
                             .arg(sValor));
}

CDaoDatabase* baseDelAnfitrion()
{
    CTesalApp* app = CTesalApp::Actual();
    return app ? app->m_pDB : nullptr;
}

} // namespace

// ---- Records ----------------------------------------------------------------

CTesalDoc::stPagina::stPagina(int nNumPag_, const QString& sTipoPag_, int nCasRec_, bool bVisible_)
    : nNumPag(nNumPag_)
    , sTipoPag(sTipoPag_)
    , nCasRec(nCasRec_)
    , bVisible(bVisible_)
{
}

void CTesalDoc::stPagina::TipoEjemplar(Ejemplar ejemplar)
{
    aEjemplares.append(ejemplar);
}

bool CTesalDoc::stPagina::EsTipoEjemplar(Ejemplar ejemplar) const
{
    return aEjemplares.contains(ejemplar);
}

CTesalDoc::stError::stError(int nCasilla_, int nPagina_, const QString& sCodigo_, const QString& sTexto_,
                            const QString& sTipo_)
    : nCasilla(nCasilla_)
    , nPagina(nPagina_)
    , sCodigo(sCodigo_)
    , sTexto(sTexto_)
    , sTipo(sTipo_)
{
}

CTesalDoc::stRegRemesa::stRegRemesa(const QString& sCasilla_, const QString& sCasRec_, const QString& sValor_,
                                    const QString& sTexto2_, bool bIndicador_, long lNumReg_, long lNumOrden_,
                                    const QString& sXmlTag_)
    : sCasilla(sCasilla_)
    , sCasRec(sCasRec_)
    , sValor(sValor_)
    , sTexto2(sTexto2_)
    , bIndicador(bIndicador_)
    , lNumReg(lNumReg_)
    , lNumOrden(lNumOrden_)
    , sXmlTag(sXmlTag_)
{
}

// ---- Construction -------------------------------------------------------------

CTesalDoc::CTesalDoc(CDaoDatabase* pDB)
    : m_sEstado(CONST_ESTADO_0)
    , m_pTimeStamp(FechaCero())
    , m_pDB(pDB ? pDB : baseDelAnfitrion())
{
    m_pIntervinientes = std::make_unique<CIntervinientes>();
    m_pVistas = std::make_unique<CVistasPaginas>(*this);
    m_pGuardado = std::make_unique<CComparacionGuardado>(*this);

    const struct {
        QString* pMiembro;
        const QString& sClave;
    } separadores[] = {
        {&m_sSepCampo, CONST_CPSEPCAM},       {&m_sSepSubcampo, CONST_CDSEPSCA},
        {&m_sSepInicio, CONST_CDSEPINI},      {&m_sSepFin, CONST_CDSEPFIN},
        {&m_sSepEspeciales, CONST_CPSEPESP},  {&m_sSepFinFin, CONST_CDSEPFINFI},
        {&m_sCarEspeciales, CONST_CPRSEPESP}, {&m_sSustEspeciales, CONST_CPRSEPESP2},
    };
    for (const auto& s : separadores)
        *s.pMiembro = AplicarDefecto(s.sClave, ParametroSistema(s.sClave));

    if (CTesalApp* app = CTesalApp::Actual())
        m_sTextoLOPD = app->m_strTextoLOPD;
}

CTesalDoc::~CTesalDoc()
{
    m_mapTextosInfo.clear();
    m_nPaginaActual = -1;
    // The views go with the document, at once.
    m_vistasLimites.clear();
    m_mapPaginas.Recorrer([](int, const stPagina& pagina) {
        delete pagina.pVista;
        delete pagina.pCasillas;
    });
    const bool bGrande = m_nNumPaginas >= kPaginasDevolverMemoria;
    // What a long declaration holds per page goes now, so that its memory
    // can be given back below.
    m_mapPaginas.Vaciar();
    m_pGuardado->Vaciar();
    m_pIntervinientes.reset();
    if (!bGrande)
        return;
    // The engine's cache holds mostly this declaration's pages by now.
    if (m_pDB)
        m_pDB->LiberarMemoria();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

QString CTesalDoc::ParametroSistema(const QString& sClave) const
{
    return CParamSisSet(m_pDB).GetValorParam(sClave);
}

// ---- Base behaviour of the virtual interface ----------------------------------

QString CTesalDoc::GetTag()
{
    return QString();
}

QDateTime CTesalDoc::FechaDevengo()
{
    return QDateTime::currentDateTime();
}

bool CTesalDoc::TieneDatos(int)
{
    return true;
}

bool CTesalDoc::ReplicarDatos()
{
    return true;
}

bool CTesalDoc::CrearEstructPaginas()
{
    QuitarPaginas();
    return true;
}

bool CTesalDoc::CrearAnexo()
{
    return true;
}

bool CTesalDoc::DestruirAnexo()
{
    return true;
}

bool CTesalDoc::PosibleCrearAnexo()
{
    return m_bModoEdicion;
}

bool CTesalDoc::PosibleDestruirAnexo()
{
    return m_bModoEdicion;
}

CTesalDoc::ComandosHost CTesalDoc::GetComandosHost() const
{
    return {};
}

QString CTesalDoc::DondeTeclearPorciones() const
{
    return QString();
}

bool CTesalDoc::PermiteAnadirAnexo()
{
    return PosibleCrearAnexo();
}

bool CTesalDoc::PermiteQuitarAnexo()
{
    return PosibleDestruirAnexo();
}

bool CTesalDoc::AsociarTiposEjemplares(stPagina*)
{
    return false;
}

QStringList CTesalDoc::TiposPagina() const
{
    return {};
}

std::optional<CTesalDoc::stAperturaSegunDatos> CTesalDoc::AperturaSegunDatos(const QString&)
{
    return std::nullopt;
}

std::optional<CTesalDoc::stAperturaSegunDatos> CTesalDoc::PaginasAlAbrir(const QString& sCodigo)
{
    if (!CargarDatos(sCodigo, false, false))
        return std::nullopt;
    CargarTablasAuxiliares();
    stAperturaSegunDatos apertura;
    m_mapPaginas.Recorrer(
        [&](int, const stPagina& pagina) { apertura.aPaginas.append({pagina.sTipoPag, pagina.nCasRec}); });
    return apertura;
}

IVistaPagina* CTesalDoc::CrearVistaTipo(const QString&)
{
    return nullptr;
}

void CTesalDoc::GetIdsArbol(QList<int>&, QStringList&, QList<int>&, QTreeWidget*)
{
}

QString CTesalDoc::TraducirTipoPagina(int nTipo)
{
    return QString::number(nTipo);
}

void CTesalDoc::SetCasillaXSD(const QString&, const QString&, const QString&)
{
}

void CTesalDoc::SetCasillaXSD(const QString&, int, const QString&)
{
}

void CTesalDoc::CargarTablasAuxiliares()
{
}

bool CTesalDoc::ValidarIntervinientes(QStringList&)
{
    return false;
}

bool CTesalDoc::RefCatObligatoria()
{
    return false;
}

// ---- Participants kept beside the declaration -------------------------------

void CTesalDoc::LimpiarRegistrosAdicionales()
{
    CIntervinientes::BorrarRegistros(m_sCodDeclar);
}

void CTesalDoc::GuardarRegistrosAdicionales()
{
    m_pIntervinientes->GuardarRegistros(m_sCodDeclar);
}

void CTesalDoc::RestaurarRegistrosAdicionales()
{
    m_pIntervinientes->RestaurarRegistros(m_sCodDeclar);
}

// ---- Life cycle ------------------------------------------------------------------

QString CTesalDoc::CodigoTemporal(long lValor, const QString& sCodModelo, const QString& sOrigen)
{
    if (lValor < 0)
        return QString();
    const QString cifras = ConvertirBaseNumeroCadena(lValor, kAlfabetoBase36).rightJustified(kDigitosCodigo, u'0');
    if (cifras.size() > kDigitosCodigo)
        return QString();
    return sCodModelo.left(3) + sOrigen + sCodModelo.right(1) + cifras + u'T';
}

bool CTesalDoc::ObtenerCodDeclaracion(QString& sCodigo)
{
    const long valor = CContadorSet(m_pDB).GetNuevoValor(kContadorDeclaraciones);
    sCodigo = valor < 0 ? QString() : CodigoTemporal(valor, m_sCodModelo, ParametroSistema(CONST_ORIGEN));
    return !sCodigo.isEmpty();
}

void CTesalDoc::LimpiarContenido()
{
    m_mapPaginas.Recorrer([](int, const stPagina& pagina) {
        if (pagina.pCasillas)
            pagina.pCasillas->clear();
    });
    m_pGuardado->RevisarTodo();
    m_mapTextosInfo.clear();
}

bool CTesalDoc::IniDocumento()
{
    LimpiarContenido();
    return IniciarConceptos() && IniAyudas();
}

bool CTesalDoc::NuevosDatos(const QString&, const QString&, const QString&, const QString&)
{
    if (!IniDocumento())
        return false;
    if (m_mapPaginas.EstaVacia() && !CrearEstructPaginas())
        return false;
    m_bModoEdicion = true;
    m_bModificado = false;
    m_sCodOrigen.clear();
    if (m_sCodDeclar.isEmpty()) {
        m_bNuevo = true;
        if (!ObtenerCodDeclaracion(m_sCodDeclar))
            return false;
    }
    m_pTimeStamp = GetTimeStamp();
    return true;
}

bool CTesalDoc::CargarEstructPaginas()
{
    if (m_sCodDeclar.isEmpty())
        return false;
    QuitarPaginas();

    QList<stPagina> paginas;
    const bool leidas = ProtegerDao(false, [&] {
        CDaoSentencia consulta = m_pDB->Preparada(QStringLiteral(
            "SELECT CDNUMPAG, DETIPOPAG, CDCASREC, DEVISIBLE FROM FUESTRUDE WHERE CDDECLAR = ? ORDER BY CDNUMPAG"));
        QSqlQuery& q = *consulta.Ejecutar({m_sCodDeclar});
        // A number read as another would put the page in another's place.
        bool bIlegible = false;
        while (m_pDB->Siguiente(q)) {
            const QString sNumero = q.value(0).toString();
            const QString sCasRec = q.value(2).toString();
            const std::optional<int> nNumero = EnteroInicialSiCabe(sNumero);
            const std::optional<int> nCasRec = EnteroInicialSiCabe(sCasRec);
            if (nNumero && nCasRec) {
                paginas << stPagina(*nNumero, q.value(1).toString(), *nCasRec, q.value(3).toString() != CONST_NO);
            } else if (!std::exchange(bIlegible, true)) {
                AnotarNumeroIlegible(QStringLiteral("FUESTRUDE"),
                                     nNumero ? QStringLiteral("CDCASREC") : QStringLiteral("CDNUMPAG"),
                                     nNumero ? sCasRec : sNumero);
            }
        }
        return true;
    });
    // The numbers sort as texts, which past page 999 ("1000" before "101")
    // is not their order.
    std::stable_sort(paginas.begin(), paginas.end(),
                     [](const stPagina& a, const stPagina& b) { return a.nNumPag < b.nNumPag; });
    bool bResultado = leidas;
    for (const stPagina& pagina : std::as_const(paginas))
        if (!CrearPagina(m_nNumPaginas, pagina))
            bResultado = false;
    return bResultado;
}

bool CTesalDoc::EsNumeroGuardado(const QString& texto)
{
    if (texto.size() < 3 || (texto.size() > 3 && texto.front() == u'0'))
        return false;
    if (!std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    // Past nine digits the number may not fit.
    bool bCabe = true;
    if (texto.size() > 9)
        texto.toInt(&bCabe);
    return bCabe;
}

int CTesalDoc::NumeroGuardado(const QString& texto)
{
    // Only digits: read at once, where a conversion would look for a sign
    // and blanks first.
    constexpr qsizetype kCifrasSinDesbordar = 9;
    if (texto.size() > kCifrasSinDesbordar)
        return texto.toInt();
    int numero = 0;
    for (const QChar c : texto)
        numero = numero * 10 + (c.unicode() - u'0');
    return numero;
}

bool CTesalDoc::CargarCasillas()
{
    // The declaration's rows are read at once and matched with the page
    // types of each box of the model: a row goes to every page of those
    // types with its occurrence, and a box the model does not place goes
    // nowhere.
    QList<CMapaCasillas*> mapas;
    mapas.reserve(m_nNumPaginas);
    QHash<QString, CMapasPorCasRec> mapasPorTipo;
    m_mapPaginas.Recorrer([&](int, const stPagina& pagina) {
        AnimarBarra();
        if (!pagina.pCasillas)
            return;
        pagina.pCasillas->clear();
        mapasPorTipo[pagina.sTipoPag].Anadir(pagina.nCasRec, mapas.size());
        mapas << pagina.pCasillas;
    });
    for (CMapasPorCasRec& porCasRec : mapasPorTipo)
        porCasRec.Preparar();

    // The rows come box by box: they are kept in the order they come, and
    // only once read does each go at the end of its pages' maps, each made
    // at once to the size its rows take.
    struct stColocada
    {
        int nMapa;
        int nCasilla;
        QString sValor;
    };
    std::vector<stColocada> colocadas;
    std::vector<qsizetype> filasPorMapa(mapas.size(), 0);
    QList<CComparacionGuardado::CClaveFila> sueltas;
    // Rows the save would not write as they stand: stored under another
    // spelling of their numbers.
    bool bAjenas = false;
    const bool bLeidas = ProtegerDao(false, [&] {
        // A box may lie on several page types.
        QHash<QString, QStringList> tiposDeCasilla;
        CDaoSentencia consultaTipos =
            m_pDB->Preparada(QStringLiteral("SELECT CDCASILLA, DETIPOPAG FROM PADEMOTIPA WHERE CDMODELO = ?"));
        QSqlQuery& tipos = *consultaTipos.Ejecutar({m_sCodModelo});
        while (m_pDB->Siguiente(tipos))
            tiposDeCasilla[tipos.value(0).toString()].append(tipos.value(1).toString());

        // The number and the pages of a box are found once for all its
        // occurrences, and a value is read only for the pages that take it.
        bool bPrimera = true;
        QString casillaAnterior;
        std::optional<int> nCasilla;
        bool bCasillaGuardada = true;
        QList<const CMapasPorCasRec*> destinos;
        // A number read as another would put the row in another's box.
        bool bIlegible = false;
        QSqlQuery q = m_pGuardado->ConsultarCasillas();
        while (m_pDB->Siguiente(q)) {
            const QString casilla = q.value(0).toString();
            if (bPrimera || casilla != casillaAnterior) {
                bPrimera = false;
                casillaAnterior = casilla;
                nCasilla = EnteroInicialSiCabe(casilla);
                bCasillaGuardada = EsNumeroGuardado(casilla);
                destinos.clear();
                for (const QString& tipo : tiposDeCasilla.value(casilla)) {
                    const auto porTipo = mapasPorTipo.constFind(tipo);
                    if (porTipo != mapasPorTipo.constEnd())
                        destinos << &*porTipo;
                }
            }
            const QString casRec = q.value(1).toString();
            const bool bCasRecGuardada = EsNumeroGuardado(casRec);
            const std::optional<int> nCasRec = bCasRecGuardada ? NumeroGuardado(casRec) : EnteroInicialSiCabe(casRec);
            if (!nCasilla || !nCasRec) {
                if (!std::exchange(bIlegible, true))
                    AnotarNumeroIlegible(QStringLiteral("FUDETADE"),
                                         nCasilla ? QStringLiteral("CDCASREC") : QStringLiteral("CDCASILLA"),
                                         nCasilla ? casRec : casilla);
                continue;
            }
            bAjenas = bAjenas || !bCasRecGuardada || !bCasillaGuardada;
            const CComparacionGuardado::CClaveFila clave{*nCasilla, *nCasRec};
            // Pages take the rows whose occurrence reads as theirs does.
            bool bColocada = false;
            if (bCasRecGuardada && !destinos.isEmpty()) {
                const QString valor = q.value(2).toString();
                for (const CMapasPorCasRec* porCasRec : std::as_const(destinos)) {
                    for (const auto& [nCasRec, nMapa] : porCasRec->Mapas(clave.second)) {
                        colocadas.push_back({int(nMapa), clave.first, valor});
                        ++filasPorMapa[nMapa];
                        bColocada = true;
                    }
                }
            }
            if (!bColocada)
                sueltas << clave;
        }
        return true;
    });

    for (qsizetype nMapa = 0; nMapa < mapas.size(); ++nMapa)
        mapas.at(nMapa)->reserve(filasPorMapa[nMapa]);
    for (stColocada& colocada : colocadas)
        mapas.at(colocada.nMapa)->insert(colocada.nCasilla, std::move(colocada.sValor));

    // What is stored now; a row no page holds goes at the next save, as a
    // full rewrite would drop it.
    m_pGuardado->TrasCargar(bLeidas && !bAjenas, sueltas);
    return bLeidas;
}

bool CTesalDoc::CargarDatos(const QString& sCodigo, bool bEdicion, bool bCopia)
{
    // Nothing may be saved over the declaration until it has been read whole.
    m_bModoEdicion = false;
    if (!sCodigo.isEmpty())
        m_sCodDeclar = sCodigo;
    if (m_sCodDeclar.isEmpty())
        return false;
    // What could not be read is told once, with what became of the open.
    CErroresDiferidos errores;
    const bool bResultado = LeerDeclaracion(bEdicion, bCopia, errores);
    errores.Terminar(CargarTexto(bResultado ? IDS_CARGA_INCOMPLETA : IDS_CARGA_RECHAZADA));
    return bResultado;
}

bool CTesalDoc::LeerDeclaracion(bool bEdicion, bool bCopia, const CErroresDiferidos& errores)
{
    // The declaration is read as one state of the file, which another user's
    // save reaches before or after, never half-way, and its stamp with it:
    // a save made since is refused at the next one. The read ends before
    // anything is told or written.
    std::optional<CDaoLectura> lectura;
    if (m_pDB)
        lectura.emplace(*m_pDB);
    if (!IniDocumento())
        return false;

    AnimarBarra();
    if (!CargarEstructPaginas())
        return false;
    AnimarBarra();

    QStringList estados;
    if (!EjecutaSQL(QStringLiteral("SELECT CDESTADO FROM FUDECLAR WHERE CDDECLAR = ?"), {m_sCodDeclar}, estados))
        return false;
    if (estados.isEmpty()) {
        lectura.reset();
        MostrarMensaje(CargarTexto(IDS_DECLARACION_DADA_DE_BAJA), MB_OK | MB_ICONERROR);
        return false;
    }
    const std::optional<QDateTime> sello = GetTimeStamp();
    m_sEstado = estados.first();
    if (m_sEstado != CONST_ESTADO_0 && !bCopia)
        bEdicion = false;

    bool bResultado = CargarCasillas();
    // A copy's rows come from the state of the file its pages and boxes were
    // read from; one that cannot be read whole writes nothing.
    CCopiaDeclaracion copia;
    if (bCopia)
        bResultado = bResultado && ProtegerDao(false, [&] {
            copia.Leer(*m_pDB, m_sCodDeclar);
            return true;
        });
    else
        GuardarRegistrosAdicionales();
    lectura.reset();

    if (bCopia) {
        const QString sCodOrigen = m_sCodDeclar;
        const QString sEstadoOrigen = m_sEstado;
        QString sCodNuevo;
        // A copy that cannot be completed leaves the source as it was read,
        // read-only, so that nothing can overwrite it by mistake; one of a
        // load that met an error draws no code either.
        if (bResultado && !errores.HayErrores() && ObtenerCodDeclaracion(sCodNuevo)) {
            m_sCodDeclar = sCodNuevo;
            GuardarRegistrosAdicionales();
            bResultado = ProtegerDao(false, [&] {
                copia.Escribir(*m_pDB, sCodNuevo);
                return true;
            });
        } else {
            bResultado = false;
        }
        if (bResultado) {
            m_sCodOrigen = sCodOrigen;
            m_sEstado = CONST_ESTADO_0;
            m_bNuevo = true;
            m_bModificado = true;
            m_pGuardado->Olvidar();
        } else {
            m_sCodDeclar = sCodOrigen;
            m_sEstado = sEstadoOrigen;
            m_bNuevo = false;
            m_bModificado = false;
            bEdicion = false;
            GuardarRegistrosAdicionales();
        }
    } else {
        m_bNuevo = false;
        m_bModificado = false;
        // Participants that could not be read whole leave the load
        // incomplete too.
        if (m_pIntervinientes->CopiaIncompleta())
            bResultado = false;
        // Saved back, what could not be read would be lost: the form's own
        // tables whose snapshot failed leave every box shown, read-only.
        if (!bResultado || errores.HayErrores())
            bEdicion = false;
        if (bEdicion && !BaseEscribible())
            bEdicion = false;
    }

    AnimarBarra();
    m_bModoEdicion = bEdicion;
    m_pTimeStamp = bCopia ? GetTimeStamp() : sello;
    return bResultado;
}

void CTesalDoc::BorrarFilasDeclaracion()
{
    EliminarDeclaracion(*m_pDB, m_sCodDeclar);
}

bool CTesalDoc::BaseEscribible()
{
    try {
        m_pDB->ComprobarEscritura();
        return true;
    } catch (const CDaoException& e) {
        CExcepcionDao traductor(e);
        traductor.Traducir(false);
        MostrarMensaje(traductor.GetDescripcion() + QStringLiteral("\n\n") + CargarTexto(IDS_ABIERTA_SOLO_LECTURA),
                       MB_OK | MB_ICONWARNING);
        return false;
    }
}

std::optional<bool> CTesalDoc::CambiosPendientes()
{
    // Read-only, the page has nothing of the user's to store.
    if (GetVistaActual() && m_bModoEdicion) {
        if (!TomarVistaDejada())
            return std::nullopt;
    } else {
        ReplicarSinModificar();
    }
    // A cancel takes away with a declaration never saved what its windows
    // wrote beside the boxes (documents, goods, participants): a change of
    // the user's as much as a box.
    if (!m_bModificado && m_bNuevo && m_bModoEdicion)
        m_bModificado = ProtegerDao(false, [&] { return TieneFilasAdicionales(*m_pDB, m_sCodDeclar); });
    if (m_bCambioConcurrente)
        m_bModificado = false;
    return m_bModificado;
}

bool CTesalDoc::ReplicarSinModificar()
{
    const bool bModificado = m_bModificado;
    const bool bReplicado = ReplicarDatos();
    m_bModificado = bModificado;
    return bReplicado;
}

void CTesalDoc::CancelarCambios()
{
    if (!m_bModoEdicion)
        return;
    // A declaration never saved cannot be opened again: what the dialogs
    // wrote under its temporary code goes with it.
    if (m_bNuevo) {
        BorrarFilasDeclaracion();
        return;
    }
    // The rows are put back first: only a cancel that really writes takes
    // the stamp, which would otherwise refuse another user's next save for
    // nothing. Rows another user changed meanwhile stay as that user left
    // them.
    ProtegerDao([&] {
        CDaoTransaccion transaccion(*m_pDB);
        const qint64 antes = m_pDB->GetFilasEscritas();
        RestaurarRegistrosAdicionales();
        if (m_pDB->GetFilasEscritas() == antes || PuedoActualizarTimeStamp() == ResultadoSello::Concedido)
            transaccion.Confirmar();
    });
}
