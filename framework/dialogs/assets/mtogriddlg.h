#pragma once

#include "view/listas/listagrid.h"

#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <span>
#include <vector>

class CDaoDatabase;
class CDaoRecordset;
class CPlantillaDialogo;
class CTesalDoc;
class QComboBox;
class QLineEdit;

// The grid maintenance dialogs: a list of the declaration's rows of one
// table at the top, the fields of one row below, buttons to add, delete,
// modify and consult rows. Every accepted change goes to the database at
// once, behind the declaration's time-stamp guard; the owning form document
// keeps the undo.
//
// A dialog is a declaration (CDeclaracionMto, a static table of the
// dialog's .cpp) handed to CMtoGridDlg, plus the few virtual hooks its own
// rules need. The declaration names the template, the table and its
// recordset, the grid columns, the detail fields with the columns they show
// and write, the code lists of the combos, the mandatory fields and the
// checks of Aceptar in order, the order FillDetail sets the fields in, the
// delete question and what Escape does.

// A rectangle of a dialog template, in dialog units.
struct CRectDlu
{
    int x = 0;
    int y = 0;
    int ancho = 0;
    int alto = 0;
};

// What a detail field is and how it maps to its column.
// A check of Aceptar on a field.
enum class ECondicionMto {
    Ninguna,
    Seleccion,  // an entry of the combo is chosen
    Texto,      // the edit holds text
    Positivo,   // the amount is above 0
    Porcentaje, // the percentage is above 0 and at most 100
};

enum class ETipoCampoMto {
    Texto,        // edit; the column's text
    Numero,       // digits-only edit; the column's text as typed
    Importe,      // amount or percentage edit; a double column
    Lista,        // drop-down list in the order of its code list; the code at the chosen index
    Caracter,     // sorted drop-down of the character texts; "G" for "Ganancial", "P" for any other
    SujetoPasivo, // drop-down of the declaration's taxpayer lines ("NIF NAME"); the NIF, its first 9 characters
    Fecha,        // optional date; null when none is shown
    BotonWeb,     // picture button opening the web address held in a system parameter; no column
};

struct CCampoMto
{
    int nId = 0;
    ETipoCampoMto eTipo = ETipoCampoMto::Texto;
    const char* szColumna = nullptr;
    const char* szEtiqueta = nullptr; // "\n" between the lines of a two-line label
    CRectDlu rEtiqueta{};
    CRectDlu rControl{};
    // Needed before Aceptar enables: a chosen entry, an edit with text (a
    // description once its leading blanks are removed), a date shown.
    bool bObligatorio = true;
    // Aceptar's check: when the field fails it, the message is shown with the
    // error icon and the field takes the focus (an edit with its whole text
    // selected).
    ECondicionMto eCondicion = ECondicionMto::Ninguna;
    int nMensaje = 0;
    // Lista and Caracter: the concept of the code table (PACONCOD), and
    // optionally only its rows whose CDFILTRO equals szFiltro (ends with it
    // when bFiltroFinal).
    const char* szConcepto = nullptr;
    const char* szFiltro = nullptr;
    bool bFiltroFinal = false;
    // SujetoPasivo: 1 heirs, 2 legatees, 3 both.
    int nTipoSujetos = 0;
    // Texto and Numero: the most characters, 0 for no limit.
    int nLongitud = 0;
    // Importe: digits in all and decimals; bCeroVacio shows a stored 0 as an
    // empty edit.
    int nDigitos = 14;
    int nDecimales = 2;
    bool bCeroVacio = false;
    bool bMayusculas = false;
    bool bDerecha = false;
    // BotonWeb: the parameter of the address and the picture.
    const char* szParametro = nullptr;
    QIcon (*pDibujo)() = nullptr;
};

enum class EFormatoColumnaMto {
    Texto,
    Importe,     // money text with the column's decimals
    Fecha,       // dd/mm/yyyy, empty for no date
    Descripcion, // the description of the code equal to the value, empty when none is
    Traduccion,  // the same with codes compared regardless of case
};

struct CColumnaMto
{
    const char* szTitulo = nullptr;
    int nTwips = 0;
    const char* szColumna = nullptr;
    EFormatoColumnaMto eFormato = EFormatoColumnaMto::Texto;
    int nDecimales = 2;
    // Descripcion and Traduccion: the code list of that detail field, or,
    // with szConcepto, the whole concept, read anew at every fill.
    int nCampo = 0;
    const char* szConcepto = nullptr;
    bool bDerecha = false;
};

// Control numbers of the command buttons, the same in nearly every dialog.
enum : int {
    IDC_BTN_ALTA = 1413,
    IDC_BTN_BAJA = 1414,
    IDC_BTN_MODIF = 1416,
    IDC_BTN_CONS = 1427,
    IDC_BTN_ACEPTAR = 57201,
    IDC_BTN_CANCELAR = 57200,
    IDC_BTN_CONTINUAR = 1454,
};

struct CBotonesMto
{
    int nAlta = IDC_BTN_ALTA;
    int nBaja = IDC_BTN_BAJA;
    int nModif = IDC_BTN_MODIF;
    int nCons = IDC_BTN_CONS;
    int nAceptar = IDC_BTN_ACEPTAR;
    int nCancelar = IDC_BTN_CANCELAR;
    int nContinuar = IDC_BTN_CONTINUAR;
};

struct CDeclaracionMto
{
    int nIdd = 0;
    const char* szTitulo = nullptr;
    int nAncho = 403;
    int nAlto = 0;
    const char* szTabla = nullptr;
    std::unique_ptr<CDaoRecordset> (*pCrearSet)(CDaoDatabase* pDB) = nullptr;
    int nIdGrid = 0;
    CRectDlu rGrid{7, 7, 328, 75};
    std::span<const CColumnaMto> columnas{};
    // In the order of Aceptar's checks; the tab order follows the places.
    std::span<const CCampoMto> campos{};
    // The order in which FillDetail sets the fields, by number; empty for
    // the template's order.
    std::span<const int> anOrdenDetalle{};
    int nPreguntaBaja = 0;
    // The note on mandatory data, at the bottom of the detail area unless
    // placed here.
    const char* szNota = "Atención: Los datos marcados con * son de cumplimentación obligatoria";
    CRectDlu rNota{};
    const char* szOrden = "NUMORDEN ASC";
    CBotonesMto botones{};
    // Escape acts as Cancelar; otherwise it closes the dialog with IDCANCEL.
    bool bEscapeCancela = false;
};

// The recordset factory of a declaration.
template <class TSet>
std::unique_ptr<CDaoRecordset> CrearSet(CDaoDatabase* pDB)
{
    return std::make_unique<TSet>(pDB);
}

class CMtoGridDlg : public QDialog
{
    Q_OBJECT

public:
    enum WORKING_MODE { MODE_NONE = 0, MODE_BROWSE = 1, MODE_ADD = 2, MODE_MODIFY = 3, MODE_CONSULT = 4 };

    ~CMtoGridDlg() override;

    // IDOK from Continuar and the close box, IDCANCEL from Escape (unless
    // the declaration makes Escape act as Cancelar).
    int DoModal() { return exec(); }

    void reject() override;

protected:
    // Opens the declaration's table on the host's database. The model code
    // and the flag are kept for the dialogs opened from this one.
    CMtoGridDlg(const CDeclaracionMto& decl, bool bEditable, const QString& sCodModelo, const QString& sCodDeclar,
                bool bFlag, QWidget* parent);

    // ---- The steps -----------------------------------------------------------

    // False when the table cannot be opened (shown); the dialog then lists
    // nothing and never enables Añadir.
    bool SetupDatabase(const QString& sTabla);
    // Browse and consult are always taken, add and modify only when the
    // dialog is editable; any other value is none.
    void SetupMode(const WORKING_MODE& eModo);
    // Fills every combo from its code list.
    virtual void SetupCombos();
    void SetupGrid();
    // Enables the buttons, the detail fields and the grid by mode.
    virtual void SetupButtons();
    // Lists the declaration's rows; an empty list shows one empty row.
    virtual void FillGrid();
    void FillDetail();
    void ClearDetail();
    // Every mandatory field holds something; shows nothing.
    bool OnlyValidateFields() const;
    // The fields' checks in order; the first that fails is shown.
    virtual bool ValidateFields();
    bool SaveFields();
    bool UpdateFields();
    bool DeleteFields();
    // The first order number, counting from 1, that the declaration's rows
    // read in ascending order do not hold in their place.
    int GetValidCode(const QString& sTabla);

    // ---- Handlers --------------------------------------------------------------

    virtual void OnSelChangeGrid();
    virtual void OnBtnAlta();
    void OnBtnBaja();
    virtual void OnBtnModif();
    virtual void OnBtnCons();
    void OnBtnCancel();
    virtual void OnBtnOk();
    void OnBtnCerrar();
    // Any change of a detail field: Aceptar follows OnlyValidateFields, and
    // stays enabled in consult mode.
    virtual void OnCambioDetalle(int nIdCampo);

    // ---- Hooks for a dialog's own rules -----------------------------------------

    // The CDFILTRO a combo's code list is read with; the declared one.
    virtual QString FiltroConcepto(const CCampoMto& campo) const;
    // The rows listed: the declaration's.
    virtual void CondicionLista(QString& sFiltro, QVariantList& aParametros) const;
    // Called with the recordset on each row listed, at grid row nFila.
    virtual void AlListarFila(int nFila);
    // The grid row picked once the list is filled: none.
    virtual int FilaTrasListar() const;
    // A last word on a row about to be written, before the time-stamp guard;
    // a refusal has told the user why.
    virtual bool PuedeEscribir(bool bAlta);
    // Columns of the dialog's own, set after the declared ones.
    virtual void EscribirColumnasPropias(bool bAlta);

    // ---- For the dialogs' own code ----------------------------------------------

    enum class EAceptar { NoValido, GuardiaRechazada, FalloEscritura, Escrito, Consultado, SinDetalle };
    // Aceptar's work; OnBtnOk is this with nothing more.
    EAceptar AceptarDetalle();
    // After a write: back to browse mode with the list read anew.
    void Refrescar();
    // Moves the recordset to the picked grid row; false for none, the empty
    // row of an empty list, or a failure.
    bool PosicionarFila();
    // Reads a combo's code list anew (a temporary document reads it).
    void RecargarLista(int nIdCampo);

    void HabilitarDetalle(bool bHabilitar);
    QWidget* Control(int nId) const { return m_controles.value(nId); }
    QComboBox* Combo(int nId) const;
    QLineEdit* Edit(int nId) const;
    // The code at the combo's chosen index, empty when none.
    QString CodigoElegido(int nIdCampo) const;
    QStringList Codigos(int nIdCampo) const { return m_listas.value(nIdCampo).aCodigos; }
    // The column of the recordset's current row.
    QVariant Valor(const char* szColumna) const;

    const CDeclaracionMto& m_decl;
    bool m_bEditable;
    QString m_sCodModelo;
    QString m_sCodDeclar;
    bool m_bFlag;
    WORKING_MODE m_eModo = MODE_NONE;
    std::unique_ptr<CDaoRecordset> m_pSet;
    bool m_bTablaAbierta = false;

    CListaGrid m_grid;
    QPushButton m_btnAlta;
    QPushButton m_btnBaja;
    QPushButton m_btnModif;
    QPushButton m_btnCons;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;
    QPushButton m_btnContinuar;

private:
    struct CListaCodigos
    {
        QStringList aCodigos;
        QStringList aValores;
    };

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void OnInitDialog();
    void CrearCampo(const CPlantillaDialogo& plantilla, const CCampoMto& campo);
    void OrdenarTabulacion();
    void CargarLista(const CCampoMto& campo, CTesalDoc& doc);
    const CCampoMto* Campo(int nId) const;
    QList<const CCampoMto*> OrdenDetalle() const;
    void MostrarCampo(const CCampoMto& campo);
    void VaciarCampo(const CCampoMto& campo);
    bool Cumple(const CCampoMto& campo);
    QVariant ValorDeCampo(const CCampoMto& campo) const;
    // Sets an edit's text; an unchanged text still counts as a change, as
    // the dialog's change handler expects of every text it sets.
    void PonerTexto(int nIdCampo, const QString& sTexto);
    QString TextoCelda(const CColumnaMto& columna, const QHash<int, CListaCodigos>& listasColumnas) const;
    bool Escribir(bool bAlta);

    QGroupBox m_grupo;
    QLabel m_nota;
    std::vector<std::unique_ptr<QWidget>> m_aControles;
    QHash<int, QWidget*> m_controles;
    QHash<int, CListaCodigos> m_listas;
    int m_nFilasListadas = 0;
    bool m_bIniciado = false;
};

// A dialog that is its declaration and nothing more: it passes the opener's
// edit flag, model code, declaration code and last flag on with it.
template <const CDeclaracionMto& decl>
class CMtoGridDeclarado : public CMtoGridDlg
{
public:
    CMtoGridDeclarado(bool bEditable, const QString& sCodModelo, const QString& sCodDeclar, bool bFlag,
                      QWidget* parent = nullptr)
        : CMtoGridDlg(decl, bEditable, sCodModelo, sCodDeclar, bFlag, parent)
    {
    }
};
