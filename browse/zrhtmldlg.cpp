// HTML message dialog of the document viewer.
#include "browse/zrhtmldlg.h"

#include "browse/core/dokumentliste.h"
#include "common/base/textfile.h"
#include "platform/browser/browserview.h"
#include "platform/ui/modalresponder.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Buttons start hidden. SetMsgDlgButtons shows the ones asked for, and KnoepfePlatzieren places
// them by hand.
QPushButton* knopf(QWidget* eltern, const QString& text) {
    auto* b = new QPushButton(text, eltern);
    b->setFixedSize(113, 25);
    b->setFlat(true);
    b->hide();
    return b;
}

} // namespace

TZRHtmlDlg_CR::TZRHtmlDlg_CR(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // This cap also holds for the width passed to ZRHtmlMessageDlg: a request for 1600 gives 1400.
    setMaximumWidth(1400);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));
    setPalette(pal);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(13);
    setFont(schrift);

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    auto* oben = new QWidget(this);
    oben->setFixedHeight(35);
    auto* ol = new QHBoxLayout(oben);
    ol->setContentsMargins(5, 5, 5, 5);
    BackBtn = new QPushButton(QStringLiteral("Übersicht"), oben);
    Label1 = new QLabel(QStringLiteral("---"), oben);
    ol->addWidget(BackBtn);
    ol->addWidget(Label1, 1);
    haupt->addWidget(oben);
    Ueberschrift = new QLabel(QStringLiteral("Die Anleitungen liegen als PDF-Dateien bereit.   "), this);
    Ueberschrift->setContentsMargins(5, 2, 5, 2);
    haupt->addWidget(Ueberschrift);
    Seitenbereich = new QWidget(this);
    Seitenbereich->setObjectName(QStringLiteral("Seitenbereich"));
    auto* sl = new QVBoxLayout(Seitenbereich);
    sl->setContentsMargins(5, 5, 5, 5);
    // The filter lets eventFilter see clicks and size changes of the page area without a widget
    // class of its own.
    Seitenbereich->installEventFilter(this);
    haupt->addWidget(Seitenbereich, 1);
    Unten = new QWidget(this);
    // This strip has no layout, so its buttons stay where KnoepfePlatzieren puts them.
    Unten->setFixedHeight(30);
    OKBtn = knopf(Unten, QStringLiteral("&OK"));
    YesBtn = knopf(Unten, QStringLiteral("&Ja"));
    NoBtn = knopf(Unten, QStringLiteral("&Nein"));
    CancelBtn = knopf(Unten, QStringLiteral("&Abbruch"));
    haupt->addWidget(Unten);

    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(YesBtn, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(NoBtn, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(BackBtn, &QPushButton::clicked, this, &TZRHtmlDlg_CR::BackBtnClick);

    // FormCreate: a quarter down, centred
    resize(1000, 720);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        // With 1920 x 1080 available and a window of 1000 x 720 this gives x = 460 and y = 90. It
        // is only a starting place: resizeEvent sets y anew and showEvent applies userposition.
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 4);
    }
}

TZRHtmlDlg_CR::~TZRHtmlDlg_CR() = default;

// Puts the fragment into the template, writes the result to message.htm and makes that file the
// start page. The template name must be set before. On failure it returns false and leaves
// navStart_ as it was; `fehler` may be null.
bool TZRHtmlDlg_CR::SetMsgDlgMsg(const QString& fragment, QString* fehler) {
    QString vorlage;
    QString grund;
    if (!ReadTextFile(templatefile_, vorlage, &grund)) {
        if (fehler)
            *fehler = QStringLiteral("Die Seitenvorlage %1 kann nicht gelesen werden.\r\n%2").arg(templatefile_, grund);
        return false;
    }
    if (!ordner_.isValid()) {
        if (fehler)
            *fehler = QStringLiteral("Der temporäre Ordner kann nicht angelegt werden.");
        return false;
    }
    const QString seite = PlatzhalterErsetzen(vorlage, {{QStringLiteral("{--inhalt--}"), fragment}});
    const QString datei = ordner_.filePath(QStringLiteral("message.htm"));
    if (!WriteFileAtomically(datei, seite.toUtf8(), fehler))
        return false;
    navStart_ = datei;
    // Before the first show there is no browser yet, and showEvent loads the page itself.
    // Afterwards a new message has to be loaded from here.
    if (Chromium1)
        QTimer::singleShot(0, this, &TZRHtmlDlg_CR::BackBtnClick);
    return true;
}

void TZRHtmlDlg_CR::SetMsgDlgType(TMsgDlgType typ) {
    switch (typ) {
    case mtWarning: setWindowTitle(QStringLiteral("Warnung")); break;
    case mtError: setWindowTitle(QStringLiteral("Fehler")); break;
    case mtInformation: setWindowTitle(QStringLiteral("Information")); break;
    case mtConfirmation: setWindowTitle(QStringLiteral("Bestätigung")); break;
    case mtCustom: setWindowTitle(QStringLiteral("Meldung")); break;
    }
}

void TZRHtmlDlg_CR::SetMsgDlgButtons(TMsgDlgButtons knoepfe) {
    // Kept because KnoepfePlatzieren needs the set again at every resize.
    knoepfe_ = knoepfe;
    OKBtn->setVisible(knoepfe & mbOK);
    YesBtn->setVisible(knoepfe & mbYes);
    NoBtn->setVisible(knoepfe & mbNo);
    CancelBtn->setVisible(knoepfe & mbCancel);
    KnoepfePlatzieren();
}

// The height is in pixels. The buttons keep their fixed 113 x 25, so a large font does not widen
// them.
void TZRHtmlDlg_CR::SetFontHeight(int hoehe) {
    QFont f = font();
    f.setPixelSize(hoehe);
    setFont(f);
}

// Centres the visible buttons in the strip. At a width of 1000 the middle is 500: three buttons
// start at 327, 444 and 560, a pair at 385 and 502, OK alone at 444. The set of three is tested
// first, since it would also match the test for Yes and No.
void TZRHtmlDlg_CR::KnoepfePlatzieren() {
    const int m = Unten->width() / 2;
    const int y = (Unten->height() - OKBtn->height()) / 2;
    const int bw = OKBtn->width();
    const bool ok = knoepfe_ & mbOK, ja = knoepfe_ & mbYes, nein = knoepfe_ & mbNo, abbruch = knoepfe_ & mbCancel;
    if (ja && nein && abbruch) {
        YesBtn->move(m - bw - bw / 2 - 4, y);
        NoBtn->move(m - bw / 2, y);
        CancelBtn->move(m + bw / 2 + 4, y);
    } else if (ja && nein) {
        YesBtn->move(m - bw - 2, y);
        NoBtn->move(m + 2, y);
    } else if (ok && abbruch) {
        OKBtn->move(m - bw - 2, y);
        CancelBtn->move(m + 2, y);
    } else if (ok) {
        OKBtn->move(m - bw / 2, y);
    }
}

// Returns to the message page from wherever the user has browsed. Does nothing until both the
// browser and the page file exist, so it can be queued early.
void TZRHtmlDlg_CR::BackBtnClick() {
    if (Chromium1 && !navStart_.isEmpty())
        Chromium1->Navigate(QUrl::fromLocalFile(navStart_).toString());
}

void TZRHtmlDlg_CR::TitelZeigen(const QString& titel) {
    // A title with "xxx" anywhere in it is replaced by the same word that the back button carries.
    Label1->setText(titel.contains(QLatin1String("xxx")) ? QStringLiteral("Übersicht") : titel);
}

void TZRHtmlDlg_CR::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The browser is made once, at the first show; later shows keep it and the page it holds.
    if (!Chromium1) {
        Chromium1 = new TBrowserView(Seitenbereich);
        Chromium1->PdfAnzeigen(true);
        Seitenbereich->layout()->addWidget(Chromium1);
        connect(Chromium1, &TBrowserView::TitelGeaendert, this, &TZRHtmlDlg_CR::TitelZeigen);
        QTimer::singleShot(0, this, &TZRHtmlDlg_CR::BackBtnClick);
    }
    // A y of -1 means that no position was asked for; x is not tested.
    if (userposition.y() != -1) {
        // kept on the screen that holds the point (or the first one)
        const QScreen* s = QGuiApplication::screenAt(userposition + QPoint(1, 1));
        if (!s)
            s = QGuiApplication::primaryScreen();
        QPoint p = userposition;
        if (s) {
            const QRect r = s->availableGeometry();
            // Keeps the window inside the screen: with 1920 pixels from 0 and a width of 1000, x =
            // 1500 becomes 919. The qMax keeps the upper bound from falling below the lower one
            // when the window is larger than the screen, which then starts at its left or top
            // edge.
            p.setX(qBound(r.left(), p.x(), qMax(r.left(), r.right() - width())));
            p.setY(qBound(r.top(), p.y(), qMax(r.top(), r.bottom() - height())));
        }
        move(p);
    }
}

void TZRHtmlDlg_CR::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    KnoepfePlatzieren();
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect r = s->geometry();
        // Each resize keeps x but sets y anew: 20 below the screen's top, or 0 when the height
        // comes within 50 of the screen's. On a screen 1080 high, the change comes above 1030.
        move(x(), r.top() + (height() > r.height() - 50 ? 0 : 20));
    }
}

bool TZRHtmlDlg_CR::eventFilter(QObject* o, QEvent* e) {
    // A click that reaches the area itself, such as on the 5-pixel margin around the browser,
    // closes the dialog as cancelled, even if no Cancel button is shown.
    if (o == Seitenbereich && e->type() == QEvent::MouseButtonRelease) {
        done(mrCancel);
        return true;
    }
    // Queued so that the layout can finish first; the strip below may still have its old width at
    // this moment.
    if (o == Seitenbereich && e->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &TZRHtmlDlg_CR::KnoepfePlatzieren);
    return QDialog::eventFilter(o, e);
}

// Shows the message modally and returns RunModal's result, or mrNone after an error box when the
// page cannot be built. The template is set before the message because SetMsgDlgMsg reads it. An
// `oben` of -1 leaves the placing to the dialog.
int ZRHtmlMessageDlg(const QString& nachricht, TMsgDlgType typ, TMsgDlgButtons knoepfe, int links, int oben,
                     int breite, int hoehe, const QString& vorlage) {
    TZRHtmlDlg_CR dlg;
    dlg.SetTemplatefile(vorlage);
    dlg.SetMsgDlgType(typ);
    QString fehler;
    if (!dlg.SetMsgDlgMsg(nachricht, &fehler)) {
        AskUser(fehler, mtError, mbOK);
        return mrNone;
    }
    dlg.SetMsgDlgButtons(knoepfe);
    dlg.resize(breite, hoehe);
    dlg.userposition = QPoint(links, oben);
    return RunModal(&dlg);
}
