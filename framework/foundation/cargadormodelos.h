#pragma once

#include "foundation/bibliotecadinamica.h"

#include <QList>
#include <QLibrary>
#include <QString>
#include <QStringList>

#include <memory>
#include <new>
#include <type_traits>

class CTesalDoc;

// The entry points every form plug-in exports with C linkage, under the names
// CCargadorModelos::kCrearModelo and kModInfo:
// - DllCrearModelo: a new document of the form on the host's database, null
//   when none could be made; the caller owns it and deletes it through its
//   virtual destructor.
// - DllModInfo: fills model code, version, description and the label of the
//   date field; non-zero on success.
using FuncionCrearModelo = CTesalDoc* (*)();
using FuncionModInfo = int (*)(QString* pCodigo, QString* pVersion, QString* pDescripcion, QString* pEtiquetaFecha);

// MODELO_PLUGIN(CDocumento [, sClaveVersion]); in one source file of a form
// plug-in writes both entry points for its document class:
// - DllCrearModelo: a new CDocumento, null when memory runs out;
// - DllModInfo: the plug-in's texts CDocumento::IDS_MODELO, IDS_VERSION,
//   IDS_DESCRIPCION and IDS_ETIQUETA_FECHA, the date label followed by ";"
//   and `sClaveVersion` when one is given; 0 when the date label has no text.
#define MODELO_PLUGIN(CDocumento, ...)                                                                            \
    extern "C" Q_DECL_EXPORT CTesalDoc* DllCrearModelo()                                                          \
    {                                                                                                             \
        return EntradasModelo::Crear<CDocumento>();                                                               \
    }                                                                                                             \
    extern "C" Q_DECL_EXPORT int DllModInfo(QString* pCodigo, QString* pVersion, QString* pDescripcion,           \
                                            QString* pEtiquetaFecha)                                              \
    {                                                                                                             \
        return EntradasModelo::Informar({CDocumento::IDS_MODELO, CDocumento::IDS_VERSION,                         \
                                         CDocumento::IDS_DESCRIPCION, CDocumento::IDS_ETIQUETA_FECHA},             \
                                        QString(__VA_ARGS__), pCodigo, pVersion, pDescripcion, pEtiquetaFecha);   \
    }                                                                                                             \
    MODELO_COMPROBAR_ENTRADAS()

// Entry points written by hand keep the types the loader calls them through.
#define MODELO_COMPROBAR_ENTRADAS()                                                                               \
    static_assert(std::is_same_v<decltype(&DllCrearModelo), FuncionCrearModelo>);                                \
    static_assert(std::is_same_v<decltype(&DllModInfo), FuncionModInfo>)

// What MODELO_PLUGIN's entry points do.
namespace EntradasModelo {

template <class CDocumento>
CTesalDoc* Crear()
{
    try {
        return new CDocumento;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The numbers of a plug-in's four texts, in DllModInfo's order.
struct stTextos
{
    int nCodigo;
    int nVersion;
    int nDescripcion;
    int nEtiquetaFecha;
};

int Informar(const stTextos& textos, const QString& sClaveVersion, QString* pCodigo, QString* pVersion,
             QString* pDescripcion, QString* pEtiquetaFecha);

} // namespace EntradasModelo

// One form plug-in loaded into the process. It is never unloaded: the
// documents it made run its code until the process ends.
class CModuloModelo
{
public:
    CModuloModelo(CBibliotecaDinamica biblioteca, FuncionCrearModelo pCrear, FuncionModInfo pInfo);

    QString Ruta() const { return m_biblioteca.GetRuta(); }
    // The four texts of DllModInfo, emptied first; false when it reports a
    // failure.
    bool ModInfo(QString& sCodigo, QString& sVersion, QString& sDescripcion, QString& sEtiquetaFecha) const;
    // A new document of the form, owned by the caller; null when the plug-in
    // could not make one.
    CTesalDoc* CrearModelo() const;
    // The library's file as the documents of the form keep it
    // (CTesalDoc::SetInstance), to make further documents of their own form.
    QLibrary* Instancia() const { return m_pInstancia.get(); }

private:
    CBibliotecaDinamica m_biblioteca;
    FuncionCrearModelo m_pCrear;
    FuncionModInfo m_pInfo;
    // Names the file only: the library is loaded through m_biblioteca.
    std::unique_ptr<QLibrary> m_pInstancia;
};

// One form of the session: its plug-in and what DllModInfo tells of it.
struct stModeloCargado
{
    const CModuloModelo* pModulo = nullptr;
    QString sCodigo;
    QString sVersion;
    QString sDescripcion;
    QString sEtiquetaFecha;

    // The model key of its declarations: code and version.
    QString Clave() const { return sCodigo + sVersion; }
};

// Loads the form plug-ins for the host and for the plug-ins that make
// documents of another form (or more of their own).
class CCargadorModelos
{
public:
    static constexpr const char* kCrearModelo = "DllCrearModelo";
    static constexpr const char* kModInfo = "DllModInfo";

    // The plug-in in the library file at that absolute path, loaded by that
    // exact name the first time and the same object at every later call.
    // Null, with the reason in `pError` when given, for a path that is not
    // absolute, a missing file, one that cannot be loaded, or a library that
    // lacks either entry point (which is unloaded again).
    static const CModuloModelo* Cargar(const QString& sRuta, QString* pError = nullptr);

    // The library files of the form plug-ins the program was built with
    // (modelo_add_plugin), in the order it offers them: the only ones the
    // host loads.
    static QStringList BibliotecasConocidas();

    // The forms of the libraries named in `aFicheros` inside the absolute
    // folder `sCarpeta`, in that order: each file is loaded by its exact
    // path, nothing else in the folder is looked at. A file that is not there
    // is skipped silently; one that cannot be loaded, lacks an entry point or
    // whose DllModInfo fails is skipped with the reason in `pRechazos`.
    static QList<stModeloCargado> CargarModelos(const QString& sCarpeta, const QStringList& aFicheros,
                                                QStringList* pRechazos = nullptr);

    // The absolute path of a library file of the program, which lives in the
    // program's folder; empty without an application object.
    static QString RutaEnPrograma(const QString& sFichero);
};
