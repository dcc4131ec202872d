// A wizard page's progress bar as the progress of a copy.
#include "main/hub/kopierfortschritt.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

TSeitenFortschritt::TSeitenFortschritt(QProgressBar* balken, QLabel* text)
    : balken_(balken), text_(text), vorher_(CurrentProgress()) {
    SetProgress(this);
}

TSeitenFortschritt::~TSeitenFortschritt() {
    SetProgress(vorher_);
}

void TSeitenFortschritt::begin(const QString& caption, qint64 total) {
    // The outermost piece of work sets the range; inner ones report within it.
    if (tiefe_++ > 0)
        return;
    gesamt_ = total;
    balken_->setRange(0, 1000);
    balken_->setValue(0);
    if (text_ && !caption.isEmpty())
        text_->setText(caption);
}

void TSeitenFortschritt::step(qint64 done, const QString& caption) {
    if (gesamt_ > 0)
        balken_->setValue(int(qMin<qint64>(1000, done * 1000 / gesamt_)));
    if (text_ && !caption.isEmpty())
        text_->setText(caption);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
