/*
 * Looks up the typed identification in the census service and carries the answer into the
 * participant form. WebService_GetInformacion checks the number and makes the call; LeerCenso cuts
 * the answer into records in m_aCenso, and TomarRegistroCenso writes the chosen one to the form.
 * DoDataExchange(true) brings the controls into the members and false sends them back, so the
 * members are changed between the two calls to keep what the user typed.
 */
#include "dialogs/participants/mtointervdlg.h"

#include "dialogs/filing/nuevonifdlg.h"
#include "dialogs/participants/intervienecomodlg.h"
#include "dialogs/participants/nifduplicadodlg.h"
#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "services/soapcenso.h"

#include <optional>

// The census look-up of the form: the call, and its answer into the form
// through the new-NIF notice and the duplicate-NIF chooser.

namespace {

const QString kSeparador = QStringLiteral(";");
constexpr int kCamposPorRegistro = 16;
// Census statuses.
constexpr int kSinRegistro = -3;
constexpr int kSinPermiso = -4;
const QString kEstadoSinRegistro = QStringLiteral("-3");
// A record's fields from the sixth on, in the answer's order.
constexpr int kPrimerCampoDomicilio = 5;
// The position in this table is the field's position after the five identity fields: field 5 goes
// to Siglas and field 15 to FechaNacimiento. Reordering it would put values in the wrong members.
QString CensoRegistro::* const kCamposDomicilioCenso[] = {
    &CensoRegistro::Siglas,    &CensoRegistro::NombreVia, &CensoRegistro::Numero,    &CensoRegistro::Escalera,
    &CensoRegistro::Piso,      &CensoRegistro::Puerta,    &CensoRegistro::Provincia, &CensoRegistro::Municipio,
    &CensoRegistro::CodPostal, &CensoRegistro::Telefono,  &CensoRegistro::FechaNacimiento,
};
// Eleven members and the five fields before them make 16. Changing the table without the constants
// stops the build instead of shifting fields at run time.
static_assert(std::size(kCamposDomicilioCenso) == kCamposPorRegistro - kPrimerCampoDomicilio);

// The fields the answer holds after the status and the count, each ended by
// the separator (the last one may lack it).
qsizetype numeroDeCampos(const QString& sResto)
{
    if (sResto.isEmpty())
        return 0;
    // Both "a;b;" and "a;b" count as two fields.
    return sResto.count(kSeparador) + (sResto.endsWith(kSeparador) ? 0 : 1);
}

} // namespace

// Cuts the first column off the line, which shrinks with each call: "a;b" gives a and leaves b,
// and the next call gives b and leaves nothing. From then on each call returns an empty text, so
// missing final fields read as empty.
QString CMtoIntervDlg::GetColumna(QString& sLinea, const QString& sSeparador)
{
    if (sLinea.isEmpty())
        return QString();
    const qsizetype nPos = sLinea.indexOf(sSeparador);
    if (nPos < 0)
        return std::exchange(sLinea, QString());
    const QString sColumna = sLinea.left(nPos);
    sLinea.remove(0, nPos + sSeparador.size());
    return sColumna;
}

bool CMtoIntervDlg::Es_DocIdentif_QX(const QString&)
{
    return false;
}

// True means that the service answered and the answer was passed on, even if LeerCenso then
// refused it or the user chose no record.
bool CMtoIntervDlg::WebService_GetInformacion()
{
    DoDataExchange(true);
    if (m_strNif.isEmpty())
        return false;
    if (!CTesalDoc::Es_Documento_Identificacion_Valido(m_strNif, true)) {
        m_strNif.clear();
        DoDataExchange(false);
        MostrarMensaje(CargarTexto(IDS_NIF_NO_VALIDO), MB_OK | MB_ICONERROR);
        m_edtNif.setFocus();
        return false;
    }

    // Emptied before the call because LeerCenso only appends; records of an earlier look-up would
    // otherwise mix with the new ones.
    m_aCenso.clear();
    CTesalApp* app = CTesalApp::Actual();
    QString sResultado;
    int nEstado = 0;
    QString sTextoEstado;
    bool bEncontrado = false;
    {
        CSoapCenso censo;
        bEncontrado = app && censo.GetInformacion(app->m_strUsuario, app->m_strPassword, m_strNif, sResultado);
        // The error and its text are copied out while the service object still exists; it is
        // destroyed at the end of this block.
        nEstado = censo.GetLastError();
        sTextoEstado = censo.GetTextLastError();
    }
    if (bEncontrado) {
        MostrarDatosIntervinientes(sResultado);
        return true;
    }
    if (nEstado == kSinRegistro) {
        // A number unknown to the census starts an empty participant. Clearing the form would take
        // the typed number too, so it is saved and put back.
        const QString sNif = m_strNif;
        LimpiarInterviniente();
        m_strNif = sNif;
        DoDataExchange(false);
        RevisarEstadoBotones();
        Cambio_de_Foco();
        return false;
    }
    MostrarMensaje(sTextoEstado, MB_OK | MB_ICONERROR);
    // A user without permission ends the window, and the host is told. After
    // any other failure what the user typed stays: the look-up can be tried
    // again.
    if (nEstado == kSinPermiso) {
        done(IDCANCEL);
        if (app)
            app->ProcessWndProcException(nullptr);
    }
    return false;
}

// The answer is the status, the count and then 16 fields per record, all separated by semicolons.
// It is taken by value because GetColumna consumes it.
bool CMtoIntervDlg::LeerCenso(QString sResto, QString& sEstado, QString& sCuenta, QString& sNifNuevo)
{
    sEstado = GetColumna(sResto, kSeparador);
    sCuenta = GetColumna(sResto, kSeparador);
    // A negative count is taken as zero. With a count of 1, an answer of 17 fields is refused
    // below, while one of 15 passes and its sixteenth field reads as empty.
    const int nRegistros = qMax(0, int(Currency2Double(sCuenta)));
    // A separator inside a value would shift every later field.
    if (numeroDeCampos(sResto) > qsizetype(nRegistros) * kCamposPorRegistro)
        return false;

    // Keeps the first record number that differs from the one in the form. Being optional, it also
    // counts an empty number as found, so a later record does not replace it.
    std::optional<QString> nifNuevo;
    QStringList campos;
    for (int i = 0; i < nRegistros * kCamposPorRegistro; ++i) {
        campos << GetColumna(sResto, kSeparador);
        if (campos.size() == 1 && !nifNuevo && campos.first() != m_edtNif.text())
            nifNuevo = campos.first();
        if (campos.size() < kCamposPorRegistro)
            continue;
        CensoRegistro registro;
        registro.Nif = campos.at(0);
        registro.PersonaFisica = CTesalDoc::Tratar_como_NIF(registro.Nif);
        // A person's name is in field 1 with the surnames in 2 and 3; an organisation has its name
        // in field 4 and no surnames.
        registro.Nombre = registro.PersonaFisica ? campos.at(1) : campos.at(4);
        if (registro.PersonaFisica) {
            registro.Apellido1 = campos.at(2);
            registro.Apellido2 = campos.at(3);
        }
        for (qsizetype i = kPrimerCampoDomicilio; i < kCamposPorRegistro; ++i)
            registro.*kCamposDomicilioCenso[i - kPrimerCampoDomicilio] = campos.at(i);
        m_aCenso << registro;
        campos.clear();
    }
    sNifNuevo = nifNuevo.value_or(QString());
    return true;
}

void CMtoIntervDlg::MostrarDatosIntervinientes(const QString& sResultado)
{
    QString sEstado;
    QString sCuenta;
    QString sNifNuevo;
    if (!LeerCenso(sResultado, sEstado, sCuenta, sNifNuevo)) {
        MostrarMensaje(CargarTexto(IDS_CENSO_NO_VALIDO), MB_OK | MB_ICONWARNING);
        return;
    }
    const bool bNifNuevo = !sNifNuevo.isEmpty();
    if (bNifNuevo)
        CNuevoNifDlg(sNifNuevo, this).DoModal();

    CNifDuplicadoDlg selector(m_aCenso, this);
    if (sCuenta == QLatin1String("1")) {
        if (!m_aCenso.isEmpty())
            TomarRegistroCenso(m_aCenso.first());
    } else if (sEstado == kEstadoSinRegistro) {
        return;
    } else if (selector.DoModal() == IDOK && selector.Seleccion > 0) {
        // Seleccion counts from 1, so a choice of 2 takes the record at index 1, and 0 means none
        // was chosen.
        TomarRegistroCenso(m_aCenso.value(selector.Seleccion - 1));
    } else if (bNifNuevo) {
        // No record was chosen, but the census gave another number: only that number is taken, and
        // the rest of the form stays as typed.
        DoDataExchange(true);
        m_strNif = sNifNuevo;
        DoDataExchange(false);
        RevisarEstadoBotones();
    }
}

void CMtoIntervDlg::TomarRegistroCenso(const CensoRegistro& registro)
{
    const CTesalDoc& doc = *m_pDocumento;
    // A code the lists do not know leaves the list as it is.
    const auto elegir = [](QComboBox& combo, const QString& sCodigo, const QStringList& aCodigos,
                           const QStringList& aNombres) {
        const QString sNombre = TraducirCodigo(sCodigo, aCodigos, aNombres);
        if (!sNombre.isEmpty())
            SeleccionarEnLista(combo, sNombre);
    };
    elegir(m_domicilio.m_cmbSiglas, registro.Siglas, doc.GetCodSiglas(), doc.GetNomSiglas());
    elegir(m_domicilio.m_cmbProvincia, registro.Provincia, doc.GetCodProvincias(), doc.GetNomProvincias());
    // The handler must run between the two choices, so that the municipality lists are read after
    // the new province has taken effect.
    OnSelchangeProvincia();
    elegir(m_domicilio.m_cmbMunicipio, registro.Municipio, doc.GetCodMunicipios(), doc.GetNomMunicipios());

    // Brings in the lists just set and the fields the census does not supply; without it the
    // exchange below would overwrite them with old member values.
    DoDataExchange(true);
    m_strNif = registro.Nif;
    m_strApellido1 = registro.Apellido1;
    m_strApellido2 = registro.Apellido2;
    // Name and company name exclude each other. The one that does not apply is cleared so that
    // nothing remains from the previous participant.
    m_strNombre = registro.PersonaFisica ? registro.Nombre : QString();
    m_strRazon = registro.PersonaFisica ? QString() : registro.Nombre;
    for (const CCampoCenso& c : CamposCenso())
        m_domicilio.*c.campo = registro.*c.censo;
    // The census writes dates as dd/mm/yyyy, whatever the user's locale.
    m_pIntervieneComo->DatosIntervencion.FechaNacimiento = Str2Time(registro.FechaNacimiento);
    DoDataExchange(false);

    // Values set by code do not make a field lose the focus, so the handlers that normally follow
    // typing are called here.
    if (registro.PersonaFisica)
        OnKillfocusApellido();
    else
        OnKillfocusRazon();
    OnKillfocusNum();
}
