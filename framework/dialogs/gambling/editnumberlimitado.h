#pragma once

#include "view/controles/editnumber.h"

// A whole-number edit in which at most `nMaxTecleo` characters can be typed
// (the limit refuses a key with a beep). Unlike a maximum length it does not
// cut the number it shows with group separators once left ("10.000").
class CEditNumberLimitado : public CEditNumber
{
public:
    explicit CEditNumberLimitado(int nMaxTecleo, QWidget* parent = nullptr);

protected:
    QChar FiltrarCaracter(QChar c) override;

private:
    int m_nMaxTecleo;
};
