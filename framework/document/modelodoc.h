#pragma once

#include "document/tesaldoc.h"

// The document of a form that knows its model: model code and version, the
// presentation number, the type of declaration, the accrual date and the
// abbreviated expression that the form overrides, the details of an
// expression, and the prescription dates counted over working days.
class CModeloDoc : public CTesalDoc
{
public:
    explicit CModeloDoc(CDaoDatabase* pDB = nullptr);

    // ---- Virtual interface (base behaviour) --------------------------------

    virtual bool HayBienesUrbanos();                 // true
    virtual bool HayGarHipotecarias();               // true
    using CTesalDoc::FechaDevengo;
    virtual QString FechaDevengo(const QString& sTexto); // "UNKNOWN"
    virtual QString ExpresionAbreviada();            // "UNKNOWN"
    // Codes with the lower and upper limit of each; the base empties the
    // lists and has none.
    virtual bool RangosExprAbreviadas(QStringList& aCodigos, QList<double>& aDesde, QList<double>& aHasta);
    virtual QString CodigoModelo();                  // "UNKONWN MODEL"
    virtual QString CodigoVersion();                 // "UNKONWN VERSION"
    // Sets model, version and the model key once: false, changing nothing,
    // when the document has a model key already.
    virtual bool SetModeloVersion(const QString& sModelo, const QString& sVersion);

    // ---- Presentation number and type ------------------------------------

    QString NumPresentacion() const { return m_sNumPresentacion; }
    bool SetNumPresentacion(const QString& sNumero);
    // "OOO YYYY L NNNNNN" for 14 characters (office, year, letter, number);
    // without the office for 11 to 13; three blanks for 10 or fewer.
    QString DisplayNumPresentacion() const;
    QString TipoDeclaracion() const { return m_sTipoDeclaracion; }

    // ---- Expressions and prescription ------------------------------------

    // The five details of an expression of the model; all empty for an empty
    // code, one without a row, or after a database error (shown).
    void GetInfoExprAbreviada(const QString& sModelo, const QString& sCodigo, QString& sObligTransmitente,
                              QString& sAdmiteBienes, QString& sNaturalezaBien, QString& sObligRefCatastralUrb,
                              QString& sObservaciones);
    // The accrual date before which a declaration is prescribed on `fecha`,
    // by the model key: 600A1 and 601A1 go back four years and 30
    // days that are neither Sundays nor holidays of the CALENDARIO_ year
    // parameters; A65A1 goes back four years and six months; any other
    // model keeps the date.
    QDateTime FechaPrescrita(const QDateTime& fecha);
    // When a declaration of 600A1 or 601A1 accrued on `fecha` prescribes:
    // 30 working days later (no Saturdays, Sundays or holidays of
    // PAFESTIVOS), plus 1463 days. A null date for any other model.
    QDateTime DeclaracionPrescribe(const QDateTime& fecha);
    // The distinct holidays of PAFESTIVOS; their number.
    int SQLfestivos(QList<QDateTime>& aFestivos);

protected:
    QString m_sNumPresentacion;
    QString m_sTipoDeclaracion;
    QString m_sModelo;
    QString m_sVersion;
};
