#include "form620/cavreldoc.h"

#include "database/intervset.h"
#include "database/participantesdeclaracion.h"
#include "form620/constantescavrel.h"
#include "form620/listascavrel.h"
#include "foundation/constantes.h"

#include <memory>

// The PDF417 payload of the form's first page.

using namespace Cavrel;

namespace {

// Where a field's text comes from.
enum class Fuente {
    Vacia,
    Literal,
    Casilla,
    // The name of the box's code.
    NombreCasilla,
    // A column of the presenter's participant row.
    Columna,
    // The name of the column's code.
    NombreColumna,
    // Part nParte (0 to 2) of the presenter's name.
    ParteNombre,
};

struct COrigen
{
    Fuente fuente = Fuente::Vacia;
    int nCasilla = -1;
    CListaCavrel lista = CListaCavrel::Oficinas;
    // The box, or with a column the presenter's column, that keys the list
    // (the province of a municipality, the type of a brand...).
    int nClave1 = -1;
    int nClave2 = -1;
    QString CIntervSet::*pColumna = nullptr;
    int nParte = 0;
    const char* sLiteral = nullptr;
};

// When a field takes its first origin rather than its second.
enum class Condicion {
    Siempre,
    // Box 53 is "A" or "B": brands and models are catalogue codes.
    TipoDeCatalogo,
    EsVehiculo,
    EsBarco,
    // A diesel tick "N" is left out but for a vehicle.
    GasoleoVehiculo,
    ExentoONoSujeto,
    // The presenter's NIF is a person's: the name goes in three parts.
    PresentadorPersona,
};

// What closes a field.
enum class Cierre { Separador, FinListaYSeparador, FinLista, FinPagina };

struct CCampo
{
    COrigen origen;
    Condicion condicion = Condicion::Siempre;
    COrigen siNo = {};
    // The field opens a list (the vehicle, boat and aircraft groups).
    bool bInicioLista = false;
    Cierre cierre = Cierre::Separador;
    // Left out, separator and all, when the declaration has no presenter.
    bool bPresentador = false;
};

COrigen literal(const char* s)
{
    return {Fuente::Literal, -1, CListaCavrel::Oficinas, -1, -1, nullptr, 0, s};
}
COrigen casilla(int n)
{
    return {Fuente::Casilla, n};
}
COrigen nombre(int n, CListaCavrel lista, int nClave1 = -1, int nClave2 = -1)
{
    return {Fuente::NombreCasilla, n, lista, nClave1, nClave2};
}
COrigen columna(QString CIntervSet::*pColumna)
{
    return {Fuente::Columna, -1, CListaCavrel::Oficinas, -1, -1, pColumna};
}
COrigen nombreColumna(QString CIntervSet::*pColumna, CListaCavrel lista)
{
    return {Fuente::NombreColumna, -1, lista, -1, -1, pColumna};
}
COrigen parte(int n)
{
    return {Fuente::ParteNombre, -1, CListaCavrel::Oficinas, -1, -1, nullptr, n};
}
const COrigen vacia = {};

CCampo presentador(COrigen origen, Condicion condicion = Condicion::Siempre, COrigen siNo = {})
{
    return {origen, condicion, siNo, false, Cierre::Separador, true};
}

// The address of a participant of page 0 from its street-type box on:
// street type and its name, street, number, staircase, floor, door,
// telephone, province and its name, municipality and its name, postcode.
QList<CCampo> domicilio(int nSiglas)
{
    const int nProvincia = nSiglas + 7;
    return {{casilla(nSiglas)},      {nombre(nSiglas, CListaCavrel::Siglas)},
            {casilla(nSiglas + 1)},  {casilla(nSiglas + 2)},
            {casilla(nSiglas + 3)},  {casilla(nSiglas + 4)},
            {casilla(nSiglas + 5)},  {casilla(nSiglas + 6)},
            {casilla(nProvincia)},   {nombre(nProvincia, CListaCavrel::Provincias)},
            {casilla(nProvincia + 1)}, {nombre(nProvincia + 1, CListaCavrel::Municipios, nProvincia)},
            {casilla(nProvincia + 2)}};
}

// The fields of page 1, in order.
QList<CCampo> CamposPagina1()
{
    QList<CCampo> campos = {
        {literal("0")},
        {casilla(CAS_OFICINA)},
        {nombre(CAS_OFICINA, CListaCavrel::Oficinas)},
        {casilla(CAS_FECHA_DEVENGO)},
        // The taxpayer.
        {casilla(10)},
        {casilla(11)},
        {casilla(12)},
        {casilla(13)},
    };
    campos << domicilio(14);
    // The seller.
    campos << QList<CCampo>{{casilla(30)}, {casilla(31)}, {casilla(32)}, {casilla(33)}};
    campos << domicilio(34);
    campos << QList<CCampo>{
        {casilla(CAS_TIPO_TRANSPORTE)},
        {nombre(CAS_TIPO_TRANSPORTE, CListaCavrel::TiposTransporte)},
        // The vehicle; out of the catalogue the typed brand and model stand
        // in the names' places.
        {casilla(54), Condicion::TipoDeCatalogo, vacia, true},
        {nombre(54, CListaCavrel::Marcas, CAS_TIPO_TRANSPORTE), Condicion::TipoDeCatalogo, casilla(54)},
        {casilla(55), Condicion::TipoDeCatalogo, vacia},
        {nombre(55, CListaCavrel::Modelos, CAS_TIPO_TRANSPORTE, 54), Condicion::TipoDeCatalogo, casilla(55)},
        {casilla(56)},
        {casilla(57), Condicion::EsVehiculo, vacia},
        {casilla(58), Condicion::GasoleoVehiculo, vacia},
        {casilla(59)},
        {casilla(60), Condicion::Siempre, vacia, false, Cierre::FinListaYSeparador},
        // The boat.
        {casilla(61), Condicion::Siempre, vacia, true},
        {nombre(61, CListaCavrel::Fabricantes), Condicion::EsBarco, vacia},
        {casilla(62)},
        {nombre(62, CListaCavrel::ModelosBarco, 61), Condicion::EsBarco, vacia},
        {casilla(63)},
        {casilla(64)},
        {casilla(65)},
        {casilla(66), Condicion::EsBarco, vacia},
        {casilla(67), Condicion::EsBarco, vacia},
        {casilla(68), Condicion::Siempre, vacia, false, Cierre::FinListaYSeparador},
        // The aircraft; the registration follows its list at once.
        {casilla(70), Condicion::Siempre, vacia, true},
        {casilla(71)},
        {casilla(72)},
        {casilla(73)},
        {casilla(74)},
        {casilla(75), Condicion::Siempre, vacia, false, Cierre::FinLista},
        {casilla(82)},
        {casilla(81)},
        {casilla(CAS_NUM_MATRICULA)},
        {casilla(CAS_EXENTO)},
        {casilla(CAS_NO_SUJETO)},
        {casilla(CAS_FUNDAMENTO), Condicion::ExentoONoSujeto, vacia},
        {nombre(CAS_FUNDAMENTO, CListaCavrel::Fundamentos), Condicion::ExentoONoSujeto, casilla(CAS_FUNDAMENTO)},
        // The liquidation: the base stands twice, the first-year value not
        // at all.
        {casilla(CAS_BASE_IMPONIBLE)},
        {casilla(94)},
        {casilla(CAS_PORCENTAJE_TRANSMISION)},
        {casilla(CAS_BASE_IMPONIBLE)},
        {casilla(96)},
        {casilla(97)},
        // The presenter, only when there is one.
        presentador(casilla(CAS_NIF_PRESENTADOR)),
        presentador(parte(0), Condicion::PresentadorPersona, casilla(CAS_NOMBRE_PRESENTADOR)),
        presentador(parte(1), Condicion::PresentadorPersona, vacia),
        presentador(parte(2), Condicion::PresentadorPersona, vacia),
        presentador(columna(&CIntervSet::m_CDSIGLAS)),
        presentador(nombreColumna(&CIntervSet::m_CDSIGLAS, CListaCavrel::Siglas)),
        presentador(columna(&CIntervSet::m_DENOMVIA)),
        presentador(columna(&CIntervSet::m_DENUMERO)),
        presentador(columna(&CIntervSet::m_DEESCALE)),
        presentador(columna(&CIntervSet::m_DEPISO)),
        presentador(columna(&CIntervSet::m_DEPUERTA)),
        presentador(casilla(CAS_TELEFONO_PRESENTADOR)),
        presentador(columna(&CIntervSet::m_CDPROVIN)),
        presentador(nombreColumna(&CIntervSet::m_CDPROVIN, CListaCavrel::Provincias)),
        presentador(columna(&CIntervSet::m_CDMUNICI)),
        presentador(nombreColumna(&CIntervSet::m_CDMUNICI, CListaCavrel::Municipios)),
        presentador(columna(&CIntervSet::m_DECODPOS)),
        // The signature.
        {casilla(CAS_LUGAR_FIRMA)},
        {casilla(CAS_DIA_FIRMA)},
        {casilla(CAS_MES_FIRMA)},
        {casilla(CAS_ANIO_FIRMA), Condicion::Siempre, vacia, false, Cierre::FinPagina},
    };
    return campos;
}

} // namespace

QString CCavrelDoc::GenerarCodigoPDF417(int nPagina)
{
    QString sCodigo = CTesalDoc::GenerarCodigoPDF417();
    if (GetPagina(nPagina).sTipoPag != kTipoPagina1)
        return sCodigo;

    const int nClase = GetTipoGeneralTransporte(Casilla(CAS_TIPO_TRANSPORTE));
    const QString sNifPresentador = Casilla(CAS_NIF_PRESENTADOR);
    // The presenter's row, found by NIF among the declaration's
    // participants; with none every column reads as empty.
    std::unique_ptr<CParticipantesDeclaracion> participantes;
    if (!sNifPresentador.isEmpty()) {
        participantes = std::make_unique<CParticipantesDeclaracion>(GetDatabase(), GetCodDeclar());
        participantes->LocalizarIntervinienteDecl(sNifPresentador, Casilla(CAS_NOMBRE_PRESENTADOR));
    }
    QString aPartes[3];
    if (participantes)
        ExtraerCadBD(participantes->m_pIntervSet->m_DENOMBRE, aPartes[0], aPartes[1], aPartes[2]);

    const auto cumple = [&](Condicion condicion) {
        switch (condicion) {
        case Condicion::Siempre:
            return true;
        case Condicion::TipoDeCatalogo:
            return EsTipo(Casilla(CAS_TIPO_TRANSPORTE), kTiposCatalogo);
        case Condicion::EsVehiculo:
            return nClase == TRANSPORTE_VEHICULO;
        case Condicion::EsBarco:
            return nClase == TRANSPORTE_BARCO;
        case Condicion::GasoleoVehiculo:
            return Casilla(CAS_DIESEL_VEHICULO) != CONST_NO || nClase == TRANSPORTE_VEHICULO;
        case Condicion::ExentoONoSujeto:
            return Casilla(CAS_EXENTO) == CONST_SI || Casilla(CAS_NO_SUJETO) == CONST_SI;
        case Condicion::PresentadorPersona:
            return Tratar_como_NIF(sNifPresentador);
        }
        return false;
    };
    const auto texto = [&](const COrigen& origen) {
        const CIntervSet* pFila = participantes ? participantes->m_pIntervSet.get() : nullptr;
        switch (origen.fuente) {
        case Fuente::Vacia:
            break;
        case Fuente::Literal:
            return QString::fromLatin1(origen.sLiteral);
        case Fuente::Casilla:
            return EliminarCaracteresEspeciales(Casilla(origen.nCasilla));
        case Fuente::NombreCasilla:
            return EliminarCaracteresEspeciales(NombreCodigo(origen.lista, Casilla(origen.nCasilla),
                                                             Casilla(origen.nClave1), Casilla(origen.nClave2)));
        case Fuente::Columna:
            return pFila ? EliminarCaracteresEspeciales(pFila->*origen.pColumna) : QString();
        case Fuente::NombreColumna:
            return pFila ? EliminarCaracteresEspeciales(
                               NombreCodigo(origen.lista, pFila->*origen.pColumna, pFila->m_CDPROVIN))
                         : QString();
        case Fuente::ParteNombre:
            return EliminarCaracteresEspeciales(aPartes[origen.nParte]);
        }
        return QString();
    };

    for (const CCampo& campo : CamposPagina1()) {
        if (campo.bPresentador && !participantes)
            continue;
        const COrigen& origen = cumple(campo.condicion) ? campo.origen : campo.siNo;
        if (campo.bInicioLista)
            sCodigo += GetSepInicio();
        sCodigo += texto(origen);
        switch (campo.cierre) {
        case Cierre::Separador:
            sCodigo += GetSepCampo();
            break;
        case Cierre::FinListaYSeparador:
            sCodigo += GetSepFin() + GetSepCampo();
            break;
        case Cierre::FinLista:
            sCodigo += GetSepFin();
            break;
        case Cierre::FinPagina:
            sCodigo += GetSepFinFin();
            break;
        }
    }
    return sCodigo;
}
