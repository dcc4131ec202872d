// Fixture that gives every test its own empty temporary folder, removed afterwards.
#pragma once
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TempDirTest : public ::testing::Test {
protected:
    // Absolute path of `name` inside the test's folder (the folder itself for an empty name).
    QString path(const QString& name = {}) const;
    // Writes `bytes` to `name` inside the folder and returns its absolute path.
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    // Reads a whole file; empty when it cannot be read.
    static QByteArray readFile(const QString& absPath);

    QTemporaryDir dir_;
};
