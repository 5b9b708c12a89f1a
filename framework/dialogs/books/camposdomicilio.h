#pragma once

#include "view/controles/botonscroll.h"
#include "view/controles/editnumber.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

class CPlantillaDialogo;
class CTesalDoc;

// The numbers of the address controls, also their object names, and its
// numbered texts: the book windows have them as their own.
struct CNumerosDomicilio
{
    static constexpr int IDC_SIGLAS = 1417;
    static constexpr int IDC_NOMBRE_VIA = 1411;
    static constexpr int IDC_NUMERO = 1412;
    static constexpr int IDC_ESCALERA = 1421;
    static constexpr int IDC_PISO = 1422;
    static constexpr int IDC_PUERTA = 1424;
    static constexpr int IDC_TELEFONO = 1506;
    static constexpr int IDC_PROVINCIA = 1415;
    static constexpr int IDC_MUNICIPIO = 1407;
    static constexpr int IDC_CODPOSTAL = 1409;
    static constexpr int IDC_CORREOS = 1579;

    static constexpr int IDS_CP_CINCO_CARACTERES = 1039;
    static constexpr int IDS_TELEFONO_NUEVE_DIGITOS = 1123;
    static constexpr int IDS_CP_ERRONEO = 1280;
    static constexpr int IDS_TIP_CORREOS = 57207;
};

// The address of a row in a book window: street type, street name, number,
// staircase, floor, door, telephone, province, municipality and postcode, and
// the button that opens the postal service's postcode page. The lists show
// the names of the window's document's code lists; every translation to a
// code goes by the name. Every edit but the telephone and the postcode turns
// typed letters into capitals.
class CCamposDomicilio : public QWidget, public CNumerosDomicilio
{
    Q_OBJECT

public:
    // `documento` holds the province, municipality and street-type lists.
    explicit CCamposDomicilio(const CTesalDoc& documento);

    // Lays the fields out in three lines from `y` down, in the units of the
    // window's template, the street type under `sRotuloSiglas`.
    void Colocar(const CPlantillaDialogo& plantilla, int y, const QString& sRotuloSiglas);

    // Exchanges the field texts with the edits: from the edits with
    // `bLeerVentana`, to them otherwise, their change notices waiting until
    // every field is in place.
    void DoDataExchange(bool bLeerVentana);
    // Empties the field texts; the edits show them at the next exchange.
    void LimpiarTextos();
    // Every field; the postcode button follows the window's mode.
    void HabilitarCampos(bool bHabilitar);
    // The street type, street name, number, province, municipality and
    // postcode are there (leading blanks of the street name do not count).
    bool Completo() const;
    // The postcode has 5 digits or none and belongs to the province, the
    // telephone has 9 digits or none; at the first failure the message, the
    // field takes the focus with its text selected, and false.
    bool ValidarDatos();

    // The codes of the names the lists show, empty for none.
    QString CodigoProvincia() const;
    QString CodigoMunicipio() const;
    QString CodigoSiglas() const;

    // The address columns of a row (a participant, an establishment): into
    // the field texts, and from them, an empty field leaving its column.
    template <class Fila> void DeFila(const Fila& fila);
    template <class Fila> void AFila(Fila& fila) const;

    // The field texts.
    QString m_strNombreVia;
    QString m_strNumero;
    QString m_strEscalera;
    QString m_strPiso;
    QString m_strPuerta;
    QString m_strTelefono;
    QString m_strCodPostal;

    QLabel m_lblSiglas;
    QComboBox m_cmbSiglas;
    QLabel m_lblNombreVia;
    QLineEdit m_edtNombreVia;
    QLabel m_lblNumero;
    QLineEdit m_edtNumero;
    QLabel m_lblEscalera;
    QLineEdit m_edtEscalera;
    QLabel m_lblPiso;
    QLineEdit m_edtPiso;
    QLabel m_lblPuerta;
    QLineEdit m_edtPuerta;
    QLabel m_lblTelefono;
    CEditNumber m_edtTelefono;
    QLabel m_lblProvincia;
    QComboBox m_cmbProvincia;
    QLabel m_lblMunicipio;
    QComboBox m_cmbMunicipio;
    QLabel m_lblCodPostal;
    CEditNumber m_edtCodPostal;
    CScrollBitmapButton m_btnCorreos;

signals:
    // A field the address needs changed: a text typed, or a street type or
    // municipality chosen by the user.
    void CambioObligatorio();
    // The user chose a province.
    void ProvinciaElegida();

private:
    void OnBtnCorreos();
    static void SiNoVacio(QString& columna, const QString& sValor);

    const CTesalDoc& m_documento;
};

template <class Fila> void CCamposDomicilio::DeFila(const Fila& fila)
{
    m_strNombreVia = fila.m_DENOMVIA;
    m_strNumero = fila.m_DENUMERO;
    m_strEscalera = fila.m_DEESCALE;
    m_strPiso = fila.m_DEPISO;
    m_strPuerta = fila.m_DEPUERTA;
    m_strCodPostal = fila.m_DECODPOS;
    m_strTelefono = fila.m_DETLF;
}

template <class Fila> void CCamposDomicilio::AFila(Fila& fila) const
{
    SiNoVacio(fila.m_CDPROVIN, CodigoProvincia());
    SiNoVacio(fila.m_CDMUNICI, CodigoMunicipio());
    SiNoVacio(fila.m_CDSIGLAS, CodigoSiglas());
    SiNoVacio(fila.m_DENOMVIA, m_strNombreVia);
    SiNoVacio(fila.m_DENUMERO, m_strNumero);
    SiNoVacio(fila.m_DEESCALE, m_strEscalera);
    SiNoVacio(fila.m_DEPISO, m_strPiso);
    SiNoVacio(fila.m_DEPUERTA, m_strPuerta);
    SiNoVacio(fila.m_DECODPOS, m_strCodPostal);
    SiNoVacio(fila.m_DETLF, m_strTelefono);
}
