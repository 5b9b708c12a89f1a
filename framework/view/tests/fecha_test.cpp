/*
 * Checks the date pickers, above all CDateTimeOptCtrl, which can be empty and still hold a date.
 * Two things are therefore followed side by side: the date held, read with GetTime, and whether it
 * is shown, read with HayFecha and the text. SetTime changes the first, MostrarFecha and
 * OcultarFecha the second, and keys, the wheel or the calendar can bring the held date into view.
 * CambioFecha is counted throughout to tell the user's changes from the program's.
 */
#include "controlesprueba.h"
#include "view/controles/fecha.h"

#include "view/controles/editnumber.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

namespace {

// Text of an empty picker without the focus: four blanks for each of day, month and year.
const QString kVacio = QStringLiteral("    /    /    ");
// Midnight, so that GetTime can be compared with the whole value and not just with its date.
const QDateTime kMarzo(QDate(2012, 3, 5), QTime(0, 0));

// The day of the date held shows while an empty picker has the focus.
QString VacioConFoco(const QDate& fecha)
{
    // For kMarzo this gives "05/    /    ": the day is filled in while month and year stay blank.
    return fecha.toString("dd") + "/    /    ";
}

// Gives each test an empty, visible picker and a counter of its CambioFecha signals.
class FechaTest : public CControlesTest
{
protected:
    void SetUp() override
    {
        CControlesTest::SetUp();
        m_fecha = new CDateTimeOptCtrl(&m_ventana);
        m_fecha->setGeometry(10, 10, 120, 24);
        m_fecha->show();
        // Connected once the picker is set up, so the counter starts at zero for the test's own
        // steps.
        m_cambios = std::make_unique<CContadorSenal>(m_fecha, &CDateTimeOptCtrl::CambioFecha);
    }

    CDateTimeOptCtrl* m_fecha = nullptr;
    // As a member of the derived fixture it is destroyed before m_ventana, and so before the
    // picker it watches, which is a child of that window.
    std::unique_ptr<CContadorSenal> m_cambios;
};

TEST(CDateTimeFixFormatCtrlTest, DiaMesAnio)
{
    CDateTimeFixFormatCtrl fecha;
    fecha.setDate(kMarzo.date());
    EXPECT_EQ(fecha.text(), "05/03/2012");
    fecha.setDisplayFormat("yyyy");
    // SetFixedFormat must win over a display format set earlier; with "yyyy" still in force the
    // text would be just 2012.
    fecha.SetFixedFormat();
    EXPECT_EQ(fecha.text(), "05/03/2012");
}

// A new picker is empty but holds the current date. SetTime replaces the held date without showing
// it; MostrarFecha then shows what is held.
TEST_F(FechaTest, EmpiezaVacioHastaQueSeMuestra)
{
    EXPECT_EQ(m_fecha->text(), kVacio);
    EXPECT_FALSE(m_fecha->HayFecha());
    EXPECT_EQ(m_fecha->GetTime().date(), QDate::currentDate());

    m_fecha->SetTime(kMarzo);
    EXPECT_EQ(m_fecha->text(), kVacio) << "a date put in stays hidden";
    m_fecha->MostrarFecha();
    EXPECT_TRUE(m_fecha->HayFecha());
    EXPECT_EQ(m_fecha->text(), "05/03/2012");
    EXPECT_EQ(m_fecha->GetTime(), kMarzo);
    EXPECT_EQ(m_cambios->count(), 0) << "the program's own changes are not the user's";
}

TEST_F(FechaTest, MostrarFechaConFechaNoCambiaNada)
{
    m_fecha->MostrarFecha();
    // With the date already shown, SetTime changes the text at once, and the second MostrarFecha
    // must not bring back an earlier date.
    m_fecha->SetTime(kMarzo);
    m_fecha->MostrarFecha();
    EXPECT_EQ(m_fecha->text(), "05/03/2012");
    EXPECT_EQ(m_fecha->GetTime(), kMarzo);
}

TEST_F(FechaTest, BorrarVaciaYAvisaUnaVez)
{
    for (int tecla : {Qt::Key_Backspace, Qt::Key_Delete}) {
        // Each pass ends with an empty picker, so the date has to be shown again before the next
        // key can clear it.
        m_fecha->MostrarFecha();
        m_fecha->SetTime(kMarzo);
        Enfocar(m_fecha);
        // The counter runs on through both passes, so the single signal is measured against its
        // value just before the key.
        const int antes = m_cambios->count();
        PulsarTecla(m_fecha, tecla);
        EXPECT_EQ(m_fecha->text(), kVacio);
        EXPECT_FALSE(m_fecha->HayFecha());
        EXPECT_EQ(m_fecha->GetTime().date(), QDate::currentDate()) << "emptying holds the present moment";
        EXPECT_EQ(m_cambios->count(), antes + 1);
        Salir();
    }
}

// Text alone does not tell whether there is a date: with the focus the day is visible while
// HayFecha is still false. Coming in and going out without a key changes nothing and emits
// nothing.
TEST_F(FechaTest, ConFocoMuestraElDiaYAlSalirElPatronVacio)
{
    m_fecha->SetTime(kMarzo);
    Enfocar(m_fecha);
    EXPECT_EQ(m_fecha->text(), VacioConFoco(kMarzo.date()));
    EXPECT_FALSE(m_fecha->HayFecha());
    Salir();
    EXPECT_EQ(m_fecha->text(), kVacio);
    EXPECT_FALSE(m_fecha->HayFecha());
    EXPECT_EQ(m_cambios->count(), 0);
}

// The key first shows 05/03/2012 and then steps the day to 06/03/2012, and each of the two emits
// CambioFecha.
TEST_F(FechaTest, UnaTeclaMuestraLaFechaRetenidaYActuaSobreElla)
{
    m_fecha->SetTime(kMarzo);
    Enfocar(m_fecha);
    PulsarTecla(m_fecha, Qt::Key_Up);
    EXPECT_TRUE(m_fecha->HayFecha());
    EXPECT_EQ(m_fecha->text(), "06/03/2012") << "the key acts on the day just shown";
    EXPECT_EQ(m_cambios->count(), 2) << "once for the date shown, once for the step";
}

TEST_F(FechaTest, UnaCifraMuestraLaFecha)
{
    m_fecha->SetTime(kMarzo);
    Enfocar(m_fecha);
    PulsarTecla(m_fecha, Qt::Key_1, Qt::NoModifier, "1");
    EXPECT_TRUE(m_fecha->HayFecha());
    // The day is left open because one digit may not complete it; month and year must come from
    // the date held.
    EXPECT_TRUE(m_fecha->text().endsWith("/03/2012")) << m_fecha->text().toStdString();
}

// However the user comes into an empty picker, with the Tab key, a click
// anywhere in it or Backspace over a date, the digits typed fill day, month
// and year, with or without separators, as they do over a date shown: the
// date typed and no other, even where the date held (in a common year) has
// no such day. A date that does not exist is refused with a beep, and the
// picker shows what it showed before.
TEST_F(FechaTest, LasCifrasTecleadasLlenanDiaMesYAnio)
{
    // 2023 is not a leap year, so 29022024 passes through a day and month that the held year does
    // not have. The date must be judged once the year is typed, not field by field.
    const QDateTime kComun(QDate(2023, 3, 5), QTime(0, 0));
    enum class Entrada { Tabulador, Clic, Retroceso, Mostrada };
    const struct
    {
        const char* nombre;
        Entrada entrada;
    } entradas[] = {{"Tab", Entrada::Tabulador}, {"click", Entrada::Clic}, {"Backspace", Entrada::Retroceso},
                     {"a date shown", Entrada::Mostrada}};
    const struct
    {
        const char* tecleado;
        QDate fecha; // invalid: refused
    } tecleos[] = {
        {"15032024", QDate(2024, 3, 15)}, {"15/03/2024", QDate(2024, 3, 15)}, {"29022024", QDate(2024, 2, 29)},
        {"15-03-2024", QDate(2024, 3, 15)}, {"4.7.2025", QDate(2025, 7, 4)},   {"29022023", QDate()},
        {"31042024", QDate()},
    };
    // Four ways in times seven strings make 28 runs on the same picker, so each run first puts it
    // back to an unfocused, empty state that holds kComun.
    for (const auto& entrada : entradas) {
        for (const auto& tecleo : tecleos) {
            SCOPED_TRACE(std::string(entrada.nombre) + " then " + tecleo.tecleado);
            Salir();
            m_fecha->OcultarFecha();
            m_fecha->SetTime(kComun);
            switch (entrada.entrada) {
            case Entrada::Tabulador:
                // The key goes to m_otro, and the focus has to travel from there to the picker as
                // it would in a dialog.
                QTest::keyClick(m_otro, Qt::Key_Tab);
                break;
            case Entrada::Clic:
                // Over the year, where a shown date has it, as the window
                // system delivers the click: to the picker's text.
                QTest::mouseClick(m_ventana.windowHandle(), Qt::LeftButton, {},
                                  m_fecha->mapTo(&m_ventana, QPoint(m_fecha->width() * 2 / 3, m_fecha->height() / 2)));
                break;
            case Entrada::Retroceso:
                m_fecha->MostrarFecha();
                Enfocar(m_fecha);
                QTest::keyClick(m_fecha, Qt::Key_Backspace);
                // Backspace leaves the present moment as the date held; kComun is put back so that
                // a refused entry can be checked against a known date.
                m_fecha->SetTime(kComun);
                break;
            case Entrada::Mostrada:
                m_fecha->MostrarFecha();
                QTest::keyClick(m_otro, Qt::Key_Tab);
                break;
            }
            ASSERT_TRUE(m_fecha->hasFocus());
            ASSERT_EQ(m_fecha->HayFecha(), entrada.entrada == Entrada::Mostrada);
            // Reset after the way in, so that only beeps caused by the digits or by leaving are
            // counted.
            s_nPitidos = 0;
            QTest::keyClicks(m_fecha, QString::fromLatin1(tecleo.tecleado));
            // Leaving the picker settles the entry. Fields may be short until then: "4.7.2025"
            // ends up as 04/07/2025.
            Salir();
            if (tecleo.fecha.isValid()) {
                EXPECT_TRUE(m_fecha->HayFecha());
                EXPECT_EQ(m_fecha->text(), tecleo.fecha.toString("dd/MM/yyyy"));
                EXPECT_EQ(m_fecha->GetTime().date(), tecleo.fecha);
                EXPECT_EQ(s_nPitidos, 0);
            } else {
                // A refused date restores the state before typing: 05/03/2023 where it was shown,
                // the blank pattern otherwise, with kComun held in both cases and one beep.
                EXPECT_EQ(m_fecha->HayFecha(), entrada.entrada == Entrada::Mostrada);
                EXPECT_EQ(m_fecha->text(), entrada.entrada == Entrada::Mostrada ? "05/03/2023" : kVacio);
                EXPECT_EQ(m_fecha->GetTime().date(), kComun.date());
                EXPECT_EQ(s_nPitidos, 1);
            }
        }
    }
}

// Over a date shown, digits typed replace it whether the user selected the
// whole date (Ctrl+A) or clicked into its day, where the caret stands
// between the day's digits: the date is the one typed.
TEST_F(FechaTest, LasCifrasTecleadasSustituyenLaFechaMostrada)
{
    const QDateTime kFebrero(QDate(1950, 2, 1), QTime(0, 0));
    enum class Entrada { SeleccionarTodo, ClicEnElDia };
    const struct
    {
        const char* nombre;
        Entrada entrada;
    } entradas[] = {{"select all", Entrada::SeleccionarTodo}, {"click into the day", Entrada::ClicEnElDia}};
    const struct
    {
        // The first string differs from the date shown, 01/02/1950, in the day alone; the second
        // changes day, month and year.
        const char* tecleado;
        QDate fecha;
    } tecleos[] = {{"02021950", QDate(1950, 2, 2)}, {"15031960", QDate(1960, 3, 15)}};
    for (const auto& entrada : entradas) {
        for (const auto& tecleo : tecleos) {
            SCOPED_TRACE(std::string(entrada.nombre) + " then " + tecleo.tecleado);
            Salir();
            m_fecha->MostrarFecha();
            // The date typed in the previous run is still there, so every run starts again from
            // 01/02/1950.
            m_fecha->SetTime(kFebrero);
            ASSERT_EQ(m_fecha->text(), "01/02/1950");
            if (entrada.entrada == Entrada::SeleccionarTodo) {
                Enfocar(m_fecha);
                QTest::keyClick(m_fecha, Qt::Key_A, Qt::ControlModifier);
            } else {
                // Just right of the day's first digit, as the window system
                // delivers the click: to the picker's text.
                const QLineEdit* pTexto = m_fecha->findChild<QLineEdit*>();
                ASSERT_NE(pTexto, nullptr);
                const QPoint punto(pTexto->fontMetrics().horizontalAdvance(u'0') + 3, pTexto->height() / 2);
                QTest::mouseClick(m_ventana.windowHandle(), Qt::LeftButton, {}, pTexto->mapTo(&m_ventana, punto));
            }
            ASSERT_TRUE(m_fecha->hasFocus());
            QTest::keyClicks(m_fecha, QString::fromLatin1(tecleo.tecleado));
            Salir();
            EXPECT_EQ(m_fecha->text().toStdString(), tecleo.fecha.toString("dd/MM/yyyy").toStdString());
            EXPECT_EQ(m_fecha->GetTime().date(), tecleo.fecha);
        }
    }
}

TEST_F(FechaTest, LaRuedaActuaSobreLaFechaRetenida)
{
    m_fecha->SetTime(kMarzo);
    // An angle delta of 120 is one notch of a common wheel.
    QWheelEvent rueda(QPointF(5, 5), m_fecha->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_fecha, &rueda);
    EXPECT_TRUE(m_fecha->HayFecha());
    // The test does not fix which field the notch steps. One step of day or month from 5 March
    // stays in 2012, while a picker that had dropped the held date for today's would show another
    // year.
    EXPECT_EQ(m_fecha->GetTime().date().year(), 2012) << m_fecha->text().toStdString();
}

// Shift, Enter and Esc belong to the dialog or to other keys, so they do not count as input that
// brings the held date into view.
TEST_F(FechaTest, TeclasDelDialogoNoMuestranLaFecha)
{
    Enfocar(m_fecha);
    for (int tecla : {Qt::Key_Shift, Qt::Key_Return, Qt::Key_Escape})
        PulsarTecla(m_fecha, tecla);
    EXPECT_FALSE(m_fecha->HayFecha());
    EXPECT_EQ(m_cambios->count(), 0);
}

// Enter in a number edit or in an empty picker still reaches the dialog's
// default button, and leaves the picker empty.
TEST(DialogoTest, EnterLlegaAlBotonPorDefecto)
{
    for (const bool enFecha : {false, true}) {
        // A new dialog for each pass, since result() would otherwise still be Accepted from the
        // one before.
        QDialog dialogo;
        auto* aceptar = new QPushButton("Aceptar", &dialogo);
        aceptar->setDefault(true);
        // Makes the default button's click visible to the test as the dialog's result.
        QObject::connect(aceptar, &QPushButton::clicked, &dialogo, &QDialog::accept);
        auto* numero = new CEditDecNumber(&dialogo);
        auto* fecha = new CDateTimeOptCtrl(&dialogo);
        dialogo.show();
        // Keyboard focus needs an active window, so this comes before setFocus.
        QApplication::setActiveWindow(&dialogo);
        QWidget* control = enFecha ? static_cast<QWidget*>(fecha) : numero;
        control->setFocus();
        PulsarTecla(control, Qt::Key_Return, Qt::NoModifier, "\r");
        EXPECT_EQ(dialogo.result(), QDialog::Accepted) << (enFecha ? "picker" : "number edit");
        EXPECT_FALSE(fecha->HayFecha());
    }
}

TEST_F(FechaTest, ElegirEnElCalendarioMuestraLaFechaElegida)
{
    Enfocar(m_fecha);
    // Emits the calendar's own signal, as a click on a day would, without opening the popup.
    emit m_fecha->calendarWidget()->clicked(kMarzo.date());
    EXPECT_TRUE(m_fecha->HayFecha());
    EXPECT_EQ(m_fecha->text(), "05/03/2012");
    EXPECT_GE(m_cambios->count(), 1);
}

TEST_F(FechaTest, CerrarElCalendarioMuestraLaFechaRetenida)
{
    m_fecha->SetTime(kMarzo);
    Enfocar(m_fecha);
    // The calendar sits in a popup, and window() reaches it. Showing and hiding it stands for a
    // user who opens the calendar and closes it without picking a day.
    QWidget* calendario = m_fecha->calendarWidget()->window();
    calendario->show();
    calendario->hide();
    EXPECT_TRUE(m_fecha->HayFecha());
    EXPECT_EQ(m_fecha->text(), "05/03/2012");
    EXPECT_EQ(m_cambios->count(), 1);
}

TEST_F(FechaTest, ElUsuarioCambiaUnaFechaMostrada)
{
    m_fecha->MostrarFecha();
    m_fecha->SetTime(kMarzo);
    Enfocar(m_fecha);
    PulsarTecla(m_fecha, Qt::Key_Down);
    EXPECT_EQ(m_fecha->text(), "04/03/2012");
    // One signal, against two when the same kind of step starts from an empty picker, since here
    // no date has to be shown first.
    EXPECT_EQ(m_cambios->count(), 1);
    Salir();
    EXPECT_EQ(m_fecha->text(), "04/03/2012");
}

} // namespace
