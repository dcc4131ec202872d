// Fixture that gives every test its own empty temporary folder, removed afterwards.
#pragma once
#include <QString>
#include <QStringList>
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

// Every entry below `folder` (files and folders, hidden ones too) by its relative path, sorted: to
// show that a failed operation left nothing behind.
QStringList OrdnerInhalt(const QString& folder);
// The rights (mode & 07777) of the folder `ordner`, looked at without following a link; -1 where no
// folder stands under that name.
int OrdnerRechte(const QString& ordner);
