#pragma once

#include "database/juegosets.h"
#include "dialogs/books/mtolibrodlg.h"
#include "view/controles/editnumber.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

// "Establecimientos" (template 1255): the establishments book (rows of
// FUESTABLECIMIENTOS without a declaration code) and the establishment of one
// gambling-tax declaration, in two grids, with a form to add, consult,
// modify and delete them and to take a book establishment into the
// declaration. A book row and a declaration row are the same establishment
// when they share the local type and number (CDTIPO, DENUMLOCAL); each row
// has a code of its own.
//
// The caller runs it modally; after IDOK (Continuar or the close box)
// m_strCodEstabl and m_strNombreEstabl name the book row that was picked,
// and stay empty when none was. Every change is written when the user
// accepts it: nothing is left for the caller to save.
//
// Every value compared with a column is a bound value. A database error is
// shown to the user and the operation goes on with what it has; only a lost
// connection leaves it. What one acceptance writes in several statements is
// written whole or not at all, and a modification that the database refused
// keeps the form for the user to accept again. Modifications are guarded by
// the row's FETIMESTAMP: a row another user changed since it was opened is
// not written.
class CMtoEstablecimientosDlg : public CMtoLibroDlg
{
    Q_OBJECT

public:
    // Numbers of the window and of its own controls, also their object names.
    static constexpr int IDD = 1255;
    static constexpr int IDC_TIPO_LOCAL = 1419;
    static constexpr int IDC_COD_TIPO = 1769;
    static constexpr int IDC_NUM_LOCAL = 1595;
    static constexpr int IDC_NOMBRE = 1770;

    // Numbered texts of the window.
    enum : int {
        IDS_ELIMINADO_POR_OTRO = 1257,
        IDS_SOLO_TIPO_LOCAL = 1258,
        IDS_BAJA_DE_DECLARACION = 1259,
        IDS_BAJA_TAMBIEN_DE_BD = 1260,
        IDS_ELIMINADO_PARTICIPA = 1261,
        IDS_EXISTE_EN_BD_INCLUIR = 1262,
        IDS_PARTICIPA_EN_DECLARACION = 1263,
        IDS_EXISTE_EN_BD_CANCELADA = 1264,
        IDS_GUARDAR_EN_BD = 1265,
        IDS_YA_HAY_EN_DECLARACION = 1266,
        IDS_PARTICIPA_EN_DECLARACIONES = 1268,
        IDS_ACTUALIZAR_EN_BD = 1269,
        IDS_MODIFICADO_POR_OTRO = 1271,
    };

    // `sModelo` is the gambling form's model key ("043A1"); only its first
    // three characters count. With an empty `sCodDeclar` the window works on
    // the book alone. Not editable, it only lets the rows be consulted.
    CMtoEstablecimientosDlg(bool bEditable, const QString& sModelo, const QString& sCodDeclar);
    ~CMtoEstablecimientosDlg() override;

    // IDCANCEL at once, showing nothing, when the table could not be opened
    // (the error was shown when the window was built).
    int DoModal();

    // The book row picked when the user left with IDOK.
    QString m_strCodEstabl;
    QString m_strNombreEstabl;

    // ---- The window's steps

    void OnInitDialog() override;
    using CMtoLibroDlg::RevisarEstadoBotones;
    void CargarDatosCombos();
    using CMtoLibroDlg::InicializarRejillas;
    void RellenarListaBD() override;
    void RellenarListaDecl() override;
    using CMtoLibroDlg::HaySeleccionEnGridBD;
    using CMtoLibroDlg::HaySeleccionEnGridDecl;
    void HabilitarCamposDatos(bool bHabilitar) override;
    // False, after the message, when a declaration row has a street number
    // that is neither "S/N" nor digits.
    bool ValidarEstablecimientos();
    void LimpiarEstablecimiento();
    // The recordset's current row into the form.
    void BD_a_Ventana();
    bool ValidarDatos() override;
    using CMtoLibroDlg::EsNumero;

    // ---- Lookups: the code of the first row found, empty when there is
    // none; the row found is left current in the recordset.

    QString LocalizarEstablecimiento(const QString& sCodigo);
    QString LocalizarEstablecimientoBD(const QString& sTipo, const QString& sNumero);
    QString LocalizarEstablecimientoCualquierDecl(const QString& sTipo, const QString& sNumero);
    QString LocalizarEstablecimientoDecl(const QString& sTipo, const QString& sNumero);
    bool HayEstablecimientoEnDeclaracion();

    // ---- Changes to the table

    // The form as a new establishment (modes 3 and 4). False when the
    // database refused the write of the form, which the window then keeps.
    bool Alta() override;
    // The form over the row opened for modification (modes 5 and 6), after
    // the time-stamp guard. Throws CDaoException, having written nothing.
    void Modif();
    // Deletes the row the recordset stands on: a declaration row or a book
    // row, with the questions and notices each one takes.
    void Baja(bool bEnDeclaracion);

    // A new book row from the form; whether it was stored.
    bool InsertarEstablecimientoVentanaBD();
    // Rewrites the row of that code from the form.
    void ActualizarEstablecimientoVentanaBD(const QString& sCodigo);
    // A new declaration row from the form or from the copy record; a code
    // another user took meanwhile is drawn again, up to 10 times. Whether
    // it was stored.
    bool InsertarEstablecimientoDecl(bool bDesdeVentana);
    bool InsertarEstablecimientoVentanaDecl() { return InsertarEstablecimientoDecl(true); }
    void InsertarEstablecimientoCopiaDecl() { InsertarEstablecimientoDecl(false); }
    // The pending row from the form; the row keeps its code and declaration.
    void Ventana_a_BD();
    // The copy record's non-empty values into the pending row, and the
    // current row's values into the copy record.
    void Copia_a_BD();
    void BD_a_Copia();
    // The next free code: one above the greatest code of the table, nine
    // digits; none after a database error (which is shown).
    QString GetCodigoEstabl();
    void EliminarRegistroActual();
    // Deletes the declaration's rows of that local type and number.
    void EliminarEstablecimientoDecl(const QString& sTipo, const QString& sNumero);

protected:
    void OnBtnAlta();
    void OnBtnBaja();
    void OnBtnModif();
    void OnBtnCons();
    void OnBtnIncluir();
    void OnBtnRetirar();
    void OnSelchangeTipoLocal();
    void OnKillfocusNumlocal2();
    void OnKillfocusNum();

    void DoDataExchange(bool bLeerVentana) override;

private:
    // Reads the recordset again with FETIMESTAMP of its current row: an
    // invalid date for a null stamp, the zero date without a row or after a
    // failure.
    QDateTime GetTimeStamp();
    // In modes 5 and 6: moves the stamp of the current row forward, only
    // while it still is the one read when the row was opened. True in any
    // other mode.
    bool PuedoActualizarTimeStamp() override;

    // Whether the form's model takes a declaration establishment of that
    // local type; the user is told when it does not.
    bool PermiteTipoLocal(const QString& sTipo) const;

    // Sets the filter of the recordset (its sort stays) and reads it again;
    // without a row every column reads as empty. Throws CDaoException.
    void Filtrar(const QString& sFiltro, const QVariantList& parametros);
    // Filtrar; the code of the current row. Localizar shows the error that
    // Buscar throws.
    QString Buscar(const QString& sFiltro, const QVariantList& parametros);
    QString Localizar(const QString& sFiltro, const QVariantList& parametros);
    bool HayFilaActual() const;
    // Stores the pending row with a fresh stamp; throws CDaoException.
    void GuardarFila();
    // Runs `escribir` in one transaction: a row store reads the row back,
    // and what fails after the store must not leave it. Throws
    // CDaoException, having written nothing.
    void Entera(const std::function<void()>& escribir);
    // Fills the pending row (AddNew or Edit) and stores it; the row is
    // cancelled when that fails. Throws CDaoException.
    void GuardarPendiente(const std::function<void()>& rellenar);

    // The steps of the writes above that throw CDaoException instead of
    // showing it, to be part of a larger write.
    QString CodigoSiguiente();
    void InsertarFilaLibro();
    void InsertarFilaDecl(bool bDesdeVentana);
    void ReescribirFila(const QString& sCodigo);
    void BorrarFilasDecl(const QString& sTipo, const QString& sNumero);

    // The shared steps of the window.
    bool FormularioCompleto() const override;
    // Incluir is offered while the declaration has no establishment.
    bool PermiteIncluir() override { return !HayEstablecimientoEnDeclaracion(); }
    void Limpiar() override { LimpiarEstablecimiento(); }
    void LocalizarFila(const QString& sCodigo) override;
    bool Modificar() override;
    bool ValidarDeclaracion() override { return ValidarEstablecimientos(); }
    void TomarElegido(const QString& sCodigo) override;
    void OnKillfocus(QObject* pEdit) override;

    // Window pieces.
    void Colocar();
    void ConectarAcciones();
    void AbrirSeleccion(int nModoBD, int nModoDecl);
    // The edits whose leaving is checked, through eventFilter.
    std::array<QLineEdit*, 2> EditsComprobados();
    // The code of the local type the list shows.
    QString CodigoTipoLocal() const;
    // Shows the name of that code, or no choice.
    static void ElegirCodigo(QComboBox& combo, const QString& sCodigo, const QStringList& aCodigos,
                             const QStringList& aNombres);

    std::unique_ptr<CEstablecimientoSet> m_pSet;
    QStringList m_aCodTiposLocal;
    QStringList m_aNomTiposLocal;
    // A book row being taken into the declaration: CDPROVIN, CDMUNICI,
    // CDSIGLAS, DENUMLOCAL, CDTIPO, DENOMBRE, DECODPOS, DENOMVIA, DENUMERO,
    // DEESCALE, DEPISO, DEPUERTA and DETLF.
    static constexpr size_t kColumnasCopia = 13;
    std::array<QString, kColumnasCopia> m_aCopia;
    static const std::array<QString CEstablecimientoSet::*, kColumnasCopia>& ColumnasCopia();

    // The field texts of the establishment itself.
    QString m_strNombre;
    QString m_strCodTipo;
    QString m_strNumLocal;

    // Controls of template 1255 of the establishment itself.
    QLabel m_lblTipoLocal;
    QComboBox m_cmbTipoLocal;
    QLabel m_lblNumLocal;
    QLineEdit m_edtCodTipo;
    CEditNumber m_edtNumLocal;
    QLabel m_lblNombre;
    QLineEdit m_edtNombre;
};
