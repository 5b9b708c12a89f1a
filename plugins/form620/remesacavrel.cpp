#include "form620/cavreldoc.h"

#include "document/enterodoc.h"
#include "form620/constantescavrel.h"
#include "form620/listascavrel.h"
#include "foundation/constantes.h"

// The review of the batch records and the import of XML elements.

using namespace Cavrel;

namespace {

// What the review does with a record of a box.
enum class Accion {
    // Its value's name in the list.
    Describir,
    // Under the condition described, otherwise its own value as the name.
    DescribirOValor,
    // Under the condition described, otherwise its name stays; marked
    // either way.
    DescribirOMarcar,
    // Under the condition emptied and marked, otherwise untouched.
    VaciarSi,
    // The tax base as its value; the mark stays as it was.
    ValorBase,
};

enum class Condicion {
    Siempre,
    // The type letter of the box in nClave1 is "A" or "B".
    TipoDeCatalogo,
    // As above, and the brand (box 54) is filled.
    ModeloDeCatalogo,
    EsBarco,
    // As above, and the maker (box 61) is filled.
    ModeloDeBarco,
    // The tick of the box in nClave1 is "N".
    NoMarcada,
    ExentoONoSujeto,
};

struct CRevision
{
    int nCasilla;
    Accion accion;
    CListaCavrel lista = CListaCavrel::Oficinas;
    Condicion condicion = Condicion::Siempre;
    // The boxes that key the list (type, province, maker) or the condition.
    int nClave1 = -1;
    int nClave2 = -1;
};

const CRevision kRevisiones[] = {
    {CAS_TIPO_TRANSPORTE, Accion::Describir, CListaCavrel::TiposTransporte},
    {CAS_OFICINA, Accion::Describir, CListaCavrel::Oficinas},
    {CAS_MARCA_VEHICULO, Accion::DescribirOValor, CListaCavrel::Marcas, Condicion::TipoDeCatalogo,
     CAS_TIPO_TRANSPORTE},
    {CAS430_MARCA, Accion::DescribirOValor, CListaCavrel::Marcas, Condicion::TipoDeCatalogo,
     CAS430_TIPO_TRANSPORTE},
    {CAS_MODELO_VEHICULO, Accion::DescribirOValor, CListaCavrel::Modelos, Condicion::ModeloDeCatalogo,
     CAS_TIPO_TRANSPORTE, CAS_MARCA_VEHICULO},
    {CAS_GASOLINA_VEHICULO, Accion::VaciarSi, CListaCavrel::Oficinas, Condicion::NoMarcada, CAS_ES_VEHICULO},
    {CAS_DIESEL_VEHICULO, Accion::VaciarSi, CListaCavrel::Oficinas, Condicion::NoMarcada, CAS_ES_VEHICULO},
    {CAS_FABRICANTE_BARCO, Accion::DescribirOValor, CListaCavrel::Fabricantes, Condicion::EsBarco},
    {CAS_MODELO_BARCO, Accion::DescribirOValor, CListaCavrel::ModelosBarco, Condicion::ModeloDeBarco,
     CAS_FABRICANTE_BARCO},
    {CAS_GASOLINA_BARCO, Accion::VaciarSi, CListaCavrel::Oficinas, Condicion::NoMarcada, CAS_ES_BARCO},
    {CAS_DIESEL_BARCO, Accion::VaciarSi, CListaCavrel::Oficinas, Condicion::NoMarcada, CAS_ES_BARCO},
    {21, Accion::Describir, CListaCavrel::Provincias},
    {41, Accion::Describir, CListaCavrel::Provincias},
    {CAS430_PROVINCIA_SUJETO_PASIVO, Accion::Describir, CListaCavrel::Provincias},
    {CAS430_PROVINCIA_SUJETO_PASIVO_REMESA, Accion::Describir, CListaCavrel::Provincias},
    {CAS430_PROVINCIA_TRANSMITENTE, Accion::Describir, CListaCavrel::Provincias},
    {22, Accion::Describir, CListaCavrel::Municipios, Condicion::Siempre, 21},
    {42, Accion::Describir, CListaCavrel::Municipios, Condicion::Siempre, 41},
    {CAS430_MUNICIPIO_SUJETO_PASIVO, Accion::Describir, CListaCavrel::Municipios, Condicion::Siempre,
     CAS430_PROVINCIA_SUJETO_PASIVO},
    {CAS430_MUNICIPIO_SUJETO_PASIVO_REMESA, Accion::Describir, CListaCavrel::Municipios, Condicion::Siempre,
     CAS430_PROVINCIA_SUJETO_PASIVO_REMESA},
    {CAS430_MUNICIPIO_TRANSMITENTE, Accion::Describir, CListaCavrel::Municipios, Condicion::Siempre,
     CAS430_PROVINCIA_TRANSMITENTE},
    {CAS_FUNDAMENTO, Accion::DescribirOMarcar, CListaCavrel::Fundamentos, Condicion::ExentoONoSujeto},
    {CAS_VALOR_PRIMER_ANIO, Accion::ValorBase},
};

const CRevision* RevisionDe(int nCasilla)
{
    for (const CRevision& revision : kRevisiones)
        if (revision.nCasilla == nCasilla)
            return &revision;
    return nullptr;
}

// The elements of the declaration proper and their boxes.
struct CElemento
{
    const char* sElemento;
    int nCasilla;
};
constexpr CElemento kElementos[] = {
    {"OficinaLiquidadora", CAS_OFICINA},
    {"FechaMatricula", 81},
    {"AnoFabricacion", 82},
    {"NumMatricula", CAS_NUM_MATRICULA},
    {"Exento", CAS_EXENTO},
    {"NoSujeto", CAS_NO_SUJETO},
    {"Fundamento", CAS_FUNDAMENTO},
    {"Valor", CAS_VALOR_PRIMER_ANIO},
    {"Antiguedad", 94},
    {"Porcentaje", CAS_PORCENTAJE_TRANSMISION},
    {"Base", CAS_BASE_IMPONIBLE},
    {"TipoGravamen", 96},
    {"Cuota", 97},
};

// The elements of the three groups of the means of transport.
const char* const kGrupoVehiculos = "Vehiculos";
struct CElementoGrupo
{
    const char* sGrupo;
    const char* sElemento;
    int nCasilla;
};
constexpr CElementoGrupo kElementosGrupo[] = {
    {kGrupoVehiculos, "Marca", 54},           {kGrupoVehiculos, "Modelo", 55},
    {kGrupoVehiculos, "Potencia", 56},        {kGrupoVehiculos, "IndGasolina", 57},
    {kGrupoVehiculos, "IndDiesel", 58},       {kGrupoVehiculos, "Cilindrada", 59},
    {kGrupoVehiculos, "Bastidor", 60},        {"Embarcaciones", "Fabricante", 61},
    {"Embarcaciones", "Modelo", 62},          {"Embarcaciones", "Eslora", 63},
    {"Embarcaciones", "Manga", CAS_MANGA_BARCO}, {"Embarcaciones", "Casco", 65},
    {"Embarcaciones", "IndGasolina", 66},     {"Embarcaciones", "IndDiesel", 67},
    {"Embarcaciones", "Potencia", 68},        {"Aeronaves", "MarcaDesc", 70},
    {"Aeronaves", "ModeloDesc", 71},          {"Aeronaves", "Peso", 72},
    {"Aeronaves", "Motores", 73},             {"Aeronaves", "MarcaMotor", 74},
    {"Aeronaves", "Potencia", 75},
};

// The ticks of the kind of means of transport, by the type letter's range
// in text order: vehicle, boat, aircraft.
struct CRangoTipo
{
    const char* sDesde;
    const char* sHasta;
    int nMarcada;
};
constexpr CRangoTipo kRangosTipo[] = {
    {"A", "F", CAS_ES_VEHICULO},
    {"G", "H", CAS_ES_BARCO},
    {"J", "J", CAS_ES_AERONAVE},
};
constexpr int kMarcasTipo[] = {CAS_ES_VEHICULO, CAS_ES_BARCO, CAS_ES_AERONAVE};

} // namespace

// ---- Batch records ---------------------------------------------------------------------------

bool CCavrelDoc::RevisarRegRemesa(const QString&, const QString&, const QString&, QList<stRegRemesa>& aRegistros)
{
    ReplicarDatos();
    // The boxes of the annex are read on its page.
    const auto casilla = [this](int nCasilla) {
        return GetCasilla(nCasilla, nCasilla >= kPrimeraCasillaAnexo ? PAG_ANEXO : PAG_FORMULARIO);
    };
    const auto cumple = [&](const CRevision& r) {
        switch (r.condicion) {
        case Condicion::Siempre:
            return true;
        case Condicion::TipoDeCatalogo:
            return EsTipo(casilla(r.nClave1), kTiposCatalogo);
        case Condicion::ModeloDeCatalogo:
            return EsTipo(casilla(r.nClave1), kTiposCatalogo) && !casilla(r.nClave2).isEmpty();
        case Condicion::EsBarco:
            return GetTipoGeneralTransporte(casilla(CAS_TIPO_TRANSPORTE)) == TRANSPORTE_BARCO;
        case Condicion::ModeloDeBarco:
            return GetTipoGeneralTransporte(casilla(CAS_TIPO_TRANSPORTE)) == TRANSPORTE_BARCO
                   && !casilla(r.nClave1).isEmpty();
        case Condicion::NoMarcada:
            return casilla(r.nClave1) == CONST_NO;
        case Condicion::ExentoONoSujeto:
            return casilla(CAS_EXENTO) == CONST_SI || casilla(CAS_NO_SUJETO) == CONST_SI;
        }
        return false;
    };

    for (stRegRemesa& registro : aRegistros) {
        const CRevision* pRevision = RevisionDe(EnteroInicial(registro.sCasilla));
        if (!pRevision)
            continue;
        const CRevision& r = *pRevision;
        const bool bCumple = cumple(r);
        const auto describir = [&] {
            registro.sTexto2 = NombreCodigo(r.lista, registro.sValor, casilla(r.nClave1), casilla(r.nClave2));
            registro.bIndicador = true;
        };
        switch (r.accion) {
        case Accion::Describir:
            describir();
            break;
        case Accion::DescribirOValor:
            if (bCumple) {
                describir();
                break;
            }
            registro.sTexto2 = registro.sValor;
            registro.bIndicador = true;
            break;
        case Accion::DescribirOMarcar:
            if (bCumple)
                describir();
            registro.bIndicador = true;
            break;
        case Accion::VaciarSi:
            if (bCumple) {
                registro.sValor.clear();
                registro.bIndicador = true;
            }
            break;
        case Accion::ValorBase:
            registro.sValor = casilla(CAS_BASE_IMPONIBLE);
            break;
        }
    }
    return true;
}

// ---- XML import -----------------------------------------------------------------------------

void CCavrelDoc::SetCasillaXSD(const QString& sElemento, int nPagina, const QString& sValor)
{
    for (const CElemento& elemento : kElementos) {
        if (sElemento == QLatin1String(elemento.sElemento)) {
            SetCasilla(elemento.nCasilla, nPagina, sValor);
            return;
        }
    }
    if (sElemento == u"FechaDevengo") {
        SetCasilla(CAS_FECHA_DEVENGO, nPagina, sValor);
        SetCasilla(CAS_DIA_DEVENGO, nPagina, sValor.left(2));
        SetCasilla(CAS_MES_DEVENGO, nPagina, sValor.mid(3, 2));
        SetCasilla(CAS_ANIO_DEVENGO, nPagina, sValor.right(4));
    } else if (sElemento == u"Tipo") {
        SetCasilla(CAS_TIPO_TRANSPORTE, nPagina, sValor);
        m_TipoTransporte = sValor;
        for (const CRangoTipo& rango : kRangosTipo) {
            if (sValor < QLatin1String(rango.sDesde) || sValor > QLatin1String(rango.sHasta))
                continue;
            for (int nMarca : kMarcasTipo)
                SetCasilla(nMarca, PAG_FORMULARIO, nMarca == rango.nMarcada ? CONST_SI : CONST_NO);
            break;
        }
    }
}

void CCavrelDoc::SetCasillaXSD(const QString& sGrupo, const QString& sElemento, const QString& sValor)
{
    for (const CElementoGrupo& elemento : kElementosGrupo) {
        if (sGrupo != QLatin1String(elemento.sGrupo) || sElemento != QLatin1String(elemento.sElemento))
            continue;
        const bool bMangaVacia = elemento.nCasilla == CAS_MANGA_BARCO && sValor.isEmpty();
        SetCasilla(elemento.nCasilla, PAG_FORMULARIO, bMangaVacia ? QStringLiteral("0,00") : sValor);
        break;
    }
    if (sGrupo != QLatin1String(kGrupoVehiculos))
        return;
    // A vehicle without registration number is a foreign one; with one,
    // a national one unless the declaration said otherwise.
    if (Casilla(CAS_NUM_MATRICULA).trimmed().isEmpty())
        SetCasilla(CAS_MATRICULA_ORIGEN, PAG_FORMULARIO, kMatriculaExtranjera);
    if (Casilla(CAS_MATRICULA_ORIGEN).isEmpty())
        SetCasilla(CAS_MATRICULA_ORIGEN, PAG_FORMULARIO, kMatriculaNacional);
}
