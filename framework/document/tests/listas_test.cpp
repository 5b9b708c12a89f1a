#include "formaprueba.h"

#include "foundation/codigos.h"
#include "foundation/constantes.h"

#include <QCollator>

// The code lists shipped in a new database, read through the document's own
// readers.
namespace {

struct Listas : EntornoDoc
{
    // Codes and values of one concept, optionally of one filter, in the
    // table's order.
    std::pair<QStringList, QStringList> Lista(const QString& concepto, const QString& filtro = QString())
    {
        QStringList codigos, valores;
        const bool ok = filtro.isNull()
                            ? doc.IniConceptos(codigos, valores, concepto, QString(), false, true, QString(), false,
                                               QString(), QString(), false)
                            : doc.IniConceptosUsandoFiltro(codigos, valores, concepto, filtro, false, false, true,
                                                           QString(), false);
        EXPECT_TRUE(ok) << concepto.toStdString();
        return {codigos, valores};
    }

    CFormaPrueba doc;
};

// Lists read without an order come in the engine's order: compare them as
// sets.
QStringList Ordenada(QStringList lista)
{
    lista.sort();
    return lista;
}

bool EnOrdenAlfabetico(const QStringList& nombres)
{
    QCollator espanol(QLocale(QLocale::Spanish, QLocale::Spain));
    QStringList ordenados = nombres;
    std::sort(ordenados.begin(), ordenados.end(), espanol);
    return ordenados == nombres;
}

TEST_F(Listas, ProvinciasConSusCodigosPostales)
{
    ASSERT_TRUE(doc.IniciarConceptos());
    ASSERT_EQ(doc.GetCodProvincias().size(), 52);
    EXPECT_TRUE(EnOrdenAlfabetico(doc.GetNomProvincias())) << doc.GetNomProvincias().join(", ").toStdString();
    EXPECT_EQ(TraducirCodigo("28", doc.GetCodProvincias(), doc.GetNomProvincias()), CONST_VARDEL);
    EXPECT_EQ(TraducirCodigo("15", doc.GetCodProvincias(), doc.GetNomProvincias()), "CORUÑA (A)");

    // Codes 01 to 52, each once, each the first two digits of its postcodes.
    QStringList codigos = doc.GetCodProvincias();
    codigos.sort();
    for (int n = 1; n <= 52; ++n) {
        const QString codigo = QString::asprintf("%02d", n);
        EXPECT_EQ(codigos.at(n - 1), codigo);
        EXPECT_TRUE(CTesalDoc::ValidarCP(codigo + "001", codigo)) << n;
        EXPECT_TRUE(CTesalDoc::ValidarCP(codigo + "999", QString::number(n))) << n;
        EXPECT_FALSE(CTesalDoc::ValidarCP(codigo + "000", codigo)) << n;
        EXPECT_FALSE(CTesalDoc::ValidarCP(QString::asprintf("%02d001", n % 52 + 1), codigo)) << n;
    }

    // The region's own province is the only one with the region's filter.
    EXPECT_EQ(Lista("PRV", CONST_ZQR), std::make_pair(QStringList{"28"}, QStringList{CONST_VARDEL}));
}

TEST_F(Listas, TiposDeViaYListasSinFilas)
{
    ASSERT_TRUE(doc.IniciarConceptos());
    EXPECT_TRUE(EnOrdenAlfabetico(doc.GetNomSiglas())) << doc.GetNomSiglas().join(", ").toStdString();
    for (const auto& [codigo, nombre] : {std::pair{"CL", "Calle"}, {"AV", "Avenida"}, {"PZ", "Plaza"},
                                         {"TR", "Travesía"}, {"UR", "Urbanización"}, {"PG", "Polígono"}})
        EXPECT_EQ(TraducirCodigo(codigo, doc.GetCodSiglas(), doc.GetNomSiglas()), nombre) << codigo;
    EXPECT_EQ(doc.GetCodSiglas().size(), QSet<QString>(doc.GetCodSiglas().begin(), doc.GetCodSiglas().end()).size());

    // Offices, crop types and municipalities are not shipped: the lists are
    // empty and reading them is no error.
    EXPECT_TRUE(doc.GetCodServTerr().isEmpty());
    EXPECT_TRUE(doc.GetCodCLC().isEmpty());
    EXPECT_TRUE(doc.IniMunicipios("28", true));
    EXPECT_TRUE(doc.GetCodMunicipios().isEmpty());
    EXPECT_TRUE(doc.IniMunicipios("BARCELONA", false));
    EXPECT_TRUE(doc.GetNomMunicipios().isEmpty());
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(Listas, ParentescoPorGrupos)
{
    // Children and grandchildren in groups I and II, every other kinship in
    // one group only.
    const QList<std::pair<QString, QStringList>> grupos = {
        {"I", {"HI", "NI"}},
        {"II", {"CO", "UH", "HI", "NI", "PA", "MA", "AB"}},
        {"III", {"HE", "SO", "SA", "TI", "TA", "CU", "SU", "HJ", "HT", "NY"}},
        {"IV", {"PR", "OT"}}};
    for (const auto& [grupo, esperados] : grupos) {
        const auto [codigos, valores] = Lista("PAR", grupo);
        EXPECT_EQ(Ordenada(codigos), Ordenada(esperados)) << grupo.toStdString();
        EXPECT_FALSE(valores.contains(QString())) << grupo.toStdString();
    }
    // The role dialog finds a kinship's group by its description.
    const auto [codigos, valores] = Lista("PAR");
    EXPECT_EQ(valores.size(), QSet<QString>(valores.begin(), valores.end()).size());
}

TEST_F(Listas, ValoresQueLosDialogosComparan)
{
    // Role labels of each form, in box order: the texts the participants
    // store and the rules compare.
    EXPECT_EQ(Lista("TIN", "651A2").second,
              (QStringList{CONST_ROL_SUJETO_PASIVO, CONST_ROL_DONANTE, CONST_ROL_CONYUGE_SUJETO_PASIVO,
                           CONST_ROL_CONYUGE_DONANTE, CONST_ROL_PRESENTADOR}));
    for (const QString modelo : {"620A3", "601A1"})
        EXPECT_EQ(Lista("TIN", modelo).second,
                  (QStringList{CONST_ROL_SUJETO_PASIVO, CONST_ROL_TRANSMITENTE, CONST_ROL_PRESENTADOR}));

    // The character dialogs store "G" for "Ganancial", which must sort first.
    const auto [caracteres, textosCaracter] = Lista("CAR");
    EXPECT_EQ(TraducirCodigo("G", caracteres, textosCaracter), "Ganancial");
    EXPECT_EQ(caracteres.size(), 2);
    QStringList combo = textosCaracter;
    std::sort(combo.begin(), combo.end(), QCollator(QLocale(QLocale::Spanish, QLocale::Spain)));
    EXPECT_EQ(combo.first(), "Ganancial");

    const QList<std::pair<QString, QStringList>> codigos = {
        {"TSU", {"H", "L", "SV"}},      // succession titles the checks name
        {"DER", {"USF", "USO", "NDA"}}, // the rights whose base is computed
        {"UNI", {"HA", "AA", "CA"}},    // the rustic surface columns
        {"RED", {"01", "04", "05", "10"}},
    };
    for (const auto& [concepto, esperados] : codigos) {
        const auto [leidos, valores] = Lista(concepto);
        EXPECT_EQ(Ordenada(leidos), Ordenada(esperados)) << concepto.toStdString();
        EXPECT_FALSE(valores.contains(QString())) << concepto.toStdString();
    }
    EXPECT_EQ(TraducirCodigo("01", Lista("RED").first, Lista("RED").second),
              "Reducción por Adquisición de Vivienda habitual ");
    EXPECT_TRUE(Mensajes().isEmpty());
}

} // namespace
