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
#include <functional>
#include <memory>
#include <span>
#include <vector>

class CDaoDatabase;
class CDaoRecordset;
class CEditDecNumber;
class CPlantillaDialogo;
class CTesalDoc;
class QComboBox;
class QLineEdit;

// What the maintenance dialogs of the declaration's asset lists share: a
// list of the declaration's rows of one table at the top, the fields of one
// row below, buttons to add, delete, modify and consult rows. Every
// accepted change goes to the database at once, behind the declaration's
// time-stamp guard; the owning form document keeps the undo.
//
// A dialog is a declaration (CDeclaracionMto, a static table of the
// dialog's .cpp) handed to one of the two flows built on CMtoDlg: the grid
// dialogs (CMtoGridDlg, rows bound to their place in the list) and the list
// dialogs (CMtoListaDlg, rows found again by their number). The declaration
// names the template, the table and its recordset, the grid columns, the
// detail fields with the columns they show and write, the code lists of the
// combos, the mandatory fields and the checks of Aceptar in order, the order
// the fields are shown in and the delete question.

// A rectangle of a dialog template, in dialog units.
struct CRectDlu
{
    int x = 0;
    int y = 0;
    int ancho = 0;
    int alto = 0;
};

// A check of Aceptar on a field.
enum class ECondicionMto {
    Ninguna,
    Seleccion,    // an entry of the combo is chosen
    Texto,        // the edit holds text
    Positivo,     // the amount is above 0
    Porcentaje,   // the percentage is above 0 and at most 100
    RefCatastral, // empty, or a cadastral reference whose control letters are right
};

// What a detail field is and how it maps to its column.
enum class ETipoCampoMto {
    Texto,          // edit; the column's text
    Numero,         // digits-only edit; the column's text as typed
    Importe,        // amount or percentage edit; a double column
    Lista,          // drop-down list in the order of its code list; the code at the chosen index
    ListaOrdenada,  // sorted drop-down of a code list's texts; the code of the chosen text
    Caracter,       // sorted drop-down of the character texts; "G" for "Ganancial", "P" for any other
    SujetoPasivo,   // drop-down of the declaration's taxpayer lines ("NIF NAME"); the NIF, its first 9 characters
    Fecha,          // optional date; null when none is shown
    BotonWeb,       // picture button opening the web address held in a system parameter; no column
};

// An entry of a drop-down list whose entries are fixed: its text and the
// code it stands for.
struct CElementoListaMto
{
    const char* szTexto = nullptr;
    const char* szCodigo = nullptr;
};

struct CCampoMto
{
    int nId = 0;
    ETipoCampoMto eTipo = ETipoCampoMto::Texto;
    const char* szColumna = nullptr;
    const char* szEtiqueta = nullptr; // "\n" between the lines of a two-line label
    CRectDlu rEtiqueta{};
    // No height: one line; a combo's height is its dropped list's.
    CRectDlu rControl{};
    // Needed before Aceptar enables: a chosen entry, an edit with text (a
    // description once its leading blanks are removed), a date shown.
    bool bObligatorio = true;
    // Aceptar's check: when the field fails it, the message is shown with the
    // error icon and the field takes the focus (an edit with its whole text
    // selected).
    ECondicionMto eCondicion = ECondicionMto::Ninguna;
    int nMensaje = 0;
    // Lista, ListaOrdenada and Caracter: the concept of the code table
    // (PACONCOD), and optionally only its rows whose CDFILTRO equals szFiltro
    // (ends with it when bFiltroFinal).
    const char* szConcepto = nullptr;
    const char* szFiltro = nullptr;
    bool bFiltroFinal = false;
    // Lista: fixed entries in place of a concept.
    std::span<const CElementoListaMto> elementos{};
    // SujetoPasivo: 1 heirs, 2 legatees, 3 both.
    int nTipoSujetos = 0;
    // Edits: the most characters, 0 for no limit.
    int nLongitud = 0;
    // Importe: digits in all and decimals; bCeroVacio shows a stored 0 as an
    // empty edit.
    int nDigitos = 14;
    int nDecimales = 2;
    bool bCeroVacio = false;
    bool bMayusculas = false;
    bool bDerecha = false;
    // An empty edit, or a list entry of no code, stores null.
    bool bVacioNulo = false;
    // Numero: stored as a whole number, 0 when empty or not a number.
    bool bEntero = false;
    // BotonWeb: the parameter of the address and the picture.
    const char* szParametro = nullptr;
    QIcon (*pDibujo)() = nullptr;
};

enum class EFormatoColumnaMto {
    Texto,
    Importe,     // money text with the column's decimals
    Decimal,     // the column's decimals after a point, no thousands separators ("1234.50")
    Fecha,       // dd/mm/yyyy, empty for no date
    Descripcion, // the description of the code equal to the value, empty when none is
    Traduccion,  // the same with codes compared regardless of case
};

struct CColumnaMto
{
    const char* szTitulo = nullptr;
    int nTwips = 0; // 0 hides the column
    const char* szColumna = nullptr; // none: an empty column
    EFormatoColumnaMto eFormato = EFormatoColumnaMto::Texto;
    int nDecimales = 2;
    // Descripcion and Traduccion: the code list of that detail field, or,
    // with szConcepto, the whole concept, read anew at every fill.
    int nCampo = 0;
    const char* szConcepto = nullptr;
    bool bDerecha = false;
    // A cell made from several columns of the row, in place of szColumna.
    QString (*pTexto)(const CDaoRecordset& rs) = nullptr;
    // A text the user reads only whole (a number of fixed form): the
    // column widens to every cell.
    bool bEntera = false;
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
    // Aceptar and Cancelar of the list dialogs that number them so.
    IDC_BTN_OK_LISTA = 1405,
    IDC_BTN_CANCEL_LISTA = 1406,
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

// A titled frame inside the detail area round some of its fields (and the
// controls a dialog places there itself), drawn behind them.
struct CGrupoMto
{
    const char* szTitulo = nullptr;
    CRectDlu r{};
};

// A column a list dialog writes with the same value on every row it inserts.
struct CValorFijoMto
{
    const char* szColumna = nullptr;
    // Text, or a number given as text ("1"); null when none.
    const char* szValor = nullptr;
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
    std::span<const CGrupoMto> grupos{};
    // The order in which a row's fields are shown, by number; empty for
    // the order of the fields.
    std::span<const int> anOrdenDetalle{};
    int nPreguntaBaja = 0;
    // The note on mandatory data, at the bottom of the detail area unless
    // placed here.
    const char* szNota = "Atención: Los datos marcados con * son de cumplimentación obligatoria";
    CRectDlu rNota{};
    const char* szOrden = "NUMORDEN ASC";
    CBotonesMto botones{};

    // ---- Grid dialogs only ----
    // Escape acts as Cancelar; otherwise it closes the dialog with IDCANCEL.
    bool bEscapeCancela = false;

    // ---- List dialogs only ----
    // The grid column whose text marks the picked row as a row (the empty
    // row of an empty list has none).
    int nColSeleccion = 1;
    // A new row equal to a row of the declaration in these columns is
    // refused with nMensajeDuplicado; no check when empty.
    std::span<const char* const> aszDuplicado{};
    int nMensajeDuplicado = 0;
    // The field that takes the focus on Añadir and Modificar; none with 0.
    int nFocoEdicion = 0;
    std::span<const CValorFijoMto> fijos{};
    // Columns the dialog never shows that a modified row keeps from the row
    // it replaces.
    std::span<const char* const> aszConservadas{};
};

// The recordset factory of a declaration.
template <class TSet>
std::unique_ptr<CDaoRecordset> CrearSet(CDaoDatabase* pDB)
{
    return std::make_unique<TSet>(pDB);
}

// The host's open database; null when there is none.
CDaoDatabase* BaseDatosAnfitrion();

// The common part of both flows: the template laid out from the
// declaration, the table opened, the fields and their code lists, the grid's
// columns and cells, and the numbering of new rows.
class CMtoDlg : public QDialog
{
    Q_OBJECT

public:
    ~CMtoDlg() override;

    int DoModal() { return exec(); }

protected:
    CMtoDlg(const CDeclaracionMto& decl, bool bEditable, const QString& sCodDeclar, QWidget* parent);

    // ---- What each flow does --------------------------------------------------

    // Runs once, as the dialog first shows.
    virtual void OnInitDialog() = 0;
    virtual void OnSelChangeGrid() = 0;
    virtual void OnBtnAlta() = 0;
    virtual void OnBtnBaja() = 0;
    virtual void OnBtnModif() = 0;
    virtual void OnBtnCons() = 0;
    virtual void OnBtnOk() = 0;
    virtual void OnBtnCancel() = 0;
    // Continuar and the close box.
    virtual void OnBtnCerrar() = 0;
    // A change of a detail field: every text change of an edit, also those
    // the dialog makes; a combo entry the user chose; a date picked.
    virtual void OnCambioDetalle(int nIdCampo) = 0;

    // ---- The table ----------------------------------------------------------------

    // Opens the recordset on the whole table; false when it cannot (shown).
    bool AbrirTabla(const QString& sTabla);
    // The first order number, counting from 1, that the declaration's rows
    // read in ascending order do not hold in their place (1, 2, 4 give 3).
    // After a database error (shown) 0: a number read short of the list's
    // end could be one a row already holds.
    int PrimerNumOrdenLibre();
    // The column of the recordset's current row.
    QVariant Valor(const char* szColumna) const;
    // Starts the new or edited row, lets `rellenar` set its columns and
    // stores it; a database error is shown, the row dropped, and false.
    bool GrabarFila(bool bNueva, const std::function<void()>& rellenar);
    // The declaration code and the order number into the row being written.
    void EscribirClave(int nNumOrden);
    // The declared fields into the row being written.
    void EscribirCampos();
    // Deletes the recordset's current row; false after a database error
    // (shown).
    bool BorrarFilaActual();
    // Opens a read-only recordset of its own on the declaration's rows in
    // that order; a database error is thrown.
    void AbrirFilasDeclaracion(CDaoRecordset& rs, const QString& sOrden) const;

    // ---- The fields -------------------------------------------------------------------

    // Fills every combo from its code list, none chosen; the taxpayer lines
    // read for the declaration. A document of no declaration reads the lists.
    void CargarListas();
    // Reads a combo's code list anew.
    void RecargarLista(int nIdCampo);
    // Gives a combo a code list of the dialog's own, none chosen.
    void PonerLista(int nIdCampo, const QStringList& aCodigos, const QStringList& aValores);
    // The CDFILTRO a combo's code list is read with; the declared one.
    virtual QString FiltroConcepto(const CCampoMto& campo) const;

    const CCampoMto* Campo(int nId) const;
    QWidget* Control(int nId) const { return m_controles.value(nId); }
    QComboBox* Combo(int nId) const;
    QLineEdit* Edit(int nId) const;
    CEditDecNumber* Importe(int nId) const;
    // The code at the combo's chosen entry, empty when none.
    QString CodigoElegido(int nIdCampo) const;
    QStringList Codigos(int nIdCampo) const { return m_listas.value(nIdCampo).aCodigos; }
    QStringList Descripciones(int nIdCampo) const { return m_listas.value(nIdCampo).aValores; }

    void HabilitarDetalle(bool bHabilitar);
    // The current row's fields, in the declared order.
    void MostrarFila();
    // Every field empty, no combo entry chosen.
    void VaciarCampos();
    void MostrarCampo(const CCampoMto& campo);
    // The field's value as its column takes it.
    QVariant ValorDeCampo(const CCampoMto& campo) const;
    // Sets an edit's text; an unchanged text still counts as a change, as
    // the dialogs' change handlers expect of every text they set.
    void PonerTexto(int nIdCampo, const QString& sTexto);
    // Every mandatory field holds something; shows nothing.
    bool CamposCompletos() const;
    // The fields' checks in order; the first that fails is shown and its
    // field takes the focus.
    bool ComprobarCampos();
    // Shows an error and puts the focus on the field, an edit's whole text
    // selected.
    void Rechazar(int nIdCampo, const QString& sMensaje);
    // The event is the user leaving a field: not a popup of its own, nor
    // another window (a message) coming up.
    static bool SaleDelCampo(const QEvent* pEvento);

    // Places a control of the dialog's own at that place of the template.
    void Colocar(QWidget& control, int nId, const CRectDlu& r) const;

    // ---- The grid ---------------------------------------------------------------------

    // Columns, widths, titles; no row picked.
    void InicializarColumnas();
    // The code lists of the columns that name a concept.
    struct CListaCodigos
    {
        QStringList aCodigos;
        QStringList aValores;
    };
    QHash<int, CListaCodigos> ListasDeColumnas() const;
    // Writes the recordset's current row into grid row nFila.
    void EscribirFila(int nFila, const QHash<int, CListaCodigos>& listasColumnas);

    const CDeclaracionMto& m_decl;
    bool m_bEditable;
    QString m_sCodDeclar;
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
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void CrearCampo(const CPlantillaDialogo& plantilla, const CCampoMto& campo);
    void OrdenarTabulacion();
    void CargarLista(const CCampoMto& campo, CTesalDoc& doc);
    void MostrarLista(const CCampoMto& campo);
    QList<const CCampoMto*> OrdenDetalle() const;
    void VaciarCampo(const CCampoMto& campo);
    bool Cumple(const CCampoMto& campo);
    QString TextoCelda(const CColumnaMto& columna, const QHash<int, CListaCodigos>& listasColumnas) const;

    std::unique_ptr<CPlantillaDialogo> m_pPlantilla;
    QGroupBox m_grupo;
    QLabel m_nota;
    std::vector<std::unique_ptr<QWidget>> m_aControles;
    QHash<int, QWidget*> m_controles;
    QHash<int, CListaCodigos> m_listas;
    bool m_bIniciado = false;
};
