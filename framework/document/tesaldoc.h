#pragma once

#include "document/ejemplar.h"
#include "document/mapacasillas.h"
#include "document/secuenciapaginas.h"

#include <QDateTime>
#include <QFlags>
#include <QHash>
#include <QList>
#include <QMap>
#include <QScopeGuard>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CDaoDatabase;
class CErroresDiferidos;
class CIntervinientes;
class CIntervSet;
class IVistaPagina;
class QLibrary;
class QSqlQuery;
class QTreeWidget;
class QWidget;
class QPainter;
class QRect;
class QSize;
struct CInfoImpresion;

// The barcode side of a page view, which the document uses for the trial
// drawing of a page payload while it generates a self-assessment. A page
// view that draws barcodes implements it next to IVistaPagina.
class IVistaCodigosBarras
{
public:
    virtual ~IVistaCodigosBarras() = default;

    // Draws the PDF417 symbol of `sCodigo` into slot `nRanura` (1 to 10)
    // and shows it in `pStatic` when one is given; false when the symbol
    // cannot hold the payload.
    virtual bool DrawBarCode2D(QWidget* pStatic, const QString& sCodigo, int nRanura) = 0;
};

// The base document of every form. A plug-in derives its form's document from
// it, builds the pages, and addresses every value by box and page number; the
// host drives it through the virtual interface: NuevosDatos or CargarDatos,
// the page windows, SalvarDatos, EstaModificado, CancelarCambios, delete.
//
// A document works with page windows (a page is current) or without them
// (current page -1, as while loading or when a plug-in computes a document
// unseen): only with a current page do box writes mark it modified.
class CTesalDoc
{
public:
    // One page of a declaration. Copies share the page's view and box map,
    // which belong to the document holding the page.
    struct stPagina
    {
        stPagina() = default;
        stPagina(int nNumPag, const QString& sTipoPag, int nCasRec, bool bVisible);

        void TipoEjemplar(Ejemplar ejemplar);
        bool EsTipoEjemplar(Ejemplar ejemplar) const;

        int nNumPag = -1; // -1: the empty record, what a failed lookup gives
        QList<Ejemplar> aEjemplares;
        QString sTipoPag;
        int nCasRec = 0;
        IVistaPagina* pVista = nullptr;
        bool bVisible = true;
        // Written through SetCasilla, ReplicarCasilla or CopiarCasilla,
        // which note the box for the next save: a save writes the boxes
        // noted, not the whole map.
        CMapaCasillas* pCasillas = nullptr;
    };

    // One validation finding.
    struct stError
    {
        stError() = default;
        stError(int nCasilla, int nPagina, const QString& sCodigo, const QString& sTexto, const QString& sTipo);

        int nCasilla = -1;
        int nPagina = -1;
        QString sCodigo;
        QString sTexto;
        QString sTipo; // "1" severe
    };

    // One field of a batch record.
    struct stRegRemesa
    {
        stRegRemesa() = default;
        stRegRemesa(const QString& sCasilla, const QString& sCasRec, const QString& sValor, const QString& sTexto2,
                    bool bIndicador, long lNumReg, long lNumOrden, const QString& sXmlTag);

        QString sCasilla;
        QString sCasRec;
        QString sValor;
        QString sTexto2;
        bool bIndicador = false;
        long lNumReg = -1;
        long lNumOrden = -1;
        QString sXmlTag;
    };

    // The document works on `pDB`, the host's open database when null.
    explicit CTesalDoc(CDaoDatabase* pDB = nullptr);
    virtual ~CTesalDoc();
    CTesalDoc(const CTesalDoc&) = delete;
    CTesalDoc& operator=(const CTesalDoc&) = delete;

    // ---- Virtual interface (base behaviour) --------------------------------

    virtual QString GetTag();                    // empty
    virtual QDateTime FechaDevengo();            // now
    virtual bool TieneDatos(int nPagina);        // true: the page has data to print
    // Saves the declaration under the time-stamp guard in one transaction.
    virtual bool SalvarDatos();
    // Opens a stored declaration; with bCopia as a new one holding its values.
    // Database errors met on the way are told once, with what became of the
    // open: a declaration not read whole is refused (false); one whose other
    // tables met an error opens read-only, every box shown.
    virtual bool CargarDatos(const QString& sCodigo, bool bEdicion, bool bCopia);
    // Starts a new declaration; the four texts are the plug-ins' business.
    virtual bool NuevosDatos(const QString& sDia, const QString& sMes, const QString& sAnio, const QString& sOtro);
    virtual bool ReplicarDatos();                // true: values shared between pages
    virtual bool IniDocumento();
    virtual bool IniAyudas();
    virtual bool IniciarConceptos();
    virtual bool IniMunicipios(const QString& sProvincia, bool bEsCodigo);
    virtual bool CrearEstructPaginas();          // empties the page store
    virtual bool CrearAnexo();                   // true
    virtual bool DestruirAnexo();                // true
    virtual bool PosibleCrearAnexo();            // edit mode
    virtual bool PosibleDestruirAnexo();         // edit mode
    virtual bool AsociarTiposEjemplares(stPagina* pPagina); // false, no kinds
    // Puts back the rows kept beside the declaration as last read or saved;
    // a declaration never saved loses every row of its code instead.
    virtual void CancelarCambios();
    virtual IVistaPagina* CrearVistaTipo(const QString& sTipoPag); // null
    // The page types the form makes views of, all that its declarations may
    // hold; none.
    virtual QStringList TiposPagina() const;
    // A page by its type and occurrence.
    using TipoYOcurrencia = std::pair<QString, int>;
    // What opening a stored declaration makes of its other rows
    // (participants, goods), whatever pages it stored.
    struct stAperturaSegunDatos
    {
        // The pages, in their order.
        QList<TipoYOcurrencia> aPaginas;
        // The tables whose rows of the declaration the open deletes, each
        // with why: a clause that follows the description of such a row.
        QMap<QString, QString> aTablasBorradas;
        // The tables of which the open writes a row of the declaration when
        // it has none, each with why: a clause that follows the table's name.
        QMap<QString, QString> aTablasAnadidas;
    };
    // Of a document made for it, which it fills: what opening the stored
    // declaration of that code makes of it; none for a form whose open
    // keeps the stored pages and rows. The import of a declaration file
    // refuses a page the open would not keep, a row it would delete and a
    // row it would add.
    virtual std::optional<stAperturaSegunDatos> AperturaSegunDatos(const QString& sCodigo);
    // AperturaSegunDatos of a form whose open keeps the stored pages but
    // those it builds again from the declaration's other rows (CargarDatos,
    // then CargarTablasAuxiliares, as the host opens one): the pages that
    // open leaves, read-only; none when it fails.
    std::optional<stAperturaSegunDatos> PaginasAlAbrir(const QString& sCodigo);
    virtual void GetIdsArbol(QList<int>& aIds, QStringList& aTextos, QList<int>& aPaginas, QTreeWidget* pArbol);
    virtual QString TraducirTipoPagina(int nTipo); // the number in decimal
    virtual void SetCasillaXSD(const QString& sElemento, const QString& sCasRec, const QString& sValor);
    virtual void SetCasillaXSD(const QString& sElemento, int nCasRec, const QString& sValor);
    virtual void CargarTablasAuxiliares();
    virtual bool ValidarIntervinientes(QStringList& aMensajes); // false
    virtual bool RefCatObligatoria();            // false

    // ---- The host's commands the form offers --------------------------------

    // The host's commands that open a dialog over rows of the declaration;
    // a form offers those its declarations keep.
    enum EComandoHost {
        CMD_CARACTERISTICAS_SUCESION = 0x1,
        CMD_AJUAR_DOMESTICO = 0x2,
        CMD_REDUCCIONES = 0x4,
        CMD_BIENES_RUSTICOS = 0x8,
    };
    Q_DECLARE_FLAGS(ComandosHost, EComandoHost)
    virtual ComandosHost GetComandosHost() const; // none
    // Where the user types the heirs' portions that the succession's case
    // leaves undetermined, told after the portions the succession dialog
    // gives; empty where the form has no such place.
    virtual QString DondeTeclearPorciones() const; // empty
    // Whether the host's annex commands (AnadirPaginaAnexo,
    // QuitarPaginaAnexo) may act on the current page: what
    // PosibleCrearAnexo and PosibleDestruirAnexo answer.
    virtual bool PermiteAnadirAnexo();
    virtual bool PermiteQuitarAnexo();

    // ---- State ---------------------------------------------------------------

    void SetInstance(QLibrary* hInstance) { m_hInstance = hInstance; }
    QLibrary* GetInstance() const { return m_hInstance; }
    bool EsModoEdicion() const { return m_bModoEdicion; }
    bool EsNuevo() const { return m_bNuevo; }
    QString GetCodModelo() const { return m_sCodModelo; }
    QString GetCodDeclar() const { return m_sCodDeclar; }
    QString GetEstado() const { return m_sEstado; }
    void FicheroSiNo(bool bFichero) { m_bFichero = bFichero; }
    QString GetTitle() const { return m_sTitulo; }
    CDaoDatabase* GetDatabase() const { return m_pDB; }
    QString GetProvincia() const { return m_sProvincia; }
    // The modified flag as it stands, the current page's controls not
    // stored (EstaModificado stores them).
    bool TieneCambios() const { return m_bModificado; }
    // True while a self-assessment is being generated.
    bool EstaGenerando() const { return m_bGenerando; }
    // The last self-assessment request failed for want of a connection.
    bool HuboErrorConexion() const { return m_bErrorConexion; }
    // FETIMESTAMP as last read or written: an invalid date-time when the
    // column was null, the zero date when there was no row, and no value at
    // all when the read failed.
    const std::optional<QDateTime>& GetTimeStampLeido() const { return m_pTimeStamp; }

    // The code lists IniciarConceptos and IniMunicipios load, names and codes
    // in parallel.
    const QStringList& GetNomProvincias() const { return m_aNomProvincias; }
    const QStringList& GetCodProvincias() const { return m_aCodProvincias; }
    const QStringList& GetNomMunicipios() const { return m_aNomMunicipios; }
    const QStringList& GetCodMunicipios() const { return m_aCodMunicipios; }
    const QStringList& GetNomSiglas() const { return m_aNomSiglas; }
    const QStringList& GetCodSiglas() const { return m_aCodSiglas; }
    const QStringList& GetNomServTerr() const { return m_aNomServTerr; }
    const QStringList& GetCodServTerr() const { return m_aCodServTerr; }
    const QStringList& GetNomCLC() const { return m_aNomCLC; }
    const QStringList& GetCodCLC() const { return m_aCodCLC; }
    // A list in place of the one loaded: codes and names in parallel.
    void SetListaProvincias(const QStringList& aCodigos, const QStringList& aNombres);
    void SetListaMunicipios(const QStringList& aCodigos, const QStringList& aNombres);
    void SetListaSiglas(const QStringList& aCodigos, const QStringList& aNombres);
    void SetListaServTerr(const QStringList& aCodigos, const QStringList& aNombres);
    void SetListaCLC(const QStringList& aCodigos, const QStringList& aNombres);
    // An empty code and name put in front of a list (AnteponerCodigoVacio),
    // for a window whose choice may be none.
    void AnteponerVacioProvincias();
    void AnteponerVacioMunicipios();
    void AnteponerVacioSiglas();

    // Set by a page view when a typed value fails its check; cleared when
    // the current page is asked to store its value (PrepararVistaActual).
    bool HayErrorEntrada() const { return m_bErrorEntrada; }
    void SetErrorEntrada(bool bError) { m_bErrorEntrada = bError; }
    // The data-protection notice the pages show.
    QString GetTextoLOPD() const { return m_sTextoLOPD; }
    void SetTextoLOPD(const QString& sTexto) { m_sTextoLOPD = sTexto; }

    // ---- Print job state, set by the host and the page views ---------------

    // The sheets print as a draft.
    bool EsImpresionBorrador() const { return m_bBorrador; }
    void SetImpresionBorrador(bool bBorrador) { m_bBorrador = bBorrador; }
    // The print commands give the form's official copies (or its draft)
    // through the print options, not the pages on screen.
    bool ImprimeEjemplares() const { return m_bImprimirEjemplares; }
    void SetImprimirEjemplares(bool bEjemplares) { m_bImprimirEjemplares = bEjemplares; }
    // The next print repeats the sheets mapped for the last one.
    bool EsReimpresion() const { return m_bReimprimir; }
    void SetReimprimir(bool bReimprimir) { m_bReimprimir = bReimprimir; }
    // Whether the next print takes the sheets mapped already, once: the
    // request is cleared by asking.
    bool TomarImpresionMultiple() { return std::exchange(m_bImpresionMultiple, false); }
    // Each sheet is a visible page, printed as itself.
    bool ImprimePorVisibles() const { return m_bImprimirPorVisibles; }
    void SetImprimirPorVisibles(bool bPorVisibles) { m_bImprimirPorVisibles = bPorVisibles; }
    // FicheroSiNo as last set.
    bool GetFicheroSiNo() const { return m_bFichero; }

    // Separators of payloads and batch records, read at construction.
    QString GetSepCampo() const { return m_sSepCampo; }
    QString GetSepSubcampo() const { return m_sSepSubcampo; }
    QString GetSepInicio() const { return m_sSepInicio; }
    QString GetSepFin() const { return m_sSepFin; }
    QString GetSepEspeciales() const { return m_sSepEspeciales; }
    QString GetSepFinFin() const { return m_sSepFinFin; }
    QString GetCarEspeciales() const { return m_sCarEspeciales; }
    QString GetSustEspeciales() const { return m_sSustEspeciales; }

    // Stores the current page's controls as a page left stores them and
    // answers whether anything changed since the last load or save; false
    // after a save refused for another user's change. Empty when the page
    // could not be stored (its boxes as they were, the error told): the
    // window must then stay as it is, with nothing asked.
    std::optional<bool> CambiosPendientes();
    // CambiosPendientes for callers that only ask: a page that could not be
    // stored still holds something of the user's.
    bool EstaModificado() { return CambiosPendientes().value_or(true); }
    // ReplicarDatos as the program runs it when a page is left, before a
    // print or a validation and when asked whether anything changed: what
    // it copies and recomputes follows from the boxes given, so it leaves
    // the modified flag as it was.
    bool ReplicarSinModificar();
    // The page's boxes stored from its view as no change of the user's
    // (what a page works out as it opens): the modified flag stays as it
    // was, and the next save stores them.
    void SalvarVistaSinModificar(IVistaPagina& vista);

    // The temporary code of counter value `lValor` for a model key: its first
    // three characters, `sOrigen`, its last character, the value in seven
    // base-36 digits and "T". Empty for a negative value or one that needs
    // more than seven digits.
    static QString CodigoTemporal(long lValor, const QString& sCodModelo, const QString& sOrigen);

    // ---- Time-stamp lock, for dialogs that write declaration rows ----------

    // True when another user changed or deleted the declaration since it was
    // read (or when that could not be checked); the write must not go ahead.
    bool CambioTimeStamp();
    // Takes the stamp for this document after a granted check.
    void ActualizarTimeStamp();
    // Reports a refused change (message 1125, or 1127 when the declaration
    // was deleted) unless the check itself failed, whose database error was
    // shown already.
    void ErrorTimeStamp();

    // ---- Pages ---------------------------------------------------------------

    int GetNumPaginas() const { return m_nNumPaginas; }
    int GetNumPaginaAct() const { return m_nPaginaActual; }
    QString GetTipoPaginaAct() const;
    int GetNumPagsImpresion() const { return int(m_aPaginasImpresion.size()); }
    IVistaPagina* GetVistaActual() const;

    // Visible-page numbering; the first and last queries leave out the
    // current page, -1 when there is none.
    int GetNumPagVisible() const;
    int GetMaxPagsVisibles() const;
    int PagVisible2NumPag(int nVisible) const;
    int PrimeraPagVisible() const;
    int AnteriorPagVisible() const;
    int SiguientePagVisible() const;
    int UltimaPagVisible() const;

    // The host's annex commands, on the current page. A further page of the
    // current page's type goes after the last page of that type, with the
    // next occurrence number, and is shown (a form that takes its annex
    // otherwise overrides AnadirPaginaAnexo). The current page goes when
    // another page of its type stays: the page before it (or after it) is
    // shown, and the later pages of its type come down one occurrence. Each
    // marks the declaration modified; false, and nothing changed, when the
    // form does not allow it (PermiteAnadirAnexo, PermiteQuitarAnexo) or the
    // page cannot be made or left.
    virtual bool AnadirPaginaAnexo();
    bool QuitarPaginaAnexo();

    // Refreshes the title "Modelo %s - Página %d de %d".
    void MostrarTituloVentana();

    // ---- Box values ----------------------------------------------------------
    // Page -1 is the current page for GetCasilla. A page that does not exist
    // reads as empty and ignores writes.
    //
    // A box holds at most kLongitudCasilla characters, what FUDETADE.DEVALOR
    // stores: SetCasilla cuts a longer text to that many, so that what a
    // page shows is what is saved and reopened, and no save fails on it.
    //
    // An empty value written over a box that holds none, or an empty one,
    // leaves the box as it is: the write gives the box no row, and an empty
    // row keeps its '' or NULL. The copies between pages do the same.

    static constexpr qsizetype kLongitudCasilla = 255;
    // What a box of a page of that type takes of a value from a file: what
    // the page's control for the box lets the user enter, as a view of the
    // type made and set up to be asked tells (IVistaPagina::LimiteCasilla
    // and CifrasCasilla), within kLongitudCasilla. A value stored already
    // that is more is shown and saved whole; only imports refuse one.
    struct stLimiteCasilla
    {
        qsizetype nCaracteres = kLongitudCasilla;
        // A number edit's digits at its decimals; 0 for none.
        int nCifras = 0;
        int nDecimales = 0;
        // When a value of `nCaracteres` characters, `sValor` as the box
        // keeps it, is more than the box takes: the most it takes, as the
        // words after "como mucho" say it ("255", "12 cifras"); empty when
        // the box takes it.
        QString Exceso(qsizetype nCaracteres, const QString& sValor) const;
    };
    stLimiteCasilla LimiteCasilla(const QString& sTipoPag, int nCasilla);
    // Of page nPagina.
    stLimiteCasilla LimiteCasilla(int nPagina, int nCasilla);

    QString GetCasilla(int nCasilla, int nPagina) const;
    // Leaves `sValor` as it is when the box of the current page has no value.
    void GetCasilla(int nCasilla, QString& sValor) const;
    void SetCasilla(int nCasilla, const QString& sValor);
    void SetCasilla(int nCasilla, int nPagina, const QString& sValor);
    void SetCasilla(int nCasilla, int nPagina, double dValor, int nDecimales);
    void SetCasilla(int nCasilla, int nPagina, const QDateTime& fecha);
    // What a page shows or stores of its own for an empty box of the current
    // page, or of page `nPagina` (an unticked box's "N", the date an empty
    // date shows, a constant of the form), stored as SetCasilla stores it:
    // over nothing it is no change of the user's and leaves the modified
    // flag as it was.
    void SetCasillaPorDefecto(int nCasilla, const QString& sValor);
    void SetCasillaPorDefecto(int nCasilla, int nPagina, const QString& sValor);
    // Those a shown page stored for its marks and dates (an unticked "N", a
    // date) on the pages from `nPrimera` on, by page type and recurrence:
    // taken before those pages are built again from the declaration's rows,
    // and put back with SetCasillaPorDefecto into the rebuilt pages' boxes
    // that the rows left without a value.
    using CPorDefectoPaginas = QHash<std::pair<QString, int>, CMapaCasillas>;
    CPorDefectoPaginas GetPorDefectoDesde(int nPrimera) const;
    void ReponerPorDefecto(const CPorDefectoPaginas& aPorDefecto);
    // Box writes through SetCasilla since the document was made: an import
    // tells by it which of its values the form took.
    quint64 GetEscriturasCasillas() const { return m_nEscriturasCasillas; }
    // One write of SetCasilla as noted for an import, which takes back the
    // writes of a value it refuses.
    struct stEscrituraCasilla
    {
        int nCasilla = 0;
        int nPagina = 0;
        std::optional<QString> anterior; // none: the box had no value
        qsizetype nCaracteres = 0;       // of the text written, which the box
                                         // keeps up to kLongitudCasilla of
        bool bModificado = false;        // the document, before the write
    };
    // Notes every later write of SetCasilla in `pNotas`, until called with
    // null.
    void AnotarEscrituras(QList<stEscrituraCasilla>* pNotas) { m_pNotasEscrituras = pNotas; }
    // Puts the boxes of `aNotas` back as they were, the last write first,
    // and the document as changed as it was before them.
    void DeshacerEscrituras(const QList<stEscrituraCasilla>& aNotas);
    // Copy a value between page records; they never mark the document.
    void ReplicarCasilla(const stPagina& origen, stPagina& destino, int nCasilla) const;
    void CopiarCasilla(const stPagina& origen, stPagina& destino, int nCasillaOrigen, int nCasillaDestino) const;

    // Several values in one box text, joined with the system parameter
    // CPSEPCAM as it stands at each call.
    void GenerarCadBD(QString& sCadena, const QString& s1, const QString& s2, const QString& s3) const;
    void ExtraerCadBD(const QString& sCadena, QString& s1, QString& s2, QString& s3) const;
    void ExtraerCadBD(const QString& sCadena, QString& s1, QString& s2) const;
    QString QuitarSep(const QString& sCadena) const;

    // Help texts per box.
    void SetAyuda(int nCasilla, const QString& sTexto);
    QString GetAyuda(int nCasilla) const;
    // Wraps the text at the first blank after every `nAncho` characters.
    static bool TruncarDato(QString& sTexto, int nAncho);
    bool TruncarAyudas(int nAncho);

    // ---- Validation: findings, error texts and date checks -----------------
    // Checks append findings to a list owned by the caller, or answer the
    // error code of PAERRSIS that the caller turns into one; the empty text
    // when the check passes. A finding's text and type come from PAERRSIS
    // afterwards (ObtenerDetallesListaErrores); type "1" is severe.

    // Base of every form's validation: stores the current page's controls,
    // empties the list and, with a page shown, reports the characters its
    // payload cannot carry; forms call it first and then append their findings.
    virtual bool Validar(QList<stError>& aErrores);
    // Fills text and type of every finding that has a code and no text yet.
    virtual bool ObtenerDetallesListaErrores(QList<stError>& aErrores);
    // A finding (box, page, code) when the box holds only blanks.
    virtual bool ValidarObligatorio(QList<stError>& aErrores, int nCasilla, int nPagina, const QString& sCodigo);
    // The same finding, severe whatever PAERRSIS says, with the code's text
    // (or a plain one where the table lacks the code): without that box no
    // self-assessment may be generated.
    bool ValidarObligatorioGrave(QList<stError>& aErrores, int nCasilla, int nPagina, const QString& sCodigo);
    // A date kept in three boxes, the month as its name; the finding points at
    // the day box.
    virtual bool ValidarFechaFirma(QList<stError>& aErrores, int nCasillaDia, int nCasillaMes, int nCasillaAnio,
                                   int nPagina, const QString& sCodigo);
    // Text and type of an error code; a code without a row gives empty texts.
    // False after a database error, which is shown; the outputs then stay.
    bool ObtenerDetallesError(const QString& sCodigo, QString& sTexto, QString& sTipo);
    static bool HayErroresGravesEnLista(const QList<stError>& aErrores);

    // Day, month number ("01" to "12") and year form a date of 1800 to 2100.
    bool ValidarFechaString(const QString& sDia, const QString& sMes, const QString& sAnio);
    // Both valid and the first not later than the second.
    static bool ValidarRangoFechas(const QDateTime& desde, const QDateTime& hasta);
    // Today into three boxes: day "07", month name, year.
    void InicializarFecha(int nCasillaDia, int nCasillaMes, int nCasillaAnio, int nPagina);

    // The accrual date against the program's validity (MMFinPVig, and the
    // years of MMPVig + model before it) and today. A non-empty `sModo`
    // reports any date outside the covered span as one code.
    QString ValidarFechaDevengo(const QString& sModelo, const QString& sDia, const QString& sMes,
                                const QString& sAnio, const QString& sModo);
    QString ValidarFechaDevengo(const QString& sModelo, const QString& sMes, const QString& sAnio);
    QString ValidarFechaDevengo(const QString& sModelo, const QString& sAnio);
    // The accrual date against the end date of the earlier version `sNombre`
    // in the list kept in MMFinPVi + `sClave` ("name#dd/mm/yyyy;...").
    QString ValidarFechaDevengoVersAnt(const QString& sNombre, const QString& sClave, const QString& sDia,
                                       const QString& sMes, const QString& sAnio);
    QString ValidarFechaDevengoVersAnt(const QString& sNombre, const QString& sClave, const QString& sMes,
                                       const QString& sAnio);
    QString ValidarFechaDevengoVersAnt(const QString& sNombre, const QString& sClave, const QString& sAnio);
    // The first date not later than the second; the shorter forms take the
    // first day of the month or of the year.
    QString ValidarFechaPresentacion(const QString& sDia1, const QString& sMes1, const QString& sAnio1,
                                     const QString& sDia2, const QString& sMes2, const QString& sAnio2);
    QString ValidarFechaPresentacion(const QString& sMes1, const QString& sAnio1, const QString& sDia2,
                                     const QString& sMes2, const QString& sAnio2);
    QString ValidarFechaPresentacion(const QString& sAnio1, const QString& sDia2, const QString& sMes2,
                                     const QString& sAnio2);
    // The declaration is prescribed when its accrual date lies before today
    // minus four years and six months; forms 600 and 601 have rules of their
    // own and never get the code here. An impossible date gets no code.
    QString ValidarFechaPrescrita(const QString& sModelo, const QString& sDia, const QString& sMes,
                                  const QString& sAnio);

    // The text of a code in any table of the database: `sColumnaTexto` of the
    // first row whose `sColumnaCodigo` is the code and, when named, whose
    // filter columns hold the filter values. Table and columns must exist in
    // the database (any other name is refused and reported); empty when there
    // is no such row.
    static QString Decodificar(const QString& sCodigo, const QString& sTabla, const QString& sColumnaCodigo,
                               const QString& sColumnaTexto, const QString& sColumnaFiltro1,
                               const QString& sValorFiltro1, const QString& sColumnaFiltro2,
                               const QString& sValorFiltro2);

    // Abbreviated expressions (legal-act codes) of a model, appended to the
    // lists: all of them by display order, or those with a tariff in force
    // on a date dd/mm/yyyy.
    void Get_Listas_Expr_Abreviadas(QStringList& aCodigos, QStringList& aTextos, const QString& sModelo);
    void Get_Listas_Expr_Abreviadas_por_Fecha(QStringList& aCodigos, QStringList& aTextos, const QString& sFecha,
                                              const QString& sModelo);

    // ---- Identity, bank, postal and receipt checks ---------------------------

    // A valid NIF or CIF; the flag changes nothing.
    static bool Es_Documento_Identificacion_Valido(const QString& sDocumento, bool bMarca);
    static bool Validar_NIF(const QString& sDocumento);
    static bool Validar_CIF(const QString& sDocumento);
    static bool Validar_Doc_Identif_QX(const QString& sDocumento);
    static bool Es_letra_NIF_NIE_VALIDA(const QString& sLetra);
    // Whether the document belongs to a person; the further arguments are not
    // used. An empty document is no person's, except in the member form.
    static bool Tratar_como_NIF(const QString& sDocumento);
    static bool Tratar_como_NIF(const QString& sDocumento, const QString& sNombre, bool bMarca);
    static bool Tratar_como_NIF(const QString& sDocumento, const QString& s1, const QString& s2, const QString& s3,
                                const QString& s4, bool bMarca);
    bool Tratar_como_NIF(const QString& sDocumento, int n1, int n2, int n3, bool bMarca);
    // Empty when the two control digits are right, else "0000000006".
    QString ValidarDCBanco(const QString& sCuenta);
    static bool ValidarCP(const QString& sCodigoPostal, const QString& sProvincia);
    bool ValidarNumJustificante(const QString& sPrefijo, const QString& sNumero);
    // Only digits; the empty text too.
    bool EsNumero(const QString& sTexto);

    // ---- Participants of the declaration (PAINTERVIN) ------------------------

    // "NIF NAME" of the declaration's taxpayers by name: kind 1 heirs, 2
    // legatees, 3 either, any other all. Throws CDaoException.
    void ObtenerSujetosPasivos(const QString& sCodDeclar, QStringList& aLista, int nTipo);
    // "NAME NIF" of the declaration's taxpayers, name parts between blanks.
    // Throws CDaoException.
    void ObtenerSujetosPasivosSeguros(const QString& sCodDeclar, QStringList& aLista);
    // The default presenter the user chose, from the preferences file.
    void VerPresentadorPorDefecto(QString& sNif, QString& sNombre);
    // Replaces the declaration's participant of role `sRol` by a copy of the
    // current row of `rsOrigen` under a new participant code. Declaration
    // and role are compared exactly. When no code can be drawn (shown) the
    // old row stays; other failures throw CDaoException and change nothing.
    void MeterPresentadorPorDefecto(const QString& sDeclaracion, const QString& sRol, CIntervSet& rsOrigen);
    // Makes the default presenter, when the participants book holds it, the
    // declaration's presenter: `rellenar` first writes the form's presenter
    // boxes from the book's row. A database error is shown.
    void PonerPresentadorDelLibro(const std::function<void(const CIntervSet&)>& rellenar);

protected:
    // True when nothing was found: the first participant with an invalid
    // identity or a street number that is neither "S/N" nor digits gets its
    // findings and ends the scan. False when the rows could not be read: the
    // error is shown and a severe finding (code: the declaration) appended.
    virtual bool Validar_Intervinientes_Errores_2012(QList<stError>& aErrores, int nCasilla,
                                                     const QString& sDeclaracion);
    // The same for the street numbers of the declaration's establishments.
    virtual bool Validar_Establecimientos_Errores_2012(QList<stError>& aErrores, int nCasilla,
                                                       const QString& sDeclaracion);
    // Day, month name ("ENERO" to "DICIEMBRE", exactly) and year form a date
    // of 1800 to 2100.
    bool ValidarFecha(int nDia, const QString& sMes, int nAnio);
    // The date and time the date checks take as now; tests fix it.
    virtual QDateTime Ahora() const;

public:

    // ---- Reduction rows (FUBIERBF) -------------------------------------------

    // The asset's reductions of that type: deleted (every key with -1), or
    // moved to its new key. False after a database error (shown), so that a
    // caller in a transaction can undo the asset's own change too.
    bool EliminarReduccion(const QString& sTipo, int nClave, const QString& sCodDeclar);
    bool ActualizarClaveReduccion(const QString& sTipo, int nClaveVieja, int nClaveNueva, const QString& sCodDeclar);
    void LimpiarReduccionesAutomaticas(const QString& sCodDeclar);
    bool ExisteReduccionSinValor(const QString& sCodDeclar);
    bool ExisteReduccionExpAgraria(const QString& sCodDeclar);
    bool ExistenReduccionesAutomaticas(const QString& sCodDeclar);

    // ---- Code lists and lookups ----------------------------------------------
    // Readers empty their outputs, then fill codes from CDCODIGO, values from
    // DEVALOR and observations from DEOBSERV. `sColumnaOrden` must be a
    // column of the code table; any other name is refused (false).

    bool IniConceptos(QStringList& aCodigos, QStringList& aValores, const QString& sConcepto1,
                      const QString& sConcepto2, bool bOrdenar, bool bAscendente, const QString& sColumnaOrden,
                      bool bPorTarifa, const QString& sFecha, const QString& sTarifa, bool bTodosTBI);
    bool IniConceptos(QStringList& aCodigos, QStringList& aValores, QStringList& aObservaciones,
                      const QString& sConcepto1, const QString& sConcepto2, bool bOrdenar, bool bAscendente,
                      const QString& sColumnaOrden);
    bool IniConceptosUsandoFiltro(QStringList& aCodigos, QStringList& aValores, const QString& sConcepto,
                                  const QString& sFiltro, bool bFiltroFinal, bool bOrdenar, bool bAscendente,
                                  const QString& sColumnaOrden, bool bTodosTBI);
    bool IniConceptosUsandoCodigo(QStringList& aCodigos, QStringList& aValores, const QString& sConcepto,
                                  const QString& sCodigo, bool bCodigoFinal, bool bOrdenar, bool bAscendente,
                                  const QString& sColumnaOrden);
    bool Recoger_Tipo_Bien_de_la_BASE_DATOS(bool bSoloTBI, QStringList& aCodigos, QStringList& aValores);
    bool Obtener_Fundamentos(QStringList& aCodigos, QStringList& aValores, const QString& sConcepto,
                             const QString& sFiltro);
    void Obtener_Fundamento_con_Filtro(const QString& sConcepto, const QString& sFiltro, QString& sCodigo,
                                       QString& sTexto);

    QString ObtenerCodTerr(const QString& sMunicipio);
    // Box nCasilla of the current page := the territorial code of the office
    // in box nCasillaOficina, empty without an office; while the office is
    // the stored one and the code list does not know it, the stored code.
    // A copy's stored boxes, until its first save, are those of the
    // declaration it was made of.
    void SetCodTerr(int nCasilla, int nCasillaOficina);
    // A warning at box nCasilla of page nPagina when the office in box
    // nCasillaOficina has no territorial code there and the code list, which
    // is loaded, does not give it one.
    void ValidarCodTerr(QList<stError>& aErrores, int nCasilla, int nCasillaOficina, int nPagina = 0);
    QString ObtenerCodOficina(const QString& sMunicipio);
    // Box nCasilla of the current page := the liquidating office of the
    // municipality in its box nCasillaMunicipio; while the municipality is
    // the stored one and the list gives it no office, the stored office.
    void SetCodOficina(int nCasilla, int nCasillaMunicipio);
    double GetIVA(const QString& sFecha);
    static bool EsModeloValido(const QString& sModelo, const QString& sVersion, const QString& sDeclaracion,
                               const QString& sAccion);

    static QString GetMesLetra(int nMes);
    static QString GetPrimerMesTrimestre(int nTrimestre);
    static QString GetTrimestre(int nMes);
    static QString Convertir_a_CString(const unsigned char* pTexto);

    // Free queries on the host's database: `parametros` fill the statement's
    // '?' in order. Each row appends the text of its first columns to the
    // lists: integers in decimal, doubles with 10 decimals in the one-list
    // form and 15 in the others, dates as dd/mm/yyyy, texts as they are.
    static bool EjecutaSQL(const QString& sConsulta, const QVariantList& parametros, QStringList& aCol1);
    static bool EjecutaSQL(const QString& sConsulta, const QVariantList& parametros, QStringList& aCol1,
                           QStringList& aCol2);
    static bool EjecutaSQL(const QString& sConsulta, const QVariantList& parametros, QStringList& aCol1,
                           QStringList& aCol2, QStringList& aCol3);
    // The first four columns of the first row; all four empty without a row.
    static bool EjecutaSQL_Columnas(const QString& sConsulta, const QVariantList& parametros, QString& sValor1,
                                    QString& sValor2, QString& sValor3, QString& sValor4);

    // ---- Barcode payloads (codigobarrasdoc.cpp) ------------------------------

    // Longest page payload a generated declaration may carry, in characters.
    // A payload within it can still be too dense for the PDF417 symbol (at
    // error-correction level 2 some 1,240 to 1,590 characters fit), so a
    // payload that passes this check and then fails to draw was refused by
    // the symbol, not by the limit.
    static constexpr qsizetype MAX_LONG_CODIGO_PDF417 = 1750;
    static bool LongitudCodigoPDF417Valida(const QString& sCodigo) { return sCodigo.size() <= MAX_LONG_CODIGO_PDF417; }

    // The header of every page payload: the declaration code and the model's
    // XSD version, each cleaned, each followed by the field separator.
    virtual QString GenerarCodigoPDF417();
    // A page's payload; empty in the base, so a form without one has no
    // payload to check or draw.
    virtual QString GenerarCodigoPDF417(int nPagina);
    virtual QString GenerarCodigoPDF417(int nPrimero, int nSegundo);
    // The linear-barcode text: the prefix parameters CB_IdApl, CB_TForm,
    // CB_Orga and CB_DCtr (each its default when empty), then the code.
    virtual QString GenerarCodBarras(const QString& sCodigo);
    // A value made fit for a payload: the special strings (CPSEPESP, split
    // at blanks) removed, then the special letters substituted.
    QString EliminarCaracteresEspeciales(const QString& sTexto) const;
    // Replaces each special letter (CPRSEPESP) by the token at its position
    // in CPRSEPESP2; both lists are split at ";", and the shipped lists,
    // written with blanks between their items, at blanks.
    QString SustituirCaracteresEspeciales(const QString& sTexto) const;
    // "version.xsd" of the model's paverxsd row; without one, the model
    // key's last character and ".1".
    static QString GetVersionXSD(const QString& sModelo);
    // The characters of the text, each once, that the symbols' code page
    // (Windows-1252) has no byte for.
    static QStringList CaracteresNoCodificables(const QString& sTexto);
    // A severe finding per box whose value puts such characters into the
    // payload `sCodigo` (box 0 when no box holds them); true when there is none.
    bool ComprobarCaracteresCodigoPDF417(const QString& sCodigo, QList<stError>& aErrores) const;

    // ---- Batch records (remesadoc.cpp) ---------------------------------------

    // Appends the fields of record type `sRegistro` of a stored declaration,
    // page occurrence by occurrence, each in record and field order, every
    // value in its exchange form by the "XML" rules of the code table for
    // `sFiltro`; then answers RevisarRegRemesa. False, with the fields read
    // so far kept, when the fields cannot be read.
    virtual bool PrepararRegRemesa(const QString& sFiltro, const QString& sDeclaracion, const QString& sRegistro,
                                   QList<stRegRemesa>& aRegistros);
    // Runs a translating rule's query ("TRADUCE:" rules of the code table)
    // with each "%1" bound to `sValor` as a parameter: the first column of
    // every row into `aValores`, the second into `pTextos` when given. False,
    // running nothing, when the text is not one SELECT alone or reads a
    // table the database lacks; false too when the query cannot run.
    static bool EjecutarReglaTraduccion(const QString& sConsulta, const QString& sValor, QStringList& aValores,
                                        QStringList* pTextos = nullptr);
    // The form's corrections before export; the base changes nothing.
    virtual bool RevisarRegRemesa(const QString& sFiltro, const QString& sDeclaracion, const QString& sRegistro,
                                  QList<stRegRemesa>& aRegistros);

    // ---- Page windows, navigation and print mapping (ventanasdoc.cpp) -------
    // The frame is the host's form window; the page views become its
    // children and one of them at a time is shown.

    void InicializarPaginas(QWidget* pMarco);
    void InicializarPaginas2(QWidget* pMarco);
    // Hides the page shown; the page windows stay for a later InicializarPaginas.
    void FinalizarPaginas();
    QWidget* GetMarco() const { return m_pFrame; }
    // Lets the box control with the focus store or check its value; false
    // when a value failed its check (the page must not be left).
    bool PrepararVistaActual();
    // The current page's controls taken into its boxes (the view's
    // SalvarDatos), through SinFallosDeBase: a list the page could not read
    // would have it store boxes emptied or coded wrong.
    bool TomarVistaActual();
    // In edit mode, the page being left taken into its boxes and the shared
    // boxes replicated, as TomarVistaActual takes it: false, the boxes as
    // they were and the error told, when it may not be left.
    bool TomarVistaDejada();
    // Runs `paso`, which writes boxes from what it reads. After a database
    // error met meanwhile, which would leave boxes emptied or worked out
    // from nothing, every box it wrote is put back as it was, the error is
    // told once, and the answer is false.
    bool SinFallosDeBase(const std::function<void()>& paso);
    void RefrescarPagina();
    // Starts the declaration over under the same code.
    void LimpiarPaginas();

    // Each answers false when there is no such page or the switch was refused.
    bool PagPrimera();
    bool PagAnterior();
    bool PagSiguiente();
    bool PagUltima();
    bool IrPagina(int nPagina);
    // Visible pages are counted from 1.
    bool IrPaginaVisible(int nVisible);
    // Shows that page and puts the focus on that box.
    virtual bool IrPaginaCasilla(int nPagina, int nCasilla);
    // Shows the first visible page of that type and clicks the control with
    // that id; true also when no page of the type is visible.
    bool IrTipoPaginaCasilla(int nTipoPagina, long nIdControl);

    // Lists the (page, copy kind) pairs a print job prints: for each kind in
    // request order, each page that carries it and has data; their count.
    int MapearPaginasImpresion(const QList<Ejemplar>& aEjemplares);
    int GetPaginaImpresion(int nIndice) const { return m_aPaginasImpresion.value(nIndice, -1); }
    Ejemplar GetEjemplarImpresion(int nIndice) const { return m_aEjemplaresImpresion.value(nIndice, EJ_BORRADOR); }
    // Prints the job's page pInfo->m_nCurPage (counted from 1).
    virtual bool Imprimir(QPainter* pDC, CInfoImpresion* pInfo);

    // Where a new form window goes: cascaded by the host's window counter
    // over the client area, as large as the page but inside that area.
    static QRect RectanguloCascada(int nContador, const QSize& cliente, const QSize& total);

protected:
    bool CambiarVista(int nPagina);

private:
    // The first-show order of a page view's slots.
    void PrepararVista(IVistaPagina* pVista);
    void MostrarTituloMarco();

protected:
    // ---- Extension hooks for rows kept per declaration (participants) -------
    // Plug-ins that keep more rows override them and call the base. A copy
    // takes every row of the declaration, whatever form keeps it
    // (CCopiaDeclaracion).

    virtual void LimpiarRegistrosAdicionales();
    virtual void GuardarRegistrosAdicionales();
    virtual void RestaurarRegistrosAdicionales();
    // The form's own rows of the declaration, written inside the save's
    // transaction after the boxes: false rolls the whole save back. The base
    // has none.
    virtual bool SalvarRegistrosPropios() { return true; }

    // ---- Page store ----------------------------------------------------------

    // A page's number is its place in the page order: a page inserted or
    // removed renumbers the pages after it.
    stPagina GetPagina(int nPagina) const;
    // Replaces the record of that page but its view, which is the
    // document's (a copy taken before the view was made or dropped may hold
    // another); nothing when no page carries the number.
    void SetPagina(int nPagina, const stPagina& pagina);
    // Inserts the page at that position (0 to GetNumPaginas), creating its box
    // map and, through CrearVistaTipo, the view of the first page of its
    // type, whose answer tells whether the form knows the type (false when
    // it does not). A further page of a type holds its boxes only until its
    // view is needed: a long declaration takes no window's worth of memory
    // per page it never shows.
    bool CrearPagina(int nPagina, stPagina pagina);
    void EliminarPagina(int nPagina);
    // The page's view, made now (with its window once the page windows
    // exist) when the page has none; null when there is no such page or the
    // form gives no view. A view made so goes again once its page has been
    // left for kVistasRecientes other pages, or, for a page printed unseen,
    // with its print; it is made anew when the page is shown again.
    IVistaPagina* VistaPagina(int nPagina);
    static constexpr int kVistasRecientes = 4;

    // ---- Life cycle ----------------------------------------------------------

    // The model key (GetCodModelo): the form's code followed by its version,
    // as its constructor sets it.
    void SetCodModelo(const QString& sModelo, const QString& sVersion) { m_sCodModelo = sModelo + sVersion; }
    bool ObtenerCodDeclaracion(QString& sCodigo);
    void LimpiarContenido();
    bool CargarEstructPaginas();
    bool IniMunicipios();
    bool ObtenerCodConcepto(QString& sCodigo, const QString& sConcepto, const QString& sValor);

    // ---- Save steps, inside the save's transaction ---------------------------

    bool SalvarCabDeclaracion(bool bNuevo);
    bool SalvarEstructPaginas();
    bool SalvarDetDeclaracion();
    // The next save writes every page and box row anew, as for a new
    // declaration: for a form that changed the declaration's rows or box
    // maps past SetCasilla.
    void ReescribirTodo();

    // A rebuild of pages from the declaration's rows, as a form builds its
    // annexes again from the goods, from construction to destruction: the
    // form removes those pages and makes them anew. Each page made is then
    // compared with the one of its type and occurrence it replaces, and only
    // the boxes that differ count as written; while the pages keep their
    // places, types and occurrences, what is stored stays known through the
    // rebuild, so that the next save writes only those boxes. Nested, only
    // the outermost counts.
    class CReconstruccionPaginas
    {
    public:
        explicit CReconstruccionPaginas(CTesalDoc& doc);
        ~CReconstruccionPaginas();
        CReconstruccionPaginas(const CReconstruccionPaginas&) = delete;
        CReconstruccionPaginas& operator=(const CReconstruccionPaginas&) = delete;

    private:
        CTesalDoc& m_doc;
        bool m_bExterior = false;
    };

    // ---- State a form or a test form sets ------------------------------------

    // "0" a draft, "1" generated.
    void SetEstado(const QString& sEstado) { m_sEstado = sEstado; }
    void SetCodDeclar(const QString& sCodigo) { m_sCodDeclar = sCodigo; }
    void SetModoEdicion(bool bEdicion) { m_bModoEdicion = bEdicion; }
    void SetNuevo(bool bNuevo) { m_bNuevo = bNuevo; }
    // The modified flag, set or cleared with no store of the page's controls.
    void SetModificado(bool bModificado) { m_bModificado = bModificado; }
    void SetErrorConexion(bool bError) { m_bErrorConexion = bError; }
    // Makes a page current without showing it, or none with -1: for a
    // document computed without page windows.
    void FijarPaginaActual(int nPagina) { m_nPaginaActual = nPagina; }

    // Runs `paso` (page removals, a save) with the declaration editable for
    // its length, the mode then as it was, and answers what it answers: for a
    // form that changes its source declaration, read-only once generated,
    // after the declarations made from it.
    template <typename F>
    auto EnModoEdicion(F&& paso)
    {
        const bool bEdicion = std::exchange(m_bModoEdicion, true);
        const auto restaurar = qScopeGuard([this, bEdicion] { m_bModoEdicion = bEdicion; });
        return paso();
    }
    // Shows that page without storing the page shown, which is put out of
    // sight: for a page a rebuild took away, or that shows what it no
    // longer holds. False as CambiarVista.
    bool MostrarPaginaSinGuardar(int nPagina);

private:
    // Code lists loaded by IniciarConceptos and IniMunicipios (names and
    // codes, parallel).
    QStringList m_aNomProvincias, m_aCodProvincias;
    QStringList m_aNomMunicipios, m_aCodMunicipios;
    QStringList m_aNomSiglas, m_aCodSiglas;
    QStringList m_aNomServTerr, m_aCodServTerr;
    QStringList m_aNomCLC, m_aCodCLC;

    bool m_bErrorEntrada = false;
    QString m_sTextoLOPD;
    // Print job state.
    bool m_bBorrador = false;
    bool m_bImprimirEjemplares = false;
    bool m_bReimprimir = false;
    bool m_bImpresionMultiple = false;
    bool m_bImprimirPorVisibles = false;
    bool m_bErrorConexion = false;
    bool m_bFichero = true;

    QMap<int, QString> m_mapTextosInfo;
    CSecuenciaPaginas<stPagina> m_mapPaginas; // the pages, in number order
    // Counts every change to m_mapPaginas, so that a save tells at once that
    // the pages are as last stored. A view made or dropped, or a record
    // written back as it was, is no change.
    quint64 m_nCambiosPaginas = 0;
    QList<int> m_aPaginasImpresion;
    QList<Ejemplar> m_aEjemplaresImpresion;
    std::unique_ptr<CIntervinientes> m_pIntervinientes;
    QLibrary* m_hInstance = nullptr;
    IVistaPagina* m_pVistaOriginal = nullptr;
    QWidget* m_pFrame = nullptr;
    int m_nPaginaActual = -1;
    int m_nNumPaginas = 0;
    bool m_bNuevo = true;
    bool m_bModoEdicion = false;
    bool m_bModificado = false;
    QString m_sCodDeclar;
    // The declaration a copy was made of: what it stores is the copy's
    // until the copy's first save.
    QString m_sCodOrigen;
    QString m_sCodModelo;
    QString m_sEstado;
    QString m_sProvincia;

    // Separators of payloads and batch records, read at construction.
    QString m_sSepCampo;
    QString m_sSepSubcampo;
    QString m_sSepInicio;
    QString m_sSepFin;
    QString m_sSepEspeciales;
    QString m_sSepFinFin;
    QString m_sCarEspeciales;
    QString m_sSustEspeciales;

    bool m_bGenerando = false;

    // FETIMESTAMP as last read or written: an invalid date-time when the
    // column was null, the zero date when there was no row, and no value at
    // all when the read failed (the lock then refuses every write).
    std::optional<QDateTime> m_pTimeStamp;
    bool m_bCambioConcurrente = false;

    CDaoDatabase* m_pDB;

    // DadaDeBaja: the header is gone, deleted by another instance.
    enum class ResultadoSello { Concedido, SoloLectura, Cambiado, DadaDeBaja, Error };

    std::optional<QDateTime> GetTimeStamp() const;
    // With `bCabecera` the same statement writes the header as a save does
    // (state, FEGRABA and the new stamp).
    ResultadoSello PuedoActualizarTimeStamp(bool bCabecera = false);
    QString LeerSeparadorCampo() const;
    QString ParametroSistema(const QString& sClave) const;
    // The box of the current page as the last save or load left it stored
    // (for a copy not yet saved, as the declaration it was made of stores
    // it); empty when there is none.
    QString CasillaGuardada(int nCasilla) const;
    // The views kept of the pages (vistaspaginas.h).
    class CVistasPaginas;
    std::unique_ptr<CVistasPaginas> m_pVistas;
    // A view of each page type asked for its limits (LimiteCasilla), of no
    // page: the same answer whether the type's pages were shown or not.
    std::map<QString, std::unique_ptr<IVistaPagina>> m_vistasLimites;
    // Frees the box map and the view of a page taken out of the store.
    void LiberarPagina(const stPagina& pagina);
    // Empties the page store, freeing every page.
    void QuitarPaginas();
    CMapaCasillas* CasillasDe(int nPagina) const;
    // Writes a value into a box map; false when the box reads as before,
    // which an empty value over an empty box or none always does: the box
    // keeps what it had.
    static bool EscribirEnMapa(CMapaCasillas& casillas, int nCasilla, const QString& sValor);
    bool CargarCasillas();
    // The body of CargarDatos, with the code set: false when the declaration
    // could not be read whole; read-only when anything met an error kept in
    // `errores`.
    bool LeerDeclaracion(bool bEdicion, bool bCopia, const CErroresDiferidos& errores);
    // Whether the database file can be written; otherwise the user is told
    // that the declaration opens read-only.
    bool BaseEscribible();
    // Deletes the declaration's rows from every table that holds them, all
    // or none.
    void BorrarFilasDeclaracion();
    // Replaces the declaration's rows of one table: `sBorrado` with `claves`,
    // then `sAlta` once per row; any row refused fails the whole step.
    bool SalvarFilas(const QString& sBorrado, const QVariantList& claves, const QString& sAlta,
                     const QList<QVariantList>& filas);
    bool LeerConceptos(const QString& sTabla, const QString& sFiltro, const QVariantList& parametros,
                       const QString& sOrden, QStringList& aCodigos, QStringList& aValores,
                       QStringList* pObservaciones);

    // What the last load or save left stored, and the boxes written since,
    // so that a save writes only what changed (comparacionguardado.h).
    class CComparacionGuardado;
    std::unique_ptr<CComparacionGuardado> m_pGuardado;
    // Box writes through SetCasilla (GetEscriturasCasillas), and where an
    // import notes them (AnotarEscrituras).
    quint64 m_nEscriturasCasillas = 0;
    QList<stEscrituraCasilla>* m_pNotasEscrituras = nullptr;

    ResultadoSello m_eUltimoSello = ResultadoSello::Concedido;
    QDateTime m_selloPendiente;
    QString m_sTitulo;

    // ---- Self-assessment generation and code renaming (generaciondoc.cpp) ---

public:
    // Turns the saved, validated draft into the generated declaration: the
    // official code from the web service, then in one transaction the code
    // renamed in every table, the documents and files moved to it, state
    // "1" stored and the form's further declarations made
    // (GenerarAutoliquidacionesDerivadas); read-only. True when it ended
    // normally (generated, or stopped by findings left in `aErrores` or by
    // the user); false when it failed. A failure once the code was issued
    // undoes that whole transaction: the draft stays as it was, under its
    // temporary code, and a later generation asks for a new code unless the
    // form kept the one issued (ObtenerCodigosGeneracion). A
    // declaration already generated, or open read-only, is refused (false)
    // with a message, or without page windows a finding, that says why.
    // `sCodigo` is not written; the new code is GetCodDeclar().
    virtual bool GenerarAutoliquidacion(QList<stError>& aErrores, QString& sCodigo, QStringList& aTextos);

    // A self-assessment the last generation made from this declaration for
    // one of its taxpayers (form 660: a form 650 per heir), or the reason it
    // made none for that taxpayer.
    struct stAutoliquidacionDerivada
    {
        QString sNombre;
        QString sNif;
        QString sCodigo; // empty when none was made
        QString sMotivo; // then why
        bool operator==(const stAutoliquidacionDerivada&) const = default;
    };
    // The taxpayers of the last generation in the order the form takes
    // them; empty for a form that makes no further declarations, and until
    // a generation gets that far.
    const QList<stAutoliquidacionDerivada>& GetAutoliquidacionesDerivadas() const { return m_aDerivadas; }
    // The settings a code request is sent with.
    struct stAjustesCodigo
    {
        QStringList aVacios;
        QString sUrl, sMetodo, sUrlXml, sTimeOut;
        QStringList aProxy;
    };
    // Every setting, read before anything is sent, so that the requests of
    // one generation read nothing between them: false after a database
    // error, which is told.
    bool LeerAjustesCodigo(stAjustesCodigo& ajustes);
    // One code request with those settings, retried every 250 ms while the
    // service gives no answer, until WSTimeOut seconds (30 when empty) have
    // passed. True with the code in `sCodigo`; on failure the user is told,
    // or without page windows a finding is appended.
    bool ObtenerCodAutoliquidacion(const stAjustesCodigo& ajustes, const QString& sModelo, QString& sCodigo,
                                   QList<stError>& aErrores);
    // The pause before each code request.
    static constexpr std::chrono::milliseconds kPausaCodigo{250};
    // For tests only: that pause, kPausaCodigo unless set.
    static void SetPausaCodigoPrueba(std::chrono::milliseconds pausa);
    // Moves a declaration from one code to another in the header and in
    // every table of TablasCodDecl(), in one transaction: every row moves or
    // none does. False after a database error, which is shown.
    bool ActualizarCodDecl(const QString& sViejo, const QString& sNuevo);
    // The same in one of those tables; any other table name is refused.
    bool ActualizarCodDeclTabla(const QString& sTabla, const QString& sViejo, const QString& sNuevo);
    // The tables that hold a declaration's rows under its code (CDDECLAR),
    // besides the header FUDECLAR, in renaming order.
    static const QStringList& TablasCodDecl();
    // A page, box or occurrence number as the save writes it: three digits
    // at least, no leading zero beyond them, and no more than an int holds
    // (kMayorNumeroGuardado).
    static bool EsNumeroGuardado(const QString& texto);
    static constexpr int kMayorNumeroGuardado = std::numeric_limits<int>::max();
    // The value of such a number.
    static int NumeroGuardado(const QString& texto);
    // Sends one usage record (user, model, declaration) to the census
    // service; the outcome is neither shown nor returned.
    void GuardarEstadistica();

protected:
    // A declaration already generated would ask for another official code
    // and be renamed again; one open read-only would not store its new
    // state. True when this one is either, after saying why: a message, or
    // without page windows a finding.
    bool RechazarGeneracion(QList<stError>& aErrores);
    // The form's own declarations made from the generated one (their codes
    // appended to `aCodigos`, each taxpayer's outcome to m_aDerivadas),
    // inside the generation's transaction once the generated declaration is
    // stored: false, after telling the user why, undoes the whole
    // generation. The base makes none.
    virtual bool GenerarAutoliquidacionesDerivadas(QStringList& aCodigos);
    // The official code the generation takes, asked with no transaction
    // open; the base asks ObtenerCodAutoliquidacion once. A form that makes
    // further declarations may ask their codes here too, before any of them
    // is written. False stops the generation as a failure.
    virtual bool ObtenerCodigosGeneracion(QString& sNuevo, QList<stError>& aErrores);
    // A taxpayer's outcome of the generation (GetAutoliquidacionesDerivadas).
    void AnadirAutoliquidacionDerivada(const stAutoliquidacionDerivada& derivada) { m_aDerivadas.append(derivada); }
    void VaciarAutoliquidacionesDerivadas() { m_aDerivadas.clear(); }

    // A draft as a generation finds it, to put back when the generation's
    // transaction is rolled back: its code, stamp and unsaved changes.
    struct stBorrador
    {
        QString sCodigo;
        std::optional<QDateTime> sello;
        bool bModificado = false;
    };
    stBorrador Borrador() const { return {m_sCodDeclar, m_pTimeStamp, m_bModificado}; }
    // The document as the draft's rows are again: under its code, state
    // "0", editable, as its last save before the transaction stored it, and
    // every row compared on the next save.
    void VolverABorrador(const stBorrador& borrador);

private:
    QList<stAutoliquidacionDerivada> m_aDerivadas;
    // Characters, length test and trial drawing (through page 0's view) of
    // the current page's payload; true when there is no payload. Characters
    // the symbol cannot carry are findings appended to `aErrores`.
    bool ComprobarCodigoPDF417(QList<stError>& aErrores);
    bool Generar(QList<stError>& aErrores, QStringList& aTextos);
    // The checks of a generation, through SinFallosDeBase, and what they
    // store, in one transaction: false, after a database error, with the
    // document and its rows as they were before the checks.
    bool ValidarParaGenerar(QList<stError>& aErrores);
    // What a generation stores once the official code `sNuevo` is issued,
    // all or nothing: the renaming, the documents and files, the payload
    // check, state "1" and the form's further declarations. On failure the
    // document is back as it was before.
    bool RegistrarGeneracion(const QString& sNuevo, QList<stError>& aErrores, QStringList& aTextos);
    // The declaration's documents and files (TablasDocumentosFicheros) move
    // with its code.
    bool TrasladarDocumentosFicheros(const QString& sViejo, const QString& sNuevo);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CTesalDoc::ComandosHost)
