/*
 * Writes a declaration as an XML batch: a root element, one element per record and one per field.
 * The model's record types are read first, and for each the document builds its fields, which are
 * checked and streamed in the order given. Records have no object of their own; their limits are
 * found by comparing each field with the one before. Output goes to the device as it is produced,
 * so a false result can follow a partly written document, and a caller passing its own device must
 * discard it.
 */
#include "document/remesaxml.h"

#include "database/declaracionsets.h"
#include "database/excepciondao.h"
#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/escriturafichero.h"
#include "foundation/progreso.h"
#include "foundation/tesalapp.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace {

const QString kDescripcion = QStringLiteral("descripcion");

void Avisar(const QString& sTexto)
{
    MostrarMensaje(sTexto, MB_OK | MB_ICONERROR);
}

// The names come from the parameter tables: one that is no XML name would
// make a file that nobody can read.
bool EsNombreXml(const QString& sNombre)
{
    // The first character must be a letter or underscore, so "C01" passes while "01" and an empty
    // tag fail. A colon is refused too, which keeps namespace prefixes out.
    static const QRegularExpression nombre(QStringLiteral(R"(^[\p{L}_][\p{L}\p{N}_.\-]*$)"));
    return nombre.match(sNombre).hasMatch();
}

// Tells the user when the model has no record types.
bool TiposVacios(const QList<CRemesaXml::stTipoRegistro>& aTipos, const QString& sModelo)
{
    // True means stop: the message has been shown and the caller only has to return.
    if (!aTipos.isEmpty())
        return false;
    Avisar(QStringLiteral("El modelo %1 no tiene registros de remesa en la tabla PATIPINFMOD: cargue antes las "
                          "tablas de la administración.")
               .arg(sModelo));
    return true;
}

} // namespace

const QString CRemesaXml::kRaiz = QStringLiteral("Remesa");

QList<CRemesaXml::stTipoRegistro> CRemesaXml::TiposRegistro(CDaoDatabase* pDB, const QString& sModelo)
{
    return ProtegerDao(QList<stTipoRegistro>(), [&] {
        CRegsModeloSet rs(pDB);
        CDaoCierre cierre(rs);
        rs.m_strFilter = QStringLiteral("[CDMODELO] = ?");
        rs.m_lstParametros = {sModelo};
        rs.m_strSort = QStringLiteral("[NUMORDEN], [CDREGISTRO]");
        rs.Open();
        QList<stTipoRegistro> aTipos;
        for (; !rs.IsEOF(); rs.MoveNext())
            aTipos.append({rs.m_CDREGISTRO, rs.m_XMLTAG});
        return aTipos;
    });
}

bool CRemesaXml::ComprobarTiposRegistro(CDaoDatabase* pDB, const QString& sModelo)
{
    return !TiposVacios(TiposRegistro(pDB, sModelo), sModelo);
}

bool CRemesaXml::Exportar(CTesalDoc& doc, const QString& sRuta)
{
    return EscribirFichero(sRuta, [&](QIODevice& destino) { return Exportar(doc, destino); });
}

bool CRemesaXml::Exportar(CTesalDoc& doc, QIODevice& destino)
{
    const QString sModelo = doc.GetCodModelo();
    const QString sCodigo = doc.GetCodDeclar();
    const QList<stTipoRegistro> aTipos = TiposRegistro(doc.GetDatabase(), sModelo);
    if (TiposVacios(aTipos, sModelo))
        return false;

    QXmlStreamWriter xml(&destino);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(kRaiz);
    xml.writeAttribute(QStringLiteral("modelo"), sModelo);
    xml.writeAttribute(QStringLiteral("declaracion"), sCodigo);
    for (const stTipoRegistro& tipo : aTipos) {
        AnimarBarra();
        // Checked before the fields are prepared, so a bad tag stops the export even when the type
        // would have no records.
        if (!EsNombreXml(tipo.sXmlTag)) {
            Avisar(QStringLiteral("El tipo de registro %1 del modelo %2 tiene la etiqueta XML \"%3\", que no es un "
                                  "nombre válido: la remesa no se ha exportado.")
                       .arg(tipo.sRegistro, sModelo, tipo.sXmlTag));
            return false;
        }
        QList<CTesalDoc::stRegRemesa> aRegistros;
        if (!doc.PrepararRegRemesa(sModelo, sCodigo, tipo.sRegistro, aRegistros))
            return false;
        // Starts as null for each type, so a record never runs on from one type to the next. It
        // points into aRegistros, which must not change during the loop.
        const CTesalDoc::stRegRemesa* pAnterior = nullptr;
        for (const CTesalDoc::stRegRemesa& campo : std::as_const(aRegistros)) {
            if (!EsNombreXml(campo.sXmlTag) || !EsTextoXml(campo.sValor) || !EsTextoXml(campo.sTexto2)) {
                Avisar(QStringLiteral("La casilla %1 del registro %2 no puede escribirse en XML (etiqueta \"%3\"): "
                                      "la remesa no se ha exportado.")
                           .arg(campo.sCasilla, tipo.sRegistro, campo.sXmlTag));
                return false;
            }
            // Fields with record number and occurrence (1, "1"), (1, "1"), (2, "1"), (1, "2") make
            // three records. Only neighbours are compared, so the fields of one record must come
            // together, as the sort in PrepararRegRemesa delivers them.
            if (!pAnterior || pAnterior->lNumReg != campo.lNumReg || pAnterior->sCasRec != campo.sCasRec) {
                if (pAnterior)
                    xml.writeEndElement();
                xml.writeStartElement(tipo.sXmlTag);
            }
            xml.writeStartElement(campo.sXmlTag);
            // An attribute can be written only before the element's text, so the description goes
            // ahead of the value.
            if (!campo.sTexto2.isEmpty())
                xml.writeAttribute(kDescripcion, campo.sTexto2);
            xml.writeCharacters(campo.sValor);
            xml.writeEndElement();
            pAnterior = &campo;
        }
        // Closes the last record, which no later field does; a type without fields opened none.
        if (pAnterior)
            xml.writeEndElement();
    }
    xml.writeEndDocument();
    // The stream writer remembers a failed write, so one check after the end covers the whole
    // document.
    if (xml.hasError()) {
        Avisar(QStringLiteral("No se ha podido escribir la remesa de la declaración %1: %2")
                   .arg(sCodigo, destino.errorString()));
        return false;
    }
    return true;
}
