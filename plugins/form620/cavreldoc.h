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
    // A declaration the page filled is only reported on. One whose values
    // came from an imported file (or that is validated unseen, with no
    // current page) is also checked against the valuation tables, repaired
    // and saved, whether a page shows it or not, until such a check finds
    // nothing more to say.

    bool Validar(QList<stError>& aErrores) override;
    // Values of an imported file (XML or batch) that the checks of an
    // imported declaration have not yet passed; kept in the declaration.
    bool ImportacionPendiente() const;
    // At most one taxpayer, one seller and one presenter, and no other role.
    bool ValidarIntervinientes(QStringList& aRoles) override;
    // Types "C" and "D": a cylinder capacity, when given, above 0.
    bool Validar_Cilindrada(QList<stError>& aErrores);

    // Dates of the declaration, against each other and today (Ahora).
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

    // Checks of an imported declaration; each reports and repairs. The
    // office follows the taxpayer's municipality when the municipality
    // table gives it one; otherwise it stays, with a warning that says so.
    bool ValidarProvincia(QList<stError>& aErrores);
    // The liquidating office of the taxpayer's municipality (box 22); empty
    // without a municipality or when the table gives it none.
    QString OficinaDelSujetoPasivo();
    bool ValidarDatosVehiculo(QList<stError>& aErrores);
    bool ValidarDatosBarco(QList<stError>& aErrores);
    bool ValidarMediosTransporte(QList<stError>& aErrores);
    bool ComprobarCasillasVehiculo() const;
    bool ComprobarCasillasEmbarcacion() const;
    bool ComprobarCasillasAeronave() const;
    bool ValidarMotor(QList<stError>& aErrores);
    bool ValidarPorcentajeTransmision(QList<stError>& aErrores);
    bool ValidarExentoNoSujeto_en_Importar_Ficheros(QList<stError>& aErrores);
    bool ValidarNIFRepetidos(QList<stError>& aErrores);

    // Recomputation of the valuation boxes of an imported declaration.
    bool ValidarCuotaTributaria(QList<stError>& aErrores);
    // Rate (96) x base (95) / 100 as an amount; empty when either is empty.
    QString CalcularCuotaTributaria() const;
    bool ValidarPorcentajeAntiguedad(QList<stError>& aErrores);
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
    // An import finding on box 0 of page 0.
    static void Anadir(QList<stError>& aErrores, const QString& sCodigo, int nCasilla = 0);
    // The checks and recomputations of an imported declaration, then the
    // save; the mark of pending imported values goes when they found
    // nothing.
    void RevisarImportacion(QList<stError>& aErrores);
    // Saves what the checks of an imported declaration repaired: the page
    // shown is first given the repaired boxes, which its save would
    // otherwise put back.
    void GuardarRevision();
    // Marks the declaration as holding imported values when the box writes
    // went on since `nEscriturasAntes`.
    void AnotarValoresImportados(quint64 nEscriturasAntes);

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
