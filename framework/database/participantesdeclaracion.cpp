/*
 * Finds, deletes and copies the participant rows of one declaration, with a single CIntervSet
 * shared by the searches and deletions. A search goes through Filtrar(), which sets a new filter
 * and opens or requeries the set; its result is the current row, so each search replaces the row
 * of the one before. When no row is current, VaciarSinFila() blanks the fields. Copies use
 * recordsets of their own, while deleting all the participants runs a direct statement and then
 * filters the shared set again.
 */
#include "database/participantesdeclaracion.h"

#include "database/colecciones/coleccion.h"
#include "database/dao/daodatabase.h"
#include "database/dao/daoquerydef.h"
#include "database/excepciondao.h"
#include "database/paramsisset.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"

namespace {

const CRegistroTextos registro({
    {CParticipantesDeclaracion::IDS_MAQUINAS_ASOCIADAS,
     "Existen máquinas asociadas al interviniente. Elimine éstas antes de dar de baja el interviniente."},
});

// Each ? takes the next value of the parameter list, so the order of the columns here fixes the
// order in which the values are passed.
const QString kDeLaDeclaracion = QStringLiteral("[CDDECLAR] = ?");
const QString kDeLaDeclaracionYNif = QStringLiteral("[CDDECLAR] = ? AND [DENIF] = ?");
const QString kDeLaDeclaracionYRol = QStringLiteral("[CDDECLAR] = ? AND [CDROL] = ?");

// Columns a copy writes itself rather than taking them from its source.
const QStringList kColumnasNoCopiadas = {QStringLiteral("CDINTERVIN"), QStringLiteral("CDDECLAR"),
                                         QStringLiteral("NUMORDEN")};

} // namespace

CParticipantesDeclaracion::CParticipantesDeclaracion(CDaoDatabase* pDB, const QString& sCodDeclar)
    : m_pIntervSet(std::make_unique<CIntervSet>(pDB))
    , m_pDB(pDB)
    , m_sCodDeclar(sCodDeclar)
{
    // Every operation chooses its own rows: the recordset opens on none,
    // which keeps the construction cheap for the documents that build one
    // per page.
    ProtegerDao([&] {
        m_pIntervSet->m_strFilter = QStringLiteral("1 = 0");
        m_pIntervSet->Open();
    });
    // Stands outside ProtegerDao() so that it also runs when the opening failed.
    VaciarSinFila();
}

CParticipantesDeclaracion::~CParticipantesDeclaracion() = default;

// ---- Reading m_pIntervSet ------------------------------------------------------------

void CParticipantesDeclaracion::Filtrar(const QString& sFiltro, const QVariantList& parametros)
{
    m_pIntervSet->m_strFilter = sFiltro;
    m_pIntervSet->m_lstParametros = parametros;
    try {
        if (m_pIntervSet->IsOpen())
            m_pIntervSet->Requery();
        else
            m_pIntervSet->Open();
    } catch (const CDaoException&) {
        VaciarSinFila();
        throw;
    }
    VaciarSinFila();
}

bool CParticipantesDeclaracion::HayFilaActual() const
{
    // IsOpen() comes first so that a closed set is not asked for its position.
    return m_pIntervSet->IsOpen() && !m_pIntervSet->IsEOF() && !m_pIntervSet->IsBOF();
}

void CParticipantesDeclaracion::VaciarSinFila()
{
    if (HayFilaActual())
        return;
    // Otherwise the members could go on showing the row of an earlier search after one that found
    // nothing.
    for (int i = 0; i < m_pIntervSet->GetFieldCount(); ++i)
        m_pIntervSet->SetFieldValue(i, QVariant());
}

QString CParticipantesDeclaracion::ColumnaActual(QString CIntervSet::*columna) const
{
    return HayFilaActual() ? (*m_pIntervSet).*columna : QString();
}

QString CParticipantesDeclaracion::Localizar(const QString& sFiltro, const QVariantList& parametros,
                                             QString CIntervSet::*columna)
{
    // An error is shown and not passed on; with no current row the answer is the empty text, just
    // as when nothing matches.
    ProtegerDao([&] { Filtrar(sFiltro, parametros); });
    return ColumnaActual(columna);
}

// ---- Lookups -----------------------------------------------------------------------------

QString CParticipantesDeclaracion::LocalizarIntervinienteDecl(const QString& sNif, const QString&)
{
    return Localizar(kDeLaDeclaracionYNif, {m_sCodDeclar, sNif});
}

QString CParticipantesDeclaracion::LocalizarIntervinienteDecl(const QString& sNif, const QString&,
                                                              const QString& sRol)
{
    return Localizar(kDeLaDeclaracionYNif + QStringLiteral(" AND [CDROL] = ?"), {m_sCodDeclar, sNif, sRol});
}

QString CParticipantesDeclaracion::LocalizarIntervinientesDecl(const QString& sRol)
{
    return Localizar(kDeLaDeclaracionYRol, {m_sCodDeclar, sRol});
}

QString CParticipantesDeclaracion::LocalizarNombreIntervinienteDecl(const QString& sRol)
{
    return Localizar(kDeLaDeclaracionYRol, {m_sCodDeclar, sRol}, &CIntervSet::m_DENOMBRE);
}

QString CParticipantesDeclaracion::LocalizarIntervinientesDeclFromNombre(const QString& sNombre)
{
    return ProtegerDao(QString(), [&] {
        Filtrar(kDeLaDeclaracion, {m_sCodDeclar});
        // The field separator as it stands now; none leaves the names whole.
        const QString sSeparador = CParamSisSet(m_pDB).GetValorParam(CONST_CPSEPCAM);
        const auto mostrado = [&](const QString& sGuardado) {
            // Names are compared with the separator turned into a space: if it were "#", a stored
            // "RUIZ#ANA" would match "RUIZ ANA".
            return sSeparador.isEmpty() ? sGuardado : QString(sGuardado).replace(sSeparador, QStringLiteral(" "));
        };
        for (; !m_pIntervSet->IsEOF(); m_pIntervSet->MoveNext()) {
            // The first match wins and stays the current row, so its other columns can be read
            // after the call.
            if (mostrado(m_pIntervSet->m_DENOMBRE) == sNombre)
                return m_pIntervSet->m_CDINTERVIN;
        }
        VaciarSinFila();
        return QString();
    });
}

QString CParticipantesDeclaracion::CodigoNuevo()
{
    return CIntervSet::CodigoSiguiente(m_pDB);
}

// ---- Deletions and copies ----------------------------------------------------------------

void CParticipantesDeclaracion::MostrarErrorBaja(const CDaoException& e)
{
    // Error 3200 is taken to mean that machines still refer to the participant and gets a message
    // of its own; other errors get the general translation.
    if (e.m_ErrorInfo.m_lErrorCode == 3200)
        MostrarMensaje(CargarTexto(IDS_MAQUINAS_ASOCIADAS), MB_OK | MB_ICONERROR);
    else
        CExcepcionDao(e).Traducir(true);
}

bool CParticipantesDeclaracion::EliminarFilaActual()
{
    try {
        m_pIntervSet->Delete();
        return true;
    } catch (const CDaoException& e) {
        MostrarErrorBaja(e);
        return false;
    }
}

void CParticipantesDeclaracion::BorrarFilasDecl(const QString& sNif, const QString& sRol)
{
    QString filtro = kDeLaDeclaracionYNif;
    QVariantList parametros{m_sCodDeclar, sNif};
    // An empty role widens the deletion to the rows with that NIF in every role of this
    // declaration.
    if (!sRol.isEmpty()) {
        filtro += QStringLiteral(" AND [CDROL] = ?");
        parametros << sRol;
    }
    Filtrar(filtro, parametros);
    // The last row deleted leaves no row to move on to.
    while (!m_pIntervSet->IsEOF()) {
        m_pIntervSet->Delete();
        if (!m_pIntervSet->IsEOF())
            m_pIntervSet->MoveNext();
    }
    VaciarSinFila();
}

void CParticipantesDeclaracion::EliminarIntervinienteDecl(const QString& sNif, const QString&, const QString& sRol)
{
    try {
        BorrarFilasDecl(sNif, sRol);
    } catch (const CDaoException& e) {
        MostrarErrorBaja(e);
        VaciarSinFila();
    }
}

bool CParticipantesDeclaracion::BorrarIntervinientesDecl()
{
    bool bBorrados = false;
    try {
        CDaoQueryDef borrado(m_pDB);
        borrado.Create(QStringLiteral("DELETE FROM [PAINTERVIN] WHERE [CDDECLAR] = ?"));
        borrado.m_lstParametros = {m_sCodDeclar};
        borrado.Execute(dbFailOnError);
        // False therefore covers both an error, already shown, and a declaration without
        // participants.
        bBorrados = borrado.GetRecordsAffected() > 0;
    } catch (const CDaoException& e) {
        MostrarErrorBaja(e);
    }
    // The statement ran outside the shared set, so the set is read again, after a failure as well,
    // to hold the rows that are left.
    ProtegerDao([&] { Filtrar(kDeLaDeclaracion, {m_sCodDeclar}); });
    return bBorrados;
}

bool CParticipantesDeclaracion::CopiarRegistros(const QString& sDe, const QString& sA, const QStringList& aNifs,
                                                const QStringList&, const QStringList& aRoles)
{
    if (aRoles.isEmpty())
        return true;
    return ProtegerDao(false, [&] {
        QStringList pares;
        QVariantList parametros{sDe};
        for (qsizetype i = 0; i < aRoles.size(); ++i) {
            pares << QStringLiteral("([DENIF] = ? AND [CDROL] = ?)");
            // value() gives an empty NIF where aNifs is shorter than aRoles, whereas at() would
            // run past its end. Two pairs give five parameters: sDe, first NIF, first role, second
            // NIF, second role.
            parametros << aNifs.value(i) << aRoles.at(i);
        }
        CIntervSet origen(m_pDB);
        CDaoCierre cierreOrigen(origen);
        // The brackets round the OR list matter: AND binds tighter, and without them each pair
        // after the first would match rows of any declaration.
        origen.m_strFilter = kDeLaDeclaracion + QStringLiteral(" AND (%1)").arg(pares.join(QStringLiteral(" OR ")));
        origen.m_lstParametros = parametros;
        // A snapshot does not take in the rows inserted below into the same table, even when sDe
        // equals sA.
        origen.Open(dbOpenSnapshot);

        CDaoTransaccion transaccion(*m_pDB);
        CIntervSet destino(m_pDB);
        CDaoCierre cierreDestino(destino);
        destino.AbrirPorClave(QStringLiteral("CDDECLAR"), sA, dbOpenDynaset);
        for (; !origen.IsEOF(); origen.MoveNext()) {
            InsertarConCodigoNuevo(destino, [&] {
                for (int i = 0; i < origen.GetFieldCount(); ++i) {
                    CDaoFieldInfo campo;
                    origen.GetFieldInfo(i, campo);
                    if (!kColumnasNoCopiadas.contains(campo.m_strName, Qt::CaseInsensitive))
                        destino.SetFieldValue(campo.m_strName, origen.GetFieldValue(i));
                }
                // Asked for anew with each row, since the rows inserted before it have raised the
                // highest code; one code for the whole loop would break the uniqueness of
                // CDINTERVIN.
                destino.m_CDINTERVIN = CodigoNuevo();
                destino.m_CDDECLAR = sA;
                // Stored as null, so that the copy carries no order number over from the source.
                destino.SetFieldNull(&destino.m_NUMORDEN);
            });
        }
        destino.Close();
        // Reached only after the last row has gone in, so the copy is confirmed as a whole.
        transaccion.Confirmar();
        return true;
    });
}
