/*
 * Checks the dialog that turns a NIF into one entry of the participants book. With no entry or
 * just one it answers IDOK without showing itself; with several it shows a grid and waits for a
 * choice. The fixture fills the table, Elegir runs the dialog while an event filter counts how
 * often it is shown, and the tests then read the name, the code and the number of entries from the
 * dialog object. A failed read ends in IDCANCEL and one error message.
 */
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "dialogs/participants/seleccionintervdlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Counts the times a widget is shown.
class CMostrado : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            ++m_nVeces;
        // Returning true would swallow the event and the dialog would never receive it.
        return false;
    }
    int m_nVeces = 0;
};

// The book holds one entry of NIF 11111111H, three of 22222222J (given out
// of name order) and none of 33333333P, which is only a participant of a
// declaration.
class SeleccionIntervTest : public ::testing::Test
{
protected:
    SeleccionIntervTest()
    {
        app.m_pDB = &bd.db();
        Fila("000000001", nullptr, nullptr, "GARCIA LOPEZ, JUAN", "11111111H");
        Fila("000000002", nullptr, nullptr, "PEREZ RUIZ, ANA", "22222222J");
        Fila("000000003", nullptr, nullptr, "ALONSO DIAZ, LUIS", "22222222J");
        Fila("000000004", nullptr, nullptr, "MARTIN GIL, EVA", "22222222J");
        // Same NIF as the first book row but inside a declaration; finding one entry for 11111111H
        // proves that such rows are left out.
        Fila("000000005", "650X0000001T", "Sujeto Pasivo", "GARCIA LOPEZ, JUAN", "11111111H");
        Fila("000000006", "650X0000001T", "Sujeto Pasivo", "SANZ MORA, PILAR", "33333333P");
        Fila("000000007", "650X0000001T", "Presentador", "SANZ MORA, PILAR", "33333333P");
    }

    void Fila(const char* codigo, const char* declaracion, const char* rol, const char* nombre, const char* nif)
    {
        // A null pointer becomes a null QVariant, stored as SQL NULL, which is what makes a row a
        // book entry.
        const auto texto = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
        bd.db().Execute(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, CDROL, DENOMBRE, DENIF) "
                                       "VALUES (?, ?, ?, ?, ?)"),
                        {texto(codigo), texto(declaracion), texto(rol), texto(nombre), texto(nif)});
    }

    // Runs the chooser, doing `accion` on it should it show.
    int Elegir(CSeleccionIntervDlg& dlg, const std::function<void()>& accion = {})
    {
        // Installed before DoModal, or the showing would be missed.
        dlg.installEventFilter(&mostrado);
        // The timer is queued first because DoModal blocks while the dialog is open. Tests that
        // expect no dialog pass no action, so one that did show would wait there with nothing to
        // close it.
        if (accion)
            QTimer::singleShot(0, &dlg, accion);
        return dlg.DoModal();
    }

    template <class T> static T* Control(const QWidget& dlg, int nId)
    {
        // Controls are found by object name, which is their id written in decimal. The check is
        // not fatal, so a missing control still comes back as null.
        T* control = dlg.findChild<T*>(QString::number(nId));
        EXPECT_NE(control, nullptr) << nId;
        return control;
    }

    // Declared before app, and so destroyed after it, because app keeps a pointer to this
    // database.
    CBaseDatosPrueba bd;
    CAppGrabadora app;
    CMostrado mostrado;
};

} // namespace

TEST_F(SeleccionIntervTest, UnaEntradaSeEligeSinMostrarse)
{
    CSeleccionIntervDlg dlg(QStringLiteral("11111111H"));
    EXPECT_EQ(Elegir(dlg), IDOK);
    EXPECT_EQ(mostrado.m_nVeces, 0);
    EXPECT_EQ(dlg.NumIntervinientes, 1);
    EXPECT_EQ(dlg.GetNombreInterv(), "GARCIA LOPEZ, JUAN");
    EXPECT_EQ(dlg.GetCodigoInterv(), "000000001");
}

TEST_F(SeleccionIntervTest, UnNifSoloDeDeclaracionNoTieneEntradas)
{
    CSeleccionIntervDlg dlg(QStringLiteral("33333333P"));
    // IDOK does not mean that something was chosen: the caller has to look at NumIntervinientes,
    // which is 0 here, with an empty name and code.
    EXPECT_EQ(Elegir(dlg), IDOK);
    EXPECT_EQ(mostrado.m_nVeces, 0);
    EXPECT_EQ(dlg.NumIntervinientes, 0);
    EXPECT_TRUE(dlg.GetNombreInterv().isEmpty());
    EXPECT_TRUE(dlg.GetCodigoInterv().isEmpty());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(SeleccionIntervTest, VariasEntradasPorNombreYAceptarTrasElegirUna)
{
    CSeleccionIntervDlg dlg(QStringLiteral("22222222J"));
    QStringList nombres;
    QString nif;
    bool bAceptarAlAbrir = true;
    const int resultado = Elegir(dlg, [&] {
        auto* rejilla = Control<CListaGrid>(dlg, CSeleccionIntervDlg::IDC_REJILLA);
        // Row 0 is the header, and column 1 holds the name.
        for (int r = 1; r < rejilla->GetRows(); ++r)
            nombres << rejilla->GetTextMatrix(r, 1);
        nif = Control<QLineEdit>(dlg, CSeleccionIntervDlg::IDC_NIF)->text();
        auto* aceptar = Control<QPushButton>(dlg, CSeleccionIntervDlg::IDC_ACEPTAR);
        // Read before a row is picked. The click below does nothing on a disabled button, so the
        // IDOK also proves that picking a row enabled it.
        bAceptarAlAbrir = aceptar->isEnabled();
        rejilla->SetRow(3);
        aceptar->click();
    });
    EXPECT_EQ(resultado, IDOK);
    EXPECT_EQ(mostrado.m_nVeces, 1);
    // By code the order would be PEREZ, ALONSO, MARTIN (2, 3, 4); by name it is codes 3, 4, 2. Row
    // 3 is therefore PEREZ, code 000000002.
    EXPECT_EQ(nombres, QStringList({"ALONSO DIAZ, LUIS", "MARTIN GIL, EVA", "PEREZ RUIZ, ANA"}));
    EXPECT_EQ(nif, "22222222J");
    EXPECT_FALSE(bAceptarAlAbrir);
    EXPECT_EQ(dlg.NumIntervinientes, 3);
    EXPECT_EQ(dlg.GetNombreInterv(), "PEREZ RUIZ, ANA");
    EXPECT_EQ(dlg.GetCodigoInterv(), "000000002");
}

TEST_F(SeleccionIntervTest, CancelarNoEligeNada)
{
    CSeleccionIntervDlg dlg(QStringLiteral("22222222J"));
    EXPECT_EQ(Elegir(dlg,
                     [&] {
                         // A row is selected first, so the empty name and code prove that
                         // cancelling discards the selection.
                         Control<CListaGrid>(dlg, CSeleccionIntervDlg::IDC_REJILLA)->SetRow(1);
                         Control<QPushButton>(dlg, CSeleccionIntervDlg::IDC_CANCELAR)->click();
                     }),
              IDCANCEL);
    EXPECT_TRUE(dlg.GetNombreInterv().isEmpty());
    EXPECT_TRUE(dlg.GetCodigoInterv().isEmpty());
}

TEST_F(SeleccionIntervTest, UnErrorAlLeerElLibroCancelaTrasAvisar)
{
    // Makes the dialog's query by NIF fail. It has to come after the fixture's inserts, which use
    // the column under its old name.
    bd.db().Execute(QStringLiteral("ALTER TABLE PAINTERVIN RENAME COLUMN DENIF TO OTRO"));
    CSeleccionIntervDlg dlg(QStringLiteral("11111111H"));
    // IDCANCEL sets a failed read apart from a NIF without entries, which gives IDOK; the count is
    // 0 in both.
    EXPECT_EQ(Elegir(dlg), IDCANCEL);
    EXPECT_EQ(mostrado.m_nVeces, 0);
    EXPECT_EQ(dlg.NumIntervinientes, 0);
    ASSERT_EQ(app.m_mensajes.size(), 1);
    // The mask looks only at the icon bits, so the message's buttons are left open.
    EXPECT_EQ(app.m_mensajes[0].tipo & MB_ICONERROR, unsigned(MB_ICONERROR));
}
