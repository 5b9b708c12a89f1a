/*
 * Drives five small filing dialogs through their own controls and checks what they leave behind:
 * result code, returned values, shown text and recorded messages. A test usually builds the
 * dialog, sets its input, and hands Ejecutar a callback that reads and clicks while the dialog is
 * open; the assertions on returned values follow once it has closed. The currency and cadastral
 * cases that depend just on construction are read without running the dialog. The anti-fraud tests
 * share a fixture that fills PATEXTOS with dated notices and catches the addresses the desktop is
 * asked to open.
 */
#include "dialogosprueba.h"
#include "dialogs/filing/beneficiariossegurosdlg.h"
#include "dialogs/filing/claseliquidaciondlg.h"
#include "dialogs/filing/leyfraudefiscaldlg.h"
#include "dialogs/filing/monedadlg.h"
#include "dialogs/filing/msjrefcatdlg.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QUrl>

namespace {

// Finds the button by its id and clicks it through click(), which does nothing on a disabled
// button. A test that expects the dialog to end therefore also proves that the button was enabled.
void Pulsar(const QDialog& dlg, int nId)
{
    Control<QPushButton>(dlg, nId)->click();
}

} // namespace

// ---- Class of settlement ------------------------------------------------------------------

TEST(ClaseLiquidacion, TotalYLaFechaDeHoyComoSeMuestra)
{
    CAppGrabadora app;
    CClaseLiquidacionDlg dlg;
    bool bTotal = false;
    // The option is read inside the callback, while the dialog is still open, and asserted after
    // it has closed.
    EXPECT_EQ(Ejecutar(dlg, [&] {
                  bTotal = Control<QRadioButton>(dlg, CClaseLiquidacionDlg::IDC_TOTAL)->isChecked();
                  Pulsar(dlg, CClaseLiquidacionDlg::IDC_ACEPTAR);
              }),
              IDOK);
    EXPECT_TRUE(bTotal);
    EXPECT_EQ(dlg.windowTitle(), "Clase de Liquidación.");
    EXPECT_EQ(dlg.GetClaseLiquidacion(), "T");
    // Day and month carry two digits, so 5 March 2024 is expected as 05/03/2024.
    EXPECT_EQ(dlg.GetFecha(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST(ClaseLiquidacion, CadaOpcionApagaLasOtras)
{
    CAppGrabadora app;
    CClaseLiquidacionDlg dlg;
    QList<bool> marcadas;
    Ejecutar(dlg, [&] {
        // Two clicks on top of the preselected total: each must turn off the option chosen before
        // it, so that just the last one stays on.
        Control<QRadioButton>(dlg, CClaseLiquidacionDlg::IDC_ADICIONAL)->click();
        Control<QRadioButton>(dlg, CClaseLiquidacionDlg::IDC_PARCIAL)->click();
        // The ids are read in the order total, additional, partial, which is the order of the
        // expected list false, false, true.
        for (int nId : {CClaseLiquidacionDlg::IDC_TOTAL, CClaseLiquidacionDlg::IDC_ADICIONAL,
                        CClaseLiquidacionDlg::IDC_PARCIAL})
            marcadas << Control<QRadioButton>(dlg, nId)->isChecked();
        Pulsar(dlg, CClaseLiquidacionDlg::IDC_ACEPTAR);
    });
    EXPECT_EQ(marcadas, QList<bool>({false, false, true}));
    EXPECT_EQ(dlg.GetClaseLiquidacion(), "P");
}

TEST(ClaseLiquidacion, SinFechaNoSeAcepta)
{
    CAppGrabadora app;
    CClaseLiquidacionDlg dlg;
    bool bAbierto = false;
    EXPECT_EQ(Ejecutar(dlg, [&] {
                  auto* fecha = Control<CDateTimeOptCtrl>(dlg, CClaseLiquidacionDlg::IDC_FECHA_PRESENTACION);
                  // Backspace empties the optional date. The check that follows proves that the
                  // date is really missing before Accept is tried.
                  QTest::keyClick(fecha, Qt::Key_Backspace);
                  EXPECT_FALSE(fecha->HayFecha());
                  Pulsar(dlg, CClaseLiquidacionDlg::IDC_ACEPTAR);
                  // A refused Accept must leave the dialog open, so its visibility is taken
                  // between the two clicks. The click on Cancel is then what ends the run, hence
                  // IDCANCEL.
                  bAbierto = dlg.isVisible();
                  Pulsar(dlg, CClaseLiquidacionDlg::IDC_CANCELAR);
              }),
              IDCANCEL);
    EXPECT_TRUE(bAbierto);
    // An ASSERT, because the next lines index the first message and must not run on an empty list.
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto, "Por favor, introduzca una fecha válida de presentación.");
    // The type is masked because it can carry button flags beside the icon.
    EXPECT_EQ(app.m_mensajes[0].tipo & MB_ICONERROR, unsigned(MB_ICONERROR));
}

// ---- Currency -----------------------------------------------------------------------------

TEST(Moneda, SoloLecturaConDescripcionAceptaYVaciaNo)
{
    struct Caso
    {
        bool editable;
        const char* preset;
        bool aceptar;
    };
    // Accept follows the text and not the editable flag: a read-only box with a description
    // accepts, an editable empty one does not.
    const Caso casos[] = {{false, "Dólar estadounidense", true}, {false, "", false}, {true, "", false},
                          {true, "Libra esterlina", true}};
    for (const Caso& c : casos) {
        CMonedaDlg dlg(c.editable);
        // The presets hold accented letters as UTF-8; read as Latin-1, the "ó" of "Dólar" would
        // become two characters.
        dlg.SetMoneda(QString::fromUtf8(c.preset));
        const auto* caja = Control<CEditTrans>(dlg, CMonedaDlg::IDC_DESC_MONEDA);
        EXPECT_EQ(caja->isEnabled(), c.editable) << c.preset;
        EXPECT_EQ(caja->text(), QString::fromUtf8(c.preset));
        EXPECT_EQ(Control<QPushButton>(dlg, CMonedaDlg::IDC_ACEPTAR)->isEnabled(), c.aceptar) << c.preset;
    }

    CMonedaDlg dlg(true);
    EXPECT_EQ(Ejecutar(dlg, [&] {
                  auto* caja = Control<CEditTrans>(dlg, CMonedaDlg::IDC_DESC_MONEDA);
                  caja->setText(QStringLiteral("Corona sueca de la antigua emisión"));
                  Pulsar(dlg, CMonedaDlg::IDC_ACEPTAR);
              }),
              IDOK);
    // Only the first 25 characters survive: "Corona sueca de la antigu" is kept and "a emisión" is
    // lost.
    EXPECT_EQ(dlg.GetMoneda(), "Corona sueca de la antigu");
}

// ---- Cadastral reference notice -----------------------------------------------------------

TEST(MsjRefCat, TextoEIconoPorModo)
{
    const QString kFalta = QStringLiteral("Por favor, introduzca la referencia catastral.");
    const QString kFormato = QStringLiteral("El formato de la referencia catastral es incorrecto. Por favor, "
                                            "revise el dato introducido.");
    struct Caso
    {
        int modo;
        bool error;
        QString texto;
    };
    // Modes 0 and 1 share the text and differ in the icon, mode 2 changes the text, and 7, a value
    // beyond those three, behaves as mode 1.
    const Caso casos[] = {{0, true, kFalta}, {1, false, kFalta}, {2, true, kFormato}, {7, false, kFalta}};
    for (const Caso& c : casos) {
        CMsjRefCatDlg dlg(nullptr, c.modo);
        EXPECT_EQ(dlg.objectName(), "1141");
        EXPECT_EQ(dlg.windowTitle(), "Plorin");
        EXPECT_EQ(Control<QLabel>(dlg, CMsjRefCatDlg::IDC_MENSAJE)->text(), c.texto) << c.modo;
        // The dialog is never shown here, so isVisible would be false for both icons. isVisibleTo
        // asks instead whether the icon would appear if the dialog did.
        EXPECT_EQ(Control<QLabel>(dlg, CMsjRefCatDlg::IDC_ICONO_ERROR)->isVisibleTo(&dlg), c.error) << c.modo;
        EXPECT_EQ(Control<QLabel>(dlg, CMsjRefCatDlg::IDC_ICONO_AVISO)->isVisibleTo(&dlg), !c.error) << c.modo;
        EXPECT_FALSE(Control<QLabel>(dlg, CMsjRefCatDlg::IDC_IMAGEN_CATASTRO)->pixmap().isNull());
    }
}

// ---- Insurance beneficiaries, the host's dialog -------------------------------------------

TEST(BeneficiariosSeguros, LosDosTextosIdaYVuelta)
{
    CBeneficiariosSegurosDlg dlg;
    EXPECT_EQ(Control<QComboBox>(dlg, CBeneficiariosSegurosDlg::IDC_BENEFICIARIO)->count(), 0);
    // The public strings are the dialog's input and output: they are set before it runs and read
    // again after Accept.
    dlg.m_strImporte = QStringLiteral("1.000,00");
    dlg.m_strReduccion = QStringLiteral("200,00");
    QStringList mostrados;
    EXPECT_EQ(Ejecutar(dlg, [&] {
                  auto* importe = Control<CEditDecNumber>(dlg, CBeneficiariosSegurosDlg::IDC_IMPORTE);
                  auto* reduccion = Control<CEditDecNumber>(dlg, CBeneficiariosSegurosDlg::IDC_REDUCCION);
                  mostrados = {importe->text(), reduccion->text()};
                  // Just the reduction is edited, so the amount must come back exactly as it went
                  // in.
                  reduccion->setText(QStringLiteral("350,00"));
                  Pulsar(dlg, CBeneficiariosSegurosDlg::IDC_ACEPTAR);
              }),
              IDOK);
    EXPECT_EQ(mostrados, QStringList({"1.000,00", "200,00"}));
    EXPECT_EQ(dlg.m_strImporte, "1.000,00");
    EXPECT_EQ(dlg.m_strReduccion, "350,00");

    // The same object runs a second time, which checks that its earlier IDOK does not stick.
    EXPECT_EQ(Ejecutar(dlg, [&] { Pulsar(dlg, CBeneficiariosSegurosDlg::IDC_CANCELAR); }), IDCANCEL);
}

// ---- Anti-fraud-law notice ------------------------------------------------------------------

namespace {

// The sample has what the tests need: a bold group, accents written as \'e1 and \'f3, and an
// address followed directly by \par with no blank between them.
const char* const kAvisoRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
    "\\pard\\f0\\fs20 La {\\b Ley 11/2021} obliga a declarar los bienes situados en el extranjero.\\par\r\n"
    "M\\'e1s informaci\\'f3n en https://www.vardel.es/fraude\\par\r\n}";

// Takes the web addresses the desktop is asked to open.
class CManejadorUrl : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> m_urls;
public slots:
    void Abrir(const QUrl& url) { m_urls << url; }
};

// Gives each test the same notices and a handler for web addresses. Rows written here are plain
// data for ObtenerTexto, which picks one by code and date.
class LeyFraudeTest : public EntornoDialogos
{
protected:
    LeyFraudeTest()
    {
        // This row holds the code of another row instead of a notice. The two rows below share
        // that code with adjoining periods, so the date decides between them.
        Texto("LEYFRAUDE", "AVISO_2022_1", 2020, 2099);
        Texto("AVISO_2022_1", kAvisoRtf, 2022, 2099);
        Texto("AVISO_2022_1", "Texto del aviso de los años anteriores", 2020, 2021);
        Texto("DIRECTO", "Texto de veinte car.", 2020, 2099);
        Texto("NOVIGENTE", "Texto de un aviso que ya no rige", 2010, 2011);
        Texto("CORTO", "X", 2020, 2099);
        // Both schemes are caught, so an http address opened by mistake would be recorded too and
        // no browser would start.
        for (const char* esquema : {"https", "http"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(esquema), &manejador, "Abrir");
    }
    ~LeyFraudeTest() override
    {
        // The handler table belongs to the whole process while manejador dies with the fixture, so
        // the registrations are dropped here.
        for (const char* esquema : {"https", "http"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(esquema));
    }

    // Writes one row valid from 1 January of nDesde to 31 December of nHasta.
    void Texto(const char* codigo, const char* texto, int nDesde, int nHasta)
    {
        Sql(QStringLiteral("INSERT INTO PATEXTOS VALUES (?, ?, 0, ?, ?)"),
            {QString::fromLatin1(codigo), QString::fromUtf8(texto), QDateTime(QDate(nDesde, 1, 1), QTime(0, 0)),
             QDateTime(QDate(nHasta, 12, 31), QTime(0, 0))});
    }

    CManejadorUrl manejador;
};

// 1 June lies well inside the whole-year periods of the rows, so no case depends on how a boundary
// day is treated.
QDateTime Fecha(int nAnio)
{
    return QDateTime(QDate(nAnio, 6, 1), QTime(0, 0));
}

} // namespace

TEST_F(LeyFraudeTest, ElTextoVigenteConUnaRedireccion)
{
    struct Caso
    {
        const char* codigo;
        int anio;
        QString texto;
    };
    // For LEYFRAUDE in 2021 the first row gives AVISO_2022_1 and that code gives the 2020 to 2021
    // text. An expired row, a one-character text and an unknown code all end in an empty string.
    const Caso casos[] = {
        {"LEYFRAUDE", 2024, QString::fromLatin1(kAvisoRtf)}, // through a 12-character code
        {"LEYFRAUDE", 2021, QStringLiteral("Texto del aviso de los años anteriores")},
        {"AVISO_2022_1", 2024, QString::fromLatin1(kAvisoRtf)},
        {"DIRECTO", 2024, QStringLiteral("Texto de veinte car.")}, // 20 characters: the notice itself
        {"NOVIGENTE", 2024, QString()},
        {"CORTO", 2024, QString()},
        {"NINGUNO", 2024, QString()},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CLeyFraudeFiscalDlg::ObtenerTexto(QString::fromLatin1(c.codigo), Fecha(c.anio)), c.texto)
            << c.codigo << " " << c.anio;
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    // Renaming the column makes the query fail. The result is empty as for a missing notice, but
    // one message is recorded, which tells the two apart. It comes last because the table is
    // unusable afterwards.
    Sql(QStringLiteral("ALTER TABLE PATEXTOS RENAME COLUMN FECDESDE TO OTRO"));
    EXPECT_TRUE(CLeyFraudeFiscalDlg::ObtenerTexto(QStringLiteral("LEYFRAUDE"), Fecha(2024)).isEmpty());
    EXPECT_EQ(app.m_mensajes.size(), 1);
}

TEST_F(LeyFraudeTest, MuestraElAvisoConSusMarcasYAbreSuEnlace)
{
    CLeyFraudeFiscalDlg dlg;
    EXPECT_TRUE(dlg.SetTexto(CLeyFraudeFiscalDlg::ObtenerTexto(QStringLiteral("LEYFRAUDE"), Fecha(2024))));
    QString texto;
    bool bNegrita = false, bSoloLectura = false;
    // The result is compared with the id of the accept button, whereas the tests above expect
    // IDOK.
    EXPECT_EQ(Ejecutar(dlg, [&] {
                  auto* caja = Control<QTextEdit>(dlg, CLeyFraudeFiscalDlg::IDC_TEXTO);
                  texto = caja->toPlainText();
                  bSoloLectura = caja->isReadOnly();
                  // Walks the fragments of the first paragraph. A change of format starts a new
                  // fragment, so the bold words stand alone in theirs.
                  for (auto it = caja->document()->begin().begin(); !it.atEnd(); ++it) {
                      if (it.fragment().text() == u"Ley 11/2021")
                          bNegrita = it.fragment().charFormat().fontWeight() == QFont::Bold;
                  }
                  Pulsar(dlg, CLeyFraudeFiscalDlg::IDC_ENLACE);
                  Pulsar(dlg, CLeyFraudeFiscalDlg::IDC_ACEPTAR);
              }),
              CLeyFraudeFiscalDlg::IDC_ACEPTAR);
    EXPECT_EQ(dlg.windowTitle(), "Ley 11/2021 de lucha contra el fraude fiscal");
    EXPECT_TRUE(bSoloLectura);
    // A prefix is compared because the closing \par of the sample may leave an empty paragraph at
    // the end.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("La Ley 11/2021 obliga a declarar los bienes situados en el "
                                                "extranjero.\nMás información en https://www.vardel.es/fraude")))
        << texto.toStdString();
    EXPECT_TRUE(bNegrita);
    EXPECT_EQ(manejador.m_urls, QList<QUrl>({QUrl(QStringLiteral("https://www.vardel.es/fraude"))}));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(LeyFraudeTest, LaDireccionTerminaEnElPrimerSeparador)
{
    struct Caso
    {
        const char* texto;
        const char* direccion;
    };
    // The first five addresses end at a backslash, a closing brace, a quotation mark, a blank and
    // the end of the text. An http address counts as none.
    const Caso casos[] = {
        {"{\\rtf1 Vea https://www.vardel.es/fraude\\par}", "https://www.vardel.es/fraude"},
        {"{\\rtf1 Vea https://www.vardel.es/a}", "https://www.vardel.es/a"},
        {"{\\field{\\*\\fldinst HYPERLINK \"https://www.vardel.es/b\"}}", "https://www.vardel.es/b"},
        {"Vea https://www.vardel.es/c para más datos", "https://www.vardel.es/c"},
        {"https://www.vardel.es/d", "https://www.vardel.es/d"},
        {"Vea http://www.vardel.es/e", ""},
        {"Sin dirección", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CLeyFraudeFiscalDlg::DireccionEnlace(QString::fromUtf8(c.texto)), QString::fromUtf8(c.direccion))
            << c.texto;
}

TEST_F(LeyFraudeTest, SinDireccionSeguraNoSeAbreNada)
{
    // The second text has "https:" without the slashes, which is not taken as an address either.
    for (const char* texto : {"{\\rtf1 Vea http://www.vardel.es/fraude\\par}", "{\\rtf1 Vea https:\\par}"}) {
        CLeyFraudeFiscalDlg dlg;
        dlg.SetTexto(QString::fromLatin1(texto));
        EXPECT_EQ(Ejecutar(dlg, [&] {
                      Pulsar(dlg, CLeyFraudeFiscalDlg::IDC_ENLACE);
                      // The failed link leaves the dialog open, so Escape is needed to end it.
                      QTest::keyClick(&dlg, Qt::Key_Escape);
                  }),
                  IDCANCEL);
    }
    EXPECT_TRUE(manejador.m_urls.isEmpty());
    // Two dialogs were run with one failed click each, hence two messages.
    ASSERT_EQ(app.m_mensajes.size(), 2);
    for (const CAppGrabadora::Mensaje& m : app.m_mensajes)
        EXPECT_EQ(m.texto, "Se produjo un error al abrir el navegador.");
}

#include "pequenosdlg_test.moc"
