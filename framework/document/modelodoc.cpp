/*
 * Gives the answers of a form document that depend on its model: fixed replies for a derived form
 * to replace, the presentation number laid out for reading, the details of an expression read from
 * the database, and two prescription dates. Both dates look at the model key, which
 * SetModeloVersion sets once, and both walk the calendar with contarDias, each passing its own
 * test of what a working day is. One takes its holidays from yearly parameters and the other from
 * a table through SQLfestivos. The queries run inside ProtegerDao, and their results are emptied
 * first, so an early exit leaves no values of a previous call.
 */
#include "document/modelodoc.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "database/paramsisset.h"

#include <functional>

namespace {

const QString kDesconocido = QStringLiteral("UNKNOWN");
const QString kModeloDesconocido = QStringLiteral("UNKONWN MODEL");
const QString kVersionDesconocida = QStringLiteral("UNKONWN VERSION");
const QString kModelo600 = QStringLiteral("600A1");
const QString kModelo601 = QStringLiteral("601A1");
const QString kModeloA65 = QStringLiteral("A65A1");
const QString kCalendario = QStringLiteral("CALENDARIO_");

// 4 × 365 + 1: four years with one leap day among them.
constexpr int kDiasCuatroAnios = 1461;
constexpr int kDiasHabilesPlazo = 30;
constexpr int kMesesPrescripcion = 54;
constexpr qsizetype kLongitudEntradaFestivo = 8;

// The whole key is compared, version included: "600A2" would not be one of these models.
bool esModeloConPlazoHabil(const QString& sCodModelo)
{
    return sCodModelo == kModelo600 || sCodModelo == kModelo601;
}

// The day on which `nDias` days that `cuenta` accepts have passed, walking
// from `desde` (not counted itself) one day at a time in direction `paso`.
QDate contarDias(QDate desde, int paso, int nDias, const std::function<bool(const QDate&)>& cuenta)
{
    QDate dia = desde;
    // The day returned is itself one that `cuenta` accepts: from a Friday, one day forward without
    // weekends gives Monday. With `nDias` at 0 the start comes back. The test must accept enough
    // days ahead, as nothing else ends the walk.
    for (int contados = 0; contados < nDias;) {
        dia = dia.addDays(paso);
        if (cuenta(dia))
            ++contados;
    }
    return dia;
}

// The holidays of a text of entries YYYYMMDD, each followed by ";": the
// first entry always counts, a later one only with its ";".
QList<QDate> festivosDeCalendario(const QString& sCalendario)
{
    QList<QDate> festivos;
    const QStringList entradas = sCalendario.split(u';');
    for (qsizetype i = 0; i < entradas.size(); ++i) {
        // "20240101;20241225;" splits into three entries, the last one empty, and gives two
        // holidays; "20240101" alone gives one.
        if (i > 0 && i == entradas.size() - 1)
            break; // no ";" after it
        const QString entrada = entradas.at(i).left(kLongitudEntradaFestivo);
        // Digits that form no date give an invalid QDate, which equals no real day and so excludes
        // none.
        festivos << QDate(entrada.left(4).toInt(), entrada.mid(4, 2).toInt(), entrada.mid(6, 2).toInt());
    }
    return festivos;
}

} // namespace

CModeloDoc::CModeloDoc(CDaoDatabase* pDB)
    : CTesalDoc(pDB)
{
}

bool CModeloDoc::HayBienesUrbanos()
{
    return true;
}

bool CModeloDoc::HayGarHipotecarias()
{
    return true;
}

QString CModeloDoc::FechaDevengo(const QString&)
{
    return kDesconocido;
}

QString CModeloDoc::ExpresionAbreviada()
{
    return kDesconocido;
}

bool CModeloDoc::RangosExprAbreviadas(QStringList& aCodigos, QList<double>& aDesde, QList<double>& aHasta)
{
    aCodigos.clear();
    aDesde.clear();
    aHasta.clear();
    return false;
}

QString CModeloDoc::CodigoModelo()
{
    return kModeloDesconocido;
}

QString CModeloDoc::CodigoVersion()
{
    return kVersionDesconocida;
}

bool CModeloDoc::SetModeloVersion(const QString& sModelo, const QString& sVersion)
{
    // The key held by the base is the guard, so model, version and key change together or not at
    // all.
    if (!GetCodModelo().isEmpty())
        return false;
    m_sModelo = sModelo;
    m_sVersion = sVersion;
    SetCodModelo(sModelo, sVersion);
    return true;
}

bool CModeloDoc::SetNumPresentacion(const QString& sNumero)
{
    m_sNumPresentacion = sNumero;
    return true;
}

QString CModeloDoc::DisplayNumPresentacion() const
{
    const QString& n = m_sNumPresentacion;
    const qsizetype l = n.size();
    QString a, b, c;
    // The parts are counted from the end, so a missing office moves nothing: "ABC2024X123456"
    // gives "ABC 2024 X 123456", and "2024X123456" gives the same with nothing before the first
    // blank.
    if (l > 10) {
        c = n.right(6);
        b = n.mid(l - 7, 1);
        a = n.mid(l - 11, 4);
    }
    const QString cabeza = l == 14 ? n.left(3) : QString();
    return cabeza + u' ' + a + u' ' + b + u' ' + c;
}

void CModeloDoc::GetInfoExprAbreviada(const QString& sModelo, const QString& sCodigo, QString& sObligTransmitente,
                                      QString& sAdmiteBienes, QString& sNaturalezaBien,
                                      QString& sObligRefCatastralUrb, QString& sObservaciones)
{
    // The order is that of the columns in the SELECT below: the loop pairs them by index, so a
    // change in one needs the same change in the other.
    QString* salidas[] = {&sObligTransmitente, &sAdmiteBienes, &sNaturalezaBien, &sObligRefCatastralUrb,
                          &sObservaciones};
    for (QString* s : salidas)
        s->clear();
    if (sCodigo.isEmpty())
        return;
    ProtegerDao([&] {
        CDaoRecordset rs(GetDatabase());
        CDaoCierre cierre(rs);
        rs.m_lstParametros = {sModelo, sCodigo};
        rs.Open(dbOpenSnapshot, QStringLiteral("SELECT OBLIG_TRANSMITENTE, ADMITE_BIENES, NATURALEZA_BIEN, "
                                               "OBLIG_REF_CATASTRAL_URB, DEOBSERV FROM PA_EXPR_ABREVIADAS "
                                               "WHERE CDMODELO = ? AND CDCODIGO = ?"));
        if (rs.IsEOF())
            return;
        for (int i = 0; i < int(std::size(salidas)); ++i) {
            CDaoFieldInfo info;
            rs.GetFieldInfo(i, info);
            // A column of another type leaves its output empty.
            if (info.m_nType == dbText || info.m_nType == dbMemo)
                *salidas[i] = rs.GetFieldValue(i).toString();
        }
    });
}

QDateTime CModeloDoc::FechaPrescrita(const QDateTime& fecha)
{
    if (esModeloConPlazoHabil(GetCodModelo())) {
        // For 1 July 2024 this gives 1 July 2020. Without holidays in between, 30 days other than
        // Sundays take the walk back five weeks to 27 May, and the result is the day after, 28 May
        // 2020.
        const QDateTime d = fecha.addDays(-kDiasCuatroAnios);
        const int anio = d.date().year();
        CParamSisSet parametros(GetDatabase());
        // Thirty working days back from January reach into December, so the calendars of both
        // years are needed. The texts are joined as they are: the ";" closing the first keeps its
        // last holiday apart from the next year's first.
        const QString calendario = parametros.GetValorParam(kCalendario + QString::number(anio - 1))
                                   + parametros.GetValorParam(kCalendario + QString::number(anio));
        // The fixed holidays stand in only when neither year has a text.
        const QList<QDate> festivos = calendario.isEmpty()
                                          ? QList<QDate>{QDate(anio - 1, 1, 1), QDate(anio - 1, 12, 25),
                                                         QDate(anio, 1, 1), QDate(anio, 12, 25)}
                                          : festivosDeCalendario(calendario);
        const QDate dia = contarDias(d.date(), -1, kDiasHabilesPlazo, [&](const QDate& f) {
            // Saturdays count here, unlike in DeclaracionPrescribe.
            return f.dayOfWeek() != Qt::Sunday && !festivos.contains(f);
        });
        return QDateTime(dia.addDays(1), d.time());
    }
    if (GetCodModelo() == kModeloA65)
        return QDateTime(fecha.date().addMonths(-kMesesPrescripcion), fecha.time());
    return fecha;
}

QDateTime CModeloDoc::DeclaracionPrescribe(const QDateTime& fecha)
{
    if (!esModeloConPlazoHabil(GetCodModelo()))
        return QDateTime();
    QList<QDateTime> festivos;
    SQLfestivos(festivos);
    QList<QDate> dias;
    // Only the day matters in the comparison, so the time of each stored holiday is dropped.
    for (const QDateTime& f : std::as_const(festivos))
        dias << f.date();
    const QDate ultimoHabil = contarDias(fecha.date(), 1, kDiasHabilesPlazo, [&](const QDate& f) {
        return f.dayOfWeek() != Qt::Saturday && f.dayOfWeek() != Qt::Sunday && !dias.contains(f);
    });
    // From Monday 6 January 2020, without holidays, the 30th working day is 17 February; 1463 days
    // later is 19 February 2024, at midnight whatever the time of `fecha`.
    return QDateTime(ultimoHabil.addDays(1 + kDiasCuatroAnios + 1), QTime(0, 0));
}

int CModeloDoc::SQLfestivos(QList<QDateTime>& aFestivos)
{
    aFestivos.clear();
    ProtegerDao([&] {
        CDaoRecordset rs(GetDatabase());
        CDaoCierre cierre(rs);
        rs.Open(dbOpenSnapshot, QStringLiteral("SELECT DISTINCT FECHA FROM PAFESTIVOS"));
        CDaoFieldInfo info;
        rs.GetFieldInfo(0, info);
        // The type is checked before any row is read; a column that holds no dates gives an empty
        // list.
        if (info.m_nType != dbDate)
            return;
        for (; !rs.IsEOF(); rs.MoveNext())
            if (const QDateTime f = rs.GetFieldValue(0).toDateTime(); f.isValid())
                aFestivos << f;
    });
    return int(aFestivos.size());
}
