/*
 * Checks the rules a participant must meet, first on single values, then on the form when it is
 * accepted and on the stored rows when the user continues. The two larger tests walk through
 * tables of cases, where an empty expected text means accepted and any other must be the one
 * message shown. Stored rows are written straight into the database, which bypasses the form and
 * lets faulty values reach the later checks. The last tests cover taxpayers named in annexes, who
 * cannot be withdrawn, and tables that cannot be read, which must lead to a refusal.
 */
#include "ventanaprueba.h"

namespace {

class ReglasInterv : public CVentanaTest
{
protected:
    void Columnas(const QString& codigo, const QString& asignaciones, const QVariantList& valores = {})
    {
        // The code is bound last because its "?" closes the statement, after those in the
        // assignments. With two shares and a code, three values go in, in that order.
        QVariantList parametros = valores;
        parametros << codigo;
        Sql(QStringLiteral("UPDATE PAINTERVIN SET %1 WHERE CDINTERVIN = ?").arg(asignaciones), parametros);
    }

    void Anexo(const QString& tabla, const QString& columna, const QString& valor)
    {
        // Table and column names cannot be bound in SQL, so they are put into the text and only
        // the value is bound. The row belongs to D1, the declaration these tests open.
        Sql(QStringLiteral("INSERT INTO %1 (CDDECLAR, NUMORDEN, %2) VALUES ('D1', 1, ?)").arg(tabla, columna),
            {valor});
    }

    // Fills the "%1" of a message. It serves for field names such as Grupo as well as for roles.
    static QString ConRol(int nTexto, const QString& rol) { return CargarTexto(nTexto).replace(QLatin1String("%1"), rol); }
};

} // namespace

TEST_F(ReglasInterv, ValoresSueltos)
{
    // Case and surrounding blanks, tabs included, do not matter, but the word must be the whole
    // value: NULLO contains it and is allowed.
    for (const char* nulo : {"null", " null ", "NuLL", "\tNULL"})
        EXPECT_TRUE(CVentana::Tiene_particula_NULL(QString::fromUtf8(nulo))) << nulo;
    for (const char* valido : {"NULLO", "NUL", "", "N ULL"})
        EXPECT_FALSE(CVentana::Tiene_particula_NULL(QString::fromUtf8(valido))) << valido;
    // An empty text counts as a number, so an optional field left blank passes.
    EXPECT_TRUE(CVentana::EsNumero(QString()));
    EXPECT_TRUE(CVentana::EsNumero(QStringLiteral("0123")));
    EXPECT_FALSE(CVentana::EsNumero(QStringLiteral("12B")));
    // These are Arabic-Indic digits, which Unicode also classes as digits; only 0 to 9 are
    // accepted.
    EXPECT_FALSE(CVentana::EsNumero(QStringLiteral("١٢")));
    EXPECT_FALSE(CVentana::Es_DocIdentif_QX(QStringLiteral("QX1234567")));
}

TEST_F(ReglasInterv, ElFormularioAlAceptar)
{
    struct Caso
    {
        // The field that receives the value, and also the one expected to have the focus after a
        // refusal.
        int nCampo;
        const char* szValor;
        QString esperado; // empty: accepted
    };
    const QString nulo = CargarTexto(Dlg::IDS_PARTICULA_NULL);
    // Each case changes one field of a person who is otherwise valid. 2800 fails on its length,
    // while 08001 has five characters but starts with 08, the prefix of another province than the
    // one in the form. A phone may be empty, but otherwise needs nine digits.
    const Caso casos[] = {
        {Dlg::IDC_NOMBRE, " null ", QString(nulo).replace(QLatin1String("%1"), QStringLiteral("Nombre"))},
        {Dlg::IDC_NOMBRE, "NULLO", QString()},
        {Dlg::IDC_APELLIDO2, "Null", QString(nulo).replace(QLatin1String("%1"), QStringLiteral("Apellido 2"))},
        {Dlg::IDC_NOMBRE_VIA, "null", QString(nulo).replace(QLatin1String("%1"), QStringLiteral("Nombre Vía"))},
        {Dlg::IDC_NIF, "11111111A", CargarTexto(Dlg::IDS_NIF_NO_VALIDO)},
        {Dlg::IDC_CODPOSTAL, "2800", CargarTexto(Dlg::IDS_CP_CINCO_CARACTERES)},
        {Dlg::IDC_CODPOSTAL, "08001", CargarTexto(Dlg::IDS_CP_ERRONEO)},
        {Dlg::IDC_TELEFONO, "91234567", CargarTexto(Dlg::IDS_TELEFONO_NUEVE_DIGITOS)},
        {Dlg::IDC_TELEFONO, "912345678", QString()},
        {Dlg::IDC_TELEFONO, "", QString()},
    };
    auto v = Ventana(QString());
    for (const Caso& c : casos) {
        app.m_mensajes.clear();
        Pulsar(*v, Dlg::IDC_ALTA);
        Persona(*v, kNif1);
        Control<QLineEdit>(*v, c.nCampo)->setText(QString::fromUtf8(c.szValor));
        // Copies the controls into the window's members, which ValidarDatos works on. Without it
        // the check would run on the values from before setText.
        v->DoDataExchange(true);
        EXPECT_EQ(v->ValidarDatos(), c.esperado.isEmpty()) << c.szValor;
        EXPECT_EQ(Textos(), c.esperado.isEmpty() ? QStringList() : QStringList{c.esperado}) << c.szValor;
        if (!c.esperado.isEmpty()) {
            // Qt reports no focus widget while the window is not active, as can happen in a test
            // run, so the field is only expected when it is.
            EXPECT_EQ(QApplication::focusWidget(), v->isActiveWindow() ? Control<QWidget>(*v, c.nCampo) : nullptr);
        }
        // Leaves the adding mode, so that the next case can press IDC_ALTA again with a fresh
        // form.
        Pulsar(*v, Dlg::IDC_CANCELAR);
    }

    // A participant of the declaration needs a role.
    auto decl = Ventana();
    Pulsar(*decl, Dlg::IDC_ALTA);
    Persona(*decl, kNif1);
    app.m_mensajes.clear();
    // The person is complete, so the missing role is the only ground for refusal.
    EXPECT_FALSE(decl->ValidarDatos());
    EXPECT_EQ(Textos(), QStringList{CargarTexto(Dlg::IDS_SIN_TIPO_INTERVENCION)});
}

TEST_F(ReglasInterv, LosParticipantesAlContinuar)
{
    struct Fila
    {
        const char* szRol;
        const char* szNif;
        const char* szNombre;
        // Left empty, the row stays as Participante wrote it.
        const char* szAsignaciones; // more columns
        QVariantList valores;
    };
    struct Caso
    {
        const char* szNombre;
        // Passed to the window, which applies the rules of that model to the rows.
        const char* szModelo;
        QList<Fila> filas;
        QString esperado; // empty: accepted
    };
    // The values follow the order of the "?" in kPartes: the equal-share flag, then the
    // percentage.
    const auto partes = [](bool bIgual, double dPorcentaje) {
        return QVariantList{bIgual, dPorcentaje};
    };
    const char* const kPartes = "DEPARTICIGUAL = ?, DEGDOPARTINIG = ?";
    // The message quotes the sum with two decimals, so 99 must appear as 99.00.
    const auto sumaSP = [](const char* szSuma) {
        return CargarTexto(Dlg::IDS_SUMA_COEF_SUJETOS_PASIVOS).replace(QLatin1String("%1"), QString::fromUtf8(szSuma));
    };
    // Shares of a role must add up to 100, with a small tolerance: 33.33 + 33.33 + 33.34 = 100
    // passes and so does 3 x 33.3 = 99.9, but 3 x 33 = 99 and 60 + 40.5 = 100.5 do not. Equal and
    // percentage shares may not be mixed among taxpayers. A house number of 12B is refused, while
    // S/N is allowed. NifNoValido expects two spaces before "no", as the message has them.
    const QList<Caso> casos = {
        {"TerciosExactos", "601A1",
         {{"Sujeto Pasivo", "11111111H", "A##B", kPartes, partes(false, 33.33)},
          {"Sujeto Pasivo", "22222222J", "A##B", kPartes, partes(false, 33.33)},
          {"Sujeto Pasivo", "33333333P", "A##B", kPartes, partes(false, 33.34)}},
         QString()},
        {"TerciosRedondos", "601A1",
         {{"Sujeto Pasivo", "11111111H", "A##B", kPartes, partes(false, 33.4)},
          {"Sujeto Pasivo", "22222222J", "A##B", kPartes, partes(false, 33.3)},
          {"Sujeto Pasivo", "33333333P", "A##B", kPartes, partes(false, 33.3)}},
         QString()},
        {"NoventaYNueveConNoventa", "601A1",
         {{"Sujeto Pasivo", "11111111H", "A##B", kPartes, partes(false, 33.3)},
          {"Sujeto Pasivo", "22222222J", "A##B", kPartes, partes(false, 33.3)},
          {"Sujeto Pasivo", "33333333P", "A##B", kPartes, partes(false, 33.3)}},
         QString()},
        {"NoventaYNueve", "601A1",
         {{"Sujeto Pasivo", "11111111H", "A##B", kPartes, partes(false, 33)},
          {"Sujeto Pasivo", "22222222J", "A##B", kPartes, partes(false, 33)},
          {"Sujeto Pasivo", "33333333P", "A##B", kPartes, partes(false, 33)}},
         sumaSP("99.00")},
        {"Igualjunto a desigual", "601A1",
         {{"Sujeto Pasivo", "11111111H", "A##B", kPartes, partes(true, 0)},
          {"Sujeto Pasivo", "22222222J", "A##B", kPartes, partes(false, 50)}},
         CargarTexto(Dlg::IDS_TIPO_COEF_SUJETOS_PASIVOS)},
        {"TransmitentesDeMas", "601A1",
         {{"Transmitente", "11111111H", "A##B", kPartes, partes(false, 60)},
          {"Transmitente", "22222222J", "A##B", kPartes, partes(false, 40.5)}},
         CargarTexto(Dlg::IDS_SUMA_COEF_TRANSMITENTES).replace(QLatin1String("%1"), QStringLiteral("100.50"))},
        {"CausanteEmpresa", "A65A1", {{"Causante", "B12345674", "ACME SA", "", {}}},
         ConRol(Dlg::IDS_NO_EMPRESA, CONST_ROL_CAUSANTE)},
        {"CausanteFueraDeVardel", "A65A1", {{"Causante", "11111111H", "A##B", "CDPROVIN = '08'", {}}},
         ConRol(Dlg::IDS_DOMICILIO_VARDEL, CONST_ROL_CAUSANTE)},
        {"CausanteEnVardel", "A65A1", {{"Causante", "11111111H", "A##B", "", {}}}, QString()},
        {"SujetoPasivoPersona", "048A1", {{"Sujeto Pasivo", "11111111H", "A##B", "", {}}},
         ConRol(Dlg::IDS_NO_PERSONA_FISICA, CONST_ROL_SUJETO_PASIVO)},
        {"SujetoPasivoFueraDeVardel", "620A1", {{"Sujeto Pasivo", "B12345674", "ACME", "CDPROVIN = '08'", {}}},
         ConRol(Dlg::IDS_DOMICILIO_VARDEL, CONST_ROL_SUJETO_PASIVO)},
        {"DosConyuges", "651A2",
         {{"Cónyuge del Sujeto Pasivo", "11111111H", "A##B", "", {}},
          {"Cónyuge del Donante", "22222222J", "A##B", "", {}}},
         CargarTexto(Dlg::IDS_GANANCIALES_A_GANANCIALES)},
        {"ConyugeEmpresa", "651A2", {{"Cónyuge del Donante", "B12345674", "ACME", "", {}}},
         ConRol(Dlg::IDS_NO_EMPRESA, CONST_ROL_CONYUGE_DONANTE)},
        {"EmpresaConConyuge", "651A2",
         {{"Sujeto Pasivo", "B12345674", "ACME", "", {}}, {"Cónyuge del Sujeto Pasivo", "11111111H", "A##B", "", {}}},
         ConRol(Dlg::IDS_EMPRESA_CON_CONYUGE, CONST_ROL_SUJETO_PASIVO)},
        {"MismoGrupo", "651A2",
         {{"Sujeto Pasivo", "11111111H", "A##B", "CDGRUPO = 'II'", {}},
          {"Cónyuge del Donante", "22222222J", "A##B", "CDGRUPO = 'II'", {}}},
         CargarTexto(Dlg::IDS_GRADO_GANANCIALES)},
        {"NumeroConLetra", "651A2", {{"Donante", "11111111H", "A##B", "DENUMERO = '12B'", {}}},
         QStringLiteral("El número del domicilio del Interviniente (Donante) no es válido")},
        {"SinNumero", "651A2", {{"Donante", "11111111H", "A##B", "DENUMERO = 'S/N'", {}}}, QString()},
        {"NifNoValido", "651A2", {{"Donante", "11111111A", "A##B", "", {}}},
         QStringLiteral("El NIF/CIF del Interviniente (Donante)  no es válido.")},
        {"NuloEnElGrupo", "651A2", {{"Donante", "11111111H", "A##B", "CDGRUPO = ' null'", {}}},
         CargarTexto(Dlg::IDS_INTERVINIENTE_NO_VALIDO) + QStringLiteral("\r\n")
             + ConRol(Dlg::IDS_PARTICULA_NULL, QStringLiteral("Grupo")) + QStringLiteral("\r\n\r\n")
             + CargarTexto(Dlg::IDS_CORREGIR_O_RETIRAR)},
        {"NuloEnElNombre", "651A2", {{"Donante", "11111111H", "GARCIA##NULL", "", {}}},
         CargarTexto(Dlg::IDS_INTERVINIENTE_NO_VALIDO) + QStringLiteral("\r\n")
             + ConRol(Dlg::IDS_PARTICULA_NULL, QStringLiteral("Nombre")) + QStringLiteral("\r\n\r\n")
             + CargarTexto(Dlg::IDS_CORREGIR_O_RETIRAR)},
    };
    for (const Caso& c : casos) {
        // The cases share one table and number their rows from 1, so the previous case's rows must
        // go first.
        Sql(QStringLiteral("DELETE FROM PAINTERVIN"));
        app.m_mensajes.clear();
        int n = 0;
        for (const Fila& f : c.filas) {
            // Pads to nine digits: the first row is 000000001. The same n is its place in the
            // declaration.
            const QString codigo = QStringLiteral("%1").arg(++n, 9, 10, QLatin1Char('0'));
            Participante(codigo, QStringLiteral("D1"), QString::fromUtf8(f.szRol), QString::fromUtf8(f.szNif),
                         QString::fromUtf8(f.szNombre), n);
            // An empty text would leave SET without assignments, which is not valid SQL.
            if (*f.szAsignaciones)
                Columnas(codigo, QString::fromUtf8(f.szAsignaciones), f.valores);
        }
        auto v = Ventana(QStringLiteral("D1"), true, QString::fromUtf8(c.szModelo));
        // The check for null words runs first, and && skips the other when it fails, so a row
        // caught by it yields a single message.
        const bool bPasa = v->Validar_Intervinientes_particulas_NULL_Boton_Cerrar() && v->ValidarIntervinientes();
        EXPECT_EQ(bPasa, c.esperado.isEmpty()) << c.szNombre;
        EXPECT_EQ(Textos(), c.esperado.isEmpty() ? QStringList() : QStringList{c.esperado}) << c.szNombre;
    }
}

TEST_F(ReglasInterv, UnaTablaIlegibleNoDejaPasar)
{
    Participante(QStringLiteral("000000001"), QStringLiteral("D1"), kSP, kNif1, QStringLiteral("A##B"), 1);
    auto v = Ventana(QStringLiteral("D1"), true, QStringLiteral("601A1"));
    // The window opened while the table was whole, so the failure strikes the validation's own
    // reading. Taken as a declaration without participants, it would let the user continue.
    Sql(QStringLiteral("ALTER TABLE PAINTERVIN RENAME COLUMN DEGDOPARTINIG TO OTRA"));
    EXPECT_FALSE(v->ValidarIntervinientes());
    EXPECT_FALSE(app.m_mensajes.isEmpty());
}

TEST_F(ReglasInterv, UnSujetoPasivoDeLosAnexosNoSeRetira)
{
    // kNif1 is both taxpayer and donor, which shows later that the hold depends on the row's role
    // and not on the NIF alone.
    Participante(QStringLiteral("000000001"), QStringLiteral("D1"), kSP, kNif1, QStringLiteral("A##B"), 1);
    Participante(QStringLiteral("000000002"), QStringLiteral("D1"), kDonante, kNif1, QStringLiteral("A##B"), 2);
    Participante(QStringLiteral("000000003"), QStringLiteral("D1"), kSP, kNif2, QStringLiteral("C##D"), 3);
    Anexo(QStringLiteral("FUBIEACD"), QStringLiteral("DENIFSUJPASIVO"), kNif1);
    Anexo(QStringLiteral("FUBIERBF"), QStringLiteral("DENIFSUJPASIVO"), kNif1);
    // A beneficiary is named by its last nine characters.
    Anexo(QStringLiteral("FUBIECSVDETAIL"), QStringLiteral("DEBENEFICIARIO"), QStringLiteral("RUIZ C ") + kNif2);
    auto v = Ventana();
    const QString enUso = CargarTexto(CIntervieneComoDlg::IDS_SUJETO_PASIVO_EN_ANEXOS) + QStringLiteral("\n\n");

    // Both buttons must refuse, and the message lists each annex that names the taxpayer on its
    // own line. All three rows stay.
    for (int nBoton : {Dlg::IDC_RETIRAR, Dlg::IDC_BAJA}) {
        app.m_mensajes.clear();
        Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 1);
        Pulsar(*v, nBoton);
        EXPECT_EQ(Textos(), QStringList{enUso + QStringLiteral("Anexo 6.K -> Acumulación de Donaciones.\n"
                                                                "Anexo 7.O -> Reducciones por Beneficios Fiscales.\n")});
        EXPECT_EQ(Cuenta(QStringLiteral("1")), 3);
    }
    app.m_mensajes.clear();
    Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 3);
    Pulsar(*v, Dlg::IDC_RETIRAR);
    EXPECT_EQ(Textos(), QStringList{enUso + QStringLiteral("Anexo 9.Q -> Contrato de seguro de vida.\n")});

    // Only a taxpayer's row is held back.
    app.m_mensajes.clear();
    // Row 2 is the donor row of kNif1, whose NIF the annexes do name; it goes without a message
    // and leaves two rows.
    Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 2);
    Pulsar(*v, Dlg::IDC_RETIRAR);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    EXPECT_EQ(FilasDecl().size(), 2);

    // Opened for modification its identity is locked, and the role dialog
    // keeps its taxpayer role.
    Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 1);
    Pulsar(*v, Dlg::IDC_MODIFICAR);
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_TRUE(Textos().value(0).startsWith(CargarTexto(Dlg::IDS_SUJETO_PASIVO_ANEXOS_MODIFICAR)));
    // The annexes refer to the taxpayer by NIF, so the identity fields are locked while the
    // address can still be changed.
    for (int nId : {Dlg::IDC_NIF, Dlg::IDC_APELLIDO1, Dlg::IDC_NOMBRE, Dlg::IDC_RAZON})
        EXPECT_FALSE(Activo(*v, nId)) << nId;
    EXPECT_TRUE(Activo(*v, Dlg::IDC_NOMBRE_VIA));
}

TEST_F(ReglasInterv, UnAnexoIlegibleCuentaComoUso)
{
    Participante(QStringLiteral("000000001"), QStringLiteral("D1"), kSP, kNif1, QStringLiteral("A##B"), 1);
    // No annex row names kNif1 here, so the refusal can only come from the annex whose column
    // cannot be read.
    Sql(QStringLiteral("ALTER TABLE FUBIEBDL RENAME COLUMN DENIFSUJPASIVO TO OTRA"));
    auto v = Ventana();
    Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 1);
    Pulsar(*v, Dlg::IDC_RETIRAR);
    // One message for the failed read and one for the refusal. It is an assertion because at(1)
    // below needs the second.
    ASSERT_EQ(app.m_mensajes.size(), 2);
    EXPECT_TRUE(Textos().at(1).endsWith(QStringLiteral("Anexo 7.P -> Relación de Bienes y Derechos Legados.\n")));
    EXPECT_EQ(FilasDecl().size(), 1);
}
