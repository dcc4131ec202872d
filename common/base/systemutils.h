// Small questions to the operating system: platform number, drive type of a path, whether a
// folder or drive can be written, and the text after the first line of a text.
#pragma once
#include <QString>

// Drive types with the numbers the stored settings and callers use.
enum TDriveType : int {
    dtUnknown = 0,
    dtNoRootDir = 1,
    dtRemovable = 2,
    dtFixed = 3,
    dtRemote = 4,
    dtCdRom = 5,
    dtRamDisk = 6,
    dtInvalid = 255,
};

// The text behind the first CR LF; empty when there is none.
QString TextAfterFirstLine(const QString& text);
// 2: every platform this suite runs on counts as the modern family.
int WindowsPlatform();
// Drive type of the file system that holds the path. A path beginning with "\\" or "//" is a
// network path; a one-character path or a drive-letter path whose first character is not a letter
// gives dtInvalid; the empty path gives the type of the current folder's file system. Stored
// drive-letter paths are mapped to this system first.
int GetDriveTypeOf(const QString& path);
// Creates a unique temporary file "~xx..." in the path's folder (the current folder for an empty
// path) and deletes it again. True when that worked; *tempName receives the file's name (empty on
// failure).
bool FolderWritable(const QString& path, QString* tempName = nullptr);
// True when the drive type is removable, fixed, network, RAM disk or without root folder and
// FolderWritable succeeds; optical drives and other types give false.
bool DriveWritable(const QString& path);
// Copies source over target without a report; the target is replaced only by a complete copy.
bool SystemFileCopy(const QString& source, const QString& target);
