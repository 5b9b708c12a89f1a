/*
 * Exercises the bonus dialog against rows that the fixture's constructor puts into PACONCOD and
 * PATARIFA before a dialog exists. A test either calls SetBonificacion and reads the outcome at
 * once, or hands Ejecutar a lambda that looks at the combo box, chooses an entry and presses a
 * button. The choice is then read back through GetBonificacion and GetPorcentaje, where an empty
 * code goes with a percentage of -1. Warnings are looked for in app.m_mensajes.
 */
#include "dialogosprueba.h"
#include "dialogs/filing/bonifcuotadlg.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// Falls between 2020 and 2030, the dates of the bonuses in force, and after 2015, when B03 ends.
// Moving it out of that range changes what the tests below must expect.
const QDateTime kDevengo(QDate(2024, 6, 1), QTime(0, 0));
const QString kModelo = QStringLiteral("601A1");

// Bonuses of family 601 and their tariffs: two for every expression in
// force (codes in the other order than their descriptions), one expired,
// one of expression "TP", one of expression "AJD" and one of another model.
class BonifCuotaTest : public EntornoDialogos
{
protected:
    BonifCuotaTest()
    {
        const QDateTime desde(QDate(2020, 1, 1), QTime(0, 0));
        const QDateTime hasta(QDate(2030, 12, 31), QTime(0, 0));
        // B02 goes in before B01, so the order of insertion would list "Bonificación por vivienda"
        // first, while the offered list is expected to start with "Ayuda a familia numerosa".
        Bonificacion("B02", "Bonificación por vivienda", "***", kModelo, 95, desde, hasta);
        Bonificacion("B01", "Ayuda a familia numerosa", "***", kModelo, 50, desde, hasta);
        Bonificacion("B03", "Bonificación antigua", "***", kModelo, 20, QDateTime(QDate(2010, 1, 1), QTime(0, 0)),
                     QDateTime(QDate(2015, 12, 31), QTime(0, 0)));
        Bonificacion("B04", "Bonificación de la expresión TP", "TP", kModelo, 30, desde, hasta);
        Bonificacion("B05", "Bonificación de otra expresión", "AJD", kModelo, 40, desde, hasta);
        Bonificacion("B06", "Bonificación de otro modelo", "***", QStringLiteral("651A1"), 10, desde, hasta);
        // The warning about B05 is expected to quote this row, with its own description and its
        // last column AJD-05, and not the text of the BON row.
        Sql(QStringLiteral("INSERT INTO PACONCOD VALUES ('XML-TR-BON', '601', 'B05', 'Bonificación AJD', 'AJD-05')"));
    }

    // Adds one bonus as two rows tied by its code: description and expression in PACONCOD,
    // percentage, model and dates in PATARIFA. The family is fixed to 601, so B06 belongs to
    // another model through its tariff row alone.
    void Bonificacion(const char* codigo, const char* descripcion, const char* expresion, const QString& modelo,
                      double porcentaje, const QDateTime& desde, const QDateTime& hasta)
    {
        Sql(QStringLiteral("INSERT INTO PACONCOD VALUES ('BON', '601', ?, ?, ?)"),
            {QString::fromUtf8(codigo), QString::fromUtf8(descripcion), QString::fromUtf8(expresion)});
        // The values are bound in the order of the placeholders, percentage first, which is not
        // the order of the parameters.
        Sql(QStringLiteral("INSERT INTO PATARIFA VALUES (?, 1, ?, 'PORCENTAJE', ?, ?, ?)"),
            {porcentaje, modelo, QString::fromUtf8(codigo), desde, hasta});
    }

    // Keeps the order of the combo box and its empty entry, so comparing the result checks the
    // sorting as well as the contents.
    static QStringList Ofrecidas(const QDialog& dlg)
    {
        QStringList textos;
        const auto* combo = Control<QComboBox>(dlg, CBonifCuotaDlg::IDC_BONIFICACION);
        for (int i = 0; i < combo->count(); ++i)
            textos << combo->itemText(i);
        return textos;
    }
    static QString Elegida(const QDialog& dlg)
    {
        return Control<QComboBox>(dlg, CBonifCuotaDlg::IDC_BONIFICACION)->currentText();
    }
    // The text must match an entry exactly: findText answers -1 otherwise, and setting that index
    // leaves the combo box with nothing selected.
    static void Elegir(const QDialog& dlg, const QString& texto)
    {
        auto* combo = Control<QComboBox>(dlg, CBonifCuotaDlg::IDC_BONIFICACION);
        combo->setCurrentIndex(combo->findText(texto));
    }
    static void Pulsar(const QDialog& dlg, int nId) { Control<QPushButton>(dlg, nId)->click(); }
};

} // namespace

// Two of the six bonuses remain: B03 has expired, B06 has a tariff of another model, and B04 and
// B05 carry an expression of their own. B04 stays out even though its expression is the dialog's
// TP.
TEST_F(BonifCuotaTest, OfreceLasVigentesPorDescripcionTrasLaEntradaVacia)
{
    CBonifCuotaDlg dlg(kDevengo, kModelo, QStringLiteral("TP"));
    QStringList ofrecidas;
    const int resultado = Ejecutar(dlg, [&] {
        ofrecidas = Ofrecidas(dlg);
        EXPECT_TRUE(Elegida(dlg).isEmpty());
        Elegir(dlg, QStringLiteral("Ayuda a familia numerosa"));
        Pulsar(dlg, CBonifCuotaDlg::IDC_ACEPTAR);
    });
    EXPECT_EQ(resultado, IDOK);
    EXPECT_EQ(ofrecidas, QStringList({"", "Ayuda a familia numerosa", "Bonificación por vivienda"}));
    QString descripcion;
    EXPECT_EQ(dlg.GetBonificacion(descripcion), "B01");
    EXPECT_EQ(descripcion, "Ayuda a familia numerosa");
    EXPECT_DOUBLE_EQ(dlg.GetPorcentaje(), 50);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(BonifCuotaTest, FueraDeTodaTarifaSoloLaEntradaVacia)
{
    // In 2040 the ranges ending in 2015 and 2030 are both over, so no tariff applies.
    CBonifCuotaDlg dlg(QDateTime(QDate(2040, 1, 1), QTime(0, 0)), kModelo, QStringLiteral("TP"));
    QStringList ofrecidas;
    Ejecutar(dlg, [&] {
        ofrecidas = Ofrecidas(dlg);
        Pulsar(dlg, CBonifCuotaDlg::IDC_ACEPTAR);
    });
    EXPECT_EQ(ofrecidas, QStringList({""}));
    // Starts as "x" so that an empty text afterwards proves that GetBonificacion overwrote it.
    QString descripcion = QStringLiteral("x");
    EXPECT_TRUE(dlg.GetBonificacion(descripcion).isEmpty());
    EXPECT_TRUE(descripcion.isEmpty());
    EXPECT_DOUBLE_EQ(dlg.GetPorcentaje(), -1);
}

// Description and percentage are looked up apart: B05 finds its tariff of 40 but gets no
// description, because its expression is AJD. The code is kept even when nothing is found, as with
// ZZZ. No dialog is shown here, so the values come from SetBonificacion alone.
TEST_F(BonifCuotaTest, LaBonificacionGuardadaSeBuscaEnSuTarifa)
{
    struct Caso
    {
        const char* codigo;
        const char* descripcion;
        double porcentaje;
    };
    const Caso casos[] = {
        {"B02", "Bonificación por vivienda", 95},
        {"B03", "", -1},                                // off its dates
        {"B04", "Bonificación de la expresión TP", 30}, // of this expression
        {"B05", "", 40},                                // of another expression
        {"ZZZ", "", -1},
    };
    for (const Caso& c : casos) {
        CBonifCuotaDlg dlg(kDevengo, kModelo, QStringLiteral("TP"));
        QString descripcion = QStringLiteral("x");
        dlg.SetBonificacion(QString::fromLatin1(c.codigo), descripcion);
        EXPECT_EQ(descripcion, QString::fromUtf8(c.descripcion)) << c.codigo;
        EXPECT_DOUBLE_EQ(dlg.GetPorcentaje(), c.porcentaje) << c.codigo;
        EXPECT_EQ(dlg.GetBonificacion(descripcion), QString::fromLatin1(c.codigo));
    }
}

TEST_F(BonifCuotaTest, LaDeOtraExpresionSeAvisaYQuedaSinElegir)
{
    CBonifCuotaDlg dlg(kDevengo, kModelo, QStringLiteral("TP"));
    QString descripcion;
    dlg.SetBonificacion(QStringLiteral("B05"), descripcion);
    QString elegida = QStringLiteral("x");
    EXPECT_EQ(Ejecutar(dlg, [&] {
                  elegida = Elegida(dlg);
                  Pulsar(dlg, CBonifCuotaDlg::IDC_ACEPTAR);
              }),
              IDOK);
    // Stops the test here when there is no message, since the next checks index the first one.
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto, "La bonificación (AJD-05, Bonificación AJD) no es compatible con la "
                                       "expresion abreviada TP");
    // Masks the type so that its other bits, such as those for the buttons, do not matter.
    EXPECT_EQ(app.m_mensajes[0].tipo & MB_ICONERROR, unsigned(MB_ICONERROR));
    EXPECT_TRUE(elegida.isEmpty());
    // Accepting as it stands clears the bonus.
    EXPECT_TRUE(dlg.GetBonificacion(descripcion).isEmpty());
    EXPECT_DOUBLE_EQ(dlg.GetPorcentaje(), -1);
}

// B04 shares the dialog's expression, so unlike B05 it raises no warning, yet the combo box still
// shows the empty entry because B04 is not among those offered.
TEST_F(BonifCuotaTest, LaDeEstaExpresionNoSeOfreceNiSeAvisa)
{
    CBonifCuotaDlg dlg(kDevengo, kModelo, QStringLiteral("TP"));
    QString descripcion;
    dlg.SetBonificacion(QStringLiteral("B04"), descripcion);
    QString elegida = QStringLiteral("x");
    Ejecutar(dlg, [&] {
        elegida = Elegida(dlg);
        Pulsar(dlg, CBonifCuotaDlg::IDC_CANCELAR);
    });
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    EXPECT_TRUE(elegida.isEmpty());
}

// Choosing B01 in the combo box changes nothing by itself: after Cancel the code, the description
// and the 95 percent are still those of B02.
TEST_F(BonifCuotaTest, LaGuardadaSeMuestraYCancelarLaConserva)
{
    CBonifCuotaDlg dlg(kDevengo, kModelo, QStringLiteral("TP"));
    QString descripcion;
    dlg.SetBonificacion(QStringLiteral("B02"), descripcion);
    QString elegida;
    EXPECT_EQ(Ejecutar(dlg, [&] {
                  elegida = Elegida(dlg);
                  Elegir(dlg, QStringLiteral("Ayuda a familia numerosa"));
                  Pulsar(dlg, CBonifCuotaDlg::IDC_CANCELAR);
              }),
              IDCANCEL);
    EXPECT_EQ(elegida, "Bonificación por vivienda");
    EXPECT_EQ(dlg.GetBonificacion(descripcion), "B02");
    EXPECT_EQ(descripcion, "Bonificación por vivienda");
    EXPECT_DOUBLE_EQ(dlg.GetPorcentaje(), 95);
}
