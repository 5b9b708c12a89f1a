#pragma once

#include <QDialog>
#include <QLabel>
#include <QPrinter>
#include <QSpinBox>
#include <QToolButton>

#include <functional>

class CHojasPreliminares;

// The print preview of a job: its sheets one under another, drawn only as
// they come into view, and only the last few drawn kept, so that a long
// declaration previews in the time and memory of the sheets looked at.
class CVistaPreliminarDlg : public QDialog
{
    Q_OBJECT

public:
    // Draws sheet `nHoja` of the job (counted from 1) with a painter that
    // sees the printer's page: its size and resolution.
    using CDibujarHoja = std::function<void(QPainter& pintor, int nHoja)>;
    // Prints the job's sheets on the printer; false when it refused them.
    using CImprimir = std::function<bool(QPrinter& impresora)>;

    // The job's sheets are those of the printer's page range.
    CVistaPreliminarDlg(QPrinter& impresora, CDibujarHoja dibujar, CImprimir imprimir, QWidget* pPadre = nullptr);
    ~CVistaPreliminarDlg() override;

    // The sheets of the job, and the one at the top of the view (counted
    // from 1).
    int GetNumHojas() const;
    int GetHojaActual() const;
    // Brings a sheet to the top of the view (the nearest one of the job).
    void IrAHoja(int nHoja);
    // Screen pixels per printer pixel.
    double GetEscala() const;
    void SetEscala(double dEscala);
    // The sheets drawn and kept at hand, at most kHojasGuardadas.
    int GetHojasGuardadas() const;
    static constexpr int kHojasGuardadas = 8;

private:
    void Imprimir();
    QToolButton* Boton(const QString& sTexto, const std::function<void()>& accion);

    QPrinter& m_impresora;
    CImprimir m_imprimir;
    CHojasPreliminares* m_pHojas;
    QSpinBox m_hoja;
    QLabel m_total;
};
