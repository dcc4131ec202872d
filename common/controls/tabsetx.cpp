// Tab set with page references.
#include "common/controls/tabsetx.h"

TTabSetX::TTabSetX(QWidget* parent) : QTabBar(parent) {}
