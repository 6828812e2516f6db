#pragma once
// The main window of a portable copy in a temporary folder that holds the
// game's "Data" folder, its boxes answered by FakeDialogs into `dialogs`:
// hidden, or shown on the screen at its stored (here: default) size for tests
// that look at what it draws.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "tests/support/find_control.h"
#include "tests/support/game_window.h"
#include "tests/support/qt_printers.h"
#include "ui/board_painter.h"
#include "ui/board_view.h"

namespace tambly::testing {

class MainWindowFixture : public ::testing::Test {
  protected:
    // Makes Data, and Data/Sound with an empty file for each of `cues`, then
    // the window (hidden) playing through `audio`.
    void MakeWindow(std::unique_ptr<AudioOutput> audio = std::make_unique<SilentOutput>(),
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
        game_ = std::make_unique<GameWindow>(dir.path(), dialogs, std::move(audio));
        form = &game_->form;
    }

    // The window, silent, shown and exposed.
    void MakeShownWindow() {
        MakeWindow();
        if (::testing::Test::HasFatalFailure()) return;
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    void TearDown() override {
        dialogs.answer = false;
        form = nullptr;
        game_.reset();
    }

    template <class T>
    T* Control(const char* name) const {
        return Find<T>(*form, name);
    }

    GameSession& Session() { return game_->session; }
    Game& Rules() { return game_->session.Rules(); }
    // The art the board is painted with, at the screen's ratio.
    const BoardArt& Art() const { return Control<BoardView>("Image2")->Art(); }
    // The logical rectangle `area` of the board as it is painted, in device pixels.
    QImage BoardPixels(QRect area) const { return BoardImage(game_->session.Scene(), Art(), area); }
    // A file of the portable copy, such as "Data/digigts.sav".
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    DialogLog dialogs;
    TForm1* form = nullptr;

  private:
    std::unique_ptr<GameWindow> game_;
};

}  // namespace tambly::testing
