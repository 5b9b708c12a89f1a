#pragma once

#include "document/casillaspagina.h"
#include "form620/cavrel_global.h"

#include <QDateTime>
#include <QString>

class CCavrelDoc;
class CSelectoresCavrel;

// What the liquidation asks of the page beyond its boxes.
class IPaginaLiquidacion
{
public:
    virtual ~IPaginaLiquidacion() = default;
    // The page shown again from the document, after the document changed it.
    virtual void RecargarPagina() = 0;
    // A base checked while a legal basis is given: the user goes on to the
    // presenter.
    virtual void IrAPresentador() = 0;
};

// The liquidation of the first page of form 620 as the user fills it: the
// value of the means of transport when new (box 93), the percentage by age
// (94), the tax base (95), the rate (96) and the quota (97). It works on the
// page's boxes, where the accrual date is box 5 and the registration date box
// 81 (empty while the page shows none), and asks the document for the
// valuation tables; the branch of each step is the document's type letter.
class CAVREL_EXPORT CLiquidacionCavrel
{
public:
    // What starts the chain; each runs its steps in their order.
    enum class Evento {
        FechaDevengo,        // the accrual date left
        FechaMatricula,      // the registration date changed in its picker
        SalidaMatricula,     // the registration date left
        Cilindrada,          // the cylinder capacity left (types "C" and "D")
        MotorBarco,          // a boat engine box clicked, the boat power left
        PorcentajeTransmision,
        Completa,            // a type chosen, the aircraft radio
        ModeloVehiculo,      // a vehicle model chosen
        ModeloBarco,         // a boat model chosen
        Intervinientes,      // the participants dialog closed with OK
    };

    // The warning texts of a base below the computed one, with and without
    // the vehicle radio.
    static inline const QString kTextoBaseVehiculo = QStringLiteral("620VEHBIMP");
    static inline const QString kTextoBase = QStringLiteral("620BASEIMP");

    CLiquidacionCavrel(CCavrelDoc& doc, ICasillasPagina& casillas, const CSelectoresCavrel& selectores,
                       IPaginaLiquidacion& pagina);

    // Every amount of the page shows two decimals.
    static int DecimalesCasilla(int nCasilla);

    void Ejecutar(Evento evento);

    void CalcularValorPrimerAnyo();
    void CalcularValorPorcentaje();
    // Then the quota and, with a base, the annex-430 amount.
    void CalcularBaseImponible();
    void CalcularTipoGravamen();
    void CalcularCuotaTributaria();
    // A base left by the user against the computed one: below it, the legal
    // warning in force, and a blocking one puts the computed base back.
    void AjustarBaseImponible();
    // Shows the warning of a low base valid at the accrual date; false when
    // there is none.
    bool MostarTextoBaseImponible(short& nBloqueo);
    // The warning text of that code valid at the date, with its blocking
    // flag; empty without one (the flag then stays as it was).
    static QString TextoLegal(const QString& sCodigo, const QDateTime& fecha, short& nBloqueo);

    // Every load of the page: a base typed since counts as typed by hand.
    void AlCargar() { m_bBaseManual = false; }
    bool BaseManual() const { return m_bBaseManual; }

private:
    enum class Paso { Valor, Porcentaje, Base, BaseSinManual, BaseSiModelo, BaseSiModeloBarco, Tipo };
    void EjecutarPaso(Paso paso);

    QString Tipo() const;
    QString FechaDevengo() const;
    bool HayMatricula() const;
    bool Tiene(int nCasilla) const;
    void Vaciar(int nCasilla);
    // The base the tables give for what the page holds; none while the type,
    // the value or the percentage by age is missing.
    bool BaseCalculada(double& dBase);
    double ValorBarco();
    // The base into the annex page, and the page again from the document.
    void LlevarBaseAlAnexo();

    CCavrelDoc& m_doc;
    ICasillasPagina& m_casillas;
    const CSelectoresCavrel& m_selectores;
    IPaginaLiquidacion& m_pagina;
    // True from the page's construction and after each base check, until the
    // next load.
    bool m_bBaseManual = true;
};
