#include "plorinapp.h"
#include "traducciones.h"
#include "ventanaprincipal.h"

#include "database/dao/daodatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

TEST(CPlorinApp, CreaLaBaseDatosQueFalta)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("sub/BD/BDUsuario.db"));
    CPlorinApp host(ruta);
    ASSERT_TRUE(host.AbrirBaseDatos());
    ASSERT_NE(host.m_pDB, nullptr);
    EXPECT_TRUE(QFile::exists(ruta));
    QSqlQuery q(host.m_pDB->Conexion());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM PAPARSIS")));
}

TEST(CPlorinApp, SinBaseDatosAvisaYSigue)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("BDUsuario.db"));
    QFile basura(ruta);
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write(QByteArray(4096, 'x'));
    basura.close();

    CPlorinApp host(ruta);
    QString visto;
    QTimer::singleShot(0, [&visto] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* caja = qobject_cast<QMessageBox*>(w)) {
                visto = caja->text();
                caja->accept();
            }
    });
    EXPECT_FALSE(host.AbrirBaseDatos());
    EXPECT_EQ(host.m_pDB, nullptr);
    EXPECT_TRUE(visto.contains(QStringLiteral("No se ha podido abrir la base de datos"))) << visto.toStdString();
    EXPECT_TRUE(visto.contains(QStringLiteral("sin base de datos")));
}

TEST(CPlorinApp, RespuestasDeLasPreguntas)
{
    CPlorinApp host(QStringLiteral("/nonexistent/x.db"));
    const struct
    {
        unsigned tipo;
        QMessageBox::StandardButton pulsado;
        int respuesta;
    } casos[] = {
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Yes, IDYES},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::No, IDNO},
        {MB_YESNOCANCEL, QMessageBox::Cancel, IDCANCEL},
        {MB_OKCANCEL, QMessageBox::Ok, IDOK},
        {MB_OK, QMessageBox::Ok, IDOK},
    };
    for (const auto& c : casos) {
        QTimer::singleShot(0, [&c] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* caja = qobject_cast<QMessageBox*>(w))
                    caja->button(c.pulsado)->click();
        });
        EXPECT_EQ(host.MostrarMensaje(QStringLiteral("¿Seguro?"), c.tipo), c.respuesta);
    }
}

TEST(CVentanaPrincipal, MenusDelPrograma)
{
    CVentanaPrincipal ventana;
    QStringList menus;
    for (QAction* a : ventana.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({QStringLiteral("&Archivo"), QStringLiteral("&Ventana"), QStringLiteral("A&yuda")}));
    QStringList archivo;
    for (QAction* a : ventana.MenuArchivo()->actions())
        if (!a->isSeparator())
            archivo << a->text();
    EXPECT_EQ(archivo, QStringList({QStringLiteral("&Nuevo"), QStringLiteral("&Abrir..."),
                                    QStringLiteral("&Guardar"), QStringLiteral("&Imprimir..."),
                                    QStringLiteral("&Vista preliminar"), QStringLiteral("Imprimir a PDF..."),
                                    QStringLiteral("&Salir")}));
    // Without a form window there is nothing to print.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(ventana.AccionImpresion(i)->isEnabled());
    EXPECT_NE(ventana.AreaMdi(), nullptr);
}

// Qt's own dialogs speak Spanish once its translation is loaded at start.
TEST(Traduccion, LosDialogosEstandarHablanEspanol)
{
    ASSERT_TRUE(CargarTraduccionQt(*QCoreApplication::instance()));
    const auto sinAtajo = [](QString texto) { return texto.remove(u'&'); };

    QMessageBox caja;
    caja.addButton(QMessageBox::Ok);
    caja.addButton(QMessageBox::Cancel);
    EXPECT_EQ(sinAtajo(caja.button(QMessageBox::Ok)->text()), QStringLiteral("Aceptar"));
    EXPECT_EQ(sinAtajo(caja.button(QMessageBox::Cancel)->text()), QStringLiteral("Cancelar"));

    QFileDialog fichero;
    fichero.setOption(QFileDialog::DontUseNativeDialog);
    fichero.setAcceptMode(QFileDialog::AcceptSave);
    const auto* botones = fichero.findChild<QDialogButtonBox*>();
    ASSERT_NE(botones, nullptr);
    QStringList textos;
    for (const QAbstractButton* b : botones->buttons())
        textos << sinAtajo(b->text());
    EXPECT_TRUE(textos.contains(QStringLiteral("Guardar"))) << textos.join(u',').toStdString();
}
