/*
 * Feeds census answers to the participants window and checks what reaches its form. The first
 * tests hand answer strings straight to MostrarDatosIntervinientes; the later ones run
 * WebService_GetInformacion against an HTTP server owned by the fixture. An answer is a result
 * number, a record count and then records of 16 fields, and each form check compares one joined
 * string. CContestador objects answer the modal dialogs that open on the way and count them. The
 * window gathers parsed records in m_aCenso, so a test that hands it several answers clears that
 * list between calls.
 */
#include "ventanaprueba.h"

#include "dialogs/filing/nuevonifdlg.h"
#include "dialogs/participants/nifduplicadodlg.h"
#include "servidorhttp.h"
#include "services/ajustesinternet.h"

#include <QLabel>
#include <QLocale>
#include <QSqlQuery>

namespace {

// One record of an answer: its 16 fields, each followed by ";".
QString Registro(const QStringList& campos)
{
    QString registro;
    // campos.value(i) gives an empty string past the end of the list, so a short list still yields
    // 16 separators. kEmpresa lists 14 fields and gets an empty phone and birth date.
    for (int i = 0; i < 16; ++i)
        registro += campos.value(i) + u';';
    return registro;
}

// The order is NIF, name, two surnames, company name, street type, street, number, stair, floor,
// door, province, municipality, postcode, phone and birth date. The number "12B" has a letter, and
// the form expected from this record shows that field empty.
const QString kAna = Registro({QStringLiteral("11111111H"), QStringLiteral("ANA"), QStringLiteral("PEÑA"),
                               QStringLiteral("RUIZ"), QString(), QStringLiteral("AV"), QStringLiteral("SOL"),
                               QStringLiteral("12B"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("C"),
                               QStringLiteral("28"), QStringLiteral("005"), QStringLiteral("28002"),
                               QStringLiteral("912345678"), QStringLiteral("05/03/1960")});
// Shares its NIF with kAna, so the two records can only be told apart by their other fields. The
// birth date "xx" is not a date.
const QString kEva = Registro({QStringLiteral("11111111H"), QStringLiteral("EVA"), QStringLiteral("PEÑA"),
                               QStringLiteral("SOTO"), QString(), QStringLiteral("CL"), QStringLiteral("LUNA"),
                               QStringLiteral("4"), QString(), QString(), QString(), QStringLiteral("08"),
                               QStringLiteral("019"), QStringLiteral("08001"), QString(), QStringLiteral("xx")});
const QString kEmpresa = Registro({QStringLiteral("B12345674"), QString(), QString(), QString(),
                                   QStringLiteral("ACME SA"), QStringLiteral("CL"), QStringLiteral("MAYOR"),
                                   QStringLiteral("3"), QString(), QString(), QString(), QStringLiteral("28"),
                                   QStringLiteral("079"), QStringLiteral("28001")});

class CensoInterv : public CVentanaTest
{
protected:
    // The window in mode 4 with a person typed in.
    std::unique_ptr<CVentana> ConPersona(const QString& nif = QStringLiteral("11111111H"))
    {
        // IDC_ALTA must be pressed before typing, as it opens the form for a new participant.
        // Persona fills more than the values passed here: with the default NIF the form then reads
        // as kTecleado, street and postcode included.
        auto v = Ventana();
        Pulsar(*v, Dlg::IDC_ALTA);
        Persona(*v, nif, QStringLiteral("TECLEADO"), QStringLiteral("LUIS"));
        return v;
    }

    // The form's fields that the census fills, joined.
    static QString Formulario(const QWidget& v)
    {
        // Thirteen texts come first and three chosen list entries last, so the result has 16 parts
        // and 15 bars. The expected strings depend on this order.
        QStringList campos;
        for (int nId : {Dlg::IDC_NIF, Dlg::IDC_NOMBRE, Dlg::IDC_APELLIDO1, Dlg::IDC_APELLIDO2, Dlg::IDC_RAZON,
                        Dlg::IDC_NOMBRE_VIA, Dlg::IDC_NUMERO, Dlg::IDC_ESCALERA, Dlg::IDC_PISO, Dlg::IDC_PUERTA,
                        Dlg::IDC_CODPOSTAL, Dlg::IDC_TELEFONO, Dlg::IDC_NOMBRE_BD})
            campos << Texto(v, nId);
        for (int nId : {Dlg::IDC_SIGLAS, Dlg::IDC_PROVINCIA, Dlg::IDC_MUNICIPIO})
            campos << Elegido(v, nId);
        return campos.join(u'|');
    }
    // Holds only for ConPersona's default NIF. The stored name joins first surname, second surname
    // and name with "#", so an empty second surname leaves two together: TECLEADO##LUIS.
    static inline const QString kTecleado =
        QStringLiteral("11111111H|LUIS|TECLEADO|||MAYOR|3||||28001||TECLEADO##LUIS|Calle|VARDEL|VARDEL");
};

} // namespace

TEST_F(CensoInterv, UnRegistroSeCopiaSinElSelector)
{
    // Read as day/month/year whatever the user's locale.
    const QLocale anterior;
    // This locale puts the month first and would read 05/03/1960 as 3 May, while the test expects
    // 5 March. A parser that followed the default locale would fail here.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto v = ConPersona();
    CContestador<CNifDuplicadoDlg> selector([](CNifDuplicadoDlg& dlg) { dlg.done(IDCANCEL); });
    // A positive result number is accepted just as 0 is. With a single record there is nothing to
    // choose, so the selector, which would cancel, must never open.
    v->MostrarDatosIntervinientes(QStringLiteral("7;1;") + kAna);
    // The default locale is shared by the whole process, so it goes back before the checks and
    // cannot reach another test.
    QLocale::setDefault(anterior);

    EXPECT_EQ(selector.m_nVistos, 0);
    EXPECT_EQ(Formulario(*v),
              QStringLiteral("11111111H|ANA|PEÑA|RUIZ||SOL||1|2|C|28002|912345678|PEÑA#RUIZ#ANA|Avenida|VARDEL|ALCOLEA"));
    EXPECT_EQ(v->m_pIntervieneComo->DatosIntervencion.FechaNacimiento.date(), QDate(1960, 3, 5));
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    // A company: its name goes to the company name only; its NIF is new.
    CContestador<CNuevoNifDlg> aviso([](CNuevoNifDlg& dlg) { dlg.done(IDOK); });
    v->m_aCenso.clear(); // as the look-up does before each call
    v->MostrarDatosIntervinientes(QStringLiteral("0;1;") + kEmpresa);
    EXPECT_EQ(aviso.m_nVistos, 1);
    // Ana's surnames, phone and birth date must not survive under the company: the copy writes the
    // record's empty fields over the old values too.
    EXPECT_EQ(Formulario(*v),
              QStringLiteral("B12345674||||ACME SA|MAYOR|3||||28001||ACME SA|Calle|VARDEL|VARDEL"));
    EXPECT_FALSE(v->m_pIntervieneComo->DatosIntervencion.FechaNacimiento.isValid());
}

TEST_F(CensoInterv, VariosRegistrosPorElSelector)
{
    auto v = ConPersona();
    // Not found: nothing shows, nothing changes.
    CContestador<CNifDuplicadoDlg> cancelar([](CNifDuplicadoDlg& dlg) { dlg.done(IDCANCEL); });
    // The negative result number decides alone: two complete records follow it and are still
    // ignored.
    v->MostrarDatosIntervinientes(QStringLiteral("-3;2;") + kAna + kEva);
    EXPECT_EQ(cancelar.m_nVistos, 0);
    EXPECT_EQ(Formulario(*v), kTecleado);
    // Cancelled: the form stays.
    v->m_aCenso.clear();
    v->MostrarDatosIntervinientes(QStringLiteral("0;2;") + kAna + kEva);
    EXPECT_EQ(cancelar.m_nVistos, 1);
    EXPECT_EQ(Formulario(*v), kTecleado);
}

TEST_F(CensoInterv, ElSelectorSoloAceptaUnaFilaDeDatos)
{
    auto v = ConPersona();
    QStringList vistas;
    // The grid has a heading row and one row per record, so two records give 3 rows and row 2 is
    // Eva. The first click comes with no data row chosen: the button is disabled,
    // QPushButton::click does nothing, and the dialog stays open. After row 2 is chosen the second
    // click accepts it.
    CContestador<CNifDuplicadoDlg> elegir([&](CNifDuplicadoDlg& dlg) {
        auto* rejilla = Control<CListaGrid>(dlg, CNifDuplicadoDlg::IDC_REJILLA);
        QPushButton* ok = Control<QPushButton>(dlg, CNifDuplicadoDlg::IDC_ACEPTAR);
        vistas << QString::number(rejilla->GetRows()) << rejilla->GetTextMatrix(0, 2) << rejilla->GetTextMatrix(2, 4)
               << (ok->isEnabled() ? QStringLiteral("ok") : QStringLiteral("no"));
        ok->click();
        vistas << (dlg.isVisible() ? QStringLiteral("abierto") : QStringLiteral("cerrado"));
        rejilla->SetRow(2);
        emit rejilla->SelChange();
        ok->click();
    });
    v->MostrarDatosIntervinientes(QStringLiteral("0;2;") + kAna + kEva);
    EXPECT_EQ(vistas, (QStringList{"3", "Nombre o Razón Social", "SOTO", "no", "abierto"}));
    EXPECT_EQ(Formulario(*v), QStringLiteral("11111111H|EVA|PEÑA|SOTO||LUNA|4||||08001||PEÑA#SOTO#EVA|Calle|"
                                             "BARCELONA|BARCELONA"));
}

TEST_F(CensoInterv, UnNifNuevoSeAvisaAntesDelSelector)
{
    // The typed NIF differs from the one in the records, which is what brings up the notice. Both
    // handlers append to orden, so the list shows which dialog came first.
    auto v = ConPersona(kNif2);
    QStringList orden;
    CContestador<CNuevoNifDlg> aviso([&](CNuevoNifDlg& dlg) {
        orden << Control<QLabel>(dlg, CNuevoNifDlg::IDC_NUEVO_NIF)->text();
        dlg.done(IDOK);
    });
    CContestador<CNifDuplicadoDlg> selector([&](CNifDuplicadoDlg& dlg) {
        orden << QStringLiteral("selector");
        dlg.done(IDCANCEL);
    });
    v->MostrarDatosIntervinientes(QStringLiteral("0;2;") + kAna + kEva);
    // An assertion rather than an expectation, because at(0) and at(1) below need both entries.
    ASSERT_EQ(orden.size(), 2);
    EXPECT_TRUE(orden.at(0).endsWith(kNif1));
    EXPECT_EQ(orden.at(1), QStringLiteral("selector"));
    // The chooser cancelled, the new NIF stays in the field alone.
    EXPECT_EQ(Texto(*v, Dlg::IDC_NIF), kNif1);
    EXPECT_EQ(Texto(*v, Dlg::IDC_APELLIDO1), QStringLiteral("TECLEADO"));
}

TEST_F(CensoInterv, UnaRespuestaConCamposDeMasNoSeCopia)
{
    auto v = ConPersona();
    CContestador<CNifDuplicadoDlg> selector([](CNifDuplicadoDlg& dlg) { dlg.done(IDOK); });
    // A ";" inside the name shifts every later field.
    QString desplazada = kAna;
    // The separators in the search text confine the change to the name field. The record then has
    // 17 fields, and the other answer in the loop announces one record but carries two, which is
    // 32 fields. Both are refused with one message and nothing is copied.
    desplazada.replace(QStringLiteral(";ANA;"), QStringLiteral(";AN;A;"));
    for (const QString& respuesta : {QStringLiteral("0;1;") + desplazada, QStringLiteral("0;1;") + kAna + kEva}) {
        app.m_mensajes.clear();
        v->m_aCenso.clear();
        v->MostrarDatosIntervinientes(respuesta);
        EXPECT_EQ(Textos(), QStringList{CargarTexto(Dlg::IDS_CENSO_NO_VALIDO)});
        EXPECT_EQ(Formulario(*v), kTecleado);
    }
    EXPECT_EQ(selector.m_nVistos, 0);
    // A short answer gives empty fields.
    app.m_mensajes.clear();
    v->m_aCenso.clear();
    // Only two of the 16 fields arrive. The missing ones count as empty and replace what was
    // typed, so the street MAYOR disappears, without a message.
    v->MostrarDatosIntervinientes(QStringLiteral("0;1;11111111H;ROSA;"));
    EXPECT_EQ(Texto(*v, Dlg::IDC_NOMBRE), QStringLiteral("ROSA"));
    EXPECT_EQ(Texto(*v, Dlg::IDC_NOMBRE_VIA), QString());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(CensoInterv, GetColumna)
{
    // GetColumna cuts the first piece off the string it is given. "a;;b" gives "a" and leaves
    // ";b", then gives an empty piece and leaves "b", then gives "b" and leaves nothing. An
    // exhausted string also gives an empty piece, so the caller cannot tell the end from an empty
    // field and has to count.
    QString linea = QStringLiteral("a;;b");
    EXPECT_EQ(CVentana::GetColumna(linea, QStringLiteral(";")), QStringLiteral("a"));
    EXPECT_EQ(CVentana::GetColumna(linea, QStringLiteral(";")), QString());
    EXPECT_EQ(linea, QStringLiteral("b"));
    EXPECT_EQ(CVentana::GetColumna(linea, QStringLiteral(";")), QStringLiteral("b"));
    EXPECT_EQ(linea, QString());
    EXPECT_EQ(CVentana::GetColumna(linea, QStringLiteral(";")), QString());
}

// The look-up itself, against a census service on the loopback.
class CensoServicio : public CensoInterv
{
protected:
    CensoServicio()
    {
        app.m_strUsuario = QStringLiteral("usr");
        app.m_strPassword = QStringLiteral("pw");
        CAjustesInternet::EstablecerPrueba(&m_internet);
        // The URL's key starts with the value stored under CONST_Z_CLAVE_ENTORNO, here PRU, so
        // those two rows must agree.
        const std::pair<QString, QString> parametros[] = {
            {CONST_Z_CLAVE_ENTORNO, QStringLiteral("PRU")},
            {QStringLiteral("PRU") + CONST_WSCENURL, m_servidor.Url(QStringLiteral("/censo"))},
            {CONST_WSCENCODAP, QStringLiteral("APL")},
            {CONST_WSCENCODGR, QStringLiteral("G1")},
            {CONST_WSCENLONGCODAPL, QStringLiteral("10")},
            {CONST_WSCENLONGCODGR, QStringLiteral("5")},
            {CONST_WSCENLONGPWD, QStringLiteral("12")},
            {CONST_WSCENLONGUSER, QStringLiteral("12")},
            {CONST_WSCENCIF, QStringLiteral("N")},
            {CONST_WSTIMEOUT, QStringLiteral("2")},
        };
        for (const auto& [clave, valor] : parametros)
            Sql(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"), {clave, valor});
    }
    // The body of a destructor runs before the members are destroyed, so the pointer to m_internet
    // is withdrawn while the object still exists.
    ~CensoServicio() override { CAjustesInternet::EstablecerPrueba(nullptr); }

    void Responder(const QString& acceso, const QStringList& registros)
    {
        // Each string becomes one registro element, and an empty list gives a valid answer without
        // records. The server repeats this answer until another is set.
        QString cuerpo = QStringLiteral("<ns1:consultaCensoResponse xmlns:ns1=\"urn:censo\"><acceso>%1</acceso>")
                             .arg(acceso);
        for (const QString& registro : registros)
            cuerpo += QStringLiteral("<registro>%1</registro>").arg(registro);
        m_servidor.ResponderSiempre(RespuestaSoap(cuerpo + QStringLiteral("</ns1:consultaCensoResponse>")));
    }

    // A census record as the service writes it: fixed widths.
    static QString Fijo(const QStringList& campos)
    {
        // Same field order as Registro, but without separators: position alone marks a field. The
        // widths add up to 254, and leftJustified also cuts a value that is too long, so one field
        // can never push the next.
        static const int anchuras[] = {9, 25, 25, 25, 75, 5, 50, 5, 2, 2, 2, 2, 3, 5, 9, 10};
        QString registro;
        for (int i = 0; i < 16; ++i)
            registro += campos.value(i).leftJustified(anchuras[i], u' ', true);
        return registro;
    }

    CAjustesInternet m_internet;
    CServidorHttp m_servidor;
};

TEST_F(CensoServicio, LaConsultaRellenaElFormulario)
{
    Responder(CONST_ACCESO_CONCEDIDO,
              {Fijo({QStringLiteral("11111111H"), QStringLiteral("ANA"), QStringLiteral("PEÑA"), QStringLiteral("RUIZ"),
                     QString(), QStringLiteral("PZ"), QStringLiteral("ESPAÑA"), QStringLiteral("1"), QString(),
                     QString(), QString(), QStringLiteral("28"), QStringLiteral("079"), QStringLiteral("28003")})});
    auto v = ConPersona();
    EXPECT_TRUE(v->WebService_GetInformacion());
    EXPECT_EQ(m_servidor.m_peticiones.size(), 1);
    // The values come out without the padding: ANA travelled as 25 characters.
    EXPECT_EQ(Formulario(*v),
              QStringLiteral("11111111H|ANA|PEÑA|RUIZ||ESPAÑA|1||||28003||PEÑA#RUIZ#ANA|Plaza|VARDEL|VARDEL"));
    EXPECT_TRUE(Activo(*v, Dlg::IDC_ACEPTAR));
}

TEST_F(CensoServicio, UnaConsultaFallidaConservaElFormulario)
{
    auto v = ConPersona();
    // The service refuses the user: the window ends and the host is told.
    Responder(CONST_ACCESO_DENEGADO, {});
    EXPECT_FALSE(v->WebService_GetInformacion());
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("El Usuario no tiene permisos para esta aplicación.")});
    EXPECT_EQ(app.m_nExcepciones, 1);
    EXPECT_EQ(v->result(), IDCANCEL);

    // A broken answer: only the message, the form as typed.
    v = ConPersona();
    app.m_mensajes.clear();
    // The status is 200, so the failure has to come from reading the body, which is not complete
    // XML.
    m_servidor.ResponderSiempre(CRespuestaHttp{200, "<no", {}, false});
    EXPECT_FALSE(v->WebService_GetInformacion());
    EXPECT_EQ(app.m_mensajes.size(), 1);
    // Still 1 from the refusal above: a broken answer does not end the window.
    EXPECT_EQ(app.m_nExcepciones, 1);
    EXPECT_EQ(Formulario(*v), kTecleado);

    // No record: the form is emptied but for the NIF.
    app.m_mensajes.clear();
    Responder(CONST_ACCESO_CONCEDIDO, {});
    EXPECT_FALSE(v->WebService_GetInformacion());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    EXPECT_EQ(Formulario(*v), QStringLiteral("11111111H|||||||||||||||"));

    // An invalid NIF is not looked up.
    Escribir(*v, Dlg::IDC_NIF, QStringLiteral("11111111A"));
    EXPECT_FALSE(v->WebService_GetInformacion());
    EXPECT_EQ(Textos(), QStringList{CargarTexto(Dlg::IDS_NIF_NO_VALIDO)});
    EXPECT_EQ(Texto(*v, Dlg::IDC_NIF), QString());
    // Three requests in all: the refused one, the broken one and the one without records. The
    // invalid NIF added none.
    EXPECT_EQ(m_servidor.m_peticiones.size(), 3);
}
