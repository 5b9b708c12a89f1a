#include "view/pagina/plantillapagina.h"

#include "view/controles/pitido.h"
#include "view/controles/validadormayusculas.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

using namespace EstiloPlantilla;

namespace {

constexpr char kLimiteEntrada[] = "limiteEntrada";
// What a QLineEdit takes when nothing limits it.
constexpr int kSinMaximo = 32767;

// A limit on what the user enters into an edit (typing, pasting, dropping,
// the context menu): an edit that would leave the text longer than the limit
// keeps only as much of what it inserts as fits, and beeps; when nothing
// fits, the text, caret and selection stay as they were. Deleting is never
// refused. Unlike a maximum length it leaves alone a longer text that the
// program gives the edit.
class CLimiteEntrada : public QObject
{
public:
    CLimiteEntrada(QLineEdit* pEdit, int nLimite)
        : QObject(pEdit)
        , m_pEdit(pEdit)
        , m_nLimite(nLimite)
        , m_sTexto(pEdit->text())
    {
        pEdit->setProperty(kLimiteEntrada, nLimite);
        // textEdited comes before the textChanged of the same edit: the text
        // kept is still the one before it.
        connect(pEdit, &QLineEdit::textEdited, this, &CLimiteEntrada::Revisar);
        connect(pEdit, &QLineEdit::textChanged, this, [this] { m_sTexto = m_pEdit->text(); });
    }

private:
    void Revisar(const QString& sNuevo)
    {
        const QString sAnterior = m_sTexto;
        if (sNuevo.size() <= m_nLimite)
            return;
        // The edit replaced sAnterior[nDelante, size - nDetras) by what it
        // inserted, which ends at the caret.
        const qsizetype nCursor = m_pEdit->cursorPosition();
        qsizetype nDetras = 0;
        while (nDetras < sAnterior.size() && nDetras < sNuevo.size() - nCursor
               && sAnterior.at(sAnterior.size() - 1 - nDetras) == sNuevo.at(sNuevo.size() - 1 - nDetras))
            ++nDetras;
        qsizetype nDelante = 0;
        while (nDelante < sAnterior.size() - nDetras && nDelante < sNuevo.size() - nDetras
               && sAnterior.at(nDelante) == sNuevo.at(nDelante))
            ++nDelante;
        if (nDelante + nDetras == sNuevo.size())
            return; // it only deleted
        const qsizetype nCabe = m_nLimite - (nDelante + nDetras);
        Pitido();
        // The edit's textChanged for this edit follows once this returns (its
        // argument the uncut text, text() the corrected one): the correction
        // sends no second one.
        const QSignalBlocker bloqueo(m_pEdit);
        if (nCabe <= 0) {
            m_pEdit->setText(sAnterior);
            const qsizetype nQuitados = sAnterior.size() - nDelante - nDetras;
            if (nQuitados > 0)
                m_pEdit->setSelection(int(nDelante), int(nQuitados));
            else
                m_pEdit->setCursorPosition(int(nDelante));
        } else {
            m_pEdit->setText(sNuevo.left(nDelante + nCabe) + sNuevo.right(nDetras));
            m_pEdit->setCursorPosition(int(nDelante + nCabe));
        }
        m_sTexto = m_pEdit->text();
    }

    QLineEdit* m_pEdit;
    int m_nLimite;
    // The text as it was before the edit that textEdited reports.
    QString m_sTexto;
};

} // namespace

int LimiteEntrada(const QLineEdit& edit)
{
    if (const QVariant limite = edit.property(kLimiteEntrada); limite.isValid())
        return limite.toInt();
    return edit.maxLength() < kSinMaximo ? edit.maxLength() : 0;
}

QList<stControlPagina> Declaracion(std::span<const stControlPlantilla> plantilla)
{
    QList<stControlPagina> controles;
    controles.reserve(qsizetype(plantilla.size()));
    for (const stControlPlantilla& c : plantilla) {
        stControlPagina control;
        control.nId = c.nId;
        control.nCasilla = c.nCasilla;
        control.tipo = c.tipo;
        control.rect = RectPlantilla(c.rect.x(), c.rect.y(), c.rect.width(), c.rect.height());
        if (c.pszRotulo)
            control.sRotulo = QString::fromUtf8(c.pszRotulo);
        control.bOculto = (c.nEstilo & kOculto) != 0;
        controles << control;
    }
    return controles;
}

void AplicarPlantilla(CTesalView& vista, std::span<const stControlPlantilla> plantilla)
{
    for (const stControlPlantilla& c : plantilla) {
        QWidget* pControl = vista.Control(c.nId);
        if (!pControl)
            continue;
        if (auto* pEdit = qobject_cast<QLineEdit*>(pControl)) {
            if (c.nEstilo & kMayus)
                pEdit->setValidator(new CValidadorMayusculas(pEdit));
            if (c.nEstilo & kCentro)
                pEdit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            else if (c.nEstilo & (kDerecha | kDerechaEnPantalla))
                pEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c.nEstilo & kDerechaEnPantalla)
                pEdit->setProperty(kImprimirIzquierda, true);
            if (c.nLimite > 0)
                new CLimiteEntrada(pEdit, c.nLimite);
        } else if (auto* pStatic = qobject_cast<QLabel*>(pControl); pStatic && (c.nEstilo & kCentro)) {
            pStatic->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
        if (c.nEstilo & (kInhabilitado | kOculto))
            pControl->setEnabled(false);
    }
}
