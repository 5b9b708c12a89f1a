#include "form660/pelvandoc.h"
#include "form660/paginaspelvan.h"

#include "database/dao/daodatabase.h"
#include "database/excepciondao.h"
#include "database/sucesionsets.h"

using namespace Pelvan;

namespace {

// The calculation case of each succession type, without and with a will;
// any other type has none.
struct stCasoCalculo
{
    const char* sTipo;
    const char* sSinTestamento;
    const char* sConTestamento;
};
const stCasoCalculo kCasosCalculo[] = {
    {"000", "00", "00"}, {"001", "01", ""},   {"002", "02", "01"}, {"003", "06", "02"}, {"004", "06", "04"},
    {"005", "01", "03"}, {"006", "02", "06"}, {"007", "01", ""},   {"008", "06", ""},   {"009", "01", ""},
    {"010", "01", ""},   {"011", "06", ""},   {"012", "01", ""},   {"013", "06", ""},
};

// The two special successions: intestate of type "013", testate of "006".
const QString kTipoEspecialIntestada = QStringLiteral("013");
const QString kTipoEspecialTestada = QStringLiteral("006");

const QString kColumnaDeclaracion = QStringLiteral("CDDECLAR");

const QString kTipoNoResidentes = QStringLiteral("000");

} // namespace

QString Pelvan::CasoCalculo(bool bTestada, const QString& sTipo, bool bNoResidentes)
{
    if (sTipo == kTipoNoResidentes && !bNoResidentes)
        return QString();
    for (const stCasoCalculo& caso : kCasosCalculo)
        if (sTipo == QLatin1String(caso.sTipo))
            return QString::fromLatin1(bTestada ? caso.sConTestamento : caso.sSinTestamento);
    return QString();
}

void CPelvanDoc::InicializarSucesion()
{
    m_bSucesionTestada = false;
    m_sTipoSucesion.clear();
}

bool CPelvanDoc::CargarSucesion()
{
    return ProtegerDao(false, [&] {
        CSucesionSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        rs.AbrirPorClave(kColumnaDeclaracion, GetCodDeclar());
        if (rs.IsEOF()) {
            InicializarSucesion();
            return true;
        }
        m_bSucesionTestada = rs.m_SWSUCTES;
        m_sTipoSucesion = rs.m_CDTIPSUC;
        // Loading only ever turns the marks on.
        if ((!m_bSucesionTestada && m_sTipoSucesion == kTipoEspecialIntestada) ||
            (m_bSucesionTestada && m_sTipoSucesion == kTipoEspecialTestada)) {
            m_bControlReparto = true;
            m_bEdicionImportes = true;
        }
        return true;
    });
}

bool CPelvanDoc::SalvarSucesion()
{
    // The declaration keeps one row at most: every row of its code goes
    // before the record comes in, in one transaction, so that a record that
    // cannot come in leaves the one stored.
    const bool bGuardada = ProtegerDao(false, [&] {
        CDaoTransaccion transaccion(*GetDatabase());
        GetDatabase()->Execute(QStringLiteral("DELETE FROM FUCARSUC WHERE CDDECLAR = ?"), {GetCodDeclar()});
        // Without a type there is no record to keep.
        if (!m_sTipoSucesion.isEmpty()) {
            CSucesionSet rs(GetDatabase());
            CDaoCierre cierre(rs);
            rs.AbrirPorClave(kColumnaDeclaracion, GetCodDeclar());
            rs.AddNew();
            rs.m_CDDECLAR = GetCodDeclar();
            rs.m_SWSUCTES = m_bSucesionTestada;
            rs.m_CDTIPSUC = m_sTipoSucesion;
            rs.Update();
        }
        transaccion.Confirmar();
        return true;
    });
    // The case follows the record in memory, stored or not.
    PonerCasoCalculo();
    return bGuardada;
}

void CPelvanDoc::PonerCasoCalculo()
{
    if (!m_sTipoSucesion.isEmpty())
        SetCasilla(CAS_CASO_CALCULO, 0, CasoCalculo(m_bSucesionTestada, m_sTipoSucesion));
}
