/*
 * Recalculates the liquidation boxes when something they depend on changes. Ejecutar turns an
 * event into an ordered chain of steps, and the steps pass results to each other through the
 * page's boxes: value and percentage feed the base, and base and rate feed the quota. A step whose
 * input is missing generally leaves its box alone, except that a missing registration date empties
 * the percentage and the base. The type letter and the rate kind come from the document, not from
 * the page. A base typed by the user is checked separately and marked, so that leaving the
 * registration date does not replace it.
 */
#include "form620/liquidacioncavrel.h"

#include "form620/cavreldoc.h"
#include "form620/constantescavrel.h"
#include "form620/selectorescavrel.h"
#include "foundation/codigos.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"

#include <QStringList>
#include <QVariant>
#include <initializer_list>

using namespace Cavrel;

namespace {

const QString kSinMatricula =
    QStringLiteral("Debe informar la fecha de matriculación antes de informar la base imponible. ");

// For these letters the valuation step opens the value box to the user instead of filling it.
const QStringList kTiposSinValor = {"E", "F", "J"};

} // namespace

// Keeps references only, so the four objects must outlive this one.
CLiquidacionCavrel::CLiquidacionCavrel(CCavrelDoc& doc, ICasillasPagina& casillas,
                                       const CSelectoresCavrel& selectores, IPaginaLiquidacion& pagina)
    : m_doc(doc)
    , m_casillas(casillas)
    , m_selectores(selectores)
    , m_pagina(pagina)
{
}

int CLiquidacionCavrel::DecimalesCasilla(int)
{
    return 2;
}

QString CLiquidacionCavrel::Tipo() const
{
    // The letter is the document's: a change in the page's type box has no effect here until the
    // document's letter follows.
    return m_doc.m_TipoTransporte;
}

QString CLiquidacionCavrel::FechaDevengo() const
{
    return m_casillas.Texto(CAS_FECHA_DEVENGO);
}

bool CLiquidacionCavrel::HayMatricula() const
{
    return Tiene(CAS_FECHA_MATRICULACION);
}

bool CLiquidacionCavrel::Tiene(int nCasilla) const
{
    // Tests for text, not for an amount, so a box showing zero counts as filled.
    return !m_casillas.Texto(nCasilla).isEmpty();
}

void CLiquidacionCavrel::Vaciar(int nCasilla)
{
    m_casillas.FijarTexto(nCasilla, QString());
}

// ---- What starts which steps ---------------------------------------------------------------

void CLiquidacionCavrel::Ejecutar(Evento evento)
{
    // The order inside each row matters. Base reads what Valor and Porcentaje have just written,
    // and Tipo comes last because it computes the quota again from the new base. The registration
    // date events skip Valor, which depends on the accrual date and not on the registration.
    static const struct
    {
        Evento evento;
        std::initializer_list<Paso> pasos;
    } kCadenas[] = {
        {Evento::FechaDevengo, {Paso::Valor, Paso::Porcentaje, Paso::Base, Paso::Tipo}},
        {Evento::FechaMatricula, {Paso::Porcentaje, Paso::Base}},
        {Evento::SalidaMatricula, {Paso::Porcentaje, Paso::BaseSinManual}},
        {Evento::Cilindrada, {Paso::Valor, Paso::Porcentaje, Paso::Base, Paso::Tipo}},
        {Evento::MotorBarco, {Paso::Valor, Paso::Porcentaje, Paso::Base, Paso::Tipo}},
        {Evento::PorcentajeTransmision, {Paso::Base}},
        {Evento::Completa, {Paso::Valor, Paso::Porcentaje, Paso::Base, Paso::Tipo}},
        {Evento::ModeloVehiculo, {Paso::Valor, Paso::Porcentaje, Paso::BaseSiModelo}},
        {Evento::ModeloBarco, {Paso::Valor, Paso::Porcentaje, Paso::BaseSiModeloBarco, Paso::Tipo}},
        {Evento::Intervinientes, {Paso::Tipo}},
    };
    // Only the types valued by their cylinder capacity follow it.
    if (evento == Evento::Cilindrada && !EsTipo(Tipo(), kTiposCilindrada))
        return;
    for (const auto& cadena : kCadenas)
        if (cadena.evento == evento)
            for (Paso paso : cadena.pasos)
                EjecutarPaso(paso);
}

void CLiquidacionCavrel::EjecutarPaso(Paso paso)
{
    switch (paso) {
    case Paso::Valor:
        CalcularValorPrimerAnyo();
        break;
    case Paso::Porcentaje:
        CalcularValorPorcentaje();
        break;
    case Paso::Base:
        CalcularBaseImponible();
        break;
    // Leaving the registration date keeps a base marked as manual, whereas choosing the date in
    // its picker runs the plain Base step and recalculates it.
    case Paso::BaseSinManual:
        if (!m_bBaseManual)
            CalcularBaseImponible();
        break;
    // Choosing the same model again does not disturb the base already in the box.
    case Paso::BaseSiModelo:
        if (m_selectores.ModeloCambiado())
            CalcularBaseImponible();
        break;
    case Paso::BaseSiModeloBarco:
        if (m_selectores.ModeloBarcoCambiado())
            CalcularBaseImponible();
        break;
    case Paso::Tipo:
        CalcularTipoGravamen();
        break;
    }
}

// ---- The steps ----------------------------------------------------------------------------------

void CLiquidacionCavrel::CalcularValorPrimerAnyo()
{
    // The branches are tried in order and the first list holding the letter wins. A letter in none
    // of them changes nothing.
    const QString sTipo = Tipo();
    const QString sFecha = FechaDevengo();
    if (EsTipo(sTipo, kTiposCatalogo)) {
        if (!Tiene(CAS_MARCA_VEHICULO) || !Tiene(CAS_MODELO_VEHICULO))
            return;
        m_casillas.Habilitar(CAS_VALOR_PRIMER_ANIO, false);
        QStringList aCodigos, aNombres;
        m_doc.GetMarcasVehiculos(sTipo, aCodigos, aNombres);
        // The box shows the brand's name but the tables work with codes, so the name is looked up
        // in one list and the code taken from the other. The model's code comes from the
        // selectors.
        const QString sMarca = TraducirCodigo(m_casillas.Texto(CAS_MARCA_VEHICULO), aNombres, aCodigos);
        m_casillas.FijarImporte(CAS_VALOR_PRIMER_ANIO,
                                m_doc.GetValorPrimerAnyo(sTipo, sMarca, m_selectores.m_strCodModelo, sFecha));
    } else if (EsTipo(sTipo, kTiposCilindrada)) {
        m_casillas.Habilitar(CAS_VALOR_PRIMER_ANIO, false);
        // With no capacity given, the earlier value stays in the box.
        if (Tiene(CAS_CILINDRADA))
            m_casillas.FijarImporte(CAS_VALOR_PRIMER_ANIO,
                                    m_doc.GetValorPrimerAnyo(m_casillas.Importe(CAS_CILINDRADA), sFecha));
    } else if (EsTipo(sTipo, kTiposSinValor)) {
        // The user gives the value, or types the base.
        m_casillas.Habilitar(CAS_VALOR_PRIMER_ANIO, true);
    } else if (EsTipo(sTipo, kTiposBarco)) {
        // Both maker and model are needed before the boat's value is replaced.
        if (Tiene(CAS_FABRICANTE_BARCO) && Tiene(CAS_MODELO_BARCO))
            m_casillas.FijarImporte(CAS_VALOR_PRIMER_ANIO, ValorBarco());
    }
}

// Adds the engine's value to the boat's: with 10000 for the boat and 2000 for the engine the
// result is 12000.
double CLiquidacionCavrel::ValorBarco()
{
    const QString sFecha = FechaDevengo();
    QStringList aCodigos, aNombres;
    m_doc.GetFabricantesBarcos(sFecha, aCodigos, aNombres);
    const QString sFabricante = TraducirCodigo(m_casillas.Texto(CAS_FABRICANTE_BARCO), aNombres, aCodigos);
    // The same two lists are filled again, now with models, so the maker must already be
    // translated at this point.
    m_doc.GetModelosBarcos(sFabricante, sFecha, aCodigos, aNombres);
    const QString sModelo = TraducirCodigo(m_casillas.Texto(CAS_MODELO_BARCO), aNombres, aCodigos);
    double dValor = m_doc.GetValorPrimerAnyo(Tipo(), sFabricante, sModelo, sFecha);
    const QString sCombustible = m_casillas.Marcada(CAS_GASOLINA_BARCO) ? kCombustibleGasolina
                                 : m_casillas.Marcada(CAS_DIESEL_BARCO) ? kCombustibleDiesel
                                                                        : QString();
    const double dPotencia = m_casillas.Importe(CAS_POTENCIA_BARCO);
    // Without a fuel or with zero power no engine is added. If both fuel boxes were marked, petrol
    // would be taken.
    if (!sCombustible.isEmpty() && dPotencia != 0)
        dValor += m_doc.GetValorMotorBarco(sCombustible, dPotencia, sFecha);
    return dValor;
}

void CLiquidacionCavrel::CalcularValorPorcentaje()
{
    // An emptied percentage also makes BaseCalculada answer false, so no base comes from an
    // outdated age.
    if (!HayMatricula()) {
        Vaciar(CAS_PORCENTAJE_ANTIGUEDAD);
        return;
    }
    if (Tipo().isEmpty())
        return;
    // The accrual date goes first and the registration date second; the age in years is measured
    // between them.
    const int nAnyos = CCavrelDoc::AntiguedadEnAnyos(Str2Time(FechaDevengo()).date(),
                                                     Str2Time(m_casillas.Texto(CAS_FECHA_MATRICULACION)).date());
    m_casillas.FijarImporte(CAS_PORCENTAJE_ANTIGUEDAD, m_doc.GetPorcentajeSegunAnyos(Tipo(), nAnyos, FechaDevengo()));
}

// When it returns false, dBase keeps what the caller had put in it. The transfer share is not
// among the required boxes.
bool CLiquidacionCavrel::BaseCalculada(double& dBase)
{
    if (Tipo().isEmpty() || !Tiene(CAS_VALOR_PRIMER_ANIO) || !Tiene(CAS_PORCENTAJE_ANTIGUEDAD))
        return false;
    dBase = m_doc.GetBaseImponible(Tipo(), EsTipo(Tipo(), kTipoConMotor), m_casillas.Importe(CAS_VALOR_PRIMER_ANIO),
                                   m_casillas.Importe(CAS_PORCENTAJE_ANTIGUEDAD),
                                   m_casillas.Importe(CAS_PORCENTAJE_TRANSMISION), FechaDevengo());
    return true;
}

void CLiquidacionCavrel::CalcularBaseImponible()
{
    if (!HayMatricula()) {
        Vaciar(CAS_BASE_IMPONIBLE);
        return;
    }
    double dBase = 0;
    // If the base cannot be computed, the one in the box remains and the quota is worked out from
    // it.
    if (BaseCalculada(dBase))
        m_casillas.FijarImporte(CAS_BASE_IMPONIBLE, dBase);
    CalcularCuotaTributaria();
    if (Tiene(CAS_BASE_IMPONIBLE))
        LlevarBaseAlAnexo();
}

void CLiquidacionCavrel::LlevarBaseAlAnexo()
{
    // The order is essential: the page is saved first so that the reload does not lose what is
    // only on screen, then the document changes, and then the page is shown again.
    m_casillas.SalvarPagina();
    m_doc.CalcularCantidad430(m_casillas.Importe(CAS_BASE_IMPONIBLE));
    m_pagina.RecargarPagina();
}

void CLiquidacionCavrel::CalcularTipoGravamen()
{
    // An exempt or non-subject declaration has no rate: its boxes emptied it.
    if (m_casillas.Marcada(CAS_EXENTO) || m_casillas.Marcada(CAS_NO_SUJETO))
        return;
    m_casillas.FijarImporte(CAS_TIPO_IMPOSITIVO,
                            m_doc.GetTipoGravamen(m_doc.GetCasilla(CAS_TIPO_GRAVAMEN, PAG_FORMULARIO), FechaDevengo()));
    // The quota depends on the rate just written.
    CalcularCuotaTributaria();
}

void CLiquidacionCavrel::CalcularCuotaTributaria()
{
    // Without a rate the quota box is left as it is.
    if (!Tiene(CAS_TIPO_IMPOSITIVO))
        return;
    // The rate is a percentage, hence the factor: a base of 10000 at 4 gives 400.
    m_casillas.FijarImporte(CAS_CUOTA_TRIBUTARIA,
                            m_casillas.Importe(CAS_BASE_IMPONIBLE) * m_casillas.Importe(CAS_TIPO_IMPOSITIVO) * 0.01);
}

// ---- The base the user leaves -------------------------------------------------------------

void CLiquidacionCavrel::AjustarBaseImponible()
{
    // A base equal to or above the computed one is accepted without a message. The rounding avoids
    // false warnings: 1234.564 computed against 1234.56 typed counts as equal.
    double dCalculada = 0;
    if (!HayMatricula()) {
        if (Tiene(CAS_BASE_IMPONIBLE))
            MostrarMensaje(kSinMatricula, MB_OK);
        Vaciar(CAS_BASE_IMPONIBLE);
    } else if (BaseCalculada(dCalculada)) {
        // Compared as the page shows amounts: to the cent.
        if (QString::number(dCalculada, 'f', 2).toDouble() > m_casillas.Importe(CAS_BASE_IMPONIBLE)) {
            // Starts at 0 because the flag is not written when no warning text exists; the lower
            // base then stays.
            short nBloqueo = 0;
            MostarTextoBaseImponible(nBloqueo);
            if (nBloqueo != 0)
                m_casillas.FijarImporte(CAS_BASE_IMPONIBLE, dCalculada);
        }
    }
    // Comes after the possible return to the computed base, so that quota and annex use the final
    // amount.
    CalcularCuotaTributaria();
    if (Tiene(CAS_BASE_IMPONIBLE))
        LlevarBaseAlAnexo();
    if (Tiene(CAS_FUNDAMENTO))
        m_pagina.IrAPresentador();
    // Set at the end because the reload of the page may pass through AlCargar, which clears the
    // mark.
    m_bBaseManual = true;
}

bool CLiquidacionCavrel::MostarTextoBaseImponible(short& nBloqueo)
{
    const QString sCodigo = m_casillas.Marcada(CAS_ES_VEHICULO) ? kTextoBaseVehiculo : kTextoBase;
    const QString sTexto = TextoLegal(sCodigo, Str2Time(FechaDevengo()), nBloqueo);
    if (sTexto.isEmpty())
        return false;
    // A blocking warning carries the error icon, and any other the warning icon.
    MostrarMensaje(sTexto, MB_OK | (nBloqueo != 0 ? MB_ICONERROR : MB_ICONWARNING));
    return true;
}

QString CLiquidacionCavrel::TextoLegal(const QString& sCodigo, const QDateTime& fecha, short& nBloqueo)
{
    // A failed query and a date with no text in force give the same empty result. Both ends of the
    // validity period are included, and only the first row is used.
    QStringList aTextos, aBloqueos;
    if (!CTesalDoc::EjecutaSQL(QStringLiteral("SELECT DETEXTO, ITBLOQUEO FROM PATEXTOS WHERE CDCODIGO = ? "
                                              "AND ? BETWEEN FECDESDE AND FECHASTA"),
                               {sCodigo, fecha}, aTextos, aBloqueos)
        || aTextos.isEmpty())
        return QString();
    // A flag that is not a number converts to 0, which means not blocking.
    nBloqueo = static_cast<short>(aBloqueos.first().toInt());
    return aTextos.first();
}
