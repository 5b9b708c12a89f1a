/*
 * Backs document tests with a small two-page form whose views keep their controls in a map instead
 * of widgets. A view copies its map into the document's current page on saving and refreshes it
 * from there on loading. CrearVistaTipo and the view's destructor share one static count, which
 * shows whether views are released. The fixture connects the host to its own database and replaces
 * the page types of model 650A1 before a test builds a form.
 */
#include "formaprueba.h"


int CFormaPrueba::s_nVistasVivas = 0;

CVistaPrueba::~CVistaPrueba()
{
    // The matching increment is in CrearVistaTipo, not in the constructor, so a view built
    // directly would leave the count one too low.
    --CFormaPrueba::s_nVistasVivas;
}

bool CVistaPrueba::SalvarDatos()
{
    ++m_nSalvados;
    for (auto it = m_controles.constBegin(); it != m_controles.constEnd(); ++it)
        m_pDoc->SetCasilla(it.key(), it.value());
    return true;
}

bool CVistaPrueba::CargarDatos()
{
    // Only boxes already present as keys are refreshed; an empty map stays empty after a load.
    for (auto it = m_controles.begin(); it != m_controles.end(); ++it)
        *it = m_pDoc->GetCasilla(it.key(), -1);
    return true;
}

CFormaPrueba::CFormaPrueba(CDaoDatabase* pDB)
    : CTesalDoc(pDB)
{
    SetCodModelo(QStringLiteral("650"), QStringLiteral("A1"));
}

bool CFormaPrueba::CrearEstructPaginas()
{
    return CTesalDoc::CrearEstructPaginas() && AnadirPagina(QStringLiteral("1")) && AnadirPagina(QStringLiteral("2"));
}

bool CFormaPrueba::AnadirPagina(const QString& sTipo, int nCasRec, bool bVisible)
{
    // The page count before the insertion is the new page's index: with two pages present, the new
    // one gets 2.
    return CrearPagina(GetNumPaginas(), stPagina(GetNumPaginas(), sTipo, nCasRec, bVisible));
}

QStringList CFormaPrueba::TiposPagina() const
{
    return {QStringLiteral("1"), QStringLiteral("2")};
}

IVistaPagina* CFormaPrueba::CrearVistaTipo(const QString& sTipoPag)
{
    if (!TiposPagina().contains(sTipoPag))
        return nullptr;
    ++s_nVistasVivas;
    return new CVistaPrueba(this);
}

bool CFormaPrueba::AsociarTiposEjemplares(stPagina* pPagina)
{
    pPagina->TipoEjemplar(EJ_ADMINISTRACION);
    pPagina->TipoEjemplar(EJ_BORRADOR);
    return true;
}

void CFormaPrueba::GuardarRegistrosAdicionales()
{
    // The base class goes first, so that the hook finds its rows already written.
    CTesalDoc::GuardarRegistrosAdicionales();
    if (m_alGuardarParticipantes)
        m_alGuardarParticipantes();
}

EntornoDoc::EntornoDoc()
{
    app.m_pDB = &bd.db();
    db().Execute(QStringLiteral("INSERT INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES ('Origen', 'X')"));
    // The form's own page types stand in for the shipped ones of its model.
    db().Execute(QStringLiteral("DELETE FROM PADEMOTIPA WHERE CDMODELO = '650A1'"));
    for (const char* casilla : {"001", "002", "003"})
        db().Execute(QStringLiteral("INSERT INTO PADEMOTIPA VALUES ('650A1', ?, '1')"), {QString::fromLatin1(casilla)});
    for (const char* casilla : {"010", "011", "012"})
        db().Execute(QStringLiteral("INSERT INTO PADEMOTIPA VALUES ('650A1', ?, '2')"), {QString::fromLatin1(casilla)});
}

QString EntornoDoc::Valor(const QString& sql, const QVariantList& parametros)
{
    return bd.Valor(sql, parametros);
}

void EntornoDoc::SinListasDeCodigos()
{
    db().Execute(QStringLiteral("DELETE FROM PACONCOD"));
}

QStringList EntornoDoc::Mensajes() const
{
    QStringList textos;
    for (const auto& m : app.m_mensajes)
        textos << m.texto;
    return textos;
}

QString EntornoDoc::DeclaracionGuardada(const QString& valor)
{
    CFormaPrueba doc;
    // EXPECT is used because ASSERT cannot return from a function with a result; after a failure
    // the code is still returned.
    EXPECT_TRUE(doc.NuevosDatos("1", "1", "2024", ""));
    doc.SetCasilla(1, 0, valor);
    EXPECT_TRUE(doc.SalvarDatos());
    return doc.GetCodDeclar();
}
