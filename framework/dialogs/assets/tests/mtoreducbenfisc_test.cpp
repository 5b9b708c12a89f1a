// The tax-benefit reductions dialog: automatic and manual kinds, one manual
// reduction of a kind per heir, the kinds' prerequisites.
#include "entornobienes.h"

#include "dialogs/assets/mtoreducbenfiscdlg.h"
#include "dialogs/assets/textosbienes.h"

namespace {

using D = CMtoReducBenFiscDlg;

// The text of an entry in the heirs list: NIF, a space, surnames, a comma and the name. An empty
// second surname is left out, so "PEREZ##LUIS" reads "PEREZ, LUIS".
const QString kAna = QStringLiteral("11111111H GARCIA LOPEZ, ANA");
const QString kLuis = QStringLiteral("22222222J PEREZ, LUIS");

struct Reducciones : EntornoBienes
{
    Reducciones()
    {
        const QString a65 = QStringLiteral("A65");
        // The three kinds entered with A65 are those offered for a new reduction. The two with an
        // empty first field, 01 and 05, are not, though a stored row of kind 05 is still shown by
        // its text.
        Conceptos(QStringLiteral("RED"), {{QString(), QStringLiteral("01"), QStringLiteral("Vivienda habitual")},
                                          {a65, QStringLiteral("04"), QStringLiteral("Participaciones")},
                                          {QString(), QStringLiteral("05"), QStringLiteral("Explotación agraria")},
                                          {a65, QStringLiteral("20"), QStringLiteral("Manual A")},
                                          {a65, QStringLiteral("21"), QStringLiteral("Manual B")}});
        SujetoPasivo(QStringLiteral("11111111H"), QStringLiteral("GARCIA#LOPEZ#ANA"), QStringLiteral("H"));
        SujetoPasivo(QStringLiteral("22222222J"), QStringLiteral("PEREZ##LUIS"), QStringLiteral("H"));
    }

    // sTipo is the code of the kind, such as 20, while the dialog shows and offers its text,
    // "Manual A". Being written directly, a row can be of a kind that Alta does not offer.
    void Reduccion(int nOrden, const QString& sNif, const QString& sTipo, double dValor)
    {
        Sql(QStringLiteral("INSERT INTO FUBIERBF (CDDECLAR, NUMORDEN, DENIFSUJPASIVO, DEDESC, DEVALRED, CDCLAVE) "
                           "VALUES (?, ?, ?, ?, ?, 0)"),
            {codigo, nOrden, sNif, sTipo, dValor});
    }

    // Mind the order of the flags: the first one here is the last argument of the constructor. It
    // allows the value of automatic reductions to be modified.
    std::unique_ptr<D> Abrir(bool bModificarAutomaticas = false, bool bEditable = true)
    {
        auto dlg = std::make_unique<D>(bEditable, QStringLiteral("A65A1"), codigo, false, bModificarAutomaticas);
        dlg->show();
        return dlg;
    }

    // sSujeto and sTipo are the full texts of the list entries, not the NIF or the code.
    void Rellenar(const D& dlg, const QString& sSujeto, const QString& sTipo, const QString& sValor)
    {
        Elegir(dlg, D::IDC_NIF, sSujeto);
        Elegir(dlg, D::IDC_DESCRIPCION, sTipo);
        Teclear(dlg, D::IDC_VALRED, sValor);
    }
};

TEST_F(Reducciones, UnaReduccionManualPorTipoYSujeto)
{
    Reduccion(1, QStringLiteral("11111111H"), QStringLiteral("20"), 100);
    auto dlg = Abrir();
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 1), QStringList{QStringLiteral("Manual A")});
    // No heir is chosen yet, so no row is picked.
    EXPECT_EQ(Control<CListaGrid>(*dlg, D::IDC_GRID)->GetRow(), 0);
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_MODIF));

    Pulsar(*dlg, IDC_BTN_ALTA);
    // Only the kinds for new manual reductions are offered.
    EXPECT_EQ(Control<QComboBox>(*dlg, D::IDC_DESCRIPCION)->count(), 3);
    Rellenar(*dlg, kAna, QStringLiteral("Manual A"), QStringLiteral("50"));
    // Read just before accepting, to prove that a refused save leaves the declaration's stamp as
    // it was.
    const QString sello = Sello();
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_REDUCCION_REPETIDA)});
    EXPECT_EQ(Columna(QStringLiteral("FUBIERBF"), QStringLiteral("NUMORDEN")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Sello(), sello);
    // The form is still being edited after the refusal, which lets the next step change the heir
    // alone and accept again with the same kind and value.
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CANCELAR));

    // Another heir, or another kind, may have it.
    Elegir(*dlg, D::IDC_NIF, kLuis);
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_EQ(Columna(QStringLiteral("FUBIERBF"), QStringLiteral("DENIFSUJPASIVO")),
              (QStringList{QStringLiteral("11111111H"), QStringLiteral("22222222J")}));
    // The grid comes back on that heir's last row, shown for consultation.
    EXPECT_EQ(Control<CListaGrid>(*dlg, D::IDC_GRID)->GetRow(), 2);
    // Ana has row 1 and Luis row 2, so the form must now show Luis, with the value locked until
    // Modificar is pressed.
    EXPECT_EQ(Elegido(*dlg, D::IDC_NIF), kLuis);
    EXPECT_FALSE(Habilitado(*dlg, D::IDC_VALRED));
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_MODIF));
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CONTINUAR));

    // Saving a row unchanged leaves itself out of the search.
    ElegirFila(*dlg, D::IDC_GRID, 1);
    Pulsar(*dlg, IDC_BTN_MODIF);
    Teclear(*dlg, D::IDC_VALRED, QStringLiteral("150"));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    // This is the message from the first refusal, never cleared. A second entry would mean that
    // the row had been taken for a repeat of itself.
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_REDUCCION_REPETIDA)});
    EXPECT_EQ(Valor(QStringLiteral("SELECT DEVALRED FROM FUBIERBF WHERE DENIFSUJPASIVO = '11111111H'")),
              QStringLiteral("150"));
}

TEST_F(Reducciones, LasAutomaticasNoSeBorranNiCambianDeTipo)
{
    // Two rows of one automatic kind for the same heir, which would be a repeat for a manual kind.
    // The 0 in the first is there to be filled in later.
    Reduccion(1, QStringLiteral("11111111H"), QStringLiteral("05"), 0);
    Reduccion(2, QStringLiteral("11111111H"), QStringLiteral("05"), 300);
    {
        auto dlg = Abrir();
        ElegirFila(*dlg, D::IDC_GRID, 1);
        EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_BAJA));
        EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_MODIF));
        EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_ALTA));
        // A value of 0 shows as nothing.
        EXPECT_TRUE(Texto(*dlg, D::IDC_VALRED).isEmpty());
        EXPECT_EQ(Elegido(*dlg, D::IDC_DESCRIPCION), QStringLiteral("Explotación agraria"));
    }
    // The flag opens Modificar for an automatic row but not Baja. The block above has already
    // destroyed the first dialog.
    auto dlg = Abrir(true);
    ElegirFila(*dlg, D::IDC_GRID, 1);
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_BAJA));
    Pulsar(*dlg, IDC_BTN_MODIF);
    EXPECT_FALSE(Habilitado(*dlg, D::IDC_DESCRIPCION));
    EXPECT_FALSE(Habilitado(*dlg, D::IDC_NIF));
    // The stored 0 is shown as an empty field, so there is no value to accept until one is typed.
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_ACEPTAR));
    Teclear(*dlg, D::IDC_VALRED, QStringLiteral("75"));
    // Several rows of an automatic kind for one heir are fine.
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    // The changed row is read back after the untouched one, hence 300 before 75.
    EXPECT_EQ(Columna(QStringLiteral("FUBIERBF"), QStringLiteral("DEVALRED")),
              (QStringList{QStringLiteral("300"), QStringLiteral("75")}));
    EXPECT_EQ(Columna(QStringLiteral("FUBIERBF"), QStringLiteral("DEDESC")),
              (QStringList{QStringLiteral("05"), QStringLiteral("05")}));
}

// Choosing kind 04 checks at once that the declaration has a row in FUBIEVMNN and an activity
// marked for reduction. Each one missing gives its own message, and the choice is dropped.
TEST_F(Reducciones, TipoSinLoQueLoJustificaSeDescarta)
{
    auto dlg = Abrir();
    Pulsar(*dlg, IDC_BTN_ALTA);
    Elegir(*dlg, D::IDC_DESCRIPCION, QStringLiteral("Participaciones"));
    EXPECT_EQ(Mensajes(), (QStringList{Msj(IDS_FALTA_VALOR_NO_NEGOCIADO), Msj(IDS_FALTA_ACTIVIDAD_PARTICIPACIONES)}));
    // -1 is no selection at all in a QComboBox, so the refused kind cannot be saved by mistake.
    EXPECT_EQ(Control<QComboBox>(*dlg, D::IDC_DESCRIPCION)->currentIndex(), -1);

    // With an activity marked for reduction only the securities are missing.
    app.m_mensajes.clear();
    // Added while the dialog is open: the next choice sees it, so the tables are read again each
    // time a kind is chosen.
    Sql(QStringLiteral("INSERT INTO FUBIEACT (CDDECLAR, NUMORDEN, DEINDREDUCCION) VALUES (?, 1, 'S')"), {codigo});
    Elegir(*dlg, D::IDC_DESCRIPCION, QStringLiteral("Participaciones"));
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_FALTA_VALOR_NO_NEGOCIADO)});

    app.m_mensajes.clear();
    Sql(QStringLiteral("INSERT INTO FUBIEVMNN (CDDECLAR, NUMORDEN) VALUES (?, 1)"), {codigo});
    Elegir(*dlg, D::IDC_DESCRIPCION, QStringLiteral("Participaciones"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    // With both requirements met the choice stays.
    EXPECT_EQ(Elegido(*dlg, D::IDC_DESCRIPCION), QStringLiteral("Participaciones"));
}

TEST_F(Reducciones, ElSujetoSeGuardaPorSusNueveCaracteres)
{
    SujetoPasivo(QStringLiteral("12345678Z"), QStringLiteral("ABCDE##EFG"), QStringLiteral("H"));
    auto dlg = Abrir();
    Pulsar(*dlg, IDC_BTN_ALTA);
    const QString sEntrada = QStringLiteral("12345678Z ABCDE, EFG");
    // 9 characters of NIF, 1 space and 10 of "ABCDE, EFG". Of these 20 just the first 9 may reach
    // DENIFSUJPASIVO.
    ASSERT_EQ(sEntrada.size(), 20);
    Rellenar(*dlg, sEntrada, QStringLiteral("Manual B"), QStringLiteral("10"));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_EQ(Columna(QStringLiteral("FUBIERBF"), QStringLiteral("DENIFSUJPASIVO")),
              QStringList{QStringLiteral("12345678Z")});
}

TEST_F(Reducciones, SinPoderLeerLosSujetosElDialogoAbreConLaListaVacia)
{
    // Makes a query that names DENOMBRE fail. It has to come after the fixture has entered its
    // heirs and before the dialog reads them.
    Sql(QStringLiteral("ALTER TABLE PAINTERVIN RENAME COLUMN DENOMBRE TO DENOMBRE_FUERA"));
    auto dlg = Abrir();
    // The failure is reported once and the dialog still opens, with no heirs to choose from and
    // Alta available.
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(Control<QComboBox>(*dlg, D::IDC_NIF)->count(), 0);
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_ALTA));
}

} // namespace
