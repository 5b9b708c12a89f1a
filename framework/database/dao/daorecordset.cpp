/*
 * Reads the rows of an SQL statement into memory and copies the current one to and from the member
 * variables bound to the declared columns. Open and Requery go through Leer, which takes its text
 * from Sentencia and fills m_filas; the Move methods then shift m_nActual through Saltar, and
 * CargarFila refreshes the members. AddNew or Edit must come before Update, which turns the
 * members into an INSERT or UPDATE. Writing needs a dynaset over a single table, since a row is
 * found again by its rowid and the values read from it.
 */
#include "database/dao/daorecordset.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"
#include "foundation/fechasmoneda.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>

namespace {

// Joins several lambdas into one overloaded callable for std::visit. A lambda taking an exact
// pointer type wins over a generic `auto*` one, which therefore serves as the fallback.
template <class... F>
struct Sobrecarga : F...
{
    using F::operator()...;
};
template <class... F>
Sobrecarga(F...) -> Sobrecarga<F...>;

// The field type follows from the C++ type of the bound member, not from the column in the table.
// A new alternative in Miembro needs a lambda here, or the visit does not compile.
short tipoDe(const CDaoColumna::Miembro& miembro)
{
    return std::visit(Sobrecarga{
                          [](QString*) -> short { return dbText; },
                          [](int*) -> short { return dbLong; },
                          [](short*) -> short { return dbInteger; },
                          [](double*) -> short { return dbDouble; },
                          [](float*) -> short { return dbSingle; },
                          [](bool*) -> short { return dbBoolean; },
                          [](QDateTime*) -> short { return dbDate; },
                      },
                      miembro);
}

// Text reports 255, the length the schema's CHECK constraints allow, whatever the value holds;
// types not listed fall to 8.
long tamanoDe(short tipo)
{
    switch (tipo) {
    case dbText: return 255;
    case dbBoolean: return 1;
    case dbInteger: return 2;
    case dbLong:
    case dbSingle: return 4;
    default: return 8;
    }
}

// Used for result columns that belong to no table, such as an expression, where the only clue to
// the type is what the driver reports.
short tipoDeValor(const QSqlField& campo)
{
    switch (campo.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong: return dbLong;
    case QMetaType::Double: return dbDouble;
    case QMetaType::Bool: return dbBoolean;
    case QMetaType::QByteArray: return dbLongBinary;
    default: return dbText;
    }
}

// "FUDETADE.CDMODELO" -> "[FUDETADE].[CDMODELO]"
QString entreCorchetes(const QString& nombre)
{
    QString texto;
    // Two brackets for each part of the name: "A.B" needs 3 + 2 * 2 = 7 characters, the length of
    // "[A].[B]".
    texto.reserve(nombre.size() + 2 * (nombre.count(u'.') + 1));
    texto += u'[';
    for (const QChar c : nombre) {
        if (c == u'.')
            texto += QLatin1String("].[");
        else
            texto += c;
    }
    texto += u']';
    return texto;
}

QString sinTabla(const QString& nombre)
{
    // Without a dot lastIndexOf gives -1, so mid(0) returns the whole name.
    return nombre.mid(nombre.lastIndexOf(u'.') + 1);
}

// A null equals only another null, so changing a field from null to an empty text, or back, counts
// as a change in Update.
bool iguales(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

} // namespace

CDaoRecordset::CDaoRecordset(CDaoDatabase* pDatabase)
    : m_pDatabase(pDatabase)
{
}

CDaoRecordset::~CDaoRecordset()
{
    Close();
}

QString CDaoRecordset::GetDefaultSQL() const
{
    return QString();
}

// Declares the bound columns, whose order is also the order of the SELECT list that Componer
// builds. The cached name lookups refer to the former columns and are dropped.
void CDaoRecordset::Columnas(std::initializer_list<CDaoColumna> columnas)
{
    m_columnas = columnas;
    m_nFields = int(m_columnas.size());
    m_indicesPorNombre.clear();
}

namespace {

// The statement with everything inside quotes, brackets and parentheses
// blanked, so that only its own clause keywords remain to be found.
QString soloNivelPrincipal(const QString& sql)
{
    // The mask keeps the length of the statement, character for character, so a position found in
    // it can be used directly on the original text.
    QString mascara = sql;
    QChar cierre;
    int parentesis = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // Inside a quoted stretch only its own closing character counts, so a parenthesis within a
        // text does not alter the depth. A doubled quote closes the stretch and opens it again at
        // once, which leaves it blanked all the same.
        if (!cierre.isNull()) {
            if (c == cierre)
                cierre = QChar();
            mascara[i] = u' ';
        } else if (c == u'\'' || c == u'"') {
            cierre = c;
            mascara[i] = u' ';
        } else if (c == u'[') {
            cierre = u']';
            mascara[i] = u' ';
        } else if (c == u'(') {
            ++parentesis;
            mascara[i] = u' ';
        } else if (c == u')') {
            // An unmatched closing parenthesis must not take the depth below zero, or the next
            // opening one would be seen as the main level.
            parentesis = qMax(parentesis - 1, 0);
            mascara[i] = u' ';
        } else if (parentesis > 0) {
            mascara[i] = u' ';
        }
    }
    return mascara;
}

// Position of a clause in the statement. Both offsets stay at -1 when the clause is absent, and
// callers pass them through qMax to get a valid starting point.
struct Clausula
{
    qsizetype inicio = -1; // where the keyword starts; -1 when absent
    qsizetype texto = -1;  // where what follows it starts
};

Clausula buscarClausula(const QString& mascara, const QRegularExpression& palabra, qsizetype desde)
{
    const QRegularExpressionMatch m = palabra.match(mascara, desde);
    return m.hasMatch() ? Clausula{m.capturedStart(), m.capturedEnd()} : Clausula{};
}

// The statement narrowed by `filtro` and sorted by `orden`: the filter joins
// the statement's own condition, both before its grouping and sorting, and
// the requested sort comes before the statement's own.
QString conFiltroYOrden(const QString& base, const QString& filtro, const QString& orden)
{
    // The patterns run on the mask, so a WHERE inside a subquery or a column called [LIMIT] is not
    // taken for a clause.
    static const auto clave = [](const char* patron) {
        return QRegularExpression(QString::fromLatin1(patron), QRegularExpression::CaseInsensitiveOption);
    };
    static const QRegularExpression donde = clave(R"(\bWHERE\b)");
    static const QRegularExpression cola = clave(R"(\b(?:GROUP\s+BY|HAVING|ORDER\s+BY|LIMIT)\b)");
    static const QRegularExpression ordenar = clave(R"(\bORDER\s+BY\b)");
    static const QRegularExpression limite = clave(R"(\bLIMIT\b)");

    const QString mascara = soloNivelPrincipal(base);
    const Clausula where = buscarClausula(mascara, donde, 0);
    // The tail is everything from the first GROUP BY, HAVING, ORDER BY or LIMIT. The search starts
    // after WHERE, or at 0 when there is none.
    Clausula resto = buscarClausula(mascara, cola, qMax<qsizetype>(where.texto, 0));
    const qsizetype fin = base.size();
    // With no tail both offsets point to the end of the text, so the slices below come out empty
    // without further cases.
    if (resto.inicio < 0)
        resto = {fin, fin};
    const Clausula orderBy = buscarClausula(mascara, ordenar, resto.inicio);
    const Clausula limit = buscarClausula(mascara, limite, qMax(resto.inicio, orderBy.texto));
    const qsizetype finOrden = limit.inicio >= 0 ? limit.inicio : fin;
    const qsizetype finGrupo = orderBy.inicio >= 0 ? orderBy.inicio : finOrden;

    // Cuts the statement into head, condition, grouping and own sort. "SELECT x FROM T WHERE a = 1
    // ORDER BY b" gives "SELECT x FROM T", "a = 1", nothing and "b"; with the filter "c = 2" and
    // the sort "d" the result ends in "WHERE (a = 1) AND (c = 2) ORDER BY d, b".
    const QString cabeza = base.left(where.inicio >= 0 ? where.inicio : resto.inicio).trimmed();
    const QString condicion = where.inicio >= 0 ? base.mid(where.texto, resto.inicio - where.texto).trimmed() : QString();
    const QString grupo = base.mid(resto.inicio, finGrupo - resto.inicio).trimmed();
    const QString propio = orderBy.inicio >= 0 ? base.mid(orderBy.texto, finOrden - orderBy.texto).trimmed() : QString();

    QString sentencia = cabeza;
    // The parentheses keep an OR in either condition from binding across the AND. The statement's
    // own condition stays first, so its '?' placeholders take their parameters before those of the
    // filter.
    if (!condicion.isEmpty() && !filtro.isEmpty())
        sentencia += QStringLiteral(" WHERE (%1) AND (%2)").arg(condicion, filtro);
    else if (!condicion.isEmpty() || !filtro.isEmpty())
        sentencia += QStringLiteral(" WHERE ") + (condicion.isEmpty() ? filtro : condicion);
    if (!grupo.isEmpty())
        sentencia += u' ' + grupo;
    QStringList terminos;
    for (const QString& t : {orden, propio})
        if (!t.isEmpty())
            terminos << t;
    if (!terminos.isEmpty())
        sentencia += QStringLiteral(" ORDER BY ") + terminos.join(QLatin1String(", "));
    // LIMIT goes last and is copied to the end of the text, so an OFFSET after it is kept.
    if (limit.inicio >= 0)
        sentencia += u' ' + base.mid(limit.inicio).trimmed();
    return sentencia;
}

} // namespace

// Returns the statement to run for `sql`, from a cache shared by all recordsets. Composing also
// sets m_strTabla and m_bColumnasPropias, so each entry keeps both and a hit must restore them;
// otherwise Leer would misjudge the rowid column at the end of the row.
QString CDaoRecordset::Sentencia(const QString& sql)
{
    // A recordset opened again, as the participants' snapshot at every save
    // is, takes the statement its columns, filter and sort were built into
    // before.
    struct stCompuesta
    {
        QString sentencia;
        QString tabla;
        bool bColumnasPropias = false;
    };
    // A ceiling on memory: filters with literal values in them give a new key each time, and on
    // reaching 256 entries the cache is emptied whole.
    constexpr qsizetype kMaxCompuestas = 256;
    static QHash<QString, stCompuesta> compuestas;
    // The key holds everything Componer depends on. The open type is part of it because only a
    // dynaset gets the extra rowid column.
    QStringList partes{sql.trimmed().isEmpty() ? GetDefaultSQL() : sql, QString::number(m_nTipo),
                       QString::number(m_nFields), m_strFilter, m_strSort};
    for (const CDaoColumna& c : std::as_const(m_columnas))
        partes << c.m_strNombre;
    // A null character separates the parts, so that neighbouring texts cannot run together into
    // the key of another combination.
    const QString clave = partes.join(QChar());
    if (const auto it = compuestas.constFind(clave); it != compuestas.cend()) {
        m_strTabla = it->tabla;
        m_bColumnasPropias = it->bColumnasPropias;
        return it->sentencia;
    }
    const QString sentencia = Componer(sql);
    if (compuestas.size() >= kMaxCompuestas)
        compuestas.clear();
    compuestas.insert(clave, {sentencia, m_strTabla, m_bColumnasPropias});
    return sentencia;
}

// Builds the SELECT from a table name, a "SELECT * FROM ..." or a complete statement. In the first
// two cases the declared columns become the list, so they can be matched by position afterwards; a
// complete statement keeps its own list and, as m_strTabla stays empty, can only be read.
QString CDaoRecordset::Componer(const QString& sql)
{
    static const QRegularExpression seleccion(QStringLiteral(R"(^\s*SELECT\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression todas(QStringLiteral(R"(^\s*SELECT\s+\*\s+FROM\s+(.*)$)"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    // Accepts one table name, bracketed or not, followed by nothing, WHERE or ORDER. "[T] WHERE A
    // = 1" yields T, while "T, U" or "T INNER JOIN U" does not match and so gives a recordset that
    // cannot be updated.
    static const QRegularExpression unaTabla(QStringLiteral(R"(^\s*\[?([^\s\[\],]+)\]?\s*(?:$|\s(?:WHERE|ORDER)\b))"),
                                             QRegularExpression::CaseInsensitiveOption);

    const QString base = (sql.trimmed().isEmpty() ? GetDefaultSQL() : sql).trimmed();
    QString resto;
    // `resto` is what goes after FROM. It stays empty for a statement with its own column list,
    // and for "SELECT *" when no columns are declared, which needs no rewriting.
    if (!seleccion.match(base).hasMatch()) {
        resto = base;
    } else if (const auto m = todas.match(base); m.hasMatch() && m_nFields > 0) {
        resto = m.captured(1);
    }

    QString sentencia;
    m_strTabla.clear();
    m_bColumnasPropias = !resto.isEmpty() && m_nFields > 0;
    if (resto.isEmpty()) {
        // A statement of the caller's own: read as it stands.
        sentencia = base;
    } else {
        if (m_nTipo == dbOpenDynaset)
            if (const auto m = unaTabla.match(resto); m.hasMatch())
                m_strTabla = m.captured(1);
        QStringList columnas;
        for (const CDaoColumna& c : std::as_const(m_columnas))
            columnas << entreCorchetes(c.m_strNombre);
        if (columnas.isEmpty())
            columnas << QStringLiteral("*");
        // The rowid goes last so that it does not shift the declared columns; Leer takes it off
        // the field count and Update and Delete use it to find the row.
        if (!m_strTabla.isEmpty())
            columnas << QStringLiteral("[%1].rowid").arg(m_strTabla);
        sentencia = QStringLiteral("SELECT %1 FROM %2").arg(columnas.join(QLatin1String(", ")), resto);
    }
    const QString filtro = m_strFilter.trimmed();
    const QString orden = m_strSort.trimmed();
    if (filtro.isEmpty() && orden.isEmpty())
        return sentencia;
    return conFiltroYOrden(sentencia, filtro, orden);
}

// Runs the statement and stands on the first row. With dbDenyWrite a transaction is opened before
// reading and lasts until the recordset closes: only ConfirmarYCerrar commits it, while Close and
// the destructor roll it back.
void CDaoRecordset::Open(int nOpenType, const QString& sql, int nOptions)
{
    if (m_bAbierto)
        throw CDaoException(DAO_OPERACION_NO_VALIDA, QStringLiteral("El conjunto de registros ya está abierto."));
    if (!m_pDatabase)
        throw CDaoException(DAO_CONEXION_PERDIDA, QStringLiteral("No hay conexión con la base de datos."));
    m_pDatabase->ComprobarConexion();
    m_nTipo = nOpenType == AFX_DAO_USE_DEFAULT_TYPE ? m_nDefaultType : nOpenType;
    m_strSQL = sql;
    if (nOptions & dbDenyWrite) {
        // The flag is set after the call, so if the transaction cannot begin there is nothing
        // marked for rolling back.
        m_pDatabase->BeginTransSinEspera();
        m_bExclusivo = true;
    }
    try {
        Leer();
    } catch (const CDaoException&) {
        // m_bAbierto is still false here, so the caller sees a closed recordset and the
        // transaction must be ended now.
        FinEscrituraExclusiva(false);
        throw;
    }
    // Set only once the rows are in; Leer positions and loads the first row without needing it.
    m_bAbierto = true;
}

// Opens the default statement narrowed to the rows where `columna` equals `valor`. The column is
// accepted with or without its table, in any case, and the value travels as a parameter. The
// filter and parameter list are replaced and stay set, so a Requery looks for the same key.
void CDaoRecordset::AbrirPorClave(const QString& columna, const QVariant& valor, int nOpenType, int nOptions)
{
    // Only a declared column's own name reaches the statement.
    const auto declarada = std::find_if(m_columnas.cbegin(), m_columnas.cend(), [&columna](const CDaoColumna& c) {
        return c.m_strNombre.compare(columna, Qt::CaseInsensitive) == 0
               || sinTabla(c.m_strNombre).compare(columna, Qt::CaseInsensitive) == 0;
    });
    if (declarada == m_columnas.cend())
        throw CDaoException(DAO_ELEMENTO_NO_ENCONTRADO, QStringLiteral("No se encuentra el campo '%1'.").arg(columna));
    m_strFilter = entreCorchetes(declarada->m_strNombre) + QStringLiteral(" = ?");
    // This value is the whole list, so a default statement used here must not carry '?'
    // placeholders of its own.
    m_lstParametros = {valor};
    Open(nOpenType, QString(), nOptions);
}

// Reads again with the current m_strFilter, m_strSort and m_lstParametros, drops any pending edit
// and returns to the first row.
void CDaoRecordset::Requery()
{
    ComprobarAbierto();
    m_nModoEdicion = dbEditNone;
    Leer();
}

// Everything is gathered in local lists and handed to the object only at the end, so an error
// while reading leaves the previous rows and fields in place.
void CDaoRecordset::Leer()
{
    m_pDatabase->ComprobarConexion();
    CDaoSentencia sentencia = m_pDatabase->Preparada(Sentencia(m_strSQL));
    QSqlQuery& q = *sentencia.Ejecutar(m_lstParametros);

    const QSqlRecord registro = q.record();
    const bool conRowid = !m_strTabla.isEmpty();
    // `n` counts the fields visible to callers; the trailing rowid, when there is one, sits at
    // index n.
    const int n = registro.count() - (conRowid ? 1 : 0);
    // The bound columns come first, in order, in a statement built here; in
    // a caller's statement they are found by name unless the counts agree.
    const bool propia = m_bColumnasPropias || n == m_nFields;
    QList<Campo> campos;
    for (int i = 0; i < n; ++i) {
        const QSqlField campo = registro.field(i);
        Campo c;
        // -1 marks a field bound to no member; its value lives in m_sinVincular instead.
        c.columna = propia && i < m_nFields ? i : -1;
        for (int j = 0; c.columna < 0 && j < m_nFields; ++j)
            if (sinTabla(m_columnas.at(j).m_strNombre).compare(campo.name(), Qt::CaseInsensitive) == 0)
                c.columna = j;
        // A bound field takes its name and type from the declaration. An unbound one asks the
        // database for the type of its table column, or judges by the reported type when it comes
        // from no table.
        if (c.columna >= 0) {
            c.info.m_strName = m_columnas.at(c.columna).m_strNombre;
            c.info.m_nType = tipoDe(m_columnas.at(c.columna).m_miembro);
        } else {
            c.info.m_strName = campo.name();
            c.info.m_nType = campo.tableName().isEmpty() ? tipoDeValor(campo)
                                                         : m_pDatabase->TipoColumna(campo.tableName(), campo.name());
        }
        c.info.m_lSize = tamanoDe(c.info.m_nType);
        campos << c;
    }

    // Each value is taken from the engine once; a text, the most of them,
    // is kept as it comes.
    QList<Fila> filas;
    while (m_pDatabase->Siguiente(q)) {
        Fila fila;
        fila.valores.reserve(n);
        if (conRowid)
            fila.leidos.reserve(n);
        for (int i = 0; i < n; ++i) {
            QVariant leido = q.value(i);
            const short tipo = campos.at(i).info.m_nType;
            QVariant valor = leido.isNull() ? QVariant()
                             : (tipo == dbText || tipo == dbMemo) && leido.typeId() == QMetaType::QString
                                 ? leido
                                 : CDaoDatabase::ValorDesdeMotor(leido, tipo);
            // An updatable row also keeps the values exactly as the engine gave them, because
            // CondicionFila compares against the stored form and not the converted one. The move
            // must come after `valor` has been worked out from `leido`.
            if (conRowid)
                fila.leidos.append(std::move(leido));
            fila.valores.append(std::move(valor));
        }
        if (conRowid)
            fila.rowid = q.value(n).toLongLong();
        filas.append(std::move(fila));
    }

    m_campos = campos;
    m_indicesPorNombre.clear();
    m_filas = filas;
    m_nBorradas = 0;
    // One slot per field, bound or not, so that it can be indexed by field number directly.
    m_sinVincular = QVariantList(n);
    // Starting before the first row, one jump lands on row 0. With no rows the position becomes 0,
    // equal to the size, and the members keep the values they had.
    m_nActual = -1;
    Saltar(1);
}

// May be called repeatedly. The transaction is dealt with before the open check, and anything
// written under dbDenyWrite without ConfirmarYCerrar is rolled back. The bound members keep the
// last values loaded.
void CDaoRecordset::Close()
{
    m_nModoEdicion = dbEditNone;
    FinEscrituraExclusiva(false);
    if (!m_bAbierto)
        return;
    m_bAbierto = false;
    m_filas.clear();
    m_nBorradas = 0;
    m_campos.clear();
    m_indicesPorNombre.clear();
    m_sinVincular.clear();
}

// Commits the transaction of a dbDenyWrite opening and closes; without one it amounts to Close.
// The recordset ends up closed even when the commit throws.
void CDaoRecordset::ConfirmarYCerrar()
{
    m_nModoEdicion = dbEditNone;
    try {
        FinEscrituraExclusiva(true);
    } catch (const CDaoException& e) {
        Close();
        // Readers of another connection kept the commit from taking the file.
        if (e.m_ErrorInfo.m_lErrorCode == 3260)
            throw CDaoException(DAO_TABLA_BLOQUEADA, e.m_ErrorInfo.m_strDescription);
        throw;
    }
    Close();
}

void CDaoRecordset::FinEscrituraExclusiva(bool bConfirmar)
{
    if (!m_bExclusivo)
        return;
    // Cleared before the transaction is touched, so the Close that follows in ConfirmarYCerrar
    // does not try to end it a second time.
    m_bExclusivo = false;
    if (!m_pDatabase->IsOpen())
        return;
    if (bConfirmar) {
        m_pDatabase->CommitTrans();
        return;
    }
    try {
        m_pDatabase->Rollback();
    } catch (const CDaoException&) {
        // The connection is gone; the engine has dropped the transaction.
    }
}

void CDaoRecordset::ComprobarAbierto() const
{
    if (!m_bAbierto)
        throw CDaoException(DAO_OPERACION_NO_VALIDA, QStringLiteral("El conjunto de registros no está abierto."));
}

// Precondition for Edit and Delete. The position is tested first because `at` needs a valid index;
// a deleted row can still be the current one until the caller moves.
void CDaoRecordset::ComprobarFilaActual() const
{
    ComprobarAbierto();
    if (IsEOF() || IsBOF())
        throw CDaoException(DAO_SIN_FILA_ACTUAL, QStringLiteral("No hay ningún registro activo."));
    if (m_filas.at(m_nActual).borrada)
        throw CDaoException(DAO_FILA_BORRADA, QStringLiteral("El registro está eliminado."));
}

// With no live rows both IsEOF and IsBOF are true, even if deleted ones remain in m_filas.
bool CDaoRecordset::IsEOF() const
{
    return GetRecordCount() == 0 || m_nActual >= m_filas.size();
}

bool CDaoRecordset::IsBOF() const
{
    return GetRecordCount() == 0 || m_nActual < 0;
}

// Advances one live row in the direction of `paso`, passing over deleted ones: with rows 0 to 2
// and row 1 deleted, a step from 0 lands on 2 and the next on 3, the size, which is the end. The
// start is -1.
void CDaoRecordset::Saltar(int paso)
{
    do
        m_nActual += paso;
    while (m_nActual >= 0 && m_nActual < m_filas.size() && m_filas.at(m_nActual).borrada);
    m_nActual = qBound<qsizetype>(-1, m_nActual, m_filas.size());
    CargarFila();
}

void CDaoRecordset::MoveFirst()
{
    ComprobarAbierto();
    m_nModoEdicion = dbEditNone;
    m_nActual = -1;
    Saltar(1);
}

void CDaoRecordset::MoveNext()
{
    ComprobarAbierto();
    // Stepping past the end is an error, but the step that reaches it is not, so a loop can test
    // IsEOF after each move.
    if (IsEOF())
        throw CDaoException(DAO_SIN_FILA_ACTUAL, QStringLiteral("No hay ningún registro activo."));
    m_nModoEdicion = dbEditNone;
    Saltar(1);
}

void CDaoRecordset::MovePrev()
{
    ComprobarAbierto();
    if (IsBOF())
        throw CDaoException(DAO_SIN_FILA_ACTUAL, QStringLiteral("No hay ningún registro activo."));
    m_nModoEdicion = dbEditNone;
    Saltar(-1);
}

// Deleted rows stay in m_filas so that the other indices hold, and are subtracted here.
long CDaoRecordset::GetRecordCount() const
{
    return long(m_filas.size() - m_nBorradas);
}

// Zero-based position among live rows only: at index 3 with row 1 deleted it gives 2. Returns -1
// when closed or at either end.
long CDaoRecordset::GetAbsolutePosition() const
{
    if (!m_bAbierto || IsEOF() || IsBOF())
        return -1;
    return long(std::count_if(m_filas.cbegin(), m_filas.cbegin() + m_nActual, [](const Fila& f) { return !f.borrada; }));
}

void CDaoRecordset::SetAbsolutePosition(long posicion)
{
    ComprobarAbierto();
    if (posicion < 0 || posicion >= GetRecordCount())
        throw CDaoException(3001, QStringLiteral("Posición no válida."));
    m_nModoEdicion = dbEditNone;
    m_nActual = -1;
    // Counts live rows from the start: position 2 takes three jumps, which with row 1 deleted
    // visit 0, 2 and 3.
    for (long i = 0; i <= posicion; ++i)
        Saltar(1);
}

// Copies the stored values of the current row over the members, discarding whatever was assigned
// to them. With no live current row the members are left alone.
void CDaoRecordset::CargarFila()
{
    if (m_nActual < 0 || m_nActual >= m_filas.size() || m_filas.at(m_nActual).borrada)
        return;
    const QVariantList& valores = m_filas.at(m_nActual).valores;
    for (int i = 0; i < m_campos.size(); ++i) {
        if (m_campos.at(i).columna >= 0)
            FijarColumna(m_campos.at(i).columna, valores.at(i));
        else
            m_sinVincular[i] = valores.at(i);
    }
}

// Prepares the members for a new row. Texts and dates remain null, so Update leaves them out of
// the INSERT, whereas numbers lose their null mark and are stored as 0 unless assigned.
void CDaoRecordset::VaciarMiembros()
{
    for (int j = 0; j < m_columnas.size(); ++j)
        FijarColumna(j, QVariant());
    // A number of a new row is stored as its member stands.
    for (CDaoColumna& c : m_columnas)
        c.m_bNulo = false;
    for (QVariant& v : m_sinVincular)
        v = QVariant();
}

bool CDaoRecordset::CanUpdate() const
{
    // m_strTabla is only filled for a dynaset whose statement names a single table, which is what
    // makes writing possible.
    return m_bAbierto && m_nTipo == dbOpenDynaset && !m_strTabla.isEmpty();
}

void CDaoRecordset::ComprobarActualizable() const
{
    ComprobarAbierto();
    if (!CanUpdate())
        throw CDaoException(DAO_NO_ACTUALIZABLE, QStringLiteral("No se puede actualizar: el conjunto de registros es de sólo lectura."));
}

// Does not move the current row: CancelUpdate brings its values back into the members.
void CDaoRecordset::AddNew()
{
    ComprobarActualizable();
    VaciarMiembros();
    m_nModoEdicion = dbEditAdd;
}

void CDaoRecordset::Edit()
{
    ComprobarActualizable();
    ComprobarFilaActual();
    m_nModoEdicion = dbEditInProgress;
}

// Writes the members to the table as a new row or as changes to the current one, then reloads the
// current row. If the engine refuses, the edit mode and the members stay as they are, so the
// caller can correct them and call again or use CancelUpdate.
void CDaoRecordset::Update()
{
    ComprobarActualizable();
    if (m_nModoEdicion == dbEditNone)
        throw CDaoException(3020, QStringLiteral("Update sin AddNew ni Edit."));

    QVariantList valores;
    for (int i = 0; i < m_campos.size(); ++i)
        valores << GetFieldValue(i);
    const QString tabla = QStringLiteral("[%1]").arg(m_strTabla);
    QStringList columnas;
    QVariantList parametros;

    if (m_nModoEdicion == dbEditAdd) {
        // Columns left null take the table's defaults.
        for (int i = 0; i < m_campos.size(); ++i) {
            if (valores.at(i).isNull())
                continue;
            columnas << entreCorchetes(sinTabla(m_campos.at(i).info.m_strName));
            parametros << valores.at(i);
        }
        const QString sql = columnas.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tabla)
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(tabla, columnas.join(QLatin1String(", ")),
                                           QStringList(columnas.size(), QStringLiteral("?")).join(QLatin1String(", ")));
        QSqlQuery q = m_pDatabase->Consultar(sql, parametros);
        const qint64 rowid = q.lastInsertId().toLongLong();
        // The stored form is read back because table defaults may have filled columns not sent.
        // The new row goes at the end and m_nActual does not change, so it becomes current only if
        // the recordset stood at its end.
        m_filas << Fila{valores, LeerFila(rowid), rowid, false};
    } else {
        Fila& fila = m_filas[m_nActual];
        // An edit is checked against the key and the fields it changes, so another user's change
        // to a different field does not clash with it.
        QList<int> comprobados = CamposClave();
        for (int i = 0; i < m_campos.size(); ++i) {
            if (iguales(valores.at(i), fila.valores.at(i)))
                continue;
            columnas << entreCorchetes(sinTabla(m_campos.at(i).info.m_strName)) + QStringLiteral(" = ?");
            parametros << valores.at(i);
            if (!comprobados.contains(i))
                comprobados << i;
        }
        if (!columnas.isEmpty()) {
            // The new values are already in `parametros` and the condition appends its own after
            // them. Changing B in a table with key A gives "SET [B] = ? WHERE rowid = ? AND [A] IS
            // ? AND [B] IS ?", with the new B, the rowid, the old A and the old B.
            const QString condicion = CondicionFila(fila, comprobados, parametros);
            if (m_pDatabase->Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                         .arg(tabla, columnas.join(QLatin1String(", ")), condicion),
                                     parametros)
                != 1)
                FilaNoEncontrada(fila);
            // Both copies must be renewed: `valores` for finding the next changes, `leidos` for
            // the condition of the next UPDATE or DELETE.
            fila.valores = valores;
            fila.leidos = LeerFila(fila.rowid);
        }
    }
    m_nModoEdicion = dbEditNone;
    CargarFila();
}

// Fields that belong to the table's primary key, compared in upper case. A table without a key
// gives all the fields, so the whole row as read identifies it.
QList<int> CDaoRecordset::CamposClave() const
{
    const QStringList clave = m_pDatabase->ColumnasClave(m_strTabla);
    QList<int> campos;
    for (int i = 0; i < m_campos.size(); ++i)
        if (clave.isEmpty() || clave.contains(sinTabla(m_campos.at(i).info.m_strName).toUpper()))
            campos << i;
    return campos;
}

QString CDaoRecordset::CondicionFila(const Fila& fila, const QList<int>& campos, QVariantList& parametros) const
{
    // The rowid alone is not enough: SQLite hands a deleted row's rowid to
    // the next row stored, which may be another declaration's.
    QStringList condicion{QStringLiteral("rowid = ?")};
    parametros << fila.rowid;
    for (int i : campos) {
        // IS rather than =, since in SQL a comparison of null with = is never true and a row with
        // a null field would not be found.
        condicion << entreCorchetes(sinTabla(m_campos.at(i).info.m_strName)) + QStringLiteral(" IS ?");
        parametros << fila.leidos.at(i);
    }
    return condicion.join(QLatin1String(" AND "));
}

// Called when a write did not touch exactly one row; it does not return but throws the reason. A
// row whose key has been changed by someone else counts as deleted, because the search includes
// the key as read.
void CDaoRecordset::FilaNoEncontrada(const Fila& fila) const
{
    // The row is still there when its key is; without a key, its rowid is
    // all that can tell.
    const bool sinClave = m_pDatabase->ColumnasClave(m_strTabla).isEmpty();
    QVariantList parametros;
    const QString condicion = CondicionFila(fila, sinClave ? QList<int>() : CamposClave(), parametros);
    QSqlQuery q = m_pDatabase->Consultar(QStringLiteral("SELECT 1 FROM [%1] WHERE %2").arg(m_strTabla, condicion),
                                         parametros);
    if (m_pDatabase->Siguiente(q))
        throw CDaoException(DAO_FILA_CAMBIADA, QStringLiteral("Otro usuario ha modificado el registro."));
    throw CDaoException(DAO_FILA_BORRADA, QStringLiteral("Otro usuario ha eliminado el registro."));
}

// The values come in the order of m_campos, as `leidos` requires for CondicionFila to index it by
// field.
QVariantList CDaoRecordset::LeerFila(qint64 rowid) const
{
    QStringList columnas;
    for (const Campo& c : m_campos)
        columnas << entreCorchetes(sinTabla(c.info.m_strName));
    QSqlQuery q = m_pDatabase->Consultar(QStringLiteral("SELECT %1 FROM [%2] WHERE rowid = ?")
                                             .arg(columnas.join(QLatin1String(", ")), m_strTabla),
                                         {rowid});
    if (!m_pDatabase->Siguiente(q))
        throw CDaoException(DAO_FILA_BORRADA, QStringLiteral("Otro usuario ha eliminado el registro."));
    QVariantList leidos;
    for (int i = 0; i < m_campos.size(); ++i)
        leidos << q.value(i);
    return leidos;
}

void CDaoRecordset::CancelUpdate()
{
    m_nModoEdicion = dbEditNone;
    CargarFila();
}

// Unlike Update, this checks only the key fields when there is a key, so changes by others in the
// rest of the row do not stop the deletion.
void CDaoRecordset::Delete()
{
    ComprobarActualizable();
    ComprobarFilaActual();
    const Fila& fila = m_filas.at(m_nActual);
    QVariantList parametros;
    const QString condicion = CondicionFila(fila, CamposClave(), parametros);
    if (m_pDatabase->Execute(QStringLiteral("DELETE FROM [%1] WHERE %2").arg(m_strTabla, condicion), parametros) != 1)
        FilaNoEncontrada(fila);
    // The row is marked and not removed: m_nActual stays on it and the members keep its values
    // until the caller moves.
    m_filas[m_nActual].borrada = true;
    ++m_nBorradas;
    m_nModoEdicion = dbEditNone;
}

// While closed the declared columns stand in for the fields, so names and types can be asked for
// before opening.
short CDaoRecordset::GetFieldCount() const
{
    return short(m_bAbierto ? m_campos.size() : m_columnas.size());
}

void CDaoRecordset::GetFieldInfo(int indice, CDaoFieldInfo& info) const
{
    if (indice < 0 || indice >= GetFieldCount())
        throw CDaoException(DAO_ELEMENTO_NO_ENCONTRADO, QStringLiteral("No se encuentra el campo %1.").arg(indice));
    if (m_bAbierto) {
        info = m_campos.at(indice).info;
        return;
    }
    info.m_strName = m_columnas.at(indice).m_strNombre;
    info.m_nType = tipoDe(m_columnas.at(indice).m_miembro);
    info.m_lSize = tamanoDe(info.m_nType);
}

void CDaoRecordset::GetFieldInfo(const QString& nombre, CDaoFieldInfo& info) const
{
    GetFieldInfo(IndiceCampo(nombre), info);
}

int CDaoRecordset::IndiceCampo(const QString& nombre) const
{
    // Remembers each spelling of a name already looked up. Indices differ between open and closed
    // states, so Leer, Close and Columnas empty the cache; an unknown name throws before it is
    // stored.
    if (const auto it = m_indicesPorNombre.constFind(nombre); it != m_indicesPorNombre.cend())
        return *it;
    const int indice = BuscarCampo(nombre);
    m_indicesPorNombre.insert(nombre, indice);
    return indice;
}

// Searches first by full name and only then without the table, ignoring case. With fields "A.X"
// and "B.X", "B.X" finds the second and plain "X" the first.
int CDaoRecordset::BuscarCampo(const QString& nombre) const
{
    CDaoFieldInfo info;
    for (int i = 0; i < GetFieldCount(); ++i) {
        GetFieldInfo(i, info);
        if (info.m_strName.compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    }
    for (int i = 0; i < GetFieldCount(); ++i) {
        GetFieldInfo(i, info);
        if (sinTabla(info.m_strName).compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw CDaoException(DAO_ELEMENTO_NO_ENCONTRADO, QStringLiteral("No se encuentra el campo '%1'.").arg(nombre));
}

// Finds the field bound to a member by comparing addresses, so it needs the same variable that was
// declared and not a copy. A column absent from the open statement's result ends in the exception.
int CDaoRecordset::IndiceDe(const void* miembro) const
{
    for (int j = 0; j < m_columnas.size(); ++j) {
        const bool es = std::visit([miembro](auto* p) { return static_cast<const void*>(p) == miembro; },
                                   m_columnas.at(j).m_miembro);
        if (!es)
            continue;
        if (!m_bAbierto)
            return j;
        for (int i = 0; i < m_campos.size(); ++i)
            if (m_campos.at(i).columna == j)
                return i;
    }
    throw CDaoException(DAO_ELEMENTO_NO_ENCONTRADO, QStringLiteral("El miembro no está vinculado a ningún campo."));
}

// Translates a field index into a column index, -1 for an unbound field. While closed the two are
// the same.
int CDaoRecordset::ColumnaDe(int indice) const
{
    if (indice < 0 || indice >= GetFieldCount())
        throw CDaoException(DAO_ELEMENTO_NO_ENCONTRADO, QStringLiteral("No se encuentra el campo %1.").arg(indice));
    return m_bAbierto ? m_campos.at(indice).columna : indice;
}

QVariant CDaoRecordset::GetFieldValue(int indice) const
{
    const int columna = ColumnaDe(indice);
    return columna >= 0 ? ValorColumna(columna) : m_sinVincular.at(indice);
}

QVariant CDaoRecordset::GetFieldValue(const QString& nombre) const
{
    return GetFieldValue(IndiceCampo(nombre));
}

// Changes the value in memory only; Update writes it if a row is being added or edited.
void CDaoRecordset::SetFieldValue(int indice, const QVariant& valor)
{
    const int columna = ColumnaDe(indice);
    if (columna >= 0)
        FijarColumna(columna, valor);
    else
        m_sinVincular[indice] = valor.isNull() ? QVariant() : CDaoDatabase::ValorDesdeMotor(CDaoDatabase::ValorMotor(valor), m_campos.at(indice).info.m_nType);
}

void CDaoRecordset::SetFieldValue(const QString& nombre, const QVariant& valor)
{
    SetFieldValue(IndiceCampo(nombre), valor);
}

// Clearing the null mark gives the field a neutral value: an empty but non-null text, FechaCero
// for a date, and the 0 a null number already holds. A field that is not null, or is unbound, is
// left alone.
void CDaoRecordset::SetFieldNull(int indice, bool nulo)
{
    if (nulo) {
        SetFieldValue(indice, QVariant());
        return;
    }
    const int columna = ColumnaDe(indice);
    if (columna < 0 || !IsFieldNull(indice))
        return;
    CDaoColumna& c = m_columnas[columna];
    c.m_bNulo = false;
    std::visit(Sobrecarga{
                   [](QString* p) { *p = QLatin1String(""); },
                   [](QDateTime* p) { *p = FechaCero(); },
                   [](auto*) {},
               },
               c.m_miembro);
}

bool CDaoRecordset::IsFieldNull(int indice) const
{
    return GetFieldValue(indice).isNull();
}

// Texts and dates carry their own null, a null QString or an invalid QDateTime, while numbers and
// booleans rely on m_bNulo. The mark counts only while the member is 0, so assigning 7 to a null
// field's member makes it non-null without touching the mark; storing a 0 there takes
// SetFieldValue or SetFieldNull.
QVariant CDaoRecordset::ValorColumna(int columna) const
{
    const CDaoColumna& c = m_columnas.at(columna);
    return std::visit(Sobrecarga{
                          [](QString* p) { return p->isNull() ? QVariant() : QVariant(*p); },
                          [](QDateTime* p) { return p->isValid() ? QVariant(*p) : QVariant(); },
                          [&c](auto* p) { return c.m_bNulo && *p == 0 ? QVariant() : QVariant::fromValue(*p); },
                      },
                      c.m_miembro);
}

// The counterpart of ValorColumna: whatever is stored here must read back there as null or not
// null in the same way.
void CDaoRecordset::FijarColumna(int columna, const QVariant& valor)
{
    CDaoColumna& c = m_columnas[columna];
    const bool nulo = valor.isNull();
    c.m_bNulo = nulo;
    std::visit(Sobrecarga{
                   [&](QString* p) {
                       *p = nulo ? QString() : valor.toString();
                       // An empty text can arrive as a null QString, which ValorColumna would
                       // report as null; it is replaced by an empty, non-null one.
                       if (!nulo && p->isNull())
                           *p = QLatin1String("");
                   },
                   [&](QDateTime* p) { *p = nulo ? QDateTime() : valor.toDateTime(); },
                   [&](bool* p) { *p = !nulo && valor.toBool(); },
                   [&](auto* p) { *p = nulo ? 0 : valor.value<std::remove_pointer_t<decltype(p)>>(); },
               },
               c.m_miembro);
}
