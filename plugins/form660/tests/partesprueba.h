#pragma once

#include "pelvanprueba.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QVariant>

// The document with the slot boxes in reach.
class CPelvanPartes : public CPelvan
{
public:
    using CPelvanDoc::Ids_Nif_Sujeto_Pasivo;
    using CPelvanDoc::Ids_Nif_Sujeto_Pasivo_11;
    using CPelvanDoc::Ids_Nif_Sujeto_Pasivo_Pagina_P1;
    using CPelvanDoc::Ids_Nombre_Sujeto_Pasivo;
};

// A new ordinary declaration whose participants each test writes, on a
// document of class TDoc.
template <class TDoc>
class CPartesTestDe : public CPelvanTest
{
protected:
    // The declaration of that tag ("kind;reference"), ordinary without one.
    explicit CPartesTestDe(const QString& sTag = QString())
    {
        EXPECT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), sTag));
    }

    // A participant of the declaration: role, NIF, name as stored, order
    // and any further columns.
    void Participante(const QString& sRol, const QString& sNif, const QString& sNombre, int nOrden,
                      const QMap<QString, QVariant>& otras = {})
    {
        ParticipanteDeclaracion(bd, doc.GetCodDeclar(), ++m_nCodigo, sRol, sNif, sNombre, nOrden, otras);
    }
    // A taxpayer "NIF" named "NOMBRE#NIF" with that title and kinship.
    void SujetoPasivo(const QString& sNif, int nOrden, const QString& sTitulo = QStringLiteral("H"),
                      const QString& sParentesco = QStringLiteral("HI"), const QMap<QString, QVariant>& otras = {})
    {
        SujetoPasivoDeclaracion(bd, doc.GetCodDeclar(), ++m_nCodigo, sNif, Nombre(sNif), nOrden, sTitulo, sParentesco,
                                otras);
    }
    static QString Nombre(const QString& sNif) { return QStringLiteral("NOMBRE#") + sNif; }
    static QString NombreSinSep(const QString& sNif) { return QStringLiteral("NOMBRE ") + sNif; }
    static QVariant Fecha(const QDate& fecha) { return QDateTime(fecha, QTime(0, 0)); }

    QString Casilla(int nCasilla, int nPagina) const { return doc.GetCasilla(nCasilla, nPagina); }
    int Pagina(const QString& sTipo, int nCopia = 0) const { return doc.PosPag(sTipo) + nCopia; }

    TDoc doc;

private:
    int m_nCodigo = 0;
};
using CPartesTest = CPartesTestDe<CPelvanPartes>;
