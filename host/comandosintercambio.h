#pragma once

#include "foundation/cargadormodelos.h"

#include <QObject>
#include <QStringList>

class CTesalDoc;
class CVentanaFormulario;
class CVentanaPrincipal;
class QAction;
class QMenu;

// The commands that take declarations and tables in and out of the program:
// in the Archivo menu "Exportar declaración...", "Importar declaración...",
// "Exportar remesa..." and "Cargar tablas de la administración..."; in the
// Declaración menu "Importar datos de la declaración desde XML...". Each asks
// for its files, works inside the progress window and tells the outcome;
// the work itself is the framework's (CIntercambioDeclaracion, CRemesaXml,
// CImportacionCasillasXml, CCargaTablasAdministracion).
class CComandosIntercambio : public QObject
{
    Q_OBJECT
public:
    CComandosIntercambio(CVentanaPrincipal* pVentana, const QList<stModeloCargado>& aModelos);

    void AnadirMenuArchivo(QMenu* pMenu);
    void AnadirMenuDeclaracion(QMenu* pMenu);

    QAction* AccionExportar() const { return m_pExportar; }
    QAction* AccionImportar() const { return m_pImportar; }
    QAction* AccionRemesa() const { return m_pRemesa; }
    QAction* AccionTablas() const { return m_pTablas; }
    QAction* AccionDatosXml() const { return m_pDatosXml; }

    // The commands on the files once chosen, on the active declaration where
    // they need one. A declaration with changes not saved is offered to be
    // saved first, since what goes out is what is stored.
    bool ExportarDeclaracion(const QString& sRuta);
    // Opens the declaration imported, as a draft under its new code; null
    // when nothing was imported.
    CVentanaFormulario* ImportarDeclaracion(const QString& sRuta);
    // A declaration not generated is exported only if the user says so.
    bool ExportarRemesa(const QString& sRuta);
    // The values taken into the active declaration, in edit mode, which is
    // then replicated and shown again; -1 when the file was refused.
    int ImportarDatosXml(const QString& sRuta);
    // Files loaded in full, each one all or nothing.
    int CargarTablas(const QStringList& aRutas);

    // Enables each command where it has something to work on.
    void Actualizar();

private:
    // The active declaration, stored as it stands: null when there is none,
    // or the user kept it from going out unsaved.
    CTesalDoc* DeclaracionGuardada();
    QString ElegirFicheroSalida(const QString& sTitulo, const QString& sNombre);
    QString ElegirFicheroEntrada(const QString& sTitulo);

    CVentanaPrincipal* m_pVentana;
    QList<stModeloCargado> m_aModelos;
    QAction* m_pExportar;
    QAction* m_pImportar;
    QAction* m_pRemesa;
    QAction* m_pTablas;
    QAction* m_pDatosXml;
};
