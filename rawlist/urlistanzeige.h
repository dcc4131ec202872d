// The display choices of the raw-data list: how choice, scale, number and free-text answers are
// written into the cells, which extra columns are shown, and the switch that leaves question
// numbers out of the texts shown (shared with the paper-form layout's numbering).
#pragma once

// How choice answers are shown: as a number, as letters, as item texts, or as item texts with
// their letter or number in front.
enum class TAntwortDarstellung { Zahl, Buchstaben, Items, xItems };

struct TUrlistAnzeige {
    TAntwortDarstellung Darstellung = TAntwortDarstellung::Buchstaben;
    // Letters are used when neither item choice is made ("Buchstaben" of the window).
    bool Buchstaben = true;
    // Scale answers as item texts; takes effect only with an item choice.
    bool Skalentexte = false;
    // Number answers as their drop-down list texts.
    bool Listentexte = false;
    // Free-text columns and the texts of other answers are shown.
    bool FreiEinbetten = false;
    // The column of the data set number and/or the record time.
    bool DatensatzNr = false;
    bool Zeit = false;
    // The question panel shows headers without column numbers.
    bool OhneNummern = false;
    // Headers use the questions' short texts.
    bool Kurztexte = true;
    // Multiple-choice questions get one column per item.
    bool separate = false;
    // Cells hold the stored values for a data-only export.
    bool NurDatenexport = false;
    // Numbers are written with a decimal point whatever the user's locale (the statistics
    // package's data file, which reads "3,5" as missing).
    bool Dezimalpunkt = false;

    bool MitItems() const {
        return Darstellung == TAntwortDarstellung::Items || Darstellung == TAntwortDarstellung::xItems;
    }
    bool xItems() const { return Darstellung == TAntwortDarstellung::xItems; }
    // Scale texts are enabled only while an item choice is made.
    bool SkalentexteAktiv() const { return Skalentexte && MitItems(); }
    // The data set number / time column is shown.
    bool MitSatzSpalte() const { return DatensatzNr || Zeit; }
};

// The switch that leaves question numbers out of shown texts, shared by the raw-data list's
// "ohne Nummern" and the paper-form layout's numbering.
bool OhneNummernEinstellung();
void SetOhneNummernEinstellung(bool ohne);
