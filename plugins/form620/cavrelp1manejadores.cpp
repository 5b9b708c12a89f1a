/*
 * Turns what the user does on the declaration's first page into changes of its fields, of the
 * document's boxes and of the valuation. Conectar ties clicks, text changes, focus moves and
 * calendar picks to handlers, which share the page members, the list state in m_selectores, the
 * type letter m_TipoTransporte in the document and the calculator m_liquidacion. A typical handler
 * takes the controls into the members, writes the document, lets the document look up or check,
 * shows the result and runs the liquidation event for that change. The document's checks read its
 * boxes, not the controls, so a value has to be stored before it is checked. Text set by the page
 * itself is put under a CBloqueo, or its own change handler would run again.
 */
#include "form620/cavrelp1view.h"

#include "dialogs/filing/origenvehiculodlg.h"
#include "dialogs/participants/mtointervdlg.h"
#include "form620/cavreldoc.h"
#include "form620/constantescavrel.h"
#include "foundation/codigos.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "view/controles/edittrans.h"
#include "view/controles/fecha.h"
#include "view/listas/droplist.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QFocusEvent>

// The page's handlers: the means of transport and its pickers, the dates,
// exemption and base, the participants and the help buttons.

using namespace Cavrel;

namespace {

using C = CCavrelP1View;

const QString kPaginaAyuda = QStringLiteral("1");

// Tells boats from catalogue vehicles when a new accrual year decides which pair of lists must be
// emptied.
bool EsBarco(const QString& sTipo)
{
    return EsTipo(sTipo, kTiposBarco);
}

} // namespace

// Needs the controls to exist already, and must run a single time for a page: a second run would
// connect each lambda again and every handler would then act twice.
void CCavrelP1View::Conectar()
{
    // The clicked signal comes from a press and not from setChecked, so a tick changed that way
    // does not start the handler.
    const auto alPulsar = [this](int nId, auto manejador) {
        connect(Control<QAbstractButton>(nId), &QAbstractButton::clicked, this, manejador);
    };
    // A text set on the control runs its handler, but not while the page
    // moves its values itself.
    const auto alCambiar = [this](int nId, void (CCavrelP1View::*manejador)()) {
        // textChanged is also emitted for text set by code, unlike textEdited. Both flags are read
        // when the signal arrives, so a block taken later still silences a connection made here.
        connect(Control<QLineEdit>(nId), &QLineEdit::textChanged, this, [this, manejador] {
            if (!m_bBloqueado && m_bInteractivo)
                (this->*manejador)();
        });
    };
    // An amount is left once the edit has written it in its own format.
    const auto alSalirImporte = [this](int nId, std::function<void()> manejador) {
        // The queued call runs on a later turn of the event loop, when the focus may already be in
        // another control; a handler started here must not assume that its own field still has it.
        AlSalir(nId, [this, manejador] { QMetaObject::invokeMethod(this, manejador, Qt::QueuedConnection); });
    };

    alPulsar(IDC_VEHICULO, [this] { OnVehiculoChk(); });
    alPulsar(IDC_BARCO, [this] { OnBarcoChk(); });
    alPulsar(IDC_AERONAVE, [this] { OnAeronaveChk(); });
    AlEntrar(IDC_TIPO, [this] { OnSetfocusTipoVehiculo(); });
    alCambiar(IDC_TIPO, &CCavrelP1View::OnChangeTipoVehiculo);
    AlEntrar(IDC_MARCA, [this] { OnSetfocusMarcaVehiculo(); });
    alCambiar(IDC_MARCA, &CCavrelP1View::OnChangeMarcaVehiculo);
    AlEntrar(IDC_MODELO, [this] { OnSetfocusModeloVehiculo(); });
    alCambiar(IDC_MODELO, &CCavrelP1View::OnChangeModeloVehiculo);
    AlEntrar(IDC_FABRICANTE_BARCO, [this] { OnSetfocusFabricanteBarco(); });
    alCambiar(IDC_FABRICANTE_BARCO, &CCavrelP1View::OnChangeFabricanteBarco);
    AlEntrar(IDC_MODELO_BARCO, [this] { OnSetfocusModeloBarco(); });
    alCambiar(IDC_MODELO_BARCO, &CCavrelP1View::OnChangeModeloBarco);
    // The handler is not told which of the three buttons was pressed; the same dialogue serves
    // buyer, seller and presenter.
    for (int nId : {IDC_INTERV_COMPRADOR, IDC_INTERV_VENDEDOR, IDC_INTERV_PRESENTADOR})
        alPulsar(nId, [this] { OnBtnIntervinientes(); });
    AlEntrar(IDC_OFICINA, [this] { OnSetfocusServTerr(); });
    AlEntrar(IDC_MARCA_MOTOR, [this] { OnSetfocusMarcaMotor(); });

    // Pairs each help button with the name of the help block it opens. A new button needs just a
    // row here.
    const struct
    {
        int nId;
        const char* sBloque;
    } ayudas[] = {
        {IDC_AYUDA_COMPRADOR, "CompradorAdquiriente"}, {IDC_AYUDA_LIQUIDACION, "Liquidacion"},
        {IDC_AYUDA_PRESENTADOR, "Presentador"},         {IDC_AYUDA_OFICINA, "ServicioTerritorial"},
        {IDC_AYUDA_VENDEDOR, "VendedorTransmitente"},   {IDC_AYUDA_CARACTERISTICAS, "CaracteristicasTecnicas"},
    };
    for (const auto& ayuda : ayudas) {
        const QString sBloque = QString::fromLatin1(ayuda.sBloque);
        // The block name is captured by value because the table and the loop variable are gone by
        // the time the button is pressed.
        alPulsar(ayuda.nId, [this, sBloque] { AbrirAyuda(sBloque); });
    }

    // Dates.
    AlSalir(IDC_FECHA_DEVENGO, [this] { OnKillfocusFechaDevengo(); });
    // Picking a day moves the focus on to the buyer button, so the date field is really left and
    // its leaving handler can check the new date.
    connect(Fecha(IDC_FECHA_DEVENGO)->calendarWidget(), &QCalendarWidget::clicked, this,
            [this] { Control(IDC_INTERV_COMPRADOR)->setFocus(Qt::OtherFocusReason); });
    // Lets eventFilter see this calendar's Show event, the moment at which the date held so far
    // has to be noted.
    FechaMatricula()->calendarWidget()->installEventFilter(this);
    // Recalculates as soon as the date changes; the checks wait until the field is left. The block
    // test keeps a date restored by OnKillfocusFechaMatricula from starting a liquidation.
    connect(FechaMatricula(), &CDateTimeOptCtrl::CambioFecha, this, [this] {
        if (ModeloActivo() && !m_bBloqueado)
            OnDatetimechangeFechaMatriculacion();
    });
    AlSalir(IDC_FECHA_MATRICULA, [this] { OnKillfocusFechaMatricula(); });
    connect(FechaMatricula()->calendarWidget(), &QCalendarWidget::clicked, this,
            [this] { Control(IDC_MATRICULA)->setFocus(Qt::OtherFocusReason); });
    AlSalir(IDC_ANIO_FABRICACION, [this] { OnKillfocusFechaFabricacion(); });
    connect(Fecha(IDC_FECHA_FIRMA)->calendarWidget(), &QCalendarWidget::clicked, this,
            [this] { OnCloseupFechaFirma(); });
    AlEntrar(IDC_MES_FIRMA, [this] { OnSetfocusMesFirma(); });

    // Engine, cylinder capacity and share.
    alSalirImporte(IDC_CILINDRADA, [this] { OnKillfocusCilindrada(); });
    // Each handler is given the opposite fuel to untick. The boat's pair also passes its own
    // button, since its state opens or closes the power field.
    alPulsar(IDC_GASOLINA, [this] { OnVehMotorClick(IDC_DIESEL); });
    alPulsar(IDC_DIESEL, [this] { OnVehMotorClick(IDC_GASOLINA); });
    alPulsar(IDC_GASOLINA_BARCO, [this] { OnBarMotorClick(IDC_GASOLINA_BARCO, IDC_DIESEL_BARCO); });
    alPulsar(IDC_DIESEL_BARCO, [this] { OnBarMotorClick(IDC_DIESEL_BARCO, IDC_GASOLINA_BARCO); });
    alSalirImporte(IDC_POTENCIA_BARCO,
                   [this] { m_liquidacion.Ejecutar(CLiquidacionCavrel::Evento::MotorBarco); });
    // The share acts on each change of its text, not on leaving the field as the amounts do.
    connect(Control<QLineEdit>(IDC_PORCENTAJE_TRANSMISION), &QLineEdit::textChanged, this, [this] {
        if (ModeloActivo() && !m_bBloqueado && m_bInteractivo)
            m_liquidacion.Ejecutar(CLiquidacionCavrel::Evento::PorcentajeTransmision);
    });

    // Exemption, legal basis and base.
    alPulsar(IDC_EXENTO, [this] { OnExentoClick(); });
    alPulsar(IDC_NO_SUJETO, [this] { OnCheckNoSujeto(); });
    AlEntrar(IDC_FUNDAMENTO, [this] { OnSetfocusFundamentoLegal(); });
    alSalirImporte(IDC_BASE, [this] { m_liquidacion.AjustarBaseImponible(); });
}

// A focus loss caused by a popup goes straight to CTesalView and skips the CVistaCavrel filter;
// everything else passes through CVistaCavrel, including the Show event used here, so the calendar
// still opens normally.
bool CCavrelP1View::eventFilter(QObject* pObjeto, QEvent* e)
{
    // Opening a calendar takes the focus into its popup: that is no leaving
    // of the field.
    if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason)
        return CTesalView::eventFilter(pObjeto, e);
    if (e->type() == QEvent::Show && pObjeto == FechaMatricula()->calendarWidget() && ModeloActivo())
        OnDropdownFechaMatricula();
    return CVistaCavrel::eventFilter(pObjeto, e);
}

// Has to be called after ActivarDropList, because it connects to the list open at that moment;
// with none open it does nothing.
void CCavrelP1View::VigilarCierreLista()
{
    // Any list of the page closing checks the base.
    if (CDynDropList* pLista = DropListAbierta())
        connect(pLista, &CDynDropList::CloseUp, this, [this] {
            // Tested when the list closes, not when it opens, as the page may have stopped being
            // active in between.
            if (ModeloActivo())
                m_liquidacion.AjustarBaseImponible();
        });
}

void CCavrelP1View::AbrirAyuda(const QString& sBloque)
{
    AbrirAyudaBloque(GetDocument()->GetCodModelo(), kPaginaAyuda, sBloque);
}

void CCavrelP1View::IrAPresentador()
{
    Control(IDC_AYUDA_PRESENTADOR)->setFocus(Qt::OtherFocusReason);
}

// Shows the findings in one message and returns true when there were any, which callers take as a
// rejection of the value just entered. An empty list shows nothing and returns false. Two findings
// give two lines, each starting with "- ".
bool CCavrelP1View::MostrarHallazgos(QList<CTesalDoc::stError>& aErrores, CTesalDoc& doc)
{
    if (aErrores.isEmpty())
        return false;
    // Comes before the loop because the loop reads the text of each finding.
    doc.ObtenerDetallesListaErrores(aErrores);
    QString sMensaje;
    for (const CTesalDoc::stError& e : std::as_const(aErrores))
        sMensaje += QStringLiteral("- ") + e.sTexto + u'\n';
    MostrarMensaje(sMensaje, MB_OK | MB_ICONINFORMATION);
    return true;
}

// ---- Means of transport ------------------------------------------------------------------

void CCavrelP1View::OnVehiculoChk()
{
    if (!ModeloActivo() || !Marcado(IDC_VEHICULO))
        return;
    // The member still holds the choice from before this click, so non-zero means the vehicle was
    // already the chosen means. It has to be read before the page is saved and reloaded below.
    const bool bYaElegido = m_nVehiculo != 0;
    CCavrelDoc* pDoc = Documento();
    const QString sModelo = pDoc->GetCodModelo();
    // The model key is cut after its third character: "620A3" gives "620" and "A3". A key of three
    // characters or fewer gives an empty second part.
    COrigenVehiculoDlg origen(sModelo.left(3), sModelo.size() > 3 ? sModelo.mid(3) : QString(),
                              pDoc->GetCasilla(CAS_MATRICULA_ORIGEN, PAG_FORMULARIO), this);
    origen.DoModal();
    const QString sOrigen = origen.OrigenVehiculo();
    pDoc->SetCasilla(CAS_MATRICULA_ORIGEN, PAG_FORMULARIO, sOrigen);
    // Only a vehicle of national origin keeps a registration mark. For any other origin the mark
    // is emptied both on the page and in its box, since the reload at the end would otherwise
    // bring the boxed value back.
    if (sOrigen != kMatriculaNacional) {
        Vaciar(IDC_MATRICULA);
        pDoc->SetCasilla(CAS_NUM_MATRICULA, PAG_FORMULARIO, QString());
        InhabilitarControl(Control(IDC_MATRICULA));
    } else {
        HabilitarControl(Control(IDC_MATRICULA));
    }
    Marcar(IDC_BARCO, false);
    Marcar(IDC_AERONAVE, false);
    // Coming from another means, the data of boat, aircraft and liquidation are dropped, and the
    // type letter stays empty until a type is picked from the list. When the vehicle was already
    // chosen, this is skipped and just the origin and the mark change.
    if (!bYaElegido) {
        Vaciar(IDC_MATRICULA);
        pDoc->SetCasilla(CAS_NUM_MATRICULA, PAG_FORMULARIO, QString());
        pDoc->m_TipoTransporte.clear();
        HabilitarVehiculos();
        InhabilitarLimpiarEmbarcaciones();
        InhabilitarLimpiarAeronaves();
        InhabilitarLimpiarLiquidacion();
    }
    // The order matters: the page is stored, the document then sets box 24 from the seller's
    // share, and the reload shows it. Without the reload the page would keep the former share.
    SalvarDatos();
    pDoc->GetPorcentajeTransmision();
    CargarDatosVista();
}

// Common path of boat and aircraft. The vehicle has its own handler because it must first ask for
// the origin.
void CCavrelP1View::ElegirMedio(int nId)
{
    CCavrelDoc* pDoc = Documento();
    for (int nOtro : {IDC_VEHICULO, IDC_BARCO, IDC_AERONAVE})
        if (nOtro != nId)
            Marcar(nOtro, false);
    // A vehicle of foreign origin may have left the mark disabled, so it is opened again for the
    // new means.
    HabilitarControl(Control(IDC_MATRICULA));
    const bool bYaElegido = nId == IDC_BARCO ? m_nBarco != 0 : m_nAeronave != 0;
    if (!bYaElegido) {
        Vaciar(IDC_MATRICULA);
        pDoc->SetCasilla(CAS_NUM_MATRICULA, PAG_FORMULARIO, QString());
        if (nId == IDC_BARCO) {
            // A boat has no letter yet: OnChangeModeloBarco gets it from the chosen model.
            pDoc->m_TipoTransporte.clear();
            HabilitarEmbarcaciones();
            InhabilitarLimpiarVehiculos();
            InhabilitarLimpiarAeronaves();
            InhabilitarLimpiarLiquidacion();
        } else {
            HabilitarAeronaves();
            InhabilitarLimpiarVehiculos();
            InhabilitarLimpiarEmbarcaciones();
            InhabilitarLimpiarLiquidacion();
            // Aircraft have the single letter "J", so it is known at once, with no list or model
            // to wait for.
            pDoc->m_TipoTransporte = QStringLiteral("J");
        }
    }
    SalvarDatos();
    pDoc->GetPorcentajeTransmision();
    CargarDatosVista();
}

void CCavrelP1View::OnBarcoChk()
{
    if (ModeloActivo() && Marcado(IDC_BARCO))
        ElegirMedio(IDC_BARCO);
}

void CCavrelP1View::OnAeronaveChk()
{
    if (!ModeloActivo())
        return;
    if (Marcado(IDC_AERONAVE))
        ElegirMedio(IDC_AERONAVE);
    // Stands outside the test on purpose of its own result: the full liquidation runs after
    // unticking the aircraft as well as after choosing it.
    m_liquidacion.Ejecutar(CLiquidacionCavrel::Evento::Completa);
}

void CCavrelP1View::OnSetfocusTipoVehiculo()
{
    VaciarPortapapeles();
    // Hands over the text found on entry, so that OnChangeTipoVehiculo can later ask whether the
    // type really changed.
    m_selectores.EntrarTipo(Edit(IDC_TIPO)->ObtenerCadena());
    ActivarDropList(*Edit(IDC_TIPO), Documento()->m_DescTiposTransporteFiltro);
    VigilarCierreLista();
    ActualizarDatos(true);
}

// Changing the type discards what depended on the old one: brand, model, technical data and
// amounts. The new letter then decides which fields are open, and the liquidation is computed
// afresh.
void CCavrelP1View::OnChangeTipoVehiculo()
{
    if (!ModeloActivo())
        return;
    ActualizarDatos(true);
    CCavrelDoc* pDoc = Documento();
    const QString sTipo = Edit(IDC_TIPO)->ObtenerCadena();
    // Stops here when the text is not a real change of type, so brand and model survive a signal
    // that brings the same type.
    if (!m_selectores.TipoCambiado(sTipo))
        return;
    Vaciar({IDC_MARCA, IDC_MODELO});
    m_selectores.m_strCodModelo.clear();
    // Translates with the full lists, not with the filtered ones offered on entry, so a type that
    // is no longer offered still finds its letter.
    pDoc->m_TipoTransporte = TraducirCodigo(sTipo, pDoc->m_DescTiposTransporte, pDoc->m_CodTiposTransporte);
    LimpiarCasillasAutomoviles();
    if (EsTipoCatalogo()) {
        RevisarEstadoCamposVehiculos();
        HabilitarLiquidacion();
        for (int nId : {IDC_VALOR, IDC_PORCENTAJE_ANTIGUEDAD}) {
            Vaciar(nId);
            InhabilitarControl(Control(nId));
        }
    } else {
        HabilitarLiquidacion();
        InhabilitarLimpiarLiquidacion();
        RevisarEstadoCamposVehiculos();
    }
    SalvarDatos();
    pDoc->GetPorcentajeTransmision();
    CargarDatosVista();
    // The reload may have changed the state of the fields; a legal basis belongs to an exempt or
    // not subject act alone, so without either tick it is closed again.
    if (!Marcado(IDC_EXENTO) && !Marcado(IDC_NO_SUJETO))
        InhabilitarControl(Control(IDC_FUNDAMENTO));
    // Amounts brought back by the reload would belong to the former type. They are emptied just
    // before the full liquidation so that it does not start from them.
    Vaciar({IDC_VALOR, IDC_PORCENTAJE_ANTIGUEDAD, IDC_BASE});
    m_liquidacion.Ejecutar(CLiquidacionCavrel::Evento::Completa);
}

// Offers brands for catalogue types only; for the others no list opens and the brand is typed. The
// look-up uses the accrual date in box 5, which OnKillfocusFechaDevengo keeps up to date.
void CCavrelP1View::OnSetfocusMarcaVehiculo()
{
    VaciarPortapapeles();
    if (!EsTipoCatalogo())
        return;
    m_selectores.EntrarMarca(Edit(IDC_MARCA)->ObtenerCadena());
    QStringList aCodigos, aNombres;
    Documento()->GetMarcasVehiculos(TipoTransporte(), aCodigos, aNombres);
    ActivarDropList(*Edit(IDC_MARCA), aNombres);
    VigilarCierreLista();
}

// A model belongs to its brand, so a new brand drops both the model's text and its code; a code
// left behind would still point at a model of the former brand.
void CCavrelP1View::OnChangeMarcaVehiculo()
{
    if (!ModeloActivo() || !EsTipoCatalogo() || !m_selectores.MarcaCambiada(Edit(IDC_MARCA)->ObtenerCadena()))
        return;
    m_selectores.m_strCodModelo.clear();
    Vaciar(IDC_MODELO);
}

void CCavrelP1View::OnSetfocusModeloVehiculo()
{
    VaciarPortapapeles();
    ActualizarDatos(true);
    const QString sMarca = Edit(IDC_MARCA)->ObtenerCadena();
    m_selectores.EntrarModelo(EsTipoCatalogo() && !sMarca.isEmpty());
    if (!EsTipoCatalogo())
        return;
    QStringList aCodigos, aNombres;
    // Without a brand the query is skipped and the list is given no entries.
    if (!sMarca.isEmpty())
        ModelosVehiculo(sMarca, aCodigos, aNombres);
    ActivarDropList(*Edit(IDC_MODELO), aCodigos, aNombres);
    VigilarCierreLista();
}

void CCavrelP1View::OnChangeModeloVehiculo()
{
    // Like every handler of the page: nothing before the page is bound.
    if (!ModeloActivo())
        return;
    // Reads brand and model as texts; ModelosVehiculo then returns the brand's code and fills the
    // parallel lists of model codes and names.
    const QString sMarca = Edit(IDC_MARCA)->ObtenerCadena();
    const QString sModelo = Edit(IDC_MODELO)->ObtenerCadena();
    if (EsTipoCatalogo() && !sMarca.isEmpty() && !sModelo.isEmpty()) {
        QStringList aCodigos, aNombres;
        const QString sCodMarca = ModelosVehiculo(sMarca, aCodigos, aNombres);
        // What arrives from the list is the model's code. Once the selectors have taken it, the
        // edit shows the name instead, under a block because writing that name would otherwise
        // enter this handler again.
        if (m_selectores.ElegirModelo(sModelo)) {
            const CBloqueo bloqueo(*this);
            Edit(IDC_MODELO)->FijarCadena(TraducirCodigo(sModelo, aCodigos, aNombres));
        }
        stAutomovil automovil;
        automovil.marca = sCodMarca;
        automovil.modelo = m_selectores.m_strCodModelo;
        automovil.fecha = FechaDevengo();
        // A model with no row at the accrual date leaves both figures at their preset of -1.0, and
        // that is what is passed on below.
        Documento()->GetValoresAutomovil(automovil);
        FijarImporte(CAS_CILINDRADA, automovil.cilindrada);
        FijarImporte(CAS_POTENCIA_VEHICULO, automovil.potenciaFiscal);
    }
    // Runs also when brand or model is empty, so that clearing the model updates the valuation
    // too.
    m_liquidacion.Ejecutar(CLiquidacionCavrel::Evento::ModeloVehiculo);
}

void CCavrelP1View::OnSetfocusFabricanteBarco()
{
    VaciarPortapapeles();
    m_selectores.EntrarFabricante(Edit(IDC_FABRICANTE_BARCO)->ObtenerCadena());
    QStringList aCodigos, aNombres;
    Documento()->GetFabricantesBarcos(FechaDevengo(), aCodigos, aNombres);
    ActivarDropList(*Edit(IDC_FABRICANTE_BARCO), aNombres);
    VigilarCierreLista();
}

// The boat's letter comes from its model, so a new maker clears the letter together with the
// model, its measures and its hull.
void CCavrelP1View::OnChangeFabricanteBarco()
{
    if (!ModeloActivo() || !m_selectores.FabricanteCambiado(Edit(IDC_FABRICANTE_BARCO)->ObtenerCadena()))
        return;
    Documento()->m_TipoTransporte.clear();
    m_selectores.m_strCodModeloBarco.clear();
    Vaciar({IDC_ESLORA, IDC_MANGA, IDC_MODELO_BARCO, IDC_CASCO});
}

void CCavrelP1View::OnSetfocusModeloBarco()
{
    VaciarPortapapeles();
    ActualizarDatos(true);
    const QString sFabricante = Edit(IDC_FABRICANTE_BARCO)->ObtenerCadena();
    m_selectores.EntrarModeloBarco(!sFabricante.isEmpty());
    QStringList aCodigos, aNombres;
    if (!sFabricante.isEmpty())
        ModelosBarco(sFabricante, aCodigos, aNombres);
    ActivarDropList(*Edit(IDC_MODELO_BARCO), aCodigos, aNombres);
    VigilarCierreLista();
}

void CCavrelP1View::OnChangeModeloBarco()
{
    if (!ModeloActivo())
        return;
    const QString sFabricante = Edit(IDC_FABRICANTE_BARCO)->ObtenerCadena();
    const QString sModelo = Edit(IDC_MODELO_BARCO)->ObtenerCadena();
    if (!sFabricante.isEmpty() && !sModelo.isEmpty()) {
        CCavrelDoc* pDoc = Documento();
        QStringList aCodigos, aNombres;
        const QString sCodFabricante = ModelosBarco(sFabricante, aCodigos, aNombres);
        // Same exchange of code for name as in OnChangeModeloVehiculo, with the same need for the
        // block.
        if (m_selectores.ElegirModeloBarco(sModelo)) {
            const CBloqueo bloqueo(*this);
            Edit(IDC_MODELO_BARCO)->FijarCadena(TraducirCodigo(sModelo, aCodigos, aNombres));
        }
        // The catalogue's boat record carries no engine data of its own:
        // the engine boxes keep their captions and states.
        stEmbarcacion embarcacion;
        embarcacion.fabricante = sCodFabricante;
        embarcacion.modelo = m_selectores.m_strCodModeloBarco;
        embarcacion.fecha = FechaDevengo();
        pDoc->GetValoresEmbarcacion(embarcacion);
        FijarImporte(CAS_ESLORA_BARCO, embarcacion.eslora);
        FijarImporte(CAS_MANGA_BARCO, embarcacion.manga);
        FijarTexto(CAS_CASCO_BARCO, embarcacion.casco);
        ActualizarDatos(true);
        // The letter is set before saving and before the liquidation. It is empty when the
        // catalogue has no such model.
        pDoc->m_TipoTransporte = pDoc->GetTipoBarco(sCodFabricante, m_selectores.m_strCodModeloBarco);
        SalvarDatos();
        pDoc->GetPorcentajeTransmision();
        ActualizarDatos(false);
    }
    m_liquidacion.Ejecutar(CLiquidacionCavrel::Evento::ModeloBarco);
}

// ---- Participants and the other fields -----------------------------------------------------

void CCavrelP1View::OnBtnIntervinientes()
{
    if (!ModeloActivo())
        return;
    CCavrelDoc* pDoc = Documento();
    ActualizarDatos(true);
    SalvarDatos();
    // A declaration whose time stamp has changed is not edited further: the error is shown and the
    // dialogue never opens. Otherwise the stamp is renewed first.
    if (pDoc->CambioTimeStamp()) {
        pDoc->ErrorTimeStamp();
        return;
    }
    pDoc->ActualizarTimeStamp();
    m_strPorcTransmisionAnterior = Edit(IDC_PORCENTAJE_TRANSMISION)->ObtenerCadena();
    // Must be read before the dialogue, which may remove the seller. If there was one and it is
    // gone afterwards, this flag makes InicializarDatosIntervinientes empty the annex's seller
    // boxes.
    const bool bHayTransmitente = pDoc->HayTransmitente();
    const bool bEdicion = pDoc->EsModoEdicion();
    CMtoIntervDlg dialogo(bEdicion, pDoc->GetCodModelo(), pDoc->GetCodDeclar(), QDateTime::currentDateTime());
    // A declaration that is not in edit mode can still be looked at in the dialogue, but nothing
    // is taken back from it.
    if (dialogo.DoModal() == IDOK && bEdicion) {
        pDoc->InicializarDatosIntervinientes(bHayTransmitente);
        // A municipality the table gives no office leaves the one chosen.
        if (const QString sOficina = pDoc->OficinaDelSujetoPasivo(); !sOficina.isEmpty())
            pDoc->SetCasilla(CAS_OFICINA, PAG_FORMULARIO, sOficina);
        CargarDatosVista();
        pDoc->GetPorcentajeTransmision();
        // This second load shows the box 24 just written. The comparison below reads the control,
        // so without it a new share would pass unnoticed.
        CargarDatosVista();
        if (Edit(IDC_PORCENTAJE_TRANSMISION)->ObtenerCadena() != m_strPorcTransmisionAnterior)
            m_liquidacion.CalcularBaseImponible();
        m_liquidacion.Ejecutar(CLiquidacionCavrel::Evento::Intervinientes);
    }
    // Accepted or cancelled, the focus goes to the next field to fill: the type, maker or aircraft
    // brand still empty, or the year of manufacture for the other types already known. An aircraft
    // whose brand is filled leaves the focus alone.
    const QString sTipo = TipoTransporte();
    if (sTipo.isEmpty()) {
        if (Marcado(IDC_VEHICULO))
            Control(IDC_TIPO)->setFocus(Qt::OtherFocusReason);
        else if (Marcado(IDC_BARCO) && Edit(IDC_FABRICANTE_BARCO)->ObtenerCadena().isEmpty())
            Control(IDC_FABRICANTE_BARCO)->setFocus(Qt::OtherFocusReason);
    } else if (EsTipo(sTipo, kTipoAeronave)) {
        if (Edit(IDC_MARCA_AERONAVE)->ObtenerCadena().isEmpty())
            Control(IDC_MARCA_AERONAVE)->setFocus(Qt::OtherFocusReason);
    } else {
        Control(IDC_ANIO_FABRICACION)->setFocus(Qt::OtherFocusReason);
    }
}

void CCavrelP1View::OnSetfocusServTerr()
{
    ActivarServTerr(*Edit(IDC_OFICINA), *Edit(IDC_CODTERR_1), *Edit(IDC_CODTERR_2), *Edit(IDC_CODTERR_3),
                    *Edit(IDC_CODTERR_4), *Edit(IDC_CODTERR_5));
    VigilarCierreLista();
}

void CCavrelP1View::OnSetfocusMarcaMotor()
{
    VaciarPortapapeles();
    ActualizarDatos(true);
}

// ---- Dates ---------------------------------------------------------------------------------

void CCavrelP1View::OnKillfocusFechaDevengo()
{
    // A stored date the picker cannot show, left as it is.
    if (FechaSinElegir(CAS_FECHA_DEVENGO, Fecha(IDC_FECHA_DEVENGO)->dateTime()))
        return;
    // Taken before the controls are read into the members, as it is the date to go back to if the
    // new one is rejected.
    const QDateTime anterior = m_dtDevengo;
    ActualizarDatos(true);
    CCavrelDoc* pDoc = Documento();
    // The three checks below compare the boxes of the document, so the new date has to be in box 5
    // first.
    pDoc->SetCasilla(CAS_FECHA_DEVENGO, PAG_FORMULARIO, Time2Str(m_dtDevengo));
    QList<CTesalDoc::stError> aErrores;
    pDoc->ValidarFechaDevengo(aErrores);
    pDoc->ValidarFechaMatriculacion(aErrores);
    pDoc->ValidarFechaFabricacion(aErrores);
    if (MostrarHallazgos(aErrores, *pDoc)) {
        // A rejected date is undone in all three places, member, control and box, so that they
        // stay in agreement.
        m_dtDevengo = anterior;
        ActualizarDatos(false);
        pDoc->SetCasilla(CAS_FECHA_DEVENGO, PAG_FORMULARIO, Time2Str(anterior));
    } else if (m_dtDevengo.date().year() != anterior.date().year()) {
        // The catalogues are those of the year: another year's brands and
        // models are no longer offered.
        if (EsTipoCatalogo()) {
            // Going from 31/12/2023 to 01/01/2024 empties brand and model, while a move from March
            // to April of one year keeps them.
            Vaciar({IDC_MARCA, IDC_MODELO});
            LimpiarDatosModeloVehiculo();
        } else if (EsBarco(TipoTransporte())) {
            Vaciar({IDC_FABRICANTE_BARCO, IDC_MODELO_BARCO});
            LimpiarDatosModeloBarco();
        }
    }
    // Runs after a rejection too, then with the former date restored.
    m_liquidacion.Ejecutar(CLiquidacionCavrel::Evento::FechaDevengo);
    const QDate devengo = Fecha(IDC_FECHA_DEVENGO)->date();
    const CBloqueo bloqueo(*this);
    // The printed cells follow the picker, which by now holds the accepted or the restored date.
    // Day and month take two digits: 5 March gives "05" and "03".
    Edit(IDC_DIA_DEVENGO)->FijarCadena(QStringLiteral("%1").arg(devengo.day(), 2, 10, QChar(u'0')));
    Edit(IDC_MES_DEVENGO)->FijarCadena(QStringLiteral("%1").arg(devengo.month(), 2, 10, QChar(u'0')));
    Edit(IDC_ANIO_DEVENGO)->FijarCadena(QString::number(devengo.year()));
}

// Notes, as the calendar opens, the date held and whether there was one at all;
// OnKillfocusFechaMatricula goes back to this state when the pick is rejected.
void CCavrelP1View::OnDropdownFechaMatricula()
{
    ActualizarDatos(true);
    m_dtMatriculaAnterior = FechaMatricula()->GetTime();
    m_bHabiaMatricula = FechaMatricula()->HayFecha();
}

void CCavrelP1View::OnDatetimechangeFechaMatriculacion()
{
    m_liquidacion.Ejecutar(CLiquidacionCavrel::Evento::FechaMatricula);
}

void CCavrelP1View::OnKillfocusFechaMatricula()
{
    CCavrelDoc* pDoc = Documento();
    // Stores the page first, since the checks read the registration date from its box.
    SalvarDatos();
    QList<CTesalDoc::stError> aErrores;
    pDoc->ValidarFechaMatriculacion(aErrores);
    pDoc->ValidarFechaFabricacion(aErrores);
    CDateTimeOptCtrl* pFecha = FechaMatricula();
    if (!aErrores.isEmpty()) {
        // Leaving a rejected date that was already there says nothing again.
        if (pFecha->GetTime() != m_dtMatriculaAnterior)
            MostrarHallazgos(aErrores, *pDoc);
        // While this block lives, the CambioFecha connection ignores the dates being put back.
        const CBloqueo bloqueo(*this);
        if (!m_bHabiaMatricula) {
            // With no date before, the field returns to blank, with the accrual date as its
            // underlying time; otherwise the earlier date is set and shown again.
            pFecha->OcultarFecha();
            pFecha->SetTime(Fecha(IDC_FECHA_DEVENGO)->dateTime());
        } else {
            pFecha->SetTime(m_dtMatriculaAnterior);
            pFecha->MostrarFecha();
        }
        Control(IDC_MATRICULA)->setFocus(Qt::OtherFocusReason);
        ActualizarDatos(false);
    }
    // The date that remains, accepted or restored, becomes the reference for the next time the
    // field is left.
    m_dtMatriculaAnterior = pFecha->GetTime();
    m_liquidacion.Ejecutar(CLiquidacionCavrel::Evento::SalidaMatricula);
}

void CCavrelP1View::OnKillfocusFechaFabricacion()
{
    ActualizarDatos(true);
    SalvarDatos();
    QList<CTesalDoc::stError> aErrores;
    Documento()->ValidarFechaFabricacion(aErrores);
    if (!MostrarHallazgos(aErrores, *Documento()))
        return;
    {
        const CBloqueo bloqueo(*this);
        // A rejected year is emptied, not replaced by the earlier one, and the user is brought
        // back to type another.
        Edit(IDC_ANIO_FABRICACION)->FijarCadena(QString());
    }
    // Back into the field once its leaving is over.
    QMetaObject::invokeMethod(
        this, [this] { Control(IDC_ANIO_FABRICACION)->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

void CCavrelP1View::OnCloseupFechaFirma()
{
    // A stored date the picker cannot show, left as it is.
    if (FechaSinElegir(CAS_FECHA_PRESENTACION, Fecha(IDC_FECHA_FIRMA)->dateTime()))
        return;
    const QDateTime anterior = m_dtFirma;
    ActualizarDatos(true);
    // Writes the day on two digits, the month by its name and the year in full. It is used for the
    // new date and again for the former one if the check rejects it.
    const auto ponerCeldas = [this](const QDate& fecha) {
        const CBloqueo bloqueo(*this);
        Edit(IDC_DIA_FIRMA)->FijarCadena(QStringLiteral("%1").arg(fecha.day(), 2, 10, QChar(u'0')));
        Edit(IDC_MES_FIRMA)->FijarCadena(CTesalDoc::GetMesLetra(fecha.month()));
        Edit(IDC_ANIO_FIRMA)->FijarCadena(QString::number(fecha.year()));
    };
    ponerCeldas(m_dtFirma.date());
    SalvarDatos();
    QList<CTesalDoc::stError> aErrores;
    Documento()->ValidarFechaPresentacion(aErrores);
    if (MostrarHallazgos(aErrores, *Documento())) {
        m_dtFirma = anterior;
        ActualizarDatos(false);
        ponerCeldas(anterior.date());
    }
}

void CCavrelP1View::OnSetfocusMesFirma()
{
    ActivarDropListMeses(*Edit(IDC_MES_FIRMA));
    VigilarCierreLista();
}

// ---- Engine, exemption and legal basis ----------------------------------------------------

void CCavrelP1View::OnKillfocusCilindrada()
{
    ActualizarDatos(true);
    m_liquidacion.Ejecutar(CLiquidacionCavrel::Evento::Cilindrada);
}

// Unticks the other fuel, so at most one stays ticked; both may be left unticked.
void CCavrelP1View::OnVehMotorClick(int nOtro)
{
    Marcar(nOtro, false);
}

void CCavrelP1View::OnBarMotorClick(int nId, int nOtro)
{
    Marcar(nOtro, false);
    if (Marcado(nId)) {
        // The power has a meaning only with a fuel ticked. Unticking it empties and closes the
        // field, so no power of a removed engine stays on the page for the valuation that follows.
        HabilitarControl(Control(IDC_POTENCIA_BARCO));
    } else {
        Vaciar(IDC_POTENCIA_BARCO);
        InhabilitarControl(Control(IDC_POTENCIA_BARCO));
    }
    m_liquidacion.Ejecutar(CLiquidacionCavrel::Evento::MotorBarco);
}

void CCavrelP1View::OnExentoClick()
{
    MarcarExencion(IDC_EXENTO, IDC_NO_SUJETO);
    // The exempt tick also readjusts the base, after the rate and quota have been settled;
    // OnCheckNoSujeto stops at those.
    m_liquidacion.AjustarBaseImponible();
}

void CCavrelP1View::OnCheckNoSujeto()
{
    MarcarExencion(IDC_NO_SUJETO, IDC_EXENTO);
}

// Exempt and not subject exclude each other, so ticking one disables the other. Either opens the
// legal basis and leaves no rate or quota; unticking reverses this and has the rate calculated
// again.
void CCavrelP1View::MarcarExencion(int nId, int nOtro)
{
    if (Marcado(nId)) {
        InhabilitarControl(Control(nOtro));
        HabilitarControl(Control(IDC_FUNDAMENTO));
        Vaciar({IDC_TIPO_GRAVAMEN, IDC_CUOTA});
    } else {
        HabilitarControl(Control(nOtro));
        Vaciar(IDC_FUNDAMENTO);
        InhabilitarControl(Control(IDC_FUNDAMENTO));
        m_liquidacion.CalcularTipoGravamen();
        // Takes the emptied legal basis and the new rate from the controls into the members.
        ActualizarDatos(true);
    }
}

void CCavrelP1View::OnSetfocusFundamentoLegal()
{
    VaciarPortapapeles();
    ActualizarDatos(true);
    // Without either tick there is no legal basis to choose, so no query is made and no list
    // opens.
    if (!Marcado(IDC_EXENTO) && !Marcado(IDC_NO_SUJETO))
        return;
    m_pDocumento->Obtener_Fundamentos(m_aCodFundamentos, m_aDesFundamentos, kConceptoFundamentos,
                                      kFiltroFundamentos);
    ActivarDropList(*Edit(IDC_FUNDAMENTO), m_aDesFundamentos);
    VigilarCierreLista();
}
