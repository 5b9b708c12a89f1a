#include "abrirdeclaraciondlg.h"

#include "database/declaracionsets.h"
#include "database/excepciondao.h"
#include "foundation/tesalapp.h"
#include "textoshost.h"
#include "view/plantilladialogo.h"

namespace {

QString TextoEstado(const QString& sEstado)
{
    if (sEstado == QLatin1String("1"))
        return TextoHost(IDS_ESTADO_GENERADA);
    if (sEstado == QLatin1String("0"))
        return TextoHost(IDS_ESTADO_SIN_GENERAR);
    return sEstado;
}

} // namespace

QList<CAbrirDeclaracionDlg::stDeclaracion> CAbrirDeclaracionDlg::LeerDeclaraciones(const QStringList& aModelos)
{
    const CTesalApp* pApp = CTesalApp::Actual();
    if (!pApp || !pApp->m_pDB)
        return {};
    return ProtegerDao(QList<stDeclaracion>(), [&] {
        QList<stDeclaracion> aLista;
        CCabDeclarSet rs(pApp->m_pDB);
        CDaoCierre cierre(rs);
        rs.m_strSort = QStringLiteral("[FEGRABA] DESC, [CDDECLAR]");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            if (aModelos.contains(rs.m_CDMODELO))
                aLista.append({rs.m_CDDECLAR, rs.m_CDMODELO, rs.m_CDESTADO, rs.m_FEGRABA});
        }
        return aLista;
    });
}

CAbrirDeclaracionDlg::CAbrirDeclaracionDlg(const QList<stDeclaracion>& aDeclaraciones, QWidget* parent)
    : QDialog(parent)
    , m_aDeclaraciones(aDeclaraciones)
{
    const CPlantillaDialogo plantilla(*this, IDD, TextoHost(IDS_ABRIR_TITULO), 280, 170);
    plantilla.Colocar(m_lista, IDC_LISTA, 7, 7, 266, 132);
    m_btnAbrir.setText(TextoHost(IDS_ABRIR_BOTON));
    m_btnAbrir.setDefault(true);
    plantilla.Colocar(m_btnAbrir, IDC_ABRIR, 169, 148, 50, 14);
    m_btnCancelar.setText(TextoHost(IDS_CANCELAR));
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 223, 148, 50, 14);

    m_lista.SetCols(4);
    m_lista.SetRows(int(m_aDeclaraciones.size()) + 1);
    const int aCabeceras[] = {IDS_ABRIR_CODIGO, IDS_ABRIR_MODELO, IDS_ABRIR_ESTADO, IDS_ABRIR_FECHA};
    const int aAnchos[] = {1900, 900, 1300, 1900};
    for (int c = 0; c < 4; ++c) {
        m_lista.SetTextMatrix(0, c, TextoHost(aCabeceras[c]));
        m_lista.SetColWidth(c, aAnchos[c]);
    }
    for (int i = 0; i < m_aDeclaraciones.size(); ++i) {
        const stDeclaracion& d = m_aDeclaraciones[i];
        m_lista.SetTextMatrix(i + 1, 0, d.sCodigo);
        m_lista.SetTextMatrix(i + 1, 1, d.sModelo);
        m_lista.SetTextMatrix(i + 1, 2, TextoEstado(d.sEstado));
        m_lista.SetTextMatrix(i + 1, 3, d.fechaGrabacion.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    }
    m_lista.SetRow(m_aDeclaraciones.isEmpty() ? 0 : 1);

    connect(&m_btnAbrir, &QPushButton::clicked, this, &CAbrirDeclaracionDlg::Abrir);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(&m_lista, &CListaGrid::DblClick, this, &CAbrirDeclaracionDlg::Abrir);
}

CAbrirDeclaracionDlg::stDeclaracion CAbrirDeclaracionDlg::Elegida() const
{
    const int nFila = m_lista.GetRow();
    return nFila > 0 ? m_aDeclaraciones.value(nFila - 1) : stDeclaracion();
}

void CAbrirDeclaracionDlg::Abrir()
{
    if (m_lista.GetRow() > 0)
        accept();
}
