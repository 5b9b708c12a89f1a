#pragma once

// Control numbers of the pages of form 651 and the pictures of the page-1
// buttons. Pages 1 and 2 share the numbers of the boxes they both carry.
namespace miltra {

enum : int {
    // Button pictures, each as normal, pressed, focused, disabled.
    IDB_INTERV_NORMAL = 8017,
    IDB_INTERV_PULSADO = 8011,
    IDB_INTERV_FOCO = 8016,
    IDB_INTERV_INHABILITADO = 8015,
    IDB_AYUDA_NORMAL = 8013,
    IDB_AYUDA_PULSADO = 8014,
    IDB_AYUDA_FOCO = 8012,
    IDB_AYUDA_INHABILITADO = 8018,
    IDB_ACCION_NORMAL = 8021,
    IDB_ACCION_PULSADO = 8019,
    IDB_ACCION_FOCO = 8020,
    IDB_ACCION_INHABILITADO = 8022,

    IDC_TITULO1 = 8537, // first page-title text
    IDC_TITULO2 = 8538, // second page-title text
    IDC_SERV_TERR = 8121, // territorial office (name shown, code stored)
    IDC_AYUDA_SERV_TERR = 8115, // help: territorial office
    IDC_COD_TERR_1 = 8100, // territorial code, one character per edit
    IDC_COD_TERR_2 = 8101, // territorial code, one character per edit
    IDC_COD_TERR_3 = 8102, // territorial code, one character per edit
    IDC_COD_TERR_4 = 8103, // territorial code, one character per edit
    IDC_COD_TERR_5 = 8104, // territorial code, one character per edit
    IDC_LOPD = 8540, // data-protection legend
    IDC_CODIGO_PDF417 = 8108, // PDF417 symbol of the page
    IDC_FECHA_DONACION = 8152, // donation (accrual) date
    IDC_CASILLA291 = 8228, // box 291: donation day (two digits)
    IDC_CASILLA292 = 8230, // box 292: donation month (two digits)
    IDC_CASILLA293 = 8232, // box 293: donation year (four digits)
    IDC_CODIGO_BARRAS = 8406, // linear barcode of the self-assessment code
    IDC_CODIGO_DECLARACION = 8539, // declaration code (generated declarations)
    IDC_AYUDA_IDENTIFICACION = 8116, // help: identification
    IDC_INTERV_SUJETO = 8114, // participants (donee)
    IDC_CASILLA1 = 8122, // box 1: donee tax id
    IDC_CASILLA2 = 8123, // box 2: donee name
    IDC_CASILLA5 = 8126, // box 5: donee street type
    IDC_CASILLA6 = 8127, // box 6: donee street name
    IDC_CASILLA7 = 8128, // box 7: donee street number
    IDC_CASILLA9 = 8130, // box 9: donee staircase
    IDC_CASILLA10 = 8131, // box 10: donee floor
    IDC_CASILLA11 = 8132, // box 11: donee door
    IDC_CASILLA12 = 8133, // box 12: donee postcode
    IDC_CASILLA3 = 8124, // box 3: donee province (name shown, code stored)
    IDC_CASILLA4 = 8125, // box 4: donee municipality (name shown, code stored)
    IDC_CASILLA15 = 8135, // box 15: donee date of birth
    IDC_CASILLA16 = 8136, // box 16: relationship to the donor (kinship code stored, its filter text shown)
    IDC_CASILLA413 = 8242, // box 413: kinship code (same lists as box 16)
    IDC_CASILLA17 = 8137, // box 17: kinship group ("I" to "IV")
    IDC_CASILLA414 = 8244, // box 414: kinship-group text
    IDC_CASILLA18 = 8138, // box 18: pre-existing wealth bracket ("TRAMO1" to "TRAMO4")
    IDC_NOTARIO = 8414, // notary
    IDC_PROTOCOLO = 8416, // protocol
    IDC_CASILLA300 = 8421, // box 300: notary surnames
    IDC_CASILLA422 = 8424, // box 422: notary first name
    IDC_CASILLA301 = 8422, // box 301: year of the notarial document
    IDC_CASILLA302 = 8423, // box 302: protocol number
    IDC_CASILLA288 = 8106, // box 288: private document
    IDC_CASILLA289 = 8107, // box 289: public (notarial) document
    IDC_AYUDA_DONANTE = 8117, // help: donor
    IDC_CASILLA31 = 8151, // box 31: donor date of birth
    IDC_CASILLA19 = 8139, // box 19: donor tax id
    IDC_INTERV_DONANTE = 8213, // participants (donor)
    IDC_CASILLA20 = 8140, // box 20: donor name
    IDC_CASILLA23 = 8143, // box 23: donor street type
    IDC_CASILLA24 = 8144, // box 24: donor street name
    IDC_CASILLA25 = 8145, // box 25: donor street number
    IDC_CASILLA27 = 8147, // box 27: donor staircase
    IDC_CASILLA28 = 8148, // box 28: donor floor
    IDC_CASILLA29 = 8149, // box 29: donor door
    IDC_CASILLA22 = 8142, // box 22: donor municipality
    IDC_CASILLA30 = 8150, // box 30: donor postcode
    IDC_CASILLA21 = 8141, // box 21: donor province
    IDC_AYUDA_CASOS_LIQ = 8120, // help: liquidation cases
    IDC_AYUDA_VALOR_LIQ = 8119, // help: value and liquidation
    IDC_CASILLA303 = 8418, // box 303: full ownership
    IDC_CASILLA304 = 8420, // box 304: usufruct
    IDC_CASILLA305 = 8419, // box 305: consolidation of ownership
    IDC_BIENES = 8337, // donated goods
    IDC_CASILLA41 = 8158, // box 41: bare ownership
    IDC_CASILLA47 = 8165, // box 47: real value of the goods
    IDC_CASILLA48 = 8176, // box 48: charges and debts
    IDC_CARGAS = 8339, // charges and debts
    IDC_CASILLA42 = 8159, // box 42: accumulation of earlier donations
    IDC_CASILLA306 = 8426, // box 306: accumulated amount of earlier donations
    IDC_CASILLA50 = 8178, // box 50: taxable base
    IDC_CASILLA307 = 8427, // box 307: year of the earlier donation
    IDC_CASILLA38 = 8155, // box 38: file number of the earlier donation
    IDC_REDUCCIONES = 8340, // reductions
    IDC_CASILLA601 = 8211, // box 601: reduction type
    IDC_CASILLA56 = 8164, // box 56: theoretical net taxable base
    IDC_CASILLA309 = 8215, // box 309: reduction amount
    IDC_CASILLA59 = 8173, // box 59: theoretical quota
    IDC_CASILLA52 = 8180, // box 52: net taxable base
    IDC_CASILLA60 = 8174, // box 60: effective average rate (%)
    IDC_CASILLA415 = 8425, // box 415: base to which the tariff is applied
    IDC_CASILLA62 = 8203, // box 62: tax liability after the average rate
    IDC_CASILLA97 = 8181, // box 97: start of the tariff bracket
    IDC_CASILLA87 = 8184, // box 87: quota for the bracket start
    IDC_CASILLA99 = 8182, // box 99: rest of the base
    IDC_CASILLA63 = 8204, // box 63: reduction for excess quota
    IDC_CASILLA64 = 8205, // box 64: adjusted tax liability
    IDC_CASILLA89 = 8185, // box 89: quota for the rest
    IDC_CASILLA88 = 8183, // box 88: rate applied to the rest (%)
    IDC_CASILLA310 = 8224, // box 310: deductions
    IDC_CASILLA53 = 8186, // box 53: gross quota
    IDC_BONIFICACION = 8417, // bonus
    IDC_CASILLA311 = 8226, // box 311: bonus
    IDC_CASILLA54 = 8187, // box 54: multiplier coefficient
    IDC_CASILLA66 = 8207, // box 66: amount to pay
    IDC_CASILLA55 = 8188, // box 55: tax liability
    IDC_AYUDA_PRESENTADOR = 8118, // help: presenter
    IDC_INTERV_PRESENTADOR = 8408, // participants (presenter)
    IDC_CASILLA67 = 8189, // box 67: presenter tax id
    IDC_CASILLA68 = 8190, // box 68: presenter name
    IDC_CASILLA80 = 8201, // box 80: presenter phone
    IDC_CASILLA297 = 8240, // box 297: place of signature
    IDC_CASILLA294 = 8238, // box 294: signature day (two digits)
    IDC_CASILLA295 = 8234, // box 295: signature month (name)
    IDC_CASILLA296 = 8236, // box 296: signature year
    IDC_FECHA_FIRMA = 8192, // signature date

    // Annex page only: the declaration code.
    IDC_CODIGO_DECLARACION_ANEXO = 8534,
};

} // namespace miltra
