#pragma once

#include <QString>
#include <QXmlStreamReader>

class QIODevice;

// A QXmlStreamReader over a file that comes from outside the program, fed
// in parts so that it never holds more than its limits: a document type
// declaration is refused (and with it every entity of the file's own,
// external or not), and so are elements nested deeper than
// kProfundidadMaxima and any one run of text, name or markup longer than
// kLongitudMaxima characters, and so is anything but comments after the
// document element has closed (a second one among them). A refusal, a fault
// of the XML and a file cut short all end the reading with a Spanish text in
// Error() that says where.
class CLectorXmlSeguro
{
public:
    static constexpr int kProfundidadMaxima = 64;
    static constexpr qint64 kLongitudMaxima = 1 << 20;

    explicit CLectorXmlSeguro(QIODevice& dispositivo);

    // The next token; Invalid once the reading has ended in an error.
    QXmlStreamReader::TokenType Siguiente();
    const QXmlStreamReader& Xml() const { return m_xml; }
    // The elements open around the current token.
    int Profundidad() const { return m_nProfundidad; }

    bool HayError() const { return !m_sError.isEmpty(); }
    QString Error() const { return m_sError; }
    // Ends the reading with the caller's reason, placed at the current line.
    void Fallar(const QString& sMotivo);
    // Where the reading stands, for a message: "(línea 14, columna 3)".
    QString Lugar() const;

private:
    QIODevice& m_dispositivo;
    QXmlStreamReader m_xml;
    // Where the token being read began, in characters.
    qint64 m_nInicioPieza = 0;
    int m_nProfundidad = 0;
    bool m_bRaizCerrada = false;
    QString m_sError;
};
