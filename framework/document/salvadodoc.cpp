#include "document/tesaldoc.h"

#include "database/dao/daodatabase.h"
#include "database/erroresdiferidos.h"
#include "database/excepciondao.h"
#include "database/sellotiempo.h"
#include "document/textosdoc.h"
#include "document/vistapagina.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/progreso.h"
#include "foundation/tesalapp.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace {

// Where a box or occurrence number written "%03d" sorts among the others
// as a text: its digits scaled to ten places, then their count.
quint64 PosicionTexto(int n)
{
    if (n < 0)
        return 0;
    int nCifras = 1;
    for (int resto = n; resto >= 10; resto /= 10)
        ++nCifras;
    nCifras = std::max(nCifras, 3);
    quint64 escala = 1;
    for (int i = nCifras; i < 10; ++i)
        escala *= 10;
    return (quint64(n) * escala) << 4 | quint64(nCifras);
}

// Where a row sorts in the table's key: box, then occurrence, as their
// texts sort. Rows written in that order lie in sequence in the file, so
// that a read of the declaration, which follows the key, goes through the
// file once instead of back and forth.
std::pair<quint64, quint64> PosicionClave(const std::pair<int, int>& clave)
{
    return {PosicionTexto(clave.first), PosicionTexto(clave.second)};
}

// The rows of `filas` in the order of the table's key.
template <class CFilas>
std::vector<typename CFilas::const_iterator> EnOrdenDeClave(const CFilas& filas)
{
    std::vector<std::pair<std::pair<quint64, quint64>, typename CFilas::const_iterator>> orden;
    orden.reserve(filas.size());
    for (auto it = filas.constBegin(); it != filas.constEnd(); ++it)
        orden.emplace_back(PosicionClave(it.key()), it);
    std::sort(orden.begin(), orden.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<typename CFilas::const_iterator> iteradores;
    iteradores.reserve(orden.size());
    for (const auto& fila : orden)
        iteradores.push_back(fila.second);
    return iteradores;
}

} // namespace

// ---- Time stamp ------------------------------------------------------------------------

std::optional<QDateTime> CTesalDoc::GetTimeStamp() const
{
    try {
        CDaoSentencia consulta = m_pDB->Preparada(QStringLiteral("SELECT FETIMESTAMP FROM FUDECLAR WHERE CDDECLAR = ?"));
        QSqlQuery& q = *consulta.Ejecutar({m_sCodDeclar});
        if (!m_pDB->Siguiente(q))
            return FechaCero();
        return q.isNull(0) ? QDateTime() : CDaoDatabase::ValorDesdeMotor(q.value(0), dbDate).toDateTime();
    } catch (const CDaoException&) {
        return std::nullopt;
    }
}

CTesalDoc::ResultadoSello CTesalDoc::PuedoActualizarTimeStamp(bool bCabecera)
{
    if (!m_bModoEdicion)
        return m_eUltimoSello = ResultadoSello::SoloLectura;
    if (m_bNuevo)
        return m_eUltimoSello = ResultadoSello::Concedido;
    if (!m_pTimeStamp) {
        MostrarMensaje(CargarTexto(IDS_SELLO_NO_COMPROBADO), MB_OK | MB_ICONERROR);
        return m_eUltimoSello = ResultadoSello::Error;
    }
    const QDateTime sello = NuevoSello(*m_pTimeStamp);
    const QString sSello = TextoSello(sello);
    QString sql = QStringLiteral("UPDATE FUDECLAR SET FETIMESTAMP = ?");
    QVariantList parametros{sSello};
    if (bCabecera) {
        sql += QStringLiteral(", FEGRABA = ?, CDESTADO = ?");
        parametros << sSello << m_sEstado;
    }
    parametros << m_sCodDeclar;
    const QString condicion = CondicionSello(*m_pTimeStamp, parametros);
    m_eUltimoSello = ProtegerDao(ResultadoSello::Error, [&] {
        const int filas = m_pDB->Execute(sql + QStringLiteral(" WHERE CDDECLAR = ? AND ") + condicion, parametros);
        if (filas == 1) {
            if (bCabecera)
                m_selloPendiente = sello;
            return ResultadoSello::Concedido;
        }
        QSqlQuery q = m_pDB->Consultar(QStringLiteral("SELECT 1 FROM FUDECLAR WHERE CDDECLAR = ?"), {m_sCodDeclar});
        return m_pDB->Siguiente(q) ? ResultadoSello::Cambiado : ResultadoSello::DadaDeBaja;
    });
    return m_eUltimoSello;
}

bool CTesalDoc::CambioTimeStamp()
{
    return m_bModoEdicion && !m_bNuevo && PuedoActualizarTimeStamp() != ResultadoSello::Concedido;
}

void CTesalDoc::ActualizarTimeStamp()
{
    if (!m_bModoEdicion)
        return;
    const QDateTime sello = NuevoSello(m_pTimeStamp.value_or(QDateTime()));
    try {
        const int filas = m_pDB->Execute(QStringLiteral("UPDATE FUDECLAR SET FETIMESTAMP = ? WHERE CDDECLAR = ?"),
                                         {TextoSello(sello), m_sCodDeclar});
        m_pTimeStamp = filas == 1 ? sello : FechaCero();
    } catch (const CDaoException&) {
        // Whether the stamp moved is unknown: the next write is refused
        // rather than risk overwriting another user's change.
        m_pTimeStamp.reset();
    }
}

void CTesalDoc::ErrorTimeStamp()
{
    if (m_eUltimoSello == ResultadoSello::Error)
        return;
    MostrarMensaje(CargarTexto(m_eUltimoSello == ResultadoSello::DadaDeBaja ? IDS_DECLARACION_DADA_DE_BAJA
                                                                             : IDS_DECLARACION_MODIFICADA),
                   MB_OK | MB_ICONERROR);
    m_bCambioConcurrente = true;
}

// ---- Saving ---------------------------------------------------------------------------------

bool CTesalDoc::SalvarDatos()
{
    AnimarBarra();
    // A read-only declaration has nothing of this document to store, and
    // writing it back could undo another user's newer save.
    if (!m_bModoEdicion) {
        m_bModificado = false;
        return true;
    }
    if (IVistaPagina* pVista = GetVistaActual())
        pVista->SalvarDatos();
    ReplicarDatos();
    AnimarBarra();

    // What the steps could not read or write is told once, however many
    // steps met it.
    CErroresDiferidos errores;
    // The stamp check and the writes share one transaction: the check holds
    // until the commit, and a failure or a crash leaves the stamp as well as
    // the rows as they were.
    const int nNivel = m_pDB->GetNivelTransaccion();
    if (!ProtegerDao(false, [&] { m_pDB->BeginTrans(); return true; }))
        return false;
    // A stored declaration's header is written by the guarded update
    // itself: one statement checks the stamp and stores the header.
    const bool bCabeceraGuardada = !m_bNuevo;
    const ResultadoSello sello = PuedoActualizarTimeStamp(bCabeceraGuardada);
    bool bResultado = sello == ResultadoSello::Concedido;
    // A new declaration has nothing stored to compare with.
    if (m_bNuevo)
        m_guardado.bConocido = false;
    m_pendiente = stPendiente();
    if (bResultado) {
        // Once the engine has ended the transaction by itself (a full disk
        // may), the steps left have nothing to write into.
        const auto sigue = [this] { return !m_pDB->TransaccionPerdida(); };
        AnimarBarra();
        const bool cabecera = bCabeceraGuardada || SalvarCabDeclaracion(true);
        AnimarBarra();
        const bool estructura = sigue() && SalvarEstructPaginas();
        AnimarBarra();
        const bool detalle = sigue() && SalvarDetDeclaracion();
        AnimarBarra();
        bResultado = cabecera && estructura && detalle && SalvarRegistrosPropios();
    }
    if (bResultado) {
        GuardarRegistrosAdicionales();
        // A snapshot read only in part would take the rows it missed with it
        // on a later cancel.
        bResultado = !errores.HayErrores() && ProtegerDao(false, [&] { m_pDB->CommitTrans(); return true; });
    }
    // A commit that failed has already rolled its level back.
    if (!bResultado && m_pDB->GetNivelTransaccion() > nNivel)
        ProtegerDao([&] { m_pDB->Rollback(); });
    AnimarBarra();

    if (sello == ResultadoSello::Cambiado || sello == ResultadoSello::DadaDeBaja) {
        ErrorTimeStamp();
        m_bModificado = false;
        m_bNuevo = false;
        return false;
    }
    if (bResultado) {
        m_bModificado = false;
        m_bNuevo = false;
        m_pTimeStamp = m_selloPendiente;
        // Inside a caller's transaction the rows are stored only once that
        // commits too: until then what is stored is not known for sure.
        if (nNivel == 0)
            TomarComoGuardado(m_pendiente);
        else
            m_guardado.bConocido = false;
    }
    m_pendiente = stPendiente();
    return bResultado;
}

bool CTesalDoc::SalvarCabDeclaracion(bool bNuevo)
{
    const QDateTime sello = NuevoSello(m_pTimeStamp.value_or(QDateTime()));
    const QString texto = TextoSello(sello);
    return ProtegerDao(false, [&] {
        if (bNuevo) {
            m_pDB->Execute(QStringLiteral("INSERT INTO FUDECLAR (CDDECLAR, CDMODELO, CDESTADO, FEGRABA, FETIMESTAMP) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {m_sCodDeclar, m_sCodModelo, m_sEstado, texto, texto});
        } else if (m_pDB->Execute(QStringLiteral("UPDATE FUDECLAR SET CDESTADO = ?, FEGRABA = ?, FETIMESTAMP = ? "
                                                 "WHERE CDDECLAR = ?"),
                                  {m_sEstado, texto, texto, m_sCodDeclar})
                   != 1) {
            throw CDaoException(DAO_SIN_FILA_ACTUAL, QStringLiteral("No hay ningún registro activo."));
        }
        m_selloPendiente = sello;
        return true;
    });
}

bool CTesalDoc::SalvarEstructPaginas()
{
    m_pendiente.nCambiosPaginas = m_nCambiosPaginas;
    if (m_guardado.bConocido && m_guardado.nCambiosPaginas == m_nCambiosPaginas)
        return true;
    const stEstructura actual = EstructuraActual();
    m_pendiente.estructura = actual;
    m_pendiente.bRevisarCasillas = !m_guardado.bConocido || actual != m_guardado.base;
    if (m_guardado.bConocido && actual.aFilas == m_guardado.aFilas)
        return true;
    QList<QVariantList> filas;
    filas.reserve(actual.aFilas.size());
    for (int n = 0; n < int(actual.aFilas.size()); ++n) {
        const stFilaPagina& pagina = actual.aFilas.at(n);
        filas << QVariantList{m_sCodDeclar, QString::asprintf("%03d", n), pagina.sTipoPag,
                              QString::asprintf("%03d", pagina.nCasRec), pagina.bVisible ? CONST_SI : CONST_NO};
    }
    return SalvarFilas(QStringLiteral("DELETE FROM FUESTRUDE WHERE CDDECLAR = ?"), {m_sCodDeclar},
                       QStringLiteral("INSERT INTO FUESTRUDE (CDDECLAR, CDNUMPAG, DETIPOPAG, CDCASREC, DEVISIBLE) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       filas);
}

bool CTesalDoc::SalvarDetDeclaracion()
{
    if (!m_guardado.bConocido)
        return ReescribirCasillas();
    // Pages moved, or maps emptied or filled at once: every row is compared
    // with what is stored; otherwise only the boxes written since.
    if (!m_bRevisarTodo && !m_pendiente.bRevisarCasillas)
        return EscribirCambiosCasillas(ValoresCasillas(m_casillasCambiadas));
    CCambiosCasillas cambios;
    bool bPropias = true;
    if (!ProtegerDao(false, [&] { bPropias = CambiosCasillas(cambios); return true; }))
        return false;
    return bPropias ? EscribirCambiosCasillas(cambios) : ReescribirCasillas();
}

bool CTesalDoc::ReescribirCasillas()
{
    const std::vector<stFilaCasilla> todas = FilasCasillas();
    QList<QVariantList> filas;
    filas.reserve(qsizetype(todas.size()));
    for (const stFilaCasilla& fila : todas)
        filas << QVariantList{m_sCodDeclar, m_sCodModelo, QString::asprintf("%03d", fila.clave.first),
                              QString::asprintf("%03d", fila.clave.second), *fila.pValor};
    return SalvarFilas(QStringLiteral("DELETE FROM FUDETADE WHERE CDDECLAR = ? AND CDMODELO = ?"),
                       {m_sCodDeclar, m_sCodModelo},
                       QStringLiteral("INSERT INTO FUDETADE (CDDECLAR, CDMODELO, CDCASILLA, CDCASREC, DEVALOR) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       filas);
}

bool CTesalDoc::SalvarFilas(const QString& sBorrado, const QVariantList& claves, const QString& sAlta,
                            const QList<QVariantList>& filas)
{
    return ProtegerDao(false, [&] {
        m_pDB->Execute(sBorrado, claves);

        // One prepared statement serves every row.
        CDaoSentencia alta = m_pDB->Preparada(sAlta);
        for (const QVariantList& fila : filas)
            alta.Ejecutar(fila);
        return true;
    });
}

// ---- Only what changed ------------------------------------------------------------------

CTesalDoc::stEstructura CTesalDoc::EstructuraActual() const
{
    stEstructura estructura;
    estructura.aFilas.reserve(m_nNumPaginas);
    estructura.aMapas.reserve(m_nNumPaginas);
    m_mapPaginas.Recorrer([&](int, const stPagina& pagina) {
        estructura.aFilas << stFilaPagina{pagina.sTipoPag, pagina.nCasRec, pagina.bVisible};
        estructura.aMapas << pagina.pCasillas;
    });
    return estructura;
}

std::vector<CTesalDoc::stFilaCasilla> CTesalDoc::FilasCasillas() const
{
    std::vector<stFilaCasilla> filas;
    m_mapPaginas.Recorrer([&](int, const stPagina& pagina) {
        if (!pagina.pCasillas)
            return;
        for (auto it = pagina.pCasillas->constBegin(); it != pagina.pCasillas->constEnd(); ++it) {
            const CClaveFila clave{it.key(), pagina.nCasRec};
            filas.push_back({clave, &*it, PosicionClave(clave)});
        }
    });
    // A box written from two pages of the same occurrence is stored once,
    // from the first page.
    std::stable_sort(filas.begin(), filas.end(),
                     [](const stFilaCasilla& a, const stFilaCasilla& b) { return a.posicion < b.posicion; });
    filas.erase(std::unique(filas.begin(), filas.end(),
                            [](const stFilaCasilla& a, const stFilaCasilla& b) { return a.posicion == b.posicion; }),
                filas.end());
    return filas;
}

QSqlQuery CTesalDoc::ConsultarCasillas() const
{
    return m_pDB->Consultar(QStringLiteral("SELECT CDCASILLA, CDCASREC, DEVALOR FROM FUDETADE "
                                           "WHERE CDDECLAR = ? AND CDMODELO = ? ORDER BY CDCASILLA, CDCASREC"),
                            {m_sCodDeclar, m_sCodModelo});
}

bool CTesalDoc::CambiosCasillas(CCambiosCasillas& cambios) const
{
    // Both sides come in the key's order and are walked side by side.
    const std::vector<stFilaCasilla> filas = FilasCasillas();
    auto fila = filas.cbegin();
    const auto anotarHasta = [&](const std::pair<quint64, quint64>& posicion) {
        for (; fila != filas.cend() && fila->posicion < posicion; ++fila)
            cambios.insert(fila->clave, *fila->pValor);
    };
    std::optional<std::pair<quint64, quint64>> anterior;
    QSqlQuery q = ConsultarCasillas();
    while (m_pDB->Siguiente(q)) {
        const QString casilla = q.value(0).toString();
        const QString casRec = q.value(1).toString();
        if (!EsNumeroGuardado(casilla) || !EsNumeroGuardado(casRec))
            return false;
        const CClaveFila clave{NumeroGuardado(casilla), NumeroGuardado(casRec)};
        const auto posicion = PosicionClave(clave);
        // Rows that do not come in the order the comparison walks are not
        // compared: the rewrite stores every row.
        if (anterior && posicion <= *anterior)
            return false;
        anterior = posicion;
        anotarHasta(posicion);
        if (fila != filas.cend() && fila->clave == clave) {
            if (*fila->pValor != q.value(2).toString())
                cambios.insert(clave, *fila->pValor);
            ++fila;
        } else {
            cambios.emplace(clave, std::nullopt);
        }
    }
    anotarHasta({~quint64(0), ~quint64(0)});
    return true;
}

CTesalDoc::CCambiosCasillas CTesalDoc::ValoresCasillas(const QSet<CClaveFila>& claves) const
{
    // The maps of the occurrence written, in page order: the first that
    // holds a box gives its row.
    const std::vector<std::pair<int, const CMapaCasillas*>>& mapas = MapasPorCasRec();
    CCambiosCasillas valores;
    valores.reserve(claves.size());
    for (const CClaveFila& clave : claves) {
        std::optional<QString> valor;
        const auto [primero, ultimo] = std::equal_range(
            mapas.cbegin(), mapas.cend(), std::pair<int, const CMapaCasillas*>{clave.second, nullptr},
            [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto it = primero; it != ultimo && !valor; ++it) {
            const auto casilla = it->second->constFind(clave.first);
            if (casilla != it->second->constEnd())
                valor = *casilla;
        }
        valores.insert(clave, valor);
    }
    return valores;
}

const std::vector<std::pair<int, const CMapaCasillas*>>& CTesalDoc::MapasPorCasRec() const
{
    if (m_mapasPorCasRec.nCambiosPaginas != m_nCambiosPaginas || !m_mapasPorCasRec.bHecho) {
        std::vector<std::pair<int, const CMapaCasillas*>>& mapas = m_mapasPorCasRec.mapas;
        mapas.clear();
        mapas.reserve(m_nNumPaginas);
        m_mapPaginas.Recorrer([&](int, const stPagina& pagina) {
            if (pagina.pCasillas)
                mapas.emplace_back(pagina.nCasRec, pagina.pCasillas);
        });
        std::stable_sort(mapas.begin(), mapas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        m_mapasPorCasRec.nCambiosPaginas = m_nCambiosPaginas;
        m_mapasPorCasRec.bHecho = true;
    }
    return m_mapasPorCasRec.mapas;
}

bool CTesalDoc::EscribirCambiosCasillas(const CCambiosCasillas& cambios)
{
    if (cambios.isEmpty())
        return true;
    return ProtegerDao(false, [&] {
        // The same statement inserts a new box and updates a known one whose
        // value differs; a box removed that was never stored deletes nothing.
        // Each is taken once, when a change first needs it.
        std::optional<CDaoSentencia> escribir;
        std::optional<CDaoSentencia> borrar;
        const auto preparada = [this](std::optional<CDaoSentencia>& sentencia,
                                      const QString& sql) -> CDaoSentencia& {
            if (!sentencia)
                sentencia.emplace(m_pDB->Preparada(sql));
            return *sentencia;
        };
        for (const auto& it : EnOrdenDeClave(cambios)) {
            CDaoSentencia& sentencia =
                it.value() ? preparada(escribir, QStringLiteral("INSERT INTO FUDETADE (CDDECLAR, CDMODELO, CDCASILLA, "
                                                                "CDCASREC, DEVALOR) VALUES (?, ?, ?, ?, ?) ON CONFLICT "
                                                                "(CDDECLAR, CDMODELO, CDCASILLA, CDCASREC) DO UPDATE "
                                                                "SET DEVALOR = excluded.DEVALOR WHERE DEVALOR IS NOT "
                                                                "excluded.DEVALOR"))
                           : preparada(borrar, QStringLiteral("DELETE FROM FUDETADE WHERE CDDECLAR = ? AND CDMODELO = "
                                                              "? AND CDCASILLA = ? AND CDCASREC = ?"));
            sentencia->bindValue(0, m_sCodDeclar);
            sentencia->bindValue(1, m_sCodModelo);
            sentencia->bindValue(2, QString::asprintf("%03d", it.key().first));
            sentencia->bindValue(3, QString::asprintf("%03d", it.key().second));
            if (it.value())
                sentencia->bindValue(4, *it.value());
            sentencia.Ejecutar();
        }
        return true;
    });
}

void CTesalDoc::TomarComoGuardado(const stPendiente& pendiente)
{
    if (pendiente.estructura) {
        m_guardado.aFilas = pendiente.estructura->aFilas;
        m_guardado.base = *pendiente.estructura;
    }
    m_guardado.nCambiosPaginas = pendiente.nCambiosPaginas;
    m_guardado.bConocido = true;
    m_casillasCambiadas.clear();
    m_bRevisarTodo = false;
}

void CTesalDoc::MarcarCasilla(int nCasilla, int nCasRec, const CMapaCasillas* pCasillas) const
{
    if (m_pReconstruccion && pCasillas && m_pReconstruccion->nuevas.contains(pCasillas))
        return;
    m_casillasCambiadas.insert({nCasilla, nCasRec});
}

void CTesalDoc::MarcarDiferencias(const CMapaCasillas* pAntes, const CMapaCasillas* pDespues, int nCasRec) const
{
    static const CMapaCasillas vacio;
    const CMapaCasillas& antes = pAntes ? *pAntes : vacio;
    const CMapaCasillas& despues = pDespues ? *pDespues : vacio;
    // Both in the boxes' order, walked side by side.
    auto a = antes.cbegin();
    auto d = despues.cbegin();
    while (a != antes.cend() || d != despues.cend()) {
        if (d == despues.cend() || (a != antes.cend() && a.key() < d.key())) {
            MarcarCasilla(a.key(), nCasRec);
            ++a;
        } else if (a == antes.cend() || d.key() < a.key()) {
            MarcarCasilla(d.key(), nCasRec);
            ++d;
        } else {
            if (*a != *d)
                MarcarCasilla(a.key(), nCasRec);
            ++a;
            ++d;
        }
    }
}

// ---- A rebuild of pages ----------------------------------------------------------------

CTesalDoc::CReconstruccionPaginas::CReconstruccionPaginas(CTesalDoc& doc)
    : m_doc(doc)
{
    if (doc.m_pReconstruccion)
        return;
    m_bExterior = true;
    doc.m_pReconstruccion = std::make_unique<stReconstruccion>();
    if (doc.m_guardado.bConocido && !doc.m_bRevisarTodo) {
        stEstructura actual = doc.EstructuraActual();
        if (actual == doc.m_guardado.base)
            doc.m_pReconstruccion->antes = std::move(actual);
    }
}

CTesalDoc::CReconstruccionPaginas::~CReconstruccionPaginas()
{
    if (m_bExterior)
        m_doc.TerminarReconstruccion();
}

void CTesalDoc::TerminarReconstruccion()
{
    const std::unique_ptr<stReconstruccion> reconstruccion = std::move(m_pReconstruccion);
    // A removed page is matched by its type and occurrence; when two share
    // them, every box of theirs counts as written.
    using CTipoCasRec = std::pair<QString, int>;
    QHash<CTipoCasRec, qsizetype> retiradaPorTipo;
    QSet<CTipoCasRec> repetidas;
    QSet<const CMapaCasillas*> retiradas;
    for (qsizetype i = 0; i < qsizetype(reconstruccion->aRetiradas.size()); ++i) {
        const auto& [fila, casillas] = reconstruccion->aRetiradas.at(i);
        const CTipoCasRec tipo{fila.sTipoPag, fila.nCasRec};
        if (retiradaPorTipo.contains(tipo))
            repetidas.insert(tipo);
        retiradaPorTipo.insert(tipo, i);
        retiradas.insert(casillas.get());
    }
    QSet<qsizetype> comparadas;
    const stEstructura despues = EstructuraActual();
    for (qsizetype n = 0; n < despues.aMapas.size(); ++n) {
        const CMapaCasillas* pCasillas = despues.aMapas.at(n);
        if (!reconstruccion->nuevas.contains(pCasillas))
            continue;
        const stFilaPagina& fila = despues.aFilas.at(n);
        const CTipoCasRec tipo{fila.sTipoPag, fila.nCasRec};
        const auto retirada = retiradaPorTipo.constFind(tipo);
        if (retirada != retiradaPorTipo.cend() && !repetidas.contains(tipo) && !comparadas.contains(*retirada)) {
            comparadas.insert(*retirada);
            MarcarDiferencias(reconstruccion->aRetiradas.at(*retirada).second.get(), pCasillas, fila.nCasRec);
        } else {
            MarcarDiferencias(nullptr, pCasillas, fila.nCasRec);
        }
    }
    for (qsizetype i = 0; i < qsizetype(reconstruccion->aRetiradas.size()); ++i)
        if (!comparadas.contains(i))
            MarcarDiferencias(reconstruccion->aRetiradas.at(i).second.get(), nullptr,
                              reconstruccion->aRetiradas.at(i).first.nCasRec);

    // The stored rows follow the new pages when each took the place, type
    // and occurrence of the page it replaced, or came or went at the end: a
    // box then reads from the same page it did, and every box the rebuild
    // changed is noted.
    if (!reconstruccion->antes)
        return;
    const stEstructura& antes = *reconstruccion->antes;
    const qsizetype nComunes = std::min(antes.aMapas.size(), despues.aMapas.size());
    for (qsizetype n = 0; n < std::max(antes.aMapas.size(), despues.aMapas.size()); ++n) {
        const bool bRetirada = n < antes.aMapas.size() && retiradas.contains(antes.aMapas.at(n));
        const bool bNueva = n < despues.aMapas.size() && reconstruccion->nuevas.contains(despues.aMapas.at(n));
        if (n >= nComunes) {
            if (!(n < antes.aMapas.size() ? bRetirada : bNueva))
                return;
            continue;
        }
        const stFilaPagina& a = antes.aFilas.at(n);
        const stFilaPagina& d = despues.aFilas.at(n);
        if (a.sTipoPag != d.sTipoPag || a.nCasRec != d.nCasRec)
            return;
        if (antes.aMapas.at(n) != despues.aMapas.at(n) && !(bRetirada && bNueva))
            return;
    }
    m_guardado.base = despues;
    if (despues.aFilas == m_guardado.aFilas)
        m_guardado.nCambiosPaginas = m_nCambiosPaginas;
    MapasPorCasRec();
}
