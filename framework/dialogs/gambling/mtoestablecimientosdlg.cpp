/*
 * Reads and writes the establishment rows, all through the one recordset m_pSet. A lookup
 * refilters that recordset and leaves the first match current, so its position is shared state: a
 * later step acts on what the last lookup found, and values needed beyond the next lookup have to
 * be copied first. A write takes the form into the member texts, fills a pending row from them or
 * from the copy record, stamps it and stores it inside a transaction. The inner steps throw
 * CDaoException so that several can join one transaction; the outer methods turn the exception
 * into a message.
 */
#include "dialogs/gambling/mtoestablecimientosdlg.h"

#include "database/codigonumerico.h"
#include "database/dao/daodatabase.h"
#include "database/excepciondao.h"
#include "database/sellotiempo.h"
#include "document/tesaldoc.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"

#include <algorithm>

// The establishments window's work on FUESTABLECIMIENTOS: lookups, the rows
// it writes and deletes, their codes and the time-stamp guard.

namespace {

using Set = CEstablecimientoSet;

// Counts the first attempt too: the tenth refusal in InsertarFilaDecl passes its error on instead
// of drawing another code.
constexpr int kIntentosPorFila = 10;
constexpr long kErrorClaveDuplicada = 3022;

const QString kPorCodigo = QStringLiteral("[CDESTABL] = ?");
// A null CDDECLAR is what tells a book row from a declaration row, so InsertarFilaLibro has to
// leave it null. kLocal starts with AND and can only follow one of these conditions.
const QString kDelLibro = QStringLiteral("[CDDECLAR] IS NULL");
const QString kDeLaDeclaracion = QStringLiteral("[CDDECLAR] = ?");
const QString kDeDeclaraciones = QStringLiteral("[CDDECLAR] IS NOT NULL");
const QString kLocal = QStringLiteral(" AND [CDTIPO] = ? AND [DENUMLOCAL] = ?");

// The values are matched to the members of CDisposicion by position, so one added or removed in
// the middle shifts those after it.
const CMtoLibroDlg::CDisposicion kDisposicion{
    "Base de Datos de Establecimientos",
    "Establecimiento incluido en la Declaración",
    90,
    36,
    "Datos del Establecimiento",
    110,
    126,
    "Tipo vía:*",
    156,
    206,
    222,
    244,
    CMtoEstablecimientosDlg::IDS_MODIFICADO_POR_OTRO,
};

// The model numbers that take no establishment of a local type.
struct CTipoVetado
{
    // Bound to the constant, not a copy of it: the text is read when PermiteTipoLocal compares, so
    // the table does not depend on the order in which static objects of different files are built.
    const QString& sTipo;
    QStringList modelos;
};
const CTipoVetado kTiposVetados[] = {
    {CONST_EST_BI, {QStringLiteral("097")}},
    {CONST_EST_HO,
     {QStringLiteral("039"), QStringLiteral("043"), QStringLiteral("048"), QStringLiteral("095"),
      QStringLiteral("098")}},
};

} // namespace

CMtoEstablecimientosDlg::CMtoEstablecimientosDlg(bool bEditable, const QString& sModelo, const QString& sCodDeclar)
    : CMtoLibroDlg(kDisposicion, bEditable, sModelo, sCodDeclar)
    , m_pSet(std::make_unique<CEstablecimientoSet>(m_pDB))
{
    Colocar();
    Conectar();
    ConectarAcciones();
    // Comes last and under ProtegerDao: a table that cannot be opened still leaves a complete
    // window object, whose DoModal then finds the recordset closed.
    ProtegerDao([&] { m_pSet->Open(); });
}

CMtoEstablecimientosDlg::~CMtoEstablecimientosDlg()
{
    // An edit that holds the focus loses it while it is destroyed, when the
    // fields its check writes are already gone.
    for (QLineEdit* edit : EditsComprobados())
        edit->removeEventFilter(this);
}

int CMtoEstablecimientosDlg::DoModal()
{
    if (!m_pSet->IsOpen())
        return IDCANCEL;
    return CDialogoModal::DoModal();
}

// ---- Reading the recordset ---------------------------------------------------------------

bool CMtoEstablecimientosDlg::HayFilaActual() const
{
    return m_pSet->IsOpen() && !m_pSet->IsEOF() && !m_pSet->IsBOF();
}

// The filter and its values stay in the recordset, where GetTimeStamp takes them up again. When no
// row is current afterwards, even because the read failed, the columns are emptied; otherwise they
// would still hold the former row. The form relies on this: BD_a_Ventana copies the columns
// without asking for a row, and an empty name is then read as a vanished establishment.
void CMtoEstablecimientosDlg::Filtrar(const QString& sFiltro, const QVariantList& parametros)
{
    m_pSet->m_strFilter = sFiltro;
    m_pSet->m_lstParametros = parametros;
    const auto vaciarSinFila = [&] {
        if (HayFilaActual())
            return;
        for (int i = 0; i < m_pSet->GetFieldCount(); ++i)
            m_pSet->SetFieldValue(i, QVariant());
    };
    try {
        if (m_pSet->IsOpen())
            m_pSet->Requery();
        else
            m_pSet->Open();
    } catch (const CDaoException&) {
        vaciarSinFila();
        throw;
    }
    vaciarSinFila();
}

QString CMtoEstablecimientosDlg::Buscar(const QString& sFiltro, const QVariantList& parametros)
{
    Filtrar(sFiltro, parametros);
    return HayFilaActual() ? m_pSet->m_CDESTABL : QString();
}

QString CMtoEstablecimientosDlg::Localizar(const QString& sFiltro, const QVariantList& parametros)
{
    ProtegerDao([&] { Filtrar(sFiltro, parametros); });
    return HayFilaActual() ? m_pSet->m_CDESTABL : QString();
}

// ---- Lookups -----------------------------------------------------------------------------

QString CMtoEstablecimientosDlg::LocalizarEstablecimiento(const QString& sCodigo)
{
    return Localizar(kPorCodigo, {sCodigo});
}

void CMtoEstablecimientosDlg::LocalizarFila(const QString& sCodigo)
{
    // Part of the acceptance of a modification, which tells the error.
    Buscar(kPorCodigo, {sCodigo});
}

QString CMtoEstablecimientosDlg::LocalizarEstablecimientoBD(const QString& sTipo, const QString& sNumero)
{
    return Localizar(kDelLibro + kLocal, {sTipo, sNumero});
}

QString CMtoEstablecimientosDlg::LocalizarEstablecimientoCualquierDecl(const QString& sTipo, const QString& sNumero)
{
    return Localizar(kDeDeclaraciones + kLocal, {sTipo, sNumero});
}

QString CMtoEstablecimientosDlg::LocalizarEstablecimientoDecl(const QString& sTipo, const QString& sNumero)
{
    // The values follow the order of the question marks: the declaration from kDeLaDeclaracion,
    // then type and number from kLocal.
    return Localizar(kDeLaDeclaracion + kLocal, {m_sCodDeclar, sTipo, sNumero});
}

bool CMtoEstablecimientosDlg::HayEstablecimientoEnDeclaracion()
{
    return !Localizar(kDeLaDeclaracion, {m_sCodDeclar}).isEmpty();
}

// ---- Codes ---------------------------------------------------------------------------------

QString CMtoEstablecimientosDlg::GetCodigoEstabl()
{
    // Above the codes read before an error may be one of those not read.
    return ProtegerDao(QString(), [&] { return CodigoSiguiente(); });
}

// Walks the whole table, book and declaration rows alike, because both draw their codes from one
// series. With 7, 41 and 12 stored, `mayor` ends at 41 and the code comes from CodigoTras(41); an
// empty table gives CodigoTras(0). It replaces the recordset's filter and sort and leaves it past
// the end, so the row that was current is lost to the caller.
QString CMtoEstablecimientosDlg::CodigoSiguiente()
{
    qint64 mayor = 0;
    m_pSet->m_strSort = QStringLiteral("[CDESTABL] ASC");
    Filtrar(QString(), {});
    for (; !m_pSet->IsEOF(); m_pSet->MoveNext())
        mayor = std::max(mayor, NumeroDeCodigo(m_pSet->m_CDESTABL));
    return CodigoTras(mayor);
}

// ---- Time-stamp guard ----------------------------------------------------------------------

QDateTime CMtoEstablecimientosDlg::GetTimeStamp()
{
    return ProtegerDao(FechaCero(), [&] {
        // The arguments are the very members that Filtrar assigns, which leaves them unchanged.
        // Since the filter is still that of the last lookup, by code when a row has just been
        // opened, the same row comes back with its present stamp.
        Filtrar(m_pSet->m_strFilter, m_pSet->m_lstParametros);
        return HayFilaActual() ? m_pSet->m_FETIMESTAMP : FechaCero();
    });
}

// The comparison and the change are one UPDATE, so no other write fits between them. If two users
// opened a row with stamp A, the first UPDATE matches one row and replaces A; the second still
// asks for A, matches none and gets false. A row deleted meanwhile ends the same way. On success
// m_TimeStamp follows the row, so the next stamp is drawn from the new one.
bool CMtoEstablecimientosDlg::PuedoActualizarTimeStamp()
{
    if (m_nModoEdicion != MODO_MODIFICACION_BD && m_nModoEdicion != MODO_MODIFICACION_DECL)
        return true;
    if (!m_pDB || !HayFilaActual())
        return false;
    // A stamp read as null matches only a row still unstamped: a row another
    // user wrote meanwhile carries a stamp.
    const QDateTime sello = NuevoSello(m_TimeStamp);
    // The list starts with the values of the first two question marks. CondicionSello receives it
    // afterwards, so the statement has to be built before Execute is given the list.
    QVariantList parametros{TextoSello(sello), m_pSet->m_CDESTABL};
    const QString sql = QStringLiteral("UPDATE [FUESTABLECIMIENTOS] SET [FETIMESTAMP] = ? WHERE [CDESTABL] = ? AND ")
                        + CondicionSello(m_TimeStamp, parametros);
    // A database that refuses the update is told as such, not as another
    // user's change.
    if (m_pDB->Execute(sql, parametros) != 1)
        return false;
    m_TimeStamp = sello;
    return true;
}

// ---- The model's local types ---------------------------------------------------------------

bool CMtoEstablecimientosDlg::PermiteTipoLocal(const QString& sTipo) const
{
    // For instance, model 043 with type CONST_EST_HO matches the second entry, and the message
    // names CONST_EST_SALAS_BINGO as what is allowed; model 097 with CONST_EST_BI names
    // CONST_EST_HOSTELERIA. A pair that is not in the table passes without a message.
    for (const CTipoVetado& veto : kTiposVetados) {
        if (sTipo == veto.sTipo && veto.modelos.contains(m_sCodModelo)) {
            const QString& sPermitidos =
                m_sCodModelo == QLatin1String("097") ? CONST_EST_HOSTELERIA : CONST_EST_SALAS_BINGO;
            MostrarMensaje(CargarTexto(IDS_SOLO_TIPO_LOCAL).replace(QLatin1String("%1"), sPermitidos),
                           MB_OK | MB_ICONERROR);
            return false;
        }
    }
    return true;
}

// ---- Writing rows --------------------------------------------------------------------------

const std::array<QString CEstablecimientoSet::*, CMtoEstablecimientosDlg::kColumnasCopia>&
CMtoEstablecimientosDlg::ColumnasCopia()
{
    // Both copy methods go through this list, so position i of m_aCopia means the same column in
    // each. An entry short of kColumnasCopia would be a null member pointer.
    static const std::array<QString Set::*, kColumnasCopia> columnas{
        &Set::m_CDPROVIN, &Set::m_CDMUNICI, &Set::m_CDSIGLAS, &Set::m_DENUMLOCAL, &Set::m_CDTIPO,
        &Set::m_DENOMBRE, &Set::m_DECODPOS, &Set::m_DENOMVIA, &Set::m_DENUMERO,   &Set::m_DEESCALE,
        &Set::m_DEPISO,   &Set::m_DEPUERTA, &Set::m_DETLF,
    };
    return columnas;
}

void CMtoEstablecimientosDlg::BD_a_Copia()
{
    for (size_t i = 0; i < kColumnasCopia; ++i)
        m_aCopia[i] = HayFilaActual() ? (*m_pSet).*ColumnasCopia()[i] : QString();
}

void CMtoEstablecimientosDlg::Copia_a_BD()
{
    for (size_t i = 0; i < kColumnasCopia; ++i) {
        if (!m_aCopia[i].isEmpty())
            (*m_pSet).*ColumnasCopia()[i] = m_aCopia[i];
    }
}

// Needs a row opened by AddNew or Edit. The columns are emptied first because empty values are
// skipped further down: without that, a text the user deleted from the form would survive in a
// modified row. The code and the declaration are not in the form and are put back by hand; the
// stamp stays empty until GuardarFila sets it.
void CMtoEstablecimientosDlg::Ventana_a_BD()
{
    const QString sCodigo = m_pSet->m_CDESTABL;
    const QString sDeclar = m_pSet->m_CDDECLAR;
    for (int i = 0; i < m_pSet->GetFieldCount(); ++i)
        m_pSet->SetFieldValue(i, QVariant());
    m_pSet->m_CDESTABL = sCodigo;
    m_pSet->m_CDDECLAR = sDeclar;
    DoDataExchange(true);
    // A list without a choice, an empty field, leave their column null.
    m_domicilio.AFila(*m_pSet);
    const std::pair<QString, QString Set::*> campos[] = {
        {CodigoTipoLocal(), &Set::m_CDTIPO}, {m_strNombre, &Set::m_DENOMBRE}, {m_strNumLocal, &Set::m_DENUMLOCAL}};
    for (const auto& [sValor, columna] : campos) {
        if (!sValor.isEmpty())
            (*m_pSet).*columna = sValor;
    }
}

void CMtoEstablecimientosDlg::GuardarFila()
{
    const QDateTime sello = NuevoSello(m_TimeStamp);
    m_pSet->m_FETIMESTAMP = sello;
    m_pSet->Update();
    // Moved only after Update: a store that throws leaves the remembered stamp as it was.
    m_TimeStamp = sello;
}

void CMtoEstablecimientosDlg::Entera(const std::function<void()>& escribir)
{
    EnTransaccion([&] {
        escribir();
        return true;
    });
}

void CMtoEstablecimientosDlg::GuardarPendiente(const std::function<void()>& rellenar)
{
    try {
        rellenar();
        GuardarFila();
    } catch (const CDaoException&) {
        // Takes the recordset out of its adding or editing state before the error goes on, so that
        // InsertarFilaDecl can read the codes again and start another AddNew.
        m_pSet->CancelUpdate();
        throw;
    }
}

bool CMtoEstablecimientosDlg::InsertarEstablecimientoVentanaBD()
{
    // The transaction lies inside ProtegerDao: the exception has to cross Entera before it is
    // shown, or EnTransaccion would see a normal return and not a failure.
    return ProtegerDao(false, [&] {
        Entera([&] { InsertarFilaLibro(); });
        return true;
    });
}

void CMtoEstablecimientosDlg::InsertarFilaLibro()
{
    DoDataExchange(true);
    // Drawn before AddNew, since reading the codes requeries the recordset and would lose a
    // pending row.
    const QString sCodigo = CodigoSiguiente();
    m_pSet->AddNew();
    GuardarPendiente([&] {
        Ventana_a_BD();
        m_pSet->m_CDESTABL = sCodigo;
        m_pSet->m_CDDECLAR = QString();
    });
}

bool CMtoEstablecimientosDlg::InsertarEstablecimientoDecl(bool bDesdeVentana)
{
    return ProtegerDao(false, [&] {
        Entera([&] { InsertarFilaDecl(bDesdeVentana); });
        return true;
    });
}

void CMtoEstablecimientosDlg::InsertarFilaDecl(bool bDesdeVentana)
{
    if (bDesdeVentana)
        DoDataExchange(true);
    // The code is computed again on each pass. If the greatest is 41 and another user stores 42
    // before this Update, the duplicate key is caught, the next pass reads 42 and tries the one
    // after it. Errors other than a duplicate key are not repeated.
    for (int intento = 1;; ++intento) {
        const QString sCodigo = CodigoSiguiente();
        try {
            m_pSet->AddNew();
            GuardarPendiente([&] {
                if (bDesdeVentana)
                    Ventana_a_BD();
                else
                    Copia_a_BD();
                m_pSet->m_CDESTABL = sCodigo;
                m_pSet->m_CDDECLAR = m_sCodDeclar;
            });
            return;
        } catch (const CDaoException& e) {
            if (e.m_ErrorInfo.m_lErrorCode != kErrorClaveDuplicada || intento >= kIntentosPorFila)
                throw;
        }
    }
}

void CMtoEstablecimientosDlg::ActualizarEstablecimientoVentanaBD(const QString& sCodigo)
{
    ProtegerDao([&] { Entera([&] { ReescribirFila(sCodigo); }); });
}

void CMtoEstablecimientosDlg::ReescribirFila(const QString& sCodigo)
{
    DoDataExchange(true);
    // A row that has gone meanwhile is passed over without an error, and the enclosing transaction
    // goes on with its other steps.
    if (Buscar(kPorCodigo, {sCodigo}).isEmpty())
        return;
    m_pSet->Edit();
    GuardarPendiente([&] {
        Ventana_a_BD();
        m_pSet->m_CDESTABL = sCodigo;
    });
}

void CMtoEstablecimientosDlg::EliminarRegistroActual()
{
    if (HayFilaActual())
        ProtegerDao([&] { m_pSet->Delete(); });
}

void CMtoEstablecimientosDlg::EliminarEstablecimientoDecl(const QString& sTipo, const QString& sNumero)
{
    ProtegerDao([&] { BorrarFilasDecl(sTipo, sNumero); });
}

void CMtoEstablecimientosDlg::BorrarFilasDecl(const QString& sTipo, const QString& sNumero)
{
    Filtrar(kDeLaDeclaracion + kLocal, {m_sCodDeclar, sTipo, sNumero});
    while (!m_pSet->IsEOF()) {
        m_pSet->Delete();
        // Deleting the last row leaves the recordset past its end.
        if (!m_pSet->IsEOF())
            m_pSet->MoveNext();
    }
}

// ---- Adding, modifying, deleting -----------------------------------------------------------

bool CMtoEstablecimientosDlg::Alta()
{
    DoDataExchange(true);
    const QString sTipo = CodigoTipoLocal();
    const QString sNumero = m_strNumLocal;
    const auto existeEnLibro = [&] { return !LocalizarEstablecimientoBD(sTipo, sNumero).isEmpty(); };

    // Both cases write to the book alone: either there is no declaration at stake or it already
    // has its one establishment. A duplicate in the book returns true although nothing is stored,
    // because false is kept for a write the database refused.
    if (m_nModoEdicion == MODO_ALTA_BD || HayEstablecimientoEnDeclaracion()) {
        if (existeEnLibro()) {
            MostrarMensaje(CargarTexto(IDS_EXISTE_EN_BD_CANCELADA), MB_OK | MB_ICONERROR);
            return true;
        }
        if (m_nModoEdicion == MODO_ALTA_DECL)
            MostrarMensaje(CargarTexto(IDS_YA_HAY_EN_DECLARACION), MB_OK | MB_ICONINFORMATION);
        return InsertarEstablecimientoVentanaBD();
    }

    if (existeEnLibro()) {
        MostrarMensaje(CargarTexto(IDS_EXISTE_EN_BD_INCLUIR), MB_OK | MB_ICONERROR);
        return true;
    }
    if (!LocalizarEstablecimientoDecl(sTipo, sNumero).isEmpty()) {
        MostrarMensaje(CargarTexto(IDS_PARTICIPA_EN_DECLARACION), MB_OK | MB_ICONERROR);
        return true;
    }
    if (PermiteTipoLocal(sTipo) && !InsertarEstablecimientoVentanaDecl())
        return false;
    // Once the declaration holds the row, the form is the book's to keep or
    // not: a book write that fails has been told and leaves it at that. The
    // book's row of the local goes only with the new one in its place.
    if (MostrarMensaje(CargarTexto(IDS_GUARDAR_EN_BD), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        ProtegerDao([&] {
            Entera([&] {
                if (!Buscar(kDelLibro + kLocal, {sTipo, sNumero}).isEmpty())
                    m_pSet->Delete();
                InsertarFilaLibro();
            });
        });
    }
    return true;
}

void CMtoEstablecimientosDlg::Modif()
{
    // Taken from the row before the first lookup moves the recordset, and not from the form, which
    // may carry new values. If the user changes local 101 to 102, the rows to replace are still
    // those of 101.
    const QString sTipo0 = m_pSet->m_CDTIPO;
    const QString sNumero0 = m_pSet->m_DENUMLOCAL;
    const QVariantList local{sTipo0, sNumero0};

    if (m_nModoEdicion == MODO_MODIFICACION_BD) {
        if (!Buscar(kDeDeclaraciones + kLocal, local).isEmpty()
            && MostrarMensaje(CargarTexto(IDS_PARTICIPA_EN_DECLARACIONES), MB_YESNO) != IDYES)
            return;
        Entera([&] {
            const QString sCodigo = Buscar(kDelLibro + kLocal, local);
            if (!sCodigo.isEmpty())
                ReescribirFila(sCodigo);
        });
        return;
    }

    // The declaration's row goes and comes back under a new code, with the
    // book's row of the local: all of it, or none of it. The user hears of
    // the book's row once it is written.
    bool bEnLibro = false;
    Entera([&] {
        // Deleting has to precede inserting: when type and number have not changed, the new row
        // meets the same condition and would be deleted with the old one.
        BorrarFilasDecl(sTipo0, sNumero0);
        InsertarFilaDecl(true);
        const QString sCodigoBD = Buscar(kDelLibro + kLocal, local);
        bEnLibro = !sCodigoBD.isEmpty();
        if (bEnLibro)
            ReescribirFila(sCodigoBD);
    });
    if (bEnLibro)
        MostrarMensaje(CargarTexto(IDS_ACTUALIZAR_EN_BD), MB_OK | MB_ICONINFORMATION);
}

void CMtoEstablecimientosDlg::Baja(bool bEnDeclaracion)
{
    // Kept before the deletion, because the lookups that follow need them and replace the
    // recordset's columns.
    const QString sTipo0 = m_pSet->m_CDTIPO;
    const QString sNumero0 = m_pSet->m_DENUMLOCAL;

    if (bEnDeclaracion) {
        // The two questions are independent: a No to the first still leads to the second. The
        // lookup between them leaves the book's row current, and that is the row the second call
        // deletes.
        if (MostrarMensaje(CargarTexto(IDS_BAJA_DE_DECLARACION), MB_YESNO | MB_ICONQUESTION) == IDYES)
            EliminarRegistroActual();
        if (!LocalizarEstablecimientoBD(sTipo0, sNumero0).isEmpty()
            && MostrarMensaje(CargarTexto(IDS_BAJA_TAMBIEN_DE_BD), MB_YESNO | MB_ICONQUESTION) == IDYES)
            EliminarRegistroActual();
        return;
    }

    EliminarRegistroActual();
    if (!LocalizarEstablecimientoCualquierDecl(sTipo0, sNumero0).isEmpty())
        MostrarMensaje(CargarTexto(IDS_ELIMINADO_PARTICIPA), MB_OK | MB_ICONINFORMATION);
}

// ---- Checks --------------------------------------------------------------------------------

bool CMtoEstablecimientosDlg::ValidarEstablecimientos()
{
    // After a database error the result is true: the error has been shown, and it says nothing
    // about the numbers. A declaration without rows passes as well.
    return ProtegerDao(true, [&] {
        Filtrar(kDeLaDeclaracion, {m_sCodDeclar});
        for (; !m_pSet->IsEOF(); m_pSet->MoveNext()) {
            const QString sNumero = m_pSet->m_DENUMERO;
            if (sNumero != QLatin1String("S/N") && !EsNumero(sNumero)) {
                MostrarMensaje(QStringLiteral("El número del domicilio del establecimiento no es válido"),
                               MB_OK | MB_ICONERROR);
                return false;
            }
        }
        return true;
    });
}

bool CMtoEstablecimientosDlg::ValidarDatos()
{
    if (!m_domicilio.ValidarDatos())
        return false;
    // The other ways into the declaration ask on their own: Alta before it inserts and
    // OnBtnIncluir before it copies the book row.
    if (m_nModoEdicion == MODO_MODIFICACION_DECL && !PermiteTipoLocal(CodigoTipoLocal())) {
        m_cmbTipoLocal.setFocus();
        return false;
    }
    return true;
}
