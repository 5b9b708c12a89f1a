#pragma once

#include "services/lectorxmlseguro.h"

#include <QList>
#include <QStringList>
#include <QXmlStreamAttributes>
#include <optional>

// The table rows of a file as CExportImportTableToXML writes each table: an
// element named after the table, holding one "Row" element per row and, in
// it, one element per column:
//     <TABLA> <Row> <COLUMNA>valor</COLUMNA> ... </Row> ... </TABLA>
// The tables stand one after another inside the document element, or the
// document element is the file's one table. A value is the element's text,
// or none (a null) where the export wrote the bare line feed that stands
// for one. Read through CLectorXmlSeguro, with its limits.
class CLectorFilasXml
{
public:
    using Valores = QList<std::optional<QString>>;

    explicit CLectorFilasXml(QIODevice& dispositivo);

    // Reads up to the document element; false when the file has none.
    bool LeerRaiz();
    QString Raiz() const { return m_sRaiz; }
    QString AtributoRaiz(const QString& sNombre) const;
    // Takes the document element as the file's one table.
    void RaizEsTabla();

    // The next table; false at the end of the tables or on an error.
    bool SiguienteTabla(QString& sTabla);
    // The next row of the current table: its columns' names and values in
    // the file's order, at most `nMaxColumnas` of them. False at the end of
    // the table or on an error.
    bool SiguienteFila(QStringList& aColumnas, Valores& aValores, qsizetype nMaxColumnas);
    // Reads on to the end of the file, once the tables are over: false, with
    // the reason, when anything but comments follows the document element.
    bool LeerFin();

    // Where a row stands: its number, counted from 1 within its table, and
    // the line of the file it begins on.
    struct stPosicion
    {
        int nFila = 0;
        qint64 nLinea = 0;
    };
    // The row last read.
    stPosicion Posicion() const { return {m_nFila, m_nLineaFila}; }
    // Where the row last read stands, for a message: "La fila 2 de la tabla
    // PAPARSIS (línea 14 del fichero)"; and where a row read earlier does.
    QString DescribirFila(const QString& sTabla) const { return DescribirFila(sTabla, Posicion()); }
    static QString DescribirFila(const QString& sTabla, const stPosicion& posicion);
    // The refusal of that row: "... no se ha guardado: " and the reason, or
    // that it could not be stored when there is none (the database error
    // was shown).
    QString FilaRechazada(const QString& sTabla, const QString& sMotivo) const;

    // Where the reading stands: at a table's start once SiguienteTabla gave
    // it, at the end of the tables once it gave none.
    QString Lugar() const { return m_lector.Lugar(); }

    bool HayError() const { return m_lector.HayError(); }
    QString Error() const { return m_lector.Error(); }
    void Fallar(const QString& sMotivo) { m_lector.Fallar(sMotivo); }

private:
    // The next start or end of an element; text between elements, other
    // than blanks, is refused.
    QXmlStreamReader::TokenType SiguienteMarca();
    std::optional<QString> LeerValor(const QString& sColumna);

    CLectorXmlSeguro m_lector;
    QString m_sRaiz;
    QXmlStreamAttributes m_atributosRaiz;
    bool m_bRaizPendiente = false;
    bool m_bFin = false;
    int m_nFila = 0;
    qint64 m_nLineaFila = 0;
};
