// A declaration of each form out of the program into its file and back in
// under a new code, on a real database with the real plug-ins; and the
// files that must be refused whole.
#include "ayudahost.h"
#include "comandosintercambio.h"
#include "intercambioprueba.h"

#include "document/intercambiodeclaracion.h"
#include "foundation/constantes.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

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
        Fila(QStringLiteral("FUBIEOTR"), {{"CDDECLAR", sCodigo}, {"NUMORDEN", 1}, {"DESCRIPC", "Joyas & <relojes>"},
                                          {"DEVAREAL", 1234.5}, {"NUMUNID", 3}});
        Fila(QStringLiteral("FUBIECARG"), {{"CDDECLAR", sCodigo}, {"NUMORDEN", 1}, {"DESCRIPC", "Préstamo"},
                                           {"IMPORTE", 20000.0}});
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
        EXPECT_FALSE(Filas(QString::fromLatin1(sTabla), sNuevo).isEmpty()) << sTabla;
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

struct FicheroRechazado : CIntercambioTest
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
        EXPECT_TRUE(CIntercambioDeclaracion(&bd.db()).Exportar(sCodigo, Fichero(QStringLiteral("d.xml"))));
        sContenido = Leer(Fichero(QStringLiteral("d.xml")));
        sModelo = Modelo(QStringLiteral("libMiltra.so")).Clave();
    }

    // Where the rows of a table lie in the file: their start and length.
    std::pair<qsizetype, qsizetype> LugarFilas(const char* sTabla) const
    {
        const QByteArray apertura = QByteArray("<") + sTabla + "> \r\n";
        const qsizetype nInicio = sContenido.indexOf(apertura) + apertura.size();
        return {nInicio, sContenido.indexOf(QByteArray("</") + sTabla + "> \r\n") - nInicio};
    }
    // The file without the rows of a table.
    QByteArray SinFilas(const char* sTabla) const
    {
        const auto [nInicio, nLargo] = LugarFilas(sTabla);
        return QByteArray(sContenido).remove(nInicio, nLargo);
    }

    QString sCodigo;
    QByteArray sContenido;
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
    const qsizetype nFinReducciones = xml.indexOf("</FUBIERBF>");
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
        {"demasiadas filas",
         QByteArray(xml).insert(nFinReducciones, PrimeraFila("FUBIERBF").repeated(CIntercambioDeclaracion::kMaxFilasTabla)),
         "La tabla FUBIERBF del fichero trae más de 100000 filas, el máximo que se importa de una tabla de una "
         "declaración."},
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
// opens through the program's own open, without a word.
TEST_F(FicheroRechazado, CadaFicheroAceptadoSeAbreEnElPrograma)
{
    const QByteArray xml = sContenido;
    const auto [nPaginas, nLargoPaginas] = LugarFilas("FUESTRUDE");
    const QList<QByteArray> aPaginas = [&] {
        QList<QByteArray> aFilas;
        const QByteArray filas = xml.mid(nPaginas, nLargoPaginas);
        for (qsizetype n = 0; (n = filas.indexOf("<Row>", n)) >= 0;) {
            const qsizetype nFin = filas.indexOf("</Row> \r\n", n) + 9;
            aFilas << filas.mid(n, nFin - n);
            n = nFin;
        }
        return aFilas;
    }();
    ASSERT_EQ(aPaginas.size(), 2) << xml.mid(nPaginas, nLargoPaginas).constData();
    ASSERT_TRUE(aPaginas.at(0).contains("<CDNUMPAG>000<") && aPaginas.at(1).contains("<CDNUMPAG>001<"));
    const auto ConPaginas = [&](const QByteArray& paginas) {
        return QByteArray(xml).replace(nPaginas, nLargoPaginas, paginas);
    };
    const QByteArray anexo = QByteArray(aPaginas.at(1))
                                 .replace("<DETIPOPAG>2</DETIPOPAG>", "<DETIPOPAG>A</DETIPOPAG>")
                                 .replace("<CDNUMPAG>001<", "<CDNUMPAG>002<");
    const struct
    {
        const char* sCaso;
        QByteArray contenido;
    } casos[] = {
        {"el fichero tal cual", xml},
        {"las páginas en otro orden", ConPaginas(aPaginas.at(1) + aPaginas.at(0))},
        {"una sola página", ConPaginas(aPaginas.at(0))},
        {"solo la segunda página", ConPaginas(aPaginas.at(1))},
        {"las páginas invisibles",
         ConPaginas(QByteArray(aPaginas.at(0) + aPaginas.at(1))
                        .replace("<DEVISIBLE>S</DEVISIBLE>", "<DEVISIBLE>N</DEVISIBLE>"))},
        {"una página de anexo", ConPaginas(aPaginas.at(0) + aPaginas.at(1) + anexo)},
        {"la primera página dos veces",
         ConPaginas(aPaginas.at(0) + aPaginas.at(1)
                    + QByteArray(aPaginas.at(0)).replace("<CDNUMPAG>000<", "<CDNUMPAG>002<"))},
        {"números de página con huecos",
         ConPaginas(aPaginas.at(0) + QByteArray(aPaginas.at(1)).replace("<CDNUMPAG>001<", "<CDNUMPAG>007<"))},
        {"ninguna casilla", SinFilas("FUDETADE")},
        {"ningún participante", SinFilas("PAINTERVIN")},
    };
    const std::unique_ptr<CVentanaPrincipal> ventana = VentanaConModelos(modelos);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sCaso);
        app.m_mensajes.clear();
        CVentanaFormulario* pMarco =
            ventana->Intercambio()->ImportarDeclaracion(Escribir(QStringLiteral("raro.xml"), caso.contenido));
        EXPECT_NE(pMarco, nullptr);
        EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
        if (pMarco) {
            EXPECT_TRUE(CerrarVentana(pMarco));
        }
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
