// The recent-surveys list: the file orvanto4.lru in the data folder, newest first, at most 19 lines.
// A line is the display text (base name, "   ->", the shortened path and optionally the tag
// "&[Daten]" of a survey opened for central data entry), ";" and the full path of the survey's
// questions database. Lines are read by matching the display text against the path, so paths
// that hold ";" or "&" themselves stay whole. The file is reloaded before every change, so two
// running main programs keep each other's entries.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

struct TZuletztEintrag {
    QString caption; // "<n> <display text without tag>"
    QString path;    // full path (the menu entry's hint)
    int tag = 0;     // entry number - 1
};

class TZuletztListe {
public:
    static constexpr int MaxEintraege = 19;
    // The tag of a survey entered for central data entry.
    static QString DatenTag() { return QStringLiteral("&[Daten]"); }

    explicit TZuletztListe(QString fileName = {});

    QString fileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }
    // The lines as last loaded or written.
    const QStringList& lines() const { return lines_; }

    // Display text of a path: base name, "   ->" and the path with the folders between the
    // first two and the last one replaced by "..".
    static QString Beschriftung(const QString& path);
    // The path and the tag (the display text's part after its first "&", without the "&") of a line.
    static QString PfadVonZeile(const QString& line);
    static QString TagVonZeile(const QString& line);

    // Loads the file and returns the menu entries of the surveys that still exist; when some no
    // longer exist, the file is written again without them (a failed write is ignored).
    QList<TZuletztEintrag> Laden();

    // Puts `path` with `tag` at the top (removing its earlier line), keeps at most 19 lines and
    // writes the file (creating its folder). False when the file could not be written; the list in
    // memory has the new order all the same.
    bool Eintragen(const QString& path, const QString& tag);

    // The tag stored with `path` (of the last line for it), e.g. "[Daten]"; empty when none.
    QString TagVon(const QString& path) const;

private:
    bool laden();
    bool speichern();

    QString fileName_;
    QStringList lines_;
};
