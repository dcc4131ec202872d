// Numbers in the user's number format.
#include "common/controls/localnumber.h"

#include <QLocale>

namespace {
QLocale userLocale() {
    QLocale locale;
    // One option acts on writing, the other on reading: with a German locale 1234.5 is written as
    // "1234,5", and "1.234,5" is refused.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}
} // namespace

QString FloatToStrLocal(double value) {
    return userLocale().toString(value, 'g', 15);
}

bool StrToFloatLocal(const QString& text, double* value) {
    bool ok = false;
    const double v = userLocale().toDouble(text.trimmed(), &ok);
    // After a failed read the caller's variable keeps its old value.
    if (ok && value)
        *value = v;
    return ok;
}
