/*
 * Builds the text of page 1's PDF417 code and completes the records of a batch.
 * GenerarCodigoPDF417 first collects the names of the three people, then walks kCamposPagina1,
 * where each entry says where its field comes from and which code list translates it, and ends
 * each field with a separator. The address fields read the current participant row, so the search
 * for the people must end on the presenter. RevisarRegRemesa works apart from this and changes the
 * records it is given in place.
 */
#include "form650/sorvikdoc.h"

#include "database/intervset.h"
#include "database/participantesdeclaracion.h"
#include "document/enterodoc.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"

#include <algorithm>
#include <array>

// Page 1's PDF417 payload and the review of the batch records.

namespace {

// The three people of page 1, by their NIF and name boxes.
enum class Persona { Contribuyente, Causante, Presentador };

// Where a field of the payload comes from.
enum class Origen {
    // Written as it stands, without translation or removal of special characters.
    Literal,
    Casilla,
    // Three boxes from nCasilla on, joined by "/" (a date in three parts).
    Fecha,
    // A box rewritten as money with two decimals.
    Importe,
    // Part nParte (0 to 2) of a person's name.
    Nombre,
    // A column of the presenter's participant row.
    Presentador,
};

// The code list that turns a field's code into its text.
enum class Lista { Ninguna, Oficinas, Siglas, Provincias, Municipios };

// The origin decides which of the other members are read; the rest keep their defaults. A list has
// effect only on a box or a presenter's column: dates, amounts and names are written without
// looking at it.
struct CCampo
{
    // The helpers below fill the members by position, so a change in their order has to be carried
    // into each helper.
    Origen origen;
    int nCasilla = -1;
    const char* sLiteral = nullptr;
    Persona persona = Persona::Contribuyente;
    int nParte = 0;
    // Names a column without tying it to a row; it is applied to whichever row is current when the
    // payload is written.
    QString CIntervSet::*pColumna = nullptr;
    Lista lista = Lista::Ninguna;
};

constexpr CCampo literal(const char* s)
{
    return {Origen::Literal, -1, s};
}
constexpr CCampo casilla(int n, Lista lista = Lista::Ninguna)
{
    return {Origen::Casilla, n, nullptr, Persona::Contribuyente, 0, nullptr, lista};
}
constexpr CCampo nombre(Persona persona, int nParte)
{
    return {Origen::Nombre, -1, nullptr, persona, nParte};
}
constexpr CCampo presentador(QString CIntervSet::*pColumna, Lista lista = Lista::Ninguna)
{
    return {Origen::Presentador, -1, nullptr, Persona::Presentador, 0, pColumna, lista};
}

// The 95 fields of page 1's payload, in order.
const CCampo kCamposPagina1[] = {
    literal("0"), casilla(95), casilla(0), casilla(0, Lista::Oficinas), {Origen::Fecha, 121},
    casilla(103), casilla(104), casilla(118), casilla(119), casilla(120),
    casilla(1), nombre(Persona::Contribuyente, 0), nombre(Persona::Contribuyente, 1),
    nombre(Persona::Contribuyente, 2),
    casilla(15), nombre(Persona::Causante, 0), nombre(Persona::Causante, 1), nombre(Persona::Causante, 2),
    casilla(105), {Origen::Importe, 129},
    casilla(35), casilla(117), casilla(116), casilla(36), casilla(37), casilla(38), casilla(39), casilla(40),
    casilla(41), casilla(42), casilla(106), casilla(107), casilla(43), casilla(44), casilla(45), casilla(108),
    casilla(109), casilla(78), casilla(79), casilla(80), casilla(81), casilla(82), casilla(46), casilla(47),
    casilla(48), casilla(33), casilla(34), casilla(110), casilla(111), casilla(112),
    literal("S"),
    casilla(113), casilla(114), casilla(115), casilla(49), casilla(83), casilla(84), casilla(85), casilla(86),
    casilla(87), casilla(50), casilla(51), casilla(52), casilla(53), casilla(54), casilla(55), casilla(56),
    casilla(57), casilla(99), casilla(58), casilla(59), casilla(61), casilla(62),
    nombre(Persona::Presentador, 0), nombre(Persona::Presentador, 1), nombre(Persona::Presentador, 2),
    presentador(&CIntervSet::m_CDSIGLAS), presentador(&CIntervSet::m_CDSIGLAS, Lista::Siglas),
    presentador(&CIntervSet::m_DENOMVIA), presentador(&CIntervSet::m_DENUMERO), presentador(&CIntervSet::m_DEESCALE),
    presentador(&CIntervSet::m_DEPISO), presentador(&CIntervSet::m_DEPUERTA), presentador(&CIntervSet::m_DETLF),
    presentador(&CIntervSet::m_CDPROVIN), presentador(&CIntervSet::m_CDPROVIN, Lista::Provincias),
    presentador(&CIntervSet::m_CDMUNICI), presentador(&CIntervSet::m_CDMUNICI, Lista::Municipios),
    presentador(&CIntervSet::m_DECODPOS),
    casilla(127), casilla(124), casilla(125), casilla(126), casilla(150), casilla(151),
};
// Stops the build when a field is added or dropped by mistake. It can't notice two fields that
// have changed places.
static_assert(std::size(kCamposPagina1) == 95);

// NIF and name boxes of each person, in the order of Persona.
struct CCasillasPersona
{
    int nNif;
    int nNombre;
};
// Indexed by the number of the Persona, so both must be reordered together.
constexpr CCasillasPersona kCasillasPersona[] = {{1, 2}, {15, 16}, {62, 63}};

} // namespace

QString CSorvikDoc::GenerarCodigoPDF417(int nPagina)
{
    // Pages of another type have no payload and give an empty string.
    if (GetPagina(nPagina).sTipoPag != u"1")
        return QString();

    // The name parts of the three people; the presenter is found last, so
    // that the service stays on the presenter's row for its address.
    const std::unique_ptr<CParticipantesDeclaracion> participantes = Participantes();
    // A reference to the service's own row, not a copy: its columns change with each search below.
    const CIntervSet& fila = *participantes->m_pIntervSet;
    std::array<std::array<QString, 3>, 3> nombres;
    for (Persona persona : {Persona::Contribuyente, Persona::Causante, Persona::Presentador}) {
        const auto [nNif, nNombre] = kCasillasPersona[int(persona)];
        const QString sNif = GetCasilla(nNif, nPagina);
        std::array<QString, 3>& partes = nombres[int(persona)];
        // The search runs before the kind of NIF is looked at, even if its result then goes
        // unused. Skipping it for a presenter without a proper NIF would leave the row on an
        // earlier person, and the address fields would be theirs.
        const bool bEncontrado =
            !participantes->LocalizarIntervinienteDecl(sNif, GetCasilla(nNombre, nPagina)).isEmpty();
        // Without a proper NIF the whole name box goes into the first part and the other two stay
        // empty. With one, the name stored in the row is split into three. A proper NIF that is
        // not found leaves all three parts empty.
        if (!Tratar_como_NIF(sNif))
            partes[0] = GetCasilla(nNombre, nPagina);
        else if (bEncontrado)
            ExtraerCadBD(fila.m_DENOMBRE, partes[0], partes[1], partes[2]);
    }

    const auto traducir = [this, &fila](const QString& sCodigo, Lista lista) {
        switch (lista) {
        case Lista::Ninguna:
            break;
        case Lista::Oficinas:
            return TraducirCodigo(sCodigo, GetCodServTerr(), GetNomServTerr());
        case Lista::Siglas:
            return TraducirCodigo(sCodigo, GetCodSiglas(), GetNomSiglas());
        case Lista::Provincias:
            return TraducirCodigo(sCodigo, GetCodProvincias(), GetNomProvincias());
        case Lista::Municipios:
            // The presenter's province, found by its text.
            IniMunicipios(TraducirCodigo(fila.m_CDPROVIN, GetCodProvincias(), GetNomProvincias()), false);
            // Must follow the call above: the municipality is looked up in the lists set for that
            // province.
            return TraducirCodigo(sCodigo, GetCodMunicipios(), GetNomMunicipios());
        }
        // A field without a list keeps its code as the text.
        return sCodigo;
    };
    const auto limpia = [&](int nCasilla) { return EliminarCaracteresEspeciales(GetCasilla(nCasilla, nPagina)); };

    // The text of the base class goes first, before the fields of the page.
    QString sCodigo = CModeloDoc::GenerarCodigoPDF417();
    for (const CCampo& campo : kCamposPagina1) {
        switch (campo.origen) {
        case Origen::Literal:
            sCodigo += QLatin1String(campo.sLiteral);
            break;
        case Origen::Casilla:
            // Translated first and cleaned afterwards, since the list has to be searched with the
            // code as the box holds it.
            sCodigo += EliminarCaracteresEspeciales(traducir(GetCasilla(campo.nCasilla, nPagina), campo.lista));
            break;
        case Origen::Fecha:
            // Each part is cleaned by itself, so the slashes are not subject to the cleaning.
            // Field 121 joins boxes 121, 122 and 123; three parts that come out empty still give
            // "//".
            sCodigo += limpia(campo.nCasilla) + u'/' + limpia(campo.nCasilla + 1) + u'/' + limpia(campo.nCasilla + 2);
            break;
        case Origen::Importe:
            sCodigo += Double2Currency(Currency2Double(GetCasilla(campo.nCasilla, nPagina)), 2, true, false);
            break;
        case Origen::Nombre:
            sCodigo += EliminarCaracteresEspeciales(nombres[int(campo.persona)][campo.nParte]);
            break;
        case Origen::Presentador:
            sCodigo += EliminarCaracteresEspeciales(traducir(fila.*campo.pColumna, campo.lista));
            break;
        }
        // Follows each field, also an empty one and the last, so a field keeps its position
        // whatever the others hold. The closing mark comes after the last separator.
        sCodigo += GetSepCampo();
    }
    return sCodigo + GetSepFinFin();
}

bool CSorvikDoc::RevisarRegRemesa(const QString&, const QString&, const QString&, QList<stRegRemesa>& aRegistros)
{
    for (stRegRemesa& registro : aRegistros) {
        // Each record names its own page, so the boxes tested below are those of that page and may
        // differ from one record to the next.
        const int nPagina = EnteroInicial(registro.sCasRec);
        const auto todasNo = [&](std::initializer_list<int> casillas) {
            return std::all_of(casillas.begin(), casillas.end(),
                               [&](int n) { return GetCasilla(n, nPagina) == CONST_NO; });
        };
        switch (EnteroInicial(registro.sCasilla)) {
        case 0:
            // The office's name goes into the second text, and the value keeps the code.
            registro.sTexto2 = TraducirCodigo(registro.sValor, GetCodServTerr(), GetNomServTerr());
            break;
        case 33:
        case 34:
        case 110:
            // The three boxes are judged as a group: their values are emptied only if all say no.
            // If 34 says something else, the records of 33 and 110 keep their no. The test reads
            // the document's boxes and not the records, so emptying one record does not change the
            // outcome for the next.
            if (todasNo({33, 34, 110}))
                registro.sValor.clear();
            break;
        case 108:
        case 109:
            // The same rule for this pair: one box that is not a no keeps both values.
            if (todasNo({108, 109}))
                registro.sValor.clear();
            break;
        default:
            break;
        }
    }
    return true;
}
