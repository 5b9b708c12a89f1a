#pragma once

#include "document/modelodoc.h"
#include "form660/pelvan_global.h"

#include <QList>
#include <QStringList>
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

    // ---- Annex totals, the estate and the net value of each heir ------------
    // The annex grids list one asset, debt, exemption or legacy per row; the
    // box of row j (from 0) in column c (from 1) of a grid whose first box
    // is b and which has r rows is b + (c - 1) * r + j. Column 1 marks the
    // privately owned rows, column 2 the community property, which counts at
    // half: with "S" on the property annexes "2A" to "4", with the codes "P"
    // and "G" on the others. Every page of the type adds its rows. Amounts
    // are money texts; a total of exactly 0 is written as the empty text
    // unless told otherwise.

    // The value column of the rows owned as `sCaracter` ("P" privately, "G"
    // as community property) over every page of the type.
    double TotalBienes(int nPrimera, int nFilas, int nColumnaValor, const QString& sTipoPag,
                       const QString& sCaracter) const;
    // The value column of every row, whoever owns it.
    double TotalBienes(int nPrimera, int nFilas, int nColumnaValor, const QString& sTipoPag) const;

    // The three total boxes under each grid (privately owned, half the
    // community property, their sum): on every page of the property annexes,
    // on the first page of annexes 5 to 7.
    void CalcularTotalesAnexo2A();
    void CalcularTotalesAnexo2B();
    void CalcularTotalesAnexo3A();
    void CalcularTotalesAnexo3B();
    // Annex 4 adds, besides its property grids, the amount of each business
    // activity once, however many consecutive pages it runs over.
    void CalcularTotalesAnexo4();
    void CalcularTotalesAnexo5();
    // Annex 6 ends with the deductible expenses, one box with all rows.
    void CalcularTotalesAnexo6();
    void CalcularTotalesAnexo7();
    // The totals of "2A", "2B", "3A" and "3B" in one pass over the pages.
    void CalcularTotalesAnexos2_3();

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

protected:
    // The indexes of the pages of that type, in page order.
    QList<int> PaginasTipo(const QString& sTipoPag) const;
    // A will and succession type "006", or none and "013": the heirs' shares
    // are typed by hand.
    bool EsSucesionRepartoManual() const;
    // The amount of the box, 0 when it is empty.
    double ImporteCasilla(int nCasilla, int nPagina) const;
    // Over the per-heir grids of annexes 6 and 7, whose key column (the
    // heir's NIF) begins at box nPrimeraClave: the sum of the amounts, in the
    // column after it, of the rows whose key is sClave (every row when it is
    // empty). With bMitadGanancial a row marked as community property, two
    // columns before the key column, counts at half.
    double TotalValor(const QString& sClave, int nPrimeraClave, int nFilas, const QString& sTipoPag,
                      bool bMitadGanancial) const;
    // Totals page, in this order: the assets (boxes 8001 to 8003), the
    // household goods by the 3 % rule (8004, 8006, 8007), the estate (8009).
    void CalcularBienes(int nPagina);
    void CalcularPorcentajeCatastral(int nPagina);
    void CalcularPorcentajeBienes(int nPagina);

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
