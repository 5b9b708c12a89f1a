#pragma once

#include "document/modelodoc.h"
#include "form601/dorsen_global.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class CBienRust;
class CBienUrb;
class COtrosBienes;
class CIntervSet;
class CModuloModelo;

// Form 601, the self-assessment of documented legal acts (model key
// "601A1"). Each taxpayer has a page pair: a form page "1" and its bank
// copy "2" (printed only); page 0, the first taxpayer's form, holds the
// declaration's common boxes and is the only one edited. The annex pages of
// the declaration's one kind of property follow: "A" for urban (four
// slots) or rustic property (two slots), "B" for mortgaged goods (ten
// slots). Taxpayer and annex pages follow the participant and property
// tables: CrearAnexos rebuilds them.
//
// Every dated look-up binds the accrual date (box 31) as a date; both ends
// of a validity are included.
class DORSEN_EXPORT CDorsenDoc : public CModeloDoc
{
public:
    // The library's texts: model code, version, description and the label
    // of the date field.
    enum : int {
        IDS_MODELO = 24000,
        IDS_VERSION = 24001,
        IDS_DESCRIPCION = 24002,
        IDS_ETIQUETA_FECHA = 24003,
    };

    explicit CDorsenDoc(CDaoDatabase* pDB = nullptr);
    ~CDorsenDoc() override;

    // ---- Pages and model queries (dorsendoc.cpp) ------------------------------

    // Page 0 of type "1" (visible) and page 1 of type "2" (hidden).
    bool CrearEstructPaginas() override;
    // Window-less views for "1", "2", "A" and "B"; null for any other type.
    IVistaPagina* CrearVistaTipo(const QString& sTipoPag) override;
    QStringList TiposPagina() const override;
    // Pages 0 and 1, then those of the further taxpayers and of the chosen
    // kind of property (CrearAnexos), and the property tables of the other
    // kinds, whose rows the open deletes; read without deleting any row.
    std::optional<stAperturaSegunDatos> AperturaSegunDatos(const QString& sCodigo) override;
    // "1": copies 0, 1, 2, 10; "2": 3; "A" and "B": 6, 7, 10.
    bool AsociarTiposEjemplares(stPagina* pPagina) override;
    // Pages follow the data: nothing is added or removed on request.
    bool CrearAnexo() override;
    // Removes the last page.
    bool DestruirAnexo() override;
    bool PosibleCrearAnexo() override;
    bool PosibleDestruirAnexo() override;
    // The rustic properties.
    ComandosHost GetComandosHost() const override;

    // Box 31; now when it is empty.
    QDateTime FechaDevengo() override;
    // Box 31 as stored, or with a format (%d, %m, %y, %Y, %%) as that date.
    QString FechaDevengo(const QString& sFormato) override;
    // Box 37.
    QString ExpresionAbreviada() override;
    // The expression's property nature is "U" or "T" / is "P".
    bool HayBienesUrbanos() override;
    bool HayGarHipotecarias() override;
    // The value bands of the expressions related to the declaration's one
    // (its DEOBSERV) with a tariff in force on the accrual date, by lower
    // bound; false with empty lists when there is none.
    bool RangosExprAbreviadas(QStringList& aCodigos, QList<double>& aDesde, QList<double>& aHasta) override;
    QString CodigoModelo() override;
    QString VersionModelo() const;

    // The form's checks (validaciondorsen.cpp), the same with a page shown
    // and without one. Those that correct boxes save the declaration; a
    // page shown is reloaded after them.
    bool Validar(QList<stError>& aErrores) override;

    // ---- Declaration data (datosdorsen.cpp) -----------------------------------

    // A new declaration accrued on day/month/year. `sTipoNumero` is the
    // declaration type, optionally followed by ";" and the earlier
    // document's number of a second copy.
    bool NuevosDatos(const QString& sDia, const QString& sMes, const QString& sAnio,
                     const QString& sTipoNumero) override;
    // The stored declaration with its lists, real right and income; in edit
    // mode a second copy or a prescribed one loses its amounts and property
    // and the bonus is repaired.
    bool CargarDatos(const QString& sCodigo, bool bEdicion, bool bCopia) override;
    // Copies the shared boxes to the bank copy and to every further
    // taxpayer's pages, whose liquidation is then recomputed.
    bool ReplicarDatos() override;
    // Notary's names, kind of property, participants and annexes.
    void CargarTablasAuxiliares() override;
    // Whether the annexes laid out again from the property rows differ from
    // those the declaration held (a property window stored rows and no save
    // followed: the program ended in between), so that the declared value
    // and the liquidation are to be worked out again; asking clears it.
    bool TomarBienesPorLiquidar();
    // The liquidation of a further taxpayer's page "1" from its own share,
    // with page 0's rules for exempt, not subject and prescribed acts.
    void CalcularTotalesSujPasivos(int nPagina);

    bool InicializarProvinciasComunidad();
    bool InicializarMunicipioComunidad();
    bool InicializarAntiguedadBien();
    bool InicializarConceptosIdBienes();
    void InicializarBonificacionCuota();

    // ---- Real right, income, notary and protocol (datosdorsen.cpp) ----------

    void InicializarDerechoReal();
    void InicializarTipoRenta();
    void InicializarNotario();
    void InicializarNumeroProtocolo(const QDateTime& fecha);
    bool CargarDerechoReal();
    bool CargarTipoRenta();
    bool CargarNumeroProtocolo();

    // ---- Participants and annexes (anexosdorsen.cpp) --------------------------

    // Drops every page after page 1, deletes the rows of the kinds of
    // property not chosen, and rebuilds the further taxpayers' page pairs
    // and the annex pages of the chosen kind. A further taxpayer keeps its
    // own amounts (boxes 61 and 79) by NIF, unless the declaration is a
    // second copy or a prescribed one.
    bool CrearAnexos();
    // The first taxpayer, first transferor (box 30: their number) and the
    // presenter into page 0.
    void InicializarDatosIntervinientes();
    void InicializarSujPasTransmAnexo(bool bSinUso = false);
    void InicializarBienesUrbAnexo(bool bSinUso = false);
    void InicializarBienesRustAnexo(bool bSinUso = false);
    void InicializarBienesHipoAnexo(bool bSinUso = false);
    // -1 without property rows, else the kind of the last table with rows
    // (urban, rustic, mortgaged).
    void InicializarTipoBien();
    // Boxes 47 and 52 := the declared value of the chosen kind.
    void InicializarDatosBienes();
    void InicializarBienesUrbanos();
    void InicializarBienesRusticos();
    void InicializarBienesHipotecados();
    void LimpiarDatosIntervinientes();
    void LimpiarDatosSujPasivoTransmitente();
    void LimpiarDatosBienes();
    void LimpiarIdentBien();
    bool ContadorSujPasivosTransmit(int& nSujetos, int& nTransmitentes);
    // The taxpayers' pages "1", page 0 first.
    QList<int> PaginasSujetosPasivos() const;
    bool ContadorBienesUrbanos(int& nBienes);
    bool ContadorBienesRusticos(int& nBienes);

    // ---- Rates, bonuses and exemptions (tarifasdorsen.cpp) ---------------------

    // The rate in percent of an expression on a date (dd/mm/yyyy) for a
    // base: the PORCENTAJE row of order 1, or for "AU0" and "AR0" the
    // scale band of the base (its fixed amount as a share of the base, or
    // its percentage when the amount is 0). 0 without a row.
    double GetTipoExpAbreviada(const QString& sExpresion, const QString& sFecha, double dBase,
                               const QString& sSinUso);
    // The same rate, or nothing when the tariff tables lack the row it is
    // read from.
    std::optional<double> TipoExpAbreviadaEnVigor(const QString& sExpresion, const QString& sFecha, double dBase);
    // No bonus, or one of the model's bonuses for this expression or for
    // every one ("***") with a tariff in force.
    bool ExprAbrvBonifCompatible();
    // Percentage (through the argument) and ceiling of the chosen bonus;
    // -1 for both without a tariff in force.
    double AppBonifValorMaximoBienes(double& dPorcentaje);
    // The declaration's urban property: total value of the whole properties
    // and the counts by kind. A row without a percentage transferred counts
    // by kind and adds nothing to the total.
    double ValorInmuebles(bool& bViviendaHabitual, int& nViviendas, int& nGarajes, int& nTrasteros,
                          int& nOtros);
    // The bonus the expression carries by itself.
    bool BonifAutomatica(QString& sCodigo, QString& sDescripcion);
    // Puts the bonus on the declaration when ValidarBonificacion accepts it,
    // with its percentage in box 58; refused, the same code is removed and
    // another one leaves the previous bonus.
    bool AplicaBonificacion(const QString& sCodigo, const QString& sDescripcion);
    bool GetPACONCOD_CodeValueObserv(const QString& sConcepto, const QString& sFiltro, QStringList& aCodigos,
                                     QStringList& aValores, QStringList& aObservaciones);
    // Box 51 into the argument; whether that ground is in force.
    bool ExencionVigente(QString& sFundamento);
    // Exemption and condition of the declaration's own expression on the
    // date (the first argument is not used).
    bool Exenta(const QString& sSinUso, const QString& sFecha, QString& sExencion, QString& sCondicion);

    // ---- Calculation and bonus checks (calculosdorsen.cpp) --------------------

    // A taxpayer's net base: its share (percent) of the base after the
    // reduction, 0 rather than negative. The taxpayers' net bases add up to
    // the act's.
    static double BaseLiquidable(double dParticipacion, double dBase, double dReduccion);
    // "601A100003" when the base is below the declared value.
    bool ValidarBaseImponible(QList<stError>& aErrores);
    // Reduction, surcharge and interest, rate, bonus percentage and the
    // whole liquidation; at the first difference the computed boxes are
    // emptied, the finding names them, and the declaration is saved.
    void ValidarCalculos(QList<stError>& aErrores);
    // Set while the page reloads after validation emptied the liquidation:
    // the page shows the boxes as stored rather than compute them again.
    bool LiquidacionBorrada() const { return m_bLiquidacionBorrada; }
    bool ValidarBonificacion(QList<stError>& aErrores);
    bool ValidarRangoBaseImponiblePH(QList<stError>& aErrores);
    bool ValidarRangoBaseImponibleVT(QList<stError>& aErrores);

    // ---- Date checks (validaciondorsen.cpp) -------------------------------------
    // Each appends its findings and answers true.

    bool ValidarFechaDevengo(QList<stError>& aErrores);
    bool ValidarFechaExpresion(QList<stError>& aErrores);
    bool ValidarFechaPresentacion(QList<stError>& aErrores);
    bool ValidarFechaLiquidacionComplementaria(QList<stError>& aErrores);
    // Within 38 whole days of now, either way.
    bool ValidarFecha(const QString& sFecha);

    // ---- Declaration, exemption and property checks (comprobacionesdorsen.cpp)

    void ValidarExentoNoSujeto(QList<stError>& aErrores);
    void ValidarExpresionAbreviada(QList<stError>& aErrores);
    void ValidarBienes(const QString& sExpresion, const QString& sAdmiteBienes, const QString& sNaturaleza,
                       QList<stError>& aErrores);
    void Validar_RefCatastral_BienesUrbanos(QList<stError>& aErrores);
    // At most one taxpayer, one transferor and one presenter, no other role.
    bool ValidarIntervinientes(QStringList& aRoles) override;

    // ---- Generation and split per taxpayer (generaciondorsen.cpp) ---------------

    // The base generation; a generated declaration of several taxpayers then
    // gives each further taxpayer a declaration of its own, whose codes
    // `aCodigos` receives from the last taxpayer back to the second.
    // Those declarations are made and validated with the source, before any
    // code is asked: one that fails stops the whole generation. Every code
    // is then asked with no transaction open and kept with the draft
    // (FUCODEMITIDOS) before anything else is written, so that a generation
    // given again takes the codes issued and asks none of them anew; a
    // service that cannot be reached stops the generation there. The source
    // generated, each declaration under its code (one whose code the
    // service refused stays a draft of its own), and the taxpayers taken out
    // of the source are then one transaction: a database error anywhere
    // rolls it back, and the source is the draft it was.
    bool GenerarAutoliquidacion(QList<stError>& aErrores, QString& sCodigo, QStringList& aCodigos) override;
    // The declaration boxes of page `nPagina` into page 0 of `pDestino`.
    void CopiarDatosGeneralesDeclaracion(int nPagina, CTesalDoc* pDestino) const;

    // ---- Page payloads (codigopdf417dorsen.cpp) ----------------------------------

    QString GenerarCodigoPDF417(int nPagina) override;
    using CModeloDoc::GenerarCodigoPDF417;
    void GenerarCodigoPDF417BienUrbPag(QString& sCodigo, int nPagina);
    void GenerarCodigoPDF417BienRusPag(QString& sCodigo, int nPagina);
    QString PDF417_ANEXO_urbanosHipotecados(int nPagina);
    // The boxes of the four columns of annex B's ten rows: percentage,
    // description, declared value, appraised value.
    static void ANEXO_B_IDs(QList<int>& aPorcentaje, QList<int>& aDescripcion, QList<int>& aValorDeclarado,
                            QList<int>& aValorTasado);
    // The box's value on the page as the box's translating rule of the
    // batch records gives it; empty without a rule, or when the rule is not
    // one plain query.
    QString COD_Melfo2COD_Tarko(const QString& sSinUso, int nCasilla, int nPagina);

    // ---- Batch records and XML import (remesadorsen.cpp) -------------------------

    bool RevisarRegRemesa(const QString& sFiltro, const QString& sDeclaracion, const QString& sRegistro,
                          QList<stRegRemesa>& aRegistros) override;
    void SetCasillaXSD(const QString& sElemento, int nPagina, const QString& sValor) override;
    using CModeloDoc::SetCasillaXSD;

    // ---- Members, in the order of the form's record ----------------------------

    std::unique_ptr<CBienRust> m_BienesRusticos;
    std::unique_ptr<CBienUrb> m_BienesUrbanos;
    std::unique_ptr<COtrosBienes> m_OtrosBienes;
    bool m_DiferenciaImportacion = false;
    QStringList m_DescProvincias, m_CodProvincias;
    QStringList m_DescAntiguedad, m_CodAntiguedad;
    QStringList m_DescTiposBien, m_CodTiposBien;
    QStringList m_CodCLC, m_DescCLC;
    QStringList m_CodMunicipios, m_DescMunicipios;
    QStringList m_CodGAN, m_DescGAN;
    QStringList m_CodOTR, m_DescOTR;
    QStringList m_CodEXP, m_DescEXP;
    QString m_CodTipoBien006, m_DescTipoBien006;
    QString m_CodTipoBien007, m_DescTipoBien007;
    QString m_CodTipoBien008, m_DescTipoBien008;
    QString m_CodMunicipioDefecto, m_DescMunicipioDefecto;
    QStringList m_CodSituacion, m_DescSituacion;
    QString m_TipoDerecho;
    bool m_TemporalVitalicio = false;
    float m_NumAnos = 0;
    QDateTime m_FechaNacimiento;
    bool m_RentaGlobal = false;
    bool m_RentaMenorAnual = false;
    int m_NumPeriodos = 0;
    double m_ImporteRenta = 0;
    // No window of the form shows it: kept as stored.
    QString m_ArrendamientoVivienda;
    QString m_CodBonificacion, m_DescBonificacion;
    QMap<QString, QString> m_BonDescripcion;
    QMap<QString, QString> m_XmlBonDescripcion;
    QMap<QString, QString> m_XmlBonCodigo;
    QMap<QString, QString> m_BonCodigoXml;
    QMap<QString, QString> m_BonObservCodigo;
    int m_TipoBien = -1;
    QString m_CodNotario;
    QString m_NombreNotario, m_ApellidosNotario;
    QString m_FiltroCodNotario, m_FiltroApellidosNotario, m_FiltroNombreNotario;
    bool m_NotarioNuevo = false;
    QString m_NumProtocolo;
    QDateTime m_FechaProtocolo;
    QString m_ProtocoloBis;
    QString m_DescFundamento99;

protected:
    // The real right and income rows, replaced inside the save's
    // transaction: a row that cannot be written fails the whole save.
    bool SalvarRegistrosPropios() override;
    void LimpiarRegistrosAdicionales() override;
    void GuardarRegistrosAdicionales() override;
    void RestaurarRegistrosAdicionales() override;

    bool SalvarDerechoReal();
    bool SalvarTipoRenta();
    bool ValidarDatosANEXO2(QList<stError>& aErrores);

    QString Casilla(int nCasilla) const { return GetCasilla(nCasilla, 0); }
    // The accrual date of box 31 as the queries bind it.
    QDateTime FechaConsulta() const;

private:
    bool CargarListas(bool bTodosTBI);
    // The annex pages' boxes, "type/occurrence/box=value".
    QStringList CasillasAnexos() const;
    bool CargarBonificaciones();
    void ReparaBonificacion();
    void VaciarImportes(const QString& sValor);

    // Participants: one role's rows of the declaration by order.
    void AbrirRol(CIntervSet& rs, const QString& sRol) const;
    void RellenarSujetoPasivo(const CIntervSet& rs, int nPagina, int nSujetos);
    // Each taxpayer row marked as an equal share takes, as its own
    // percentage, the share its page shows: an equal share is worked out
    // from the number of taxpayers, which the split per taxpayer changes.
    void FijarParticipaciones();
    void RellenarTransmitente(const CIntervSet& rs);
    void RellenarPresentador(const CIntervSet& rs);
    void BuscarPresentadorPorDefecto();
    int AnadirPagina(const QString& sTipo, int nRecurrencia, bool bVisible);
    // After page 1: the further taxpayers' page pairs and the annex pages of
    // the chosen kind of property, from their rows.
    void AnadirPaginasDeDatos();

    // ---- Validation steps (validaciondorsen.cpp, comprobacionesdorsen.cpp)
    // A severe finding naming the expression of box 37 when the model's list
    // does not spell it so, case included: its properties and tariffs are
    // read by that spelling, and every check that follows would be misled.
    void ValidarCodigoExpresion(const QString& sExpresion, QList<stError>& aErrores);
    // Whether the model's list of expressions spells it so.
    bool ExpresionDelModelo(const QString& sExpresion);
    // Taxpayers, kind of document and notary; for an ordinary declaration
    // the bonus, the liquidation, the property and the exemption marks;
    // the expression's exemption and the notice of replaced amounts.
    void ValidarDatosYLiquidacion(const QString& sExpresion, const QString& sAdmiteBienes,
                                  const QString& sNaturaleza, QList<stError>& aErrores);
    // The bonus members against the known bonuses and the expression; a
    // severe finding at 58 when refused.
    bool BonificacionAceptada(QList<stError>& aErrores);
    // The expression's automatic bonus in place of another one chosen, or
    // of none, when it passes: told when it replaced one.
    void RevisarBonifAutomatica();
    void EscribirBonificacion(const QString& sCodigo, const QString& sDescripcion);
    bool BonificacionValida(const QString& sCodigo, const QString& sDescripcion);
    void AplicarPorcentajeBonificacion();
    // A severe finding for each rate or bonus percentage the liquidation
    // needs that no tariff row gives on the accrual date.
    void ValidarTarifasEnVigor(QList<stError>& aErrores);
    // "0000000600", a warning, while a prescribed declaration's prescription
    // date is still to come.
    void AvisoPrescripcion(QList<stError>& aErrores);
    bool ValidarDatosObligatorios(const QString& sExpresion, const QString& sTransmitente,
                                  const QString& sAdmiteBienes, const QString& sNaturaleza,
                                  const QString& sRefCatastral, QList<stError>& aErrores);
    // False when none of the kinds of document (boxes 33, 34, 35) is "S".
    bool ValidarTipoDoc();
    // How many of them are.
    int ClasesDocumentoMarcadas() const;
    void ValidarUnTipoDoc(QList<stError>& aErrores);
    void ValidarDatosNotario(QList<stError>& aErrores);
    // Saves the notary's boxes a check corrected, with the members the page
    // writes them from.
    void SalvarNotario();
    bool ValidarNIFRepetidos(QList<stError>& aErrores);
    void ValidarDatosLiqComplementaria(QList<stError>& aErrores);
    void ValidarExentoNoSujeto_en_Importar_Ficheros(QList<stError>& aErrores);
    void ValidarValorDeclarado(QList<stError>& aErrores);
    void ValidarExpresionUrbana(QList<stError>& aErrores);
    // A finding whose text is the table's with "%1", "%2"... filled in.
    void AnadirConTexto(QList<stError>& aErrores, int nCasilla, int nPagina, const QString& sCodigo,
                        const QStringList& aArgumentos, const QString& sCodigoTexto = QString());

    bool ValidarTipoExpAbreviada(QList<stError>& aErrores);
    bool ValidarBonificacionCuota(QList<stError>& aErrores);
    // Severe: box 53 outside 0 to 100 (at 53), or box 54 not the page's
    // reduction, box 52 times box 53 % (at 54). Nothing is changed.
    void ValidarReduccion(QList<stError>& aErrores);
    // Severe, at its box on each taxpayer's page: a surcharge (61) or
    // interest (79), which the self-assessments may not carry.
    void ValidarRecargoIntereses(QList<stError>& aErrores);
    // A taxed act (not exempt nor subject-free) with a base and no
    // expression: its rate cannot be known.
    bool LiquidacionSinExpresion(const QString& sExpresion) const;
    // Saves the boxes the checks corrected, the page shown (if any) loaded
    // with them first.
    void SalvarCorreccion();
    // Empties those boxes of page 0; the ones that held a value.
    QList<int> VaciarCasillas(std::initializer_list<int> casillas);
    // A severe finding at the date box when its text is no date of the
    // calendar (29/02/2023); true then. An empty box is no such date.
    bool ValidarFechaExistente(int nCasilla, QList<stError>& aErrores);
    // False when box 31 holds no date of the calendar. That date's own
    // finding tells it; the checks that look the accrual date up in the
    // tables (expression, bonus, rate, liquidation) are left out, since
    // they would only add untrue findings and correct boxes on them.
    bool DevengoExiste() const;
    bool ValidarRangoBaseImponible(QList<stError>& aErrores, const QStringList& aExpresiones);
    // The rate of the page's expression for a net base.
    double TipoPara(double dBaseLiquidable);
    // Page 0's net base from its share, base and reduction, in cents.
    double BaseLiquidableCalculada() const;

    // ---- Split per taxpayer (generaciondorsen.cpp) --------------------------------

    // A further taxpayer's own declaration, made before any code is asked.
    struct stDeclaracionSujeto
    {
        int nPagina = 0; // the taxpayer's page "1" here
        QString sNif;
        QString sNombre; // as its participant row names it
        // The participants it takes from the source, in parallel: the
        // taxpayer, the first transferor and the presenter.
        QStringList aNifs, aNombres, aRoles;
        // Its official code once issued; empty when the service refused it.
        QString sCodigo;
        std::unique_ptr<CDorsenDoc> pDoc;
    };
    // While the generation validates: every further taxpayer's declaration,
    // from the last back to the second, filled, saved and validated inside a
    // transaction that is then rolled back, so that only the documents stay.
    // One that fails is a severe "601A100075" on that taxpayer's page, and
    // then none is kept.
    void PrepararDeclaracionesSujetos(QList<stError>& aErrores);
    // The source's code and then each prepared declaration's: one kept for
    // this draft, or else asked and kept. False when the source has none, a
    // request could not reach the service (the codes issued so far kept),
    // or a database error stopped it.
    bool ObtenerCodigosGeneracion(QString& sNuevo, QList<stError>& aErrores) override;
    // Inside the generation's transaction, once the source is generated:
    // each prepared declaration stored, its taxpayer's participant row and
    // two pages taken out of the source, which is stored again. False after
    // a database error.
    bool GenerarAutoliquidacionesDerivadas(QStringList& aCodigos) override;
    // Into this document, a further taxpayer's declaration of `origen`, the
    // participants it takes and the act's property, each equal share fixed
    // as the share its page shows; false after a database error.
    bool CopiarFilasDeOrigen(const CDorsenDoc& origen, const stDeclaracionSujeto& declaracion);
    // This document, a further taxpayer's declaration of `origen`, stored
    // under its official code as generated, or without one as a draft under
    // a new temporary code, with the rows it takes from the source.
    bool GuardarDeclaracionSujeto(const CDorsenDoc& origen, const stDeclaracionSujeto& declaracion);
    // A page taken out of the source, to put back if the generation is
    // rolled back.
    struct stPaginaQuitada
    {
        int nPagina = 0;
        stPagina pagina; // without its view and boxes
        CMapaCasillas casillas;
    };
    stPaginaQuitada QuitarPagina(int nPagina);
    // The page back at its place, with its boxes.
    void ReponerPagina(const stPaginaQuitada& quitada);
    // The source's boxes and pages as they were before the split.
    void DeshacerReparto();
    std::vector<stDeclaracionSujeto> m_aDeclaracionesSujetos;
    // What the split wrote in and took out of the source, in that order.
    QList<stEscrituraCasilla> m_aNotasReparto;
    std::vector<stPaginaQuitada> m_aPaginasQuitadas;
    // This plug-in's library, for the generation running; null without it.
    const CModuloModelo* m_pModuloPropio = nullptr;
    bool m_bLiquidacionBorrada = false;
    bool m_bBienesPorLiquidar = false;
};
