/*
 * Carries out the main window's commands that move data through XML files: declarations out and
 * in, remittances out, box values into the active declaration, and administration tables into the
 * database. Each command settles the declaration or the file path first and then calls a separate
 * method that does the work with that path. Both exports obtain their declaration through
 * DeclaracionGuardada, which offers to save it. The working methods keep the progress window in an
 * inner block, so it is gone before the closing status line or message appears.
 */
#include "comandosintercambio.h"

#include "arbolsecciones.h"
#include "dialogosfichero.h"
#include "esperaprogreso.h"
#include "database/erroresdiferidos.h"
#include "document/importacioncasillasxml.h"
#include "document/intercambiodeclaracion.h"
#include "document/remesaxml.h"
#include "document/textosdoc.h"
#include "document/tesaldoc.h"
#include "document/vistapagina.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/progreso.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "services/tablasadministracion.h"
#include "ventanaformulario.h"
#include "ventanaprincipal.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

#include <memory>

namespace {

// Texts are looked up by these numbers, so a new id needs an unused number and its own entry in
// the table below. The ids ending in _UNA, and IDS_DATO_IMPORTADO, are the singular forms of their
// neighbours.
enum : int {
    IDS_EXPORTAR_DECLARACION = 31200,
    IDS_IMPORTAR_DECLARACION = 31201,
    IDS_EXPORTAR_REMESA = 31202,
    IDS_CARGAR_TABLAS = 31203,
    IDS_IMPORTAR_DATOS_XML = 31204,
    IDS_FILTRO_XML = 31210,
    IDS_GUARDAR_ANTES = 31211,
    IDS_REMESA_SIN_GENERAR = 31212,
    IDS_EXPORTANDO = 31213,
    IDS_EXPORTADA = 31214,
    IDS_IMPORTANDO = 31215,
    IDS_IMPORTADA = 31216,
    IDS_REMESA_EXPORTADA = 31217,
    IDS_DATOS_NO_IMPORTADOS = 31218,
    IDS_DATOS_IMPORTADOS = 31219,
    IDS_CARGANDO_TABLAS = 31220,
    IDS_TABLA_CARGADA = 31221,
    IDS_FICHERO_NO_CARGADO = 31222,
    IDS_TABLAS_ABIERTAS = 31223,
    IDS_GUARDAR_NUEVA = 31224,
    IDS_DATOS_RECHAZADOS = 31225,
    IDS_TABLA_GUARDADA = 31226,
    IDS_TABLA_CARGADA_UNA = 31227,
    IDS_TABLA_GUARDADA_UNA = 31228,
    IDS_DATO_IMPORTADO = 31229,
    IDS_DATOS_REPETIDOS = 31230,
    IDS_IMPORTADA_SIN_ABRIR = 31231,
};

// The markers %1, %2 and %3 are filled by the arg calls further down, so a reworded text must keep
// the meaning of each number. The singular and plural of a pair take the same markers.
const CRegistroTextos registro({
    // The titles of the file windows.
    {IDS_EXPORTAR_DECLARACION, "Exportar declaración"},
    {IDS_IMPORTAR_DECLARACION, "Importar declaración"},
    {IDS_EXPORTAR_REMESA, "Exportar remesa"},
    {IDS_CARGAR_TABLAS, "Cargar tablas de la administración"},
    {IDS_IMPORTAR_DATOS_XML, "Importar datos de la declaración desde XML"},
    {IDS_FILTRO_XML, "Ficheros XML (*.xml);;Todos los ficheros (*)"},
    {IDS_GUARDAR_ANTES, "La declaración %1 tiene cambios sin guardar, y solo sale del programa lo que está "
                        "guardado.\n\n¿Desea guardarla antes?"},
    {IDS_REMESA_SIN_GENERAR, "La declaración %1 no está generada, y las remesas son de declaraciones "
                             "generadas.\n\n¿Desea exportar su remesa de todos modos?"},
    {IDS_EXPORTANDO, "Exportando..."},
    {IDS_EXPORTADA, "Declaración %1 exportada a %2."},
    {IDS_IMPORTANDO, "Importando..."},
    {IDS_IMPORTADA, "Declaración importada con el código %1."},
    {IDS_IMPORTADA_SIN_ABRIR, "La declaración se ha importado con el código %1, pero no se ha podido abrir. Ábrala "
                              "con «Abrir...»."},
    {IDS_REMESA_EXPORTADA, "Remesa de la declaración %1 exportada a %2."},
    {IDS_DATOS_NO_IMPORTADOS, "No se ha importado ningún dato del fichero %1.\n\n%2"},
    {IDS_DATOS_IMPORTADOS, "Del fichero %1 se han importado %2 valores en la declaración %3."},
    {IDS_DATO_IMPORTADO, "Del fichero %1 se ha importado %2 valor en la declaración %3."},
    {IDS_DATOS_RECHAZADOS, "No se han importado los valores más largos de lo que guarda una casilla:"},
    {IDS_DATOS_REPETIDOS, "Estos elementos vienen repetidos en el fichero, y de cada uno se ha importado solo el "
                          "primer valor:"},
    {IDS_CARGANDO_TABLAS, "Cargando tablas..."},
    {IDS_TABLA_CARGADA, "%1: %2 filas (%3)"},
    {IDS_TABLA_CARGADA_UNA, "%1: %2 fila (%3)"},
    {IDS_TABLA_GUARDADA, "La tabla %1 tiene ahora %2 filas."},
    {IDS_TABLA_GUARDADA_UNA, "La tabla %1 tiene ahora %2 fila."},
    {IDS_FICHERO_NO_CARGADO, "No se ha cargado nada del fichero %1:\n%2"},
    {IDS_TABLAS_ABIERTAS, "Las declaraciones que estén abiertas ven las tablas nuevas cuando se abren de nuevo."},
    {IDS_GUARDAR_NUEVA, "La declaración %1 no está guardada, y solo sale del programa lo que está guardado.\n\n"
                        "¿Desea guardarla ahora?"},
});

// The progress window around one command, once its files are chosen.
class CBarraComando : public CEsperaProgreso
{
public:
    explicit CBarraComando(int nTexto)
        : CEsperaProgreso(CargarTexto(nTexto), CVentanaPrincipal::kEsperaProgresoMs)
    {
    }
};

// For the messages only; the file work uses the path as it was chosen.
QString Nativa(const QString& sRuta)
{
    return QDir::toNativeSeparators(sRuta);
}

// The text of a count: `nUna`'s, in the singular, when the count is one.
QString TextoCantidad(int nVarias, int nUna, int nCantidad)
{
    // Zero takes the plural, as in "0 filas".
    return CargarTexto(nCantidad == 1 ? nUna : nVarias);
}

} // namespace

// The window is also the QObject parent, so it deletes this object along with itself.
CComandosIntercambio::CComandosIntercambio(CVentanaPrincipal* pVentana, const QList<stModeloCargado>& aModelos)
    : QObject(pVentana)
    , m_pVentana(pVentana)
    , m_aModelos(aModelos)
{
}

void CComandosIntercambio::Exportar()
{
    // The question about saving comes before the file window, so a user who stops there is not
    // asked for a file name.
    const CTesalDoc* pDoc = DeclaracionGuardada();
    if (!pDoc)
        return;
    // The code is the suggested name: a declaration with code X is offered as X.xml. An empty path
    // ends the command with nothing written.
    if (const QString sRuta = ElegirFicheroSalida(IDS_EXPORTAR_DECLARACION, pDoc->GetCodDeclar() + QStringLiteral(".xml"));
        !sRuta.isEmpty())
        ExportarDeclaracion(*pDoc, sRuta);
}

void CComandosIntercambio::Importar()
{
    if (const QString sRuta = ElegirFicheroEntrada(IDS_IMPORTAR_DECLARACION); !sRuta.isEmpty())
        ImportarDeclaracion(sRuta);
}

void CComandosIntercambio::Remesa()
{
    // DeclaracionRemesa asks its own questions first; null means that the form has no remittance
    // or that the user or a failed save stopped the command.
    CTesalDoc* pDoc = DeclaracionRemesa();
    if (!pDoc)
        return;
    if (const QString sRuta = ElegirFicheroSalida(IDS_EXPORTAR_REMESA,
                                                  QStringLiteral("remesa_") + pDoc->GetCodDeclar() + QStringLiteral(".xml"));
        !sRuta.isEmpty())
        ExportarRemesa(*pDoc, sRuta);
}

void CComandosIntercambio::DatosXml()
{
    // Whether the active declaration can take the values is checked by ImportarDatosXml, after the
    // file is chosen.
    if (const QString sRuta = ElegirFicheroEntrada(IDS_IMPORTAR_DATOS_XML); !sRuta.isEmpty())
        ImportarDatosXml(sRuta);
}

void CComandosIntercambio::Tablas()
{
    // Several files can be chosen at once; they are loaded in the order of this list.
    const QStringList aRutas = ElegirFicherosAbrir(m_pVentana, CargarTexto(IDS_CARGAR_TABLAS), CargarTexto(IDS_FILTRO_XML));
    if (!aRutas.isEmpty())
        CargarTablas(aRutas);
}

bool CComandosIntercambio::RemesaPosible() const
{
    const CTesalDoc* pDoc = m_pVentana->DocumentoActivo();
    // The answer depends on the form's model and the database, not on what the declaration
    // contains.
    return pDoc && CRemesaXml::ComprobarTiposRegistro(pDoc->GetDatabase(), pDoc->GetCodModelo());
}

QString CComandosIntercambio::ElegirFicheroSalida(int nTitulo, const QString& sNombre)
{
    return ElegirFicheroGuardar(m_pVentana, CargarTexto(nTitulo), sNombre, CargarTexto(IDS_FILTRO_XML));
}

QString CComandosIntercambio::ElegirFicheroEntrada(int nTitulo)
{
    return ElegirFicheroAbrir(m_pVentana, CargarTexto(nTitulo), CargarTexto(IDS_FILTRO_XML));
}

// Gives the active declaration once it may be exported, or null when the command must stop: no
// declaration is active, the user backs out, the save fails or the pending changes cannot be
// determined.
CTesalDoc* CComandosIntercambio::DeclaracionGuardada()
{
    CTesalDoc* pDoc = m_pVentana->DocumentoActivo();
    if (!pDoc)
        return nullptr;
    // A new declaration has no stored version to fall back on, so there are only two ways on: save
    // it with success, or stop.
    if (pDoc->EsNuevo()) {
        const bool bGuardar = MostrarMensaje(CargarTexto(IDS_GUARDAR_NUEVA).arg(pDoc->GetCodDeclar()),
                                             MB_YESNO | MB_ICONQUESTION)
                              == IDYES;
        return bGuardar && pDoc->SalvarDatos() ? pDoc : nullptr;
    }
    // Three outcomes: an empty optional stops the command, false goes on without a question, and
    // true asks the user.
    const std::optional<bool> bModificado = pDoc->CambiosPendientes();
    if (!bModificado)
        return nullptr;
    if (!*bModificado)
        return pDoc;
    switch (MostrarMensaje(CargarTexto(IDS_GUARDAR_ANTES).arg(pDoc->GetCodDeclar()), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return pDoc->SalvarDatos() ? pDoc : nullptr;
    // Going on without saving is possible here because an earlier version is already stored.
    case IDNO: return pDoc;
    default: return nullptr;
    }
}

bool CComandosIntercambio::ExportarDeclaracion(const CTesalDoc& doc, const QString& sRuta)
{
    const QString sCodigo = doc.GetCodDeclar();
    {
        CBarraComando barra(IDS_EXPORTANDO);
        // Only the code and the database are handed over, so the file is built from what is stored
        // and not from unsaved values in the document.
        if (!CIntercambioDeclaracion(doc.GetDatabase()).Exportar(sCodigo, sRuta))
            return false;
    }
    // Both values go into one arg call, which replaces the markers in a single pass; a path that
    // itself contains something like %1 is left as it is.
    m_pVentana->statusBar()->showMessage(CargarTexto(IDS_EXPORTADA).arg(sCodigo, Nativa(sRuta)));
    return true;
}

// Builds, for each form, what the import needs to know about it, under the form's key: its page
// types, how a stored declaration is to be opened and whether a value exceeds its box. A module
// that creates no document gets no entry.
CIntercambioDeclaracion::Formularios CComandosIntercambio::Formularios(const QList<stModeloCargado>& aModelos)
{
    CIntercambioDeclaracion::Formularios formularios;
    for (const stModeloCargado& modelo : aModelos)
        if (const std::shared_ptr<CTesalDoc> pDoc(modelo.pModulo->CrearModelo()); pDoc)
            formularios.insert(modelo.Clave(),
                               {pDoc->TiposPagina(),
                                [pModulo = modelo.pModulo](const QString& sCodigo) {
                                    // A fresh document for each call, apart from the one that
                                    // answers for the limits. The module pointer is captured by
                                    // value, because the loop variable is gone when this runs.
                                    const std::unique_ptr<CTesalDoc> pApertura(pModulo->CrearModelo());
                                    return pApertura ? pApertura->AperturaSegunDatos(sCodigo) : std::nullopt;
                                },
                                // The document answers for the pages of its form while the import runs.
                                [pDoc](const QString& sTipoPag, int nCasilla, const QString& sValor) {
                                    // The captured shared_ptr keeps the document alive as long as
                                    // the table holds this function, well after the loop has
                                    // ended.
                                    return pDoc->LimiteCasilla(sTipoPag, nCasilla)
                                        .Exceso(ContarCaracteres(sValor), sValor);
                                }});
    return formularios;
}

// Stores the file's declaration and opens it. Null means either that nothing was imported or that
// the declaration is stored but its window did not open; in the second case the user is told the
// code to open it with.
CVentanaFormulario* CComandosIntercambio::ImportarDeclaracion(const QString& sRuta)
{
    const CIntercambioDeclaracion::Formularios formularios = Formularios(m_aModelos);
    QString sCodigo, sModelo;
    CVentanaFormulario* pMarco = nullptr;
    {
        // Opening what was taken in is part of the same wait.
        CBarraComando barra(IDS_IMPORTANDO);
        // Importar also fills in the model, which the opening below needs. An empty code means
        // that nothing was taken in.
        sCodigo = CIntercambioDeclaracion(CTesalApp::Actual()->m_pDB).Importar(sRuta, formularios, sModelo);
        if (!sCodigo.isEmpty()) {
            // What the open could not read is told once, with what is stored.
            CErroresDiferidos errores;
            // The state is a fixed value, the one the open dialog lists as not generated, and is
            // not taken from the file.
            pMarco = m_pVentana->AbrirDeclaracion(sCodigo, sModelo, CONST_ESTADO_0);
            errores.Terminar(pMarco ? CargarTexto(IDS_CARGA_INCOMPLETA)
                                    : CargarTexto(IDS_IMPORTADA_SIN_ABRIR).arg(sCodigo));
        }
    }
    if (sCodigo.isEmpty())
        return nullptr;
    // Written even when the window did not open, since the declaration is stored by then.
    m_pVentana->statusBar()->showMessage(CargarTexto(IDS_IMPORTADA).arg(sCodigo));
    return pMarco;
}

CTesalDoc* CComandosIntercambio::DeclaracionRemesa()
{
    // Checked first, so the user is not asked to save a declaration whose form has no remittance.
    if (!RemesaPosible())
        return nullptr;
    CTesalDoc* pDoc = DeclaracionGuardada();
    // The state is read after the saving step. A declaration that is not generated goes on only
    // with an explicit yes, and No is the default button.
    if (!pDoc
        || (pDoc->GetEstado() != CONST_ESTADO_1
            && MostrarMensaje(CargarTexto(IDS_REMESA_SIN_GENERAR).arg(pDoc->GetCodDeclar()),
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
                   != IDYES))
        return nullptr;
    return pDoc;
}

bool CComandosIntercambio::ExportarRemesa(CTesalDoc& doc, const QString& sRuta)
{
    {
        CBarraComando barra(IDS_EXPORTANDO);
        // Unlike the plain export, this one receives the document itself and not just its code.
        if (!CRemesaXml::Exportar(doc, sRuta))
            return false;
    }
    m_pVentana->statusBar()->showMessage(CargarTexto(IDS_REMESA_EXPORTADA).arg(doc.GetCodDeclar(), Nativa(sRuta)));
    return true;
}

// Returns how many values were taken, or -1 when there is no editable declaration ready or the
// file was refused. Zero is not a failure: the file was read, but no value from it went in.
int CComandosIntercambio::ImportarDatosXml(const QString& sRuta)
{
    CVentanaFormulario* pMarco = m_pVentana->VentanaActiva();
    CTesalDoc* pDoc = pMarco ? pMarco->Documento() : nullptr;
    if (!pDoc || !pDoc->EsModoEdicion() || !pDoc->PrepararVistaActual())
        return -1;
    // What the page shows is in its boxes before the file's values go in.
    if (IVistaPagina* pVista = pDoc->GetVistaActual())
        pVista->SalvarDatos();
    QString sError;
    QStringList aRechazados;
    QStringList aRepetidos;
    int nTomados = -1;
    {
        CBarraComando barra(IDS_IMPORTANDO);
        nTomados = CImportacionCasillasXml::Importar(*pDoc, sRuta, sError, aRechazados, aRepetidos);
        // Runs only when some value came in, and before the page is refreshed, so that the page
        // shows the result.
        if (nTomados > 0)
            pDoc->ReplicarDatos();
    }
    const QString sFichero = QFileInfo(sRuta).fileName();
    if (nTomados < 0) {
        MostrarMensaje(CargarTexto(IDS_DATOS_NO_IMPORTADOS).arg(sFichero, sError), MB_OK | MB_ICONERROR);
        return -1;
    }
    // The values went into the document behind the visible page, so the page, the window title and
    // the section tree are all brought up to date before the message appears.
    pDoc->RefrescarPagina();
    pMarco->ActualizarTitulo();
    m_pVentana->ArbolSecciones()->Mostrar(pDoc);
    QString sMensaje = TextoCantidad(IDS_DATOS_IMPORTADOS, IDS_DATO_IMPORTADO, nTomados)
                           .arg(sFichero)
                           .arg(nTomados)
                           .arg(pDoc->GetCodDeclar());
    if (!aRechazados.isEmpty())
        sMensaje += QStringLiteral("\n\n") + CargarTexto(IDS_DATOS_RECHAZADOS) + u'\n' + aRechazados.join(u'\n');
    if (!aRepetidos.isEmpty())
        sMensaje += QStringLiteral("\n\n") + CargarTexto(IDS_DATOS_REPETIDOS) + u'\n' + aRepetidos.join(u'\n');
    // One rejected or repeated element is enough for the warning icon, however many values were
    // taken: 40 taken and 1 rejected still warns.
    MostrarMensaje(sMensaje, MB_OK
                                 | (aRechazados.isEmpty() && aRepetidos.isEmpty() ? MB_ICONINFORMATION
                                                                                  : MB_ICONWARNING));
    return nTomados;
}

// Returns the number of files loaded, not of tables or rows. A file that fails adds its reason to
// the report, and the others are still loaded.
int CComandosIntercambio::CargarTablas(const QStringList& aRutas)
{
    QStringList aLineas;
    int nCargados = 0;
    // Declared outside the block because the loader that fills it ends there, while the report is
    // written afterwards.
    CCargaTablasAdministracion::Recuento guardadas;
    // What the database could not do is told once, with what was loaded.
    CErroresDiferidos errores;
    {
        CBarraComando barra(IDS_CARGANDO_TABLAS);
        // One loader serves all the files: its row counts are read after each file, and the table
        // totals once at the end.
        CCargaTablasAdministracion carga(CTesalApp::Actual()->m_pDB);
        for (const QString& sRuta : aRutas) {
            const QString sFichero = QFileInfo(sRuta).fileName();
            if (!carga.Cargar(sRuta)) {
                aLineas << CargarTexto(IDS_FICHERO_NO_CARGADO).arg(sFichero, carga.Error());
                continue;
            }
            ++nCargados;
            for (const auto& [sTabla, nFilas] : carga.Filas())
                aLineas << TextoCantidad(IDS_TABLA_CARGADA, IDS_TABLA_CARGADA_UNA, nFilas)
                               .arg(sTabla)
                               .arg(nFilas)
                               .arg(sFichero);
        }
        guardadas = carga.Guardadas();
    }
    // The totals and the advice to reopen declarations make sense only if at least one file went
    // in; the empty lines set them apart from the lines per file.
    if (nCargados > 0) {
        aLineas << QString();
        for (const auto& [sTabla, nFilas] : std::as_const(guardadas))
            aLineas << TextoCantidad(IDS_TABLA_GUARDADA, IDS_TABLA_GUARDADA_UNA, nFilas).arg(sTabla).arg(nFilas);
        aLineas << QString() << CargarTexto(IDS_TABLAS_ABIERTAS);
    }
    // The report is shown once, either together with the database errors gathered on the way or as
    // a plain message. Without such errors, 2 files loaded out of 3 give the warning icon, and 3
    // out of 3 the information one.
    if (errores.HayErrores())
        errores.Terminar(aLineas.join(u'\n'));
    else
        MostrarMensaje(aLineas.join(u'\n'), MB_OK | (nCargados == aRutas.size() ? MB_ICONINFORMATION : MB_ICONWARNING));
    return nCargados;
}
