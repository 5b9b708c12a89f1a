// What makes a declaration count as changed, so that closing it asks to
// save: a box the user changed on the page shown, and nothing the form
// derives from the others, nor anything a read-only page shows.
#include "formaprueba.h"

#include "foundation/constantes.h"

namespace {

// The test form with a total on its second page that its replication
// computes from box 1 of the first.
class CFormaConTotal : public CFormaPrueba
{
public:
    bool ReplicarDatos() override
    {
        SetCasilla(12, 1, GetCasilla(1, 0) + QStringLiteral(" en total"));
        return CFormaPrueba::ReplicarDatos();
    }
};

using Modificado = EntornoDoc;

} // namespace

TEST_F(Modificado, LoQueLaReplicacionCalculaNoEsUnCambio)
{
    const QString sCodigo = DeclaracionGuardada();
    CFormaConTotal doc;
    ASSERT_TRUE(doc.CargarDatos(sCodigo, true, false));
    doc.MostrarPagina(0);
    doc.Vista(0)->m_controles = {{1, QStringLiteral("uno")}};

    // Computed anew on every question, the total is stored for the next
    // save but changes nothing of the user's.
    EXPECT_FALSE(doc.EstaModificado());
    EXPECT_EQ(doc.GetCasilla(12, 1), QStringLiteral("uno en total"));
    EXPECT_TRUE(doc.ReplicarSinModificar());
    EXPECT_FALSE(doc.EstaModificado());

    // A box the user changes is, and so is what follows from it.
    doc.Vista(0)->m_controles = {{1, QStringLiteral("dos")}};
    EXPECT_TRUE(doc.EstaModificado());
    EXPECT_EQ(doc.GetCasilla(12, 1), QStringLiteral("dos en total"));
}

TEST_F(Modificado, UnaPaginaDeSoloLecturaNoGuardaNadaYNoPregunta)
{
    const QString sCodigo = DeclaracionGuardada();
    db().Execute(QStringLiteral("UPDATE FUDECLAR SET CDESTADO = ? WHERE CDDECLAR = ?"), {CONST_ESTADO_1, sCodigo});
    CFormaConTotal doc;
    ASSERT_TRUE(doc.CargarDatos(sCodigo, true, false));
    ASSERT_FALSE(doc.EsModoEdicion());
    doc.MostrarPagina(0);
    // What the page shows differs from the box; read-only, it is not taken.
    doc.Vista(0)->m_controles = {{1, QStringLiteral("otro")}};

    EXPECT_FALSE(doc.EstaModificado());
    EXPECT_EQ(doc.Vista(0)->m_nSalvados, 0);
    EXPECT_EQ(doc.GetCasilla(1, 0), QStringLiteral("uno"));
}
