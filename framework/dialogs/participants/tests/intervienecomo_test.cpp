/*
 * Drives the role dialog of a declaration's participant through its real controls and checks what
 * it shows, refuses, stores and writes. Tests prepare code lists and rows in a test database, set
 * the dialog's public fields and hand Ejecutar an action that runs inside the modal loop. The
 * action reaches the controls by number; afterwards the test compares the returned code, the
 * public fields, the messages recorded in app and the PAINTERVIN rows. One fixture seeds a small
 * set of lists by hand, while the one near the end uses the lists a new database brings. Messages
 * pile up in app for a whole test, so a test with several openings has to clear them or expect the
 * sum.
 */
#include "participantesprueba.h"

#include "dialogs/participants/intervienecomodlg.h"
#include "document/tesaldoc.h"
#include "foundation/constantes.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

using Dlg = CIntervieneComoDlg;

// The role names serve as box captions, as entries of Roles and RolesOcupados and as rows of the
// form lists, so a box is matched by comparing its whole text with one of these.
const QString kSP = CONST_ROL_SUJETO_PASIVO;
const QString kTransmitente = CONST_ROL_TRANSMITENTE;
const QString kPresentador = CONST_ROL_PRESENTADOR;
const QString kCausante = CONST_ROL_CAUSANTE;
const QString kDonante = CONST_ROL_DONANTE;
const QString kConyugeDonante = CONST_ROL_CONYUGE_DONANTE;
const QString kConyugeSP = CONST_ROL_CONYUGE_SUJETO_PASIVO;

// Ages are measured at this date, not today's, which keeps the expected groups fixed: someone born
// on 1 January 1994 is 30 here in whatever year the tests run.
const QDateTime kDevengo(QDate(2024, 6, 15), QTime(0, 0));
const QString kNifPersona = QStringLiteral("11111111H");

// In box order. CajasVisibles walks this array, so its result can be compared directly with a
// form's role list, order included.
constexpr int kIdsRoles[] = {Dlg::IDC_ROL_1, Dlg::IDC_ROL_2, Dlg::IDC_ROL_3, Dlg::IDC_ROL_4, Dlg::IDC_ROL_5,
                             Dlg::IDC_ROL_6, Dlg::IDC_ROL_7, Dlg::IDC_ROL_8, Dlg::IDC_ROL_9};

// Controls carry their number as object name, and the search also matches by base class, so
// QAbstractButton or QWidget will do for T. The number must exist in the dialog: a miss is
// recorded as a failure, but the null pointer is still returned to the caller.
template <class T> T* Control(const QWidget& dlg, int id)
{
    T* control = dlg.findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Asks isHidden, the box's own state, so a box the dialog has put away is left out whatever the
// state of its parents.
QList<QCheckBox*> CajasVisibles(const Dlg& dlg)
{
    QList<QCheckBox*> cajas;
    for (int id : kIdsRoles)
        if (QCheckBox* caja = Control<QCheckBox>(dlg, id); !caja->isHidden())
            cajas << caja;
    return cajas;
}

QCheckBox* Rol(const Dlg& dlg, const QString& texto)
{
    for (QCheckBox* caja : CajasVisibles(dlg))
        if (caja->text() == texto)
            return caja;
    // A missing role fails the test but still gives the caller a real box, so that chains such as
    // Rol(...)->click() do not dereference null. It is a function static because a widget can only
    // be built once the application object exists.
    ADD_FAILURE() << "no role box " << qPrintable(texto);
    static QCheckBox ninguna;
    return &ninguna;
}

// Works for push buttons, radio buttons and check boxes alike. As click() does nothing on a
// disabled button, tests that need to accept while Aceptar is disabled call accept() themselves.
void Pulsar(const Dlg& dlg, int id)
{
    Control<QAbstractButton>(dlg, id)->click();
}

// Chooses an entry as the user does.
void Elegir(const Dlg& dlg, int id, const QString& texto)
{
    QComboBox* combo = Control<QComboBox>(dlg, id);
    const int i = combo->findText(texto);
    // A failed assertion leaves this function only; the calling action goes on with the combo
    // unchanged.
    ASSERT_GE(i, 0) << qPrintable(texto);
    combo->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand for handlers that listen to it.
    emit combo->activated(i);
}

bool Aceptable(const Dlg& dlg)
{
    return Control<QPushButton>(dlg, Dlg::IDC_ACEPTAR)->isEnabled();
}

QString Texto(const Dlg& dlg, int id)
{
    return Control<QLineEdit>(dlg, id)->text();
}

// Opens the dialog modally and does `accion` once it shows; closes it
// afterwards if the action did not.
int Ejecutar(Dlg& dlg, const std::function<void()>& accion)
{
    // The timer is set before DoModal because that call blocks: the zero delay lets the action run
    // as soon as the modal loop handles events. With the dialog as context, the call is dropped if
    // the dialog is destroyed first.
    QTimer::singleShot(0, &dlg, [&dlg, accion] {
        accion();
        // Without this the modal loop would not end after an action that only looks. It also
        // covers an ASSERT failing in the action, which leaves the action alone. The -1 differs
        // from both IDOK and IDCANCEL, so a test can tell that nobody pressed a button.
        if (dlg.isVisible())
            dlg.done(-1);
    });
    return dlg.DoModal();
}

// Fixture with hand-made lists of kinships, succession titles and wealth brackets, plus the roles
// of form 651 A2. Other forms get their roles in the test that uses them, under model and version
// joined, such as 620A1.
class IntervieneComo : public CParticipantesTest
{
protected:
    IntervieneComo()
    {
        const char* const parentescos[][3] = {
            {"I", "HI", "Hijo"},        {"I", "NI", "Nieto"},   {"II", "CO", "Cónyuge"},
            {"III", "NY", "Nuera/Yerno"}, {"III", "SO", "Sobrino"}, {"IV", "OT", "Otros"},
        };
        for (const auto& p : parentescos)
            Concepto(QStringLiteral("PAR"), QString::fromUtf8(p[0]), QString::fromUtf8(p[1]), QString::fromUtf8(p[2]));
        Concepto(QStringLiteral("TSU"), QString(), QStringLiteral("H"), QStringLiteral("Heredero"));
        Concepto(QStringLiteral("TSU"), QString(), QStringLiteral("L"), QStringLiteral("Legatario"));
        Concepto(QStringLiteral("TSU"), QString(), QStringLiteral("SV"), QStringLiteral("Sin vinculación"));
        // Only the brackets in force at the accrual date are offered.
        Concepto(QStringLiteral("PAT"), QStringLiteral("2010"), QStringLiteral("01"), QStringLiteral("Tramo de 2010"));
        // The three brackets share code 01 and differ in year and text, so the text shown tells
        // which one was taken. For the 2024 accrual it is that of 2020, the latest year not after
        // it.
        Concepto(QStringLiteral("PAT"), QStringLiteral("2020"), QStringLiteral("01"), QStringLiteral("Tramo de 2020"));
        Concepto(QStringLiteral("PAT"), QStringLiteral("2030"), QStringLiteral("01"), QStringLiteral("Tramo de 2030"));
        // Five roles, a number that the layout test counts on and that the availability test fills
        // up completely.
        RolesDelFormulario(QStringLiteral("651A2"), {kSP, kDonante, kPresentador, kConyugeDonante, kConyugeSP});
    }

    // Stores the declaration's taxpayer in the database, for tests where the dialog edits a spouse
    // and has to look the taxpayer up. The row has the fixed code 000000001, which the update then
    // addresses, so it is meant for one call per test.
    void SujetoPasivoDeLaDeclaracion(const QString& decl, const QString& parentesco, const QDate& nacimiento)
    {
        Interviniente(QStringLiteral("000000001"), decl, kSP, QStringLiteral("22222222J"));
        Sql(QStringLiteral("UPDATE PAINTERVIN SET CDPARENT = ?, DEFECHANAC = ? WHERE CDINTERVIN = '000000001'"),
            {parentesco, QDateTime(nacimiento, QTime(0, 0))});
    }
};

} // namespace

// ---- Role boxes and the read-only opening ----------------------------------------------

TEST_F(IntervieneComo, LasCajasSonLasDeLaListaDelFormularioHastaNueve)
{
    // Eleven roles for nine boxes: the list must be cut after Rol 9, keeping its order, and not
    // fail.
    QStringList once;
    for (int i = 1; i <= 11; ++i)
        once << QStringLiteral("Rol %1").arg(i);
    RolesDelFormulario(QStringLiteral("650A1"), once);
    RolesDelFormulario(QStringLiteral("650A2"), {kSP, kPresentador});

    Dlg dlg(QStringLiteral("650"), QStringLiteral("A1"), kDevengo, false, QStringLiteral("D1"));
    QStringList textos;
    Ejecutar(dlg, [&] {
        for (QCheckBox* caja : CajasVisibles(dlg))
            textos << caja->text();
    });
    EXPECT_EQ(textos, once.mid(0, 9));

    Dlg dos(QStringLiteral("650"), QStringLiteral("A2"), kDevengo, false, QStringLiteral("D1"));
    // Read-only still lets the user leave through Aceptar, with IDOK and the roles unchanged,
    // while Cancelar and the boxes are disabled.
    dos.SoloLectura = true;
    dos.Roles = {kPresentador};
    const int resultado = Ejecutar(dos, [&] {
        EXPECT_EQ(CajasVisibles(dos).size(), 2);
        for (QCheckBox* caja : CajasVisibles(dos))
            EXPECT_FALSE(caja->isEnabled());
        EXPECT_TRUE(Rol(dos, kPresentador)->isChecked());
        EXPECT_TRUE(Aceptable(dos));
        EXPECT_FALSE(Control<QPushButton>(dos, Dlg::IDC_CANCELAR)->isEnabled());
        Pulsar(dos, Dlg::IDC_ACEPTAR);
    });
    EXPECT_EQ(resultado, IDOK);
    EXPECT_EQ(dos.Roles, QStringList{kPresentador});
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(IntervieneComo, CadaRolSeLeeEnteroEnSuCaja)
{
    Dlg dlg(QStringLiteral("651"), QStringLiteral("A2"), kDevengo, false, QStringLiteral("D1"));
    Ejecutar(dlg, [&] {
        // Geometries are relative to the parent widget, so comparing the frame with the boxes is
        // valid only while the boxes are siblings of the frame and not its children.
        const QRect marco = Control<QGroupBox>(dlg, Dlg::IDC_GRUPO_ROLES)->geometry();
        const QList<QCheckBox*> cajas = CajasVisibles(dlg);
        ASSERT_EQ(cajas.size(), 5);
        for (QCheckBox* caja : cajas) {
            // The size hint is the room the full caption needs; a narrower box would cut the text.
            EXPECT_GE(caja->width(), caja->sizeHint().width()) << qPrintable(caja->text());
            EXPECT_TRUE(marco.contains(caja->geometry())) << qPrintable(caja->text());
            // Every pair is tested, the box itself excepted, since a rectangle intersects itself.
            for (QCheckBox* otra : cajas)
                EXPECT_TRUE(otra == caja || !otra->geometry().intersects(caja->geometry()))
                    << qPrintable(caja->text()) << " / " << qPrintable(otra->text());
        }
    });
}

TEST_F(IntervieneComo, SinSeccionElDialogoTerminaBajoLosBotones)
{
    RolesDelFormulario(QStringLiteral("650A1"), {kSP});
    RolesDelFormulario(QStringLiteral("620A1"), {kTransmitente});
    // One dialog for each layout: 650 has no extra section, 620 has the transmission one and 651
    // the kinship one. The expected heights grow in that order.
    Dlg sinSeccion(QStringLiteral("650"), QStringLiteral("A1"), kDevengo, false, QString());
    Dlg transmision(QStringLiteral("620"), QStringLiteral("A1"), kDevengo, false, QString());
    Dlg parentesco(QStringLiteral("651"), QStringLiteral("A2"), kDevengo, false, QString());
    for (Dlg* dlg : {&sinSeccion, &transmision, &parentesco}) {
        Ejecutar(*dlg, [&] {
            const QRect botones = Control<QPushButton>(*dlg, Dlg::IDC_ACEPTAR)->geometry();
            // Less than one button's height left below the buttons.
            EXPECT_LT(dlg->height() - botones.bottom(), botones.height());
            const QRect roles = Control<QGroupBox>(*dlg, Dlg::IDC_GRUPO_ROLES)->geometry();
            // A section that is shown must follow the roles frame with a gap smaller than a
            // button's height, so no hole is left where another form's section would be.
            for (int id : {Dlg::IDC_GRUPO_TRANSMISION, Dlg::IDC_GRUPO_PARENTESCO}) {
                QGroupBox* grupo = Control<QGroupBox>(*dlg, id);
                if (!grupo->isHidden()) {
                    EXPECT_LT(grupo->y() - roles.bottom(), botones.height());
                }
            }
        });
    }
    // The dialog is closed by now, so isVisible would be false for any control. isVisibleTo
    // answers whether the group would show if the dialog did.
    EXPECT_FALSE(Control<QGroupBox>(sinSeccion, Dlg::IDC_GRUPO_COEFICIENTE)->isVisibleTo(&sinSeccion));
    EXPECT_LT(sinSeccion.height(), transmision.height());
    EXPECT_LT(transmision.height(), parentesco.height());
}

// ---- Coefficient and transmission ----------------------------------------------------------

TEST_F(IntervieneComo, TransmisionParcialDelFormulario620)
{
    RolesDelFormulario(QStringLiteral("620A1"), {kSP, kTransmitente, kPresentador});
    Dlg dlg(QStringLiteral("620"), QStringLiteral("A1"), kDevengo, false, QStringLiteral("D1"));
    // One transferor is already in the declaration, not counting this participant. The -1 in the
    // next line means that no percentage has been given.
    dlg.NumTransmitentes = 1;
    dlg.DatosIntervencion.Porcentaje = -1;
    const int resultado = Ejecutar(dlg, [&] {
        EXPECT_FALSE(Aceptable(dlg));
        Rol(dlg, kTransmitente)->click();
        // Ticking the transferor selects the total transmission and fills in 100,00, which is
        // enough to enable Aceptar.
        EXPECT_TRUE(Control<QRadioButton>(dlg, Dlg::IDC_TOTAL)->isChecked());
        EXPECT_EQ(Texto(dlg, Dlg::IDC_PORC_TOTAL), QStringLiteral("100,00"));
        EXPECT_TRUE(Aceptable(dlg));

        Pulsar(dlg, Dlg::IDC_PARCIAL);
        // Moving to partial empties the total's text and enables the other field. Aceptar stays
        // disabled until that field holds a number.
        EXPECT_EQ(Texto(dlg, Dlg::IDC_PORC_TOTAL), QString());
        EXPECT_TRUE(Control<QLineEdit>(dlg, Dlg::IDC_PORC_PARCIAL)->isEnabled());
        EXPECT_FALSE(Aceptable(dlg));
        Control<QLineEdit>(dlg, Dlg::IDC_PORC_PARCIAL)->setText(QStringLiteral("40"));
        EXPECT_TRUE(Aceptable(dlg));
        Pulsar(dlg, Dlg::IDC_ACEPTAR);
    });
    EXPECT_EQ(resultado, IDOK);
    EXPECT_FALSE(dlg.DatosIntervencion.Igualitaria);
    EXPECT_EQ(dlg.DatosIntervencion.Porcentaje, 40.0);
    // The equal share does not apply to this form and stays at -1. The count of transferors goes
    // from 1 to 2 because accepting adds this participant.
    EXPECT_EQ(dlg.DatosIntervencion.PorcentajeIgual, -1.0);
    EXPECT_EQ(dlg.NumTransmitentes, 2);
    EXPECT_EQ(dlg.Roles, QStringList{kTransmitente});
}

TEST_F(IntervieneComo, PorcentajeMayorQueCienSeRechaza)
{
    RolesDelFormulario(QStringLiteral("620A1"), {kTransmitente});
    Dlg dlg(QStringLiteral("620"), QStringLiteral("A1"), kDevengo, false, QStringLiteral("D1"));
    dlg.Roles = {kTransmitente};
    dlg.DatosIntervencion.Igualitaria = false;
    const QString fueraDeRango = QStringLiteral("Por favor, introduzca un número entre 0 y 100.");
    const int resultado = Ejecutar(dlg, [&] {
        // Focus events reach only the active window, and the check under test runs when the field
        // loses the focus. The pending events are processed before the text is set, so that the
        // field has really had the focus first.
        QApplication::setActiveWindow(&dlg);
        auto* parcial = Control<QLineEdit>(dlg, Dlg::IDC_PORC_PARCIAL);
        parcial->setFocus();
        QApplication::processEvents();
        parcial->setText(QStringLiteral("100,01"));
        // Leaving the field triggers the check. The waits that follow allow the message and the
        // return of the focus to arrive later through the event loop.
        Control<QRadioButton>(dlg, Dlg::IDC_PARCIAL)->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Textos() == QStringList{fueraDeRango}; })) << qPrintable(Textos().join(u'|'));
        EXPECT_TRUE(QTest::qWaitFor([&] { return parcial->hasFocus(); }));
        // Straight to OK, the value is refused all the same.
        Pulsar(dlg, Dlg::IDC_ACEPTAR);
        // click() does not move the focus, so this refusal comes from the acceptance itself and
        // not from leaving the field. It adds the second message and the dialog stays open.
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(Textos().size(), 2);
        EXPECT_EQ(Textos().value(1), fueraDeRango);
        // The upper limit is included: 100,01 was refused and 100 is accepted.
        parcial->setText(QStringLiteral("100"));
        Pulsar(dlg, Dlg::IDC_ACEPTAR);
    });
    EXPECT_EQ(resultado, IDOK);
    EXPECT_EQ(dlg.DatosIntervencion.Porcentaje, 100.0);
}

TEST_F(IntervieneComo, ParticipacionIgualitariaDel601)
{
    RolesDelFormulario(QStringLiteral("601A1"), {kSP, kTransmitente, kPresentador});
    Dlg dlg(QStringLiteral("601"), QStringLiteral("A1"), kDevengo, false, QStringLiteral("D1"));
    // Three taxpayers besides this one make four equal shares, 100 / 4 = 25,00. On accepting, the
    // count becomes 4.
    dlg.NumSujetosPasivos = 3;
    const int resultado = Ejecutar(dlg, [&] {
        Rol(dlg, kSP)->click();
        EXPECT_EQ(Texto(dlg, Dlg::IDC_PORC_IGUALITARIA), QStringLiteral("25,00"));
        // The section shows the share but stays closed.
        EXPECT_FALSE(Control<QRadioButton>(dlg, Dlg::IDC_IGUALITARIA)->isEnabled());
        EXPECT_FALSE(Control<QLineEdit>(dlg, Dlg::IDC_PORC_NO_IGUALITARIA)->isEnabled());
        Pulsar(dlg, Dlg::IDC_ACEPTAR);
    });
    EXPECT_EQ(resultado, IDOK);
    EXPECT_EQ(dlg.NumSujetosPasivos, 4);
    EXPECT_TRUE(dlg.DatosIntervencion.Igualitaria);
}

// ---- Role rules ------------------------------------------------------------------------------

TEST_F(IntervieneComo, RolesIncompatiblesEnUnSoloMensaje)
{
    RolesDelFormulario(QStringLiteral("655A1"), {kSP, kCausante, kDonante});
    Dlg dlg(QStringLiteral("655"), QStringLiteral("A1"), kDevengo, false, QStringLiteral("D1"));
    // Three roles that exclude each other form three pairs. Each pair gives one line, and all
    // lines must arrive in a single message box.
    dlg.Roles = {kSP, kCausante, kDonante};
    const int resultado = Ejecutar(dlg, [&] {
        Pulsar(dlg, Dlg::IDC_ACEPTAR);
        EXPECT_TRUE(dlg.isVisible());
        Pulsar(dlg, Dlg::IDC_CANCELAR);
    });
    EXPECT_EQ(resultado, IDCANCEL);
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes.at(0).texto,
              QStringLiteral("Un interviniente no puede ser Causante y Donante al mismo tiempo.\n"
                             "Un interviniente no puede ser Sujeto Pasivo y Causante al mismo tiempo.\n"
                             "Un interviniente no puede ser Sujeto Pasivo y Donante al mismo tiempo.\n"));
    EXPECT_EQ(app.m_mensajes.at(0).tipo, unsigned(MB_OK | MB_ICONERROR));
    // Neither the refusal nor the cancelling changes the roles the caller set.
    EXPECT_EQ(dlg.Roles, (QStringList{kSP, kCausante, kDonante}));
}

TEST_F(IntervieneComo, SinRolElegidoNoSeAcepta)
{
    RolesDelFormulario(QStringLiteral("650A1"), {kSP});
    Dlg dlg(QStringLiteral("650"), QStringLiteral("A1"), kDevengo, false, QStringLiteral("D1"));
    Ejecutar(dlg, [&] {
        EXPECT_FALSE(Aceptable(dlg));
        // Aceptar is disabled here, so a click would do nothing; Enter can still reach accept(),
        // which therefore has to check for itself.
        dlg.accept(); // Enter
        EXPECT_TRUE(dlg.isVisible());
    });
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "No hay ningún tipo de intervención seleccionado. Seleccione al menos uno.")});
}

TEST_F(IntervieneComo, RolUnicoDeOtroParticipanteSeCierra)
{
    RolesDelFormulario(QStringLiteral("A65A1"), {kSP, kCausante, kPresentador});
    Dlg dlg(QStringLiteral("A65"), QStringLiteral("A1"), kDevengo, false, QStringLiteral("D1"));
    // Both roles are held by others, but only the deceased is limited to one person. Its box is
    // closed while the taxpayer's stays open.
    dlg.RolesOcupados = {kCausante, kSP};
    Ejecutar(dlg, [&] {
        EXPECT_FALSE(Rol(dlg, kCausante)->isEnabled());
        EXPECT_FALSE(Rol(dlg, kCausante)->isChecked());
        EXPECT_TRUE(Rol(dlg, kSP)->isEnabled()); // several taxpayers may exist
    });
    // The participant who holds it keeps it.
    dlg.Roles = {kCausante};
    // Second opening of the same object: the roles are read again from Roles. The box is ticked
    // but still disabled, so the holder cannot drop the role by accident.
    Ejecutar(dlg, [&] {
        EXPECT_FALSE(Rol(dlg, kCausante)->isEnabled());
        EXPECT_TRUE(Rol(dlg, kCausante)->isChecked());
    });
}

TEST_F(IntervieneComo, HayRolesDisponiblesSinAbrirElDialogo)
{
    Dlg dlg(QStringLiteral("651"), QStringLiteral("A2"), kDevengo, false, QStringLiteral("D1"));
    // All five roles of the form are taken, the taxpayer twice, and nothing is left to offer.
    dlg.RolesOcupados = {kSP, kDonante, kPresentador, kConyugeDonante, kConyugeSP, kSP};
    EXPECT_FALSE(dlg.HayRolesDisponibles());
    // A sixth role is added to the form's list between two calls on the same object, so the answer
    // must come from the list as it is now and not from a copy kept since construction.
    Concepto(QStringLiteral("TIN"), QStringLiteral("651A2"), QStringLiteral("99"), CONST_ROL_OTRO_ADQUIRENTE);
    EXPECT_TRUE(dlg.HayRolesDisponibles());

    // A form whose one role is the taxpayer still has something to offer when that role is taken,
    // since a declaration may have several taxpayers.
    RolesDelFormulario(QStringLiteral("650A1"), {kSP});
    Dlg sinUnicos(QStringLiteral("650"), QStringLiteral("A1"), kDevengo, false, QStringLiteral("D1"));
    sinUnicos.RolesOcupados = {kSP};
    EXPECT_TRUE(sinUnicos.HayRolesDisponibles());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(IntervieneComo, AvisoDeGananciales651SoloDesdeLaVersionA2)
{
    RolesDelFormulario(QStringLiteral("651A1"), {kSP, kDonante});
    RolesDelFormulario(QStringLiteral("651A3"), {kSP, kDonante});
    const struct
    {
        const char* version;
        int avisos;
    } casos[] = {{"A1", 0}, {"A2", 2}, {"A3", 2}};
    for (const auto& caso : casos) {
        // The recording host outlives the loop's dialogs, so the notices of one version would be
        // counted again for the next.
        app.m_mensajes.clear();
        Dlg dlg(QStringLiteral("651"), QString::fromLatin1(caso.version), kDevengo, false, QStringLiteral("D1"));
        Ejecutar(dlg, [&] {
            // Ticked, unticked, ticked again: one notice per click while ticked.
            for (int i = 0; i < 3; ++i)
                Rol(dlg, kDonante)->click();
        });
        EXPECT_EQ(Textos().count(QStringLiteral("Si la donación se realiza por una sociedad de gananciales deberán "
                                                "cumplimentarse dos autoliquidaciones.")),
                  caso.avisos)
            << caso.version;
    }
}

TEST_F(IntervieneComo, ConyugesDel651)
{
    const QString antes = QStringLiteral("Por favor, introduzca antes el sujeto pasivo.");
    Dlg dlg(QStringLiteral("651"), QStringLiteral("A2"), kDevengo, false, QStringLiteral("D1"));
    Ejecutar(dlg, [&] {
        // No taxpayer has been counted yet, so the box unticks itself and the message says what
        // has to come first.
        Rol(dlg, kConyugeSP)->click();
        EXPECT_FALSE(Rol(dlg, kConyugeSP)->isChecked());
    });
    EXPECT_EQ(Textos(), QStringList{antes});

    // With a taxpayer, each spouse's notice comes once.
    app.m_mensajes.clear();
    dlg.NumSujetosPasivos = 1;
    Ejecutar(dlg, [&] {
        Rol(dlg, kConyugeDonante)->click();
        // Ticking and unticking another role runs the dialog's rules again while the donor's
        // spouse stays ticked. The two messages expected below are those of the first click and
        // must not be repeated.
        Rol(dlg, kPresentador)->click();
        Rol(dlg, kPresentador)->click();
        EXPECT_TRUE(Rol(dlg, kConyugeDonante)->isChecked());
    });
    ASSERT_EQ(app.m_mensajes.size(), 2);
    EXPECT_TRUE(Textos().at(0).startsWith(QStringLiteral("Deberá cumplimentar los datos del Cónyuge del Donante")));
    EXPECT_TRUE(Textos().at(0).endsWith(QStringLiteral("deberá cumplimentar dos autoliquidaciones.\n")));
    EXPECT_EQ(Textos().at(1), QStringLiteral("Señale el parentesco del Sujeto Pasivo con el Cónyuge del Donante."));

    // The taxpayer of the opening cannot add a spouse of either kind.
    app.m_mensajes.clear();
    // The one taxpayer counted is the participant being edited, who cannot be his own spouse, so
    // the answer is the same as with no taxpayer.
    dlg.Roles = {kSP};
    Ejecutar(dlg, [&] {
        Rol(dlg, kConyugeSP)->click();
        EXPECT_FALSE(Rol(dlg, kConyugeSP)->isChecked());
    });
    EXPECT_EQ(Textos(), QStringList{antes});
    app.m_mensajes.clear();
    // With the same count but another participant, the spouse is accepted and only the explanatory
    // notice appears.
    dlg.Roles = {};
    Ejecutar(dlg, [&] { Rol(dlg, kConyugeSP)->click(); });
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_TRUE(Textos().at(0).startsWith(
        QStringLiteral("Deberá cumplimentar los datos del Cónyuge del Sujeto Pasivo sólo en el caso")));
}

TEST_F(IntervieneComo, BloqueoDelSujetoPasivoHastaCerrar)
{
    Dlg dlg(QStringLiteral("651"), QStringLiteral("A2"), kDevengo, false, QStringLiteral("D1"));
    dlg.Roles = {kSP};
    // The lock is asked for before DoModal and lasts for one opening. Closing ends it, even by
    // cancelling, so it must be asked for again when the next opening needs it.
    dlg.BloquearSujetoPasivo();
    Ejecutar(dlg, [&] {
        EXPECT_TRUE(Rol(dlg, kSP)->isChecked());
        EXPECT_FALSE(Rol(dlg, kSP)->isEnabled());
        Pulsar(dlg, Dlg::IDC_CANCELAR);
    });
    Ejecutar(dlg, [&] { EXPECT_TRUE(Rol(dlg, kSP)->isEnabled()); });
}

TEST_F(IntervieneComo, ComprobacionesAlAceptar)
{
    RolesDelFormulario(QStringLiteral("620A1"), {kTransmitente});
    Dlg parcial(QStringLiteral("620"), QStringLiteral("A1"), kDevengo, false, QStringLiteral("D1"));
    parcial.Roles = {kTransmitente};
    parcial.DatosIntervencion.Igualitaria = false;
    // Partial transmission with no percentage: the field opens empty, Aceptar is disabled and
    // accept() explains what is missing.
    parcial.DatosIntervencion.Porcentaje = -1;
    Ejecutar(parcial, [&] {
        EXPECT_FALSE(Aceptable(parcial));
        parcial.accept(); // Enter
        EXPECT_TRUE(parcial.isVisible());
    });

    Dlg futuro(QStringLiteral("651"), QStringLiteral("A2"), kDevengo, false, QStringLiteral("D1"));
    futuro.Roles = {kPresentador, kDonante};
    futuro.Nif = kNifPersona;
    // The birth date is compared with today, not with the accrual. Two days ahead remain in the
    // future even if midnight passes during the test.
    futuro.DatosIntervencion.FechaNacimiento = QDateTime::currentDateTime().addDays(2);
    futuro.DatosIntervencion.Parentesco = QStringLiteral("OT");
    futuro.DatosIntervencion.Grupo = QStringLiteral("IV");
    Ejecutar(futuro, [&] {
        // The birth date does not count for enabling Aceptar; it is checked only on accepting.
        EXPECT_TRUE(Aceptable(futuro));
        Pulsar(futuro, Dlg::IDC_ACEPTAR);
        EXPECT_TRUE(futuro.isVisible());
    });
    // One message from each dialog, in order. The donor was already ticked when the second one
    // opened, and that raises no joint-property notice: it belongs to the click.
    EXPECT_EQ(Textos(),
              (QStringList{QStringLiteral("Por favor, introduzca el porcentaje de Transmisión Parcial."),
                           QStringLiteral("La fecha de nacimiento no puede ser superior a la fecha actual.")}));
    EXPECT_EQ(futuro.Roles, (QStringList{kPresentador, kDonante}));
}

// ---- Kinship, group and succession title -------------------------------------------------

TEST_F(IntervieneComo, LosTramosDePatrimonioVanEnSuOrden)
{
    // The shipped brackets of 2008, in force at a 2009 accrual, stored in
    // another order.
    const char* const tramos2008[][2] = {
        {"Tramo3", "De más de 2.007.380,43 a 4.020.770,98 euros"},
        {"Tramo1", "De 0 a 402.678,11 euros"},
        {"Tramo4", "Más de 4.020.770,98 euros"},
        {"Tramo2", "De más de 402.678,11 a 2.007.380,43 euros"},
    };
    for (const auto& [sCodigo, sTramo] : tramos2008)
        Concepto(QStringLiteral("PAT"), QStringLiteral("2008"), QString::fromUtf8(sCodigo), QString::fromUtf8(sTramo));
    // At a 2009 accrual the latest year not after it is 2008, so the fixture's brackets of 2010,
    // 2020 and 2030 must stay out of the list.
    Dlg dlg(QStringLiteral("651"), QStringLiteral("A2"), QDateTime(QDate(2009, 6, 15), QTime(0, 0)), false,
            QStringLiteral("D1"));
    dlg.Roles = {kSP};
    QStringList tramos;
    Ejecutar(dlg, [&] {
        QComboBox* combo = Control<QComboBox>(dlg, Dlg::IDC_PATRIMONIO);
        for (int i = 0; i < combo->count(); ++i)
            tramos << combo->itemText(i);
    });
    EXPECT_EQ(tramos, (QStringList{QStringLiteral("De 0 a 402.678,11 euros"),
                                   QStringLiteral("De más de 402.678,11 a 2.007.380,43 euros"),
                                   QStringLiteral("De más de 2.007.380,43 a 4.020.770,98 euros"),
                                   QStringLiteral("Más de 4.020.770,98 euros")}));
}

TEST_F(IntervieneComo, GrupoDelDescendienteSigueLaEdadAlDevengo)
{
    Dlg dlg(QStringLiteral("651"), QStringLiteral("A2"), kDevengo, false, QStringLiteral("D1"));
    dlg.Roles = {kSP};
    dlg.Nif = kNifPersona;
    // Turns 15 on the very day of the accrual: a child under 21, group I.
    dlg.DatosIntervencion.FechaNacimiento = QDateTime(QDate(2009, 6, 15), QTime(0, 0));
    dlg.DatosIntervencion.Patrimonio = QStringLiteral("01");
    const int resultado = Ejecutar(dlg, [&] {
        EXPECT_EQ(Control<QComboBox>(dlg, Dlg::IDC_PATRIMONIO)->currentText(), QStringLiteral("Tramo de 2020"));
        Elegir(dlg, Dlg::IDC_PARENTESCO, QStringLiteral("Hijo"));
        EXPECT_EQ(Texto(dlg, Dlg::IDC_GRUPO), QStringLiteral("I"));
        // Turns 21 on the day of the accrual, which already counts as group II. Changing the date
        // alone must recalculate the group, without choosing the kinship again.
        Control<CDateTimeOptCtrl>(dlg, Dlg::IDC_FECHA_NACIMIENTO)->setDate(QDate(2003, 6, 15));
        EXPECT_EQ(Texto(dlg, Dlg::IDC_GRUPO), QStringLiteral("II"));
        Elegir(dlg, Dlg::IDC_PARENTESCO, QStringLiteral("Sobrino"));
        // A nephew is in group III at any age; going back to child brings the age rule back.
        EXPECT_EQ(Texto(dlg, Dlg::IDC_GRUPO), QStringLiteral("III"));
        Elegir(dlg, Dlg::IDC_PARENTESCO, QStringLiteral("Hijo"));
        EXPECT_TRUE(Aceptable(dlg));
        Pulsar(dlg, Dlg::IDC_ACEPTAR);
    });
    EXPECT_EQ(resultado, IDOK);
    EXPECT_EQ(dlg.DatosIntervencion.Parentesco, QStringLiteral("HI"));
    EXPECT_EQ(dlg.DatosIntervencion.Grupo, QStringLiteral("II"));
    EXPECT_EQ(dlg.DatosIntervencion.FechaNacimiento.date(), QDate(2003, 6, 15));
    EXPECT_EQ(dlg.DatosIntervencion.Patrimonio, QStringLiteral("01"));

    // Reopened as a child of group II, the kinship shows under group I.
    Ejecutar(dlg, [&] {
        EXPECT_EQ(Control<QComboBox>(dlg, Dlg::IDC_PARENTESCO)->currentText(), QStringLiteral("Hijo"));
        EXPECT_EQ(Texto(dlg, Dlg::IDC_GRUPO), QStringLiteral("II"));
    });
}

TEST_F(IntervieneComo, ElConyugeDelDonanteTomaLaEdadDelSujetoPasivo)
{
    SujetoPasivoDeLaDeclaracion(QStringLiteral("D1"), QStringLiteral("HI"), QDate(1994, 1, 1)); // 30
    const struct
    {
        const char* decl;
        const char* grupo;
    } casos[] = {{"D1", "II"}, {"D3", ""}}; // D3 has no taxpayer
    for (const auto& caso : casos) {
        Dlg dlg(QStringLiteral("651"), QStringLiteral("A2"), kDevengo, false, QString::fromLatin1(caso.decl));
        dlg.Roles = {kConyugeDonante};
        // Set for both declarations so that the spouse role is allowed; the age itself has to come
        // from the taxpayer's row, which D3 does not have.
        dlg.NumSujetosPasivos = 1;
        dlg.Nif = QStringLiteral("33333333P");
        Ejecutar(dlg, [&] {
            // The date of the spouse, today's, plays no part.
            Control<CDateTimeOptCtrl>(dlg, Dlg::IDC_FECHA_NACIMIENTO)->setDate(QDate(2020, 1, 1));
            // At the spouse's own age, 4, a grandchild would be in group I. The taxpayer's 30
            // years give II, and without a taxpayer the group stays empty.
            Elegir(dlg, Dlg::IDC_PARENTESCO, QStringLiteral("Nieto"));
            EXPECT_EQ(Texto(dlg, Dlg::IDC_GRUPO), QString::fromLatin1(caso.grupo)) << caso.decl;
        });
    }
}

TEST_F(IntervieneComo, ElConyugeDelSujetoPasivoVeSuParentescoDerivado)
{
    SujetoPasivoDeLaDeclaracion(QStringLiteral("D1"), QStringLiteral("HI"), QDate(1994, 1, 1));
    Dlg dlg(QStringLiteral("651"), QStringLiteral("A2"), kDevengo, false, QStringLiteral("D1"));
    dlg.Roles = {kConyugeSP};
    dlg.NumSujetosPasivos = 1;
    Ejecutar(dlg, [&] {
        auto* parentesco = Control<QComboBox>(dlg, Dlg::IDC_PARENTESCO);
        // The kinship is not the user's to choose: the taxpayer's row says child, so the spouse is
        // a son- or daughter-in-law, group III.
        EXPECT_FALSE(parentesco->isEnabled());
        EXPECT_EQ(parentesco->currentText(), QStringLiteral("Nuera/Yerno"));
        EXPECT_EQ(Texto(dlg, Dlg::IDC_GRUPO), QStringLiteral("III"));
    });
}

TEST_F(IntervieneComo, LasFilasDeLosConyugesSeEscribenAlGuardarAlSujetoPasivo)
{
    Interviniente(QStringLiteral("000000009"), QStringLiteral("D1"), kConyugeSP, QStringLiteral("44444444A"));
    Interviniente(QStringLiteral("000000010"), QStringLiteral("D1"), kConyugeDonante, QStringLiteral("55555555K"));
    // A group that the taxpayer's age will contradict, so that the later rewrite can be seen.
    Sql(QStringLiteral("UPDATE PAINTERVIN SET CDPARENT = 'NI', CDGRUPO = 'I' WHERE CDINTERVIN = '000000010'"));
    Dlg dlg(QStringLiteral("651"), QStringLiteral("A2"), kDevengo, false, QStringLiteral("D1"));
    dlg.Roles = {kSP};
    dlg.Nif = kNifPersona;
    dlg.DatosIntervencion.FechaNacimiento = QDateTime(QDate(1990, 1, 1), QTime(0, 0));
    dlg.DatosIntervencion.Parentesco = QStringLiteral("SO");
    dlg.DatosIntervencion.Grupo = QStringLiteral("III");
    dlg.DatosIntervencion.Patrimonio = QStringLiteral("01");
    // Accepting only prepares the changes to the spouses' rows. The caller saves the taxpayer
    // first and then calls EscribirConyuges.
    const int resultado = Ejecutar(dlg, [&] { Pulsar(dlg, Dlg::IDC_ACEPTAR); });
    EXPECT_EQ(resultado, IDOK);
    // Nothing is written before the taxpayer is.
    EXPECT_TRUE(Columna(QStringLiteral("000000009"), QStringLiteral("CDPARENT")).isNull());
    EXPECT_EQ(Columna(QStringLiteral("000000010"), QStringLiteral("CDGRUPO")), QStringLiteral("I"));

    dlg.EscribirConyuges();
    // The taxpayer is a nephew, SO, and a nephew's spouse falls under others, group IV.
    EXPECT_EQ(Columna(QStringLiteral("000000009"), QStringLiteral("CDPARENT")), QStringLiteral("OT"));
    EXPECT_EQ(Columna(QStringLiteral("000000009"), QStringLiteral("CDGRUPO")), QStringLiteral("IV"));
    EXPECT_FALSE(Columna(QStringLiteral("000000009"), QStringLiteral("FETIMESTAMP")).isNull());
    // The donor's spouse, a grandchild, follows the taxpayer's age (34).
    EXPECT_EQ(Columna(QStringLiteral("000000010"), QStringLiteral("CDPARENT")), QStringLiteral("NI"));
    EXPECT_EQ(Columna(QStringLiteral("000000010"), QStringLiteral("CDGRUPO")), QStringLiteral("II"));

    // A cancelled opening leaves nothing to write.
    Sql(QStringLiteral("UPDATE PAINTERVIN SET CDPARENT = NULL WHERE CDINTERVIN = '000000009'"));
    // The column is null again and the dialog still carries the taxpayer's data, so a write left
    // over from the accepted opening would show here.
    Ejecutar(dlg, [&] { Pulsar(dlg, Dlg::IDC_CANCELAR); });
    dlg.EscribirConyuges();
    EXPECT_TRUE(Columna(QStringLiteral("000000009"), QStringLiteral("CDPARENT")).isNull());
}

TEST_F(IntervieneComo, SujetoPasivoSociedadEsDeParentescoOtros)
{
    RolesDelFormulario(QStringLiteral("A65A1"), {kSP, kCausante, kPresentador});
    Dlg dlg(QStringLiteral("A65"), QStringLiteral("A1"), kDevengo, false, QStringLiteral("D1"));
    dlg.Roles = {kSP};
    // A NIF that begins with B belongs to a company, which has no age, wealth bracket or
    // disability. Kinship is fixed to others, group IV, and only the succession title is left to
    // choose.
    dlg.Nif = QStringLiteral("B12345678");
    Ejecutar(dlg, [&] {
        auto* parentesco = Control<QComboBox>(dlg, Dlg::IDC_PARENTESCO);
        EXPECT_FALSE(parentesco->isEnabled());
        EXPECT_EQ(parentesco->currentText(), QStringLiteral("Otros"));
        EXPECT_EQ(Texto(dlg, Dlg::IDC_GRUPO), QStringLiteral("IV"));
        EXPECT_FALSE(Control<QWidget>(dlg, Dlg::IDC_FECHA_NACIMIENTO)->isEnabled());
        EXPECT_FALSE(Control<QWidget>(dlg, Dlg::IDC_PATRIMONIO)->isEnabled());
        EXPECT_FALSE(Control<QWidget>(dlg, Dlg::IDC_MINUSVALIA)->isEnabled());
        EXPECT_TRUE(Control<QWidget>(dlg, Dlg::IDC_TITULO_SUCESORIO)->isEnabled());
    });
}

TEST_F(IntervieneComo, MinusvaliaYLegatarioDelFormularioA65)
{
    RolesDelFormulario(QStringLiteral("A65A1"), {kSP, kCausante, kPresentador});
    Dlg dlg(QStringLiteral("A65"), QStringLiteral("A1"), kDevengo, false, QStringLiteral("D1"));
    dlg.Roles = {kSP};
    dlg.Nif = kNifPersona;
    dlg.DatosIntervencion.FechaNacimiento = QDateTime(QDate(1980, 5, 5), QTime(0, 0));
    dlg.DatosIntervencion.Parentesco = QStringLiteral("OT");
    dlg.DatosIntervencion.Grupo = QStringLiteral("IV");
    dlg.DatosIntervencion.Patrimonio = QStringLiteral("01");
    const int resultado = Ejecutar(dlg, [&] {
        auto* grado33 = Control<QRadioButton>(dlg, Dlg::IDC_MINUSVALIA_33);
        auto* grado65 = Control<QRadioButton>(dlg, Dlg::IDC_MINUSVALIA_65);
        EXPECT_FALSE(grado33->isChecked() || grado65->isChecked());
        Pulsar(dlg, Dlg::IDC_MINUSVALIA);
        // Ticking the disability selects the 33 degree by itself; unticking clears both degrees
        // and disables them, so the 65 chosen before is not remembered and has to be pressed
        // again.
        EXPECT_TRUE(grado33->isChecked());
        Pulsar(dlg, Dlg::IDC_MINUSVALIA_65);
        Pulsar(dlg, Dlg::IDC_MINUSVALIA);
        EXPECT_FALSE(grado33->isChecked() || grado65->isChecked());
        EXPECT_FALSE(grado65->isEnabled());
        Pulsar(dlg, Dlg::IDC_MINUSVALIA);
        Pulsar(dlg, Dlg::IDC_MINUSVALIA_65);
        // In this form the succession title is required, and everything else is already filled in.
        EXPECT_FALSE(Aceptable(dlg)); // no title yet
        Elegir(dlg, Dlg::IDC_TITULO_SUCESORIO, QStringLiteral("Legatario"));
        Pulsar(dlg, Dlg::IDC_ACEPTAR);
    });
    EXPECT_EQ(resultado, IDOK);
    EXPECT_TRUE(dlg.DatosIntervencion.Minusvalia);
    EXPECT_TRUE(dlg.DatosIntervencion.Minusvalia65);
    // The code is stored, not the text. The one message expected reminds a legatee of the annex to
    // fill in.
    EXPECT_EQ(dlg.DatosIntervencion.TituloSucesorio, QStringLiteral("L"));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "Debe cumplimentar sus bienes y derechos legados en el Apartado P del Anexo 7.")});
}

TEST_F(IntervieneComo, TituloRechazadoPorLosAnexosDelSujetoPasivo)
{
    RolesDelFormulario(QStringLiteral("A65A1"), {kSP, kCausante, kPresentador});
    // Two annexes name this taxpayer and the third names another NIF, so the message must list two
    // and leave the third out.
    Sql(QStringLiteral("INSERT INTO FUBIEACD (CDDECLAR, NUMORDEN, DENIFSUJPASIVO) VALUES ('D1', 1, ?)"), {kNifPersona});
    Sql(QStringLiteral("INSERT INTO FUBIERBF (CDDECLAR, NUMORDEN, DENIFSUJPASIVO) VALUES ('D1', 1, ?)"), {kNifPersona});
    Sql(QStringLiteral("INSERT INTO FUBIEBAP (CDDECLAR, NUMORDEN, DENIFSUJPASIVO) VALUES ('D1', 1, '99999999R')"));
    Dlg dlg(QStringLiteral("A65"), QStringLiteral("A1"), kDevengo, false, QStringLiteral("D1"));
    dlg.Roles = {kSP};
    dlg.Nif = kNifPersona;
    dlg.DatosIntervencion.TituloSucesorio = QStringLiteral("H");
    Ejecutar(dlg, [&] {
        auto* titulo = Control<QComboBox>(dlg, Dlg::IDC_TITULO_SUCESORIO);
        EXPECT_EQ(titulo->currentText(), QStringLiteral("Heredero"));
        Elegir(dlg, Dlg::IDC_TITULO_SUCESORIO, QStringLiteral("Sin vinculación"));
        // The refused choice is undone: the combo goes back to the title it had, not to an empty
        // entry.
        EXPECT_EQ(titulo->currentText(), QStringLiteral("Heredero"));
        // Legatee is checked against its own annex only.
        Elegir(dlg, Dlg::IDC_TITULO_SUCESORIO, QStringLiteral("Legatario"));
        // No message comes with this choice. The dialog is closed without accepting, so the count
        // below stays at one.
        EXPECT_EQ(titulo->currentText(), QStringLiteral("Legatario"));
    });
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes.at(0).texto,
              QStringLiteral("No se pudo completar la operación. El sujeto pasivo está siendo utilizado en los "
                             "siguientes anexos:\n\nAnexo 6.K -> Acumulación de Donaciones.\n"
                             "Anexo 7.O -> Reducciones por beneficios fiscales.\n"));
    EXPECT_EQ(app.m_mensajes.at(0).tipo, unsigned(MB_OK | MB_ICONERROR));
}

// ---- The kinships a new database ships ---------------------------------------------------

namespace {

// The shipped code lists as they are, on a recording host.
class IntervieneComoListasDeLaBase : public ::testing::Test
{
protected:
    // The host reaches the database through a pointer to bd's connection.
    IntervieneComoListasDeLaBase() { app.m_pDB = &bd.db(); }

    // Must be declared before app: members are built in this order and destroyed in reverse, and
    // app takes its folder from bd and points at its database.
    CBaseDatosPrueba bd;
    CAppGrabadora app{bd.carpeta()};
};

} // namespace

TEST_F(IntervieneComoListasDeLaBase, UnSujetoPasivoDe660EligeCadaParentescoQueNombranLasReglas)
{
    // The kinships the spouse derivation and the habitual-home reduction
    // name, with the group the tax act gives each.
    const struct
    {
        const char* szCodigo;
        const char* szGrupo;
    } parentescos[] = {
        {"TI", "III"}, {"PR", "IV"}, {"SU", "III"}, {"HT", "III"}, {"HJ", "III"},
        {"TA", "III"}, {"UH", "II"}, {"SA", "III"}, {"CU", "III"}, {"AB", "II"},
    };
    for (const auto& p : parentescos) {
        SCOPED_TRACE(p.szCodigo);
        // A new dialog for each code, so that no kinship, title or bracket chosen for the previous
        // one is carried over.
        Dlg dlg(QStringLiteral("A65"), QStringLiteral("A1"), kDevengo, false, QStringLiteral("D1"));
        dlg.Roles = {kSP};
        dlg.Nif = kNifPersona;
        // 74 at the accrual, so the age rule for descendants under 21 cannot move an expected
        // group.
        dlg.DatosIntervencion.FechaNacimiento = QDateTime(QDate(1950, 5, 5), QTime(0, 0));
        const int resultado = Ejecutar(dlg, [&] {
            QComboBox* combo = Control<QComboBox>(dlg, Dlg::IDC_PARENTESCO);
            EXPECT_TRUE(combo->isEnabled());
            // The user picks the entry by its text; the list has one entry a code.
            QStringList codigos, descripciones;
            // The text is looked up by code instead of being written here, so rewording a shipped
            // description does not break the test. If the lookup does not give exactly one entry
            // the action ends, Ejecutar closes with -1 and the check for IDOK fails too.
            CTesalDoc doc;
            doc.IniConceptosUsandoCodigo(codigos, descripciones, QStringLiteral("PAR"),
                                         QString::fromLatin1(p.szCodigo), false, false, true, QString());
            ASSERT_EQ(descripciones.size(), 1);
            Elegir(dlg, Dlg::IDC_PARENTESCO, descripciones.first());
            EXPECT_EQ(Texto(dlg, Dlg::IDC_GRUPO), QString::fromLatin1(p.szGrupo));
            Elegir(dlg, Dlg::IDC_TITULO_SUCESORIO, QStringLiteral("Heredero"));
            // This bracket must be among those the shipped lists have in force for the 2024
            // accrual.
            Elegir(dlg, Dlg::IDC_PATRIMONIO, QStringLiteral("De 0 a 402.678,11 euros"));
            EXPECT_TRUE(Aceptable(dlg));
            Pulsar(dlg, Dlg::IDC_ACEPTAR);
        });
        EXPECT_EQ(resultado, IDOK);
        EXPECT_EQ(dlg.DatosIntervencion.Parentesco, QString::fromLatin1(p.szCodigo));
        // The group has to survive the choices made after the kinship and reach the stored data.
        EXPECT_EQ(dlg.DatosIntervencion.Grupo, QString::fromLatin1(p.szGrupo));
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// Forms 650 and 660 offer the four roles their rules name, in that order,
// from a new database.
TEST_F(IntervieneComoListasDeLaBase, LosRolesDeLaSucesionVienenConLaBase)
{
    for (const char* szModelo : {"650", "A65"}) {
        SCOPED_TRACE(szModelo);
        Dlg dlg(QString::fromLatin1(szModelo), QStringLiteral("A1"), kDevengo, false, QStringLiteral("D1"));
        QStringList textos;
        Ejecutar(dlg, [&] {
            for (QCheckBox* caja : CajasVisibles(dlg))
                textos << caja->text();
            Pulsar(dlg, Dlg::IDC_CANCELAR);
        });
        // Compared as a list: a missing role, an extra one or a different order fails.
        EXPECT_EQ(textos, (QStringList{kSP, kCausante, kPresentador, CONST_ROL_REPRESENTANTE}));
    }
}
