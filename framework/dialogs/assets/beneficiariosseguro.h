#pragma once

#include <QHash>
#include <QList>
#include <QString>

class CDaoDatabase;

// The beneficiaries of the life-insurance contract being edited, kept in
// memory until the contract itself is accepted (FUBIECSVDETAIL).

// One beneficiary row as staged.
struct stBeneficiario
{
    enum : int { NUEVO = 0, NUEVO_CAMBIADO = 1, LEIDO = 2, LEIDO_CAMBIADO = 3 };

    int nEstado = NUEVO;
    // The row's NUMORDEN for rows read from the table.
    long nNumOrden = 0;
    QString sBeneficiario;
    // The number the row was read with, or the one typed when it was made.
    QString sNumPoliza;
    double dImporte = 0;
    // As read; never written from here.
    double dReduccion = 0;
};

// The current list (shown in the grid, entry i at data row i), the stored
// rows taken out of it, and how both reach the table.
class CBeneficiariosSeguro
{
public:
    void Vaciar();
    // Appends the declaration's stored rows of that policy. Throws
    // CDaoException.
    void FillDetailArrayFromDB(CDaoDatabase& db, const QString& sCodDeclar, const QString& sNumPoliza);

    bool Contiene(const QString& sBeneficiario) const;
    // A new entry; false, adding nothing, when the beneficiary is listed.
    bool SaveDetailRow(const QString& sBeneficiario, const QString& sNumPoliza, double dImporte);
    // Changes entry i; false when there is none.
    bool UpdateDetailRow(int i, const QString& sBeneficiario, double dImporte);
    // Takes entry i out; a stored one is remembered for deletion.
    bool DeleteDetailRow(int i);

    const QList<stBeneficiario>& Actuales() const { return m_aActuales; }
    const QList<stBeneficiario>& Quitados() const { return m_aQuitados; }

    // Writes the staged changes of the contract whose policy number is now
    // sNumPoliza and was sNumPolizaAnterior when its modification began:
    // new rows and changed stored rows under the first free NUMORDEN of the
    // declaration's rows and the new number, removed rows deleted. Throws
    // CDaoException at the first failure, for the caller's transaction to
    // undo it all.
    void Ram2Db(CDaoDatabase& db, const QString& sCodDeclar, const QString& sNumPoliza,
                const QString& sNumPolizaAnterior) const;

    // The first free NUMORDEN of the declaration's beneficiary rows. Throws
    // CDaoException.
    static int GetDetailValidCode(CDaoDatabase& db, const QString& sCodDeclar);

private:
    QList<stBeneficiario> m_aActuales;
    QList<stBeneficiario> m_aQuitados;
};

// The limit of all of one beneficiary's "G" policies together.
inline constexpr double kLimiteReduccionSeguroG = 9200;

// One beneficiary row as the reduction reads it.
struct CImporteBeneficiario
{
    QString sBeneficiario;
    QString sNumPoliza;
    double dImporte = 0;
};

// Each beneficiary's reduction: the amounts of "G" policies up to the limit
// together, plus those of every other type. A row whose policy has no
// contract (no type) counts nowhere. tiposPoliza: DETIPPOL by DENUMPOL.
QHash<QString, double> CalcularReduccionesSeguros(const QList<CImporteBeneficiario>& aFilas,
                                                  const QHash<QString, QString>& tiposPoliza);
