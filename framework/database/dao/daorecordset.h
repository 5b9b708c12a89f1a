#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <variant>

class CDaoDatabase;

// Open types and options, with the DAO values the callers pass.
enum : int {
    AFX_DAO_USE_DEFAULT_TYPE = -1,
    dbOpenDynaset = 2,
    dbOpenSnapshot = 4,
};
enum : int {
    dbDenyWrite = 1,
    dbFailOnError = 128,
};
// Edit modes.
enum : int {
    dbEditNone = 0,
    dbEditInProgress = 1,
    dbEditAdd = 2,
};

// Description of one field of an open recordset (or of a bound column while
// it is closed).
struct CDaoFieldInfo
{
    QString m_strName;
    short m_nType = 0;
    long m_lSize = 0;
};

// One bound column: its name as the statement names it ("CDDECLAR", or
// "FUDETADE.CDMODELO" in a join) and the member that holds its value. The
// Jet type follows from the member's type.
class CDaoColumna
{
public:
    using Miembro = std::variant<QString*, int*, short*, double*, float*, bool*, QDateTime*>;

    template <typename T>
    CDaoColumna(const char* nombre, T* miembro)
        : m_strNombre(QString::fromUtf8(nombre))
        , m_miembro(miembro)
    {
    }

    QString m_strNombre;
    Miembro m_miembro;
    // Numbers have no null state of their own.
    bool m_bNulo = false;
};

// A recordset: the rows of one statement over the database, read at Open
// and Requery; a dynaset over one table also adds, edits and deletes rows.
//
// A derived class declares its columns once in its constructor with
// Columnas({{"CDDECLAR", &m_CDDECLAR}, ...}) and returns its table from
// GetDefaultSQL ("[FUDETADE]", or "[FUDETADE],[PADEMOTIPA]" for a join).
//
// Filters never hold values: every '?' of m_strFilter (and of a statement
// given to Open) takes, in order, a value of m_lstParametros:
//     rs.m_strFilter = QStringLiteral("[CDDECLAR] = ?");
//     rs.m_lstParametros = {codigo};
// With a statement's own WHERE the filter narrows it ("WHERE (its
// condition) AND (filter)"); both go before its GROUP BY and ORDER BY, and
// m_strSort comes before the statement's own sort terms. The statement's
// '?' take their values first.
//
// Null stays apart from every value: a null text column reads as a null
// QString, a null date as an invalid QDateTime (the zero date 30/12/1899 is
// a value), a null number as 0 with IsFieldNull true. After AddNew texts
// and dates are null and numbers 0; a number is stored as its member stands
// unless SetFieldNull(&m_X) marks it null. Edit / Update writes only the
// columns whose value changed.
//
// Update and Delete reach the row read and no other: its rowid and its key
// (the table's primary key or unique index; every column read when it has
// none) must still hold what was read, and so must the columns an Update
// writes. Otherwise nothing is written and a row another user deleted, or
// replaced by a row of its own, throws 3167; a row whose written columns
// another user changed throws 3197. Columns this recordset does not write
// may change meanwhile.
//
// The rows are read whole when the recordset opens, so an open snapshot holds
// no lock on the file. Engine errors are thrown as CDaoException.
class CDaoRecordset
{
public:
    explicit CDaoRecordset(CDaoDatabase* pDatabase = nullptr);
    virtual ~CDaoRecordset();
    CDaoRecordset(const CDaoRecordset&) = delete;
    CDaoRecordset& operator=(const CDaoRecordset&) = delete;

    // The table or tables of the class, in square brackets.
    virtual QString GetDefaultSQL() const;

    // `sql` is empty (the default statement), a list of tables, or a
    // SELECT; "SELECT * FROM ..." reads the bound columns. dbDenyWrite keeps
    // every other connection from writing until ConfirmarYCerrar (which
    // keeps what was written) or Close (which drops it).
    void Open(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE, const QString& sql = QString(), int nOptions = 0);
    void Requery();
    // Opens on the rows whose `columna` equals `valor`, replacing the filter
    // and its values. `columna` must be one of the declared columns (3265
    // otherwise), and enters the statement as declared.
    void AbrirPorClave(const QString& columna, const QVariant& valor, int nOpenType = AFX_DAO_USE_DEFAULT_TYPE,
                       int nOptions = 0);
    // Never throws: what an edit left pending is dropped, and so is what was
    // written after an open with dbDenyWrite.
    void Close();
    // Ends an open with dbDenyWrite keeping what was written, and closes. A
    // commit that fails leaves nothing written and is thrown (3262 when
    // another connection's lock kept it from completing).
    void ConfirmarYCerrar();
    bool IsOpen() const { return m_bAbierto; }

    bool IsEOF() const;
    bool IsBOF() const;
    void MoveFirst();
    void MoveNext();
    void MovePrev();
    long GetRecordCount() const;
    long GetAbsolutePosition() const;
    void SetAbsolutePosition(long posicion);

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    int GetEditMode() const { return m_nModoEdicion; }
    bool CanUpdate() const;

    // Fields of the open statement (the bound columns while closed). A bound
    // field reads and writes its member, so GetFieldValue / SetFieldValue
    // copy a whole row generically, nulls included.
    short GetFieldCount() const;
    void GetFieldInfo(int indice, CDaoFieldInfo& info) const;
    void GetFieldInfo(const QString& nombre, CDaoFieldInfo& info) const;
    QVariant GetFieldValue(int indice) const;
    QVariant GetFieldValue(const QString& nombre) const;
    void SetFieldValue(int indice, const QVariant& valor);
    void SetFieldValue(const QString& nombre, const QVariant& valor);
    void SetFieldNull(int indice, bool nulo = true);
    bool IsFieldNull(int indice) const;
    template <typename T>
    void SetFieldNull(T* miembro, bool nulo = true) { SetFieldNull(IndiceDe(miembro), nulo); }
    template <typename T>
    bool IsFieldNull(T* miembro) const { return IsFieldNull(IndiceDe(miembro)); }

    CDaoDatabase* m_pDatabase;
    QString m_strFilter;
    QString m_strSort;
    QVariantList m_lstParametros;
    int m_nFields = 0;
    int m_nDefaultType = dbOpenDynaset;

protected:
    void Columnas(std::initializer_list<CDaoColumna> columnas);

private:
    struct Campo
    {
        CDaoFieldInfo info;
        int columna = -1; // bound column, -1 when unbound
    };
    struct Fila
    {
        QVariantList valores;
        QVariantList leidos; // as the engine gave them, to find the row again
        qint64 rowid = 0;
        bool borrada = false;
    };

    // The statement an open runs: the caller's, or one built from the
    // columns, the filter and the sort.
    QString Sentencia(const QString& sql);
    QString Componer(const QString& sql);
    void Leer();
    void CargarFila();
    void VaciarMiembros();
    void ComprobarAbierto() const;
    void ComprobarActualizable() const;
    void ComprobarFilaActual() const;
    int IndiceCampo(const QString& nombre) const;
    int BuscarCampo(const QString& nombre) const;
    int IndiceDe(const void* miembro) const;
    int ColumnaDe(int indice) const;
    QVariant ValorColumna(int columna) const;
    void FijarColumna(int columna, const QVariant& valor);
    void Saltar(int paso);
    void FinEscrituraExclusiva(bool bConfirmar);
    // The fields that tell the row read from another that took its rowid.
    QList<int> CamposClave() const;
    // The condition that finds the row by its rowid and `campos` as read.
    QString CondicionFila(const Fila& fila, const QList<int>& campos, QVariantList& parametros) const;
    // Throws 3167 / 3197 for a row that the last statement did not reach.
    void FilaNoEncontrada(const Fila& fila) const;
    QVariantList LeerFila(qint64 rowid) const;

    QList<CDaoColumna> m_columnas;
    QList<Campo> m_campos;
    // The fields found by name since the fields last changed (a read, a
    // close), by the name as asked: a loop that reads its fields by name
    // row after row looks each up once.
    mutable QHash<QString, int> m_indicesPorNombre;
    QList<Fila> m_filas;
    // The rows of m_filas deleted, so that counting the rows, which every
    // IsEOF does, takes no walk over them.
    qsizetype m_nBorradas = 0;
    QString m_strSQL;
    QString m_strTabla; // the one table a dynaset writes to; empty when read-only
    QVariantList m_sinVincular;
    qsizetype m_nActual = 0;
    int m_nTipo = dbOpenDynaset;
    int m_nModoEdicion = dbEditNone;
    bool m_bAbierto = false;
    bool m_bExclusivo = false;
    bool m_bColumnasPropias = false;
};

// Closes a recordset when the scope that opened it ends, however it ends.
class CDaoCierre
{
public:
    explicit CDaoCierre(CDaoRecordset& rs) : m_rs(rs) {}
    ~CDaoCierre() { m_rs.Close(); }
    CDaoCierre(const CDaoCierre&) = delete;
    CDaoCierre& operator=(const CDaoCierre&) = delete;

private:
    CDaoRecordset& m_rs;
};
