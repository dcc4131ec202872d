// The text of the version marker (versionsmarke.h): a lead-in with a control byte no text file
// holds, then the suite's version, which the build sets as ORV_VERSION where the marker is made.
#pragma once

#define ORV_VERSIONSMARKE "\x01ORV-VERSIONSMARKE:" ORV_VERSION
