#include "foundation/cargadormodelos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <map>
#include <memory>
#include <optional>

namespace {

struct CEntradas
{
    FuncionCrearModelo pCrear;
    FuncionModInfo pInfo;
};

// The only place that talks to the dynamic loader. The file is opened by
// exactly that name (a name with a slash is never searched for) and closed
// again unless both entry points are there.
std::optional<CEntradas> AbrirConEntradas(const QString& sRuta, QString& sError)
{
    void* pBiblioteca = dlopen(QFile::encodeName(sRuta).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!pBiblioteca) {
        sError = QStringLiteral("No se puede cargar el módulo %1: %2").arg(sRuta, QString::fromLocal8Bit(dlerror()));
        return std::nullopt;
    }
    const CEntradas entradas{reinterpret_cast<FuncionCrearModelo>(dlsym(pBiblioteca, CCargadorModelos::kCrearModelo)),
                             reinterpret_cast<FuncionModInfo>(dlsym(pBiblioteca, CCargadorModelos::kModInfo))};
    if (!entradas.pCrear || !entradas.pInfo) {
        dlclose(pBiblioteca);
        sError = QStringLiteral("El módulo %1 no es un modelo: le falta %2.")
                     .arg(sRuta, QLatin1String(entradas.pCrear ? CCargadorModelos::kModInfo
                                                               : CCargadorModelos::kCrearModelo));
        return std::nullopt;
    }
    return entradas;
}

std::map<QString, std::unique_ptr<CModuloModelo>>& modulosCargados()
{
    static std::map<QString, std::unique_ptr<CModuloModelo>> modulos;
    return modulos;
}

const CModuloModelo* cargar(const QString& sRuta, QString& sError)
{
    if (sRuta.isEmpty() || !QDir::isAbsolutePath(sRuta)) {
        sError = QStringLiteral("La ruta del módulo no es absoluta: %1").arg(sRuta);
        return nullptr;
    }
    const QString ruta = QDir::cleanPath(sRuta);
    auto& modulos = modulosCargados();
    if (const auto it = modulos.find(ruta); it != modulos.end())
        return it->second.get();
    if (!QFileInfo(ruta).isFile()) {
        sError = QStringLiteral("No se encuentra el módulo %1.").arg(ruta);
        return nullptr;
    }
    const std::optional<CEntradas> entradas = AbrirConEntradas(ruta, sError);
    if (!entradas)
        return nullptr;
    auto& modulo = modulos[ruta];
    modulo = std::make_unique<CModuloModelo>(ruta, entradas->pCrear, entradas->pInfo);
    return modulo.get();
}

} // namespace

CModuloModelo::CModuloModelo(const QString& sRuta, FuncionCrearModelo pCrear, FuncionModInfo pInfo)
    : m_sRuta(sRuta)
    , m_pCrear(pCrear)
    , m_pInfo(pInfo)
{
}

bool CModuloModelo::ModInfo(QString& sCodigo, QString& sVersion, QString& sDescripcion, QString& sEtiquetaFecha) const
{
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
    const CModuloModelo* pModulo = cargar(sRuta, sError);
    if (pError)
        *pError = sError;
    return pModulo;
}

QString CCargadorModelos::RutaEnPrograma(const QString& sFichero)
{
    if (!QCoreApplication::instance())
        return QString();
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(sFichero);
}
