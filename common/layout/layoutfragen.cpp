// Reading the questions for the layout through the survey module's reader of question records.
#include "common/layout/layoutfragen.h"

#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"

#include <QFileInfo>

using namespace SurveySchema;

// Turns the question records of the open survey into TLayoutFrage values and collects the
// questionnaire texts. LayoutFragenLesen builds one field list from fixed names and two tables of
// member pointers, and its callback takes the values back out by position, so both must keep the
// same order. The texts are read only after the questions succeeded; on failure `texte` stays as
// it was. Item works later on the stored lines and cleans a label each time it is asked for.
QString TLayoutFrage::Item(int i, bool kurz) const {
    QString s;
    if (kurz && i < Shortitems.size() && !Shortitems.at(i).isEmpty() && Shortitems.at(i) != QLatin1String(" "))
        s = Shortitems.at(i);
    else
        s = Items.value(i);
    // This runs before the jump marks are cut: "Ja->5##" becomes "Ja->5" and then "Ja", but in
    // "Ja##->5" the "##" is not at the end and stays.
    if (s.endsWith(QLatin1String("##")))
        s.chop(2);
    // The longer mark must come first: searching "->" first would turn "Ja-->5" into "Ja-".
    for (const QLatin1String mark : {QLatin1String("-->"), QLatin1String("->")}) {
        const qsizetype p = s.indexOf(mark);
        if (p >= 0)
            s = s.left(p);
    }
    return s;
}

bool LayoutFragenLesen(TTableForm& tf, const QString& spaltenstarts, QVector<TLayoutFrage>& fragen,
                       TLayoutTexte& texte, QString* error) {
    fragen.clear();
    if (!tf.FragenDBConnected()) {
        if (error)
            *error = QStringLiteral("Es ist keine Befragung geöffnet.");
        return false;
    }
    QList<int> umbrueche;
    // "3; 7;" gives 3 and 7; an entry that is no number becomes 0.
    for (const QString& s : spaltenstarts.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        umbrueche << s.trimmed().toInt();
    // After number, type and the four numbers: the memo fields, read as their lines, and the flags.
    const QList<QPair<QString, QStringList TLayoutFrage::*>> zeilenFelder{
        {Q::Frage, &TLayoutFrage::Frage},         {Q::Kurztext, &TLayoutFrage::Kurztext},
        {Q::Items, &TLayoutFrage::Items},         {Q::Shortitems, &TLayoutFrage::Shortitems},
        {Q::Kommentar, &TLayoutFrage::Kommentar}, {Q::Anleitung, &TLayoutFrage::Anleitung},
        {Q::Ueberschrift, &TLayoutFrage::Ueberschrift}};
    const QList<QPair<QString, bool TLayoutFrage::*>> schalter{{Q::descending, &TLayoutFrage::descending},
                                                               {Q::noCenter, &TLayoutFrage::noCenter},
                                                               {Q::Sonstiges, &TLayoutFrage::Sonstiges}};
    // These six names are read by the fixed indexes 0 to 5 in the callback.
    QStringList felder{Q::Nr, Q::Typ, Q::Itemcount, Q::Minskala, Q::MaxWert, Q::Gruppe};
    for (const auto& feld : zeilenFelder)
        felder << feld.first;
    for (const auto& feld : schalter)
        felder << feld.first;
    QString grund;
    const bool ok = tf.FragenFelderLesen(felder, tf.FrageAnzahl(), [&](const TFragenFelder& q) {
        TLayoutFrage f;
        f.Nr = static_cast<int>(q.i(0));
        const QString typ = q.s(1);
        f.Typ = typ.isEmpty() ? QLatin1Char('f') : typ.at(0);
        f.Itemcount = static_cast<int>(q.i(2));
        f.MinSkala = static_cast<int>(q.i(3));
        // The value is read as a double and loses its decimals: 7.9 becomes 7.
        f.MaxWert = static_cast<int>(q.d(4));
        f.Gruppe = static_cast<int>(q.i(5));
        // Counts on from the six fixed fields; another fixed field would have to raise this start.
        int k = 6;
        for (const auto& feld : zeilenFelder)
            f.*feld.second = MemoLines(q.s(k++));
        for (const auto& feld : schalter)
            f.*feld.second = q.i(k++) != 0;
        f.Spaltenumbruch = umbrueche.contains(f.Nr);
        fragen.append(f);
    }, &grund);
    // `fragen` may already hold questions here, so callers must go by the result.
    if (!ok) {
        if (error)
            *error = QStringLiteral("Die Fragen können nicht gelesen werden: %1").arg(grund);
        return false;
    }
    texte.Anrede = tf.GetInfo(QStringLiteral("response"));
    texte.Anhang = tf.GetInfo(QStringLiteral("appendix"));
    texte.KopfZeile = tf.GetInfo(QStringLiteral("headerline"));
    texte.FussZeile = tf.GetInfo(QStringLiteral("footerline"));
    // An empty or non-numeric text becomes 0, which means all pages.
    texte.KopfSeiten = tf.GetInfo(QStringLiteral("headerpages")).trimmed().toInt();
    texte.FussSeiten = tf.GetInfo(QStringLiteral("footerpages")).trimmed().toInt();
    texte.Pfad = tf.GetFragebogenDateiName();
    texte.Ordner = tf.GetFragebogenOrdner();
    texte.DateiName = QFileInfo(texte.Pfad).fileName();
    return true;
}
