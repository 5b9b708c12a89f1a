#include "document/tesaldoc.h"

#include "database/dao/daodatabase.h"
#include "database/excepciondao.h"
#include "database/sellotiempo.h"
#include "document/textosdoc.h"
#include "document/vistapagina.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/progreso.h"
#include "foundation/tesalapp.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

// ---- Time stamp ------------------------------------------------------------------------

std::optional<QDateTime> CTesalDoc::GetTimeStamp() const
{
    try {
        QSqlQuery q = m_pDB->Consultar(QStringLiteral("SELECT FETIMESTAMP FROM FUDECLAR WHERE CDDECLAR = ?"),
                                       {m_sCodDeclar});
        if (!q.next())
            return FechaCero();
        return q.isNull(0) ? QDateTime() : CDaoDatabase::ValorDesdeMotor(q.value(0), dbDate).toDateTime();
    } catch (const CDaoException&) {
        return std::nullopt;
    }
}

CTesalDoc::ResultadoSello CTesalDoc::PuedoActualizarTimeStamp()
{
    if (!m_bModoEdicion)
        return m_eUltimoSello = ResultadoSello::SoloLectura;
    if (m_bNuevo)
        return m_eUltimoSello = ResultadoSello::Concedido;
    if (!m_pTimeStamp) {
        MostrarMensaje(CargarTexto(IDS_SELLO_NO_COMPROBADO), MB_OK | MB_ICONERROR);
        return m_eUltimoSello = ResultadoSello::Error;
    }
    QVariantList parametros{TextoSello(NuevoSello(*m_pTimeStamp)), m_sCodDeclar};
    const QString condicion = CondicionSello(*m_pTimeStamp, parametros);
    m_eUltimoSello = ProtegerDao(ResultadoSello::Error, [&] {
        const int filas = m_pDB->Execute(
            QStringLiteral("UPDATE FUDECLAR SET FETIMESTAMP = ? WHERE CDDECLAR = ? AND ") + condicion, parametros);
        return filas == 1 ? ResultadoSello::Concedido : ResultadoSello::Cambiado;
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
    MostrarMensaje(CargarTexto(IDS_DECLARACION_MODIFICADA), MB_OK | MB_ICONERROR);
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

    // The stamp check and the writes share one transaction: the check holds
    // until the commit, and a failure or a crash leaves the stamp as well as
    // the rows as they were.
    const int nNivel = m_pDB->GetNivelTransaccion();
    if (!ProtegerDao(false, [&] { m_pDB->BeginTrans(); return true; }))
        return false;
    const ResultadoSello sello = PuedoActualizarTimeStamp();
    bool bResultado = sello == ResultadoSello::Concedido;
    if (bResultado) {
        AnimarBarra();
        const bool cabecera = SalvarCabDeclaracion(m_bNuevo);
        AnimarBarra();
        const bool estructura = SalvarEstructPaginas();
        AnimarBarra();
        const bool detalle = SalvarDetDeclaracion();
        AnimarBarra();
        bResultado = cabecera && estructura && detalle;
    }
    if (bResultado) {
        GuardarRegistrosAdicionales();
        bResultado = ProtegerDao(false, [&] { m_pDB->CommitTrans(); return true; });
    }
    // A commit that failed has already rolled its level back.
    if (!bResultado && m_pDB->GetNivelTransaccion() > nNivel)
        ProtegerDao([&] { m_pDB->Rollback(); });
    AnimarBarra();

    if (sello == ResultadoSello::Cambiado) {
        ErrorTimeStamp();
        m_bModificado = false;
        m_bNuevo = false;
        return false;
    }
    if (bResultado) {
        m_bModificado = false;
        m_bNuevo = false;
        m_pTimeStamp = m_selloPendiente;
    }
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
    QList<QVariantList> filas;
    for (int n = 0; n < m_nNumPaginas; ++n) {
        const stPagina pagina = GetPagina(n);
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
    QList<QVariantList> filas;
    QSet<std::pair<int, int>> escritas;
    for (int n = 0; n < m_nNumPaginas; ++n) {
        const stPagina pagina = GetPagina(n);
        if (!pagina.pCasillas)
            continue;
        const QString casRec = QString::asprintf("%03d", pagina.nCasRec);
        for (auto it = pagina.pCasillas->constBegin(); it != pagina.pCasillas->constEnd(); ++it) {
            // A box written from two pages of the same occurrence is stored
            // once, from the first page.
            if (escritas.contains({it.key(), pagina.nCasRec}))
                continue;
            escritas.insert({it.key(), pagina.nCasRec});
            filas << QVariantList{m_sCodDeclar, m_sCodModelo, QString::asprintf("%03d", it.key()), casRec,
                                  it.value()};
        }
    }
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
        QSqlQuery alta(m_pDB->Conexion());
        if (!alta.prepare(sAlta))
            throw m_pDB->ErrorMotor(alta.lastError());
        for (const QVariantList& fila : filas) {
            for (int i = 0; i < fila.size(); ++i)
                alta.bindValue(i, CDaoDatabase::ValorMotor(fila.at(i)));
            if (!alta.exec())
                throw m_pDB->ErrorMotor(alta.lastError());
        }
        return true;
    });
}
