// The look of a screen interview as ini text: section "Screen" (page width class, salutation factor,
// size steps, colours, fonts, numbers and codes) and the keys "noAnswer" and "noAnswerText" of
// section "WebForm". The same keys live in the survey settings file (<survey>.cfg), in the default
// style file and in saved style files (.sts). Reading and writing touch only these keys; every other
// section and key of the file stays as it was (the web form designer keeps its own there).
//
// Value forms: integers and flags as whole numbers; factors written with a decimal comma and read
// with either separator; colours as six hexadecimal digits RRGGBB (a "$" in front dropped, of a
// longer value the last six digits used); an empty font name is "Arial". A value that cannot be
// read in its form gives the reader's default. Colours here are 0xRRGGBB.
#pragma once
#include <QString>
#include <QtGlobal>

struct TBildschirmStil {
    double BsiAdressSize = 1;
    int Width = 800;
    int Questionsize = 0;
    int Addresssize = 0;
    int Itemsize = 0;
    int ItemHeadsize = 0;
    int BeforeQuestsize = 0;
    int AfterQuestsize = 0;
    int Headingsize = 0;
    quint32 QuestionBgColor = 0x99CCFF;
    quint32 BeforeQuestBgColor = 0xCCCC00;
    quint32 AfterQuestBgColor = 0xCCCC00;
    quint32 ItemBgColor = 0xFFFBF0;
    quint32 CheckColor = 0x004080;
    quint32 ItemfontColor = 0x006666;
    quint32 ItemHeadfontColor = 0x006666;
    quint32 AfterQuestfontColor = 0x99CCFF;
    quint32 QuestionfontColor = 0x003366;
    quint32 BeforeQuestfontColor = 0x003366;
    bool Numbers = false;    // question numbers hidden
    bool ShowCoding = false; // answer codes on the buttons
    QString Headfont = QStringLiteral("Arial");
    QString Addressfont = QStringLiteral("Arial");
    QString AfterQuestfont = QStringLiteral("Arial");
    QString Questionfont = QStringLiteral("Arial");
    QString Itemsfont = QStringLiteral("Arial");
    QString ItemsHeadfont = QStringLiteral("Arial");
    QString BeforeQuestfont = QStringLiteral("Arial");
    bool noAnswer = false;
    QString noAnswerText = QStringLiteral("k.A.");

    // The defaults of the answer form and of the design window (they differ in four colours).
    static TBildschirmStil AntwortformVorgabe();
    static TBildschirmStil DesignVorgabe();

    bool operator==(const TBildschirmStil&) const = default;
};

// Reads the keys of `datei` over `vorgabe`; a missing file, section or key keeps the default.
TBildschirmStil StilLesen(const QString& datei, const TBildschirmStil& vorgabe);
// Writes every key of both sections into `datei` (created when missing), keeping the rest of the
// file. False with an error text when the file cannot be written; the old file then stays whole.
bool StilSchreiben(const QString& datei, const TBildschirmStil& stil, QString* fehler = nullptr);
// Writes one key of section "Screen" (ShowCoding, Width) at once.
bool StilWertSchreiben(const QString& datei, const QString& schluessel, const QString& wert, QString* fehler = nullptr);

// The design window's loading: the file, or, when it does not exist, the default style file
// (`vorlage`; the design window's defaults when that is missing too), which is then saved as the
// file, so that the survey gets its settings file. `angelegt` tells whether the file was made.
TBildschirmStil StilFuerDesignLaden(const QString& datei, const QString& vorlage, bool* angelegt = nullptr,
                                    QString* fehler = nullptr);

// The value forms, for the design window's controls.
QString FarbeText(quint32 rgb);
bool FarbeLesen(const QString& text, quint32* rgb);
QString FaktorText(double faktor);
bool FaktorLesen(const QString& text, double* faktor);
// The factor of a size step (-5 .. 10): 1 + step / 10; and the step nearest to a factor.
double StufenFaktor(int stufe);
int FaktorStufe(double faktor);
