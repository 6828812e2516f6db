#pragma once
// The main window over a temporary current directory that holds the game's
// "Data" folder, its boxes answered by FakeDialogs into `dialogs`.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "tests/support/fake_dialogs.h"
#include "tests/support/find_control.h"
#include "ui/main_window.h"

namespace tambly::testing {

class MainWindowFixture : public ::testing::Test {
  protected:
    // Makes Data, and Data/Sound with an empty file for each of `cues`, then
    // the window (hidden) playing through `audio`.
    void MakeWindow(std::unique_ptr<AudioOutput> audio,
                    std::initializer_list<const char*> cues = {}) {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data")));
        if (cues.size() > 0) {
            ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data/Sound")));
        }
        for (const char* cue : cues) {
            QFile f(dir.filePath(QStringLiteral("Data/Sound/%1.wav").arg(QLatin1String(cue))));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        QDir::setCurrent(dir.path());
        form = std::make_unique<TForm1>(dir.filePath(QStringLiteral("kelvor.ini")),
                                        std::move(audio), std::make_unique<FakeDialogs>(dialogs));
    }

    void TearDown() override {
        dialogs.answer = false;
        form.reset();
        QDir::setCurrent(oldCwd);
    }

    template <class T>
    T* Control(const char* name) const {
        return Find<T>(*form, name);
    }

    QTemporaryDir dir;
    QString oldCwd = QDir::currentPath();
    DialogLog dialogs;
    std::unique_ptr<TForm1> form;
};

}  // namespace tambly::testing
