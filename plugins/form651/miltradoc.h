#pragma once

#include "document/tesaldoc.h"
#include "form651/miltra_global.h"
#include "foundation/codigos.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>

class CBienRust;
class CBienUrb;
class CCargaDeuda;
class CMantReduccion;
class COtrosBienes;

// Form 651, the donation self-assessment (model key "651A2"). Page 1 (index
// 0) is the form the user fills; page 2 (index 1) is the collaborating
// bank's copy, printed only, whose shared boxes follow page 1; from index 2
// on come the annex pages "A" with the donated goods and the charges and
// debts, rebuilt from the declaration's tables whenever the goods change.
//
// The tariffs are read at the date given as dd/mm/yyyy, both ends of every
// validity included: the scale and the multiplier coefficients are the
// state act's (model 650A1), the bonuses model 651A1's, the reductions the
// document's own model's. A look-up that finds nothing gives 0.
class MILTRA_EXPORT CMiltraDoc : public CTesalDoc
{
public:
    // The library's texts: model code, version, description, label of the
    // date field, and the bonus question of page 1.
    enum : int {
        IDS_MODELO = 8000,
        IDS_VERSION = 8001,
        IDS_DESCRIPCION = 8002,
        IDS_ETIQUETA_FECHA = 8003,
        IDS_APLICAR_BONIFICACION = 8005,
    };

    explicit CMiltraDoc(CDaoDatabase* pDB = nullptr);
    ~CMiltraDoc() override;

    // ---- Life cycle ------------------------------------------------------------

    // Box 35 as a date; now when it is empty.
    QDateTime FechaDevengo() override;
    // A new donation dated day/month/year as the host passes them (box 35 and
    // boxes 291 to 293), signed today (96, 294 to 296), with the default
    // presenter when the preferences name one that the participants book
    // holds under the same NIF and name.
    bool NuevosDatos(const QString& sDia, const QString& sMes, const QString& sAnio, const QString& sOtro) override;
    // The stored declaration; an amount left in box 308 is folded into 309.
    // Opened for editing, its annex pages are laid out from its rows.
    bool CargarDatos(const QString& sCodigo, bool bEdicion, bool bCopia) override;
    // Copies page 1's shared boxes into page 2.
    bool ReplicarDatos() override;
    // Notary, participants and annex pages, after the page windows exist.
    void CargarTablasAuxiliares() override;
    // The annex pages are those the goods fill (CargarTablasAuxiliares).
    std::optional<stAperturaSegunDatos> AperturaSegunDatos(const QString& sCodigo) override
    {
        return PaginasAlAbrir(sCodigo);
    }

    // ---- Pages -----------------------------------------------------------------

    // Page "1" (visible) and page "2" (hidden).
    bool CrearEstructPaginas() override;
    // One more annex page "A" at the end.
    bool CrearAnexo() override;
    // Removes the last page.
    bool DestruirAnexo() override;
    // Annex pages follow the goods, never a request from outside.
    bool PosibleCrearAnexo() override;
    bool PosibleDestruirAnexo() override;
    // The reductions and the rustic properties.
    ComandosHost GetComandosHost() const override;
    // "1": copies 0, 1, 2, 10; "2": 3; "A": 6, 7, 10; false for any other.
    bool AsociarTiposEjemplares(stPagina* pPagina) override;
    // Views of "1", "2" and "A"; null for any other type.
    IVistaPagina* CrearVistaTipo(const QString& sTipoPag) override;
    QStringList TiposPagina() const override;

    // ---- Validation (validacionmiltra.cpp) -----------------------------------------
    // Every check appends its findings. Validar saves the declaration once
    // after the checks that find boxes out of line and reset them, unless a
    // read of the database failed meanwhile.

    // The amounts page 1 cannot hold, mandatory data, the dates, the
    // theoretical base, cash outside the region and the tariffs in force;
    // then the parties, the document, the cases and the whole liquidation
    // (what needs the tariffs at the donation date only once box 35 is a
    // date); then the participants' identities. The same with a page shown
    // and without: the boxes a check resets are shown on the page before
    // they are saved. Texts and types come from PAERRSIS. Always true.
    bool Validar(QList<stError>& aErrores) override;
    // What the liquidation of the case marked needs, asked again of the
    // tariffs at the donation date: a finding ("651A200052") for a scale
    // without a band for the case's base, a coefficient without a row and a
    // reduction of box 601 without its amount; at box 17 ("651A200053") a
    // kinship group none of the four, at box 18 ("651A200054") a natural
    // person's wealth bracket none of the list. A case whose base is 0 needs
    // no tariff; nothing while box 35 is no date.
    void ValidarTarifasEnVigor(QList<stError>& aErrores);

    using CTesalDoc::ValidarFechaDevengo;
    using CTesalDoc::ValidarFechaPresentacion;
    bool ValidarDatosObligatorios(QList<stError>& aErrores);
    // Box 35 a date ("651A200056" empty, "651A200057" no date), then
    // against the program's validity period and today.
    bool ValidarFechaDevengo(QList<stError>& aErrores);
    // Box 96 a date ("651A200058", "651A200059"), box 35 not after it, and
    // box 96 not after now.
    bool ValidarFechaPresentacion(QList<stError>& aErrores);
    // Box 35 not after the annex's signature date, when that is a date.
    bool ValidarFechaPresentacionAnexo(QList<stError>& aErrores);
    // The donor's NIF equal to the taxpayer's: the donor row goes.
    bool ValidarNIFRepetidos(QList<stError>& aErrores);
    void ValidarUnTipoDoc(QList<stError>& aErrores);
    void ValidarDatosNotario(QList<stError>& aErrores);
    // Cases of two groups (full ownership or usufruct, bare ownership or
    // accumulation, consolidation): all unmarked.
    void ValidarUnCaso(QList<stError>& aErrores);
    void ValidarAcumulacionDonaciones(QList<stError>& aErrores);
    // The earlier donation (dd/mm/yyyy) lies within the three years before
    // the donation.
    bool ValidarFechaDonacionesAcumulables(const QString& sFechaAnterior, const QString& sFechaDonacion);

    // The liquidation, recomputed and compared as money text.
    bool ValidarBaseLiquidableTeorica(QList<stError>& aErrores);
    // Boxes 601, 602 and 309 against the reductions in force; false at the
    // first finding, which carries its text.
    bool ValidarReduccion(QList<stError>& aErrores);
    void ValidarTotalAIngresar(QList<stError>& aErrores);
    void ValidarDatosTeoricos(QList<stError>& aErrores);
    void ValidarCuotaTributaria(QList<stError>& aErrores);
    void ValidarCuotaIntegra(QList<stError>& aErrores);
    void ValidarBaseAplicacionTarifa(QList<stError>& aErrores);
    void ValidarBonificacion(QList<stError>& aErrores);
    void ValidarBaseLiquidable(QList<stError>& aErrores);

    // ---- PDF417 payloads (codigopdf417miltra.cpp) ------------------------------

    using CTesalDoc::GenerarCodigoPDF417;
    // The header, then for page "1" the self-assessment (the presenter's
    // fields only when box 67 holds one), for an annex page its four lists
    // of goods and debts, for any other page nothing more.
    QString GenerarCodigoPDF417(int nPagina) override;

    // ---- Batch records and XML import (remesamiltra.cpp) ------------------------

    // Descriptions of the settling office and the legal ground, the group of
    // box 414 as its digit, no document date for a private document, and a
    // reduction-description field after each reduction code of record "04".
    bool RevisarRegRemesa(const QString& sFiltro, const QString& sDeclaracion, const QString& sRegistro,
                          QList<stRegRemesa>& aRegistros) override;
    using CTesalDoc::SetCasillaXSD;
    // One element of an imported declaration into its box; any other name,
    // in any other case, changes nothing.
    void SetCasillaXSD(const QString& sElemento, int nPagina, const QString& sValor) override;

    // ---- Participants and presentation -------------------------------------------

    // The taxpayer's, donor's and presenter's boxes from the declaration's
    // participants; a role without a participant leaves its boxes empty.
    void InicializarDatosIntervinientes();
    void LimpiarDatosIntervinientes();
    // Each of taxpayer, donor, their spouses and presenter at most once, and
    // no other role.
    bool ValidarIntervinientes(QStringList& aRoles) override;
    // A 25-character presentation number in its 13-character form; a
    // 13-character one as it is; "" for any other length.
    QString InicializaNPresentacion(const QString& sNumero);

    // ---- Donated goods and debts ------------------------------------------------------

    // Deletes the rows of the kinds not kept, then lays the urban, rustic,
    // other goods and debts out on as many annex pages as the longest kind
    // needs. Outputs: the debts, the goods (urban + rustic + other) and the
    // reduction of the other goods (the marked goods' value, or reduction
    // "04" when it is automatic and its conditions hold).
    void CrearAnexos(bool bUrbanos, bool bRusticos, bool bOtros, bool bDeudas, double& dDeudas, double& dBienes,
                     double& dReduccion);
    // Whether the annexes laid out again from the goods rows differ from
    // those the declaration held (a goods window stored rows and no save
    // followed: the program ended in between), so that the goods' totals
    // are to be worked out again; asking clears it.
    bool TomarBienesPorLiquidar();
    // Some other good of the declaration is cash; false also after an error.
    bool HayDonacionMetalico();
    // Box 47 (goods) or 48 (debts) := the amount, then 50 and 52 again.
    bool CargarValoresBienes(double dValor);
    bool CargarImporteCargasDeudas(double dImporte);

    // ---- Tariffs ------------------------------------------------------------------------

    // The scale band the base falls in: start (a first band stored from
    // -0.01 starts at 0), quota at the start, rate. True when the query ran;
    // the outputs stay as they were when it found nothing.
    bool GetInformacionTarifa(const QString& sFecha, double dBase, double& dInicioTramo, double& dCuotaTramo,
                              double& dPorcentaje);
    // Coefficient of group "I" to "IV" and wealth bracket "TRAMO1" to
    // "TRAMO4" (in any case, as the shipped list spells "Tramo1"); 0 without
    // a query for anything else, and 0 without a row.
    double GetCoeficienteMultiplicador(const QString& sGrupo, const QString& sTramo, const QString& sFecha);
    // The lowest rate of the scale; 0 without one.
    double GetMinimoTipoMedioGravamen(const QString& sFecha);
    // The distinct bonus percentages of the group (group III with the
    // kinship code) as the query writes them; true when the query ran.
    bool GetBonificacion(const QString& sFecha, QStringList& aPorcentajes, const QString& sGrupo,
                         const QString& sParentesco);
    // The bonus of the declaration: the first percentage of its group on
    // (87 + 89) x coefficient - 63 with full ownership or usufruct, on box 64
    // with bare ownership, accumulation or consolidation, 0 otherwise.
    double CalcularBonificacion();
    // Percentage and amount of an "IMPORTE" tariff of the document's model;
    // both 0 and false without a row.
    bool GetImporteTarifa(const QString& sFecha, const QString& sTarifa, double& dPorcentaje, double& dImporte);
    // Legal grounds of exemption ("FEX") or non-subjection ("FSU").
    bool GetFundamentoLegal(bool bExencion, QStringList& aCodigos, QStringList& aTextos);

    // ---- Reductions ---------------------------------------------------------------------

    // The reductions in force at box 35's date (the argument when box 35 is
    // empty); false, lists untouched, without a valid date. True when some
    // reduction is in force.
    bool GetListaReducciones(const QString& sFecha);
    // The reduction (box 601's when empty) is applied automatically.
    bool ReduccionAutomatica(const QString& sCodigo = QString());
    // Reduction "04" needs a public document, group I or II (or III with
    // "HE") and some other good marked for it; every other holds.
    bool ReduccionCondiciones(const QString& sCodigo);
    // Reduction "04" over the other goods: base their value, reduction the
    // percentage of the marked ones, capped at the limit; 0 when the
    // reduction has no amount at the date. False for any other code.
    bool CalculaReduccion(const QString& sCodigo, double& dBase, double& dReduccion, double& dLimite);
    // Boxes 601 and 602 (and 309 for "04") of a reduction in force.
    bool AplicaReduccion(const QString& sCodigo);
    // The code users and files know a reduction by; empty when unpaired.
    QString CodReduccMelfotoTarko(const QString& sCodigo) const;

    // ---- Code lists, notary, protocol and reductions ------------------------------

    // The kinship boxes 16 and 413 of the current page show the group of
    // their code, and a code the kinship list holds in several groups the
    // group stored beside it (17, 414). A group written back that the box
    // still shows keeps the code as stored; another gives the first code of
    // that group.
    QString GrupoParentesco(int nCasilla);
    void SetGrupoParentesco(int nCasilla, const QString& sGrupo);

    QStringList m_aDesTipoBien, m_aCodTipoBien;
    QStringList m_aDesANT, m_aCodANT;
    QStringList m_aCodPAR, m_aDesPAR, m_aFiltroPAR;
    QStringList m_aCodGAN, m_aDesGAN;
    QStringList m_aCodOTR, m_aDesOTR;
    QStringList m_aCodEXP, m_aDesEXP;
    // Concept "CLC" is the base's m_aCodCLC / m_aNomCLC.
    QStringList m_aCodDED, m_aDesDED;

    // Which kinds of goods the declaration had when last looked at.
    int m_nHayOtrosBienes = 0;
    int m_nHayBienRust = 0;
    int m_nHayBienUrb = 0;

    QString m_sNumPresentacion;
    bool m_bNumPresentacionLargo = true;

    QString m_sCodNotario, m_sNombreNotario, m_sApellidosNotario;
    QString m_sFiltroCodNotario, m_sFiltroNombreNotario, m_sFiltroApellidosNotario;
    QString m_sProtocoloBis, m_sNumProtocolo;
    QDateTime m_dtFechaProtocolo;

    // Melfo code (box 601, the code table's) -> description, of the
    // reductions in force; Melfo and Tarko (shown, exchanged) codes of every
    // pair, both ways.
    QMap<QString, QString> m_mapDesReduccion, m_mapDesMelfo, m_mapDesTarko, m_mapMelfoTarko, m_mapTarkoMelfo;
    // Reductions offered (in force and paired) with their limit and
    // percentage, -1 when they have no amount at the date; automatic ones.
    QStringList m_aCodReduccion, m_aCodReduccionAuto;
    QList<double> m_aImporteReduccion, m_aPorcReduccion;

protected:
    // The participants (base), then the urban, rustic, other goods, debts and
    // reductions of the declaration.
    void LimpiarRegistrosAdicionales() override;
    void GuardarRegistrosAdicionales() override;
    void RestaurarRegistrosAdicionales() override;

private:
    // The band of the scale that holds the base, as its start, quota and
    // rate texts; empty without one. False when the query failed or the
    // date is none.
    bool BuscarTramoEscala(const QString& sFecha, double dBase, QStringList& aTramo);
    bool CargarListas(bool bSoloTBI);
    void PonerPresentadorPorDefecto();
    void InicializarNaturalezaBien();
    // The annex pages' boxes of the goods, "occurrence/box=value".
    QStringList CasillasBienesAnexos() const;
    // The annex pages laid out again from the rows, every kind kept; noted
    // for the page when an editable declaration's goods boxes change so.
    void RehacerAnexos();
    void InicializarNumeroProtocolo(const QDateTime& fecha);
    bool CargarNumeroProtocolo();
    // Boxes 50 and 52 from 47, 48 and 309.
    void RecalcularBaseLiquidable();
    // Declaration rows of other goods marked for reduction "04".
    bool HayOtrosBienesReducibles();
    // The payload fields after the header.
    QString CodigoPDF417Pagina1(int nPagina);
    QString CodigoPDF417Anexo(int nPagina);

    // Box value of page 1.
    QString Casilla(int nCasilla) const { return GetCasilla(nCasilla, 0); }
    double ValorCasilla(int nCasilla) const;
    // "S" exactly; anything but "N" exactly, where marks are counted.
    bool Marcada(int nCasilla) const;
    bool ContadaComoMarcada(int nCasilla) const;
    // The liquidation cases.
    bool PlenoDominioOUsufructo() const;
    bool NudaPropiedadOAcumulacion() const;
    bool Consolidacion() const;
    // A finding on page 1 whose text comes later.
    static void Anotar(QList<stError>& aErrores, int nCasilla, const QString& sCodigo);
    // The boxes of page 1 := the value, for GuardarCorregidas to store.
    void Restablecer(std::initializer_list<int> casillas, const QString& sValor = QString());
    // The declaration saved when a check changed its boxes and no database
    // error was kept in `errores` meanwhile, the page shown loaded from the
    // boxes first.
    void GuardarCorregidas(const CErroresDiferidos& errores);
    // Box `nCasilla` of page 1 holds a date.
    bool FechaValida(int nCasilla) const;
    // A finding at the date box when it is empty (`sVacia`) or no date
    // (`sImposible`, its text given the box's); false then.
    bool ValidarFechaCasilla(QList<stError>& aErrores, int nCasilla, const QString& sVacia,
                             const QString& sImposible);

    // A check changed boxes since Validar began.
    bool m_bCorregidas = false;
    std::unique_ptr<CBienRust> m_pBienRust;
    std::unique_ptr<CBienUrb> m_pBienUrb;
    std::unique_ptr<COtrosBienes> m_pOtrosBienes;
    std::unique_ptr<CCargaDeuda> m_pCargaDeuda;
    std::unique_ptr<CMantReduccion> m_pMantReduccion;

    bool m_bBienesPorLiquidar = false;
};

// A code list of the document, its own or the base's, as a table of lists
// names it (LeerLista).
template <auto pLista>
constexpr CLectorLista<CMiltraDoc> LectorMiltra = &LeerLista<CMiltraDoc, pLista>;
