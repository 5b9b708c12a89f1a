/*
 * Prepares two kinds of page label and sets their text, font and colour. CStaticTrans keeps its
 * text already spaced out and removes the spacing when read, while CStaticTransBold turns a key
 * into a font and colour.
 */
#include "view/controles/statictrans.h"

#include "foundation/constantes.h"
#include "view/fuentes.h"

namespace {

void PrepararEstatico(QLabel* estatico)
{
    // Plain text keeps QLabel from taking a text that looks like markup for rich text.
    estatico->setTextFormat(Qt::PlainText);
    estatico->setWordWrap(true);
    estatico->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

struct FuentePorClave
{
    const char* cara;
    int alto;
    int peso;
    bool cursiva;
    QColor color;
};

FuentePorClave FuenteDeClave(const QString& clave)
{
    static const QColor kAzulLeyenda(0x35, 0x39, 0x92);
    // Weight 0 becomes 400 in CrearFuente, and this face, absent from its substitution table,
    // comes out as the default one.
    if (clave == CONST_LPD_TEXTO)
        return {"Myriad Web Pro", 10, 0, true, kAzulLeyenda};
    if (clave == CONST_LPD_TEXTO_039P1 || clave == CONST_LPD_TEXTO_A65P1 || clave == CONST_LPD_TEXTO_670A1)
        return {"Myriad Web Pro", 8, 0, true, kAzulLeyenda};
    return {"Arial", 14, 700, false, Qt::black};
}

} // namespace

CStaticTrans::CStaticTrans(QWidget* parent)
    : CControlTrans<QLabel>(parent)
{
    PrepararEstatico(this);
}

void CStaticTrans::FijarCadena(const QString& texto)
{
    setText(EspaciarCadena(texto, m_nEspacios, m_nMedioHueco));
}

QString CStaticTrans::ObtenerCadena() const
{
    // Uses the current spacing members, so they must not change between FijarCadena and this call.
    return QuitarEspaciado(text(), m_nEspacios, m_nMedioHueco);
}

CStaticTransBold::CStaticTransBold(QWidget* parent)
    : CControlTrans<QLabel>(parent)
{
    PrepararEstatico(this);
}

void CStaticTransBold::Cambiar_Fuente(const QFont* fuente)
{
    if (fuente)
        setFont(*fuente);
}

void CStaticTransBold::Cambiar_Fuente(int alto, int peso, const QString& cara)
{
    setFont(CrearFuente(cara, alto, peso));
}

// Unlike the other two overloads, this one also sets the text colour.
void CStaticTransBold::Cambiar_Fuente(const QString& clave)
{
    const FuentePorClave f = FuenteDeClave(clave);
    setFont(CrearFuente(QString::fromLatin1(f.cara), f.alto, f.peso, f.cursiva));
    SetTextColor(f.color);
}
