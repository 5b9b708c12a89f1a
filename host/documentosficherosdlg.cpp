/*
 * Shows a declaration's documents and files in two grids and saves each grid as a whole list. The
 * constructor builds the dialog and calls Leer, which fills the grids; from then on they hold the
 * only copy of the user's changes. On accept, ComprobarCeldas checks the cells and Escribir then
 * deletes the stored rows and inserts the grids' rows in their place. The column enum, kCabeceras
 * and kColumnasTexto share one order, on which reading, checking and writing all rely.
 */
#include "documentosficherosdlg.h"

#include "dialogosfichero.h"
#include "textoshost.h"

#include "database/documentossets.h"
#include "database/dao/daodatabase.h"
#include "database/excepciondao.h"
#include "dialogs/assets/guardiatimestamp.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// What a text column of the tables holds.
constexpr qsizetype kLongitudTexto = 255;

const char* const kCabeceras[] = {"Modelo", "Ejercicio", "Mes", "NIF declarante", "NIF declarado", "Denominación",
                                  "Tipo", "Descripción", "Nº documento", "Importe"};
// Checks the count only: a heading moved without its COL_ value still compiles, but labels the
// wrong column.
static_assert(std::size(kCabeceras) == CDocumentosFicherosDlg::NUM_COLUMNAS);

// The document's text columns, in grid order up to the amount.
QString CDocumentosSet::* const kColumnasTexto[] = {
    &CDocumentosSet::m_CDMODELO,      &CDocumentosSet::m_EJERCICIO,    &CDocumentosSet::m_MES,
    &CDocumentosSet::m_NIFDECLARANTE, &CDocumentosSet::m_NIFDECLARADO, &CDocumentosSet::m_DENOMINACION,
    &CDocumentosSet::m_TIPO,          &CDocumentosSet::m_DESCRIPCION,  &CDocumentosSet::m_NUMDOCUMENTO,
};
// The text columns are 0 to 8, so any index below COL_IMPORTE (9) is valid here; the amount is
// left out because it is a number that can be null.
static_assert(std::size(kColumnasTexto) == CDocumentosFicherosDlg::COL_IMPORTE);

const QString kColumnaDeclaracion = QStringLiteral("CDDECLAR");

// An amount as the user types it: "1.234,56", "1234,56"; empty for none.
std::optional<double> LeerImporte(const QString& sTexto, bool& bValido)
{
    // Dots must split the whole part into threes and a comma starts the decimals: "1.234,56" and
    // "-1234,5" match, "12.34" and "1,234.56" do not.
    static const QRegularExpression kImporte(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
    const QString sImporte = sTexto.trimmed();
    // An empty text and a malformed one both return nullopt; bValido tells them apart, being true
    // for the empty one.
    bValido = sImporte.isEmpty() || kImporte.match(sImporte).hasMatch();
    if (sImporte.isEmpty() || !bValido)
        return std::nullopt;
    return Currency2Double(sImporte);
}

QString Celda(const QTableWidget& rejilla, int nFila, int nColumna)
{
    const QTableWidgetItem* pCelda = rejilla.item(nFila, nColumna);
    return pCelda ? pCelda->text() : QString();
}

// Cells holding only spaces count as empty, in keeping with the trimming Escribir does before
// storing.
bool FilaVacia(const QTableWidget& rejilla, int nFila)
{
    for (int c = 0; c < rejilla.columnCount(); ++c)
        if (!Celda(rejilla, nFila, c).trimmed().isEmpty())
            return false;
    return true;
}

CDaoDatabase* BaseDatos()
{
    const CTesalApp* pApp = CTesalApp::Actual();
    return pApp ? pApp->m_pDB : nullptr;
}

} // namespace

CDocumentosFicherosDlg::CDocumentosFicherosDlg(bool bEditable, const QString& sCodDeclar, QWidget* parent)
    : QDialog(parent)
    , m_bEditable(bEditable)
    , m_sCodDeclar(sCodDeclar)
    , m_btnAnadirDocumento(QStringLiteral("&Añadir documento"))
    , m_btnQuitarDocumento(QStringLiteral("&Quitar documento"))
    , m_btnAnadirFichero(QStringLiteral("Añadir &fichero..."))
    , m_btnQuitarFichero(QStringLiteral("Q&uitar fichero"))
{
    setWindowTitle(QStringLiteral("Documentos y ficheros de la declaración %1").arg(sCodDeclar));
    m_documentos.setObjectName(kDocumentos);
    m_ficheros.setObjectName(kFicheros);
    m_btnAnadirDocumento.setObjectName(kAnadirDocumento);
    m_btnQuitarDocumento.setObjectName(kQuitarDocumento);
    m_btnAnadirFichero.setObjectName(kAnadirFichero);
    m_btnQuitarFichero.setObjectName(kQuitarFichero);

    m_documentos.setColumnCount(NUM_COLUMNAS);
    QStringList aCabeceras;
    for (const char* szCabecera : kCabeceras)
        aCabeceras << QString::fromUtf8(szCabecera);
    m_documentos.setHorizontalHeaderLabels(aCabeceras);
    m_ficheros.setColumnCount(1);
    m_ficheros.setHorizontalHeaderLabels({QStringLiteral("Fichero")});
    m_ficheros.horizontalHeader()->setStretchLastSection(true);
    for (QTableWidget* pRejilla : {&m_documentos, &m_ficheros}) {
        pRejilla->setSelectionBehavior(QAbstractItemView::SelectRows);
        pRejilla->setSelectionMode(QAbstractItemView::SingleSelection);
        if (!bEditable)
            pRejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

    // The layouts make the member grids and buttons children of the group box. Members are
    // destroyed before the QDialog base deletes its children, and each leaves its parent as it
    // goes, so none is deleted twice.
    const auto grupo = [this](const QString& sTitulo, QTableWidget& rejilla, QPushButton& anadir,
                              QPushButton& quitar) {
        auto* pGrupo = new QGroupBox(sTitulo, this);
        auto* botones = new QHBoxLayout;
        botones->addWidget(&anadir);
        botones->addWidget(&quitar);
        botones->addStretch();
        auto* disposicion = new QVBoxLayout(pGrupo);
        disposicion->addWidget(&rejilla);
        disposicion->addLayout(botones);
        anadir.setEnabled(m_bEditable);
        quitar.setEnabled(m_bEditable);
        return pGrupo;
    };
    auto* pie = new QDialogButtonBox(this);
    if (bEditable) {
        pie->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
        pie->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    } else {
        pie->addButton(QStringLiteral("Cerrar"), QDialogButtonBox::RejectRole);
    }
    connect(pie, &QDialogButtonBox::accepted, this, &CDocumentosFicherosDlg::accept);
    connect(pie, &QDialogButtonBox::rejected, this, &CDocumentosFicherosDlg::reject);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(grupo(QStringLiteral("Documentos"), m_documentos, m_btnAnadirDocumento,
                                 m_btnQuitarDocumento));
    disposicion->addWidget(grupo(QStringLiteral("Ficheros"), m_ficheros, m_btnAnadirFichero, m_btnQuitarFichero));
    disposicion->addWidget(pie);

    connect(&m_btnAnadirDocumento, &QPushButton::clicked, this, [this] {
        AnadirFila(m_documentos, {});
        m_documentos.editItem(m_documentos.item(m_documentos.rowCount() - 1, COL_MODELO));
    });
    connect(&m_btnAnadirFichero, &QPushButton::clicked, this, [this] {
        const QString sFichero = ElegirFichero();
        if (!sFichero.isEmpty())
            AnadirFila(m_ficheros, {QDir::toNativeSeparators(sFichero)});
    });
    for (auto [pBoton, pRejilla] : {std::pair{&m_btnQuitarDocumento, &m_documentos},
                                    std::pair{&m_btnQuitarFichero, &m_ficheros}}) {
        connect(pBoton, &QPushButton::clicked, this, [pRejilla] {
            // With no current row currentRow() is -1 and nothing is removed; that is the state
            // Leer leaves.
            if (pRejilla->currentRow() >= 0)
                pRejilla->removeRow(pRejilla->currentRow());
        });
    }
    // Must follow setColumnCount, because AnadirFila makes one item per existing column and then
    // uses the amount's item. The widths are fitted afterwards to take in the loaded text.
    Leer();
    m_documentos.resizeColumnsToContents();
    resize(900, 520);
}

QString CDocumentosFicherosDlg::ElegirFichero()
{
    return ElegirFicheroAbrir(this, QStringLiteral("Fichero de la declaración"));
}

// Appends a row and gives every cell an item. QStringList::value returns an empty string past the
// end, so {} makes a blank row. The new row becomes current, so a removal straight after acts on
// it.
void CDocumentosFicherosDlg::AnadirFila(QTableWidget& rejilla, const QStringList& aTextos)
{
    const int nFila = rejilla.rowCount();
    rejilla.insertRow(nFila);
    for (int c = 0; c < rejilla.columnCount(); ++c)
        rejilla.setItem(nFila, c, new QTableWidgetItem(aTextos.value(c)));
    if (&rejilla == &m_documentos)
        rejilla.item(nFila, COL_IMPORTE)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rejilla.setCurrentCell(nFila, 0);
}

// Loads both lists in NUMORDEN order, the order Escribir numbered them in; m_strSort is set before
// each opening so that the rows come sorted.
void CDocumentosFicherosDlg::Leer()
{
    ProtegerDao([&] {
        CDocumentosSet documentos(BaseDatos());
        CDaoCierre cierreDocumentos(documentos);
        documentos.m_strSort = QStringLiteral("NUMORDEN");
        documentos.AbrirPorClave(kColumnaDeclaracion, m_sCodDeclar);
        for (; !documentos.IsEOF(); documentos.MoveNext()) {
            QStringList aTextos;
            for (QString CDocumentosSet::*pColumna : kColumnasTexto)
                aTextos << documentos.*pColumna;
            // A null amount becomes an empty cell and not a zero, and Escribir turns that cell
            // back into null. Any other text made here has to match LeerImporte's pattern, because
            // accept checks every amount, edited or not.
            aTextos << (documentos.IsFieldNull(&documentos.m_IMPORTE)
                            ? QString()
                            : Double2Currency(documentos.m_IMPORTE, 2, true, false));
            AnadirFila(m_documentos, aTextos);
        }
        CFicherosSet ficheros(BaseDatos());
        CDaoCierre cierreFicheros(ficheros);
        ficheros.m_strSort = QStringLiteral("NUMORDEN");
        ficheros.AbrirPorClave(kColumnaDeclaracion, m_sCodDeclar);
        for (; !ficheros.IsEOF(); ficheros.MoveNext())
            AnadirFila(m_ficheros, {ficheros.m_FICHERO});
    });
    // AnadirFila leaves the last row current; this undoes it, so that the dialog does not open
    // with that row ready to be removed.
    for (QTableWidget* pRejilla : {&m_documentos, &m_ficheros})
        pRejilla->setCurrentCell(-1, -1);
}

// Goes through the documents and then the files, row by row, and stops at the first cell refused,
// which becomes current for the user to correct. Rows are told counting from 1, blank ones
// included.
bool CDocumentosFicherosDlg::ComprobarCeldas()
{
    for (QTableWidget* pRejilla : {&m_documentos, &m_ficheros}) {
        const QString sLista = pRejilla == &m_documentos ? QStringLiteral("documentos") : QStringLiteral("ficheros");
        for (int f = 0; f < pRejilla->rowCount(); ++f) {
            for (int c = 0; c < pRejilla->columnCount(); ++c) {
                QString sError;
                bool bValido = true;
                if (pRejilla == &m_documentos && c == COL_IMPORTE)
                    LeerImporte(Celda(*pRejilla, f, c), bValido);
                // The length is that of the text as typed, surrounding spaces included, so what
                // Escribir stores after trimming fits too: 255 characters pass, 256 do not.
                if (!bValido)
                    sError = TextoHost(IDS_DOCUMENTOS_IMPORTE).arg(f + 1);
                else if (Celda(*pRejilla, f, c).size() > kLongitudTexto)
                    sError = TextoHost(IDS_DOCUMENTOS_LARGO)
                                 .arg(pRejilla->horizontalHeaderItem(c)->text())
                                 .arg(f + 1)
                                 .arg(sLista)
                                 .arg(kLongitudTexto);
                if (!sError.isEmpty()) {
                    MostrarMensaje(sError, MB_OK | MB_ICONERROR);
                    pRejilla->setCurrentCell(f, c);
                    pRejilla->setFocus();
                    return false;
                }
            }
        }
    }
    return true;
}

// Rewrites both lists instead of matching rows to stored records, so changed or removed rows need
// no tracking. It counts on ComprobarCeldas having accepted the cells.
bool CDocumentosFicherosDlg::Escribir()
{
    CDaoDatabase* pDB = BaseDatos();
    // The time stamp guard runs before the transaction starts, so a false from it leaves both
    // lists as stored.
    if (!pDB || !PasarGuardiaTimeStamp())
        return false;
    // The rows of a grid that are not empty, numbered from 1, each filled
    // from its grid row by `rellenar`.
    const auto escribir = [this](auto& rs, const QTableWidget& rejilla, const auto& rellenar) {
        CDaoCierre cierre(rs);
        rs.AbrirPorClave(kColumnaDeclaracion, m_sCodDeclar);
        int nOrden = 0;
        for (int f = 0; f < rejilla.rowCount(); ++f) {
            if (FilaVacia(rejilla, f))
                continue;
            rs.AddNew();
            rs.m_CDDECLAR = m_sCodDeclar;
            // The number advances only for rows kept: with grid rows 0 and 2 filled and row 1
            // blank, they are stored as 1 and 2.
            rs.m_NUMORDEN = ++nOrden;
            rellenar(f);
            rs.Update();
        }
    };
    return ProtegerDao(false, [&] {
        CDaoTransaccion transaccion(*pDB);
        pDB->Execute(QStringLiteral("DELETE FROM FUDOCUMENTOS WHERE CDDECLAR = ?"), {m_sCodDeclar});
        pDB->Execute(QStringLiteral("DELETE FROM FUFICHEROS WHERE CDDECLAR = ?"), {m_sCodDeclar});
        CDocumentosSet documentos(pDB);
        escribir(documentos, m_documentos, [&](int f) {
            for (int c = 0; c < COL_IMPORTE; ++c)
                documentos.*kColumnasTexto[c] = Celda(m_documentos, f, c).trimmed();
            // bValido is not looked at again: ComprobarCeldas has refused malformed amounts, so no
            // value here means an empty cell, stored as null.
            bool bValido = true;
            if (const std::optional<double> importe = LeerImporte(Celda(m_documentos, f, COL_IMPORTE), bValido))
                documentos.m_IMPORTE = *importe;
            else
                documentos.SetFieldNull(&documentos.m_IMPORTE);
        });
        CFicherosSet ficheros(pDB);
        escribir(ficheros, m_ficheros, [&](int f) { ficheros.m_FICHERO = Celda(m_ficheros, f, 0).trimmed(); });
        // Comes after both lists, so the deletions and the new rows are confirmed together.
        transaccion.Confirmar();
        return true;
    });
}

void CDocumentosFicherosDlg::accept()
{
    if (!m_bEditable) {
        reject();
        return;
    }
    // A cell still being typed into counts: leaving it keeps what it shows.
    for (QTableWidget* pRejilla : {&m_documentos, &m_ficheros})
        pRejilla->setCurrentIndex(QModelIndex());
    // Escribir runs only on cells already checked. If either returns false the dialog stays open
    // with the grids' rows for another try.
    if (ComprobarCeldas() && Escribir())
        QDialog::accept();
}
