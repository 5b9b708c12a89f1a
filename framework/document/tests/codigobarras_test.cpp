/*
 * Checks the texts a form hands to its barcodes: the PDF417 header with its XSD version, the
 * cleaning of special characters, the linear code and the length limit of a PDF417 text. Results
 * depend on rows of paverxsd and PAPARSIS, so the tests change those rows and ask again. For the
 * character lists the rows are written before the form is built; the linear code also follows rows
 * changed afterwards.
 */
#include "formaprueba.h"

namespace {

// The form with a code of the test's choosing.
class CFormaCodigo : public CFormaPrueba
{
public:
    explicit CFormaCodigo(const QString& sCodigo = QStringLiteral("6501234567890")) { SetCodDeclar(sCodigo); }
};

struct CodigosBarras : EntornoDoc
{
    // OR REPLACE lets a test set the same key again, as the list test does with CPRSEPESP.
    void Parametro(const QString& clave, const QString& valor)
    {
        db().Execute(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"),
                     {clave, valor});
    }
};

TEST_F(CodigosBarras, CabeceraConYSinVersionXSD)
{
    // The header drops #, [, ] and ; from the code, giving 650123456, while GetCodDeclar keeps the
    // raw text.
    CFormaCodigo doc(QStringLiteral("650#12[34]5;6"));
    EXPECT_EQ(doc.GenerarCodigoPDF417(), "650123456#1.1#");
    EXPECT_EQ(doc.GetCodDeclar(), "650#12[34]5;6");
    // Without a row the version is the last digit of the model followed by .1, so 651A2 gives 2.1.
    EXPECT_EQ(CTesalDoc::GetVersionXSD(QStringLiteral("651A2")), "2.1");

    db().Execute(QStringLiteral("INSERT INTO paverxsd (cdmodelo, cdvermod, cdverxsd) VALUES ('650A1', '3', '[7]')"));
    // The brackets go only when the header is built: 3.[7] here, 3.7 there. The # signs around it
    // are separators and stay.
    EXPECT_EQ(CTesalDoc::GetVersionXSD(QStringLiteral("650A1")), "3.[7]");
    EXPECT_EQ(doc.GenerarCodigoPDF417(), "650123456#3.7#");
    EXPECT_EQ(CTesalDoc::GetVersionXSD(QStringLiteral("650A2")), "2.1");
    EXPECT_TRUE(Mensajes().isEmpty());

    // A failed query: its message, then the fallback.
    db().Execute(QStringLiteral("DROP TABLE paverxsd"));
    db().Execute(QStringLiteral("CREATE TABLE paverxsd (cdmodelo TEXT, cdvermod TEXT)"));
    EXPECT_EQ(CTesalDoc::GetVersionXSD(QStringLiteral("650A1")), "1.1");
    EXPECT_EQ(Mensajes().size(), 1);
}

TEST_F(CodigosBarras, LimpiezaConLasListasEnviadas)
{
    CFormaCodigo doc;
    const struct {
        const char* valor;
        const char* limpio;
    } casos[] = {
        {"A;B#C", "ABC"},
        {"[uno] #dos#", "uno dos"},
        {"Año 1º, 2ª PEÑA", "A$3$o 1$1$, 2$2$ PE$4$A"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(doc.EliminarCaracteresEspeciales(QString::fromUtf8(c.valor)), QString::fromUtf8(c.limpio)) << c.valor;
    // Substitution alone leaves # in place; removal is the extra step of
    // EliminarCaracteresEspeciales.
    EXPECT_EQ(doc.SustituirCaracteresEspeciales(QStringLiteral("#ñ")), "#$3$");
}

TEST_F(CodigosBarras, ListasDeParametrosPartidasPorPuntoYComa)
{
    // This list is split at blanks, not at semicolons: | and ~~ are its items.
    Parametro("CPSEPESP", "|  ~~");
    Parametro("CPRSEPESP", "á;é;í");
    Parametro("CPRSEPESP2", "a;e");
    {
        CFormaCodigo doc;
        // Two blanks in a row remove nothing; # is no longer special.
        EXPECT_EQ(doc.EliminarCaracteresEspeciales(QStringLiteral("a|b~~c#d")), "abc#d");
        // Tokens run out: é is removed, the last letter takes what is left.
        EXPECT_EQ(doc.SustituirCaracteresEspeciales(QStringLiteral("áéíó")), "aeó");
    }

    // Letters run out first: the last one takes the rest of the tokens.
    Parametro("CPRSEPESP", "á;é");
    Parametro("CPRSEPESP2", "a;e;i");
    EXPECT_EQ(CFormaCodigo().SustituirCaracteresEspeciales(QStringLiteral("áé")), "ae;i");

    // A list of the table without ";" is one item, blanks included.
    Parametro("CPRSEPESP", "º ª");
    // The first three characters of "º ª º" match the item as a whole; the last º alone does not.
    Parametro("CPRSEPESP2", "$1$");
    EXPECT_EQ(CFormaCodigo().SustituirCaracteresEspeciales(QStringLiteral("º ª º")), "$1$ º");
}

TEST_F(CodigosBarras, TextoLineal)
{
    EXPECT_EQ(CFormaCodigo().GenerarCodBarras(QStringLiteral("6501234567890")), "900176800706501234567890");

    // An empty value counts like a missing row: the default prefix 90017680070 stays.
    for (const char* clave : {"CB_IdApl", "CB_TForm", "CB_Orga", "CB_DCtr"})
        Parametro(QString::fromLatin1(clave), QString());
    EXPECT_EQ(CFormaCodigo().GenerarCodBarras(QStringLiteral("6501234567890")), "900176800706501234567890");
    db().Execute(QStringLiteral("DELETE FROM PAPARSIS WHERE CDPARSIS LIKE 'CB_%'"));
    EXPECT_EQ(CFormaCodigo().GenerarCodBarras(QStringLiteral("X")), "90017680070X");

    // Read at each call, not at construction.
    CFormaCodigo doc;
    Parametro("CB_IdApl", "12");
    Parametro("CB_DCtr", "7");
    // CB_IdApl takes the place of the leading 90 and CB_DCtr that of the last 0, so the prefix
    // becomes 12017680077.
    EXPECT_EQ(doc.GenerarCodBarras(QStringLiteral("6501234567890")), "120176800776501234567890");
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(CodigosBarras, LaBaseNoTieneCargaDePagina)
{
    CFormaCodigo doc;
    EXPECT_EQ(doc.GenerarCodigoPDF417(0), QString());
    EXPECT_EQ(doc.GenerarCodigoPDF417(0, 1), QString());
    // 1750 characters is the longest text accepted.
    EXPECT_TRUE(CTesalDoc::LongitudCodigoPDF417Valida(QString(1750, u'x')));
    EXPECT_FALSE(CTesalDoc::LongitudCodigoPDF417Valida(QString(1751, u'x')));
}

} // namespace
