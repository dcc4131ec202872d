// Counting settings of one counted question (TMM) and the small number holders TDouble and TLong
// that the counting keeps in object lists. The evaluation and the weighting hold one TMM per
// counted question (tag 1 for table A, tag 2 for table B); a change of the "evaluable" state is
// posted to the owner object as a TMMNoticeEvent, a new type letter as a TMMTypeEvent. Also the progress text of the paper layout and
// the index list for the next sorted selection.
#pragma once
#include "common/surveydb/frage.h"

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class TDouble {
public:
    double Wert = 0;
};

class TLong {
public:
    qint32 Wert = 0;
};

// The notice a TMM posts to its owner: number 1165, first parameter 1 (evaluable) or 0,
// second parameter the TMM's tag.
class TMMNoticeEvent : public QEvent {
public:
    static constexpr int MessageNumber = 1165;
    static QEvent::Type eventType();
    TMMNoticeEvent(int wParam, int lParam) : QEvent(eventType()), wParam(wParam), lParam(lParam) {}
    const int wParam;  // 1 evaluable, 0 not
    const int lParam;  // tag of the sender
};

// The notice a TMM posts to its owner when its type letter is set: number 1167, first parameter
// the position of the letter in "wasmf" (1 to 5; 0 for any other letter), second parameter the
// TMM's tag.
class TMMTypeEvent : public QEvent {
public:
    static constexpr int MessageNumber = 1167;
    static constexpr QStringView TypLetters = u"wasmf";
    static QEvent::Type eventType();
    TMMTypeEvent(int wParam, int lParam) : QEvent(eventType()), wParam(wParam), lParam(lParam) {}
    const int wParam;  // position of the letter in "wasmf", 0 when absent
    const int lParam;  // tag of the sender
};

class TMM {
public:
    TMM() = default;
    TMM(const TMM&) = delete;
    TMM& operator=(const TMM&) = delete;

    // --- fields (read directly by the counting) ---
    int fNr = 0;
    QChar ftyp = QLatin1Char('@'); // the letter the question is counted by (FrageTyp::ZaehlTyp)
    bool fausgezaehlt = false;
    bool fvorgezaehlt = false;
    bool fauswertbar = false;
    int fItemCount = 0;
    int fKlassenZahl = 2;
    bool fUserKlassen = false;
    double fKlUntergrenze = 0;
    bool fEinerKlassen = false;
    double fMin = 0;
    double fMax = 0;
    double fUserMax = 0;
    double fSpannweite = 0;
    int fMinSkala = 0;
    int fMaxSkala = 0;
    double fMinMass = 0;
    double fMaxMass = 0;
    int fStellen = 0;
    int fSkalenMin = 0;
    int fSkalenMax = 0;
    double fAbstand = 0;
    bool fProzentual = false;
    bool fBeschriftung = false;
    int fProzStellen = 1;
    bool fInclNos = false;
    int fOhneAntwort = 0;
    bool fGruppieren = false;
    int fGruppencount = 0;
    QStringList fMittelwerte;
    bool fBeschrifung = false;
    QList<TDouble> fKlassenGrenzen;  // fKlassenZahl + 1 bounds
    QStringList fZweiteListe;        // kept for the counting
    QStringList fKlassenTexte;       // fKlassenZahl + 1 labels
    int Tag = 0;
    QPointer<QObject> fOwner;  // receives TMMNoticeEvent and TMMTypeEvent
    // Working storage of the counting: one counter per item or class.
    QList<TLong> fZaehler;
    bool fAbsteigend = false;

    // --- setters ---
    void SetNr(int n);
    // Stores the letter the question is counted by (a number offered as a list, "M", as "m"), sets
    // the evaluable state (false for a free question, FrageTyp::IstFrei) and posts a TMMTypeEvent.
    void SetTyp(QChar typ);
    void SetAusgezaehlt(bool b);
    void SetVorgezaehlt(bool b);
    void SetAuswertbar(bool b);
    void SetItemCount(int n);
    void SetKlassenZahl(int n);
    void SetUserKlassen(bool b);
    void SetKlUntergrenze(double x);
    void SetUserMax(double x);
    void SetAbstand(double x);
    void SetSkalenMin(int n);
    void SetSkalenMax(int n);
    void SetAbsteigend(bool b);
    void SetInclNos(bool b);
    void SetOhneAntwort(int n);
    void SetMin(double x);
    void SetMax(double x);

    // Class bounds and labels of a number question; only once its range is known (fvorgezaehlt).
    void KlassenBerechnen();

private:
    void postNotice();
    void postType();
};

// The progress display of the paper layout: status label, page and question number. The layout
// installs one (Anzeige) and gives it a way to show the label text at once.
struct TAnzeige {
    int Seite = 0;
    int Frage = 0;
    QString StatusText;
    std::function<void(const QString&)> Zeigen;  // redraws the label now
};
extern TAnzeige* Anzeige;

// Writes "Seite :<page>  Frage: <question>" into the installed display and shows it. False when
// no display is installed (the layout then updates its own form).
bool AnzeigeAktualisieren();
// Stores the question number when it differs and refreshes the display.
bool SetAnzeigeFrage(int frage);

// The ";"-list of answer field indexes for the next sorted selection (macheSQLTabelle); written
// and read by the evaluation, cleared at program end.
extern QString SortierAuswahlListe;
