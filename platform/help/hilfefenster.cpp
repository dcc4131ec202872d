// The help viewer window on Qt's help engine.
#include "platform/help/hilfefenster.h"

#include "platform/help/hilfebrowser.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The topic the button "Startseite" opens: the overview of the suite.
constexpr int kStartThema = 1;

// The button belongs to `parent`, whose style also supplies the icon.
QToolButton* knopf(QWidget* parent, const QString& text, QStyle::StandardPixmap bild) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setIcon(parent->style()->standardIcon(bild));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// Topic 7 gives "thema.7". The text must match the id in the collection, or the topic counts as
// having no page.
QString HilfeThemaKennung(int topic) {
    return QStringLiteral("thema.%1").arg(topic);
}

// When several pages carry the id, the first one the engine names is taken.
QUrl HilfeThemaSeite(QHelpEngineCore& engine, int topic) {
    const QList<QHelpLink> links = engine.documentsForIdentifier(HilfeThemaKennung(topic));
    return links.isEmpty() ? QUrl() : links.first().url;
}

// Builds all widgets and connections before the collection is set up, so that a failure can still
// be shown in browser_ and no early signal is missed. Both early returns leave a window that can
// be shown, with bereit_ false.
THilfeFenster::THilfeFenster(const QString& sammlung, QWidget* parent)
    : QWidget(parent), engine_(new QHelpEngine(sammlung, this)) {
    setWindowTitle(QStringLiteral("Orvanto Hilfe"));
    // Chosen before setupData(), so that the engine works with QHelpFilterEngine from the start
    // instead of the older custom filters.
    engine_->setUsesFilterEngine(true);
    QHelpSearchEngine* suche =
        engine_->searchEngine(); // made before the set-up, which starts its index check

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* leiste = new QHBoxLayout;
    zurueckBtn_ = knopf(this, QStringLiteral("Zurück"), QStyle::SP_ArrowBack);
    vorBtn_ = knopf(this, QStringLiteral("Vorwärts"), QStyle::SP_ArrowForward);
    startBtn_ = knopf(this, QStringLiteral("Startseite"), QStyle::SP_DirHomeIcon);
    // The history is empty at first; from then on the signals backwardAvailable and
    // forwardAvailable switch the two buttons.
    zurueckBtn_->setEnabled(false);
    vorBtn_->setEnabled(false);
    leiste->addWidget(zurueckBtn_);
    leiste->addWidget(vorBtn_);
    leiste->addWidget(startBtn_);
    leiste->addStretch();
    layout->addLayout(leiste);

    auto* teiler = new QSplitter(Qt::Horizontal, this);
    reiter_ = new QTabWidget(teiler);
    browser_ = new THilfeBrowser(engine_, teiler);
    teiler->addWidget(reiter_);
    teiler->addWidget(browser_);
    // Index 1 is the page view: it takes the extra width when the window grows, while the tabs
    // keep theirs.
    teiler->setStretchFactor(1, 1);
    teiler->setSizes({260, 620});
    layout->addWidget(teiler, 1);

    // "Inhalt": the contents tree.
    QHelpContentWidget* inhalt = engine_->contentWidget();
    reiter_->addTab(inhalt, QStringLiteral("Inhalt"));
    connect(inhalt, &QHelpContentWidget::linkActivated, browser_,
            [this](const QUrl& url) { browser_->setSource(url); });
    // The contents are read in the background, so the tree may still be empty when the first page
    // is shown. Opening the top level and marking the page therefore wait for this signal.
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, this, [this, inhalt] {
        inhalt->expandToDepth(0);
        inhaltAbgleichen();
    });

    // "Index": the keywords, narrowed while typing.
    auto* indexSeite = new QWidget(reiter_);
    auto* il = new QVBoxLayout(indexSeite);
    il->addWidget(new QLabel(QStringLiteral("Suchbegriff:"), indexSeite));
    indexSuche_ = new QLineEdit(indexSeite);
    il->addWidget(indexSuche_);
    QHelpIndexWidget* index = engine_->indexWidget();
    il->addWidget(index, 1);
    reiter_->addTab(indexSeite, QStringLiteral("Index"));
    connect(indexSuche_, &QLineEdit::textChanged, index,
            [index](const QString& text) { index->filterIndices(text); });
    // Enter in the field opens the keyword that is current in the list, without a change of focus.
    connect(indexSuche_, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, browser_,
            [this](const QHelpLink& link, const QString&) { browser_->setSource(link.url); });
    // Comes instead of documentActivated when a keyword has more than one page; the first is
    // opened without asking the user to choose.
    connect(index, &QHelpIndexWidget::documentsActivated, browser_,
            [this](const QList<QHelpLink>& links, const QString&) {
                if (!links.isEmpty())
                    browser_->setSource(links.first().url);
            });

    // "Suche": full-text search over every page.
    auto* suchSeite = new QWidget(reiter_);
    auto* sl = new QVBoxLayout(suchSeite);
    sl->addWidget(suche->queryWidget());
    sl->addWidget(suche->resultWidget(), 1);
    reiter_->addTab(suchSeite, QStringLiteral("Suche"));
    // The query widget only reports that a search is wanted; its input has to be fetched and
    // handed to the engine here.
    connect(suche->queryWidget(), &QHelpSearchQueryWidget::search, suche,
            [suche] { suche->search(suche->queryWidget()->searchInput()); });
    connect(suche->resultWidget(), &QHelpSearchResultWidget::requestShowLink, browser_,
            [this](const QUrl& url) { browser_->setSource(url); });

    connect(zurueckBtn_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(vorBtn_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, zurueckBtn_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, vorBtn_, &QToolButton::setEnabled);
    // Goes past ThemaZeigen(), so thema_ keeps its number and ThemaGezeigt is not sent. Without a
    // page for the topic the view stays as it is.
    connect(startBtn_, &QToolButton::clicked, this, [this] {
        const QUrl start = HilfeThemaSeite(*engine_, kStartThema);
        if (!start.isEmpty())
            browser_->setSource(start);
    });
    // Links, tree, index, search and history all end in a change of source, so title and tree
    // follow from this one place.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        titelAnpassen();
        inhaltAbgleichen();
    });

    resize(900, 640);

    // Tested before setupData() because the help engine creates a collection file that does not
    // exist; the user would then see an empty help instead of this message.
    if (!QFileInfo::exists(sammlung)) {
        meldungZeigen(QStringLiteral("Die Hilfe wurde nicht gefunden: %1").arg(sammlung));
        return;
    }
    if (!engine_->setupData()) {
        meldungZeigen(QStringLiteral("Die Hilfe kann nicht gelesen werden: %1").arg(engine_->error()));
        return;
    }
    bereit_ = true;
}

// Brings the window to the front whether or not a page was found, so that a message is seen as
// well. The page is set before the window is shown.
bool THilfeFenster::ThemaZeigen(int topic) {
    // Keeps the number asked for, even when the topic turns out to have no page.
    thema_ = topic;
    const QUrl seite = bereit_ ? HilfeThemaSeite(*engine_, topic) : QUrl();
    if (seite.isEmpty()) {
        // While the collection is not ready, the constructor's message stays, since it names the
        // real cause.
        if (bereit_)
            meldungZeigen(QStringLiteral("Zum Hilfethema %1 gibt es keine Seite.").arg(topic));
    } else {
        browser_->setSource(seite);
    }
    // show() alone would leave a minimised window minimised. showNormal() also ends a maximised
    // state the window had before.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    // Sent only for a topic with a page, after the window is up, and with the address the browser
    // itself now reports.
    if (!seite.isEmpty())
        emit ThemaGezeigt(topic, browser_->source());
    return !seite.isEmpty();
}

QUrl THilfeFenster::Seite() const {
    return browser_->source();
}

void THilfeFenster::meldungZeigen(const QString& text) {
    // The text can hold a file path or an engine error, so it is escaped: a "<" or "&" in it
    // appears as written.
    browser_->setHtml(QStringLiteral("<h2>Orvanto Hilfe</h2><p>%1</p>").arg(text.toHtmlEscaped()));
    // setHtml() does not send sourceChanged, so titelAnpassen() does not run and the title of the
    // last page would stay.
    setWindowTitle(QStringLiteral("Orvanto Hilfe"));
}

void THilfeFenster::titelAnpassen() {
    // The title comes from the loaded document, so this must run after the page is set.
    const QString titel = browser_->documentTitle();
    setWindowTitle(titel.isEmpty() ? QStringLiteral("Orvanto Hilfe")
                                   : QStringLiteral("Orvanto Hilfe – %1").arg(titel));
}

// Marks the shown page in the contents tree.
void THilfeFenster::inhaltAbgleichen() {
    QHelpContentWidget* inhalt = engine_->contentWidget();
    QUrl ohneAnker = browser_->source();
    // For x.html#teil2 the tree is asked for x.html, so a jump within a page still finds its
    // entry.
    ohneAnker.setFragment(QString());
    const QModelIndex i = inhalt->indexOf(ohneAnker);
    // Moves only the mark; linkActivated is not sent, so the page is not loaded again. A page
    // without an entry leaves the last mark standing.
    if (i.isValid())
        inhalt->setCurrentIndex(i);
}
