/*
 * Checks how a declaration document fills its numbered boxes from the people and the notary held
 * in the database, which roles it accepts and how it shortens a presentation number. The fixture
 * creates a declaration and keeps its code, under which the tests insert their rows before calling
 * a load method and reading the boxes back. Boxes are often seeded first, because only then can a
 * cleared box be told from one that was empty all along.
 */
#include "miltraprueba.h"

#include "foundation/constantes.h"

namespace {

struct Participantes : CMiltraTest
{
    // doc is declared further down but already built here, since members are initialised before
    // the constructor body runs.
    Participantes() { codigo = NuevaDeclaracion(doc); }

    CMiltra doc;
    QString codigo;
};

// Every participant column with a value of its own.
QVariantMap Domicilio(const QString& prefijo)
{
    QVariantMap columnas;
    // Each value is the prefix plus the column name, as in "sCDPROVIN", so a box filled from the
    // wrong column or role fails with a text that names its real source.
    for (const char* columna : {"CDPROVIN", "CDMUNICI", "CDSIGLAS", "DENOMVIA", "DENUMERO", "DEESCALE", "DEPISO",
                                "DEPUERTA", "DECODPOS", "DETLF", "CDPARENT", "CDGRUPO", "DEPATRIMON"})
        columnas.insert(QString::fromLatin1(columna), prefijo + QString::fromLatin1(columna));
    return columnas;
}

} // namespace

TEST_F(Participantes, CadaRolLlenaSusCasillasDeLaPrimeraPagina)
{
    QVariantMap sujeto = Domicilio("s");
    // The date is reformatted on its way to box 15: 1960-02-01 must become 01/02/1960, where a
    // swap of day and month would show.
    sujeto.insert("DEFECHANAC", "1960-02-01 00:00:00");
    Interviniente("000000001", codigo, CONST_ROL_SUJETO_PASIVO, "11111111H", "RUIZ#PEREZ#ANA", sujeto);
    QVariantMap donante = Domicilio("d");
    donante.insert("DEFECHANAC", "1930-12-24 00:00:00");
    Interviniente("000000002", codigo, CONST_ROL_DONANTE, "22222222J", "RUIZ#GOMEZ#LUIS", donante);
    // Each # becomes a space and the end is not trimmed, so box 68 keeps two trailing blanks.
    Interviniente("000000003", codigo, CONST_ROL_PRESENTADOR, "33333333P", "GESTORIA SL##", Domicilio("p"));
    // Another declaration's taxpayer and a book row are not this one's.
    Interviniente("000000004", "651D0000099T", CONST_ROL_SUJETO_PASIVO, "44444444A", "OTRO##");
    // These numbers fall among the address boxes but take nothing from a participant, so the load
    // must not touch them.
    for (int nCasilla : {8, 13, 26})
        doc.SetCasilla(nCasilla, 0, QStringLiteral("intacta"));

    doc.InicializarDatosIntervinientes();
    const QList<std::pair<int, QString>> esperadas = {
        {1, "11111111H"},   {2, "RUIZ PEREZ ANA"}, {3, "sCDPROVIN"},    {4, "sCDMUNICI"},   {5, "sCDSIGLAS"},
        {6, "sDENOMVIA"},   {7, "sDENUMERO"},      {9, "sDEESCALE"},    {10, "sDEPISO"},    {11, "sDEPUERTA"},
        {12, "sDECODPOS"},  {14, "sDETLF"},        {15, "01/02/1960"},  {16, "sCDPARENT"},  {17, "sCDGRUPO"},
        {18, "sDEPATRIMON"}, {19, "22222222J"},    {20, "RUIZ GOMEZ LUIS"}, {21, "dCDPROVIN"}, {22, "dCDMUNICI"},
        {23, "dCDSIGLAS"},  {24, "dDENOMVIA"},     {25, "dDENUMERO"},   {27, "dDEESCALE"},  {28, "dDEPISO"},
        {29, "dDEPUERTA"},  {30, "dDECODPOS"},     {31, "24/12/1930"},  {67, "33333333P"},  {68, "GESTORIA SL  "},
        {80, "pDETLF"},     {8, "intacta"},        {13, "intacta"},     {26, "intacta"},
    };
    for (const auto& [nCasilla, sValor] : esperadas)
        EXPECT_EQ(doc.GetCasilla(nCasilla, 0), sValor) << nCasilla;
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Participantes, UnRolQueFaltaDejaSusCasillasVacias)
{
    Interviniente("000000001", codigo, CONST_ROL_SUJETO_PASIVO, "11111111H", "RUIZ#PEREZ#ANA");
    // The seed proves that the load clears the boxes of a role without a row instead of skipping
    // them.
    for (int nCasilla : {15, 19, 25, 31, 67, 80, 413, 414})
        doc.SetCasilla(nCasilla, 0, QStringLiteral("antes"));
    doc.InicializarDatosIntervinientes();
    EXPECT_EQ(doc.GetCasilla(1, 0), QStringLiteral("11111111H"));
    // No birth date: box 15 stays empty.
    for (int nCasilla : {15, 19, 25, 31, 67, 80, 413, 414})
        EXPECT_EQ(doc.GetCasilla(nCasilla, 0), QString()) << nCasilla;
}

TEST_F(Participantes, UnErrorDeLecturaSeMuestraYDejaLasCasillasVacias)
{
    Interviniente("000000001", codigo, CONST_ROL_SUJETO_PASIVO, "11111111H", "RUIZ#PEREZ#ANA");
    doc.SetCasilla(1, 0, QStringLiteral("antes"));
    // The rename makes the read fail although the row exists; box 1 must then lose its old text.
    Sql("ALTER TABLE PAINTERVIN RENAME COLUMN DENOMVIA TO OTRA");
    doc.InicializarDatosIntervinientes();
    EXPECT_EQ(doc.GetCasilla(1, 0), QString());
    EXPECT_EQ(app.m_mensajes.size(), 1);
}

TEST(RolesMiltra, CadaRolDelModeloUnaVezComoMucho)
{
    struct Caso
    {
        QStringList roles;
        bool bValida;
    };
    // A repeated role or one outside the model rejects the whole list, while an empty list passes.
    const QList<Caso> casos = {
        {{CONST_ROL_SUJETO_PASIVO, CONST_ROL_DONANTE, CONST_ROL_PRESENTADOR}, true},
        {{CONST_ROL_SUJETO_PASIVO, CONST_ROL_DONANTE, CONST_ROL_PRESENTADOR, CONST_ROL_CONYUGE_DONANTE,
          CONST_ROL_CONYUGE_SUJETO_PASIVO},
         true},
        {{CONST_ROL_DONANTE, CONST_ROL_DONANTE}, false},
        {{CONST_ROL_SUJETO_PASIVO, QStringLiteral("Representante")}, false},
        {{QStringLiteral("Causante")}, false},
        {{}, true},
    };
    // bd comes before app, which points into it: locals are destroyed in reverse order.
    CBaseDatosPrueba bd;
    CAppGrabadora app;
    app.m_pDB = &bd.db();
    CMiltraDoc doc;
    for (Caso caso : casos)
        EXPECT_EQ(doc.ValidarIntervinientes(caso.roles), caso.bValida) << qPrintable(caso.roles.join(u','));
}

TEST_F(Participantes, NumeroDePresentacionLargoYCorto)
{
    const QString n25 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
    // Of the 25 characters, positions 1, 2, 4 to 6, 17, 18 and 20 to 25 remain, which makes 13.
    EXPECT_EQ(doc.InicializaNPresentacion(n25), QStringLiteral("ABDEFQRTUVWXY"));
    EXPECT_TRUE(doc.m_bNumPresentacionLargo);
    EXPECT_EQ(doc.m_sNumPresentacion, n25);

    EXPECT_EQ(doc.InicializaNPresentacion(QStringLiteral("ABCDEFGHIJKLM")), QStringLiteral("ABCDEFGHIJKLM"));
    EXPECT_FALSE(doc.m_bNumPresentacionLargo);

    // These lengths give an empty result, yet the number is stored as it came and the flag returns
    // to true after the short case cleared it.
    for (int nLongitud : {24, 26, 0}) {
        const QString numero(nLongitud, u'7');
        EXPECT_EQ(doc.InicializaNPresentacion(numero), QString()) << nLongitud;
        EXPECT_TRUE(doc.m_bNumPresentacionLargo);
        EXPECT_EQ(doc.m_sNumPresentacion, numero);
    }
}

TEST_F(Participantes, LasTablasAuxiliaresTraenElNotarioYLosParticipantes)
{
    Concepto("NOT", {}, "N0123", "GARCIA PEREZ#LUIS MARIA");
    Interviniente("000000002", codigo, CONST_ROL_DONANTE, "22222222J", "RUIZ#GOMEZ#LUIS");
    // The load looks up the code in box 416, so it must be set first; the name is split at # into
    // boxes 300 and 422.
    doc.SetCasilla(416, 0, QStringLiteral("N0123"));
    doc.CargarTablasAuxiliares();
    EXPECT_EQ(doc.m_sCodNotario, QStringLiteral("N0123"));
    EXPECT_EQ(doc.GetCasilla(300, 0), QStringLiteral("GARCIA PEREZ"));
    EXPECT_EQ(doc.GetCasilla(422, 0), QStringLiteral("LUIS MARIA"));
    EXPECT_EQ(doc.m_sApellidosNotario + u'|' + doc.m_sNombreNotario, QStringLiteral("GARCIA PEREZ|LUIS MARIA"));
    EXPECT_EQ(doc.GetCasilla(19, 0), QStringLiteral("22222222J"));

    // A code the list does not hold leaves the names as they are.
    doc.m_sCodNotario = QStringLiteral("viejo");
    // The stale value set above shows that a failed lookup empties the code even though the
    // surnames stay.
    doc.SetCasilla(416, 0, QStringLiteral("N9999"));
    doc.CargarTablasAuxiliares();
    EXPECT_EQ(doc.m_sCodNotario, QString());
    EXPECT_EQ(doc.GetCasilla(300, 0), QStringLiteral("GARCIA PEREZ"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
