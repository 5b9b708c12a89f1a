/*
 * Turns a page's dialog template into what a view needs: first the declaration it creates its
 * controls from, then, once they exist, the styles, limits and states set on them. Both steps read
 * the same table, and the second finds each control by the number the first one declared.
 */
#include "view/pagina/plantillapagina.h"

#include "view/controles/validadormayusculas.h"

#include <QLabel>
#include <QLineEdit>

using namespace EstiloPlantilla;

QList<stControlPagina> Declaracion(std::span<const stControlPlantilla> plantilla)
{
    QList<stControlPagina> controles;
    controles.reserve(qsizetype(plantilla.size()));
    for (const stControlPlantilla& c : plantilla) {
        stControlPagina control;
        control.nId = c.nId;
        control.nCasilla = c.nCasilla;
        control.tipo = c.tipo;
        // Integer division drops fractions: a template rectangle of 10, 8, 40, 12 becomes 15, 13,
        // 60, 19.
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
        // A Bloque entry has a number but no control, so the lookup gives null.
        if (!pControl)
            continue;
        if (auto* pEdit = qobject_cast<QLineEdit*>(pControl)) {
            if (c.nEstilo & kMayus)
                pEdit->setValidator(new CValidadorMayusculas(pEdit));
            // Centring wins over both right-aligned styles.
            if (c.nEstilo & kCentro)
                pEdit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            else if (c.nEstilo & (kDerecha | kDerechaEnPantalla))
                pEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c.nEstilo & kDerechaEnPantalla)
                pEdit->setProperty(kImprimirIzquierda, true);
            if (c.nLimite > 0)
                vista.LimitarCasilla(c.nId, c.nLimite);
        } else if (auto* pStatic = qobject_cast<QLabel*>(pControl); pStatic && (c.nEstilo & kCentro)) {
            pStatic->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
        // Hiding was done at creation, from bOculto; here the control is only disabled.
        if (c.nEstilo & (kInhabilitado | kOculto))
            pControl->setEnabled(false);
    }
}
