#pragma once

#include "services/soapcenso.h"

// Client of the cadastral web service: the record of a rustic property.
// It uses the census client's endpoint, connection string, field cipher and
// trace; the record it receives is read with CCadastreData.
class CSoapCadastreData : public CSoapCenso
{
public:
    explicit CSoapCadastreData(EToolkitSoap toolkit = ToolkitActual());
    ~CSoapCadastreData() override;

    // Asks for the record with the web-service user name and password and
    // the five query values (the rustic-property dialog passes "R" as
    // `valor4`); they are sent after the connection string in the order
    // 3, 7, 6, 4, 5. True with the record in GetRegistro(). On failure the
    // status (0 when given, else 1 connection, -1 the service's database,
    // -3 no record, -4 access refused, -5 unexpected access answer, -6 no
    // such reference, -7 other answer) goes to `estado` when that is not
    // null, and the error is shown to the user.
    bool GetCadastreInformation(const QString& usuario, const QString& password, const QString& valor3,
                                const QString& valor4, const QString& valor5, const QString& valor6,
                                const QString& valor7, int* estado);

    const QString& GetRegistro() const { return m_strRegistro; }

private:
    QString m_strRegistro;
};
