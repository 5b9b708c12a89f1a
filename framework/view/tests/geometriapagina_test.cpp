// The readability check of a page declaration on small pages, one fault each,
// and of the values its boxes take on a view built from it.
#include "geometriapagina.h"

#include "view/controles/editnumber.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using T = stControlPagina;

// A page that reads well: a block and its boxes, a code of three cells, a
// date of three boxes with its calendar button, a tick box, a hidden box.
QList<T> PaginaLegible()
{
    // Each entry gives control id, box number (0 for none), type, rectangle as x, y, width and
    // height, and label. Controls 5 and 6 have neither number nor label and still pass, because
    // each starts four pixels after the cell before it (520 + 20 = 540, then 544) and so continues
    // the code. Control 12 is hidden, which lets it lie on control 11 and go without a label.
    return {
        {1, 0, T::Bloque, {10, 40, 750, 120}, u"DATOS"_qs},
        {2, 1, T::Edit, {20, 70, 150, 18}, u"NIF"_qs},
        {3, 2, T::Edit, {190, 70, 300, 18}, u"Apellidos y nombre"_qs},
        {4, 3, T::Edit, {520, 70, 20, 18}, u"Código"_qs},
        {5, 0, T::Edit, {544, 70, 20, 18}, {}},
        {6, 0, T::Edit, {568, 70, 20, 18}, {}},
        {7, 4, T::EditNumero, {20, 110, 30, 18}, u"Día"_qs},
        {8, 5, T::EditNumero, {70, 110, 30, 18}, u"Mes"_qs},
        {9, 6, T::EditNumero, {120, 110, 50, 18}, u"Año"_qs},
        {10, 7, T::Fecha, {172, 110, 20, 18}, {}},
        {11, 8, T::Casilla, {300, 110, 13, 13}, u"Exento"_qs},
        {12, 9, T::EditNumero, {300, 110, 40, 18}, {}, true, true},
        {13, 0, T::Static, {400, 110, 200, 40}, {}},
    };
}

// Takes the list by value and returns it with the extra controls at the end, so the caller's page
// stays as it was.
QList<T> Con(QList<T> controles, std::initializer_list<T> mas)
{
    controles += QList<T>(mas);
    return controles;
}

// Applies cambio to the control with this id in a copy of the page. An id that is not on the page
// returns the list unchanged, so a case must name one that exists.
QList<T> Cambiando(QList<T> controles, int nId, const std::function<void(T&)>& cambio)
{
    for (T& c : controles)
        if (c.nId == nId)
            cambio(c);
    return controles;
}

struct stCaso
{
    const char* sCaso;
    QList<T> controles;
    // Messages that must be among the problems found, compared whole; the order does not matter.
    QStringList esperados;
};

class GeometriaPagina : public ::testing::Test
{
};

TEST_F(GeometriaPagina, UnaPaginaLegibleNoTieneProblemas)
{
    // Joining the messages makes a failure print each problem found, where a check for an empty
    // list would not name them.
    EXPECT_EQ(ProblemasGeometriaPagina(PaginaLegible()).join(u'\n').toStdString(), "");
}

TEST_F(GeometriaPagina, CadaFaltaSeNombra)
{
    const QList<T> base = PaginaLegible();
    // Each case breaks one rule by a known amount. Control 3 moved to x 160 starts inside control
    // 2, which runs from 20 to 170. Control 15 at y 50 ends at 68, right above control 3, where
    // that box's label is drawn. Boxes 15 and 16 of the label case are four pixels apart, too few
    // for "Piso" before the next number. The frame of DATOS ends at y 160 and cuts the title of a
    // block that starts at 165.
    const stCaso casos[] = {
        {"una casilla pasa el borde derecho",
         Cambiando(base, 3, [](T& c) { c.rect.moveLeft(600); }),
         {"el control 3 (casilla 2) sale de la página"}},
        {"una casilla oculta también debe caber",
         Cambiando(base, 12, [](T& c) { c.rect.moveLeft(750); }),
         {"el control 12 (casilla 9) sale de la página"}},
        {"un rótulo pasa el borde",
         Cambiando(base, 11, [](T& c) { c.rect.moveLeft(720); }),
         {"el rótulo de el control 11 (casilla 8) sale de la página"}},
        {"dos casillas montadas",
         Cambiando(base, 3, [](T& c) { c.rect.moveLeft(160); }),
         {"el control 2 (casilla 1) y el control 3 (casilla 2) se solapan"}},
        {"un código de barras sobre una casilla",
         Con(base, {{14, 0, T::Static, {500, 60, 200, 40}, {}}}),
         {"el control 4 (casilla 3) y el control 14 se solapan"}},
        {"una casilla con su número solo",
         Cambiando(base, 3, [](T& c) { c.sRotulo.clear(); }),
         {"el control 3 (casilla 2) no tiene rótulo"}},
        {"una casilla sin número ni rótulo suelta en su fila",
         Cambiando(base, 6, [](T& c) { c.rect.moveLeft(620); }),
         {"el control 6 no tiene número ni rótulo"}},
        {"un rótulo bajo la casilla de encima",
         Con(base, {{15, 10, T::Edit, {190, 50, 80, 18}, u"Otro"_qs}}),
         {"el rótulo de el control 3 (casilla 2) queda bajo el control 15 (casilla 10)"}},
        {"dos rótulos que se montan",
         Cambiando(base, 3, [](T& c) { c.sRotulo = u"Apellidos y nombre o razón social del sujeto pasivo, tal como figuran en su documento"_qs; }),
         {"el rótulo de el control 3 (casilla 2) y el número de el control 4 (casilla 3) se montan"}},
        {"un rótulo que llega al número de la casilla siguiente",
         Con(base, {{15, 10, T::Edit, {20, 150, 30, 18}, u"Piso"_qs}, {16, 11, T::Edit, {54, 150, 30, 18}, u"Pta."_qs}}),
         {"el rótulo de el control 15 (casilla 10) y el número de el control 16 (casilla 11) se juntan"}},
        {"un título cruzado por el marco de otro bloque",
         Con(base, {{16, 0, T::Bloque, {10, 165, 750, 40}, u"OTRO"_qs}}),
         {"el título de el bloque «OTRO» lo cruza el marco de el bloque «DATOS»"}},
    };
    for (const stCaso& caso : casos) {
        const QStringList problemas = ProblemasGeometriaPagina(caso.controles);
        // Further messages are allowed, since one move can upset more than one neighbour.
        for (const QString& esperado : caso.esperados)
            EXPECT_TRUE(problemas.contains(esperado)) << caso.sCaso << ":\n"
                                                      << problemas.join(u'\n').toStdString();
    }
}

// A page of boxes each wide enough for its widest value in the page's
// face: a code of nine characters, an optional date, an amount of twelve
// digits, a year, a province, a free text and a date's calendar button.
QList<T> PaginaDeValores()
{
    // ProblemasDeValores reaches controls 1, 3, 4, 5 and 6 by these ids, so ids and types here
    // have to match what it asks for.
    return {
        {1, 1, T::Edit, {20, 40, 150, 18}, u"NIF"_qs},
        {2, 2, T::FechaOpcional, {200, 40, 140, 18}, u"Fecha"_qs},
        {3, 3, T::EditDecimal, {360, 40, 140, 18}, u"Importe"_qs},
        {4, 4, T::EditNumero, {20, 90, 60, 18}, u"Año"_qs},
        {5, 5, T::Edit, {100, 90, 250, 18}, u"Provincia"_qs},
        {6, 6, T::Edit, {370, 90, 60, 18}, u"Lugar"_qs},
        {7, 7, T::EditNumero, {20, 140, 30, 18}, u"Día"_qs},
        {8, 8, T::Fecha, {52, 140, 20, 18}, {}},
    };
}

const QStringList kProvincias = {QStringLiteral("ÁVILA"), QStringLiteral("SANTA CRUZ DE TENERIFE")};

// The check of the values on a view of `controles`, with the limits and
// digits a page gives its boxes.
QStringList ProblemasDeValores(const QList<T>& controles, int nDigitosImporte = 12)
{
    // The values are measured on real widgets, so the limits must be on the view before the check
    // runs. The length limits and the digit count decide the widest value of a box: four
    // characters in control 4 are measured as 0000.
    CTesalView vista(nullptr, controles);
    vista.Control<QLineEdit>(1)->setMaxLength(9);
    vista.Control<QLineEdit>(4)->setMaxLength(4);
    vista.Control<QLineEdit>(6)->setMaxLength(80);
    vista.Control<CEditDecNumber>(3)->m_nMaxDigitos = nDigitosImporte;
    // Ties control 5 to the names it can hold, so its width is judged by the longest of them.
    return ProblemasGeometriaPagina(controles, vista, {}, {{5, kProvincias}});
}

TEST_F(GeometriaPagina, CadaValorCabeEnSuCasilla)
{
    EXPECT_EQ(ProblemasDeValores(PaginaDeValores()).join(u'\n').toStdString(), "");
}

TEST_F(GeometriaPagina, UnValorQueNoCabeSeNombra)
{
    const QList<T> base = PaginaDeValores();
    // Narrows one box on a copy of the page, so each case starts from a page whose other values
    // fit.
    const auto estrecha = [&](int nId, int nAncho) {
        return Cambiando(base, nId, [nAncho](T& c) { c.rect.setWidth(nAncho); });
    };
    const struct
    {
        const char* sCaso;
        QList<T> controles;
        // End of the message. The first case leaves out the sample value, so the nine characters
        // used for measuring are not fixed here.
        QString sEsperado;
    } casos[] = {
        {"un código de nueve caracteres", estrecha(1, 60), u"no cabe en el control 1 (casilla 1)"_qs},
        {"una fecha", estrecha(2, 70), u"«00/00/0000» no cabe en el control 2 (casilla 2)"_qs},
        {"un importe con sus separadores", estrecha(3, 80), u"«0.000.000.000,00» no cabe en el control 3 (casilla 3)"_qs},
        {"un año de cuatro cifras", estrecha(4, 25), u"«0000» no cabe en el control 4 (casilla 4)"_qs},
        {"el nombre más largo de su lista", estrecha(5, 100),
         u"«SANTA CRUZ DE TENERIFE» no cabe en el control 5 (casilla 5)"_qs},
    };
    for (const auto& caso : casos) {
        const QStringList problemas = ProblemasDeValores(caso.controles);
        // Exactly one problem: a narrowed box must not bring complaints about its neighbours or
        // the same box twice.
        EXPECT_EQ(problemas.size(), 1) << caso.sCaso << ":\n" << problemas.join(u'\n').toStdString();
        // EXPECT_EQ does not stop the test, so the list may be empty here, and first() must not be
        // called on an empty list.
        EXPECT_TRUE(!problemas.isEmpty() && problemas.first().endsWith(caso.sEsperado))
            << caso.sCaso << ":\n" << problemas.join(u'\n').toStdString();
    }
}

TEST_F(GeometriaPagina, LoQueLaCasillaNoLimitaNoSeMide)
{
    // An amount of fewer digits fits where twelve do not; free text scrolls;
    // a calendar button shows no date.
    const QList<T> base = PaginaDeValores();
    // Five digits fit in 60 pixels, although twelve do not fit in 80: the width needed follows
    // m_nMaxDigitos, not the type of the box.
    EXPECT_TRUE(ProblemasDeValores(Cambiando(base, 3, [](T& c) { c.rect.setWidth(60); }), 5).isEmpty());
    // Control 6 allows 80 characters, far more than it can show at once, and is still accepted at
    // half its width.
    EXPECT_TRUE(ProblemasDeValores(Cambiando(base, 6, [](T& c) { c.rect.setWidth(30); })).isEmpty());
    // Type Fecha is just the button here, so 14 pixels are enough, while the FechaOpcional of
    // control 2 is measured with a full date.
    EXPECT_TRUE(ProblemasDeValores(Cambiando(base, 8, [](T& c) { c.rect.setWidth(14); })).isEmpty());
}

} // namespace
