// The grid maintenance mechanism, on the expenses dialog, and the time-stamp
// guard every maintenance dialog writes behind.
#include "entornobienes.h"

#include "dialogs/assets/mtogastosdlg.h"
#include "dialogs/assets/textosbienes.h"
#include "document/textosdoc.h"

namespace {

using D = CMtoGastosDlg;

// Opens the expenses dialog on the declaration of the base fixture, with three kinds of expense to
// choose from.
struct Gastos : EntornoBienes
{
    Gastos()
    {
        Conceptos(QStringLiteral("GSD"), {{QStringLiteral("NOT"), QStringLiteral("Notaría")},
                                          {QStringLiteral("REG"), QStringLiteral("Registro")},
                                          {QStringLiteral("FUN"), QStringLiteral("Funeral")}});
    }

    // Writes a row behind the dialog's back. sTipo is the code, such as "NOT", not the text shown,
    // and no check is made that it exists; the declaration's stamp stays as it was.
    void Gasto(int nOrden, const QString& sTipo, double dValor)
    {
        Sql(QStringLiteral("INSERT INTO FUBIEGDD (CDDECLAR, NUMORDEN, DEDESC, DEVALDEC) VALUES (?, ?, ?, ?)"),
            {codigo, nOrden, sTipo, dValor});
    }

    std::unique_ptr<D> Abrir(bool bEditable = true)
    {
        auto dlg = std::make_unique<D>(bEditable, QStringLiteral("A65A1"), codigo, false);
        dlg->show();
        return dlg;
    }

    // The first column without its header. An empty table gives one blank entry, not an empty
    // list.
    QStringList Grid(const D& dlg) { return ColumnaGrid(dlg, D::IDC_GRID, 0); }

    // Añadir, the kind and the value, Aceptar.
    void Anadir(const D& dlg, const QString& sTipo, const QString& sValor)
    {
        // Has to come first: the fields are disabled while browsing. If Aceptar refuses the row,
        // the dialog is left in add mode with what was typed.
        Pulsar(dlg, IDC_BTN_ALTA);
        Elegir(dlg, D::IDC_DESCRIPCION, sTipo);
        Teclear(dlg, D::IDC_VALDEC, sValor);
        Pulsar(dlg, IDC_BTN_ACEPTAR);
    }
};

TEST_F(Gastos, ListaVaciaMuestraUnaFilaQueNoHabilitaNada)
{
    auto dlg = Abrir();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Gastos deducibles"));
    EXPECT_EQ(Grid(*dlg), QStringList{QString()});
    // Row 0 of the grid is the header, which is why picks start at 1.
    EXPECT_EQ(Control<CListaGrid>(*dlg, D::IDC_GRID)->GetTextMatrix(0, 0), QStringLiteral("Descripción del gasto"));
    ElegirFila(*dlg, D::IDC_GRID, 1);
    for (int nId : {IDC_BTN_MODIF, IDC_BTN_BAJA, IDC_BTN_CONS, IDC_BTN_ACEPTAR, IDC_BTN_CANCELAR})
        EXPECT_FALSE(Habilitado(*dlg, nId)) << nId;
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_ALTA));
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CONTINUAR));
    EXPECT_FALSE(Habilitado(*dlg, D::IDC_DESCRIPCION));
    EXPECT_EQ(Control<QComboBox>(*dlg, D::IDC_DESCRIPCION)->count(), 3);
    // The three kinds are loaded but none is chosen.
    EXPECT_EQ(Control<QComboBox>(*dlg, D::IDC_DESCRIPCION)->currentIndex(), -1);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// Follows the numbers through an addition and a modification. A modified row gets a new number
// while its old one still counts as taken.
TEST_F(Gastos, AltaTomaElPrimerHuecoYModificarRenumera)
{
    Gasto(1, QStringLiteral("NOT"), 10);
    Gasto(2, QStringLiteral("REG"), 20);
    Gasto(3, QStringLiteral("FUN"), 30);
    auto dlg = Abrir();
    EXPECT_EQ(Grid(*dlg),
              (QStringList{QStringLiteral("Notaría"), QStringLiteral("Registro"), QStringLiteral("Funeral")}));

    Anadir(*dlg, QStringLiteral("Registro"), QStringLiteral("40"));
    EXPECT_EQ(Columna(QStringLiteral("FUBIEGDD"), QStringLiteral("NUMORDEN")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    // Frees number 4 again without telling the open dialog. The grid expected below lacks this
    // row, so the modification has to read the list anew.
    Sql(QStringLiteral("DELETE FROM FUBIEGDD WHERE NUMORDEN = 4"));

    // The modified row takes the first free number and moves to the end.
    ElegirFila(*dlg, D::IDC_GRID, 1);
    Pulsar(*dlg, IDC_BTN_MODIF);
    EXPECT_EQ(Elegido(*dlg, D::IDC_DESCRIPCION), QStringLiteral("Notaría"));
    EXPECT_EQ(Texto(*dlg, D::IDC_VALDEC), QStringLiteral("10,00"));
    // Here Aceptar is enabled as soon as the row is loaded, unlike in the dialogs of
    // mtofamilia_test.cpp, which wait for a change.
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_ACEPTAR));
    Teclear(*dlg, D::IDC_VALDEC, QStringLiteral("11"));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_EQ(Grid(*dlg),
              (QStringList{QStringLiteral("Registro"), QStringLiteral("Funeral"), QStringLiteral("Notaría")}));
    // With 1, 2 and 3 taken, the first free number is 4, although the row held 1 before.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NUMORDEN FROM FUBIEGDD WHERE DEDESC = 'NOT'")), QStringLiteral("4"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DEVALDEC FROM FUBIEGDD WHERE DEDESC = 'NOT'")), QStringLiteral("11"));
    // Back in browse mode, nothing picked.
    EXPECT_EQ(Control<CListaGrid>(*dlg, D::IDC_GRID)->GetRow(), 0);
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_MODIF));
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_ALTA));
}

// With 1, 2 and 4 taken the new row gets 3 and is listed third. As no number below the first free
// one is missing, the row's place in the grid is its number less one.
TEST_F(Gastos, ElAltaTomaElPrimerNumeroLibreYSeListaEnSuSitio)
{
    const struct
    {
        QList<int> ocupados;
        int nNuevo;
    } casos[] = {{{}, 1}, {{2, 3}, 1}, {{1, 3}, 2}, {{1, 2, 4}, 3}};
    for (const auto& caso : casos) {
        Sql(QStringLiteral("DELETE FROM FUBIEGDD"));
        for (int nOrden : caso.ocupados)
            Gasto(nOrden, QStringLiteral("REG"), 20);
        // A new dialog for each case, opened after the rows are in place.
        auto dlg = Abrir();
        Anadir(*dlg, QStringLiteral("Notaría"), QStringLiteral("5"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT NUMORDEN FROM FUBIEGDD WHERE DEDESC = 'NOT'")),
                  QString::number(caso.nNuevo));
        EXPECT_EQ(Grid(*dlg).indexOf(QStringLiteral("Notaría")), caso.nNuevo - 1);
    }
}

// One amount in three forms: typed as 1234,5, stored as 1234.5, shown again as 1.234,50.
TEST_F(Gastos, ImporteTecleadoSeGuardaComoNumeroYSeMuestraConMiles)
{
    auto dlg = Abrir();
    Anadir(*dlg, QStringLiteral("Funeral"), QStringLiteral("1234,5"));
    EXPECT_EQ(Columna(QStringLiteral("FUBIEGDD"), QStringLiteral("DEVALDEC")), QStringList{QStringLiteral("1234.5")});
    ElegirFila(*dlg, D::IDC_GRID, 1);
    Pulsar(*dlg, IDC_BTN_MODIF);
    EXPECT_EQ(Texto(*dlg, D::IDC_VALDEC), QStringLiteral("1.234,50"));
}

TEST_F(Gastos, AceptarSoloConLosObligatoriosYCompruebaEnOrden)
{
    auto dlg = Abrir();
    Pulsar(*dlg, IDC_BTN_ALTA);
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_ACEPTAR));
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_CONTINUAR));
    // A zero counts as filled in. The button asks whether the fields have content; the amount
    // itself is checked when Aceptar is pressed.
    Teclear(*dlg, D::IDC_VALDEC, QStringLiteral("0"));
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_ACEPTAR));
    Elegir(*dlg, D::IDC_DESCRIPCION, QStringLiteral("Funeral"));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_VALOR_DECLARADO_POSITIVO)});
    EXPECT_EQ(app.m_mensajes.first().tipo, unsigned(MB_OK | MB_ICONERROR));
    // The focus goes to the field to mend, and the row is neither stored nor lost.
    EXPECT_EQ(dlg->focusWidget(), Control<QWidget>(*dlg, D::IDC_VALDEC));
    EXPECT_TRUE(Columna(QStringLiteral("FUBIEGDD"), QStringLiteral("NUMORDEN")).isEmpty());
    // Still adding.
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CANCELAR));

    Pulsar(*dlg, IDC_BTN_CANCELAR);
    EXPECT_TRUE(Texto(*dlg, D::IDC_VALDEC).isEmpty());
    EXPECT_EQ(Control<QComboBox>(*dlg, D::IDC_DESCRIPCION)->currentIndex(), -1);
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CONTINUAR));
    EXPECT_TRUE(Columna(QStringLiteral("FUBIEGDD"), QStringLiteral("NUMORDEN")).isEmpty());
}

// A stored code without its concept, here "OLD", leaves a blank cell in the grid, but the row is
// real and can be picked, modified and consulted.
TEST_F(Gastos, TipoQueYaNoEstaEnLaListaSeMuestraVacio)
{
    Gasto(1, QStringLiteral("OLD"), 10);
    auto dlg = Abrir();
    EXPECT_EQ(Grid(*dlg), QStringList{QString()});
    ElegirFila(*dlg, D::IDC_GRID, 1);
    Pulsar(*dlg, IDC_BTN_MODIF);
    EXPECT_EQ(Control<QComboBox>(*dlg, D::IDC_DESCRIPCION)->currentIndex(), -1);
    // The kind is mandatory, so the row cannot be accepted until one from the list is chosen.
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_ACEPTAR));
    // The row stays picked after cancelling: the consultation that follows opens it without a new
    // pick.
    Pulsar(*dlg, IDC_BTN_CANCELAR);

    // Consultation's Aceptar checks the row shown and stays on it.
    Pulsar(*dlg, IDC_BTN_CONS);
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_INTRODUZCA_DESCRIPCION)});
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_CONTINUAR));
    // The grid is locked during a consultation, so the row shown cannot be changed under it.
    EXPECT_FALSE(Habilitado(*dlg, D::IDC_GRID));
}

TEST_F(Gastos, ConsultarYAceptarVuelveAExaminar)
{
    Gasto(1, QStringLiteral("REG"), 20);
    auto dlg = Abrir();
    ElegirFila(*dlg, D::IDC_GRID, 1);
    Pulsar(*dlg, IDC_BTN_CONS);
    EXPECT_EQ(Elegido(*dlg, D::IDC_DESCRIPCION), QStringLiteral("Registro"));
    EXPECT_FALSE(Habilitado(*dlg, D::IDC_VALDEC));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    EXPECT_TRUE(Texto(*dlg, D::IDC_VALDEC).isEmpty());
    // Back from the consultation the fields are empty but the row is still picked, so it can be
    // modified at once.
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_MODIF));
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CONTINUAR));
}

TEST_F(Gastos, SoloLecturaNoHabilitaAltaModificarNiEliminar)
{
    Gasto(1, QStringLiteral("REG"), 20);
    auto dlg = Abrir(false);
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_ALTA));
    ElegirFila(*dlg, D::IDC_GRID, 1);
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_MODIF));
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_BAJA));
    Pulsar(*dlg, IDC_BTN_CONS);
    EXPECT_EQ(Texto(*dlg, D::IDC_VALDEC), QStringLiteral("20,00"));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    // Leaving the consultation sets the buttons again, and the read-only rule has to hold there as
    // well as on opening.
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_ALTA));
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_MODIF));
}

TEST_F(Gastos, EliminarPreguntaPrimero)
{
    Gasto(1, QStringLiteral("NOT"), 10);
    Gasto(2, QStringLiteral("REG"), 20);
    auto dlg = Abrir();
    ElegirFila(*dlg, D::IDC_GRID, 1);
    // The answer is given beforehand, because the question is asked and answered while the button
    // press is still running.
    app.Responder({IDYES});
    Pulsar(*dlg, IDC_BTN_BAJA);
    // ASSERT and not EXPECT: first() must not be called on an empty list.
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes.first().texto, Msj(IDS_BAJA_GASTO));
    EXPECT_EQ(app.m_mensajes.first().tipo, unsigned(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(Columna(QStringLiteral("FUBIEGDD"), QStringLiteral("DEDESC")), QStringList{QStringLiteral("REG")});
    EXPECT_EQ(Grid(*dlg), QStringList{QStringLiteral("Registro")});
    // The list is read again after the deletion and nothing is picked, so there is nothing to
    // delete.
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_BAJA));
}

TEST_F(Gastos, UnNoAlEliminarNoBorraNiMueveElSello)
{
    Gasto(1, QStringLiteral("NOT"), 10);
    // Opened before the dialog, so it holds the stamp as it was then. Its save at the end succeeds
    // just if the refused deletion left the stamp alone.
    const auto otroUsuario = OtraInstancia();
    const QString sello = Sello();

    auto dlg = Abrir();
    ElegirFila(*dlg, D::IDC_GRID, 1);
    app.Responder({IDNO});
    Pulsar(*dlg, IDC_BTN_BAJA);
    EXPECT_EQ(Columna(QStringLiteral("FUBIEGDD"), QStringLiteral("DEDESC")), QStringList{QStringLiteral("NOT")});
    EXPECT_EQ(Sello(), sello);
    // After a "no" the row stays picked; the accounts dialog, in contrast, drops the pick.
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_BAJA));

    otroUsuario->SetCasilla(1, 0, QStringLiteral("del otro"));
    EXPECT_TRUE(otroUsuario->SalvarDatos());
    EXPECT_FALSE(Mensajes().contains(Msj(IDS_DECLARACION_MODIFICADA)));
}

// Additions are written at Aceptar, so Escape returns IDCANCEL but does not undo the row already
// added. Closing the window counts as Continuar.
TEST_F(Gastos, EscapeCancelaYContinuarYCierreDanAceptar)
{
    Gasto(1, QStringLiteral("NOT"), 10);
    {
        D dlg(true, QStringLiteral("A65A1"), codigo, false);
        EXPECT_EQ(EjecutarModal(dlg, [&] {
                      Anadir(dlg, QStringLiteral("Registro"), QStringLiteral("5"));
                      Tecla(dlg, Qt::Key_Escape);
                  }),
                  IDCANCEL);
    }
    EXPECT_EQ(Columna(QStringLiteral("FUBIEGDD"), QStringLiteral("DEDESC")),
              (QStringList{QStringLiteral("NOT"), QStringLiteral("REG")}));
    {
        D dlg(true, QStringLiteral("A65A1"), codigo, false);
        EXPECT_EQ(EjecutarModal(dlg, [&] { Pulsar(dlg, IDC_BTN_CONTINUAR); }), IDOK);
    }
    {
        D dlg(true, QStringLiteral("A65A1"), codigo, false);
        EXPECT_EQ(EjecutarModal(dlg, [&] { dlg.close(); }), IDOK);
    }
}

// ---- The time-stamp guard ------------------------------------------------------------

TEST_F(Gastos, OtraInstanciaGuardoAntesYNadaSeEscribe)
{
    // This instance saves first, so the stamp in the database is no longer the one the active
    // document holds. The dialog has to notice it before writing.
    const auto primero = OtraInstancia();
    primero->SetCasilla(1, 0, QStringLiteral("del primero"));
    ASSERT_TRUE(primero->SalvarDatos());
    // Read after that save, to show that the refused addition does not move the stamp again.
    const QString sello = Sello();

    auto dlg = Abrir();
    Anadir(*dlg, QStringLiteral("Notaría"), QStringLiteral("10"));
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_DECLARACION_MODIFICADA)});
    EXPECT_TRUE(Columna(QStringLiteral("FUBIEGDD"), QStringLiteral("NUMORDEN")).isEmpty());
    EXPECT_EQ(Sello(), sello);
    // Still adding, with what was typed.
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CANCELAR));
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_CONTINUAR));
    EXPECT_EQ(Texto(*dlg, D::IDC_VALDEC), QStringLiteral("10,00"));
}

TEST_F(Gastos, CadaEscrituraRenuevaElSelloDeLaDeclaracion)
{
    // Opened before the addition and so left with the old stamp: its save must fail, while the
    // active document's save goes on.
    const auto otroUsuario = OtraInstancia();
    const QString sello = Sello();

    auto dlg = Abrir();
    Anadir(*dlg, QStringLiteral("Notaría"), QStringLiteral("10"));
    EXPECT_NE(Sello(), sello);
    // The active document keeps the stamp it wrote: its own save goes on.
    doc.MostrarPagina(0);
    doc.SetCasilla(1, 0, QStringLiteral("tras el alta"));
    EXPECT_TRUE(doc.SalvarDatos());
    otroUsuario->SetCasilla(1, 0, QStringLiteral("viejo"));
    EXPECT_FALSE(otroUsuario->SalvarDatos());
}

TEST_F(Gastos, SinDocumentoActivoNoSeEscribe)
{
    // The dialog opens and takes input without a document; the refusal comes at the moment of
    // writing.
    app.m_pDocumentoActivo = nullptr;
    auto dlg = Abrir();
    Anadir(*dlg, QStringLiteral("Notaría"), QStringLiteral("10"));
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_SIN_DECLARACION_ACTIVA)});
    EXPECT_TRUE(Columna(QStringLiteral("FUBIEGDD"), QStringLiteral("NUMORDEN")).isEmpty());
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CANCELAR));
}

// Renaming a column makes the read fail. The dialog still opens, with one message and a blank row,
// and Continuar is left as the way out.
TEST_F(Gastos, TablaQueNoSeAbreNoDejaAnadir)
{
    Sql(QStringLiteral("ALTER TABLE FUBIEGDD RENAME COLUMN DEVALDEC TO DEVALOR"));
    auto dlg = Abrir();
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_ALTA));
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CONTINUAR));
    EXPECT_EQ(Grid(*dlg), QStringList{QString()});
}

} // namespace
