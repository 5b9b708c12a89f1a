#pragma once

#include "dialogs/filing/dialogomodal.h"

#include <QComboBox>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

class CConceptosSet;
class CMaquinaSet;
class CScrollBitmapButton;
class QLineEdit;

// One gambling machine (a FUMAQUINA row without its time stamp), as the
// machines dialog hands the chosen ones back. Codes are kept as codes.
struct stMaquina
{
    stMaquina(const QString& sCodInterv = QString(), const QString& sNumAutor = QString(),
              const QDateTime& fecAutSo = QDateTime::currentDateTime(), const QString& sNumFabSe = QString(),
              const QString& sTipoMaqu = QString(), double dPrecioPa = -1, long lNumJugad = -1,
              const QString& sLugarIns = QString(), const QString& sNifEstab = QString(),
              const QString& sTitEstab = QString(), const QString& sProvUbic = QString(),
              const QString& sEstadoMa = QString());
    stMaquina(const stMaquina&) = default;
    stMaquina& operator=(const stMaquina&) = default;
    ~stMaquina() = default;

    QString m_CDINTERVIN;
    QString m_NUMAUTOR;
    QDateTime m_FECAUTSO;
    QString m_NUMFABSE;
    QString m_TIPOMAQU;
    double m_PRECIOPA;
    long m_NUMJUGAD;
    QString m_LUGARINS;
    QString m_NIFESTAB;
    QString m_TITESTAB;
    QString m_PROVUBIC;
    QString m_ESTADOMA;
};

// What the two machine dialogs share: their recordsets on the host's
// database, the three code lists of a machine (provinces of the region's
// list, machine states, machine types) shown by name in three sorted drop
// lists, the machine key, and the picture button that opens the taxpayer
// selection.
class CDialogoMaquina : public CDialogoModal
{
    Q_OBJECT

public:
    // Numbers of the controls both dialogs have, also their object names.
    enum : int { IDC_TIPO = 1408, IDC_PROVINCIA = 1415, IDC_ESTADO = 1420, IDC_NUMAUTOR = 1410, IDC_NOMBRE = 1404 };

    ~CDialogoMaquina() override;

    // The moment to the whole second, as machine rows store it.
    static QDateTime Ahora();

    // Opens `rs` as a dynaset on the machines of that key: taxpayer, serial
    // number and type equal, authorisation date on or after the given day at
    // 00:00, by ascending date, so that the machine located is the current
    // row. Throws CDaoException.
    static void AbrirPorClaveMaquina(CMaquinaSet& rs, const QString& sCodInterv, const QString& sNumFabSe,
                                     const QString& sTipoMaqu, const QDateTime& fecha);

protected:
    explicit CDialogoMaquina(QWidget* parent = nullptr);

    // The code lists: rows of either concept (the second when not empty),
    // codes and names in the order the table gives them. False after a
    // database error, which is shown.
    bool IniConceptos(QStringList& aCodigos, QStringList& aValores, const QString& sConcepto1,
                      const QString& sConcepto2);
    // Rows of the concept whose filter equals `sFiltro`, or ends with it.
    bool IniConceptosUsandoFiltro(QStringList& aCodigos, QStringList& aValores, const QString& sConcepto,
                                  const QString& sFiltro, bool bFiltroFinal);
    // Loads the three lists and fills the drop lists; with `bEntradaVacia`
    // each pair starts with an empty entry, which means "any".
    void CargarDatosCombos(bool bEntradaVacia);

    // The code of the name chosen in a drop list; empty for none.
    QString CodigoElegido(const QComboBox& combo) const;
    // Chooses the name of a code; no entry when the code has no name.
    void ElegirCodigo(QComboBox& combo, const QString& sCodigo);
    // The name of a stored code in one of the lists.
    QString NombreProvincia(const QString& sCodigo) const;
    QString NombreEstado(const QString& sCodigo) const;
    QString NombreTipo(const QString& sCodigo) const;

    static void PrepararBotonInterviniente(CScrollBitmapButton& boton);
    // Upper-case input of at most `nMaximo` characters.
    static void Mayusculas(QLineEdit& edit, int nMaximo);

    std::unique_ptr<CMaquinaSet> m_pMaquinaSet;
    std::unique_ptr<CConceptosSet> m_pConceptosSet;

    QStringList m_aCodProvincias, m_aNomProvincias;
    QStringList m_aCodEstados, m_aNomEstados;
    QStringList m_aCodTipos, m_aNomTipos;

    QComboBox m_cmbTipo;
    QComboBox m_cmbProvincia;
    QComboBox m_cmbEstado;

private:
    bool LeerConceptos(QStringList& aCodigos, QStringList& aValores, const QString& sFiltro,
                       const QVariantList& parametros);
    const QStringList* CodigosDe(const QComboBox& combo, const QStringList** ppNombres) const;
};
