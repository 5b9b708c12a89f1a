#pragma once

class QString;
class QTextDocument;

// Fills the document with the rich text (RTF) of a notice, as the notices
// the program shows are written: groups, paragraphs (\par) and line breaks
// (\line, \tab), bold, italic and underline (\b, \i, \ul, \ulnone, \plain,
// with 0 turning them off), characters given as \'hh in Windows-1252 or as
// \uN (its \ucN fallback characters dropped), and the escaped \\ \{ \}.
// Destinations (\*, the font, colour and style tables, the document
// information, pictures, headers, footers and field instructions) are
// skipped, as is any other control word. A text that is not RTF (it does not
// begin with "{\rtf") is shown as it is.
void LeerTextoRtf(const QString& rtf, QTextDocument& documento);
