/*
 * Turns RTF text into formatted content of a QTextDocument, keeping bold, italic, underline,
 * paragraphs, line breaks and tabs. A single pass walks the string: braces save and restore the
 * group state, backslashes lead to control words or symbols, and the rest is text. Characters
 * gather in a pending buffer that is written out as one run, so the buffer has to be flushed
 * before the format changes. Control words without a branch of their own are ignored, and input
 * that does not start as RTF is inserted as plain text.
 */
#include "view/textortf.h"

#include <QFont>
#include <QList>
#include <QSet>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Windows-1252 from 0x80 to 0x9F, where it parts from Latin-1; the five
// unassigned bytes keep their own value.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Example: 0x93 picks entry 0x13 of the table, 0x201C, the left double quote, while 0xE9 lies
// outside the range and stays 0xE9.
QChar CaracterWindows1252(int byte)
{
    return byte >= 0x80 && byte <= 0x9F ? QChar(kWindows1252[byte - 0x80]) : QChar(byte);
}

// Groups whose text is not part of what the notice shows.
const QSet<QString>& Destinos()
{
    static const QSet<QString> destinos = {
        QStringLiteral("fonttbl"),   QStringLiteral("colortbl"),  QStringLiteral("stylesheet"),
        QStringLiteral("info"),      QStringLiteral("pict"),      QStringLiteral("object"),
        QStringLiteral("header"),    QStringLiteral("headerl"),   QStringLiteral("headerr"),
        QStringLiteral("headerf"),   QStringLiteral("footer"),    QStringLiteral("footerl"),
        QStringLiteral("footerr"),   QStringLiteral("footerf"),   QStringLiteral("fldinst"),
        QStringLiteral("listtable"), QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"),
        QStringLiteral("generator"), QStringLiteral("filetbl"),   QStringLiteral("revtbl"),
    };
    return destinos;
}

// State scoped to a brace group. An inner group starts with a copy of the outer one, so bOmitir
// also covers everything nested in a skipped group.
struct EstadoGrupo
{
    bool bNegrita = false;
    bool bCursiva = false;
    bool bSubrayado = false;
    bool bOmitir = false;
    int nFallbackUnicode = 1;
};

class CLectorRtf
{
public:
    CLectorRtf(const QString& rtf, QTextDocument& documento)
        : m_rtf(rtf)
        , m_cursor(&documento)
    {
    }

    void Leer()
    {
        while (m_nPos < m_rtf.size()) {
            const QChar c = m_rtf.at(m_nPos++);
            if (c == u'{') {
                Volcar();
                m_pila.append(m_estado);
                // Fallback skipping stops at a group boundary, so a short fallback cannot swallow
                // text beyond the brace.
                m_nPendienteFallback = 0;
            } else if (c == u'}') {
                // Must come before the state is restored, or the group's last run would take the
                // outer format.
                Volcar();
                // A surplus closing brace leaves the state as it is.
                if (!m_pila.isEmpty())
                    m_estado = m_pila.takeLast();
                m_nPendienteFallback = 0;
            } else if (c == u'\\') {
                LeerControl();
            } else if (c == u'\r' || c == u'\n') {
                // Line breaks of the file are not text.
            } else {
                Texto(c);
            }
        }
        // Writes text still pending when the input ends without a closing brace.
        Volcar();
    }

private:
    void LeerControl()
    {
        if (m_nPos >= m_rtf.size())
            return;
        const QChar c = m_rtf.at(m_nPos);
        // A symbol is a single character, with no number and no delimiting space after it.
        if (!EsLetra(c)) {
            ++m_nPos;
            LeerSimbolo(c);
            return;
        }
        const qsizetype inicio = m_nPos;
        while (m_nPos < m_rtf.size() && EsLetra(m_rtf.at(m_nPos)))
            ++m_nPos;
        const QString palabra = m_rtf.mid(inicio, m_nPos - inicio);
        const qsizetype inicioNumero = m_nPos;
        if (m_nPos < m_rtf.size() && m_rtf.at(m_nPos) == u'-')
            ++m_nPos;
        while (m_nPos < m_rtf.size() && m_rtf.at(m_nPos).isDigit())
            ++m_nPos;
        bool bHayNumero = false;
        // An empty or overflowing number makes toInt fail, and the word then counts as having
        // none.
        const int nNumero = m_rtf.mid(inicioNumero, m_nPos - inicioNumero).toInt(&bHayNumero);
        // One space after a control word is its delimiter, not text: "\b0 x" yields the word b,
        // the number 0 and the text "x".
        if (m_nPos < m_rtf.size() && m_rtf.at(m_nPos) == u' ')
            ++m_nPos;
        Palabra(palabra, bHayNumero ? nNumero : -1, bHayNumero);
    }

    void LeerSimbolo(QChar c)
    {
        switch (c.unicode()) {
        case u'\\':
        case u'{':
        case u'}':
            Texto(c);
            break;
        case u'~':
            Texto(QChar(0x00A0));
            break;
        case u'_':
            Texto(QChar(0x2011));
            break;
        case u'*':
            m_estado.bOmitir = true;
            break;
        case u'\'': {
            bool bValido = false;
            const int byte = m_rtf.mid(m_nPos, 2).toInt(&bValido, 16);
            // Both digits are consumed even when they are not valid hexadecimal. The position may
            // pass the end, which the size checks in the loops tolerate.
            m_nPos += 2;
            if (bValido)
                Texto(CaracterWindows1252(byte));
            break;
        }
        case u'\r':
        case u'\n':
            Parrafo();
            break;
        default: // \- optional hyphen and the rest
            break;
        }
    }

    void Palabra(const QString& palabra, int nNumero, bool bHayNumero)
    {
        // A bare \b switches on, as does \b1; only \b0 switches off.
        const bool bActivar = !bHayNumero || nNumero != 0;
        if (Destinos().contains(palabra)) {
            m_estado.bOmitir = true;
        } else if (palabra == u"par") {
            Parrafo();
        } else if (palabra == u"line") {
            Texto(QChar::LineSeparator);
        } else if (palabra == u"tab") {
            Texto(u'\t');
        } else if (palabra == u"b") {
            Formato(m_estado.bNegrita, bActivar);
        } else if (palabra == u"i") {
            Formato(m_estado.bCursiva, bActivar);
        } else if (palabra == u"ul") {
            Formato(m_estado.bSubrayado, bActivar);
        } else if (palabra == u"ulnone") {
            Formato(m_estado.bSubrayado, false);
        } else if (palabra == u"plain") {
            Volcar();
            m_estado.bNegrita = m_estado.bCursiva = m_estado.bSubrayado = false;
        } else if (palabra == u"uc" && bHayNumero) {
            m_estado.nFallbackUnicode = qMax(nNumero, 0);
        } else if (palabra == u"u" && bHayNumero) {
            // Values above 32767 arrive as negative numbers: -4064 + 65536 = 61472, or 0xF020. The
            // fallback count is set after this call, otherwise the character itself would be
            // skipped.
            Texto(QChar(char16_t(nNumero < 0 ? nNumero + 0x10000 : nNumero)));
            m_nPendienteFallback = m_estado.nFallbackUnicode;
        }
    }

    // bMarca refers to a field of m_estado, which Volcar reads, so the flush precedes the
    // assignment. An unchanged value returns early and keeps the run whole.
    void Formato(bool& bMarca, bool bValor)
    {
        if (bMarca == bValor)
            return;
        Volcar();
        bMarca = bValor;
    }

    void Texto(QChar c)
    {
        if (m_estado.bOmitir)
            return;
        if (m_nPendienteFallback > 0) {
            --m_nPendienteFallback;
            return;
        }
        m_strPendiente.append(c);
    }

    void Parrafo()
    {
        // Without this test, a \par inside a skipped group would add an empty paragraph.
        if (m_estado.bOmitir)
            return;
        Volcar();
        m_cursor.insertBlock();
    }

    // Writes the text gathered so far with the format it was read under.
    void Volcar()
    {
        if (m_strPendiente.isEmpty())
            return;
        QTextCharFormat formato;
        formato.setFontWeight(m_estado.bNegrita ? QFont::Bold : QFont::Normal);
        formato.setFontItalic(m_estado.bCursiva);
        formato.setFontUnderline(m_estado.bSubrayado);
        m_cursor.insertText(m_strPendiente, formato);
        m_strPendiente.clear();
    }

    static bool EsLetra(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

    // Held by reference, so the string must outlive the reader.
    const QString& m_rtf;
    QTextCursor m_cursor;
    qsizetype m_nPos = 0;
    EstadoGrupo m_estado;
    QList<EstadoGrupo> m_pila;
    QString m_strPendiente;
    int m_nPendienteFallback = 0;
};

} // namespace

void LeerTextoRtf(const QString& rtf, QTextDocument& documento)
{
    // The reader only inserts at its cursor, so old content has to go first.
    documento.clear();
    if (!rtf.startsWith(QLatin1String("{\\rtf"))) {
        documento.setPlainText(rtf);
        return;
    }
    CLectorRtf(rtf, documento).Leer();
}
