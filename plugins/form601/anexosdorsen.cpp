/*
 * Builds the annex pages of a declaration from its database rows and copies participants and
 * property into numbered boxes. CrearAnexos drives a rebuild: it saves what must survive, destroys
 * the pages after PAG_BANCO, deletes the property rows of the kinds not chosen, adds the pages
 * again and puts the saved values back. Field tables tie columns to boxes, and small helpers walk
 * them for whatever row a recordset stands on. The kind of property in m_TipoBien decides which
 * rows are kept, which annex is built and which declared values are summed, so it must be settled
 * before any of that runs. AperturaSegunDatos goes through the same page building to report what
 * opening a declaration would change.
 */
#include "form601/dorsendoc.h"

#include "database/colecciones/bienesmuebles.h"
#include "database/colecciones/inmuebles.h"
#include "database/dao/daodatabase.h"
#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "database/inmueblesets.h"
#include "database/intervset.h"
#include "database/otrosbienessets.h"
#include "form601/constantesdorsen.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"

#include <QHash>

// The participants on the taxpayer pages and the property on the annex
// pages, copied from their tables into boxes.

using namespace Dorsen;

namespace {

// Where a participant's column goes as taxpayer and as transferor.
struct CCampoInterviniente
{
    // A pointer to member, so one table serves both roles: the NIF column, for example, goes to
    // box 1 for a taxpayer and to box 16 for a transferor.
    QString CIntervSet::*pColumna;
    int nSujetoPasivo;
    int nTransmitente;
};
const CCampoInterviniente kCamposInterviniente[] = {
    {&CIntervSet::m_DENIF, 1, 16},     {&CIntervSet::m_CDPROVIN, 3, 18}, {&CIntervSet::m_CDMUNICI, 4, 19},
    {&CIntervSet::m_CDSIGLAS, 5, 20},  {&CIntervSet::m_DENOMVIA, 6, 21}, {&CIntervSet::m_DENUMERO, 7, 22},
    {&CIntervSet::m_DEESCALE, 9, 24},  {&CIntervSet::m_DEPISO, 10, 25},  {&CIntervSet::m_DEPUERTA, 11, 26},
    {&CIntervSet::m_DECODPOS, 12, 27}, {&CIntervSet::m_DETLF, 14, 29},
};
// The name: whole in the first box, or a person's three parts in all three.
constexpr int kNombreSujetoPasivo[] = {2, 903, 904};
constexpr int kNombreTransmitente[] = {17, 905, 906};

// What the clearing operations empty on page 0, in order.
constexpr int kCasillasSujPasivoTransmitente[] = {1,  2,  903, 904, 3,  4,  5,   6,   7,  9,  10, 11, 12, 14, 15,
                                                  16, 17, 905, 906, 18, 19, 20, 21, 22, 24, 25, 26, 27, 29, 30};
constexpr int kCasillasPresentador[] = {CAS_NIF_PRESENTADOR, CAS_NOMBRE_PRESENTADOR, CAS_TELEFONO_PRESENTADOR};

// How a property column is written into its slot's box.
enum class Forma {
    Texto,
    Importe,        // a number with 2 decimals
    ImporteNoCero,  // the same, the box left empty on 0
    Marca,          // "S" when the column is "S", else "N"
    ParMarcas,      // "S" and "N" into the two boxes when "S", else "N" and "S"
};
struct CCampoBien
{
    const char* sColumna;
    Forma forma;
    // Indexed by slot without a range check, so it needs at least as many boxes as the slot
    // constant of its annex.
    QList<int> casillas;  // by slot
    // Read only for ParMarcas, where it must be as long as the first list; the other forms leave
    // it empty.
    QList<int> segundas;  // the second box of a pair, by slot
};

// Four boxes per row, one for each of kSlotsUrbanos. A property in slot 2 has its CDTIPVIA in box
// 117; one in slot 0 with CDARREND "S" gets "S" in box 325 and "N" in box 326.
const QList<CCampoBien> kCamposUrbanos = {
    {"CDPORTRA", Forma::Importe, {99, 112, 125, 936}, {}},
    {"CDTIPVIA", Forma::Texto, {91, 104, 117, 965}, {}},
    {"DELOCALI", Forma::Texto, {92, 105, 118, 966}, {}},
    {"CDNUMERO", Forma::Texto, {93, 106, 119, 967}, {}},
    {"CDDUPTRP", Forma::Texto, {920, 921, 922, 923}, {}},
    {"CDESCALE", Forma::Texto, {95, 108, 121, 968}, {}},
    {"CDPLANTA", Forma::Texto, {96, 109, 122, 969}, {}},
    {"CDPUERTA", Forma::Texto, {97, 110, 123, 970}, {}},
    {"CDNUMLOC", Forma::Texto, {924, 925, 926, 927}, {}},
    // The fourth slot has province and municipality the other way round.
    {"CDPROVIN", Forma::Texto, {89, 102, 115, 135}, {}},
    {"CDMUNICI", Forma::Texto, {90, 103, 116, 134}, {}},
    {"CDCODPOS", Forma::Texto, {98, 111, 124, 971}, {}},
    {"CDTIPBIE", Forma::Texto, {140, 141, 142, 143}, {}},
    {"CDSUPCON", Forma::ImporteNoCero, {928, 929, 930, 931}, {}},
    {"CDANOCTC", Forma::Texto, {932, 933, 934, 935}, {}},
    {"CDSITUAC", Forma::Texto, {961, 962, 963, 964}, {}},
    {"DEREFCAT", Forma::Texto, {136, 137, 138, 139}, {}},
    {"CDVIVHAB", Forma::Marca, {1101, 1102, 1103, 1104}, {}},
    {"CDARREND", Forma::ParMarcas, {325, 327, 329, 972}, {326, 328, 330, 973}},
    {"CDANOCON", Forma::Texto, {937, 938, 939, 940}, {}},
    {"CDVPO", Forma::ParMarcas, {941, 942, 943, 944}, {945, 946, 947, 948}},
    {"CDDESCAL", Forma::ParMarcas, {949, 950, 951, 952}, {953, 954, 955, 956}},
    {"CDPVPMAX", Forma::ImporteNoCero, {957, 958, 959, 960}, {}},
    {"DEVALDEC", Forma::Importe, {144, 145, 146, 147}, {}},
};

// Two boxes per row, one for each of kSlotsRusticos; a third slot needs a third box in every row
// here.
const QList<CCampoBien> kCamposRusticos = {
    {"CDPORCTRANS", Forma::Importe, {985, 986}, {}},
    {"CDPROVIN", Forma::Texto, {152, 160}, {}},
    {"CDMUNICI", Forma::Texto, {153, 161}, {}},
    {"CDPARAJE", Forma::Texto, {974, 975}, {}},
    {"CDPOLIGO", Forma::Texto, {155, 163}, {}},
    {"CDPARCEL", Forma::Texto, {156, 164}, {}},
    {"CDSUBPARCEL", Forma::Texto, {976, 977}, {}},
    {"CDTIPOGAN", Forma::Texto, {978, 991}, {}},
    {"CDTIPCUL", Forma::Texto, {158, 166}, {}},
    {"CDOTROS", Forma::Texto, {979, 980}, {}},
    {"CDTIPOBIEN", Forma::Texto, {981, 982}, {}},
    {"CDSISTEXP", Forma::Texto, {983, 984}, {}},
    {"CDREFCAT", Forma::Texto, {154, 162}, {}},
    {"CDSUPERF", Forma::ImporteNoCero, {157, 165}, {}},
    {"CDSUPERFA", Forma::ImporteNoCero, {987, 988}, {}},
    {"CDSUPERFCA", Forma::ImporteNoCero, {989, 990}, {}},
    {"DEVALDEC", Forma::Importe, {159, 167}, {}},
};

// Ten slots of four boxes each, from box 501 on.
constexpr int kSlotsHipotecados = 10;
// The boxes of one column across the slots, four apart because each slot takes four consecutive
// boxes: from 501 it gives 501, 505 and so on up to 537, and from 504 it ends at 540.
QList<int> CasillasHipotecadas(int nPrimera)
{
    QList<int> casillas;
    for (int i = 0; i < kSlotsHipotecados; ++i)
        casillas << nPrimera + 4 * i;
    return casillas;
}
const QList<CCampoBien> kCamposHipotecados = {
    {"NUMPORCEN", Forma::Importe, CasillasHipotecadas(501), {}},
    {"DESCRIPC", Forma::Texto, CasillasHipotecadas(502), {}},
    {"DEVALDEC", Forma::Importe, CasillasHipotecadas(503), {}},
    {"DEVAREAL", Forma::Importe, CasillasHipotecadas(504), {}},
};

// The amounts of a further taxpayer's page that are its own, not page 0's
// nor computed.
constexpr int kImportesSujetoPasivo[] = {CAS_AUXILIAR_1, CAS_AUXILIAR_2};

// Raising this or the next constant without lengthening the box lists above makes RellenarSlot
// read past their end.
constexpr int kSlotsUrbanos = 4;
constexpr int kSlotsRusticos = 2;

// Slot `nSlot` (from 0) of the last page from the recordset's current row.
void RellenarSlot(CTesalDoc& doc, const CDaoRecordset& rs, const QList<CCampoBien>& campos, int nSlot)
{
    // The page is not passed in, so the caller must have added it and put no other page after it
    // before its slots are full.
    const int nPagina = doc.GetNumPaginas() - 1;
    for (const CCampoBien& campo : campos) {
        const QVariant valor = rs.GetFieldValue(QLatin1String(campo.sColumna));
        const int nCasilla = campo.casillas[nSlot];
        switch (campo.forma) {
        case Forma::Texto:
            doc.SetCasilla(nCasilla, nPagina, valor.toString());
            break;
        case Forma::ImporteNoCero:
            // Leaves the switch without writing, so the box keeps what the page was created with
            // instead of showing a zero amount.
            if (valor.toDouble() == 0)
                break;
            [[fallthrough]];
        case Forma::Importe:
            doc.SetCasilla(nCasilla, nPagina, valor.toDouble(), 2);
            break;
        case Forma::Marca:
            // Anything but "S" becomes "N", a null column included, so the box is never left
            // without a mark.
            doc.SetCasilla(nCasilla, nPagina, valor.toString() == CONST_SI ? CONST_SI : CONST_NO);
            break;
        case Forma::ParMarcas: {
            // The two boxes are written together and hold opposite marks, so neither can keep an
            // older value that contradicts the other.
            const bool bSi = valor.toString() == CONST_SI;
            doc.SetCasilla(nCasilla, nPagina, bSi ? CONST_SI : CONST_NO);
            doc.SetCasilla(campo.segundas[nSlot], nPagina, bSi ? CONST_NO : CONST_SI);
            break;
        }
        }
    }
}

// The declaration's rows of a property table, by order, with a further
// condition of fixed text.
void AbrirBienes(CDaoRecordset& rs, const QString& sCodigo, const QString& sCondicion = QString())
{
    // The condition is joined to the filter as it stands, while the code travels as a parameter; a
    // value that varies belongs among the parameters too.
    rs.m_strFilter = QStringLiteral("[CDDECLAR] = ?") + sCondicion;
    rs.m_lstParametros = {sCodigo};
    // The order decides which page and slot each property gets, so a rebuild from unchanged rows
    // puts them in the same places.
    rs.m_strSort = QStringLiteral("[NUMORDEN] ASC");
    rs.Open();
}

// The sum of the declaration's declared values in a property table, when
// it has rows.
template <class TSet>
std::optional<double> SumaValorDeclarado(CDaoDatabase* pDB, const QString& sCodigo)
{
    return ProtegerDao(std::optional<double>(), [&]() -> std::optional<double> {
        TSet rs(pDB);
        CDaoCierre cierre(rs);
        AbrirBienes(rs, sCodigo);
        // No rows and rows that add up to zero are different results: the first empties the boxes
        // in EscribirValorDeclarado, the second writes a zero amount.
        if (rs.IsEOF())
            return std::nullopt;
        double dSuma = 0;
        for (; !rs.IsEOF(); rs.MoveNext())
            dSuma += rs.m_DEVALDEC;
        return dSuma;
    });
}

// Counts by walking the rows, without regard to what they hold; a declaration with none gives 0.
template <class TSet>
int ContarBienes(CDaoDatabase* pDB, const QString& sCodigo)
{
    int nBienes = 0;
    ProtegerDao([&] {
        TSet rs(pDB);
        CDaoCierre cierre(rs);
        AbrirBienes(rs, sCodigo);
        for (; !rs.IsEOF(); rs.MoveNext())
            ++nBienes;
    });
    return nBienes;
}

} // namespace

// ---- Pages -----------------------------------------------------------------------------------

int CDorsenDoc::AnadirPagina(const QString& sTipo, int nRecurrencia, bool bVisible)
{
    // The current count is the index of the new page, so pages go at the end. RellenarSlot depends
    // on this, and callers that add a second page must keep the returned index of the first.
    const int nPagina = GetNumPaginas();
    CrearPagina(nPagina, stPagina(nPagina, sTipo, nRecurrencia, bVisible));
    return nPagina;
}

// The order matters. The amounts and defaults are read while the old pages still exist, the
// unwanted rows go before the new pages are filled from the tables, and the saved values are
// written once the new pages carry their NIFs.
bool CDorsenDoc::CrearAnexos()
{
    // A further taxpayer's own amounts stay with the taxpayer (by NIF)
    // through the rebuild, as stored. A second copy and a prescribed
    // declaration keep none: their amounts are emptied or zeroed.
    QHash<QString, CMapaCasillas> aPropios;
    const QString sTipo = Casilla(CAS_TIPO_DECLARACION);
    const bool bPropios = sTipo != kTipoSegundaCopia && sTipo != kTipoPrescrita;
    for (int nPagina = PAG_BANCO + 1; bPropios && nPagina < GetNumPaginas(); ++nPagina) {
        const stPagina pagina = GetPagina(nPagina);
        if (pagina.sTipoPag != kTipoPagina1 || !pagina.pCasillas)
            continue;
        // Keyed by NIF and not by page number, because a taxpayer may land on another page when
        // participants were added, removed or reordered.
        CMapaCasillas& importes = aPropios[pagina.pCasillas->value(CAS_NIF_SUJETO_PASIVO)];
        // Only boxes that are present are saved, so an amount that was never stored does not come
        // back as an empty one.
        for (int nCasilla : kImportesSujetoPasivo)
            if (const auto it = pagina.pCasillas->constFind(nCasilla); it != pagina.pCasillas->constEnd())
                importes.insert(nCasilla, *it);
    }
    // The marks and dates a shown page stored for its empty boxes stay, and
    // so does what is stored of the pages that come back as they were.
    const CPorDefectoPaginas aPorDefecto = GetPorDefectoDesde(PAG_BANCO + 1);
    // A named local, so it lives until the function returns and spans the destruction, the
    // refilling and the restoring of the pages.
    const CReconstruccionPaginas reconstruccion(*this);
    // Removes pages until those up to PAG_BANCO remain; it ends only because each call lowers the
    // page count.
    while (GetNumPaginas() > PAG_BANCO + 1)
        DestruirAnexo();
    // Deletes rows from the database, not just boxes. With m_TipoBien at BIEN_NINGUNO the
    // declaration loses its rows in all three property tables.
    LimpiarDatosBienes();
    AnadirPaginasDeDatos();
    for (int nPagina = PAG_BANCO + 1; nPagina < GetNumPaginas(); ++nPagina) {
        if (GetPagina(nPagina).sTipoPag != kTipoPagina1)
            continue;
        // A taxpayer who had no page before gets an empty map here, and so does everyone when the
        // declaration type keeps no amounts; nothing is then written over the new page.
        const CMapaCasillas importes = aPropios.value(GetCasilla(CAS_NIF_SUJETO_PASIVO, nPagina));
        for (auto it = importes.constBegin(); it != importes.constEnd(); ++it)
            SetCasilla(it.key(), nPagina, it.value());
    }
    ReponerPorDefecto(aPorDefecto);
    return true;
}

// The taxpayers' pages go in first, so the property annexes follow them. The participants' step
// also refills the first page; the property step only adds annexes, and adds none for
// BIEN_NINGUNO.
void CDorsenDoc::AnadirPaginasDeDatos()
{
    InicializarSujPasTransmAnexo();
    // Only the chosen kind has rows once CrearAnexos deleted the others.
    switch (m_TipoBien) {
    case BIEN_URBANO:
        InicializarBienesUrbAnexo();
        break;
    case BIEN_RUSTICO:
        InicializarBienesRustAnexo();
        break;
    case BIEN_HIPOTECADO:
        InicializarBienesHipoAnexo();
        break;
    default:
        break;
    }
}

// Works on this document itself, changing its code, its pages and m_TipoBien. It does not call
// LimpiarDatosBienes: the tables that would lose rows are only listed, each with the sentence that
// explains why. Without the basic page structure there is no result.
std::optional<CTesalDoc::stAperturaSegunDatos> CDorsenDoc::AperturaSegunDatos(const QString& sCodigo)
{
    SetCodDeclar(sCodigo);
    if (!CrearEstructPaginas())
        return std::nullopt;
    // The kind of property as CargarDatos in edit mode and then
    // CargarTablasAuxiliares leave it.
    const QString sTipo = ProtegerDao(QString(), [&] {
        // The type is read straight from its stored row. Box and page are keys padded with zeros
        // to three digits, so a box 7 would be looked up as "007".
        QSqlQuery q = GetDatabase()->Consultar(QStringLiteral("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND "
                                                              "CDCASILLA = ? AND CDCASREC = ?"),
                                               {sCodigo, QString::asprintf("%03d", CAS_TIPO_DECLARACION),
                                                QString::asprintf("%03d", PAG_FORMULARIO)});
        return GetDatabase()->Siguiente(q) ? q.value(0).toString() : QString();
    });
    // Must come before the type is considered: a second copy or a prescribed declaration then
    // overrides whatever kind the rows suggest.
    InicializarTipoBien();
    const QString sSinBienes = sTipo == kTipoSegundaCopia ? QStringLiteral("una segunda copia de una autoliquidación")
                               : sTipo == kTipoPrescrita  ? QStringLiteral("una declaración prescrita")
                                                          : QString();
    if (!sSinBienes.isEmpty())
        m_TipoBien = BIEN_NINGUNO;
    struct stClase
    {
        int nTipo;
        QString sTabla, sUno, sVarios;
    };
    const stClase aClases[] = {
        {BIEN_URBANO, QStringLiteral("FUBIEURB"), QStringLiteral("un bien urbano"), QStringLiteral("bienes urbanos")},
        {BIEN_RUSTICO, QStringLiteral("FUBIERUS"), QStringLiteral("un bien rústico"),
         QStringLiteral("bienes rústicos")},
        {BIEN_HIPOTECADO, QStringLiteral("FUBIEOTR"), QStringLiteral("una garantía hipotecaria"),
         QStringLiteral("garantías hipotecarias")}};
    // This sentence stands for a declaration type without property; the loop replaces it when one
    // of the three kinds was chosen.
    QString sPorque = QStringLiteral("%1 no lleva bienes:").arg(sSinBienes);
    for (const stClase& elegida : aClases)
        if (elegida.nTipo == m_TipoBien)
            sPorque = QStringLiteral("una declaración del modelo %1 lleva bienes de una sola clase: con los del "
                                     "fichero, %2 (tabla %3), y")
                          .arg(CodigoModelo(), elegida.sVarios, elegida.sTabla);
    // LimpiarDatosBienes deletes the rows of every other kind.
    stAperturaSegunDatos apertura;
    // With BIEN_RUSTICO chosen, for example, FUBIEURB and FUBIEOTR are listed and FUBIERUS is not.
    // With BIEN_NINGUNO all three are.
    for (const stClase& clase : aClases)
        if (clase.nTipo != m_TipoBien)
            apertura.aTablasBorradas.insert(clase.sTabla, QStringLiteral("es %1, y %2 al abrirla no guardaría "
                                                                         "esta fila.")
                                                              .arg(clase.sUno, sPorque));
    // Every save writes the real right and the income type, defaults
    // included.
    for (const auto& [sTabla, sDato] : {std::pair{QStringLiteral("FUDERREAL"), QStringLiteral("su derecho real")},
                                        std::pair{QStringLiteral("FUTIPREN"), QStringLiteral("su tipo de renta")}})
        apertura.aTablasAnadidas.insert(sTabla, QStringLiteral("que una declaración del modelo %1 guarda siempre "
                                                               "con %2: al guardarla se añadiría esa fila.")
                                                    .arg(CodigoModelo(), sDato));
    // Runs once m_TipoBien is final, so the pages listed below include the taxpayers' pages and
    // the annexes of the chosen kind.
    AnadirPaginasDeDatos();
    for (int nPagina = 0; nPagina < GetNumPaginas(); ++nPagina) {
        const stPagina pagina = GetPagina(nPagina);
        apertura.aPaginas.append({pagina.sTipoPag, pagina.nCasRec});
    }
    return apertura;
}

// ---- Participants ----------------------------------------------------------------------------

void CDorsenDoc::AbrirRol(CIntervSet& rs, const QString& sRol) const
{
    // One recordset can serve several roles in turn: it is opened the first time and queried again
    // afterwards. Each call leaves the previous role's rows behind, so whatever is needed from
    // them must be read first.
    rs.m_strFilter = QStringLiteral("[CDDECLAR] = ? AND [CDROL] = ?");
    rs.m_lstParametros = {GetCodDeclar(), sRol};
    rs.m_strSort = QStringLiteral("[NUMORDEN] ASC");
    if (rs.IsOpen())
        rs.Requery();
    else
        rs.Open();
}

namespace {

// `pCasilla` picks the taxpayer's or the transferor's box from the shared table. The name boxes
// come as a reference to an array of exactly three, so a list of another length does not compile.
void RellenarInterviniente(CTesalDoc& doc, const CIntervSet& rs, int nPagina,
                           int CCampoInterviniente::*pCasilla, const int (&nombre)[3])
{
    for (const CCampoInterviniente& campo : kCamposInterviniente)
        doc.SetCasilla(campo.*pCasilla, nPagina, rs.*campo.pColumna);
    // A name that is not split fills the first box and leaves the other two untouched. On the
    // first page they must have been emptied beforehand, or they would keep parts of an earlier
    // person's name.
    if (!CTesalDoc::Tratar_como_NIF(rs.m_DENIF)) {
        doc.SetCasilla(nombre[0], nPagina, rs.m_DENOMBRE);
        return;
    }
    QString s1, s2, s3;
    doc.ExtraerCadBD(rs.m_DENOMBRE, s1, s2, s3);
    doc.SetCasilla(nombre[0], nPagina, s1);
    doc.SetCasilla(nombre[1], nPagina, s2);
    doc.SetCasilla(nombre[2], nPagina, s3);
}

} // namespace

// `nSujetos` is the number of taxpayers in the whole declaration, not on the page, and must not be
// zero when the share is equal. Three equal taxpayers get 100 / 3, written as 33.33 on each page;
// a taxpayer with a share of their own keeps the stored percentage.
void CDorsenDoc::RellenarSujetoPasivo(const CIntervSet& rs, int nPagina, int nSujetos)
{
    RellenarInterviniente(*this, rs, nPagina, &CCampoInterviniente::nSujetoPasivo, kNombreSujetoPasivo);
    SetCasilla(CAS_NUM_SUJETOS_PAGINA, nPagina, QStringLiteral("1"));
    const double dParticipacion = rs.m_DEPARTICIGUAL ? 100.0 / nSujetos : rs.m_DEGDOPARTINIG;
    SetCasilla(CAS_PARTICIPACION, nPagina, dParticipacion, 2);
}

// Turns equal shares into fixed ones, taking the figure each taxpayer's page shows, so the pages
// must already be filled. With three taxpayers each row is left holding 33.33 and no longer marked
// as equal; a fourth added later would not bring it down to 25.
void CDorsenDoc::FijarParticipaciones()
{
    ProtegerDao([&] {
        for (int nPagina : PaginasSujetosPasivos())
            GetDatabase()->Execute(
                QStringLiteral("UPDATE PAINTERVIN SET DEPARTICIGUAL = ?, DEGDOPARTINIG = ? WHERE CDDECLAR = "
                               "? AND CDROL = ? AND DENIF = ? AND DEPARTICIGUAL = ?"),
                {false, Currency2Double(GetCasilla(CAS_PARTICIPACION, nPagina)), GetCodDeclar(),
                 CONST_ROL_SUJETO_PASIVO, GetCasilla(CAS_NIF_SUJETO_PASIVO, nPagina), true});
    });
}

// Transferors have boxes on the first page only, so a second call overwrites the first one's data.
void CDorsenDoc::RellenarTransmitente(const CIntervSet& rs)
{
    RellenarInterviniente(*this, rs, PAG_FORMULARIO, &CCampoInterviniente::nTransmitente, kNombreTransmitente);
}

// This role has a single name box, so the name is not divided into parts even for a person.
void CDorsenDoc::RellenarPresentador(const CIntervSet& rs)
{
    SetCasilla(CAS_NIF_PRESENTADOR, PAG_FORMULARIO, rs.m_DENIF);
    SetCasilla(CAS_NOMBRE_PRESENTADOR, PAG_FORMULARIO, QuitarSep(rs.m_DENOMBRE));
    SetCasilla(CAS_TELEFONO_PRESENTADOR, PAG_FORMULARIO, rs.m_DETLF);
}

// The first taxpayer stays on the first page and each further one adds a pair of pages with the
// same recurrence, the second of them hidden: three taxpayers add pairs 1 and 2. The boxes are
// emptied first, so a role without rows ends up blank.
void CDorsenDoc::InicializarSujPasTransmAnexo(bool)
{
    LimpiarDatosSujPasivoTransmitente();
    int nSujetos = 0, nTransmitentes = 0;
    // Counted before any page is filled, because an equal share needs the total from the very
    // first taxpayer.
    ContadorSujPasivosTransmit(nSujetos, nTransmitentes);
    ProtegerDao([&] {
        CIntervSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        AbrirRol(rs, CONST_ROL_SUJETO_PASIVO);
        for (int k = 0; !rs.IsEOF(); ++k, rs.MoveNext()) {
            if (k == 0) {
                RellenarSujetoPasivo(rs, PAG_FORMULARIO, nSujetos);
                continue;
            }
            // The index is kept because the next call adds another page behind this one; the
            // taxpayer's data belong on this page, not on the last.
            const int nPagina = AnadirPagina(kTipoPagina1, k, true);
            AnadirPagina(kTipoPagina2, k, false);
            RellenarSujetoPasivo(rs, nPagina, nSujetos);
        }
        AbrirRol(rs, CONST_ROL_TRANSMITENTE);
        if (rs.IsEOF())
            return;
        RellenarTransmitente(rs);
        SetCasilla(CAS_NUM_TRANSMITENTES, PAG_FORMULARIO, QStringLiteral("1"));
    });
}

// Refreshes the first page alone and adds none: the first participant of each role is shown, and
// further taxpayers' pages stay as they are. With three transferors the box holds "3" beside the
// data of the first.
void CDorsenDoc::InicializarDatosIntervinientes()
{
    LimpiarDatosIntervinientes();
    int nSujetos = 0, nTransmitentes = 0;
    ContadorSujPasivosTransmit(nSujetos, nTransmitentes);
    ProtegerDao([&] {
        CIntervSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        AbrirRol(rs, CONST_ROL_SUJETO_PASIVO);
        if (!rs.IsEOF())
            RellenarSujetoPasivo(rs, PAG_FORMULARIO, nSujetos);
        AbrirRol(rs, CONST_ROL_TRANSMITENTE);
        if (!rs.IsEOF()) {
            RellenarTransmitente(rs);
            SetCasilla(CAS_NUM_TRANSMITENTES, PAG_FORMULARIO, QString::number(nTransmitentes));
        }
        AbrirRol(rs, CONST_ROL_PRESENTADOR);
        if (!rs.IsEOF())
            RellenarPresentador(rs);
    });
}

// The first page counts as a taxpayer's page even when it is blank. The rest are recognised by
// their type, which leaves out the hidden second page of each pair and the property annexes.
QList<int> CDorsenDoc::PaginasSujetosPasivos() const
{
    QList<int> aPaginas{PAG_FORMULARIO};
    for (int nPagina = PAG_BANCO + 1; nPagina < GetNumPaginas(); ++nPagina)
        if (GetPagina(nPagina).sTipoPag == kTipoPagina1)
            aPaginas << nPagina;
    return aPaginas;
}

// Both counters start from zero whatever the caller passed in. The result is true even when there
// are no participants, so it says nothing about what was found.
bool CDorsenDoc::ContadorSujPasivosTransmit(int& nSujetos, int& nTransmitentes)
{
    nSujetos = 0;
    nTransmitentes = 0;
    ProtegerDao([&] {
        CIntervSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        for (auto [sRol, pContador] : {std::pair{&CONST_ROL_SUJETO_PASIVO, &nSujetos},
                                       std::pair{&CONST_ROL_TRANSMITENTE, &nTransmitentes}}) {
            AbrirRol(rs, *sRol);
            for (; !rs.IsEOF(); rs.MoveNext())
                ++*pContador;
        }
    });
    return true;
}

// ---- Property annexes -----------------------------------------------------------------------

void CDorsenDoc::InicializarBienesUrbAnexo(bool)
{
    ProtegerDao([&] {
        bool bVivienda = false;
        {
            // This recordset has a scope of its own, so it is closed before the one for the
            // remaining properties opens.
            CBienUrbSet rs(GetDatabase());
            CDaoCierre cierre(rs);
            AbrirBienes(rs, GetCodDeclar(), QStringLiteral(" AND [CDVIVHAB] = 'S'"));
            if (!rs.IsEOF()) {
                // Only the first habitual home reaches a page.
                AnadirPagina(kTipoPaginaAnexoA, 0, true);
                RellenarSlot(*this, rs, kCamposUrbanos, 0);
                bVivienda = true;
            }
        }
        CBienUrbSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        // The null test is needed because in SQL a comparison with NULL is not true: without it,
        // properties with no mark would reach no page.
        AbrirBienes(rs, GetCodDeclar(), QStringLiteral(" AND ([CDVIVHAB] IS NULL OR [CDVIVHAB] <> 'S')"));
        // With a home and five other properties, the first page holds the home and three of them,
        // and a second page with recurrence 1 holds the other two. Without a home the first pass
        // adds its own page with recurrence 0, so the numbering is the same in both cases.
        for (int n = 1; !rs.IsEOF(); ++n) {
            // The home's page goes on with its second slot.
            int nSlot = 0;
            if (n == 1 && bVivienda) {
                nSlot = 1;
            } else {
                AnadirPagina(kTipoPaginaAnexoA, n - 1, true);
            }
            // The inner loop moves the recordset on and the outer one only asks whether rows
            // remain, so a page that is exactly full is not followed by an empty one.
            for (; nSlot < kSlotsUrbanos && !rs.IsEOF(); ++nSlot, rs.MoveNext())
                RellenarSlot(*this, rs, kCamposUrbanos, nSlot);
        }
    });
}

// Two properties to a page, in their stored order: five rows make three pages with recurrences 0,
// 1 and 2, the last with its second slot blank.
void CDorsenDoc::InicializarBienesRustAnexo(bool)
{
    ProtegerDao([&] {
        CBienRustSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        AbrirBienes(rs, GetCodDeclar());
        for (int n = 0; !rs.IsEOF(); ++n) {
            AnadirPagina(kTipoPaginaAnexoA, n, true);
            for (int nSlot = 0; nSlot < kSlotsRusticos && !rs.IsEOF(); ++nSlot, rs.MoveNext())
                RellenarSlot(*this, rs, kCamposRusticos, nSlot);
        }
    });
}

// Same scheme with ten slots and the other annex type: eleven rows make two pages.
void CDorsenDoc::InicializarBienesHipoAnexo(bool)
{
    ProtegerDao([&] {
        COtrosbienesSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        AbrirBienes(rs, GetCodDeclar());
        for (int n = 0; !rs.IsEOF(); ++n) {
            AnadirPagina(kTipoPaginaAnexoB, n, true);
            for (int nSlot = 0; nSlot < kSlotsHipotecados && !rs.IsEOF(); ++nSlot, rs.MoveNext())
                RellenarSlot(*this, rs, kCamposHipotecados, nSlot);
        }
    });
}

// ---- Kind of property and declared value ----------------------------------------------------

void CDorsenDoc::InicializarTipoBien()
{
    // The checks are not exclusive and the last one that succeeds wins: rows of mortgage
    // guarantees prevail over rustic ones, and those over urban ones. Changing their order changes
    // which rows LimpiarDatosBienes later deletes.
    m_TipoBien = BIEN_NINGUNO;
    if (m_BienesUrbanos->ExisteAlgunRegistro(GetCodDeclar()))
        m_TipoBien = BIEN_URBANO;
    if (m_BienesRusticos->ExisteAlgunRegistro(GetCodDeclar()))
        m_TipoBien = BIEN_RUSTICO;
    if (m_OtrosBienes->ExisteAlgunRegistro(GetCodDeclar()))
        m_TipoBien = BIEN_HIPOTECADO;
}

// The declared value is emptied first, so a declaration without property does not keep the figure
// of an earlier one.
void CDorsenDoc::InicializarDatosBienes()
{
    LimpiarIdentBien();
    switch (m_TipoBien) {
    case BIEN_URBANO: InicializarBienesUrbanos(); break;
    case BIEN_RUSTICO: InicializarBienesRusticos(); break;
    case BIEN_HIPOTECADO: InicializarBienesHipotecados(); break;
    default: break;
    }
}

namespace {

// Two boxes take the same sum, and both are emptied when there are no rows, so they do not drift
// apart here.
void EscribirValorDeclarado(CTesalDoc& doc, const std::optional<double>& suma)
{
    for (int nCasilla : {CAS_VALOR_DECLARADO, CAS_BASE_IMPONIBLE}) {
        if (suma)
            doc.SetCasilla(nCasilla, PAG_FORMULARIO, *suma, 2);
        else
            doc.SetCasilla(nCasilla, PAG_FORMULARIO, QString());
    }
}

} // namespace

// Adds up all the urban rows, habitual homes that reach no page included, so the figure can exceed
// what the annexes show.
void CDorsenDoc::InicializarBienesUrbanos()
{
    EscribirValorDeclarado(*this, SumaValorDeclarado<CBienUrbSet>(GetDatabase(), GetCodDeclar()));
}

void CDorsenDoc::InicializarBienesRusticos()
{
    EscribirValorDeclarado(*this, SumaValorDeclarado<CBienRustSet>(GetDatabase(), GetCodDeclar()));
}

void CDorsenDoc::InicializarBienesHipotecados()
{
    EscribirValorDeclarado(*this, SumaValorDeclarado<COtrosbienesSet>(GetDatabase(), GetCodDeclar()));
}

// The caller's value is replaced, not added to, and the result is true even when the count is 0.
bool CDorsenDoc::ContadorBienesUrbanos(int& nBienes)
{
    nBienes = ContarBienes<CBienUrbSet>(GetDatabase(), GetCodDeclar());
    return true;
}

bool CDorsenDoc::ContadorBienesRusticos(int& nBienes)
{
    nBienes = ContarBienes<CBienRustSet>(GetDatabase(), GetCodDeclar());
    return true;
}

// ---- Clearing --------------------------------------------------------------------------------

void CDorsenDoc::LimpiarDatosBienes()
{
    // Each table is spared only when it is the chosen kind's, so m_TipoBien must be right before
    // this call: the rows of the other two are deleted for this declaration.
    if (m_TipoBien != BIEN_URBANO)
        CBienUrb::BorrarRegistros(GetCodDeclar());
    if (m_TipoBien != BIEN_RUSTICO)
        CBienRust::BorrarRegistros(GetCodDeclar());
    if (m_TipoBien != BIEN_HIPOTECADO)
        COtrosBienes::BorrarRegistros(GetCodDeclar());
}

// Empties the first page only. It also covers the second and third name boxes, which a participant
// with an undivided name would not overwrite.
void CDorsenDoc::LimpiarDatosSujPasivoTransmitente()
{
    for (int nCasilla : kCasillasSujPasivoTransmitente)
        SetCasilla(nCasilla, PAG_FORMULARIO, QString());
}

void CDorsenDoc::LimpiarDatosIntervinientes()
{
    LimpiarDatosSujPasivoTransmitente();
    for (int nCasilla : kCasillasPresentador)
        SetCasilla(nCasilla, PAG_FORMULARIO, QString());
}

void CDorsenDoc::LimpiarIdentBien()
{
    SetCasilla(CAS_VALOR_DECLARADO, PAG_FORMULARIO, QString());
}
