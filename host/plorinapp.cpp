#include "plorinapp.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QAbstractButton>
#include <QMessageBox>
#include <QStandardPaths>

CPlorinApp::CPlorinApp(const QString& rutaBaseDatos)
{
    const QString carpeta = CarpetaDatos();
    SetDirectorio(carpeta);
    m_strDirTraza = carpeta + u'/';
    m_strRutaBD = rutaBaseDatos.isEmpty() ? carpeta + QStringLiteral("/BD/BDUsuario.db")
                                          : QFileInfo(rutaBaseDatos).absoluteFilePath();
    m_strVersionPrograma = QCoreApplication::applicationVersion();
    CTesalApp::EstablecerActual(this);
}

CPlorinApp::~CPlorinApp()
{
    m_pDB = nullptr;
}

QString CPlorinApp::CarpetaDatos()
{
    const QString programa = QCoreApplication::applicationDirPath();
    if (QFileInfo(programa).isWritable())
        return programa;
    const QString usuario = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(usuario);
    return usuario;
}

bool CPlorinApp::AbrirBaseDatos()
{
    auto baseDatos = std::make_unique<CDaoDatabase>();
    try {
        if (!QFileInfo::exists(m_strRutaBD))
            CDaoDatabase::Crear(m_strRutaBD);
        baseDatos->Open(m_strRutaBD);
    } catch (const CDaoException& e) {
        MostrarMensaje(QStringLiteral("No se ha podido abrir la base de datos \"%1\":\n%2\n\n"
                                      "El programa se inicia sin base de datos.")
                           .arg(QDir::toNativeSeparators(m_strRutaBD), e.m_ErrorInfo.m_strDescription),
                       MB_OK | MB_ICONERROR);
        return false;
    }
    m_baseDatos = std::move(baseDatos);
    m_pDB = m_baseDatos.get();
    return true;
}

int CPlorinApp::MostrarMensaje(const QString& texto, unsigned tipo)
{
    QMessageBox caja(m_pVentana);
    caja.setWindowTitle(QCoreApplication::applicationName());
    caja.setText(texto);
    switch (tipo & 0xF0) {
    case MB_ICONERROR: caja.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: caja.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: caja.setIcon(QMessageBox::Warning); break;
    default: caja.setIcon(QMessageBox::Information); break;
    }
    QList<QMessageBox::StandardButton> botones;
    switch (tipo & 0xF) {
    case MB_OKCANCEL: botones = {QMessageBox::Ok, QMessageBox::Cancel}; break;
    case MB_YESNOCANCEL: botones = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; break;
    case MB_YESNO: botones = {QMessageBox::Yes, QMessageBox::No}; break;
    default: botones = {QMessageBox::Ok}; break;
    }
    for (auto b : botones)
        caja.addButton(b);
    const auto rotular = [&caja](QMessageBox::StandardButton boton, const QString& texto) {
        if (QAbstractButton* b = caja.button(boton))
            b->setText(texto);
    };
    rotular(QMessageBox::Ok, QStringLiteral("Aceptar"));
    rotular(QMessageBox::Yes, QStringLiteral("Sí"));
    rotular(QMessageBox::Cancel, QStringLiteral("Cancelar"));
    const int porDefecto = (tipo & MB_DEFBUTTON2) && botones.size() > 1 ? 1 : 0;
    caja.setDefaultButton(botones.at(porDefecto));

    switch (caja.exec()) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    default: return IDOK;
    }
}

void CPlorinApp::ProcessWndProcException(CDaoException*)
{
    // The translator has already told the user; the program goes on without
    // a usable database.
    m_pDB = nullptr;
}
