// Path, folder and drive routines shared by every program: the folder macros of stored paths
// ("[user]", "[userfolder]", "[shared]", "[usb]"), the program-wide folders, path pieces and
// extensions, and the mapping of stored drive-letter paths to this system. Paths use "/" as
// separator; names keep their letter case and are compared with it.
#pragma once
#include <QChar>
#include <QString>

// --- Program-wide folders (each ends with "/"; filled on first use or by InitProgramPaths) ---

// Sets the folders to their start values: program, install, resource, user and style folder =
// the folder of the running executable (the current folder when that is unknown); copy folder =
// the user's documents folder; data folder empty. Runs once by itself on first use of a getter.
void InitProgramPaths();
QString ProgramFolder();  // base folder of the program's own files; the settings may move it
QString InstallFolder();  // folder of the installed programs (help files, program table)
QString ResourceFolder(); // folder of the running executable; never changes
QString UserFolder();     // the user's working folder of the suite
QString StyleFolder();    // folder of the default style files
QString CopyPath();       // target folder for copies on removable media
QString DataFolder();     // folder of the surveys; empty until set
// Setters store the folder with a trailing "/" (the empty text stays empty).
void SetProgramFolder(const QString& folder);
void SetInstallFolder(const QString& folder);
void SetUserFolder(const QString& folder);
void SetStyleFolder(const QString& folder);
void SetCopyPath(const QString& folder);
void SetDataFolder(const QString& folder);
// The settings' temporary folder; GetTempFolder takes it where it is the user's alone.
void SetTempFolder(const QString& folder);

// --- Special folders ---

// The user's documents folder (behind "[user]" and "[userfolder]"), without trailing "/".
QString GetMyDocumentsFolder();
inline QString GetPersonalFolder() {
    return GetMyDocumentsFolder();
}
// The folder shared by all users (behind "[shared]"), without trailing "/". Defaults to the
// system-wide data folder of the suite; the settings may name another one.
QString GetCommonDocumentsFolder();
void SetCommonDocumentsFolder(const QString& folder);
// Folder numbers of the stored settings mapped to this system's folders: 0 and 16 desktop,
// 5 documents, 13 music, 14 videos, 26 application settings, 28 local application data,
// 39 pictures, 46 shared folder. Other numbers give the empty text. No trailing "/".
QString GetSpecialFolder(int folderNumber);
// Root of the file system (mount) the program runs from, with a trailing "/".
QString ProgramDriveRoot();

// --- Folder macros ---

// The stored path with its comment (from the first "*") cut, blanks trimmed, the first folder macro
// ("[userfolder]", "[user]", "[shared]", "[usb]", in this order, matched without regard to case)
// expanded, "\" turned into "/", a stored drive letter mapped (ToLinuxPath) and a trailing "/"
// added. Everything up to and including the macro is replaced by its folder; "[usb]" alone stands
// for the folder "orvanto/" on the program's drive. The empty text stays empty.
QString ResolvePathPlaceholders(const QString& storedPath);
// The reverse for storing: a path inside the documents folder becomes "[user]" + the rest, one
// inside the shared folder "[shared]" + the rest, one on the program's removable drive "[usb]" +
// the rest. Other paths come back unchanged.
QString CollapsePathPlaceholders(const QString& path);
// Cuts the text before its first "*" and trims blanks (stored paths may carry a comment there).
QString CutAtAsterisk(const QString& text);
// A stored path of the old format made usable here: "\" becomes "/", and a leading drive letter
// ("E:") is replaced by the root of the program's drive. Other paths are only given "/" separators.
QString ToLinuxPath(const QString& storedPath);

// --- Path pieces ---

// Appends "/" to a non-empty path that does not end with one; the empty text stays empty.
QString AddBackslash(const QString& path);
// Removes one trailing "/" (the root "/" stays).
QString RemoveBackslash(const QString& path);
// The file name part of a path (after the last "/").
QString FileNameOnly(const QString& path);
// The folder part of a path without its trailing "/" ("/" for a file in the root).
QString FolderWithoutBackslash(const QString& path);
// The file name without folder, cut before its first ".".
QString NameBeforeFirstDot(const QString& path);
// Folder + file name without its last extension + ext. ext may be given with or without its dot;
// the empty ext removes the extension with its dot; a name without "." keeps its whole name, and
// in a name that begins with its only "." (".qdf") that dot starts the extension, as for
// GetExtension. A path without a file name (empty, or ending in "/") comes back unchanged: no
// survey stays no survey instead of becoming a hidden file in the working folder.
QString ChangeExtension(const QString& path, const QString& ext);
// The file name (after the last "/") cut before its last ".".
QString FileNameWithoutExt(const QString& path);
// True for a plain file name, one that names a file in the folder it is joined to and nowhere else:
// not empty, no "/", "\", "..", control character or leading "." (no hidden file, no "." or "..").
bool IstEinfacherDateiname(const QString& name);
// The text after the last "." of the file name, without the dot (at most 100 characters);
// empty when the name has no ".".
QString GetExtension(const QString& path);
// The suite's own temporary folder of this user, with a trailing "/": the settings' temporary
// folder (SetTempFolder) when it is a folder nobody but this user may enter, else
// GetUserRuntimeFolder(); so that files of fixed names there (the browser-start marker, previews)
// never meet another user's.
QString GetTempFolder();
// This user's folder of the suite for the running session, whatever the settings say (the start
// lock lies there): "orvanto4" in the runtime folder when one is set that is this user's with
// rights 0700 (`EigenerLaufzeitordner`), else "orvanto4/temp" in the user's cache folder; made when
// missing with rights 0700. A link or another user's folder under that name is never used.
QString GetUserRuntimeFolder();

// --- Drives ---

// True when the path begins with "a:" or "b:" in either case.
bool IsFloppyPath(const QString& path);
// True when the drive of the letter (mapped as ToLinuxPath maps it) holds a ready file system.
// A character outside A-Z and a-z gives false with the error text "Laufwerk nicht vorhanden".
bool DiskInDrive(QChar letter, QString* error = nullptr);
// True when the file system holding the path is mounted and ready.
bool DiskReadyAt(const QString& path);

// --- Computer and user ---

// The computer's name in lower case.
QString GetRegistryComputerName();
// The computer's name as the system reports it.
QString GetComputerNameText();
// The logged-on user's name (at most 100 characters).
QString GetWindowsUserName();
