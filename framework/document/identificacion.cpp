/*
 * Answers the document's questions about typed codes and checks the identities and addresses
 * stored for a declaration. The single-code methods keep no state and pass their text to the free
 * functions of identificadores. The two stored-row checks read through leerFilas, which copies the
 * needed columns into plain rows and lets the recordset go before a rule is applied. They append
 * to the caller's error list without clearing it and return false at the first row that fails, so
 * later rows may be left unexamined.
 */
#include "document/tesaldoc.h"

#include "database/excepciondao.h"
#include "database/intervset.h"
#include "database/juegosets.h"
#include "document/identificadores.h"
#include "foundation/constantes.h"

#include <optional>

namespace {

const QString kSinNumero = QStringLiteral("S/N");
const QString kTextoNumeroInterviniente = QStringLiteral("El número del domicilio del Interviniente (%1) no es válido");
const QString kTextoNumeroEstablecimiento = QStringLiteral("El número del domicilio del establecimiento no es válido");
const QString kTextoSinLeerIntervinientes = QStringLiteral(
    "No se han podido comprobar los intervinientes de la declaración por un error de la base de datos.");
const QString kTextoSinLeerEstablecimientos = QStringLiteral(
    "No se han podido comprobar los establecimientos de la declaración por un error de la base de datos.");

bool numeroDomicilioValido(const QString& sNumero)
{
    // An empty number passes too, because SonSoloDigitos is true for empty text. So "S/N", "12"
    // and "" are accepted, while "12B" and "s/n" are not.
    return sNumero == kSinNumero || SonSoloDigitos(sNumero);
}

struct FilaDomicilio
{
    QString sRol;
    QString sNif;
    QString sNumero;
};

// The declaration's rows of the recordset TSet in the table's order; nothing
// after a database error, which is shown.
template <class TSet, class F>
std::optional<QList<FilaDomicilio>> leerFilas(CDaoDatabase* pDB, const QString& sDeclaracion, F&& fila)
{
    // The first argument is the result when the database fails, so an empty optional means the
    // rows could not be read, while an optional holding an empty list means the declaration has
    // none. The callers must keep the two apart, since having no rows passes the check.
    return ProtegerDao(std::optional<QList<FilaDomicilio>>(), [&] {
        TSet rs(pDB);
        // Declared after rs, so it is destroyed first, while the recordset it refers to still
        // exists.
        CDaoCierre cierre(rs);
        rs.AbrirPorClave(QStringLiteral("CDDECLAR"), sDeclaracion, dbOpenSnapshot);
        QList<FilaDomicilio> filas;
        for (; !rs.IsEOF(); rs.MoveNext())
            filas << fila(rs);
        return std::optional<QList<FilaDomicilio>>(filas);
    });
}

} // namespace

// ---- Identity documents -----------------------------------------------------------------

bool CTesalDoc::Es_Documento_Identificacion_Valido(const QString& sDocumento, bool)
{
    // The unnamed flag has no effect on the answer.
    return EsNIFValido(sDocumento) || EsCIFValido(sDocumento);
}

bool CTesalDoc::Validar_NIF(const QString& sDocumento)
{
    return EsNIFValido(sDocumento);
}

bool CTesalDoc::Validar_CIF(const QString& sDocumento)
{
    return EsCIFValido(sDocumento);
}

bool CTesalDoc::Validar_Doc_Identif_QX(const QString& sDocumento)
{
    return EsDocumentoQXValido(sDocumento);
}

bool CTesalDoc::Es_letra_NIF_NIE_VALIDA(const QString& sLetra)
{
    return EsLetraNIFNIE(sLetra);
}

bool CTesalDoc::Tratar_como_NIF(const QString& sDocumento)
{
    return EsDocumentoDePersona(sDocumento);
}

bool CTesalDoc::Tratar_como_NIF(const QString& sDocumento, const QString&, bool)
{
    // The extra parameters of this overload and the next are ignored; the document's first
    // character alone decides.
    return EsDocumentoDePersona(sDocumento);
}

bool CTesalDoc::Tratar_como_NIF(const QString& sDocumento, const QString&, const QString&, const QString&,
                                const QString&, bool)
{
    return EsDocumentoDePersona(sDocumento);
}

bool CTesalDoc::Tratar_como_NIF(const QString& sDocumento, int, int, int, bool)
{
    // Unlike the other overloads, this one counts an empty document as a person's.
    return sDocumento.isEmpty() || EsDocumentoDePersona(sDocumento);
}

// ---- Bank, postal and receipt codes --------------------------------------------------------

QString CTesalDoc::ValidarDCBanco(const QString& sCuenta)
{
    // Success is the empty text; otherwise the caller gets an error code, not a message.
    return EsCuentaBancariaValida(sCuenta) ? QString() : CONST_ERR_0000000006;
}

bool CTesalDoc::ValidarCP(const QString& sCodigoPostal, const QString& sProvincia)
{
    return EsCodigoPostalDeProvincia(sCodigoPostal, sProvincia);
}

bool CTesalDoc::ValidarNumJustificante(const QString& sPrefijo, const QString& sNumero)
{
    return EsNumJustificanteValido(sPrefijo, sNumero);
}

bool CTesalDoc::EsNumero(const QString& sTexto)
{
    return SonSoloDigitos(sTexto);
}

// ---- Stored participants and establishments ------------------------------------------------

bool CTesalDoc::Validar_Intervinientes_Errores_2012(QList<stError>& aErrores, int nCasilla,
                                                    const QString& sDeclaracion)
{
    const auto filas = leerFilas<CIntervSet>(m_pDB, sDeclaracion, [](const CIntervSet& rs) {
        return FilaDomicilio{rs.m_CDROL, rs.m_DENIF, rs.m_DENUMERO};
    });
    // Unchecked participants stop the generation as a fault would.
    if (!filas) {
        // The declaration's code stands here where the row errors below carry an error code.
        aErrores.append(stError(nCasilla, 0, sDeclaracion, kTextoSinLeerIntervinientes, CONST_TIPERR_1));
        return false;
    }
    for (const FilaDomicilio& fila : *filas) {
        bool bFalta = false;
        // bFalta lets both checks run before the method stops, so one participant with a bad
        // identity and a bad number yields two errors.
        if (!Es_Documento_Identificacion_Valido(fila.sNif, false)) {
            QString sTexto, sTipo;
            ObtenerDetallesError(CONST_ERR_0000000015, sTexto, sTipo);
            aErrores.append(stError(nCasilla, 0, CONST_ERR_0000000015,
                                    sTexto.replace(QLatin1String("%1"), fila.sRol), sTipo));
            bFalta = true;
        }
        if (!numeroDomicilioValido(fila.sNumero)) {
            // replace changes its string in place, hence the copy of the constant text.
            aErrores.append(stError(nCasilla, 0, CONST_ERR_0000000016, QString(kTextoNumeroInterviniente).replace(QLatin1String("%1"), fila.sRol),
                                    CONST_TIPERR_1));
            bFalta = true;
        }
        if (bFalta)
            return false;
    }
    return true;
}

bool CTesalDoc::Validar_Establecimientos_Errores_2012(QList<stError>& aErrores, int nCasilla,
                                                      const QString& sDeclaracion)
{
    // Role and identity stay empty, as only the number is checked for an establishment.
    const auto filas = leerFilas<CEstablecimientoSet>(m_pDB, sDeclaracion, [](const CEstablecimientoSet& rs) {
        return FilaDomicilio{QString(), QString(), rs.m_DENUMERO};
    });
    if (!filas) {
        aErrores.append(stError(nCasilla, 0, sDeclaracion, kTextoSinLeerEstablecimientos, CONST_TIPERR_1));
        return false;
    }
    for (const FilaDomicilio& fila : *filas)
        if (!numeroDomicilioValido(fila.sNumero)) {
            aErrores.append(stError(nCasilla, 0, CONST_ERR_0000000016, kTextoNumeroEstablecimiento, CONST_TIPERR_1));
            return false;
        }
    return true;
}
