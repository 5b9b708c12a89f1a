/*
 * Builds the text that a page's PDF417 code carries. The entry point takes the header from the
 * base document class and branches on the page type: page "1" walks a table of fields, Annex A
 * writes a list of urban or rustic slots, and Annex B writes its own rows. Box values pass through
 * Texto where the payload wants a code's wording, and through EliminarCaracteresEspeciales before
 * they are appended. A value is known by its position alone, so the order of the tables is the
 * format itself. The code lists live in the document and some are loaded along the way, before
 * their codes are translated.
 */
#include "form601/dorsendoc.h"

#include "database/intervset.h"
#include "database/participantesdeclaracion.h"
#include "form601/constantesdorsen.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"

#include <array>

// The PDF417 payload of each page type: the header, then the page's fields
// in the administration's order, each followed by the field separator.

using namespace Dorsen;

namespace {

// The code list that turns a field's code into its text.
enum class Lista {
    Ninguna,
    Oficinas,
    Siglas,
    Provincias,
    // Of the province whose code is in the field's province box.
    Municipios,
    Fundamentos,
    TiposBien,
    Situaciones,
    Ganado,
    Cultivos,
    Otros,
    Explotacion,
};

// Where a field of page "1" comes from: most from a box, read as it is or
// as its text in a code list; four places are blocks of their own.
enum class Origen {
    Casilla,
    // Exempt or not subject: the ground and its text; else an empty field
    // and the ground.
    Fundamento,
    // Only with a presenter: its identity, name and address.
    Presentador,
    // Box 401 on page 0 of a second copy, else an empty field.
    OficinaAnterior,
    // The bonus code as the administration reads it, without separator.
    Bonificacion,
};

// One entry of the page "1" table. nCasilla and nProvincia are box numbers, not codes, and -1
// means none: blocks have no box, and only municipalities name a province box. The defaults let a
// bare {31} stand for box 31 copied as it is.
struct CCampo
{
    int nCasilla;
    Lista lista = Lista::Ninguna;
    int nProvincia = -1;
    Origen origen = Origen::Casilla;
};

// Follows the plain entry of the same box in the table, so {3} and texto(3, Lista::Provincias)
// give the province's code and then its name.
constexpr CCampo texto(int nCasilla, Lista lista, int nProvincia = -1)
{
    return {nCasilla, lista, nProvincia};
}
constexpr CCampo bloque(Origen origen)
{
    return {-1, Lista::Ninguna, -1, origen};
}

// The fields of page "1" after its mark, in order.
const CCampo kCamposPagina1[] = {
    // Office and accrual date.
    {0}, texto(0, Lista::Oficinas), {31},
    // Taxpayer.
    {1}, {2}, {903}, {904}, {5}, texto(5, Lista::Siglas), {6}, {7}, {9}, {10}, {11}, {14},
    {3}, texto(3, Lista::Provincias), {4}, texto(4, Lista::Municipios, 3), {12}, {15},
    // Transferor.
    {16}, {17}, {905}, {906}, {20}, texto(20, Lista::Siglas), {21}, {22}, {24}, {25}, {26}, {29},
    {18}, texto(18, Lista::Provincias), {19}, texto(19, Lista::Municipios, 18), {27}, {30},
    // Document, expression and exemption marks.
    {33}, {34}, {35}, {40}, {39}, {994}, {852}, {41}, {856}, {37}, {38}, {47}, {908}, {49}, {50},
    bloque(Origen::Fundamento),
    // Complementary self-assessment and liquidation.
    {909}, {910}, {911}, {912}, {995}, {913},
    {52}, {53}, {54}, {55}, {56}, {57}, {58}, {59}, {60}, {61}, {79}, {62},
    bloque(Origen::Presentador),
    // Signature, the text of a judicial or administrative document, the
    // second-copy mark.
    {915}, {916}, {917}, {918}, {400}, {402},
    bloque(Origen::OficinaAnterior),
    bloque(Origen::Bonificacion),
};

// A column of a slot table: its list and its box in each slot. A list of
// municipalities takes the province from the slot's province box.
template <std::size_t N>
struct CColumna
{
    Lista lista;
    // Indexed by slot: casillas[2] is the box of the third slot, so the boxes of a new column must
    // be listed in the same slot order as the others.
    std::array<int, N> casillas;
};

using CColumnaUrbana = CColumna<4>;
using CColumnaRustica = CColumna<2>;

// The same boxes as the province column below. ListaSlots reads them once per slot to pick the
// list of municipalities.
constexpr std::array<int, 4> kProvinciaUrbana = {89, 102, 115, 135};
constexpr std::array<int, 4> kPresenciaUrbana = {91, 112, 125, 936};
// Columns in payload order. Two neighbours with the same boxes give a code and then its text: for
// the first slot, box 140 is written as it is and then as its name in TiposBien.
const CColumnaUrbana kSlotUrbano[] = {
    {Lista::Ninguna, {91, 104, 117, 965}},     {Lista::Siglas, {91, 104, 117, 965}},
    {Lista::Ninguna, {92, 105, 118, 966}},     {Lista::Ninguna, {93, 106, 119, 967}},
    {Lista::Ninguna, {920, 921, 922, 923}},    {Lista::Ninguna, {95, 108, 121, 968}},
    {Lista::Ninguna, {96, 109, 122, 969}},     {Lista::Ninguna, {97, 110, 123, 970}},
    {Lista::Ninguna, {924, 925, 926, 927}},    {Lista::Ninguna, {89, 102, 115, 135}},
    {Lista::Provincias, {89, 102, 115, 135}},  {Lista::Ninguna, {90, 103, 116, 134}},
    {Lista::Municipios, {90, 103, 116, 134}},  {Lista::Ninguna, {98, 111, 124, 971}},
    {Lista::Ninguna, {140, 141, 142, 143}},    {Lista::TiposBien, {140, 141, 142, 143}},
    {Lista::Ninguna, {928, 929, 930, 931}},    {Lista::Ninguna, {932, 933, 934, 935}},
    {Lista::Ninguna, {961, 962, 963, 964}},    {Lista::Situaciones, {961, 962, 963, 964}},
    {Lista::Ninguna, {136, 137, 138, 139}},    {Lista::Ninguna, {99, 112, 125, 936}},
    {Lista::Ninguna, {325, 327, 329, 972}},    {Lista::Ninguna, {326, 328, 330, 973}},
    {Lista::Ninguna, {937, 938, 939, 940}},    {Lista::Ninguna, {941, 942, 943, 944}},
    {Lista::Ninguna, {945, 946, 947, 948}},    {Lista::Ninguna, {949, 950, 951, 952}},
    {Lista::Ninguna, {953, 954, 955, 956}},    {Lista::Ninguna, {957, 958, 959, 960}},
    {Lista::Ninguna, {144, 145, 146, 147}},    {Lista::Ninguna, {1101, 1102, 1103, 1104}},
};
// Stops the build when a column is added or lost, since one column too few would shift all the
// values after it.
static_assert(std::size(kSlotUrbano) == 32);

constexpr std::array<int, 2> kProvinciaRustica = {152, 160};
// Boxes 985 and 986 decide whether a rustic slot exists; the same pair is also written as a
// column.
constexpr std::array<int, 2> kPresenciaRustica = {985, 986};
const CColumnaRustica kSlotRustico[] = {
    {Lista::Ninguna, {152, 160}},   {Lista::Provincias, {152, 160}}, {Lista::Ninguna, {153, 161}},
    {Lista::Municipios, {153, 161}}, {Lista::Ninguna, {974, 975}},   {Lista::Ninguna, {155, 163}},
    {Lista::Ninguna, {156, 164}},   {Lista::Ninguna, {976, 977}},    {Lista::Ninguna, {978, 991}},
    {Lista::Ganado, {978, 991}},    {Lista::Ninguna, {158, 166}},    {Lista::Cultivos, {158, 166}},
    {Lista::Ninguna, {979, 980}},   {Lista::Otros, {979, 980}},      {Lista::Ninguna, {981, 982}},
    {Lista::TiposBien, {981, 982}}, {Lista::Ninguna, {983, 984}},    {Lista::Explotacion, {983, 984}},
    {Lista::Ninguna, {154, 162}},   {Lista::Ninguna, {985, 986}},    {Lista::Ninguna, {157, 165}},
    {Lista::Ninguna, {987, 988}},   {Lista::Ninguna, {989, 990}},    {Lista::Ninguna, {159, 167}},
};
static_assert(std::size(kSlotRustico) == 24);

// Annex B: ten rows of four boxes from 501 on.
constexpr int kPrimeraCasillaAnexoB = 501;
// At four boxes a row, ten rows take boxes 501 to 540.
constexpr int kFilasAnexoB = 10;

// The same digit serves several marks and its place tells them apart: "1" is an annex as the first
// mark and urban property as the second. Equal constants are therefore not interchangeable.
const QString kMarcaPagina1 = QStringLiteral("0");
const QString kMarcaAnexo = QStringLiteral("1");
const QString kMarcaUrbanos = QStringLiteral("1");
const QString kMarcaRusticos = QStringLiteral("2");
const QString kMarcaHipotecados = QStringLiteral("2");
const QString kMarcaListaHipotecados = QStringLiteral("3");
// A rule is found by this prefix, the box number and the tag, joined with nothing between them.
const QString kReglaTraduccion = QStringLiteral("TRADUCE:");
// What the payload hands the translation as its first text, which it does
// not read.
const QString kTextoSinUso = QStringLiteral("1");
const QString kConceptoReglas = QStringLiteral("XML");

// The value as it is, or its text in the list; municipalities are those of
// the province whose code is given.
QString Texto(CDorsenDoc& doc, const QString& sValor, Lista lista, const QString& sProvincia = QString())
{
    switch (lista) {
    case Lista::Ninguna: return sValor;
    case Lista::Oficinas: return TraducirCodigo(sValor, doc.GetCodServTerr(), doc.GetNomServTerr());
    case Lista::Siglas: return TraducirCodigo(sValor, doc.GetCodSiglas(), doc.GetNomSiglas());
    case Lista::Provincias: return TraducirCodigo(sValor, doc.GetCodProvincias(), doc.GetNomProvincias());
    case Lista::Municipios:
        // Reloads the document's municipality list for this province, so it must come before the
        // lookup. Without it the code would be sought among the municipalities loaded last, for
        // instance the taxpayer's (province in box 3) when translating the transferor's (province
        // in box 18).
        doc.IniMunicipios(sProvincia, true);
        return TraducirCodigo(sValor, doc.GetCodMunicipios(), doc.GetNomMunicipios());
    case Lista::Fundamentos: {
        QStringList aCodigos, aTextos;
        doc.Obtener_Fundamentos(aCodigos, aTextos, kConceptoFundamentos, doc.CodigoModelo());
        return TraducirCodigo(sValor, aCodigos, aTextos);
    }
    case Lista::TiposBien: return TraducirCodigo(sValor, doc.m_CodTiposBien, doc.m_DescTiposBien);
    case Lista::Situaciones: return TraducirCodigo(sValor, doc.m_CodSituacion, doc.m_DescSituacion);
    case Lista::Ganado: return TraducirCodigo(sValor, doc.m_CodGAN, doc.m_DescGAN);
    case Lista::Cultivos: return TraducirCodigo(sValor, doc.m_CodCLC, doc.m_DescCLC);
    case Lista::Otros: return TraducirCodigo(sValor, doc.m_CodOTR, doc.m_DescOTR);
    case Lista::Explotacion: return TraducirCodigo(sValor, doc.m_CodEXP, doc.m_DescEXP);
    }
    // The switch returns for each listed value; this gives a result for a value outside the list.
    return QString();
}

} // namespace

QString CDorsenDoc::GenerarCodigoPDF417(int nPagina)
{
    const stPagina pagina = GetPagina(nPagina);
    const QString sBase = CModeloDoc::GenerarCodigoPDF417();
    // Annex B writes its own header and list, so only the closing separator is added here.
    if (pagina.sTipoPag == kTipoPaginaAnexoB)
        return PDF417_ANEXO_urbanosHipotecados(nPagina) + GetSepFinFin();

    QString sCodigo = sBase;
    if (pagina.sTipoPag == kTipoPaginaAnexoA) {
        sCodigo += kMarcaAnexo + GetSepCampo();
        // The second mark tells which column order follows. With neither kind of property the
        // annex carries its first mark and no list.
        if (m_TipoBien == BIEN_URBANO) {
            sCodigo += kMarcaUrbanos + GetSepCampo();
            GenerarCodigoPDF417BienUrbPag(sCodigo, nPagina);
        } else if (m_TipoBien == BIEN_RUSTICO) {
            sCodigo += kMarcaRusticos + GetSepCampo();
            GenerarCodigoPDF417BienRusPag(sCodigo, nPagina);
        }
        return sCodigo + GetSepFinFin();
    }
    // Other page types get the header alone, without the closing separator.
    if (pagina.sTipoPag != kTipoPagina1)
        return sCodigo;

    // The separator follows an empty value too, which keeps later fields in their place: A,
    // nothing, B become A, separator, separator, B, separator.
    const auto campo = [&](const QString& sValor) { sCodigo += EliminarCaracteresEspeciales(sValor) + GetSepCampo(); };
    const auto casilla = [&](int nCasilla) { return GetCasilla(nCasilla, nPagina); };
    // Writes seventeen fields or none: without a presenter there are not even empty fields, and
    // what follows moves up.
    const auto presentador = [&] {
        const QString sPresentador = casilla(CAS_NIF_PRESENTADOR);
        if (sPresentador.isEmpty())
            return;
        campo(sPresentador);
        CParticipantesDeclaracion participantes(GetDatabase(), GetCodDeclar());
        participantes.LocalizarIntervinienteDecl(sPresentador, casilla(CAS_NOMBRE_PRESENTADOR));
        // A reference into participantes, valid only while that object lives.
        const CIntervSet& fila = *participantes.m_pIntervSet;
        // An identity treated as a NIF has its stored name split in three; otherwise the name box
        // goes whole into the first part. The empty parts are still written, so the address starts
        // at the fifth field either way.
        QString sParte1, sParte2, sParte3;
        if (Tratar_como_NIF(sPresentador))
            ExtraerCadBD(fila.m_DENOMBRE, sParte1, sParte2, sParte3);
        else
            sParte1 = casilla(CAS_NOMBRE_PRESENTADOR);
        // These codes come from the participant's row and not from boxes, so the municipalities
        // are those of the row's own province.
        for (const QString& s : {sParte1, sParte2, sParte3, fila.m_CDSIGLAS,
                                 Texto(*this, fila.m_CDSIGLAS, Lista::Siglas), fila.m_DENOMVIA,
                                 fila.m_DENUMERO, fila.m_DEESCALE, fila.m_DEPISO, fila.m_DEPUERTA, fila.m_DETLF,
                                 fila.m_CDPROVIN, Texto(*this, fila.m_CDPROVIN, Lista::Provincias),
                                 fila.m_CDMUNICI, Texto(*this, fila.m_CDMUNICI, Lista::Municipios, fila.m_CDPROVIN),
                                 fila.m_DECODPOS})
            campo(s);
    };

    sCodigo += kMarcaPagina1 + GetSepCampo();
    for (const CCampo& c : kCamposPagina1) {
        switch (c.origen) {
        case Origen::Casilla:
            // For texto(4, Lista::Municipios, 3) this reads the code in box 4 and the province in
            // box 3. Entries without a province box pass an empty one, which the other lists do
            // not use.
            campo(Texto(*this, casilla(c.nCasilla), c.lista, c.nProvincia < 0 ? QString() : casilla(c.nProvincia)));
            break;
        case Origen::Fundamento:
            // Both branches write two fields, so the number of fields does not depend on the
            // marks.
            if (casilla(CAS_EXENTO) == CONST_SI || casilla(CAS_NO_SUJETO) == CONST_SI) {
                campo(casilla(CAS_FUNDAMENTO));
                campo(Texto(*this, casilla(CAS_FUNDAMENTO), Lista::Fundamentos));
            } else {
                campo(QString());
                campo(casilla(CAS_FUNDAMENTO));
            }
            break;
        case Origen::Presentador:
            presentador();
            break;
        case Origen::OficinaAnterior:
            campo(casilla(CAS_SEGUNDA_COPIA) == CONST_SI && nPagina == PAG_FORMULARIO ? casilla(CAS_OFICINA_ANTERIOR)
                                                                                         : QString());
            break;
        case Origen::Bonificacion:
            // This is the table's last entry, so its value stands directly before the closing
            // separator. An empty box adds nothing.
            if (!casilla(CAS_CODIGO_BONIFICACION).isEmpty())
                sCodigo += EliminarCaracteresEspeciales(
                    COD_Melfo2COD_Tarko(kTextoSinUso, CAS_CODIGO_BONIFICACION, nPagina));
            break;
        }
    }
    return sCodigo + GetSepFinFin();
}

namespace {

// Appends the list of the present slots of one slot table.
template <std::size_t N>
void ListaSlots(QString& sCodigo, CDorsenDoc& doc, int nPagina, const CColumna<N>* pColumnas, std::size_t nColumnas,
                const std::array<int, N>& presencia, const std::array<int, N>& provincia, const QString& sSepCampo,
                const QString& sSepLista)
{
    // The index k means the same slot in the columns and in the province array. A slot whose
    // presence box is empty writes nothing at all: with the first and third present, the list is
    // the first, one separator and the third.
    for (std::size_t k = 0; k < N; ++k) {
        if (doc.GetCasilla(presencia[k], nPagina).isEmpty())
            continue;
        // Every slot but the page's first opens with the separator, also
        // when the first is missing.
        if (k > 0)
            sCodigo += sSepLista;
        const QString sProvincia = doc.GetCasilla(provincia[k], nPagina);
        for (std::size_t c = 0; c < nColumnas; ++c) {
            // Separators go between columns here, not after each value as on page "1": 32 urban
            // columns take 31 of them.
            if (c > 0)
                sCodigo += sSepCampo;
            // EliminarCaracteresEspeciales runs on the translated text, so it covers the list's
            // wording as well as the box's value.
            sCodigo += doc.EliminarCaracteresEspeciales(
                Texto(doc, doc.GetCasilla(pColumnas[c].casillas[k], nPagina), pColumnas[c].lista, sProvincia));
        }
    }
}

} // namespace

void CDorsenDoc::GenerarCodigoPDF417BienUrbPag(QString& sCodigo, int nPagina)
{
    // Loads the list that the Lista::Situaciones column translates with, so it must run before
    // ListaSlots.
    IniConceptos(m_CodSituacion, m_DescSituacion, CONST_SIT, QString(), false, true, QString(), false, QString(),
                 QString(), false);
    sCodigo += GetSepInicio();
    ListaSlots(sCodigo, *this, nPagina, kSlotUrbano, std::size(kSlotUrbano), kPresenciaUrbana, kProvinciaUrbana,
               GetSepCampo(), GetSepSubcampo());
    sCodigo += GetSepFin();
}

void CDorsenDoc::GenerarCodigoPDF417BienRusPag(QString& sCodigo, int nPagina)
{
    // The livestock, crop and other concept lists behind these columns must already be in the
    // document when this runs.
    sCodigo += GetSepInicio();
    ListaSlots(sCodigo, *this, nPagina, kSlotRustico, std::size(kSlotRustico), kPresenciaRustica, kProvinciaRustica,
               GetSepCampo(), GetSepSubcampo());
    sCodigo += GetSepFin();
}

void CDorsenDoc::ANEXO_B_IDs(QList<int>& aPorcentaje, QList<int>& aDescripcion, QList<int>& aValorDeclarado,
                             QList<int>& aValorTasado)
{
    // Row i starts at 501 + 4 * i: the third row is 509 to 512 and the last 537 to 540. The lists
    // are appended to and not cleared, so callers pass empty ones; one index means the same row in
    // all four.
    for (int i = 0; i < kFilasAnexoB; ++i) {
        const int nPrimera = kPrimeraCasillaAnexoB + 4 * i;
        aPorcentaje << nPrimera;
        aDescripcion << nPrimera + 1;
        aValorDeclarado << nPrimera + 2;
        aValorTasado << nPrimera + 3;
    }
}

QString CDorsenDoc::PDF417_ANEXO_urbanosHipotecados(int nPagina)
{
    QString sCodigo = CModeloDoc::GenerarCodigoPDF417() + kMarcaHipotecados + GetSepCampo() + kMarcaListaHipotecados
                      + GetSepCampo() + GetSepInicio();
    QList<int> aPorcentaje, aDescripcion, aValorDeclarado, aValorTasado;
    ANEXO_B_IDs(aPorcentaje, aDescripcion, aValorDeclarado, aValorTasado);
    for (qsizetype i = 0; i < aPorcentaje.size(); ++i) {
        if (i > 0)
            sCodigo += GetSepSubcampo();
        // The percentage decides whether a row exists, and the first row without one ends the
        // list: rows after a gap are not written.
        if (GetCasilla(aPorcentaje.at(i), nPagina).isEmpty())
            break;
        // A row reads percentage, description, appraised and declared value.
        for (int nCasilla : {aPorcentaje.at(i), aDescripcion.at(i), aValorTasado.at(i), aValorDeclarado.at(i)})
            sCodigo += EliminarCaracteresEspeciales(GetCasilla(nCasilla, nPagina)) + GetSepCampo();
    }
    return sCodigo + GetSepFin();
}

// Translates a box's value by a rule kept in the database: first the box's record and tag, then
// the rules stored for that record, then the query of the matching rule. A step that fails or
// finds nothing gives an empty string, which adds nothing to the payload.
QString CDorsenDoc::COD_Melfo2COD_Tarko(const QString&, int nCasilla, int nPagina)
{
    const QString sCasilla = QString::number(nCasilla);
    QStringList aRegistros, aEtiquetas;
    // The values are bound to the placeholders in order. The test for an empty list protects the
    // calls to first() below.
    if (!EjecutaSQL(QStringLiteral("SELECT CDREGISTRO, XMLTAG FROM PATIPINFCAS WHERE CDMODELO = ? AND CDCASILLA = ?"),
                    {GetCodModelo(), sCasilla}, aRegistros, aEtiquetas)
        || aRegistros.isEmpty())
        return QString();
    QStringList aReglas, aConsultas;
    if (!EjecutaSQL(QStringLiteral("SELECT DEVALOR, DEOBSERV FROM PACONCOD WHERE CDCONCEP = ? AND CDFILTRO = ? AND "
                                   "CDCODIGO = ?"),
                    {kConceptoReglas, GetCodModelo(), aRegistros.first()}, aReglas, aConsultas))
        return QString();
    // The match is exact: box 38 with a tag ABC would look for TRADUCE:38ABC. The position found
    // also picks the query in aConsultas, as both lists come from the same rows.
    const qsizetype i = aReglas.indexOf(kReglaTraduccion + sCasilla + aEtiquetas.first());
    if (i < 0)
        return QString();
    QStringList aValores;
    // The rule's query is run with the box's value, and only its first result is used.
    if (!EjecutarReglaTraduccion(aConsultas.at(i), GetCasilla(nCasilla, nPagina), aValores) || aValores.isEmpty())
        return QString();
    return aValores.first();
}
