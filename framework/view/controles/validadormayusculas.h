#pragma once

#include <QValidator>

// Turns what is typed into upper case, as the upper-case edits of the
// templates do. A text the program sets shows in upper case too; the page
// stores it back as it was (CTesalView::SalvarControlCasilla).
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
