// An ini file held in memory, for every ini file of the suite (main settings, per-user settings,
// per-survey side files). Section and key names match without regard to case; values are kept
// exactly as written, ';', ',' and '*' included (only the blanks around them are dropped). Lines
// the program does not change (comments, blank lines, anything that is no key line) are written
// back as they were. Files are read as UTF-8 with a Windows-1252 fallback and written as UTF-8
// through TAtomicFile, so a failed write leaves the old file whole.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class TIniFile {
public:
    // Binds the object to `fileName` and loads the file when it exists.
    explicit TIniFile(const QString& fileName);

    QString fileName() const { return fileName_; }
    // True when the file existed at the last load or has been written since.
    bool exists() const { return exists_; }
    // Loads the file again, dropping unsaved changes; false (with an error text) when an existing
    // file cannot be read. A missing file gives an empty ini and true.
    bool reload(QString* error = nullptr);
    // Takes `text` as the ini's content in place of the file's (settings kept in a database
    // field); the file name stays for updateFile().
    void setText(const QString& text);

    // Reading. A missing section or key gives the default. Integers are whole decimal numbers
    // (a leading sign allowed); a value that does not parse completely gives the default.
    // A flag is true for any whole number other than 0. Floats take "." as decimal point.
    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;
    double readFloat(const QString& section, const QString& key, double def) const;

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    // Section names in file order (each once, as first spelled).
    QStringList sections() const;
    // Key names of a section in file order.
    QStringList keys(const QString& section) const;

    // Writing changes the text in memory; updateFile() stores it. A new key is added at the end
    // of its section, a new section at the end of the file; an existing key keeps its place and
    // the spelling of its name.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void writeFloat(const QString& section, const QString& key, double value);
    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

    bool isModified() const { return modified_; }
    // Makes updateFile() write the file with rights 0600, the user's alone (a per-user file).
    void setOwnerOnly(bool ownerOnly) { ownerOnly_ = ownerOnly; }
    // Writes the whole text atomically (UTF-8, the file's own line ends, a byte-order mark only
    // when the loaded file had one); creates the file's folder when missing. False with an error
    // text when the file cannot be written; the old file then stays as it was.
    bool updateFile(QString* error = nullptr);

    // The text updateFile() would write.
    QString text() const;

private:
    struct Line {
        enum Kind { Other, Section, Key };
        Kind kind = Other;
        QString raw;   // the line as read (Other, Section) or as last written
        QString name;  // section name or key name
        QString value; // key value, blanks around it removed
    };

    // Index of the header line of the first section named `section` (-1 for the lines before any
    // header when `section` is empty), or -2 when there is no such section.
    int findSection(const QString& section) const;
    // Index of the key line, or -1.
    int findKey(const QString& section, const QString& key) const;
    // One past the last line belonging to the section whose header is at `header`.
    int sectionEnd(int header) const;
    static Line parseLine(const QString& raw);

    QString fileName_;
    std::vector<Line> lines_;
    bool exists_ = false;
    bool modified_ = false;
    bool bom_ = false;
    bool crlf_ = false;
    bool ownerOnly_ = false;
};
