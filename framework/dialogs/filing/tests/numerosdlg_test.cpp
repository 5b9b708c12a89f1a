/*
 * Checks two small number dialogs, one for the presentation number and one for the protocol
 * number, by typing into their fields and reading the result code and getters. The presentation
 * dialog has a current format in one masked field and a previous one split into number and year.
 * Its fields are completed when they lose the focus or when Enter accepts, so those tests need an
 * active window and a controlled focus. The protocol dialog combines a number, a "bis" mark and a
 * date that may be required. Setters go before the dialog is shown and getters are read after it
 * closes, or while it is still open.
 */
#include "appgrabadora.h"
#include "controlesprueba.h"
#include "dialogoprueba.h"
#include "dialogs/filing/numpresentdlg.h"
#include "dialogs/filing/numprotocolodlg.h"
#include "foundation/textos.h"
#include "view/controles/editmascara.h"
#include "view/controles/fecha.h"

#include <QApplication>
#include <QCheckBox>

namespace {

// ---- Presentation number -------------------------------------------------------------------------

using Present = CNumPresentDlg;

class NumPresentDlg : public ::testing::Test
{
protected:
    // Focus changes reach widgets only in the active window, so the dialog is activated and
    // pending events are run. Without this, the completion done on leaving a field might not
    // happen.
    void Abrir(Present& dlg)
    {
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        QApplication::processEvents();
    }
    static CEditMascara* Campo(const QWidget& dlg, int id) { return Control<CEditMascara>(dlg, id); }
    // Types into the field and leaves it for the next one.
    static void Escribir(const QWidget& dlg, int id, const QString& teclas)
    {
        CEditMascara* campo = Campo(dlg, id);
        campo->setFocus(Qt::TabFocusReason);
        Teclear(campo, teclas);
    }
    // Moves the focus to the erase button without pressing it. Losing the focus is what makes the
    // field complete its content.
    static void Salir(const QWidget& dlg) { Boton(dlg, Present::IDC_BORRAR)->setFocus(Qt::TabFocusReason); }
    static bool Habilitado(const QWidget& dlg, int id) { return Control(dlg, id)->isEnabled(); }

    CAppGrabadora app;
};

TEST_F(NumPresentDlg, AbreElNumeroEnSuFormato)
{
    Present actual;
    actual.SetNumero("47-DIR8-PRE-PRE-03-000025");
    Abrir(actual);
    EXPECT_EQ(actual.objectName(), "1113");
    EXPECT_TRUE(Boton(actual, Present::IDC_FORMATO_ACTUAL)->isChecked());
    EXPECT_EQ(Campo(actual, Present::IDC_NUMERO_ACTUAL)->text(), "47-DIR8-PRE-PRE-03-000025");
    EXPECT_FALSE(Habilitado(actual, Present::IDC_NUMERO_ANTERIOR));
    EXPECT_TRUE(Habilitado(actual, Present::IDC_ACEPTAR));

    Present anterior;
    anterior.SetNumero("A184F935/1989");
    anterior.SetFormatoActual(false);
    Abrir(anterior);
    EXPECT_TRUE(Boton(anterior, Present::IDC_FORMATO_ANTERIOR)->isChecked());
    // The slash divides the stored number: "A184F935/1989" gives the number field A184F935 and the
    // year field 1989, and accepting joins them again.
    EXPECT_EQ(Campo(anterior, Present::IDC_NUMERO_ANTERIOR)->text(), "A184F935");
    EXPECT_EQ(Campo(anterior, Present::IDC_ANIO_ANTERIOR)->text(), "1989");
    EXPECT_FALSE(Habilitado(anterior, Present::IDC_NUMERO_ACTUAL));
    Pulsar(anterior, Present::IDC_ACEPTAR);
    EXPECT_EQ(anterior.result(), IDOK);
    EXPECT_EQ(anterior.GetNumero(), "A184F935/1989");
    EXPECT_FALSE(anterior.EsFormatoActual());

    Present sinBarra;
    sinBarra.SetNumero("A184F935-1989");
    sinBarra.SetFormatoActual(false);
    Abrir(sinBarra);
    // With no slash there is nothing to divide, so both fields show the bare mask, where each
    // underscore is an empty position, and accepting is disabled.
    EXPECT_EQ(Campo(sinBarra, Present::IDC_NUMERO_ANTERIOR)->text(), "________");
    EXPECT_EQ(Campo(sinBarra, Present::IDC_ANIO_ANTERIOR)->text(), "____");
    EXPECT_FALSE(Habilitado(sinBarra, Present::IDC_ACEPTAR));
}

struct CasoAnio
{
    const char* tecleado;
    const char* anio;
};

class AnioAnterior : public NumPresentDlg, public ::testing::WithParamInterface<CasoAnio>
{
};

// The year is completed on leaving the field, so the focus has to move away before the text is
// checked.
TEST_P(AnioAnterior, AlSalirTomaSuSiglo)
{
    Present dlg;
    dlg.SetFormatoActual(false);
    Abrir(dlg);
    Escribir(dlg, Present::IDC_ANIO_ANTERIOR, GetParam().tecleado);
    Salir(dlg);
    EXPECT_EQ(Campo(dlg, Present::IDC_ANIO_ANTERIOR)->text(), GetParam().anio);
}

// Two digits up to 50 go to 20xx and higher ones to 19xx. Three digits follow the same idea with
// one leading digit: 500 becomes 2500 and 501 becomes 1501. A single digit is too little to
// complete and keeps its mask; four digits stay as typed.
INSTANTIATE_TEST_SUITE_P(Anios, AnioAnterior,
                         ::testing::Values(CasoAnio{"05", "2005"}, CasoAnio{"50", "2050"}, CasoAnio{"51", "1951"},
                                           CasoAnio{"005", "2005"}, CasoAnio{"500", "2500"}, CasoAnio{"501", "1501"},
                                           CasoAnio{"5", "5___"}, CasoAnio{"1989", "1989"}));

TEST_F(NumPresentDlg, AlSalirSeRellenanConCeros)
{
    Present dlg;
    Abrir(dlg);
    // The mask supplies the hyphens. These characters fill all groups but the last, which needs at
    // least one digit before the number can be accepted.
    Escribir(dlg, Present::IDC_NUMERO_ACTUAL, "47DIR8PREPRE03");
    EXPECT_FALSE(Habilitado(dlg, Present::IDC_ACEPTAR));
    Teclear(Campo(dlg, Present::IDC_NUMERO_ACTUAL), "2");
    EXPECT_TRUE(Habilitado(dlg, Present::IDC_ACEPTAR));
    // Typed straight into the field, which still has the focus, so the 5 follows the 2. Leaving
    // then pads 25 on the left to 000025.
    Teclear(Campo(dlg, Present::IDC_NUMERO_ACTUAL), "5");
    Salir(dlg);
    EXPECT_EQ(Campo(dlg, Present::IDC_NUMERO_ACTUAL)->text(), "47-DIR8-PRE-PRE-03-000025");

    // An incomplete start is left for the user to finish.
    Campo(dlg, Present::IDC_NUMERO_ACTUAL)->SetInputData("47DIR8PRE");
    Campo(dlg, Present::IDC_NUMERO_ACTUAL)->setFocus();
    Salir(dlg);
    EXPECT_EQ(Campo(dlg, Present::IDC_NUMERO_ACTUAL)->text(), "47-DIR8-PRE-___-__-______");

    Pulsar(dlg, Present::IDC_FORMATO_ANTERIOR);
    // The previous format pads its number on the left as well, up to eight characters.
    Escribir(dlg, Present::IDC_NUMERO_ANTERIOR, "F935");
    Salir(dlg);
    EXPECT_EQ(Campo(dlg, Present::IDC_NUMERO_ANTERIOR)->text(), "0000F935");
}

TEST_F(NumPresentDlg, IntroSinSalirDelCampoGuardaElNumeroCompleto)
{
    Present dlg;
    const int nResultado = Ejecutar(dlg, [&] {
        QApplication::setActiveWindow(&dlg);
        Escribir(dlg, Present::IDC_NUMERO_ACTUAL, "47DIR8PREPRE0325");
        // The focus has not left the field, so nothing is padded yet. Accepting with Enter has to
        // complete the number by itself, or the underscores would end up in the result.
        EXPECT_EQ(Campo(dlg, Present::IDC_NUMERO_ACTUAL)->text(), "47-DIR8-PRE-PRE-03-25____");
        Teclear(Campo(dlg, Present::IDC_NUMERO_ACTUAL), "{ENTER}");
    });
    EXPECT_EQ(nResultado, IDOK);
    EXPECT_EQ(dlg.GetNumero(), "47-DIR8-PRE-PRE-03-000025");
    EXPECT_TRUE(dlg.EsFormatoActual());

    Present anterior;
    anterior.SetFormatoActual(false);
    Ejecutar(anterior, [&] {
        QApplication::setActiveWindow(&anterior);
        Escribir(anterior, Present::IDC_NUMERO_ANTERIOR, "F935");
        // Moving on to the year completes the number to 0000F935; the year is still "89" when
        // Enter is pressed and becomes 1989 on accepting.
        Escribir(anterior, Present::IDC_ANIO_ANTERIOR, "89");
        Teclear(Campo(anterior, Present::IDC_ANIO_ANTERIOR), "{ENTER}");
    });
    EXPECT_EQ(anterior.GetNumero(), "0000F935/1989");
}

TEST_F(NumPresentDlg, AceptarSegunLoTecleado)
{
    Present dlg;
    dlg.SetFormatoActual(false);
    Abrir(dlg);
    auto* numero = Campo(dlg, Present::IDC_NUMERO_ANTERIOR);
    auto* anio = Campo(dlg, Present::IDC_ANIO_ANTERIOR);
    // One character of the number and two digits of the year are enough, because the rest can be
    // completed. A year of one digit cannot, so it blocks accepting even with a full number.
    const struct
    {
        const char* numero;
        const char* anio;
        bool aceptar;
    } casos[] = {{"A1______", "19__", true},
                 {"________", "1989", false},
                 {"A184F935", "1___", false},
                 {"A184F935", "____", false},
                 {"A184F935", "1989", true}};
    for (const auto& c : casos) {
        // Setting the data directly causes no focus change, so "19__" is judged as it stands and
        // not after completion. Both fields are replaced before the check, because the button
        // depends on the pair.
        numero->SetInputData(c.numero);
        anio->SetInputData(c.anio);
        EXPECT_EQ(Habilitado(dlg, Present::IDC_ACEPTAR), c.aceptar) << c.numero << " " << c.anio;
    }
}

TEST_F(NumPresentDlg, CambiarDeFormatoVaciaLosTresCampos)
{
    Present dlg;
    dlg.SetNumero("47-DIR8-PRE-PRE-03-000025");
    Abrir(dlg);
    Pulsar(dlg, Present::IDC_FORMATO_ANTERIOR);
    Campo(dlg, Present::IDC_NUMERO_ANTERIOR)->SetInputData("A184F935");
    Campo(dlg, Present::IDC_ANIO_ANTERIOR)->SetInputData("1989");
    Pulsar(dlg, Present::IDC_FORMATO_ACTUAL);
    // Any character other than an underscore would be leftover data. The current field is
    // included: the number given at the start must not return when its format is chosen again.
    for (int id : {int(Present::IDC_NUMERO_ACTUAL), int(Present::IDC_NUMERO_ANTERIOR), int(Present::IDC_ANIO_ANTERIOR)})
        EXPECT_FALSE(Campo(dlg, id)->GetInputData().contains(QRegularExpression("[^_]"))) << id;
    EXPECT_TRUE(Habilitado(dlg, Present::IDC_NUMERO_ACTUAL));
    EXPECT_FALSE(Habilitado(dlg, Present::IDC_ANIO_ANTERIOR));
}

TEST_F(NumPresentDlg, BorrarAceptaSinNumero)
{
    Present dlg;
    dlg.SetNumero("A184F935/1989");
    dlg.SetFormatoActual(false);
    // Erasing closes with IDOK and an empty number, so a caller must not take IDOK to mean that
    // there is a number. The format chosen is kept.
    const int nResultado = Ejecutar(dlg, [&] { Pulsar(dlg, Present::IDC_BORRAR); });
    EXPECT_EQ(nResultado, IDOK);
    EXPECT_TRUE(dlg.GetNumero().isEmpty());
    EXPECT_FALSE(dlg.EsFormatoActual());
}

TEST_F(NumPresentDlg, SoloLecturaSoloCancela)
{
    // False opens the dialog read-only: the fields and both format buttons are disabled too, and
    // cancelling is the way out that leaves the number untouched.
    Present dlg(false);
    dlg.SetNumero("47-DIR8-PRE-PRE-03-000025");
    Abrir(dlg);
    for (int id :
         {Present::IDC_NUMERO_ACTUAL, Present::IDC_NUMERO_ANTERIOR, Present::IDC_ANIO_ANTERIOR,
          Present::IDC_FORMATO_ACTUAL, Present::IDC_FORMATO_ANTERIOR, Present::IDC_ACEPTAR, Present::IDC_BORRAR})
        EXPECT_FALSE(Habilitado(dlg, id)) << id;
    Pulsar(dlg, Present::IDC_CANCELAR);
    EXPECT_EQ(dlg.result(), IDCANCEL);
    EXPECT_EQ(dlg.GetNumero(), "47-DIR8-PRE-PRE-03-000025");
}

// ---- Protocol number -----------------------------------------------------------------------------

using Protocolo = CNumProtocoloDlg;

class NumProtocoloDlg : public ::testing::Test
{
protected:
    static CDateTimeOptCtrl* Fecha(const QWidget& dlg) { return Control<CDateTimeOptCtrl>(dlg, Protocolo::IDC_FECHA); }
    static QLineEdit* Numero(const QWidget& dlg) { return Control<QLineEdit>(dlg, Protocolo::IDC_NUM_PROTOCOLO); }
    static bool AceptarHabilitado(const QWidget& dlg) { return Boton(dlg, Protocolo::IDC_ACEPTAR)->isEnabled(); }
    // Midnight, a number of days from today. Relative dates keep the tests valid on any day, and
    // the fixed time lets whole values be compared.
    static QDateTime Dia(int nDesdeHoy) { return QDateTime(QDate::currentDate().addDays(nDesdeHoy), QTime(0, 0)); }

    CAppGrabadora app;
};

TEST_F(NumProtocoloDlg, ConFechaSinElegirHayQueElegirla)
{
    Protocolo dlg(true);
    dlg.SetNumProtocolo("1234");
    dlg.SetFechaDocumento(Dia(-3));
    // "N" marks the date as not chosen, so the field opens empty although a date was set, and the
    // number alone does not allow accepting.
    dlg.SetFechaSelected("N");
    dlg.show();
    EXPECT_EQ(Numero(dlg)->text(), "1234");
    EXPECT_FALSE(Fecha(dlg)->HayFecha());
    EXPECT_TRUE(Fecha(dlg)->isEnabled());
    EXPECT_FALSE(AceptarHabilitado(dlg));

    Fecha(dlg)->setFocus();
    // Pressing a key in the empty date field is enough to choose a date.
    PulsarTecla(Fecha(dlg), Qt::Key_Up);
    EXPECT_TRUE(Fecha(dlg)->HayFecha());
    EXPECT_TRUE(AceptarHabilitado(dlg));
    Numero(dlg)->clear();
    EXPECT_FALSE(AceptarHabilitado(dlg));
}

TEST_F(NumProtocoloDlg, LaFechaElegidaSeMuestraYHoySeAcepta)
{
    Protocolo dlg(true);
    dlg.SetNumProtocolo("98");
    dlg.SetProtocoloBis("S");
    dlg.SetFechaDocumento(Dia(0));
    dlg.SetFechaSelected("S");
    const int nResultado = Ejecutar(dlg, [&] {
        EXPECT_TRUE(Fecha(dlg)->HayFecha());
        EXPECT_EQ(Fecha(dlg)->GetTime().date(), QDate::currentDate());
        EXPECT_TRUE(Boton(dlg, Protocolo::IDC_BIS)->isChecked());
        // Continues after the "98" already there. The letter is dropped and the field stops at six
        // digits: 98 plus 7654 gives 987654, and the 321 is lost.
        Teclear(Numero(dlg), "76a54321");
        // The box was opened checked by "S", so one click turns the mark into "N".
        Boton(dlg, Protocolo::IDC_BIS)->click();
        Pulsar(dlg, Protocolo::IDC_ACEPTAR);
    });
    EXPECT_EQ(nResultado, IDOK);
    EXPECT_EQ(dlg.GetNumProtocolo(), "987654");
    EXPECT_EQ(dlg.GetProtocoloBis(), "N");
    EXPECT_EQ(dlg.GetFechaDocumento().date(), QDate::currentDate());
    EXPECT_EQ(dlg.GetFechaSelected(), "S");
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(NumProtocoloDlg, MananaSeRechaza)
{
    Protocolo dlg(true);
    dlg.SetNumProtocolo("98");
    dlg.SetFechaDocumento(Dia(1));
    dlg.SetFechaSelected("S");
    dlg.show();
    Pulsar(dlg, Protocolo::IDC_ACEPTAR);
    // The future date is refused on accepting, not while editing: the dialog stays open with its
    // values intact, and the user can correct or cancel. Today is still valid, as the previous
    // test shows.
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto, "La fecha del documento no puede ser superior a la fecha actual.");
    EXPECT_EQ(app.m_mensajes[0].tipo, unsigned(MB_OK | MB_ICONERROR));
    EXPECT_EQ(dlg.GetFechaSelected(), "S");
    EXPECT_EQ(dlg.GetFechaDocumento(), Dia(1));
    Pulsar(dlg, Protocolo::IDC_CANCELAR);
    EXPECT_EQ(dlg.result(), IDCANCEL);
}

TEST_F(NumProtocoloDlg, SinFechaBastaElNumero)
{
    // False means the date is not asked for: it is shown but disabled, without SetFechaSelected
    // having been called, and the number alone decides whether accepting is possible.
    Protocolo dlg(false);
    dlg.SetFechaDocumento(Dia(-10));
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Nº de Protocolo");
    EXPECT_FALSE(Fecha(dlg)->isEnabled());
    EXPECT_TRUE(Fecha(dlg)->HayFecha());
    EXPECT_EQ(Fecha(dlg)->GetTime(), Dia(-10));
    EXPECT_FALSE(AceptarHabilitado(dlg));
    Teclear(Numero(dlg), "5");
    EXPECT_TRUE(AceptarHabilitado(dlg));
    Pulsar(dlg, Protocolo::IDC_ACEPTAR);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.GetNumProtocolo(), "5");
    EXPECT_EQ(dlg.GetProtocoloBis(), "N");
}

} // namespace
