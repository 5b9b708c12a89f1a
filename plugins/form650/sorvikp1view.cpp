/*
 * Runs page 1 of the form on screen and on paper. One table describes the controls, and loading,
 * saving, enabling and printing walk over it, with a few boxes left to rules of their own. Clicks
 * and lost focus go to the liquidation object, which reads and writes the boxes through this view.
 * Three boxes have no control and live in members, which Texto and FijarTexto hide from the
 * liquidation. The data must be loaded before the edit or read-only mode is set, because both
 * modes depend on marks and on boxes 147 and 148.
 */
#include "form650/sorvikp1view.h"

#include "form650/controlessorvik.h"
#include "form650/paginassorvik.h"
#include "form650/sorvikdoc.h"
#include "foundation/fechasmoneda.h"
#include "view/controles/botonscroll.h"
#include "view/controles/editnumber.h"
#include "view/controles/fecha.h"
#include "view/controles/statictrans.h"
#include "view/controles/validadormayusculas.h"
#include "view/impresion/marcasimpresion.h"

#include <QEvent>
#include <QPainter>
#include <QSet>

using namespace sorvik;

namespace {

using T = stControlPagina;

const QString kSi = QStringLiteral("S");

// Boxes written through CambioFocoNumerico when the page is saved.
const QSet<int> kNormalizadas = {38, 40, 41, 42, 106, 43, 49, 56, 58, 59};
// Reductions a legatee types.
constexpr int kReduccionesLegatario[] = {38, 40, 41, 42, 106, 43};
// Boxes with help, and with the validation map besides the reductions.
constexpr int kCasillasAyuda[] = {108, 109, 33, 34, 110, 111, 112, 113, 49, 56, 58, 59};
constexpr int kCasillasTooltip[] = {108, 109, 33, 34, 110, 111, 112, 113, 49, 53, 56, 58, 59, 99};
// Boxes the walk over the table leaves to their own rules.
const QSet<int> kCasillasPropias = {0, 102, 27, 95};

// The shared controls come from a function and not from a global list, so this table can be built
// at start-up whatever the order in which the source files are initialised. An entry gives control
// id, box number, kind, rectangle and label; a trailing false keeps the control out of the general
// print list.
const QList<stControlPagina> kControles = ControlesComunes() + QList<stControlPagina>{
    // Header.
    {IDC_SERV_TERR, 0, T::Edit, {20, 84, 300, 20}, u"Servicio territorial"_qs},
    {IDC_CASILLA95, 95, T::Edit, {500, 84, 250, 20}, u"Autoliquidación"_qs},
    {IDC_FECHA_DIA, 121, T::Edit, {20, 128, 40, 20}, u"Día"_qs},
    {IDC_FECHA_MES, 122, T::Edit, {76, 128, 40, 20}, u"Mes"_qs},
    {IDC_FECHA_ANO, 123, T::Edit, {132, 128, 60, 20}, u"Año"_qs},
    {IDC_FECHA_DEVENGO, 27, T::FechaOculta, {600, 128, 100, 20}, {}},
    {IDC_SEGUNDA_COPIA, 0, T::StaticBold, {20, 154, 730, 26}, {}, false},
    // Taxpayer and deceased.
    {IDC_NIF_CONTRIBUYENTE, 1, T::Edit, {20, 210, 150, 20}, u"NIF sujeto pasivo"_qs},
    {IDC_NOMBRE_CONTRIBUYENTE, 2, T::Edit, {190, 210, 560, 20}, u"Apellidos y nombre"_qs},
    {IDC_NIF_CAUSANTE, 15, T::Edit, {20, 252, 150, 20}, u"NIF causante"_qs},
    {IDC_NOMBRE_CAUSANTE, 16, T::Edit, {190, 252, 560, 20}, u"Apellidos y nombre"_qs},
    // Left column.
    {IDC_CASILLA105, 105, T::EditDecimal, {220, 314, 150, 18}, u"Caudal"_qs},
    {IDC_CASILLA35, 35, T::EditDecimal, {220, 342, 150, 18}, u"Base imponible"_qs},
    {IDC_CASILLA117, 117, T::EditDecimal, {220, 370, 150, 18}, {}},
    {IDC_CASILLA116, 116, T::EditDecimal, {220, 398, 150, 18}, {}},
    {IDC_CASILLA36, 36, T::EditDecimal, {220, 426, 150, 18}, u"Red. parentesco"_qs},
    {IDC_CASILLA36 + 1, 37, T::EditDecimal, {220, 454, 150, 18}, u"Red. minusvalía"_qs},
    {IDC_CASILLA38, 38, T::EditDecimal, {220, 482, 150, 18}, u"Red. cuotas anteriores"_qs},
    {IDC_CASILLA36 + 3, 39, T::EditDecimal, {220, 510, 150, 18}, u"Red. seguros"_qs},
    {IDC_CASILLA40, 40, T::EditDecimal, {220, 538, 150, 18}, u"Red. empresa"_qs},
    {IDC_CASILLA41, 41, T::EditDecimal, {220, 566, 150, 18}, u"Red. vivienda"_qs},
    {IDC_CASILLA42, 42, T::EditDecimal, {220, 594, 150, 18}, u"Red. explotación"_qs},
    {IDC_CASILLA106, 106, T::EditDecimal, {220, 622, 150, 18}, u"Red. patrimonio"_qs},
    {IDC_CASILLA107, 107, T::EditDecimal, {220, 650, 150, 18}, {}},
    {IDC_CASILLA43, 43, T::EditDecimal, {220, 678, 150, 18}, u"Otras reducciones"_qs},
    {IDC_CASILLA44, 44, T::EditDecimal, {220, 706, 150, 18}, u"Total reducciones"_qs},
    {IDC_CASILLA45, 45, T::EditDecimal, {220, 734, 150, 18}, u"Base liquidable"_qs},
    // General case.
    {IDC_PLENO_DOMINIO, 108, T::Casilla, {400, 312, 16, 16}, u"Pleno dominio"_qs},
    {IDC_USUFRUCTO, 109, T::Casilla, {580, 312, 16, 16}, u"Usufructo"_qs},
    {IDC_CASILLA78, 78, T::EditDecimal, {400, 346, 165, 18}, u"Hasta"_qs},
    {IDC_CASILLA78 + 1, 79, T::EditDecimal, {585, 346, 165, 18}, u"Cuota"_qs},
    {IDC_CASILLA78 + 2, 80, T::EditDecimal, {400, 374, 165, 18}, u"Resto"_qs},
    {IDC_CASILLA78 + 3, 81, T::EditDecimal, {585, 374, 165, 18}, u"Tipo %"_qs},
    {IDC_CASILLA78 + 4, 82, T::EditDecimal, {400, 402, 165, 18}, u"Cuota del resto"_qs},
    {IDC_CASILLA46, 46, T::EditDecimal, {585, 402, 165, 18}, u"Cuota íntegra"_qs},
    {IDC_CASILLA46 + 1, 47, T::EditDecimal, {400, 430, 165, 18}, u"Coeficiente"_qs},
    {IDC_CASILLA46 + 2, 48, T::EditDecimal, {585, 430, 165, 18}, u"Cuota tributaria"_qs},
    // Average-rate case.
    {IDC_ADQUISICION, 33, T::Casilla, {400, 486, 16, 16}, u"Adquisición"_qs},
    {IDC_ACUMULACION, 34, T::Casilla, {520, 486, 16, 16}, u"Acumulación"_qs},
    {IDC_CONSOLIDACION, 110, T::Casilla, {640, 486, 16, 16}, u"Consolidación"_qs},
    {IDC_CASILLA111, 111, T::EditDecimal, {400, 518, 165, 18}, u"Donaciones"_qs},
    {IDC_CASILLA112, 112, T::Edit, {585, 518, 60, 18}, u"Año"_qs},
    {IDC_CASILLA113, 113, T::Edit, {655, 518, 95, 18}, u"Nº"_qs},
    {IDC_CASILLA114, 114, T::EditDecimal, {400, 546, 165, 18}, {}},
    {IDC_CASILLA115, 115, T::EditDecimal, {585, 546, 165, 18}, {}},
    {IDC_CASILLA49, 49, T::EditDecimal, {400, 574, 165, 18}, u"Base teórica"_qs},
    {IDC_CASILLA83, 83, T::EditDecimal, {400, 602, 165, 18}, u"Hasta"_qs},
    {IDC_CASILLA83 + 1, 84, T::EditDecimal, {585, 602, 165, 18}, u"Cuota"_qs},
    {IDC_CASILLA83 + 2, 85, T::EditDecimal, {400, 630, 165, 18}, u"Resto"_qs},
    {IDC_CASILLA83 + 3, 86, T::EditDecimal, {585, 630, 165, 18}, u"Tipo %"_qs},
    {IDC_CASILLA83 + 4, 87, T::EditDecimal, {400, 658, 165, 18}, u"Cuota del resto"_qs},
    {IDC_CASILLA50, 50, T::EditDecimal, {585, 658, 165, 18}, u"Cuota íntegra"_qs},
    {IDC_CASILLA50 + 1, 51, T::EditDecimal, {400, 686, 165, 18}, u"Coeficiente"_qs},
    {IDC_CASILLA50 + 2, 52, T::EditDecimal, {585, 686, 165, 18}, u"Cuota teórica"_qs},
    {IDC_CASILLA53, 53, T::EditDecimal, {400, 714, 165, 18}, u"Tipo medio %"_qs},
    {IDC_CASILLA50 + 4, 54, T::EditDecimal, {585, 714, 165, 18}, u"Cuota"_qs},
    // Debt section.
    {IDC_CASILLA55, 55, T::EditDecimal, {20, 788, 165, 18}, u"Cuota"_qs},
    {IDC_CASILLA56, 56, T::EditDecimal, {205, 788, 165, 18}, u"Reducción exceso"_qs},
    {IDC_CASILLA57, 57, T::EditDecimal, {400, 788, 165, 18}, u"Cuota resultante"_qs},
    {IDC_CASILLA99, 99, T::EditDecimal, {20, 824, 165, 18}, u"Bonificación"_qs},
    {IDC_BONIFICACION, 0, T::BotonImagen, {190, 822, 22, 22}, {}},
    {IDC_CASILLA58, 58, T::EditDecimal, {400, 824, 165, 18}, u"Deducción doble imp."_qs},
    {IDC_CASILLA59, 59, T::EditDecimal, {585, 824, 165, 18}, u"Deducción cuotas"_qs},
    {IDC_CASILLA61, 61, T::EditDecimal, {585, 858, 165, 20}, u"A ingresar"_qs},
    // Presenter and bottom row.
    {IDC_NIF_PRESENTADOR, 62, T::Edit, {20, 904, 150, 18}, u"NIF presentador"_qs},
    {IDC_NOMBRE_PRESENTADOR, 63, T::Edit, {180, 904, 200, 18}, u"Nombre"_qs},
    {IDC_TELEFONO, 75, T::EditNumero, {20, 938, 150, 18}, u"Teléfono"_qs},
    {IDC_CODIGO_PDF417, 0, T::Static, {400, 890, 350, 120}, {}, false},
    // The blocks of the printed form.
    {0, 0, T::Bloque, {10, 62, 750, 120}, u"DATOS DE LA AUTOLIQUIDACIÓN"_qs},
    {0, 0, T::Bloque, {10, 193, 750, 87}, u"SUJETO PASIVO Y CAUSANTE"_qs},
    {0, 0, T::Bloque, {10, 292, 375, 462}, u"BASE LIQUIDABLE"_qs},
    {0, 0, T::Bloque, {392, 292, 368, 163}, u"CASO GENERAL"_qs},
    {0, 0, T::Bloque, {392, 466, 368, 288}, u"TIPO MEDIO EFECTIVO"_qs},
    {0, 0, T::Bloque, {10, 764, 750, 116}, u"LIQUIDACIÓN"_qs},
    {0, 0, T::Bloque, {10, 890, 380, 110}, u"PRESENTADOR"_qs},
};

// Picks the controls that the load and save walks treat alike. Box 102 is left out because five
// edits share it, box 27 because it is a date, and box 95 because it depends on the declaration's
// state. Labels, blocks and the image button fail the test on box number or kind.
bool EsCasillaDeDatos(const stControlPagina& c)
{
    return c.nCasilla > 0 && !kCasillasPropias.contains(c.nCasilla)
           && (c.tipo == T::Edit || c.tipo == T::EditNumero || c.tipo == T::EditDecimal || c.tipo == T::Casilla);
}

// The most characters the page's edits take.
constexpr stLimiteEdit kLimites[] = {{IDC_CASILLA112, 4}, {IDC_CASILLA113, 6}};

} // namespace

// The reference is to a list that lives as long as the library, so callers may keep it.
const QList<stControlPagina>& CSorvikP1View::Controles()
{
    return kControles;
}

// The document must not be null, since the liquidation takes it by reference. The base class
// receives the table first, and the body already relies on the controls existing. The liquidation
// gets this view as its store of boxes, and the decimals of each box come from the liquidation
// class, so that screen and calculation agree on them.
CSorvikP1View::CSorvikP1View(CSorvikDoc* pDoc)
    : CTesalView(pDoc, kControles)
    , CCasillasVista(*this, &CLiquidacionSorvik::DecimalesCasilla)
    , m_liquidacion(*pDoc, *this)
{
    m_nIdTextoLOPD = IDC_LOPD;
    for (int nId : {IDC_COD_TERR_1, IDC_COD_TERR_2, IDC_COD_TERR_3, IDC_COD_TERR_4, IDC_COD_TERR_5, IDC_CASILLA95,
                    IDC_FECHA_DIA, IDC_FECHA_MES, IDC_FECHA_ANO, IDC_CASILLA124, IDC_CASILLA125, IDC_CASILLA126})
        Control<QLineEdit>(nId)->setAlignment(Qt::AlignHCenter);
    // The five edits hold one character each of the code in box 102.
    for (int nId : {IDC_COD_TERR_1, IDC_COD_TERR_2, IDC_COD_TERR_3, IDC_COD_TERR_4, IDC_COD_TERR_5})
        Control<QLineEdit>(nId)->setMaxLength(1);
    LimitarCasillas(kLimites);
    // Plain text edits get the upper-case validator; box 127 is the one exempted. Numeric kinds
    // are not of type Edit and are passed over.
    for (const stControlPagina& c : kControles)
        if (c.tipo == T::Edit && c.nId != IDC_CASILLA127)
            Control<QLineEdit>(c.nId)->setValidator(new CValidadorMayusculas(Control(c.nId)));
    Control<CStaticTransBold>(IDC_CODIGO_DECLARACION)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The page's own template state: what the user may touch at all.
    for (const stControlPagina& c : kControles)
        if (c.nCasilla > 0 || c.nId == IDC_BONIFICACION)
            Control(c.nId)->setEnabled(false);
    // Everything with a box was just disabled, so this list is the whole starting state.
    // ModoEdicion and ModoSoloLectura later decide again according to the declaration.
    for (int nCasilla : {108, 109, 33, 110, 112, 113, 56, 58, 59})
        Habilitar(nCasilla, true);
    Conectar();
}

CSorvikP1View::~CSorvikP1View() = default;

// ---- Events -----------------------------------------------------------------------------

void CSorvikP1View::Conectar()
{
    // Ties a check box to a liquidation method given as a member pointer, so that each mark below
    // needs one line. The cast result is not tested: the box passed must belong to a button. With
    // this view as context, Qt drops the connection when the view is destroyed.
    const auto alPulsar = [this](int nCasilla, void (CLiquidacionSorvik::*manejador)()) {
        connect(qobject_cast<QAbstractButton*>(ControlCasilla(nCasilla)), &QAbstractButton::clicked, this,
                [this, manejador] { (m_liquidacion.*manejador)(); });
    };
    alPulsar(108, &CLiquidacionSorvik::OnPlenoDominio);
    alPulsar(109, &CLiquidacionSorvik::OnUsufructo);
    alPulsar(33, &CLiquidacionSorvik::OnAdquisicionClick);
    alPulsar(34, &CLiquidacionSorvik::OnAcumulacionClick);
    // Mark 110 has its own handler because the bonus button must follow the mark as well, by the
    // same rule ModoEdicion applies on entry.
    connect(Control<QAbstractButton>(IDC_CONSOLIDACION), &QAbstractButton::clicked, this, [this] {
        Control(IDC_BONIFICACION)->setEnabled(Marcada(110));
        m_liquidacion.OnConsolDominio();
    });
    connect(Control<QAbstractButton>(IDC_BONIFICACION), &QAbstractButton::clicked, this,
            [this] { m_liquidacion.OnBtnBonificacion(); });
    // Each box listed here must be one that AlPerderFoco can dispatch. The six reductions among
    // them have no case of their own there and share the default.
    for (int nCasilla : {49, 56, 58, 59, 111, 53, 38, 40, 41, 42, 106, 43, 113})
        ControlCasilla(nCasilla)->installEventFilter(this);
    Control(IDC_SERV_TERR)->installEventFilter(this);
}

bool CSorvikP1View::eventFilter(QObject* objeto, QEvent* e)
{
    // Entering the service edit hands it to ActivarServTerr together with the five code edits.
    if (e->type() == QEvent::FocusIn && objeto == Control(IDC_SERV_TERR)) {
        ActivarServTerr(*Control<QLineEdit>(IDC_SERV_TERR), *Control<QLineEdit>(IDC_COD_TERR_1),
                        *Control<QLineEdit>(IDC_COD_TERR_2), *Control<QLineEdit>(IDC_COD_TERR_3),
                        *Control<QLineEdit>(IDC_COD_TERR_4), *Control<QLineEdit>(IDC_COD_TERR_5));
    } else if (e->type() == QEvent::FocusOut) {
        // After the edit has written its number in its own format.
        const int nCasilla = objeto->property("casilla").toInt();
        // A filter sees the event before the control does, so a direct call would read the text as
        // typed. Queuing puts the rule after the edit's own handling. The box number is captured
        // by value, and Qt discards the pending call if the view is destroyed first.
        QMetaObject::invokeMethod(this, [this, nCasilla] { AlPerderFoco(nCasilla); }, Qt::QueuedConnection);
    }
    // The event is not consumed here; the base class decides, and the control normally still gets
    // its focus event.
    return CTesalView::eventFilter(objeto, e);
}

void CSorvikP1View::AlPerderFoco(int nCasilla)
{
    switch (nCasilla) {
    case 49:
        m_liquidacion.On049BaseLiquidableKillfocus();
        break;
    case 56:
        m_liquidacion.On056ReduccionExcesoCuotaKillfocus();
        break;
    case 58:
        m_liquidacion.On058DeduccionDobleKillfocus();
        break;
    case 59:
        m_liquidacion.On059DeduccionCuotasKillfocus();
        break;
    case 111:
        m_liquidacion.OnKillfocusImporteDonacionesAcumular();
        break;
    case 53:
        m_liquidacion.OnKillfocusTipoMedioEfectivo();
        break;
    case 113:
        m_liquidacion.OnKillfocusNumPresentacion();
        break;
    default:
        // The reductions share one rule and differ just by box, so the number is passed on:
        // leaving box 41 calls OnKillfocusReduccion(41).
        m_liquidacion.OnKillfocusReduccion(nCasilla);
        break;
    }
}

// ---- Boxes the page keeps apart from its controls ---------------------------------------

QString CSorvikP1View::Texto(int nCasilla) const
{
    // Boxes 147, 148 and kCasillaBaseCreacion are answered from members because the table has no
    // control for them. Box 27 is turned from the date control's value into text. The rest is read
    // from the controls by the base class.
    switch (nCasilla) {
    case 147:
        return m_str147;
    case 148:
        return m_str148;
    case kCasillaBaseCreacion:
        return m_strBaseCreacion;
    case 27:
        return TextoFecha(27, Control<QDateTimeEdit>(IDC_FECHA_DEVENGO)->dateTime());
    default:
        break;
    }
    return CCasillasVista::Texto(nCasilla);
}

void CSorvikP1View::FijarTexto(int nCasilla, const QString& sTexto)
{
    // The same three boxes must be caught here as in Texto; one caught on one side alone would be
    // written to one place and read from another.
    switch (nCasilla) {
    case 147:
        m_str147 = sTexto;
        return;
    case 148:
        m_str148 = sTexto;
        return;
    case kCasillaBaseCreacion:
        m_strBaseCreacion = sTexto;
        return;
    default:
        break;
    }
    CCasillasVista::FijarTexto(nCasilla, sTexto);
}

// ---- State of the declaration -------------------------------------------------------------

QString CSorvikP1View::CasillaPrimera(int nCasilla) const
{
    // Reads the value stored in the document for page 0, not what a control shows. The two can
    // differ until the view is saved.
    return GetDocument()->GetCasilla(nCasilla, 0);
}

bool CSorvikP1View::DonacionSuprimida() const
{
    // While box 150 holds "S", boxes 112 and 113 are skipped by loading, saving and printing, so
    // this view neither shows their stored values nor overwrites them.
    return CasillaPrimera(150) == kSi;
}

bool CSorvikP1View::EsGenerada() const
{
    // Any state other than "0" counts as generated; the declaration code and box 95 appear from
    // then on.
    return GetDocument()->GetEstado() != QLatin1String("0");
}

QString CSorvikP1View::RotuloSegundaCopia(const QString& sNumero)
{
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::RotuloSegundaCopia(sNumero);
}

// ---- Virtual slots --------------------------------------------------------------------------

bool CSorvikP1View::InicializarControles()
{
    if (!CTesalView::InicializarControles())
        return false;
    auto* pRotulo = Control<CStaticTransBold>(IDC_SEGUNDA_COPIA);
    pRotulo->Cambiar_Fuente(20, 700, QStringLiteral("Arial"));
    pRotulo->SetTextColor(Qt::red);
    for (const stControlPagina& c : kControles) {
        if (auto* pEdit = qobject_cast<CEditDecNumber*>(Control(c.nId))) {
            // The digits and decimals of each number edit come from the liquidation class by box
            // number, so a new decimal box needs its limits defined there.
            pEdit->m_nMaxDigitos = CLiquidacionSorvik::DigitosCasilla(c.nCasilla);
            pEdit->m_nDecimales = CLiquidacionSorvik::DecimalesCasilla(c.nCasilla);
        }
        // eventFilter reads this property to learn which box lost the focus. Without it the number
        // would be 0 and the wrong rule would run.
        if (c.nCasilla > 0)
            Control(c.nId)->setProperty("casilla", c.nCasilla);
    }
    CargarBotonBonificacion();
    FuenteCodigoDeclaracion(Control<CStaticTransBold>(IDC_CODIGO_DECLARACION), m_fuenteCodigo);
    return true;
}

void CSorvikP1View::CargarBotonBonificacion()
{
    auto* pBoton = Control<CScrollBitmapButton>(IDC_BONIFICACION);
    // The pictures go in the order up, down, focused, disabled. They are 22 pixels square, the
    // same size as the button's rectangle in the table.
    pBoton->LoadBitmaps(ImagenSorvik(IDB_BONIFICACION_ARRIBA), ImagenSorvik(IDB_BONIFICACION_ABAJO),
                        ImagenSorvik(IDB_BONIFICACION_FOCO), ImagenSorvik(IDB_BONIFICACION_INHABILITADO));
    pBoton->SizeToContent();
}

bool CSorvikP1View::CargarDatos()
{
    // The base class loads first, and a failure there leaves the page's controls as they were.
    if (!CTesalView::CargarDatos())
        return false;
    CTesalDoc* pDoc = m_pDocumento;
    CargarControlCasilla(*Control<QLineEdit>(IDC_COD_TERR_1), *Control<QLineEdit>(IDC_COD_TERR_2),
                         *Control<QLineEdit>(IDC_COD_TERR_3), *Control<QLineEdit>(IDC_COD_TERR_4),
                         *Control<QLineEdit>(IDC_COD_TERR_5), 102, 0);
    CargarControlCasilla(*Control<CEditTrans>(IDC_SERV_TERR), 0, pDoc->GetCodServTerr(), pDoc->GetNomServTerr());
    // The date passes through a QDateTime because its control is a date edit. It has to be in
    // place before any liquidation below, which gets box 27 from that control through Texto.
    QDateTime fecha;
    CargarControlCasilla(fecha, 27);
    Control<QDateTimeEdit>(IDC_FECHA_DEVENGO)->setDateTime(fecha);
    CargarCodigoPuntos(Control(IDC_CODIGO_PDF417));
    CargarCodigoBarras(Control(IDC_CODIGO_BARRAS));
    Control<CStaticTransBold>(IDC_CODIGO_DECLARACION)->setText(EsGenerada() ? pDoc->GetCodDeclar() : QString());
    const bool bSinDonacion = DonacionSuprimida();
    for (const stControlPagina& c : kControles) {
        if (!EsCasillaDeDatos(c) || (bSinDonacion && (c.nCasilla == 112 || c.nCasilla == 113)))
            continue;
        // The kind of control chooses the overload: the lookup gives null when the control is not
        // a CScrollButton, and the box is then loaded as an edit.
        if (auto* pBoton = Control<CScrollButton>(c.nId))
            CargarControlCasilla(*pBoton, c.nCasilla);
        else
            CargarControlCasilla(*Control<CEditTrans>(c.nId), c.nCasilla);
    }
    // These members must be filled before the case is chosen below, since 147 and 148 take part in
    // the choice.
    CargarControlCasilla(m_str147, 147);
    CargarControlCasilla(m_str148, 148);
    CargarControlCasilla(m_strBaseCreacion, kCasillaBaseCreacion);
    auto* p95 = Control<CEditTrans>(IDC_CASILLA95);
    if (EsGenerada())
        CargarControlCasilla(*p95, 95);
    p95->setVisible(EsGenerada());
    Cargar_Titulos_LOPD_Vistas(Control<CStaticTransBold>(IDC_TITULO1), Control<CStaticTransBold>(IDC_TITULO2),
                               Control<CStaticTransBold>(IDC_LOPD));

    // A declaration liquidated before (its amount to pay stored) shows its
    // liquidation as stored, so that what would be filed is what is
    // checked; one form 660 made is liquidated for its case now.
    if (pDoc->EsModoEdicion() && Texto(61).isEmpty()) {
        const bool bHeredero = m_str148 == QLatin1String("H");
        // The two tests are independent, and the general case runs first when both hold. With 147
        // = "03", 148 = "H" and mark 33 set, the second one runs; the first joins in if 108 or 109
        // is marked too.
        if (Marcada(109) || Marcada(108) || (m_str147 == QLatin1String("01") && bHeredero)) {
            m_liquidacion.m_bCasoCambiado = true;
            m_liquidacion.AplicarCasoGeneral();
        }
        const QStringList aTransmision{QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")};
        if (aTransmision.contains(m_str147) && Marcada(33) && bHeredero) {
            m_liquidacion.m_bCasoCambiado = true;
            m_liquidacion.AplicarCasoAplicacionTipoMedio(false);
        }
        // The computed amounts are so far in the view's boxes alone, so they are saved to the
        // document. When neither case was applied there is nothing new to write.
        if (m_liquidacion.m_bCasoCambiado)
            pDoc->SalvarVistaSinModificar(*this);
    }
    // A "2" in box 146 labels the page as a second copy, with the number from box 149.
    if (pDoc->GetCasilla(146, -1) == QLatin1String("2"))
        Control<CStaticTransBold>(IDC_SEGUNDA_COPIA)->setText(RotuloSegundaCopia(CasillaPrimera(149)));
    return true;
}

bool CSorvikP1View::SalvarDatos()
{
    if (!CTesalView::SalvarDatos())
        return false;
    CTesalDoc* pDoc = m_pDocumento;
    SalvarControlCasilla(*Control<CEditTrans>(IDC_SERV_TERR), 0, pDoc->GetCodServTerr(), pDoc->GetNomServTerr());
    // Box 102 is left to the document; the walk below skips it, so the five edits are not saved
    // one by one.
    pDoc->SetCodTerr(102, 0);
    SalvarControlCasilla(Control<QDateTimeEdit>(IDC_FECHA_DEVENGO)->dateTime(), 27);
    const bool bSinDonacion = DonacionSuprimida();
    for (const stControlPagina& c : kControles) {
        // Box 126 belongs to the bank copy, which saves it.
        if (!EsCasillaDeDatos(c) || c.nCasilla == 126 || (bSinDonacion && (c.nCasilla == 112 || c.nCasilla == 113)))
            continue;
        if (auto* pBoton = Control<CScrollButton>(c.nId)) {
            SalvarControlCasilla(*pBoton, c.nCasilla);
        } else if (kNormalizadas.contains(c.nCasilla)) {
            // These boxes pass through CambioFocoNumerico on their way to the document, even if
            // the user saves without leaving the edit. The cast is used unchecked, so every box in
            // kNormalizadas must be an EditDecimal in the table.
            QString sValor = Control<CEditTrans>(c.nId)->ObtenerCadena();
            CambioFocoNumerico(*Control<CEditDecNumber>(c.nId), sValor);
            SalvarControlCasilla(sValor, c.nCasilla);
        } else {
            SalvarControlCasilla(*Control<CEditTrans>(c.nId), c.nCasilla);
        }
    }
    // The boxes without a control are outside the walk and would be lost if not written here, as
    // CargarDatos reads them back.
    SalvarControlCasilla(m_str147, 147);
    SalvarControlCasilla(m_str148, 148);
    SalvarControlCasilla(m_strBaseCreacion, kCasillaBaseCreacion);
    return true;
}

// Settles what may be typed, starting from the broad rules and ending with the special ones.
// Several boxes are set more than once and the last call wins, so the order of the blocks is part
// of the rule.
void CSorvikP1View::ModoEdicion()
{
    CTesalView::ModoEdicion();
    Control(IDC_BONIFICACION)->setEnabled(Marcada(110));
    const QString s146 = CasillaPrimera(146);
    // Empty, "1" and "4" may be edited. Any other value, such as "2", turns the page read-only and
    // skips the rest.
    if (!s146.isEmpty() && s146 != QLatin1String("1") && s146 != QLatin1String("4")) {
        ModoSoloLectura();
        return;
    }
    m_liquidacion.RevisarEstadoBaseLiquidable();
    Habilitar(109, false);
    Habilitar(110, false);
    // With mark 34 set, the year and number in 112 and 113 can be typed, 108 is closed and the
    // average-rate case is applied at once. Without it the three boxes from 111 to 113 are closed,
    // and 109 opens for 147 = "06" or "00".
    if (Marcada(34)) {
        Habilitar(111, false);
        Habilitar(112, true);
        Habilitar(113, true);
        Habilitar(108, false);
        m_liquidacion.AplicarCasoAplicacionTipoMedio(false);
    } else {
        for (int n : {111, 112, 113})
            Habilitar(n, false);
        Habilitar(108, true);
        if (m_str147 == QLatin1String("06") || m_str147 == QLatin1String("00"))
            Habilitar(109, true);
    }
    const bool bHeredero = m_str148 == QLatin1String("H");
    // For an heir whose 147 is "01" to "04" the case is already decided, so its marks are closed.
    // This has to come after the block above, which may just have opened 108.
    if (bHeredero && m_str147 == QLatin1String("01")) {
        for (int n : {108, 33, 34})
            Habilitar(n, false);
    } else if (bHeredero && QStringList{"02", "03", "04"}.contains(m_str147)) {
        for (int n : {33, 110, 108, 49})
            Habilitar(n, false);
    }
    Habilitar(58, true);
    Habilitar(59, true);
    // Boxes 58 and 59 were opened two lines earlier and close again under mark 110, where the
    // average rate in box 53 is typed instead.
    if (Marcada(110)) {
        for (int n : {33, 108, 58, 59})
            Habilitar(n, false);
        Habilitar(53, true);
    } else {
        Habilitar(53, false);
    }
    // Box 56 opens when neither coefficient is exactly 1. With 47 at 1 it stays closed whatever 51
    // holds.
    Habilitar(56, Importe(47) != 1.0 && Importe(51) != 1.0);
    if (Marcada(109))
        for (int n : {34, 33, 110})
            Habilitar(n, false);
    // Under "L" in box 148 the six reductions are open for typing, whatever the earlier blocks
    // decided.
    if (m_str148 == QLatin1String("L"))
        for (int n : kReduccionesLegatario)
            Habilitar(n, true);
}

void CSorvikP1View::ModoSoloLectura()
{
    CTesalView::ModoSoloLectura();
    // This list, with the reductions below, covers the boxes ModoEdicion opens. One opened there
    // and not closed here would stay editable in a read-only declaration, also because ModoEdicion
    // itself calls this method.
    for (int n : {108, 109, 33, 34, 110, 111, 112, 113, 49, 56, 58, 59, 53})
        Habilitar(n, false);
    Control(IDC_BONIFICACION)->setEnabled(false);
    if (m_str148 == QLatin1String("L"))
        for (int n : kReduccionesLegatario)
            Habilitar(n, false);
}

bool CSorvikP1View::InicializarTooltips()
{
    if (!CTesalView::InicializarTooltips())
        return false;
    // Boxes 53 and 99 have a tooltip without being in the help map, hence the separate list.
    for (int n : kCasillasTooltip)
        ControlCasilla(n)->setToolTip(m_pDocumento->GetAyuda(n));
    return true;
}

bool CSorvikP1View::InicializarControlesAyuda()
{
    if (!CTesalView::InicializarControlesAyuda())
        return false;
    // The map takes the control's numeric id, which is read back from its object name. A name that
    // is not a number would give 0.
    for (int n : kCasillasAyuda)
        MapearControlAyuda(n, ControlCasilla(n)->objectName().toInt());
    return true;
}

bool CSorvikP1View::InicializarControlesValidacion()
{
    if (!CTesalView::InicializarControlesValidacion())
        return false;
    for (int n : kCasillasAyuda)
        MapearControlValidacion(n, ControlCasilla(n)->objectName().toInt());
    // The reductions join the validation map but not the help map.
    for (int n : kReduccionesLegatario)
        MapearControlValidacion(n, ControlCasilla(n)->objectName().toInt());
    return true;
}

bool CSorvikP1View::InicializarControlesImpresora()
{
    // The list is built anew each time, so a second call does not register a control twice, and a
    // change in box 150 takes effect.
    LimpiarControlesImpresora();
    const bool bSinDonacion = DonacionSuprimida();
    for (const stControlPagina& c : kControles) {
        if (!c.bImprimir || c.tipo == T::BotonImagen || c.tipo == T::FechaOculta
            || (bSinDonacion && (c.nCasilla == 112 || c.nCasilla == 113)))
            continue;
        CargarControlImpresora(Control(c.nId));
    }
    // Both codes are marked false in the table and so were skipped above; they are registered
    // through calls of their own.
    CargarControlImpresoraCodPuntos(Control(IDC_CODIGO_PDF417));
    CargarControlImpresoraCodBarras(Control(IDC_CODIGO_BARRAS));
    return true;
}

// ---- Printing ---------------------------------------------------------------------------------

void CSorvikP1View::ImprimirVista(QPainter* pDC, double sx, double sy)
{
    // The page is drawn first, so the declaration code and the second-copy mark are painted over
    // it.
    CTesalView::ImprimirVista(pDC, sx, sy);
    if (EsGenerada())
        ImprimirCodigoDeclaracion(*GetDocument(), Control<CStaticTransBold>(IDC_CODIGO_DECLARACION), pDC, sx, sy);
    auto* pDoc = static_cast<CSorvikDoc*>(GetDocument());
    // The code above is printed for every generated declaration; the mark needs a "2" in box 146,
    // the same test that sets the label on screen.
    if (pDoc->GetCasilla(146, -1) != QLatin1String("2"))
        return;
    const QString s149 = pDoc->GetCasilla(149, -1);
    // Without a number there is nothing to format: the mark is the plain one.
    QString sNumero;
    if (!s149.isEmpty()) {
        // Formatting goes through the document: the number is set on it and read back in its
        // display form, so printing changes the document's current number.
        pDoc->SetNumPresentacion(s149);
        sNumero = pDoc->DisplayNumPresentacion();
    }
    ImprimirMarcaSegundaCopia(pDC, sx, sy, sNumero);
}

// Passes its arguments unchanged to the free function of the same name; the :: in the call is what
// prevents endless recursion.
void CSorvikP1View::ImprimirMarcaSegundaCopia(QPainter* pDC, double sx, double sy, const QString& sNumero)
{
    ::ImprimirMarcaSegundaCopia(pDC, sx, sy, sNumero);
}
