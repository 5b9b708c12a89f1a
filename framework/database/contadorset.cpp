#include "database/contadorset.h"

#include "database/excepciondao.h"

#include <QThread>

namespace {
constexpr int intentos = 10;
// Pause after the n-th locked attempt: 20 ms, 40 ms ... about 0.9 s in all,
// long enough for another instance to finish its own increment.
constexpr int pausaMs = 20;
} // namespace

CContadorSet::CContadorSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDCONT", &m_CDCONT},
        {"DEVALOR", &m_DEVALOR},
        {"DEDESC", &m_DEDESC},
    });
    m_nDefaultType = dbOpenDynaset;
}

QString CContadorSet::GetDefaultSQL() const
{
    return QStringLiteral("[PACONTADOR]");
}

long CContadorSet::GetNuevoValor(long contador)
{
    for (int intento = 1; intento <= intentos; ++intento) {
        try {
            CDaoCierre cierre(*this);
            // Nobody else writes the table while it is open, so every value
            // is handed out once.
            AbrirPorClave(QStringLiteral("CDCONT"), qint64(contador), AFX_DAO_USE_DEFAULT_TYPE, dbDenyWrite);
            if (IsEOF())
                return -1;
            Edit();
            const long valor = m_DEVALOR;
            m_DEVALOR = int(valor + 1);
            Update();
            // Handed out only once stored: a value whose commit failed would
            // be handed out again.
            ConfirmarYCerrar();
            return valor;
        } catch (const CDaoException& e) {
            if (e.m_ErrorInfo.m_lErrorCode != DAO_TABLA_BLOQUEADA) {
                CExcepcionDao(e).Traducir(true);
                return -1;
            }
        }
        if (intento < intentos)
            QThread::msleep(pausaMs * intento);
    }
    return -1;
}
