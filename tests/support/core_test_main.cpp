// GoogleTest main for core tests: a QCoreApplication and a private home folder exist for the
// whole run.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "testhome.h"

int main(int argc, char** argv) {
    const auto home = IsolateHome();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
