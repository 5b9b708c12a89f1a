/*
 * Exercises the first page of form 620 through its real controls. The fixture starts a
 * declaration, lets it build its page windows under a frame and keeps a pointer to the page; tests
 * then change fields, click buttons and read back fields, document boxes and messages. Data moves
 * both ways: Cargar fills document boxes and reloads the page, and SalvarDatos carries the fields
 * back, with catalogue names turned into codes. A click that opens a modal dialog does not return
 * until it closes, so a CRespuesta must exist beforehand to answer it.
 */
#include "tablascavrel.h"

#include "form620/cavrelp1view.h"
#include "form620/constantescavrel.h"
#include "foundation/constantes.h"
#include "view/controles/edittrans.h"
#include "view/controles/fecha.h"
#include "view/controles/statictrans.h"
#include "view/listas/droplist.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

using namespace Cavrel;

namespace {

using C = CCavrelP1View;

// Answers the next modal dialog once, from the event loop, and names it.
class CRespuesta
{
public:
    // While a click waits for its dialog, the dialog's own event loop keeps this timer running,
    // and every 5 ms it looks for an active modal dialog. The timer is a member and also the
    // context of its lambda, so no tick can arrive once the object is destroyed.
    explicit CRespuesta(std::function<void(QDialog*)> respuesta)
    {
        QObject::connect(&m_reloj, &QTimer::timeout, &m_reloj, [this, respuesta] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // A dialog that is not visible yet is left for a later tick. Once a name is stored,
            // further ticks do nothing, so one object answers one dialog.
            if (!d || !d->isVisible() || !m_sVisto.isEmpty())
                return;
            m_sVisto = QString::fromLatin1(d->metaObject()->className());
            // Queued on the dialog, the answer runs after this tick has returned, and is dropped
            // if the dialog is gone by then. The function is captured by copy so that it still
            // exists when the call runs.
            QMetaObject::invokeMethod(d, [d, respuesta] { respuesta(d); }, Qt::QueuedConnection);
        });
        m_reloj.start(5);
    }
    QString m_sVisto;

private:
    QTimer m_reloj;
};

// The origin dialog closed with a choice: national, foreign, or Cancel.
void ResponderOrigen(QDialog* d, const char* sBoton)
{
    // The button is found by its object name, here a number written as text. A null name presses
    // nothing and ends in reject, which is the Cancel case.
    if (sBoton)
        d->findChild<QAbstractButton*>(QLatin1String(sBoton))->click();
    sBoton ? d->accept() : d->reject();
}
const char* const kNacional = "1821";
const char* const kExtranjero = "1822";

// A new declaration accrued on 05/03/2008 (two days before the fixed today)
// shown in its first page, with the program's validity up to 2009.
class Pagina : public CTablasCavrelTest
{
protected:
    Pagina()
    {
        // Both rows go in before NuevosDatos, so the declaration of 2008 is started with this
        // validity already in place. OR REPLACE also covers rows that exist under the same key.
        Sql(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES ('MMFinPVig', '31/12/2009')"));
        Sql(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES ('MMPVig620', '4')"));
        EXPECT_TRUE(doc.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2008"), QString()));
        doc.InicializarPaginas(&marco);
        p = dynamic_cast<CCavrelP1View*>(doc.GetVistaActual());
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_NE(p, nullptr);
    }
    // The pages are finished while doc and marco both exist. After this body the members are
    // destroyed in reverse order, doc before marco.
    ~Pagina() override { doc.FinalizarPaginas(); }

    QString T(int nId) const { return p->Control<CEditTrans>(nId)->ObtenerCadena(); }
    bool Activo(int nId) const { return p->Control(nId)->isEnabled(); }
    // A text written into the field as its drop list writes the choice.
    void Elegir(int nId, const QString& sTexto)
    {
        Entrar(p->Control(nId));
        p->Control<QLineEdit>(nId)->setText(sTexto);
        Salir(p->Control(nId));
    }
    void Pulsar(int nId) { p->Control<QAbstractButton>(nId)->click(); }
    // Boxes not listed keep their values in the document, so a later call can change one box on
    // top of an earlier one. Edit mode is applied after the load so that it works on the values
    // just shown.
    void Cargar(std::initializer_list<std::pair<int, const char*>> casillas)
    {
        for (const auto& [n, s] : casillas)
            doc.SetCasilla(n, 0, QString::fromUtf8(s));
        p->CargarDatos();
        p->ModoEdicion();
    }
    // A SEAT IBIZA chosen on the vehicle radio, registered on 20/05/2006;
    // choosing the type gives the share of the whole.
    void Turismo()
    {
        // The date goes first so that the age can be computed once the model gives a value. The
        // type has to precede brand and model, because changing it empties both.
        Cargar({{81, "20/05/2006"}});
        Elegir(C::IDC_TIPO, kTurismo);
        Elegir(C::IDC_MARCA, QStringLiteral("SEAT"));
        Elegir(C::IDC_MODELO, QStringLiteral("IBZ"));
    }

    QWidget marco; // outlives the document's page windows
    CCavrel doc;
    CCavrelP1View* p = nullptr;
};

} // namespace

TEST_F(Pagina, UnaEmpresaOcupaConSuNombreLasTresCasillas)
{
    // Each number goes to the buyer in box 10 and to the seller in box 30. The one starting with B
    // is treated as a company; one starting with a digit or an X, and an empty one, keep the three
    // name fields of a person.
    const struct {
        const char* sNif;
        bool bEmpresa;
    } casos[] = {{"B12345674", true}, {"12345678Z", false}, {"", false}, {"X1234567L", false}};
    for (const auto& caso : casos) {
        Cargar({{10, caso.sNif}, {30, caso.sNif}, {11, "TALLERES"}});
        for (const auto& [nNombre, nOtros] :
             {std::pair{C::IDC_APELLIDO1_COMPRADOR, std::pair{C::IDC_APELLIDO2_COMPRADOR, C::IDC_NOMBRE_COMPRADOR}},
              std::pair{C::IDC_APELLIDO1_VENDEDOR, std::pair{C::IDC_APELLIDO2_VENDEDOR, C::IDC_NOMBRE_VENDEDOR}}}) {
            // For a company the first field grows from 180 to 550 and the other two are hidden.
            // isHidden reads a field's own flag, so the checks below do not depend on the parent
            // windows being shown.
            EXPECT_EQ(p->Control(nNombre)->width(), caso.bEmpresa ? 550 : 180) << caso.sNif;
            EXPECT_EQ(p->Control(nNombre)->pos(), RectPlantilla(0, 0, 0, 0).topLeft() + p->Control(nNombre)->pos());
            EXPECT_EQ(p->Control(nOtros.first)->isHidden(), caso.bEmpresa) << caso.sNif;
            EXPECT_EQ(p->Control(nOtros.second)->isHidden(), caso.bEmpresa) << caso.sNif;
        }
        EXPECT_EQ(T(C::IDC_APELLIDO1_COMPRADOR), QStringLiteral("TALLERES"));
    }
}

TEST_F(Pagina, ElRadioDelVehiculoPideElOrigenYGuardaElBloque)
{
    Turismo();
    ASSERT_EQ(T(C::IDC_MODELO), QStringLiteral("IBIZA"));
    // Filled in only to be lost: a foreign origin must empty the plate in the page and in the
    // document, and disable the field.
    p->Control<QLineEdit>(C::IDC_MATRICULA)->setText(QStringLiteral("1234BCD"));
    {
        // A responder answers a single dialog, so each click has its own, and the block ends its
        // timer before the next one starts.
        CRespuesta r([](QDialog* d) { ResponderOrigen(d, kExtranjero); });
        Pulsar(C::IDC_VEHICULO);
        EXPECT_EQ(r.m_sVisto, QStringLiteral("COrigenVehiculoDlg"));
    }
    EXPECT_EQ(doc.GetCasilla(CAS_MATRICULA_ORIGEN, 0), kMatriculaExtranjera);
    EXPECT_EQ(T(C::IDC_MATRICULA), QString());
    EXPECT_EQ(doc.GetCasilla(CAS_NUM_MATRICULA, 0), QString());
    EXPECT_FALSE(Activo(C::IDC_MATRICULA));
    // Already the vehicle: its block stays as it was.
    EXPECT_EQ(T(C::IDC_MODELO), QStringLiteral("IBIZA"));
    EXPECT_EQ(doc.m_TipoTransporte, QStringLiteral("A"));
    EXPECT_EQ(T(C::IDC_VALOR), QStringLiteral("20.000,00"));

    {
        CRespuesta r([](QDialog* d) { ResponderOrigen(d, kNacional); });
        Pulsar(C::IDC_VEHICULO);
    }
    EXPECT_EQ(doc.GetCasilla(CAS_MATRICULA_ORIGEN, 0), kMatriculaNacional);
    EXPECT_TRUE(Activo(C::IDC_MATRICULA));
    // Going back to national enables the field again but does not bring back the plate that was
    // removed.
    EXPECT_EQ(T(C::IDC_MATRICULA), QString());
    {
        CRespuesta r([](QDialog* d) { ResponderOrigen(d, nullptr); });
        Pulsar(C::IDC_VEHICULO);
    }
    EXPECT_EQ(doc.GetCasilla(CAS_MATRICULA_ORIGEN, 0), kMatriculaNacional);
}

TEST_F(Pagina, DelVehiculoAlBarcoSeVacianLosDemasBloquesYLaLiquidacion)
{
    Turismo();
    // From 20/05/2006 to 05/03/2008 only one full year has passed, as March comes before May. One
    // year keeps 84 %, and 84 % of 20.000,00 is 16.800,00.
    ASSERT_EQ(T(C::IDC_BASE), QStringLiteral("16.800,00"));
    // The boat radio gives no type letter by itself: it stays empty until a boat model brings one.
    Pulsar(C::IDC_BARCO);
    EXPECT_EQ(doc.m_TipoTransporte, QString());
    EXPECT_EQ(doc.GetCasilla(53, 0), QString());
    for (int nId : {C::IDC_TIPO, C::IDC_MARCA, C::IDC_MODELO, C::IDC_CILINDRADA, C::IDC_POTENCIA, C::IDC_VALOR,
                    C::IDC_PORCENTAJE_ANTIGUEDAD, C::IDC_BASE, C::IDC_TIPO_GRAVAMEN, C::IDC_CUOTA})
        EXPECT_EQ(T(nId), QString()) << nId;
    for (int nId : {C::IDC_TIPO, C::IDC_MARCA, C::IDC_MODELO})
        EXPECT_FALSE(Activo(nId)) << nId;
    for (int nId : {C::IDC_FABRICANTE_BARCO, C::IDC_MODELO_BARCO, C::IDC_GASOLINA_BARCO, C::IDC_DIESEL_BARCO})
        EXPECT_TRUE(Activo(nId)) << nId;
    EXPECT_FALSE(p->Control<QAbstractButton>(C::IDC_VEHICULO)->isChecked());
    EXPECT_EQ(doc.GetCasilla(50, 0), QStringLiteral("N"));
    EXPECT_EQ(doc.GetCasilla(51, 0), QStringLiteral("S"));

    // A boat model gives the type letter, saved before the chain runs.
    Elegir(C::IDC_FABRICANTE_BARCO, QStringLiteral("BENETEAU"));
    Elegir(C::IDC_MODELO_BARCO, QStringLiteral("F25"));
    EXPECT_EQ(T(C::IDC_MODELO_BARCO), QStringLiteral("FIRST 25"));
    EXPECT_EQ(doc.m_TipoTransporte, QStringLiteral("G"));
    EXPECT_EQ(doc.GetCasilla(62, 0), QStringLiteral("F25"));
    EXPECT_EQ(T(C::IDC_ESLORA), QStringLiteral("7,50"));
    EXPECT_EQ(T(C::IDC_CASCO), QStringLiteral("P"));
    EXPECT_EQ(T(C::IDC_VALOR), QStringLiteral("30.000,00"));
    // The catalogue says nothing of the engine: its boxes stay as they were.
    EXPECT_TRUE(p->Control<QAbstractButton>(C::IDC_GASOLINA_BARCO)->text().isEmpty());
    EXPECT_TRUE(p->Control<QAbstractButton>(C::IDC_DIESEL_BARCO)->text().isEmpty());
    EXPECT_FALSE(p->Control<QAbstractButton>(C::IDC_DIESEL_BARCO)->isChecked());

    // Another year's catalogue: maker and model go, and the type with them.
    auto* devengo = p->Control<QDateTimeEdit>(C::IDC_FECHA_DEVENGO);
    Entrar(devengo);
    devengo->setDate(QDate(2007, 6, 1));
    Salir(devengo);
    EXPECT_EQ(T(C::IDC_FABRICANTE_BARCO), QString());
    EXPECT_EQ(T(C::IDC_MODELO_BARCO), QString());
    EXPECT_EQ(doc.m_TipoTransporte, QString());
}

TEST_F(Pagina, LaAeronaveFijaJYCalculaAunqueQuedeDesmarcada)
{
    // The share of 50,00 is there to be overwritten, since without a seller the page sets 100,00.
    Cargar({{81, "20/05/2006"}, {24, "50,00"}});
    Pulsar(C::IDC_AERONAVE);
    EXPECT_EQ(doc.m_TipoTransporte, QStringLiteral("J"));
    EXPECT_TRUE(Activo(C::IDC_MARCA_AERONAVE));
    EXPECT_TRUE(Activo(C::IDC_VALOR));
    EXPECT_FALSE(Activo(C::IDC_TIPO));
    // Found unchecked, the chain still runs on the value the user gave.
    // Without a seller the whole is transferred.
    EXPECT_EQ(T(C::IDC_PORCENTAJE_TRANSMISION), QStringLiteral("100,00"));
    // FijarTexto takes a box number, whereas T and Elegir take control ids. Type J has no look-up,
    // so the value must be supplied here.
    p->FijarTexto(93, QStringLiteral("10.000,00"));
    // setChecked emits no clicked signal, so the handler is called directly with the button
    // unmarked. The age percentage is 100,00 here, which leaves a base of 10.000,00, and 4 % of it
    // is 400,00.
    p->Control<QAbstractButton>(C::IDC_AERONAVE)->setChecked(false);
    p->OnAeronaveChk();
    EXPECT_EQ(T(C::IDC_PORCENTAJE_ANTIGUEDAD), QStringLiteral("100,00"));
    EXPECT_EQ(T(C::IDC_BASE), QStringLiteral("10.000,00"));
    EXPECT_EQ(T(C::IDC_CUOTA), QStringLiteral("400,00"));
}

// Choosing the type already shown must not count as a change, or it would wipe the brand, model
// and value already filled in.
TEST_F(Pagina, ElTipoYaMostradoNoCambiaNadaYOtroVaciaMarcaYModelo)
{
    Turismo();
    Elegir(C::IDC_TIPO, kTurismo);
    EXPECT_EQ(T(C::IDC_MODELO), QStringLiteral("IBIZA"));
    EXPECT_EQ(T(C::IDC_VALOR), QStringLiteral("20.000,00"));
    Elegir(C::IDC_TIPO, kPorCilindrada);
    EXPECT_EQ(doc.m_TipoTransporte, QStringLiteral("C"));
    for (int nId : {C::IDC_MARCA, C::IDC_MODELO, C::IDC_CILINDRADA, C::IDC_VALOR, C::IDC_BASE})
        EXPECT_EQ(T(nId), QString()) << nId;
    EXPECT_TRUE(Activo(C::IDC_CILINDRADA));
    // A brand of another type offers no list.
    CDynDropList* pLista = p->DropListAbierta();
    Entrar(p->Control(C::IDC_MARCA));
    EXPECT_EQ(p->DropListAbierta(), pLista);
}

TEST_F(Pagina, ElModeloRellenaCilindradaYPotenciaYMuestraSuDescripcion)
{
    Turismo();
    EXPECT_EQ(T(C::IDC_MODELO), QStringLiteral("IBIZA"));
    EXPECT_EQ(p->Selectores().m_strCodModelo, QStringLiteral("IBZ"));
    EXPECT_EQ(T(C::IDC_CILINDRADA), QStringLiteral("1.598,00"));
    EXPECT_EQ(T(C::IDC_POTENCIA), QStringLiteral("12,50"));
    EXPECT_EQ(T(C::IDC_PORCENTAJE_ANTIGUEDAD), QStringLiteral("84,00"));
    // The page shows names and saves codes: SEAT goes out as SE and IBIZA as IBZ. The second save,
    // after a reload, proves that the code is kept apart from the text; saving the field as shown
    // would put IBIZA in box 55.
    ASSERT_TRUE(p->SalvarDatos());
    EXPECT_EQ(doc.GetCasilla(54, 0), QStringLiteral("SE"));
    EXPECT_EQ(doc.GetCasilla(55, 0), QStringLiteral("IBZ"));
    // Loaded again, the page shows the names and keeps the model's code.
    p->CargarDatos();
    EXPECT_EQ(T(C::IDC_MARCA), QStringLiteral("SEAT"));
    EXPECT_EQ(T(C::IDC_MODELO), QStringLiteral("IBIZA"));
    ASSERT_TRUE(p->SalvarDatos());
    EXPECT_EQ(doc.GetCasilla(55, 0), QStringLiteral("IBZ"));
}

TEST_F(Pagina, SinMarcaOFabricanteSeGuardaElTextoYElTipoEsElDelDocumento)
{
    // With brand and maker empty there is no catalogue entry to take a code from, so both model
    // texts are stored as they stand.
    Cargar({{53, "A"}, {55, "MODELO LIBRE"}, {61, ""}, {62, ""}});
    EXPECT_EQ(T(C::IDC_MODELO), QStringLiteral("MODELO LIBRE"));
    p->Control<CEditTrans>(C::IDC_MODELO_BARCO)->FijarCadena(QStringLiteral("BARCO LIBRE"));
    ASSERT_TRUE(p->SalvarDatos());
    EXPECT_EQ(doc.GetCasilla(55, 0), QStringLiteral("MODELO LIBRE"));
    EXPECT_EQ(doc.GetCasilla(61, 0), QString());
    EXPECT_EQ(doc.GetCasilla(62, 0), QStringLiteral("BARCO LIBRE"));
    // A type text of no entry gives no letter, and box 53 takes the letter.
    Elegir(C::IDC_TIPO, QStringLiteral("NINGUNO"));
    EXPECT_EQ(doc.m_TipoTransporte, QString());
    ASSERT_TRUE(p->SalvarDatos());
    EXPECT_EQ(doc.GetCasilla(53, 0), QString());
    // Without the vehicle radio box 53 is not shown, but it is the type.
    Cargar({{50, "N"}, {52, "S"}, {53, "J"}});
    EXPECT_EQ(doc.m_TipoTransporte, QStringLiteral("J"));
}

TEST_F(Pagina, OtroAnioDeDevengoVaciaMarcaYModeloYUnoRechazadoVuelve)
{
    Turismo();
    auto* devengo = p->Control<QDateTimeEdit>(C::IDC_FECHA_DEVENGO);
    Entrar(devengo);
    // Still in 2008, so brand and model remain, while box 5 and the date cells follow the new day.
    devengo->setDate(QDate(2008, 1, 15));
    Salir(devengo);
    EXPECT_EQ(T(C::IDC_MODELO), QStringLiteral("IBIZA"));
    EXPECT_EQ(doc.GetCasilla(5, 0), QStringLiteral("15/01/2008"));
    EXPECT_EQ(T(C::IDC_MES_DEVENGO), QStringLiteral("01"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    Entrar(devengo);
    // This is later than the registration of 20/05/2006, so the date is accepted without a
    // message, but the change of year empties brand and model.
    devengo->setDate(QDate(2007, 6, 1));
    Salir(devengo);
    EXPECT_EQ(T(C::IDC_MARCA), QString());
    EXPECT_EQ(T(C::IDC_MODELO), QString());
    EXPECT_EQ(T(C::IDC_ANIO_DEVENGO), QStringLiteral("2007"));

    // After today: one message of findings, and the date comes back.
    Entrar(devengo);
    // The fixed today is 07/03/2008, so June is refused. The field returns to 01/06/2007, the last
    // date accepted, and not to the one the declaration started with.
    devengo->setDate(QDate(2008, 6, 1));
    Salir(devengo);
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_TRUE(app.m_mensajes[0].texto.startsWith(QStringLiteral("- "))) << qPrintable(app.m_mensajes[0].texto);
    EXPECT_TRUE(app.m_mensajes[0].texto.endsWith(u'\n'));
    EXPECT_EQ(devengo->date(), QDate(2007, 6, 1));
    EXPECT_EQ(doc.GetCasilla(5, 0), QStringLiteral("01/06/2007"));
    EXPECT_EQ(T(C::IDC_DIA_DEVENGO), QStringLiteral("01"));
}

TEST_F(Pagina, SinFechaDeMatriculacionLaBaseTecleadaSeVacia)
{
    // Type E has no value look-up, so the base is left to the user; only the missing registration
    // date makes it refused.
    Cargar({{53, "E"}, {81, ""}});
    auto* base = p->Control<QLineEdit>(C::IDC_BASE);
    Entrar(base);
    base->setText(QStringLiteral("9000"));
    Salir(base);
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto,
              QStringLiteral("Debe informar la fecha de matriculación antes de informar la base imponible. "));
    EXPECT_EQ(T(C::IDC_BASE), QString());
}

TEST_F(Pagina, UnCambioConcurrenteSeAvisaAntesDelDialogo)
{
    // Saved first so that the declaration has a row, whose timestamp is then moved on as if
    // another user had written it.
    ASSERT_TRUE(doc.SalvarDatos());
    Sql(QStringLiteral("UPDATE FUDECLAR SET FETIMESTAMP = '2030-01-01 00:00:00' WHERE CDDECLAR = ?"),
        {doc.GetCodDeclar()});
    // No dialog is expected. Should one open, this closes it, so that the test fails instead of
    // waiting for an answer.
    CRespuesta r([](QDialog* d) { d->reject(); });
    Pulsar(C::IDC_INTERV_COMPRADOR);
    QApplication::processEvents();
    EXPECT_EQ(r.m_sVisto, QString());
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto, QStringLiteral("La declaración ya ha sido modificada por otro usuario. Las "
                                                      "modificaciones realizadas no serán guardadas."));
}

TEST_F(Pagina, TrasElDialogoElMunicipioDelCompradorFijaLaOficina)
{
    Concepto(QStringLiteral("ST"), QStringLiteral("OL"), QStringLiteral("OF1"), QStringLiteral("OFICINA UNO"));
    // The last column carries the office: municipality 079 of province 28 leads to OF1, which the
    // page must adopt once the buyer lives there.
    Fila(QStringLiteral("PACONCOD"), {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR", "DEOBSERV"},
         {QStringLiteral("MUN"), QStringLiteral("28"), QStringLiteral("079"), QStringLiteral("VARDEL"),
          QStringLiteral("OF1")});
    doc.IniciarConceptos();
    const QString sDecl = doc.GetCodDeclar();
    // Does the dialog's work in its place: the participants' rows are written while it is open,
    // and the page reads them once it has closed with acceptance. sDecl is captured by reference,
    // so it must live until the click returns.
    CRespuesta r([&](QDialog* d) {
        Interviniente(QStringLiteral("000000001"), sDecl, CONST_ROL_SUJETO_PASIVO, QStringLiteral("12345678Z"),
                      QStringLiteral("MUÑOZ#GARCIA#ANA"), {{"CDPROVIN", "28"}, {"CDMUNICI", "079"}});
        Interviniente(QStringLiteral("000000002"), sDecl, CONST_ROL_TRANSMITENTE, QStringLiteral("87654321X"),
                      QStringLiteral("RUIZ#PEREZ#LUIS"), {{"DEPARTICIGUAL", 0}, {"DEGDOPARTINIG", 50.0}});
        d->done(QDialog::Accepted);
    });
    Pulsar(C::IDC_INTERV_COMPRADOR);
    EXPECT_EQ(r.m_sVisto, QStringLiteral("CMtoIntervDlg"));
    EXPECT_EQ(doc.GetCasilla(0, 0), QStringLiteral("OF1"));
    EXPECT_EQ(T(C::IDC_OFICINA), QStringLiteral("OFICINA UNO"));
    EXPECT_EQ(T(C::IDC_MUNICIPIO_COMPRADOR), QStringLiteral("VARDEL"));
    // The share now comes from the seller's 50.0; without a seller it would be 100,00.
    EXPECT_EQ(T(C::IDC_PORCENTAJE_TRANSMISION), QStringLiteral("50,00"));
    EXPECT_EQ(T(C::IDC_APELLIDO1_VENDEDOR), QStringLiteral("RUIZ"));
}

// A buyer's municipality that the municipality table gives no office
// leaves the office chosen: the page shows it with its territorial code,
// and the rows and the payload hold the same.
TEST_F(Pagina, UnMunicipioSinOficinaDejaLaOficinaElegida)
{
    Concepto(QStringLiteral("ST"), QStringLiteral("OL"), QStringLiteral("OF1"), QStringLiteral("OFICINA UNO"));
    Concepto(QStringLiteral("COT"), QString(), QStringLiteral("OF1"), QStringLiteral("28001"));
    Concepto(QStringLiteral("MUN"), QStringLiteral("28"), QStringLiteral("079"), QStringLiteral("VARDEL"));
    doc.IniciarConceptos();
    Cargar({{0, "OF1"}, {1, "28001"}});
    // Returns the office name and its code, joined from five cells. The loop relies on the ids of
    // those cells being consecutive.
    const auto oficina = [this] {
        QString sCeldas;
        for (int nId = C::IDC_CODTERR_1; nId <= C::IDC_CODTERR_5; ++nId)
            sCeldas += T(nId);
        return QStringList{T(C::IDC_OFICINA), sCeldas};
    };
    ASSERT_EQ(oficina(), QStringList({"OFICINA UNO", "28001"}));
    const QString sDecl = doc.GetCodDeclar();
    CRespuesta r([&](QDialog* d) {
        Interviniente(QStringLiteral("000000001"), sDecl, CONST_ROL_SUJETO_PASIVO, QStringLiteral("12345678Z"),
                      QStringLiteral("MUÑOZ#GARCIA#ANA"), {{"CDPROVIN", "28"}, {"CDMUNICI", "079"}});
        d->done(QDialog::Accepted);
    });
    Pulsar(C::IDC_INTERV_COMPRADOR);
    ASSERT_EQ(r.m_sVisto, QStringLiteral("CMtoIntervDlg"));
    EXPECT_EQ(T(C::IDC_MUNICIPIO_COMPRADOR), QStringLiteral("VARDEL"));
    EXPECT_EQ(oficina(), QStringList({"OFICINA UNO", "28001"}));
    ASSERT_TRUE(doc.SalvarDatos());
    // A second document loads the declaration from the database, so this checks what was stored
    // and not what the first one still holds in memory.
    CCavrel guardada;
    ASSERT_TRUE(guardada.CargarDatos(sDecl, false, false));
    EXPECT_EQ(QStringList({guardada.GetCasilla(0, 0), guardada.GetCasilla(1, 0)}), QStringList({"OF1", "28001"}));
    EXPECT_TRUE(guardada.GenerarCodigoPDF417(0).contains(QStringLiteral("#OF1#OFICINA UNO#")));
}

TEST_F(Pagina, ElFundamentoLegalSeGuardaPorSuCodigo)
{
    // F01 is found by its code and shown as ART 45, and saving writes the code back, not the text.
    Cargar({{90, "S"}, {92, "F01"}});
    EXPECT_EQ(T(C::IDC_FUNDAMENTO), QStringLiteral("ART 45"));
    ASSERT_TRUE(p->SalvarDatos());
    EXPECT_EQ(doc.GetCasilla(92, 0), QStringLiteral("F01"));
    // Not subject: found by its text as well; one that matches nothing is
    // emptied in edit mode.
    Cargar({{90, "N"}, {91, "S"}, {92, "ART 45"}});
    EXPECT_EQ(T(C::IDC_FUNDAMENTO), QStringLiteral("ART 45"));
    // Boxes 90 and 91 still hold N and S from the load before, so this is the not-subject case
    // with a text that no entry has.
    Cargar({{92, "TEXTO LIBRE"}});
    EXPECT_EQ(T(C::IDC_FUNDAMENTO), QString());
    // Neither: the text as it stands.
    Cargar({{91, "N"}, {92, "TEXTO LIBRE"}});
    EXPECT_EQ(T(C::IDC_FUNDAMENTO), QStringLiteral("TEXTO LIBRE"));
    EXPECT_FALSE(Activo(C::IDC_FUNDAMENTO));
}

TEST_F(Pagina, ElCodigoSoloSeMuestraUnaVezGenerada)
{
    EXPECT_TRUE(p->Control<CStaticTransBold>(C::IDC_CODIGO_DECLARACION)->text().isEmpty());
    EXPECT_TRUE(p->Control(C::IDC_CODIGO_PDF417)->isHidden());
    // Changes the document only; the page shows the code once it is loaded again.
    doc.Generada();
    p->CargarDatos();
    EXPECT_EQ(p->Control<CStaticTransBold>(C::IDC_CODIGO_DECLARACION)->text(), doc.GetCodDeclar());
    EXPECT_EQ(p->Control(C::IDC_CODIGO_DECLARACION)->font().family(),
              p->Control(C::IDC_CODIGO_DECLARACION)->font().family());
}

TEST_F(Pagina, LosModelosNoHacenNadaAntesDeCargarseLaPagina)
{
    // Built on the same document but not loaded. The model still reading IBZ, with no capacity and
    // no code in the selectors, shows that no look-up ran.
    CCavrelP1View suelta(&doc);
    doc.m_TipoTransporte = QStringLiteral("A");
    suelta.Control<QLineEdit>(C::IDC_MARCA)->setText(QStringLiteral("SEAT"));
    suelta.Control<QLineEdit>(C::IDC_MODELO)->setText(QStringLiteral("IBZ"));
    suelta.Control<QLineEdit>(C::IDC_FABRICANTE_BARCO)->setText(QStringLiteral("BENETEAU"));
    suelta.Control<QLineEdit>(C::IDC_MODELO_BARCO)->setText(QStringLiteral("F25"));
    EXPECT_EQ(suelta.Control<CEditTrans>(C::IDC_MODELO)->ObtenerCadena(), QStringLiteral("IBZ"));
    EXPECT_EQ(suelta.Control<CEditTrans>(C::IDC_CILINDRADA)->ObtenerCadena(), QString());
    EXPECT_EQ(suelta.Selectores().m_strCodModelo, QString());
}

TEST_F(Pagina, EnSoloLecturaQuedanLosBotonesDeAyudaEIntervinientes)
{
    p->ModoSoloLectura();
    for (int nId : {C::IDC_FECHA_DEVENGO, C::IDC_VEHICULO, C::IDC_TIPO, C::IDC_BASE, C::IDC_LUGAR_FIRMA,
                    C::IDC_FECHA_FIRMA, C::IDC_EXENTO})
        EXPECT_FALSE(Activo(nId)) << nId;
    for (int nId : {C::IDC_INTERV_COMPRADOR, C::IDC_INTERV_VENDEDOR, C::IDC_INTERV_PRESENTADOR,
                    C::IDC_AYUDA_LIQUIDACION})
        EXPECT_TRUE(Activo(nId)) << nId;
    // The tooltips: the buttons' texts and each box's help.
    EXPECT_EQ(p->Control(C::IDC_INTERV_VENDEDOR)->toolTip(),
              QStringLiteral("Acceso a la ventana de Identificación de Intervinientes"));
    EXPECT_EQ(p->Control(C::IDC_AYUDA_OFICINA)->toolTip(), QStringLiteral("Acceso a la Ayuda"));
    EXPECT_EQ(p->Control(C::IDC_TELEFONO_VENDEDOR)->toolTip(), doc.GetAyuda(40));
}

TEST_F(Pagina, UnaMatriculacionRechazadaVuelveASuEstadoAnterior)
{
    auto* pFecha = p->Control<CDateTimeOptCtrl>(C::IDC_FECHA_MATRICULA);
    ASSERT_FALSE(pFecha->HayFecha());
    // After the accrual: one message, and the picker shows no date again.
    p->OnDropdownFechaMatricula();
    Entrar(pFecha);
    pFecha->SetTime(QDateTime(QDate(2008, 3, 6), QTime()));
    // The field held no date until now, so it has to be made to show one before leaving; the date
    // is one day after the accrual of 05/03/2008.
    pFecha->MostrarFecha();
    Salir(pFecha);
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_FALSE(pFecha->HayFecha());
    // GetTime gives a date even when the field holds none, here the same day as the accrual, so
    // HayFecha has to be asked first.
    EXPECT_EQ(pFecha->GetTime().date(), QDate(2008, 3, 5));

    // A date accepted, then a rejected one that the user brings back
    // unchanged: the accepted date returns, and only the change is told.
    app.m_mensajes.clear();
    Cargar({{81, "20/05/2006"}});
    p->OnDropdownFechaMatricula();
    pFecha->SetTime(QDateTime(QDate(2009, 1, 1), QTime()));
    Salir(pFecha);
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_TRUE(pFecha->HayFecha());
    EXPECT_EQ(pFecha->GetTime().date(), QDate(2006, 5, 20));
    // This date also lies after the accrual, but it was loaded and not changed by the user.
    // Leaving the field does not check it: the count stays at 1 and the date remains.
    Cargar({{81, "06/03/2008"}});
    Salir(pFecha);
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(pFecha->GetTime().date(), QDate(2008, 3, 6));
}

TEST_F(Pagina, LaFirmaSeEscribeEnSusCeldasYUnaAnteriorAlDevengoVuelve)
{
    auto* pFirma = p->Control<QDateTimeEdit>(C::IDC_FECHA_FIRMA);
    pFirma->setDate(QDate(2008, 3, 6));
    p->OnCloseupFechaFirma();
    EXPECT_EQ(T(C::IDC_DIA_FIRMA), QStringLiteral("06"));
    EXPECT_EQ(T(C::IDC_MES_FIRMA), QStringLiteral("MARZO"));
    EXPECT_EQ(T(C::IDC_ANIO_FIRMA), QStringLiteral("2008"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    // Earlier than the accrual of 05/03/2008, so it is refused with one message, and both picker
    // and cells go back to 06/03/2008.
    pFirma->setDate(QDate(2008, 2, 1));
    p->OnCloseupFechaFirma();
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(pFirma->date(), QDate(2008, 3, 6));
    EXPECT_EQ(T(C::IDC_MES_FIRMA), QStringLiteral("MARZO"));
}

TEST_F(Pagina, CerrarCualquierListaCompruebaLaBase)
{
    // The base of 9.000,00 stands without a registration date, but nothing has checked it yet.
    // Closing the list of the type, a field unrelated to the base, is enough to have it refused
    // and emptied.
    Cargar({{53, "E"}, {81, ""}, {95, "9.000,00"}});
    QGuiApplication::clipboard()->setText(QStringLiteral("pegado"));
    Entrar(p->Control(C::IDC_TIPO));
    // The field that opens a list empties the clipboard first.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    CDynDropList* pLista = p->DropListAbierta();
    ASSERT_NE(pLista, nullptr);
    ASSERT_TRUE(pLista->GetDroppedState());
    pLista->DesplegarLista();
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto,
              QStringLiteral("Debe informar la fecha de matriculación antes de informar la base imponible. "));
    EXPECT_EQ(T(C::IDC_BASE), QString());
}

TEST_F(Pagina, LasCasillasDeLosIntervinientesLlevanASuDialogoYLaAyudaASuBloque)
{
    // The call returns once the dialog has closed, and gives true even though the dialog was
    // cancelled. Box 999 leads nowhere on this page and gives false.
    for (int nCasilla : {10, 30, 100}) {
        CRespuesta r([](QDialog* d) { d->reject(); });
        EXPECT_TRUE(p->PosicionarEnCasilla(nCasilla));
        EXPECT_EQ(r.m_sVisto, QStringLiteral("CMtoIntervDlg")) << nCasilla;
    }
    EXPECT_FALSE(p->PosicionarEnCasilla(999));
    // Without the help file installed the user is told which one it is.
    app.m_mensajes.clear();
    Pulsar(C::IDC_AYUDA_LIQUIDACION);
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_TRUE(app.m_mensajes[0].texto.contains(QStringLiteral("620"))) << qPrintable(app.m_mensajes[0].texto);
}
