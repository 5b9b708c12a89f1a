// The urban-property dialog: the reference rule by province, the checks of
// Aceptar, subsidised housing, the habitual residence and its reduction, the
// anti-fraud notice, what a modification keeps, the keys, and the
// abbreviated-expression bands of form 601.
#include "entornobienes.h"

#include "dialogs/assets/mtobienurbdlg.h"
#include "dialogs/assets/textosbienes.h"
#include "document/modelodoc.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>

namespace {

using K = CMtoBienUrbDlgKPW;

// Twenty characters ending in two letters. The bad references in these tests are made by changing
// or cutting that ending.
const QString kReferencia = QStringLiteral("9872023VH5797S0001WX");
// Keeps the first 18 characters and puts AA in place of WX: the length is still 20 and the two
// closing letters alone are wrong.
const QString kLetrasMal = kReferencia.left(18) + QStringLiteral("AA");
const QString kForm660 = QStringLiteral("A65A1");

// Seeds the lists and the parameter the tests rely on. A test can then fill in a new property
// through the controls, insert finished rows with SQL, and read back what was stored. Bandas
// extends it for form 601.
struct Urbanos : EntornoBienes
{
    Urbanos()
    {
        // The tests pick a type by its text, while the table holds its code: VIVIENDA is stored as
        // A, LOCAL as B and GARAJE as C.
        Conceptos(QStringLiteral("TBI"), {{QStringLiteral("URB"), QStringLiteral("A"), QStringLiteral("VIVIENDA")},
                                          {QStringLiteral("URB"), QStringLiteral("B"), QStringLiteral("LOCAL")},
                                          {QStringLiteral("URB"), QStringLiteral("C"), QStringLiteral("GARAJE")}});
        Conceptos(QStringLiteral("MUN"), {{QStringLiteral("28"), QStringLiteral("079"), QStringLiteral("MADRID")},
                                          {QStringLiteral("48"), QStringLiteral("020"), QStringLiteral("BILBAO")}});
        Conceptos(QStringLiteral("DUP"), {{QStringLiteral("B"), QStringLiteral("BIS")}});
        // C has no ";" after it, and the habitual-residence test depends on that: it expects
        // GARAJE not to be admitted. Closing the list with ";" would change what that test
        // exercises.
        Sql(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"),
            {QStringLiteral("Codigos_TBI_Vivienda_Habitual"), QStringLiteral("A;B;C")});
    }

    // The defaults give an editable form-660 dialog with an optional reference. The dialog is
    // shown at once, since a window that was never shown would report isVisible() as false.
    std::unique_ptr<K> Abrir(const QString& sModelo = kForm660, bool bRefObligatoria = false, bool bEditable = true,
                             int nRegion = 0)
    {
        auto dlg = std::make_unique<K>(&doc, bEditable, sModelo, codigo, bRefObligatoria, false, 0, nRegion);
        dlg->show();
        return dlg;
    }

    // Adds a property of form 660 with every mandatory field; `ajustar`
    // changes what the case needs before Aceptar.
    static void Anadir(const K& dlg, const QString& sProvincia, const QString& sMunicipio,
                       const std::function<void()>& ajustar = {})
    {
        Pulsar(dlg, IDC_BTN_ALTA);
        Elegir(dlg, K::IDC_PROVINCIA, sProvincia);
        Elegir(dlg, K::IDC_MUNICIPIO, sMunicipio);
        Elegir(dlg, K::IDC_TIPOBIEN, QStringLiteral("VIVIENDA"));
        Elegir(dlg, K::IDC_TIPOVIA, QStringLiteral("Calle"));
        Teclear(dlg, K::IDC_NOMBREVIA, QStringLiteral("MAYOR"));
        Teclear(dlg, K::IDC_NUMERO, QStringLiteral("1"));
        Elegir(dlg, K::IDC_ARRENDAMIENTO, QStringLiteral("No"));
        Elegir(dlg, K::IDC_VPO, QStringLiteral("No"));
        Teclear(dlg, K::IDC_PORCENTAJE, QStringLiteral("100"));
        Teclear(dlg, K::IDC_VALDEC, QStringLiteral("1000"));
        Elegir(dlg, K::IDC_CARACTER, QStringLiteral("Privativo"));
        Teclear(dlg, K::IDC_REFCAT, kReferencia);
        // Runs after all the defaults and just before Aceptar, so a value it types replaces the
        // valid one. With no callback the std::function is empty and must be skipped, because
        // calling it would throw.
        if (ajustar)
            ajustar();
        Pulsar(dlg, IDC_BTN_OK_LISTA);
    }

    // Writes a finished property without going through the dialog. nOrden doubles as the street
    // number, so rows differ in both columns. DEVAREAL 777 and CDSITUAC X are marks that the
    // modification test looks for afterwards.
    void Fila(int nOrden, const QString& sVivienda = QStringLiteral("N"))
    {
        Sql(QStringLiteral("INSERT INTO FUBIEURB (CDDECLAR, NUMORDEN, CDPROVIN, CDMUNICI, CDTIPBIE, CDTIPVIA, "
                           "DELOCALI, CDNUMERO, CDARREND, CDVPO, CDPORTRA, DEVALDEC, CDCARACTER, CDVIVHAB, DEVAREAL, "
                           "CDSITUAC) VALUES (?, ?, '28', '079', 'A', 'CL', 'SOL', ?, 'N', 'N', 100, 500, 'P', ?, "
                           "777, 'X')"),
            {codigo, nOrden, QString::number(nOrden), sVivienda});
    }

    // NUMORDEN is fixed at 1 even when the residence is property 2, so a test that expects this
    // row to vanish does not depend on the two numbers matching.
    void ReduccionVivienda()
    {
        Sql(QStringLiteral("INSERT INTO FUBIERBF (CDDECLAR, NUMORDEN, DENIFSUJPASIVO, DEDESC, CDCLAVE) "
                           "VALUES (?, 1, '11111111H', '01', 0)"),
            {codigo});
    }

    // The text goes in as the column to select, so it can also be an SQL expression: "CDVPO ||
    // CDDESCAL" joins both columns into one string per row.
    QStringList Col(const char* sz) { return Columna(QStringLiteral("FUBIEURB"), QString::fromUtf8(sz)); }
    QStringList Reducciones() { return Columna(QStringLiteral("FUBIERBF"), QStringLiteral("DEDESC")); }

    // Collects in m_aClases the class names of the dialogs opened on top of the one under test.
    // The list grows during a test, so a loop that compares it exactly has to clear it on each
    // turn.
    CContestador modales;
};

// Wrong closing letters are refused for VARDEL but stored without a word for BIZKAIA, while 19
// characters are refused for both. An empty reference makes the reference dialog speak in either
// mode, yet the property is still stored when the reference is optional.
TEST_F(Urbanos, LaReferenciaSegunLaProvinciaYSiEsObligatoria)
{
    const struct
    {
        QString sProvincia;
        QString sMunicipio;
        QString sReferencia;
        bool bObligatoria;
        // Whether the row reaches the table. It is separate from bAviso because the optional empty
        // reference gives both a notice and a row.
        bool bEscrita;
        bool bAviso; // the reference dialog speaks
    } casos[] = {
        {QStringLiteral("VARDEL"), QStringLiteral("MADRID"), kLetrasMal, false, false, true},
        {QStringLiteral("BIZKAIA"), QStringLiteral("BILBAO"), kLetrasMal, false, true, false},
        {QStringLiteral("VARDEL"), QStringLiteral("MADRID"), kReferencia.left(19), false, false, true},
        {QStringLiteral("BIZKAIA"), QStringLiteral("BILBAO"), kReferencia.left(19), false, false, true},
        {QStringLiteral("VARDEL"), QStringLiteral("MADRID"), kReferencia, true, true, false},
        {QStringLiteral("VARDEL"), QStringLiteral("MADRID"), QString(), false, true, true},
        {QStringLiteral("VARDEL"), QStringLiteral("MADRID"), QString(), true, false, true},
    };
    int nCaso = 0;
    for (const auto& caso : casos) {
        // Each case starts with no properties, so the count after Aceptar is exactly 0 or 1.
        Sql(QStringLiteral("DELETE FROM FUBIEURB"));
        modales.m_aClases.clear();
        auto dlg = Abrir(kForm660, caso.bObligatoria);
        // The callback retypes the reference over the valid one, leaving the rest of the property
        // correct. It captures by reference, which is fine because Anadir calls it before
        // returning.
        Anadir(*dlg, caso.sProvincia, caso.sMunicipio, [&] { Teclear(*dlg, K::IDC_REFCAT, caso.sReferencia); });
        EXPECT_EQ(Col("DEREFCAT").size(), caso.bEscrita ? 1 : 0) << nCaso;
        EXPECT_EQ(modales.m_aClases,
                  caso.bAviso ? QStringList{QStringLiteral("CMsjRefCatDlg")} : QStringList()) << nCaso;
        // The reference is reported through its own dialog, so no ordinary message may appear in
        // any of the cases.
        EXPECT_TRUE(app.m_mensajes.isEmpty()) << nCaso++;
    }
}

// Each case spoils or changes one field of a valid property, so the message can come from that
// field alone. The percentage must be above 0 and at most 100: 100 passes and 100,01 does not.
// Postal code 48001 has five digits but is refused for VARDEL, while 28001 is accepted.
TEST_F(Urbanos, LosChequeosDeAceptar)
{
    const struct
    {
        int nCampo;
        QString sTexto;
        // 0 means that no message is expected and the property is stored; otherwise it is the
        // identifier of the one message that stops it.
        int nMensaje;
    } casos[] = {
        {K::IDC_PORCENTAJE, QStringLiteral("100"), 0},
        {K::IDC_PORCENTAJE, QStringLiteral("0"), IDS_PORCENTAJE_TRANSMISION},
        {K::IDC_PORCENTAJE, QStringLiteral("100,01"), IDS_PORCENTAJE_TRANSMISION},
        {K::IDC_CODPOSTAL, QStringLiteral("2800"), IDS_CP_CINCO_CARACTERES},
        {K::IDC_CODPOSTAL, QStringLiteral("48001"), IDS_CP_ERRONEO},
        {K::IDC_CODPOSTAL, QStringLiteral("28001"), 0},
        {K::IDC_VALDEC, QStringLiteral("0"), IDS_VALOR_DECLARADO_POSITIVO},
    };
    for (const auto& caso : casos) {
        Sql(QStringLiteral("DELETE FROM FUBIEURB"));
        app.m_mensajes.clear();
        auto dlg = Abrir();
        Anadir(*dlg, QStringLiteral("VARDEL"), QStringLiteral("MADRID"),
               [&] { Teclear(*dlg, caso.nCampo, caso.sTexto); });
        EXPECT_EQ(Mensajes(), caso.nMensaje ? QStringList{Msj(caso.nMensaje)} : QStringList())
            << caso.sTexto.toStdString();
        EXPECT_EQ(Col("NUMORDEN").size(), caso.nMensaje ? 0 : 1) << caso.sTexto.toStdString();
    }
}

// Covers both answers for a subsidised home: one not disqualified needs its maximum price before
// Aceptar is enabled, and one disqualified loses a price already typed.
TEST_F(Urbanos, LaViviendaProtegidaGuardaElPrecioSoloSinDescalificar)
{
    auto dlg = Abrir();
    Anadir(*dlg, QStringLiteral("VARDEL"), QStringLiteral("MADRID"), [&] {
        Elegir(*dlg, K::IDC_VPO, QStringLiteral("Si"));
        Elegir(*dlg, K::IDC_DESCALIFICADO, QStringLiteral("No"));
        EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_OK_LISTA));
        Teclear(*dlg, K::IDC_PRECIOMAX, QStringLiteral("50000"));
    });
    Anadir(*dlg, QStringLiteral("VARDEL"), QStringLiteral("MADRID"), [&] {
        Elegir(*dlg, K::IDC_VPO, QStringLiteral("Si"));
        // The price is typed before answering Si to the disqualification. In the other order there
        // would be no typed value to drop, and the 0.0 checked below would prove less.
        Teclear(*dlg, K::IDC_PRECIOMAX, QStringLiteral("50000"));
        Elegir(*dlg, K::IDC_DESCALIFICADO, QStringLiteral("Si"));
        EXPECT_FALSE(Habilitado(*dlg, K::IDC_PRECIOMAX));
    });
    // Each string is the subsidised flag, the disqualified flag and the price: S, N and 50000.0
    // for the first property, then S, S and 0.0 for the second.
    EXPECT_EQ(Col("CDVPO || CDDESCAL || CDPVPMAX"),
              (QStringList{QStringLiteral("SN50000.0"), QStringLiteral("SS0.0")}));
}

// The box can be checked for a property in VARDEL whose type is admitted, and while no other
// stored property has it. Changing the province or the type afterwards must also take back a check
// already made.
TEST_F(Urbanos, UnaSolaViviendaHabitualEnLaRegionYDeLosTiposAdmitidos)
{
    auto dlg = Abrir();
    QCheckBox* vivienda = Control<QCheckBox>(*dlg, K::IDC_VIVIENDA_HABITUAL);
    Pulsar(*dlg, IDC_BTN_ALTA);
    Elegir(*dlg, K::IDC_PROVINCIA, QStringLiteral("VARDEL"));
    Elegir(*dlg, K::IDC_TIPOBIEN, QStringLiteral("VIVIENDA"));
    ASSERT_TRUE(vivienda->isEnabled());
    vivienda->click();
    Elegir(*dlg, K::IDC_PROVINCIA, QStringLiteral("BIZKAIA"));
    // Losing the right clears the check as well as disabling the box; a check left behind on a
    // disabled box could not be removed by the user.
    EXPECT_FALSE(vivienda->isChecked());
    EXPECT_FALSE(vivienda->isEnabled());
    Elegir(*dlg, K::IDC_PROVINCIA, QStringLiteral("VARDEL"));
    vivienda->click();
    // The last code of the parameter has no ";" after it: no entry.
    Elegir(*dlg, K::IDC_TIPOBIEN, QStringLiteral("GARAJE"));
    EXPECT_FALSE(vivienda->isChecked());
    // Drops the half-filled property, so the one added next is the first row and the first
    // habitual residence.
    Pulsar(*dlg, IDC_BTN_CANCEL_LISTA);

    // Checked on a new property, its reduction dialog opens once the row is
    // written.
    Anadir(*dlg, QStringLiteral("VARDEL"), QStringLiteral("MADRID"),
           [&] { Control<QCheckBox>(*dlg, K::IDC_VIVIENDA_HABITUAL)->click(); });
    EXPECT_EQ(Col("CDVIVHAB"), QStringList{QStringLiteral("S")});
    EXPECT_EQ(modales.m_aClases, QStringList{QStringLiteral("CMtoSujPasReduccionDlg")});

    // A second one cannot be checked.
    Pulsar(*dlg, IDC_BTN_ALTA);
    Elegir(*dlg, K::IDC_PROVINCIA, QStringLiteral("VARDEL"));
    Elegir(*dlg, K::IDC_TIPOBIEN, QStringLiteral("VIVIENDA"));
    EXPECT_FALSE(vivienda->isEnabled());
}

TEST_F(Urbanos, QuitarOBorrarLaViviendaHabitualBorraSuReduccion)
{
    // Property 1 is the habitual residence and property 2, by default, is not.
    Fila(1, QStringLiteral("S"));
    Fila(2);
    ReduccionVivienda();
    auto dlg = Abrir();
    ElegirFila(*dlg, K::IDC_GRID, 1);
    // The reduction button is already available with the row selected, before Modificar is
    // pressed.
    EXPECT_TRUE(Habilitado(*dlg, K::IDC_BTN_REDUCCION));
    Pulsar(*dlg, IDC_BTN_MODIF);
    // The residence being modified is not "another" one.
    QCheckBox* vivienda = Control<QCheckBox>(*dlg, K::IDC_VIVIENDA_HABITUAL);
    ASSERT_TRUE(vivienda->isEnabled());
    vivienda->click();
    Pulsar(*dlg, IDC_BTN_OK_LISTA);
    // Both rows are now N. The stored reduction has to go with the check, as it would otherwise
    // belong to no residence.
    EXPECT_EQ(Col("CDVIVHAB"), (QStringList{QStringLiteral("N"), QStringLiteral("N")}));
    EXPECT_TRUE(Reducciones().isEmpty());

    // Sets up the deletion half directly in the table, behind the open dialog, which is why a new
    // dialog is opened before choosing the row.
    Sql(QStringLiteral("UPDATE FUBIEURB SET CDVIVHAB = 'S' WHERE NUMORDEN = 2"));
    ReduccionVivienda();
    // The assignment destroys the previous dialog, so `vivienda`, which points to one of its
    // controls, must not be used from here on.
    dlg = Abrir();
    ElegirFila(*dlg, K::IDC_GRID, 2);
    // The answer is queued first because the question is asked inside the press of Baja, which
    // does not return until it is answered.
    app.Responder({IDYES});
    Pulsar(*dlg, IDC_BTN_BAJA);
    EXPECT_EQ(Col("NUMORDEN"), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(Reducciones().isEmpty());
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_BAJA_BIEN_URBANO)});
}

TEST_F(Urbanos, UnTipoConAvisoAntifraudeOcultaLaNotaYElBotonDeValores)
{
    // The dates run from 2000 to 2100 so that the text is in force whatever day the test runs. It
    // is inserted before the dialog is opened.
    Sql(QStringLiteral("INSERT INTO PATEXTOS (CDCODIGO, DETEXTO, FECDESDE, FECHASTA) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("LFFBUA"), QStringLiteral("{\\rtf1 Aviso de la ley de lucha contra el fraude fiscal}"),
         QDateTime(QDate(2000, 1, 1), QTime()), QDateTime(QDate(2100, 1, 1), QTime())});
    auto dlg = Abrir();
    Pulsar(*dlg, IDC_BTN_ALTA);
    QLabel* nota = Control<QLabel>(*dlg, K::IDC_NOTA_VALOR);
    // With no type chosen yet the values button is enabled, so finding it disabled later is the
    // effect of the type.
    EXPECT_TRUE(Habilitado(*dlg, K::IDC_BTN_VALORES));
    Elegir(*dlg, K::IDC_TIPOBIEN, QStringLiteral("VIVIENDA"));
    EXPECT_EQ(modales.m_aClases, QStringList{QStringLiteral("CLeyFraudeFiscalDlg")});
    // isHidden() tells whether the label itself was hidden, without depending on the state of its
    // parents as isVisible() does.
    EXPECT_TRUE(nota->isHidden());
    EXPECT_EQ(Control<QLabel>(*dlg, K::IDC_LBL_VALOR)->text(), QStringLiteral("Declarado:*"));
    EXPECT_FALSE(Habilitado(*dlg, K::IDC_BTN_VALORES));
    // LOCAL has no notice, so the note, the longer label and the button must all come back: the
    // change follows the current type and is not permanent.
    Elegir(*dlg, K::IDC_TIPOBIEN, QStringLiteral("LOCAL"));
    EXPECT_FALSE(nota->isHidden());
    EXPECT_EQ(Control<QLabel>(*dlg, K::IDC_LBL_VALOR)->text(), QStringLiteral("Declarado:*(**)"));
    EXPECT_TRUE(Habilitado(*dlg, K::IDC_BTN_VALORES));
}

// A modification must update the chosen row in place: same number, new declared value, and the
// columns with no control in the dialog left as they were.
TEST_F(Urbanos, ModificarConservaLoQueElDialogoNoMuestraYElNumero)
{
    Fila(1);
    Fila(2);
    auto dlg = Abrir();
    ElegirFila(*dlg, K::IDC_GRID, 2);
    Pulsar(*dlg, IDC_BTN_MODIF);
    Teclear(*dlg, K::IDC_VALDEC, QStringLiteral("900"));
    Pulsar(*dlg, IDC_BTN_OK_LISTA);
    // The joined text is number, declared value, DEVAREAL and CDSITUAC. Row 1 stays 1, 500.0,
    // 777.0, X, and row 2 becomes 2, 900.0, 777.0, X.
    EXPECT_EQ(Col("NUMORDEN || DEVALDEC || DEVAREAL || CDSITUAC"),
              (QStringList{QStringLiteral("1500.0777.0X"), QStringLiteral("2900.0777.0X")}));
}

TEST_F(Urbanos, EscapeNoCierraEIntroSoloAceptaConAceptarHabilitado)
{
    auto dlg = Abrir();
    Tecla(*dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    Pulsar(*dlg, IDC_BTN_ALTA);
    // The new property is still empty, so Aceptar is disabled and Intro must do nothing: no row is
    // written and no reference dialog appears.
    Tecla(*dlg, Qt::Key_Return);
    EXPECT_TRUE(Col("NUMORDEN").isEmpty());
    EXPECT_TRUE(modales.m_aClases.isEmpty());
}

TEST_F(Urbanos, FueraDe660LaProvinciaEsLaRegionYSinCaracter)
{
    auto dlg = Abrir(QStringLiteral("651A1"));
    Pulsar(*dlg, IDC_BTN_ALTA);
    // The province is filled in by the dialog itself and locked, since the test has chosen
    // nothing.
    EXPECT_EQ(Elegido(*dlg, K::IDC_PROVINCIA), QStringLiteral("VARDEL"));
    EXPECT_FALSE(Habilitado(*dlg, K::IDC_PROVINCIA));
    EXPECT_TRUE(Control<QWidget>(*dlg, K::IDC_CARACTER)->isHidden());
    EXPECT_TRUE(Control<QWidget>(*dlg, K::IDC_VIVIENDA_HABITUAL)->isHidden());
    EXPECT_EQ(Control<QLabel>(*dlg, K::IDC_LBL_PORCENTAJE)->text(), QStringLiteral("%Trans.:*"));
}

// ---- Bands of form 601 ---------------------------------------------------------------------

// A form-601 document with its expression and two bands, (0; 220.000] and
// (220.000; 500.000].
class CDoc601 : public CModeloDoc
{
public:
    // The bands are looked up on the document, so it has to present itself as 601 A1, in agreement
    // with the 601A1 given to the dialog.
    CDoc601() { SetModeloVersion(QStringLiteral("601"), QStringLiteral("A1")); }
    // B0 is not one of the bands below, so a result of B1 or B2 can only come from the estimate.
    QString ExpresionAbreviada() override { return QStringLiteral("B0"); }
    // The three lists run in parallel: position i gives the code, lower limit and upper limit of
    // one band, so they must keep the same length and order.
    bool RangosExprAbreviadas(QStringList& aCodigos, QList<double>& aDesde, QList<double>& aHasta) override
    {
        aCodigos = {QStringLiteral("B1"), QStringLiteral("B2")};
        aDesde = {0, 220000};
        aHasta = {220000, 500000};
        return true;
    }
};

struct Bandas : Urbanos
{
    // Without an activity the QVariant is invalid and binds as NULL, which marks a property that
    // does count in the estimate.
    void Bien(int nOrden, double dPorcentaje, double dValor, const QVariant& actividad = {})
    {
        Sql(QStringLiteral("INSERT INTO FUBIEURB (CDDECLAR, NUMORDEN, CDPROVIN, CDTIPBIE, CDTIPVIA, DELOCALI, "
                           "CDNUMERO, CDPORTRA, DEVALDEC, CDACTIVIDAD) VALUES (?, ?, '28', 'A', 'CL', 'SOL', '1', ?, "
                           "?, ?)"),
            {codigo, nOrden, dPorcentaje, dValor, actividad});
    }

    std::unique_ptr<K> Abrir601(bool bEditable)
    {
        auto dlg = std::make_unique<K>(&doc601, bEditable, QStringLiteral("601A1"), codigo, false, false, 0, 0);
        dlg->show();
        return dlg;
    }

    // Dialogs receive a pointer to it. As a member of the fixture it outlives those created in a
    // test body.
    CDoc601 doc601;
};

// Each declared value is scaled up to the whole property: 100000 at 100% stays 100000 and 60000 at
// 50% becomes 120000, which makes 220000. That is exactly the limit shared by both bands, and it
// belongs to B1, whose upper limit is included.
TEST_F(Bandas, LaSumaTomaCadaBienEnteroYElLimiteInferiorQuedaFuera)
{
    Bien(1, 100, 100000);
    Bien(2, 50, 60000);
    // The estimate leaves out the properties of an activity.
    Bien(3, 100, 999999, QStringLiteral("1"));
    const K estimador(&doc601, codigo, QString());
    EXPECT_DOUBLE_EQ(estimador.SumaValorBienes(), 220000);
    // Starts at -1, a value no band has, so the checks below prove that both limits were written.
    double dDesde = -1;
    double dHasta = -1;
    EXPECT_EQ(estimador.ExpresionEstimada(dDesde, dHasta), QStringLiteral("B1"));
    EXPECT_EQ(dDesde, 0);
    EXPECT_EQ(dHasta, 220000);

    // A share of 0 cannot be scaled: no estimate.
    Bien(4, 0, 10);
    // A new object is built after adding property 4, so the estimate starts from the four stored
    // rows.
    const K conCero(&doc601, codigo, QString());
    EXPECT_TRUE(conCero.ExpresionEstimada(dDesde, dHasta).isEmpty());
    // dHasta still held 220000 from the call above, so 0 shows that a failed estimate resets it.
    EXPECT_EQ(dHasta, 0);
}

TEST_F(Bandas, AlSalirOfreceLaEstimadaYSoloSiSePuedeEditar)
{
    // 300000 at 100% falls between 220000 and 500000, so the estimate is B2, different from the B0
    // of the document.
    Bien(1, 100, 300000);
    const QString sPregunta = QStringLiteral(
        "La expresión abreviada que ha seleccionado es B0.\n\nSegún los valores declarados informados en los bienes "
        "la expresión abreviada correspondiente es B2\n\n¿ Desea aplicar esta revisión ?");
    // Either answer closes the dialog with IDOK. The answer decides just the expression: No keeps
    // B0 and Yes takes B2.
    for (const int nRespuesta : {IDNO, IDYES}) {
        app.m_mensajes.clear();
        auto dlg = Abrir601(true);
        app.Responder({nRespuesta});
        Pulsar(*dlg, IDC_BTN_CONTINUAR);
        EXPECT_EQ(Mensajes(), QStringList{sPregunta});
        EXPECT_EQ(dlg->ExpresionAbreviada(), nRespuesta == IDYES ? QStringLiteral("B2") : QStringLiteral("B0"));
        EXPECT_EQ(dlg->result(), IDOK);
    }
    app.m_mensajes.clear();
    // The estimate still differs from B0 here, so the silence is due to the dialog being
    // read-only.
    auto soloLectura = Abrir601(false);
    Pulsar(*soloLectura, IDC_BTN_CONTINUAR);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    // Another form's document has no bands and no expression.
    auto dlg651 = Abrir(QStringLiteral("651A1"));
    EXPECT_TRUE(dlg651->ExpresionAbreviada().isEmpty());
}

} // namespace
