#pragma once

#include "pelvanprueba.h"

#include <QStringList>
#include <initializer_list>
#include <utility>

// Payloads are written out field by field: "#" separates fields and closes a
// payload, "[" "]" enclose a list, ";" goes before each row past the first.

inline QString Campos(const QStringList& campos)
{
    return campos.join(u'#');
}
inline QString Vacios(int n)
{
    return QString(n, u'#');
}

// A new ordinary declaration whose boxes and participants a payload test
// sets.
class CPelvanPDF417Test : public CPelvanTest
{
protected:
    // The document, whose current page a test may change.
    class CDocumento : public CPelvan
    {
    public:
        using CPelvan::CambiarVista;
    };

    CPelvanPDF417Test() { EXPECT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString())); }

    QString Cabecera() { return doc.GenerarCodigoPDF417(); }

    void Casillas(int pagina, std::initializer_list<std::pair<int, const char*>> casillas)
    {
        for (const auto& [casilla, valor] : casillas)
            doc.SetCasilla(casilla, pagina, QString::fromUtf8(valor));
    }

    // A participant of the declaration with its stored name.
    void Interviniente(const char* rol, const char* nif, const char* nombre)
    {
        const int orden = ++m_nParticipantes;
        bd.Fila(QStringLiteral("PAINTERVIN"), {"CDINTERVIN", "CDDECLAR", "CDROL", "DENIF", "DENOMBRE", "NUMORDEN"},
                {QStringLiteral("I%1").arg(orden), doc.GetCodDeclar(), QString::fromUtf8(rol),
                 QString::fromUtf8(nif), QString::fromUtf8(nombre), orden});
    }

    CDocumento doc;
    int m_nParticipantes = 0;
};
