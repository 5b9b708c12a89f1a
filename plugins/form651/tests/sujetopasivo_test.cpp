// A donation whose taxpayer is entered in the participants window and the
// role dialog opened from page 1, as the user enters one, over the lists and
// the state tariffs the database ships: the wealth bracket arrives in the
// list's own spelling ("Tramo1"), and page 1 and the validation of the
// stored declaration must both read it.
#include "manejoventana.h"
#include "marcopaginas.h"
#include "miltraprueba.h"

#include "dialogs/participants/intervienecomodlg.h"
#include "dialogs/participants/mtointervdlg.h"
#include "form651/constantesmiltra.h"
#include "form651/controlesmiltra.h"
#include "form651/miltrap1view.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "view/controles/fecha.h"

#include <QCheckBox>
#include <QMdiArea>

using namespace miltra;

namespace {

// The MDI area goes after the document that takes its pages out of it.
struct CAreaSujetoPasivo
{
    QMdiArea area;
};

// A saved donation of 15/06/2021 opened for editing in a form window, an
// urban property of 100.000,00 among its goods.
class SujetoPasivo651 : public CAreaSujetoPasivo, public CMiltraTest
{
protected:
    using Interv = CMtoIntervDlg;
    using Roles = CIntervieneComoDlg;

    SujetoPasivo651()
        : CMiltraTest(true)
    {
        area.resize(1024, 700);
        area.show();
        QApplication::setActiveWindow(&area);
        Concepto(CONST_CON_MUN, "28", "079", "VARDEL");
        CMiltra nuevo;
        codigo = NuevaDeclaracion(nuevo);
        Fila("FUBIEURB", {{"CDDECLAR", codigo}, {"NUMORDEN", 1}, {"DEVALDEC", 100000.0}});
        EXPECT_TRUE(doc.CargarDatos(codigo, true, false));
        doc.m_nHayBienUrb = 1;
        doc.InicializarPaginas(MarcoPaginas(area));
        QApplication::processEvents();
    }
    ~SujetoPasivo651() override { doc.FinalizarPaginas(); }

    CMiltraP1View& P1() const { return *static_cast<CMiltraP1View*>(doc.GetPagina(0).pVista); }
    QString Caja(int nId) const { return P1().Control<QLineEdit>(nId)->text(); }

    // The taxpayer added to the declaration through the donee's button:
    // a new person in the participants window, the role, birth date,
    // kinship and wealth picked in the role dialog.
    void AltaDelSujetoPasivo(const QString& sParentesco, const QString& sPatrimonio)
    {
        CContestador<Roles> roles([&](Roles& dlg) {
            for (QCheckBox* caja : dlg.findChildren<QCheckBox*>())
                if (caja->isVisible() && caja->text() == CONST_ROL_SUJETO_PASIVO)
                    caja->click();
            Control<CDateTimeOptCtrl>(dlg, Roles::IDC_FECHA_NACIMIENTO)->setDate(QDate(1970, 5, 10));
            Elegir(dlg, Roles::IDC_PARENTESCO, sParentesco);
            Elegir(dlg, Roles::IDC_PATRIMONIO, sPatrimonio);
            Pulsar(dlg, Roles::IDC_ACEPTAR);
        });
        CContestador<Interv> participantes([&](Interv& v) {
            Pulsar(v, Interv::IDC_ALTA);
            Escribir(v, Interv::IDC_NIF, QStringLiteral("12345678Z"));
            Escribir(v, Interv::IDC_APELLIDO1, QStringLiteral("GARCIA"));
            Escribir(v, Interv::IDC_NOMBRE, QStringLiteral("ANA"));
            Elegir(v, Interv::IDC_SIGLAS, QStringLiteral("Calle"));
            Escribir(v, Interv::IDC_NOMBRE_VIA, QStringLiteral("MAYOR"));
            Escribir(v, Interv::IDC_NUMERO, QStringLiteral("3"));
            Elegir(v, Interv::IDC_PROVINCIA, QStringLiteral("VARDEL"));
            Elegir(v, Interv::IDC_MUNICIPIO, QStringLiteral("VARDEL"));
            Escribir(v, Interv::IDC_CODPOSTAL, QStringLiteral("28001"));
            Pulsar(v, Interv::IDC_PARTICIP);
            // Not kept in the participants book.
            app.Responder({IDNO});
            Pulsar(v, Interv::IDC_ACEPTAR);
            Pulsar(v, Interv::IDC_CERRAR);
        });
        Pulsar(P1(), IDC_INTERV_SUJETO);
        EXPECT_EQ(participantes.m_nVistos, 1);
        EXPECT_EQ(roles.m_nVistos, 1);
    }

    // The stored declaration read again without windows and validated: the
    // findings as "code@box".
    QStringList HallazgosAlValidarLoGuardado()
    {
        EXPECT_TRUE(doc.SalvarDatos());
        CMiltra guardada;
        EXPECT_TRUE(guardada.CargarDatos(codigo, true, false));
        QList<CTesalDoc::stError> errores;
        EXPECT_TRUE(guardada.Validar(errores));
        QStringList hallazgos;
        for (const CTesalDoc::stError& e : std::as_const(errores))
            hallazgos << QStringLiteral("%1@%2").arg(e.sCodigo).arg(e.nCasilla);
        return hallazgos;
    }

    CMiltra doc;
    QString codigo;
};

} // namespace

TEST_F(SujetoPasivo651, ElTramoElegidoEnElDialogoDaElCoeficienteDeLaEscalaEstatal)
{
    AltaDelSujetoPasivo(QStringLiteral("Hermano"), QStringLiteral("De 0 a 402.678,11 euros"));
    EXPECT_EQ(Caja(IDC_CASILLA17), QStringLiteral("III"));
    EXPECT_EQ(doc.GetCasilla(18, 0), QStringLiteral("Tramo1"));
    Pulsar(P1(), IDC_CASILLA288);
    Pulsar(P1(), IDC_CASILLA303);

    // The base of 100.000,00 falls in the band from 79.880,52, with
    // 9.166,06 at its start and 16,15 % on the rest; group III in the first
    // bracket multiplies by 1,5882. No bonus in a private document.
    const std::pair<int, const char*> esperadas[] = {
        {IDC_CASILLA52, "100.000,00"}, {IDC_CASILLA415, "100.000,00"}, {IDC_CASILLA97, "79.880,52"},
        {IDC_CASILLA99, "20.119,48"},  {IDC_CASILLA87, "9.166,06"},    {IDC_CASILLA88, "16,15"},
        {IDC_CASILLA89, "3.249,30"},   {IDC_CASILLA53, "12.415,36"},   {IDC_CASILLA54, "1,5882"},
        {IDC_CASILLA55, "19.718,07"},  {IDC_CASILLA62, "19.718,07"},   {IDC_CASILLA63, ""},
        {IDC_CASILLA64, "19.718,07"},  {IDC_CASILLA311, ""},           {IDC_CASILLA66, "19.718,07"},
    };
    for (const auto& [nId, s] : esperadas)
        EXPECT_EQ(Caja(nId), QString::fromUtf8(s)) << nId;

    // The stored figures pass the recomputation of the liquidation.
    const QString hallazgos = HallazgosAlValidarLoGuardado().join(u' ');
    for (const char* sCodigo : {"651A100032", "651A100033", "651A100035", "651A100040", "651A100041", "651A200052",
                                "651A200053", "651A200054"})
        EXPECT_FALSE(hallazgos.contains(QLatin1String(sCodigo))) << sCodigo << " in " << hallazgos.toStdString();
}
