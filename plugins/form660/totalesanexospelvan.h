#pragma once

#include <QString>

class CPelvanDoc;

// The total boxes of the asset and liability annexes of a form-660
// declaration, summed from the rows their pages hold. Nothing is kept:
// each operation reads the boxes when it runs.
//
// The annex grids list one asset, debt, exemption or legacy per row; the
// box of row j (from 0) in column c (from 1) of a grid whose first box is b
// and which has r rows is b + (c - 1) * r + j. Column 1 marks the privately
// owned rows, column 2 the community property, which counts at half: with
// "S" on the property annexes "2A" to "4", with the codes "P" and "G" on the
// others. Every page of the type adds its rows. Amounts are money texts; a
// total of exactly 0 is written as the empty text unless told otherwise.
class CTotalesAnexosPelvan
{
public:
    explicit CTotalesAnexosPelvan(CPelvanDoc& doc);

    // The value column of the rows owned as `sCaracter` ("P" privately, "G"
    // as community property) over every page of the type.
    double TotalBienes(int nPrimera, int nFilas, int nColumnaValor, const QString& sTipoPag,
                       const QString& sCaracter) const;
    // The value column of every row, whoever owns it.
    double TotalBienes(int nPrimera, int nFilas, int nColumnaValor, const QString& sTipoPag) const;
    // Over the per-heir grids of annexes 6 and 7, whose key column (the
    // heir's NIF) begins at box nPrimeraClave: the sum of the amounts, in the
    // column after it, of the rows whose key is sClave (every row when it is
    // empty). With bMitadGanancial a row marked as community property, two
    // columns before the key column, counts at half.
    double TotalValor(const QString& sClave, int nPrimeraClave, int nFilas, const QString& sTipoPag,
                      bool bMitadGanancial) const;
    // Over a grid of the type (first box nPrimera, nFilas rows): the sum of
    // the value column of the rows whose column nColumnaClave1 holds
    // sClave1 and column nColumnaClave2 holds sClave2 exactly; every row when
    // sClave1 is empty. The fifth argument is not read.
    double TotalValorConcepto(const QString& sClave1, const QString& sClave2, int nPrimera, int nFilas, int,
                              int nColumnaClave1, int nColumnaValor, int nColumnaClave2, const QString& sTipoPag) const;

    // The three total boxes under each grid (privately owned, half the
    // community property, their sum): on every page of the property annexes,
    // on the first page of annexes 5 to 7.
    void CalcularTotalesAnexo2A();
    void CalcularTotalesAnexo2B();
    void CalcularTotalesAnexo3A();
    void CalcularTotalesAnexo3B();
    // Annex 4 adds, besides its property grids, the amount of each business
    // activity once, however many consecutive pages it runs over.
    void CalcularTotalesAnexo4();
    void CalcularTotalesAnexo5();
    // Annex 6 ends with the deductible expenses, one box with all rows.
    void CalcularTotalesAnexo6();
    void CalcularTotalesAnexo7();
    // The totals of "2A", "2B", "3A" and "3B" in one pass over the pages.
    void CalcularTotalesAnexos2_3();

private:
    CPelvanDoc& m_doc;
};
