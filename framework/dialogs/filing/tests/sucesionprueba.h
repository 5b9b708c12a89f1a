#pragma once

#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "dialogs/filing/herederossucesion.h"

#include <QDateTime>
#include <QList>
#include <gtest/gtest.h>

// A succession declaration "D1" accrued on 15/06/2024, whose participants
// each test writes itself.
class SucesionPrueba : public ::testing::Test
{
public:
    static QDateTime Devengo() { return QDateTime(QDate(2024, 6, 15), QTime(10, 30)); }
    // Born on the accrual day `anios` years earlier.
    static QDate Nacido(int anios) { return Devengo().date().addYears(-anios); }

protected:
    SucesionPrueba() { app.m_pDB = &bd.db(); }

    // One participant row; a null birth date leaves the column null.
    void Participante(const QString& nif, const QString& parentesco, const QDate& nacimiento = Nacido(40),
                      const QString& titulo = QStringLiteral("H"), const QString& rol = QStringLiteral("Sujeto Pasivo"),
                      const QString& declaracion = QStringLiteral("D1"))
    {
        bd.db().Execute(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, CDROL, DENOMBRE, DENIF, "
                                       "DEFECHANAC, CDPARENT, CDTITSUC) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {QString::asprintf("%09d", ++m_nCodigo), declaracion, rol, nif + QStringLiteral("#APELLIDO#"),
                         nif,
                         nacimiento.isValid() ? QVariant(QDateTime(nacimiento, QTime(0, 0)))
                                              : QVariant(QMetaType(QMetaType::QDateTime)),
                         parentesco, titulo});
    }

    // Heirs of the kinship codes given, separated by blanks, each 40 years
    // old unless ":age" follows the code ("CO:60").
    void Familia(const QString& familia)
    {
        for (const QString& heredero : familia.split(u' ', Qt::SkipEmptyParts)) {
            const QString parentesco = heredero.section(u':', 0, 0);
            const QString edad = heredero.section(u':', 1, 1);
            Participante(parentesco + QString::number(m_nCodigo + 1), parentesco,
                         Nacido(edad.isEmpty() ? 40 : edad.toInt()));
        }
    }

    static QList<double> Porciones(const QList<CHerederosSucesion::stInterviniente>& herederos)
    {
        QList<double> porciones;
        for (const auto& heredero : herederos)
            porciones << heredero.dPorcentaje;
        return porciones;
    }

    // The participants can no longer be read.
    void RomperParticipantes()
    {
        bd.db().Execute(QStringLiteral("ALTER TABLE PAINTERVIN RENAME COLUMN CDPARENT TO OTRO"));
    }

    CAppGrabadora app;
    CBaseDatosPrueba bd;

private:
    int m_nCodigo = 0;
};

// Portions compare as the doubles they are.
inline void ComprobarPorciones(const QList<double>& obtenidas, const QList<double>& esperadas)
{
    ASSERT_EQ(obtenidas.size(), esperadas.size());
    for (qsizetype i = 0; i < obtenidas.size(); ++i)
        EXPECT_DOUBLE_EQ(obtenidas.at(i), esperadas.at(i)) << "heredero " << i;
}
