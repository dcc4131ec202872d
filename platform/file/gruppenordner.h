// Folders a group shares: a folder with the setgid bit that its group may write (a team's data
// folder, made root:<group> 2770 by an administrator) hands its group down to what is made in it,
// and what the suite makes there is made usable by that group whatever the user's umask. A folder
// gets g+rwx and the setgid bit, so that the rule holds in it in turn; a file gets g+rw, and g+x
// where its owner may run it. Every other bit stays as the entry was made, others' rights too.
// Only entries of the user's own are changed, never through a link, and an entry whose group is
// not the folder's is opened to no group but the folder's. Outside such folders nothing changes.
#pragma once
#include <QString>

// True when `folder` has the setgid bit and its group may write.
bool IstGruppenordner(const QString& folder);
// Gives the entry `path` (a file or folder of the user's own, not a link) the group's rights when
// the folder it lies in is shared with its group. True when it then has what the rule asks (or the
// rule does not apply); false with errno when its rights could not be changed.
bool GruppenrechteGeben(const QString& path);
// The same for the file open as `fd` that lies in `folder`: for a file that must have its rights
// before it takes its name.
bool GruppenrechteGeben(int fd, const QString& folder);
// Makes `folder` and what is missing above it, as QDir::mkpath does; each folder it makes gets the
// group's rights where the folder it is made in is shared with its group. True when `folder` is
// then a folder; false with errno otherwise.
bool OrdnerAnlegen(const QString& folder);
