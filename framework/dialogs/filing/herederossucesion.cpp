/*
 * Works out what percentage of an estate goes to each heir of a succession declaration.
 * RellenarListaInterv reads the heirs and, through InterpretarParentesco, counts them by kinship
 * and sets the spouse's usufruct percentage; the later steps depend on this shared state.
 * ComprobarParentesco matches the counts against a table of intestate cases,
 * CalcularPorcionesHereditarias turns a case into portions per group, and
 * AplicarPorcionesHereditarias copies them to the heirs. The calls must come in that order, with
 * TruncarPorciones, if used, between the last two.
 */
#include "dialogs/filing/herederossucesion.h"

#include "database/excepciondao.h"
#include "database/intervset.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"

#include <cmath>

namespace {

const QString kTituloHeredero = QStringLiteral("H");
const QString kTituloOtro = QStringLiteral("O");
const QString kTituloAdquirente = QStringLiteral("A");

// The taxpayers and other acquirers of the declaration, the role compared
// without regard to case; the caller adds its title condition.
const QString kFiltroAdquirentes =
    QStringLiteral("[CDDECLAR] = ? AND (UPPER([CDROL]) = UPPER(?) OR UPPER([CDROL]) = UPPER(?))");

constexpr int kUsufructoBase = 89;
constexpr int kUsufructoMinimo = 10;
constexpr int kUsufructoMaximo = 70;

// The double nearest to one third, and the third of free disposal.
constexpr double kTercio = 0.3333333333333333;
// Already a percentage: it is added to the spouse's portion as it is, while kTercio and kMitad are
// factors that multiply the usufruct.
constexpr double kTercioLibreDisposicion = 33.33;
constexpr double kMitad = 0.5;

using C = CContadoresParentesco;
using P = CPorcionesParentesco;

// Ties a kinship code to the counter it raises and the portion it receives, so that counting and
// sharing out use the same grouping. "PA" and "MA" point to the same pair: both parents as heirs
// make nPadres 2.
struct CParentesco
{
    const char* pszCodigo;
    int C::*pContador;
    double P::*pPorcion;
};

// The kinship codes that count, each with its group.
constexpr CParentesco kParentescos[] = {
    {"HI", &C::nHijos, &P::dHijos},      {"NI", &C::nNietos, &P::dNietos},     {"PA", &C::nPadres, &P::dPadres},
    {"MA", &C::nPadres, &P::dPadres},    {"HE", &C::nHermanos, &P::dHermanos}, {"SO", &C::nSobrinos, &P::dSobrinos},
    {"CO", &C::nConyuges, &P::dConyuge},
};

// The match is exact, case included. Null means a code outside the table, which is counted in
// nOtros.
const CParentesco* BuscarParentesco(const QString& sCodigo)
{
    for (const CParentesco& p : kParentescos) {
        if (sCodigo == QLatin1String(p.pszCodigo))
            return &p;
    }
    return nullptr;
}

// A case number with the rule that selects it. The rules in the table exclude one another, so
// their order does not affect the answer.
struct CCasoAutomatico
{
    int nCaso;
    CReglaParentesco regla;
};

// The intestate cases the family decides by itself, no other kin allowed.
constexpr CReglaParentesco SoloFamilia(CCuentaHerederos hijos, CCuentaHerederos padres, CCuentaHerederos hermanos,
                                       CCuentaHerederos conyuges)
{
    return {hijos, kNinguno, padres, hermanos, kNinguno, conyuges, kNinguno, kCualquiera};
}

// Each rule demands zero grandchildren, nephews and nieces, so cases 2 to 5, 10 and 11 are not
// found here. Children together with parents, or two spouses, fit no rule either.
constexpr CCasoAutomatico kCasosAutomaticos[] = {
    {0, SoloFamilia(kAlMenosUno, kNinguno, kNinguno, kNinguno)},
    {1, SoloFamilia(kAlMenosUno, kNinguno, kNinguno, kUno)},
    {6, SoloFamilia(kNinguno, kAlMenosUno, kNinguno, kNinguno)},
    {7, SoloFamilia(kNinguno, kAlMenosUno, kNinguno, kUno)},
    {9, SoloFamilia(kNinguno, kNinguno, kAlMenosUno, kNinguno)},
    {8, SoloFamilia(kNinguno, kNinguno, kNinguno, kUno)},
};

// `dividendo / n` when there is someone to share it, else not determined.
double Repartir(double dividendo, int n)
{
    // -1 is also the value the portions start with, so an empty group stays undetermined instead
    // of dividing by zero.
    return n > 0 ? dividendo / n : -1;
}

// `resto` shared by the `n` of a group and one more, predeceased, whose
// share its `nDescendientes` split; nothing without anyone in the group.
void RepartirConPremuerto(double resto, int n, int nDescendientes, double& dGrupo, double& dDescendientes)
{
    if (n <= 0)
        return;
    // Two children and four grandchildren sharing 100 give 100 / 3 = 33.33 to each child and 33.33
    // / 4 = 8.33 to each grandchild. Without descendants the extra share is still set aside.
    dGrupo = resto / (n + 1);
    dDescendientes = Repartir(dGrupo, nDescendientes);
}

} // namespace

bool CReglaParentesco::Cumple(const CContadoresParentesco& c) const
{
    return hijos.Admite(c.nHijos) && nietos.Admite(c.nNietos) && padres.Admite(c.nPadres)
           && hermanos.Admite(c.nHermanos) && sobrinos.Admite(c.nSobrinos) && conyuges.Admite(c.nConyuges)
           && otros.Admite(c.nOtros) && herederos.Admite(c.nHerederos);
}

CHerederosSucesion::stInterviniente::stInterviniente(const QString& sNIF, const QString& sNombre,
                                                     const QString& sParentesco, const QString& sTitulo,
                                                     double dPorcentaje)
    : strNIF(sNIF)
    , strNombre(sNombre)
    , strParentesco(sParentesco)
    , strTitulo(sTitulo)
    , dPorcentaje(dPorcentaje)
{
}

CHerederosSucesion::CHerederosSucesion(const QString& sCodDeclar, const QDateTime& fechaDevengo)
    : m_sCodDeclar(sCodDeclar)
    , m_fechaDevengo(GetDate(fechaDevengo))
{
}

CHerederosSucesion::~CHerederosSucesion() = default;

void CHerederosSucesion::LimpiarContadoresParentesco()
{
    m_contadores = CContadoresParentesco();
    // Reset with the counts: a reload that finds no spouse must not keep the percentage of an
    // earlier one.
    m_nUsufructo = 0;
}

void CHerederosSucesion::InterpretarParentesco(const QString& sParentesco, const QDateTime& fechaNacimiento,
                                               const QString& sTitulo)
{
    if (const CParentesco* p = BuscarParentesco(sParentesco))
        ++(m_contadores.*(p->pContador));
    else
        ++m_contadores.nOtros;

    if (sParentesco == QLatin1String("CO")) {
        // Without a birth date the spouse counts as the oldest: the least usufruct.
        const int nUsufructo =
            fechaNacimiento.isValid() ? kUsufructoBase - Edad(fechaNacimiento, m_fechaDevengo) : kUsufructoMinimo;
        // A spouse of 59 gets 89 - 59 = 30; one of 85 would get 4 and is raised to 10.
        m_nUsufructo = qBound(kUsufructoMinimo, nUsufructo, kUsufructoMaximo);
    }
    if (sTitulo == kTituloHeredero)
        ++m_contadores.nHerederos;
}

bool CHerederosSucesion::RellenarListaInterv()
{
    m_aHerederos.clear();
    LimpiarContadoresParentesco();
    m_bHerederosCompletos = ProtegerDao(false, [this] {
        const CTesalApp* pApp = CTesalApp::Actual();
        CIntervSet rs(pApp ? pApp->m_pDB : nullptr);
        CDaoCierre cierre(rs);
        rs.m_strFilter = kFiltroAdquirentes + QStringLiteral(" AND [CDTITSUC] = ?");
        // The values follow the order of the ? marks in the filter: declaration, the two roles,
        // then the title.
        rs.m_lstParametros = {m_sCodDeclar, CONST_ROL_SUJETO_PASIVO, CONST_ROL_OTRO_ADQUIRENTE, kTituloHeredero};
        rs.Open(dbOpenSnapshot);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            m_aHerederos.append(stInterviniente(rs.m_DENIF, rs.m_DENOMBRE, rs.m_CDPARENT, rs.m_CDTITSUC, 0));
            InterpretarParentesco(rs.m_CDPARENT, rs.m_DEFECHANAC, rs.m_CDTITSUC);
        }
        return true;
    });
    return m_bHerederosCompletos;
}

bool CHerederosSucesion::RevisarTitulosNoSoportados()
{
    return ProtegerDao(false, [this] {
        const CTesalApp* pApp = CTesalApp::Actual();
        CIntervSet rs(pApp ? pApp->m_pDB : nullptr);
        CDaoCierre cierre(rs);
        rs.m_strFilter = kFiltroAdquirentes + QStringLiteral(" AND ([CDTITSUC] = ? OR [CDTITSUC] = ?)");
        rs.m_lstParametros = {m_sCodDeclar, CONST_ROL_SUJETO_PASIVO, CONST_ROL_OTRO_ADQUIRENTE, kTituloOtro,
                              kTituloAdquirente};
        rs.Open(dbOpenSnapshot);
        m_bTitulosNoSoportados = !rs.IsEOF();
        return m_bTitulosNoSoportados;
    });
}

int CHerederosSucesion::ComprobarParentesco(bool bTestamento)
{
    // A partial list could pass for a smaller family.
    if (!RellenarListaInterv() || bTestamento)
        return -1;
    for (const CCasoAutomatico& caso : kCasosAutomaticos) {
        if (Cumple(caso.regla))
            return caso.nCaso;
    }
    return -1;
}

void CHerederosSucesion::CalcularPorcionesHereditarias(bool bTestamento, int nCaso)
{
    // Back to -1 everywhere, so that no group keeps its portion from a case tried earlier. The
    // counts and the usufruct are left alone, so several cases can be tried on one read.
    m_porciones = CPorcionesParentesco();
    if (bTestamento)
        CalcularTestado(nCaso);
    else
        CalcularIntestado(nCaso);
}

void CHerederosSucesion::CalcularIntestado(int nCaso)
{
    const C& c = m_contadores;
    P& p = m_porciones;
    switch (nCaso) {
    case 0:
        p.dHijos = Repartir(100, c.nHijos);
        break;
    case 1:
        // The spouse comes first, as the children share what is left: a usufruct of 30 gives 30 /
        // 3 = 10, and two children get (100 - 10) / 2 = 45 each.
        p.dConyuge = m_nUsufructo * kTercio;
        p.dHijos = Repartir(100 - p.dConyuge, c.nHijos);
        break;
    case 2:
        RepartirConPremuerto(100, c.nHijos, c.nNietos, p.dHijos, p.dNietos);
        break;
    case 3:
        p.dConyuge = m_nUsufructo * kTercio;
        RepartirConPremuerto(100 - p.dConyuge, c.nHijos, c.nNietos, p.dHijos, p.dNietos);
        break;
    case 4:
        p.dNietos = Repartir(100, c.nNietos);
        break;
    case 5:
        p.dConyuge = m_nUsufructo * kTercio;
        p.dNietos = Repartir(100 - p.dConyuge, c.nNietos);
        break;
    case 6:
        p.dPadres = Repartir(100, c.nPadres);
        break;
    case 7:
        // Here the usufruct counts by half: 30 gives 15, and two parents get 42.5 each.
        p.dConyuge = m_nUsufructo * kMitad;
        p.dPadres = Repartir(100 - p.dConyuge, c.nPadres);
        break;
    case 8:
        p.dConyuge = 100;
        break;
    case 9:
        p.dHermanos = Repartir(100, c.nHermanos);
        break;
    case 10:
        RepartirConPremuerto(100, c.nHermanos, c.nSobrinos, p.dHermanos, p.dSobrinos);
        break;
    case 11:
        p.dSobrinos = Repartir(100, c.nSobrinos);
        break;
    // Any other number, the -1 of ComprobarParentesco included, leaves every portion at -1.
    default:
        break;
    }
}

void CHerederosSucesion::CalcularTestado(int nCaso)
{
    const C& c = m_contadores;
    P& p = m_porciones;
    switch (nCaso) {
    case 0:
        // With no heir or several the portion stays at -1, and the heirs then get -1 as well.
        if (c.nHerederos == 1)
            p.dHerederos = 100;
        break;
    case 1:
        p.dHerederos = Repartir(100, c.nHerederos);
        break;
    case 2:
    case 3:
    case 4: {
        const double dTercio = m_nUsufructo * kTercio;
        // With a usufruct of 30, case 2 gives the spouse 10, case 3 gives 10 + 33.33 = 43.33 and
        // case 4 the whole 30.
        p.dConyuge = nCaso == 2 ? dTercio : nCaso == 3 ? dTercio + kTercioLibreDisposicion : m_nUsufructo;
        p.dHijos = Repartir(100 - p.dConyuge, c.nHijos);
        break;
    }
    default:
        break;
    }
}

void CHerederosSucesion::TruncarPorciones()
{
    P& p = m_porciones;
    // 33.3333 becomes 3333 x 0.01 = 33.33. An undetermined portion survives the cut: floor(-100) x
    // 0.01 is exactly -1, which the comparison in AplicarPorcionesHereditarias needs.
    for (double* pPorcion : {&p.dHijos, &p.dConyuge, &p.dNietos, &p.dPadres, &p.dHermanos, &p.dSobrinos, &p.dHerederos})
        *pPorcion = std::floor(*pPorcion * 100) * 0.01;
}

void CHerederosSucesion::AplicarPorcionesHereditarias()
{
    for (stInterviniente& heredero : m_aHerederos) {
        if (m_porciones.dHerederos != -1) {
            heredero.dPorcentaje = heredero.strTitulo == kTituloHeredero ? m_porciones.dHerederos : 0;
        } else {
            const CParentesco* p = BuscarParentesco(heredero.strParentesco);
            // A known kinship can get -1 too, when the case gives its group nothing.
            heredero.dPorcentaje = p ? m_porciones.*(p->pPorcion) : -1;
        }
    }
}
