// The tables and fields of a survey's two databases: the questions database <name>.qdf and the
// answers database <name>.qda. Every program that creates, upgrades or reads a survey takes the
// names and column definitions from here, so all agree on one layout.
//
// Column kinds as stored in SQLite: auto-increment "INTEGER PRIMARY KEY AUTOINCREMENT"; integer
// "INTEGER"; float "DOUBLE"; Boolean "BOOLEAN" (0/1); text of at most n characters "VARCHAR(n)";
// memo "TEXT" (line breaks kept, stored as CR LF); date-time "DATETIME" (text "yyyy-MM-dd HH:mm:ss");
// graphic "BLOB". An empty field is NULL.
//
// The answers table holds, in this order: RefNrA, the mark field MX, Time, one float field "R" +
// RefNrQ per question and computed variable in number order, DatasetNr, quelle.
#pragma once
#include "platform/sql/sqlfield.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace SurveySchema {

// File extensions of a survey (without the dot).
inline const QString ExtFragen = QStringLiteral("qdf");
inline const QString ExtAntworten = QStringLiteral("qda");
inline const QString ExtConfig = QStringLiteral("cfg");
inline const QString ExtEdq = QStringLiteral("edq");
inline const QString ExtFrei = QStringLiteral("fre");
inline const QString ExtTan = QStringLiteral("tan");
inline const QString ExtFilter = QStringLiteral("flt");

// Questions database tables.
inline const QString TblQuestions = QStringLiteral("questions");
inline const QString TblInfo = QStringLiteral("info");
inline const QString TblProps = QStringLiteral("props");
inline const QString TblPictures = QStringLiteral("pictures");
inline const QString TblPictureList = QStringLiteral("picturelist");

// Answers database tables.
inline const QString TblAnswers = QStringLiteral("answers");
inline const QString TblOpenAnswers = QStringLiteral("openanswers");
inline const QString TblEvalists = QStringLiteral("evalists");
inline const QString TblSkalenstarts = QStringLiteral("skalenstarts");
inline const QString TblSignatur = QStringLiteral("signatur");
inline const QString TblVariables = QStringLiteral("variables");
inline const QString TblItems = QStringLiteral("items");

// Column kinds.
inline const QString KindAutoInc = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
inline const QString KindInt = QStringLiteral("INTEGER");
inline const QString KindFloat = QStringLiteral("DOUBLE");
inline const QString KindBool = QStringLiteral("BOOLEAN");
inline const QString KindMemo = QStringLiteral("TEXT");
inline const QString KindDateTime = QStringLiteral("DATETIME");
inline const QString KindGraphic = QStringLiteral("BLOB");
QString KindText(int size); // "VARCHAR(size)"

// Fields of questions (creation order).
namespace Q {
inline const QString RefNrQ = QStringLiteral("RefNrQ");
inline const QString Nr = QStringLiteral("Nr");
inline const QString Frage = QStringLiteral("Frage");
inline const QString Kurztext = QStringLiteral("Kurztext");
inline const QString Typ = QStringLiteral("Typ");
inline const QString Itemcount = QStringLiteral("Itemcount");
inline const QString Items = QStringLiteral("Items");
inline const QString Shortitems = QStringLiteral("Shortitems");
inline const QString Ueberschrift = QStringLiteral("Ueberschrift");
inline const QString Kommentar = QStringLiteral("Kommentar");
inline const QString Minskala = QStringLiteral("Minskala");
inline const QString Maxskala = QStringLiteral("Maxskala");
inline const QString MinWert = QStringLiteral("MinWert");
inline const QString MaxWert = QStringLiteral("MaxWert");
inline const QString Stellen = QStringLiteral("Stellen");
inline const QString Status = QStringLiteral("Status");
inline const QString Gruppe = QStringLiteral("Gruppe");
inline const QString noSkala = QStringLiteral("noSkala");
inline const QString noCenter = QStringLiteral("noCenter");
inline const QString descending = QStringLiteral("descending");
inline const QString Anleitung = QStringLiteral("Anleitung");
inline const QString Sonstiges = QStringLiteral("Sonstiges");
inline const QString Variable = QStringLiteral("Variable");
inline const QString Varinfo = QStringLiteral("Varinfo");
inline const QString Spaltenmass = QStringLiteral("Spaltenmass");
inline const QString columns = QStringLiteral("columns");
inline const QString picturelistRef = QStringLiteral("picturelistRef");
inline const QString LinkListRef = QStringLiteral("LinkListRef");
inline const QString different = QStringLiteral("different");
inline const QString Erweitert = QStringLiteral("Erweitert");
inline const QString Dropdown = QStringLiteral("Dropdown");
inline const QString Mandatory = QStringLiteral("Mandatory");
inline const QString Dropdowntext = QStringLiteral("Dropdowntext");
inline const QString bsiUeberschriftSize = QStringLiteral("bsiUeberschriftSize");
inline const QString bsiHinweisSize = QStringLiteral("bsiHinweisSize");
inline const QString bsiKommentarSize = QStringLiteral("bsiKommentarSize");
inline const QString bsiAnredeSize = QStringLiteral("bsiAnredeSize");
inline const QString bsiFrageSize = QStringLiteral("bsiFrageSize");
inline const QString bsiItemSize = QStringLiteral("bsiItemSize");
inline const QString bsiHeadSize = QStringLiteral("bsiHeadSize");
inline const QString bsiItemHeadSize = QStringLiteral("bsiItemHeadSize");
inline const QString Datumsfeld = QStringLiteral("Datumsfeld");
inline const QString Datumsformat = QStringLiteral("Datumsformat");
inline const QString Slider = QStringLiteral("Slider");
inline const QString SliderWertanzeige = QStringLiteral("SliderWertanzeige");
inline const QString SliderLabelanzeige = QStringLiteral("SliderLabelanzeige");
inline const QString SliderLeftText = QStringLiteral("SliderLeftText");
inline const QString SliderRightText = QStringLiteral("SliderRightText");
inline const QString nurlesen = QStringLiteral("nurlesen");
inline const QString mitSprunginfo = QStringLiteral("mitSprunginfo");
inline const QString Sprunginfos = QStringLiteral("Sprunginfos");
inline const QString hidden = QStringLiteral("hidden");
// Added by the upgrade or when first used.
inline const QString JavaError = QStringLiteral("JavaError");
inline const QString groups = QStringLiteral("groups");
} // namespace Q

// Fields of info.
namespace Info {
inline const QString version = QStringLiteral("version");
inline const QString questionscount = QStringLiteral("questionscount");
inline const QString variablescount = QStringLiteral("variablescount");
inline const QString questname = QStringLiteral("questname");
inline const QString header = QStringLiteral("header");
inline const QString response = QStringLiteral("response");
inline const QString author = QStringLiteral("author");
inline const QString email = QStringLiteral("email");
inline const QString impressum = QStringLiteral("impressum");
inline const QString institution = QStringLiteral("institution");
inline const QString appendix = QStringLiteral("appendix");
inline const QString wwwserver = QStringLiteral("wwwserver");
inline const QString colwidth = QStringLiteral("colwidth");
inline const QString status = QStringLiteral("status");
inline const QString tanrepref = QStringLiteral("tanrepref");
inline const QString logo = QStringLiteral("logo");
inline const QString jumpcondis = QStringLiteral("jumpcondis");
} // namespace Info

// Version text of a questions database created by this program.
inline const QString AktuelleVersion = QStringLiteral("V=5.80;D=12/2020");
// Version text written into signatur.
inline const QString SignaturVersion = QStringLiteral("Ver 1.10");

// Fields of the answers database.
namespace A {
inline const QString RefNrA = QStringLiteral("RefNrA");
inline const QString MX = QStringLiteral("MX"); // the mark field
inline const QString Time = QStringLiteral("Time");
inline const QString DatasetNr = QStringLiteral("DatasetNr");
inline const QString quelle = QStringLiteral("quelle");
inline const QString AntRef = QStringLiteral("AntRef"); // openanswers
// evalists
inline const QString Ref = QStringLiteral("Ref");
inline const QString OAcleared = QStringLiteral("OAcleared");
inline const QString lastdataset = QStringLiteral("lastdataset");
inline const QString LastScanSet = QStringLiteral("LastScanSet");
} // namespace A

// Index names.
inline const QString IdxIdNr = QStringLiteral("idNr");
inline const QString IdxNr = QStringLiteral("nridx");
inline const QString IdxAntnr = QStringLiteral("Antnridx");
inline const QString IdxDataset = QStringLiteral("Datasetidx");
inline const QString IdxAntref = QStringLiteral("Antrefidx");

// Source bits of quelle.
enum Quelle : int { QuelleInternet = 1, QuelleScanner = 2, QuelleInterview = 4, QuelleListe = 8, QuelleAlle = 15 };

// Mark values of MX.
enum Markierung : int { MarkGezaehlt = 0, MarkDatumsfilter = 1, MarkLoeschen = -1, MarkGewichtung = -2 };

// A data set number above this stands for the number minus this (scanned forms).
inline constexpr int ScanNummernBasis = 50000;

// The list kinds kept in memo fields and exchanged with side files, in their handling order.
inline const QStringList EvaListKinds = {QStringLiteral("qau"), QStringLiteral("qal"), QStringLiteral("qsz"),
                                         QStringLiteral("qas"), QStringLiteral("dok"), QStringLiteral("asw"),
                                         QStringLiteral("flt")};
// "fm_" + kind.
QString ListMemoField(const QString& kind);

// Name of the answer field of a question with this reference: "R" + RefNrQ.
QString AntFeldName(int refNrQ);

// Column definitions as created.
QList<SqlField> QuestionsFields();
QList<SqlField> PropsFields();
QList<SqlField> EvalistsFields();
// Leading and trailing columns of answers around the answer fields.
QList<SqlField> AnswersLeadingFields();
QList<SqlField> AnswersTrailingFields();

// CREATE TABLE statements of the tables made by SQL.
QString CreateInfoSql();
QString CreatePicturesSql();
QString CreatePictureListSql();
QString CreateSignaturSql();
QString CreateVariablesSql();
QString CreateItemsSql();

// Value for the Time field.
QString TimeValue(const QDateTime& t);

} // namespace SurveySchema
