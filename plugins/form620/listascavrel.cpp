/*
 * Turns a code into its display name by picking the code and name lists of one enumerator and
 * handing both to TraducirCodigo.
 */
#include "form620/cavreldoc.h"

#include "form620/constantescavrel.h"
#include "form620/listascavrel.h"
#include "foundation/codigos.h"

using namespace Cavrel;

// What sClave1 holds depends on the list: province code, type letter or boat maker. sClave2, the
// brand, is read for Modelos alone.
QString CCavrelDoc::NombreCodigo(CListaCavrel lista, const QString& sCodigo, const QString& sClave1,
                                 const QString& sClave2)
{
    const QString sFecha = Casilla(CAS_FECHA_DEVENGO);
    QStringList aCodigos, aNombres;
    switch (lista) {
    case CListaCavrel::Oficinas:
        return TraducirCodigo(sCodigo, GetCodServTerr(), GetNomServTerr());
    case CListaCavrel::Siglas:
        return TraducirCodigo(sCodigo, GetCodSiglas(), GetNomSiglas());
    case CListaCavrel::Provincias:
        return TraducirCodigo(sCodigo, GetCodProvincias(), GetNomProvincias());
    case CListaCavrel::Municipios:
        // GetCodMunicipios and GetNomMunicipios take no province, so the list must be loaded
        // before they are read. True goes with a province code; the annex page passes false with a
        // province name.
        IniMunicipios(sClave1, true);
        return TraducirCodigo(sCodigo, GetCodMunicipios(), GetNomMunicipios());
    case CListaCavrel::TiposTransporte:
        return TraducirCodigo(sCodigo, m_CodTiposTransporte, m_DescTiposTransporte);
    case CListaCavrel::Marcas:
        GetMarcasVehiculos(sClave1, aCodigos, aNombres);
        break;
    case CListaCavrel::Modelos:
        GetModelosVehiculos(sClave1, sClave2, sFecha, aCodigos, aNombres);
        break;
    case CListaCavrel::Fabricantes:
        GetFabricantesBarcos(sFecha, aCodigos, aNombres);
        break;
    case CListaCavrel::ModelosBarco:
        GetModelosBarcos(sClave1, sFecha, aCodigos, aNombres);
        break;
    case CListaCavrel::Fundamentos:
        Obtener_Fundamentos(aCodigos, aNombres, kConceptoFundamentos, kFiltroFundamentos);
        break;
    }
    return TraducirCodigo(sCodigo, aCodigos, aNombres);
}
