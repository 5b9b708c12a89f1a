#pragma once

#include "database/filasxml.h"

#include <QList>
#include <QString>

// One element of each row of an XML text: its name and the bound column it
// holds (the same name when left out).
struct CElementoXml
{
    CElementoXml(const char* elemento, const char* columna = nullptr);

    QString m_strElemento;
    QString m_strColumna;
};

// The rows as FilasXml writes them, each row holding only `elementos`, in
// their order and under their names. Empty after a database error.
QString FilasXml(CDaoRecordset& rs, const QString& tabla, const QString& codigo, const QList<CElementoXml>& elementos);
