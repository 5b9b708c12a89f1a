/*
 * Reads and writes PAINTERVIN rows for the participants window: rows with a declaration code
 * belong to a declaration, rows with a null one to the book. Most lookups refilter the one
 * recordset m_pIntervSet and leave their row current, and the stamping and deleting steps then act
 * on that row, so a lookup must come first. Every write moves a row's FETIMESTAMP through Sellar,
 * which also keeps m_TimeStamp, the stamp a later guarded write compares against. Work inside
 * ProtegerDao ends in a fallback value on a database error, while the bare Filtrar and Execute
 * calls leave the error to their caller.
 */
#include "dialogs/participants/mtointervdlg.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daoquerydef.h"
#include "database/excepciondao.h"
#include "database/juegosets.h"
#include "database/sellotiempo.h"
#include "dialogs/participants/intervienecomodlg.h"
#include "document/tesaldoc.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"

#include <QSqlQuery>

namespace {

// The code imported participant rows bring until they get their own.
const QString kCodigoProvisional = QStringLiteral("000000000");

// Each marker is filled by position, so the callers' value lists must keep the order of the
// markers: declaration code first, then NIF.
const QString kDeLaDeclaracion = QStringLiteral("[CDDECLAR] = ?");
const QString kDeLaDeclaracionYNif = QStringLiteral("[CDDECLAR] = ? AND [DENIF] = ?");
const QString kDelLibroYNif = QStringLiteral("[CDDECLAR] IS NULL AND [DENIF] = ?");
const QString kPorCodigo = QStringLiteral("[CDINTERVIN] = ?");

// The later of two stamps, either of which may be null.
QDateTime posterior(const QDateTime& a, const QDateTime& b)
{
    // With one null stamp the other wins; with two, the result is null.
    if (!a.isValid() || !b.isValid())
        return a.isValid() ? a : b;
    return qMax(a, b);
}

const CMtoLibroDlg::CDisposicion kDisposicion{
    "Base de Datos de Intervinientes",
    "Intervinientes en la Declaración",
    100,
    40,
    "Datos del Interviniente",
    120,
    152,
    "Sigla:*",
    166,
    236,
    254,
    278,
    CMtoIntervDlg::IDS_MODIFICADO_POR_OTRO,
};

} // namespace

CMtoIntervDlg::CMtoIntervDlg(bool bEditable, const QString& sModelo, const QString& sCodDeclar,
                             const QDateTime& fechaDevengo)
    : CMtoIntervDlg(bEditable, sModelo, sCodDeclar, fechaDevengo, sCodDeclar)
{
}

CMtoIntervDlg::CMtoIntervDlg(const QString& sModelo, const QString& sCodDeclar, const QDateTime& fechaDevengo)
    : CMtoIntervDlg(true, sModelo, sCodDeclar, fechaDevengo, QString())
{
}

// The base class comes first and supplies m_sCodModelo and m_pDB. The members follow in their
// order of declaration, so m_sVersion ("A2" for "651A2") is ready when the role dialog takes it.
CMtoIntervDlg::CMtoIntervDlg(bool bEditable, const QString& sModelo, const QString& sCodDeclar,
                             const QDateTime& fechaDevengo, const QString& sDeclaracionRoles)
    : CMtoLibroDlg(kDisposicion, bEditable, sModelo, sCodDeclar)
    , m_sVersion(sModelo.right(2))
    , m_dtFechaDevengo(fechaDevengo)
    , m_pIntervieneComo(std::make_unique<CIntervieneComoDlg>(m_sCodModelo, m_sVersion, fechaDevengo, false,
                                                             sDeclaracionRoles))
    , m_pParticipantes(std::make_unique<CParticipantes>(*this, m_pDB, sCodDeclar))
{
    // A borrowed pointer: the recordset belongs to m_pParticipantes and must not be deleted
    // through this one.
    m_pIntervSet = m_pParticipantes->m_pIntervSet.get();
    Colocar();
    Conectar();
    ConectarAcciones();
}

CMtoIntervDlg::~CMtoIntervDlg()
{
    // An edit that holds the focus loses it while it is destroyed, when the
    // fields its check writes are already gone.
    for (QLineEdit* edit : EditsComprobados())
        edit->removeEventFilter(this);
}

CMtoIntervDlg::CParticipantes::CParticipantes(CMtoIntervDlg& ventana, CDaoDatabase* pDB, const QString& sCodDeclar)
    : CParticipantesDeclaracion(pDB, sCodDeclar)
    , m_ventana(ventana)
{
}

// ---- Lookups -----------------------------------------------------------------------------

void CMtoIntervDlg::LocalizarInterviniente(const QString& sCodigo)
{
    m_pParticipantes->Localizar(kPorCodigo, {sCodigo});
}

void CMtoIntervDlg::LocalizarFila(const QString& sCodigo)
{
    // Part of the acceptance of a modification, which tells the error.
    m_pParticipantes->Filtrar(kPorCodigo, {sCodigo});
}

QString CMtoIntervDlg::LocalizarIntervinienteCualquierDecl(const QString& sNif, const QString&)
{
    // The name is ignored, and rows of the window's own declaration match too.
    return m_pParticipantes->Localizar(QStringLiteral("[CDDECLAR] IS NOT NULL AND [DENIF] = ?"), {sNif});
}

QString CMtoIntervDlg::LocalizarIntervinienteBD(const QString& sNif, const QString&, const QString& sExcluido)
{
    // The exclusion is appended to text and values together, keeping markers and values in step.
    // It lets a book row being modified be checked for duplicates without finding itself.
    QString filtro = kDelLibroYNif;
    QVariantList parametros{sNif};
    if (!sExcluido.isEmpty()) {
        filtro += QStringLiteral(" AND [CDINTERVIN] <> ?");
        parametros << sExcluido;
    }
    return m_pParticipantes->Localizar(filtro, parametros);
}

QString CMtoIntervDlg::BuscarIntervinienteBD(const QString& sNif)
{
    m_pParticipantes->Filtrar(kDelLibroYNif, {sNif});
    return m_pParticipantes->HayFilaActual() ? m_pIntervSet->m_CDINTERVIN : QString();
}

// ---- Codes and order numbers -------------------------------------------------------------

QString CMtoIntervDlg::CodigoNuevo()
{
    // Must go through CodigoDeLaTabla: the CodigoNuevo of m_pParticipantes is overridden to call
    // this method, and the two would call each other without end.
    return m_pParticipantes->CodigoDeLaTabla();
}

QString CMtoIntervDlg::GetCodigoInterv()
{
    return ProtegerDao(QString(), [&] { return CodigoNuevo(); });
}

long CMtoIntervDlg::SiguienteNumOrden()
{
    // A row being added to m_pIntervSet takes its number: the recordset
    // cannot be read again meanwhile.
    QSqlQuery q = m_pDB->Consultar(QStringLiteral("SELECT MAX([NUMORDEN]) FROM [PAINTERVIN] WHERE [CDDECLAR] = ?"),
                                   {m_sCodDeclar});
    // MAX gives a single null when the declaration has no rows or no numbers, which yields 1; a
    // highest number of 7 yields 8.
    return m_pDB->Siguiente(q) && !q.isNull(0) ? q.value(0).toLongLong() + 1 : 1L;
}

long CMtoIntervDlg::ObtSiguienteNumOrden()
{
    // Sorted downwards, the first number that is not null is the highest: 5, 3 and null give 6.
    // The failure value 0 cannot be mistaken for a real number, as an empty declaration gives 1.
    return ProtegerDao(0L, [&] {
        m_pIntervSet->m_strSort = QStringLiteral("[NUMORDEN] DESC");
        m_pParticipantes->Filtrar(kDeLaDeclaracion, {m_sCodDeclar});
        // Engines differ on where nulls sort.
        for (; !m_pIntervSet->IsEOF(); m_pIntervSet->MoveNext()) {
            if (!m_pIntervSet->IsFieldNull(&m_pIntervSet->m_NUMORDEN))
                return long(m_pIntervSet->m_NUMORDEN) + 1;
        }
        m_pParticipantes->VaciarSinFila();
        return 1L;
    });
}

// ---- Time-stamp guard --------------------------------------------------------------------

QDateTime CMtoIntervDlg::GetTimeStamp()
{
    return ProtegerDao(FechaCero(), [&] {
        // The filter is run again with its own values, so the stamp read is that of the first row
        // it gives. m_TimeStamp is left alone.
        m_pParticipantes->Filtrar(m_pIntervSet->m_strFilter, m_pIntervSet->m_lstParametros);
        return m_pIntervSet->IsEOF() ? FechaCero() : m_pIntervSet->m_FETIMESTAMP;
    });
}

bool CMtoIntervDlg::Sellar(const QString& sCodigo, const QDateTime& anterior, bool bSiNoCambio)
{
    // Starts from the later of both stamps, so that the new one passes each: with 10:00:05 in the
    // row and 10:00:07 remembered, it goes beyond 10:00:07.
    const QDateTime sello = NuevoSello(posterior(anterior, m_TimeStamp));
    QVariantList parametros{TextoSello(sello), sCodigo};
    QString sql = QStringLiteral("UPDATE [PAINTERVIN] SET [FETIMESTAMP] = ? WHERE [CDINTERVIN] = ?");
    // The comparison travels inside the UPDATE itself, leaving no gap between check and write for
    // another user's change.
    if (bSiNoCambio)
        sql += QStringLiteral(" AND ") + CondicionSello(anterior, parametros);
    // No row touched means the code is gone or, with the condition, that its stamp differs. The
    // remembered stamp changes only after a successful write.
    if (m_pDB->Execute(sql, parametros) != 1)
        return false;
    m_TimeStamp = sello;
    return true;
}

bool CMtoIntervDlg::SellarFilaActual(bool bSiNoCambio)
{
    if (!m_pParticipantes->HayFilaActual())
        return false;
    // The guarded case passes the remembered stamp, not the recordset's: after a reread the latter
    // could already be another user's and would match itself.
    return Sellar(m_pIntervSet->m_CDINTERVIN, bSiNoCambio ? m_TimeStamp : m_pIntervSet->m_FETIMESTAMP, bSiNoCambio);
}

bool CMtoIntervDlg::PuedoActualizarTimeStamp()
{
    if (m_nModoEdicion != MODO_MODIFICACION_BD && m_nModoEdicion != MODO_MODIFICACION_DECL)
        return true;
    // A database that refuses the update is told as such by the caller,
    // not as another user's change.
    return m_pDB && SellarFilaActual(true);
}

// ---- Role lists of the role dialog -------------------------------------------------------

QStringList CMtoIntervDlg::RolesDonde(const QString& sCondicion, const QVariantList& parametros)
{
    QStringList roles;
    ProtegerDao([&] {
        // A recordset of its own keeps the current row of m_pIntervSet in place. After an error,
        // the roles read so far are returned.
        CIntervSet rs(m_pDB);
        CDaoCierre cierre(rs);
        rs.m_strFilter = sCondicion;
        rs.m_lstParametros = parametros;
        rs.Open(dbOpenSnapshot);
        for (; !rs.IsEOF(); rs.MoveNext())
            roles << rs.m_CDROL;
    });
    return roles;
}

void CMtoIntervDlg::BD_a_ListaRoles(const QString& sNif, const QString&)
{
    m_pIntervieneComo->Roles = RolesDonde(kDeLaDeclaracionYNif, {m_sCodDeclar, sNif});
}

// The null test is needed because in SQL a null DENIF compared with <> is not true, and those rows
// would drop out.
void CMtoIntervDlg::BD_a_ListaRolesPreexistentes(const QString& sNif, const QString& sNombre)
{
    // A row without NIF belongs to another participant as well.
    m_pIntervieneComo->RolesOcupados =
        sNif.isEmpty() || sNombre.isEmpty()
            ? RolesDonde(kDeLaDeclaracion, {m_sCodDeclar})
            : RolesDonde(kDeLaDeclaracion + QStringLiteral(" AND ([DENIF] IS NULL OR [DENIF] <> ?)"),
                         {m_sCodDeclar, sNif});
}

// ---- Deletions and placeholder codes ------------------------------------------------------

void CMtoIntervDlg::EliminarRegistroActual()
{
    m_pParticipantes->EliminarFilaActual();
}

bool CMtoIntervDlg::NuevoIntervinienteXSD()
{
    return ProtegerDao(false, [&] {
        CDaoTransaccion transaccion(*m_pDB);
        const QString sCodigo = CodigoNuevo();
        // Several rows may share the placeholder; one call recodes just the first.
        m_pParticipantes->Filtrar(QStringLiteral("[CDINTERVIN] = ?"), {kCodigoProvisional});
        m_pIntervSet->Edit();
        m_pIntervSet->m_CDINTERVIN = sCodigo;
        m_pIntervSet->Update();
        // Comes after Update because the stamp is written by code, and the table holds the new
        // code only from then on.
        SellarFilaActual(false);
        transaccion.Confirmar();
        // The row no longer meets the placeholder filter, so it is sought by its new code, which
        // also brings in the stamp written by direct SQL.
        m_pParticipantes->Filtrar(QStringLiteral("[CDINTERVIN] = ?"), {sCodigo});
        return true;
    });
}

// ---- Machines ----------------------------------------------------------------------------

bool CMtoIntervDlg::ExisteAlgunaMaquina(const QString& sCodigo)
{
    // A failed query also answers false, after its message, so false alone does not prove that
    // there are no machines.
    return ProtegerDao(false, [&] {
        CMaquinaSet rs(m_pDB);
        CDaoCierre cierre(rs);
        rs.AbrirPorClave(QStringLiteral("CDINTERVIN"), sCodigo, dbOpenSnapshot);
        return !rs.IsEOF();
    });
}

void CMtoIntervDlg::EliminarMaquina(const QString& sCodigo)
{
    ProtegerDao([&] {
        CDaoQueryDef borrado(m_pDB);
        // Deletes all the machines of the participant at once; having none is not an error.
        borrado.Create(QStringLiteral("DELETE FROM [FUMAQUINA] WHERE [CDINTERVIN] = ?"));
        borrado.m_lstParametros = {sCodigo};
        borrado.Execute(dbFailOnError);
    });
}
