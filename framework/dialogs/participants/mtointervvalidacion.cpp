/*
 * Decides whether a participant may be saved and whether a declaration's participants may be left
 * as they are. ValidarDatos() checks the form's members, while ValidarIntervinientes() picks the
 * rules for the current model and then applies the common ones to the stored rows. The rules read
 * rows through the shared recordset, mostly with RecorrerDeclaracion(), and so change its filter
 * and current row. A rule shows its own message and returns false at the first problem, so callers
 * add no message.
 */
#include "dialogs/participants/mtointervdlg.h"

#include "database/excepciondao.h"
#include "dialogs/participants/anexosinterviniente.h"
#include "dialogs/participants/intervienecomodlg.h"
#include "document/tesaldoc.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"

#include <cmath>

// The rules a participant must keep to be saved, and the declaration's
// participants to be left: the form's fields, the text "null", each form's
// own rules, and the taxpayers the annexes name.

namespace {

using Dlg = CMtoIntervDlg;

// The region's province.
const QString kProvinciaVardel = QStringLiteral("28");
// Unequal shares summing from here to 100 (after rounding to the cent) pass.
constexpr double kSumaMinima = 99.90;
// Three shares of 33.33 add up to 99.99 and pass, as do three of 33.30, which give exactly 99.90.
// Three of 33.34 give 100.02 and are refused.
constexpr double kSumaMaxima = 100.00;

// The annexes whose rows name a taxpayer, in the order they are listed.
const CAnexoInterviniente kAnexosSujetoPasivo[] = {
    {"FUBIEBAP", "DENIFSUJPASIVO", "Anexo 6.J -> Bienes Adicionales a la Porción Hereditaria Individual."},
    {"FUBIEACD", "DENIFSUJPASIVO", "Anexo 6.K -> Acumulación de Donaciones."},
    {"FUBIEEFL", "DENIFSUJPASIVO", "Anexo 7.N2 -> Exención Fiscal en Legado o Porción Hereditaria Individual."},
    {"FUBIERBF", "DENIFSUJPASIVO", "Anexo 7.O -> Reducciones por Beneficios Fiscales."},
    {"FUBIEBDL", "DENIFSUJPASIVO", "Anexo 7.P -> Relación de Bienes y Derechos Legados."},
    {"FUBIECSVDETAIL", "DEBENEFICIARIO", "Anexo 9.Q -> Contrato de seguro de vida.", 9},
};

// Replaces each %1 in the text. A text without the mark comes back unchanged, so rules with
// nothing to insert pass an empty label.
QString conEtiqueta(int nTexto, const QString& sEtiqueta)
{
    return CargarTexto(nTexto).replace(QLatin1String("%1"), sEtiqueta);
}

// Returns false in any case, so that a rule can show its message and refuse in a single return
// statement.
bool rechazar(int nTexto, const QString& sEtiqueta)
{
    MostrarMensaje(conEtiqueta(nTexto, sEtiqueta), MB_OK | MB_ICONERROR);
    return false;
}

// The equal and unequal shares of one group of participants.
struct CCoeficientes
{
    // Both flags true means that the group mixes the two kinds of share, which ReglaCoeficientes()
    // refuses.
    bool bIgual = false;
    bool bDesigual = false;
    double dSuma = 0;

    // The percentage of an equal share is not added, so dSuma covers the unequal shares alone.
    void Sumar(bool bIgualitaria, double dPorcentaje)
    {
        if (bIgualitaria) {
            bIgual = true;
        } else {
            bDesigual = true;
            dSuma += dPorcentaje;
        }
    }
    // The sum as the message writes it, to the cent.
    double SumaRedondeada() const { return std::round(dSuma * 100.0) / 100.0; }
    // The sum matters only once an unequal share has been seen. A group with equal shares only, or
    // with no participants, has a sum of 0 and is still accepted.
    bool SumaAceptable() const
    {
        return !bDesigual || (SumaRedondeada() >= kSumaMinima && SumaRedondeada() <= kSumaMaxima);
    }
};

} // namespace

// ---- Single values -------------------------------------------------------------------------

bool CMtoIntervDlg::Tiene_particula_NULL(const QString& sTexto)
{
    // Compares the whole value, without outer spaces or regard to case: " null " matches, while a
    // surname that merely contains those letters does not.
    return sTexto.trimmed().toUpper() == QLatin1String("NULL");
}

// ---- The form at "Ace&ptar" ----------------------------------------------------------------

bool CMtoIntervDlg::Validar_Intervinientes_particulas_NULL_Boton_OK()
{
    // Ties each value to its control and to the label used in the message. The order decides which
    // field is reported when several hold the word, since the loop stops at the first.
    const std::tuple<QLineEdit*, const QString*, const char*> campos[] = {
        {&m_edtNif, &m_strNif, "NIF/CIF"},
        {&m_edtRazon, &m_strRazon, "Razón Social"},
        {&m_edtApellido1, &m_strApellido1, "Apellido 1"},
        {&m_edtApellido2, &m_strApellido2, "Apellido 2"},
        {&m_edtNombre, &m_strNombre, "Nombre"},
        {&m_domicilio.m_edtNombreVia, &m_domicilio.m_strNombreVia, "Nombre Vía"},
        {&m_domicilio.m_edtNumero, &m_domicilio.m_strNumero, "Número"},
    };
    for (const auto& [edit, campo, szEtiqueta] : campos) {
        if (Tiene_particula_NULL(*campo)) {
            rechazar(IDS_PARTICULA_NULL, QString::fromUtf8(szEtiqueta));
            Enfocar(*edit);
            return false;
        }
    }
    return true;
}

// Checks the members as they stand and does not read the form itself. The cheaper checks on the
// fields come first, and the roles are looked at last.
bool CMtoIntervDlg::ValidarDatos()
{
    if (!Validar_Intervinientes_particulas_NULL_Boton_OK())
        return false;
    if (!CTesalDoc::Es_Documento_Identificacion_Valido(m_strNif, false)) {
        MostrarMensaje(CargarTexto(IDS_NIF_NO_VALIDO), MB_OK | MB_ICONERROR);
        Enfocar(m_edtNif);
        return false;
    }
    if (!m_domicilio.ValidarDatos())
        return false;

    // A role is required only in the two declaration modes; a participant kept in the book needs
    // none.
    const bool bEnDeclaracion = m_nModoEdicion == MODO_ALTA_DECL || m_nModoEdicion == MODO_MODIFICACION_DECL;
    if (bEnDeclaracion && m_pIntervieneComo->Roles.isEmpty()) {
        bool bError = false;
        // An empty role list has two possible reasons: the user chose none, or none is left to
        // choose. This call tells them apart.
        const bool bHayRoles = m_pIntervieneComo->HayRolesDisponibles(&bError);
        // Unread roles are no proof that the declaration is complete.
        if (bError)
            return false;
        if (!bHayRoles) {
            // Changing the mode redirects the save: Alta() reads it afterwards and takes its book
            // branch, so the participant goes to the book and not to the declaration.
            m_nModoEdicion = MODO_ALTA_BD;
            MostrarMensaje(CargarTexto(IDS_DECLARACION_COMPLETA), MB_OK | MB_ICONINFORMATION);
            return true;
        }
        MostrarMensaje(CargarTexto(IDS_SIN_TIPO_INTERVENCION), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// ---- The declaration's participants at "Con&tinuar" ---------------------------------------

void CMtoIntervDlg::RecorrerDeclaracion(const QString& sOrden, const std::function<bool()>& visitar)
{
    // The sort is set before Filtrar(), which then selects the declaration's rows. When visitar
    // returns false the walk stops without moving on, so the recordset stays on that row. The
    // earlier filter and sort are not put back; a caller that needs them must save them.
    m_pIntervSet->m_strSort = sOrden;
    m_pParticipantes->Filtrar(QStringLiteral("[CDDECLAR] = ?"), {m_sCodDeclar});
    for (; !m_pIntervSet->IsEOF(); m_pIntervSet->MoveNext()) {
        if (!visitar())
            return;
    }
}

// Looks for the word "null" in the stored rows of the declaration. If there is none, the recordset
// gets back its filter and sort; if one is found, it stays on the offending participant.
bool CMtoIntervDlg::Validar_Intervinientes_particulas_NULL_Boton_Cerrar()
{
    // Copied by value, because RecorrerDeclaracion() overwrites these members.
    const QString sFiltro = m_pIntervSet->m_strFilter;
    const QVariantList parametros = m_pIntervSet->m_lstParametros;
    const QString sOrden = m_pIntervSet->m_strSort;
    return ProtegerDao(false, [&] {
        QString sEtiqueta;
        RecorrerDeclaracion(QString(), [&] {
            const CIntervSet& rs = *m_pIntervSet;
            QList<std::pair<QString, const char*>> valores = {{rs.m_DENIF, "NIF/CIF"}, {rs.m_DENOMBRE, "Nombre"}};
            // The stored name of a person joins surnames and first name in one text. It is split
            // so that a part equal to "null" is noticed, which comparing the whole name would
            // miss.
            if (CTesalDoc::Tratar_como_NIF(rs.m_DENIF, rs.m_DENOMBRE, true)) {
                QString sApellido1, sApellido2, sNombre;
                m_pDocumento->ExtraerCadBD(rs.m_DENOMBRE, sApellido1, sApellido2, sNombre);
                valores << std::pair{sApellido2, "Apellido 2"} << std::pair{sApellido1, "Apellido 1"}
                        << std::pair{sNombre, "Nombre"};
            }
            valores << std::pair{rs.m_DENOMVIA, "Nombre Vía"} << std::pair{rs.m_DENUMERO, "Número"}
                    << std::pair{rs.m_CDPARENT, "Parentesco"} << std::pair{rs.m_CDTITSUC, "Título sucesorio"}
                    << std::pair{rs.m_CDGRUPO, "Grupo"};
            for (const auto& [sValor, szEtiqueta] : valores) {
                if (Tiene_particula_NULL(sValor)) {
                    sEtiqueta = QString::fromUtf8(szEtiqueta);
                    return false;
                }
            }
            return true;
        });
        // The label doubles as the result of the walk: it stays empty unless a value matched.
        if (!sEtiqueta.isEmpty()) {
            MostrarMensaje(CargarTexto(IDS_INTERVINIENTE_NO_VALIDO) + QStringLiteral("\r\n")
                               + conEtiqueta(IDS_PARTICULA_NULL, sEtiqueta) + QStringLiteral("\r\n\r\n")
                               + CargarTexto(IDS_CORREGIR_O_RETIRAR),
                           MB_OK | MB_ICONERROR);
            return false;
        }
        // Put back before Filtrar(), in the same order as RecorrerDeclaracion() uses.
        m_pIntervSet->m_strSort = sOrden;
        m_pParticipantes->Filtrar(sFiltro, parametros);
        return true;
    });
}

// Runs the rule of the declaration's model, if it has one, and then the common rules. A read error
// counts as a refusal in both steps.
bool CMtoIntervDlg::ValidarIntervinientes()
{
    // Model 600, for instance, goes through ReglaCoeficientes() and then ReglasComunes(); a model
    // in none of these lists goes straight to the common rules. To give a model a further rule,
    // add a row: the loop does not stop at the first list that contains it.
    static const std::pair<QStringList, ReglaModelo> kReglasModelo[] = {
        {{"048", "098", "043", "039", "041", "610"}, &CMtoIntervDlg::ReglaSujetoPasivoNoPersona},
        {{"600", "601"}, &CMtoIntervDlg::ReglaCoeficientes},
        {{"620"}, &CMtoIntervDlg::ReglaSujetoPasivoEnVardel},
        {{"A65"}, &CMtoIntervDlg::ReglaPorFila},
        {{"651"}, &CMtoIntervDlg::ReglaGananciales},
    };
    for (const auto& [modelos, regla] : kReglasModelo) {
        // Participants that cannot be read are not accepted.
        if (modelos.contains(m_sCodModelo) && !ProtegerDao(false, [&] { return (this->*regla)(); }))
            return false;
    }
    return ProtegerDao(false, [&] { return ReglasComunes(); });
}

// Filters down to the taxpayer and judges the row that is then current. A declaration without a
// taxpayer passes, as there is nobody to refuse.
bool CMtoIntervDlg::ReglaSujetoPasivoNoPersona()
{
    m_pParticipantes->Filtrar(QStringLiteral("[CDDECLAR] = ? AND [CDROL] = ?"),
                              {m_sCodDeclar, CONST_ROL_SUJETO_PASIVO});
    if (m_pParticipantes->HayFilaActual() && CTesalDoc::Tratar_como_NIF(m_pIntervSet->m_DENIF))
        return rechazar(IDS_NO_PERSONA_FISICA, CONST_ROL_SUJETO_PASIVO);
    return true;
}

bool CMtoIntervDlg::ReglaSujetoPasivoEnVardel()
{
    m_pParticipantes->Filtrar(QStringLiteral("[CDDECLAR] = ? AND [CDROL] = ?"),
                              {m_sCodDeclar, CONST_ROL_SUJETO_PASIVO});
    // Only the current row after the filter is looked at, and no row at all is accepted. An empty
    // province differs from the required code and is refused.
    if (m_pParticipantes->HayFilaActual() && m_pIntervSet->m_CDPROVIN != kProvinciaVardel)
        return rechazar(IDS_DOMICILIO_VARDEL, CONST_ROL_SUJETO_PASIVO);
    return true;
}

// Adds up the shares of taxpayers and transferors in one walk, each group by itself, and judges
// them at the end because a sum means nothing before the last row. Rows with other roles are
// ignored.
bool CMtoIntervDlg::ReglaCoeficientes()
{
    CCoeficientes sujetosPasivos;
    CCoeficientes transmitentes;
    RecorrerDeclaracion(QStringLiteral("[DENIF] ASC, [DENOMBRE] ASC"), [&] {
        const CIntervSet& rs = *m_pIntervSet;
        if (rs.m_CDROL == CONST_ROL_SUJETO_PASIVO)
            sujetosPasivos.Sumar(rs.m_DEPARTICIGUAL, rs.m_DEGDOPARTINIG);
        else if (rs.m_CDROL == CONST_ROL_TRANSMITENTE)
            transmitentes.Sumar(rs.m_DEPARTICIGUAL, rs.m_DEGDOPARTINIG);
        return true;
    });
    const auto mezclados = [](const CCoeficientes& c) { return c.bIgual && c.bDesigual; };
    const auto rechazarSuma = [](int nTexto, const CCoeficientes& c) {
        return rechazar(nTexto, QString::number(c.SumaRedondeada(), 'f', 2));
    };
    // Mixed groups are refused before the sums are looked at. With one equal share and one unequal
    // share of 60, the sum would be 60, and a message about it would hide the real cause.
    if (mezclados(sujetosPasivos))
        return rechazar(IDS_TIPO_COEF_SUJETOS_PASIVOS, QString());
    if (mezclados(transmitentes))
        return rechazar(IDS_TIPO_COEF_TRANSMITENTES, QString());
    if (!sujetosPasivos.SumaAceptable())
        return rechazarSuma(IDS_SUMA_COEF_SUJETOS_PASIVOS, sujetosPasivos);
    if (!transmitentes.SumaAceptable())
        return rechazarSuma(IDS_SUMA_COEF_TRANSMITENTES, transmitentes);
    return true;
}

// Judges each row by itself according to its role, so the first row refused ends the walk and
// stays current.
bool CMtoIntervDlg::ReglaPorFila()
{
    bool bAceptados = true;
    // Passing the recordset's own sort keeps the order in use.
    RecorrerDeclaracion(m_pIntervSet->m_strSort, [&] {
        const CIntervSet& rs = *m_pIntervSet;
        const bool bPersona = CTesalDoc::Tratar_como_NIF(rs.m_DENIF, rs.m_DENOMBRE, true);
        if (rs.m_CDROL == CONST_ROL_CAUSANTE && bPersona && rs.m_CDPROVIN != kProvinciaVardel)
            bAceptados = rechazar(IDS_DOMICILIO_VARDEL, CONST_ROL_CAUSANTE);
        else if (rs.m_CDROL == CONST_ROL_CAUSANTE && !bPersona)
            bAceptados = rechazar(IDS_NO_EMPRESA, CONST_ROL_CAUSANTE);
        else if (rs.m_CDROL == CONST_ROL_REPRESENTANTE && !CTesalDoc::Tratar_como_NIF(rs.m_DENIF, rs.m_DENOMBRE, false))
            bAceptados = rechazar(IDS_NO_EMPRESA, CONST_ROL_REPRESENTANTE);
        return bAceptados;
    });
    return bAceptados;
}

// Gathers facts about the couple on each side during the walk and compares them afterwards, since
// the rows of a couple may come in any order.
bool CMtoIntervDlg::ReglaGananciales()
{
    bool bAceptados = true;
    bool bSujetoPasivoPersona = true;
    bool bDonantePersona = true;
    bool bConyugeSujetoPasivo = false;
    bool bConyugeDonante = false;
    // The marker stands for a role that did not appear. Both groups start with it and would
    // compare equal, so the test below excludes it.
    QString sGrupoSujetoPasivo = QStringLiteral("NINGUNO");
    QString sGrupoConyugeDonante = QStringLiteral("NINGUNO");
    RecorrerDeclaracion(m_pIntervSet->m_strSort, [&] {
        const CIntervSet& rs = *m_pIntervSet;
        const bool bPersona = CTesalDoc::Tratar_como_NIF(rs.m_DENIF, rs.m_DENOMBRE, false);
        // A spouse that is not a person is refused on the spot and ends the walk; the other checks
        // have to wait for the remaining rows.
        for (const QString& sConyuge : {CONST_ROL_CONYUGE_SUJETO_PASIVO, CONST_ROL_CONYUGE_DONANTE}) {
            if (rs.m_CDROL == sConyuge && !bPersona) {
                bAceptados = rechazar(IDS_NO_EMPRESA, sConyuge);
                return false;
            }
        }
        if (rs.m_CDROL == CONST_ROL_SUJETO_PASIVO) {
            // Once a taxpayer that is not a person has been met, the flag stays false whatever
            // later rows say.
            bSujetoPasivoPersona = bSujetoPasivoPersona && bPersona;
            sGrupoSujetoPasivo = rs.m_CDGRUPO;
        } else if (rs.m_CDROL == CONST_ROL_DONANTE) {
            bDonantePersona = bDonantePersona && bPersona;
        } else if (rs.m_CDROL == CONST_ROL_CONYUGE_SUJETO_PASIVO) {
            bConyugeSujetoPasivo = true;
        } else if (rs.m_CDROL == CONST_ROL_CONYUGE_DONANTE) {
            bConyugeDonante = true;
            sGrupoConyugeDonante = rs.m_CDGRUPO;
        }
        return true;
    });
    // The message was already shown during the walk, and the facts gathered are incomplete.
    if (!bAceptados)
        return false;
    // One spouse on each side means a gift from couple to couple. This is tested first, as its
    // message asks for two separate returns and makes the checks below pointless.
    if (bConyugeSujetoPasivo && bConyugeDonante)
        return rechazar(IDS_GANANCIALES_A_GANANCIALES, QString());
    if (sGrupoSujetoPasivo == sGrupoConyugeDonante && sGrupoSujetoPasivo != QLatin1String("NINGUNO"))
        return rechazar(IDS_GRADO_GANANCIALES, QString());
    if (!bSujetoPasivoPersona && bConyugeSujetoPasivo)
        return rechazar(IDS_EMPRESA_CON_CONYUGE, CONST_ROL_SUJETO_PASIVO);
    if (!bDonantePersona && bConyugeDonante)
        return rechazar(IDS_EMPRESA_CON_CONYUGE, CONST_ROL_DONANTE);
    return true;
}

// Applies to the rows of any model: a valid identity document, and a house number that is either
// numeric or exactly "S/N". Each row gets at most one message, and the first failure ends the
// walk.
bool CMtoIntervDlg::ReglasComunes()
{
    bool bAceptados = true;
    const bool bMarca = m_sCodModelo == QLatin1String("A65");
    RecorrerDeclaracion(m_pIntervSet->m_strSort, [&] {
        const CIntervSet& rs = *m_pIntervSet;
        if (!CTesalDoc::Es_Documento_Identificacion_Valido(rs.m_DENIF, bMarca)) {
            // The role is added by replacing a word of the text, so the user can see which
            // participant is meant. If the text lost that word, the message would appear without
            // the role.
            MostrarMensaje(CargarTexto(IDS_NIF_NO_VALIDO)
                               .replace(QLatin1String("Interviniente"),
                                        QStringLiteral("Interviniente (") + rs.m_CDROL + QStringLiteral(") ")),
                           MB_OK | MB_ICONERROR);
            bAceptados = false;
        } else if (rs.m_DENUMERO != QLatin1String("S/N") && !EsNumero(rs.m_DENUMERO)) {
            MostrarMensaje(QStringLiteral("El número del domicilio del Interviniente (%1) no es válido").arg(rs.m_CDROL),
                           MB_OK | MB_ICONERROR);
            bAceptados = false;
        }
        return bAceptados;
    });
    return bAceptados;
}

// ---- Taxpayers the annexes name ------------------------------------------------------------

int CMtoIntervDlg::SujetoPasivoEnUso(int nComprobar, int nPreguntar)
{
    // Two uses share this method. With both arguments non-zero the check applies whatever the
    // row's role; with nComprobar at 0 it applies only to a taxpayer's row. With nComprobar set
    // and nPreguntar at 0 it does not apply, and the result is 0.
    const bool bAplica = (nComprobar != 0 && nPreguntar != 0)
                         || (nComprobar == 0 && m_pIntervSet->m_CDROL == CONST_ROL_SUJETO_PASIVO);
    if (!bAplica || !m_pParticipantes->HayFilaActual())
        return 0;
    // Annexes are searched by the NIF in the recordset, not by the one in the form, since they
    // refer to the participant as stored.
    const QString sAnexos = AnexosConInterviniente(m_sCodDeclar, m_pIntervSet->m_DENIF, kAnexosSujetoPasivo, true);
    if (sAnexos.isEmpty())
        return 0;
    // The arguments also choose the message: a warning that identity data cannot be changed, or an
    // error with the role dialog's text. Neither asks anything, and both lead to the result 1.
    if (nComprobar != 0 && nPreguntar != 0)
        MostrarMensaje(CargarTexto(IDS_SUJETO_PASIVO_ANEXOS_MODIFICAR) + QStringLiteral("\n\n") + sAnexos,
                       MB_OK | MB_ICONWARNING);
    else
        MostrarMensaje(CargarTexto(CIntervieneComoDlg::IDS_SUJETO_PASIVO_EN_ANEXOS) + QStringLiteral("\n\n") + sAnexos,
                       MB_OK | MB_ICONERROR);
    return 1;
}
