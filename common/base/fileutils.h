// File-level routines used when surveys are copied, merged and opened: copying one file with a
// report line and progress, copying a folder tree, file sizes, and finding files below a folder.
#pragma once
#include <QString>
#include <QStringList>

// Receives the progress of CopyFileWithReport while registered (a wizard's label and bar).
class TCopyProgress {
public:
    virtual ~TCopyProgress() = default;
    // The file being copied (its name without folder).
    virtual void showFile(const QString& fileName) = 0;
    // The copied share of the current file, 0 to 100.
    virtual void setPercent(int percent) = 0;
};

// Registers the progress receiver of later copies (nullptr unregisters). Not owned.
void SetCopyProgress(TCopyProgress* progress);
TCopyProgress* CurrentCopyProgress();

// Copies one file, creating the target's folder with missing parents, and sets the report line:
// "Erfolgreich kopiert: " + target; "Fehler beim Kopieren: " + source + " nicht vorhanden!" for a
// missing source; "Fehler beim Kopieren von " + source + "  nach: " + target on any other failure.
// The target is replaced only when the whole copy succeeded; a failed copy leaves it as it was.
bool CopyFileWithReport(const QString& source, const QString& target, QString& report);
// Copies source to target; false on any failure (missing source included), with the reason in
// `error`. The target is replaced only by a whole copy.
bool CopyFileBlockwise(const QString& source, const QString& target, QString* error = nullptr);
// Copies every file below the source folder (FindFiles with "*.*", depth 5) to the same relative
// place below the target folder, creating folders and replacing files. Returns the number of files
// found; *failed (when given) receives the number that could not be copied.
int CopyFolderTree(const QString& sourceFolder, const QString& targetFolder, int* failed = nullptr);
// Size of the file in bytes; -1 when there is no such file.
qint64 FileSizeOf(const QString& path);

// Adds to the list every file below the folder that matches the mask ("*.qdf": names ending in
// ".qdf"; a mask ending in ".*": every file); then the list is sorted and holds each path once.
// Depth 1 searches the folder alone, depth 5 goes four levels down; folders whose names begin with
// "." and linked folders are not entered. False with an error text when a folder cannot be read;
// the list keeps what was found.
bool FindFiles(const QString& folder, const QString& mask, QStringList& list, int depth,
               QString* error = nullptr);
// FindFiles with the mask "*.*".
bool FindAllFiles(const QString& folder, QStringList& list, int depth, QString* error = nullptr);
