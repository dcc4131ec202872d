// Fixture for the control tests: German number format, and any Qt warning while a test runs makes
// it fail (controls must render and work without warnings).
#pragma once
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        warnings().clear();
        previous_ = qInstallMessageHandler(&ControlsTest::handler);
    }
    void TearDown() override {
        qInstallMessageHandler(previous_);
        EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join('\n'));
        QLocale::setDefault(QLocale::c());
    }
    static QStringList& warnings() {
        static QStringList list;
        return list;
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            warnings().append(msg);
    }
    QtMessageHandler previous_ = nullptr;
};
