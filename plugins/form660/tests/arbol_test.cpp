/*
 * Checks the section tree of the form and the choice of pages to print. GetIdsArbol fills three
 * parallel lists, of ids, texts and page codes, and can build the same entries in a QTreeWidget;
 * kEntradas is the expected table. TraducirTipoPagina turns a page code into a page type, and
 * PosPag finds that type in the declaration. TieneDatos judges by certain boxes whether a page
 * holds data, and MapearPaginasImpresion is expected to list such pages for each copy, less annex
 * 10.
 */
#include "pelvanprueba.h"

#include "document/ejemplar.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

using ArbolPelvan = CPelvanTest;

// nPagina is a code, not an index: 0 marks a heading without a page, -1 to -4 stand for 2A, 2B, 3A
// and 3B, and a positive code is the type itself. nId is not unique: 9969 serves both C.1 and C.2,
// and 9982 appears under annexes 5 and 6, so an entry cannot be found by its id alone.
struct stEntrada
{
    const char* sTexto;
    int nPagina;
    int nId;
};

// The root, each annex node followed by its sections.
const stEntrada kEntradas[] = {
    {"Secciones Modelo 660A1", 0, 0},
    {"Anexo 1: Intervinientes", 0, 0},
    {"Causante", 1, 9374},
    {"Herederos/Legatarios", 1, 9382},
    {"Representante", 1, 9397},
    {"Anexo 2: Bienes inmuebles de naturaleza urbana", 0, 0},
    {"A.1.- situados en la Comunidad de Vardel", -1, 9614},
    {"A.2.- situados fuera de la Comunidad de Vardel", -2, 9627},
    {"Anexo 3: Bienes inmuebles de naturaleza rústica", 0, 0},
    {"B.1.- situados en la Comunidad de Vardel", -3, 9964},
    {"B.2.- situados fuera de la Comunidad de Vardel", -4, 10314},
    {"Anexo 4: C.- Bienes y derechos afectos a actividades empresariales y profesionales", 0, 0},
    {"C.1.- Bienes inmuebles de naturaleza urbana", 4, 9969},
    {"C.2.- Bienes inmuebles de naturaleza rústica", 4, 9969},
    {"Anexo 5:", 0, 0},
    {"D.- Cuentas bancarias", 5, 9597},
    {"E.- Valores mobiliarios negociados en mercados organizados", 5, 9979},
    {"F.- Valores mobiliarios no negociados en mercados organizados", 5, 9978},
    {"G.- Vehículos, aeronaves y embarcaciones", 5, 9980},
    {"H.- Otros bienes y derechos", 5, 9982},
    {"Anexo 6:", 0, 0},
    {"I.- Bienes adicionables al caudal hereditario", 6, 9712},
    {"J.- Bienes adicionables a la porción hereditaria individual", 6, 9718},
    {"K.- Acumulación de donaciones", 6, 9722},
    {"L.- Deudas y cargas deducibles", 6, 9726},
    {"M.- Gastos deducibles", 6, 9982},
    {"Anexo 7:", 0, 0},
    {"N1.- Exenciones fiscales comunes a todos los herederos", 7, 9884},
    {"N2.- Exención fiscal en legado o porción hereditaria individual", 7, 9883},
    {"O.- Reducciones por beneficios fiscales", 7, 9882},
    {"P.- Relación de bienes y derechos legados", 7, 9881},
    {"Anexo 8: Totales", 8, 10153},
    {"Anexo 9:", 0, 0},
    {"Q.- Contratos de seguros sobre la vida", 9, 9387},
    {"Anexo 10: Valor neto de las adquisiciones individuales", 10, 9393},
};

} // namespace

TEST_F(ArbolPelvan, LasListasLlevanCadaSeccionConSuPaginaYSuBoton)
{
    CPelvan doc;
    // One value in each list beforehand tells appending from replacing. The null tree asks for the
    // lists alone.
    QList<int> aIds = {77};
    QStringList aTextos = {QStringLiteral("antes")};
    QList<int> aPaginas = {77};
    doc.GetIdsArbol(aIds, aTextos, aPaginas, nullptr);
    doc.GetIdsArbol(aIds, aTextos, aPaginas, nullptr);

    // Appended to what the lists held, the table twice.
    const int nEntradas = int(std::size(kEntradas));
    // kEntradas has 35 entries, so two calls on top of one earlier value give 71. The sizes are
    // asserted because the loop indexes the three lists together and would otherwise run past a
    // shorter one.
    ASSERT_EQ(aTextos.size(), 1 + 2 * nEntradas);
    ASSERT_EQ(aIds.size(), aTextos.size());
    ASSERT_EQ(aPaginas.size(), aTextos.size());
    EXPECT_EQ(aTextos[0], QStringLiteral("antes"));
    for (int n = 0; n < 2 * nEntradas; ++n) {
        // The modulo compares the second half with the same table: n = 35 is the root again.
        const stEntrada& e = kEntradas[n % nEntradas];
        EXPECT_EQ(aTextos[1 + n], QString::fromUtf8(e.sTexto)) << n;
        EXPECT_EQ(aPaginas[1 + n], e.nPagina) << e.sTexto;
        EXPECT_EQ(aIds[1 + n], e.nId) << e.sTexto;
    }
}

TEST_F(ArbolPelvan, ElArbolTieneUnNodoPorAnexoConSusSeccionesAbiertas)
{
    CPelvan doc;
    QTreeWidget arbol;
    QList<int> aIds;
    QStringList aTextos;
    QList<int> aPaginas;
    doc.GetIdsArbol(aIds, aTextos, aPaginas, &arbol);

    ASSERT_EQ(arbol.topLevelItemCount(), 1);
    QTreeWidgetItem* pRaiz = arbol.topLevelItem(0);
    EXPECT_EQ(arbol.currentItem(), pRaiz);
    EXPECT_TRUE(pRaiz->font(0).bold());
    EXPECT_TRUE(pRaiz->isExpanded());
    ASSERT_EQ(pRaiz->childCount(), 10);
    // Sections of annexes 1 to 10. Annexes 8 and 10 have none and carry a page code themselves.
    // These 24 sections, the ten annexes and the root make up the 35 entries of the lists.
    const int kSecciones[] = {3, 2, 2, 2, 5, 5, 4, 0, 1, 0};
    for (int n = 0; n < pRaiz->childCount(); ++n) {
        const QTreeWidgetItem* pAnexo = pRaiz->child(n);
        SCOPED_TRACE(pAnexo->text(0).toStdString());
        EXPECT_TRUE(pAnexo->font(0).bold());
        ASSERT_EQ(pAnexo->childCount(), kSecciones[n]);
        EXPECT_EQ(pAnexo->isExpanded(), kSecciones[n] > 0);
        for (int s = 0; s < pAnexo->childCount(); ++s)
            EXPECT_FALSE(pAnexo->child(s)->font(0).bold());
    }

    // The host numbers the items in tree order: the same order as the lists.
    QStringList enArbol;
    // The iterator goes depth first, each parent before its children, so the n-th item of the tree
    // matches the n-th page code and id.
    for (QTreeWidgetItemIterator it(&arbol); *it; ++it)
        enArbol << (*it)->text(0);
    EXPECT_EQ(enArbol, aTextos);
}

TEST_F(ArbolPelvan, CadaCodigoDePaginaDaSuTipo)
{
    // The codes -4 to -1 are translated; the others tried come back as their own digits, even 0
    // and -5.
    const struct
    {
        int nCodigo;
        const char* sTipo;
    } casos[] = {{-4, "3B"}, {-3, "3A"}, {-2, "2B"}, {-1, "2A"}, {0, "0"}, {1, "1"}, {10, "10"}, {-5, "-5"}};
    CPelvan doc;
    for (const auto& caso : casos)
        EXPECT_EQ(doc.TraducirTipoPagina(caso.nCodigo), QString::fromLatin1(caso.sTipo)) << caso.nCodigo;

    // Every page code of the tree names a page of a new declaration.
    ASSERT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString()));
    for (const stEntrada& e : kEntradas) {
        if (e.nPagina == 0)
            continue;
        // A position below the page count means the type was found.
        EXPECT_LT(doc.PosPag(doc.TraducirTipoPagina(e.nPagina)), doc.GetNumPaginas()) << e.sTexto;
    }
}

TEST_F(ArbolPelvan, SoloSeImprimenLosAnexosConAlgunTotal)
{
    CPelvan doc;
    ASSERT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString()));
    // Adds at the end seven types that a new declaration lacks; with its twelve pages they make
    // nineteen.
    for (const char* sTipo : {"P1", "P2", "P3", "P4", "P5", "S1", "S2"})
        doc.CrearPagina(doc.GetNumPaginas(),
                        CTesalDoc::stPagina(doc.GetNumPaginas(), QString::fromLatin1(sTipo), 0, true));
    ASSERT_EQ(doc.GetNumPaginas(), 19);

    // Empty: only the pages without total boxes have data.
    QStringList conDatos;
    for (int n = 0; n < doc.GetNumPaginas(); ++n)
        if (doc.TieneDatos(n))
            conDatos << doc.GetPagina(n).sTipoPag;
    // These eight types count as holding data whatever their boxes say; the other eleven are the
    // ones in the table below.
    EXPECT_EQ(conDatos, QStringList({"1", "8", "10", "P1", "P4", "P5", "S1", "S2"}));
    // A page that is not there counts as holding data.
    EXPECT_TRUE(doc.TieneDatos(19));
    EXPECT_TRUE(doc.TieneDatos(-1));

    // One total box is enough, on the page itself.
    const struct
    {
        const char* sTipo;
        int nCasilla;
    } casos[] = {{"2A", 2415}, {"2B", 2615}, {"3A", 2818}, {"3B", 2908}, {"4", 4598},  {"5", 3050},
                 {"6", 3574},  {"7", 3742},  {"9", 9062},  {"P2", 9348}, {"P3", 8550}};
    // The cases follow page order, so a box written on the next page is still there when that page
    // has its turn: 2415 on page 2B must not make 2B count.
    for (const auto& caso : casos) {
        const int nPagina = doc.PosPag(QString::fromLatin1(caso.sTipo));
        EXPECT_FALSE(doc.TieneDatos(nPagina)) << caso.sTipo;
        // The box of that number on the next page does not count.
        doc.SetCasilla(caso.nCasilla, nPagina + 1, QStringLiteral("1"));
        EXPECT_FALSE(doc.TieneDatos(nPagina)) << caso.sTipo;
        // An amount of zero is enough: what matters is that the box has text, not its value.
        doc.SetCasilla(caso.nCasilla, nPagina, QStringLiteral("0,00"));
        EXPECT_TRUE(doc.TieneDatos(nPagina)) << caso.sTipo;
    }
}

TEST_F(ArbolPelvan, ElBorradorImprimeLasPaginasConDatosMenosElAnexo10)
{
    CPelvan doc;
    ASSERT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString()));
    doc.SetCasilla(2415, doc.PosPag(QStringLiteral("2A")), QStringLiteral("1.000,00"));
    // Annex 5 qualifies here through 2939, while the test above used 3050: either box is enough.
    doc.SetCasilla(2939, doc.PosPag(QStringLiteral("5")), QStringLiteral("12,00"));

    // Pages 1, 2A, 5 and 8 for two copies make eight. Annex 10 counts as holding data, yet it is
    // absent from both.
    ASSERT_EQ(doc.MapearPaginasImpresion({EJ_BORRADOR, EJ_ANEXO_INTERESADO}), 8);
    QStringList impresas;
    for (int n = 0; n < 8; ++n)
        impresas << QStringLiteral("%1/%2").arg(doc.GetPagina(doc.GetPaginaImpresion(n)).sTipoPag).arg(
                        int(doc.GetEjemplarImpresion(n)));
    // The number after the slash is the copy: one copy's pages all come before the next's, first
    // 10 for EJ_BORRADOR, then 7 for EJ_ANEXO_INTERESADO.
    EXPECT_EQ(impresas, QStringList({"1/10", "2A/10", "5/10", "8/10", "1/7", "2A/7", "5/7", "8/7"}));
}
