// The suite's file dialogs as a user under LANG=C meets them: the list shows sizes and dates in the
// program's locale (German), not the system's English month names, and each column is as wide as
// its texts ("Verzeichnis" stands whole); the prompts of the suite and a file dialog a program makes
// itself alike.
#include "platform/locale/programmlocale.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/programstart.h"
#include "tempdir.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>

namespace {

class DateiDialog : public TempDirTest {
protected:
    void SetUp() override {
        ProgrammStartEinrichten(*qApp);
        datei_ = writeFile("umfrage.qdf", QByteArray(2048, 'x'));
        QFile f(datei_);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(geaendert_, QFileDevice::FileModificationTime));
        f.close();
        ASSERT_TRUE(QDir(path()).mkdir(QStringLiteral("ordner")));
    }

    // Checks the list of the file dialog `d` once it shows the test folder's two entries.
    void listePruefen(QDialog* d) {
        auto* dialog = qobject_cast<QFileDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        auto* liste = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(liste, nullptr);
        QAbstractItemModel* m = liste->model();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m->rowCount(liste->rootIndex()) == 2; }, 60000));
        geprueft_ = true;
        QStringList zeilen;
        for (int z = 0; z < 2; ++z) {
            QStringList zellen;
            for (int s = 0; s < 4; ++s)
                zellen << m->index(z, s, liste->rootIndex()).data().toString();
            zeilen << zellen.join(QLatin1Char('|'));
        }
        const QLocale de = ProgrammLocale();
        const QString datei = QStringLiteral("umfrage.qdf|") + de.formattedDataSize(2048);
        const QStringList treffer = zeilen.filter(datei);
        ASSERT_EQ(treffer.size(), 1) << zeilen.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(treffer.first().endsWith(de.toString(geaendert_, QLocale::ShortFormat)))
            << treffer.first().toStdString();
        EXPECT_FALSE(treffer.first().contains(QStringLiteral("Dec"))) << treffer.first().toStdString();
        // Every column but the name holds what it shows.
        liste->resize(900, 300);
        QCoreApplication::processEvents();
        for (int s = 1; s < 4; ++s)
            EXPECT_GE(liste->columnWidth(s), static_cast<QAbstractItemView*>(liste)->sizeHintForColumn(s))
                << m->headerData(s, Qt::Horizontal).toString().toStdString() << ": " << zeilen.join(QLatin1Char('\n')).toStdString();
    }

    QString datei_;
    const QDateTime geaendert_{QDate(2026, 12, 3), QTime(14, 5)};
    bool geprueft_ = false;
};

TEST_F(DateiDialog, ThePromptsListFilesInTheProgramsLocaleWithWholeColumns) {
    ScopedModalResponder antwort([&](QDialog* d) {
        listePruefen(d);
        return 2;
    });
    PromptOpenFileName(nullptr, QStringLiteral("Befragung öffnen"), path(), QStringLiteral("Alle (*)"));
    EXPECT_TRUE(geprueft_);
}

TEST_F(DateiDialog, AFileDialogAProgramMakesItselfListsTheSame) {
    ScopedModalResponder antwort([&](QDialog* d) {
        listePruefen(d);
        return 2;
    });
    QFileDialog dialog(nullptr, QStringLiteral("Grafiken öffnen"), path());
    RunModal(&dialog);
    EXPECT_TRUE(geprueft_);
}

} // namespace
