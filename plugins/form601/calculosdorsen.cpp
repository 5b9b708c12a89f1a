#include "form601/dorsendoc.h"

#include "dialogs/filing/bonifcuotadlg.h"
#include "form601/constantesdorsen.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"

#include <cmath>

// The checks of the liquidation on page 0 and of the quota bonus. Computed
// amounts are compared with the boxes as money texts: equal only when the
// texts are identical.

using namespace Dorsen;

namespace {

QString Moneda(double dValor)
{
    // Below half a cent it is no amount, with no sign: a share of a
    // negative base is not "-0,00".
    return Double2Currency(std::abs(dValor) < 0.005 ? 0.0 : dValor, 2, true, false);
}

// A value rounded to cents as the boxes hold it.
double Redondear(double dValor)
{
    return Currency2Double(Moneda(dValor));
}

// The boxes a finding emptied, named in its text: "se han borrado las
// casillas 54, 55 y 57", "se ha borrado la casilla 57"; empty for none.
QString CasillasBorradas(const QList<int>& aCasillas)
{
    QStringList aNumeros;
    for (int n : aCasillas)
        aNumeros << QString::number(n);
    if (aNumeros.size() == 1)
        return QStringLiteral("se ha borrado la casilla ") + aNumeros.first();
    if (aNumeros.isEmpty())
        return QString();
    const QString sUltima = aNumeros.takeLast();
    return QStringLiteral("se han borrado las casillas ") + aNumeros.join(QStringLiteral(", ")) + QStringLiteral(" y ")
           + sUltima;
}

} // namespace

double CDorsenDoc::BaseLiquidable(double dParticipacion, double dBase, double dReduccion)
{
    const double dBaseLiquidable = dParticipacion * (dBase - dReduccion) * 0.01;
    return dBaseLiquidable > 0 ? dBaseLiquidable : 0.0;
}

double CDorsenDoc::BaseLiquidableCalculada() const
{
    const auto valor = [&](int nCasilla) { return Currency2Double(Casilla(nCasilla)); };
    return Redondear(BaseLiquidable(valor(CAS_PARTICIPACION), valor(CAS_BASE_IMPONIBLE), valor(CAS_REDUCCION)));
}

double CDorsenDoc::TipoPara(double dBaseLiquidable)
{
    return GetTipoExpAbreviada(Casilla(CAS_EXPRESION), Casilla(CAS_FECHA_DEVENGO), dBaseLiquidable, QString());
}

bool CDorsenDoc::ValidarBaseImponible(QList<stError>& aErrores)
{
    // The page takes no sign: a negative amount is told at its own box,
    // and is compared with nothing.
    bool bNegativo = false;
    for (int nCasilla : {CAS_VALOR_DECLARADO, CAS_BASE_IMPONIBLE}) {
        const QString sImporte = Casilla(nCasilla);
        if (Currency2Double(sImporte) >= 0)
            continue;
        AnadirConTexto(aErrores, nCasilla, PAG_FORMULARIO, ERR_IMPORTE_NEGATIVO, {sImporte, QString::number(nCasilla)});
        bNegativo = true;
    }
    const QString sValor = Casilla(CAS_VALOR_DECLARADO);
    const QString sBase = Casilla(CAS_BASE_IMPONIBLE);
    if (!bNegativo && !sValor.isEmpty() && !sBase.isEmpty() && Currency2Double(sBase) < Currency2Double(sValor))
        aErrores.append(stError(CAS_VALOR_DECLARADO, PAG_FORMULARIO, ERR_BASE_MENOR_VALOR, QString(), QString()));
    return true;
}

bool CDorsenDoc::ValidarTipoExpAbreviada(QList<stError>& aErrores)
{
    const QString sExpresion = Casilla(CAS_EXPRESION);
    const QString sTipo = Casilla(CAS_TIPO);
    // The page leaves the rate empty without an expression, as for an act
    // that carries none.
    if (Casilla(CAS_EXENTO) == CONST_SI || Casilla(CAS_NO_SUJETO) == CONST_SI || EsExpresionSinTipo(sExpresion)
        || sExpresion.trimmed().isEmpty()) {
        if (sTipo.isEmpty())
            return true;
        AnadirConTexto(aErrores, 0, PAG_FORMULARIO, ERR_TIPO,
                       {QStringLiteral("el acto no lleva tipo, y ") + CasillasBorradas({CAS_TIPO})});
        SetCasilla(CAS_TIPO, PAG_FORMULARIO, QString());
        SalvarCorreccion();
        return false;
    }
    // A scale has no single rate: the first page shows "ESCALA" and the
    // quota is checked with the scale's rate for the net base.
    if (EsExpresionEscala(sExpresion) && sTipo == kTextoEscala)
        return true;
    const QString sCalculado = Moneda(GetTipoExpAbreviada(sExpresion, Casilla(CAS_FECHA_DEVENGO),
                                                          Currency2Double(Casilla(CAS_BASE_LIQUIDABLE)),
                                                          Casilla(CAS_TEXTO_TARIFA)));
    if (sCalculado == sTipo)
        return true;
    AnadirConTexto(aErrores, 0, PAG_FORMULARIO, ERR_TIPO, {QStringLiteral("se ha corregido")});
    SetCasilla(CAS_TIPO, PAG_FORMULARIO, sCalculado);
    SalvarCorreccion();
    return false;
}

bool CDorsenDoc::ValidarBonificacionCuota(QList<stError>& aErrores)
{
    const QString sPorcentaje = Casilla(CAS_PORCENTAJE_BONIFICACION);
    if (sPorcentaje.isEmpty() || sPorcentaje == kCeroMoneda)
        return true;
    const QString sCodigo = Casilla(CAS_CODIGO_BONIFICACION);
    if (!sCodigo.isEmpty()) {
        QStringList aPorcentajes;
        EjecutaSQL(QStringLiteral("SELECT PORCENTJ FROM PATARIFA WHERE CDMODELO = ? AND CDTARIFA = ? AND "
                                  "CDTIPTAF = ? AND ? BETWEEN FECDESDE AND FECHASTA"),
                   {GetCodModelo(), sCodigo, kTarifaPorcentaje, FechaConsulta()}, aPorcentajes);
        for (const QString& sFila : aPorcentajes)
            if (Moneda(sFila.toDouble()) == sPorcentaje)
                return true;
    }
    AnadirConTexto(aErrores, 0, PAG_FORMULARIO, ERR_PORCENTAJE_BONIFICACION,
                   {CasillasBorradas(VaciarCasillas({CAS_CODIGO_BONIFICACION, CAS_DESC_BONIFICACION, CAS_PORCENTAJE_BONIFICACION}))});
    SalvarCorreccion();
    return false;
}

void CDorsenDoc::SalvarCorreccion()
{
    // The save takes the page's controls first: they must show the
    // corrected boxes by then.
    if (GetNumPaginaAct() >= 0)
        RefrescarPagina();
    SalvarDatos();
}

QList<int> CDorsenDoc::VaciarCasillas(std::initializer_list<int> casillas)
{
    QList<int> aVaciadas;
    for (int nCasilla : casillas) {
        if (Casilla(nCasilla).isEmpty())
            continue;
        SetCasilla(nCasilla, PAG_FORMULARIO, QString());
        aVaciadas << nCasilla;
    }
    return aVaciadas;
}

void CDorsenDoc::ValidarRecargoIntereses(QList<stError>& aErrores)
{
    // The page adds them into the total to pay; the self-assessments are
    // filed without them. Each taxpayer's page holds its own.
    for (int nPagina : PaginasSujetosPasivos())
        for (const auto& [nCasilla, sCodigo] :
             {std::pair{CAS_AUXILIAR_1, ERR_RECARGO}, {CAS_AUXILIAR_2, ERR_INTERESES}})
            if (!GetCasilla(nCasilla, nPagina).isEmpty())
                aErrores.append(stError(nCasilla, nPagina, sCodigo, QString(), QString()));
}

bool CDorsenDoc::LiquidacionSinExpresion(const QString& sExpresion) const
{
    return sExpresion.trimmed().isEmpty() && Casilla(CAS_EXENTO) != CONST_SI && Casilla(CAS_NO_SUJETO) != CONST_SI
           && Currency2Double(Casilla(CAS_BASE_IMPONIBLE)) != 0;
}

void CDorsenDoc::ValidarReduccion(QList<stError>& aErrores)
{
    const double dPorcentaje = Currency2Double(Casilla(CAS_PORCENTAJE_REDUCCION));
    if (dPorcentaje < 0 || dPorcentaje > 100) {
        aErrores.append(stError(CAS_PORCENTAJE_REDUCCION, PAG_FORMULARIO, ERR_PORCENTAJE_REDUCCION, QString(), QString()));
        return;
    }
    // As the page computes it; an empty box is a reduction of 0.
    const bool bSinDatos = Casilla(CAS_BASE_IMPONIBLE).isEmpty() && Casilla(CAS_PORCENTAJE_REDUCCION).isEmpty();
    const QString sCalculada =
        Moneda(bSinDatos ? 0.0 : Currency2Double(Casilla(CAS_BASE_IMPONIBLE)) * dPorcentaje * 0.01);
    const QString sGuardada = Casilla(CAS_REDUCCION);
    if (Moneda(Currency2Double(sGuardada)) == sCalculada)
        return;
    AnadirConTexto(aErrores, CAS_REDUCCION, PAG_FORMULARIO, ERR_REDUCCION,
                   {sGuardada.isEmpty() ? QStringLiteral("vacía") : sGuardada, sCalculada});
}

void CDorsenDoc::ValidarCalculos(QList<stError>& aErrores)
{
    ValidarReduccion(aErrores);
    ValidarRecargoIntereses(aErrores);
    // Without an expression, or with one the model does not have, there is
    // no rate to liquidate with: its own finding tells it, and nothing is
    // corrected to a rate of 0.
    const QString sExpresion = Casilla(CAS_EXPRESION);
    if (!DevengoExiste() || LiquidacionSinExpresion(sExpresion)
        || (!sExpresion.isEmpty() && !ExpresionDelModelo(sExpresion)))
        return;
    const bool bTipo = ValidarTipoExpAbreviada(aErrores);
    const bool bBonificacion = ValidarBonificacionCuota(aErrores);
    if (!bTipo || !bBonificacion)
        return;

    const auto valor = [&](int nCasilla) { return Currency2Double(Casilla(nCasilla)); };
    const auto coincide = [&](int nCasilla, double dValor) { return Moneda(dValor) == Casilla(nCasilla); };
    const auto consistente = [&] {
        const double dBaseLiquidable = BaseLiquidableCalculada();
        if (!coincide(CAS_BASE_LIQUIDABLE, dBaseLiquidable))
            return false;
        if (Casilla(CAS_EXENTO) == CONST_SI || Casilla(CAS_NO_SUJETO) == CONST_SI) {
            for (int nCasilla : {CAS_CUOTA, CAS_BONIFICACION, CAS_A_INGRESAR, CAS_TOTAL_INGRESAR})
                if (Casilla(nCasilla) != kCeroMoneda)
                    return false;
            return true;
        }
        const double dCuota = Redondear(TipoPara(dBaseLiquidable) * dBaseLiquidable * 0.01);
        if (!coincide(CAS_CUOTA, dCuota))
            return false;
        if (m_CodBonificacion.isEmpty()
            && (valor(CAS_PORCENTAJE_BONIFICACION) > 0 || valor(CAS_BONIFICACION) > 0))
            return false;
        const double dBonificacion = Redondear(valor(CAS_PORCENTAJE_BONIFICACION) * dCuota * 0.01);
        if (!coincide(CAS_BONIFICACION, dBonificacion))
            return false;
        const double dIngresar = std::max(0.0, dCuota - dBonificacion);
        if (!coincide(CAS_A_INGRESAR, dIngresar))
            return false;
        // Surcharge and interest are findings of their own; the total is
        // the page's.
        return coincide(CAS_TOTAL_INGRESAR, valor(CAS_AUXILIAR_1) + dIngresar + valor(CAS_AUXILIAR_2));
    };
    if (consistente())
        return;

    // Rate, reduction percentage, surcharge and interest stay: the user
    // typed them, and the last two have findings of their own.
    QList<int> aBorradas = VaciarCasillas({CAS_REDUCCION, CAS_BASE_LIQUIDABLE, CAS_CUOTA});
    // A percentage of 0 is no bonus (the page writes it so): nothing to take.
    if (m_CodBonificacion.isEmpty() && Currency2Double(Casilla(CAS_PORCENTAJE_BONIFICACION)) != 0)
        aBorradas << VaciarCasillas({CAS_PORCENTAJE_BONIFICACION});
    aBorradas << VaciarCasillas({CAS_BONIFICACION, CAS_A_INGRESAR, CAS_TOTAL_INGRESAR});
    QString sBorradas = CasillasBorradas(aBorradas);
    if (!sBorradas.isEmpty())
        sBorradas = sBorradas.front().toUpper() + sBorradas.mid(1) + u'.';
    AnadirConTexto(aErrores, 0, PAG_FORMULARIO, ERR_CALCULOS, {sBorradas});
    aErrores.last().sTexto = aErrores.last().sTexto.trimmed();
    m_bLiquidacionBorrada = true;
    SalvarCorreccion();
}

bool CDorsenDoc::ValidarBonificacion(QList<stError>& aErrores)
{
    const auto error = [&](int nCasilla, const QString& sCodigo) {
        aErrores.append(stError(nCasilla, PAG_FORMULARIO, sCodigo, QString(), QString()));
        return false;
    };
    const int nDatos = int(!m_CodBonificacion.isEmpty()) + int(!m_DescBonificacion.isEmpty())
                       + int(!Casilla(CAS_CODIGO_BONIFICACION).isEmpty())
                       + int(!Casilla(CAS_DESC_BONIFICACION).isEmpty());
    if (nDatos == 0)
        return true;
    if (nDatos < 4)
        return error(CAS_PORCENTAJE_BONIFICACION, ERR_BONIFICACION);
    const auto it = m_BonDescripcion.constFind(m_CodBonificacion);
    if (it == m_BonDescripcion.constEnd() || it.value() != m_DescBonificacion)
        return error(CAS_PORCENTAJE_BONIFICACION, ERR_BONIFICACION);

    CBonifCuotaDlg bonificacion(FechaConsulta(), GetCodModelo(), ExpresionAbreviada());
    bonificacion.SetBonificacion(m_CodBonificacion, m_DescBonificacion);
    if (bonificacion.GetPorcentaje() < 0)
        return error(CAS_PORCENTAJE_BONIFICACION, ERR_BONIFICACION_SIN_PORCENTAJE);

    const QString sExpresion = Casilla(CAS_EXPRESION);
    if (!sExpresion.isEmpty() && !EsCodigo(sExpresion, kExprPrestamoVivienda)
        && EsCodigo(m_CodBonificacion, kBonPrestamoVivienda))
        return error(CAS_PORCENTAJE_BONIFICACION, ERR_BONIFICACION);
    if (!EsCodigo(m_CodBonificacion, kBonViviendaHabitual) && !EsCodigo(m_CodBonificacion, kBonViviendaHabitual2))
        return true;

    if (!ExprAbrvBonifCompatible())
        return error(CAS_PORCENTAJE_BONIFICACION, ERR_BONIFICACION);
    if (!Tratar_como_NIF(Casilla(CAS_NIF_SUJETO_PASIVO)))
        return error(CAS_NIF_SUJETO_PASIVO, ERR_BONIFICACION_NO_PERSONA);
    bool bHabitual = false;
    int nViviendas = 0, nGarajes = 0, nTrasteros = 0, nOtros = 0;
    const double dValor = ValorInmuebles(bHabitual, nViviendas, nGarajes, nTrasteros, nOtros);
    if (!bHabitual)
        return error(0, nViviendas == 1 ? ERR_BONIFICACION_NO_HABITUAL : ERR_BONIFICACION_BIENES);
    if (nViviendas != 1 || nGarajes > 2 || nTrasteros > 1 || nOtros > 0)
        return error(0, ERR_BONIFICACION_BIENES);
    double dPorcentaje = -1;
    const double dMaximo = AppBonifValorMaximoBienes(dPorcentaje);
    if (dMaximo > 0 && dMaximo < dValor) {
        QString sTexto, sTipo;
        ObtenerDetallesError(ERR_BONIFICACION_VALOR_MAXIMO, sTexto, sTipo);
        aErrores.append(stError(0, PAG_FORMULARIO, ERR_BONIFICACION_VALOR_MAXIMO,
                                sTexto.replace(QStringLiteral("%1"), Moneda(dMaximo)), sTipo));
        return false;
    }
    return true;
}

bool CDorsenDoc::ValidarRangoBaseImponible(QList<stError>& aErrores, const QStringList& aExpresiones)
{
    const double dBase = Currency2Double(Casilla(CAS_BASE_IMPONIBLE));
    const QString sExpresion = Casilla(CAS_EXPRESION);
    const QString* pCodigo = nullptr;
    if (sExpresion == aExpresiones[0] && dBase > 120000)
        pCodigo = &ERR_BASE_PH1;
    else if (sExpresion == aExpresiones[1] && (dBase < 120001 || dBase > 180000))
        pCodigo = &ERR_BASE_PH2;
    else if (sExpresion == aExpresiones[2] && dBase <= 180000)
        pCodigo = &ERR_BASE_PH3;
    if (pCodigo)
        aErrores.append(stError(CAS_BASE_IMPONIBLE, PAG_FORMULARIO, *pCodigo, QString(), QString()));
    return true;
}

bool CDorsenDoc::ValidarRangoBaseImponiblePH(QList<stError>& aErrores)
{
    return ValidarRangoBaseImponible(aErrores, {QStringLiteral("PH1"), QStringLiteral("PH2"), QStringLiteral("PH3")});
}

bool CDorsenDoc::ValidarRangoBaseImponibleVT(QList<stError>& aErrores)
{
    return ValidarRangoBaseImponible(aErrores, {QStringLiteral("VT1"), QStringLiteral("VT2"), QStringLiteral("VT3")});
}

// ---- Tariffs in force --------------------------------------------------------------------

void CDorsenDoc::ValidarTarifasEnVigor(QList<stError>& aErrores)
{
    // Only the tariff tables give rates and bonus percentages: one that is
    // missing on the accrual date must stop the declaration rather than
    // let it be liquidated at 0. The rate is looked for in the very row the
    // liquidation reads: order 1, or the scale's band of the net base.
    const QString sTipoDeclaracion = Casilla(CAS_TIPO_DECLARACION);
    if (sTipoDeclaracion == kTipoSegundaCopia || sTipoDeclaracion == kTipoPrescrita || !DevengoExiste())
        return;
    const auto sinTarifa = [&](const QString& sTarifa) {
        QString sTexto, sTipo;
        ObtenerDetallesError(ERR_TARIFA_SIN_VIGENCIA, sTexto, sTipo);
        aErrores.append(stError(CAS_EXPRESION, PAG_FORMULARIO, ERR_TARIFA_SIN_VIGENCIA,
                                sTexto.arg(sTarifa, Casilla(CAS_FECHA_DEVENGO)), sTipo));
    };
    const QString sExpresion = Casilla(CAS_EXPRESION);
    if (!sExpresion.isEmpty() && !EsExpresionSinTipo(sExpresion) && Casilla(CAS_EXENTO) != CONST_SI
        && Casilla(CAS_NO_SUJETO) != CONST_SI) {
        const double dBaseLiquidable = BaseLiquidableCalculada();
        if (!TipoExpAbreviadaEnVigor(sExpresion, Casilla(CAS_FECHA_DEVENGO), dBaseLiquidable))
            sinTarifa(EsExpresionEscala(sExpresion)
                          ? sExpresion + QStringLiteral(" para la base liquidable de ") + Moneda(dBaseLiquidable)
                          : sExpresion);
    }
    const QString sBonificacion = Casilla(CAS_CODIGO_BONIFICACION);
    if (sBonificacion.isEmpty())
        return;
    QStringList aFilas;
    if (!EjecutaSQL(QStringLiteral("SELECT COUNT(*) FROM PATARIFA WHERE CDMODELO = ? AND CDTARIFA = ? AND "
                                   "CDTIPTAF = ? AND ? BETWEEN FECDESDE AND FECHASTA"),
                    {GetCodModelo(), sBonificacion, kTarifaPorcentaje, FechaConsulta()}, aFilas)
        || aFilas.value(0).toInt() == 0)
        sinTarifa(sBonificacion);
}
