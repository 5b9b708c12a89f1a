#include "document/declaracionesguardadas.h"

#include "database/dao/daodatabase.h"
#include "database/documentossets.h"
#include "database/excepciondao.h"
#include "database/paramsisset.h"
#include "document/tesaldoc.h"
#include "foundation/constantes.h"

#include <QSqlQuery>

namespace {

// A form 650 that a succession declaration made keeps that declaration's
// code in its box 95.
const QString kModelo650 = QStringLiteral("650");
const QString kCasillaDeclaracionOrigen = QStringLiteral("095");

// A stored name's parts ("GARCIA#LOPEZ#ANA") as one name.
QString NombreMostrado(const QString& sGuardado, const QString& sSeparador)
{
    return sGuardado.split(sSeparador, Qt::SkipEmptyParts).join(u' ').simplified();
}

} // namespace

QList<stDeclaracionGuardada> LeerDeclaracionesGuardadas(CDaoDatabase& db, const QStringList& aModelos)
{
    if (aModelos.isEmpty())
        return {};
    QString sSeparador = CParamSisSet(&db).GetValorParam(CONST_CPSEPCAM);
    if (sSeparador.isEmpty())
        sSeparador = CONST_CPSEPCAM_DEF;

    // One placeholder per model: only they enter the statement's text.
    QStringList aMarcas;
    QVariantList parametros{CONST_ROL_SUJETO_PASIVO, CONST_ROL_SUJETO_PASIVO, kCasillaDeclaracionOrigen};
    for (const QString& sModelo : aModelos) {
        aMarcas << QStringLiteral("?");
        parametros << sModelo;
    }
    QSqlQuery q = db.Consultar(
        QStringLiteral("SELECT d.CDDECLAR, d.CDMODELO, d.CDESTADO, d.FEGRABA, "
                       "(SELECT i.DENIF FROM PAINTERVIN i WHERE i.CDDECLAR = d.CDDECLAR AND i.CDROL = ? "
                       " ORDER BY i.NUMORDEN, i.CDINTERVIN LIMIT 1), "
                       "(SELECT i.DENOMBRE FROM PAINTERVIN i WHERE i.CDDECLAR = d.CDDECLAR AND i.CDROL = ? "
                       " ORDER BY i.NUMORDEN, i.CDINTERVIN LIMIT 1), "
                       "(SELECT t.DEVALOR FROM FUDETADE t WHERE t.CDDECLAR = d.CDDECLAR AND t.CDMODELO = d.CDMODELO "
                       " AND t.CDCASILLA = ? ORDER BY t.CDCASREC LIMIT 1) "
                       "FROM FUDECLAR d WHERE d.CDMODELO IN (%1) ORDER BY d.FEGRABA DESC, d.CDDECLAR")
            .arg(aMarcas.join(QStringLiteral(", "))),
        parametros);
    QList<stDeclaracionGuardada> aLista;
    while (db.Siguiente(q)) {
        stDeclaracionGuardada d;
        d.sCodigo = q.value(0).toString();
        d.sModelo = q.value(1).toString();
        d.sEstado = q.value(2).toString();
        d.fechaGrabacion = CDaoDatabase::ValorDesdeMotor(q.value(3), dbDate).toDateTime();
        d.sNif = q.value(4).toString();
        d.sNombre = NombreMostrado(q.value(5).toString(), sSeparador);
        if (d.sModelo.startsWith(kModelo650))
            d.sDeclaracionOrigen = q.value(6).toString();
        aLista << d;
    }
    return aLista;
}

bool EliminarDeclaracion(CDaoDatabase& db, const QString& sCodigo)
{
    return ProtegerDao(false, [&] {
        CDaoTransaccion transaccion(db);
        // Only the fixed table names enter the statements.
        for (const QStringList& aTablas :
             {QStringList{QStringLiteral("FUDECLAR")}, CTesalDoc::TablasCodDecl(), TablasDocumentosFicheros()})
            for (const QString& sTabla : aTablas)
                db.Execute(QStringLiteral("DELETE FROM %1 WHERE CDDECLAR = ?").arg(sTabla), {sCodigo});
        transaccion.Confirmar();
        return true;
    });
}
