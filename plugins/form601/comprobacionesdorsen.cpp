/*
 * Checks the declaration held in the document's boxes and adds each problem to the caller's error
 * list. Some methods only report; others also rewrite boxes, so a check that runs later reads the
 * corrected values. The mandatory-data check leads on to the property checks, which go through the
 * annex pages or compare the chosen expression with the one estimated from the property. Plain
 * findings carry just a code, while AnadirConTexto makes those whose wording needs values from the
 * declaration. Callers should go by the list, since several methods return nothing, or true
 * whatever they find.
 */
#include "form601/dorsendoc.h"

#include "database/colecciones/inmuebles.h"
#include "database/participantesdeclaracion.h"
#include "dialogs/assets/mtobienhipodlg.h"
#include "dialogs/assets/mtobienurbdlg.h"
#include "dialogs/filing/notariosdlg.h"
#include "document/enterodoc.h"
#include "form601/constantesdorsen.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"

#include <algorithm>

// The checks of the declaration's data, its exemption marks and its
// property. Those that correct boxes save the corrected declaration.

using namespace Dorsen;

namespace {

// Boxes of page 0 read here and not named elsewhere.
enum : int {
    kCasNotarial = 33,
    kCasJudicial = 34,
    kCasAdministrativo = 35,
    kCasConcepto = 38,
    kCasBotonBienes = 846,
    kCasAnioDocumento = 907,
    kCasComplementaria = 909,
    kCasJustificantePrimera = 910,
    kCasFechaPrimera = 911,
};

// Annex A's four urban slots: kind of property and cadastral reference.
constexpr int kCasillaTipoBienSlot = 140;
// The slots are consecutive boxes, so slot k adds k to the base: the third slot has its kind in
// 142 and its reference in 138.
constexpr int kCasillaRefCatastralSlot = 136;
constexpr int kSlotsUrbanos = 4;

const QString kErrorTipoDoc = QStringLiteral("601A100001");
const QString kErrorExentoSinFundamento = QStringLiteral("601A100002");
const QString kErrorOficina = QStringLiteral("601A100004");
const QString kErrorConcepto = QStringLiteral("601A100005");
const QString kErrorValorDeclarado = QStringLiteral("601A100006");
const QString kErrorBaseImponible = QStringLiteral("601A100007");
const QString kErrorSujetoPasivo = QStringLiteral("601A100008");
const QString kErrorPresentador = QStringLiteral("601A100009");
const QString kErrorTransmitente = QStringLiteral("601A100010");
const QString kErrorNotario = QStringLiteral("601A100011");
const QString kErrorProtocolo = QStringLiteral("601A100012");
const QString kErrorCodigoNotario = QStringLiteral("0000000013");
const QString kErrorBienes = QStringLiteral("601A100017");
const QString kErrorAnioPrimera = QStringLiteral("601A100019");
const QString kErrorNumeroPrimera = QStringLiteral("601A100020");
const QString kErrorJustificante = QStringLiteral("601A100022");
const QString kErrorAnioInvalido = QStringLiteral("601A100026");
const QString kErrorAnioAnterior = QStringLiteral("601A100027");
const QString kErrorVariosTiposDoc = QStringLiteral("601A100028");
const QString kErrorDatosNotario = QStringLiteral("601A100029");
const QString kErrorSumaValores = QStringLiteral("601A100030");
const QString kErrorExentoYNoSujeto = QStringLiteral("601A100034");
const QString kErrorDatosPrimera = QStringLiteral("601A100035");
const QString kErrorFundamentoSinMarca = QStringLiteral("601A100037");
const QString kErrorUrbanosYRusticos = QStringLiteral("601A100038");
const QString kErrorClaseBienes = QStringLiteral("601A100039");
const QString kErrorFundamentoVigencia = QStringLiteral("601A100040");
const QString kErrorNotarioDesconocido = QStringLiteral("601A100041");
const QString kErrorExpresionExencion = QStringLiteral("601A100042");
const QString kErrorFechaDocumento = QStringLiteral("601A100043");
const QString kErrorNifRepetido = QStringLiteral("601A100046");
const QString kErrorNoSujetoFundamento = QStringLiteral("601A100047");
const QString kErrorRefCatastralSlot = QStringLiteral("601A100048");
const QString kErrorRefCatastralHipoteca = QStringLiteral("601A100050");
const QString kErrorValorDeclaradoBien = QStringLiteral("601A100052");
const QString kErrorValorTasado = QStringLiteral("601A100055");
const QString kErrorPorcentajeAdquirido = QStringLiteral("601A100056");
// Only picks the wording: the finding itself goes out under kErrorRefCatastralHipoteca.
const QString kTextoRefCatastralHipoteca = QStringLiteral("601A100057");
const QString kErrorExpresionEstimada = QStringLiteral("601A100060");
const QString kErrorAnioSegundaCopia = QStringLiteral("601A100065");

// The leading space travels with the suffix, so an empty suffix adds no space to the message.
const QString kSufijoUrbanos = QStringLiteral(" urbanos");
const QString kSufijoHipotecados = QStringLiteral(" hipotecados");
const QString kFundamentoExento = QStringLiteral("19");
const QString kPalabraExento = QStringLiteral("exento");
const QString kPalabraNoSujeto = QStringLiteral("no sujeto");
const QString kUno = QStringLiteral("01");

constexpr qsizetype kLongitudAnio = 4;
// A full Spanish cadastral reference has twenty characters.
constexpr qsizetype kLongitudRefCatastral = 20;

// Leaves the text and the type empty, so the finding is known by its code alone.
CTesalDoc::stError Hallazgo(int nCasilla, int nPagina, const QString& sCodigo)
{
    return CTesalDoc::stError(nCasilla, nPagina, sCodigo, QString(), QString());
}

} // namespace

// Adds a finding whose text is completed here. The wording is looked up under sCodigoTexto when
// one is given, while the entry keeps sCodigo.
void CDorsenDoc::AnadirConTexto(QList<stError>& aErrores, int nCasilla, int nPagina, const QString& sCodigo,
                                const QStringList& aArgumentos, const QString& sCodigoTexto)
{
    QString sTexto, sTipo;
    ObtenerDetallesError(sCodigoTexto.isEmpty() ? sCodigo : sCodigoTexto, sTexto, sTipo);
    // Goes from the last argument down, because replacing %1 first would also hit the start of
    // %10. With two arguments, %2 takes index 1 and then %1 takes index 0.
    for (qsizetype i = aArgumentos.size(); i > 0; --i)
        sTexto.replace(u'%' + QString::number(i), aArgumentos.at(i - 1));
    aErrores.append(stError(nCasilla, nPagina, sCodigo, sTexto, sTipo));
}

// ---- Declaration data ----------------------------------------------------------------------

bool CDorsenDoc::ValidarDatosObligatorios(const QString& sExpresion, const QString& sTransmitente,
                                          const QString& sAdmiteBienes, const QString& sNaturaleza,
                                          const QString& sRefCatastral, QList<stError>& aErrores)
{
    // Second copies and prescribed declarations skip the checks of value, property, base and
    // liquidation below; the other checks apply to them as well.
    const QString sTipo = TipoDeclaracion();
    const bool bOrdinaria = sTipo != kTipoSegundaCopia && sTipo != kTipoPrescrita;
    if (sTipo == kTipoPrescrita)
        AvisoPrescripcion(aErrores);

    ValidarObligatorio(aErrores, CAS_OFICINA, PAG_FORMULARIO, kErrorOficina);
    ValidarObligatorio(aErrores, CAS_NIF_SUJETO_PASIVO, PAG_FORMULARIO, kErrorSujetoPasivo);
    if (sTransmitente == CONST_SI)
        ValidarObligatorio(aErrores, CAS_NIF_TRANSMITENTE, PAG_FORMULARIO, kErrorTransmitente);
    // Any of the three kinds of document is enough, but the finding is placed on the notarial box.
    if (!ValidarTipoDoc())
        aErrores.append(Hallazgo(kCasNotarial, PAG_FORMULARIO, kErrorTipoDoc));
    ValidarObligatorio(aErrores, kCasConcepto, PAG_FORMULARIO, kErrorConcepto);

    // Surnames and first name share an error code on different boxes. The notary's code is asked
    // for only once there are surnames, because without them the missing surnames are already
    // reported.
    if (Casilla(kCasNotarial) == CONST_SI) {
        ValidarObligatorio(aErrores, CAS_APELLIDOS_NOTARIO, PAG_FORMULARIO, kErrorNotario);
        ValidarObligatorio(aErrores, CAS_NOMBRE_NOTARIO, PAG_FORMULARIO, kErrorNotario);
        ValidarObligatorio(aErrores, CAS_NUM_PROTOCOLO, PAG_FORMULARIO, kErrorProtocolo);
        if (!Casilla(CAS_APELLIDOS_NOTARIO).isEmpty())
            ValidarObligatorio(aErrores, CAS_NOTARIO, PAG_FORMULARIO, kErrorCodigoNotario);
    }

    if (bOrdinaria) {
        // Without property the declared value is required in its own box. With property an empty
        // value is reported at the box of the property button instead. A nature outside the three
        // listed gets no check here.
        if (sAdmiteBienes != CONST_SI) {
            ValidarObligatorio(aErrores, CAS_VALOR_DECLARADO, PAG_FORMULARIO, kErrorValorDeclarado);
        } else if (sNaturaleza == kNaturalezaUrbana || sNaturaleza == kNaturalezaTodas
                   || sNaturaleza == kNaturalezaHipotecaria) {
            if (Casilla(CAS_VALOR_DECLARADO).isEmpty())
                aErrores.append(Hallazgo(kCasBotonBienes, PAG_FORMULARIO, kErrorBienes));
            // Annex B has a check of its own, whose result can be ignored because its findings go
            // to the same list. Cadastral references are checked for both remaining natures, the
            // estimated expression only for the urban one.
            if (sNaturaleza == kNaturalezaHipotecaria) {
                ValidarDatosANEXO2(aErrores);
            } else {
                if (sRefCatastral == CONST_SI)
                    Validar_RefCatastral_BienesUrbanos(aErrores);
                if (sNaturaleza == kNaturalezaUrbana)
                    ValidarExpresionUrbana(aErrores);
            }
        }
    }

    // The first declaration's receipt number is optional, but when given it must be valid for the
    // first three characters of the model code. Its year and number are required.
    if (Casilla(kCasComplementaria) == CONST_SI) {
        const QString sJustificante = Casilla(kCasJustificantePrimera);
        if (!sJustificante.isEmpty() && !ValidarNumJustificante(GetCodModelo().left(3), sJustificante))
            aErrores.append(Hallazgo(kCasJustificantePrimera, PAG_FORMULARIO, kErrorJustificante));
        ValidarObligatorio(aErrores, CAS_ANIO_ANTERIOR, PAG_FORMULARIO, kErrorAnioPrimera);
        ValidarObligatorio(aErrores, CAS_NUMERO_ANTERIOR, PAG_FORMULARIO, kErrorNumeroPrimera);
    }
    if (bOrdinaria) {
        ValidarObligatorio(aErrores, CAS_BASE_IMPONIBLE, PAG_FORMULARIO, kErrorBaseImponible);
        if (LiquidacionSinExpresion(sExpresion))
            aErrores.append(Hallazgo(CAS_EXPRESION, PAG_FORMULARIO, ERR_SIN_EXPRESION));
    }
    ValidarObligatorio(aErrores, CAS_NIF_PRESENTADOR, PAG_FORMULARIO, kErrorPresentador);

    // Runs whether or not the declaration is marked as complementary. The year is tested as 1
    // January of that year, and only a valid one is compared: with accrual in 2020, 2019 is
    // reported and 2020 passes.
    if (const QString s912 = Casilla(CAS_ANIO_ANTERIOR); !s912.isEmpty()) {
        if (!ValidarFechaString(kUno, kUno, s912))
            aErrores.append(Hallazgo(CAS_ANIO_ANTERIOR, PAG_FORMULARIO, kErrorAnioInvalido));
        else if (EnteroInicial(s912) < EnteroInicial(Casilla(CAS_ANIO_DEVENGO)))
            aErrores.append(Hallazgo(CAS_ANIO_ANTERIOR, PAG_FORMULARIO, kErrorAnioAnterior));
    }
    // True even when findings were added: the outcome is in aErrores.
    return true;
}

// Also true with several kinds marked; ValidarUnTipoDoc handles that case.
bool CDorsenDoc::ValidarTipoDoc()
{
    return ClasesDocumentoMarcadas() > 0;
}

// Only CONST_SI counts, so an empty box is the same as an unmarked one.
int CDorsenDoc::ClasesDocumentoMarcadas() const
{
    const int kTipos[] = {kCasNotarial, kCasJudicial, kCasAdministrativo};
    return int(std::count_if(std::begin(kTipos), std::end(kTipos),
                             [this](int n) { return Casilla(n) == CONST_SI; }));
}

void CDorsenDoc::ValidarUnTipoDoc(QList<stError>& aErrores)
{
    // The marks do not tell which kind was meant, so none is kept: with notarial and judicial
    // marked, all three boxes end at CONST_NO and ValidarTipoDoc fails until one is chosen.
    if (ClasesDocumentoMarcadas() <= 1)
        return;
    aErrores.append(Hallazgo(0, PAG_FORMULARIO, kErrorVariosTiposDoc));
    for (int nCasilla : {kCasNotarial, kCasJudicial, kCasAdministrativo})
        SetCasilla(nCasilla, PAG_FORMULARIO, CONST_NO);
    SalvarCorreccion();
}

void CDorsenDoc::ValidarDatosNotario(QList<stError>& aErrores)
{
    // Without a notarial document these boxes must be empty. A single filled one is enough to
    // report and clear them all.
    if (Casilla(kCasNotarial) != CONST_SI) {
        const int kNotario[] = {CAS_APELLIDOS_NOTARIO, CAS_NOTARIO,         CAS_NUM_PROTOCOLO, CAS_NOMBRE_NOTARIO,
                                CAS_FECHA_DOCUMENTO,   CAS_PROTOCOLO_BIS, kCasAnioDocumento};
        if (std::all_of(std::begin(kNotario), std::end(kNotario), [this](int n) { return Casilla(n).isEmpty(); }))
            return;
        aErrores.append(Hallazgo(0, PAG_FORMULARIO, kErrorDatosNotario));
        for (int nCasilla : kNotario)
            SetCasilla(nCasilla, PAG_FORMULARIO, QString());
        SalvarNotario();
        return;
    }

    // An empty code is a new notary's, or a missing one: the mandatory
    // boxes tell it.
    const QString sNotario = Casilla(CAS_NOTARIO);
    // The dialog is not opened: it is built for its notary lookup.
    CNotariosDlg notarios{QString(), QString(), QString(), QString()};
    const bool bNotarioDesconocido = !sNotario.isEmpty() && !notarios.BuscarNotario(sNotario);
    // Remembered because the box is cleared before the date is looked at: the change has to be
    // saved even when the date needs no correction.
    if (bNotarioDesconocido) {
        aErrores.append(Hallazgo(0, PAG_FORMULARIO, kErrorNotarioDesconocido));
        SetCasilla(CAS_NOTARIO, PAG_FORMULARIO, QString());
    }
    // A date the calendar lacks is told at its box and left for the user
    // to mend: no other date is put in its place.
    const QString sFechaDocumento = Casilla(CAS_FECHA_DOCUMENTO);
    // Read before the correction below writes the mark, since both the test and the correction
    // depend on whether it was given.
    const bool bSinBis = Casilla(CAS_PROTOCOLO_BIS).isEmpty();
    // The date is left alone when it has just been reported, or when date and mark are both given
    // and the date is the accrual date. A document date of 05/03/2021 with accrual on 06/03/2021
    // goes on instead: it is reported, the date becomes 06/03/2021 and the year box 2021.
    if (ValidarFechaExistente(CAS_FECHA_DOCUMENTO, aErrores)
        || (!sFechaDocumento.isEmpty() && !bSinBis && sFechaDocumento == Casilla(CAS_FECHA_DEVENGO))) {
        if (bNotarioDesconocido)
            SalvarNotario();
        return;
    }
    aErrores.append(Hallazgo(0, PAG_FORMULARIO, kErrorFechaDocumento));
    // A mark the file did give stays: only the date was wrong then.
    if (bSinBis)
        SetCasilla(CAS_PROTOCOLO_BIS, PAG_FORMULARIO, CONST_NO);
    SetCasilla(CAS_FECHA_DOCUMENTO, PAG_FORMULARIO, Casilla(CAS_FECHA_DEVENGO));
    // Reads the date box just written, so it must come after that line. The year is the last four
    // characters of the date.
    SetCasilla(kCasAnioDocumento, PAG_FORMULARIO, Casilla(CAS_FECHA_DOCUMENTO).right(kLongitudAnio));
    SalvarNotario();
}

// Used after a change to the notary boxes. The values the document keeps beside the boxes are
// refreshed first, so that the save does not use the old ones.
void CDorsenDoc::SalvarNotario()
{
    // The page writes the notary's code and the "bis" mark from these.
    m_CodNotario = Casilla(CAS_NOTARIO);
    CargarNumeroProtocolo();
    SalvarCorreccion();
}

// Removes the transferor from the declaration when it has the taxpayer's identity. The result is
// true in either case; the finding is what tells them apart.
bool CDorsenDoc::ValidarNIFRepetidos(QList<stError>& aErrores)
{
    // Only a transferor who is also the taxpayer goes: any other imported
    // transferor stays.
    const QString sTransmitente = Casilla(CAS_NIF_TRANSMITENTE);
    // The test for empty comes first, because an empty transferor would otherwise match an empty
    // taxpayer.
    if (sTransmitente.isEmpty() || sTransmitente != Casilla(CAS_NIF_SUJETO_PASIVO))
        return true;
    aErrores.append(Hallazgo(CAS_NIF_SUJETO_PASIVO, PAG_FORMULARIO, kErrorNifRepetido));
    {
        // The inner block ends this object's life before the participants are read again.
        CParticipantesDeclaracion intervinientes(GetDatabase(), GetCodDeclar());
        intervinientes.EliminarIntervinienteDecl(sTransmitente, QString(), CONST_ROL_TRANSMITENTE);
    }
    // The removal acts on the declaration's participants, so the boxes have to be refilled from
    // them before the save.
    InicializarDatosIntervinientes();
    SalvarCorreccion();
    return true;
}

void CDorsenDoc::ValidarDatosLiqComplementaria(QList<stError>& aErrores)
{
    // A second copy is tested on its years alone. For other types the mark and the boxes of the
    // first declaration are brought into line.
    if (Casilla(CAS_TIPO_DECLARACION) != kTipoSegundaCopia) {
        // An empty mark becomes CONST_NO without a finding, and the code below then treats it as
        // unmarked.
        if (Casilla(kCasComplementaria).isEmpty()) {
            SetCasilla(kCasComplementaria, PAG_FORMULARIO, CONST_NO);
            SalvarCorreccion();
        }
        const int kPrimera[] = {kCasJustificantePrimera, kCasFechaPrimera, CAS_ANIO_ANTERIOR, CAS_NUMERO_ANTERIOR};
        // These boxes are allowed only with the mark. Without it, one filled box is enough to
        // report and empty all four; with it, boxes still missing are left to the mandatory-data
        // check.
        if (Casilla(kCasComplementaria) == CONST_SI
            || std::all_of(std::begin(kPrimera), std::end(kPrimera), [this](int n) { return Casilla(n).isEmpty(); }))
            return;
        aErrores.append(Hallazgo(0, PAG_FORMULARIO, kErrorDatosPrimera));
        for (int nCasilla : kPrimera)
            SetCasilla(nCasilla, PAG_FORMULARIO, QString());
        SalvarCorreccion();
        return;
    }

    const QString s912 = Casilla(CAS_ANIO_ANTERIOR);
    const QString s902 = Casilla(CAS_ANIO_DEVENGO);
    // Both years need four characters and must be valid before they are compared as numbers; the
    // first failing test ends the chain. With accrual in 2018 and 2024 as the current year, 2018
    // to 2024 pass, while 2017 and 2025 are reported.
    const bool bCorrecto = s912.size() == kLongitudAnio && s902.size() == kLongitudAnio
                           && ValidarFechaString(kUno, kUno, s912) && ValidarFechaString(kUno, kUno, s902)
                           && s902.toInt() <= s912.toInt() && s912.toInt() <= Ahora().date().year();
    if (!bCorrecto)
        AnadirConTexto(aErrores, 0, PAG_FORMULARIO, kErrorAnioSegundaCopia, {});
}

// Accepts a list where each of the three roles occurs at most once and no other role occurs. An
// empty list passes, since no role is required here; two taxpayers fail.
bool CDorsenDoc::ValidarIntervinientes(QStringList& aRoles)
{
    const QStringList kRoles = {CONST_ROL_SUJETO_PASIVO, CONST_ROL_TRANSMITENTE, CONST_ROL_PRESENTADOR};
    for (const QString& sRol : kRoles)
        if (aRoles.count(sRol) > 1)
            return false;
    return std::all_of(aRoles.cbegin(), aRoles.cend(), [&](const QString& s) { return kRoles.contains(s); });
}

// ---- Exemption and expression --------------------------------------------------------------

void CDorsenDoc::ValidarExentoNoSujeto(QList<stError>& aErrores)
{
    if (Casilla(CAS_EXENTO) == CONST_SI || Casilla(CAS_NO_SUJETO) == CONST_SI) {
        // Ends the check, so that a missing ground is not also reported as out of force or as the
        // wrong one.
        if (Casilla(CAS_FUNDAMENTO).isEmpty()) {
            aErrores.append(Hallazgo(CAS_FUNDAMENTO, PAG_FORMULARIO, kErrorExentoSinFundamento));
            return;
        }
        QString sFundamento;
        if (!ExencionVigente(sFundamento)) {
            aErrores.append(Hallazgo(CAS_FUNDAMENTO, PAG_FORMULARIO, kErrorFundamentoVigencia));
            SetCasilla(CAS_FUNDAMENTO, PAG_FORMULARIO, QString());
        }
    }
    // A declaration marked as not subject admits a single ground. Another one is reported, with
    // the description of the right one in the message, but is not replaced by it.
    if (Casilla(CAS_NO_SUJETO) == CONST_SI && Casilla(CAS_FUNDAMENTO) != kFundamentoNoSujeto) {
        AnadirConTexto(aErrores, CAS_FUNDAMENTO, PAG_FORMULARIO, kErrorNoSujetoFundamento, {m_DescFundamento99});
        SalvarCorreccion();
    }
}

void CDorsenDoc::ValidarExentoNoSujeto_en_Importar_Ficheros(QList<stError>& aErrores)
{
    // The step shared by the three corrections: one finding, the boxes rewritten, one save. A
    // value given as {} clears its box.
    const auto corregir = [&](const QString& sCodigo, std::initializer_list<std::pair<int, QString>> casillas) {
        aErrores.append(Hallazgo(0, PAG_FORMULARIO, sCodigo));
        for (const auto& [nCasilla, sValor] : casillas)
            SetCasilla(nCasilla, PAG_FORMULARIO, sValor);
        SalvarCorreccion();
    };
    // Has to come first: it leaves both marks at CONST_NO and the ground empty, so neither test
    // below reports the same declaration again.
    if (Casilla(CAS_EXENTO) == CONST_SI && Casilla(CAS_NO_SUJETO) == CONST_SI)
        corregir(kErrorExentoYNoSujeto, {{CAS_EXENTO, CONST_NO}, {CAS_NO_SUJETO, CONST_NO}, {CAS_FUNDAMENTO, {}}});
    if (Casilla(CAS_EXENTO) == CONST_NO && Casilla(CAS_NO_SUJETO) == CONST_NO && !Casilla(CAS_FUNDAMENTO).isEmpty())
        corregir(kErrorFundamentoSinMarca, {{CAS_FUNDAMENTO, {}}});
    // An empty ground has its own finding (601A100002).
    if ((Casilla(CAS_EXENTO) == CONST_SI || Casilla(CAS_NO_SUJETO) == CONST_SI) && !Casilla(CAS_FUNDAMENTO).isEmpty()) {
        QStringList aCodigos, aTextos;
        Obtener_Fundamentos(aCodigos, aTextos, kConceptoFundamentos, CodigoModelo());
        // An empty translation means that the code is not among the grounds of this model.
        if (TraducirCodigo(Casilla(CAS_FUNDAMENTO), aCodigos, aTextos).isEmpty())
            corregir(kErrorFundamentoVigencia, {{CAS_FUNDAMENTO, {}}});
    }
}

void CDorsenDoc::ValidarExpresionAbreviada(QList<stError>& aErrores)
{
    // An expression of the exempt or the not-subject kind fixes the marks and the ground; any
    // other leaves them as they are. An exempt one wants the exempt mark and ground 19, and if
    // both already agree nothing is touched.
    const QString sExpresion = Casilla(CAS_EXPRESION);
    const bool bExenta = EsCodigo(sExpresion, kExprExenta);
    if (!bExenta && !EsCodigo(sExpresion, kExprNoSujeta))
        return;
    const QString& sFundamento = bExenta ? kFundamentoExento : kFundamentoNoSujeto;
    const int nMarca = bExenta ? CAS_EXENTO : CAS_NO_SUJETO;
    if (Casilla(nMarca) == CONST_SI && Casilla(CAS_FUNDAMENTO) == sFundamento)
        return;

    QStringList aCodigos, aTextos;
    Obtener_Fundamentos(aCodigos, aTextos, kConceptoFundamentos, CodigoModelo());
    // The message names the expression, the word for its kind and the text of the ground that is
    // about to be set.
    AnadirConTexto(aErrores, 0, PAG_FORMULARIO, kErrorExpresionExencion,
                   {sExpresion, bExenta ? kPalabraExento : kPalabraNoSujeto,
                    TraducirCodigo(sFundamento, aCodigos, aTextos)});
    // A prescribed declaration carries no liquidation: its mark stays "N".
    const QString sMarca = Casilla(CAS_PRESCRITA) != CONST_SI ? CONST_SI : CONST_NO;
    // The opposite mark is forced to CONST_NO, so the two can't both be set. An exempt expression
    // on a declaration that is not prescribed ends with exempt at CONST_SI, not subject at
    // CONST_NO and ground 19.
    SetCasilla(CAS_EXENTO, PAG_FORMULARIO, bExenta ? sMarca : CONST_NO);
    SetCasilla(CAS_NO_SUJETO, PAG_FORMULARIO, bExenta ? CONST_NO : sMarca);
    SetCasilla(CAS_FUNDAMENTO, PAG_FORMULARIO, sFundamento);
    SalvarCorreccion();
}

// ---- Property and annexes --------------------------------------------------------------------

void CDorsenDoc::ValidarExpresionUrbana(QList<stError>& aErrores)
{
    // Built to work out the estimate for the declaration's property; the dialog is not opened.
    const CMtoBienUrbDlgKPW urbanos(this, GetCodDeclar(), QString());
    double dDesde = 0, dHasta = 0;
    // The call needs the two amounts, but they are not used here. An empty estimate leaves nothing
    // to compare and gives no finding.
    const QString sEstimada = urbanos.ExpresionEstimada(dDesde, dHasta);
    if (!sEstimada.isEmpty() && sEstimada != ExpresionAbreviada())
        AnadirConTexto(aErrores, kCasConcepto, PAG_FORMULARIO, kErrorExpresionEstimada, {sEstimada});
}

void CDorsenDoc::ValidarBienes(const QString& sExpresion, const QString& sAdmiteBienes, const QString& sNaturaleza,
                               QList<stError>& aErrores)
{
    if (sExpresion.isEmpty())
        return;
    // Ends the check, because m_TipoBien holds one kind and could not stand for property of both
    // in the comparison below.
    if (m_BienesUrbanos->ExisteAlgunRegistro(GetCodDeclar()) && m_BienesRusticos->ExisteAlgunRegistro(GetCodDeclar())) {
        aErrores.append(Hallazgo(0, PAG_FORMULARIO, kErrorUrbanosYRusticos));
        return;
    }
    // Only told: the kind of property follows the property rows, and taking
    // another one would delete them. The annexes of the kind the expression
    // wants are checked with the mandatory data.
    const bool bAdmite = sAdmiteBienes == CONST_SI;
    QString sSufijo;
    bool bOtraClase = false;
    // With an expression that wants urban property and m_TipoBien at BIEN_RUSTICO, the finding
    // names the expression and adds the urban suffix.
    if (bAdmite && sNaturaleza == kNaturalezaUrbana) {
        bOtraClase = m_TipoBien != BIEN_URBANO;
        sSufijo = kSufijoUrbanos;
    } else if (bAdmite && sNaturaleza == kNaturalezaTodas) {
        // Any kind will do for this nature, so only having no property is a mismatch, and the
        // suffix stays empty.
        bOtraClase = m_TipoBien == BIEN_NINGUNO;
    } else if (bAdmite && sNaturaleza == kNaturalezaHipotecaria) {
        bOtraClase = m_TipoBien != BIEN_HIPOTECADO;
        sSufijo = kSufijoHipotecados;
    } else {
        bOtraClase = m_TipoBien != BIEN_NINGUNO;
    }
    if (bOtraClase)
        AnadirConTexto(aErrores, 0, PAG_FORMULARIO, kErrorClaseBienes, {sExpresion, sSufijo});
}

void CDorsenDoc::ValidarValorDeclarado(QList<stError>& aErrores)
{
    if (m_TipoBien == BIEN_NINGUNO)
        return;
    // Both values are kept before InicializarDatosBienes, which sets these boxes again from the
    // property; afterwards there would be nothing left to compare or to restore.
    const QString s47 = Casilla(CAS_VALOR_DECLARADO);
    const QString s52 = Casilla(CAS_BASE_IMPONIBLE);
    InicializarDatosBienes();
    // The base is the user's: only the declared value is compared.
    SetCasilla(CAS_BASE_IMPONIBLE, PAG_FORMULARIO, s52);
    // The comparison is between texts. If the box held 150.000,00 and the property gives
    // 140.000,00, neither is kept: the box is emptied, and the mandatory-data check can then ask
    // for the value.
    if (Casilla(CAS_VALOR_DECLARADO) == s47)
        return;
    SetCasilla(CAS_VALOR_DECLARADO, PAG_FORMULARIO, QString());
    SalvarCorreccion();
    aErrores.append(Hallazgo(0, PAG_FORMULARIO, kErrorSumaValores));
}

void CDorsenDoc::Validar_RefCatastral_BienesUrbanos(QList<stError>& aErrores)
{
    // Looks for the first Annex A page. The next loop ends at the first page of another type, so
    // it relies on the Annex A pages following one another.
    int nPagina = 0;
    while (nPagina < GetNumPaginas() && GetPagina(nPagina).sTipoPag != kTipoPaginaAnexoA)
        ++nPagina;
    int nSlot = 0;
    for (; nPagina < GetNumPaginas() && GetPagina(nPagina).sTipoPag == kTipoPaginaAnexoA; ++nPagina) {
        for (int k = 0; k < kSlotsUrbanos; ++k) {
            // Counts empty slots too and runs on from page to page, so the third slot of the
            // second annex page is number 7 (4 + 3).
            ++nSlot;
            // A filled kind of property means that the slot is in use, and only such a slot needs
            // a reference.
            if (GetCasilla(kCasillaTipoBienSlot + k, nPagina).isEmpty()
                || !GetCasilla(kCasillaRefCatastralSlot + k, nPagina).isEmpty())
                continue;
            const QString sSlot = QString::number(nSlot);
            QString sTexto, sTipo;
            ObtenerDetallesError(kErrorRefCatastralSlot, sTexto, sTipo);
            // The slot number goes into the code as well as the text, so slot 7 is reported as
            // 601A1000487. The wording is looked up under the code without the number.
            aErrores.append(stError(kCasillaRefCatastralSlot + k, nPagina, kErrorRefCatastralSlot + sSlot,
                                    sTexto.replace(QLatin1String("%1"), sSlot), sTipo));
        }
    }
}

bool CDorsenDoc::ValidarDatosANEXO2(QList<stError>& aErrores)
{
    // Separates this call's findings from those already in the list: the result is true when the
    // list has not grown.
    const qsizetype nAntes = aErrores.size();
    // Serves as a calculator and is not opened: it receives the rows, offers the checks of single
    // values and estimates the expression at the end.
    CMtoBienHipoDlg hipotecados(this, nullptr);
    QList<int> aPorcentaje, aDescripcion, aValorDeclarado, aValorTasado;
    ANEXO_B_IDs(aPorcentaje, aDescripcion, aValorDeclarado, aValorTasado);
    for (int nPagina = 0; nPagina < GetNumPaginas(); ++nPagina) {
        if (GetPagina(nPagina).sTipoPag != kTipoPaginaAnexoB)
            continue;
        for (qsizetype i = 0; i < aDescripcion.size(); ++i) {
            // A row counts when it has a description, which here is the cadastral reference. An
            // empty one is skipped and the rows after it are still read.
            const QString sDescripcion = GetCasilla(aDescripcion.at(i), nPagina);
            if (sDescripcion.isEmpty())
                continue;
            const QString sPorcentaje = GetCasilla(aPorcentaje.at(i), nPagina);
            const QString sValorDeclarado = GetCasilla(aValorDeclarado.at(i), nPagina);
            const QString sValorTasado = GetCasilla(aValorTasado.at(i), nPagina);
            // The row is handed over before its checks, so one with findings takes part in the
            // estimate too.
            hipotecados.Add(sPorcentaje, sDescripcion, sValorDeclarado, sValorTasado);
            // All the findings of a row are placed on its declared value box, whichever value is
            // at fault.
            const int nCasilla = aValorDeclarado.at(i);
            QString sMensaje;
            const double dPorcentaje = Currency2Double(sPorcentaje);
            // These checks answer 1 for a valid value. The message they take is not used, as the
            // wording comes from the error codes.
            const bool bPorcentaje = hipotecados.ValidaPorAdquisicion(dPorcentaje, sMensaje) == 1;
            if (!bPorcentaje)
                AnadirConTexto(aErrores, nCasilla, nPagina, kErrorPorcentajeAdquirido, {sDescripcion});
            // The length is tested first: a reference of 19 characters is reported without asking
            // the dialog.
            if (sDescripcion.size() != kLongitudRefCatastral
                || hipotecados.ValidaRefCatastral(sDescripcion, sMensaje) != 1)
                AnadirConTexto(aErrores, nCasilla, nPagina, kErrorRefCatastralHipoteca, {},
                               kTextoRefCatastralHipoteca);
            // A zero value is reported only with a valid percentage, so a bad percentage does not
            // bring this finding along.
            if (bPorcentaje && Currency2Double(sValorDeclarado) == 0)
                AnadirConTexto(aErrores, nCasilla, nPagina, kErrorValorDeclaradoBien, {sDescripcion});
            if (hipotecados.ValidaValorTasado(Currency2Double(sValorTasado), sMensaje) != 1)
                AnadirConTexto(aErrores, nCasilla, nPagina, kErrorValorTasado, {sDescripcion});
        }
    }
    double dDesde = 0, dHasta = 0;
    // There is one estimate for all the Annex B pages together, so it has to wait until the loops
    // have added their rows.
    const QString sEstimada = hipotecados.ExpresionEstimada(dDesde, dHasta);
    if (!sEstimada.isEmpty() && sEstimada != ExpresionAbreviada())
        AnadirConTexto(aErrores, kCasConcepto, PAG_FORMULARIO, kErrorExpresionEstimada, {sEstimada});
    return aErrores.size() == nAntes;
}
