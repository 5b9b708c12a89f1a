#include "form660/codigopdf417pelvan.h"

#include "form660/pelvandoc.h"

#include "form660/paginaspelvan.h"
#include "foundation/codigos.h"

#include <algorithm>
#include <vector>

// The PDF417 payload of annex 4, one business activity a page: the activity
// and its address, up to two urban properties of it, one rustic property of
// it and the page's totals. Each coded box travels with the description of
// its code.

using namespace Pelvan;

namespace {

const QString kMarca4 = QStringLiteral("4");

// How a code list hangs on the province: a province's description is kept,
// and the municipalities are loaded for the one kept before a municipality
// is described.
enum class Enlace { Ninguno, Provincia, Municipio };

// A code list of the document: codes and descriptions at the same index.
struct stCodigos
{
    CLectorLista<CPelvanDoc> pCodigos;
    CLectorLista<CPelvanDoc> pDescripciones;
    Enlace enlace = Enlace::Ninguno;
};
const stCodigos kSiglas{LectorPelvan<&CPelvanDoc::GetCodSiglas>, LectorPelvan<&CPelvanDoc::GetNomSiglas>};
const stCodigos kProvincias{LectorPelvan<&CPelvanDoc::GetCodProvincias>, LectorPelvan<&CPelvanDoc::GetNomProvincias>,
                            Enlace::Provincia};
const stCodigos kMunicipios{LectorPelvan<&CPelvanDoc::GetCodMunicipios>, LectorPelvan<&CPelvanDoc::GetNomMunicipios>,
                            Enlace::Municipio};
const stCodigos kTiposBien{LectorPelvan<&CPelvanDoc::m_aCodigosTBI>, LectorPelvan<&CPelvanDoc::m_aDescripcionesTBI>};
const stCodigos kSituaciones{LectorPelvan<&CPelvanDoc::m_aCodigosSIT>, LectorPelvan<&CPelvanDoc::m_aDescripcionesSIT>};
const stCodigos kGAN{LectorPelvan<&CPelvanDoc::m_aCodigosGAN>, LectorPelvan<&CPelvanDoc::m_aDescripcionesGAN>};
const stCodigos kCLC{LectorPelvan<&CPelvanDoc::m_aCodigosCLC>, LectorPelvan<&CPelvanDoc::m_aDescripcionesCLC>};
const stCodigos kOTR{LectorPelvan<&CPelvanDoc::m_aCodigosOTR>, LectorPelvan<&CPelvanDoc::m_aDescripcionesOTR>};
const stCodigos kEXP{LectorPelvan<&CPelvanDoc::m_aCodigosEXP>, LectorPelvan<&CPelvanDoc::m_aDescripcionesEXP>};

// A coded box of a block and the list of its code.
struct stCasillaCodificada
{
    int nCasilla;
    const stCodigos* pCodigos;
};

// A run of boxes, nPaso apart, in the order they travel (the boxes of the
// first row of a grid; row r adds r to each).
struct stBloqueAnexo4
{
    int nPrimera;
    int nPaso;
    int nCasillas;
    std::vector<stCasillaCodificada> codificadas;
};

// The activity: number, ownership, share, heading, description, value,
// reduction and assigned-goods marks, then its address (road type, street,
// number, staircase, floor, door, premises, province, municipality, postal
// code).
const stBloqueAnexo4 kActividad{4500, 1, 21, {{4511, &kSiglas}, {4518, &kProvincias}, {4519, &kMunicipios}}};

// The urban properties, two rows interleaved: ownership, address, asset
// type, surface, year, situation, cadastral reference, share, lease,
// protection and value, as on annexes 2A and 2B. The road type makes a row
// count.
constexpr int kInmueblesUrbanos = 2;
constexpr int kClaveInmuebleUrbano = 4525;
const stBloqueAnexo4 kInmuebleUrbano{4521,
                                     2,
                                     28,
                                     {{4525, &kSiglas},
                                      {4541, &kProvincias},
                                      {4543, &kMunicipios},
                                      {4547, &kTiposBien},
                                      {4553, &kSituaciones}}};

// The rustic property as on annexes 3A and 3B, then the page's three totals.
const stBloqueAnexo4 kInmuebleRustico{4577,
                                      1,
                                      22,
                                      {{4579, &kProvincias},
                                       {4580, &kMunicipios},
                                       {4585, &kGAN},
                                       {4586, &kCLC},
                                       {4587, &kOTR},
                                       {4588, &kTiposBien},
                                       {4589, &kEXP}}};

// The cleaned fields of a block on row r of the page: each box, and after a
// coded box the description of its code, empty when the list lacks it.
QStringList CamposAnexo4(CPelvanDoc& doc, int nPagina, const stBloqueAnexo4& bloque, int r)
{
    QStringList campos;
    QString sProvincia;
    for (int i = 0; i < bloque.nCasillas; ++i) {
        const int nCasilla = bloque.nPrimera + bloque.nPaso * i;
        const QString sValor = doc.GetCasilla(nCasilla + r, nPagina);
        campos << doc.EliminarCaracteresEspeciales(sValor);

        const auto codificada = std::find_if(bloque.codificadas.begin(), bloque.codificadas.end(),
                                             [&](const stCasillaCodificada& c) { return c.nCasilla == nCasilla; });
        if (codificada == bloque.codificadas.end())
            continue;
        const stCodigos& codigos = *codificada->pCodigos;
        if (codigos.enlace == Enlace::Municipio)
            doc.IniMunicipios(sProvincia, false);
        const QString sDescripcion = TraducirCodigo(sValor, codigos.pCodigos(doc), codigos.pDescripciones(doc));
        if (codigos.enlace == Enlace::Provincia)
            sProvincia = sDescripcion;
        campos << doc.EliminarCaracteresEspeciales(sDescripcion);
    }
    return campos;
}

} // namespace

QString CCodigoPDF417Pelvan::GenerarCodigoPDF417_6(int nPagina)
{
    QString sCodigo;
    if (!AbrirSeccionPDF417(nPagina, kPagina4, kMarca4, true, sCodigo))
        return QString();

    for (const QString& sCampo : CamposAnexo4(m_doc, nPagina, kActividad, 0))
        sCodigo += sCampo + m_doc.GetSepCampo();

    const auto presente = [&](int r) {
        return !m_doc.EliminarCaracteresEspeciales(m_doc.GetCasilla(kClaveInmuebleUrbano + r, nPagina)).isEmpty();
    };
    const auto fila = [&](int r) { return CamposAnexo4(m_doc, nPagina, kInmuebleUrbano, r).join(m_doc.GetSepCampo()); };
    sCodigo += ListaPDF417(kInmueblesUrbanos, presente, fila);

    sCodigo += CamposAnexo4(m_doc, nPagina, kInmuebleRustico, 0).join(m_doc.GetSepCampo());
    return sCodigo + m_doc.GetSepFinFin();
}
