/*
 * Builds the text of the PDF417 symbol of a declaration page from the document's boxes and the
 * names stored for its participants. GenerarCodigoPDF417 tries the section builders in turn, and a
 * builder gives an empty text for a page that is not of its type. In the sections written here,
 * AbrirSeccionPDF417 makes that test and writes the frame, then fields, person blocks, addresses
 * and lists are appended in a fixed order, an empty value keeping its place. Annex 1 also embeds
 * the annex 8 section. Addresses share state through the document, whose municipality lists each
 * one reloads. The CPelvanDoc methods at the end forward to the builder the document holds.
 */
#include "form660/codigopdf417pelvan.h"

#include "form660/pelvandoc.h"

#include "database/intervset.h"
#include "database/participantesdeclaracion.h"
#include "form660/paginaspelvan.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"

#include <array>

// The PDF417 payload of each page of the declaration: the frame every
// section shares, the person blocks, and the sections of annexes 1, 2A, 2B
// and 8.

using namespace Pelvan;

namespace {

// The marks of the sections, the page type without its letter.
const QString kMarca1 = QStringLiteral("1");
// Annexes 2A and 2B share this mark, as both are built by InmueblesUrbanosPDF417.
const QString kMarca2 = QStringLiteral("2");
const QString kMarca8 = QStringLiteral("8");

// The person boxes of the page: the deceased, the representative.
enum : int {
    CAS_NIF_CAUSANTE = 29,
    CAS_NOMBRE_CAUSANTE = 28,
    CAS_NIF_REPRESENTANTE = 17,
    CAS_NOMBRE_REPRESENTANTE = 16,
};

// ---- Annex 1 -----------------------------------------------------------------------

// Date of death in three boxes.
constexpr std::array<int, 3> kFechaFallecimiento = {176, 177, 178};
// The values follow the member order of CDomicilioPDF417, so 24 is the road type, 27 the province,
// 26 the municipality and 25 the postal code. Reordering the members would silently move every
// address to other boxes.
constexpr CCodigoPDF417Pelvan::CDomicilioPDF417 kDomicilioCausante{24, 23, 22, 20, 19, 18, 27, 26, 25};
// Will yes and no, private and public document, notary code, surnames and
// name; then the document's date, only for a public document.
constexpr int kTestamentoNotario[] = {171, 173, 174, 175, 184, 168, 186};
// Box 175 is used twice: it travels as a field of kTestamentoNotario and is read again to decide
// whether the document's date is written.
enum : int { CAS_DOCUMENTO_PUBLICO = 175, CAS_FECHA_DOCUMENTO = 9999 };
// Protocol number, its "bis" mark, the calculation case.
constexpr int kProtocoloCaso[] = {170, 185, CAS_CASO_CALCULO};
constexpr CCodigoPDF417Pelvan::CDomicilioPDF417 kDomicilioRepresentante{12, 11, 10, 8, 7, 6, 15, 14, 13};
enum : int { CAS_TELEFONO_REPRESENTANTE = 179 };

// One taxpayer of annex 1, top to bottom.
struct CSujetoPasivoPDF417
{
    int nNif;
    int nNombre;
    // Heir, legatee, life-insurance beneficiary who is not an heir.
    std::array<int, 3> aTitulos;
    CCodigoPDF417Pelvan::CDomicilioPDF417 domicilio;
    // Telephone, birth date, disabled yes and no, degree of disability,
    // kinship code.
    std::array<int, 6> aDatos;
    // Kinship group, written as a digit.
    int nGrupo;
    // Pre-existing wealth, of which the last character travels.
    int nPatrimonio;
};

// One entry for each slot of the page. The box numbers follow no formula (the first slot has NIF
// 87 and name 88, the second NIF 77 and name 76), so each has to be listed.
const CSujetoPasivoPDF417 kSujetosPasivos[] = {
    {87, 88, {128, 129, 130}, {84, 83, 82, 80, 79, 78, 89, 86, 85}, {122, 123, 131, 132, 124, 125}, 126, 127},
    {77, 76, {140, 141, 142}, {72, 71, 70, 68, 67, 66, 75, 74, 73}, {133, 134, 143, 144, 135, 136}, 137, 139},
    {65, 64, {151, 152, 153}, {60, 59, 58, 56, 55, 54, 63, 62, 61}, {145, 146, 154, 156, 147, 148}, 149, 150},
    {53, 52, {163, 164, 165}, {48, 47, 46, 44, 43, 42, 51, 50, 49}, {157, 158, 166, 167, 159, 160}, 161, 162},
};

// The kinship group as the administration reads it: "I" to "IV" as "1" to
// "4", anything else as nothing.
QString DigitoGrupo(const QString& sGrupo)
{
    // The position in the list gives the digit: "III" is at index 2 and becomes "3". The match is
    // exact, so another case or a stray blank gives an empty text.
    static const QStringList grupos = {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"),
                                       QStringLiteral("IV")};
    const qsizetype i = grupos.indexOf(sGrupo);
    return i < 0 ? QString() : QString::number(i + 1);
}

// ---- Annexes 2A and 2B ---------------------------------------------------------------

constexpr int kBase2A = 2300;
// The same layout as annex 2A, 200 boxes further on.
constexpr int kBase2B = 2500;
constexpr int kInmueblesPorPagina = 4;
// From the base: the private and community marks of property r at
// base + 1 + r and base + 5 + r; the 26 boxes of its address and data at
// base + 9 + r + 4k; the three totals.
constexpr int kDesplPrivativo = 1;
constexpr int kDesplGanancial = 5;
// For annex 2A the private marks are boxes 2301 to 2304, the community marks 2305 to 2308, and the
// data start at 2309.
constexpr int kDesplDatos = 9;
constexpr int kColumnasDatos = 26;
// The totals come right after the grid: 9 + 4 * 26 = 113, so the three boxes are 2413 to 2415 in
// annex 2A and 2613 to 2615 in annex 2B.
constexpr int kDesplTotales[] = {113, 114, 115};
// Box 2300: the first property of annex 2A is the deceased's habitual home.
constexpr int kDesplViviendaHabitual = 0;

// ---- Annex 8 -------------------------------------------------------------------------

// Lines A to H and 01 to 14 of the summary of the estate.
constexpr int kResumen[] = {8001, 8002, 4598, 2939, 2970, 3005, 3032, 3050, 8003, 8004, 8005,
                            8006, 8007, 8008, 3517, 3718, 8009, 6001, 6002, 3574, 8010, 8011};
// The empty form of the summary takes its length from this table: 1 + 4 + 22 = 27 fields, hence 26
// separators. A changed line count alters both forms of the section.
static_assert(std::size(kResumen) == 22);
// The fields of the section after the header: the mark, the deceased's four
// and the summary's lines.
constexpr int kCamposAnexo8 = 1 + 4 + int(std::size(kResumen));

} // namespace

// ---- Frame ---------------------------------------------------------------------------

CCodigoPDF417Pelvan::CCodigoPDF417Pelvan(CPelvanDoc& doc)
    : m_doc(doc)
{
}

QString CCodigoPDF417Pelvan::GenerarCodigoPDF417(int nPagina)
{
    // In the order of the page types; a page has at most one section.
    using CSeccion = QString (CCodigoPDF417Pelvan::*)(int);
    // GenerarCodigoPDF417_11_Nuevo is left out of the table because it serves the same page type
    // as GenerarCodigoPDF417_11; with both listed, an annex 9 page would get its section twice.
    static const CSeccion secciones[] = {
        &CCodigoPDF417Pelvan::GenerarCodigoPDF417_1,
        &CCodigoPDF417Pelvan::GenerarCodigoPDF417_2,
        &CCodigoPDF417Pelvan::GenerarCodigoPDF417_3,
        &CCodigoPDF417Pelvan::GenerarCodigoPDF417_4,
        &CCodigoPDF417Pelvan::GenerarCodigoPDF417_5,
        &CCodigoPDF417Pelvan::GenerarCodigoPDF417_6,
        &CCodigoPDF417Pelvan::GenerarCodigoPDF417_7,
        &CCodigoPDF417Pelvan::GenerarCodigoPDF417_8,
        &CCodigoPDF417Pelvan::GenerarCodigoPDF417_9,
        &CCodigoPDF417Pelvan::GenerarCodigoPDF417_10,
        &CCodigoPDF417Pelvan::GenerarCodigoPDF417_11,
        &CCodigoPDF417Pelvan::GenerarCodigoPDF417_12,
    };
    QString sCodigo;
    // No early exit is needed, since the builders of other page types add an empty text. On an
    // annex 1 page the annex 8 builder adds nothing here, although annex 1's own builder has
    // already called it for the summary.
    for (const auto seccion : secciones)
        sCodigo += (this->*seccion)(nPagina);
    return sCodigo;
}

bool CCodigoPDF417Pelvan::AbrirSeccionPDF417(int nPagina, const QString& sTipoPag, const QString& sMarca,
                                             bool bCausante, QString& sCodigo)
{
    // The test comes before anything is written, so the caller's text is untouched on false.
    if (m_doc.GetPagina(nPagina).sTipoPag != sTipoPag)
        return false;
    // The qualification picks the base class's version without arguments, which gives the payload
    // header. CPelvanDoc's own method of that name takes a page and leads back into this class.
    sCodigo = m_doc.CModeloDoc::GenerarCodigoPDF417() + sMarca + m_doc.GetSepCampo();
    if (bCausante)
        sCodigo += GenerarCodigoPDF417_Detalle_Causante(nPagina);
    return true;
}

QString CCodigoPDF417Pelvan::CampoPDF417(const QString& sValor) const
{
    // Cleaning comes before the separator is added, so only the separator added here ends the
    // field. An empty value still yields its separator, which keeps the later fields in position.
    return m_doc.EliminarCaracteresEspeciales(sValor) + m_doc.GetSepCampo();
}

QString CCodigoPDF417Pelvan::CasillaPDF417(int nCasilla, int nPagina) const
{
    return CampoPDF417(m_doc.GetCasilla(nCasilla, nPagina));
}

QString CCodigoPDF417Pelvan::ListaPDF417(int nFilas, const std::function<bool(int)>& presente,
                                         const std::function<QString(int)>& fila) const
{
    QString sLista = m_doc.GetSepInicio();
    for (int r = 0; r < nFilas; ++r) {
        if (!presente(r))
            continue;
        // The test is on the row's position, not on what has been written. With rows 0 and 2
        // present the list is opener, row 0, separator, row 2, closer; with row 2 alone it is
        // opener, separator, row 2, closer.
        if (r > 0)
            sLista += m_doc.GetSepSubcampo();
        sLista += fila(r);
    }
    return sLista + m_doc.GetSepFin();
}

// ---- Person blocks -------------------------------------------------------------------

std::unique_ptr<CParticipantesDeclaracion> CCodigoPDF417Pelvan::ParticipantesPDF417() const
{
    // Each call makes a new lookup with its own current participant, owned by the caller. Sections
    // with several people make one and pass it along.
    return std::make_unique<CParticipantesDeclaracion>(m_doc.GetDatabase(), m_doc.GetCodDeclar());
}

QString CCodigoPDF417Pelvan::BloquePersonaPDF417(const QString& sNif, const QString& sNombre,
                                                 const QString& sGuardado) const
{
    // The three parts start empty, so a block has four fields whichever branch runs.
    QString s1, s2, s3;
    // For a natural person the name written comes from sGuardado alone and sNombre is ignored; for
    // anyone else sNombre goes whole into the first name field.
    if (CPelvanDoc::Tratar_como_NIF(sNif))
        m_doc.ExtraerCadBD(sGuardado, s1, s2, s3);
    else
        s1 = sNombre;
    return CampoPDF417(sNif) + CampoPDF417(s1) + CampoPDF417(s2) + CampoPDF417(s3);
}

QString CCodigoPDF417Pelvan::PersonaPDF417(int nCasillaNif, int nCasillaNombre, int nPagina,
                                           CParticipantesDeclaracion& participantes) const
{
    const QString sNif = m_doc.GetCasilla(nCasillaNif, nPagina);
    // The lookup has to run before m_DENOMBRE is read, because that member holds the name of the
    // participant just located. It runs for any NIF; when the NIF is not a natural person's, the
    // stored name is passed on but not used.
    participantes.LocalizarIntervinienteDecl(sNif, QString());
    return BloquePersonaPDF417(sNif, m_doc.GetCasilla(nCasillaNombre, nPagina), participantes.m_pIntervSet->m_DENOMBRE);
}

QString CCodigoPDF417Pelvan::GenerarCodigoPDF417_Detalle_Causante(int nPagina)
{
    // The temporary lookup lives until the end of the full expression, long enough for the block
    // to be built.
    return PersonaPDF417(CAS_NIF_CAUSANTE, CAS_NOMBRE_CAUSANTE, nPagina, *ParticipantesPDF417());
}

QString CCodigoPDF417Pelvan::Nube_Puntos_Causante_Pag_1(int nPagina)
{
    return Nube_Puntos_Interviniente_por_NIF(nPagina, m_doc.GetCasilla(CAS_NIF_CAUSANTE, nPagina),
                                             m_doc.GetCasilla(CAS_NOMBRE_CAUSANTE, nPagina));
}

QString CCodigoPDF417Pelvan::Nube_Puntos_Interviniente_por_NIF(int, const QString& sNif, const QString& sNombre)
{
    // Stays empty when the NIF is not a natural person's; BloquePersonaPDF417 then does not use
    // it, and no participants lookup is created.
    QString sGuardado;
    if (CPelvanDoc::Tratar_como_NIF(sNif)) {
        const std::unique_ptr<CParticipantesDeclaracion> participantes = ParticipantesPDF417();
        participantes->LocalizarIntervinienteDecl(sNif, sNombre);
        // The name is copied out because the lookup object is destroyed at the end of this block.
        sGuardado = participantes->m_pIntervSet->m_DENOMBRE;
    }
    return BloquePersonaPDF417(sNif, sNombre, sGuardado);
}

QString CCodigoPDF417Pelvan::Nube_Puntos_Interviniente_por_Nombre(const QString& sNombre)
{
    return PersonaPorNombrePDF417(sNombre, *ParticipantesPDF417());
}

QString CCodigoPDF417Pelvan::PersonaPorNombrePDF417(const QString& sNombre,
                                                    CParticipantesDeclaracion& participantes) const
{
    participantes.LocalizarIntervinientesDeclFromNombre(sNombre);
    // Refers to the participant just located, so it has to be used before another lookup on the
    // same object.
    const CIntervSet& fila = *participantes.m_pIntervSet;
    // The stored name is passed in both roles, and the test on the stored NIF decides whether it
    // is split in three or written whole.
    return BloquePersonaPDF417(fila.m_DENIF, fila.m_DENOMBRE, fila.m_DENOMBRE);
}

QString CCodigoPDF417Pelvan::DomicilioPDF417(const CDomicilioPDF417& domicilio, int nPagina)
{
    const QString sSigla = m_doc.GetCasilla(domicilio.nSigla, nPagina);
    const QString sProvincia = m_doc.GetCasilla(domicilio.nProvincia, nPagina);
    // The province is translated well before its place in the output, because its text selects the
    // municipality lists that the municipality code is translated with.
    const QString sTextoProvincia = TraducirCodigo(sProvincia, m_doc.GetCodProvincias(), m_doc.GetNomProvincias());
    // The municipalities of the province, found by its text.
    m_doc.IniMunicipios(sTextoProvincia, false);
    const QString sMunicipio = m_doc.GetCasilla(domicilio.nMunicipio, nPagina);

    // Nine boxes become twelve fields: the road type, province and municipality codes are each
    // followed by their text.
    QString sCodigo =
        CampoPDF417(sSigla) + CampoPDF417(TraducirCodigo(sSigla, m_doc.GetCodSiglas(), m_doc.GetNomSiglas()));
    for (int nCasilla : {domicilio.nVia, domicilio.nNumero, domicilio.nEscalera, domicilio.nPiso, domicilio.nPuerta})
        sCodigo += CasillaPDF417(nCasilla, nPagina);
    // The municipality lists are read only now, after IniMunicipios has loaded them for this
    // province. They stay on this province after the return, until the next address reloads them.
    return sCodigo + CampoPDF417(sProvincia) + CampoPDF417(sTextoProvincia) + CampoPDF417(sMunicipio)
           + CampoPDF417(TraducirCodigo(sMunicipio, m_doc.GetCodMunicipios(), m_doc.GetNomMunicipios()))
           + CasillaPDF417(domicilio.nCodPostal, nPagina);
}

// ---- Annex 1 -------------------------------------------------------------------------

QString CCodigoPDF417Pelvan::GenerarCodigoPDF417_1(int nPagina)
{
    QString sCodigo;
    if (!AbrirSeccionPDF417(nPagina, kPagina1, kMarca1, true, sCodigo))
        return QString();
    // The taxpayers and the representative share this lookup, each search replacing the
    // participant found before. The deceased's block has already been written with a lookup of its
    // own.
    const std::unique_ptr<CParticipantesDeclaracion> participantes = ParticipantesPDF417();
    const auto casilla
        = [&](int nCasilla) { return m_doc.EliminarCaracteresEspeciales(m_doc.GetCasilla(nCasilla, nPagina)); };

    // Three boxes make a single field, so the plain cleaned values are joined here without field
    // separators: 12, 05 and 2019 give "12/05/2019", and three empty boxes give "//".
    sCodigo += casilla(kFechaFallecimiento[0]) + u'/' + casilla(kFechaFallecimiento[1]) + u'/'
               + casilla(kFechaFallecimiento[2]) + m_doc.GetSepCampo();
    sCodigo += DomicilioPDF417(kDomicilioCausante, nPagina);
    for (int nCasilla : kTestamentoNotario)
        sCodigo += CasillaPDF417(nCasilla, nPagina);
    // Both branches write exactly one field, so the protocol number keeps its position when there
    // is no date.
    sCodigo += m_doc.GetCasilla(CAS_DOCUMENTO_PUBLICO, nPagina) == CONST_SI
                   ? CasillaPDF417(CAS_FECHA_DOCUMENTO, nPagina)
                   : m_doc.GetSepCampo();
    for (int nCasilla : kProtocoloCaso)
        sCodigo += CasillaPDF417(nCasilla, nPagina);

    // ListaPDF417 ends with the list closer, so the field separator is added here before the
    // representative's block.
    sCodigo += SujetosPasivosPDF417(nPagina, *participantes) + m_doc.GetSepCampo();

    sCodigo += PersonaPDF417(CAS_NIF_REPRESENTANTE, CAS_NOMBRE_REPRESENTANTE, nPagina, *participantes);
    sCodigo += DomicilioPDF417(kDomicilioRepresentante, nPagina);
    sCodigo += CasillaPDF417(CAS_TELEFONO_REPRESENTANTE, nPagina);

    // The summary of the estate of an ordinary declaration, else its empty
    // form; nothing when the declaration has no annex 8.
    sCodigo += GenerarCodigoPDF417_10(m_doc.EsDeclaracionOrdinaria() ? m_doc.PosPag(kPagina8) : -1);
    // The embedded annex 8 text ends without a separator or closer of its own, so this one closer
    // ends both it and annex 1.
    return sCodigo + m_doc.GetSepFinFin();
}

QString CCodigoPDF417Pelvan::SujetosPasivosPDF417(int nPagina, CParticipantesDeclaracion& participantes)
{
    // The first slot always, the others when they have a NIF.
    const auto presente = [&](int r) {
        // The NIF is tested after cleaning, so a box holding nothing but removed characters counts
        // as empty. The first slot is written even when blank, as a row of empty fields.
        return r == 0
               || !m_doc.EliminarCaracteresEspeciales(m_doc.GetCasilla(kSujetosPasivos[r].nNif, nPagina)).isEmpty();
    };
    const auto fila = [&](int r) {
        const CSujetoPasivoPDF417& sujeto = kSujetosPasivos[r];
        // A row has 27 fields: 4 for the person, 3 titles, 12 for the address, 6 data, the group
        // and the wealth character.
        QString sFila = PersonaPDF417(sujeto.nNif, sujeto.nNombre, nPagina, participantes);
        for (int nCasilla : sujeto.aTitulos)
            sFila += CasillaPDF417(nCasilla, nPagina);
        sFila += DomicilioPDF417(sujeto.domicilio, nPagina);
        for (int nCasilla : sujeto.aDatos)
            sFila += CasillaPDF417(nCasilla, nPagina);
        // An unknown group still writes an empty field, so the wealth character stays last.
        sFila += CampoPDF417(DigitoGrupo(m_doc.GetCasilla(sujeto.nGrupo, nPagina)));
        // The last character is taken before cleaning: "12" travels as "2" and an empty box as
        // nothing. No field separator follows, as the row separator or the list closer comes next.
        return sFila + m_doc.EliminarCaracteresEspeciales(m_doc.GetCasilla(sujeto.nPatrimonio, nPagina).right(1));
    };
    return ListaPDF417(int(std::size(kSujetosPasivos)), presente, fila);
}

// ---- Annexes 2A and 2B ---------------------------------------------------------------

QString CCodigoPDF417Pelvan::GenerarCodigoPDF417_2(int nPagina)
{
    return InmueblesUrbanosPDF417(nPagina, kPagina2A, kBase2A);
}

QString CCodigoPDF417Pelvan::GenerarCodigoPDF417_3(int nPagina)
{
    // Apart from the base and the page type, annex 2B differs in the habitual home field: it is
    // written as CONST_NO for every property, and box 2500 is not read.
    return InmueblesUrbanosPDF417(nPagina, kPagina2B, kBase2B);
}

QString CCodigoPDF417Pelvan::InmueblesUrbanosPDF417(int nPagina, const QString& sTipoPag, int nBase)
{
    QString sCodigo;
    if (!AbrirSeccionPDF417(nPagina, sTipoPag, kMarca2, true, sCodigo))
        return QString();
    const auto casilla
        = [&](int nCasilla) { return m_doc.EliminarCaracteresEspeciales(m_doc.GetCasilla(nCasilla, nPagina)); };

    // A property counts only with its road type.
    const auto presente = [&](int r) { return !casilla(nBase + kDesplDatos + r).isEmpty(); };
    const auto fila = [&](int r) {
        // A row has 29 fields, these three and the 26 of the grid. Only the first property of
        // annex 2A reads the habitual home box; the others get CONST_NO, so rows have the same
        // length.
        QStringList campos{casilla(nBase + kDesplPrivativo + r), casilla(nBase + kDesplGanancial + r),
                           sTipoPag == kPagina2A && r == 0 ? casilla(nBase + kDesplViviendaHabitual)
                                                           : m_doc.EliminarCaracteresEspeciales(CONST_NO)};
        // The grid is numbered across the four properties before moving to the next column, hence
        // the step of 4. In annex 2A, column 1 of the third property (r = 2) is box 2300 + 9 + 2 +
        // 4 = 2315.
        for (int k = 0; k < kColumnasDatos; ++k)
            campos << casilla(nBase + kDesplDatos + r + kInmueblesPorPagina * k);
        return campos.join(m_doc.GetSepCampo());
    };
    sCodigo += ListaPDF417(kInmueblesPorPagina, presente, fila);

    QStringList totales;
    for (int nDespl : kDesplTotales)
        totales << casilla(nBase + nDespl);
    // The first total follows the list closer directly, with no field separator between them,
    // unlike the taxpayers' list of annex 1.
    return sCodigo + totales.join(m_doc.GetSepCampo()) + m_doc.GetSepFinFin();
}

// ---- Annex 8 -------------------------------------------------------------------------

QString CCodigoPDF417Pelvan::GenerarCodigoPDF417_10(int nPagina)
{
    // Handled before the page is looked up, since -1 asks for the empty form. That form leaves
    // even the mark empty: the header and 26 separators, as many as a filled section has after its
    // header (1 + 4 + 21).
    if (nPagina == -1)
        return m_doc.CModeloDoc::GenerarCodigoPDF417() + m_doc.GetSepCampo().repeated(kCamposAnexo8 - 1);
    QString sCodigo;
    // An index of another page type gives an empty text, not the empty form that -1 gives.
    if (!AbrirSeccionPDF417(nPagina, kPagina8, kMarca8, true, sCodigo))
        return QString();
    QStringList lineas;
    for (int nCasilla : kResumen)
        lineas << m_doc.EliminarCaracteresEspeciales(m_doc.GetCasilla(nCasilla, nPagina));
    // The closer is left to the caller, because annex 1 embeds this text and ends it with its own.
    return sCodigo + lineas.join(m_doc.GetSepCampo());
}

// ---- The document's names for the payload ------------------------------------------

QString CPelvanDoc::GenerarCodigoPDF417(int nPagina)
{
    // Callers of the document reach the builder through these methods, which add no checks or text
    // of their own; m_pCodigoPDF417 has to be set before any of them is called.
    return m_pCodigoPDF417->GenerarCodigoPDF417(nPagina);
}

QString CPelvanDoc::GenerarCodigoPDF417_1(int nPagina)
{
    return m_pCodigoPDF417->GenerarCodigoPDF417_1(nPagina);
}

QString CPelvanDoc::GenerarCodigoPDF417_2(int nPagina)
{
    return m_pCodigoPDF417->GenerarCodigoPDF417_2(nPagina);
}

QString CPelvanDoc::GenerarCodigoPDF417_3(int nPagina)
{
    return m_pCodigoPDF417->GenerarCodigoPDF417_3(nPagina);
}

QString CPelvanDoc::GenerarCodigoPDF417_4(int nPagina)
{
    return m_pCodigoPDF417->GenerarCodigoPDF417_4(nPagina);
}

QString CPelvanDoc::GenerarCodigoPDF417_5(int nPagina)
{
    return m_pCodigoPDF417->GenerarCodigoPDF417_5(nPagina);
}

QString CPelvanDoc::GenerarCodigoPDF417_6(int nPagina)
{
    return m_pCodigoPDF417->GenerarCodigoPDF417_6(nPagina);
}

QString CPelvanDoc::GenerarCodigoPDF417_7(int nPagina)
{
    return m_pCodigoPDF417->GenerarCodigoPDF417_7(nPagina);
}

QString CPelvanDoc::GenerarCodigoPDF417_8(int nPagina)
{
    return m_pCodigoPDF417->GenerarCodigoPDF417_8(nPagina);
}

QString CPelvanDoc::GenerarCodigoPDF417_9(int nPagina)
{
    return m_pCodigoPDF417->GenerarCodigoPDF417_9(nPagina);
}

QString CPelvanDoc::GenerarCodigoPDF417_10(int nPagina)
{
    // Passing -1 here gives the empty summary, as it does inside annex 1.
    return m_pCodigoPDF417->GenerarCodigoPDF417_10(nPagina);
}

QString CPelvanDoc::GenerarCodigoPDF417_11(int nPagina)
{
    return m_pCodigoPDF417->GenerarCodigoPDF417_11(nPagina);
}

QString CPelvanDoc::GenerarCodigoPDF417_11_Nuevo(int nPagina)
{
    // GenerarCodigoPDF417 does not use this variant, so it has to be called by name.
    return m_pCodigoPDF417->GenerarCodigoPDF417_11_Nuevo(nPagina);
}

QString CPelvanDoc::GenerarCodigoPDF417_12(int nPagina)
{
    return m_pCodigoPDF417->GenerarCodigoPDF417_12(nPagina);
}

QString CPelvanDoc::GenerarCodigoPDF417_Detalle_Causante(int nPagina)
{
    // The page type is not tested on this path: boxes 29 and 28 are read from whatever page is
    // given.
    return m_pCodigoPDF417->GenerarCodigoPDF417_Detalle_Causante(nPagina);
}

QString CPelvanDoc::Nube_Puntos_Causante_Pag_1(int nPagina)
{
    return m_pCodigoPDF417->Nube_Puntos_Causante_Pag_1(nPagina);
}

QString CPelvanDoc::Nube_Puntos_Interviniente_por_NIF(int nPagina, const QString& sNif, const QString& sNombre)
{
    // The page index is passed on but has no effect on the block, which depends on the NIF and
    // name given.
    return m_pCodigoPDF417->Nube_Puntos_Interviniente_por_NIF(nPagina, sNif, sNombre);
}

QString CPelvanDoc::Nube_Puntos_Interviniente_por_Nombre(const QString& sNombre)
{
    // The NIF written is the one stored with the participant found, so the caller needs only the
    // name.
    return m_pCodigoPDF417->Nube_Puntos_Interviniente_por_Nombre(sNombre);
}

QString CPelvanDoc::Tratar_Polizas_Beneficiarios(int nPagina)
{
    // Gives only a part of the annex 9 section, without the header, the mark or the deceased's
    // block.
    return m_pCodigoPDF417->Tratar_Polizas_Beneficiarios(nPagina);
}

QString CPelvanDoc::Tratar_Polizas_Beneficiarios_Totales(int nPagina)
{
    // Gives the list alone; the payload closer is not part of it.
    return m_pCodigoPDF417->Tratar_Polizas_Beneficiarios_Totales(nPagina);
}
