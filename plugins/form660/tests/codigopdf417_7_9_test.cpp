#include "codigopdf417prueba.h"

// The payloads of annexes 7 and 9.

namespace {

// Page indexes of an ordinary declaration.
enum : int { P1 = 0, P7 = 8, P8 = 9, P9 = 10, P10 = 11 };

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

// ---- Annex 9 ---------------------------------------------------------------------------

using CodigoPDF417Anexo9Vacio = CPelvanPDF417Test;

TEST_F(CodigoPDF417Anexo9Vacio, UnSeparadorYLaListaDeTotales)
{
    Interviniente("Causante", "12345678Z", "GARCIA#LOPEZ#ANA");
    Casillas(P9, {{29, "12345678Z"}, {28, "GARCIA LOPEZ ANA"}});
    const QString esperado = Cabecera() + QStringLiteral("9#12345678Z#GARCIA#LOPEZ#ANA#") + QStringLiteral("#[]#");
    EXPECT_EQ(doc.GenerarCodigoPDF417_11(P9), esperado);
    EXPECT_EQ(doc.GenerarCodigoPDF417_11_Nuevo(P9), esperado);
    EXPECT_EQ(doc.GenerarCodigoPDF417(P9), esperado);
}

class CodigoPDF417Anexo9 : public CPelvanPDF417Test
{
protected:
    CodigoPDF417Anexo9()
    {
        Interviniente("Causante", "B12345674", "HERENCIA YACENTE");
        // Looked up by the name as the box holds it, written cleaned.
        Interviniente("Sujeto Pasivo", "11111111H", "MUÑOZ#UNO#PEPE");
        Interviniente("Sujeto Pasivo", "B22222222", "EMPRESA SA");
        Casillas(P9, {{29, "B12345674"}, {28, "HERENCIA YACENTE"},
                      // Contract 0: the first beneficiary filled, the fourth
                      // only "#", the fifth nobody's name, the sixth with a
                      // trailing blank.
                      {9000, "01/02/2020"}, {9001, "ASEGURADORA [S;A]"}, {9002, "POL-0"}, {9003, "S"}, {9004, "N"},
                      {9005, "MUÑOZ UNO PEPE"}, {9011, "100,00"}, {9007, "EMPRESA SA"}, {9013, "30,00"},
                      {9008, "#"}, {9014, "1,00"}, {9009, "NADIE"}, {9015, "2,00"}, {9010, "EMPRESA SA "},
                      {9016, "3,00"},
                      // Contract 1 has no policy number: out, whatever else it holds.
                      {9020, "01/01/2021"}, {9021, "OTRA"}, {9023, "S"}, {9025, "MUÑOZ UNO PEPE"}, {9031, "5,00"},
                      // Contract 2: its first beneficiary empty, the second filled.
                      {9040, "03/03/2022"}, {9042, "POL-2"}, {9043, "N"}, {9044, "S"}, {9051, "7,00"},
                      {9046, "MUÑOZ UNO PEPE"}, {9052, "8,00"},
                      // Contract 3: no beneficiary at all.
                      {9062, "POL-3"}, {9071, "9,00"},
                      // Totals: rows 0 and 5; row 1 has amounts but no name.
                      {9080, "MUÑOZ UNO PEPE"}, {9085, "108,00"}, {9090, "10,00"}, {9086, "1,00"}, {9091, "1,00"},
                      {9401, "EMPRESA SA"}, {9402, "30,00"}, {9403, "0,00"}});
    }

    static QString Persona() { return QStringLiteral("11111111H#MU$4$OZ#UNO#PEPE#"); }
    static QString Empresa() { return QStringLiteral("B22222222#EMPRESA SA###"); }

    QString Contratos(bool bPrimeroSiempre)
    {
        const QString contrato0 = Campos({"01/02/2020", "ASEGURADORA SA", "POL-0", "S", "N", "["}) + Persona()
                                  + QStringLiteral("100,00;") + Empresa() + QStringLiteral("30,00;")
                                  + Vacios(4) + QStringLiteral("2,00;") + Vacios(4) + QStringLiteral("3,00]");
        const QString contrato2 = Campos({"03/03/2022", "", "POL-2", "N", "S", "["})
                                  + (bPrimeroSiempre ? Vacios(4) + QStringLiteral("7,00") : QString()) + u';'
                                  + Persona() + QStringLiteral("8,00]");
        const QString contrato3 = Campos({"", "", "POL-3", "", "", "["})
                                  + (bPrimeroSiempre ? Vacios(4) + QStringLiteral("9,00") : QString()) + u']';
        return contrato0 + contrato2 + contrato3 + u'#';
    }
    static QString Totales()
    {
        return u'[' + Persona() + QStringLiteral("108,00#10,00;") + Empresa() + QStringLiteral("30,00#0,00]");
    }
};

TEST_F(CodigoPDF417Anexo9, LosContratosConPolizaYSusBeneficiariosPorNombre)
{
    const QString apertura = Cabecera() + QStringLiteral("9#B12345674#HERENCIA YACENTE###");
    EXPECT_EQ(doc.GenerarCodigoPDF417(P9), apertura + Contratos(true) + Totales() + u'#');

    // The second form writes a contract's first beneficiary only with a
    // name, and is otherwise the same.
    EXPECT_EQ(doc.Tratar_Polizas_Beneficiarios(P9), Contratos(false));
    EXPECT_EQ(doc.Tratar_Polizas_Beneficiarios_Totales(P9), Totales());
    EXPECT_EQ(doc.GenerarCodigoPDF417_11_Nuevo(P9), apertura + Contratos(false) + Totales() + u'#');
}

TEST_F(CodigoPDF417Anexo9, SoloLaPaginaDeSuTipo)
{
    for (int pagina : {int(P1), int(P7), int(P8), int(P10), -1, 99}) {
        EXPECT_TRUE(doc.GenerarCodigoPDF417_11(pagina).isEmpty()) << pagina;
        EXPECT_TRUE(doc.GenerarCodigoPDF417_11_Nuevo(pagina).isEmpty()) << pagina;
    }
    for (int pagina : {int(P1), int(P8), int(P9), int(P10), -1, 99})
        EXPECT_TRUE(doc.GenerarCodigoPDF417_9(pagina).isEmpty()) << pagina;

    // The two parts do not test the type: on another page its empty boxes.
    EXPECT_EQ(doc.Tratar_Polizas_Beneficiarios(P10), QStringLiteral("#"));
    EXPECT_EQ(doc.Tratar_Polizas_Beneficiarios_Totales(P10), QStringLiteral("[]"));
    // Index -1 is the current page.
    EXPECT_EQ(doc.Tratar_Polizas_Beneficiarios(-1), QStringLiteral("#"));
    doc.InicializarPaginas(nullptr);
    ASSERT_TRUE(doc.CambiarVista(P9));
    EXPECT_EQ(doc.Tratar_Polizas_Beneficiarios(-1), Contratos(false));
    EXPECT_EQ(doc.Tratar_Polizas_Beneficiarios_Totales(-1), Totales());
}

} // namespace
