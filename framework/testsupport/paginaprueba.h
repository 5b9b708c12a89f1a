#pragma once

#include "formaprueba.h"
#include "view/pagina/tesalview.h"

// Control numbers of the test page.
enum : int {
    IDC_TITULO1 = 101,
    IDC_TITULO2 = 102,
    IDC_NOMBRE = 110,   // box 1, at most 10 characters
    IDC_IMPORTE = 111,  // box 2
    IDC_FECHA = 112,    // box 3, may stay blank
    IDC_EXENTO = 113,   // box 4
    IDC_CERRADA = 114,  // box 5, always closed
    IDC_NOTAS = 120,    // box 6, at the foot of the page
    IDC_LOPD = 130,
};

// A form page with one control of each common kind; it binds its boxes on
// the document's current page and refuses to leave a name of more than ten
// characters, as a page checks a box's length.
class CPaginaForma : public CTesalView
{
    Q_OBJECT
public:
    explicit CPaginaForma(CTesalDoc* pDoc);

    void ModoSoloLectura() override;
    void ModoEdicion() override;
    bool CargarDatos() override;
    bool SalvarDatos() override;
    bool InicializarControlesAyuda() override;
    bool InicializarControlesValidacion() override;

    static const QList<stControlPagina> s_aControles;
    int m_nCargas = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void Habilitar(bool bEdicion);
};

// The test form with page views that have windows: page type "1" is
// printed as copies 0, 1, 2 and 10, type "2" as copy 3.
class CFormaVentanas : public CFormaPrueba
{
public:
    using CFormaPrueba::CFormaPrueba;
    using CTesalDoc::CambiarVista;
    using CTesalDoc::SetModoEdicion;

    IVistaPagina* CrearVistaTipo(const QString& sTipoPag) override;
    bool AsociarTiposEjemplares(stPagina* pPagina) override;

    CPaginaForma* Pagina(int nPagina) const { return static_cast<CPaginaForma*>(GetPagina(nPagina).pVista); }
    void OcultarPagina(int nPagina);
};
