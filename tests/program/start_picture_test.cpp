// The start picture speaks the player's language: with the catalogues of the
// language chosen from the settings the test runs under (LANG, one run for
// each setting, see CMakeLists.txt), the splash shows that language's logo.

#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "program/language.h"
#include "windows/splash_form.h"

namespace tambly {
namespace {

struct Setting {
    const char* lang;
    const char* logo;
};

const Setting kSettings[] = {
    {"en_US.UTF-8", ":/images/logo_en.png"},
    {"ru_RU.UTF-8", ":/images/logo.png"},
    {"C", ":/images/logo.png"},
    {"C.UTF-8", ":/images/logo.png"},
};

// No screen to read: the splash shows the bare logo.
struct NoScreen : ScreenGrabber {
    QPixmap Grab(const QRect&) override { return {}; }
};

TEST(StartPicture, IsInThePlayersLanguage) {
    const QByteArray lang = qgetenv("LANG");
    const Setting* setting = nullptr;
    for (const Setting& s : kSettings)
        if (lang == s.lang) setting = &s;
    ASSERT_NE(setting, nullptr) << "no logo expected for LANG=" << lang.toStdString();

    InstallCatalogues(PlayersLanguage());
    TForm2 splash(std::make_unique<NoScreen>());
    splash.Timer1Timer();  // the first tick shows the logo
    const QImage logo = QImage(QString::fromLatin1(setting->logo))
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(logo.isNull());
    EXPECT_TRUE(splash.Image1 == logo) << "LANG=" << setting->lang << ": not " << setting->logo;
}

}  // namespace
}  // namespace tambly
