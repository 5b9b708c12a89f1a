#pragma once

#include "document/intercambiodeclaracion.h"
#include "foundation/cargadormodelos.h"

#include <QObject>
#include <QStringList>

class CTesalDoc;
class CVentanaFormulario;
class CVentanaPrincipal;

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

    // The commands of the menus: each asks what it must of the declaration,
    // then for its files, then does its work. What goes out of a declaration
    // is what is stored: one with changes not saved is offered to be saved
    // first. The batch of a declaration not generated goes out only if the
    // user says so; of a model without record layouts nothing is asked.
    void Exportar();
    void Importar();
    void Remesa();
    void DatosXml();
    void Tablas();

    // The commands on the files once chosen.
    bool ExportarDeclaracion(const CTesalDoc& doc, const QString& sRuta);
    // Opens the declaration imported, as a draft under its new code; null
    // when nothing was imported.
    CVentanaFormulario* ImportarDeclaracion(const QString& sRuta);
    // The forms, as "Importar declaración..." takes their files.
    static CIntercambioDeclaracion::Formularios Formularios(const QList<stModeloCargado>& aModelos);
    bool ExportarRemesa(CTesalDoc& doc, const QString& sRuta);
    // The values taken into the active declaration, in edit mode, which is
    // then replicated and shown again; -1 when the file was refused.
    int ImportarDatosXml(const QString& sRuta);
    // Files loaded in full, each one all or nothing.
    int CargarTablas(const QStringList& aRutas);

private:
    // The active declaration, stored as it stands: null when there is none,
    // or the user kept it from going out unsaved.
    CTesalDoc* DeclaracionGuardada();
    // The same, when its batch may go out as well.
    CTesalDoc* DeclaracionRemesa();
    // Whether the active declaration's model has batch records; the user is
    // told when it has none.
    bool RemesaPosible() const;
    // The file windows, titled by their string numbers.
    QString ElegirFicheroSalida(int nTitulo, const QString& sNombre);
    QString ElegirFicheroEntrada(int nTitulo);

    CVentanaPrincipal* m_pVentana;
    QList<stModeloCargado> m_aModelos;
};
