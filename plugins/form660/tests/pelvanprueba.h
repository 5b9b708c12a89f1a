#pragma once

#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "form660/pelvandoc.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <ostream>

// Texts read as texts in the failure messages.
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

// The document with its page store in reach.
class CPelvan : public CPelvanDoc
{
public:
    using CPelvanDoc::CargarSucesion;
    using CPelvanDoc::CrearPagina;
    using CPelvanDoc::GetPagina;
    using CPelvanDoc::PaginasTipo;
    using CPelvanDoc::SetPagina;

    // The page types in page order.
    QStringList Tipos() const
    {
        QStringList tipos;
        for (int n = 0; n < GetNumPaginas(); ++n)
            tipos << GetPagina(n).sTipoPag;
        return tipos;
    }

    // A further page of that type right after the last one of the type,
    // with the next occurrence number.
    void AnadirPagina(const QString& sTipo)
    {
        const int nPrimera = PosPag(sTipo);
        const int nPagina = nPrimera + NumeroPaginasTipo(sTipo);
        CrearPagina(nPagina, stPagina(nPagina, sTipo, NumeroPaginasTipo(sTipo), true));
    }
};

// A row of a table for the declaration with the columns given; the order
// follows nOrden.
inline void FilaDeclaracion(CBaseDatosPrueba& bd, const QString& sDeclaracion, const char* sTabla, int nOrden,
                            const QMap<QString, QVariant>& columnas)
{
    QStringList nombres{QStringLiteral("CDDECLAR"), QStringLiteral("NUMORDEN")};
    QVariantList valores{sDeclaracion, nOrden};
    for (auto it = columnas.cbegin(); it != columnas.cend(); ++it) {
        nombres << it.key();
        valores << it.value();
    }
    bd.Fila(QString::fromLatin1(sTabla), nombres, valores);
}

// A participant of the declaration as the participants dialog stores it:
// its code, role, NIF, stored name, order and any further columns.
inline void ParticipanteDeclaracion(CBaseDatosPrueba& bd, const QString& sDeclaracion, int nCodigo, const QString& sRol,
                                    const QString& sNif, const QString& sNombre, int nOrden,
                                    const QMap<QString, QVariant>& otras = {})
{
    QStringList columnas{"CDINTERVIN", "CDDECLAR", "CDROL", "DENIF", "DENOMBRE", "NUMORDEN"};
    QVariantList valores{QString::asprintf("%09d", nCodigo), sDeclaracion, sRol, sNif, sNombre, nOrden};
    for (auto it = otras.begin(); it != otras.end(); ++it) {
        columnas << it.key();
        valores << it.value();
    }
    bd.Fila(QStringLiteral("PAINTERVIN"), columnas, valores);
}

// A taxpayer of the declaration with its succession title and kinship.
inline void SujetoPasivoDeclaracion(CBaseDatosPrueba& bd, const QString& sDeclaracion, int nCodigo,
                                    const QString& sNif, const QString& sNombre, int nOrden, const QString& sTitulo,
                                    const QString& sParentesco, QMap<QString, QVariant> otras)
{
    otras.insert(QStringLiteral("CDTITSUC"), sTitulo);
    otras.insert(QStringLiteral("CDPARENT"), sParentesco);
    ParticipanteDeclaracion(bd, sDeclaracion, nCodigo, QStringLiteral("Sujeto Pasivo"), sNif, sNombre, nOrden, otras);
}

// A fresh user database on a recording host.
class CPelvanTest : public ::testing::Test
{
protected:
    CPelvanTest() { app.m_pDB = &bd.db(); }

    // The twelve pages of an ordinary declaration.
    static QStringList PaginasOrdinarias()
    {
        return {"1", "2A", "2B", "3A", "3B", "4", "5", "6", "7", "8", "9", "10"};
    }

    CBaseDatosPrueba bd;
    CAppGrabadora app;
};
