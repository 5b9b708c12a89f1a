/*
 * Opens drop-down lists for a page's edits and carries the user's choice on to the edits that
 * depend on them. The Activar methods gather the choices and open the list through AbrirDropList;
 * those with dependent edits then remember these and the text at opening. When the list closes,
 * AlCerrarDropList compares the chosen text with the remembered one and clears or refills the
 * dependents. That memory is shared by all lists of the view, so it is emptied once used and when
 * the lists are destroyed.
 */
#include "view/pagina/tesalview.h"

#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "view/listas/droplist.h"
#include "view/listas/editgrid.h"

#include <QLineEdit>

#include <algorithm>

namespace {

enum : int { IDS_OFICINAS_SIN_CARGAR = 1314 };

const CRegistroTextos registro({
    {IDS_OFICINAS_SIN_CARGAR, "No se han cargado en la base de datos las oficinas liquidadoras, así que todavía no "
                              "se puede elegir la oficina liquidadora de la declaración.\n\nPuede cargarlas con "
                              "Archivo > Cargar tablas de la administración..., eligiendo el fichero de la "
                              "administración que trae los servicios territoriales y las oficinas liquidadoras."},
});

const QStringList kMeses = {
    QStringLiteral("ENERO"),   QStringLiteral("FEBRERO"),   QStringLiteral("MARZO"),
    QStringLiteral("ABRIL"),   QStringLiteral("MAYO"),      QStringLiteral("JUNIO"),
    QStringLiteral("JULIO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SEPTIEMBRE"),
    QStringLiteral("OCTUBRE"), QStringLiteral("NOVIEMBRE"), QStringLiteral("DICIEMBRE"),
};

// Having exactly this many edits remembered is also the sign that a territorial list awaits its
// closing.
constexpr int kEditsServTerr = 5;
// A territorial code is padded to this many characters before it is spread.
constexpr int kLargoCodTerr = 6;

// The blank first entry gives the user a way to empty the edit again.
QStringList ConBlancoInicial(const QStringList& aElementos, bool bBlanco)
{
    return bBlanco ? QStringList{QString()} + aElementos : aElementos;
}

} // namespace

CDynDropList* CTesalView::DropListAbierta() const
{
    return m_pDropList;
}

CDynDropList* CTesalView::DropListPrevia() const
{
    return m_pDropListPrevia;
}

// Every list of the page opens here. pCodigos is null for a list of names alone; otherwise it
// holds the code of each name. The result tells whether a list was opened.
bool CTesalView::AbrirDropList(QLineEdit& edit, const QStringList& aNombres, const QStringList* pCodigos)
{
    // A read-only declaration offers no choice, whatever gives the box the
    // focus.
    if (!ModeloActivo() || !m_pDocumento->EsModoEdicion())
        return false;
    ActualizarDatos(true);
    // The list that has just closed lives until the next one opens.
    if (m_pDropList) {
        // The list before last is deleted and the last one takes its place, so no more than two
        // exist at a time.
        delete m_pDropListPrevia;
        m_pDropListPrevia = m_pDropList;
    }
    auto* pLista = pCodigos ? new CDynDropList(Hoja(), *pCodigos, aNombres, &edit, kIdDropList)
                            : new CDynDropList(Hoja(), aNombres, &edit, kIdDropList);
    m_pDropList = pLista;
    connect(pLista, &CDynDropList::CloseUp, &m_receptorListas, [this] { AlCerrarDropList(); });
    // The edit may hold a name or a code. Its text is looked up as it stands first, and only if
    // that fails is it translated from code to name.
    if (pLista->SelectString(-1, edit.text()) < 0 && pCodigos)
        pLista->SelectString(-1, TraducirCodigo(edit.text(), *pCodigos, aNombres));
    if (m_bInteractivo && !pLista->GetDroppedState())
        pLista->DesplegarLista();
    pLista->setFocus(Qt::OtherFocusReason);
    repaint();
    ActualizarDatos(false);
    return true;
}

bool CTesalView::ActivarDropList(QLineEdit& edit, const QStringList& aElementos)
{
    return AbrirDropList(edit, aElementos, nullptr);
}

bool CTesalView::ActivarDropList(QLineEdit& edit, const QStringList& aCodigos, const QStringList& aNombres)
{
    return AbrirDropList(edit, aNombres, &aCodigos);
}

bool CTesalView::ActivarDropListDosElem(QLineEdit& edit, const QString& sPrimero, const QString& sSegundo)
{
    return ActivarDropList(edit, {QString(), sPrimero, sSegundo});
}

bool CTesalView::ActivarDropListMeses(QLineEdit& edit)
{
    // The months come without a blank entry, unlike the two-element list above.
    return ActivarDropList(edit, kMeses);
}

bool CTesalView::ActivarDropListDependientes(QLineEdit& maestro, QLineEdit& dependiente,
                                             const QStringList& aElementos)
{
    if (!ModeloActivo())
        return false;
    ActualizarDatos(true);
    const bool bAbierta = ActivarDropList(maestro, aElementos);
    // The dependent edit is remembered only if the list opened; a refused one leaves the earlier
    // memory as it was.
    if (bAbierta) {
        m_pEditDependiente = &dependiente;
        m_strMaestro = maestro.text();
    }
    return bAbierta;
}

void CTesalView::ActivarProvincia(QLineEdit& provincia, QLineEdit& municipio, bool bBlancoInicial)
{
    if (!ModeloActivo())
        return;
    ActualizarDatos(true);
    ActivarDropList(provincia, ConBlancoInicial(m_pDocumento->GetNomProvincias(), bBlancoInicial));
    // Choosing another province empties this municipality when the list closes, unless the
    // province was blank at opening.
    m_pEditProvinciaDependiente = &municipio;
    m_strProvincia = provincia.text();
}

void CTesalView::ActivarProvinciaGrid(QLineEdit& edit, CEditGrid& grid, int nFila, int nColumna)
{
    if (!ModeloActivo())
        return;
    ActualizarDatos(true);
    ActivarDropList(edit, ConBlancoInicial(m_pDocumento->GetNomProvincias(), true));
    // The given cell is emptied as soon as the list opens, without waiting to see whether the
    // choice changes.
    grid.SetTextMatrix(nFila, nColumna, QString());
}

void CTesalView::ActivarMunicipio(QLineEdit& provincia, QLineEdit& municipio, bool bBlancoInicial)
{
    if (!ModeloActivo())
        return;
    ActualizarDatos(true);
    // The document's municipalities must be loaded for this province before their names are read
    // for the list.
    m_pDocumento->IniMunicipios(provincia.text(), false);
    ActivarDropList(municipio, ConBlancoInicial(m_pDocumento->GetNomMunicipios(), bBlancoInicial));
    ActualizarDatos(false);
}

void CTesalView::ActivarMunicipioGrid(QLineEdit& edit, CEditGrid& grid, int nFila, int nColumna)
{
    if (!ModeloActivo())
        return;
    ActualizarDatos(true);
    // Here the province comes from the given grid cell instead of an edit.
    m_pDocumento->IniMunicipios(grid.TextMatrix(nFila, nColumna), false);
    ActivarDropList(edit, ConBlancoInicial(m_pDocumento->GetNomMunicipios(), true));
    ActualizarDatos(false);
}

void CTesalView::ActivarServTerr(QLineEdit& lista, QLineEdit& c1, QLineEdit& c2, QLineEdit& c3, QLineEdit& c4,
                                 QLineEdit& c5)
{
    if (!ModeloActivo())
        return;
    const QStringList& aNombres = m_pDocumento->GetNomServTerr();
    // This also holds for a list with no names at all, so an empty table and one of blank names
    // are treated alike.
    if (std::all_of(aNombres.cbegin(), aNombres.cend(), [](const QString& s) { return s.isEmpty(); })) {
        // It would drop open as an empty strip. The box takes the focus by
        // a click as well as by Tab or as the page opens: only the click
        // asked for the list.
        m_pEditSinOficinas = &lista;
        AvisarSinOficinasTrasPulsar(&lista);
        return;
    }
    m_pEditSinOficinas = nullptr;
    ActualizarDatos(true);
    ActivarDropList(lista, aNombres);
    m_strServTerr = lista.text();
    // The five edits are kept so that AlCerrarDropList can spread the new office's code over them.
    m_aEditsServTerr = {&c1, &c2, &c3, &c4, &c5};
}

void CTesalView::AvisarSinOficinasTrasPulsar(QWidget* pEdit)
{
    // The focus a click gives comes before the click itself, and some pages
    // handle it later still.
    QMetaObject::invokeMethod(
        &m_receptorListas,
        [this, pEdit = QPointer<QWidget>(pEdit)] {
            // By the time this queued call runs the edit may be gone, or the focus may have come
            // without a click; either way no message appears.
            if (!pEdit || m_pPulsadoSinAviso != pEdit)
                return;
            // Cleared before the message, whose own event loop could run another queued notice for
            // the same click.
            m_pPulsadoSinAviso = nullptr;
            MostrarMensaje(CargarTexto(IDS_OFICINAS_SIN_CARGAR), MB_OK | MB_ICONINFORMATION);
        },
        Qt::QueuedConnection);
}

void CTesalView::ActualizarCodTerr(const QString& sCodigo)
{
    if (m_aEditsServTerr.size() != kEditsServTerr)
        return;
    // If one of the edits no longer exists, none is written, so a code never appears in part.
    for (const QPointer<QLineEdit>& pEdit : std::as_const(m_aEditsServTerr))
        if (!pEdit)
            return;
    // The padding lets the loop read five characters from any code: "AB1" fills three edits and
    // puts a space in the other two, and an empty code blanks all five.
    const QString sRelleno = sCodigo.leftJustified(kLargoCodTerr, u' ');
    for (int i = 0; i < kEditsServTerr; ++i)
        m_aEditsServTerr[i]->setText(sRelleno.at(i));
    ActualizarDatos(true);
}

void CTesalView::ActualizarCodTerr(QLineEdit& c1, QLineEdit& c2, QLineEdit& c3, QLineEdit& c4, QLineEdit& c5,
                                   const QString& sCodigo)
{
    // Borrows the shared list of edits for one call and empties it afterwards, or the next list to
    // close would be taken for a territorial one.
    m_aEditsServTerr = {&c1, &c2, &c3, &c4, &c5};
    ActualizarCodTerr(sCodigo);
    m_aEditsServTerr.clear();
}

bool CTesalView::CargarControlCasilla(QLineEdit& c1, QLineEdit& c2, QLineEdit& c3, QLineEdit& c4, QLineEdit& c5,
                                      int nCasilla, int nCasillaMunicipio)
{
    QString sCodigo = m_pDocumento->GetCasilla(nCasilla, -1);
    m_strOficinaCodTerr = m_pDocumento->GetCasilla(nCasillaMunicipio, -1);
    // The stored code is remembered even when empty; AlCerrarDropList falls back on it if the user
    // returns to the loaded office.
    m_strCodTerrCargado = sCodigo;
    // A code already stored in the declaration wins; only without one is it derived from the
    // office.
    if (sCodigo.isEmpty())
        sCodigo = m_pDocumento->ObtenerCodTerr(m_strOficinaCodTerr);
    ActualizarCodTerr(c1, c2, c3, c4, c5, sCodigo);
    return true;
}

void CTesalView::DestruirDropLists()
{
    for (QPointer<CDynDropList>* pLista : {&m_pDropList, &m_pDropListPrevia}) {
        if (*pLista) {
            // Disconnected first, so that deleting a list cannot set off AlCerrarDropList on a
            // page being taken down.
            disconnect(*pLista, nullptr, &m_receptorListas, nullptr);
            delete pLista->data();
        }
    }
    m_aEditsServTerr.clear();
    m_strServTerr.clear();
    m_pEditProvinciaDependiente = nullptr;
    m_strProvincia.clear();
    m_pEditDependiente = nullptr;
    m_strMaestro.clear();
}

void CTesalView::AlCerrarDropList()
{
    const QString sElegido = m_pDropList ? m_pDropList->GetText() : QString();
    if (ModeloActivo() && m_aEditsServTerr.size() == kEditsServTerr) {
        // Closing on the same office leaves the code edits as they are.
        if (sElegido != m_strServTerr) {
            const QString sServicio =
                TraducirCodigo(sElegido, m_pDocumento->GetNomServTerr(), m_pDocumento->GetCodServTerr());
            QString sCodigo = m_pDocumento->ObtenerCodTerr(sServicio);
            // When no code is found for the chosen office but it is the one the declaration was
            // loaded with, the code loaded with it is used again.
            if (sCodigo.isEmpty() && !sServicio.isEmpty() && sServicio == m_strOficinaCodTerr)
                sCodigo = m_strCodTerrCargado;
            ActualizarCodTerr(sCodigo);
        }
        // Emptied even if nothing changed, so the closing of some later list does not touch these
        // edits.
        m_aEditsServTerr.clear();
        m_strServTerr.clear();
    }
    // An empty text at opening leaves the dependent edit alone, and it stays
    // remembered until the next list replaces it.
    const auto LimpiarDependiente = [&](QPointer<QLineEdit>& pDependiente, QString& sAlAbrir) {
        if (!ModeloActivo() || sAlAbrir.isEmpty() || !pDependiente)
            return;
        // Only a different choice empties the dependent edit: going from A to B clears it, and
        // choosing A again keeps it. In both cases it is then forgotten.
        if (sElegido != sAlAbrir)
            pDependiente->setText(QString());
        pDependiente = nullptr;
        sAlAbrir.clear();
    };
    LimpiarDependiente(m_pEditProvinciaDependiente, m_strProvincia);
    LimpiarDependiente(m_pEditDependiente, m_strMaestro);
}
