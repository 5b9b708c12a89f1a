#include "plorinapp.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"
#include "database/excepciondao.h"
#include "database/paramuserset.h"
#include "database/presenciabasedatos.h"
#include "database/versiondatos.h"
#include "document/declaracionesguardadas.h"
#include "foundation/ficherosistema.h"
#include "foundation/traza.h"
#include "services/parametrosws.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QAbstractButton>
#include <QLockFile>
#include <QMessageBox>
#include <QStandardPaths>

#include <optional>

namespace {

const QString kBaseDatos = QStringLiteral("/BD/BDUsuario.db");
// The files the engine may keep beside a database: a journal left by a save
// cut short goes with it, for the engine to finish its work on the copy.
const QString kAcompanantes[] = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

// A database moves from the program folder in steps that a crash may cut
// short, each leaving its own file: the copy until it is checked, beside its
// place; then the old database set aside until the copy is in place.
QString RutaCopiaTraslado(const QString& destino)
{
    return destino + QStringLiteral(".traslado");
}

QString RutaApartadaTraslado(const QString& antigua)
{
    return antigua + QStringLiteral(".trasladada");
}

// Removes a database file and the engine's files beside it.
void BorrarConAcompanantes(const QString& ruta)
{
    QFile::remove(ruta);
    for (const QString& sufijo : kAcompanantes)
        QFile::remove(ruta + sufijo);
}

// Renames a database file with the engine's files beside it; false, with
// the files as they were and why in `sError`, when the database itself
// would not move.
bool RenombrarConAcompanantes(const QString& origen, const QString& destino, QString& sError)
{
    QFile base(origen);
    if (!base.rename(destino)) {
        sError = base.errorString();
        return false;
    }
    for (const QString& sufijo : kAcompanantes)
        if (QFile::exists(origen + sufijo))
            QFile::rename(origen + sufijo, destino + sufijo);
    return true;
}

// Puts the checked copy of the old database, now set aside, in its place;
// when it cannot go there the old database goes back where it was, the copy
// is removed, and `sError` says why.
bool ColocarCopia(const QString& copia, const QString& destino, const QString& apartada, const QString& antigua,
                  QString& sError)
{
    const int nError = ColocarSinReemplazar(copia, destino);
    if (nError == 0)
        return true;
    QString sOtro;
    RenombrarConAcompanantes(apartada, antigua, sOtro);
    BorrarConAcompanantes(copia);
    sError = CausaErrorSistema(nError);
    return false;
}

// Copies the database `origen` with the files beside it to `copia`, brings
// the copy up to date and opens it to check it; on failure removes what was
// copied and says why in `sError`.
bool CopiarBaseDatos(const QString& origen, const QString& copia, QString& sError)
{
    QDir().mkpath(QFileInfo(copia).absolutePath());
    const auto deshacer = [&copia] {
        BorrarConAcompanantes(copia);
        return false;
    };
    QFile base(origen);
    if (!base.copy(copia)) {
        sError = base.errorString();
        return deshacer();
    }
    for (const QString& sufijo : kAcompanantes) {
        QFile acompanante(origen + sufijo);
        if (acompanante.exists() && !acompanante.copy(copia + sufijo)) {
            sError = acompanante.errorString();
            return deshacer();
        }
    }
    try {
        CVersionDatos::Actualizar(copia);
        CDaoDatabase comprobada;
        comprobada.Open(copia);
        comprobada.Close();
    } catch (const CDaoException& e) {
        sError = e.m_ErrorInfo.m_strDescription;
        return deshacer();
    }
    return true;
}

// Why the database could not be had: for the file's own conditions and for
// a file another user holds the message a save gives (what happened, and
// what to do), else the error's own text.
QString MotivoFallo(const CDaoException& e)
{
    switch (e.m_ErrorInfo.m_lErrorCode) {
    case 3260:
    case DAO_DISCO_LLENO:
    case DAO_SOLO_LECTURA:
    case DAO_ERROR_DISCO:
    case DAO_FICHERO_DANADO: {
        CExcepcionDao traductor(e);
        traductor.Traducir(false);
        return traductor.GetDescripcion();
    }
    default:
        return e.m_ErrorInfo.m_strDescription;
    }
}

} // namespace

CPlorinApp::CPlorinApp(const QString& rutaBaseDatos)
{
    const QString carpeta = CarpetaDatos();
    SetDirectorio(carpeta);
    m_strDirTraza = carpeta + u'/';
    m_bBaseDatosUsuario = rutaBaseDatos.isEmpty();
    m_strRutaBD = m_bBaseDatosUsuario ? RutaBaseDatosUsuario() : QFileInfo(rutaBaseDatos).absoluteFilePath();
    m_strVersionPrograma = QCoreApplication::applicationVersion();
    CTesalApp::EstablecerActual(this);
}

CPlorinApp::~CPlorinApp()
{
    m_pDB = nullptr;
}

QString CPlorinApp::CarpetaDatos()
{
    const QString programa = QCoreApplication::applicationDirPath();
    if (QFileInfo(programa).isWritable())
        return programa;
    const QString usuario = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(usuario);
    return usuario;
}

QString CPlorinApp::RutaBaseDatosUsuario()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + kBaseDatos;
}

QString CPlorinApp::RutaBaseDatosAntigua()
{
    return QCoreApplication::applicationDirPath() + kBaseDatos;
}

void CPlorinApp::TrasladarBaseDatosAntigua()
{
    const QString antigua = RutaBaseDatosAntigua();
    const QString copia = RutaCopiaTraslado(m_strRutaBD);
    const QString apartada = RutaApartadaTraslado(antigua);
    const bool bCortado = QFileInfo::exists(copia) || QFileInfo::exists(apartada);
    if (!bCortado && (!QFileInfo::exists(antigua) || QFileInfo::exists(m_strRutaBD)))
        return;
    // One move at a time: another instance started at once finds it made.
    QDir().mkpath(QFileInfo(m_strRutaBD).absolutePath());
    QLockFile bloqueo(m_strRutaBD + QStringLiteral(".traslado.bloqueo"));
    bloqueo.setStaleLockTime(0);
    if (!bloqueo.lock())
        return;

    // A move cut short: once the old database was set aside its copy had
    // been checked, and the move is finished; before, what was copied is
    // undone, and the move made again.
    QString sError;
    if (QFileInfo::exists(apartada)) {
        if (!QFileInfo::exists(m_strRutaBD) && QFileInfo::exists(copia))
            ColocarSinReemplazar(copia, m_strRutaBD);
        if (QFileInfo::exists(m_strRutaBD)) {
            BorrarConAcompanantes(apartada);
            BorrarConAcompanantes(copia);
            AvisarTraslado(antigua);
            return;
        }
        RenombrarConAcompanantes(apartada, antigua, sError);
    }
    BorrarConAcompanantes(copia);
    if (!QFileInfo::exists(antigua) || QFileInfo::exists(m_strRutaBD))
        return;

    bool bTrasladada = CopiarBaseDatos(antigua, copia, sError);
    if (bTrasladada && !RenombrarConAcompanantes(antigua, apartada, sError)) {
        BorrarConAcompanantes(copia);
        bTrasladada = false;
    }
    if (bTrasladada)
        bTrasladada = ColocarCopia(copia, m_strRutaBD, apartada, antigua, sError);
    if (!bTrasladada) {
        MostrarMensaje(QStringLiteral("No se ha podido trasladar la base de datos de usuario de \"%1\" a \"%2\":\n%3\n\n"
                                      "Se sigue usando la de \"%1\".")
                           .arg(QDir::toNativeSeparators(antigua), QDir::toNativeSeparators(m_strRutaBD), sError),
                       MB_OK | MB_ICONWARNING);
        m_strRutaBD = antigua;
        return;
    }
    BorrarConAcompanantes(apartada);
    AvisarTraslado(antigua);
}

void CPlorinApp::AvisarTraslado(const QString& antigua)
{
    MostrarMensaje(QStringLiteral("La base de datos de usuario se ha trasladado de la carpeta del programa a la "
                                  "carpeta de datos del usuario, donde se conserva aunque se borre o se instale de "
                                  "nuevo el programa:\n%1\n\nAntes estaba en \"%2\".")
                       .arg(QDir::toNativeSeparators(m_strRutaBD), QDir::toNativeSeparators(antigua)),
                   MB_OK | MB_ICONINFORMATION);
}

bool CPlorinApp::AbrirBaseDatos()
{
    if (m_bBaseDatosUsuario)
        TrasladarBaseDatosAntigua();
    // Creations cut short by a crash leave their files beside the database.
    CDaoDatabase::BorrarRestosDeCreacion(m_strRutaBD);
    auto baseDatos = std::make_unique<CDaoDatabase>();
    std::unique_ptr<CPresenciaBaseDatos> pPresencia;
    const char* szPaso = "crear";
    std::optional<CDaoException> fallo;
    std::optional<CDaoException> falloLimpieza;
    bool bPosterior = false;
    try {
        // Another instance started at once may make it first: the creation
        // decides under its lock, and then this one opens that database.
        if (!QFileInfo::exists(m_strRutaBD))
            CDaoDatabase::Crear(m_strRutaBD);
        pPresencia = std::make_unique<CPresenciaBaseDatos>(m_strRutaBD);
        szPaso = "actualizar";
        bPosterior = CVersionDatos::Actualizar(m_strRutaBD) == CVersionDatos::EActualizacion::Posterior;
        szPaso = "abrir";
        baseDatos->Open(m_strRutaBD);
        if (pPresencia->Sola()) {
            // Opened, the database has rolled back what an update cut short
            // left; the file it kept beside goes.
            CVersionDatos::BorrarRestos(m_strRutaBD);
            try {
                BorrarDeclaracionesSinGuardar(*baseDatos);
            } catch (const CDaoException& e) {
                falloLimpieza = e;
            }
        }
    } catch (const CDaoException& e) {
        fallo = e;
    }
    // Nothing is told while the instances that start wait for this one.
    if (pPresencia)
        pPresencia->Compartir();
    if (fallo) {
        baseDatos.reset();
        MostrarMensaje(QStringLiteral("No se ha podido %1 la base de datos \"%2\":\n%3\n\n"
                                      "El programa se inicia sin base de datos.")
                           .arg(QString::fromLatin1(szPaso), QDir::toNativeSeparators(m_strRutaBD), MotivoFallo(*fallo)),
                       MB_OK | MB_ICONERROR);
        return false;
    }
    m_pPresencia = std::move(pPresencia);
    m_baseDatos = std::move(baseDatos);
    m_pDB = m_baseDatos.get();
    if (bPosterior)
        MostrarMensaje(QStringLiteral("La base de datos de usuario \"%1\" es de una versión del programa posterior a "
                                      "esta: se abre tal como está, sin ponerla al día, y lo que esta versión no "
                                      "conoce de ella no se muestra ni se tiene en cuenta. Para trabajar con ella, "
                                      "instale la última versión del programa.")
                           .arg(QDir::toNativeSeparators(m_strRutaBD)),
                       MB_OK | MB_ICONWARNING);
    if (falloLimpieza)
        CExcepcionDao(*falloLimpieza).Traducir(true);
    CParamUserSet::CargarCuentaServicios(*this);
    return true;
}

int CPlorinApp::MostrarMensaje(const QString& texto, unsigned tipo)
{
    QMessageBox caja(m_pVentana);
    caja.setWindowTitle(QCoreApplication::applicationName());
    caja.setText(texto);
    switch (tipo & 0xF0) {
    case MB_ICONERROR: caja.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: caja.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: caja.setIcon(QMessageBox::Warning); break;
    default: caja.setIcon(QMessageBox::Information); break;
    }
    QList<QMessageBox::StandardButton> botones;
    switch (tipo & 0xF) {
    case MB_OKCANCEL: botones = {QMessageBox::Ok, QMessageBox::Cancel}; break;
    case MB_YESNOCANCEL: botones = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; break;
    case MB_YESNO: botones = {QMessageBox::Yes, QMessageBox::No}; break;
    default: botones = {QMessageBox::Ok}; break;
    }
    for (auto b : botones)
        caja.addButton(b);
    const auto rotular = [&caja](QMessageBox::StandardButton boton, const QString& texto) {
        if (QAbstractButton* b = caja.button(boton))
            b->setText(texto);
    };
    rotular(QMessageBox::Ok, QStringLiteral("Aceptar"));
    rotular(QMessageBox::Yes, QStringLiteral("Sí"));
    rotular(QMessageBox::Cancel, QStringLiteral("Cancelar"));
    const int porDefecto = (tipo & MB_DEFBUTTON2) && botones.size() > 1 ? 1 : 0;
    caja.setDefaultButton(botones.at(porDefecto));

    switch (caja.exec()) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    default: return IDOK;
    }
}

void CPlorinApp::ProcessWndProcException(CDaoException* e)
{
    // No exception: the census service refused the user, whose window has
    // told so and closed; the program goes on, and the trace keeps it.
    if (!e) {
        CrearTrazaServicios()->Traza(QStringLiteral("ERR"),
                                     QStringLiteral("El servicio del censo no da permiso al usuario del programa."));
        return;
    }
    // The translator has already told the user; the program goes on without
    // a usable database.
    m_pDB = nullptr;
}
