/*
 * Sets up and inspects the world of the exchange tests: the constructor points the recording host
 * at the test database and a temporary folder, then loads the form modules that the lookup, import
 * and new-declaration helpers share. The remaining helpers write files and rows, and turn stored
 * rows, counts and messages into values a test can compare before and after a command.
 */
#include "intercambioprueba.h"

#include "comandosintercambio.h"

#include "database/dao/daodatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

CIntercambioTest::CIntercambioTest()
{
    app.m_pDB = &bd.db();
    app.SetDirectorio(carpeta.path());
    app.m_strDirTraza = carpeta.path() + u'/';
    modelos = CCargadorModelos::CargarModelos(QCoreApplication::applicationDirPath(),
                                              CCargadorModelos::BibliotecasConocidas());
}

const stModeloCargado& CIntercambioTest::Modelo(const QString& sBiblioteca) const
{
    // The slash makes the whole file name match: "libMiltra.so" does not find
    // "/x/otrolibMiltra.so".
    for (const stModeloCargado& modelo : modelos)
        if (modelo.pModulo->Ruta().endsWith(u'/' + sBiblioteca))
            return modelo;
    ADD_FAILURE() << "no está cargado " << sBiblioteca.toStdString();
    // Static because a reference is returned; the failure above does not stop the test, so callers
    // still get an object.
    static const stModeloCargado ninguno;
    return ninguno;
}

CIntercambioDeclaracion::Formularios CIntercambioTest::Formularios() const
{
    return CComandosIntercambio::Formularios(modelos);
}

std::unique_ptr<CTesalDoc> CIntercambioTest::Nueva(const stModeloCargado& modelo) const
{
    // A form without a module gives a null document, reported below instead of dereferenced.
    std::unique_ptr<CTesalDoc> pDoc(modelo.pModulo ? modelo.pModulo->CrearModelo() : nullptr);
    if (!pDoc || !pDoc->NuevosDatos(QStringLiteral("15"), QStringLiteral("06"), QStringLiteral("2021"), QString())) {
        ADD_FAILURE() << "no se crea una declaración de " << modelo.sCodigo.toStdString();
        return nullptr;
    }
    pDoc->SetInstance(modelo.pModulo->Instancia());
    return pDoc;
}

QString CIntercambioTest::Escribir(const QString& sNombre, const QByteArray& contenido) const
{
    const QString sRuta = Fichero(sNombre);
    QFile fichero(sRuta);
    EXPECT_TRUE(fichero.open(QIODevice::WriteOnly) && fichero.write(contenido) == contenido.size()) << qPrintable(sRuta);
    return sRuta;
}

void CIntercambioTest::Fila(const QString& sTabla, const QVariantMap& columnas)
{
    // The map gives keys and values in the same key order, so each column keeps its value.
    bd.Fila(sTabla, columnas.keys(), columnas.values());
}

QStringList CIntercambioTest::Mensajes() const
{
    QStringList aTextos;
    for (const CAppGrabadora::Mensaje& m : app.m_mensajes)
        aTextos << m.texto;
    return aTextos;
}

QStringList CIntercambioTest::Filas(const QString& sTabla, const QString& sCodigo, const QStringList& aSinComparar)
{
    QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT * FROM %1 WHERE CDDECLAR = ?").arg(sTabla), {sCodigo});
    QStringList aFilas;
    while (q.next()) {
        QStringList aValores;
        for (int i = 0; i < q.record().count(); ++i) {
            const QString sColumna = q.record().fieldName(i);
            // Leaving the code out lets rows of two declarations compare equal.
            if (sColumna == u"CDDECLAR" || aSinComparar.contains(sColumna))
                continue;
            const QVariant v = q.value(i);
            // NULL stays distinct from an empty text: "DEVALOR=NULL" against "DEVALOR=".
            aValores << sColumna + u'=' + (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        aFilas << aValores.join(u'|');
    }
    // The query sets no order, so sorting keeps row order out of the comparison.
    aFilas.sort();
    return aFilas;
}

QMap<QString, int> CIntercambioTest::Recuento()
{
    QMap<QString, int> recuento;
    for (const QString& sTabla : CDaoDatabase::TablasEsquema())
        recuento.insert(sTabla, Valor(QStringLiteral("SELECT count(*) FROM %1").arg(sTabla)).toInt());
    // A counter can advance while its table keeps the same number of rows, so its value is
    // recorded too.
    recuento.insert(QStringLiteral("PACONTADOR.DEVALOR"),
                    Valor(QStringLiteral("SELECT DEVALOR FROM PACONTADOR WHERE CDCONT = 1")).toInt());
    return recuento;
}
