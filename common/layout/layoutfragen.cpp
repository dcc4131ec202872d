// Reading the questions for the layout through the survey module's reader of question records.
#include "common/layout/layoutfragen.h"

#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"

#include <QFileInfo>

using namespace SurveySchema;

QString TLayoutFrage::Item(int i, bool kurz) const {
    QString s;
    if (kurz && i < Shortitems.size() && !Shortitems.at(i).isEmpty() && Shortitems.at(i) != QLatin1String(" "))
        s = Shortitems.at(i);
    else
        s = Items.value(i);
    if (s.endsWith(QLatin1String("##")))
        s.chop(2);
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
    for (const QString& s : spaltenstarts.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        umbrueche << s.trimmed().toInt();
    const QStringList felder{Q::Nr,        Q::Typ,       Q::Frage,        Q::Kurztext, Q::Items,    Q::Shortitems,
                             Q::Kommentar, Q::Anleitung, Q::Ueberschrift, Q::Itemcount, Q::Minskala, Q::MaxWert,
                             Q::Gruppe,    Q::descending, Q::noCenter,    Q::Sonstiges};
    QString grund;
    const bool ok = tf.FragenFelderLesen(felder, tf.FrageAnzahl(), [&](const TFragenFelder& q) {
        TLayoutFrage f;
        f.Nr = static_cast<int>(q.i(0));
        const QString typ = q.s(1);
        f.Typ = typ.isEmpty() ? QLatin1Char('f') : typ.at(0);
        f.Frage = MemoLines(q.s(2));
        f.Kurztext = MemoLines(q.s(3));
        f.Items = MemoLines(q.s(4));
        f.Shortitems = MemoLines(q.s(5));
        f.Kommentar = MemoLines(q.s(6));
        f.Anleitung = MemoLines(q.s(7));
        f.Ueberschrift = MemoLines(q.s(8));
        f.Itemcount = static_cast<int>(q.i(9));
        f.MinSkala = static_cast<int>(q.i(10));
        f.MaxWert = static_cast<int>(q.d(11));
        f.Gruppe = static_cast<int>(q.i(12));
        f.descending = q.i(13) != 0;
        f.noCenter = q.i(14) != 0;
        f.Sonstiges = q.i(15) != 0;
        f.Spaltenumbruch = umbrueche.contains(f.Nr);
        fragen.append(f);
    }, &grund);
    if (!ok) {
        if (error)
            *error = QStringLiteral("Die Fragen können nicht gelesen werden: %1").arg(grund);
        return false;
    }
    texte.Anrede = tf.GetInfo(QStringLiteral("response"));
    texte.Anhang = tf.GetInfo(QStringLiteral("appendix"));
    texte.KopfZeile = tf.GetInfo(QStringLiteral("headerline"));
    texte.FussZeile = tf.GetInfo(QStringLiteral("footerline"));
    texte.KopfSeiten = tf.GetInfo(QStringLiteral("headerpages")).trimmed().toInt();
    texte.FussSeiten = tf.GetInfo(QStringLiteral("footerpages")).trimmed().toInt();
    texte.Pfad = tf.GetFragebogenDateiName();
    texte.Ordner = tf.GetFragebogenOrdner();
    texte.DateiName = QFileInfo(texte.Pfad).fileName();
    return true;
}
