/*
 * Writes the rows of one declaration from a table as tagged text, and inserts rows from such value
 * texts. On export GetExport walks the query and TextoDelMotor writes the values. On import
 * GetImport or ImportarFila calls Insertar, which takes the table's description from
 * TablaImportacion, converts the texts with ValorDeTexto and runs one INSERT. The value texts are
 * a contract between both directions: nulls, zero dates, line breaks and decimals must be written
 * and read in the same form. ImportarFila also turns errors caused by the row's data into a
 * readable reason.
 */
#include "services/exportimporttabletoxml.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"
#include "database/excepciondao.h"
#include "database/intervset.h"
#include "database/juegosets.h"
#include "foundation/codigos.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

enum : int {
    IDS_ERROR_MAX_INTERVINIENTE = 1228,
    IDS_ERROR_NUM_CAMPOS = 1229,
    IDS_ERROR_TIPO_CAMPO = 1230,
    IDS_ERROR_MAX_ESTABLECIMIENTO = 1285,
};

const CRegistroTextos registro({
    {IDS_ERROR_MAX_INTERVINIENTE, "El codigo máximo de Interviniente no pudo ser obtenido."},
    {IDS_ERROR_NUM_CAMPOS, "El número de campos de la tabla no es el mismo que el leído del XML."},
    {IDS_ERROR_TIPO_CAMPO, "El tipo %1 en el campo %2 de la tabla %3 no es soportado."},
    {IDS_ERROR_MAX_ESTABLECIMIENTO, "El codigo máximo de Establecimiento no pudo ser obtenido."},
});

// The Jet errors a row's own values cause.
enum : long {
    DAO_ERROR_CONVERSION = 3421,
    DAO_CLAVE_REPETIDA = 3022,
    DAO_VALOR_NULO = 3314,
    DAO_CAMPO_PEQUENO = 3163,
    DAO_LONGITUD_CERO = 3315,
};

// Every text column of the schema holds this many characters.
constexpr int kLongitudTexto = 255;

// How many times Insertar runs the statement for one row, drawing a new key after each repeated
// one, before it lets the error out.
constexpr int intentosClave = 10;

// The mark of a null value. No real text can be mistaken for it, since TextoEscapado writes a line
// feed as a reference; an empty text therefore stays distinct from a null.
const QString nulo = QStringLiteral("\n");
// Line breaks inside a text are written as character references: a raw one
// could not be told from the line ends of the text itself.
const QString saltoCodificado = QStringLiteral("&#10;");
const QString retornoCodificado = QStringLiteral("&#13;");
const QString formatoFecha = QStringLiteral("dd/MM/yyyy HH:mm:ss");
// Stamps carry milliseconds; a date without them is written as before.
const QString formatoFechaMs = QStringLiteral("dd/MM/yyyy HH:mm:ss.zzz");

void Error(int id)
{
    MostrarMensaje(CargarTexto(id), MB_OK | MB_ICONERROR);
}

// The table as the database names it. Any other name is refused, so that
// only the engine's own table names reach statement text.
QString TablaDelEsquema(CDaoDatabase* pDB, const QString& tabla)
{
    if (!pDB)
        throw CDaoException(DAO_CONEXION_PERDIDA, QStringLiteral("No hay conexión con la base de datos."));
    const QString nombre = pDB->NombreTabla(tabla);
    if (nombre.isEmpty())
        throw CDaoException(DAO_ELEMENTO_NO_ENCONTRADO, QStringLiteral("No se encuentra la tabla '%1'.").arg(tabla));
    return nombre;
}

// The types that the conversions below know how to write and read. Their default branches treat
// anything else as text, so both export and import must ask this before converting a value. A type
// added here needs its own case there unless it is text.
bool Soportado(short tipo)
{
    switch (tipo) {
    case dbBoolean:
    case dbInteger:
    case dbLong:
    case dbSingle:
    case dbDouble:
    case dbDate:
    case dbText:
    case dbMemo: return true;
    default: return false;
    }
}

// The list is created at full size because GetFieldInfo fills an existing element through a
// reference.
QList<CDaoFieldInfo> Campos(const CDaoRecordset& rs)
{
    QList<CDaoFieldInfo> campos(rs.GetFieldCount());
    for (int i = 0; i < rs.GetFieldCount(); ++i)
        rs.GetFieldInfo(i, campos[i]);
    return campos;
}

// Shows the refusal of every column of a type the exchange does not carry;
// false when there was one.
bool ColumnasSoportadas(const QList<CDaoFieldInfo>& campos, const QString& tabla)
{
    // The loop goes on after a refusal, so the user hears of all the unsupported columns in one
    // attempt.
    bool todas = true;
    for (const CDaoFieldInfo& info : campos) {
        if (Soportado(info.m_nType))
            continue;
        todas = false;
        const QString tipo = info.m_nType == dbLongBinary ? QStringLiteral("LongBinary") : QStringLiteral(" ");
        MostrarMensaje(CargarTexto(IDS_ERROR_TIPO_CAMPO).arg(tipo, info.m_strName, tabla), MB_OK | MB_ICONERROR);
    }
    return todas;
}

QString TextoEscapado(const QString& texto)
{
    const auto especial = [](QChar c) {
        return c == u'&' || c == u'<' || c == u'>' || c == u'"' || c == u'\'' || c == u'\n' || c == u'\r';
    };
    // Most of the work is saved for texts with nothing to escape, which are returned as they are.
    if (std::none_of(texto.cbegin(), texto.cend(), especial))
        return texto;
    // XMLEncode has to run first: done the other way round, it would meet the "&" of the "&#10;"
    // just inserted and escape that as well.
    return XMLEncode(texto).replace(u'\n', saltoCodificado).replace(u'\r', retornoCodificado);
}

// The written form of a value, which ValorDeTexto must be able to read back. Integers are plain
// digits and decimals have six places without exponent, so 1234.5 becomes "1234.500000" and
// smaller fractions are rounded.
QString TextoDeValor(const QVariant& valor, short tipo)
{
    if (valor.isNull())
        return nulo;
    switch (tipo) {
    case dbBoolean: return valor.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case dbInteger:
    case dbLong: return QString::number(valor.toLongLong());
    case dbSingle:
    case dbDouble: return QString::number(valor.toDouble(), 'f', 6);
    case dbDate: {
        const QDateTime fecha = valor.toDateTime();
        // The zero date becomes an empty text, and an empty text in a date column is read back as
        // the zero date.
        if (fecha == FechaCero())
            return QString();
        return fecha.toString(fecha.time().msec() != 0 ? formatoFechaMs : formatoFecha);
    }
    default: return TextoEscapado(valor.toString());
    }
}

// A date as the engine keeps it, "yyyy-MM-dd HH:mm:ss" with or without
// ".zzz", as TextoDeValor writes it, read without a QDateTime (the
// export's dearest step otherwise); nothing when it is spelt otherwise.
std::optional<QString> FechaDelMotor(const QString& s)
{
    if (s.size() != 19 && s.size() != 23)
        return std::nullopt;
    // Reads a run of digits as a number, or gives -1 if one of the characters is not a digit. For
    // months, days, hours, minutes, seconds and milliseconds that -1 makes the date or the time
    // invalid.
    const auto cifras = [&s](int desde, int cuantas) {
        int n = 0;
        for (int i = desde; i < desde + cuantas; ++i) {
            if (s.at(i) < u'0' || s.at(i) > u'9')
                return -1;
            n = n * 10 + (s.at(i).unicode() - u'0');
        }
        return n;
    };
    if (s.at(4) != u'-' || s.at(7) != u'-' || s.at(10) != u' ' || s.at(13) != u':' || s.at(16) != u':'
        || (s.size() == 23 && s.at(19) != u'.'))
        return std::nullopt;
    const int nMs = s.size() == 23 ? cifras(20, 3) : 0;
    const QDate dia(cifras(0, 4), cifras(5, 2), cifras(8, 2));
    const QTime hora(cifras(11, 2), cifras(14, 2), cifras(17, 2), nMs);
    // The year needs its own test, since QDate accepts negative years and would take the -1 of
    // unreadable digits as a real one.
    if (!dia.isValid() || !hora.isValid() || cifras(0, 4) < 0)
        return std::nullopt;
    if (dia == FechaCero().date() && hora == QTime(0, 0))
        return QString();
    // The pieces are copied, not formatted: "2024-12-25 10:30:00.250" becomes "25/12/2024
    // 10:30:00" and then takes ".250" from position 19. Milliseconds of 000 are left out, as
    // TextoDeValor does.
    QString texto = s.mid(8, 2) + u'/' + s.mid(5, 2) + u'/' + s.left(4) + u' ' + s.mid(11, 8);
    if (nMs != 0)
        texto += s.mid(19, 4);
    return texto;
}

// A value as the engine gives it, as TextoDeValor writes it.
QString TextoDelMotor(const QVariant& valor, short tipo)
{
    if (valor.isNull())
        return nulo;
    if (tipo == dbText || tipo == dbMemo)
        return TextoEscapado(valor.toString());
    // A date spelt in another way is not an error here; it falls through to the slower path by way
    // of ValorDesdeMotor.
    if (tipo == dbDate)
        if (const std::optional<QString> fecha = FechaDelMotor(valor.toString()))
            return *fecha;
    return TextoDeValor(CDaoDatabase::ValorDesdeMotor(valor, tipo), tipo);
}

// The column name must stay between apostrophes: MotivoRechazo gets it back out of this
// description through ColumnaCitada.
[[noreturn]] void NoConvierte(const QString& columna)
{
    throw CDaoException(DAO_ERROR_CONVERSION,
                        QStringLiteral("Error de conversión de tipo de datos en el campo '%1'.").arg(columna));
}

// The value of a text the export wrote; throws CDaoException when the text
// does not convert to the column's type.
QVariant ValorDeTexto(const QString& texto, const CDaoFieldInfo& info)
{
    // This test comes before the trimming below, which would turn the null mark into an empty text
    // and, in a date column, into the zero date.
    if (texto == nulo)
        return QVariant();
    // Numbers come from outside: plain decimals only, never "inf", "nan",
    // exponents or hexadecimal.
    static const QRegularExpression entero(QStringLiteral(R"(^[+-]?[0-9]+$)"));
    // Takes "12", "12.", "-3.50" and ".5"; refuses "1,5", "1e3" and a lone sign.
    static const QRegularExpression decimal(QStringLiteral(R"(^[+-]?(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)$)"));
    const QString numero = texto.trimmed();
    bool ok = true;
    QVariant valor;
    switch (info.m_nType) {
    // Only the exact text "TRUE" is true; any other text that is not the null mark reads as false
    // and raises no error.
    case dbBoolean: return texto == u"TRUE";
    case dbInteger:
        // The pattern checks the spelling and toShort() the range: "40000" matches the pattern but
        // does not fit, so ok turns false.
        if ((ok = entero.match(numero).hasMatch()))
            valor = QVariant::fromValue(numero.toShort(&ok));
        break;
    case dbLong:
        if ((ok = entero.match(numero).hasMatch()))
            valor = numero.toInt(&ok);
        break;
    case dbSingle:
        if ((ok = decimal.match(numero).hasMatch()))
            valor = numero.toFloat(&ok);
        // A long run of digits matches the pattern and can still be too large for the type, so the
        // result must also be finite.
        ok = ok && std::isfinite(valor.toFloat());
        break;
    case dbDouble:
        if ((ok = decimal.match(numero).hasMatch()))
            valor = numero.toDouble(&ok);
        ok = ok && std::isfinite(valor.toDouble());
        break;
    case dbDate: {
        // The export writes the zero date as nothing.
        QDateTime fecha = numero.isEmpty() ? FechaCero() : QDateTime::fromString(numero, formatoFechaMs);
        // A text without milliseconds fails the first format and is tried with the second; if both
        // fail, the value is refused below.
        if (!fecha.isValid())
            fecha = QDateTime::fromString(numero, formatoFecha);
        ok = fecha.isValid();
        valor = fecha;
        break;
    }
    default: {
        // The line break references are put back before XMLDecode runs. A text that really
        // contained "&#10;" was exported with its "&" escaped, so it does not match here and comes
        // out of the decoding as it was.
        QString decodificado = !texto.contains(u'&') ? texto
                                                      : XMLDecode(QString(texto)
                                                                      .replace(saltoCodificado, QStringLiteral("\n"))
                                                                      .replace(retornoCodificado, QStringLiteral("\r")));
        // An empty text stays a text, never a null.
        if (decodificado.isNull())
            decodificado = QLatin1String("");
        return decodificado;
    }
    }
    if (!ok)
        NoConvierte(info.m_strName);
    return valor;
}

// The column an error of the data-access layer names between apostrophes.
QString ColumnaCitada(const QString& descripcion)
{
    // Gives an empty text when the description has fewer than two apostrophes; with several quoted
    // names, the first counts.
    const qsizetype inicio = descripcion.indexOf(u'\'');
    const qsizetype fin = inicio < 0 ? -1 : descripcion.indexOf(u'\'', inicio + 1);
    return fin < 0 ? QString() : descripcion.mid(inicio + 1, fin - inicio - 1);
}

// The columns of the key the engine names in "UNIQUE constraint failed:
// T.A, T.B".
QStringList ColumnasDeClave(const QString& descripcion)
{
    const qsizetype dos = descripcion.lastIndexOf(u':');
    if (dos < 0)
        return {};
    QStringList columnas;
    for (const QString& parte : descripcion.mid(dos + 1).split(u',', Qt::SkipEmptyParts)) {
        // Cuts the table off the name: from ": T.A, T.B" the list becomes "A" and "B". A name
        // without a dot is kept whole, because lastIndexOf gives -1 and the cut starts at 0.
        const QString nombre = parte.trimmed();
        columnas << nombre.mid(nombre.lastIndexOf(u'.') + 1);
    }
    return columnas;
}

// A value as a message quotes it: its start when it is long.
QString Muestra(const QString& texto)
{
    constexpr qsizetype kMuestra = 40;
    // Decoding comes before the cut, so that the 40 characters are those of the value and no
    // escape sequence is split.
    const QString valor = texto.contains(u'&') ? XMLDecode(texto) : texto;
    return valor.size() <= kMuestra ? valor : valor.left(kMuestra) + QStringLiteral("...");
}

// What a value text of a column type must look like.
QString FormaEsperada(short tipo)
{
    // The phrases continue the sentence that MotivoRechazo begins with the column and its value,
    // so they start with a verb and have no full stop. The default serves dbSingle and dbDouble,
    // the other types whose conversion can fail.
    switch (tipo) {
    case dbInteger:
        return QStringLiteral("no es un número entero de -32768 a 32767: los enteros se escriben solo con cifras, "
                              "como 12");
    case dbLong:
        return QStringLiteral("no es un número entero: los enteros se escriben solo con cifras, como 12");
    case dbDate:
        return QStringLiteral("no es una fecha: las fechas se escriben dd/mm/yyyy hh:mm:ss, como 25/12/2024 00:00:00");
    default:
        return QStringLiteral("no es un número: los números se escriben con punto decimal y sin separador de miles, "
                              "como 1234.50");
    }
}

QString Linea(const QString& etiqueta)
{
    // Used for opening labels and, with "/" in front of the name, for closing ones. The space and
    // the CR LF after ">" are part of the format that GetExport writes.
    return u'<' + etiqueta + QStringLiteral("> \r\n");
}

// The tables whose rows take a code of their own on import. A database
// error drawing one is the row's, as one storing it would be.
struct CClaveNueva
{
    QString columna;
    int mensaje = 0;
    // Draws the next code; null for a table whose rows keep the key they bring. An empty answer
    // means that no code could be had, and `mensaje` is then shown.
    QString (*obtener)(CDaoDatabase*) = nullptr;
};

// The comparison is exact, so the name must be the engine's own spelling, as TablaDelEsquema
// returns it.
CClaveNueva ClaveDe(const QString& tabla)
{
    if (tabla == u"PAINTERVIN")
        return {QStringLiteral("CDINTERVIN"), IDS_ERROR_MAX_INTERVINIENTE, &CIntervSet::CodigoSiguiente};
    if (tabla == u"FUESTABLECIMIENTOS")
        return {QStringLiteral("CDESTABL"), IDS_ERROR_MAX_ESTABLECIMIENTO, &CEstablecimientoSet::CodigoSiguiente};
    return {};
}

} // namespace

// What an import needs to know of a table, worked out at its first row and kept for the following
// ones. The positions and the statement all refer to the order of `campos`, which is also the
// order the row's texts must have.
struct CExportImportTableToXML::stTablaImportacion
{
    QString nombre;
    QList<CDaoFieldInfo> campos;
    CClaveNueva clave;
    // The text columns that take the new declaration code and the new key;
    // -1 when the table has none.
    int nCampoDeclaracion = -1;
    int nCampoClave = -1;
    // The INSERT with one "?" for each column, in the order of `campos`.
    QString sql;
};

CExportImportTableToXML::CExportImportTableToXML(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    // TablaImportacion opens with the default type, so this is the kind of recordset it gets.
    m_nDefaultType = dbOpenSnapshot;
}

CExportImportTableToXML::~CExportImportTableToXML() = default;

QString CExportImportTableToXML::GetDefaultSQL() const
{
    // There is no fixed table behind this recordset; the statement is given to Open instead.
    return QString();
}

// Gives the table's label, a "Row" block for each row of the declaration with its columns in the
// query's order, and the closing label. A declaration without rows gives just the outer pair. The
// column labels are built once, before the loop, as they repeat in each row.
QString CExportImportTableToXML::GetExport(const QString& codigo, const QString& tabla)
{
    return ProtegerDao(QString(), [&] {
        const QString nombre = TablaDelEsquema(m_pDatabase, tabla);
        // The rows go straight from the engine into the text, one by one.
        QSqlQuery q = m_pDatabase->Consultar(QStringLiteral("SELECT * FROM [%1] WHERE [CDDECLAR] = ?").arg(nombre),
                                             {codigo});
        const QSqlRecord registro = q.record();
        QList<CDaoFieldInfo> campos;
        QList<std::pair<QString, QString>> etiquetas;
        for (int i = 0; i < registro.count(); ++i) {
            CDaoFieldInfo info;
            info.m_strName = registro.fieldName(i);
            info.m_nType = m_pDatabase->TipoColumna(nombre, info.m_strName);
            campos << info;
            etiquetas.append({u'<' + info.m_strName + u'>', QStringLiteral("</%1> \r\n").arg(info.m_strName)});
        }

        QString xml = Linea(nombre);
        bool bPrimera = true;
        while (m_pDatabase->Siguiente(q)) {
            // The types are checked only once there is a row: a table with an unsupported column
            // but no rows still exports, while one with rows gives an empty text.
            if (bPrimera && !ColumnasSoportadas(campos, nombre))
                return QString();
            bPrimera = false;
            xml += Linea(QStringLiteral("Row"));
            for (int i = 0; i < campos.size(); ++i) {
                xml += etiquetas.at(i).first;
                xml += TextoDelMotor(q.value(i), campos.at(i).m_nType);
                xml += etiquetas.at(i).second;
            }
            xml += Linea(QStringLiteral("/Row"));
        }
        return xml + Linea(u'/' + nombre);
    });
}

// Lets a caller build a row's texts from its own values: nothing becomes the null mark, and a text
// is escaped as on export, so that ValorDeTexto restores it.
QString CExportImportTableToXML::TextoImportable(const std::optional<QString>& valor)
{
    return valor ? TextoEscapado(*valor) : nulo;
}

CExportImportTableToXML::stTablaImportacion& CExportImportTableToXML::TablaImportacion(const QString& tabla)
{
    // The lookup creates an empty slot for a new table, and it is filled only at the end. If
    // something throws on the way it stays empty, so the next row tries again and MotivoRechazo
    // must test for it.
    std::unique_ptr<stTablaImportacion>& conocida = m_tablasImportacion[tabla];
    if (conocida) {
        // This path asks nothing else of the database, so the connection is checked here
        // explicitly.
        m_pDatabase->ComprobarConexion();
        return *conocida;
    }
    auto nueva = std::make_unique<stTablaImportacion>();
    nueva->nombre = TablaDelEsquema(m_pDatabase, tabla);
    {
        // Only the columns are wanted, not the rows.
        CDaoCierre cierre(*this);
        // The recordset opened is this very object, so a filter, order or parameters left in it
        // are dropped first; the statement below takes none.
        m_strFilter.clear();
        m_strSort.clear();
        m_lstParametros.clear();
        Open(AFX_DAO_USE_DEFAULT_TYPE, QStringLiteral("SELECT * FROM [%1] WHERE 1 = 0").arg(nueva->nombre));
        nueva->campos = Campos(*this);
    }
    nueva->clave = ClaveDe(nueva->nombre);
    QStringList columnas;
    for (int i = 0; i < nueva->campos.size(); ++i) {
        const CDaoFieldInfo& info = nueva->campos.at(i);
        columnas << u'[' + info.m_strName + u']';
        // Only text columns can take the new codes. A code column of another type is left at -1
        // and keeps the value the row brings.
        if (info.m_nType != dbText && info.m_nType != dbMemo)
            continue;
        if (info.m_strName.compare(u"CDDECLAR", Qt::CaseInsensitive) == 0)
            nueva->nCampoDeclaracion = i;
        else if (!nueva->clave.columna.isEmpty() && info.m_strName.compare(nueva->clave.columna, Qt::CaseInsensitive) == 0)
            nueva->nCampoClave = i;
    }
    // For a table T with columns A and B this gives "INSERT INTO [T] ([A], [B]) VALUES (?, ?)".
    nueva->sql = QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                     .arg(nueva->nombre, columnas.join(QLatin1String(", ")),
                          QStringList(columnas.size(), QStringLiteral("?")).join(QLatin1String(", ")));
    conocida = std::move(nueva);
    return *conocida;
}

QString CExportImportTableToXML::GetImport(const QString& codigo, const QString& tabla, const QStringList& valores)
{
    return ProtegerDao(QString(), [&] { return Insertar(codigo, tabla, valores); });
}

// Does the same insertion as GetImport but catches the database error itself. An empty answer with
// `sMotivo` filled means the row's data were refused; with `sMotivo` empty, the failure was of
// another kind and has been dealt with by a message in Insertar or by CExcepcionDao.
QString CExportImportTableToXML::ImportarFila(const QString& codigo, const QString& tabla, const QStringList& valores,
                                              QString& sMotivo)
{
    sMotivo.clear();
    try {
        return Insertar(codigo, tabla, valores);
    } catch (const CDaoException& e) {
        sMotivo = MotivoRechazo(e, tabla, valores);
        if (sMotivo.isEmpty())
            CExcepcionDao(e).Traducir(true);
        return QString();
    }
}

QString CExportImportTableToXML::MotivoRechazo(const CDaoException& e, const QString& tabla,
                                               const QStringList& valores) const
{
    // find() adds no slot, unlike the lookup in TablaImportacion. If the table's description was
    // never completed, the error arose before the row was looked at, so no reason is given.
    const auto conocida = m_tablasImportacion.find(tabla);
    if (conocida == m_tablasImportacion.end() || !conocida->second)
        return QString();
    const stTablaImportacion& destino = *conocida->second;
    const QString columna = ColumnaCitada(e.m_ErrorInfo.m_strDescription);
    switch (e.m_ErrorInfo.m_lErrorCode) {
    case DAO_ERROR_CONVERSION:
        // The position of the column also finds its text in the row. Both sizes limit the loop, as
        // this method does not rely on the count having been checked.
        for (int i = 0; i < destino.campos.size() && i < valores.size(); ++i)
            if (destino.campos.at(i).m_strName == columna)
                return QStringLiteral("la columna %1 trae «%2», que %3")
                    .arg(columna, Muestra(valores.at(i)), FormaEsperada(destino.campos.at(i).m_nType));
        return QString();
    case DAO_CLAVE_REPETIDA: {
        const QStringList columnas = ColumnasDeClave(e.m_ErrorInfo.m_strDescription);
        // The description may not name the columns, and the reason then does without them.
        if (columnas.isEmpty())
            return QStringLiteral("repite la clave de otra fila de la tabla");
        return QStringLiteral("repite la clave de otra fila de la tabla (%1 %2)")
            .arg(columnas.size() == 1 ? QStringLiteral("columna") : QStringLiteral("columnas"),
                 columnas.join(QLatin1String(", ")));
    }
    case DAO_VALOR_NULO:
        return QStringLiteral("la columna %1 es obligatoria y la fila no le da valor").arg(columna);
    case DAO_CAMPO_PEQUENO:
        return QStringLiteral("el valor de la columna %1 pasa de los %2 caracteres que caben en ella")
            .arg(columna)
            .arg(kLongitudTexto);
    case DAO_LONGITUD_CERO:
        return QStringLiteral("la columna %1 no puede venir vacía").arg(columna);
    case DAO_REGLA_DE_VALIDACION:
        return QStringLiteral("no cumple una regla de la tabla (%1)").arg(e.m_ErrorInfo.m_strDescription);
    default:
        // An empty reason tells ImportarFila that the error does not come from the row's values.
        return QString();
    }
}

// Inserts one row and returns the statement, which is never empty, as the sign of success. An
// empty answer means that a message has already been shown; database and conversion errors leave
// as CDaoException for the two callers to handle.
QString CExportImportTableToXML::Insertar(const QString& codigo, const QString& tabla, const QStringList& valores)
{
    stTablaImportacion& destino = TablaImportacion(tabla);
    const CClaveNueva& clave = destino.clave;
    QString valorClave;
    // The function pointer is tested first, so tables without a key of their own skip the call.
    // The code is drawn before the row is checked.
    if (clave.obtener && (valorClave = clave.obtener(m_pDatabase)).isEmpty()) {
        Error(clave.mensaje);
        return QString();
    }
    // The conversion loop reads `valores` by column position, so the counts must agree before it
    // starts.
    if (destino.campos.size() != valores.size()) {
        Error(IDS_ERROR_NUM_CAMPOS);
        return QString();
    }
    if (!ColumnasSoportadas(destino.campos, destino.nombre))
        return QString();

    QVariantList parametros;
    parametros.reserve(destino.campos.size());
    for (int i = 0; i < destino.campos.size(); ++i) {
        // The texts the row brings for the declaration code and the new key are ignored and not
        // even converted; the given code and the drawn one take their places.
        if (i == destino.nCampoDeclaracion)
            parametros << codigo;
        else if (i == destino.nCampoClave)
            parametros << valorClave;
        else
            parametros << ValorDeTexto(valores.at(i), destino.campos.at(i));
    }
    const int campoClave = destino.nCampoClave;

    // Ends through the break after a successful insertion, through the rethrow, or when no new key
    // can be drawn. With intentosClave at 10, a tenth repeated key is rethrown.
    for (int intento = 1;; ++intento) {
        try {
            // The connection keeps it prepared for all the rows of the table.
            m_pDatabase->Execute(destino.sql, parametros);
            break;
        } catch (const CDaoException& e) {
            // Another program stored the code first: draw the next one.
            if (e.m_ErrorInfo.m_lErrorCode != DAO_CLAVE_REPETIDA || campoClave < 0 || intento == intentosClave)
                throw;
        }
        // Reached only with campoClave at 0 or more, which means that ClaveDe knew the table and
        // `obtener` is set. Just the key is replaced; the other parameters serve again as they
        // are.
        if ((valorClave = clave.obtener(m_pDatabase)).isEmpty()) {
            Error(clave.mensaje);
            return QString();
        }
        parametros[campoClave] = valorClave;
    }
    return destino.sql;
}
