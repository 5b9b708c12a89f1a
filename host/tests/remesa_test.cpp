// The batch of a stored declaration as an XML file, and an XML file's values
// put into a declaration's boxes through the form's SetCasillaXSD: for each
// form with both services, the batch read back into a new declaration gives
// the boxes it carried. The record layout is loaded as the administration's
// tables are.
#include "intercambioprueba.h"

#include "document/importacioncasillasxml.h"
#include "document/remesaxml.h"
#include "services/tablasadministracion.h"

#include <QBuffer>
#include <QFile>
#include <QSqlQuery>
#include <QXmlStreamReader>

namespace {

// One field of the layout: its record type and that type's element, the
// box (on that page index) with the value the declaration holds, and the
// field's element.
struct stCampo
{
    const char* sRegistro;
    const char* sElementoRegistro;
    int nCasilla;
    int nPagina;
    const char* sElemento;
    const char* sValor;
};

struct stFormulario
{
    const char* sBiblioteca;
    QList<stCampo> campos;
};

// The boxes each form's SetCasillaXSD takes as they come; a group's fields
// (form 620's vehicles, form 660's urban-property totals on the first "2A"
// page) make a record type of their own, named after the group.
const stFormulario kFormularios[] = {
    {"libMiltra.so",
     {{"01", "Autoliquidacion", 0, 0, "OficinaLiquidadora", "28001"},
      {"01", "Autoliquidacion", 35, 0, "FechaDonacion", "05/03/2023"},
      {"01", "Autoliquidacion", 289, 0, "DocPublico", "S"},
      {"01", "Autoliquidacion", 300, 0, "ApellidoNotario", "PÉREZ & PÉREZ"},
      {"01", "Autoliquidacion", 302, 0, "NumProtocolo", "123456"},
      {"02", "Notario", 416, 0, "CodNotario", "7"}}},
    {"libCavrel.so",
     {{"01", "Autoliquidacion", 0, 0, "OficinaLiquidadora", "OF1"},
      {"01", "Autoliquidacion", 5, 0, "FechaDevengo", "10/05/2023"},
      {"01", "Autoliquidacion", 53, 0, "Tipo", "C"},
      {"01", "Autoliquidacion", 80, 0, "NumMatricula", "1234BCD"},
      {"01", "Autoliquidacion", 82, 0, "AnoFabricacion", "2020"},
      {"02", "Vehiculos", 54, 0, "Marca", "SE"},
      {"02", "Vehiculos", 55, 0, "Modelo", "IBZ"},
      {"02", "Vehiculos", 59, 0, "Cilindrada", "1.598,00"},
      {"02", "Vehiculos", 60, 0, "Bastidor", "VSSZZZ6JZ1R000001"}}},
    {"libDorsen.so",
     {{"01", "Autoliquidacion", 0, 0, "OficinaLiquidadora", "28001"},
      {"01", "Autoliquidacion", 15, 0, "Num_Sujetos", "2"},
      {"01", "Autoliquidacion", 31, 0, "FechaDevengo", "05/03/2021"},
      {"01", "Autoliquidacion", 37, 0, "ExpAbreviada", "AJG"},
      {"01", "Autoliquidacion", 38, 0, "Concepto", "Compraventa <local>"},
      {"01", "Autoliquidacion", 47, 0, "ValorDeclarado", "250.000,00"}}},
    {"libPelvan.so",
     {{"01", "Declaracion", 0, 0, "FechaDevengo", "02/01/2022"},
      {"01", "Declaracion", 184, 0, "CodNotario", "7"},
      {"01", "Declaracion", 170, 0, "NumProtocolo", "99"},
      {"02", "TotalBienesUrbanosVardel", 2413, 1, "Valor_Bien_Privativos", "100.000,00"},
      {"02", "TotalBienesUrbanosVardel", 2414, 1, "Valor_Bien_Gananciales", "50.000,00"},
      {"02", "TotalBienesUrbanosVardel", 2415, 1, "Valor_Transmitido", "150.000,00"}}},
};

QString Casilla(int nCasilla)
{
    return QStringLiteral("%1").arg(nCasilla, 3, 10, QLatin1Char('0'));
}

// The record layout of the fields as the administration's table file.
QByteArray TablasDeRegistros(const QString& sModelo, const QList<stCampo>& campos)
{
    QString sTipos, sCampos;
    QStringList aTipos;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const stCampo& c = campos.at(i);
        const QString sRegistro = QString::fromLatin1(c.sRegistro);
        if (!aTipos.contains(sRegistro)) {
            aTipos << sRegistro;
            sTipos += QStringLiteral("<Row><CDMODELO>%1</CDMODELO><CDREGISTRO>%2</CDREGISTRO><NUMORDEN>%3</NUMORDEN>"
                                     "<XMLTAG>%4</XMLTAG></Row>\n")
                          .arg(sModelo, sRegistro)
                          .arg(aTipos.size())
                          .arg(QLatin1String(c.sElementoRegistro));
        }
        sCampos += QStringLiteral("<Row><CDMODELO>%1</CDMODELO><CDREGISTRO>%2</CDREGISTRO><NUMREG>1</NUMREG>"
                                  "<NUMORDEN>%3</NUMORDEN><CDCASILLA>%4</CDCASILLA><XMLTAG>%5</XMLTAG></Row>\n")
                       .arg(sModelo, sRegistro)
                       .arg(i + 1)
                       .arg(Casilla(c.nCasilla), QLatin1String(c.sElemento));
    }
    return (QStringLiteral("<Tablas>\n<PATIPINFMOD>\n") + sTipos + QStringLiteral("</PATIPINFMOD>\n<PATIPINFCAS>\n")
            + sCampos + QStringLiteral("</PATIPINFCAS>\n</Tablas>\n"))
        .toUtf8();
}

// A field as the batch file holds it.
struct stLeido
{
    QString sRegistro;
    QString sElemento;
    QString sValor;
    QString sDescripcion;
    bool operator==(const stLeido&) const = default;
};

std::ostream& operator<<(std::ostream& os, const stLeido& l)
{
    return os << qPrintable(l.sRegistro + u'/' + l.sElemento + u'=' + l.sValor + u'[' + l.sDescripcion + u']');
}

QList<stLeido> LeerRemesa(const QString& sRuta, QString& sRaiz)
{
    QFile fichero(sRuta);
    EXPECT_TRUE(fichero.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&fichero);
    QList<stLeido> aLeidos;
    QString sRegistro;
    while (xml.readNextStartElement()) {
        if (xml.name() == CRemesaXml::kRaiz) {
            sRaiz = xml.attributes().value(QStringLiteral("modelo")).toString() + u'/'
                    + xml.attributes().value(QStringLiteral("declaracion")).toString();
            continue;
        }
        sRegistro = xml.name().toString();
        while (xml.readNextStartElement()) {
            const QString sDescripcion = xml.attributes().value(QStringLiteral("descripcion")).toString();
            const QString sElemento = xml.name().toString();
            aLeidos.append({sRegistro, sElemento, xml.readElementText(), sDescripcion});
        }
    }
    EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    return aLeidos;
}

class RemesaDeIdaYVuelta : public CIntercambioTest, public ::testing::WithParamInterface<stFormulario>
{
};

} // namespace

// The batch carries, record type by record type, the fields that
// PrepararRegRemesa builds, with the form's descriptions; read back into a
// new declaration of the form, every value goes to the box it came from.
TEST_P(RemesaDeIdaYVuelta, LaRemesaLeidaDaLasMismasCasillas)
{
    const stFormulario& formulario = GetParam();
    const stModeloCargado& modelo = Modelo(QString::fromLatin1(formulario.sBiblioteca));
    const QString sModelo = modelo.Clave();
    QBuffer tablas;
    tablas.setData(TablasDeRegistros(sModelo, formulario.campos));
    tablas.open(QIODevice::ReadOnly);
    CCargaTablasAdministracion carga(&bd.db());
    ASSERT_TRUE(carga.Cargar(tablas)) << qPrintable(carga.Error());

    std::unique_ptr<CTesalDoc> pDoc = Nueva(modelo);
    ASSERT_TRUE(pDoc);
    for (const stCampo& c : formulario.campos)
        pDoc->SetCasilla(c.nCasilla, c.nPagina, QString::fromUtf8(c.sValor));
    ASSERT_TRUE(pDoc->SalvarDatos());

    const QString sRuta = Fichero(QStringLiteral("remesa.xml"));
    ASSERT_TRUE(CRemesaXml::Exportar(*pDoc, sRuta)) << qPrintable(Mensajes().join(u'|'));
    QList<stLeido> aEsperados;
    QList<CTesalDoc::stRegRemesa> aRegistros;
    for (const CRemesaXml::stTipoRegistro& tipo : CRemesaXml::TiposRegistro(&bd.db(), sModelo)) {
        QList<CTesalDoc::stRegRemesa> aDelTipo;
        ASSERT_TRUE(pDoc->PrepararRegRemesa(sModelo, pDoc->GetCodDeclar(), tipo.sRegistro, aDelTipo));
        for (const CTesalDoc::stRegRemesa& r : std::as_const(aDelTipo))
            aEsperados.append({tipo.sXmlTag, r.sXmlTag, r.sValor, r.sTexto2});
        aRegistros += aDelTipo;
    }
    ASSERT_EQ(aRegistros.size(), formulario.campos.size());
    QString sRaiz;
    const QList<stLeido> aLeidos = LeerRemesa(sRuta, sRaiz);
    EXPECT_EQ(aLeidos, aEsperados);
    if (modelo.sCodigo == u"620") {
        ASSERT_GE(aLeidos.size(), 3);
        EXPECT_EQ(aLeidos[2].sDescripcion, QStringLiteral("Vehículo valorado por cilindrada (C)"));
    }
    EXPECT_EQ(sRaiz, sModelo + u'/' + pDoc->GetCodDeclar());

    std::unique_ptr<CTesalDoc> pNueva = Nueva(modelo);
    ASSERT_TRUE(pNueva);
    QString sError;
    QStringList aRechazados;
    QStringList aRepetidos;
    EXPECT_EQ(CImportacionCasillasXml::Importar(*pNueva, sRuta, sError, aRechazados, aRepetidos), formulario.campos.size())
        << qPrintable(sError);
    EXPECT_TRUE(aRechazados.isEmpty());
    ASSERT_TRUE(pNueva->SalvarDatos());
    for (const CTesalDoc::stRegRemesa& r : std::as_const(aRegistros))
        EXPECT_EQ(Valor(QStringLiteral("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND CDCASILLA = ? AND CDCASREC = ?"),
                        {pNueva->GetCodDeclar(), r.sCasilla, r.sCasRec}),
                  r.sValor)
            << qPrintable(r.sXmlTag);
}

INSTANTIATE_TEST_SUITE_P(CadaFormulario, RemesaDeIdaYVuelta, ::testing::ValuesIn(kFormularios),
                         [](const ::testing::TestParamInfo<stFormulario>& info) {
                             return QString::fromLatin1(info.param.sBiblioteca).mid(3).section(u'.', 0, 0).toStdString();
                         });

namespace {

struct ImportacionXml : CIntercambioTest
{
    ImportacionXml()
        : pDoc(Nueva(Modelo(QStringLiteral("libMiltra.so"))))
    {
    }

    QString Escribir(const QByteArray& contenido)
    {
        return CIntercambioTest::Escribir(QStringLiteral("datos%1.xml").arg(++nFicheros), contenido);
    }

    std::unique_ptr<CTesalDoc> pDoc;
    int nFicheros = 0;
};

} // namespace

// A file refused changes no box, although its first values are ones the
// form knows; a model of another form is refused by its number.
TEST_F(ImportacionXml, UnFicheroRechazadoNoCambiaNada)
{
    ASSERT_TRUE(pDoc);
    pDoc->SetCasilla(0, 0, QStringLiteral("28001"));
    const QByteArray inicio = "<Declaracion><OficinaLiquidadora>99999</OficinaLiquidadora><NumProtocolo>1</NumProtocolo>";
    const struct
    {
        const char* sCaso;
        QByteArray contenido;
        const char* sMotivo;
    } casos[] = {
        {"cortado", inicio + "<DocPublico>S</DocPu", "está cortado"},
        {"mal formado", inicio + "<DocPublico>S</DocPrivado></Declaracion>", "no es un XML bien formado"},
        {"otro formulario", "<Remesa modelo=\"620A3\"><OficinaLiquidadora>9</OficinaLiquidadora></Remesa>",
         "es del modelo 620A3 y la declaración abierta del modelo 651"},
        {"100.000 anidados", inicio + QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000)
                                 + "</Declaracion>",
         "anida más de 64 elementos"},
        {"entidades", "<!DOCTYPE d [<!ENTITY a \"99999\">]><d><OficinaLiquidadora>&a;</OficinaLiquidadora></d>",
         "tipo de documento o entidades propias"},
    };
    const quint64 nEscrituras = pDoc->GetEscriturasCasillas();
    for (const auto& caso : casos) {
        QString sError;
        QStringList aRechazados;
        QStringList aRepetidos;
        EXPECT_EQ(CImportacionCasillasXml::Importar(*pDoc, Escribir(caso.contenido), sError, aRechazados, aRepetidos), -1)
            << caso.sCaso;
        EXPECT_TRUE(sError.contains(QString::fromUtf8(caso.sMotivo))) << caso.sCaso << ": " << qPrintable(sError);
    }
    EXPECT_EQ(pDoc->GetEscriturasCasillas(), nEscrituras);
    EXPECT_EQ(pDoc->GetCasilla(0, 0), QStringLiteral("28001"));
}

// Only the names the form knows count, whatever the shape around them; a
// name in other letter case is another name. An element given again, in an
// element of the same name, is taken once, with its first value, and named.
TEST_F(ImportacionXml, CuentanLosValoresQueElFormularioToma)
{
    ASSERT_TRUE(pDoc);
    QString sError;
    QStringList aRechazados;
    QStringList aRepetidos;
    EXPECT_EQ(CImportacionCasillasXml::Importar(
                  *pDoc,
                  Escribir("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Datos>\n  <!-- notario -->\n"
                           "  <A><B><ApellidoNotario>GÓMEZ</ApellidoNotario></B></A>\n"
                           "  <NumProtocolo>4</NumProtocolo><numprotocolo>5</numprotocolo>\n"
                           "  <Desconocido>x</Desconocido><NumeroExpedienteDonacion>123</NumeroExpedienteDonacion>\n"
                           "  <NumProtocolo>6</NumProtocolo><B><ApellidoNotario>RUIZ</ApellidoNotario></B>\n"
                           "  <NumProtocolo>4</NumProtocolo><C><ApellidoNotario>SANZ</ApellidoNotario></C>\n"
                           "</Datos>\n"),
                  sError, aRechazados, aRepetidos),
              4)
        << qPrintable(sError);
    EXPECT_EQ(aRepetidos, (QStringList{u"NumProtocolo"_qs, u"B/ApellidoNotario"_qs}));
    EXPECT_EQ(pDoc->GetCasilla(300, 0), QStringLiteral("SANZ"));
    EXPECT_EQ(pDoc->GetCasilla(302, 0), QStringLiteral("4"));
    EXPECT_EQ(pDoc->GetCasilla(38, 0), QStringLiteral("000123"));
}

// A value of a form-620 group longer than its box is refused with the box
// named, and the boxes the form writes besides for the group (the origin
// of the registration) are as they were; the group's other values go in.
TEST_F(ImportacionXml, UnValorLargoDeUnGrupoNoDejaNada)
{
    std::unique_ptr<CTesalDoc> pCavrel = Nueva(Modelo(QStringLiteral("libCavrel.so")));
    ASSERT_TRUE(pCavrel);
    ASSERT_EQ(pCavrel->GetCasilla(7, 0), QString());
    QString sError;
    QStringList aRechazados;
    QStringList aRepetidos;
    EXPECT_EQ(CImportacionCasillasXml::Importar(
                  *pCavrel, Escribir("<Remesa><Vehiculos><Marca>" + QByteArray(300, 'M') + "</Marca></Vehiculos></Remesa>"),
                  sError, aRechazados, aRepetidos),
              0)
        << qPrintable(sError);
    EXPECT_EQ(aRechazados, QStringList{QStringLiteral("El elemento Vehiculos/Marca trae un valor de 300 caracteres, y "
                                                      "la casilla 54 guarda como mucho 255: no se ha importado.")});
    EXPECT_EQ(pCavrel->GetCasilla(54, 0), QString());
    EXPECT_EQ(pCavrel->GetCasilla(7, 0), QString());

    EXPECT_EQ(CImportacionCasillasXml::Importar(
                  *pCavrel,
                  Escribir("<Remesa><Vehiculos><Marca>" + QByteArray(255, 'M') + "</Marca><Modelo>" + QByteArray(256, 'X')
                           + "</Modelo></Vehiculos></Remesa>"),
                  sError, aRechazados, aRepetidos),
              1)
        << qPrintable(sError);
    EXPECT_EQ(aRechazados.size(), 1);
    EXPECT_EQ(pCavrel->GetCasilla(54, 0), QString(255, u'M'));
    EXPECT_EQ(pCavrel->GetCasilla(55, 0), QString());
    EXPECT_FALSE(pCavrel->GetCasilla(7, 0).isEmpty());
}
