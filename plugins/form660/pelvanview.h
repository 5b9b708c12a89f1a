#pragma once

#include "form660/pelvan_global.h"
#include "form660/pelvandoc.h"
#include "foundation/codigos.h"
#include "view/pagina/plantillapagina.h"

#include <QList>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

// The pages of form 660 are declared, not written: each page type gives one
// stPaginaPelvan (its form, the boxes it binds, what it prints, its list and
// help buttons and how its copies behave) and CPelvanView does the rest. A
// page class adds only what its page does apart from that, through the hooks
// of CPelvanView.
namespace Pelvan {

// Controls of every page: the two titles and, on the annexes that carry it,
// the PDF417 symbol of the page with the declaration code beside it.
enum : int {
    IDC_TITULO1 = 10318,
    IDC_TITULO2 = 10319,
    IDC_CODIGO_PDF417 = 9983,
    IDC_CODIGO_DECLARACION = 9985,
    IDC_NIF_CAUSANTE = 9398,
    IDC_NOMBRE_CAUSANTE = 9399,
};

// Pictures of the page buttons, up, down, focus and disabled: "…" on the
// buttons that open a list, "i" on the help buttons.
enum : int {
    IDB_LISTA_ARRIBA = 9038,
    IDB_LISTA_ABAJO = 9039,
    IDB_LISTA_FOCO = 9037,
    IDB_LISTA_INHABILITADO = 9036,
    IDB_AYUDA_ARRIBA = 9030,
    IDB_AYUDA_ABAJO = 9031,
    IDB_AYUDA_FOCO = 9028,
    IDB_AYUDA_INHABILITADO = 9026,
    // A person: the buttons that open the participants.
    IDB_INTERV_ARRIBA = 9034,
    IDB_INTERV_ABAJO = 9033,
    IDB_INTERV_FOCO = 9035,
    IDB_INTERV_INHABILITADO = 9032,
};

// The picture of that number; a null picture for any other number.
PELVAN_EXPORT QPixmap ImagenBotonPelvan(int nIdBitmap);

// A pair of the document's parallel lists: codes, and their names at the
// same positions.
struct stListaCodigos
{
    CLectorLista<CPelvanDoc> pCodigos = nullptr;
    CLectorLista<CPelvanDoc> pNombres = nullptr;
};

PELVAN_EXPORT extern const stListaCodigos kListaProvincias;
PELVAN_EXPORT extern const stListaCodigos kListaGanaderia;
PELVAN_EXPORT extern const stListaCodigos kListaCultivos;
PELVAN_EXPORT extern const stListaCodigos kListaOtros;
PELVAN_EXPORT extern const stListaCodigos kListaTiposBien;
PELVAN_EXPORT extern const stListaCodigos kListaExplotacion;
// Kinship codes, shown by their descriptions.
PELVAN_EXPORT extern const stListaCodigos kListaParentesco;

// A box of the page bound to its control.
struct stVinculoPelvan
{
    enum Forma {
        Texto,     // the box's text as it is
        Marca,     // a check box: ticked for "S"; stored as "S" or "N"
        Codigo,    // a code, shown as its name in the list
        Provincia, // a province code, by the province list
        Municipio, // a municipality code, in the province bound last
        Fecha,     // a day/month/year text on a date picker; an empty box
                   // shows today
    };

    int nCasilla;
    int nId;
    Forma forma = Texto;
    stListaCodigos lista = {}; // for Codigo
    // A box the control shows when nCasilla is empty; the text is stored
    // back into the box it came from, the other one left alone.
    int nCasillaAlterna = 0;
    // False for a box of another page that the page shows but never
    // stores.
    bool bGuardar = true;
    // For Municipio: the name of the province whose municipalities hold the
    // code, whatever province the page bound before; null for that one.
    const char* pszProvincia = nullptr; // UTF-8
};

// Runs the dialog of a list on the document, modally, with the document's
// edit mode, the model and declaration codes and the list's own further
// arguments; its result.
using DialogoLista =
    std::function<int(CPelvanDoc& doc, bool bEdicion, const QString& sModelo, const QString& sDeclaracion, QWidget* pPadre)>;
// A step of the document after a list was confirmed in edit mode.
using PasoDocumento = void (CPelvanDoc::*)();

// A button that opens a list of the declaration's rows.
struct stBotonLista
{
    int nId;
    // The pseudo box that stands for the list: its help text is the
    // button's tooltip; positioning on it opens the list when bPosicionar.
    int nCasilla;
    bool bPosicionar;
    DialogoLista dialogo;
    // What the document does, in this order, when the dialog ends with OK in
    // edit mode; then the page loads again.
    QList<PasoDocumento> pasos;
    // A box of the page under which the validation reports what it finds in
    // the list: positioning on it opens the list too. 0 for none.
    int nCasillaHallazgos = 0;
};

// A button that opens the form's help at an anchor of the page's topic.
struct stBotonAyuda
{
    int nId;
    const char* pszAncla;
};

// A text printed on the form that belongs to no box (headings, notes), in
// dialog units.
struct stRotuloPelvan
{
    QRect rect;
    const char* pszTexto; // UTF-8
};

// Which copies of the page type offer their buttons.
enum class ReglaOcurrencia {
    // The buttons keep their state.
    Ninguna,
    // The first copy leaves its list buttons as they are; the others
    // disable them.
    PrimeraSinCambios,
    // The list buttons are enabled in edit mode on the first copy; every
    // other copy disables them.
    PrimeraHabilita,
    // The same for the list buttons and the help buttons together.
    PrimeraHabilitaConAyuda,
};

// One page type of the form, as it declares itself.
struct stPaginaPelvan
{
    QString sTipo;        // page type key
    QString sPaginaAyuda; // the help topic of its help buttons
    // The form: every control at its place in dialog units, with its
    // caption; the texts that belong to no box.
    QList<stControlPlantilla> plantilla;
    QList<stRotuloPelvan> rotulos;
    // The boxes, in the order they load and store.
    QList<stVinculoPelvan> vinculos;
    // The controls printed after the titles, the declaration code and the
    // symbol, in order.
    QList<int> impresion;
    QList<stBotonLista> listas;
    QList<stBotonAyuda> ayudas;
    ReglaOcurrencia ocurrencia = ReglaOcurrencia::Ninguna;
    // The page carries its PDF417 symbol (9983) and the declaration code
    // (9985).
    bool bCodigoPuntos = false;
    // The boxes in the rows of a table below its first, which show their
    // numbers alone under the captions of their columns.
    QSet<int> casillasSinRotulo;
};

// The page as the form prints it, in page units: the controls, and each
// text that belongs to no box as a static where its lines lie.
PELVAN_EXPORT QList<stControlPagina> FormaImpresa(const stPaginaPelvan& pagina);

// Builds a declaration control by control. Each box added is bound in the
// order of the calls and printed in that order.
class PELVAN_EXPORT CDeclaracionPelvan
{
public:
    CDeclaracionPelvan(const QString& sTipo, const QString& sPaginaAyuda, ReglaOcurrencia ocurrencia);

    // The two titles at the top of the page; with `rectCodigo` and
    // `rectDeclaracion` given, the PDF417 symbol and the declaration code.
    CDeclaracionPelvan& Cabecera(const QRect& rectCodigo = {}, const QRect& rectDeclaracion = {});
    // A box: its control at `rect` (dialog units) with the template styles
    // and the caption printed over it, bound as `forma`.
    CDeclaracionPelvan& Casilla(int nCasilla, int nId, stControlPagina::Tipo tipo, const QRect& rect,
                                unsigned nEstilo, const char* pszRotulo = nullptr,
                                stVinculoPelvan::Forma forma = stVinculoPelvan::Texto,
                                const stListaCodigos& lista = {});
    CDeclaracionPelvan& Rotulo(const QRect& rect, const char* pszTexto);
    // A frame of the printed form at `rect`, titled above its top line, that
    // holds no box.
    CDeclaracionPelvan& Marco(const QRect& rect, const char* pszTitulo);
    // A list button or a help button, 12 by 11 dialog units at `esquina`.
    CDeclaracionPelvan& Lista(const QPoint& esquina, stBotonLista boton);
    CDeclaracionPelvan& Ayuda(const QPoint& esquina, int nId, const char* pszAncla);

    // A control of the page that binds no box and is not printed: a
    // static, a button the page drives itself.
    CDeclaracionPelvan& Control(int nId, stControlPagina::Tipo tipo, const QRect& rect, unsigned nEstilo = 0);

    // The control added last stays out of the print.
    CDeclaracionPelvan& SinImprimir();
    // The box added last stands in a row of a table below the first: the
    // caption of its column names it.
    CDeclaracionPelvan& BajoSuColumna();
    // The box added last shows box nCasilla when its own is empty, and
    // stores its text back where it came from.
    CDeclaracionPelvan& Alterna(int nCasilla);
    // The box added last belongs to another page: it is shown, never
    // stored.
    CDeclaracionPelvan& SoloCargar();
    // The municipality box added last takes its code among the
    // municipalities of the province of that name.
    CDeclaracionPelvan& EnProvincia(const char* pszProvincia);
    // The boxes print in this order, not in the order they were added; every
    // box listed is one added before.
    CDeclaracionPelvan& ImprimirEnOrden(const QList<int>& casillas);
    // The boxes print in the ascending order of their controls' numbers.
    CDeclaracionPelvan& ImprimirPorControl();
    // The box added last is loaded and stored by the page itself
    // (CargarCasillasPropias, SalvarCasillasPropias), not by the walk.
    CDeclaracionPelvan& SinVincular();
    // No more than nLimite characters can be typed, pasted or dropped into the
    // control added last; a longer value the box holds is shown and stored whole.
    CDeclaracionPelvan& Limite(int nLimite);

    const stPaginaPelvan& Pagina() const { return m_pagina; }

private:
    stPaginaPelvan m_pagina;
};

} // namespace Pelvan

// A page of form 660 drawn, bound, printed and driven from its declaration.
// The document calls the slots in the order CTesalView gives; every box is
// read and written on the document's current page, so that a page printed
// while another one is shown prints its own boxes.
class PELVAN_EXPORT CPelvanView : public CTesalView
{
    Q_OBJECT
public:
    CPelvanView(CPelvanDoc* pDoc, const Pelvan::stPaginaPelvan& pagina);

    const Pelvan::stPaginaPelvan& Pagina() const { return m_pagina; }
    CPelvanDoc* Documento() const;

    // The list buttons by the page's rule for its copies.
    void ModoSoloLectura() override;
    void ModoEdicion() override;
    // List buttons: the document's help text of their pseudo box; help
    // buttons: "Acceso a la Ayuda".
    bool InicializarTooltips() override;
    // The buttons' pictures, each button sized to them.
    bool InicializarControles() override;
    // The titles; the declaration code unless the declaration is a draft;
    // the symbol; then the boxes in the declared order.
    bool InicializarControlesImpresora() override;
    // Loads the boxes in order, then the declaration code, the page's symbol,
    // the titles and the page's own boxes (CargarCasillasPropias).
    bool CargarDatos() override;
    // Stores the boxes in order, then the page's own (SalvarCasillasPropias).
    bool SalvarDatos() override;
    // The pseudo box of a list that takes positioning opens that list.
    bool PosicionarEnCasilla(int nCasilla) override;
    // Brings the control into view; a list or help button is pressed.
    bool PulsarControl(long nIdControl) override;
    // The form, then the texts that belong to no box.
    void DibujarFondo(QPainter& pintor) const override;

    // What the buttons do when pressed.
    void PulsarLista(int nIdBoton);
    void PulsarAyuda(int nIdBoton);
    // Whether the document's current page is the first of the page's type.
    bool EsPrimeraOcurrencia() const;

protected:
    // Boxes that the page loads and stores beside its bound boxes, after
    // them; nothing here.
    virtual void CargarCasillasPropias() {}
    virtual void SalvarCasillasPropias() {}

private:
    // Loads every bound box into its control, or stores it.
    void RecorrerVinculos(bool bGuardar);
    // The list buttons, and the help buttons with them when the rule says so.
    void HabilitarBotones(bool bHabilitar);

    Pelvan::stPaginaPelvan m_pagina;
};
