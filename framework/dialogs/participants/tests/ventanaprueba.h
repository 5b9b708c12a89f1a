/*
 * Prepares a user database, opens the participants window over it and gives tests short calls to
 * fill its controls and read back what was stored. The constructor seeds roles and municipalities
 * first, then a test adds rows with Participante, opens the window with Ventana, types through
 * Persona or Domicilio, and compares FilasDecl with the rows it expects. The typing helpers are
 * static and touch only the widget passed to them, while the row helpers work on the fixture's
 * database. The window class adds no behaviour: it makes inherited members public so that tests
 * can call them directly.
 */
#pragma once

#include "participantesprueba.h"

#include "dialogosprueba.h"
#include "manejoventana.h"

#include "dialogs/participants/intervienecomodlg.h"
#include "dialogs/participants/mtointervdlg.h"
#include "foundation/constantes.h"
#include "foundation/textos.h"
#include "view/listas/listagrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

// The participants window with what its tests drive and read.
class CVentana : public CMtoIntervDlg
{
public:
    using CMtoIntervDlg::CMtoIntervDlg;
    using CMtoIntervDlg::m_pIntervieneComo;
    using CMtoIntervDlg::m_nModoEdicion;
    using CMtoIntervDlg::m_aCenso;
    using CMtoIntervDlg::OnInitDialog;
    using CMtoIntervDlg::OnShowWindow;
    using CMtoIntervDlg::DoDataExchange;
    using CMtoIntervDlg::ValidarDatos;
    using CMtoIntervDlg::ValidarIntervinientes;
    using CMtoIntervDlg::Validar_Intervinientes_particulas_NULL_Boton_Cerrar;
    using CMtoIntervDlg::MostrarDatosIntervinientes;
    using CMtoIntervDlg::Es_DocIdentif_QX;
    using CMtoIntervDlg::EsNumero;
    using CMtoIntervDlg::Tiene_particula_NULL;
};

// A user database with the roles of two forms and the municipalities of two
// provinces, a host whose preferences live in the database's folder, and the
// window's controls driven as the user drives them.
class CVentanaTest : public CParticipantesTest
{
protected:
    using Dlg = CMtoIntervDlg;

    // The check characters are real ones, so these pass a check of the letter: 11111111 mod 23 is
    // 18, which gives H, and 22222222 mod 23 is 13, which gives J.
    static inline const QString kNif1 = QStringLiteral("11111111H");
    static inline const QString kNif2 = QStringLiteral("22222222J");
    static inline const QString kNif3 = QStringLiteral("33333333P");
    static inline const QString kCif = QStringLiteral("B12345674");
    static inline const QString kSP = CONST_ROL_SUJETO_PASIVO;
    static inline const QString kPresentador = CONST_ROL_PRESENTADOR;
    static inline const QString kDonante = CONST_ROL_DONANTE;

    CVentanaTest()
    {
        // The two forms share two roles and differ in the rest, so the form passed to Ventana
        // decides which roles a test has at hand.
        RolesDelFormulario(QStringLiteral("651A2"), {kSP, kDonante, kPresentador, CONST_ROL_CONYUGE_DONANTE,
                                                     CONST_ROL_CONYUGE_SUJETO_PASIVO});
        RolesDelFormulario(QStringLiteral("601A1"), {kSP, CONST_ROL_TRANSMITENTE, kPresentador});
        Concepto(QStringLiteral("PAR"), QStringLiteral("II"), QStringLiteral("CO"), QStringLiteral("Cónyuge"));
        Concepto(QStringLiteral("PAR"), QStringLiteral("I"), QStringLiteral("HI"), QStringLiteral("Hijo"));
        // Code 28 with 079 is the pair Participante writes into its rows; a change here must be
        // made there too.
        Concepto(CONST_CON_MUN, QStringLiteral("28"), QStringLiteral("079"), QStringLiteral("VARDEL"));
        Concepto(CONST_CON_MUN, QStringLiteral("28"), QStringLiteral("005"), QStringLiteral("ALCOLEA"));
        Concepto(CONST_CON_MUN, QStringLiteral("08"), QStringLiteral("019"), QStringLiteral("BARCELONA"));
    }

    // The window as the form pages open it, ready as after it shows.
    std::unique_ptr<CVentana> Ventana(const QString& decl = QStringLiteral("D1"), bool bEditable = true,
                                      const QString& modelo = QStringLiteral("651A2"))
    {
        // The date is fixed, so results do not depend on the day the tests run.
        auto v = std::make_unique<CVentana>(bEditable, modelo, decl, QDateTime(QDate(2024, 6, 15), QTime()));
        // The tests call the two handlers themselves, in the order a dialog gets them: initialised
        // first, then shown.
        v->OnInitDialog();
        v->OnShowWindow();
        return v;
    }

    // A complete address in Vardel, and a person's name or a company's.
    static void Domicilio(const QWidget& v)
    {
        Elegir(v, Dlg::IDC_SIGLAS, QStringLiteral("Calle"));
        Escribir(v, Dlg::IDC_NOMBRE_VIA, QStringLiteral("MAYOR"));
        Escribir(v, Dlg::IDC_NUMERO, QStringLiteral("3"));
        // Municipalities are seeded under a province code, so the province is chosen before the
        // municipality.
        Elegir(v, Dlg::IDC_PROVINCIA, QStringLiteral("VARDEL"));
        Elegir(v, Dlg::IDC_MUNICIPIO, QStringLiteral("VARDEL"));
        Escribir(v, Dlg::IDC_CODPOSTAL, QStringLiteral("28001"));
    }
    static void Persona(const QWidget& v, const QString& nif, const QString& apellido = QStringLiteral("GARCIA"),
                        const QString& nombre = QStringLiteral("ANA"))
    {
        // Each call also fills in the whole address, so a test that needs an incomplete one must
        // change it afterwards.
        Escribir(v, Dlg::IDC_NIF, nif);
        Escribir(v, Dlg::IDC_APELLIDO1, apellido);
        Escribir(v, Dlg::IDC_NOMBRE, nombre);
        Domicilio(v);
    }

    // A complete declaration row in Vardel.
    void Participante(const QString& codigo, const QVariant& decl, const QVariant& rol, const QString& nif,
                      const QString& nombre = QStringLiteral("GARCIA##ANA"), const QVariant& orden = {})
    {
        Interviniente(codigo, decl, rol, nif, nombre, orden);
        // The row is matched by participant code alone, so codes must differ between declarations
        // or the address reaches the other rows as well.
        Sql(QStringLiteral("UPDATE PAINTERVIN SET CDPROVIN = '28', CDMUNICI = '079', CDSIGLAS = 'CL', "
                           "DENOMVIA = 'MAYOR', DENUMERO = '3', DECODPOS = '28001' WHERE CDINTERVIN = ?"),
            {codigo});
    }

    // The declaration's rows as "code role order", in order.
    QStringList FilasDecl(const QString& decl = QStringLiteral("D1"))
    {
        // Rows with the same order number are sorted by code, which keeps the list the same from
        // run to run.
        QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT CDINTERVIN, CDROL, NUMORDEN FROM PAINTERVIN WHERE "
                                                       "CDDECLAR = ? ORDER BY NUMORDEN, CDINTERVIN"),
                                        {decl});
        QStringList filas;
        // A null order reads as an empty text, so such an entry ends in a blank after the role.
        while (q.next())
            filas << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(),
                                                   q.value(2).toString());
        return filas;
    }
};
