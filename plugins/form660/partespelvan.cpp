#include "form660/anexo10casillas.h"
#include "form660/constantespelvan.h"
#include "form660/paginaspelvan.h"
#include "form660/pelvandoc.h"

#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "database/intervset.h"
#include "database/participantesdeclaracion.h"
#include "foundation/codigos.h"
#include "foundation/fechasmoneda.h"

#include <QHash>

#include <algorithm>
#include <initializer_list>
#include <optional>

using namespace Pelvan;

namespace {

const QString kParentescoConyuge = QStringLiteral("CO");

const QString kFiltroRol = QStringLiteral("[CDDECLAR] = ? AND [CDROL] = ?");
const QString kOrdenParticipantes = QStringLiteral("[NUMORDEN] ASC");

constexpr int kSlotsAnexo1 = 4;

// What a party's box takes from its participant row.
enum class Campo {
    Nif,
    Nombre,
    Provincia,
    Municipio,
    Siglas,
    Via,
    Numero,
    Escalera,
    Piso,
    Puerta,
    CodigoPostal,
    Telefono,
    FechaNacimiento,
    GradoMinusvalia,
    Parentesco,
    Grupo,
    Patrimonio,
    Heredero,
    Legatario,
    Beneficiario,
    Minusvalido,
    NoMinusvalido,
};

// The boxes of one field in the four taxpayer slots of an annex-1 page.
struct stCampoSlot
{
    Campo campo;
    int aCasillas[kSlotsAnexo1];
};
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

// The box of a field in a taxpayer slot (1 to 4); 0 outside them.
int CasillaSlot(Campo campo, int nSlot)
{
    if (nSlot < 1 || nSlot > kSlotsAnexo1)
        return 0;
    for (const stCampoSlot& c : kCamposSlot)
        if (c.campo == campo)
            return c.aCasillas[nSlot - 1];
    return 0;
}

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
    if (!MismoCodigo(sTitulo, CONST_TIT_H) && !MismoCodigo(sTitulo, CONST_TIT_L)
        && !MismoCodigo(sTitulo, CONST_TITULO_SV))
        return std::nullopt;
    return MismoCodigo(sTitulo, sPropio) ? CONST_SI : CONST_NO;
}

// The value of a field for a participant row; none when the box keeps what
// it has.
std::optional<QString> Valor(const CPelvanDoc& doc, const CIntervSet& rs, Campo campo)
{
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
    return std::nullopt;
}

void EscribirParte(CPelvanDoc& doc, const CIntervSet& rs, std::initializer_list<stCampoParte> campos)
{
    for (const stCampoParte& c : campos)
        if (const std::optional<QString> valor = Valor(doc, rs, c.campo))
            doc.SetCasilla(c.nCasilla, 0, *valor);
}

// Opens, or reads again, the recordset on the declaration's rows of a role
// in their order.
void AbrirRol(CIntervSet& rs, const QString& sCodDeclar, const QString& sRol)
{
    rs.m_strFilter = kFiltroRol;
    rs.m_lstParametros = {sCodDeclar, sRol};
    rs.m_strSort = kOrdenParticipantes;
    if (rs.IsOpen())
        rs.Requery();
    else
        rs.Open(dbOpenSnapshot);
}

// Each of the declaration's heirs (its taxpayers whose title is heir) in
// their order; a database error is shown and ends the reading.
template <class TFuncion>
void ConCadaHeredero(CDaoDatabase* pDB, const QString& sCodDeclar, TFuncion&& funcion)
{
    ProtegerDao([&] {
        CIntervSet rs(pDB);
        CDaoCierre cierre(rs);
        AbrirRol(rs, sCodDeclar, CONST_ROL_SUJETO_PASIVO);
        for (; !rs.IsEOF(); rs.MoveNext())
            if (MismoCodigo(rs.m_CDTITSUC, CONST_TIT_H))
                funcion(rs);
    });
}

// The taxpayer choices of annexes 8 and 9: first box and how many.
struct stBloqueElecciones
{
    const QString& sTipo;
    int nPrimera;
    int nCasillas;
};
const stBloqueElecciones kEleccionesSujetoPasivo[] = {
    {kPagina8, 1664, 8}, {kPagina8, 1704, 8}, {kPagina8, 1760, 10},
    {kPagina9, 1823, 8}, {kPagina9, 1847, 8}, {kPagina9, 1872, 9},
};

// The spouse's answer on the habitual home (annex 2A) and the cadastral
// values of annex 8 that it keeps.
constexpr int kCasillaViviendaConyuge = 2300;
constexpr int kCasillasValorCatastral[] = {8005, 8006};

// The heir slots 1 to 4 of annex 10, which annex 1 feeds.
constexpr int kPrimeraCasillaHerederos = Anexo10::CasillaBase(Anexo10::kSlotsAnexo1) - Anexo10::kCasillasSlot + 1;
constexpr int kUltimaCasillaHerederos = Anexo10::CasillaBase(1);

} // namespace

// ---- Slot boxes --------------------------------------------------------------------------

int CPelvanDoc::Ids_Nif_Sujeto_Pasivo(int nSlot)
{
    return CasillaSlot(Campo::Nif, nSlot);
}

int CPelvanDoc::Ids_Nombre_Sujeto_Pasivo(int nSlot)
{
    return CasillaSlot(Campo::Nombre, nSlot);
}

int CPelvanDoc::Ids_Nif_Sujeto_Pasivo_11(int nSlot)
{
    return nSlot >= 1 && nSlot <= Anexo10::kSlots ? Anexo10::CasillaBase(nSlot) : 0;
}

int CPelvanDoc::Ids_Nif_Sujeto_Pasivo_Pagina_P1(int nIndice)
{
    return nIndice >= 0 && nIndice < 20 ? 8500 + nIndice : 0;
}

// ---- Rebuilding annex 1 ---------------------------------------------------------------------

void CPelvanDoc::InicializarDatosIntervinientes()
{
    // Of annex 10 only the heirs' NIF and name are the participants': each
    // heir's share and amounts follow the heir's NIF to its slot.
    const QList<stColumnasHeredero> aColumnas =
        EsDeclaracionOrdinaria() ? ColumnasHerederos() : QList<stColumnasHeredero>();
    // A taxpayer who stays keeps whether its share was typed by hand.
    QHash<QString, bool> aModificados;
    for (qsizetype n = m_aNifSujetoPasivo.size() - 1; n >= 0; --n)
        aModificados.insert(m_aNifSujetoPasivo[n], m_aImporteModificado.value(n, true));
    const CPorDefectoPaginas aMarcas = MarcasMostradas();
    LimpiarDatosIntervinientes();

    struct stRelleno
    {
        const QString& sRol;
        void (CPelvanDoc::*rellenar)(CIntervSet&);
    };
    static const stRelleno kRellenos[] = {
        {CONST_ROL_SUJETO_PASIVO, &CPelvanDoc::RellenarSujetosPasivos},
        {CONST_ROL_PRESENTADOR, &CPelvanDoc::RellenarPresentador},
        {CONST_ROL_REPRESENTANTE, &CPelvanDoc::RellenarRepresentante},
        {CONST_ROL_CAUSANTE, &CPelvanDoc::RellenarCausante},
    };
    // A failure leaves the roles after it unread.
    ProtegerDao([&] {
        CIntervSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        for (const stRelleno& relleno : kRellenos) {
            AbrirRol(rs, GetCodDeclar(), relleno.sRol);
            if (!rs.IsEOF())
                (this->*relleno.rellenar)(rs);
        }
    });
    QuitarPaginasSinSujetosPasivos();
    for (qsizetype n = 0; n < m_aNifSujetoPasivo.size() && n < m_aImporteModificado.size(); ++n)
        m_aImporteModificado[n] = aModificados.value(m_aNifSujetoPasivo[n], true);

    if (EsDeclaracionOrdinaria()) {
        DevolverColumnasHerederos(aColumnas);
        ReplicarDatosTipo8();
        ReplicarDatosTipo9();
        LimpiarValorCatastral();
    }
    ReponerPorDefecto(aMarcas);
}

void CPelvanDoc::LimpiarDatosIntervinientes()
{
    // The pages stay with what is not the parties' (the header their copies
    // take from the first page, the base amounts of annex 10): the taxpayers
    // fill them again in order, and those left over go afterwards. The
    // first annex-1 page has every box of its slots, a later one those it
    // was given.
    const int nAnexo1 = PosPag(kPagina1);
    for (int nPagina : PaginasTipo(kPagina1)) {
        const CMapaCasillas* pCasillas = GetPagina(nPagina).pCasillas;
        for (const stCampoSlot& c : kCamposSlot)
            for (int nCasilla : c.aCasillas)
                if (nPagina == nAnexo1 || (pCasillas && pCasillas->contains(nCasilla)))
                    SetCasilla(nCasilla, nPagina, QString());
    }
    for (const stCampoParte& c : kCausante)
        SetCasilla(c.nCasilla, nAnexo1, QString());
    for (const stCampoParte& c : kRepresentante)
        SetCasilla(c.nCasilla, nAnexo1, QString());
    for (const stCampoParte& c : kPresentador)
        SetCasilla(c.nCasilla, nAnexo1, QString());
    SetCasilla(kCasillaTelefonoRepresentante, nAnexo1, QStringLiteral(" "));

    if (EsDeclaracionOrdinaria())
        for (int nAnexo10 : PaginasTipo(kPagina10))
            for (int nCasilla = kPrimeraCasillaHerederos; nCasilla <= kUltimaCasillaHerederos; ++nCasilla)
                SetCasilla(nCasilla, nAnexo10, QString());

    m_aCodigosSujetoPasivo.clear();
    m_aDescripcionesSujetoPasivo.clear();
    m_aNifSujetoPasivo.clear();
    m_aImporteModificado.clear();
}

void CPelvanDoc::ReiniciarSucesion()
{
    m_bControlReparto = false;
    m_bEdicionImportes = false;
    InicializarSucesion();
}

void CPelvanDoc::QuitarPaginasSinSujetosPasivos()
{
    // Four taxpayers a page, and one page without any.
    const int nPaginas = std::max(1, int((m_aNifSujetoPasivo.size() + kSlotsAnexo1 - 1) / kSlotsAnexo1));
    const auto quitar = [&](const QString& sTipo) {
        while (NumeroPaginasTipo(sTipo) > nPaginas)
            EliminarPagina(PosPag(sTipo) + NumeroPaginasTipo(sTipo) - 1);
    };
    quitar(kPagina1);
    if (EsDeclaracionOrdinaria())
        quitar(kPagina10);
}

QList<CPelvanDoc::stColumnasHeredero> CPelvanDoc::ColumnasHerederos() const
{
    QList<stColumnasHeredero> aHerederos;
    for (int nPagina : PaginasTipo(kPagina10)) {
        const CMapaCasillas* pCasillas = GetPagina(nPagina).pCasillas;
        if (!pCasillas)
            continue;
        for (int nSlot = 1; nSlot <= Anexo10::kSlotsAnexo1; ++nSlot) {
            const int nBase = Anexo10::CasillaBase(nSlot);
            stColumnasHeredero heredero{pCasillas->value(nBase), {}};
            if (heredero.sNif.isEmpty())
                continue;
            for (int nDesp = Anexo10::DESP_PORCENTAJE; nDesp < Anexo10::kCasillasSlot; ++nDesp)
                if (const auto it = pCasillas->constFind(nBase - nDesp); it != pCasillas->constEnd())
                    heredero.aCasillas.insert(nDesp, *it);
            aHerederos << heredero;
        }
    }
    return aHerederos;
}

void CPelvanDoc::DevolverColumnasHerederos(QList<stColumnasHeredero> aHerederos)
{
    for (int nPagina : PaginasTipo(kPagina10))
        for (int nSlot = 1; nSlot <= Anexo10::kSlotsAnexo1; ++nSlot) {
            const int nBase = Anexo10::CasillaBase(nSlot);
            const QString sNif = GetCasilla(nBase, nPagina);
            // Two slots of one NIF take its columns in their order.
            const auto heredero = std::find_if(aHerederos.begin(), aHerederos.end(),
                                               [&](const stColumnasHeredero& h) { return h.sNif == sNif; });
            if (sNif.isEmpty() || heredero == aHerederos.end())
                continue;
            for (auto it = heredero->aCasillas.constBegin(); it != heredero->aCasillas.constEnd(); ++it)
                SetCasilla(nBase - it.key(), nPagina, it.value());
            aHerederos.erase(heredero);
        }
}

void CPelvanDoc::RellenarSujetosPasivos(CIntervSet& rs)
{
    const bool bOrdinaria = EsDeclaracionOrdinaria();
    const int nAnexo1 = PosPag(kPagina1);
    int nDesplazamiento = 0;
    int nSlot = 1;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        // Every fifth taxpayer goes on to a further pair of pages, made when
        // the declaration does not have it yet.
        if (nSlot > kSlotsAnexo1) {
            ++nDesplazamiento;
            nSlot = 1;
            if (NumeroPaginasTipo(kPagina1) <= nDesplazamiento) {
                const int nNueva = nAnexo1 + nDesplazamiento;
                CrearPagina(nNueva, stPagina(nNueva, kPagina1, NumeroPaginasTipo(kPagina1), true));
            }
            if (bOrdinaria && NumeroPaginasTipo(kPagina10) <= nDesplazamiento) {
                const int nNueva10 = PosPag(kPagina10) + nDesplazamiento;
                CrearPagina(nNueva10, stPagina(nNueva10, kPagina10, NumeroPaginasTipo(kPagina10), true));
            }
        }
        for (const stCampoSlot& c : kCamposSlot)
            if (const std::optional<QString> valor = Valor(*this, rs, c.campo))
                SetCasilla(c.aCasillas[nSlot - 1], nAnexo1 + nDesplazamiento, *valor);
        if (bOrdinaria) {
            const int nPagina10 = PosPag(kPagina10) + nDesplazamiento;
            const int nCasillaNif = Ids_Nif_Sujeto_Pasivo_11(nSlot);
            SetCasilla(nCasillaNif, nPagina10, rs.m_DENIF);
            SetCasilla(nCasillaNif - 1, nPagina10, QuitarSep(rs.m_DENOMBRE));
        }
        AnadirSujetoPasivo(rs);
        ++nSlot;
    }
}

void CPelvanDoc::RellenarCausante(CIntervSet& rs)
{
    EscribirParte(*this, rs, kCausante);
}

void CPelvanDoc::RellenarRepresentante(CIntervSet& rs)
{
    EscribirParte(*this, rs, kRepresentante);
}

void CPelvanDoc::RellenarPresentador(CIntervSet& rs)
{
    EscribirParte(*this, rs, kPresentador);
}

void CPelvanDoc::AnadirSujetoPasivo(const CIntervSet& rs)
{
    m_aCodigosSujetoPasivo << rs.m_DENOMBRE;
    m_aDescripcionesSujetoPasivo << rs.m_DENOMBRE;
    m_aNifSujetoPasivo << rs.m_DENIF;
    m_aImporteModificado << true;
}

void CPelvanDoc::CargarArraySujetosPasivos()
{
    m_aCodigosSujetoPasivo.clear();
    m_aDescripcionesSujetoPasivo.clear();
    m_aNifSujetoPasivo.clear();
    m_aImporteModificado.clear();
    ProtegerDao([&] {
        CIntervSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        AbrirRol(rs, GetCodDeclar(), CONST_ROL_SUJETO_PASIVO);
        for (; !rs.IsEOF(); rs.MoveNext())
            AnadirSujetoPasivo(rs);
    });
}

QStringList CPelvanDoc::HerederosSucesion()
{
    QStringList aHerederos;
    ConCadaHeredero(GetDatabase(), GetCodDeclar(), [&](const CIntervSet& rs) {
        aHerederos << QStringList{rs.m_DENIF, rs.m_CDPARENT, Time2Str(rs.m_DEFECHANAC)}.join(u'|');
    });
    aHerederos.sort();
    return aHerederos;
}

QString CPelvanDoc::ActualizarCaracSucesionConservandoCuotas()
{
    const QList<stColumnasHeredero> aColumnas = ColumnasHerederos();
    const QList<bool> aModificados = m_aImporteModificado;
    const QString sTipo = ActualizarCaracSucesion(false);
    if (sTipo.isEmpty()) {
        DevolverColumnasHerederos(aColumnas);
        m_aImporteModificado = aModificados;
    }
    return sTipo;
}

// ---- Choices that depend on the taxpayers -----------------------------------------------------

void CPelvanDoc::LimpiarSujetosPasivosInexistentes()
{
    for (int nPagina = 0; nPagina < GetNumPaginas(); ++nPagina) {
        const QString sTipo = GetPagina(nPagina).sTipoPag;
        for (const stBloqueElecciones& bloque : kEleccionesSujetoPasivo)
            if (bloque.sTipo == sTipo)
                EliminarSujetoPasivo(nPagina, bloque.nPrimera, bloque.nCasillas);
    }
}

void CPelvanDoc::EliminarSujetoPasivo(int nPagina, int nPrimera, int nCasillas)
{
    for (int nCasilla = nPrimera; nCasilla < nPrimera + nCasillas; ++nCasilla)
        if (!m_aDescripcionesSujetoPasivo.contains(GetCasilla(nCasilla, nPagina)))
            SetCasilla(nCasilla, nPagina, QString());
}

void CPelvanDoc::LimpiarValorCatastral()
{
    const int nAnexo2A = PosPag(kPagina2A);
    const int nAnexo8 = PosPag(kPagina8);
    if (EsConyuge() && GetCasilla(kCasillaViviendaConyuge, nAnexo2A) == CONST_SI)
        return;
    for (int nCasilla : kCasillasValorCatastral)
        SetCasilla(nCasilla, nAnexo8, QString());
}

// ---- Questions about the parties ------------------------------------------------------------

bool CPelvanDoc::TieneTitulo(const QString& sNif, const QString& sNombre, int nCampo) const
{
    const Campo campo = static_cast<Campo>(nCampo);
    // A legatee is also found by the NIF alone.
    const bool bSoloNif = campo == Campo::Legatario && sNombre.isEmpty();
    for (int nPagina = 0; nPagina < GetNumPaginas(); ++nPagina) {
        if (GetPagina(nPagina).sTipoPag != kPagina1)
            continue;
        for (int nSlot = 1; nSlot <= kSlotsAnexo1; ++nSlot)
            if (GetCasilla(Ids_Nif_Sujeto_Pasivo(nSlot), nPagina) == sNif &&
                (bSoloNif || GetCasilla(Ids_Nombre_Sujeto_Pasivo(nSlot), nPagina) == sNombre) &&
                GetCasilla(CasillaSlot(campo, nSlot), nPagina) == CONST_SI)
                return true;
    }
    return false;
}

bool CPelvanDoc::EsHeredero(const QString& sNif, const QString& sNombre) const
{
    return TieneTitulo(sNif, sNombre, int(Campo::Heredero));
}

bool CPelvanDoc::EsLegatario(const QString& sNif, const QString& sNombre) const
{
    return TieneTitulo(sNif, sNombre, int(Campo::Legatario));
}

bool CPelvanDoc::EsBeneficiario(const QString& sNif, const QString& sNombre) const
{
    return TieneTitulo(sNif, sNombre, int(Campo::Beneficiario));
}

bool CPelvanDoc::EsConyuge() const
{
    // The participants service, never shown, on the declaration's rows.
    CParticipantesDeclaracion participantes(GetDatabase(), GetCodDeclar());
    const int nPaginas = NumeroPaginasTipo(kPagina1);
    for (int nPagina = 0; nPagina < nPaginas; ++nPagina)
        for (int nSlot = 1; nSlot <= kSlotsAnexo1; ++nSlot) {
            const QString sNif = GetCasilla(Ids_Nif_Sujeto_Pasivo(nSlot), nPagina);
            if (sNif.isEmpty())
                continue;
            if (EsNifDelConyuge(participantes, sNif))
                return true;
        }
    return false;
}

bool CPelvanDoc::EsNifDelConyuge(CParticipantesDeclaracion& participantes, const QString& sNif)
{
    // The name plays no part in the lookup.
    return !participantes.LocalizarIntervinienteDecl(sNif, QString()).isEmpty() &&
           MismoCodigo(participantes.m_pIntervSet->m_CDPARENT, kParentescoConyuge);
}

bool CPelvanDoc::SonTodosSPBen() const
{
    return ProtegerDao(true, [&] {
        CIntervSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        AbrirRol(rs, GetCodDeclar(), CONST_ROL_SUJETO_PASIVO);
        for (; !rs.IsEOF(); rs.MoveNext())
            if (!MismoCodigo(rs.m_CDTITSUC, CONST_TITULO_SV))
                return false;
        return true;
    });
}

int CPelvanDoc::GetNumeroHerederos() const
{
    int nHerederos = 0;
    ConCadaHeredero(GetDatabase(), GetCodDeclar(), [&](const CIntervSet&) { ++nHerederos; });
    return nHerederos;
}

int CPelvanDoc::GetUsufructo() const
{
    const QDateTime devengo = Str2Time(GetCasilla(CAS_FECHA_DEVENGO, 0));
    // Without a spouse among the taxpayers, or when it cannot be read, the
    // zero date: the least usufruct.
    QDateTime nacimiento = FechaCero();
    ProtegerDao([&] {
        CIntervSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        rs.m_strFilter = kFiltroRol + QStringLiteral(" AND UPPER([CDPARENT]) = ?");
        rs.m_lstParametros = {GetCodDeclar(), CONST_ROL_SUJETO_PASIVO, kParentescoConyuge};
        rs.Open(dbOpenSnapshot);
        if (!rs.IsEOF())
            nacimiento = rs.m_DEFECHANAC;
    });
    return std::clamp(89 - Edad(nacimiento, devengo), 10, 70);
}

bool CPelvanDoc::GetCaracteristicasHeredero(const QString& sNif, const QString&, QString& sGrupo,
                                            QString& sFechaNac, QString& sGrado, QString& sParentesco) const
{
    for (QString* s : {&sGrupo, &sFechaNac, &sGrado, &sParentesco})
        s->clear();
    CParticipantesDeclaracion participantes(GetDatabase(), GetCodDeclar());
    if (participantes.LocalizarIntervinienteDecl(sNif, QString()).isEmpty())
        return false;
    const CIntervSet& fila = *participantes.m_pIntervSet;
    sGrupo = fila.m_CDGRUPO;
    sFechaNac = Time2StrView(fila.m_DEFECHANAC);
    sGrado = fila.m_DEMINUSVA ? QString::asprintf("%d", int(fila.m_DEGDOMINUSV)) : QStringLiteral("0");
    sParentesco = fila.m_CDPARENT;
    // The callers read the values only.
    return false;
}

bool CPelvanDoc::GetRelacionHerederos(const QString& sNif, const QString& sNombre, QString& sFechaNac,
                                      QString& sParentesco, QString& sGrupo, QString& sGrado, QString& sTitulo,
                                      QString& sPatrimonio) const
{
    for (QString* s : {&sFechaNac, &sParentesco, &sGrupo, &sGrado, &sTitulo, &sPatrimonio})
        s->clear();
    for (int nPagina = 0; nPagina < GetNumPaginas(); ++nPagina) {
        if (GetPagina(nPagina).sTipoPag != kPagina1)
            continue;
        for (int nSlot = 1; nSlot <= kSlotsAnexo1; ++nSlot) {
            if (GetCasilla(Ids_Nif_Sujeto_Pasivo(nSlot), nPagina) != sNif ||
                GetCasilla(Ids_Nombre_Sujeto_Pasivo(nSlot), nPagina) != sNombre)
                continue;
            const auto casilla = [&](Campo campo) { return GetCasilla(CasillaSlot(campo, nSlot), nPagina); };
            sFechaNac = casilla(Campo::FechaNacimiento);
            sParentesco = casilla(Campo::Parentesco);
            sGrupo = casilla(Campo::Grupo);
            sGrado = casilla(Campo::GradoMinusvalia);
            sPatrimonio = casilla(Campo::Patrimonio);
            sTitulo = casilla(Campo::Heredero);
            if (sTitulo.isEmpty())
                sTitulo = casilla(Campo::Legatario);
            return true;
        }
    }
    return false;
}

int CPelvanDoc::GetCodigoRecursividad() const
{
    return GetPagina(GetNumPaginaAct()).nCasRec;
}
