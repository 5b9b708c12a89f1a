// A large declaration on a real file, and one page of the file overwritten
// with garbage, as a failing disk or an interrupted copy leaves it. Nothing
// may read the damage as fewer rows: a load that meets it opens nothing and
// says so once, and a save that meets it writes nothing.
#include "formaprueba.h"
#include "paginadanada.h"

#include "document/textosdoc.h"

namespace {

constexpr int kPaginas = 600;
constexpr int kParticipantes = 300;
const QStringList kTablas{QStringLiteral("FUESTRUDE"), QStringLiteral("FUDETADE"), QStringLiteral("PAINTERVIN")};

struct FicheroDanado : EntornoDoc
{
    // 600 pages and 300 participants: the first half of the pages of type
    // "1" with boxes 1 to 3 (but page 1, of type "2" with box 10), the
    // second half of type "2" with box 12.
    QString DeclaracionGrande()
    {
        CFormaPrueba doc;
        EXPECT_TRUE(doc.NuevosDatos("1", "1", "2024", ""));
        for (int n = doc.GetNumPaginas(); n < kPaginas; ++n)
            EXPECT_TRUE(doc.AnadirPagina(n < kPaginas / 2 ? QStringLiteral("1") : QStringLiteral("2"), n));
        doc.SetCasilla(10, 1, QStringLiteral("diez"));
        for (int n = 0; n < kPaginas; ++n) {
            if (n >= kPaginas / 2)
                doc.SetCasilla(12, n, QStringLiteral("doce de la página %1").arg(n));
            else if (n != 1)
                for (int casilla = 1; casilla <= 3; ++casilla)
                    doc.SetCasilla(casilla, n, QStringLiteral("valor %1 de la página %2").arg(casilla).arg(n));
        }
        EXPECT_TRUE(doc.SalvarDatos());
        for (int i = 1; i <= kParticipantes; ++i)
            db().Execute(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, CDROL, DENIF, DENOMBRE, "
                                        "NUMORDEN) VALUES (?, ?, 'Sujeto Pasivo', ?, ?, ?)"),
                         {QStringLiteral("%1").arg(i, 9, 10, QLatin1Char('0')), doc.GetCodDeclar(),
                          QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')) + u'Z',
                          QStringLiteral("APELLIDO%1#SEGUNDO#NOMBRE").arg(i), i});
        return doc.GetCodDeclar();
    }

    // The declaration's rows in each of the three tables.
    QList<int> Cuentas(const QString& codigo)
    {
        QList<int> cuentas;
        for (const QString& tabla : kTablas)
            cuentas << Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDDECLAR = ?").arg(tabla), {codigo}).toInt();
        return cuentas;
    }

    CPaginaDanada dano{db()};
};

} // namespace

struct CargaDanada : FicheroDanado, ::testing::WithParamInterface<const char*>
{
};

// Damage in the header, the pages, the boxes or the participants: the
// declaration is not opened and the user reads why, once; an edit, a save
// and a cancel of what was read then write nothing, and every row is still
// there once the page is mended.
TEST_P(CargaDanada, NoSeAbreYNoEscribe)
{
    const QString codigo = DeclaracionGrande();
    const QList<int> cuentas = Cuentas(codigo);
    ASSERT_EQ(cuentas, QList<int>({kPaginas, 1 + 3 * (kPaginas / 2 - 1) + kPaginas / 2, kParticipantes}));
    app.m_mensajes.clear();
    const QString tabla = QString::fromLatin1(GetParam());
    ASSERT_GE(dano.Danar(tabla), tabla == u"FUDECLAR" ? 1 : 3);
    const QByteArray danado = dano.Contenido();

    CFormaPrueba doc;
    EXPECT_FALSE(doc.CargarDatos(codigo, true, false));
    EXPECT_FALSE(doc.EsModoEdicion());
    EXPECT_EQ(Mensajes().join(u'|').toStdString(),
              (dano.Mensaje() + QStringLiteral("\n\n") + CargarTexto(IDS_CARGA_RECHAZADA)).toStdString());
    EXPECT_EQ(app.m_mensajes.value(0).tipo, unsigned(MB_OK | MB_ICONERROR));

    doc.MostrarPagina(0);
    doc.SetCasilla(1, 0, QStringLiteral("cambiado"));
    EXPECT_TRUE(doc.SalvarDatos());
    doc.CancelarCambios();
    EXPECT_TRUE(dano.Contenido() == danado) << "the file was written";

    dano.Reparar();
    EXPECT_EQ(Cuentas(codigo), cuentas);
}

INSTANTIATE_TEST_SUITE_P(Tablas, CargaDanada, ::testing::Values("FUDECLAR", "FUESTRUDE", "FUDETADE", "PAINTERVIN"),
                         [](const auto& info) { return std::string(info.param); });

// The save of a changed page structure compares every stored box with the
// document, to delete the rows of the pages the user removed: when that read
// meets the damage, the save fails and writes nothing.
TEST_F(FicheroDanado, UnGuardadoQueNoPuedeLeerLasFilasGuardadasNoEscribe)
{
    const QString codigo = DeclaracionGrande();
    const QList<int> cuentas = Cuentas(codigo);
    const QString cabecera = Valor("SELECT FEGRABA || FETIMESTAMP FROM FUDECLAR WHERE CDDECLAR = ?", {codigo});
    CFormaPrueba doc;
    ASSERT_TRUE(doc.CargarDatos(codigo, true, false));
    ASSERT_TRUE(doc.EsModoEdicion());
    ASSERT_GE(dano.Danar(QStringLiteral("FUDETADE")), 3);

    doc.MostrarPagina(0);
    for (int n = kPaginas - 1; n >= kPaginas / 2; --n)
        doc.EliminarPagina(n);
    EXPECT_FALSE(doc.SalvarDatos());
    EXPECT_EQ(Mensajes().join(u'|').toStdString(), dano.Mensaje().toStdString());

    dano.Reparar();
    EXPECT_EQ(Cuentas(codigo), cuentas);
    EXPECT_EQ(Valor("SELECT FEGRABA || FETIMESTAMP FROM FUDECLAR WHERE CDDECLAR = ?", {codigo}), cabecera);
}
