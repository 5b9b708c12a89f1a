/*
 * Deletes, copies, counts, snapshots and restores the rows of one declaration, guided by a
 * CDefColeccion that supplies the recordset and the copy rules. The collection operations run
 * inside ProtegerDao with a fallback result, so the helpers they use simply throw.
 * GuardarRegistros fills the snapshot that RestaurarRegistros writes back; m_estado says whether
 * it is usable, and the table version stored with it lets both skip needless work. Rows travel as
 * lists indexed by field position, so the recordsets of one definition must agree on the order of
 * their fields.
 */
#include "database/colecciones/coleccion.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"
#include "database/dao/daoquerydef.h"
#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "foundation/tesalapp.h"

#include <QRegularExpression>

namespace {

constexpr int intentosPorFila = 10;

// Throws when there is no application or database, so callers never get a null pointer.
CDaoDatabase* baseDeDatos()
{
    CTesalApp* app = CTesalApp::Actual();
    if (!app || !app->m_pDB)
        throw CDaoException(DAO_CONEXION_PERDIDA, QStringLiteral("No hay conexión con la base de datos."));
    return app->m_pDB;
}

// Position of a field by name, ignoring case, or -1. The position of CDDECLAR is used directly as
// an index, so each collection's recordset class must bind that column.
int indiceCampo(const CDaoRecordset& rs, const QString& nombre)
{
    CDaoFieldInfo info;
    for (int i = 0; i < rs.GetFieldCount(); ++i) {
        rs.GetFieldInfo(i, info);
        if (info.m_strName.compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The fields of the open recordset a collection carries.
QList<bool> camposLlevados(const CDaoRecordset& rs, const CDefColeccion& def)
{
    QList<bool> llevados(rs.GetFieldCount(), true);
    for (const QString& columna : def.columnasFuera)
        if (const int i = indiceCampo(rs, columna); i >= 0)
            llevados[i] = false;
    return llevados;
}

QVariantList filaActual(const CDaoRecordset& rs)
{
    QVariantList valores;
    for (int i = 0; i < rs.GetFieldCount(); ++i)
        valores << rs.GetFieldValue(i);
    return valores;
}

// Only names of our own reach statement text; this keeps it so.
QString tablaComprobada(const QString& tabla)
{
    static const QRegularExpression nombre(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_]*$)"));
    if (!nombre.match(tabla).hasMatch())
        throw CDaoException(DAO_ELEMENTO_NO_ENCONTRADO, QStringLiteral("Nombre de tabla no válido '%1'.").arg(tabla));
    return tabla;
}

void borrar(CDaoDatabase* pDB, const QString& tabla, const QString& codigo, const QString& condicion = QString(),
            const QVariantList& parametros = {})
{
    CDaoQueryDef qd(pDB);
    QString sql = QStringLiteral("DELETE FROM [%1] WHERE [CDDECLAR] = ?").arg(tablaComprobada(tabla));
    // The parentheses keep an OR inside the condition from reaching rows of other declarations.
    if (!condicion.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(condicion);
    qd.Create(sql);
    // The code goes first because its placeholder precedes those of the condition.
    qd.m_lstParametros = QVariantList{codigo} + parametros;
    qd.Execute(dbFailOnError);
}

// A duplicate key is tried again only when `rellenar` draws a fresh value.
void insertar(CDaoRecordset& rs, const std::function<void()>& rellenar, int intentos)
{
    // Each attempt starts a new pending row and calls `rellenar` again, since the failed one was
    // cancelled. With `intentos` at 1 the first duplicate key is already thrown to the caller.
    for (int intento = 1;; ++intento) {
        rs.AddNew();
        rellenar();
        try {
            rs.Update();
            return;
        } catch (const CDaoException& e) {
            rs.CancelUpdate();
            if (e.m_ErrorInfo.m_lErrorCode != 3022 || intento >= intentos)
                throw;
        }
    }
}

// Walks the numbers in ascending order and stops at the first gap. Null, 0, 1, 2, 2, 4 gives 3:
// null and 0 are skipped, 1 and 2 raise `libre` to 3, the second 2 is below it, and 4 ends the
// loop. Without the sort a gap could be reported too early. A declaration without rows gets 1.
int siguienteNumOrden(const CDefColeccion& def, CDaoDatabase* pDB, const QString& codigo)
{
    const std::unique_ptr<CDaoRecordset> rs = def.crear(pDB);
    CDaoCierre cierre(*rs);
    rs->m_strFilter = QStringLiteral("[CDDECLAR] = ?");
    rs->m_lstParametros = {codigo};
    rs->m_strSort = QStringLiteral("[NUMORDEN] ASC");
    rs->Open(dbOpenSnapshot);
    const int campo = indiceCampo(*rs, QStringLiteral("NUMORDEN"));
    // Nulls, repeated and non-positive numbers take no number from 1 up.
    int libre = 1;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QVariant numero = rs->GetFieldValue(campo);
        if (numero.isNull() || numero.toInt() < libre)
            continue;
        if (numero.toInt() > libre)
            break;
        ++libre;
    }
    return libre;
}

} // namespace

void CCopiaRenumerada::Definir(CDefColeccion& def)
{
    def.columnaNueva = QStringLiteral("NUMORDEN");
    // The lambda captures nothing, which is what lets it be stored in the plain function pointer
    // valorNuevo.
    def.valorNuevo = [](const CDefColeccion& d, CDaoDatabase* pDB, const QString& destino) -> QVariant {
        return siguienteNumOrden(d, pDB, destino);
    };
}

void InsertarConCodigoNuevo(CDaoRecordset& rs, const std::function<void()>& rellenar)
{
    insertar(rs, rellenar, intentosPorFila);
}

// Only the address is kept, so the definition must outlive the collection; the templates pass a
// function-local static.
CColeccionBase::CColeccionBase(const CDefColeccion& def)
    : m_pDef(&def)
{
}

CColeccionBase::~CColeccionBase() = default;

void CColeccionBase::Borrar(const CDefColeccion& def, const QString& codigo)
{
    // The empty condition selects all the declaration's rows. The result is dropped, so callers of
    // Borrar get no failure value.
    BorrarDonde(def, codigo, QString(), {});
}

bool CColeccionBase::BorrarDonde(const CDefColeccion& def, const QString& codigo, const QString& condicion,
                                 const QVariantList& parametros)
{
    return ProtegerDao(false, [&] {
        borrar(baseDeDatos(), def.tabla, codigo, condicion, parametros);
        return true;
    });
}

void CColeccionBase::GuardarRegistros(const QString& codigo)
{
    const bool bTomada = ProtegerDao(false, [&] {
        CDaoDatabase* pDB = baseDeDatos();
        // The version is taken before the rows are read. A write counted in between leaves an
        // older version stored, so the next call reads again instead of relying on stale rows.
        const quint64 nVersion = pDB->VersionTabla(m_pDef->tabla);
        if (AlDia(pDB, codigo, nVersion))
            return true;
        // Set before reading, so that an exception which leaves ProtegerDao, and so skips the
        // assignment at the end, still finds the snapshot marked unusable.
        m_estado = Estado::Inutilizable;
        m_aRegistros.clear();
        m_aRegistros = LeerRegistros(pDB, codigo);
        m_sCodigo = codigo;
        m_pBase = pDB;
        m_nVersion = nVersion;
        return true;
    });
    m_estado = bTomada ? Estado::Tomada : Estado::Inutilizable;
    if (!bTomada)
        m_aRegistros.clear();
}

bool CColeccionBase::AlDia(CDaoDatabase* pDB, const QString& codigo, quint64 nVersion) const
{
    // Versions are compared only within one connection, and a snapshot of another code never
    // counts as current.
    return m_estado == Estado::Tomada && m_pBase == pDB && m_nVersion == nVersion && m_sCodigo == codigo;
}

QList<QVariantList> CColeccionBase::LeerRegistros(CDaoDatabase* pDB, const QString& codigo) const
{
    const std::unique_ptr<CDaoRecordset> rs = m_pDef->crear(pDB);
    CDaoCierre cierre(*rs);
    rs->AbrirPorClave(QStringLiteral("CDDECLAR"), codigo, dbOpenSnapshot);
    const QList<bool> llevados = camposLlevados(*rs, *m_pDef);
    QList<QVariantList> registros;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // Columns that are not carried become null but keep their place, so list index and field
        // position stay equal. It also means the comparison in RestaurarRegistros ignores their
        // contents.
        QVariantList valores = filaActual(*rs);
        for (int i = 0; i < valores.size(); ++i)
            if (!llevados.at(i))
                valores[i] = QVariant();
        registros << valores;
    }
    return registros;
}

void CColeccionBase::RestaurarRegistros(const QString& codigo)
{
    // Only a failed snapshot stops here. One never taken goes on with an empty list, which removes
    // the declaration's rows.
    if (m_estado == Estado::Inutilizable) {
        MostrarMensaje(QStringLiteral("No se han podido restaurar los datos de la tabla %1: la copia de los datos "
                                      "anteriores no llegó a completarse. Los datos actuales no se han modificado.")
                           .arg(m_pDef->tabla),
                       MB_OK | MB_ICONERROR);
        return;
    }
    ProtegerDao([&] {
        CDaoDatabase* pDB = baseDeDatos();
        // Nothing has written the table since the snapshot of this code:
        // its rows are the snapshot's.
        if (AlDia(pDB, codigo, pDB->VersionTabla(m_pDef->tabla)))
            return;
        // The rows go back under the code asked for: the declaration may
        // have been renamed (its official code) since the snapshot.
        QList<QVariantList> registros = m_aRegistros;
        int campoDeclaracion = -1;
        {
            // This recordset is not opened; it only serves to find the field's position.
            const std::unique_ptr<CDaoRecordset> rs = m_pDef->crear(pDB);
            campoDeclaracion = indiceCampo(*rs, QStringLiteral("CDDECLAR"));
        }
        for (QVariantList& valores : registros)
            valores[campoDeclaracion] = codigo;
        // Rows as they were are left alone: nothing is written, so nothing
        // moves for another user either.
        if (LeerRegistros(pDB, codigo) == registros)
            return;

        // The delete and the inserts stand or fall together.
        CDaoTransaccion transaccion(*pDB);
        // Deletes only under `codigo`. If the snapshot was taken under A and is restored under B,
        // rows still stored under A are not touched.
        borrar(pDB, m_pDef->tabla, codigo);

        const std::unique_ptr<CDaoRecordset> rs = m_pDef->crear(pDB);
        CDaoCierre cierre(*rs);
        rs->AbrirPorClave(QStringLiteral("CDDECLAR"), codigo, dbOpenDynaset);
        const QList<bool> llevados = camposLlevados(*rs, *m_pDef);
        for (const QVariantList& valores : std::as_const(registros)) {
            rs->AddNew();
            for (int i = 0; i < valores.size(); ++i)
                if (llevados.at(i))
                    rs->SetFieldValue(i, valores.at(i));
            // There is no retry here: a duplicate key abandons the whole restore.
            rs->Update();
        }
        rs->Close();
        // An error before this point leaves the deletion unconfirmed along with the inserts.
        transaccion.Confirmar();
    });
}

bool CColeccionBase::Copiar(const CDefColeccion& def, const QString& origen, const QString& destino)
{
    return ProtegerDao(false, [&] {
        CDaoDatabase* pDB = baseDeDatos();
        const std::unique_ptr<CDaoRecordset> fuente = def.crear(pDB);
        CDaoCierre cierreFuente(*fuente);
        fuente->AbrirPorClave(QStringLiteral("CDDECLAR"), origen, dbOpenSnapshot);
        const std::unique_ptr<CDaoRecordset> copia = def.crear(pDB);
        CDaoCierre cierreCopia(*copia);
        copia->AbrirPorClave(QStringLiteral("CDDECLAR"), destino, dbOpenDynaset);

        QList<bool> llevados = camposLlevados(*copia, def);
        const int campoDeclaracion = indiceCampo(*copia, QStringLiteral("CDDECLAR"));
        const int campoNuevo = def.columnaNueva.isEmpty() ? -1 : indiceCampo(*copia, def.columnaNueva);
        // The code and the fresh value are written separately for each row, so the general loop
        // must not copy the source's values into them.
        llevados[campoDeclaracion] = false;
        if (campoNuevo >= 0)
            llevados[campoNuevo] = false;

        for (; !fuente->IsEOF(); fuente->MoveNext()) {
            const QVariantList valores = filaActual(*fuente);
            // When renumbering into a declaration that has numbers 1 and 3, the first copied row
            // gets 2 and the second 4, because each search sees the rows stored before it.
            insertar(*copia, [&] {
                for (int i = 0; i < valores.size(); ++i)
                    if (llevados.at(i))
                        copia->SetFieldValue(i, valores.at(i));
                copia->SetFieldValue(campoDeclaracion, destino);
                // Drawn after the rows before it are stored.
                if (campoNuevo >= 0)
                    copia->SetFieldValue(campoNuevo, def.valorNuevo(def, pDB, destino));
            }, campoNuevo >= 0 ? intentosPorFila : 1);
        }
        return true;
    });
}

int CColeccionBase::NumOrdenLibre(const CDefColeccion& def, const QString& codigo)
{
    // The number is only looked up, not reserved, so another program instance may get the same one
    // until a row is stored. Valid numbers start at 1, which keeps -1 distinct.
    return ProtegerDao(-1, [&] { return siguienteNumOrden(def, baseDeDatos(), codigo); });
}

int ContarRegistros(const QString& tabla, const QString& codigo)
{
    // A failure gives the same 0 as a declaration without rows, so callers cannot tell the two
    // apart.
    return ProtegerDao(0, [&] {
        CDaoRecordset rs(baseDeDatos());
        CDaoCierre cierre(rs);
        rs.m_lstParametros = {codigo};
        rs.Open(dbOpenSnapshot,
                QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [CDDECLAR] = ?").arg(tablaComprobada(tabla)));
        return rs.IsEOF() ? 0 : rs.GetFieldValue(0).toInt();
    });
}

IAnexo::~IAnexo() = default;

bool IAnexo::ExisteAlgunRegistro(const QString& codigo) const
{
    return ObtenerNumRegistros(codigo) > 0;
}

int IAnexo::ObtenerNumRegistros(const QString& codigo) const
{
    // The derived class supplies the table, so one implementation serves every annex.
    return ContarRegistros(NombreDeTabla(), codigo);
}
