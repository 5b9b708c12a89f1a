/*
 * Fills the party boxes of a declaration's pages from its participant rows and keeps the taxpayer
 * lists in step with them. A rebuild sets aside what the rows do not supply, empties the boxes and
 * lists, reads the roles one after another through one recordset, drops surplus pages and puts the
 * set-aside values back by NIF. The order matters: the clearing also erases the heirs' other
 * columns of annex 10, and the page count and flags rest on the NIF list the taxpayer filler has
 * just built. Tables tie fields to boxes, and one function turns a field into its text for every
 * role.
 */
#include "form660/intervinientespelvan.h"

#include "form660/anexo10casillas.h"
#include "form660/constantespelvan.h"
#include "form660/paginaspelvan.h"
#include "form660/pelvandoc.h"

#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "database/intervset.h"
#include "foundation/codigos.h"
#include "foundation/fechasmoneda.h"

#include <QHash>

#include <algorithm>
#include <initializer_list>
#include <optional>

using namespace Pelvan;

using Campo = CIntervinientesPelvan::Campo;

namespace {

// The two placeholders take their values in this order, so AbrirRol must list the declaration code
// before the role.
const QString kFiltroRol = QStringLiteral("[CDDECLAR] = ? AND [CDROL] = ?");
const QString kOrdenParticipantes = QStringLiteral("[NUMORDEN] ASC");

constexpr int kSlotsAnexo1 = CIntervinientesPelvan::kSlots;

// The boxes of one field in the four taxpayer slots of an annex-1 page.
struct stCampoSlot
{
    Campo campo;
    // Indexed by slot minus one: the NIF of slot 3 is aCasillas[2], box 65.
    int aCasillas[kSlotsAnexo1];
};
// The boxes are listed because no fixed step leads from slot to slot: Telefono goes from 122 to
// 133 and then to 145, and Patrimonio skips 138 between Grupo's 137 and its own 139.
const stCampoSlot kCamposSlot[] = {
    {Campo::Nif, {87, 77, 65, 53}},
    {Campo::Nombre, {88, 76, 64, 52}},
    {Campo::Provincia, {89, 75, 63, 51}},
    {Campo::Municipio, {86, 74, 62, 50}},
    {Campo::Siglas, {84, 72, 60, 48}},
    {Campo::Via, {83, 71, 59, 47}},
    {Campo::Numero, {82, 70, 58, 46}},
    {Campo::Escalera, {80, 68, 56, 44}},
    {Campo::Piso, {79, 67, 55, 43}},
    {Campo::Puerta, {78, 66, 54, 42}},
    {Campo::CodigoPostal, {85, 73, 61, 49}},
    {Campo::Telefono, {122, 133, 145, 157}},
    {Campo::FechaNacimiento, {123, 134, 146, 158}},
    {Campo::GradoMinusvalia, {124, 135, 147, 159}},
    {Campo::Parentesco, {125, 136, 148, 160}},
    {Campo::Grupo, {126, 137, 149, 161}},
    {Campo::Patrimonio, {127, 139, 150, 162}},
    {Campo::Heredero, {128, 140, 151, 163}},
    {Campo::Legatario, {129, 141, 152, 164}},
    {Campo::Beneficiario, {130, 142, 153, 165}},
    {Campo::Minusvalido, {131, 143, 154, 166}},
    {Campo::NoMinusvalido, {132, 144, 156, 167}},
};

// The other parties, each on page 0 from the first row of its role.
struct stCampoParte
{
    Campo campo;
    int nCasilla;
};
const std::initializer_list<stCampoParte> kCausante = {
    {Campo::Nif, 29},    {Campo::Nombre, 28}, {Campo::Provincia, 27}, {Campo::Municipio, 26},
    {Campo::Siglas, 24}, {Campo::Via, 23},    {Campo::Numero, 22},    {Campo::Escalera, 20},
    {Campo::Piso, 19},   {Campo::Puerta, 18}, {Campo::CodigoPostal, 25},
};
// Nombre stands twice on purpose of the layout: the representative's name goes to box 16 and to
// box 1.
const std::initializer_list<stCampoParte> kRepresentante = {
    {Campo::Nif, 17},         {Campo::Nombre, 16},    {Campo::Nombre, 1}, {Campo::Provincia, 15},
    {Campo::Municipio, 14},   {Campo::Siglas, 12},    {Campo::Via, 11},   {Campo::Numero, 10},
    {Campo::Escalera, 8},     {Campo::Piso, 7},       {Campo::Puerta, 6}, {Campo::CodigoPostal, 13},
    {Campo::Telefono, 179},
};
const std::initializer_list<stCampoParte> kPresentador = {
    {Campo::Nif, 180},
    {Campo::Nombre, 181},
    {Campo::Telefono, 182},
};
// Written as a blank when there is no representative.
constexpr int kCasillaTelefonoRepresentante = 179;

// The succession titles of the three flags of a slot, in any case.
std::optional<QString> FlagTitulo(const QString& sTitulo, const QString& sPropio)
{
    // A title that is none of the three gives no value, so none of the three flag boxes is
    // written; after a rebuild's clearing they stay empty rather than showing "N".
    if (!MismoCodigo(sTitulo, CONST_TIT_H) && !MismoCodigo(sTitulo, CONST_TIT_L)
        && !MismoCodigo(sTitulo, CONST_TITULO_SV))
        return std::nullopt;
    // With the heir title the three calls for a slot give "S" for Heredero and "N" for Legatario
    // and Beneficiario.
    return MismoCodigo(sTitulo, sPropio) ? CONST_SI : CONST_NO;
}

// The value of a field for a participant row; none when the box keeps what
// it has.
std::optional<QString> Valor(const CPelvanDoc& doc, const CIntervSet& rs, Campo campo)
{
    // Only the three succession flags can come back without a value. An empty text column still
    // counts as a value and is written as empty text.
    switch (campo) {
    case Campo::Nif:
        return rs.m_DENIF;
    case Campo::Nombre:
        return doc.QuitarSep(rs.m_DENOMBRE);
    case Campo::Provincia:
        return rs.m_CDPROVIN;
    case Campo::Municipio:
        return rs.m_CDMUNICI;
    case Campo::Siglas:
        return rs.m_CDSIGLAS;
    case Campo::Via:
        return rs.m_DENOMVIA;
    case Campo::Numero:
        return rs.m_DENUMERO;
    case Campo::Escalera:
        return rs.m_DEESCALE;
    case Campo::Piso:
        return rs.m_DEPISO;
    case Campo::Puerta:
        return rs.m_DEPUERTA;
    case Campo::CodigoPostal:
        return rs.m_DECODPOS;
    case Campo::Telefono:
        return rs.m_DETLF;
    case Campo::FechaNacimiento:
        return Time2Str(rs.m_DEFECHANAC);
    case Campo::GradoMinusvalia:
        // The degree is formatted with no decimals, unlike the amounts, which have two.
        return Double2Currency(rs.m_DEGDOMINUSV, 0, true, false);
    case Campo::Parentesco:
        return rs.m_CDPARENT;
    case Campo::Grupo:
        return rs.m_CDGRUPO;
    case Campo::Patrimonio:
        return rs.m_DEPATRIMON;
    case Campo::Heredero:
        return FlagTitulo(rs.m_CDTITSUC, CONST_TIT_H);
    case Campo::Legatario:
        return FlagTitulo(rs.m_CDTITSUC, CONST_TIT_L);
    case Campo::Beneficiario:
        return FlagTitulo(rs.m_CDTITSUC, CONST_TITULO_SV);
    case Campo::Minusvalido:
        return rs.m_DEMINUSVA ? CONST_SI : CONST_NO;
    case Campo::NoMinusvalido:
        return rs.m_DEMINUSVA ? CONST_NO : CONST_SI;
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return std::nullopt;
}

void EscribirParte(CPelvanDoc& doc, const CIntervSet& rs, std::initializer_list<stCampoParte> campos)
{
    // The recordset is not moved here, so a party comes from the row it stands on, and further
    // rows of the same role are ignored.
    for (const stCampoParte& c : campos)
        if (const std::optional<QString> valor = Valor(doc, rs, c.campo))
            doc.SetCasilla(c.nCasilla, 0, *valor);
}

// The spouse's answer on the habitual home (annex 2A) and the cadastral
// values of annex 8 that it keeps.
constexpr int kCasillaViviendaConyuge = 2300;
constexpr int kCasillasValorCatastral[] = {8005, 8006};

// The heir slots 1 to 4 of annex 10, which annex 1 feeds.
constexpr int kPrimeraCasillaHerederos = Anexo10::CasillaBase(Anexo10::kSlotsAnexo1) - Anexo10::kCasillasSlot + 1;
// Boxes count downwards from a slot's base, and slot 4 has the lowest base. The range therefore
// runs from the last box of slot 4 up to the NIF box of slot 1.
constexpr int kUltimaCasillaHerederos = Anexo10::CasillaBase(1);

} // namespace

// Only a reference is kept, so the document must outlive this object.
CIntervinientesPelvan::CIntervinientesPelvan(CPelvanDoc& doc)
    : m_doc(doc)
{
}

int CIntervinientesPelvan::CasillaSlot(Campo campo, int nSlot)
{
    // The check keeps the index below within the four boxes of a row. CasillaSlot(Campo::Nombre,
    // 2) gives 76, and slot 0 or 5 gives 0.
    if (nSlot < 1 || nSlot > kSlotsAnexo1)
        return 0;
    for (const stCampoSlot& c : kCamposSlot)
        if (c.campo == campo)
            return c.aCasillas[nSlot - 1];
    return 0;
}

void CIntervinientesPelvan::AbrirRol(CIntervSet& rs, const QString& sCodDeclar, const QString& sRol)
{
    // Filter, parameters and sort are set before the recordset is opened or requeried, which lets
    // one recordset serve role after role.
    rs.m_strFilter = kFiltroRol;
    rs.m_lstParametros = {sCodDeclar, sRol};
    rs.m_strSort = kOrdenParticipantes;
    if (rs.IsOpen())
        rs.Requery();
    else
        rs.Open(dbOpenSnapshot);
}

// ---- Rebuilding annex 1 ---------------------------------------------------------------------

void CIntervinientesPelvan::InicializarDatosIntervinientes()
{
    // Of annex 10 only the heirs' NIF and name are the participants': each
    // heir's share and amounts follow the heir's NIF to its slot.
    const QList<stColumnasHeredero> aColumnas =
        m_doc.EsDeclaracionOrdinaria() ? ColumnasHerederos() : QList<stColumnasHeredero>();
    // A taxpayer who stays keeps whether its share was typed by hand.
    QHash<QString, bool> aModificados;
    // Walking backwards makes the first of two equal NIFs win, because a later insert replaces the
    // earlier one. With flags false and true for the same NIF, false is kept. A NIF without a flag
    // counts as true.
    for (qsizetype n = m_doc.m_aNifSujetoPasivo.size() - 1; n >= 0; --n)
        aModificados.insert(m_doc.m_aNifSujetoPasivo[n], m_doc.m_aImporteModificado.value(n, true));
    // Taken before the clearing, which would otherwise empty the boxes the marks are read from.
    const CTesalDoc::CPorDefectoPaginas aMarcas = m_doc.MarcasMostradas();
    LimpiarDatosIntervinientes();

    struct stRelleno
    {
        const QString& sRol;
        void (CIntervinientesPelvan::*rellenar)(CIntervSet&);
    };
    // Taxpayers are read first, so an error in a later role still leaves their slots and lists
    // filled.
    static const stRelleno kRellenos[] = {
        {CONST_ROL_SUJETO_PASIVO, &CIntervinientesPelvan::RellenarSujetosPasivos},
        {CONST_ROL_PRESENTADOR, &CIntervinientesPelvan::RellenarPresentador},
        {CONST_ROL_REPRESENTANTE, &CIntervinientesPelvan::RellenarRepresentante},
        {CONST_ROL_CAUSANTE, &CIntervinientesPelvan::RellenarCausante},
    };
    // A failure leaves the roles after it unread.
    ProtegerDao([&] {
        CIntervSet rs(m_doc.GetDatabase());
        CDaoCierre cierre(rs);
        for (const stRelleno& relleno : kRellenos) {
            AbrirRol(rs, m_doc.GetCodDeclar(), relleno.sRol);
            // A role without rows leaves its boxes as the clearing left them.
            if (!rs.IsEOF())
                (this->*relleno.rellenar)(rs);
        }
    });
    QuitarPaginasSinSujetosPasivos();
    QList<bool>& aImporteModificado = m_doc.m_aImporteModificado;
    // The filler has appended true for everyone; this puts back the flag of those who were there
    // before, while a new NIF stays true.
    for (qsizetype n = 0; n < m_doc.m_aNifSujetoPasivo.size() && n < aImporteModificado.size(); ++n)
        aImporteModificado[n] = aModificados.value(m_doc.m_aNifSujetoPasivo[n], true);

    if (m_doc.EsDeclaracionOrdinaria()) {
        DevolverColumnasHerederos(aColumnas);
        m_doc.ReplicarDatosTipo8();
        m_doc.ReplicarDatosTipo9();
        // Emptied after the replication, so that nothing it leaves in these two boxes remains.
        LimpiarValorCatastral();
    }
    // Comes last because it depends on which boxes the whole rebuild has left empty.
    m_doc.ReponerPorDefecto(aMarcas);
}

void CIntervinientesPelvan::LimpiarDatosIntervinientes()
{
    // The pages stay with what is not the parties' (the header their copies
    // take from the first page, the base amounts of annex 10): the taxpayers
    // fill them again in order, and those left over go afterwards. The
    // first annex-1 page has every box of its slots, a later one those it
    // was given.
    const int nAnexo1 = m_doc.PosPag(kPagina1);
    for (int nPagina : m_doc.PaginasTipo(kPagina1)) {
        const CMapaCasillas* pCasillas = m_doc.GetPagina(nPagina).pCasillas;
        for (const stCampoSlot& c : kCamposSlot)
            for (int nCasilla : c.aCasillas)
                if (nPagina == nAnexo1 || (pCasillas && pCasillas->contains(nCasilla)))
                    m_doc.SetCasilla(nCasilla, nPagina, QString());
    }
    for (const std::initializer_list<stCampoParte>& parte : {kCausante, kRepresentante, kPresentador})
        for (const stCampoParte& c : parte)
            m_doc.SetCasilla(c.nCasilla, nAnexo1, QString());
    // Box 179 is also in the representative's table, so the blank must follow the loop that
    // empties it. A representative's row later overwrites it.
    m_doc.SetCasilla(kCasillaTelefonoRepresentante, nAnexo1, QStringLiteral(" "));

    // The range covers whole slots, not just NIF and name, so ColumnasHerederos must have run
    // before this.
    if (m_doc.EsDeclaracionOrdinaria())
        for (int nAnexo10 : m_doc.PaginasTipo(kPagina10))
            for (int nCasilla = kPrimeraCasillaHerederos; nCasilla <= kUltimaCasillaHerederos; ++nCasilla)
                m_doc.SetCasilla(nCasilla, nAnexo10, QString());

    VaciarSujetosPasivos();
}

void CIntervinientesPelvan::QuitarPaginasSinSujetosPasivos()
{
    // Four taxpayers a page, and one page without any.
    const int nPaginas =
        std::max(1, int((m_doc.m_aNifSujetoPasivo.size() + kSlotsAnexo1 - 1) / kSlotsAnexo1));
    // Pages go from the last one back, its position being that of the first plus the count minus
    // one. This relies on the pages of a type standing together, and the count is asked again
    // after each removal.
    const auto quitar = [&](const QString& sTipo) {
        while (m_doc.NumeroPaginasTipo(sTipo) > nPaginas)
            m_doc.EliminarPagina(m_doc.PosPag(sTipo) + m_doc.NumeroPaginasTipo(sTipo) - 1);
    };
    quitar(kPagina1);
    if (m_doc.EsDeclaracionOrdinaria())
        quitar(kPagina10);
}

QList<CIntervinientesPelvan::stColumnasHeredero> CIntervinientesPelvan::ColumnasHerederos() const
{
    QList<stColumnasHeredero> aHerederos;
    for (int nPagina : m_doc.PaginasTipo(kPagina10)) {
        const CMapaCasillas* pCasillas = m_doc.GetPagina(nPagina).pCasillas;
        if (!pCasillas)
            continue;
        for (int nSlot = 1; nSlot <= Anexo10::kSlotsAnexo1; ++nSlot) {
            const int nBase = Anexo10::CasillaBase(nSlot);
            stColumnasHeredero heredero{pCasillas->value(nBase), {}};
            // A slot without a NIF is left out, as nothing could match its columns to a slot
            // later.
            if (heredero.sNif.isEmpty())
                continue;
            // Columns are stored by their distance below the NIF box, not by box number, so an
            // heir who moves from slot 3 to slot 1 gets them at the same distances there. A box
            // the page lacks is not recorded.
            for (int nDesp = Anexo10::DESP_PORCENTAJE; nDesp < Anexo10::kCasillasSlot; ++nDesp)
                if (const auto it = pCasillas->constFind(nBase - nDesp); it != pCasillas->constEnd())
                    heredero.aCasillas.insert(nDesp, *it);
            aHerederos << heredero;
        }
    }
    return aHerederos;
}

void CIntervinientesPelvan::DevolverColumnasHerederos(QList<stColumnasHeredero> aHerederos)
{
    for (int nPagina : m_doc.PaginasTipo(kPagina10))
        for (int nSlot = 1; nSlot <= Anexo10::kSlotsAnexo1; ++nSlot) {
            const int nBase = Anexo10::CasillaBase(nSlot);
            const QString sNif = m_doc.GetCasilla(nBase, nPagina);
            const auto heredero = std::find_if(aHerederos.begin(), aHerederos.end(),
                                               [&](const stColumnasHeredero& h) { return h.sNif == sNif; });
            // An heir who is no longer a participant matches no slot, and the columns saved for
            // that NIF are dropped.
            if (sNif.isEmpty() || heredero == aHerederos.end())
                continue;
            for (auto it = heredero->aCasillas.constBegin(); it != heredero->aCasillas.constEnd(); ++it)
                m_doc.SetCasilla(nBase - it.key(), nPagina, it.value());
            // Taking the entry out lets a second slot with the same NIF find the next one. It ends
            // the use of the iterator, so it must follow the copying loop.
            aHerederos.erase(heredero);
        }
}

void CIntervinientesPelvan::RellenarSujetosPasivos(CIntervSet& rs)
{
    const bool bOrdinaria = m_doc.EsDeclaracionOrdinaria();
    const int nAnexo1 = m_doc.PosPag(kPagina1);
    // Offset and slot give the place of a row: the sixth taxpayer has offset 1 and slot 2, on the
    // second page of each type.
    int nDesplazamiento = 0;
    int nSlot = 1;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        // Every fifth taxpayer goes on to a further pair of pages, made when
        // the declaration does not have it yet.
        if (nSlot > kSlotsAnexo1) {
            ++nDesplazamiento;
            nSlot = 1;
            // Pages left by an earlier rebuild are reused: with two pages and offset 1 nothing is
            // created.
            if (m_doc.NumeroPaginasTipo(kPagina1) <= nDesplazamiento) {
                const int nNueva = nAnexo1 + nDesplazamiento;
                m_doc.CrearPagina(nNueva,
                                  CTesalDoc::stPagina(nNueva, kPagina1, m_doc.NumeroPaginasTipo(kPagina1), true));
            }
            if (bOrdinaria && m_doc.NumeroPaginasTipo(kPagina10) <= nDesplazamiento) {
                // The position is asked after the annex-1 page has gone in, since an insertion
                // before annex 10 moves it. The row's own annex-10 page is looked up afresh below
                // for the same reason.
                const int nNueva10 = m_doc.PosPag(kPagina10) + nDesplazamiento;
                m_doc.CrearPagina(nNueva10,
                                  CTesalDoc::stPagina(nNueva10, kPagina10, m_doc.NumeroPaginasTipo(kPagina10), true));
            }
        }
        for (const stCampoSlot& c : kCamposSlot)
            if (const std::optional<QString> valor = Valor(m_doc, rs, c.campo))
                m_doc.SetCasilla(c.aCasillas[nSlot - 1], nAnexo1 + nDesplazamiento, *valor);
        if (bOrdinaria) {
            const int nPagina10 = m_doc.PosPag(kPagina10) + nDesplazamiento;
            const int nCasillaNif = Anexo10::CasillaBase(nSlot);
            m_doc.SetCasilla(nCasillaNif, nPagina10, rs.m_DENIF);
            m_doc.SetCasilla(nCasillaNif - Anexo10::DESP_NOMBRE, nPagina10, m_doc.QuitarSep(rs.m_DENOMBRE));
        }
        // One entry per row, in reading order, so list index n belongs to page offset n / 4 and
        // slot n % 4 + 1.
        AnadirSujetoPasivo(rs);
        ++nSlot;
    }
}

void CIntervinientesPelvan::RellenarCausante(CIntervSet& rs)
{
    EscribirParte(m_doc, rs, kCausante);
}

void CIntervinientesPelvan::RellenarRepresentante(CIntervSet& rs)
{
    EscribirParte(m_doc, rs, kRepresentante);
}

void CIntervinientesPelvan::RellenarPresentador(CIntervSet& rs)
{
    EscribirParte(m_doc, rs, kPresentador);
}

void CIntervinientesPelvan::LimpiarValorCatastral()
{
    const int nAnexo2A = m_doc.PosPag(kPagina2A);
    const int nAnexo8 = m_doc.PosPag(kPagina8);
    // Being the spouse is not enough: with "N" or nothing in box 2300 the values are still
    // emptied.
    if (m_doc.EsConyuge() && m_doc.GetCasilla(kCasillaViviendaConyuge, nAnexo2A) == CONST_SI)
        return;
    for (int nCasilla : kCasillasValorCatastral)
        m_doc.SetCasilla(nCasilla, nAnexo8, QString());
}

// ---- The taxpayer lists ----------------------------------------------------------------------

void CIntervinientesPelvan::CargarArraySujetosPasivos()
{
    // The lists are emptied outside the protected read, so after an error they hold just the rows
    // read until then. Every flag starts again as true here, as no earlier ones are kept.
    VaciarSujetosPasivos();
    ProtegerDao([&] {
        CIntervSet rs(m_doc.GetDatabase());
        CDaoCierre cierre(rs);
        AbrirRol(rs, m_doc.GetCodDeclar(), CONST_ROL_SUJETO_PASIVO);
        for (; !rs.IsEOF(); rs.MoveNext())
            AnadirSujetoPasivo(rs);
    });
}

void CIntervinientesPelvan::AnadirSujetoPasivo(const CIntervSet& rs)
{
    // The four lists run in parallel and must grow together, because one index stands for the same
    // taxpayer in all of them. Codes and descriptions both hold the name as stored, without the
    // QuitarSep applied to the boxes.
    m_doc.m_aCodigosSujetoPasivo << rs.m_DENOMBRE;
    m_doc.m_aDescripcionesSujetoPasivo << rs.m_DENOMBRE;
    m_doc.m_aNifSujetoPasivo << rs.m_DENIF;
    m_doc.m_aImporteModificado << true;
}

void CIntervinientesPelvan::VaciarSujetosPasivos()
{
    m_doc.m_aCodigosSujetoPasivo.clear();
    m_doc.m_aDescripcionesSujetoPasivo.clear();
    m_doc.m_aNifSujetoPasivo.clear();
    m_doc.m_aImporteModificado.clear();
}
