#include "view/pagina/plantillapagina.h"

#include "view/controles/pitido.h"
#include "view/controles/validadormayusculas.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace EstiloPlantilla;

namespace {

// A limit on what is typed into an edit: a key that would type a character
// past it beeps and types nothing, unless it replaces a selection. Unlike a
// maximum length it leaves alone a longer text that the edit is given.
class CLimiteTecleo : public QObject
{
public:
    CLimiteTecleo(QLineEdit* pEdit, int nLimite)
        : QObject(pEdit)
        , m_pEdit(pEdit)
        , m_nLimite(nLimite)
    {
        pEdit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* pObjeto, QEvent* pEvento) override
    {
        if (pObjeto != m_pEdit || pEvento->type() != QEvent::KeyPress)
            return false;
        const auto* pTecla = static_cast<const QKeyEvent*>(pEvento);
        const QString sTexto = pTecla->text();
        if (sTexto.isEmpty() || sTexto.at(0).unicode() < 0x20 || sTexto.at(0) == QChar(0x7f)
            || (pTecla->modifiers() & Qt::ControlModifier))
            return false;
        if (m_pEdit->text().size() - m_pEdit->selectedText().size() < m_nLimite)
            return false;
        Pitido();
        return true;
    }

private:
    QLineEdit* m_pEdit;
    int m_nLimite;
};

} // namespace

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
                new CLimiteTecleo(pEdit, c.nLimite);
        } else if (auto* pStatic = qobject_cast<QLabel*>(pControl); pStatic && (c.nEstilo & kCentro)) {
            pStatic->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
        if (c.nEstilo & (kInhabilitado | kOculto))
            pControl->setEnabled(false);
    }
}
