#include "form651/miltradoc.h"

#include "database/intervset.h"
#include "database/participantesdeclaracion.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"

#include <array>
#include <optional>

// The PDF417 payloads: page 1 carries the whole self-assessment, an annex
// page its goods and debts, any other page the header alone. Every value
// from a box, a participant's record or a code list is cleaned of the
// characters that would break the fields.

namespace {

const QString kTipoPagina1 = QStringLiteral("1");
const QString kTipoAnexo = QStringLiteral("A");
const QString kConceptoSituacion = QStringLiteral("SIT");

// The code lists a field's code is described in.
enum class Lista { Oficinas, Siglas, Provincias, Municipios, TiposBien, Situaciones, GAN, CLC, OTR, EXP, DED };

// The three people of page 1, by their NIF and name boxes.
enum class Persona { SujetoPasivo, Donante, Presentador };
struct CCasillasPersona
{
    int nNif;
    int nNombre;
};
constexpr CCasillasPersona kCasillasPersona[] = {{1, 2}, {19, 20}, {67, 68}};

// Where a field of page 1 comes from.
enum class Fuente {
    Literal,
    Casilla,
    // Box 424, from page 1 and as it stands.
    CasillaSinLimpiar,
    // The code of the box described in its list; a municipality in the
    // list of the province in nClave.
    Descripcion,
    // Boxes 291, 292 and 293 joined by "/"; with FechaDocumento only for a
    // public document.
    FechaDonacion,
    FechaDocumento,
    // The kinship group of the box as its digit.
    Grupo,
    // The last character of the box.
    UltimoCaracter,
    // Part nParte (0 to 2) of a person's name.
    Nombre,
    // A column of a person's participant record, or its description.
    Columna,
    DescripcionColumna,
    // The paired code of the reduction of box 601.
    CodigoTarko,
};

struct CCampo
{
    Fuente fuente;
    int nCasilla = -1;
    Lista lista = Lista::Oficinas;
    int nClave = -1;
    Persona persona = Persona::SujetoPasivo;
    int nParte = 0;
    QString CIntervSet::*pColumna = nullptr;
    const char* sLiteral = nullptr;
};

CCampo literal(const char* s)
{
    return {Fuente::Literal, -1, Lista::Oficinas, -1, Persona::SujetoPasivo, 0, nullptr, s};
}
CCampo casilla(int n)
{
    return {Fuente::Casilla, n};
}
CCampo descripcion(int n, Lista lista, int nProvincia = -1)
{
    return {Fuente::Descripcion, n, lista, nProvincia};
}
CCampo nombre(Persona persona, int nParte)
{
    return {Fuente::Nombre, -1, Lista::Oficinas, -1, persona, nParte};
}
CCampo columna(Persona persona, QString CIntervSet::*pColumna)
{
    return {Fuente::Columna, -1, Lista::Oficinas, -1, persona, 0, pColumna};
}
CCampo descripcionColumna(Persona persona, QString CIntervSet::*pColumna, Lista lista)
{
    return {Fuente::DescripcionColumna, -1, lista, -1, persona, 0, pColumna};
}
CCampo fuente(Fuente f, int n = -1)
{
    return {f, n};
}

// `n` empty fields.
QList<CCampo> vacios(int n)
{
    return QList<CCampo>(n, literal(""));
}

// The 131 fields of page 1 after the literal "0", with the 17 of the
// presenter between fields 126 and 127.
const QList<CCampo>& CamposPagina1()
{
    static const QList<CCampo> campos = [] {
        QList<CCampo> c = {
            casilla(0), descripcion(0, Lista::Oficinas), fuente(Fuente::FechaDonacion),
            // The taxpayer.
            casilla(1), nombre(Persona::SujetoPasivo, 0), nombre(Persona::SujetoPasivo, 1),
            nombre(Persona::SujetoPasivo, 2), casilla(5), descripcion(5, Lista::Siglas), casilla(6), casilla(7),
            casilla(9), casilla(10), casilla(11), casilla(14), casilla(3), descripcion(3, Lista::Provincias),
            casilla(4), descripcion(4, Lista::Municipios, 3), casilla(12), casilla(15), casilla(16), casilla(413),
            fuente(Fuente::Grupo, 17), fuente(Fuente::Grupo, 414), fuente(Fuente::UltimoCaracter, 18), literal("N")};
        c << vacios(21);
        c << QList<CCampo>{
            // The document.
            casilla(288), casilla(289), casilla(416), casilla(300), casilla(422), fuente(Fuente::FechaDocumento),
            casilla(302), casilla(417),
            // The donor.
            casilla(19), nombre(Persona::Donante, 0), nombre(Persona::Donante, 1), nombre(Persona::Donante, 2),
            casilla(31), casilla(23), descripcion(23, Lista::Siglas), casilla(24), casilla(25), casilla(27),
            casilla(28), casilla(29), columna(Persona::Donante, &CIntervSet::m_DETLF), casilla(21),
            descripcion(21, Lista::Provincias), casilla(22), descripcion(22, Lista::Municipios, 21), casilla(30),
            literal("N")};
        c << vacios(18);
        // The liquidation.
        for (int n : {303, 304, 47, 48, 50, 308, 309, 52, 415, 97, 87, 99, 88, 89, 53, 54, 55, 41, 305, 42, 306, 307})
            c << casilla(n);
        c << fuente(Fuente::CasillaSinLimpiar, 424);
        for (int n : {38, 56, 60, 59, 62, 63, 64, 310, 311, 66})
            c << casilla(n);
        return c;
    }();
    return campos;
}

const QList<CCampo>& CamposPresentador()
{
    static const QList<CCampo> campos = {
        casilla(67),
        nombre(Persona::Presentador, 0),
        nombre(Persona::Presentador, 1),
        nombre(Persona::Presentador, 2),
        columna(Persona::Presentador, &CIntervSet::m_CDSIGLAS),
        descripcionColumna(Persona::Presentador, &CIntervSet::m_CDSIGLAS, Lista::Siglas),
        columna(Persona::Presentador, &CIntervSet::m_DENOMVIA),
        columna(Persona::Presentador, &CIntervSet::m_DENUMERO),
        columna(Persona::Presentador, &CIntervSet::m_DEESCALE),
        columna(Persona::Presentador, &CIntervSet::m_DEPISO),
        columna(Persona::Presentador, &CIntervSet::m_DEPUERTA),
        columna(Persona::Presentador, &CIntervSet::m_DETLF),
        columna(Persona::Presentador, &CIntervSet::m_CDPROVIN),
        descripcionColumna(Persona::Presentador, &CIntervSet::m_CDPROVIN, Lista::Provincias),
        columna(Persona::Presentador, &CIntervSet::m_CDMUNICI),
        descripcionColumna(Persona::Presentador, &CIntervSet::m_CDMUNICI, Lista::Municipios),
        columna(Persona::Presentador, &CIntervSet::m_DECODPOS),
    };
    return campos;
}

const QList<CCampo>& CamposFirma()
{
    static const QList<CCampo> campos = {casilla(297), casilla(294), casilla(295), casilla(296),
                                         fuente(Fuente::CodigoTarko, 601)};
    return campos;
}

// A field of an annex item: a box, or the description of the code of a
// box, in each slot of its section; a municipality is described in the
// list of the province box of the same slot.
struct CCampoAnexo
{
    QList<int> casillas;
    bool bDescripcion = false;
    Lista lista = Lista::Oficinas;
    QList<int> provincias = {};
};

struct CSeccionAnexo
{
    int nPlazas;
    QList<CCampoAnexo> campos;
};

// Boxes n, n+1, ... of the slots.
QList<int> serie(int n, int nPlazas)
{
    QList<int> casillas;
    for (int k = 0; k < nPlazas; ++k)
        casillas << n + k;
    return casillas;
}

const QList<CSeccionAnexo>& SeccionesAnexo()
{
    static const QList<CSeccionAnexo> secciones = [] {
        const auto urbana = [](int n) { return CCampoAnexo{serie(n, 2)}; };
        const QList<int> provinciasUrbanas = {199, 284};
        const QList<int> municipiosUrbanos = {147, 286};
        CSeccionAnexo urbanos{2,
                              {urbana(315),
                               {serie(315, 2), true, Lista::Siglas},
                               urbana(143),
                               urbana(335),
                               urbana(344),
                               urbana(342),
                               urbana(332),
                               urbana(326),
                               urbana(337),
                               {provinciasUrbanas},
                               {provinciasUrbanas, true, Lista::Provincias},
                               {municipiosUrbanos},
                               {municipiosUrbanos, true, Lista::Municipios, provinciasUrbanas},
                               urbana(359),
                               urbana(255),
                               {serie(255, 2), true, Lista::TiposBien},
                               urbana(320),
                               urbana(122),
                               urbana(323),
                               {serie(323, 2), true, Lista::Situaciones}}};
        for (int n : {217, 328, 361, 363, 346, 348, 350, 355, 357, 409, 259})
            urbanos.campos << urbana(n);

        const auto rustica = [](int n) { return CCampoAnexo{{n}}; };
        const auto describe = [](int n, Lista lista) { return CCampoAnexo{{n}, true, lista}; };
        CSeccionAnexo rusticos{1,
                               {rustica(285), describe(285, Lista::Provincias), rustica(287),
                                {{287}, true, Lista::Municipios, {285}}, rustica(145), rustica(331), rustica(334),
                                rustica(322), rustica(314), describe(314, Lista::GAN), rustica(411),
                                describe(411, Lista::CLC), rustica(412), describe(412, Lista::OTR), rustica(257),
                                describe(257, Lista::TiposBien), rustica(325), describe(325, Lista::EXP),
                                rustica(219), rustica(330), rustica(317), rustica(319), rustica(318), rustica(261)}};

        CSeccionAnexo otros{9, {}};
        for (int n : {365, 398, 501, 376, 621})
            otros.campos << CCampoAnexo{serie(n, 9)};

        const QList<int> tiposDeuda = {352, 353, 354, 420, 421};
        CSeccionAnexo deudas{5,
                             {{tiposDeuda}, {tiposDeuda, true, Lista::DED}, {{339, 340, 341, 418, 419}}}};
        return QList<CSeccionAnexo>{urbanos, rusticos, otros, deudas};
    }();
    return secciones;
}

// The kinship group as its digit; empty for any other text.
QString DigitoGrupo(const QString& sGrupo)
{
    static const QStringList kGrupos = {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"),
                                        QStringLiteral("IV")};
    const qsizetype i = kGrupos.indexOf(sGrupo);
    return i < 0 ? QString() : QString::number(i + 1);
}

// The lists of the document a payload describes codes in, with two of its
// own: the asset types of every "TBI" concept, whatever the mode the
// declaration was opened in, so that the payload checked at generation is
// the one printed later; and the situations.
struct CListasPDF417
{
    QStringList aCodTiposBien, aDesTiposBien;
    QStringList aCodSituaciones, aDesSituaciones;
};

// The document's lists of each kind, codes and descriptions.
struct CListaDocumento
{
    Lista lista;
    CLectorLista<CMiltraDoc> pCodigos;
    CLectorLista<CMiltraDoc> pDescripciones;
};
const CListaDocumento kListasDocumento[] = {
    {Lista::Oficinas, LectorMiltra<&CMiltraDoc::GetCodServTerr>, LectorMiltra<&CMiltraDoc::GetNomServTerr>},
    {Lista::Siglas, LectorMiltra<&CMiltraDoc::GetCodSiglas>, LectorMiltra<&CMiltraDoc::GetNomSiglas>},
    {Lista::Provincias, LectorMiltra<&CMiltraDoc::GetCodProvincias>, LectorMiltra<&CMiltraDoc::GetNomProvincias>},
    {Lista::Municipios, LectorMiltra<&CMiltraDoc::GetCodMunicipios>, LectorMiltra<&CMiltraDoc::GetNomMunicipios>},
    {Lista::GAN, LectorMiltra<&CMiltraDoc::m_aCodGAN>, LectorMiltra<&CMiltraDoc::m_aDesGAN>},
    {Lista::CLC, LectorMiltra<&CMiltraDoc::GetCodCLC>, LectorMiltra<&CMiltraDoc::GetNomCLC>},
    {Lista::OTR, LectorMiltra<&CMiltraDoc::m_aCodOTR>, LectorMiltra<&CMiltraDoc::m_aDesOTR>},
    {Lista::EXP, LectorMiltra<&CMiltraDoc::m_aCodEXP>, LectorMiltra<&CMiltraDoc::m_aDesEXP>},
    {Lista::DED, LectorMiltra<&CMiltraDoc::m_aCodDED>, LectorMiltra<&CMiltraDoc::m_aDesDED>},
};

// The description of a code; a municipality in the list of `sProvincia`'s
// code, which becomes the document's municipality list.
QString Describir(CMiltraDoc& doc, Lista lista, const QString& sCodigo, const QString& sProvincia,
                  const CListasPDF417& propias)
{
    if (lista == Lista::TiposBien)
        return TraducirCodigo(sCodigo, propias.aCodTiposBien, propias.aDesTiposBien);
    if (lista == Lista::Situaciones)
        return TraducirCodigo(sCodigo, propias.aCodSituaciones, propias.aDesSituaciones);
    if (lista == Lista::Municipios)
        doc.IniMunicipios(sProvincia, true);
    for (const CListaDocumento& l : kListasDocumento)
        if (l.lista == lista)
            return TraducirCodigo(sCodigo, l.pCodigos(doc), l.pDescripciones(doc));
    return QString();
}

} // namespace

QString CMiltraDoc::GenerarCodigoPDF417(int nPagina)
{
    const QString sTipo = GetPagina(nPagina).sTipoPag;
    QString sCodigo = CTesalDoc::GenerarCodigoPDF417();
    if (sTipo == kTipoPagina1)
        sCodigo += CodigoPDF417Pagina1(nPagina);
    else if (sTipo == kTipoAnexo)
        sCodigo += CodigoPDF417Anexo(nPagina);
    return sCodigo;
}

QString CMiltraDoc::CodigoPDF417Pagina1(int nPagina)
{
    const auto caja = [&](int nCasilla) { return GetCasilla(nCasilla, nPagina); };
    const auto limpia = [&](const QString& sTexto) { return EliminarCaracteresEspeciales(sTexto); };
    // Page 1 describes no asset type nor situation.
    const CListasPDF417 propias;

    // One lookup serves the three people, each found when its first field
    // comes; a person the declaration does not hold reads as empty.
    CParticipantesDeclaracion participantes(GetDatabase(), GetCodDeclar());
    const CIntervSet& fila = *participantes.m_pIntervSet;
    std::optional<Persona> localizada;
    bool bEncontrada = false;
    std::array<QString, 3> partes;
    const auto localizar = [&](Persona persona) {
        if (localizada == persona)
            return;
        localizada = persona;
        const auto [nNif, nNombre] = kCasillasPersona[int(persona)];
        const QString sNif = caja(nNif);
        bEncontrada = !sNif.isEmpty() && !participantes.LocalizarIntervinienteDecl(sNif, caja(nNombre)).isEmpty();
        partes = {};
        if (!Tratar_como_NIF(sNif))
            partes[0] = caja(nNombre);
        else if (bEncontrada)
            ExtraerCadBD(fila.m_DENOMBRE, partes[0], partes[1], partes[2]);
    };
    const auto columnaDe = [&](const CCampo& campo) {
        localizar(campo.persona);
        return bEncontrada ? fila.*campo.pColumna : QString();
    };
    const auto fecha = [&] { return limpia(caja(291)) + u'/' + limpia(caja(292)) + u'/' + limpia(caja(293)); };

    const auto texto = [&](const CCampo& campo) -> QString {
        switch (campo.fuente) {
        case Fuente::Literal:
            return QLatin1String(campo.sLiteral);
        case Fuente::Casilla:
            return limpia(caja(campo.nCasilla));
        case Fuente::CasillaSinLimpiar:
            return Casilla(campo.nCasilla);
        case Fuente::Descripcion:
            return limpia(Describir(*this, campo.lista, caja(campo.nCasilla),
                                    campo.nClave < 0 ? QString() : caja(campo.nClave), propias));
        case Fuente::FechaDonacion:
            return fecha();
        case Fuente::FechaDocumento:
            return caja(289) == CONST_SI ? fecha() : QString();
        case Fuente::Grupo:
            return DigitoGrupo(caja(campo.nCasilla));
        case Fuente::UltimoCaracter:
            return limpia(caja(campo.nCasilla).right(1));
        case Fuente::Nombre:
            localizar(campo.persona);
            return limpia(partes[campo.nParte]);
        case Fuente::Columna:
            return limpia(columnaDe(campo));
        case Fuente::DescripcionColumna: {
            const QString sCodigo = columnaDe(campo);
            const QString sProvincia = bEncontrada ? fila.m_CDPROVIN : QString();
            return limpia(Describir(*this, campo.lista, sCodigo, sProvincia, propias));
        }
        case Fuente::CodigoTarko:
            return limpia(CodReduccMelfotoTarko(caja(campo.nCasilla)));
        }
        return QString();
    };

    QList<const CCampo*> campos;
    for (const CCampo& campo : CamposPagina1())
        campos << &campo;
    if (!caja(67).isEmpty())
        for (const CCampo& campo : CamposPresentador())
            campos << &campo;
    for (const CCampo& campo : CamposFirma())
        campos << &campo;

    QString sCodigo = QStringLiteral("0") + GetSepCampo();
    for (qsizetype i = 0; i < campos.size(); ++i)
        sCodigo += texto(*campos.at(i)) + (i + 1 < campos.size() ? GetSepCampo() : GetSepFinFin());
    return sCodigo;
}

QString CMiltraDoc::CodigoPDF417Anexo(int nPagina)
{
    CListasPDF417 propias;
    Recoger_Tipo_Bien_de_la_BASE_DATOS(false, propias.aCodTiposBien, propias.aDesTiposBien);
    IniConceptos(propias.aCodSituaciones, propias.aDesSituaciones, kConceptoSituacion, QString(), false, true,
                 QString(), false, QString(), QString(), false);

    QString sCodigo = QStringLiteral("1") + GetSepCampo();
    for (const CSeccionAnexo& seccion : SeccionesAnexo()) {
        sCodigo += GetSepInicio();
        for (int nPlaza = 0; nPlaza < seccion.nPlazas; ++nPlaza) {
            if (GetCasilla(seccion.campos.first().casillas.at(nPlaza), nPagina).isEmpty())
                continue;
            if (nPlaza > 0)
                sCodigo += GetSepSubcampo();
            QStringList aCampos;
            for (const CCampoAnexo& campo : seccion.campos) {
                const QString sValor = GetCasilla(campo.casillas.at(nPlaza), nPagina);
                if (!campo.bDescripcion) {
                    aCampos << EliminarCaracteresEspeciales(sValor);
                    continue;
                }
                const QString sProvincia =
                    campo.provincias.isEmpty() ? QString() : GetCasilla(campo.provincias.at(nPlaza), nPagina);
                aCampos << EliminarCaracteresEspeciales(Describir(*this, campo.lista, sValor, sProvincia, propias));
            }
            sCodigo += aCampos.join(GetSepCampo());
        }
        sCodigo += GetSepFin() + GetSepCampo();
    }
    return sCodigo + GetSepFinFin();
}
