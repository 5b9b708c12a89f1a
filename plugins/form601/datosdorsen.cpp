/*
 * Fills a CDorsenDoc from scratch in NuevosDatos or from the database in CargarDatos, with page 0
 * as the source that ReplicarDatos copies to the bank copy and the further taxpayers' pages. Both
 * routes load the code lists before anything that looks a code up in the bonus maps. For editing,
 * CargarDatos then keeps a fixed order: annexes, bonus repair, the bonus members, and the
 * liquidation of page 0 last, since each step works on what the earlier ones left. RehacerAnexos
 * raises m_bBienesPorLiquidar when rebuilt annexes differ, and TomarBienesPorLiquidar hands that
 * flag over once.
 */
#include "form601/dorsendoc.h"

#include "database/colecciones/bienesmuebles.h"
#include "database/colecciones/inmuebles.h"
#include "database/dao/daodatabase.h"
#include "database/erroresdiferidos.h"
#include "database/excepciondao.h"
#include "database/intervset.h"
#include "database/sucesionsets.h"
#include "database/tiporentaset.h"
#include "dialogs/filing/notariosdlg.h"
#include "form601/constantesdorsen.h"
#include "form601/liquidaciondorsen.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"

#include <utility>

// New, load and save of a declaration, its code lists and bonus maps, the
// replication of the shared boxes, and the real right, income, notary and
// protocol kept beside the boxes.

using namespace Dorsen;

namespace {

// The amounts a second copy empties and a prescribed declaration zeroes.
constexpr int kCasillasImportes[] = {58, 57, 59, 60, 61, 79, 62, 52, 54, 55, 56, 47, 53};
// A second copy opened for editing also loses its bonus.
constexpr int kCasillasSegundaCopia[] = {58, 57, 996, 998, 59, 60, 61, 79, 62, 52, 54, 55, 56, 47, 53};

// What the bank copy repeats of page 0.
constexpr int kCasillasBanco[] = {0,   857, 1,   2,   5,   6,   7,   9,   10,  11,  14,  3,   4,   12,
                                  15,  62,  63,  64,  76,  900, 901, 902, 903, 904, 915, 916, 917, 918};
// What every further taxpayer's pages repeat, and what its form page adds.
constexpr int kCasillasComunes[] = {0, 857, 900, 901, 902, 63, 64, 76, 915, 916, 917, 918};
// Boxes 55, 57, 59, 60 and 62 are left out because CalcularTotalesSujPasivos works them out for
// each page. The share in box 992 is left out too, so those sums use the page's own share and not
// page 0's.
constexpr int kCasillasSujetoPasivo[] = {31,  16,  17,  905, 906, 20,  21,  22,  24,  25,  26,  29,  18,  19,  27,
                                         30,  33,  32,  34,  35,  39,  994, 907, 41,  852, 856, 37,  38,  47,  908,
                                         49,  50,  51,  909, 910, 911, 912, 913, 52,  53,  54,  56,  58};

// Codes of the asset types read one by one.
const QString kTiposBienId[] = {QStringLiteral("006"), QStringLiteral("007"), QStringLiteral("008")};

// Page 0's boxes as its page shows them, for the page's liquidation without
// a window: amounts at the page's decimals, the bonus code in the page's
// code system. What the steps write goes to the document.
class CCasillasPrimera : public ICasillasPagina
{
public:
    // Holds a reference only, so the document must outlive this object;
    // LiquidarComoAlAbrirLaPagina keeps it on the stack for one run.
    explicit CCasillasPrimera(CDorsenDoc& doc) : m_doc(doc) {}

    double Importe(int n) override { return Currency2Double(Texto(n)); }
    void FijarImporte(int n, double d) override
    {
        // The amount is stored as text with the decimals of its box, so a later step that reads it
        // back through Importe gets the rounded value, as it would from the page.
        FijarTexto(n, Double2Currency(d, CLiquidacionDorsen::DecimalesCasilla(n), true, false));
    }
    QString Texto(int n) const override
    {
        const QString sTexto = m_doc.GetCasilla(n, PAG_FORMULARIO);
        // The document keeps one bonus code and the page shows another; m_BonCodigoXml translates
        // the first into the second. A code missing from the map reads as empty, so
        // CargarBonificaciones must have run before.
        return n == CAS_CODIGO_BONIFICACION && !sTexto.isEmpty() ? m_doc.m_BonCodigoXml.value(sTexto) : sTexto;
    }
    void FijarTexto(int n, const QString& s) override { m_doc.SetCasilla(n, PAG_FORMULARIO, s); }
    // Any text other than CONST_SI counts as not marked, an empty box included.
    bool Marcada(int n) const override { return Texto(n) == CONST_SI; }
    void Marcar(int n, bool b) override { FijarTexto(n, b ? CONST_SI : CONST_NO); }
    // There is no window here to enable, save or focus, so these three do nothing.
    void Habilitar(int, bool) override {}
    void SalvarPagina() override {}
    void Enfocar(int) override {}

private:
    CDorsenDoc& m_doc;
};

} // namespace

// ---- Code lists --------------------------------------------------------------------------

bool CDorsenDoc::InicializarProvinciasComunidad()
{
    return IniConceptosUsandoFiltro(m_CodProvincias, m_DescProvincias, QStringLiteral("PRV"), QStringLiteral("CCAA"),
                                    false, false, true, QString(), false);
}

bool CDorsenDoc::InicializarMunicipioComunidad()
{
    if (!IniConceptosUsandoFiltro(m_CodMunicipios, m_DescMunicipios, QStringLiteral("MUN"), QStringLiteral("99"),
                                  false, false, true, QString(), false))
        return false;
    // The first municipality of the list becomes the default, in upper case. An empty list is no
    // failure: the previous default stays.
    if (!m_CodMunicipios.isEmpty() && !m_DescMunicipios.isEmpty()) {
        m_CodMunicipioDefecto = m_CodMunicipios.first().toUpper();
        m_DescMunicipioDefecto = m_DescMunicipios.first().toUpper();
    }
    return true;
}

bool CDorsenDoc::InicializarAntiguedadBien()
{
    return IniConceptos(m_CodAntiguedad, m_DescAntiguedad, QStringLiteral("ANT"), QString(), false, true, QString(),
                        false, QString(), QString(), false);
}

// Reads the asset types 006, 007 and 008 one at a time and keeps the first code and text of each.
// The rows of pares must follow the order of kTiposBienId, as one index serves both.
bool CDorsenDoc::InicializarConceptosIdBienes()
{
    QString* const pares[][2] = {{&m_CodTipoBien006, &m_DescTipoBien006},
                                 {&m_CodTipoBien007, &m_DescTipoBien007},
                                 {&m_CodTipoBien008, &m_DescTipoBien008}};
    for (int i = 0; i < 3; ++i) {
        QStringList aCodigos, aTextos;
        if (!IniConceptosUsandoCodigo(aCodigos, aTextos, QStringLiteral("TBI"), kTiposBienId[i], false, false, true,
                                      QString()))
            return false;
        // A type with no entry leaves its pair of members as it was; only a failed read makes the
        // method return false.
        if (!aCodigos.isEmpty() && !aTextos.isEmpty()) {
            *pares[i][0] = aCodigos.first();
            *pares[i][1] = aTextos.first();
        }
    }
    return true;
}

void CDorsenDoc::InicializarBonificacionCuota()
{
    m_CodBonificacion.clear();
    m_DescBonificacion.clear();
}

// Builds the bonus maps from two concepts of the code table. The XML concept links the document's
// code with the page's code, which comes in the observation column; the BON concept gives the
// description that ReparaBonificacion looks up.
bool CDorsenDoc::CargarBonificaciones()
{
    m_XmlBonDescripcion.clear();
    m_BonDescripcion.clear();
    m_XmlBonCodigo.clear();
    m_BonCodigoXml.clear();
    QStringList aCodigos, aTextos, aObservaciones;
    if (!GetPACONCOD_CodeValueObserv(kConceptoBonificacionXml, GetCodModelo(), aCodigos, aTextos, aObservaciones))
        return false;
    // The three lists run in parallel, one position for each row, so an index taken from the codes
    // is used on the texts and observations as well.
    for (qsizetype i = 0; i < aCodigos.size(); ++i) {
        m_XmlBonDescripcion[aObservaciones[i]] = aTextos[i];
        m_XmlBonCodigo[aObservaciones[i]] = aCodigos[i];
        m_BonCodigoXml[aCodigos[i]] = aObservaciones[i];
    }
    // This concept is read with the first three characters of the model code, while the XML
    // concept above takes the whole code.
    if (!GetPACONCOD_CodeValueObserv(kConceptoBonificacion, GetCodModelo().left(3), aCodigos, aTextos,
                                     aObservaciones))
        return false;
    for (qsizetype i = 0; i < aCodigos.size(); ++i) {
        m_BonDescripcion[aCodigos[i]] = aTextos[i];
        // A row observed with "***" belongs to no single observation, so it gets a description but
        // no entry by observation. When two rows share an observation, the later one wins.
        if (aObservaciones[i] != kObservacionTodas)
            m_BonObservCodigo[aObservaciones[i]] = aCodigos[i];
    }
    return true;
}

// Loads every list the form needs and stops at the first one that fails. The flag bSoloTBI affects
// just the asset types read from the database.
bool CDorsenDoc::CargarListas(bool bSoloTBI)
{
    const struct {
        QStringList* pCodigos;
        QStringList* pTextos;
        const char* sConcepto;
    } conceptos[] = {
        {&m_CodCLC, &m_DescCLC, "CLC"},
        {&m_CodGAN, &m_DescGAN, "GAN"},
        {&m_CodOTR, &m_DescOTR, "OTR"},
        {&m_CodEXP, &m_DescEXP, "EXP"},
    };
    for (const auto& c : conceptos)
        if (!IniConceptos(*c.pCodigos, *c.pTextos, QLatin1String(c.sConcepto), QString(), false, true, QString(),
                          false, QString(), QString(), false))
            return false;
    return CargarBonificaciones() && InicializarProvinciasComunidad() && InicializarAntiguedadBien()
           && Recoger_Tipo_Bien_de_la_BASE_DATOS(bSoloTBI, m_CodTiposBien, m_DescTiposBien)
           && InicializarConceptosIdBienes() && InicializarMunicipioComunidad();
}

// ---- New declaration --------------------------------------------------------------------

bool CDorsenDoc::NuevosDatos(const QString& sDia, const QString& sMes, const QString& sAnio,
                             const QString& sTipoNumero)
{
    // The parts come as text: an empty one converts to 0, which makes an invalid QDate and not
    // some default day.
    const QDateTime devengo(QDate(sAnio.toInt(), sMes.toInt(), sDia.toInt()), QTime(0, 0));
    if (!CModeloDoc::NuevosDatos(QString(), QString(), QString(), QString()))
        return false;

    // The argument is the type alone or the type and the earlier document's number:
    // "2;AB12019T000123" gives type "2" and number "AB12019T000123", while "3" gives just the
    // type.
    const qsizetype nSep = sTipoNumero.indexOf(kSepTipoNumero);
    if (nSep < 0) {
        m_sTipoDeclaracion = sTipoNumero;
    } else {
        m_sTipoDeclaracion = sTipoNumero.left(nSep);
        SetNumPresentacion(sTipoNumero.mid(nSep + 1));
    }
    SetCasilla(CAS_TIPO_DECLARACION, PAG_FORMULARIO, m_sTipoDeclaracion);
    SetCasilla(CAS_SEGUNDA_COPIA, PAG_FORMULARIO, CONST_NO);
    SetCasilla(CAS_PRESCRITA, PAG_FORMULARIO, CONST_NO);
    if (m_sTipoDeclaracion == kTipoSegundaCopia) {
        // 14 characters: office, year, letter and number; 11 without office.
        const QString sNumero = m_sNumPresentacion;
        // With "AB12019T000123" the office is "AB1", the year is "2019" (first four of the last
        // eleven) and the number is "000123" (last six). With the 11 characters "2019T000123" the
        // office is empty and the other two come out the same, because they are counted from the
        // right.
        const QString sOficina = sNumero.size() == 11 ? QString() : sNumero.left(3);
        SetCasilla(CAS_OFICINA_ANTERIOR, PAG_FORMULARIO, sOficina);
        SetCasilla(CAS_SEGUNDA_COPIA, PAG_FORMULARIO, CONST_SI);
        SetCasilla(CAS_ANIO_ANTERIOR, PAG_FORMULARIO, sNumero.right(11).left(4));
        SetCasilla(CAS_NUMERO_ANTERIOR, PAG_FORMULARIO, sNumero.right(6));
        SetCasilla(CAS_OFICINA, PAG_FORMULARIO, QString());
        // Box 0 takes the earlier document's office only when GetCodServTerr contains it past its
        // first character; otherwise it keeps the empty text set just above.
        if (!sOficina.isEmpty() && GetCodServTerr().indexOf(sOficina, 1) > 0)
            SetCasilla(CAS_OFICINA, PAG_FORMULARIO, sOficina);
    }
    if (m_sTipoDeclaracion == kTipoPrescrita) {
        SetCasilla(CAS_PRESCRITA, PAG_FORMULARIO, CONST_SI);
        VaciarImportes(kCeroMoneda);
    }
    InicializarFecha(CAS_DIA_FIRMA, CAS_MES_FIRMA, CAS_ANIO_FIRMA, PAG_FORMULARIO);
    SetCasilla(CAS_FECHA_PRESENTACION, PAG_FORMULARIO, Time2Str(Ahora()));

    if (!CargarListas(false))
        return false;

    InicializarDerechoReal();
    InicializarTipoRenta();
    InicializarBonificacionCuota();
    InicializarTipoBien();
    InicializarNotario();
    // A new declaration starts with the accrual date as the date of its protocol; a stored one
    // takes it from box 852 in CargarNumeroProtocolo.
    InicializarNumeroProtocolo(devengo);

    SetCasilla(CAS_FECHA_DEVENGO, PAG_FORMULARIO, Time2Str(devengo));
    SetCasilla(CAS_DIA_DEVENGO, PAG_FORMULARIO, sDia);
    SetCasilla(CAS_MES_DEVENGO, PAG_FORMULARIO, sMes);
    SetCasilla(CAS_ANIO_DEVENGO, PAG_FORMULARIO, sAnio);
    SetCasilla(CAS_LUGAR_FIRMA, PAG_FORMULARIO, kLugarFirma);
    SetCasilla(CAS_LETRA_ANTERIOR, PAG_FORMULARIO, kLetraNumeroAnterior);

    // One part of the date is enough to look up the default presenter; a declaration created with
    // no date at all is left without one.
    if (!sDia.isEmpty() || !sMes.isEmpty() || !sAnio.isEmpty())
        BuscarPresentadorPorDefecto();
    return true;
}

// Writes the same text in every amount box of page 0, the percentages 53 and 58 and the rate 56
// included.
void CDorsenDoc::VaciarImportes(const QString& sValor)
{
    for (int nCasilla : kCasillasImportes)
        SetCasilla(nCasilla, PAG_FORMULARIO, sValor);
}

void CDorsenDoc::BuscarPresentadorPorDefecto()
{
    PonerPresentadorDelLibro([this](const CIntervSet& libro) { RellenarPresentador(libro); });
}

// ---- Stored declaration -----------------------------------------------------------------

bool CDorsenDoc::CargarDatos(const QString& sCodigo, bool bEdicion, bool bCopia)
{
    if (!CModeloDoc::CargarDatos(sCodigo, bEdicion, bCopia))
        return false;
    // Pages laid out from participants or goods read in part would drop
    // theirs and delete goods: what the form's own reads met is kept here.
    CErroresDiferidos lectura;
    if (!CargarListas(bEdicion))
        return false;
    CargarDerechoReal();
    CargarTipoRenta();
    InicializarBonificacionCuota();
    InicializarTipoBien();
    InicializarNotario();
    CargarNumeroProtocolo();

    const QString sTipo = Casilla(CAS_TIPO_DECLARACION);
    if (sTipo == kTipoSegundaCopia) {
        // Puts the number together again from the boxes NuevosDatos split it into, in the same
        // order: office, year, letter, number. An empty office gives the 11-character form.
        if (m_sNumPresentacion.isEmpty())
            SetNumPresentacion(Casilla(CAS_OFICINA_ANTERIOR) + Casilla(CAS_ANIO_ANTERIOR)
                               + Casilla(CAS_LETRA_ANTERIOR) + Casilla(CAS_NUMERO_ANTERIOR));
        // Only editing empties the boxes; a second copy opened just to be read keeps its stored
        // amounts.
        if (bEdicion) {
            for (int nCasilla : kCasillasSegundaCopia)
                SetCasilla(nCasilla, PAG_FORMULARIO, QString());
            // With no kind of property chosen, CrearAnexos lays the pages out again for a
            // declaration without goods. That is why types 2 and 3 are kept out of RehacerAnexos
            // further down.
            m_TipoBien = BIEN_NINGUNO;
            CrearAnexos();
        }
    }
    m_sTipoDeclaracion = sTipo;
    if (sTipo == kTipoPrescrita) {
        SetCasilla(CAS_PRESCRITA, PAG_FORMULARIO, CONST_SI);
        if (bEdicion) {
            VaciarImportes(kCeroMoneda);
            m_TipoBien = BIEN_NINGUNO;
            CrearAnexos();
        }
    }
    // Opened for editing, the further taxpayers' pages and the annexes are
    // those the participants and goods give, as the host rebuilds them
    // before it shows the page: a save stores the same rows either way.
    if (EsModoEdicion() && !lectura.HayErrores() && sTipo != kTipoSegundaCopia && sTipo != kTipoPrescrita)
        RehacerAnexos();
    // Must come after CargarListas, whose maps it uses, and before the two members are read from
    // the boxes below, so that they pick up a repaired or automatic bonus.
    if (bEdicion)
        ReparaBonificacion();
    // The chosen bonus is the stored one, also for a declaration that no
    // page shows.
    m_CodBonificacion = Casilla(CAS_CODIGO_BONIFICACION);
    m_DescBonificacion = Casilla(CAS_DESC_BONIFICACION);
    // Comes last because the amounts depend on the annexes and the bonus settled above.
    if (bEdicion)
        LiquidarComoAlAbrirLaPagina();
    return true;
}

// Runs the page's own calculation over page 0 with no page open. The order is that of the chain:
// net base, quota, bonus, amount to pay, total; each step starts from boxes the previous ones
// wrote, so swapping two would use stale amounts.
void CDorsenDoc::LiquidarComoAlAbrirLaPagina()
{
    CCasillasPrimera casillas(*this);
    CLiquidacionDorsen liquidacion(*this, casillas);
    liquidacion.RecalcularBaseLiquidable();
    liquidacion.RecalcularCuota();
    liquidacion.RecalcularBonifCuotaImp();
    liquidacion.RecalcularAIngresar();
    liquidacion.RecalcularTotalAIngresar();
}

// Settles the bonus boxes of a loaded declaration. A code with its description is left alone, a
// code without one is completed from m_BonDescripcion, and with no code the automatic bonus is
// tried and kept only if it validates.
void CDorsenDoc::ReparaBonificacion()
{
    const QString sCodigo = Casilla(CAS_CODIGO_BONIFICACION);
    if (!sCodigo.isEmpty() && Casilla(CAS_DESC_BONIFICACION).isEmpty()) {
        const auto it = m_BonDescripcion.constFind(sCodigo);
        if (it != m_BonDescripcion.constEnd()) {
            SetCasilla(CAS_DESC_BONIFICACION, PAG_FORMULARIO, it.value());
        } else {
            // A code the table does not know goes together with its description and percentage, so
            // no percentage is left without a bonus to justify it.
            SetCasilla(CAS_CODIGO_BONIFICACION, PAG_FORMULARIO, QString());
            SetCasilla(CAS_DESC_BONIFICACION, PAG_FORMULARIO, QString());
            SetCasilla(CAS_PORCENTAJE_BONIFICACION, PAG_FORMULARIO, QString());
        }
        return;
    }
    if (!sCodigo.isEmpty())
        return;
    QString sAutoCodigo, sAutoDesc;
    if (!BonifAutomatica(sAutoCodigo, sAutoDesc))
        return;
    // The trial below writes into the members and the boxes, so their values are kept to be put
    // back if the bonus is refused.
    const QString sCodAnterior = m_CodBonificacion;
    const QString sDescAnterior = m_DescBonificacion;
    const QString sCasillaDesc = Casilla(CAS_DESC_BONIFICACION);
    m_CodBonificacion = sAutoCodigo;
    m_DescBonificacion = sAutoDesc;
    SetCasilla(CAS_CODIGO_BONIFICACION, PAG_FORMULARIO, sAutoCodigo);
    SetCasilla(CAS_DESC_BONIFICACION, PAG_FORMULARIO, sAutoDesc);
    // ValidarBonificacion needs a list for its errors, but here they only mean that the automatic
    // bonus does not apply, so they are not passed on to the user.
    QList<stError> aDescartados;
    if (ValidarBonificacion(aDescartados)) {
        // The liquidation takes it as the page would on opening.
        const QString sTipo = Casilla(CAS_TIPO_DECLARACION);
        if (sTipo != kTipoSegundaCopia && sTipo != kTipoPrescrita) {
            AplicarPorcentajeBonificacion();
        } else {
            double dPorcentaje = -1;
            AppBonifValorMaximoBienes(dPorcentaje);
            SetCasilla(CAS_PORCENTAJE_BONIFICACION, PAG_FORMULARIO, Double2Currency(dPorcentaje, 2, true, false));
        }
        return;
    }
    // Refused: members and boxes return to what they held before the trial. The percentage box
    // needs no undoing, as this method writes it only after the check has passed.
    m_CodBonificacion = sCodAnterior;
    m_DescBonificacion = sDescAnterior;
    SetCasilla(CAS_CODIGO_BONIFICACION, PAG_FORMULARIO, sCodigo);
    SetCasilla(CAS_DESC_BONIFICACION, PAG_FORMULARIO, sCasillaDesc);
}

// ---- Save ----------------------------------------------------------------------------------

bool CDorsenDoc::SalvarRegistrosPropios()
{
    // If the real right cannot be saved the income is not attempted, and the caller gets false.
    return SalvarDerechoReal() && SalvarTipoRenta();
}

// Both tables hold one row per declaration: every row of the declaration
// goes and the members' row comes in, or the save fails and rolls back.
bool CDorsenDoc::SalvarDerechoReal()
{
    return ProtegerDao(false, [&] {
        GetDatabase()->Execute(QStringLiteral("DELETE FROM FUDERREAL WHERE CDDECLAR = ?"), {GetCodDeclar()});
        CDchoRealSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        // The rows of this declaration were deleted just above, so the set opens for its key and
        // AddNew brings in the single new row.
        rs.AbrirPorClave(QStringLiteral("CDDECLAR"), GetCodDeclar());
        rs.AddNew();
        rs.m_CDDECLAR = GetCodDeclar();
        rs.m_CDTIPDER = m_TipoDerecho;
        rs.m_SWTEMVIT = m_TemporalVitalicio;
        rs.m_NUMANYOS = m_NumAnos;
        rs.m_FECNACIM = m_FechaNacimiento;
        rs.Update();
        return true;
    });
}

// Works like SalvarDerechoReal, with the delete and the insert under the same ProtegerDao. A new
// income member must be added here, in CargarTipoRenta and in InicializarTipoRenta alike, or it is
// lost or keeps an old value on reload.
bool CDorsenDoc::SalvarTipoRenta()
{
    return ProtegerDao(false, [&] {
        GetDatabase()->Execute(QStringLiteral("DELETE FROM FUTIPREN WHERE CDDECLAR = ?"), {GetCodDeclar()});
        CTipoRentaSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        rs.AbrirPorClave(QStringLiteral("CDDECLAR"), GetCodDeclar());
        rs.AddNew();
        rs.m_CDDECLAR = GetCodDeclar();
        rs.m_SWGLOBAL = m_RentaGlobal;
        rs.m_SWMENANU = m_RentaMenorAnual;
        rs.m_NUMPERIO = m_NumPeriodos;
        rs.m_DEIMPORT = m_ImporteRenta;
        rs.m_ARRENVIV = m_ArrendamientoVivienda;
        rs.Update();
        return true;
    });
}

// ---- Real right, income, notary and protocol ------------------------------------------------

void CDorsenDoc::InicializarDerechoReal()
{
    m_TipoDerecho.clear();
    m_TemporalVitalicio = false;
    // No real term is -1 years long, so this value stays distinct from a stored 0.
    m_NumAnos = -1.0f;
    m_FechaNacimiento = Ahora();
}

void CDorsenDoc::InicializarTipoRenta()
{
    m_RentaGlobal = true;
    m_RentaMenorAnual = false;
    m_NumPeriodos = -1;
    m_ImporteRenta = -1.0;
    m_ArrendamientoVivienda.clear();
}

void CDorsenDoc::InicializarNotario()
{
    m_CodNotario.clear();
    m_NombreNotario.clear();
    m_ApellidosNotario.clear();
    m_FiltroCodNotario.clear();
    m_FiltroApellidosNotario.clear();
    m_FiltroNombreNotario.clear();
}

void CDorsenDoc::InicializarNumeroProtocolo(const QDateTime& fecha)
{
    m_FechaProtocolo = fecha;
    m_NumProtocolo.clear();
    m_ProtocoloBis.clear();
}

bool CDorsenDoc::CargarDerechoReal()
{
    return ProtegerDao(false, [&] {
        CDchoRealSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        rs.AbrirPorClave(QStringLiteral("CDDECLAR"), GetCodDeclar());
        // A declaration without a row is valid and gets the defaults; returning early also avoids
        // copying fields of a row that does not exist.
        if (rs.IsEOF()) {
            InicializarDerechoReal();
            return true;
        }
        m_TipoDerecho = rs.m_CDTIPDER;
        m_TemporalVitalicio = rs.m_SWTEMVIT;
        m_NumAnos = rs.m_NUMANYOS;
        m_FechaNacimiento = rs.m_FECNACIM;
        return true;
    });
}

bool CDorsenDoc::CargarTipoRenta()
{
    return ProtegerDao(false, [&] {
        CTipoRentaSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        rs.AbrirPorClave(QStringLiteral("CDDECLAR"), GetCodDeclar());
        if (rs.IsEOF()) {
            InicializarTipoRenta();
            return true;
        }
        m_RentaGlobal = rs.m_SWGLOBAL;
        m_RentaMenorAnual = rs.m_SWMENANU;
        m_NumPeriodos = rs.m_NUMPERIO;
        m_ImporteRenta = rs.m_DEIMPORT;
        m_ArrendamientoVivienda = rs.m_ARRENVIV;
        return true;
    });
}

// Reads the protocol from boxes of page 0 and not from a table, so the boxes must be loaded first.
// An empty document date becomes the current moment.
bool CDorsenDoc::CargarNumeroProtocolo()
{
    const QString sFecha = Casilla(CAS_FECHA_DOCUMENTO);
    m_FechaProtocolo = sFecha.isEmpty() ? Ahora() : Str2Time(sFecha);
    m_ProtocoloBis = Casilla(CAS_PROTOCOLO_BIS);
    m_NumProtocolo = Casilla(CAS_NUM_PROTOCOLO);
    return true;
}

// ---- Tables beside the boxes ----------------------------------------------------------------

void CDorsenDoc::CargarTablasAuxiliares()
{
    // The dialog serves here only to look the notary up by code and is not shown.
    CNotariosDlg notarios(QString(), QString(), QString(), CodigoModelo());
    const QString sNotario = Casilla(CAS_NOTARIO);
    if (!sNotario.isEmpty() && notarios.BuscarNotario(sNotario)) {
        notarios.GetNotario(m_ApellidosNotario, m_NombreNotario);
        SetCasilla(CAS_APELLIDOS_NOTARIO, PAG_FORMULARIO, m_ApellidosNotario);
        SetCasilla(CAS_NOMBRE_NOTARIO, PAG_FORMULARIO, m_NombreNotario);
    } else {
        // With no notary, or one that is not found, only the code is cleared; the name boxes keep
        // what the declaration had stored.
        m_CodNotario.clear();
    }
    InicializarTipoBien();
    InicializarDatosIntervinientes();
    // The annexes are rebuilt last because they are laid out from the goods and participants
    // prepared in the two lines above.
    RehacerAnexos();
}

// Takes a snapshot of the annex boxes before rebuilding them, to tell whether the goods now give
// other contents than the pages held.
void CDorsenDoc::RehacerAnexos()
{
    const QStringList aAnexos = CasillasAnexos();
    CrearAnexos();
    // A flag already raised stays raised even if this rebuild changes nothing, until
    // TomarBienesPorLiquidar collects it. Outside editing it is never raised here.
    m_bBienesPorLiquidar = m_bBienesPorLiquidar || (EsModoEdicion() && CasillasAnexos() != aAnexos);
}

bool CDorsenDoc::TomarBienesPorLiquidar()
{
    // Reading the flag also lowers it, so a second call with no rebuild in between returns false.
    return std::exchange(m_bBienesPorLiquidar, false);
}

// Turns the annexes into a list of texts that can be compared as a whole. Box 3 of an annex A with
// record 1 and content "X" becomes "A/1/3=X", so a change of page type, record, box or content
// shows up, and so does a change of order.
QStringList CDorsenDoc::CasillasAnexos() const
{
    QStringList aCasillas;
    for (int nPagina = PAG_BANCO + 1; nPagina < GetNumPaginas(); ++nPagina) {
        const stPagina pagina = GetPagina(nPagina);
        if ((pagina.sTipoPag != kTipoPaginaAnexoA && pagina.sTipoPag != kTipoPaginaAnexoB) || !pagina.pCasillas)
            continue;
        for (auto it = pagina.pCasillas->cbegin(); it != pagina.pCasillas->cend(); ++it)
            aCasillas << QStringLiteral("%1/%2/%3=%4").arg(pagina.sTipoPag).arg(pagina.nCasRec).arg(it.key()).arg(*it);
    }
    return aCasillas;
}

// Saves the extra records of the base and then the three collections of goods under this
// declaration's code. This method, the restore and the clean-up must cover the same collections,
// or one would be left behind or not come back.
void CDorsenDoc::GuardarRegistrosAdicionales()
{
    CModeloDoc::GuardarRegistrosAdicionales();
    m_BienesUrbanos->GuardarRegistros(GetCodDeclar());
    m_BienesRusticos->GuardarRegistros(GetCodDeclar());
    m_OtrosBienes->GuardarRegistros(GetCodDeclar());
}

void CDorsenDoc::RestaurarRegistrosAdicionales()
{
    CModeloDoc::RestaurarRegistrosAdicionales();
    m_BienesUrbanos->RestaurarRegistros(GetCodDeclar());
    m_BienesRusticos->RestaurarRegistros(GetCodDeclar());
    m_OtrosBienes->RestaurarRegistros(GetCodDeclar());
}

// Deletes by declaration code through functions of the classes themselves, so it does not depend
// on what the collections hold in memory.
void CDorsenDoc::LimpiarRegistrosAdicionales()
{
    CModeloDoc::LimpiarRegistrosAdicionales();
    CBienUrb::BorrarRegistros(GetCodDeclar());
    CBienRust::BorrarRegistros(GetCodDeclar());
    COtrosBienes::BorrarRegistros(GetCodDeclar());
}

// ---- Replication -----------------------------------------------------------------------------

bool CDorsenDoc::ReplicarDatos()
{
    if (!CModeloDoc::ReplicarDatos())
        return false;
    const stPagina formulario = GetPagina(PAG_FORMULARIO);
    stPagina banco = GetPagina(PAG_BANCO);
    for (int nCasilla : kCasillasBanco)
        ReplicarCasilla(formulario, banco, nCasilla);
    // GetPagina gave a copy of the page, so the replicated boxes are handed back to the document
    // here.
    SetPagina(PAG_BANCO, banco);

    for (int nPagina = PAG_BANCO + 1; nPagina < GetNumPaginas(); ++nPagina) {
        stPagina pagina = GetPagina(nPagina);
        const bool bFormulario = pagina.sTipoPag == kTipoPagina1;
        // Taxpayers' pages are expected together right after the bank copy; the first page of
        // another type ends the loop, and a taxpayer's page placed behind an annex would not be
        // updated.
        if (!bFormulario && pagina.sTipoPag != kTipoPagina2)
            break;
        for (int nCasilla : kCasillasComunes)
            ReplicarCasilla(formulario, pagina, nCasilla);
        if (bFormulario)
            for (int nCasilla : kCasillasSujetoPasivo)
                ReplicarCasilla(formulario, pagina, nCasilla);
        SetPagina(nPagina, pagina);
        // Comes after SetPagina because the sums read their boxes from the document and not from
        // this local copy.
        if (bFormulario)
            CalcularTotalesSujPasivos(nPagina);
    }
    return true;
}

// Works out one further taxpayer's amounts from the boxes replicated from page 0 and the page's
// own share. Each result is written before the next line reads it, so the order of the lines is
// part of the calculation.
void CDorsenDoc::CalcularTotalesSujPasivos(int nPagina)
{
    const auto valor = [&](int nCasilla) { return Currency2Double(GetCasilla(nCasilla, nPagina)); };
    const auto marcada = [&](int nCasilla) { return GetCasilla(nCasilla, nPagina) == CONST_SI; };
    // Page 0's chain: an exempt or not subject act has no quota and adds no
    // surcharges; a prescribed one has nothing to pay.
    const bool bSinCuota = marcada(CAS_EXENTO) || marcada(CAS_NO_SUJETO);
    const bool bPrescrita = marcada(CAS_PRESCRITA);
    SetCasilla(CAS_BASE_LIQUIDABLE, nPagina,
               BaseLiquidable(valor(CAS_PARTICIPACION), valor(CAS_BASE_IMPONIBLE), valor(CAS_REDUCCION)), 2);
    // A scale expression's rate box reads "ESCALA": the quota takes the
    // scale's rate for this taxpayer's own net base.
    const double dTipo = EsExpresionEscala(GetCasilla(CAS_EXPRESION, nPagina)) ? TipoPara(valor(CAS_BASE_LIQUIDABLE))
                                                                               : valor(CAS_TIPO);
    // With a net base of 50,000 and a rate of 6, the quota is 6 * 50,000 * 0.01 = 3,000. A bonus
    // of 10 percent then gives 300 and leaves 2,700 to pay.
    SetCasilla(CAS_CUOTA, nPagina, bSinCuota || bPrescrita ? 0.0 : dTipo * valor(CAS_BASE_LIQUIDABLE) * 0.01, 2);
    SetCasilla(CAS_BONIFICACION, nPagina, valor(CAS_PORCENTAJE_BONIFICACION) * valor(CAS_CUOTA) * 0.01, 2);
    // A bonus above the quota gives 0 to pay and not a negative amount.
    SetCasilla(CAS_A_INGRESAR, nPagina, bPrescrita ? 0.0 : std::max(0.0, valor(CAS_CUOTA) - valor(CAS_BONIFICACION)),
               2);
    // Boxes 61 and 79 are added only when the act bears a quota: 2,700 to pay with 12.50 in box 61
    // and nothing in box 79 totals 2,712.50.
    SetCasilla(CAS_TOTAL_INGRESAR, nPagina,
               bSinCuota ? valor(CAS_A_INGRESAR) : valor(CAS_AUXILIAR_1) + valor(CAS_AUXILIAR_2) + valor(CAS_A_INGRESAR),
               2);
}
