/*
 * Prepares a saved declaration for the dialog tests and handles the dialogs by control number. The
 * fixture makes its document the active one and gives direct SQL access to seed and inspect the
 * tables, while the free functions act on the controls as a user would. CContestador looks for
 * modal dialogs from a timer, which keeps firing inside their nested event loop; that is how a
 * test gets past a click that blocks until a dialog ends.
 */
#include "entornobienes.h"

#include <QApplication>
#include <QMetaObject>
#include <QKeyEvent>
#include <QSqlQuery>
#include <QTest>

EntornoBienes::EntornoBienes()
    : codigo(DeclaracionGuardada())
{
    EXPECT_TRUE(doc.CargarDatos(codigo, true, false));
    app.m_pDocumentoActivo = &doc;
}

void EntornoBienes::Conceptos(const QString& sConcepto, const QList<QStringList>& filas)
{
    Sql(QStringLiteral("DELETE FROM PACONCOD WHERE CDCONCEP = ?"), {sConcepto});
    for (const QStringList& fila : filas) {
        // The triple ("28", "079", "MADRID") stores 28 as the filter; a pair leaves the filter
        // NULL and its code and value sit one place earlier.
        const bool bFiltro = fila.size() == 3;
        Sql(QStringLiteral("INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR) VALUES (?, ?, ?, ?)"),
                 {sConcepto, bFiltro ? fila.at(0) : QVariant(), fila.at(bFiltro ? 1 : 0), fila.at(bFiltro ? 2 : 1)});
    }
}

void EntornoBienes::SujetoPasivo(const QString& sNif, const QString& sNombre, const QString& sTitulo)
{
    // Static, so the identifiers go on growing across the tests of one run: 000000001, 000000002.
    static int nParticipante = 0;
    Sql(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, CDROL, DENOMBRE, DENIF, CDTITSUC) "
                            "VALUES (?, ?, 'Sujeto Pasivo', ?, ?, ?)"),
             {QStringLiteral("%1").arg(++nParticipante, 9, 10, QLatin1Char('0')), codigo, sNombre, sNif, sTitulo});
}

void EntornoBienes::Sql(const QString& sql, const QVariantList& parametros)
{
    db().Execute(sql, parametros);
}

QStringList EntornoBienes::Columna(const QString& sTabla, const QString& sColumna)
{
    // Names cannot be bound as parameters, so they are pasted into the text; this also lets
    // sColumna be an SQL expression.
    QSqlQuery q = db().Consultar(
        QStringLiteral("SELECT %1 FROM %2 WHERE CDDECLAR = ? ORDER BY NUMORDEN").arg(sColumna, sTabla), {codigo});
    QStringList valores;
    while (q.next())
        valores << q.value(0).toString();
    return valores;
}

QString EntornoBienes::Sello()
{
    return Valor(QStringLiteral("SELECT FETIMESTAMP FROM FUDECLAR WHERE CDDECLAR = ?"), {codigo});
}

std::unique_ptr<CFormaPrueba> EntornoBienes::OtraInstancia()
{
    if (!otra.IsOpen())
        otra.Open(bd.ruta());
    auto instancia = std::make_unique<CFormaPrueba>(&otra);
    EXPECT_TRUE(instancia->CargarDatos(codigo, true, false));
    instancia->MostrarPagina(0);
    return instancia;
}

void Elegir(const QWidget& dlg, int nId, const QString& sTexto)
{
    QComboBox* combo = Control<QComboBox>(dlg, nId);
    const int nIndice = combo->findText(sTexto);
    // A failed ASSERT leaves this function only; the calling test goes on.
    ASSERT_GE(nIndice, 0) << sTexto.toStdString();
    combo->setCurrentIndex(nIndice);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
    // emitted by hand.
    emit combo->activated(nIndice);
}

void Teclear(const QWidget& dlg, int nId, const QString& sTexto)
{
    QLineEdit* edit = Control<QLineEdit>(dlg, nId);
    edit->clear();
    QTest::keyClicks(edit, sTexto);
}

QString Texto(const QWidget& dlg, int nId)
{
    return Control<QLineEdit>(dlg, nId)->text();
}

QString Elegido(const QWidget& dlg, int nId)
{
    return Control<QComboBox>(dlg, nId)->currentText();
}

void ElegirFila(const QWidget& dlg, int nIdGrid, int nFila)
{
    Control<CListaGrid>(dlg, nIdGrid)->SetRow(nFila);
}

QStringList ColumnaGrid(const QWidget& dlg, int nIdGrid, int nColumna)
{
    const CListaGrid* grid = Control<CListaGrid>(dlg, nIdGrid);
    QStringList textos;
    for (int f = 1; f < grid->GetRows(); ++f)
        textos << grid->GetTextMatrix(f, nColumna);
    return textos;
}

void Tecla(QWidget& dlg, int nTecla)
{
    // Sent to the dialog itself, whichever control has the focus.
    QKeyEvent evento(QEvent::KeyPress, nTecla, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &evento);
}

CContestador::CContestador(std::function<void(QDialog&)> accion)
    : m_accion(std::move(accion))
{
    m_espera.setInterval(5);
    QObject::connect(&m_espera, &QTimer::timeout, [this] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dlg || m_aVistos.contains(QPointer<QDialog>(dlg)))
            return;
        // Noted before the action runs: the action may spin the event loop, and the next tick must
        // not answer the same dialog again.
        m_aVistos << dlg;
        m_aClases << QString::fromLatin1(dlg->metaObject()->className());
        m_aTitulos << dlg->windowTitle();
        QPointer<QDialog> vivo(dlg);
        if (m_accion)
            m_accion(*dlg);
        // The action may have closed or even destroyed the dialog; the QPointer is null in the
        // second case.
        if (vivo && vivo->isVisible())
            vivo->done(IDCANCEL);
    });
    m_espera.start();
}
