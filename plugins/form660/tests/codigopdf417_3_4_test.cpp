#include "pelvanprueba.h"

#include <QStringList>
#include <array>

// The PDF417 payloads of annexes 3A, 3B and 4, written out field by field:
// "#" separates fields and closes a payload, "[" "]" enclose a list, ";"
// goes before each row past the first.

namespace {

// Page indexes of an ordinary declaration.
constexpr int P1 = 0, P2A = 1, P3A = 3, P3B = 4, P4 = 5, P8 = 9;

QString Campos(const QStringList& campos)
{
    return campos.join(u'#');
}
QString Vacios(int n)
{
    return QString(n, u'#');
}

// The deceased as a company: the name box and two empty fields, no lookup.
const QString kCausante = QStringLiteral("B12345674#HERENCIA YACENTE###");

class CodigoPDF417Anexos34 : public CPelvanTest
{
protected:
    void SetUp() override { Crear(); }

    void Crear() { ASSERT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString())); }

    QString Cabecera() { return doc.GenerarCodigoPDF417(); }

    void Casilla(int pagina, int casilla, const QString& valor) { doc.SetCasilla(casilla, pagina, valor); }
    void Causante(int pagina)
    {
        Casilla(pagina, 29, QStringLiteral("B12345674"));
        Casilla(pagina, 28, QStringLiteral("HERENCIA YACENTE"));
    }

    CPelvan doc;
};

// ---- Annexes 3A and 3B ----------------------------------------------------------------

class CodigoPDF417Anexo3 : public CodigoPDF417Anexos34
{
protected:
    // Column c of property r holds "c<c>r<r>" on the page whose grid starts
    // at `base`; the key column (the province) only where `conProvincia`.
    void Inmueble(int pagina, int base, int r, bool conProvincia)
    {
        for (int c = 0; c < 19; ++c)
            if (c != 2 || conProvincia)
                Casilla(pagina, base + 4 * c + r, QStringLiteral("c%1r%2").arg(c).arg(r));
    }
    static QString Fila(int r)
    {
        QStringList campos;
        for (int c = 0; c < 19; ++c)
            campos << QStringLiteral("c%1r%2").arg(c).arg(r);
        return Campos(campos);
    }
};

TEST_F(CodigoPDF417Anexo3, CadaGemeloSoloParaSuTipoDePagina)
{
    for (int pagina : {P3A, P3B}) {
        Causante(pagina);
        Inmueble(pagina, pagina == P3A ? 2740 : 2830, 0, true);
    }
    const QString seccion3A = doc.GenerarCodigoPDF417_4(P3A);
    const QString seccion3B = doc.GenerarCodigoPDF417_5(P3B);
    EXPECT_TRUE(seccion3A.startsWith(Cabecera() + QStringLiteral("3#") + kCausante + u'[')) << seccion3A.toStdString();
    EXPECT_TRUE(seccion3B.startsWith(Cabecera() + QStringLiteral("3#") + kCausante + u'[')) << seccion3B.toStdString();
    EXPECT_EQ(doc.GenerarCodigoPDF417(P3A), seccion3A);
    EXPECT_EQ(doc.GenerarCodigoPDF417(P3B), seccion3B);

    for (int pagina : {-1, P1, P2A, P3B, P4, P8, 12})
        EXPECT_TRUE(doc.GenerarCodigoPDF417_4(pagina).isEmpty()) << pagina;
    for (int pagina : {-1, P1, P2A, P3A, P4, P8, 12})
        EXPECT_TRUE(doc.GenerarCodigoPDF417_5(pagina).isEmpty()) << pagina;
}

TEST_F(CodigoPDF417Anexo3, LasFincasConProvinciaYLosTotales)
{
    Causante(P3A);
    Inmueble(P3A, 2740, 0, true);
    // Property 1 has every box but its province: it stays out.
    Inmueble(P3A, 2740, 1, false);
    Inmueble(P3A, 2740, 2, true);
    // A province of removed characters only counts as none.
    Inmueble(P3A, 2740, 3, false);
    Casilla(P3A, 2751, QStringLiteral("#[];"));
    // Values are cleaned of the separators.
    Casilla(P3A, 2812, QStringLiteral("1.000#,00"));
    Casilla(P3A, 2816, QStringLiteral("1.000,00"));
    Casilla(P3A, 2817, QStringLiteral("250,00"));
    Casilla(P3A, 2818, QStringLiteral("1.250,;00"));

    const QString fila0 = Fila(0).replace(QStringLiteral("c18r0"), QStringLiteral("1.000,00"));
    EXPECT_EQ(doc.GenerarCodigoPDF417(P3A), Cabecera() + QStringLiteral("3#") + kCausante + u'[' + fila0 + u';'
                                                + Fila(2) + QStringLiteral("]1.000,00#250,00#1.250,00#"));
}

TEST_F(CodigoPDF417Anexo3, SinLaPrimeraFincaLaListaEmpiezaPorElSeparador)
{
    Causante(P3B);
    // Only the province of property 1: its other 18 fields empty.
    Casilla(P3B, 2839, QStringLiteral("46"));
    EXPECT_EQ(doc.GenerarCodigoPDF417(P3B), Cabecera() + QStringLiteral("3#") + kCausante + QStringLiteral("[;##46")
                                                + Vacios(16) + QStringLiteral("]###"));

    // No property at all: the opener right before the closer.
    Casilla(P3B, 2839, QString());
    EXPECT_EQ(doc.GenerarCodigoPDF417(P3B), Cabecera() + QStringLiteral("3#") + kCausante + QStringLiteral("[]###"));
}

TEST_F(CodigoPDF417Anexo3, LosGemelosDanElMismoTextoYCadaPaginaElSuyo)
{
    for (int pagina : {P3A, P3B}) {
        const int base = pagina == P3A ? 2740 : 2830;
        Causante(pagina);
        Inmueble(pagina, base, 1, true);
        Inmueble(pagina, base, 3, true);
        Casilla(pagina, base + 78, QStringLiteral("9,00"));
    }
    const QString seccion = doc.GenerarCodigoPDF417(P3A);
    EXPECT_EQ(doc.GenerarCodigoPDF417(P3B), seccion);
    EXPECT_EQ(seccion, Cabecera() + QStringLiteral("3#") + kCausante + QStringLiteral("[;") + Fila(1) + u';' + Fila(3)
                           + QStringLiteral("]##9,00#"));

    // A second page 3A: its own properties and its own totals.
    doc.AnadirPagina(QStringLiteral("3A"));
    const int segunda = P3A + 1;
    ASSERT_EQ(doc.GetPagina(segunda).sTipoPag, QStringLiteral("3A"));
    Causante(segunda);
    Inmueble(segunda, 2740, 2, true);
    Casilla(segunda, 2816, QStringLiteral("5,00"));
    EXPECT_EQ(doc.GenerarCodigoPDF417(segunda), Cabecera() + QStringLiteral("3#") + kCausante + QStringLiteral("[;")
                                                    + Fila(2) + QStringLiteral("]5,00###"));
    EXPECT_EQ(doc.GenerarCodigoPDF417(P3A), seccion);
}

// ---- Annex 4 ------------------------------------------------------------------------------

class CodigoPDF417Anexo4 : public CodigoPDF417Anexos34
{
protected:
    void SetUp() override
    {
        // The code lists are read when the declaration is created.
        for (const auto& [concepto, filtro, codigo, valor] : std::initializer_list<std::array<const char*, 4>>{
                 {"MUN", "46", "250", "VALENCIA"},
                 {"MUN", "46", "014", "XATIVA"},
                 {"MUN", "03", "014", "ALICANTE/ALACANT"},
                 {"TBI", nullptr, "U1", "VIVIENDA"},
                 {"TBI", nullptr, "R1", "LABOR"},
                 {"SIT", nullptr, "S1", "CON REFERENCIA"},
                 {"GAN", nullptr, "G1", "REGADIO"},
                 {"CLC", nullptr, "C1", "CITRICOS"},
                 {"OTR", nullptr, "O1", "OTROS#USOS"},
                 {"EXP", nullptr, "E1", "DIRECTA"}})
            bd.Fila(QStringLiteral("PACONCOD"), {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR"},
                    {QString::fromLatin1(concepto), filtro ? QVariant(QString::fromLatin1(filtro)) : QVariant(),
                     QString::fromLatin1(codigo), QString::fromLatin1(valor)});
        Crear();
        Causante(P4);
    }

    void Casillas(std::initializer_list<std::pair<int, const char*>> casillas)
    {
        for (const auto& [casilla, valor] : casillas)
            Casilla(P4, casilla, QString::fromLatin1(valor));
    }
    // Each box of [desde, hasta] nPaso apart holds "v<box>".
    void Rellenar(int desde, int hasta, int paso = 1)
    {
        for (int casilla = desde; casilla <= hasta; casilla += paso)
            Casilla(P4, casilla, QStringLiteral("v%1").arg(casilla));
    }

    QString Apertura() { return Cabecera() + QStringLiteral("4#") + kCausante; }
};

TEST_F(CodigoPDF417Anexo4, SoloParaLaPaginaDelAnexo4)
{
    // An empty page: the activity's 24 fields, an empty list, 29 empty
    // fields and the closer.
    const QString vacia = Apertura() + Vacios(24) + QStringLiteral("[]") + Vacios(28) + u'#';
    EXPECT_EQ(doc.GenerarCodigoPDF417_6(P4), vacia);
    EXPECT_EQ(doc.GenerarCodigoPDF417(P4), vacia);
    for (int pagina : {-1, P1, P2A, P3A, P3B, P8, 12})
        EXPECT_TRUE(doc.GenerarCodigoPDF417_6(pagina).isEmpty()) << pagina;
}

TEST_F(CodigoPDF417Anexo4, CadaCodigoConSuDescripcion)
{
    Rellenar(4500, 4598);
    Casillas({// The activity's address: the codes in lower case are found.
              {4511, "cl"}, {4518, "46"}, {4519, "250"},
              // Property 0 in a province that is not listed.
              {4525, "ZZ"}, {4541, "99"}, {4543, "250"}, {4547, "X9"}, {4553, ""},
              // Property 1 in another province, its code shared with one of
              // the activity's province.
              {4526, "AV"}, {4542, "03"}, {4544, "014"}, {4548, "U1"}, {4554, "S1"},
              // The rustic property back in the activity's province.
              {4579, "46"}, {4580, "014"}, {4585, "G1"}, {4586, "C1"}, {4587, "o1"}, {4588, "R1"}, {4589, "E1"}});

    const QString actividad = Campos({"v4500", "v4501", "v4502", "v4503", "v4504", "v4505", "v4506", "v4507", "v4508",
                                      "v4509", "v4510", "cl", "Calle", "v4512", "v4513", "v4514", "v4515", "v4516",
                                      "v4517", "46", "VALENCIA/VALÈNCIA", "250", "VALENCIA", "v4520"})
                              + u'#';
    const QString urbano0 = Campos({"v4521", "v4523", "ZZ", "", "v4527", "v4529", "v4531", "v4533", "v4535",
                                    "v4537", "v4539", "99", "", "250", "", "v4545", "X9", "", "v4549", "v4551", "",
                                    "", "v4555", "v4557", "v4559", "v4561", "v4563", "v4565", "v4567", "v4569",
                                    "v4571", "v4573", "v4575"});
    const QString urbano1 = Campos({"v4522", "v4524", "AV", "Avenida", "v4528", "v4530", "v4532", "v4534", "v4536",
                                    "v4538", "v4540", "03", "ALICANTE/ALACANT", "014", "ALICANTE/ALACANT", "v4546",
                                    "U1", "VIVIENDA", "v4550", "v4552", "S1", "CON REFERENCIA", "v4556", "v4558",
                                    "v4560", "v4562", "v4564", "v4566", "v4568", "v4570", "v4572", "v4574",
                                    "v4576"});
    const QString rustico = Campos({"v4577", "v4578", "46", "VALENCIA/VALÈNCIA", "014", "XATIVA", "v4581", "v4582", "v4583",
                                    "v4584", "G1", "REGADIO", "C1", "CITRICOS", "o1", "OTROSUSOS", "R1", "LABOR", "E1",
                                    "DIRECTA", "v4590", "v4591", "v4592", "v4593", "v4594", "v4595", "v4596", "v4597",
                                    "v4598"});
    EXPECT_EQ(doc.GenerarCodigoPDF417(P4),
              Apertura() + actividad + u'[' + urbano0 + u';' + urbano1 + u']' + rustico + u'#');
    // The municipalities stay on the last province described.
    EXPECT_TRUE(doc.GetNomMunicipios().contains(QStringLiteral("XATIVA")));

    // A property without road type stays out, whatever else it holds.
    Casillas({{4525, "#"}});
    EXPECT_EQ(doc.GenerarCodigoPDF417(P4), Apertura() + actividad + QStringLiteral("[;") + urbano1 + u']' + rustico + u'#');
    Casillas({{4526, ""}});
    EXPECT_EQ(doc.GenerarCodigoPDF417(P4), Apertura() + actividad + QStringLiteral("[]") + rustico + u'#');
}

TEST_F(CodigoPDF417Anexo4, UnaProvinciaSinDescripcionDejaSinMunicipios)
{
    Casillas({{4518, "46"}, {4519, "014"}, {4579, "99"}, {4580, "250"}});
    const QString codigo = doc.GenerarCodigoPDF417(P4);
    EXPECT_TRUE(codigo.startsWith(Apertura() + Vacios(19) + QStringLiteral("46#VALENCIA/VALÈNCIA#014#XATIVA##[]##99##250#")))
        << codigo.toStdString();
    EXPECT_TRUE(doc.GetCodMunicipios().isEmpty());
}

} // namespace
