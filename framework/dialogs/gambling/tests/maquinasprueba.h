/*
 * Builds the common start for tests of the gambling machine dialogs: a test database seeded with
 * code lists, a price and two book entries, and a recording application that points to it. A test
 * adds machines with Maquina, works a dialog through Teclear, Salir and Elegir, and reads the
 * outcome back with Texto, Activo, Valor and Mensajes. The helpers share one database and one
 * application, so rows written through Sql are in the same database that the application hands on.
 * A modal dialog blocks the test while it is open, so AlAbrirse has to be called before the dialog
 * is opened.
 */
#pragma once

#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "dialogoprueba.h"
#include "foundation/textos.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// googletest finds this overload by the type of its argument and prints a QString in a failed
// check as quoted text rather than in its generic form.
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

// A user database with the machine code lists (two provinces of the
// region, states "A" and "B", types "B" to "E"), the price per game of type
// "B", and a book entry for each of two NIFs on a recording host.
class CMaquinasTest : public ::testing::Test
{
protected:
    static inline const QString kNif = QStringLiteral("11111111H");
    static inline const QString kNif2 = QStringLiteral("22222222J");
    static inline const QString kCodigo = QStringLiteral("000000001");
    static inline const QString kCodigo2 = QStringLiteral("000000002");
    static inline const QString kNombre = QStringLiteral("GARCIA LOPEZ, JUAN");
    static inline const QString kNombre2 = QStringLiteral("PEREZ RUIZ, ANA");

    CMaquinasTest()
    {
        app.m_pDB = &bd.db();
        // Clears the three concepts first, so that the lists hold exactly the rows below whatever
        // the database came with.
        Sql(QStringLiteral("DELETE FROM PACONCOD WHERE CDCONCEP IN ('PRV', 'MQE', 'MAQ')"));
        // The columns are concept, filter, code and text. The third province has another filter
        // value, so a list read for "CCAA" gets 28 and 45 but not 08.
        const char* conceptos[][4] = {
            {"PRV", "CCAA", "28", "VARDEL"},   {"PRV", "CCAA", "45", "TOLMERA"}, {"PRV", "OTRA", "08", "BARCELONA"},
            {"MQE", "", "A", "ALTA"},          {"MQE", "", "B", "BAJA"},         {"MAQ", "", "B", "TIPO B"},
            {"MAQ", "", "C", "TIPO C"},        {"MAQ", "", "D", "TIPO D"},       {"MAQ", "", "E", "TIPO E"},
        };
        for (const auto& c : conceptos)
            Sql(QStringLiteral("INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR) VALUES (?, ?, ?, ?)"),
                {QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), QString::fromUtf8(c[2]), QString::fromUtf8(c[3])});
        Sql(QStringLiteral("DELETE FROM PATARIFA WHERE CDMODELO = '045A1'"));
        Sql(QStringLiteral("INSERT INTO PATARIFA (CDMODELO, CDTARIFA, CDTIPTAF, VIMPORTE) "
                           "VALUES ('045A1', '032', 'IMPORTE', 0.2)"));
        Libro(kCodigo, kNif, kNombre);
        Libro(kCodigo2, kNif2, kNombre2);
    }

    int Sql(const QString& sql, const QVariantList& valores = {}) { return bd.db().Execute(sql, valores); }
    QString Valor(const QString& sql, const QVariantList& valores = {}) { return bd.Valor(sql, valores); }

    void Libro(const QString& codigo, const QString& nif, const QString& nombre)
    {
        Sql(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, DENIF, DENOMBRE) VALUES (?, ?, ?)"),
            {codigo, nif, nombre});
    }

    // One machine; the time stamp null unless given.
    void Maquina(const QString& codigo, const QString& numFabSe, const QString& tipo, const QDateTime& fecha,
                 const QVariant& numAutor = {}, const QString& provincia = QStringLiteral("28"),
                 const QString& estado = QStringLiteral("A"), const QVariant& sello = {}, int jugadores = 4)
    {
        // The price and the place are fixed in the statement; the other nine columns are bound by
        // position, so the value list must keep the order of the question marks.
        Sql(QStringLiteral("INSERT INTO FUMAQUINA (CDINTERVIN, NUMAUTOR, FECAUTSO, NUMFABSE, TIPOMAQU, PRECIOPA, "
                           "NUMJUGAD, LUGARINS, PROVUBIC, ESTADOMA, FETIMESTAMP) VALUES (?, ?, ?, ?, ?, 0, ?, "
                           "'BAR SOL', ?, ?, ?)"),
            {codigo, numAutor, fecha, numFabSe, tipo, jugadores, provincia, estado, sello});
    }

    static QString Texto(const QWidget& dlg, int id) { return Control<QLineEdit>(dlg, id)->text(); }
    static bool Activo(const QWidget& dlg, int id) { return Control<QWidget>(dlg, id)->isEnabled(); }

    // Types into an edit as the user does.
    static void Teclear(const QWidget& dlg, int id, const QString& texto)
    {
        QTest::keyClicks(Control<QLineEdit>(dlg, id), texto);
    }
    static void Salir(const QWidget& dlg, int id)
    {
        // The event is sent straight to the widget, so its leave handling runs even if the widget
        // never had the focus or the window is not active.
        QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(Control<QWidget>(dlg, id), &salida);
    }
    // Chooses an entry of a drop list as the user does.
    static void Elegir(const QWidget& dlg, int id, const QString& texto)
    {
        QComboBox* combo = Control<QComboBox>(dlg, id);
        const int i = combo->findText(texto);
        // A failed ASSERT returns from this helper alone: the test is marked as failed, but the
        // caller goes on.
        ASSERT_GE(i, 0) << qPrintable(texto);
        combo->setCurrentIndex(i);
        // setCurrentIndex does not emit `activated`, which Qt keeps for choices made by the user,
        // so a handler connected to it would not run without this.
        emit combo->activated(i);
    }

    // Does `accion` on the next modal dialog of class T, once it is the
    // active modal window.
    template <class T> static void AlAbrirse(const std::function<void(T&)>& accion)
    {
        auto* espera = new QTimer;
        // Each tick looks at the active modal window until it is a T. The timer stops before the
        // action runs, because the action may spin an event loop and a further tick would run it
        // twice. It is freed with deleteLater because its own signal is still being delivered.
        QObject::connect(espera, &QTimer::timeout, [espera, accion] {
            if (T* dlg = qobject_cast<T*>(QApplication::activeModalWidget())) {
                espera->stop();
                espera->deleteLater();
                accion(*dlg);
            }
        });
        espera->start(5);
    }

    // The texts of the messages shown, in order.
    QStringList Mensajes() const
    {
        QStringList textos;
        for (const auto& m : app.m_mensajes)
            textos << m.texto;
        return textos;
    }
    static QString T(int id) { return CargarTexto(id); }

    // Declared before `app`, so it is built first and destroyed last: app.m_pDB points into it for
    // as long as `app` lives.
    CBaseDatosPrueba bd;
    CAppGrabadora app;
};
