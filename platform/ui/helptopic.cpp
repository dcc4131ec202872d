// Help topic hook and the F1 key of every window.
#include "platform/ui/helptopic.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

constexpr char kThemaEigenschaft[] = "orvHilfeThema";

HelpHandler& handler() {
    static HelpHandler h;
    return h;
}

// F1 without modifiers opens the topic of the widget that has the key focus (the first to receive
// the key); the key is used up only where a topic exists.
class THilfeTaste : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || key->isAutoRepeat())
            return false;
        const int topic = HilfeThemaVon(static_cast<QWidget*>(watched));
        if (topic <= 0)
            return false;
        ShowHelpTopic(topic);
        return true;
    }
};

} // namespace

HelpHandler SetHelpHandler(HelpHandler h) {
    return std::exchange(handler(), std::move(h));
}

void ShowHelpTopic(int topic) {
    if (handler())
        handler()(topic);
}

void HilfeThemaSetzen(QWidget* widget, int topic) {
    if (widget)
        widget->setProperty(kThemaEigenschaft, topic > 0 ? QVariant(topic) : QVariant());
}

int HilfeThemaVon(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const int topic = w->property(kThemaEigenschaft).toInt();
        if (topic > 0)
            return topic;
        if (w->isWindow())
            break;
    }
    return 0;
}

void HilfeTasteEinrichten(QCoreApplication& app) {
    static QPointer<THilfeTaste> taste;
    if (!taste) {
        taste = new THilfeTaste(&app);
        app.installEventFilter(taste);
    }
}
