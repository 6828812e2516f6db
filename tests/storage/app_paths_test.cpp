// Where the game's files are in the two layouts: a program folder with
// ../share/tambly beside it is installed, any other is portable.

#include "storage/app_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>

#include "test_files.h"

namespace tambly {
namespace {

// Sets or unsets an environment variable for one test and restores it after.
class EnvGuard {
  public:
    EnvGuard(const char* name, const std::optional<QString>& value)
        : name_(name),
          saved_(qEnvironmentVariableIsSet(name) ? std::optional(qEnvironmentVariable(name))
                                                 : std::nullopt) {
        if (value) {
            qputenv(name_, value->toLocal8Bit());
        } else {
            qunsetenv(name_);
        }
    }
    ~EnvGuard() {
        if (saved_) {
            qputenv(name_, saved_->toLocal8Bit());
        } else {
            qunsetenv(name_);
        }
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

  private:
    const char* name_;
    std::optional<QString> saved_;
};

class AppPathsTest : public ::testing::Test {
  protected:
    // <tmp>/<root>/games, and with data: <tmp>/<root>/share/tambly/Sound.
    QString Tree(const QString& root, bool withData) {
        const QString games = dir_.filePath(root + "/games");
        EXPECT_TRUE(QDir().mkpath(games));
        if (withData) {
            EXPECT_TRUE(QDir().mkpath(dir_.filePath(root + "/share/tambly/Sound")));
        }
        return games;
    }
    QString Path(const QString& relative) const { return dir_.filePath(relative); }

    QTemporaryDir dir_;
};

struct LayoutCase {
    const char* name;
    const char* made;  // what lies at <root>/share/tambly: "", "folder" or "file"
    bool installed;
};

class LayoutTest : public AppPathsTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, OnlyTheGamesOwnDataFolderMeansInstalled) {
    const QString games = Tree("usr", false);
    const QString share = Path("usr/share");
    ASSERT_TRUE(QDir().mkpath(share));
    const QString made = QString::fromLatin1(GetParam().made);
    if (made == "folder") {
        ASSERT_TRUE(QDir(share).mkdir("tambly"));
    } else if (made == "file") {
        test::WriteBytes(share + "/tambly", "x");
    }
    EXPECT_EQ(AppPaths(games).Installed(), GetParam().installed);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest,
                         ::testing::Values(LayoutCase{"NoDataFolder", "", false},
                                           LayoutCase{"DataFolder", "folder", true},
                                           LayoutCase{"FileInItsPlace", "file", false}),
                         test::CaseName());

TEST_F(AppPathsTest, PortablePathsAreThoseOfTheSourceFolder) {
    const QString program = Tree("portable", false);
    const AppPaths paths(program);
    EXPECT_EQ(paths.File(GameFile::SavedGame), "Data/digigts.sav");
    EXPECT_EQ(paths.File(GameFile::Records), "Data/champions.sav");
    EXPECT_EQ(paths.File(GameFile::Settings), program + "/kelvor.ini");
    const test::CurrentDirGuard cwd(Path("portable"));
    EXPECT_EQ(paths.SoundCue("write"), QDir::current().filePath("Data/Sound/write.wav"));
}

TEST_F(AppPathsTest, PortableNeverCreatesData) {
    const AppPaths paths(Tree("portable", false));
    const test::CurrentDirGuard cwd(Path("portable"));
    QString error;
    for (const GameFile file : {GameFile::SavedGame, GameFile::Records, GameFile::Settings})
        EXPECT_TRUE(paths.MakeFolderFor(file, &error));
    EXPECT_FALSE(QFileInfo::exists(Path("portable/Data")));
}

TEST_F(AppPathsTest, InstalledPathsFollowTheXdgFoldersExactly) {
    const EnvGuard data("XDG_DATA_HOME", Path("xdg/data"));
    const EnvGuard config("XDG_CONFIG_HOME", Path("xdg/config"));
    const AppPaths paths(Tree("usr", true));
    EXPECT_EQ(paths.File(GameFile::SavedGame), Path("xdg/data/tambly/digigts.sav"));
    EXPECT_EQ(paths.File(GameFile::Records), Path("xdg/data/tambly/champions.sav"));
    EXPECT_EQ(paths.File(GameFile::Settings), Path("xdg/config/tambly/kelvor.ini"));
}

TEST_F(AppPathsTest, InstalledWithoutXdgVariablesUsesTheHomeFolder) {
    const EnvGuard data("XDG_DATA_HOME", std::nullopt);
    const EnvGuard config("XDG_CONFIG_HOME", std::nullopt);
    const EnvGuard home("HOME", Path("home"));
    const AppPaths paths(Tree("usr", true));
    EXPECT_EQ(paths.File(GameFile::SavedGame), Path("home/.local/share/tambly/digigts.sav"));
    EXPECT_EQ(paths.File(GameFile::Records), Path("home/.local/share/tambly/champions.sav"));
    EXPECT_EQ(paths.File(GameFile::Settings), Path("home/.config/tambly/kelvor.ini"));
}

TEST_F(AppPathsTest,
       InstalledSoundsComeFromTheTreeWhereverItWasMovedAndWhateverTheCurrentDirectory) {
    for (const QString root : {"usr", "moved/elsewhere"}) {
        const AppPaths paths(Tree(root, true));
        ASSERT_TRUE(QDir().mkpath(Path("cwd/Data/Sound")));
        const test::CurrentDirGuard cwd(Path("cwd"));
        EXPECT_EQ(paths.SoundCue("Destroy"), Path(root + "/share/tambly/Sound/Destroy.wav"));
    }
}

TEST_F(AppPathsTest, InstalledMakesThePlayersFoldersOnFirstWrite) {
    const EnvGuard data("XDG_DATA_HOME", Path("new/data"));
    const EnvGuard config("XDG_CONFIG_HOME", Path("new/config"));
    const AppPaths paths(Tree("usr", true));
    EXPECT_FALSE(QFileInfo::exists(Path("new")));
    QString error;
    ASSERT_TRUE(paths.MakeFolderFor(GameFile::SavedGame, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(Path("new/data/tambly")).isDir());
    EXPECT_FALSE(QFileInfo::exists(Path("new/config")));
    ASSERT_TRUE(paths.MakeFolderFor(GameFile::Settings, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(Path("new/config/tambly")).isDir());
    // A second time finds them there.
    EXPECT_TRUE(paths.MakeFolderFor(GameFile::Records, &error)) << error.toStdString();
}

TEST_F(AppPathsTest, AFolderThatCannotBeMadeIsAnErrorInRussianNamingIt) {
    test::WriteBytes(Path("blocked"), "a file where a folder should be");
    const EnvGuard data("XDG_DATA_HOME", Path("blocked/data"));
    const AppPaths paths(Tree("usr", true));
    QString error;
    EXPECT_FALSE(paths.MakeFolderFor(GameFile::SavedGame, &error));
    const QString start =
        QStringLiteral("Не удалось создать папку «%1»: ").arg(Path("blocked/data/tambly"));
    EXPECT_TRUE(error.startsWith(start)) << error.toStdString();
    // The reason is ours, not the system's English.
    const QString reason = error.mid(start.size());
    EXPECT_TRUE(reason.contains(QRegularExpression(QStringLiteral("^[а-яё]"))))
        << error.toStdString();
}

}  // namespace
}  // namespace tambly
