/*
 * Compares the text generated for the PDF417 barcode with strings built field by field. The call
 * without a page gives the header; a call with a page gives that header followed by the page's
 * fields, whose layout depends on the page type. The declaration pages are checked on doc, which
 * the fixture starts. The annexes are checked on a second document, which each test must start
 * with NuevosDatos before adding pages to it.
 */
#include "dorsenprueba.h"
#include "form601/constantesdorsen.h"

namespace {

// Makes CrearPagina callable from the tests, so that an annex page can be added directly.
class CDorsenAnexos : public CDorsen
{
public:
    using CDorsenDoc::CrearPagina;
};

// Goldens are written field by field: "#" closes each field and the page.
QString Vacios(int n)
{
    // One mark for each empty field, since a field without content still gets its closing mark.
    return QString(n, u'#');
}

class CodigoPDF417Dorsen : public CDorsenTest
{
protected:
    CodigoPDF417Dorsen() { Nueva(); }

    QString Cabecera() { return doc.GenerarCodigoPDF417(); }

    // A page of that type after the taxpayer's pair.
    int Anexo(const char* tipo)
    {
        // Pages count from zero, so the current number of pages is the index of the next one.
        const int nPagina = anexos.GetNumPaginas();
        anexos.CrearPagina(nPagina, CTesalDoc::stPagina(nPagina, QLatin1String(tipo), 0, true));
        return nPagina;
    }

    CDorsenAnexos anexos;
};

TEST_F(CodigoPDF417Dorsen, LaPaginaUnoSinPresentadorNiBonificacion)
{
    EXPECT_EQ(Cabecera(), doc.GetCodDeclar() + QStringLiteral("#1.1#"));
    // Office, its text and the accrual date; taxpayer and transferor (18
    // fields each); document up to 908, 49 and 50; no exemption: an empty
    // field and box 51; the complementary data (995 "T"); the liquidation;
    // no presenter; signature, 400, 402, no 401; page end.
    const QString esperado = Cabecera() + QStringLiteral("0#") + QStringLiteral("##05/03/2024#") + Vacios(18)
                             + Vacios(18) + Vacios(12) + QStringLiteral("N###") + QStringLiteral("##")
                             + QStringLiteral("####T##") + Vacios(12)
                             + QStringLiteral("VARDEL a#07#MARZO#2024##N##") + QStringLiteral("#");
    EXPECT_EQ(doc.GenerarCodigoPDF417(0), esperado);
    // The bank's copy carries the header alone.
    EXPECT_EQ(doc.GenerarCodigoPDF417(1), Cabecera());
}

TEST_F(CodigoPDF417Dorsen, ElPresentadorSegunSuIdentidad)
{
    ASSERT_TRUE(doc.SalvarDatos());
    const QVariantMap domicilio{{"CDSIGLAS", "CL"}, {"DENOMVIA", "MAYOR"}, {"DENUMERO", "7"}, {"DECODPOS", "28001"}};
    Interviniente(QStringLiteral("Presentador"), QStringLiteral("B12345674"), 1, domicilio);
    Interviniente(QStringLiteral("Presentador"), QStringLiteral("11111111H"), 2, domicilio);
    // The street code is followed by its name, so CL gives two fields. Eight empty fields stand
    // between the number and the postcode.
    const QString domicilioCampos = QStringLiteral("CL#Calle#MAYOR#7#") + Vacios(4) + QStringLiteral("####28001#");
    const struct {
        const char* nif;
        QString nombre;
    } casos[] = {
        {"B12345674", QStringLiteral("EMPRESA SA###")},
        {"11111111H", QStringLiteral("APELLIDO1#APELLIDO2#NOMBRE2#")},
    };
    for (const auto& caso : casos) {
        // Box 64 says EMPRESA SA for both numbers, so the person's names must come from the stored
        // participant with that number, here the second.
        Casillas({{62, "62,00"}, {63, caso.nif}, {64, "EMPRESA SA"}});
        EXPECT_TRUE(doc.GenerarCodigoPDF417(0).contains(QStringLiteral("#62,00#") + QLatin1String(caso.nif) + u'#'
                                                        + caso.nombre + domicilioCampos + QStringLiteral("VARDEL a#")))
            << caso.nif << "\n"
            << doc.GenerarCodigoPDF417(0).toStdString();
    }
}

TEST_F(CodigoPDF417Dorsen, LaOficinaAnteriorSoloEnLaPaginaCero)
{
    anexos.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("1"));
    const int nPagina = Anexo("1");
    // Both pages get the same two boxes, so the difference lies in the page: 402 is written on
    // both, while 401 stays an empty field outside page 0.
    for (int p : {0, nPagina}) {
        anexos.SetCasilla(402, p, QStringLiteral("S"));
        anexos.SetCasilla(401, p, QStringLiteral("OFI"));
    }
    EXPECT_TRUE(anexos.GenerarCodigoPDF417(0).endsWith(QStringLiteral("2024##S#OFI##")));
    EXPECT_TRUE(anexos.GenerarCodigoPDF417(nPagina).endsWith(QStringLiteral("##S###")));
}

TEST_F(CodigoPDF417Dorsen, LaBonificacionConElCodigoDeLaAdministracion)
{
    // Links the bonus code B09 to T09, the code that goes into the barcode just before the closing
    // mark of the page.
    Concepto(QStringLiteral("XML-TR-BON"), QStringLiteral("601A1"), QStringLiteral("B09"), QStringLiteral("PRESTAMO"),
             QStringLiteral("T09"));
    Casillas({{996, "B09"}});
    EXPECT_TRUE(doc.GenerarCodigoPDF417(0).endsWith(QStringLiteral("2024##N##T09#")));

    // A stored rule that is anything but one query runs nothing.
    const int nFilas = Valor(QStringLiteral("SELECT COUNT(*) FROM PACONCOD")).toInt();
    // The first rule begins with a valid query and adds a second statement; the other is no query
    // at all. Both must leave the bonus field empty.
    for (const char* regla : {"SELECT DEOBSERV FROM PACONCOD WHERE CDCODIGO = %1; DELETE FROM PACONCOD",
                              "DELETE FROM PACONCOD WHERE CDCODIGO = %1"}) {
        Sql(QStringLiteral("UPDATE PACONCOD SET DEOBSERV = ? WHERE CDCONCEP = 'XML' AND CDFILTRO = '601A1'"),
            {QLatin1String(regla)});
        EXPECT_TRUE(doc.GenerarCodigoPDF417(0).endsWith(QStringLiteral("2024##N###"))) << regla;
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PACONCOD")).toInt(), nFilas) << regla;
    }
}

TEST_F(CodigoPDF417Dorsen, LosSlotsUrbanosPresentes)
{
    anexos.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("1"));
    anexos.m_TipoBien = Dorsen::BIEN_URBANO;
    const int nPagina = Anexo("A");
    anexos.SetCasilla(91, nPagina, QStringLiteral("CL"));
    // Box 125 is the share transferred of slot 3, and it is enough for that slot to be listed.
    anexos.SetCasilla(125, nPagina, QStringLiteral("50,00"));
    // Slot 2 has data but no share transferred: it is not listed.
    anexos.SetCasilla(104, nPagina, QStringLiteral("AV"));
    // A slot has 31 closed fields. Slot 1 fills two and leaves 29 empty; slot 3 has 21 empty, the
    // share, and 9 more empty. Slot 2 is skipped without leaving a separator of its own.
    const QString slot1 = QStringLiteral("CL#Calle") + Vacios(30);
    const QString slot3 = Vacios(21) + QStringLiteral("50,00") + Vacios(10);
    EXPECT_EQ(anexos.GenerarCodigoPDF417(nPagina),
              anexos.GenerarCodigoPDF417() + QStringLiteral("1#1#[") + slot1 + u';' + slot3 + QStringLiteral("]#"));

    // Slot 1 counts only with its street type; without it the separator
    // still stands before slot 3.
    anexos.SetCasilla(91, nPagina, QString());
    anexos.SetCasilla(92, nPagina, QStringLiteral("LUGAR"));
    EXPECT_EQ(anexos.GenerarCodigoPDF417(nPagina),
              anexos.GenerarCodigoPDF417() + QStringLiteral("1#1#[;") + slot3 + QStringLiteral("]#"));
}

TEST_F(CodigoPDF417Dorsen, SinElPrimerSlotRusticoElSegundoLlevaElSeparador)
{
    anexos.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("1"));
    // The kind of property decides the number after the annex's own, 2 here against 1 for urban,
    // and the layout: a rustic slot has 23 fields.
    anexos.m_TipoBien = Dorsen::BIEN_RUSTICO;
    const int nPagina = Anexo("A");
    anexos.SetCasilla(986, nPagina, QStringLiteral("25,00"));
    const QString slot2 = Vacios(19) + QStringLiteral("25,00") + Vacios(4);
    EXPECT_EQ(anexos.GenerarCodigoPDF417(nPagina),
              anexos.GenerarCodigoPDF417() + QStringLiteral("1#2#[;") + slot2 + QStringLiteral("]#"));
}

// Row i takes four boxes from 501 + 4i, so row 9 ends at box 540. The appraised value in 504 is
// written before the declared value in 503, and the different figures would reveal a swap: row 2
// must read 92,00 and then 2,00.
TEST_F(CodigoPDF417Dorsen, LasFilasDelAnexoB)
{
    anexos.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("1"));
    const int nPagina = Anexo("B");
    const auto fila = [&](int i) {
        anexos.SetCasilla(501 + 4 * i, nPagina, QStringLiteral("100,00"));
        anexos.SetCasilla(502 + 4 * i, nPagina, QStringLiteral("REF%1").arg(i));
        anexos.SetCasilla(503 + 4 * i, nPagina, QStringLiteral("%1,00").arg(i));
        anexos.SetCasilla(504 + 4 * i, nPagina, QStringLiteral("9%1,00").arg(i));
        // Percentage, description, appraised value, declared value.
        return QStringLiteral("100,00#REF%1#9%1,00#%1,00#").arg(i);
    };
    QStringList filas;
    for (int i = 0; i < 3; ++i)
        filas << fila(i);
    const QString inicio = anexos.GenerarCodigoPDF417() + QStringLiteral("2#3#[");
    // With rows still free, a separator follows the last filled one.
    EXPECT_EQ(anexos.GenerarCodigoPDF417(nPagina), inicio + filas.join(u';') + QStringLiteral(";]#"));
    for (int i = 3; i < 10; ++i)
        filas << fila(i);
    // The first three rows are still on the page; with ten, the table is full and no separator
    // follows the last.
    EXPECT_EQ(anexos.GenerarCodigoPDF417(nPagina), inicio + filas.join(u';') + QStringLiteral("]#"));
}

} // namespace
