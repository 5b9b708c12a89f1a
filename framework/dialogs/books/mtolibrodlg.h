#pragma once

#include "dialogs/books/camposdomicilio.h"
#include "dialogs/filing/dialogomodal.h"
#include "view/listas/listagrid.h"

#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class CDaoDatabase;
class CDaoRecordset;
class CPlantillaDialogo;
class CTesalDoc;
class QCloseEvent;
class QEvent;

// What the windows over a book share, the participants and the
// establishments: one table whose rows without a declaration code are the
// book, kept for later declarations, and whose rows with one are the
// declaration's. The book and the declaration's rows stand in two grids over
// a form that adds, consults, modifies and deletes them, with buttons to take
// a book row into the declaration and to retire it, the address fields and
// "Con&tinuar", which hands back the book row picked.
//
// The window works in one of seven modes. A window gives its own fields and
// rows: what its form holds and when it is complete, how its rows are read,
// written and checked, and its texts.
//
// Control numbers are plain numbers, those of the windows' own controls as
// well, so that any of them go together in a list.
class CMtoLibroDlg : public CDialogoModal, public CNumerosDomicilio
{
    Q_OBJECT

public:
    // Numbers of the controls both windows have, also their object names.
    static constexpr int IDC_REJILLA_BD = 1480;
    static constexpr int IDC_REJILLA_DECL = 1478;
    static constexpr int IDC_INCLUIR = 1430;
    static constexpr int IDC_RETIRAR = 1447;
    static constexpr int IDC_ALTA = 1413;
    static constexpr int IDC_BAJA = 1414;
    static constexpr int IDC_MODIFICAR = 1416;
    static constexpr int IDC_CONSULTAR = 1427;
    static constexpr int IDC_ACEPTAR = 1405;
    static constexpr int IDC_CANCELAR = 1406;
    static constexpr int IDC_CERRAR = 1454;

    // Edit modes of the window; the time-stamp guard acts in 5 and 6 only.
    enum : int {
        MODO_REPOSO = 0,
        MODO_CONSULTA_BD = 1,
        MODO_CONSULTA_DECL = 2,
        MODO_ALTA_BD = 3,
        MODO_ALTA_DECL = 4,
        MODO_MODIFICACION_BD = 5,
        MODO_MODIFICACION_DECL = 6,
    };

    ~CMtoLibroDlg() override;

    void accept() override {}

    // Where a window puts what both windows have, in the units of its
    // template, and the text it shows when a row changed under it.
    struct CDisposicion
    {
        const char* szRotuloBD;
        const char* szRotuloDecl;
        int nAltoRejillas;
        int yIncluir;
        const char* szMarco;
        int yMarco;
        int nAltoMarco;
        const char* szRotuloSiglas;
        int yDomicilio;
        int yAceptar;
        int yAtencion;
        int yCerrar;
        int nIdModificadoPorOtro;
    };

protected:
    // On the host's database. `sModelo` is the form's model key: its first
    // three characters count. An empty `sCodDeclar` works on the book alone;
    // not editable, the window only lets rows be consulted.
    CMtoLibroDlg(const CDisposicion& disposicion, bool bEditable, const QString& sModelo, const QString& sCodDeclar);

    // ---- What a window gives

    // Exchanges the form with the controls: from them with `bLeerVentana`.
    virtual void DoDataExchange(bool bLeerVentana) = 0;
    // Whether the form holds what a row needs (the asterisks).
    virtual bool FormularioCompleto() const = 0;
    virtual void HabilitarCamposDatos(bool bHabilitar) = 0;
    // Its own controls, after the shared ones follow the mode.
    virtual void RevisarEstadoPropio() {}
    // Whether the book row picked may go into the declaration now.
    virtual bool PermiteIncluir() { return true; }
    // Empties the form and drops both grids' picks.
    virtual void Limpiar() = 0;
    virtual void RellenarListaBD() = 0;
    virtual void RellenarListaDecl() = 0;
    // Makes the row of that code current.
    virtual void LocalizarFila(const QString& sCodigo) = 0;
    // The checks of "Ace&ptar"; false keeps the mode.
    virtual bool ValidarDatos() = 0;
    // The time-stamp guard of the row opened for modification; false when
    // another user changed it.
    virtual bool PuedoActualizarTimeStamp() = 0;
    // Save the form as a new row, over the row opened: false when the form
    // must stay open.
    virtual bool Alta() = 0;
    virtual bool Modificar() = 0;
    // LocalizarFila, PuedoActualizarTimeStamp and Modificar may throw
    // CDaoException as "Ace&ptar" runs them: the error is told, and the form
    // stays open with what was typed.
    // The declaration's rows as "Con&tinuar" wants them (edit mode only).
    virtual bool ValidarDeclaracion() = 0;
    // The book row picked at "Con&tinuar", by its code.
    virtual void TomarElegido(const QString& sCodigo) = 0;
    // A field the window checks as the focus leaves it.
    virtual void OnKillfocus(QObject* pEdit) = 0;

    // ---- The shared pieces

    // The grids, their buttons and the frame of the form; the address; the
    // buttons under the form. A window lays its own fields between them.
    void ColocarLibro(const CPlantillaDialogo& plantilla);
    void ColocarDomicilio(const CPlantillaDialogo& plantilla);
    void ColocarPie(const CPlantillaDialogo& plantilla);
    // "Ace&ptar", "Ca&ncelar", "Con&tinuar", the grids and the address.
    void Conectar();

    void RevisarEstadoBotones();
    void InicializarRejillas();
    bool HaySeleccionEnGridBD() const;
    bool HaySeleccionEnGridDecl() const;
    // The code of the row picked in the declaration grid when it has one,
    // else in the book grid.
    QString CodigoSeleccionado() const;
    bool FormularioAbierto() const;
    // Empties the grid and its codes, then adds a grid row for each row of
    // `rs` from its current one on: `fila` gives the row's code and the
    // texts of its columns from 1 on. A database error is shown.
    void Rellenar(CListaGrid& rejilla, QStringList& aCodigos, CDaoRecordset& rs, const std::function<void()>& abrir,
                  const std::function<QStringList()>& fila);
    // Idle, the form empty, both grids read again.
    void TerminarAccion();
    // Runs `escribir` in one transaction, kept when it answers true. When it
    // answers false or throws, neither the rows nor the remembered stamp
    // change. Throws CDaoException.
    bool EnTransaccion(const std::function<bool()>& escribir);
    QWidget* Control(int nId) const;
    static void Enfocar(QLineEdit& edit);
    static bool EsNumero(const QString& sTexto);

    void OnBtnOk();
    void OnBtnCancel();
    void OnBtnCerrar();
    void OnChangeObligatorios();
    void OnSelChangeGridBD();
    void OnSelChangeGridDecl();

    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    bool m_bEditable;
    QString m_sCodModelo;
    QString m_sCodDeclar;
    CDaoDatabase* m_pDB;
    // A plain document for the code lists and the name helpers.
    std::unique_ptr<CTesalDoc> m_pDocumento;
    int m_nModoEdicion = MODO_REPOSO;
    // Codes of the grids' rows, in grid order.
    QStringList m_aCodigosBD;
    QStringList m_aCodigosDecl;
    // FETIMESTAMP as read when a row was opened for modification, or as the
    // window last wrote it; invalid for a null stamp.
    QDateTime m_TimeStamp;
    // The row opened for modification.
    QString m_sCodigoAbierto;

    QLabel m_lblBD;
    QLabel m_lblDecl;
    CListaGrid m_rejillaBD;
    CListaGrid m_rejillaDecl;
    QPushButton m_btnIncluir;
    QPushButton m_btnRetirar;
    QPushButton m_btnAlta;
    QPushButton m_btnBaja;
    QPushButton m_btnModificar;
    QPushButton m_btnConsultar;
    QGroupBox m_marcoDatos;
    CCamposDomicilio m_domicilio;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;
    QLabel m_lblAtencion;
    QPushButton m_btnCerrar;

private:
    const CDisposicion m_disposicion;
};
