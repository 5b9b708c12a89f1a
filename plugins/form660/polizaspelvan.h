#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <vector>

class CConSegVidDetailSet;
class CPelvanDoc;

// The deceased's life-insurance policies laid out in blocks on a run of
// pages: annex 9, the private document's pages "P4" and "P5" and the policy
// annex "S2". A page holds nBloques policies; under each, nLineas
// beneficiaries. The contracts take the blocks in turn, a further page when
// a page is full; a policy with more beneficiaries than lines goes on in
// its own block on pages inserted right after its group's page, which
// repeat its contract boxes.
namespace Pelvan {

// A box of a block: the box of block 0 and the distance from one block to
// the next; the lines of a block follow its box one by one.
struct stCasillaBloque
{
    int nPrimera;
    int nSalto;

    int Casilla(int nBloque, int nLinea = 0) const { return nPrimera + nSalto * nBloque + nLinea; }
};

// What a contract box takes from its FUBIECSV row.
enum class CampoContrato {
    Fecha,
    Compania,
    Poliza,
    MarcaGrupo, // "S" for a group policy ("G"), "N" for a mixed one ("M")
    MarcaMixta, // the other way round
};

// What a beneficiary line's box takes from its FUBIECSVDETAIL row.
enum class CampoBeneficiario {
    Nif,    // the last nine characters of the beneficiary text
    Nombre, // the text without its separator and NIF
    Importe,
};

struct stContratoBloque
{
    CampoContrato campo;
    stCasillaBloque casilla;
};

struct stLineaBloque
{
    CampoBeneficiario campo;
    stCasillaBloque casilla;
};

struct stDisposicionPolizas
{
    // The type of the first page and of the pages after it.
    const QString& sTipoPrimera;
    const QString& sTipoSiguientes;
    // The occurrence number of the first page of sTipoSiguientes.
    int nPrimeraRecurrencia;
    int nBloques;
    int nLineas;
    // The contract boxes of a block, in writing order; a page inserted for
    // the beneficiaries repeats them.
    QList<stContratoBloque> contrato;
    QList<stLineaBloque> lineas;
    // Runs on a page inserted for the beneficiaries, before the policy's
    // contract boxes are repeated on it.
    bool (CPelvanDoc::*pNuevaPagina)(int nPagina) = nullptr;
    // How a contract date is written.
    QString (*pTextoFecha)(const QDateTime& fecha);
};

// One beneficiary row of a contract.
struct stDetalleSeguro
{
    QString sPoliza;
    QString sBeneficiario;
    double dImporte;
    double dReduccion;
};

// Every row of the recordset, from its first.
std::vector<stDetalleSeguro> LeerDetallesSeguro(CConSegVidDetailSet& rs);

// The beneficiary text: the name, one separating character, the NIF.
QString NombreBeneficiario(const QString& sBeneficiario);
QString NifBeneficiario(const QString& sBeneficiario);

// A contract date in the day/month/year form, empty for a null date and for
// the zero date that stands for one.
QString TextoFechaContrato(const QDateTime& fecha);

} // namespace Pelvan
