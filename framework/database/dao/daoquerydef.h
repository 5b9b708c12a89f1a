#pragma once

#include <QString>
#include <QVariant>

#include "database/dao/daorecordset.h"

class CDaoDatabase;

// A temporary statement run on the database, such as the deletion of a
// declaration's rows. Its '?' placeholders take m_lstParametros in order.
// Every statement is all or nothing on this engine, with or without
// dbFailOnError.
class CDaoQueryDef
{
public:
    explicit CDaoQueryDef(CDaoDatabase* pDatabase);
    ~CDaoQueryDef();
    CDaoQueryDef(const CDaoQueryDef&) = delete;
    CDaoQueryDef& operator=(const CDaoQueryDef&) = delete;

    void Create(const QString& sql = QString());
    bool IsOpen() const { return m_bAbierta; }

    // Throws CDaoException on an engine error.
    void Execute(int nOptions = dbFailOnError);
    long GetRecordsAffected() const { return m_lAfectadas; }
    void Close();

    CDaoDatabase* m_pDatabase;
    QVariantList m_lstParametros;

private:
    QString m_strSQL;
    long m_lAfectadas = 0;
    bool m_bAbierta = false;
};
