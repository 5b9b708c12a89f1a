/*
 * Stages the edits to one policy's beneficiaries in memory and writes them to the table in a
 * single pass. A row's state, set as it is read, added or changed, decides whether Ram2Db skips,
 * updates or inserts it, while stored rows taken out wait in a second list for deletion. Filling
 * appends, so Vaciar must come first when another policy is loaded. The closing function works
 * apart from the class and turns amounts into reductions.
 */
#include "dialogs/assets/beneficiariosseguro.h"

#include "database/dao/daodatabase.h"

#include <QSqlQuery>
#include <QVariant>

void CBeneficiariosSeguro::Vaciar()
{
    m_aActuales.clear();
    m_aQuitados.clear();
}

void CBeneficiariosSeguro::FillDetailArrayFromDB(CDaoDatabase& db, const QString& sCodDeclar,
                                                 const QString& sNumPoliza)
{
    QSqlQuery q = db.Consultar(QStringLiteral("SELECT NUMORDEN, DEBENEFICIARIO, DENUMPOL, DEIMPORTE, DEREDUCCION "
                                              "FROM FUBIECSVDETAIL WHERE CDDECLAR = ? AND DENUMPOL = ?"),
                               {sCodDeclar, sNumPoliza});
    while (db.Siguiente(q)) {
        // The values follow both the column order of the SELECT and the member order of
        // stBeneficiario, so the three must change together.
        m_aActuales << stBeneficiario{stBeneficiario::LEIDO, q.value(0).toInt(), q.value(1).toString(),
                                      q.value(2).toString(), q.value(3).toDouble(), q.value(4).toDouble()};
    }
}

bool CBeneficiariosSeguro::Contiene(const QString& sBeneficiario) const
{
    for (const stBeneficiario& b : m_aActuales) {
        if (b.sBeneficiario == sBeneficiario)
            return true;
    }
    return false;
}

bool CBeneficiariosSeguro::SaveDetailRow(const QString& sBeneficiario, const QString& sNumPoliza, double dImporte)
{
    if (Contiene(sBeneficiario))
        return false;
    m_aActuales << stBeneficiario{stBeneficiario::NUEVO, 0, sBeneficiario, sNumPoliza, dImporte, 0};
    return true;
}

bool CBeneficiariosSeguro::UpdateDetailRow(int i, const QString& sBeneficiario, double dImporte)
{
    if (i < 0 || i >= m_aActuales.size())
        return false;
    stBeneficiario& b = m_aActuales[i];
    // Relies on the numeric order of the states: 0 and 1 become 1, still to be inserted, while 2
    // and 3 become 3, to be updated.
    b.nEstado = b.nEstado <= stBeneficiario::NUEVO_CAMBIADO ? stBeneficiario::NUEVO_CAMBIADO
                                                            : stBeneficiario::LEIDO_CAMBIADO;
    b.sBeneficiario = sBeneficiario;
    b.dImporte = dImporte;
    return true;
}

bool CBeneficiariosSeguro::DeleteDetailRow(int i)
{
    if (i < 0 || i >= m_aActuales.size())
        return false;
    // An entry never stored just disappears; only states from LEIDO up have a row in the table to
    // delete.
    if (m_aActuales.at(i).nEstado >= stBeneficiario::LEIDO)
        m_aQuitados << m_aActuales.at(i);
    m_aActuales.removeAt(i);
    return true;
}

int CBeneficiariosSeguro::GetDetailValidCode(CDaoDatabase& db, const QString& sCodDeclar)
{
    QSqlQuery q = db.Consultar(
        QStringLiteral("SELECT NUMORDEN FROM FUBIECSVDETAIL WHERE CDDECLAR = ? ORDER BY NUMORDEN"), {sCodDeclar});
    int n = 1;
    // Counts along the sorted numbers until one is missing: 1, 2, 4 stops at 3, and an empty
    // result gives 1.
    while (db.Siguiente(q) && q.value(0).toInt() == n)
        ++n;
    return n;
}

void CBeneficiariosSeguro::Ram2Db(CDaoDatabase& db, const QString& sCodDeclar, const QString& sNumPoliza,
                                  const QString& sNumPolizaAnterior) const
{
    for (const stBeneficiario& b : m_aActuales) {
        if (b.nEstado == stBeneficiario::LEIDO)
            continue;
        // Asked again for every row written, since the previous write changed which numbers are
        // taken. Removed rows are still stored here, so their numbers are not handed out and the
        // deletions below cannot match a row just written.
        const int n = GetDetailValidCode(db, sCodDeclar);
        if (b.nEstado == stBeneficiario::LEIDO_CAMBIADO) {
            db.Execute(QStringLiteral("UPDATE FUBIECSVDETAIL SET NUMORDEN = ?, DEBENEFICIARIO = ?, DENUMPOL = ?, "
                                      "DEIMPORTE = ? WHERE CDDECLAR = ? AND DENUMPOL = ? AND NUMORDEN = ?"),
                       {n, b.sBeneficiario, sNumPoliza, b.dImporte, sCodDeclar, sNumPolizaAnterior,
                        qlonglong(b.nNumOrden)});
        } else {
            db.Execute(QStringLiteral("INSERT INTO FUBIECSVDETAIL (CDDECLAR, NUMORDEN, DENUMPOL, DEBENEFICIARIO, "
                                      "DEIMPORTE) VALUES (?, ?, ?, ?, ?)"),
                       {sCodDeclar, n, sNumPoliza, b.sBeneficiario, b.dImporte});
        }
    }
    for (const stBeneficiario& b : m_aQuitados) {
        db.Execute(QStringLiteral("DELETE FROM FUBIECSVDETAIL WHERE CDDECLAR = ? AND DENUMPOL = ? AND NUMORDEN = ?"),
                   {sCodDeclar, b.sNumPoliza, qlonglong(b.nNumOrden)});
    }
}

QHash<QString, double> CalcularReduccionesSeguros(const QList<CImporteBeneficiario>& aFilas,
                                                  const QHash<QString, QString>& tiposPoliza)
{
    QHash<QString, double> sumasG;
    QHash<QString, double> sumasOtras;
    for (const CImporteBeneficiario& fila : aFilas) {
        // Every beneficiary gets a reduction, 0 when none of its rows counts.
        double& dG = sumasG[fila.sBeneficiario];
        // Each reference points into its own hash, so this insertion cannot invalidate the one
        // above; both hashes end with the same keys.
        double& dOtras = sumasOtras[fila.sBeneficiario];
        const auto tipo = tiposPoliza.constFind(fila.sNumPoliza);
        if (tipo != tiposPoliza.cend())
            (*tipo == QLatin1String("G") ? dG : dOtras) += fila.dImporte;
    }
    QHash<QString, double> reducciones;
    // Only the "G" sum is capped: 6000 + 5000 of "G" and 1000 of another type give 9200 + 1000 =
    // 10200.
    for (auto it = sumasG.cbegin(); it != sumasG.cend(); ++it)
        reducciones.insert(it.key(), qMin(it.value(), kLimiteReduccionSeguroG) + sumasOtras.value(it.key()));
    return reducciones;
}
