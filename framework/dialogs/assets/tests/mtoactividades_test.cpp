// The business-activities dialog: its activity number apart from the order
// number, its checks, the properties attached to an activity and when they
// go, and the deletion with its reductions.
#include "entornobienes.h"

#include "dialogs/assets/mtoactividadesdlg.h"
#include "dialogs/assets/textosbienes.h"

#include <QGroupBox>

namespace {

using A = CMtoActividadesDlg;

// Seeds activities and their attached properties straight into the tables, then opens the dialog
// on them. The dialog is shown, not run modally, so each test goes on line by line between clicks
// and can look at the database after every step.
struct Actividades : EntornoBienes
{
    Actividades()
    {
        // 28 is the filter and 079 the code, the same pair that Actividad stores as province and
        // municipality.
        Conceptos(QStringLiteral("MUN"), {{QStringLiteral("28"), QStringLiteral("079"), QStringLiteral("MADRID")}});
    }

    std::unique_ptr<A> Abrir(bool bEditable = true)
    {
        auto dlg = std::make_unique<A>(&doc, bEditable, QStringLiteral("A65A1"), codigo, false);
        dlg->show();
        return dlg;
    }

    // The fields of a new activity, Aceptar not pressed.
    static void Rellenar(const A& dlg, const QString& sBienes = QStringLiteral("No"))
    {
        // Writes a complete set of valid answers over whatever the fields held, so a test can call
        // it again to undo a field it has spoilt.
        Elegir(dlg, A::IDC_CARACTER, QStringLiteral("Privativo"));
        Teclear(dlg, A::IDC_PORCTIT, QStringLiteral("50"));
        Teclear(dlg, A::IDC_DESCRIPCION, QStringLiteral("TIENDA"));
        Teclear(dlg, A::IDC_VALDEC, QStringLiteral("1000"));
        Elegir(dlg, A::IDC_REDUCCION, QStringLiteral("No"));
        Elegir(dlg, A::IDC_BIENES_AFECTOS, sBienes);
        Elegir(dlg, A::IDC_SIGLA, QStringLiteral("Calle"));
        Teclear(dlg, A::IDC_NOMBREVIA, QStringLiteral("MAYOR"));
        Teclear(dlg, A::IDC_NUMERO, QStringLiteral("3"));
        // The province goes before the municipality, whose codes are stored under a province
        // filter; the postcode below begins with the same 28.
        Elegir(dlg, A::IDC_PROVINCIA, QStringLiteral("VARDEL"));
        Elegir(dlg, A::IDC_MUNICIPIO, QStringLiteral("MADRID"));
        Teclear(dlg, A::IDC_CODPOSTAL, QStringLiteral("28001"));
    }

    // Order number and activity number are given separately, so that a test can make them differ
    // and show which of the two a piece of data hangs from.
    void Actividad(int nOrden, int nNumero, const QString& sReduccion = QStringLiteral("N"),
                   const QString& sBienes = QStringLiteral("N"))
    {
        Sql(QStringLiteral("INSERT INTO FUBIEACT (CDDECLAR, NUMORDEN, CDCARACTER, DENUMACTIVIDAD, DEPORTIT, "
                           "DEDESCACTIVIDAD, DEVALDEC, DEINDREDUCCION, DEINDBIENAFECTOS, DENOMVIA, DENUMERO, "
                           "DEPROVINCIA, DEMUNICIPIO, CODIGO_POSTAL, DESIGLA) VALUES (?, ?, 'P', ?, 50, 'BAR', 800, "
                           "?, ?, 'SOL', '1', '28', '079', '28001', 'CL')"),
            {codigo, nOrden, nNumero, sReduccion, sBienes});
    }

    void BienAfecto(const char* szTabla, int nActividad)
    {
        // The activity number also serves as NUMORDEN, so one call per table and activity is the
        // limit if order numbers are to stay distinct. CDACTIVIDAD is written as text, and Afectos
        // compares it as text too.
        Sql(QStringLiteral("INSERT INTO %1 (CDDECLAR, NUMORDEN, CDPROVIN, CDACTIVIDAD) VALUES (?, ?, '28', ?)")
                .arg(QLatin1String(szTabla)),
            {codigo, nActividad, QString::number(nActividad)});
    }

    int Afectos(int nActividad)
    {
        // Adds the urban and rustic properties of the activity without filtering by declaration,
        // which is enough while the test database holds a single one under that number.
        return Valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM FUBIEURB WHERE CDACTIVIDAD = ?) + "
                                    "(SELECT COUNT(*) FROM FUBIERUS WHERE CDACTIVIDAD = ?)"),
                     {QString::number(nActividad), QString::number(nActividad)})
            .toInt();
    }

    // Accepts an expression as well as a column name; the tests join several columns with || to
    // compare a whole row as one string.
    QStringList Col(const char* sz) { return Columna(QStringLiteral("FUBIEACT"), QString::fromUtf8(sz)); }

    // Alive for the whole test, it cancels the modal dialogs that the buttons open, without which
    // those clicks would not return.
    CContestador modales;
};

TEST_F(Actividades, UnAltaReservaElPrimerNumeroDeActividadLibre)
{
    // Activity numbers 1 and 3 are taken, with orders 1 and 2. The new row must therefore get
    // order 3, after the last, but activity 2, the gap: hence "3/2/079/N" below.
    Actividad(1, 1);
    Actividad(2, 3);
    auto dlg = Abrir();
    Pulsar(*dlg, IDC_BTN_ALTA);
    Rellenar(*dlg);
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    EXPECT_EQ(Col("NUMORDEN || '/' || DENUMACTIVIDAD || '/' || DEMUNICIPIO || '/' || DEINDBIENAFECTOS"),
              (QStringList{QStringLiteral("1/1/079/N"), QStringLiteral("2/3/079/N"), QStringLiteral("3/2/079/N")}));
    // Modified, it keeps both numbers.
    ElegirFila(*dlg, A::IDC_GRID, 1);
    Pulsar(*dlg, IDC_BTN_MODIF);
    Teclear(*dlg, A::IDC_VALDEC, QStringLiteral("900"));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    // The value is a real number, which SQLite writes with its decimal when joined to text: 900
    // becomes "900.0".
    EXPECT_EQ(Col("NUMORDEN || '/' || DENUMACTIVIDAD || '/' || DEVALDEC").first(), QStringLiteral("1/1/900.0"));
}

TEST_F(Actividades, LosChequeosDeAceptar)
{
    // Each case spoils one field of a valid activity. For the percentage, 0 and 100,01 lie just
    // outside the accepted range; for the postcode, 2800 is one digit short and 48001 has the
    // right length but does not begin with the 28 of the chosen province.
    const struct
    {
        int nCampo;
        QString sTexto;
        int nMensaje;
    } casos[] = {
        {A::IDC_PORCTIT, QStringLiteral("0"), IDS_PORCENTAJE_TITULARIDAD},
        {A::IDC_PORCTIT, QStringLiteral("100,01"), IDS_PORCENTAJE_TITULARIDAD},
        {A::IDC_CODPOSTAL, QStringLiteral("2800"), IDS_CP_CINCO_CARACTERES},
        {A::IDC_CODPOSTAL, QStringLiteral("48001"), IDS_CP_ERRONEO},
        {A::IDC_VALDEC, QStringLiteral("0"), IDS_VALOR_DECLARADO_POSITIVO},
    };
    auto dlg = Abrir();
    Pulsar(*dlg, IDC_BTN_ALTA);
    // A refused Aceptar leaves the dialog in the middle of the new entry, so the next case refills
    // the same fields without pressing Alta again.
    for (const auto& caso : casos) {
        app.m_mensajes.clear();
        Rellenar(*dlg);
        Teclear(*dlg, caso.nCampo, caso.sTexto);
        Pulsar(*dlg, IDC_BTN_ACEPTAR);
        EXPECT_EQ(Mensajes(), QStringList{Msj(caso.nMensaje)}) << caso.sTexto.toStdString();
    }
    app.m_mensajes.clear();
    // All the fields are valid here, but the activity claims attached properties and has none.
    Rellenar(*dlg, QStringLiteral("Si"));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_ACTIVIDAD_SIN_BIENES)});
    // Covers all the attempts above: none of them left a row behind.
    EXPECT_TRUE(Col("NUMORDEN").isEmpty());
}

TEST_F(Actividades, LosBienesAfectosSeAbrenConElDocumentoYSeVanAlQuitarlos)
{
    Actividad(1, 1, QStringLiteral("N"), QStringLiteral("S"));
    BienAfecto("FUBIEURB", 1);
    BienAfecto("FUBIERUS", 1);
    auto dlg = Abrir();
    ElegirFila(*dlg, A::IDC_GRID, 1);
    // Consulting shows the answer without touching the properties.
    Pulsar(*dlg, IDC_BTN_CONS);
    EXPECT_EQ(Elegido(*dlg, A::IDC_BIENES_AFECTOS), QStringLiteral("Si"));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_EQ(Afectos(1), 2);

    ElegirFila(*dlg, A::IDC_GRID, 1);
    Pulsar(*dlg, IDC_BTN_MODIF);
    // Both clicks return because modales cancels the dialog that opens; the class names it
    // recorded show which dialogs came up, and in what order.
    Pulsar(*dlg, A::IDC_BTN_ADD_URBANO);
    Pulsar(*dlg, A::IDC_BTN_ADD_RUSTICO);
    EXPECT_EQ(modales.m_aClases, (QStringList{QStringLiteral("CMtoBienUrbDlgKPW"), QStringLiteral("CMtoBienRustDlg")}));
    // The properties go as soon as the answer changes to No, with Aceptar still not pressed.
    Elegir(*dlg, A::IDC_BIENES_AFECTOS, QStringLiteral("No"));
    EXPECT_EQ(Afectos(1), 0);
    EXPECT_FALSE(Habilitado(*dlg, A::IDC_BTN_ADD_URBANO));
}

TEST_F(Actividades, LosBienesRusticosQuitadosSeLlevanSusReduccionesAgrarias)
{
    Actividad(1, 1, QStringLiteral("N"), QStringLiteral("S"));
    Actividad(2, 2, QStringLiteral("N"), QStringLiteral("S"));
    BienAfecto("FUBIERUS", 1);
    BienAfecto("FUBIERUS", 2);
    BienAfecto("FUBIEURB", 1);
    // The agrarian reductions of both farms, and a home reduction whose key
    // happens to be the first farm's order number.
    int nReduccion = 0;
    for (const auto& [szTipo, nClave] : {std::pair{"05", 1}, {"05", 2}, {"01", 1}})
        Sql(QStringLiteral("INSERT INTO FUBIERBF (CDDECLAR, NUMORDEN, DENIFSUJPASIVO, DEDESC, CDCLAVE) "
                           "VALUES (?, ?, '11111111H', ?, ?)"),
            {codigo, ++nReduccion, QString::fromLatin1(szTipo), nClave});
    // Each reduction as type/key in order of NUMORDEN, such as "05/1" for the agrarian reduction
    // of the farm with order number 1.
    const auto reducciones = [&] {
        const QStringList tipos = Columna(QStringLiteral("FUBIERBF"), QStringLiteral("DEDESC"));
        const QStringList claves = Columna(QStringLiteral("FUBIERBF"), QStringLiteral("CDCLAVE"));
        QStringList filas;
        for (int i = 0; i < tipos.size(); ++i)
            filas << tipos.at(i) + u'/' + claves.value(i);
        return filas;
    };
    auto dlg = Abrir();
    ElegirFila(*dlg, A::IDC_GRID, 1);
    Pulsar(*dlg, IDC_BTN_MODIF);

    // A farm that cannot be deleted keeps its reductions; the urban property
    // still goes.
    Sql(QStringLiteral("CREATE TRIGGER sin_bajas BEFORE DELETE ON FUBIERUS BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // The trigger makes the deletion of the farm fail, which must produce a single message and
    // leave its reductions in place, since they go only together with the farm.
    Elegir(*dlg, A::IDC_BIENES_AFECTOS, QStringLiteral("No"));
    EXPECT_EQ(reducciones(), (QStringList{"05/1", "05/2", "01/1"}));
    EXPECT_EQ(Columna(QStringLiteral("FUBIERUS"), QStringLiteral("NUMORDEN")), (QStringList{"1", "2"}));
    EXPECT_TRUE(Columna(QStringLiteral("FUBIEURB"), QStringLiteral("NUMORDEN")).isEmpty());
    EXPECT_EQ(Mensajes().size(), 1);

    Sql(QStringLiteral("DROP TRIGGER sin_bajas"));
    // The combo already says No after the failed attempt; going back to Si first makes the next No
    // a real change of answer.
    Elegir(*dlg, A::IDC_BIENES_AFECTOS, QStringLiteral("Si"));
    Elegir(*dlg, A::IDC_BIENES_AFECTOS, QStringLiteral("No"));
    // "05/1" has gone with its farm. "05/2" belongs to the farm of the other activity, and "01/1"
    // shares the key 1 but is of another type, so matching by key alone would wrongly remove it.
    EXPECT_EQ(reducciones(), (QStringList{"05/2", "01/1"}));
    EXPECT_EQ(Columna(QStringLiteral("FUBIERUS"), QStringLiteral("NUMORDEN")), QStringList{"2"});
    // Still the one message of the failed attempt: the second one went through in silence.
    EXPECT_EQ(Mensajes().size(), 1);
}

TEST_F(Actividades, UnAltaCanceladaNoDejaBienesYSinDeclaracionNoSeAnaden)
{
    auto dlg = Abrir();
    Pulsar(*dlg, IDC_BTN_ALTA);
    Rellenar(*dlg, QStringLiteral("Si"));
    // What the property dialogs would write for the reserved number.
    BienAfecto("FUBIEURB", 1);
    // The table had no activities, so the number reserved by Alta is 1, the one the property was
    // written for. Cancelling must remove it, or it would be left attached to an activity that was
    // not saved.
    Pulsar(*dlg, IDC_BTN_CANCELAR);
    EXPECT_EQ(Afectos(1), 0);

    // With no active document and none passed to the constructor, the property dialogs have
    // nothing to work on: both buttons stay disabled even though the answer is Si.
    app.m_pDocumentoActivo = nullptr;
    A sinDocumento(true, QStringLiteral("A65A1"), codigo, false);
    sinDocumento.show();
    Pulsar(sinDocumento, IDC_BTN_ALTA);
    Rellenar(sinDocumento, QStringLiteral("Si"));
    EXPECT_FALSE(Habilitado(sinDocumento, A::IDC_BTN_ADD_URBANO));
    EXPECT_FALSE(Habilitado(sinDocumento, A::IDC_BTN_ADD_RUSTICO));
}

TEST_F(Actividades, BorrarQuitaReduccionesBienesYFila)
{
    // Order 1 and activity number 4 differ on purpose: the property hangs from number 4, while the
    // reduction inserted below carries the order number, 1, as its key. A deletion that confused
    // the two would leave one of them behind.
    Actividad(1, 4, QStringLiteral("S"), QStringLiteral("S"));
    BienAfecto("FUBIEURB", 4);
    Sql(QStringLiteral("INSERT INTO FUBIERBF (CDDECLAR, NUMORDEN, DENIFSUJPASIVO, DEDESC, CDCLAVE) "
                       "VALUES (?, 1, '11111111H', '10', 1)"),
        {codigo});
    auto dlg = Abrir();
    ElegirFila(*dlg, A::IDC_GRID, 1);
    EXPECT_TRUE(Habilitado(*dlg, A::IDC_BTN_REDUCCION));
    // The first answer is No, and neither the row nor its property may be touched.
    app.Responder({IDNO});
    Pulsar(*dlg, IDC_BTN_BAJA);
    EXPECT_EQ(Col("NUMORDEN").size(), 1);
    EXPECT_EQ(Afectos(4), 1);

    ElegirFila(*dlg, A::IDC_GRID, 1);
    app.Responder({IDYES});
    Pulsar(*dlg, IDC_BTN_BAJA);
    EXPECT_TRUE(Col("NUMORDEN").isEmpty());
    EXPECT_EQ(Afectos(4), 0);
    EXPECT_TRUE(Columna(QStringLiteral("FUBIERBF"), QStringLiteral("NUMORDEN")).isEmpty());
    // The same question twice, once per attempt, and no other message.
    EXPECT_EQ(Mensajes(), (QStringList{Msj(IDS_BAJA_ACTIVIDAD), Msj(IDS_BAJA_ACTIVIDAD)}));
}

TEST_F(Actividades, ElDomicilioVaEnSuPropioMarco)
{
    auto dlg = Abrir();
    QGroupBox* marco = nullptr;
    for (QGroupBox* grupo : dlg->findChildren<QGroupBox*>()) {
        if (grupo->title() == QStringLiteral("Domicilio de la actividad"))
            marco = grupo;
    }
    ASSERT_NE(marco, nullptr);
    // Each geometry is relative to the widget's own parent, so the comparison holds while the
    // frame and the controls share one. Visibility is checked as well, because a hidden control
    // keeps its geometry.
    const auto dentro = [&](int nId) {
        const QWidget* control = Control<QWidget>(*dlg, nId);
        return marco->geometry().contains(control->geometry()) && marco->isVisible() && control->isVisible();
    };
    for (const int nId : {A::IDC_SIGLA, A::IDC_NOMBREVIA, A::IDC_NUMERO, A::IDC_ESCALERA, A::IDC_PLANTA, A::IDC_PUERTA,
                    A::IDC_NUMLOCAL, A::IDC_PROVINCIA, A::IDC_MUNICIPIO, A::IDC_CODPOSTAL, A::IDC_BTN_CP})
        EXPECT_TRUE(dentro(nId)) << nId;
    const int anFuera[] = {A::IDC_CARACTER, A::IDC_PORCTIT,          A::IDC_DESCRIPCION, A::IDC_VALDEC,
                           A::IDC_BIENES_AFECTOS, A::IDC_BTN_ADD_RUSTICO, IDC_BTN_ACEPTAR};
    // Stricter than not being contained: these controls may not even overlap the edge of the
    // frame.
    for (const int nId : anFuera)
        EXPECT_FALSE(marco->geometry().intersects(Control<QWidget>(*dlg, nId)->geometry())) << nId;
}

} // namespace
