// The program's window with the test form loaded as a plug-in from a folder
// of its own, under the offscreen platform; the recording host answers the
// questions.
#include "arbolsecciones.h"
#include "ayudahost.h"
#include "abrirdeclaraciondlg.h"
#include "lecturacodigos.h"
#include "paginaprueba.h"
#include "traducciones.h"

#include "abridorurls.h"
#include "document/declaracionesguardadas.h"
#include "dialogs/filing/erroresdlg.h"
#include "foundation/constantes.h"
#include "foundation/generandodlg.h"
#include "services/avisos/actualizardlg.h"
#include "view/controles/edittrans.h"
#include "view/impresion/avisogenerardlg.h"
#include "view/impresion/impresiondlg.h"
#include "view/impresion/vistapreliminardlg.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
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
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CDMODELO FROM FUDECLAR WHERE CDDECLAR = ?"), {sCodigo}),
              QStringLiteral("650A1"));
    EXPECT_EQ(Guardado(sCodigo, 1), QStringLiteral("PÉREZ"));
    EXPECT_EQ(ventana->statusBar()->currentMessage(), QStringLiteral("Declaración %1 guardada.").arg(sCodigo));
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));

    // Nothing changed since: it closes without a question.
    EXPECT_TRUE(CerrarVentana(marco));
    EXPECT_TRUE(Mensajes().isEmpty());
    EXPECT_TRUE(app.m_lstDeclaracionesAbiertas.isEmpty());
}

// A date past the program's period of validity sends the user to the
// download page and begins no declaration, whatever the answer; the period's
// last day, or a day before it begins (the form's validation tells of that
// one), begins a declaration as any other.
TEST_F(HostConFormaPrueba, PasadaLaVigenciaPideActualizarElPrograma)
{
    const QString kDescarga = QStringLiteral("https://www.vardel.es/plorin/descargas");
    const QDate fin = QDate::currentDate().addDays(-1);
    for (const auto& [sClave, sValor] : {std::pair{CONST_MMFINPVIG, fin.toString(QStringLiteral("dd/MM/yyyy"))},
                                         std::pair{CONST_MMPVIG + QStringLiteral("650"), QStringLiteral("10")},
                                         std::pair{CONST_MMURLDOWN, kDescarga}})
        db().Execute(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"),
                     {sClave, sValor});
    const auto contador = [this] { return Valor(QStringLiteral("SELECT DEVALOR FROM PACONTADOR WHERE CDCONT = 1")); };
    const QString sContador = contador();

    for (const int nBoton : {int(CActualizarDlg::IDC_ACTUALIZAR), int(CActualizarDlg::IDC_BTN_CANCEL)}) {
        SCOPED_TRACE(nBoton);
        CAbridorUrls urls(QStringLiteral("https"));
        CContestador contestador([nBoton](QDialog* d) { Hijo<QPushButton>(*d, nBoton)->click(); });
        // "Nuevo" dates the declaration today.
        ventana->AccionNuevo(0)->trigger();
        EXPECT_EQ(contestador.m_aVistos, QStringList{QStringLiteral("CActualizarDlg")});
        EXPECT_EQ(urls.m_urls, nBoton == CActualizarDlg::IDC_ACTUALIZAR ? QList<QUrl>{QUrl(kDescarga)} : QList<QUrl>{});
        EXPECT_TRUE(Ventanas(*ventana).isEmpty());
        EXPECT_TRUE(app.m_lstDeclaracionesAbiertas.isEmpty());
        EXPECT_EQ(contador(), sContador);
    }
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));

    for (const QDate& fecha : {fin, fin.addYears(-10), fin.addYears(-30)}) {
        SCOPED_TRACE(qPrintable(fecha.toString()));
        CContestador contestador;
        CVentanaFormulario* marco = ventana->NuevaDeclaracion(modelos[0], fecha);
        ASSERT_TRUE(marco);
        EXPECT_TRUE(contestador.m_aVistos.isEmpty()) << qPrintable(contestador.m_aVistos.join(u'|'));
        EXPECT_TRUE(CerrarVentana(marco));
    }

    // A database without the end of the period still begins declarations.
    db().Execute(QStringLiteral("DELETE FROM PAPARSIS WHERE CDPARSIS = ?"), {CONST_MMFINPVIG});
    CContestador contestador;
    ventana->AccionNuevo(0)->trigger();
    EXPECT_TRUE(contestador.m_aVistos.isEmpty()) << qPrintable(contestador.m_aVistos.join(u'|'));
    EXPECT_EQ(Ventanas(*ventana).size(), 1);
}

// "Abrir..." lists the stored declaration and opens it; opening it again
// brings the same window forward.
TEST_F(HostConFormaPrueba, AbrirListaYNoAbreDosVeces)
{
    CVentanaFormulario* marco = Nueva();
    const QString sCodigo = Doc(marco)->GetCodDeclar();
    Doc(marco)->Pagina(0)->Control<CEditTrans>(IDC_NOMBRE)->setText(QStringLiteral("GUARDADA"));
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    ASSERT_TRUE(CerrarVentana(marco));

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
    ventana->Accion(QStringLiteral("Abrir"))->trigger();
    ASSERT_EQ(contestador.m_aVistos, QStringList{QStringLiteral("CAbrirDeclaracionDlg")});
    EXPECT_EQ(aFilas, QStringList({u"Código="_qs + sCodigo, u"Modelo=650A1"_qs, u"Estado=Sin generar"_qs,
                                   u"Fecha de grabación="_qs + QDate::currentDate().toString(u"dd"_qs)}));
    ASSERT_EQ(Ventanas(*ventana).size(), 1);
    CVentanaFormulario* abierta = Ventanas(*ventana)[0];
    EXPECT_EQ(Doc(abierta)->GetCodDeclar(), sCodigo);
    EXPECT_TRUE(Doc(abierta)->EsModoEdicion());
    EXPECT_EQ(Doc(abierta)->Pagina(0)->Control<CEditTrans>(IDC_NOMBRE)->text(), QStringLiteral("GUARDADA"));

    ventana->Accion(QStringLiteral("Abrir"))->trigger();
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
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    ASSERT_EQ(Guardado(sCodigo, 1), QStringLiteral("ANTES"));

    // A row kept beside the declaration since the last save: No takes it away.
    db().Execute(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, CDROL, DENIF, DENOMBRE) "
                                "VALUES ('000000009', ?, 'Sujeto Pasivo', '12345678Z', 'A#B#C')"),
                 {sCodigo});
    Doc(marco)->Pagina(0)->Control<CEditTrans>(IDC_NOMBRE)->setText(QStringLiteral("DESPUÉS"));

    app.Responder({IDCANCEL});
    EXPECT_FALSE(CerrarVentana(marco));
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(Mensajes()[0], QStringLiteral("La declaración %1 tiene cambios sin guardar.\n\n"
                                            "¿Desea guardarlos antes de cerrarla?").arg(sCodigo));
    EXPECT_EQ(app.m_mensajes[0].tipo, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));

    app.Responder({IDNO});
    EXPECT_TRUE(CerrarVentana(marco));
    EXPECT_EQ(Mensajes().size(), 2);
    EXPECT_EQ(Guardado(sCodigo, 1), QStringLiteral("ANTES"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PAINTERVIN WHERE CDDECLAR = ?"), {sCodigo}), u"0"_qs);

    CVentanaFormulario* otra = ventana->AbrirDeclaracion(sCodigo, QStringLiteral("650A1"), QStringLiteral("0"));
    ASSERT_TRUE(otra);
    Doc(otra)->Pagina(0)->Control<CEditTrans>(IDC_NOMBRE)->setText(QStringLiteral("SÍ"));
    app.Responder({IDYES});
    EXPECT_TRUE(CerrarVentana(otra));
    EXPECT_EQ(Guardado(sCodigo, 1), QStringLiteral("SÍ"));

    // Another user saved in between: the save is refused and the window stays.
    otra = ventana->AbrirDeclaracion(sCodigo, QStringLiteral("650A1"), QStringLiteral("0"));
    ASSERT_TRUE(otra);
    Doc(otra)->Pagina(0)->Control<CEditTrans>(IDC_NOMBRE)->setText(QStringLiteral("PERDIDO"));
    db().Execute(QStringLiteral("UPDATE FUDECLAR SET FETIMESTAMP = '2001-01-01 00:00:00' WHERE CDDECLAR = ?"),
                 {sCodigo});
    app.m_mensajes.clear();
    app.Responder({IDYES});
    EXPECT_FALSE(CerrarVentana(otra));
    EXPECT_EQ(Mensajes().size(), 2) << qPrintable(Mensajes().join(u'|'));
    EXPECT_EQ(Guardado(sCodigo, 1), QStringLiteral("SÍ"));
    // The refusal told the user the changes are lost: now it just closes.
    EXPECT_TRUE(CerrarVentana(otra));
}

// Another instance deleted the open declaration: "Guardar" says so and
// stores nothing under its code; the window stays with what was typed.
TEST_F(HostConFormaPrueba, GuardarUnaDadaDeBajaPorOtroLoDice)
{
    CVentanaFormulario* marco = Nueva();
    const QString sCodigo = Doc(marco)->GetCodDeclar();
    CEditTrans* pNombre = Doc(marco)->Pagina(0)->Control<CEditTrans>(IDC_NOMBRE);
    pNombre->setText(QStringLiteral("GUARDADA"));
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    ASSERT_EQ(Guardado(sCodigo, 1), QStringLiteral("GUARDADA"));
    ventana->statusBar()->clearMessage();

    CDaoDatabase otra;
    otra.Open(bd.ruta());
    ASSERT_TRUE(EliminarDeclaracion(otra, sCodigo));
    pNombre->setText(QStringLiteral("CAMBIADA"));
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("La declaración ha sido dada de baja por otro usuario.")});
    EXPECT_EQ(app.m_mensajes.value(0).tipo, unsigned(MB_OK | MB_ICONERROR));
    EXPECT_EQ(ventana->statusBar()->currentMessage(), CVentanaPrincipal::kPreparado);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM FUDECLAR WHERE CDDECLAR = ?"), {sCodigo}), u"0"_qs);
    EXPECT_EQ(Guardado(sCodigo, 1), QStringLiteral("<ninguna>"));
    EXPECT_EQ(Ventanas(*ventana), QList<CVentanaFormulario*>{marco});
    EXPECT_EQ(pNombre->text(), QStringLiteral("CAMBIADA"));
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
    EXPECT_TRUE(CerrarVentana(marco));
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
    ventana->Accion(QStringLiteral("Validar"))->trigger();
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
    // The notice's steps name the program's commands: each one quoted with
    // its menu is a command of that menu.
    QStringList aOrdenes;
    CContestador contestador([&aOrdenes](QDialog* d) {
        static const QRegularExpression orden(QStringLiteral("\"([^\"]+)\" del menú ([^\\s.,)]+)"));
        for (const QLabel* texto : d->findChildren<QLabel*>())
            for (const QRegularExpressionMatch& m : orden.globalMatch(texto->text()))
                aOrdenes << m.captured(2) + QStringLiteral(" > ") + m.captured(1);
        d->accept();
    });
    ventana->Accion(QStringLiteral("Validar"))->trigger();
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("No hay ningún error en la declaración actual.")});
    EXPECT_EQ(contestador.m_aVistos, QStringList{QStringLiteral("CPasosASeguirDlg")});
    QStringList aMenus;
    for (QAction* pMenu : ventana->menuBar()->actions())
        for (const QAction* pAccion : pMenu->menu()->actions())
            aMenus << pMenu->text().remove(u'&') + QStringLiteral(" > ") + pAccion->text().remove(u'&');
    EXPECT_EQ(aOrdenes.size(), 3) << qPrintable(aOrdenes.join(u'|'));
    for (const QString& sOrden : std::as_const(aOrdenes))
        EXPECT_TRUE(aMenus.contains(sOrden)) << qPrintable(sOrden);
}

// The error list follows the active declaration: over another one it shows
// that one's last findings, or goes when it has none, and its caption names
// the declaration. Closed by the user it stays closed until a validation.
TEST_F(HostConFormaPrueba, LaListaDeErroresSigueALaDeclaracionActiva)
{
    CErroresDlg* lista = ventana->ListaErrores();
    auto* rejilla = lista->findChild<CListaGrid*>(QString::number(CErroresDlg::IDC_REJILLA));
    ASSERT_TRUE(rejilla);
    const auto activar = [this](CVentanaFormulario* marco) {
        ventana->AreaMdi()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(marco->parentWidget()));
    };
    CVentanaFormulario* primera = Nueva();
    const QString sPrimera = Doc(primera)->GetCodDeclar();
    ventana->Accion(QStringLiteral("Validar"))->trigger();
    ASSERT_TRUE(lista->isVisible());
    EXPECT_EQ(lista->windowTitle(), QStringLiteral("Gestión de Errores - Declaración ") + sPrimera);

    // A new declaration, not yet validated: the list goes.
    CVentanaFormulario* segunda = Nueva();
    EXPECT_FALSE(lista->isVisible());
    // Back on the first one: its findings again.
    activar(primera);
    ASSERT_TRUE(lista->isVisible());
    EXPECT_EQ(lista->windowTitle(), QStringLiteral("Gestión de Errores - Declaración ") + sPrimera);
    EXPECT_EQ(rejilla->GetTextMatrix(1, 1), QStringLiteral("Faltan las observaciones."));

    // The second one's own findings, under its code.
    activar(segunda);
    ventana->Accion(QStringLiteral("Validar"))->trigger();
    ASSERT_TRUE(lista->isVisible());
    EXPECT_EQ(lista->windowTitle(), QStringLiteral("Gestión de Errores - Declaración ") + Doc(segunda)->GetCodDeclar());

    // Closed by the user, switching does not bring it back; its window
    // closed, nothing is left over.
    QTest::keyClick(lista, Qt::Key_Escape);
    EXPECT_FALSE(lista->isVisible());
    activar(primera);
    EXPECT_FALSE(lista->isVisible());
    ventana->Accion(QStringLiteral("Validar"))->trigger();
    ASSERT_TRUE(lista->isVisible());
    // Its window closed, the list is the second one's again.
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    ASSERT_TRUE(CerrarVentana(primera));
    ASSERT_TRUE(lista->isVisible());
    EXPECT_EQ(lista->windowTitle(), QStringLiteral("Gestión de Errores - Declaración ") + Doc(segunda)->GetCodDeclar());
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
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

    ASSERT_TRUE(CerrarVentana(marco));
    EXPECT_TRUE(dock->isHidden());
}

namespace {

template <class Dialogo>
QString Clase()
{
    return QString::fromLatin1(Dialogo::staticMetaObject.className());
}

} // namespace

// The Ventana menu ends with the open windows, the active one checked;
// choosing one brings it forward.
TEST_F(HostConFormaPrueba, ElMenuVentanaListaLasVentanasAbiertas)
{
    CVentanaFormulario* primera = Nueva();
    ventana->Accion(QStringLiteral("PaginaSiguiente"))->trigger();
    CVentanaFormulario* segunda = Nueva();
    const auto entradas = [this] {
        QMenu* menu = ventana->Menu(CVentanaPrincipal::EMenu::Ventana);
        ventana->menuBar()->setActiveAction(menu->menuAction());
        QApplication::processEvents();
        EXPECT_TRUE(menu->isVisible());
        QList<QAction*> aVentanas;
        for (QAction* accion : menu->actions())
            if (accion->isCheckable())
                aVentanas << accion;
        menu->hide();
        return aVentanas;
    };
    QList<QAction*> aEntradas = entradas();
    ASSERT_EQ(aEntradas.size(), 2);
    EXPECT_EQ(aEntradas[0]->text(),
              QStringLiteral("&1 Modelo 650A1 - Página 2 de 2 (%1)").arg(Doc(primera)->GetCodDeclar()));
    EXPECT_EQ(aEntradas[1]->text(),
              QStringLiteral("&2 Modelo 650A1 - Página 1 de 2 (%1)").arg(Doc(segunda)->GetCodDeclar()));
    EXPECT_FALSE(aEntradas[0]->isChecked());
    EXPECT_TRUE(aEntradas[1]->isChecked());

    aEntradas[0]->trigger();
    EXPECT_EQ(ventana->VentanaActiva(), primera);
    aEntradas = entradas();
    ASSERT_EQ(aEntradas.size(), 2);
    EXPECT_TRUE(aEntradas[0]->isChecked());
    EXPECT_FALSE(aEntradas[1]->isChecked());

    // A window closed leaves the list.
    ASSERT_TRUE(CerrarVentana(primera));
    aEntradas = entradas();
    ASSERT_EQ(aEntradas.size(), 1);
    EXPECT_TRUE(aEntradas[0]->text().startsWith(QStringLiteral("&1 Modelo 650A1 - Página 1 de 2")));
}

// Form 660 goes by its number under "Nuevo" and on the forms' tool bar, not
// by its model code "A65".
TEST(CVentanaPrincipal, ElModelo660VaPorSuNumero)
{
    const QList<stModeloCargado> aModelos =
        CCargadorModelos::CargarModelos(CCargadorModelos::RutaEnPrograma(QString()), {QStringLiteral("libPelvan.so")});
    ASSERT_EQ(aModelos.size(), 1);
    ASSERT_EQ(aModelos[0].sCodigo, QStringLiteral("A65"));
    const CVentanaPrincipal ventana(aModelos);
    ASSERT_EQ(ventana.BarraModelos()->actions().size(), 1);
    const QAction* accion = ventana.BarraModelos()->actions()[0];
    EXPECT_EQ(accion, ventana.AccionNuevo(0));
    EXPECT_EQ(accion->iconText(), QStringLiteral("660"));
    EXPECT_TRUE(accion->text().startsWith(QStringLiteral("Modelo 660 - "))) << qPrintable(accion->text());
}

// "Imprimir..." on a machine without printers says so and offers the PDF:
// "Imprimir a PDF" asks for the file, named after the declaration, and
// prints the declaration into it, the typed box unsaved but kept;
// "Cancelar" prints nothing.
TEST_F(HostConFormaPrueba, ImprimirSinImpresorasOfreceElPdf)
{
    // The print system of this test answers nowhere.
    qputenv("CUPS_SERVER", carpeta.filePath(QStringLiteral("sin-cups.sock")).toLocal8Bit());
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    CVentanaFormulario* marco = Nueva();
    CEditTrans* nombre = Doc(marco)->Pagina(0)->Control<CEditTrans>(IDC_NOMBRE);
    nombre->setText(QStringLiteral("IMPRESO"));
    // The file the dialog proposes, in the test's folder.
    const QString sPdf = carpeta.filePath(Doc(marco)->GetCodDeclar() + QStringLiteral(".pdf"));

    QString sAviso;
    QString sBotonPulsado = QStringLiteral("Imprimir a PDF");
    CContestador contestador([&](QDialog* d) {
        if (auto* aviso = qobject_cast<QMessageBox*>(d)) {
            sAviso = aviso->text();
            for (QAbstractButton* boton : aviso->buttons())
                if (QString(boton->text()).remove(u'&') == sBotonPulsado)
                    return boton->click();
            return d->reject();
        }
        if (auto* fichero = qobject_cast<QFileDialog*>(d))
            fichero->selectFile(sPdf);
        d->accept();
    });
    ventana->Accion(QStringLiteral("Imprimir"))->trigger();
    EXPECT_EQ(contestador.m_aVistos, QStringList({Clase<QMessageBox>(), Clase<QFileDialog>(),
                                                  Clase<CAvisoGenerarDlg>(), Clase<CImpresionDlg>()}));
    EXPECT_EQ(sAviso, QStringLiteral("No hay ninguna impresora instalada en este equipo.\n\nPuede imprimir la "
                                     "declaración a un fichero PDF e imprimir este en otro equipo."));
    QString sError;
    const QStringList aHojas = TextoHojasPdf(sPdf, &sError);
    ASSERT_EQ(aHojas.size(), 1) << qPrintable(sError);
    EXPECT_TRUE(aHojas[0].contains(QStringLiteral("IMPRESO"))) << qPrintable(aHojas[0]);
    EXPECT_EQ(ventana->statusBar()->currentMessage(), QStringLiteral("PDF guardado en ") + sPdf);
    EXPECT_EQ(nombre->text(), QStringLiteral("IMPRESO"));
    EXPECT_TRUE(Doc(marco)->EstaModificado());

    sBotonPulsado = QStringLiteral("Cancelar");
    ASSERT_TRUE(QFile::remove(sPdf));
    ventana->Accion(QStringLiteral("Imprimir"))->trigger();
    EXPECT_EQ(contestador.m_aVistos.size(), 5);
    EXPECT_EQ(contestador.m_aVistos.last(), Clase<QMessageBox>());
    EXPECT_FALSE(QFile::exists(sPdf));
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
}

// The copies chosen in the print options go to the printer the user picks
// in Qt's print dialog, in Spanish; cancelling it prints nothing.
TEST_F(HostConFormaPrueba, LosEjemplaresVanALaImpresoraElegida)
{
    ASSERT_TRUE(CargarTraduccionQt(*QCoreApplication::instance()));
    CVentanaFormulario* marco = Nueva();
    auto* pagina = Doc(marco)->Pagina(0);
    QString sTitulo;
    CContestador contestador([&sTitulo](QDialog* d) {
        if (qobject_cast<QPrintDialog*>(d)) {
            sTitulo = d->windowTitle();
            return d->reject();
        }
        d->accept();
    });
    EXPECT_FALSE(pagina->OnFilePrint());
    EXPECT_EQ(contestador.m_aVistos,
              QStringList({Clase<CAvisoGenerarDlg>(), Clase<CImpresionDlg>(), Clase<QPrintDialog>()}));
    EXPECT_EQ(sTitulo, QStringLiteral("Imprimir"));
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
}

// "Vista preliminar" runs inside the progress window as printing does: it is
// open while the copies are chosen and while the preview shows, and gone
// once the preview is closed.
TEST_F(HostConFormaPrueba, LaVistaPreliminarVaEnLaVentanaDeProgreso)
{
    ASSERT_TRUE(Nueva());
    QStringList aProgreso;
    CContestador contestador([&aProgreso](QDialog* d) {
        const CGenerandoDlg* pProgreso = DialogoProgreso();
        aProgreso << (pProgreso ? pProgreso->findChild<QLabel*>(QString::number(CGenerandoDlg::IDC_TEXTO))->text()
                                : QString());
        if (qobject_cast<CVistaPreliminarDlg*>(d))
            return d->reject();
        d->accept();
    });
    ventana->Accion(QStringLiteral("VistaPreliminar"))->trigger();
    EXPECT_EQ(contestador.m_aVistos, QStringList({Clase<CImpresionDlg>(), Clase<CVistaPreliminarDlg>()}));
    EXPECT_EQ(aProgreso, QStringList(2, QStringLiteral("Preparando la vista preliminar...")));
    EXPECT_EQ(DialogoProgreso(), nullptr);
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
}
