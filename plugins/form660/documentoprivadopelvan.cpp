#include "form660/anexo1casillas.h"
#include "form660/paginaspelvan.h"
#include "form660/pelvandoc.h"
#include "form660/polizaspelvan.h"

#include "database/segurosvidasets.h"
#include "database/participantesdeclaracion.h"
#include "foundation/codigos.h"
#include "foundation/fechasmoneda.h"
#include "form660/columnasanexopelvan.h"

#include <QDate>
#include <functional>
#include <initializer_list>

// The private inheritance statement: the heirs, the assets, charges,
// additions and legacies of the estate and the life-insurance policies,
// copied from the other pages into the pages "P1" to "P5".

using namespace Pelvan;
using namespace Pelvan::Anexo1;

struct CPelvanDoc::stLista
{
    const QString& sTipo;
    int nLineas;
    int nPagina;
    int nLinea = 0;
};

namespace {

// Page "P1".
constexpr int kHerederosP1 = 20;
constexpr int kNifHeredero = 8500;
constexpr int kNombreHeredero = 8520;
enum : int {
    CAS_P1_DIA_MUERTE = 8497,
    CAS_P1_MES_MUERTE = 8498,
    CAS_P1_ANIO_MUERTE = 8499,
    // The filer's five boxes from here: name, NIF, street, municipality,
    // province.
    CAS_P1_NOMBRE_PRESENTADOR = 8540,
    CAS_P1_NOMBRE_CAUSANTE = 8545,
    CAS_P1_NIF_CAUSANTE = 8546,
    CAS_P1_DOMICILIO_CAUSANTE = 8547,
    CAS_P1_MUNICIPIO_CAUSANTE = 8548,
};

// Page "P4": the request's date and signatory.
enum : int {
    CAS_P4_DIA = 8645,
    CAS_P4_MES = 8646,
    CAS_P4_ANIO = 8647,
    CAS_P4_FIRMANTE = 8648,
};

const QString kMarcaSi = QStringLiteral("S");
const QString kMarcaPrivativo = QStringLiteral("P");
const QChar kBlanco = u' ';

// A list of the statement: its page type, its lines a page and the boxes
// of its line 0 (description, declared value, the person's name when it
// has one).
struct stDestino
{
    const QString& sTipo;
    int nLineas;
    int nDescripcion;
    int nValor;
    int nNombre = 0;
};
const stDestino kInmuebles = {kPaginaP2, 12, 9300, 9312};
const stDestino kMuebles = {kPaginaP2, 12, 9324, 9336};
const stDestino kCargas = {kPaginaP2, 10, 9348, 9358};
const stDestino kAdicionesCaudal = {kPaginaP3, 10, 8550, 8560};
const stDestino kAdicionesPorcion = {kPaginaP3, 4, 8570, 8574, 8578};
const stDestino kLegados = {kPaginaP3, 4, 8582, 8586, 8590};

// What a part of a line's description takes from a row of an annex page,
// all boxes of row 0 (row r adds r).
enum class Parte {
    Casilla,   // the box
    Lugar,     // the place name; without it the polygon, then the parcel
    Municipio, // the name of the municipality coded in nOtra of the province in nCasilla
};
struct stParte
{
    Parte parte;
    int nCasilla;
    int nOtra = 0;
    int nUltima = 0;
};

// When a row's value counts whole: always, with "S" in its mark box (the
// property annexes) or with "P" (the others); at half otherwise.
enum class Titularidad { Entera, MarcaSi, MarcaP };

// The rows of one section of an annex page type that become lines.
struct stSeccion
{
    const QString& sTipo;
    int nFilas;
    // A row with an empty test box ends the page's rows, or is skipped.
    bool bVaciaTermina;
    int nPrueba;
    std::initializer_list<stParte> descripcion;
    Titularidad titularidad;
    int nMarca;
    int nValor;
    // The box of the person whose name the line carries.
    int nNif = 0;
};

const stSeccion kUrbanosVardel = {kPagina2A, 4, false, 2309,
                                  {{Parte::Casilla, 2353}, {Parte::Casilla, 2309}, {Parte::Casilla, 2313},
                                   {Parte::Casilla, 2317}, {Parte::Municipio, 2341, 2345}},
                                  Titularidad::MarcaSi, 2301, 2409};
const stSeccion kUrbanosFuera = {kPagina2B, 4, true, 2509,
                                 {{Parte::Casilla, 2553}, {Parte::Casilla, 2509}, {Parte::Casilla, 2513},
                                  {Parte::Casilla, 2517}, {Parte::Municipio, 2541, 2545}},
                                 Titularidad::MarcaSi, 2501, 2609};
const stSeccion kRusticosVardel = {kPagina3A, 4, true, 2752,
                                   {{Parte::Casilla, 2784}, {Parte::Lugar, 2756, 2760, 2764},
                                    {Parte::Municipio, 2748, 2752}},
                                   Titularidad::MarcaSi, 2740, 2812};
const stSeccion kRusticosFuera = {kPagina3B, 4, true, 2842,
                                  {{Parte::Casilla, 2874}, {Parte::Lugar, 2846, 2850, 2854},
                                   {Parte::Municipio, 2838, 2842}},
                                  Titularidad::MarcaSi, 2830, 2902};

const stSeccion kCuentas = {kPagina5, 4, true, 2925, {{Parte::Casilla, 2925}, {Parte::Casilla, 2929}},
                            Titularidad::MarcaP, 2913, 2933};
const stSeccion kValoresNegociados = {kPagina5, 4, true, 2952, {{Parte::Casilla, 2952}}, Titularidad::MarcaP, 2940,
                                      2964};
const stSeccion kValoresNoNegociados = {kPagina5, 4, true, 2987, {{Parte::Casilla, 2987}}, Titularidad::MarcaP, 2971,
                                        2999};
const stSeccion kVehiculos = {kPagina5, 4, true, 3022, {{Parte::Casilla, 3022}}, Titularidad::MarcaP, 3006, 3026};
const stSeccion kOtrosBienes = {kPagina5, 3, true, 3042, {{Parte::Casilla, 3042}}, Titularidad::MarcaP, 3033, 3045};

const stSeccion kDeudas = {kPagina6, 4, true, 3557, {{Parte::Casilla, 3557}}, Titularidad::MarcaP, 3549, 3561};
const stSeccion kGastos = {kPagina6, 3, true, 3568, {{Parte::Casilla, 3568}}, Titularidad::Entera, 0, 3571};
const stSeccion kBienesCaudal = {kPagina6, 3, true, 3509, {{Parte::Casilla, 3509}}, Titularidad::MarcaP, 3500, 3512};
const stSeccion kBienesPorcion = {kPagina6, 3, true, 3575, {{Parte::Casilla, 3575}}, Titularidad::MarcaP, 3518, 3530,
                                  3527};
const stSeccion kDonaciones = {kPagina6, 2, true, 3540, {{Parte::Casilla, 3540}}, Titularidad::MarcaP, 3536, 3544,
                               3542};
const stSeccion kLegadosAnexo7 = {kPagina7, 4, false, 3792, {{Parte::Casilla, 3792}}, Titularidad::MarcaP, 3784, 3800,
                                  3796};

// Annex 4: one line per activity, its boxes on each page of the activity.
constexpr int kCasNumActividad = 4500;
constexpr int kCasDescActividad = 4505;
constexpr int kCasSiglasActividad = 4511;
constexpr int kCasViaActividad = 4512;

// The statement's pages, created in this order.
const QString* const kPaginasDocumento[] = {&kPaginaP1, &kPaginaP2, &kPaginaP3, &kPaginaP4};

// Three policies a page, six beneficiaries under each: block s has the
// company at 8600 + s, the contract date at 8603 + s and the policy at
// 8606 + s, line j of block s the name at 8609 + 6s + j and the amount at
// 8627 + 6s + j.
const stDisposicionPolizas kDisposicionP4 = {
    .sTipoPrimera = kPaginaP4,
    .sTipoSiguientes = kPaginaP5,
    .nPrimeraRecurrencia = 1,
    .nBloques = 3,
    .nLineas = 6,
    .contrato = {{CampoContrato::Fecha, {8603, 1}},
                 {CampoContrato::Compania, {8600, 1}},
                 {CampoContrato::Poliza, {8606, 1}}},
    .lineas = {{CampoBeneficiario::Nombre, {8609, 6}}, {CampoBeneficiario::Importe, {8627, 6}}},
    .pTextoFecha = &TextoFechaContrato,
};

// The letter presenting the policies.
enum : int {
    // The filer's five boxes, as on "P1".
    CAS_S1_NOMBRE_PRESENTADOR = 8650,
    CAS_S1_CAUSANTE_REPRESENTADOS = 8655,
    CAS_S1_DIA_MUERTE = 8656,
    CAS_S1_MES_MUERTE = 8657,
    CAS_S1_ANIO_MUERTE = 8658,
    CAS_S1_NOMBRE_CAUSANTE = 8659,
    CAS_S1_NIF_CAUSANTE = 8660,
    CAS_S1_DIA = 8679,
    CAS_S1_MES = 8680,
    CAS_S1_ANIO = 8681,
};

// Its annex: four policies a page, five beneficiaries under each: block s
// has the contract date at 8682 + s, the company at 8686 + s and the policy
// at 8690 + s, line j of block s the NIF at 8694 + 5s + j, the name at
// 8714 + 5s + j and the amount at 8734 + 5s + j. A page inserted for the
// beneficiaries repeats the whole policy header of the page before it.
const stDisposicionPolizas kDisposicionS2 = {
    .sTipoPrimera = kPaginaS2,
    .sTipoSiguientes = kPaginaS2,
    .nPrimeraRecurrencia = 0,
    .nBloques = 4,
    .nLineas = 5,
    .contrato = {{CampoContrato::Fecha, {8682, 1}},
                 {CampoContrato::Compania, {8686, 1}},
                 {CampoContrato::Poliza, {8690, 1}}},
    .lineas = {{CampoBeneficiario::Nif, {8694, 5}},
               {CampoBeneficiario::Nombre, {8714, 5}},
               {CampoBeneficiario::Importe, {8734, 5}}},
    .pNuevaPagina = &CPelvanDoc::ReplicarDatosTipoS2,
    .pTextoFecha = &TextoFechaContrato,
};

QString Unir(std::initializer_list<QString> partes)
{
    return QStringList(partes).join(kBlanco);
}

// The value box's text, whole or at half.
QString Valor(const QString& sTexto, bool bEntero)
{
    return bEntero ? sTexto : Double2Currency(Currency2Double(sTexto) * 0.5, 2, true, false);
}

// Writes a line of the list for each row of the section, over every page
// of the section's type; `siguiente` gives the page and line of each.
void RellenarLista(CPelvanDoc& doc, const std::function<std::pair<int, int>()>& siguiente, const stDestino& destino,
                   const stSeccion& seccion, CParticipantesDeclaracion* pParticipantes)
{
    const auto parte = [&](const stParte& p, int nPagina, int r) {
        switch (p.parte) {
        case Parte::Casilla:
            return doc.GetCasilla(p.nCasilla + r, nPagina);
        case Parte::Lugar:
            for (int nCasilla : {p.nCasilla, p.nOtra, p.nUltima})
                if (QString sLugar = doc.GetCasilla(nCasilla + r, nPagina); !sLugar.isEmpty())
                    return sLugar;
            return QString();
        case Parte::Municipio:
            doc.IniMunicipios(doc.GetCasilla(p.nCasilla + r, nPagina), true);
            return TraducirCodigo(doc.GetCasilla(p.nOtra + r, nPagina), doc.GetCodMunicipios(), doc.GetNomMunicipios());
        }
        return QString();
    };

    const int nPrimera = doc.PosPag(seccion.sTipo);
    const int nFin = nPrimera + doc.NumeroPaginasTipo(seccion.sTipo);
    for (int nPagina = nPrimera; nPagina < nFin; ++nPagina)
        for (int r = 0; r < seccion.nFilas; ++r) {
            if (doc.GetCasilla(seccion.nPrueba + r, nPagina).isEmpty()) {
                if (seccion.bVaciaTermina)
                    break;
                continue;
            }
            QStringList partes;
            for (const stParte& p : seccion.descripcion)
                partes << parte(p, nPagina, r);
            const QString sMarca = seccion.nMarca ? doc.GetCasilla(seccion.nMarca + r, nPagina) : QString();
            const bool bEntero = seccion.titularidad == Titularidad::Entera ||
                                 (seccion.titularidad == Titularidad::MarcaSi && sMarca == kMarcaSi) ||
                                 (seccion.titularidad == Titularidad::MarcaP && sMarca == kMarcaPrivativo);

            const auto [nDestino, k] = siguiente();
            doc.SetCasilla(destino.nDescripcion + k, nDestino, partes.join(kBlanco));
            doc.SetCasilla(destino.nValor + k, nDestino, Valor(doc.GetCasilla(seccion.nValor + r, nPagina), bEntero));
            if (destino.nNombre && pParticipantes) {
                const QString sNif = doc.GetCasilla(seccion.nNif + r, nPagina);
                const bool bHallado = !pParticipantes->LocalizarIntervinienteDecl(sNif, QString()).isEmpty();
                doc.SetCasilla(destino.nNombre + k, nDestino,
                           bHallado ? doc.QuitarSep(pParticipantes->m_pIntervSet->m_DENOMBRE) : QString());
            }
        }
}

// The filer, when he may sign in the name of the heirs, into five boxes
// from nPrimera on: name, NIF, street (road type, name and number of his
// participant row), municipality and province; else the five boxes empty.
void RellenarPresentadorDocumento(CPelvanDoc& doc, int nPrimera, int nPagina)
{
    QStringList valores(5);
    if (doc.bMostrar_Datos_Presentador()) {
        const QString sNif = doc.GetCasilla(CAS_NIF_PRESENTADOR, 0);
        valores[0] = doc.GetCasilla(CAS_NOMBRE_PRESENTADOR, 0);
        valores[1] = sNif;
        CParticipantesDeclaracion participantes(doc.GetDatabase(), doc.GetCodDeclar());
        if (!participantes.LocalizarIntervinienteDecl(sNif, QString()).isEmpty()) {
            const CIntervSet& fila = *participantes.m_pIntervSet;
            valores[2] = Unir({fila.m_CDSIGLAS, fila.m_DENOMVIA, fila.m_DENUMERO});
            valores[3] = fila.m_CDMUNICI;
            valores[4] = fila.m_CDPROVIN;
        }
    }
    for (int i = 0; i < valores.size(); ++i)
        doc.SetCasilla(nPrimera + i, nPagina, valores[i]);
}

// Today as the letters date themselves: the day without a leading zero, the
// month in capitals, the year.
void FechaDelDia(CPelvanDoc& doc, int nCasillaDia, int nCasillaMes, int nCasillaAnio, int nPagina)
{
    const QDate hoy = QDate::currentDate();
    doc.SetCasilla(nCasillaDia, nPagina, QString::number(hoy.day()));
    doc.SetCasilla(nCasillaMes, nPagina, CTesalDoc::GetMesLetra(hoy.month()));
    doc.SetCasilla(nCasillaAnio, nPagina, QString::number(hoy.year()));
}

} // namespace

// ---- Pages --------------------------------------------------------------------------------

bool CPelvanDoc::CrearAnexo()
{
    for (const QString* pTipo : kPaginasDocumento) {
        const int nPagina = GetNumPaginas();
        if (!CrearPagina(nPagina, stPagina(nPagina, *pTipo, 0, true)))
            return false;
    }
    return true;
}

std::pair<int, int> CPelvanDoc::SiguienteLinea(stLista& lista)
{
    if (lista.nLinea == lista.nLineas) {
        ++lista.nPagina;
        lista.nLinea = 0;
        if (GetPagina(lista.nPagina).sTipoPag != lista.sTipo)
            InsertarPaginaAnexo(lista.sTipo, lista.nPagina);
    }
    return {lista.nPagina, lista.nLinea++};
}

void CPelvanDoc::EliminarPaginasTipo(const QString& sTipoPag)
{
    while (NumeroPaginasTipo(sTipoPag) > 0) {
        PasoProgreso();
        EliminarPagina(PosPag(sTipoPag));
    }
}

void CPelvanDoc::EliminarPaginasContratoBienes()
{
    for (const QString* pTipo : {&kPaginaP1, &kPaginaP2, &kPaginaP3, &kPaginaP4, &kPaginaP5})
        EliminarPaginasTipo(*pTipo);
}

void CPelvanDoc::EliminarPaginasContratoPrivado()
{
    EliminarPaginasContratoBienes();
    EliminarPaginasContratoSeguros();
}

// ---- The filer ----------------------------------------------------------------------------

bool CPelvanDoc::bMostrar_Datos_Presentador() const
{
    const QString sPresentador = GetCasilla(CAS_NIF_PRESENTADOR, 0);
    if (sPresentador.isEmpty())
        return false;
    if (sPresentador == GetCasilla(CAS_NIF_REPRESENTANTE, 0))
        return true;
    for (int nPagina = PosPag(kPagina1); GetPagina(nPagina).sTipoPag == kPagina1; ++nPagina)
        for (int nSlot = 1; nSlot <= 4; ++nSlot)
            if (const QString sNif = GetCasilla(Ids_Nif_Sujeto_Pasivo(nSlot), nPagina);
                !sNif.isEmpty() && sNif == sPresentador)
                return true;
    return false;
}

// ---- Lists ------------------------------------------------------------------------------------

void CPelvanDoc::RellenarAnexosContratoPrivado()
{
    RellenarIntervinientesP1();
    RellenarBienesDerechosInmueblesP2();
    RellenarBienesDerechosMueblesP2();
    RellenarCargasDeudasGastosP2();
    RellenarBienesAdCaudalP3();
    RellenarBienesAdPorcionP3();
    RellenarLegadosP3();
    RellenarContratosSVP4();
    RellenarBenContratosSVP4();
    RellenarPresentacionP4();
}

void CPelvanDoc::RellenarIntervinientesP1()
{
    const int nP1 = PosPag(kPaginaP1);
    stLista lista{kPaginaP1, kHerederosP1, nP1};
    for (int nPagina = PosPag(kPagina1); GetPagina(nPagina).sTipoPag == kPagina1; ++nPagina)
        for (int nSlot = 1; nSlot <= 4; ++nSlot) {
            const QString sNif = GetCasilla(Ids_Nif_Sujeto_Pasivo(nSlot), nPagina);
            if (sNif.isEmpty())
                continue;
            const auto [nDestino, r] = SiguienteLinea(lista);
            SetCasilla(kNifHeredero + r, nDestino, sNif);
            SetCasilla(kNombreHeredero + r, nDestino, GetCasilla(Ids_Nombre_Sujeto_Pasivo(nSlot), nPagina));
        }

    SetCasilla(CAS_P1_DIA_MUERTE, nP1, GetCasilla(CAS_DIA_DEVENGO, 0));
    SetCasilla(CAS_P1_MES_MUERTE, nP1, GetMesLetra(GetCasilla(CAS_MES_DEVENGO, 0).toInt()));
    SetCasilla(CAS_P1_ANIO_MUERTE, nP1, GetCasilla(CAS_ANIO_DEVENGO, 0));
    SetCasilla(CAS_P1_NOMBRE_CAUSANTE, nP1, GetCasilla(CAS_NOMBRE_CAUSANTE, 0));
    SetCasilla(CAS_P1_NIF_CAUSANTE, nP1, GetCasilla(CAS_NIF_CAUSANTE, 0));
    SetCasilla(CAS_P1_DOMICILIO_CAUSANTE, nP1,
               Unir({GetCasilla(CAS_SIGLAS_CAUSANTE, 0), GetCasilla(CAS_VIA_CAUSANTE, 0),
                     GetCasilla(CAS_NUMERO_CAUSANTE, 0)}));
    SetCasilla(CAS_P1_MUNICIPIO_CAUSANTE, nP1, GetCasilla(CAS_MUNICIPIO_CAUSANTE, 0));

    RellenarPresentadorDocumento(*this, CAS_P1_NOMBRE_PRESENTADOR, nP1);
}

void CPelvanDoc::RellenarBienesDerechosInmueblesP2()
{
    stLista lista{kInmuebles.sTipo, kInmuebles.nLineas, PosPag(kInmuebles.sTipo)};
    for (const stSeccion* pSeccion : {&kUrbanosVardel, &kUrbanosFuera, &kRusticosVardel, &kRusticosFuera})
        RellenarLista(*this, [&] { return SiguienteLinea(lista); }, kInmuebles, *pSeccion, nullptr);

    // Each business activity once, however many pages it runs over.
    QString sAnterior;
    bool bPrimera = true;
    for (int nPagina = PosPag(kPagina4); GetPagina(nPagina).sTipoPag == kPagina4; ++nPagina) {
        const QString sActividad = GetCasilla(kCasNumActividad, nPagina);
        const bool bContinuacion = !bPrimera && sActividad == sAnterior;
        bPrimera = false;
        sAnterior = sActividad;
        if (bContinuacion || GetCasilla(kCasDescActividad, nPagina).isEmpty())
            continue;
        const auto [nDestino, k] = SiguienteLinea(lista);
        SetCasilla(kInmuebles.nDescripcion + k, nDestino,
                   Unir({GetCasilla(kCasSiglasActividad, nPagina), GetCasilla(kCasViaActividad, nPagina),
                         GetCasilla(kCasDescActividad, nPagina)}));
        SetCasilla(kInmuebles.nValor + k, nDestino, CalcularValorActividad(sActividad), 2);
    }
}

void CPelvanDoc::RellenarBienesDerechosMueblesP2()
{
    stLista lista{kMuebles.sTipo, kMuebles.nLineas, PosPag(kMuebles.sTipo)};
    for (const stSeccion* pSeccion :
         {&kCuentas, &kValoresNegociados, &kValoresNoNegociados, &kVehiculos, &kOtrosBienes})
        RellenarLista(*this, [&] { return SiguienteLinea(lista); }, kMuebles, *pSeccion, nullptr);
}

void CPelvanDoc::RellenarCargasDeudasGastosP2()
{
    stLista lista{kCargas.sTipo, kCargas.nLineas, PosPag(kCargas.sTipo)};
    for (const stSeccion* pSeccion : {&kDeudas, &kGastos})
        RellenarLista(*this, [&] { return SiguienteLinea(lista); }, kCargas, *pSeccion, nullptr);
}

void CPelvanDoc::RellenarBienesAdCaudalP3()
{
    stLista lista{kAdicionesCaudal.sTipo, kAdicionesCaudal.nLineas, PosPag(kAdicionesCaudal.sTipo)};
    RellenarLista(*this, [&] { return SiguienteLinea(lista); }, kAdicionesCaudal, kBienesCaudal, nullptr);
}

void CPelvanDoc::RellenarBienesAdPorcionP3()
{
    CParticipantesDeclaracion participantes(GetDatabase(), GetCodDeclar());
    stLista lista{kAdicionesPorcion.sTipo, kAdicionesPorcion.nLineas, PosPag(kAdicionesPorcion.sTipo)};
    for (const stSeccion* pSeccion : {&kBienesPorcion, &kDonaciones})
        RellenarLista(*this, [&] { return SiguienteLinea(lista); }, kAdicionesPorcion, *pSeccion, &participantes);
}

void CPelvanDoc::RellenarLegadosP3()
{
    CParticipantesDeclaracion participantes(GetDatabase(), GetCodDeclar());
    stLista lista{kLegados.sTipo, kLegados.nLineas, PosPag(kLegados.sTipo)};
    RellenarLista(*this, [&] { return SiguienteLinea(lista); }, kLegados, kLegadosAnexo7, &participantes);
}

// ---- Policies and the request -----------------------------------------------------------------

void CPelvanDoc::RellenarContratosSVP4()
{
    m_aContratosSeguro.clear();
    CConSegVidSet rs(GetDatabase());
    LeerFilasDeclaracion(rs, GetCodDeclar(), [&] { RellenarContratosPolizas(kDisposicionP4, rs); });
}

void CPelvanDoc::RellenarBenContratosSVP4()
{
    CConSegVidDetailSet rs(GetDatabase());
    LeerFilasDeclaracion(rs, GetCodDeclar(),
                         [&] { RellenarBeneficiariosPolizas(kDisposicionP4, LeerDetallesSeguro(rs)); });
}

void CPelvanDoc::RellenarPresentacionP4()
{
    const int nP4 = PosPag(kPaginaP4);
    SetCasilla(CAS_P4_FIRMANTE, nP4, GetCasilla(CAS_P1_NOMBRE_PRESENTADOR, PosPag(kPaginaP1)));
    FechaDelDia(*this, CAS_P4_DIA, CAS_P4_MES, CAS_P4_ANIO, nP4);
}

// ---- The letter presenting the policies ---------------------------------------------------------

bool CPelvanDoc::CrearAnexoSeguros()
{
    const int nPagina = GetNumPaginas();
    return CrearPagina(nPagina, stPagina(nPagina, kPaginaS1, 0, true));
}

void CPelvanDoc::RellenarDatosIntervSV()
{
    const int nS1 = PosPag(kPaginaS1);
    SetCasilla(CAS_S1_NIF_CAUSANTE, nS1, GetCasilla(CAS_NIF_CAUSANTE, 0));
    SetCasilla(CAS_S1_NOMBRE_CAUSANTE, nS1, GetCasilla(CAS_NOMBRE_CAUSANTE, 0));
    SetCasilla(CAS_S1_CAUSANTE_REPRESENTADOS, nS1, GetCasilla(CAS_NOMBRE_CAUSANTE, 0));
    SetCasilla(CAS_S1_DIA_MUERTE, nS1, GetCasilla(CAS_DIA_DEVENGO, 0));
    SetCasilla(CAS_S1_MES_MUERTE, nS1, GetMesLetra(GetCasilla(CAS_MES_DEVENGO, 0).toInt()));
    SetCasilla(CAS_S1_ANIO_MUERTE, nS1, GetCasilla(CAS_ANIO_DEVENGO, 0));

    RellenarPresentadorDocumento(*this, CAS_S1_NOMBRE_PRESENTADOR, nS1);
    FechaDelDia(*this, CAS_S1_DIA, CAS_S1_MES, CAS_S1_ANIO, nS1);
}

void CPelvanDoc::RellenarAnexosSV()
{
    CConSegVidSet rs(GetDatabase());
    LeerFilasDeclaracion(rs, GetCodDeclar(), [&] {
        RellenaSVAnexoS2(&rs);
        RellenaSVAnexoS2Ben();
    });
}

void CPelvanDoc::RellenaSVAnexoS2(CConSegVidSet* pRs)
{
    InsertarPaginaAnexo(kPaginaS2, GetNumPaginas());
    RellenarContratosPolizas(kDisposicionS2, *pRs);
}

void CPelvanDoc::RellenaSVAnexoS2Ben()
{
    CConSegVidDetailSet rs(GetDatabase());
    LeerFilasDeclaracion(rs, GetCodDeclar(), [&] { RellenaSVAnexoS2SegurosBen(&rs); });
}

void CPelvanDoc::RellenaSVAnexoS2SegurosBen(CConSegVidDetailSet* pRs)
{
    RellenarBeneficiariosPolizas(kDisposicionS2, LeerDetallesSeguro(*pRs));
}

bool CPelvanDoc::ReplicarDatosTipoS2(int nPagina)
{
    if (GetPagina(nPagina).sTipoPag != kPaginaS2)
        return true;
    // Only a page without a header of its own takes one: a page whose first
    // contract has no date keeps its contracts.
    for (int s = 0; s < kDisposicionS2.nBloques; ++s)
        for (const stContratoBloque& c : kDisposicionS2.contrato)
            if (!GetCasilla(c.casilla.Casilla(s), nPagina).isEmpty())
                return true;
    RepetirContratos(kDisposicionS2, nPagina, -1);
    return true;
}

void CPelvanDoc::EliminarPaginasContratoSeguros()
{
    for (const QString* pTipo : {&kPaginaS1, &kPaginaS2})
        EliminarPaginasTipo(*pTipo);
}
