// A declaration opened again as the program opens it: loaded, then its
// participants and annexes read again from their tables.
#include "generacionprueba.h"

#include "foundation/fechasmoneda.h"

#include <QSqlRecord>
#include <memory>

namespace {

class Reapertura : public CGeneracionTest
{
protected:
    // The declaration as the program opens it: loaded for editing or
    // read-only, then its participants and annexes read again.
    std::unique_ptr<CPelvan> Abrir(bool bEdicion)
    {
        auto pDoc = std::make_unique<CPelvan>();
        EXPECT_TRUE(pDoc->CargarDatos(doc.GetCodDeclar(), bEdicion, false));
        pDoc->CargarTablasAuxiliares();
        return pDoc;
    }

    // Every row the declaration keeps, table by table, its columns' texts
    // joined; the header without its times.
    QStringList Filas()
    {
        QStringList filas{QStringLiteral("FUDECLAR ")
                          + bd.Valor(QStringLiteral("SELECT CDMODELO || ' ' || CDESTADO FROM FUDECLAR "
                                                    "WHERE CDDECLAR = ?"),
                                     {doc.GetCodDeclar()})};
        for (const QString& sTabla : CTesalDoc::TablasCodDecl()) {
            QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT * FROM %1 WHERE CDDECLAR = ?").arg(sTabla),
                                            {doc.GetCodDeclar()});
            while (q.next()) {
                QStringList columnas{sTabla};
                for (int i = 0; i < q.record().count(); ++i)
                    columnas << q.record().fieldName(i) + u'=' + q.value(i).toString();
                filas << columnas.join(u'|');
            }
        }
        filas.sort();
        return filas;
    }

    // The stored boxes that the document does not hold as stored, and the
    // boxes it holds that are not stored: "box/occurrence stored|held".
    QStringList Diferencias(const CPelvan& abierta)
    {
        QMap<QString, QString> guardadas;
        QSqlQuery q = bd.db().Consultar(
            QStringLiteral("SELECT CDCASILLA, CDCASREC, DEVALOR FROM FUDETADE WHERE CDDECLAR = ?"),
            {doc.GetCodDeclar()});
        while (q.next())
            guardadas.insert(Clave(q.value(0).toInt(), q.value(1).toInt()), q.value(2).toString());
        // A box of several pages of one occurrence is stored from the first.
        QMap<QString, QString> tenidas;
        for (int n = 0; n < abierta.GetNumPaginas(); ++n) {
            const CTesalDoc::stPagina pagina = abierta.GetPagina(n);
            if (!pagina.pCasillas)
                continue;
            for (auto it = pagina.pCasillas->constBegin(); it != pagina.pCasillas->constEnd(); ++it)
                if (const QString sClave = Clave(it.key(), pagina.nCasRec); !tenidas.contains(sClave))
                    tenidas.insert(sClave, it.value());
        }
        QStringList diferencias;
        for (const QString& sClave : QSet<QString>(guardadas.keyBegin(), guardadas.keyEnd())
                                         .unite(QSet<QString>(tenidas.keyBegin(), tenidas.keyEnd()))
                                         .values())
            if (guardadas.value(sClave, kNinguna) != tenidas.value(sClave, kNinguna))
                diferencias << sClave + u' ' + guardadas.value(sClave, kNinguna) + u'|'
                                   + tenidas.value(sClave, kNinguna);
        diferencias.sort();
        return diferencias;
    }
    // The rows of one list that the other does not have, "-" before those
    // only in the first.
    static QStringList Cambios(const QStringList& antes, const QStringList& despues)
    {
        QStringList cambios;
        for (const QString& sFila : antes)
            if (!despues.contains(sFila))
                cambios << u'-' + sFila;
        for (const QString& sFila : despues)
            if (!antes.contains(sFila))
                cambios << u'+' + sFila;
        return cambios;
    }
    static QString Clave(int nCasilla, int nCasRec) { return QStringLiteral("%1/%2").arg(nCasilla).arg(nCasRec); }
    static inline const QString kNinguna = QStringLiteral("<ninguna>");

    // The codes the validation finds, in order.
    static QStringList Codigos(CPelvanDoc& d)
    {
        QList<CTesalDoc::stError> aErrores;
        d.Validar(aErrores);
        QStringList codigos;
        for (const CTesalDoc::stError& e : aErrores)
            codigos << e.sCodigo;
        return codigos;
    }
    // The payload of each annex-10 page.
    static QStringList SimbolosAnexo10(CPelvan& d)
    {
        QStringList simbolos;
        for (int n : d.PaginasTipo(QStringLiteral("10")))
            simbolos << d.GenerarCodigoPDF417(n);
        return simbolos;
    }

    // The declaration saved, opened again for editing and saved again: it
    // comes back as it was stored, with its succession record, the same
    // findings and the same rows; read-only it builds the same annex-10
    // symbols.
    void GuardarYReabrir()
    {
        ASSERT_TRUE(doc.SalvarDatos());
        const QStringList filas = Filas();
        const QStringList codigos = Codigos(doc);
        for (const char* sCodigo : {"660A100007", "660A100009"})
            ASSERT_FALSE(codigos.contains(QLatin1String(sCodigo))) << sCodigo;
        {
            const std::unique_ptr<CPelvan> pAbierta = Abrir(true);
            EXPECT_EQ(Diferencias(*pAbierta), QStringList());
            EXPECT_EQ(pAbierta->m_bSucesionTestada, doc.m_bSucesionTestada);
            EXPECT_EQ(pAbierta->m_sTipoSucesion, doc.m_sTipoSucesion);
            EXPECT_EQ(pAbierta->m_bControlReparto, doc.m_bControlReparto);
            EXPECT_EQ(pAbierta->m_bEdicionImportes, doc.m_bEdicionImportes);
            EXPECT_EQ(Codigos(*pAbierta), codigos);
            ASSERT_TRUE(pAbierta->SalvarDatos());
            EXPECT_EQ(Cambios(filas, Filas()), QStringList());
        }
        const std::unique_ptr<CPelvan> pLectura = Abrir(false);
        EXPECT_EQ(Diferencias(*pLectura), QStringList());
        EXPECT_EQ(Cambios(SimbolosAnexo10(doc), SimbolosAnexo10(*pLectura)), QStringList());
    }

    // The percentage of an annex-10 heir typed on page 10, the heir's part
    // of the estate following it.
    void TeclearPorcentaje(int nHeredero, const QString& sPorcentaje)
    {
        const int n10 = doc.PosPag(QStringLiteral("10"));
        const int nBase = Pelvan::Anexo10::CasillaBase(nHeredero);
        doc.SetModImporte(doc.GetCasilla(nBase, n10), doc.GetCasilla(nBase - 1, n10), false);
        doc.SetCasilla(CPelvanDoc::IdsCas31SujetoPasivo11(nHeredero), n10, sPorcentaje);
        doc.CalcularValoresNetos();
    }
};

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
        const std::unique_ptr<CPelvan> pAbierta = Abrir(bEdicion);
        for (const auto& t : totales)
            EXPECT_EQ(pAbierta->GetCasilla(t.nCasilla, pAbierta->PosPag(QString::fromLatin1(t.sTipo))),
                      QLatin1String(t.sTotal))
                << t.nCasilla;
    }
}

// A spouse and two children without a will: the succession dialog's case
// and portions, the spouse's by age.
TEST_F(Reapertura, ConyugeEHijosVuelvenConSusPorcentajesYSuSucesion)
{
    const struct
    {
        int nNumero;
        const char* sParentesco;
        QDate nacimiento;
    } familia[] = {{21111111, "CO", QDate(1952, 4, 2)}, {22222222, "HI", QDate(1980, 6, 20)},
                   {23333333, "HI", QDate(1983, 9, 1)}};
    int nOrden = 0;
    for (const auto& f : familia)
        SujetoPasivo(NifDe(f.nNumero), ++nOrden, QStringLiteral("H"), QLatin1String(f.sParentesco),
                     {{"CDGRUPO", "II"}, {"DEFECHANAC", Fecha(f.nacimiento)}});
    bd.Fila(QStringLiteral("FUBIECB"), {"CDDECLAR", "NUMORDEN", "CDCARACTER", "DEPORCTIT", "DEENTIDAD", "DEVALDEC"},
            {doc.GetCodDeclar(), 1, "P", 100, "BANCO", 100000});
    doc.CargarTablasAuxiliares();
    doc.CalcularTotalesAnexo5();
    doc.ReplicarDatos();
    doc.m_sTipoSucesion = doc.ActualizarCaracSucesion(false);
    ASSERT_EQ(doc.m_sTipoSucesion, QStringLiteral("002"));
    const int n10 = doc.PosPag(QStringLiteral("10"));
    for (int nSlot : {1, 2, 3})
        ASSERT_FALSE(doc.GetCasilla(CPelvanDoc::IdsCas31SujetoPasivo11(nSlot), n10).isEmpty()) << nSlot;

    GuardarYReabrir();
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT CDTIPSUC FROM FUCARSUC WHERE CDDECLAR = ?"), {doc.GetCodDeclar()}),
              QStringLiteral("002"));
}

// The unticked marks a shown page stores in the rows it leaves empty, on
// the second annex-1 page (its third and fourth heirs' slots) and in annex
// 2A's rows past its one property, come back after the annexes are built
// again from their rows.
TEST_F(Reapertura, LasMarcasDeLasFilasVaciasVuelvenTrasReconstruirLosAnexos)
{
    bd.Fila(QStringLiteral("FUBIEURB"),
            {"CDDECLAR", "NUMORDEN", "CDPROVIN", "CDMUNICI", "CDTIPVIA", "DELOCALI", "CDTIPBIE", "CDCARACTER",
             "DEVALDEC", "CDPORTRA"},
            {doc.GetCodDeclar(), 1, "28", "079", "CL", "MAYOR", "VIV", "G", 90000, 100});
    Herederos(6);
    const QList<int> aAnexo1 = Paginas(QStringLiteral("1"));
    ASSERT_EQ(aAnexo1.size(), 2);
    const int n2A = doc.PosPag(QStringLiteral("2A"));
    const std::pair<int, QList<int>> marcas[] = {
        {aAnexo1[1], {151, 152, 153, 154, 163, 164, 165, 166}},
        {n2A, {2303, 2304, 2307, 2308, 2379, 2380, 2391, 2392, 2403, 2404}},
    };
    for (const auto& [nPagina, aCasillas] : marcas)
        for (int nCasilla : aCasillas) {
            ASSERT_TRUE(doc.GetCasilla(nCasilla, nPagina).isEmpty()) << nCasilla;
            doc.SetCasillaPorDefecto(nCasilla, nPagina, CONST_NO);
        }
    GuardarYReabrir();
}

// "Otros casos" of a succession without a will: the shares typed by hand.
TEST_F(Reapertura, UnRepartoTecleadoVuelveConSusCuotas)
{
    Herederos(2);
    doc.m_bSucesionTestada = false;
    doc.m_sTipoSucesion = QStringLiteral("013");
    doc.m_bControlReparto = doc.m_bEdicionImportes = true;
    TeclearPorcentaje(1, QStringLiteral("60"));
    TeclearPorcentaje(2, QStringLiteral("40"));
    const int n10 = doc.PosPag(QStringLiteral("10"));
    ASSERT_EQ(doc.GetCasilla(1947, n10), QStringLiteral("61.800,00"));
    ASSERT_EQ(doc.GetCasilla(1937, n10), QStringLiteral("41.200,00"));

    GuardarYReabrir();
}

// More heirs than four pairs of pages hold: six of each, the last heir's
// share on the sixth annex-10 page.
TEST_F(Reapertura, VeintiunHerederosVuelvenEnSusSeisPaginasDelAnexo10)
{
    Herederos(21);
    ASSERT_EQ(Paginas(QStringLiteral("10")).size(), 6);
    GuardarYReabrir();
    const std::unique_ptr<CPelvan> pAbierta = Abrir(true);
    const QList<int> aPaginas10 = pAbierta->PaginasTipo(QStringLiteral("10"));
    ASSERT_EQ(aPaginas10.size(), 6);
    EXPECT_EQ(pAbierta->GetCasilla(1950, aPaginas10.last()), Nif(21));
    EXPECT_EQ(pAbierta->GetCasilla(1948, aPaginas10.last()), Double2Currency(100.0 / 21, 25, true, false));
}

// A generated declaration opens read-only with every box it stored, the
// presentation date and class of liquidation of the generation and page 1's
// document-date choice among them (each stored box loads only on a page
// type the model gives it): annex 10 builds the symbol it was generated
// with.
TEST_F(Reapertura, LaDeclaracionGeneradaVuelveEnteraConSuSimboloDelAnexo10)
{
    Herederos(2);
    doc.m_sTipoSucesion = QStringLiteral("001");
    // A private document whose date is not chosen yet, as page 1 leaves it.
    doc.SetCasilla(187, 0, QStringLiteral("NO"));
    ASSERT_TRUE(Generar());
    ASSERT_EQ(aCodigos.size(), 2) << Hallazgos().join(u'\n').toStdString();
    for (int nCasilla : {2, 183, 187})
        ASSERT_FALSE(doc.GetCasilla(nCasilla, 0).isEmpty()) << nCasilla;

    const std::unique_ptr<CPelvan> pAbierta = Abrir(false);
    EXPECT_FALSE(pAbierta->EsModoEdicion());
    EXPECT_EQ(Diferencias(*pAbierta), QStringList());
    const QStringList simbolos = SimbolosAnexo10(doc);
    ASSERT_EQ(simbolos.size(), 1);
    EXPECT_TRUE(simbolos[0].contains(u"#50,0000000000000000000000000#")) << qPrintable(simbolos[0]);
    EXPECT_EQ(SimbolosAnexo10(*pAbierta), simbolos);
}
