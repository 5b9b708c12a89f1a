#pragma once

#include "database/dao/daorecordset.h"

// Documents and files of a declaration, filled by callers outside the
// program; their values carry no meaning here.

// Documents (FUDOCUMENTOS).
class CDocumentosSet : public CDaoRecordset
{
public:
    explicit CDocumentosSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_CDMODELO;
    QString m_EJERCICIO;
    QString m_MES;
    QString m_NIFDECLARANTE;
    QString m_NIFDECLARADO;
    QString m_DENOMINACION;
    QString m_TIPO;
    QString m_DESCRIPCION;
    QString m_NUMDOCUMENTO;
    double m_IMPORTE = 0;
};

// Files, each as text (FUFICHEROS).
class CFicherosSet : public CDaoRecordset
{
public:
    explicit CFicherosSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_FICHERO;
};

// The two tables above, each holding a declaration's rows under its code
// (CDDECLAR).
const QStringList& TablasDocumentosFicheros();
