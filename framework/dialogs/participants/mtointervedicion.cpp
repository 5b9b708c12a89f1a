/*
 * Moves a participant between the form, the role dialog, a copy buffer and the current row of
 * m_pIntervSet, and runs the add, modify and remove flows on top of that. The same table holds the
 * book of participants and the rows of each declaration, one row per role there. Alta() and
 * Modificar() check first, then write through SustituirEnDeclaracion() or the book functions,
 * which end in InsertarFila() or ReescribirFilaLibro() inside a transaction. The flows share the
 * recordset's current row, so a value needed after a search or a write is copied beforehand.
 */
#include "dialogs/participants/mtointervdlg.h"

#include "database/dao/daodatabase.h"
#include "database/erroresdiferidos.h"
#include "database/excepciondao.h"
#include "dialogs/participants/intervienecomodlg.h"
#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/ficheroini.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"

#include <QHash>
#include <QSqlQuery>

// Writing participants: the form and the role dialog into PAINTERVIN rows
// and back, the default presenter, and the flows behind "Ace&ptar" and
// "&Eliminar".

namespace {

// The first try counts: when the tenth attempt also meets a duplicate key, the exception goes on
// to the caller.
constexpr int kIntentosPorFila = 10;
// Duplicate key: another program instance took the same code.
constexpr long kErrorClaveDuplicada = 3022;

// The spouse's kinship code.
const QString kConyuge = QStringLiteral("CO");

QString nifPresentador()
{
    return LeerPreferencia(CargarTexto(IDS_NIF_PRESENTADOR_POR_DEFECTO));
}

// NIF and name are written as a pair, because a row counts as the default presenter only when both
// match. Two empty strings mean that there is no default.
void fijarPresentador(const QString& sNif, const QString& sNombre)
{
    EscribirPreferencia(sNif, CargarTexto(IDS_NIF_PRESENTADOR_POR_DEFECTO));
    EscribirPreferencia(sNombre, CargarTexto(IDS_PRESENTADOR_POR_DEFECTO));
}

// A text column takes a form field only when the field is not empty.
void siNoVacio(QString& columna, const QString& sValor)
{
    // An empty value leaves the column as it was, so the outcome depends on what the caller did
    // before. After the clearing loop of Ventana_a_BD() the column stays null; without such a loop
    // it keeps its earlier content.
    if (!sValor.isEmpty())
        columna = sValor;
}

} // namespace

// ---- Form, role dialog and copy buffer -----------------------------------------------------

std::span<const CMtoIntervDlg::CCampoCenso> CMtoIntervDlg::CamposCenso()
{
    using D = CCamposDomicilio;
    // Static, because the function returns a span over this array and the span must stay valid
    // after the call.
    static const CCampoCenso campos[] = {
        {&D::m_strNombreVia, &CensoRegistro::NombreVia}, {&D::m_strNumero, &CensoRegistro::Numero},
        {&D::m_strEscalera, &CensoRegistro::Escalera},   {&D::m_strPiso, &CensoRegistro::Piso},
        {&D::m_strPuerta, &CensoRegistro::Puerta},       {&D::m_strCodPostal, &CensoRegistro::CodPostal},
        {&D::m_strTelefono, &CensoRegistro::Telefono},
    };
    return campos;
}

// Fills the current row from the form. The row must already be in AddNew() or Edit(), and the
// caller sets the code afterwards, since this method puts back the one the row held on entry.
void CMtoIntervDlg::Ventana_a_BD()
{
    CIntervSet& rs = *m_pIntervSet;
    DoDataExchange(true);

    const QString sNifGuardado = nifPresentador();
    // The question appears only when another NIF is already stored. Answering no keeps the stored
    // presenter, and the row is still filled.
    if (m_bPresentador) {
        if (sNifGuardado.isEmpty() || sNifGuardado == m_strNif
            || MostrarMensaje(CargarTexto(IDS_CAMBIAR_PRESENTADOR), MB_YESNO | MB_ICONQUESTION) == IDYES)
            fijarPresentador(m_strNif, m_strNombreBD);
    } else if (!sNifGuardado.isEmpty() && sNifGuardado == rs.m_DENIF
               && LeerPreferencia(CargarTexto(IDS_PRESENTADOR_POR_DEFECTO)) == rs.m_DENOMBRE) {
        // The box is clear but this row was the default, so the default is dropped. The comparison
        // needs the row's old NIF and name, which is why this block comes before the loop that
        // clears the fields.
        fijarPresentador(QString(), QString());
    }

    // The loop below nulls each field, so that an emptied form field ends as null instead of
    // keeping its old text. These three are carried across; the rest, such as kinship, shares and
    // NUMORDEN, is lost unless the caller writes it again, as EscribirEnDeclaracion() does.
    const QString sCodigo = rs.m_CDINTERVIN;
    const QString sRol = rs.m_CDROL;
    const QString sDeclaracion = rs.m_CDDECLAR;
    for (int i = 0; i < rs.GetFieldCount(); ++i)
        rs.SetFieldNull(i);
    rs.m_CDINTERVIN = sCodigo;
    rs.m_CDROL = sRol;
    rs.m_CDDECLAR = sDeclaracion;

    m_domicilio.AFila(rs);
    siNoVacio(rs.m_DENIF, m_strNif);
    siNoVacio(rs.m_DENOMBRE, m_strNombreBD);
}

// Shows the current row in the form. The lists are set first, then the members, and
// DoDataExchange(false) finally sends the members to the controls.
void CMtoIntervDlg::BD_a_Ventana()
{
    const CIntervSet& rs = *m_pIntervSet;
    const CTesalDoc& doc = *m_pDocumento;
    // The selected rows of both grids are noted here and set again once the form has been
    // refreshed.
    const int nFilaBD = m_rejillaBD.GetRow();
    const int nFilaDecl = m_rejillaDecl.GetRow();

    const QString sProvincia = TraducirCodigo(rs.m_CDPROVIN, doc.GetCodProvincias(), doc.GetNomProvincias());
    if (!SeleccionarEnLista(m_domicilio.m_cmbProvincia, sProvincia))
        m_domicilio.m_cmbProvincia.setCurrentIndex(-1);
    // The municipality list belongs to one province, so it is loaded before the row's municipality
    // is looked for in it. Without a province the list is emptied, or it would go on offering
    // those of the participant shown before.
    if (!sProvincia.isEmpty()) {
        CargarMunicipios(sProvincia);
        SeleccionarEnLista(m_domicilio.m_cmbMunicipio,
                           TraducirCodigo(rs.m_CDMUNICI, doc.GetCodMunicipios(), doc.GetNomMunicipios()));
    } else {
        m_domicilio.m_cmbMunicipio.clear();
    }
    if (!SeleccionarEnLista(m_domicilio.m_cmbSiglas,
                            TraducirCodigo(rs.m_CDSIGLAS, doc.GetCodSiglas(), doc.GetNomSiglas())))
        m_domicilio.m_cmbSiglas.setCurrentIndex(-1);
    // Reading the form has to come before the row's values go into the members. Done later, it
    // would replace them with what the controls still show.
    DoDataExchange(true);

    m_strNif = rs.m_DENIF;
    m_strNombreBD = rs.m_DENOMBRE;
    // Only one of the two branches below fills name fields. Without this clearing, going from a
    // person to a company would leave the person's surnames beside the company name.
    m_strRazon.clear();
    m_strApellido1.clear();
    m_strApellido2.clear();
    m_strNombre.clear();
    if (EsPersona(rs.m_DENIF))
        doc.ExtraerCadBD(rs.m_DENOMBRE, m_strApellido1, m_strApellido2, m_strNombre);
    else
        m_strRazon = rs.m_DENOMBRE;
    m_domicilio.DeFila(rs);
    // The NIF must not be empty, since an empty NIF would equal an unset preference.
    m_bPresentador = !rs.m_DENIF.isEmpty() && nifPresentador() == rs.m_DENIF
                     && LeerPreferencia(CargarTexto(IDS_PRESENTADOR_POR_DEFECTO)) == rs.m_DENOMBRE;

    DoDataExchange(false);
    m_rejillaBD.SetRow(nFilaBD);
    m_rejillaDecl.SetRow(nFilaDecl);
}

// Adds the role dialog's data to the row. Empty texts leave their columns alone, so it must run
// after Ventana_a_BD(), whose loop would wipe what is written here.
void CMtoIntervDlg::Dialogo_a_BD()
{
    CIntervSet& rs = *m_pIntervSet;
    const stDatosIntervencion& datos = m_pIntervieneComo->DatosIntervencion;
    rs.m_DEFECHANAC = datos.FechaNacimiento;
    siNoVacio(rs.m_CDPARENT, datos.Parentesco);
    siNoVacio(rs.m_CDGRUPO, datos.Grupo);
    siNoVacio(rs.m_CDTITSUC, datos.TituloSucesorio);
    siNoVacio(rs.m_DEPATRIMON, datos.Patrimonio);
    // Numbers and flags are stored even when false or 0.
    rs.SetFieldValue(QStringLiteral("DEMINUSVA"), datos.Minusvalia);
    // Two flags become one degree: no disability gives 0, Minusvalia alone 1, and Minusvalia with
    // Minusvalia65 2. If Minusvalia is false, Minusvalia65 is ignored.
    rs.SetFieldValue(QStringLiteral("DEGDOMINUSV"), datos.Minusvalia ? (datos.Minusvalia65 ? 2.0 : 1.0) : 0.0);
    rs.SetFieldValue(QStringLiteral("DEPARTICIGUAL"), datos.Igualitaria);
    rs.SetFieldValue(QStringLiteral("DEGDOPARTINIG"), datos.Porcentaje);
}

void CMtoIntervDlg::BD_a_Dialogo()
{
    const CIntervSet& rs = *m_pIntervSet;
    stDatosIntervencion& datos = m_pIntervieneComo->DatosIntervencion;
    datos.FechaNacimiento = rs.m_DEFECHANAC;
    datos.Parentesco = rs.m_CDPARENT;
    datos.Grupo = rs.m_CDGRUPO;
    datos.TituloSucesorio = rs.m_CDTITSUC;
    datos.Patrimonio = rs.m_DEPATRIMON;
    datos.Minusvalia = rs.m_DEMINUSVA;
    // Reverses the degree written by Dialogo_a_BD(): 2 sets the flag, while 0 and 1 clear it. The
    // exact comparison works because that method stores 2.0 itself.
    datos.Minusvalia65 = rs.m_DEGDOMINUSV == 2.0;
    datos.Igualitaria = rs.m_DEPARTICIGUAL;
    datos.Porcentaje = rs.m_DEGDOPARTINIG;
}

// Fixes which column each position of m_aCopia stands for; BD_a_Copia() and Copia_a_BD() both go
// through it, so they cannot disagree on the order. If kColumnasCopia grows, add an entry here
// too: a missing one would be a null member pointer that both loops dereference.
const std::array<QString CIntervSet::*, CMtoIntervDlg::kColumnasCopia>& CMtoIntervDlg::ColumnasCopia()
{
    static const std::array<QString CIntervSet::*, kColumnasCopia> columnas = {
        &CIntervSet::m_CDPROVIN, &CIntervSet::m_CDMUNICI, &CIntervSet::m_CDSIGLAS, &CIntervSet::m_DENIF,
        &CIntervSet::m_DENOMBRE, &CIntervSet::m_DECODPOS, &CIntervSet::m_DENOMVIA, &CIntervSet::m_DENUMERO,
        &CIntervSet::m_DEESCALE, &CIntervSet::m_DEPISO,   &CIntervSet::m_DEPUERTA, &CIntervSet::m_DETLF,
    };
    return columnas;
}

// Keeps identity and address only. Role, kinship, shares and codes are not copied, as they belong
// to one declaration or one row.
void CMtoIntervDlg::BD_a_Copia()
{
    for (size_t i = 0; i < kColumnasCopia; ++i)
        m_aCopia[i] = (*m_pIntervSet).*ColumnasCopia()[i];
}

void CMtoIntervDlg::Copia_a_BD()
{
    // Empty copies are skipped, so those columns keep the value the new row already has.
    for (size_t i = 0; i < kColumnasCopia; ++i)
        siNoVacio((*m_pIntervSet).*ColumnasCopia()[i], m_aCopia[i]);
}

// ---- Inserts and updates -------------------------------------------------------------------

void CMtoIntervDlg::InsertarFila(const std::function<void(const QString& sCodigo)>& rellenar,
                                 const std::function<bool()>& reintentar, const QString& sCodigoAnterior)
{
    // Each turn begins a new row, lets rellenar fill it and saves it. Since rellenar runs again
    // after a duplicate key, it must be repeatable and must take the code from its argument.
    for (int intento = 1;; ++intento) {
        // A code kept from a deleted row is tried once. If it turns out to be taken, the second
        // attempt asks CodigoNuevo() for another.
        const QString sCodigo = intento == 1 && !sCodigoAnterior.isEmpty() ? sCodigoAnterior : CodigoNuevo();
        m_pIntervSet->AddNew();
        try {
            rellenar(sCodigo);
            m_pIntervSet->Update();
        } catch (const CDaoException& e) {
            // The unfinished row is dropped both before giving up and before the next AddNew().
            m_pIntervSet->CancelUpdate();
            // The tests run from left to right: another error is rethrown at once, so is the last
            // attempt, and only then is reintentar asked. An empty reintentar means that a
            // duplicate is simply tried again.
            if (e.m_ErrorInfo.m_lErrorCode != kErrorClaveDuplicada || intento >= kIntentosPorFila
                || (reintentar && !reintentar()))
                throw;
            continue;
        }
        // Outside the try block, so an error raised while stamping the saved row does not lead to
        // a second insert.
        Sellar(sCodigo, QDateTime(), false);
        return;
    }
}

// Adds the form's participant to the book in a transaction of its own. bYaExiste lives outside the
// transaction so that the catch block can still tell why the insert failed.
bool CMtoIntervDlg::InsertarIntervinienteVentanaBD()
{
    DoDataExchange(true);
    bool bYaExiste = false;
    try {
        EnTransaccion([&] {
            InsertarFilaLibro(bYaExiste);
            return true;
        });
        return true;
    } catch (const CDaoException& e) {
        if (bYaExiste)
            MostrarMensaje(CargarTexto(IDS_EXISTE_EN_BD_CANCELADA), MB_OK | MB_ICONERROR);
        CExcepcionDao(e).Traducir(true);
        return false;
    }
}

// A duplicate key can come from the code or from the identity. After one, the NIF is searched in
// the book: if found, bYaExiste becomes true and the insert is abandoned; if not, only the code
// clashed and another is tried.
void CMtoIntervDlg::InsertarFilaLibro(bool& bYaExiste)
{
    InsertarFila(
        [&](const QString& sCodigo) {
            // The code is assigned after this call, which restores whatever CDINTERVIN held before
            // it.
            Ventana_a_BD();
            m_pIntervSet->m_CDINTERVIN = sCodigo;
        },
        [&] {
            bYaExiste = !BuscarIntervinienteBD(m_strNif).isEmpty();
            return !bYaExiste;
        });
}

bool CMtoIntervDlg::ActualizarIntervinienteVentanaBD(const QString& sCodigo)
{
    DoDataExchange(true);
    return ProtegerDao(false, [&] {
        return EnTransaccion([&] {
            ReescribirFilaLibro(sCodigo);
            return true;
        });
    });
}

// Rewrites one book row from the form, keeping its code. Both callers run it inside a transaction
// and pass a code they have just found.
void CMtoIntervDlg::ReescribirFilaLibro(const QString& sCodigo)
{
    LocalizarFila(sCodigo);
    // Taken before Ventana_a_BD() nulls the fields, because Sellar() needs the stamp the row had
    // when it was read.
    const QDateTime anterior = m_pIntervSet->m_FETIMESTAMP;
    m_pIntervSet->Edit();
    Ventana_a_BD();
    m_pIntervSet->m_CDINTERVIN = sCodigo;
    m_pIntervSet->Update();
    Sellar(sCodigo, anterior, false);
}

// Counts the declaration's rows with the spouse kinship, leaving out those of presenter and
// representative. It counts rows, so a spouse with two other roles adds 2. pNifUltimo receives the
// NIF of the last row in order and is left untouched when there is none.
int CMtoIntervDlg::ContarConyuges(const QString& sNifExcluido, QString* pNifUltimo)
{
    // In SQL a comparison with NULL is not true, so a row without a role would drop out of NOT IN;
    // the IS NULL test keeps it in the count.
    QString sql = QStringLiteral("SELECT [DENIF] FROM [PAINTERVIN] WHERE [CDDECLAR] = ? AND [CDPARENT] = ? "
                                 "AND ([CDROL] IS NULL OR [CDROL] NOT IN (?, ?))");
    QVariantList parametros{m_sCodDeclar, kConyuge, CONST_ROL_PRESENTADOR, CONST_ROL_REPRESENTANTE};
    if (!sNifExcluido.isEmpty()) {
        // Same care for rows without a NIF: they cannot belong to the excluded participant and
        // still count.
        sql += QStringLiteral(" AND ([DENIF] IS NULL OR [DENIF] <> ?)");
        parametros << sNifExcluido;
    }
    QSqlQuery q = m_pDB->Consultar(sql + QStringLiteral(" ORDER BY [NUMORDEN], [CDINTERVIN]"), parametros);
    int nConyuges = 0;
    while (m_pDB->Siguiente(q)) {
        ++nConyuges;
        if (pNifUltimo)
            *pNifUltimo = q.value(0).toString();
    }
    return nConyuges;
}

// Replaces the rows of sNifAnterior in the declaration by one row per chosen role. An empty NIF
// replaces nothing and just adds. The despues step shares the transaction, so an exception there
// takes the declaration's rows down with it.
bool CMtoIntervDlg::SustituirEnDeclaracion(const QString& sNifAnterior, bool bDesdeVentana,
                                           const std::function<void()>& despues)
{
    if (bDesdeVentana)
        DoDataExchange(true);
    // A copy, so the rows written do not depend on later changes to the dialog's list.
    const QStringList aRoles = m_pIntervieneComo->Roles;
    try {
        return EnTransaccion([&] {
            if (!EscribirEnDeclaracion(sNifAnterior, aRoles, bDesdeVentana))
                return false;
            if (despues)
                despues();
            return true;
        });
    } catch (const CDaoException& e) {
        m_pParticipantes->MostrarErrorBaja(e);
        return false;
    }
}

// Works in a strict order: remember the old rows, delete them, count spouses, insert the new rows.
// It relies on the caller's transaction, because a false return after the deletion must bring the
// old rows back.
bool CMtoIntervDlg::EscribirEnDeclaracion(const QString& sNifAnterior, const QStringList& aRoles, bool bDesdeVentana)
{
    // A role the participant keeps keeps its row's code and order number:
    // the annexes and the declarations generated from it follow that order.
    struct stFilaAnterior
    {
        QString sCodigo;
        QVariant orden;
    };
    // Keyed by role and read before the deletion. If a role appears twice, the row read last
    // replaces the earlier one.
    QHash<QString, stFilaAnterior> aAnteriores;
    if (!sNifAnterior.isEmpty()) {
        QSqlQuery q = m_pDB->Consultar(QStringLiteral("SELECT [CDROL], [CDINTERVIN], [NUMORDEN] FROM [PAINTERVIN] "
                                                      "WHERE [CDDECLAR] = ? AND [DENIF] = ?"),
                                       {m_sCodDeclar, sNifAnterior});
        while (m_pDB->Siguiente(q))
            aAnteriores.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2)});
        m_pParticipantes->BorrarFilasDecl(sNifAnterior, QString());
    }
    // Counted after the deletion, so the participant's own old rows are not taken for another
    // spouse.
    m_nNumConyuges = ContarConyuges(QString());
    if (SeriaSegundoConyuge(aRoles, m_nNumConyuges)) {
        ++m_nNumConyuges;
        MostrarMensaje(CargarTexto(IDS_UN_CONYUGE), MB_OK | MB_ICONWARNING);
        return false;
    }
    for (const QString& sRol : aRoles) {
        const auto anterior = aAnteriores.constFind(sRol);
        const bool bAnterior = anterior != aAnteriores.constEnd();
        // With old role A at order 3 and new roles A and B, A is inserted with its old code and
        // order 3, while B gets a new code and the next order number.
        InsertarFila(
            [&](const QString& sCodigo) {
                const QVariant orden = bAnterior ? anterior->orden : QVariant(qlonglong(SiguienteNumOrden()));
                if (bDesdeVentana)
                    Ventana_a_BD();
                else
                    Copia_a_BD();
                // These values go in after the form, as Ventana_a_BD() clears the row; the code,
                // declaration, role and order number follow for the same reason.
                Dialogo_a_BD();
                CIntervSet& rs = *m_pIntervSet;
                rs.m_CDINTERVIN = sCodigo;
                rs.m_CDDECLAR = m_sCodDeclar;
                rs.m_CDROL = sRol;
                rs.SetFieldValue(QStringLiteral("NUMORDEN"), orden);
            },
            {}, bAnterior ? anterior->sCodigo : QString());
    }
    m_pIntervieneComo->EscribirConyuges();
    return true;
}

// nConyuges must leave out the rows being replaced. With kinship CO and one role chosen, 0 is
// accepted and 1 refused; with no roles nothing would be written, so the answer is false.
bool CMtoIntervDlg::SeriaSegundoConyuge(const QStringList& aRoles, int nConyuges) const
{
    // Every row of the participant takes its kinship.
    return !aRoles.isEmpty() && m_pIntervieneComo->DatosIntervencion.Parentesco == kConyuge && nConyuges > 0;
}

bool CMtoIntervDlg::InsertarIntervinienteDecl(bool bDesdeVentana)
{
    return SustituirEnDeclaracion(QString(), bDesdeVentana);
}

// ---- The flows -----------------------------------------------------------------------------

bool CMtoIntervDlg::Alta()
{
    // A true result does not mean that something was written: it is also returned after telling
    // the user that the participant already exists. A refused spouse or a failed write gives
    // false.
    DoDataExchange(true);
    const bool bEnLibro = !LocalizarIntervinienteBD(m_strNif, QString(), QString()).isEmpty();
    if (m_nModoEdicion == MODO_ALTA_BD) {
        if (bEnLibro) {
            MostrarMensaje(CargarTexto(IDS_EXISTE_EN_BD_CANCELADA), MB_OK | MB_ICONERROR);
            return true;
        }
        return InsertarIntervinienteVentanaBD();
    }
    if (bEnLibro) {
        MostrarMensaje(CargarTexto(IDS_EXISTE_EN_BD_INCLUIR), MB_OK | MB_ICONERROR);
        return true;
    }
    if (!LocalizarIntervinienteDecl(m_strNif, QString()).isEmpty()) {
        MostrarMensaje(CargarTexto(IDS_PARTICIPA_EN_DECLARACION), MB_OK | MB_ICONERROR);
        return true;
    }
    // A second spouse is refused before the user is asked anything.
    const int nConyuges = ProtegerDao(-1, [&] { return ContarConyuges(QString()); });
    // ContarConyuges() cannot return a negative number, so -1 marks a read that failed and is not
    // mistaken for no spouses.
    if (nConyuges < 0)
        return false;
    if (SeriaSegundoConyuge(m_pIntervieneComo->Roles, nConyuges)) {
        m_nNumConyuges = nConyuges + 1;
        MostrarMensaje(CargarTexto(IDS_UN_CONYUGE), MB_OK | MB_ICONWARNING);
        return false;
    }
    // Asked first: the declaration's rows and the book's row are then
    // written whole or not at all, with no window open while they are.
    const bool bEnLibroTambien = MostrarMensaje(CargarTexto(IDS_GUARDAR_EN_BD), MB_YESNO | MB_ICONQUESTION) == IDYES;
    bool bYaExiste = false;
    const bool bEscrito = SustituirEnDeclaracion(QString(), true, [&] {
        if (!bEnLibroTambien)
            return;
        // Another user may have kept the same identity meanwhile.
        if (!BuscarIntervinienteBD(m_strNif).isEmpty())
            m_pIntervSet->Delete();
        InsertarFilaLibro(bYaExiste);
    });
    // bYaExiste is set only when the book refused the identity, so other failures do not show this
    // text.
    if (!bEscrito && bYaExiste)
        MostrarMensaje(CargarTexto(IDS_EXISTE_EN_BD_CANCELADA), MB_OK | MB_ICONERROR);
    return bEscrito;
}

bool CMtoIntervDlg::Modificar()
{
    // Copied before anything moves the recordset or the form supplies a new NIF; the searches
    // below need the NIF the participant had.
    const QString sNifAnterior = m_pIntervSet->m_DENIF;
    if (m_nModoEdicion == MODO_MODIFICACION_BD) {
        if (!LocalizarIntervinienteCualquierDecl(sNifAnterior, QString()).isEmpty()
            && MostrarMensaje(CargarTexto(IDS_PARTICIPA_EN_DECLARACIONES), MB_YESNO) != IDYES)
            return true;
        // A failed read must not pass for a row another user took away.
        const QString sCodigo = BuscarIntervinienteBD(sNifAnterior);
        // If the row is no longer in the book there is nothing to update, and the flow ends with
        // true.
        return sCodigo.isEmpty() || ActualizarIntervinienteVentanaBD(sCodigo);
    }

    DoDataExchange(true);
    if (EsPersona(m_strNif)) {
        // A separator that could not be read would store the name run
        // together: the error is told once, and the form stays.
        CErroresDiferidos errores;
        m_pDocumento->GenerarCadBD(m_strNombreBD, m_strApellido1, m_strApellido2, m_strNombre);
        if (errores.HayErrores())
            return false;
    } else {
        m_strNombreBD = m_strRazon;
    }
    // SustituirEnDeclaracion() reads the form again, so the members go out to it first.
    DoDataExchange(false);

    // The participant's own rows are not a second spouse, whatever NIF
    // the form now gives it.
    QString sNifUltimo;
    const int nConyuges = ProtegerDao(-1, [&] { return ContarConyuges(sNifAnterior, &sNifUltimo); });
    if (nConyuges < 0)
        return false;
    m_nNumConyuges = nConyuges;
    // With another participant as spouse, the count is 1; giving this one CO under a different NIF
    // makes it 2, which is refused. With no other spouse, sNifUltimo is empty and the count stops
    // at 1.
    if (m_pIntervieneComo->DatosIntervencion.Parentesco == kConyuge && m_strNif != sNifUltimo)
        ++m_nNumConyuges;
    if (m_nNumConyuges >= 2) {
        MostrarMensaje(CargarTexto(IDS_UN_CONYUGE), MB_OK | MB_ICONWARNING);
        return false;
    }
    // The declaration's rows and the participant's book row are written
    // whole or not at all; the user hears of the book's row once written.
    QString sCodigoLibro;
    // The book is searched by the old NIF, as its row still carries that one until
    // ReescribirFilaLibro() stores the form. An empty code leaves the book alone and suppresses
    // the notice below.
    if (!SustituirEnDeclaracion(sNifAnterior, true, [&] {
            sCodigoLibro = BuscarIntervinienteBD(sNifAnterior);
            if (!sCodigoLibro.isEmpty())
                ReescribirFilaLibro(sCodigoLibro);
        }))
        return false;
    if (!sCodigoLibro.isEmpty())
        MostrarMensaje(CargarTexto(IDS_ACTUALIZAR_EN_BD), MB_OK | MB_ICONINFORMATION);
    return true;
}

void CMtoIntervDlg::Baja(bool bEnDeclaracion)
{
    // Copied first, because the row it comes from is about to be deleted and the later searches
    // still need it.
    const QString sNif = m_pIntervSet->m_DENIF;
    if (bEnDeclaracion) {
        BD_a_ListaRoles(sNif, QString());
        // This question is put only for a participant with exactly one role; otherwise
        // EliminarRegistroActual() is called straight away.
        if (m_pIntervieneComo->Roles.size() != 1
            || MostrarMensaje(CargarTexto(IDS_BAJA_DE_DECLARACION), MB_YESNO | MB_ICONQUESTION) == IDYES)
            EliminarRegistroActual();
        if (!LocalizarIntervinienteBD(sNif, QString(), QString()).isEmpty()
            && MostrarMensaje(CargarTexto(IDS_BAJA_TAMBIEN_DE_BD), MB_YESNO | MB_ICONQUESTION) == IDYES)
            EliminarRegistroActual();
        return;
    }
    // When the row was not deleted, the default presenter stays as it is.
    if (!m_pParticipantes->EliminarFilaActual())
        return;
    // An empty NIF would equal an unset preference, hence the first test. Here the NIF alone
    // decides, without comparing names.
    if (!sNif.isEmpty() && nifPresentador() == sNif)
        fijarPresentador(QString(), QString());
    if (!LocalizarIntervinienteCualquierDecl(sNif, QString()).isEmpty())
        MostrarMensaje(CargarTexto(IDS_ELIMINADO_PARTICIPA), MB_OK | MB_ICONINFORMATION);
}
