#pragma once

#include "document/tesaldoc.h"
#include "form620/cavrel_global.h"

#include <QStringList>
#include <optional>

class QDate;

class CIntervSet;
enum class CListaCavrel : int;

// A vehicle of the valuation catalogue (PATECAUT). The caller fills brand,
// model and the accrual date; a look-up that finds the model writes the
// outputs, which otherwise keep these presets so that a missing model shows.
struct stAutomovil
{
    QString marca;
    QString modelo;
    double cilindrada = -1.0;
    QString descTecnica;
    double potenciaFiscal = -1.0;
    QString fecha; // dd/mm/yyyy
};

// A boat of the valuation catalogue (PATECEMB), as stAutomovil.
struct stEmbarcacion
{
    QString fabricante;
    QString modelo;
    double eslora = -1.0;
    double manga = -1.0;
    int metrosVela = -1;
    QString casco = QStringLiteral("-1");
    QString fecha; // dd/mm/yyyy
};

// Form 620, the self-assessment of the transfer of a used vehicle, boat or
// aircraft (model key "620A3"), with its annex 430 signed by seller and
// buyer. Page 0 of type "1" holds every box of the declaration (0 to 114);
// page 1 of type "2" is the collaborating bank's copy, printed only, whose
// boxes follow page 0; page 2 of type "A", added by the host on request,
// is the annex-430 page (boxes 500 to 555), never removed.
//
// The valuation look-ups read the administration's tables at the accrual
// date (dd/mm/yyyy, box 5): when several rows are in force on it, the one
// that came in force last is taken. A database error is shown and the
// look-up gives its starting value.
class CAVREL_EXPORT CCavrelDoc : public CTesalDoc
{
public:
    // The library's texts: model code, version, description and the label
    // of the date field.
    enum : int {
        IDS_MODELO = 4000,
        IDS_VERSION = 4001,
        IDS_DESCRIPCION = 4002,
        IDS_ETIQUETA_FECHA = 4003,
    };
    // The version key that follows the date label.
    static inline const QString kClaveVersion = QStringLiteral("620A3.1");

    explicit CCavrelDoc(CDaoDatabase* pDB = nullptr);
    ~CCavrelDoc() override;

    // ---- Pages and model queries --------------------------------------------

    // Page 0 of type "1" (visible) and page 1 of type "2" (hidden).
    bool CrearEstructPaginas() override;
    // The views of types "1" (the form), "2" (the bank copy) and "A" (the
    // annex); null for any other type.
    IVistaPagina* CrearVistaTipo(const QString& sTipoPag) override;
    QStringList TiposPagina() const override;
    // "1": copies 0, 1, 2, 10; "2": 3; "A": 4, 5, 8, 10; false for any other.
    bool AsociarTiposEjemplares(stPagina* pPagina) override;
    // Appends the annex-430 page with both signature places "VARDEL",
    // today's date under each, its first mark "S" and the tax base as its
    // amount; false, writing nothing, when the page cannot be made.
    bool CrearAnexo() override;
    // The annex page is never removed.
    bool DestruirAnexo() override;
    bool PosibleCrearAnexo() override;
    bool PosibleDestruirAnexo() override;
    // The host adds the annex-430 page (CrearAnexo) once, while the
    // declaration has its two pages and may be changed, and the annex then
    // takes in the declaration's participants; it never removes it.
    bool PermiteAnadirAnexo() override;
    bool PermiteQuitarAnexo() override;
    bool AnadirPaginaAnexo() override;

    // Box 6 of page 0: the rate kind.
    QString GetTag() override;
    // Box 30 of page 0 (the seller's NIF) is filled.
    bool HayTransmitente() const;
    // 1 for "A" to "F" (road vehicles), 2 for "G" and "H" (boats), 3 for
    // "J" (aircraft), 0 for any other text.
    static int GetTipoGeneralTransporte(const QString& sTipo);

    // ---- Declaration data (datoscavrel.cpp) ---------------------------------

    // A new declaration accrued on that day (texts as typed; all three may
    // be empty). The tag is the rate kind ("1" when empty), optionally
    // followed by ";" and the registration mark. With a date, the default
    // presenter of the preferences becomes the declaration's presenter when
    // the participants book holds it.
    bool NuevosDatos(const QString& sDia, const QString& sMes, const QString& sAnio, const QString& sTag) override;
    // The stored declaration and the type lists; the type letter follows
    // box 53 and the annex's amount the tax base.
    bool CargarDatos(const QString& sCodigo, bool bEdicion, bool bCopia) override;
    // Copies the shared boxes of page 0 to the bank copy and, when there is
    // one, to the annex page, with the names of the annex's brand and model.
    bool ReplicarDatos() override;
    // InicializarDatosIntervinientes(HayTransmitente()).
    void CargarTablasAuxiliares() override;

    // The declaration's taxpayer, seller and presenter into their boxes
    // (and the annex's). With no page shown, the seller's row takes its
    // share from box 24 instead of giving it; with `bLimpiarTransmitente`,
    // a declaration without seller empties the annex's seller boxes.
    void InicializarDatosIntervinientes(bool bLimpiarTransmitente);
    // Box 24 := the seller's share (100 for the whole or without seller).
    void GetPorcentajeTransmision();
    // Box 534 of the annex := the amount; nothing without annex.
    void CalcularCantidad430(double dCantidad);
    // Box 534 of the annex := the tax base of box 95, when there is one: as
    // the first page does whenever it computes or takes the base.
    void CantidadAnexoDesdeBase();

    void LimpiarDatosIntervinientes();
    void LimpiarDatosSujetoPasivo();
    void LimpiarDatosVehiculo();
    void LimpiarDatosEmbarcacion();
    void LimpiarDatosAeronave();

    // ---- Valuation look-ups (valoracioncavrel.cpp) --------------------------

    void GetValoresAutomovil(stAutomovil& automovil);
    void GetValoresEmbarcacion(stEmbarcacion& embarcacion);
    // Brands of a type letter at the accrual date of box 5, by name.
    bool GetMarcasVehiculos(const QString& sTipo, QStringList& aCodigos, QStringList& aNombres);
    // Models of a brand of type "A" or "B"; false, with both lists empty and
    // no query, for any other type.
    bool GetModelosVehiculos(const QString& sTipo, const QString& sMarca, const QString& sFecha,
                             QStringList& aCodigos, QStringList& aNombres);
    // Boat makers with a first-year value whose validity closes around the
    // date.
    bool GetFabricantesBarcos(const QString& sFecha, QStringList& aCodigos, QStringList& aNombres);
    bool GetModelosBarcos(const QString& sFabricante, const QString& sFecha, QStringList& aCodigos,
                          QStringList& aNombres);
    // The type letter of a boat model; empty when there is none.
    QString GetTipoBarco(const QString& sFabricante, const QString& sModelo);
    // First-year value of a brand and model of type "A", "B", "G" or "H";
    // 0 for any other type, without a query.
    double GetValorPrimerAnyo(const QString& sTipo, const QString& sMarca, const QString& sModelo,
                              const QString& sFecha);
    // First-year value of the cylinder-capacity band (above its lower
    // bound, up to its upper bound).
    double GetValorPrimerAnyo(double dCilindrada, const QString& sFecha);
    // Engine value of a boat: base x power up to 50, plus the higher
    // fraction x the power above 50.
    double GetValorMotorBarco(const QString& sCombustible, double dPotencia, const QString& sFecha);
    // What the tables lack on the date to value that boat when new: its
    // model's price, or an engine amount its fuel and power need; empty when
    // nothing is missing.
    QString FaltaValoracionBarco(const QString& sTipo, const QString& sFabricante, const QString& sModelo,
                                 const QString& sCombustible, double dPotencia, const QString& sFecha);
    double GetBaseValorMotor(const QString& sCombustible, const QString& sFecha);
    double GetFraccionSupValorMotor(const QString& sCombustible, const QString& sFecha);
    // Percentage by age of the band from its start up to, not including,
    // its end; 100 for "E", "F" and "J" without a query.
    double GetPorcentajeSegunAnyos(const QString& sTipo, int nAnyos, const QString& sFecha);
    // value x both percentages; with the engine flag (type "D") also x the
    // engine factor, 0 when there is none.
    double GetBaseImponible(const QString& sTipo, bool bMotor, double dValor, double dPorcentaje1,
                            double dPorcentaje2, const QString& sFecha);
    // The rate of rate kind "1" (or empty) or "2"; 0 for any other kind or
    // without a rate in force.
    double GetTipoGravamen(const QString& sTipo, const QString& sFecha);

    // ---- Validation (validacioncavrel.cpp) ----------------------------------
    // The same checks with the first page shown and without it: those of
    // the page's boxes and dates, and those of the liquidation against the
    // valuation tables, which the page computes while the user types but a
    // stored declaration (imported, changed in its rows, or from an older
    // program) may hold otherwise. The latter repair what they report as
    // they must for an imported declaration, and the declaration is saved
    // when they changed it; one that may not be changed is only reported
    // on.

    bool Validar(QList<stError>& aErrores) override;
    // At most one taxpayer, one seller and one presenter, and no other role.
    bool ValidarIntervinientes(QStringList& aRoles) override;
    // Types "C" and "D": a cylinder capacity, when given, above 0.
    bool Validar_Cilindrada(QList<stError>& aErrores);

    // Dates of the declaration, against each other and today (Ahora). A
    // date box holding what is no date is reported at its box, and nothing
    // is compared with it.
    bool ValidarFechaDevengo(QList<stError>& aErrores);
    bool ValidarFechaMatriculacion(QList<stError>& aErrores);
    bool ValidarFechaFabricacion(QList<stError>& aErrores);
    bool ValidarFechaPresentacion(QList<stError>& aErrores);
    // The accrual date against both signature dates of the annex.
    bool ValidarFechaPresentacion430(QList<stError>& aErrores);
    using CTesalDoc::ValidarFechaDevengo;
    using CTesalDoc::ValidarFechaPresentacion;

    // Whole years between registration and accrual, as the first page and
    // the recomputation count them.
    static int AntiguedadEnAnyos(const QDate& devengo, const QDate& matriculacion);

    // The first page's amount edits take this many digits, integer and
    // decimal; an amount with more (a stored one) they cannot show.
    static constexpr int kCifrasImporte = 12;
    // The amount text has no more than `nCifras` digits at two decimals.
    static bool ImporteCabe(const QString& sImporte, int nCifras = kCifrasImporte);
    // A severe finding at each amount box of the first page that holds more
    // digits than its edit takes.
    bool ValidarCifrasImportes(QList<stError>& aErrores);

    // Checks of the declaration's data against the tables; each reports and
    // repairs. The office follows the taxpayer's municipality when the
    // municipality table gives it one; otherwise it stays, with a warning
    // that says so.
    bool ValidarProvincia(QList<stError>& aErrores);
    // The liquidating office of the taxpayer's municipality (box 22); empty
    // without a municipality or when the table gives it none.
    QString OficinaDelSujetoPasivo();
    bool ValidarDatosVehiculo(QList<stError>& aErrores);
    bool ValidarDatosBarco(QList<stError>& aErrores);
    // Another kind's group in use: a value other than the "N" of an
    // unticked engine box, which the page stores for every box it shows.
    bool ValidarMediosTransporte(QList<stError>& aErrores);
    bool ComprobarCasillasVehiculo() const;
    bool ComprobarCasillasEmbarcacion() const;
    bool ComprobarCasillasAeronave() const;
    bool ValidarMotor(QList<stError>& aErrores);
    // Box 24: the whole without a seller; with one, a share above 0 (taken
    // from the seller when there is none) and not above 100.
    bool ValidarPorcentajeTransmision(QList<stError>& aErrores);
    bool ValidarExentoNoSujeto_en_Importar_Ficheros(QList<stError>& aErrores);
    bool ValidarNIFRepetidos(QList<stError>& aErrores);

    // Recomputation of the valuation boxes. A row of the tables that the
    // liquidation needs at the accrual date and that is missing is a severe
    // finding, and the box it would give stays as it is.
    bool ValidarCuotaTributaria(QList<stError>& aErrores);
    // Rate (96) x base (95) / 100 as an amount; empty without a rate, and
    // that of a base of 0 without a base, as the first page computes it.
    QString CalcularCuotaTributaria() const;
    bool ValidarPorcentajeAntiguedad(QList<stError>& aErrores);
    // Box 93 := the value when new the tables give; emptied where they
    // value nothing (types "E", "F" and "J", or without the brand and
    // model, cylinder capacity or maker and model), as the page leaves it.
    bool ValidarValorDeclarado(QList<stError>& aErrores);
    bool ValidarBaseImponible(QList<stError>& aErrores);
    // Box 96 empty for an exempt or not subject act, else the rate in force
    // of the declaration's rate kind; otherwise "620A200040" and emptied.
    bool ValidarTipoGravamen(QList<stError>& aErrores);
    // A severe finding on box 96 when the rate of the declaration's rate
    // kind has no row in force at the accrual date, unless it is exempt or
    // not subject: the quota would silently be 0.
    bool ValidarTipoGravamenEnVigor(QList<stError>& aErrores);
    // A severe finding on box 93 when a boat's value when new rests on a
    // price or an engine amount that the tables lack at the accrual date:
    // the boat would be valued low without a word.
    bool ValidarValoracionBarcoEnVigor(QList<stError>& aErrores);

    // ---- Barcode payload, batch records and XML import ----------------------

    // Page 0's payload: the header, the declaration's fields and the page
    // end; the header alone for the bank copy and the annex page.
    QString GenerarCodigoPDF417(int nPagina) override;
    QString GenerarCodigoPDF417() override;
    using CTesalDoc::GenerarCodigoPDF417;
    // Replicates the pages, then describes the coded values, blanks the
    // engine ticks of a kind not declared and gives box 93 the tax base.
    bool RevisarRegRemesa(const QString& sFiltro, const QString& sDeclaracion, const QString& sRegistro,
                          QList<stRegRemesa>& aRegistros) override;
    // An element of the declaration into its box of page `nPagina`.
    void SetCasillaXSD(const QString& sElemento, int nPagina, const QString& sValor) override;
    // An element of group "Vehiculos", "Embarcaciones" or "Aeronaves" into
    // its box of page 0.
    void SetCasillaXSD(const QString& sGrupo, const QString& sElemento, const QString& sValor) override;

    // Concept "VEH": every means of transport, and those the first page
    // offers (filter "VEH").
    QStringList m_CodTiposTransporte, m_DescTiposTransporte;
    QStringList m_CodTiposTransporteFiltro, m_DescTiposTransporteFiltro;
    // Type letter of the means of transport, mirror of box 53 of page 0.
    QString m_TipoTransporte;

protected:
    // Box value of page 0.
    QString Casilla(int nCasilla) const { return GetCasilla(nCasilla, 0); }

    // Registration (first) and accrual date texts: true without a
    // registration date or when the accrual is not before it.
    bool ValidarFechaMatriculacion(const QString& sMatriculacion, const QString& sDevengo) const;
    // Within 38 whole days of now, before or after.
    bool ValidarFecha(const QString& sFecha) const;
    using CTesalDoc::ValidarFecha;

private:
    // The mandatory boxes of page 0 and of the annex, by their rule table.
    bool ValidarDatosObligatorios(QList<stError>& aErrores);
    // The rate of a rate kind in force at the date; none without a row.
    std::optional<double> TipoGravamenEnVigor(const QString& sTipo, const QString& sFecha);
    // The first-year value of a brand and model; none without a row.
    std::optional<double> PrecioModelo(const QString& sTipo, const QString& sMarca, const QString& sModelo,
                                       const QString& sFecha);
    // The first-year value of the cylinder-capacity band; none without a row.
    std::optional<double> PrecioCilindrada(double dCilindrada, const QString& sFecha);
    // The percentage by age of a type the age scale values; none without
    // a row.
    std::optional<double> PorcentajeAntiguedad(const QString& sTipo, int nAnyos, const QString& sFecha);
    // A finding on that box of page 0 (box 0 for the checks of the
    // declaration's data that concern no single box).
    static void Anadir(QList<stError>& aErrores, const QString& sCodigo, int nCasilla = 0);
    // A severe finding on that box of page 0 whatever the error table says,
    // its text's "%1", "%2"... replaced by the values in turn.
    void AnadirGrave(QList<stError>& aErrores, const QString& sCodigo, int nCasilla, const QStringList& aValores);
    // The checks of the declaration's data and the recomputations, then
    // the save of what they repaired; with a declaration that may not be
    // changed, or after a database error met by them, what they repaired is
    // put back.
    void RevisarDeclaracion(QList<stError>& aErrores);
    // Those checks and recomputations, in their order.
    void RevisarConTablas(QList<stError>& aErrores);
    // Saves what the checks repaired: the page shown is first given the
    // repaired boxes, which its save would otherwise put back.
    void GuardarRevision();
    // Box 5 holds a date the look-ups can take.
    bool HayDevengo() const;
    // The date box holds a text that is no date (an empty one is none).
    bool FechaIlegible(int nCasilla) const;
    // A severe finding at the date box when it holds a text that is no
    // date; true when it does.
    bool AnadirSiFechaIlegible(QList<stError>& aErrores, int nCasilla);

    bool CargarTiposTransporte();
    // The first participant row of one role of the declaration.
    void AbrirRol(CIntervSet& rs, const QString& sRol) const;
    void BuscarPresentadorPorDefecto();
    // The seller's row takes its share from box 24 (the whole when empty).
    void GuardarPorcentajeTransmision(CIntervSet& rs);
    // The name of a code in one of the lists of listascavrel.h, keyed by a
    // province code, a type letter, a brand or a maker; empty when absent.
    QString NombreCodigo(CListaCavrel lista, const QString& sCodigo, const QString& sClave1 = QString(),
                         const QString& sClave2 = QString());
};
