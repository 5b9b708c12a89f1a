// A declaration opened again as the program opens it: loaded, then its
// participants and annexes read again from their tables.
#include "generacionprueba.h"

namespace {

using Reapertura = CGeneracionTest;

} // namespace

// The annexes are rebuilt from their rows and keep the totals they were
// saved with, whether the declaration is opened to edit or read-only.
TEST_F(Reapertura, LosAnexosReconstruidosConservanSusTotales)
{
    const QString sCodigo = doc.GetCodDeclar();
    bd.Fila(QStringLiteral("FUBIEURB"),
            {"CDDECLAR", "NUMORDEN", "CDPROVIN", "CDMUNICI", "CDTIPVIA", "DELOCALI", "CDTIPBIE", "CDCARACTER",
             "DEVALDEC", "CDPORTRA"},
            {sCodigo, 1, "28", "079", "CL", "MAYOR", "VIV", "G", 90000, 100});
    bd.Fila(QStringLiteral("FUBIEBAC"), {"CDDECLAR", "NUMORDEN", "CDCARACTER", "DEDESCLOCBIENDER", "DEVALDEC"},
            {sCodigo, 1, "P", "CUADRO", 2000});
    // The heirs with their account (annex 5).
    Herederos(2);
    bd.Fila(QStringLiteral("FUBIEBDL"), {"CDDECLAR", "NUMORDEN", "CDCARACTER", "DENIFSUJPASIVO", "DEDESC", "DEVALLEG"},
            {sCodigo, 1, "P", Nif(1), "RELOJ", 4000});
    doc.CargarTablasAuxiliares();
    const struct
    {
        const char* sTipo;
        int nCasilla;
        const char* sTotal;
    } totales[] = {
        {"2A", 2414, "45.000,00"}, {"2A", 2415, "45.000,00"}, {"5", 2939, "100.000,00"},
        {"6", 3517, "2.000,00"},   {"7", 3806, "4.000,00"},
    };
    for (const auto& t : totales)
        ASSERT_EQ(doc.GetCasilla(t.nCasilla, doc.PosPag(QString::fromLatin1(t.sTipo))), QLatin1String(t.sTotal))
            << t.nCasilla;
    ASSERT_TRUE(doc.SalvarDatos());

    for (bool bEdicion : {true, false}) {
        SCOPED_TRACE(bEdicion);
        CPelvan reabierta;
        ASSERT_TRUE(reabierta.CargarDatos(sCodigo, bEdicion, false));
        reabierta.CargarTablasAuxiliares();
        for (const auto& t : totales)
            EXPECT_EQ(reabierta.GetCasilla(t.nCasilla, reabierta.PosPag(QString::fromLatin1(t.sTipo))),
                      QLatin1String(t.sTotal))
                << t.nCasilla;
    }
}
