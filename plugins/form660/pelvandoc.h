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
