// Reading the questions for the layout: one query over the questions table of the open survey.
#include "common/layout/layoutfragen.h"

#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"

#include <QFileInfo>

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
    const int anzahl = tf.FrageAnzahl();
    SqlQuery q(tf.FragenDB());
    if (!q.prepare(QStringLiteral(
            "SELECT Nr, Typ, Frage, Kurztext, Items, Shortitems, Kommentar, Anleitung, Ueberschrift, Itemcount, "
            "Minskala, MaxWert, Gruppe, descending, noCenter, Sonstiges FROM questions WHERE Nr BETWEEN 1 AND ? "
            "ORDER BY Nr")) ||
        !q.exec({anzahl})) {
        if (error)
            *error = QStringLiteral("Die Fragen können nicht gelesen werden: %1").arg(q.lastError());
        return false;
    }
    QList<int> umbrueche;
    for (const QString& s : spaltenstarts.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        umbrueche << s.trimmed().toInt();
    while (q.next()) {
        TLayoutFrage f;
        f.Nr = static_cast<int>(q.intValue(0));
        const QString typ = q.stringValue(1);
        f.Typ = typ.isEmpty() ? QLatin1Char('f') : typ.at(0);
        f.Frage = MemoLines(q.stringValue(2));
        f.Kurztext = MemoLines(q.stringValue(3));
        f.Items = MemoLines(q.stringValue(4));
        f.Shortitems = MemoLines(q.stringValue(5));
        f.Kommentar = MemoLines(q.stringValue(6));
        f.Anleitung = MemoLines(q.stringValue(7));
        f.Ueberschrift = MemoLines(q.stringValue(8));
        f.Itemcount = static_cast<int>(q.intValue(9));
        f.MinSkala = static_cast<int>(q.intValue(10));
        f.MaxWert = static_cast<int>(q.doubleValue(11));
        f.Gruppe = static_cast<int>(q.intValue(12));
        f.descending = q.intValue(13) != 0;
        f.noCenter = q.intValue(14) != 0;
        f.Sonstiges = q.intValue(15) != 0;
        f.Spaltenumbruch = umbrueche.contains(f.Nr);
        fragen.append(f);
    }
    if (q.hasError()) {
        if (error)
            *error = QStringLiteral("Die Fragen können nicht gelesen werden: %1").arg(q.lastError());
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
