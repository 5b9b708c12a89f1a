/*
 * Registers the message texts of the establishments window under the numbers its class declares,
 * which is how CargarTexto finds them when a handler has something to say.
 */
#include "dialogs/gambling/mtoestablecimientosdlg.h"

#include "foundation/textos.h"

// The numbered texts of the establishments window.

namespace {

using Dlg = CMtoEstablecimientosDlg;

// Exists for what its constructor does during static initialization; no other code here mentions
// it by name. Long texts are split into adjacent literals that the language joins without adding
// anything, so the blank at the end of a piece is needed: "declaraciones " and "actualmente."
// would otherwise run together. The %1 of IDS_SOLO_TIPO_LOCAL is filled by PermiteTipoLocal with
// the kind of establishment the model allows and has to stay in the text. IDS_MODIFICADO_POR_OTRO
// reaches the base window through kDisposicion.
const CRegistroTextos registro({
    {Dlg::IDS_ELIMINADO_POR_OTRO, "El establecimiento ya ha sido eliminado por otro usuario."},
    {Dlg::IDS_SOLO_TIPO_LOCAL, "Para este modelo sólo pueden introducirse %1."},
    {Dlg::IDS_BAJA_DE_DECLARACION, "¿Desea realmente dar de baja el establecimiento seleccionado de la declaración?"},
    {Dlg::IDS_BAJA_TAMBIEN_DE_BD, "¿Desea eliminarlo también de la Base de Datos de Establecimientos?"},
    {Dlg::IDS_ELIMINADO_PARTICIPA, "El establecimiento eliminado se encuentra participando en declaraciones "
                                   "actualmente."},
    {Dlg::IDS_EXISTE_EN_BD_INCLUIR, "El establecimiento ya existe en la Base de Datos de Establecimientos. Para "
                                    "asociarlo a la declaración, utilice el botón \"Incluir\" en lugar de "
                                    "\"Añadir\"."},
    {Dlg::IDS_PARTICIPA_EN_DECLARACION, "El establecimiento se encuentra participando en la declaración actualmente. "
                                        "Si desea cambiar sus datos, selecciónelo y pulse \"Modificar\"."},
    {Dlg::IDS_EXISTE_EN_BD_CANCELADA, "El establecimiento ya existe en la Base de Datos de Establecimientos. El alta "
                                      "ha sido cancelada."},
    {Dlg::IDS_GUARDAR_EN_BD, "¿Desea guardar los datos identificadores de este establecimiento para posteriores "
                             "declaraciones?"},
    {Dlg::IDS_YA_HAY_EN_DECLARACION, "Ya existe un establecimiento incluido en la declaración actual. Se guardarán "
                                     "los datos del establecimiento en la base de datos común para futuros usos."},
    {Dlg::IDS_PARTICIPA_EN_DECLARACIONES, "El establecimiento se encuentra participando en declaraciones "
                                          "actualmente. ¿Desea modificar los datos de este establecimiento?. Las "
                                          "declaraciones no serán modificadas."},
    {Dlg::IDS_ACTUALIZAR_EN_BD, "Se procederá a actualizar los datos identificadores de este establecimiento ya "
                                "existentes en la Base de Datos de Establecimientos."},
    {Dlg::IDS_MODIFICADO_POR_OTRO, "El establecimiento ya ha sido modificado por otro usuario. Las modificaciones "
                                   "realizadas no serán guardadas."},
});

} // namespace
