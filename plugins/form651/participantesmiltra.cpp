#include "form651/miltradoc.h"

#include "database/excepciondao.h"
#include "database/intervset.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"

#include <QHash>

// The participants shown on page 1, the roles form 651 accepts, the
// presentation number and the notarial protocol.

namespace {

// How a participant's column reaches its box.
enum class Copia { Texto, Nombre, Fecha };

// Column of PAINTERVIN and its box for the taxpayer, the donor and the
// presenter; 0 where the role does not show the column.
struct CColumnaInterviniente
{
    const char* sColumna;
    Copia copia;
    int nCasillas[3];
};

constexpr CColumnaInterviniente kColumnas[] = {
    {"DENIF", Copia::Texto, {1, 19, 67}},     {"DENOMBRE", Copia::Nombre, {2, 20, 68}},
    {"CDPROVIN", Copia::Texto, {3, 21, 0}},   {"CDMUNICI", Copia::Texto, {4, 22, 0}},
    {"CDSIGLAS", Copia::Texto, {5, 23, 0}},   {"DENOMVIA", Copia::Texto, {6, 24, 0}},
    {"DENUMERO", Copia::Texto, {7, 25, 0}},   {"DEESCALE", Copia::Texto, {9, 27, 0}},
    {"DEPISO", Copia::Texto, {10, 28, 0}},    {"DEPUERTA", Copia::Texto, {11, 29, 0}},
    {"DECODPOS", Copia::Texto, {12, 30, 0}},  {"DETLF", Copia::Texto, {14, 0, 80}},
    {"DEFECHANAC", Copia::Fecha, {15, 31, 0}}, {"CDPARENT", Copia::Texto, {16, 0, 0}},
    {"CDGRUPO", Copia::Texto, {17, 0, 0}},    {"DEPATRIMON", Copia::Texto, {18, 0, 0}},
};

// The roles of page 1, in the order of the box columns above.
const QString* const kRolesPagina[] = {&CONST_ROL_SUJETO_PASIVO, &CONST_ROL_DONANTE, &CONST_ROL_PRESENTADOR};

// Participant boxes emptied before they are filled again; 413 and 414 go
// with them.
constexpr int kCasillasIntervinientes[] = {1,  2,  3,  4,  5,  6,  7,  9,  10, 11, 12, 14, 15, 16, 17, 413, 414,
                                           18, 19, 20, 21, 22, 23, 24, 25, 27, 28, 29, 30, 31, 67, 68,  80};
static_assert(std::size(kCasillasIntervinientes) == 33);

// 1-based positions of the short form within the long one.
struct CTramo
{
    int nDesde;
    int nHasta;
};
constexpr CTramo kTramosPresentacion[] = {{1, 2}, {4, 6}, {17, 18}, {20, 25}};
constexpr int kLongitudLarga = 25;
constexpr int kLongitudCorta = 13;

} // namespace

void CMiltraDoc::LimpiarDatosIntervinientes()
{
    for (int nCasilla : kCasillasIntervinientes)
        SetCasilla(nCasilla, 0, QString());
}

void CMiltraDoc::InicializarDatosIntervinientes()
{
    LimpiarDatosIntervinientes();
    ProtegerDao([&] {
        CIntervSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        for (int nRol = 0; nRol < int(std::size(kRolesPagina)); ++nRol) {
            rs.m_strFilter = QStringLiteral("[CDDECLAR] = ? AND [CDROL] = ?");
            rs.m_lstParametros = {GetCodDeclar(), *kRolesPagina[nRol]};
            if (rs.IsOpen())
                rs.Requery();
            else
                rs.Open(dbOpenSnapshot);
            if (rs.IsEOF())
                continue;
            for (const CColumnaInterviniente& columna : kColumnas) {
                const int nCasilla = columna.nCasillas[nRol];
                if (nCasilla == 0)
                    continue;
                const QVariant valor = rs.GetFieldValue(QString::fromLatin1(columna.sColumna));
                switch (columna.copia) {
                case Copia::Texto:
                    SetCasilla(nCasilla, 0, valor.toString());
                    break;
                case Copia::Nombre:
                    SetCasilla(nCasilla, 0, QuitarSep(valor.toString()));
                    break;
                case Copia::Fecha:
                    // A null birth date, or the zero date that stands for
                    // none, leaves the box empty.
                    if (valor.toDateTime().isValid() && valor.toDateTime() != FechaCero())
                        SetCasilla(nCasilla, 0, valor.toDateTime());
                    break;
                }
            }
        }
    });
}

bool CMiltraDoc::ValidarIntervinientes(QStringList& aRoles)
{
    static const QStringList kRolesAdmitidos = {CONST_ROL_SUJETO_PASIVO, CONST_ROL_DONANTE,
                                                CONST_ROL_CONYUGE_SUJETO_PASIVO, CONST_ROL_CONYUGE_DONANTE,
                                                CONST_ROL_PRESENTADOR};
    QHash<QString, int> veces;
    for (const QString& sRol : std::as_const(aRoles))
        if (!kRolesAdmitidos.contains(sRol) || ++veces[sRol] > 1)
            return false;
    return true;
}

QString CMiltraDoc::InicializaNPresentacion(const QString& sNumero)
{
    QString sResultado;
    bool bLargo = true;
    if (sNumero.size() == kLongitudLarga) {
        for (const CTramo& tramo : kTramosPresentacion)
            sResultado += sNumero.mid(tramo.nDesde - 1, tramo.nHasta - tramo.nDesde + 1);
    } else if (sNumero.size() == kLongitudCorta) {
        sResultado = sNumero;
        bLargo = false;
    }
    m_sNumPresentacion = sNumero;
    m_bNumPresentacionLargo = bLargo;
    return sResultado;
}

void CMiltraDoc::InicializarNumeroProtocolo(const QDateTime& fecha)
{
    m_dtFechaProtocolo = fecha;
    m_sNumProtocolo.clear();
    m_sProtocoloBis.clear();
}

bool CMiltraDoc::CargarNumeroProtocolo()
{
    m_sProtocoloBis = Casilla(417);
    m_sNumProtocolo = Casilla(302);
    return true;
}
