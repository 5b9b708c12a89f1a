#include "view/controles/limiteentrada.h"

#include "foundation/codigos.h"
#include "view/controles/pitido.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace {

constexpr char kLimiteEntrada[] = "limiteEntrada";
// What a QLineEdit takes when nothing limits it.
constexpr int kSinMaximo = 32767;

// Whether the text would be cut inside a surrogate pair at `n`.
bool DentroDePar(const QString& sTexto, qsizetype n)
{
    return n > 0 && n < sTexto.size() && sTexto.at(n).isLowSurrogate() && sTexto.at(n - 1).isHighSurrogate();
}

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
        if (ContarCaracteres(sNuevo) <= m_nLimite)
            return;
        // The edit replaced sAnterior[nDelante, size - nDetras) by what it
        // inserted, which ends at the caret; neither end splits a character.
        const qsizetype nCursor = m_pEdit->cursorPosition();
        qsizetype nDetras = 0;
        while (nDetras < sAnterior.size() && nDetras < sNuevo.size() - nCursor
               && sAnterior.at(sAnterior.size() - 1 - nDetras) == sNuevo.at(sNuevo.size() - 1 - nDetras))
            ++nDetras;
        if (DentroDePar(sNuevo, sNuevo.size() - nDetras))
            --nDetras;
        qsizetype nDelante = 0;
        while (nDelante < sAnterior.size() - nDetras && nDelante < sNuevo.size() - nDetras
               && sAnterior.at(nDelante) == sNuevo.at(nDelante))
            ++nDelante;
        if (DentroDePar(sNuevo, nDelante))
            --nDelante;
        if (nDelante + nDetras == sNuevo.size())
            return; // it only deleted
        const QStringView delante = QStringView(sNuevo).left(nDelante);
        const QStringView detras = QStringView(sNuevo).right(nDetras);
        const qsizetype nCabe = m_nLimite - ContarCaracteres(delante) - ContarCaracteres(detras);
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
            QStringView insertado = QStringView(sNuevo).sliced(nDelante, sNuevo.size() - nDelante - nDetras);
            if (const qsizetype nCorte = CorteCaracteres(insertado, nCabe); nCorte >= 0)
                insertado = insertado.left(nCorte);
            m_pEdit->setText(delante.toString().append(insertado).append(detras));
            m_pEdit->setCursorPosition(int(nDelante + insertado.size()));
        }
        m_sTexto = m_pEdit->text();
    }

    QLineEdit* m_pEdit;
    int m_nLimite;
    // The text as it was before the edit that textEdited reports.
    QString m_sTexto;
};

} // namespace

void LimitarEntrada(QLineEdit& edit, int nLimite)
{
    new CLimiteEntrada(&edit, nLimite);
}

int LimiteEntrada(const QLineEdit& edit)
{
    if (const QVariant limite = edit.property(kLimiteEntrada); limite.isValid())
        return limite.toInt();
    return edit.maxLength() < kSinMaximo ? edit.maxLength() : 0;
}
