#pragma once

#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "document/tesaldoc.h"
#include "document/vistasinventana.h"

#include <functional>
#include <gtest/gtest.h>

class CFormaPrueba;

// A page view without a window: its "controls" are a map from box to text,
// stored into and loaded from its document's current page.
class CVistaPrueba : public CVistaSinVentana
{
public:
    explicit CVistaPrueba(CFormaPrueba* pDoc) : m_pDoc(pDoc) {}
    ~CVistaPrueba() override;

    bool SalvarDatos() override;
    bool CargarDatos() override;

    CFormaPrueba* m_pDoc;
    QMap<int, QString> m_controles;
    int m_nSalvados = 0;
};

// A small form, model 650A1: page type "1" holds boxes 1 to 3, page type "2"
// boxes 10 to 12; a new declaration has one page of each type.
class CFormaPrueba : public CTesalDoc
{
public:
    CFormaPrueba(CDaoDatabase* pDB = nullptr);

    using CTesalDoc::CrearPagina;
    using CTesalDoc::EliminarPagina;
    using CTesalDoc::GetPagina;
    using CTesalDoc::SetPagina;

    bool CrearEstructPaginas() override;
    IVistaPagina* CrearVistaTipo(const QString& sTipoPag) override;
    QStringList TiposPagina() const override;
    bool AsociarTiposEjemplares(stPagina* pPagina) override;
    void GuardarRegistrosAdicionales() override;

    // Stands for the page windows: makes a page current, with its view, or
    // none with -1.
    void MostrarPagina(int nPagina)
    {
        FijarPaginaActual(nPagina);
        VistaPagina(nPagina);
    }
    CVistaPrueba* Vista(int nPagina) const { return static_cast<CVistaPrueba*>(GetPagina(nPagina).pVista); }
    // Appends a page of that type and occurrence.
    bool AnadirPagina(const QString& sTipo, int nCasRec = 0, bool bVisible = true);

    // Runs inside the save's transaction, after every row is written.
    std::function<void()> m_alGuardarParticipantes;
    static int s_nVistasVivas;
};

// A fresh database with the form's page types and parameters, and a host
// that records what it shows.
struct EntornoDoc : ::testing::Test
{
    EntornoDoc();

    CDaoDatabase& db() { return bd.db(); }
    QString Valor(const QString& sql, const QVariantList& parametros = {});
    QStringList Mensajes() const;
    // Saves a new declaration holding `valor` in box 1 of page 0; its code.
    QString DeclaracionGuardada(const QString& valor = QStringLiteral("uno"));
    // Empties the shipped code lists, for a test that brings its own.
    void SinListasDeCodigos();

    CBaseDatosPrueba bd;
    CAppGrabadora app;
};
