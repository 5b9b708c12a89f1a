#pragma once

#include <QList>
#include <QMap>
#include <QString>

class CIntervSet;
class CPelvanDoc;

// The parties of a form-660 declaration copied from its rows of PAINTERVIN:
// the boxes of annex 1 (four taxpayer slots a page, the deceased, the
// representative and the presenter on page 0), the heirs' NIF and name on
// annex 10 of an ordinary declaration (heir slots 1 to 4 of the k-th
// annex-10 page beside the taxpayer slots of the k-th annex-1 page) and the
// document's taxpayer lists. Only pages, boxes and those lists change; no
// table is written. A database error is shown; what was written stays.
class CIntervinientesPelvan
{
public:
    explicit CIntervinientesPelvan(CPelvanDoc& doc);

    // Taxpayer slots of an annex-1 page.
    static constexpr int kSlots = 4;
    // The fields of a taxpayer slot, each from a column of the taxpayer's
    // row; the first eleven (and the telephone) are the other parties' too.
    enum class Campo {
        Nif,
        Nombre,
        Provincia,
        Municipio,
        Siglas,
        Via,
        Numero,
        Escalera,
        Piso,
        Puerta,
        CodigoPostal,
        Telefono,
        FechaNacimiento,
        GradoMinusvalia,
        Parentesco,
        Grupo,
        Patrimonio,
        // "S" or "N" by the succession title: heir, legatee, life-insurance
        // beneficiary.
        Heredero,
        Legatario,
        Beneficiario,
        // "S"/"N" and "N"/"S" for a disabled taxpayer and one who is not.
        Minusvalido,
        NoMinusvalido,
    };
    // The box of a field in a taxpayer slot (1 to 4); 0 outside them.
    static int CasillaSlot(Campo campo, int nSlot);
    // Opens, or reads again, the recordset on the declaration's rows of a
    // role in NUMORDEN order, both values bound.
    static void AbrirRol(CIntervSet& rs, const QString& sCodDeclar, const QString& sRol);

    // Rebuilds annex 1, the other parties of page 0 and, for an ordinary
    // declaration, the heirs' NIF and name on annex 10 from the
    // participants, one pair of pages for every four taxpayers, and the
    // taxpayer lists with them. Each heir keeps the other columns of annex
    // 10 by NIF, each taxpayer who stays its hand-edit flag, and the
    // unticked marks shown pages stored come back where the rebuild leaves a
    // box empty. Then, for an ordinary declaration, annexes 8 and 9 are
    // replicated and the cadastral values of annex 8 emptied unless the
    // spouse keeps the habitual home. A database error ends the reading.
    void InicializarDatosIntervinientes();
    // The taxpayer lists alone, from the participants in their order.
    void CargarArraySujetosPasivos();

    // An heir's boxes of annex 10 other than the NIF and the name, by their
    // place below the NIF box.
    struct stColumnasHeredero
    {
        QString sNif;
        QMap<int, QString> aCasillas;
    };
    // The heirs of annex 10 (slots 1 to 4) in page and slot order, and back
    // into the slots that now hold each NIF; two slots of one NIF take its
    // columns in their order.
    QList<stColumnasHeredero> ColumnasHerederos() const;
    void DevolverColumnasHerederos(QList<stColumnasHeredero> aHerederos);

private:
    // Empties the parties' boxes of every annex-1 page and the heirs of
    // every annex-10 page, and the taxpayer lists; the pages stay.
    void LimpiarDatosIntervinientes();
    // The annex-1 and annex-10 pages beyond those the taxpayers fill go.
    void QuitarPaginasSinSujetosPasivos();
    // Each filler takes the rows of its role from the recordset's current
    // row on; the three other parties only their first.
    void RellenarSujetosPasivos(CIntervSet& rs);
    void RellenarCausante(CIntervSet& rs);
    void RellenarRepresentante(CIntervSet& rs);
    void RellenarPresentador(CIntervSet& rs);
    // Boxes 8005 and 8006 of annex 8 empty unless a taxpayer is the spouse
    // and box 2300 of annex 2A is "S".
    void LimpiarValorCatastral();
    void AnadirSujetoPasivo(const CIntervSet& rs);
    void VaciarSujetosPasivos();

    CPelvanDoc& m_doc;
};
