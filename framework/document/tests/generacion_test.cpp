/*
 * Runs the generation of a draft declaration from end to end and checks the document in memory,
 * the stored rows and what the user is told. The fixture saves a draft, points the service
 * parameters at a loopback server and scripts its answers; the form adds chosen findings, barcode
 * payloads and derived rows. A generation validates, tries the barcode, asks the service for a
 * code, renames the rows of many tables to it and marks the declaration as generated. A refusal at
 * one of these steps must leave the draft whole under its temporary code. Many cases depend on
 * whether a page has been shown first: a shown document uses windows and message boxes, an unseen
 * one returns findings.
 */
#include "formaprueba.h"
#include "servidorhttp.h"

#include "database/documentossets.h"
#include "foundation/constantes.h"
#include "services/ajustesinternet.h"
#include "view/barcodes/codigosbarras.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTimer>

namespace {

// Shared by the stored parameter and by the scripted answers, so that the reply carries the method
// name the request was configured with.
const QString kMetodo = QStringLiteral("obtenerCodigo");
// Thirteen digits beginning with 650. The service cases below show that this shape matters:
// 6511234567890 is just as long but is not accepted for this declaration.
const QString kCodigoOficial = QStringLiteral("6501234567890");
// The message box shows this text with its line breaks, while the finding of an unseen document
// carries it without them, so the unseen cases compare against a stripped copy.
const QString kTextoConexion = QStringLiteral(
    "Se ha producido un error de conexión. Por favor, verifique que tiene conexión a Internet. Si la conexión a "
    "Internet es por medio de proxy, puede configurar el acceso en la opción de menú 'Conexión a Internet > "
    "Configuración'.\n\nEn caso de que persista el error, inténtelo de nuevo más tarde.");
const QString kTextoAdvertencias = QStringLiteral(
    "La declaración actual no contiene errores, pero existen advertencias. Si continúa no podrá modificar los "
    "datos afectados. ¿Desea continuar generando autoliquidación?.");
const QString kTextoNoVigente = QStringLiteral(
    "La versión del plorin que está utilizando ya no se encuentra vigente. Por favor, descárguese la última "
    "versión del plorin.");
// The wording is singular for one missing parameter and plural for several, and the names are
// joined with commas and a final "y". The three texts cover one, two and three names.
const QString kTextoSinDireccion = QStringLiteral(
    "No está configurado el parámetro del sistema \"PRUWSUrl\" del servicio de códigos de autoliquidación. "
    "Indíquelo en la tabla PAPARSIS de la base de datos de usuario y vuelva a generar la autoliquidación.");
// The address alone, as a first set-up gives it.
const QString kTextoSinMetodoNiEspacio = QStringLiteral(
    "No están configurados los parámetros del sistema \"WSMetodo\" y \"WSUrlXml\" del servicio de códigos de "
    "autoliquidación. Indíquelos en la tabla PAPARSIS de la base de datos de usuario y vuelva a generar la "
    "autoliquidación.");
const QString kTextoSinNada = QStringLiteral(
    "No están configurados los parámetros del sistema \"PRUWSUrl\", \"WSMetodo\" y \"WSUrlXml\" del servicio de "
    "códigos de autoliquidación. Indíquelos en la tabla PAPARSIS de la base de datos de usuario y vuelva a generar "
    "la autoliquidación.");

// A page view that draws its PDF417 symbols for real.
class CVistaCodigos : public CVistaPrueba, public IVistaCodigosBarras
{
public:
    using CVistaPrueba::CVistaPrueba;

    bool DrawBarCode2D(QWidget* pStatic, const QString& sCodigo, int nRanura) override
    {
        // The generation draws without a widget; the symbol goes to the numbered slot of
        // m_codigos.
        EXPECT_EQ(pStatic, nullptr);
        m_aDibujados << sCodigo;
        // The result of the real encoder is passed on, so a payload that does not fit in the
        // symbol is refused here and not by a scripted value.
        return m_codigos.DrawBarCode2D(sCodigo, nRanura);
    }

    CCodigosBarras m_codigos;
    QStringList m_aDibujados;
};

// The test form with scripted findings and a page payload of a chosen
// length: the common header, then `m_cRelleno` up to `m_nLongPayload`.
class CFormaGeneracion : public CFormaPrueba
{
public:
    // Returns true even when there are findings, because the list and not the result says what was
    // found. The scripted findings come after those of the base, or alone when m_bValidacionPropia
    // is set; the base's check of the letters is then left out, and the later payload check has to
    // catch them.
    bool Validar(QList<stError>& aErrores) override
    {
        if (m_bValidacionPropia)
            aErrores.clear();
        else
            CFormaPrueba::Validar(aErrores);
        aErrores << m_aHallazgos;
        return true;
    }
    QString GenerarCodigoPDF417(int) override
    {
        // Tested before the header is built: zero means a page without a barcode, not a payload
        // made of the header alone.
        if (m_nLongPayload == 0)
            return QString();
        // The header holds the declaration's code, so it changes between the trial drawing and the
        // final one. The filler is worked out from its size each time, which keeps the total at
        // m_nLongPayload: with a header of 40 characters and a length of 1750, 1710 are filler. A
        // length below the header's size adds no filler.
        const QString sCabecera = CTesalDoc::GenerarCodigoPDF417();
        return sCabecera + QString(m_nLongPayload - sCabecera.size(), m_cRelleno);
    }
    // A further declaration of the generation's own, stored inside it;
    // then, when told, a failure.
    bool GenerarAutoliquidacionesDerivadas(QStringList&) override
    {
        if (!m_bConDerivada)
            return true;
        // The row goes in before the failure is reported, so a failing run has something to undo.
        // If the generation's transaction did not cover this insert, DERIVADA would remain in
        // FUDECLAR.
        GetDatabase()->Execute(QStringLiteral("INSERT INTO FUDECLAR (CDDECLAR, CDMODELO, CDESTADO) VALUES ('DERIVADA', "
                                              "'650A1', '0')"));
        return !m_bDerivadaFalla;
    }
    IVistaPagina* CrearVistaTipo(const QString& sTipoPag) override
    {
        // Counted here because this override creates the views itself instead of calling the base.
        ++s_nVistasVivas;
        return sTipoPag == QLatin1String("1") ? new CVistaCodigos(this) : new CVistaPrueba(this);
    }
    // Null when page 0 has no view or its type is not "1". The tests use the result unchecked, so
    // they call MostrarPagina(0) first.
    CVistaCodigos* VistaCodigos() const { return dynamic_cast<CVistaCodigos*>(Vista(0)); }

    QList<stError> m_aHallazgos;
    // A form whose validation does without the base's.
    bool m_bValidacionPropia = false;
    // Total length including the header; 0 gives a page without a payload.
    int m_nLongPayload = 0;
    QChar m_cRelleno = u'7';
    bool m_bConDerivada = false;
    // Has an effect only together with m_bConDerivada, because the override returns before reading
    // it otherwise.
    bool m_bDerivadaFalla = false;
};

// A saved draft of the test form, a loopback service for the code request
// and the statistics, and no proxy. Tables of cases build one per case.
struct Generacion : EntornoDoc
{
    // The parameters are stored before the draft is created and saved, and the temporary code is
    // taken last, once the document has it. The one box filled here is the single FUDETADE row
    // that later checks count.
    Generacion()
    {
        // A pointer to a member is handed over, so the destructor has to withdraw it before
        // m_internet is destroyed.
        CAjustesInternet::EstablecerPrueba(&m_internet);
        // The value is also the prefix of the two address parameters that follow. The texts about
        // missing parameters name PRUWSUrl with it.
        Parametro(CONST_Z_CLAVE_ENTORNO, QStringLiteral("PRU"));
        Parametro(QStringLiteral("PRUWSUrl"), m_servidor.Url(QStringLiteral("/autoliq")));
        Parametro(QStringLiteral("PRUWSCenUrl"), m_servidor.Url(QStringLiteral("/censo")));
        Parametro(CONST_WSMETODO, kMetodo);
        Parametro(CONST_WSURLXML, QStringLiteral("http://ws.vardel.example/autoliq"));
        // Short on purpose: the cases that get no valid code keep asking until this deadline
        // passes.
        Parametro(CONST_WSTIMEOUT, QStringLiteral("1"));
        app.m_strVersionPrograma = QStringLiteral("2.1.0");
        app.m_strUsuario = QStringLiteral("usuarioWS");
        Responder({kCodigoOficial});

        EXPECT_TRUE(m_doc.NuevosDatos("1", "1", "2024", ""));
        m_doc.SetCasilla(1, 0, QStringLiteral("uno"));
        EXPECT_TRUE(m_doc.SalvarDatos());
        m_sTemporal = m_doc.GetCodDeclar();
    }
    ~Generacion() override { CAjustesInternet::EstablecerPrueba(nullptr); }
    // Google Test leaves this method pure in its base class. Defining it makes the fixture a
    // concrete type, so the tables of cases can build one as a local variable; TEST_F classes
    // override it again.
    void TestBody() override {}

    void Parametro(const QString& clave, const QString& valor)
    {
        // Replaces a row with the same key, so a case can change a value the constructor has
        // already stored, as the deadline cases do.
        db().Execute(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"),
                     {clave, valor});
    }
    // The service answers these texts in turn, the last one from then on.
    void Responder(const QStringList& respuestas)
    {
        // The request being answered is already in m_peticiones, so the first one gives index 0.
        // With three answers, the fifth request gives min(5, 3) - 1 = 2, the last text. The list
        // must not be empty, as the index would be -1. The count runs over the life of the server:
        // a list set after one request starts at its second text, unless it has just one.
        m_servidor.m_responder = [this, respuestas](const CPeticionHttp&) {
            return RespuestaRpc(kMetodo, respuestas.at(qMin(m_servidor.m_peticiones.size(), respuestas.size()) - 1));
        };
    }
    // Both output arguments go in with content, to pin down what the call does with them on
    // success and on refusal alike: the code is left as it was and the list of texts is emptied.
    // The new code is read from the document instead. Findings stay in m_aErrores for the caller
    // to examine.
    bool Generar()
    {
        QString sCodigo = QStringLiteral("intacto");
        QStringList aTextos{QStringLiteral("previo")};
        const bool bResultado = m_doc.GenerarAutoliquidacion(m_aErrores, sCodigo, aTextos);
        EXPECT_EQ(sCodigo, QStringLiteral("intacto"));
        EXPECT_TRUE(aTextos.isEmpty());
        return bResultado;
    }
    int Filas(const QString& tabla, const QString& codigo)
    {
        // A table name cannot be a bound value in SQL, so it is put into the text; the code is
        // bound.
        return Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDDECLAR = ?").arg(tabla), {codigo}).toInt();
    }
    // One row of every renamed table under the code (the pages and box
    // values are there already from the save); every other column gets a
    // value its type and checks accept.
    void FilasEnTodasLasTablas(const QString& codigo)
    {
        for (const QString& tabla : CTesalDoc::TablasCodDecl()) {
            // Skips tables the save has already filled, so a second row cannot clash with the real
            // pages and boxes.
            if (Filas(tabla, codigo) > 0)
                continue;
            QStringList columnas;
            QVariantList valores;
            QSqlQuery info = db().Consultar(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tabla});
            while (info.next()) {
                const QString nombre = info.value(0).toString();
                const QString tipo = info.value(1).toString().toUpper();
                columnas << nombre;
                // The order of the tests matters: the key column is settled by name before its
                // type is looked at. After that a type containing DATE gets a timestamp, CHAR or
                // TEXT gets "S", and whatever is left gets 1; VARCHAR(20), for example, ends up
                // with "S".
                if (nombre == QLatin1String("CDDECLAR"))
                    valores << codigo;
                else if (tipo.contains(QLatin1String("DATE")))
                    valores << QStringLiteral("2024-01-01 00:00:00");
                else if (tipo.contains(QLatin1String("CHAR")) || tipo.contains(QLatin1String("TEXT")))
                    valores << QStringLiteral("S");
                else
                    valores << 1;
            }
            // There is one placeholder for each column collected, so the number of bound values
            // always matches the statement.
            db().Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(tabla, columnas.join(u','), QStringList(columnas.size(), QStringLiteral("?")).join(u',')),
                         valores);
            EXPECT_EQ(Filas(tabla, codigo), 1) << tabla.toStdString();
        }
    }
    // Every table's rows under `presente` and none under `ausente`.
    void TodoBajo(const QString& presente, const QString& ausente)
    {
        // The header table is added by hand because it is not in the list of renamed tables. Call
        // FilasEnTodasLasTablas first, or tables the save does not fill fail the check for at
        // least one row.
        for (const QString& tabla : CTesalDoc::TablasCodDecl() + QStringList{QStringLiteral("FUDECLAR")}) {
            EXPECT_GE(Filas(tabla, presente), 1) << tabla.toStdString();
            EXPECT_EQ(Filas(tabla, ausente), 0) << tabla.toStdString();
        }
        // Pages and boxes may have several rows, but a declaration has a single header.
        EXPECT_EQ(Filas(QStringLiteral("FUDECLAR"), presente), 1);
    }
    QString Estado(const QString& codigo)
    {
        return Valor(QStringLiteral("SELECT CDESTADO FROM FUDECLAR WHERE CDDECLAR = ?"), {codigo});
    }
    // Checks the document and the stored header separately, since a rollback in the database does
    // not by itself restore the code, state and edit mode held in memory.
    void SigueBorrador()
    {
        EXPECT_EQ(m_doc.GetCodDeclar(), m_sTemporal);
        EXPECT_EQ(m_doc.GetEstado(), CONST_ESTADO_0);
        EXPECT_TRUE(m_doc.EsModoEdicion());
        EXPECT_EQ(Estado(m_sTemporal), CONST_ESTADO_0);
    }

    CServidorHttp m_servidor;
    CAjustesInternet m_internet;
    // Declared after the server and the settings, so it is destroyed before them.
    CFormaGeneracion m_doc;
    QString m_sTemporal;
    QList<CTesalDoc::stError> m_aErrores;
};

// Closes every notice the code shows modally and lists their ids.
struct CCierreAvisos
{
    // A modal notice blocks the call that shows it but runs its own event loop, and the timer
    // fires inside that loop. Create this object before calling the code that may show a notice,
    // or the test waits for a user. The callback captures this and ends with the timer, which is a
    // member.
    CCierreAvisos()
    {
        QObject::connect(&m_reloj, &QTimer::timeout, [this] {
            if (QWidget* pModal = QApplication::activeModalWidget()) {
                m_aAvisos << pModal->objectName();
                pModal->close();
            }
        });
        m_reloj.start(20);
    }
    QTimer m_reloj;
    QStringList m_aAvisos;
};

// Guards the list used for the rename against the schema: a listed table without a CDDECLAR column
// would make the rename fail when it ran.
TEST(GeneracionTablas, TablasRenombradasEnElEsquema)
{
    CBaseDatosPrueba bd;
    // The fixed count makes a table added to or dropped from the list show up here, so that
    // whoever changes the list does it knowingly.
    ASSERT_EQ(CTesalDoc::TablasCodDecl().size(), 32);
    for (const QString& tabla : CTesalDoc::TablasCodDecl()) {
        QSqlQuery q = bd.db().Consultar(
            QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = 'CDDECLAR'"), {tabla});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1) << tabla.toStdString();
    }
}

TEST_F(Generacion, GeneradaBajoElCodigoOficialEnTodasLasTablas)
{
    FilasEnTodasLasTablas(m_sTemporal);
    // Read before generating, since afterwards no row answers to the temporary code.
    const QString modelo = Valor(QStringLiteral("SELECT CDMODELO FROM FUDECLAR WHERE CDDECLAR = ?"), {m_sTemporal});

    ASSERT_TRUE(Generar());
    EXPECT_TRUE(m_aErrores.isEmpty());
    EXPECT_EQ(m_doc.GetCodDeclar(), kCodigoOficial);
    EXPECT_EQ(m_doc.GetEstado(), CONST_ESTADO_1);
    EXPECT_FALSE(m_doc.EsModoEdicion());
    EXPECT_FALSE(m_doc.HuboErrorConexion());
    TodoBajo(kCodigoOficial, m_sTemporal);
    EXPECT_EQ(Estado(kCodigoOficial), CONST_ESTADO_1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CDMODELO FROM FUDECLAR WHERE CDDECLAR = ?"), {kCodigoOficial}), modelo);
    ASSERT_EQ(m_servidor.m_peticiones.size(), 1);
    EXPECT_TRUE(Mensajes().isEmpty());

    // Opened again it is read-only with its values.
    CFormaGeneracion otro;
    // Edit mode is asked for here, so the read-only result comes from the generated state and not
    // from the way it was opened.
    ASSERT_TRUE(otro.CargarDatos(kCodigoOficial, true, false));
    EXPECT_FALSE(otro.EsModoEdicion());
    EXPECT_EQ(otro.GetCasilla(1, 0), QStringLiteral("uno"));

    // Neither document asks for a second code.
    EXPECT_FALSE(Generar());
    QString sCodigo;
    QStringList aTextos;
    EXPECT_FALSE(otro.GenerarAutoliquidacion(m_aErrores, sCodigo, aTextos));
    // Still the one request of the first generation: both refusals happen before the service is
    // contacted, so no official code is used up.
    EXPECT_EQ(m_servidor.m_peticiones.size(), 1);
    EXPECT_EQ(Filas(QStringLiteral("FUDECLAR"), kCodigoOficial), 1);
}

TEST_F(Generacion, UnRenombradoFallidoLoDejaTodoBajoElCodigoViejo)
{
    FilasEnTodasLasTablas(m_sTemporal);
    struct Caso
    {
        const char* nombre;
        QString preparar;
        QString deshacer;
    };
    // The first case fails in a table that is renamed after others, so changes already made have
    // to be undone. The second fails because a header with the official code already exists. Each
    // carries the statement that removes its obstacle, as the database is shared by both cases and
    // by the final generation.
    const Caso casos[] = {
        {"the last table refuses",
         QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON FUESTABLECIMIENTOS BEGIN "
                        "SELECT RAISE(ABORT, 'renombrado imposible'); END"),
         QStringLiteral("DROP TRIGGER falla")},
        {"the new code is taken",
         QStringLiteral("INSERT INTO FUDECLAR (CDDECLAR, CDMODELO, CDESTADO) VALUES ('6501234567890', '650A1', '1')"),
         QStringLiteral("DELETE FROM FUDECLAR WHERE CDDECLAR = '6501234567890'")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        db().Execute(caso.preparar);
        // Cleared for each case, so that the count of one message below refers to this attempt
        // alone.
        app.m_mensajes.clear();
        EXPECT_FALSE(Generar());
        EXPECT_EQ(Mensajes().size(), 1); // the database error
        db().Execute(caso.deshacer);
        SigueBorrador();
        TodoBajo(m_sTemporal, kCodigoOficial);
    }
    // Only the exact name of a renamed table is accepted. FUDECLAR is a real table but is not in
    // that list, and the second argument merely begins with a listed name. The count that follows
    // confirms that FUBIECB still has its row under the temporary code.
    EXPECT_FALSE(m_doc.ActualizarCodDeclTabla(QStringLiteral("FUDECLAR"), m_sTemporal, kCodigoOficial));
    EXPECT_FALSE(m_doc.ActualizarCodDeclTabla(QStringLiteral("FUBIECB SET CDDECLAR = 'x' --"), m_sTemporal, kCodigoOficial));
    EXPECT_EQ(Filas(QStringLiteral("FUBIECB"), m_sTemporal), 1);

    // Once mended, the same draft generates.
    EXPECT_TRUE(Generar());
    TodoBajo(kCodigoOficial, m_sTemporal);
}

// Covers the unseen document: no message box appears in any case, and a failure is told through at
// most one finding, the return value and HuboErrorConexion.
TEST(GeneracionCasos, EstadosDelServicioSinVentanas)
{
    struct Caso
    {
        const char* nombre;
        QStringList respuestas; // empty: parameters left empty, no request
        QString timeOut;
        bool bResultado;
        QString codigo; // empty: the draft stays as it was
        QString hallazgo;
        bool bErrorConexion;
        int nPeticionesMin, nPeticionesMax;
        QStringList vacios = {}; // parameters without a row
    };
    // Findings carry the connection text without line breaks.
    const QString sinFinales = QString(kTextoConexion).remove(u'\n');
    // A valid code ends the wait at once, as does one given after "-2;". The refusals -3 and -5
    // also stop after one request, though only -3 leaves a finding and counts as a connection
    // error. Other answers are asked for again until the deadline, so those cases allow a range of
    // 2 to 5 requests. With a deadline of -1 nothing is sent. Missing parameters are found before
    // the wait and do not count as a connection error.
    const Caso casos[] = {
        {"code", {kCodigoOficial}, "1", true, kCodigoOficial, {}, false, 1, 1},
        {"retried until a code", {"basura", "-", kCodigoOficial}, "5", true, kCodigoOficial, {}, false, 3, 3},
        {"newer version", {"-2;6509999999999"}, "1", true, "6509999999999", {}, false, 1, 1},
        {"version no longer valid", {"-3;caducada"}, "1", false, {}, kTextoNoVigente, true, 1, 1},
        {"other refusal", {"-5;otro"}, "1", false, {}, {}, false, 1, 1},
        {"no answer until the deadline", {"basura"}, "1", false, {}, sinFinales, true, 2, 5},
        {"a -2 without its code", {"-2;"}, "1", false, {}, sinFinales, true, 2, 5},
        // Nothing but an official code of the model renames the declaration.
        {"a -2 with no code", {"-2;X"}, "1", false, {}, sinFinales, true, 2, 5},
        {"thirteen blanks", {QString(13, u' ')}, "1", false, {}, sinFinales, true, 2, 5},
        {"punctuation", {"'; DROP x;--a"}, "1", false, {}, sinFinales, true, 2, 5},
        {"another model's code", {"6511234567890"}, "1", false, {}, sinFinales, true, 2, 5},
        {"deadline already past", {kCodigoOficial}, "-1", false, {}, sinFinales, true, 0, 0},
        {"no service address", {}, "1", false, {}, kTextoSinDireccion, false, 0, 0, {"PRUWSUrl"}},
        {"the address alone", {}, "1", false, {}, kTextoSinMetodoNiEspacio, false, 0, 0,
         {CONST_WSMETODO, CONST_WSURLXML}},
        {"nothing set up", {}, "1", false, {}, kTextoSinNada, false, 0, 0,
         {"PRUWSUrl", CONST_WSMETODO, CONST_WSURLXML}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A new environment for each case, because a successful generation leaves a document that
        // cannot be generated again and the request count is never reset.
        Generacion entorno;
        entorno.Parametro(CONST_WSTIMEOUT, caso.timeOut);
        // As a new database has them: no row at all.
        for (const QString& sClave : caso.vacios)
            entorno.db().Execute(QStringLiteral("DELETE FROM PAPARSIS WHERE CDPARSIS = ?"), {sClave});
        if (!caso.respuestas.isEmpty())
            entorno.Responder(caso.respuestas);

        QElapsedTimer reloj;
        reloj.start();
        EXPECT_EQ(entorno.Generar(), caso.bResultado);
        // An upper bound well above the longest deadline in the table, which is 5, so a wait that
        // ignores its deadline fails the test.
        EXPECT_LT(reloj.elapsed(), 8000);
        EXPECT_GE(entorno.m_servidor.m_peticiones.size(), caso.nPeticionesMin);
        EXPECT_LE(entorno.m_servidor.m_peticiones.size(), caso.nPeticionesMax);
        EXPECT_EQ(entorno.m_doc.HuboErrorConexion(), caso.bErrorConexion);
        EXPECT_TRUE(entorno.Mensajes().isEmpty());
        if (caso.hallazgo.isEmpty()) {
            EXPECT_TRUE(entorno.m_aErrores.isEmpty());
        } else {
            ASSERT_EQ(entorno.m_aErrores.size(), 1);
            // A failure of the service belongs to the whole declaration, so it points to box 0 and
            // page 0 and carries the draft's code. Type "1" is the severe one.
            const CTesalDoc::stError& e = entorno.m_aErrores.first();
            EXPECT_EQ(e.sTexto, caso.hallazgo);
            EXPECT_EQ(e.sTipo, QStringLiteral("1"));
            EXPECT_EQ(e.sCodigo, entorno.m_sTemporal);
            EXPECT_EQ(e.nCasilla, 0);
            EXPECT_EQ(e.nPagina, 0);
        }
        if (caso.codigo.isEmpty()) {
            entorno.SigueBorrador();
            // Nothing renamed: one header, under the temporary code.
            EXPECT_EQ(entorno.Valor(QStringLiteral("SELECT group_concat(CDDECLAR) FROM FUDECLAR")), entorno.m_sTemporal);
            // The single box stored by the fixture, still under the temporary code.
            EXPECT_EQ(entorno.Filas(QStringLiteral("FUDETADE"), entorno.m_sTemporal), 1);
        } else {
            EXPECT_EQ(entorno.m_doc.GetCodDeclar(), caso.codigo);
            EXPECT_EQ(entorno.Estado(caso.codigo), CONST_ESTADO_1);
        }
    }
}

// The same answers with a page shown: the user is told through a notice or a message box, and the
// list of findings stays empty.
TEST(GeneracionCasos, EstadosDelServicioConVentanas)
{
    struct Caso
    {
        const char* nombre;
        QString respuesta;
        bool bResultado;
        QStringList avisos;
        QStringList mensajes;
    };
    const Caso casos[] = {
        {"newer version", "-2;6509999999999", true, {"1253"}, {}},
        {"version no longer valid", "-3;caducada", false, {"1253"}, {}},
        {"no answer", "basura", false, {}, {kTextoConexion}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Generacion entorno;
        entorno.Responder({caso.respuesta});
        // Showing a page is what moves the document from findings to windows.
        entorno.m_doc.MostrarPagina(0);
        // Must exist before Generar, which does not return while a notice is open.
        CCierreAvisos cierre;
        EXPECT_EQ(entorno.Generar(), caso.bResultado);
        EXPECT_EQ(cierre.m_aAvisos, caso.avisos);
        EXPECT_EQ(entorno.Mensajes(), caso.mensajes);
        EXPECT_TRUE(entorno.m_aErrores.isEmpty());
        if (!caso.mensajes.isEmpty()) {
            EXPECT_EQ(entorno.app.m_mensajes.first().tipo, unsigned(MB_OK | MB_ICONERROR));
        }
        // Holds for these three cases because both failures count as connection errors; a refusal
        // such as -5 would fail without setting the flag.
        EXPECT_EQ(entorno.m_doc.HuboErrorConexion(), !caso.bResultado);
        EXPECT_EQ(entorno.m_doc.GetEstado(), caso.bResultado ? CONST_ESTADO_1 : CONST_ESTADO_0);
    }
}

TEST(GeneracionCasos, HallazgosDeLaValidacion)
{
    // The last argument is the type: "2" is a warning the generation can go past, "1" stops it.
    const CTesalDoc::stError aviso(1, 0, QStringLiteral("E1"), QStringLiteral("aviso"), QStringLiteral("2"));
    const CTesalDoc::stError grave(2, 0, QStringLiteral("E2"), QStringLiteral("grave"), QStringLiteral("1"));
    struct Caso
    {
        const char* nombre;
        bool bVentanas;
        QList<CTesalDoc::stError> hallazgos;
        std::initializer_list<int> respuestas;
        bool bGenerada;
        int nMensajes;
    };
    // A severe finding stops the generation without a question, even when a warning comes with it.
    // Warnings alone lead to a question if a page is shown; unseen, there is nobody to ask and the
    // generation goes on.
    const Caso casos[] = {
        {"warnings, the user stops", true, {aviso}, {IDNO}, false, 1},
        {"warnings, the user goes on", true, {aviso}, {IDYES}, true, 1},
        {"warnings unseen", false, {aviso}, {}, true, 0},
        {"a severe finding", true, {aviso, grave}, {}, false, 0},
        {"a severe finding unseen", false, {grave}, {}, false, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Generacion entorno;
        entorno.m_doc.m_aHallazgos = caso.hallazgos;
        if (caso.bVentanas)
            entorno.m_doc.MostrarPagina(0);
        entorno.app.Responder(caso.respuestas);

        // True even when the findings stop it, since false is kept for failures and refusals.
        // Callers cannot take the result as proof that a code was issued, so the requests and the
        // state are checked below.
        EXPECT_TRUE(entorno.Generar());
        ASSERT_EQ(entorno.Mensajes().size(), caso.nMensajes);
        if (caso.nMensajes) {
            EXPECT_EQ(entorno.Mensajes().first(), kTextoAdvertencias);
            EXPECT_EQ(entorno.app.m_mensajes.first().tipo, unsigned(MB_YESNO | MB_ICONQUESTION));
        }
        EXPECT_EQ(entorno.m_servidor.m_peticiones.size(), caso.bGenerada ? 1 : 0);
        if (caso.bGenerada) {
            EXPECT_TRUE(entorno.m_aErrores.isEmpty());
            EXPECT_EQ(entorno.m_doc.GetEstado(), CONST_ESTADO_1);
        } else {
            // A stopped generation hands its findings back, warnings included; one that goes ahead
            // returns an empty list.
            EXPECT_EQ(entorno.m_aErrores.size(), caso.hallazgos.size());
            entorno.SigueBorrador();
        }
    }
}

TEST_F(Generacion, ListaDeDeclaracionesAbiertas)
{
    // The temporary code is listed twice to show that every copy is taken out. The official code
    // is added once at the end instead of taking the old position, and the other entries keep
    // their order.
    app.m_lstDeclaracionesAbiertas = {QStringLiteral("otra"), m_sTemporal, m_sTemporal, QStringLiteral("más")};
    m_doc.MostrarPagina(0);
    ASSERT_TRUE(Generar());
    EXPECT_EQ(app.m_lstDeclaracionesAbiertas, (QStringList{QStringLiteral("otra"), QStringLiteral("más"), kCodigoOficial}));

    // Unseen, the host's list is not the document's business.
    Generacion oculta;
    oculta.app.m_lstDeclaracionesAbiertas = {oculta.m_sTemporal};
    ASSERT_TRUE(oculta.Generar());
    EXPECT_EQ(oculta.app.m_lstDeclaracionesAbiertas, QStringList{oculta.m_sTemporal});
}

TEST(GeneracionCasos, CodigoPDF417DeLaPagina)
{
    struct Caso
    {
        const char* nombre;
        int nLongitud;
        QChar cRelleno;
        bool bGenerada;
    };
    // The limit counts the whole payload, header included: 1750 passes and 1751 does not. The last
    // case is below that limit and is refused by the encoder itself.
    const Caso casos[] = {
        {"no payload", 0, u'7', true},
        {"1750 characters", 1750, u'7', true},
        {"1751 characters", 1751, u'7', false},
        // Within the length, but more than the symbol holds at its level.
        {"too dense for the symbol", 1700, u'é', false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Generacion entorno;
        entorno.m_doc.m_nLongPayload = caso.nLongitud;
        entorno.m_doc.m_cRelleno = caso.cRelleno;
        entorno.m_doc.MostrarPagina(0);

        EXPECT_EQ(entorno.Generar(), caso.bGenerada);
        const QStringList dibujados = entorno.m_doc.VistaCodigos()->m_aDibujados;
        if (caso.bGenerada) {
            EXPECT_EQ(entorno.m_doc.GetEstado(), CONST_ESTADO_1);
            // Without a payload there is no drawing to check, and the generation still succeeds.
            if (caso.nLongitud) {
                // Tried under the draft's code, then drawn under the official one.
                ASSERT_EQ(dibujados.size(), 2);
                EXPECT_TRUE(dibujados[0].startsWith(entorno.m_sTemporal + u'#'));
                EXPECT_TRUE(dibujados[1].startsWith(kCodigoOficial + u'#'));
                // The length is the same after the change of code because the filler makes up for
                // the header, so a payload accepted in the trial is not pushed over the limit by
                // the final drawing.
                EXPECT_EQ(dibujados[1].size(), caso.nLongitud);
                EXPECT_NE(entorno.m_doc.VistaCodigos()->m_codigos.GetCodigo2D(1), nullptr);
            }
        } else {
            // Refused before any code was asked for.
            EXPECT_TRUE(entorno.m_servidor.m_peticiones.isEmpty());
            entorno.SigueBorrador();
        }
    }
}

// A letter the barcode's code page has no byte for stops the generation
// before the code request, with a severe finding that names the box holding
// it: found by the base validation, or by the payload check for a form that
// validates on its own.
TEST(GeneracionCasos, UnaLetraQueElCodigoNoAdmiteSeNombraConSuCasilla)
{
    struct Caso
    {
        const char* nombre;
        bool bValidacionPropia;
        int nCasilla, nPagina; // box 0: no box holds the letter
        QString valor;
        QChar cLetra;
        QString texto;
    };
    // The letters reported are those of the payload, not of the box: the first box also holds Ź,
    // but the payload is filled with Ł, so only Ł is named, and once despite its many repetitions.
    // The box is then searched for in the document, on other pages too, and when none holds the
    // letter the text speaks of the declaration as a whole.
    const Caso casos[] = {
        {"validation, a box of the page shown", false, 1, 0, u"ŁÓDŹ"_qs, u'Ł',
         u"La casilla 1 contiene caracteres que no pueden figurar en el código de barras de la declaración: Ł. "
         u"Sustitúyalos por otros."_qs},
        {"payload check, a box of another page", true, 10, 1, u"ZŹ"_qs, u'Ź',
         u"La casilla 10 contiene caracteres que no pueden figurar en el código de barras de la declaración: Ź. "
         u"Sustitúyalos por otros."_qs},
        {"payload check, no box", true, 0, 0, {}, u'Ł',
         u"La declaración contiene caracteres que no pueden figurar en su código de barras: Ł. "
         u"Sustitúyalos por otros."_qs},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Generacion entorno;
        // Chooses which of the two checks has to find the letter: the base validation, or the one
        // made on the payload afterwards.
        entorno.m_doc.m_bValidacionPropia = caso.bValidacionPropia;
        if (caso.nCasilla)
            entorno.m_doc.SetCasilla(caso.nCasilla, caso.nPagina, caso.valor);
        // Long enough to leave filler after the header, so the letter really appears in the
        // payload.
        entorno.m_doc.m_nLongPayload = 60;
        entorno.m_doc.m_cRelleno = caso.cLetra;
        entorno.m_doc.MostrarPagina(0);

        EXPECT_TRUE(entorno.Generar()) << "stopped by its findings";
        EXPECT_TRUE(entorno.m_servidor.m_peticiones.isEmpty());
        EXPECT_TRUE(entorno.m_doc.VistaCodigos()->m_aDibujados.isEmpty()) << "nothing drawn with a substitute byte";
        ASSERT_EQ(entorno.m_aErrores.size(), 1);
        const CTesalDoc::stError& e = entorno.m_aErrores.first();
        EXPECT_EQ(e.nCasilla, caso.nCasilla);
        EXPECT_EQ(e.nPagina, caso.nPagina);
        EXPECT_EQ(e.sTipo, QStringLiteral("1"));
        EXPECT_EQ(e.sTexto, caso.texto);
        entorno.SigueBorrador();
    }

    // Without a page shown the validation has no payload to look at.
    Generacion oculta;
    oculta.m_doc.SetCasilla(1, 0, u"Ł"_qs);
    oculta.m_doc.m_nLongPayload = 60;
    oculta.m_doc.m_cRelleno = u'Ł';
    QList<CTesalDoc::stError> aErrores;
    // Calls the validation alone, with the letter present in both the box and the payload, so that
    // only the missing page view explains the empty result.
    oculta.m_doc.Validar(aErrores);
    EXPECT_TRUE(aErrores.isEmpty());
}

// A generated declaration, or one open read-only, is not generated again,
// and the user is told why; unseen, a finding says it.
TEST(GeneracionCasos, UnaGeneracionRechazadaDiceElPorque)
{
    const QString kYaGenerada =
        u"La autoliquidación de esta declaración ya está generada y no se puede generar de nuevo."_qs;
    const QString kSoloLectura =
        u"La declaración está abierta solo para consulta: no se puede generar su autoliquidación."_qs;
    for (const bool bVentanas : {true, false}) {
        for (const bool bGenerada : {true, false}) {
            SCOPED_TRACE(std::string(bGenerada ? "generated" : "read-only") + (bVentanas ? ", seen" : ", unseen"));
            // The environment makes the stored declaration, and a second form opens it as a user
            // would later on.
            Generacion entorno;
            CFormaGeneracion doc;
            if (bGenerada) {
                ASSERT_TRUE(entorno.Generar());
                ASSERT_TRUE(doc.CargarDatos(kCodigoOficial, true, false));
            } else {
                // Opened without asking for edit mode, so the declaration is still a draft and the
                // reason given must be the read-only one.
                ASSERT_TRUE(doc.CargarDatos(entorno.m_sTemporal, false, false));
            }
            ASSERT_FALSE(doc.EsModoEdicion());
            // One request if the environment has generated and none otherwise, so the later check
            // compares with this count and not with zero.
            const int nPeticiones = entorno.m_servidor.m_peticiones.size();
            if (bVentanas)
                doc.MostrarPagina(0);
            QList<CTesalDoc::stError> aErrores;
            QString sCodigo;
            QStringList aTextos;
            EXPECT_FALSE(doc.GenerarAutoliquidacion(aErrores, sCodigo, aTextos));
            EXPECT_EQ(entorno.m_servidor.m_peticiones.size(), nPeticiones);
            const QString& sPorque = bGenerada ? kYaGenerada : kSoloLectura;
            if (bVentanas) {
                EXPECT_EQ(entorno.Mensajes(), QStringList{sPorque});
                EXPECT_EQ(entorno.app.m_mensajes.first().tipo, unsigned(MB_OK | MB_ICONWARNING));
                EXPECT_TRUE(aErrores.isEmpty());
            } else {
                EXPECT_TRUE(entorno.Mensajes().isEmpty());
                ASSERT_EQ(aErrores.size(), 1);
                EXPECT_EQ(aErrores.first().sTexto, sPorque);
                EXPECT_EQ(aErrores.first().sTipo, QStringLiteral("1"));
                // The code of the opened form: the official one for the generated case, the
                // temporary one for the read-only case.
                EXPECT_EQ(aErrores.first().sCodigo, doc.GetCodDeclar());
            }
        }
    }
}

// A step refused once the code was issued undoes the whole generation: the
// draft stays under its temporary code with every row, its documents and
// files, and the user's next save goes through. A later generation asks for
// a new code and moves it all.
TEST_F(Generacion, UnSalvadoFinalFallidoDejaElBorradorComoEstaba)
{
    FilasEnTodasLasTablas(m_sTemporal);
    // The tables of documents and files are filled separately, because FilasEnTodasLasTablas
    // covers only the list of renamed tables.
    for (const QString& sTabla : TablasDocumentosFicheros())
        db().Execute(QStringLiteral("INSERT INTO %1 (CDDECLAR, NUMORDEN) VALUES (?, 1)").arg(sTabla), {m_sTemporal});
    // Refuses only an update that sets the state to '1'. The change of code therefore gets through
    // and the failure comes later, once there is a rename to undo. A normal save of the draft
    // keeps state '0', so it works below with the trigger still in place.
    db().Execute(QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE OF CDESTADO ON FUDECLAR WHEN NEW.CDESTADO = '1' "
                                "BEGIN SELECT RAISE(ABORT, 'sin estado'); END"));
    EXPECT_FALSE(Generar());
    EXPECT_EQ(Mensajes().size(), 1); // the database error
    SigueBorrador();
    TodoBajo(m_sTemporal, kCodigoOficial);
    for (const QString& sTabla : TablasDocumentosFicheros())
        EXPECT_EQ(Filas(sTabla, m_sTemporal), 1) << sTabla.toStdString();
    m_doc.SetCasilla(1, 0, QStringLiteral("dos"));
    EXPECT_TRUE(m_doc.SalvarDatos());
    // Still the one error from the failed generation: the save added no message of its own.
    EXPECT_EQ(Mensajes().size(), 1);

    db().Execute(QStringLiteral("DROP TRIGGER falla"));
    // A different code from the first, to show that the retry uses a newly issued one and does not
    // keep the earlier answer.
    Responder({QStringLiteral("6500000000001")});
    EXPECT_TRUE(Generar());
    EXPECT_EQ(m_doc.GetCodDeclar(), QStringLiteral("6500000000001"));
    EXPECT_EQ(Estado(QStringLiteral("6500000000001")), CONST_ESTADO_1);
    TodoBajo(QStringLiteral("6500000000001"), m_sTemporal);
    for (const QString& sTabla : TablasDocumentosFicheros()) {
        EXPECT_EQ(Filas(sTabla, QStringLiteral("6500000000001")), 1) << sTabla.toStdString();
        EXPECT_EQ(Filas(sTabla, m_sTemporal), 0) << sTabla.toStdString();
    }
    // A separate form reads the value back from the database, which shows that the edit made after
    // the failure travelled with the rename.
    CFormaGeneracion otro;
    ASSERT_TRUE(otro.CargarDatos(QStringLiteral("6500000000001"), false, false));
    EXPECT_EQ(otro.GetCasilla(1, 0), QStringLiteral("dos"));
}

// A form whose own rows of the generation fail takes the generation back
// with them, as a refused save does.
TEST_F(Generacion, LasDeclaracionesDerivadasFallidasDeshacenLaGeneracion)
{
    m_doc.m_bConDerivada = true;
    // The derived row is inserted and then failure is reported, at a point where the official code
    // has already been received.
    m_doc.m_bDerivadaFalla = true;
    EXPECT_FALSE(Generar());
    SigueBorrador();
    EXPECT_EQ(Filas(QStringLiteral("FUDECLAR"), kCodigoOficial), 0);
    EXPECT_EQ(Filas(QStringLiteral("FUDECLAR"), QStringLiteral("DERIVADA")), 0);
    // The draft must remain usable after the rollback, not just look unchanged.
    EXPECT_TRUE(m_doc.SalvarDatos());

    // The derived row is still inserted on this run, but now success is reported, so it has to
    // remain together with the renamed declaration.
    m_doc.m_bDerivadaFalla = false;
    Responder({QStringLiteral("6500000000002")});
    EXPECT_TRUE(Generar());
    EXPECT_EQ(Filas(QStringLiteral("FUDECLAR"), QStringLiteral("DERIVADA")), 1);
    EXPECT_EQ(Estado(QStringLiteral("6500000000002")), CONST_ESTADO_1);
}

TEST_F(Generacion, EstadisticaDeUso)
{
    // The service answers KO on purpose: a rejected statistic must not show the user any message.
    m_servidor.ResponderSiempre(RespuestaRpc(QStringLiteral("insertarEstadisticas"), QStringLiteral("KO")));
    m_doc.GuardarEstadistica();
    ASSERT_EQ(m_servidor.m_peticiones.size(), 1);
    const QList<CElementoLeido> elementos = ElementosCuerpo(m_servidor.m_peticiones.first().m_cuerpo);
    QStringList textos;
    for (const CElementoLeido& e : elementos)
        if (e.m_nNivel == 3)
            textos << e.m_strNombre + u'=' + e.m_strTexto;
    // Names, values and order are all compared. The code sent is the temporary one, as this draft
    // has not been generated, and the user name is the one the fixture gave the application.
    EXPECT_EQ(textos, (QStringList{QStringLiteral("modAutoLiquida=650"), QStringLiteral("numAutoLiquida=") + m_sTemporal,
                                   QStringLiteral("usuarioAutoLiquida=usuarioWS")}));
    EXPECT_TRUE(Mensajes().isEmpty());
}

} // namespace
