/*
 * Reads the code lists, single values, help texts and free queries that a declaration takes from
 * the database. The list readers build a condition with its parameters in step, check the order
 * column against a fixed set, and hand both to LeerConceptos, which fills parallel lists where a
 * code and its text share an index. Free queries go through recorrerConsulta, which turns each
 * value into text by its column's type. The province lists must be loaded before municipalities
 * are asked for by province name, as the name is translated through them.
 */
#include "document/tesaldoc.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "database/referenciasets.h"
#include "document/enterodoc.h"
#include "document/textosdoc.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

// The columns of the code tables, the only names a caller's order may use.
const QStringList kColumnasConceptos = {QStringLiteral("CDCONCEP"), QStringLiteral("CDFILTRO"),
                                        QStringLiteral("CDCODIGO"), QStringLiteral("DEVALOR"),
                                        QStringLiteral("DEOBSERV")};

const QString kTablaConceptos = QStringLiteral("[PACONCOD]");
const QString kTablaFundamentos = QStringLiteral("[PA_FUNDAMENTOS]");
// GetIVA and the tariff condition of IniConceptos read the same table, PATARIFA, with the same
// kTipoTarifa; the CDMODELO value is what keeps their rows apart.
const QString kModeloIVA = QStringLiteral("00000");
const QString kModeloTarifas = QStringLiteral("600A1");
const QString kTipoTarifa = QStringLiteral("PORCENTAJE");
const QString kConceptoCodTerr = QStringLiteral("COT");
const QString kErrorSinCodTerr = QStringLiteral("0000000630");
const QString kProvinciaRegion = QStringLiteral("28");
// The occurrence as FUDETADE stores it, three digits of text: what CasillaGuardada's "%03d" gives
// for 0.
const QString kCasRecPrincipal = QStringLiteral("000");
const QString kSinBaja = QStringLiteral("N");

// The ORDER BY text of a reader, empty without ordering; nothing when the
// column is not one of the table's.
std::optional<QString> orden(bool bOrdenar, bool bAscendente, const QString& sColumna)
{
    // Empty text and no value mean different things to the callers: the first reads without ORDER
    // BY, the second makes them return false before any list is cleared. The column is not looked
    // at when no ordering is asked for, so it may then be empty.
    if (!bOrdenar)
        return QString();
    if (!kColumnasConceptos.contains(sColumna, Qt::CaseInsensitive))
        return std::nullopt;
    // A column name cannot be bound as a parameter, so it goes into the text, which is why it must
    // first be one of kColumnasConceptos. That check ignores case and the name is then put in
    // capitals: "devalor" ascending gives "[DEVALOR] ASC", the spelling OrdenarPorDescripcion
    // looks for.
    return QStringLiteral("[%1] %2").arg(sColumna.toUpper(), bAscendente ? QStringLiteral("ASC") : QStringLiteral("DESC"));
}

// One row of a code list as read.
struct stFilaConcepto
{
    QString sCodigo;
    QString sValor;
    // Left empty by IniciarConceptos, whose statement does not read it.
    QString sObservacion;
};

// Rows read in the order of their descriptions go in Spanish alphabetical
// order, which the engine's order of text is not ("Á" comes after "Z"
// there); rows that compare equal keep the engine's order.
void OrdenarAlfabeticamente(bool bDescendente, QList<stFilaConcepto>& filas)
{
    // Descending order swaps the two arguments instead of reversing the sorted list: a reversal
    // would also turn round the rows that compare equal, which the stable sort leaves as they
    // came.
    std::stable_sort(filas.begin(), filas.end(), [bDescendente](const stFilaConcepto& a, const stFilaConcepto& b) {
        return bDescendente ? PrecedeAlfabeticamente(b.sValor, a.sValor) : PrecedeAlfabeticamente(a.sValor, b.sValor);
    });
}

// Recognises a description order by the exact text `orden` builds, bracket and space included.
// Obtener_Fundamentos writes its order by hand in the same form; another spelling, such as
// "DEVALOR ASC", would leave the rows in the engine's order.
void OrdenarPorDescripcion(const QString& sOrden, QList<stFilaConcepto>& filas)
{
    if (sOrden.startsWith(QLatin1String("[DEVALOR] ")))
        OrdenarAlfabeticamente(sOrden.endsWith(QLatin1String("DESC")), filas);
}

// LIKE pattern of the texts that end with `final`, its wildcards taken
// literally.
QString patronFinal(const QString& final)
{
    QString patron = final;
    // The backslash has to be doubled first. Done last, it would also double the ones just put
    // before "%" and "_", which would then be wildcards again. "5_%" becomes "5\_\%", and the
    // pattern returned is "%5\_\%".
    patron.replace(u'\\', QLatin1String("\\\\")).replace(u'%', QLatin1String("\\%")).replace(u'_', QLatin1String("\\_"));
    return u'%' + patron;
}

// Starts with a space because it is joined straight to a column name. SQL sees a single backslash
// as the escape character, the one patronFinal writes.
const QString kLikeEscapado = QStringLiteral(" LIKE ? ESCAPE '\\'");

// The concept condition of the code-list readers: every asset-type concept
// for "TBI" with `bTodosTBI`, else the one or two concepts named.
QString condicionConcepto(const QString& sConcepto1, const QString& sConcepto2, bool bTodosTBI,
                          QVariantList& parametros)
{
    // The prefix search replaces both concepts: `sConcepto2` is ignored here. Without the flag, or
    // with another first concept, the match is exact.
    if (bTodosTBI && sConcepto1 == CONST_TBI) {
        parametros << CONST_TBI + u'%';
        return QStringLiteral("[CDCONCEP] LIKE ?");
    }
    // Parameters are bound by position, so each is added in the order of its "?". Callers that
    // extend the condition must add theirs afterwards, in the same order.
    parametros << sConcepto1;
    if (sConcepto2.isEmpty())
        return QStringLiteral("[CDCONCEP] = ?");
    parametros << sConcepto2;
    // The parentheses matter: callers append " AND ..." and AND binds tighter than OR, so without
    // them the added condition would restrict the second concept only.
    return QStringLiteral("([CDCONCEP] = ? OR [CDCONCEP] = ?)");
}

// The text of one value of a free query.
QString textoValor(const QVariant& valor, short tipo, int nDecimales)
{
    // A null and an empty text come out alike, so a caller cannot tell them apart.
    if (valor.isNull())
        return QString();
    switch (tipo) {
    case dbInteger:
    case dbLong:
        return QString::number(valor.toLongLong());
    case dbSingle:
    case dbDouble:
        // Fixed decimals, trailing zeros included: 21.5 with 10 decimals is "21.5000000000". Text
        // compared with this must be written with the same number of decimals.
        return QString::asprintf("%.*f", nDecimales, valor.toDouble());
    case dbDate:
        return Time2Str(valor.toDateTime());
    case dbBoolean:
        // True is written as -1, not 1, so callers must compare with "-1" or with "0".
        return valor.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    default:
        return valor.toString();
    }
}

// Runs a free query and hands each row's first columns, as text, to `fila`.
// Fewer columns than asked for is a database error.
template <typename F>
bool recorrerConsulta(const QString& sConsulta, const QVariantList& parametros, int nColumnas, int nDecimales, F&& fila)
{
    return ProtegerDao(false, [&] {
        CTesalApp* app = CTesalApp::Actual();
        // This is a free function with no document at hand, so it uses the application's database,
        // unlike the CTesalDoc readers, which use m_pDB.
        CDaoRecordset rs(app ? app->m_pDB : nullptr);
        CDaoCierre cierre(rs);
        rs.m_lstParametros = parametros;
        rs.Open(dbOpenSnapshot, sConsulta);
        // Checked before any row is read, so a query that is too narrow hands nothing to `fila`,
        // even if it has no rows. Extra columns are accepted and ignored: of five columns with
        // `nColumnas` 3, the first three are read.
        if (rs.GetFieldCount() < nColumnas)
            throw CDaoException(DAO_ELEMENTO_NO_ENCONTRADO,
                                QStringLiteral("La consulta devuelve %1 columnas.").arg(rs.GetFieldCount()));
        // The types are taken once from the columns, not from each value, so a column is formatted
        // the same way in all its rows.
        QList<short> tipos;
        for (int i = 0; i < nColumnas; ++i) {
            CDaoFieldInfo info;
            rs.GetFieldInfo(i, info);
            tipos << info.m_nType;
        }
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QStringList textos;
            for (int i = 0; i < nColumnas; ++i)
                textos << textoValor(rs.GetFieldValue(i), tipos.at(i), nDecimales);
            // A false from `fila` means that it needs no more rows, not that something failed: the
            // query still counts as done and the result is true.
            if (!fila(textos))
                break;
        }
        return true;
    });
}

// Adds one entry to each list for each row, so the lists stay parallel. They are not emptied
// first: a caller that reuses a list gets the new rows after the old ones, and lists of different
// lengths would no longer match by index.
bool ejecutar(const QString& sConsulta, const QVariantList& parametros, const QList<QStringList*>& columnas,
              int nDecimales)
{
    return recorrerConsulta(sConsulta, parametros, int(columnas.size()), nDecimales, [&](const QStringList& textos) {
        for (int i = 0; i < columnas.size(); ++i)
            columnas.at(i)->append(textos.at(i));
        return true;
    });
}

} // namespace

// ---- Code-list readers ----------------------------------------------------------------

bool CTesalDoc::LeerConceptos(const QString& sTabla, const QString& sFiltro, const QVariantList& parametros,
                              const QString& sOrden, QStringList& aCodigos, QStringList& aValores,
                              QStringList* pObservaciones)
{
    // Emptied before the read and filled only once every row is in `filas`, so a read that fails
    // midway leaves empty lists, not half of one.
    aCodigos.clear();
    aValores.clear();
    if (pObservaciones)
        pObservaciones->clear();
    return ProtegerDao(false, [&] {
        CConceptosSet rs(m_pDB);
        CDaoCierre cierre(rs);
        rs.m_strFilter = sFiltro;
        rs.m_lstParametros = parametros;
        rs.m_strSort = sOrden;
        rs.Open(dbOpenSnapshot, sTabla);
        // Whole rows are gathered and sorted before being split into lists. Sorting the output
        // lists separately would part the codes from their descriptions.
        QList<stFilaConcepto> filas;
        for (; !rs.IsEOF(); rs.MoveNext())
            filas.append({rs.m_CDCODIGO, rs.m_DEVALOR, rs.m_DEOBSERV});
        OrdenarPorDescripcion(sOrden, filas);
        for (const stFilaConcepto& fila : std::as_const(filas)) {
            aCodigos << fila.sCodigo;
            aValores << fila.sValor;
            if (pObservaciones)
                *pObservaciones << fila.sObservacion;
        }
        return true;
    });
}

bool CTesalDoc::IniConceptos(QStringList& aCodigos, QStringList& aValores, const QString& sConcepto1,
                             const QString& sConcepto2, bool bOrdenar, bool bAscendente,
                             const QString& sColumnaOrden, bool bPorTarifa, const QString& sFecha,
                             const QString& sTarifa, bool bTodosTBI)
{
    // A column outside the code table's own ends the call here, with the caller's lists still
    // holding what they had.
    const std::optional<QString> sOrden = orden(bOrdenar, bAscendente, sColumnaOrden);
    if (!sOrden)
        return false;
    QVariantList parametros;
    QString filtro = condicionConcepto(sConcepto1, sConcepto2, bTodosTBI, parametros);
    // The tariff condition needs the flag, a date and a tariff. If one of the three is missing,
    // the list comes back without it, not empty.
    if (bPorTarifa && !sFecha.isEmpty() && !sTarifa.isEmpty()) {
        filtro += QStringLiteral(" AND [CDFILTRO] IN (SELECT CAST(NUMORDEN AS TEXT) FROM PATARIFA "
                                 "WHERE CDMODELO = ? AND CDTIPTAF = ? AND CDTARIFA = ? "
                                 "AND FECDESDE <= ? AND FECHASTA >= ?)");
        const QDateTime fecha = Str2Time(sFecha);
        // The date goes in twice, once for each end of the period. Both ends are inclusive, so a
        // tariff still counts on its first and last day.
        parametros << kModeloTarifas << kTipoTarifa << sTarifa << fecha << fecha;
    }
    return LeerConceptos(kTablaConceptos, filtro, parametros, *sOrden, aCodigos, aValores, nullptr);
}

bool CTesalDoc::IniConceptos(QStringList& aCodigos, QStringList& aValores, QStringList& aObservaciones,
                             const QString& sConcepto1, const QString& sConcepto2, bool bOrdenar, bool bAscendente,
                             const QString& sColumnaOrden)
{
    const std::optional<QString> sOrden = orden(bOrdenar, bAscendente, sColumnaOrden);
    if (!sOrden)
        return false;
    QVariantList parametros;
    // Always an exact match: this reader has no way to ask for every asset-type concept, so
    // CONST_TBI here brings that concept alone.
    const QString filtro = condicionConcepto(sConcepto1, sConcepto2, false, parametros);
    return LeerConceptos(kTablaConceptos, filtro, parametros, *sOrden, aCodigos, aValores, &aObservaciones);
}

bool CTesalDoc::IniConceptosUsandoFiltro(QStringList& aCodigos, QStringList& aValores, const QString& sConcepto,
                                         const QString& sFiltro, bool bFiltroFinal, bool bOrdenar,
                                         bool bAscendente, const QString& sColumnaOrden, bool bTodosTBI)
{
    const std::optional<QString> sOrden = orden(bOrdenar, bAscendente, sColumnaOrden);
    if (!sOrden)
        return false;
    QVariantList parametros;
    QString filtro = condicionConcepto(sConcepto, QString(), bTodosTBI, parametros);
    // With `bFiltroFinal` the filter only has to be the end of CDFILTRO: "28" is bound as "%28".
    // An empty filter then becomes "%", which accepts any text, so callers that want no rows for
    // an empty filter must stop before coming here.
    filtro += QStringLiteral(" AND [CDFILTRO]") + (bFiltroFinal ? kLikeEscapado : QStringLiteral(" = ?"));
    parametros << (bFiltroFinal ? patronFinal(sFiltro) : sFiltro);
    return LeerConceptos(kTablaConceptos, filtro, parametros, *sOrden, aCodigos, aValores, nullptr);
}

bool CTesalDoc::IniConceptosUsandoCodigo(QStringList& aCodigos, QStringList& aValores, const QString& sConcepto,
                                         const QString& sCodigo, bool bCodigoFinal, bool bOrdenar,
                                         bool bAscendente, const QString& sColumnaOrden)
{
    const std::optional<QString> sOrden = orden(bOrdenar, bAscendente, sColumnaOrden);
    if (!sOrden)
        return false;
    // The same choice as in IniConceptosUsandoFiltro, but on CDCODIGO, and for one exact concept.
    // The pattern and the operator both depend on `bCodigoFinal` and have to change together: a
    // pattern compared with "=" would be taken as literal text.
    const QString filtro = QStringLiteral("[CDCONCEP] = ? AND [CDCODIGO]")
                           + (bCodigoFinal ? kLikeEscapado : QStringLiteral(" = ?"));
    return LeerConceptos(kTablaConceptos, filtro, {sConcepto, bCodigoFinal ? patronFinal(sCodigo) : sCodigo},
                         *sOrden, aCodigos, aValores, nullptr);
}

bool CTesalDoc::IniciarConceptos()
{
    // The lists every declaration offers, read in one statement as the
    // code table's index holds them; each is then put in the order its own
    // reader would give it.
    struct stLista
    {
        QStringList* pCodigos;
        QStringList* pValores;
        // False keeps the order of the statement, which within one concept is CDFILTRO and then
        // CDCODIGO.
        bool bPorDescripcion;
        QList<stFilaConcepto> filas;
    };
    stLista listas[] = {{&m_aCodProvincias, &m_aNomProvincias, true, {}},
                        {&m_aCodSiglas, &m_aNomSiglas, true, {}},
                        {&m_aCodServTerr, &m_aNomServTerr, true, {}},
                        {&m_aCodCLC, &m_aNomCLC, false, {}}};
    // Two concepts, CONST_CON_ST and CONST_CON_OL, share the third list, so their rows are merged
    // and then sorted together by description. The pointers lead into `listas`, a fixed array that
    // outlives the map's use.
    const QHash<QString, stLista*> porConcepto = {{CONST_CON_PRV, &listas[0]}, {CONST_CON_SGL, &listas[1]},
                                                  {CONST_CON_ST, &listas[2]},  {CONST_CON_OL, &listas[2]},
                                                  {CONST_CON_CLC, &listas[3]}};
    for (stLista& lista : listas) {
        lista.pCodigos->clear();
        lista.pValores->clear();
    }
    return ProtegerDao(false, [&] {
        CDaoSentencia consulta = m_pDB->Preparada(
            QStringLiteral("SELECT CDCONCEP, CDCODIGO, DEVALOR FROM PACONCOD WHERE CDCONCEP IN (?, ?, ?, ?, ?) "
                           "ORDER BY CDCONCEP, CDFILTRO, CDCODIGO"));
        QSqlQuery& q = *consulta.Ejecutar({CONST_CON_PRV, CONST_CON_SGL, CONST_CON_ST, CONST_CON_OL, CONST_CON_CLC});
        // A concept that is not in the map gives a null pointer and its row is skipped. Adding a
        // concept takes an entry in the map, another "?" in the statement and its value in the
        // parameters.
        while (m_pDB->Siguiente(q))
            if (stLista* lista = porConcepto.value(q.value(0).toString()))
                lista->filas.append({q.value(1).toString(), q.value(2).toString(), QString()});
        for (stLista& lista : listas) {
            if (lista.bPorDescripcion) {
                // As the engine orders the descriptions first, for the rows
                // the alphabet puts level.
                std::stable_sort(lista.filas.begin(), lista.filas.end(),
                                 [](const stFilaConcepto& a, const stFilaConcepto& b) { return a.sValor < b.sValor; });
                OrdenarAlfabeticamente(false, lista.filas);
            }
            for (const stFilaConcepto& fila : std::as_const(lista.filas)) {
                *lista.pCodigos << fila.sCodigo;
                *lista.pValores << fila.sValor;
            }
        }
        return true;
    });
}

// Remembers the province last asked for, as it was given, code or name, and does not read again
// while the same text comes. On a failed read the memory is emptied along with the lists, so an
// empty province, which also means empty lists, still agrees with it.
bool CTesalDoc::IniMunicipios(const QString& sProvincia, bool bEsCodigo)
{
    if (sProvincia == m_sProvincia)
        return true;
    m_sProvincia = sProvincia;
    if (sProvincia.isEmpty()) {
        m_aNomMunicipios.clear();
        m_aCodMunicipios.clear();
        return true;
    }
    // A name is translated through the province lists held by the document, so those must be
    // loaded, by IniciarConceptos or SetListaProvincias, before a name is passed.
    const QString codigo = bEsCodigo ? sProvincia : TraducirCodigo(sProvincia, m_aNomProvincias, m_aCodProvincias);
    // A list that could not be read is read again when next asked for.
    if (!IniConceptosUsandoFiltro(m_aCodMunicipios, m_aNomMunicipios, CONST_CON_MUN, codigo, true, true, true,
                                  QStringLiteral("DEVALOR"), false)) {
        m_sProvincia.clear();
        return false;
    }
    return true;
}

// Loads the municipalities of the first province in the list. Its code is looked up in the table
// by name, not taken from m_aCodProvincias, and m_sProvincia is left as it was.
bool CTesalDoc::IniMunicipios()
{
    if (m_aNomProvincias.isEmpty())
        return true;
    QString codigo;
    if (!ObtenerCodConcepto(codigo, CONST_CON_PRV, m_aNomProvincias.first()))
        return false;
    // Stops here because an empty code, used as the end of a filter, would match the
    // municipalities of every province. The lists keep what they had and the call counts as
    // successful.
    if (codigo.isEmpty())
        return true;
    return IniConceptosUsandoFiltro(m_aCodMunicipios, m_aNomMunicipios, CONST_CON_MUN, codigo, true, true, true,
                                    QStringLiteral("DEVALOR"), false);
}

bool CTesalDoc::Recoger_Tipo_Bien_de_la_BASE_DATOS(bool bSoloTBI, QStringList& aCodigos, QStringList& aValores)
{
    // The flag is turned round: `bSoloTBI` asks for the one concept, while IniConceptos takes
    // `bTodosTBI` for all that start with it. No order is requested, so the rows stay as the
    // engine gives them.
    return IniConceptos(aCodigos, aValores, CONST_TBI, QString(), false, true, QString(), false, QString(), QString(),
                        !bSoloTBI);
}

bool CTesalDoc::Obtener_Fundamentos(QStringList& aCodigos, QStringList& aValores, const QString& sConcepto,
                                    const QString& sFiltro)
{
    // The order is written exactly as `orden` would give it, so LeerConceptos also puts these
    // descriptions in Spanish alphabetical order.
    return LeerConceptos(kTablaFundamentos, QStringLiteral("[CDCONCEP] = ? AND [CDFILTRO] = ? AND [ITBAJA] = ?"),
                         {sConcepto, sFiltro, kSinBaja}, QStringLiteral("[DEVALOR] ASC"), aCodigos, aValores,
                         nullptr);
}

// `sCodigo` and `sTexto` are both input and output: whichever comes filled narrows the search, and
// both leave with the row found, or empty. With a code and no text, four parameters are bound;
// with both, five.
void CTesalDoc::Obtener_Fundamento_con_Filtro(const QString& sConcepto, const QString& sFiltro, QString& sCodigo,
                                              QString& sTexto)
{
    QString filtro = QStringLiteral("[CDCONCEP] = ? AND [CDFILTRO] = ? AND [ITBAJA] = ?");
    QVariantList parametros{sConcepto, sFiltro, kSinBaja};
    if (!sCodigo.isEmpty()) {
        filtro += QStringLiteral(" AND [CDCODIGO] = ?");
        parametros << sCodigo;
    }
    if (!sTexto.isEmpty()) {
        filtro += QStringLiteral(" AND [DEVALOR] = ?");
        parametros << sTexto;
    }
    // Cleared only after their values have gone into `parametros`; any earlier and the search
    // would lose them. Clearing before the read also makes a failure look like no row found.
    sCodigo.clear();
    sTexto.clear();
    try {
        CConceptosSet rs(m_pDB);
        CDaoCierre cierre(rs);
        rs.m_strFilter = filtro;
        rs.m_lstParametros = parametros;
        rs.Open(dbOpenSnapshot, kTablaFundamentos);
        // Only the first row is used, and no order is set, so when several rows fit, the engine
        // decides which one is returned.
        if (!rs.IsEOF()) {
            sCodigo = rs.m_CDCODIGO;
            sTexto = rs.m_DEVALOR;
        }
    } catch (const CDaoException&) {
        // No row to offer; the caller treats it as none found.
    }
}

// ---- Single values ------------------------------------------------------------------------

bool CTesalDoc::ObtenerCodConcepto(QString& sCodigo, const QString& sConcepto, const QString& sValor)
{
    // The result and the code say different things: false is a failed read, while true with an
    // empty code means that no row has that description.
    sCodigo.clear();
    QStringList codigos, valores;
    if (!LeerConceptos(kTablaConceptos, QStringLiteral("[CDCONCEP] = ? AND [DEVALOR] = ?"), {sConcepto, sValor},
                       QString(), codigos, valores, nullptr))
        return false;
    if (!codigos.isEmpty())
        sCodigo = codigos.first();
    return true;
}

// SetCodTerr passes an office code as `sMunicipio`; it is compared with CDCODIGO. The result is
// the system's prefix followed by the row's value. Without a row it is empty, with no prefix,
// which is how SetCodTerr knows that the list gives no code.
QString CTesalDoc::ObtenerCodTerr(const QString& sMunicipio)
{
    try {
        CConceptosSet rs(m_pDB);
        CDaoCierre cierre(rs);
        rs.m_strFilter = QStringLiteral("[CDCONCEP] = ? AND [CDCODIGO] = ?");
        rs.m_lstParametros = {kConceptoCodTerr, sMunicipio};
        rs.Open(dbOpenSnapshot);
        if (rs.IsEOF())
            return QString();
        const QString valor = rs.m_DEVALOR;
        rs.Close();
        return ParametroSistema(CONST_PREFCODTER) + valor;
    } catch (const CDaoException&) {
        return QString();
    }
}

void CTesalDoc::SetCodTerr(int nCasilla, int nCasillaOficina)
{
    const QString sOficina = GetCasilla(nCasillaOficina, -1);
    const QString sCodigo = ObtenerCodTerr(sOficina);
    // A code the list does not give belongs to the office it was stored
    // with: that office has it back, another has its own code, or none.
    if (sCodigo.isEmpty() && !sOficina.isEmpty() && sOficina == CasillaGuardada(nCasillaOficina))
        SetCasilla(nCasilla, CasillaGuardada(nCasilla));
    else
        SetCasilla(nCasilla, sCodigo);
}

void CTesalDoc::SetCodOficina(int nCasilla, int nCasillaMunicipio)
{
    const QString sMunicipio = GetCasilla(nCasillaMunicipio, -1);
    // Without a municipality the office box is left untouched, whereas SetCodTerr does write its
    // box when the office is empty.
    if (sMunicipio.isEmpty())
        return;
    const QString sOficina = ObtenerCodOficina(sMunicipio);
    // An office the list does not give belongs to the municipality it was
    // stored with: that municipality has it back, another has its own, or
    // none.
    if (sOficina.isEmpty() && sMunicipio == CasillaGuardada(nCasillaMunicipio))
        SetCasilla(nCasilla, CasillaGuardada(nCasilla));
    else
        SetCasilla(nCasilla, sOficina);
}

// Reads the row in FUDETADE, not the page in memory, so it gives the value as last stored even
// after the box has been changed. SetCodTerr and SetCodOficina rely on this to recognise the
// original office or municipality. No row, and a box stored empty, both give empty text.
QString CTesalDoc::CasillaGuardada(int nCasilla) const
{
    // A copy holds, until its first save, what the declaration it was made
    // of stores.
    const QString sCodigo = m_bNuevo && !m_sCodOrigen.isEmpty() ? m_sCodOrigen : m_sCodDeclar;
    // The current page is needed for its occurrence number, so a negative index must not reach
    // m_mapPaginas. A declaration that has no code yet has no rows to look for.
    if (!m_pDB || m_nPaginaActual < 0 || sCodigo.isEmpty())
        return QString();
    return ProtegerDao(QString(), [&] {
        // Box and occurrence are keys of text padded to three digits: box 7 of occurrence 0 is
        // looked up as "007" and "000". Without the zeros the comparison would find nothing.
        QSqlQuery q = m_pDB->Consultar(QStringLiteral("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND "
                                                      "CDMODELO = ? AND CDCASILLA = ? AND CDCASREC = ?"),
                                       {sCodigo, m_sCodModelo, QString::asprintf("%03d", nCasilla),
                                        QString::asprintf("%03d", m_mapPaginas.En(m_nPaginaActual).nCasRec)});
        return m_pDB->Siguiente(q) ? q.value(0).toString() : QString();
    });
}

void CTesalDoc::ValidarCodTerr(QList<stError>& aErrores, int nCasilla, int nCasillaOficina, int nPagina)
{
    // There is an error to report only when the office is filled in and its code is not; an empty
    // office is not this check's concern.
    const QString sOficina = GetCasilla(nCasillaOficina, nPagina);
    if (sOficina.isEmpty() || !GetCasilla(nCasilla, nPagina).isEmpty())
        return;
    // Without the code list no office has a code: loading it is what is
    // missing, which choosing the office already says.
    const bool bLista = m_pDB && ProtegerDao(false, [&] {
        QSqlQuery q = m_pDB->Consultar(QStringLiteral("SELECT 1 FROM PACONCOD WHERE CDCONCEP = ? LIMIT 1"),
                                       {kConceptoCodTerr});
        return m_pDB->Siguiente(q);
    });
    if (!bLista)
        return;
    QString sTexto, sTipo;
    ObtenerDetallesError(kErrorSinCodTerr, sTexto, sTipo);
    // The two lists are parallel, so the office's position among the codes gives its name. An
    // office that is not in the list appears in the message by its code.
    const qsizetype nOficina = m_aCodServTerr.indexOf(sOficina);
    const QString sNombre = nOficina < 0 ? sOficina : m_aNomServTerr.value(nOficina);
    aErrores.append(stError(nCasilla, nPagina, kErrorSinCodTerr, QString(sTexto).replace(QLatin1String("%1"), sNombre),
                            sTipo));
}

// A municipality's office is kept in the observation column of its own row, among those whose
// filter is kProvinciaRegion. No row and a failed read both give empty text, and SetCodOficina
// treats them alike.
QString CTesalDoc::ObtenerCodOficina(const QString& sMunicipio)
{
    try {
        CConceptosSet rs(m_pDB);
        CDaoCierre cierre(rs);
        rs.m_strFilter = QStringLiteral("[CDCONCEP] = ? AND [CDFILTRO] = ? AND [CDCODIGO] = ?");
        rs.m_lstParametros = {CONST_CON_MUN, kProvinciaRegion, sMunicipio};
        rs.Open(dbOpenSnapshot);
        return rs.IsEOF() ? QString() : rs.m_DEOBSERV;
    } catch (const CDaoException&) {
        return QString();
    }
}

double CTesalDoc::GetIVA(const QString& sFecha)
{
    // A zero result has several meanings: an invalid date, no rate in force that day, or a stored
    // rate of 0. Callers cannot tell which.
    const QDateTime fecha = Str2Time(sFecha);
    if (!fecha.isValid())
        return 0;
    return ProtegerDao(0.0, [&] {
        CDaoRecordset rs(m_pDB);
        CDaoCierre cierre(rs);
        rs.m_lstParametros = {kModeloIVA, kTipoTarifa, fecha, fecha};
        rs.Open(dbOpenSnapshot, QStringLiteral("SELECT PORCENTJ FROM PATARIFA WHERE CDMODELO = ? AND CDTIPTAF = ? "
                                               "AND FECDESDE <= ? AND FECHASTA >= ?"));
        // Goes through text, so a rate stored as a number or as text is read alike: "21.00" gives
        // 21.0, and text that is not a number gives 0.
        return rs.IsEOF() ? 0.0 : rs.GetFieldValue(0).toString().toDouble();
    });
}

bool CTesalDoc::IniAyudas()
{
    return ProtegerDao(false, [&] {
        CDetModeloSet rs(m_pDB);
        CDaoCierre cierre(rs);
        // Only the rows of the current model are read, so m_sCodModelo must be set before this is
        // called.
        rs.AbrirPorClave(QStringLiteral("CDMODELO"), m_sCodModelo, dbOpenSnapshot);
        for (; !rs.IsEOF(); rs.MoveNext())
            SetAyuda(EnteroInicial(rs.m_CDCASILLA), rs.m_DEAYUDA);
        return true;
    });
}

// Two models depend on a box that their stored declaration must have: a row for it is enough,
// whatever its value. Other models are accepted without a query. What is checked is the stored
// declaration, not the one in memory.
bool CTesalDoc::EsModeloValido(const QString& sModelo, const QString& sVersion, const QString& sDeclaracion,
                               const QString& sAccion)
{
    QString casilla;
    if (sModelo == QLatin1String("043"))
        casilla = QStringLiteral("085");
    else if (sModelo == QLatin1String("048"))
        casilla = QStringLiteral("098");
    else
        return true;

    QStringList cuenta;
    // CDMODELO holds the model and its version joined. A query that fails returns false with no
    // message, unlike a missing box, which may show one.
    if (!EjecutaSQL(QStringLiteral("SELECT COUNT(*) FROM FUDETADE WHERE CDMODELO = ? AND CDDECLAR = ? "
                                   "AND CDCASREC = ? AND CDCASILLA = ?"),
                    {sModelo + sVersion, sDeclaracion, kCasRecPrincipal, casilla}, cuenta)
        || cuenta.isEmpty())
        return false;
    if (cuenta.first().toLong() > 0)
        return true;

    // Stays empty when no action is given, so a caller can make the check without showing
    // anything.
    QString mensaje;
    if (sAccion == QLatin1String("Remesa"))
        mensaje = CargarTexto(IDS_FORMATO_NO_VALIDO_REMESA) + QStringLiteral("\n\nNo se puede incluir en la remesa.");
    else if (!sAccion.isEmpty())
        mensaje = CargarTexto(IDS_FORMATO_NO_VALIDO)
                  + QStringLiteral("\n\nNo se puede %1 el modelo, solo consultar").arg(sAccion);
    // The loaded text still has its "%1" and "%2" here, for the declaration and the model. That is
    // why `arg(sAccion)` above applies only to the added sentence: over the whole message it would
    // also put the action in the declaration's place.
    if (!mensaje.isEmpty())
        MostrarMensaje(mensaje.replace(QLatin1String("%1"), sDeclaracion).replace(QLatin1String("%2"), sModelo),
                       MB_OK | MB_ICONERROR);
    return false;
}

// ---- Calendar --------------------------------------------------------------------------------

QString CTesalDoc::GetMesLetra(int nMes)
{
    // MesCadena receives the month as two digits, such as "03" for 3. Outside 1 to 12 the result
    // is empty.
    return nMes >= 1 && nMes <= 12 ? MesCadena(QString::asprintf("%02d", nMes)) : QString();
}

QString CTesalDoc::GetPrimerMesTrimestre(int nTrimestre)
{
    // Quarter 3 gives 3 * 3 - 2 = 7, returned as "07".
    return nTrimestre >= 1 && nTrimestre <= 4 ? QString::asprintf("%02d", 3 * nTrimestre - 2) : QString();
}

QString CTesalDoc::GetTrimestre(int nMes)
{
    // Integer division does the grouping: May gives (5 + 2) / 3 = 2 and December (12 + 2) / 3 = 4.
    return nMes >= 1 && nMes <= 12 ? QString::number((nMes + 2) / 3) : QString();
}

QString CTesalDoc::Convertir_a_CString(const unsigned char* pTexto)
{
    return char_a_CString(pTexto);
}

// ---- Free queries ------------------------------------------------------------------------------

bool CTesalDoc::EjecutaSQL(const QString& sConsulta, const QVariantList& parametros, QStringList& aCol1)
{
    // Ten decimals here, fifteen in the readers of more columns: 2.5 is "2.5000000000" from this
    // one and has five more zeros from the others. Moving a query from one overload to another
    // changes the text of its fractional numbers.
    return ejecutar(sConsulta, parametros, {&aCol1}, 10);
}

bool CTesalDoc::EjecutaSQL(const QString& sConsulta, const QVariantList& parametros, QStringList& aCol1,
                           QStringList& aCol2)
{
    return ejecutar(sConsulta, parametros, {&aCol1, &aCol2}, 15);
}

bool CTesalDoc::EjecutaSQL(const QString& sConsulta, const QVariantList& parametros, QStringList& aCol1,
                           QStringList& aCol2, QStringList& aCol3)
{
    return ejecutar(sConsulta, parametros, {&aCol1, &aCol2, &aCol3}, 15);
}

// Gives the first row only. The values are emptied first, so a query without rows returns true
// with the four empty. The query must have at least four columns.
bool CTesalDoc::EjecutaSQL_Columnas(const QString& sConsulta, const QVariantList& parametros, QString& sValor1,
                                    QString& sValor2, QString& sValor3, QString& sValor4)
{
    QString* valores[] = {&sValor1, &sValor2, &sValor3, &sValor4};
    for (QString* v : valores)
        v->clear();
    return recorrerConsulta(sConsulta, parametros, 4, 15, [&](const QStringList& textos) {
        for (int i = 0; i < 4; ++i)
            *valores[i] = textos.at(i);
        // Ends the reading after one row; the call still returns true.
        return false;
    });
}

// Code and name go together by position, so both lists must come with the same length and order.
// IniMunicipios translates province names through this pair.
void CTesalDoc::SetListaProvincias(const QStringList& aCodigos, const QStringList& aNombres)
{
    m_aCodProvincias = aCodigos;
    m_aNomProvincias = aNombres;
}

void CTesalDoc::SetListaMunicipios(const QStringList& aCodigos, const QStringList& aNombres)
{
    // m_sProvincia does not change, so asking IniMunicipios again for the province it remembers
    // keeps the lists set here.
    m_aCodMunicipios = aCodigos;
    m_aNomMunicipios = aNombres;
}

void CTesalDoc::SetListaSiglas(const QStringList& aCodigos, const QStringList& aNombres)
{
    m_aCodSiglas = aCodigos;
    m_aNomSiglas = aNombres;
}

// ValidarCodTerr takes the office names for its message from this pair.
void CTesalDoc::SetListaServTerr(const QStringList& aCodigos, const QStringList& aNombres)
{
    m_aCodServTerr = aCodigos;
    m_aNomServTerr = aNombres;
}

void CTesalDoc::SetListaCLC(const QStringList& aCodigos, const QStringList& aNombres)
{
    m_aCodCLC = aCodigos;
    m_aNomCLC = aNombres;
}

// Both lists go in the same call because they must change together: an entry added to one alone
// would shift every code away from its name.
void CTesalDoc::AnteponerVacioProvincias()
{
    AnteponerCodigoVacio(m_aCodProvincias, m_aNomProvincias);
}

void CTesalDoc::AnteponerVacioMunicipios()
{
    AnteponerCodigoVacio(m_aCodMunicipios, m_aNomMunicipios);
}

void CTesalDoc::AnteponerVacioSiglas()
{
    AnteponerCodigoVacio(m_aCodSiglas, m_aNomSiglas);
}
