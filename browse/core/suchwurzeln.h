// The starting points of the questionnaire browser: from the main program's recent-surveys list to
// the folder branches that are searched, the network file systems told apart from local ones, and
// the lines "Pfad hinzufügen" and "Pfad entfernen" change in the list held for the run.
#pragma once
#include <QString>
#include <QStringList>

// The mount points of network file systems (NFS, SMB/CIFS, SSHFS and the desktop's network mounts)
// in a mount table of the form of /proc/self/mounts, each ending in "/".
QStringList NetzlaufwerkeAusTabelle(const QString& mountTabelle);
// The same for the running system. The table is /proc/self/mounts unless
// SetMountTabellenDatei named another file (tests).
QStringList GetNetworkDriveNames();
void SetMountTabellenDatei(const QString& datei);

// True for a path on the network: a path of the form "//server/..." or one inside a network mount.
bool IstNetzpfad(const QString& pfad, const QStringList& netzlaufwerke);

// The path of a recent-list line (field 2), "/" separators, letter case kept; empty for none.
QString LruPfad(const QString& zeile);

// The search roots for the recent-list lines: per line the folder that holds the survey's folder
// (network paths only with `auchNetz`), sorted and without duplicates; roots inside an earlier root
// dropped; a root whose parent has a subfolder holding a questionnaire directly widened to the
// parent, then pruned again. Every root ends in "/".
QStringList CollectSearchRoots(const QStringList& lruZeilen, bool auchNetz, const QStringList& netzlaufwerke);

// The recent-list line "Pfad hinzufügen" adds for the questionnaire `qdfPfad`, or an empty text when
// the list already names that path or the folder that holds its folder.
QString PfadHinzufuegenZeile(const QString& qdfPfad, const QStringList& lruZeilen);

// Removes every line whose survey path lies inside one of `wurzeln` (compared folder by folder,
// letter case kept); returns how many went.
int PfadeEntfernen(QStringList& lruZeilen, const QStringList& wurzeln);
