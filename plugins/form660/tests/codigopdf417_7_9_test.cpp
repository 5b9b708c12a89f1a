#include "codigopdf417prueba.h"

// The payload of annex 7.

namespace {

// Page indexes of an ordinary declaration.
enum : int { P7 = 8 };

using CodigoPDF417Anexo7 = CPelvanPDF417Test;

// ---- Annex 7 ---------------------------------------------------------------------------

TEST_F(CodigoPDF417Anexo7, ElAnexo7VacioSoloSusListasYTotales)
{
    Casillas(P7, {{29, "B12345674"}, {28, "HERENCIA YACENTE"}});
    const QString esperado = Cabecera() + QStringLiteral("7#B12345674#HERENCIA YACENTE###")
                             + QStringLiteral("[]###[]###[]#[]##") + u'#';
    EXPECT_EQ(doc.GenerarCodigoPDF417_9(P7), esperado);
    EXPECT_EQ(doc.GenerarCodigoPDF417(P7), esperado);
}

TEST_F(CodigoPDF417Anexo7, ElAnexo7ConLasFilasQueTienenSuPrueba)
{
    Casillas(P7, {{29, "B12345674"}, {28, "HERENCIA YACENTE"},
                  // Exemptions common to the heirs. Row 0 has no mark: out.
                  {3708, "CONCEPTO 0"}, {3712, "1,00"},
                  // Row 1 with its "G" mark alone.
                  {3705, "G"},
                  // Row 3 with everything, the concept to be cleaned.
                  {3703, "P"}, {3711, "VIVIENDA [HAB;ITUAL]#"}, {3715, "3.000,00"},
                  {3716, "3.000,00"}, {3718, "3.000,00"},
                  // Exemptions of a legacy or a share: a mark of "#" alone
                  // counts as none.
                  {3719, "#"}, {3727, "C0"}, {3720, "P"}, {3728, "C1"}, {3732, "11111111H"}, {3736, "2,00"},
                  {3739, "2,00"}, {3740, "0,50"}, {3741, "2,50"},
                  // Reductions: rows 1 and 13, the last one of the page.
                  {3756, "SIN DESCRIPCION"}, {3743, "Vivienda habitual"}, {3757, "11111111H"}, {3771, "9,00"},
                  {3755, "Empresa familiar"}, {3783, "8,00"},
                  // Legacies: row 0 with only its mark is out, row 1 is in.
                  {3784, "P"}, {3796, "22222222J"}, {3789, "G"}, {3793, "PISO"}, {3797, "11111111H"},
                  {3801, "7,00"}, {3805, "3,50"}, {3806, "3,50"}});
    const QString listaA = QStringLiteral("[;") + Campos({"", "G", "", ""}) + u';'
                           + Campos({"P", "", "VIVIENDA HABITUAL", "3.000,00"}) + u']';
    const QString listaB = QStringLiteral("[;") + Campos({"P", "", "C1", "11111111H", "2,00"}) + u']';
    const QString listaC = QStringLiteral("[;") + Campos({"Vivienda habitual", "11111111H", "9,00"})
                           + u';' + Campos({"Empresa familiar", "", "8,00"}) + u']';
    const QString listaD = QStringLiteral("[;") + Campos({"", "G", "PISO", "11111111H", "7,00"}) + u']';
    EXPECT_EQ(doc.GenerarCodigoPDF417(P7), Cabecera() + QStringLiteral("7#B12345674#HERENCIA YACENTE###") + listaA
                                               + QStringLiteral("3.000,00##3.000,00#") + listaB
                                               + QStringLiteral("2,00#0,50#2,50#") + listaC + u'#' + listaD
                                               + QStringLiteral("#3,50#3,50") + u'#');

    // A further page "7" carries its own rows only.
    doc.AnadirPagina(QStringLiteral("7"));
    ASSERT_EQ(doc.GetPagina(P7 + 1).sTipoPag, QStringLiteral("7"));
    Casillas(P7 + 1, {{3742, "Explotacion agraria"}});
    EXPECT_EQ(doc.GenerarCodigoPDF417(P7 + 1), Cabecera() + QStringLiteral("7#") + Vacios(4) + QStringLiteral("[]###[]###[")
                                                   + Campos({"Explotacion agraria", "", ""})
                                                   + QStringLiteral("]#[]##") + u'#');
}

} // namespace
