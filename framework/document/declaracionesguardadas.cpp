#include "document/declaracionesguardadas.h"

#include "database/dao/daodatabase.h"
#include "database/documentossets.h"
#include "database/excepciondao.h"
#include "database/intervset.h"
#include "database/juegosets.h"
#include "database/paramsisset.h"
#include "document/tesaldoc.h"
#include "foundation/constantes.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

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

namespace {

// The tables that hold a declaration's rows under its code, its header first.
const QStringList& TablasDeclaracion()
{
    static const QStringList tablas =
        QStringList{QStringLiteral("FUDECLAR")} + CTesalDoc::TablasCodDecl() + TablasDocumentosFicheros();
    return tablas;
}

// What CTesalDoc::CodigoTemporal makes: the model's three characters, the
// origin, the model's last one, seven base-36 digits and "T".
bool EsCodigoTemporal(const QString& sCodigo)
{
    static const QRegularExpression temporal(QStringLiteral("^.{4,}[0-9A-Z]{7}T$"));
    return temporal.match(sCodigo).hasMatch();
}

// The number of header rows deleted, the header being deleted first.
int BorrarFilas(CDaoDatabase& db, const QString& sCodigo)
{
    int nCabeceras = 0;
    // Only the fixed table names enter the statements.
    for (const QString& sTabla : TablasDeclaracion()) {
        const int nFilas = db.Execute(QStringLiteral("DELETE FROM %1 WHERE CDDECLAR = ?").arg(sTabla), {sCodigo});
        if (sTabla == TablasDeclaracion().first())
            nCabeceras = nFilas;
    }
    return nCabeceras;
}

} // namespace

bool DeclaracionGuardada(CDaoDatabase& db, const QString& sCodigo)
{
    QSqlQuery q = db.Consultar(QStringLiteral("SELECT 1 FROM FUDECLAR WHERE CDDECLAR = ?"), {sCodigo});
    return db.Siguiente(q);
}

bool EliminarDeclaracion(CDaoDatabase& db, const QString& sCodigo)
{
    return ProtegerDao(false, [&] {
        CDaoTransaccion transaccion(db);
        BorrarFilas(db, sCodigo);
        transaccion.Confirmar();
        return true;
    });
}

EEliminacion EliminarDeclaracionGuardada(CDaoDatabase& db, const QString& sCodigo)
{
    return ProtegerDao(EEliminacion::Fallida, [&] {
        CDaoTransaccion transaccion(db);
        if (BorrarFilas(db, sCodigo) == 0)
            return EEliminacion::NoGuardada;
        transaccion.Confirmar();
        return EEliminacion::Eliminada;
    });
}

QStringList DeclaracionesSinGuardar(CDaoDatabase& db)
{
    CDaoLectura lectura(db);
    QSet<QString> cabeceras;
    QSqlQuery q = db.Consultar(QStringLiteral("SELECT CDDECLAR FROM FUDECLAR"), {});
    while (db.Siguiente(q))
        cabeceras.insert(q.value(0).toString());
    QStringList aCodigos;
    for (const QString& sTabla : TablasDeclaracion().mid(1)) {
        // Code by code through the table's index on the code, each found
        // by the one before: a table of many rows is not read whole.
        CDaoSentencia siguiente = db.Preparada(
            QStringLiteral("SELECT min(CDDECLAR) FROM %1 WHERE CDDECLAR > ?").arg(sTabla));
        // Empty, not null: every code sorts after it.
        for (QString sCodigo = QStringLiteral("");;) {
            QSqlQuery& codigo = *siguiente.Ejecutar({sCodigo});
            if (!db.Siguiente(codigo) || codigo.value(0).isNull())
                break;
            sCodigo = codigo.value(0).toString();
            if (EsCodigoTemporal(sCodigo) && !cabeceras.contains(sCodigo) && !aCodigos.contains(sCodigo))
                aCodigos << sCodigo;
        }
    }
    return aCodigos;
}

QStringList BorrarDeclaracionesSinGuardar(CDaoDatabase& db)
{
    CDaoTransaccion transaccion(db);
    const QStringList aCodigos = DeclaracionesSinGuardar(db);
    for (const QString& sCodigo : aCodigos)
        BorrarFilas(db, sCodigo);
    transaccion.Confirmar();
    return aCodigos;
}

namespace {

// Tables whose rows have a code of their own, unique over the whole table
// (book rows included): a copied row takes the next one. Its time stamp,
// which tells another user's change of that row, is not carried.
struct stCodigoPropio
{
    const char* szTabla;
    const char* szColumna;
    QString (*siguiente)(CDaoDatabase*);
};
const stCodigoPropio kCodigosPropios[] = {
    {"PAINTERVIN", "CDINTERVIN", &CIntervSet::CodigoSiguiente},
    {"FUESTABLECIMIENTOS", "CDESTABL", &CEstablecimientoSet::CodigoSiguiente},
};
const QString kColumnaSello = QStringLiteral("FETIMESTAMP");

const stCodigoPropio* CodigoPropio(const QString& sTabla)
{
    for (const stCodigoPropio& codigo : kCodigosPropios)
        if (sTabla == QLatin1String(codigo.szTabla))
            return &codigo;
    return nullptr;
}

} // namespace

const QStringList& CCopiaDeclaracion::Tablas()
{
    // The pages and boxes are the document's; a batch lists the
    // declarations sent in it, which the copy was not.
    static const QStringList tablas = [] {
        QStringList aTablas = CTesalDoc::TablasCodDecl() + TablasDocumentosFicheros();
        for (const char* szFuera : {"FUESTRUDE", "FUDETADE", "FUDECREM"})
            aTablas.removeOne(QLatin1String(szFuera));
        return aTablas;
    }();
    return tablas;
}

bool TieneFilasAdicionales(CDaoDatabase& db, const QString& sCodigo)
{
    // Only the fixed table names enter the statement.
    for (const QString& sTabla : CCopiaDeclaracion::Tablas()) {
        QSqlQuery q = db.Consultar(QStringLiteral("SELECT 1 FROM [%1] WHERE CDDECLAR = ? LIMIT 1").arg(sTabla), {sCodigo});
        if (db.Siguiente(q))
            return true;
    }
    return false;
}

void CCopiaDeclaracion::Leer(CDaoDatabase& db, const QString& sCodigo)
{
    m_aTablas.clear();
    for (const QString& sTabla : Tablas()) {
        stTabla tabla{sTabla, {}, {}};
        // In the order they were stored, which the copy's unordered reads
        // then follow. Only the fixed table names enter the statement.
        QSqlQuery q = db.Consultar(QStringLiteral("SELECT * FROM [%1] WHERE CDDECLAR = ? ORDER BY rowid").arg(sTabla),
                                   {sCodigo});
        const QSqlRecord columnas = q.record();
        for (int i = 0; i < columnas.count(); ++i)
            tabla.aColumnas << columnas.fieldName(i);
        while (db.Siguiente(q)) {
            QVariantList valores;
            valores.reserve(columnas.count());
            for (int i = 0; i < columnas.count(); ++i)
                valores << q.value(i);
            tabla.aFilas << valores;
        }
        m_aTablas << tabla;
    }
}

void CCopiaDeclaracion::Escribir(CDaoDatabase& db, const QString& sCopia) const
{
    CDaoTransaccion transaccion(db);
    for (const stTabla& tabla : m_aTablas) {
        if (tabla.aFilas.isEmpty())
            continue;
        const int nDeclaracion = int(tabla.aColumnas.indexOf(QStringLiteral("CDDECLAR")));
        const stCodigoPropio* pCodigo = CodigoPropio(tabla.sNombre);
        const int nCodigo = pCodigo ? int(tabla.aColumnas.indexOf(QLatin1String(pCodigo->szColumna))) : -1;
        const int nSello = pCodigo ? int(tabla.aColumnas.indexOf(kColumnaSello)) : -1;

        QStringList aColumnas;
        for (const QString& sColumna : tabla.aColumnas)
            aColumnas << u'[' + sColumna + u']';
        // One prepared statement serves every row of the table.
        CDaoSentencia alta = db.Preparada(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                                              .arg(tabla.sNombre, aColumnas.join(QStringLiteral(", ")),
                                                   QStringList(aColumnas.size(), QStringLiteral("?"))
                                                       .join(QStringLiteral(", "))));
        for (QVariantList valores : tabla.aFilas) {
            valores[nDeclaracion] = sCopia;
            // Drawn once the rows before it are stored.
            if (nCodigo >= 0)
                valores[nCodigo] = pCodigo->siguiente(&db);
            if (nSello >= 0)
                valores[nSello] = QVariant();
            alta.Ejecutar(valores);
        }
    }
    transaccion.Confirmar();
}
