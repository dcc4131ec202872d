// The disk merge wizard.
#include "main/hub/wizdskad.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/controls/bilder.h"
#include "common/merge/addprocs.h"
#include "common/merge/befragungsdateien.h"
#include "common/surveydb/tableform.h"
#include "main/hub/kopierfortschritt.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Merges survey files from several media into one working copy and writes the result back. Pages
// 2, 3 and 4 form the reading loop: choose a survey, take it over, ask for the next medium; Fertig
// then leads to page 6, and page 7 writes. The constructor builds the nine pages and sets the
// hooks in Schritte() that drive this: betreten calls DisketteUebernehmen(), gezeigt calls
// seiteGezeigt(). The working copy and the members disketten_, antworten_, benoetigt_ and
// befragung_ carry the state from reading to writing. Failures leave their text in FehlerLbl and
// switch to page 5 or 8.
const QStringList kEndungen = {QStringLiteral("qdf"), QStringLiteral("qda"), QStringLiteral("stv")};
constexpr int kSeiten = 8;

struct TSeitenKopf {
    int nummer;
    const char* heading;
};
// Indexed by page, so the order must match the neueSeite() calls in the constructor. The number is
// the page index plus one, except for the two error pages, 5 and 8, which carry 0. Page 4, for
// example, is step 5 of 8.
const TSeitenKopf kKoepfe[] = {
    {1, "Aufgabe dieses Assistenten"},    {2, "Erste Diskette"},   {3, "Datei wählen"},
    {4, "Aktueller Stand beim Einlesen"}, {5, "Datei wählen"},     {0, "Fehler!"},
    {7, "Daten zurückschreiben"},         {8, "Weitere Diskette"}, {0, "Fehler beim Schreiben auf Diskette!"},
};

// Mounted media that look removable: below the usual mount folders, ready and writable.
QStringList wechselmedien() {
    QStringList l;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        const QString p = s.rootPath();
        // The closing slash in each prefix admits only volumes below these folders: one mounted on
        // "/mnt" itself is left out, "/mnt/stick" is taken.
        if (s.isValid() && s.isReady() && !s.isReadOnly() &&
            (p.startsWith(QLatin1String("/media/")) || p.startsWith(QLatin1String("/run/media/")) ||
             p.startsWith(QLatin1String("/mnt/"))))
            l << p;
    }
    return l;
}

// Moves a panel onto another page, above the page's closing stretch.
void verschieben(QWidget* seite, QWidget* panel) {
    // The cast needs a page whose layout is a QVBoxLayout, as the pages from neueSeite() have. Qt
    // gives a widget a new parent when it joins another page's layout, so one panel can serve
    // several pages and keeps its contents.
    auto* l = static_cast<QVBoxLayout*>(seite->layout());
    l->insertWidget(l->count() - 1, panel);
}

QLabel* textLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

TDiskAddWizard::TDiskAddWizard(QWidget* parent)
    : TNetzAssistent(QStringLiteral("Befragungsdaten von Disketten zusammenführen"),
                     QStringLiteral("Daten von Disketten"), QStringLiteral("zusammenfuegen"), HilfeThema(26),
                     parent),
      engine_(std::make_unique<TAddProcsForm>()) {
    // Held as a function object, so the way free space is found can be exchanged without touching
    // DisketteSchreiben().
    FreierPlatz = [](const QString& pfad) { return QStorageInfo(pfad).bytesAvailable(); };
    fertigbtn->setText(QStringLiteral("&Fertig stellen"));

    // 0
    QVBoxLayout* l = neueSeite(QStringLiteral(
        "Dieser Assistent hilft beim Zusammenfügen von Befragungsdaten, die auf Disketten vorliegen."));
    l->addStretch();
    // 1: the first medium
    l = neueSeite(QStringLiteral("Legen Sie die erste Diskette ins Diskettenlaufwerk ein."));
    // neueSeite() has to run before widget() can find the page, and the index must be that of the
    // page just made. PfadPnl stays here only while reading; page 6 takes it over for the target
    // path.
    PfadPnl = new QWidget(Notebook1->widget(1));
    auto* pl = new QVBoxLayout(PfadPnl);
    pl->setContentsMargins(0, 0, 0, 0);
    auto* pfadZeile = new QHBoxLayout;
    PfadEd = new QLineEdit(PfadPnl);
    auto* wahl = new QToolButton(PfadPnl);
    wahl->setIcon(OrvBild(QStringLiteral("ordner_waehlen")));
    wahl->setToolTip(QStringLiteral("Ordner wählen"));
    pfadZeile->addWidget(new QLabel(QStringLiteral("Pfad:"), PfadPnl));
    pfadZeile->addWidget(PfadEd, 1);
    pfadZeile->addWidget(wahl);
    pl->addLayout(pfadZeile);
    PfadHinweisLbl = new QLabel(QStringLiteral("Eintrag \"CopyPfad\" in der Datei orvanto4.ini"), PfadPnl);
    PfadHinweisLbl->setEnabled(false);
    pl->addWidget(PfadHinweisLbl);
    auto* medienZeile = new QHBoxLayout;
    MedienCmb = new QComboBox(PfadPnl);
    // Entry 0 is a placeholder. Choosing it leaves PfadEd as it is, which is why the handler below
    // asks for i > 0.
    MedienCmb->addItem(QStringLiteral("(eingetragener Pfad)"));
    for (const QString& m : wechselmedien())
        MedienCmb->addItem(OrvBild(QStringLiteral("kopieren")), m);
    medienZeile->addWidget(new QLabel(QStringLiteral("Wechseldatenträger:"), PfadPnl));
    medienZeile->addWidget(MedienCmb, 1);
    pl->addLayout(medienZeile);
    l->addSpacing(12);
    l->addWidget(PfadPnl);
    l->addStretch();
    connect(wahl, &QToolButton::clicked, this, [this] {
        const QString o =
            PromptExistingDirectory(this, QStringLiteral("Ordner der Diskette wählen"), PfadEd->text());
        // An empty result leaves the old path in place.
        if (!o.isEmpty())
            PfadEd->setText(AddBackslash(o));
    });
    connect(MedienCmb, &QComboBox::activated, this, [this](int i) {
        if (i > 0)
            PfadEd->setText(AddBackslash(MedienCmb->itemText(i)));
    });
    // 2: choosing the survey
    l = neueSeite(QString());
    auto* inhalt = new QGroupBox(QStringLiteral("Inhalt der Diskette"), Notebook1->widget(2));
    auto* il = new QVBoxLayout(inhalt);
    DateiLst = new QListWidget(inhalt);
    NeuEinlesenBtn = new QPushButton(QStringLiteral("Verzeichnis neu einlesen"), inhalt);
    il->addWidget(DateiLst, 1);
    il->addWidget(NeuEinlesenBtn, 0, Qt::AlignRight);
    auto* auswahl = new QGroupBox(QStringLiteral("Ausgewählte Befragung"), Notebook1->widget(2));
    auto* al = new QVBoxLayout(auswahl);
    AuswahlLbl = new QLabel(auswahl);
    QFont bf = AuswahlLbl->font();
    bf.setBold(true);
    AuswahlLbl->setFont(bf);
    al->addWidget(AuswahlLbl);
    l->addWidget(inhalt, 1);
    l->addWidget(auswahl);
    connect(DateiLst, &QListWidget::itemClicked, this, &TDiskAddWizard::DateiLstClick);
    connect(NeuEinlesenBtn, &QPushButton::clicked, this, [this] { DiskettePruefen(); });
    // 3: the state so far
    l = neueSeite(
        QStringLiteral("Sie können jetzt:\n•  mit »Weiter« die Daten einer weiteren Diskette einlesen,\n"
                       "•  mit »Fertig stellen« die Daten zurückschreiben."));
    FortschrittPnl = new QWidget(Notebook1->widget(3));
    auto* fl = new QVBoxLayout(FortschrittPnl);
    fl->setContentsMargins(0, 0, 0, 0);
    KopierLbl = new QLabel(FortschrittPnl);
    KopierBar = new QProgressBar(FortschrittPnl);
    KopierBar->setTextVisible(false);
    fl->addWidget(KopierLbl);
    fl->addWidget(KopierBar);
    FortschrittPnl->hide();
    StatusPnl = new QGroupBox(QStringLiteral("Stand"), Notebook1->widget(3));
    auto* sl = new QFormLayout(StatusPnl);
    DiskettenLbl = new QLabel(StatusPnl);
    AntwortenLbl = new QLabel(StatusPnl);
    SpeicherLbl = new QLabel(StatusPnl);
    sl->addRow(QStringLiteral("Disketten bisher:"), DiskettenLbl);
    sl->addRow(QStringLiteral("Antworten insgesamt:"), AntwortenLbl);
    sl->addRow(QStringLiteral("benötigter Speicher:"), SpeicherLbl);
    l->addSpacing(8);
    l->addWidget(FortschrittPnl);
    l->addWidget(StatusPnl);
    l->addStretch();
    // 4: the next medium
    l = neueSeite(QString());
    NaechsteLbl = textLabel(QString(), Notebook1->widget(4));
    l->addWidget(NaechsteLbl);
    l->addStretch();
    // 5: error
    l = neueSeite(QString());
    FehlerLbl = textLabel(QString(), Notebook1->widget(5));
    l->addWidget(FehlerLbl);
    l->addStretch();
    // 6: writing back
    l = neueSeite(QStringLiteral(
        "Die zusammengesammelten Daten können nun auf eine Diskette zurückgeschrieben werden."));
    l->addStretch();
    // 7: another medium
    l = neueSeite(
        QStringLiteral("Sie können jetzt mit »Weiter« die Daten auf eine weitere Diskette schreiben "
                       "oder mit »Ende« den Assistenten beenden."));
    l->addStretch();
    // 8: not enough space
    l = neueSeite(QStringLiteral("Die Diskette hat nicht mehr genügend freien Platz."));
    l->addStretch();

    // Weiter from the next medium or an error to the choice of the survey, from another medium to
    // writing back; Fertig from the state so far to writing back, and from the written media out.
    TAssistentSchritte& s = Schritte();
    // The jumps make two loops: 2, 3, 4 and back to 2 for each further medium, then 6, 7 and back
    // to 6 for each further copy.
    s.naechste = [](int seite) {
        if (seite == 4 || seite == 5)
            return 2;
        if (seite == 7 || seite == 8)
            return 6;
        return seite + 1;
    };
    s.zustand = [this](int seite) {
        // One row for each page, with the columns Zurück, Weiter and Fertig. Zurück is open on 2
        // and 4 only, so from page 6 on there is no way back to merging.
        static const bool an[9][3] = {{false, true, false}, {false, true, false}, {true, false, false},
                                      {false, true, true},  {true, true, true},   {false, true, true},
                                      {false, true, false}, {false, true, true},  {false, true, true}};
        // Page 2 does not use its table entry: Weiter opens once AuswahlLbl holds a name. The
        // label is therefore part of the logic, and DateiLstClick() calls KnoepfeStellen() after
        // filling it so that this is worked out again.
        const bool weiter = seite == 2 ? !AuswahlLbl->text().isEmpty() : an[seite][1];
        return TAssistentSchritte::TZustand{an[seite][0], weiter, an[seite][2]};
    };
    s.gezeigt = [this](int seite) { seiteGezeigt(seite); };
    // A disk is taken over when Weiter brings up the state, never again when Zurück returns to it.
    s.betreten = [this](int seite) {
        if (seite == 3)
            DisketteUebernehmen();
    };
    s.fertig = [this](int seite) {
        if (seite == 3 || seite == 4 || seite == 5)
            SeiteZeigen(6);
        else if ((seite == 7 || seite == 8) && zurueckSchreiben_)
            accept();
    };

    // The survey of the main window takes no part meanwhile.
    befragungTrennen();
    statusZeigen();
    // Has to come last, because showing a page runs the hooks, and these need the widgets made
    // above.
    SeiteZeigen(0);
}

// Defined here because the unique_ptr needs the complete TAddProcsForm to delete it.
TDiskAddWizard::~TDiskAddWizard() = default;

void TDiskAddWizard::SetTempPfad(const QString& ordner) {
    tempPfad_ = AddBackslash(ordner);
}

void TDiskAddWizard::SetDiskPfad(const QString& pfad) {
    PfadEd->setText(AddBackslash(pfad));
}

// Holds the working copy and the "temp" files of later media. "ov/" is appended directly, so the
// folder before it must end with a separator: "/tmp/a/" gives "/tmp/a/ov/".
QString TDiskAddWizard::arbeitsordner() const {
    return (tempPfad_.isEmpty() ? GetTempFolder() : tempPfad_) + QStringLiteral("ov/");
}

// Runs what belongs to the page that has just appeared. The page indexes kKoepfe unchecked, so it
// must lie between 0 and 8.
void TDiskAddWizard::seiteGezeigt(int seite) {
    const TSeitenKopf& k = kKoepfe[seite];
    kopfZeigen(QString::fromUtf8(k.heading), k.nummer, kSeiten);
    if (seite == 2) {
        // The folder is read again whenever page 2 appears, because the medium may have been
        // changed since.
        DiskettePruefen();
    } else if (seite == 3) {
        statusZeigen();
    } else if (seite == 4) {
        NaechsteLbl->setText(
            QStringLiteral("Legen Sie die nächste Diskette in das Laufwerk, Diskette Nr. %1.")
                .arg(disketten_ + 1));
        // Otherwise the name from the previous medium would keep Weiter open on page 2 before
        // anything is chosen from the new one.
        AuswahlLbl->clear();
    } else if (seite == 6) {
        // The state goes along, and from here on the wizard ends from pages 7 and 8.
        verschieben(Notebook1->widget(6), PfadPnl);
        verschieben(Notebook1->widget(6), StatusPnl);
        fertigbtn->setText(QStringLiteral("&Ende"));
        zurueckSchreiben_ = true;
        // The engine lets go of the working files before page 7 copies them.
        engine_->AllesSchliessen();
    } else if (seite == 7) {
        // The progress panel must be on this page before the copy starts, since kopieren() shows
        // and hides it but does not move it.
        verschieben(Notebook1->widget(7), FortschrittPnl);
        DisketteSchreiben();
    }
}

bool TDiskAddWizard::DiskettePruefen() {
    const QString pfad = PfadEd->text().trimmed();
    // Asks until the folder is there. The path is read once before the loop, so OK tests the same
    // folder again after the medium has been inserted. Any other answer rejects the whole wizard.
    while (pfad.isEmpty() || !QFileInfo(pfad).isDir()) {
        if (AskUser(
                QStringLiteral("Bitte den Datenträger mit dem Ordner %1 bereitstellen\r\noder [Abbrechen].")
                    .arg(QDir::toNativeSeparators(pfad)),
                mtConfirmation, mbOKCancel) != mrOk) {
            reject();
            return false;
        }
    }
    DateiLst->clear();
    // Only the .qdf file stands for a survey in the list; kopieren() brings the files with the
    // other endings along.
    for (const QString& d : QDir(pfad).entryList({QStringLiteral("*.qdf")}, QDir::Files, QDir::Name))
        new QListWidgetItem(OrvBild(QStringLiteral("frage")), d, DateiLst);
    return true;
}

void TDiskAddWizard::DateiLstClick() {
    if (!DateiLst->currentItem())
        return;
    gewaehlt_ = DateiLst->currentItem()->text();
    AuswahlLbl->setText(gewaehlt_);
    Schritte().KnoepfeStellen();
}

// Both arguments are paths without an extension; the endings in kEndungen complete them, and
// existing targets are overwritten. On failure the text waits in FehlerLbl, and the caller decides
// which page or message follows.
bool TDiskAddWizard::kopieren(const QString& quellBasis, const QString& zielBasis) {
    FortschrittPnl->show();
    TSeitenFortschritt fortschritt(KopierBar, KopierLbl);
    const TDateienKopieErgebnis r =
        BefragungsdateienKopieren(quellBasis, zielBasis, kEndungen, TUeberschreiben::Immer);
    FortschrittPnl->hide();
    if (!r.ok) {
        FehlerLbl->setText(r.fehler);
        return false;
    }
    return true;
}

// disketten_ decides what a medium is used for: the first becomes the working copy, later ones are
// merged into it. It rises only after success, so after a failed first medium it is still 0 and
// the next try takes the first branch again.
void TDiskAddWizard::DisketteUebernehmen() {
    const QString ordner = AddBackslash(PfadEd->text().trimmed());
    if (gewaehlt_.contains(QLatin1Char('*')) || !QFileInfo(ordner + gewaehlt_).isFile()) {
        statusZeigen();
        return;
    }
    // The name keeps its letters and all but its last extension.
    const QString basis = FileNameWithoutExt(gewaehlt_);
    const QString arbeit = arbeitsordner();
    if (disketten_ == 0) {
        if (!kopieren(ordner + basis, arbeit + basis)) {
            SeiteZeigen(5);
            return;
        }
        befragung_ = basis;
        arbeitskopie_ = arbeit + basis + QStringLiteral(".qdf");
        engine_->SetFragenOrdner(arbeit);
        // The result is the number of answers, or negative on failure, so opening both tests the
        // copy and gives the first total. The engine is closed again at once, and no working file
        // stays open while the user changes media.
        const int n = engine_->ZielOeffnen(arbeitskopie_);
        engine_->AllesSchliessen();
        if (n < 0) {
            FehlerLbl->setText(engine_->MeldungsText());
            SeiteZeigen(5);
            return;
        }
        antworten_ = n;
        disketten_ = 1;
    } else {
        engine_->AllesSchliessen();
        // The fixed name "temp" keeps a survey of the same name from overwriting the working copy.
        // The files of the previous medium are replaced under it.
        if (!kopieren(ordner + basis, arbeit + QStringLiteral("temp"))) {
            SeiteZeigen(5);
            return;
        }
        engine_->SetFragenOrdner(arbeit);
        int n = engine_->ZielOeffnen(arbeitskopie_);
        // Merging starts only when the target could be opened. n carries a failure of either step
        // to the check below.
        if (n >= 0)
            n = engine_->DateiHinzufuegen(arbeit + QStringLiteral("temp.qda"));
        engine_->AllesSchliessen();
        if (n < 0) {
            // A refused disk is reported and does not count.
            FehlerLbl->setText(
                QStringLiteral("Beim Versuch Daten hinzuzufügen ist ein Fehler aufgetreten.\n\n") +
                engine_->MeldungsText());
            SeiteZeigen(5);
            return;
        }
        ++disketten_;
        antworten_ = engine_->ZielAnzahl();
    }
    // Measured again after each medium, because merging can change the size; DisketteSchreiben()
    // compares this value with the space on the target.
    benoetigt_ = BefragungsdateienGroesse(arbeit + befragung_, kEndungen);
    statusZeigen();
}

void TDiskAddWizard::DisketteSchreiben() {
    const QString ordner = AddBackslash(PfadEd->text().trimmed());
    const QString zielBasis = ordner + befragung_;
    // The files the copy will replace count as free.
    const qint64 verfuegbar = FreierPlatz(ordner) + BefragungsdateienGroesse(zielBasis, kEndungen);
    if (verfuegbar <= benoetigt_) {
        FehlerLbl->setText(QStringLiteral("Der Platz auf der eingelegten Diskette reicht nicht mehr!"));
        SeiteZeigen(8);
        return;
    }
    if (!kopieren(arbeitsordner() + befragung_, zielBasis)) {
        // FehlerLbl sits on page 5, so the text is shown as a message here before page 8 appears.
        // Weiter there leads back to page 6 for another try.
        AskUser(FehlerLbl->text(), mtError, mbOK);
        SeiteZeigen(8);
    }
}

void TDiskAddWizard::statusZeigen() {
    DiskettenLbl->setText(QString::number(disketten_));
    AntwortenLbl->setText(QString::number(antworten_));
    // Rounds up to whole KB: 0 bytes give 0, 1024 give 1 and 1025 give 2.
    SpeicherLbl->setText(QStringLiteral("%1 KB").arg((benoetigt_ + 1023) / 1024));
}

// Closes the engine's files before the survey of the main window is connected again, whatever the
// result r is.
void TDiskAddWizard::done(int r) {
    engine_->AllesSchliessen();
    befragungVerbinden(true);
    TNetzAssistent::done(r);
}
