/*
 * Fills a form's boxes from an XML file in two passes of the same walker. Recorrer keeps a stack
 * of the open elements and reports a leaf when it closes; the first pass has no receiver and only
 * finds out whether the file is refused, the second hands the leaves to the document. For each
 * value Importar notes which boxes were written, compares them with their limits and undoes the
 * whole value when one is exceeded. The document's write counter tells whether the form took the
 * value.
 */
#include "document/importacioncasillasxml.h"

#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "services/lectorxmlseguro.h"

#include <QFile>
#include <QList>
#include <QSet>
#include <algorithm>
#include <functional>

namespace {

// The form's number: the first three characters of a model key.
QString Formulario(const QString& sModelo)
{
    return sModelo.left(3);
}

// The box writes of one value noted, for as long as it is handed to the form.
class CNotasEscrituras
{
public:
    CNotasEscrituras(CTesalDoc& doc, QList<CTesalDoc::stEscrituraCasilla>& aNotas)
        : m_doc(doc)
    {
        // The document is given a pointer to the caller's list, so the list must outlive this
        // object.
        m_doc.AnotarEscrituras(&aNotas);
    }
    ~CNotasEscrituras() { m_doc.AnotarEscrituras(nullptr); }
    CNotasEscrituras(const CNotasEscrituras&) = delete;
    CNotasEscrituras& operator=(const CNotasEscrituras&) = delete;

private:
    CTesalDoc& m_doc;
};

using Valor = std::function<void(const QString& sGrupo, const QString& sElemento, const QString& sTexto)>;

// Walks the file and hands every element with text and no element of its
// own to `valor`, with the name of the element around it (empty around the
// document element). False, with the reason, when the file is refused.
bool Recorrer(const QString& sRuta, const QString& sModelo, const Valor& valor, QString& sError)
{
    QFile fichero(sRuta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        sError = QStringLiteral("No se ha podido abrir el fichero: %1.").arg(fichero.errorString());
        return false;
    }
    struct stAbierto
    {
        QString sNombre;
        // Set once a child element opens; from then on the element is a group and its own text is
        // not used.
        bool bElementos = false;
        QString sTexto;
    };
    QList<stAbierto> pila;
    CLectorXmlSeguro lector(fichero);
    for (;;) {
        switch (lector.Siguiente()) {
        case QXmlStreamReader::StartElement: {
            const QXmlStreamReader& xml = lector.Xml();
            if (pila.isEmpty()) {
                // Read from the document element alone, as the stack is empty just there. A file
                // without the attribute is accepted.
                const QString sDelFichero = xml.attributes().value(QStringLiteral("modelo")).toString();
                if (!sDelFichero.isEmpty() && Formulario(sDelFichero) != Formulario(sModelo)) {
                    sError = QStringLiteral("El fichero es del modelo %1 y la declaración abierta del modelo %2.")
                                 .arg(sDelFichero, sModelo);
                    return false;
                }
            } else {
                pila.last().bElementos = true;
            }
            pila.append({xml.name().toString(), false, QString()});
            break;
        }
        case QXmlStreamReader::Characters: {
            if (pila.isEmpty() || pila.last().bElementos)
                break;
            stAbierto& abierto = pila.last();
            // One value can arrive in several pieces, for instance around a CDATA section, so the
            // limit is on their sum.
            if (abierto.sTexto.size() + lector.Xml().text().size() > CLectorXmlSeguro::kLongitudMaxima) {
                lector.Fallar(QStringLiteral("El valor del elemento %1 pasa de %2 caracteres")
                                  .arg(abierto.sNombre)
                                  .arg(CLectorXmlSeguro::kLongitudMaxima));
                break;
            }
            abierto.sTexto += lector.Xml().text();
            break;
        }
        case QXmlStreamReader::EndElement: {
            // Popped first, so the stack then holds only the elements around it. For Marca inside
            // Vehiculos inside the document element two remain and the group is Vehiculos;
            // directly inside the document element one remains and the group is empty. An element
            // closed without text is handed on as an empty value.
            const stAbierto cerrado = pila.takeLast();
            if (!cerrado.bElementos && !pila.isEmpty() && valor)
                valor(pila.size() > 1 ? pila.last().sNombre : QString(), cerrado.sNombre, cerrado.sTexto);
            break;
        }
        case QXmlStreamReader::EndDocument: return true;
        case QXmlStreamReader::Invalid:
            sError = lector.Error();
            return false;
        default: break;
        }
    }
}

} // namespace

int CImportacionCasillasXml::Importar(CTesalDoc& doc, const QString& sRuta, QString& sError, QStringList& aRechazados,
                                      QStringList& aRepetidos)
{
    aRechazados.clear();
    aRepetidos.clear();
    const QString sModelo = doc.GetCodModelo();
    // The empty receiver makes this pass a trial, so a fault near the end of the file is found
    // before a box is touched.
    if (!Recorrer(sRuta, sModelo, {}, sError))
        return -1;
    int nTomados = 0;
    QSet<std::pair<QString, QString>> vistos;
    const bool bLeido = Recorrer(
        sRuta, sModelo,
        [&](const QString& sGrupo, const QString& sElemento, const QString& sTexto) {
            const QString sNombre = sGrupo.isEmpty() ? sElemento : sGrupo + u'/' + sElemento;
            // A value given again is the same box's: the first one counts.
            if (const qsizetype nVistos = vistos.size(); vistos.insert({sGrupo, sElemento}), vistos.size() == nVistos) {
                // The set did not grow, so the pair was already in it. However often it comes
                // back, its name is listed once.
                if (!aRepetidos.contains(sNombre))
                    aRepetidos << sNombre;
                return;
            }
            const quint64 nAntes = doc.GetEscriturasCasillas();
            // Declared outside the block below because it is read after the noting has stopped;
            // with noting still on, undoing could add to the very list being undone.
            QList<CTesalDoc::stEscrituraCasilla> aNotas;
            {
                const CNotasEscrituras notas(doc, aNotas);
                doc.SetCasillaXSD(sElemento, 0, sTexto);
                if (!sGrupo.isEmpty())
                    doc.SetCasillaXSD(sGrupo, sElemento, sTexto);
            }
            // The boxes written with more than they take, by what they take,
            // in the order met.
            QList<std::pair<QString, QStringList>> excedidas;
            for (const CTesalDoc::stEscrituraCasilla& nota : std::as_const(aNotas)) {
                // An empty text means the value fits. Otherwise the text is the grouping key, so
                // boxes with the same limit share one clause of the message.
                const QString sLimite = doc.LimiteCasilla(nota.nPagina, nota.nCasilla)
                                            .Exceso(nota.nCaracteres, doc.GetCasilla(nota.nCasilla, nota.nPagina));
                if (sLimite.isEmpty())
                    continue;
                auto it = std::find_if(excedidas.begin(), excedidas.end(),
                                       [&](const auto& excedida) { return excedida.first == sLimite; });
                if (it == excedidas.end())
                    it = excedidas.insert(excedidas.end(), {sLimite, {}});
                // A box written more than once, say by both SetCasillaXSD calls, is named once.
                if (const QString sCasilla = QString::number(nota.nCasilla); !it->second.contains(sCasilla))
                    it->second << sCasilla;
            }
            if (!excedidas.isEmpty()) {
                // One box over its limit takes back the writes noted for this value in the other
                // boxes too.
                doc.DeshacerEscrituras(aNotas);
                QStringList aLimites;
                for (const auto& [sLimite, aCasillas] : std::as_const(excedidas))
                    aLimites << (aCasillas.size() == 1 ? QStringLiteral("la casilla %1 guarda como mucho %2")
                                                       : QStringLiteral("las casillas %1 guardan como mucho %2"))
                                    .arg(aCasillas.join(QLatin1String(", ")), sLimite);
                aRechazados << QStringLiteral("El elemento %1 trae un valor de %2 caracteres, y %3: no se ha importado.")
                                   .arg(sNombre)
                                   .arg(ContarCaracteres(sTexto))
                                   .arg(aLimites.join(QLatin1String(" y ")));
            } else if (doc.GetEscriturasCasillas() != nAntes) {
                // Counts the value once, however many boxes it reached; a name the form ignores
                // leaves the counter still and is not counted.
                ++nTomados;
            }
        },
        sError);
    return bLeido ? nTomados : -1;
}
