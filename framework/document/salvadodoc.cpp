#include "document/tesaldoc.h"

#include "database/dao/daodatabase.h"
#include "database/erroresdiferidos.h"
#include "database/excepciondao.h"
#include "database/sellotiempo.h"
#include "document/comparacionguardado.h"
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
            // The stamp stored is this one from now on; a save's own is
            // taken once its transaction is confirmed.
            if (bCabecera)
                m_selloPendiente = sello;
            else
                m_pTimeStamp = sello;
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
    // What a list read in vain would have written is not stored.
    if (!TomarVistaActual() || !SinFallosDeBase([this] { ReplicarDatos(); }))
        return false;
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
    m_pGuardado->EmpezarSalvado(m_bNuevo);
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
        m_pGuardado->TrasConfirmar(nNivel != 0);
    }
    m_pGuardado->TerminarSalvado();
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
    return m_pGuardado->SalvarEstructura();
}

bool CTesalDoc::SalvarDetDeclaracion()
{
    return m_pGuardado->SalvarCasillas();
}

void CTesalDoc::ReescribirTodo()
{
    m_pGuardado->Olvidar();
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

// ---- A rebuild of pages ----------------------------------------------------------------

CTesalDoc::CReconstruccionPaginas::CReconstruccionPaginas(CTesalDoc& doc)
    : m_doc(doc)
{
    m_bExterior = doc.m_pGuardado->EmpezarReconstruccion();
}

CTesalDoc::CReconstruccionPaginas::~CReconstruccionPaginas()
{
    if (m_bExterior)
        m_doc.m_pGuardado->TerminarReconstruccion();
}

