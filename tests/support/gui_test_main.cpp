// GoogleTest main for GUI tests: a QApplication on the offscreen platform unless the caller
// chose another platform, with a private home folder for the whole run.
#include <QApplication>
#include <gtest/gtest.h>

#include "testhome.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto home = IsolateHome();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
