#include "comandosintercambio.h"

#include "arbolsecciones.h"
#include "document/importacioncasillasxml.h"
#include "document/intercambiodeclaracion.h"
#include "document/remesaxml.h"
#include "document/tesaldoc.h"
#include "document/vistapagina.h"
#include "foundation/constantes.h"
#include "foundation/progreso.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "services/tablasadministracion.h"
#include "ventanaformulario.h"
#include "ventanaprincipal.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>

namespace {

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
};

const CRegistroTextos registro({
    {IDS_EXPORTAR_DECLARACION, "E&xportar declaración..."},
    {IDS_IMPORTAR_DECLARACION, "I&mportar declaración..."},
    {IDS_EXPORTAR_REMESA, "Exportar &remesa..."},
    {IDS_CARGAR_TABLAS, "Cargar &tablas de la administración..."},
    {IDS_IMPORTAR_DATOS_XML, "&Importar datos de la declaración desde XML..."},
    {IDS_FILTRO_XML, "Ficheros XML (*.xml);;Todos los ficheros (*)"},
    {IDS_GUARDAR_ANTES, "La declaración %1 tiene cambios sin guardar, y solo sale del programa lo que está "
                        "guardado.\n\n¿Desea guardarla antes?"},
    {IDS_REMESA_SIN_GENERAR, "La declaración %1 no está generada, y las remesas son de declaraciones "
                             "generadas.\n\n¿Desea exportar su remesa de todos modos?"},
    {IDS_EXPORTANDO, "Exportando..."},
    {IDS_EXPORTADA, "Declaración %1 exportada a %2."},
    {IDS_IMPORTANDO, "Importando..."},
    {IDS_IMPORTADA, "Declaración importada con el código %1."},
    {IDS_REMESA_EXPORTADA, "Remesa de la declaración %1 exportada a %2."},
    {IDS_DATOS_NO_IMPORTADOS, "No se ha importado ningún dato del fichero %1.\n\n%2"},
    {IDS_DATOS_IMPORTADOS, "Del fichero %1 se han importado %2 valores en la declaración %3."},
    {IDS_CARGANDO_TABLAS, "Cargando tablas..."},
    {IDS_TABLA_CARGADA, "%1: %2 filas (%3)"},
    {IDS_FICHERO_NO_CARGADO, "No se ha cargado nada del fichero %1:\n%2"},
    {IDS_TABLAS_ABIERTAS, "Las declaraciones que estén abiertas ven las tablas nuevas cuando se abren de nuevo."},
    {IDS_GUARDAR_NUEVA, "La declaración %1 no está guardada, y solo sale del programa lo que está guardado.\n\n"
                        "¿Desea guardarla ahora?"},
});

// The progress window around one command.
class CBarraComando
{
public:
    explicit CBarraComando(int nTexto)
    {
        MostrarBarra(true);
        SetTexto(CargarTexto(nTexto));
    }
    ~CBarraComando() { MostrarBarra(false); }
    CBarraComando(const CBarraComando&) = delete;
    CBarraComando& operator=(const CBarraComando&) = delete;
};

QString Nativa(const QString& sRuta)
{
    return QDir::toNativeSeparators(sRuta);
}

} // namespace

CComandosIntercambio::CComandosIntercambio(CVentanaPrincipal* pVentana, const QList<stModeloCargado>& aModelos)
    : QObject(pVentana)
    , m_pVentana(pVentana)
    , m_aModelos(aModelos)
    , m_pExportar(new QAction(CargarTexto(IDS_EXPORTAR_DECLARACION), this))
    , m_pImportar(new QAction(CargarTexto(IDS_IMPORTAR_DECLARACION), this))
    , m_pRemesa(new QAction(CargarTexto(IDS_EXPORTAR_REMESA), this))
    , m_pTablas(new QAction(CargarTexto(IDS_CARGAR_TABLAS), this))
    , m_pDatosXml(new QAction(CargarTexto(IDS_IMPORTAR_DATOS_XML), this))
{
    const auto conFichero = [this](QAction* pAccion, auto comando, int nTitulo, bool bSalida, auto nombre) {
        connect(pAccion, &QAction::triggered, this, [this, comando, nTitulo, bSalida, nombre] {
            const QString sTitulo = QString(CargarTexto(nTitulo)).remove(u'&').remove(QLatin1String("..."));
            const QString sRuta = bSalida ? ElegirFicheroSalida(sTitulo, nombre()) : ElegirFicheroEntrada(sTitulo);
            if (!sRuta.isEmpty())
                (this->*comando)(sRuta);
        });
    };
    const auto codigoActivo = [this] {
        const CTesalDoc* pDoc = m_pVentana->DocumentoActivo();
        return pDoc ? pDoc->GetCodDeclar() : QString();
    };
    conFichero(m_pExportar, &CComandosIntercambio::ExportarDeclaracion, IDS_EXPORTAR_DECLARACION, true,
               [codigoActivo] { return codigoActivo() + QStringLiteral(".xml"); });
    conFichero(m_pImportar, &CComandosIntercambio::ImportarDeclaracion, IDS_IMPORTAR_DECLARACION, false,
               [] { return QString(); });
    conFichero(m_pRemesa, &CComandosIntercambio::ExportarRemesa, IDS_EXPORTAR_REMESA, true,
               [codigoActivo] { return QStringLiteral("remesa_") + codigoActivo() + QStringLiteral(".xml"); });
    conFichero(m_pDatosXml, &CComandosIntercambio::ImportarDatosXml, IDS_IMPORTAR_DATOS_XML, false,
               [] { return QString(); });
    connect(m_pTablas, &QAction::triggered, this, [this] {
        const QStringList aRutas = QFileDialog::getOpenFileNames(
            m_pVentana, QString(CargarTexto(IDS_CARGAR_TABLAS)).remove(u'&').remove(QLatin1String("...")), QString(),
            CargarTexto(IDS_FILTRO_XML));
        if (!aRutas.isEmpty())
            CargarTablas(aRutas);
    });
    connect(m_pVentana->AreaMdi(), &QMdiArea::subWindowActivated, this, &CComandosIntercambio::Actualizar);
    Actualizar();
}

void CComandosIntercambio::AnadirMenuArchivo(QMenu* pMenu)
{
    pMenu->addActions({m_pExportar, m_pImportar, m_pRemesa});
    pMenu->addSeparator();
    pMenu->addAction(m_pTablas);
    connect(pMenu, &QMenu::aboutToShow, this, &CComandosIntercambio::Actualizar);
}

void CComandosIntercambio::AnadirMenuDeclaracion(QMenu* pMenu)
{
    pMenu->addAction(m_pDatosXml);
    connect(pMenu, &QMenu::aboutToShow, this, &CComandosIntercambio::Actualizar);
}

void CComandosIntercambio::Actualizar()
{
    const CTesalDoc* pDoc = m_pVentana->DocumentoActivo();
    const CTesalApp* pApp = CTesalApp::Actual();
    const bool bBaseDatos = pApp && pApp->m_pDB;
    m_pImportar->setEnabled(bBaseDatos && !m_aModelos.isEmpty());
    m_pTablas->setEnabled(bBaseDatos);
    m_pExportar->setEnabled(pDoc);
    m_pRemesa->setEnabled(pDoc);
    m_pDatosXml->setEnabled(pDoc && pDoc->EsModoEdicion());
}

QString CComandosIntercambio::ElegirFicheroSalida(const QString& sTitulo, const QString& sNombre)
{
    return QFileDialog::getSaveFileName(m_pVentana, sTitulo, sNombre, CargarTexto(IDS_FILTRO_XML));
}

QString CComandosIntercambio::ElegirFicheroEntrada(const QString& sTitulo)
{
    return QFileDialog::getOpenFileName(m_pVentana, sTitulo, QString(), CargarTexto(IDS_FILTRO_XML));
}

CTesalDoc* CComandosIntercambio::DeclaracionGuardada()
{
    CTesalDoc* pDoc = m_pVentana->DocumentoActivo();
    if (!pDoc)
        return nullptr;
    if (pDoc->EsNuevo()) {
        const bool bGuardar = MostrarMensaje(CargarTexto(IDS_GUARDAR_NUEVA).arg(pDoc->GetCodDeclar()),
                                             MB_YESNO | MB_ICONQUESTION)
                              == IDYES;
        return bGuardar && pDoc->SalvarDatos() ? pDoc : nullptr;
    }
    if (!pDoc->EstaModificado())
        return pDoc;
    switch (MostrarMensaje(CargarTexto(IDS_GUARDAR_ANTES).arg(pDoc->GetCodDeclar()), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return pDoc->SalvarDatos() ? pDoc : nullptr;
    case IDNO: return pDoc;
    default: return nullptr;
    }
}

bool CComandosIntercambio::ExportarDeclaracion(const QString& sRuta)
{
    const CTesalDoc* pDoc = DeclaracionGuardada();
    if (!pDoc)
        return false;
    const QString sCodigo = pDoc->GetCodDeclar();
    {
        CBarraComando barra(IDS_EXPORTANDO);
        if (!CIntercambioDeclaracion(pDoc->GetDatabase()).Exportar(sCodigo, sRuta))
            return false;
    }
    m_pVentana->statusBar()->showMessage(CargarTexto(IDS_EXPORTADA).arg(sCodigo, Nativa(sRuta)));
    return true;
}

CVentanaFormulario* CComandosIntercambio::ImportarDeclaracion(const QString& sRuta)
{
    QStringList aClaves;
    for (const stModeloCargado& modelo : std::as_const(m_aModelos))
        aClaves << modelo.Clave();
    QString sCodigo, sModelo;
    {
        CBarraComando barra(IDS_IMPORTANDO);
        sCodigo = CIntercambioDeclaracion(CTesalApp::Actual()->m_pDB).Importar(sRuta, aClaves, sModelo);
    }
    if (sCodigo.isEmpty())
        return nullptr;
    CVentanaFormulario* pMarco = m_pVentana->AbrirDeclaracion(sCodigo, sModelo, CONST_ESTADO_0);
    m_pVentana->statusBar()->showMessage(CargarTexto(IDS_IMPORTADA).arg(sCodigo));
    return pMarco;
}

bool CComandosIntercambio::ExportarRemesa(const QString& sRuta)
{
    CTesalDoc* pDoc = DeclaracionGuardada();
    if (!pDoc
        || (pDoc->GetEstado() != CONST_ESTADO_1
            && MostrarMensaje(CargarTexto(IDS_REMESA_SIN_GENERAR).arg(pDoc->GetCodDeclar()),
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
                   != IDYES))
        return false;
    {
        CBarraComando barra(IDS_EXPORTANDO);
        if (!CRemesaXml::Exportar(*pDoc, sRuta))
            return false;
    }
    m_pVentana->statusBar()->showMessage(CargarTexto(IDS_REMESA_EXPORTADA).arg(pDoc->GetCodDeclar(), Nativa(sRuta)));
    return true;
}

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
    int nTomados = -1;
    {
        CBarraComando barra(IDS_IMPORTANDO);
        nTomados = CImportacionCasillasXml::Importar(*pDoc, sRuta, sError);
        if (nTomados >= 0)
            pDoc->ReplicarDatos();
    }
    const QString sFichero = QFileInfo(sRuta).fileName();
    if (nTomados < 0) {
        MostrarMensaje(CargarTexto(IDS_DATOS_NO_IMPORTADOS).arg(sFichero, sError), MB_OK | MB_ICONERROR);
        return -1;
    }
    pDoc->RefrescarPagina();
    pMarco->ActualizarTitulo();
    m_pVentana->ArbolSecciones()->Mostrar(pDoc);
    MostrarMensaje(CargarTexto(IDS_DATOS_IMPORTADOS).arg(sFichero).arg(nTomados).arg(pDoc->GetCodDeclar()),
                   MB_OK | MB_ICONINFORMATION);
    return nTomados;
}

int CComandosIntercambio::CargarTablas(const QStringList& aRutas)
{
    QStringList aLineas;
    int nCargados = 0;
    {
        CBarraComando barra(IDS_CARGANDO_TABLAS);
        CCargaTablasAdministracion carga(CTesalApp::Actual()->m_pDB);
        for (const QString& sRuta : aRutas) {
            const QString sFichero = QFileInfo(sRuta).fileName();
            if (!carga.Cargar(sRuta)) {
                aLineas << CargarTexto(IDS_FICHERO_NO_CARGADO).arg(sFichero, carga.Error());
                continue;
            }
            ++nCargados;
            for (const auto& [sTabla, nFilas] : carga.Filas())
                aLineas << CargarTexto(IDS_TABLA_CARGADA).arg(sTabla).arg(nFilas).arg(sFichero);
        }
    }
    if (nCargados > 0)
        aLineas << QString() << CargarTexto(IDS_TABLAS_ABIERTAS);
    MostrarMensaje(aLineas.join(u'\n'), MB_OK | (nCargados == aRutas.size() ? MB_ICONINFORMATION : MB_ICONWARNING));
    return nCargados;
}
