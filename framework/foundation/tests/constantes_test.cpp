/*
 * Pins the exact text of a sample of constants and the defaults that belong to some of them. A
 * macro builds the table that pairs each constant with its expected text, and one loop compares
 * the two. Other tests look at single characters, at constants that must agree with each other,
 * and at the defaults: ValorPorDefecto goes from a key to its default, and AplicarDefecto uses
 * that default when the value it is given is empty.
 */
#include "foundation/constantes.h"

#include <gtest/gtest.h>

namespace {

// One row of the table. The name serves the failure message; the comparison is between the other
// two fields.
struct Constante
{
    const char* nombre;
    QString valor;
    const char* esperado; // UTF-8
};

// The # operator takes the argument as it is written, so a failure prints the constant's name even
// if the constant is itself a macro. The second use yields its value.
#define CONSTANTE(nombre, esperado) Constante{#nombre, nombre, esperado}

const Constante kMuestra[] = {
    CONSTANTE(CONST_TBI, "TBI"),
    CONSTANTE(CONST_CODIGOS_TBI_VIVIENDA_HABITUAL, "Codigos_TBI_Vivienda_Habitual"),
    CONSTANTE(CONST_Z_CLAVE_ENTORNO, "Z_CLAVE_ENTORNO"),
    CONSTANTE(CONST_WSURL, "WSUrl"),
    CONSTANTE(CONST_WSCENURL, "WSCenUrl"),
    CONSTANTE(CONST_WSTIMEOUT, "WSTimeOut"),
    CONSTANTE(CONST_TRAZA, "Traza"),
    CONSTANTE(CONST_MMPRORROGA_DEF, "7"),
    CONSTANTE(CONST_WSCENCIF, "WSCenCif"),
    CONSTANTE(CONST_WSCENLONGCODAPL, "WSCenLongCodApl"),
    CONSTANTE(CONST_LPD_TEXTO_A65P1, "LPD_TEXTO_A65P1"),
    CONSTANTE(CONST_MRSEPARAD_DEF, "|"),
    CONSTANTE(CONST_CB_TFORM_DEF, "017"),
    CONSTANTE(CONST_CB_ORGA_DEF, "68007"),
    CONSTANTE(CONST_CPSEPESP_DEF, "# [ ] ;"),
    CONSTANTE(CONST_CPRSEPESP_DEF, "º ª ñ Ñ"),
    CONSTANTE(CONST_CPRSEPESP2_DEF, "$1$ $2$ $3$ $4$"),
    CONSTANTE(CONST_CDSEPFINFI, "CDSEPFINFI"),
    CONSTANTE(CONST_QX, "QX"),
    CONSTANTE(CONST_SI, "S"),
    CONSTANTE(CONST_TIPERR_1, "1"),
    CONSTANTE(CONST_CON_MUN, "MUN"),
    CONSTANTE(CONST_ERR_0000000600, "0000000600"),
    CONSTANTE(CONST_PAIS_XX, "XX"),
    CONSTANTE(CONST_TIPODECL_4, "4"),
    CONSTANTE(CONST_PROXYCONFIGMANUAL, "ProxyConfigManual"),
    CONSTANTE(CONST_PROXYPWD, "ProxyPwd"),
    CONSTANTE(CONST_FUENTE, "MS Sans Serif"),
    CONSTANTE(CONST_ROL_SUJETO_PASIVO, "Sujeto Pasivo"),
    CONSTANTE(CONST_ROL_CONYUGE_DONANTE, "Cónyuge del Donante"),
    CONSTANTE(CONST_ROL_CONYUGE_SUJETO_PASIVO, "Cónyuge del Sujeto Pasivo"),
    CONSTANTE(CONST_ROL_CAUSANTE_DONANTE, "Causante/Donante"),
    CONSTANTE(CONST_CLAVE_CIFRADO, "ClaveCifrado"),
    CONSTANTE(CONST_FORMATO_FECHA, "dd/MM/yyyy"),
    CONSTANTE(CONST_EST_HOSTELERIA, "Establecimientos de Hostelería"),
    CONSTANTE(CONST_EST_HOSTELERIA_2, "Establecimientos de Hostelería"),
    CONSTANTE(CONST_LONGITUD_MAXIMA, "LONGITUD-MAXIMA:"),
    CONSTANTE(CONST_MODELO_A65_URB, "A65"),
    CONSTANTE(CONST_RVH, "01"),
    CONSTANTE(CONST_APE, "04"),
    CONSTANTE(CONST_REF_CATASTRAL_RESPONSE, "ns1:consultaRefCatastralResponse"),
    CONSTANTE(CONST_SOAP_GENERAL_EXCEPTION, "soapenv:Server.generalException"),
    CONSTANTE(CONST_SEP_FECHA, "/"),
    CONSTANTE(CONST_SEP_FECHA_VISTA, "/"),
};

} // namespace

TEST(Constantes, TienenSuValorExacto)
{
    // The expected text must be decoded as UTF-8: the ó of Cónyuge is two bytes and would become
    // two characters if read as Latin-1.
    for (const Constante& c : kMuestra)
        EXPECT_EQ(c.valor, QString::fromUtf8(c.esperado)) << c.nombre;
}

TEST(Constantes, LasLetrasEspecialesSonUnCaracterCadaUna)
{
    // Four letters and three blanks: no letter may arrive as two bytes.
    ASSERT_EQ(CONST_CPRSEPESP_DEF.size(), 7);
    // Letters stand at the even positions, with blanks between them. The size is asserted first,
    // so a shorter text ends the test before it is indexed past its end.
    EXPECT_EQ(CONST_CPRSEPESP_DEF[0].unicode(), 0xBA);
    EXPECT_EQ(CONST_CPRSEPESP_DEF[2].unicode(), 0xAA);
    EXPECT_EQ(CONST_CPRSEPESP_DEF[4].unicode(), 0xF1);
    EXPECT_EQ(CONST_CPRSEPESP_DEF[6].unicode(), 0xD1);
}

TEST(Constantes, LasQueCompartenValorSonIguales)
{
    // These are separate names for one value; changing one without its partner fails here.
    EXPECT_EQ(CONST_MMNMAXDECL, CONST_MMNMAXDECL_2);
    EXPECT_EQ(CONST_ESTADO_0, CONST_TIPERR_0);
    EXPECT_EQ(CONST_QX, CONST_QX_2);
    EXPECT_EQ(CONST_SI, CONST_SI_2);
}

TEST(ValorPorDefecto, DaElDefectoDeCadaClave)
{
    // CONST_CDSEPFIN and CONST_CDSEPFINFI differ in their defaults, ] and #, despite the similar
    // names. A key without a default gives the same empty text as an unknown key, so the result
    // does not tell them apart.
    const std::pair<QString, const char*> casos[] = {
        {CONST_CPSEPCAM, "#"},   {CONST_CDSEPSCA, ";"},       {CONST_CDSEPINI, "["},
        {CONST_CDSEPFIN, "]"},   {CONST_CDSEPFINFI, "#"},     {CONST_CPSEPESP, "# [ ] ;"},
        {CONST_CPRSEPESP, "º ª ñ Ñ"}, {CONST_CPRSEPESP2, "$1$ $2$ $3$ $4$"},
        {CONST_CB_IDAPL, "90"},  {CONST_CB_TFORM, "017"},     {CONST_CB_ORGA, "68007"},
        {CONST_CB_DCTR, "0"},    {CONST_MMPRORROGA, "7"},     {CONST_MRSEPARAD, "|"},
        {CONST_TRAZA, ""},       {QStringLiteral("Desconocida"), ""},
    };
    for (const auto& [clave, esperado] : casos)
        EXPECT_EQ(ValorPorDefecto(clave), QString::fromUtf8(esperado)) << qPrintable(clave);
}

TEST(AplicarDefecto, SoloElValorVacioTomaElDefecto)
{
    EXPECT_EQ(AplicarDefecto(CONST_CDSEPSCA, QString()), QStringLiteral(";"));
    // A value that is present wins, even when it differs from the default.
    EXPECT_EQ(AplicarDefecto(CONST_CDSEPSCA, QStringLiteral("|")), QStringLiteral("|"));
    EXPECT_EQ(AplicarDefecto(CONST_CDSEPFINFI, QString()), CONST_CPSEPCAM_DEF);
    // With no default to apply, an empty value stays empty, so callers can still get empty text
    // back.
    EXPECT_EQ(AplicarDefecto(CONST_TRAZA, QString()), QString());
}
