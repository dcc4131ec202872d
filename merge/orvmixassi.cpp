// The merge wizard.
#include "merge/orvmixassi.h"
#include "common/controls/pfadlabel.h"

#include "common/base/progress.h"
#include "common/base/prompt.h"
#include "common/controls/assistentrahmen.h"
#include "common/settings/inifile.h"
#include "common/settings/settings.h"
#include "merge/merkmalswahl.h"
#include "platform/ui/modalresponder.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// Leads the user through joining two surveys: choice of the files, assignment of the records, then
// the run. TAssistentSchritte does the stepping and asks the callbacks set in the constructor
// which page follows and which buttons are enabled. The inputs are kept in orvmix.cfg beside
// survey A and loaded again when that survey is picked. The join runs in a worker thread that gets
// a copy of the plan and reports back through calls posted to the window's thread. While thread_
// is set a run is on, and closing the window only asks it to stop.
const QString kSeite3Text = QStringLiteral("Wie sollen zusammengehörige Datensätze zusammengeführt werden?");
const QString kSeite3Schluessel = QStringLiteral("Wählen Sie die Merkmale aus, die in beiden Befragungen gleich sind.");
// The field accepts up to 64 characters, but namenGueltig asks for fewer, so 63 is the longest
// name that enables Weiter.
constexpr int kMaxName = 64;
// The status box's green.
const QString kGruen = QStringLiteral("#008000");

// The run's progress, reported from the worker to the page's bar; the cancel flag is the wizard's.
// A piece of work inside the run (the copy of the records) shows its own steps while it lasts; when
// it ends the bar goes back to the run's range and value, so the run ends at 100 %.
class TLaufFortschritt : public TProgress {
public:
    TLaufFortschritt(QProgressBar* bar, std::shared_ptr<std::atomic<bool>> abbruch)
        : bar_(bar), abbruch_(std::move(abbruch)) {}
    // Opens a new level and gives it the bar. With a run of 100 standing at 40, an inner begin of
    // 5000 shows 0 of 5000, and its end brings back 40 of 100.
    void begin(const QString&, qint64 total) override {
        stufen_.push_back({total, 0});
        melden(0, total);
    }
    void step(qint64 done, const QString&) override {
        // A step reported before any begin still moves the bar; there is just no level to remember
        // it in.
        if (!stufen_.empty())
            stufen_.back().wert = done;
        // -1 leaves the bar's range as it is.
        melden(done, -1);
    }
    void end() override {
        if (stufen_.empty())
            return;
        stufen_.pop_back();
        // After the outermost level nothing is restored, so the bar keeps its last value.
        if (!stufen_.empty())
            melden(stufen_.back().wert, stufen_.back().max);
    }
    bool cancelled() const override { return abbruch_->load(); }

private:
    struct TStufe {
        qint64 max;
        qint64 wert;
    };
    void melden(qint64 wert, qint64 max) {
        // Called from the worker, while the bar belongs to the window's thread, so the change is
        // posted there. The lambda holds its own QPointer and finds it null if the bar has gone by
        // then.
        QMetaObject::invokeMethod(bar_, [bar = bar_, wert, max] {
            if (!bar)
                return;
            // The bar counts in int, so larger totals are capped at INT_MAX. A total of 0 gives
            // the range 0 to 0, which Qt shows as a busy bar.
            if (max >= 0)
                bar->setRange(0, static_cast<int>(qMin<qint64>(max, INT_MAX)));
            bar->setValue(static_cast<int>(qMin<qint64>(wert, INT_MAX)));
        });
    }
    QPointer<QProgressBar> bar_;
    // Shared with the wizard, which sets it from the window's thread while the worker reads it;
    // hence atomic.
    std::shared_ptr<std::atomic<bool>> abbruch_;
    std::vector<TStufe> stufen_; // the open pieces of work, outermost first (the worker's thread only)
};

QTableWidget* schluesselGrid(QWidget* parent) {
    auto* g = new QTableWidget(3, 2, parent);
    g->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Merkmal")});
    g->horizontalHeader()->setStretchLastSection(true);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setColumnWidth(0, 48);
    // Each cell gets an item at once, because loading, plus and minus write through item() without
    // checking for null.
    for (int z = 0; z < 3; ++z)
        for (int s = 0; s < 2; ++s)
            g->setItem(z, s, new QTableWidgetItem);
    return g;
}

QString zelle(const QTableWidget* g, int z, int s) {
    const QTableWidgetItem* it = g->item(z, s);
    return it ? it->text() : QString();
}

} // namespace

QString LoadRecentSurvey() {
    const QString datei = Settings().UserIniPath;
    if (datei.isEmpty() || !QFileInfo::exists(datei))
        return {};
    const TIniFile ini(datei);
    // Only the part before the first "*" counts: "C:/a/x.qdf*1" gives C:/a/x.qdf. A missing entry
    // gives an empty string.
    return ini.readString(QStringLiteral("OrvMix"), QStringLiteral("Recent")).section(QLatin1Char('*'), 0, 0).trimmed();
}

void SaveRecentSurvey(const QString& pfad) {
    // The path is only added to a user settings file that already exists; none is created for it.
    if (Settings().UserIniPath.isEmpty() || !QFileInfo::exists(Settings().UserIniPath))
        return;
    Settings().writeUserIni([&pfad](TIniFile& ini) {
        ini.writeString(QStringLiteral("OrvMix"), QStringLiteral("Recent"), pfad);
    });
}

TOrvMixForm::TOrvMixForm(QWidget* parent) : QDialog(parent) {
    // Deliberate: "Assistent", as every other wizard of the suite spells it.
    setWindowTitle(QStringLiteral("OrvMix - Assistent zum Mischen von Befragungen"));
    resize(760, 520);
    const TAssistentTeile t = AssistentRahmenBauen(this, QStringLiteral("zusammenfuegen"),
                                                   {QStringLiteral("OrvMix"), QStringLiteral("2.52")}, false);
    HeaderPnl = t.HeaderPnl;
    SeitenPnl = t.SeitenPnl;
    Notebook1 = t.Notebook1;
    backBtn = t.backBtn;
    nextBtn = t.nextBtn;
    FertigBtn = t.FertigBtn;
    cancelBtn = t.cancelBtn;
    if (t.HelpBtn)
        t.HelpBtn->hide();

    // Weiter from the choice of the surveys (names checked, the choice kept) straight to the key
    // page: the preparation page is never shown. Fertig there starts the join on the run's page,
    // and once it succeeded closes the wizard.
    schritte_ = std::make_unique<TAssistentSchritte>(
        Notebook1, TKnopfleiste{nullptr, backBtn, nextBtn, FertigBtn, cancelBtn});
    // Weiter leaves only the first page, and only when namenPruefen accepts the names. It also
    // stores them, so this question has side effects.
    schritte_->verlassen = [this](int seite) { return seite == 0 && namenPruefen(); };
    // Page indexes count from 0: page 0 leads to 2, and vorige takes the same jump back. -1 means
    // that there is no page in that direction.
    schritte_->naechste = [](int seite) { return seite == 0 ? 2 : -1; };
    schritte_->vorige = [](int seite) { return seite == 2 ? 0 : -1; };
    // The flags are for back, next and finish, in this order. Asked again whenever the buttons are
    // set, so it must stay cheap and show no messages.
    schritte_->zustand = [this](int seite) {
        return TAssistentSchritte::TZustand{seite != 0, seite == 0 && namenGueltig(),
                                            seite == 2 && (schritte_->Beendet() || thread_ || schluesselGueltig())};
    };
    schritte_->gezeigt = [this](int seite) {
        // Indexed by page, so there must be one title for each page added to the notebook below,
        // in the same order.
        static const char* titel[] = {"Befragungen auswählen", "Vorbereitungen", "Zuordnungen klären",
                                      "Formulare zusammenführen und Daten übernehmen"};
        HeaderPnl->setText(QString::fromUtf8(titel[seite]));
        // The display counts from 1 and includes the skipped page: after "[1 von 4]" comes "[3 von
        // 4]".
        SeitenPnl->setText(QStringLiteral("[%1 von %2]").arg(seite + 1).arg(4));
    };
    schritte_->fertig = [this](int seite) {
        // The check of thread_ keeps a second run from starting beside the first.
        if (seite == 2 && !thread_)
            zusammenfuehren();
    };

    // 1: the surveys
    QVBoxLayout* s1 = AssistentSeite(Notebook1);
    s1->addWidget(new QLabel(QStringLiteral("Zusammenführung von 2 Befragungen:\nFragen werden einfach angehängt, Daten "
                                            "werden satzweise zugeordnet.\nVoraussetzungen:\n- gleiche Reihenfolge der "
                                            "Datensätze\n   oder\n- Schlüsselfelder in beiden Befragungen ermöglichen "
                                            "die Zuordnung"),
                             Notebook1->widget(0)));
    // Adds a caption and an input field to page 1, with a "..." button on request, and returns the
    // field through the reference. It captures locals by reference, so it may be called only
    // inside this constructor.
    auto dateiZeile = [&](const QString& titel, QLineEdit*& feld, bool mitKnopf, const std::function<void()>& klick) {
        s1->addWidget(new QLabel(titel, Notebook1->widget(0)));
        auto* h = new QHBoxLayout;
        feld = new QLineEdit(Notebook1->widget(0));
        h->addWidget(feld, 1);
        if (mitKnopf) {
            auto* k = new QToolButton(Notebook1->widget(0));
            k->setText(QStringLiteral("..."));
            connect(k, &QToolButton::clicked, this, klick);
            h->addWidget(k);
        }
        s1->addLayout(h);
        // The three fields share one slot, since Weiter depends on them together.
        connect(feld, &QLineEdit::textChanged, this, &TOrvMixForm::FbgNameAChange);
    };
    // Opens in the folder of the survey chosen last. A cancelled dialog returns an empty string,
    // and the callers below then keep the field as it was.
    auto dialog = [this]() {
        return QFileDialog::getOpenFileName(this, QString(), QFileInfo(fProjektname).absolutePath(),
                                            QStringLiteral("Orvanto Befragungen (*.qdf)"));
    };
    dateiZeile(QStringLiteral("Befragung A"), FbgNameA, true, [this, dialog] {
        const QString p = dialog();
        if (!p.isEmpty())
            SurveyAGewaehlt(p);
    });
    dateiZeile(QStringLiteral("Befragung B"), FbgNameB, true, [this, dialog] {
        const QString p = dialog();
        if (!p.isEmpty())
            SurveyBGewaehlt(p);
    });
    dateiZeile(QStringLiteral("Name der neuen Befragung"), FbgnameNew, false, {});
    FbgnameNew->setMaxLength(kMaxName);
    s1->addStretch();

    // 2: never shown
    AssistentSeite(Notebook1, QStringLiteral("Die Zusammenführung der Befragungen wird vorbereitet."));

    // 3: how records belong together
    QVBoxLayout* s3 = AssistentSeite(Notebook1);
    QWidget* p3 = Notebook1->widget(2);
    Seite3Text = new QLabel(kSeite3Text, p3);
    s3->addWidget(Seite3Text);
    reihenfolgenBtn = new QRadioButton(QStringLiteral("Identische Reihenfolge"), p3);
    KeyRbtn = new QRadioButton(QStringLiteral("Schlüsselfelder:"), p3);
    reihenfolgenBtn->setChecked(true);
    s3->addWidget(reihenfolgenBtn);
    s3->addWidget(KeyRbtn);
    // Fires in both directions: choosing the order button unchecks this one and arrives here with
    // false.
    connect(KeyRbtn, &QRadioButton::toggled, this, [this](bool an) { SetSchluesselModus(an); });
    SchluesselPnl = new QWidget(p3);
    auto* g = new QGridLayout(SchluesselPnl);
    FbgGridA = schluesselGrid(SchluesselPnl);
    FbgGridB = schluesselGrid(SchluesselPnl);
    g->addWidget(new QLabel(QStringLiteral("Befragung A"), SchluesselPnl), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Befragung B"), SchluesselPnl), 0, 1);
    g->addWidget(FbgGridA, 1, 0);
    g->addWidget(FbgGridB, 1, 1);
    // Builds the buttons and connections for survey A and then for B. The flag a is captured by
    // value, so each handler keeps its own side.
    for (int seite = 0; seite < 2; ++seite) {
        const bool a = seite == 0;
        auto* h = new QHBoxLayout;
        auto* plus = new QPushButton(QStringLiteral("+"), SchluesselPnl);
        auto* minus = new QPushButton(QStringLiteral("-"), SchluesselPnl);
        plus->setObjectName(a ? QStringLiteral("PlusBtnA") : QStringLiteral("PlusBtnB"));
        minus->setObjectName(a ? QStringLiteral("MinusBtnA") : QStringLiteral("MinusBtnB"));
        h->addWidget(plus);
        h->addWidget(minus);
        h->addStretch();
        g->addLayout(h, 2, seite);
        connect(plus, &QPushButton::clicked, this, [this, a] { PlusBtnClick(a); });
        connect(minus, &QPushButton::clicked, this, [this, a] { MinusBtnClick(a); });
        QTableWidget* grid = a ? FbgGridA : FbgGridB;
        // Plus and minus work on the row remembered here, separately for each grid.
        connect(grid, &QTableWidget::cellClicked, this, [this, a](int z, int) { (a ? selrowA : selrowB) = z; });
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, a](int z, int) {
            (a ? selrowA : selrowB) = z;
            PlusBtnClick(a);
        });
    }
    // Hidden to match the order mode that is checked at the start; SetSchluesselModus shows it.
    SchluesselPnl->hide();
    s3->addWidget(SchluesselPnl, 1);
    s3->addStretch();

    // 4: the run
    QVBoxLayout* s4 = AssistentSeite(
        Notebook1, QStringLiteral("Jetzt werden die Fragebögen und die Daten zu einer neuen Befragung zusammengeführt."));
    StatusEd = new QTextEdit(Notebook1->widget(3));
    StatusEd->setReadOnly(true);
    s4->addWidget(StatusEd, 1);
    ProgressLbl = new QLabel(QStringLiteral("---"), Notebook1->widget(3));
    s4->addWidget(ProgressLbl);
    ProgressBar2 = new QProgressBar(Notebook1->widget(3));
    s4->addWidget(ProgressBar2);

    // PlusBtnClick reaches the chooser only through this function object. nr and text are written
    // only after an accepted pick, so a cancel leaves the caller's row alone.
    MerkmalWaehlen = [this](const QString& qdf, QString& nr, QString& text) {
        TMerkmalswahlform f(this);
        f.SetBefragung(qdf);
        if (RunModal(&f) != QDialog::Accepted || f.FrageNr().isEmpty())
            return false;
        nr = f.FrageNr();
        text = f.FrageText();
        return true;
    };
    connect(nextBtn, &QPushButton::clicked, this, &TOrvMixForm::nextBtnClick);
    connect(backBtn, &QPushButton::clicked, this, &TOrvMixForm::backbtnClick);
    connect(FertigBtn, &QPushButton::clicked, this, &TOrvMixForm::fertigbtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &TOrvMixForm::reject);

    // Serves as the start folder of the file dialogs; the field for survey A stays empty until the
    // user fills it.
    initialProjektName = LoadRecentSurvey();
    fProjektname = initialProjektName;
    // Comes last, because showing a page runs the callbacks, which read the fields and buttons
    // built above.
    UpdatePage(0);
}

// Waits for the worker, since its stage reports use this window. How long that takes depends on
// when the join looks at the cancel flag.
TOrvMixForm::~TOrvMixForm() {
    if (thread_) {
        abbruch_->store(true);
        thread_->wait();
    }
}

int TOrvMixForm::Seite() const {
    return Notebook1->currentIndex();
}

void TOrvMixForm::UpdatePage(int seite) {
    schritte_->Zeigen(seite);
}

// The quick test behind the Weiter button, run on each change of a field. The check by
// JoinNameFehler follows in namenPruefen when the page is left.
bool TOrvMixForm::namenGueltig() const {
    return !FbgNameA->text().isEmpty() && !FbgNameB->text().isEmpty() && !FbgnameNew->text().isEmpty() &&
           FbgnameNew->text().size() < kMaxName;
}

void TOrvMixForm::FbgNameAChange() {
    // The fields may also be set by code, so the buttons are touched only while their page is
    // shown.
    if (Seite() == 0)
        schritte_->KnoepfeStellen();
}

bool TOrvMixForm::namenPruefen() {
    TJoinPlan p;
    p.qdfA = FbgNameA->text();
    p.qdfB = FbgNameB->text();
    p.neuerName = FbgnameNew->text();
    const QString fehler = JoinNameFehler(p);
    if (!fehler.isEmpty()) {
        AskUser(fehler, mtError, mbOK);
        return false;
    }
    // Stored only after the names passed, so a refused input does not replace the last accepted
    // one.
    SaveMixConfig(0);
    return true;
}

void TOrvMixForm::nextBtnClick() {
    schritte_->Weiter();
}

void TOrvMixForm::backbtnClick() {
    schritte_->Zurueck();
}

void TOrvMixForm::SurveyAGewaehlt(const QString& pfad) {
    FbgNameA->setText(pfad);
    fProjektname = pfad;
    initialProjektName = pfad;
    // Must follow setText, because the settings file is looked up in the folder of the path now in
    // the field. Loading may also fill in survey B, the new name and the keys.
    LoadMixConfig();
}

void TOrvMixForm::SurveyBGewaehlt(const QString& pfad) {
    FbgNameB->setText(pfad);
    // Moves only the dialogs' start folder. The survey remembered for the next start stays A, held
    // in initialProjektName.
    fProjektname = pfad;
}

QString TOrvMixForm::cfgPfad() const {
    // One file per folder, not per survey, so LoadMixConfig has to compare the stored name of
    // survey A before using the rest.
    return QFileInfo(FbgNameA->text()).absoluteDir().filePath(QStringLiteral("orvmix.cfg"));
}

void TOrvMixForm::SaveMixConfig(int seite) {
    // Without survey A there is no folder to write to. Page 0 writes the section "files", page 2
    // the section "kind"; other pages have nothing to keep.
    if (FbgNameA->text().isEmpty() || (seite != 0 && seite != 2))
        return;
    TIniFile ini(cfgPfad());
    if (seite == 0) {
        ini.writeString(QStringLiteral("files"), QStringLiteral("f1"), FbgNameA->text());
        ini.writeString(QStringLiteral("files"), QStringLiteral("f2"), FbgNameB->text());
        ini.writeString(QStringLiteral("files"), QStringLiteral("f3"), FbgnameNew->text());
    } else {
        ini.writeBool(QStringLiteral("kind"), QStringLiteral("keyfields"), KeyRbtn->isChecked());
        for (int z = 0; z < 3; ++z) {
            // The keys count from 1: the first grid row is stored as numA1, numB1, keyA1 and
            // keyB1.
            const QString n = QString::number(z + 1);
            ini.writeString(QStringLiteral("kind"), QStringLiteral("numA") + n, zelle(FbgGridA, z, 0));
            ini.writeString(QStringLiteral("kind"), QStringLiteral("numB") + n, zelle(FbgGridB, z, 0));
            ini.writeString(QStringLiteral("kind"), QStringLiteral("keyA") + n, zelle(FbgGridA, z, 1));
            ini.writeString(QStringLiteral("kind"), QStringLiteral("keyB") + n, zelle(FbgGridB, z, 1));
        }
    }
    QString fehler;
    // A failed write is reported but does not stop the wizard; only the stored inputs are
    // affected.
    if (!ini.updateFile(&fehler))
        AskUser(fehler, mtError, mbOK);
}

void TOrvMixForm::LoadMixConfig() {
    // With no settings file in the folder, the fields and grids keep what they hold.
    if (FbgNameA->text().isEmpty() || !QFileInfo::exists(cfgPfad()))
        return;
    const TIniFile ini(cfgPfad());
    // An exact text comparison. If the file belongs to another survey A in the same folder, B, the
    // new name and the key rows are emptied and the order mode is set.
    const bool gleich = ini.readString(QStringLiteral("files"), QStringLiteral("f1")) == FbgNameA->text();
    FbgNameB->setText(gleich ? ini.readString(QStringLiteral("files"), QStringLiteral("f2")) : QString());
    FbgnameNew->setText(gleich ? ini.readString(QStringLiteral("files"), QStringLiteral("f3")) : QString());
    for (int z = 0; z < 3; ++z) {
        const QString n = QString::number(z + 1);
        FbgGridA->item(z, 0)->setText(gleich ? ini.readString(QStringLiteral("kind"), QStringLiteral("numA") + n) : QString());
        FbgGridB->item(z, 0)->setText(gleich ? ini.readString(QStringLiteral("kind"), QStringLiteral("numB") + n) : QString());
        FbgGridA->item(z, 1)->setText(gleich ? ini.readString(QStringLiteral("kind"), QStringLiteral("keyA") + n) : QString());
        FbgGridB->item(z, 1)->setText(gleich ? ini.readString(QStringLiteral("kind"), QStringLiteral("keyB") + n) : QString());
    }
    const bool schluessel = gleich && ini.readBool(QStringLiteral("kind"), QStringLiteral("keyfields"), false);
    (schluessel ? KeyRbtn : reihenfolgenBtn)->setChecked(true);
    // Called directly as well, because toggled is not emitted when the button already had this
    // state, and the panel and text must still be brought in line.
    SetSchluesselModus(schluessel);
}

void TOrvMixForm::SetSchluesselModus(bool an) {
    // setChecked comes back here through toggled. The nested call finds the button already in the
    // wanted state, so it ends there.
    if (KeyRbtn->isChecked() != an)
        (an ? KeyRbtn : reihenfolgenBtn)->setChecked(true);
    SchluesselPnl->setVisible(an);
    Seite3Text->setText(an ? kSeite3Text + QLatin1Char('\n') + kSeite3Schluessel : kSeite3Text);
    CheckFinishState();
}

void TOrvMixForm::PlusBtnClick(bool a) {
    QString nr;
    QString text;
    // The questions offered come from the survey of the same side. A cancel or an empty number
    // leaves the row unchanged.
    if (!MerkmalWaehlen || !MerkmalWaehlen(a ? FbgNameA->text() : FbgNameB->text(), nr, text) || nr.isEmpty())
        return;
    QTableWidget* g = a ? FbgGridA : FbgGridB;
    const int z = a ? selrowA : selrowB;
    g->item(z, 0)->setText(nr);
    g->item(z, 1)->setText(text);
    CheckFinishState();
}

void TOrvMixForm::MinusBtnClick(bool a) {
    QTableWidget* g = a ? FbgGridA : FbgGridB;
    const int z = a ? selrowA : selrowB;
    // Only the texts are cleared; the row and its items stay, because the grid's three rows are
    // fixed.
    g->item(z, 0)->setText(QString());
    g->item(z, 1)->setText(QString());
    CheckFinishState();
}

// "Fertig" on the key page: always in the order mode; in the key mode when at least one row is
// filled in both grids and no row is filled on one side only.
void TOrvMixForm::CheckFinishState() {
    // During and after a run the buttons are set by other steps, which a recheck from here would
    // overwrite.
    if (Seite() == 2 && !schritte_->Beendet() && !thread_)
        schritte_->KnoepfeStellen();
}

bool TOrvMixForm::schluesselGueltig() const {
    bool ok = true;
    if (KeyRbtn->isChecked()) {
        int paare = 0;
        for (int z = 0; z < 3; ++z) {
            const bool a = !zelle(FbgGridA, z, 0).isEmpty();
            const bool b = !zelle(FbgGridB, z, 0).isEmpty();
            // Rows pair up by position. With A filled in rows 1 and 2 and B only in row 1, row 2
            // is one-sided and the result is false; rows 1 and 3 filled on both sides are accepted
            // despite the gap.
            if (a != b)
                ok = false;
            paare += a && b;
        }
        ok = ok && paare > 0;
    }
    return ok;
}

void TOrvMixForm::status(const QString& html) {
    // The text is taken as HTML, so callers escape names and messages before they pass them in.
    StatusEd->append(html);
}

void TOrvMixForm::fertigbtnClick() {
    schritte_->Fertig();
}

void TOrvMixForm::zusammenfuehren() {
    // Keeps the mode and keys before the run starts, so they are there next time even if the join
    // fails.
    SaveMixConfig(2);
    TJoinPlan plan;
    plan.qdfA = FbgNameA->text();
    plan.qdfB = FbgNameB->text();
    plan.neuerName = FbgnameNew->text();
    plan.nachSchluesseln = KeyRbtn->isChecked();
    // The numbers leave the cells as text and enter the plan as pairs: "12" beside "7" becomes the
    // pair 12, 7. Rows without both numbers are left out.
    if (plan.nachSchluesseln)
        for (int z = 0; z < 3; ++z)
            if (!zelle(FbgGridA, z, 0).isEmpty() && !zelle(FbgGridB, z, 0).isEmpty())
                plan.schluessel.append({zelle(FbgGridA, z, 0).toInt(), zelle(FbgGridB, z, 0).toInt()});
    UpdatePage(3);
    // Must follow UpdatePage: the zustand callback enables back on every page but the first, and
    // there must be no way back during the run.
    backBtn->setEnabled(false);
    FertigBtn->setEnabled(false);
    // The question about a survey of the new name comes before the run, in this window: the run's
    // thread asks nothing. Only that survey's own files are meant (and go on "Ja"). Deliberate: it
    // is asked whenever one of them is there, also without a questionnaire: an answers file left
    // of an older survey is not deleted unasked. And "Ja" replaces all of them (SurveyFileSet), not
    // only its questionnaire, answers and collection point settings: its settings, styles and
    // layout files, saved evaluations, report database, free-text listings, web data, TAN lists and
    // web form files would otherwise stay beside the new questionnaire as if they were its own.
    const QString ziel = JoinZielQdf(plan);
    if (!JoinZielDateien(plan).isEmpty()) {
        if (AskUser(QStringLiteral("Die Befragung %1 ist bereits vorhanden\r\n\r\nLöschen?").arg(QDir::toNativeSeparators(ziel)),
                    mtWarning, mbYesNo) != mrYes) {
            status(QStringLiteral("Abgebrochen"));
            // Sent on each way a run can end, here before a thread was even started, so a listener
            // does not wait in vain.
            emit laufBeendet(false);
            return;
        }
        plan.ersetzen = true;
    }
    // Each stage of the run brings its status line and progress label, in this window's thread.
    plan.schritt = [this, ziel](TJoinSchritt s) {
        // The worker goes on without waiting for the display, so the stage and the path are copied
        // into the call.
        QMetaObject::invokeMethod(this, [this, s, ziel] { schrittZeigen(s, ziel); });
    };
    // A fresh flag for each run, so an earlier cancel does not stop this one.
    abbruch_ = std::make_shared<std::atomic<bool>>(false);
    // Shared by the worker, which fills it, and the finished handler, which reads it only after
    // the thread has ended; so it needs no lock.
    auto ergebnis = std::make_shared<TJoinResult>();
    auto fortschritt = std::make_shared<TLaufFortschritt>(ProgressBar2, abbruch_);
    thread_ = QThread::create([plan, ergebnis, fortschritt] {
        SetProgress(fortschritt.get());
        *ergebnis = SurveysJoin(plan);
        // Taken back before the thread ends, because the progress object does not outlive the run.
        SetProgress(nullptr);
    });
    // Connected before start, so even a very short run is noticed. With this window as the
    // receiver, the handler runs in the window's thread.
    connect(thread_, &QThread::finished, this, [this, ergebnis] {
        thread_->deleteLater();
        // Cleared before laufEnde, because a set thread_ counts as a running join: done would
        // refuse to close the window if a listener closed it on laufBeendet.
        thread_ = nullptr;
        laufEnde(*ergebnis);
    });
    thread_->start();
}

void TOrvMixForm::schrittZeigen(TJoinSchritt s, const QString& ziel) {
    // Escaped because the name goes into HTML lines; a name such as "A&B" would otherwise be read
    // as markup.
    const QString name = FbgnameNew->text().toHtmlEscaped();
    // Each stage adds lines to the log, while the label is replaced only where a new kind of work
    // begins and keeps its text in between.
    switch (s) {
    case TJoinSchritt::FragebogenA:
        status(QStringLiteral("<b>Zusammenführung der Fragebogenformulare.</b>"));
        break;
    case TJoinSchritt::FragebogenB:
        status(QStringLiteral("Fragebogen B wird geöffnet."));
        break;
    case TJoinSchritt::FragebogenVereinen:
        status(QStringLiteral("Die Fragebögen werden vereint."));
        break;
    case TJoinSchritt::FragebogenGespeichert:
        status(QStringLiteral("<span style=\"color:%1\">Der neue Fragebogen %2.qdf ist gespeichert.</span>")
                   .arg(kGruen, name));
        status(QString());
        status(QStringLiteral("<b>Verarbeitung der Daten</b>"));
        break;
    case TJoinSchritt::DatenA:
        status(QStringLiteral("Die Daten der Befragung A werden eingelesen."));
        ProgressLbl->setText(QStringLiteral("Fortschritt beim Datenexport"));
        break;
    case TJoinSchritt::DatenB:
        status(QStringLiteral("Die Daten der Befragung B werden eingelesen."));
        break;
    case TJoinSchritt::DatenVereinen:
        status(QStringLiteral("Die Daten werden vereint."));
        ProgressLbl->setText(QStringLiteral("Daten zusammenführen: "));
        break;
    case TJoinSchritt::DatenUebernehmen:
        status(QStringLiteral("Die Daten kommen nun zur neuen Befragung %1.").arg(name));
        PfadLabel(ProgressLbl, QStringLiteral("Übernehmen der Daten von: ") + QDir::toNativeSeparators(ziel));
        break;
    }
}

void TOrvMixForm::laufEnde(const TJoinResult& r) {
    // A cancelled run that comes back without ok takes this way too. The error text is escaped, as
    // it may contain characters with a meaning in HTML.
    if (!r.ok) {
        status(QStringLiteral("<span style=\"color:red\">%1</span>").arg(r.fehler.toHtmlEscaped()));
        status(QStringLiteral("Abgebrochen"));
        ProgressLbl->setText(QStringLiteral("---"));
        emit laufBeendet(false);
        return;
    }
    // The join's notes are listed before the success line, so that line stands last in the log.
    for (const QString& m : r.meldungen)
        status(m.toHtmlEscaped());
    status(QStringLiteral("<span style=\"color:%1; font-size:14pt\">Zusammenführung erfolgreich abgeschlossen.</span>")
               .arg(kGruen));
    // Reached only after success; a failed run returns above without telling the stepping that the
    // work is finished.
    schritte_->LaufBeendet(QStringLiteral("Beenden"));
    emit laufBeendet(true);
}

void TOrvMixForm::done(int ergebnis) {
    // QDialog sends accept, reject and the Esc key through here, so this one check covers them.
    // During a run the window stays open, and the user closes it again once the run has ended.
    if (thread_) {
        // A cancel during the run stops it; the join leaves no new survey behind.
        abbruch_->store(true);
        return;
    }
    // Also done on a cancel. If no survey A was picked, this is the path loaded at the start.
    SaveRecentSurvey(initialProjektName);
    QDialog::done(ergebnis);
}
