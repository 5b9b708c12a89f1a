#pragma once

#include "pelvanprueba.h"
#include "marcopaginas.h"

#include "form660/paginaspelvan.h"
#include "form660/vistaspelvan.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>

// The document with its state and mode in reach.
class CPelvanVistas : public CPelvan
{
public:
    void FijarEstado(const QString& sEstado) { SetEstado(sEstado); }
    void FijarEdicion(bool bEdicion) { SetModoEdicion(bEdicion); }
    bool Modificado() const { return TieneCambios(); }
    void FijarModificado(bool bModificado) { SetModificado(bModificado); }
};

// Ends the next modal dialog that opens, once, from the event loop: it
// notes the dialog's class and whether it lets rows be added, runs `accion`
// (what the user would have entered, written to the dialog's table), then
// ends it with `nResultado`.
class CRespuestaDialogo
{
public:
    explicit CRespuestaDialogo(int nResultado, std::function<void()> accion = {})
    {
        QObject::connect(&m_reloj, &QTimer::timeout, &m_reloj, [this, nResultado, accion] {
            auto* pDialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!pDialogo || m_nVeces > 0)
                return;
            ++m_nVeces;
            m_sClase = QString::fromLatin1(pDialogo->metaObject()->className());
            // Añadir.
            auto* pAnadir = pDialogo->findChild<QPushButton*>(QStringLiteral("1413"));
            m_bAnadir = pAnadir && pAnadir->isEnabled();
            if (accion)
                accion();
            pDialogo->done(nResultado);
        });
        m_reloj.start(5);
    }

    int m_nVeces = 0;
    QString m_sClase;
    bool m_bAnadir = false;

private:
    QTimer m_reloj;
};

// The MDI area goes after the document that takes its pages out of it.
struct CAreaVistas
{
    QMdiArea area;
};

// A new ordinary declaration shown in a form window, with the code lists
// the asset pages translate through.
class CVistasPelvanTest : public CAreaVistas, public CPelvanTest
{
protected:
    CVistasPelvanTest()
    {
        for (const auto& [concepto, filtro, codigo, valor] :
             std::initializer_list<std::tuple<const char*, const char*, const char*, const char*>>{
                 {"MUN", "28", "079", "MADRID"}, {"MUN", "28", "005", "ALCALA DE HENARES"},
                 {"MUN", "45", "168", "TOLEDO"}, {"GAN", nullptr, "B", "BOVINO"}, {"GAN", nullptr, "O", "OVINO"},
                 {"CLC", nullptr, "A", "ALMENDRO"}, {"OTR", nullptr, "C", "CAZA"},
                 {"EXP", nullptr, "S", "SECANO"}, {"TBI", nullptr, "U", "URBANO"}, {"TBI", nullptr, "R", "RUSTICO"}})
            bd.Fila(QStringLiteral("PACONCOD"), {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR"},
                    {QString::fromLatin1(concepto), filtro ? QVariant(QString::fromLatin1(filtro)) : QVariant(),
                     QString::fromLatin1(codigo), QString::fromUtf8(valor)});
        // The boxes that stand for the lists, and the policy-type marks of
        // page 9.
        QList<int> casillas;
        for (int n = 9200; n <= 9219; ++n)
            casillas << n;
        for (int k = 0; k < 4; ++k)
            casillas << 9003 + 20 * k << 9004 + 20 * k;
        for (int nCasilla : casillas)
            bd.Fila(QStringLiteral("PADETAMO"), {"CDMODELO", "CDCASILLA", "DEAYUDA"},
                    {QStringLiteral("A65A1"), QString::number(nCasilla), QStringLiteral("Lista %1").arg(nCasilla)});
        area.resize(1024, 700);
        area.show();
        QApplication::setActiveWindow(&area);
        EXPECT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString()));
        app.m_pDocumentoActivo = &doc;
        doc.InicializarPaginas(MarcoPaginas(area));
        QApplication::processEvents();
    }
    ~CVistasPelvanTest() override { doc.FinalizarPaginas(); }

    // The index of the k-th page of the type.
    int Pagina(const QString& sTipo, int k = 0) const { return doc.PosPag(sTipo) + k; }
    CPelvanView* Vista(int nPagina) const { return dynamic_cast<CPelvanView*>(doc.GetPagina(nPagina).pVista); }
    // Shows the page, as the user goes to it.
    CPelvanView* Mostrar(int nPagina)
    {
        EXPECT_TRUE(doc.IrPagina(nPagina)) << nPagina;
        QApplication::processEvents();
        return Vista(nPagina);
    }
    QString Texto(int nPagina, int nId) const { return Vista(nPagina)->Control<QLineEdit>(nId)->text(); }
    bool Habilitado(int nPagina, int nId) const { return Vista(nPagina)->Control(nId)->isEnabled(); }
    // A row of a table for the declaration; the order follows nOrden.
    void Fila(const char* sTabla, int nOrden, const QMap<QString, QVariant>& columnas)
    {
        FilaDeclaracion(bd, doc.GetCodDeclar(), sTabla, nOrden, columnas);
    }
    // A rustic property in the region's province, of no activity.
    void Rustica(int nOrden, const char* sParaje, double dValor)
    {
        Fila("FUBIERUS", nOrden,
             {{"CDPROVIN", "28"}, {"CDMUNICI", "079"}, {"CDCARACTER", "P"}, {"CDPARAJE", sParaje}, {"DEVALDEC", dValor}});
    }

    CPelvanVistas doc;
};
