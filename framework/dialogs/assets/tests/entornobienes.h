#pragma once

#include "formaprueba.h"

#include "foundation/textos.h"
#include "view/listas/listagrid.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <ostream>
#include <utility>

// Readable failures.
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

// A saved declaration of the test form, loaded in edit mode as the host's
// active document, on a fresh database; the dialogs write to that
// declaration.
struct EntornoBienes : EntornoDoc
{
    EntornoBienes();

    // Replaces the rows of a concept of the code table: (code, value) pairs,
    // or (filter, code, value) triples.
    void Conceptos(const QString& sConcepto, const QList<QStringList>& filas);
    // A taxpayer of the declaration: "H" heir, "L" legatee.
    void SujetoPasivo(const QString& sNif, const QString& sNombre, const QString& sTitulo);
    void Sql(const QString& sql, const QVariantList& parametros = {});
    // One column of a table for the declaration, by NUMORDEN, as text.
    QStringList Columna(const QString& sTabla, const QString& sColumna);
    QString Sello();
    // A second program instance on its own connection to the file, with the
    // declaration loaded in edit mode.
    std::unique_ptr<CFormaPrueba> OtraInstancia();
    // The test host's messages, and the text of a message number.
    static QString Msj(int nId) { return CargarTexto(nId); }

    QString codigo;
    CFormaPrueba doc;
    CDaoDatabase otra;
};

template <class T>
T* Control(const QWidget& dlg, int nId)
{
    T* control = dlg.findChild<T*>(QString::number(nId));
    EXPECT_NE(control, nullptr) << nId;
    return control;
}

inline bool Habilitado(const QWidget& dlg, int nId)
{
    return Control<QWidget>(dlg, nId)->isEnabled();
}

// Clicks a button the way a user can: only while it is enabled.
inline void Pulsar(const QWidget& dlg, int nId)
{
    QPushButton* boton = Control<QPushButton>(dlg, nId);
    EXPECT_TRUE(boton->isEnabled()) << nId;
    boton->click();
}

// Chooses a combo entry by its text, as the user does.
void Elegir(const QWidget& dlg, int nId, const QString& sTexto);
// Replaces an edit's text by typing it.
void Teclear(const QWidget& dlg, int nId, const QString& sTexto);
QString Texto(const QWidget& dlg, int nId);
QString Elegido(const QWidget& dlg, int nId);
// Picks a grid row (1 the first data row) as a click does.
void ElegirFila(const QWidget& dlg, int nIdGrid, int nFila);
// The texts of one grid column, data rows only.
QStringList ColumnaGrid(const QWidget& dlg, int nIdGrid, int nColumna);
void Tecla(QWidget& dlg, int nTecla);

// Answers, once each, every modal dialog that opens while it lives: records
// its class and title, lets `accion` act on it, then ends it with IDCANCEL
// unless `accion` ended it.
class CContestador
{
public:
    explicit CContestador(std::function<void(QDialog&)> accion = {});

    // A dialog the test runs itself, left alone.
    void Ignorar(QDialog* dlg) { m_aVistos << dlg; }

    QStringList m_aClases;
    QStringList m_aTitulos;

private:
    std::function<void(QDialog&)> m_accion;
    QList<QPointer<QDialog>> m_aVistos;
    QTimer m_espera;
};

// Runs the dialog modally, doing `accion` once it shows; the result.
template <class TDialogo>
int EjecutarModal(TDialogo& dlg, const std::function<void()>& accion)
{
    QTimer::singleShot(0, &dlg, accion);
    return dlg.DoModal();
}
