#pragma once

#include <QString>
#include <QStringList>

// While an object of this class lives, the database errors that
// CExcepcionDao::Traducir would show are kept instead, each text once, so
// that an operation made of many reads (the open of a declaration) tells
// the user once what went wrong and what became of it. They nest: an inner
// one hands what it kept to the one around it, which tells it. Only the
// user-interface thread keeps errors so.
class CErroresDiferidos
{
public:
    CErroresDiferidos();
    // Shows what is still kept, as Terminar with no outcome does.
    ~CErroresDiferidos();
    CErroresDiferidos(const CErroresDiferidos&) = delete;
    CErroresDiferidos& operator=(const CErroresDiferidos&) = delete;

    // The innermost one alive on this thread; null when none.
    static CErroresDiferidos* Actual();
    // Whether any one alive on this thread has kept an error: the command
    // running has met a database that fails.
    static bool HayErroresEnCurso();

    // Keeps an error's text, unless the same text is kept already. One the
    // user was told already (`bDicho`) counts as an error and is not kept.
    void Anotar(const QString& sTexto, bool bDicho = false);
    bool HayErrores() const { return m_bErrores; }

    // Ends the keeping. The outermost shows the texts kept, followed by
    // `sDesenlace` (what became of the operation), in one message with the
    // error icon; nothing when there was no error, or when every error was
    // one the user was told already. An inner one hands its
    // errors to the one around it and leaves the outcome to it.
    void Terminar(const QString& sDesenlace);

private:
    CErroresDiferidos* m_pExterior;
    QStringList m_aTextos;
    bool m_bErrores = false;
    bool m_bTerminado = false;
};

// While an object of this class lives, it notes whether CExcepcionDao
// translated a database error on this thread, shown at once or kept: a
// command learns whether the window it gave the user met one. They nest,
// each noting.
class CTestigoErrores
{
public:
    CTestigoErrores();
    ~CTestigoErrores();
    CTestigoErrores(const CTestigoErrores&) = delete;
    CTestigoErrores& operator=(const CTestigoErrores&) = delete;

    // Notes an error in every one alive on this thread.
    static void Notar();
    bool HayErrores() const { return m_bErrores; }

private:
    CTestigoErrores* m_pExterior;
    bool m_bErrores = false;
};
