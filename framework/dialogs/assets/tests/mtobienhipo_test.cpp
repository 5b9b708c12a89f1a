// The mortgaged-property dialog: its validators, the band estimate of the
// abbreviated expression and its revision on leaving, the combined report
// of Aceptar and the checks on leaving a field.
#include "entornobienes.h"

#include "dialogs/assets/mtobienhipodlg.h"
#include "dialogs/assets/textosbienes.h"
#include "dialogs/filing/msjrefcatdlg.h"
#include "document/modelodoc.h"

#include <QApplication>
#include <QFocusEvent>
#include <QSqlQuery>
#include <functional>

namespace {

using D = CMtoBienHipoDlg;

// Twenty characters, the last two being the control letters. The tests derive the bad ones from
// it: one character more, one fewer, or the first eighteen with other letters.
const QString kReferencia = QStringLiteral("9872023VH5797S0001WX");

// A form-601 document: its expression and two bands, (0; 60.000] and
// (60.000; 120.000].
class CDocHipotecas : public CModeloDoc
{
public:
    QString ExpresionAbreviada() override { return m_sExpresion; }
    // The three lists go in parallel: the band at one position has its code, lower limit and upper
    // limit at that same position. The upper limit of E1 is the lower one of E2, so the limit
    // itself belongs to E1.
    bool RangosExprAbreviadas(QStringList& aCodigos, QList<double>& aDesde, QList<double>& aHasta) override
    {
        aCodigos = {QStringLiteral("E1"), QStringLiteral("E2")};
        aDesde = {0, 60000};
        aHasta = {60000, 120000};
        return true;
    }
    void Estado(const QString& sEstado) { SetEstado(sEstado); }

    // A code outside both bands, so any estimate differs from it and leaves room for a revision.
    QString m_sExpresion = QStringLiteral("E0");
};

struct Hipotecas : EntornoBienes
{
    // State "0" is the draft, the one state in these tests in which the dialog asks to revise the
    // expression.
    Hipotecas() { doc601.Estado(QStringLiteral("0")); }

    // The cadastral reference is kept in DESCRIPC. The appraised value has a default because few
    // tests look at it; the read-only test expects it back as "5.000,00".
    void Fila(int nOrden, const QString& sReferencia, double dPorcentaje, double dDeclarado, double dTasado = 5000)
    {
        Sql(QStringLiteral("INSERT INTO FUBIEOTR (CDDECLAR, NUMORDEN, DESCRIPC, NUMPORCEN, DEVALDEC, DEVAREAL) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {codigo, nOrden, sReferencia, dPorcentaje, dDeclarado, dTasado});
    }

    std::unique_ptr<D> Abrir(bool bEditable = true)
    {
        auto dlg = std::make_unique<D>(&doc601, bEditable, QStringLiteral("601A1"), codigo, false);
        dlg->show();
        return dlg;
    }

    // The user leaves the field; its check follows the focus change.
    static void Salir(const D& dlg, int nId)
    {
        // The event is sent straight to the field, so the check runs without depending on the
        // window system giving or moving the focus. What the dialog leaves queued runs in
        // processEvents, before the caller looks at the messages.
        QFocusEvent evento(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(Control<QWidget>(dlg, nId), &evento);
        QCoreApplication::processEvents();
    }

    // The dialogs receive a pointer to this document. As a member of the fixture it outlives the
    // dialogs a test creates in its own body.
    CDocHipotecas doc601;
};

// Each validator returns 1 for a good value or a negative code of its own, and leaves its text in
// the argument. A missing reference is the exception: it returns 1 and still leaves a text.
TEST_F(Hipotecas, LosValidadoresDanSuCodigoYSuMensaje)
{
    // Built without form or declaration and not shown: an object just for checking. The same class
    // behaves differently with an empty reference once it is an open dialog, as the next test
    // shows.
    const D c(&doc601, nullptr);
    using Llamada = std::function<int(QString&)>;
    const struct
    {
        Llamada llamada;
        int nEsperado;
        const char* szMensaje;
    } casos[] = {
        {[&](QString& m) { return c.ValidaValorDeclarado(1000, 0, m); }, -1,
         "El porcentaje de adquisición debe ser superior al 0,0%"},
        {[&](QString& m) { return c.ValidaValorDeclarado(0, 50, m); }, -3, "El valor declarado no puede ser cero."},
        {[&](QString& m) { return c.ValidaValorDeclarado(-5, 50, m); }, 1, ""},
        {[&](QString& m) { return c.ValidaPorAdquisicion(0, m); }, -8,
         "El porcentaje de adquisicion debe ser mayor que cero."},
        {[&](QString& m) { return c.ValidaPorAdquisicion(100, m); }, 1, ""},
        {[&](QString& m) { return c.ValidaPorAdquisicion(100.5, m); }, -8,
         "El porcentaje de adquisición debe ser igual o inferior a 100%."},
        {[&](QString& m) { return c.ValidaPorAdquisicion(-1, m); }, -8,
         "El porcentaje de adquisicion debe ser mayor que cero."},
        {[&](QString& m) { return c.ValidaValorTasado(0, m); }, -7, "El valor tasado debe ser mayor que cero."},
        {[&](QString& m) { return c.ValidaValorTasado(0.01, m); }, 1, ""},
        // The checking object only notes a missing reference.
        {[&](QString& m) { return c.ValidaRefCatastral(QString(), m); }, 1,
         "La referencia catastral no esta informada."},
        {[&](QString& m) { return c.ValidaRefCatastral(kReferencia + u'X', m); }, -9, "Escriba una referencia válida"},
        {[&](QString& m) { return c.ValidaRefCatastral(kReferencia, m); }, 1, ""},
        {[&](QString& m) { return c.ValidaRefCatastral(kReferencia.left(18) + QStringLiteral("AA"), m); }, -9,
         "Escriba una referencia válida"},
    };
    int nCaso = 0;
    for (const auto& caso : casos) {
        // Starts with an old text so that the cases expecting an empty message prove that the
        // validator clears it.
        QString sMensaje = QStringLiteral("anterior");
        EXPECT_EQ(caso.llamada(sMensaje), caso.nEsperado) << nCaso;
        EXPECT_EQ(sMensaje, QString::fromUtf8(caso.szMensaje)) << nCaso++;
    }
}

// An open dialog rejects an empty reference with -9 and a text. After choosing the row and
// pressing Consultar, the same call returns 1.
TEST_F(Hipotecas, UnaReferenciaVaciaSegunQuienPregunta)
{
    Fila(1, kReferencia, 100, 1000);
    auto dlg = Abrir();
    QString sMensaje;
    EXPECT_EQ(dlg->ValidaRefCatastral(QString(), sMensaje), -9);
    EXPECT_EQ(sMensaje, QStringLiteral("Debe informar la referencia catastral"));
    ElegirFila(*dlg, D::IDC_GRID, 1);
    Pulsar(*dlg, IDC_BTN_CONS);
    EXPECT_EQ(dlg->ValidaRefCatastral(QString(), sMensaje), 1);
    // The variable still held the text of the first call, so finding it empty shows that an
    // accepted value wipes the earlier message.
    EXPECT_TRUE(sMensaje.isEmpty());
}

TEST_F(Hipotecas, LaBandaDelTotalDeLosBienesTomadosEnteros)
{
    const struct
    {
        // Written as the form shows them, with a dot for thousands and a comma for decimals, since
        // Add takes texts.
        QList<QStringList> bienes; // percentage, declared value
        QString sBanda;
        double dDesde;
        double dHasta;
    } casos[] = {
        {{{QStringLiteral("50"), QStringLiteral("30.000,00")}, {QStringLiteral("100"), QStringLiteral("0")}},
         QStringLiteral("E1"), 0, 60000},
        {{{QStringLiteral("100"), QStringLiteral("60.000,01")}}, QStringLiteral("E2"), 60000, 120000},
        {{{QStringLiteral("100"), QStringLiteral("0")}}, QString(), 0, 0},
        {{{QStringLiteral("100"), QStringLiteral("200.000")}}, QString(), 0, 0},
        {{{QStringLiteral("100"), QStringLiteral("1.000")}, {QStringLiteral("0"), QStringLiteral("1.000")}}, QString(),
         0, 0},
        {{{QStringLiteral("100"), QStringLiteral("1.000")}, {QStringLiteral("0"), QStringLiteral("0")}}, QString(), 0,
         0},
    };
    for (const auto& caso : casos) {
        // Add accumulates, so each case needs an object of its own.
        D comprobador(&doc601, nullptr);
        for (const QStringList& bien : caso.bienes)
            comprobador.Add(bien.at(0), kReferencia, bien.at(1), QStringLiteral("1"));
        // Set to -1, a limit no band has, to make sure that both are written even when no band
        // fits and zeros are expected.
        double dDesde = -1;
        double dHasta = -1;
        EXPECT_EQ(comprobador.ExpresionEstimada(dDesde, dHasta), caso.sBanda) << caso.bienes.first().join(u' ').toStdString();
        EXPECT_EQ(dDesde, caso.dDesde);
        EXPECT_EQ(dHasta, caso.dHasta);
    }
    D comprobador(&doc601, nullptr);
    // 100.000 at 50% makes 200.000, plus 20.000 at 100% gives the 220.000 expected. Empty
    // references do not stop the sum.
    comprobador.Add(QStringLiteral("50"), QString(), QStringLiteral("100.000"), QString());
    comprobador.Add(QStringLiteral("100"), QString(), QStringLiteral("20.000"), QString());
    EXPECT_EQ(comprobador.SumaValorBienes(), 220000);
    // Adding properties does not change the expression by itself; it remains the document's until
    // a revision is accepted.
    EXPECT_EQ(comprobador.ExpresionAbreviada(), QStringLiteral("E0"));
}

TEST_F(Hipotecas, UnBienSeGuardaConSusValoresFijos)
{
    auto dlg = Abrir();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Identificación de Bienes"));
    Pulsar(*dlg, IDC_BTN_ALTA);
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_OK_LISTA));
    EXPECT_EQ(dlg->focusWidget(), Control<QWidget>(*dlg, D::IDC_PORCENTAJE));
    EXPECT_TRUE(Habilitado(*dlg, D::IDC_BTN_CATASTRO));
    EXPECT_TRUE(Habilitado(*dlg, D::IDC_BTN_VALORES));
    EXPECT_EQ(Control<QWidget>(*dlg, D::IDC_BTN_CATASTRO)->toolTip(), QStringLiteral("Página del Catastro"));
    Teclear(*dlg, D::IDC_PORCENTAJE, QStringLiteral("50"));
    // Typed in small letters and expected in capitals in the table, which matches the form of
    // kReferencia.
    Teclear(*dlg, D::IDC_REFCAT, kReferencia.toLower());
    Teclear(*dlg, D::IDC_VALDEC, QStringLiteral("30000"));
    // Three of the four fields are not enough: the appraised value is still missing, and the
    // button is enabled once it is typed.
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_OK_LISTA));
    Teclear(*dlg, D::IDC_VALTAS, QStringLiteral("45000"));
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_OK_LISTA));
    Pulsar(*dlg, IDC_BTN_OK_LISTA);
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    // Also reads CDMETAL, NUMUNID and CDREDUCC, which the test does not type: the dialog stores
    // them with the fixed values N, 1 and N.
    QSqlQuery q = db().Consultar(QStringLiteral("SELECT NUMORDEN, DESCRIPC, NUMPORCEN, DEVALDEC, DEVAREAL, CDMETAL, "
                                                "NUMUNID, CDREDUCC FROM FUBIEOTR WHERE CDDECLAR = ?"),
                                 {codigo});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), kReferencia);
    EXPECT_EQ(q.value(2).toDouble(), 50);
    EXPECT_EQ(q.value(3).toDouble(), 30000);
    EXPECT_EQ(q.value(4).toDouble(), 45000);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("N"));
    EXPECT_EQ(q.value(6).toInt(), 1);
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("N"));
    // The appraised value goes before the declared one in the grid, the opposite of the order in
    // which they were typed.
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 1), QStringList{QStringLiteral("45.000,00")});
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 2), QStringList{QStringLiteral("30.000,00")});

    ElegirFila(*dlg, D::IDC_GRID, 1);
    // The answer is queued before the press because the question is asked, and has to be answered,
    // inside it.
    app.Responder({IDYES});
    Pulsar(*dlg, IDC_BTN_BAJA);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_BAJA_BIEN_URBANO)});
    EXPECT_TRUE(Columna(QStringLiteral("FUBIEOTR"), QStringLiteral("NUMORDEN")).isEmpty());
}

// The row has a reference of nineteen characters and a percentage of 0. Both texts come in one
// error box, reference first, split by a blank line. The percentage is reported once, without the
// other text that ValidaValorDeclarado has for it.
TEST_F(Hipotecas, AceptarReuneLosErroresEnUnSoloMensaje)
{
    Fila(1, kReferencia.left(19), 0, 1000);
    auto dlg = Abrir();
    ElegirFila(*dlg, D::IDC_GRID, 1);
    Pulsar(*dlg, IDC_BTN_CONS);
    Pulsar(*dlg, IDC_BTN_OK_LISTA);
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes.first().texto,
              QStringLiteral("Escriba una referencia válida\n\nEl porcentaje de adquisicion debe ser mayor que cero."));
    EXPECT_EQ(app.m_mensajes.first().tipo, unsigned(MB_OK | MB_ICONERROR));
    // After the failed check both buttons are left disabled, Aceptar and Continuar alike.
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_OK_LISTA));
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_CONTINUAR));
}

TEST_F(Hipotecas, AlSalirDeUnCampoSeCompruebaSuValor)
{
    auto dlg = Abrir();
    Pulsar(*dlg, IDC_BTN_ALTA);
    Teclear(*dlg, D::IDC_PORCENTAJE, QStringLiteral("0"));
    Salir(*dlg, D::IDC_PORCENTAJE);
    EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("El porcentaje de adquisicion debe ser mayor que cero.")});
    // The focus is back in the field at fault, so the user can correct it at once.
    EXPECT_EQ(dlg->focusWidget(), Control<QWidget>(*dlg, D::IDC_PORCENTAJE));

    app.m_mensajes.clear();
    // The percentage is made good first, so that the zero declared value is the one fault left
    // when leaving the next field.
    Teclear(*dlg, D::IDC_PORCENTAJE, QStringLiteral("50"));
    Teclear(*dlg, D::IDC_VALDEC, QStringLiteral("0"));
    Salir(*dlg, D::IDC_VALDEC);
    ASSERT_EQ(Mensajes(), QStringList{QStringLiteral("El valor declarado no puede ser cero.")});
    EXPECT_EQ(app.m_mensajes.first().tipo, unsigned(MB_OK | MB_ICONWARNING));

    // A reference badly formed brings up the cadastral notice, answered
    // once.
    QStringList avisos;
    // The timer may fire again while an answered notice is still the active modal window.
    // Remembering it avoids a second press and a second entry in the list.
    QList<QWidget*> respondidos;
    QTimer vigia;
    // The notice is modal, so the call that brings it up does not return until it is closed. The
    // timer keeps firing in the notice's own event loop and presses its button from there.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* aviso = QApplication::activeModalWidget();
        if (!aviso || respondidos.contains(aviso))
            return;
        respondidos << aviso;
        avisos << aviso->objectName();
        Pulsar(*aviso, CMsjRefCatDlg::IDC_ACEPTAR);
    });
    // Must be running before Salir: started later, nothing would close the notice and the test
    // would hang.
    vigia.start(5);
    Teclear(*dlg, D::IDC_REFCAT, QStringLiteral("123"));
    Salir(*dlg, D::IDC_REFCAT);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("1141")});
    QLineEdit* referencia = Control<QLineEdit>(*dlg, D::IDC_REFCAT);
    EXPECT_EQ(dlg->focusWidget(), referencia);
    // The bad text is left selected, so typing a new reference replaces it.
    EXPECT_EQ(referencia->selectedText(), QStringLiteral("123"));
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_OK_LISTA));
}

TEST_F(Hipotecas, AlSalirSePideRevisarLaExpresionSoloEnUnBorrador)
{
    // 30.000 at 50% makes 60.000, the top of E1, while the document says E0: the two differ, which
    // is what prompts the question.
    Fila(1, kReferencia, 50, 30000);
    // An answer of 0 means that no question is expected. Both conditions are needed for it, a
    // dialog that can be edited and a document in state "0"; the last two cases break one each.
    const struct
    {
        bool bEditable;
        QString sEstado;
        int nRespuesta;
        QString sExpresion;
    } casos[] = {
        {true, QStringLiteral("0"), IDNO, QStringLiteral("E0")},
        {true, QStringLiteral("0"), IDYES, QStringLiteral("E1")},
        {true, QStringLiteral("1"), 0, QStringLiteral("E0")},
        {false, QStringLiteral("0"), 0, QStringLiteral("E0")},
    };
    for (const auto& caso : casos) {
        app.m_mensajes.clear();
        doc601.Estado(caso.sEstado);
        D dlg(&doc601, caso.bEditable, QStringLiteral("601A1"), codigo, false);
        if (caso.nRespuesta)
            app.Responder({caso.nRespuesta});
        EXPECT_EQ(EjecutarModal(dlg, [&] { Pulsar(dlg, IDC_BTN_CONTINUAR); }), IDOK);
        // The third case finds E0 again although the second accepted E1: the revision stays in
        // that dialog, and the document keeps its own expression.
        EXPECT_EQ(dlg.ExpresionAbreviada(), caso.sExpresion) << caso.nRespuesta;
        if (caso.nRespuesta) {
            ASSERT_EQ(app.m_mensajes.size(), 1);
            EXPECT_EQ(app.m_mensajes.first().texto,
                      QStringLiteral("La expresión abreviada que ha seleccionado es E0.\n\nSegún los valores declarados "
                                     "informados en los bienes la expresión abreviada correspondiente es E1.\n\n"
                                     "¿ Desea aplicar esta revisión ?"));
            EXPECT_EQ(app.m_mensajes.first().tipo, unsigned(MB_YESNO | MB_ICONQUESTION));
        } else {
            EXPECT_TRUE(app.m_mensajes.isEmpty());
        }
    }
}

// The warning does not hold the user back: the dialog closes and still returns IDOK. It is closed
// through the window this time, so the check is not tied to the Continuar button.
TEST_F(Hipotecas, UnBienSinPorcentajeNiValorAvisaAlSalir)
{
    Fila(1, kReferencia, 0, 0);
    D dlg(&doc601, true, QStringLiteral("601A1"), codigo, false);
    EXPECT_EQ(EjecutarModal(dlg, [&] { dlg.close(); }), IDOK);
    ASSERT_EQ(Mensajes(), QStringList{QStringLiteral("Revise los datos del anexo antes de validar la declaracion.")});
    EXPECT_EQ(app.m_mensajes.first().tipo, unsigned(MB_OK | MB_ICONWARNING));
}

TEST_F(Hipotecas, SoloLecturaAbreConElPrimerBienElegido)
{
    Fila(1, kReferencia, 100, 1000);
    auto dlg = Abrir(false);
    // With nothing to add or modify, the first row is chosen on opening, so Consultar can be
    // pressed straight away.
    EXPECT_EQ(Control<CListaGrid>(*dlg, D::IDC_GRID)->GetRow(), 1);
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_OK_LISTA));
    EXPECT_FALSE(Habilitado(*dlg, D::IDC_BTN_CATASTRO));
    Pulsar(*dlg, IDC_BTN_CONS);
    EXPECT_EQ(Texto(*dlg, D::IDC_REFCAT), kReferencia);
    EXPECT_EQ(Texto(*dlg, D::IDC_VALTAS), QStringLiteral("5.000,00"));
    // Consulting enables the cadastre button but not the one for values, which was enabled when
    // adding a row.
    EXPECT_TRUE(Habilitado(*dlg, D::IDC_BTN_CATASTRO));
    EXPECT_FALSE(Habilitado(*dlg, D::IDC_BTN_VALORES));
}

} // namespace
