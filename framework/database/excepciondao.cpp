/*
 * Turns an engine error number into a message in Spanish and decides where that message goes.
 * Traducir picks the text, filling in the item that ExtraerDato takes from the engine's
 * description, notifies the witnesses, and hands the text to the current CErroresDiferidos or,
 * when there is none, to a message box. Error 3343 and the connection errors leave before that
 * common end, the latter through Conexion, which may throw. CFicheroYaDicho holds the last text
 * told about a moved or replaced file, so that one command does not repeat it.
 */
#include "database/excepciondao.h"

#include "database/erroresdiferidos.h"
#include "foundation/tesalapp.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

namespace {

// A file moved or replaced refuses every statement after it, and a command
// runs many: what became of the file is told once for each command. A
// command ends when the event loop it ran from waits again; a dialog's own
// loop, deeper, does not end it.
class CFicheroYaDicho
{
public:
    // Compares the whole text, which includes the file's name, so another file, or a replaced one
    // after a moved one, is still told. A level of -1 means that nothing is remembered.
    static bool Dicho(const QString& sTexto) { return s_nNivel >= 0 && sTexto == s_sTexto; }

    static void Anotar(const QString& sTexto)
    {
        QAbstractEventDispatcher* pDespachador = QAbstractEventDispatcher::instance();
        const QCoreApplication* pApp = QCoreApplication::instance();
        // Forgetting depends on the aboutToBlock signal of the application thread's dispatcher.
        // Without it, or on another thread, nothing is noted and the message can appear again.
        if (!pDespachador || !pApp || QThread::currentThread() != pApp->thread())
            return;
        s_sTexto = sTexto;
        // A command run from the main loop notes level 1. A dialog it opens waits at level 2,
        // which the handler below ignores; when the main loop waits again at level 1, the text is
        // forgotten.
        s_nNivel = QThread::currentThread()->loopLevel();
        // Drops the connection of an earlier note, since s_fin can hold only one and the handler
        // can disconnect only that one.
        QObject::disconnect(s_fin);
        s_fin = QObject::connect(pDespachador, &QAbstractEventDispatcher::aboutToBlock, [] {
            if (QThread::currentThread()->loopLevel() > s_nNivel)
                return;
            s_nNivel = -1;
            s_sTexto.clear();
            QObject::disconnect(s_fin);
        });
    }

private:
    static inline QString s_sTexto;
    static inline int s_nNivel = -1;
    static inline QMetaObject::Connection s_fin;
};

} // namespace

// Leaves both pointers null, so Traducir, which asserts m_pErrorInfo, needs an object made with
// the other constructor.
CExcepcionDao::CExcepcionDao() = default;

// The base part is default-constructed and takes nothing from `e`; the number and description are
// read through m_pErrorInfo, which points into `e`.
CExcepcionDao::CExcepcionDao(const CDaoException& e)
    : m_pExcepcion(&e)
    , m_pErrorInfo(&e.m_ErrorInfo)
{
}

CExcepcionDao::~CExcepcionDao() = default;

bool CExcepcionDao::Traducir(bool mostrar)
{
    Q_ASSERT(m_pErrorInfo);
    const long codigo = m_pErrorInfo->m_lErrorCode;
    QString mensaje;
    bool resultado = true;
    switch (codigo) {
    case 3021:
    case 3045:
    case 3187:
    case 3201:
    case 3260:
    case 3261:
    case 3356:
        mensaje = QStringLiteral("No se puede acceder a los datos porque están siendo utilizados de forma exclusiva "
                                 "por otro usuario. Por favor inténtelo más tarde");
        break;
    case 3022:
        mensaje = QStringLiteral("No se puede añadir el registro pedido por violación de clave primaria o índice");
        break;
    case DAO_FICHERO_DANADO:
        // ExtraerDato brings its own apostrophes, so the texts around it add none.
        mensaje = QStringLiteral("El fichero de base de datos ") + ExtraerDato()
                  + QStringLiteral(" está dañado y no se puede leer ni guardar en él. Restaure una copia de "
                                   "seguridad de la base de datos");
        break;
    case DAO_DISCO_LLENO:
        mensaje = QStringLiteral("No queda espacio en el disco del fichero de base de datos ") + ExtraerDato()
                  + QStringLiteral(". Los cambios no se han guardado. Libere espacio en ese disco y vuelva a "
                                   "intentarlo");
        break;
    case DAO_SOLO_LECTURA:
        mensaje = QStringLiteral("No se puede escribir en el fichero de base de datos ") + ExtraerDato()
                  + QStringLiteral(": el fichero o la carpeta en que está son de sólo lectura. Pida permiso de "
                                   "escritura sobre ambos o trabaje con una copia en una carpeta propia");
        break;
    case DAO_ERROR_DISCO:
        mensaje = QStringLiteral("Error de lectura o escritura en el disco del fichero de base de datos ")
                  + ExtraerDato()
                  + QStringLiteral(". Compruebe que el disco o la unidad de red en que está sigue disponible y vuelva "
                                   "a intentarlo");
        break;
    case DAO_FICHERO_MOVIDO:
    case DAO_FICHERO_SUSTITUIDO:
        // Both codes share the beginning and the end of the text and differ only in the middle,
        // which is enough for CFicheroYaDicho to tell them apart.
        mensaje = QStringLiteral("El fichero de base de datos ") + ExtraerDato()
                  + (codigo == DAO_FICHERO_MOVIDO
                         ? QStringLiteral(" se ha movido o borrado mientras el programa lo tenía abierto")
                         : QStringLiteral(" se ha sustituido por otro mientras el programa lo tenía abierto"))
                  + QStringLiteral(": no se guarda ni se abre nada más de él. Vuelva a poner en su sitio el fichero "
                                   "que el programa abrió, o cierre el programa y vuelva a iniciarlo");
        break;
    case DAO_FILA_BORRADA:
        mensaje = QStringLiteral("Otro usuario ha eliminado el registro. Los cambios no se han guardado");
        break;
    case DAO_FILA_CAMBIADA:
        mensaje = QStringLiteral("Otro usuario ha modificado el registro al mismo tiempo. Los cambios no se han "
                                 "guardado");
        break;
    case DAO_REGLA_DE_VALIDACION:
        mensaje = QStringLiteral("Los datos no cumplen una regla de validación de la base de datos y no se han "
                                 "guardado.\nInformación Técnica: ")
                  + m_pErrorInfo->m_strDescription;
        break;
    case 3024:
    case 3044:
        mensaje = QStringLiteral("No se encuentra el fichero de base de datos ") + ExtraerDato();
        break;
    case 3051:
        mensaje = QStringLiteral("El fichero de la base de datos ") + ExtraerDato()
                  + QStringLiteral(" no se ha podido abrir. Asegúrese de que no tiene el atributo Sólo Lectura y de "
                                   "que otro usuario no lo esté utilizando");
        break;
    case 3061:
    case 3265:
    case 4098:
        mensaje = QStringLiteral("La base de datos de usuario es de una versión anterior al programa. Por favor, "
                                 "revise la instalación");
        break;
    case 3075:
        mensaje = QStringLiteral("Error de recuperación de datos. Asegúrese de que no ha introducido caracteres "
                                 "extraños como el apóstrofe (') o la barra vertical (|), ni fechas inferiores a 1800");
        break;
    case 3163:
        mensaje = QStringLiteral("El campo es demasiado pequeño para insertar los datos que ha introducido.\n"
                                 "Información Técnica: ")
                  + ExtraerDato();
        break;
    case 3200:
        mensaje = QStringLiteral("El registro no se puede cambiar ni borrar porque la tabla ") + ExtraerDato()
                  + QStringLiteral(" hace referencia al mismo");
        break;
    case 3315:
        mensaje = QStringLiteral("El campo ") + ExtraerDato()
                  + QStringLiteral(" no puede contener una cadena de longitud cero");
        break;
    case 3343:
        // Stored for the host, never shown.
        m_strMensaje = QStringLiteral("El fichero de base de datos ") + ExtraerDato()
                       + QStringLiteral(" tiene un formato no reconocido");
        // Returns past the common end, so neither the witnesses nor a CErroresDiferidos hear of
        // this error.
        return true;
    case 3043:
    case 3078:
        return Conexion();
    default:
        // The two-argument arg replaces both marks in one pass, so a "%1" inside the engine's
        // description stays as it is.
        mensaje = QStringLiteral("Error no traducido. Código %1. Mensaje: %2")
                      .arg(QString::number(codigo), m_pErrorInfo->m_strDescription);
        // An unknown number is still shown and stored like the others; only the result tells the
        // caller.
        resultado = false;
        break;
    }
    // Outside the test of `mostrar`, so a translation made without showing it counts for the
    // witnesses too.
    CTestigoErrores::Notar();
    if (mostrar) {
        const bool bFichero = codigo == DAO_FICHERO_MOVIDO || codigo == DAO_FICHERO_SUSTITUIDO;
        // False for every code but the two file ones, so other errors are shown each time they
        // happen.
        const bool bDicho = bFichero && CFicheroYaDicho::Dicho(mensaje);
        if (CErroresDiferidos* pDiferidos = CErroresDiferidos::Actual())
            pDiferidos->Anotar(mensaje, bDicho);
        else if (!bDicho)
            MostrarMensaje(mensaje, MB_OK | MB_ICONERROR);
        // Runs also when the text went to a CErroresDiferidos, so a repeat in the same command
        // counts as told although the message box comes later.
        if (bFichero && !bDicho)
            CFicheroYaDicho::Anotar(mensaje);
    }
    m_strMensaje = mensaje;
    return resultado;
}

// Reached for the connection codes whatever `mostrar` says. The host's m_pDB decides: with a
// database the error is thrown onward, without one it is handed to the host and the caller goes
// on.
bool CExcepcionDao::Conexion()
{
    CTesalApp* app = CTesalApp::Actual();
    if (app && app->m_pDB) {
        MostrarMensaje(QStringLiteral("Se ha perdido la conexión con la base de datos. Por favor, verifique la "
                                      "conexión de red. La aplicación se cerrará."),
                       MB_OK | MB_ICONERROR);
        // Throws a copy of the caught exception, not this wrapper, whose pointers refer to the
        // object the handler is holding.
        throw CDaoException(*m_pExcepcion);
    }
    MostrarMensaje(QStringLiteral("No ha sido posible establecer conexión con la base de datos. Por favor, "
                                  "verifique la conexión de red."),
                   MB_OK | MB_ICONERROR);
    if (app)
        app->ProcessWndProcException(this);
    // The user has been told already, so GetDescripcion gives an empty text, and the true below
    // says that the number was known.
    m_strMensaje.clear();
    return true;
}

// From "No existe 'datos.mdb' aquí" it finds the blank and apostrophe, skips both, cuts at the
// next apostrophe and returns 'datos.mdb'. Without that pair it skips one character, which suits a
// description that opens with the apostrophe. With no closing apostrophe the result is just the
// two apostrophes.
QString CExcepcionDao::ExtraerDato() const
{
    const QString& descripcion = m_pErrorInfo->m_strDescription;
    const qsizetype par = descripcion.indexOf(QLatin1String(" '"));
    const QString resto = par >= 0 ? descripcion.mid(par + 2) : descripcion.mid(1);
    const qsizetype cierre = resto.indexOf(u'\'');
    const QString dato = cierre >= 0 ? resto.left(cierre) : QString();
    return u'\'' + dato + u'\'';
}
