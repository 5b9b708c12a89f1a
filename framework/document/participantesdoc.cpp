/*
 * Lists a declaration's taxpayers as text and stores the default presenter as one of its
 * participants. Both lists walk the same rows through recorrerSujetosPasivos and differ in the
 * titles they admit and the text they build. The presenter path starts from two preferences, finds
 * the matching row with no declaration or role, hands it to the caller's function and then
 * replaces the declaration's presenter with a copy of it. Delete and insert share one transaction,
 * confirmed as the very last step.
 */
#include "document/tesaldoc.h"

#include "database/colecciones/coleccion.h"
#include "database/dao/daodatabase.h"
#include "database/dao/daoquerydef.h"
#include "database/excepciondao.h"
#include "database/intervset.h"
#include "foundation/constantes.h"
#include "foundation/ficheroini.h"
#include "foundation/textos.h"

namespace {

const QString kDesconocido = QStringLiteral(" DESCONOCIDO ");
constexpr int kPartesNombre = 3;

// Visits the declaration's taxpayer rows ordered by name.
template <class F>
void recorrerSujetosPasivos(CDaoDatabase* pDB, const QString& sCodDeclar, F&& fila)
{
    CIntervSet rs(pDB);
    CDaoCierre cierre(rs);
    rs.m_strFilter = QStringLiteral("[CDDECLAR] = ? AND [CDROL] = ?");
    rs.m_lstParametros = {sCodDeclar, CONST_ROL_SUJETO_PASIVO};
    rs.m_strSort = QStringLiteral("[DENOMBRE]");
    rs.Open(dbOpenSnapshot);
    for (; !rs.IsEOF(); rs.MoveNext())
        fila(rs);
}

// "SURNAME1 SURNAME2, NAME" of a stored name "SURNAME1#SURNAME2#NAME".
QString nombreMostrado(const QString& sNombre)
{
    // Parts past the third are dropped and missing ones read as empty, so a short name needs no
    // checks. "GARCIA#LOPEZ#ANA" becomes "GARCIA LOPEZ, ANA", while "##ANA" gives just "ANA",
    // since separators are added only after some text.
    const QStringList partes = sNombre.split(CONST_SEP_NOMBRE).mid(0, kPartesNombre);
    const QString apellido1 = partes.value(0);
    const QString apellido2 = partes.value(1);
    const QString nombre = partes.value(2);
    QString texto = apellido1;
    if (!apellido2.isEmpty())
        texto = texto.isEmpty() ? apellido2 : texto + u' ' + apellido2;
    texto = texto.isEmpty() ? nombre : texto + QStringLiteral(", ") + nombre;
    // A name with no text in its three parts still yields a visible entry: the role constant
    // followed by the unknown mark.
    return texto.isEmpty() ? CONST_ROL_SUJETO_PASIVO + kDesconocido : texto;
}

bool tituloAdmitido(const QString& sTitulo, int nTipo)
{
    // Type 1 admits only title "H", 2 only "L" and 3 either of them, so a row with an empty title
    // fails all three. Other values switch the filter off.
    switch (nTipo) {
    case 1:
        return sTitulo == QLatin1String("H");
    case 2:
        return sTitulo == QLatin1String("L");
    case 3:
        return sTitulo == QLatin1String("H") || sTitulo == QLatin1String("L");
    default:
        return true;
    }
}

// Qt tells a null QString from an empty one although isEmpty() is true for both; this maps both to
// null.
QString nuloSiVacio(const QString& sTexto)
{
    return sTexto.isEmpty() ? QString() : sTexto;
}

// Raised when no participant code could be drawn; the error was shown.
struct SinCodigoNuevo
{
};

} // namespace

void CTesalDoc::ObtenerSujetosPasivos(const QString& sCodDeclar, QStringList& aLista, int nTipo)
{
    aLista.clear();
    recorrerSujetosPasivos(m_pDB, sCodDeclar, [&](const CIntervSet& rs) {
        if (tituloAdmitido(rs.m_CDTITSUC, nTipo))
            aLista << rs.m_DENIF + u' ' + nombreMostrado(rs.m_DENOMBRE);
    });
}

void CTesalDoc::ObtenerSujetosPasivosSeguros(const QString& sCodDeclar, QStringList& aLista)
{
    aLista.clear();
    recorrerSujetosPasivos(m_pDB, sCodDeclar, [&](const CIntervSet& rs) {
        // The replacement works on a temporary, so the row's own name stays intact.
        // "GARCIA#LOPEZ#ANA" gives "GARCIA LOPEZ ANA" and then the DENIF, without the comma that
        // nombreMostrado adds.
        aLista << QString(rs.m_DENOMBRE + u' ' + rs.m_DENIF).replace(CONST_SEP_NOMBRE, QStringLiteral(" "));
    });
}

void CTesalDoc::VerPresentadorPorDefecto(QString& sNif, QString& sNombre)
{
    sNif = LeerPreferencia(CargarTexto(IDS_NIF_PRESENTADOR_POR_DEFECTO));
    sNombre = LeerPreferencia(CargarTexto(IDS_PRESENTADOR_POR_DEFECTO));
}

void CTesalDoc::PonerPresentadorDelLibro(const std::function<void(const CIntervSet&)>& rellenar)
{
    QString sNif, sNombre;
    VerPresentadorPorDefecto(sNif, sNombre);
    // The search below matches on both values, so with either preference empty there is nothing to
    // look for.
    if (sNif.isEmpty() || sNombre.isEmpty())
        return;
    ProtegerDao([&] {
        CIntervSet libro(m_pDB);
        CDaoCierre cierre(libro);
        libro.m_strFilter =
            QStringLiteral("[CDDECLAR] IS NULL AND [CDROL] IS NULL AND [DENIF] = ? AND [DENOMBRE] = ?");
        libro.m_lstParametros = {sNif, sNombre};
        // When several rows share the same DENIF and name, the one with the lowest NUMORDEN is
        // used.
        libro.m_strSort = QStringLiteral("[NUMORDEN] ASC");
        libro.Open(dbOpenSnapshot);
        if (libro.IsEOF())
            return;
        // The caller's function sees the row before anything is stored, so it has already run if
        // the write that follows fails.
        rellenar(libro);
        MeterPresentadorPorDefecto(GetCodDeclar(), CONST_ROL_PRESENTADOR, libro);
    });
}

// Copies the row rsOrigen stands on, so the caller must have it open and not at its end.
void CTesalDoc::MeterPresentadorPorDefecto(const QString& sDeclaracion, const QString& sRol, CIntervSet& rsOrigen)
{
    // The old row goes only when the new one is stored.
    CDaoTransaccion transaccion(*m_pDB);
    CDaoQueryDef borrado(m_pDB);
    borrado.Create(QStringLiteral("DELETE FROM [PAINTERVIN] WHERE [CDDECLAR] = ? AND [CDROL] = ?"));
    borrado.m_lstParametros = {sDeclaracion, sRol};
    borrado.Execute(dbFailOnError);

    CIntervSet rs(m_pDB);
    CDaoCierre cierre(rs);
    rs.AbrirPorClave(QStringLiteral("CDDECLAR"), m_sCodDeclar, dbOpenDynaset);
    try {
        InsertarConCodigoNuevo(rs, [&] {
            // A failure to draw the code is shown here and rethrown as SinCodigoNuevo, which is no
            // CDaoException. That type lets the outer catch tell this case, already reported, from
            // the other database errors, which go on to the caller.
            try {
                rs.m_CDINTERVIN = CIntervSet::CodigoSiguiente(m_pDB);
            } catch (const CDaoException& e) {
                CExcepcionDao(e).Traducir(true);
                throw SinCodigoNuevo();
            }
            rs.m_CDDECLAR = m_sCodDeclar;
            rs.m_CDROL = sRol;
            rs.m_DENOMBRE = rsOrigen.m_DENOMBRE;
            rs.m_DENIF = rsOrigen.m_DENIF;
            rs.m_CDPROVIN = rsOrigen.m_CDPROVIN;
            rs.m_CDMUNICI = rsOrigen.m_CDMUNICI;
            // Pointers to members let one loop copy the address and telephone columns, each
            // passing through nuloSiVacio.
            for (QString CIntervSet::*columna : {&CIntervSet::m_CDSIGLAS, &CIntervSet::m_DENOMVIA,
                                                 &CIntervSet::m_DENUMERO, &CIntervSet::m_DEESCALE,
                                                 &CIntervSet::m_DEPISO, &CIntervSet::m_DEPUERTA,
                                                 &CIntervSet::m_DECODPOS, &CIntervSet::m_DETLF})
                rs.*columna = nuloSiVacio(rsOrigen.*columna);
            rs.m_DEPARTICIGUAL = true;
            rs.m_DEGDOPARTINIG = 0;
            if (rsOrigen.m_DEFECHANAC.isValid()) // null reads as invalid
                rs.m_DEFECHANAC = rsOrigen.m_DEFECHANAC;
            rs.SetFieldNull(&rs.m_DEMINUSVA);
            rs.m_DEGDOMINUSV = 0;
            rs.m_NUMORDEN = 1;
            rs.m_FETIMESTAMP = QDateTime::currentDateTime();
        });
    } catch (const SinCodigoNuevo&) {
        // Leaves without reaching Confirmar, so the delete made above is not confirmed either.
        return;
    }
    rs.Close();
    transaccion.Confirmar();
}
