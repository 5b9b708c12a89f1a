// A whole succession declaration generated without windows: its rows
// entered as the dialogs leave them, the official code from the loopback
// service, each heir's form 650 made by the real form-650 plug-in, then
// opened again through that plug-in and read box by box.
#include "generacionprueba.h"

#include "form650/sorvikdoc.h"
#include "foundation/fechasmoneda.h"

#include <memory>

namespace {

// The intestate succession of a deceased survived by his spouse A and two
// children B and C (calculation case "02"), shares 50, 25 and 25 %. The
// estate: the habitual home (100.000,00, privative), an account
// (100.000,00), 3 % of household goods (6.000,00) less the funeral
// (6.000,00): 200.000,00 to share. B also receives a bequest of 4.000,00,
// holds the home's reduction and a reduction of 500,00 whose code the
// shipped list does not name.
class DeclaracionCompleta : public CGeneracionTest
{
protected:
    struct stHeredero
    {
        QString sNif;
        const char* sNombre;
        const char* sParentesco;
        QDate nacimiento;
        double dPorcentaje;
    };
    const stHeredero A{NifDe(21111111), "ESPOSA#PEREZ#ANA", "CO", QDate(1958, 4, 2), 50};
    const stHeredero B{NifDe(22222222), "HIJO#PEREZ#BRUNO", "HI", QDate(1990, 6, 20), 25};
    const stHeredero C{NifDe(23333333), "HIJA#PEREZ#CLARA", "HI", QDate(1993, 9, 1), 25};

    DeclaracionCompleta()
    {
        const QString sCodigo = doc.GetCodDeclar();
        int nOrden = 0;
        for (const stHeredero* h : {&A, &B, &C})
            Participante(CONST_ROL_SUJETO_PASIVO, h->sNif, QString::fromLatin1(h->sNombre), ++nOrden,
                         {{"CDTITSUC", "H"},
                          {"CDPARENT", QLatin1String(h->sParentesco)},
                          {"CDGRUPO", "II"},
                          {"DEFECHANAC", Fecha(h->nacimiento)}});
        bd.Fila(QStringLiteral("FUBIEURB"),
                {"CDDECLAR", "NUMORDEN", "CDPROVIN", "CDMUNICI", "CDTIPVIA", "DELOCALI", "CDTIPBIE", "CDCARACTER",
                 "DEVALDEC", "CDVIVHAB", "CDPORTRA"},
                {sCodigo, 1, "28", "079", "CL", "MAYOR", "VIV", "P", 100000, "S", 100});
        bd.Fila(QStringLiteral("FUBIECB"), {"CDDECLAR", "NUMORDEN", "CDCARACTER", "DEPORCTIT", "DEENTIDAD", "DEVALDEC"},
                {sCodigo, 1, "P", 100, "BANCO", 100000});
        bd.Fila(QStringLiteral("FUBIEGDD"), {"CDDECLAR", "NUMORDEN", "DEDESC", "DEVALDEC"}, {sCodigo, 1, "GSE", 6000});
        bd.Fila(QStringLiteral("FUBIEBDL"),
                {"CDDECLAR", "NUMORDEN", "CDCARACTER", "DENIFSUJPASIVO", "DEDESC", "DEVALLEG"},
                {sCodigo, 1, "P", B.sNif, "RELOJ", 4000});
        for (const auto& [nOrdenRed, sCodigoRed, dImporte] :
             {std::tuple{1, "01", 0.0}, std::tuple{2, "06", 500.0}})
            bd.Fila(QStringLiteral("FUBIERBF"),
                    {"CDDECLAR", "NUMORDEN", "DENIFSUJPASIVO", "DEDESC", "DEVALRED", "CDCLAVE"},
                    {sCodigo, nOrdenRed, B.sNif, QLatin1String(sCodigoRed), dImporte, 0});
        doc.CargarTablasAuxiliares();
        // Intestate, spouse and children, as the succession dialog sets it.
        doc.m_sTipoSucesion = QStringLiteral("002");
        doc.CalcularTotalesAnexo2A();
        doc.CalcularTotalesAnexo5();
        doc.CalcularTotalesAnexo6();
        Repartir({A.dPorcentaje, B.dPorcentaje, C.dPorcentaje});
    }

    // A stored form-650 declaration opened again through its plug-in.
    std::unique_ptr<CTesalDoc> Abrir650(const QString& sCodigo)
    {
        QString sError;
        const CModuloModelo* pSorvik =
            CCargadorModelos::Cargar(CCargadorModelos::RutaEnPrograma(QStringLiteral("libSorvik.so")), &sError);
        EXPECT_NE(pSorvik, nullptr) << sError.toStdString();
        std::unique_ptr<CTesalDoc> pDoc(pSorvik ? pSorvik->CrearModelo() : nullptr);
        EXPECT_TRUE(pDoc && pDoc->CargarDatos(sCodigo, false, false));
        return pDoc;
    }
    // The parties of a declaration, "role NIF name" in role order.
    QStringList Partes(const QString& sCodigo)
    {
        QStringList partes;
        QSqlQuery q = bd.db().Consultar(
            QStringLiteral("SELECT CDROL, DENIF, DENOMBRE FROM PAINTERVIN WHERE CDDECLAR = ? ORDER BY CDROL"),
            {sCodigo});
        while (q.next())
            partes << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}.join(u' ');
        return partes;
    }
    static QString Importe(double d) { return Double2Currency(d, 2, true, false); }
    // The kinship reduction of group II at the accrual date, as form 650
    // reckons it.
    static double ReduccionParentesco(const stHeredero& h)
    {
        CSorvikDoc sorvik;
        return sorvik.GetReduccionParentesco(QStringLiteral("II"), h.nacimiento.toString(QStringLiteral("dd/MM/yyyy")),
                                            QStringLiteral("15/03/2024"));
    }
};

} // namespace

TEST_F(DeclaracionCompleta, CadaHerederoTieneSu650ConSusImportesYSusPartes)
{
    ASSERT_EQ(doc.GetCasilla(8011, doc.PosPag(QStringLiteral("8"))), QStringLiteral("200.000,00"));
    // Bare ownership: no.
    app.Responder({IDNO});
    ASSERT_TRUE(Generar());
    ASSERT_EQ(aCodigos.size(), 3) << Hallazgos().join(u'\n').toStdString();
    EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("¿Hay adquisiciones en nuda propiedad?")});
    EXPECT_EQ(doc.GetCasilla(188, 0), QStringLiteral("02"));

    const int p10 = doc.PosPag(QStringLiteral("10"));
    const stHeredero* herederos[] = {&A, &B, &C};
    for (int i = 0; i < 3; ++i) {
        const stHeredero& h = *herederos[i];
        SCOPED_TRACE(h.sNombre);
        const std::unique_ptr<CTesalDoc> p650 = Abrir650(aCodigos[i]);
        ASSERT_TRUE(p650);
        const auto casilla = [&](int n) { return p650->GetCasilla(n, 0); };
        const double dCuota = 200000 * h.dPorcentaje / 100;
        const double dLegado = &h == &B ? 4000 : 0;
        const double dParentesco = ReduccionParentesco(h);
        const QString sNombre = QString::fromLatin1(h.sNombre).replace(u'#', u' ');

        EXPECT_EQ(casilla(1), h.sNif);
        EXPECT_EQ(casilla(2), sNombre);
        EXPECT_EQ(casilla(15), kCausante);
        EXPECT_EQ(casilla(16), QStringLiteral("DIFUNTO PEREZ JUAN"));
        EXPECT_EQ(casilla(62), kPresentador);
        EXPECT_EQ(casilla(63), QStringLiteral("GESTOR GIL ANA"));
        EXPECT_EQ(casilla(75), QStringLiteral("600000000"));
        EXPECT_EQ(casilla(95), CodigoOficial(1));
        EXPECT_EQ(casilla(27), QStringLiteral("15/03/2024"));
        EXPECT_EQ(casilla(105), QStringLiteral("200.000,00"));
        EXPECT_EQ(casilla(129), doc.GetCasilla(CPelvanDoc::IdsCas31SujetoPasivo11(i + 1), p10));
        EXPECT_EQ(casilla(35), Importe(dCuota + dLegado));
        EXPECT_EQ(casilla(116), Importe(dCuota + dLegado));
        EXPECT_EQ(casilla(117), QStringLiteral("0,00"));
        EXPECT_EQ(casilla(147), QStringLiteral("02"));
        EXPECT_EQ(casilla(148), QStringLiteral("H"));
        EXPECT_EQ(casilla(36), Importe(dParentesco));
        // The spouse keeps the usufruct; the children take in full
        // ownership, none in bare ownership.
        EXPECT_EQ(casilla(109), &h == &A ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_EQ(casilla(108), &h == &A ? QStringLiteral("N") : QStringLiteral("S"));
        EXPECT_EQ(casilla(33), QStringLiteral("N"));
        EXPECT_EQ(Partes(aCodigos[i]),
                  QStringList({QStringLiteral("Causante ") + kCausante + QStringLiteral(" DIFUNTO#PEREZ#JUAN"),
                               QStringLiteral("Presentador ") + kPresentador + QStringLiteral(" GESTOR#GIL#ANA"),
                               QStringLiteral("Sujeto Pasivo ") + h.sNif + u' ' + QString::fromLatin1(h.sNombre)}));
    }

    // The children's theoretical base: half the estate each, the bequest,
    // less the kinship reduction and, for B, the 500,00 and half of 95 % of
    // the home.
    const std::unique_ptr<CTesalDoc> pB = Abrir650(aCodigos[1]);
    EXPECT_EQ(pB->GetCasilla(49, 0), Importe(100000 + 4000 - 500 - 47500 - ReduccionParentesco(B)));
    EXPECT_EQ(pB->GetCasilla(43, 0), QStringLiteral("500,00"));
    // The children's bare ownership of the spouse's half of the assets,
    // kept when the declaration is opened again.
    CSorvikDoc sorvik;
    const double dNuda = sorvik.CalcularNudaPropiedad(false, QStringLiteral("002"), QStringLiteral("HI"),
                                                      QStringLiteral("II"), 0.5, 200000, 2, 0, 0);
    ASSERT_GT(dNuda, 0.0);
    EXPECT_EQ(pB->GetCasilla(128, 0), Importe(dNuda));
    const std::unique_ptr<CTesalDoc> pC = Abrir650(aCodigos[2]);
    EXPECT_EQ(pC->GetCasilla(49, 0), Importe(100000 - ReduccionParentesco(C)));
    const std::unique_ptr<CTesalDoc> pA = Abrir650(aCodigos[0]);
    EXPECT_EQ(pA->GetCasilla(49, 0), QString());
}
