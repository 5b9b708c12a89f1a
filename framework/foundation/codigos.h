#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <type_traits>

// Code lists, identifier text, positional numbers, escaping of XML and SQL
// text, and the cadastral-reference check. No state, no database; failures
// show only in the result.

// Two codes, or two descriptions, of a code list name the same entry
// regardless of letter case, accented letters included: the lists' own
// spelling ("Tramo1", "Cónyuge") and the upper case the form boxes show and
// are typed in ("TRAMO1", "CÓNYUGE") are one entry.
bool MismoCodigo(const QString& a, const QString& b);

// The value at the position of the first code that is MismoCodigo with
// `codigo`; the empty text for an empty or unknown code. Codes and values are
// parallel lists (used in both directions: a description shown gives its
// code).
QString TraducirCodigo(const QString& codigo, const QStringList& codigos, const QStringList& valores);
// The same for a list that holds a code once in each of several groups
// (`grupos` parallel to the codes): the value of the code's entry in that
// group; the code's first entry when none is in the group.
QString TraducirCodigo(const QString& codigo, const QString& grupo, const QStringList& codigos,
                       const QStringList& grupos, const QStringList& valores);

// One list of a document that a table of lists names, a data member of the
// document's class or a reader of its base's alike: LeerLista<Doc, &Doc::m>
// reads `m` of the document it is given.
template <class Doc>
using CLectorLista = const QStringList& (*)(const Doc&);
template <class Doc, auto pLista>
const QStringList& LeerLista(const Doc& doc)
{
    if constexpr (std::is_member_function_pointer_v<decltype(pLista)>)
        return (doc.*pLista)();
    else
        return doc.*pLista;
}

// Puts an empty code and value in front of parallel lists whose first value
// is not empty already, so that a list showing them can show no choice. An
// empty list stays empty.
void AnteponerCodigoVacio(QStringList& codigos, QStringList& valores);

// The text without the blanks at its start.
QString SinBlancosDelante(const QString& texto);

// True when some element equals the text exactly.
bool ElementoEnLista(const QStringList& lista, const QString& texto);

// Whether `a` comes before `b` in Spanish alphabetical order, the order of
// the lists shown to the user: "Á" with "A", "Ñ" after "N"; accents and
// letter case only tell apart texts that are otherwise equal.
bool PrecedeAlfabeticamente(const QString& a, const QString& b);

// When the identifier has the form of a NIF, CIF or NIE (2 to 9 characters,
// digits inside, an upper-case letter or the prefix "QX" allowed in front and
// an upper-case letter at the end), fills it with zeros to 9 characters after
// its leading letter or prefix and returns true; otherwise leaves it as it is
// and returns false.
bool PaddingNIFCIF(QString& identificador);

// Left-fills a non-empty text with "0" up to the length.
void Padding(QString& texto, int longitud);
// Appends the filler (length - the text's length) times.
void Padding(QString& texto, const QString& relleno, int longitud);

// The value of a number written over the digit alphabet (its i-th character
// the digit of value i), last character least significant, in 32-bit
// arithmetic; -1 when a character is not in the alphabet. "" gives 0.
long ConvertirBaseCadenaNumero(const QString& numero, const QString& alfabeto);
// The value written over the digit alphabet; "0" for 0 or less. An alphabet
// of fewer than two digits writes nothing.
QString ConvertirBaseNumeroCadena(long valor, const QString& alfabeto);

// A number in [0, 1) that stays the same within one second.
double NumeroAleatorio();

// Dispatches the events waiting in the calling thread's queue and returns,
// without waiting for new ones. Handlers of the caller's own windows may run.
void DoEvents();

// "&", "<", ">", the double quote and the apostrophe as XML entities.
QString XMLEncode(const QString& texto);
// The five entities of XMLEncode back to their characters, "&amp;" last.
QString XMLDecode(const QString& texto);
// Every character of the text may stand in an XML document: no control
// character but tab, line feed and carriage return, no lone surrogate, no
// U+FFFE or U+FFFF.
bool EsTextoXml(QStringView texto);

// The characters of a text as the database counts them (and the user
// sees them): a surrogate pair is one.
qsizetype ContarCaracteres(QStringView texto);
// Where a text must be cut to keep its first `nMaximo` characters, never
// inside a surrogate pair; -1 when it has no more than that.
qsizetype CorteCaracteres(QStringView texto, qsizetype nMaximo);

// Apostrophes doubled and vertical bars removed, for a text placed between
// apostrophes in a search.
QString SQLEncode(const QString& texto);

// The text of a variant that holds one.
QString COleVariant_a_CString(QVariant valor);
// A copy of a zero-terminated byte text in the local encoding; "" for null.
QString char_a_CString(const unsigned char* texto);

// Whether the web-service clients use the current SOAP client variant (the
// one of toolkit 3): always true here.
bool Es_Windows_Vista_7_o_Superior();

// Checks a 20-character cadastral reference (two parts of seven characters,
// a four-digit number and two control letters) with Tengal, loaded from the
// folder of this library for the call only: 1 valid; 0 a control letter
// wrong, not 20 characters, or Tengal missing; 2 bad format (a number part
// that is not four digits).
int ValidarReferenciaCatastral(const QString& referencia);
