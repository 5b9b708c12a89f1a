/*
 * Fills in declarations of forms 601, 620, 650, 651 and 660 in the running program, partly through
 * its pages and dialogs and partly by writing rows straight into the test database that the
 * program reads. NuevaGuardada opens a declaration, hands it to one of the filling functions and
 * saves it; the longer fillers call the plain one of their form and add to it. The texts they
 * choose in lists must match the rows stored beforehand by ListasDeLaAdministracion or
 * ListasDeVehiculos620. On a saved declaration, Cambiar applies the stCambio lists built at the
 * end, while Apartar and Restaurar copy its rows and put them back.
 */
#include "rellenoformas.h"

#include "clicenlista.h"

#include "dialogs/assets/mtobienderechodlg.h"
#include "dialogs/assets/mtobienmoblriodlg.h"
#include "dialogs/assets/mtocargadeudadlg.h"
#include "dialogs/assets/mtocuentasbancariasdlg.h"
#include "dialogs/assets/mtootrosbienesdlg.h"
#include "dialogs/assets/mtobienurbdlg.h"
#include "dialogs/assets/mtoreduccion.h"
#include "dialogs/assets/mtosujpasreducciondlg.h"
#include "dialogs/assets/mtovehiculosdlg.h"
#include "dialogs/assets/natbienesdlg.h"
#include "dialogs/filing/notariosdlg.h"
#include "dialogs/filing/numprotocolodlg.h"
#include "dialogs/filing/sucesiondlg.h"
#include "dialogs/participants/intervienecomodlg.h"
#include "dialogs/participants/mtointervdlg.h"
#include "document/tesaldoc.h"
#include "documentosficherosdlg.h"
#include "form601/dorsenp1view.h"
#include "form620/cavrelp1view.h"
#include "form650/controlessorvik.h"
#include "form651/controlesmiltra.h"
#include "form651/miltrap1view.h"
#include "form660/pelvandoc.h"
#include "form660/pelvanp10view.h"
#include "form660/pelvanp1view.h"
#include "foundation/cargadormodelos.h"
#include "foundation/constantes.h"
#include "view/controles/edittrans.h"
#include "view/controles/fecha.h"
#include "view/listas/listagrid.h"
#include "view/pagina/tesalview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

CFormaRellenada::CFormaRellenada(const char* szBiblioteca, const char* szDerivada)
{
    app.m_pDB = &bd.db();
    app.SetDirectorio(carpeta.path());
    // The lists are stored before the plug-ins are loaded and the window is built, so whatever
    // reads them from then on finds them.
    ListasDeLaAdministracion();
    // The form's own library goes ahead of the derived one because NuevaGuardada triggers the
    // "new" action number 0. A null `szDerivada` loads the form alone.
    QStringList aBibliotecas{QString::fromLatin1(szBiblioteca)};
    if (szDerivada)
        aBibliotecas << QString::fromLatin1(szDerivada);
    modelos = CCargadorModelos::CargarModelos(CCargadorModelos::RutaEnPrograma(QString()), aBibliotecas);
    ventana = VentanaConModelos(modelos);
}

void CFormaRellenada::ListasDeLaAdministracion()
{
    // The fillers pick these entries by their text, and Elegir fails on a text that is not in the
    // list: VILLAMAYOR for a participant's address, PRÉSTAMO HIPOTECARIO and REDUCCIÓN POR
    // PARENTESCO in form 651, VIVIENDA in form 660. Change a text here and there together.
    Concepto("MUN", "28", "079", "VILLAMAYOR");
    Concepto("DED", "651", "01", "PRÉSTAMO HIPOTECARIO");
    Concepto("MRE", "0104", "R1", "REDUCCIÓN POR PARENTESCO");
    Concepto("ST", nullptr, "X01", "OFICINA DE VARDEL");
    Concepto("ST", "OL", "28001", "OFICINA LIQUIDADORA DE VARDEL");
    Concepto("TBI", "URB", "VIV", "VIVIENDA");
    // VIV is the code stored for VIVIENDA just above, so the property type chosen in form 660 is
    // one that this parameter names.
    bd.Sql(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"),
           {QStringLiteral("Codigos_TBI_Vivienda_Habitual"), QStringLiteral("VIV;")});
    bd.Fila(QStringLiteral("PA_EXPR_ABREVIADAS"), {"CDMODELO", "CDCODIGO", "DEVALOR", "ADMITE_BIENES", "NATURALEZA_BIEN"},
            {QStringLiteral("601"), QStringLiteral("CV1"), QStringLiteral("COMPRAVENTA"), QStringLiteral("S"),
             QStringLiteral("U")});
    // A rate of 7 for the expression CV1 that Rellenar601 enters. Its dates run from 2000 to 2099
    // and so take in the accrual date used there, 5 March 2024.
    bd.Fila(QStringLiteral("PATARIFA"),
            {"CDMODELO", "CDTARIFA", "CDTIPTAF", "NUMORDEN", "PORCENTJ", "FECDESDE", "FECHASTA"},
            {QStringLiteral("601A1"), QStringLiteral("CV1"), QStringLiteral("PORCENTAJE"), 1, 7.0,
             QStringLiteral("2000-01-01 00:00:00"), QStringLiteral("2099-12-31 00:00:00")});
}

CFormaRellenada::~CFormaRellenada()
{
    // The window goes first, while the database, the folder and the loaded forms it works with are
    // still there.
    ventana.reset();
}

void CFormaRellenada::Concepto(const char* szConcepto, const char* szFiltro, const char* szCodigo,
                               const char* szValor)
{
    // The texts are read as UTF-8 because of their accents. A null filter is passed on as a null
    // QString, not as some text.
    bd.Fila(QStringLiteral("PACONCOD"), {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR"},
            {QString::fromUtf8(szConcepto), szFiltro ? QString::fromUtf8(szFiltro) : QString(),
             QString::fromUtf8(szCodigo), QString::fromUtf8(szValor)});
}

QStringList CFormaRellenada::Mensajes() const
{
    QStringList textos;
    for (const CAppGrabadora::Mensaje& m : app.m_mensajes)
        textos << m.texto;
    return textos;
}

CTesalDoc* CFormaRellenada::Doc() const
{
    return ventana->DocumentoActivo();
}

CTesalView* CFormaRellenada::Pagina() const
{
    // Asked of the document on each call, since the current view changes with the page: a pointer
    // kept from before a page change is still the former page. Needs an open declaration; the
    // result is null if the view is of another class.
    return dynamic_cast<CTesalView*>(Doc()->GetVistaActual());
}

QAction* CFormaRellenada::Accion(const char* szNombre) const
{
    return ventana->Accion(QString::fromLatin1(szNombre));
}

void CFormaRellenada::Pulsar(int nId) const
{
    // If the click opens a modal dialog, this does not return until the dialog has closed, so its
    // CContestador must already be alive.
    QTest::mouseClick(Pagina()->Control<QAbstractButton>(nId), Qt::LeftButton);
}

void CFormaRellenada::Fecha(int nId, const QDate& fecha) const
{
    auto* pFecha = Pagina()->Control<QDateTimeEdit>(nId);
    // setDate sends no focus events, so both are sent around it, and whatever the page does when
    // the box is entered or left runs as if the user had tabbed through. The events posted
    // meanwhile are processed before returning.
    QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(pFecha, &entrada);
    pFecha->setDate(fecha);
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(pFecha, &salida);
    QApplication::processEvents();
}

void CFormaRellenada::Participantes(int nIdBoton, const QList<stParticipante>& aParticipantes)
{
    // The participants are not typed: their rows are inserted while the window is open, and the
    // window is then closed with its own button, so what the program does on closing it runs with
    // the rows already stored.
    CContestador contestador([&](QDialog* d) {
        int nOrden = 0;
        for (const stParticipante& p : aParticipantes) {
            QVariantMap columnas = p.columnas;
            // Orders start at 1 on each call and give the row's key, padded to nine digits: the
            // second participant gets 000000002. A second call for the same declaration would
            // repeat those keys. insert() replaces a value, so the caller's `columnas` can add
            // columns but not change the ones set here.
            columnas.insert(QStringLiteral("CDINTERVIN"), QStringLiteral("%1").arg(++nOrden, 9, 10, QChar(u'0')));
            columnas.insert(QStringLiteral("CDDECLAR"), Doc()->GetCodDeclar());
            columnas.insert(QStringLiteral("CDROL"), p.sRol);
            columnas.insert(QStringLiteral("DENIF"), QString::fromLatin1(p.szNif));
            columnas.insert(QStringLiteral("DENOMBRE"), QString::fromUtf8(p.szNombre));
            columnas.insert(QStringLiteral("NUMORDEN"), nOrden);
            columnas.insert(QStringLiteral("CDPROVIN"), QStringLiteral("28"));
            columnas.insert(QStringLiteral("CDMUNICI"), QStringLiteral("079"));
            columnas.insert(QStringLiteral("CDSIGLAS"), QStringLiteral("CL"));
            columnas.insert(QStringLiteral("DENOMVIA"), QStringLiteral("MAYOR"));
            columnas.insert(QStringLiteral("DENUMERO"), QString::number(nOrden));
            columnas.insert(QStringLiteral("DECODPOS"), QStringLiteral("28013"));
            // A QVariantMap gives keys() and values() in the same key order, so each value lines
            // up with its column.
            bd.Fila(QStringLiteral("PAINTERVIN"), columnas.keys(), columnas.values());
        }
        Hijo<QAbstractButton>(*d, CMtoIntervDlg::IDC_CERRAR)->click();
        // If the window refuses to close, the test fails with the messages the program gave, and
        // done() ends the dialog's loop so that the run does not hang there.
        if (d->isVisible()) {
            ADD_FAILURE() << "the participants window stays: " << Mensajes().join(u'|').toStdString();
            d->done(QDialog::Accepted);
        }
    });
    Pulsar(nIdBoton);
    // Just the first dialog is checked; others may follow it.
    EXPECT_EQ(contestador.m_aVistos.value(0), QStringLiteral("CMtoIntervDlg"));
}

void CFormaRellenada::AltaParticipante(QDialog& d, const QString& sRol, const char* szNif, const char* szApellido1,
                                       const char* szApellido2, const char* szNombre)
{
    TeclearParticipante(d, sRol, szNif, szApellido1, szApellido2, szNombre);
    Hijo<QAbstractButton>(d, CMtoIntervDlg::IDC_ACEPTAR)->click();
}

void CFormaRellenada::TeclearParticipante(QDialog& d, const QString& sRol, const char* szNif, const char* szApellido1,
                                          const char* szApellido2, const char* szNombre)
{
    using I = CMtoIntervDlg;
    using R = CIntervieneComoDlg;
    Hijo<QAbstractButton>(d, I::IDC_ALTA)->click();
    Teclear(d, I::IDC_NIF, QString::fromLatin1(szNif));
    Teclear(d, I::IDC_APELLIDO1, QString::fromUtf8(szApellido1));
    Teclear(d, I::IDC_APELLIDO2, QString::fromUtf8(szApellido2));
    Teclear(d, I::IDC_NOMBRE, QString::fromUtf8(szNombre));
    Elegir(d, I::IDC_SIGLAS, u"Calle"_qs);
    Teclear(d, I::IDC_NOMBRE_VIA, u"MAYOR"_qs);
    Teclear(d, I::IDC_NUMERO, u"3"_qs);
    // The province comes before the municipality, whose rows in PACONCOD carry the province code,
    // 28, as their filter.
    Elegir(d, I::IDC_PROVINCIA, u"VARDEL"_qs);
    Elegir(d, I::IDC_MUNICIPIO, u"VILLAMAYOR"_qs);
    Teclear(d, I::IDC_CODPOSTAL, u"28001"_qs);
    // The role dialog opens from the window's own click.
    QTimer reloj;
    // Set up before the click on IDC_PARTICIP, which stays inside the role dialog's loop until
    // that closes; the timer ticks within that loop and answers it.
    QObject::connect(&reloj, &QTimer::timeout, &reloj, [&] {
        auto* pRoles = qobject_cast<R*>(QApplication::activeModalWidget());
        if (!pRoles || !pRoles->isVisible())
            return;
        reloj.stop();
        // The role is found by the button's text. One already checked is left alone, since a click
        // could clear it, and the dialog is accepted even when no text matches.
        for (int nId : {R::IDC_ROL_1, R::IDC_ROL_2, R::IDC_ROL_3, R::IDC_ROL_4, R::IDC_ROL_5, R::IDC_ROL_6,
                        R::IDC_ROL_7, R::IDC_ROL_8, R::IDC_ROL_9})
            if (auto* pRol = Hijo<QAbstractButton>(*pRoles, nId); pRol->text() == sRol && !pRol->isChecked())
                pRol->click();
        Hijo<QAbstractButton>(*pRoles, R::IDC_ACEPTAR)->click();
    });
    reloj.start(5);
    Hijo<QAbstractButton>(d, I::IDC_PARTICIP)->click();
}

void CFormaRellenada::Bienes(QDialog& d, const QList<Campos>& aBienes, int nAceptar)
{
    // Each good is accepted on its own, and the window is left once, after the last. An empty list
    // just presses the button to continue. `nAceptar` is the button that accepts a good, which is
    // not the same in all these windows.
    for (const Campos& campos : aBienes) {
        TeclearBien(d, campos);
        Hijo<QAbstractButton>(d, nAceptar)->click();
    }
    Hijo<QAbstractButton>(d, IDC_BTN_CONTINUAR)->click();
}

void CFormaRellenada::TeclearBien(QDialog& d, const Campos& campos)
{
    Hijo<QAbstractButton>(d, IDC_BTN_ALTA)->click();
    for (const auto& [nId, sTexto] : campos) {
        // The kind of control decides: an entry is chosen in a combo box, and anything else must
        // be a line edit to type into. The fields are filled in the order of the list, so one that
        // depends on another has to come after it.
        if (qobject_cast<QComboBox*>(Hijo(d, nId)))
            Elegir(d, nId, sTexto);
        else
            Teclear(d, nId, sTexto);
    }
}

void CFormaRellenada::BienesDesde(const std::function<void()>& abrir, const char* szClase,
                                  const QList<Campos>& aBienes, int nAceptar)
{
    CContestador contestador([&](QDialog* d) { Bienes(*d, aBienes, nAceptar); });
    abrir();
    // The whole list of dialogs is compared, so any further one that appeared fails the test as
    // well.
    EXPECT_EQ(contestador.m_aVistos, QStringList{QString::fromLatin1(szClase)});
}

void CFormaRellenada::DocumentosYFicheros(const std::function<void(QDialog&)>& aceptar)
{
    using D = CDocumentosFicherosDlg;
    const QString sFichero = carpeta.filePath(QStringLiteral("escritura.pdf"));
    // Creates an empty file, so that the one chosen in the file window exists. The temporary QFile
    // closes it at the end of the statement.
    QFile(sFichero).open(QIODevice::WriteOnly);
    CFicheroElegido fichero(sFichero);
    CContestador contestador([&](QDialog* d) {
        // This clock can also come across the file window that `fichero` is answering. It must be
        // left alone here, where the code below would take it for the documents window. It may
        // still be noted in m_aVistos, which is why only the first name is checked at the end.
        if (qobject_cast<QFileDialog*>(d))
            return;
        d->findChild<QPushButton*>(D::kAnadirDocumento)->click();
        auto* pDocumentos = d->findChild<QTableWidget*>(D::kDocumentos);
        // One text per column, in column order: there must be at least NUM_COLUMNAS of them, or
        // at(c) goes past the end. The model is cut to its first three characters, so that a code
        // such as 601A1 gives 601.
        const QStringList aTextos{Doc()->GetCodModelo().left(3), u"2024"_qs, u"03"_qs, u"12345678Z"_qs,
                                  u"87654321X"_qs, u"GÓMEZ PEÑA, ANA"_qs, u"ESC"_qs, u"Escritura pública"_qs,
                                  u"1234"_qs, u"1.234,5"_qs};
        for (int c = 0; c < D::NUM_COLUMNAS; ++c)
            pDocumentos->item(0, c)->setText(aTextos.at(c));
        d->findChild<QPushButton*>(D::kAnadirFichero)->click();
        // A function given by the caller takes the place of accept() and has to close the window
        // itself, or the action that opened it never returns.
        if (aceptar)
            aceptar(*d);
        else
            d->accept();
    });
    Accion("DocumentosFicheros")->trigger();
    EXPECT_EQ(contestador.m_aVistos.value(0), u"CDocumentosFicherosDlg"_qs);
}

QString CFormaRellenada::NuevaGuardada(void (*rellenar)(CFormaRellenada& prueba))
{
    // The form's own plug-in comes first.
    ventana->AccionNuevo(0)->trigger();
    if (!Doc()) {
        ADD_FAILURE() << "no form window: " << Mensajes().join(u'|').toStdString();
        return QString();
    }
    // The key by which Filas, Cambiar, Apartar and Restaurar find the declaration's rows. With no
    // document open, the null string above is returned instead.
    const QString sCodigo = Doc()->GetCodDeclar();
    rellenar(*this);
    Accion("Guardar")->trigger();
    return sCodigo;
}

void CFormaRellenada::RecorrerPaginas() const
{
    CTesalDoc* pDoc = Doc();
    QAction* pSiguiente = Accion("PaginaSiguiente");
    Accion("PrimeraPagina")->trigger();
    // The number of pages is read again on every turn, so pages that appear or go on the way are
    // taken into account. The assertion below ends the walk when a page does not let itself be
    // left; without it the loop would not end.
    while (pDoc->GetNumPagVisible() < pDoc->GetMaxPagsVisibles()) {
        const int nAntes = pDoc->GetNumPagVisible();
        pSiguiente->trigger();
        ASSERT_EQ(pDoc->GetNumPagVisible(), nAntes + 1);
    }
    Accion("PrimeraPagina")->trigger();
}

int CFormaRellenada::Filas(const QString& sTabla, const QString& sCodigo)
{
    // The table's name is put into the text of the statement because SQL takes no placeholder for
    // it; the code is bound.
    return bd.Valor(QStringLiteral("SELECT count(*) FROM %1 WHERE CDDECLAR = ?").arg(sTabla), {sCodigo}).toInt();
}

stCambio Sentencia(const char* szSql)
{
    // With szSql set, Cambiar runs the statement and returns without looking at the other fields,
    // so they stay empty.
    return {0, nullptr, nullptr, szSql};
}

void CFormaRellenada::Cambiar(const QString& sCodigo, const stCambio& c)
{
    // A statement of its own goes first and excludes the rest. The declaration's code is bound
    // once if the text has a `?`, and nothing is bound otherwise, so a statement can have one
    // placeholder at most.
    if (c.szSql) {
        const QString sSql = QString::fromUtf8(c.szSql);
        bd.Sql(sSql, sSql.contains(u'?') ? QVariantList{sCodigo} : QVariantList{});
        return;
    }
    // Box numbers are stored as text of at least three digits: 8 becomes 008 and 1947 stays 1947.
    // Without the padding, a low number would match no row.
    const QString sCasilla = QString::asprintf("%03d", c.nCasilla);
    QString sDonde = QStringLiteral(" WHERE CDDECLAR = ? AND CDCASILLA = ?");
    QVariantList donde{sCodigo, sCasilla};
    // Without an occurrence, the change reaches the box in all the occurrences the declaration has
    // of it.
    if (c.szOcurrencia) {
        sDonde += QStringLiteral(" AND CDCASREC = ?");
        donde << QString::fromLatin1(c.szOcurrencia);
    }
    // A null value deletes the box's rows. An empty text is not null, and is stored as the value.
    if (!c.szValor) {
        bd.Sql(QStringLiteral("DELETE FROM FUDETADE") + sDonde, donde);
        return;
    }
    const QString sValor = QString::fromUtf8(c.szValor);
    // A box the declaration has no row of goes to the occurrence named, or
    // to every occurrence of the page its first box is on.
    if (bd.Sql(QStringLiteral("UPDATE FUDETADE SET DEVALOR = ?") + sDonde, QVariantList{sValor} + donde) == 0) {
        // Rows already stored serve as the pattern: those of the lowest box number give the
        // declaration, the model and the occurrence, and only the box and the value are new. If
        // that box is stored for two occurrences, two rows are added. A declaration with no rows
        // in FUDETADE gets none.
        QString sInsercion = QStringLiteral(
            "INSERT INTO FUDETADE (CDDECLAR, CDMODELO, CDCASILLA, CDCASREC, DEVALOR) "
            "SELECT CDDECLAR, CDMODELO, ?, CDCASREC, ? FROM FUDETADE WHERE CDDECLAR = ? AND "
            "CDCASILLA = (SELECT min(CDCASILLA) FROM FUDETADE WHERE CDDECLAR = ?)");
        // In the order of the placeholders: the new box, its value, and the code twice, for the
        // outer query and for the one that finds the lowest box.
        QVariantList valores{sCasilla, sValor, sCodigo, sCodigo};
        if (c.szOcurrencia) {
            sInsercion += QStringLiteral(" AND CDCASREC = ?");
            valores << QString::fromLatin1(c.szOcurrencia);
        }
        bd.Sql(sInsercion, valores);
    }
}

void CFormaRellenada::Apartar(const QString& sCodigo)
{
    // One declaration is set aside at a time: a new call forgets the former list and replaces its
    // copies.
    m_aApartadas.clear();
    for (const QString& sTabla : CDaoDatabase::TablasEsquema()) {
        // Only tables with a CDDECLAR column hold rows of a declaration; the rest, such as lists
        // without that column, are neither copied nor restored.
        if (bd.Valor(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = 'CDDECLAR'"), {sTabla})
            != u"1")
            continue;
        const QString sCopia = QStringLiteral("copia_") + sTabla;
        bd.Sql(QStringLiteral("DROP TABLE IF EXISTS temp.[%1]").arg(sCopia));
        // A table with no rows of the declaration gets an empty copy and still goes on the list,
        // so that Restaurar also removes the rows added to it later.
        bd.Sql(QStringLiteral("CREATE TEMP TABLE [%1] AS SELECT * FROM [%2] WHERE CDDECLAR = ?").arg(sCopia, sTabla),
               {sCodigo});
        m_aApartadas << sTabla;
    }
}

void CFormaRellenada::Restaurar(const QString& sCodigo)
{
    // The rows the declaration has now are deleted before the copies go in, so those added since
    // Apartar do not survive. The copies are kept, and the same state can be restored again and
    // again.
    for (const QString& sTabla : std::as_const(m_aApartadas)) {
        bd.Sql(QStringLiteral("DELETE FROM [%1] WHERE CDDECLAR = ?").arg(sTabla), {sCodigo});
        // A generation moved its rows to the official code: those of its
        // own keys (the participants') come back to the draft.
        bd.Sql(QStringLiteral("INSERT OR REPLACE INTO [%1] SELECT * FROM [copia_%1]").arg(sTabla));
    }
}

// ---- The forms -------------------------------------------------------------------------

using P = CFormaRellenada;
using A = CMtoBienMoblrioDlg;

void Rellenar650(P& t)
{
    using namespace sorvik;
    // Needs the first page in view, as it is in a new declaration. The boxes are typed before the
    // goods' window opens. Amounts are typed with a decimal comma and no group separators, as in
    // 60123,45.
    CTesalView* p1 = t.Pagina();
    for (const auto& [nId, szTexto] : {std::pair{IDC_NIF_CONTRIBUYENTE, "12345678Z"},
                                       {IDC_NOMBRE_CONTRIBUYENTE, "GÓMEZ PEÑA, ANA"},
                                       {IDC_NIF_CAUSANTE, "87654321X"},
                                       {IDC_NOMBRE_CAUSANTE, "GÓMEZ RUIZ, LUIS"},
                                       {IDC_CASILLA35, "60123,45"}})
        Teclear(*p1, nId, QString::fromUtf8(szTexto));
    t.BienesDesde([&t] { t.Accion("AjuarDomestico")->trigger(); }, "CMtoBienMoblrioDlg",
                  {{{A::IDC_PORCENTAJE, u"100"_qs}, {A::IDC_DESCRIPCION, u"muebles del salon"_qs},
                    {A::IDC_VALDEC, u"3000"_qs}},
                   {{A::IDC_PORCENTAJE, u"50"_qs}, {A::IDC_DESCRIPCION, u"cuadro al oleo"_qs},
                    {A::IDC_VALDEC, u"1200,5"_qs}}},
                  IDC_BTN_OK_LISTA);
    t.DocumentosYFicheros();
}

void Heredero650(P& t, const char* szBase)
{
    // The base goes to boxes 35 and 45, with 44 at zero between them. Since it is set in the
    // document and not typed, it comes already formatted, as 60.123,45.
    const QString sBase = QString::fromLatin1(szBase);
    for (const auto& [nCasilla, sValor] :
         {std::pair{1, u"12345678Z"_qs}, {2, u"GÓMEZ PEÑA, ANA"_qs}, {15, u"87654321X"_qs},
          {16, u"GÓMEZ RUIZ, LUIS"_qs}, {27, u"15/03/2021"_qs}, {35, sBase}, {44, u"0,00"_qs}, {45, sBase}})
        t.Doc()->SetCasilla(nCasilla, 0, sValor);
    // The page is refilled from the document before the button is pressed; the other way round,
    // the refill could undo the mark.
    t.Pagina()->CargarDatos();
    t.Pulsar(sorvik::IDC_PLENO_DOMINIO);
    EXPECT_TRUE(t.Pagina()->Control<QAbstractButton>(sorvik::IDC_PLENO_DOMINIO)->isChecked());
}

void RellenarGenerable650(P& t)
{
    const QString sCodigo = t.Doc()->GetCodDeclar();
    // The values in `fila` follow this order one by one, so a column added here needs its value
    // there in the same place.
    const QStringList aColumnas{"CDINTERVIN", "CDDECLAR", "CDROL", "DENIF", "DENOMBRE", "NUMORDEN",
                                "CDGRUPO",    "CDPARENT", "DEPATRIMON", "CDPROVIN", "CDMUNICI"};
    const auto fila = [&](const char* szId, const QString& sRol, const char* szNif, const char* szNombre) {
        // Group, relationship and prior wealth are given for the heir alone; the row of the other
        // role leaves them null. In the names, `#` separates the two surnames and the first name.
        const bool bHeredero = sRol == CONST_ROL_SUJETO_PASIVO;
        t.bd.Fila(QStringLiteral("PAINTERVIN"), aColumnas,
                  {QLatin1String(szId), sCodigo, sRol, QLatin1String(szNif), QString::fromUtf8(szNombre), 1,
                   bHeredero ? u"II"_qs : QString(), bHeredero ? u"HI"_qs : QString(),
                   bHeredero ? u"Tramo1"_qs : QString(), u"28"_qs, u"079"_qs});
    };
    fila("000000001", CONST_ROL_SUJETO_PASIVO, "12345678Z", "GÓMEZ#PEÑA#ANA");
    fila("000000002", CONST_ROL_CAUSANTE, "87654321X", "GÓMEZ#RUIZ#LUIS");
    // The goods' windows show the page again from what it stored: the case
    // is marked after them.
    Rellenar650(t);
    Heredero650(t, "60.123,45");
}

void OtrosBienes651(P& t, const QList<P::Campos>& aBienes)
{
    using N = CNatBienesDlg;
    CContestador contestador([&aBienes](QDialog* d) {
        // One answer serves two nested windows. The click on IDC_BTN_OTROS further down opens the
        // goods' window, which is answered here while that click is still waiting; then the first
        // window goes on to its button to continue.
        if (qobject_cast<CMtoOtrosBienesDlg*>(d))
            return P::Bienes(*d, aBienes, IDC_BTN_OK_LISTA);
        // The box stays ticked once the declaration has such goods.
        if (!Hijo<QCheckBox>(*d, N::IDC_CHK_OTROS)->isChecked())
            Hijo<QCheckBox>(*d, N::IDC_CHK_OTROS)->click();
        Hijo<QAbstractButton>(*d, N::IDC_BTN_OTROS)->click();
        Hijo<QAbstractButton>(*d, N::IDC_BTN_CONTINUAR)->click();
    });
    t.Pulsar(miltra::IDC_BIENES);
    EXPECT_EQ(contestador.m_aVistos, (QStringList{u"CNatBienesDlg"_qs, u"CMtoOtrosBienesDlg"_qs}));
}

void Rellenar651(P& t)
{
    RellenarDonacion651(t, "20000");
}

void RellenarDonacion651(P& t, const char* szMetalico)
{
    using namespace miltra;
    using O = CMtoOtrosBienesDlg;
    using R = CMtoReduccion;
    auto* p1 = dynamic_cast<CMiltraP1View*>(t.Pagina());
    // A failed assertion leaves this function only, not its caller, so the test goes on with a
    // declaration half filled in.
    ASSERT_NE(p1, nullptr);
    p1->Control<QDateTimeEdit>(IDC_FECHA_DONACION)->setDate(QDate(2023, 3, 5));
    // setDate moves no focus, so the handler for leaving the box is called directly.
    p1->OnKillfocus35FecDonacion();
    t.Participantes(IDC_INTERV_SUJETO, {{CONST_ROL_SUJETO_PASIVO, "12345678Z", "GÓMEZ#PEÑA#ANA",
                                         {{"CDGRUPO", "II"}, {"CDPARENT", "HI"}, {"DEPATRIMON", "TRAMO1"}}},
                                        {CONST_ROL_DONANTE, "87654321X", "GÓMEZ#RUIZ#LUIS", {}}});
    p1->Control<CEditTrans>(IDC_SERV_TERR)->FijarCadena(QStringLiteral("OFICINA LIQUIDADORA DE VARDEL"));
    t.Pulsar(IDC_CASILLA303);
    // With the 20000 of Rellenar651, the two goods declare 21500 in all, and the charge entered
    // next is 2000. IDC_REDUCCION is filled in for the cash alone, after IDC_METALICO has been set
    // to "Si".
    OtrosBienes651(t, {{{O::IDC_PORCENTAJE, u"100"_qs}, {O::IDC_DESCRIPCION, u"dinero en metalico"_qs},
                        {O::IDC_VALOR, QString::fromLatin1(szMetalico)}, {O::IDC_METALICO, u"Si"_qs},
                        {O::IDC_REDUCCION, u"No"_qs}},
                       {{O::IDC_PORCENTAJE, u"100"_qs}, {O::IDC_DESCRIPCION, u"joyas"_qs},
                        {O::IDC_VALOR, u"1500"_qs}, {O::IDC_METALICO, u"No"_qs}}});
    t.BienesDesde([&t] { t.Pulsar(IDC_CARGAS); }, "CMtoCargaDeudaDlg",
                  {{{CMtoCargaDeudaDlg::IDC_DESCRIPCION, u"PRÉSTAMO HIPOTECARIO"_qs},
                    {CMtoCargaDeudaDlg::IDC_IMPORTE, u"2000"_qs}}},
                  IDC_BTN_OK_LISTA);
    {
        CContestador contestador([](QDialog* d) {
            // This window has buttons of its own to add, accept and close, so Bienes does not
            // serve for it.
            Hijo<QAbstractButton>(*d, R::IDC_BTN_ALTA_RED)->click();
            Elegir(*d, R::IDC_DESCRIPCION, u"REDUCCIÓN POR PARENTESCO"_qs);
            Teclear(*d, R::IDC_IMPORTE, u"250,5"_qs);
            Hijo<QAbstractButton>(*d, R::IDC_BTN_OK)->click();
            Hijo<QAbstractButton>(*d, R::IDC_BTN_CERRAR_RED)->click();
        });
        t.Accion("Reducciones")->trigger();
        EXPECT_EQ(contestador.m_aVistos, QStringList{u"CMtoReduccion"_qs});
    }
    t.DocumentosYFicheros();
}

void RellenarGenerable651(P& t)
{
    Rellenar651(t);
    // Participantes has already given out the keys 000000001 and 000000002 for this declaration;
    // 000000009 stays clear of them.
    t.bd.Fila(QStringLiteral("PAINTERVIN"),
              {"CDINTERVIN", "CDDECLAR", "CDROL", "DENIF", "DENOMBRE", "NUMORDEN", "CDPROVIN", "CDMUNICI"},
              {QStringLiteral("000000009"), t.Doc()->GetCodDeclar(), CONST_ROL_PRESENTADOR, QStringLiteral("11111111H"),
               QStringLiteral("SOTO#VIDAL#EVA"), 1, QStringLiteral("28"), QStringLiteral("079")});
    {
        // Nothing is typed in the window: it is opened and accepted so that the page goes through
        // what it does after it, now with the new row stored.
        CContestador contestador([](QDialog* d) { d->done(QDialog::Accepted); });
        t.Pulsar(8408);
        EXPECT_EQ(contestador.m_aVistos, QStringList{QStringLiteral("CMtoIntervDlg")});
    }
    t.Pulsar(8106);
}

void Rellenar620(P& t)
{
    using C = CCavrelP1View;
    t.Accion("AnadirAnexo")->trigger();
    t.Fecha(C::IDC_FECHA_DEVENGO, QDate(2023, 5, 10));
    t.Participantes(C::IDC_INTERV_COMPRADOR, {{CONST_ROL_SUJETO_PASIVO, "12345678Z", "MUÑOZ#GARCÍA#ANA", {}},
                                              {CONST_ROL_TRANSMITENTE, "87654321X", "RUIZ#PÉREZ#LUIS",
                                               {{"DEPARTICIGUAL", -1}}},
                                              {CONST_ROL_PRESENTADOR, "11111111H", "SOTO#VIDAL#EVA", {}}});
    {
        // The vehicle's button opens a window that asks for its origin, where a choice is marked
        // before accepting. The registration is typed once that window has closed.
        CContestador origen([](QDialog* d) {
            d->findChild<QAbstractButton*>(QStringLiteral("1821"))->click();
            d->accept();
        });
        t.Pulsar(C::IDC_VEHICULO);
        EXPECT_EQ(origen.m_aVistos, QStringList{u"COrigenVehiculoDlg"_qs});
    }
    Teclear(*t.Pagina(), C::IDC_MATRICULA, u"1234BCD"_qs);
    t.DocumentosYFicheros();
}

void ListasDeVehiculos620(P& t)
{
    const QString sDesde = QStringLiteral("2000-01-01 00:00:00");
    const QString sHasta = QStringLiteral("2099-12-31 00:00:00");
    int nOrden = 0;
    // Each band has its first year, its last and its percentage. RellenarGenerable620 registers
    // the vehicle on 20 May 2020 and the accrual date is 10 May 2023: two full years, ten days
    // short of three, so its band is the one that starts at 2, with 50.
    for (const auto& [nPorcentaje, nDesde, nHasta] : {std::tuple{100, 0, 1}, {84, 1, 2}, {50, 2, 3}, {40, 3, 99}})
        t.bd.Fila(QStringLiteral("PATARIFA"),
                  {"CDMODELO", "CDTARIFA", "CDTIPTAF", "NUMORDEN", "RANGOINI", "RANGOFIN", "PORCENTJ", "FECDESDE",
                   "FECHASTA"},
                  {QStringLiteral("620A1"), QStringLiteral("A"), QStringLiteral("RANGO"), ++nOrden, nDesde, nHasta,
                   nPorcentaje, sDesde, sHasta});
    // The rows are tied together by their codes: type A has the make SE, SE has the model IBZ, and
    // the price row repeats all three. A code changed in one row has to be changed in the others.
    t.bd.Fila(QStringLiteral("PATIPVEH"), {"TIPVEHIC", "CDMARCA", "DSMARCA", "FECDESDE", "FECHASTA"},
              {QStringLiteral("A"), QStringLiteral("SE"), QStringLiteral("SEAT"), sDesde, sHasta});
    t.bd.Fila(QStringLiteral("PATECAUT"),
              {"CDMARVEH", "CDMODVEH", "DSMODVEH", "ICLAVEHI", "VCILINDR", "DSTECNIC", "VPOTFISC", "FECDESDE",
               "FECHASTA"},
              {QStringLiteral("SE"), QStringLiteral("IBZ"), QStringLiteral("IBIZA"), QStringLiteral("A"), 1598,
               QStringLiteral("1.6 TDI"), 12.5, sDesde, sHasta});
    t.bd.Fila(QStringLiteral("PAPREVEH"), {"ITIPVEH4", "CDMARVEH", "CDMODVEH", "VPREVEHI", "FDESDE", "FHASTA"},
              {QStringLiteral("A"), QStringLiteral("SE"), QStringLiteral("IBZ"), 20000.0, sDesde, sHasta});
}

void RellenarGenerable620ConListas(P& t)
{
    // The lists have to be stored first, because the filling opens the drop lists and picks SEAT
    // and IBIZA from them.
    ListasDeVehiculos620(t);
    RellenarGenerable620(t);
}

namespace {

// The focus reaching a page's control, and leaving it, as the page sees it.
void Enfocar(QWidget* pControl, QEvent::Type tipo)
{
    // The event goes straight to the control and the window's real focus does not move, so the
    // result does not depend on the window being active.
    QFocusEvent evento(tipo, Qt::TabFocusReason);
    QApplication::sendEvent(pControl, &evento);
    QApplication::processEvents();
}

} // namespace

void RellenarGenerable620(P& t)
{
    using C = CCavrelP1View;
    // Needs the rows of ListasDeVehiculos620 or others with the same texts, or the entries below
    // will not be in the drop lists.
    Rellenar620(t);
    CTesalView* p1 = t.Pagina();
    // Each entry clicked in the drop list that the field opens: the list
    // writes it and closes, as it does for the user.
    for (const auto& [nId, sElegido] : {std::pair{C::IDC_TIPO, u"Vehículo valorado por marca y modelo (A)"_qs},
                                        {C::IDC_MARCA, u"SEAT"_qs},
                                        {C::IDC_MODELO, u"IBIZA"_qs}}) {
        // Type, make and model go in this order because each one's code is in the rows of the
        // next. The list is open only between the two focus events, so it is asked for after the
        // first and clicked before the second.
        Enfocar(p1->Control(nId), QEvent::FocusIn);
        CDynDropList* pLista = p1->DropListAbierta();
        ASSERT_NE(pLista, nullptr) << nId;
        ASSERT_TRUE(ClicEnFila(*pLista, pLista->FindString(-1, sElegido))) << nId;
        Enfocar(p1->Control(nId), QEvent::FocusOut);
    }
    auto* pMatriculacion = p1->Control<CDateTimeOptCtrl>(C::IDC_FECHA_MATRICULA);
    Enfocar(pMatriculacion, QEvent::FocusIn);
    // Setting the date by code is followed by showing it and by emitting the change signal by
    // hand, so that what is connected to it takes the new date. All of it happens between the
    // focus events, as for a user in the box.
    pMatriculacion->SetTime(QDateTime(QDate(2020, 5, 20), QTime()));
    pMatriculacion->MostrarFecha();
    emit pMatriculacion->CambioFecha();
    Enfocar(pMatriculacion, QEvent::FocusOut);
    auto* pFabricacion = p1->Control<QLineEdit>(C::IDC_ANIO_FABRICACION);
    Enfocar(pFabricacion, QEvent::FocusIn);
    pFabricacion->setText(u"2020"_qs);
    Enfocar(pFabricacion, QEvent::FocusOut);
}

void Rellenar601(P& t)
{
    using V = CDorsenP1View;
    auto* p1 = dynamic_cast<V*>(t.Pagina());
    ASSERT_NE(p1, nullptr);
    // The same text as the ST row with code X01 that ListasDeLaAdministracion stores.
    p1->Control<QLineEdit>(24132)->setText(QStringLiteral("OFICINA DE VARDEL"));
    p1->Control<QDateTimeEdit>(V::IDC_FECHA_DEVENGO)->setDate(QDate(2024, 3, 5));
    // Called directly because setDate does not take the focus out of the box.
    p1->OnKillfocusFechaDevengo();
    // The two taxpayers have explicit shares of 50 that add up to 100, with DEPARTICIGUAL at 0.
    // The seller has -1 there and no share of its own.
    const QVariantMap mitad{{"DEPARTICIGUAL", 0}, {"DEGDOPARTINIG", 50.0}};
    t.Participantes(V::IDC_BTN_SUJETO, {{CONST_ROL_SUJETO_PASIVO, "12345678Z", "GÓMEZ#PEÑA#ANA", mitad},
                                        {CONST_ROL_SUJETO_PASIVO, "87654321X", "GÓMEZ#RUIZ#LUIS", mitad},
                                        {CONST_ROL_TRANSMITENTE, "11111111H", "SOTO#VIDAL#EVA",
                                         {{"DEPARTICIGUAL", -1}}},
                                        {CONST_ROL_PRESENTADOR, "22222222J", "GIL#ROS#JUAN", {}}});
    {
        // The property as the urban window stores it.
        CContestador contestador([&t](QDialog* d) {
            // The window's fields are not filled in; its row is written behind it, and done(IDOK)
            // then closes it as accepted, so that the page goes on with a property already stored.
            t.bd.Fila(QStringLiteral("FUBIEURB"),
                      {"CDDECLAR", "NUMORDEN", "DEVALDEC", "CDPORTRA", "CDTIPBIE", "CDTIPVIA", "DELOCALI"},
                      {t.Doc()->GetCodDeclar(), 1, 1000.0, 100.0, u"VI"_qs, u"CL"_qs, u"MAYOR"_qs});
            d->done(IDOK);
        });
        // Changing this text is what opens the property window, so the answer has to be ready
        // before it. CV1 is the expression stored with ADMITE_BIENES "S" and NATURALEZA_BIEN "U".
        p1->Control<QLineEdit>(V::IDC_CONCEPTO)->setText(QStringLiteral("CV1 COMPRAVENTA"));
        EXPECT_EQ(contestador.m_aVistos, QStringList{u"CMtoBienUrbDlgKPW"_qs});
    }
    t.DocumentosYFicheros();
}

void RellenarGenerable601(P& t)
{
    Rellenar601(t);
    t.Pulsar(24212);
}

void RellenarNotarial601(P& t)
{
    using V = CDorsenP1View;
    // Stored before the notaries' window opens, because the search for GARCIA there has to find
    // this row.
    t.Concepto("NOT", nullptr, "N001", "GARCIA LOPEZ#JUAN");
    Rellenar601(t);
    // The notarial document, then its notary and its protocol.
    t.Pulsar(24206);
    CContestador contestador([](QDialog* d) {
        // Both windows get this same answer and are told apart by the field they have. findChild
        // is used and not Hijo, which would fail the test in the window that lacks the field.
        if (auto* pApellidos = d->findChild<QLineEdit*>(QString::number(CNotariosDlg::IDC_APELLIDOS))) {
            pApellidos->setText(u"GARCIA"_qs);
            Hijo<QAbstractButton>(*d, CNotariosDlg::IDC_BUSCAR)->click();
            // Row 1 holds the first notary found; without a row chosen, accepting the window would
            // name none.
            Hijo<CListaGrid>(*d, CNotariosDlg::IDC_GRID)->SetRow(1);
        }
        if (auto* pNumero = d->findChild<QLineEdit*>(QString::number(CNumProtocoloDlg::IDC_NUM_PROTOCOLO)))
            pNumero->setText(u"1234"_qs);
        d->accept();
    });
    t.Pulsar(V::IDC_BTN_NOTARIO);
    t.Pulsar(V::IDC_BTN_PROTOCOLO);
    EXPECT_EQ(contestador.m_aVistos, (QStringList{u"CNotariosDlg"_qs, u"CNumProtocoloDlg"_qs}));
}

void Rellenar660(P& t, int nHijos)
{
    using P1 = CPelvanP1View;
    using VH = CMtoVehiculosDlg;
    using BD = CMtoBienDerechoDlg;
    using CB = CMtoCuentasBancariasDlg;
    t.Fecha(P1::IDC_FECHA_DEVENGO, QDate(2021, 3, 15));
    // These columns are common to all the children; only the number and the name differ from one
    // to the next.
    const QVariantMap hijo{{"CDPARENT", "HI"}, {"CDGRUPO", "II"}, {"CDTITSUC", "H"}, {"DEPATRIMON", "Tramo1"},
                           {"DEFECHANAC", "1990-05-20 00:00:00"}, {"DEPARTICIGUAL", -1}, {"DEMINUSVA", 0}};
    const std::pair<const char*, const char*> hijos[] = {
        {"11111111H", "PÉREZ#SANZ#ANA"},  {"22222222J", "PÉREZ#SANZ#LUIS"}, {"33333333P", "PÉREZ#SANZ#EVA"},
        {"44444444A", "PÉREZ#SANZ#ROSA"}, {"66666666Q", "PÉREZ#SANZ#PEDRO"}, {"77777777B", "PÉREZ#SANZ#MARTA"},
    };
    QList<P::stParticipante> partes{{CONST_ROL_CAUSANTE, "00000001R", "PÉREZ#GIL#JUAN", {}}};
    // At most the six children listed are added, however many are asked for, and zero leaves the
    // declaration without taxpayers. With two, the participants are numbered 1 for the deceased, 2
    // and 3 for the children and 4 for the presenter.
    for (int n = 0; n < nHijos && n < int(std::size(hijos)); ++n)
        partes << P::stParticipante{CONST_ROL_SUJETO_PASIVO, hijos[n].first, hijos[n].second, hijo};
    partes << P::stParticipante{CONST_ROL_PRESENTADOR, "55555555K", "GIL#ROS#EVA", {}};
    t.Participantes(P1::IDC_INTERV_SUJETO, partes);
    t.Pulsar(P1::IDC_TESTAMENTO_NO);
    t.Pulsar(P1::IDC_PRIVADO);

    CPelvanDoc* pDoc = dynamic_cast<CPelvanDoc*>(t.Doc());
    ASSERT_NE(pDoc, nullptr);
    // Pulsar looks for its button on the page in view, so each group of goods needs its page
    // first. PosPag turns the page's name into the position that IrPagina takes.
    ASSERT_TRUE(pDoc->IrPagina(pDoc->PosPag(u"2A"_qs)));
    {
        // The habitual home, private, and a half of a flat, shared.
        using U = CMtoBienUrbDlgKPW;
        CContestador contestador([](QDialog* d) {
            // Any window other than the property one is taken for the reductions window that
            // follows it, and is just continued. The comparison after the click confirms which two
            // came, and in what order.
            if (!qobject_cast<U*>(d))
                return Hijo<QAbstractButton>(*d, CMtoSujPasReduccionDlg::IDC_BTN_CONTINUAR_RED)->click();
            // The first turn enters a private home owned whole, at 100000, and marks it as
            // habitual; the second, a half of a shared flat at 60000, without the mark.
            for (const bool bVivienda : {true, false}) {
                Hijo<QAbstractButton>(*d, IDC_BTN_ALTA)->click();
                Elegir(*d, U::IDC_PROVINCIA, u"VARDEL"_qs);
                Elegir(*d, U::IDC_MUNICIPIO, u"VILLAMAYOR"_qs);
                Elegir(*d, U::IDC_TIPOBIEN, u"VIVIENDA"_qs);
                Elegir(*d, U::IDC_TIPOVIA, u"Calle"_qs);
                Teclear(*d, U::IDC_NOMBREVIA, bVivienda ? u"MAYOR"_qs : u"REAL"_qs);
                Teclear(*d, U::IDC_NUMERO, bVivienda ? u"3"_qs : u"12"_qs);
                Elegir(*d, U::IDC_ARRENDAMIENTO, u"No"_qs);
                Elegir(*d, U::IDC_VPO, u"No"_qs);
                Teclear(*d, U::IDC_PORCENTAJE, bVivienda ? u"100"_qs : u"50"_qs);
                Teclear(*d, U::IDC_VALDEC, bVivienda ? u"100000"_qs : u"60000"_qs);
                Elegir(*d, U::IDC_CARACTER, bVivienda ? u"Privativo"_qs : u"Ganancial"_qs);
                Teclear(*d, U::IDC_REFCAT, bVivienda ? u"9872023VH5797S0001WX"_qs : u"9872024VH5797S0001AX"_qs);
                if (bVivienda)
                    Hijo<QCheckBox>(*d, U::IDC_VIVIENDA_HABITUAL)->click();
                Hijo<QAbstractButton>(*d, IDC_BTN_OK_LISTA)->click();
            }
            Hijo<QAbstractButton>(*d, IDC_BTN_CONTINUAR)->click();
        });
        t.Pulsar(9614);
        EXPECT_EQ(contestador.m_aVistos, (QStringList{u"CMtoBienUrbDlgKPW"_qs, u"CMtoSujPasReduccionDlg"_qs}));
    }
    ASSERT_TRUE(pDoc->IrPagina(pDoc->PosPag(u"5"_qs)));
    // The account number is split over four boxes, of 4, 4, 2 and 10 digits. These windows accept
    // a good with IDC_BTN_ACEPTAR, where those of forms 650 and 651 use IDC_BTN_OK_LISTA.
    t.BienesDesde([&t] { t.Pulsar(9597); }, "CMtoCuentasBancariasDlg",
                  {{{CB::IDC_CARACTER, u"Privativo"_qs}, {CB::IDC_PORCTIT, u"100"_qs},
                    {CB::IDC_ENTIDAD, u"CAJA VARDEL"_qs}, {CB::IDC_CUENTA1, u"2100"_qs}, {CB::IDC_CUENTA2, u"0418"_qs},
                    {CB::IDC_CUENTA3, u"45"_qs}, {CB::IDC_CUENTA4, u"0200051332"_qs}, {CB::IDC_VALDEC, u"20000"_qs}}},
                  IDC_BTN_ACEPTAR);
    t.BienesDesde([&t] { t.Pulsar(9980); }, "CMtoVehiculosDlg",
                  {{{VH::IDC_CARACTER, u"Privativo"_qs}, {VH::IDC_PORCTIT, u"100"_qs},
                    {VH::IDC_MARCA, u"SEAT IBIZA"_qs}, {VH::IDC_VALDEC, u"3000"_qs}},
                   {{VH::IDC_CARACTER, u"Ganancial"_qs}, {VH::IDC_PORCTIT, u"50"_qs},
                    {VH::IDC_MARCA, u"VESPA"_qs}, {VH::IDC_VALDEC, u"800"_qs}}},
                  IDC_BTN_ACEPTAR);
    // Here the numbers for the share and the character are the general IDC_PORCTIT and
    // IDC_CARACTER, not constants of the dialog's class as in the two windows before.
    t.BienesDesde([&t] { t.Pulsar(9982); }, "CMtoBienDerechoDlg",
                  {{{IDC_PORCTIT, u"100"_qs}, {BD::IDC_DESCRIPCION, u"DERECHOS DE AUTOR"_qs},
                    {BD::IDC_VALDEC, u"5000"_qs}, {IDC_CARACTER, u"Privativo"_qs}}},
                  IDC_BTN_ACEPTAR);

    ASSERT_TRUE(pDoc->IrPagina(pDoc->PosPag(u"10"_qs)));
    {
        CContestador sucesion([](QDialog* d) {
            Hijo<QAbstractButton>(*d, 1532)->click(); // "Causante viudo con hijos"
            Hijo<QAbstractButton>(*d, CSucesionDlg::IDC_ACEPTAR)->click();
        });
        t.Pulsar(CPelvanP10View::IDC_PARTICIPACION);
        // The name kept is the one the dialog's meta-object gives, which is not that of
        // CSucesionDlg, the class whose button number is used above.
        EXPECT_EQ(sucesion.m_aVistos, QStringList{u"SucesionDlgCENSO"_qs});
    }
    t.DocumentosYFicheros();
}

// ---- Stored rows changed ---------------------------------------------------------------

stCambio SucesionDeCuotasTecleadas660()
{
    // An UPDATE changes only rows that exist, so the declaration must already have one in
    // FUCARSUC, as it may after the succession window of page 10.
    return Sentencia("UPDATE FUCARSUC SET CDTIPSUC = '013' WHERE CDDECLAR = ?");
}

QList<stCambio> CuotasTecleadas660(const char* szValor, const char* szPorcentaje)
{
    // The succession's type changes first, then the boxes; 1947 and 1942 take the same value. The
    // texts are kept as pointers, so those passed in must live until Cambiar has used the list.
    return {SucesionDeCuotasTecleadas660(), {188, "06"}, {1947, szValor}, {1942, szValor}, {1948, szPorcentaje}};
}

QList<stCambio> BaseDeDoceCifras650()
{
    // Boxes 35 and 45 change together, as in Heredero650, where they hold the same base. With no
    // occurrence named, all the stored rows of each box are changed.
    return {{35, "99.999.999.999,99"}, {45, "99.999.999.999,99"}};
}

QList<stCambio> CargasSinDeudas651()
{
    // The charges' rows are deleted, but box 048 is given an amount all the same, so the box and
    // its detail no longer agree.
    return {Sentencia("DELETE FROM FUBIECARG WHERE CDDECLAR = ?"), {48, "-100,00"}};
}

QList<stCambio> SinPorcentajeDeSuAntiguedad620()
{
    // Takes away the band that starts at 2 years, the one for the vehicle of RellenarGenerable620,
    // and leaves the others. The statement has no `?`, so it acts on the common rate table and not
    // on one declaration's rows.
    return {Sentencia("DELETE FROM PATARIFA WHERE CDMODELO = '620A1' AND CDTARIFA = 'A' AND RANGOINI = 2"),
            {8, "S"}};
}

QList<stCambio> BonificacionSinExpresion601()
{
    // ListasDeLaAdministracion stores CV1 as its one expression for form 601, so ZZ9 matches
    // nothing it put there.
    return {{37, "ZZ9"}, {996, "ZZ"}, {998, "BONIFICACION DE OTRA EXPRESION"}, {58, "95,00"}};
}
