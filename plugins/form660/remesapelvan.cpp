#include "form660/pelvandoc.h"
#include "form660/paginaspelvan.h"

#include "document/enterodoc.h"
#include "foundation/codigos.h"

#include <QHash>
#include <algorithm>
#include <initializer_list>

// The review of the batch records of a succession declaration before they
// are exported.

using namespace Pelvan;

namespace {

// The code lists that give the description of a record's value.
enum class Lista { Ninguna, Oficinas, Provincias, Municipios, Siglas, TiposBien, SIT, GAN, CLC, OTR, EXP, Unidades };

enum class Regla {
    // The description of the value from the list.
    Traducir,
    // Annex-4 activity data: only on the first page of the activity; the
    // list, when there is one, gives its description there.
    DatoActividad,
    // Annex 4: one letter from the "S"/"N" boxes K and K + offset.
    TitularidadActividad,
    TitularidadAnexo4,
    // Annex 4: a mark that goes when it and the box at the offset are both "N",
    // on the first page of an activity only.
    MarcaActividad,
    MarcaDoble,
    // Annex 4: goes when it, the box four before and the box two after are
    // all "N".
    MarcaTriple,
    Superficie,
    UnidadSuperficie,
    // Goes when the box at the offset is empty.
    Dependiente,
    // Annexes 5 to 7: one letter from the "P" box K and the "G" box at the offset.
    Titularidad,
    // Annex 6: the debt's description into its code.
    Deuda,
    // Totals: only on the first copy of their page.
    PrimeraCopia,
    // Declaration data: only on the first page.
    PrimeraPagina,
};

// Where each list is held: codes and descriptions at the same index.
struct stListaCodigos
{
    Lista lista;
    CLectorLista<CPelvanDoc> codigos;
    CLectorLista<CPelvanDoc> descripciones;
};
const stListaCodigos kListas[] = {
    {Lista::Oficinas, LectorPelvan<&CPelvanDoc::GetCodServTerr>, LectorPelvan<&CPelvanDoc::GetNomServTerr>},
    {Lista::Provincias, LectorPelvan<&CPelvanDoc::GetCodProvincias>, LectorPelvan<&CPelvanDoc::GetNomProvincias>},
    {Lista::Municipios, LectorPelvan<&CPelvanDoc::GetCodMunicipios>, LectorPelvan<&CPelvanDoc::GetNomMunicipios>},
    {Lista::Siglas, LectorPelvan<&CPelvanDoc::GetCodSiglas>, LectorPelvan<&CPelvanDoc::GetNomSiglas>},
    {Lista::TiposBien, LectorPelvan<&CPelvanDoc::m_aCodigosTBI>, LectorPelvan<&CPelvanDoc::m_aDescripcionesTBI>},
    {Lista::SIT, LectorPelvan<&CPelvanDoc::m_aCodigosSIT>, LectorPelvan<&CPelvanDoc::m_aDescripcionesSIT>},
    {Lista::GAN, LectorPelvan<&CPelvanDoc::m_aCodigosGAN>, LectorPelvan<&CPelvanDoc::m_aDescripcionesGAN>},
    {Lista::CLC, LectorPelvan<&CPelvanDoc::m_aCodigosCLC>, LectorPelvan<&CPelvanDoc::m_aDescripcionesCLC>},
    {Lista::OTR, LectorPelvan<&CPelvanDoc::m_aCodigosOTR>, LectorPelvan<&CPelvanDoc::m_aDescripcionesOTR>},
    {Lista::EXP, LectorPelvan<&CPelvanDoc::m_aCodigosEXP>, LectorPelvan<&CPelvanDoc::m_aDescripcionesEXP>},
    {Lista::Unidades, LectorPelvan<&CPelvanDoc::m_aCodigosUNI>, LectorPelvan<&CPelvanDoc::m_aDescripcionesUNI>},
};

// The entry of a list other than Lista::Ninguna.
const stListaCodigos& ListaDe(Lista lista)
{
    return *std::find_if(std::begin(kListas), std::end(kListas),
                         [&](const stListaCodigos& l) { return l.lista == lista; });
}

struct stRegla
{
    Regla regla = Regla::Traducir;
    Lista lista = Lista::Ninguna;
    // The other box the rule reads, relative to the record's box.
    int nDesplazamiento = 0;
    // The page type the record's occurrence counts from.
    const QString* pTipoPagina = &kPagina4;
};

struct stGrupo
{
    Regla regla;
    Lista lista;
    int nDesplazamiento;
    std::initializer_list<int> casillas;
};

const stGrupo kGrupos[] = {
    {Regla::Traducir, Lista::Oficinas, 0, {90}},
    {Regla::DatoActividad, Lista::Ninguna, 0, {4500, 4503, 4504, 4505, 4506, 4512, 4513, 4514, 4515, 4516, 4517, 4520}},
    {Regla::TitularidadActividad, Lista::Ninguna, 1, {4501}},
    {Regla::MarcaActividad, Lista::Ninguna, 1, {4507, 4509}},
    {Regla::DatoActividad, Lista::Provincias, 0, {4518}},
    {Regla::DatoActividad, Lista::Municipios, -1, {4519}},
    {Regla::DatoActividad, Lista::Siglas, 0, {4511}},
    {Regla::TitularidadAnexo4, Lista::Ninguna, 2, {4521, 4522}},
    {Regla::TitularidadAnexo4, Lista::Ninguna, 1, {4577}},
    {Regla::Traducir, Lista::Provincias, 0, {4541, 4542, 4579}},
    {Regla::Traducir, Lista::Municipios, -2, {4543, 4544}},
    {Regla::Traducir, Lista::Municipios, -1, {4580}},
    {Regla::Traducir, Lista::TiposBien, 0, {4547, 4548, 4588}},
    {Regla::Traducir, Lista::Siglas, 0, {4525, 4526}},
    {Regla::Traducir, Lista::SIT, 0, {4553, 4554}},
    {Regla::MarcaDoble, Lista::Ninguna, 2, {4559, 4560, 4565, 4566}},
    {Regla::MarcaTriple, Lista::Ninguna, 0, {4569, 4570}},
    {Regla::Traducir, Lista::GAN, 0, {4585}},
    {Regla::Traducir, Lista::CLC, 0, {4586}},
    {Regla::Traducir, Lista::OTR, 0, {4587}},
    {Regla::Traducir, Lista::EXP, 0, {4589}},
    {Regla::Superficie, Lista::Ninguna, 0, {4592}},
    {Regla::UnidadSuperficie, Lista::Unidades, 0, {4593}},
    {Regla::PrimeraCopia, Lista::Ninguna, 0,
     {2413, 2414, 2415, 2613, 2614, 2615, 2816, 2817, 2818, 2906, 2907, 2908, 4596, 4597, 4598, 2937, 2938, 2939,
      2968, 2969, 2970, 3003, 3004, 3005, 3030, 3031, 3032, 3048, 3049, 3050, 3515, 3516, 3517, 3533, 3534, 3535,
      3546, 3547, 3548, 3565, 3566, 3567, 3574, 3716, 3717, 3718, 3739, 3740, 3741, 3804, 3805, 3806}},
    {Regla::PrimeraPagina, Lista::Ninguna, 0, {0, 175, 174, 168, 186, 184, 170, 185, 9999, 188, 171, 173}},
    {Regla::Dependiente, Lista::Ninguna, -46, {4603, 4604}},
    {Regla::Dependiente, Lista::Ninguna, -14, {4605}},
};

// The ownership boxes of annexes 5, 6 and 7: the "P" box and its "G" box.
struct stParesTitularidad
{
    const QString& sTipoPagina;
    std::initializer_list<std::pair<int, int>> pares;
};
const stParesTitularidad kParesTitularidad[] = {
    {kPagina5,
     {{2913, 2917}, {2914, 2918}, {2915, 2919}, {2916, 2920}, {2940, 2944}, {2941, 2945}, {2942, 2946},
      {2943, 2947}, {2971, 2975}, {2972, 2976}, {2973, 2977}, {2974, 2978}, {3006, 3010}, {3007, 3011},
      {3008, 3012}, {3009, 3013}, {3033, 3036}, {3034, 3037}, {3035, 3038}}},
    {kPagina6,
     {{3500, 3503}, {3501, 3504}, {3502, 3505}, {3518, 3521}, {3519, 3522}, {3520, 3523}, {3536, 3538},
      {3537, 3539}, {3549, 3553}, {3550, 3554}, {3551, 3555}, {3552, 3556}}},
    {kPagina7,
     {{3700, 3704}, {3701, 3705}, {3702, 3706}, {3703, 3707}, {3719, 3723}, {3720, 3724}, {3721, 3725},
      {3722, 3726}, {3784, 3788}, {3785, 3789}, {3786, 3790}, {3787, 3791}}},
};

const int kCasillasDeuda[] = {3557, 3558, 3559, 3560};

// Each box has one rule.
const QHash<int, stRegla>& Reglas()
{
    static const QHash<int, stRegla> reglas = [] {
        QHash<int, stRegla> r;
        const auto anadir = [&](int nCasilla, const stRegla& regla) {
            Q_ASSERT(!r.contains(nCasilla));
            r.insert(nCasilla, regla);
        };
        for (const stGrupo& grupo : kGrupos)
            for (int nCasilla : grupo.casillas)
                anadir(nCasilla, {grupo.regla, grupo.lista, grupo.nDesplazamiento, &kPagina4});
        for (const stParesTitularidad& tipo : kParesTitularidad)
            for (const auto& [nP, nG] : tipo.pares)
                anadir(nP, {Regla::Titularidad, Lista::Ninguna, nG - nP, &tipo.sTipoPagina});
        for (int nCasilla : kCasillasDeuda)
            anadir(nCasilla, {Regla::Deuda, Lista::Ninguna, 0, &kPagina6});
        return r;
    }();
    return reglas;
}

const QString kSi = QStringLiteral("S");
const QString kNo = QStringLiteral("N");
const QString kPrivativo = QStringLiteral("P");
const QString kGanancial = QStringLiteral("G");
const QString kPrimeraCopia = QStringLiteral("000");

// The ownership letter of a pair of "S"/"N" boxes: privative, community.
QString TitularidadSiNo(const QString& sPrivativo, const QString& sGanancial)
{
    if (sPrivativo == kNo && sGanancial == kSi)
        return kGanancial;
    if (sPrivativo == kSi && sGanancial == kNo)
        return kPrivativo;
    return QString();
}

// The ownership letter of a pair of boxes holding the letters themselves.
QString TitularidadLetras(const QString& sPrivativo, const QString& sGanancial)
{
    if (sPrivativo.isEmpty() && sGanancial == kGanancial)
        return kGanancial;
    if (sPrivativo == kPrivativo && sGanancial.isEmpty())
        return kPrivativo;
    return QString();
}

// The surface boxes of annex 4 with their unit.
const std::pair<int, const char*> kUnidadesSuperficie[] = {{4592, "HA"}, {4593, "AA"}, {4594, "CA"}};

constexpr int kCasNumeroActividad = 4500;
constexpr int kCasDocumentoPrivado = 174;
constexpr int kCasFechaDocumento = 9999;

} // namespace

bool CPelvanDoc::EstaEnLista(const QStringList& aLista, const QString& sTexto)
{
    return ElementoEnLista(aLista, sTexto);
}

bool CPelvanDoc::EsActividadNueva(const QString& sCasRec) const
{
    if (sCasRec == kPrimeraCopia)
        return true;
    const int nPagina = PosicionPagina(kPagina4) + EnteroInicial(sCasRec);
    return GetCasilla(kCasNumeroActividad, nPagina) != GetCasilla(kCasNumeroActividad, nPagina - 1);
}

bool CPelvanDoc::RevisarRegRemesa(const QString&, const QString&, const QString&, QList<stRegRemesa>& aRegistros)
{
    const QHash<int, stRegla>& reglas = Reglas();
    for (stRegRemesa& registro : aRegistros) {
        const int nCasilla = EnteroInicial(registro.sCasilla);
        const auto it = reglas.constFind(nCasilla);
        if (it == reglas.constEnd())
            continue;
        const stRegla& regla = *it;
        const int nPagina = PosicionPagina(*regla.pTipoPagina) + EnteroInicial(registro.sCasRec);
        const auto casilla = [&](int nOtra) { return GetCasilla(nOtra, nPagina); };
        const auto traducir = [&] {
            if (regla.lista == Lista::Ninguna)
                return;
            // The municipalities of the province in the record's page.
            if (regla.lista == Lista::Municipios)
                IniMunicipios(casilla(nCasilla + regla.nDesplazamiento), true);
            const stListaCodigos& lista = ListaDe(regla.lista);
            registro.sTexto2 = TraducirCodigo(registro.sValor, lista.codigos(*this), lista.descripciones(*this));
            registro.bIndicador = true;
        };

        switch (regla.regla) {
        case Regla::Traducir:
            traducir();
            break;
        case Regla::DatoActividad:
            if (EsActividadNueva(registro.sCasRec))
                traducir();
            else
                registro.sValor.clear();
            break;
        case Regla::TitularidadActividad:
            registro.sValor = EsActividadNueva(registro.sCasRec)
                                  ? TitularidadSiNo(casilla(nCasilla), casilla(nCasilla + regla.nDesplazamiento))
                                  : QString();
            break;
        case Regla::TitularidadAnexo4:
            registro.sValor = TitularidadSiNo(casilla(nCasilla), casilla(nCasilla + regla.nDesplazamiento));
            break;
        case Regla::MarcaActividad:
            if (!EsActividadNueva(registro.sCasRec) ||
                (casilla(nCasilla) == kNo && casilla(nCasilla + regla.nDesplazamiento) == kNo))
                registro.sValor.clear();
            break;
        case Regla::MarcaDoble:
            if (casilla(nCasilla) == kNo && casilla(nCasilla + regla.nDesplazamiento) == kNo)
                registro.sValor.clear();
            break;
        case Regla::MarcaTriple:
            if (casilla(nCasilla - 4) == kNo && casilla(nCasilla) == kNo && casilla(nCasilla + 2) == kNo)
                registro.sValor.clear();
            break;
        case Regla::Superficie:
            for (const auto& [nSuperficie, sUnidad] : kUnidadesSuperficie) {
                if (const QString sValor = casilla(nSuperficie); !sValor.isEmpty()) {
                    registro.sValor = sValor;
                    break;
                }
            }
            break;
        case Regla::UnidadSuperficie:
            for (const auto& [nSuperficie, sUnidad] : kUnidadesSuperficie) {
                if (!casilla(nSuperficie).isEmpty()) {
                    registro.sValor = QLatin1String(sUnidad);
                    break;
                }
            }
            traducir();
            break;
        case Regla::Dependiente:
            if (casilla(nCasilla + regla.nDesplazamiento).isEmpty())
                registro.sValor.clear();
            break;
        case Regla::Titularidad:
            registro.sValor = TitularidadLetras(casilla(nCasilla), casilla(nCasilla + regla.nDesplazamiento));
            break;
        case Regla::Deuda:
            if (const QString sTexto = casilla(nCasilla); !sTexto.isEmpty()) {
                registro.sValor = TraducirCodigo(sTexto, m_aDescripcionesDED, m_aCodigosDED);
                registro.sTexto2 = sTexto;
                registro.bIndicador = true;
            }
            break;
        case Regla::PrimeraCopia:
            if (registro.sCasRec != kPrimeraCopia)
                registro.sValor.clear();
            break;
        case Regla::PrimeraPagina:
            if (registro.sCasRec != kPrimeraCopia ||
                (nCasilla == kCasFechaDocumento && GetCasilla(kCasDocumentoPrivado, 0) == kSi))
                registro.sValor.clear();
            break;
        }
    }
    return true;
}
