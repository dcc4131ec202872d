// Stored-password scrambling and the six-character check code. Scrambled values keep passwords out
// of plain sight in settings files (proxy password, data-collection-point passwords); the check code
// is the short fingerprint printed on paper forms to tell layouts apart.
#pragma once
#include <QString>

// The stored form of a password or other private text: two upper-case hexadecimal digits per
// character, each character combined with the next value of a fixed pseudo-random sequence that
// starts anew with every call. Equal texts give equal stored forms; the empty text gives the empty
// text. Characters up to code 255 take one digit pair each; a text with characters beyond that is
// stored as its UTF-8 bytes. The program's shared random generator is not touched.
QString ScrambleText(const QString& text);
// The text back from its stored form (upper- or lower-case digits; an odd last digit is ignored).
// A text that is not a stored form gives meaningless characters, no error.
QString UnscrambleText(const QString& stored);

// Six characters from "ABCDEFGHJKLMNPQRSTUVWXYZ23456789" that tell texts apart: h := h * M + c over
// the text's UTF-16 code units (modulo 2^32, M a fixed odd multiplier), then the low 30 bits of h,
// five at a time from the lowest, each picking one character. The empty text gives "AAAAAA"; a
// single character c gives the characters at c % 32, (c / 32) % 32, ...; upper and lower case give
// different codes.
QString CheckCode6(const QString& text);
