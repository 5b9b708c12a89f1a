#include "partesprueba.h"

#include "foundation/codigos.h"

#include <QDate>

namespace {

// A new ordinary declaration accrued on 15/01/2023 (habitual-home limit
// 122.606,47) with two pages of annexes 4 and 7, whose participants and
// reduction rows each test writes.
class ValidacionReduccionesPelvan : public CPartesTest
{
protected:
    ValidacionReduccionesPelvan()
    {
        doc.SetCasilla(0, 0, QStringLiteral("15/01/2023"));
        doc.AnadirPagina(QStringLiteral("4"));
        doc.AnadirPagina(QStringLiteral("7"));
    }

    // A taxpayer of that title, kinship, group and birth date.
    void Persona(const QString& sNif, const QString& sTitulo, const QString& sParentesco, const QString& sGrupo,
                 const QDate& nacimiento = QDate(1960, 1, 1))
    {
        SujetoPasivo(sNif, ++m_nOrden, sTitulo, sParentesco,
                     {{"CDGRUPO", sGrupo}, {"DEFECHANAC", Fecha(nacimiento)}});
        doc.InicializarDatosIntervinientes();
    }
    // Annex-7 row r of that annex-7 page: the description of the code (the
    // code itself when the list has no such code), the NIF and the amount.
    void Fila(int r, const QString& sCodigo, const QString& sNif, const QString& sImporte = QString(),
              int nCopia = 0)
    {
        const QString sDesc = TraducirCodigo(sCodigo, doc.m_aCodigosRED, doc.m_aDescripcionesRED);
        const int nPagina = Pagina(QStringLiteral("7"), nCopia);
        doc.SetCasilla(3742 + r, nPagina, sDesc.isEmpty() ? sCodigo : sDesc);
        doc.SetCasilla(3756 + r, nPagina, sNif);
        doc.SetCasilla(3770 + r, nPagina, sImporte);
    }
    // An heir of annex 1 written into heir slot s (1 to 5) of the annex-10 page.
    void SlotAnexo10(int s, int nSlotAnexo1)
    {
        const int b = 1950 - 10 * (s - 1);
        doc.SetCasilla(b, Pagina(QStringLiteral("10")), Casilla(doc.Ids_Nif_Sujeto_Pasivo(nSlotAnexo1), 0));
        doc.SetCasilla(b - 1, Pagina(QStringLiteral("10")),
                       Casilla(doc.Ids_Nombre_Sujeto_Pasivo(nSlotAnexo1), 0));
    }
    void VaciarAnexo10()
    {
        for (int s = 1; s <= 5; ++s)
            for (const int b : {1950 - 10 * (s - 1), 1949 - 10 * (s - 1)})
                doc.SetCasilla(b, Pagina("10"), QString());
    }
    void Reduccion(const QString& sCodigo)
    {
        bd.Fila(QStringLiteral("FUBIERBF"), {"CDDECLAR", "NUMORDEN", "DENIFSUJPASIVO", "DEDESC", "DEVALRED", "CDCLAVE"},
                {doc.GetCodDeclar(), ++m_nReduccion, QStringLiteral("A1"), sCodigo, 1.0, 1});
    }

    // The entries as "code@box/page".
    static QStringList Lista(const QList<CTesalDoc::stError>& errores)
    {
        QStringList lista;
        for (const CTesalDoc::stError& e : errores)
            lista << QStringLiteral("%1@%2/%3").arg(e.sCodigo).arg(e.nCasilla).arg(e.nPagina);
        return lista;
    }
    // The whole validation's entries whose code begins with one of these.
    QList<CTesalDoc::stError> Validacion(const QStringList& codigos)
    {
        QList<CTesalDoc::stError> errores, hallados;
        EXPECT_TRUE(doc.Validar(errores));
        for (const CTesalDoc::stError& e : errores)
            for (const QString& c : codigos)
                if (e.sCodigo.startsWith(c))
                    hallados << e;
        return hallados;
    }
    QString Desc(const QString& sCodigo) const
    {
        return TraducirCodigo(sCodigo, doc.m_aCodigosRED, doc.m_aDescripcionesRED).toLower();
    }

private:
    int m_nOrden = 0;
    int m_nReduccion = 0;
};

const QStringList kVivienda = {QStringLiteral("660A100018"), QStringLiteral("660A100019")};

// Who may claim the habitual home, by kinship and age at 15/01/2023, and
// its amount against the limit.
TEST_F(ValidacionReduccionesPelvan, ViviendaHabitualPorParentescoEdadYLimite)
{
    struct Caso
    {
        const char* parentesco;
        QDate nacimiento;
        const char* importe;
        bool bSinDerecho;
        bool bSobreLimite;
    };
    const QList<Caso> casos = {
        {"HE", QDate(1958, 1, 16), "1,00", true, false},           // 64 the day before the birthday
        {"HE", QDate(1958, 1, 15), "122.606,47", false, false},    // 65, exactly the limit
        {"TI", QDate(1958, 1, 15), "122.606,48", false, true},     // 65, a cent above
        {"CO", QDate(1990, 1, 1), "122.606,47", false, false},     // any age
        {"AB", QDate(1990, 1, 1), "200.000,00", false, true},
        {"XX", QDate(1940, 1, 1), "1,00", true, false},            // not a listed kinship
    };
    for (const Caso& c : casos) {
        bd.Sql(QStringLiteral("DELETE FROM PAINTERVIN"));
        Persona(QStringLiteral("A1"), QStringLiteral("H"), QString::fromLatin1(c.parentesco), QStringLiteral("II"),
                c.nacimiento);
        Fila(0, QStringLiteral("01"), QStringLiteral("A1"), QString::fromLatin1(c.importe));
        QStringList esperados;
        const QString sDesc = Desc(QStringLiteral("01"));
        if (c.bSinDerecho)
            esperados << QStringLiteral("660A100018A1%1@9200/%2").arg(sDesc).arg(Pagina("2A"));
        if (c.bSobreLimite)
            esperados << QStringLiteral("660A100019A1%1@3742/%2").arg(sDesc).arg(Pagina("7"));
        EXPECT_EQ(Lista(Validacion(kVivienda)), esperados) << c.parentesco << " " << c.importe;
    }
}

// Every kinship a new database ships, with its group, as the role dialog
// writes them: entitled to the habitual home at any age, from 65, or not at
// all, as the rule's table gives for its code.
TEST_F(ValidacionReduccionesPelvan, ViviendaHabitualDeCadaParentescoDeLaLista)
{
    const QStringList aCualquierEdad = {"CO", "UH", "PA", "MA", "HI", "NI", "AB"};
    const QStringList aDesde65 = {"HE", "TI", "SO", "CU", "TA", "SA"};
    for (const QString& sCodigo : aCualquierEdad + aDesde65)
        EXPECT_TRUE(doc.m_aCodigosPAR.contains(sCodigo)) << sCodigo.toStdString();
    const QString sSinDerecho = QStringLiteral("660A100018A1%1@9200/%2").arg(Desc("01")).arg(Pagina("2A"));
    for (qsizetype i = 0; i < doc.m_aCodigosPAR.size(); ++i) {
        const QString& sCodigo = doc.m_aCodigosPAR.at(i);
        // 40 and 65 on the accrual date, 15/01/2023.
        for (const int nEdad : {40, 65}) {
            SCOPED_TRACE(doc.m_aDescripcionesPAR.at(i).toStdString() + " " + std::to_string(nEdad));
            bd.Sql(QStringLiteral("DELETE FROM PAINTERVIN"));
            Persona(QStringLiteral("A1"), QStringLiteral("H"), sCodigo, doc.m_aFiltrosPAR.at(i),
                    QDate(2023 - nEdad, 1, 15));
            Fila(0, QStringLiteral("01"), QStringLiteral("A1"), QStringLiteral("1,00"));
            const bool bDerecho = aCualquierEdad.contains(sCodigo) || (nEdad >= 65 && aDesde65.contains(sCodigo));
            EXPECT_EQ(Lista(Validacion(kVivienda)), bDerecho ? QStringList() : QStringList{sSinDerecho});
        }
    }
}

// The texts come from the error table with their placeholders filled; a
// row on the second annex-7 page points to the first; a beneficiary who is
// not a participant is not entitled.
TEST_F(ValidacionReduccionesPelvan, ViviendaHabitualTextosYPaginas)
{
    Persona(QStringLiteral("A1"), QStringLiteral("H"), QStringLiteral("HI"), QStringLiteral("I"));
    Fila(0, QStringLiteral("01"), QStringLiteral("Z9"), QStringLiteral("1,00"));
    Fila(0, QStringLiteral("01"), QStringLiteral("A1"), QStringLiteral("130.000,00"), 1);

    const QList<CTesalDoc::stError> errores = Validacion(kVivienda);
    ASSERT_EQ(errores.size(), 2);
    EXPECT_EQ(errores[0].sTexto, QStringLiteral("El sujeto pasivo Z9 no tiene derecho a la reducción %1.")
                                     .arg(Desc(QStringLiteral("01"))));
    EXPECT_EQ(errores[0].sTipo, QStringLiteral("1"));
    EXPECT_EQ(errores[1].nCasilla, 3742);
    EXPECT_EQ(errores[1].nPagina, Pagina("7"));
    EXPECT_TRUE(errores[1].sTexto.contains(QStringLiteral("2023"))) << errores[1].sTexto.toStdString();
    EXPECT_TRUE(errores[1].sTexto.contains(QStringLiteral("122.606"))) << errores[1].sTexto.toStdString();
    EXPECT_FALSE(errores[1].sTexto.contains(QStringLiteral("122.606,"))) << errores[1].sTexto.toStdString();
    EXPECT_TRUE(errores[1].sTexto.contains(QStringLiteral("A1"))) << errores[1].sTexto.toStdString();
    EXPECT_FALSE(errores[1].sTexto.contains(QLatin1Char('%'))) << errores[1].sTexto.toStdString();
}

// With no limit in force every positive amount is above it.
TEST_F(ValidacionReduccionesPelvan, ViviendaHabitualSinLimite)
{
    bd.Sql(QStringLiteral("DELETE FROM PATARIFA WHERE CDTARIFA = 'BVH'"));
    Persona(QStringLiteral("A1"), QStringLiteral("H"), QStringLiteral("HI"), QStringLiteral("I"));
    Fila(0, QStringLiteral("01"), QStringLiteral("A1"), QStringLiteral("0,01"));
    Fila(1, QStringLiteral("01"), QStringLiteral("A1"), QString());

    EXPECT_EQ(Lista(Validacion(kVivienda)),
              QStringList{QStringLiteral("660A100019A1%1@3742/%2").arg(Desc("01")).arg(Pagina("7"))});
}

// The first marked activity without a business reduction row, once.
TEST_F(ValidacionReduccionesPelvan, ActividadMarcadaSinReduccionDeEmpresa)
{
    QList<CTesalDoc::stError> errores;
    doc.ValidarReduccionAdquisEmpresa(errores);
    EXPECT_TRUE(errores.isEmpty()) << Lista(errores).join(' ').toStdString();

    doc.AnadirPagina(QStringLiteral("4"));
    doc.SetCasilla(4507, Pagina("4", 1), QStringLiteral("S"));
    doc.SetCasilla(4507, Pagina("4", 2), QStringLiteral("S"));
    Reduccion(QStringLiteral("04"));
    doc.ValidarReduccionAdquisEmpresa(errores);
    EXPECT_EQ(Lista(errores), QStringList{QStringLiteral("660A100016@9204/%1").arg(Pagina("4", 1))});
    EXPECT_TRUE(errores[0].sTexto.isEmpty());

    // Filled from the error table at the end of the whole validation.
    const QList<CTesalDoc::stError> validacion = Validacion({QStringLiteral("660A100016")});
    ASSERT_EQ(validacion.size(), 1);
    EXPECT_FALSE(validacion[0].sTexto.isEmpty());

    Reduccion(QStringLiteral("10"));
    errores.clear();
    doc.ValidarReduccionAdquisEmpresa(errores);
    EXPECT_TRUE(errores.isEmpty()) << Lista(errores).join(' ').toStdString();
}

// Business and shares rows by the beneficiary's group and kinship, with
// and without a child, grandchild or spouse among the first four heirs of
// annex 10.
TEST_F(ValidacionReduccionesPelvan, EmpresaYParticipacionesPorGrupo)
{
    Persona(QStringLiteral("H1"), QStringLiteral("H"), QStringLiteral("HI"), QStringLiteral("I"));
    Persona(QStringLiteral("G3"), QStringLiteral("H"), QStringLiteral("SO"), QStringLiteral("III"));
    Persona(QStringLiteral("G4"), QStringLiteral("H"), QStringLiteral("XX"), QStringLiteral("IV"));
    Persona(QStringLiteral("PA"), QStringLiteral("H"), QStringLiteral("PA"), QStringLiteral("II"));
    Fila(0, QStringLiteral("10"), QStringLiteral("G3"));
    Fila(1, QStringLiteral("10"), QStringLiteral("G4"));
    Fila(2, QStringLiteral("04"), QStringLiteral("PA"));
    Fila(3, QStringLiteral("05"), QStringLiteral("G4"));  // not checked here
    Fila(4, QStringLiteral("04"), QStringLiteral("Z9"));  // no such participant: passes

    const QString e4 = QStringLiteral("9204/%1").arg(Pagina("4"));
    const QString e5 = QStringLiteral("9207/%1").arg(Pagina("5"));
    struct Caso
    {
        int nSlot;  // annex-10 slot of the child, 0 none
        QStringList esperados;
    };
    const QList<Caso> casos = {
        {0, {"660A100018G410@" + e4}},
        {5, {"660A100018G410@" + e4}},  // the fifth slot is not examined
        {4, {"660A100018G310@" + e4, "660A100018G410@" + e4, "660A100018PA04@" + e5}},
    };
    for (const Caso& c : casos) {
        VaciarAnexo10();
        if (c.nSlot)
            SlotAnexo10(c.nSlot, 1);
        QList<CTesalDoc::stError> errores;
        doc.ValidarReduccionPartYAdqEmp(errores);
        EXPECT_EQ(Lista(errores), c.esperados) << c.nSlot;
        EXPECT_EQ(doc.HayHerederoRedIoIIsalvoPMA(), c.nSlot == 4) << c.nSlot;
    }
    QList<CTesalDoc::stError> errores;
    doc.ValidarReduccionPartYAdqEmp(errores);
    ASSERT_FALSE(errores.isEmpty());
    EXPECT_EQ(errores[0].sTexto,
              QStringLiteral("El sujeto pasivo G3 no tiene derecho a la reducción %1.").arg(Desc("10")));
}

// A legatee's rows lead to the dialog of the asset, or to the row's own
// annex-7 page when the reduction is not in the list; a page whose first
// row has no NIF is skipped.
TEST_F(ValidacionReduccionesPelvan, ReduccionesDeLegatarios)
{
    Persona(QStringLiteral("H1"), QStringLiteral("H"), QStringLiteral("HI"), QStringLiteral("I"));
    Persona(QStringLiteral("L1"), QStringLiteral("L"), QStringLiteral("HI"), QStringLiteral("I"));
    Fila(0, QStringLiteral("01"), QStringLiteral("L1"));
    Fila(1, QStringLiteral("01"), QStringLiteral("H1"));
    Fila(2, QStringLiteral("05"), QStringLiteral("L1"));
    Fila(3, QStringLiteral("10"), QStringLiteral("L1"));
    Fila(4, QStringLiteral("04"), QStringLiteral("L1"));
    Fila(5, QStringLiteral("Otra reducción"), QStringLiteral("L1"));
    Fila(0, QStringLiteral("Otra reducción"), QStringLiteral("L1"), QString(), 1);
    Fila(0, QStringLiteral("01"), QString(), QString(), 2);
    Fila(1, QStringLiteral("01"), QStringLiteral("L1"), QString(), 2);

    QList<CTesalDoc::stError> errores;
    doc.ValidarReduccionLegatario(errores);
    const QString l = QStringLiteral("660A100025L1@");
    EXPECT_EQ(Lista(errores), (QStringList{l + QStringLiteral("9200/%1").arg(Pagina("2A")),
                                           l + QStringLiteral("9202/%1").arg(Pagina("3A")),
                                           l + QStringLiteral("9204/%1").arg(Pagina("4")),
                                           l + QStringLiteral("9207/%1").arg(Pagina("5")),
                                           l + QStringLiteral("3742/%1").arg(Pagina("7")),
                                           l + QStringLiteral("3742/%1").arg(Pagina("7", 1))}));
    ASSERT_FALSE(errores.isEmpty());
    EXPECT_TRUE(errores[0].sTexto.contains(QStringLiteral("L1"))) << errores[0].sTexto.toStdString();
    EXPECT_FALSE(errores[0].sTexto.contains(QStringLiteral("%1"))) << errores[0].sTexto.toStdString();
}

// An heir other than the spouse whose accumulated-donations box is empty.
TEST_F(ValidacionReduccionesPelvan, HerederoSinAcumulacion)
{
    Persona(QStringLiteral("C1"), QStringLiteral("H"), QStringLiteral("CO"), QStringLiteral("II"));
    Persona(QStringLiteral("H1"), QStringLiteral("H"), QStringLiteral("HI"), QStringLiteral("I"));
    VaciarAnexo10();
    SlotAnexo10(1, 1);
    EXPECT_FALSE(doc.HayHerederoSinAcumulacion());
    SlotAnexo10(2, 2);
    doc.SetCasilla(1931, Pagina("10"), QStringLiteral("1.000,00"));
    EXPECT_FALSE(doc.HayHerederoSinAcumulacion());
    doc.SetCasilla(1931, Pagina("10"), QString());
    EXPECT_TRUE(doc.HayHerederoSinAcumulacion());
}

} // namespace
