/*
 * Checks the queries and updates a document runs on its tables: reductions, code lists, offices,
 * tariffs, free SQL, model checks and box help. The tests insert their own rows, call the form or
 * the static functions of CTesalDoc, and compare the returned lists, the boxes or the rows left
 * behind. Failures are judged by the return value and by the messages gathered in the fixture, so
 * a test that expects no trouble ends by finding that list empty. Some lists are kept in the form
 * once loaded, which makes the order of inserts and loads matter.
 */
#include "formaprueba.h"

#include "document/textosdoc.h"

namespace {

// GoogleTest builds a new fixture for each test, so lists loaded into doc by one test are not seen
// by the next.
struct Consultas : EntornoDoc
{
    // The insert names no columns, so the values must follow the column order of FUBIERBF.
    void Reduccion(const QString& decl, int orden, const QString& tipo, double valor, int clave)
    {
        db().Execute(QStringLiteral("INSERT INTO FUBIERBF VALUES (?, ?, '12345678Z', ?, ?, ?)"),
                     {decl, orden, tipo, valor, clave});
    }
    // Gives the rows of a declaration as type:key:value, parted by blanks, such as 05:4:50.0. The
    // inner query sorts by NUMORDEN so that the text can be compared as a whole.
    QString Reducciones(const QString& decl)
    {
        return Valor(QStringLiteral("SELECT group_concat(DEDESC || ':' || CDCLAVE || ':' || DEVALRED, ' ') FROM "
                                    "(SELECT * FROM FUBIERBF WHERE CDDECLAR = ? ORDER BY NUMORDEN)"),
                     {decl});
    }
    void Concepto(const QString& concepto, const QString& filtro, const QString& codigo, const QString& valor,
                  const QString& observ = QString())
    {
        db().Execute(QStringLiteral("INSERT INTO PACONCOD VALUES (?, ?, ?, ?, ?)"),
                     {concepto, filtro, codigo, valor, observ});
    }

    CFormaPrueba doc;
};

TEST_F(Consultas, Reducciones)
{
    Reduccion("D1", 1, "05", 100, 3);
    Reduccion("D1", 2, "05", 50, 4);
    Reduccion("D1", 3, "07", 0, 3);
    Reduccion("D2", 1, "05", 10, 3);

    // Type, key and declaration must all match: of the four rows only the first goes. D2 has the
    // same type and key, and is checked further down.
    doc.EliminarReduccion("05", 3, "D1");
    EXPECT_EQ(Reducciones("D1"), "05:4:50.0 07:3:0.0");
    doc.ActualizarClaveReduccion("05", 4, 9, "D1");
    EXPECT_EQ(Reducciones("D1"), "05:9:50.0 07:3:0.0");
    EXPECT_TRUE(doc.ExisteReduccionExpAgraria("D1"));
    EXPECT_TRUE(doc.ExistenReduccionesAutomaticas("D1"));
    // The 07 row with value 0 makes this true; D2, whose only row holds 10, gives false below.
    EXPECT_TRUE(doc.ExisteReduccionSinValor("D1"));

    // Clearing sets the values to 0 and keeps the rows, so 05:9:50.0 becomes 05:9:0.0.
    doc.LimpiarReduccionesAutomaticas("D1");
    EXPECT_EQ(Reducciones("D1"), "05:9:0.0 07:3:0.0");
    EXPECT_FALSE(doc.ExistenReduccionesAutomaticas("D1"));

    // Key -1 stands for whatever key the row has: the 05 row goes though its key is now 9. The 07
    // row does not count for ExisteReduccionExpAgraria.
    doc.EliminarReduccion("05", -1, "D1");
    EXPECT_FALSE(doc.ExisteReduccionExpAgraria("D1"));
    EXPECT_EQ(Reducciones("D2"), "05:3:10.0");
    EXPECT_FALSE(doc.ExisteReduccionSinValor("D2"));
    EXPECT_TRUE(Mensajes().isEmpty());

    // A refused statement is shown and changes nothing.
    db().Execute(QStringLiteral("CREATE TRIGGER sin_borrar BEFORE DELETE ON FUBIERBF "
                                "BEGIN SELECT RAISE(ABORT, 'bloqueada'); END"));
    doc.EliminarReduccion("05", -1, "D2");
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_TRUE(doc.ExisteReduccionExpAgraria("D2"));
}

TEST_F(Consultas, ListasDeCodigosYMunicipios)
{
    SinListasDeCodigos();
    Concepto("PRV", "", "28", "VARDEL");
    Concepto("PRV", "", "01", "ALAVA");
    Concepto("MUN", "28", "079", "VILLA");
    Concepto("MUN", "28", "001", "ACEBEDA");
    Concepto("MUN", "1_", "999", "COMODIN"); // '_' is no wildcard
    Concepto("ST", "", "2", "SERVICIO");
    Concepto("OL", "", "1", "OFICINA");
    Concepto("CLC", "", "B", "SEGUNDA");
    Concepto("CLC", "", "A", "PRIMERA");
    ASSERT_TRUE(doc.IniciarConceptos());
    EXPECT_EQ(doc.GetNomProvincias(), (QStringList{"ALAVA", "VARDEL"}));
    // The codes of ST and OL come together in one list.
    EXPECT_EQ(doc.GetCodServTerr(), (QStringList{"1", "2"}));
    QStringList clc = doc.GetCodCLC();
    // Sorted here because the test does not depend on the order in which the codes arrive.
    clc.sort();
    EXPECT_EQ(clc, (QStringList{"A", "B"}));

    // The flag tells how the province is given: false for its name, true for its code.
    ASSERT_TRUE(doc.IniMunicipios("VARDEL", false));
    EXPECT_EQ(doc.GetNomMunicipios(), (QStringList{"ACEBEDA", "VILLA"}));
    Concepto("MUN", "28", "002", "AJALVIR");
    ASSERT_TRUE(doc.IniMunicipios("VARDEL", false)); // same province: no reload
    EXPECT_EQ(doc.GetNomMunicipios().size(), 2);
    // An empty province empties the list and ends the reuse, so the next load of 28 reads the
    // table again and finds 002 as well.
    ASSERT_TRUE(doc.IniMunicipios("", false));
    EXPECT_TRUE(doc.GetNomMunicipios().isEmpty());
    ASSERT_TRUE(doc.IniMunicipios("28", true));
    EXPECT_EQ(doc.GetCodMunicipios(), (QStringList{"001", "002", "079"}));
    ASSERT_TRUE(doc.IniMunicipios("1", true));
    EXPECT_TRUE(doc.GetNomMunicipios().isEmpty());

    QStringList codigos, valores, observaciones;
    // The name of the order column may be in lower case.
    EXPECT_TRUE(doc.IniConceptos(codigos, valores, observaciones, "PRV", "", true, false, "cdcodigo"));
    EXPECT_EQ(codigos, (QStringList{"28", "01"}));
    // Only columns of the code table may order a list.
    EXPECT_FALSE(doc.IniConceptos(codigos, valores, "PRV", "", true, true, "DEVALOR; DROP TABLE PACONCOD", false,
                                  "", "", false));
    // Here 9 is looked for inside the code, which finds 079 and 999 whatever their filter.
    EXPECT_TRUE(doc.IniConceptosUsandoCodigo(codigos, valores, "MUN", "9", true, true, true, "CDCODIGO"));
    EXPECT_EQ(codigos, (QStringList{"079", "999"}));
    EXPECT_EQ(doc.ObtenerCodOficina("079"), QString());
    // Nine rows at the start and AJALVIR make 10: the refused order text has not touched the
    // table.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM PACONCOD"), "10");
}

TEST_F(Consultas, TiposDeBienFundamentosYValoresSueltos)
{
    Concepto("TBI", "", "1", "URBANO");
    Concepto("TBI_OLD", "", "2", "ANTIGUO");
    Concepto("COT", "", "079", "12");
    Concepto("MUN", "28", "079", "VILLA", "OFICINA 3");
    db().Execute(QStringLiteral("INSERT INTO PAPARSIS VALUES ('PrefCodTer', 'T')"));
    QStringList codigos, valores;
    // True gives only the TBI rows; false adds those of TBI_OLD.
    ASSERT_TRUE(doc.Recoger_Tipo_Bien_de_la_BASE_DATOS(true, codigos, valores));
    EXPECT_EQ(valores, QStringList{"URBANO"});
    ASSERT_TRUE(doc.Recoger_Tipo_Bien_de_la_BASE_DATOS(false, codigos, valores));
    EXPECT_EQ(valores, (QStringList{"URBANO", "ANTIGUO"}));
    // The COT value 12 gets the prefix T of PrefCodTer. A code without a row gives an empty text,
    // not the prefix alone.
    EXPECT_EQ(doc.ObtenerCodTerr("079"), QStringLiteral("T12"));
    EXPECT_EQ(doc.ObtenerCodTerr("080"), QString());
    EXPECT_EQ(doc.ObtenerCodOficina("079"), QStringLiteral("OFICINA 3"));

    db().Execute(QStringLiteral("INSERT INTO PA_FUNDAMENTOS (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR, DEOBSERV, ITBAJA) "
                                "VALUES ('F', 'X', '2', 'ZETA', '', 'N'), "
                                "('F', 'X', '1', 'ALFA', '', 'N'), ('F', 'X', '3', 'BAJA', '', 'S')"));
    // The row with ITBAJA S is left out, and ALFA comes first though it was inserted after ZETA.
    ASSERT_TRUE(doc.Obtener_Fundamentos(codigos, valores, "F", "X"));
    EXPECT_EQ(valores, (QStringList{"ALFA", "ZETA"}));
    QString codigo, texto = QStringLiteral("ZETA");
    // With an empty code the text is the key: ZETA brings back code 2.
    doc.Obtener_Fundamento_con_Filtro("F", "X", codigo, texto);
    EXPECT_EQ(codigo, "2");
    // A code that is set takes precedence over the text. Code 3 is the row marked S, so nothing is
    // found and both variables end empty, although ZETA alone would have led to 2.
    codigo = "3";
    doc.Obtener_Fundamento_con_Filtro("F", "X", codigo, texto);
    EXPECT_EQ(codigo + texto, QString());
}

// A territorial code or an office the lists do not give belongs to the
// office or municipality it was stored with: that one chosen again, of the
// declaration or of a copy of it not saved yet, has it back; another has
// what the list gives it, or none.
TEST_F(Consultas, LaOficinaGuardadaVuelveConSuCodigoYConSuMunicipio)
{
    // Box 1 the office, 2 its territorial code; box 3 the municipality, 10
    // (page 1) unused.
    CFormaPrueba guardada;
    ASSERT_TRUE(guardada.NuevosDatos("1", "1", "2024", ""));
    guardada.SetCasilla(1, 0, QStringLiteral("X01"));
    guardada.SetCasilla(2, 0, QStringLiteral("T28079"));
    guardada.SetCasilla(3, 0, QStringLiteral("079"));
    ASSERT_TRUE(guardada.SalvarDatos());
    const QString sCodigo = guardada.GetCodDeclar();
    // The offices of the list: none for the stored municipality, one for
    // another; the code list, not loaded, gives none.
    Concepto("MUN", "28", "080", "OTRO PUEBLO", "X02");

    for (const bool bCopia : {false, true}) {
        SCOPED_TRACE(bCopia ? "a copy" : "the declaration");
        CFormaPrueba abierta;
        ASSERT_TRUE(abierta.CargarDatos(sCodigo, true, bCopia));
        ASSERT_EQ(abierta.EsNuevo(), bCopia);
        abierta.MostrarPagina(0);
        // First argument the box to fill, second the box it depends on: the territorial code from
        // the office, the office from the municipality. The boxes are still as stored, so both
        // calls must leave them alone.
        abierta.SetCodTerr(2, 1);
        abierta.SetCodOficina(1, 3);
        EXPECT_EQ(abierta.GetCasilla(1, 0), QStringLiteral("X01"));
        EXPECT_EQ(abierta.GetCasilla(2, 0), QStringLiteral("T28079"));

        abierta.SetCasilla(3, 0, QStringLiteral("080"));
        // The office goes first because the territorial code depends on it. X02 comes from the
        // list; it is not the stored office and has no code in a list, so box 2 is emptied.
        abierta.SetCodOficina(1, 3);
        abierta.SetCodTerr(2, 1);
        EXPECT_EQ(abierta.GetCasilla(1, 0), QStringLiteral("X02"));
        EXPECT_EQ(abierta.GetCasilla(2, 0), QString());

        // Back at the stored municipality the list still gives no office, so X01 and then T28079
        // can only come from what was saved.
        abierta.SetCasilla(3, 0, QStringLiteral("079"));
        abierta.SetCodOficina(1, 3);
        abierta.SetCodTerr(2, 1);
        EXPECT_EQ(abierta.GetCasilla(1, 0), QStringLiteral("X01"));
        EXPECT_EQ(abierta.GetCasilla(2, 0), QStringLiteral("T28079"));
    }
}

TEST_F(Consultas, IvaYConsultasLibres)
{
    db().Execute(QStringLiteral("DELETE FROM PATARIFA")); // the test's own tariffs stand alone
    db().Execute(QStringLiteral("INSERT INTO PATARIFA (PORCENTJ, NUMORDEN, CDMODELO, CDTIPTAF, CDTARIFA, FECDESDE, "
                                "FECHASTA) VALUES (16, 1, '00000', 'PORCENTAJE', 'IVA', "
                                "'2000-01-01 00:00:00', '2010-06-30 00:00:00'), (21, 2, '00000', 'PORCENTAJE', "
                                "'IVA', '2010-07-01 00:00:00', '2099-12-31 00:00:00')"));
    // Both ends of a period belong to it: the last day of the first gives 16, the next day 21. A
    // date before both periods gives 0.
    EXPECT_DOUBLE_EQ(doc.GetIVA("30/06/2010"), 16);
    EXPECT_DOUBLE_EQ(doc.GetIVA("01/07/2010"), 21);
    EXPECT_DOUBLE_EQ(doc.GetIVA("01/07/1990"), 0);

    QStringList a, b;
    ASSERT_TRUE(CTesalDoc::EjecutaSQL("SELECT CDMODELO, PORCENTJ FROM PATARIFA WHERE NUMORDEN = ?", {2}, a, b));
    EXPECT_EQ(a, QStringList{"00000"});
    EXPECT_EQ(b, QStringList{"21.000000000000000"});
    // The overload with one list appends: 00000 is left from the call above, and the two rates
    // follow it. It writes 10 decimals, the other one 15.
    ASSERT_TRUE(CTesalDoc::EjecutaSQL("SELECT PORCENTJ FROM PATARIFA ORDER BY NUMORDEN", {}, a));
    EXPECT_EQ(a, (QStringList{"00000", "16.0000000000", "21.0000000000"}));
    QString v1, v2, v3, v4 = "antes";
    // Only the first of the two rows is returned, with the date turned into day/month/year; the
    // old text of v4 is overwritten.
    ASSERT_TRUE(CTesalDoc::EjecutaSQL_Columnas("SELECT NUMORDEN, CDTARIFA, FECDESDE, PORCENTJ FROM PATARIFA "
                                               "ORDER BY NUMORDEN",
                                               {}, v1, v2, v3, v4));
    EXPECT_EQ(QStringList({v1, v2, v3, v4}), QStringList({"1", "IVA", "01/01/2000", "16.000000000000000"}));
    // No row is still a success, and the variables are emptied.
    ASSERT_TRUE(CTesalDoc::EjecutaSQL_Columnas("SELECT 1, 2, 3, 4 FROM PATARIFA WHERE 0", {}, v1, v2, v3, v4));
    EXPECT_EQ(v1 + v4, QString());
    EXPECT_TRUE(Mensajes().isEmpty());
    // One column cannot fill two lists: the call returns false and a message is shown.
    EXPECT_FALSE(CTesalDoc::EjecutaSQL("SELECT CDMODELO FROM PATARIFA", {}, a, b));
    EXPECT_EQ(app.m_mensajes.size(), 1);
}

TEST_F(Consultas, ModeloValidoYAyudas)
{
    EXPECT_TRUE(CTesalDoc::EsModeloValido("650", "A1", "D1", "Remesa"));
    EXPECT_FALSE(CTesalDoc::EsModeloValido("043", "A1", "D1", "Remesa"));
    EXPECT_FALSE(CTesalDoc::EsModeloValido("043", "A1", "D1", "modificar"));
    // An empty action refuses without a message, so three refusals leave two texts, each worded
    // for its action.
    EXPECT_FALSE(CTesalDoc::EsModeloValido("043", "A1", "D1", ""));
    ASSERT_EQ(Mensajes().size(), 2);
    EXPECT_EQ(Mensajes().at(0), "Existe una declaración (D1) del modelo (043) con un formato no válido.\n\n"
                                "No se puede incluir en la remesa.");
    EXPECT_EQ(Mensajes().at(1), "Declaración (D1) del modelo (043) generada con un formato no válido.\n\n"
                                "No se puede modificar el modelo, solo consultar");
    // With this detail row for D1 the same 043 call passes; 650 passed without one.
    db().Execute(QStringLiteral("INSERT INTO FUDETADE VALUES ('D1', '043A1', '085', '000', 'x')"));
    EXPECT_TRUE(CTesalDoc::EsModeloValido("043", "A1", "D1", "Remesa"));

    db().Execute(QStringLiteral("INSERT INTO PADETAMO (CDMODELO, CDCASILLA, DEAYUDA) VALUES "
                                "('650A1', '007', 'Ayuda de la siete'), ('651A1', '008', 'Otra')"));
    ASSERT_TRUE(doc.IniAyudas());
    // Box 7 finds the row stored as 007. Box 8 has help only under 651A1, which is not the model
    // of this form.
    EXPECT_EQ(doc.GetAyuda(7), QStringLiteral("Ayuda de la siete"));
    EXPECT_EQ(doc.GetAyuda(8), QString());

    // Months 0 and 13 and quarter 5 are out of range and give empty texts.
    EXPECT_EQ(CTesalDoc::GetTrimestre(0) + CTesalDoc::GetTrimestre(13) + CTesalDoc::GetPrimerMesTrimestre(5), "");
    // The joined text reads 4, 07, FEBRERO: December is in quarter 4, quarter 3 starts in month
    // 07, and month 2 is spelled out.
    EXPECT_EQ(CTesalDoc::GetTrimestre(12) + CTesalDoc::GetPrimerMesTrimestre(3) + CTesalDoc::GetMesLetra(2),
              "407FEBRERO");
}

} // namespace
