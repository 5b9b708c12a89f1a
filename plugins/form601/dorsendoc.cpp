/*
 * Builds the document of model 601: its pages and their views, the printed copies of each page
 * type, and the queries on its date and abbreviated expression. One table of page types drives the
 * type list, the view choice and the copies, so the three agree. The queries read page 0's boxes
 * on each call and keep no result, so an edited box counts at once. The expression in its box
 * selects a database record whose nature answers the property questions and whose relation leads
 * to the value bands.
 */
#include "form601/dorsendoc.h"

#include "database/colecciones/bienesmuebles.h"
#include "database/colecciones/inmuebles.h"
#include "database/dao/daodatabase.h"
#include "database/excepciondao.h"
#include "document/ejemplarestipo.h"
#include "document/vistasinventana.h"
#include "form601/constantesdorsen.h"
#include "form601/dorsenp1view.h"
#include "form601/dorsenp2view.h"
#include "form601/dorsenpa2view.h"
#include "form601/dorsenpaaview.h"
#include "foundation/cargadormodelos.h"
#include "foundation/fechasmoneda.h"
#include "foundation/textos.h"

#include <QApplication>
#include <QSqlQuery>

using namespace Dorsen;

namespace {

// The model and version texts are also keys: the constructor gives them to the base class, and
// RangosExprAbreviadas joins them into "601A1" to find tariffs. Changing either one changes which
// rows are found.
const CRegistroTextos registro({
    {CDorsenDoc::IDS_MODELO, "601"},
    {CDorsenDoc::IDS_VERSION, "A1"},
    {CDorsenDoc::IDS_DESCRIPCION, "Impto. TP y AJD. Autoliquidación Actos Jurídicos Doc"},
    {CDorsenDoc::IDS_ETIQUETA_FECHA, "DEVENGO"},
});

// The copies each page type is printed as, in printing order.
const stEjemplaresTipo kEjemplaresPorTipo[] = {
    {kTipoPagina1, {EJ_ADMINISTRACION, EJ_CARTA_PAGO, EJ_INTERESADO, EJ_BORRADOR}},
    {kTipoPagina2, {EJ_ENTIDAD_COLABORADORA}},
    {kTipoPaginaAnexoA, {EJ_ANEXO_ADMINISTRACION, EJ_ANEXO_INTERESADO, EJ_BORRADOR}},
    {kTipoPaginaAnexoB, {EJ_ANEXO_ADMINISTRACION, EJ_ANEXO_INTERESADO, EJ_BORRADOR}},
};

// A date written with the strftime-style fields %d, %m, %y, %Y and %%;
// any other character stands as it is.
QString FormatearFecha(const QDate& fecha, const QString& sFormato)
{
    // For 5 March 2024, "%d/%m/%y" gives "05/03/24" and "%Y%m" gives "202403".
    QString sTexto;
    for (qsizetype i = 0; i < sFormato.size(); ++i) {
        // A "%" at the very end has no field letter and is copied as it is; this test also keeps
        // the ++i below inside the string.
        if (sFormato[i] != u'%' || i + 1 == sFormato.size()) {
            sTexto += sFormato[i];
            continue;
        }
        // The letter is consumed together with its "%", so "%%d" gives the text "%d" and not a
        // day.
        switch (sFormato[++i].unicode()) {
        case 'd': sTexto += QString::asprintf("%02d", fecha.day()); break;
        case 'm': sTexto += QString::asprintf("%02d", fecha.month()); break;
        case 'y': sTexto += QString::asprintf("%02d", fecha.year() % 100); break;
        case 'Y': sTexto += QString::number(fecha.year()); break;
        case '%': sTexto += u'%'; break;
        // An unknown field keeps its percent sign: "%H" comes out as "%H".
        default: sTexto += u'%'; sTexto += sFormato[i]; break;
        }
    }
    return sTexto;
}

} // namespace

// ---- Plug-in entry points ---------------------------------------------------------

MODELO_PLUGIN(CDorsenDoc);

// ---- Document -------------------------------------------------------------------------

CDorsenDoc::CDorsenDoc(CDaoDatabase* pDB)
    : CModeloDoc(pDB)
    , m_BienesRusticos(std::make_unique<CBienRust>())
    , m_BienesUrbanos(std::make_unique<CBienUrb>())
    , m_OtrosBienes(std::make_unique<COtrosBienes>())
{
    SetCodModelo(CargarTexto(IDS_MODELO), CargarTexto(IDS_VERSION));
    m_NotarioNuevo = false;
    QString sCodigo = kFundamentoNoSujeto;
    Obtener_Fundamento_con_Filtro(kConceptoFundamentos, CargarTexto(IDS_MODELO), sCodigo, m_DescFundamento99);
}

// Defined here because the header only forward-declares the property classes, and unique_ptr needs
// the complete types to delete them.
CDorsenDoc::~CDorsenDoc() = default;

bool CDorsenDoc::CrearEstructPaginas()
{
    if (!CModeloDoc::CrearEstructPaginas())
        return false;
    CrearPagina(PAG_FORMULARIO, stPagina(PAG_FORMULARIO, kTipoPagina1, 0, true));
    CrearPagina(PAG_BANCO, stPagina(PAG_BANCO, kTipoPagina2, 0, false));
    return true;
}

QStringList CDorsenDoc::TiposPagina() const
{
    QStringList aTipos;
    for (const stEjemplaresTipo& tipo : kEjemplaresPorTipo)
        aTipos << tipo.sTipo;
    return aTipos;
}

IVistaPagina* CDorsenDoc::CrearVistaTipo(const QString& sTipoPag)
{
    // Tested before the window check, so an unknown type gives null with or without widgets.
    if (!BuscarEjemplaresTipo(kEjemplaresPorTipo, sTipoPag))
        return nullptr;
    // A program without widgets (a generator of declarations) runs the
    // pages unseen.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return new CVistaSinVentana;
    if (sTipoPag == kTipoPagina1)
        return new CDorsenP1View(this);
    if (sTipoPag == kTipoPagina2)
        return new CDorsenP2View(this);
    if (sTipoPag == kTipoPaginaAnexoA)
        return new CDorsenPAAView(this);
    // Only annex B is left here, since the table has already turned away unknown types. A type
    // added to the table needs its own branch above, or it would get this view.
    return new CDorsenPA2View(this);
}

bool CDorsenDoc::AsociarTiposEjemplares(stPagina* pPagina)
{
    return AsociarEjemplaresTipo(kEjemplaresPorTipo, pPagina);
}

bool CDorsenDoc::CrearAnexo()
{
    return true;
}

bool CDorsenDoc::DestruirAnexo()
{
    // Pages count from 0: of four pages, number 3 goes.
    EliminarPagina(GetNumPaginas() - 1);
    return true;
}

bool CDorsenDoc::PosibleCrearAnexo()
{
    return false;
}

bool CDorsenDoc::PosibleDestruirAnexo()
{
    return false;
}

CDorsenDoc::ComandosHost CDorsenDoc::GetComandosHost() const
{
    return CMD_BIENES_RUSTICOS;
}

// ---- Model queries -------------------------------------------------------------------

QDateTime CDorsenDoc::FechaDevengo()
{
    const QString sFecha = Casilla(CAS_FECHA_DEVENGO);
    return sFecha.isEmpty() ? Ahora() : Str2Time(sFecha);
}

QString CDorsenDoc::FechaDevengo(const QString& sFormato)
{
    const QString sFecha = Casilla(CAS_FECHA_DEVENGO);
    // Without a format the text is returned unparsed, so an empty box stays empty.
    if (sFormato.isEmpty())
        return sFecha;
    return FormatearFecha(Str2Time(sFecha).date(), sFormato);
}

QDateTime CDorsenDoc::FechaConsulta() const
{
    // Unlike FechaDevengo(), an empty box is not replaced by the current time.
    return Str2Time(Casilla(CAS_FECHA_DEVENGO));
}

QString CDorsenDoc::ExpresionAbreviada()
{
    return Casilla(CAS_EXPRESION);
}

namespace {

QString NaturalezaBien(CModeloDoc& doc, const QString& sModelo, const QString& sExpresion)
{
    QString sTransmitente, sAdmite, sNaturaleza, sRefCatastral, sObservaciones;
    doc.GetInfoExprAbreviada(sModelo, sExpresion, sTransmitente, sAdmite, sNaturaleza, sRefCatastral,
                             sObservaciones);
    return sNaturaleza;
}

} // namespace

bool CDorsenDoc::HayBienesUrbanos()
{
    const QString sExpresion = ExpresionAbreviada();
    if (sExpresion.isEmpty())
        return false;
    const QString sNaturaleza = NaturalezaBien(*this, CodigoModelo(), sExpresion);
    return sNaturaleza == kNaturalezaUrbana || sNaturaleza == kNaturalezaTodas;
}

bool CDorsenDoc::HayGarHipotecarias()
{
    const QString sExpresion = ExpresionAbreviada();
    // The empty test comes first, so no look-up is made without an expression.
    return !sExpresion.isEmpty() && NaturalezaBien(*this, CodigoModelo(), sExpresion) == kNaturalezaHipotecaria;
}

QString CDorsenDoc::CodigoModelo()
{
    return CargarTexto(IDS_MODELO);
}

QString CDorsenDoc::VersionModelo() const
{
    return CargarTexto(IDS_VERSION);
}

bool CDorsenDoc::RangosExprAbreviadas(QStringList& aCodigos, QList<double>& aDesde, QList<double>& aHasta)
{
    const QString sModelo = CodigoModelo();
    QString sTransmitente, sAdmite, sNaturaleza, sRefCatastral, sRelacion;
    // The last output, the observations in NaturalezaBien, serves here as the key of the group of
    // related expressions.
    GetInfoExprAbreviada(sModelo, ExpresionAbreviada(), sTransmitente, sAdmite, sNaturaleza, sRefCatastral,
                         sRelacion);
    // Cleared before the early return, so a caller reusing its lists never keeps the bands of an
    // earlier expression.
    aCodigos.clear();
    aDesde.clear();
    aHasta.clear();
    if (sRelacion.isEmpty())
        return false;
    return ProtegerDao(false, [&] {
        // The tariff key carries the version ("601A1"), while the expression look-up above takes
        // "601" alone. The inner join drops related expressions without a tariff in force.
        QSqlQuery q = GetDatabase()->Consultar(
            QStringLiteral("SELECT MODELO, EXPRABRV, VALORINI, VALORFIN, TAR.FECDESDE, TAR.FECHASTA "
                           "FROM PARELABRV REL INNER JOIN PATARIFA TAR"
                           " ON TAR.CDMODELO = REL.MODELO AND TAR.CDTARIFA = REL.EXPRABRV "
                           "WHERE REL.RELACION = ? AND TAR.CDMODELO = ? AND ? BETWEEN TAR.FECDESDE AND "
                           "TAR.FECHASTA ORDER BY VALORINI ASC"),
            {sRelacion, sModelo + VersionModelo(), FechaConsulta()});
        // The three lists grow together: the same index gives an expression and its two bounds.
        while (GetDatabase()->Siguiente(q)) {
            aCodigos << q.value(QStringLiteral("EXPRABRV")).toString();
            aDesde << q.value(QStringLiteral("VALORINI")).toDouble();
            aHasta << q.value(QStringLiteral("VALORFIN")).toDouble();
        }
        return !aCodigos.isEmpty();
    });
}
