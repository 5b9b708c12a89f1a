#include "formaprueba.h"

namespace {

using stPagina = CTesalDoc::stPagina;

TEST(Registros, PaginaVaciaYCopiasQueCompartenCasillas)
{
    const stPagina vacia;
    EXPECT_EQ(vacia.nNumPag, -1);
    EXPECT_TRUE(vacia.sTipoPag.isEmpty());
    EXPECT_EQ(vacia.nCasRec, 0);
    EXPECT_TRUE(vacia.bVisible);
    EXPECT_EQ(vacia.pVista, nullptr);
    EXPECT_EQ(vacia.pCasillas, nullptr);
    EXPECT_FALSE(vacia.EsTipoEjemplar(EJ_ADMINISTRACION));

    CMapaCasillas casillas;
    stPagina pagina(2, QStringLiteral("10"), 3, false);
    pagina.pCasillas = &casillas;
    pagina.TipoEjemplar(EJ_INTERESADO);
    pagina.TipoEjemplar(EJ_INTERESADO);
    {
        stPagina copia = pagina;
        copia.pCasillas->insert(5, QStringLiteral("compartido"));
        copia.TipoEjemplar(EJ_BORRADOR);
    }
    EXPECT_EQ(pagina.pCasillas, &casillas);
    EXPECT_EQ(casillas.value(5), QStringLiteral("compartido"));
    EXPECT_EQ(pagina.aEjemplares, (QList<Ejemplar>{EJ_INTERESADO, EJ_INTERESADO}));
    EXPECT_FALSE(pagina.EsTipoEjemplar(EJ_BORRADOR));

    const CTesalDoc::stError error;
    EXPECT_EQ(error.nCasilla, -1);
    EXPECT_EQ(error.nPagina, -1);
    const CTesalDoc::stRegRemesa campo;
    EXPECT_FALSE(campo.bIndicador);
    EXPECT_EQ(campo.lNumReg, -1);
    EXPECT_EQ(campo.lNumOrden, -1);
}

TEST(CodigoTemporal, CifrasEnBase36)
{
    const long maximo = 78364164095L; // 36^7 - 1
    const struct {
        long valor;
        const char* codigo;
    } casos[] = {
        {0, "650X10000000T"},          {35, "650X1000000ZT"},        {36, "650X10000010T"},
        {maximo, "650X1ZZZZZZZT"},     {maximo + 1, ""},             {-1, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CTesalDoc::CodigoTemporal(c.valor, QStringLiteral("650A1"), QStringLiteral("X")),
                  QString::fromLatin1(c.codigo))
            << c.valor;
}

struct Paginas : EntornoDoc
{
    CFormaPrueba doc;

    // The type of each page, in number order.
    QStringList Tipos()
    {
        QStringList tipos;
        for (int n = 0; n < doc.GetNumPaginas(); ++n)
            tipos << doc.GetPagina(n).sTipoPag + u':' + QString::number(doc.GetPagina(n).nNumPag);
        return tipos;
    }
};

TEST_F(Paginas, InsertarAlPrincipioRenumeraYSeEncuentraPorNumero)
{
    ASSERT_TRUE(doc.AnadirPagina("1"));
    ASSERT_TRUE(doc.AnadirPagina("2"));
    ASSERT_TRUE(doc.AnadirPagina("1", 1));
    ASSERT_TRUE(doc.CrearPagina(0, stPagina(0, "2", 7, true)));

    EXPECT_EQ(doc.GetNumPaginas(), 4);
    EXPECT_EQ(Tipos(), (QStringList{"2:0", "1:1", "2:2", "1:3"}));
    EXPECT_EQ(doc.GetPagina(0).nCasRec, 7);
    EXPECT_NE(doc.GetPagina(0).pCasillas, nullptr);
    // A further page of type "2": its view comes when it is shown.
    EXPECT_EQ(doc.GetPagina(0).pVista, nullptr);
    EXPECT_EQ(doc.GetPagina(0).aEjemplares, (QList<Ejemplar>{EJ_ADMINISTRACION, EJ_BORRADOR}));

    // A type without a view, or a position beyond the end, stores nothing.
    EXPECT_FALSE(doc.CrearPagina(1, stPagina(1, "9", 0, true)));
    EXPECT_FALSE(doc.CrearPagina(6, stPagina(6, "1", 0, true)));
    EXPECT_EQ(doc.GetNumPaginas(), 4);
    EXPECT_EQ(doc.GetPagina(4).nNumPag, -1);
}

TEST_F(Paginas, EliminarDesplazaLasSiguientesYLiberaVistaYCasillas)
{
    const int vistasAntes = CFormaPrueba::s_nVistasVivas;
    for (const char* tipo : {"1", "2", "1", "2"})
        ASSERT_TRUE(doc.AnadirPagina(tipo));
    doc.SetCasilla(3, 2, QStringLiteral("de la tercera"));

    EXPECT_EQ(CFormaPrueba::s_nVistasVivas, vistasAntes + 2);

    doc.EliminarPagina(1);
    EXPECT_EQ(doc.GetNumPaginas(), 3);
    EXPECT_EQ(Tipos(), (QStringList{"1:0", "1:1", "2:2"}));
    EXPECT_EQ(doc.GetCasilla(3, 1), QStringLiteral("de la tercera"));
    EXPECT_EQ(CFormaPrueba::s_nVistasVivas, vistasAntes + 1);

    doc.EliminarPagina(7);
    EXPECT_EQ(doc.GetNumPaginas(), 3);
}

// The first page of each type gets its view at once, and the form's answer
// tells whether it knows the type; a further page of the type holds its
// boxes only until it is shown.
TEST_F(Paginas, UnaPaginaMasDeSuTipoGuardaSoloSusCasillasHastaQueSeMuestra)
{
    const int vistasAntes = CFormaPrueba::s_nVistasVivas;
    for (const char* tipo : {"1", "2", "1", "1"})
        ASSERT_TRUE(doc.AnadirPagina(tipo));
    EXPECT_EQ(CFormaPrueba::s_nVistasVivas, vistasAntes + 2);
    EXPECT_NE(doc.Vista(0), nullptr);
    EXPECT_NE(doc.Vista(1), nullptr);
    EXPECT_EQ(doc.Vista(2), nullptr);
    EXPECT_EQ(doc.Vista(3), nullptr);
    doc.SetCasilla(1, 3, QStringLiteral("cuarta"));
    EXPECT_EQ(doc.GetCasilla(1, 3), QStringLiteral("cuarta"));

    doc.MostrarPagina(3);
    ASSERT_NE(doc.Vista(3), nullptr);
    EXPECT_EQ(doc.GetVistaActual(), doc.Vista(3));
    EXPECT_EQ(CFormaPrueba::s_nVistasVivas, vistasAntes + 3);
    doc.Vista(3)->m_controles = {{1, QString()}};
    ASSERT_TRUE(doc.Vista(3)->CargarDatos());
    EXPECT_EQ(doc.Vista(3)->m_controles.value(1), QStringLiteral("cuarta"));
    doc.MostrarPagina(-1);

    // Once no page of a type holds a view, the next one of the type is made
    // with its own.
    doc.EliminarPagina(3);
    doc.EliminarPagina(0);
    EXPECT_EQ(CFormaPrueba::s_nVistasVivas, vistasAntes + 1);
    EXPECT_EQ(doc.Vista(1), nullptr);
    ASSERT_TRUE(doc.AnadirPagina("1", 1));
    EXPECT_NE(doc.Vista(2), nullptr);
    EXPECT_FALSE(doc.AnadirPagina("9"));
    EXPECT_EQ(doc.GetNumPaginas(), 3);
}

// Opened again, a declaration of several pages of a type makes one view a
// type and every page takes its boxes.
TEST_F(Paginas, AlAbrirseSoloLaPrimeraPaginaDeCadaTipoTieneVista)
{
    CFormaPrueba guardada;
    ASSERT_TRUE(guardada.NuevosDatos("1", "1", "2024", ""));
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(guardada.AnadirPagina("1", n));
        guardada.SetCasilla(2, n + 1, QStringLiteral("ocurrencia %1").arg(n));
    }
    ASSERT_TRUE(guardada.SalvarDatos());

    const int vistasAntes = CFormaPrueba::s_nVistasVivas;
    ASSERT_TRUE(doc.CargarDatos(guardada.GetCodDeclar(), true, false));
    EXPECT_EQ(Tipos(), (QStringList{"1:0", "2:1", "1:2", "1:3", "1:4"}));
    EXPECT_EQ(CFormaPrueba::s_nVistasVivas, vistasAntes + 2);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(doc.GetCasilla(2, n + 1), QStringLiteral("ocurrencia %1").arg(n));
    doc.SetCasilla(2, 4, QStringLiteral("cambiada"));
    ASSERT_TRUE(doc.SalvarDatos());
    EXPECT_EQ(Valor("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND CDCASILLA = '002' AND CDCASREC = '003'",
                    {doc.GetCodDeclar()}),
              QStringLiteral("cambiada"));
    EXPECT_TRUE(Mensajes().isEmpty());
}

// The host's annex commands: a further page of the current type after the
// last one of its type, shown; the current page removed while another of its
// type stays, the later ones of its type coming down one occurrence.
TEST_F(Paginas, PaginasDeAnexoAnadidasYQuitadas)
{
    ASSERT_TRUE(doc.NuevosDatos("1", "1", "2024", ""));
    ASSERT_TRUE(doc.AnadirPagina("1", 1));
    doc.MostrarPagina(0);
    doc.SetCasilla(1, 2, QStringLiteral("segunda"));
    const auto ocurrencias = [this] {
        QStringList aPaginas;
        for (int n = 0; n < doc.GetNumPaginas(); ++n)
            aPaginas << doc.GetPagina(n).sTipoPag + u'/' + QString::number(doc.GetPagina(n).nCasRec);
        return aPaginas;
    };

    ASSERT_TRUE(doc.AnadirPaginaAnexo());
    EXPECT_EQ(ocurrencias(), (QStringList{"1/0", "2/0", "1/1", "1/2"}));
    EXPECT_EQ(doc.GetNumPaginaAct(), 3);
    EXPECT_TRUE(doc.EstaModificado());
    doc.SetCasilla(1, 3, QStringLiteral("tercera"));

    ASSERT_TRUE(doc.IrPagina(2));
    ASSERT_TRUE(doc.QuitarPaginaAnexo());
    EXPECT_EQ(ocurrencias(), (QStringList{"1/0", "2/0", "1/1"}));
    EXPECT_EQ(doc.GetNumPaginaAct(), 1);
    EXPECT_EQ(doc.GetCasilla(1, 2), QStringLiteral("tercera"));

    // The only page of its type stays; a read-only declaration changes none.
    EXPECT_FALSE(doc.QuitarPaginaAnexo());
    CFormaPrueba consulta;
    ASSERT_TRUE(consulta.CargarDatos(DeclaracionGuardada(), false, false));
    consulta.MostrarPagina(0);
    EXPECT_FALSE(consulta.AnadirPaginaAnexo());
    EXPECT_FALSE(consulta.QuitarPaginaAnexo());
    EXPECT_EQ(consulta.GetNumPaginas(), 2);
}

// A record is a copy: written back after its page got or lost a view, it
// keeps the view the document holds.
TEST_F(Paginas, UnaCopiaAntiguaNoCambiaLaVistaDeSuPagina)
{
    ASSERT_TRUE(doc.NuevosDatos("1", "1", "2024", ""));
    ASSERT_TRUE(doc.AnadirPagina("1", 1));
    ASSERT_TRUE(doc.AnadirPagina("1", 2));
    doc.MostrarPagina(0);
    stPagina copia = doc.GetPagina(2);
    ASSERT_EQ(copia.pVista, nullptr);
    ASSERT_TRUE(doc.IrPagina(2));
    IVistaPagina* pVista = doc.GetVistaActual();
    ASSERT_NE(pVista, nullptr);
    copia.bVisible = false;
    doc.SetPagina(2, copia);
    EXPECT_EQ(doc.GetPagina(2).pVista, pVista);
    EXPECT_FALSE(doc.GetPagina(2).bVisible);

    // No page carries the number: nothing is stored.
    doc.SetPagina(4, copia);
    doc.SetPagina(-1, copia);
    EXPECT_EQ(doc.GetNumPaginas(), 4);
    EXPECT_EQ(doc.GetPagina(4).nNumPag, -1);
}

// A view made when its page is shown stays while the page is among the last
// pages left, then goes; what was typed on it is in the page's boxes, and
// the page gets a view again when shown. The first page of each type keeps
// the view it was made with.
TEST_F(Paginas, LaVistaDeUnaPaginaDejadaSeVaTrasOtrasYSusCasillasQuedan)
{
    ASSERT_TRUE(doc.NuevosDatos("1", "1", "2024", ""));
    for (int n = 1; n <= 8; ++n)
        ASSERT_TRUE(doc.AnadirPagina("1", n));
    const int vistasAntes = CFormaPrueba::s_nVistasVivas;
    doc.MostrarPagina(0);
    IVistaPagina* pPrimera = doc.Vista(0);
    ASSERT_TRUE(doc.IrPagina(2));
    doc.Vista(2)->m_controles = {{1, QStringLiteral("tecleado")}};
    for (int n = 3; n <= 7; ++n)
        ASSERT_TRUE(doc.IrPagina(n));
    // Left for five pages, page 2 lost its view; the four pages left last
    // and the page shown hold theirs.
    EXPECT_EQ(doc.Vista(2), nullptr);
    for (int n = 3; n <= 7; ++n)
        EXPECT_NE(doc.Vista(n), nullptr) << n;
    EXPECT_EQ(CFormaPrueba::s_nVistasVivas, vistasAntes + 5);
    EXPECT_EQ(doc.GetCasilla(1, 2), QStringLiteral("tecleado"));

    // Moving between a few pages keeps their views.
    CVistaPrueba* pQuinta = doc.Vista(5);
    for (int n : {5, 7, 5, 6, 7})
        ASSERT_TRUE(doc.IrPagina(n));
    EXPECT_EQ(doc.Vista(5), pQuinta);
    EXPECT_EQ(CFormaPrueba::s_nVistasVivas, vistasAntes + 5);

    ASSERT_TRUE(doc.IrPagina(2));
    ASSERT_NE(doc.Vista(2), nullptr);
    doc.Vista(2)->m_controles = {{1, QString()}};
    ASSERT_TRUE(doc.Vista(2)->CargarDatos());
    EXPECT_EQ(doc.Vista(2)->m_controles.value(1), QStringLiteral("tecleado"));
    for (int n = 0; n <= 8; ++n)
        ASSERT_TRUE(doc.IrPagina(n));
    EXPECT_EQ(doc.Vista(0), pPrimera);
    EXPECT_NE(doc.Vista(1), nullptr);
    EXPECT_EQ(CFormaPrueba::s_nVistasVivas, vistasAntes + 5);

    ASSERT_TRUE(doc.SalvarDatos());
    EXPECT_EQ(Valor("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND CDCASILLA = '001' AND CDCASREC = '001'",
                    {doc.GetCodDeclar()}),
              QStringLiteral("tecleado"));
}

// The pages left follow their page through insertions and removals before
// them: the view that goes is the one of the page left longest ago.
TEST_F(Paginas, LasPaginasDejadasSiguenASuPaginaAlInsertarYQuitar)
{
    ASSERT_TRUE(doc.NuevosDatos("1", "1", "2024", ""));
    for (int n = 1; n <= 8; ++n)
        ASSERT_TRUE(doc.AnadirPagina("1", n));
    // Occurrence k of type "1" is a page after the first two.
    const auto vista = [&](int nCasRec) {
        for (int n = 2; n < doc.GetNumPaginas(); ++n)
            if (doc.GetPagina(n).nCasRec == nCasRec)
                return doc.Vista(n);
        ADD_FAILURE() << "no occurrence " << nCasRec;
        return static_cast<CVistaPrueba*>(nullptr);
    };
    doc.MostrarPagina(9);
    for (int n = 8; n >= 5; --n)
        ASSERT_TRUE(doc.IrPagina(n));
    // Shown: occurrence 4; left last: 5, 6, 7, 8.
    ASSERT_TRUE(doc.CrearPagina(6, stPagina(6, "1", 9, true)));
    doc.EliminarPagina(8); // occurrence 6
    ASSERT_EQ(doc.GetPagina(5).nCasRec, 4);

    ASSERT_TRUE(doc.IrPagina(2)); // occurrence 1; left: 4, 5, 7, 8
    for (int nCasRec : {4, 5, 7, 8})
        EXPECT_NE(vista(nCasRec), nullptr) << nCasRec;
    ASSERT_TRUE(doc.IrPagina(3)); // occurrence 2; 8 goes
    EXPECT_EQ(vista(8), nullptr);
    for (int nCasRec : {1, 2, 4, 5, 7})
        EXPECT_NE(vista(nCasRec), nullptr) << nCasRec;
    EXPECT_EQ(vista(9), nullptr);
}

TEST_F(Paginas, NumeracionDePaginasVisibles)
{
    ASSERT_TRUE(doc.AnadirPagina("1"));
    ASSERT_TRUE(doc.AnadirPagina("2", 0, false));
    ASSERT_TRUE(doc.AnadirPagina("1", 1));

    const struct {
        int actual, numVisible, maxVisibles, visible2, primera, anterior, siguiente, ultima;
    } casos[] = {
        {2, 2, 2, 2, 0, 0, -1, -1},
        {0, 1, 2, 2, -1, -1, 2, 2},
        {1, 1, 2, 2, 0, 0, 2, 2},
        {-1, 0, 2, -1, -1, -1, -1, -1},
    };
    for (const auto& c : casos) {
        doc.MostrarPagina(c.actual);
        EXPECT_EQ(doc.GetNumPagVisible(), c.numVisible) << c.actual;
        EXPECT_EQ(doc.GetMaxPagsVisibles(), c.maxVisibles) << c.actual;
        EXPECT_EQ(doc.PagVisible2NumPag(2), c.visible2) << c.actual;
        EXPECT_EQ(doc.PrimeraPagVisible(), c.primera) << c.actual;
        EXPECT_EQ(doc.AnteriorPagVisible(), c.anterior) << c.actual;
        EXPECT_EQ(doc.SiguientePagVisible(), c.siguiente) << c.actual;
        EXPECT_EQ(doc.UltimaPagVisible(), c.ultima) << c.actual;
    }
    doc.MostrarPagina(0);
    doc.MostrarTituloVentana();
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Modelo 650A1 - Página 1 de 2"));
}

TEST_F(Paginas, EscriturasMarcanModificadoSoloConPaginaActual)
{
    ASSERT_TRUE(doc.AnadirPagina("1"));
    ASSERT_TRUE(doc.AnadirPagina("2"));

    doc.SetCasilla(1, 0, QStringLiteral("a"));
    doc.SetCasilla(10, 1, 1234.5, 2);
    doc.SetCasilla(11, 1, QDateTime(QDate(2024, 3, 5), QTime(17, 30)));
    EXPECT_FALSE(doc.EstaModificado());
    EXPECT_EQ(doc.GetCasilla(10, 1), QStringLiteral("1.234,50"));
    EXPECT_EQ(doc.GetCasilla(11, 1), QStringLiteral("05/03/2024"));

    doc.MostrarPagina(0);
    doc.SetCasilla(1, QStringLiteral("a")); // same value
    EXPECT_FALSE(doc.EstaModificado());
    doc.SetCasilla(12, 1, QStringLiteral("")); // missing counts as empty, and stays missing
    EXPECT_FALSE(doc.EstaModificado());
    EXPECT_FALSE(doc.GetPagina(1).pCasillas->contains(12));
    doc.SetCasilla(12, 1, QStringLiteral("b")); // another page than the current one
    EXPECT_TRUE(doc.EstaModificado());

    QString fuera = QStringLiteral("sin tocar");
    doc.GetCasilla(3, fuera);
    EXPECT_EQ(fuera, QStringLiteral("sin tocar"));
    doc.GetCasilla(1, fuera);
    EXPECT_EQ(fuera, QStringLiteral("a"));
    EXPECT_EQ(doc.GetCasilla(1, -1), QStringLiteral("a"));

    stPagina destino = doc.GetPagina(1);
    doc.ReplicarCasilla(doc.GetPagina(0), destino, 1);
    doc.CopiarCasilla(doc.GetPagina(0), destino, 2, 3);
    EXPECT_EQ(doc.GetCasilla(1, 1), QStringLiteral("a"));
    // A box without a value gives none.
    EXPECT_FALSE(doc.GetPagina(1).pCasillas->contains(3));
    doc.SetCasilla(3, 1, QStringLiteral("c"));
    doc.CopiarCasilla(doc.GetPagina(0), destino, 2, 3);
    EXPECT_EQ(doc.GetPagina(1).pCasillas->value(3, QStringLiteral("<ninguno>")), QString());
}

TEST_F(Paginas, CasillasDePaginasQueNoExistenNoFallan)
{
    // Without any page, and then past the last page, with and without a
    // current page that does not exist.
    for (int paginas = 0; paginas < 2; ++paginas) {
        for (int actual : {-1, 5}) {
            doc.MostrarPagina(actual);
            doc.SetCasilla(1, QStringLiteral("x"));
            doc.SetCasilla(1, 3, QStringLiteral("x"));
            doc.SetCasilla(1, -1, 2.5, 2);
            EXPECT_EQ(doc.GetCasilla(1, -1), QString());
            EXPECT_EQ(doc.GetCasilla(1, 3), QString());
            QString fuera = QStringLiteral("igual");
            doc.GetCasilla(1, fuera);
            EXPECT_EQ(fuera, QStringLiteral("igual"));
            EXPECT_EQ(doc.GetTipoPaginaAct(), QString());
            EXPECT_EQ(doc.GetVistaActual(), nullptr);
            EXPECT_FALSE(doc.EstaModificado());
        }
        ASSERT_TRUE(doc.AnadirPagina("1"));
    }
}

TEST_F(Paginas, TextosDeVariosValoresConElSeparadorDelMomento)
{
    QString cadena;
    doc.GenerarCadBD(cadena, "A", "B", "C");
    EXPECT_EQ(cadena, QStringLiteral("A#B#C"));
    QString a, b, c;
    doc.ExtraerCadBD(cadena, a, b, c);
    EXPECT_EQ(QStringList({a, b, c}), QStringList({"A", "B", "C"}));
    doc.ExtraerCadBD(QStringLiteral("uno#dos#tres"), a, b);
    EXPECT_EQ(QStringList({a, b}), QStringList({"uno", "dos#tres"}));
    EXPECT_EQ(doc.QuitarSep(QStringLiteral("A#B")), QStringLiteral("A B"));

    // A changed parameter counts at once; an empty one separates nothing.
    db().Execute(QStringLiteral("UPDATE PAPARSIS SET CDVALOR = '|' WHERE CDPARSIS = 'CPSEPCAM'"));
    doc.GenerarCadBD(cadena, "A", "B", "C");
    EXPECT_EQ(cadena, QStringLiteral("A|B|C"));
    db().Execute(QStringLiteral("UPDATE PAPARSIS SET CDVALOR = '' WHERE CDPARSIS = 'CPSEPCAM'"));
    doc.ExtraerCadBD(QStringLiteral("A#B"), a, b, c);
    EXPECT_EQ(QStringList({a, b, c}), QStringList({"A#B", "", ""}));
    EXPECT_EQ(doc.QuitarSep(QStringLiteral("A#B")), QStringLiteral("A#B"));
}

TEST(Ayudas, TruncarDatoPartePorBlancos)
{
    const struct {
        const char* texto;
        int ancho;
        const char* resultado;
    } casos[] = {
        {"uno dos tres", 3, "uno\ndos\ntres"},
        {"uno dos tres", 5, "uno dos\ntres"},
        {"sinblancos", 2, "sinblancos"},
        {"a b c", 0, "a\nb\nc"},
    };
    for (const auto& c : casos) {
        QString texto = QString::fromLatin1(c.texto);
        EXPECT_TRUE(CTesalDoc::TruncarDato(texto, c.ancho));
        EXPECT_EQ(texto, QString::fromLatin1(c.resultado)) << c.texto;
    }
}

} // namespace
