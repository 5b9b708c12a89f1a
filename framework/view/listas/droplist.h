#pragma once

#include <QFrame>
#include <QListWidget>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class CDynDropList;

// Style bits a parent may give a drop list, as it would give a combo box.
inline constexpr unsigned CBS_DROPDOWNLIST = 0x3;
inline constexpr unsigned CBS_SORT = 0x100;

// The list of the popup: one row per item, of the height of its font, drawn
// in the system colours, selected by hot tracking; releasing the button over
// a row chooses it.
class CListaDropList : public QListWidget
{
    Q_OBJECT

public:
    explicit CListaDropList(QWidget* parent);

    int AltoElemento() const;

signals:
    void Elegida(int fila);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// The popup window of a drop list: a bordered top-level window that never
// takes the focus (the keyboard stays with the drop list), with the list, its
// scroll bar and a size grip below the bar.
class CVentanaDropList : public QFrame
{
    Q_OBJECT

public:
    CVentanaDropList(CDynDropList* dropList, const QStringList& elementos, int seleccion);

    CListaDropList* Lista() const { return m_pLista; }

private:
    CListaDropList* m_pLista;
};

// A combo-box-like control with no face of its own: a child of the page that
// holds the items, takes the focus while the user chooses, shows its items in
// a popup under (or above) the page's edit and writes the chosen text, or
// the code that goes with it, into that edit. Its parent reads it and is told
// of it as of a drop-down list combo box (the signals below).
//
// Item texts are stored with every "&" doubled (GetLBText returns them so)
// and compared and shown with single ones.
class CDynDropList : public QWidget
{
    Q_OBJECT

public:
    // The items are added in order. `edit` may be null.
    CDynDropList(QWidget* parent, const QStringList& elementos, QLineEdit* edit, int id);
    // Codes mode: the edit receives the code of the chosen name.
    CDynDropList(QWidget* parent, const QStringList& codigos, const QStringList& nombres, QLineEdit* edit,
                 int id);
    ~CDynDropList() override;

    int GetIdControl() const { return m_nId; }
    // CBS_SORT keeps the items sorted; with CBS_DROPDOWNLIST losing the
    // focus ends with SelEndCancel and KillFocus.
    void SetEstilo(unsigned estilo) { m_nEstilo = estilo; }

    int AddString(const QString& texto);
    // First item from `inicio` (-1: from the first) beginning with `texto`
    // (any case); -1 if none.
    int FindString(int inicio, const QString& texto) const;
    // The same for the whole text.
    int FindStringExact(int inicio, const QString& texto) const;
    // SetCurSel of FindStringExact: what selecting a text in a combo does.
    int SelectString(int inicio, const QString& texto);
    // Selects an item (-1: none) without touching the edit.
    int SetCurSel(int indice);
    // The item whose text the edit holds (any case), not the stored selection.
    int GetCurSel() const;
    // The edit's text; without an edit the chosen item's text.
    QString GetText() const;
    QString GetLBText(int indice) const;
    int GetLBTextLen(int indice) const;
    int GetCount() const { return static_cast<int>(m_aElementos.size()); }
    void ResetContent();

    void SetMinVisibleItems(int n) { m_nMinVisibles = n; }
    int GetMinVisibleItems() const { return m_nMinVisibles; }
    void SetMaxVisibleItems(int n) { m_nMaxVisibles = n; }
    int GetMaxVisibleItems() const { return m_nMaxVisibles; }

    bool PointInWindow(const QPoint& global) const;
    int GetDroppedState() const { return m_nDesplegada; }
    // Opens the popup, or closes it when open.
    void DesplegarLista();
    // The open popup; null while closed.
    CVentanaDropList* GetVentana() const { return m_pVentana; }

signals:
    void DropDown();
    void CloseUp();
    void SelEndOk();
    void SelEndCancel();
    void SelChange();
    void KillFocus();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

    // A key that searches the open list; the key then gets the default
    // handling.
    virtual void BuscarConTecla(QKeyEvent* e);
    // Run whenever the popup closes and when the wheel moves the selection.
    virtual void OlvidarPrefijo() {}

    void SeleccionarEnLista(int fila);
    int FilaLista() const;
    void MostrarEnEdit(const QString& texto);
    QString CodigoDe(int indice) const;
    const QStringList& Codigos() const { return m_aCodigos; }

private:
    void Iniciar(QWidget* parent, const QStringList& nombres);
    void CreateDropList();
    void CerrarLista();
    void Elegir(int indice);
    // The value chosen before opening is chosen again.
    void Restaurar();
    void MoverSeleccion(int delta);
    void MoverEnLista(int delta);
    void FocoTrasEdit();
    QString TextoElemento(int indice) const;

    QPointer<QLineEdit> m_pEdit;
    QString m_strTexto;
    int m_nSeleccion = -1;
    CVentanaDropList* m_pVentana = nullptr;
    int m_nDesplegada = 0;
    bool m_bCodigos = false;
    QStringList m_aCodigos;
    QStringList m_aElementos;
    int m_nRueda = 0;
    bool m_bSinCancelar = false;
    int m_nMinVisibles = 5;
    int m_nMaxVisibles = 16;
    int m_nId;
    unsigned m_nEstilo = 0;
    // Selection when the popup opened; Esc and a click outside go back to it.
    int m_nSeleccionPrevia = -1;
};

// A drop list of numeric codes that can search by typing: with the search
// mode on, digits typed while the list is open build a code prefix and
// select the first item whose code begins with it.
class CDynDropListNcods : public CDynDropList
{
    Q_OBJECT

public:
    CDynDropListNcods(QWidget* parent, const QStringList& elementos, QLineEdit* edit, int id);
    CDynDropListNcods(QWidget* parent, const QStringList& codigos, const QStringList& nombres, QLineEdit* edit,
                      int id, bool busqueda = false);

    QString GetPrefijo() const { return m_strPrefijo; }

protected:
    void BuscarConTecla(QKeyEvent* e) override;
    void OlvidarPrefijo() override { m_strPrefijo.clear(); }

private:
    int BuscarCodigo(const QString& prefijo) const;
    void Retroceder();

    QString m_strPrefijo;
    bool m_bBusqueda = false;
};

// Where the popup of a drop list goes, in screen coordinates: under the edit,
// or above it when fewer than `minVisibles` rows fit below; as wide as the
// widest item needs and at least as wide as the edit, kept on the screen.
struct GeometriaDropList
{
    QRect edit;
    QRect pantalla;
    int elementos = 0;
    int altoElemento = 16;
    int anchoTexto = 0;
    int anchoBarra = 16;
    int minVisibles = 5;
    int maxVisibles = 16;

    QRect Calcular() const;
};
