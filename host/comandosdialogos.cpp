// The main window's commands that open the dialogs no form opens: those of
// the active declaration, the gambling-tax dialogs and the Internet
// connection.
#include "ventanaprincipal.h"

#include "bienrusticocatastrodlg.h"
#include "conexioninternetdlg.h"
#include "documentosficherosdlg.h"
#include "textoshost.h"

#include "database/erroresdiferidos.h"
#include "dialogs/assets/mtobienmoblriodlg.h"
#include "dialogs/assets/mtobienrustdlg.h"
#include "dialogs/assets/mtoreduccion.h"
#include "dialogs/filing/caracsucesiondlg.h"
#include "dialogs/gambling/mtoestablecimientosdlg.h"
#include "dialogs/gambling/mtomaquinasdlg.h"
#include "dialogs/gambling/pliegosdlg.h"
#include "dialogs/gambling/tombolasdlg.h"
#include "document/tesaldoc.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "services/parametrosws.h"

#include <QStatusBar>

namespace {

// The box whose reductions the host's dialog lists, as its title names it.
const QString kCasillaReducciones = QStringLiteral("04");
// The gambling model the dialogs are opened for without a gambling form:
// the one whose tariff gives the machines' price per game. It refuses no
// kind of premises and names the raffles' help file.
const QString kModeloJuego = QStringLiteral("045A1");
// Each sheet on its own: any number of sheets is a multiple.
constexpr int kPasoPliegos = 1;

} // namespace

void CVentanaPrincipal::CaracteristicasSucesion()
{
    CTesalDoc* pDoc = DocumentoActivo();
    if (!pDoc)
        return;
    const QString sCodigo = pDoc->GetCodDeclar();
    CCaracSucesionDlg dialogo(pDoc->EsModoEdicion(), sCodigo, pDoc->FechaDevengo(), this);
    // The choice made last for this declaration, while the program runs.
    std::tie(dialogo.m_bTestamento, dialogo.m_strCaso) = m_aSucesiones.value(sCodigo);
    if (dialogo.DoModal() != IDOK)
        return;
    if (dialogo.GetError()) {
        MostrarMensaje(TextoHost(IDS_SUCESION_INCOMPATIBLE), MB_OK | MB_ICONWARNING);
        return;
    }
    m_aSucesiones.insert(sCodigo, {dialogo.m_bTestamento, dialogo.m_strCaso});
    QStringList aLineas;
    bool bSinPorcion = false;
    for (const CHerederosSucesion::stInterviniente& heredero : std::as_const(dialogo.m_aHerederos)) {
        bSinPorcion |= heredero.dPorcentaje < 0;
        const QString sPorcion = heredero.dPorcentaje < 0
                                     ? TextoHost(IDS_SUCESION_SIN_PORCION)
                                     : Double2Currency(heredero.dPorcentaje, 2, true, false) + QStringLiteral(" %");
        aLineas << QStringLiteral("%1 %2: %3").arg(heredero.strNIF, pDoc->QuitarSep(heredero.strNombre), sPorcion);
    }
    if (aLineas.isEmpty())
        return;
    QString sTexto = TextoHost(IDS_SUCESION_PORCIONES).arg(aLineas.join(u'\n'));
    if (const QString sDonde = pDoc->DondeTeclearPorciones(); bSinPorcion && !sDonde.isEmpty())
        sTexto += QStringLiteral("\n\n") + sDonde;
    MostrarMensaje(sTexto, MB_OK | MB_ICONINFORMATION);
}

void CVentanaPrincipal::AjuarDomestico()
{
    CTesalDoc* pDoc = DocumentoActivo();
    if (!pDoc)
        return;
    TrasVentanaDeBienes(*pDoc, [&] {
        CMtoBienMoblrioDlg(pDoc, pDoc->EsModoEdicion(), pDoc->GetCodDeclar(), this).DoModal();
    });
}

void CVentanaPrincipal::Reducciones()
{
    CTesalDoc* pDoc = DocumentoActivo();
    if (!pDoc)
        return;
    CMtoReduccion dialogo(kCasillaReducciones, pDoc->EsModoEdicion(), pDoc->GetCodModelo(), pDoc->GetCodDeclar(),
                          false, this);
    dialogo.DoModal();
    statusBar()->showMessage(TextoHost(IDS_TOTAL_REDUCCIONES)
                                 .arg(kCasillaReducciones,
                                      Double2Currency(dialogo.GetTotalReducciones(), 2, true, false)));
}

void CVentanaPrincipal::BienesRusticos()
{
    CTesalDoc* pDoc = DocumentoActivo();
    if (!pDoc)
        return;
    const bool bEditable = pDoc->EsModoEdicion();
    TrasVentanaDeBienes(*pDoc, [&] {
        // The cadastral look-up where the reference-values service is set up.
        if (!ParametroSistema(CONST_MBVALORES_SIVA).isEmpty())
            CBienRusticoCatastroDlg(bEditable, pDoc->GetCodModelo(), pDoc->GetCodDeclar(), this).DoModal();
        else
            CMtoBienRustDlg(pDoc, bEditable, pDoc->GetCodModelo(), pDoc->GetCodDeclar(), false, 0,
                            CMtoBienRustDlg::REGION_TODAS, false, this)
                .DoModal();
    });
}

void CVentanaPrincipal::TrasVentanaDeBienes(CTesalDoc& doc, const std::function<void()>& ventana)
{
    const bool bEditable = doc.EsModoEdicion();
    CTestigoErrores testigo;
    ventana();
    if (!bEditable)
        return;
    if (!testigo.HayErrores()) {
        doc.CargarTablasAuxiliares();
        doc.RefrescarPagina();
    }
    DocumentoCambiado(&doc);
}

void CVentanaPrincipal::DocumentosFicheros()
{
    if (const CTesalDoc* pDoc = DocumentoActivo())
        CDocumentosFicherosDlg(pDoc->EsModoEdicion(), pDoc->GetCodDeclar(), this).exec();
}

void CVentanaPrincipal::Maquinas()
{
    // A free search, with every change allowed; there is no form to hand
    // machines to.
    CMtoMaquinasDlg(true, QString(), true, this).DoModal();
}

void CVentanaPrincipal::Establecimientos()
{
    // The establishments book alone: no declaration.
    CMtoEstablecimientosDlg(true, kModeloJuego, QString()).DoModal();
}

void CVentanaPrincipal::Pliegos()
{
    CPliegosDlg dialogo(kPasoPliegos, this);
    dialogo.SetPliegos(m_sPliegos);
    if (dialogo.DoModal() == IDOK)
        m_sPliegos = dialogo.GetPliegos();
}

void CVentanaPrincipal::Tombolas()
{
    CTombolasDlg dialogo(true, kModeloJuego, this);
    dialogo.SetImporte(m_tombola.sImporte);
    dialogo.SetDias(m_tombola.sDias);
    dialogo.SetPoblacion(m_tombola.sPoblacion);
    dialogo.SetTipo(m_tombola.sTipo);
    dialogo.SetEuroDia(m_tombola.sEuroDia);
    if (dialogo.DoModal() == IDOK)
        m_tombola = {dialogo.GetImporte(), dialogo.GetDias(), dialogo.GetPoblacion(), dialogo.GetTipo(),
                     dialogo.GetEuroDia()};
}

void CVentanaPrincipal::ConfiguracionInternet()
{
    CConexionInternetDlg(this).exec();
}
