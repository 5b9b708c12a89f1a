/*
 * Fills the boxes of a declaration and copies them between its pages. Page 0 receives defaults for
 * a new declaration, the stored data on a load, or the rows of the participants; ReplicarDatos
 * then carries page 0 into the bank copy and the annex. The tables at the top say which box goes
 * where, so a new box is usually a new table row. The annex is optional, and the methods that
 * write to it first compare the page count with its index. The type letter in m_TipoTransporte is
 * shared state: emptied for a new declaration, taken from its box on a load, and read again when
 * replicating.
 */
#include "form620/cavreldoc.h"

#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "database/intervset.h"
#include "form620/constantescavrel.h"
#include "form620/listascavrel.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"

#include <QDate>

// New, load and replication of a declaration, its participants and the
// clearing of groups of boxes.

using namespace Cavrel;

namespace {

// The tag of a new declaration: the rate kind, then optionally this mark
// and the registration mark.
const QChar kSepTag = u';';

// The boxes of page 0 that the bank copy repeats, in copying order.
constexpr int kCasillasBanco[] = {0,  1,  2,  3,  4,  10, 11, 12, 13,  21,  22,  14,  15, 16,
                                  17, 18, 19, 23, 20, 97, 100, 101, 102, 110, 111, 112, 113};

// Boxes of page 0 that the annex page repeats under their own number and
// under another one.
constexpr int kCasillasAnexo[] = {CAS_TIPO_TRANSPORTE, CAS_NUM_MATRICULA};
// A source box on page 0 and its target on the annex page; the pair {10, 510} puts box 10 into box
// 510.
struct CCopiaCasilla
{
    int nOrigen;
    int nDestino;
};
constexpr CCopiaCasilla kCopiasAnexo[] = {
    {10, 510}, {13, 511}, {21, 512}, {22, 513}, {15, 515}, {16, 516}, {53, 530}, {80, 533},
};

// How the annex names the means of transport of each general kind: the
// brand (or maker) as typed and the model as typed or by its name in the
// catalogue.
enum class ModeloAnexo { Copia, NombreEnCatalogoDeTurismos, NombreEnCatalogoDeBarcos };
// One row of this table serves one general kind of transport. nClase is compared with the result
// of GetTipoGeneralTransporte, and the other members name the page 0 boxes to read and the way to
// obtain the model.
struct CMedioAnexo
{
    int nClase;
    int nMarca;
    int nModelo;
    ModeloAnexo modelo;
};
// A general kind without a row here gets no brand or model from the loop in ReplicarDatos. The
// loop does not stop at a match, so keep a single row per kind.
constexpr CMedioAnexo kMediosAnexo[] = {
    {TRANSPORTE_VEHICULO, CAS_MARCA_VEHICULO, CAS_MODELO_VEHICULO, ModeloAnexo::NombreEnCatalogoDeTurismos},
    {TRANSPORTE_BARCO, CAS_FABRICANTE_BARCO, CAS_MODELO_BARCO, ModeloAnexo::NombreEnCatalogoDeBarcos},
    {TRANSPORTE_AERONAVE, CAS_MARCA_AERONAVE, CAS_MODELO_AERONAVE, ModeloAnexo::Copia},
};

// Type letters whose brands and models the vehicle catalogue holds.
bool EsTipoCatalogo(const QString& sTipo)
{
    return EsTipo(sTipo, kTiposCatalogo);
}

// Where a participant's column goes: a box of page 0 or of the annex page.
enum class Dato {
    // The column goes into the box unchanged.
    Columna,
    // The name in its three parts for a person, whole in the first box for
    // a company.
    NombreEnPartes,
    // The name with its separators as blanks.
    NombreLimpio,
};
// One column of a participant's row and the box it fills. With NombreEnPartes the two boxes after
// nCasilla are filled as well: 11 stands for 11, 12 and 13, so those must stay free of other
// fields.
struct CCampoRol
{
    Dato dato;
    // A pointer to member, which lets a single loop read whichever text column the table names.
    QString CIntervSet::*pColumna;
    int nCasilla;
    int nPagina;
};
struct CCasillasRol
{
    // Held by reference, so the string bound here has to live as long as the table.
    const QString& sRol;
    QList<CCampoRol> campos;
};

// The boxes each role of the declaration fills, in filling order.
const CCasillasRol kCasillasPorRol[] = {
    {CONST_ROL_SUJETO_PASIVO,
     {
         {Dato::Columna, &CIntervSet::m_DENIF, 10, PAG_FORMULARIO},
         {Dato::NombreEnPartes, &CIntervSet::m_DENOMBRE, 11, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_CDPROVIN, 21, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_CDMUNICI, 22, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_CDSIGLAS, 14, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_DENOMVIA, 15, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_DENUMERO, 16, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_DEESCALE, 17, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_DEPISO, 18, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_DEPUERTA, 19, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_DECODPOS, 23, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_DETLF, 20, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_DENIF, 501, PAG_ANEXO},
         {Dato::NombreLimpio, &CIntervSet::m_DENOMBRE, 500, PAG_ANEXO},
         {Dato::Columna, &CIntervSet::m_CDPROVIN, 505, PAG_ANEXO},
         {Dato::Columna, &CIntervSet::m_CDMUNICI, 504, PAG_ANEXO},
         {Dato::Columna, &CIntervSet::m_DENOMVIA, 506, PAG_ANEXO},
         {Dato::Columna, &CIntervSet::m_DENUMERO, 507, PAG_ANEXO},
     }},
    {CONST_ROL_TRANSMITENTE,
     {
         {Dato::Columna, &CIntervSet::m_DENIF, 30, PAG_FORMULARIO},
         {Dato::NombreEnPartes, &CIntervSet::m_DENOMBRE, 31, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_CDPROVIN, 41, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_CDMUNICI, 42, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_CDSIGLAS, 34, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_DENOMVIA, 35, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_DENUMERO, 36, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_DEESCALE, 37, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_DEPISO, 38, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_DEPUERTA, 39, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_DECODPOS, 43, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_DETLF, 40, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_DENIF, 520, PAG_ANEXO},
         {Dato::NombreLimpio, &CIntervSet::m_DENOMBRE, 521, PAG_ANEXO},
         {Dato::Columna, &CIntervSet::m_CDPROVIN, 522, PAG_ANEXO},
         {Dato::Columna, &CIntervSet::m_CDMUNICI, 523, PAG_ANEXO},
         {Dato::Columna, &CIntervSet::m_DENOMVIA, 525, PAG_ANEXO},
         {Dato::Columna, &CIntervSet::m_DENUMERO, 526, PAG_ANEXO},
     }},
    {CONST_ROL_PRESENTADOR,
     {
         {Dato::Columna, &CIntervSet::m_DENIF, CAS_NIF_PRESENTADOR, PAG_FORMULARIO},
         {Dato::NombreLimpio, &CIntervSet::m_DENOMBRE, CAS_NOMBRE_PRESENTADOR, PAG_FORMULARIO},
         {Dato::Columna, &CIntervSet::m_DETLF, CAS_TELEFONO_PRESENTADOR, PAG_FORMULARIO},
     }},
};
// The seller must stay second in the table, because this picks him by position. It has to be a
// reference to the element and not a copy: InicializarDatosIntervinientes recognises the role by
// comparing addresses.
const CCasillasRol& kRolTransmitente = kCasillasPorRol[1];

// The groups of page 0 that the clearing operations empty, in order.
constexpr int kCasillasSujetoPasivo[] = {10, 11, 12, 13, 21, 22, 14, 15, 16, 17, 18, 19, 23, 20};
// Holds each page 0 box that the seller's role can fill, with 32 and 33 for the second and third
// parts of the name. A page 0 box added to the role needs adding here too, or it would keep the
// data of an earlier seller.
constexpr int kCasillasTransmitente[] = {30, 31, 32, 33, 41, 42, 34, 35, 36, 37, 38, 39, 43, 40};
constexpr int kCasillasPresentador[] = {100, 101, 102};
constexpr int kCasillasVehiculo[] = {54, 55, 56, 58, 57, 59, 60};
constexpr int kCasillasEmbarcacion[] = {61, 62, 65, 63, 64, 67, 66, 68};
constexpr int kCasillasAeronave[] = {70, 71, 72, 73, 74, 75};

// The share of a seller's row: the whole, or its percentage.
double PorcentajeDe(const CIntervSet& rs)
{
    // The flag decides first. GuardarPorcentajeTransmision stores a whole share as flag set and
    // percentage 0, so the percentage column read alone would give 0 instead of 100.
    return rs.m_DEPARTICIGUAL ? 100.0 : rs.m_DEGDOPARTINIG;
}

} // namespace

// ---- New and stored declarations ----------------------------------------------------------

bool CCavrelDoc::CargarTiposTransporte()
{
    // Two pairs of code and description lists are loaded, the full one and the filtered one. If
    // the first load fails the second is not tried, and the caller gets false.
    return IniConceptos(m_CodTiposTransporte, m_DescTiposTransporte, kConceptoTransporte, QString(), false, true,
                        QString(), false, QString(), QString(), false)
           && IniConceptosUsandoFiltro(m_CodTiposTransporteFiltro, m_DescTiposTransporteFiltro,
                                       kConceptoTransporte, kConceptoTransporte, false, false, true, QString(),
                                       false);
}

// Prepares a new declaration with its dates, rate kind and registration mark. A tag "1;ABC" has
// its separator at position 1, so the rate kind is "1" and the mark is "ABC"; a tag "1" leaves the
// mark empty, and an empty tag gives the general rate kind.
bool CCavrelDoc::NuevosDatos(const QString& sDia, const QString& sMes, const QString& sAnio, const QString& sTag)
{
    // Empty or non-numeric parts become 0 and produce an invalid date, without any error at this
    // point. The hour is fixed at midnight.
    const QDateTime devengo(QDate(sAnio.toInt(), sMes.toInt(), sDia.toInt()), QTime(0, 0));
    const qsizetype nSep = sTag.indexOf(kSepTag);
    const QString sTipoGravamen = sTag.isEmpty() ? kGravamenGeneral : sTag.left(1);
    const QString sMatricula = nSep < 0 ? QString() : sTag.mid(nSep + 1);

    // The base class receives empty strings; the date and the tag are put into the boxes further
    // down.
    if (!CTesalDoc::NuevosDatos(QString(), QString(), QString(), QString()))
        return false;
    // Forgets the letter of the declaration held before, since later steps choose their branch by
    // it.
    m_TipoTransporte.clear();

    InicializarFecha(CAS_DIA_FIRMA, CAS_MES_FIRMA, CAS_ANIO_FIRMA, PAG_FORMULARIO);
    SetCasilla(CAS_FECHA_PRESENTACION, PAG_FORMULARIO, Time2Str(Ahora()));
    SetCasilla(CAS_FECHA_DEVENGO, PAG_FORMULARIO, Time2Str(devengo));
    SetCasilla(CAS_DIA_DEVENGO, PAG_FORMULARIO, sDia);
    SetCasilla(CAS_MES_DEVENGO, PAG_FORMULARIO, sMes);
    SetCasilla(CAS_ANIO_DEVENGO, PAG_FORMULARIO, sAnio);
    SetCasilla(CAS_TIPO_GRAVAMEN, PAG_FORMULARIO, sTipoGravamen);
    SetCasilla(CAS_MATRICULA_ORIGEN, PAG_FORMULARIO, sMatricula);
    SetCasilla(CAS_LUGAR_FIRMA, PAG_FORMULARIO, kLugarFirmaFormulario);
    SetCasilla(CAS_ES_VEHICULO, PAG_FORMULARIO, CONST_SI);

    if (!CargarTiposTransporte())
        return false;
    // Only a call without day, month and year ends here, with no default presenter. A single part
    // given is enough to go on and look for one.
    if (sDia.isEmpty() && sMes.isEmpty() && sAnio.isEmpty())
        return true;
    BuscarPresentadorPorDefecto();
    return true;
}

void CCavrelDoc::BuscarPresentadorPorDefecto()
{
    // The boxes are written from inside the callback, with the record that
    // PonerPresentadorDelLibro hands over. They are the same three boxes that the presenter's role
    // fills from the participants, and the name is cleaned in the same way.
    PonerPresentadorDelLibro([this](const CIntervSet& libro) {
        SetCasilla(CAS_NIF_PRESENTADOR, PAG_FORMULARIO, libro.m_DENIF);
        SetCasilla(CAS_NOMBRE_PRESENTADOR, PAG_FORMULARIO, QuitarSep(libro.m_DENOMBRE));
        SetCasilla(CAS_TELEFONO_PRESENTADOR, PAG_FORMULARIO, libro.m_DETLF);
    });
}

bool CCavrelDoc::CargarDatos(const QString& sCodigo, bool bEdicion, bool bCopia)
{
    // The stored boxes have to be in place first: both the type letter and the annex amount below
    // are derived from them.
    if (!CTesalDoc::CargarDatos(sCodigo, bEdicion, bCopia))
        return false;
    // As the first page does when it is shown: a declaration validated,
    // replicated or reviewed unseen follows its own means of transport.
    m_TipoTransporte = Casilla(CAS_TIPO_TRANSPORTE);
    // A base computed before the annex was added reached no annex.
    CantidadAnexoDesdeBase();
    return CargarTiposTransporte();
}

// ---- Replication ---------------------------------------------------------------------------

bool CCavrelDoc::ReplicarDatos()
{
    if (!CTesalDoc::ReplicarDatos())
        return false;
    // Page 0 is the source of both copies and is only read here.
    const stPagina formulario = GetPagina(PAG_FORMULARIO);
    stPagina banco = GetPagina(PAG_BANCO);
    for (int nCasilla : kCasillasBanco)
        ReplicarCasilla(formulario, banco, nCasilla);
    // The loop above filled the local bank page, and this hands it to the document.
    SetPagina(PAG_BANCO, banco);

    // Pages count from 0, so the annex exists only when the count is greater than its index.
    // Without it the replication ends here, and that is a success.
    if (GetNumPaginas() <= PAG_ANEXO)
        return true;
    stPagina anexo = GetPagina(PAG_ANEXO);
    for (int nCasilla : kCasillasAnexo)
        ReplicarCasilla(formulario, anexo, nCasilla);
    for (const CCopiaCasilla& copia : kCopiasAnexo)
        CopiarCasilla(formulario, anexo, copia.nOrigen, copia.nDestino);

    // The general kind comes from the box, while the test for the vehicle catalogue below uses
    // m_TipoTransporte. The two must agree, which CargarDatos ensures by setting the letter from
    // the same box.
    const int nClase = GetTipoGeneralTransporte(Casilla(CAS_TIPO_TRANSPORTE));
    for (const CMedioAnexo& medio : kMediosAnexo) {
        if (medio.nClase != nClase)
            continue;
        CopiarCasilla(formulario, anexo, medio.nMarca, CAS430_MARCA);
        const QString sMarca = Casilla(medio.nMarca);
        const QString sModelo = Casilla(medio.nModelo);
        switch (medio.modelo) {
        case ModeloAnexo::NombreEnCatalogoDeTurismos:
            // A catalogue search needs a letter the catalogue covers, a brand and a model. When
            // one of them is missing, the model is copied as typed.
            if (EsTipoCatalogo(m_TipoTransporte) && !sMarca.isEmpty() && !sModelo.isEmpty()) {
                SetCasilla(CAS430_MODELO, PAG_ANEXO,
                           NombreCodigo(CListaCavrel::Modelos, sModelo, m_TipoTransporte, sMarca));
                break;
            }
            CopiarCasilla(formulario, anexo, medio.nModelo, CAS430_MODELO);
            break;
        case ModeloAnexo::NombreEnCatalogoDeBarcos:
            SetCasilla(CAS430_MODELO, PAG_ANEXO, NombreCodigo(CListaCavrel::ModelosBarco, sModelo, sMarca));
            break;
        case ModeloAnexo::Copia:
            CopiarCasilla(formulario, anexo, medio.nModelo, CAS430_MODELO);
            break;
        }
    }
    // Outside the loop because the share does not depend on the kind of transport.
    CopiarCasilla(formulario, anexo, CAS_PORCENTAJE_TRANSMISION, CAS430_PORCENTAJE_TRANSMISION);
    SetPagina(PAG_ANEXO, anexo);
    return true;
}

// ---- Participants --------------------------------------------------------------------------

void CCavrelDoc::CargarTablasAuxiliares()
{
    // HayTransmitente is evaluated before the call empties the seller's boxes on page 0. Its
    // answer decides whether a seller without a row also loses his annex boxes.
    InicializarDatosIntervinientes(HayTransmitente());
}

// Leaves the recordset on the first row of one role of this declaration, or at the end when the
// role has none. The callers read that first row only, so the sort by order number and then by
// participant decides who appears in the boxes.
void CCavrelDoc::AbrirRol(CIntervSet& rs, const QString& sRol) const
{
    rs.m_strFilter = QStringLiteral("[CDDECLAR] = ? AND [CDROL] = ?");
    // The values replace the question marks by position: the declaration first, the role second.
    rs.m_lstParametros = {GetCodDeclar(), sRol};
    rs.m_strSort = QStringLiteral("[NUMORDEN], [CDINTERVIN]");
    // One recordset serves several roles: the first call opens it and the following ones run the
    // query again with the new parameters.
    if (rs.IsOpen())
        rs.Requery();
    else
        rs.Open();
}

void CCavrelDoc::InicializarDatosIntervinientes(bool bLimpiarTransmitente)
{
    // Done before reading, so that a role without a row ends with blank boxes on page 0 and not
    // with the previous person's data. This clearing does not reach the annex boxes.
    LimpiarDatosIntervinientes();
    const bool bConAnexo = GetNumPaginas() > PAG_ANEXO;
    ProtegerDao([&] {
        CIntervSet rs(GetDatabase());
        // Declared after the recordset and therefore destroyed before it, also when an exception
        // leaves the block.
        CDaoCierre cierre(rs);
        for (const CCasillasRol& rol : kCasillasPorRol) {
            AbrirRol(rs, rol.sRol);
            if (rs.IsEOF()) {
                // For a role without a row, this is the one case where annex boxes are emptied:
                // the seller, when the caller asks for it and the annex exists.
                if (&rol == &kRolTransmitente && bLimpiarTransmitente && bConAnexo)
                    for (const CCampoRol& campo : rol.campos)
                        if (campo.nPagina == PAG_ANEXO)
                            SetCasilla(campo.nCasilla, PAG_ANEXO, QString());
                continue;
            }
            for (const CCampoRol& campo : rol.campos) {
                if (campo.nPagina == PAG_ANEXO && !bConAnexo)
                    continue;
                // A reference into the recordset, so the value must be used before the next
                // AbrirRol reads another row.
                const QString& sValor = rs.*campo.pColumna;
                switch (campo.dato) {
                case Dato::Columna:
                    SetCasilla(campo.nCasilla, campo.nPagina, sValor);
                    break;
                case Dato::NombreLimpio:
                    SetCasilla(campo.nCasilla, campo.nPagina, QuitarSep(sValor));
                    break;
                case Dato::NombreEnPartes:
                    // A company name goes whole into the first box. The other two are already
                    // blank thanks to the clearing at the start.
                    if (!Tratar_como_NIF(rs.m_DENIF)) {
                        SetCasilla(campo.nCasilla, campo.nPagina, sValor);
                        break;
                    }
                    QString s1, s2, s3;
                    ExtraerCadBD(sValor, s1, s2, s3);
                    SetCasilla(campo.nCasilla, campo.nPagina, s1);
                    SetCasilla(campo.nCasilla + 1, campo.nPagina, s2);
                    SetCasilla(campo.nCasilla + 2, campo.nPagina, s3);
                    break;
                }
            }
            // Only the seller has a share to settle. With a page on show just the box changes;
            // otherwise the row itself is edited, so filling the boxes can also write to the
            // table.
            if (&rol != &kRolTransmitente)
                continue;
            // On screen the row gives the share; a declaration filled
            // unseen (imported) gives it to the row.
            if (GetNumPaginaAct() >= 0)
                SetCasilla(CAS_PORCENTAJE_TRANSMISION, PAG_FORMULARIO, PorcentajeDe(rs), 2);
            else
                GuardarPorcentajeTransmision(rs);
        }
    });
}

// Expects an open recordset standing on the seller's row. A share of 50 is stored as flag off and
// 50; a share of 100 as flag on and 0, the form that PorcentajeDe reads back.
void CCavrelDoc::GuardarPorcentajeTransmision(CIntervSet& rs)
{
    double dPorcentaje = Currency2Double(Casilla(CAS_PORCENTAJE_TRANSMISION));
    // A share of 0 is taken as not given and counts as the whole.
    if (dPorcentaje == 0)
        dPorcentaje = 100;
    // The row must be in edit mode before its columns are assigned, and nothing is stored until
    // Update.
    rs.Edit();
    rs.m_DEPARTICIGUAL = dPorcentaje == 100;
    rs.m_DEGDOPARTINIG = rs.m_DEPARTICIGUAL ? 0 : dPorcentaje;
    rs.Update();
}

void CCavrelDoc::GetPorcentajeTransmision()
{
    ProtegerDao([&] {
        CIntervSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        AbrirRol(rs, CONST_ROL_TRANSMITENTE);
        // A declaration without a seller's row shows a whole share.
        SetCasilla(CAS_PORCENTAJE_TRANSMISION, PAG_FORMULARIO, rs.IsEOF() ? 100.0 : PorcentajeDe(rs), 2);
    });
}

void CCavrelDoc::CalcularCantidad430(double dCantidad)
{
    // Without an annex the amount is dropped silently, so callers need not check for the page.
    if (GetNumPaginas() > PAG_ANEXO)
        SetCasilla(CAS430_CANTIDAD, PAG_ANEXO, dCantidad, 2);
}

void CCavrelDoc::CantidadAnexoDesdeBase()
{
    // An empty base leaves the annex amount as it was. A base of zero is not empty and does get
    // carried over.
    if (const QString sBase = Casilla(CAS_BASE_IMPONIBLE); !sBase.isEmpty())
        CalcularCantidad430(Currency2Double(sBase));
}

// ---- Clearing ------------------------------------------------------------------------------

namespace {

// The array size is deduced from the argument, so a list can grow or shrink without touching the
// calls. Only page 0 is written.
template <std::size_t N>
void Vaciar(CTesalDoc& doc, const int (&casillas)[N])
{
    for (int nCasilla : casillas)
        doc.SetCasilla(nCasilla, PAG_FORMULARIO, QString());
}

} // namespace

// Empties the three roles together, before InicializarDatosIntervinientes fills them again.
void CCavrelDoc::LimpiarDatosIntervinientes()
{
    Vaciar(*this, kCasillasSujetoPasivo);
    Vaciar(*this, kCasillasTransmitente);
    Vaciar(*this, kCasillasPresentador);
}

void CCavrelDoc::LimpiarDatosSujetoPasivo()
{
    Vaciar(*this, kCasillasSujetoPasivo);
}

// Acts on the vehicle's boxes alone; the type letter is not changed here.
void CCavrelDoc::LimpiarDatosVehiculo()
{
    Vaciar(*this, kCasillasVehiculo);
}

void CCavrelDoc::LimpiarDatosEmbarcacion()
{
    Vaciar(*this, kCasillasEmbarcacion);
}

void CCavrelDoc::LimpiarDatosAeronave()
{
    Vaciar(*this, kCasillasAeronave);
}
