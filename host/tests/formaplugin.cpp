// The test form as a form plug-in: its pages with windows, both entry
// points, one finding when page 2's notes are empty, a section tree and
// the host's commands of a form 650.
#include "paginaprueba.h"

#include "foundation/cargadormodelos.h"

#include <QTreeWidget>

namespace {

class CFormaPlugin : public CFormaVentanas
{
public:
    // The host's commands of a form 650, whose model key it has.
    ComandosHost GetComandosHost() const override { return CMD_CARACTERISTICAS_SUCESION | CMD_AJUAR_DOMESTICO; }

    bool Validar(QList<stError>& aErrores) override
    {
        if (GetCasilla(6, 1).isEmpty())
            aErrores.append(stError(6, 1, QStringLiteral("PRU0000001"), QStringLiteral("Faltan las observaciones."),
                                    QStringLiteral("1")));
        return true;
    }

    void GetIdsArbol(QList<int>& aIds, QStringList& aTextos, QList<int>& aPaginas, QTreeWidget* pArbol) override
    {
        const struct
        {
            const char* texto;
            int nPagina;
            int nId;
        } entradas[] = {
            {"Formulario de prueba", 0, 0},
            {"Apellidos y nombre", 1, IDC_NOMBRE},
            {"Observaciones", 2, IDC_NOTAS},
        };
        QTreeWidgetItem* pRaiz = nullptr;
        for (const auto& e : entradas) {
            aTextos << QString::fromUtf8(e.texto);
            aPaginas << e.nPagina;
            aIds << e.nId;
            auto* pElemento = new QTreeWidgetItem({QString::fromUtf8(e.texto)});
            if (pRaiz)
                pRaiz->addChild(pElemento);
            else
                pArbol->addTopLevelItem(pRaiz = pElemento);
        }
        pRaiz->setExpanded(true);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT CTesalDoc* DllCrearModelo()
{
    return new CFormaPlugin;
}

extern "C" Q_DECL_EXPORT int DllModInfo(QString* pCodigo, QString* pVersion, QString* pDescripcion,
                                        QString* pEtiqueta)
{
    *pCodigo = QStringLiteral("650");
    *pVersion = QStringLiteral("A1");
    *pDescripcion = QStringLiteral("Formulario de prueba");
    *pEtiqueta = QStringLiteral("FECHA");
    return 1;
}

MODELO_COMPROBAR_ENTRADAS();
