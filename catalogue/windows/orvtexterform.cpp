// The texter program's window.
#include "catalogue/windows/orvtexterform.h"

#include "catalogue/core/fragegitter.h"
#include "catalogue/core/katalogstart.h"
#include "common/base/prompt.h"
#include "common/controls/formfarben.h"
#include "common/controls/satellitenplatz.h"
#include "common/launch/startargument.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/modalresponder.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Extends the finished texter window of the base class: the program panel is put in front of the
// existing layout, the designer's panel is hidden, and the folders are read from orvanto4.ini.
// Nothing is opened here; FormShow does that once the window is shown.
TOrvTexterForm::TOrvTexterForm(const QString& programmOrdner, QWidget* parent)
    : TTexterForm(parent), programmOrdner_(programmOrdner) {
    programmModus = true;
    setWindowFlags(Qt::Window);
    BedienPnlLeft = new QWidget(this);
    BedienPnlLeft->setFixedWidth(140);
    auto* l = new QVBoxLayout(BedienPnlLeft);
    auto* kopf = new QLabel(QStringLiteral("<b>Fragebogen</b>"), BedienPnlLeft);
    Hintergrund(kopf, QColor(0xAF, 0xCF, 0xF3));
    l->addWidget(kopf);
    FragebogenOpenBtn = new QPushButton(QStringLiteral("Öffnen"), BedienPnlLeft);
    SaveBtn = new QPushButton(QStringLiteral("Speichern"), BedienPnlLeft);
    CloseBtn = new QPushButton(QStringLiteral("Fertig"), BedienPnlLeft);
    for (QPushButton* b : {FragebogenOpenBtn, SaveBtn, CloseBtn}) {
        // In a dialog, push buttons are auto-default, and Enter could otherwise press one of them.
        b->setAutoDefault(false);
        l->addWidget(b);
    }
    l->addStretch();
    VerLbl = new QLabel(QStringLiteral("Ver. ") + Version(), BedienPnlLeft);
    l->addWidget(VerLbl);
    if (auto* hl = qobject_cast<QHBoxLayout*>(layout()))
        hl->insertWidget(0, BedienPnlLeft);
    // The window-mode panel of the designer is not part of the program.
    RechtsPnl->hide();
    PfadLbl->setText(QStringLiteral("---------------"));

    const TKatalogOrdner ordner = KatalogOrdnerLesen(QDir(programmOrdner_).filePath(QStringLiteral("orvanto4.ini")));
    fDatenpfad = ordner.daten;
    fKatalogpfad = ordner.katalog;

    connect(FragebogenOpenBtn, &QPushButton::clicked, this, [this] {
        // The prompt starts in the folder used last, or in the data folder as long as none has
        // been used.
        const QString start = aktdir.isEmpty() ? QDir::cleanPath(fDatenpfad) : aktdir;
        const QString datei = PromptOpenFileName(this, QStringLiteral("Fragebogen öffnen"), start,
                                                 QStringLiteral("Fragebogen (*.qdf)"));
        if (!datei.isEmpty() && QFileInfo::exists(datei))
            FragebogenOeffnen(datei);
        if (!datei.isEmpty())
            aktdir = QFileInfo(datei).absolutePath();
    });
    connect(SaveBtn, &QPushButton::clicked, this, &TOrvTexterForm::SaveBtnClick);
    // The button is set anew from ffbgChanged after the inherited step, whatever its outcome was.
    connect(CloseBtn, &QPushButton::clicked, this, [this] {
        FertigBtnClick();
        speichernFreigeben();
    });
    // A row marked "!" (or cleared by saving) changes what "Speichern" may do.
    connect(Gitter, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& von, const QModelIndex&) {
        // Either condition is enough: if row 4 receives "!" while ffbgChanged is still false,
        // saving is enabled at once. Changes in other columns leave the button as it is.
        if (von.column() == colMarke)
            SaveBtn->setEnabled(ffbgChanged || Gitter->Marke(von.row()) == QLatin1String("!"));
    });
    // QDialog sends finished for accept and reject alike, so both ways of closing lead to Beenden.
    connect(this, &QDialog::finished, this, &TOrvTexterForm::Beenden);
    speichernFreigeben();
}

// Places the window, then offers the survey from the command line. OrvantoStarten is taken over
// before the offer, so the main program is still started at the end when the survey is declined,
// with NeustartArgument left empty.
void TOrvTexterForm::FormShow(const QStringList& args) {
    SatellitenFensterPlatzieren(this, true, true);
    const TKatalogStart start = KatalogStartLesen(args);
    OrvantoStarten = start.orvantoStarten;
    if (!FragebogenAnbieten(start))
        return;
    FragebogenOeffnen(start.pfad);
    // Has to follow FragebogenOeffnen, which sets aktdir to the survey's folder.
    QDir::setCurrent(aktdir);
    // Keeps the survey of the command line; FragebogenOeffnen does not touch it when another one
    // is opened later.
    NeustartArgument = start.pfad;
}

void TOrvTexterForm::FragebogenOeffnen(const QString& qdf) {
    SetFragebogen(qdf);
    aktdir = QFileInfo(qdf).absolutePath();
    speichernFreigeben();
}

// Takes the button's state from ffbgChanged and not from the result of Schreiben, so it stays
// enabled as long as changes are pending.
void TOrvTexterForm::SaveBtnClick() {
    Schreiben();
    speichernFreigeben();
}

void TOrvTexterForm::speichernFreigeben() {
    SaveBtn->setEnabled(ffbgChanged);
}

// With unsaved texts the window closes on "Yes" after a successful write, or on "No", which drops
// the changes. A failed write, "Cancel" or any other answer returns early and keeps it open.
void TOrvTexterForm::reject() {
    if (ffbgChanged) {
        const int a = AskUser(QStringLiteral("Es wurden Fragetexte geändert!\r\nFragebogen jetzt speichern?"),
                              mtConfirmation, mbYesNoCancel);
        if (a == mrYes) {
            if (!Schreiben())
                return;
        } else if (a != mrNo) {
            return;
        }
    }
    TTexterForm::reject();
}

// Closes the survey before the main program is started with it. TableForm may be null, and
// clearing OrvantoStarten at the end keeps a second call from starting the program again.
void TOrvTexterForm::Beenden() {
    if (TableForm)
        TableForm->BefragungSchliessen();
    if (OrvantoStarten)
        HauptprogrammStarten(programmOrdner_, NeustartArgument);
    OrvantoStarten = false;
}
