// The fault table: the commands of the program that write, and its first
// start on a new database, given as the user gives them, with each step of
// their statements in turn meeting the engine's errors (a failing disk, a
// full one, a busy database, a locked table) or the database file moved or
// replaced. Every run leaves the database whole, as before the command or
// as the command without a fault leaves it;
// the user is told once; the windows keep what was typed; the command given
// again then does its work.
#include "abrirdeclaraciondlg.h"
#include "conexioninternetdlg.h"
#include "documentosficherosdlg.h"
#include "plorinapp.h"
#include "rellenoformas.h"

#include "database/dao/daodatabase.h"
#include "database/paramuserset.h"
#include "dialogs/assets/mtoactividadesdlg.h"
#include "dialogs/assets/mtobienmoblriodlg.h"
#include "dialogs/assets/mtobienrustdlg.h"
#include "dialogs/assets/mtobienurbdlg.h"
#include "dialogs/assets/mtootrosbienesdlg.h"
#include "dialogs/assets/mtoreduccion.h"
#include "dialogs/assets/mtosegurosdlg.h"
#include "dialogs/assets/natbienesdlg.h"
#include "dialogs/gambling/datosmaquinadlg.h"
#include "dialogs/gambling/mtoestablecimientosdlg.h"
#include "dialogs/gambling/mtomaquinasdlg.h"
#include "dialogs/participants/mtointervdlg.h"
#include "document/intercambiodeclaracion.h"
#include "document/tesaldoc.h"
#include "form620/cavrelp1view.h"
#include "form651/controlesmiltra.h"
#include "form651/miltrap1view.h"
#include "form660/pelvandoc.h"
#include "view/controles/fecha.h"
#include "foundation/constantes.h"
#include "view/listas/listagrid.h"
#include "view/pagina/tesalview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <iostream>
#include <optional>

namespace {

// What a window shows in each field that has a name: its text, its choice,
// its mark, its date, its cells.
QStringList CamposMostrados(const QWidget& w)
{
    QStringList aCampos;
    for (const QLineEdit* p : w.findChildren<QLineEdit*>())
        if (!p->objectName().isEmpty() && !p->text().isEmpty())
            aCampos << p->objectName() + u'=' + p->text();
    for (const QComboBox* p : w.findChildren<QComboBox*>())
        if (!p->objectName().isEmpty())
            aCampos << p->objectName() + u'=' + p->currentText();
    for (const QAbstractButton* p : w.findChildren<QAbstractButton*>())
        if (!p->objectName().isEmpty() && p->isCheckable())
            aCampos << p->objectName() + (p->isChecked() ? QStringLiteral("=S") : QStringLiteral("=N"));
    for (const QDateTimeEdit* p : w.findChildren<QDateTimeEdit*>())
        if (!p->objectName().isEmpty())
            aCampos << p->objectName() + u'=' + p->text();
    for (const QTableWidget* p : w.findChildren<QTableWidget*>())
        for (int f = 0; f < p->rowCount(); ++f)
            for (int c = 0; c < p->columnCount(); ++c)
                if (const QTableWidgetItem* pCelda = p->item(f, c); pCelda && !pCelda->text().isEmpty())
                    aCampos << QStringLiteral("%1[%2,%3]=%4").arg(p->objectName()).arg(f).arg(c).arg(pCelda->text());
    aCampos.sort();
    return aCampos;
}

// Whether a message asks the user: the answers are the test's, not what
// the user is told.
bool EsPregunta(unsigned tipo)
{
    const unsigned botones = tipo & 0xF;
    return botones == MB_YESNO || botones == MB_YESNOCANCEL || botones == MB_OKCANCEL;
}

struct CProgramaFallos;

// One command of the table.
struct stOrden
{
    const char* szNombre;
    const char* szBiblioteca;
    // Once, before the sweep: what the database holds for the command.
    void (*inicio)(CProgramaFallos& t);
    // Before each run, on the database as the start left it: the windows the
    // command is given in, and what the user types in them.
    void (*preparar)(CProgramaFallos& t);
    void (*orden)(CProgramaFallos& t);
    // Tables that the command writes whole on their own, a unit each group.
    QList<QStringList> unidades = {};
    // Whether the command opens what it stored in a window.
    bool bAbreLoEscrito = false;
    // The plug-in of the form whose drafts the command makes, when any.
    const char* szDerivada = nullptr;
    // Columns besides the times of a save that the command fills with the
    // time it runs.
    QStringList aColumnasVariables = {};
    // The rows of the table its sweep is split into, each a part of it run
    // on its own (stParteBarrido).
    int nPartes = 1;
};

// The program with the command's form, its database put back before each
// run as the start left it.
struct CProgramaFallos : CFormaRellenada, IOrdenConFallos
{
    explicit CProgramaFallos(const stOrden& orden)
        : CFormaRellenada(orden.szBiblioteca, orden.szDerivada)
        , m_orden(orden)
    {
        // The loopback service answers at once: each run waits for nothing.
        CTesalDoc::SetPausaCodigoPrueba(std::chrono::milliseconds(0));
    }
    ~CProgramaFallos() { CTesalDoc::SetPausaCodigoPrueba(CTesalDoc::kPausaCodigo); }

    // The database as the start leaves it, to put back before each run.
    void Iniciar()
    {
        if (m_orden.inicio)
            m_orden.inicio(*this);
        ventana.reset();
        bd.db().Close();
        m_sInicio = carpeta.filePath(QStringLiteral("inicio.db"));
        QFile::copy(bd.ruta(), m_sInicio);
        bd.db().Open(bd.ruta());
    }

    void Preparar() override
    {
        ventana.reset();
        bd.db().Close();
        for (const char* szResto : {"", "-journal"})
            QFile::remove(bd.ruta() + QLatin1String(szResto));
        QFile::copy(m_sInicio, bd.ruta());
        bd.db().Open(bd.ruta());
        // The program's settings are those the database holds.
        CParamUserSet::CargarCuentaServicios(app);
        ventana = VentanaConModelos(modelos);
        m_aDialogo.clear();
        if (m_orden.preparar)
            m_orden.preparar(*this);
        app.m_mensajes.clear();
    }
    void Ejecutar() override { m_orden.orden(*this); }
    QString RutaBase() const override { return bd.ruta(); }
    CDaoDatabase* Conexion() const override { return app.m_pDB; }
    QStringList Mensajes() const override
    {
        QStringList aTextos;
        for (const CAppGrabadora::Mensaje& m : app.m_mensajes)
            if (!EsPregunta(m.tipo))
                aTextos << m.texto;
        return aTextos;
    }
    QStringList Estado() const override;
    QStringList Ventanas() const override;
    QList<QStringList> Unidades() const override { return m_orden.unidades; }
    QStringList ColumnasVariables() const override
    {
        return IOrdenConFallos::ColumnasVariables() + m_orden.aColumnasVariables;
    }
    bool AbreLoEscrito() const override { return m_orden.bAbreLoEscrito; }

    // The answer of a modal window: `aceptar` as the user accepts what was
    // typed; then, when the window stays, what of it it no longer shows is
    // noted, and `salir` leaves it.
    void Aceptar(QDialog& d, const std::function<void()>& aceptar, const std::function<void()>& salir)
    {
        const QStringList aTecleado = CamposMostrados(d);
        const QPointer<QDialog> pDialogo(&d);
        aceptar();
        if (!pDialogo || !pDialogo->isVisible()) {
            m_aDialogo = {QStringLiteral("cerrada")};
            return;
        }
        m_aDialogo = Diferencias(aTecleado, CamposMostrados(d));
        salir();
    }

    static QString VentanaDe(CTesalDoc& doc);

    const stOrden& m_orden;
    QString m_sInicio;
    // The declaration the start stored.
    QString m_sCodigo;
    QString m_sModelo;
    // What a modal window the command is given in lost of what was typed.
    QStringList m_aDialogo;
    // The loopback code service of a generation, and the codes it gave in
    // the command given last.
    std::unique_ptr<CServicioCodigos> m_pServicio;
    int m_nCodigos = 0;
};

// The account the program uses with the services, and each form window's
// declaration: its code and state, and whether it was never saved.
QStringList CProgramaFallos::Estado() const
{
    QStringList aEstado{QStringLiteral("servicios: ") + app.m_strUsuario};
    for (CVentanaFormulario* marco : ::Ventanas(*ventana))
        aEstado << VentanaDe(*marco->Documento());
    return aEstado;
}

QString CProgramaFallos::VentanaDe(CTesalDoc& doc)
{
    return QStringLiteral("%1 %2%3").arg(doc.GetCodDeclar(), doc.GetEstado(),
                                        doc.EsNuevo() ? QStringLiteral(" nueva") : QString());
}

// Whether each form window takes what is typed, and what its page shows;
// what a modal window lost. (A read that fails opens a declaration as it
// was stored, read-only.)
QStringList CProgramaFallos::Ventanas() const
{
    QStringList aVentanas;
    for (CVentanaFormulario* marco : ::Ventanas(*ventana)) {
        CTesalDoc* pDoc = marco->Documento();
        const QString sVentana = VentanaDe(*pDoc);
        aVentanas << sVentana + (pDoc->EsModoEdicion() ? QStringLiteral(": edición") : QStringLiteral(": lectura"));
        if (const auto* pPagina = dynamic_cast<CTesalView*>(pDoc->GetVistaActual()))
            for (const QString& sCampo : CamposMostrados(*pPagina))
                aVentanas << sVentana + QStringLiteral(" página %1: ").arg(pDoc->GetNumPaginaAct()) + sCampo;
    }
    for (const QString& sCampo : m_aDialogo)
        aVentanas << QStringLiteral("ventana modal: ") + sCampo;
    return aVentanas;
}

// ---- The commands -----------------------------------------------------------------------

using T = CProgramaFallos;

void Guardar(T& t)
{
    t.Accion("Guardar")->trigger();
}

// A form 620: its accrual date and the vehicle's registration.
void Teclear620(CFormaRellenada& t)
{
    t.Fecha(CCavrelP1View::IDC_FECHA_DEVENGO, QDate(2023, 5, 10));
    Teclear(*t.Pagina(), CCavrelP1View::IDC_MATRICULA, QStringLiteral("1234BCD"));
}

// A form 651: its donation date.
void Teclear651(CFormaRellenada& t)
{
    auto* p1 = dynamic_cast<CMiltraP1View*>(t.Pagina());
    ASSERT_NE(p1, nullptr);
    p1->Control<QDateTimeEdit>(miltra::IDC_FECHA_DONACION)->setDate(QDate(2023, 3, 5));
    p1->OnKillfocus35FecDonacion();
}

// A field's text typed anew over what it shows.
void Reteclear(const QWidget& d, int nId, const QString& sTexto)
{
    Hijo<QLineEdit>(d, nId)->clear();
    Teclear(d, nId, sTexto);
}

// A new declaration, filled by `rellenar` and stored.
template <void (*rellenar)(CFormaRellenada&)>
void Guardada(T& t)
{
    t.m_sCodigo = t.NuevaGuardada(rellenar);
    t.m_sModelo = t.Doc()->GetCodModelo();
}

// The declaration the start stored, open in its window.
void AbrirGuardada(T& t)
{
    ASSERT_NE(t.ventana->AbrirDeclaracion(t.m_sCodigo, t.m_sModelo, CONST_ESTADO_0), nullptr);
}

// "Abrir...", the list on the stored declaration, answered by `responder`.
void EnLaListaDeAbrir(T& t, void (*responder)(CAbrirDeclaracionDlg& d))
{
    CContestador contestador([&t, responder](QDialog* d) {
        auto* pAbrir = qobject_cast<CAbrirDeclaracionDlg*>(d);
        if (!pAbrir)
            return d->reject();
        for (int r = 1; r < pAbrir->Lista().GetRows(); ++r)
            if (pAbrir->Lista().GetTextMatrix(r, CAbrirDeclaracionDlg::COL_CODIGO) == t.m_sCodigo)
                pAbrir->Lista().SetRow(r);
        responder(*pAbrir);
    });
    t.Accion("Abrir")->trigger();
    // Active again once the list has gone, as a desktop makes it.
    QApplication::setActiveWindow(t.ventana.get());
}

// A command that opens a file window, answered with the files of `aNombres`
// in the program's folder.
void ConFicheros(T& t, const char* szAccion, const QStringList& aNombres)
{
    CContestador contestador([&](QDialog* d) {
        auto* pFicheros = qobject_cast<QFileDialog*>(d);
        if (!pFicheros)
            return d->reject();
        pFicheros->setDirectory(t.carpeta.path());
        pFicheros->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(aNombres.size() == 1 ? aNombres.first() : u'"' + aNombres.join(QStringLiteral("\" \"")) + u'"');
        d->accept();
    });
    t.Accion(szAccion)->trigger();
}

void Escribir(T& t, const QString& sNombre, const QByteArray& contenido)
{
    QFile fichero(t.carpeta.filePath(sNombre));
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.write(contenido);
}

// "Documentos y ficheros...", "Aceptar" on what was typed; a window that
// stays is left with "Cancelar".
void Documentos(T& t)
{
    t.DocumentosYFicheros([&t](QDialog& d) { t.Aceptar(d, [&d] { d.accept(); }, [&d] { d.reject(); }); });
}

// "Establecimientos...": a book row added as the user fills it, then
// "Aceptar", the statements it runs the sweep's; the window left with
// "Continuar", or "Cancelar" and "Continuar" when the row stays in it.
void Establecimiento(T& t)
{
    using E = CMtoEstablecimientosDlg;
    CFallosContados fuera(false);
    CContestador contestador([&t](QDialog* d) {
        Hijo<QAbstractButton>(*d, E::IDC_ALTA)->click();
        Elegir(*d, E::IDC_TIPO_LOCAL, QStringLiteral("HOSTELERIA"));
        Teclear(*d, E::IDC_NUM_LOCAL, QStringLiteral("12"));
        Teclear(*d, E::IDC_NOMBRE, QStringLiteral("BAR SOL"));
        Elegir(*d, E::IDC_SIGLAS, QStringLiteral("Calle"));
        Teclear(*d, E::IDC_NOMBRE_VIA, QStringLiteral("PEZ"));
        Teclear(*d, E::IDC_NUMERO, QStringLiteral("7"));
        Elegir(*d, E::IDC_MUNICIPIO, QStringLiteral("VILLAMAYOR"));
        Teclear(*d, E::IDC_CODPOSTAL, QStringLiteral("28001"));
        const auto continuar = [d] {
            if (auto* pCancelar = Hijo<QAbstractButton>(*d, E::IDC_CANCELAR); pCancelar->isEnabled())
                pCancelar->click();
            Hijo<QAbstractButton>(*d, E::IDC_CERRAR)->click();
            if (d->isVisible())
                d->reject();
        };
        t.Aceptar(
            *d,
            [d] {
                CFallosContados dentro(true);
                Hijo<QAbstractButton>(*d, E::IDC_ACEPTAR)->click();
            },
            continuar);
        if (d->isVisible())
            continuar();
    });
    t.Accion("Establecimientos")->trigger();
}

// "Configuración..." of the Internet connection: a manual proxy and the
// account of the services typed, then "Aceptar"; a window that stays is
// left with "Cancelar".
void ConexionInternet(T& t)
{
    using C = CConexionInternetDlg;
    CContestador contestador([&t](QDialog* d) {
        d->findChild<QRadioButton*>(C::kManual)->click();
        for (const auto& [sCampo, sTexto] : {std::pair{C::kDireccion, QStringLiteral("proxy.vardel.es")},
                                             {C::kPuerto, QStringLiteral("8080")},
                                             {C::kUsuario, QStringLiteral("gestoria")},
                                             {C::kUsuarioServicios, QStringLiteral("GESTORIA1")}}) {
            auto* pCampo = d->findChild<QLineEdit*>(sCampo);
            pCampo->clear();
            pCampo->insert(sTexto);
        }
        t.Aceptar(*d, [d] { d->accept(); }, [d] { d->reject(); });
    });
    t.Accion("ConfiguracionInternet")->trigger();
}

// Form 651's donee and donor, as the participants window's role dialog
// stores them.
void PersonasDe651(T& t)
{
    const QString sCodigo = t.Doc()->GetCodDeclar();
    int nOrden = 0;
    for (const auto& [szRol, szNif, szNombre] : {std::tuple{CONST_ROL_SUJETO_PASIVO, "12345678Z", "GÓMEZ#PEÑA#ANA"},
                                                 {CONST_ROL_DONANTE, "87654321X", "GÓMEZ#RUIZ#LUIS"}}) {
        ++nOrden;
        t.bd.Fila(QStringLiteral("PAINTERVIN"),
                  {"CDINTERVIN", "CDDECLAR", "CDROL", "DENIF", "DENOMBRE", "NUMORDEN", "CDPROVIN", "CDMUNICI", "CDGRUPO",
                   "CDPARENT"},
                  {QStringLiteral("%1").arg(nOrden, 9, 10, QChar(u'0')), sCodigo, QString(szRol),
                   QString::fromLatin1(szNif), QString::fromUtf8(szNombre), nOrden, QStringLiteral("28"),
                   QStringLiteral("079"), nOrden == 1 ? QVariant(QStringLiteral("II")) : QVariant(),
                   nOrden == 1 ? QVariant(QStringLiteral("HI")) : QVariant()});
    }
}

// A stored form 651: its donation date, donee and donor.
void Donacion(T& t)
{
    Guardada<Teclear651>(t);
    PersonasDe651(t);
}

// A declaration filled by `rellenar` and stored, and the loopback code
// service: the n-th code a generation asks for is the form's n-th code, so
// that a generation given again gets the codes of the one before.
template <void (*rellenar)(CFormaRellenada&)>
void Generable(T& t)
{
    Guardada<rellenar>(t);
    t.m_pServicio = std::make_unique<CServicioCodigos>(t.bd.db(), QString());
    t.m_pServicio->servidor.m_responder = [&t](const CPeticionHttp& peticion) {
        if (!peticion.m_cuerpo.contains("obtenerCodigo"))
            return RespuestaRpc(QStringLiteral("insertarEstadisticas"), QStringLiteral("OK"));
        return RespuestaRpc(QStringLiteral("obtenerCodigo"),
                            QStringLiteral("%1%2").arg(t.m_sModelo.left(3)).arg(++t.m_nCodigos, 10, 10, QChar(u'0')));
    };
}

// "Generar", each window it opens accepted.
void Generar(T& t)
{
    t.m_nCodigos = 0;
    {
        CContestador contestador;
        t.Accion("Generar")->trigger();
    }
}

void Rellenar660ConDosHijos(CFormaRellenada& t)
{
    Rellenar660(t, 2);
}

// The first form-650 draft that a form 660's generation made, its
// deceased's office with the territorial code that the form-650 page writes.
void Borrador650(T& t)
{
    t.bd.Sql(u"UPDATE PACONCOD SET DEOBSERV = 'X01' WHERE CDCONCEP = 'MUN' AND CDCODIGO = '079'"_qs);
    t.Concepto("COT", nullptr, "X01", "2801");
    Generable<Rellenar660ConDosHijos>(t);
    Generar(t);
    ASSERT_EQ(t.Doc()->GetEstado(), CONST_ESTADO_1) << t.Mensajes().join(u'|').toStdString();
    QSqlQuery q = t.bd.db().Consultar(
        u"SELECT CDDECLAR, CDMODELO FROM FUDECLAR WHERE CDESTADO = ? ORDER BY CDDECLAR"_qs, {CONST_ESTADO_0});
    ASSERT_TRUE(q.next());
    t.m_sCodigo = q.value(0).toString();
    t.m_sModelo = q.value(1).toString();
}

// A window of rows that `abrir` opens, of class `szClase`: `teclear`
// types a row in it, then `nAceptar`, the statements it runs the sweep's;
// the row still in edition is dropped with `nCancelar`, and `nContinuar`
// leaves the window. Any other window on the way is answered by `otra`,
// by default closed.
struct stVentanaFilas
{
    const char* szClase;
    int nAceptar = IDC_BTN_ACEPTAR;
    int nCancelar = IDC_BTN_CANCELAR;
    int nContinuar = IDC_BTN_CONTINUAR;
};

void EnLaVentana(T& t, const std::function<void()>& abrir, const stVentanaFilas& v,
                 const std::function<void(QDialog&)>& teclear, const std::function<void(QDialog&)>& otra = {})
{
    CFallosContados fuera(false);
    CContestador contestador([&](QDialog* d) {
        if (QLatin1String(d->metaObject()->className()) != QLatin1String(v.szClase))
            return otra ? otra(*d) : d->reject();
        teclear(*d);
        EXPECT_TRUE(Hijo<QAbstractButton>(*d, v.nAceptar)->isEnabled())
            << "the row typed is not whole: " << CamposMostrados(*d).join(u'|').toStdString();
        const auto salir = [d, &v] {
            if (auto* pCancelar = Hijo<QAbstractButton>(*d, v.nCancelar); pCancelar->isEnabled())
                pCancelar->click();
            Hijo<QAbstractButton>(*d, v.nContinuar)->click();
            if (d->isVisible())
                d->reject();
        };
        t.Aceptar(
            *d,
            [d, &v] {
                CFallosContados dentro(true);
                Hijo<QAbstractButton>(*d, v.nAceptar)->click();
            },
            salir);
        if (d->isVisible())
            salir();
    });
    abrir();
    EXPECT_TRUE(contestador.m_aVistos.contains(QLatin1String(v.szClase)))
        << contestador.m_aVistos.join(u',').toStdString();
}

// A grid's row r (1 the first of data) picked.
void SeleccionarFila(const QWidget& d, int nRejilla, int r)
{
    auto* pRejilla = Hijo<CListaGrid>(d, nRejilla);
    pRejilla->SetRow(r);
    emit pRejilla->SelChange();
}

// The n-th entry (1 the first) of a list that is not empty.
void ElegirEntrada(const QWidget& d, int nId, int n = 1)
{
    auto* pLista = Hijo<QComboBox>(d, nId);
    for (int i = 0; i < pLista->count(); ++i)
        if (!pLista->itemText(i).trimmed().isEmpty() && --n == 0)
            return Elegir(d, nId, pLista->itemText(i));
    ADD_FAILURE() << "too short a list: " << nId;
}

// The stored form-660 declaration open on its page of that type.
template <const char* szPagina>
void EnPagina660(T& t)
{
    AbrirGuardada(t);
    auto* pDoc = dynamic_cast<CPelvanDoc*>(t.Doc());
    ASSERT_NE(pDoc, nullptr);
    ASSERT_TRUE(pDoc->IrPagina(pDoc->PosPag(QLatin1String(szPagina))));
}
constexpr char kPagina2A[] = "2A";
constexpr char kPagina3A[] = "3A";
constexpr char kPagina4[] = "4";
constexpr char kPagina9[] = "9";

// A form 660 with its goods, and the kind of its rustic goods.
void Herencia(T& t)
{
    t.Concepto("TBI", "RUS", "RUS", "RÚSTICA");
    Guardada<Rellenar660ConDosHijos>(t);
}

// A third home on annex 2A, shared.
void TeclearUrbana(QDialog& d)
{
    using U = CMtoBienUrbDlgKPW;
    // The form requires a cadastral reference: that of the second home's
    // plot, another flat of the building.
    CFormaRellenada::TeclearBien(d, {{U::IDC_PROVINCIA, u"VARDEL"_qs}, {U::IDC_MUNICIPIO, u"VILLAMAYOR"_qs},
                                     {U::IDC_TIPOBIEN, u"VIVIENDA"_qs}, {U::IDC_TIPOVIA, u"Calle"_qs},
                                     {U::IDC_NOMBREVIA, u"SOL"_qs}, {U::IDC_NUMERO, u"8"_qs},
                                     {U::IDC_ARRENDAMIENTO, u"No"_qs}, {U::IDC_VPO, u"No"_qs},
                                     {U::IDC_PORCENTAJE, u"50"_qs}, {U::IDC_VALDEC, u"40000"_qs},
                                     {U::IDC_CARACTER, u"Ganancial"_qs}, {U::IDC_REFCAT, u"9872024VH5797S0001AX"_qs}});
}

void TeclearRustica(QDialog& d)
{
    using R = CMtoBienRustDlg;
    CFormaRellenada::TeclearBien(d, {{R::IDC_TIPOBIEN, u"RÚSTICA"_qs}, {R::IDC_PROVINCIA, u"VARDEL"_qs},
                                     {R::IDC_MUNICIPIO, u"VILLAMAYOR"_qs}, {R::IDC_PARAJE, u"LOS LLANOS"_qs},
                                     {R::IDC_POLIGONO, u"12"_qs}, {R::IDC_PARCELA, u"345"_qs},
                                     {R::IDC_SUPERFICIE, u"12,5"_qs}, {R::IDC_UNIDAD, u"Hectáreas"_qs},
                                     {R::IDC_PORCENTAJE, u"100"_qs}, {R::IDC_VALDEC, u"3000"_qs},
                                     {R::IDC_CARACTER, u"Privativo"_qs}});
}

void TeclearActividad(QDialog& d)
{
    using A = CMtoActividadesDlg;
    CFormaRellenada::TeclearBien(d, {{A::IDC_CARACTER, u"Privativo"_qs}, {A::IDC_PORCTIT, u"100"_qs},
                                     {A::IDC_DESCRIPCION, u"TIENDA DE ULTRAMARINOS"_qs}, {A::IDC_VALDEC, u"15000"_qs},
                                     {A::IDC_REDUCCION, u"No"_qs}, {A::IDC_BIENES_AFECTOS, u"No"_qs},
                                     {A::IDC_SIGLA, u"Calle"_qs}, {A::IDC_NOMBREVIA, u"MAYOR"_qs},
                                     {A::IDC_NUMERO, u"3"_qs}, {A::IDC_PROVINCIA, u"VARDEL"_qs},
                                     {A::IDC_MUNICIPIO, u"VILLAMAYOR"_qs}, {A::IDC_CODPOSTAL, u"28001"_qs}});
}

// The contract's n-th heir as a beneficiary of that amount, staged.
void Beneficiario(QDialog& d, const QString& sImporte, int nHeredero)
{
    using S = CMtoSegurosDlg;
    Hijo<QAbstractButton>(d, S::IDC_BTN_ALTA_BENEF)->click();
    ElegirEntrada(d, S::IDC_BENEFICIARIO, nHeredero);
    Teclear(d, S::IDC_IMPORTE, sImporte);
    Hijo<QAbstractButton>(d, S::IDC_BTN_OK_BENEF)->click();
}

// A life-insurance contract added, its first heir a beneficiary of it.
void TeclearSeguro(QDialog& d)
{
    using S = CMtoSegurosDlg;
    Hijo<QAbstractButton>(d, IDC_BTN_ALTA)->click();
    auto* pFecha = Hijo<CDateTimeOptCtrl>(d, S::IDC_FECHA);
    pFecha->SetTime(QDateTime(QDate(2015, 6, 1), QTime()));
    pFecha->MostrarFecha();
    Teclear(d, S::IDC_COMPANIA, u"SEGUROS VARDEL"_qs);
    Teclear(d, S::IDC_POLIZA, u"P-100"_qs);
    Hijo<QAbstractButton>(d, S::IDC_GE)->click();
    Beneficiario(d, u"12000"_qs, 1);
}

const stVentanaFilas kUrbana{"CMtoBienUrbDlgKPW", IDC_BTN_OK_LISTA, IDC_BTN_CANCEL_LISTA};
const stVentanaFilas kRustica{"CMtoBienRustDlg", IDC_BTN_OK_LISTA, IDC_BTN_CANCEL_LISTA};
const stVentanaFilas kSeguros{"CMtoSegurosDlg"};

void Urbana(T& t)
{
    // The notice of a property without its cadastral reference is read and
    // accepted.
    EnLaVentana(t, [&t] { t.Pulsar(9614); }, kUrbana, &TeclearUrbana, [](QDialog& d) { d.accept(); });
}

void Rustica(T& t)
{
    EnLaVentana(t, [&t] { t.Pulsar(9964); }, kRustica, &TeclearRustica);
}

void Actividad(T& t)
{
    EnLaVentana(t, [&t] { t.Pulsar(9969); }, {"CMtoActividadesDlg"}, &TeclearActividad);
}

void Seguro(T& t)
{
    EnLaVentana(t, [&t] { t.Pulsar(9387); }, kSeguros, &TeclearSeguro);
}

// The contract the start stored given its second heir as a second
// beneficiary.
void OtroBeneficiario(T& t)
{
    EnLaVentana(t, [&t] { t.Pulsar(9387); }, kSeguros, [](QDialog& d) {
        SeleccionarFila(d, CMtoSegurosDlg::IDC_GRID, 1);
        Hijo<QAbstractButton>(d, IDC_BTN_MODIF)->click();
        Beneficiario(d, u"3000"_qs, 2);
    });
}

// A form 660 with a life-insurance contract stored through its window.
void HerenciaConSeguro(T& t)
{
    Herencia(t);
    EnPagina660<kPagina9>(t);
    EnLaVentana(t, [&t] { t.Pulsar(9387); }, kSeguros, &TeclearSeguro);
    Guardar(t);
}

// Form 651's other goods, from its nature-of-goods window: a painting.
void OtroBien651(T& t)
{
    using O = CMtoOtrosBienesDlg;
    using N = CNatBienesDlg;
    EnLaVentana(
        t, [&t] { t.Pulsar(miltra::IDC_BIENES); }, {"CMtoOtrosBienesDlg", IDC_BTN_OK_LISTA, IDC_BTN_CANCEL_LISTA},
        [](QDialog& d) {
            Hijo<QAbstractButton>(d, IDC_BTN_ALTA)->click();
            Teclear(d, O::IDC_PORCENTAJE, u"50"_qs);
            Teclear(d, O::IDC_DESCRIPCION, u"cuadro"_qs);
            Teclear(d, O::IDC_VALOR, u"800"_qs);
            Elegir(d, O::IDC_METALICO, u"No"_qs);
        },
        [](QDialog& d) {
            if (!Hijo<QCheckBox>(d, N::IDC_CHK_OTROS)->isChecked())
                Hijo<QCheckBox>(d, N::IDC_CHK_OTROS)->click();
            Hijo<QAbstractButton>(d, N::IDC_BTN_OTROS)->click();
            Hijo<QAbstractButton>(d, N::IDC_BTN_CONTINUAR)->click();
        });
}

// "Ajuar doméstico...": a carpet.
void Ajuar(T& t)
{
    using M = CMtoBienMoblrioDlg;
    EnLaVentana(t, [&t] { t.Accion("AjuarDomestico")->trigger(); },
                {"CMtoBienMoblrioDlg", IDC_BTN_OK_LISTA, IDC_BTN_CANCEL_LISTA}, [](QDialog& d) {
                    Hijo<QAbstractButton>(d, IDC_BTN_ALTA)->click();
                    Teclear(d, M::IDC_PORCENTAJE, u"100"_qs);
                    Teclear(d, M::IDC_DESCRIPCION, u"alfombra persa"_qs);
                    Teclear(d, M::IDC_VALDEC, u"900"_qs);
                });
}

// "Reducciones..." of form 651: the kinship reduction.
void Reduccion651(T& t)
{
    using R = CMtoReduccion;
    EnLaVentana(t, [&t] { t.Accion("Reducciones")->trigger(); },
                {"CMtoReduccion", R::IDC_BTN_OK, R::IDC_BTN_CANCEL, R::IDC_BTN_CERRAR_RED}, [](QDialog& d) {
                    Hijo<QAbstractButton>(d, R::IDC_BTN_ALTA_RED)->click();
                    Elegir(d, R::IDC_DESCRIPCION, u"REDUCCIÓN POR PARENTESCO"_qs);
                    Teclear(d, R::IDC_IMPORTE, u"250,5"_qs);
                });
}

const stVentanaFilas kParticipantes{"CMtoIntervDlg", CMtoIntervDlg::IDC_ACEPTAR, CMtoIntervDlg::IDC_CANCELAR,
                                    CMtoIntervDlg::IDC_CERRAR};

// The participants window from form 651's page: the presenter added.
void AltaParticipante651(T& t)
{
    EnLaVentana(
        t, [&t] { t.Pulsar(miltra::IDC_INTERV_SUJETO); }, kParticipantes,
        [](QDialog& d) {
            CFormaRellenada::TeclearParticipante(d, CONST_ROL_PRESENTADOR, "11111111H", "SOTO", "VIDAL", "EVA");
        },
        // The role window is answered by the typing itself.
        [](QDialog&) {});
}

// The participants window from form 651's page: the donor's first surname
// changed, and the address the book lacks typed.
void CambioParticipante651(T& t)
{
    using I = CMtoIntervDlg;
    EnLaVentana(t, [&t] { t.Pulsar(miltra::IDC_INTERV_SUJETO); }, kParticipantes, [](QDialog& d) {
        SeleccionarFila(d, I::IDC_REJILLA_DECL, 2);
        Hijo<QAbstractButton>(d, I::IDC_MODIFICAR)->click();
        Reteclear(d, I::IDC_APELLIDO1, u"GÓMEZ-ARIAS"_qs);
        Elegir(d, I::IDC_SIGLAS, u"Calle"_qs);
        Teclear(d, I::IDC_NOMBRE_VIA, u"MAYOR"_qs);
        Teclear(d, I::IDC_NUMERO, u"3"_qs);
        Teclear(d, I::IDC_CODPOSTAL, u"28001"_qs);
    });
}

// The gambling windows' lists, and a taxpayer in the participants book.
void ListasDeJuego(T& t)
{
    for (const auto& c : {std::array<const char*, 4>{"PRV", "CCAA", "28", "VARDEL"},
                          {"MQE", nullptr, "A", "ALTA"},
                          {"MAQ", nullptr, "C", "TIPO C"},
                          {"POB", nullptr, "01", "HASTA 5.000 HABITANTES"}})
        t.Concepto(c[0], c[1], c[2], c[3]);
    t.bd.Fila(QStringLiteral("PAINTERVIN"), {"CDINTERVIN", "DENIF", "DENOMBRE"},
              {QStringLiteral("000000901"), QStringLiteral("11111111H"), QStringLiteral("GARCIA#LOPEZ#JUAN")});
}

// "Máquinas...": a machine added in its data window, then "Aceptar" there,
// the statements it runs the sweep's; the data window left with
// "Cancelar" when it stays, then the machines' window.
void Maquina(T& t)
{
    using M = CMtoMaquinasDlg;
    using F = CDatosMaquinaDlg;
    CFallosContados fuera(false);
    CContestador contestador([&t](QDialog* d) {
        auto* pFicha = qobject_cast<F*>(d);
        if (!pFicha)
            return PulsarDesdeElBucle(*d, M::IDC_ALTA);
        TeclearMaquina(*pFicha, u"11111111H"_qs);
        auto* pMaquinas = qobject_cast<QDialog*>(pFicha->parentWidget());
        t.Aceptar(
            *pFicha,
            [pFicha] {
                CFallosContados dentro(true);
                Hijo<QAbstractButton>(*pFicha, F::IDC_ACEPTAR)->click();
            },
            [pFicha] { Hijo<QAbstractButton>(*pFicha, F::IDC_CANCELAR)->click(); });
        if (pMaquinas)
            QTimer::singleShot(1, pMaquinas, [pMaquinas] { pMaquinas->reject(); });
    });
    t.Accion("Maquinas")->trigger();
    EXPECT_EQ(contestador.m_aVistos, (QStringList{u"CMtoMaquinasDlg"_qs, u"CDatosMaquinaDlg"_qs}));
}

const stOrden kOrdenes[] = {
    {"GuardarNueva", "libCavrel.so", nullptr,
     [](T& t) {
         t.ventana->AccionNuevo(0)->trigger();
         Teclear620(t);
     },
     &Guardar},
    {"GuardarUnValor", "libCavrel.so", &Guardada<Teclear620>,
     [](T& t) {
         AbrirGuardada(t);
         Reteclear(*t.Pagina(), CCavrelP1View::IDC_MATRICULA, QStringLiteral("5678FGH"));
     },
     &Guardar},
    {"GuardarTrasBienes", "libMiltra.so", &Guardada<Rellenar651>,
     [](T& t) {
         AbrirGuardada(t);
         using O = CMtoOtrosBienesDlg;
         OtrosBienes651(t, {{{O::IDC_PORCENTAJE, QStringLiteral("50")}, {O::IDC_DESCRIPCION, QStringLiteral("cuadro")},
                             {O::IDC_VALOR, QStringLiteral("800")}, {O::IDC_METALICO, QStringLiteral("No")}}});
     },
     &Guardar},
    {"AbrirComoCopia", "libMiltra.so", &Donacion, nullptr,
     [](T& t) {
         EnLaListaDeAbrir(t, [](CAbrirDeclaracionDlg& d) {
             Hijo<QAbstractButton>(d, CAbrirDeclaracionDlg::IDC_ABRIR_COPIA)->click();
         });
     }},
    {"Eliminar", "libMiltra.so", &Donacion, nullptr,
     [](T& t) {
         EnLaListaDeAbrir(t, [](CAbrirDeclaracionDlg& d) {
             Hijo<QAbstractButton>(d, CAbrirDeclaracionDlg::IDC_ELIMINAR)->click();
             d.reject();
         });
     }},
    // Some 1,900 runs, in rows that each fit the suite's time.
    {"ImportarDeclaracion", "libMiltra.so",
     [](T& t) {
         Donacion(t);
         ASSERT_TRUE(CIntercambioDeclaracion(&t.bd.db()).Exportar(t.m_sCodigo, t.carpeta.filePath(u"651.xml"_qs)));
     },
     nullptr, [](T& t) { ConFicheros(t, "ImportarDeclaracion", {QStringLiteral("651.xml")}); }, {}, true, nullptr, {},
     4},
    {"GuardarTrasDatosXml", "libCavrel.so",
     [](T& t) {
         Guardada<Teclear620>(t);
         Escribir(t, QStringLiteral("620.xml"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Autoliquidacion620>\n"
                  "  <NumMatricula>9876KLM</NumMatricula>\n"
                  "  <Vehiculos><Potencia>12,50</Potencia><Cilindrada>1.598,00</Cilindrada>"
                  "<Bastidor>VSSZZZ6JZ1R000001</Bastidor></Vehiculos>\n"
                  "</Autoliquidacion620>\n");
     },
     [](T& t) {
         AbrirGuardada(t);
         ConFicheros(t, "ImportarDatosXml", {QStringLiteral("620.xml")});
     },
     &Guardar},
    {"CargarTablas", "libMiltra.so",
     [](T& t) {
         Escribir(t, QStringLiteral("oficinas.xml"),
                  "<PACONCOD><Row><CDCONCEP>ST</CDCONCEP><CDFILTRO>OL</CDFILTRO><CDCODIGO>28002</CDCODIGO>"
                  "<DEVALOR>OFICINA DE ALCORA</DEVALOR></Row><Row><CDCONCEP>NOT</CDCONCEP><CDCODIGO>7</CDCODIGO>"
                  "<DEVALOR>PÉREZ PÉREZ#JUAN</DEVALOR></Row></PACONCOD>");
         Escribir(t, QStringLiteral("fundamentos.xml"),
                  "<PA_FUNDAMENTOS>\n<Row><CDCONCEP>FEX</CDCONCEP><CDCODIGO>1</CDCODIGO>"
                  "<FEDESDE>25/12/2024 00:00:00</FEDESDE></Row>\n</PA_FUNDAMENTOS>");
     },
     nullptr,
     [](T& t) { ConFicheros(t, "CargarTablas", {QStringLiteral("oficinas.xml"), QStringLiteral("fundamentos.xml")}); },
     {{QStringLiteral("PACONCOD")}, {QStringLiteral("PA_FUNDAMENTOS")}}},
    {"AltaParticipante", "libMiltra.so", &Donacion, &AbrirGuardada, &AltaParticipante651},
    {"CambioParticipante", "libMiltra.so", &Donacion, &AbrirGuardada, &CambioParticipante651},
    {"AceptarOtroBien", "libMiltra.so", &Guardada<Rellenar651>, &AbrirGuardada, &OtroBien651},
    {"Reducciones651", "libMiltra.so", &Donacion, &AbrirGuardada, &Reduccion651},
    {"AjuarDomestico", "libSorvik.so", &Guardada<Rellenar650>, &AbrirGuardada, &Ajuar},
    {"AceptarUrbana", "libPelvan.so", &Herencia, &EnPagina660<kPagina2A>, &Urbana},
    {"AceptarRustica", "libPelvan.so", &Herencia, &EnPagina660<kPagina3A>, &Rustica},
    {"AceptarActividad", "libPelvan.so", &Herencia, &EnPagina660<kPagina4>, &Actividad},
    {"AceptarSeguro", "libPelvan.so", &Herencia, &EnPagina660<kPagina9>, &Seguro},
    {"AceptarBeneficiario", "libPelvan.so", &HerenciaConSeguro, &EnPagina660<kPagina9>, &OtroBeneficiario},
    // The authorization's date as typed carries the time of day it was typed.
    {"Maquinas", "libCavrel.so", &ListasDeJuego, nullptr, &Maquina, {}, false, nullptr, {QStringLiteral("FECAUTSO")}},
    {"DocumentosYFicheros", "libCavrel.so", &Guardada<Teclear620>, &AbrirGuardada, &Documentos},
    {"LibroDeEstablecimientos", "libCavrel.so",
     [](T& t) {
         t.Concepto("LOC", nullptr, "HO", "HOSTELERIA");
         // The book holds one already: the new one takes the next code.
         t.bd.Fila(QStringLiteral("FUESTABLECIMIENTOS"),
                   {"CDESTABL", "CDTIPO", "DENUMLOCAL", "DENOMBRE", "CDPROVIN", "CDMUNICI", "CDSIGLAS", "DENOMVIA",
                    "DENUMERO", "DECODPOS"},
                   {QStringLiteral("000000001"), QStringLiteral("HO"), QStringLiteral("000003"),
                    QStringLiteral("CAFÉ LUNA"), QStringLiteral("28"), QStringLiteral("079"), QStringLiteral("CL"),
                    QStringLiteral("SOL"), QStringLiteral("2"), QStringLiteral("28001")});
     },
     nullptr, &Establecimiento},
    {"ConexionInternet", "libCavrel.so", nullptr, nullptr, &ConexionInternet},
    // The draft as its page stores it: what the page works out as it opens
    // is stored by the generation's first save, which stays when a later
    // step fails.
    {"Generar650", "libPelvan.so", &Borrador650,
     [](T& t) {
         AbrirGuardada(t);
         Guardar(t);
     },
     &Generar, {}, false, "libSorvik.so"},
    // The declaration generated with a form-650 draft for each heir; some
    // 1,800 runs, in rows that each fit the suite's time.
    {"Generar660", "libPelvan.so", &Generable<Rellenar660ConDosHijos>, &AbrirGuardada, &Generar, {}, false,
     "libSorvik.so", {}, 6},
    {"Generar651", "libMiltra.so", &Generable<RellenarGenerable651>, &AbrirGuardada, &Generar},
    {"Generar620", "libCavrel.so",
     [](T& t) {
         ListasDeVehiculos620(t);
         Generable<RellenarGenerable620>(t);
     },
     &AbrirGuardada, &Generar},
    // Two taxpayers: a declaration of its own for the second. A new
    // declaration's usufructuary is born, until told, when it is made. The
    // codes the service issued are stored on their own before the rest: a
    // generation that fails after them keeps them for the next one.
    {"Generar601", "libDorsen.so", &Generable<RellenarGenerable601>, &AbrirGuardada, &Generar,
     {{QStringLiteral("FUCODEMITIDOS")}}, false, nullptr, {QStringLiteral("FECNACIM")}, 6},
};

// The program's first start on a database that is not there yet, which it
// creates and opens; its messages answered as the user answers them.
class CPrimerArranque : public IOrdenConFallos
{
public:
    void Preparar() override
    {
        m_pPrograma.reset();
        QDir(m_carpeta.filePath(QStringLiteral("BD"))).removeRecursively();
        m_aMensajes.clear();
        m_pPrograma = std::make_unique<CPlorinApp>(RutaBase());
    }
    void Ejecutar() override
    {
        QTimer respuestas;
        QObject::connect(&respuestas, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* caja = qobject_cast<QMessageBox*>(w); caja && caja->isVisible()) {
                    m_aMensajes << caja->text();
                    caja->accept();
                }
        });
        respuestas.start(5);
        m_pPrograma->AbrirBaseDatos();
    }
    QString RutaBase() const override { return m_carpeta.filePath(QStringLiteral("BD/BDUsuario.db")); }
    CDaoDatabase* Conexion() const override { return m_pPrograma->m_pDB; }
    QStringList Mensajes() const override { return m_aMensajes; }
    QStringList Estado() const override
    {
        return {m_pPrograma->m_pDB ? QStringLiteral("con base de datos") : QStringLiteral("sin base de datos")};
    }
    QStringList Ventanas() const override { return {}; }

private:
    QTemporaryDir m_carpeta;
    std::unique_ptr<CPlorinApp> m_pPrograma;
    QStringList m_aMensajes;
};

// A row of the table: a command, and the program it is given in; the part
// of its sweep the row runs.
struct stFila
{
    std::string sNombre;
    std::function<std::unique_ptr<IOrdenConFallos>()> crear;
    stParteBarrido parte = {};
};
void PrintTo(const stFila& fila, std::ostream* os)
{
    *os << fila.sNombre;
}

std::vector<stFila> Casos()
{
    std::vector<stFila> filas;
    for (const stOrden& orden : kOrdenes) {
        const auto crear = [&orden]() -> std::unique_ptr<IOrdenConFallos> {
            auto pPrograma = std::make_unique<CProgramaFallos>(orden);
            pPrograma->Iniciar();
            return pPrograma;
        };
        if (orden.nPartes == 1) {
            filas.push_back({orden.szNombre, crear});
            continue;
        }
        for (int nParte = 1; nParte <= orden.nPartes; ++nParte) {
            const QString sNombre = QStringLiteral("%1_%2de%3").arg(orden.szNombre).arg(nParte).arg(orden.nPartes);
            filas.push_back({sNombre.toStdString(), crear, {nParte, orden.nPartes}});
        }
    }
    filas.push_back({"PrimerArranque", [] { return std::make_unique<CPrimerArranque>(); }});
    return filas;
}

struct FallosEnElPrograma : ::testing::TestWithParam<stFila>
{
};

void Informar(const std::string& sOrden, int nFallos)
{
    ::testing::Test::RecordProperty("fallos", nFallos);
    std::cout << "[ fallos ] " << sOrden << ": " << nFallos << " injected\n";
}

} // namespace

TEST_P(FallosEnElPrograma, CadaSentenciaQueFallaDejaLaBaseEnteraYLoDiceUnaVez)
{
    const std::unique_ptr<IOrdenConFallos> pOrden = GetParam().crear();
    Informar(GetParam().sNombre, BarrerFallos(*pOrden, TodosLosTiposFallo(), GetParam().parte));
}

INSTANTIATE_TEST_SUITE_P(Ordenes, FallosEnElPrograma, ::testing::ValuesIn(Casos()),
                         [](const ::testing::TestParamInfo<stFila>& info) { return info.param.sNombre; });
