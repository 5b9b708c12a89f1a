#include "pelvanprueba.h"

#include <QStringList>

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

} // namespace
