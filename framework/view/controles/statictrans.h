#pragma once

#include "view/controles/controltrans.h"

#include <QFont>
#include <QLabel>

// Static texts of the pages, drawn over the page picture like CEditTrans.
// Both show plain text, wrapped at word ends from the top-left corner, as a
// page static does.

// A static that can space its text out into printed character boxes.
class CStaticTrans : public CControlTrans<QLabel>
{
    Q_OBJECT

public:
    explicit CStaticTrans(QWidget* parent = nullptr);

    // As CEditTrans::FijarCadena and CEditTrans::ObtenerCadena.
    void FijarCadena(const QString& texto);
    QString ObtenerCadena() const;

    int m_nEspacios = 0;
    int m_nMedioHueco = -1;
    // Whether the disabled band is drawn while transparent and disabled.
    bool m_bDibujarBanda = true;

protected:
    bool DibujaBanda() const override { return m_bDibujarBanda; }
};

// A static whose font and colour are chosen by a key: the page titles and
// the data-protection legend.
class CStaticTransBold : public CControlTrans<QLabel>
{
    Q_OBJECT

public:
    explicit CStaticTransBold(QWidget* parent = nullptr);

    // That font; a null pointer changes nothing.
    void Cambiar_Fuente(const QFont* fuente);
    // A font of that height, weight and Windows face (see CrearFuente).
    void Cambiar_Fuente(int alto, int peso, const QString& cara);
    // By key: "LPD_TEXTO" 10-high italic legend face, the three page-specific
    // legend keys the same 8 high, both in the legend's blue; any other key
    // (the two title keys, the empty key) 14-high bold Arial in black.
    void Cambiar_Fuente(const QString& clave);
};
