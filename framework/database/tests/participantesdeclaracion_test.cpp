/*
 * Checks how CParticipantesDeclaracion looks up the participants of one declaration in PAINTERVIN,
 * and what it does when the table no longer has the columns it needs. The fixture gives each test
 * its own database and an application object whose m_pDB points at it. A test stores rows, builds
 * the object for declaration D1, then compares the code a lookup returns with the row left current
 * in m_pIntervSet, as both are open to callers. Messages to the user gather in m_mensajes: a plain
 * miss must add none, a database error must.
 */
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "database/participantesdeclaracion.h"
#include "foundation/constantes.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>

// Texts read as texts in the failure messages.
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

namespace {

// Filas spreads these on purpose: kNif1 is in the book and in D2 but not in D1, kNif2 has two rows
// in D1, and kNif3 has one.
const QString kNif1 = QStringLiteral("11111111H");
const QString kNif2 = QStringLiteral("22222222J");
const QString kNif3 = QStringLiteral("33333333P");
const QString kTextoVersion = QStringLiteral(
    "La base de datos de usuario es de una versión anterior al programa. Por favor, revise la instalación");

class ParticipantesDeclaracion : public ::testing::Test
{
protected:
    ParticipantesDeclaracion() { app.m_pDB = &bd.db(); }

    // One PAINTERVIN row; `decl` and `rol` null for a book row.
    void Fila(const QString& codigo, const QVariant& decl, const QVariant& rol, const QString& nif,
              const QString& nombre)
    {
        // The phone is derived from the code, so it tells which row was read: code 000000003 gives
        // 900000003.
        bd.Sql(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, CDROL, DENIF, DENOMBRE, DETLF) "
                                       "VALUES (?, ?, ?, ?, ?, ?)"),
                        {codigo, decl, rol, nif, nombre, QStringLiteral("9") + codigo.right(8)});
    }
    // The book, a declaration D1 of three rows and another declaration.
    void Filas(const QString& sSep)
    {
        // arg() replaces every %1, so with # the stored name is LIBRO#UNO#ANA. The null
        // declaration is what marks a book row.
        Fila(QStringLiteral("000000001"), {}, {}, kNif1, QStringLiteral("LIBRO%1UNO%1ANA").arg(sSep));
        // Rows 2 and 3 share the role, so a lookup by role has to choose; rows 2 and 4 share the
        // NIF and the name.
        Fila(QStringLiteral("000000002"), QStringLiteral("D1"), CONST_ROL_SUJETO_PASIVO, kNif2,
             QStringLiteral("GARCIA%1LOPEZ%1EVA").arg(sSep));
        Fila(QStringLiteral("000000003"), QStringLiteral("D1"), CONST_ROL_SUJETO_PASIVO, kNif3,
             QStringLiteral("RUIZ%1PEREZ%1LUIS").arg(sSep));
        Fila(QStringLiteral("000000004"), QStringLiteral("D1"), CONST_ROL_PRESENTADOR, kNif2,
             QStringLiteral("GARCIA%1LOPEZ%1EVA").arg(sSep));
        Fila(QStringLiteral("000000005"), QStringLiteral("D2"), CONST_ROL_CAUSANTE, kNif1,
             QStringLiteral("LIBRO%1UNO%1ANA").arg(sSep));
    }
    // Whether the user was told exactly `n` times, each time that text.
    bool Dicho(qsizetype n, const QString& sTexto) const
    {
        // The size is compared first because all_of is true for an empty list and would hide a
        // missing message.
        return app.m_mensajes.size() == n && std::all_of(app.m_mensajes.begin(), app.m_mensajes.end(),
                                                         [&](const auto& m) { return m.texto == sTexto; });
    }

    // Declared before app, so it is built first and destroyed last: the pointer kept in app.m_pDB
    // stays valid for as long as app lives.
    CBaseDatosPrueba bd;
    CAppGrabadora app;
};

// One lookup and the code it must give; the same code is expected in the current row.
struct CasoBusqueda
{
    const char* nombre;
    std::function<QString(CParticipantesDeclaracion&)> buscar;
    QString sCodigo; // empty: no row of D1 matches
};

} // namespace

TEST_F(ParticipantesDeclaracion, CadaBusquedaDejaSuFilaActualOTodasLasColumnasVacias)
{
    Filas(QStringLiteral("#"));
    // In the first case the name OTRO matches no row, yet the NIF alone finds row 3. The text with
    // quotes must be compared as a plain value; if it became part of the statement, its OR would
    // match every row.
    const CasoBusqueda casos[] = {
        {"PorNif", [](auto& p) { return p.LocalizarIntervinienteDecl(kNif3, QStringLiteral("OTRO")); },
         QStringLiteral("000000003")},
        {"PorNifSoloEnElLibroYEnOtraDeclaracion", [](auto& p) { return p.LocalizarIntervinienteDecl(kNif1, {}); }, {}},
        {"PorNifComoTextoDeSentencia",
         [](auto& p) { return p.LocalizarIntervinienteDecl(QStringLiteral("x' OR '1'='1"), {}); }, {}},
        {"PorRolElPrimeroDeDos", [](auto& p) { return p.LocalizarIntervinientesDecl(CONST_ROL_SUJETO_PASIVO); },
         QStringLiteral("000000002")},
        {"PorRolDeOtraDeclaracion", [](auto& p) { return p.LocalizarIntervinientesDecl(CONST_ROL_CAUSANTE); }, {}},
        {"PorNombreMostrado",
         [](auto& p) { return p.LocalizarIntervinientesDeclFromNombre(QStringLiteral("RUIZ PEREZ LUIS")); },
         QStringLiteral("000000003")},
        {"PorNombreGuardadoConSusSeparadores",
         [](auto& p) { return p.LocalizarIntervinientesDeclFromNombre(QStringLiteral("RUIZ#PEREZ#LUIS")); }, {}},
        {"PorNombreDelLibro",
         [](auto& p) { return p.LocalizarIntervinientesDeclFromNombre(QStringLiteral("LIBRO UNO ANA")); }, {}},
    };
    CParticipantesDeclaracion participantes(&bd.db(), QStringLiteral("D1"));
    for (const CasoBusqueda& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A row left current by the lookup before must not show through.
        participantes.LocalizarIntervinienteDecl(kNif2, {});
        EXPECT_EQ(caso.buscar(participantes), caso.sCodigo);
        const CIntervSet& fila = *participantes.m_pIntervSet;
        // The result and the recordset are checked apart: a right code with a stale row, or the
        // reverse, would mislead a caller that goes on to read the other columns.
        EXPECT_EQ(fila.m_CDINTERVIN, caso.sCodigo);
        EXPECT_EQ(fila.m_DETLF, caso.sCodigo.isEmpty() ? QString() : QStringLiteral("9") + caso.sCodigo.right(8));
        if (caso.sCodigo.isEmpty()) {
            EXPECT_TRUE(fila.m_DENIF.isEmpty());
            EXPECT_TRUE(fila.m_DENOMBRE.isEmpty());
        }
    }
    // The filter stays as the lookup left it: read again, the same row.
    participantes.LocalizarIntervinienteDecl(kNif3, {});
    participantes.m_pIntervSet->Requery();
    EXPECT_EQ(participantes.m_pIntervSet->m_CDINTERVIN, QStringLiteral("000000003"));
    // Gives the name as stored, separators included, unlike the lookup by name, which expects
    // spaces.
    EXPECT_EQ(participantes.LocalizarNombreIntervinienteDecl(CONST_ROL_PRESENTADOR),
              QStringLiteral("GARCIA#LOPEZ#EVA"));
    // Bound to its declaration: none finds nothing of any declaration.
    CParticipantesDeclaracion ninguna(&bd.db(), QString());
    EXPECT_EQ(ninguna.LocalizarIntervinientesDecl(CONST_ROL_SUJETO_PASIVO), QString());
    // The book row of kNif1 has a null declaration too, but an object built with a null
    // declaration must not take that as a match.
    EXPECT_EQ(ninguna.LocalizarIntervinienteDecl(kNif1, {}), QString());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(ParticipantesDeclaracion, ElNombreMostradoSigueAlSeparadorDeCamposVigente)
{
    // OR REPLACE makes this work whether or not the parameter already has a row.
    bd.Sql(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, '$')"),
                    {CONST_CPSEPCAM});
    Filas(QStringLiteral("$"));
    CParticipantesDeclaracion participantes(&bd.db(), QStringLiteral("D1"));
    EXPECT_EQ(participantes.LocalizarIntervinientesDeclFromNombre(QStringLiteral("GARCIA LOPEZ EVA")),
              QStringLiteral("000000002"));
    EXPECT_EQ(participantes.m_pIntervSet->m_DENIF, kNif2);

    // Changed under the same object: the next lookup reads it again.
    bd.Sql(QStringLiteral("UPDATE PAPARSIS SET CDVALOR = 'E' WHERE CDPARSIS = ?"), {CONST_CPSEPCAM});
    EXPECT_EQ(participantes.LocalizarIntervinientesDeclFromNombre(QStringLiteral("GARCIA LOPEZ EVA")), QString());
    // With E as separator every E in the stored GARCIA$LOPEZ$EVA is shown as a space and $ is an
    // ordinary character, which gives GARCIA$LOP Z$ VA.
    EXPECT_EQ(participantes.LocalizarIntervinientesDeclFromNombre(QStringLiteral("GARCIA$LOP Z$ VA")),
              QStringLiteral("000000002"));
}

TEST_F(ParticipantesDeclaracion, UnErrorDeLaBaseSeMuestraTraducidoYLaOperacionDaSuFallo)
{
    Filas(QStringLiteral("#"));
    // Stands for a database older than the program: the rows are intact, but a statement that
    // names DETLF fails.
    bd.Sql(QStringLiteral("ALTER TABLE PAINTERVIN RENAME COLUMN DETLF TO DETLF_ANTIGUO"));
    CParticipantesDeclaracion participantes(&bd.db(), QStringLiteral("D1"));
    // The constructor already tries to open the set, so the first message comes before any lookup.
    EXPECT_FALSE(participantes.m_pIntervSet->IsOpen());
    EXPECT_TRUE(Dicho(1, kTextoVersion));

    EXPECT_EQ(participantes.LocalizarIntervinienteDecl(kNif2, {}), QString());
    EXPECT_TRUE(participantes.m_pIntervSet->m_DENOMBRE.isEmpty());
    EXPECT_EQ(participantes.LocalizarIntervinientesDeclFromNombre(QStringLiteral("GARCIA LOPEZ EVA")), QString());
    // Gives no result to check; its failure shows in the message count and in the rows still
    // present at the end.
    participantes.EliminarIntervinienteDecl(kNif2, {}, QString());
    EXPECT_FALSE(participantes.CopiarRegistros(QStringLiteral("D1"), QStringLiteral("D3"), {kNif2}, {},
                                               {CONST_ROL_SUJETO_PASIVO}));
    // One message from the constructor and four from the two lookups, the deletion and the copy.
    EXPECT_TRUE(Dicho(5, kTextoVersion));
    // CDDECLAR was not renamed, so this count still runs; three means the failed deletion removed
    // nothing.
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT COUNT(*) FROM PAINTERVIN WHERE CDDECLAR = 'D1'")), QStringLiteral("3"));
}
