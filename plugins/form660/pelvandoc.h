#pragma once

#include "document/modelodoc.h"
#include "form660/pelvan_global.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

class CAcmDonaciones;
class CActividades;
class CBienAdcCauHer;
class CBienAdcPorHerInd;
class CBienRust;
class CBienUrb;
class CConSegVid;
class CConSegVidDetail;
class CCuentasBancarias;
class CDeuCarDeducibles;
class CExeFisComunes;
class CExeFisLegPorHer;
class CGastosDeducibles;
class COtrBienDer;
class CRedBenFiscales;
class CRelBieDerLeg;
class CSucesion;
class CValMobNeg;
class CValMobNoNeg;
class CVehiculosAerEmb;

// The asset tables the annexes are rebuilt from, and their box layouts.
namespace Pelvan {
struct stAnexoBienes;
struct stColumnaBien;
struct stSeccionAnexo;
} // namespace Pelvan
class CAcmDonacionesSet;
class CActividadesSet;
class CBienAdcCauHerSet;
class CBienAdcPorHerIndSet;
class CBienRustSet;
class CBienUrbSet;
class CCuentasBancariasSet;
class CDaoRecordset;
class CDeuCarDeduciblesSet;
class CExeFisComunesSet;
class CExeFisLegPorHerSet;
class CGastosDeduciblesSet;
class COtrBienDerSet;
class CRedBenFiscalesSet;
class CRelBieDerLegSet;
class CValMobNegSet;
class CValMobNoNegSet;
class CVehiculosAerEmbSet;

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
    // The two annex copies and the draft, in that order, for every page but
    // annex 10, which is not printed; always true.
    bool AsociarTiposEjemplares(stPagina* pPagina) override;
    // The current page may take a further page of its type when one of the
    // box blocks of its type is full; never on pages "1", "2A" and "10".
    bool PosibleCrearAnexo() override;
    // The current page may go when the visible page before it has its type,
    // one of "2A" to "9".
    bool PosibleDestruirAnexo() override;

    // Index of the first page of that type; the number of pages when there
    // is none.
    int PosPag(const QString& sTipoPag) const { return PosicionPagina(sTipoPag); }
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
    // Replaces the declaration's row by the record and writes box 188; with
    // no type the row goes and box 188 is left alone. False after a
    // database error (shown), box 188 being written all the same.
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
    // and the annex-7 totals copied. False when the base load, a code list
    // or the crop classes fail.
    bool CargarDatos(const QString& sCodigo, bool bEdicion, bool bCopia) override;
    // The notary's entry of the code in box 184 into boxes 168 and 186; an
    // unknown code leaves them as they are.
    void CargarTablasAuxiliares() override;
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
    // liability tables. A copy is all or nothing.
    bool CopiarRegistrosAdicionales(const QString& sCodOrigen, const QString& sCodDestino) override;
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

public:
    // ---- Asset annexes -------------------------------------------------------
    // The asset annexes copy the declaration's rows of the asset tables into
    // their pages: a rebuild takes the annex back to its first page with its
    // boxes empty, then writes the rows in NUMORDEN order into the row slots,
    // adding pages of the annex's type when a page is full. Totals are not
    // computed here. A database error is shown; what was written stays.

    // Annexes 2 and 3: the urban ("2A", "2B") and rustic ("3A", "3B")
    // property with no business activity, in the region's province (A) or
    // in another one (B). Row 1 of the first "2A" page is the habitual home.
    void InicializarDatosAnexo2A();
    void InicializarDatosAnexo2B();
    void InicializarDatosAnexo3A();
    void InicializarDatosAnexo3B();
    // Writes the declaration's urban (rustic) rows: with the activity flag
    // those of that activity on its annex-4 pages, giving the number of
    // pages inserted; otherwise those of the region's province when the
    // province text is the region's code, those of any other province when
    // it is not, giving 0. 0 also after a database error.
    int InicializarBienesUrbanos(QString sProvincia, bool bActividad, QString sActividad);
    int InicializarBienesRusticos(QString sProvincia, bool bActividad, QString sActividad);
    // The rustic fillers of "3A" and "3B", from the recordset's current row
    // to its end.
    void RellenarBienesRusticosVardel(CBienRustSet* pRs);
    void RellenarBienesRusticosNoVardel(CBienRustSet* pRs);
    // The rows of one activity on its annex-4 pages (two urban, one rustic
    // per page), from the page whose box 4500 holds the activity; the pages
    // it inserts repeat the activity's boxes 4500 to 4520. The number of
    // pages inserted.
    int RellenarDatosBienesUrbanos(CBienUrbSet* pRs);
    int RellenarDatosBienesRusticos(CBienRustSet* pRs);
    // Annex "2A" or "2B" (rustic: "3A" or "3B") back to its first page, its
    // boxes empty; any other type loses its further pages only.
    void LimpiarDatosBienesUrbanos(QString sTipoPag);
    void LimpiarDatosBienesRusticos(QString sTipoPag);

    // Annex 4: one page per business activity, with its urban and rustic
    // property after it.
    void InicializarDatosAnexo4();
    void LimpiarDatosAnexo4();
    void InicializarDatosActividad();
    void RellenarValoresActividad(CActividadesSet* pRs);
    // Annex 5: bank accounts, traded and non-traded securities, vehicles and
    // other goods, the sections side by side on the same pages.
    void InicializarDatosAnexo5();
    void LimpiarDatosAnexo5();
    void InicializarDatosCuentasBancarias();
    void InicializarDatosValoresNegociados();
    void InicializarDatosValoresNoNegociados();
    void InicializarDatosVehiculos();
    void InicializarDatosOtrosBienes();
    void RellenarCuentas(CCuentasBancariasSet* pRs);
    void RellenarValoresNegociados(CValMobNegSet* pRs);
    void RellenarValoresNoNegociados(CValMobNoNegSet* pRs);
    void RellenarValoresVehiculos(CVehiculosAerEmbSet* pRs);
    void RellenarValoresOtrosBienes(COtrBienDerSet* pRs);

    // Annex 6: additions to the estate (I) and to a share (J), accumulated
    // donations (K), deductible debts (L) and expenses (M); the debts also
    // give the two sums of the first page "6": box 6001 those of code "CFD",
    // box 6002 the others, each counted half unless privative.
    void InicializarDatosAnexo6();
    void LimpiarDatosAnexo6();
    void InicializarDatosCaudalHereditario();
    void InicializarDatosPorcionHereditaria();
    void InicializarDatosAcumulacionDonaciones();
    // Writes the debt sums also when the declaration has no debt.
    void InicializarDatosDeudas();
    void InicializarDatosGastos();
    void RellenarCaudalHereditario(CBienAdcCauHerSet* pRs);
    void RellenarPorcionHereditaria(CBienAdcPorHerIndSet* pRs);
    void RellenarAcumulacionDonaciones(CAcmDonacionesSet* pRs);
    void RellenarDeudasCargas(CDeuCarDeduciblesSet* pRs);
    void RellenarGastos(CGastosDeduciblesSet* pRs);
    // Annex 7: exemptions common to all heirs (N1) and in a legacy or share
    // (N2), reductions for tax benefits (O) and bequeathed goods (P). The
    // codes of debts, expenses and reductions are shown by their
    // description in the document's lists; those of exemptions by the
    // description of concept "EFD", matched exactly.
    void InicializarDatosAnexo7();
    void LimpiarDatosAnexo7();
    void InicializarDatosExencionesHerederos();
    void InicializarDatosExencionLegadoPorcion();
    void InicializarDatosReducciones();
    void InicializarDatosRelacionBienes();
    void RellenarExencionesHerederos(CExeFisComunesSet* pRs);
    void RellenarExencionLegadoPorcion(CExeFisLegPorHerSet* pRs);
    void RellenarReducciones(CRedBenFiscalesSet* pRs);
    void RellenarRelacionBienes(CRelBieDerLegSet* pRs);

private:
    void RellenarBienesUrbanosVardel(CBienUrbSet* pRs);
    void RellenarBienesUrbanosNoVardel(CBienUrbSet* pRs);
    // The first page of the type with the boxes nDesde to nHasta empty, the
    // pages of the type right after it removed.
    void VaciarAnexo(const QString& sTipoPag, int nDesde, int nHasta);
    // Inserts a visible page of the type at that index, with the next
    // occurrence number of the type.
    bool InsertarPaginaAnexo(const QString& sTipoPag, int nPagina);
    // The property rows from the current one to the end on the annex's
    // pages, four row slots a page from its first page.
    void RellenarPaginasBienes(CDaoRecordset& rs, const Pelvan::stAnexoBienes& anexo);
    // The property rows of one activity, nFilas a page, on its annex-4
    // pages; the number of pages inserted.
    int RellenarPaginasActividad(CDaoRecordset& rs, const QList<Pelvan::stColumnaBien>& columnas, int nFilas);
    // A section of the annex pages of that type, slot after slot from its
    // first page, creating the pages the earlier sections did not.
    // `escribir`, when given, writes what else a row gives, with the row's
    // page and slot.
    void RellenarSeccionAnexo(CDaoRecordset& rs, const QString& sTipoPag, const Pelvan::stSeccionAnexo& seccion,
                              const std::function<void(int nPagina, int nSlot)>& escribir = {});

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
    // The notary's name in two parts.
    QString m_sNotarioNombre2, m_sNotarioNombre1;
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
};
