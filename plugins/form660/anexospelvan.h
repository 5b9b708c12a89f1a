#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class CAcmDonacionesSet;
class CActividadesSet;
class CBienAdcCauHerSet;
class CBienAdcPorHerIndSet;
class CBienRustSet;
class CBienUrbSet;
class CConSegVidDetailSet;
class CConSegVidSet;
class CCuentasBancariasSet;
class CDaoRecordset;
class CDeuCarDeduciblesSet;
class CExeFisComunesSet;
class CExeFisLegPorHerSet;
class CGastosDeduciblesSet;
class COtrBienDerSet;
class CPelvanDoc;
class CRedBenFiscalesSet;
class CRelBieDerLegSet;
class CValMobNegSet;
class CValMobNoNegSet;
class CVehiculosAerEmbSet;

// The box layouts the annexes are rebuilt into.
namespace Pelvan {
struct stAnexoBienes;
struct stColumnaBien;
struct stSeccionAnexo;
} // namespace Pelvan

// The asset annexes of a form-660 declaration rebuilt from its asset
// tables: a rebuild takes the annex back to its first page with its boxes
// empty, then writes the declaration's rows in NUMORDEN order into the row
// slots, adding pages of the annex's type when a page is full. Only pages
// and boxes change; no table is written. Totals are not computed here. A
// database error is shown; what was written stays.
class CAnexosPelvan
{
public:
    explicit CAnexosPelvan(CPelvanDoc& doc);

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

    // Annex 4: one page per business activity, with its urban and rustic
    // property after it.
    void InicializarDatosAnexo4();
    // Annex 5: bank accounts, traded and non-traded securities, vehicles and
    // other goods, the sections side by side on the same pages.
    void InicializarDatosAnexo5();
    // Annex 6: additions to the estate (I) and to a share (J), accumulated
    // donations (K), deductible debts (L) and expenses (M); the debts also
    // give the two sums of the first page "6": box 6001 those of code "CFD",
    // box 6002 the others, each counted half unless privative.
    void InicializarDatosAnexo6();
    // Boxes 6001 and 6002 of the first page "6", "0,00" when zero: a new
    // declaration has them from the start, as every rebuild writes them.
    void EscribirSumasDeudas(double dDeudasCFD, double dOtrasDeudas);
    // Annex 7: exemptions common to all heirs (N1) and in a legacy or share
    // (N2), reductions for tax benefits (O) and bequeathed goods (P). The
    // codes of debts, expenses and reductions are shown by their
    // description in the document's lists; those of exemptions by the
    // description of concept "EFD", matched exactly.
    void InicializarDatosAnexo7();

    // Annex 9: the deceased's life-insurance contracts (FUBIECSV) and their
    // beneficiaries (FUBIECSVDETAIL), laid out three ways on the same
    // pages: four contract slots a page, six beneficiary lines under each
    // contract slot, and a summary of six beneficiaries a page. A
    // beneficiary text is the name, one separating character and the
    // nine-character NIF. After a database error the next reader runs.
    // The clearing step, then the contracts, the beneficiary lines and the
    // summary, in that order.
    void InicializarDatosAnexo9();
    // The summary box of a slot (0 to 5) for a base: 9080 name, 9085 total,
    // 9090 reduction, 9095 NIF; slots 0 to 4 are base + slot, slot 5 has
    // boxes 9401, 9402, 9403 and 9400. The slot itself for any other base.
    static int GetNumCasilla(int nBase, int nSlot);

private:
    // ---- Annexes 2 and 3 ------------------------------------------------------------

    // The fillers of "2A", "2B", "3A" and "3B", from the recordset's current
    // row to its end.
    void RellenarBienesUrbanosVardel(CBienUrbSet* pRs);
    void RellenarBienesUrbanosNoVardel(CBienUrbSet* pRs);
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
    // The property rows from the current one to the end on the annex's
    // pages, four row slots a page from its first page.
    void RellenarPaginasBienes(CDaoRecordset& rs, const Pelvan::stAnexoBienes& anexo);
    // The property rows of one activity, nFilas a page, on its annex-4
    // pages; the number of pages inserted.
    int RellenarPaginasActividad(CDaoRecordset& rs, const QList<Pelvan::stColumnaBien>& columnas, int nFilas);

    // ---- Annexes 4 and 5 ------------------------------------------------------------

    void LimpiarDatosAnexo4();
    void InicializarDatosActividad();
    void RellenarValoresActividad(CActividadesSet* pRs);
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
    // A section of the annex pages of that type, slot after slot from its
    // first page, creating the pages the earlier sections did not.
    // `escribir`, when given, writes what else a row gives, with the row's
    // page and slot.
    void RellenarSeccionAnexo(CDaoRecordset& rs, const QString& sTipoPag, const Pelvan::stSeccionAnexo& seccion,
                              const std::function<void(int nPagina, int nSlot)>& escribir = {});

    // ---- Annexes 6 and 7 ------------------------------------------------------------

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
    void LimpiarDatosAnexo7();
    void InicializarDatosExencionesHerederos();
    void InicializarDatosExencionLegadoPorcion();
    void InicializarDatosReducciones();
    void InicializarDatosRelacionBienes();
    void RellenarExencionesHerederos(CExeFisComunesSet* pRs);
    void RellenarExencionLegadoPorcion(CExeFisLegPorHerSet* pRs);
    void RellenarReducciones(CRedBenFiscalesSet* pRs);
    void RellenarRelacionBienes(CRelBieDerLegSet* pRs);

    // ---- Annex 9 ----------------------------------------------------------------------

    // Annex 9 back to its first page, the contract, beneficiary and summary
    // boxes empty, no contract remembered.
    void LimpiarDatosAnexo9();
    void InicializarDatosSeguros();
    void InicializarDatosBeneficiarios();
    // The distinct beneficiaries, in NUMORDEN order of first appearance, into
    // the document's m_aBeneficiariosSeguro, and their summary.
    void InicializarSumas();
    // The contracts from the recordset's current row, four a page from the
    // first page "9", each policy number once into the document's
    // m_aContratosSeguro.
    void RellenarSeguros(CConSegVidSet* pRs);
    // The beneficiary lines of each contract of m_aContratosSeguro under its
    // slot; a contract with more than six beneficiaries continues on further
    // pages right after its group's page, which repeat its contract boxes.
    void RellenarSegurosBen(CConSegVidDetailSet* pRs);
    // Per beneficiary of the list, six a page from the first page "9": the
    // name, the sum of its amounts, the reduction of its last row and the
    // NIF.
    void RellenarSumas(const QStringList& aBeneficiarios, CConSegVidDetailSet* pRs);

    // ---- Pages --------------------------------------------------------------------------

    // The first page of the type with the boxes nDesde to nHasta empty, the
    // pages of the type right after it removed.
    void VaciarAnexo(const QString& sTipoPag, int nDesde, int nHasta);

    CPelvanDoc& m_doc;
};
