/*
 * Small independent helpers for code lists, identifiers, number bases, text escaping and character
 * counting, plus the cadastral check. Most work on their arguments alone; the exceptions read the
 * clock, run the event loop, keep a collator or load a library. List lookups go through
 * MismoCodigo, so they share one idea of equality, and ContarCaracteres and CorteCaracteres share
 * SigueAPar, so counting and cutting agree on what a character is.
 */
#include "foundation/codigos.h"

#include "foundation/bibliotecadinamica.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include <dlfcn.h>

namespace {

bool EsLetra(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool EsDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The address that tells which file this code was loaded from. It has
// internal linkage so that it is never resolved to another copy of Modelo.
void Ancla() {}

// Tengal lives beside libModelo.so; it is loaded by that exact file name.
QString RutaTengal()
{
    // dladdr maps the address of Ancla back to the file that contains it, so the folder found is
    // that of this library and not that of the executable or the working directory.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&Ancla), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath()
           + QStringLiteral("/libTengal.so");
}

} // namespace

bool MismoCodigo(const QString& a, const QString& b)
{
    // Case folding, not ASCII: "CÓNYUGE" is "Cónyuge".
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString TraducirCodigo(const QString& codigo, const QStringList& codigos, const QStringList& valores)
{
    if (codigo.isEmpty())
        return {};
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        // The first match wins when a code is repeated. value(i) gives the empty text if the
        // values are fewer than the codes, where an index would run past the end.
        if (MismoCodigo(codigos[i], codigo))
            return valores.value(i);
    }
    return {};
}

QString TraducirCodigo(const QString& codigo, const QString& grupo, const QStringList& codigos,
                       const QStringList& grupos, const QStringList& valores)
{
    // An empty code skips the loop and gets its empty answer from the plain lookup below, which
    // also serves a code whose group is not found.
    for (qsizetype i = 0; i < codigos.size() && !codigo.isEmpty(); ++i) {
        if (MismoCodigo(codigos[i], codigo) && MismoCodigo(grupos.value(i), grupo))
            return valores.value(i);
    }
    return TraducirCodigo(codigo, codigos, valores);
}

bool ElementoEnLista(const QStringList& lista, const QString& texto)
{
    return lista.contains(texto);
}

bool PrecedeAlfabeticamente(const QString& a, const QString& b)
{
    // Built once in each thread, which spares the cost at every comparison of a sort and keeps
    // threads from sharing one collator.
    thread_local const QCollator espanol(QLocale(QLocale::Spanish, QLocale::Spain));
    return espanol.compare(a, b) < 0;
}

// Checks the whole shape before changing anything, so a refusal leaves the text untouched. "A12B"
// becomes "A0000012B", "QX1A" becomes "QX000001A" and "123" becomes "000000123"; nine characters
// of the right shape pass with nothing inserted.
bool PaddingNIFCIF(QString& identificador)
{
    const qsizetype longitud = identificador.size();
    if (longitud < 2 || longitud > 9)
        return false;
    const bool prefijoQX = identificador.startsWith(QLatin1StringView("QX"));
    const bool letraInicial = EsLetra(identificador.front());
    const bool letraFinal = EsLetra(identificador.back());
    // Two letters, such as "AB", hold no digit, and the loop below would have no inner character
    // to refuse.
    if (longitud == 2 && letraInicial && letraFinal)
        return false;
    // The ends are left to the next test. With "QX" the loop starts at 2, since the X would
    // otherwise fail as a non-digit.
    for (qsizetype i = prefijoQX ? 2 : 1; i < longitud - 1; ++i) {
        if (!EsDigito(identificador[i]))
            return false;
    }
    if ((!letraInicial && !EsDigito(identificador.front())) || (!letraFinal && !EsDigito(identificador.back())))
        return false;

    const qsizetype posicion = prefijoQX ? 2 : (letraInicial ? 1 : 0);
    identificador.insert(posicion, QString(9 - longitud, u'0'));
    return true;
}

void AnteponerCodigoVacio(QStringList& codigos, QStringList& valores)
{
    // An empty first value means the blank entry is already there, so a second call adds no other.
    if (valores.isEmpty() || valores.first().isEmpty())
        return;
    codigos.prepend(QString());
    valores.prepend(QString());
}

QString SinBlancosDelante(const QString& texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == u' ')
        ++i;
    return texto.mid(i);
}

void Padding(QString& texto, int longitud)
{
    if (!texto.isEmpty() && texto.size() < longitud)
        texto.prepend(QString(longitud - texto.size(), u'0'));
}

void Padding(QString& texto, const QString& relleno, int longitud)
{
    // Counts repetitions of the filler, not characters: "A" with filler "xy" and length 3 gets two
    // of them, "Axyxy".
    const qsizetype veces = longitud - texto.size();
    if (veces > 0)
        texto += relleno.repeated(veces);
}

long ConvertirBaseCadenaNumero(const QString& numero, const QString& alfabeto)
{
    // 32-bit and wrapping, as the stored codes have always been read.
    quint32 valor = 0;
    quint32 peso = 1;
    // Runs from the last character, whose weight is 1. With the alphabet "0123456789ABCDEF", "1A"
    // gives 10 * 1 + 1 * 16 = 26.
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        const qsizetype digito = alfabeto.indexOf(numero[i]);
        if (digito < 0)
            return -1;
        valor += static_cast<quint32>(digito) * peso;
        peso *= static_cast<quint32>(alfabeto.size());
    }
    // The signed cast makes a sum above 2147483647 come out negative.
    return static_cast<qint32>(valor);
}

QString ConvertirBaseNumeroCadena(long valor, const QString& alfabeto)
{
    if (valor <= 0)
        return QStringLiteral("0");
    const long base = alfabeto.size();
    // A base of 0 would divide by zero in the loop, and a base of 1 would never bring the value
    // down.
    if (base < 2)
        return {};
    QString resultado;
    // Remainders come lowest digit first, hence the prepend: over sixteen digits, 26 gives "A" and
    // then 1 gives "1A".
    for (; valor > 0; valor /= base)
        resultado.prepend(alfabeto[valor % base]);
    return resultado;
}

double NumeroAleatorio()
{
    const auto t = static_cast<quint32>(QDateTime::currentSecsSinceEpoch());
    // The remainder lies between 0 and 233279, so the quotient stays below 1. The product may wrap
    // at 32 bits, which is well defined for unsigned numbers.
    const quint32 r = (t * 9301u + 49297u) % 233280u;
    return r / 233280.0;
}

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QString XMLEncode(const QString& texto)
{
    // The ampersand goes first; replaced later, it would also hit the entities just written and
    // turn "&lt;" into "&amp;lt;".
    return QString(texto)
        .replace(u'&', QLatin1StringView("&amp;"))
        .replace(u'<', QLatin1StringView("&lt;"))
        .replace(u'>', QLatin1StringView("&gt;"))
        .replace(u'"', QLatin1StringView("&quot;"))
        .replace(u'\'', QLatin1StringView("&apos;"));
}

QString XMLDecode(const QString& texto)
{
    // The ampersand goes last, so "&amp;lt;" gives back the text "&lt;" and is not decoded a
    // second time to "<".
    return QString(texto)
        .replace(QLatin1StringView("&lt;"), QLatin1StringView("<"))
        .replace(QLatin1StringView("&gt;"), QLatin1StringView(">"))
        .replace(QLatin1StringView("&quot;"), QLatin1StringView("\""))
        .replace(QLatin1StringView("&apos;"), QLatin1StringView("'"))
        .replace(QLatin1StringView("&amp;"), QLatin1StringView("&"));
}

bool EsTextoXml(QStringView texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // A complete pair is stepped over whole, so a surrogate that reaches the test below stands
        // alone.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            return false;
    }
    return true;
}

namespace {

// The second half of a surrogate pair, which counts with the first.
bool SigueAPar(QStringView texto, qsizetype i)
{
    return i > 0 && texto.at(i).isLowSurrogate() && texto.at(i - 1).isHighSurrogate();
}

} // namespace

qsizetype ContarCaracteres(QStringView texto)
{
    qsizetype nCaracteres = 0;
    for (qsizetype i = 0; i < texto.size(); ++i)
        nCaracteres += SigueAPar(texto, i) ? 0 : 1;
    return nCaracteres;
}

qsizetype CorteCaracteres(QStringView texto, qsizetype nMaximo)
{
    // A text has at least as many code units as characters, so one this short cannot exceed the
    // limit and needs no count.
    if (texto.size() <= nMaximo)
        return -1;
    qsizetype nCaracteres = 0;
    // Stops at the first unit of the character beyond the limit. For "a", a surrogate pair and "b"
    // with a limit of 2, the pair counts once at index 1, "b" is the third, and the cut is 3.
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (!SigueAPar(texto, i) && ++nCaracteres > nMaximo)
            return i;
    return -1;
}

QString SQLEncode(const QString& texto)
{
    return QString(texto).replace(u'\'', QLatin1StringView("''")).remove(u'|');
}

QString COleVariant_a_CString(QVariant valor)
{
    return valor.toString();
}

QString char_a_CString(const unsigned char* texto)
{
    return texto ? QString::fromLocal8Bit(reinterpret_cast<const char*>(texto)) : QString();
}

bool Es_Windows_Vista_7_o_Superior()
{
    return true;
}

int ValidarReferenciaCatastral(const QString& referencia)
{
    // Length and digits are tested before the library is loaded, so a malformed number gives 2
    // whether or not Tengal is present.
    if (referencia.size() != 20)
        return 0;
    const QString numero = referencia.mid(14, 4);
    for (QChar c : numero) {
        if (!EsDigito(c))
            return 2;
    }

    // Tengal reads Windows-1252 bytes and may change the parts in place.
    QByteArray parte1 = referencia.mid(0, 7).toLatin1();
    QByteArray parte2 = referencia.mid(7, 7).toLatin1();
    const QByteArray control1 = referencia.mid(18, 1).toLatin1();
    const QByteArray control2 = referencia.mid(19, 1).toLatin1();

    // Local to the call: the library is closed on return, so the function pointer taken from it
    // must not be kept.
    CBibliotecaDinamica tengal;
    if (!tengal.Abrir(RutaTengal()))
        return 0;
    using FuncionVRef = int (*)(char*, char*, int, const char*, const char*);
    const auto vref = tengal.Funcion<FuncionVRef>("VRef");
    if (!vref)
        return 0;
    return vref(parte1.data(), parte2.data(), numero.toInt(), control1.constData(), control2.constData());
}
