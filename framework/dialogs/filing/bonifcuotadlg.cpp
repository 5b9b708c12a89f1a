/*
 * Offers the bonuses in force on a date and turns the choice into a code, a description and a
 * percentage. SetBonificacion looks up the last two at once, so they can be read without opening
 * the dialog. On opening, OnInitDialog loads the list and OnShowWindow selects the entry of the
 * stored code, which needs the list loaded. accept translates the text picked back into a code and
 * looks up its percentage. m_aCodigos and m_aDescripciones are parallel, and both translations
 * depend on that.
 */
#include "dialogs/filing/bonifcuotadlg.h"

#include "dialogs/filing/listaordenada.h"
#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/tesalapp.h"
#include "view/plantilladialogo.h"

namespace {

const QString kConceptoBonificacion = QStringLiteral("BON");
const QString kConceptoTraduccion = QStringLiteral("XML-TR-BON");
// The remark of the bonuses common to every abbreviated expression.
const QString kTodasExpresiones = QStringLiteral("***");
const QString kTipoPorcentaje = QStringLiteral("PORCENTAJE");

// %1 takes the condition on the remark. The inner join drops codes with no tariff of the model on
// the date, both limits included.
const QString kConsultaBonificaciones = QStringLiteral(
    "SELECT PACONCOD.CDCODIGO, PACONCOD.DEVALOR FROM PACONCOD "
    "INNER JOIN PATARIFA ON PACONCOD.CDCODIGO = PATARIFA.CDTARIFA "
    "WHERE PACONCOD.CDCONCEP = ? AND PACONCOD.CDFILTRO = ? AND %1 AND PATARIFA.CDMODELO = ? "
    "AND PATARIFA.FECDESDE <= ? AND PATARIFA.FECHASTA >= ? ORDER BY PACONCOD.DEVALOR ASC");

} // namespace

CBonifCuotaDlg::CBonifCuotaDlg(const QDateTime& fecha, const QString& sModelo, const QString& sExpresion)
    : CDialogoModal(nullptr)
    , m_rotulo(QStringLiteral("Bonificación Cuota:"))
    , m_btnAceptar(QStringLiteral("Aceptar"))
    , m_btnCancelar(QStringLiteral("Cancelar"))
    , m_strModelo(sModelo)
    , m_strExpresion(sExpresion)
    , m_fecha(fecha)
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Bonificación Cuota"), 250, 62);
    plantilla.Colocar(m_rotulo, 0, 7, 9, 70, 9);
    plantilla.Colocar(m_cmbBonificacion, IDC_BONIFICACION, 78, 7, 165, 14);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 66, 38, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 134, 38, 50, 14);
    m_cmbBonificacion.setMaxVisibleItems(10);
    m_btnAceptar.setDefault(true);

    connect(&m_cmbBonificacion, &QComboBox::currentIndexChanged, this, &CBonifCuotaDlg::RevisarEstadoBotones);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CBonifCuotaDlg::accept);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CBonifCuotaDlg::reject);
}

void CBonifCuotaDlg::OnInitDialog()
{
    CargarDatosCombo();
}

void CBonifCuotaDlg::OnShowWindow()
{
    Variables2Ventana();
    RevisarEstadoBotones();
}

void CBonifCuotaDlg::BonificacionesVigentes(const QString& sExpresion, QStringList& aCodigos,
                                            QStringList& aDescripciones) const
{
    // The values must follow the order of the question marks. For "601A1" without an expression
    // they are BON, 601, ***, 601A1 and the date twice, six in all; an expression adds a seventh
    // after the asterisks.
    QVariantList parametros = {kConceptoBonificacion, m_strModelo.left(3), kTodasExpresiones};
    QString sObservacion = QStringLiteral("PACONCOD.DEOBSERV = ?");
    if (!sExpresion.isEmpty()) {
        // The parentheses keep the OR from escaping the conditions joined by AND around it.
        sObservacion = QStringLiteral("(PACONCOD.DEOBSERV = ? OR PACONCOD.DEOBSERV = ?)");
        parametros << sExpresion;
    }
    parametros << m_strModelo << m_fecha << m_fecha;
    CTesalDoc::EjecutaSQL(kConsultaBonificaciones.arg(sObservacion), parametros, aCodigos, aDescripciones);
}

void CBonifCuotaDlg::CargarDatosCombo()
{
    m_aCodigos.clear();
    m_aDescripciones.clear();
    // No expression is passed, so the list offers only the common bonuses, while CodigoDescripcion
    // also accepts those of m_strExpresion.
    BonificacionesVigentes(QString(), m_aCodigos, m_aDescripciones);
    // Both lists get the empty entry, which keeps them aligned and makes the empty text translate
    // to the empty code. The choice is translated by text, so the combo's order need not match
    // theirs.
    m_aCodigos.prepend(QString());
    m_aDescripciones.prepend(QString());
    RellenarComboOrdenado(m_cmbBonificacion, m_aDescripciones);
}

QString CBonifCuotaDlg::CodigoDescripcion(const QString& sCodigo) const
{
    QStringList aCodigos, aDescripciones;
    BonificacionesVigentes(m_strExpresion, aCodigos, aDescripciones);
    const qsizetype i = aCodigos.indexOf(sCodigo);
    return i < 0 ? QString() : aDescripciones.value(i);
}

void CBonifCuotaDlg::BuscarPorcentaje()
{
    QStringList aPorcentajes;
    CTesalDoc::EjecutaSQL(QStringLiteral("SELECT PORCENTJ FROM PATARIFA WHERE CDMODELO = ? AND CDTARIFA = ? "
                                         "AND CDTIPTAF = ? AND FECDESDE <= ? AND FECHASTA >= ?"),
                          {m_strModelo, m_strCodigo, kTipoPorcentaje, m_fecha, m_fecha}, aPorcentajes);
    // -1 tells "no percentage in force" from a real 0. If several rows match, the first counts.
    m_dPorcentaje = aPorcentajes.isEmpty() ? -1 : aPorcentajes.first().toDouble();
}

void CBonifCuotaDlg::SetBonificacion(const QString& sCodigo, QString& sDescripcion)
{
    // Stored first because BuscarPorcentaje reads it.
    m_strCodigo = sCodigo;
    BuscarPorcentaje();
    m_strDescripcion = CodigoDescripcion(sCodigo);
    sDescripcion = m_strDescripcion;
}

QString CBonifCuotaDlg::GetBonificacion(QString& sDescripcion) const
{
    sDescripcion = m_strDescripcion;
    return m_strCodigo;
}

void CBonifCuotaDlg::Variables2Ventana()
{
    m_strTextoMostrado = TraducirCodigo(m_strCodigo, m_aCodigos, m_aDescripciones);
    // A code with no text is one the list does not offer.
    if (m_strTextoMostrado.isEmpty() && !m_strCodigo.isEmpty()) {
        // The stored bonus is not one for every expression: tell the user
        // when it belongs to another one.
        const QString sFamilia = m_strModelo.left(3);
        QStringList aObservaciones;
        CTesalDoc::EjecutaSQL(QStringLiteral("SELECT DEOBSERV FROM PACONCOD WHERE CDCONCEP = ? AND CDFILTRO = ? "
                                             "AND CDCODIGO = ?"),
                              {kConceptoBonificacion, sFamilia, m_strCodigo}, aObservaciones);
        // A common bonus that is merely out of force, or one of this same expression, raises no
        // message. A remark "EX1" under expression "EX2" does, provided the translation table has
        // an entry for the code.
        if (!aObservaciones.isEmpty() && aObservaciones.first() != kTodasExpresiones
            && aObservaciones.first() != m_strExpresion) {
            QStringList aClaves, aValores;
            CTesalDoc::EjecutaSQL(QStringLiteral("SELECT DEOBSERV, DEVALOR FROM PACONCOD WHERE CDCONCEP = ? "
                                                 "AND CDFILTRO = ? AND CDCODIGO = ?"),
                                  {kConceptoTraduccion, sFamilia, m_strCodigo}, aClaves, aValores);
            if (!aClaves.isEmpty())
                MostrarMensaje(QStringLiteral("La bonificación (") + aClaves.first() + QStringLiteral(", ")
                                   + aValores.first() + QStringLiteral(") no es compatible con la expresion abreviada ")
                                   + m_strExpresion,
                               MB_OK | MB_ICONERROR);
        }
    }
    // m_strCodigo is not touched here: cancelling keeps a stored bonus the list lacks, while
    // accepting replaces it with whatever the combo shows.
    SeleccionarPorPrefijo(m_cmbBonificacion, m_strTextoMostrado);
    m_strTextoLista = m_cmbBonificacion.currentText();
    RevisarEstadoBotones();
}

void CBonifCuotaDlg::Ventana2Variables()
{
    m_strTextoLista = m_cmbBonificacion.currentText();
    m_strTextoMostrado = m_strTextoLista;
    // The same lookup as in Variables2Ventana with the lists swapped, so descriptions must be
    // distinct to lead back to one code.
    m_strCodigo = TraducirCodigo(m_strTextoMostrado, m_aDescripciones, m_aCodigos);
    m_strDescripcion = m_strTextoMostrado;
}

void CBonifCuotaDlg::RevisarEstadoBotones()
{
    // Any entry can be accepted, the empty one included, as it means no bonus.
    m_btnAceptar.setEnabled(true);
}

void CBonifCuotaDlg::accept()
{
    // Must run before BuscarPorcentaje, which would otherwise fetch the percentage of the previous
    // code.
    Ventana2Variables();
    BuscarPorcentaje();
    done(IDOK);
}
