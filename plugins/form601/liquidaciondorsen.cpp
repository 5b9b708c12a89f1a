/*
 * Works out the self-assessment amounts of a form page and keeps the expression, exemption, bonus
 * and box locks in step with them. Each amount is read from and written back to the page's boxes
 * through m_casillas, so a step sees what the earlier ones left there and Recalcular must run them
 * in order. The declaration flags and the bonus percentage come from page 0 of the document
 * instead. Handlers save the page before calling a document validator, since the validators
 * receive no values. A change of concept drives the rest: it splits out the expression, settles
 * bonus and exemption, then locks or recalculates.
 */
#include "form601/liquidaciondorsen.h"

#include "foundation/codigos.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "form601/constantesdorsen.h"
#include "form601/dorsendoc.h"
#include "dialogs/filing/bonifcuotadlg.h"

#include <QScopedValueRollback>

using namespace Dorsen;

namespace {

const QString kSi = QStringLiteral("S");
const QString kModelo601 = QStringLiteral("601");

// The attributes of an expression this class needs, out of the longer set that
// GetInfoExprAbreviada returns.
struct stInfoExpresion
{
    QString sAdmiteBienes;
    QString sNaturaleza;
    QString sRefObligatoria;
    bool TieneBienes() const { return sAdmiteBienes == kSi; }
};

// The transferor and remarks outputs are received because the call demands them, then dropped. If
// the lookup fills nothing the strings stay empty, so TieneBienes is false and the expression
// counts as one without property.
stInfoExpresion InfoExpresion(CDorsenDoc& doc, const QString& sExpresion)
{
    stInfoExpresion info;
    QString sTransmitente, sObservaciones;
    doc.GetInfoExprAbreviada(kModelo601, sExpresion, sTransmitente, info.sAdmiteBienes, info.sNaturaleza,
                             info.sRefObligatoria, sObservaciones);
    return info;
}

// Decides whether the property button is enabled. BienesPorExpresion tests its own set of natures,
// so a change here does not alter when the property dialog opens by itself.
bool NaturalezaConBoton(const QString& s)
{
    return s == kNaturalezaUrbana || s == kNaturalezaTodas || s == kNaturalezaHipotecaria;
}

} // namespace

// Both arguments are kept as references, so the document and the page's boxes must outlive this
// object. The two callbacks start empty and are tested before use.
CLiquidacionDorsen::CLiquidacionDorsen(CDorsenDoc& doc, ICasillasPagina& casillas)
    : m_doc(doc)
    , m_casillas(casillas)
{
}

int CLiquidacionDorsen::DecimalesCasilla(int)
{
    return 2;
}

int CLiquidacionDorsen::DigitosCasilla(int nCasilla)
{
    switch (nCasilla) {
    case CAS_PORCENTAJE_REDUCCION:
        return 5;
    case CAS_TIPO:
        return 12;
    default:
        return 14;
    }
}

// Reads the stored document, not the box on screen, so an edit still pending on the page is not
// seen here.
QString CLiquidacionDorsen::Primera(int nCasilla) const
{
    return m_doc.GetCasilla(nCasilla, 0);
}

bool CLiquidacionDorsen::EsSegundaCopia() const
{
    return Primera(CAS_SEGUNDA_COPIA) == kSi;
}

bool CLiquidacionDorsen::EsPrescrita() const
{
    return Primera(CAS_PRESCRITA) == kSi;
}

QString CLiquidacionDorsen::FechaDevengo() const
{
    return m_casillas.Texto(CAS_FECHA_DEVENGO);
}

// Asks the document for the declaration type, whereas EsSegundaCopia and EsPrescrita read flag
// boxes of page 0. True means that the amounts are locked.
bool CLiquidacionDorsen::EsTipoBloqueado() const
{
    const QString sTipo = m_doc.TipoDeclaracion();
    return sTipo == kTipoSegundaCopia || sTipo == kTipoPrescrita;
}

bool CLiquidacionDorsen::EsEscala() const
{
    return EsExpresionEscala(m_casillas.Texto(CAS_EXPRESION));
}

void CLiquidacionDorsen::Habilitar(std::initializer_list<int> casillas, bool bHabilitar)
{
    for (int n : casillas)
        m_casillas.Habilitar(n, bHabilitar);
}

// The list is not const because the document completes the findings in place, and their texts are
// read after that. Two findings with texts a and b give "- a" and "- b" on separate lines.
void CLiquidacionDorsen::MostrarErrores(QList<CTesalDoc::stError>& aErrores)
{
    m_doc.ObtenerDetallesListaErrores(aErrores);
    QString sTexto;
    for (const CTesalDoc::stError& e : aErrores)
        sTexto += QStringLiteral("- ") + e.sTexto + u'\n';
    MostrarMensaje(sTexto, MB_OK | MB_ICONERROR);
}

// ---- The chain ------------------------------------------------------------------------------

void CLiquidacionDorsen::RecalcularRedImporte()
{
    // One filled box is enough to write an amount; the reduction is emptied when both are empty. A
    // base of 1000 with 20 percent gives 1000 * 20 * 0.01 = 200.
    if (!Vacia(CAS_BASE_IMPONIBLE) || !Vacia(CAS_PORCENTAJE_REDUCCION))
        m_casillas.FijarImporte(CAS_REDUCCION, m_casillas.Importe(CAS_BASE_IMPONIBLE)
                                                   * m_casillas.Importe(CAS_PORCENTAJE_REDUCCION) * 0.01);
    else
        Vaciar(CAS_REDUCCION);
}

void CLiquidacionDorsen::RecalcularBaseLiquidable()
{
    // Empty and zero are kept apart along the chain: with no base and no reduction the result is
    // left blank instead of showing 0.
    if (Vacia(CAS_BASE_IMPONIBLE) && Vacia(CAS_REDUCCION)) {
        Vaciar(CAS_BASE_LIQUIDABLE);
        return;
    }
    // The taxpayer's share of the base after the reduction, as validation
    // and the further taxpayers' pages have it.
    m_casillas.FijarImporte(CAS_BASE_LIQUIDABLE, CDorsenDoc::BaseLiquidable(
                                                     Currency2Double(m_casillas.Texto(CAS_PARTICIPACION)),
                                                     m_casillas.Importe(CAS_BASE_IMPONIBLE),
                                                     m_casillas.Importe(CAS_REDUCCION)));
}

// The order of the cases matters. A second copy keeps the rate it has, prescription wins over
// exemption and gives 0, and exempt or non-subject leaves the box blank. The ordinary rate is
// looked up with the net base, so RecalcularBaseLiquidable has to run first.
void CLiquidacionDorsen::RecalcularTipo()
{
    if (EsSegundaCopia())
        return;
    if (EsPrescrita()) {
        m_casillas.FijarImporte(CAS_TIPO, 0.0);
    } else if (m_casillas.Marcada(CAS_EXENTO) || m_casillas.Marcada(CAS_NO_SUJETO)) {
        Vaciar(CAS_TIPO);
    } else if (EsEscala()) {
        // The box receives a text here, not a number, which is why RecalcularCuota looks up the
        // rate again for scale expressions.
        m_casillas.FijarTexto(CAS_TIPO, kTextoEscala);
    } else if (Vacia(CAS_EXPRESION)) {
        Vaciar(CAS_TIPO);
    } else {
        m_casillas.FijarImporte(CAS_TIPO, m_doc.GetTipoExpAbreviada(m_casillas.Texto(CAS_EXPRESION), FechaDevengo(),
                                                                    m_casillas.Importe(CAS_BASE_LIQUIDABLE),
                                                                    QString()));
    }
}

// Exempt, non-subject and prescribed declarations get a quota of 0 even when the base is blank,
// because that test comes before the one for an empty base. Otherwise a base of 5000 at a rate of
// 6 gives 5000 * 6 * 0.01 = 300.
void CLiquidacionDorsen::RecalcularCuota()
{
    const double dBase = m_casillas.Importe(CAS_BASE_LIQUIDABLE);
    if (EsPrescrita() || m_casillas.Marcada(CAS_EXENTO) || m_casillas.Marcada(CAS_NO_SUJETO))
        m_casillas.FijarImporte(CAS_CUOTA, 0.0);
    else if (Vacia(CAS_BASE_LIQUIDABLE))
        Vaciar(CAS_CUOTA);
    else if (EsEscala())
        // The scale gives the effective rate of the base.
        m_casillas.FijarImporte(CAS_CUOTA, dBase
                                               * m_doc.GetTipoExpAbreviada(m_casillas.Texto(CAS_EXPRESION),
                                                                           FechaDevengo(), dBase, QString())
                                               * 0.01);
    else
        m_casillas.FijarImporte(CAS_CUOTA, m_casillas.Importe(CAS_TIPO) * dBase * 0.01);
}

// The percentage comes from page 0 of the document, so whoever changes the bonus must store it
// there before this step runs. A quota of 300 with 50 percent gives a bonus of 150.
void CLiquidacionDorsen::RecalcularBonifCuotaImp()
{
    if (!Vacia(CAS_CUOTA) || !Vacia(CAS_CODIGO_BONIFICACION))
        m_casillas.FijarImporte(CAS_BONIFICACION, m_casillas.Importe(CAS_CUOTA)
                                                      * Currency2Double(Primera(CAS_PORCENTAJE_BONIFICACION)) * 0.01);
    else
        Vaciar(CAS_BONIFICACION);
}

void CLiquidacionDorsen::RecalcularAIngresar()
{
    if (EsPrescrita()) {
        m_casillas.FijarImporte(CAS_A_INGRESAR, 0.0);
    } else if (!Vacia(CAS_CUOTA) || !Vacia(CAS_BONIFICACION)) {
        // The result is held at zero: 300 less a bonus of 150 leaves 150, while 300 less 450 would
        // be negative and is written as 0.
        const double d = m_casillas.Importe(CAS_CUOTA) - m_casillas.Importe(CAS_BONIFICACION);
        m_casillas.FijarImporte(CAS_A_INGRESAR, d > 0 ? d : 0.0);
    } else {
        Vaciar(CAS_A_INGRESAR);
    }
}

// Adds the two auxiliary boxes to the amount to pay, so 150 with 10 and 5 gives 165. For exempt or
// non-subject declarations the auxiliary boxes are left out of the sum even if filled.
void CLiquidacionDorsen::RecalcularTotalAIngresar()
{
    if (Vacia(CAS_A_INGRESAR) && Vacia(CAS_AUXILIAR_1) && Vacia(CAS_AUXILIAR_2))
        Vaciar(CAS_TOTAL_INGRESAR);
    else if (m_casillas.Marcada(CAS_EXENTO) || m_casillas.Marcada(CAS_NO_SUJETO))
        m_casillas.FijarImporte(CAS_TOTAL_INGRESAR, m_casillas.Importe(CAS_A_INGRESAR));
    else
        m_casillas.FijarImporte(CAS_TOTAL_INGRESAR, m_casillas.Importe(CAS_AUXILIAR_1)
                                                        + m_casillas.Importe(CAS_A_INGRESAR)
                                                        + m_casillas.Importe(CAS_AUXILIAR_2));
}

// nDesde counts from 1, so 3 starts at pasos[2], the rate, and 7 runs the total alone. It must not
// be below 1, which would index before the table; above 7 nothing runs. The loop bound has to
// follow the table if a step is added.
void CLiquidacionDorsen::Recalcular(int nDesde)
{
    void (CLiquidacionDorsen::*const pasos[])() = {
        &CLiquidacionDorsen::RecalcularRedImporte,    &CLiquidacionDorsen::RecalcularBaseLiquidable,
        &CLiquidacionDorsen::RecalcularTipo,          &CLiquidacionDorsen::RecalcularCuota,
        &CLiquidacionDorsen::RecalcularBonifCuotaImp, &CLiquidacionDorsen::RecalcularAIngresar,
        &CLiquidacionDorsen::RecalcularTotalAIngresar,
    };
    for (int i = nDesde - 1; i < 7; ++i)
        (this->*pasos[i])();
}

void CLiquidacionDorsen::OnBaseImpKillFocus()
{
    // The validator takes just the error list, so the typed base must be in the document before it
    // is called.
    m_casillas.SalvarPagina();
    QList<CTesalDoc::stError> aErrores;
    m_doc.ValidarBaseImponible(aErrores);
    if (!aErrores.isEmpty()) {
        Vaciar(CAS_BASE_IMPONIBLE);
        MostrarErrores(aErrores);
        m_casillas.Enfocar(CAS_BASE_IMPONIBLE);
    }
    // Runs after a rejected base too, so that the amounts derived from it follow the emptied box.
    Recalcular();
}

void CLiquidacionDorsen::OnReduccionKillFocus()
{
    const double dPorcentaje = m_casillas.Importe(CAS_PORCENTAJE_REDUCCION);
    // Both limits are accepted: 0 and 100 stay, 100.5 is emptied. The chain then runs in either
    // case.
    if (dPorcentaje < 0 || dPorcentaje > 100) {
        Vaciar(CAS_PORCENTAJE_REDUCCION);
        MostrarMensaje(QStringLiteral("El porcentaje de reducción debe estar entre 0 y 100."), MB_OK | MB_ICONERROR);
    }
    Recalcular();
}

void CLiquidacionDorsen::OnBonifCuotaKillFocus()
{
    // The bonus does not enter the base, the rate or the quota, so the chain starts at the bonus
    // step.
    Recalcular(5);
}

void CLiquidacionDorsen::OnKillfocusRecargo()
{
    // The auxiliary boxes feed the total and no earlier step, so the last step suffices.
    Recalcular(7);
}

// Uses the same validator as the taxable base but empties the declared value on failure. No
// recalculation follows because no step of the chain reads the declared value.
void CLiquidacionDorsen::OnKillfocusValorDocumento()
{
    m_casillas.SalvarPagina();
    QList<CTesalDoc::stError> aErrores;
    m_doc.ValidarBaseImponible(aErrores);
    if (!aErrores.isEmpty()) {
        Vaciar(CAS_VALOR_DECLARADO);
        MostrarErrores(aErrores);
        m_casillas.Enfocar(CAS_VALOR_DECLARADO);
    }
}

// Locks the boxes without emptying them, so the amounts already there stay visible.
// OnChangeConcepto uses this narrower lock for prescribed declarations and the whole block for
// second copies.
void CLiquidacionDorsen::InhabilValorDecLiquidacion()
{
    m_casillas.Habilitar(kBotonBonificacion, false);
    Habilitar({CAS_CODIGO_BONIFICACION, CAS_CUOTA, CAS_BONIFICACION, CAS_A_INGRESAR, CAS_AUXILIAR_1, CAS_AUXILIAR_2,
               CAS_TOTAL_INGRESAR, CAS_VALOR_DECLARADO, CAS_BASE_IMPONIBLE, CAS_REDUCCION, CAS_BASE_LIQUIDABLE,
               CAS_TIPO},
              false);
}

void CLiquidacionDorsen::InhabilitarBloaqueAutoliquidacion()
{
    Habilitar({CAS_FUNDAMENTO, CAS_NUMERO_ANTERIOR, CAS_ANIO_ANTERIOR, CAS_FECHA_PRIMERA, CAS_COMPLEMENTARIA,
                  CAS_PRESCRITA, CAS_EXENTO, CAS_NO_SUJETO},
        false);
    InhabilValorDecLiquidacion();
}

// ---- Bonus codes ----------------------------------------------------------------------------

QString CLiquidacionDorsen::BonTarko(const QString& sCodigo) const
{
    // Goes from the document's code to the page's; BonMelfo makes the opposite trip through the
    // other map. A code that is not in the map gives an empty string in both.
    return sCodigo.isEmpty() ? QString() : m_doc.m_BonCodigoXml.value(sCodigo);
}

QString CLiquidacionDorsen::BonMelfo(const QString& sCodigo) const
{
    return m_doc.m_XmlBonCodigo.value(sCodigo);
}

// Expects the page's code. An empty or unknown one gives the generic label, while BonMelfoDesc,
// which expects the document's code, gives an empty string for an unknown one.
QString CLiquidacionDorsen::BonTarkoDesc(const QString& sCodigo) const
{
    const auto it = m_doc.m_XmlBonDescripcion.constFind(sCodigo);
    return sCodigo.isEmpty() || it == m_doc.m_XmlBonDescripcion.constEnd() ? QStringLiteral("Tipo de bonificación")
                                                                           : *it;
}

QString CLiquidacionDorsen::BonMelfoDesc(const QString& sCodigo) const
{
    return m_doc.m_BonDescripcion.value(sCodigo);
}

// The bonus lives in the page's box, in two document members and in page 0, and all must be
// emptied together: a percentage left in page 0 would still be applied by RecalcularBonifCuotaImp.
// The amounts are not recalculated here; that is up to the caller.
void CLiquidacionDorsen::LimpiarBonificacion()
{
    Vaciar(CAS_CODIGO_BONIFICACION);
    m_doc.m_CodBonificacion.clear();
    m_doc.m_DescBonificacion.clear();
    for (int n : {CAS_CODIGO_BONIFICACION, CAS_DESC_BONIFICACION, CAS_PORCENTAJE_BONIFICACION})
        m_doc.SetCasilla(n, 0, QString());
}

void CLiquidacionDorsen::PasoBonificacionAutomatica()
{
    // The code box stays locked and the button is enabled, so the code is picked through the
    // button and not typed. The box first shows the bonus the document already holds.
    m_casillas.Habilitar(CAS_CODIGO_BONIFICACION, false);
    m_casillas.FijarTexto(CAS_CODIGO_BONIFICACION, BonTarko(m_doc.m_CodBonificacion));
    m_casillas.Habilitar(kBotonBonificacion, true);
    QString sCodigo, sDescripcion;
    if (m_doc.BonifAutomatica(sCodigo, sDescripcion)) {
        if (m_doc.AplicaBonificacion(sCodigo, sDescripcion)) {
            m_casillas.Habilitar(CAS_CODIGO_BONIFICACION, false);
            m_casillas.FijarTexto(CAS_CODIGO_BONIFICACION, BonTarko(sCodigo));
            m_casillas.Habilitar(kBotonBonificacion, true);
        }
        // Leaves whether or not the automatic bonus was applied, so when it was not, the held
        // bonus is not cleared by the check below.
        return;
    }
    // Reached when the expression brings no automatic bonus. If the held bonus is the one linked
    // to this expression it is dropped, except in locked declarations, which keep theirs; a bonus
    // from elsewhere is left alone.
    const QString sVinculada = m_doc.m_BonObservCodigo.value(m_casillas.Texto(CAS_EXPRESION));
    if (!EsTipoBloqueado() && !sVinculada.isEmpty() && sVinculada == m_doc.m_CodBonificacion) {
        LimpiarBonificacion();
        m_casillas.Habilitar(CAS_CODIGO_BONIFICACION, false);
        m_casillas.Habilitar(kBotonBonificacion, true);
    }
}

void CLiquidacionDorsen::RevisarBonificacion()
{
    const bool bNbaPublico =
        EsCodigo(m_casillas.Texto(CAS_EXPRESION), kExprPrestamoVivienda) && m_casillas.Marcada(CAS_DOC_PUBLICO);
    bool bCambio = false;
    // The held bonus has lost one of its two conditions, the expression or the public document,
    // and is removed. With neither this case nor the next, nothing changes and no recalculation
    // runs.
    if (EsCodigo(m_doc.m_CodBonificacion, kBonPrestamoVivienda) && !bNbaPublico) {
        LimpiarBonificacion();
        bCambio = true;
    } else if (bNbaPublico) {
        // The dialog object serves to look up description and percentage for the accrual date;
        // exec is not called on it here.
        CBonifCuotaDlg dlg(Str2Time(FechaDevengo()), QStringLiteral("601A1"), m_doc.ExpresionAbreviada());
        QString sDescripcion;
        dlg.SetBonificacion(kBonPrestamoVivienda, sDescripcion);
        const double dPorcentaje = dlg.GetPorcentaje();
        // A negative percentage means there is nothing to apply, and the bonus fields are then
        // left as they were.
        if (dPorcentaje >= 0) {
            // The page shows the translated code while the document stores its own. The percentage
            // must reach page 0 before the Recalcular below, which reads it from there.
            m_casillas.FijarTexto(CAS_CODIGO_BONIFICACION, BonTarko(kBonPrestamoVivienda));
            m_doc.m_CodBonificacion = kBonPrestamoVivienda;
            m_doc.m_DescBonificacion = sDescripcion;
            m_doc.SetCasilla(CAS_CODIGO_BONIFICACION, 0, kBonPrestamoVivienda);
            m_doc.SetCasilla(CAS_DESC_BONIFICACION, 0, sDescripcion);
            m_doc.SetCasilla(CAS_PORCENTAJE_BONIFICACION, 0, Double2Currency(dPorcentaje, 2, true, false));
        }
        bCambio = true;
    }
    if (bCambio)
        Recalcular(5);
}

// ---- Expression, exemption and non-subjection -----------------------------------------------

QStringList CLiquidacionDorsen::ElementosConcepto()
{
    QStringList aCodigos, aTextos;
    // A prescribed declaration is offered every expression the undated list returns; the others
    // are limited to those for the accrual date.
    if (EsPrescrita())
        m_doc.Get_Listas_Expr_Abreviadas(aCodigos, aTextos, kModelo601);
    else
        m_doc.Get_Listas_Expr_Abreviadas_por_Fecha(aCodigos, aTextos, FechaDevengo(), kModelo601);
    QStringList aElementos;
    // Code and text are joined by one blank, and OnChangeConcepto cuts at the first blank, so a
    // code must not contain one. A missing text gives an empty description, not an index error.
    for (qsizetype i = 0; i < aCodigos.size(); ++i)
        aElementos << aCodigos[i] + u' ' + aTextos.value(i);
    return aElementos;
}

void CLiquidacionDorsen::OnSetfocusConcepto()
{
    const QString s38 = m_casillas.Texto(CAS_CONCEPTO);
    const QString s37 = m_casillas.Texto(CAS_EXPRESION);
    // Nothing to do when the box is empty or already begins with the expression, which keeps the
    // code from being put in front twice.
    if (s38.isEmpty() || (!s37.isEmpty() && s38.startsWith(s37)))
        return;
    QStringList aCodigos, aTextos;
    if (EsPrescrita())
        m_doc.Get_Listas_Expr_Abreviadas(aCodigos, aTextos, kModelo601);
    else
        m_doc.Get_Listas_Expr_Abreviadas_por_Fecha(aCodigos, aTextos, FechaDevengo(), kModelo601);
    // The write below may come back as a change of box 38. The guard makes OnChangeConcepto ignore
    // it and is restored on leaving the function.
    const QScopedValueRollback guardia(m_bEnConcepto, true);
    // The lists are passed in reverse order, texts first, so the translation goes from description
    // to code.
    m_casillas.FijarTexto(CAS_CONCEPTO, TraducirCodigo(s38, aTextos, aCodigos) + u' ' + s38);
}

void CLiquidacionDorsen::OnKillfocusConcepto()
{
    const QString s38 = m_casillas.Texto(CAS_CONCEPTO);
    // The blank is part of the prefix, so expression "AB" is not cut from a text starting with
    // "ABC". With "NBA", the content "NBA text" becomes "text".
    const QString sPrefijo = m_casillas.Texto(CAS_EXPRESION) + u' ';
    if (!s38.startsWith(sPrefijo))
        return;
    const QScopedValueRollback guardia(m_bEnConcepto, true);
    m_casillas.FijarTexto(CAS_CONCEPTO, s38.mid(sPrefijo.size()));
}

// Takes a new concept through the whole page. The bonus is settled first, then exemption and
// ground, then the locks or the amounts, because the later parts read boxes that the earlier ones
// write.
void CLiquidacionDorsen::OnChangeConcepto()
{
    // The handler's own writes into box 38 are no new choice.
    if (m_bEnConcepto)
        return;
    const QScopedValueRollback guardia(m_bEnConcepto, true);
    // Must be read before box 37 is overwritten: the old expression decides which linked bonus to
    // drop and, further down, which exemption mark to undo.
    const QString sAnterior = m_casillas.Texto(CAS_EXPRESION);
    const QString sVinculada = m_doc.m_BonObservCodigo.value(sAnterior);
    if (!sVinculada.isEmpty() && sVinculada == m_doc.m_CodBonificacion) {
        LimpiarBonificacion();
        m_casillas.Habilitar(CAS_CODIGO_BONIFICACION, false);
        m_casillas.Habilitar(kBotonBonificacion, true);
    }
    const QString s38 = m_casillas.Texto(CAS_CONCEPTO);
    if (s38.isEmpty())
        return;
    // "NBA Some text" puts "NBA" in the expression and "Some text" in the concept. Without a blank
    // the whole content is taken as the code and the concept is left empty, which ends the handler
    // after the bonus checks.
    const qsizetype nBlanco = s38.indexOf(u' ');
    m_casillas.FijarTexto(CAS_EXPRESION, nBlanco < 0 ? s38 : s38.left(nBlanco));
    m_casillas.FijarTexto(CAS_CONCEPTO, nBlanco < 0 ? QString() : s38.mid(nBlanco + 1));
    m_casillas.SalvarPagina();

    QList<CTesalDoc::stError> aErrores;
    m_doc.ValidarFechaExpresion(aErrores);
    if (!aErrores.isEmpty()) {
        MostrarErrores(aErrores);
        // Clears what depended on the rejected expression. The handler goes on so that the bonus
        // box is brought up to date, and then stops at the test for an empty concept.
        LimpiarDatosExpSinTarifa();
        Vaciar(CAS_EXPRESION);
        Vaciar(CAS_CONCEPTO);
    }
    PasoBonificacionAutomatica();
    if (!EsSegundaCopia()) {
        QList<CTesalDoc::stError> aBonificacion;
        m_doc.ValidarBonificacion(aBonificacion);
        if (!aBonificacion.isEmpty()) {
            MostrarErrores(aBonificacion);
            LimpiarBonificacion();
        }
    }
    // Covers both a rejected expression and an entry without description; exemption, locks and
    // amounts are not touched from here on.
    if (Vacia(CAS_CONCEPTO))
        return;

    const QString sExpresion = m_casillas.Texto(CAS_EXPRESION);
    if (EsCodigo(sExpresion, kExprPrestamoVivienda))
        MostrarMensaje(CargarTexto(24028), MB_OK | MB_ICONINFORMATION);
    QString sExencion, sCondicion;
    const bool bExenta = m_doc.Exenta(m_doc.ExpresionAbreviada(), FechaDevengo(), sExencion, sCondicion);
    // An exemption that carries a condition is not applied, yet bExenta stays true, so the branch
    // that undoes marks further down is skipped as well.
    if (bExenta)
        AplicaExencion(sExencion, sCondicion);
    else
        ResetExencion(sExencion, QString());

    const bool bPrescrita = EsPrescrita();
    if (!EsSegundaCopia()) {
        QString sFundamento;
        // Here the expression itself settles the exemption. The mark is set before OnExentoClick,
        // which reads it, and the box is locked afterwards so that the user cannot take it off. A
        // prescribed declaration is left unmarked.
        if (EsCodigo(sExpresion, kExprExenta)) {
            m_casillas.Marcar(CAS_EXENTO, !bPrescrita);
            OnExentoClick();
            m_casillas.Marcar(CAS_NO_SUJETO, false);
            m_casillas.Habilitar(CAS_EXENTO, false);
            sFundamento = QStringLiteral("19");
        } else if (EsCodigo(sExpresion, kExprNoSujeta)) {
            m_casillas.Marcar(CAS_NO_SUJETO, !bPrescrita);
            OnNoSujetoClick();
            m_casillas.Marcar(CAS_EXENTO, false);
            m_casillas.Habilitar(CAS_NO_SUJETO, false);
            sFundamento = kFundamentoNoSujeto;
        } else if (!bExenta && EsExpresionSinTipo(sAnterior)) {
            const int nCasilla = EsCodigo(sAnterior, kExprExenta) ? CAS_EXENTO : CAS_NO_SUJETO;
            m_casillas.Marcar(nCasilla, false);
            nCasilla == CAS_EXENTO ? OnExentoClick() : OnNoSujetoClick();
            m_casillas.Habilitar(nCasilla, true);
            Vaciar(CAS_FUNDAMENTO);
            m_casillas.Habilitar(CAS_FUNDAMENTO, false);
        }
        if (!sFundamento.isEmpty()) {
            // Written after the click handlers, which set or empty the ground themselves and would
            // overwrite it.
            m_casillas.FijarTexto(CAS_FUNDAMENTO, TextoFundamento(sFundamento));
            m_casillas.Habilitar(CAS_FUNDAMENTO, false);
        }
    }
    // Comes after the exemption steps on purpose: AplicaExencion does not look at prescription and
    // may have marked the box, so both marks and the ground are removed here.
    if (bPrescrita) {
        m_casillas.Marcar(CAS_EXENTO, false);
        m_casillas.Marcar(CAS_NO_SUJETO, false);
        Habilitar({CAS_EXENTO, CAS_NO_SUJETO}, false);
        Vaciar(CAS_FUNDAMENTO);
    }
    const QString sTipo = m_doc.TipoDeclaracion();
    if (sTipo == kTipoSegundaCopia) {
        InhabilitarBloaqueAutoliquidacion();
    } else if (sTipo == kTipoPrescrita) {
        InhabilValorDecLiquidacion();
    } else {
        // Empties the declared value and the base, so it has to come before Recalcular or the
        // amounts would keep the previous expression's base.
        Habilitar_Boton_Bienes();
        RevisarBonificacion();
        Recalcular();
    }
    if (m_doc.EsModoEdicion() && !EsTipoBloqueado())
        BienesPorExpresion();
}

void CLiquidacionDorsen::BienesPorExpresion()
{
    // The dialog opens for expressions with property of a listed nature and when the page has
    // supplied the callback; calling an empty std::function would throw.
    const stInfoExpresion info = InfoExpresion(m_doc, m_casillas.Texto(CAS_EXPRESION));
    const QString& s = info.sNaturaleza;
    if (!info.TieneBienes() || !(s == kNaturalezaUrbana || s == QLatin1String("R") || s == kNaturalezaTodas)
        || !m_dialogoBienes)
        return;
    const int nTipo = m_dialogoBienes(s, info.sRefObligatoria == kSi);
    // A negative answer is a cancelled dialog: the kind of property, the annexes and the amounts
    // stay as they were.
    if (nTipo < 0)
        return;
    // The kind is stored first because the annex and property calls after it take no arguments.
    m_doc.m_TipoBien = nTipo;
    m_doc.CrearAnexos();
    m_doc.InicializarDatosBienes();
    PasoBonificacionAutomatica();
    if (m_recargarPagina)
        m_recargarPagina();
    // Runs after the reload so that the amounts are worked out from the boxes the page now holds.
    Recalcular();
    // PasoBonificacionAutomatica enables the button without looking at the declaration type, so
    // its final state is set here.
    m_casillas.Habilitar(kBotonBonificacion, !EsTipoBloqueado());
}

void CLiquidacionDorsen::Habilitar_Base_Imponible()
{
    const stInfoExpresion info = InfoExpresion(m_doc, m_casillas.Texto(CAS_EXPRESION));
    // The base can be typed when there is an expression and it has no property. With an empty
    // expression the box stays locked.
    m_casillas.Habilitar(CAS_BASE_IMPONIBLE, !info.TieneBienes() && !Vacia(CAS_EXPRESION));
    if (EsSegundaCopia())
        InhabilitarBloaqueAutoliquidacion();
}

// With property of a suitable nature the button replaces typing the declared value; otherwise the
// value is typed and any kind of property and its annexes are reset. Declared value and base are
// emptied in both cases, so the caller must recalculate.
void CLiquidacionDorsen::Habilitar_Boton_Bienes()
{
    const stInfoExpresion info = InfoExpresion(m_doc, m_casillas.Texto(CAS_EXPRESION));
    if (info.TieneBienes() && NaturalezaConBoton(info.sNaturaleza)) {
        m_casillas.Habilitar(kBotonBienes, !EsTipoBloqueado());
        m_casillas.Habilitar(CAS_VALOR_DECLARADO, false);
    } else {
        m_casillas.Habilitar(kBotonBienes, false);
        m_casillas.Habilitar(CAS_VALOR_DECLARADO, true);
        m_doc.m_TipoBien = BIEN_NINGUNO;
        m_doc.CrearAnexos();
    }
    Vaciar(CAS_VALOR_DECLARADO);
    Vaciar(CAS_BASE_IMPONIBLE);
    Habilitar_Base_Imponible();
    // The branches above may have enabled boxes again, so a second copy gets its full lock back at
    // the end.
    if (EsSegundaCopia())
        InhabilitarBloaqueAutoliquidacion();
}

// Returns the block to a state without property, exemption, bonus or complementary filing. The
// marks are taken off before the click handlers are called, because these decide by reading them.
void CLiquidacionDorsen::LimpiarDatosExpSinTarifa()
{
    m_doc.m_TipoBien = BIEN_NINGUNO;
    m_doc.CrearAnexos();
    m_casillas.Marcar(CAS_EXENTO, false);
    m_casillas.Marcar(CAS_NO_SUJETO, false);
    Vaciar(CAS_VALOR_DECLARADO);
    Vaciar(CAS_BASE_IMPONIBLE);
    LimpiarBonificacion();
    m_casillas.Marcar(CAS_COMPLEMENTARIA, false);
    OnLiquidacionComplementariaClick();
    OnExentoClick();
    RecalcularAIngresar();
    RecalcularBaseLiquidable();
    RecalcularBonifCuotaImp();
    RecalcularTotalAIngresar();
    m_casillas.Habilitar(kBotonBienes, false);
    Habilitar({CAS_VALOR_DECLARADO, CAS_FUNDAMENTO, CAS_BASE_IMPONIBLE, CAS_FECHA_PRIMERA, CAS_NUMERO_ANTERIOR}, false);
    m_casillas.SalvarPagina();
}

// The two marks exclude each other by locking: while one is set the other cannot be chosen. An
// exempt declaration lets the user pick the ground; without the mark the ground is emptied and
// locked. The marks do not affect the base, so the chain restarts at the rate.
void CLiquidacionDorsen::OnExentoClick()
{
    if (m_casillas.Marcada(CAS_EXENTO)) {
        m_casillas.Habilitar(CAS_NO_SUJETO, false);
        m_casillas.Habilitar(CAS_FUNDAMENTO, true);
    } else {
        m_casillas.Habilitar(CAS_NO_SUJETO, true);
        Vaciar(CAS_FUNDAMENTO);
        m_casillas.Habilitar(CAS_FUNDAMENTO, false);
    }
    Recalcular(3);
}

void CLiquidacionDorsen::OnNoSujetoClick()
{
    if (m_casillas.Marcada(CAS_NO_SUJETO)) {
        m_casillas.Habilitar(CAS_EXENTO, false);
        // Non-subjection has one fixed ground taken from the document, so the ground box stays
        // locked whether the mark is set or not.
        m_casillas.FijarTexto(CAS_FUNDAMENTO, m_doc.m_DescFundamento99);
    } else {
        m_casillas.Habilitar(CAS_EXENTO, true);
        Vaciar(CAS_FUNDAMENTO);
    }
    m_casillas.Habilitar(CAS_FUNDAMENTO, false);
    Recalcular(3);
}

bool CLiquidacionDorsen::GetFundamentos(QStringList& aCodigos, QStringList& aTextos)
{
    aCodigos.clear();
    aTextos.clear();
    // The values are bound by position: concept, model, accrual date. Their order must match the
    // question marks. Rows flagged as withdrawn or outside their dates are left out.
    CTesalDoc::EjecutaSQL(QStringLiteral("SELECT CDCODIGO, DEVALOR FROM PA_FUNDAMENTOS WHERE CDCONCEP = ? AND "
                                         "CDFILTRO = ? AND ITBAJA = 'N' AND ? BETWEEN FEDESDE AND FEHASTA "
                                         "ORDER BY DEVALOR"),
                          {kConceptoFundamentos, m_doc.CodigoModelo(), Str2Time(FechaDevengo())}, aCodigos, aTextos);
    // False tells the caller that no ground was found for that date; both lists are then empty.
    return !aCodigos.isEmpty();
}

QString CLiquidacionDorsen::TextoFundamento(const QString& sCodigo)
{
    QStringList aCodigos, aTextos;
    m_doc.Obtener_Fundamentos(aCodigos, aTextos, kConceptoFundamentos, kModelo601);
    return TraducirCodigo(sCodigo, aCodigos, aTextos);
}

bool CLiquidacionDorsen::AplicaExencion(const QString& sExencion, const QString& sCondicion)
{
    // A conditional exemption is not applied automatically: the page is left untouched and false
    // is returned.
    if (!sCondicion.isEmpty())
        return false;
    m_casillas.Marcar(CAS_EXENTO, true);
    m_casillas.Marcar(CAS_NO_SUJETO, false);
    OnExentoClick();
    // Both locks follow OnExentoClick, which enables the ground box when the mark is set. The
    // exemption then cannot be unmarked nor its ground changed by hand.
    m_casillas.Habilitar(CAS_EXENTO, false);
    QStringList aCodigos, aTextos;
    GetFundamentos(aCodigos, aTextos);
    m_casillas.FijarTexto(CAS_FUNDAMENTO, TraducirCodigo(sExencion, aCodigos, aTextos));
    m_casillas.Habilitar(CAS_FUNDAMENTO, false);
    m_casillas.SalvarPagina();
    return true;
}

// Both parameters are ignored and the result is true in every case. OnExentoClick does the rest:
// it frees the non-subject box, empties the ground and recalculates from the rate.
bool CLiquidacionDorsen::ResetExencion(const QString&, const QString&)
{
    m_casillas.Marcar(CAS_EXENTO, false);
    m_casillas.Habilitar(CAS_EXENTO, true);
    OnExentoClick();
    m_casillas.SalvarPagina();
    return true;
}

// ---- Dates and the document kind ----------------------------------------------------------

void CLiquidacionDorsen::ActualizarFechaDevengo()
{
    const QDate fecha = Str2Time(FechaDevengo()).date();
    // Fixed widths with leading zeros: 5 March 2024 gives "05", "03" and "2024". An invalid QDate
    // reports 0 for its parts and would give "00", "00" and "0000".
    m_casillas.FijarTexto(CAS_DIA_DEVENGO, QString::asprintf("%02d", fecha.day()));
    m_casillas.FijarTexto(CAS_MES_DEVENGO, QString::asprintf("%02d", fecha.month()));
    m_casillas.FijarTexto(CAS_ANIO_DEVENGO, QString::asprintf("%04d", fecha.year()));
    // A public document takes its protocol year and date from the accrual date, overwriting what
    // was there; other kinds keep theirs.
    if (m_casillas.Marcada(CAS_DOC_PUBLICO)) {
        m_casillas.FijarTexto(CAS_ANIO_PROTOCOLO, QString::asprintf("%04d", fecha.year()));
        m_doc.m_FechaProtocolo = QDateTime(fecha, QTime());
    }
    m_casillas.Habilitar(kBotonBonificacion, !EsTipoBloqueado());
}

void CLiquidacionDorsen::ActualizarFechaFirma()
{
    const QDate fecha = Str2Time(m_casillas.Texto(CAS_FECHA_PRESENTACION)).date();
    m_casillas.FijarTexto(CAS_DIA_FIRMA, QString::asprintf("%02d", fecha.day()));
    // The month goes in as a word here, unlike the accrual date, which uses two digits.
    m_casillas.FijarTexto(CAS_MES_FIRMA, CTesalDoc::GetMesLetra(fecha.month()));
    m_casillas.FijarTexto(CAS_ANIO_FIRMA, QString::asprintf("%04d", fecha.year()));
}

// Marking opens the boxes of the earlier filing; unmarking locks and empties them, so no reference
// to it remains on a declaration that is not complementary.
void CLiquidacionDorsen::OnLiquidacionComplementariaClick()
{
    const bool bMarcada = m_casillas.Marcada(CAS_COMPLEMENTARIA);
    Habilitar({CAS_NUM_PRIMERA, CAS_FECHA_PRIMERA, CAS_NUMERO_ANTERIOR, CAS_ANIO_ANTERIOR}, bMarcada);
    if (!bMarcada)
        for (int n :
            std::initializer_list<int>{CAS_NUMERO_ANTERIOR, CAS_ANIO_ANTERIOR, CAS_NUM_PRIMERA, CAS_FECHA_PRIMERA})
            Vaciar(n);
}

void CLiquidacionDorsen::OnKillfocusNumPresentacion()
{
    QString s913 = m_casillas.Texto(CAS_NUMERO_ANTERIOR);
    Padding(s913, 6);
    m_casillas.FijarTexto(CAS_NUMERO_ANTERIOR, s913);
}

void CLiquidacionDorsen::OnDocPrivado()
{
    const bool bOtro = m_casillas.Marcada(CAS_DOC_JUDICIAL) || m_casillas.Marcada(CAS_DOC_ADMINISTRATIVO);
    // A judicial or administrative document has no notary, so the notary and protocol data are
    // removed from the page and from the document. Going back to another kind does not restore
    // them; it enables the two buttons again.
    if (bOtro) {
        for (int n : {CAS_APELLIDOS_NOTARIO, CAS_NOMBRE_NOTARIO, CAS_NUM_PROTOCOLO}) {
            m_casillas.Habilitar(n, false);
            Vaciar(n);
        }
        Vaciar(CAS_ANIO_PROTOCOLO);
        m_doc.SetCasilla(CAS_FECHA_DOCUMENTO, 0, QString());
        m_doc.m_ProtocoloBis.clear();
        m_doc.m_CodNotario.clear();
    }
    m_casillas.Habilitar(kBotonNotario, !bOtro);
    m_casillas.Habilitar(kBotonProtocolo, !bOtro);
    m_casillas.Habilitar(CAS_DOC_OTRO, bOtro);
    if (!bOtro)
        Vaciar(CAS_DOC_OTRO);
    // The home loan bonus depends on the public document mark, so a change of kind can grant it or
    // take it away.
    RevisarBonificacion();
}
