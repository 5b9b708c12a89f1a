#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class CParticipantesDeclaracion;
class CPelvanDoc;

// The text of the PDF417 symbol of a page of a form-660 declaration, read
// from the document's boxes and participants; nothing of the document
// changes but its municipality lists, which the addresses reload.
//
// Each section builder serves one page type and answers an empty text for a
// page of any other type or an index that names no page. A section is the
// payload header, the page's mark (its type without the letter), the field
// separator, the deceased's person block (on every page but annex 10) and
// the page's fields. Every value is cleaned of the separators and special
// letters first; lists are the list opener, rows joined by the row
// separator (each row past the first position preceded by it, whether or
// not the rows before were written) and the list closer.
class CCodigoPDF417Pelvan
{
public:
    explicit CCodigoPDF417Pelvan(CPelvanDoc& doc);

    // The page's section; empty for the pages without one (the private
    // document and the insurance letter); for index -1 the empty summary of
    // annex 8.
    QString GenerarCodigoPDF417(int nPagina);

    // ---- Annexes 1, 2A, 2B and 8 ------------------------------------------------

    // Annex 1: the deceased, the accrual, the will and the document, up to
    // four taxpayers, the representative, then the annex-8 section of the
    // declaration (kind "1" or none) or the empty summary, and the closer.
    QString GenerarCodigoPDF417_1(int nPagina);
    // Annexes 2A and 2B: the urban properties that have a road type, then
    // the three totals and the closer.
    QString GenerarCodigoPDF417_2(int nPagina);
    QString GenerarCodigoPDF417_3(int nPagina);
    // Annex 8: the 22 lines of the summary of the estate, nothing after the
    // last. For index -1, without reading any page, the header followed by
    // 26 field separators.
    QString GenerarCodigoPDF417_10(int nPagina);

    // ---- Person blocks ------------------------------------------------------------
    // Four fields, each followed by the field separator: the NIF, then for a
    // natural person (Tratar_como_NIF) the first surname, second surname and
    // forename of the stored name of the declaration's first participant of
    // that NIF (empty when there is none), for anyone else the name text and
    // two empty fields.

    // The deceased of the page: NIF box 29, name box 28.
    QString GenerarCodigoPDF417_Detalle_Causante(int nPagina);
    // The same block, the participants looked up for a natural person only.
    QString Nube_Puntos_Causante_Pag_1(int nPagina);
    // The same for the NIF and name given; the page is not read.
    QString Nube_Puntos_Interviniente_por_NIF(int nPagina, const QString& sNif, const QString& sNombre);
    // The first participant of the declaration whose stored name, with a
    // blank for every separator, is the name given: its NIF and its stored
    // name (whole for anyone but a natural person); four empty fields when
    // nobody bears that name.
    QString Nube_Puntos_Interviniente_por_Nombre(const QString& sNombre);

    // The boxes of an address: road type, street, number, staircase, floor,
    // door, province, municipality and postal code.
    struct CDomicilioPDF417
    {
        int nSigla;
        int nVia;
        int nNumero;
        int nEscalera;
        int nPiso;
        int nPuerta;
        int nProvincia;
        int nMunicipio;
        int nCodPostal;
    };

    // ---- Annexes 3A, 3B and 4: rustic property and business ----------------------

    // Annexes 3A and 3B, both with mark "3": the list of the properties that
    // have a province (19 fields each, the codes as the boxes hold them),
    // then the three totals of the page and the closer.
    QString GenerarCodigoPDF417_4(int nPagina);
    QString GenerarCodigoPDF417_5(int nPagina);
    // Annex 4: the activity's 24 fields, each followed by the field
    // separator; the list of its urban properties that have a road type (33
    // fields each); the rustic property and the three totals (29 fields);
    // the closer. Each code of a road type, province, municipality, asset
    // type, situation or rustic classification is followed by its
    // description in the document's lists, empty when not listed; the
    // municipalities are reloaded for the province just described, so the
    // municipality lists end on the rustic property's province.
    QString GenerarCodigoPDF417_6(int nPagina);

    // ---- Annexes 5, 6 and 10 ------------------------------------------------------
    // Annexes 5 and 6 write five grid lists each, every list followed by its
    // totals and the lists joined by the field separator, then the closer. A
    // grid row travels only when its key box is not empty once cleaned.

    // Annex 5: bank accounts, traded and non-traded securities, vehicles
    // and other goods; each row's key is its percentage of ownership.
    QString GenerarCodigoPDF417_7(int nPagina);
    // Annex 6: additions to the estate and to an heir's share, accumulated
    // donations, deductible debts and expenses. A debt travels with the code
    // of its type before the type's description, the code being the one the
    // "DED" list gives that description, case ignored (empty when none).
    QString GenerarCodigoPDF417_8(int nPagina);
    // Annex 10, without the deceased's block: two list openers, the five
    // heir slots of the page (every one, filled or not) as eleven fields
    // each followed by the field separator, the rows joined by the row
    // separator, an empty field, the list closer and the field separator.
    // No payload closer.
    QString GenerarCodigoPDF417_12(int nPagina);

    // One grid list of an annex and its totals; declared with the sections.
    struct CListaPDF417;

    // ---- Annexes 7 and 9 ----------------------------------------------------------

    // Annex 7: its four lists, each of the rows that are filled, followed by
    // its totals: the exemptions common to the heirs (a row with its "P" or
    // "G" mark), the exemptions of a legacy or share (the same), the
    // reductions for tax benefits (a row with its description; no totals,
    // one empty field in their place) and the legacies (a row with its
    // description). Nothing follows the last total but the closer.
    QString GenerarCodigoPDF417_9(int nPagina);
    // Annex 9: each contract that has a policy number (its date, insurer,
    // policy number and the two policy-type marks, then its beneficiaries
    // as a list), the field separator, the list of the beneficiaries'
    // totals and the closer. A beneficiary is the person block of the
    // participant who bears the name of its box as stored, followed by its
    // amount; a totals row, by the total and the reduction. The first
    // beneficiary of a contract is written even when its name is empty, the
    // others and the totals rows only when their name is not.
    QString GenerarCodigoPDF417_11(int nPagina);
    // The same section with the deceased's block of Nube_Puntos_Causante_Pag_1
    // and the two parts below.
    QString GenerarCodigoPDF417_11_Nuevo(int nPagina);
    // The contracts and the field separator after them, a contract's first
    // beneficiary written, like the others, only when its name is not
    // empty. The page type is not tested; -1 reads the current page.
    QString Tratar_Polizas_Beneficiarios(int nPagina);
    // The list of the beneficiaries' totals. The page type is not tested.
    QString Tratar_Polizas_Beneficiarios_Totales(int nPagina);

private:
    // ---- The frame ------------------------------------------------------------------

    // Starts sCodigo with the header, the mark, the field separator and,
    // with bCausante, the deceased's block of the page; false, sCodigo left
    // alone, when the page at that index is not of type sTipoPag.
    bool AbrirSeccionPDF417(int nPagina, const QString& sTipoPag, const QString& sMarca, bool bCausante,
                            QString& sCodigo);
    // The value cleaned, followed by the field separator.
    QString CampoPDF417(const QString& sValor) const;
    // The box of that page, cleaned, followed by the field separator.
    QString CasillaPDF417(int nCasilla, int nPagina) const;
    // A list: the opener, the text of each row 0 to nFilas - 1 that is
    // `presente`, each past the first position preceded by the row
    // separator, then the closer.
    QString ListaPDF417(int nFilas, const std::function<bool(int nFila)>& presente,
                        const std::function<QString(int nFila)>& fila) const;
    // The participants lookup of the declaration, without a window.
    std::unique_ptr<CParticipantesDeclaracion> ParticipantesPDF417() const;
    // The person block of the NIF and name boxes of the page, the NIF
    // looked up in `participantes` before the natural-person test.
    QString PersonaPDF417(int nCasillaNif, int nCasillaNombre, int nPagina,
                          CParticipantesDeclaracion& participantes) const;
    // The four fields of a person block: the stored name sGuardado split in
    // its three parts for a natural person, sNombre and two empty fields
    // for anyone else.
    QString BloquePersonaPDF417(const QString& sNif, const QString& sNombre, const QString& sGuardado) const;
    // The person block of the first participant of the declaration whose
    // stored name, a blank for every separator, is sNombre, found in
    // `participantes`; four empty fields when nobody bears it.
    QString PersonaPorNombrePDF417(const QString& sNombre, CParticipantesDeclaracion& participantes) const;
    // The address as twelve fields: the road type followed by its text, the
    // province and the municipality likewise, the others as they stand.
    QString DomicilioPDF417(const CDomicilioPDF417& domicilio, int nPagina);

    // ---- The sections' parts ------------------------------------------------------

    // The taxpayers' list of annex 1; the slots' people are looked up in
    // `participantes`.
    QString SujetosPasivosPDF417(int nPagina, CParticipantesDeclaracion& participantes);
    // The section of annex 2A or 2B, whose boxes start at nBase.
    QString InmueblesUrbanosPDF417(int nPagina, const QString& sTipoPag, int nBase);
    // The section of annex 3A or 3B, whose grid starts at nBase.
    QString InmueblesRusticosPDF417(int nPagina, const QString& sTipoPag, int nBase);
    // The section of an annex made of grid lists.
    QString ListasPDF417(int nPagina, const QString& sTipoPag, const QString& sMarca,
                         const QList<CListaPDF417>& listas);
    // The list opener, the rows, the list closer and the totals.
    QString ListaConTotalesPDF417(int nPagina, const CListaPDF417& lista) const;
    // The annex-9 contracts and the field separator after them; with
    // bPrimerBeneficiario each contract's first beneficiary is written
    // whatever its name box holds.
    QString ContratosSeguroPDF417(int nPagina, bool bPrimerBeneficiario, CParticipantesDeclaracion& participantes);
    QString TotalesSeguroPDF417(int nPagina, CParticipantesDeclaracion& participantes);

    CPelvanDoc& m_doc;
};
