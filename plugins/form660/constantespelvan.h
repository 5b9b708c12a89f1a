/*
 * Holds the fixed texts the form's code compares and looks up: validation codes, kinship and
 * reduction codes, help block names. Being const at namespace scope, each constant is private to
 * every source file that includes the header and is set up with that file's other statics.
 * CodigosErrorPelvan works differently: one list serves the whole program, and its first call
 * builds it from numbers, not from the constants, so it does not depend on their initialisation.
 * The constants and that list therefore state the same codes twice, and a change to one must be
 * made in the other.
 */
#pragma once

#include "foundation/constantes.h"

#include <QString>
#include <QStringList>

// The constants of form 660 beside the shared ones.

// The form's validation codes, from 1 to 30; 17 is not used.
const QString CONST_ERR_660A100001 = QStringLiteral("660A100001");
const QString CONST_ERR_660A100002 = QStringLiteral("660A100002");
const QString CONST_ERR_660A100003 = QStringLiteral("660A100003");
const QString CONST_ERR_660A100004 = QStringLiteral("660A100004");
const QString CONST_ERR_660A100005 = QStringLiteral("660A100005");
const QString CONST_ERR_660A100006 = QStringLiteral("660A100006");
const QString CONST_ERR_660A100007 = QStringLiteral("660A100007");
const QString CONST_ERR_660A100008 = QStringLiteral("660A100008");
const QString CONST_ERR_660A100009 = QStringLiteral("660A100009");
const QString CONST_ERR_660A100010 = QStringLiteral("660A100010");
const QString CONST_ERR_660A100011 = QStringLiteral("660A100011");
const QString CONST_ERR_660A100012 = QStringLiteral("660A100012");
const QString CONST_ERR_660A100013 = QStringLiteral("660A100013");
const QString CONST_ERR_660A100014 = QStringLiteral("660A100014");
const QString CONST_ERR_660A100015 = QStringLiteral("660A100015");
const QString CONST_ERR_660A100016 = QStringLiteral("660A100016");
// The jump from 16 to 18 mirrors the test in the loop below, so giving 17 a meaning takes a
// constant here and the removal of that test.
const QString CONST_ERR_660A100018 = QStringLiteral("660A100018");
const QString CONST_ERR_660A100019 = QStringLiteral("660A100019");
const QString CONST_ERR_660A100020 = QStringLiteral("660A100020");
const QString CONST_ERR_660A100021 = QStringLiteral("660A100021");
const QString CONST_ERR_660A100022 = QStringLiteral("660A100022");
const QString CONST_ERR_660A100023 = QStringLiteral("660A100023");
const QString CONST_ERR_660A100024 = QStringLiteral("660A100024");
const QString CONST_ERR_660A100025 = QStringLiteral("660A100025");
const QString CONST_ERR_660A100026 = QStringLiteral("660A100026");
const QString CONST_ERR_660A100027 = QStringLiteral("660A100027");
const QString CONST_ERR_660A100028 = QStringLiteral("660A100028");
const QString CONST_ERR_660A100029 = QStringLiteral("660A100029");
const QString CONST_ERR_660A100030 = QStringLiteral("660A100030");

// Every code above, for the checks that need the whole set.
inline const QStringList& CodigosErrorPelvan()
{
    // The lambda runs once, on the first call, and the language makes that initialisation
    // thread-safe. It lets the list be filled step by step and still be const afterwards, so
    // callers can hold the returned reference without copying it.
    static const QStringList codigos = [] {
        QStringList c;
        // The limit is kept by hand: a constant for code 31 would compile but stay out of the list
        // until the limit is raised. The number is padded with zeros to five digits after the
        // fixed "660A1", so 7 gives "660A100007" and 30 gives "660A100030".
        for (int n = 1; n <= 30; ++n)
            if (n != 17)
                c << QStringLiteral("660A1%1").arg(n, 5, 10, QLatin1Char('0'));
        // The list has 29 codes in ascending order. Because of the gap, position and number drift
        // apart: code 16 is at index 15, code 18 at index 16 and code 30 at index 28.
        return c;
    }();
    return codigos;
}

// Code lists of the form in the concept table.
const QString CONST_CON_GAN = QStringLiteral("GAN");
const QString CONST_CON_OTR = QStringLiteral("OTR");
const QString CONST_CON_EXP = QStringLiteral("EXP");
const QString CONST_CON_RED = QStringLiteral("RED");

// Kinship codes of heirs and taxpayers (CDPARENT), compared as they stand.
const QString CONST_PAR_HI = QStringLiteral("HI");
// QString equality minds case and blanks, so "ni" or "NI " would equal none of these codes.
const QString CONST_PAR_NI = QStringLiteral("NI");
const QString CONST_PAR_PA = QStringLiteral("PA");
const QString CONST_PAR_MA = QStringLiteral("MA");
const QString CONST_PAR_HE = QStringLiteral("HE");
const QString CONST_PAR_SO = QStringLiteral("SO");
const QString CONST_PAR_TA = QStringLiteral("TA");
const QString CONST_PAR_TI = QStringLiteral("TI");
const QString CONST_PAR_UH = QStringLiteral("UH");
const QString CONST_PAR_SA = QStringLiteral("SA");
const QString CONST_PAR_CU = QStringLiteral("CU");
const QString CONST_PAR_AB = QStringLiteral("AB");

// Kinship groups.
const QString CONST_GRUPO_I = QStringLiteral("I");
const QString CONST_GRUPO_II = QStringLiteral("II");
const QString CONST_GRUPO_III = QStringLiteral("III");
const QString CONST_GRUPO_IV = QStringLiteral("IV");

// Succession title of a taxpayer who acquires as a life-insurance beneficiary.
const QString CONST_TITULO_SV = QStringLiteral("SV");

// Reduction codes of the form beside the shared ones.
const QString CONST_RED_06 = QStringLiteral("06");
// The leading zero is part of the code. A number turned into text without padding gives "9", which
// does not equal "09".
const QString CONST_RED_09 = QStringLiteral("09");

// Help blocks of the pages, opened with the annex number ("2" for pages 2A
// and 2B, "3" for 3A and 3B).
const QString CONST_AYUDA_DATOS_IDENT = QStringLiteral("Datos_Ident");
const QString CONST_AYUDA_BIENES_NU = QStringLiteral("Bienes_NU");
const QString CONST_AYUDA_BIENES_NR = QStringLiteral("Bienes_NR");
// This name has no underscores, unlike its neighbours. The spelling is data, and making it uniform
// would ask for a different block.
const QString CONST_AYUDA_BIENES_Y_DERECHOS = QStringLiteral("BienesyDerechos");
const QString CONST_AYUDA_BIENES_AE = QStringLiteral("Bienes_AE");
const QString CONST_AYUDA_CUENTAS = QStringLiteral("Cuentas");
const QString CONST_AYUDA_VALORES_NEG = QStringLiteral("Valores_Neg");
const QString CONST_AYUDA_VALORES_NO_NEG = QStringLiteral("Valores_No_Neg");
const QString CONST_AYUDA_VEHICULOS = QStringLiteral("Vehiculos");
const QString CONST_AYUDA_OTROS_BIENES = QStringLiteral("Otros_Bienes");
const QString CONST_AYUDA_BIENES_ADICIO = QStringLiteral("Bienes_Adicio");
const QString CONST_AYUDA_ACUM_DONAC = QStringLiteral("Acum_Donac");
const QString CONST_AYUDA_CARGAS = QStringLiteral("Cargas");
const QString CONST_AYUDA_GASTOS_DEDUC = QStringLiteral("Gastos_Deduc");
// The lower-case "c" in the second word is likewise part of the name.
const QString CONST_AYUDA_EXENC_COMUNES = QStringLiteral("Exenc_comunes");
const QString CONST_AYUDA_EXENC_PORC_HER = QStringLiteral("Exenc_Porc_Her");
const QString CONST_AYUDA_REDUCC_BEN_FISC = QStringLiteral("Reducc_Ben_Fisc");
const QString CONST_AYUDA_REL_BIENES_DER = QStringLiteral("Rel_Bienes_Der");
const QString CONST_AYUDA_DEDUCCIONES = QStringLiteral("Deducciones");
const QString CONST_AYUDA_OBTENC_VALOR = QStringLiteral("Obtenc_Valor");
const QString CONST_AYUDA_SEG_VIDA = QStringLiteral("Seg_Vida");
const QString CONST_AYUDA_VALOR_NETO = QStringLiteral("Valor_Neto");
