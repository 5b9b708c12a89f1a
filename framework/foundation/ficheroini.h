#pragma once

#include <QString>

// Numbered texts of the preferences file: its name, its one section and the
// keys the program keeps in it.
enum : int {
    IDS_FICHERO_PREFERENCIAS = 1145,        // "ModSet.dat"
    IDS_SECCION_PREFERENCIAS = 1146,        // "Plorin"
    IDS_AVISO_ALT_FISICAS = 1147,           // "0": print notice confirmed
    IDS_PRESENTADOR_POR_DEFECTO = 1148,     // name of the default presenter
    IDS_NIF_PRESENTADOR_POR_DEFECTO = 1149, // NIF of the default presenter
    IDS_MOSTRAR_INFO_VALIDACION = 1167,     // "0": validation notice confirmed
};

// A private-profile (INI) file: "[section]" lines opening sections and
// "key=value" entries, names compared without regard to case. The file is
// read or written whole at every request and never held open; reading never
// creates it.
class CFicheroIni
{
public:
    explicit CFicheroIni(const QString& ruta);

    // The value of the key in the section, at most 254 characters; the empty
    // text when the file, the section or the key is missing.
    QString LeerValor(const QString& clave, const QString& seccion);

    // Writes the entry, creating the file, the section and the key as needed;
    // a line break in the value is written as a blank. Returns nonzero on
    // success.
    int EscribirValor(const QString& valor, const QString& clave, const QString& seccion);

    // Result of the last request: characters read, or the write's success flag.
    int GetResultado() const { return m_nResultado; }

    QString GetRuta() const { return m_strRuta; }

private:
    QString m_strRuta;
    int m_nResultado = 0;
};

// The preferences file: sections, keys and values are stored through the
// program's character substitution, so the file does not show them as typed.
class CFicheroIniCifrado : public CFicheroIni
{
public:
    explicit CFicheroIniCifrado(const QString& ruta);

    int EscribirValorCifrado(const QString& valor, const QString& clave, const QString& seccion);
    QString LeerValorCifrado(const QString& clave, const QString& seccion);

    // The substitution is its own inverse: letters stay letters of the same
    // case, digits stay digits, ":" "-" "\" "+" trade places in pairs, and
    // everything else is kept, so the length never changes and "[", "]",
    // "=" and line breaks never appear.
    static QString Cifrar(const QString& texto);
    static QString Descifrar(const QString& texto);
};

// One preference of the program's section, read from or written to the
// current host's preferences file (CTesalApp::GetRutaFicheroIni) at every
// call. Reading gives the empty text when the preference was never written or
// no host is installed; writing returns nonzero on success.
QString LeerPreferencia(const QString& clave);
int EscribirPreferencia(const QString& valor, const QString& clave);
