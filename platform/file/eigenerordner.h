// Folders of one user alone: a temporary or runtime folder where files of fixed names go must be
// nobody else's, and a name planted by another user (a link, a file, their folder) is never used.
#pragma once
#include <QString>

// True when `folder` exists as a folder (not a link) of this user's that nobody else may enter.
bool IstEigenerOrdner(const QString& folder);
// Makes `folder` (and what is missing above it) when missing, with rights 0700, and narrows its
// rights to 0700 when it is this user's; true when it is then a folder of this user's alone.
bool EigenenOrdnerSichern(const QString& folder);
// Makes `folder` when missing with rights 0700 (what is missing above it as any folder); a folder
// that exists keeps its rights, so that a folder a group shares is never narrowed. True when
// `folder` is then a folder.
bool EigenenOrdnerAnlegen(const QString& folder);
// The session's runtime folder (XDG_RUNTIME_DIR) where it may be used: an absolute path to a
// folder (not a link) of this user's with rights 0700, as the runtime folder must be and as Qt
// requires it; empty otherwise (unset, empty, another user's, open to others). A folder that
// another user owns could be swapped for a link under what this user makes in it.
QString EigenerLaufzeitordner();
// True when `folder` exists or the folder it lies in does: the user's cache folder may be made in
// the home folder, but a home folder that is gone (a program started by another one after the
// session that gave it its home ended and removed it) is never made anew.
bool OrdnerOderObenVorhanden(const QString& folder);
