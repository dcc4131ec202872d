// One respondent's interview.
#include "interview/core/interview.h"

#include "common/surveydb/antwortschreiber.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"

#include <QDateTime>

#include <cmath>

using namespace SurveySchema;

namespace {

// Keeps the answers of one respondent in memory and writes them as one record. slots_ holds a
// number per question, indexed by the question number from 1, and frei_ holds the texts; what a
// slot means depends on the question type: a bit value, a sum of bits, a plain number, or 1 for a
// given text. Vorbereiten must succeed first, then the methods ending in Uebernehmen fill the
// slots, and AntwortenSpeichern stores them and empties everything for the next respondent.
double bit(int position) {
    return std::ldexp(1.0, position);
}

} // namespace

TInterview::TInterview(TTableForm& tf) : tf_(tf) {}

TInterview::~TInterview() = default;

bool TInterview::fragenLesen(QString* fehler) {
    QString grund;
    if (!fragen_.Lesen(tf_.FragenDB(), tf_.FrageAnzahl(), &grund)) {
        if (fehler)
            *fehler = QStringLiteral("Die Fragen können nicht gelesen werden: %1").arg(grund);
        return false;
    }
    // Resizing keeps the answers already given and fills added slots with Leer. The extra slot is
    // index 0, which no question uses.
    slots_.resize(size_t(FrageAnzahl() + 1), Leer);
    return true;
}

// Answers stay with their number, not with their question. The writer's field list is not rebuilt
// here; that happens in Vorbereiten.
bool TInterview::FragenNeuLesen(QString* fehler) {
    return fragenLesen(fehler);
}

bool TInterview::Vorbereiten(QString* fehler) {
    auto scheitern = [&](const QString& text) {
        if (fehler)
            *fehler = text;
        return false;
    };
    if (!fragenLesen(fehler))
        return false;
    // Unlike the resize in fragenLesen this also drops old answers, so preparing starts with an
    // empty interview.
    slots_.assign(size_t(FrageAnzahl() + 1), Leer);
    frei_.Lines.clear();
    SqlDatabase& db = tf_.AntwortenDB();
    if (!db.isOpen() && !tf_.AntwortenDBConnect())
        return scheitern(tf_.LastError());
    // Every stored respondent must survive a power loss the moment the commit returns.
    db.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    // Index 0 stays empty, so that the list, like the slots, is addressed by question number.
    QStringList felder(FrageAnzahl() + 1, QString());
    for (int nr = 1; nr <= FrageAnzahl(); ++nr) {
        const QString feld = AntFeldName(fragen_.Frage(nr)->refNrQ);
        // One missing field stops the preparation, before a writer exists that could store
        // incomplete records.
        if (!db.hasField(TblAnswers, feld))
            return scheitern(QStringLiteral("Das Antwortfeld %1 der Frage %2 fehlt in der Antwortdatei.").arg(feld).arg(nr));
        felder[nr] = feld;
    }
    schreiber_ = std::make_unique<TAntwortSchreiber>(db);
    QString grund;
    if (!schreiber_->Vorbereiten(felder, false, &grund))
        return scheitern(QStringLiteral("Die Antwortdatei kann nicht beschrieben werden: %1").arg(grund));
    // Found once here; every stored respondent takes the next number.
    naechsteDatasetNr_ = tf_.FindMaxDatasetNr(tf_.GetLastBogenNr()) + 1;
    // Counted once; AntwortenSpeichern then raises it by one per stored record.
    satzZahl_ = db.recordCount(TblAnswers);
    return true;
}

// A number outside 1 to the last question reads as Leer, and SetWert ignores it.
double TInterview::Wert(int nr) const {
    return nr >= 1 && nr < int(slots_.size()) ? slots_[size_t(nr)] : Leer;
}

void TInterview::SetWert(int nr, double v) {
    if (nr >= 1 && nr < int(slots_.size()))
        slots_[size_t(nr)] = v;
}

void TInterview::Leeren() {
    std::fill(slots_.begin(), slots_.end(), Leer);
    frei_.Lines.clear();
}

QStringList TInterview::Freitext(int nr) const {
    QStringList l;
    frei_.EinzelAntwort(nr, l);
    return l;
}

void TInterview::freitextSetzen(int nr, const QStringList& zeilen) {
    // An empty text removes the question's block: the respondent took the text back.
    if (!frei_.UebernehmeAntwort(nr, zeilen)) {
        // A block is its "[nr]" line and the lines up to the next one starting with "[". From
        // "[3]", "a", "b", "[5]", "c" the removal of 3 leaves "[5]", "c". The index stays put
        // while removing, because the following lines move up.
        const QString kopf = QStringLiteral("[%1]").arg(nr);
        for (int i = 0; i < frei_.Lines.size(); ++i)
            if (frei_.Lines.at(i) == kopf) {
                frei_.Lines.removeAt(i);
                while (i < frei_.Lines.size() && !frei_.Lines.at(i).startsWith(QLatin1Char('[')))
                    frei_.Lines.removeAt(i);
                break;
            }
    }
}

namespace {
// Lines holding nothing but white space do not count as text.
bool hatText(const QStringList& zeilen) {
    for (const QString& z : zeilen)
        if (!z.trimmed().isEmpty())
            return true;
    return false;
}
} // namespace

// gedrueckt counts from 0 and is negative when no button is down: button 2 gives the value 4. Text
// in the open field wins over the pressed button and selects the last one, so with 5 buttons the
// slot becomes 16.
void TInterview::EinfachwahlUebernehmen(int nr, int gedrueckt, int knopfZahl, const QStringList& sonstiges) {
    const TInterviewFrage* f = fragen_.Frage(nr);
    if (!f)
        return;
    double v = gedrueckt >= 0 ? bit(gedrueckt) : Leer;
    if (f->sonstiges) {
        freitextSetzen(nr, hatText(sonstiges) ? sonstiges : QStringList());
        if (hatText(sonstiges))
            v = bit(knopfZahl - 1);
    }
    SetWert(nr, v);
}

// Adds one bit per pressed button: buttons 0 and 2 give 1 + 4 = 5. Here a text in the open field
// does not replace the choice but adds the bit of the last button.
void TInterview::MehrfachwahlUebernehmen(int nr, const std::vector<bool>& gedrueckt, const QStringList& sonstiges) {
    const TInterviewFrage* f = fragen_.Frage(nr);
    if (!f)
        return;
    quint64 summe = 0;
    for (size_t b = 0; b < gedrueckt.size() && b < 63; ++b)
        if (gedrueckt[b])
            summe |= quint64(1) << b;
    if (f->sonstiges) {
        freitextSetzen(nr, hatText(sonstiges) ? sonstiges : QStringList());
        if (hatText(sonstiges) && !gedrueckt.empty())
            summe |= quint64(1) << (gedrueckt.size() - 1);
    }
    // No button pressed is stored as Leer, so that it is not taken for an answer of 0.
    SetWert(nr, summe == 0 ? Leer : double(summe));
}

// With 5 items and keineAngabe set, 6 means no answer and becomes KeineAngabe; without keineAngabe
// the same 6 is stored as a plain value.
void TInterview::SkalaUebernehmen(int nr, int wert, bool keineAngabe) {
    const TInterviewFrage* f = fragen_.Frage(nr);
    if (!f)
        return;
    if (wert <= 0)
        SetWert(nr, Leer);
    else if (keineAngabe && wert == f->itemCount + 1)
        SetWert(nr, KeineAngabe);
    else
        SetWert(nr, wert);
}

// position counts from 1; 0 or less means that nothing is chosen.
void TInterview::ListeUebernehmen(int nr, int position) {
    const TInterviewFrage* f = fragen_.Frage(nr);
    if (!f)
        return;
    const QChar t = f->typ;
    // The slot of this type is left as it is.
    if (t == QLatin1Char('M'))
        return;
    if (f->istFreitext()) {
        // The entry's text as the respondent chose it is the answer; the slot says a text was given.
        const QString text = position > 0 ? f->listenTexte().value(position - 1) : QString();
        // A position past the end of the list yields an empty text and so clears the answer, like
        // no choice.
        freitextSetzen(nr, text.isEmpty() ? QStringList() : QStringList{text});
        SetWert(nr, text.isEmpty() ? Leer : 1);
        return;
    }
    if (position <= 0) {
        SetWert(nr, Leer);
        return;
    }
    if (t == QLatin1Char('a')) {
        // Position 3 gives bit 2, the value 4, the same form as the single choice by buttons.
        SetWert(nr, bit(position - 1));
    } else if (t == QLatin1Char('A')) {
        // Deliberate: the number of the entry, not its bit: a list holds more entries than a bit set
        // has bits, and the raw list, the exports and the counting read "A" as that number.
        SetWert(nr, position);
    } else {
        // m: the value of the entry.
        double v = 0;
        // An entry whose value is missing or is no number leaves the question unanswered.
        SetWert(nr, ZahlLesen(f->listenWerte().value(position - 1), &v) ? v : Leer);
    }
}

// Takes the number unchecked; the limits from Grenzen have to be applied by the caller.
void TInterview::ZahlUebernehmen(int nr, double wert) {
    SetWert(nr, wert);
}

void TInterview::ZahlLeeren(int nr) {
    SetWert(nr, Leer);
}

void TInterview::FreitextUebernehmen(int nr, const QStringList& zeilen) {
    const bool text = hatText(zeilen);
    freitextSetzen(nr, text ? zeilen : QStringList());
    SetWert(nr, text ? 1 : Leer);
}

// Two zeros mean that no limits were set and give 0 to 100000000, as does an unknown question.
// With only one of them zero, as in 0 to 10, both are used as they are.
TZahlGrenzen TInterview::Grenzen(int nr) const {
    const TInterviewFrage* f = fragen_.Frage(nr);
    if (!f || (f->minWert == 0 && f->maxWert == 0))
        return {0, 100000000};
    return {f->minWert, f->maxWert};
}

bool TInterview::ZahlLesen(const QString& text, double* wert) {
    QString t = text.trimmed();
    // A point is refused rather than guessed at, as "1.500" could mean 1500 or 1.5. "1,5" is read
    // as 1.5.
    if (t.contains(QLatin1Char('.')))
        return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    if (wert)
        *wert = v;
    return true;
}

// Looks at the texts as well as the slots, so that a text alone is enough to make a record.
bool TInterview::NichtsBeantwortet() const {
    for (int nr = 1; nr <= FrageAnzahl(); ++nr)
        if (!IstLeer(slots_[size_t(nr)]))
            return false;
    return frei_.Lines.isEmpty();
}

// Returns true with *gespeichert false when there was nothing to store, so the caller needs both
// to know whether a record was made. After a failure the answers stay in memory and the call can
// be repeated.
bool TInterview::AntwortenSpeichern(QString* fehler, bool* gespeichert) {
    if (gespeichert)
        *gespeichert = false;
    if (NichtsBeantwortet()) {
        Leeren();
        return true;
    }
    SqlDatabase& db = tf_.AntwortenDB();
    auto scheitern = [&](const QString& text) {
        if (fehler)
            *fehler = QStringLiteral("Die Antworten konnten nicht gespeichert werden!\r\n%1").arg(text);
        return false;
    };
    if (!schreiber_ || !db.isOpen())
        return scheitern(QStringLiteral("Die Antwortdatei ist nicht geöffnet."));
    // A scale's "no answer" is stored as no value; the free texts go into the record's texts.
    std::vector<double> werte(size_t(FrageAnzahl() + 1), std::nan(""));
    std::vector<QString> texte(size_t(FrageAnzahl() + 1));
    for (int nr = 1; nr <= FrageAnzahl(); ++nr) {
        const double v = slots_[size_t(nr)];
        // KeineAngabe has its special meaning for type "s" alone; elsewhere the same number is
        // kept as an answer. Questions without a value keep the NaN set above.
        const bool keinWert = IstLeer(v) || (v == KeineAngabe && fragen_.Frage(nr)->typ == QLatin1Char('s'));
        if (!keinWert)
            werte[size_t(nr)] = v;
        texte[size_t(nr)] = Freitext(nr).join(QStringLiteral("\r\n"));
    }
    TAntwortSchreiber::TSchritte schritte;
    schritte.zwischenSchritt = ZwischenSchritt;
    QString grund;
    if (schreiber_->Anfuegen({werte, texte, double(naechsteDatasetNr_)}, QuelleInterview, true, schritte, &grund) < 0)
        return scheitern(grund);
    // Raised only after a successful append, so a failed attempt does not use up its number and
    // the next try takes it again.
    ++naechsteDatasetNr_;
    ++satzZahl_;
    Leeren();
    if (gespeichert)
        *gespeichert = true;
    return true;
}
