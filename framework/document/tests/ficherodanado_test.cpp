// A large declaration on a real file, and one page of the file overwritten
// with garbage, as a failing disk or an interrupted copy leaves it. Nothing
// may read the damage as fewer rows: a load that meets it is read-only and
// says so, and a save that meets it writes nothing.
#include "formaprueba.h"

#include "document/textosdoc.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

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

    // Overwrites a leaf page from the middle of the table's rows; the file is
    // opened again afterwards, so that nothing of it is read from memory.
    void Danar(const QString& tabla)
    {
        QList<qint64> hojas;
        QSqlQuery q = db().Consultar(
            QStringLiteral("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY pageno"), {tabla});
        while (db().Siguiente(q))
            hojas << q.value(0).toLongLong();
        ASSERT_GE(hojas.size(), 3) << tabla.toStdString();
        q = db().Consultar(QStringLiteral("PRAGMA page_size"), {});
        ASSERT_TRUE(db().Siguiente(q));
        m_nTamano = q.value(0).toLongLong();
        m_nPosicion = (hojas.at(hojas.size() / 2) - 1) * m_nTamano;
        q = QSqlQuery();
        db().Close();
        QFile fichero(bd.ruta());
        ASSERT_TRUE(fichero.open(QIODevice::ReadWrite));
        ASSERT_TRUE(fichero.seek(m_nPosicion));
        m_original = fichero.read(m_nTamano);
        ASSERT_TRUE(fichero.seek(m_nPosicion));
        fichero.write(QByteArray(m_nTamano, '\xA5'));
        fichero.close();
        db().Open(bd.ruta());
    }

    // Puts the page back as it was.
    void Reparar()
    {
        db().Close();
        QFile fichero(bd.ruta());
        ASSERT_TRUE(fichero.open(QIODevice::ReadWrite));
        ASSERT_TRUE(fichero.seek(m_nPosicion));
        fichero.write(m_original);
        fichero.close();
        db().Open(bd.ruta());
    }

    QByteArray Contenido() const
    {
        QFile fichero(bd.ruta());
        return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
    }

    QString MensajeDanado() const
    {
        return QStringLiteral("El fichero de base de datos '%1' está dañado y no se puede leer ni guardar en él. "
                              "Restaure una copia de seguridad de la base de datos")
            .arg(QDir::toNativeSeparators(bd.ruta()));
    }

    qint64 m_nTamano = 0;
    qint64 m_nPosicion = 0;
    QByteArray m_original;
};

} // namespace

struct CargaDanada : FicheroDanado, ::testing::WithParamInterface<const char*>
{
};

// Damage in the pages, the boxes or the participants: the declaration opens
// read-only with the damaged-file message; an edit, a save and a cancel then
// write nothing, and every row is still there once the page is mended.
TEST_P(CargaDanada, QuedaDeSoloLecturaYNoEscribe)
{
    const QString codigo = DeclaracionGrande();
    const QList<int> cuentas = Cuentas(codigo);
    ASSERT_EQ(cuentas, QList<int>({kPaginas, 1 + 3 * (kPaginas / 2 - 1) + kPaginas / 2, kParticipantes}));
    app.m_mensajes.clear();
    Danar(QString::fromLatin1(GetParam()));
    const QByteArray danado = Contenido();

    CFormaPrueba doc;
    EXPECT_FALSE(doc.CargarDatos(codigo, true, false));
    EXPECT_FALSE(doc.EsModoEdicion());
    EXPECT_EQ(Mensajes().join(u'|').toStdString(),
              (MensajeDanado() + u'|' + CargarTexto(IDS_CARGA_INCOMPLETA)).toStdString());

    doc.MostrarPagina(0);
    doc.SetCasilla(1, 0, QStringLiteral("cambiado"));
    EXPECT_TRUE(doc.SalvarDatos());
    doc.CancelarCambios();
    EXPECT_TRUE(Contenido() == danado) << "the file was written";

    Reparar();
    EXPECT_EQ(Cuentas(codigo), cuentas);
}

INSTANTIATE_TEST_SUITE_P(Tablas, CargaDanada, ::testing::Values("FUESTRUDE", "FUDETADE", "PAINTERVIN"),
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
    Danar(QStringLiteral("FUDETADE"));

    doc.MostrarPagina(0);
    for (int n = kPaginas - 1; n >= kPaginas / 2; --n)
        doc.EliminarPagina(n);
    EXPECT_FALSE(doc.SalvarDatos());
    EXPECT_EQ(Mensajes().join(u'|').toStdString(), MensajeDanado().toStdString());

    Reparar();
    EXPECT_EQ(Cuentas(codigo), cuentas);
    EXPECT_EQ(Valor("SELECT FEGRABA || FETIMESTAMP FROM FUDECLAR WHERE CDDECLAR = ?", {codigo}), cabecera);
}
