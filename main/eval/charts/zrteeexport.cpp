// "Auswertung speichern oder exportieren".
#include "main/eval/charts/zrteeexport.h"

#include "common/base/prompt.h"
#include "common/controls/colorscheme.h"
#include "main/eval/charts/auswertliste.h"
#include "main/eval/charts/chartexcel.h"
#include "main/eval/charts/auswertnamen.h"
#include "main/eval/charts/ovtchart.h"
#include "platform/chart/chartdata.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/sanduhr.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Indexed by the button ids of the " Maße: " group, so the order here is the order on the page.
// The loop in exportSeite and the clamps to 0..7 count on exactly eight entries, and item 4 (800 x
// 600) is the one checked at the start. All sizes are 4:3.
const QSize kGroessen[8] = {{320, 240}, {400, 300},  {480, 360},  {640, 480},
                            {800, 600}, {1024, 768}, {1200, 900}, {1600, 1200}};

// A save dialog with file types; `filter` in: the type to preselect (from 1), out: the one chosen.
QString SpeichernUnter(QWidget* parent, const QString& titel, const QString& ordner, const QStringList& typen,
                       int* filter) {
    QFileDialog dlg(parent, titel, ordner);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilters(typen);
    // The filter counts from 1 and the list from 0. value() gives an empty string for an index
    // outside the list where at() would assert.
    dlg.selectNameFilter(typen.value(*filter - 1));
    dlg.setSizeGripEnabled(true);
    if (RunModal(&dlg) != mrOk || dlg.selectedFiles().isEmpty())
        return {};
    *filter = int(typen.indexOf(dlg.selectedNameFilter())) + 1;
    // indexOf gives -1 for a type that is not in the list, which becomes 0 here. Falling back to 1
    // keeps typen.value(*filter - 1) on a real entry.
    if (*filter <= 0)
        *filter = 1;
    QString datei = dlg.selectedFiles().first();
    // The file type's extension when the name has none.
    if (QFileInfo(datei).suffix().isEmpty()) {
        // For "umsatz" with the type "PCX-Bild (*.pcx)" the star is at 10 and the closing bracket
        // at 15, so mid(11, 4) appends ".pcx". A name such as "umsatz.2" already has a suffix and
        // stays as typed.
        const QString typ = typen.value(*filter - 1);
        const qsizetype stern = typ.indexOf(QStringLiteral("*."));
        if (stern >= 0)
            datei += typ.mid(stern + 1, typ.indexOf(QLatin1Char(')'), stern) - stern - 1);
    }
    return datei;
}

} // namespace

// Both pages are built first because the connections and SpeichernSeiteZeigen further down use
// controls that speichernSeite and exportSeite create.
TzrTeeExportForm::TzrTeeExportForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Auswertung speichern oder exportieren"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, GetFormColor());
    setPalette(pal);
    setSizeGripEnabled(true);
    resize(620, 480);
    auto* l = new QVBoxLayout(this);
    KopfLbl = new QLabel(QStringLiteral("Auswertung speichern"), this);
    QFont f = KopfLbl->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    KopfLbl->setFont(f);
    l->addWidget(KopfLbl);
    Seiten = new QStackedWidget(this);
    Seiten->addWidget(speichernSeite());
    Seiten->addWidget(exportSeite());
    l->addWidget(Seiten, 1);
    auto* unten = new QHBoxLayout;
    BExport = new QPushButton(QStringLiteral("E&xportieren"), this);
    BExport->setToolTip(QStringLiteral("die Grafik als Bild oder ihre Daten als Tabelle exportieren"));
    BAuswert = new QPushButton(QStringLiteral("&Speichern"), this);
    BAuswert->setToolTip(QStringLiteral("die Auswertung in der Liste speichern"));
    HilfeBtn = new QPushButton(QStringLiteral("&Hilfe"), this);
    HilfeBtn->setToolTip(QStringLiteral("Auswahl der Exportformate"));
    unten->addWidget(BExport);
    unten->addWidget(BAuswert);
    unten->addWidget(HilfeBtn);
    unten->addStretch();
    OKBtn = new QPushButton(QStringLiteral("Übernehmen"), this);
    OKBtn->setDefault(true);
    // The tag tells the OK handler what is left to do: 1 means the evaluation must still be added,
    // -1 that the list is only to be taken over. Hinzufuegen sets -1 once it has added, and so
    // does a click on the list's delete button.
    OKBtn->setProperty("tag", 1);
    AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    SchliessenBtn = new QPushButton(QStringLiteral("Schließen"), this);
    unten->addWidget(OKBtn);
    unten->addWidget(AbbrechenBtn);
    unten->addWidget(SchliessenBtn);
    l->addLayout(unten);

    connect(BExport, &QPushButton::clicked, this, [this] { ExportSeiteZeigen(false); });
    connect(BAuswert, &QPushButton::clicked, this, &TzrTeeExportForm::SpeichernSeiteZeigen);
    connect(HilfeBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(4); });
    HilfeThemaSetzen(this, 4);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        Liste->CommitRename();
        // A declined replacement makes Hinzufuegen return false and keeps the dialog open. An
        // empty name returns true, so the dialog then closes with just the changes made to the
        // list.
        if (OKBtn->property("tag").toInt() == 1 && !Hinzufuegen())
            return;
        Accepted = true;
        accept();
    });
    // Leaving by reject does not touch Accepted, which is set to true only by the OK handler and
    // by Ersetzen.
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(SchliessenBtn, &QPushButton::clicked, this, &QDialog::reject);
    SpeichernSeiteZeigen();
}

QWidget* TzrTeeExportForm::speichernSeite() {
    auto* seite = new QWidget(this);
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(0, 0, 0, 0);
    DateiLbl = new QLabel(seite);
    DateiLbl->setFrameShape(QFrame::StyledPanel);
    DateiLbl->setWordWrap(true);
    l->addWidget(DateiLbl);
    Liste = new TAuswertListe(seite);
    l->addWidget(Liste, 1);
    auto* neu = new QGridLayout;
    AddLbl = new QLabel(QStringLiteral("Bezeichnung der neuen Auswertung:"), seite);
    Edit1 = new QLineEdit(seite);
    Edit1->setToolTip(QStringLiteral("Bezeichnung für die Auswertung festlegen"));
    TAuswertListe::NameEditSetup(Edit1);
    addbutton = new QPushButton(QStringLiteral("Hinzufügen"), seite);
    ReplaceEd = new QLineEdit(seite);
    ReplaceEd->setReadOnly(true);
    ReplaceBtn = new QPushButton(QStringLiteral("Ersetzen"), seite);
    neu->addWidget(AddLbl, 0, 0, 1, 2);
    neu->addWidget(Edit1, 1, 0);
    neu->addWidget(addbutton, 1, 1);
    neu->addWidget(ReplaceEd, 2, 0);
    neu->addWidget(ReplaceBtn, 2, 1);
    l->addLayout(neu);
    // The replace row stays hidden until SetCurrentName gets a name that is not empty.
    ReplaceEd->hide();
    ReplaceBtn->hide();

    connect(Liste, &TAuswertListe::entryClicked, this, &TzrTeeExportForm::EintragKlick);
    connect(Liste, &TAuswertListe::entryDoubleClicked, this, [this](int i) {
        // The click handler goes first so that selection, mode and name field already belong to
        // entry i when the OK button acts on them.
        EintragKlick(i);
        OKBtn->click();
    });
    connect(addbutton, &QPushButton::clicked, this, &TzrTeeExportForm::Hinzufuegen);
    connect(ReplaceBtn, &QPushButton::clicked, this, &TzrTeeExportForm::Ersetzen);
    // Mode 5 is renaming in place. From then on ChosenName reads the name from the selected list
    // entry instead of the name field.
    connect(Liste->AendernBtn, &QPushButton::clicked, this, [this] { modus_ = 5; });
    connect(Liste->LoeschenBtn, &QPushButton::clicked, this, [this] { OKBtn->setProperty("tag", -1); });
    // Asking for the style also closes the dialog with reject. StyleRequested is what lets the
    // caller tell it from a plain cancel.
    connect(Liste, &TAuswertListe::styleRequested, this, [this] {
        StyleRequested = true;
        reject();
    });
    return seite;
}

// Builds the picture tab and the table tab. The radio button ids double as format numbers: the
// picture ids follow BildBitmap to BildPng, the table ids are 0 text, 1 XML, 2 HTML and 3 Excel.
// Reordering the caption lists therefore changes what is exported.
QWidget* TzrTeeExportForm::exportSeite() {
    ExportTabs = new QTabWidget(this);
    // The picture.
    auto* bild = new QWidget(ExportTabs);
    auto* bl = new QHBoxLayout(bild);
    auto* format = new QGroupBox(QStringLiteral("&Format"), bild);
    auto* fl = new QVBoxLayout(format);
    // No picture format is checked here. showEvent does that from FormatIndex, and until then
    // PictureFormat turns the group's -1 into 0, the bitmap.
    FormatGruppe = new QButtonGroup(this);
    const QStringList formate = {QStringLiteral("als &Bitmap"), QStringLiteral("als &Metafile"), QStringLiteral("als PCX"),
                                 QStringLiteral("als JPEG"),    QStringLiteral("als &SVG"),      QStringLiteral("als P&NG")};
    for (int i = 0; i < formate.size(); ++i) {
        auto* rb = new QRadioButton(formate.at(i), format);
        FormatGruppe->addButton(rb, i);
        fl->addWidget(rb);
    }
    fl->addStretch();
    bl->addWidget(format);
    auto* mass = new QGroupBox(QStringLiteral(" Maße: "), bild);
    auto* ml = new QVBoxLayout(mass);
    sizeRGroup = new QButtonGroup(this);
    for (int i = 0; i < 8; ++i) {
        auto* rb = new QRadioButton(QStringLiteral("%1 x %2").arg(kGroessen[i].width()).arg(kGroessen[i].height()), mass);
        sizeRGroup->addButton(rb, i);
        ml->addWidget(rb);
    }
    sizeRGroup->button(4)->setChecked(true);
    bl->addWidget(mass);
    OptionenPnl = new QGroupBox(QStringLiteral(" Optionen: "), bild);
    auto* ol = new QVBoxLayout(OptionenPnl);
    // The pages are added in the order bitmap, SVG, JPEG, metafile, which is not the order of the
    // format ids. knoepfeAnpassen translates between the two, so a page moved here must be moved
    // there as well.
    OptionenSeiten = new QStackedWidget(OptionenPnl);
    {
        auto* s = new QWidget(OptionenSeiten);
        auto* sl = new QVBoxLayout(s);
        sl->addWidget(new QLabel(QStringLiteral("Farbtiefe:"), s));
        FarbtiefeCbx = new QComboBox(s);
        // The item data is the colour depth in bits that bildOptionen hands to the picture export.
        // The position in the list has no meaning of its own.
        FarbtiefeCbx->addItem(QStringLiteral("256 Farben"), 8);
        FarbtiefeCbx->addItem(QStringLiteral("24 Bit"), 24);
        FarbtiefeCbx->addItem(QStringLiteral("32 Bit"), 32);
        FarbtiefeCbx->setCurrentIndex(1);
        sl->addWidget(FarbtiefeCbx);
        MonochromChk = new QCheckBox(QStringLiteral("monochrom"), s);
        sl->addWidget(MonochromChk);
        sl->addStretch();
        OptionenSeiten->addWidget(s);
    }
    {
        auto* s = new QWidget(OptionenSeiten);
        auto* sl = new QVBoxLayout(s);
        auto* hinweis = new QLabel(QStringLiteral("Die Grafik wird als Vektorgrafik (SVG) gespeichert."), s);
        hinweis->setWordWrap(true);
        sl->addWidget(hinweis);
        sl->addStretch();
        OptionenSeiten->addWidget(s);
    }
    {
        auto* s = new QWidget(OptionenSeiten);
        auto* sl = new QVBoxLayout(s);
        sl->addWidget(new QLabel(QStringLiteral("Qualität in %:"), s));
        QualitaetEd = new QSpinBox(s);
        QualitaetEd->setRange(1, 100);
        QualitaetEd->setValue(95);
        sl->addWidget(QualitaetEd);
        GrauChk = new QCheckBox(QStringLiteral("Graustufen"), s);
        sl->addWidget(GrauChk);
        sl->addStretch();
        OptionenSeiten->addWidget(s);
    }
    {
        auto* s = new QWidget(OptionenSeiten);
        auto* sl = new QVBoxLayout(s);
        auto* hinweis = new QLabel(QStringLiteral("Die Grafik wird als erweiterte Metadatei (EMF) gespeichert: "
                                                  "Flächen, Linien und Texte bleiben bearbeitbar."), s);
        hinweis->setWordWrap(true);
        sl->addWidget(hinweis);
        sl->addStretch();
        OptionenSeiten->addWidget(s);
    }
    ol->addWidget(OptionenSeiten);
    bl->addWidget(OptionenPnl, 1);
    ExportTabs->addTab(bild, QStringLiteral("als &Bild"));

    // The table.
    auto* tabelle = new QWidget(ExportTabs);
    auto* tl = new QGridLayout(tabelle);
    tl->addWidget(new QLabel(QStringLiteral("Datenserie:"), tabelle), 0, 0);
    CBSeries = new QComboBox(tabelle);
    CBSeries->setToolTip(QStringLiteral("Datenserie auswählen"));
    tl->addWidget(CBSeries, 0, 1, 1, 2);
    auto* tf = new QGroupBox(QStringLiteral("&Format:"), tabelle);
    auto* tfl = new QVBoxLayout(tf);
    RGText = new QButtonGroup(this);
    const QStringList textFormate = {QStringLiteral("Text"), QStringLiteral("XML"), QStringLiteral("HTML Tabelle"),
                                     QStringLiteral("Excel")};
    for (int i = 0; i < textFormate.size(); ++i) {
        auto* rb = new QRadioButton(textFormate.at(i), tf);
        RGText->addButton(rb, i);
        tfl->addWidget(rb);
    }
    RGText->button(0)->setChecked(true);
    tl->addWidget(tf, 1, 0, 3, 1);
    tl->addWidget(new QLabel(QStringLiteral("Trennzeichen:"), tabelle), 1, 1);
    CBDelim = new QComboBox(tabelle);
    CBDelim->setToolTip(QStringLiteral("Trennzeichen für Textexport"));
    CBDelim->addItems({QStringLiteral("Leerzeichen"), QStringLiteral("Tabulator"), QStringLiteral("Komma"),
                       QStringLiteral("Semikolon"), QStringLiteral("Frei wählbar")});
    CBDelim->setCurrentIndex(1);
    tl->addWidget(CBDelim, 1, 2);
    ECustom = new QLineEdit(tabelle);
    // DatenOptionen uses the first character only, so the field takes no more than one.
    ECustom->setMaxLength(1);
    ECustom->setMaximumWidth(40);
    tl->addWidget(ECustom, 2, 2, Qt::AlignLeft);
    auto* teile = new QGroupBox(QStringLiteral("Inhalt"), tabelle);
    auto* til = new QVBoxLayout(teile);
    BeschriftungChk = new QCheckBox(QStringLiteral("&Beschriftung"), teile);
    BeschriftungChk->setChecked(true);
    IndexChk = new QCheckBox(QStringLiteral("&Indexnummer"), teile);
    UeberschriftChk = new QCheckBox(QStringLiteral("&Überschrift"), teile);
    UeberschriftChk->setChecked(true);
    til->addWidget(BeschriftungChk);
    til->addWidget(IndexChk);
    til->addWidget(UeberschriftChk);
    tl->addWidget(teile, 3, 1, 1, 2);
    tl->setRowStretch(4, 1);
    ExportTabs->addTab(tabelle, QStringLiteral("als &Tabelle"));

    auto* seite = new QWidget(this);
    auto* sl = new QVBoxLayout(seite);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addWidget(ExportTabs, 1);
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    KopierenBtn = new QPushButton(QStringLiteral("&Kopieren"), seite);
    ExportierenBtn = new QPushButton(QStringLiteral("Exportieren"), seite);
    zeile->addWidget(KopierenBtn);
    zeile->addWidget(ExportierenBtn);
    sl->addLayout(zeile);

    connect(FormatGruppe, &QButtonGroup::idClicked, this, [this] { knoepfeAnpassen(); });
    connect(RGText, &QButtonGroup::idClicked, this, [this] { knoepfeAnpassen(); });
    // The connections come last on purpose. Adding the first tab and changing the separator above
    // emit change signals, and knoepfeAnpassen would then use KopierenBtn and ExportierenBtn
    // before they exist.
    connect(CBDelim, &QComboBox::currentIndexChanged, this, [this] {
        knoepfeAnpassen();
        if (CBDelim->currentIndex() == 4)
            ECustom->setFocus();
    });
    connect(ExportTabs, &QTabWidget::currentChanged, this, [this] { knoepfeAnpassen(); });
    connect(KopierenBtn, &QPushButton::clicked, this, &TzrTeeExportForm::KopierenClick);
    connect(ExportierenBtn, &QPushButton::clicked, this, &TzrTeeExportForm::ExportierenClick);
    return seite;
}

// Chart and FormatIndex must be set before the dialog is shown. Showing it refills the series box,
// which goes back to "alle Serien", and replaces a picture format set earlier by FormatIndex. The
// picture size stays as it was.
void TzrTeeExportForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    serienFuellen();
    SetPictureFormat(FormatIndex);
    knoepfeAnpassen();
}

void TzrTeeExportForm::serienFuellen() {
    CBSeries->clear();
    // Item 0 stands for all series, so series i sits at item i + 1 and DatenOptionen subtracts 1
    // again. A series without a title gets its number counted from 1: index 1 becomes "Serie 2".
    CBSeries->addItem(QStringLiteral("alle Serien"));
    if (!Chart)
        return;
    const TChart& c = Chart->chart();
    for (int i = 0; i < c.seriesCount(); ++i)
        CBSeries->addItem(c.series(i)->title.trimmed().isEmpty() ? QStringLiteral("Serie %1").arg(i + 1)
                                                                  : c.series(i)->title.trimmed());
    CBSeries->setCurrentIndex(0);
}

// --------------------------------------------------------------------------------- save page

void TzrTeeExportForm::SetNames(const QStringList& names, const QStringList& lines) {
    Liste->SetNamesAndLines(names, lines);
}

QStringList TzrTeeExportForm::Names() const { return Liste->NameList(); }
QStringList TzrTeeExportForm::Lines() const { return Liste->Lines; }

// The proposal is made against the names in the list, so SetNames has to be called first.
void TzrTeeExportForm::ProposeName(const QString& text) { Edit1->setText(ProposeEvaluationName(text, Names())); }

void TzrTeeExportForm::SetCurrentName(const QString& name) {
    ReplaceEd->setText(name);
    ReplaceEd->setVisible(!name.isEmpty());
    ReplaceBtn->setVisible(!name.isEmpty());
}

void TzrTeeExportForm::SetListFileName(const QString& datei) { DateiLbl->setText(datei); }

// In mode 1, or with nothing selected, the answer is the cleaned text of the name field. In modes
// 4 and 5 it is the text of the selected entry, exactly as the list has it.
QString TzrTeeExportForm::ChosenName() const {
    const int i = Liste->Selected();
    return modus_ != 1 && i >= 0 ? Liste->Names->item(i)->text() : CleanEvaluationName(Edit1->text());
}

// Counts from 1. With three entries and the second one selected the result is 2; with none
// selected it is 3, the last entry, and for an empty list it is 0.
int TzrTeeExportForm::SelectedNumber() const {
    const int i = Liste->Selected();
    return i >= 0 ? i + 1 : Liste->Names->count();
}

bool TzrTeeExportForm::ersetzenBestaetigt(const QString& name) {
    return AskUser(QStringLiteral("Die gespeicherte Auswertung \"%1\" wird ersetzt.\r\n\r\nFortfahren?").arg(name),
                   mtConfirmation, mbYesNo) == mrYes;
}

// Works on copies of names and lines and gives them to the list only at the end, so a declined
// question leaves the list and CurrentLine as they were. Called by its own button and by the OK
// button while the tag is still 1.
bool TzrTeeExportForm::Hinzufuegen() {
    // A rename still being typed has to reach the list before Names() is read, or the search below
    // would compare with the old name.
    Liste->CommitRename();
    const QString name = CleanEvaluationName(Edit1->text());
    // An empty name adds nothing but counts as success, which lets the OK button close the dialog.
    if (name.isEmpty())
        return true;
    QStringList names = Names();
    QStringList lines = Lines();
    // The selected entry (mode 4) or the entry of that name would be replaced: only when the user
    // says so.
    const int ziel = modus_ == 4 && Liste->Selected() >= 0 ? Liste->Selected() : FindEvaluationName(names, name);
    // The question shows the name of the entry that would be lost. In mode 4 that can differ from
    // the new name in the field.
    if (ziel >= 0 && !ersetzenBestaetigt(names.at(ziel)))
        return false;
    // CurrentLine is rewritten along with the list, so after the dialog it agrees with the line
    // stored under the new name.
    CurrentLine = LineWithName(CurrentLine, name);
    int i = -1;
    if (modus_ == 4 && Liste->Selected() >= 0) {
        // the selected entry takes the evaluation
        i = Liste->Selected();
        // Names and lines belong together by index, so both are written at the same place. The
        // entry keeps its position in the list.
        names[i] = name;
        lines[i] = CurrentLine;
    } else {
        i = AddOrReplaceEvaluation(names, lines, name, CurrentLine);
    }
    Liste->SetNamesAndLines(names, lines);
    Liste->Select(i);
    // With the controls hidden and the tag at -1 the evaluation cannot be added a second time: the
    // OK button now only closes the dialog. The name field keeps its text, which ChosenName still
    // reads in mode 1.
    addbutton->hide();
    AddLbl->hide();
    Edit1->hide();
    OKBtn->setProperty("tag", -1);
    return true;
}

// Finds the entry by name, not by selection, and leaves its position and its name alone; only the
// line changes. If no entry has that name, or the user declines, the dialog stays open. Otherwise
// it closes as accepted without passing through the OK button.
void TzrTeeExportForm::Ersetzen() {
    const QString name = ReplaceEd->text();
    QStringList names = Names();
    QStringList lines = Lines();
    const int i = FindEvaluationName(names, name);
    if (i < 0 || !ersetzenBestaetigt(names.at(i)))
        return;
    // Keeps ChosenName right in mode 1, where it reads this field.
    Edit1->setText(name);
    CurrentLine = LineWithName(CurrentLine, names.at(i));
    lines[i] = CurrentLine;
    Liste->SetNamesAndLines(names, lines);
    Liste->Select(i);
    Accepted = true;
    accept();
}

// A first click on an entry chooses it as the target, a second one renames it. With "Neu" in the
// field, clicking "Umsatz" goes from mode 1 to mode 4 and puts "Umsatz" into the field; clicking
// it again finds the same text and starts renaming in mode 5. The index must be that of an
// existing entry.
void TzrTeeExportForm::EintragKlick(int i) {
    // Ends a rename still open before the selection moves to another entry.
    Liste->CommitRename();
    Liste->Select(i);
    // Only the first click leaves adding. Once in mode 5 the mode stays there, and Hinzufuegen
    // then looks for its target by the name in the field rather than by the selection.
    if (modus_ == 1) {
        addbutton->setText(QStringLiteral("Ersetzen"));
        ReplaceBtn->hide();
        ReplaceEd->hide();
        modus_ = 4;
    }
    Liste->EntryButtonsEnabled(true);
    const QString name = Liste->Names->item(i)->text();
    if (Edit1->text() == name) {
        modus_ = 5;
        Liste->RenameSelected();
    } else {
        Edit1->setText(name);
    }
}

// -------------------------------------------------------------------------------- export page

void TzrTeeExportForm::ExportSeiteZeigen(bool tabelle) {
    // The list is about to be hidden, so an open rename is finished first.
    Liste->CommitRename();
    Seiten->setCurrentIndex(1);
    ExportTabs->setCurrentIndex(tabelle ? 1 : 0);
    KopfLbl->setText(QStringLiteral("Auswertung exportieren"));
    OKBtn->hide();
    AbbrechenBtn->hide();
    SchliessenBtn->show();
    BExport->hide();
    BAuswert->show();
    // Called directly because setCurrentIndex emits currentChanged only when the tab really
    // changes. Opening the page on the tab it already shows would otherwise leave the buttons in
    // their old state.
    knoepfeAnpassen();
}

void TzrTeeExportForm::SpeichernSeiteZeigen() {
    Seiten->setCurrentIndex(0);
    KopfLbl->setText(QStringLiteral("Auswertung speichern"));
    OKBtn->show();
    AbbrechenBtn->show();
    SchliessenBtn->hide();
    BExport->show();
    BAuswert->hide();
}

// checkedId is -1 when no button is checked; that counts as item 0.
int TzrTeeExportForm::SizeItem() const { return std::max(0, sizeRGroup->checkedId()); }
void TzrTeeExportForm::SetSizeItem(int item) {
    if (QAbstractButton* b = sizeRGroup->button(std::clamp(item, 0, 7)))
        b->setChecked(true);
}
QSize TzrTeeExportForm::SizeOfItem(int item) { return kGroessen[std::clamp(item, 0, 7)]; }

int TzrTeeExportForm::PictureFormat() const { return std::max(0, FormatGruppe->checkedId()); }
void TzrTeeExportForm::SetPictureFormat(int index) {
    // A negative value names one of the chart pack's four by its caption: -1 "als &Bitmap", -2 "als
    // &Metafile", -3 "als PCX", -4 "als JPEG".
    const int i = index < 0 ? std::clamp(-index - 1, 0, 3) : std::clamp(index, 0, BildFormate - 1);
    // The clamps guarantee an existing button, so no null check is needed. An index of -3 becomes
    // 2 (PCX), and 9 becomes 5 (PNG).
    FormatGruppe->button(i)->setChecked(true);
    // setChecked from code does not emit idClicked, which reports clicks only, so the dependent
    // controls have to be brought up to date here.
    knoepfeAnpassen();
}

int TzrTeeExportForm::TextFormat() const { return std::max(0, RGText->checkedId()); }
void TzrTeeExportForm::SetTextFormat(int index) {
    if (QAbstractButton* b = RGText->button(std::clamp(index, 0, 3)))
        b->setChecked(true);
    knoepfeAnpassen();
}

// Derives the state of all dependent controls afresh from the current choices. It can therefore
// run after any change and in any order, and it keeps no state of its own.
void TzrTeeExportForm::knoepfeAnpassen() {
    const bool bild = ExportTabs->currentIndex() == 0;
    // The format's own options, none for PCX and PNG.
    const int f = PictureFormat();
    OptionenPnl->setVisible(f != BildPcx && f != BildPng);
    // Turns the format id into the page order of exportSeite: bitmap 0, SVG 1, JPEG 2, metafile 3.
    // PCX and PNG fall to page 0 as well, but the panel around it is hidden for them.
    OptionenSeiten->setCurrentIndex(f == BildJpeg ? 2 : f == BildSvg ? 1 : f == BildMetafile ? 3 : 0);
    const bool daten = Chart && Chart->chart().seriesCount() > 0;
    const bool moeglich = bild || daten;
    // A workbook goes only into a file. CopyChartToClipboard has no case of its own for Excel and
    // would copy plain text.
    KopierenBtn->setEnabled(moeglich && (bild || TextFormat() != 3));
    ExportierenBtn->setEnabled(moeglich);
    const bool text = TextFormat() == 0;
    CBDelim->setEnabled(text);
    ECustom->setEnabled(text && CBDelim->currentIndex() == 4);
    // XML always takes the header, whatever the box says (see DatenOptionen), so the box is
    // disabled for it.
    UeberschriftChk->setEnabled(TextFormat() != 1);
}

TChartDataOptions TzrTeeExportForm::DatenOptionen() const {
    TChartDataOptions o;
    // "alle Serien" at item 0 becomes -1, and the second series at item 2 becomes index 1.
    o.series = CBSeries->currentIndex() - 1;
    o.labels = BeschriftungChk->isChecked();
    o.index = IndexChk->isChecked();
    o.header = UeberschriftChk->isChecked() || TextFormat() == 1;
    switch (CBDelim->currentIndex()) {
    case 0: o.separator = QLatin1Char(' '); break;
    case 2: o.separator = QLatin1Char(','); break;
    case 3: o.separator = QLatin1Char(';'); break;
    // A free separator left empty counts as a space. The tabulator, item 1, is covered by the
    // default branch.
    case 4: o.separator = ECustom->text().isEmpty() ? QLatin1Char(' ') : ECustom->text().at(0); break;
    default: o.separator = QLatin1Char('\t'); break;
    }
    return o;
}

TPictureFormat TzrTeeExportForm::bildFormat() const {
    switch (PictureFormat()) {
    case BildMetafile: return TPictureFormat::Emf;
    case BildPcx: return TPictureFormat::Pcx;
    case BildJpeg: return TPictureFormat::Jpeg;
    case BildSvg: return TPictureFormat::Svg;
    case BildPng: return TPictureFormat::Png;
    default: return TPictureFormat::Bmp;
    }
}

TPictureOptions TzrTeeExportForm::bildOptionen() const {
    TPictureOptions o;
    // The monochrome box overrides the colour depth list and gives a depth of 1. All options are
    // filled in whatever format is chosen.
    o.bmpDepth = MonochromChk->isChecked() ? 1 : FarbtiefeCbx->currentData().toInt();
    o.jpegQuality = QualitaetEd->value();
    o.grayscale = GrauChk->isChecked();
    return o;
}

QString TzrTeeExportForm::bildEndung() const {
    switch (PictureFormat()) {
    case BildMetafile: return QStringLiteral("emf");
    case BildPcx: return QStringLiteral("pcx");
    case BildJpeg: return QStringLiteral("jpg");
    case BildSvg: return QStringLiteral("svg");
    case BildPng: return QStringLiteral("png");
    default: return QStringLiteral("bmp");
    }
}

// Gives the picture in the chosen format and names its MIME type. Without a chart the result is
// empty and *mime is not written.
QByteArray TzrTeeExportForm::bildBytes(QString* mime) {
    if (!Chart)
        return {};
    const QSize groesse = SizeOfItem(SizeItem());
    const double vorher = Chart->Zoom;
    // The zoom scales the drawing to the picture's width: 1600 pixels over a BaseWidth of 800
    // gives 2.0, 320 gives 0.4. The cast matters, since an integer division would turn 400 / 800
    // into 0.
    Chart->SetZoom(double(groesse.width()) / BaseWidth);
    QByteArray bytes;
    if (bildFormat() == TPictureFormat::Svg) {
        bytes = ChartSvg(Chart->chart(), groesse);
        *mime = QStringLiteral("image/svg+xml");
    } else {
        bytes = ChartPictureBytes(Chart->chart(), groesse, bildFormat(), bildOptionen());
        switch (bildFormat()) {
        case TPictureFormat::Jpeg: *mime = QStringLiteral("image/jpeg"); break;
        case TPictureFormat::Png: *mime = QStringLiteral("image/png"); break;
        case TPictureFormat::Emf: *mime = QStringLiteral("image/emf"); break;
        case TPictureFormat::Pcx: *mime = QStringLiteral("image/x-pcx"); break;
        default: *mime = QStringLiteral("image/bmp"); break;
        }
    }
    // The same chart is on show elsewhere, so its own zoom must come back before the repaint is
    // asked for.
    Chart->SetZoom(vorher);
    Chart->update();
    return bytes;
}

void TzrTeeExportForm::CopyChartToClipboard() {
    Sanduhr sanduhr;
    auto* daten = new QMimeData;
    // The data goes out only when the table tab of the export page is in front and there is a
    // chart. From the save page it is the picture that is copied, whichever tab was used last.
    if (ExportTabs->currentIndex() == 0 || !Chart || Seiten->currentIndex() == 0) {
        QString mime;
        const QByteArray bytes = bildBytes(&mime);
        daten->setData(mime, bytes);
        if (Chart) {
            const QSize groesse = SizeOfItem(SizeItem());
            const double vorher = Chart->Zoom;
            // bildBytes has already put the old zoom back, so it is set again for this second
            // drawing. The clipboard then holds both the chosen format and a general image for
            // programs that do not read that format.
            Chart->SetZoom(double(groesse.width()) / BaseWidth);
            daten->setImageData(RenderChart(Chart->chart(), groesse));
            Chart->SetZoom(vorher);
        }
    } else {
        const TChartDataOptions o = DatenOptionen();
        switch (TextFormat()) {
        case 1: daten->setText(ChartDataXml(Chart->chart(), o)); break;
        case 2:
            daten->setHtml(ChartDataHtml(Chart->chart(), o));
            // Plain text goes along with the HTML for targets that cannot paste HTML.
            daten->setText(ChartDataText(Chart->chart(), o));
            break;
        default:
            daten->setText(o.separator == QLatin1Char(',') ? ChartDataCsv(Chart->chart(), o)
                                                           : ChartDataText(Chart->chart(), o));
            break;
        }
    }
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(daten);
}

bool TzrTeeExportForm::ExportChartToFile(const QString& datei, QString* fehler) {
    if (!Chart) {
        if (fehler)
            *fehler = QStringLiteral("Keine Grafik zum Exportieren.");
        return false;
    }
    Sanduhr sanduhr;
    // What is still pending goes first: a window that takes a new size sets its chart's zoom from
    // the chart's width, which must not come between the export's zoom and its picture.
    QApplication::processEvents();
    const QSize groesse = SizeOfItem(SizeItem());
    const double vorher = Chart->Zoom;
    Chart->SetZoom(double(groesse.width()) / BaseWidth);
    const bool ok = SaveChartPicture(Chart->chart(), datei, groesse, bildFormat(), bildOptionen(), fehler);
    // Restored whether or not the saving worked; the result is kept in ok until then.
    Chart->SetZoom(vorher);
    Chart->update();
    return ok;
}

// The number is the position in TabellenFilter counted from 1. Text with a tabulator gives 2 and
// XML gives 5; the semicolon and the free separator share 4.
int TzrTeeExportForm::TabellenFilterIndex() const {
    switch (TextFormat()) {
    case 1: return 5;
    case 2: return 6;
    case 3: return 7;
    default:
        switch (CBDelim->currentIndex()) {
        case 0: return 1;
        case 1: return 2;
        case 2: return 3;
        default: return 4;
        }
    }
}

// The order is fixed by TabellenFilterIndex and by the cases of ExportDataToFile, which use these
// positions counted from 1.
QStringList TzrTeeExportForm::TabellenFilter() {
    return {QStringLiteral("Space delimited text files (*.txt)"), QStringLiteral("Tab delimited text files (*.txt)"),
            QStringLiteral("Comma delimited text files (*.csv)"), QStringLiteral("Custom delimited text files (*.txt)"),
            QStringLiteral("XML files (*.xml)"),                  QStringLiteral("HTML files (*.htm)"),
            QStringLiteral("Microsoft Excel files (*.xlsx)")};
}

bool TzrTeeExportForm::ExportDataToFile(const QString& datei, int filterIndex, QString* fehler) {
    if (!Chart || Chart->chart().seriesCount() == 0) {
        if (fehler)
            *fehler = QStringLiteral("Die Grafik enthält keine Daten.");
        return false;
    }
    Sanduhr sanduhr;
    const TChartDataOptions o = DatenOptionen();
    // The type chosen in the save dialog decides, not the radio buttons on the page. Choosing the
    // sixth type there writes HTML even if the page says text.
    switch (filterIndex) {
    case 5: return SaveChartData(Chart->chart(), datei, TChartDataFormat::Xml, o, fehler);
    case 6: return SaveChartData(Chart->chart(), datei, TChartDataFormat::Html, o, fehler);
    case 7: return ExcelSchreiben(datei, o, fehler);
    default:
        // The four text types take the separator chosen on the page; a comma writes CSV.
        return SaveChartData(Chart->chart(), datei,
                             o.separator == QLatin1Char(',') ? TChartDataFormat::Csv : TChartDataFormat::Text, o, fehler);
    }
}

void TzrTeeExportForm::KopierenClick() { CopyChartToClipboard(); }

void TzrTeeExportForm::ExportierenClick() {
    QString fehler;
    if (ExportTabs->currentIndex() == 0) {
        const QStringList typen = {QStringLiteral("BMP-Bild (*.bmp)"),   QStringLiteral("EMF-Metadatei (*.emf)"),
                                   QStringLiteral("PCX-Bild (*.pcx)"),   QStringLiteral("JPEG-Bild (*.jpg)"),
                                   QStringLiteral("SVG-Grafik (*.svg)"), QStringLiteral("PNG-Bild (*.png)")};
        // Format ids start at 0 and dialog filters at 1.
        int filter = PictureFormat() + 1;
        // Only the type of the chosen format is offered, because ExportChartToFile takes the
        // format from the page and not from the dialog. The filter that comes back is not used.
        const QString datei = SpeichernUnter(this, QStringLiteral("Grafik exportieren"), ordner_, {typen.value(filter - 1)}, &filter);
        if (datei.isEmpty())
            return;
        if (!ExportChartToFile(datei, &fehler))
            AskUser(fehler, mtWarning, mbOK);
        return;
    }
    int filter = TabellenFilterIndex();
    // All seven types are offered here, and the one the user leaves the dialog with is passed on
    // as the format.
    const QString datei = SpeichernUnter(this, QStringLiteral("Daten exportieren"), ordner_, TabellenFilter(), &filter);
    if (datei.isEmpty())
        return;
    if (!ExportDataToFile(datei, filter, &fehler))
        AskUser(fehler, mtWarning, mbOK);
}

// Relies on ExportDataToFile having checked Chart. When the writer gives no reason of its own, a
// general message is used, so the warning shown to the user is never blank.
bool TzrTeeExportForm::ExcelSchreiben(const QString& datei, const TChartDataOptions& o, QString* fehler) {
    const TExcelErgebnis e = ChartDataToExcel(Chart->chart(), o, datei);
    if (!e.ok && fehler)
        *fehler = e.fehler.isEmpty() ? QStringLiteral("Die Arbeitsmappe konnte nicht geschrieben werden.") : e.fehler;
    return e.ok;
}
