#pragma once

#include "document/modelodoc.h"
#include "form660/pelvan_global.h"
#include "foundation/codigos.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class CAcmDonaciones;
class CActividades;
class CAnexosPelvan;
class CBienAdcCauHer;
class CBienAdcPorHerInd;
class CBienRust;
class CBienUrb;
class CCodigoPDF417Pelvan;
class CConSegVid;
class CConSegVidDetail;
class CCuentasBancarias;
class CDeuCarDeducibles;
class CExeFisComunes;
class CExeFisLegPorHer;
class CGastosDeducibles;
class CHerederosSucesion;
class CIntervinientesPelvan;
class CModuloModelo;
class COtrBienDer;
class CParticipantesDeclaracion;
class CRedBenFiscales;
class CRelBieDerLeg;
class CSucesion;
class CTotalesAnexosPelvan;
class CValMobNeg;
class CValMobNoNeg;
class CVehiculosAerEmb;

// The policies' box layouts.
namespace Pelvan {
struct stDisposicionPolizas;
struct stDetalleSeguro;
} // namespace Pelvan
class CConSegVidDetailSet;
class CConSegVidSet;

// Form 660, the succession declaration (model key "A65A1"). An ordinary
// declaration has twelve pages, annex 1 (the parties) to annex 10 (the net
// value of each heir); the annexes 2 to 9 take further pages of their type
// when their rows do not fit on one. Declarations of kinds "2", "3" and "4"
// have annex 1 alone.
class PELVAN_EXPORT CPelvanDoc : public CModeloDoc
{
public:
    // The library's texts: model code, version, description and the label
    // of the date field.
    enum : int {
        IDS_MODELO = 9000,
        IDS_VERSION = 9001,
        IDS_DESCRIPCION = 9002,
        IDS_ETIQUETA_FECHA = 9003,
        IDS_TECLEAR_PORCIONES = 9008,
    };

    // Page codes of the section tree for the annex-2 and annex-3 pages; the
    // other pages go by their number.
    enum : int {
        COD_PAGINA_2A = -1,
        COD_PAGINA_2B = -2,
        COD_PAGINA_3A = -3,
        COD_PAGINA_3B = -4,
    };

    explicit CPelvanDoc(CDaoDatabase* pDB = nullptr);
    ~CPelvanDoc() override;

    // Box 8754 of page 0 (the kind of declaration), followed by ";" and box
    // 91 (the reference) when that is not empty.
    QString GetTag() override;
    // The date of box 0 of page 0 at midnight; now when the box is empty.
    using CModeloDoc::FechaDevengo;
    QDateTime FechaDevengo() override;

    // ---- Pages ---------------------------------------------------------------

    // Pages "1" to "10" for a declaration of kind "1" or without a kind,
    // page "1" alone for kinds "2", "3" and "4"; none, and false, for any
    // other kind.
    bool CrearEstructPaginas() override;
    // A view for each page type of the form; null for any other type.
    IVistaPagina* CrearVistaTipo(const QString& sTipoPag) override;
    QStringList TiposPagina() const override;
    // The two annex copies and the draft, in that order, for every page but
    // annex 10, which is not printed; always true.
    bool AsociarTiposEjemplares(stPagina* pPagina) override;
    // The current page may take a further page of its type when one of the
    // box blocks of its type is full; never on pages "1", "2A" and "10".
    bool PosibleCrearAnexo() override;
    // The current page may go when the visible page before it has its type,
    // one of "2A" to "9".
    bool PosibleDestruirAnexo() override;
    // The succession's characteristics, the household goods and the rustic
    // properties.
    ComandosHost GetComandosHost() const override;
    QString DondeTeclearPorciones() const override; // annex 10

    // Index of the first page of that type; the number of pages when there
    // is none.
    int PosPag(const QString& sTipoPag) const { return PosicionPagina(sTipoPag); }
    // After a list rebuilt its annex: the first page of the type loads
    // again, as the page shown. When another page was shown (a later page of
    // the type, which the rebuild removes) nothing of it is stored.
    void RecargarPrimeraPagina(const QString& sTipoPag);
    int NumeroPaginasTipo(const QString& sTipoPag) const;
    // True for the property annexes "2A", "2B", "3A", "3B" and "4".
    static bool EsPaginaBienImueble(const QString& sTipoPag);
    // Removes the page at that index; always true.
    using CModeloDoc::DestruirAnexo;
    bool DestruirAnexo(int nPagina);
    // Removes the further pages of that type (occurrence other than 0),
    // never the pages at indexes 0 and 1; always true.
    bool CrearAnexos(const QString& sTipoPag);

    // ---- Section tree and printing --------------------------------------------

    // Appends the form's sections to the three lists (caption, page code,
    // control id of the button to click) and, when a tree is given, inserts
    // them under one root, an annex node per annex, its sections below it.
    void GetIdsArbol(QList<int>& aIds, QStringList& aTextos, QList<int>& aPaginas, QTreeWidget* pArbol) override;
    // "2A", "2B", "3A", "3B" for the codes -1 to -4; the number in decimal
    // for any other code.
    QString TraducirTipoPagina(int nTipo) override;
    // Whether the page at that index has anything to print: for the types
    // with total boxes, one of them is not empty; true for any other page.
    bool TieneDatos(int nPagina) override;

    // ---- Succession record -----------------------------------------------------
    // Whether the deceased left a will and the type of succession, kept in
    // FUCARSUC (one row per declaration) and giving the calculation case of
    // box 188 of page 0.

    // No will and no type; the special-succession marks stay as they are.
    void InicializarSucesion();
    // No will, no type and neither special-succession mark: the succession
    // starts over, as when other heirs inherit.
    void ReiniciarSucesion();
    // Replaces the declaration's row by the record, in one transaction, and
    // writes box 188; with no type the row goes and box 188 is left alone.
    // False after a database error (shown), the stored row then as it was
    // and box 188 written all the same.
    bool SalvarSucesion();

    // ---- Code lists and tax-benefit reductions -------------------------------
    // Copies of the declaration's code lists for drop lists and the batch
    // records, each list with an empty entry in front.

    void GetValoresCaracter(QStringList& aCodigos, QStringList& aDescripciones) const;
    void GetValoresClave(QStringList& aCodigos, QStringList& aDescripciones) const;
    void GetValoresClase(QStringList& aCodigos, QStringList& aDescripciones) const;
    void GetValoresClaseCultivo(QStringList& aCodigos, QStringList& aDescripciones) const;
    // Both lists hold the taxpayers' names.
    void GetValoresSujetoPasivo(QStringList& aCodigos, QStringList& aDescripciones) const;
    void GetValoresGasto(QStringList& aCodigos, QStringList& aDescripciones) const;
    void GetValoresDeuda(QStringList& aCodigos, QStringList& aDescripciones) const;
    void GetValoresDescripcionExenciones(QStringList& aCodigos, QStringList& aDescripciones) const;
    void GetValoresConceptoExenciones(QStringList& aCodigos, QStringList& aDescripciones) const;
    void GetValoresReduccion(QStringList& aCodigos, QStringList& aDescripciones) const;

    // The tax-benefit reductions of the annex-7 pages (the run of pages of
    // type "7" from the first one) whose NIF box holds exactly `sNif`,
    // totalled by the group of their "RED" code: A "09"; B "02", "03", "04"
    // and "10"; C "01"; D "05"; F "06"; E any other code or a description
    // that is not in the list. The six totals as money texts, their sum in
    // `dTotal`; true when some row is the NIF's.
    bool GetReduccionBeneficiosFiscales(const QString& sNif, QString& sTotalA, QString& sTotalB, QString& sTotalC,
                                        QString& sTotalD, QString& sTotalE, QString& sTotalF, double& dTotal) const;

    // ---- Batch records ---------------------------------------------------------

    // Rewrites the declaration's batch records in place, by box number: the
    // description of coded values, one "G" or "P" for each pair of ownership
    // boxes, the activity data of annex 4 only on the first page of its
    // activity, totals and first-page data only on the first copy of their
    // page, the surface and its unit from the three surface boxes, and the
    // code of each debt description. The three texts are not used; always
    // true.
    bool RevisarRegRemesa(const QString& sFiltro, const QString& sDeclaracion, const QString& sRegistro,
                          QList<stRegRemesa>& aRegistros) override;
    // Whether the annex-4 page of that occurrence ("000" the first page)
    // starts an activity: the first page does, any other when its activity
    // number (box 4500) is not that of the page before.
    bool EsActividadNueva(const QString& sCasRec) const;
    // True when some element equals the text exactly.
    static bool EstaEnLista(const QStringList& aLista, const QString& sTexto);

    // ---- XML import --------------------------------------------------------------

    // The imported elements of the declaration's own data (accrual date,
    // will, kind of document, notary, protocol, document date, calculation
    // case) into their boxes on the page at `nPagina`; any other element is
    // ignored. Names are compared exactly.
    void SetCasillaXSD(const QString& sElemento, int nPagina, const QString& sValor) override;
    // The annex totals (the element names the total, the sub-element the
    // privative, community and transmitted or addable value) and the summary
    // (element "Resumen") into their boxes on the first page of the total's
    // page type; nothing for an element or sub-element not known, or when
    // the declaration has no page of that type.
    void SetCasillaXSD(const QString& sElemento, const QString& sSubElemento, const QString& sValor) override;

    // ---- Parties and heirs' shares ----------------------------------------------
    // The parties are rows of PAINTERVIN; annex 1 (four taxpayer slots a
    // page) and the names of annex 10 (five heir slots a page, the k-th
    // annex-10 page beside the k-th annex-1 page) are copies of them, which
    // CIntervinientesPelvan makes (intervinientespelvan.h).

    // Rebuilds annex 1, the other parties of page 0 and, for an ordinary
    // declaration, the heirs' NIF and name on annex 10 from the
    // participants, one pair of pages for every four taxpayers. Each heir
    // keeps the other columns of annex 10 by NIF, each taxpayer who stays
    // its hand-edit flag, and the succession record stays as it is. A
    // database error is shown and ends the reading. Handed to
    // CIntervinientesPelvan.
    void InicializarDatosIntervinientes();
    // The taxpayer lists from the participants, in their order; after a
    // database error (shown) those read so far. Handed to
    // CIntervinientesPelvan.
    void CargarArraySujetosPasivos();
    // The heirs as the split of the estate knows them: the NIF, kinship and
    // birth date of each taxpayer whose title is heir, sorted (their order
    // counts for nothing in the split). After a database error (shown)
    // those read so far.
    QStringList HerederosSucesion();
    // ActualizarCaracSucesion after the heirs changed: when their kinship
    // gives no case, the heirs who stay keep the columns of annex 10 they
    // had, and their hand-edit flags.
    QString ActualizarCaracSucesionConservandoCuotas();
    // Empties the taxpayer choices of annexes 8 and 9 that name no current
    // taxpayer.
    void LimpiarSujetosPasivosInexistentes();

    // Whether an annex-1 slot with this NIF and name, both exact, has that
    // title; a legatee asked for with an empty name is found by the NIF.
    bool EsHeredero(const QString& sNif, const QString& sNombre) const;
    bool EsLegatario(const QString& sNif, const QString& sNombre) const;
    bool EsBeneficiario(const QString& sNif, const QString& sNombre) const;
    // Whether a taxpayer of annex 1 is the deceased's spouse.
    bool EsConyuge() const;
    // Whether every taxpayer acquires as a life-insurance beneficiary; also
    // true with none and after a database error (shown).
    bool SonTodosSPBen() const;
    // Taxpayers with the title of heir; after a database error (shown) the
    // count so far.
    int GetNumeroHerederos() const;
    // The usufruct percentage from the spouse's age at the accrual date:
    // 89 - age, kept between 10 and 70; 10 without a spouse taxpayer.
    int GetUsufructo() const;
    // Kinship group, birth date, degree of disability ("0" when not
    // disabled) and kinship of the participant with this NIF; empty values
    // for a NIF that is none of the declaration's. Always false.
    bool GetCaracteristicasHeredero(const QString& sNif, const QString& sNombre, QString& sGrupo,
                                    QString& sFechaNac, QString& sGrado, QString& sParentesco) const;
    // The first annex-1 slot with this NIF and name: its birth date,
    // kinship, group, degree, title flag (the heir flag, or the legatee flag
    // when that is empty) and wealth. False, all empty, when none matches.
    bool GetRelacionHerederos(const QString& sNif, const QString& sNombre, QString& sFechaNac,
                              QString& sParentesco, QString& sGrupo, QString& sGrado, QString& sTitulo,
                              QString& sPatrimonio) const;
    // The occurrence number of the current page.
    int GetCodigoRecursividad() const;

    // The succession case the heirs' kinship decides for a succession
    // without a will, the heirs' percentages written to annex 10: its type
    // code ("001" to "010"), "000" when box 188 holds case "00", empty when
    // no case fits. Every call first clears the calculation base of annex 10;
    // with bSoloLimpiar nothing further is done.
    QString ActualizarCaracSucesion(bool bSoloLimpiar);
    QString ActualizarCaracSucesion_CENSO(bool bSoloLimpiar);
    // The same through the plain succession dialog, whatever box 188 holds.
    QString ActualizarCaracSucesion_WEB(bool bSoloLimpiar);

    // Empties the percentages of every annex-10 page.
    void LimpiarPorcentajes();
    // Empties each heir's part of the estate on annex 10 and drops the
    // hand-edit flags.
    void LimpiarCaudalHereditario();
    // No succession type, no percentages, no parts of the estate.
    void LimpiarBaseCalculosAnexo10();
    // Writes each annex-10 heir's percentage from the shares (NIF and name
    // matched exactly, the last match counting; -1 or no match empties it).
    void RellenarPorcentajes(const QStringList& aNifs, const QStringList& aNombres,
                             const QList<double>& aPorcentajes);
    void RellenarPorcentajeSujeto(int nSlot, int nPagina, const QStringList& aNifs, const QStringList& aNombres,
                                  const QList<double>& aPorcentajes);
    // The heirs' portions as their annex-10 percentages, then the net values.
    void RellenarPorcionesHereditarias(const CHerederosSucesion& herederos);
    // Part of the estate plus columns 32 and 34 of an heir slot 1 to 4; 0
    // for any other slot.
    double GetPorcionHerIndividual(int nSlot, int nPagina) const;
    // The spouse's percentage on annex 10 as a fraction; -1 when no
    // taxpayer is the spouse. Always true.
    bool GetHerenciaConyuge(double& dPorcentaje) const;
    // Whether an heir stands in slots 1 to 4 of annex 10.
    bool HayHerederoEnDeclaracion() const;

    // The box of a column of the annex-10 heir slots; 0 outside the slots
    // the column has (1 to 5; 1 to 4 for columns 33 and 35).
    static int IdsCas31SujetoPasivo11(int nSlot);
    static int IdsCas32SujetoPasivo11(int nSlot);
    static int IdsCas33SujetoPasivo11(int nSlot);
    static int IdsCas34SujetoPasivo11(int nSlot);
    static int IdsCas35SujetoPasivo11(int nSlot);
    static int IdsCas36SujetoPasivo11(int nSlot);
    static int IdsCas37SujetoPasivo11(int nSlot);

protected:
    // The NIF and name boxes of an annex-1 taxpayer slot (1 to 4), the NIF
    // box of an annex-10 heir slot (1 to 5) and the taxpayer NIF boxes of
    // the private document (index 0 to 19); 0 outside them.
    static int Ids_Nif_Sujeto_Pasivo(int nSlot);
    static int Ids_Nombre_Sujeto_Pasivo(int nSlot);
    static int Ids_Nif_Sujeto_Pasivo_11(int nSlot);
    static int Ids_Nif_Sujeto_Pasivo_Pagina_P1(int nIndice);

private:
    // Empties each of the boxes that holds no name of the taxpayer list.
    void EliminarSujetoPasivo(int nPagina, int nPrimera, int nCasillas);
    // Whether an annex-1 slot of this person has "S" in that flag box.
    bool TieneTitulo(const QString& sNif, const QString& sNombre, int nCampo) const;
    // Whether the declaration's participant with this NIF is the spouse,
    // found through the participants service.
    static bool EsNifDelConyuge(CParticipantesDeclaracion& participantes, const QString& sNif);
    // Looks the heirs' case up and writes their percentages; its type code.
    QString AplicarCasoSucesion(CHerederosSucesion& herederos);

public:
    // ---- Life cycle, replication and the rows kept with the declaration ------

    // Starts a declaration from its accrual date (day, month and year as
    // decimal texts) and its tag, "kind;reference": kind and reference into
    // boxes 8754 and 91 of page 0, the date into boxes 0 and 9999 and its
    // three texts into 176 to 178; the code lists, a reset succession record
    // and, when a date part is given, the default presenter from the
    // participants book (boxes 180 to 182). False when the base set-up or a
    // code list fails.
    bool NuevosDatos(const QString& sDia, const QString& sMes, const QString& sAnio, const QString& sTag) override;
    // Opens a stored declaration with its code lists and succession record;
    // an editable ordinary declaration gets its automatic reductions zeroed
    // and the annex-7 totals copied, and every ordinary one its annex totals
    // summed from their rows; then its annexes rebuilt from the participants
    // and the goods (CargarTablasAuxiliares), unless the load met a database
    // error. False when the base load, a code list or the crop classes fail.
    bool CargarDatos(const QString& sCodigo, bool bEdicion, bool bCopia) override;
    // Saves the declaration, box 188 derived first from the succession
    // record, which the save's transaction then writes after the boxes.
    // While a self-assessment is generated, only the generated declaration
    // is stored, in the generation's transaction, with its automatic
    // reductions: the save before the code is asked stores nothing.
    bool SalvarDatos() override;
    // The notary's entry of the code in box 184 into boxes 168 and 186 (an
    // unknown code leaves them as they are); the annexes rebuilt from the
    // participants and the goods with their totals, and for an ordinary
    // declaration the totals page and annex 10 worked out again.
    void CargarTablasAuxiliares() override;
    // The annex pages are those the participants and the goods fill
    // (CargarTablasAuxiliares).
    std::optional<stAperturaSegunDatos> AperturaSegunDatos(const QString& sCodigo) override
    {
        return PaginasAlAbrir(sCodigo);
    }
    // The recomputation of the estate pages after a replication.
    void ActualizarPagina();
    // The crop classes, "code-description" shown for each code; false after
    // a database error (shown).
    bool InicializarClaseCultivo();

    // Copies the deceased's identification (boxes 29 and 28) from the
    // current page, page 0 when none is current, to every later page, then
    // the shared boxes of the current page's type to the other pages of the
    // type and the section totals to the annex-8 pages; an ordinary
    // declaration is then recomputed. False only when the base fails.
    bool ReplicarDatos() override;

protected:
    // The succession record, written in the save's transaction before the
    // snapshot of the rows is taken; false rolls the save back.
    bool SalvarRegistrosPropios() override;
    // The participants, the succession record and the nineteen asset and
    // liability tables.
    void LimpiarRegistrosAdicionales() override;
    void GuardarRegistrosAdicionales() override;
    void RestaurarRegistrosAdicionales() override;

private:
    // The code lists of the concept table, in their fixed order; the asset
    // types of concept TBI alone or of every TBI concept, and the surface
    // units only when asked. The first that fails ends with false.
    bool CargarListasConceptos(bool bSoloTBI, bool bUnidades);
    // Box 8754 of page 0 is "1" or empty: the amounts are recomputed.
    bool EsDeclaracionOrdinaria() const;
    // The unticked marks ("N") shown pages stored: a rebuild of pages from
    // their rows puts them back where the rows leave a box empty, so that
    // the rows stored do not depend on which pages were shown since.
    CPorDefectoPaginas MarcasMostradas() const;
    // The totals of every annex, 2A to 7, summed from their rows.
    void CalcularTotalesAnexos();
    // The shared boxes of one page type (see ReplicarDatos).
    bool ReplicarDatosTipo1();
    bool ReplicarDatosTipo2A();
    bool ReplicarDatosTipo2B();
    bool ReplicarDatosTipo3A();
    bool ReplicarDatosTipo3B();
    bool ReplicarDatosTipo4();
    bool ReplicarDatosTipo5();
    bool ReplicarDatosTipo6();
    bool ReplicarDatosTipo7();
    bool ReplicarDatosTipo8();
    bool ReplicarDatosTipo9();
    bool ReplicarDatosTipo(const QString& sTipoPag);
    // The annex totals the annex-8 pages show beside what they add up, from
    // the first page of each annex, which the sums read.
    void ReplicarTotalesEnAnexo8();
    // The summary of an annex-8 page into the annex-7 page of its
    // occurrence, whose boxes of the same numbers (where the XML import
    // puts the summary) share its stored rows and, coming first, give them.
    void ReplicarResumenEnAnexo7();

public:
    // ---- PDF417 payload ----------------------------------------------------------
    // CCodigoPDF417Pelvan builds it (codigopdf417pelvan.h); each of these
    // hands the call to the builder's operation of the same name.

    using CModeloDoc::GenerarCodigoPDF417;
    QString GenerarCodigoPDF417(int nPagina) override;
    QString GenerarCodigoPDF417_1(int nPagina);
    QString GenerarCodigoPDF417_2(int nPagina);
    QString GenerarCodigoPDF417_3(int nPagina);
    QString GenerarCodigoPDF417_4(int nPagina);
    QString GenerarCodigoPDF417_5(int nPagina);
    QString GenerarCodigoPDF417_6(int nPagina);
    QString GenerarCodigoPDF417_7(int nPagina);
    QString GenerarCodigoPDF417_8(int nPagina);
    QString GenerarCodigoPDF417_9(int nPagina);
    QString GenerarCodigoPDF417_10(int nPagina);
    QString GenerarCodigoPDF417_11(int nPagina);
    QString GenerarCodigoPDF417_11_Nuevo(int nPagina);
    QString GenerarCodigoPDF417_12(int nPagina);
    QString GenerarCodigoPDF417_Detalle_Causante(int nPagina);
    QString Nube_Puntos_Causante_Pag_1(int nPagina);
    QString Nube_Puntos_Interviniente_por_NIF(int nPagina, const QString& sNif, const QString& sNombre);
    QString Nube_Puntos_Interviniente_por_Nombre(const QString& sNombre);
    QString Tratar_Polizas_Beneficiarios(int nPagina);
    QString Tratar_Polizas_Beneficiarios_Totales(int nPagina);

public:
    // ---- Annex totals (CTotalesAnexosPelvan, totalesanexospelvan.h) ------------
    // Each of these hands the call to its operation of the same name.

    double TotalBienes(int nPrimera, int nFilas, int nColumnaValor, const QString& sTipoPag,
                       const QString& sCaracter) const;
    double TotalBienes(int nPrimera, int nFilas, int nColumnaValor, const QString& sTipoPag) const;
    void CalcularTotalesAnexo2A();
    void CalcularTotalesAnexo2B();
    void CalcularTotalesAnexo3A();
    void CalcularTotalesAnexo3B();
    void CalcularTotalesAnexo4();
    void CalcularTotalesAnexo5();
    void CalcularTotalesAnexo6();
    void CalcularTotalesAnexo7();
    void CalcularTotalesAnexos2_3();

    // ---- The estate and the net value of each heir ----------------------------

    // Totals page (page "8", at index nPagina): the net estate to share, box
    // 8011, from the deductions of the first page "6", box 8010. The steps
    // before it (below) run with it in the document's full recalculation.
    void CalcularValorCalculado(int nPagina);
    // Box 1894: the larger of the amounts of boxes 1896 and 1895 (1896 when
    // equal), empty when both are 0.
    void CalcularValorDeclarado(int nPagina);

    // Annex 10: the five heir slots of the i-th page "10" belong to the five
    // taxpayer slots of the i-th page "1". An empty taxpayer slot leaves its
    // heir slot as it is.
    // The goods added to each heir's individual share and the heir's
    // accumulated donations (annex 6).
    void CalcularAnexo6();
    // The exemptions on each heir's individual share and the goods
    // bequeathed to the heir (annex 7).
    void CalcularAnexo7();
    // The net estate of the totals page as base amount of every heir.
    void CalcularAnexo8();
    // The life insurance of each heir, by name (annex 9).
    void CalcularAnexo9();
    // Share values from share percentages, except the ones typed by hand,
    // then net values.
    void CalcularValoresNetos();
    // Share percentages from the share values typed by hand, then net
    // values; a slot without NIF loses its percentage.
    void RecalcularValorNeto();
    // The hand-edit mark of every taxpayer with that NIF and name (the
    // stored name with its parts joined by blanks).
    void SetModImporte(const QString& sNif, const QString& sNombre, bool bModificado);
    // The mark of the first such taxpayer; false outside the successions
    // whose shares are typed by hand (a will and type "006", none and
    // "013") and when no taxpayer matches.
    bool GetModImporte(const QString& sNif, const QString& sNombre) const;
    // The life-insurance amount of that beneficiary on the annex-9 totals,
    // first page first; 0 when none.
    double ObtenerSumaSeguro(const QString& sNombre) const;

    // The theoretical taxable base of an heir of a self-assessment: for the
    // calculation cases "02" and "03" the share divided among the heirs, for
    // "04" two thirds of it so divided, plus the additions, less the
    // deductions; 0 for any other case, with no heir to share among, and
    // never below 0. nHerederos counts the heirs other than the spouse.
    static double BaseLiquidableTeorica(const QString& sCaso, int nHerederos, double dCuota,
                                        const QList<double>& aSumandos, const QList<double>& aDeducciones);

    // A will and succession type "006", or none and "013": the heirs' shares
    // are typed by hand. The document's succession, or the one given.
    bool EsSucesionRepartoManual() const;
    static bool EsSucesionRepartoManual(bool bTestada, const QString& sTipo);

protected:
    // The indexes of the pages of that type, in page order.
    QList<int> PaginasTipo(const QString& sTipoPag) const;
    // The amount of the box, 0 when it is empty.
    double ImporteCasilla(int nCasilla, int nPagina) const;
    // The annex totals' grid sums (CTotalesAnexosPelvan).
    double TotalValor(const QString& sClave, int nPrimeraClave, int nFilas, const QString& sTipoPag,
                      bool bMitadGanancial) const;
    double TotalValorConcepto(const QString& sClave1, const QString& sClave2, int nPrimera, int nFilas, int nNoLeido,
                              int nColumnaClave1, int nColumnaValor, int nColumnaClave2, const QString& sTipoPag) const;
    // Totals page, in this order: the assets (boxes 8001 to 8003), the
    // household goods by the 3 % rule (8004, 8006, 8007), the estate (8009).
    void CalcularBienes(int nPagina);
    void CalcularPorcentajeCatastral(int nPagina);
    void CalcularPorcentajeBienes(int nPagina);
    // The estate of the page at nPagina from its own boxes: gross, box 1893 =
    // 1900 + 1894 + 1589 (empty when 0); net, box 1892 = 1893 - 1453 - 1452 -
    // 1780 ("0,00" when negative, empty when 0); to share, box 1890 = 1892 -
    // 1891, not below 0.
    void CalcularHereditarioBruto(int nPagina);
    void CalcularHereditarioNeto(int nPagina);
    void CalcularHereditarioNetoRepartir(int nPagina);

public:
    // ---- Asset annexes -------------------------------------------------------
    // CAnexosPelvan rebuilds them from the asset tables (anexospelvan.h);
    // each of these hands the call to its operation of the same name.

    void InicializarDatosAnexo2A();
    void InicializarDatosAnexo2B();
    void InicializarDatosAnexo3A();
    void InicializarDatosAnexo3B();
    int InicializarBienesUrbanos(QString sProvincia, bool bActividad, QString sActividad);
    int InicializarBienesRusticos(QString sProvincia, bool bActividad, QString sActividad);
    void InicializarDatosAnexo4();
    void InicializarDatosAnexo5();
    void InicializarDatosAnexo6();
    void InicializarDatosAnexo7();
    void InicializarDatosAnexo9();
    static int GetNumCasilla(int nBase, int nSlot);

private:
    // Inserts a visible page of the type at that index, with the next
    // occurrence number of the type.
    bool InsertarPaginaAnexo(const QString& sTipoPag, int nPagina);

    // ---- Life-insurance policies in blocks (annex 9, "P4", "S2") --------------
private:
    // The policies laid out as `disposicion` says: the contracts from the
    // recordset's current row on, each policy number once into
    // m_aContratosSeguro; then the beneficiary lines of each policy of that
    // list, in the block its place in the list gives it.
    void RellenarContratosPolizas(const Pelvan::stDisposicionPolizas& disposicion, CConSegVidSet& rs);
    void RellenarBeneficiariosPolizas(const Pelvan::stDisposicionPolizas& disposicion,
                                      const std::vector<Pelvan::stDetalleSeguro>& detalles);
    // The contract boxes of block nBloque (every block for -1) copied from
    // the page before nPagina.
    void RepetirContratos(const Pelvan::stDisposicionPolizas& disposicion, int nPagina, int nBloque);
    // Inserts a visible page of the type at that index and numbers the run
    // of pages of the type by their position in it, the first one
    // nPrimeraRecurrencia.
    bool InsertarPaginaSerie(const QString& sTipoPag, int nPagina, int nPrimeraRecurrencia);

public:
    // ---- Validation of the declaration ---------------------------------------------
    // Every check appends its findings to the list and answers true; the
    // findings' texts and types come from PAERRSIS unless a check fills them.

    // The whole declaration: the mandatory data of every page, the document
    // date, for a declaration of kind "1" or without kind the heirs' titles
    // and the sums of the heirs' percentages and amounts, the agrarian
    // reduction in a private document and the parties; the current page is
    // then shown again.
    bool Validar(QList<stError>& aErrores) override;
    // A list of roles holds the deceased, the representative and the
    // presenter at most once each, and otherwise only taxpayers.
    bool ValidarIntervinientes(QStringList& aRoles) override;
    // The accrual date (box 0 of page 0) against the model's validity, or
    // for kind "3" against prescription; for kind "2" also against the year
    // in the reference.
    using CModeloDoc::ValidarFechaDevengo;
    bool ValidarFechaDevengo(QList<stError>& aErrores);
    // A public document dated before the accrual date.
    bool ValidarFechaDevengoProtocolo(QList<stError>& aErrores);
    // The accrual date not after the date of box 2, reported at box 0.
    using CModeloDoc::ValidarFechaPresentacion;
    bool ValidarFechaPresentacion(QList<stError>& aErrores);

private:
    // The annex-1 taxpayers' succession titles, when the declaration has
    // no assets but legacies or life insurance: "L" for the legatees and
    // "SV" for the beneficiaries. A database error (shown) ends the check.
    bool ValidarIntervinientes(QList<stError>& aErrores);
    // The heirs' share percentages over every annex-10 page.
    double SumaPorcentajes() const;
    // The heirs' share values against the net estate of the totals page, in
    // cents, 0,15 either way: 1 above, -1 below, 0 within.
    int VerificaSumaImportes() const;
    // The per-page walk and the checks of pages 1, 8, 10 and 9.
    bool ValidarDatosObligatorios(QList<stError>& aErrores);
    bool ValidarDatosObligatorios1(int nPagina, QList<stError>& aErrores);
    bool ValidarDatosObligatorios8(int nPagina, QList<stError>& aErrores);
    bool ValidarDatosObligatorios10(int nPagina, QList<stError>& aErrores);
    bool ValidarDatosObligatorios_Anexo_9(int nPagina, QList<stError>& aErrores);

protected:
    // Two checks of a grid of boxes on one page, cell (row, column) at box
    // nPrimera + row * nColumnas + column, both from 0; a cell is filled
    // when its text holds more than blanks. The validation does not run
    // them.
    //
    // Each column with a filled cell has one in every required row: the
    // filled cells of rows 0 to nFilas - 1 count once per time their row is
    // listed, and must make the size of the list.
    bool ComprobarGridRequerido(int nPagina, int nPrimera, int nColumnas, int nFilas,
                                const QList<int>& aFilasRequeridas) const;
    // No filled cell of row nFila is longer than nLimite characters, its
    // blanks left out.
    bool ValidarLimiteGrid(int nPagina, int nPrimera, int nColumnas, int nFilas, int nFila, int nLimite) const;

public:
    // ---- Reductions of the heirs ------------------------------------------------
    // The automatic reductions of the declaration's FUBIERBF rows: DEDESC "01"
    // the habitual home (the first property of the first page "2A"), "04"
    // shares in entities (CDCLAVE the NUMORDEN of a FUBIEVMNN row), "05" an
    // agrarian exploitation (of a FUBIERUS row) and "10" a family business
    // (CDCLAVE the activity number of annex 4). Each is 95 % of the asset's
    // value (the exploitation: 75 %, 90 % or the whole by its transmitted
    // percentage), split among the heirs by the calculation case of box 188
    // of page 0: "01" in equal parts, "02" to "04" a part for the surviving
    // spouse by the usufruct percentage and the rest in equal parts among the
    // other heirs. Privately owned assets count whole, the others at half.
    // Nothing is rounded. A database error is shown; the rows updated so far
    // keep their amounts.

    // The case operations: DEVALRED of every row of the declaration with the
    // operation's code, nHerederos being the number of heirs. A row whose
    // share has no heir to go to (nHerederos 0, or the spouse alone) gets 0.
    void Caso01HPIRedAdqEmpresa(int nHerederos);
    void Caso01HPIRedAdqVivHab(int nHerederos);
    void Caso01HPIRedAdqParticipacionEmpresa(int nHerederos);
    void Caso01HPIRedAdqExplotacionAgraria(int nHerederos);
    void Caso02CCLURedAdqEmpresa(int nHerederos);
    void Caso02CCLURedAdqVivHab(int nHerederos);
    void Caso02CCLURedAdqParticipacionEntidades(int nHerederos);
    void Caso02CCLURedAdqExplotacionAgraria(int nHerederos);
    void Caso03CCURHPIRedAdqEmpresa(int nHerederos);
    void Caso03CCURHPIRedAdqVivHab(int nHerederos);
    void Caso03CCURHPIRedAdqParticipacionEmpresa(int nHerederos);
    void Caso03CCURHPIRedAdqExplotacionAgraria(int nHerederos);
    void Caso04UTRedAdqEmpresa(int nHerederos);
    void Caso04UTRedAdqVivHab(int nHerederos);
    void Caso04UTRedAdqParticipacionEntidades(int nHerederos);
    void Caso04UTRedAdqExplotacionAgraria(int nHerederos);

    // The same reductions of one heir (by NIF) on a theoretical taxable base,
    // nHerederos counting the heirs other than the spouse: the value divided
    // among them for the cases "02" and "03", two thirds of it for "04", 0
    // for any other case or no heir. The home counts once if the heir has a
    // row of it, capped at the limit; the other assets once per asset key
    // (key 0 is none), the exploitation at 75 % below a transmitted 100 %.
    // Nothing is written; 0 after a database error (shown).
    double CalcularRedVivHabitualBLT(const QString& sCaso, int nHerederos, const QString& sNif) const;
    double CalcularRedAdqEmpresaBLT(const QString& sCaso, int nHerederos, const QString& sNif) const;
    double CalcularRedAdqParticipacionesBLT(const QString& sCaso, int nHerederos, const QString& sNif) const;
    double CalcularRedExpAgrariaBLT(const QString& sCaso, int nHerederos, const QString& sNif) const;

    // The value of a business activity on annex 4 (the number as the pages
    // show it or in plain digits): the activity's own amount once per run of
    // consecutive pages, whole when privately owned and half otherwise, plus
    // the property lines of its pages, whole, half or not at all by their
    // marks. 0 when no page is of that activity.
    double CalcularValorActividad(const QString& sActividad) const;
    // The declared value of the declaration's non-traded securities row with
    // that NUMORDEN, half unless privately owned; 0 without such a row or
    // after a database error (shown).
    double CalcularValorParticipaciones(const QString& sOrden) const;
    // The declared value (half unless privately owned) and the transmitted
    // percentage of the declaration's rustic row with that NUMORDEN; without
    // such a row, or after a database error (shown), both are left alone.
    void CalcularValorExpAgraria(const QString& sOrden, double& dValor, double& dPorcentaje) const;
    // The limit of the habitual-home reduction of each heir in force at the
    // accrual date (tariff "BVH"); 0 without a valid date or a tariff row.
    double LimiteRedAdqViviendaHabitual() const;

    // The theoretical taxable base of a generated self-assessment's heir:
    // dCuota (the heir's base amount of annex 10) shared as the calculation
    // case says among the heirs other than the spouse, plus the three
    // additions, less the seven deductions and the heir's four theoretical
    // reductions; 0 for the cases other than "02" to "04" or with no heir to
    // share among, and never below 0.
    double CalcularBaseLiquidableTeorica(const QString& sCaso, const QString& sNif, double dCuota, double dMas1,
                                         double dMas2, double dMas3, double dMenos1, double dMenos2,
                                         double dMenos3, double dMenos4, double dMenos5, double dMenos6,
                                         double dMenos7) const;

private:
    // The case operations' common course for one reduction code.
    void CalcularReduccionesCaso(const QString& sCaso, const QString& sReduccion, int nHerederos);
    // The BLT operations' common course for one reduction code.
    double ReduccionTeorica(const QString& sCaso, const QString& sReduccion, int nHerederos,
                            const QString& sNif) const;
    // The habitual home of annex 2A: the value of its first property, half
    // unless its half-value mark (box 2305) is "N"; 0 without a page "2A".
    double ValorViviendaHabitual() const;
    // The value of the asset of a business, shares or exploitation row by
    // its key, and for an exploitation its transmitted percentage; a missing
    // asset is worth 0.
    double ValorBienReduccion(const QString& sReduccion, int nClave, double& dPorcentaje) const;

public:
    // ---- Checks of the reductions claimed ---------------------------------------
    // Each appends its findings to the list and never stops the validation.
    // The rows of annex 7 are read from its pages, the code of a row being
    // its description translated through the "RED" list.

    // An activity of annex 4 marked for reduction needs a business reduction
    // row ("02", "03" or "10"); only the first marked activity is reported.
    void ValidarReduccionAdquisEmpresa(QList<stError>& aErrores);
    // Business and shares rows ("02", "03", "04", "10") of a beneficiary of
    // group IV, or, when some heir is a child, grandchild or spouse, of group
    // III or of group II as a parent or grandparent.
    void ValidarReduccionPartYAdqEmp(QList<stError>& aErrores);
    // A legatee may claim no reduction.
    void ValidarReduccionLegatario(QList<stError>& aErrores);
    // Whether an heir in the first four slots of annex 10 is related to the
    // deceased as child, grandchild, spouse or partner ("HI", "NI", "CO", "UH").
    bool HayHerederoRedIoIIsalvoPMA() const;
    // Whether an heir in the first four slots of annex 10, other than the
    // spouse, has no accumulated donations.
    bool HayHerederoSinAcumulacion() const;

private:
    // The habitual-home rows: the beneficiary's kinship and age at the
    // accrual date, then the amount against the limit in force. Always true.
    bool ValidarReduccionAdqVivienda(QList<stError>& aErrores);

public:
    // ---- Generation: one form-650 self-assessment per taxpayer ------------------
    // A succession declaration is paid through the inheritance
    // self-assessments of its taxpayers: its generation asks the class of
    // liquidation, for an ordinary declaration the bare-ownership and
    // private-document questions, builds the private document when asked
    // and writes the automatic reductions of its calculation case; then the
    // common generation gives it its official code, and each taxpayer of
    // annex 1 with a NIF gets a form-650 declaration made, filled and saved
    // through the form-650 plug-in (libSorvik.so beside the program), with
    // the taxpayer, the presenter and the deceased as its parties. Without
    // page windows the questions go to the host, which answers them.

    // A declaration already generated, or open read-only, is refused first,
    // as the common generation refuses it (false, nothing saved, asked or
    // written, no codes).
    // False when the first save is refused, the class is not given (the
    // generation-aborted flag set), the form-650 plug-in cannot be loaded or
    // the common generation fails: the user is told, the private pages and
    // the automatic reductions are undone and the declaration stays a
    // draft. The form-650 declarations are made inside the common
    // generation's transaction: one that cannot be made, prepared or saved,
    // or whose parties cannot be copied, undoes the official code and every
    // form-650 declaration made before it, so that a declaration is either
    // a draft without any or generated with all of them. True when it
    // stopped on findings (undone as well) or went through: `sModelo` is
    // "650" and `aCodigos` the codes of the form-650 declarations in annex-1
    // order, page by page and slot by slot. GetAutoliquidacionesDerivadas
    // then gives each annex-1 taxpayer's code, or why it has none: a slot
    // with a name but no NIF, or, once the form-650 declarations were
    // begun and undone, the one that failed and the others with it.
    bool GenerarAutoliquidacion(QList<stError>& aErrores, QString& sModelo, QStringList& aCodigos) override;

    // The NIF and name boxes of an annex-1 slot (1 to 5) on that page;
    // empty for any other slot.
    QString NifSujetoPasivo(int nSlot, int nPagina) const;
    QString NombreSujetoPasivo(int nSlot, int nPagina) const;
    // The donations box of an annex-10 heir slot (1 to 5) on that page.
    QString ObtenerDonaciones(int nSlot, int nPagina) const;
    // The exemption of the annex-9 choices for the heir of an annex-10 slot
    // with exemptions: the value beside the first choice that names the
    // heir, annex-9 pages in order; empty otherwise.
    QString ObtenerExencion(int nSlot, int nPagina) const;
    // The first page of a form-650 document: the taxpayer of an annex-1
    // slot (1 to 4) of page nPagina, the deceased, the presenter, and the
    // rest from this declaration and, for an ordinary one, from the slot's
    // annex-10 page nPagina10 + nPagina.
    void RellenarSujetoPasivo650(CTesalDoc* pDoc650, int nSlot, int nPagina) const;
    void RellenarCausante650(CTesalDoc* pDoc650) const;
    void RellenarPresentador650(CTesalDoc* pDoc650) const;
    void RellenarOtrosDatos650(CTesalDoc* pDoc650, int nSlot, int nPagina, int nPagina10);
    // The life-insurance reduction of a beneficiary by name, summed over the
    // annex-9 pages, each adding its first matching summary row: the
    // reduction column (bDisposicion) or the total column. Always false.
    bool GetReduccionSeguros(const QString& sNombre, double& dImporte, bool bDisposicion) const;
    // The children, parents and grandchildren of the deceased among the
    // annex-1 rows, by kinship and group (groups I and II; a parent group II).
    void CalcularNumHijosPadresNietos(int& nHijos, int& nPadres, int& nNietos) const;

    // ---- Private document ----------------------------------------------------------
    // The private inheritance statement (pages "P1" to "P5") or, when every
    // taxpayer acquires as a life-insurance beneficiary, the letter that
    // presents the policies (pages "S1" and "S2"). Built once by the
    // generation from the declaration's boxes, participants and insurance
    // tables, saved with it, removed when the generation is undone or the
    // declaration is opened as a copy. A list that outgrows its page goes on
    // on a page of its type inserted right after it.

    // Appends the pages "P1" to "P4"; false at the first page not added.
    bool CrearAnexo() override;
    // Every list of the statement, "P1" to "P4".
    void RellenarAnexosContratoPrivado();
    // "P1": the heirs and legatees of annex 1 (20 a page), the deceased, the
    // date of death and the filer.
    void RellenarIntervinientesP1();
    // "P2": the real estate (12 a page), the movable assets (12) and the
    // charges, debts and expenses (10); a community asset at half its value.
    void RellenarBienesDerechosInmueblesP2();
    void RellenarBienesDerechosMueblesP2();
    void RellenarCargasDeudasGastosP2();
    // "P3": the additions to the estate (10 a page), the additions to a
    // share and the accumulated donations (4), the legacies (4).
    void RellenarBienesAdCaudalP3();
    void RellenarBienesAdPorcionP3();
    void RellenarLegadosP3();
    // "P4" and "P5": the policies, three a page, each with six beneficiary
    // lines; then the request's date and signatory on "P4". The pages "P5"
    // number on from "P4" (the first is occurrence 1), as they share its
    // policy boxes.
    void RellenarContratosSVP4();
    void RellenarBenContratosSVP4();
    void RellenarPresentacionP4();
    // Whether the filer (box 180) is the representative or one of the
    // taxpayers, who may sign in their name.
    bool bMostrar_Datos_Presentador() const;

    // Appends the page "S1".
    bool CrearAnexoSeguros();
    // "S1": the filer, the deceased, the date of death and today.
    void RellenarDatosIntervSV();
    // "S2", when the declaration has contracts: four policies a page, each
    // with five beneficiary lines.
    void RellenarAnexosSV();
    void RellenaSVAnexoS2(CConSegVidSet* pRs);
    void RellenaSVAnexoS2Ben();
    void RellenaSVAnexoS2SegurosBen(CConSegVidDetailSet* pRs);
    // Gives the page "S2" at that index, when its policy header is empty,
    // the whole header of the page before it. Always true.
    bool ReplicarDatosTipoS2(int nPagina);

protected:
    // The class of liquidation ("T", "A" or "P") and the presentation date
    // (day/month/year), asked in CClaseLiquidacionDlg; false when the user
    // does not accept.
    virtual bool PedirClaseLiquidacion(QString& sClase, QString& sFecha);
    // The absolute path of the form-650 plug-in: libSorvik.so beside the
    // program.
    virtual QString RutaModelo650() const;
    // One step of the host's progress window.
    virtual void PasoProgreso();
    // The form-650 declarations, inside the common generation.
    bool GenerarAutoliquidacionesDerivadas(QStringList& aCodigos) override;

private:
    // Removes the private document: every page "P1" to "P5", then every
    // page "S1" and "S2", a progress step for each.
    void EliminarPaginasContratoBienes();
    void EliminarPaginasContratoSeguros();
    void EliminarPaginasContratoPrivado();
    void EliminarPaginasTipo(const QString& sTipoPag);
    // A list of the private document: its page type, its lines a page, and
    // the page and line its next line goes to.
    struct stLista;
    // The page and the line on it of the list's next line: the next page
    // once the page holds its lines, inserted as a page of the type when the
    // page there is of another one.
    std::pair<int, int> SiguienteLinea(stLista& lista);

    // The questions of an ordinary declaration, the private document and the
    // automatic reductions, before the common generation: the reductions
    // reach annex 7, their rows being left as they were.
    void PrepararGeneracionOrdinaria();
    // The automatic reductions of the calculation case, written into their
    // rows, or noted in m_reduccionesTanteadas while it is engaged.
    void AplicarReduccionesCaso();
    // What the generated declaration's save stores beside its boxes, inside
    // the generation's transaction: its automatic reductions. False, the
    // user told, after a database error or when another instance deleted
    // the draft while its code was asked.
    bool PrepararGuardadoGenerada();
    // The private pages removed and annex 7 rebuilt from the rows as stored.
    void DeshacerGeneracion();
    // Annex 7 rebuilt from its tables with its totals, the page shown
    // reloaded; not for calculation cases "06" and "00".
    void RefrescarAnexo7();
    // What the form 650 of every heir takes from the whole declaration:
    // the spouse's share and the deceased's children, parents and
    // grandchildren, for the bare ownership.
    struct stDatosHerencia
    {
        double dHerenciaConyuge = -1;
        int nHijos = 0;
        int nPadres = 0;
        int nNietos = 0;
    };
    stDatosHerencia DatosHerencia() const;
    void RellenarOtrosDatos650(CTesalDoc* pDoc650, int nSlot, int nPagina, int nPagina10,
                               const stDatosHerencia& herencia);
    // The form-650 boxes of an heir of an ordinary declaration from its
    // annex-10 slot on page nPagina10, the base amount from the first
    // annex-10 page nPrimera10.
    void RellenarHeredero650(CTesalDoc* pDoc650, int nSlot, int nPagina10, int nPrimera10, const QString& sNif,
                             const QString& sNombre, const stDatosHerencia& herencia);
    // A severe finding for each page whose payload is longer than a symbol
    // may carry.
    void ValidarLongitudCodigosPDF417(QList<stError>& aErrores);
    // The taxpayers' form-650 declarations, each taxpayer's outcome in
    // m_aDerivadas; false at the first that could not be made, prepared,
    // saved or given its parties (the user told), every taxpayer then
    // listed without a code.
    bool GenerarAutoliquidaciones650(const CModuloModelo& modulo, QStringList& aCodigos);
    // The form 650 of the taxpayer of an annex-1 slot, made, saved and given
    // its parties, its code in `sCodigo650`; otherwise why it was not (the
    // user told).
    QString CrearAutoliquidacion650(const CModuloModelo& modulo, CParticipantesDeclaracion& participantes, int nSlot,
                                    int nPagina, int nPagina10, const stDatosHerencia& herencia,
                                    QString& sCodigo650);
    // The form-650 plug-in while a generation runs.
    const CModuloModelo* m_pModulo650 = nullptr;

public:
    // ---- Members that the declaration's operations fill and read -------------

    // Code lists of the concept table (codes and descriptions at the same
    // index).
    QStringList m_aCodigosGAN, m_aDescripcionesGAN;
    QStringList m_aCodigosOTR, m_aDescripcionesOTR;
    QStringList m_aCodigosEXP, m_aDescripcionesEXP;
    QStringList m_aCodigosCLC, m_aDescripcionesCLC;
    QStringList m_aDescripcionesTBI, m_aCodigosTBI;
    // Policy numbers written to the annex-9 pages, each once.
    QStringList m_aContratosSeguro;
    // Distinct beneficiaries of the insurance details.
    QStringList m_aBeneficiariosSeguro;
    QStringList m_aDescripcionesSIT, m_aCodigosSIT;
    QStringList m_aCodigosUNI, m_aDescripcionesUNI;

    // Snapshots of the declaration's rows per table, taken with each save
    // and put back when changes are cancelled.
    const std::unique_ptr<CSucesion> m_pSucesion;
    const std::unique_ptr<CBienUrb> m_pBienUrb;
    const std::unique_ptr<CBienRust> m_pBienRust;
    const std::unique_ptr<CActividades> m_pActividades;
    const std::unique_ptr<CCuentasBancarias> m_pCuentasBancarias;
    const std::unique_ptr<CValMobNeg> m_pValMobNeg;
    const std::unique_ptr<CValMobNoNeg> m_pValMobNoNeg;
    const std::unique_ptr<CVehiculosAerEmb> m_pVehiculosAerEmb;
    const std::unique_ptr<COtrBienDer> m_pOtrBienDer;
    const std::unique_ptr<CBienAdcCauHer> m_pBienAdcCauHer;
    const std::unique_ptr<CBienAdcPorHerInd> m_pBienAdcPorHerInd;
    const std::unique_ptr<CAcmDonaciones> m_pAcmDonaciones;
    const std::unique_ptr<CDeuCarDeducibles> m_pDeuCarDeducibles;
    const std::unique_ptr<CGastosDeducibles> m_pGastosDeducibles;
    const std::unique_ptr<CExeFisComunes> m_pExeFisComunes;
    const std::unique_ptr<CExeFisLegPorHer> m_pExeFisLegPorHer;
    const std::unique_ptr<CRedBenFiscales> m_pRedBenFiscales;
    const std::unique_ptr<CRelBieDerLeg> m_pRelBieDerLeg;
    const std::unique_ptr<CConSegVid> m_pConSegVid;
    const std::unique_ptr<CConSegVidDetail> m_pConSegVidDetail;

    QStringList m_aCodigosCAR, m_aDescripcionesCAR;
    QStringList m_aCodigosCLA, m_aDescripcionesCLA;
    QStringList m_aCodigosCLS, m_aDescripcionesCLS;
    QStringList m_aCodigosClaseCultivo, m_aDescripcionesClaseCultivo;
    // The declaration's taxpayers: both lists hold each one's name.
    QStringList m_aCodigosSujetoPasivo, m_aDescripcionesSujetoPasivo;
    QStringList m_aCodigosGSD, m_aDescripcionesGSD;
    QStringList m_aCodigosDED, m_aDescripcionesDED;
    QStringList m_aCodigosExencion, m_aDescripcionesExencion;
    QStringList m_aCodigosConceptoExencion, m_aDescripcionesConceptoExencion;
    QStringList m_aCodigosRED, m_aDescripcionesRED;
    // Per taxpayer, parallel to m_aCodigosSujetoPasivo: the net amount on
    // annex 10 was edited by hand.
    QList<bool> m_aImporteModificado;
    // Per taxpayer, parallel to m_aCodigosSujetoPasivo: the NIF.
    QStringList m_aNifSujetoPasivo;

    // The succession has a will.
    bool m_bSucesionTestada = false;
    // The special successions: the shares of annex 10 are checked, and its
    // net amounts may be edited by hand.
    bool m_bControlReparto = false;
    bool m_bEdicionImportes = false;
    // Succession type, three digits.
    QString m_sTipoSucesion;
    QStringList m_aCodigosPAR, m_aDescripcionesPAR, m_aFiltrosPAR;
    // The notary chosen: surnames (1) and name (2); its code (box 184 when
    // page 1 is saved), whether the user typed a new one, the search as it
    // was left, and the bis mark of the protocol (box 185).
    QString m_sNotarioNombre2, m_sNotarioNombre1;
    QString m_sCodNotario;
    bool m_bNotarioNuevo = false;
    QString m_sFiltroCodNotario, m_sFiltroNombreNotario, m_sFiltroApellidosNotario;
    QString m_sProtocoloBis;
    // Whether there are acquisitions of bare ownership; asked at generation.
    bool m_bNudaPropiedad = true;

protected:
    int PosicionPagina(const QString& sTipoPag) const;
    // The declaration's row, or the reset record when it has none; a row of
    // the special successions (no will and type "013", a will and "006")
    // turns both special-succession marks on. False after a database error
    // (shown), the record left as it was.
    bool CargarSucesion();

private:
    // A box block of the current page's type is full.
    bool CompruebaCrearAnexo() const;
    // Box 188 from the succession record in memory; with no type it is left
    // alone.
    void PonerCasoCalculo();

    // The parts of the document's work that read and write it through its
    // own members.
    // While a generation works its automatic reductions out before its
    // code: their amounts by reduction row (NUMORDEN), which annex 7 shows
    // in place of the stored ones. Their rows are written only with the
    // code, in the generation's transaction.
    std::optional<QHash<int, double>> m_reduccionesTanteadas;

    friend class CCodigoPDF417Pelvan;
    friend class CAnexosPelvan;
    friend class CTotalesAnexosPelvan;
    friend class CIntervinientesPelvan;
    const std::unique_ptr<CCodigoPDF417Pelvan> m_pCodigoPDF417;
    const std::unique_ptr<CAnexosPelvan> m_pAnexos;
    const std::unique_ptr<CTotalesAnexosPelvan> m_pTotales;
    const std::unique_ptr<CIntervinientesPelvan> m_pIntervinientes;
};

// A code list of the document, its own or the base's, as a table of lists
// names it (LeerLista).
template <auto pLista>
constexpr CLectorLista<CPelvanDoc> LectorPelvan = &LeerLista<CPelvanDoc, pLista>;
