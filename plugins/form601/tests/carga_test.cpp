// Dorsen as the host reaches it: loaded at run time through the loader,
// never linked.
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "document/tesaldoc.h"
#include "foundation/cargadormodelos.h"

#include <gtest/gtest.h>
#include <memory>

// Runs the plugin from loading to storage: the loader returns the module, the module describes
// itself and creates documents, and one document saves what another reads back.
TEST(CargaDorsen, ElCargadorDaLaInformacionDelModeloYSusDocumentos)
{
    // Declared before app so that it is destroyed after it: app holds a pointer to this database.
    CBaseDatosPrueba bd;
    CAppGrabadora app;
    app.m_pDB = &bd.db();

    QString error;
    const CModuloModelo* dorsen =
        CCargadorModelos::Cargar(CCargadorModelos::RutaEnPrograma(QStringLiteral("libDorsen.so")), &error);
    ASSERT_NE(dorsen, nullptr) << qPrintable(error);

    QString codigo, version, descripcion, etiqueta;
    EXPECT_TRUE(dorsen->ModInfo(codigo, version, descripcion, etiqueta));
    EXPECT_EQ(QStringList({codigo, version, descripcion, etiqueta}),
              QStringList({"601", "A1", "Impto. TP y AJD. Autoliquidación Actos Jurídicos Doc", "DEVENGO"}));

    // With the shipped rows a new declaration opens, saves and loads again.
    const std::unique_ptr<CTesalDoc> doc(dorsen->CrearModelo());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetCodModelo(), QStringLiteral("601A1"));
    // Day and month come without leading zeros, and box 31 still reads 05/03/2024 below.
    ASSERT_TRUE(doc->NuevosDatos(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2024"),
                                 QStringLiteral("1")));
    EXPECT_EQ(doc->GetNumPaginas(), 2);
    doc->SetCasilla(37, 0, QStringLiteral("AJG"));
    ASSERT_TRUE(doc->SalvarDatos());
    // A second document, so the values checked must come from the database and not from the first
    // one's memory.
    const std::unique_ptr<CTesalDoc> otro(dorsen->CrearModelo());
    ASSERT_TRUE(otro->CargarDatos(doc->GetCodDeclar(), true, false));
    EXPECT_EQ(otro->GetCasilla(31, 0), QStringLiteral("05/03/2024"));
    EXPECT_EQ(otro->GetCasilla(37, 0), QStringLiteral("AJG"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
