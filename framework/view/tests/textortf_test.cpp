/*
 * Feeds RTF strings to LeerTextoRtf and checks what ends up in a QTextDocument. The result is
 * looked at in two ways: Texto reduces the document to its plain text, while Tramos lists its
 * formatted runs so that bold, italic and underline can be checked. One sample covers a whole
 * notice, a table of short strings covers escapes and breaks, and a last case covers how marks are
 * switched off.
 */
#include "view/textortf.h"

#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The runs of the document: each fragment's text with its marks.
struct Tramo
{
    QString texto;
    bool negrita;
    bool cursiva;
    bool subrayado;
};

// Qt starts a new fragment where the character format changes and at each block, so a change of
// marks shows up as a new entry. Paragraph ends leave no entry of their own.
QList<Tramo> Tramos(const QTextDocument& doc)
{
    QList<Tramo> tramos;
    for (QTextBlock bloque = doc.begin(); bloque.isValid(); bloque = bloque.next()) {
        for (auto it = bloque.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat formato = f.charFormat();
            tramos.append({f.text(), formato.fontWeight() == QFont::Bold, formato.fontItalic(),
                           formato.fontUnderline()});
        }
    }
    return tramos;
}

QString Texto(const QString& rtf)
{
    QTextDocument doc;
    LeerTextoRtf(rtf, doc);
    return doc.toPlainText();
}

// A notice as a word processor saves it: tables, generator and an unknown
// destination before the text, accents both as \'hh and \uN.
const char* const kAviso =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}\r\n"
    "{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
    "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang10 La {\\b Ley 11/2021} de lucha contra el fraude "
    "fiscal\\par\r\n"
    "obliga a la declaraci\\'f3n de los \\i bienes\\i0  y \\ul derechos\\ulnone .\\par\r\n"
    "M\\u225?s informaci\\u243\\'f3n en https://www.vardel.es/fraude\\par\r\n"
    "}\r\n";

} // namespace

TEST(TextoRtf, MuestraLasPalabrasYConservaLasMarcas)
{
    QTextDocument doc;
    LeerTextoRtf(QString::fromLatin1(kAviso), doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("La Ley 11/2021 de lucha contra el fraude fiscal\n"
                                                "obliga a la declaración de los bienes y derechos.\n"
                                                "Más información en https://www.vardel.es/fraude\n"));

    const QList<Tramo> tramos = Tramos(doc);
    ASSERT_GE(tramos.size(), 7);
    EXPECT_EQ(tramos[0].texto, "La ");
    EXPECT_FALSE(tramos[0].negrita);
    EXPECT_EQ(tramos[1].texto, "Ley 11/2021");
    EXPECT_TRUE(tramos[1].negrita);
    EXPECT_FALSE(tramos[2].negrita); // the group ended the bold
    const auto tramo = [&](const QString& texto) {
        for (const Tramo& t : tramos) {
            if (t.texto == texto)
                return t;
        }
        // A missing run is reported here, and the empty Tramo returned has its three marks false,
        // so the caller can go on.
        ADD_FAILURE() << texto.toStdString();
        return Tramo{};
    };
    EXPECT_TRUE(tramo("bienes").cursiva);
    EXPECT_FALSE(tramo("bienes").subrayado);
    EXPECT_TRUE(tramo("derechos").subrayado);
    EXPECT_FALSE(tramo("derechos").cursiva);
}

TEST(TextoRtf, CaracteresEscapadosYSaltos)
{
    struct Caso
    {
        const char* rtf;
        const char* texto;
    };
    const Caso casos[] = {
        // Windows-1252 where it differs from Latin-1, and Latin-1 itself.
        {"{\\rtf1 \\'80 \\'93a\\'94 \\'f1}", "€ “a” ñ"},
        // \uN and negative N, with one fallback character by default and
        // none after \uc0.
        {"{\\rtf1 \\u8364?\\u-3?x}", "€\xef\xbf\xbdx"},
        {"{\\rtf1\\uc2 \\u233\\'e9\\'e9!}", "é!"},
        {"{\\rtf1\\uc0 \\u233 !}", "é!"},
        {"{\\rtf1 a\\\\b\\{c\\}}", "a\\b{c}"},
        {"{\\rtf1 uno\\line dos\\tab tres}", "uno\ndos\ttres"},
        {"{\\rtf1 uno\\\r\ndos}", "uno\ndos"},
        {"{\\rtf1 {\\*\\unknown oculto}{\\info{\\title T}}visible}", "visible"},
        {"Texto sin formato", "Texto sin formato"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Texto(QString::fromUtf8(c.rtf)), QString::fromUtf8(c.texto)) << c.rtf;
}

TEST(TextoRtf, PlainYCeroQuitanLasMarcas)
{
    QTextDocument doc;
    LeerTextoRtf(QStringLiteral("{\\rtf1 \\b\\i\\ul uno\\plain  dos \\b tres\\b0  cuatro}"), doc);
    const QList<Tramo> tramos = Tramos(doc);
    // The runs are "uno", " dos ", "tres" and " cuatro": the second of two spaces after a control
    // word is text.
    ASSERT_EQ(tramos.size(), 4);
    EXPECT_TRUE(tramos[0].negrita && tramos[0].cursiva && tramos[0].subrayado);
    EXPECT_FALSE(tramos[1].negrita || tramos[1].cursiva || tramos[1].subrayado);
    EXPECT_EQ(tramos[2].texto, "tres");
    EXPECT_TRUE(tramos[2].negrita);
    EXPECT_FALSE(tramos[3].negrita);
}
