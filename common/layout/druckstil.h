// The print style of the paper questionnaire as it is stored: one ini section "Print" in the
// survey's <survey>.cfg, in style files *.stv, in the user's default style file and in <survey>.prv.
// The record holds every key; a layout window takes from it what it shows and puts back only
// that, so keys it does not show (another program's) are written as they were read.
//
// Reading never stops half way: a value that cannot be read (a font size or a column count that is
// no number) leaves its key at the default and the reading goes on; a German message names the
// file and the key.
#pragma once
#include <QString>
#include <QStringList>

// A font value: name, size in points and style (1 bold, 2 italic, 4 strikeout, combined).
struct TStilSchrift {
    QString Name = QStringLiteral("Arial");
    int Size = 9;
    int Stil = 0;
    bool operator==(const TStilSchrift&) const = default;
};

// Style bits of a font value.
enum : int { kStilFett = 1, kStilKursiv = 2, kStilDurch = 4 };

struct TDruckStil {
    TStilSchrift Title{QStringLiteral("Arial"), 15, 0};
    TStilSchrift Instruction{QStringLiteral("Arial"), 9, 0};
    TStilSchrift Hint{QStringLiteral("Arial"), 8, 0};
    TStilSchrift Heading{QStringLiteral("Arial"), 9, 0};
    TStilSchrift Comment{QStringLiteral("Arial"), 9, 0};
    TStilSchrift Question{QStringLiteral("Arial"), 10, 0};
    TStilSchrift Items{QStringLiteral("Arial"), 9, 0};
    TStilSchrift Headline{QStringLiteral("Arial"), 9, 0};
    TStilSchrift Footline{QStringLiteral("Arial"), 9, 0};
    QString Format = QStringLiteral("portrait"); // "portrait", "landscape" or "booklet"
    int Columns = 1;
    bool Binding = false;
    bool Margins = true;
    bool optimise = false;
    int Size = 100;         // percent, 80..125
    int Linespacing = 100;  // percent, 80..150
    int Itemspacing = 100;  // percent, 80..150
    bool Numbering = false; // true: questions without numbers
    bool Separator = false;
    bool Blankline = false;
    int Blankheight = 0;    // percent, 0..150
    bool ScanPrep = false;
    bool QuestCoding = true;
    bool Sequencenumbers = true;
    bool NumCodePosRight = false;
    bool Frameline = false;
    bool LogoOnTop = false;
    bool ShowLogo = false;
    int editioncount = 0;
    int Paper = 9;
    int Coding = 1;         // 0 none, 1 letters, 2 numbers
    bool Tabledesign = false;
    int innertop = 0, innerbottom = 0, innerleft = 0, innerright = 0; // mm
    bool heften = false;
    bool singleline = false;
    bool ueberschriftenbg = false;
    bool koppelbg = false;
    QString lastPrintdate;

    bool operator==(const TDruckStil&) const = default;
};

// The style text of a font value, exactly as stored ("standard", "bold/", "italic",
// "bold/italic", "/strikeout", "bold//strikeout", "italic/strikeout", "bold/italic/strikeout").
QString StilText(int stil);
// The style bits of a style text: lower-cased, cut at "/"; "bold" 1, "italic" 2, "strikeout" 4,
// anything else nothing.
int StilAusText(const QString& text);

// Reads the section "Print" of `datei` into `stil`, which starts from the defaults of each key. A
// missing file or key gives the default; a size, column count or percentage that is no number
// keeps the default and adds a German message naming file and key to `meldungen`. Percentages are
// limited to their ranges; a missing `Itemspacing` takes the `Linespacing` read.
void DruckStilLesen(const QString& datei, TDruckStil& stil, QStringList* meldungen = nullptr);
// Writes every key into the section "Print" of `datei` (created when missing; other sections and
// keys stay). False with a German error text when the file cannot be written; it then stays as it
// was.
bool DruckStilSpeichern(const QString& datei, const TDruckStil& stil, QString* fehler = nullptr);

// The second ";" field of key `key` in section "Print" of `cfg` as a whole number, else `def`.
int KopfFussGroesseLesen(const QString& cfg, const QString& key, int def);

// The format key of a style: 0 portrait, 1 landscape, 2 booklet (compared without regard to case);
// -1 for another text.
int FormatAusText(const QString& format);
