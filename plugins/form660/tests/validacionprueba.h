#pragma once

#include "pelvanprueba.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

// The document at a fixed day, its replication optional: the checks of the
// heirs' shares read the boxes as a test writes them only when the
// recalculation that follows the replication does not run first.
class CPelvanValidacion : public CPelvan
{
public:
    QDateTime Ahora() const override { return QDateTime(QDate(2024, 3, 7), QTime(10, 30)); }
    bool ReplicarDatos() override { return m_bReplicar ? CPelvanDoc::ReplicarDatos() : true; }
    using CPelvanDoc::ComprobarGridRequerido;
    using CPelvanDoc::ValidarLimiteGrid;

    bool m_bReplicar = true;
};

// A new ordinary declaration whose page 0 passes every check of its own:
// accrual on 15/01/2023, a model valid for ten years up to 31/12/2024.
class CValidacionTest : public CPelvanTest
{
protected:
    CValidacionTest()
    {
        EXPECT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString()));
        // In place of the period the database ships.
        for (const auto& [sClave, sValor] : {std::pair{"MMFinPVig", "31/12/2024"}, {"MMPVigA65", "10"}})
            bd.Sql(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"),
                   {QLatin1String(sClave), QLatin1String(sValor)});
        CompletarPagina0();
    }

    // Page 0 as the constructor leaves it; the notary's boxes empty.
    void CompletarPagina0()
    {
        const QList<QPair<int, QString>> pagina0 = {
            {0, "15/01/2023"}, {29, "00000001R"}, {171, "S"}, {173, "N"}, {174, "S"}, {175, "N"},
            {87, "11111111H"}, {180, "22222222J"}, {168, ""},  {186, ""},  {170, ""}, {184, ""}};
        for (const auto& [nCasilla, sValor] : pagina0)
            doc.SetCasilla(nCasilla, 0, sValor);
    }

    // The findings with one of these codes (a code followed by what it is
    // about counts as its code), as "code@box/page".
    QStringList Hallazgos(const QStringList& codigos)
    {
        QList<CTesalDoc::stError> errores;
        EXPECT_TRUE(doc.Validar(errores));
        QStringList hallazgos;
        for (const CTesalDoc::stError& e : errores)
            for (const QString& c : codigos)
                if (e.sCodigo.startsWith(c))
                    hallazgos << QStringLiteral("%1@%2/%3").arg(e.sCodigo).arg(e.nCasilla).arg(e.nPagina);
        return hallazgos;
    }

    void Reduccion(const QString& sCodigo, double dValor)
    {
        bd.Fila("FUBIERBF", {"CDDECLAR", "NUMORDEN", "DENIFSUJPASIVO", "DEDESC", "DEVALRED", "CDCLAVE"},
                {doc.GetCodDeclar(), 1, "11111111H", sCodigo, dValor, 1});
    }

    int Pagina(const QString& sTipo) const { return doc.PosPag(sTipo); }

    CPelvanValidacion doc;
};
