/*
 * Edits a slide show held in one TShow value and plays it full screen. The page panel, the page
 * tree and the tool strip are views of that value: handlers change the page or object that
 * Seitennummer and Ausgewaehlt point to, then rebuild the tree or repaint the panel themselves.
 * Modus ties mouse and keyboard together: 0 nothing chosen, 1 chosen and at rest, 2 moving, 3
 * resizing, 4 text being edited in place. An open text edit is written back by these two indices,
 * so it has to be ended before either of them or the page list changes. Editor, clipboard and
 * player share one painting routine, and pictures of charts and files come from a cache.
 */
#include "present/orvshow/showform.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/controls/bilder.h"
#include "common/controls/pfadlabel.h"
#include "common/controls/satellitenplatz.h"
#include "common/launch/launchargument.h"
#include "common/launch/startargument.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "present/core/farbtext.h"

#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QApplication>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QButtonGroup>
#include <QMenu>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
QColor Farbe(TFarbe f) { return QColor(FarbeRot(f), FarbeGruen(f), FarbeBlau(f)); }

// Stands in when a chart or picture cannot be made, showing the object's name in a frame. The size
// is raised to at least 2 × 2 because a QImage without width or height is null and could not be
// painted on.
QImage Platzhalter(const QSize& g, const QString& text) {
    QImage b(g.expandedTo(QSize(2, 2)), QImage::Format_RGB32);
    b.fill(Qt::white);
    QPainter p(&b);
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(QRect(1, 1, b.width() - 2, b.height() - 2));
    p.drawText(b.rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
    return b;
}

// The picture of an alignment button: lines of different lengths, set left, centred or right.
QIcon AusrichtungsBild(int ausrichtung) {
    // The values 1, 2 and 3 are the ones an object's alignment uses. For the line of length 9 they
    // give x = 1, x = (16 - 9) / 2 = 3 and x = 15 - 9 = 6, so the right-aligned line ends at 6 + 9
    // - 1 = 14, like the others.
    QPixmap b(16, 16);
    b.fill(Qt::transparent);
    QPainter p(&b);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 2));
    const int laengen[] = {14, 9, 12, 7};
    for (int i = 0; i < 4; ++i) {
        const int l = laengen[i];
        const int x = ausrichtung == 1 ? 1 : ausrichtung == 3 ? 15 - l : (16 - l) / 2;
        p.drawLine(x, 2 + 4 * i, x + l - 1, 2 + 4 * i);
    }
    return QIcon(b);
}

// The one place where an object's font is built. Painting, wrapping while resizing and the
// in-place editor all measure with it, so their line widths agree. QFont does not take a pixel
// size of 0 or less, hence the floor of 1.
QFont Schrift(const TShowObjekt& o) {
    QFont f(o.schrift);
    f.setPixelSize(qMax(1, o.pixelSchrift));
    f.setBold(o.fett);
    f.setItalic(o.kursiv);
    return f;
}

// Draws the page's objects in list order onto a panel of w × h.
void SeiteMalen(QPainter& p, TShowForm& form, TShowSeite& seite, int w, int h) {
    // List order is drawing order: the last object lies in front. ZOrdnung relies on this, as does
    // AlleBtnClick, which adds the chart before the texts meant to lie over it.
    p.fillRect(QRect(0, 0, w, h), Farbe(form.Show.hintergrundfarbe));
    for (int i = 0; i < seite.objekte.size(); ++i) {
        TShowObjekt& o = seite.objekte[i];
        // The layout is redone when the object was last laid out for another panel size. While the
        // sizes agree the pixel rectangle stands as it is, even one that a drag has just changed
        // and that has not been normalised yet.
        if (o.panelBreite != w || o.panelHoehe != h)
            o.Layout(w, h);
        const QRect r = o.pixel.AlsQRect();
        if (o.art == ArtGrafik || o.art == ArtBild) {
            p.drawImage(r.topLeft(), form.ObjektBild(o));
            continue;
        }
        if (form.Modus == 4 && i == form.Ausgewaehlt)
            continue; // being edited in place
        if (!o.transparent)
            p.fillRect(r, Farbe(o.boxFarbe));
        // No word wrap is asked for below: the lines break where o.text breaks. A box's text is
        // wrapped by TextUmbrechen while it is being resized, not here.
        p.setFont(Schrift(o));
        const int flags = (o.ausrichtung == 1 ? Qt::AlignLeft : o.ausrichtung == 3 ? Qt::AlignRight : Qt::AlignHCenter) |
                          Qt::AlignTop;
        const QString text = o.text.join(QLatin1Char('\n'));
        // The shadow is the same text in grey, moved right and down by this offset, and must be
        // drawn before the text so that the text covers it. An offset of 0 draws none.
        const int s = o.SchattenVersatz();
        if (s > 0) {
            p.setPen(Qt::gray);
            p.drawText(r.translated(s, s), flags, text);
        }
        p.setPen(Farbe(o.schriftFarbe));
        p.drawText(r, flags, text);
        if (o.kontur) {
            // The outline: the text's path stroked thinly in black.
            QPainterPath pfad;
            const QFontMetrics fm(p.font());
            // QPainterPath::addText takes the baseline, not the top, so the first line starts at
            // the top plus the ascent and each further line lies one font height lower. With
            // ascent 16, height 20 and top 100 the baselines are 116 and 136. The x position
            // repeats the alignment by hand, since a path knows no alignment flags.
            int y = r.top() + fm.ascent();
            for (const QString& z : o.text) {
                const int bw = fm.horizontalAdvance(z);
                const int x = o.ausrichtung == 1 ? r.left() : o.ausrichtung == 3 ? r.right() - bw : r.left() + (r.width() - bw) / 2;
                pfad.addText(x, y, p.font(), z);
                y += fm.height();
            }
            p.strokePath(pfad, QPen(Qt::black, 1));
        }
    }
}
} // namespace

// ------------------------------------------------------------------------------- page panel

TSeitenPanel::TSeitenPanel(TShowForm* form) : QWidget(form), form_(form) { setMouseTracking(false); }

// Renders the current page at the panel's size for the clipboard. The selection frame and its
// handles are drawn by paintEvent alone and so are no part of this picture.
QImage TSeitenPanel::Bild() {
    QImage b(size(), QImage::Format_RGB32);
    QPainter p(&b);
    if (!form_->Show.seiten.isEmpty())
        SeiteMalen(p, *form_, form_->Show.seiten[form_->Seitennummer], width(), height());
    return b;
}

void TSeitenPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (form_->Show.seiten.isEmpty())
        return;
    SeiteMalen(p, *form_, form_->Show.seiten[form_->Seitennummer], width(), height());
    if (form_->RahmenSichtbar) {
        const TRechteck& r = form_->Rahmen;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(r.AlsQRect());
        p.setPen(Qt::black);
        p.setBrush(Qt::black);
        // The side handles are centred by going half their size of 8 back from the middle: a frame
        // with left edge 100 and width 200 gives 100 + 100 - 4 = 196. Handles at the right and
        // bottom edges are set back by the full 8 so that they lie inside the frame, where
        // mousePressEvent looks for them.
        const int mx = r.links + int(RundeBruch(r.Breite(), 2)) - 4, my = r.oben + int(RundeBruch(r.Hoehe(), 2)) - 4;
        for (const QPoint& q : {QPoint(r.links, r.oben), QPoint(r.rechts - 8, r.oben), QPoint(r.links, r.unten - 8),
                                QPoint(r.rechts - 8, r.unten - 8), QPoint(mx, r.oben), QPoint(mx, r.unten - 8),
                                QPoint(r.links, my), QPoint(r.rechts - 8, my)})
            p.drawRect(QRect(q, QSize(8, 8)));
    }
}

// A press outside the current frame chooses what lies under the pointer, or clears the choice on
// empty ground. A press inside the frame keeps the chosen object, even when another one lies over
// it at that point, and starts a resize on a handle or else a move. Text still being edited is
// taken over first, because a new choice changes the index it is written back by.
void TSeitenPanel::mousePressEvent(QMouseEvent* e) {
    TShowForm& f = *form_;
    if (f.Modus == 4)
        f.TextUebernehmen();
    const QPoint pt = e->position().toPoint();
    TShowSeite& seite = f.Show.seiten[f.Seitennummer];
    const int unter = seite.ObjektAnPunkt(pt.x(), pt.y());
    const TRechteck& r = f.Rahmen;
    const bool imRahmen = f.RahmenSichtbar && pt.x() >= r.links && pt.x() < r.rechts && pt.y() >= r.oben && pt.y() < r.unten;
    if (!f.RahmenSichtbar || !imRahmen) {
        if (unter >= 0)
            f.Auswaehlen(unter);
        else
            f.Abwaehlen();
        // Auswaehlen has just set Modus to 2 and the frame to the new object, so with these two
        // start values the same press can go straight on into a drag without a second click.
        f.Griffpunkt = pt;
        f.RahmenAlt = f.Rahmen;
        update();
        return;
    }
    f.Griffpunkt = pt;
    f.RahmenAlt = f.Rahmen;
    // GriffAnPunkt yields 0 when no handle is hit; the press then moves the object as a whole.
    f.Griff = GriffAnPunkt(f.Rahmen, pt.x(), pt.y());
    f.Modus = f.Griff ? 3 : 2;
    update();
}

// Qt delivers the second press of a double click as this event and not as a press. Unless a text
// box is chosen it is therefore handed on, so that quick clicks on charts or empty ground act like
// ordinary ones. The first press has already chosen the box under the pointer.
void TSeitenPanel::mouseDoubleClickEvent(QMouseEvent* e) {
    TShowForm& f = *form_;
    if (f.Ausgewaehlt >= 0 && f.Show.seiten[f.Seitennummer].objekte[f.Ausgewaehlt].art == ArtText)
        f.TextBearbeiten();
    else
        mousePressEvent(e);
}

void TSeitenPanel::mouseMoveEvent(QMouseEvent* e) {
    TShowForm& f = *form_;
    if ((f.Modus != 2 && f.Modus != 3) || f.Ausgewaehlt < 0)
        return;
    // The distance is taken from the point of the press and applied to the frame as it was then,
    // not to the last position. Rounding and missed events thus cannot add up during a long drag.
    const QPoint d = e->position().toPoint() - f.Griffpunkt;
    TRechteck r = f.RahmenAlt;
    if (f.Modus == 2) {
        r = {r.links + d.x(), r.oben + d.y(), r.rechts + d.x(), r.unten + d.y()};
    } else {
        // The numbers of the handles follow from these four tests: 1 top, 2 left, 3 top left, 4
        // right, 5 top right, 6 bottom, 8 bottom left, 10 bottom right. A corner appears in two
        // tests and so moves two edges.
        if (f.Griff == 1 || f.Griff == 3 || f.Griff == 5)
            r.oben += d.y();
        if (f.Griff == 6 || f.Griff == 8 || f.Griff == 10)
            r.unten += d.y();
        if (f.Griff == 2 || f.Griff == 3 || f.Griff == 8)
            r.links += d.x();
        if (f.Griff == 4 || f.Griff == 5 || f.Griff == 10)
            r.rechts += d.x();
        TShowObjekt& o = f.Show.seiten[f.Seitennummer].objekte[f.Ausgewaehlt];
        if (o.art == ArtText) {
            // Resizing a text box wraps its text anew to the width less 20 pixels, which also
            // merges the line breaks it had. For handles 1 to 5 the height then follows the text:
            // three lines at a font height of 20 give 20 * 1.25 * 3 = 75, so a top of 40 puts the
            // bottom at 115. With the bottom handles the dragged edge stands.
            f.TextUmbrechen(o, r.Breite() - 20);
            const int hoehe = int(QFontMetrics(Schrift(o)).height() * 1.25 * qMax<qsizetype>(1, o.text.size()));
            if (f.Griff >= 1 && f.Griff <= 5)
                r.unten = r.oben + hoehe;
        }
    }
    f.Rahmen = r;
    // During the drag just the pixel rectangle follows the pointer, so that painting shows it at
    // once. The size-independent rectangle is updated when the button is released.
    f.Show.seiten[f.Seitennummer].objekte[f.Ausgewaehlt].pixel = r;
    update();
}

void TSeitenPanel::mouseReleaseEvent(QMouseEvent*) {
    TShowForm& f = *form_;
    if ((f.Modus == 2 || f.Modus == 3) && f.Ausgewaehlt >= 0) {
        TShowObjekt& o = f.Show.seiten[f.Seitennummer].objekte[f.Ausgewaehlt];
        // A plain click leaves the frame as it was and must not mark the show as changed. After a
        // real drag the object is normalised and laid out again for this panel, and the frame is
        // taken from that result, so that frame and drawn object coincide even if the conversion
        // rounds.
        if (!(f.Rahmen == f.RahmenAlt)) {
            o.pixel = f.Rahmen;
            o.Normieren(width(), height());
            o.Layout(width(), height());
            f.Rahmen = o.pixel;
            f.Geaendert = true;
        }
    }
    // The choice stays after the button is released; Modus 1 keeps the frame but makes
    // mouseMoveEvent ignore further moves until the next press.
    if (f.Modus == 2 || f.Modus == 3)
        f.Modus = 1;
    update();
}

// ------------------------------------------------------------------------------- save dialog

TShowSichernDlg::TShowSichernDlg(const QString& vorschlag, QWidget* parent) : QDialog(parent) {
    HilfeThemaSetzen(this, 90);
    setWindowTitle(QStringLiteral("Show Speichern unter..."));
    const QFileInfo fi(vorschlag);
    ordner_ = fi.absolutePath();
    auto* l = new QVBoxLayout(this);
    OrdnerLbl = new QLabel;
    PfadLabel(OrdnerLbl, ordner_);
    l->addWidget(OrdnerLbl);
    ShowsLbx = new QListWidget;
    ShowsLbx->addItems(QDir(ordner_).entryList({QStringLiteral("*.qas")}, QDir::Files, QDir::Name));
    l->addWidget(ShowsLbx);
    NameEd = new QLineEdit(fi.completeBaseName() + QStringLiteral(".qas"));
    l->addWidget(NameEd);
    auto* k = new QHBoxLayout;
    SpeichernBtn = new QPushButton(QStringLiteral("Speichern"));
    AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"));
    SpeichernBtn->setDefault(true);
    k->addStretch();
    k->addWidget(SpeichernBtn);
    k->addWidget(AbbrechenBtn);
    l->addLayout(k);
    connect(ShowsLbx, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { NameEd->setText(i->text()); });
    // The dialog stays open while the name has no base. An input of ".qas" counts as empty too,
    // since nothing stands before its last dot.
    connect(SpeichernBtn, &QPushButton::clicked, this, [this] {
        if (!QFileInfo(NameEd->text().trimmed()).completeBaseName().isEmpty())
            accept();
    });
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns an empty string when no usable name is left, which ShowSpeichernUnter treats like a
// cancelled dialog. A typed "x/y.txt" is cut down to "y.txt" and then given the extension qas.
QString TShowSichernDlg::Pfad() const {
    // A name, never a way into another folder.
    const QString name = QFileInfo(NameEd->text().trimmed()).fileName();
    if (QFileInfo(name).completeBaseName().isEmpty())
        return {};
    return ChangeExtension(QDir(ordner_).filePath(name), QStringLiteral("qas"));
}

// ------------------------------------------------------------------------------- player

TAnimForm::TAnimForm(TShowForm* form) : QDialog(form, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), form_(form) {
    // The player holds no position of its own: clicks and keys are passed to the form, whose
    // Weiter, Zurueck and Stop steer the waiting loop in ShowAbspielen. The window shows just the
    // pictures it is handed.
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    AnimPnl = new TPicShow(this);
    l->addWidget(AnimPnl);
    setStyleSheet(QStringLiteral("background: black"));
    connect(AnimPnl, &TPicShow::Klick, form, [form](Qt::MouseButton k) {
        if (k == Qt::LeftButton)
            form->Weiter();
        else if (k == Qt::RightButton)
            form->Zurueck();
    });
}

// Leaves 50 pixels of the height free and aims at 4:3. A window of 1280 × 950 gives 1200 × 900. In
// one of 1000 × 950 the width is capped at 1000 while the height stays 900, so the proportion is
// given up there. The window must be higher than 50 pixels.
QSize TAnimForm::AnzeigeGroesse(const QSize& fenster) {
    const int h = fenster.height() - 50;
    const int w = qMin(fenster.width(), int(RundeBruch(qint64(h) * 4, 3)));
    return {w, h};
}

void TAnimForm::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Down: form_->Weiter(); break;
    case Qt::Key_Up: form_->Zurueck(); break;
    case Qt::Key_Escape:
        // Sets a flag and nothing more. Warten looks at it every 10 ms, leaves its loop and
        // returns false, and ShowAbspielen then takes the player down in the ordinary way.
        form_->Stop = true;
        break;
    default: QDialog::keyPressEvent(e); return;
    }
    e->accept();
}

// ------------------------------------------------------------------------------- editor

TShowForm::TShowForm(const QStringList& argumente, QWidget* parent) : QDialog(parent, Qt::Window) {
    // Builds the window first, then loads the transitions, sets up an empty show and finally opens
    // a survey given as argument. The order matters: the last steps fill the tree, the transition
    // box and the panels and so need them in place, and BefragungOeffnen replaces the empty show.
    setWindowTitle(QStringLiteral("OrvShow"));
    HilfeThemaSetzen(this, 90);
    resize(1100, 720);
    ProgrammOrdner = ProgramFolder();
    auto* haupt = new QVBoxLayout(this);
    auto* menue = new QMenuBar(this);
    haupt->setMenuBar(menue);
    QMenu* datei = menue->addMenu(QStringLiteral("&Datei"));
    datei->addAction(QStringLiteral("Auswertung Ö&ffnen..."), this, &TShowForm::Oeffnen1Click);
    datei->addAction(QStringLiteral("Grafiken öffnen ..."), this, [this] {
        QFileDialog dlg(this, QStringLiteral("Grafiken öffnen"), BilderOrdner,
                        QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp *.gif *.svg)"));
        dlg.setFileMode(QFileDialog::ExistingFiles);
        if (RunModal(&dlg) == 1)
            GrafikenOeffnen(dlg.selectedFiles());
    });
    datei->addAction(QStringLiteral("&Neue Show"), this, [this] { NeueShow(true); });
    datei->addAction(QStringLiteral("Show öffnen"), this, [this] {
        const QString pfad = PromptOpenFileName(this, QStringLiteral("Eine Show öffnen"), Host.Ordner(), QStringLiteral("Shows (*.qas)"));
        if (!pfad.isEmpty())
            ShowLaden(pfad);
    });
    datei->addAction(QStringLiteral("Show Speichern &unter..."), this, &TShowForm::ShowSpeichernUnter);
    datei->addAction(QStringLiteral("Show &Speichern"), this, [this] {
        if (ShowPfad.isEmpty())
            ShowSpeichernUnter();
        else
            ShowSpeichern(ShowPfad);
    });
    datei->addAction(QStringLiteral("&Beenden"), this, &QWidget::close);
    QMenu* einfuegen = menue->addMenu(QStringLiteral("&Einfügen"));
    einfuegen->addAction(QStringLiteral("Neue &Seite"), this, &TShowForm::NeueSeite);
    einfuegen->addAction(QStringLiteral("&Auswertung"), this, &TShowForm::ChartObjektNeu);
    einfuegen->addAction(QStringLiteral("Ü&berschrift"), this, [this] { TextObjektNeu(1, kNeuerText, kNeuerText); });
    einfuegen->addAction(QStringLiteral("&Fließtext"), this, [this] { TextObjektNeu(2, kNeuerText, kNeuerText); });
    einfuegen->addAction(QStringLiteral("&Löschen"), this, &TShowForm::KnotenLoeschen);
    QMenu* ordnung = menue->addMenu(QStringLiteral("&Anordnen"));
    ordnung->addAction(QStringLiteral("Nach vorne"), this, [this] { ZOrdnung(0); });
    ordnung->addAction(QStringLiteral("Nach hinten"), this, [this] { ZOrdnung(1); });
    ordnung->addAction(QStringLiteral("Eins nach vorne"), this, [this] { ZOrdnung(2); });
    ordnung->addAction(QStringLiteral("Eins nach hinten"), this, [this] { ZOrdnung(3); });
    ordnung->addSeparator();
    ordnung->addAction(QStringLiteral("&Hintergrundfarbe"), this, &TShowForm::HintergrundfarbeWaehlen);
    ordnung->addAction(QStringLiteral("Kopieren"), this, &TShowForm::SeiteKopieren);
    QMenu* zeigen = menue->addMenu(QStringLiteral("&Vorführen"));
    zeigen->addAction(QStringLiteral("&Vorschau Seite"), this, [this] { ShowAbspielen(Seitennummer); });
    zeigen->addAction(QStringLiteral("&Alles"), this, [this] { ShowAbspielen(-1); });

    auto* mitte = new QHBoxLayout;
    haupt->addLayout(mitte, 1);
    auto* links = new QVBoxLayout;
    mitte->addLayout(links);
    Baum = new QStandardItemModel(this);
    PageTree = new QTreeView;
    PageTree->setModel(Baum);
    // Fires for edits in the tree, but also for changes the code makes to a node that is already
    // in the model. baumAufbauen therefore finishes each node before adding it.
    connect(Baum, &QStandardItemModel::itemChanged, this, &TShowForm::KnotenUmbenennen);
    PageTree->setHeaderHidden(true);
    PageTree->setToolTip(QStringLiteral("Elemente der Show"));
    PageTree->setMaximumWidth(260);
    links->addWidget(PageTree, 1);
    AuswertungenLbx = new QListWidget;
    AuswertungenLbx->setToolTip(QStringLiteral("gespeicherte Auswertungen"));
    AuswertungenLbx->setMaximumWidth(260);
    links->addWidget(AuswertungenLbx, 1);
    UeberschriftCbx = new QCheckBox(QStringLiteral("mit Überschrift"));
    TextfeldCbx = new QCheckBox(QStringLiteral("mit Kommentarfeld"));
    UeberschriftCbx->setChecked(true);
    TextfeldCbx->setChecked(true);
    AlleBtn = new QPushButton(QStringLiteral("Alle Auswertungen"));
    AlleBtn->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(UeberschriftCbx), static_cast<QWidget*>(TextfeldCbx), static_cast<QWidget*>(AlleBtn)})
        links->addWidget(w);

    auto* rechts = new QVBoxLayout;
    mitte->addLayout(rechts, 1);
    auto* werkzeuge = new QHBoxLayout;
    rechts->addLayout(werkzeuge);
    auto seitenKnopf = [&](const QString& bild, const QString& text, const QString& hinweis) {
        auto* b = new QToolButton;
        b->setIcon(OrvBild(bild));
        b->setText(text);
        b->setToolTip(hinweis);
        b->setToolButtonStyle(bild.isEmpty() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        b->setAutoRaise(true);
        werkzeuge->addWidget(b);
        return b;
    };
    NeueSeiteBtn = seitenKnopf(QStringLiteral("neu"), QStringLiteral("Neue Seite"), QStringLiteral("Neue Seite einfügen"));
    chartbtn = seitenKnopf(QStringLiteral("grafik_saeulen"), QStringLiteral("Auswertung"),
                           QStringLiteral("Auswertungsgrafik einsetzen"));
    TextBtn1 = seitenKnopf({}, QStringLiteral("Ü"), QStringLiteral("Textfeld mit großer Schrift"));
    TextBtn2 = seitenKnopf({}, QStringLiteral("T"), QStringLiteral("Textfeld mit kleiner Schrift"));
    {
        QFont gross = TextBtn1->font();
        gross.setBold(true);
        gross.setPointSizeF(gross.pointSizeF() * 1.3);
        TextBtn1->setFont(gross);
    }
    SpeedButton1 = seitenKnopf(QStringLiteral("bildschirm"), QStringLiteral("Vorschauseite"), QStringLiteral("Vorschauseite"));
    SpeedButton2 = seitenKnopf(QStringLiteral("kopieren"), QStringLiteral("Kopieren"), QStringLiteral("Kopieren"));
    TextBtn1->setProperty("tag", 1);
    TextBtn2->setProperty("tag", 2);

    // Beside them either the page's time and transition (nothing selected) or the text tools (a
    // text box selected), in one place so that the page keeps its size.
    EigenschaftenPnl = new QStackedWidget;
    werkzeuge->addWidget(EigenschaftenPnl, 1);
    ZeitPnl = new QWidget;
    auto* zl = new QHBoxLayout(ZeitPnl);
    zl->setContentsMargins(0, 0, 0, 0);
    zl->addWidget(new QLabel(QStringLiteral("Zeit:")));
    ZeitEd = new QLineEdit(QStringLiteral("5"));
    ZeitEd->setMaxLength(3);
    ZeitEd->setMaximumWidth(40);
    zl->addWidget(ZeitEd);
    AnimTypBox = new QComboBox;
    zl->addWidget(AnimTypBox);
    EffektFuerAlleBtn = new QPushButton(QStringLiteral("Alle"));
    EffektFuerAlleBtn->setEnabled(false);
    zl->addWidget(EffektFuerAlleBtn);
    zl->addStretch();
    EigenschaftenPnl->addWidget(ZeitPnl);
    TextPnl = new QWidget;
    auto* tl = new QHBoxLayout(TextPnl);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(2);
    FontCombo = new QFontComboBox;
    FontCombo->setCurrentFont(QFont(QStringLiteral("Arial")));
    FontCombo->setMinimumWidth(60);
    FontCombo->setMaximumWidth(170);
    FontCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FontCombo->setMinimumContentsLength(8);
    tl->addWidget(FontCombo, 1);
    SizeCombo = new QComboBox;
    SizeCombo->setEditable(true);
    for (int g : {7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 36, 40, 44, 48, 56, 60, 68, 72, 80, 96, 100,
                  120, 140, 160, 180, 200, 220, 240, 260, 280, 300, 320})
        SizeCombo->addItem(QString::number(g));
    SizeCombo->setCurrentText(QStringLiteral("48"));
    tl->addWidget(SizeCombo);
    auto knopf = [&](const QString& text, const QString& hinweis, bool schalter) {
        auto* b = new QPushButton(text);
        b->setToolTip(hinweis);
        b->setCheckable(schalter);
        b->setMaximumWidth(28);
        tl->addWidget(b);
        return b;
    };
    fettbtn = knopf(QStringLiteral("F"), QStringLiteral("fett"), true);
    fontcolorBtn = knopf(QStringLiteral("A"), QStringLiteral("Schriftfarbe"), false);
    KonturBtn = knopf(QStringLiteral("K"), QStringLiteral("Kontur"), true);
    SchattenBtn = knopf(QStringLiteral("S"), QStringLiteral("Schatten"), true);
    tl->addSpacing(4);
    LeftAlignBtn = knopf({}, QStringLiteral("linksbündig"), true);
    CenterAlignBtn = knopf({}, QStringLiteral("zentriert"), true);
    RightAlignBtn = knopf({}, QStringLiteral("rechtsbündig"), true);
    LeftAlignBtn->setIcon(AusrichtungsBild(1));
    CenterAlignBtn->setIcon(AusrichtungsBild(2));
    RightAlignBtn->setIcon(AusrichtungsBild(3));
    auto* ausrichtung = new QButtonGroup(this);
    ausrichtung->setExclusive(true);
    // The id is worked out before the button is added, so left, centre and right get 1, 2 and 3.
    // These are the alignment values stored in the object, and AusrichtungSetzen takes the id over
    // unchanged.
    for (QPushButton* b : {LeftAlignBtn, CenterAlignBtn, RightAlignBtn})
        ausrichtung->addButton(b, int(ausrichtung->buttons().size()) + 1);
    CenterAlignBtn->setChecked(true);
    tl->addSpacing(4);
    FrameBtn = knopf(QStringLiteral("R"), QStringLiteral("Textfeld füllen"), true);
    FrameColorBtn = knopf(QStringLiteral("…"), QStringLiteral("Farbe des Textfelds"), false);
    ColorShape = new QFrame;
    ColorShape->setFrameStyle(QFrame::Box | QFrame::Plain);
    ColorShape->setFixedSize(20, 20);
    // The colour field shows its colour through the palette's window colour, which is not painted
    // unless the background is filled.
    ColorShape->setAutoFillBackground(true);
    tl->addWidget(ColorShape);
    tl->addStretch();
    EigenschaftenPnl->addWidget(TextPnl);
    // The third, empty page of the stack is shown by its index 2 when a chart or picture is
    // chosen, for which neither time nor text tools apply.
    EigenschaftenPnl->addWidget(new QWidget);
    farbfeldZeigen(15395562);
    connect(ausrichtung, &QButtonGroup::idClicked, this, &TShowForm::AusrichtungSetzen);
    connect(fontcolorBtn, &QPushButton::clicked, this, &TShowForm::fontcolorBtnClick);
    connect(FrameColorBtn, &QPushButton::clicked, this, &TShowForm::FrameColorBtnClick);
    connect(NeueSeiteBtn, &QToolButton::clicked, this, &TShowForm::NeueSeite);
    connect(chartbtn, &QToolButton::clicked, this, &TShowForm::ChartObjektNeu);
    for (QToolButton* b : {TextBtn1, TextBtn2})
        connect(b, &QToolButton::clicked, this, [this, b] { TextObjektNeu(b->property("tag").toInt(), kNeuerText, kNeuerText); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Notebook1->setCurrentIndex(1); });
    connect(SpeedButton2, &QToolButton::clicked, this, &TShowForm::SeiteKopieren);

    // Page 0 is the hint shown while there is nothing to work with, page 1 the editor. Opening a
    // survey or pictures switches to page 1.
    Notebook1 = new QStackedWidget;
    auto* steuertext = new QLabel(QStringLiteral(
        "Eine Show braucht gespeicherte Auswertungen einer Befragung.\n\nÖffnen Sie mit \"Auswertung Öffnen ...\" "
        "eine Befragung mit Antworten und gespeicherten Auswertungen, oder mit \"Grafiken öffnen ...\" Bilddateien."));
    steuertext->setWordWrap(true);
    steuertext->setAlignment(Qt::AlignCenter);
    Notebook1->addWidget(steuertext);
    TraegerPnl = new QWidget;
    TraegerPnl->setMinimumSize(400, 295);
    // The panel keeps the pointer to the form it is built with; the new parent decides merely
    // where it is shown. No layout manages it there, since PanelAnpassen sets its place and
    // proportions itself.
    SeitenPnl = new TSeitenPanel(this);
    SeitenPnl->setParent(TraegerPnl);
    // The in-place editor: a borderless multi-line edit over the box, as high as its text.
    InPlaceEd = new QPlainTextEdit(SeitenPnl);
    InPlaceEd->setFrameStyle(QFrame::NoFrame);
    InPlaceEd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InPlaceEd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InPlaceEd->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    InPlaceEd->document()->setDocumentMargin(0);
    InPlaceEd->hide();
    InPlaceEd->installEventFilter(this);
    connect(InPlaceEd, &QPlainTextEdit::textChanged, this, &TShowForm::InPlaceHoeheAnpassen);
    // Mouse events of an item view arrive at its viewport and key events at the view itself.
    // eventFilter needs both, the first for dragging pages and the second for the arrow keys.
    PageTree->viewport()->installEventFilter(this);
    PageTree->installEventFilter(this);

    // The pop-up menu of the page panel and of the tree.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("Nach vorne"), this, [this] { ZOrdnung(0); });
    PopupMenu1->addAction(QStringLiteral("Nach hinten"), this, [this] { ZOrdnung(1); });
    PopupMenu1->addAction(QStringLiteral("Eins nach hinten"), this, [this] { ZOrdnung(3); });
    PopupMenu1->addAction(QStringLiteral("Eins nach vorne"), this, [this] { ZOrdnung(2); });
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("Hintergrundfarbe"), this, &TShowForm::HintergrundfarbeWaehlen);
    PopupMenu1->addAction(QStringLiteral("Löschen"), this, &TShowForm::KnotenLoeschen);
    // Panel and tree share one menu. Its entries work on the chosen object or on the tree's
    // current node, not on the point of the click; Auswaehlen makes that node current, so both
    // mean the same object.
    for (QWidget* w : {static_cast<QWidget*>(SeitenPnl), static_cast<QWidget*>(PageTree)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& p) { PopupMenu1->popup(w->mapToGlobal(p)); });
    }

    Notebook1->addWidget(TraegerPnl);
    rechts->addWidget(Notebook1, 1);

    connect(AlleBtn, &QPushButton::clicked, this, &TShowForm::AlleBtnClick);
    connect(EffektFuerAlleBtn, &QPushButton::clicked, this, &TShowForm::EffektFuerAlle);
    connect(AuswertungenLbx, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { AuswertungWaehlen(AuswertungenLbx->row(i)); });
    connect(ZeitEd, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Comma and point are both taken as decimal sign, so "2,5" is 2.5 seconds. Input that is
        // no number or lies outside 0 to 120 is passed over and the page keeps its last valid
        // time. A time of 0 is allowed and makes the page wait for a click or key.
        bool ok = false;
        const double z = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok && z >= 0 && z <= 120 && !Show.seiten.isEmpty()) {
            Show.seiten[Seitennummer].zeit = z;
            Geaendert = true;
        }
    });
    connect(AnimTypBox, &QComboBox::activated, this, [this](int i) {
        if (!Show.seiten.isEmpty() && i >= 0 && i < Effekte.size())
            Show.seiten[Seitennummer].effekt = Effekte[i].nummer;
    });
    connect(PageTree, &QTreeView::clicked, this, &TShowForm::KnotenWaehlen);
    connect(SizeCombo, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        // The box can be typed into, so half-finished or empty input arrives here too; toInt gives
        // 0 for it and it is ignored. The new size may change the object's rectangle, hence the
        // frame is read from it again.
        if (Ausgewaehlt < 0 || t.toInt() <= 0)
            return;
        TShowObjekt& o = Show.seiten[Seitennummer].objekte[Ausgewaehlt];
        if (o.art != ArtText || o.grundgroesse == t.toInt())
            return;
        o.SetGrundgroesse(t.toInt());
        Rahmen = o.pixel;
        Geaendert = true;
        SeitenPnl->update();
    });
    // One handler for the four on/off buttons; each passes the function that sets its own flag. It
    // runs for a change made by code as well, which is why werkzeugeZeigen blocks the buttons'
    // signals while it fills them.
    auto schalter = [this](QPushButton* b, auto fn) {
        connect(b, &QPushButton::toggled, this, [this, fn](bool an) {
            if (Ausgewaehlt < 0)
                return;
            fn(Show.seiten[Seitennummer].objekte[Ausgewaehlt], an);
            SeitenPnl->update();
        });
    };
    schalter(fettbtn, [](TShowObjekt& o, bool an) { o.fett = an; });
    schalter(KonturBtn, [](TShowObjekt& o, bool an) { o.kontur = an; });
    schalter(SchattenBtn, [](TShowObjekt& o, bool an) { o.schatten = an; });
    // The button means "filled" while the object stores "transparent", so the value is turned
    // round here and again in werkzeugeZeigen.
    schalter(FrameBtn, [](TShowObjekt& o, bool an) { o.transparent = !an; });
    connect(FontCombo, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
        if (Ausgewaehlt < 0)
            return;
        Show.seiten[Seitennummer].objekte[Ausgewaehlt].schrift = f.family();
        Geaendert = true;
        SeitenPnl->update();
    });

    EffekteLaden(QDir(ProgrammOrdner).filePath(QStringLiteral("effekte.txt")));

    // One tick is a tenth of a second, the unit in which Warten sets Zaehler. Changing this
    // interval would change the playing time of each page.
    WarteTimer.setInterval(100);
    connect(&WarteTimer, &QTimer::timeout, this, &TShowForm::Tick);

    Show = TShow::Neu();
    baumAufbauen();
    Notebook1->setCurrentIndex(0);

    const QString arg = argumente.value(1);
    if (arg.contains(QLatin1String(".qdf"), Qt::CaseInsensitive) || arg.contains(QLatin1String(".qda"), Qt::CaseInsensitive)) {
        // Set before the survey is opened, and whether or not that works: closeEvent starts the
        // main program again on the strength of this flag.
        MitBefragung = true;
        BefragungsPfad = ChangeExtension(StartArgumentEntschluesseln(arg), QStringLiteral("qdf"));
        // AuswertungDa returns 0 when the survey has evaluations; Oeffnen1Click tests it the same
        // way. In other cases the window opens with the hint page and an empty show, without a
        // message.
        if (QFileInfo::exists(BefragungsPfad) && TableForm && TableForm->AuswertungDa(BefragungsPfad) == 0)
            BefragungOeffnen(BefragungsPfad);
    }
}

TShowForm::~TShowForm() = default;

void TShowForm::EffekteLaden(const QString& pfad) {
    // Without the list only the cut is offered.
    if (!EffekteLesen(pfad, Effekte) || Effekte.isEmpty())
        Effekte = {{QStringLiteral("0"), QStringLiteral("Schnitt")}};
    // The box and the list Effekte must keep the same order, because handlers use the box's index
    // directly as an index into the list.
    AnimTypBox->clear();
    for (const TEffekt& e : Effekte)
        AnimTypBox->addItem(e.name);
    // The fifth entry is the default.
    AnimTypBox->setCurrentIndex(Effekte.size() > 4 ? 4 : 0);
}

void TShowForm::EffektWaehlen(const QString& name) {
    const int i = AnimTypBox->findText(name);
    if (i < 0 || Show.seiten.isEmpty())
        return;
    AnimTypBox->setCurrentIndex(i);
    Show.seiten[Seitennummer].effekt = Effekte[i].nummer;
}

// Tree row i is page i and child row j is object j of that page; choosing, deleting, renaming and
// dragging rely on it. So the tree has to be rebuilt after each change to the order or number of
// pages and objects. The rebuild drops the tree's current node, and callers that need one choose
// it afterwards.
void TShowForm::baumAufbauen() {
    Baum->clear();
    for (const TShowSeite& s : Show.seiten) {
        auto* seite = new QStandardItem(s.titel);
        for (const TShowObjekt& o : s.objekte) {
            // The object's own label comes first, then a text box's lines joined by blanks, then
            // the name of the chart or picture. A label is stored just where it differs from the
            // text, as with the "Kommentar 1" boxes that AlleBtnClick makes.
            auto* knoten = new QStandardItem(!o.etikett.isEmpty() ? o.etikett
                                             : o.art == ArtText   ? o.text.join(QLatin1Char(' '))
                                                                  : o.bezeichnung);
            // Pages and text boxes are renamed in the tree; charts and pictures keep their names.
            knoten->setEditable(o.art == ArtText);
            seite->appendRow(knoten);
        }
        Baum->appendRow(seite);
    }
    PageTree->expandAll();
}

// A child node stands for an object, a top node for a page. Renaming a page changes its title,
// renaming a text box changes its text. The rows are compared with the lists first, because this
// runs on a signal of the tree and not on one of the show.
void TShowForm::KnotenUmbenennen(QStandardItem* knoten) {
    if (!knoten)
        return;
    const QString name = knoten->text();
    if (QStandardItem* seite = knoten->parent()) {
        if (seite->row() >= Show.seiten.size())
            return;
        QList<TShowObjekt>& objekte = Show.seiten[seite->row()].objekte;
        if (knoten->row() >= objekte.size() || objekte[knoten->row()].art != ArtText)
            return;
        if (Modus == 4 && seite->row() == Seitennummer && Ausgewaehlt == knoten->row())
            TextUebernehmen();
        // The label becomes the box's text, as its only line.
        TShowObjekt& o = objekte[knoten->row()];
        o.text = QStringList{name};
        // With the label emptied the tree shows the text itself from now on, so that node and box
        // read the same after the next rebuild.
        o.etikett.clear();
        o.Layout(SeitenPnl->width(), SeitenPnl->height());
        if (seite->row() == Seitennummer && Ausgewaehlt == knoten->row())
            Rahmen = o.pixel;
    } else {
        if (knoten->row() >= Show.seiten.size())
            return;
        Show.seiten[knoten->row()].titel = name;
    }
    Geaendert = true;
    SeitenPnl->update();
}

void TShowForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Placed once by the satellites' window settings (the monitor mode "userwindow").
    if (!platziert_) {
        platziert_ = true;
        SatellitenFensterPlatzieren(this, false);
    }
}

void TShowForm::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    PanelAnpassen();
}

// Fits the panel into its holder with a margin of 5 at each side and the proportion 400:295. A
// holder of 810 × 700 gives 800 × 590. With 810 × 305 the height of 590 would not fit, so the
// height becomes 295 and the width 400. The panel is never smaller than 40 × 30.
void TShowForm::PanelAnpassen() {
    const QSize t = TraegerPnl->size();
    int w = t.width() - 10, h = int(RundeBruch(qint64(w) * 295, 400));
    if (h > t.height() - 10) {
        h = t.height() - 10;
        w = int(RundeBruch(qint64(h) * 400, 295));
    }
    SeitenPnl->setGeometry(5, 5, qMax(40, w), qMax(30, h));
    // The frame is a copy of the chosen object's rectangle, so this object is laid out at once.
    // The others follow in SeiteMalen, which notices the new panel size.
    if (Ausgewaehlt >= 0 && !Show.seiten.isEmpty()) {
        TShowObjekt& o = Show.seiten[Seitennummer].objekte[Ausgewaehlt];
        o.Layout(SeitenPnl->width(), SeitenPnl->height());
        Rahmen = o.pixel;
    }
    SeitenPnl->update();
}

// Opens the survey and starts afresh: the list, the show, its path and the picture cache are
// replaced. If the host cannot open the survey the old show stays. If the evaluation window cannot
// be made, the new state is kept but the hint page is shown and false returned.
bool TShowForm::BefragungOeffnen(const QString& qdf) {
    QString fehler;
    // Has to come before the show is replaced: it ends an open text edit, which writes into the
    // page and object chosen at that moment.
    Abwaehlen();
    if (!Host.Oeffnen(qdf, &fehler)) {
        AskUser(fehler, mtWarning, mbOK);
        return false;
    }
    Bildermodus = false;
    bilder_.clear();
    Show = TShow::Neu();
    ShowPfad.clear();
    Geaendert = false;
    AuswertZeilen = Host.AuswertZeilen();
    AuswertungenLbx->clear();
    // The part before the first semicolon is the name shown. List row and index in AuswertZeilen
    // must agree, because ChartObjektNeu fetches the whole line by the row.
    for (const QString& z : AuswertZeilen)
        AuswertungenLbx->addItem(z.section(QLatin1Char(';'), 0, 0));
    AlleBtn->setEnabled(true);
    EffektFuerAlleBtn->setEnabled(true);
    if (!Host.FensterErzeugen(this, 1)) {
        AskUser(QStringLiteral("Der Fragebogen enthält keine Daten!"), mtWarning, mbOK);
        Notebook1->setCurrentIndex(0);
        baumAufbauen();
        return false;
    }
    Notebook1->setCurrentIndex(1);
    // Looks for a show that lies beside the survey under the same base name; having none is normal
    // and gives no message. ShowLaden may in turn call this method when the show names another
    // survey.
    ShowLaden(Host.Qdf());
    if (Show.seiten.isEmpty())
        Show = TShow::Neu();
    baumAufbauen();
    SeiteZeigen(0);
    return true;
}

void TShowForm::Oeffnen1Click() {
    if (Geaendert) {
        // Yes, No and Cancel: a save that is cancelled or fails counts as Cancel, so that the
        // changes are not lost by going on.
        const int a = AskUser(QStringLiteral("Die aktuelle Auswertung vorher speichern?"), mtConfirmation, mbYes | mbNo | mbCancel);
        if (a == mrCancel || (a == mrYes && !ShowSpeichernUnter()))
            return;
    }
    const QString datei = PromptOpenFileName(this, QStringLiteral("Auswertungsdatei öffnen"), Host.Ordner(),
                                             QStringLiteral("Befragungen (*.qdf)"));
    if (datei.isEmpty())
        return;
    if (!TableForm || TableForm->AuswertungDa(datei) != 0) {
        AskUser(QStringLiteral("Befragung enthält noch keine Auswertungen!"), mtInformation, mbOK);
        return;
    }
    BefragungOeffnen(datei);
}

// Takes the path of a show or of a survey, since the extension is replaced by qas. A missing file
// is no error and returns false without a message; a file that cannot be read is reported. In both
// cases the present show is left as it is.
bool TShowForm::ShowLaden(const QString& pfad) {
    const QString qas = ChangeExtension(pfad, QStringLiteral("qas"));
    if (!QFileInfo::exists(qas))
        return false;
    // Read into a local value first, because opening another survey below replaces Show and may
    // load a show of its own. What was read here is put in after that and wins.
    TShow neu;
    QString name, fehler;
    if (!ShowDateiLesen(qas, neu, name, &fehler)) {
        AskUser(fehler, mtError, mbOK);
        return false;
    }
    if (name != Host.Name().toLower()) {
        // Deliberate: the show belongs to the survey its first line names, beside it, before the
        // survey of the show's own name there (the only one tried once, which a show saved under a
        // name of its own never found); with neither the user picks the survey.
        QString andere = ShowBefragungen(qas, name).value(0);
        if (andere.isEmpty()) {
            andere = PromptOpenFileName(this, QStringLiteral("Befragung \"%1\" der Show wählen").arg(name),
                                        QFileInfo(qas).absolutePath(), QStringLiteral("Befragungen (*.qdf)"));
            if (andere.isEmpty())
                return false;
        }
        // The paths are compared as absolute paths, so that a survey which is already open is not
        // opened a second time, which would reset the whole editor.
        if (QFileInfo(andere).absoluteFilePath() != QFileInfo(Host.Qdf()).absoluteFilePath() && !BefragungOeffnen(andere))
            return false;
    }
    Show = neu;
    ShowPfad = qas;
    Geaendert = false;
    bilder_.clear();
    baumAufbauen();
    SeiteZeigen(0);
    return true;
}

// The survey's name is written in lower case, the form in which ShowLaden compares it. On failure
// path and change mark stay as they were, so the user is asked again when closing.
bool TShowForm::ShowSpeichern(const QString& pfad) {
    QString fehler;
    if (!ShowDateiSchreiben(pfad, Show, Host.Name().toLower(), &fehler)) {
        AskUser(fehler, mtError, mbOK);
        return false;
    }
    if (TableForm && Host.Offen())
        TableForm->ImportEvaLists(false);
    ShowPfad = pfad;
    Geaendert = false;
    return true;
}

// For a show without a path the survey's path is the suggestion, so it lands beside the survey
// under its name, where BefragungOeffnen finds it. The result false covers both a cancelled dialog
// and a failed write; callers then stop what they were about to do.
bool TShowForm::ShowSpeichernUnter() {
    TShowSichernDlg dlg(ShowPfad.isEmpty() ? Host.Qdf() : ShowPfad, this);
    if (RunModal(&dlg) != 1 || dlg.Pfad().isEmpty())
        return false;
    return ShowSpeichern(dlg.Pfad());
}

void TShowForm::NeueShow(bool fragen) {
    if (fragen && Geaendert &&
        AskUser(QStringLiteral("Die Grafikschau wurde verändert.\r\rTrotzdem löschen?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    Abwaehlen();
    // Just the pages are replaced. Background, heading and text colours of the show stay, so a new
    // show begins with the colours last chosen.
    Show.seiten = TShow::Neu().seiten;
    ShowPfad.clear();
    baumAufbauen();
    SeiteZeigen(0);
    Geaendert = false;
}

// Fills the list with picture files in place of evaluations; the show itself is not touched. Just
// the first file's folder is remembered and later joined with the names in the list, so all the
// files have to come from one folder.
void TShowForm::GrafikenOeffnen(const QStringList& dateien) {
    if (dateien.isEmpty())
        return;
    Bildermodus = true;
    BilderOrdner = QFileInfo(dateien.first()).absolutePath();
    AuswertungenLbx->clear();
    for (const QString& d : dateien)
        AuswertungenLbx->addItem(QFileInfo(d).fileName());
    Notebook1->setCurrentIndex(1);
    AlleBtn->setEnabled(true);
    EffektFuerAlleBtn->setEnabled(true);
}

// Makes a page the current one. It belongs after each change to the page list, since it brings
// Seitennummer back into range: with three pages, a request for page 5 shows index 2. Text being
// edited is written back while the old page number still holds.
void TShowForm::SeiteZeigen(int seite) {
    if (Modus == 4)
        TextUebernehmen();
    Abwaehlen();
    Seitennummer = qBound(0, seite, int(Show.seiten.size()) - 1);
    PanelAnpassen();
    if (Show.seiten.isEmpty())
        return;
    const TShowSeite& s = Show.seiten[Seitennummer];
    // Filling these two controls does not change the page: the handlers listen to textEdited and
    // activated, which Qt sends for input by the user and not for values set in code.
    ZeitEd->setText(QLocale().toString(s.zeit, 'g', QLocale::FloatingPointShortest));
    for (int i = 0; i < Effekte.size(); ++i)
        if (Effekte[i].nummer == s.effekt)
            AnimTypBox->setCurrentIndex(i);
    SeitenPnl->update();
}

// The title is the number of pages plus one. After deleting the second of three pages the next one
// is again called "Seite 3", so titles need not be unique; pages are told apart by their index.
void TShowForm::NeueSeite() {
    TShowSeite s;
    s.titel = QStringLiteral("Seite %1").arg(Show.seiten.size() + 1);
    Show.seiten.append(s);
    baumAufbauen();
    SeiteZeigen(int(Show.seiten.size()) - 1);
    Geaendert = true;
}

// Deletes the node that is current in the tree: an object, a page or, for the last remaining page,
// its contents. A show thus keeps at least one page, which the methods that index Show.seiten with
// Seitennummer count on.
void TShowForm::KnotenLoeschen() {
    const QModelIndex i = PageTree->currentIndex();
    if (!i.isValid())
        return;
    Abwaehlen();
    if (i.parent().isValid()) {
        Show.seiten[i.parent().row()].objekte.removeAt(i.row());
    } else if (Show.seiten.size() > 1) {
        Show.seiten.removeAt(i.row());
        // The page before the deleted one is shown next; for the first page that would be -1, so
        // it is held at 0.
        Seitennummer = qMax(0, i.row() - 1);
    } else {
        Show.seiten[0].objekte.clear();
        Show.seiten[0].titel = QStringLiteral("Seite 1");
        // With the counters back at 0, the first heading and the first text of the emptied page
        // start at their base positions again.
        Show.seiten[0].anzahlTexte = Show.seiten[0].anzahlUeberschriften = 0;
    }
    baumAufbauen();
    SeiteZeigen(Seitennummer);
    Geaendert = true;
}

void TShowForm::SeiteVerschieben(int von, int nach) {
    // Dropped on a page: before it when moved up, after it when moved down.
    const int ziel = nach < von ? nach : nach + 1;
    Show.SeiteVerschieben(von, ziel);
    baumAufbauen();
    SeiteZeigen(nach < von ? nach : nach);
    Geaendert = true;
}

// Tag 1 makes a heading, any other value a body text. Each starts in the show's colour for its
// sort, which fontcolorBtnClick keeps up to date.
void TShowForm::TextObjektNeu(int tag, const QString& label, const QString& text) {
    Abwaehlen();
    TShowSeite& s = Show.seiten[Seitennummer];
    TShowObjekt o;
    o.art = ArtText;
    o.text = text.split(QLatin1Char('\n'));
    o.etikett = label == text ? QString() : label;
    o.schrift = QStringLiteral("Arial");
    o.panelBreite = SeitenPnl->width();
    o.panelHoehe = SeitenPnl->height();
    if (tag == 1) {
        // Each further heading on a page is set off from the one before: the third, with n = 2,
        // lies 50 to the right and 160 below the base rectangle. The counter grows with each box
        // made and is not lowered when a box is deleted.
        const int n = s.anzahlUeberschriften++;
        o.normRect = {UeberschriftRect.links + 25 * n, UeberschriftRect.oben + 80 * n, UeberschriftRect.rechts + 25 * n,
                      UeberschriftRect.unten + 80 * n};
        o.schriftFarbe = Show.ueberschriftfarbe;
        o.fett = o.schatten = o.kontur = true;
        o.fliesstext = false;
        o.SetGrundgroesse(40);
    } else {
        const int n = s.anzahlTexte++;
        o.normRect = {TextRect.links + 15 * n, TextRect.oben + 50 * n, TextRect.rechts + 15 * n, TextRect.unten + 50 * n};
        o.schriftFarbe = Show.textfarbe;
        o.fliesstext = true;
        o.transparent = false;
        o.boxFarbe = 15395562;
        o.SetGrundgroesse(14);
    }
    o.Layout(SeitenPnl->width(), SeitenPnl->height());
    s.objekte.append(o);
    baumAufbauen();
    // The tree has to be rebuilt before this call, since it makes the new object's node the
    // current one. It leaves Modus at 2, as for a mouse press; the next line sets 1, because no
    // button is held here.
    Auswaehlen(int(s.objekte.size()) - 1);
    Modus = 1;
    Geaendert = true;
}

// Adds the list's current entry as a chart, or as a picture once picture files were opened.
// Without a current entry the first one is taken. False is returned just for an empty list, after
// a message.
bool TShowForm::ChartObjektNeu() {
    if (AuswertungenLbx->count() == 0) {
        AskUser(Bildermodus ? QStringLiteral("Bitte zuerst eine Grafik wählen!") : QStringLiteral("Bitte zuerst eine Auswertung wählen!"),
                mtWarning, mbOK);
        return false;
    }
    Abwaehlen();
    int e = AuswertungenLbx->currentRow();
    if (e < 0 || e >= AuswertungenLbx->count())
        e = 0;
    TShowObjekt o;
    o.art = Bildermodus ? ArtBild : ArtGrafik;
    o.bezeichnung = AuswertungenLbx->item(e)->text();
    // What is stored depends on the kind: a picture keeps its file path, a chart the whole
    // evaluation line that the host applies later. ObjektBild and BildPfad read it accordingly.
    o.inhalt = Bildermodus ? QDir(BilderOrdner).filePath(o.bezeichnung) : AuswertZeilen.value(e);
    o.normRect = ChartRect;
    o.Layout(SeitenPnl->width(), SeitenPnl->height());
    Show.seiten[Seitennummer].objekte.append(o);
    baumAufbauen();
    Auswaehlen(int(Show.seiten[Seitennummer].objekte.size()) - 1);
    Modus = 1;
    Geaendert = true;
    return true;
}

// Exchanges the content of the chosen chart or picture for the clicked entry and keeps its place,
// size and kind. With a text box or nothing chosen the click has no effect on the show.
void TShowForm::AuswertungWaehlen(int eintrag) {
    if (Ausgewaehlt < 0 || eintrag < 0)
        return;
    TShowObjekt& o = Show.seiten[Seitennummer].objekte[Ausgewaehlt];
    if (o.art != ArtGrafik && o.art != ArtBild)
        return;
    o.bezeichnung = AuswertungenLbx->item(eintrag)->text();
    o.inhalt = o.art == ArtBild ? QDir(BilderOrdner).filePath(o.bezeichnung) : AuswertZeilen.value(eintrag);
    baumAufbauen();
    Geaendert = true;
    SeitenPnl->update();
}

// Builds a new show with one page per list entry. NeueShow is told not to ask, since the question
// has already been put here, and it leaves one empty page, so pages are added from the second
// entry on.
void TShowForm::AlleBtnClick() {
    if (Geaendert &&
        AskUser(QStringLiteral("Die Grafikschau wurde verändert.\r\rTrotzdem löschen?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    NeueShow(false);
    // ChartObjektNeu takes its place from this member. It is widened when neither heading nor
    // comment needs room, and has to be set back after the loop, or charts inserted later by hand
    // would get the large size.
    ChartRect = {120, 100, 880, 670};
    if (!UeberschriftCbx->isChecked() && !TextfeldCbx->isChecked())
        ChartRect = {50, 37, 950, 714};
    for (int i = 0; i < AuswertungenLbx->count(); ++i) {
        if (i > 0)
            NeueSeite();
        AuswertungenLbx->setCurrentRow(i);
        ChartObjektNeu();
        if (UeberschriftCbx->isChecked())
            TextObjektNeu(1, QStringLiteral("Überschrift %1").arg(i + 1), AuswertungenLbx->item(i)->text());
        if (TextfeldCbx->isChecked())
            TextObjektNeu(2, QStringLiteral("Kommentar %1").arg(i + 1), kNeuerText);
    }
    ChartRect = {120, 100, 880, 670};
    SeiteZeigen(0);
}

void TShowForm::EffektFuerAlle() {
    bool ok = false;
    // If the time cannot be read as a number, the pages keep their own times and the transition
    // alone is passed on.
    const double zeit = ZeitEd->text().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    const int i = AnimTypBox->currentIndex();
    for (TShowSeite& s : Show.seiten) {
        if (ok)
            s.zeit = zeit;
        if (i >= 0 && i < Effekte.size())
            s.effekt = Effekte[i].nummer;
    }
}

// 0 brings the object to the front, 1 to the back, 2 one step forward, any other value one step
// back. The front is the end of the list: with four objects and index 1 chosen the new index is 3,
// 0, 2 or 0. At the end of the list nothing moves and the show is not marked as changed.
void TShowForm::ZOrdnung(int wie) {
    if (Ausgewaehlt < 0)
        return;
    auto& l = Show.seiten[Seitennummer].objekte;
    int neu = Ausgewaehlt;
    if (wie == 0)
        neu = int(l.size()) - 1;
    else if (wie == 1)
        neu = 0;
    else if (wie == 2)
        neu = qMin(int(l.size()) - 1, Ausgewaehlt + 1);
    else
        neu = qMax(0, Ausgewaehlt - 1);
    if (neu == Ausgewaehlt)
        return;
    l.move(Ausgewaehlt, neu);
    // The choice follows the object to its new index. Otherwise the frame and the tools would
    // belong to whichever object has moved into the old place.
    Ausgewaehlt = neu;
    baumAufbauen();
    Geaendert = true;
    SeitenPnl->update();
}

// Makes an object of the current page the chosen one and shows its frame, tools and tree node; an
// index outside the list clears the choice. It ends with Modus 2, ready for a drag, and callers
// without a pressed mouse button set 1 themselves.
void TShowForm::Auswaehlen(int objekt) {
    if (Modus == 4)
        TextUebernehmen();
    auto& l = Show.seiten[Seitennummer].objekte;
    if (objekt < 0 || objekt >= l.size()) {
        Abwaehlen();
        return;
    }
    Ausgewaehlt = objekt;
    TShowObjekt& o = l[objekt];
    o.Layout(SeitenPnl->width(), SeitenPnl->height());
    Rahmen = o.pixel;
    RahmenAlt = Rahmen;
    RahmenSichtbar = true;
    Modus = 2;
    werkzeugeZeigen();
    // Setting the current node in code does not send the tree's clicked signal, so KnotenWaehlen
    // is not called back from here.
    PageTree->setCurrentIndex(Baum->index(objekt, 0, Baum->index(Seitennummer, 0)));
    SeitenPnl->update();
}

void TShowForm::Abwaehlen() {
    // Must come before the index is reset, because TextUebernehmen needs Ausgewaehlt to find the
    // box the text belongs to.
    if (Modus == 4)
        TextUebernehmen();
    Ausgewaehlt = -1;
    RahmenSichtbar = false;
    Modus = 0;
    werkzeugeZeigen();
    SeitenPnl->update();
}

void TShowForm::werkzeugeZeigen() {
    if (Ausgewaehlt < 0 || Show.seiten.isEmpty()) {
        EigenschaftenPnl->setCurrentWidget(ZeitPnl);
        return;
    }
    const TShowObjekt& o = Show.seiten[Seitennummer].objekte[Ausgewaehlt];
    if (o.art != ArtText) {
        EigenschaftenPnl->setCurrentIndex(2);
        return;
    }
    EigenschaftenPnl->setCurrentWidget(TextPnl);
    // Without the blockers, filling the tools would run their handlers as if the user had made the
    // change; the font box, for one, would mark the show as changed just because another text box
    // was chosen. The alignment buttons need none, as their handler listens to clicks.
    const QSignalBlocker b1(SizeCombo), b2(fettbtn), b3(KonturBtn), b4(SchattenBtn), b5(FrameBtn), b6(FontCombo);
    SizeCombo->setCurrentText(QString::number(o.grundgroesse));
    fettbtn->setChecked(o.fett);
    KonturBtn->setChecked(o.kontur);
    SchattenBtn->setChecked(o.schatten);
    FrameBtn->setChecked(!o.transparent);
    FontCombo->setCurrentFont(QFont(o.schrift));
    (o.ausrichtung == 1 ? LeftAlignBtn : o.ausrichtung == 3 ? RightAlignBtn : CenterAlignBtn)->setChecked(true);
    farbfeldZeigen(o.boxFarbe);
}

void TShowForm::farbfeldZeigen(TFarbe farbe) {
    QPalette pal = ColorShape->palette();
    pal.setColor(QPalette::Window, Farbe(farbe));
    ColorShape->setPalette(pal);
}

// Shows the colour dialog starting at the given colour. On Cancel it returns false and leaves
// `gewaehlt` untouched, so callers must check the result before using it.
bool TShowForm::farbeWaehlen(TFarbe farbe, TFarbe& gewaehlt) {
    QColorDialog dlg(Farbe(farbe), this);
    if (RunModal(&dlg) != 1)
        return false;
    const QColor c = dlg.currentColor();
    gewaehlt = FarbeAusRgb(c.red(), c.green(), c.blue());
    return true;
}

void TShowForm::fontcolorBtnClick() {
    if (Ausgewaehlt < 0)
        return;
    TShowObjekt& o = Show.seiten[Seitennummer].objekte[Ausgewaehlt];
    TFarbe f = 0;
    if (!farbeWaehlen(o.schriftFarbe, f))
        return;
    o.schriftFarbe = f;
    // New texts of the same sort take this colour.
    if (o.art == ArtText)
        (o.fliesstext ? Show.textfarbe : Show.ueberschriftfarbe) = f;
    Geaendert = true;
    SeitenPnl->update();
}

void TShowForm::AusrichtungSetzen(int tag) {
    if (Ausgewaehlt < 0 || tag < 1 || tag > 3)
        return;
    Show.seiten[Seitennummer].objekte[Ausgewaehlt].ausrichtung = tag;
    Geaendert = true;
    SeitenPnl->update();
}

void TShowForm::FrameColorBtnClick() {
    if (Ausgewaehlt < 0)
        return;
    TShowObjekt& o = Show.seiten[Seitennummer].objekte[Ausgewaehlt];
    TFarbe f = 0;
    if (!farbeWaehlen(o.boxFarbe, f))
        return;
    o.boxFarbe = f;
    farbfeldZeigen(f);
    SeitenPnl->update();
}

void TShowForm::HintergrundfarbeWaehlen() {
    TFarbe f = 0;
    if (!farbeWaehlen(Show.hintergrundfarbe, f))
        return;
    Show.hintergrundfarbe = f;
    Geaendert = true;
    SeitenPnl->update();
}

void TShowForm::SeiteKopieren() {
    // The page without the selection frame, as a picture on the clipboard.
    const bool rahmen = RahmenSichtbar;
    RahmenSichtbar = false;
    QGuiApplication::clipboard()->setImage(SeitenPnl->Bild());
    RahmenSichtbar = rahmen;
}

void TShowForm::KnotenWaehlen(const QModelIndex& knoten) {
    if (!knoten.isValid())
        return;
    // A node is either a page or a child of one, so the page is settled first. It has to be shown
    // before the object is chosen, because SeiteZeigen clears the choice and the object's row
    // counts within the current page.
    const QModelIndex seite = knoten.parent().isValid() ? knoten.parent() : knoten;
    if (seite.row() != Seitennummer)
        SeiteZeigen(seite.row());
    if (knoten.parent().isValid())
        Auswaehlen(knoten.row());
    else
        Abwaehlen();
}

void TShowForm::TextBearbeiten() {
    if (Ausgewaehlt < 0)
        return;
    const TShowObjekt& o = Show.seiten[Seitennummer].objekte[Ausgewaehlt];
    InPlaceEd->setGeometry(o.pixel.AlsQRect());
    InPlaceEd->setFont(Schrift(o));
    QPalette pal = InPlaceEd->palette();
    pal.setColor(QPalette::Text, Farbe(o.schriftFarbe));
    // The editor is an opaque widget. For a transparent box it takes the show's background colour,
    // so that the text looks as it does on the page.
    pal.setColor(QPalette::Base, Farbe(o.transparent ? Show.hintergrundfarbe : o.boxFarbe));
    InPlaceEd->setPalette(pal);
    QTextOption option = InPlaceEd->document()->defaultTextOption();
    option.setAlignment(o.ausrichtung == 1 ? Qt::AlignLeft : o.ausrichtung == 3 ? Qt::AlignRight : Qt::AlignHCenter);
    InPlaceEd->document()->setDefaultTextOption(option);
    // Has to be set before the text is put in: setPlainText sends textChanged, and
    // InPlaceHoeheAnpassen does nothing outside Modus 4. From now on SeiteMalen also leaves the
    // box out, so that its text is not seen twice.
    Modus = 4;
    InPlaceEd->setPlainText(o.text.join(QLatin1Char('\n')));
    InPlaceEd->show();
    InPlaceHoeheAnpassen();
    InPlaceEd->setFocus();
    SeitenPnl->update();
}

void TShowForm::InPlaceHoeheAnpassen() {
    if (Modus != 4 || Ausgewaehlt < 0 || Show.seiten.isEmpty())
        return;
    const TShowObjekt& o = Show.seiten[Seitennummer].objekte[Ausgewaehlt];
    // Counts lines as laid out, including those made by wrapping, and at least one for each
    // paragraph, so an empty line has height as well. Three lines at a pixel size of 20 give 20 *
    // 1.2 * 3 = 72. The width stays that of the box.
    int zeilen = 0;
    for (QTextBlock b = InPlaceEd->document()->begin(); b.isValid(); b = b.next())
        zeilen += qMax(1, b.layout() ? b.layout()->lineCount() : 1);
    InPlaceEd->resize(InPlaceEd->width(), qMax(1, int(std::lround(std::abs(o.pixelSchrift) * 1.2 * zeilen))));
}

// Writes the editor's text back into the chosen box and closes the editor. It does nothing outside
// Modus 4, so callers may use it freely before changing page or choice.
void TShowForm::TextUebernehmen() {
    if (Modus != 4 || Ausgewaehlt < 0)
        return;
    // Has to be reset before the editor is hidden: hiding it takes the focus away, and the event
    // filter would call this method again while Modus is still 4.
    Modus = 0;
    TShowObjekt& o = Show.seiten[Seitennummer].objekte[Ausgewaehlt];
    // The text "A", "B" and a final line break splits into three parts, the last one empty, and
    // becomes two lines. Just one empty part is removed, so further blank lines at the end are
    // kept.
    o.text = InPlaceEd->toPlainText().split(QLatin1Char('\n'));
    // A final line break ends the last line; it is no line of its own.
    if (o.text.size() > 1 && o.text.last().isEmpty())
        o.text.removeLast();
    InPlaceEd->hide();
    Geaendert = true;
    baumAufbauen();
    SeitenPnl->update();
}

bool TShowForm::eventFilter(QObject* obj, QEvent* e) {
    if (obj == InPlaceEd && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Shift with Enter ends the edit, while Enter alone stays a line break in the text. The
        // event is consumed so that no break is added to the text, and the focus goes to the tree.
        // Leaving the editor in another way is caught by the loss of focus below.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ShiftModifier)) {
            TextUebernehmen();
            PageTree->setFocus();
            return true;
        }
    }
    if (obj == InPlaceEd && e->type() == QEvent::FocusOut && Modus == 4)
        TextUebernehmen();
    // Up and Down in the tree choose the node they move to.
    if (obj == PageTree && e->type() == QEvent::KeyRelease) {
        // Looked at on release, because the tree has moved its current node by then.
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Up || taste == Qt::Key_Down)
            KnotenWaehlen(PageTree->currentIndex());
    }
    // Pages move by dragging a selected page node onto another page (or below the last).
    const bool maus = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
                      e->type() == QEvent::MouseButtonRelease;
    if (obj == PageTree->viewport() && maus) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
            const QModelIndex i = PageTree->indexAt(m->position().toPoint());
            // A drag can begin just on a page node that is already current, so the first click on
            // a page chooses it. For other nodes ziehSeite_ is -1, which switches off the two
            // branches below.
            ziehSeite_ = i.isValid() && !i.parent().isValid() && PageTree->currentIndex() == i ? i.row() : -1;
            ziehStart_ = m->position().toPoint();
            zieht_ = false;
        } else if (e->type() == QEvent::MouseMove && ziehSeite_ >= 0 &&
                   (m->position().toPoint() - ziehStart_).manhattanLength() >= 5) {
            zieht_ = true;
        } else if (e->type() == QEvent::MouseButtonRelease && zieht_ && ziehSeite_ >= 0) {
            const QModelIndex i = PageTree->indexAt(m->position().toPoint());
            // Dropping below the last node means the last page, dropping on an object means the
            // page it belongs to.
            const int ziel = !i.isValid() ? int(Show.seiten.size()) - 1 : (i.parent().isValid() ? i.parent().row() : i.row());
            const int von = ziehSeite_;
            ziehSeite_ = -1;
            zieht_ = false;
            if (ziel != von)
                SeiteVerschieben(von, ziel);
            // The release is kept from the tree, which would otherwise take it as the end of a
            // click. Without a drag it goes through and the node is chosen as usual.
            return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}

// Joins all lines, drops surplus blanks and fills new lines word by word. With a width of 100,
// words 60, 30 and 50 wide and a blank of 5, the first two share a line at 95 and the third starts
// the next one. A single word wider than the limit gets a line of its own and is not split. A text
// without words is left as it is.
void TShowForm::TextUmbrechen(TShowObjekt& o, int breite) {
    const QFontMetrics fm(Schrift(o));
    const QStringList worte = o.text.join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList zeilen;
    QString zeile;
    for (const QString& w : worte) {
        const QString probe = zeile.isEmpty() ? w : zeile + QLatin1Char(' ') + w;
        if (!zeile.isEmpty() && fm.horizontalAdvance(probe) > breite) {
            zeilen << zeile;
            zeile = w;
        } else {
            zeile = probe;
        }
    }
    if (!zeile.isEmpty())
        zeilen << zeile;
    if (!zeilen.isEmpty())
        o.text = zeilen;
}

// A path that begins with a drive letter, or an empty one, is not used as it stands: the picture's
// name is looked up in the present picture folder. "D:\x\a.png" with the name "a.png" thus becomes
// a.png in BilderOrdner. Other paths are taken unchanged.
QString TShowForm::BildPfad(const TShowObjekt& o) const {
    static const QRegularExpression laufwerk(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    if (o.inhalt.contains(laufwerk) || o.inhalt.isEmpty())
        return QDir(BilderOrdner).filePath(o.bezeichnung);
    return o.inhalt;
}

QImage TShowForm::BildDateiLaden(const QString& pfad) {
    // Regular picture files only (no device, no pipe), of a sane size.
    const QFileInfo fi(pfad);
    // 64 << 20 is 67 108 864 bytes, or 64 MB on disk. A small compressed file can still unpack to
    // a huge picture, so the reader gets a limit of its own, in megabytes of memory. Beyond either
    // limit a null image comes back and the object shows its placeholder.
    if (!fi.isFile() || fi.size() > (64 << 20))
        return {};
    QImageReader r(pfad);
    r.setAllocationLimit(256);
    return r.read();
}

// Fetches the object's picture from the cache or makes it. The size is part of the key, so the
// editor's and the player's versions lie side by side and playing does not push out the editor's
// pictures.
QImage TShowForm::ObjektBild(const TShowObjekt& o) {
    const QSize g(qMax(2, o.pixel.Breite()), qMax(2, o.pixel.Hoehe()));
    const QString schluessel = QStringLiteral("%1|%2|%3x%4").arg(o.art).arg(o.inhalt).arg(g.width()).arg(g.height());
    auto it = bilder_.constFind(schluessel);
    if (it != bilder_.constEnd())
        return *it;
    QImage b;
    // The kind decides where the picture comes from.
    if (o.art == ArtGrafik && !o.inhalt.isEmpty() && Host.Fenster() && Host.Anwenden(o.inhalt))
        b = Host.Bild(g);
    else if (o.art == ArtBild) {
        const QImage roh = BildDateiLaden(BildPfad(o));
        if (!roh.isNull())
            b = roh.scaled(g, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (b.isNull())
        b = Platzhalter(g, o.bezeichnung);
    // A placeholder is cached like a picture, so a failed object is not tried again at each
    // repaint. It stays until BefragungOeffnen or ShowLaden empties the cache.
    bilder_.insert(schluessel, b);
    return b;
}

// ------------------------------------------------------------------------------- playback

QImage TShowForm::SeitenBild(int seite, const QSize& groesse) {
    QImage b(groesse, QImage::Format_RGB32);
    QPainter p(&b);
    // A copy, laid out at the player's size, so the editor's page keeps its own layout.
    TShowSeite kopie = Show.seiten[seite];
    SeiteMalen(p, *this, kopie, groesse.width(), groesse.height());
    return b;
}

// Plays the whole show for a negative number, otherwise the one page. It runs until the end, as
// Warten handles events in a loop of its own. Spielt refuses a second start in the meantime and
// makes closeEvent stop the player instead of closing the form. False means stopped early, already
// playing or nothing to play.
bool TShowForm::ShowAbspielen(int seite) {
    if (Spielt || Show.seiten.isEmpty())
        return false;
    Abwaehlen();
    Stop = false;
    Spielt = true;
    GezeigteSeiten = 0;
    TAnimForm player(this);
    Player = &player;
    player.setWindowTitle(QFileInfo(ShowPfad).fileName());
    if (QScreen* s = screen())
        player.setGeometry(s->geometry());
    player.show();
    const QSize g = TAnimForm::AnzeigeGroesse(player.size());
    // The show opens with one second of plain background, before the first page comes in with its
    // transition.
    QImage leer(g, QImage::Format_RGB32);
    leer.fill(Farbe(Show.hintergrundfarbe));
    player.AnimPnl->Ausfuehren(leer, 0);
    bool weiter = Warten(1);
    if (seite < 0) {
        // SpielSeite is a member so that Zurueck can change it while Warten runs inside this loop;
        // the loop's own step is then added to the changed value.
        for (SpielSeite = 0; weiter && SpielSeite < Show.seiten.size(); ++SpielSeite) {
            SpielSeite = qMax(0, SpielSeite);
            player.AnimPnl->Ausfuehren(SeitenBild(SpielSeite, g), EffektStil(Show.seiten[SpielSeite].effekt));
            ++GezeigteSeiten;
            weiter = Warten(Show.seiten[SpielSeite].zeit);
        }
    } else if (weiter && seite < Show.seiten.size()) {
        SpielSeite = seite;
        player.AnimPnl->Ausfuehren(SeitenBild(seite, g), EffektStil(Show.seiten[seite].effekt));
        ++GezeigteSeiten;
        weiter = Warten(Show.seiten[seite].zeit);
    }
    player.hide();
    Player = nullptr;
    Spielt = false;
    SeitenPnl->update();
    return weiter;
}

bool TShowForm::Warten(double sekunden) {
    WeiterFlag = false;
    // Counts in tenths of a second: 5 seconds are 50. A time of 0 gives a million ticks, more than
    // a day, which in practice means waiting for a click or key.
    Zaehler = sekunden == 0 ? 1000000 : int(std::lround(sekunden * 10));
    WarteTimer.start();
    QEventLoop schleife;
    QTimer pruefen;
    // Stop and WeiterFlag are plain members that send no signal, so a second timer looks at them
    // every 10 ms and ends the loop. They are also checked before the loop is entered, so that a
    // show already stopped does not wait at all.
    connect(&pruefen, &QTimer::timeout, &schleife, [&] {
        if (Stop || WeiterFlag)
            schleife.quit();
    });
    pruefen.start(10);
    if (!Stop && !WeiterFlag)
        schleife.exec();
    WarteTimer.stop();
    return !Stop;
}

// The flag is set on the tick that finds the counter at 0. Weiter uses this by setting it to 0,
// and the page then changes at the next tick.
void TShowForm::Tick() {
    if (Zaehler-- <= 0)
        WeiterFlag = true;
}

void TShowForm::Weiter() { Zaehler = 0; }

// Goes back two so that the loop's step forward lands one page earlier: from index 3 to 1 and then
// 2, from index 1 to -1 and then 0. On the first page nothing happens and its time runs on.
void TShowForm::Zurueck() {
    if (SpielSeite > 0) {
        SpielSeite -= 2;
        Zaehler = 0;
    }
}

void TShowForm::keyReleaseEvent(QKeyEvent* e) {
    // Delete deletes the selected node unless a text is being edited.
    QWidget* fokus = QApplication::focusWidget();
    // These fields use the Delete key for their own text. Without the test, correcting the page's
    // time could delete a page or an object.
    const bool textFeld = qobject_cast<QLineEdit*>(fokus) || qobject_cast<QPlainTextEdit*>(fokus) ||
                          qobject_cast<QTextEdit*>(fokus) || (qobject_cast<QComboBox*>(fokus) && qobject_cast<QComboBox*>(fokus)->isEditable());
    if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier && Modus != 4 && !textFeld) {
        KnotenLoeschen();
        e->accept();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

void TShowForm::closeEvent(QCloseEvent* e) {
    // While the show plays, ShowAbspielen is still running further up the call chain and uses this
    // form. Closing therefore just stops the show, and the form has to be closed again afterwards.
    if (Spielt) {
        Stop = true;
        e->ignore();
        return;
    }
    if (!beendet_ && Geaendert) {
        const int a = AskUser(QStringLiteral("Die aktuelle Auswertung vorher speichern?"), mtConfirmation, mbYes | mbNo | mbCancel);
        if (a == mrCancel || (a == mrYes && !ShowSpeichernUnter())) {
            e->ignore();
            return;
        }
    }
    // Runs once even if further close events follow, so the host is closed once and the main
    // program started once. It comes after the question about saving, because up to there the user
    // can still keep the window open.
    if (!beendet_) {
        beendet_ = true;
        Host.Schliessen(false);
        if (MitBefragung && !HauptprogrammStarten(ProgrammOrdner, BefragungsPfad))
            AskUser(QStringLiteral("Das Hauptprogramm orvanto4 konnte nicht gestartet werden."), mtWarning, mbOK);
    }
    e->accept();
    QDialog::closeEvent(e);
}
