/*
 * Cuts a fixed-width record into trimmed fields and tidies a few of them. readCadastreData empties
 * the fields first, so nothing of an earlier record remains, and then walks the table in order,
 * because field 14 depends on what field 11 held.
 */
#include "services/cadastredata.h"

#include "foundation/fechasmoneda.h"

namespace {

struct CCampo
{
    int inicio;
    int longitud;
};

// Start (from 0) and length of the fields; each begins where the one before ends, and the last
// closes at 147 + 5 = 152.
constexpr CCampo CAMPOS_CATASTRO[CCadastreData::NUM_CAMPOS] = {
    {0, 5}, {5, 50}, {55, 5}, {60, 5}, {65, 2}, {67, 2}, {69, 2}, {71, 3}, {74, 1}, {75, 2},
    {77, 9}, {86, 4}, {90, 3}, {93, 9}, {102, 5}, {107, 3}, {110, 5}, {115, 30}, {145, 2}, {147, 5},
};

bool SoloDigitos(const QString& texto)
{
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

CCadastreData::CCadastreData()
{
    InitStCadastreData();
}

bool CCadastreData::InitStCadastreData()
{
    m_campos.fill(QString());
    return true;
}

QString CCadastreData::GetCampo(int n) const
{
    return n >= 1 && n <= NUM_CAMPOS ? m_campos[n - 1] : QString();
}

bool CCadastreData::readCadastreData(const QString& registro)
{
    InitStCadastreData();
    bool bSuperficie = false;  // field 11 cut and above 0
    for (int i = 0; i < NUM_CAMPOS; ++i) {
        const CCampo& campo = CAMPOS_CATASTRO[i];
        if (campo.inicio >= registro.size())
            continue;
        QString valor = registro.mid(campo.inicio, campo.longitud).trimmed();
        switch (i + 1) {
        case 3:
            // Leading zeros go: "00120" becomes "120", and "00000" becomes empty.
            while (valor.startsWith(u'0'))
                valor.remove(0, 1);
            break;
        case 4:
            if (valor.size() < 4 || !SoloDigitos(valor))
                valor.clear();
            break;
        case 11: {
            // A surface that is not above 0 leaves this field empty and, through the flag, empties
            // field 14 further on.
            const double superficie = Currency2Double(valor);
            bSuperficie = superficie > 0;
            valor = bSuperficie ? Double2Currency(superficie, 2, true, false) : QString();
            break;
        }
        case 14:
            if (!bSuperficie)
                valor.clear();
            break;
        case 19:
            if (valor == u"M2")
                valor = QStringLiteral("CA");
            break;
        default:
            break;
        }
        m_campos[i] = valor;
    }
    return true;
}
