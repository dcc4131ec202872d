// Path labels that are cut at their window's edge instead of widening it.
#include "common/controls/pfadlabel.h"

#include <QLabel>
#include <QSizePolicy>

void PfadLabel(QLabel* label, const QString& text) {
    QSizePolicy politik = label->sizePolicy();
    politik.setHorizontalPolicy(QSizePolicy::Ignored);
    label->setSizePolicy(politik);
    label->setText(text);
    label->setToolTip(text);
}
