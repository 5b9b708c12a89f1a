// A declaration of each form out of the program into its file and back in
// under a new code, on a real database with the real plug-ins; and the
// files that must be refused whole.
#include "ayudahost.h"
#include "comandosintercambio.h"
#include "intercambioprueba.h"

#include "document/intercambiodeclaracion.h"
#include "foundation/constantes.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

namespace {

QByteArray Leer(const QString& sRuta)
{
    QFile fichero(sRuta);
    return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
}

// The file with the codes the import gives anew made alike: the
// declaration's own code and the participants' keys.
QString SinCodigos(QString sTexto, const QString& sCodigo)
{
    static const QRegularExpression participante(QStringLiteral("<CDINTERVIN>[^<]*</CDINTERVIN>"));
    return sTexto.replace(QStringLiteral("codigo=\"%1\"").arg(sCodigo), QStringLiteral("codigo=\"*\""))
        .replace(QStringLiteral("<CDDECLAR>%1</CDDECLAR>").arg(sCodigo), QStringLiteral("<CDDECLAR>*</CDDECLAR>"))
        .replace(participante, QStringLiteral("<CDINTERVIN>*</CDINTERVIN>"));
}

class DeclaracionDeIdaYVuelta : public CIntercambioTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // Boxes of every page, participants and asset rows of several kinds;
    // some values hold the declaration's own code, markup characters,
    // special letters and line breaks.
    QString Rellenar(CTesalDoc& doc)
    {
        const QString sCodigo = doc.GetCodDeclar();
        QSqlQuery q = bd.db().Consultar(
            QStringLiteral("SELECT CDCASILLA FROM PADEMOTIPA WHERE CDMODELO = ? ORDER BY CDCASILLA LIMIT 6"),
            {doc.GetCodModelo()});
        QList<int> aCasillas;
        while (q.next())
            aCasillas << q.value(0).toInt();
        EXPECT_FALSE(aCasillas.isEmpty());
        const QStringList aValores{QStringLiteral("Según la declaración ") + sCodigo,
                                   QStringLiteral("<a> & \"b\" 'c' ñÑºª"), QStringLiteral("línea 1\nlínea 2")};
        for (int n = 0; n < doc.GetNumPaginas(); ++n)
            for (int i = 0; i < aCasillas.size(); ++i)
                doc.SetCasilla(aCasillas[i], n, aValores.value(i, QStringLiteral("V%1-%2").arg(n).arg(aCasillas[i])));
        EXPECT_TRUE(doc.SalvarDatos());

        for (int i = 1; i <= 3; ++i)
            Fila(QStringLiteral("PAINTERVIN"),
                 {{"CDINTERVIN", QStringLiteral("00000010%1").arg(i)}, {"CDDECLAR", sCodigo},
                  {"CDROL", i == 1 ? CONST_ROL_CAUSANTE : CONST_ROL_SUJETO_PASIVO},
                  {"DENIF", QStringLiteral("1234567%1Z").arg(i)}, {"DENOMBRE", QStringLiteral("MUÑOZ#O'NEILL#ANA %1").arg(i)},
                  {"DEFECHANAC", QStringLiteral("1950-0%1-02 00:00:00").arg(i)}, {"DEPARTICIGUAL", i == 2 ? -1 : 0},
                  {"DEGDOPARTINIG", 33.333333}, {"NUMORDEN", i}, {"FETIMESTAMP", "2024-01-02 03:04:05.678"}});
        Fila(QStringLiteral("FUBIEURB"), {{"CDDECLAR", sCodigo}, {"NUMORDEN", 1}, {"CDPROVIN", "28"},
                                          {"DELOCALI", QStringLiteral("Ver la declaración ") + sCodigo},
                                          {"DEVALDEC", 150000.25}, {"CDPORTRA", 100.0}});
        // A form-601 declaration holds goods of one kind.
        if (!doc.GetCodModelo().startsWith(u"601"))
            Fila(QStringLiteral("FUBIEOTR"), {{"CDDECLAR", sCodigo}, {"NUMORDEN", 1}, {"DESCRIPC", "Joyas & <relojes>"},
                                              {"DEVAREAL", 1234.5}, {"NUMUNID", 3}});
        Fila(QStringLiteral("FUBIECARG"), {{"CDDECLAR", sCodigo}, {"NUMORDEN", 1}, {"DESCRIPC", "Préstamo"},
                                           {"IMPORTE", 20000.0}});
        // The one real-right row a declaration keeps, in place of the one its save wrote.
        Sql(QStringLiteral("DELETE FROM FUDERREAL WHERE CDDECLAR = ?"), {sCodigo});
        Fila(QStringLiteral("FUDERREAL"), {{"CDDECLAR", sCodigo}, {"CDTIPDER", "USU"}, {"SWTEMVIT", -1},
                                           {"NUMAÑOS", 12.5}, {"FECNACIM", "1960-05-06 00:00:00"}});
        Fila(QStringLiteral("FUBIERBF"), {{"CDDECLAR", sCodigo}, {"NUMORDEN", 1}, {"DENIFSUJPASIVO", "12345672Z"},
                                          {"DEVALRED", 9500.0}, {"CDCLAVE", 0}});
        return sCodigo;
    }
};

} // namespace

// Every table's rows come back under the new code, whole: a value that
// merely holds the old code keeps it. The imported declaration opens as a
// draft with the same boxes, and its own export is the first file but for
// the codes given anew.
TEST_P(DeclaracionDeIdaYVuelta, LasMismasFilasBajoElCodigoNuevo)
{
    const stModeloCargado& modelo = Modelo(QString::fromLatin1(GetParam()));
    std::unique_ptr<CTesalDoc> pDoc = Nueva(modelo);
    ASSERT_TRUE(pDoc);
    if (modelo.sCodigo == u"620") {
        ASSERT_TRUE(pDoc->CrearAnexo());
    }
    const QString sCodigo = Rellenar(*pDoc);

    CIntercambioDeclaracion intercambio(&bd.db());
    ASSERT_TRUE(intercambio.Exportar(sCodigo, Fichero(QStringLiteral("ida.xml"))));
    QString sModelo;
    const QString sNuevo = intercambio.Importar(Fichero(QStringLiteral("ida.xml")), Formularios(), sModelo);
    ASSERT_FALSE(sNuevo.isEmpty()) << qPrintable(Mensajes().join(u'|'));
    EXPECT_NE(sNuevo, sCodigo);
    EXPECT_EQ(sModelo, modelo.Clave());
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));

    for (const QString& sTabla : CTesalDoc::TablasCodDecl()) {
        const QStringList aPropias = sTabla == u"PAINTERVIN" ? QStringList{QStringLiteral("CDINTERVIN")}
                                     : sTabla == u"FUESTABLECIMIENTOS" ? QStringList{QStringLiteral("CDESTABL")}
                                                                        : QStringList();
        EXPECT_EQ(Filas(sTabla, sNuevo, aPropias), Filas(sTabla, sCodigo, aPropias)) << qPrintable(sTabla);
    }
    for (const char* sTabla : {"FUDETADE", "FUESTRUDE", "PAINTERVIN", "FUBIEURB", "FUBIEOTR", "FUBIECARG",
                               "FUDERREAL", "FUBIERBF"})
        if (qstrcmp(sTabla, "FUBIEOTR") != 0 || modelo.sCodigo != u"601") {
            EXPECT_FALSE(Filas(QString::fromLatin1(sTabla), sNuevo).isEmpty()) << sTabla;
        }
    EXPECT_EQ(Valor(QStringLiteral("SELECT CDMODELO || '/' || CDESTADO FROM FUDECLAR WHERE CDDECLAR = ?"), {sNuevo}),
              modelo.Clave() + QStringLiteral("/0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DELOCALI FROM FUBIEURB WHERE CDDECLAR = ?"), {sNuevo}),
              QStringLiteral("Ver la declaración ") + sCodigo);

    ASSERT_TRUE(intercambio.Exportar(sNuevo, Fichero(QStringLiteral("vuelta.xml"))));
    const QString sIda = QString::fromUtf8(Leer(Fichero(QStringLiteral("ida.xml"))));
    const QString sVuelta = QString::fromUtf8(Leer(Fichero(QStringLiteral("vuelta.xml"))));
    EXPECT_TRUE(sVuelta.contains(QStringLiteral("Ver la declaración ") + sCodigo));
    EXPECT_EQ(SinCodigos(sVuelta, sNuevo), SinCodigos(sIda, sCodigo));

    std::unique_ptr<CTesalDoc> pOriginal(modelo.pModulo->CrearModelo());
    std::unique_ptr<CTesalDoc> pImportada(modelo.pModulo->CrearModelo());
    ASSERT_TRUE(pOriginal->CargarDatos(sCodigo, false, false));
    ASSERT_TRUE(pImportada->CargarDatos(sNuevo, true, false));
    EXPECT_EQ(pImportada->GetEstado(), CONST_ESTADO_0);
    EXPECT_TRUE(pImportada->EsModoEdicion());
    ASSERT_EQ(pImportada->GetNumPaginas(), pOriginal->GetNumPaginas());
    QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT DISTINCT CDCASILLA FROM FUDETADE WHERE CDDECLAR = ?"),
                                    {sCodigo});
    int nLlenas = 0;
    while (q.next()) {
        for (int n = 0; n < pOriginal->GetNumPaginas(); ++n) {
            const QString sValor = pOriginal->GetCasilla(q.value(0).toInt(), n);
            nLlenas += sValor.isEmpty() ? 0 : 1;
            EXPECT_EQ(pImportada->GetCasilla(q.value(0).toInt(), n), sValor) << q.value(0).toInt() << "@" << n;
        }
    }
    EXPECT_GT(nLlenas, 0);
}

INSTANTIATE_TEST_SUITE_P(CadaFormulario, DeclaracionDeIdaYVuelta,
                         ::testing::Values("libSorvik.so", "libMiltra.so", "libCavrel.so", "libDorsen.so",
                                           "libPelvan.so"));

namespace {

// A source that never ends: the start of a declaration file, then the
// letter x for ever, counting what is read of it.
class CFuenteSinFin : public QIODevice
{
public:
    explicit CFuenteSinFin(QByteArray inicio) : m_inicio(std::move(inicio)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 m_nLeidos = 0;

protected:
    qint64 readData(char* datos, qint64 nMaximo) override
    {
        for (qint64 i = 0; i < nMaximo; ++i, ++m_nLeidos)
            datos[i] = m_nLeidos < m_inicio.size() ? m_inicio.at(m_nLeidos) : 'x';
        return nMaximo;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_inicio;
};

// A declaration's file as exported, and files made from it with other rows
// of a table.
struct FicheroExportado : CIntercambioTest
{
    void Exportar(const QString& sCodigo)
    {
        EXPECT_TRUE(CIntercambioDeclaracion(&bd.db()).Exportar(sCodigo, Fichero(QStringLiteral("d.xml"))));
        sContenido = Leer(Fichero(QStringLiteral("d.xml")));
    }
    // Where the rows of a table lie in the file: their start and length.
    std::pair<qsizetype, qsizetype> LugarFilas(const char* sTabla) const
    {
        const QByteArray apertura = QByteArray("<") + sTabla + "> \r\n";
        const qsizetype nInicio = sContenido.indexOf(apertura) + apertura.size();
        return {nInicio, sContenido.indexOf(QByteArray("</") + sTabla + "> \r\n") - nInicio};
    }
    // The rows of a table as the file writes them.
    QList<QByteArray> Filas(const char* sTabla) const
    {
        const auto [nInicio, nLargo] = LugarFilas(sTabla);
        const QByteArray filas = sContenido.mid(nInicio, nLargo);
        QList<QByteArray> aFilas;
        for (qsizetype n = 0; (n = filas.indexOf("<Row>", n)) >= 0;) {
            const qsizetype nFin = filas.indexOf("</Row> \r\n", n) + 9;
            aFilas << filas.mid(n, nFin - n);
            n = nFin;
        }
        return aFilas;
    }
    // The file with those rows in the table; without any.
    QByteArray ConFilas(const char* sTabla, const QList<QByteArray>& aFilas) const
    {
        const auto [nInicio, nLargo] = LugarFilas(sTabla);
        return QByteArray(sContenido).replace(nInicio, nLargo, aFilas.join());
    }
    QByteArray SinFilas(const char* sTabla) const { return ConFilas(sTabla, {}); }

    // The file refused whole with one message that names a row at its line
    // and says `sMotivo` (its "%1" the line, when it has one), nothing
    // stored.
    void SeRechaza(const QByteArray& contenido, const QByteArray& sMotivo)
    {
        const QMap<QString, int> antes = Recuento();
        app.m_mensajes.clear();
        QBuffer fuente;
        fuente.setData(contenido);
        fuente.open(QIODevice::ReadOnly);
        QString sModeloImportado;
        EXPECT_EQ(CIntercambioDeclaracion(&bd.db()).Importar(fuente, Formularios(), sModeloImportado), QString());
        ASSERT_EQ(Mensajes().size(), 1) << qPrintable(Mensajes().join(u'|'));
        static const QRegularExpression linea(QStringLiteral("línea ([0-9]+) del fichero"));
        const QRegularExpressionMatch m = linea.match(Mensajes().first());
        ASSERT_TRUE(m.hasMatch()) << qPrintable(Mensajes().first());
        const QString sTexto = QString::fromUtf8(sMotivo);
        EXPECT_TRUE(Mensajes().first().contains(sTexto.contains(u"%1") ? sTexto.arg(m.captured(1)) : sTexto))
            << qPrintable(Mensajes().first());
        EXPECT_TRUE(contenido.split('\n').value(m.captured(1).toInt() - 1).contains("<Row>"));
        EXPECT_EQ(Recuento(), antes);
    }

    // The file imported in the program's window, as "Importar declaración..."
    // does, and saved untouched: the form may add the boxes its open fills,
    // but nothing imported goes or changes, and nothing is told.
    void ImportarYGuardar(CVentanaPrincipal& ventana, const QByteArray& contenido)
    {
        app.m_mensajes.clear();
        CVentanaFormulario* pMarco = ventana.Intercambio()->ImportarDeclaracion(Escribir(QStringLiteral("raro.xml"), contenido));
        ASSERT_NE(pMarco, nullptr) << qPrintable(Mensajes().join(u'|'));
        const QString sImportada = pMarco->Documento()->GetCodDeclar();
        const QStringList aImportadas = bd.FilasDeclaracion(sImportada);
        ventana.Accion(QStringLiteral("Guardar"))->trigger();
        QStringList aPerdidas;
        const QStringList aDespues = bd.FilasDeclaracion(sImportada);
        for (const QString& sFila : aImportadas)
            if (!aDespues.contains(sFila))
                aPerdidas << sFila;
        EXPECT_EQ(aPerdidas, QStringList());
        EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
        EXPECT_TRUE(CerrarVentana(pMarco));
    }

    QByteArray sContenido;
};

struct FicheroRechazado : FicheroExportado
{
    // A form-651 declaration with a reduction row, the last table it fills,
    // exported.
    FicheroRechazado()
    {
        std::unique_ptr<CTesalDoc> pDoc = Nueva(Modelo(QStringLiteral("libMiltra.so")));
        pDoc->SetCasilla(47, 0, QStringLiteral("120.000,00"));
        EXPECT_TRUE(pDoc->SalvarDatos());
        sCodigo = pDoc->GetCodDeclar();
        Fila(QStringLiteral("PAINTERVIN"), {{"CDINTERVIN", "000000101"}, {"CDDECLAR", sCodigo}, {"DENIF", "12345678Z"}});
        Fila(QStringLiteral("FUBIERBF"), {{"CDDECLAR", sCodigo}, {"NUMORDEN", 1}, {"DEVALRED", 9500.0}});
        Exportar(sCodigo);
        sModelo = Modelo(QStringLiteral("libMiltra.so")).Clave();
    }

    QString sCodigo;
    QString sModelo;
};

QByteArray Repetido(const char* sTexto, int nVeces)
{
    QByteArray bytes;
    for (int i = 0; i < nVeces; ++i)
        bytes += sTexto;
    return bytes;
}

} // namespace

// A refused file is refused whole: one message that says why, nothing
// stored, not even a code drawn from the counter.
TEST_F(FicheroRechazado, NadaSeGuardaYSeDiceLaRazon)
{
    const QByteArray xml = sContenido;
    const qsizetype nDeclaracion = xml.indexOf("<Declaracion");
    const qsizetype nFin = xml.lastIndexOf("</Declaracion>");
    const qsizetype nPrimeraFila = xml.indexOf("</Row>");
    // The first row of a table as the file writes it, and the file without
    // the rows of a table.
    const auto PrimeraFila = [&xml](const char* sTabla) {
        const qsizetype nInicio = xml.indexOf("<Row>", xml.indexOf(QByteArray("<") + sTabla + "> "));
        return xml.mid(nInicio, xml.indexOf("</Row> \r\n", nInicio) + 9 - nInicio);
    };
    const qsizetype nFinCasillas = xml.indexOf("</FUDETADE>");
    const QByteArray sCasillaNula = QString::fromUtf8(PrimeraFila("FUDETADE"))
                                        .replace(QRegularExpression(QStringLiteral("<CDCASILLA>[^<]*</CDCASILLA>")),
                                                 QStringLiteral("<CDCASILLA>\n</CDCASILLA>"))
                                        .toUtf8();
    const QByteArray sRisas = "<!DOCTYPE Declaracion [<!ENTITY a \"aaaaaaaaaa\">"
                              "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                              "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
                              "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">"
                              "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\"><!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">]>";
    const struct
    {
        const char* sCaso;
        QByteArray contenido;
        QByteArray sMotivo;
    } casos[] = {
        {"cortado", xml.left(xml.size() * 2 / 3), "está cortado"},
        {"sin XML", "Esto no es una declaración.", "no es un XML bien formado"},
        {"otro elemento", "<PAPARSIS><Row><CDPARSIS>a</CDPARSIS></Row></PAPARSIS>", "no es una declaración exportada"},
        {"modelo ausente", QByteArray(xml).replace("modelo=\"" + sModelo.toLatin1() + '"', "modelo=\"999A9\""),
         "del modelo 999A9, que no está instalado"},
        {"100.000 columnas", QByteArray(xml).insert(nPrimeraFila, Repetido("<X>1</X>", 100000)), "más columnas"},
        {"100.000 anidados",
         QByteArray(xml).insert(nFin, Repetido("<a>", 100000) + Repetido("</a>", 100000)), "trae la tabla a,"},
        {"mil millones de risas", QByteArray(xml).insert(nDeclaracion, sRisas).replace("<FUDETADE>", "<FUDETADE>&i;"),
         "tipo de documento o entidades propias"},
        {"entidad externa",
         QByteArray(xml).insert(nDeclaracion, "<!DOCTYPE Declaracion [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"),
         "tipo de documento o entidades propias"},
        {"tabla ajena",
         QByteArray(xml).insert(nFin, "<PAPARSIS><Row><CDPARSIS>Traza</CDPARSIS><CDVALOR>S</CDVALOR></Row></PAPARSIS>"),
         "trae la tabla PAPARSIS"},
        {"columnas cambiadas", QByteArray(xml).replace("<CDDECLAR>", "<CDDECLARX>").replace("</CDDECLAR>", "</CDDECLARX>"),
         "no trae las columnas de la tabla"},
        {"valor que no es número al final",
         QByteArray(xml).replace("<DEVALRED>9500.000000</DEVALRED>", "<DEVALRED>nueve mil</DEVALRED>"),
         "No se ha importado la declaración.\n\nLa fila 1 de la tabla FUBIERBF (línea %1 del fichero) no se ha "
         "guardado: la columna DEVALRED trae «nueve mil», que no es un número: los números se escriben con punto "
         "decimal y sin separador de miles, como 1234.50."},
        {"fecha al revés", QByteArray(xml).replace("<DEFECHANAC>\n</DEFECHANAC>", "<DEFECHANAC>2024-12-25</DEFECHANAC>"),
         "La fila 1 de la tabla PAINTERVIN (línea %1 del fichero) no se ha guardado: la columna DEFECHANAC trae "
         "«2024-12-25», que no es una fecha: las fechas se escriben dd/mm/yyyy hh:mm:ss, como 25/12/2024 00:00:00."},
        {"casilla repetida", QByteArray(xml).insert(nFinCasillas, PrimeraFila("FUDETADE")),
         "no se ha guardado: repite la clave de otra fila de la tabla (columnas CDDECLAR, CDMODELO, CDCASILLA, "
         "CDCASREC)."},
        {"casilla sin número", QByteArray(xml).replace(PrimeraFila("FUDETADE"), sCasillaNula),
         "la columna CDCASILLA es obligatoria y la fila no le da valor."},
        {"sin páginas", SinFilas("FUESTRUDE"), "no trae ninguna página de la declaración (filas de la tabla FUESTRUDE)"},
        {"página de tipo 9", QByteArray(xml).replace("<DETIPOPAG>1</DETIPOPAG>", "<DETIPOPAG>9</DETIPOPAG>"),
         "La fila 1 de la tabla FUESTRUDE (línea %1 del fichero) no se ha guardado: la columna DETIPOPAG trae «9», "
         "que no es un tipo de página del modelo " + sModelo.toLatin1() + ", cuyas páginas son de los tipos 1, 2 y A."},
        {"página de tipo -1", QByteArray(xml).replace("<DETIPOPAG>2</DETIPOPAG>", "<DETIPOPAG>-1</DETIPOPAG>"),
         "La fila 2 de la tabla FUESTRUDE (línea %1 del fichero) no se ha guardado: la columna DETIPOPAG trae «-1»"},
        {"página sin tipo", QByteArray(xml).replace("<DETIPOPAG>1</DETIPOPAG>", "<DETIPOPAG></DETIPOPAG>"),
         "la columna DETIPOPAG trae «», que no es un tipo de página"},
        {"casillas de otro modelo",
         QByteArray(xml).replace("<CDMODELO>" + sModelo.toLatin1() + "</CDMODELO>", "<CDMODELO>620A3</CDMODELO>"),
         "es del modelo 620A3, y la declaración del fichero es del modelo " + sModelo.toLatin1() + "."},
        {"segunda declaración", xml + xml.mid(nDeclaracion), "sigue después de cerrar su elemento principal"},
    };
    const QMap<QString, int> antes = Recuento();
    for (const auto& caso : casos) {
        app.m_mensajes.clear();
        QBuffer fuente;
        fuente.setData(caso.contenido);
        fuente.open(QIODevice::ReadOnly);
        QString sModeloImportado;
        EXPECT_EQ(CIntercambioDeclaracion(&bd.db()).Importar(fuente, Formularios(), sModeloImportado), QString())
            << caso.sCaso;
        // One message, with the line of the row where the reason has one.
        ASSERT_EQ(Mensajes().size(), 1) << caso.sCaso << ": " << qPrintable(Mensajes().join(u'|'));
        static const QRegularExpression linea(QStringLiteral("línea ([0-9]+) del fichero"));
        const QRegularExpressionMatch m = linea.match(Mensajes().first());
        const QString sMotivo = QString::fromUtf8(caso.sMotivo);
        EXPECT_TRUE(Mensajes().first().contains(sMotivo.contains(u"%1") ? sMotivo.arg(m.captured(1)) : sMotivo))
            << caso.sCaso << ": " << qPrintable(Mensajes().first());
        if (m.hasMatch()) {
            EXPECT_TRUE(caso.contenido.split('\n').value(m.captured(1).toInt() - 1).contains("<Row>")) << caso.sCaso;
        }
        EXPECT_EQ(Recuento(), antes) << caso.sCaso;
    }

    // Read from its path, the refusal names the file.
    app.m_mensajes.clear();
    QString sModeloImportado;
    EXPECT_EQ(CIntercambioDeclaracion(&bd.db())
                  .Importar(Escribir(QStringLiteral("fechas.xml"),
                                     QByteArray(xml).replace("<DEFECHANAC>\n</DEFECHANAC>",
                                                             "<DEFECHANAC>2024-12-25</DEFECHANAC>")),
                            Formularios(), sModeloImportado),
              QString());
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_TRUE(Mensajes().first().startsWith(QStringLiteral("No se ha importado la declaración del fichero fechas.xml."
                                                             "\n\nLa fila 1 de la tabla PAINTERVIN (línea ")))
        << qPrintable(Mensajes().first());
    EXPECT_EQ(Recuento(), antes);

    // The file itself goes in.
    EXPECT_FALSE(CIntercambioDeclaracion(&bd.db()).Importar(Fichero(QStringLiteral("d.xml")), Formularios(), sModeloImportado)
                     .isEmpty());
}

// Files the import takes though the program would not write them so: each
// opens through the program's own open, without a word, and "Guardar"
// leaves every row as imported.
TEST_F(FicheroRechazado, CadaFicheroAceptadoSeAbreEnElPrograma)
{
    const QList<QByteArray> aPaginas = Filas("FUESTRUDE");
    ASSERT_EQ(aPaginas.size(), 2);
    ASSERT_TRUE(aPaginas.at(0).contains("<CDNUMPAG>000<") && aPaginas.at(1).contains("<CDNUMPAG>001<"));
    const struct
    {
        const char* sCaso;
        QByteArray contenido;
    } casos[] = {
        {"el fichero tal cual", sContenido},
        {"las páginas en otro orden", ConFilas("FUESTRUDE", {aPaginas.at(1), aPaginas.at(0)})},
        {"una sola página", ConFilas("FUESTRUDE", {aPaginas.at(0)})},
        {"las páginas invisibles",
         ConFilas("FUESTRUDE", {QByteArray(aPaginas.at(0)).replace("<DEVISIBLE>S</DEVISIBLE>", "<DEVISIBLE>N</DEVISIBLE>"),
                                aPaginas.at(1)})},
        {"ninguna casilla", SinFilas("FUDETADE")},
        {"ningún participante", SinFilas("PAINTERVIN")},
    };
    const std::unique_ptr<CVentanaPrincipal> ventana = VentanaConModelos(modelos);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sCaso);
        ImportarYGuardar(*ventana, caso.contenido);
    }
}

// A value without end is refused once past the limit: the reader never takes
// more of the source than that and one block.
TEST_F(FicheroRechazado, UnValorSinFinNoSeLeeEntero)
{
    const QByteArray inicio = sContenido.left(sContenido.indexOf("<CDDECLAR>") + 10);
    CFuenteSinFin fuente(inicio);
    const QMap<QString, int> antes = Recuento();
    QString sModeloImportado;
    EXPECT_EQ(CIntercambioDeclaracion(&bd.db()).Importar(fuente, Formularios(), sModeloImportado), QString());
    EXPECT_TRUE(Mensajes().join(u'\n').contains(QStringLiteral("más de 1048576 caracteres")))
        << qPrintable(Mensajes().join(u'|'));
    EXPECT_LT(fuente.m_nLeidos, 2 * 1024 * 1024);
    EXPECT_EQ(Recuento(), antes);
}

// A declaration that holds a character no XML file can carry is not
// written: its file could never be read back.
TEST_F(FicheroRechazado, UnCaracterDeControlNoSaleEnElFichero)
{
    Sql(QStringLiteral("UPDATE FUBIERBF SET DEDESC = ? WHERE CDDECLAR = ?"), {QStringLiteral("a\x01b"), sCodigo});
    EXPECT_FALSE(CIntercambioDeclaracion(&bd.db()).Exportar(sCodigo, Fichero(QStringLiteral("control.xml"))));
    EXPECT_FALSE(QFile::exists(Fichero(QStringLiteral("control.xml"))));
    EXPECT_TRUE(Mensajes().join(u'\n').contains(QStringLiteral("caracteres de control"))) << qPrintable(Mensajes().join(u'|'));
}

namespace {

// A declaration of a form with a value in a box of each page, saved and
// exported, and files made from it with other rows of a table.
struct PaginasDelFichero : FicheroExportado, ::testing::WithParamInterface<const char*>
{
    PaginasDelFichero()
    {
        std::unique_ptr<CTesalDoc> pDoc = Nueva(Modelo(QString::fromLatin1(GetParam())));
        if (!pDoc)
            return;
        sModelo = pDoc->GetCodModelo();
        EXPECT_TRUE(pDoc->SalvarDatos());
        QSqlQuery q = bd.db().Consultar(
            QStringLiteral("SELECT CAST(p.CDNUMPAG AS INTEGER), min(t.CDCASILLA) FROM FUESTRUDE p JOIN PADEMOTIPA t "
                           "ON t.CDMODELO = ? AND t.DETIPOPAG = p.DETIPOPAG WHERE p.CDDECLAR = ? GROUP BY p.CDNUMPAG"),
            {sModelo, pDoc->GetCodDeclar()});
        while (q.next())
            pDoc->SetCasilla(q.value(1).toInt(), q.value(0).toInt(), QStringLiteral("V%1").arg(q.value(0).toInt()));
        EXPECT_TRUE(pDoc->SalvarDatos());
        Exportar(pDoc->GetCodDeclar());
    }

    QString sModelo;
};

// The row with one column's value replaced.
QByteArray Con(QByteArray fila, const char* sColumna, const char* sValor)
{
    const qsizetype nInicio = fila.indexOf(QByteArray("<") + sColumna + ">") + qstrlen(sColumna) + 2;
    return fila.replace(nInicio, fila.indexOf(QByteArray("</") + sColumna + ">") - nInicio, sValor);
}

} // namespace

// Page rows the program's open would not take as they stand, a box row on
// no page of the file, and a page at another occurrence than its boxes:
// each file is refused whole, naming the row and
// its line, and nothing is stored; the file as exported, its pages in any
// order, opens in the program and its first "Guardar" loses or changes
// no row of it.
TEST_P(PaginasDelFichero, UnaPaginaQueNoEsDelProgramaSeRechazaYLoDemasQuedaComoSeImporto)
{
    const QList<QByteArray> aPaginas = Filas("FUESTRUDE");
    ASSERT_EQ(aPaginas.size(), 2);
    ASSERT_TRUE(aPaginas.at(0).contains("<CDNUMPAG>000<") && aPaginas.at(0).contains("<DETIPOPAG>1<"));
    ASSERT_TRUE(aPaginas.at(1).contains("<CDNUMPAG>001<") && aPaginas.at(1).contains("<DETIPOPAG>2<"));
    const QList<QByteArray> aCasillas = Filas("FUDETADE");
    ASSERT_FALSE(aCasillas.isEmpty());
    const QByteArray sCasilla = aCasillas.first().mid(aCasillas.first().indexOf("<CDCASILLA>") + 11, 3);
    const QByteArray p0 = aPaginas.at(0);
    const QByteArray p1 = aPaginas.at(1);
    const QByteArray sNoEsNumero = "que no es un número de %2 como los que guarda el programa: tres cifras o más";
    const struct
    {
        const char* szCaso;
        QByteArray contenido;
        QByteArray sMotivo;
    } casos[] = {
        {"-1", ConFilas("FUESTRUDE", {p0, Con(p1, "CDNUMPAG", "-1")}),
         "La fila 2 de la tabla FUESTRUDE (línea %1 del fichero) no se ha guardado: la columna CDNUMPAG trae «-1», "
             + QByteArray(sNoEsNumero).replace("%2", "página")},
        {"abc", ConFilas("FUESTRUDE", {Con(p0, "CDNUMPAG", "abc"), p1}),
         "La fila 1 de la tabla FUESTRUDE (línea %1 del fichero) no se ha guardado: la columna CDNUMPAG trae «abc», "
             + QByteArray(sNoEsNumero).replace("%2", "página")},
        {"0001", ConFilas("FUESTRUDE", {p0, Con(p1, "CDNUMPAG", "0001")}), "la columna CDNUMPAG trae «0001», que no"},
        {"a gap", ConFilas("FUESTRUDE", {p0, Con(p1, "CDNUMPAG", "002")}),
         "La fila 2 de la tabla FUESTRUDE (línea %1 del fichero) es la página 002, y el fichero no trae la página 001: "
         "las páginas de una declaración van seguidas desde la 000."},
        {"no 000", ConFilas("FUESTRUDE", {p1}),
         "La fila 1 de la tabla FUESTRUDE (línea %1 del fichero) es la página 001, y el fichero no trae la página 000"},
        {"000 of another type", ConFilas("FUESTRUDE", {Con(p0, "DETIPOPAG", "2"), Con(p1, "DETIPOPAG", "1")}),
         "La fila 1 de la tabla FUESTRUDE (línea %1 del fichero) es la página 000, de tipo 2, y la primera página de "
         "una declaración del modelo " + sModelo.toLatin1() + " es de tipo 1."},
        {"two pages of one occurrence", ConFilas("FUESTRUDE", {p0, p1, Con(p0, "CDNUMPAG", "002")}),
         "La fila 3 de la tabla FUESTRUDE (línea %1 del fichero) es la página 002, de tipo 1 y ocurrencia 000, como "
         "la página 000"},
        {"CDCASREC abc of a page", ConFilas("FUESTRUDE", {Con(p0, "CDCASREC", "abc"), p1}),
         "La fila 1 de la tabla FUESTRUDE (línea %1 del fichero) no se ha guardado: la columna CDCASREC trae «abc», "
             + QByteArray(sNoEsNumero).replace("%2", "ocurrencia")},
        {"CDCASREC abc of a box", ConFilas("FUDETADE", QList<QByteArray>{Con(aCasillas.first(), "CDCASREC", "abc")}
                                                          + aCasillas.mid(1)),
         "La fila 1 de la tabla FUDETADE (línea %1 del fichero) no se ha guardado: la columna CDCASREC trae «abc», "
             + QByteArray(sNoEsNumero).replace("%2", "ocurrencia")},
        {"a box on a missing page", ConFilas("FUDETADE", aCasillas + QList{Con(aCasillas.first(), "CDCASREC", "009")}),
         "La fila " + QByteArray::number(aCasillas.size() + 1) + " de la tabla FUDETADE (línea %1 del fichero) es la "
             "casilla " + sCasilla + " de la ocurrencia 009, y el fichero no trae la página en que va"},
        {"the second page at an occurrence none of its boxes has", ConFilas("FUESTRUDE", {p0, Con(p1, "CDCASREC", "002")}),
         "de la ocurrencia 000, que va en una página de tipo 2 de esa ocurrencia, y el fichero no trae ninguna: su "
         "página 001, de tipo 2, es de la ocurrencia 002, y no va en ella ninguna casilla del fichero."},
        {"a box of no page", ConFilas("FUDETADE", aCasillas + QList{Con(aCasillas.first(), "CDCASILLA", "99999")}),
         "es la casilla 99999, que el modelo " + sModelo.toLatin1() + " no pone en ninguna página"},
        {"an occurrence past an int", ConFilas("FUDETADE", QList<QByteArray>{Con(aCasillas.first(), "CDCASREC",
                                                                                  "10000000000")}
                                                               + aCasillas.mid(1)),
         "La fila 1 de la tabla FUDETADE (línea %1 del fichero) no se ha guardado: la columna CDCASREC trae "
         "«10000000000», " + QByteArray(sNoEsNumero).replace("%2", "ocurrencia") + ", sin ceros delante pasadas las "
         "tres (000, 001, 1000), hasta 2147483647"},
        {"a page number past an int", ConFilas("FUESTRUDE", {p0, p1, Con(p1, "CDNUMPAG", "2147483648")}),
         "La fila 3 de la tabla FUESTRUDE (línea %1 del fichero) no se ha guardado: la columna CDNUMPAG trae "
         "«2147483648», " + QByteArray(sNoEsNumero).replace("%2", "página")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.szCaso);
        SeRechaza(caso.contenido, caso.sMotivo);
    }

    const std::unique_ptr<CVentanaPrincipal> ventana = VentanaConModelos(modelos);
    for (const QByteArray& contenido : {sContenido, ConFilas("FUESTRUDE", {p1, p0})})
        ImportarYGuardar(*ventana, contenido);
}

INSTANTIATE_TEST_SUITE_P(Formularios, PaginasDelFichero, ::testing::Values("libMiltra.so", "libDorsen.so", "libCavrel.so"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return QString::fromLatin1(info.param).mid(3).section(u'.', 0, 0).toStdString();
                         });

namespace {

// A form whose open makes pages of the declaration's other rows.
struct PaginasSegunDatos : PaginasDelFichero
{
};

} // namespace

// Form 601 makes a page pair of each further taxpayer and the annex pages
// of its goods: a page the file's participants and goods do not give, which
// its open would drop, refuses the file, naming the page's row, and nothing
// is stored.
TEST_P(PaginasSegunDatos, UnaPaginaQueNoDanSusDatosSeRechaza)
{
    const QList<QByteArray> aPaginas = Filas("FUESTRUDE");
    ASSERT_EQ(aPaginas.size(), 2);
    const QByteArray p0 = aPaginas.at(0);
    const QByteArray p1 = aPaginas.at(1);
    const QByteArray sDatos = "y las páginas de una declaración del modelo " + sModelo.toLatin1()
                              + " salen de sus demás datos (sus intervinientes, sus bienes): con los del fichero, la "
                                "declaración tiene 2 páginas, y no guardaría esta.";
    const struct
    {
        const char* szCaso;
        QByteArray contenido;
        QByteArray sMotivo;
    } casos[] = {
        {"a further taxpayer's pages",
         ConFilas("FUESTRUDE", {p0, p1, Con(Con(p0, "CDNUMPAG", "002"), "CDCASREC", "001"),
                                Con(Con(p1, "CDNUMPAG", "003"), "CDCASREC", "001")}),
         "La fila 3 de la tabla FUESTRUDE (línea %1 del fichero) es la página 002, de tipo 1 y ocurrencia 001, "
             + sDatos},
        {"an annex page", ConFilas("FUESTRUDE", {p0, p1, Con(Con(p0, "CDNUMPAG", "002"), "DETIPOPAG", "A")}),
         "La fila 3 de la tabla FUESTRUDE (línea %1 del fichero) es la página 002, de tipo A y ocurrencia 000, "
             + sDatos},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.szCaso);
        SeRechaza(caso.contenido, caso.sMotivo);
    }
}

// Form 601 keeps goods of one kind, the last of urban, rustic and mortgage
// guarantees that has a row, and none in a second copy or a prescribed
// declaration: its open deletes the rest, so a file with a good of another
// kind is refused, naming the good's row, and nothing is stored.
TEST_P(PaginasSegunDatos, UnBienQueBorraSuAperturaSeRechaza)
{
    const QByteArray sUnaClase = "y una declaración del modelo 601 lleva bienes de una sola clase: con los del "
                                 "fichero, ";
    const struct
    {
        const char* szCaso;
        QStringList aTablas;
        QString sTipoDeclaracion;
        QByteArray sMotivo;
    } casos[] = {
        {"urban and rustic", {QStringLiteral("FUBIEURB"), QStringLiteral("FUBIERUS")}, QString(),
         "La fila 1 de la tabla FUBIEURB (línea %1 del fichero) es un bien urbano, " + sUnaClase
             + "bienes rústicos (tabla FUBIERUS), y al abrirla no guardaría esta fila."},
        {"rustic and mortgage guarantees", {QStringLiteral("FUBIERUS"), QStringLiteral("FUBIEOTR")}, QString(),
         "La fila 1 de la tabla FUBIERUS (línea %1 del fichero) es un bien rústico, " + sUnaClase
             + "garantías hipotecarias (tabla FUBIEOTR), y al abrirla no guardaría esta fila."},
        {"a second copy's urban good", {QStringLiteral("FUBIEURB")}, QStringLiteral("2"),
         "La fila 1 de la tabla FUBIEURB (línea %1 del fichero) es un bien urbano, y una segunda copia de una "
         "autoliquidación no lleva bienes: al abrirla no guardaría esta fila."},
        {"a prescribed declaration's mortgage guarantee", {QStringLiteral("FUBIEOTR")}, QStringLiteral("3"),
         "La fila 1 de la tabla FUBIEOTR (línea %1 del fichero) es una garantía hipotecaria, y una declaración "
         "prescrita no lleva bienes: al abrirla no guardaría esta fila."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.szCaso);
        std::unique_ptr<CTesalDoc> pDoc = Nueva(Modelo(QString::fromLatin1(GetParam())));
        ASSERT_TRUE(pDoc);
        if (!caso.sTipoDeclaracion.isEmpty())
            pDoc->SetCasilla(8754, 0, caso.sTipoDeclaracion);
        ASSERT_TRUE(pDoc->SalvarDatos());
        for (const QString& sTabla : caso.aTablas)
            Fila(sTabla, {{"CDDECLAR", pDoc->GetCodDeclar()}, {"NUMORDEN", 1}, {"DEVALDEC", 1000.0}});
        Exportar(pDoc->GetCodDeclar());
        SeRechaza(sContenido, caso.sMotivo);
    }
}

INSTANTIATE_TEST_SUITE_P(Formularios, PaginasSegunDatos, ::testing::Values("libDorsen.so"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return QString::fromLatin1(info.param).mid(3).section(u'.', 0, 0).toStdString();
                         });

namespace {

// A form whose open makes its annex pages of the goods and participants,
// keeping the other pages stored.
struct AnexosSegunDatos : PaginasDelFichero
{
};

} // namespace

// An annex page without the goods or participants that would fill it, after
// the pages of its annex, is one the open of the declaration drops and its
// first save deletes: the file is refused, naming the page's row, and
// nothing is stored.
TEST_P(AnexosSegunDatos, UnAnexoSinDatosSeRechaza)
{
    const QByteArray sTipo = QByteArray(GetParam()) == "libMiltra.so" ? "A" : "2A";
    QList<QByteArray> aPaginas = Filas("FUESTRUDE");
    ASSERT_FALSE(aPaginas.isEmpty());
    const auto numero = [](const QByteArray& pagina) {
        const qsizetype nInicio = pagina.indexOf("<CDNUMPAG>") + 10;
        return pagina.mid(nInicio, pagina.indexOf("</CDNUMPAG>") - nInicio).toInt();
    };
    // After the last page of the annex, or the last page; the pages after it
    // one further on.
    int nUltima = -1;
    int nOcurrencia = 0;
    for (const QByteArray& pagina : std::as_const(aPaginas))
        if (pagina.contains("<DETIPOPAG>" + sTipo + "<")) {
            nUltima = std::max(nUltima, numero(pagina));
            ++nOcurrencia;
        }
    const int nAnexo = nUltima >= 0 ? nUltima + 1 : int(aPaginas.size());
    const auto tresCifras = [](int n) { return QByteArray::number(n).rightJustified(3, '0'); };
    for (QByteArray& pagina : aPaginas)
        if (const int n = numero(pagina); n >= nAnexo)
            pagina = Con(pagina, "CDNUMPAG", tresCifras(n + 1));
    const QByteArray anexo = Con(Con(Con(aPaginas.first(), "CDNUMPAG", tresCifras(nAnexo)), "DETIPOPAG", sTipo),
                                 "CDCASREC", tresCifras(nOcurrencia));
    SeRechaza(ConFilas("FUESTRUDE", aPaginas + QList{anexo}),
              "La fila " + QByteArray::number(aPaginas.size() + 1) + " de la tabla FUESTRUDE (línea %1 del fichero) "
                  "es la página " + tresCifras(nAnexo) + ", de tipo " + sTipo + " y ocurrencia "
                  + tresCifras(nOcurrencia) + ", y las páginas de una declaración del modelo " + sModelo.toLatin1()
                  + " salen de sus demás datos (sus intervinientes, sus bienes): con los del fichero, ");
}

INSTANTIATE_TEST_SUITE_P(Formularios, AnexosSegunDatos, ::testing::Values("libMiltra.so", "libPelvan.so"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return QString::fromLatin1(info.param).mid(3).section(u'.', 0, 0).toStdString();
                         });

namespace {

// A form-650 declaration with its bases and a box of the page limited in
// characters filled, exported.
struct LimitesDelFichero : FicheroExportado
{
    LimitesDelFichero()
    {
        std::unique_ptr<CTesalDoc> pDoc = Nueva(Modelo(QStringLiteral("libSorvik.so")));
        if (!pDoc)
            return;
        for (const int nCasilla : {35, 45})
            pDoc->SetCasilla(nCasilla, 0, QStringLiteral("1.000,00"));
        pDoc->SetCasilla(112, 0, QStringLiteral("12"));
        EXPECT_TRUE(pDoc->SalvarDatos());
        Exportar(pDoc->GetCodDeclar());
    }

    // The file with those boxes of page 000 holding those values instead.
    QByteArray Con(const QMap<int, QByteArray>& valores) const
    {
        QList<QByteArray> aCasillas = Filas("FUDETADE");
        for (QByteArray& fila : aCasillas)
            for (auto it = valores.cbegin(); it != valores.cend(); ++it)
                if (fila.contains("<CDCASILLA>" + QByteArray::number(it.key()).rightJustified(3, '0') + "<")
                    && fila.contains("<CDCASREC>000<"))
                    fila = ::Con(fila, "DEVALOR", it.value());
        return ConFilas("FUDETADE", aCasillas);
    }
};

} // namespace

// A box value more than the page's control for the box takes, the digits of
// a number edit at its decimals or the characters of a limited edit, is one
// the page could not show and would clear or cut: the file is refused,
// naming the row and the most the box takes, and nothing is stored; a value
// at the limit is taken.
TEST_F(LimitesDelFichero, UnValorQueLaPaginaNoMostrariaSeRechaza)
{
    const QByteArray sComoMucho = ", y en una página de tipo 1 la casilla guarda como mucho ";
    const struct
    {
        const char* szCaso;
        QMap<int, QByteArray> valores;
        QByteArray sMotivo;
    } casos[] = {
        {"thirteen digits", {{35, "99.999.999.999,99"}, {45, "99.999.999.999,99"}},
         "de la ocurrencia 000, con «99.999.999.999,99»" + sComoMucho
             + "12 cifras: la página no podría mostrarlo."},
        {"thirteen digits without separators", {{45, "99999999999,99"}},
         "es la casilla 045 de la ocurrencia 000, con «99999999999,99»" + sComoMucho + "12 cifras"},
        {"five characters", {{112, "12345"}},
         "es la casilla 112 de la ocurrencia 000, con «12345»" + sComoMucho + "4: la página no podría mostrarlo."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.szCaso);
        SeRechaza(Con(caso.valores), caso.sMotivo);
    }

    app.m_mensajes.clear();
    QString sModeloImportado;
    const QString sImportada = CIntercambioDeclaracion(&bd.db()).Importar(
        Escribir(QStringLiteral("al-limite.xml"),
                 Con({{35, "9.999.999.999,99"}, {45, "9.999.999.999,99"}, {112, "1234"}})),
        Formularios(), sModeloImportado);
    ASSERT_FALSE(sImportada.isEmpty()) << qPrintable(Mensajes().join(u'|'));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND CDCASILLA = '045'"),
                    {sImportada}),
              QStringLiteral("9.999.999.999,99"));
}

namespace {

// The largest declaration the benchmarks open (bench/large_declaration): a
// form-651 donation of 100,000 rustic properties, each on an annex page of
// its own.
constexpr int kRusticosMayor = 100000;

// Every row of the declaration in every table that holds it, the
// declaration's own code and the time stamps of a save left out: per table,
// the rows counted and their text, sorted, hashed.
QMap<QString, QString> HuellaDeclaracion(CDaoDatabase& db, const QString& sCodigo)
{
    QMap<QString, QString> huellas;
    for (const QString& sTabla : QStringList{QStringLiteral("FUDECLAR")} + CTesalDoc::TablasCodDecl()) {
        QStringList aValores;
        QSqlQuery columnas = db.Consultar(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {sTabla});
        while (columnas.next())
            if (!QStringList{u"CDDECLAR"_qs, u"FEGRABA"_qs, u"FETIMESTAMP"_qs}.contains(columnas.value(0).toString()))
                aValores << QStringLiteral("quote([%1])").arg(columnas.value(0).toString());
        QSqlQuery filas = db.Consultar(QStringLiteral("SELECT %1 AS fila FROM [%2] WHERE CDDECLAR = ? ORDER BY fila")
                                           .arg(aValores.join(QStringLiteral(" || '|' || ")), sTabla),
                                       {sCodigo});
        QCryptographicHash huella(QCryptographicHash::Sha256);
        int nFilas = 0;
        for (; filas.next(); ++nFilas)
            huella.addData(filas.value(0).toString().toUtf8() + '\n');
        if (nFilas > 0)
            huellas.insert(sTabla, QStringLiteral("%1 filas, %2").arg(nFilas).arg(QString::fromLatin1(huella.result().toHex())));
    }
    return huellas;
}

} // namespace

// The largest declaration the program is measured with, stored with its
// annex pages as the program stores it, exported and imported into a new
// database: every row comes back equal.
TEST_F(CIntercambioTest, LaDeclaracionMayorVuelveEntera)
{
    std::unique_ptr<CTesalDoc> pDoc = Nueva(Modelo(QStringLiteral("libMiltra.so")));
    ASSERT_NE(pDoc, nullptr);
    ASSERT_TRUE(pDoc->SalvarDatos());
    const QString sCodigo = pDoc->GetCodDeclar();
    {
        // The properties as the rustic-property window stores them.
        CDaoTransaccion transaccion(bd.db());
        CDaoSentencia alta = bd.db().Preparada(QStringLiteral(
            "INSERT INTO FUBIERUS (CDDECLAR, NUMORDEN, CDPROVIN, CDMUNICI, CDREFCAT, CDPOLIGO, CDPARCEL, CDPARAJE, "
            "CDSUPERF, CDPORCTRANS, DEVALDEC) VALUES (?, ?, '28', '079', ?, '12', ?, 'EL PRADO', 2.5, 100, ?)"));
        for (int i = 1; i <= kRusticosMayor; ++i)
            alta.Ejecutar({sCodigo, i, QStringLiteral("28079A%1").arg(i, 9, 10, QLatin1Char('0')), QString::number(i),
                           20000.0 + i});
        transaccion.Confirmar();
    }
    // Opened, the form makes an annex page per property; saved, it stores them.
    pDoc = std::unique_ptr<CTesalDoc>(Modelo(QStringLiteral("libMiltra.so")).pModulo->CrearModelo());
    ASSERT_TRUE(pDoc->CargarDatos(sCodigo, true, false));
    pDoc->CargarTablasAuxiliares();
    ASSERT_TRUE(pDoc->SalvarDatos());
    pDoc.reset();
    ASSERT_GT(Valor(QStringLiteral("SELECT count(*) FROM FUESTRUDE WHERE CDDECLAR = ?"), {sCodigo}).toInt(),
              kRusticosMayor);
    const QMap<QString, QString> huella = HuellaDeclaracion(bd.db(), sCodigo);

    ASSERT_TRUE(CIntercambioDeclaracion(&bd.db()).Exportar(sCodigo, Fichero(QStringLiteral("mayor.xml"))));
    CBaseDatosPrueba nueva;
    app.m_pDB = &nueva.db();
    QString sModelo;
    const QString sImportada =
        CIntercambioDeclaracion(&nueva.db()).Importar(Fichero(QStringLiteral("mayor.xml")), Formularios(), sModelo);
    app.m_pDB = &bd.db();
    ASSERT_FALSE(sImportada.isEmpty()) << qPrintable(Mensajes().join(u'|'));
    EXPECT_EQ(HuellaDeclaracion(nueva.db(), sImportada), huella);
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
}
