#pragma once

#include <QString>

// The named texts every library of the system compiles in: keys of the system
// parameters (PAPARSIS), their defaults, separators of multi-value box text,
// error codes (PAERRSIS), switch values, code-list concepts (PACONCOD),
// declaration states, participant roles, font keys and help topics.
// They have internal linkage: each unit that includes this header holds its
// own read-only copy, so a plug-in never depends on Modelo's copy at run time.
// A default is named after its key with "_DEF" appended.

// ---------------------------------------------------------------------------
// Main table
// ---------------------------------------------------------------------------
const QString CONST_TBI = QStringLiteral("TBI");
const QString CONST_TBI_OLD = QStringLiteral("TBI_OLD");
const QString CONST_CODIGOS_TBI_VIVIENDA_HABITUAL = QStringLiteral("Codigos_TBI_Vivienda_Habitual");
// Prefix put in front of CONST_WSURL and CONST_WSCENURL to form the key read.
const QString CONST_Z_CLAVE_ENTORNO = QStringLiteral("Z_CLAVE_ENTORNO");
const QString CONST_MMURLPREST = QStringLiteral("MMUrlPresT");
const QString CONST_MMURLTRIBU = QStringLiteral("MMUrlTribu");
const QString CONST_WSCENURL = QStringLiteral("WSCenUrl");
const QString CONST_WSURL = QStringLiteral("WSUrl");
const QString CONST_CENSO = QStringLiteral("_CENSO");
const QString CONST_MMURLCOR = QStringLiteral("MMUrlCor");
const QString CONST_MMURLBOLSA = QStringLiteral("MMUrlBolsa");
const QString CONST_MMURLCAT = QStringLiteral("MMUrlCat");
const QString CONST_MBVALORES_SIVA = QStringLiteral("MBValores_SIVA");
const QString CONST_MBVALORES = QStringLiteral("MBValores");
const QString CONST_MMURLDOWN = QStringLiteral("MMUrlDown");
const QString CONST_WSURLXML = QStringLiteral("WSUrlXml");
const QString CONST_WSMETODO = QStringLiteral("WSMetodo");
// Time-out in seconds; an empty value counts as "30".
const QString CONST_WSTIMEOUT = QStringLiteral("WSTimeOut");
const QString CONST_MMURLCODLI = QStringLiteral("MMUrlCodLi");
const QString CONST_MMATECODLI = QStringLiteral("MMAteCodLi");
const QString CONST_VERSION_BD_PARAMETROS = QStringLiteral("Version_BD_Parametros");
const QString CONST_VERSION = QStringLiteral("Version");
// Trace switch: the trace log writes only when its value is "S".
const QString CONST_TRAZA = QStringLiteral("Traza");
const QString CONST_TLFASIS = QStringLiteral("TlfAsis");
const QString CONST_MMFINPVIG = QStringLiteral("MMFinPVig");
const QString CONST_MMPRORROGA = QStringLiteral("MMProrroga");
const QString CONST_MMPRORROGA_DEF = QStringLiteral("7");
// Key prefixes read with the model code appended.
const QString CONST_MMPVIG = QStringLiteral("MMPVig");
const QString CONST_MMFINPVI = QStringLiteral("MMFinPVi");
const QString CONST_PREFCODTER = QStringLiteral("PrefCodTer");
const QString CONST_ORIGEN = QStringLiteral("Origen");
const QString CONST_M600MAXNOT = QStringLiteral("M600MaxNot");
const QString CONST_SPLASH_PROGRAMA_DESCRIPCION = QStringLiteral("Splash_Programa_Descripcion");
const QString CONST_SPLASH_PROGRAMA_DETALLE = QStringLiteral("Splash_Programa_Detalle");
const QString CONST_MMNMAXDECL = QStringLiteral("MMNMaxDecl");
const QString CONST_MMNMAXDECL_2 = QStringLiteral("MMNMaxDecl");
const QString CONST_TITULO_APLICACION = QStringLiteral("Titulo_Aplicacion");
const QString CONST_MPATHAYUDA = QStringLiteral("MPathAyuda");
const QString CONST_WSCENCODAP = QStringLiteral("WSCenCodAp");
const QString CONST_WSCENCODGR = QStringLiteral("WSCenCodGr");
// Field-cipher switch: "S" switches the cipher of the web-service fields on.
const QString CONST_WSCENCIF = QStringLiteral("WSCenCif");
const QString CONST_WSCENLONGCODAPL = QStringLiteral("WSCenLongCodApl");
const QString CONST_WSCENLONGCODGR = QStringLiteral("WSCenLongCodGr");
const QString CONST_WSCENLONGPWD = QStringLiteral("WSCenLongPwd");
const QString CONST_WSCENLONGUSER = QStringLiteral("WSCenLongUser");
// Font keys of the page headers and of the data-protection legend.
const QString CONST_PDF_TITULO_1 = QStringLiteral("PDF_Titulo_1");
const QString CONST_PDF_TITULO_2 = QStringLiteral("PDF_Titulo_2");
const QString CONST_LPD_TEXTO = QStringLiteral("LPD_TEXTO");
const QString CONST_LPD_TEXTO_039P1 = QStringLiteral("LPD_TEXTO_039P1");
const QString CONST_LPD_TEXTO_A65P1 = QStringLiteral("LPD_TEXTO_A65P1");
const QString CONST_LPD_TEXTO_670A1 = QStringLiteral("LPD_TEXTO_670A1");
const QString CONST_DESCXML = QStringLiteral("DescXML");
const QString CONST_MRNMAXDECL = QStringLiteral("MRNMaxDecl");
const QString CONST_MRSEPARAD = QStringLiteral("MRSeparad");
const QString CONST_MRSEPARAD_DEF = QStringLiteral("|");
// The four pieces of the linear barcode prefix.
const QString CONST_CB_IDAPL = QStringLiteral("CB_IdApl");
const QString CONST_CB_TFORM = QStringLiteral("CB_TForm");
const QString CONST_CB_ORGA = QStringLiteral("CB_Orga");
const QString CONST_CB_DCTR = QStringLiteral("CB_DCtr");
const QString CONST_CB_IDAPL_DEF = QStringLiteral("90");
const QString CONST_CB_TFORM_DEF = QStringLiteral("017");
const QString CONST_CB_ORGA_DEF = QStringLiteral("68007");
const QString CONST_CB_DCTR_DEF = QStringLiteral("0");
// Between the parts of a composed full name.
const QString CONST_SEP_NOMBRE = QStringLiteral("#");
// Separators of multi-value box text, barcode payloads and batch records.
const QString CONST_CPSEPCAM = QStringLiteral("CPSEPCAM");
const QString CONST_CPSEPCAM_DEF = QStringLiteral("#");
const QString CONST_CDSEPSCA = QStringLiteral("CDSEPSCA");
const QString CONST_CDSEPSCA_DEF = QStringLiteral(";");
const QString CONST_CDSEPINI = QStringLiteral("CDSEPINI");
const QString CONST_CDSEPINI_DEF = QStringLiteral("[");
const QString CONST_CDSEPFIN = QStringLiteral("CDSEPFIN");
const QString CONST_CDSEPFIN_DEF = QStringLiteral("]");
// Its default is CONST_CPSEPCAM_DEF; it has no default of its own.
const QString CONST_CDSEPFINFI = QStringLiteral("CDSEPFINFI");
const QString CONST_CPSEPESP = QStringLiteral("CPSEPESP");
const QString CONST_CPSEPESP_DEF = QStringLiteral("# [ ] ;");
const QString CONST_CPRSEPESP = QStringLiteral("CPRSEPESP");
const QString CONST_CPRSEPESP_DEF = QStringLiteral("º ª ñ Ñ");
const QString CONST_CPRSEPESP2 = QStringLiteral("CPRSEPESP2");
const QString CONST_CPRSEPESP2_DEF = QStringLiteral("$1$ $2$ $3$ $4$");
// The region's initials, which begin its own identity documents.
const QString CONST_QX = QStringLiteral("QX");
const QString CONST_SI = QStringLiteral("S");
const QString CONST_NO = QStringLiteral("N");
// Error types; "1" is severe.
const QString CONST_TIPERR_0 = QStringLiteral("0");
const QString CONST_TIPERR_1 = QStringLiteral("1");
const QString CONST_TIPERR_2 = QStringLiteral("2");
const QString CONST_TIPERR_3 = QStringLiteral("3");
// Code-list concepts.
const QString CONST_CON_PRV = QStringLiteral("PRV");
const QString CONST_CON_CLC = QStringLiteral("CLC");
const QString CONST_CON_MUN = QStringLiteral("MUN");
const QString CONST_CON_ST = QStringLiteral("ST");
const QString CONST_CON_OL = QStringLiteral("OL");
const QString CONST_CON_SGL = QStringLiteral("SGL");
const QString CONST_CON_DED = QStringLiteral("DED");
// Declaration states (CDESTADO): "0" not generated, "1" generated.
const QString CONST_ESTADO_0 = QStringLiteral("0");
const QString CONST_ESTADO_1 = QStringLiteral("1");
const QString CONST_ESTADO_2 = QStringLiteral("2");
const QString CONST_VAL_0 = QStringLiteral("0");
const QString CONST_VAL_1 = QStringLiteral("1");
const QString CONST_VAL_2 = QStringLiteral("2");
const QString CONST_VAL_3 = QStringLiteral("3");
const QString CONST_VAL_0_B = QStringLiteral("0");
const QString CONST_VAL_1_B = QStringLiteral("1");
const QString CONST_VAL_2_B = QStringLiteral("2");
// Keys of the error table PAERRSIS.
const QString CONST_ERR_0000000001 = QStringLiteral("0000000001");
const QString CONST_ERR_0000000002 = QStringLiteral("0000000002");
const QString CONST_ERR_0000000003 = QStringLiteral("0000000003");
const QString CONST_ERR_0000000004 = QStringLiteral("0000000004");
const QString CONST_ERR_0000000005 = QStringLiteral("0000000005");
const QString CONST_ERR_0000000006 = QStringLiteral("0000000006");
const QString CONST_ERR_0000000007 = QStringLiteral("0000000007");
const QString CONST_ERR_0000000008 = QStringLiteral("0000000008");
const QString CONST_ERR_0000000009 = QStringLiteral("0000000009");
const QString CONST_ERR_0000000010 = QStringLiteral("0000000010");
const QString CONST_ERR_0000000011 = QStringLiteral("0000000011");
const QString CONST_ERR_0000000012 = QStringLiteral("0000000012");
const QString CONST_ERR_0000000013 = QStringLiteral("0000000013");
const QString CONST_ERR_0000000014 = QStringLiteral("0000000014");
const QString CONST_ERR_0000000015 = QStringLiteral("0000000015");
const QString CONST_ERR_0000000016 = QStringLiteral("0000000016");
const QString CONST_ERR_0000000600 = QStringLiteral("0000000600");
// Vehicle origin: national, foreign.
const QString CONST_PAIS_ES = QStringLiteral("ES");
const QString CONST_PAIS_XX = QStringLiteral("XX");

// ---------------------------------------------------------------------------
// Connection table
// ---------------------------------------------------------------------------
const QString CONST_QX_2 = QStringLiteral("QX");
// Declaration types, compared with CModeloDoc::TipoDeclaracion.
const QString CONST_TIPODECL_1 = QStringLiteral("1");
const QString CONST_TIPODECL_2 = QStringLiteral("2");
const QString CONST_TIPODECL_3 = QStringLiteral("3");
const QString CONST_TIPODECL_4 = QStringLiteral("4");
const QString CONST_SI_2 = QStringLiteral("S");
const QString CONST_NO_2 = QStringLiteral("N");
// Keys of user parameters (FUPARAMETROS), not of PAPARSIS.
const QString CONST_PROXYCONFIGMANUAL = QStringLiteral("ProxyConfigManual");
const QString CONST_PROXYADDRESS = QStringLiteral("ProxyAddress");
const QString CONST_PROXYPORT = QStringLiteral("ProxyPort");
const QString CONST_PROXYUSER = QStringLiteral("ProxyUser");
const QString CONST_PROXYPWD = QStringLiteral("ProxyPwd");
// The user's account at the administration's web services (census, cadastral
// data, statistics), as the host keeps it.
const QString CONST_WSUSUARIO = QStringLiteral("WSUsuario");
const QString CONST_WSPASSWORD = QStringLiteral("WSPassword");

// ---------------------------------------------------------------------------
// Dialog fonts
// ---------------------------------------------------------------------------
const QString CONST_FUENTE = QStringLiteral("MS Sans Serif");
const QString CONST_FUENTE_2 = QStringLiteral("MS Sans Serif");
const QString CONST_AYUDA = QStringLiteral("Ayuda");

// ---------------------------------------------------------------------------
// Participant roles, as stored in CDROL of PAINTERVIN
// ---------------------------------------------------------------------------
const QString CONST_ROL_SUJETO_PASIVO = QStringLiteral("Sujeto Pasivo");
const QString CONST_ROL_TRANSMITENTE = QStringLiteral("Transmitente");
const QString CONST_ROL_OTRO_ADQUIRENTE = QStringLiteral("Otro Adquirente");
const QString CONST_ROL_DONANTE = QStringLiteral("Donante");
const QString CONST_ROL_CONYUGE_DONANTE = QStringLiteral("Cónyuge del Donante");
const QString CONST_ROL_CONYUGE_SUJETO_PASIVO = QStringLiteral("Cónyuge del Sujeto Pasivo");
const QString CONST_ROL_PRESENTADOR = QStringLiteral("Presentador");
const QString CONST_ROL_REPRESENTANTE = QStringLiteral("Representante");
const QString CONST_ROL_CAUSANTE = QStringLiteral("Causante");
const QString CONST_ROL_CAUSANTE_DONANTE = QStringLiteral("Causante/Donante");
const QString CONST_ROL_USUFRUCTUARIO = QStringLiteral("Usufructuario");
const QString CONST_ROL_DECLARANTE = QStringLiteral("Declarante");

// ---------------------------------------------------------------------------
// Field cipher
// ---------------------------------------------------------------------------
// Key of the system parameter that holds the sixteen-character key of the
// two-key triple-DES field cipher; the key itself is never in the code.
const QString CONST_CLAVE_CIFRADO = QStringLiteral("ClaveCifrado");

// ---------------------------------------------------------------------------
// Constants of single units, read only by the unit named in each group
// ---------------------------------------------------------------------------

// Succession characteristics dialog (CCaracSucesionDlg).
const QString CONST_SUC = QStringLiteral("SUC");
const QString CONST_TES = QStringLiteral("TES");
const QString CONST_INT = QStringLiteral("INT");
// Succession titles (CDTITSUC of PAINTERVIN).
const QString CONST_TIT_H = QStringLiteral("H");
const QString CONST_TIT_A = QStringLiteral("A");
const QString CONST_TIT_O = QStringLiteral("O");

// Fixed-format date control (CDateTimeFixFormatCtrl).
const QString CONST_FORMATO_FECHA = QStringLiteral("dd/MM/yyyy");

// Machine data dialog (CDatosMaquinaDlg).
const QString CONST_CON_PRV_MAQ = QStringLiteral("PRV");
const QString CONST_CON_CCAA = QStringLiteral("CCAA");
const QString CONST_CON_MAQ = QStringLiteral("MAQ");
const QString CONST_CON_MQE = QStringLiteral("MQE");

// Declaration document (CTesalDoc); CONST_CON_LOC also serves the
// establishments dialog.
const QString CONST_CON_PRV_EST = QStringLiteral("PRV");
const QString CONST_ZQR = QStringLiteral("ZQR");
const QString CONST_CON_LOC = QStringLiteral("LOC");
const QString CONST_VARDEL = QStringLiteral("VARDEL");
const QString CONST_EST_HO = QStringLiteral("HO");
const QString CONST_EST_BI = QStringLiteral("BI");
const QString CONST_EST_SALAS_BINGO = QStringLiteral("Salas de Bingo");
const QString CONST_EST_HOSTELERIA = QStringLiteral("Establecimientos de Hostelería");
const QString CONST_VERSION_XSD_1 = QStringLiteral("1");
// Markers looked for in the observation text (DEOBSERV) of a code-list row.
const QString CONST_TRADUCE = QStringLiteral("TRADUCE:");
const QString CONST_DESCRIBE = QStringLiteral("DESCRIBE:");
const QString CONST_LONGITUD_MAXIMA = QStringLiteral("LONGITUD-MAXIMA:");

// Rustic property dialog (CMtoBienRustDlg).
const QString CONST_CALC = QStringLiteral("CALC.EXE");
const QString CONST_CON_PRV_RUS = QStringLiteral("PRV");
const QString CONST_ZQR_RUS = QStringLiteral("ZQR");
const QString CONST_CAR_RUS = QStringLiteral("CAR");
const QString CONST_ACT_RUS = QStringLiteral("ACT");
const QString CONST_RUS = QStringLiteral("RUS");
const QString CONST_UNI = QStringLiteral("UNI");
const QString CONST_MODELO_A65_RUS = QStringLiteral("A65");
const QString CONST_VARDEL_RUS = QStringLiteral("VARDEL");
const QString CONST_PROV_28_RUS = QStringLiteral("28");
const QString CONST_MODELO_600_RUS = QStringLiteral("600");
const QString CONST_RED_05 = QStringLiteral("05");
const QString CONST_TIPO_R = QStringLiteral("R");
const QString CONST_LFFBUBR = QStringLiteral("LFFBUBR");

// Urban property dialog (CMtoBienUrbDlg).
const QString CONST_CALC_URB = QStringLiteral("CALC.EXE");
const QString CONST_ANT = QStringLiteral("ANT");
const QString CONST_SGL_URB = QStringLiteral("SGL");
const QString CONST_DUP = QStringLiteral("DUP");
const QString CONST_SIT = QStringLiteral("SIT");
const QString CONST_MODELO_A65_URB = QStringLiteral("A65");
const QString CONST_MODELO_600_URB = QStringLiteral("600");
const QString CONST_MODELO_601_URB = QStringLiteral("601");
const QString CONST_VARDEL_URB = QStringLiteral("VARDEL");
const QString CONST_CAR_URB = QStringLiteral("CAR");
const QString CONST_ACT_URB = QStringLiteral("ACT");
const QString CONST_URB = QStringLiteral("URB");
const QString CONST_CON_PRV_URB = QStringLiteral("PRV");
const QString CONST_ZQR_URB = QStringLiteral("ZQR");
const QString CONST_PROV_28_URB = QStringLiteral("28");
const QString CONST_MODELO_600_URB_2 = QStringLiteral("600");
const QString CONST_RED_01 = QStringLiteral("01");
const QString CONST_TIPO_U = QStringLiteral("U");
const QString CONST_LFFBU = QStringLiteral("LFFBU");

// Establishments dialog (CMtoEstablecimientosDlg).
const QString CONST_CON_PRV_EST2 = QStringLiteral("PRV");
const QString CONST_ZQR_EST = QStringLiteral("ZQR");
const QString CONST_VARDEL_EST = QStringLiteral("VARDEL");
const QString CONST_EST_HO_2 = QStringLiteral("HO");
const QString CONST_EST_BI_2 = QStringLiteral("BI");
const QString CONST_EST_SALAS_BINGO_2 = QStringLiteral("Salas de Bingo");
const QString CONST_EST_HOSTELERIA_2 = QStringLiteral("Establecimientos de Hostelería");
const QString CONST_CALC_EST = QStringLiteral("CALC.EXE");

// Machines dialog (CMtoMaquinasDlg).
const QString CONST_MMQNMAXMAQ = QStringLiteral("MMQNMaxMaq");
const QString CONST_CON_PRV_MQ = QStringLiteral("PRV");
const QString CONST_CON_CCAA_MQ = QStringLiteral("CCAA");
const QString CONST_CON_MAQ_MQ = QStringLiteral("MAQ");
const QString CONST_CON_MQE_MQ = QStringLiteral("MQE");

// Tax-benefit reduction dialog (CMtoReducBenFiscDlg): the reduction kinds
// its description list switches on.
const QString CONST_CALC_RBF = QStringLiteral("CALC.EXE");
const QString CONST_RVH = QStringLiteral("01");
const QString CONST_RAE = QStringLiteral("02");
const QString CONST_RAN = QStringLiteral("03");
const QString CONST_APE = QStringLiteral("04");

// Taxpayer reduction dialog (CMtoSujPasReduccionDlg).
const QString CONST_CALC_SPR = QStringLiteral("CALC.EXE");
const QString CONST_RED_01_SPR = QStringLiteral("01");
const QString CONST_RED_04_SPR = QStringLiteral("04");
const QString CONST_RED_05_SPR = QStringLiteral("05");
const QString CONST_RED_10_SPR = QStringLiteral("10");

// Non-traded securities dialog (CMtoValMobNoNeg).
const QString CONST_CALC_VMN = QStringLiteral("CALC.EXE");
const QString CONST_CAR_VMN = QStringLiteral("CAR");
const QString CONST_RED_04_VMN = QStringLiteral("04");

// Nature of goods dialog (CNatBienesDlg).
const QString CONST_AYUDA_OBJDONACION = QStringLiteral("ObjDonacion");

// Role dialog (CIntervieneComoDlg).
const QString CONST_PAR = QStringLiteral("PAR");
const QString CONST_PAT = QStringLiteral("PAT");
const QString CONST_TSU = QStringLiteral("TSU");
const QString CONST_TIN = QStringLiteral("TIN");
const QString CONST_TIT_L = QStringLiteral("L");

// Census and cadastral-data clients (CSoap2Censo and the two cadastral-data
// clients; CSoap3Censo reads only the first four).
const QString CONST_ACCESO_CONCEDIDO = QStringLiteral("ACCESO CONCEDIDO");
const QString CONST_ACCESO_DENEGADO = QStringLiteral("ACCESO DENEGADO");
const QString CONST_SOAP_GENERAL_EXCEPTION = QStringLiteral("soapenv:Server.generalException");
const QString CONST_OK = QStringLiteral("OK");
const QString CONST_SOAP_BODY = QStringLiteral("soapenv:Body");
const QString CONST_REF_CATASTRAL_RESPONSE = QStringLiteral("ns1:consultaRefCatastralResponse");
const QString CONST_MULTIREF = QStringLiteral("multiRef");
const QString CONST_ACCESO_APLICACION = QStringLiteral("accesoAplicacion");
const QString CONST_BIEN = QStringLiteral("bien");
const QString CONST_MENSAJE = QStringLiteral("mensaje");
const QString CONST_RESULTADO_CORRECTO = QStringLiteral("Resultado Correcto");
const QString CONST_NO_HAY_DATOS = QStringLiteral("No hay datos");

// Raffles dialog (CTombolasDlg).
const QString CONST_CON_POB = QStringLiteral("POB");
const QString CONST_AYUDA_HECHO_IMP = QStringLiteral("Hecho_Imp");
const QString CONST_AYUDA_BLOQUE_1 = QStringLiteral("1");

// Date separators of the stored dates (Str2Time, Time2Str) and of the dates
// shown in views (StrView2Time, Time2StrView).
const QString CONST_SEP_FECHA = QStringLiteral("/");
const QString CONST_SEP_FECHA_VISTA = QStringLiteral("/");

// ---------------------------------------------------------------------------
// Defaults of the system parameters
// ---------------------------------------------------------------------------

// The default constant of a parameter key (the key's "_DEF" constant;
// CONST_CPSEPCAM_DEF for CONST_CDSEPFINFI), or the empty text for a key
// without a default.
QString ValorPorDefecto(const QString& clave);

// The value read for a parameter key, or the key's default when that value
// is empty (missing row, empty value or failed read).
QString AplicarDefecto(const QString& clave, const QString& valorLeido);
