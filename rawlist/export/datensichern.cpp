// The answer data file writer.
#include "rawlist/export/datensichern.h"

#include "platform/file/atomicfile.h"
#include "common/base/progress.h"
#include "common/counting/paralleltasks.h"
#include "common/surveydb/tableform.h"
#include "rawlist/export/fragebogentext.h"
#include "rawlist/urlistdaten.h"
#include "rawlist/zelltext.h"
#include "platform/sql/sqldatabase.h"

#include <QHash>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Writes the rows of a filled column list as delimited text into one file. DatenSichern picks the
// columns, puts byte-order mark and heading into a Puffer and splits the records into pieces.
// Zeilenschreiber turns a piece into bytes, taking repeated cells from a FeldCache per column and
// sending new ones through ZellText, ZeilenumbruecheMarkieren and ExportFeld. Helper threads may
// make the pieces, but only the calling thread appends them, in list order, and commits the file
// last.
bool istFreitext(QChar art) {
    return art == QLatin1Char('f') || art == QLatin1Char('z');
}

// "F" counts here but not in istFreitext: its cell is built from the record's text, yet is
// enclosed only when its content calls for it.
bool istTextSpalte(QChar art) {
    return art == QLatin1Char('f') || art == QLatin1Char('F') || art == QLatin1Char('z');
}

// The field bytes of the cells of one column, made once per stored value: most columns hold a few
// distinct values, so a million records cost a few calls of ZellText per column.
class FeldCache {
public:
    static constexpr int Tief = -1024;
    static constexpr int Hoch = 65535;

    // Null means "not stored yet", so a stored empty field must never be a null byte array.
    const QByteArray* suchen(double v) const {
        const int i = index(v);
        if (i >= 0)
            return std::size_t(i) >= klein_.size() || klein_[std::size_t(i)].isNull() ? nullptr
                                                                                    : &klein_[std::size_t(i)];
        const auto it = gross_.constFind(v);
        return it == gross_.cend() ? nullptr : &*it;
    }
    // The reference points into the cache and holds only until the next call, which may grow the
    // vector or clear the hash.
    const QByteArray& ablegen(double v, QByteArray bytes) {
        const int i = index(v);
        if (i >= 0) {
            if (std::size_t(i) >= klein_.size())
                klein_.resize(std::size_t(i) + 1);
            klein_[std::size_t(i)] = std::move(bytes);
            // A null string converts to null bytes, which suchen would take for a missing entry;
            // the empty literal is not null.
            if (klein_[std::size_t(i)].isNull())
                klein_[std::size_t(i)] = QByteArray("");
            return klein_[std::size_t(i)];
        }
        // Values of a wide range (numbers with decimals) are not all kept.
        if (gross_.size() > 100000)
            gross_.clear();
        return *gross_.insert(v, bytes);
    }

private:
    // The value 3 gets slot 3 + 1024 = 1027 and -1024 gets slot 0; 2.5 differs from its int 2 and
    // gives -1, which sends it to the hash.
    static int index(double v) {
        // Negated so that a NaN, for which both comparisons are false, also leaves here;
        // converting it to int would be undefined.
        if (!(v >= Tief && v <= Hoch))
            return -1;
        const int i = int(v);
        return double(i) == v ? i - Tief : -1;
    }
    std::vector<QByteArray> klein_;
    QHash<double, QByteArray> gross_;
};

// A written column: where its cell comes from and how it becomes a field.
struct Spalte {
    int daten = -1;      // index into the column list; -1 for the data set number / time column
    bool frei = false;   // free-text preparation and always enclosed
    bool text = false;   // the cell depends on the record's free text
    // Kept per column, because the same number can read differently in two columns.
    FeldCache cache;
};

// The file's bytes gathered in large blocks before they are written.
class Puffer {
public:
    // `anfang` is the starting size, not a limit. Without a file the buffer only gathers, and
    // nehmen hands the bytes over.
    explicit Puffer(TAtomicFile* datei, qsizetype anfang = Groesse + Reserve)
        : datei_(datei), daten_(std::size_t(anfang)) {}
    void anfuegen(const char* d, qsizetype n) {
        // laenge_ counts the bytes in use, daten_.size() the space. Growing by Reserve beyond the
        // need keeps a run of small fields from resizing each time.
        if (laenge_ + n > qsizetype(daten_.size()))
            daten_.resize(std::size_t(laenge_ + n + Reserve));
        char* ziel = daten_.data() + laenge_;
        // Most fields are a few bytes: copied in place, without a call.
        if (n <= 8) {
            for (qsizetype i = 0; i < n; ++i)
                ziel[i] = d[i];
        } else {
            std::memcpy(ziel, d, std::size_t(n));
        }
        laenge_ += n;
    }
    void anfuegen(const QByteArray& b) { anfuegen(b.constData(), b.size()); }
    void zeileEnde() { anfuegen("\r\n", 2); }
    // Writes only from 4 MiB on; false means a failed write, never "not full yet".
    bool leerenWennVoll() { return laenge_ < Groesse || leeren(); }
    // The bytes gathered (for a buffer without file), the buffer empty afterwards.
    std::vector<char> nehmen() {
        // Cut to the used length first, since the receiver takes the vector's size as the number
        // of bytes.
        daten_.resize(std::size_t(laenge_));
        laenge_ = 0;
        return std::move(daten_);
    }
    // The bytes are dropped even when the write failed, so a false result must end the export:
    // going on would leave a gap in the file.
    bool leeren() {
        const bool ok = !datei_ || laenge_ == 0 || datei_->write(daten_.data(), laenge_);
        laenge_ = 0;
        return ok;
    }

private:
    static constexpr qsizetype Groesse = 4 << 20;
    static constexpr qsizetype Reserve = 1 << 20;
    TAtomicFile* datei_;
    std::vector<char> daten_;
    qsizetype laenge_ = 0;
};

} // namespace

// "a\r\nb\r\n" becomes "a[CR][LF]b". Only one break is cut from the end: "a\n\n" becomes "a[LF]",
// and a lone CR at the end stays as "[CR]".
QString ZeilenumbruecheMarkieren(const QString& text) {
    if (text.isEmpty())
        return text;
    QString t = text;
    if (t.endsWith(QLatin1Char('\n'))) {
        t.chop(1);
        if (t.endsWith(QLatin1Char('\r')))
            t.chop(1);
    }
    if (!t.contains(QLatin1Char('\r')) && !t.contains(QLatin1Char('\n')))
        return t;
    QString r;
    r.reserve(t.size() + 16);
    for (const QChar c : std::as_const(t)) {
        if (c == QLatin1Char('\r'))
            r += QStringLiteral("[CR]");
        else if (c == QLatin1Char('\n'))
            r += QStringLiteral("[LF]");
        else
            r += c;
    }
    return r;
}

QString TrennerErsatz(QChar trenner) {
    if (trenner == QLatin1Char('|'))
        return QStringLiteral("/");
    if (trenner == QLatin1Char('\t'))
        return QStringLiteral(" ");
    // The general ",." would bring the comma or the point back into the field, so these two get a
    // blank.
    if (trenner == QLatin1Char(',') || trenner == QLatin1Char('.'))
        return QStringLiteral(" ");
    return QStringLiteral(",.");
}

// Deliberate: with a text delimiter a field is quoted as RFC 4180 asks: free texts always, any other
// field that holds the separator, the delimiter or a line break; the delimiter inside is doubled and
// the separator stays as typed. Writing a separator inside a free text as ",." changed the
// respondent's text, and an unquoted item text holding the separator shifted every later column.
QString ExportFeld(const QString& text, bool freitext, QChar trenner, const QString& textSeparator) {
    QString t = text;
    // Done before the doubling below, so with a double quote as delimiter these quotes are doubled
    // like typed ones.
    if (freitext)
        t.replace(QChar(0x0002), QLatin1Char('"'));
    if (textSeparator.isEmpty()) {
        if (t.contains(trenner))
            t.replace(trenner, TrennerErsatz(trenner));
        return t;
    }
    // A text that comes through Zeilenschreiber::feld has its breaks marked already; the two break
    // tests matter to a caller passing raw text.
    if (!freitext && !t.contains(trenner) && !t.contains(textSeparator) && !t.contains(QLatin1Char('\r')) &&
        !t.contains(QLatin1Char('\n')))
        return t;
    // Doubling comes before enclosing, or the outer delimiters would be doubled too. With a double
    // quote, the free text a"b becomes "a""b", and an empty free text becomes "".
    t.replace(textSeparator, textSeparator + textSeparator);
    return textSeparator + t + textSeparator;
}

QStringList SatzFelder(const QString& zelle, const TUrlistAnzeige& anzeige) {
    if (!(anzeige.DatensatzNr && anzeige.Zeit))
        return {zelle};
    // Number and time are joined by the first "/"; a date written with "/" stays whole.
    const qsizetype p = zelle.indexOf(QLatin1Char('/'));
    // Still two fields, because the field count in DatenSichern reckons with two for this column.
    if (p < 0)
        return {zelle, QString()};
    // "12/01/02/2003" gives "12" and "01/02/2003".
    return {zelle.left(p), zelle.mid(p + 1)};
}

namespace {

// The records written by one task: rows [von, bis) of the list as the file's bytes.
struct Stueck {
    std::vector<char> bytes;
    qint64 zeilen = 0;
    // One entry per field of the file, not per column: number and time in one column make two.
    QList<int> breiten;
    QString fehler;
    // Set for a failed piece too, so the writing thread wakes and finds `fehler` instead of
    // waiting on.
    bool fertig = false;
};

// Turns rows of the list into lines of the file; one per task, each with its own field caches.
class Zeilenschreiber {
public:
    // Keeps references to `daten` and `opt`, so both must outlive the object.
    Zeilenschreiber(const TUrlistDaten& daten, QList<Spalte> spalten, const TDatenSichernOptionen& opt, int felder)
        : daten_(daten), spalten_(std::move(spalten)), opt_(opt), trenner_(QString(opt.Zieltrenner).toUtf8()),
          felder_(felder) {}

    // Reads rows [von, bis) through `db` into `st`. False with the reason in `st.fehler`.
    bool schreiben(SqlDatabase& db, int von, int bis, Stueck& st) {
        Puffer puffer(nullptr, 1 << 20);
        st.breiten = QList<int>(felder_, 0);
        const TUrlistAnzeige& anz = daten_.Anzeige();
        const QList<TUrlistSpalte>& spalten = daten_.Spalten();
        const int fz = int(daten_.Felder().size());
        const int tz = int(daten_.TextFelder().size());
        QString lesefehler;
        const bool ok = daten_.BereichLesen(
            db, von, bis,
            [&](const TUrlistBlock& b) {
                for (int i = 0; i < b.anzahl; ++i) {
                    // A record left out makes no line and is not counted, so a piece can hold
                    // fewer lines than rows. Hand marks have no effect unless mitFilter is set.
                    if (opt_.mitFilter &&
                        (b.mx[std::size_t(i)] != 0 || opt_.handMarken.contains(b.ref[std::size_t(i)])))
                        continue;
                    int f = 0;
                    bool erstes = true;
                    auto feldAnfuegen = [&](const QByteArray& bytes) {
                        if (!erstes)
                            puffer.anfuegen(trenner_);
                        erstes = false;
                        // Measured on the finished bytes: enclosing and doubled delimiters count,
                        // and a letter such as "ä" counts as two.
                        st.breiten[f] = std::max<int>(st.breiten[f], int(bytes.size()));
                        ++f;
                        puffer.anfuegen(bytes);
                    };
                    for (Spalte& sp : spalten_) {
                        if (sp.daten < 0) {
                            for (const QString& t : SatzFelder(b.satzText.value(i), anz))
                                feldAnfuegen(feld(t, false));
                            continue;
                        }
                        const int fi = daten_.FeldIndex(sp.daten);
                        // The values lie record after record: with 5 fields per record, field 3 of
                        // record 2 is at 2 * 5 + 3 = 13. A column without a field of its own goes
                        // to ZellText with KeinWert.
                        const double wert =
                            fi < 0 ? KeinWert : b.werte[std::size_t(i) * std::size_t(fz) + std::size_t(fi)];
                        // These cells bypass the cache, since two records with the same value can
                        // hold different texts.
                        if (sp.text) {
                            const int ti = daten_.TextIndex(sp.daten);
                            static const QString leer;
                            const QString& text =
                                ti < 0 ? leer : b.texte[std::size_t(i) * std::size_t(tz) + std::size_t(ti)];
                            feldAnfuegen(feld(::ZellText(spalten.at(sp.daten), wert, text, daten_.Frage(sp.daten), anz),
                                              sp.frei));
                            continue;
                        }
                        const double schluessel = IstKeinWert(wert) ? KeinWert : wert;
                        const QByteArray* bytes = sp.cache.suchen(schluessel);
                        if (!bytes)
                            bytes = &sp.cache.ablegen(
                                schluessel, feld(::ZellText(spalten.at(sp.daten), wert, QString(),
                                                            daten_.Frage(sp.daten), anz),
                                                 sp.frei));
                        feldAnfuegen(*bytes);
                    }
                    puffer.zeileEnde();
                    ++st.zeilen;
                }
                return true;
            },
            2048, &lesefehler);
        // After a read error these bytes may be only part of the piece; the caller looks at
        // `fehler` first and does not append them.
        st.bytes = puffer.nehmen();
        if (!ok)
            st.fehler = QStringLiteral("Die Antworten konnten nicht gelesen werden: ") + lesefehler;
        return ok;
    }

    // Breaks are marked before the field is delimited, so no cell can split its record over two
    // lines of the file.
    QByteArray feld(const QString& zelle, bool frei) const {
        return ExportFeld(ZeilenumbruecheMarkieren(zelle), frei, opt_.Zieltrenner, opt_.TextSeparator).toUtf8();
    }

private:
    const TUrlistDaten& daten_;
    // Its caches change while writing, so each thread needs a Zeilenschreiber of its own; in
    // return they need no lock.
    QList<Spalte> spalten_;
    const TDatenSichernOptionen& opt_;
    QByteArray trenner_;
    int felder_;
};

// Rows per task: small enough that a few tasks in flight hold little, large enough that a task's
// own queries cost nothing.
constexpr int StueckZeilen = 16384;

} // namespace

// `ok` becomes true only without a file name or after the commit. Any other return leaves it
// false, with the reason in `fehler` or `abgebrochen`.
TDatenSichernErgebnis DatenSichern(const TUrlistDaten& daten, const QString& fragenAuswahl,
                                   const TDatenSichernOptionen& opt, TTableForm* tf, int zeilenGrenze) {
    TDatenSichernErgebnis e;
    const TUrlistAnzeige& anz = daten.Anzeige();
    const QList<TUrlistSpalte>& spalten = daten.Spalten();
    const bool satz = anz.MitSatzSpalte();

    // Types and the written columns, in grid order from column 1.
    QList<Spalte> geschrieben;
    // Counts from 1 while the selection string counts from 0. With the number column shown, "+-+"
    // writes that column and the second list column and skips the first.
    int gridSpalte = 1;
    if (satz) {
        e.typen += QLatin1Char('d');
        if (fragenAuswahl.size() >= gridSpalte && fragenAuswahl.at(gridSpalte - 1) != QLatin1Char('-'))
            geschrieben << Spalte{};
        ++gridSpalte;
    }
    for (int s = 0; s < spalten.size(); ++s, ++gridSpalte) {
        const QChar art = spalten.at(s).Art;
        // Added before the selection is tested, so `typen` covers the skipped columns too.
        e.typen += art;
        if (fragenAuswahl.size() < gridSpalte || fragenAuswahl.at(gridSpalte - 1) == QLatin1Char('-'))
            continue;
        Spalte sp;
        sp.daten = s;
        sp.frei = istFreitext(art);
        sp.text = istTextSpalte(art);
        geschrieben << sp;
    }

    // Without a file name the call only works out `typen`.
    if (opt.fname.isEmpty()) {
        e.ok = true;
        return e;
    }
    // Written before the data file and apart from it, so it stays when the data export is then
    // cancelled or fails.
    if (opt.mitFragebogen && tf) {
        QString fehler;
        e.fragebogenDatei = FragebogenTextName(opt.fname);
        if (!FragebogenTextSchreiben(tf->Fragenliste(), opt.fname, opt.mitTypInfo, opt.FrageTrenner, &fehler)) {
            e.fehler = fehler;
            return e;
        }
    }

    // The data file comes into being only with the commit at the end, so the returns before it
    // need no clean-up.
    TAtomicFile datei(opt.fname);
    if (!datei.open()) {
        e.fehler = datei.errorString();
        return e;
    }
    Puffer puffer(&datei);
    if (opt.bom)
        puffer.anfuegen(QByteArray("\xEF\xBB\xBF"));

    int felderZahl = 0;
    // Must agree with what SatzFelder returns: the width lists have this length and are indexed
    // field by field.
    for (const Spalte& sp : geschrieben)
        felderZahl += sp.daten < 0 && anz.DatensatzNr && anz.Zeit ? 2 : 1;
    e.feldBreiten = QList<int>(felderZahl, 0);
    Zeilenschreiber kopf(daten, geschrieben, opt, felderZahl);
    if (!opt.ohneUeberschrift) {
        bool erstes = true;
        for (const Spalte& sp : geschrieben) {
            // The heading is split and escaped the same way as the records, so it has the same
            // number of fields; its lengths do not enter feldBreiten.
            const QStringList teile =
                sp.daten < 0 ? SatzFelder(daten.SatzKopf(), anz) : QStringList{spalten.at(sp.daten).Kopf};
            for (const QString& t : teile) {
                if (!erstes)
                    puffer.anfuegen(QString(opt.Zieltrenner).toUtf8());
                erstes = false;
                puffer.anfuegen(kopf.feld(t, sp.frei));
            }
        }
        puffer.zeileEnde();
        ++e.zeilen;
    }

    // The records in pieces: several tasks read and format pieces on connections of their own while
    // this thread writes the finished pieces in order.
    const int gesamt = zeilenGrenze >= 0 ? std::min(zeilenGrenze, daten.ZeilenAnzahl()) : daten.ZeilenAnzahl();
    // Rounds up: 40000 rows give 56383 / 16384 = 3 pieces, the last with 7232 rows. No rows give
    // no piece, and the file holds at most mark and heading.
    const int stuecke = (gesamt + StueckZeilen - 1) / StueckZeilen;
    TTableForm* quelle = daten.tableForm();
    if (!quelle) {
        e.fehler = QStringLiteral("Keine Befragung geöffnet!");
        return e;
    }
    SqlDatabase& haupt = quelle->AntwortenDB();
    const QString pfad = haupt.path();
    // Helpers open the database again by its path. A memory database belongs to its own
    // connection, and changes in an open transaction are not visible from another one, so in these
    // cases the given connection does all the reading.
    const bool teilbar = !pfad.isEmpty() && pfad != QLatin1String(":memory:") && !pfad.startsWith(QLatin1String("file:")) &&
                         !haupt.inTransaction();
    // Never more tasks than pieces. With one task no thread is started and this thread reads
    // through `haupt`.
    const int aufgaben = teilbar ? std::min(CountCore::taskCount(std::size_t(gesamt), CountCore::parallelism().readMinRecords),
                                            stuecke)
                                 : 1;
    std::vector<Stueck> ergebnisse(static_cast<std::size_t>(stuecke));
    // Guards naechstes, geschriebenBis and ergebnisse.
    std::mutex mutex;
    std::condition_variable bereit;
    int naechstes = 0;
    int geschriebenBis = 0;
    std::atomic<bool> aus{false};
    // With 4 tasks the window is 8: piece 8 is taken only once piece 0 is written, which bounds
    // the memory when writing lags behind. The next piece to be written always lies inside the
    // window, so the writer never waits for one that no task may take.
    const int fenster = 2 * aufgaben;
    auto arbeiten = [&](SqlDatabase& db) {
        Zeilenschreiber schreiber(daten, geschrieben, opt, felderZahl);
        for (;;) {
            int k = 0;
            {
                std::unique_lock<std::mutex> lock(mutex);
                bereit.wait(lock, [&] { return aus || naechstes < geschriebenBis + fenster; });
                if (aus || naechstes >= stuecke)
                    return;
                k = naechstes++;
            }
            Stueck st;
            // Runs without the lock, so pieces are made side by side. `aus` is tested only between
            // pieces; a task finishes the one it has begun.
            schreiber.schreiben(db, k * StueckZeilen, std::min((k + 1) * StueckZeilen, gesamt), st);
            {
                std::lock_guard<std::mutex> lock(mutex);
                st.fertig = true;
                ergebnisse[std::size_t(k)] = std::move(st);
            }
            // Wakes all, because the writer and the helpers wait on the same condition for
            // different things.
            bereit.notify_all();
        }
    };
    std::vector<std::thread> helfer;
    if (aufgaben > 1) {
        for (int t = 0; t < aufgaben; ++t)
            helfer.emplace_back([&] {
                SqlDatabase leser;
                // One connection that fails to open stops the whole export, even if the others
                // work.
                if (!leser.open(pfad, SqlDatabase::OpenMode::ReadOnly)) {
                    std::lock_guard<std::mutex> lock(mutex);
                    e.fehler = leser.lastError();
                    aus = true;
                    bereit.notify_all();
                    return;
                }
                // SQLite reads a negative size as KiB: about 2 MB of cache for each helper.
                leser.exec(QStringLiteral("PRAGMA cache_size = -2000"));
                arbeiten(leser);
            });
    }

    TProgressScope fortschritt(QStringLiteral("Daten sichern"), gesamt);
    bool schreibfehler = false;
    for (int k = 0; k < stuecke; ++k) {
        Stueck st;
        if (aufgaben > 1) {
            std::unique_lock<std::mutex> lock(mutex);
            bereit.wait(lock, [&] { return aus || ergebnisse[std::size_t(k)].fertig; });
            // Stopped before this piece was ready: a helper could not open its connection and has
            // left the reason in e.fehler. A piece that is ready is still used after a stop.
            if (!ergebnisse[std::size_t(k)].fertig)
                break;
            st = std::move(ergebnisse[std::size_t(k)]);
        } else {
            Zeilenschreiber(daten, geschrieben, opt, felderZahl)
                .schreiben(haupt, k * StueckZeilen, std::min((k + 1) * StueckZeilen, gesamt), st);
        }
        if (!st.fehler.isEmpty()) {
            e.fehler = st.fehler;
            break;
        }
        for (int f = 0; f < felderZahl; ++f)
            e.feldBreiten[f] = std::max(e.feldBreiten[f], st.breiten.value(f));
        e.zeilen += st.zeilen;
        // Appended by piece number, whichever task finished first, which keeps the records in list
        // order.
        puffer.anfuegen(st.bytes.data(), qsizetype(st.bytes.size()));
        if (!puffer.leerenWennVoll()) {
            schreibfehler = true;
            break;
        }
        {
            // Moves the window on by one piece. Changed under the lock so that a helper between
            // its test and its sleep cannot miss the wake-up.
            std::lock_guard<std::mutex> lock(mutex);
            geschriebenBis = k + 1;
        }
        bereit.notify_all();
        // A cancel counts after the last piece too: the file is then not committed, although all
        // records were gathered.
        if (!fortschritt.step(std::min((k + 1) * StueckZeilen, gesamt))) {
            e.abgebrochen = true;
            break;
        }
    }
    {
        // Every break above leads here. The helpers use this function's locals by reference, and
        // destroying a std::thread that was not joined ends the program, so no return may come
        // between their start and the join.
        std::lock_guard<std::mutex> lock(mutex);
        aus = true;
    }
    bereit.notify_all();
    for (std::thread& t : helfer)
        t.join();

    if (e.abgebrochen || !e.fehler.isEmpty())
        return e;
    // The order matters: after a failed write nothing more is written, and the commit comes only
    // once the remaining bytes are out.
    if (schreibfehler || !puffer.leeren() || !datei.commit()) {
        e.fehler = datei.errorString();
        return e;
    }
    e.ok = true;
    return e;
}

// Fills a column list of its own and passes it to DatenSichern; when the filling fails, no file is
// begun.
TDatenSichernErgebnis KomplettExportieren(TTableForm& tf, const QString& fName, bool kurztexte) {
    TDatenSichernErgebnis e;
    tf.FragenEinlesen(false);
    TUrlistAnzeige anz;
    anz.Darstellung = TAntwortDarstellung::Zahl;
    anz.Buchstaben = false;
    anz.FreiEinbetten = true;
    anz.NurDatenexport = true;
    anz.Kurztexte = kurztexte;
    TUrlistDaten daten(&tf);
    if (!daten.Fuellen(anz, &e.fehler))
        return e;
    TDatenSichernOptionen opt;
    opt.fname = fName;
    opt.Zieltrenner = QLatin1Char('|');
    opt.FrageTrenner = QLatin1Char('|');
    opt.TextSeparator = QStringLiteral("\"");
    opt.bom = false;
    // One "+" per list column. This reaches the last column only while no number / time column is
    // shown, as that one would use up the first character.
    return DatenSichern(daten, QString(daten.Spalten().size(), QLatin1Char('+')), opt, &tf);
}
