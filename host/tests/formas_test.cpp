// The program's window with the test form loaded as a plug-in from a folder
// of its own, under the offscreen platform; the recording host answers the
// questions.
#include "arbolsecciones.h"
#include "ayudahost.h"
#include "abrirdeclaraciondlg.h"
#include "paginaprueba.h"

#include "dialogs/filing/erroresdlg.h"
#include "view/controles/edittrans.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

struct HostConFormaPrueba : EntornoDoc
{
    HostConFormaPrueba()
    {
        app.SetDirectorio(carpeta.path());
        app.m_nCascada = 0;
        modelos = CCargadorModelos::CargarModelos(
            QStringLiteral(CARPETA_FORMAS),
            {QStringLiteral("libFormaPrueba.so"), QStringLiteral("libSinEntradas.so"), QStringLiteral("libNoEsta.so")},
            &rechazos);
        ventana = VentanaConModelos(modelos);
    }

    // "Nuevo" of the test form: the window it opened.
    CVentanaFormulario* Nueva()
    {
        const int nAntes = int(Ventanas(*ventana).size());
        ventana->AccionNuevo(0)->trigger();
        const QList<CVentanaFormulario*> aVentanas = Ventanas(*ventana);
        EXPECT_EQ(aVentanas.size(), nAntes + 1);
        return aVentanas.value(nAntes);
    }
    CFormaVentanas* Doc(CVentanaFormulario* marco) const { return static_cast<CFormaVentanas*>(marco->Documento()); }
    // Closes the window and waits until it is gone; false when it stayed.
    bool Cerrar(CVentanaFormulario* marco)
    {
        QPointer<CVentanaFormulario> p = marco;
        if (!qobject_cast<QMdiSubWindow*>(marco->parentWidget())->close())
            return false;
        EXPECT_TRUE(QTest::qWaitFor([&p] { return p.isNull(); }));
        return true;
    }
    // The stored value of a box of the test form (each page type once).
    QString Guardado(const QString& sCodigo, int nCasilla)
    {
        return Valor(QStringLiteral("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND CDCASILLA = ?"),
                     {sCodigo, QStringLiteral("%1").arg(nCasilla, 3, 10, QLatin1Char('0'))});
    }

    QTemporaryDir carpeta;
    QStringList rechazos;
    QList<stModeloCargado> modelos;
    std::unique_ptr<CVentanaPrincipal> ventana;
};

} // namespace

// Only the test form shows under "Nuevo" and on the forms' tool bar; the
// library beside it that has no entry points is named in the reasons.
TEST_F(HostConFormaPrueba, LaFormaDeLaCarpetaSaleEnNuevo)
{
    ASSERT_EQ(modelos.size(), 1);
    ASSERT_EQ(rechazos.size(), 1);
    EXPECT_TRUE(rechazos[0].contains(QStringLiteral("libSinEntradas.so"))) << qPrintable(rechazos[0]);
    EXPECT_EQ(ventana->AccionNuevo(0)->text(), QStringLiteral("Modelo 650 - Formulario de prueba"));
    EXPECT_EQ(ventana->AccionNuevo(1), nullptr);
    EXPECT_EQ(ventana->BarraModelos()->actions(), QList<QAction*>{ventana->AccionNuevo(0)});
}

// A new declaration opens on its first page; "Guardar" writes its header.
TEST_F(HostConFormaPrueba, NuevaYGuardada)
{
    CVentanaFormulario* marco = Nueva();
    ASSERT_TRUE(marco);
    const QString sCodigo = Doc(marco)->GetCodDeclar();
    EXPECT_EQ(marco->windowTitle(), QStringLiteral("Modelo 650A1 - Página 1 de 2"));
    EXPECT_EQ(app.m_lstDeclaracionesAbiertas, QStringList{sCodigo});
    EXPECT_EQ(app.GetDocumentoActivo(), Doc(marco));

    Doc(marco)->Pagina(0)->Control<CEditTrans>(IDC_NOMBRE)->setText(QStringLiteral("PÉREZ"));
    ventana->AccionGuardar()->trigger();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CDMODELO FROM FUDECLAR WHERE CDDECLAR = ?"), {sCodigo}),
              QStringLiteral("650A1"));
    EXPECT_EQ(Guardado(sCodigo, 1), QStringLiteral("PÉREZ"));
    EXPECT_EQ(ventana->statusBar()->currentMessage(), QStringLiteral("Declaración %1 guardada.").arg(sCodigo));
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));

    // Nothing changed since: it closes without a question.
    EXPECT_TRUE(Cerrar(marco));
    EXPECT_TRUE(Mensajes().isEmpty());
    EXPECT_TRUE(app.m_lstDeclaracionesAbiertas.isEmpty());
}

// "Abrir..." lists the stored declaration and opens it; opening it again
// brings the same window forward.
TEST_F(HostConFormaPrueba, AbrirListaYNoAbreDosVeces)
{
    CVentanaFormulario* marco = Nueva();
    const QString sCodigo = Doc(marco)->GetCodDeclar();
    Doc(marco)->Pagina(0)->Control<CEditTrans>(IDC_NOMBRE)->setText(QStringLiteral("GUARDADA"));
    ventana->AccionGuardar()->trigger();
    ASSERT_TRUE(Cerrar(marco));

    QStringList aFilas;
    CContestador contestador([&aFilas](QDialog* d) {
        auto* dialogo = qobject_cast<CAbrirDeclaracionDlg*>(d);
        if (!dialogo)
            return d->reject();
        CListaGrid& lista = dialogo->Lista();
        for (int c = 0; c < 4; ++c)
            aFilas << lista.GetTextMatrix(0, c) + u'=' + lista.GetTextMatrix(1, c).left(c == 3 ? 2 : -1);
        lista.SetRow(1);
        emit lista.DblClick();
    });
    ventana->AccionAbrir()->trigger();
    ASSERT_EQ(contestador.m_aVistos, QStringList{QStringLiteral("CAbrirDeclaracionDlg")});
    EXPECT_EQ(aFilas, QStringList({u"Código="_qs + sCodigo, u"Modelo=650A1"_qs, u"Estado=Sin generar"_qs,
                                   u"Fecha de grabación="_qs + QDate::currentDate().toString(u"dd"_qs)}));
    ASSERT_EQ(Ventanas(*ventana).size(), 1);
    CVentanaFormulario* abierta = Ventanas(*ventana)[0];
    EXPECT_EQ(Doc(abierta)->GetCodDeclar(), sCodigo);
    EXPECT_TRUE(Doc(abierta)->EsModoEdicion());
    EXPECT_EQ(Doc(abierta)->Pagina(0)->Control<CEditTrans>(IDC_NOMBRE)->text(), QStringLiteral("GUARDADA"));

    ventana->AccionAbrir()->trigger();
    ASSERT_EQ(contestador.m_aVistos.size(), 2);
    EXPECT_EQ(Ventanas(*ventana), QList<CVentanaFormulario*>{abierta});
    EXPECT_EQ(app.m_lstDeclaracionesAbiertas, QStringList{sCodigo});
}

// Closing after an edit asks: Cancelar keeps the window, No leaves the
// stored rows as they were at the last save, Yes saves; a refused save keeps
// the window.
TEST_F(HostConFormaPrueba, CerrarConCambiosPregunta)
{
    CVentanaFormulario* marco = Nueva();
    const QString sCodigo = Doc(marco)->GetCodDeclar();
    Doc(marco)->Pagina(0)->Control<CEditTrans>(IDC_NOMBRE)->setText(QStringLiteral("ANTES"));
    ventana->AccionGuardar()->trigger();
    ASSERT_EQ(Guardado(sCodigo, 1), QStringLiteral("ANTES"));

    // A row kept beside the declaration since the last save: No takes it away.
    db().Execute(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, CDROL, DENIF, DENOMBRE) "
                                "VALUES ('000000009', ?, 'Sujeto Pasivo', '12345678Z', 'A#B#C')"),
                 {sCodigo});
    Doc(marco)->Pagina(0)->Control<CEditTrans>(IDC_NOMBRE)->setText(QStringLiteral("DESPUÉS"));

    app.Responder({IDCANCEL});
    EXPECT_FALSE(Cerrar(marco));
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(Mensajes()[0], QStringLiteral("La declaración %1 tiene cambios sin guardar.\n\n"
                                            "¿Desea guardarlos antes de cerrarla?").arg(sCodigo));
    EXPECT_EQ(app.m_mensajes[0].tipo, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));

    app.Responder({IDNO});
    EXPECT_TRUE(Cerrar(marco));
    EXPECT_EQ(Mensajes().size(), 2);
    EXPECT_EQ(Guardado(sCodigo, 1), QStringLiteral("ANTES"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PAINTERVIN WHERE CDDECLAR = ?"), {sCodigo}), u"0"_qs);

    CVentanaFormulario* otra = ventana->AbrirDeclaracion(sCodigo, QStringLiteral("650A1"), QStringLiteral("0"));
    ASSERT_TRUE(otra);
    Doc(otra)->Pagina(0)->Control<CEditTrans>(IDC_NOMBRE)->setText(QStringLiteral("SÍ"));
    app.Responder({IDYES});
    EXPECT_TRUE(Cerrar(otra));
    EXPECT_EQ(Guardado(sCodigo, 1), QStringLiteral("SÍ"));

    // Another user saved in between: the save is refused and the window stays.
    otra = ventana->AbrirDeclaracion(sCodigo, QStringLiteral("650A1"), QStringLiteral("0"));
    ASSERT_TRUE(otra);
    Doc(otra)->Pagina(0)->Control<CEditTrans>(IDC_NOMBRE)->setText(QStringLiteral("PERDIDO"));
    db().Execute(QStringLiteral("UPDATE FUDECLAR SET FETIMESTAMP = '2001-01-01 00:00:00' WHERE CDDECLAR = ?"),
                 {sCodigo});
    app.m_mensajes.clear();
    app.Responder({IDYES});
    EXPECT_FALSE(Cerrar(otra));
    EXPECT_EQ(Mensajes().size(), 2) << qPrintable(Mensajes().join(u'|'));
    EXPECT_EQ(Guardado(sCodigo, 1), QStringLiteral("SÍ"));
    // The refusal told the user the changes are lost: now it just closes.
    EXPECT_TRUE(Cerrar(otra));
}

// A new declaration closed without saving leaves none of the rows the
// dialogs wrote under its code.
TEST_F(HostConFormaPrueba, UnaNuevaCerradaSinGuardarNoDejaFilas)
{
    CVentanaFormulario* marco = Nueva();
    const QString sCodigo = Doc(marco)->GetCodDeclar();
    db().Execute(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, CDROL, DENIF, DENOMBRE) "
                                "VALUES ('000000011', ?, 'Sujeto Pasivo', '12345678Z', 'A#B#C')"),
                 {sCodigo});
    db().Execute(QStringLiteral("INSERT INTO FUBIEURB (CDDECLAR, NUMORDEN, DEVALDEC) VALUES (?, 1, 1000)"), {sCodigo});
    const QString sFilas = QStringLiteral("SELECT (SELECT count(*) FROM PAINTERVIN WHERE CDDECLAR = ?) || '/' || "
                                          "(SELECT count(*) FROM FUBIEURB WHERE CDDECLAR = ?)");
    ASSERT_EQ(Valor(sFilas, {sCodigo, sCodigo}), u"1/1"_qs);
    Doc(marco)->Pagina(0)->Control<CEditTrans>(IDC_NOMBRE)->setText(QStringLiteral("SIN GUARDAR"));

    app.Responder({IDNO});
    EXPECT_TRUE(Cerrar(marco));
    EXPECT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(Valor(sFilas, {sCodigo, sCodigo}), u"0/0"_qs);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM FUDECLAR WHERE CDDECLAR = ?"), {sCodigo}), u"0"_qs);
}

// Closing the program asks for each changed window; Cancelar keeps both.
TEST_F(HostConFormaPrueba, CerrarElProgramaPreguntaPorCadaVentana)
{
    CVentanaFormulario* primera = Nueva();
    Doc(primera)->Pagina(0)->Control<CEditTrans>(IDC_NOMBRE)->setText(QStringLiteral("UNO"));
    Nueva();
    app.Responder({IDCANCEL});
    EXPECT_FALSE(ventana->close());
    EXPECT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(Ventanas(*ventana).size(), 2);
}

// With one finding "Validar" lists it; choosing it shows its page with the
// box focused. No findings gives message 1086 and the next-steps notice.
TEST_F(HostConFormaPrueba, ValidarLlenaLaListaQueSaltaALaCasilla)
{
    CVentanaFormulario* marco = Nueva();
    CFormaVentanas* doc = Doc(marco);
    ventana->AccionValidar()->trigger();
    CErroresDlg* lista = ventana->ListaErrores();
    ASSERT_TRUE(lista->isVisible());
    auto* rejilla = lista->findChild<CListaGrid*>(QString::number(CErroresDlg::IDC_REJILLA));
    ASSERT_TRUE(rejilla);
    ASSERT_EQ(rejilla->GetRows(), 2);
    EXPECT_EQ(rejilla->GetTextMatrix(1, 1), QStringLiteral("Faltan las observaciones."));

    rejilla->SetRow(1);
    emit rejilla->DblClick();
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(doc->GetNumPaginaAct(), 1);
    QWidget* notas = doc->Pagina(1)->Control(IDC_NOTAS);
    EXPECT_TRUE(QTest::qWaitFor([notas] { return notas->hasFocus(); }, 2000));

    doc->SetCasilla(6, 1, QStringLiteral("Vistas"));
    CContestador contestador;
    ventana->AccionValidar()->trigger();
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("No hay ningún error en la declaración actual.")});
    EXPECT_EQ(contestador.m_aVistos, QStringList{QStringLiteral("CPasosASeguirDlg")});
}

// The test form's section tree shows in the dock; an entry shows its page
// and clicks its control. Without a form window the dock is hidden.
TEST_F(HostConFormaPrueba, ElArbolDeSecciones)
{
    CArbolSecciones* dock = ventana->ArbolSecciones();
    EXPECT_TRUE(dock->isHidden());
    CVentanaFormulario* marco = Nueva();
    ASSERT_FALSE(dock->isHidden());
    QTreeWidget* arbol = dock->Arbol();
    ASSERT_EQ(arbol->topLevelItemCount(), 1);
    QTreeWidgetItem* raiz = arbol->topLevelItem(0);
    EXPECT_EQ(raiz->text(0), QStringLiteral("Formulario de prueba"));
    ASSERT_EQ(raiz->childCount(), 2);
    EXPECT_EQ(raiz->child(1)->text(0), QStringLiteral("Observaciones"));

    // The notes lie at the foot of page 2, out of sight until then.
    emit arbol->itemActivated(raiz->child(1), 0);
    CFormaVentanas* doc = Doc(marco);
    EXPECT_EQ(doc->GetNumPaginaAct(), 1);
    CPaginaForma* pagina = doc->Pagina(1);
    QWidget* notas = pagina->Control(IDC_NOTAS);
    EXPECT_TRUE(pagina->viewport()->rect().contains(
        QRect(notas->mapTo(pagina->viewport(), QPoint(0, 0)), notas->size())));
    emit arbol->itemActivated(raiz->child(0), 0);
    EXPECT_EQ(doc->GetNumPaginaAct(), 0);

    ASSERT_TRUE(Cerrar(marco));
    EXPECT_TRUE(dock->isHidden());
}
