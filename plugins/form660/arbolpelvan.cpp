/*
 * Keeps two fixed tables about the declaration's pages and answers from them. GetIdsArbol walks
 * the section table once, filling three parallel lists and, when a tree widget is passed, the tree
 * itself. TraducirTipoPagina turns a page number such as those in that table into the page type
 * text. TieneDatos looks up a page's type in the second table and reads the boxes listed there to
 * tell whether the page holds data.
 */
#include "form660/pelvandoc.h"
#include "form660/paginaspelvan.h"

#include <QTreeWidget>
#include <algorithm>
#include <initializer_list>

using namespace Pelvan;

namespace {

// One entry of the section tree: the root, an annex node under it or a
// section under the annex node before it; the page to show and the button
// to click there. `bAbrir` expands the entry's branch once it is in.
struct stEntradaArbol
{
    enum Nivel { Raiz, Anexo, Seccion };
    Nivel nivel;
    const char* sTexto;
    int nPagina;
    int nIdControl;
    bool bAbrir = false;
};

using E = stEntradaArbol;
// Order matters: the tree is built in one pass, so the root comes first and each annex before its
// sections; otherwise a section would hang from the previous annex or from a null parent. Position
// is what tells entries apart, since C.1 and C.2 both give page 4 and control 9969. Annexes 8 and
// 10 have no sections and carry their own page and control.
const stEntradaArbol kEntradasArbol[] = {
    {E::Raiz, "Secciones Modelo 660A1", 0, 0},
    {E::Anexo, "Anexo 1: Intervinientes", 0, 0},
    {E::Seccion, "Causante", 1, 9374},
    {E::Seccion, "Herederos/Legatarios", 1, 9382},
    {E::Seccion, "Representante", 1, 9397, true},
    {E::Anexo, "Anexo 2: Bienes inmuebles de naturaleza urbana", 0, 0},
    {E::Seccion, "A.1.- situados en la Comunidad de Vardel", CPelvanDoc::COD_PAGINA_2A, 9614},
    {E::Seccion, "A.2.- situados fuera de la Comunidad de Vardel", CPelvanDoc::COD_PAGINA_2B, 9627, true},
    {E::Anexo, "Anexo 3: Bienes inmuebles de naturaleza rústica", 0, 0},
    {E::Seccion, "B.1.- situados en la Comunidad de Vardel", CPelvanDoc::COD_PAGINA_3A, 9964},
    {E::Seccion, "B.2.- situados fuera de la Comunidad de Vardel", CPelvanDoc::COD_PAGINA_3B, 10314, true},
    {E::Anexo, "Anexo 4: C.- Bienes y derechos afectos a actividades empresariales y profesionales", 0, 0},
    {E::Seccion, "C.1.- Bienes inmuebles de naturaleza urbana", 4, 9969},
    {E::Seccion, "C.2.- Bienes inmuebles de naturaleza rústica", 4, 9969, true},
    {E::Anexo, "Anexo 5:", 0, 0},
    {E::Seccion, "D.- Cuentas bancarias", 5, 9597},
    {E::Seccion, "E.- Valores mobiliarios negociados en mercados organizados", 5, 9979},
    {E::Seccion, "F.- Valores mobiliarios no negociados en mercados organizados", 5, 9978},
    {E::Seccion, "G.- Vehículos, aeronaves y embarcaciones", 5, 9980},
    {E::Seccion, "H.- Otros bienes y derechos", 5, 9982, true},
    {E::Anexo, "Anexo 6:", 0, 0},
    {E::Seccion, "I.- Bienes adicionables al caudal hereditario", 6, 9712},
    {E::Seccion, "J.- Bienes adicionables a la porción hereditaria individual", 6, 9718},
    {E::Seccion, "K.- Acumulación de donaciones", 6, 9722},
    {E::Seccion, "L.- Deudas y cargas deducibles", 6, 9726},
    {E::Seccion, "M.- Gastos deducibles", 6, 9982, true},
    {E::Anexo, "Anexo 7:", 0, 0},
    {E::Seccion, "N1.- Exenciones fiscales comunes a todos los herederos", 7, 9884},
    {E::Seccion, "N2.- Exención fiscal en legado o porción hereditaria individual", 7, 9883},
    {E::Seccion, "O.- Reducciones por beneficios fiscales", 7, 9882},
    {E::Seccion, "P.- Relación de bienes y derechos legados", 7, 9881, true},
    {E::Anexo, "Anexo 8: Totales", 8, 10153},
    {E::Anexo, "Anexo 9:", 0, 0},
    {E::Seccion, "Q.- Contratos de seguros sobre la vida", 9, 9387, true},
    {E::Anexo, "Anexo 10: Valor neto de las adquisiciones individuales", 10, 9393, true},
};

// The boxes of each page type whose values are printed: a page of the type
// with all of them empty is left out of the print.
struct stCasillasDatos
{
    const QString& sTipo;
    std::initializer_list<int> casillas;
};
const stCasillasDatos kCasillasDatos[] = {
    {kPagina2A, {2415}},
    {kPagina2B, {2615}},
    {kPagina3A, {2818}},
    {kPagina3B, {2908}},
    {kPagina4, {4598}},
    {kPagina5, {2939, 2970, 3005, 3032, 3050}},
    {kPagina6, {3517, 3535, 3548, 3567, 3574}},
    {kPagina7, {3718, 3741, 3742, 3806}},
    {kPagina9, {9002, 9022, 9042, 9062}},
    {kPaginaP2, {9300, 9324, 9348}},
    {kPaginaP3, {8550, 8570, 8582}},
};

void Resaltar(QTreeWidgetItem* pElemento)
{
    // The item hands out a copy of its font, so the bold one has to be set back; family and size
    // stay as they were.
    QFont fuente = pElemento->font(0);
    fuente.setBold(true);
    pElemento->setFont(0, fuente);
}

} // namespace

// Appends to the lists without clearing them: an index means the same entry in all three only if
// they arrive with equal lengths.
void CPelvanDoc::GetIdsArbol(QList<int>& aIds, QStringList& aTextos, QList<int>& aPaginas, QTreeWidget* pArbol)
{
    QTreeWidgetItem* pRaiz = nullptr;
    QTreeWidgetItem* pAnexo = nullptr;
    for (const stEntradaArbol& entrada : kEntradasArbol) {
        const QString sTexto = QString::fromUtf8(entrada.sTexto);
        aTextos << sTexto;
        aPaginas << entrada.nPagina;
        aIds << entrada.nIdControl;
        // Without a tree only the lists are filled.
        if (!pArbol)
            continue;
        // Created without a parent; adding it to the tree or to its parent item below passes the
        // ownership on.
        auto* pElemento = new QTreeWidgetItem({sTexto});
        switch (entrada.nivel) {
        case E::Raiz:
            pArbol->addTopLevelItem(pElemento);
            pRaiz = pElemento;
            pArbol->setCurrentItem(pElemento);
            Resaltar(pElemento);
            pArbol->scrollToItem(pElemento);
            break;
        case E::Anexo:
            pRaiz->addChild(pElemento);
            pAnexo = pElemento;
            Resaltar(pElemento);
            break;
        case E::Seccion:
            pAnexo->addChild(pElemento);
            break;
        }
        // Making the item visible opens every node above it.
        if (entrada.bAbrir)
            pArbol->scrollToItem(pElemento);
    }
}

// Only the four property annexes need a case, their types having a letter; any other number
// becomes its own digits, so 5 gives "5".
QString CPelvanDoc::TraducirTipoPagina(int nTipo)
{
    switch (nTipo) {
    case COD_PAGINA_2A:
        return kPagina2A;
    case COD_PAGINA_2B:
        return kPagina2B;
    case COD_PAGINA_3A:
        return kPagina3A;
    case COD_PAGINA_3B:
        return kPagina3B;
    default:
        return QString::number(nTipo);
    }
}

bool CPelvanDoc::TieneDatos(int nPagina)
{
    const QString sTipo = GetPagina(nPagina).sTipoPag;
    const auto it = std::find_if(std::begin(kCasillasDatos), std::end(kCasillasDatos),
                                 [&](const stCasillasDatos& tipo) { return tipo.sTipo == sTipo; });
    // A type missing from the table counts as having data, so its pages are not taken for empty
    // ones.
    if (it == std::end(kCasillasDatos))
        return true;
    // One filled box is enough: an annex-5 page with only box 3005 filled has data. Only empty
    // text counts as empty, so "0,00" is data too.
    return std::any_of(it->casillas.begin(), it->casillas.end(),
                       [&](int nCasilla) { return !GetCasilla(nCasilla, nPagina).isEmpty(); });
}
