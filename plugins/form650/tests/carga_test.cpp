// Sorvik as the host and the other plug-ins reach it: loaded at run time
// through the loader, never linked.
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "document/tesaldoc.h"
#include "foundation/cargadormodelos.h"

#include <gtest/gtest.h>
#include <memory>

TEST(CargaSorvik, ElCargadorDaLaInformacionDelModeloYSusDocumentos)
{
    CBaseDatosPrueba bd;
    CAppGrabadora app;
    app.m_pDB = &bd.db();

    QString error;
    const CModuloModelo* sorvik =
        CCargadorModelos::Cargar(CCargadorModelos::RutaEnPrograma(QStringLiteral("libSorvik.so")), &error);
    ASSERT_NE(sorvik, nullptr) << qPrintable(error);

    QString codigo, version, descripcion, etiqueta;
    EXPECT_TRUE(sorvik->ModInfo(codigo, version, descripcion, etiqueta));
    EXPECT_EQ(QStringList({codigo, version, descripcion, etiqueta}),
              QStringList({"650", "A1", "Impto. s/ Suc. y Don. Autoliquidación Sucesiones.", "DEVENGO"}));

    const std::unique_ptr<CTesalDoc> doc(sorvik->CrearModelo());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetCodModelo(), QStringLiteral("650A1"));
    ASSERT_TRUE(doc->NuevosDatos(QString(), QString(), QString(), QString()));
    EXPECT_EQ(doc->GetNumPaginas(), 2);
    doc->SetCasilla(1, 0, QStringLiteral("11111111H"));
    EXPECT_TRUE(doc->SalvarDatos());
    // The payload comes from the form's own override.
    EXPECT_TRUE(doc->GenerarCodigoPDF417(0).endsWith(QStringLiteral("##"))) << qPrintable(doc->GenerarCodigoPDF417(0));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
