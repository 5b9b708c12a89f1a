#pragma once

#include <QString>

#include <array>

// The fields of the 152-character record of a rustic property that the
// cadastral service returns (fields 1 to 20, cut by a fixed table).
// Field 4 is the postcode, 11 the surface, 16 the polygon, 18 the place
// name, 19 the surface unit and 20 the plot.
class CCadastreData
{
public:
    static constexpr int NUM_CAMPOS = 20;

    CCadastreData();
    virtual ~CCadastreData() = default;
    CCadastreData(const CCadastreData&) = default;
    CCadastreData& operator=(const CCadastreData&) = default;

    // Cuts the record. A field beyond the end of a short record stays empty
    // and one cut short by it keeps the characters there are. Always true.
    bool readCadastreData(const QString& registro);
    // Empties the 20 fields. Always true.
    bool InitStCadastreData();

    // Field n, 1 to 20; empty outside that range.
    QString GetCampo(int n) const;

private:
    std::array<QString, NUM_CAMPOS> m_campos;
};
