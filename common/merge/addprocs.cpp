// The answer merge engine.
#include "common/merge/addprocs.h"

#include "common/base/pathutils.h"
#include "common/merge/befragungssperre.h"
#include "common/merge/recordcopy.h"
#include "common/surveydb/surveyschema.h"
#include "platform/sql/sqlquery.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>

#include <sys/stat.h>

using namespace SurveySchema;

namespace {

// Appends the answers of another copy of a survey to an opened target. ZielOeffnen takes the
// target's lock and opens its answers database; DateiHinzufuegen then checks a copy, lets
// StrukturPruefen pair the fields of both sides, cuts the pairs down to the columns the copy
// really has and hands them to CopyRecords as a plan. fragenLesen supplies the questions of each
// side as a map keyed by reference, which is what the comparison runs on. A refusal leaves its
// reason in meldung_ and returns -1, while ziel_ and zielSperre_ stay in place until
// AllesSchliessen.
struct TFrageInfo {
    int nr = 0;
    QString typ;
    int items = 0;
    bool text = false; // the question's free text is kept in openanswers
    QString kurz;
};

// The questions of a questions database that are asked (computed variables left out), by their
// reference. False when the database or its questions table cannot be read.
bool fragenLesen(const QString& qdf, QMap<int, TFrageInfo>& fragen) {
    SqlDatabase db;
    if (!QFileInfo(qdf).isFile() || !db.open(qdf, SqlDatabase::OpenMode::ReadOnly) ||
        !db.tableExists(TblQuestions))
        return false;
    // The coalesce keeps questions whose Variable is null; a plain comparison with null would drop
    // them from the result.
    SqlQuery q(db,
               QStringLiteral("SELECT Nr, RefNrQ, Typ, Itemcount, Sonstiges, Kurztext, Frage FROM questions "
                              "WHERE coalesce(Variable, 0) <= 0 ORDER BY Nr"));
    if (!q.exec())
        return false;
    while (q.next()) {
        TFrageInfo f;
        f.nr = int(q.intValue(0));
        f.typ = q.stringValue(2);
        f.items = int(q.intValue(3));
        f.text = f.typ.toLower() == QLatin1String("f") || q.intValue(4) != 0;
        f.kurz = q.stringValue(5).isEmpty() ? q.stringValue(6) : q.stringValue(5);
        // Insert replaces an existing entry, so if two rows share a reference the one with the
        // higher Nr remains.
        fragen.insert(int(q.intValue(1)), f);
    }
    // The loop also ends when reading fails. A list broken off halfway must not pass for a shorter
    // questionnaire.
    return !q.hasError();
}

// True when both paths name one file: the same file after resolving links (and the same inode,
// so two names of one file count as one too). Names that differ only in letter case are two files.
bool dieselbeDatei(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // Reached when at least one file could not be examined. A missing file has an empty canonical
    // path, and two empty paths do not count as the same file.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

QString kurzText(const QString& text) {
    QString t = text.simplified();
    // A text of 40 characters stays whole; one of 41 is cut to 37 plus three dots, so the result
    // never exceeds 40.
    if (t.size() > 40)
        t = t.left(37) + QStringLiteral("...");
    return t;
}

} // namespace

// Field pairs found by StrukturPruefen, for the answers table and for the free texts. They are
// collected while the check is still running, so they are complete only when it returns true.
struct TFeldZuordnung {
    QList<TFeldPaar> antworten;
    QList<TFeldPaar> texte;
};

// Constructor and destructor are defined here because unique_ptr needs the full TSurveyLockHolder,
// which the header merely declares.
TAddProcsForm::TAddProcsForm() = default;

TAddProcsForm::~TAddProcsForm() {
    AllesSchliessen();
}

void TAddProcsForm::SetFragenOrdner(const QString& ordner) {
    fragenOrdner_ = AddBackslash(ordner);
}

int TAddProcsForm::ZielOeffnen(const QString& path) {
    AllesSchliessen();
    meldung_.clear();
    const QFileInfo fi(path);
    const QString qda = ChangeExtension(path, ExtAntworten);
    const QString qdf = (fragenOrdner_.isEmpty() ? AddBackslash(fi.absolutePath()) : fragenOrdner_) +
                        FileNameOnly(ChangeExtension(path, ExtFragen));
    // Held in a local pointer until the target is open, so each refusal below gives the lock up
    // again on return. Just a lock held by another program stops the opening; one that could not
    // be taken at all does not.
    auto sperre = std::make_unique<TSurveyLockHolder>(qdf);
    if (sperre->belegt()) {
        meldung_ = QStringLiteral("Die Befragung %1 ist gerade in einem anderen Programm geöffnet%2!")
                       .arg(QDir::toNativeSeparators(qdf),
                            sperre->inhaber().isEmpty() ? QString()
                                                        : QStringLiteral(" (%1)").arg(sperre->inhaber()));
        return -1;
    }
    if (!QFileInfo(qda).isFile() || !ziel_.open(qda, SqlDatabase::OpenMode::ReadWrite) ||
        !ziel_.tableExists(TblAnswers)) {
        // The open may have succeeded and only the answers table be absent, so the connection is
        // closed before returning.
        ziel_.close();
        meldung_ =
            QStringLiteral("Die Datei \"%1\" wurde nicht gefunden!").arg(QDir::toNativeSeparators(qda));
        return -1;
    }
    zielSperre_ = std::move(sperre);
    zielAnzahl_ = int(ziel_.recordCount(TblAnswers));
    vorherAnzahl_ = zielAnzahl_;
    dateienHinzu_ = 0;
    zielOrdner_ = AddBackslash(fi.absolutePath());
    zielName_ = FileNameWithoutExt(path);
    zielFragen_ = qdf;
    return zielAnzahl_;
}

void TAddProcsForm::AllesSchliessen() {
    // The database is closed before the lock goes, so no other program can take the survey while
    // this connection is still open.
    ziel_.close();
    zielSperre_.reset();
}

// Walks through all questions of the copy without stopping at the first mismatch; each mismatch
// overwrites detail. A question that exists only in the target is no error, its field is just not
// filled. If the copy's questions cannot be read, false comes back with detail still empty.
bool TAddProcsForm::StrukturPruefen(const QString& quellFragen, QString& detail, TFeldZuordnung& zuordnung) {
    QMap<int, TFrageInfo> quelle;
    QMap<int, TFrageInfo> ziel;
    if (!fragenLesen(quellFragen, quelle))
        return false;
    if (!fragenLesen(zielFragen_, ziel)) {
        detail = QStringLiteral("Der Fragebogen %1 kann nicht gelesen werden!")
                     .arg(QDir::toNativeSeparators(zielFragen_));
        return false;
    }
    const QSet<QString> zielSpalten = ziel_.fieldNames(TblAnswers);
    const QSet<QString> zielTexte = ziel_.fieldNames(TblOpenAnswers);
    bool ok = true;
    // In number order of the copy, so the message names the last mismatch as the copy numbers it.
    QList<int> refs = quelle.keys();
    std::sort(refs.begin(), refs.end(), [&quelle](int a, int b) { return quelle[a].nr < quelle[b].nr; });
    for (int ref : std::as_const(refs)) {
        const TFrageInfo& q = quelle[ref];
        const auto z = ziel.constFind(ref);
        if (z == ziel.constEnd()) {
            detail = QStringLiteral("Frage %1 (\"%2\") gibt es in dieser Befragung nicht!")
                         .arg(q.nr)
                         .arg(kurzText(q.kurz));
            ok = false;
            continue;
        }
        if (q.typ != z->typ) {
            detail = QStringLiteral("Bei Frage %1 ist der Typ verschieden!").arg(q.nr);
            ok = false;
            continue;
        }
        const QChar t = q.typ.isEmpty() ? QChar() : q.typ.at(0);
        // The number of items is compared only for types starting with one of these letters, where
        // case matters. For other types a different number is accepted.
        if (QStringLiteral("AWasw").contains(t) && !q.typ.isEmpty() && q.items != z->items) {
            detail = QStringLiteral("Bei Frage %1 ist die Zahl der Antworten verschieden!").arg(q.nr);
            ok = false;
            continue;
        }
        const QString feld = AntFeldName(ref);
        // The field name is built from the reference, so it is the same on both sides even where
        // the question numbers differ.
        if (!zielSpalten.contains(feld.toLower())) {
            detail = QStringLiteral("Bei Frage %1 fehlt das Antwortfeld in dieser Befragung!").arg(q.nr);
            ok = false;
            continue;
        }
        zuordnung.antworten.append(TFeldPaar::gleich(feld));
        // Free text is paired only if the target's question keeps it and the column exists.
        // Otherwise the answer is still copied and its text is left out without a refusal.
        if (z->text && zielTexte.contains(feld.toLower()))
            zuordnung.texte.append(TFeldPaar::gleich(feld));
    }
    return ok;
}

int TAddProcsForm::DateiHinzufuegen(const QString& path) {
    meldung_.clear();
    const QString qda = ChangeExtension(path, ExtAntworten);
    if (!QFileInfo(qda).isFile()) {
        meldung_ =
            QStringLiteral("Die Datei \"%1\" wurde nicht gefunden!").arg(QDir::toNativeSeparators(path));
        return -1;
    }
    if (!ziel_.isOpen()) {
        meldung_ = QStringLiteral("Es ist keine Zielbefragung geöffnet!");
        return -1;
    }
    // Has to come before the copy: appending a database to itself would double its records.
    if (dieselbeDatei(qda, ziel_.path())) {
        meldung_ = QStringLiteral("Fehler: Datei kann nicht zu sich selbst hinzugefügt werden! %1")
                       .arg(QStringLiteral("\r\n   ") + QDir::toNativeSeparators(path));
        return -1;
    }
    const QString qdf = ChangeExtension(path, ExtFragen);
    // Held while the copy is read, so that no program changes it meanwhile.
    TSurveyLockHolder sperre(qdf);
    if (sperre.belegt()) {
        meldung_ =
            QStringLiteral("Die Befragung %1 ist gerade in einem anderen Programm geöffnet%2 und wurde "
                           "übersprungen!")
                .arg(QDir::toNativeSeparators(qdf),
                     sperre.inhaber().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(sperre.inhaber()));
        return -1;
    }
    // A damaged copy is refused as opening refuses it, before anything of it is read.
    const QStringList pruefen = QFileInfo(qdf).isFile() ? QStringList{qda, qdf} : QStringList{qda};
    // Receives the state of each checked file in the order of pruefen, so first() belongs to the
    // answers database. CopyRecords compares it and skips a second check if the file has not
    // changed.
    QStringList geprueft;
    if (const QString schaden = QuellDateienSchaden(pruefen, &geprueft); !schaden.isEmpty()) {
        meldung_ = schaden;
        return -1;
    }
    QString detail;
    TFeldZuordnung zuordnung;
    if (!StrukturPruefen(qdf, detail, zuordnung)) {
        meldung_ = QStringLiteral("%1 hat andere Struktur)!").arg(QDir::toNativeSeparators(path)) +
                   QStringLiteral("\r\n\r\n") + detail;
        return -1;
    }

    TRecordCopyPlan plan;
    // One source and no list of records: CopyRecords then takes every record of the copy, in the
    // order of its RefNrA.
    plan.quellen = {TKopieQuelle{qda, geprueft.first()}};
    plan.antwortFelder = zuordnung.antworten;
    QSet<QString> quellSpalten;
    QSet<QString> quellTexte;
    {
        // Lives in its own block so that this connection is closed before CopyRecords attaches the
        // same file.
        SqlDatabase q;
        if (q.open(qda, SqlDatabase::OpenMode::ReadOnly)) {
            quellSpalten = q.fieldNames(TblAnswers);
            quellTexte = q.fieldNames(TblOpenAnswers);
        }
    }
    // The mark (an empty one counts as 0), the time and the source go with their record.
    if (quellSpalten.contains(A::MX.toLower()))
        plan.antwortFelder.append(TFeldPaar::gleich(A::MX, 0));
    // Both sides are tested because CopyRecords refuses a plan naming a column that either the
    // source or the target lacks.
    for (const QString& f : {A::Time, A::quelle})
        if (quellSpalten.contains(f.toLower()) && ziel_.hasField(TblAnswers, f))
            plan.antwortFelder.append(TFeldPaar::gleich(f));
    // A copy may lack the field of a question it never stored an answer for: it stays empty.
    plan.antwortFelder.erase(
        std::remove_if(plan.antwortFelder.begin(), plan.antwortFelder.end(),
                       [&](const TFeldPaar& p) { return !quellSpalten.contains(p.aus.first().spalte.toLower()); }),
        plan.antwortFelder.end());
    // The same holds for texts: one column absent from the copy would make CopyRecords refuse all
    // of it.
    for (const TFeldPaar& p : std::as_const(zuordnung.texte))
        if (quellTexte.contains(p.aus.first().spalte.toLower()))
            plan.textFelder.append(p);
    plan.fortschrittText = QStringLiteral("Daten aus %1 werden hinzugefügt ...").arg(FileNameOnly(qda));

    const TRecordCopyResult r = CopyRecords(ziel_, plan);
    letzterQuellOrdner_ = AddBackslash(QFileInfo(path).absolutePath());
    if (!r.ok) {
        // Messages about a cancel or damage can stand alone; other errors get the name of the copy
        // put in front.
        meldung_ = r.abgebrochen || r.beschaedigt ? r.fehler
                                 : QStringLiteral("Fehler beim Hinzufügen von %1:\r\n%2")
                                       .arg(QDir::toNativeSeparators(path), r.fehler);
        return -1;
    }
    // With 120 records in the target and 30 in the copy, this leaves 120 and 150 and returns 30.
    // An empty copy succeeds too: it returns 0 and still counts in dateienHinzu_.
    vorherAnzahl_ = zielAnzahl_;
    zielAnzahl_ = int(ziel_.recordCount(TblAnswers));
    ++dateienHinzu_;
    return int(r.saetze);
}
