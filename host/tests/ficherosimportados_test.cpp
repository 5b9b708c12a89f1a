// Declaration files changed the ways a file goes wrong on its way between
// two programs (rows dropped, repeated or moved, pages, occurrences, boxes
// and values rewritten, entities, other encodings), each taken in with
// "Importar declaración..." in the program's window, the forms from the
// program's folder. A file the import takes opens, every page is shown, and
// an untouched "Guardar" leaves every row as imported and adds none; a file
// it refuses stores nothing and one message says why, naming the row.
//
// The files come from a declaration of each form filled as the user fills
// it, changed by a generator of a fixed seed: each file's seed is printed
// with its failure, and IMPORTACION_SEMILLA=<seed> runs that file alone
// (IMPORTACION_FICHEROS=<n> runs n files per form). A failing file is
// written to the temporary folder; it is kept in datos/importacion, named
// "<form>-<aceptado|rechazado>-<what it shows>.xml", and run by
// FicherosFijos as the import must now take or refuse it.
#include "rellenoformas.h"

#include "comandosintercambio.h"
#include "database/dao/daodatabase.h"
#include "document/intercambiodeclaracion.h"
#include "document/tesaldoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QStringEncoder>

#include <functional>
#include <gtest/gtest.h>
#include <random>

// Texts read as texts in the test names and failure messages.
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

namespace {

constexpr unsigned kSemilla = 851217;
constexpr int kFicherosPorForma = 60;

// Columns of the participants of one role that a form's opening works out
// itself from its boxes.
struct stColumnasPropias
{
    const char* szRol = nullptr;
    QStringList aColumnas;
};

struct stForma
{
    const char* szNombre;
    const char* szBiblioteca;
    const char* szCodigo;
    void (*rellenar)(CFormaRellenada& prueba);
    stColumnasPropias intervinientes = {};
};
void PrintTo(const stForma& forma, std::ostream* os)
{
    *os << forma.szNombre;
}

const stForma kFormas[] = {
    {"Sorvik", "libSorvik.so", "650", &Rellenar650},
    {"Miltra", "libMiltra.so", "651", &Rellenar651},
    // Opened unseen, form 620 gives its transferor the share of box 24.
    {"Cavrel", "libCavrel.so", "620", &Rellenar620,
     {"Transmitente", {QStringLiteral("DEPARTICIGUAL"), QStringLiteral("DEGDOPARTINIG")}}},
    {"Dorsen", "libDorsen.so", "601", &Rellenar601},
    {"Pelvan", "libPelvan.so", "660", [](CFormaRellenada& t) { Rellenar660(t, 2); }},
};

// ---- The file as the export writes it ---------------------------------------------------

// One line per tag: the root element, each table's element holding its
// rows, each row's element holding one element per column.
struct stFichero
{
    struct stColumna
    {
        QByteArray sNombre;
        // As written: escaped, a bare line feed for a null.
        QByteArray sValor;
    };
    using Fila = QList<stColumna>;
    struct stTabla
    {
        QByteArray sNombre;
        QList<Fila> aFilas;
    };

    static stFichero Leer(const QByteArray& contenido)
    {
        stFichero f;
        const QByteArray fin = "> \r\n";
        qsizetype n = contenido.indexOf(fin, contenido.indexOf("<Declaracion")) + fin.size();
        f.sCabecera = contenido.left(n);
        while (n < contenido.size() && !contenido.mid(n).startsWith("</Declaracion")) {
            const qsizetype nNombre = contenido.indexOf(fin, n);
            stTabla tabla{contenido.mid(n + 1, nNombre - n - 1), {}};
            const QByteArray cierre = "</" + tabla.sNombre + fin;
            const qsizetype nCierre = contenido.indexOf(cierre, nNombre);
            n = nNombre + fin.size();
            while (n < nCierre) {
                n += QByteArray("<Row> \r\n").size();
                Fila fila;
                while (!contenido.mid(n).startsWith("</Row>")) {
                    const qsizetype nFinNombre = contenido.indexOf('>', n);
                    stColumna columna{contenido.mid(n + 1, nFinNombre - n - 1), {}};
                    const qsizetype nFinValor = contenido.indexOf("</" + columna.sNombre + fin, nFinNombre);
                    columna.sValor = contenido.mid(nFinNombre + 1, nFinValor - nFinNombre - 1);
                    fila << columna;
                    n = nFinValor + 2 + columna.sNombre.size() + fin.size();
                }
                n += QByteArray("</Row> \r\n").size();
                tabla.aFilas << fila;
            }
            n = nCierre + cierre.size();
            f.aTablas << tabla;
        }
        f.sPie = contenido.mid(n);
        return f;
    }

    QByteArray Texto() const
    {
        QByteArray texto = sCabecera;
        for (const stTabla& tabla : aTablas) {
            texto += '<' + tabla.sNombre + "> \r\n";
            for (const Fila& fila : tabla.aFilas) {
                texto += "<Row> \r\n";
                for (const stColumna& c : fila)
                    texto += '<' + c.sNombre + '>' + c.sValor + "</" + c.sNombre + "> \r\n";
                texto += "</Row> \r\n";
            }
            texto += "</" + tabla.sNombre + "> \r\n";
        }
        return texto + sPie;
    }

    stTabla* Tabla(const QByteArray& sNombre)
    {
        for (stTabla& tabla : aTablas)
            if (tabla.sNombre == sNombre)
                return &tabla;
        return nullptr;
    }

    QByteArray sCabecera;
    QList<stTabla> aTablas;
    QByteArray sPie;
};

QByteArray* Columna(stFichero::Fila& fila, const QByteArray& sNombre)
{
    for (stFichero::stColumna& c : fila)
        if (c.sNombre == sNombre)
            return &c.sValor;
    return nullptr;
}

QByteArray ValorDe(const stFichero::Fila& fila, const QByteArray& sNombre)
{
    for (const stFichero::stColumna& c : fila)
        if (c.sNombre == sNombre)
            return c.sValor;
    return QByteArray();
}

// ---- The generator ----------------------------------------------------------------------

// The changes made to one file, from its seed.
class CMutador
{
public:
    CMutador(unsigned nSemilla, const QByteArray& exportado)
        : m_azar(nSemilla)
        , m_fichero(stFichero::Leer(exportado))
    {
    }

    // The file after one to three changes; `aCambios` says what each was.
    QByteArray Generar(QStringList& aCambios)
    {
        const int nCambios = Entre(1, 3);
        for (int i = 0; i < nCambios; ++i)
            aCambios << Cambiar();
        QByteArray texto = m_fichero.Texto();
        if (Entre(0, 5) == 0)
            aCambios << Codificar(texto);
        return texto;
    }

private:
    int Entre(int nDesde, int nHasta) { return std::uniform_int_distribution<int>(nDesde, nHasta)(m_azar); }
    template <class T> const T& Uno(const QList<T>& lista) { return lista.at(Entre(0, int(lista.size()) - 1)); }

    // A table with rows: by preference those of pages and boxes.
    stFichero::stTabla* TablaConFilas(bool bPaginas)
    {
        QList<stFichero::stTabla*> aTablas;
        for (stFichero::stTabla& tabla : m_fichero.aTablas)
            if (!tabla.aFilas.isEmpty())
                aTablas << &tabla;
        if (bPaginas && Entre(0, 1) == 0)
            if (stFichero::stTabla* pTabla = m_fichero.Tabla(Entre(0, 1) ? "FUESTRUDE" : "FUDETADE");
                pTabla && !pTabla->aFilas.isEmpty())
                return pTabla;
        return aTablas.isEmpty() ? nullptr : Uno(aTablas);
    }

    static QString Donde(const stFichero::stTabla& tabla, int nFila)
    {
        return QStringLiteral("%1 fila %2").arg(QString::fromUtf8(tabla.sNombre)).arg(nFila + 1);
    }

    // A number as page, occurrence and box columns hold them, and what is
    // near one.
    QByteArray Numero(const QByteArray& sActual, int nCuenta)
    {
        const QList<QByteArray> aRaros{"-1", "abc", "", "\n", "0001", "00", "1", " 001", "001 ", "+01", "1e2",
                                       "00\xef\xbc\x91", "999", "1000", "&#48;&#48;&#48;"};
        const bool bNumero = !sActual.isEmpty() && sActual.toInt() >= 0;
        switch (Entre(0, 3)) {
        case 0:
            return Uno(aRaros);
        case 1:
            return QString::asprintf("%03d", Entre(0, nCuenta + 1)).toLatin1();
        case 2:
            return QString::asprintf("%03d", bNumero ? sActual.toInt() + Entre(-1, 1) : 0).toLatin1();
        default:
            return QString::asprintf("%d", bNumero ? sActual.toInt() : 0).toLatin1();
        }
    }

    QByteArray Valor(const QByteArray& sActual)
    {
        static const QList<QByteArray> aValores{
            "", "\n", "0", "-1", "abc", "1.5", "1,5", "-0.000001", "1e308", "99999999999999999999",
            "2024-02-30 00:00:00", "31/12/2024 00:00:00", "2024-12-31 00:00:00", "S", "N", "\xc3\xb1\xc3\x91",
            "&amp;&lt;&gt;&quot;&apos;", "&#241;&#xF1;", "&#x1F600;", " con blancos ", "l\xc3\xadnea\r\nsegunda",
            "<![CDATA[<a>&b]]>", "a<!-- nota -->b", QByteArray(300, 'x')};
        switch (Entre(0, 2)) {
        case 0:
            return sActual + Uno(QList<QByteArray>{"x", "0", " ", "&amp;"});
        default:
            return Uno(aValores);
        }
    }

    QString Cambiar()
    {
        switch (Entre(0, 9)) {
        case 0: { // A row dropped.
            stFichero::stTabla* pTabla = TablaConFilas(true);
            if (!pTabla)
                return QString();
            const int n = Entre(0, int(pTabla->aFilas.size()) - 1);
            pTabla->aFilas.removeAt(n);
            return Donde(*pTabla, n) + QStringLiteral(" quitada");
        }
        case 1: { // A row repeated, beside it or at the end.
            stFichero::stTabla* pTabla = TablaConFilas(true);
            if (!pTabla)
                return QString();
            const int n = Entre(0, int(pTabla->aFilas.size()) - 1);
            const bool bAlFinal = Entre(0, 1);
            pTabla->aFilas.insert(bAlFinal ? pTabla->aFilas.size() : n, pTabla->aFilas.at(n));
            return Donde(*pTabla, n) + (bAlFinal ? QStringLiteral(" repetida al final") : QStringLiteral(" repetida"));
        }
        case 2: { // The rows of a table in another order, or two tables.
            if (Entre(0, 2) == 0) {
                const int a = Entre(0, int(m_fichero.aTablas.size()) - 1);
                const int b = Entre(0, int(m_fichero.aTablas.size()) - 1);
                m_fichero.aTablas.swapItemsAt(a, b);
                return QStringLiteral("tablas %1 y %2 cambiadas de sitio")
                    .arg(QString::fromUtf8(m_fichero.aTablas.at(b).sNombre), QString::fromUtf8(m_fichero.aTablas.at(a).sNombre));
            }
            stFichero::stTabla* pTabla = TablaConFilas(true);
            if (!pTabla)
                return QString();
            std::shuffle(pTabla->aFilas.begin(), pTabla->aFilas.end(), m_azar);
            return QString::fromUtf8(pTabla->sNombre) + QStringLiteral(" en otro orden");
        }
        case 3:
            return Clave("FUESTRUDE", "CDNUMPAG");
        case 4:
            return Clave("FUESTRUDE", "DETIPOPAG");
        case 5:
            return Clave(Entre(0, 1) ? "FUESTRUDE" : "FUDETADE", "CDCASREC");
        case 6:
            return Clave("FUDETADE", "CDCASILLA");
        case 7:
        case 8:
            return CambiarValor([this](const QByteArray& sValor) { return Valor(sValor); });
        default:
            return CambiarValor([this](const QByteArray& sValor) { return ConEntidad(sValor); });
        }
    }

    // A key column of the pages or boxes rewritten.
    QString Clave(const QByteArray& sTabla, const QByteArray& sColumna)
    {
        stFichero::stTabla* pTabla = m_fichero.Tabla(sTabla);
        if (!pTabla || pTabla->aFilas.isEmpty())
            return QString();
        const int n = Entre(0, int(pTabla->aFilas.size()) - 1);
        QByteArray* pValor = Columna(pTabla->aFilas[n], sColumna);
        if (!pValor)
            return QString();
        const QByteArray sAntes = *pValor;
        if (sColumna == "DETIPOPAG") {
            QList<QByteArray> aTipos{"", "a", " 1", "9", "-1"};
            for (const stFichero::Fila& fila : std::as_const(pTabla->aFilas))
                aTipos << ValorDe(fila, sColumna);
            *pValor = Uno(aTipos);
        } else if (sColumna == "CDCASILLA" && Entre(0, 1)) {
            // Another box of the file.
            *pValor = *Columna(pTabla->aFilas[Entre(0, int(pTabla->aFilas.size()) - 1)], sColumna);
        } else {
            *pValor = Numero(sAntes, int(pTabla->aFilas.size()));
        }
        return Cambio(*pTabla, n, sColumna, sAntes, *pValor);
    }

    // A value of any column of any row changed by `cambio`.
    QString CambiarValor(const std::function<QByteArray(const QByteArray&)>& cambio)
    {
        stFichero::stTabla* pTabla = TablaConFilas(false);
        if (!pTabla)
            return QString();
        const int n = Entre(0, int(pTabla->aFilas.size()) - 1);
        stFichero::stColumna& c = pTabla->aFilas[n][Entre(0, int(pTabla->aFilas[n].size()) - 1)];
        const QByteArray sAntes = c.sValor;
        c.sValor = cambio(c.sValor);
        return Cambio(*pTabla, n, c.sNombre, sAntes, c.sValor);
    }

    static QString Cambio(const stFichero::stTabla& tabla, int nFila, const QByteArray& sColumna,
                          const QByteArray& sAntes, const QByteArray& sDespues)
    {
        return Donde(tabla, nFila) + QStringLiteral(": %1 «%2» → «%3»")
                                         .arg(QString::fromUtf8(sColumna), QString::fromUtf8(sAntes),
                                              QString::fromUtf8(sDespues));
    }

    // The value written with references in place of its letters, or with an
    // entity or character XML does not take.
    QByteArray ConEntidad(const QByteArray& sValor)
    {
        switch (Entre(0, 4)) {
        case 0: { // Every letter as a reference.
            QByteArray sReferencias;
            for (const char32_t u : QString::fromUtf8(sValor).toUcs4())
                sReferencias += (Entre(0, 1) ? QStringLiteral("&#%1;").arg(u) : QStringLiteral("&#x%1;").arg(u, 0, 16)).toLatin1();
            return sReferencias;
        }
        case 1:
            return sValor + "&nbsp;";
        case 2:
            return sValor + Uno(QList<QByteArray>{"&#0;", "&#1;", "&#xFFFE;", "&#xD800;"});
        case 3:
            return sValor + Uno(QList<QByteArray>{"\x01", "\xff", "\xc3", "\xed\xa0\x80"});
        default:
            return sValor + Uno(QList<QByteArray>{"&", "<", ">", "]]>", "<b/>"});
        }
    }

    // The whole file in another encoding.
    QString Codificar(QByteArray& texto)
    {
        const QString sTexto = QString::fromUtf8(texto);
        const QByteArray declaracion = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
        const auto Declarada = [&](const char* szCodificacion) {
            return QString(sTexto).replace(QString::fromLatin1(declaracion),
                                           QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>")
                                               .arg(QLatin1String(szCodificacion)));
        };
        switch (Entre(0, 6)) {
        case 0: {
            QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
            texto = utf16.encode(Declarada("UTF-16"));
            return QStringLiteral("en UTF-16LE con BOM");
        }
        case 1: {
            QStringEncoder utf16(QStringEncoder::Utf16BE);
            texto = utf16.encode(Declarada("UTF-16"));
            return QStringLiteral("en UTF-16BE sin BOM");
        }
        case 2: {
            QStringEncoder latin1(QStringEncoder::Latin1);
            texto = latin1.encode(Declarada("ISO-8859-1"));
            return QStringLiteral("en ISO-8859-1, declarado");
        }
        case 3:
            texto = Declarada("ISO-8859-1").toUtf8();
            return QStringLiteral("en UTF-8, declarado ISO-8859-1");
        case 4:
            texto.prepend("\xef\xbb\xbf");
            return QStringLiteral("en UTF-8 con BOM");
        case 5:
            texto.replace(declaracion + "\r\n", QByteArray());
            return QStringLiteral("sin declaración XML");
        default:
            texto.replace("\r\n", "\n");
            return QStringLiteral("con saltos de línea LF");
        }
    }

    std::mt19937 m_azar;
    stFichero m_fichero;
};

// ---- What the program must do with each file -----------------------------------------------

// Every row of the database: all the import may write.
QStringList Estado(CFormaRellenada& t)
{
    return FilasBase(t.bd.ruta(), {});
}

// The message names the row of the file it refuses, at the line where the
// row begins: the reason's row as the file has it.
void NombraLaFila(const QString& sMensaje, const QString& sTexto)
{
    static const QRegularExpression fila(
        QStringLiteral("La fila ([0-9]+) de la tabla ([A-Z_Ñ]+) \\(línea ([0-9]+) del fichero\\)"));
    static const QRegularExpression lugar(QStringLiteral("\\(línea [0-9]+, columna [0-9]+\\)"));
    const QRegularExpressionMatch m = fila.match(sMensaje);
    if (!m.hasMatch()) {
        EXPECT_TRUE(lugar.match(sMensaje).hasMatch() || sMensaje.contains(QStringLiteral("no trae ninguna página")))
            << "the refusal names no row nor place: " << qPrintable(sMensaje);
        return;
    }
    const QStringList aLineas = sTexto.split(u'\n');
    const int nLinea = m.captured(3).toInt();
    ASSERT_TRUE(aLineas.value(nLinea - 1).startsWith(QStringLiteral("<Row>"))) << qPrintable(sMensaje);
    int nFila = 0;
    int n = nLinea - 1;
    for (; n >= 0 && !aLineas.at(n).startsWith(u'<' + m.captured(2) + u'>'); --n)
        nFila += aLineas.at(n).startsWith(QStringLiteral("<Row>")) ? 1 : 0;
    EXPECT_GE(n, 0) << qPrintable(sMensaje);
    EXPECT_EQ(nFila, m.captured(1).toInt()) << qPrintable(sMensaje);
}


// The file taken in through "Importar declaración...": its window, or,
// refused, none, nothing stored and one message that names the row.
// `sTexto` is the file as text, for the lines the messages name.
CVentanaFormulario* ImportarEnElPrograma(CFormaRellenada& t, const QString& sRuta, const QString& sTexto)
{
    const QStringList antes = Estado(t);
    const int nDeclaraciones = t.bd.Valor(QStringLiteral("SELECT count(*) FROM FUDECLAR")).toInt();
    t.app.m_mensajes.clear();
    CVentanaFormulario* pMarco = t.ventana->Intercambio()->ImportarDeclaracion(sRuta);
    const QStringList aMensajes = t.Mensajes();
    t.app.m_mensajes.clear();
    if (pMarco) {
        EXPECT_TRUE(aMensajes.isEmpty()) << "opened: " << qPrintable(aMensajes.join(u'|'));
        return pMarco;
    }
    EXPECT_EQ(t.bd.Valor(QStringLiteral("SELECT count(*) FROM FUDECLAR")).toInt(), nDeclaraciones)
        << "stored, and not opened: " << qPrintable(aMensajes.join(u'|'));
    const QStringList aDiferencias = Diferencias(antes, Estado(t));
    EXPECT_TRUE(aDiferencias.isEmpty()) << qPrintable(aDiferencias.join(u'\n'));
    EXPECT_EQ(aMensajes.size(), 1) << qPrintable(aMensajes.join(u'|'));
    if (!aMensajes.isEmpty()) {
        EXPECT_TRUE(aMensajes.first().startsWith(QStringLiteral("No se ha importado la declaración del fichero ")))
            << qPrintable(aMensajes.first());
        NombraLaFila(aMensajes.first(), sTexto);
    }
    return nullptr;
}

// Every page of the declaration open shown, "Guardar", and its window
// closed.
void RecorrerGuardarYCerrar(CFormaRellenada& t, CVentanaFormulario* pMarco)
{
    t.RecorrerPaginas();
    t.Accion("Guardar")->trigger();
    EXPECT_TRUE(t.Mensajes().isEmpty()) << "saved: " << qPrintable(t.Mensajes().join(u'|'));
    EXPECT_TRUE(CerrarVentana(pMarco));
}

// The values of a row as FilasDeclaracion quotes them, split at the bars
// outside quotes.
QStringList ValoresFila(const QString& sValores)
{
    QStringList aValores{QString()};
    bool bEntreComillas = false;
    for (const QChar c : sValores) {
        if (c == u'\'')
            bEntreComillas = !bEntreComillas;
        if (c == u'|' && !bEntreComillas)
            aValores << QString();
        else
            aValores.last() += c;
    }
    return aValores;
}

// The rows with the participants' columns the form works out itself
// (`propias`) written as one mark.
QStringList SinPropias(CFormaRellenada& t, QStringList aFilas, const stColumnasPropias& propias)
{
    if (!propias.szRol)
        return aFilas;
    QStringList aColumnas;
    QSqlQuery columnas = t.bd.db().Consultar(QStringLiteral("SELECT name FROM pragma_table_info('PAINTERVIN')"), {});
    while (columnas.next())
        if (const QString sColumna = columnas.value(0).toString(); sColumna != u"FEGRABA" && sColumna != u"FETIMESTAMP")
            aColumnas << sColumna;
    const QString sPrefijo = QStringLiteral("PAINTERVIN: ");
    const QString sRol = u'\'' + QLatin1String(propias.szRol) + u'\'';
    for (QString& sFila : aFilas) {
        if (!sFila.startsWith(sPrefijo))
            continue;
        QStringList aValores = ValoresFila(sFila.mid(sPrefijo.size()));
        if (aValores.size() != aColumnas.size() || aValores.at(aColumnas.indexOf(u"CDROL")) != sRol)
            continue;
        for (const QString& sColumna : propias.aColumnas)
            aValores[aColumnas.indexOf(sColumna)] = QStringLiteral("<calculado>");
        sFila = sPrefijo + aValores.join(u'|');
    }
    return aFilas;
}

// The rows the import stores of the file, before any open deletes or
// rewrites one: the same import, undone, under the code the next takes;
// none when it refuses the file.
QStringList ComoImportadas(CFormaRellenada& t, const QString& sRuta)
{
    QStringList aFilas;
    {
        CDaoTransaccion deshecha(t.bd.db());
        QString sModelo;
        const QString sCodigo = CIntercambioDeclaracion(&t.bd.db())
                                    .Importar(sRuta, CComandosIntercambio::Formularios(t.modelos), sModelo);
        if (!sCodigo.isEmpty())
            aFilas = t.bd.FilasDeclaracion(sCodigo);
    }
    t.app.m_mensajes.clear();
    return aFilas;
}

// The file imported, and, accepted, every page shown, saved untouched and
// closed: every row stays as the import stored it, and none is added, but
// the values of the boxes `aPropias` ("box|occurrence") and of the
// participants' columns the form computes itself (CasillasPropias,
// stForma::intervinientes), and what a box of a page shown holds when the
// file has no row of it: no text, or an unticked mark. Whether it was
// accepted.
bool Importar(CFormaRellenada& t, const stForma& forma, const QString& sRuta, const QString& sTexto,
              const QSet<QString>& aPropias)
{
    const QStringList importadas = SinPropias(t, ComoImportadas(t, sRuta), forma.intervinientes);
    CVentanaFormulario* pMarco = ImportarEnElPrograma(t, sRuta, sTexto);
    if (!pMarco)
        return false;
    const QString sCodigo = pMarco->Documento()->GetCodDeclar();
    RecorrerGuardarYCerrar(t, pMarco);
    const QStringList aDiferencias =
        Diferencias(importadas, SinPropias(t, t.bd.FilasDeclaracion(sCodigo), forma.intervinientes));
    const auto Prevista = [&aPropias](const QString& sDiferencia) {
        const QString sFila = sDiferencia.section(u' ', 1);
        if (!sFila.startsWith(u"FUDETADE: "))
            return false;
        if (aPropias.contains(sDiferencia.section(u'|', 2, 3).remove(u'\'')))
            return true;
        return sDiferencia.startsWith(u"sobra ") && (sFila.endsWith(u"|''") || sFila.endsWith(u"|'N'"));
    };
    QStringList aNoPrevistas;
    for (const QString& sDiferencia : aDiferencias)
        if (!Prevista(sDiferencia))
            aNoPrevistas << sDiferencia;
    EXPECT_TRUE(aNoPrevistas.isEmpty()) << "lost, changed or added by the opening and the save:\n"
                                        << qPrintable(aNoPrevistas.join(u'\n')) << "\nall it changed:\n"
                                        << qPrintable(aDiferencias.join(u'\n'));
    return true;
}

// A box row of the file, "box|occurrence".
QString ClaveCasilla(const stFichero::Fila& fila)
{
    return QString::fromUtf8(ValorDe(fila, "CDCASILLA") + '|' + ValorDe(fila, "CDCASREC"));
}

// A box of a marked file: its mark, and what an untouched save left in it
// (none: no row).
struct stMarcada
{
    QString sMarca;
    std::optional<QString> guardada;
    bool Reescrita() const { return guardada != sMarca; }
};
using CMarcadas = QHash<QString, stMarcada>;
// What to mark a box row of the file with, or one of the boxes the model
// puts on the file's pages that the file lacks (`bAusente`, then given a
// row): none leaves the row as it is, or adds none.
using CMarca = std::function<std::optional<QByteArray>(const stFichero::Fila& fila, bool bAusente)>;

// The file with its boxes marked by `marcar`, imported, every page shown and
// saved untouched: each box marked, with what the save left in it. A mark
// more than a page of the box takes, which the import would refuse, is left
// out.
CMarcadas GuardarMarcado(CFormaRellenada& t, const QByteArray& contenido, const CMarca& marcar)
{
    stFichero marcado = stFichero::Leer(contenido);
    stFichero::stTabla* pCasillas = marcado.Tabla("FUDETADE");
    const stFichero::stTabla* pPaginas = marcado.Tabla("FUESTRUDE");
    if (!pCasillas || pCasillas->aFilas.isEmpty() || !pPaginas)
        return {};
    const QString sModelo = QString::fromUtf8(ValorDe(pCasillas->aFilas.first(), "CDMODELO"));
    const CIntercambioDeclaracion::ExcesoCasilla exceso =
        CComandosIntercambio::Formularios(t.modelos).value(sModelo).excesoCasilla;
    const auto Cabe = [&](const stFichero::Fila& fila, const QByteArray& sMarca) {
        const QByteArray sCasilla = ValorDe(fila, "CDCASILLA");
        QSqlQuery q = t.bd.db().Consultar(
            QStringLiteral("SELECT DETIPOPAG FROM PADEMOTIPA WHERE CDMODELO = ? AND CDCASILLA = ?"),
            {sModelo, QString::fromUtf8(sCasilla)});
        while (exceso && q.next())
            if (!exceso(q.value(0).toString(), sCasilla.toInt(), QString::fromUtf8(sMarca)).isEmpty())
                return false;
        return true;
    };
    CMarcadas marcadas;
    const auto Marcar = [&](stFichero::Fila& fila, bool bAusente) {
        std::optional<QByteArray> sMarca = marcar(fila, bAusente);
        if (sMarca && !Cabe(fila, *sMarca))
            sMarca.reset();
        if (sMarca) {
            *Columna(fila, "DEVALOR") = *sMarca;
            marcadas.insert(ClaveCasilla(fila), {QString::fromUtf8(*sMarca), std::nullopt});
        }
        return sMarca.has_value();
    };
    QSet<QString> aEnElFichero;
    for (stFichero::Fila& fila : pCasillas->aFilas) {
        aEnElFichero << ClaveCasilla(fila);
        Marcar(fila, false);
    }
    const stFichero::Fila modelo = pCasillas->aFilas.first();
    for (const stFichero::Fila& pagina : pPaginas->aFilas) {
        QSqlQuery q = t.bd.db().Consultar(
            QStringLiteral("SELECT CDCASILLA FROM PADEMOTIPA WHERE CDMODELO = ? AND DETIPOPAG = ?"),
            {QString::fromUtf8(ValorDe(modelo, "CDMODELO")), QString::fromUtf8(ValorDe(pagina, "DETIPOPAG"))});
        while (q.next()) {
            stFichero::Fila fila = modelo;
            *Columna(fila, "CDCASILLA") = q.value(0).toString().toUtf8();
            *Columna(fila, "CDCASREC") = ValorDe(pagina, "CDCASREC");
            if (!aEnElFichero.contains(ClaveCasilla(fila)) && Marcar(fila, true)) {
                aEnElFichero << ClaveCasilla(fila);
                pCasillas->aFilas << fila;
            }
        }
    }
    const QString sRuta = t.carpeta.filePath(QStringLiteral("marcado.xml"));
    QFile fichero(sRuta);
    EXPECT_TRUE(fichero.open(QIODevice::WriteOnly) && fichero.write(marcado.Texto()) > 0);
    fichero.close();
    CVentanaFormulario* pMarco = ImportarEnElPrograma(t, sRuta, QString::fromUtf8(marcado.Texto()));
    if (!pMarco) {
        ADD_FAILURE() << "the marked file was refused";
        return {};
    }
    const QString sCodigo = pMarco->Documento()->GetCodDeclar();
    RecorrerGuardarYCerrar(t, pMarco);
    QSqlQuery q = t.bd.db().Consultar(
        QStringLiteral("SELECT CDCASILLA || '|' || CDCASREC, DEVALOR FROM FUDETADE WHERE CDDECLAR = ?"), {sCodigo});
    while (q.next())
        if (const auto it = marcadas.find(q.value(0).toString()); it != marcadas.end())
            it->guardada = q.value(1).toString();
    return marcadas;
}

// The boxes the form computes on its own, from the declaration's other rows
// (the participants' names and addresses, the goods on the annex pages, a
// page's copy of another, the totals and the liquidation): those an
// untouched save rewrites once each box of the file holds a mark of its
// own, once each box its pages lack does, or once each amount is another,
// and rewrites again when it holds yet another value. A box that keeps that
// other value was rewritten from what it held, which the form does not
// compute: that is a fault of the program.
QSet<QString> CasillasPropias(CFormaRellenada& t, const QByteArray& contenido)
{
    static const QRegularExpression importe(QStringLiteral("^-?[0-9.]*[0-9],[0-9]+$"));
    const auto marca = [](const stFichero::Fila& fila) {
        return std::optional("M" + ValorDe(fila, "CDCASILLA") + '-' + ValorDe(fila, "CDCASREC"));
    };
    const CMarca aPasadas[] = {
        [&](const stFichero::Fila& fila, bool bAusente) { return bAusente ? std::nullopt : marca(fila); },
        [&](const stFichero::Fila& fila, bool bAusente) { return bAusente ? marca(fila) : std::nullopt; },
        [](const stFichero::Fila& fila, bool bAusente) -> std::optional<QByteArray> {
            if (bAusente || !importe.match(QString::fromUtf8(ValorDe(fila, "DEVALOR"))).hasMatch())
                return std::nullopt;
            return QByteArray("7,00");
        },
    };
    // Each box rewritten, with the first mark it was rewritten from, and
    // what the same pass leaves in it once it holds another value, unlike
    // what it was rewritten to.
    CMarcadas aReescritas, otra;
    for (const CMarca& pasada : aPasadas) {
        const CMarcadas marcadas = GuardarMarcado(t, contenido, pasada);
        CMarcadas nuevas;
        for (auto it = marcadas.cbegin(); it != marcadas.cend(); ++it)
            if (it->Reescrita() && !aReescritas.contains(it.key()))
                nuevas.insert(it.key(), *it);
        if (nuevas.isEmpty())
            continue;
        aReescritas.insert(nuevas);
        otra.insert(GuardarMarcado(t, contenido, [&](const stFichero::Fila& fila, bool bAusente) {
            const auto it = nuevas.constFind(ClaveCasilla(fila));
            if (it == nuevas.cend())
                return pasada(fila, bAusente);
            return std::optional<QByteArray>(it->guardada == u"S" ? "N" : "S");
        }));
    }
    QSet<QString> aPropias;
    QStringList aNoCalculadas;
    for (auto it = aReescritas.cbegin(); it != aReescritas.cend(); ++it) {
        if (otra.value(it.key()).Reescrita())
            aPropias << it.key();
        else
            aNoCalculadas << QStringLiteral("%1 «%2» → «%3»")
                                 .arg(it.key(), it->sMarca, it->guardada.value_or(QStringLiteral("(ninguno)")));
    }
    aNoCalculadas.sort();
    EXPECT_TRUE(aNoCalculadas.isEmpty()) << "rewritten by an untouched save from what they held, which the form "
                                            "does not compute:\n"
                                         << qPrintable(aNoCalculadas.join(u'\n'));
    return aPropias;
}

QByteArray Leer(const QString& sRuta)
{
    QFile fichero(sRuta);
    return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
}

// The file as text, whatever its encoding, for the lines of a message.
QString ComoTexto(const QByteArray& contenido)
{
    QStringDecoder decodificador = QStringDecoder::decoderForHtml(contenido);
    if (contenido.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\""))
        decodificador = QStringDecoder(QStringDecoder::Latin1);
    else if (contenido.startsWith(QByteArray("\0<", 2)))
        decodificador = QStringDecoder(QStringDecoder::Utf16BE);
    return decodificador.isValid() ? decodificador.decode(contenido) : QString::fromUtf8(contenido);
}

std::optional<unsigned> SemillaPedida()
{
    bool bNumero = false;
    const unsigned nSemilla = qEnvironmentVariable("IMPORTACION_SEMILLA").toUInt(&bNumero);
    return bNumero ? std::optional(nSemilla) : std::nullopt;
}

int FicherosPorForma()
{
    bool bNumero = false;
    const int n = qEnvironmentVariable("IMPORTACION_FICHEROS").toInt(&bNumero);
    return bNumero && n > 0 ? n : kFicherosPorForma;
}

// The form's declaration filled as the user fills it, saved and closed:
// its file as "Exportar declaración..." writes it; empty after a failure.
QByteArray Exportada(CFormaRellenada& t, const stForma& forma)
{
    const QString sCodigo = t.NuevaGuardada(forma.rellenar);
    if (sCodigo.isEmpty() || !CerrarVentana(t.ventana->VentanaActiva())) {
        ADD_FAILURE() << "the filled declaration did not close";
        return QByteArray();
    }
    const QString sExportado = t.carpeta.filePath(QStringLiteral("exportado.xml"));
    EXPECT_TRUE(CIntercambioDeclaracion(&t.bd.db()).Exportar(sCodigo, sExportado));
    t.app.m_mensajes.clear();
    return Leer(sExportado);
}

// The failures the test has met so far.
int Fallos()
{
    const ::testing::TestResult* pResultado = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int nFallos = 0;
    for (int i = 0; i < pResultado->total_part_count(); ++i)
        nFallos += pResultado->GetTestPartResult(i).failed() ? 1 : 0;
    return nFallos;
}

struct FicherosMutados : ::testing::TestWithParam<stForma>, CFormaRellenada
{
    FicherosMutados()
        : CFormaRellenada(GetParam().szBiblioteca)
    {
    }
};

} // namespace

// The form's declaration filled and exported, then each changed file in
// turn: taken and surviving its first save, or refused leaving nothing.
TEST_P(FicherosMutados, CadaFicheroAceptadoSobreviveYCadaRechazadoNoDejaNada)
{
    const QByteArray exportado = Exportada(*this, GetParam());
    ASSERT_FALSE(exportado.isEmpty());
    ASSERT_EQ(stFichero::Leer(exportado).Texto(), exportado);
    const QSet<QString> aPropias = CasillasPropias(*this, exportado);
    ASSERT_FALSE(HasFailure());

    QList<unsigned> aSemillas;
    if (const std::optional<unsigned> nPedida = SemillaPedida())
        aSemillas << *nPedida;
    else
        for (int i = 0; i < FicherosPorForma(); ++i)
            aSemillas << kSemilla + unsigned(i);
    int nAceptados = 0, nRechazados = 0;
    for (const unsigned nSemilla : std::as_const(aSemillas)) {
        QStringList aCambios;
        const QByteArray contenido = CMutador(nSemilla, exportado).Generar(aCambios);
        const QString sRuta = carpeta.filePath(QStringLiteral("%1-%2.xml").arg(QLatin1String(GetParam().szCodigo)).arg(nSemilla));
        QFile fichero(sRuta);
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly) && fichero.write(contenido) == contenido.size());
        fichero.close();
        SCOPED_TRACE(QStringLiteral("IMPORTACION_SEMILLA=%1: %2").arg(nSemilla).arg(aCambios.join(QStringLiteral("; "))).toStdString());
        const int nFallosAntes = Fallos();
        (Importar(*this, GetParam(), sRuta, ComoTexto(contenido), aPropias) ? nAceptados : nRechazados)++;
        if (Fallos() > nFallosAntes) {
            const QString sGuardado = QDir::temp().filePath(QFileInfo(sRuta).fileName());
            QFile::remove(sGuardado);
            QFile::copy(sRuta, sGuardado);
            ADD_FAILURE() << "file kept as " << qPrintable(sGuardado);
        }
    }
    std::cout << GetParam().szCodigo << ": " << nAceptados << " ficheros aceptados, " << nRechazados
              << " rechazados (semillas " << aSemillas.first() << "-" << aSemillas.last() << "); " << aPropias.size()
              << " casillas de página que calcula la forma" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Formas, FicherosMutados, ::testing::ValuesIn(kFormas),
                         [](const ::testing::TestParamInfo<stForma>& info) { return std::string(info.param.szNombre); });

namespace {

// The files kept in datos/importacion, each "<form>-<aceptado|rechazado>-...";
// "<form>-pendiente-..." for a fault not mended yet.
QStringList Fijos()
{
    return QDir(QStringLiteral(DATOS_IMPORTACION)).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
}

struct FicherosFijos : ::testing::TestWithParam<QString>
{
};

} // namespace

// A file that once failed, taken in or refused as its name says, by the
// rules every generated file follows (on a database that holds the form's
// filled declaration, as the generated files meet it).
TEST_P(FicherosFijos, SeAceptaOSeRechazaComoDiceSuNombre)
{
    const QString sRuta = QDir(QStringLiteral(DATOS_IMPORTACION)).filePath(GetParam());
    const stForma* pForma = nullptr;
    for (const stForma& forma : kFormas)
        if (GetParam().section(u'-', 0, 0) == QLatin1String(forma.szCodigo))
            pForma = &forma;
    ASSERT_NE(pForma, nullptr) << "no form of code " << qPrintable(GetParam().section(u'-', 0, 0));
    const QString sDesenlace = GetParam().section(u'-', 1, 1);
    if (sDesenlace == u"pendiente")
        GTEST_SKIP() << "a fault not mended yet";
    ASSERT_TRUE(sDesenlace == u"aceptado" || sDesenlace == u"rechazado") << qPrintable(GetParam());
    CFormaRellenada t(pForma->szBiblioteca);
    QSet<QString> aPropias;
    if (sDesenlace == u"aceptado") {
        const QByteArray exportado = Exportada(t, *pForma);
        ASSERT_FALSE(exportado.isEmpty());
        aPropias = CasillasPropias(t, exportado);
    }
    const QByteArray contenido = Leer(sRuta);
    EXPECT_EQ(Importar(t, *pForma, sRuta, ComoTexto(contenido), aPropias), sDesenlace == u"aceptado");
}

INSTANTIATE_TEST_SUITE_P(Datos, FicherosFijos, ::testing::ValuesIn(Fijos()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return QString(info.param).chopped(4).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_")).toStdString();
                         });
