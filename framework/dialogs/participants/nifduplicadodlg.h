#pragma once

#include "dialogs/filing/dialogomodal.h"
#include "view/listas/listagrid.h"

#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QString>

// One record of a census answer as the participants window keeps it.
struct CensoRegistro
{
    QString Nif;
    QString Nombre; // the person's first name, or the company name
    QString Apellido1;
    QString Apellido2; // both surnames empty for a company
    QString Siglas;    // street-type code
    QString NombreVia;
    QString Numero;
    QString Escalera;
    QString Piso;
    QString Puerta;
    QString Provincia; // province code
    QString Municipio; // municipality code
    QString CodPostal;
    QString Telefono;
    QString FechaNacimiento; // dd/mm/yyyy
    bool PersonaFisica = false;
};

// "NIF/CIF Duplicado" (template 1284): the census holds several taxpayers
// under one NIF and the user picks one. OK works only on a data row; after
// IDOK Seleccion is its number (1 the first record) and the four texts are
// its own.
class CNifDuplicadoDlg : public CDialogoModal
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int { IDD = 1284, IDC_ACEPTAR = 1, IDC_CANCELAR = 2, IDC_REJILLA = 1776 };

    explicit CNifDuplicadoDlg(const QList<CensoRegistro>& aRegistros, QWidget* parent = nullptr);

    void accept() override;

    int Seleccion = 0;
    QString Nif;
    QString Nombre;
    QString Apellido1;
    QString Apellido2;

private:
    void OnInitDialog() override;
    void RevisarEstadoBotones();

    QList<CensoRegistro> m_aRegistros;
    QLabel m_aviso;
    CListaGrid m_rejilla;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;
};
