#pragma once
// The records, About and Help windows side by side, for the tests that treat
// them alike: made over a main window, and shown as the menu shows them.

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>

#include "storage/app_paths.h"
#include "ui/dialogs.h"
#include "windows/about_form.h"
#include "windows/help_form.h"
#include "windows/records_form.h"

namespace tambly::testing {

enum class SecondaryWindow { Records, About, Help };

// The window over `main`; the records window keeps its file where `paths`
// says and reports through `boxes`.
inline std::unique_ptr<QWidget> MakeSecondaryWindow(SecondaryWindow which, const AppPaths& paths,
                                                    Dialogs& boxes, QWidget* main = nullptr) {
    switch (which) {
        case SecondaryWindow::Records:
            return std::make_unique<TForm3>(paths, boxes, main);
        case SecondaryWindow::About:
            return std::make_unique<TForm4>(main);
        case SecondaryWindow::Help:
            return std::make_unique<TForm5>(main);
    }
    return nullptr;
}

inline void ShowSecondaryWindow(SecondaryWindow which, QWidget* window) {
    switch (which) {
        case SecondaryWindow::Records:
            static_cast<TForm3*>(window)->ShowRecords();
            break;
        case SecondaryWindow::About:
            static_cast<TForm4*>(window)->ShowAbout();
            break;
        case SecondaryWindow::Help:
            static_cast<TForm5*>(window)->ShowHelp();
            break;
    }
}

inline const auto kEverySecondaryWindow =
    ::testing::Values(SecondaryWindow::Records, SecondaryWindow::About, SecondaryWindow::Help);

inline const char* NameOf(SecondaryWindow which) {
    constexpr const char* kNames[] = {"Records", "About", "Help"};
    return kNames[static_cast<int>(which)];
}
inline void PrintTo(SecondaryWindow which, std::ostream* os) {
    *os << NameOf(which);
}
inline std::string SecondaryWindowName(const ::testing::TestParamInfo<SecondaryWindow>& info) {
    return NameOf(info.param);
}

}  // namespace tambly::testing
