#pragma once

#include <QValidator>

// Turns what is typed into upper case, as the upper-case edits of the
// templates do; a text the program sets is left as it is.
class CValidadorMayusculas : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& texto, int&) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};
