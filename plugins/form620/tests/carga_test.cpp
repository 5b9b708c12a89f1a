// Cavrel as the host reaches it: loaded at run time through the loader,
// never linked.
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "document/tesaldoc.h"
#include "foundation/cargadormodelos.h"

#include <gtest/gtest.h>
#include <memory>

TEST(CargaCavrel, ElCargadorDaLaInformacionDelModeloYSusDocumentos)
{
    CBaseDatosPrueba bd;
    CAppGrabadora app;
    app.m_pDB = &bd.db();

    QString error;
    const CModuloModelo* cavrel =
        CCargadorModelos::Cargar(CCargadorModelos::RutaEnPrograma(QStringLiteral("libCavrel.so")), &error);
    ASSERT_NE(cavrel, nullptr) << qPrintable(error);

    QString codigo, version, descripcion, etiqueta;
    EXPECT_TRUE(cavrel->ModInfo(codigo, version, descripcion, etiqueta));
    EXPECT_EQ(QStringList({codigo, version, descripcion, etiqueta}),
              QStringList({"620", "A3", "Impto. TP y AJD. Autoliquidación Medios de Transporte Usados.",
                           "DEVENGO;620A3.1"}));

    const std::unique_ptr<CTesalDoc> doc(cavrel->CrearModelo());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetCodModelo(), QStringLiteral("620A3"));
    ASSERT_TRUE(doc->NuevosDatos(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2008"), QString()));
    ASSERT_TRUE(doc->CrearAnexo());
    EXPECT_EQ(doc->GetNumPaginas(), 3);
    doc->SetCasilla(10, 0, QStringLiteral("11111111H"));
    EXPECT_TRUE(doc->SalvarDatos());
    // The payload comes from the form's own override: the accrual date in
    // its head, the signature place near its end.
    const QString sCodigo = doc->GenerarCodigoPDF417(0);
    EXPECT_TRUE(sCodigo.contains(QStringLiteral("#0###05/03/2008#"))) << qPrintable(sCodigo);
    EXPECT_TRUE(sCodigo.contains(QStringLiteral("#VARDEL a#"))) << qPrintable(sCodigo);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
