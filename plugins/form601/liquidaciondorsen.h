#pragma once

#include "document/casillaspagina.h"
#include "document/tesaldoc.h"
#include "form601/dorsen_global.h"

#include <QString>
#include <QStringList>
#include <functional>

class CDorsenDoc;

// The self-assessment block of page 1 of form 601 as the page computes and
// guards it: the seven steps from the taxable base to the total to pay, the
// handlers of the amount boxes, the abbreviated expression with its
// exemption, non-subjection and bonus, the boxes the dates write, and the
// locks of declarations whose amounts the page does not compute. It works on
// the page's boxes; the two page buttons it enables are addressed by their
// control numbers (kBotonBienes, kBotonBonificacion).
class DORSEN_EXPORT CLiquidacionDorsen
{
public:
    enum : int { kBotonBienes = 24519, kBotonBonificacion = 24521, kBotonNotario = 24526, kBotonProtocolo = 24524 };

    // Boxes of the page besides the document's named ones.
    enum : int {
        CAS_DOC_PUBLICO = 33,
        CAS_DOC_JUDICIAL = 34,
        CAS_DOC_ADMINISTRATIVO = 35,
        CAS_CONCEPTO = 38,
        CAS_DOC_OTRO = 400,
        CAS_ANIO_PROTOCOLO = 907,
        CAS_COMPLEMENTARIA = 909,
        CAS_NUM_PRIMERA = 910,
        CAS_FECHA_PRIMERA = 911,
    };

    CLiquidacionDorsen(CDorsenDoc& doc, ICasillasPagina& casillas);

    // Decimals of the page's amount boxes; digits a box takes.
    static int DecimalesCasilla(int nCasilla);
    static int DigitosCasilla(int nCasilla);

    // ---- The chain ----------------------------------------------------------

    void RecalcularRedImporte();
    void RecalcularBaseLiquidable();
    void RecalcularTipo();
    void RecalcularCuota();
    void RecalcularBonifCuotaImp();
    void RecalcularAIngresar();
    void RecalcularTotalAIngresar();
    // Steps `nDesde` to 7.
    void Recalcular(int nDesde = 1);

    void OnBaseImpKillFocus();
    void OnReduccionKillFocus();
    void OnBonifCuotaKillFocus();
    void OnKillfocusRecargo();
    void OnKillfocusValorDocumento();

    // The bonus button and boxes 996, 57, 59, 60, 61, 79, 62, 47, 52, 54,
    // 55 and 56; with the whole block also 51, 913, 912, 911, 909, 908, 49
    // and 50.
    void InhabilValorDecLiquidacion();
    void InhabilitarBloaqueAutoliquidacion();

    // ---- Bonus codes: the document's (Melfo) and the page's (Tarko) ------------

    QString BonTarko(const QString& sCodigo) const;
    QString BonMelfo(const QString& sCodigo) const;
    QString BonTarkoDesc(const QString& sCodigo) const;
    QString BonMelfoDesc(const QString& sCodigo) const;

    // The page's box 996 empty, the document's bonus members and boxes 996,
    // 998 and 58 of page 0 empty.
    void LimpiarBonificacion();
    // The bonus the expression carries by itself, applied when accepted; a
    // bonus linked to the expression that no longer applies is cleared.
    void PasoBonificacionAutomatica();
    // Bonus "B09" on a public document with expression "NBA"; cleared
    // anywhere else.
    void RevisarBonificacion();

    // ---- Expression, exemption and non-subjection ---------------------------------

    // The items of the concept list: code, blank, description, of the
    // expressions in force on the accrual date (all of them when prescribed).
    QStringList ElementosConcepto();
    // The concept box given the code of box 37 when it lacks it; before the
    // list opens.
    void OnSetfocusConcepto();
    void OnKillfocusConcepto();
    // Box 38 changed: the code before its first blank becomes the expression.
    void OnChangeConcepto();
    void Habilitar_Boton_Bienes();
    void Habilitar_Base_Imponible();
    void LimpiarDatosExpSinTarifa();
    void OnExentoClick();
    void OnNoSujetoClick();
    // The grounds of exemption in force on the accrual date, by text.
    bool GetFundamentos(QStringList& aCodigos, QStringList& aTextos);
    bool AplicaExencion(const QString& sExencion, const QString& sCondicion);
    bool ResetExencion(const QString& sSinUso1, const QString& sSinUso2);

    // ---- Dates and the document kind ------------------------------------------

    // Boxes 900 to 902 from the accrual date in box 31 and, on a public
    // document, box 907 and the document date of the protocol.
    void ActualizarFechaDevengo();
    // Boxes 916 to 918 from the signature date in box 993.
    void ActualizarFechaFirma();
    void OnLiquidacionComplementariaClick();
    void OnKillfocusNumPresentacion();
    void OnDocPrivado();

    // ---- What the page opens --------------------------------------------------

    // The property dialog of a nature ("U", "R" or "T") with whether the
    // urban cadastral reference is required; the kind of property chosen, or
    // -1 when it was cancelled.
    std::function<int(const QString& sNaturaleza, bool bRefObligatoria)> m_dialogoBienes;
    // The page loaded again from the document after that dialog.
    std::function<void()> m_recargarPagina;

    // Page 0's box.
    QString Primera(int nCasilla) const;
    bool EsSegundaCopia() const;
    bool EsPrescrita() const;
    QString FechaDevengo() const;

private:
    bool Vacia(int nCasilla) const { return m_casillas.Texto(nCasilla).isEmpty(); }
    void Vaciar(int nCasilla) { m_casillas.FijarTexto(nCasilla, QString()); }
    void Habilitar(std::initializer_list<int> casillas, bool bHabilitar);
    bool EsTipoBloqueado() const;
    // "- " and the text of every finding, one a line, with the error icon.
    void MostrarErrores(QList<CTesalDoc::stError>& aErrores);
    bool EsEscala() const;
    // The text of a legal ground of the model's exemptions, undated.
    QString TextoFundamento(const QString& sCodigo);
    void BienesPorExpresion();

    CDorsenDoc& m_doc;
    ICasillasPagina& m_casillas;
    bool m_bEnConcepto = false;
};
