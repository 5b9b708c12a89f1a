/*
 * Loads form plug-ins and hands out one lasting object for each file. CargarModelos filters the
 * names and passes each path to Cargar, which looks in a process-wide map and opens the library
 * only when the path is new. A loaded module then answers ModInfo and CrearModelo through the two
 * function pointers found at load time. EntradasModelo::Informar is the plug-in's side of that
 * exchange: it fills the texts that ModInfo asks for.
 */
#include "foundation/cargadormodelos.h"

#include "foundation/textos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <map>
#include <memory>

namespace {

// The plug-ins loaded so far, by path. Never destroyed, so that no plug-in is
// unloaded while the process ends and documents or texts of it may be alive.
std::map<QString, std::unique_ptr<CModuloModelo>>& modulosCargados()
{
    static auto* modulos = new std::map<QString, std::unique_ptr<CModuloModelo>>;
    return *modulos;
}

// The plug-in in the library at that clean path; the library is closed again
// unless both entry points are there.
std::unique_ptr<CModuloModelo> abrirModulo(const QString& sRuta, QString& sError)
{
    CBibliotecaDinamica biblioteca;
    if (!biblioteca.Abrir(sRuta)) {
        sError = QStringLiteral("No se puede cargar el módulo %1: %2").arg(sRuta, biblioteca.GetError());
        return nullptr;
    }
    // Both names are looked up before either is judged; on a failed return the local library
    // object goes out of scope and closes the file.
    const auto pCrear = biblioteca.Funcion<FuncionCrearModelo>(CCargadorModelos::kCrearModelo);
    const auto pInfo = biblioteca.Funcion<FuncionModInfo>(CCargadorModelos::kModInfo);
    if (!pCrear || !pInfo) {
        sError = QStringLiteral("El módulo %1 no es un modelo: le falta %2.")
                     .arg(sRuta, QLatin1String(pCrear ? CCargadorModelos::kModInfo : CCargadorModelos::kCrearModelo));
        return nullptr;
    }
    // Moving the library hands over the same handle, so the two pointers just taken from it stay
    // valid inside the module.
    return std::make_unique<CModuloModelo>(std::move(biblioteca), pCrear, pInfo);
}

const CModuloModelo* cargar(const QString& sRuta, QString& sError)
{
    if (sRuta.isEmpty() || !QDir::isAbsolutePath(sRuta)) {
        sError = QStringLiteral("La ruta del módulo no es absoluta: %1").arg(sRuta);
        return nullptr;
    }
    // Different spellings must meet in one map entry: "/p/./a.so" and "/p/x/../a.so" both become
    // "/p/a.so". Symbolic links are not resolved.
    const QString ruta = QDir::cleanPath(sRuta);
    auto& modulos = modulosCargados();
    if (const auto it = modulos.find(ruta); it != modulos.end())
        return it->second.get();
    // A failure is not stored, so a later call for the same path tries the file again.
    std::unique_ptr<CModuloModelo> modulo = abrirModulo(ruta, sError);
    if (!modulo)
        return nullptr;
    // The map holds pointers, so the address returned here stays the same however many modules are
    // added later.
    return modulos.emplace(ruta, std::move(modulo)).first->second.get();
}

} // namespace

// The path is read from the member, not from the parameter, which has been moved from by then.
// This relies on m_biblioteca being declared before m_pInstancia.
CModuloModelo::CModuloModelo(CBibliotecaDinamica biblioteca, FuncionCrearModelo pCrear, FuncionModInfo pInfo)
    : m_biblioteca(std::move(biblioteca))
    , m_pCrear(pCrear)
    , m_pInfo(pInfo)
    , m_pInstancia(std::make_unique<QLibrary>(m_biblioteca.GetRuta()))
{
}

bool CModuloModelo::ModInfo(QString& sCodigo, QString& sVersion, QString& sDescripcion, QString& sEtiquetaFecha) const
{
    // Emptied first so that a text the plug-in leaves unset cannot show a value from an earlier
    // call.
    for (QString* s : {&sCodigo, &sVersion, &sDescripcion, &sEtiquetaFecha})
        s->clear();
    return m_pInfo(&sCodigo, &sVersion, &sDescripcion, &sEtiquetaFecha) != 0;
}

CTesalDoc* CModuloModelo::CrearModelo() const
{
    return m_pCrear();
}

const CModuloModelo* CCargadorModelos::Cargar(const QString& sRuta, QString* pError)
{
    QString sError;
    // On success sError stays empty, and the caller's text is overwritten with that, which clears
    // an older reason.
    const CModuloModelo* pModulo = cargar(sRuta, sError);
    if (pError)
        *pError = sError;
    return pModulo;
}

QStringList CCargadorModelos::BibliotecasConocidas()
{
    // The build names the plug-ins it makes (modelo_add_plugin).
    return QString::fromLatin1(MODELO_BIBLIOTECAS_FORMAS).split(u' ', Qt::SkipEmptyParts);
}

QList<stModeloCargado> CCargadorModelos::CargarModelos(const QString& sCarpeta, const QStringList& aFicheros,
                                                        QStringList* pRechazos)
{
    QList<stModeloCargado> aModelos;
    if (!QDir::isAbsolutePath(sCarpeta))
        return aModelos;
    const QDir carpeta(sCarpeta);
    for (const QString& sFichero : aFicheros) {
        // Only a bare file name: nothing outside the folder.
        if (sFichero.isEmpty() || sFichero.contains(u'/'))
            continue;
        const QString sRuta = carpeta.absoluteFilePath(sFichero);
        if (!QFileInfo(sRuta).isFile())
            continue;
        QString sError;
        stModeloCargado modelo;
        modelo.pModulo = Cargar(sRuta, &sError);
        // ModInfo is asked only of a loaded module, so one non-empty sError covers both kinds of
        // failure. A module refused here remains in the map.
        if (modelo.pModulo
            && !modelo.pModulo->ModInfo(modelo.sCodigo, modelo.sVersion, modelo.sDescripcion, modelo.sEtiquetaFecha))
            sError = QStringLiteral("El módulo %1 no da la información de su modelo.").arg(sRuta);
        if (!sError.isEmpty()) {
            if (pRechazos)
                *pRechazos << sError;
            continue;
        }
        aModelos << modelo;
    }
    return aModelos;
}

int EntradasModelo::Informar(const stTextos& textos, const QString& sClaveVersion, QString* pCodigo,
                             QString* pVersion, QString* pDescripcion, QString* pEtiquetaFecha)
{
    *pCodigo = CargarTexto(textos.nCodigo);
    *pVersion = CargarTexto(textos.nVersion);
    *pDescripcion = CargarTexto(textos.nDescripcion);
    *pEtiquetaFecha = CargarTexto(textos.nEtiquetaFecha);
    // Only the date label decides the result: the other three texts may be empty and the answer is
    // still 1.
    if (pEtiquetaFecha->isEmpty())
        return 0;
    // A label "Fecha" with the key "V2" gives "Fecha;V2"; without a key the label stays as loaded.
    if (!sClaveVersion.isEmpty())
        *pEtiquetaFecha += u';' + sClaveVersion;
    return 1;
}

QString CCargadorModelos::RutaEnPrograma(const QString& sFichero)
{
    // applicationDirPath needs an application object, hence the empty answer before one exists.
    if (!QCoreApplication::instance())
        return QString();
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(sFichero);
}
