/*
 * Drives the participants window through its own controls and checks what the user could see or do
 * next. A test writes rows to the test database, builds the window, selects, types or presses by
 * control id, and then reads the edit mode, the enabled controls, the grid cells and the messages
 * recorded in app. The rows go in before the window is built, because the tests expect its grids
 * to be filled from the start. Most checks run without a modal loop; the tests about closing go
 * through Ejecutar, which turns the way the window ended into a return code.
 */
#include "ventanaprueba.h"

#include <QCollator>
#include <QTest>

namespace {

class VentanaInterv : public CVentanaTest
{
protected:
    // Which of the window's buttons and grids can be used, in this order.
    static QString Activos(const QWidget& v)
    {
        // The order here fixes the order of the words in every expected string, so moving an entry
        // breaks those literals. Name and address fields are not listed, so a result says nothing
        // about them.
        static const std::pair<int, const char*> controles[] = {
            {Dlg::IDC_REJILLA_BD, "libro"},     {Dlg::IDC_REJILLA_DECL, "decl"}, {Dlg::IDC_INCLUIR, "incluir"},
            {Dlg::IDC_RETIRAR, "retirar"},      {Dlg::IDC_ALTA, "alta"},         {Dlg::IDC_BAJA, "baja"},
            {Dlg::IDC_MODIFICAR, "modificar"}, {Dlg::IDC_CONSULTAR, "consultar"}, {Dlg::IDC_CERRAR, "continuar"},
            {Dlg::IDC_PARTICIP, "roles"},      {Dlg::IDC_ACEPTAR, "aceptar"},   {Dlg::IDC_CANCELAR, "cancelar"},
            {Dlg::IDC_CORREOS, "correos"},     {Dlg::IDC_PRESENTADOR, "presentador"}, {Dlg::IDC_NIF, "nif"},
        };
        QStringList activos;
        for (const auto& [nId, szNombre] : controles)
            if (Activo(v, nId))
                activos << QString::fromUtf8(szNombre);
        // The tests compare the whole string, so a control enabled by mistake fails them just as a
        // missing one does.
        return activos.join(u' ');
    }

    // Runs the window modally, does `accion` once it shows and closes it
    // with -1 if the action left it open.
    static int Ejecutar(CVentana& v, const std::function<void()>& accion)
    {
        // The timer has to be queued before DoModal, which does not return until the window ends;
        // it fires once the modal loop runs. A failed ASSERT inside the action only leaves the
        // action, so done(-1) still closes the window and the test cannot hang. A result of -1
        // therefore means that the action itself did not close it.
        QTimer::singleShot(0, &v, [&v, accion] {
            accion();
            if (v.isVisible())
                v.done(-1);
        });
        return v.DoModal();
    }
};

} // namespace

TEST_F(VentanaInterv, QueSePuedeUsarEnCadaModo)
{
    // An empty declaration and role make a book row. The surnames LIBRO and DECL differ so that
    // the form later shows which of the two rows was opened.
    Participante(QStringLiteral("000000001"), {}, {}, kNif1, QStringLiteral("LIBRO##ANA"));
    Participante(QStringLiteral("000000002"), QStringLiteral("D1"), kSP, kNif2, QStringLiteral("DECL##EVA"), 1);

    // Book only: no declaration grid, nothing to include, no roles.
    auto libro = Ventana(QString());
    EXPECT_EQ(Activos(*libro), QStringLiteral("libro alta continuar"));
    // Row 1 is the first data row; row 0 is the header and, as the current row, means that nothing
    // is selected.
    Seleccionar(*libro, Dlg::IDC_REJILLA_BD, 1);
    EXPECT_EQ(Activos(*libro), QStringLiteral("libro alta baja modificar consultar continuar"));
    Pulsar(*libro, Dlg::IDC_ALTA);
    EXPECT_EQ(libro->m_nModoEdicion, Dlg::MODO_ALTA_BD);
    // Adding to the book enables the presenter control and leaves the roles out; adding to a
    // declaration, at the end of this test, does the opposite. "aceptar" is missing in both
    // because the form is still empty.
    EXPECT_EQ(Activos(*libro), QStringLiteral("cancelar correos presentador nif"));

    // Not editable: it only shows the declaration's participants.
    auto lectura = Ventana(QStringLiteral("D1"), false);
    EXPECT_EQ(Activos(*lectura), QStringLiteral("decl continuar"));
    Seleccionar(*lectura, Dlg::IDC_REJILLA_DECL, 1);
    EXPECT_EQ(Activos(*lectura), QStringLiteral("decl consultar continuar"));
    Pulsar(*lectura, Dlg::IDC_CONSULTAR);
    EXPECT_EQ(lectura->m_nModoEdicion, Dlg::MODO_CONSULTA_DECL);
    // Consulting ends with "aceptar" alone, with no "cancelar", and neither the NIF nor the
    // e-mails can be touched. The roles can still be opened because the row belongs to a
    // declaration.
    EXPECT_EQ(Activos(*lectura), QStringLiteral("roles aceptar"));
    EXPECT_EQ(Texto(*lectura, Dlg::IDC_APELLIDO1), QStringLiteral("DECL"));
    EXPECT_EQ(Elegido(*lectura, Dlg::IDC_MUNICIPIO), QStringLiteral("VARDEL"));

    // Editable over a declaration; one pick at a time.
    auto v = Ventana();
    EXPECT_EQ(Activos(*v), QStringLiteral("libro decl alta continuar"));
    Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 1);
    EXPECT_EQ(Activos(*v), QStringLiteral("libro decl retirar alta baja modificar consultar continuar"));
    Seleccionar(*v, Dlg::IDC_REJILLA_BD, 1);
    // Selecting in one grid puts the other back to row 0. That is why "retirar" gives way to
    // "incluir" in the next check: each acts on a different grid's selection.
    EXPECT_EQ(Control<CListaGrid>(*v, Dlg::IDC_REJILLA_DECL)->GetRow(), 0);
    EXPECT_EQ(Activos(*v), QStringLiteral("libro decl incluir alta baja modificar consultar continuar"));
    Pulsar(*v, Dlg::IDC_CONSULTAR);
    EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_CONSULTA_BD);
    EXPECT_EQ(Texto(*v, Dlg::IDC_APELLIDO1), QStringLiteral("LIBRO"));
    EXPECT_EQ(Activos(*v), QStringLiteral("aceptar"));
    Pulsar(*v, Dlg::IDC_ACEPTAR);
    // Accepting a consultation goes back to idle and empties the form, so nothing of the consulted
    // row is left when the add below begins.
    EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_REPOSO);
    EXPECT_EQ(Texto(*v, Dlg::IDC_APELLIDO1), QString());
    Pulsar(*v, Dlg::IDC_ALTA);
    EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_ALTA_DECL);
    EXPECT_EQ(Activos(*v), QStringLiteral("roles cancelar correos nif"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(VentanaInterv, RejillasOrdenadasConSusRolesYCuentas)
{
    Interviniente(QStringLiteral("000000001"), {}, {}, kNif1, QStringLiteral("ZAPATA##LUIS"));
    Interviniente(QStringLiteral("000000002"), {}, {}, kNif2, QStringLiteral("ABAD#RUIZ#EVA"));
    Interviniente(QStringLiteral("000000003"), QStringLiteral("D1"), kSP, kNif1, QStringLiteral("ZAPATA##LUIS"), 2);
    Interviniente(QStringLiteral("000000004"), QStringLiteral("D1"), kPresentador, kNif2,
                  QStringLiteral("ABAD#RUIZ#EVA"), 1);
    // A participant of another declaration, which must reach neither grid nor the taxpayer count
    // checked at the end.
    Interviniente(QStringLiteral("000000005"), QStringLiteral("D2"), kSP, kNif3);
    auto v = Ventana();
    // The count includes the header row: two book rows give 3.
    EXPECT_EQ(Filas(*v, Dlg::IDC_REJILLA_BD), 3);
    EXPECT_EQ(Celda(*v, Dlg::IDC_REJILLA_BD, 1, 1), QStringLiteral("ABAD RUIZ EVA"));
    // Each # of the stored name is shown as a space, so the empty second surname in ZAPATA##LUIS
    // leaves two spaces in a row.
    EXPECT_EQ(Celda(*v, Dlg::IDC_REJILLA_BD, 2, 1), QStringLiteral("ZAPATA  LUIS"));
    EXPECT_EQ(Filas(*v, Dlg::IDC_REJILLA_DECL), 3);
    EXPECT_EQ(Celda(*v, Dlg::IDC_REJILLA_DECL, 1, 2), kPresentador);
    EXPECT_EQ(Celda(*v, Dlg::IDC_REJILLA_DECL, 2, 1), QStringLiteral("ZAPATA  LUIS"));
    EXPECT_EQ(Celda(*v, Dlg::IDC_REJILLA_DECL, 2, 2), kSP);
    // The role dialog learns how many taxpayers the declaration has.
    Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 2);
    Pulsar(*v, Dlg::IDC_MODIFICAR);
    // This has to exist before the button is pressed, since it is what closes the role dialog that
    // the press opens. Its count of 1 then proves that the dialog did appear.
    CContestador<CIntervieneComoDlg> roles([](CIntervieneComoDlg& dlg) { dlg.done(IDCANCEL); });
    Pulsar(*v, Dlg::IDC_PARTICIP);
    EXPECT_EQ(roles.m_nVistos, 1);
    // D1 has one kSP row and one kPresentador row, so only one is counted; the kSP row of D2 would
    // have made it 2.
    EXPECT_EQ(v->m_pIntervieneComo->NumSujetosPasivos, 1);
}

TEST_F(VentanaInterv, CamposDelFormulario)
{
    auto v = Ventana();
    Pulsar(*v, Dlg::IDC_ALTA);
    // Capitals as typed; no name field before the NIF says whose it is.
    for (int nId : {Dlg::IDC_RAZON, Dlg::IDC_APELLIDO1, Dlg::IDC_APELLIDO2, Dlg::IDC_NOMBRE})
        EXPECT_FALSE(Activo(*v, nId)) << nId;
    QLineEdit* nif = Control<QLineEdit>(*v, Dlg::IDC_NIF);
    // Typed key by key in lower case, so the field itself has to turn the b into a capital to
    // match kCif.
    QTest::keyClicks(nif, QStringLiteral("b12345674"));
    EXPECT_EQ(nif->text(), kCif);
    EXPECT_TRUE(Activo(*v, Dlg::IDC_RAZON));
    EXPECT_FALSE(Activo(*v, Dlg::IDC_APELLIDO1));

    // A person's NIF: the surnames and name, not the company name.
    Escribir(*v, Dlg::IDC_RAZON, QStringLiteral("EMPRESA"));
    // The company name was filled in just before so that this change of NIF has something to
    // clear.
    Escribir(*v, Dlg::IDC_NIF, kNif1);
    EXPECT_TRUE(Activo(*v, Dlg::IDC_APELLIDO1));
    EXPECT_FALSE(Activo(*v, Dlg::IDC_RAZON));
    EXPECT_EQ(Texto(*v, Dlg::IDC_RAZON), QString());
    Escribir(*v, Dlg::IDC_APELLIDO1, QStringLiteral("GARCIA"));
    Escribir(*v, Dlg::IDC_NOMBRE, QStringLiteral("ANA"));
    // The empty second surname keeps its separator, giving GARCIA##ANA, so that the three parts
    // can be told apart again. A company name, further down, is stored with no separators.
    EXPECT_EQ(Texto(*v, Dlg::IDC_NOMBRE_BD), QStringLiteral("GARCIA##ANA"));

    // "Ace&ptar" waits for every field with an asterisk.
    const std::function<void()> pasos[] = {
        [&] { Elegir(*v, Dlg::IDC_SIGLAS, QStringLiteral("Calle")); },
        [&] { Escribir(*v, Dlg::IDC_NOMBRE_VIA, QStringLiteral("MAYOR")); },
        [&] { Escribir(*v, Dlg::IDC_NUMERO, QStringLiteral("3")); },
        [&] { Elegir(*v, Dlg::IDC_PROVINCIA, QStringLiteral("VARDEL")); },
        [&] { Elegir(*v, Dlg::IDC_MUNICIPIO, QStringLiteral("ALCOLEA")); },
    };
    // After each of these steps the postal code is still missing, so the button must stay
    // disabled. The province has to come before the municipality, whose list depends on it.
    for (const auto& paso : pasos) {
        paso();
        EXPECT_FALSE(Activo(*v, Dlg::IDC_ACEPTAR));
    }
    Escribir(*v, Dlg::IDC_CODPOSTAL, QStringLiteral("28001"));
    EXPECT_TRUE(Activo(*v, Dlg::IDC_ACEPTAR));
    // A name made only of spaces counts as empty.
    Escribir(*v, Dlg::IDC_NOMBRE, QStringLiteral("   "));
    EXPECT_FALSE(Activo(*v, Dlg::IDC_ACEPTAR));
    Escribir(*v, Dlg::IDC_NOMBRE, QStringLiteral("ANA"));

    // A house number is digits or "S/N".
    for (const auto& [escrito, queda] : {std::pair{"12B", ""}, {"S/N", "S/N"}, {"  7", "7"}}) {
        // "12B" is dropped whole, not cut to 12, while "  7" only loses its spaces. The valid
        // number has to be the last case, because the check after the loop needs a complete form.
        Escribir(*v, Dlg::IDC_NUMERO, QString::fromUtf8(escrito));
        EXPECT_EQ(Texto(*v, Dlg::IDC_NUMERO), QString::fromUtf8(queda)) << escrito;
    }
    EXPECT_TRUE(Activo(*v, Dlg::IDC_ACEPTAR));

    // A company's NIF: the person's name goes.
    Escribir(*v, Dlg::IDC_NIF, kCif);
    EXPECT_EQ(Texto(*v, Dlg::IDC_APELLIDO1), QString());
    EXPECT_EQ(Texto(*v, Dlg::IDC_NOMBRE), QString());
    EXPECT_TRUE(Activo(*v, Dlg::IDC_RAZON));
    EXPECT_FALSE(Activo(*v, Dlg::IDC_NOMBRE));
    // The address typed earlier survives the change of NIF: the company name is all that is
    // missing, and typing it enables the button again.
    EXPECT_FALSE(Activo(*v, Dlg::IDC_ACEPTAR));
    Escribir(*v, Dlg::IDC_RAZON, QStringLiteral("ACME SA"));
    EXPECT_EQ(Texto(*v, Dlg::IDC_NOMBRE_BD), QStringLiteral("ACME SA"));
    EXPECT_TRUE(Activo(*v, Dlg::IDC_ACEPTAR));

    // Cancel leaves an empty, idle window.
    Pulsar(*v, Dlg::IDC_CANCELAR);
    EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_REPOSO);
    EXPECT_EQ(Texto(*v, Dlg::IDC_NIF), QString());
    EXPECT_EQ(Elegido(*v, Dlg::IDC_PROVINCIA), QString());
}

TEST_F(VentanaInterv, UnaProvinciaSinMunicipiosCargadosLoDice)
{
    auto v = Ventana();
    Pulsar(*v, Dlg::IDC_ALTA);
    Persona(*v, kNif1);
    // Starting from a complete form makes the province change the only possible cause of the
    // button being disabled below.
    ASSERT_TRUE(Activo(*v, Dlg::IDC_ACEPTAR));
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    // No municipality of Albacete in the database: none can be chosen, and
    // the user learns why "Aceptar" stays disabled and how to load them.
    Elegir(*v, Dlg::IDC_PROVINCIA, QStringLiteral("ALBACETE"));
    EXPECT_EQ(Control<QComboBox>(*v, Dlg::IDC_MUNICIPIO)->count(), 0);
    EXPECT_FALSE(Activo(*v, Dlg::IDC_ACEPTAR));
    // ASSERT and not EXPECT, because the next check reads the first message and needs it to exist.
    ASSERT_EQ(Textos(), QStringList{QStringLiteral("No se han cargado en la base de datos los municipios de la "
                                                   "provincia de ALBACETE, así que todavía no se puede indicar el "
                                                   "municipio de un interviniente de esa provincia.\n\nPuede "
                                                   "cargarlos con Archivo > Cargar tablas de la administración..., "
                                                   "eligiendo el fichero de la administración que trae los "
                                                   "municipios.")});
    EXPECT_EQ(app.m_mensajes[0].tipo, unsigned(MB_OK | MB_ICONINFORMATION));

    // A province with its municipalities says nothing.
    Elegir(*v, Dlg::IDC_PROVINCIA, QStringLiteral("BARCELONA"));
    // Still the one message from Albacete.
    EXPECT_EQ(app.m_mensajes.size(), 1);
}

TEST_F(VentanaInterv, EnterNuncaCierraYEscapeCancela)
{
    auto v = Ventana(QString());
    int nAceptar = 0;
    QObject::connect(Control<QPushButton>(*v, Dlg::IDC_ACEPTAR), &QPushButton::clicked, [&] { ++nAceptar; });
    // Keeps -2 if the action stops early at its ASSERT, so the check after the loop fails too.
    int nFinal = -2;
    const int nResultado = Ejecutar(*v, [&] {
        // Enter on the idle window must not press a default button and close it.
        QTest::keyClick(v.get(), Qt::Key_Return);
        EXPECT_TRUE(v->isVisible());
        Pulsar(*v, Dlg::IDC_ALTA);
        Persona(*v, kNif1);
        ASSERT_TRUE(Activo(*v, Dlg::IDC_ACEPTAR));
        Control<QPushButton>(*v, Dlg::IDC_ACEPTAR)->setFocus();
        // With the focus on the button, Enter presses it exactly once: the entry is saved and the
        // window goes back to idle, still open.
        QTest::keyClick(Control<QPushButton>(*v, Dlg::IDC_ACEPTAR), Qt::Key_Return);
        EXPECT_TRUE(v->isVisible());
        // Read before Escape, so that it is the mode left by accepting.
        nFinal = v->m_nModoEdicion;
        QTest::keyClick(v.get(), Qt::Key_Escape);
    });
    EXPECT_EQ(nResultado, IDCANCEL);
    EXPECT_EQ(nAceptar, 1);
    EXPECT_EQ(nFinal, Dlg::MODO_REPOSO);
    // The row was written on accepting, so ending the window with IDCANCEL does not undo it.
    EXPECT_EQ(Cuenta(QStringLiteral("DENIF = ?"), {kNif1}), 1);
}

TEST_F(VentanaInterv, ContinuarDevuelveLaEntradaDelLibroElegida)
{
    Participante(QStringLiteral("000000004"), {}, {}, kNif1, QStringLiteral("LIBRO##ANA"));
    // A row the checks would refuse: only an editable window checks.
    Participante(QStringLiteral("000000005"), QStringLiteral("D1"), kSP, kNif2, QStringLiteral(" null "), 1);

    auto lectura = Ventana(QStringLiteral("D1"), false);
    // IDOK with no message: the refusable row in D1 does not stop a read-only window from closing.
    EXPECT_EQ(Ejecutar(*lectura, [&] { Pulsar(*lectura, Dlg::IDC_CERRAR); }), IDOK);
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    auto v = Ventana();
    // Here -1 shows that the window refused to close and Ejecutar had to do it; the single message
    // is the refusal.
    EXPECT_EQ(Ejecutar(*v, [&] { Pulsar(*v, Dlg::IDC_CERRAR); }), -1);
    ASSERT_EQ(app.m_mensajes.size(), 1);
    // Leaves the book row alone in the table for the chooser below.
    Sql(QStringLiteral("DELETE FROM PAINTERVIN WHERE CDINTERVIN = '000000005'"));

    // The gambling-machine dialogs' chooser over the book.
    CVentana selector(QString(), QString(), QDateTime::currentDateTime());
    // close() with a book row selected answers IDOK, unlike Escape in the test above, and the
    // getters still hold the chosen entry once the window has ended. The name comes back with its
    // # separators, not as the grid shows it.
    EXPECT_EQ(Ejecutar(selector,
                       [&] {
                           Seleccionar(selector, Dlg::IDC_REJILLA_BD, 1);
                           selector.close();
                       }),
              IDOK);
    EXPECT_EQ(selector.GetNIF(), kNif1);
    EXPECT_EQ(selector.GetNombre(), QStringLiteral("LIBRO##ANA"));
    EXPECT_EQ(selector.GetCodigo(), QStringLiteral("000000004"));
    EXPECT_EQ(app.m_mensajes.size(), 1);
}

TEST_F(VentanaInterv, UnaFilaQueOtroBorroNoSeAbre)
{
    Participante(QStringLiteral("000000004"), {}, {}, kNif1);
    auto v = Ventana();
    Seleccionar(*v, Dlg::IDC_REJILLA_BD, 1);
    // Deleted behind the window's back, after the selection, so the grid still offers a row that
    // is no longer in the table.
    Sql(QStringLiteral("DELETE FROM PAINTERVIN"));
    Pulsar(*v, Dlg::IDC_MODIFICAR);
    EXPECT_EQ(Textos(), QStringList{CargarTexto(Dlg::IDS_ELIMINADO_POR_OTRO)});
    EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_REPOSO);
    // Only the header is left: the failed opening also took the stale row out of the grid.
    EXPECT_EQ(Filas(*v, Dlg::IDC_REJILLA_BD), 1);
}

TEST_F(VentanaInterv, LasProvinciasConSusNombresOficialesEnOrdenAlfabetico)
{
    auto v = Ventana();
    const QComboBox* combo = Control<QComboBox>(*v, Dlg::IDC_PROVINCIA);
    QStringList provincias;
    for (int i = 0; i < combo->count(); ++i)
        if (!combo->itemText(i).isEmpty())
            provincias << combo->itemText(i);
    ASSERT_EQ(provincias.size(), 52);
    // The accented names among their letters, not after "ZARAGOZA".
    const qsizetype nAvila = provincias.indexOf(QStringLiteral("ÁVILA"));
    // indexOf gives -1 for a missing name, and the line below starts one place earlier, so the
    // position has to be at least 1.
    ASSERT_GT(nAvila, 0);
    EXPECT_EQ(provincias.mid(nAvila - 1, 3), (QStringList{"ASTURIAS", "ÁVILA", "BADAJOZ"}));
    EXPECT_EQ(provincias.mid(provincias.indexOf(QStringLiteral("CÁCERES")), 4),
              (QStringList{"CÁCERES", "CÁDIZ", "CANTABRIA", "CASTELLÓN/CASTELLÓ"}));
    EXPECT_EQ(provincias.last(), QStringLiteral("ZARAGOZA"));
    QStringList ordenadas = provincias;
    // A plain QString comparison goes by code unit and would put Á (U+00C1) after Z (U+005A). The
    // Spanish collator compares the base letters first, so ÁVILA falls between ASTURIAS and
    // BADAJOZ, and CÁDIZ before CANTABRIA.
    std::sort(ordenadas.begin(), ordenadas.end(), QCollator(QLocale(QLocale::Spanish, QLocale::Spain)));
    EXPECT_EQ(provincias, ordenadas);
}
