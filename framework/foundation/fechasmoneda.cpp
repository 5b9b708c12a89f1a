#include "foundation/fechasmoneda.h"

#include "foundation/constantes.h"

#include <QDate>
#include <QTime>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <locale.h>

namespace {

const char* const kMeses[12] = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO",
                                "JULIO", "AGOSTO", "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

// The amount taken down to `decimales` decimals, towards minus infinity,
// as fixed-point text with a decimal point. What is taken down is the
// shortest decimal that reads back as the same double, exactly: 1.15 (stored
// as 1.1499999...) stays 1.15, and 12345678901234.567 (the double written
// 12345678901234.566) gives 12345678901234.56. `importe` is finite.
QString Truncar(double importe, int decimales)
{
    // The shortest digits that read back as the same double, and where the
    // decimal point goes among them: "-d.ddde+XX".
    char buffer[64];
    char* fin = std::to_chars(buffer, buffer + sizeof buffer, importe, std::chars_format::scientific).ptr;
    const std::string texto(buffer, std::size_t(fin - buffer));
    const bool negativo = texto.front() == '-';
    const std::size_t e = texto.find('e');
    std::string digitos;
    for (char c : texto.substr(negativo ? 1 : 0, e - (negativo ? 1 : 0)))
        if (c != '.')
            digitos += c;
    const long enteras = std::strtol(texto.c_str() + e + 1, nullptr, 10) + 1;
    std::string entera, fraccion;
    if (enteras <= 0) {
        entera = "0";
        fraccion = std::string(std::size_t(-enteras), '0') + digitos;
    } else if (std::size_t(enteras) >= digitos.size()) {
        entera = digitos + std::string(std::size_t(enteras) - digitos.size(), '0');
    } else {
        entera = digitos.substr(0, std::size_t(enteras));
        fraccion = digitos.substr(std::size_t(enteras));
    }
    const bool resto = fraccion.size() > std::size_t(decimales)
                       && fraccion.find_first_not_of('0', std::size_t(decimales)) != std::string::npos;
    fraccion.resize(std::size_t(decimales), '0');
    std::string cifras = entera + fraccion;
    if (negativo && resto) {
        // Below a negative amount lies the next unit of the last decimal kept.
        std::size_t i = cifras.size();
        while (i > 0 && cifras[i - 1] == '9')
            cifras[--i] = '0';
        if (i == 0)
            cifras.insert(cifras.begin(), '1');
        else
            ++cifras[i - 1];
    }
    const std::size_t largoEntero = cifras.size() - std::size_t(decimales);
    std::string resultado = (negativo ? "-" : "") + cifras.substr(0, largoEntero);
    if (decimales > 0)
        resultado += '.' + cifras.substr(largoEntero);
    return QString::fromStdString(resultado);
}

// Full stops every three digits of the integer part, never right after the
// sign nor at the start.
void InsertarMiles(QString& texto)
{
    qsizetype entera = texto.indexOf(u',');
    if (entera < 0)
        entera = texto.size();
    const qsizetype minimo = texto.startsWith(u'-') ? 2 : 1;
    for (qsizetype pos = entera - 3; pos >= minimo; pos -= 3)
        texto.insert(pos, u'.');
}

QDateTime LeerFecha(const QString& texto, const QString& separador)
{
    // dd<sep>mm<sep>yyyy and nothing else.
    const qsizetype s = separador.size();
    if (texto.size() != 8 + 2 * s || texto.mid(2, s) != separador || texto.mid(4 + s, s) != separador)
        return {};
    const QString dia = texto.left(2), mes = texto.mid(2 + s, 2), anio = texto.right(4);
    for (const QString* parte : {&dia, &mes, &anio}) {
        for (QChar c : *parte) {
            if (c < u'0' || c > u'9')
                return {};
        }
    }
    const QDate fecha(anio.toInt(), mes.toInt(), dia.toInt());
    // Years below 100 lie outside the stored date type.
    if (!fecha.isValid() || fecha.year() < 100)
        return {};
    return QDateTime(fecha, QTime(0, 0));
}

QString EscribirFecha(const QDateTime& fecha, const QString& separador)
{
    if (!fecha.isValid())
        return {};
    return fecha.toString(QStringLiteral("dd") + separador + QStringLiteral("MM") + separador
                          + QStringLiteral("yyyy"));
}

} // namespace

QDateTime FechaCero()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QString Double2Currency(double importe, int decimales, bool miles, bool truncar)
{
    decimales = qMax(decimales, 0);
    QString texto;
    if (truncar && std::isfinite(importe)) {
        texto = Truncar(importe, decimales);
    } else {
        // Fixed-point, rounded on the stored double and keeping the sign of
        // a negative amount that rounds to zero, whatever the process locale.
        char buffer[512];
        const auto [fin, error] = std::to_chars(buffer, buffer + sizeof buffer, importe,
                                                std::chars_format::fixed, decimales);
        if (error != std::errc())
            return {};
        texto = QString::fromLatin1(buffer, fin - buffer);
    }
    texto.replace(u'.', u',');
    if (miles)
        InsertarMiles(texto);
    return texto;
}

double Currency2Double(const QString& texto)
{
    QString numero = texto;
    numero.remove(u'.').replace(u',', u'.');
    // Read as atof reads in the C locale, whatever the process locale is.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    return strtod_l(numero.toLatin1().constData(), nullptr, c);
}

QString EliminarSeparador(const QString& texto, const QString& separador)
{
    if (separador.isEmpty())
        return texto;
    return QString(texto).remove(separador);
}

QDateTime Str2Time(const QString& texto)
{
    return LeerFecha(texto, CONST_SEP_FECHA);
}

QDateTime StrView2Time(const QString& texto)
{
    return LeerFecha(texto, CONST_SEP_FECHA_VISTA);
}

QString Time2Str(const QDateTime& fecha)
{
    return EscribirFecha(fecha, CONST_SEP_FECHA);
}

QString Time2StrView(const QDateTime& fecha)
{
    return EscribirFecha(fecha, CONST_SEP_FECHA_VISTA);
}

QDateTime GetDate(const QDateTime& fecha)
{
    return QDateTime(fecha.date(), QTime(0, 0));
}

QString MesNumero(const QString& nombre)
{
    for (int i = 0; i < 12; ++i) {
        if (nombre.compare(QLatin1StringView(kMeses[i]), Qt::CaseInsensitive) == 0)
            return QStringLiteral("%1").arg(i + 1, 2, 10, QChar(u'0'));
    }
    return QStringLiteral("00");
}

QString MesCadena(const QString& numero)
{
    for (int i = 0; i < 12; ++i) {
        if (numero == QStringLiteral("%1").arg(i + 1, 2, 10, QChar(u'0')))
            return QString::fromLatin1(kMeses[i]);
    }
    return {};
}

int Edad(const QDateTime& nacimiento, const QDateTime& referencia)
{
    const QDate n = nacimiento.date(), r = referencia.date();
    int anios = r.year() - n.year();
    if (r.month() * 100 + r.day() < n.month() * 100 + n.day())
        --anios;
    return anios;
}

CPartesFecha::CPartesFecha(const QString& sFecha)
{
    const QDate fecha = Str2Time(sFecha).date();
    if (!fecha.isValid())
        return;
    sDia = QString::asprintf("%02d", fecha.day());
    sMes = QString::asprintf("%02d", fecha.month());
    sAnio = QString::asprintf("%04d", fecha.year());
}

QDateTime CPartesFecha::Fecha() const
{
    const QDate fecha(sAnio.toInt(), sMes.toInt(), sDia.toInt());
    return fecha.isValid() ? QDateTime(fecha, QTime(0, 0)) : QDateTime();
}
