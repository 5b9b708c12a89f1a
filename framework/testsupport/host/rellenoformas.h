#pragma once

// Declarations of each form filled in the program as the user fills them:
// through the form's page and the windows it and the menu open, on a new
// database with the lists those windows offer that the administration
// ships.

#include "ayudahost.h"
#include "fallosconexion.h"

#include <QDate>
#include <QVariantMap>

class CTesalDoc;
class CTesalView;
class QAction;

// A change of a stored declaration: the box's rows (every page occurrence,
// or only the one given) take the value, the row of the first occurrence is
// added when there is none, and none removes them; or a statement run, with
// the declaration's code for its "?".
struct stCambio
{
    int nCasilla;
    const char* szValor;
    const char* szOcurrencia = nullptr;
    const char* szSql = nullptr;
};
stCambio Sentencia(const char* szSql);

// The program with one form's plug-in from the program's folder (and that
// of the form its generation makes drafts of, when given).
struct CFormaRellenada
{
    explicit CFormaRellenada(const char* szBiblioteca, const char* szDerivada = nullptr);
    ~CFormaRellenada();

    // The lists the windows offer that the administration ships, into the
    // database open.
    void ListasDeLaAdministracion();
    void Concepto(const char* szConcepto, const char* szFiltro, const char* szCodigo, const char* szValor);
    QStringList Mensajes() const;
    CTesalDoc* Doc() const;
    CTesalView* Pagina() const;
    QAction* Accion(const char* szNombre) const;
    void Pulsar(int nId) const;
    // The page's date control set as the user picks the date, and left.
    void Fecha(int nId, const QDate& fecha) const;
    // Every page shown in turn with "PaginaSiguiente", then "PrimeraPagina".
    void RecorrerPaginas() const;

    // The participants window opened from the page's button: the rows it
    // stores for the declaration, as its role dialog leaves them, each
    // "role, NIF, name" and the further columns, then "Cerrar".
    struct stParticipante
    {
        QString sRol;
        const char* szNif;
        const char* szNombre;
        QVariantMap columnas;
    };
    void Participantes(int nIdBoton, const QList<stParticipante>& aParticipantes);
    // In the participants window: a person living in Vardel typed after
    // "Alta", the role chosen in its role dialog, then "Aceptar".
    static void AltaParticipante(QDialog& d, const QString& sRol, const char* szNif, const char* szApellido1,
                                 const char* szApellido2, const char* szNombre);
    // The same, short of "Aceptar".
    static void TeclearParticipante(QDialog& d, const QString& sRol, const char* szNif, const char* szApellido1,
                                    const char* szApellido2, const char* szNombre);

    // A window of the goods family: each good's fields typed or chosen in
    // turn after "Alta", then its accept button; "Continuar" at the end.
    using Campos = QList<std::pair<int, QString>>;
    static void Bienes(QDialog& d, const QList<Campos>& aBienes, int nAceptar);
    // One good of such a window: "Alta", then its fields, short of accepting.
    static void TeclearBien(QDialog& d, const Campos& campos);
    // The goods window that the menu command or the page's button opens.
    void BienesDesde(const std::function<void()>& abrir, const char* szClase, const QList<Campos>& aBienes,
                     int nAceptar);

    // "Documentos y ficheros...": a document typed into its grid and a file
    // chosen in the file window, then `aceptar` (by default "Aceptar").
    void DocumentosYFicheros(const std::function<void(QDialog&)>& aceptar = {});

    // "Nuevo" of the form (the first plug-in), the declaration filled by
    // `rellenar` and saved: its code; empty, after a failure, when no form
    // window opened.
    QString NuevaGuardada(void (*rellenar)(CFormaRellenada& prueba));

    // The declaration's rows in that table.
    int Filas(const QString& sTabla, const QString& sCodigo);

    // The stored declaration of that code changed as `c` says.
    void Cambiar(const QString& sCodigo, const stCambio& c);
    // The declaration's rows of every table that holds it kept on the
    // test's connection, and later put back as kept, so that what one path
    // of the program stores, repairs or generates is undone for the next.
    void Apartar(const QString& sCodigo);
    void Restaurar(const QString& sCodigo);

    CBaseDatosPrueba bd;
    CAppGrabadora app;
    QTemporaryDir carpeta;
    QList<stModeloCargado> modelos;
    std::unique_ptr<CVentanaPrincipal> ventana;

private:
    QStringList m_aApartadas;
};

// Form 650: page 1's people and amounts typed, two household goods.
void Rellenar650(CFormaRellenada& t);
// Form 650 as form 660's generation leaves an heir's self-assessment (the
// heir and the deceased, the accrual date and the taxable base `szBase`, in
// the boxes page 1 shows but does not take), and the full ownership marked
// there, whose liquidation the page computes.
void Heredero650(CFormaRellenada& t, const char* szBase);
// Form 650 with the household goods and documents of Rellenar650, then as
// Heredero650 leaves it, with the heir of group II and the deceased in its
// participants.
void RellenarGenerable650(CFormaRellenada& t);
// Form 651: the donation date, donee and donor, the office; other goods
// through the nature-of-goods window, a debt, a reduction of box 04.
void Rellenar651(CFormaRellenada& t);
// The same with the money given, of that value.
void RellenarDonacion651(CFormaRellenada& t, const char* szMetalico);
// Form 651's other goods, each typed in the window that its nature-of-goods
// window opens.
void OtrosBienes651(CFormaRellenada& t, const QList<CFormaRellenada::Campos>& aBienes);
// Form 651 as Rellenar651 leaves it, and what the user does then to
// generate it: the presenter taken in its participants window, the private
// document ticked.
void RellenarGenerable651(CFormaRellenada& t);
// Form 620 with its annex 430: the accrual date, buyer, seller and
// presenter, the vehicle's origin and registration.
void Rellenar620(CFormaRellenada& t);
// Form 601: office and accrual date, two taxpayers with equal shares, a
// transferor and the presenter; the expression whose urban-property window
// opens by itself, the property added there.
void Rellenar601(CFormaRellenada& t);
// The valuation tables of form 620 as the administration's load of tables
// leaves them: a SEAT IBIZA (type "A") worth 20.000,00 new and the
// percentages by age of type "A".
void ListasDeVehiculos620(CFormaRellenada& t);
// Form 620 as Rellenar620 leaves it, and the vehicle chosen on page 1 from
// those tables as the user does to generate it: its type, make and model,
// the date of its first registration and the year it was made.
void RellenarGenerable620(CFormaRellenada& t);
// Form 620 as RellenarGenerable620 leaves it on the valuation tables of
// ListasDeVehiculos620.
void RellenarGenerable620ConListas(CFormaRellenada& t);
// Form 601 as Rellenar601 leaves it, and its administrative document
// ticked, as the user does to generate it.
void RellenarGenerable601(CFormaRellenada& t);
// Form 601 as Rellenar601 leaves it, and a notarial document: the notary
// searched and chosen in the notaries' window from the list the
// administration ships, the protocol typed in its window.
void RellenarNotarial601(CFormaRellenada& t);
// Form 660: the deceased, `nHijos` children who inherit (two to six) and
// the presenter, no will; the habitual home and half of a shared flat on
// annex 2A, an account, vehicles and other goods on annex 5; the
// succession's case chosen on page 10.
void Rellenar660(CFormaRellenada& t, int nHijos = 2);
// Form 660's stored rows changed to the succession without a will whose
// shares are typed, and to the first heir's share value so typed there with
// the percentage the page derives from it.
stCambio SucesionDeCuotasTecleadas660();
QList<stCambio> CuotasTecleadas660(const char* szValor, const char* szPorcentaje);

// Stored rows that contradict the rest of the declaration, as an older
// program or another office leaves them: form 650's taxable base past the
// twelve digits page 1 types; form 651 without debts and charges in box 48;
// form 620 marked as imported with no percentage by age for its vehicle's
// age (two years) in the valuation tables; form 601 with a bonus of an
// expression the list does not hold.
QList<stCambio> BaseDeDoceCifras650();
QList<stCambio> CargasSinDeudas651();
QList<stCambio> SinPorcentajeDeSuAntiguedad620();
QList<stCambio> BonificacionSinExpresion601();
