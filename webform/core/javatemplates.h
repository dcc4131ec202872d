// The script templates of the answer checks: twenty snippets of the validator function, each with
// its alert message from a language file beside the program ("javastrings.txt" German,
// "javastrings.eng" English, "javastrings.frz" French; line k holds the message of template k,
// "%1" to "%7" stand for the field label and the limits).
#pragma once
#include <QString>
#include <QStringList>

namespace Webform {

class TJavaTemplates {
public:
    // The templates in the order of the message lines.
    enum Vorlage : int {
        MassMin = 0,
        MassMax,
        minlaenge,
        minwahl,
        ZwangsWahl,
        MassZwang,
        MinTanlaenge,
        TanWdh,
        CheckZahlzeichen,
        GanzeZahl,
        KommaZahl,
        OKCheck,
        MinFreiLaenge,
        maxLaenge,
        checkboxMemo,
        RadioMemo,
        WahlMinMemo,
        WahlmaxMemo,
        DropDownMemo,
        DropDownNotFirstMemo,
        Anzahl
    };

    // `programmOrdner` holds the language files (with a trailing "/").
    explicit TJavaTemplates(const QString& programmOrdner = {});

    void SetProgrammOrdner(const QString& ordner) { fProgrammOrdner = ordner; }
    int JavaSprache() const { return fJavaSprache; }
    // Loads the messages of the language (1 German, 2 English, 3 French; a missing file falls back
    // to "javastrings.txt"). False with `fehler` when no file can be read; the templates then keep
    // the messages they had.
    bool SetJavaSprache(int sprache, QString* fehler = nullptr);
    // The messages of a language file were loaded (before that every alert names the field only).
    bool SpracheGeladen() const { return fGeladen; }

    // The template with its alert in place of "[meldung]"; the other markers are left for the
    // form scripts.
    QString Text(Vorlage vorlage) const;
    // The alert made from a message line: "%1".."%7" as markers, umlauts, accents and blanks as
    // %XX codes, inside alert(unescape("... \n")).
    static QString Alert(const QString& meldung);

private:
    QString fProgrammOrdner;
    int fJavaSprache = 1;
    bool fGeladen = false;
    QStringList fMeldungen; // the alert of each template
};

} // namespace Webform
