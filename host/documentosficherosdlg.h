#pragma once

#include <QDialog>
#include <QPushButton>
#include <QTableWidget>

// "Documentos y ficheros": the documents of a declaration (model, fiscal
// year and month, the declarant's and the declared party's NIF, name, type,
// description, document number and amount) and its files (each a file name),
// one grid each. The user adds, changes and removes rows in the grids;
// "Aceptar" writes both lists, numbered anew from 1, in one transaction
// guarded by the declaration's time stamp, and "Cancelar" drops the changes.
// A read-only declaration shows them only. Rows left empty are not kept; a
// text longer than the table holds, or an amount that is no number, is
// refused before anything is written.
class CDocumentosFicherosDlg : public QDialog
{
    Q_OBJECT

public:
    CDocumentosFicherosDlg(bool bEditable, const QString& sCodDeclar, QWidget* parent = nullptr);

    void accept() override;

    // Object names of the grids and buttons.
    static inline const QString kDocumentos = QStringLiteral("Documentos");
    static inline const QString kFicheros = QStringLiteral("Ficheros");
    static inline const QString kAnadirDocumento = QStringLiteral("AnadirDocumento");
    static inline const QString kQuitarDocumento = QStringLiteral("QuitarDocumento");
    static inline const QString kAnadirFichero = QStringLiteral("AnadirFichero");
    static inline const QString kQuitarFichero = QStringLiteral("QuitarFichero");

    // Columns of the documents' grid.
    enum : int { COL_MODELO, COL_EJERCICIO, COL_MES, COL_NIF_DECLARANTE, COL_NIF_DECLARADO, COL_DENOMINACION,
                 COL_TIPO, COL_DESCRIPCION, COL_NUM_DOCUMENTO, COL_IMPORTE, NUM_COLUMNAS };

protected:
    // The file a new row of the files' grid names; empty when the user
    // cancels.
    virtual QString ElegirFichero();

private:
    void Leer();
    bool Escribir();
    // The first cell that cannot be stored, told to the user; false when
    // there is one.
    bool ComprobarCeldas();
    void AnadirFila(QTableWidget& rejilla, const QStringList& aTextos);

    bool m_bEditable;
    QString m_sCodDeclar;
    QTableWidget m_documentos;
    QTableWidget m_ficheros;
    QPushButton m_btnAnadirDocumento;
    QPushButton m_btnQuitarDocumento;
    QPushButton m_btnAnadirFichero;
    QPushButton m_btnQuitarFichero;
};
