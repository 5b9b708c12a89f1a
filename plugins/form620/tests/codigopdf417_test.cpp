/*
 * Checks the payload of the PDF417 code, in which box values, catalogue names and participant data
 * follow a header, separated by "#". The fixture builds one complete declaration, and Campos cuts
 * the header off so that the rest can be compared with a fixed text. The variations copy that
 * declaration into a new one, change a few boxes and look for the stretch of payload that should
 * differ.
 */
#include "cavrelprueba.h"

namespace {

// A vehicle of type "A" sold by a company to a person, filed by a presenter
// whose participant row holds the address.
class CodigoPDF417 : public CCavrelTest
{
protected:
    CodigoPDF417()
    {
        ListasDeEjemplo();

        // The declaration has to exist before the rest: its code ties the presenter's row to it,
        // and the date given here appears in the payload as 05/03/2008.
        EXPECT_TRUE(doc.NuevosDatos(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2008"), QString()));
        const QMap<int, const char*> casillas = {
            {0, "OF1"},         {10, "12345678Z"},  {11, "GARCIA"},    {12, "LOPEZ"},      {13, "JUAN"},
            {14, "CL"},         {15, "MAYOR"},      {16, "3"},         {17, "A"},          {18, "2"},
            {19, "B"},          {20, "600"},        {21, "28"},        {22, "079"},        {23, "28001"},
            {24, "100,00"},     {30, "B12345674"},  {31, "TALLERES SA"}, {34, "AV"},       {35, "REAL"},
            {36, "S/N"},        {41, "45"},         {42, "168"},       {43, "45600"},      {53, "A"},
            {54, "SE"},         {55, "IBZ"},        {56, "11,50"},     {57, "S"},          {58, "N"},
            {59, "1.598,00"},   {60, "VSSZZZ"},     {80, "1234BCD"},   {81, "01/02/2005"}, {82, "2005"},
            {90, "N"},          {91, "N"},          {94, "67,00"},     {95, "10.000,00"},  {96, "4,00"},
            {97, "400,00"},     {100, "X1234567L"}, {101, "RUIZ ANA"}, {102, "700"},
        };
        for (auto it = casillas.constBegin(); it != casillas.constEnd(); ++it)
            doc.SetCasilla(it.key(), 0, QString::fromUtf8(it.value()));
        // Box 101 says "RUIZ ANA" while this row says "RUIZ#PEREZ#ANA". The payload carries all
        // three parts, which shows that the name is taken from the row and not from the box.
        Interviniente(QStringLiteral("000000003"), doc.GetCodDeclar(), QStringLiteral("Presentador"),
                      QStringLiteral("X1234567L"), QStringLiteral("RUIZ#PEREZ#ANA"),
                      {{"CDSIGLAS", "PZ"}, {"DENOMVIA", "SOL"}, {"DENUMERO", "1"}, {"DEPISO", "4"}, {"DEPUERTA", "IZ"},
                       {"CDPROVIN", "28"}, {"CDMUNICI", "079"}, {"DECODPOS", "28013"}});
    }

    // The payload of page 0 after the header.
    QString Campos()
    {
        // The qualified name calls the base class version, which gives the header alone, instead
        // of the form's override.
        const QString sCabecera = doc.CTesalDoc::GenerarCodigoPDF417();
        const QString sCodigo = doc.GenerarCodigoPDF417(0);
        EXPECT_TRUE(sCodigo.startsWith(sCabecera)) << qPrintable(sCodigo);
        return sCodigo.mid(sCabecera.size());
    }

    CCavrel doc;
};

} // namespace

TEST_F(CodigoPDF417, LaPrimeraPaginaLlevaTodaLaDeclaracion)
{
    // Empty boxes keep their separators, so a field is found by its position: boxes 32 and 33 are
    // empty and leave "TALLERES SA###AV". The same holds for the bracketed groups, of which type
    // "A" fills only the first. No separator follows the third bracket, and boxes 82, 81 and 80
    // come after it in that descending order.
    EXPECT_EQ(Campos(), QStringLiteral("0#OF1#OFICINA UNO#05/03/2008#"
                                       "12345678Z#GARCIA#LOPEZ#JUAN#CL#Calle#MAYOR#3#A#2#B#600#28#VARDEL#079#CIUDAD#"
                                       "28001#"
                                       "B12345674#TALLERES SA###AV#Avenida#REAL#S/N#####45#TOLEDO#168#TALAVERA#45600#"
                                       "A#Vehículo valorado por marca y modelo (A)#"
                                       "[SE#SEAT#IBZ#IBIZA#11,50#S#N#1.598,00#VSSZZZ]#"
                                       "[#########]#"
                                       "[#####]2005#01/02/2005#1234BCD#N#N#"
                                       "##"
                                       "10.000,00#67,00#100,00#10.000,00#4,00#400,00#"
                                       "X1234567L#RUIZ#PEREZ#ANA#PZ#Plaza#SOL#1##4#IZ#700#28#VARDEL#079#CIUDAD#28013#"
                                       "VARDEL a#07#MARZO#2008#"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(CodigoPDF417, LaCopiaDelBancoYElAnexoSoloLlevanLaCabecera)
{
    ASSERT_TRUE(doc.CrearAnexo());
    // The header is the declaration code and the XSD version of the model, each closed by "#".
    const QString sCabecera = doc.GetCodDeclar() + u'#' + CTesalDoc::GetVersionXSD(doc.GetCodModelo()) + u'#';
    EXPECT_EQ(doc.GenerarCodigoPDF417(1), sCabecera);
    EXPECT_EQ(doc.GenerarCodigoPDF417(2), sCabecera);
    // The document has pages 0 to 2, so 7 does not exist; it is answered with the header and not
    // with an empty text.
    EXPECT_EQ(doc.GenerarCodigoPDF417(7), sCabecera);
}

TEST_F(CodigoPDF417, LosCamposSiguenAlMedioDeTransporteYALasMarcas)
{
    // Without a presenter the fields are left out altogether, not sent empty: the signature
    // follows the amount directly.
    const QString sSinPresentador = QStringLiteral("#4,00#400,00#VARDEL a#07#MARZO#2008#");
    // Eleven separators enclose the ten empty fields of name and street, and six enclose the five
    // of province, town and postcode. The telephone between them still appears because it comes
    // from box 102, not from the row.
    const QString sPresentadorSinFila =
        QStringLiteral("Y1234567X") + QString(11, u'#') + QStringLiteral("700") + QString(6, u'#') + "VARDEL a#";
    // Some results are easy to misread. A code missing from the catalogue moves to the place of
    // the name, so "YA" gives "[#YA#" and not "[YA##". A ground without exemption moves one field
    // on: "N#N##F01" against "S#N#F01#ART 45". In "PEÑA#" the Ñ becomes "$4$" and the "#" is
    // dropped, since inside a value it would pass for a separator.
    const struct {
        const char* sCaso;
        QMap<int, QString> casillas;
        QString sEsperado;
    } casos[] = {
        {"fuera del catálogo la marca y el modelo van en lugar de sus nombres",
         {{53, "C"}, {54, "YA"}, {55, "X1"}},
         "#C#Vehículo valorado por cilindrada (C)#[#YA##X1#11,50#S#N#1.598,00#VSSZZZ]#"},
        {"un barco no lleva la gasolina del vehículo ni su gasóleo \"N\"",
         {{53, "G"}, {61, "BEN"}, {62, "F25"}, {66, "S"}},
         "[#SE##IBZ#11,50###1.598,00#VSSZZZ]#[BEN#BENETEAU#F25#FIRST 25####S##]#"},
        {"ni el gasóleo vacío", {{53, "G"}, {58, ""}}, "#11,50###1.598,00#"},
        {"pero sí su gasóleo \"S\"", {{53, "G"}, {58, "S"}}, "#11,50##S#1.598,00#"},
        {"sin presentador no hay campos suyos", {{100, ""}}, sSinPresentador},
        {"exento: el fundamento y su nombre", {{90, "S"}, {92, "F01"}}, "1234BCD#S#N#F01#ART 45#10.000,00#"},
        {"no sujeto: el fundamento y su nombre", {{91, "S"}, {92, "F01"}}, "1234BCD#N#S#F01#ART 45#10.000,00#"},
        {"ni exento ni no sujeto: vacío y el fundamento", {{92, "F01"}}, "1234BCD#N#N##F01#10.000,00#"},
        {"las letras especiales se sustituyen", {{15, "PEÑA#"}}, "#Calle#PE$4$A#3#"},
        {"un presentador sociedad va con su nombre entero", {{100, "B12345674"}, {101, "EMPRESA SL"}},
         "#400,00#B12345674#EMPRESA SL###"},
        {"un presentador sin fila no tiene domicilio", {{100, "Y1234567X"}}, "#400,00#" + sPresentadorSinFila},
    };
    for (const auto& caso : casos) {
        CCavrel otro;
        ASSERT_TRUE(otro.NuevosDatos(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2008"), QString()));
        for (int n = 0; n <= 114; ++n)
            otro.SetCasilla(n, 0, doc.GetCasilla(n, 0));
        // Participant rows belong to a declaration code. Moving them all to the new declaration
        // lets its presenter be found, and the next round moves them on again.
        Sql(QStringLiteral("UPDATE PAINTERVIN SET CDDECLAR = ?"), {otro.GetCodDeclar()});
        // The changes of the case go in after the copy, which would otherwise overwrite them.
        for (auto it = caso.casillas.constBegin(); it != caso.casillas.constEnd(); ++it)
            otro.SetCasilla(it.key(), 0, it.value());
        const QString sCodigo = otro.GenerarCodigoPDF417(0);
        EXPECT_TRUE(sCodigo.contains(caso.sEsperado)) << caso.sCaso << "\n" << qPrintable(sCodigo);
        if (caso.sEsperado == sSinPresentador) {
            // Finding the text somewhere would not show that the payload ends with the signature
            // year.
            EXPECT_TRUE(sCodigo.endsWith(sSinPresentador)) << caso.sCaso;
        }
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
