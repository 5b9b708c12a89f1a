#pragma once

#include "foundation/constantes.h"

#include <QString>
#include <QStringList>

// The constants of form 651 beside the shared ones.

// Help blocks of page 1.
const QString CONST_AYUDA_SERVICIO_TERRITORIAL = QStringLiteral("ServicioTerritorial");
const QString CONST_AYUDA_IDENTIFICACION = QStringLiteral("Identificacion");
const QString CONST_AYUDA_DONANTE = QStringLiteral("Donante");
const QString CONST_AYUDA_VALOR_LIQ = QStringLiteral("ValorLiq");
const QString CONST_AYUDA_CASOS_LIQ = QStringLiteral("CasosLiq");
const QString CONST_AYUDA_PRESENTADOR = QStringLiteral("Presentador");

// The form's validation codes: series "651A1" runs from 1 to 44 (13 is not
// used), series "651A2" from 45 on.
const QString CONST_ERR_651A100001 = QStringLiteral("651A100001");
const QString CONST_ERR_651A100002 = QStringLiteral("651A100002");
const QString CONST_ERR_651A100003 = QStringLiteral("651A100003");
const QString CONST_ERR_651A100004 = QStringLiteral("651A100004");
const QString CONST_ERR_651A100005 = QStringLiteral("651A100005");
const QString CONST_ERR_651A100006 = QStringLiteral("651A100006");
const QString CONST_ERR_651A100007 = QStringLiteral("651A100007");
const QString CONST_ERR_651A100008 = QStringLiteral("651A100008");
const QString CONST_ERR_651A100009 = QStringLiteral("651A100009");
const QString CONST_ERR_651A100010 = QStringLiteral("651A100010");
const QString CONST_ERR_651A100011 = QStringLiteral("651A100011");
const QString CONST_ERR_651A100012 = QStringLiteral("651A100012");
const QString CONST_ERR_651A100014 = QStringLiteral("651A100014");
const QString CONST_ERR_651A100015 = QStringLiteral("651A100015");
const QString CONST_ERR_651A100016 = QStringLiteral("651A100016");
const QString CONST_ERR_651A100017 = QStringLiteral("651A100017");
const QString CONST_ERR_651A100018 = QStringLiteral("651A100018");
const QString CONST_ERR_651A100019 = QStringLiteral("651A100019");
const QString CONST_ERR_651A100020 = QStringLiteral("651A100020");
const QString CONST_ERR_651A100021 = QStringLiteral("651A100021");
const QString CONST_ERR_651A100022 = QStringLiteral("651A100022");
const QString CONST_ERR_651A100023 = QStringLiteral("651A100023");
const QString CONST_ERR_651A100024 = QStringLiteral("651A100024");
const QString CONST_ERR_651A100025 = QStringLiteral("651A100025");
const QString CONST_ERR_651A100026 = QStringLiteral("651A100026");
const QString CONST_ERR_651A100027 = QStringLiteral("651A100027");
const QString CONST_ERR_651A100028 = QStringLiteral("651A100028");
const QString CONST_ERR_651A100029 = QStringLiteral("651A100029");
const QString CONST_ERR_651A100030 = QStringLiteral("651A100030");
const QString CONST_ERR_651A100031 = QStringLiteral("651A100031");
const QString CONST_ERR_651A100032 = QStringLiteral("651A100032");
const QString CONST_ERR_651A100033 = QStringLiteral("651A100033");
const QString CONST_ERR_651A100034 = QStringLiteral("651A100034");
const QString CONST_ERR_651A100035 = QStringLiteral("651A100035");
const QString CONST_ERR_651A100036 = QStringLiteral("651A100036");
const QString CONST_ERR_651A100037 = QStringLiteral("651A100037");
const QString CONST_ERR_651A100038 = QStringLiteral("651A100038");
const QString CONST_ERR_651A100039 = QStringLiteral("651A100039");
const QString CONST_ERR_651A100040 = QStringLiteral("651A100040");
const QString CONST_ERR_651A100041 = QStringLiteral("651A100041");
const QString CONST_ERR_651A100042 = QStringLiteral("651A100042");
const QString CONST_ERR_651A100043 = QStringLiteral("651A100043");
const QString CONST_ERR_651A100044 = QStringLiteral("651A100044");
const QString CONST_ERR_651A200045 = QStringLiteral("651A200045");
const QString CONST_ERR_651A200046 = QStringLiteral("651A200046");
const QString CONST_ERR_651A200047 = QStringLiteral("651A200047");
const QString CONST_ERR_651A200048 = QStringLiteral("651A200048");
const QString CONST_ERR_651A200049 = QStringLiteral("651A200049");
const QString CONST_ERR_651A200050 = QStringLiteral("651A200050");
const QString CONST_ERR_651A200051 = QStringLiteral("651A200051");
// A tariff figure the liquidation needs is not in force at the donation
// date: "%1" the tariff, "%2" the date.
const QString CONST_ERR_651A200052 = QStringLiteral("651A200052");
// The coefficient cannot be looked up: the taxpayer's kinship group (box 17)
// is none of the four, or a natural person's wealth bracket (box 18) is none
// of the list.
const QString CONST_ERR_651A200053 = QStringLiteral("651A200053");
const QString CONST_ERR_651A200054 = QStringLiteral("651A200054");
// An amount of page 1 with more figures than its box takes: "%1" the box,
// "%2" the amount, "%3" and "%4" the box's digits and decimals.
const QString CONST_ERR_651A200055 = QStringLiteral("651A200055");
// The donation date (box 35) empty, or no date ("%1" the text stored); the
// same of the signature date (box 96).
const QString CONST_ERR_651A200056 = QStringLiteral("651A200056");
const QString CONST_ERR_651A200057 = QStringLiteral("651A200057");
const QString CONST_ERR_651A200058 = QStringLiteral("651A200058");
const QString CONST_ERR_651A200059 = QStringLiteral("651A200059");

// Every code above, for the checks that need the whole set.
inline const QStringList& CodigosErrorMiltra()
{
    static const QStringList codigos = [] {
        QStringList c;
        for (int n = 1; n <= 44; ++n)
            if (n != 13)
                c << QStringLiteral("651A1%1").arg(n, 5, 10, QLatin1Char('0'));
        for (int n = 45; n <= 59; ++n)
            c << QStringLiteral("651A2%1").arg(n, 5, 10, QLatin1Char('0'));
        return c;
    }();
    return codigos;
}

// Code lists of the form.
const QString CONST_CON_CLC_651 = QStringLiteral("CLC");
const QString CONST_CON_GAN = QStringLiteral("GAN");
const QString CONST_CON_OTR = QStringLiteral("OTR");
const QString CONST_CON_EXP = QStringLiteral("EXP");

// The reduction computed from the donated other goods.
const QString CONST_RED_04_651 = QStringLiteral("04");

// Document constants: the pre-existing wealth brackets of the code table,
// the province a cash donation's taxpayer must live in (the region's own),
// the mark of an automatic reduction, and the version key of the date label.
const QString CONST_CON_PAT_651 = CONST_PAT;
const QString CONST_PROVINCIA_REGION = CONST_PROV_28_URB;
const QString CONST_REDUCCION_AUTO = QStringLiteral("AUTO");
const QString CONST_VERSION_MILTRA = QStringLiteral("651A2.1");
