#include "dialogs/participants/mtointervdlg.h"

#include "database/colecciones/coleccion.h"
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

const QString kDeLaDeclaracion = QStringLiteral("[CDDECLAR] = ?");
const QString kDeLaDeclaracionYNif = QStringLiteral("[CDDECLAR] = ? AND [DENIF] = ?");
const QString kDeLaDeclaracionYRol = QStringLiteral("[CDDECLAR] = ? AND [CDROL] = ?");

// Columns a copy writes itself rather than taking them from its source.
const QStringList kColumnasNoCopiadas = {QStringLiteral("CDINTERVIN"), QStringLiteral("CDDECLAR"),
                                         QStringLiteral("NUMORDEN")};

// The later of two stamps, either of which may be null.
QDateTime posterior(const QDateTime& a, const QDateTime& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() ? a : b;
    return qMax(a, b);
}

CDaoDatabase* baseDelAnfitrion()
{
    CTesalApp* app = CTesalApp::Actual();
    return app ? app->m_pDB : nullptr;
}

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

CMtoIntervDlg::CMtoIntervDlg(bool bEditable, const QString& sModelo, const QString& sCodDeclar,
                             const QDateTime& fechaDevengo, const QString& sDeclaracionRoles)
    : CDialogoModal(nullptr)
    , m_pIntervSet(std::make_unique<CIntervSet>(baseDelAnfitrion()))
    , m_pDB(baseDelAnfitrion())
    , m_sCodModelo(sModelo.left(3))
    , m_sCodDeclar(sCodDeclar)
    , m_sVersion(sModelo.right(2))
    , m_dtFechaDevengo(fechaDevengo)
    , m_bEditable(bEditable)
    , m_pDocumento(std::make_unique<CTesalDoc>(m_pDB))
    , m_pIntervieneComo(std::make_unique<CIntervieneComoDlg>(m_sCodModelo, m_sVersion, fechaDevengo, false,
                                                             sDeclaracionRoles))
    , m_TimeStamp(FechaCero())
{
    Colocar();
    Conectar();
    // Every operation sets its own filter: reading only the declaration's
    // rows keeps the construction cheap.
    ProtegerDao([&] {
        m_pIntervSet->m_strFilter = kDeLaDeclaracion;
        m_pIntervSet->m_lstParametros = {m_sCodDeclar};
        m_pIntervSet->Open();
    });
}

CMtoIntervDlg::~CMtoIntervDlg()
{
    // An edit that holds the focus loses it while it is destroyed, when the
    // fields its check writes are already gone.
    for (QLineEdit* edit : EditsComprobados())
        edit->removeEventFilter(this);
}

// ---- Reading m_pIntervSet ------------------------------------------------------------

void CMtoIntervDlg::Filtrar(const QString& sFiltro, const QVariantList& parametros)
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

bool CMtoIntervDlg::HayFilaActual() const
{
    return m_pIntervSet->IsOpen() && !m_pIntervSet->IsEOF() && !m_pIntervSet->IsBOF();
}

void CMtoIntervDlg::VaciarSinFila()
{
    if (HayFilaActual())
        return;
    for (int i = 0; i < m_pIntervSet->GetFieldCount(); ++i)
        m_pIntervSet->SetFieldValue(i, QVariant());
}

QString CMtoIntervDlg::ColumnaActual(QString CIntervSet::*columna) const
{
    return HayFilaActual() ? (*m_pIntervSet).*columna : QString();
}

QString CMtoIntervDlg::Localizar(const QString& sFiltro, const QVariantList& parametros,
                                 QString CIntervSet::*columna)
{
    ProtegerDao([&] { Filtrar(sFiltro, parametros); });
    return ColumnaActual(columna);
}

// ---- Lookups -----------------------------------------------------------------------------

void CMtoIntervDlg::LocalizarInterviniente(const QString& sCodigo)
{
    Localizar(QStringLiteral("[CDINTERVIN] = ?"), {sCodigo});
}

QString CMtoIntervDlg::LocalizarIntervinienteDecl(const QString& sNif, const QString&)
{
    return Localizar(kDeLaDeclaracionYNif, {m_sCodDeclar, sNif});
}

QString CMtoIntervDlg::LocalizarIntervinienteDecl(const QString& sNif, const QString&, const QString& sRol)
{
    return Localizar(kDeLaDeclaracionYNif + QStringLiteral(" AND [CDROL] = ?"), {m_sCodDeclar, sNif, sRol});
}

QString CMtoIntervDlg::LocalizarIntervinientesDecl(const QString& sRol)
{
    return Localizar(kDeLaDeclaracionYRol, {m_sCodDeclar, sRol});
}

QString CMtoIntervDlg::LocalizarNombreIntervinienteDecl(const QString& sRol)
{
    return Localizar(kDeLaDeclaracionYRol, {m_sCodDeclar, sRol}, &CIntervSet::m_DENOMBRE);
}

QString CMtoIntervDlg::LocalizarIntervinienteCualquierDecl(const QString& sNif, const QString&)
{
    return Localizar(QStringLiteral("[CDDECLAR] IS NOT NULL AND [DENIF] = ?"), {sNif});
}

QString CMtoIntervDlg::LocalizarIntervinienteBD(const QString& sNif, const QString&, const QString& sExcluido)
{
    QString filtro = QStringLiteral("[CDDECLAR] IS NULL AND [DENIF] = ?");
    QVariantList parametros{sNif};
    if (!sExcluido.isEmpty()) {
        filtro += QStringLiteral(" AND [CDINTERVIN] <> ?");
        parametros << sExcluido;
    }
    return Localizar(filtro, parametros);
}

QString CMtoIntervDlg::LocalizarIntervinientesDeclFromNombre(const QString& sNombre)
{
    return ProtegerDao(QString(), [&] {
        Filtrar(kDeLaDeclaracion, {m_sCodDeclar});
        for (; !m_pIntervSet->IsEOF(); m_pIntervSet->MoveNext()) {
            if (m_pDocumento->QuitarSep(m_pIntervSet->m_DENOMBRE) == sNombre)
                return m_pIntervSet->m_CDINTERVIN;
        }
        VaciarSinFila();
        return QString();
    });
}

// ---- Codes and order numbers -------------------------------------------------------------

QString CMtoIntervDlg::CodigoNuevo()
{
    return CIntervSet::CodigoSiguiente(m_pDB);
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
    return m_pDB->Siguiente(q) && !q.isNull(0) ? q.value(0).toLongLong() + 1 : 1L;
}

long CMtoIntervDlg::ObtSiguienteNumOrden()
{
    return ProtegerDao(0L, [&] {
        m_pIntervSet->m_strSort = QStringLiteral("[NUMORDEN] DESC");
        Filtrar(kDeLaDeclaracion, {m_sCodDeclar});
        // Engines differ on where nulls sort.
        for (; !m_pIntervSet->IsEOF(); m_pIntervSet->MoveNext()) {
            if (!m_pIntervSet->IsFieldNull(&m_pIntervSet->m_NUMORDEN))
                return long(m_pIntervSet->m_NUMORDEN) + 1;
        }
        VaciarSinFila();
        return 1L;
    });
}

// ---- Time-stamp guard --------------------------------------------------------------------

QDateTime CMtoIntervDlg::GetTimeStamp()
{
    return ProtegerDao(FechaCero(), [&] {
        Filtrar(m_pIntervSet->m_strFilter, m_pIntervSet->m_lstParametros);
        return m_pIntervSet->IsEOF() ? FechaCero() : m_pIntervSet->m_FETIMESTAMP;
    });
}

bool CMtoIntervDlg::Sellar(const QString& sCodigo, const QDateTime& anterior, bool bSiNoCambio)
{
    const QDateTime sello = NuevoSello(posterior(anterior, m_TimeStamp));
    QVariantList parametros{TextoSello(sello), sCodigo};
    QString sql = QStringLiteral("UPDATE [PAINTERVIN] SET [FETIMESTAMP] = ? WHERE [CDINTERVIN] = ?");
    if (bSiNoCambio)
        sql += QStringLiteral(" AND ") + CondicionSello(anterior, parametros);
    if (m_pDB->Execute(sql, parametros) != 1)
        return false;
    m_TimeStamp = sello;
    return true;
}

bool CMtoIntervDlg::SellarFilaActual(bool bSiNoCambio)
{
    if (!HayFilaActual())
        return false;
    return Sellar(m_pIntervSet->m_CDINTERVIN, bSiNoCambio ? m_TimeStamp : m_pIntervSet->m_FETIMESTAMP, bSiNoCambio);
}

bool CMtoIntervDlg::PuedoActualizarTimeStamp()
{
    if (m_nModoEdicion != MODO_MODIFICACION_BD && m_nModoEdicion != MODO_MODIFICACION_DECL)
        return true;
    // The caller tells the user; a failed guard only refuses.
    try {
        return m_pDB && SellarFilaActual(true);
    } catch (const CDaoException&) {
        return false;
    }
}

// ---- Role lists of the role dialog -------------------------------------------------------

QStringList CMtoIntervDlg::RolesDonde(const QString& sCondicion, const QVariantList& parametros)
{
    QStringList roles;
    ProtegerDao([&] {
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

void CMtoIntervDlg::BD_a_ListaRolesPreexistentes(const QString& sNif, const QString& sNombre)
{
    // A row without NIF belongs to another participant as well.
    m_pIntervieneComo->RolesOcupados =
        sNif.isEmpty() || sNombre.isEmpty()
            ? RolesDonde(kDeLaDeclaracion, {m_sCodDeclar})
            : RolesDonde(kDeLaDeclaracion + QStringLiteral(" AND ([DENIF] IS NULL OR [DENIF] <> ?)"),
                         {m_sCodDeclar, sNif});
}

// ---- Deletions and copies ----------------------------------------------------------------

void CMtoIntervDlg::MostrarErrorBaja(const CDaoException& e)
{
    if (e.m_ErrorInfo.m_lErrorCode == 3200)
        MostrarMensaje(CargarTexto(IDS_MAQUINAS_ASOCIADAS), MB_OK | MB_ICONERROR);
    else
        CExcepcionDao(e).Traducir(true);
}

bool CMtoIntervDlg::EliminarFilaActual()
{
    try {
        m_pIntervSet->Delete();
        return true;
    } catch (const CDaoException& e) {
        MostrarErrorBaja(e);
        return false;
    }
}

void CMtoIntervDlg::EliminarRegistroActual()
{
    EliminarFilaActual();
}

void CMtoIntervDlg::BorrarFilasDecl(const QString& sNif, const QString& sRol)
{
    QString filtro = kDeLaDeclaracionYNif;
    QVariantList parametros{m_sCodDeclar, sNif};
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

void CMtoIntervDlg::EliminarIntervinienteDecl(const QString& sNif, const QString&, const QString& sRol)
{
    try {
        BorrarFilasDecl(sNif, sRol);
    } catch (const CDaoException& e) {
        MostrarErrorBaja(e);
        VaciarSinFila();
    }
}

bool CMtoIntervDlg::BorrarIntervinientesDecl()
{
    bool bBorrados = false;
    try {
        CDaoQueryDef borrado(m_pDB);
        borrado.Create(QStringLiteral("DELETE FROM [PAINTERVIN] WHERE [CDDECLAR] = ?"));
        borrado.m_lstParametros = {m_sCodDeclar};
        borrado.Execute(dbFailOnError);
        bBorrados = borrado.GetRecordsAffected() > 0;
    } catch (const CDaoException& e) {
        MostrarErrorBaja(e);
    }
    ProtegerDao([&] { Filtrar(kDeLaDeclaracion, {m_sCodDeclar}); });
    return bBorrados;
}

bool CMtoIntervDlg::CopiarRegistros(const QString& sDe, const QString& sA, const QStringList& aNifs,
                                    const QStringList&, const QStringList& aRoles)
{
    if (aRoles.isEmpty())
        return true;
    return ProtegerDao(false, [&] {
        QStringList pares;
        QVariantList parametros{sDe};
        for (qsizetype i = 0; i < aRoles.size(); ++i) {
            pares << QStringLiteral("([DENIF] = ? AND [CDROL] = ?)");
            parametros << aNifs.value(i) << aRoles.at(i);
        }
        CIntervSet origen(m_pDB);
        CDaoCierre cierreOrigen(origen);
        origen.m_strFilter = kDeLaDeclaracion + QStringLiteral(" AND (%1)").arg(pares.join(QStringLiteral(" OR ")));
        origen.m_lstParametros = parametros;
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
                destino.m_CDINTERVIN = CodigoNuevo();
                destino.m_CDDECLAR = sA;
                destino.SetFieldNull(&destino.m_NUMORDEN);
            });
        }
        destino.Close();
        transaccion.Confirmar();
        return true;
    });
}

bool CMtoIntervDlg::NuevoIntervinienteXSD()
{
    return ProtegerDao(false, [&] {
        CDaoTransaccion transaccion(*m_pDB);
        const QString sCodigo = CodigoNuevo();
        Filtrar(QStringLiteral("[CDINTERVIN] = ?"), {kCodigoProvisional});
        m_pIntervSet->Edit();
        m_pIntervSet->m_CDINTERVIN = sCodigo;
        m_pIntervSet->Update();
        SellarFilaActual(false);
        transaccion.Confirmar();
        Filtrar(QStringLiteral("[CDINTERVIN] = ?"), {sCodigo});
        return true;
    });
}

// ---- Machines ----------------------------------------------------------------------------

bool CMtoIntervDlg::ExisteAlgunaMaquina(const QString& sCodigo)
{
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
        borrado.Create(QStringLiteral("DELETE FROM [FUMAQUINA] WHERE [CDINTERVIN] = ?"));
        borrado.m_lstParametros = {sCodigo};
        borrado.Execute(dbFailOnError);
    });
}
