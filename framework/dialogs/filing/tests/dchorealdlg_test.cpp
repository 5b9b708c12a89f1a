/*
 * Checks how a right over a property becomes a taxable base, both in the bare calculation and
 * through the dialog's widgets. The table test fills in the dialog's public fields and calls
 * CalcularBaseImponible without ever running the dialog. The fixture tests preset the same fields,
 * run the dialog through Ejecutar and act on its controls from the callback. What the user would
 * see is copied out inside the callback and compared after the dialog has closed. Every dialog
 * gets the same accrual date and value, so the expected bases are directly comparable.
 */
#include "dialogosprueba.h"
#include "dialogs/filing/dchorealdlg.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Ages are counted to this date: a birth on 1 June 2004 already gives 20, one on 2 June 1964 still
// gives 59.
const QDateTime kDevengo(QDate(2024, 6, 1), QTime(17, 30));
// One percent of this value is 1000, so an expected base of 29000 reads as 29 %.
constexpr double kValor = 100000;

class DchoRealTest : public EntornoDialogos
{
protected:
    DchoRealTest()
    {
        // The test's own list, with the "000" entry the shipped one lacks.
        Sql(QStringLiteral("DELETE FROM PACONCOD WHERE CDCONCEP = 'DER'"), {});
        // Inserted out of alphabetical order on purpose of the list check below, which expects the
        // descriptions sorted.
        for (const auto& [codigo, descripcion] : {std::pair{"USF", "Usufructo"}, std::pair{"NDA", "Nuda propiedad"},
                                                  std::pair{"USO", "Derecho de uso"}, std::pair{"000", "Ninguno"}})
            Sql(QStringLiteral("INSERT INTO PACONCOD VALUES ('DER', NULL, ?, ?, NULL)"),
                {QString::fromLatin1(codigo), QString::fromUtf8(descripcion)});
    }

    // The enabled state of the options, the years, the picker and accept.
    static QList<bool> Habilitados(const QDialog& dlg)
    {
        // The order here is the order of the five flags in every expected list below. The result
        // is a snapshot, so it has to be taken at the moment of interest, inside the callback.
        return {Control<QRadioButton>(dlg, CDchoRealDlg::IDC_TEMPORAL)->isEnabled(),
                Control<QRadioButton>(dlg, CDchoRealDlg::IDC_VITALICIO)->isEnabled(),
                Control<CEditDecNumber>(dlg, CDchoRealDlg::IDC_ANIOS)->isEnabled(),
                Control<CDateTimeOptCtrl>(dlg, CDchoRealDlg::IDC_FECHA_NACIMIENTO)->isEnabled(),
                Control<QPushButton>(dlg, CDchoRealDlg::IDC_ACEPTAR)->isEnabled()};
    }
    // click() does nothing on a disabled button, so a run that ends in IDOK also shows that accept
    // was enabled.
    static void Aceptar(const QDialog& dlg) { Control<QPushButton>(dlg, CDchoRealDlg::IDC_ACEPTAR)->click(); }
};

QDateTime Nacimiento(int nAnio, int nMes, int nDia)
{
    return QDateTime(QDate(nAnio, nMes, nDia), QTime(0, 0));
}

} // namespace

// For life, the usufruct is 89 less the age, kept between 10 and 70 percent. For a term, it is 2
// percent per whole year, at least one year and at most 70 percent. "USO" takes three quarters of
// that percentage and "NDA" what is left of 100.
TEST(DchoRealCalculo, BaseDelDerechoPorEdadOAnios)
{
    // There is no fixture here, so the application object is made by hand before the first dialog.
    CAppGrabadora app;
    struct Caso
    {
        const char* derecho;
        bool vitalicio;
        QDateTime nacimiento;
        float anios;
        // -1 stands for no base at all, as for the "000" entry and for an unknown code.
        double base;
    };
    // Fractions of a year are dropped: 12.9 counts 12, so 24 %, and 35.99 counts 35, which is 70 %
    // and leaves 30 % for "NDA". Forty years would be 80 % and stop at 70.
    const Caso casos[] = {
        {"USF", true, Nacimiento(1964, 5, 1), -1, 29000},   // aged 60: 29 %
        {"USF", true, Nacimiento(1964, 6, 2), -1, 30000},   // 59 the day before the birthday
        {"USO", true, Nacimiento(1934, 1, 1), -1, 7500},    // aged 90: 10 %, three quarters
        {"NDA", true, Nacimiento(2009, 1, 1), -1, 30000},   // aged 15: 70 % off the value
        {"USF", true, Nacimiento(2004, 6, 1), -1, 69000},   // 20
        {"USF", true, Nacimiento(1946, 6, 1), -1, 11000},   // 78
        {"USF", true, Nacimiento(1945, 6, 1), -1, 10000},   // 79
        {"USF", false, Nacimiento(1964, 5, 1), 0.5f, 2000}, // under a year counts one
        {"USF", false, Nacimiento(1964, 5, 1), 12.9f, 24000},
        {"NDA", false, Nacimiento(1964, 5, 1), 35.99f, 30000},
        {"USF", false, Nacimiento(1964, 5, 1), 40, 70000},
        {"000", true, Nacimiento(1964, 5, 1), -1, -1},
        {"XYZ", false, Nacimiento(1964, 5, 1), 3, -1},
    };
    for (const Caso& c : casos) {
        CDchoRealDlg dlg(kDevengo, kValor);
        dlg.m_strDerecho = QString::fromLatin1(c.derecho);
        dlg.m_bVitalicio = c.vitalicio;
        dlg.m_fechaNacimiento = c.nacimiento;
        dlg.m_fAnios = c.anios;
        dlg.CalcularBaseImponible();
        EXPECT_NEAR(dlg.GetBaseImponible(), c.base, 1e-6) << c.derecho << " " << c.anios;
    }
}

TEST_F(DchoRealTest, SinDerechoApagaLasOpcionesYAceptaSinBase)
{
    CDchoRealDlg dlg(kDevengo, kValor);
    dlg.m_strDerecho = QStringLiteral("000");
    QList<bool> habilitados;
    QStringList derechos;
    EXPECT_EQ(Ejecutar(dlg, [&] {
                  habilitados = Habilitados(dlg);
                  const auto* combo = Control<QComboBox>(dlg, CDchoRealDlg::IDC_DERECHO);
                  for (int i = 0; i < combo->count(); ++i)
                      derechos << combo->itemText(i);
                  Aceptar(dlg);
              }),
              IDOK);
    EXPECT_EQ(habilitados, QList<bool>({false, false, false, false, true}));
    // Sorted by description: neither the codes nor the order of insertion would give this
    // sequence.
    EXPECT_EQ(derechos, QStringList({"Derecho de uso", "Ninguno", "Nuda propiedad", "Usufructo"}));
    EXPECT_EQ(dlg.m_strDerecho, "000");
    EXPECT_DOUBLE_EQ(dlg.GetBaseImponible(), -1);
}

// Walks through one session: opened for a term, years typed, years cleared, then switched to for
// life with a birth date. Accept must follow the field that the chosen option needs.
TEST_F(DchoRealTest, TemporalPideLosAniosYVitalicioLaFecha)
{
    CDchoRealDlg dlg(kDevengo, kValor);
    dlg.m_strDerecho = QStringLiteral("USF");
    QList<bool> alAbrir, conAnios, sinAnios, vitalicio;
    // Starts as the opposite of what is expected, so the check cannot pass if the callback never
    // sets it.
    bool bFechaVisible = true;
    EXPECT_EQ(Ejecutar(dlg, [&] {
                  alAbrir = Habilitados(dlg);
                  bFechaVisible = Control<CDateTimeOptCtrl>(dlg, CDchoRealDlg::IDC_FECHA_NACIMIENTO)->HayFecha();
                  auto* edtAnios = Control<CEditDecNumber>(dlg, CDchoRealDlg::IDC_ANIOS);
                  edtAnios->setText(QStringLiteral("12,90"));
                  conAnios = Habilitados(dlg);
                  edtAnios->clear();
                  sinAnios = Habilitados(dlg);
                  Control<QRadioButton>(dlg, CDchoRealDlg::IDC_VITALICIO)->click();
                  auto* fecha = Control<CDateTimeOptCtrl>(dlg, CDchoRealDlg::IDC_FECHA_NACIMIENTO);
                  fecha->SetTime(Nacimiento(1964, 5, 1));
                  fecha->MostrarFecha();
                  // The signal is emitted by hand to stand for the user's own change of date.
                  emit fecha->CambioFecha();
                  vitalicio = Habilitados(dlg);
                  Aceptar(dlg);
              }),
              IDOK);
    // Not for life and no years preset: the picker is blank, accept waits.
    EXPECT_FALSE(bFechaVisible);
    EXPECT_EQ(alAbrir, QList<bool>({true, true, true, false, false}));
    EXPECT_EQ(conAnios, QList<bool>({true, true, true, false, true}));
    EXPECT_EQ(sinAnios, QList<bool>({true, true, true, false, false}));
    EXPECT_EQ(vitalicio, QList<bool>({true, true, false, true, true}));
    EXPECT_TRUE(dlg.m_bVitalicio);
    // The years box was cleared before the switch, and -1 is the value for no years.
    EXPECT_FLOAT_EQ(dlg.m_fAnios, -1);
    EXPECT_EQ(dlg.m_fechaNacimiento.date(), QDate(1964, 5, 1));
    EXPECT_NEAR(dlg.GetBaseImponible(), 29000, 1e-6);
}

TEST_F(DchoRealTest, LosAniosGuardadosSeMuestranYSeLeenEnPrecisionSimple)
{
    CDchoRealDlg dlg(kDevengo, kValor);
    dlg.m_strDerecho = QStringLiteral("NDA");
    dlg.m_fAnios = 12.9f;
    QString anios, derecho;
    Ejecutar(dlg, [&] {
        anios = Control<CEditDecNumber>(dlg, CDchoRealDlg::IDC_ANIOS)->text();
        derecho = Control<QComboBox>(dlg, CDchoRealDlg::IDC_DERECHO)->currentText();
        Aceptar(dlg);
    });
    // The float 12.9f is slightly below 12.9, yet it must show as two clean decimals.
    EXPECT_EQ(anios, "12,90");
    EXPECT_EQ(derecho, "Nuda propiedad");
    EXPECT_FALSE(dlg.m_bVitalicio);
    // Compared exactly, and against a float: the double 12.9 is a different number and would not
    // match.
    EXPECT_EQ(dlg.m_fAnios, 12.9f);
    // Twelve whole years give 24 %, and the bare property keeps the other 76 %.
    EXPECT_NEAR(dlg.GetBaseImponible(), 76000, 1e-6);
}

TEST_F(DchoRealTest, SoloLecturaNoDejaCambiarNadaYCancelarConservaLoDado)
{
    // The leading false opens the dialog read-only; the other tests use the constructor without
    // it.
    CDchoRealDlg dlg(false, kDevengo, kValor);
    dlg.m_strDerecho = QStringLiteral("USF");
    dlg.m_bVitalicio = true;
    dlg.m_fechaNacimiento = Nacimiento(1964, 5, 1);
    QList<bool> habilitados;
    bool bLista = true;
    EXPECT_EQ(Ejecutar(dlg, [&] {
                  habilitados = Habilitados(dlg);
                  bLista = Control<QComboBox>(dlg, CDchoRealDlg::IDC_DERECHO)->isEnabled();
                  Control<QPushButton>(dlg, CDchoRealDlg::IDC_CANCELAR)->click();
              }),
              IDCANCEL);
    EXPECT_EQ(habilitados, QList<bool>({false, false, false, false, false}));
    EXPECT_FALSE(bLista);
    EXPECT_EQ(dlg.m_strDerecho, "USF");
    EXPECT_TRUE(dlg.m_bVitalicio);
    // These fields would give 29000, but cancelling leaves the base uncalculated.
    EXPECT_DOUBLE_EQ(dlg.GetBaseImponible(), -1);
}
