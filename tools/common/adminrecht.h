// Whether the user may install an update of the suite, the counterpart here of belonging to the
// administrators: root may, and so may a user who can write the program folder that an installer
// replaces.
#pragma once
#include <QString>

// True for root and for a user with write access to `programFolder`; false when the folder is
// missing or cannot be written.
bool IsAdminGroupMember(const QString& programFolder);
