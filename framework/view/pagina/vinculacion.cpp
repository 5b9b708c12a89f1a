#include "view/pagina/tesalview.h"

#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/combobox.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "view/controles/botonscroll.h"
#include "view/controles/editnumber.h"
#include "view/controles/edittrans.h"
#include "view/controles/fecha.h"
#include "view/controles/validadormayusculas.h"
#include "view/listas/editgrid.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

const QString kSi = QStringLiteral("S");
const QString kNo = QStringLiteral("N");
const QString kErrorLongitud = QStringLiteral("0000000001");

// What selecting a text in a combo does: the first item that begins with it,
// in any case; the selection stays when none does.
bool SeleccionarEnCombo(QComboBox& combo, const QString& sTexto)
{
    const int nIndice = combo.findText(sTexto, Qt::MatchStartsWith);
    if (nIndice < 0)
        return false;
    combo.setCurrentIndex(nIndice);
    return true;
}

// The year a four-digit box can hold: the largest four-digit year.
constexpr int kAnoMaximo = 9999;

} // namespace

bool CTesalView::SinListaQueLoNombre(const QString& sCodigo, const QStringList& aCodigos)
{
    return aCodigos.isEmpty() && !sCodigo.isEmpty();
}

void CTesalView::ActualizarDatos(bool)
{
}

// ---- Box into control -----------------------------------------------------------------

bool CTesalView::CargarControlCasilla(QString& sMiembro, int nCasilla)
{
    return CargarControl(sMiembro, m_pDocumento->GetCasilla(nCasilla, -1));
}

bool CTesalView::CargarControlCasilla(QString& sMiembro, int nCasilla, const QStringList& aCodigos,
                                      const QStringList& aNombres)
{
    const QString sCodigo = m_pDocumento->GetCasilla(nCasilla, -1);
    if (SinListaQueLoNombre(sCodigo, aCodigos))
        return true;
    return CargarControl(sMiembro, TraducirCodigo(sCodigo, aCodigos, aNombres));
}

bool CTesalView::CargarControlCasilla(QComboBox& combo, int nCasilla)
{
    return CargarControl(combo, m_pDocumento->GetCasilla(nCasilla, -1));
}

bool CTesalView::CargarControlCasilla(QComboBox& combo, int nCasilla, const QStringList& aCodigos,
                                      const QStringList& aNombres)
{
    const QString sCodigo = m_pDocumento->GetCasilla(nCasilla, -1);
    if (SinListaQueLoNombre(sCodigo, aCodigos))
        return true;
    return CargarControl(combo, TraducirCodigo(sCodigo, aCodigos, aNombres));
}

bool CTesalView::CargarControlCasilla(QDateTime& fecha, int nCasilla)
{
    const QString sValor = m_pDocumento->GetCasilla(nCasilla, -1);
    m_mapFechasSinMostrar.remove(nCasilla);
    const bool bVacia = CargarControl(fecha, sValor);
    if (bVacia && m_pDocumento->EsNuevo())
        return true;
    if (!fecha.isValid()) {
        // A picker cannot show what the box holds, and would show a date
        // of its own in its place.
        fecha = QDateTime::currentDateTime();
    } else if (!bVacia) {
        return false;
    }
    m_mapFechasSinMostrar.insert(nCasilla, {fecha.date(), false});
    return bVacia;
}

bool CTesalView::CargarControlCasilla(CDateTimeOptCtrl& control, QDateTime& fecha, int nCasilla)
{
    if (CargarControlCasilla(fecha, nCasilla) || m_mapFechasSinMostrar.contains(nCasilla)) {
        control.OcultarFecha();
    } else {
        control.SetTime(fecha);
        control.MostrarFecha();
    }
    return true;
}

bool CTesalView::CargarControlCasilla(int& nMarca, int nCasilla)
{
    return CargarControl(nMarca, m_pDocumento->GetCasilla(nCasilla, -1));
}

bool CTesalView::CargarControlCasilla(CScrollButton& casilla, int nCasilla)
{
    int nMarca = 0;
    const bool bResultado = CargarControlCasilla(nMarca, nCasilla);
    // Each mark shows its own box: a radio mark loaded clears none of the
    // others of its group, which would store them unticked.
    const bool bExclusiva = casilla.autoExclusive();
    casilla.setAutoExclusive(false);
    casilla.setChecked(nMarca != 0);
    casilla.setAutoExclusive(bExclusiva);
    return bResultado;
}

bool CTesalView::CargarControlCasilla(CEditTrans& edit, int nCasilla)
{
    return CargarControl(edit, m_pDocumento->GetCasilla(nCasilla, -1));
}

bool CTesalView::CargarControlCasilla(CEditTrans& edit, int nCasilla, const QStringList& aCodigos,
                                      const QStringList& aNombres)
{
    const QString sCodigo = m_pDocumento->GetCasilla(nCasilla, -1);
    if (SinListaQueLoNombre(sCodigo, aCodigos))
        return true;
    return CargarControl(edit, TraducirCodigo(sCodigo, aCodigos, aNombres));
}

bool CTesalView::CargarControlCasillaFecha(QString& sMiembro, int nCasilla)
{
    const QString sValor = m_pDocumento->GetCasilla(nCasilla, -1);
    sMiembro = sValor.isEmpty() ? QString() : Time2StrView(Str2Time(sValor));
    return true;
}

// ---- Control into box -----------------------------------------------------------------

void CTesalView::SalvarControlCasilla(const QString& sMiembro, int nCasilla)
{
    m_pDocumento->SetCasilla(nCasilla, sMiembro);
}

void CTesalView::SalvarControlCasilla(const QString& sMiembro, int nCasilla, const QStringList& aCodigos,
                                      const QStringList& aNombres)
{
    // While the control shows the entry the stored code showed as, the user
    // chose no other: the code stays as stored, in its own spelling ("o" is
    // not rewritten "O"), and one its list lacks (shown empty) is not erased.
    const QString sGuardado = m_pDocumento->GetCasilla(nCasilla, -1);
    if (SinListaQueLoNombre(sGuardado, aCodigos) || MismoCodigo(sMiembro, TraducirCodigo(sGuardado, aCodigos, aNombres)))
        return;
    m_pDocumento->SetCasilla(nCasilla, TraducirCodigo(sMiembro, aNombres, aCodigos));
}

void CTesalView::SalvarControlCasilla(const QComboBox& combo, int nCasilla)
{
    m_pDocumento->SetCasilla(nCasilla, combo.currentText());
}

void CTesalView::SalvarControlCasilla(const QComboBox& combo, int nCasilla, const QStringList& aCodigos,
                                      const QStringList& aNombres)
{
    SalvarControlCasilla(combo.currentText(), nCasilla, aCodigos, aNombres);
}

void CTesalView::SalvarControlCasilla(const QDateTime& fecha, int nCasilla)
{
    if (FechaSinElegir(nCasilla, fecha))
        return;
    // A new declaration's empty box shows today: today over nothing is not
    // the user's date.
    const QString sFecha = Time2Str(fecha);
    if (sFecha == Time2Str(QDateTime::currentDateTime()))
        m_pDocumento->SetCasillaPorDefecto(nCasilla, sFecha);
    else
        m_pDocumento->SetCasilla(nCasilla, sFecha);
}

void CTesalView::SalvarControlCasilla(const CDateTimeOptCtrl& control, const QDateTime& fecha, int nCasilla)
{
    // A date shown in an optional picker is one the user gave it; one left
    // empty over a date it could not show keeps that date's text.
    if (!control.HayFecha() && FechaSinElegir(nCasilla, control.GetTime()))
        return;
    m_pDocumento->SetCasilla(nCasilla, control.HayFecha() ? Time2Str(fecha) : QString());
}

void CTesalView::SalvarControlCasilla(int nMarca, int nCasilla)
{
    QString sValor;
    SalvarControl(nMarca, sValor);
    // A box that does not say "S" shows unticked: unticked over it is no
    // choice, and it stays as it is. Only a new declaration's empty box
    // takes the unticked value; a stored one keeps what it was given, ''
    // or no row at all.
    const QString sGuardado = m_pDocumento->GetCasilla(nCasilla, -1);
    if (nMarca || sGuardado == kSi)
        m_pDocumento->SetCasilla(nCasilla, sValor);
    else if (sGuardado.isEmpty() && m_pDocumento->EsNuevo())
        m_pDocumento->SetCasillaPorDefecto(nCasilla, sValor);
}

void CTesalView::SalvarControlCasilla(const CScrollButton& casilla, int nCasilla)
{
    SalvarControlCasilla(casilla.isChecked() ? 1 : 0, nCasilla);
}

void CTesalView::SalvarControlCasilla(const CEditTrans& edit, int nCasilla)
{
    // An upper-case edit shows a stored text in capitals: while it shows
    // just that, the text stays as stored ("Tramo1" is not rewritten
    // "TRAMO1").
    const QString sTexto = edit.ObtenerCadena();
    if (dynamic_cast<const CValidadorMayusculas*>(edit.validator())) {
        const QString sGuardado = m_pDocumento->GetCasilla(nCasilla, -1);
        if (sTexto != sGuardado && sTexto == sGuardado.toUpper())
            return;
    }
    m_pDocumento->SetCasilla(nCasilla, sTexto);
}

void CTesalView::SalvarControlCasilla(const CEditTrans& edit, int nCasilla, const QStringList& aCodigos,
                                      const QStringList& aNombres)
{
    SalvarControlCasilla(edit.ObtenerCadena(), nCasilla, aCodigos, aNombres);
}

void CTesalView::SalvarControlCasillaFecha(const QString& sMiembro, int nCasilla)
{
    m_pDocumento->SetCasilla(nCasilla, sMiembro.isEmpty() ? QString() : Time2Str(StrView2Time(sMiembro)));
}

bool CTesalView::FechaSinElegir(int nCasilla, const QDateTime& fecha) const
{
    const auto it = m_mapFechasSinMostrar.constFind(nCasilla);
    return it != m_mapFechasSinMostrar.constEnd() && !it->bElegida && fecha.date() == it->mostrada;
}

QString CTesalView::TextoFecha(int nCasilla, const QDateTime& fecha) const
{
    return FechaSinElegir(nCasilla, fecha) ? m_pDocumento->GetCasilla(nCasilla, -1) : Time2Str(fecha);
}

void CTesalView::VigilarFecha(QDateTimeEdit* pFecha, int nCasilla)
{
    const auto elegida = [this, nCasilla] {
        if (const auto it = m_mapFechasSinMostrar.find(nCasilla); it != m_mapFechasSinMostrar.end())
            it->bElegida = true;
    };
    // A day picked in the calendar is the user's, the day shown included.
    if (QCalendarWidget* pCalendario = pFecha->calendarWidget()) {
        connect(pCalendario, &QCalendarWidget::clicked, this, elegida);
        connect(pCalendario, &QCalendarWidget::activated, this, elegida);
    }
    // An optional picker says when the user fills or empties it; another
    // one, when its date becomes any other than the one the load gave it.
    if (auto* pOpcional = qobject_cast<CDateTimeOptCtrl*>(pFecha)) {
        connect(pOpcional, &CDateTimeOptCtrl::CambioFecha, this, elegida);
        return;
    }
    connect(pFecha, &QDateTimeEdit::dateTimeChanged, this, [this, nCasilla](const QDateTime& fecha) {
        if (const auto it = m_mapFechasSinMostrar.find(nCasilla);
            it != m_mapFechasSinMostrar.end() && fecha.date() != it->mostrada)
            it->bElegida = true;
    });
}

// ---- The same rules on a text ---------------------------------------------------------

bool CTesalView::CargarControl(QString& sMiembro, const QString& sValor)
{
    sMiembro = sValor;
    return true;
}

bool CTesalView::CargarControl(QComboBox& combo, const QString& sValor)
{
    return SeleccionarEnCombo(combo, sValor);
}

bool CTesalView::CargarControl(QDateTime& fecha, const QString& sValor)
{
    // An empty box shows today, so that the picker has a date to start from.
    fecha = sValor.isEmpty() ? QDateTime::currentDateTime() : Str2Time(sValor);
    return sValor.isEmpty();
}

bool CTesalView::CargarControl(int& nMarca, const QString& sValor)
{
    nMarca = sValor == kSi ? 1 : 0;
    return sValor == kSi || sValor == kNo;
}

bool CTesalView::CargarControl(CEditTrans& edit, const QString& sValor)
{
    edit.FijarCadena(sValor);
    return true;
}

void CTesalView::SalvarControl(const QString& sMiembro, QString& sSalida)
{
    sSalida = sMiembro;
}

void CTesalView::SalvarControl(const QComboBox& combo, QString& sSalida)
{
    sSalida = combo.currentText();
}

void CTesalView::SalvarControl(const QDateTime& fecha, QString& sSalida)
{
    sSalida = Time2StrView(fecha);
}

void CTesalView::SalvarControl(int nMarca, QString& sSalida)
{
    sSalida = nMarca ? kSi : kNo;
}

void CTesalView::SalvarControl(const CEditTrans& edit, QString& sSalida)
{
    sSalida = edit.ObtenerCadena();
}

// ---- Other value operations -------------------------------------------------------------

void CTesalView::ReplicarCasilla(const QString& sDesde, QString& sHasta)
{
    if (!ModeloActivo())
        return;
    ActualizarDatos(true);
    sHasta = sDesde;
    ActualizarDatos(false);
}

void CTesalView::Obtener_Nombre_Completo(QString& sSalida, int nCasilla1, int nCasilla2, int nCasilla3) const
{
    const QString s1 = m_pDocumento->GetCasilla(nCasilla1, -1);
    const QString s2 = m_pDocumento->GetCasilla(nCasilla2, -1);
    const QString s3 = m_pDocumento->GetCasilla(nCasilla3, -1);
    if (s1.isEmpty() && s3.isEmpty())
        sSalida.clear();
    else
        sSalida = s1 + CONST_SEP_NOMBRE + s2 + CONST_SEP_NOMBRE + s3;
}

void CTesalView::CambioFocoNumerico(CEditDecNumber& edit, QString& sValor)
{
    // A long value the box holds is saved as it is, not as a double reads it.
    if (QApplication::focusWidget() && !sValor.isEmpty() && !edit.ValorDadoLargo())
        sValor = Double2Currency(edit.GetDouble(), 2, true, false);
}

void CTesalView::ActualizarMunicipios(int nCasilla)
{
    const QString sCodigo = m_pDocumento->GetCasilla(nCasilla, -1);
    m_pDocumento->IniMunicipios(
        TraducirCodigo(sCodigo, m_pDocumento->GetCodProvincias(), m_pDocumento->GetNomProvincias()), false);
}

bool CTesalView::ActualizarMunicipios(QComboBox& provincia, QComboBox& municipio)
{
    ActualizarDatos(true);
    m_pDocumento->IniMunicipios(provincia.currentText(), false);
    RellenarComboBox(municipio, m_pDocumento->GetNomMunicipios());
    ActualizarDatos(false);
    return true;
}

// ---- Checks of typed values -------------------------------------------------------------

bool CTesalView::ComprobarLongitud(QLineEdit& edit, int nLongitud)
{
    if (!ModeloActivo())
        return false;
    ActualizarDatos(true);
    const qsizetype nLargo = edit.text().size();
    if (nLargo == 0 || nLargo == nLongitud)
        return true;
    QString sTexto;
    QString sTipo;
    m_pDocumento->ObtenerDetallesError(kErrorLongitud, sTexto, sTipo);
    MostrarMensaje(sTexto.replace(QStringLiteral("%1"), QString::number(nLongitud)), MB_OK | MB_ICONWARNING);
    m_pDocumento->SetErrorEntrada(true);
    return false;
}

bool CTesalView::ComprobarNumero(QLineEdit& edit, int nLongitud, int nMinimo, int nMaximo)
{
    if (!ModeloActivo())
        return false;
    if (edit.text().isEmpty())
        return true;
    if (ComprobarLongitud(edit, nLongitud)) {
        bool bNumero = false;
        const int nValor = edit.text().toInt(&bNumero);
        if (bNumero && nValor >= nMinimo && nValor <= nMaximo)
            return true;
    }
    m_pDocumento->SetErrorEntrada(true);
    edit.selectAll();
    edit.setFocus(Qt::OtherFocusReason);
    return false;
}

bool CTesalView::ComprobarAno(QLineEdit& edit)
{
    return ComprobarNumero(edit, 4, 1000, kAnoMaximo);
}

bool CTesalView::ComprobarMes(QLineEdit& edit)
{
    return ComprobarNumero(edit, 2, 1, 12);
}

bool CTesalView::ComprobarDia(QLineEdit& edit)
{
    return ComprobarNumero(edit, 2, 1, 31);
}

// ---- Print list ---------------------------------------------------------------------------

void CTesalView::LimpiarControlesImpresora()
{
    m_aControlesImpresion.clear();
}

bool CTesalView::CargarControlImpresora(QWidget* pControl)
{
    if (!pControl)
        return false;
    // The declared controls are in the list already when a page registers
    // its own: each prints once.
    if (m_aControlesImpresion.contains(pControl))
        return true;
    if (m_aControlesImpresion.size() >= kMaxControlesImpresion)
        return false;
    m_aControlesImpresion.append(pControl);
    return true;
}

bool CTesalView::CargarControlImpresoraCodPuntos(QWidget* pStatic)
{
    if (!CargarControlImpresora(pStatic))
        return false;
    m_pStaticCodPuntos = pStatic;
    return true;
}

bool CTesalView::CargarControlImpresoraCodBarras(QWidget* pStatic)
{
    if (!CargarControlImpresora(pStatic))
        return false;
    m_pStaticCodBarras = pStatic;
    return true;
}

// ---- Help and validation maps --------------------------------------------------------------

void CTesalView::LimpiarControlesAyuda()
{
    m_mapAyuda.clear();
}

void CTesalView::LimpiarControlesValidacion()
{
    m_mapValidacion.clear();
}

bool CTesalView::MapearControlAyuda(int nCasilla, int nIdControl)
{
    m_mapAyuda.insert(nCasilla, nIdControl);
    return true;
}

bool CTesalView::MapearControlValidacion(int nCasilla, int nIdControl)
{
    m_mapValidacion.insert(nCasilla, nIdControl);
    return true;
}

bool CTesalView::PosicionarEnGrid(int n, CEditGrid& grid, int nPrimera)
{
    if (n < nPrimera || n >= nPrimera + grid.rowCount())
        return false;
    grid.setCurrentCell(n - nPrimera, 0);
    if (QWidget* pPadre = grid.parentWidget())
        pPadre->setFocus(Qt::OtherFocusReason);
    grid.UpdateGrid();
    grid.setFocus(Qt::OtherFocusReason);
    return true;
}
