/*
 * Keeps three pairs of parallel lists, codes and names matched by position, and translates between
 * them and what the drop lists show. CargarDatosCombos fills both the pairs and the drop lists, so
 * it must run before a code is chosen, read back or translated. The drop lists are sorted and the
 * pairs are not, so a combo index is no index into a pair: lookups go through the displayed text.
 * One concepts recordset serves the three loads in turn.
 */
#include "dialogs/gambling/dialogomaquina.h"

#include "database/excepciondao.h"
#include "database/juegosets.h"
#include "database/referenciasets.h"
#include "foundation/codigos.h"
#include "foundation/combobox.h"
#include "foundation/tesalapp.h"
#include "view/controles/botonscroll.h"
#include "view/controles/imagenesboton.h"
#include "view/controles/validadormayusculas.h"

#include <QAbstractItemModel>
#include <QLineEdit>

namespace {

const QString kConceptoProvincias = QStringLiteral("PRV");
const QString kFiltroProvincias = QStringLiteral("CCAA");
const QString kConceptoEstados = QStringLiteral("MQE");
const QString kConceptoTipos = QStringLiteral("MAQ");
const QSize kTamanoBoton(20, 20);

CDaoDatabase* BaseDatos()
{
    const CTesalApp* pApp = CTesalApp::Actual();
    return pApp ? pApp->m_pDB : nullptr;
}

} // namespace

// Values are stored unchecked, so a default-constructed machine carries -1 as price and as number
// of players.
stMaquina::stMaquina(const QString& sCodInterv, const QString& sNumAutor, const QDateTime& fecAutSo,
                     const QString& sNumFabSe, const QString& sTipoMaqu, double dPrecioPa, long lNumJugad,
                     const QString& sLugarIns, const QString& sNifEstab, const QString& sTitEstab,
                     const QString& sProvUbic, const QString& sEstadoMa)
    : m_CDINTERVIN(sCodInterv)
    , m_NUMAUTOR(sNumAutor)
    , m_FECAUTSO(fecAutSo)
    , m_NUMFABSE(sNumFabSe)
    , m_TIPOMAQU(sTipoMaqu)
    , m_PRECIOPA(dPrecioPa)
    , m_NUMJUGAD(lNumJugad)
    , m_LUGARINS(sLugarIns)
    , m_NIFESTAB(sNifEstab)
    , m_TITESTAB(sTitEstab)
    , m_PROVUBIC(sProvUbic)
    , m_ESTADOMA(sEstadoMa)
{
}

// The recordsets are only created here. Neither they nor the code lists are loaded until a method
// asks for it.
CDialogoMaquina::CDialogoMaquina(QWidget* parent)
    : CDialogoModal(parent)
    , m_pMaquinaSet(std::make_unique<CMaquinaSet>(BaseDatos()))
    , m_pConceptosSet(std::make_unique<CConceptosSet>(BaseDatos()))
{
}

// Defined here because the header only forward-declares the recordset classes, and unique_ptr
// needs the complete types to delete them.
CDialogoMaquina::~CDialogoMaquina()
{
    m_pMaquinaSet->Close();
}

QDateTime CDialogoMaquina::Ahora()
{
    QDateTime ahora = QDateTime::currentDateTime();
    // Cuts the milliseconds without rounding: 10:15:30.750 becomes 10:15:30.
    ahora.setTime(QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second()));
    return ahora;
}

void CDialogoMaquina::AbrirPorClaveMaquina(CMaquinaSet& rs, const QString& sCodInterv, const QString& sNumFabSe,
                                           const QString& sTipoMaqu, const QDateTime& fecha)
{
    // The day is only a lower bound. A key of 5 March 14:30 is bound as 5 March 00:00, so a row
    // authorised at 09:00 that day is found; with none that day, the first later one becomes
    // current.
    rs.m_strFilter = QStringLiteral("[CDINTERVIN] = ? AND [NUMFABSE] = ? AND [TIPOMAQU] = ? AND [FECAUTSO] >= ?");
    // The values must follow the order of the question marks in the filter.
    rs.m_lstParametros = {sCodInterv, sNumFabSe, sTipoMaqu, QDateTime(fecha.date(), QTime(0, 0))};
    rs.m_strSort = QStringLiteral("[FECAUTSO]");
    rs.Open(dbOpenDynaset);
}

bool CDialogoMaquina::LeerConceptos(QStringList& aCodigos, QStringList& aValores, const QString& sFiltro,
                                    const QVariantList& parametros)
{
    // Cleared before the read, so a reload does not append to old entries and a failed one leaves
    // none of them behind.
    aCodigos.clear();
    aValores.clear();
    CConceptosSet& rs = *m_pConceptosSet;
    return ProtegerDao(false, [&] {
        // Declared before Open, so its scope ends on a normal return and on an exception alike;
        // the same recordset is opened again for the next list.
        CDaoCierre cierre(rs);
        rs.m_strFilter = sFiltro;
        rs.m_lstParametros = parametros;
        rs.Open(dbOpenSnapshot);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            aCodigos << rs.m_CDCODIGO;
            aValores << rs.m_DEVALOR;
        }
        return true;
    });
}

bool CDialogoMaquina::IniConceptos(QStringList& aCodigos, QStringList& aValores, const QString& sConcepto1,
                                   const QString& sConcepto2)
{
    // An empty second concept gets a filter of its own, since binding it would also match rows
    // whose concept is empty.
    if (sConcepto2.isEmpty())
        return LeerConceptos(aCodigos, aValores, QStringLiteral("[CDCONCEP] = ?"), {sConcepto1});
    return LeerConceptos(aCodigos, aValores, QStringLiteral("[CDCONCEP] = ? OR [CDCONCEP] = ?"),
                         {sConcepto1, sConcepto2});
}

bool CDialogoMaquina::IniConceptosUsandoFiltro(QStringList& aCodigos, QStringList& aValores,
                                               const QString& sConcepto, const QString& sFiltro, bool bFiltroFinal)
{
    if (!bFiltroFinal)
        return LeerConceptos(aCodigos, aValores, QStringLiteral("[CDCONCEP] = ? AND [CDFILTRO] = ?"),
                             {sConcepto, sFiltro});
    // A negative start makes substr count from the end: for the filter "XY" it takes the last two
    // characters, so "ABXY" matches. The filter is bound twice, for the length and for the
    // comparison.
    return LeerConceptos(aCodigos, aValores,
                         QStringLiteral("[CDCONCEP] = ? AND substr([CDFILTRO], -length(?)) = ?"),
                         {sConcepto, sFiltro, sFiltro});
}

void CDialogoMaquina::CargarDatosCombos(bool bEntradaVacia)
{
    IniConceptosUsandoFiltro(m_aCodProvincias, m_aNomProvincias, kConceptoProvincias, kFiltroProvincias, false);
    IniConceptos(m_aCodEstados, m_aNomEstados, kConceptoEstados, QString());
    IniConceptos(m_aCodTipos, m_aNomTipos, kConceptoTipos, QString());
    const struct
    {
        QComboBox& combo;
        QStringList& codigos;
        QStringList& nombres;
    } listas[] = {{m_cmbProvincia, m_aCodProvincias, m_aNomProvincias},
                  {m_cmbEstado, m_aCodEstados, m_aNomEstados},
                  {m_cmbTipo, m_aCodTipos, m_aNomTipos}};
    for (const auto& l : listas) {
        // Both lists get the entry, or names and codes would be one position apart. The reload
        // above empties them first, so a second call does not double it.
        if (bEntradaVacia) {
            l.codigos.prepend(QString());
            l.nombres.prepend(QString());
        }
        RellenarComboBox(l.combo, l.nombres);
        // The lists keep their entries sorted, as their templates asked.
        l.combo.model()->sort(0);
        // Qt selects the first entry when an empty combo is filled; this undoes it, so nothing
        // counts as chosen yet.
        l.combo.setCurrentIndex(-1);
    }
}

// The combo is recognised by its address, not its content; one that is neither province nor state
// gets the machine types. `ppNombres` is written in each case and must not be null.
const QStringList* CDialogoMaquina::CodigosDe(const QComboBox& combo, const QStringList** ppNombres) const
{
    if (&combo == &m_cmbProvincia) {
        *ppNombres = &m_aNomProvincias;
        return &m_aCodProvincias;
    }
    if (&combo == &m_cmbEstado) {
        *ppNombres = &m_aNomEstados;
        return &m_aCodEstados;
    }
    *ppNombres = &m_aNomTipos;
    return &m_aCodTipos;
}

QString CDialogoMaquina::CodigoElegido(const QComboBox& combo) const
{
    const QStringList* pNombres = nullptr;
    const QStringList* pCodigos = CodigosDe(combo, &pNombres);
    // The name is the only link back to the code, so two codes with the same name in one list
    // cannot be told apart here.
    return combo.currentIndex() < 0 ? QString() : TraducirCodigo(combo.currentText(), *pNombres, *pCodigos);
}

void CDialogoMaquina::ElegirCodigo(QComboBox& combo, const QString& sCodigo)
{
    const QStringList* pNombres = nullptr;
    const QStringList* pCodigos = CodigosDe(combo, &pNombres);
    const QString sNombre = TraducirCodigo(sCodigo, *pCodigos, *pNombres);
    // An empty name selects nothing, even when the list has an empty entry. MatchFixedString
    // compares the whole text without regard to case.
    combo.setCurrentIndex(sNombre.isEmpty() ? -1 : combo.findText(sNombre, Qt::MatchFixedString));
}

QString CDialogoMaquina::NombreProvincia(const QString& sCodigo) const
{
    return TraducirCodigo(sCodigo, m_aCodProvincias, m_aNomProvincias);
}

QString CDialogoMaquina::NombreEstado(const QString& sCodigo) const
{
    return TraducirCodigo(sCodigo, m_aCodEstados, m_aNomEstados);
}

QString CDialogoMaquina::NombreTipo(const QString& sCodigo) const
{
    return TraducirCodigo(sCodigo, m_aCodTipos, m_aNomTipos);
}

void CDialogoMaquina::PrepararBotonInterviniente(CScrollBitmapButton& boton)
{
    boton.LoadBitmaps(DibujarBoton(kTamanoBoton, DibujoBoton::Persona, false, false, false),
                      DibujarBoton(kTamanoBoton, DibujoBoton::Persona, true, false, false),
                      DibujarBoton(kTamanoBoton, DibujoBoton::Persona, false, true, false),
                      DibujarBoton(kTamanoBoton, DibujoBoton::Persona, false, false, true));
    boton.SizeToContent();
}

void CDialogoMaquina::Mayusculas(QLineEdit& edit, int nMaximo)
{
    edit.setMaxLength(nMaximo);
    // setValidator takes no ownership; the edit is made the parent so that the validator is
    // deleted with it.
    edit.setValidator(new CValidadorMayusculas(&edit));
}
