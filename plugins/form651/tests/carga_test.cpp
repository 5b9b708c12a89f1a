// Miltra as the host reaches it: loaded at run time through the loader,
// never linked.
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "document/tesaldoc.h"
#include "foundation/cargadormodelos.h"

#include <gtest/gtest.h>
#include <memory>

// Follows the host's whole path in one go: load the library, read its module texts, create a
// document through it, fill it in and save it.
TEST(CargaMiltra, ElCargadorDaLaInformacionDelModeloYSusDocumentos)
{
    CBaseDatosPrueba bd;
    CAppGrabadora app;
    // The application holds a bare pointer to the database, so bd is declared first and destroyed
    // after app.
    app.m_pDB = &bd.db();

    QString error;
    const CModuloModelo* miltra =
        CCargadorModelos::Cargar(CCargadorModelos::RutaEnPrograma(QStringLiteral("libMiltra.so")), &error);
    ASSERT_NE(miltra, nullptr) << qPrintable(error);

    QString codigo, version, descripcion, etiqueta;
    EXPECT_TRUE(miltra->ModInfo(codigo, version, descripcion, etiqueta));
    EXPECT_EQ(QStringList({codigo, version, descripcion, etiqueta}),
              QStringList({"651", "A2", "Impto. s/ Suc. y Don. Autoliquidación Donaciones.", "DEVENGO;651A2.1"}));

    // The caller owns the new document. Declared last, it is destroyed while app and bd still
    // exist.
    const std::unique_ptr<CTesalDoc> doc(miltra->CrearModelo());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetCodModelo(), QStringLiteral("651A2"));
    ASSERT_TRUE(doc->NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2023"), QString()));
    EXPECT_EQ(doc->GetNumPaginas(), 2);
    EXPECT_EQ(doc->GetCasilla(35, 0), QStringLiteral("05/03/2023"));
    EXPECT_TRUE(doc->SalvarDatos());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
