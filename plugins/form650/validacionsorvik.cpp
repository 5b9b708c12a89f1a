#include "form650/sorvikdoc.h"

#include "document/casillaspagina.h"
#include "document/enterodoc.h"
#include "document/tarifasgrupo.h"
#include "form650/lectortarifas.h"
#include "form650/liquidacionsorvik.h"
#include "form650/sorvikp1view.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "view/pagina/cabidaimportes.h"

#include <algorithm>
#include <cmath>
#include <optional>

// The checks of form 650 on page 1's boxes.

namespace {

const QString kError001 = QStringLiteral("650A100001");
const QString kError002 = QStringLiteral("650A100002");
const QString kError003 = QStringLiteral("650A100003");
const QString kError004 = QStringLiteral("650A100004");
const QString kError005 = QStringLiteral("650A100005");
const QString kError006 = QStringLiteral("650A100006");
const QString kError007 = QStringLiteral("650A100007");
const QString kError008 = QStringLiteral("650A100008");
const QString kError009 = QStringLiteral("650A100009");
const QString kError010 = QStringLiteral("650A100010");
const QString kError011 = QStringLiteral("650A100011");
const QString kError012 = QStringLiteral("650A100012");
const QString kError013 = QStringLiteral("650A100013");
const QString kError014 = QStringLiteral("650A100014");
const QString kErrorNifSujetoPasivo = QStringLiteral("650A100015");
const QString kErrorNifCausante = QStringLiteral("650A100016");
const QString kErrorLiquidacion = QStringLiteral("650A100017");
const QString kErrorTramoQueFalta = QStringLiteral("650A100018");
const QString kErrorImporteLargo = QStringLiteral("650A100019");
const QString kErrorSinDevengo = QStringLiteral("650A100020");
const QString kErrorDevengoImposible = QStringLiteral("650A100021");
const QString kErrorBaseNegativa = QStringLiteral("650A100022");

// The boxes page 1's liquidation writes, in the order it writes them: the
// tariff, full quota, coefficient and quota of the general case, those of
// the average-rate case (and the average rate and its quota), then the
// debt section. The case not marked has its boxes emptied.
constexpr int kLiquidacion[] = {78, 79, 80, 81, 82, 46, 47, 48, 83, 84, 85, 86, 87,
                                50, 51, 52, 53, 54, 55, 56, 57, 99, 61};
// How an empty box is named in the finding's text.
const QString kCasillaVacia = QStringLiteral("vacía");

// The housing-acquisition limit is the form-660 model's row.
const QString kModeloLimiteVivienda = QStringLiteral("A65A1");
const QString kLimiteVivienda = QStringLiteral("BVH");

constexpr qsizetype kLongitudAnio = 4;
constexpr qsizetype kLongitudNumPresentacion = 6;

// The scale's code, named in the text of a missing tariff.
const QString kEscalaGravamen = QStringLiteral("SYD");

// Values of box 146 under which the form's own checks run.
bool ConChequeosDelModelo(const QString& s146)
{
    return s146.isEmpty() || s146 == u"1" || s146 == u"4";
}

// Page 1's boxes as stored, for the page's liquidation without a window:
// amounts as their money text at the page's decimals, a check box as its
// "S". Nothing goes back to the document.
class CCasillasGuardadas : public ICasillasPagina
{
public:
    explicit CCasillasGuardadas(const CMapaCasillas& casillas) : m_casillas(casillas) {}

    double Importe(int n) override { return Currency2Double(m_casillas.value(n)); }
    void FijarImporte(int n, double d) override
    {
        m_casillas.insert(n, Double2Currency(d, CLiquidacionSorvik::DecimalesCasilla(n), true, false));
    }
    QString Texto(int n) const override { return m_casillas.value(n); }
    void FijarTexto(int n, const QString& s) override { m_casillas.insert(n, s); }
    bool Marcada(int n) const override { return m_casillas.value(n) == CONST_SI; }
    void Marcar(int n, bool b) override { m_casillas.insert(n, b ? CONST_SI : CONST_NO); }
    void Habilitar(int, bool) override {}
    void SalvarPagina() override {}
    void Enfocar(int) override {}

private:
    CMapaCasillas m_casillas;
};

// A stored amount that is not the computed one: one of them empty, or
// apart by a unit of the box's last decimal or more.
bool Difieren(const QString& sGuardado, const QString& sCalculado, int nDecimales)
{
    if (sGuardado.isEmpty() || sCalculado.isEmpty())
        return sGuardado.isEmpty() != sCalculado.isEmpty();
    const double dUnidad = std::pow(10.0, -nDecimales);
    return std::abs(Currency2Double(sGuardado) - Currency2Double(sCalculado)) > 0.99 * dUnidad;
}

} // namespace

bool CSorvikDoc::Validar(QList<stError>& aErrores)
{
    CModeloDoc::Validar(aErrores);
    ValidarCodTerr(aErrores, 102, 0);
    // Whatever the case: without them the self-assessment is an empty one.
    ValidarObligatorioGrave(aErrores, 1, 0, kErrorNifSujetoPasivo);
    ValidarObligatorioGrave(aErrores, 15, 0, kErrorNifCausante);
    ValidarCabidaImportes(*this, 0, CSorvikP1View::Controles(), &CLiquidacionSorvik::DigitosCasilla,
                          &CLiquidacionSorvik::DecimalesCasilla, kErrorImporteLargo, aErrores);
    // Every tariff is the one in force at the accrual date.
    const bool bDevengo = ValidarDevengo(aErrores);
    const bool bBase = ValidarBaseLiquidable(aErrores);
    const bool bChequeosDelModelo = ConChequeosDelModelo(Casilla(146));
    if (bChequeosDelModelo) {
        ValidarDatosObligatorios(aErrores);
        if (Casilla(110) == CONST_NO)
            ValidarBaseLiquidableTeorica(aErrores);
        if (bDevengo)
            ValidarReduccionAdqVivienda(aErrores);
    }
    // Without its tariffs the liquidation has nothing to compare with.
    if (bDevengo && bBase && ValidarTarifasEnVigor(aErrores) && bChequeosDelModelo)
        ValidarLiquidacion(aErrores);
    Validar_Intervinientes_Errores_2012(aErrores, 1, GetCodDeclar());
    ObtenerDetallesListaErrores(aErrores);
    return true;
}

void CSorvikDoc::ValidarDatosObligatorios(QList<stError>& aErrores)
{
    const auto marcada = [this](int nCasilla) { return Casilla(nCasilla) == CONST_SI; };
    const auto error = [&](int nCasilla, const QString& sCodigo) {
        aErrores.append(stError(nCasilla, 0, sCodigo, QString(), QString()));
    };

    const int marcas[] = {108, 109, 33, 34, 110};
    if (std::all_of(std::begin(marcas), std::end(marcas), [this](int n) { return Casilla(n) == CONST_NO; }))
        error(108, kError001);

    if (marcada(34)) {
        ValidarObligatorio(aErrores, 111, 0, kError002);
        ValidarObligatorio(aErrores, 112, 0, kError003);
        ValidarObligatorio(aErrores, 113, 0, kError005);
        if (const QString s112 = Casilla(112); !s112.isEmpty() && s112.size() < kLongitudAnio)
            error(112, kError004);
        if (const QString s113 = Casilla(113); !s113.isEmpty() && s113.size() < kLongitudNumPresentacion)
            error(113, kError006);
        if (Casilla(33) == CONST_NO && (Casilla(147) == u"06" || Casilla(147) == u"00"))
            error(33, kError009);
    }

    if (marcada(110) || marcada(33) || marcada(34))
        ValidarObligatorio(aErrores, 49, 0, kError007);

    if (const QString s112 = Casilla(112); !s112.isEmpty()) {
        if (!ValidarFechaString(QStringLiteral("01"), QStringLiteral("01"), s112))
            error(112, kError011);
        else if (EnteroInicial(Casilla(123)) < EnteroInicial(s112))
            error(112, kError012);
    }
}

bool CSorvikDoc::ValidarBaseLiquidableTeorica(QList<stError>& aErrores)
{
    const QString s45 = Casilla(45);
    const QString s49 = Casilla(49);
    if (!s45.isEmpty() && !s49.isEmpty() && Currency2Double(s49) < Currency2Double(s45))
        aErrores.append(stError(49, 0, kError008, QString(), QString()));
    return true;
}

bool CSorvikDoc::ValidarDevengo(QList<stError>& aErrores)
{
    const QString sFecha = Casilla(27);
    if (!sFecha.trimmed().isEmpty() && Str2Time(sFecha).isValid())
        return true;
    // Severe: no tariff can be chosen.
    AnotarGrave(aErrores, 27, sFecha.trimmed().isEmpty() ? kErrorSinDevengo : kErrorDevengoImposible);
    return false;
}

bool CSorvikDoc::ValidarBaseLiquidable(QList<stError>& aErrores)
{
    if (Currency2Double(Casilla(45)) >= 0)
        return true;
    // Page 1 takes the reductions from box 35 down to 0 at most: a stored
    // base below it has no tariff band, and no quota.
    AnotarGrave(aErrores, 45, kErrorBaseNegativa);
    return false;
}

void CSorvikDoc::AnotarGrave(QList<stError>& aErrores, int nCasilla, const QString& sCodigo)
{
    QString sTexto, sTipo;
    ObtenerDetallesError(sCodigo, sTexto, sTipo);
    aErrores.append(
        stError(nCasilla, 0, sCodigo, sTexto.replace(QLatin1String("%1"), Casilla(nCasilla)), CONST_TIPERR_1));
}

void CSorvikDoc::ValidarReduccionAdqVivienda(QList<stError>& aErrores)
{
    const QString sFecha = Casilla(27);
    const CConsultaTarifa consulta{kModeloLimiteVivienda, kLimiteVivienda, CConsultaTarifa::kImporte, sFecha};
    CFilaTarifa fila;
    const double dLimite = consulta.Primera(fila) ? fila.dImporte : 0.0;
    if (Currency2Double(Casilla(41)) <= dLimite)
        return;
    QString sTexto, sTipo;
    ObtenerDetallesError(kError010, sTexto, sTipo);
    sTexto.replace(QLatin1String("%1"), sFecha.right(4))
        .replace(QLatin1String("%2"), Double2Currency(dLimite, 0, true, false));
    aErrores.append(stError(41, 0, kError010, sTexto, sTipo));
}

bool CSorvikDoc::ValidarTarifasEnVigor(QList<stError>& aErrores)
{
    // Page 1 applies no tariff to a company's quota.
    const QString sNif = Casilla(1);
    if (!sNif.isEmpty() && !Tratar_como_NIF(sNif))
        return true;

    // The base of the case marked and the boxes its quota and coefficient
    // go to; the average-rate case takes no tariff without a theoretical
    // base, nor with a consolidation at a typed rate.
    double dBase = 0;
    int nCuota = 0;
    int nCoeficiente = 0;
    const auto marcada = [this](int nCasilla) { return Casilla(nCasilla) == CONST_SI; };
    if (marcada(108) || marcada(109)) {
        dBase = Currency2Double(Casilla(45));
        nCuota = 46;
        nCoeficiente = 47;
    } else if (marcada(33) || marcada(34) || marcada(110)) {
        dBase = Currency2Double(Casilla(49));
        if (dBase <= 0 || (marcada(110) && !Casilla(53).isEmpty()))
            return true;
        nCuota = 50;
        nCoeficiente = 51;
    } else {
        return true;
    }
    const qsizetype nAntes = aErrores.size();

    // Severe whatever the table says: the tax would rest on no tariff.
    const QString sFecha = Casilla(27);
    const auto falta = [&](const QString& sTarifa, int nCasilla) {
        QString sTexto, sTipo;
        ObtenerDetallesError(kError013, sTexto, sTipo);
        sTexto.replace(QLatin1String("%1"), sTarifa)
            .replace(QLatin1String("%2"), sFecha)
            .replace(QLatin1String("%3"), QString::number(nCasilla));
        aErrores.append(stError(nCasilla, 0, kError013, sTexto, CONST_TIPERR_1));
    };

    CFilaTarifa tramo;
    std::optional<CTramoQueFalta> tramoQueFalta;
    if (!BuscarTramoEscala(dBase, sFecha, tramo, &tramoQueFalta)) {
        if (tramoQueFalta) {
            // The scale is in force, but not whole.
            const auto moneda = [](double d) { return Double2Currency(d, 2, true, false); };
            QString sTexto, sTipo;
            ObtenerDetallesError(kErrorTramoQueFalta, sTexto, sTipo);
            aErrores.append(stError(nCuota, 0, kErrorTramoQueFalta,
                                    sTexto.arg(kEscalaGravamen, sFecha, moneda(tramoQueFalta->dDesde),
                                               moneda(tramoQueFalta->dHasta), moneda(dBase),
                                               QString::number(nCuota)),
                                    CONST_TIPERR_1));
        } else {
            falta(kEscalaGravamen, nCuota);
        }
    }

    QString sGrupo, sParentesco, sTramo;
    RecuperaGrupoTramo(sNif, Casilla(2), sGrupo, sParentesco, sTramo);
    const QString sCoeficiente = TarifaDelGrupo(sGrupo, &CTarifasGrupo::sCoeficiente);
    // Without a taxpayer there is no group to look for: the empty NIF is
    // found on its own.
    if (sNif.isEmpty())
        return aErrores.size() == nAntes;
    if (sCoeficiente.isEmpty()) {
        QString sTexto, sTipo;
        ObtenerDetallesError(kError014, sTexto, sTipo);
        aErrores.append(stError(nCoeficiente, 0, kError014,
                                sTexto.replace(QLatin1String("%1"), QString::number(nCoeficiente)), CONST_TIPERR_1));
    } else if (GetCoeficienteMultiplicador(sGrupo, sTramo, sFecha) == -1.0) {
        falta(sCoeficiente, nCoeficiente);
    }
    return aErrores.size() == nAntes;
}

void CSorvikDoc::ValidarLiquidacion(QList<stError>& aErrores)
{
    CCasillasGuardadas calculadas(*GetPagina(0).pCasillas);
    CLiquidacionSorvik liquidacion(*this, calculadas);
    liquidacion.RecalcularCasoMarcado();

    QString sTexto, sTipo;
    ObtenerDetallesError(kErrorLiquidacion, sTexto, sTipo);
    const auto nombrar = [](const QString& sImporte) { return sImporte.isEmpty() ? kCasillaVacia : sImporte; };
    // A box of the case not marked holds nothing either: what it holds
    // would be printed and filed as the declaration's.
    for (int nCasilla : kLiquidacion) {
        const QString sGuardado = Casilla(nCasilla);
        const QString sCalculado = calculadas.Texto(nCasilla);
        if (!Difieren(sGuardado, sCalculado, CLiquidacionSorvik::DecimalesCasilla(nCasilla)))
            continue;
        // Severe whatever the table says: the code would carry a tax that
        // the liquidation does not give.
        aErrores.append(stError(nCasilla, 0, kErrorLiquidacion,
                                QString(sTexto)
                                    .replace(QLatin1String("%1"), QString::number(nCasilla))
                                    .replace(QLatin1String("%2"), nombrar(sGuardado))
                                    .replace(QLatin1String("%3"), nombrar(sCalculado)),
                                CONST_TIPERR_1));
    }
}
