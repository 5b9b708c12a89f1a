#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <climits>

// How many heirs of one kind a succession case admits.
struct CCuentaHerederos
{
    int nMinimo = 0;
    int nMaximo = INT_MAX;

    constexpr bool Admite(int n) const { return n >= nMinimo && n <= nMaximo; }
};

inline constexpr CCuentaHerederos kNinguno{0, 0};
inline constexpr CCuentaHerederos kUno{1, 1};
inline constexpr CCuentaHerederos kAlMenosUno{1, INT_MAX};
inline constexpr CCuentaHerederos kAlMenosDos{2, INT_MAX};
inline constexpr CCuentaHerederos kCualquiera{0, INT_MAX};

// The heirs of a declaration counted by kinship ("HI", "NI", "PA" or "MA",
// "HE", "SO", "CO", any other code) and, apart, by the title "H".
struct CContadoresParentesco
{
    int nHijos = 0;
    int nNietos = 0;
    int nPadres = 0;
    int nHermanos = 0;
    int nSobrinos = 0;
    int nConyuges = 0;
    int nOtros = 0;
    int nHerederos = 0;
};

// The portion of each kinship group, in percent of the estate; -1 where the
// case gives none.
struct CPorcionesParentesco
{
    double dHijos = -1;
    double dConyuge = -1;
    double dNietos = -1;
    double dPadres = -1;
    double dHermanos = -1;
    double dSobrinos = -1;
    // Per heir by title, in the testate cases 0 and 1.
    double dHerederos = -1;
};

// When the heirs fit a succession case: a bound on every count, any number
// where the case says nothing.
struct CReglaParentesco
{
    CCuentaHerederos hijos;
    CCuentaHerederos nietos;
    CCuentaHerederos padres;
    CCuentaHerederos hermanos;
    CCuentaHerederos sobrinos;
    CCuentaHerederos conyuges;
    CCuentaHerederos otros;
    CCuentaHerederos herederos;

    bool Cumple(const CContadoresParentesco& c) const;
};

// A rule on the family alone, in the order children, grandchildren,
// parents, siblings, nephews and nieces, spouses.
constexpr CReglaParentesco ReglaFamilia(CCuentaHerederos hijos, CCuentaHerederos nietos, CCuentaHerederos padres,
                                        CCuentaHerederos hermanos, CCuentaHerederos sobrinos, CCuentaHerederos conyuges)
{
    return {hijos, nietos, padres, hermanos, sobrinos, conyuges, kCualquiera, kCualquiera};
}

// A rule on the heirs by title alone.
constexpr CReglaParentesco ReglaHerederos(CCuentaHerederos herederos)
{
    return {kCualquiera, kCualquiera, kCualquiera, kCualquiera, kCualquiera, kCualquiera, kCualquiera, herederos};
}

// The hereditary portions of a succession declaration: its heirs (the
// taxpayers and other acquirers of PAINTERVIN with title "H"), counted by
// kinship, the intestate case their counts alone decide, and the portion in
// percent of the estate of every kinship group for a case, given to each
// heir. Needs no window: the form-660 plug-in computes the portions unseen,
// and the succession dialogs build on it.
//
// Cases are numbered as the succession dialog numbers them: intestate 0
// "Causante viudo con hijos" to 11 "sólo con sobrinos", 12 and above none;
// testate 0 "Único heredero" to 4 "Cónyuge hereda el usufructo vitalicio",
// 5 and above none.
class CHerederosSucesion
{
public:
    // One heir with the portion given to it; -1 means not determined.
    struct stInterviniente
    {
        stInterviniente(const QString& sNIF = QString(), const QString& sNombre = QString(),
                        const QString& sParentesco = QString(), const QString& sTitulo = QString(),
                        double dPorcentaje = -1);

        QString strNIF;
        QString strNombre;
        QString strParentesco;
        QString strTitulo;
        double dPorcentaje;
    };

    // Loads nothing yet; the accrual date counts from its 00:00:00.
    CHerederosSucesion(const QString& sCodDeclar, const QDateTime& fechaDevengo);
    virtual ~CHerederosSucesion();

    // Reloads the heirs and answers the intestate case their counts decide
    // (0, 1, 6, 7, 8 or 9); -1 when testate, when none fits, or when the
    // heirs could not be read whole.
    int ComprobarParentesco(bool bTestamento);
    // The portion of every kinship group for a case, unrounded; the groups
    // the case does not give stay at -1.
    void CalcularPorcionesHereditarias(bool bTestamento, int nCaso);
    // Gives each heir its group's portion: with a per-heir portion (testate
    // 0 and 1) the heirs by title get it and the others 0; otherwise by
    // kinship, -1 for a kinship outside the seven.
    virtual void AplicarPorcionesHereditarias();

    // The error flag of the last accept of a succession dialog.
    bool GetError() const { return m_bError; }

    // The deceased made a will: the testate cases apply.
    bool m_bTestamento = false;
    // The chosen case as three digits (its index + 1); empty for none.
    QString m_strCaso;
    // The heirs, in the order they were read.
    QList<stInterviniente> m_aHerederos;

protected:
    // Empties the heirs and the counts, then reads them again. False when
    // the read failed (shown); the heirs read until then are kept.
    bool RellenarListaInterv();
    // Counts one heir. A spouse sets the usufruct percentage from its age at
    // the accrual date: 89 - age, kept between 10 and 70; the last spouse
    // counted wins, and one without a birth date gets 10.
    void InterpretarParentesco(const QString& sParentesco, const QDateTime& fechaNacimiento, const QString& sTitulo);
    void LimpiarContadoresParentesco();
    bool Cumple(const CReglaParentesco& regla) const { return regla.Cumple(m_contadores); }
    // Whether the declaration has taxpayers or other acquirers whose title
    // ("O", "A") the portions do not cover; the answer is also kept in
    // m_bTitulosNoSoportados. A read error is shown, leaves the flag as it
    // was and answers false.
    bool RevisarTitulosNoSoportados();
    // Cuts every group portion down to hundredths: floor(p x 100) x 0.01.
    void TruncarPorciones();

    QString m_sCodDeclar;
    QDateTime m_fechaDevengo;
    bool m_bError = false;
    bool m_bTitulosNoSoportados = false;

private:
    void CalcularIntestado(int nCaso);
    void CalcularTestado(int nCaso);

    CContadoresParentesco m_contadores;
    int m_nUsufructo = 0;
    CPorcionesParentesco m_porciones;
    bool m_bHerederosCompletos = false;
};
