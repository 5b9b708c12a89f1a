#pragma once

#include "document/modelodoc.h"
#include "form650/sorvik_global.h"

#include <QStringList>
#include <memory>
#include <optional>

class CParticipantesDeclaracion;
struct CFilaTarifa;

// Form 650, the inheritance self-assessment (model key "650A1"). Page 1 is
// the form itself, shown and printed as the region's copy, the payment
// letter, the taxpayer's copy and the draft; page 2 is the collaborating
// bank's copy, never shown, whose identification and payment boxes follow
// page 1. Everything else (new, load, save, generation, printing, batch
// records) is the base document's.
//
// The form-660 plug-in links this class for the kinship reduction, the
// disability reduction and the bare-ownership share of each heir. The tariff
// look-ups read PATARIFA rows in force at the date they are given (dates as
// dd/mm/yyyy); one that finds nothing gives the defaults below. Validation
// asks the tariffs again for what the stored boxes need, so that a
// declaration whose quota rests on a missing tariff is refused however it
// was filled.
class SORVIK_EXPORT CSorvikDoc : public CModeloDoc
{
public:
    // The library's texts: model code, version, description, label of the
    // date field, and the bonus question of page 1.
    enum : int {
        IDS_MODELO = 6000,
        IDS_VERSION = 6001,
        IDS_DESCRIPCION = 6002,
        IDS_ETIQUETA_FECHA = 6003,
        IDS_APLICAR_BONIFICACION = 6008,
    };

    explicit CSorvikDoc(CDaoDatabase* pDB = nullptr);
    ~CSorvikDoc() override;

    // ---- Pages -----------------------------------------------------------------

    // Page 0 of type "1" (visible) and page 1 of type "2" (hidden).
    bool CrearEstructPaginas() override;
    // The page views of types "1" and "2" (views without a window in a
    // program without widgets); null for any other type.
    IVistaPagina* CrearVistaTipo(const QString& sTipoPag) override;
    QStringList TiposPagina() const override;
    // Type "1": copies 0, 1, 2 and 10; type "2": copy 3; false for any other.
    bool AsociarTiposEjemplares(stPagina* pPagina) override;
    // Copies the bank copy's boxes from page 1 to page 2.
    bool ReplicarDatos() override;
    // The stored declaration, with the bank copy's boxes copied to page 2
    // (the stored rows place every box on page 1 only).
    bool CargarDatos(const QString& sCodigo, bool bEdicion, bool bCopia) override;
    // Form 650 has no annexes.
    bool PosibleCrearAnexo() override;
    bool PosibleDestruirAnexo() override;
    // The succession's characteristics and the household goods.
    ComandosHost GetComandosHost() const override;

    using CModeloDoc::NuevosDatos;
    // A new declaration, as NuevosDatos with four empty texts.
    bool NuevosDatos();

    // ---- Validation ----------------------------------------------------------

    // The form's checks (while box 146 is empty, "1" or "4"), the amounts
    // page 1 cannot hold, the accrual date and the taxable base, the
    // tariffs the case's quota needs and, with them, the stored
    // liquidation, then the participant checks; the same with the page and
    // without it. The findings are the result, always true.
    bool Validar(QList<stError>& aErrores) override;
    // "650A100008" at box 49 when the theoretical base (box 49) is below the
    // taxable base (box 45), both filled; page 1 also runs it on its own.
    bool ValidarBaseLiquidableTeorica(QList<stError>& aErrores);

    // ---- Barcode payload and batch records ---------------------------------

    using CModeloDoc::GenerarCodigoPDF417;
    // Page 1's payload: the header, 95 fields each followed by the field
    // separator, and the end mark; empty for any other page.
    QString GenerarCodigoPDF417(int nPagina) override;
    // Box 0's record gains its office's text; the marks of boxes 33, 34 and
    // 110 (and of 108 and 109) are emptied when all of them are "N".
    bool RevisarRegRemesa(const QString& sFiltro, const QString& sDeclaracion, const QString& sRegistro,
                          QList<stRegRemesa>& aRegistros) override;

    // ---- Heir computations ---------------------------------------------------

    // Kinship reduction of groups "I" to "IV" at the accrual date: group I
    // under 21 adds RDA per year under 21, capped at MG1; 0 for any other
    // group.
    double GetReduccionParentesco(const QString& sGrupo, const QString& sFechaNacimiento,
                                  const QString& sFechaDevengo);
    // Disability reduction of degree 1 (33 %) or 2 (65 %): MG1 before 2000,
    // afterwards the MIN row whose range holds the percentage; 0 when it does
    // not apply.
    double GetReduccionMinusvalia(bool bAplica, int nGrado, const QString& sFechaDevengo);
    // One heir's share of the bare ownership, value x percentage divided by
    // the count the calculation case ("002" to "008") gives for the heir's
    // relation ("HI", "NI", "PA", "MA") and group; -1.0 when the heir has no
    // share under the case.
    double CalcularNudaPropiedad(bool bMarca, const QString& sCaso, const QString& sParentesco, const QString& sGrupo,
                                 double dValor, double dPorcentaje, int nHijos, int nPadres, int nNietos);

    // ---- Tariff look-ups of page 1 -----------------------------------------

    // The band of the scale that the base falls in: its start (to the cent),
    // the tax at its start and its rate; above the last band the highest band
    // below the base; all 0 when there is none, also when the base falls
    // where the scale lacks a band.
    void GetInformacionTarifa(double dBase, const QString& sFecha, double& dInicioTramo, double& dCuotaTramo,
                              double& dTipo);
    // Multiplier coefficient of a group and a pre-existing-wealth bracket
    // ("Tramo1" to "Tramo4" in any case, any other text being bracket 1);
    // -1.0 when there is none.
    double GetCoeficienteMultiplicador(const QString& sGrupo, const QString& sTramo, const QString& sFecha);
    // The distinct bonus percentages of a group (group III by `sSubgrupo`
    // too), as text; false when the query failed. No row: no bonus.
    bool GetBonificacion(const QString& sFecha, QStringList& aPorcentajes, const QString& sGrupo,
                         const QString& sSubgrupo);
    // The lowest rate of the scale; 0 when there is none.
    double GetMinimoTipoMedioGravamen(const QString& sFecha);

    // ---- The declaration's participants, found by NIF --------------------------
    // Outputs are emptied first and stay empty when the declaration has no
    // participant of that NIF.

    void RecuperaGrupoTramo(const QString& sNif, const QString& sNombre, QString& sGrupo, QString& sParentesco,
                            QString& sTramo);
    // Birth date as shown, disabled "S" or "N", degree with two decimals.
    void RecuperaCodigo(const QString& sNif, const QString& sNombre, QString& sFechaNacimiento,
                        QString& sParentesco, QString& sGrupo, QString& sMinusvalia, QString& sGrado,
                        QString& sTitulo, QString& sTramo);
    // Box 75 of page 1 becomes the presenter's telephone.
    void RecuperaDatosPresentador(const QString& sNif, const QString& sNombre);
    // Legal grounds of exemption ("EXE", filter "0N2") or of non-subjection
    // ("FSU", filter "650").
    void GetFundamentosLegal(bool bExento, QStringList& aCodigos, QStringList& aTextos);

private:
    // "HIJOS", "NIETOS", "PADRES" for the relation in groups I and II; empty
    // otherwise.
    QString GetParentesco(const QString& sParentesco, const QString& sGrupo) const;

    // The part of the scale that lacks the band of a base: from the cent
    // after the band below it (0 without one) to the cent before the band
    // above it, or to the base itself above the last band.
    struct CTramoQueFalta
    {
        double dDesde = 0;
        double dHasta = 0;
    };
    // The band of the scale whose range holds the base; false when there is
    // none. A scale in force whose bands leave the base out (below the
    // first, between two, above the last) lacks a band, which `pFalta`
    // then receives: the band below would tax the base at a lower rate.
    bool BuscarTramoEscala(double dBase, const QString& sFecha, CFilaTarifa& fila,
                           std::optional<CTramoQueFalta>* pFalta = nullptr) const;
    // The amount (VIMPORTE) of an "IMPORTE" tariff of model 650A1, 0 when
    // there is none.
    double ImporteTarifa(const QString& sTarifa, const QString& sFecha);

    // The participants of the declaration.
    std::unique_ptr<CParticipantesDeclaracion> Participantes() const;
    // The same, left on the declaration's participant of that NIF; null when
    // there is none.
    std::unique_ptr<CParticipantesDeclaracion> Participante(const QString& sNif, const QString& sNombre) const;

    void ValidarDatosObligatorios(QList<stError>& aErrores);
    // A severe finding at box 27 when the accrual date is empty or no date;
    // false then.
    bool ValidarDevengo(QList<stError>& aErrores);
    // A severe finding at box 45 when the taxable base is below 0; false
    // then.
    bool ValidarBaseLiquidable(QList<stError>& aErrores);
    // A severe finding of that code at the box, its text given the box's
    // value (%1), whatever type the error table gives it.
    void AnotarGrave(QList<stError>& aErrores, int nCasilla, const QString& sCodigo);
    void ValidarReduccionAdqVivienda(QList<stError>& aErrores);
    // For a natural person (or no taxpayer at all) in a case whose tariff
    // page 1 applies: a severe finding at the case's quota box when the
    // scale has no band for its base at the accrual date, and at its
    // coefficient box when the taxpayer has no kinship group of the four or
    // the coefficient of the group has no row. False after such a finding.
    bool ValidarTarifasEnVigor(QList<stError>& aErrores);
    // Page 1's liquidation run again over the stored boxes, without a
    // window: a severe finding at each box it writes whose stored amount is
    // not the computed one, to less than one unit of its last decimal: the
    // tariff, quotas and coefficient of both cases (78 to 82 and 46 to 48,
    // 83 to 87 and 50 to 54; those of the case not marked must be empty),
    // then 55, 56, 57, 99 and 61.
    void ValidarLiquidacion(QList<stError>& aErrores);

    // Box value of page 1.
    QString Casilla(int nCasilla) const { return GetCasilla(nCasilla, 0); }
    void CopiarCasillasBanco();
};
