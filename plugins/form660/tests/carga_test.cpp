// Pelvan as the host reaches it: loaded at run time through the loader,
// never linked.
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "document/tesaldoc.h"
#include "foundation/cargadormodelos.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

const CModuloModelo* CargarPelvan()
{
    QString error;
    const CModuloModelo* pelvan =
        CCargadorModelos::Cargar(CCargadorModelos::RutaEnPrograma(QStringLiteral("libPelvan.so")), &error);
    EXPECT_NE(pelvan, nullptr) << qPrintable(error);
    return pelvan;
}

// The page types in page order, read by showing each page in turn (the
// pages have no windows).
QStringList Tipos(CTesalDoc& doc)
{
    doc.InicializarPaginas(nullptr);
    QStringList tipos;
    for (int n = 0; n < doc.GetNumPaginas(); ++n)
        tipos << (doc.IrPagina(n) ? doc.GetTipoPaginaAct() : QStringLiteral("?"));
    doc.FinalizarPaginas();
    return tipos;
}

} // namespace

TEST(CargaPelvan, ElHostEncuentraElModeloEntreLosConocidos)
{
    const QList<stModeloCargado> modelos = CCargadorModelos::CargarModelos(
        QCoreApplication::applicationDirPath(), {QStringLiteral("libPelvan.so")});
    ASSERT_EQ(modelos.size(), 1);
    EXPECT_EQ(QStringList({modelos[0].sCodigo, modelos[0].sVersion, modelos[0].sDescripcion,
                           modelos[0].sEtiquetaFecha}),
              QStringList({"A65", "A1", "Impto. s/ Suc. y Don. Autoliquidación Sucesiones.", "DEVENGO"}));
    EXPECT_EQ(modelos[0].Clave(), QStringLiteral("A65A1"));
    EXPECT_TRUE(CCargadorModelos::BibliotecasConocidas().contains(QStringLiteral("libPelvan.so")));
}

TEST(CargaPelvan, UnaDeclaracionSeGuardaYSeVuelveALeerConSusPaginasYCasillas)
{
    CBaseDatosPrueba bd;
    CAppGrabadora app;
    app.m_pDB = &bd.db();
    const CModuloModelo* pelvan = CargarPelvan();
    ASSERT_NE(pelvan, nullptr);
    const QStringList paginas = {"1", "2A", "2B", "3A", "3B", "4", "5", "6", "7", "8", "9", "10"};

    QString codigo;
    {
        const std::unique_ptr<CTesalDoc> doc(pelvan->CrearModelo());
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->GetCodModelo(), QStringLiteral("A65A1"));
        ASSERT_TRUE(doc->NuevosDatos(QString(), QString(), QString(), QString()));
        ASSERT_EQ(doc->GetNumPaginas(), 12);
        doc->SetCasilla(0, 0, QStringLiteral("07/03/2009"));
        doc->SetCasilla(8754, 0, QStringLiteral("1"));
        doc->SetCasilla(91, 0, QStringLiteral("REF-7"));
        doc->SetCasilla(188, 0, QStringLiteral("06"));
        ASSERT_TRUE(doc->SalvarDatos());
        codigo = doc->GetCodDeclar();
        // A privative urban property in the region and a privative other
        // good, which the open copies into annexes 2A and 5.
        bd.Fila(QStringLiteral("FUBIEURB"), {"CDDECLAR", "NUMORDEN", "CDPROVIN", "CDCARACTER", "DEVALDEC"},
                {codigo, 1, QStringLiteral("28"), QStringLiteral("P"), 1000.0});
        bd.Fila(QStringLiteral("FUBIEOBD"), {"CDDECLAR", "NUMORDEN", "CDCARACTER", "DEVALDEC"},
                {codigo, 1, QStringLiteral("P"), 5.0});
        EXPECT_EQ(Tipos(*doc), paginas);
    }
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT COUNT(*) FROM FUESTRUDE WHERE CDDECLAR = ?"), {codigo}),
              QStringLiteral("12"));

    const std::unique_ptr<CTesalDoc> doc(pelvan->CrearModelo());
    ASSERT_TRUE(doc->CargarDatos(codigo, true, false));
    EXPECT_EQ(Tipos(*doc), paginas);
    EXPECT_EQ(doc->GetTag(), QStringLiteral("1;REF-7"));
    EXPECT_EQ(doc->FechaDevengo(), QDateTime(QDate(2009, 3, 7), QTime(0, 0)));
    EXPECT_EQ(doc->GetCasilla(188, 0), QStringLiteral("06"));
    EXPECT_EQ(doc->GetCasilla(2415, 1), QStringLiteral("1.000,00"));
    EXPECT_EQ(doc->GetCasilla(3050, 6), QStringLiteral("5,00"));
    // What is printed follows the boxes read back: annex 2A and annex 5 have
    // data, annex 2B has none.
    EXPECT_TRUE(doc->TieneDatos(1));
    EXPECT_FALSE(doc->TieneDatos(2));
    EXPECT_TRUE(doc->TieneDatos(6));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
