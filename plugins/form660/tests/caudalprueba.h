#pragma once

#include "vistasprueba.h"

#include "form660/vistascaudalpelvan.h"

#include <QComboBox>
#include <QTest>

// What the user does in the list dialog that is open: press a button while
// it is enabled, choose an entry of a drop list by its text, type into an
// edit.
namespace DialogoAbierto {

inline QWidget* Control(int nId)
{
    QWidget* pDialogo = QApplication::activeModalWidget();
    return pDialogo ? pDialogo->findChild<QWidget*>(QString::number(nId)) : nullptr;
}

inline void Pulsar(int nId)
{
    auto* pBoton = qobject_cast<QAbstractButton*>(Control(nId));
    ASSERT_TRUE(pBoton && pBoton->isEnabled()) << nId;
    pBoton->click();
}

// The first entry that holds the text.
inline void Elegir(int nId, const QString& sTexto)
{
    auto* pCombo = qobject_cast<QComboBox*>(Control(nId));
    ASSERT_NE(pCombo, nullptr) << nId;
    const int n = pCombo->findText(sTexto, Qt::MatchContains);
    ASSERT_GE(n, 0) << sTexto.toStdString();
    pCombo->setCurrentIndex(n);
    emit pCombo->activated(n);
}

inline void Teclear(int nId, const QString& sTexto)
{
    auto* pEdit = qobject_cast<QLineEdit*>(Control(nId));
    ASSERT_NE(pEdit, nullptr) << nId;
    pEdit->clear();
    QTest::keyClicks(pEdit, sTexto);
}

} // namespace DialogoAbierto

// The estate pages of a new declaration in a form window.
class CCaudalPelvanTest : public CVistasPelvanTest
{
protected:
    // A taxpayer of the declaration in the first slot of annex 1, heir with
    // that kinship.
    void Heredero(const QString& sNif, const QString& sParentesco = QStringLiteral("HI"))
    {
        bd.Fila(QStringLiteral("PAINTERVIN"),
                {"CDINTERVIN", "CDDECLAR", "CDROL", "DENIF", "DENOMBRE", "NUMORDEN", "CDTITSUC", "CDPARENT"},
                {QStringLiteral("000000001"), doc.GetCodDeclar(), QStringLiteral("Sujeto Pasivo"), sNif,
                 QStringLiteral("GARCIA#LOPEZ#ANA"), 1, QStringLiteral("H"), sParentesco});
        doc.SetCasilla(87, 0, sNif);
        doc.SetCasilla(88, 0, QStringLiteral("GARCIA#LOPEZ#ANA"));
        // Page 1, on screen, shows them, so that leaving it keeps them.
        doc.RefrescarPagina();
    }
};
