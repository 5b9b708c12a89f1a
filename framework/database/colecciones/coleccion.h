#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class CDaoDatabase;
class CDaoRecordset;

// Record collections: all rows that one declaration has in one user table,
// handled as a whole through the table's recordset class. A collection
// deletes them, copies them under another declaration code, keeps a
// snapshot of them and writes the snapshot back. Every column the recordset
// binds is carried, nulls included, so a collection states only what sets
// it apart:
//
//     // Charges and debts; a copy renumbers its rows.
//     class CCargaDeuda : public CColeccionConsultable<CCargaDeudaSet, CCopiaRenumerada> {};
//     // An annex: existence and count through IAnexo.
//     class CAcmDonaciones : public CColeccionAnexo<CAcmDonacionesSet> {};
//
// The three forms are CColeccion (no presence queries), CColeccionConsultable
// (its own ExisteAlgunRegistro / ObtenerNumRegistros) and CColeccionAnexo
// (through IAnexo; NombreDeTabla gives the recordset's table). The second
// argument says how a copy treats the columns: CCopiaLiteral (the default),
// CCopiaRenumerada, or a struct of the collection's own whose static
// Definir(CDefColeccion&) sets what differs (see CReglasIntervinientes).
// A collection's own deletions go through BorrarDonde(Definicion(), ...).
//
// Every selection is on CDDECLAR, which each table has; the host's open
// database is used. Database errors are shown to the user and the
// operation returns; only a lost connection leaves it.

// What one collection is: its table, reached through its recordset, and
// how a copy treats the columns.
struct CDefColeccion
{
    // The table's recordset on the given database.
    std::unique_ptr<CDaoRecordset> (*crear)(CDaoDatabase*) = nullptr;
    // Table name, from the recordset's default statement.
    QString tabla;
    // Columns that neither snapshot, restore nor copy carry: they stay null.
    QStringList columnasFuera;
    // Column that a copy gives a fresh value in every row, drawn again after
    // a duplicate key; empty when a copy keeps every column.
    QString columnaNueva;
    // The fresh value for a row copied under `destino`; throws CDaoException.
    QVariant (*valorNuevo)(const CDefColeccion& def, CDaoDatabase* pDB, const QString& destino) = nullptr;
};

// Copy rules, the second argument of the collection templates.
// A copy writes the target code and every other column unchanged.
struct CCopiaLiteral
{
    static void Definir(CDefColeccion&) {}
};
// A copy also gives each row the next free NUMORDEN under the target code.
struct CCopiaRenumerada
{
    static void Definir(CDefColeccion& def);
};

// Rows of the declaration in the table (a name of our own); 0 after a
// failure, which is shown.
int ContarRegistros(const QString& tabla, const QString& codigo);

// The operations shared by every collection; the templates below give
// them their table.
class CColeccionBase
{
public:
    virtual ~CColeccionBase();

    // Replaces the snapshot by the declaration's rows. After a failure the
    // snapshot is unusable until the next successful one. A table nothing
    // has written since the last snapshot of the same code is not read
    // again: the snapshot holds its rows.
    void GuardarRegistros(const QString& codigo);
    // Whether the last GuardarRegistros failed, so that the snapshot is
    // unusable.
    bool CopiaIncompleta() const { return m_estado == Estado::Inutilizable; }
    // Replaces the declaration's rows by the snapshot, all or nothing, under
    // `codigo` whatever code the snapshot was taken under (a renamed
    // declaration keeps its rows). Rows that already equal the snapshot are
    // not written. With no snapshot taken the declaration is left without
    // rows; with an unusable one nothing changes and the user is told.
    void RestaurarRegistros(const QString& codigo);

protected:
    explicit CColeccionBase(const CDefColeccion& def);

    static void Borrar(const CDefColeccion& def, const QString& codigo);
    // Deletes the declaration's rows that also meet `condicion` (fixed text
    // whose '?' take `parametros`); false after a failure.
    static bool BorrarDonde(const CDefColeccion& def, const QString& codigo, const QString& condicion,
                            const QVariantList& parametros);
    // False after a failure, which is shown; the rows copied before it stay.
    static bool Copiar(const CDefColeccion& def, const QString& origen, const QString& destino);
    // Lowest order number from 1 that the declaration's rows do not use; -1
    // after a failure.
    static int NumOrdenLibre(const CDefColeccion& def, const QString& codigo);

private:
    enum class Estado { SinTomar, Tomada, Inutilizable };

    // The declaration's rows as a snapshot holds them; throws CDaoException.
    QList<QVariantList> LeerRegistros(CDaoDatabase* pDB, const QString& codigo) const;
    // Whether the snapshot holds the declaration's rows in the table as
    // they stand, the table's version being `nVersion`.
    bool AlDia(CDaoDatabase* pDB, const QString& codigo, quint64 nVersion) const;

    const CDefColeccion* m_pDef;
    QList<QVariantList> m_aRegistros;
    Estado m_estado = Estado::SinTomar;
    // Where and when the snapshot was read: the code, the connection and
    // the table's version then.
    QString m_sCodigo;
    const CDaoDatabase* m_pBase = nullptr;
    quint64 m_nVersion = 0;
};

// A collection over the recordset class TSet: plain form, without presence
// queries.
template <class TSet, class TReglas = CCopiaLiteral>
class CColeccion : public CColeccionBase
{
public:
    CColeccion() : CColeccionBase(Definicion()) {}

    static void BorrarRegistros(const QString& codigo) { Borrar(Definicion(), codigo); }
    static bool CopiarRegistros(const QString& origen, const QString& destino)
    {
        return Copiar(Definicion(), origen, destino);
    }

protected:
    // Order number for the next new row of the declaration; -1 after a
    // failure.
    static int ObtenerCodigo(const QString& codigo) { return NumOrdenLibre(Definicion(), codigo); }

    static const CDefColeccion& Definicion()
    {
        static const CDefColeccion def = [] {
            CDefColeccion d;
            d.crear = [](CDaoDatabase* pDB) -> std::unique_ptr<CDaoRecordset> { return std::make_unique<TSet>(pDB); };
            d.tabla = TSet().GetDefaultSQL().remove(u'[').remove(u']');
            TReglas::Definir(d);
            return d;
        }();
        return def;
    }
};

// Plain form with its own presence queries.
template <class TSet, class TReglas = CCopiaLiteral>
class CColeccionConsultable : public CColeccion<TSet, TReglas>
{
public:
    // True when the declaration has a row; false also after a failure.
    bool ExisteAlgunRegistro(const QString& codigo) const { return ObtenerNumRegistros(codigo) > 0; }
    // The declaration's rows; 0 after a failure.
    int ObtenerNumRegistros(const QString& codigo) const
    {
        return ContarRegistros(CColeccion<TSet, TReglas>::Definicion().tabla, codigo);
    }
};

// An annex of the succession and donation forms: answers whether a
// declaration has rows, and how many, for the table its class names.
class IAnexo
{
public:
    IAnexo() = default;
    IAnexo(const IAnexo&) = default;
    IAnexo& operator=(const IAnexo&) = default;
    virtual ~IAnexo();

    bool ExisteAlgunRegistro(const QString& codigo) const;
    int ObtenerNumRegistros(const QString& codigo) const;

protected:
    virtual QString NombreDeTabla() const = 0;
};

// Annex form: existence and count through IAnexo.
template <class TSet, class TReglas = CCopiaLiteral>
class CColeccionAnexo : public virtual IAnexo, public CColeccion<TSet, TReglas>
{
protected:
    QString NombreDeTabla() const override { return CColeccion<TSet, TReglas>::Definicion().tabla; }
};

// Adds one row to the open dynaset `rs`: `rellenar` fills the pending row,
// drawing its code afresh on every call. A duplicate key (3022), which
// another program instance storing the same code gives, cancels the insert
// and tries again, up to 10 attempts; other errors, and the 10th duplicate,
// are thrown as CDaoException.
void InsertarConCodigoNuevo(CDaoRecordset& rs, const std::function<void()>& rellenar);
