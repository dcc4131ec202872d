// The one writer of answer records: a new record (mark 0, the time of saving, its data set number
// and source) with its free texts, or a corrected record written in place, each in one transaction
// on the answers database. The statements are prepared once over the answer fields of the
// questions and reused for every record.
#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class SqlDatabase;
class SqlQuery;

class TAntwortSchreiber {
public:
    explicit TAntwortSchreiber(SqlDatabase& antworten);
    ~TAntwortSchreiber();
    TAntwortSchreiber(const TAntwortSchreiber&) = delete;
    TAntwortSchreiber& operator=(const TAntwortSchreiber&) = delete;

    // Prepares the statements over `felder`, the answer field of each question 1..n (entry 0
    // unused); a question's text goes to the field of that name in openanswers, where there is one.
    // `mitAendern`: also the statements that write a record in place. False with the SQL layer's
    // error text.
    bool Vorbereiten(const QStringList& felder, bool mitAendern, QString* fehler = nullptr);

    bool HatDatasetNr() const { return hatDatasetNr_; }
    bool HatQuelle() const { return hatQuelle_; }
    // The openanswers field of question nr; empty where it has none.
    QString TextFeld(int nr) const { return textFelder_.value(nr); }

    // One record: values and texts by question number (entry 0 unused). A NaN value (or one of the
    // empty marks at -1.6e308 and below) and an empty text are stored as null; a data set number of
    // 0 or less as none.
    struct TSatz {
        const std::vector<double>& werte;
        const std::vector<QString>& texte;
        double datasetNr = 0;
    };
    // Runs inside the transaction: `zwischenSchritt` between the answers record and its texts,
    // `vorAbschluss` before the commit. A failure of either write leaves nothing stored.
    struct TSchritte {
        std::function<void()> zwischenSchritt;
        std::function<void()> vorAbschluss;
    };

    // Appends the record with the source `quelle`; its open-answers record is made when a text is
    // given, or always with `textSatzImmer`. Returns the new RefNrA, -1 on failure (`fehler`).
    qint64 Anfuegen(const TSatz& satz, int quelle, bool textSatzImmer, const TSchritte& schritte = {},
                    QString* fehler = nullptr);
    // Writes record `ref` in place (its time and source stay); its open-answers record is changed,
    // or made when a text is given.
    bool Aendern(qint64 ref, const TSatz& satz, const TSchritte& schritte = {}, QString* fehler = nullptr);

private:
    void werteBinden(SqlQuery& q, int& p, const TSatz& satz) const;
    bool hatText(const TSatz& satz) const;
    bool texteSchreiben(SqlQuery& q, qint64 ref, const TSatz& satz) const;

    SqlDatabase& db_;
    int n_ = 0;
    QStringList textFelder_; // by question number; empty where openanswers has none
    bool hatDatasetNr_ = false;
    bool hatQuelle_ = false;
    std::unique_ptr<SqlQuery> einfuegen_, aendern_, textDa_, textEinfuegen_, textAendern_;
};
