/*
 * Runs the participants service against a real test database: a test stores rows with the fixture
 * helpers, builds a CServicio for one declaration, calls it, then checks the answer, the rows left
 * in the table and the messages collected in app. CServicio opens up the protected members and can
 * fix the codes that the next draws give. The service keeps a current row in m_pIntervSet, so
 * deletions and the time-stamp guard need LocalizarInterviniente first. The guard also works from
 * m_TimeStamp and m_nModoEdicion, which the tests set by hand before calling it.
 */
#include "participantesprueba.h"

#include "database/sellotiempo.h"
#include "dialogs/participants/intervienecomodlg.h"
#include "dialogs/participants/mtointervdlg.h"
#include "foundation/constantes.h"

#include <QSqlRecord>

namespace {

const QString kSujetoPasivo = CONST_ROL_SUJETO_PASIVO;
const QString kPresentador = CONST_ROL_PRESENTADOR;
const QString kNif1 = QStringLiteral("11111111H");
const QString kNif2 = QStringLiteral("22222222J");
// Compared word for word with the message shown on a refused deletion, so a change of wording
// there has to be repeated here.
const QString kTextoMaquinas = QStringLiteral(
    "Existen máquinas asociadas al interviniente. Elimine éstas antes de dar de baja el interviniente.");

// The service with what the window's flows reach, and draws a test can fix.
class CServicio : public CMtoIntervDlg
{
public:
    using CMtoIntervDlg::CMtoIntervDlg;
    using CMtoIntervDlg::BD_a_ListaRoles;
    using CMtoIntervDlg::BD_a_ListaRolesPreexistentes;
    using CMtoIntervDlg::m_pIntervieneComo;
    using CMtoIntervDlg::EliminarRegistroActual;
    using CMtoIntervDlg::GetCodigoInterv;
    using CMtoIntervDlg::GetTimeStamp;
    using CMtoIntervDlg::LocalizarInterviniente;
    using CMtoIntervDlg::LocalizarIntervinienteBD;
    using CMtoIntervDlg::LocalizarIntervinienteDecl;
    using CMtoIntervDlg::m_nModoEdicion;
    using CMtoIntervDlg::m_TimeStamp;
    using CMtoIntervDlg::ObtSiguienteNumOrden;
    using CMtoIntervDlg::PuedoActualizarTimeStamp;

    // Codes the next draws give before the table's own rule.
    QStringList m_aCodigosFijados;

protected:
    // The draw is replaced here so that a test can force a code that is already taken.
    QString CodigoNuevo() override
    {
        // Fixed codes are used up in order. Once the list is empty the real rule answers, so a
        // retry after a fixed code that was taken gets a fresh one.
        return m_aCodigosFijados.isEmpty() ? CMtoIntervDlg::CodigoNuevo() : m_aCodigosFijados.takeFirst();
    }
};

class MtoInterv : public CParticipantesTest
{
protected:
    // Builds a service for one declaration, D1 unless told otherwise. Tests on rows of the book,
    // which have no declaration, pass an empty string.
    CServicio Servicio(const QString& decl = QStringLiteral("D1"))
    {
        return CServicio(QStringLiteral("651A2"), decl, QDateTime::currentDateTime());
    }

    // Gives the participant one machine, which is enough to block its deletion.
    void Maquina(const QString& codigo)
    {
        Sql(QStringLiteral("INSERT INTO FUMAQUINA (CDINTERVIN, NUMAUTOR) VALUES (?, 'AUT-1')"), {codigo});
    }

    // Every column of a row but the three a copy writes itself.
    QStringList Copiables(const QString& codigo)
    {
        QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT * FROM PAINTERVIN WHERE CDINTERVIN = ?"), {codigo});
        QStringList valores;
        // A code without a row gives an empty list, and two empty lists compare equal, so a caller
        // must also check that the row exists.
        if (!q.next())
            return valores;
        // The columns are taken from the query itself, so a column added to the table later joins
        // the comparison without a change here.
        for (int i = 0; i < q.record().count(); ++i) {
            const QString nombre = q.record().fieldName(i);
            // NULL is written out as a word because toString() would give the same empty text for
            // NULL and for an empty string.
            if (nombre != u"CDINTERVIN" && nombre != u"CDDECLAR" && nombre != u"NUMORDEN")
                valores << nombre + u'=' + (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        }
        return valores;
    }
};

} // namespace

// ---- Codes and order numbers ---------------------------------------------------------------

TEST_F(MtoInterv, CodigoSiguienteSobreTodaLaTablaYNumeroDeOrden)
{
    // With no rows at all, both the codes and the order numbers start at 1.
    CServicio vacio = Servicio();
    EXPECT_EQ(vacio.GetCodigoInterv(), QStringLiteral("000000001"));
    EXPECT_EQ(vacio.ObtSiguienteNumOrden(), 1);

    // The next code comes from the highest numeric one in any declaration or the book: 7 and 12
    // give 13. X00000099 does not count, although its digits are higher.
    Interviniente(QStringLiteral("000000007"), {}, {}, kNif1);
    Interviniente(QStringLiteral("000000012"), QStringLiteral("D2"), kSujetoPasivo, kNif1, QString(), 9);
    Interviniente(QStringLiteral("X00000099"), QStringLiteral("D1"), kPresentador, kNif2);
    CServicio svc = Servicio();
    EXPECT_EQ(svc.GetCodigoInterv(), QStringLiteral("000000013"));
    // Rows without a number count as none; another declaration's do not count.
    EXPECT_EQ(svc.ObtSiguienteNumOrden(), 1);
    // Order numbers 2 and 5 give 6: the next number follows the highest one and does not fill the
    // gap at 3.
    Interviniente(QStringLiteral("000000014"), QStringLiteral("D1"), kSujetoPasivo, kNif1, QString(), 2);
    Interviniente(QStringLiteral("000000015"), QStringLiteral("D1"), kSujetoPasivo, kNif2, QString(), 5);
    EXPECT_EQ(svc.ObtSiguienteNumOrden(), 6);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// ---- Lookups -------------------------------------------------------------------------------

TEST_F(MtoInterv, BusquedasEnLaDeclaracion)
{
    // Empty declaration and role make this a row of the book. The NIF of the second row is
    // repeated in D2, so a lookup that ignored the declaration could answer with 000000004.
    Interviniente(QStringLiteral("000000001"), {}, {}, kNif1, QStringLiteral("LIBRO#UNO#ANA"));
    Interviniente(QStringLiteral("000000002"), QStringLiteral("D1"), kSujetoPasivo, kNif2,
                  QStringLiteral("GARCIA#LOPEZ#EVA"));
    Interviniente(QStringLiteral("000000003"), QStringLiteral("D1"), kSujetoPasivo, QStringLiteral("33333333P"),
                  QStringLiteral("RUIZ#PEREZ#LUIS"));
    Interviniente(QStringLiteral("000000004"), QStringLiteral("D2"), kPresentador, kNif2,
                  QStringLiteral("GARCIA#LOPEZ#EVA"));
    CServicio svc = Servicio();

    EXPECT_EQ(svc.LocalizarIntervinienteDecl(kNif2, QString()), QStringLiteral("000000002"));
    EXPECT_EQ(svc.m_pIntervSet->m_DENOMBRE, QStringLiteral("GARCIA#LOPEZ#EVA"));
    // Only in the book: no code, and the columns read as empty.
    EXPECT_EQ(svc.LocalizarIntervinienteDecl(kNif1, QString()), QString());
    EXPECT_TRUE(svc.m_pIntervSet->m_DENOMBRE.isEmpty());
    EXPECT_TRUE(svc.m_pIntervSet->m_DENIF.isEmpty());

    // Two holders of the role: the first in the current sort.
    EXPECT_EQ(svc.LocalizarIntervinientesDecl(kSujetoPasivo), QStringLiteral("000000002"));
    // The new sort takes effect at the next lookup, without reopening anything here: descending by
    // name, RUIZ comes before GARCIA, so the answer changes from 000000002 to 000000003.
    svc.m_pIntervSet->m_strSort = QStringLiteral("[DENOMBRE] DESC");
    EXPECT_EQ(svc.LocalizarIntervinientesDecl(kSujetoPasivo), QStringLiteral("000000003"));
    EXPECT_EQ(svc.LocalizarNombreIntervinienteDecl(kSujetoPasivo), QStringLiteral("RUIZ#PEREZ#LUIS"));
    // The role narrows the search by NIF: kNif2 is in D1, but it holds this role only in D2.
    EXPECT_EQ(svc.LocalizarIntervinienteDecl(kNif2, QString(), kPresentador), QString());

    // The name is given with spaces and still matches the stored one, whose parts are separated by
    // #.
    EXPECT_EQ(svc.LocalizarIntervinientesDeclFromNombre(QStringLiteral("GARCIA LOPEZ EVA")),
              QStringLiteral("000000002"));
    EXPECT_EQ(svc.LocalizarIntervinientesDeclFromNombre(QStringLiteral("LIBRO UNO ANA")), QString());
    EXPECT_TRUE(svc.m_pIntervSet->IsEOF());

    EXPECT_EQ(svc.LocalizarIntervinienteBD(kNif1, QString(), QString()), QStringLiteral("000000001"));
    // The last argument leaves a row out of the search. Excluding 000000001, the one row with this
    // NIF, leaves nothing to find.
    EXPECT_EQ(svc.LocalizarIntervinienteBD(kNif1, QString(), QStringLiteral("000000001")), QString());

    // Values never become statement text.
    EXPECT_EQ(svc.LocalizarIntervinienteDecl(QStringLiteral("x' OR '1'='1"), QString()), QString());
    // Without a declaration nothing of any declaration is found.
    CServicio libro = Servicio(QString());
    EXPECT_EQ(libro.LocalizarIntervinientesDecl(kSujetoPasivo), QString());
    EXPECT_EQ(libro.LocalizarIntervinienteDecl(kNif2, QString()), QString());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(MtoInterv, ConElConjuntoSinAbrirLasOperacionesFallanComoAlConstruir)
{
    Interviniente(QStringLiteral("000000002"), QStringLiteral("D1"), kSujetoPasivo, kNif2);
    // Renaming one column the recordset needs is enough to make its opening fail, which stands for
    // a database with an older structure.
    Sql(QStringLiteral("ALTER TABLE PAINTERVIN RENAME COLUMN DETLF TO DETLF_ANTIGUO"));
    const QString anterior = QStringLiteral(
        "La base de datos de usuario es de una versión anterior al programa. Por favor, revise la instalación");
    CServicio svc = Servicio();
    EXPECT_FALSE(svc.m_pIntervSet->IsOpen());
    EXPECT_EQ(Textos(), QStringList{anterior});
    EXPECT_EQ(svc.LocalizarIntervinienteDecl(kNif2, QString()), QString());
    // Zero tells failure apart from a real answer, since the first valid order number is 1.
    EXPECT_EQ(svc.ObtSiguienteNumOrden(), 0);
    // One message comes from the construction and one from each of the two calls, because each
    // operation tries again and reports again.
    EXPECT_EQ(Textos(), QStringList(3, anterior));
}

TEST_F(MtoInterv, RolesDelParticipanteYDeLosDemasParaElDialogoDeRoles)
{
    Interviniente(QStringLiteral("000000001"), QStringLiteral("D1"), kSujetoPasivo, kNif1);
    Interviniente(QStringLiteral("000000002"), QStringLiteral("D1"), kPresentador, kNif1);
    Interviniente(QStringLiteral("000000003"), QStringLiteral("D1"), kSujetoPasivo, kNif2);
    Interviniente(QStringLiteral("000000004"), QStringLiteral("D1"), CONST_ROL_DONANTE, QString());
    Interviniente(QStringLiteral("000000005"), QStringLiteral("D2"), CONST_ROL_CAUSANTE, kNif2);
    CServicio svc = Servicio();
    // Places the recordset on a known row, so that the last check can tell whether filling the
    // role lists moved it.
    svc.LocalizarInterviniente(QStringLiteral("000000003"));

    svc.BD_a_ListaRoles(kNif1, QString());
    // Both rows of kNif1 in D1 give their role, in code order here.
    EXPECT_EQ(svc.m_pIntervieneComo->Roles, (QStringList{kSujetoPasivo, kPresentador}));
    // A row without NIF belongs to someone else too.
    svc.BD_a_ListaRolesPreexistentes(kNif1, QStringLiteral("APELLIDO#SEGUNDO#NOMBRE"));
    // The first role is occupied through kNif2, even though kNif1 holds it too. The role held in
    // D2 does not appear.
    EXPECT_EQ(svc.m_pIntervieneComo->RolesOcupados, (QStringList{kSujetoPasivo, CONST_ROL_DONANTE}));
    svc.BD_a_ListaRolesPreexistentes(QString(), QString());
    // With neither NIF nor name nobody is left out, so the four rows of D1 each add an entry and
    // kSujetoPasivo is there twice.
    EXPECT_EQ(svc.m_pIntervieneComo->RolesOcupados.size(), 4);
    // The participants recordset stays where it was.
    EXPECT_EQ(svc.m_pIntervSet->m_CDINTERVIN, QStringLiteral("000000003"));
}

// ---- Deletions -----------------------------------------------------------------------------

TEST_F(MtoInterv, EliminarIntervinienteDeclPorRolOTodos)
{
    Interviniente(QStringLiteral("000000001"), {}, {}, kNif1);
    Interviniente(QStringLiteral("000000002"), QStringLiteral("D1"), kSujetoPasivo, kNif1);
    Interviniente(QStringLiteral("000000003"), QStringLiteral("D1"), kPresentador, kNif1);
    Interviniente(QStringLiteral("000000004"), QStringLiteral("D1"), kSujetoPasivo, kNif2);
    Interviniente(QStringLiteral("000000005"), QStringLiteral("D2"), kSujetoPasivo, kNif1);
    CServicio svc = Servicio();

    // A given role limits the deletion to that row: 000000003 goes, and kNif1 keeps 000000001,
    // 000000002 and 000000005.
    svc.EliminarIntervinienteDecl(kNif1, QString(), kPresentador);
    EXPECT_EQ(Cuenta(QStringLiteral("DENIF = ?"), {kNif1}), 3);
    EXPECT_EQ(Columna(QStringLiteral("000000003"), QStringLiteral("CDROL")), QStringLiteral("<sin fila>"));

    // An empty role means every role of this participant in the declaration. The book row and the
    // one in D2 stay.
    svc.EliminarIntervinienteDecl(kNif1, QString(), QString());
    EXPECT_EQ(Cuenta(QStringLiteral("CDDECLAR = 'D1'")), 1);  // the other NIF
    EXPECT_EQ(Cuenta(QStringLiteral("DENIF = ?"), {kNif1}), 2); // book and D2
    EXPECT_TRUE(svc.m_pIntervSet->IsEOF());
    EXPECT_EQ(Textos(), QStringList());
}

TEST_F(MtoInterv, BorrarIntervinientesDeclEsTodoONada)
{
    // A declaration without rows answers false, and without a message, as the exact list of
    // messages checked further down shows.
    CServicio sinFilas = Servicio(QStringLiteral("D9"));
    EXPECT_FALSE(sinFilas.BorrarIntervinientesDecl());

    Interviniente(QStringLiteral("000000001"), QStringLiteral("D1"), kSujetoPasivo, kNif1);
    Interviniente(QStringLiteral("000000002"), QStringLiteral("D1"), kPresentador, kNif2);
    Interviniente(QStringLiteral("000000003"), QStringLiteral("D2"), kPresentador, kNif2);
    // The machine is on the second row, so a deletion going row by row in code order would already
    // have removed the first when the refusal came. Both rows must still be there afterwards.
    Maquina(QStringLiteral("000000002"));
    CServicio svc = Servicio();
    // One row is refused: none goes, and the answer says so.
    EXPECT_FALSE(svc.BorrarIntervinientesDecl());
    EXPECT_EQ(Textos(), QStringList{kTextoMaquinas});
    EXPECT_EQ(Cuenta(QStringLiteral("CDDECLAR = 'D1'")), 2);

    // Removing the machine is the only change between the two attempts, so it alone accounts for
    // the different answer.
    svc.EliminarMaquina(QStringLiteral("000000002"));
    EXPECT_TRUE(svc.BorrarIntervinientesDecl());
    EXPECT_EQ(Cuenta(QStringLiteral("CDDECLAR = 'D1'")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("CDDECLAR = 'D2'")), 1);
    EXPECT_TRUE(svc.m_pIntervSet->IsEOF());
}

TEST_F(MtoInterv, UnIntervinienteConMaquinasNoSeBorra)
{
    Interviniente(QStringLiteral("000000001"), {}, {}, kNif1);
    Interviniente(QStringLiteral("000000002"), {}, {}, kNif2);
    Maquina(QStringLiteral("000000001"));
    CServicio svc = Servicio(QString());
    EXPECT_TRUE(svc.ExisteAlgunaMaquina(QStringLiteral("000000001")));
    EXPECT_FALSE(svc.ExisteAlgunaMaquina(QStringLiteral("000000002")));

    // EliminarRegistroActual takes no code: it acts on the row located last, so the order of these
    // two calls matters.
    svc.LocalizarInterviniente(QStringLiteral("000000001"));
    svc.EliminarRegistroActual();
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes.at(0).texto, kTextoMaquinas);
    EXPECT_EQ(app.m_mensajes.at(0).tipo, unsigned(MB_OK | MB_ICONERROR));
    EXPECT_EQ(Cuenta(QStringLiteral("CDINTERVIN = '000000001'")), 1);

    // Deleting the machines first lets the participant go.
    svc.EliminarMaquina(QStringLiteral("000000001"));
    EXPECT_FALSE(svc.ExisteAlgunaMaquina(QStringLiteral("000000001")));
    svc.LocalizarInterviniente(QStringLiteral("000000001"));
    svc.EliminarRegistroActual();
    EXPECT_EQ(Cuenta(QStringLiteral("CDINTERVIN = '000000001'")), 0);
    // Still the one message from the refused attempt; the successful deletion adds none.
    EXPECT_EQ(app.m_mensajes.size(), 1);
}

// ---- Copies --------------------------------------------------------------------------------

TEST_F(MtoInterv, CopiarUnParCopiaSoloEseRolConCodigoNuevo)
{
    // The row to be copied. It has an order number and an old time stamp, so the test can see
    // which of the two travels with the copy.
    Interviniente(QStringLiteral("000000007"), QStringLiteral("D1"), kSujetoPasivo, kNif1,
                  QStringLiteral("GARCIA#LOPEZ#EVA"), 1, QStringLiteral("2024-03-04 05:06:07"));
    // The UPDATE has no WHERE, so it must run while this is the only row. It gives the compared
    // columns distinct values, such as a zero, a negative and a decimal.
    Sql(QStringLiteral("UPDATE PAINTERVIN SET CDPARENT = 'HI', CDGRUPO = 'I', DEMINUSVA = -1, DEGDOMINUSV = 2.0, "
                       "DEFECHANAC = '1990-01-02 00:00:00', DEPARTICIGUAL = 0, DEGDOPARTINIG = 40.5, "
                       "DETLF = '912345678'"));
    // Two rows that must not be copied: the same NIF with another role, and the same role with
    // another NIF. The book row 000000012 then makes 000000013 the next code.
    Interviniente(QStringLiteral("000000008"), QStringLiteral("D1"), kPresentador, kNif1, QString(), 2);
    Interviniente(QStringLiteral("000000009"), QStringLiteral("D1"), kSujetoPasivo, kNif2, QString(), 3);
    Interviniente(QStringLiteral("000000012"), {}, {}, kNif1);
    CServicio svc = Servicio();

    // The lists of NIFs, names and roles go together by position, each position naming one
    // participant in one role.
    EXPECT_TRUE(svc.CopiarRegistros(QStringLiteral("D1"), QStringLiteral("D2"), {kNif1}, {QString()},
                                    {kSujetoPasivo}));
    EXPECT_EQ(Cuenta(QStringLiteral("CDDECLAR = 'D2'")), 1);
    const QString copia = QStringLiteral("000000013");
    EXPECT_EQ(Columna(copia, QStringLiteral("CDDECLAR")), QStringLiteral("D2"));
    // The source has order number 1, but the copy gets none.
    EXPECT_TRUE(Columna(copia, QStringLiteral("NUMORDEN")).isNull());
    EXPECT_EQ(Copiables(copia), Copiables(QStringLiteral("000000007")));
    // The time stamp is copied as it was, not renewed.
    EXPECT_EQ(Columna(copia, QStringLiteral("FETIMESTAMP")), QStringLiteral("2024-03-04 05:06:07"));

    // No pair, nothing copied.
    EXPECT_TRUE(svc.CopiarRegistros(QStringLiteral("D1"), QStringLiteral("D3"), {}, {}, {}));
    EXPECT_EQ(Cuenta(QStringLiteral("CDDECLAR = 'D3'")), 0);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(MtoInterv, CopiaQueFallaANadaDejaYCodigoTomadoSeReintenta)
{
    Interviniente(QStringLiteral("000000001"), QStringLiteral("D1"), kSujetoPasivo, kNif1);
    Interviniente(QStringLiteral("000000002"), QStringLiteral("D1"), kSujetoPasivo, kNif2);
    CServicio svc = Servicio();

    // The second row of the copy cannot be written.
    Sql(QStringLiteral("CREATE TEMP TRIGGER FALLO BEFORE INSERT ON PAINTERVIN WHEN NEW.DENIF = '22222222J' "
                       "AND NEW.CDDECLAR = 'D2' BEGIN SELECT RAISE(ABORT, 'fallo'); END"));
    // The first pair can be written and the second is stopped by the trigger, so finding no row in
    // D2 proves that the first was undone too. The list of names may be empty when NIFs are given.
    EXPECT_FALSE(svc.CopiarRegistros(QStringLiteral("D1"), QStringLiteral("D2"), {kNif1, kNif2}, {},
                                     {kSujetoPasivo, kSujetoPasivo}));
    EXPECT_EQ(Cuenta(QStringLiteral("CDDECLAR = 'D2'")), 0);
    EXPECT_EQ(app.m_mensajes.size(), 1);
    Sql(QStringLiteral("DROP TRIGGER FALLO"));
    // Cleared so that the last check speaks only for the retry, which must not show the user
    // anything.
    app.m_mensajes.clear();

    // Another program instance stores the drawn code before this one does.
    CDaoDatabase otra;
    // A second connection to the same database file plays the part of the other instance.
    otra.Open(bd.ruta());
    otra.Execute(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, DENIF) VALUES ('000000020', 'OTRA')"));
    // The first draw gives 000000020, which is taken. The list is then empty, so the next draw
    // follows the table's rule and gives 000000021.
    svc.m_aCodigosFijados = {QStringLiteral("000000020")};
    EXPECT_TRUE(svc.CopiarRegistros(QStringLiteral("D1"), QStringLiteral("D2"), {kNif1}, {}, {kSujetoPasivo}));
    EXPECT_EQ(Columna(QStringLiteral("000000021"), QStringLiteral("CDDECLAR")), QStringLiteral("D2"));
    EXPECT_EQ(Columna(QStringLiteral("000000020"), QStringLiteral("DENIF")), QStringLiteral("OTRA"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(MtoInterv, CodigoProvisionalImportadoUnoPorLlamada)
{
    // Imported rows share the code 000000000, so until they are renumbered the code does not
    // identify a row.
    Interviniente(QStringLiteral("000000000"), QStringLiteral("D1"), kSujetoPasivo, kNif1);
    Interviniente(QStringLiteral("000000000"), QStringLiteral("D1"), kPresentador, kNif2);
    Interviniente(QStringLiteral("000000004"), QStringLiteral("D1"), kPresentador, kNif1);
    CServicio svc = Servicio();

    // Each call renumbers one provisional row. The highest code is 000000004, so the first call
    // gives 000000005 and the second 000000006, and the recordset is left on the renumbered row.
    EXPECT_TRUE(svc.NuevoIntervinienteXSD());
    EXPECT_EQ(svc.m_pIntervSet->m_CDINTERVIN, QStringLiteral("000000005"));
    EXPECT_EQ(svc.m_pIntervSet->m_DENIF, kNif1);
    EXPECT_FALSE(Columna(QStringLiteral("000000005"), QStringLiteral("FETIMESTAMP")).isNull());
    EXPECT_EQ(Cuenta(QStringLiteral("CDINTERVIN = '000000000'")), 1);
    EXPECT_TRUE(svc.NuevoIntervinienteXSD());
    EXPECT_EQ(Columna(QStringLiteral("000000006"), QStringLiteral("DENIF")), kNif2);
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    // With no provisional row left, the call fails and says so with one message.
    EXPECT_FALSE(svc.NuevoIntervinienteXSD());
    EXPECT_EQ(app.m_mensajes.size(), 1);
    // Three rows as at the start: the rows were renumbered in place, not copied.
    EXPECT_EQ(Cuenta(QStringLiteral("1 = 1")), 3);
}

// ---- Time-stamp guard ----------------------------------------------------------------------

struct CasoSello
{
    const char* nombre;
    // An invalid QVariant stores NULL, the state of a row that has no time stamp yet.
    QVariant selloInicial;
    bool otroGuarda; // another instance saves the row after this one read it
    // What the guard answers to the first instance once the other has saved or not.
    bool esperado;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name when a test fails.
// Without it, the parameter would be shown as raw bytes.
void PrintTo(const CasoSello& caso, std::ostream* os)
{
    *os << caso.nombre;
}

class SelloInterviniente : public MtoInterv, public ::testing::WithParamInterface<CasoSello>
{
};

TEST_P(SelloInterviniente, LaGuardiaRechazaElCambioDeOtraInstancia)
{
    const CasoSello& caso = GetParam();
    const QString codigo = QStringLiteral("000000005");
    Interviniente(codigo, {}, {}, kNif1, QString(), {}, caso.selloInicial);

    CServicio yo = Servicio(QString());
    yo.LocalizarInterviniente(codigo);
    // The stamp is remembered before the other instance acts. The guard later compares the stored
    // stamp with this one.
    yo.m_TimeStamp = yo.GetTimeStamp();
    yo.m_nModoEdicion = CMtoIntervDlg::MODO_MODIFICACION_BD;
    EXPECT_EQ(yo.m_TimeStamp.isValid(), !caso.selloInicial.isNull());

    CDaoDatabase otra;
    otra.Open(bd.ruta());
    // The application's database is switched only while the other service is built, so that it
    // works on its own connection, and is put back straight after.
    app.m_pDB = &otra;
    CServicio otro = Servicio(QString());
    app.m_pDB = &bd.db();
    if (caso.otroGuarda) {
        otro.LocalizarInterviniente(codigo);
        otro.m_TimeStamp = otro.GetTimeStamp();
        otro.m_nModoEdicion = CMtoIntervDlg::MODO_MODIFICACION_BD;
        // An assertion that stops the test, because without this save there would be no foreign
        // change for the guard to detect.
        ASSERT_TRUE(otro.PuedoActualizarTimeStamp());
    }
    // Read after the other instance's save, so that any difference later comes from the first
    // instance.
    const QVariant antes = Columna(codigo, QStringLiteral("FETIMESTAMP"));

    EXPECT_EQ(yo.PuedoActualizarTimeStamp(), caso.esperado);
    const QVariant despues = Columna(codigo, QStringLiteral("FETIMESTAMP"));
    // A refusal leaves the stored stamp alone and shows no message.
    if (!caso.esperado) {
        EXPECT_EQ(despues, antes);
        EXPECT_TRUE(app.m_mensajes.isEmpty());
        return;
    }
    // Stored to the millisecond, later than what was read, and remembered.
    EXPECT_EQ(despues, TextoSello(yo.m_TimeStamp));
    // A row that started with NULL has no earlier stamp to compare with.
    if (caso.selloInicial.isValid()) {
        EXPECT_GT(yo.m_TimeStamp, CDaoDatabase::ValorDesdeMotor(caso.selloInicial, dbDate).toDateTime());
    }
    // A write of its own is no change of another's; the other's own read
    // is now out of date.
    EXPECT_TRUE(yo.PuedoActualizarTimeStamp());
    otro.LocalizarInterviniente(codigo);
    // The row is located again, but the remembered stamp is empty while the stored one is not.
    // That difference is enough for a refusal, and it shows that the declaration's modification
    // mode is guarded too.
    otro.m_TimeStamp = QDateTime();
    otro.m_nModoEdicion = CMtoIntervDlg::MODO_MODIFICACION_DECL;
    EXPECT_FALSE(otro.PuedoActualizarTimeStamp());
}

// The cases cross a stored or NULL stamp with and without a foreign save, plus a stamp with
// milliseconds. The names become part of the test names, so they must be unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Casos, SelloInterviniente,
    ::testing::Values(CasoSello{"SinCambios", QStringLiteral("2024-01-01 10:00:00"), false, true},
                      CasoSello{"OtroGuardo", QStringLiteral("2024-01-01 10:00:00"), true, false},
                      CasoSello{"NuloSinCambios", QVariant(), false, true},
                      CasoSello{"NuloOtroGuardo", QVariant(), true, false},
                      CasoSello{"MilisegundosOtroGuardo", QStringLiteral("2024-01-01 10:00:00.250"), true, false}),
    [](const ::testing::TestParamInfo<CasoSello>& info) { return std::string(info.param.nombre); });

TEST_F(MtoInterv, FueraDeLosModosDeModificacionLaGuardiaNoToca)
{
    Interviniente(QStringLiteral("000000005"), {}, {}, kNif1, QString(), {}, QStringLiteral("2024-01-01 10:00:00"));
    CServicio svc = Servicio(QString());
    svc.LocalizarInterviniente(QStringLiteral("000000005"));
    // An empty stamp against a stored one would be refused in a modification mode. In MODO_ALTA_BD
    // the guard answers true without comparing, and the stored stamp stays the same.
    svc.m_TimeStamp = QDateTime();
    svc.m_nModoEdicion = CMtoIntervDlg::MODO_ALTA_BD;
    EXPECT_TRUE(svc.PuedoActualizarTimeStamp());
    EXPECT_EQ(Columna(QStringLiteral("000000005"), QStringLiteral("FETIMESTAMP")),
              QStringLiteral("2024-01-01 10:00:00"));
}
