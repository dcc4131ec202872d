// Column definitions and CREATE statements of the survey databases.
#include "common/surveydb/surveyschema.h"

namespace SurveySchema {

// The size is put into the type text unchecked, so 99 gives "VARCHAR(99)". SQLite itself doesn't
// enforce this length; longer text is stored whole.
QString KindText(int size) { return QStringLiteral("VARCHAR(%1)").arg(size); }

// "qau" becomes "fm_qau". EvalistsFields builds its memo columns through this, so a changed prefix
// would no longer match the columns of existing databases.
QString ListMemoField(const QString& kind) { return QStringLiteral("fm_") + kind; }

// Reference 12 gives "R12". The name rests on RefNrQ and not on Nr, so renumbering a question
// leaves its answer column valid.
QString AntFeldName(int refNrQ) { return QStringLiteral("R%1").arg(refNrQ); }

// `kind` goes into the type text unchanged. That is how KindAutoInc brings its primary key clause
// along without a separate flag.
static SqlField field(const QString& name, const QString& kind, bool notNull = false) {
    SqlField f;
    f.name = name;
    f.type = kind;
    f.notNull = notNull;
    return f;
}

// Order matters here, as it is the creation order of the columns. RefNrQ is AUTOINCREMENT, so
// SQLite doesn't hand a deleted question's reference to a new one, which keeps answer field names
// unambiguous. Nr is the one column marked NOT NULL; the others may stay empty as NULL.
QList<SqlField> QuestionsFields() {
    using namespace Q;
    // The short names come from namespace Q, opened only inside this function so that they don't
    // spread to the rest of SurveySchema.
    return {
        field(RefNrQ, KindAutoInc),
        field(Nr, KindInt, true),
        field(Frage, KindText(999)),
        field(Kurztext, KindText(99)),
        field(Typ, KindText(1)),
        field(Itemcount, KindInt),
        field(Items, KindMemo),
        field(Shortitems, KindMemo),
        field(Ueberschrift, KindMemo),
        field(Kommentar, KindMemo),
        field(Minskala, KindInt),
        field(Maxskala, KindInt),
        field(MinWert, KindFloat),
        field(MaxWert, KindFloat),
        field(Stellen, KindText(1)),
        field(Status, KindInt),
        field(Gruppe, KindInt),
        field(noSkala, KindText(40)),
        field(noCenter, KindBool),
        field(descending, KindBool),
        field(Anleitung, KindMemo),
        field(Sonstiges, KindBool),
        field(Variable, KindInt),
        field(Varinfo, KindText(255)),
        field(Spaltenmass, KindInt),
        field(columns, KindInt),
        field(picturelistRef, KindInt),
        field(LinkListRef, KindInt),
        field(different, KindBool),
        field(Erweitert, KindMemo),
        field(Dropdown, KindBool),
        field(Mandatory, KindBool),
        field(Dropdowntext, KindMemo),
        field(bsiUeberschriftSize, KindFloat),
        field(bsiHinweisSize, KindFloat),
        field(bsiKommentarSize, KindFloat),
        field(bsiAnredeSize, KindFloat),
        field(bsiFrageSize, KindFloat),
        field(bsiItemSize, KindFloat),
        field(bsiHeadSize, KindFloat),
        field(bsiItemHeadSize, KindFloat),
        field(Datumsfeld, KindInt),
        field(Datumsformat, KindText(10)),
        field(Slider, KindBool),
        field(SliderWertanzeige, KindBool),
        field(SliderLabelanzeige, KindBool),
        field(SliderLeftText, KindText(64)),
        field(SliderRightText, KindText(64)),
        field(nurlesen, KindBool),
        field(mitSprunginfo, KindBool),
        field(Sprunginfos, KindMemo),
        field(hidden, KindBool),
    };
}

// "fm_cfg" is spelled out because "cfg" is not among EvaListKinds; it has to follow by hand if the
// prefix in ListMemoField changes.
QList<SqlField> PropsFields() { return {field(A::Ref, KindInt), field(QStringLiteral("fm_cfg"), KindMemo)}; }

// With the seven kinds now in EvaListKinds this gives ten columns: Ref, OAcleared, fm_qau to
// fm_flt, then lastdataset. A kind added to that list gets its column here without further change,
// but only in tables created afterwards.
QList<SqlField> EvalistsFields() {
    QList<SqlField> f{field(A::Ref, KindInt), field(A::OAcleared, KindBool)};
    for (const QString& k : EvaListKinds)
        f << field(ListMemoField(k), KindMemo);
    f << field(A::lastdataset, KindInt);
    return f;
}

// The "R" fields go between these columns and those of AnswersTrailingFields.
QList<SqlField> AnswersLeadingFields() {
    return {field(A::RefNrA, KindAutoInc), field(A::MX, KindFloat), field(A::Time, KindDateTime)};
}

QList<SqlField> AnswersTrailingFields() { return {field(A::DatasetNr, KindFloat), field(A::quelle, KindInt)}; }

// Column names are literals here, so a renamed constant in namespace Info must be changed in this
// text too. There is no IF NOT EXISTS, so running it on a database that already has the table
// fails.
QString CreateInfoSql() {
    return QStringLiteral("CREATE TABLE info (version VARCHAR(250), questionscount INTEGER, variablescount INTEGER, "
                          "questname VARCHAR(40), header VARCHAR(250), response TEXT, author VARCHAR(50), "
                          "email VARCHAR(80), impressum VARCHAR(250), institution VARCHAR(80), appendix TEXT, "
                          "wwwserver VARCHAR(50), colwidth INTEGER, status INTEGER, tanrepref INTEGER, "
                          "logo BLOB, jumpcondis TEXT)");
}

QString CreatePicturesSql() {
    return QStringLiteral("CREATE TABLE pictures (PicRef INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
                          "PicName VARCHAR(80), PicType VARCHAR(5), Picture BLOB)");
}

QString CreatePictureListSql() {
    return QStringLiteral("CREATE TABLE picturelist (PiclistRef INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
                          "PicList TEXT)");
}

QString CreateSignaturSql() {
    return QStringLiteral("CREATE TABLE signatur (version VARCHAR(10), orvantover VARCHAR(10), neudatum VARCHAR(10))");
}

QString CreateVariablesSql() {
    return QStringLiteral("CREATE TABLE variables (varRefNr INTEGER PRIMARY KEY AUTOINCREMENT, varnr INTEGER, "
                          "vartext VARCHAR(254), vartyp VARCHAR(1))");
}

// No key, uniqueness or foreign key is declared: SQLite accepts repeated vRef and itemnr pairs and
// removes no rows by itself.
QString CreateItemsSql() {
    return QStringLiteral("CREATE TABLE items (vRef INTEGER, itemnr INTEGER, typ VARCHAR(1), itemtext VARCHAR(254), "
                          "val DOUBLE, percent DOUBLE, min DOUBLE, max DOUBLE)");
}

// HH is the 24-hour form, and the fixed width with the year first makes text order equal time
// order. An invalid date-time gives an empty string, not NULL.
QString TimeValue(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

} // namespace SurveySchema
