/*
 * Runs the list dialog of a declaration's properties and, with the same object, judges one
 * property's values and estimates the expression band of their total. The four Valida methods do
 * the judging: their joint verdict switches Aceptar on and off, leaving a field shows its own
 * message, and ValidarDatos joins the messages in one report. Listing the rows refills m_rangos,
 * so the estimate follows the list, and closing may offer it as the new expression. The bands are
 * loaded in the constructor, before any row is added.
 */
#include "dialogs/assets/mtobienhipodlg.h"

#include "database/otrosbienessets.h"
#include "dialogs/assets/dibujosbotones.h"
#include "dialogs/assets/textosbienes.h"
#include "dialogs/filing/msjrefcatdlg.h"
#include "document/modelodoc.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "view/controles/editnumber.h"

#include <QLineEdit>

namespace {

using D = CMtoBienHipoDlg;

// The reference field has nLongitud 21, one more than this, so the length is tested on its own
// besides the control letters.
constexpr int kLongitudReferencia = 20;

// The column names do not tell their content: DESCRIPC holds the cadastral reference and DEVAREAL
// the appraised value.
constexpr CColumnaMto kColumnas[] = {
    {.szTitulo = "Referencia Catastral", .nTwips = 2100, .szColumna = "DESCRIPC"},
    {.szTitulo = "Valor Tasado", .nTwips = 2100, .szColumna = "DEVAREAL", .eFormato = EFormatoColumnaMto::Importe,
     .bDerecha = true},
    {.szTitulo = "Valor Declarado", .nTwips = 2100, .szColumna = "DEVALDEC", .eFormato = EFormatoColumnaMto::Importe,
     .bDerecha = true},
};

// Aceptar checks the four values itself, in one report.
constexpr CCampoMto kCampos[] = {
    {.nId = D::IDC_PORCENTAJE, .eTipo = ETipoCampoMto::Importe, .szColumna = "NUMPORCEN", .szEtiqueta = "%Adq.:*",
     .rEtiqueta = {14, 98, 30, 8}, .rControl = {46, 96, 40, 12}, .nLongitud = 6, .nDigitos = 5, .bDerecha = true},
    {.nId = D::IDC_REFCAT, .eTipo = ETipoCampoMto::Texto, .szColumna = "DESCRIPC", .szEtiqueta = "Ref. Catastral:*",
     .rEtiqueta = {100, 98, 56, 8}, .rControl = {158, 96, 110, 12}, .nLongitud = 21, .bMayusculas = true},
    {.nId = D::IDC_BTN_CATASTRO, .eTipo = ETipoCampoMto::BotonWeb, .rControl = {270, 96, 12, 12},
     .szParametro = "MMUrlCat", .pDibujo = &IconoCatastro},
    {.nId = D::IDC_VALDEC, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEVALDEC", .szEtiqueta = "Valor Declarado:*",
     .rEtiqueta = {14, 116, 60, 8}, .rControl = {76, 114, 80, 12}, .nLongitud = 15, .bDerecha = true},
    {.nId = D::IDC_BTN_VALORES, .eTipo = ETipoCampoMto::BotonWeb, .rControl = {158, 114, 12, 12},
     .szParametro = "MBValores_SIVA", .pDibujo = &IconoAccesoInternet},
    {.nId = D::IDC_VALTAS, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEVAREAL",
     .szEtiqueta = "Valor de Tasación del Inmueble:*", .rEtiqueta = {14, 134, 110, 8}, .rControl = {126, 132, 80, 12},
     .nLongitud = 15, .nDigitos = 12, .bDerecha = true},
};

// The two web buttons are in the field table but not here, as they have no table column.
constexpr int kOrdenDetalle[] = {D::IDC_PORCENTAJE, D::IDC_VALDEC, D::IDC_VALTAS, D::IDC_REFCAT};

// Columns for which the dialog has no field, so their values are fixed in the declaration.
constexpr CValorFijoMto kFijos[] = {{"CDMETAL", "N"}, {"NUMUNID", "1"}, {"CDREDUCC", "N"}};

} // namespace

const CDeclaracionMto kDeclaracionBienHipo{
    .nIdd = D::IDD, .szTitulo = "Identificación de Bienes", .nAlto = 199, .szTabla = "FUBIEOTR",
    .pCrearSet = &CrearSet<COtrosbienesSet>, .nIdGrid = D::IDC_GRID, .columnas = kColumnas, .campos = kCampos,
    .anOrdenDetalle = kOrdenDetalle, .nPreguntaBaja = IDS_BAJA_BIEN_URBANO,
    .botones = {.nAceptar = IDC_BTN_OK_LISTA, .nCancelar = IDC_BTN_CANCEL_LISTA},
    .nFocoEdicion = D::IDC_PORCENTAJE, .fijos = kFijos};

// The public constructors all end up here. The document must not be null: it is dereferenced
// already in the initializer list.
CMtoBienHipoDlg::CMtoBienHipoDlg(CModeloDoc* pDoc, bool bEditable, const QString& sCodDeclar,
                                 bool bReferenciaObligatoria, QWidget* parent)
    : CMtoListaDlg(kDeclaracionBienHipo, bEditable, sCodDeclar, parent)
    , m_pDoc(pDoc)
    , m_bReferenciaObligatoria(bReferenciaObligatoria)
    , m_sExpresion(pDoc->ExpresionAbreviada())
{
    m_rangos.CargarBandas(*pDoc);
    Control(IDC_BTN_CATASTRO)->setToolTip(CargarTexto(IDS_PAGINA_CATASTRO));
    // The base has created the controls by now. Without the filter, eventFilter would not see
    // these four fields lose the focus and their checks would not run.
    for (int nId : {IDC_PORCENTAJE, IDC_REFCAT, IDC_VALDEC, IDC_VALTAS})
        Control(nId)->installEventFilter(this);
}

CMtoBienHipoDlg::CMtoBienHipoDlg(CModeloDoc* pDoc, bool bEditable, const QString&, const QString& sCodDeclar, bool,
                                 QWidget* parent)
    : CMtoBienHipoDlg(pDoc, bEditable, sCodDeclar, true, parent)
{
}

CMtoBienHipoDlg::CMtoBienHipoDlg(CModeloDoc* pDoc, QWidget* parent)
    : CMtoBienHipoDlg(pDoc, false, QString(), false, parent)
{
}

CMtoBienHipoDlg::CMtoBienHipoDlg(CModeloDoc* pDoc, const QString& sPorcentaje, const QString& sReferencia,
                                 const QString& sValorDeclarado, const QString& sValorTasado, QWidget* parent)
    : CMtoBienHipoDlg(pDoc, false, QString(), true, parent)
{
    // The delegated constructor has finished, so the fields exist. Setting a text moves no focus,
    // and therefore starts none of the checks made on leaving a field.
    Edit(IDC_PORCENTAJE)->setText(sPorcentaje);
    Edit(IDC_REFCAT)->setText(sReferencia);
    Edit(IDC_VALDEC)->setText(sValorDeclarado);
    Edit(IDC_VALTAS)->setText(sValorTasado);
}

// ---- The validators ---------------------------------------------------------------------

int CMtoBienHipoDlg::ValidaValorDeclarado(double dValor, double dPorcentaje, QString& sMensaje) const
{
    sMensaje.clear();
    const double dParte = dPorcentaje * 0.01;
    // Tested before the division below, which needs a share other than 0.
    if (dParte == 0) {
        sMensaje = QStringLiteral("El porcentaje de adquisición debe ser superior al 0,0%");
        return -1;
    }
    // The quotient is the value of the whole property: 50000 at 50 % gives 50000 / 0.5 = 100000.
    // Only its being zero matters, so a declared value of 0 gives -3 at any usual percentage.
    if (dValor / dParte == 0) {
        sMensaje = QStringLiteral("El valor declarado no puede ser cero.");
        return -3;
    }
    return 1;
}

int CMtoBienHipoDlg::ValidaRefCatastral(const QString& sReferencia, QString& sMensaje) const
{
    sMensaje.clear();
    if (sReferencia.isEmpty()) {
        // Consultation is looked at before the requirement, so a row stored without a reference
        // can still be consulted where the reference is required.
        if (m_nModo == MODO_CONSULTA)
            return 1;
        if (m_bReferenciaObligatoria) {
            sMensaje = QStringLiteral("Debe informar la referencia catastral");
            return -9;
        }
        // The message is filled although the code is 1; callers have to decide by the code, not by
        // whether there is a message.
        sMensaje = QStringLiteral("La referencia catastral no esta informada.");
        return 1;
    }
    // The length goes first, so that the control letters are only worked out on a text of 20
    // characters.
    if (sReferencia.size() == kLongitudReferencia && ValidarReferenciaCatastral(sReferencia) == 1)
        return 1;
    sMensaje = QStringLiteral("Escriba una referencia válida");
    return -9;
}

int CMtoBienHipoDlg::ValidaValorTasado(double dValor, QString& sMensaje) const
{
    sMensaje.clear();
    if (dValor > 0)
        return 1;
    sMensaje = QStringLiteral("El valor tasado debe ser mayor que cero.");
    return -7;
}

int CMtoBienHipoDlg::ValidaPorAdquisicion(double dPorcentaje, QString& sMensaje) const
{
    sMensaje.clear();
    if (dPorcentaje <= 0) {
        sMensaje = QStringLiteral("El porcentaje de adquisicion debe ser mayor que cero.");
        return -8;
    }
    // The upper limit is included: 100 passes and 100,01 is refused, with the same code as 0 but
    // another message.
    if (dPorcentaje > 100) {
        sMensaje = QStringLiteral("El porcentaje de adquisición debe ser igual o inferior a 100%.");
        return -8;
    }
    return 1;
}

void CMtoBienHipoDlg::Add(const QString& sPorcentaje, const QString&, const QString& sValorDeclarado,
                          const QString&)
{
    // Only the percentage and the declared value count for the estimate; the reference and the
    // appraised value are ignored.
    m_rangos.AnadirFila(Currency2Double(sPorcentaje), Currency2Double(sValorDeclarado));
}

QString CMtoBienHipoDlg::ExpresionEstimada(double& dDesde, double& dHasta) const
{
    return m_rangos.ExpresionEstimada(dDesde, dHasta);
}

double CMtoBienHipoDlg::SumaValorBienes() const
{
    return m_rangos.SumaValorBienes();
}

// ---- The dialog ---------------------------------------------------------------------------

void CMtoBienHipoDlg::OnInitDialog()
{
    CMtoListaDlg::OnInitDialog();
    // Set after the base's own start, so Aceptar begins disabled whatever that left.
    m_btnAceptar.setEnabled(false);
}

void CMtoBienHipoDlg::RellenarLista()
{
    // AlListarFila adds an entry for each row listed. Without emptying first, refilling the list
    // would count the properties again: one of 100000 would weigh as 200000.
    m_rangos.VaciarFilas();
    CMtoListaDlg::RellenarLista();
}

void CMtoBienHipoDlg::AlListarFila(int)
{
    m_rangos.AnadirFila(Valor("NUMPORCEN").toDouble(), Valor("DEVALDEC").toDouble());
}

void CMtoBienHipoDlg::RevisarEstadoBotones()
{
    CMtoListaDlg::RevisarEstadoBotones();
    // Replaces the base's choice for Aceptar. Consultation has it enabled too, since OnBtnOk
    // checks the row in that mode; the field checks may switch it off afterwards.
    m_btnAceptar.setEnabled(m_nModo != MODO_EXAMINAR);
}

void CMtoBienHipoDlg::HabilitarCamposDatos(bool bHabilitar)
{
    CMtoListaDlg::HabilitarCamposDatos(bHabilitar);
    // The cadastre button stays usable in consultation even when the data fields are disabled: it
    // opens a page and changes no data.
    Control(IDC_BTN_CATASTRO)->setEnabled(bHabilitar || m_nModo == MODO_CONSULTA);
}

double CMtoBienHipoDlg::Numero(int nIdCampo) const
{
    return Currency2Double(Edit(nIdCampo)->text());
}

bool CMtoBienHipoDlg::ActivaBtnAceptar() const
{
    // Needed by the signatures and then dropped. The chain stops at the first check that fails,
    // which is enough for a yes or no.
    QString sMensaje;
    return ValidaRefCatastral(Edit(IDC_REFCAT)->text(), sMensaje) == 1
           && ValidaPorAdquisicion(Numero(IDC_PORCENTAJE), sMensaje) == 1
           && ValidaValorTasado(Numero(IDC_VALTAS), sMensaje) == 1
           && ValidaValorDeclarado(Numero(IDC_VALDEC), Numero(IDC_PORCENTAJE), sMensaje) == 1;
}

bool CMtoBienHipoDlg::DatosCompletos() const
{
    return ActivaBtnAceptar();
}

void CMtoBienHipoDlg::OnChangeObligatorios()
{
    // Runs silently on a change; messages wait until the field is left, so that a half-typed value
    // does not raise one.
    m_btnAceptar.setEnabled(ActivaBtnAceptar());
}

bool CMtoBienHipoDlg::eventFilter(QObject* pObjeto, QEvent* pEvento)
{
    if (SaleDelCampo(pEvento)) {
        // Once the field has finished losing the focus: what the check
        // selects again must not be undone by it.
        void (CMtoBienHipoDlg::*pComprobar)() = nullptr;
        if (pObjeto == Control(IDC_REFCAT))
            pComprobar = &CMtoBienHipoDlg::OnKillfocusReferencia;
        else if (pObjeto == Control(IDC_VALDEC))
            pComprobar = &CMtoBienHipoDlg::OnKillfocusValorDeclarado;
        else if (pObjeto == Control(IDC_VALTAS))
            pComprobar = &CMtoBienHipoDlg::OnKillfocusValorTasado;
        else if (pObjeto == Control(IDC_PORCENTAJE))
            pComprobar = &CMtoBienHipoDlg::OnKillfocusPorcentaje;
        // The pointer is still null when the object is none of the four fields. The queued call
        // belongs to this dialog, so Qt discards it if the dialog is destroyed before it runs.
        if (pComprobar)
            QMetaObject::invokeMethod(this, pComprobar, Qt::QueuedConnection);
    }
    // The event is passed on and not consumed, so the field completes its change of focus.
    return CMtoListaDlg::eventFilter(pObjeto, pEvento);
}

void CMtoBienHipoDlg::OnKillfocusReferencia()
{
    QLineEdit* referencia = Edit(IDC_REFCAT);
    const QString sReferencia = referencia->text();
    if (sReferencia.isEmpty()) {
        m_btnAceptar.setEnabled(false);
        return;
    }
    if (sReferencia.size() == kLongitudReferencia && ValidarReferenciaCatastral(sReferencia) == 1) {
        // A right reference is not enough for Aceptar; the other three fields are checked again as
        // well.
        m_btnAceptar.setEnabled(ActivaBtnAceptar());
        return;
    }
    CMsjRefCatDlg aviso(this, CMsjRefCatDlg::MODO_FORMATO);
    aviso.DoModal();
    // Once the notice is closed, the focus returns with the whole text selected, so typing
    // replaces the wrong reference.
    referencia->setFocus();
    referencia->selectAll();
    m_btnAceptar.setEnabled(false);
}

void CMtoBienHipoDlg::OnKillfocusValorDeclarado()
{
    if (Edit(IDC_VALDEC)->text().isEmpty())
        return;
    QString sMensaje;
    switch (ValidaValorDeclarado(Importe(IDC_VALDEC)->GetDouble(), Importe(IDC_PORCENTAJE)->GetDouble(), sMensaje)) {
    case -3:
        MostrarMensaje(sMensaje, MB_OK | MB_ICONWARNING);
        Control(IDC_VALDEC)->setFocus();
        Edit(IDC_VALDEC)->selectAll();
        m_btnAceptar.setEnabled(false);
        break;
    case 1:
        m_btnAceptar.setEnabled(ActivaBtnAceptar());
        break;
    // Reached with -1, a percentage of 0: Aceptar goes off without a message here, because the
    // fault is in the other field, which reports it when it is left.
    default:
        m_btnAceptar.setEnabled(false);
        break;
    }
}

void CMtoBienHipoDlg::OnKillfocusValorTasado()
{
    if (Edit(IDC_VALTAS)->text().isEmpty()) {
        m_btnAceptar.setEnabled(false);
        return;
    }
    QString sMensaje;
    if (ValidaValorTasado(Importe(IDC_VALTAS)->GetDouble(), sMensaje) != 1) {
        Rechazar(IDC_VALTAS, sMensaje);
        m_btnAceptar.setEnabled(false);
        return;
    }
    m_btnAceptar.setEnabled(ActivaBtnAceptar());
}

void CMtoBienHipoDlg::OnKillfocusPorcentaje()
{
    if (Edit(IDC_PORCENTAJE)->text().isEmpty()) {
        m_btnAceptar.setEnabled(false);
        return;
    }
    QString sMensaje;
    if (ValidaPorAdquisicion(Importe(IDC_PORCENTAJE)->GetDouble(), sMensaje) != 1) {
        Rechazar(IDC_PORCENTAJE, sMensaje);
        m_btnAceptar.setEnabled(false);
        return;
    }
    m_btnAceptar.setEnabled(ActivaBtnAceptar());
}

bool CMtoBienHipoDlg::ValidarDatos()
{
    QStringList aInforme;
    QString sMensaje;
    // One message variable serves all four checks because each empties it first. It is added only
    // on a failing code, since an accepted empty reference may also leave a text.
    if (ValidaRefCatastral(Edit(IDC_REFCAT)->text(), sMensaje) != 1)
        aInforme << sMensaje;
    const double dPorcentaje = Importe(IDC_PORCENTAJE)->GetDouble();
    if (ValidaPorAdquisicion(dPorcentaje, sMensaje) != 1)
        aInforme << sMensaje;
    if (ValidaValorTasado(Importe(IDC_VALTAS)->GetDouble(), sMensaje) != 1)
        aInforme << sMensaje;
    // Compared with -3 and not with "other than 1": a percentage of 0 gives -1 here, but
    // ValidaPorAdquisicion has already reported it, and the report would mention it twice.
    if (ValidaValorDeclarado(Importe(IDC_VALDEC)->GetDouble(), dPorcentaje, sMensaje) == -3)
        aInforme << sMensaje;
    if (aInforme.isEmpty())
        return true;
    MostrarMensaje(aInforme.join(QStringLiteral("\n\n")), MB_OK | MB_ICONERROR);
    // Stays off until a later change or check of the fields finds all four values right.
    m_btnAceptar.setEnabled(false);
    return false;
}

void CMtoBienHipoDlg::OnBtnAlta()
{
    CMtoListaDlg::OnBtnAlta();
    // A new row starts without its required values, so Aceptar is switched off after whatever the
    // change of mode did to it.
    m_btnAceptar.setEnabled(false);
}

void CMtoBienHipoDlg::OnBtnOk()
{
    // Consultation checks the row shown as well, and writes nothing.
    if (m_nModo == MODO_CONSULTA && !ValidarDatos())
        return;
    CMtoListaDlg::OnBtnOk();
}

void CMtoBienHipoDlg::OnBtnCerrar()
{
    // The notice about rows without data comes first and does not depend on the dialog being
    // editable, unlike the revision below.
    m_rangos.AvisarFilasSinDatos();
    // m_sExpresion goes in as the current expression and holds the estimate if the user applies
    // it; ExpresionAbreviada() then returns that.
    if (m_bEditable && m_pDoc->GetEstado() == CONST_ESTADO_0)
        m_rangos.ProponerRevision(m_sExpresion, true);
    // The result is IDOK whether or not the estimate was applied, so the opener has to look at
    // ExpresionAbreviada() to know.
    done(IDOK);
}
