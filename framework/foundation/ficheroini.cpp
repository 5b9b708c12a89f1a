#include "foundation/ficheroini.h"

#include "foundation/tesalapp.h"
#include "foundation/textos.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <optional>

namespace {

const CRegistroTextos registro({
    {IDS_FICHERO_PREFERENCIAS, "ModSet.dat"},
    {IDS_SECCION_PREFERENCIAS, "Plorin"},
    {IDS_AVISO_ALT_FISICAS, "AvisoAltFisicas"},
    {IDS_PRESENTADOR_POR_DEFECTO, "PresentadorPorDefecto"},
    {IDS_NIF_PRESENTADOR_POR_DEFECTO, "NifPresentadorPorDefecto"},
    {IDS_MOSTRAR_INFO_VALIDACION, "MostrarInfoValidacion"},
});

// The reader's buffer, terminator included: values come back cut to 254.
constexpr qsizetype kTamBuffer = 255;

// Images of A..Z and 0..9; each table pairs its characters, so applying it
// twice gives the character back. Lower-case letters follow the upper-case
// table, which keeps names equal without regard to case after substitution.
constexpr char kMayusculas[] = "TULQXHRFVYSCNMWZDGKABIOEJP";
constexpr char kDigitos[] = "9857624310";

QChar sustituir(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return QChar(char16_t(kMayusculas[u - u'A']));
    if (u >= u'a' && u <= u'z')
        return QChar(char16_t(kMayusculas[u - u'a'] - 'A' + 'a'));
    if (u >= u'0' && u <= u'9')
        return QChar(char16_t(kDigitos[u - u'0']));
    switch (u) {
    case u':': return u'+';
    case u'+': return u':';
    case u'-': return u'\\';
    case u'\\': return u'-';
    default: return c;
    }
}

bool mismoNombre(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The name of the section the line opens, if it opens one.
std::optional<QString> nombreSeccion(const QString& linea)
{
    const QString texto = linea.trimmed();
    const qsizetype cierre = texto.indexOf(u']');
    if (!texto.startsWith(u'[') || cierre < 0)
        return std::nullopt;
    return texto.mid(1, cierre - 1).trimmed();
}

// The key of an entry line, if the line is an entry.
std::optional<QString> claveEntrada(const QString& linea)
{
    const qsizetype igual = linea.indexOf(u'=');
    if (igual < 0)
        return std::nullopt;
    return linea.left(igual).trimmed();
}

QString valorEntrada(const QString& linea)
{
    return linea.mid(linea.indexOf(u'=') + 1).trimmed();
}

// The lines of the file, none when it does not exist; nothing when it exists
// but cannot be read.
std::optional<QStringList> leerLineas(const QString& ruta)
{
    QFile fichero(ruta);
    if (!fichero.exists())
        return QStringList();
    if (!fichero.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList lineas = QString::fromUtf8(fichero.readAll()).split(u'\n');
    if (lineas.last().isEmpty())
        lineas.removeLast();
    for (QString& linea : lineas) {
        if (linea.endsWith(u'\r'))
            linea.chop(1);
    }
    return lineas;
}

// Where an entry is, or goes: the first section of that name, its first entry
// with that key, and the line after the section's last non-blank line.
struct Posicion
{
    qsizetype seccion = -1;
    qsizetype clave = -1;
    qsizetype fin = -1;
};

Posicion buscar(const QStringList& lineas, const QString& clave, const QString& seccion)
{
    Posicion p;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        if (const auto nombre = nombreSeccion(lineas[i])) {
            if (p.seccion >= 0)
                break;
            if (mismoNombre(*nombre, seccion)) {
                p.seccion = i;
                p.fin = i + 1;
            }
            continue;
        }
        if (p.seccion < 0)
            continue;
        if (!lineas[i].trimmed().isEmpty())
            p.fin = i + 1;
        const auto nombreClave = claveEntrada(lineas[i]);
        if (p.clave < 0 && nombreClave && mismoNombre(*nombreClave, clave))
            p.clave = i;
    }
    return p;
}

} // namespace

CFicheroIni::CFicheroIni(const QString& ruta)
    : m_strRuta(ruta)
{
}

QString CFicheroIni::LeerValor(const QString& clave, const QString& seccion)
{
    QString valor;
    if (const auto lineas = leerLineas(m_strRuta)) {
        const Posicion p = buscar(*lineas, clave, seccion);
        if (p.clave >= 0)
            valor = valorEntrada(lineas->at(p.clave)).left(kTamBuffer - 1);
    }
    m_nResultado = int(valor.size());
    return valor;
}

int CFicheroIni::EscribirValor(const QString& valor, const QString& clave, const QString& seccion)
{
    m_nResultado = 0;
    auto lineas = leerLineas(m_strRuta);
    if (!lineas)
        return m_nResultado;

    // A line break would end the entry there and start others of its own.
    QString linea = valor;
    linea.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    const QString entrada = clave + u'=' + linea;
    const Posicion p = buscar(*lineas, clave, seccion);
    if (p.clave >= 0) {
        (*lineas)[p.clave] = entrada;
    } else if (p.seccion >= 0) {
        lineas->insert(p.fin, entrada);
    } else {
        lineas->append(u'[' + seccion + u']');
        lineas->append(entrada);
    }

    // Written aside and moved into place, so a failed write leaves the old
    // preferences intact.
    QSaveFile fichero(m_strRuta);
    if (fichero.open(QIODevice::WriteOnly)) {
        fichero.write((lineas->join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        m_nResultado = fichero.commit() ? 1 : 0;
    }
    return m_nResultado;
}

CFicheroIniCifrado::CFicheroIniCifrado(const QString& ruta)
    : CFicheroIni(ruta)
{
}

int CFicheroIniCifrado::EscribirValorCifrado(const QString& valor, const QString& clave,
                                             const QString& seccion)
{
    return EscribirValor(Cifrar(valor), Cifrar(clave), Cifrar(seccion));
}

QString CFicheroIniCifrado::LeerValorCifrado(const QString& clave, const QString& seccion)
{
    return Descifrar(LeerValor(Cifrar(clave), Cifrar(seccion)));
}

QString CFicheroIniCifrado::Cifrar(const QString& texto)
{
    QString resultado = texto;
    for (QChar& c : resultado)
        c = sustituir(c);
    return resultado;
}

QString CFicheroIniCifrado::Descifrar(const QString& texto)
{
    return Cifrar(texto);
}

namespace {
CFicheroIniCifrado ficheroPreferencias()
{
    const CTesalApp* app = CTesalApp::Actual();
    return CFicheroIniCifrado(app ? app->GetRutaFicheroIni() : QString());
}
} // namespace

QString LeerPreferencia(const QString& clave)
{
    return ficheroPreferencias().LeerValorCifrado(clave, CargarTexto(IDS_SECCION_PREFERENCIAS));
}

int EscribirPreferencia(const QString& valor, const QString& clave)
{
    return ficheroPreferencias().EscribirValorCifrado(valor, clave, CargarTexto(IDS_SECCION_PREFERENCIAS));
}
