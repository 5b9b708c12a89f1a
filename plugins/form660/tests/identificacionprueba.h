#pragma once

#include "dialogosprueba.h"
#include "vistasprueba.h"

#include "form660/pelvanp10view.h"
#include "form660/pelvanp1view.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "view/controles/edittrans.h"

#include <QAbstractButton>
#include <QDate>
#include <QDateTime>
#include <QDateTimeEdit>

// What the event loop has to do now: the actions a handler queues for when
// the event it answers is over, and the ones those queue.
inline void ProcesarEventos()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Pages 1 and 10 in a form window over a new ordinary declaration: the
// municipalities of four provinces, with the liquidating office of the
// deceased's, and its participants written as the participants dialog
// writes them.
class CIdentificacionTest : public CVistasPelvanTest
{
protected:
    CIdentificacionTest()
    {
        for (const auto& [provincia, codigo, nombre] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"08", "019", "BARCELONA"}, {"41", "091", "SEVILLA"}})
            bd.Fila(QStringLiteral("PACONCOD"), {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR"},
                    {QStringLiteral("MUN"), QString::fromLatin1(provincia), QString::fromLatin1(codigo),
                     QString::fromLatin1(nombre)});
        bd.Sql(QStringLiteral("UPDATE PACONCOD SET DEOBSERV = 'L079' WHERE CDCONCEP = 'MUN' AND CDCODIGO = '079'"));
    }

    CPelvanP1View* P1(int k = 0) const { return static_cast<CPelvanP1View*>(Vista(Pagina(Pelvan::kPagina1, k))); }
    CPelvanP10View* P10(int k = 0) const
    {
        return static_cast<CPelvanP10View*>(Vista(Pagina(Pelvan::kPagina10, k)));
    }
    // Shows the page again from another one, as the user comes back to it;
    // `mientras` runs while the other one is shown.
    void MostrarDeNuevo(int nPagina, const std::function<void()>& mientras = {})
    {
        const int nOtra = Pagina(Pelvan::kPagina2A);
        Mostrar(nPagina == nOtra ? 0 : nOtra);
        if (mientras)
            mientras();
        Mostrar(nPagina);
    }
    QString Casilla(int nCasilla, int nPagina = 0) const { return doc.GetCasilla(nCasilla, nPagina); }
    bool Marcada(const CPelvanView* pVista, int nId) const
    {
        return pVista->Control<QAbstractButton>(nId)->isChecked();
    }
    // The texts of the messages shown from the k-th on.
    QStringList Mensajes(qsizetype k = 0) const
    {
        QStringList textos;
        for (qsizetype i = k; i < app.m_mensajes.size(); ++i)
            textos << app.m_mensajes[i].texto;
        return textos;
    }

    // A participant of the declaration.
    void Participante(const QString& sRol, const QString& sNif, const QString& sNombre, int nOrden,
                      const QMap<QString, QVariant>& otras = {})
    {
        ParticipanteDeclaracion(bd, doc.GetCodDeclar(), ++m_nCodigo, sRol, sNif, sNombre, nOrden, otras);
    }
    // A taxpayer "NIF" named "APELLIDO#NIF#NOMBRE", shown "APELLIDO NIF NOMBRE".
    void SujetoPasivo(const QString& sNif, int nOrden, const QString& sTitulo = QStringLiteral("H"),
                      const QString& sParentesco = QStringLiteral("HI"), const QMap<QString, QVariant>& otras = {})
    {
        SujetoPasivoDeclaracion(bd, doc.GetCodDeclar(), ++m_nCodigo, sNif, Nombre(sNif), nOrden, sTitulo, sParentesco,
                                otras);
    }
    static QString Nombre(const QString& sNif) { return QStringLiteral("APELLIDO#") + sNif + QStringLiteral("#NOMBRE"); }
    static QString NombreMostrado(const QString& sNif)
    {
        return QStringLiteral("APELLIDO ") + sNif + QStringLiteral(" NOMBRE");
    }
    // The participants written into the pages, as the participants dialog
    // confirmed would have them written.
    void Intervinientes()
    {
        doc.InicializarDatosIntervinientes();
        doc.RefrescarPagina();
    }

    // The estate the heirs share, as the document computes it from the
    // declaration's goods: other goods of that value, whose household
    // goods the cadastral value leaves at nothing.
    void Caudal(double dValor)
    {
        Fila("FUBIEOBD", 1, {{"CDCARACTER", "P"}, {"DEPORTIT", 100.0}, {"DEDESC", "JOYAS"}, {"DEVALDEC", dValor}});
        doc.InicializarDatosAnexo5();
        doc.CalcularTotalesAnexo5();
        doc.SetCasilla(8005, Pagina(Pelvan::kPagina8), Double2Currency(dValor, 2, true, false));
        doc.ActualizarPagina();
    }
    // The page shown loaded again in the order its showing runs: the boxes,
    // then the mode.
    void Recargar(CPelvanView* pVista)
    {
        pVista->CargarDatos();
        pVista->ModoEdicion();
    }

    // Someone else saves the declaration after this document read it.
    void OtroUsuarioGuarda()
    {
        ASSERT_TRUE(doc.SalvarDatos());
        bd.Sql(QStringLiteral("UPDATE FUDECLAR SET FETIMESTAMP = '2030-01-01 00:00:00' WHERE CDDECLAR = ?"),
               {doc.GetCodDeclar()});
    }

private:
    int m_nCodigo = 0;
};
