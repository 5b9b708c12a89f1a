// The grid dialogs of debts, exemptions, additions, donations and other
// goods: each a declaration on the grid mechanism, taken in tables of cases.
#include "entornobienes.h"

#include "dialogs/assets/camposbienes.h"
#include "dialogs/assets/mtoadicionesdlg.h"
#include "dialogs/assets/mtobienderechodlg.h"
#include "dialogs/assets/mtodeudasexencionesdlg.h"
#include "dialogs/assets/textosbienes.h"

#include <functional>

namespace {

using Acum = CMtoAcumDonacionesDlg;
using Caudal = CMtoBienAdicionalDlg;
using Porcion = CMtoBienAdicionalPorcDlg;
using Derecho = CMtoBienDerechoDlg;
using Deudas = CMtoDeudasDlg;
using EFCH = CMtoEFCHDlg;
using EFL = CMtoEFLDlg;

// Twenty characters. The tests spoil its end in two ways, "AA" as the last two or one character
// short, and both are refused.
const QString kReferencia = QStringLiteral("9872023VH5797S0001WX");
// A person as the combos show it: NIF, space, surnames, comma, name. It has to match what
// Familia's constructor stores, where this name is written GARCIA#LOPEZ#ANA.
const QString kHeredera = QStringLiteral("11111111H GARCIA LOPEZ, ANA");
// The empty second surname of RUIZ##LUIS leaves no extra space before the comma.
const QString kLegatario = QStringLiteral("22222222J RUIZ, LUIS");

// One member: how to open it, its table and grid, and how a complete row is
// entered (combos by number and text, edits by number and text), the value
// field last.
struct Miembro
{
    const char* szNombre;
    // Makes the dialog for a declaration code; the caller owns it. The second argument set to
    // false opens it read-only.
    std::function<std::unique_ptr<QDialog>(const QString& sCodDeclar, bool bEditable)> abrir;
    const char* szTabla;
    int nGrid;
    // Chosen by their visible text, in this order, after the edits are typed. In the debts dialog
    // the description goes first, as choosing it may lock the character combo.
    QList<std::pair<int, QString>> combos;
    QList<std::pair<int, QString>> textos;
    // Kept apart from textos because the tests enter different amounts in it.
    int nValor;
    // The message expected when the value is zero; the two exemption dialogs, "comunes" and
    // "legado", have one of their own.
    int nMensajeValor;
};

// Hides the two constructor shapes behind one signature. It needs if constexpr: with a plain if,
// both calls would have to compile for each T, while Derecho takes a parent first and the other
// dialogs start with the editable flag.
template <class T>
std::function<std::unique_ptr<QDialog>(const QString&, bool)> Abridor()
{
    return [](const QString& sCodDeclar, bool bEditable) -> std::unique_ptr<QDialog> {
        if constexpr (std::is_same_v<T, Derecho>)
            return std::make_unique<T>(nullptr, bEditable, QStringLiteral("A65A1"), sCodDeclar, true);
        else
            return std::make_unique<T>(bEditable, QStringLiteral("A65A1"), sCodDeclar, false);
    };
}

// The order is part of the contract: tests take members by position, 0 for donations, 1 for
// "caudal", 2 for "porcion", 3 for "otros" and 4 for debts. Add new members at the end.
const QList<Miembro>& Miembros()
{
    static const QList<Miembro> miembros = {
        {"donaciones", Abridor<Acum>(), "FUBIEACD", Acum::IDC_GRID,
         {{Acum::IDC_NIF, kHeredera}, {IDC_CARACTER, QStringLiteral("Ganancial")}},
         {{Acum::IDC_DESCRIPCION, QStringLiteral("PISO")}}, Acum::IDC_VALDEC, IDS_VALOR_DECLARADO_POSITIVO},
        {"caudal", Abridor<Caudal>(), "FUBIEBAC", Caudal::IDC_GRID, {{IDC_CARACTER, QStringLiteral("Ganancial")}},
         {{Caudal::IDC_DESCRIPCION, QStringLiteral("PISO")}}, Caudal::IDC_VALDEC, IDS_VALOR_DECLARADO_POSITIVO},
        {"porcion", Abridor<Porcion>(), "FUBIEBAP", Porcion::IDC_GRID,
         {{Porcion::IDC_NIF, kHeredera}, {IDC_CARACTER, QStringLiteral("Ganancial")}},
         {{Porcion::IDC_DESCRIPCION, QStringLiteral("PISO")}}, Porcion::IDC_VALDEC, IDS_VALOR_DECLARADO_POSITIVO},
        {"otros", Abridor<Derecho>(), "FUBIEOBD", Derecho::IDC_GRID, {{IDC_CARACTER, QStringLiteral("Ganancial")}},
         {{IDC_PORCTIT, QStringLiteral("50")}, {Derecho::IDC_DESCRIPCION, QStringLiteral("Cuadro")}},
         Derecho::IDC_VALDEC, IDS_VALOR_DECLARADO_POSITIVO},
        {"deudas", Abridor<Deudas>(), "FUBIEDCD", Deudas::IDC_GRID,
         {{Deudas::IDC_DESCRIPCION, QStringLiteral("Préstamo")}, {IDC_CARACTER, QStringLiteral("Ganancial")}}, {},
         Deudas::IDC_VALDEC, IDS_VALOR_DECLARADO_POSITIVO},
        {"comunes", Abridor<EFCH>(), "FUBIEEFC", EFCH::IDC_GRID,
         {{EFCH::IDC_DESCRIPCION, QStringLiteral("Exención")}, {IDC_CARACTER, QStringLiteral("Ganancial")}}, {},
         EFCH::IDC_VALEXE, IDS_VALOR_EXENCION_POSITIVO},
        {"legado", Abridor<EFL>(), "FUBIEEFL", EFL::IDC_GRID,
         {{EFL::IDC_DESCRIPCION, QStringLiteral("Exención")}, {EFL::IDC_NIF, kLegatario},
          {IDC_CARACTER, QStringLiteral("Ganancial")}},
         {}, EFL::IDC_VALEXE, IDS_VALOR_EXENCION_POSITIVO},
    };
    return miembros;
}

struct Familia : EntornoBienes
{
    // Fills the concept and people tables the combos draw on. This has to be done before a dialog
    // opens, since the rows in Miembros() choose entries by these texts.
    Familia()
    {
        // "P" goes in first, yet the dialogs are expected to list Ganancial at position 0 and
        // Privativo as the second entry.
        Conceptos(QStringLiteral("CAR"), {{QStringLiteral("P"), QStringLiteral("Privativo")},
                                          {QStringLiteral("G"), QStringLiteral("Ganancial")}});
        Conceptos(QStringLiteral("DED"), {{QStringLiteral("A65"), QStringLiteral("PRE"), QStringLiteral("Préstamo")},
                                          {QStringLiteral("A65"), QStringLiteral("DIP"), QStringLiteral("Impuestos")},
                                          {QStringLiteral("651"), QStringLiteral("HIP"), QStringLiteral("Hipoteca")}});
        Conceptos(QStringLiteral("EFD"), {{QStringLiteral("EX1"), QStringLiteral("Exención")}});
        // One person of kind "H" and one of kind "L": the donations combo lists both, the
        // "porcion" combo just the first.
        SujetoPasivo(QStringLiteral("11111111H"), QStringLiteral("GARCIA#LOPEZ#ANA"), QStringLiteral("H"));
        SujetoPasivo(QStringLiteral("22222222J"), QStringLiteral("RUIZ##LUIS"), QStringLiteral("L"));
    }

    // Shows the dialog without a modal loop, so the call returns at once and the test can work its
    // controls. The dialog lives as long as the returned pointer.
    std::unique_ptr<QDialog> Abrir(const Miembro& m, bool bEditable = true)
    {
        auto dlg = m.abrir(codigo, bEditable);
        dlg->show();
        return dlg;
    }

    // Expects a dialog already in add or modify mode. The value is a parameter so that a test can
    // enter a wrong one in an otherwise complete row.
    static void Rellenar(const QDialog& dlg, const Miembro& m, const QString& sValor)
    {
        for (const auto& [nId, sTexto] : m.textos)
            Teclear(dlg, nId, sTexto);
        Teclear(dlg, m.nValor, sValor);
        for (const auto& [nId, sTexto] : m.combos)
            Elegir(dlg, nId, sTexto);
    }

    // The stored row numbers as text; an empty list means that nothing was written.
    QStringList Numeros(const Miembro& m) { return Columna(QString::fromLatin1(m.szTabla), QStringLiteral("NUMORDEN")); }
};

TEST_F(Familia, CadaMiembroAbreConUnaFilaVaciaQueNoHabilitaNada)
{
    for (const Miembro& m : Miembros()) {
        auto dlg = Abrir(m);
        EXPECT_EQ(ColumnaGrid(*dlg, m.nGrid, 0), QStringList{QString()}) << m.szNombre;
        // Grid rows count from 1 below the header, so this picks the blank row shown for an empty
        // table. Picking it must not enable the buttons that need a stored row.
        ElegirFila(*dlg, m.nGrid, 1);
        for (int nId : {IDC_BTN_MODIF, IDC_BTN_BAJA, IDC_BTN_CONS, IDC_BTN_ACEPTAR})
            EXPECT_FALSE(Habilitado(*dlg, nId)) << m.szNombre << " " << nId;
        EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_ALTA)) << m.szNombre;
        EXPECT_EQ(Control<QComboBox>(*dlg, IDC_CARACTER)->itemText(0), QStringLiteral("Ganancial"));
    }
    // The messages pile up over the loop, so one check at the end covers the seven dialogs.
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// Goes through one addition that is first refused and then mended, and afterwards opens the stored
// row to modify it.
TEST_F(Familia, UnValorCeroSeRechazaYUnaFilaCompletaSeGuarda)
{
    for (const Miembro& m : Miembros()) {
        app.m_mensajes.clear();
        auto dlg = Abrir(m);
        Pulsar(*dlg, IDC_BTN_ALTA);
        Rellenar(*dlg, m, QStringLiteral("0"));
        Pulsar(*dlg, IDC_BTN_ACEPTAR);
        EXPECT_EQ(Mensajes(), QStringList{Msj(m.nMensajeValor)}) << m.szNombre;
        QLineEdit* valor = Control<QLineEdit>(*dlg, m.nValor);
        // After a refusal the value has the focus with its whole text selected, so the user can
        // type over it.
        EXPECT_EQ(dlg->focusWidget(), valor) << m.szNombre;
        EXPECT_EQ(valor->selectedText(), valor->text()) << m.szNombre;
        EXPECT_TRUE(Numeros(m).isEmpty()) << m.szNombre;

        app.m_mensajes.clear();
        // Just the value is typed again: the refused row must still be in the fields, in add mode.
        Teclear(*dlg, m.nValor, QStringLiteral("10"));
        Pulsar(*dlg, IDC_BTN_ACEPTAR);
        EXPECT_TRUE(app.m_mensajes.isEmpty()) << m.szNombre;
        // Each member has its own table, so the number starts at 1 for each of them.
        EXPECT_EQ(Numeros(m), QStringList{QStringLiteral("1")}) << m.szNombre;
        // The combo shows "Ganancial" but the table keeps its code, "G".
        EXPECT_EQ(Columna(QString::fromLatin1(m.szTabla), QStringLiteral("CDCARACTER")), QStringList{QStringLiteral("G")})
            << m.szNombre;

        // The character is shown after the value, by the dialog: Aceptar
        // waits for the user's first change.
        ElegirFila(*dlg, m.nGrid, 1);
        Pulsar(*dlg, IDC_BTN_MODIF);
        EXPECT_EQ(Elegido(*dlg, IDC_CARACTER), QStringLiteral("Ganancial")) << m.szNombre;
        EXPECT_EQ(Texto(*dlg, m.nValor), QStringLiteral("10,00")) << m.szNombre;
        EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_ACEPTAR)) << m.szNombre;
        Teclear(*dlg, m.nValor, QStringLiteral("11"));
        EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_ACEPTAR)) << m.szNombre;
        Pulsar(*dlg, IDC_BTN_CANCELAR);
    }
}

// The row is put in by SQL because a read-only dialog cannot add one. It has no more than its key
// and its character, so the check made by Aceptar finds something to ask for.
TEST_F(Familia, SoloLecturaSoloConsultaYAceptarCompruebaLaFila)
{
    for (const Miembro& m : Miembros()) {
        app.m_mensajes.clear();
        Sql(QStringLiteral("INSERT INTO %1 (CDDECLAR, NUMORDEN, CDCARACTER) VALUES (?, 1, 'G')")
                .arg(QString::fromLatin1(m.szTabla)),
            {codigo});
        auto dlg = Abrir(m, false);
        EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_ALTA)) << m.szNombre;
        ElegirFila(*dlg, m.nGrid, 1);
        EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_MODIF)) << m.szNombre;
        EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_BAJA)) << m.szNombre;
        Pulsar(*dlg, IDC_BTN_CONS);
        // Aceptar is enabled here even in read-only mode, as it is the way out of a consultation.
        EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_ACEPTAR)) << m.szNombre;
        Pulsar(*dlg, IDC_BTN_ACEPTAR);
        // The row lacks what the first check asks for.
        EXPECT_EQ(app.m_mensajes.size(), 1) << m.szNombre;
        // Continuar still disabled shows that the failed check left the dialog in consultation.
        EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_CONTINUAR)) << m.szNombre;
    }
}

TEST_F(Familia, LosSujetosPasivosDeCadaListaYElNifGuardado)
{
    auto acum = Abrir(Miembros().at(0));
    auto porcion = Abrir(Miembros().at(2));
    EXPECT_EQ(Control<QComboBox>(*acum, Acum::IDC_NIF)->count(), 2);
    EXPECT_EQ(Control<QComboBox>(*porcion, Porcion::IDC_NIF)->count(), 1);
    EXPECT_EQ(Control<QComboBox>(*porcion, Porcion::IDC_NIF)->itemText(0), kHeredera);

    // A line of 8 characters is stored whole, a longer one as its NIF.
    SujetoPasivo(QStringLiteral("12"), QStringLiteral("##ABCDE"), QStringLiteral("H"));
    const Miembro& m = Miembros().at(0);
    // Opened again once the new person is in the table, so that the combo can list the line "12
    // ABCDE".
    acum = Abrir(m);
    for (const QString& sLinea : {kLegatario, QStringLiteral("12 ABCDE")}) {
        Pulsar(*acum, IDC_BTN_ALTA);
        Rellenar(*acum, m, QStringLiteral("5"));
        // Replaces the person that Rellenar has just chosen. The legatee's line has more than 8
        // characters and is stored as 22222222J; "12 ABCDE" has exactly 8 and is stored whole.
        Elegir(*acum, Acum::IDC_NIF, sLinea);
        Pulsar(*acum, IDC_BTN_ACEPTAR);
    }
    EXPECT_EQ(Columna(QStringLiteral("FUBIEACD"), QStringLiteral("DENIFSUJPASIVO")),
              (QStringList{QStringLiteral("22222222J"), QStringLiteral("12 ABCDE")}));
}

TEST_F(Familia, LaReferenciaCatastralSiSeDaDebeSerCorrecta)
{
    const Miembro& m = Miembros().at(1);
    const struct
    {
        QString referencia;
        bool bAceptada;
    } casos[] = {
        {QString(), true},
        {kReferencia, true},
        {kReferencia.left(18) + QStringLiteral("AA"), false},
        {kReferencia.left(19), false},
    };
    // One dialog serves the four cases, so each has to leave it in browse mode for the next
    // Añadir.
    auto dlg = Abrir(m);
    for (const auto& caso : casos) {
        app.m_mensajes.clear();
        Pulsar(*dlg, IDC_BTN_ALTA);
        Rellenar(*dlg, m, QStringLiteral("5"));
        Teclear(*dlg, Caudal::IDC_REFCAT, caso.referencia);
        Pulsar(*dlg, IDC_BTN_ACEPTAR);
        EXPECT_EQ(Mensajes(), caso.bAceptada ? QStringList() : QStringList{Msj(IDS_REFERENCIA_CATASTRAL_INCORRECTA)})
            << caso.referencia.toStdString();
        // A refused row keeps the dialog adding; without this the next case would not start from a
        // new row.
        if (!caso.bAceptada)
            Pulsar(*dlg, IDC_BTN_CANCELAR);
    }
    // Two of the four rows were stored. QString() compares equal to null and to empty text alike.
    EXPECT_EQ(Columna(QStringLiteral("FUBIEBAC"), QStringLiteral("DEREFCAST")), (QStringList{QString(), kReferencia}));
    EXPECT_EQ(ColumnaGrid(*dlg, Caudal::IDC_GRID, 1), (QStringList{QString(), kReferencia}));
}

// "Impuestos" is the concept with code DIP. Choosing it sets Privativo and locks the combo, and
// going back to "Préstamo" unlocks it.
TEST_F(Familia, UnaDeudaDIPFijaElSegundoCaracter)
{
    const Miembro& m = Miembros().at(4);
    auto dlg = Abrir(m);
    QComboBox* caracter = Control<QComboBox>(*dlg, IDC_CARACTER);
    Pulsar(*dlg, IDC_BTN_ALTA);
    Elegir(*dlg, Deudas::IDC_DESCRIPCION, QStringLiteral("Impuestos"));
    EXPECT_EQ(caracter->currentText(), QStringLiteral("Privativo"));
    EXPECT_FALSE(caracter->isEnabled());
    Elegir(*dlg, Deudas::IDC_DESCRIPCION, QStringLiteral("Préstamo"));
    EXPECT_TRUE(caracter->isEnabled());
    Elegir(*dlg, Deudas::IDC_DESCRIPCION, QStringLiteral("Impuestos"));
    Teclear(*dlg, Deudas::IDC_VALDEC, QStringLiteral("7"));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_EQ(Columna(QStringLiteral("FUBIEDCD"), QStringLiteral("CDCARACTER")), QStringList{QStringLiteral("P")});
    EXPECT_EQ(ColumnaGrid(*dlg, Deudas::IDC_GRID, 1), QStringList{QStringLiteral("Impuestos")});

    ElegirFila(*dlg, Deudas::IDC_GRID, 1);
    Pulsar(*dlg, IDC_BTN_MODIF);
    // The lock has to be applied on loading a stored row too, not just when the user changes the
    // description.
    EXPECT_FALSE(caracter->isEnabled());
    EXPECT_EQ(caracter->currentText(), QStringLiteral("Privativo"));
}

TEST_F(Familia, OtrosBienesPorcentajeRenumeracionYContinuarAlEditar)
{
    const Miembro& m = Miembros().at(3);
    for (int n : {1, 2, 3})
        Sql(QStringLiteral("INSERT INTO FUBIEOBD (CDDECLAR, NUMORDEN, CDCARACTER, DEPORTIT, DEDESC, DEVALDEC) "
                           "VALUES (?, ?, ?, 100, ?, 10)"),
            {codigo, n, n == 2 ? QStringLiteral("X") : QStringLiteral("G"), QStringLiteral("BIEN %1").arg(n)});
    auto dlg = Abrir(m);
    // An unknown character shows as the second entry and is saved as "P";
    // the modified row takes the first free number and goes last.
    ElegirFila(*dlg, Derecho::IDC_GRID, 2);
    Pulsar(*dlg, IDC_BTN_MODIF);
    EXPECT_EQ(Elegido(*dlg, IDC_CARACTER), QStringLiteral("Privativo"));
    const struct
    {
        QString porcentaje;
        bool bAceptado;
    } casos[] = {{QStringLiteral("0"), false}, {QStringLiteral("100,01"), false}, {QStringLiteral("100"), true}};
    for (const auto& caso : casos) {
        app.m_mensajes.clear();
        // The three percentages are typed in the same modification: a refusal leaves the row open,
        // and 100 itself is within the limit.
        Teclear(*dlg, IDC_PORCTIT, caso.porcentaje);
        Pulsar(*dlg, IDC_BTN_ACEPTAR);
        EXPECT_EQ(Mensajes(), caso.bAceptado ? QStringList() : QStringList{Msj(IDS_PORCENTAJE_TITULARIDAD)})
            << caso.porcentaje.toStdString();
    }
    // Numbers 1, 2 and 3 are taken when the new one is sought, so row 2 becomes 4 and the order is
    // 1, 3, 4.
    EXPECT_EQ(Columna(QStringLiteral("FUBIEOBD"), QStringLiteral("DEDESC")),
              (QStringList{QStringLiteral("BIEN 1"), QStringLiteral("BIEN 3"), QStringLiteral("BIEN 2")}));
    EXPECT_EQ(Columna(QStringLiteral("FUBIEOBD"), QStringLiteral("NUMORDEN")).last(), QStringLiteral("4"));
    EXPECT_EQ(Columna(QStringLiteral("FUBIEOBD"), QStringLiteral("CDCARACTER")).last(), QStringLiteral("P"));
    EXPECT_EQ(ColumnaGrid(*dlg, Derecho::IDC_GRID, 2).last(), QStringLiteral("BIEN 2"));
    EXPECT_EQ(ColumnaGrid(*dlg, Derecho::IDC_GRID, 1).first(), QStringLiteral("100,00"));

    // Continuar pressed in the middle of an addition closes with IDOK and drops the typed row: the
    // table keeps its three rows.
    Derecho modal(nullptr, true, QStringLiteral("A65A1"), codigo, true);
    EXPECT_EQ(EjecutarModal(modal,
                            [&] {
                                Pulsar(modal, IDC_BTN_ALTA);
                                Rellenar(modal, m, QStringLiteral("5"));
                                Pulsar(modal, IDC_BTN_CONTINUAR);
                            }),
              IDOK);
    EXPECT_EQ(Columna(QStringLiteral("FUBIEOBD"), QStringLiteral("NUMORDEN")).size(), 3);
}

} // namespace
