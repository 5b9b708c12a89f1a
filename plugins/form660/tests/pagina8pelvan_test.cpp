// Page 8 of form 660, the estate's totals, in a form window over a real
// declaration: the two boxes the user types, keystroke by keystroke, the
// declaration recomputed after each, the caret where the user left it, the
// spouse rule of the cadastral value, and what the page stores and prints.
#include "caudalprueba.h"

#include "view/controles/editnumber.h"

using namespace Pelvan;

namespace {

class Pagina8Pelvan : public CCaudalPelvanTest
{
protected:
    // Each annex total on its own page, the deceased leaving a spouse; with
    // no assets the annexes hold no totals.
    void Ejemplo(bool bConyuge = true, bool bBienes = true)
    {
        Heredero(QStringLiteral("11111111H"), bConyuge ? QStringLiteral("CO") : QStringLiteral("HI"));
        const struct
        {
            const QString& sTipo;
            int nCasilla;
            const char* sValor;
        } totales[] = {
            {kPagina2A, 2415, "145.000,00"}, {kPagina3A, 2818, "30.000,00"}, {kPagina4, 4598, "14.000,00"},
            {kPagina5, 2939, "11.000,00"},   {kPagina6, 3517, "5.000,00"},  {kPagina7, 3718, "1.000,00"},
            {kPagina6, 6001, "7.000,00"},    {kPagina6, 6002, "500,00"},    {kPagina6, 3574, "100,00"},
        };
        for (const auto& t : totales)
            doc.SetCasilla(t.nCasilla, Pagina(t.sTipo), bBienes ? QString::fromLatin1(t.sValor) : QString());
        doc.ActualizarPagina();
    }

    CPelvanP8View* Vista8() const { return dynamic_cast<CPelvanP8View*>(Vista(Pagina(kPagina8))); }
    CEditDecNumber* Edit(int nId) const { return Vista8()->Control<CEditDecNumber>(nId); }
    QString Casilla(int nCasilla) const { return doc.GetCasilla(nCasilla, Pagina(kPagina8)); }
    // What the page shows of a computed box, and what the box holds.
    void Esperar(int nCasilla, int nId, const char* sValor)
    {
        EXPECT_EQ(Casilla(nCasilla), sValor) << nCasilla;
        EXPECT_EQ(Edit(nId)->text(), sValor) << nCasilla;
    }
    void Teclear(int nId, const QString& sTeclas)
    {
        for (QChar c : sTeclas)
            QTest::keyClick(Edit(nId), c.toLatin1());
    }
};

} // namespace

TEST_F(Pagina8Pelvan, CadaTeclaDelValorCatastralRecalculaLaDeclaracion)
{
    Ejemplo();
    Mostrar(Pagina(kPagina8));
    CEditDecNumber* pCatastral = Edit(IDC_VALOR_CATASTRAL);
    ASSERT_TRUE(pCatastral->isEnabled());
    // With a spouse and the assets' value the page opens on box 03.
    EXPECT_EQ(QApplication::focusWidget(), pCatastral);
    Esperar(8003, 9811, "200.000,00");

    const char* const kTresPorCiento[] = {"0,24", "2,40", "24,00", "240,00", "2.400,00"};
    const QString sTeclas = QStringLiteral("80000");
    for (int i = 0; i < sTeclas.size(); ++i) {
        SCOPED_TRACE(i);
        Teclear(IDC_VALOR_CATASTRAL, sTeclas.mid(i, 1));
        EXPECT_EQ(Casilla(8005), sTeclas.left(i + 1));
        Esperar(8006, 9814, kTresPorCiento[i]);
        EXPECT_EQ(pCatastral->text(), sTeclas.left(i + 1));
        EXPECT_EQ(pCatastral->cursorPosition(), i + 1);
    }
    Esperar(8004, 9812, "6.000,00");
    Esperar(8007, 9815, "3.600,00");
    Esperar(8009, 9819, "207.600,00");
    Esperar(8010, 9823, "7.600,00");
    Esperar(8011, 9824, "200.000,00");
}

TEST_F(Pagina8Pelvan, OtrasEstimacionesSustituyenAlAjuarYLaCajaSeEscribeComoImporteAlSalvar)
{
    Ejemplo();
    Mostrar(Pagina(kPagina8));
    Teclear(IDC_VALOR_CATASTRAL, QStringLiteral("80000"));
    CEditDecNumber* pOtras = Edit(IDC_OTRAS_ESTIMACIONES);
    pOtras->setFocus();
    // The cadastral value the edit rewrote on leaving it is an amount too.
    EXPECT_EQ(Casilla(8005), "80.000,00");
    Teclear(IDC_OTRAS_ESTIMACIONES, QStringLiteral("50"));
    QTest::keyClick(pOtras, Qt::Key_Left);
    Teclear(IDC_OTRAS_ESTIMACIONES, QStringLiteral("0"));
    EXPECT_EQ(pOtras->text(), "500");
    EXPECT_EQ(pOtras->cursorPosition(), 2);
    EXPECT_EQ(Casilla(8008), "500");
    Esperar(8009, 9819, "204.500,00");
    Esperar(8011, 9824, "196.900,00");

    // A change elsewhere that a recalculation would show: the save does not
    // recompute, though the edit it leaves rewrites its text.
    doc.SetCasilla(2415, Pagina(kPagina2A), QStringLiteral("146.000,00"));
    ASSERT_TRUE(Vista8()->SalvarDatos());
    EXPECT_EQ(QApplication::focusWidget(), Vista8()->Control(IDC_AYUDA_AJUAR));
    EXPECT_EQ(Casilla(8008), "500,00");
    EXPECT_EQ(Casilla(8005), "80.000,00");
    EXPECT_EQ(Casilla(8001), "145.000,00");
}

TEST_F(Pagina8Pelvan, ElValorCatastralSoloSeTecleaConConyugeYValorDeLosBienes)
{
    const struct
    {
        bool bConyuge;
        bool bBienes;
        bool bEdicion;
        bool bCatastral;
        bool bOtras;
    } casos[] = {
        {true, true, true, true, true},     {false, true, true, false, true},  {true, false, true, false, true},
        {true, true, false, false, false},
    };
    int nCaso = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.bConyuge << caso.bBienes << caso.bEdicion);
        bd.Sql(QStringLiteral("DELETE FROM PAINTERVIN"));
        Ejemplo(caso.bConyuge, caso.bBienes);
        // Another value each time, so that the page shows it anew.
        const QString sCatastral = QStringLiteral("%1.000,00").arg(++nCaso);
        doc.SetCasilla(8005, Pagina(kPagina8), sCatastral);
        // What a recalculation would write.
        doc.SetCasilla(8006, Pagina(kPagina8), QString());
        doc.FijarEdicion(caso.bEdicion);
        doc.FijarModificado(false);
        Mostrar(Pagina(kPagina8));
        EXPECT_EQ(Casilla(8003).isEmpty(), !caso.bBienes);
        EXPECT_EQ(Edit(IDC_VALOR_CATASTRAL)->isEnabled(), caso.bCatastral);
        EXPECT_EQ(Edit(IDC_OTRAS_ESTIMACIONES)->isEnabled(), caso.bOtras);
        // A value it holds is shown and kept all the same.
        if (!caso.bCatastral) {
            EXPECT_EQ(Edit(IDC_VALOR_CATASTRAL)->text(), sCatastral);
        }
        // Loading the page is no typing: a declaration that cannot change is
        // not recomputed.
        if (!caso.bEdicion) {
            EXPECT_EQ(Casilla(8006), "");
            EXPECT_FALSE(doc.Modificado());
        }
        Mostrar(Pagina(kPagina7));
        EXPECT_EQ(Casilla(8005), sCatastral);
    }
}

TEST_F(Pagina8Pelvan, LaPaginaNoEscribeLosTotalesDeOtrasPaginasYCargaEImprimeEnSuOrden)
{
    const QList<int> kAjenas = {28, 29, 4598, 2939, 2970, 3005, 3032, 3050, 3517, 3718, 6001, 6002, 3574};
    Ejemplo();
    Mostrar(Pagina(kPagina8));
    for (int nCasilla : kAjenas)
        doc.SetCasilla(nCasilla, Pagina(kPagina8), QStringLiteral("1,00"));
    doc.RefrescarPagina();
    // Whatever their controls show, the page's saves, as typed and in full,
    // leave those boxes alone.
    for (bool bCompleta : {false, true}) {
        for (const stVinculoPelvan& v : Pagina8().vinculos)
            if (kAjenas.contains(v.nCasilla))
                Vista8()->Control<QLineEdit>(v.nId)->setText(QStringLiteral("9,99"));
        ASSERT_TRUE(bCompleta ? Vista8()->SalvarDatos() : Vista8()->SalvarDatosOnChange());
        for (int nCasilla : kAjenas)
            EXPECT_EQ(Casilla(nCasilla), "1,00") << nCasilla;
    }

    // It loads its 24 boxes in the form's order and stores eleven of them.
    QList<int> cargadas, guardadas;
    for (const stVinculoPelvan& v : Pagina8().vinculos) {
        cargadas << v.nCasilla;
        if (v.bGuardar)
            guardadas << v.nCasilla;
    }
    EXPECT_EQ(cargadas, (QList<int>{28, 29, 8001, 8002, 4598, 2939, 2970, 3005, 3032, 3050, 8003, 8004, 8005, 8006,
                                    8007, 8008, 3517, 3718, 8009, 6001, 6002, 3574, 8010, 8011}));
    EXPECT_EQ(guardadas, (QList<int>{8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008, 8009, 8010, 8011}));
    QList<int> impresas;
    for (int nId : Pagina8().impresion)
        for (const stVinculoPelvan& v : Pagina8().vinculos)
            if (v.nId == nId)
                impresas << v.nCasilla;
    EXPECT_EQ(impresas, (QList<int>{3517, 8003, 8005, 3032, 2970, 3005, 3050, 2939, 8010, 8001, 8002, 4598, 8007,
                                    8008, 8011, 8009, 3574, 3718, 6002, 28, 29, 6001, 8004, 8006}));
}
