// Small in-memory surveys for the counting tests: a question list and answer columns built from
// plain value lists (NaN stands for a missing answer).
#pragma once
#include "common/counting/answercolumns.h"
#include "common/counting/zaehlform.h"
#include "common/surveydb/frage.h"
#include "common/counting/tmm.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

inline constexpr double NA = std::numeric_limits<double>::quiet_NaN();

struct Frage {
    QChar typ;
    int items = 0;
    int min = 1;             // scale start
    QStringList dropdown;    // for 'A'
};

class CountSurvey {
public:
    // Adds a question with its answers (one per record) and returns its number.
    int add(const Frage& q, const std::vector<double>& values) {
        if (liste.isEmpty())
            liste.append();
        TFrage* f = liste.append();
        f->Nummer = liste.count() - 1;
        f->RefNrQ = 100 + f->Nummer;
        f->Typ = q.typ;
        f->items = q.items;
        f->min = q.min;
        f->max = q.min + q.items - 1;
        f->DropDownText = q.dropdown;
        AnswerColumn c(QStringLiteral("R%1").arg(f->RefNrQ));
        for (double v : values) {
            if (std::isnan(v))
                c.appendMissing();
            else
                c.append(v);
        }
        columns.push_back(std::move(c));
        rows = values.size();
        return f->Nummer;
    }
    // Marks of the records (0 = counted); all 0 unless given.
    std::shared_ptr<AnswerColumns> data(std::vector<double> marks = {}) const {
        if (marks.empty())
            marks.assign(rows, 0.0);
        auto d = std::make_shared<AnswerColumns>();
        d->assign(marks, columns);
        return d;
    }
    void attach(TZaehlForm& z, std::vector<double> marks = {}) const {
        z.SetFragenliste(&liste);
        z.SetDaten(data(std::move(marks)));
    }

    TFragenliste liste;
    std::vector<AnswerColumn> columns;
    std::size_t rows = 0;
};

// Counting settings for question nr in slot 1 (A) or 2 (B).
inline void setup(TMM& mm, const CountSurvey& s, int nr, int slot = 1) {
    mm.SetNr(nr);
    mm.SetTyp(s.liste[nr]->Typ);
    mm.Tag = slot;
}

inline std::vector<qint32> counters(const TZaehlForm& z) {
    std::vector<qint32> out;
    for (const TLong& l : z.Zaehlliste)
        out.push_back(l.Wert);
    return out;
}
