// The management window.
#include "main/hub/verwaltform.h"

#include "common/controls/bilder.h"
#include "common/controls/headerpanel.h"
#include "common/controls/textfolie.h"
#include "common/launch/programtable.h"
#include "main/hub/hubstil.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/windowplacement.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds a fixed-size chooser with six tabs and turns a clicked button, a clicked card or a typed
// letter into one number. The constructor fills the tabs through seite(), knopf() and extras(),
// which put that number on each operation button and program card as the dynamic property "tag".
// All ways of picking meet in KopierBtnClick(), which stores the tag in nummer_ and ends the
// dialog with Accepted. VerwaltEinrichten() and VerwaltSeiteWaehlen() adjust a form that is
// already built, so they belong between the constructor and the first pick.
constexpr int kKnopfBreite = 168;

// A null object and an object without the property both give 0, the value nummer_ also holds while
// nothing is picked.
int tagVon(const QObject* o) {
    return o ? o->property("tag").toInt() : 0;
}

// Our own short descriptions of the add-on programs.
QString beschreibung(int programm) {
    // Covers 21 to 29, exactly the numbers the constructor passes to extras(). A number added
    // there without a case here would get a card with an empty text.
    switch (programm) {
    case 21:
        return QStringLiteral("Zeigt gespeicherte Auswertungen als Bildschirmpräsentation, Seite für Seite oder "
                              "selbsttätig im Wechsel.");
    case 22:
        return QStringLiteral("Erstellt gespeicherte Auswertungen nach einer Steuerliste neu und legt sie als "
                              "Bilddateien ab, etwa für Berichte oder Webseiten.");
    case 23:
        return QStringLiteral("Stellt aus Fragenkatalogen neue Fragebögen zusammen.");
    case 24:
        return QStringLiteral("Erzeugt Listen von Transaktionsnummern (TANs), mit denen jede Person ein "
                              "Internet-Formular nur einmal ausfüllen kann.");
    case 25:
        return QStringLiteral("Weitere grafische Auswertungen der geöffneten Befragung.");
    case 26:
        return QStringLiteral("Liest eingescannte Fragebögen und übernimmt die angekreuzten Antworten in die "
                              "Befragung.");
    case 27:
        return QStringLiteral("Fügt die Antwortdateien mehrerer Tablets zu einer Befragung zusammen.");
    case 28:
        return QStringLiteral("Packt die Datensätze eines Zeitraums in ein Zip-Archiv.");
    case 29:
        return QStringLiteral("Bearbeitet Fragetexte, Kurztexte und Antwortvorgaben in einer übersichtlichen "
                              "Tabelle.");
    default:
        return {};
    }
}

// Serves as the explanation beside a button, as a program card and as the hint on the extras
// pages. Pass an address in folie when the text must change later, as VerwaltEinrichten() does
// with NetzAddFolie; otherwise nullptr will do. The Qt parents own both widgets, so callers keep
// plain pointers and delete nothing.
THeaderPanel* karte(QWidget* parent, const QString& titel, TTextFolie** folie, const QString& text) {
    auto* panel = new THeaderPanel(parent);
    panel->SetCaption(titel);
    panel->SetTopColor(PanelFarbe());
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(6, 2, 6, 4);
    auto* f = new TTextFolie(panel);
    f->SetLines({text});
    inner->addWidget(f);
    if (folie)
        *folie = f;
    return panel;
}

} // namespace

TVerwaltform::TVerwaltform(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Befragungen verwalten"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(642, 362);
    Hintergrund(this, FormFarbe());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    // Must exist before the first seite(), which adds its page to this widget. The order of the
    // seite() and extras() calls below fixes the tab indexes that VerwaltSeiteWaehlen() relies on.
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1, 1);

    TabSheet1 = seite(QStringLiteral("Kopieren"));
    // The number after the hint text is the tag and so the result of the dialog: a click here
    // makes Nummer() return 1. Card and text pointers are kept for the two network buttons only,
    // because their rows are changed or hidden by role.
    KopierBtn = knopf(TabSheet1, QStringLiteral("kopieren"), QStringLiteral("&Kopieren"),
                      QStringLiteral("Befragung und zugehörige Dateien kopieren"), 1, nullptr, QStringLiteral("Kopieren"),
                      nullptr,
                      QStringLiteral("Eine ^fkomplette Befragung^f oder ausgewählte ^fBefragungsbereiche^f in einen neuen "
                                     "Ordner kopieren."));
    NetzBtn = knopf(TabSheet1, QStringLiteral("netzwerk"), QStringLiteral("im &Netzwerk"),
                    QStringLiteral("Befragung im lokalen Netzwer kopieren"), 8, &NetzVerteilKarte,
                    QStringLiteral("Im Netzwerk kopieren"), &NetzverteilFolie,
                    QStringLiteral("Eine komplette Befragung in mehrere Ordner im Netzwerk kopieren."));

    TabSheet2 = seite(QStringLiteral("Daten zusammenfügen"));
    AddBtn = knopf(TabSheet2, QStringLiteral("aus_ordner"), QStringLiteral("aus Ordner"),
                   QStringLiteral("Daten von Disketten zusammenfügen"), 13, nullptr, QStringLiteral("aus Ordnern"), nullptr,
                   QStringLiteral("Fügt Daten von einer Befragung hinzu, die in einem anderen Ordner liegt."));
    WebBtn = knopf(TabSheet2, QStringLiteral("aus_internet"), QStringLiteral("aus dem &Internet"),
                   QStringLiteral("Daten aus dem Internet hinzufügen"), 5, nullptr, QStringLiteral("aus dem Internet"),
                   nullptr,
                   QStringLiteral("Fügt Daten von einem Datensammelpunkt zur gerade geöffneten Befragung hinzu."));
    NetzAddBtn = knopf(TabSheet2, QStringLiteral("netzwerk"), QStringLiteral("im &Netzwerk"),
                       QStringLiteral("Daten aus dem Netzwerk zusammenfügen"), 9, &NetzAddKarte,
                       QStringLiteral("im Netzwerk"), &NetzAddFolie,
                       QStringLiteral("Fügt Daten zur geöffneten Befragung hinzu, die in verschiedenen Ordnern im "
                                      "lokalen Netzwerk liegen."));

    TabSheet3 = seite(QStringLiteral("Datenbehandlung"));
    GewichtenBtn = knopf(TabSheet3, QStringLiteral("gewichten"), QStringLiteral("&Gewichten"),
                         QStringLiteral("Befragung gewichten"), 3, nullptr, QStringLiteral("Gewichten"), nullptr,
                         QStringLiteral("Gewichtet die Daten der geöffneten Befragung nach 1 oder 2 Merkmalen."));
    VariablenBtn = knopf(TabSheet3, QStringLiteral("variablen"), QStringLiteral("&Berechnete Variablen"),
                         QStringLiteral("Berechnete Variablen zusammenstellen"), 6, nullptr,
                         QStringLiteral("Berechnete Variablen"), nullptr,
                         QStringLiteral("Errechnet nach den Vorgaben aus dem vorhandenen Datenmaterial neue Variablen."));
    DatenLoeschBtn = knopf(TabSheet3, QStringLiteral("loeschen"), QStringLiteral("alle Daten &löschen"),
                           QStringLiteral("Daten der aktuellen Befragung löschen"), 7, nullptr,
                           QStringLiteral("Daten löschen"), nullptr, QStringLiteral("Löscht alle erfassten Daten."));

    // The tags of these cards are the program numbers themselves. A button must not reuse one of
    // them, or the caller could not tell the two picks apart.
    TabSheet4 = extras(QStringLiteral("Extras 1"), {21, 22, 23});
    TabSheet5 = extras(QStringLiteral("Extras 2"), {24, 25, 26});
    TabSheet6 = extras(QStringLiteral("Extras 3"), {27, 28, 29});

    ControlPnl = new QWidget(this);
    Hintergrund(ControlPnl, PanelFarbe());
    auto* bar = new QHBoxLayout(ControlPnl);
    bar->setContentsMargins(8, 6, 8, 6);
    bar->addStretch();
    CancelBtn = new QPushButton(OrvBild(QStringLiteral("ende")), QStringLiteral("&Abbrechen"), ControlPnl);
    HelpBtn = new QPushButton(OrvBild(QStringLiteral("hilfe")), QStringLiteral("&Hilfe"), ControlPnl);
    for (QPushButton* b : {CancelBtn, HelpBtn}) {
        b->setIconSize(QSize(16, 16));
        // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could press
        // one the user did not choose.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    layout->addWidget(ControlPnl);

    connect(CancelBtn, &QPushButton::clicked, this, &TVerwaltform::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TVerwaltform::HelpBtnClick);
    HilfeThemaSetzen(this, 21);
}

// knopf() and extras() cast the page's layout to QVBoxLayout without a check, so the layout type
// set here must stay. The page starts without a parent; addTab() takes it over.
QWidget* TVerwaltform::seite(const QString& titel) {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(10, 10, 10, 10);
    l->setSpacing(8);
    PageControl1->addTab(page, titel);
    return page;
}

// Adds one row to a page made by seite(): the button on the left, its card on the right. karteOut
// and folie may be nullptr.
QPushButton* TVerwaltform::knopf(QWidget* seite, const QString& bild, const QString& caption, const QString& hint,
                                 int tag, THeaderPanel** karteOut, const QString& kartenTitel, TTextFolie** folie,
                                 const QString& text) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* b = new QPushButton(OrvBild(bild), caption, seite);
    b->setIconSize(QSize(32, 32));
    b->setToolTip(hint);
    b->setProperty("tag", tag);
    b->setFixedSize(kKnopfBreite, 62);
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 8px; }"));
    // The tag is read at the click and not now, so VerwaltEinrichten() can change it later without
    // a new connection: under role 1 a click on NetzAddBtn gives 10 instead of 9.
    connect(b, &QPushButton::clicked, this, [this, b] { KopierBtnClick(b); });
    row->addWidget(b, 0, Qt::AlignTop);
    THeaderPanel* k = karte(seite, kartenTitel, folie, text);
    // Matches the fixed height of the button, so a short text does not make the card lower than
    // its neighbour.
    k->setMinimumHeight(62);
    row->addWidget(k, 1);
    if (karteOut)
        *karteOut = k;
    static_cast<QVBoxLayout*>(seite->layout())->addLayout(row);
    return b;
}

QWidget* TVerwaltform::extras(const QString& titel, const QList<int>& programme) {
    QWidget* page = seite(titel);
    auto* l = static_cast<QVBoxLayout*>(page->layout());
    // The hint gets no tag, no event filter and no place in ProgrammKarten, so a click on it
    // starts nothing.
    auto* hinweis = karte(page, QStringLiteral("Hinweis"), nullptr,
                          QStringLiteral("Die hier genannten Zusatzmodule können durch Mausklick auf den Namen "
                                         "gestartet werden."));
    hinweis->setFixedHeight(54);
    l->addWidget(hinweis);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    for (int nr : programme) {
        THeaderPanel* k = karte(page, ProgrammNameVonNummer(nr), nullptr, beschreibung(nr));
        // The name reads like a link: a click on the card starts the program.
        QFont titel = k->TitleFont();
        titel.setUnderline(true);
        titel.setBold(true);
        k->SetTitleFont(titel);
        k->setProperty("tag", nr);
        k->setCursor(Qt::PointingHandCursor);
        k->setToolTip(QStringLiteral("%1 starten").arg(ProgrammNameVonNummer(nr)));
        // A mouse event goes to the innermost widget under the pointer, so a filter on the panel
        // alone could miss clicks on the text inside. The loop reaches the children karte() has
        // already made; one added later would need its own filter.
        k->installEventFilter(this);
        for (QWidget* child : k->findChildren<QWidget*>())
            child->installEventFilter(this);
        row->addWidget(k, 1);
        // eventFilter() recognises a card by its place in this list. A panel with a filter but
        // without an entry here would not react.
        ProgrammKarten << k;
    }
    l->addLayout(row, 1);
    return page;
}

void TVerwaltform::KopierBtnClick(QObject* sender) {
    // Stored before done(), so the number is already there when the caller learns the result.
    nummer_ = tagVon(sender);
    done(Accepted);
}

void TVerwaltform::HeaderPanel12Click(QObject* sender) {
    KopierBtnClick(sender);
}

// The comparison is exact: "k" picks KopierBtn, "K" does not, and an empty text, as from an arrow
// key, matches nothing. False tells keyPressEvent() to leave the key to QDialog.
bool TVerwaltform::FormKeyPress(const QString& key) {
    // Not every letter is the one marked in the caption: both network buttons start out with N
    // marked, yet NetzBtn answers to "v" and NetzAddBtn to "f".
    const std::pair<const char*, QPushButton*> tasten[] = {
        {"b", VariablenBtn}, {"f", NetzAddBtn}, {"g", GewichtenBtn}, {"i", WebBtn},
        {"k", KopierBtn},    {"l", DatenLoeschBtn}, {"v", NetzBtn}, {"z", AddBtn}};
    for (const auto& [taste, button] : tasten) {
        if (key == QLatin1String(taste)) {
            // A button counts as visible when it is not hidden itself, whatever page is shown.
            if (button->isHidden() || !button->isEnabled())
                return false;
            KopierBtnClick(button);
            return true;
        }
    }
    return false;
}

// Leaves nummer_ alone, so a form closed this way still reports 0.
void TVerwaltform::CancelBtnClick() {
    done(Rejected);
}

void TVerwaltform::HelpBtnClick() {
    ShowHelpTopic(21);
}

void TVerwaltform::showEvent(QShowEvent* event) {
    // The base class goes first because it may position the dialog itself; the placement below
    // must have the last word.
    QDialog::showEvent(event);
    // Without a parent the main window is the reference. If there is neither, the position is left
    // as it is.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : MainWindow()) {
        const QRect g = owner->frameGeometry();
        PlaceWindow(this, QPoint(g.left() + (g.width() - frameGeometry().width()) / 2,
                                 (g.height() - frameGeometry().height()) / 2));
    }
}

void TVerwaltform::keyPressEvent(QKeyEvent* event) {
    // Alt and Ctrl combinations are left to Qt, which uses Alt with the marked letter of a
    // caption. A key that picks nothing also goes on, so Escape still closes the dialog.
    if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) && FormKeyPress(event->text()))
        return;
    QDialog::keyPressEvent(event);
}

bool TVerwaltform::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        QObject* o = watched;
        // Climbs from the clicked widget to the card that holds it. A click on the text of program
        // 25 starts at the inner widget, reaches the listed panel and ends with 25 in nummer_. The
        // cast gives nullptr for other classes, which the list does not hold, so the walk goes on
        // until a card or the top is reached.
        while (o && !ProgrammKarten.contains(qobject_cast<THeaderPanel*>(o)))
            o = o->parent();
        if (o) {
            HeaderPanel12Click(o);
            // The event stops here, since the pick has already closed the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------------------------ set-up

void VerwaltEinrichten(TVerwaltform* form, int rolle) {
    switch (rolle) {
    case 1:
    case 4:
        // Roles 1 and 4 share this part, and role 4 alone goes on into the inner block. Caption,
        // card, text and tag change together so that what the user reads fits the number the
        // dialog returns.
        form->NetzAddBtn->setText(QStringLiteral("aus Serversammlung"));
        form->NetzAddKarte->SetCaption(QStringLiteral("aus Serversammlung"));
        form->NetzAddBtn->setProperty("tag", 10);
        form->NetzAddFolie->SetLines({QStringLiteral(
            "Fügt Daten aus der Sammlungsdatei auf dem Orvanto-Server zur geöffneten Befragung hinzu.")});
        if (rolle == 4) {
            form->NetzBtn->setText(QStringLiteral("in Serversammlung"));
            form->NetzVerteilKarte->SetCaption(QStringLiteral("in Serversammlung"));
            form->NetzBtn->setProperty("tag", 11);
            form->NetzverteilFolie->SetLines(
                {QStringLiteral("Die geöffnete Befragung in die Sammlung auf dem Orvanto-Server kopieren")});
        }
        break;
    case 2:
        // Hiding also switches off the letters "v" and "f", because FormKeyPress() refuses a
        // hidden button.
        form->NetzBtn->hide();
        form->NetzAddBtn->hide();
        form->NetzVerteilKarte->hide(); // no explanation of a button that is not there
        form->NetzAddKarte->hide();
        break;
    case 0:
        form->NetzAddBtn->setText(QStringLiteral("aus Verzeichnis"));
        form->NetzAddBtn->setProperty("tag", 12);
        break;
    default:
        break;
    }
}

void VerwaltSeiteWaehlen(TVerwaltform* form, int seite) {
    if (seite >= 0 && seite <= 3)
        form->PageControl1->setCurrentIndex(seite);
}
