/*
 * Checks a declaration's boxes and dates and looks up codes and lists in the database. The box
 * checks append findings to a list, while the accrual, presentation and prescription checks return
 * an error code, empty when the date passes. A finding may be added with its code alone:
 * ObtenerDetallesListaErrores then fills in text and type, and has to run before
 * HayErroresGravesEnLista, which looks only at the type. The shorter date overloads put 1 for the
 * missing day or month and hand over to the full one. Ahora gives the current time to the checks
 * that need it.
 */
#include "document/tesaldoc.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "database/paramsisset.h"
#include "database/referenciasets.h"
#include "document/enterodoc.h"
#include "document/vistapagina.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"

#include <algorithm>
#include <optional>

namespace {

// Both years are accepted themselves. They bound ValidarFecha only; the accrual checks take their
// limits from system parameters.
constexpr int kAnioMinimo = 1800;
constexpr int kAnioMaximo = 2100;
// Accrual dates older than this many months are prescribed.
constexpr int kMesesPrescripcion = 54;
// Compared as prefixes in ValidarFechaPrescrita, so a longer model code that begins with one of
// these is exempt too.
const QString kModelosSinPrescripcion[] = {QStringLiteral("600"), QStringLiteral("601")};
// A version list reads name#end;name#end. This mark parts the entries and kSeparadorFinVersion
// parts a name from its end date.
const QString kSeparadorVersiones = QStringLiteral(";");
const QString kTextoObligatorio = QStringLiteral("Falta un dato obligatorio (casilla %1).");
const QString kSeparadorFinVersion = QStringLiteral("#");

// A date of three parts at midnight; an impossible one compares as the
// earliest date there is, the zero date.
QDateTime fechaOle(int nAnio, int nMes, int nDia)
{
    // 30 February, for example, is not valid and gives the zero date, so it falls before every
    // real limit instead of raising an error.
    const QDate fecha(nAnio, nMes, nDia);
    return fecha.isValid() ? QDateTime(fecha, QTime(0, 0)) : FechaCero();
}

// Takes year, month, day, the reverse of the public checks' order, and the month as a number, not
// as the name that ValidarFecha expects.
QDateTime fechaDeTextos(const QString& sAnio, const QString& sMes, const QString& sDia)
{
    return fechaOle(EnteroInicial(sAnio), EnteroInicial(sMes), EnteroInicial(sDia));
}

// A date parameter read as a date, the zero date when it is none.
QDateTime fechaOCero(const QDateTime& fecha)
{
    return fecha.isValid() ? fecha : FechaCero();
}

// The table and then each of its columns as the database spells them, in
// brackets. A name the database does not have throws, as Jet did, an
// element not found; a failed read of the schema, its own error.
QStringList nombresEnEsquema(CDaoDatabase* pDB, const QString& sTabla, const QStringList& aColumnas)
{
    const auto noEncontrado = [](const QString& sNombre) {
        return CDaoException(DAO_ELEMENTO_NO_ENCONTRADO, QStringLiteral("Elemento no encontrado '%1'.").arg(sNombre));
    };
    // No database or no table name ends as an empty name, and so in the same exception as an
    // unknown table.
    const QString sEnEsquema = !pDB || sTabla.isEmpty() ? QString() : pDB->NombreTabla(sTabla);
    if (sEnEsquema.isEmpty())
        throw noEncontrado(sTabla);
    const QStringList aDeTabla = pDB->ColumnasTabla(sEnEsquema);
    // The table stands at position 0 and the columns follow in the order asked for; Decodificar
    // picks the names by these positions.
    QStringList aNombres{u'[' + sEnEsquema + u']'};
    for (const QString& sColumna : aColumnas) {
        const int nColumna = CDaoDatabase::IndiceColumna(aDeTabla, sColumna);
        if (nColumna < 0)
            throw noEncontrado(sColumna);
        aNombres << u'[' + aDeTabla.at(nColumna) + u']';
    }
    return aNombres;
}

} // namespace

// ---- Findings -------------------------------------------------------------------------------

bool CTesalDoc::Validar(QList<stError>& aErrores)
{
    // A page that could not be taken leaves the boxes as the last save took
    // them, which are checked.
    if (m_nPaginaActual != -1)
        TomarVistaActual();
    // Emptied only after the page is taken, so the list holds the findings of this call alone.
    aErrores.clear();
    // Told here, with the box to mend, rather than found missing from the
    // printed code.
    if (m_nPaginaActual != -1)
        ComprobarCaracteresCodigoPDF417(GenerarCodigoPDF417(m_nPaginaActual), aErrores);
    // True even with findings: the caller has to look at the list.
    return true;
}

// A box holding only blanks counts as missing. The finding carries no text or type until
// ObtenerDetallesListaErrores looks up its code.
bool CTesalDoc::ValidarObligatorio(QList<stError>& aErrores, int nCasilla, int nPagina, const QString& sCodigo)
{
    if (!GetCasilla(nCasilla, nPagina).trimmed().isEmpty())
        return true;
    aErrores.append(stError(nCasilla, nPagina, sCodigo, QString(), QString()));
    return false;
}

// Unlike ValidarObligatorio, fills in the finding at once and makes it grave, whatever type the
// table gives for the code.
bool CTesalDoc::ValidarObligatorioGrave(QList<stError>& aErrores, int nCasilla, int nPagina, const QString& sCodigo)
{
    if (!GetCasilla(nCasilla, nPagina).trimmed().isEmpty())
        return true;
    QString sTexto, sTipo;
    ObtenerDetallesError(sCodigo, sTexto, sTipo);
    // With no text found for the code, the user still learns which box is empty: box 12 gives
    // "Falta un dato obligatorio (casilla 12)."
    if (sTexto.isEmpty())
        sTexto = kTextoObligatorio.arg(nCasilla);
    aErrores.append(stError(nCasilla, nPagina, sCodigo, sTexto, CONST_TIPERR_1));
    return false;
}

// The month box must hold the month's name as GetMesLetra writes it, as InicializarFecha leaves
// it. A bad date gives one finding, placed on the day box whichever part is wrong.
bool CTesalDoc::ValidarFechaFirma(QList<stError>& aErrores, int nCasillaDia, int nCasillaMes, int nCasillaAnio,
                                  int nPagina, const QString& sCodigo)
{
    if (ValidarFecha(EnteroInicial(GetCasilla(nCasillaDia, nPagina)), GetCasilla(nCasillaMes, nPagina),
                     EnteroInicial(GetCasilla(nCasillaAnio, nPagina))))
        return true;
    aErrores.append(stError(nCasillaDia, nPagina, sCodigo, QString(), QString()));
    return false;
}

bool CTesalDoc::ObtenerDetallesError(const QString& sCodigo, QString& sTexto, QString& sTipo)
{
    return ProtegerDao(false, [&] {
        CErrSisSet rs(m_pDB);
        CDaoCierre cierre(rs);
        rs.AbrirPorClave(QStringLiteral("CDERRSIS"), sCodigo, dbOpenSnapshot);
        // An unknown code is not a failure: both texts are emptied and the result is true.
        sTexto = rs.IsEOF() ? QString() : rs.m_DEERRSIS;
        sTipo = rs.IsEOF() ? QString() : rs.m_CDTIPERR;
        return true;
    });
}

bool CTesalDoc::ObtenerDetallesListaErrores(QList<stError>& aErrores)
{
    // Findings that already have a text keep it and their type, so those of
    // ValidarObligatorioGrave stay grave. One whose code is not found keeps an empty text and is
    // looked up again on the next call.
    for (stError& error : aErrores)
        if (!error.sCodigo.isEmpty() && error.sTexto.isEmpty())
            ObtenerDetallesError(error.sCodigo, error.sTexto, error.sTipo);
    return true;
}

bool CTesalDoc::HayErroresGravesEnLista(const QList<stError>& aErrores)
{
    return std::any_of(aErrores.cbegin(), aErrores.cend(),
                       [](const stError& error) { return error.sTipo == CONST_TIPERR_1; });
}

// ---- Dates ----------------------------------------------------------------------------------

QDateTime CTesalDoc::Ahora() const
{
    return QDateTime::currentDateTime();
}

// The name must match GetMesLetra exactly, case included; otherwise the month stays 0 and the date
// fails. The day is measured against that month of that year: 29 February passes in 2024 and fails
// in 2023.
bool CTesalDoc::ValidarFecha(int nDia, const QString& sMes, int nAnio)
{
    int nMes = 0;
    for (int n = 1; n <= 12 && nMes == 0; ++n)
        if (GetMesLetra(n) == sMes)
            nMes = n;
    return nMes != 0 && nAnio >= kAnioMinimo && nAnio <= kAnioMaximo && nDia >= 1
           && nDia <= QDate(nAnio, nMes, 1).daysInMonth();
}

bool CTesalDoc::ValidarFechaString(const QString& sDia, const QString& sMes, const QString& sAnio)
{
    return ValidarFecha(EnteroInicial(sDia), MesCadena(sMes), EnteroInicial(sAnio));
}

// Equal dates make a valid range; an invalid date on either side does not.
bool CTesalDoc::ValidarRangoFechas(const QDateTime& desde, const QDateTime& hasta)
{
    return desde.isValid() && hasta.isValid() && desde <= hasta;
}

void CTesalDoc::InicializarFecha(int nCasillaDia, int nCasillaMes, int nCasillaAnio, int nPagina)
{
    const QDate hoy = Ahora().date();
    // The day takes two digits, so the 5th is stored as "05", and the month goes in as its name,
    // the form ValidarFechaFirma reads back.
    SetCasilla(nCasillaDia, nPagina, QString::asprintf("%02d", hoy.day()));
    SetCasilla(nCasillaMes, nPagina, GetMesLetra(hoy.month()));
    SetCasilla(nCasillaAnio, nPagina, QString::number(hoy.year()));
}

// The date must lie after the start and no later than the end of a period that closes on a
// parameter date and reaches back the model's number of years. With an end of 31/12/2024 and 4
// years, the start is 31/12/2020: that day is refused and 01/01/2021 accepted.
QString CTesalDoc::ValidarFechaDevengo(const QString& sModelo, const QString& sDia, const QString& sMes,
                                       const QString& sAnio, const QString& sModo)
{
    if (sDia.isEmpty() || sMes.isEmpty() || sAnio.isEmpty())
        return CONST_ERR_0000000005;
    // An end that cannot be read becomes the zero date, so ordinary dates are refused as later
    // than it instead of passing unchecked.
    const QDateTime fin = fechaOCero(Str2Time(ParametroSistema(CONST_MMFINPVIG)));
    const int nAnios = EnteroInicial(ParametroSistema(CONST_MMPVIG + sModelo));
    const QDateTime inicio = fechaOle(fin.date().year() - nAnios, fin.date().month(), fin.date().day());
    const QDateTime fecha = fechaDeTextos(sAnio, sMes, sDia);
    const QDateTime hoy = Ahora();

    // Without a mode, each limit has its own code and the future is tested before the end: a date
    // past both today and the end gives CONST_ERR_0000000002. With a mode, the same date gives
    // CONST_ERR_0000000014, as the period is tested first and both its limits share that code.
    if (sModo.isEmpty()) {
        if (fecha <= inicio)
            return CONST_ERR_0000000004;
        if (fecha > hoy)
            return CONST_ERR_0000000002;
        if (fecha > fin)
            return CONST_ERR_0000000003;
        return QString();
    }
    if (fecha <= inicio || fecha > fin)
        return CONST_ERR_0000000014;
    if (fecha > hoy)
        return CONST_ERR_0000000002;
    return QString();
}

// The accrual counts as the first of the month, so December 2020 is tested as 01/12/2020.
QString CTesalDoc::ValidarFechaDevengo(const QString& sModelo, const QString& sMes, const QString& sAnio)
{
    return ValidarFechaDevengo(sModelo, QStringLiteral("1"), sMes, sAnio, QString());
}

QString CTesalDoc::ValidarFechaDevengo(const QString& sModelo, const QString& sAnio)
{
    return ValidarFechaDevengo(sModelo, QStringLiteral("1"), QStringLiteral("1"), sAnio, QString());
}

// Finds the end date of the version sNombre in the list kept under sClave and refuses dates after
// it; the end date itself passes. A missing part, a name not listed and a date too late each give
// their own code.
QString CTesalDoc::ValidarFechaDevengoVersAnt(const QString& sNombre, const QString& sClave, const QString& sDia,
                                              const QString& sMes, const QString& sAnio)
{
    if (sDia.isEmpty() || sMes.isEmpty() || sAnio.isEmpty())
        return CONST_ERR_0000000005;
    const QString lista = ParametroSistema(CONST_MMFINPVI + sClave);
    // Kept optional to tell a name not listed, with its own code, from one listed with an empty
    // date, which goes on to be read as a date.
    std::optional<QString> fin;
    for (const QString& entrada : lista.split(kSeparadorVersiones)) {
        const qsizetype corte = entrada.indexOf(kSeparadorFinVersion);
        // An entry without the mark is skipped, the name must match whole, and the first match
        // wins. In "A#x;B#y", the name B gives y.
        if (corte >= 0 && entrada.left(corte) == sNombre) {
            fin = entrada.mid(corte + 1);
            break;
        }
    }
    if (!fin)
        return CONST_ERR_0000000008;
    return fechaDeTextos(sAnio, sMes, sDia) > fechaOCero(Str2Time(*fin)) ? CONST_ERR_0000000007 : QString();
}

QString CTesalDoc::ValidarFechaDevengoVersAnt(const QString& sNombre, const QString& sClave, const QString& sMes,
                                              const QString& sAnio)
{
    return ValidarFechaDevengoVersAnt(sNombre, sClave, QStringLiteral("1"), sMes, sAnio);
}

QString CTesalDoc::ValidarFechaDevengoVersAnt(const QString& sNombre, const QString& sClave, const QString& sAnio)
{
    return ValidarFechaDevengoVersAnt(sNombre, sClave, QStringLiteral("1"), QStringLiteral("1"), sAnio);
}

// The first date may equal the second but not follow it. Only the first is checked for empty
// parts; an impossible second date compares as the zero date, so a real first date then fails.
QString CTesalDoc::ValidarFechaPresentacion(const QString& sDia1, const QString& sMes1, const QString& sAnio1,
                                            const QString& sDia2, const QString& sMes2, const QString& sAnio2)
{
    if (sDia1.isEmpty() || sMes1.isEmpty() || sAnio1.isEmpty())
        return CONST_ERR_0000000005;
    return fechaDeTextos(sAnio1, sMes1, sDia1) > fechaDeTextos(sAnio2, sMes2, sDia2) ? CONST_ERR_0000000009
                                                                                      : QString();
}

// Only the first date is completed with day 1; the second is always given whole.
QString CTesalDoc::ValidarFechaPresentacion(const QString& sMes1, const QString& sAnio1, const QString& sDia2,
                                            const QString& sMes2, const QString& sAnio2)
{
    return ValidarFechaPresentacion(QStringLiteral("1"), sMes1, sAnio1, sDia2, sMes2, sAnio2);
}

QString CTesalDoc::ValidarFechaPresentacion(const QString& sAnio1, const QString& sDia2, const QString& sMes2,
                                            const QString& sAnio2)
{
    return ValidarFechaPresentacion(QStringLiteral("1"), QStringLiteral("1"), sAnio1, sDia2, sMes2, sAnio2);
}

// Gives an empty text both for a date still in time and where the check does not apply: an exempt
// model or an impossible date.
QString CTesalDoc::ValidarFechaPrescrita(const QString& sModelo, const QString& sDia, const QString& sMes,
                                         const QString& sAnio)
{
    for (const QString& modelo : kModelosSinPrescripcion)
        if (sModelo.startsWith(modelo))
            return QString();
    const QDate fecha(EnteroInicial(sAnio), EnteroInicial(sMes), EnteroInicial(sDia));
    if (!fecha.isValid())
        return QString();
    // Four years and six months back, on the last day of a shorter month.
    const QDate limite = Ahora().date().addMonths(-kMesesPrescripcion);
    // The limit day itself is not prescribed. On 31/08/2024 the limit is 29/02/2020, so 28/02/2020
    // is the last prescribed date.
    return fecha < limite ? CONST_ERR_0000000011 : QString();
}

// ---- Code lookups -----------------------------------------------------------------------------

QString CTesalDoc::Decodificar(const QString& sCodigo, const QString& sTabla, const QString& sColumnaCodigo,
                               const QString& sColumnaTexto, const QString& sColumnaFiltro1,
                               const QString& sValorFiltro1, const QString& sColumnaFiltro2,
                               const QString& sValorFiltro2)
{
    if (sCodigo.isEmpty())
        return QString();
    CTesalApp* app = CTesalApp::Actual();
    CDaoDatabase* pDB = app ? app->m_pDB : nullptr;

    // The text column comes first, then the code, then the filters. The values in parametros must
    // follow the same order from the code on, since the statement's marks are filled by position.
    QStringList columnas{sColumnaTexto, sColumnaCodigo};
    QVariantList parametros{sCodigo};
    const std::pair<const QString&, const QString&> filtros[] = {{sColumnaFiltro1, sValorFiltro1},
                                                                 {sColumnaFiltro2, sValorFiltro2}};
    // A filter counts when its column is named; an empty value is then still compared.
    for (const auto& [columna, valor] : filtros)
        if (!columna.isEmpty()) {
            columnas << columna;
            parametros << valor;
        }

    // Only names the database knows may enter the statement.
    const QStringList nombres =
        ProtegerDao(QStringList(), [&] { return nombresEnEsquema(pDB, sTabla, columnas); });
    // A successful lookup has at least three names, so an empty list means that it failed.
    if (nombres.isEmpty())
        return QString();

    // Names are one place further on than in columnas, because the table leads. Table T, text D,
    // code C and filter F give SELECT [D] FROM [T] WHERE [C] = ? AND [F] = ?.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(nombres.at(1), nombres.at(0), nombres.at(2));
    for (qsizetype i = 3; i < nombres.size(); ++i)
        sql += QStringLiteral(" AND %1 = ?").arg(nombres.at(i));
    QStringList valores;
    if (!EjecutaSQL(sql, parametros, valores) || valores.isEmpty())
        return QString();
    // If several rows match, the first one returned counts, and the statement sets no order among
    // them.
    return valores.first();
}

void CTesalDoc::Get_Listas_Expr_Abreviadas(QStringList& aCodigos, QStringList& aTextos, const QString& sModelo)
{
    EjecutaSQL(QStringLiteral("SELECT CDCODIGO, DEVALOR FROM PA_EXPR_ABREVIADAS WHERE CDMODELO = ? "
                              "ORDER BY CDORDEN ASC"),
               {sModelo}, aCodigos, aTextos);
}

void CTesalDoc::Get_Listas_Expr_Abreviadas_por_Fecha(QStringList& aCodigos, QStringList& aTextos,
                                                     const QString& sFecha, const QString& sModelo)
{
    const QDateTime fecha = Str2Time(sFecha);
    // A code can join several tariff rows, hence DISTINCT, and CDORDEN is selected because the
    // rows are sorted by it. Both ends of a tariff's dates are included, and the date is passed
    // twice, once for each mark. A row with a null end date does not match.
    EjecutaSQL(QStringLiteral("SELECT DISTINCT E.CDCODIGO, E.DEVALOR, E.CDORDEN FROM PA_EXPR_ABREVIADAS E "
                              "INNER JOIN PATARIFA T ON T.CDTARIFA = E.CDCODIGO "
                              "WHERE E.CDMODELO = ? AND T.FECDESDE <= ? AND T.FECHASTA >= ? "
                              "ORDER BY E.CDORDEN ASC, E.CDCODIGO ASC"),
               {sModelo, fecha, fecha}, aCodigos, aTextos);
}
