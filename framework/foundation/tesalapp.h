#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class CDaoDatabase;
class CDaoException;
class CFicheroIniCifrado;
class CTesalDoc;

// Message-box styles and answers, with the values the form code has always
// compared against.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// What the framework needs of the program that hosts it: the one open user
// database, the folders, the web-service credentials, the page titles and the
// data-protection legend, the open declarations, and the user's answers.
// The libraries reach the user only through this object, so everything below
// the views runs without a window. The host fills it before calling any
// library code; tests install a recording implementation.
class CTesalApp
{
public:
    CTesalApp();
    virtual ~CTesalApp();
    CTesalApp(const CTesalApp&) = delete;
    CTesalApp& operator=(const CTesalApp&) = delete;

    // The process-wide host object; null before one is installed.
    static CTesalApp* Actual();
    static void EstablecerActual(CTesalApp* app);

    // Shows a message; `tipo` combines one MB_ button set and one MB_ icon.
    // Returns the IDOK / IDCANCEL / IDYES / IDNO of the user's answer.
    virtual int MostrarMensaje(const QString& texto, unsigned tipo) = 0;

    // Called when a database error leaves no usable connection. The host may
    // look at the exception but does not own it, and must return.
    virtual void ProcessWndProcException(CDaoException* e) = 0;

    // The open user database, null when none could be opened.
    CDaoDatabase* m_pDB = nullptr;

    // Folder of the trace log, ending with a separator.
    QString m_strDirTraza;
    // Program folder, without a trailing separator.
    QString GetDirectorio() const { return m_strDirectorio; }
    void SetDirectorio(const QString& dir) { m_strDirectorio = dir; }

    // Web-service credentials (census, cadastral data, statistics).
    QString m_strUsuario;
    QString m_strPassword;

    // The two page titles and the data-protection legend of every page.
    QString m_strTitulo1;
    QString m_strTitulo2;
    QString m_strTextoLOPD;

    // Program version sent with the self-assessment request.
    QString m_strVersionPrograma;

    // Declaration codes open in a window at the moment.
    QStringList m_lstDeclaracionesAbiertas;

    // The document of the active form window, null when there is none. The
    // maintenance dialogs guard their writes with its time stamp. The host
    // answers from its window area; by default (tests) it is the member.
    virtual CTesalDoc* GetDocumentoActivo() const { return m_pDocumentoActivo; }
    CTesalDoc* m_pDocumentoActivo = nullptr;

    // Cascade placement of new form windows.
    int m_nCascada = 0;

    // The preferences file: the program folder, "/" and "ModSet.dat".
    QString GetRutaFicheroIni() const;
    // The host's own object on that file, made the first time it is asked for.
    CFicheroIniCifrado* GetFicheroIni();

private:
    QString m_strDirectorio;
    std::unique_ptr<CFicheroIniCifrado> m_pFicheroIni;
};

// Shorthand for CTesalApp::Actual()->MostrarMensaje; answers IDCANCEL when no
// host is installed.
int MostrarMensaje(const QString& texto, unsigned tipo = MB_OK | MB_ICONINFORMATION);
