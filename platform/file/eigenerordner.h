// Folders of one user alone: a temporary or runtime folder where files of fixed names go must be
// nobody else's, and a name planted by another user (a link, a file, their folder) is never used.
#pragma once
#include <QString>

// True when `folder` exists as a folder (not a link) of this user's that nobody else may enter.
bool IstEigenerOrdner(const QString& folder);
// Makes `folder` (and what is missing above it) when missing, with rights 0700, and narrows its
// rights to 0700 when it is this user's; true when it is then a folder of this user's alone.
bool EigenenOrdnerSichern(const QString& folder);
