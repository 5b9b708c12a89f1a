#pragma once

#include <QRect>
#include <QString>
#include <QStyle>

class QAbstractButton;
class QDialog;
class QLabel;
class QPixmap;
class QWidget;

// Lays a dialog out as its template did: the template's font
// ("MS Sans Serif" 8), its number as the dialog's object name, its caption
// and fixed size, and control positions in dialog units of that font (a
// quarter of its average character width across, an eighth of its height
// down). The face that stands in for the template's is a little wider in
// places: as the dialog shows, and whenever a text changes while it shows,
// a label, check box or radio button whose one-line text needs more room
// than it has grows toward where its text runs, into the free room beside
// it (up to the next control, the edge of the frame round it or of the
// dialog), as far as its text needs.
class CPlantillaDialogo
{
public:
    CPlantillaDialogo(QDialog& dialogo, int nIdd, const QString& sTitulo, int nAncho, int nAlto);
    // The same template for the controls of one part of the dialog, placed
    // already: they become children of `parte` and stand where the template
    // puts them in the dialog.
    CPlantillaDialogo(const CPlantillaDialogo& plantilla, QWidget& parte);

    QRect Rect(int x, int y, int nAncho, int nAlto) const;

    // Makes the control a child of the dialog (of the part) at that place; a
    // control number other than 0 becomes its object name.
    void Colocar(QWidget& control, int nId, int x, int y, int nAncho, int nAlto) const;

    // The pieces of a form window, at the heights its template gives them: a
    // one-line label (set 2 units lower, to stand level with the field
    // beside it), a push button, and a label with its field just after it.
    void ColocarRotulo(QLabel& etiqueta, const QString& sTexto, int x, int y, int nAncho) const;
    void ColocarBoton(QAbstractButton& boton, int nId, const QString& sTexto, int x, int y, int nAncho) const;
    void ColocarCampo(QLabel& etiqueta, const QString& sRotulo, QWidget& control, int nId, int x, int y,
                      int nAnchoRotulo, int nAncho) const;

    // A picture at its own size, its top-left corner at that place.
    void ColocarImagen(QLabel& imagen, int nId, const QPixmap& pixmap, int x, int y) const;

    // The icon of a notice, by default the information icon.
    void ColocarIcono(QLabel& icono, int x, int y,
                      QStyle::StandardPixmap tipo = QStyle::SP_MessageBoxInformation) const;

    // The width a label, check box or radio button needs to show its text on
    // one line; 0 for another control, or a label that wraps its text.
    static int AnchoTexto(const QWidget& control);
    // The height a label's plain text takes, broken into lines at that
    // width, or only at its line breaks with a width of 0: the font's height
    // a line, the space between lines aside.
    static int AltoTexto(const QLabel& etiqueta, const QString& sTexto, int nAncho);

private:
    QWidget& m_padre;
    // Where the parent stands in the dialog.
    QPoint m_origen;
    int m_nBaseX;
    int m_nBaseY;
};
