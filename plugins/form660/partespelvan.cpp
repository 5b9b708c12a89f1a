/*
 * Answers questions about the parties of a declaration and keeps the data that depend on them in
 * step. There are two sources: the boxes of the type "1" pages, where each taxpayer has a slot,
 * and the participant rows in the database, read by declaration code. The title questions and
 * GetRelacionHerederos use the boxes; the heir count, the usufruct and the heir's characteristics
 * use the database; EsConyuge takes NIFs from the boxes and looks up their kinship in the rows.
 * The copies of the participants themselves are left to m_pIntervinientes.
 */
#include "form660/anexo10casillas.h"
#include "form660/constantespelvan.h"
#include "form660/intervinientespelvan.h"
#include "form660/paginaspelvan.h"
#include "form660/pelvandoc.h"

#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "database/intervset.h"
#include "database/participantesdeclaracion.h"
#include "foundation/codigos.h"
#include "foundation/fechasmoneda.h"

#include <algorithm>
#include <initializer_list>

using namespace Pelvan;

namespace {

using Campo = CIntervinientesPelvan::Campo;

// Stored kinships are compared with this through MismoCodigo, or through UPPER in the filter, so
// it has to stay in capitals.
const QString kParentescoConyuge = QStringLiteral("CO");

constexpr int kSlotsAnexo1 = CIntervinientesPelvan::kSlots;

// The declaration's taxpayers of a kinship, in no order.
const QString kFiltroParentesco = QStringLiteral("[CDDECLAR] = ? AND [CDROL] = ? AND UPPER([CDPARENT]) = ?");

// Each of the declaration's heirs (its taxpayers whose title is heir) in
// their order; a database error is shown and ends the reading.
template <class TFuncion>
void ConCadaHeredero(CDaoDatabase* pDB, const QString& sCodDeclar, TFuncion&& funcion)
{
    // funcion gets the recordset at its current row, and MoveNext then changes the same object. A
    // caller must copy the fields it wants to keep.
    ProtegerDao([&] {
        CIntervSet rs(pDB);
        CDaoCierre cierre(rs);
        CIntervinientesPelvan::AbrirRol(rs, sCodDeclar, CONST_ROL_SUJETO_PASIVO);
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
// Each entry is a run of boxes: {kPagina8, 1664, 8} covers 1664 to 1671. A page type appears once
// for each of its runs, so a search must not stop at the first match.
const stBloqueElecciones kEleccionesSujetoPasivo[] = {
    {kPagina8, 1664, 8}, {kPagina8, 1704, 8}, {kPagina8, 1760, 10},
    {kPagina9, 1823, 8}, {kPagina9, 1847, 8}, {kPagina9, 1872, 9},
};

} // namespace

// ---- Slot boxes --------------------------------------------------------------------------

int CPelvanDoc::Ids_Nif_Sujeto_Pasivo(int nSlot)
{
    return CIntervinientesPelvan::CasillaSlot(Campo::Nif, nSlot);
}

int CPelvanDoc::Ids_Nombre_Sujeto_Pasivo(int nSlot)
{
    return CIntervinientesPelvan::CasillaSlot(Campo::Nombre, nSlot);
}

int CPelvanDoc::Ids_Nif_Sujeto_Pasivo_11(int nSlot)
{
    // Slots count from 1. A slot out of range gives 0, which is also the number of the accrual
    // date box, so callers must test for it before using the result.
    return nSlot >= 1 && nSlot <= Anexo10::kSlots ? Anexo10::CasillaBase(nSlot) : 0;
}

int CPelvanDoc::Ids_Nif_Sujeto_Pasivo_Pagina_P1(int nIndice)
{
    // Unlike the slots above, the index counts from 0: 0 gives box 8500, 19 gives 8519, and
    // anything else gives 0.
    return nIndice >= 0 && nIndice < 20 ? 8500 + nIndice : 0;
}

// ---- Copies of the participants (CIntervinientesPelvan) ------------------------------------

void CPelvanDoc::InicializarDatosIntervinientes()
{
    m_pIntervinientes->InicializarDatosIntervinientes();
}

void CPelvanDoc::CargarArraySujetosPasivos()
{
    m_pIntervinientes->CargarArraySujetosPasivos();
}

// ---- The succession when other heirs inherit --------------------------------------------------

void CPelvanDoc::ReiniciarSucesion()
{
    // Both flags are dropped before the succession is initialised again, so it does not start with
    // the state left by the previous heirs.
    m_bControlReparto = false;
    m_bEdicionImportes = false;
    InicializarSucesion();
}

QStringList CPelvanDoc::HerederosSucesion()
{
    QStringList aHerederos;
    ConCadaHeredero(GetDatabase(), GetCodDeclar(), [&](const CIntervSet& rs) {
        // One text per heir with NIF, kinship and birth date, so a change in any of the three
        // changes the list.
        aHerederos << QStringList{rs.m_DENIF, rs.m_CDPARENT, Time2Str(rs.m_DEFECHANAC)}.join(u'|');
    });
    // Sorted so that the same heirs read in another order give an equal list.
    aHerederos.sort();
    return aHerederos;
}

QString CPelvanDoc::ActualizarCaracSucesionConservandoCuotas()
{
    // The columns and the modified flags are copied before the update, which may overwrite them.
    // They go back together, and only when the update returns an empty text; with any other result
    // its own values stay.
    const QList<CIntervinientesPelvan::stColumnasHeredero> aColumnas = m_pIntervinientes->ColumnasHerederos();
    const QList<bool> aModificados = m_aImporteModificado;
    const QString sTipo = ActualizarCaracSucesion(false);
    if (sTipo.isEmpty()) {
        m_pIntervinientes->DevolverColumnasHerederos(aColumnas);
        m_aImporteModificado = aModificados;
    }
    return sTipo;
}

// ---- Choices that depend on the taxpayers -----------------------------------------------------

void CPelvanDoc::LimpiarSujetosPasivosInexistentes()
{
    // Every page is visited because annexes 8 and 9 can have several pages each.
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

// ---- Questions about the parties ------------------------------------------------------------

bool CPelvanDoc::TieneTitulo(const QString& sNif, const QString& sNombre, int nCampo) const
{
    // nCampo is a Campo value passed as int; it selects the title box that must hold CONST_SI.
    const Campo campo = static_cast<Campo>(nCampo);
    // A legatee is also found by the NIF alone.
    const bool bSoloNif = campo == Campo::Legatario && sNombre.isEmpty();
    for (int nPagina = 0; nPagina < GetNumPaginas(); ++nPagina) {
        if (GetPagina(nPagina).sTipoPag != kPagina1)
            continue;
        // A party can fill more than one slot, so a match without the title does not end the
        // search: the later slots and pages are still tried.
        for (int nSlot = 1; nSlot <= kSlotsAnexo1; ++nSlot)
            if (GetCasilla(Ids_Nif_Sujeto_Pasivo(nSlot), nPagina) == sNif &&
                (bSoloNif || GetCasilla(Ids_Nombre_Sujeto_Pasivo(nSlot), nPagina) == sNombre) &&
                GetCasilla(CIntervinientesPelvan::CasillaSlot(campo, nSlot), nPagina) == CONST_SI)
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
    // The count is used as the range of positions 0 to nPaginas - 1, so the type "1" pages must be
    // the first ones of the declaration.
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

// The lookup must run first, as the kinship is read from the row it leaves in m_pIntervSet. A NIF
// that is not found gives false without reading that row.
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
        CIntervinientesPelvan::AbrirRol(rs, GetCodDeclar(), CONST_ROL_SUJETO_PASIVO);
        // One taxpayer with another title settles the answer. A declaration without taxpayers
        // gives true.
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
    // After a database error this holds only the heirs read up to then.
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
        rs.m_strFilter = kFiltroParentesco;
        rs.m_lstParametros = {GetCodDeclar(), CONST_ROL_SUJETO_PASIVO, kParentescoConyuge};
        rs.Open(dbOpenSnapshot);
        // Only the first row is used, should there be more than one spouse.
        if (!rs.IsEOF())
            nacimiento = rs.m_DEFECHANAC;
    });
    // The result is 89 less the spouse's age at the accrual date, kept between 10 and 70: age 60
    // gives 29, age 15 gives 70 instead of 74, and age 85 gives 10 instead of 4.
    return std::clamp(89 - Edad(nacimiento, devengo), 10, 70);
}

bool CPelvanDoc::GetCaracteristicasHeredero(const QString& sNif, const QString&, QString& sGrupo,
                                            QString& sFechaNac, QString& sGrado, QString& sParentesco) const
{
    // Cleared first, so a NIF that is not found leaves all four texts empty.
    for (QString* s : {&sGrupo, &sFechaNac, &sGrado, &sParentesco})
        s->clear();
    CParticipantesDeclaracion participantes(GetDatabase(), GetCodDeclar());
    if (participantes.LocalizarIntervinienteDecl(sNif, QString()).isEmpty())
        return false;
    const CIntervSet& fila = *participantes.m_pIntervSet;
    sGrupo = fila.m_CDGRUPO;
    sFechaNac = Time2StrView(fila.m_DEFECHANAC);
    // A row that is found always sets the degree, with "0" for no disability, so an empty sGrado
    // tells the caller that there was no row. A fraction is cut off by the conversion to int.
    sGrado = fila.m_DEMINUSVA ? QString::asprintf("%d", int(fila.m_DEGDOMINUSV)) : QStringLiteral("0");
    sParentesco = fila.m_CDPARENT;
    // The callers read the values only.
    return false;
}

// Reads the values as they stand in the boxes, not in the database. NIF and name must both match,
// and the first such slot is used; without one the texts stay empty and the result is false.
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
            const auto casilla = [&](Campo campo) {
                return GetCasilla(CIntervinientesPelvan::CasillaSlot(campo, nSlot), nPagina);
            };
            sFechaNac = casilla(Campo::FechaNacimiento);
            sParentesco = casilla(Campo::Parentesco);
            sGrupo = casilla(Campo::Grupo);
            sGrado = casilla(Campo::GradoMinusvalia);
            sPatrimonio = casilla(Campo::Patrimonio);
            sTitulo = casilla(Campo::Heredero);
            // The title is the content of the heir box or, if that is empty, of the legatee box.
            // The text alone does not tell which of the two it came from.
            if (sTitulo.isEmpty())
                sTitulo = casilla(Campo::Legatario);
            return true;
        }
    }
    return false;
}

int CPelvanDoc::GetCodigoRecursividad() const
{
    // The number that CrearAnexos tests: a page with 0 is kept there, one with any other value is
    // deleted.
    return GetPagina(GetNumPaginaAct()).nCasRec;
}
