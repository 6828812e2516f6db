// Where the game's files are in the two layouts: a program folder with
// ../share/tambly beside it, which nobody but root and the player can have made
// or changed, is installed; any other is portable.

#include "storage/app_paths.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "storage/file_io.h"
#include "test_files.h"
#include "tests/support/env_guard.h"
#include "tests/support/other_user.h"

namespace tambly {
namespace {

using testing::EnvGuard;

class AppPathsTest : public ::testing::Test {
  protected:
    // <tmp>/<root>/games, and with data: <tmp>/<root>/share/tambly/Sound.
    // Every folder 0755 whatever the umask: a group-writable folder would not
    // count as the player's alone.
    QString Tree(const QString& root, bool withData) {
        const QString games = dir_.filePath(root + "/games");
        MakeFolders(games);
        if (withData) MakeFolders(dir_.filePath(root + "/share/tambly/Sound"));
        return games;
    }
    void MakeFolders(const QString& path) {
        EXPECT_TRUE(QDir().mkpath(path));
        for (QString folder = path; folder.startsWith(dir_.path() + '/');
             folder = QFileInfo(folder).path()) {
            EXPECT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
        }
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
    EXPECT_EQ(AppPaths(games, Path("cwd")).Installed(), GetParam().installed);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest,
                         ::testing::Values(LayoutCase{"NoDataFolder", "", false},
                                           LayoutCase{"DataFolder", "folder", true},
                                           LayoutCase{"FileInItsPlace", "file", false}),
                         test::CaseName());

TEST_F(AppPathsTest, PortablePathsAreThoseOfTheSourceFolder) {
    const QString program = Tree("portable", false);
    const AppPaths paths(program, Path("start"));
    EXPECT_EQ(paths.File(GameFile::SavedGame), Path("start/Data/digigts.sav"));
    EXPECT_EQ(paths.File(GameFile::Records), Path("start/Data/champions.sav"));
    EXPECT_EQ(paths.File(GameFile::Settings), program + "/kelvor.ini");
    EXPECT_EQ(paths.SoundCue("write"), Path("start/Data/Sound/write.wav"));
}

// Without a folder for it, "Data" is the current directory's, named as the
// player knows it; the settings stay beside the program wherever that is.
TEST_F(AppPathsTest, PortablePathsWithoutAFolderAreRelative) {
    const QString program = Tree("portable", false);
    const AppPaths paths(program);
    EXPECT_EQ(paths.File(GameFile::SavedGame), "Data/digigts.sav");
    EXPECT_EQ(paths.File(GameFile::Records), "Data/champions.sav");
    EXPECT_EQ(paths.File(GameFile::Settings), program + "/kelvor.ini");
    const test::CurrentDirGuard cwd(Path("portable"));
    EXPECT_EQ(paths.SoundCue("write"), QDir::current().filePath("Data/Sound/write.wav"));
}

TEST_F(AppPathsTest, PortableNeverCreatesData) {
    const AppPaths paths(Tree("portable", false), Path("portable"));
    QString error;
    for (const GameFile file : {GameFile::SavedGame, GameFile::Records, GameFile::Settings})
        EXPECT_TRUE(paths.MakeFolderFor(file, &error));
    EXPECT_FALSE(QFileInfo::exists(Path("portable/Data")));
}

TEST_F(AppPathsTest, InstalledPathsFollowTheXdgFoldersExactly) {
    const EnvGuard data("XDG_DATA_HOME", Path("xdg/data"));
    const EnvGuard config("XDG_CONFIG_HOME", Path("xdg/config"));
    const AppPaths paths(Tree("usr", true), Path("cwd"));
    EXPECT_EQ(paths.File(GameFile::SavedGame), Path("xdg/data/tambly/digigts.sav"));
    EXPECT_EQ(paths.File(GameFile::Records), Path("xdg/data/tambly/champions.sav"));
    EXPECT_EQ(paths.File(GameFile::Settings), Path("xdg/config/tambly/kelvor.ini"));
}

TEST_F(AppPathsTest, InstalledWithoutXdgVariablesUsesTheHomeFolder) {
    const EnvGuard data("XDG_DATA_HOME", std::nullopt);
    const EnvGuard config("XDG_CONFIG_HOME", std::nullopt);
    const EnvGuard home("HOME", Path("home"));
    const AppPaths paths(Tree("usr", true), Path("cwd"));
    EXPECT_EQ(paths.File(GameFile::SavedGame), Path("home/.local/share/tambly/digigts.sav"));
    EXPECT_EQ(paths.File(GameFile::Records), Path("home/.local/share/tambly/champions.sav"));
    EXPECT_EQ(paths.File(GameFile::Settings), Path("home/.config/tambly/kelvor.ini"));
}

TEST_F(AppPathsTest,
       InstalledSoundsComeFromTheTreeWhereverItWasMovedAndWhateverTheCurrentDirectory) {
    for (const QString root : {"usr", "moved/elsewhere"}) {
        const AppPaths paths(Tree(root, true), Path("cwd"));
        ASSERT_TRUE(QDir().mkpath(Path("cwd/Data/Sound")));
        EXPECT_EQ(paths.SoundCue("Destroy"), Path(root + "/share/tambly/Sound/Destroy.wav"));
    }
}

TEST_F(AppPathsTest, InstalledMakesThePlayersFoldersOnFirstWrite) {
    const EnvGuard data("XDG_DATA_HOME", Path("new/data"));
    const EnvGuard config("XDG_CONFIG_HOME", Path("new/config"));
    const AppPaths paths(Tree("usr", true), Path("cwd"));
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

// Under a umask that opens new folders to the group, the game's own folder is
// still made so that the game will write into it.
TEST_F(AppPathsTest, InstalledFoldersMadeUnderAnOpenUmaskAreThePlayersAlone) {
    const EnvGuard data("XDG_DATA_HOME", Path("new/data"));
    const AppPaths paths(Tree("usr", true), Path("cwd"));
    const mode_t saved = umask(002);
    QString error;
    const bool made = paths.MakeFolderFor(GameFile::SavedGame, &error);
    umask(saved);
    ASSERT_TRUE(made) << error.toStdString();
    EXPECT_EQ(
        QFileInfo(Path("new/data/tambly")).permissions() & (QFile::WriteGroup | QFile::WriteOther),
        0);
    EXPECT_TRUE(WriteFileAtomically(paths.File(GameFile::SavedGame), "1\r\n", &error))
        << error.toStdString();
}

TEST_F(AppPathsTest, AFolderThatCannotBeMadeIsAnErrorInRussianNamingIt) {
    test::WriteBytes(Path("blocked"), "a file where a folder should be");
    const EnvGuard data("XDG_DATA_HOME", Path("blocked/data"));
    const AppPaths paths(Tree("usr", true), Path("cwd"));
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

// Who made the folders of a tree that looks installed: the player (here the
// user running the test), or another user of the machine (nobody).
enum class Maker { Player, Other };

struct PlantedCase {
    const char* name;
    mode_t parentMode;  // the program's parent, where share/ and lib/ would stand
    Maker data;         // share/tambly
    mode_t dataMode;
    Maker library;  // lib/games/tambly, where the sound module would lie
    bool installed;
    bool libraryOffered;
    friend void PrintTo(const PlantedCase& c, std::ostream* os) { *os << c.name; }
};

class PlantedTreeTest : public AppPathsTest, public ::testing::WithParamInterface<PlantedCase> {
  protected:
    // Makes parent/relative folder by folder, by `maker`. Another user makes
    // them himself where he may write (a parent like /tmp); elsewhere the
    // player makes them and hands them over, as if the other user had been
    // given the folder once.
    void Make(const QString& parent, const QString& relative, Maker maker, mode_t mode) {
        QString folder = parent;
        for (const QString& name : relative.split('/')) {
            folder += '/' + name;
            const QByteArray path = QFile::encodeName(folder);
            if (maker == Maker::Other && GetParam().parentMode == 01777) {
                ASSERT_TRUE(testing::AsNobody([&] {
                    return mkdir(path.constData(), 0700) == 0 && chmod(path.constData(), mode) == 0;
                })) << path.constData();
                continue;
            }
            ASSERT_EQ(mkdir(path.constData(), 0700), 0) << path.constData();
            ASSERT_EQ(chmod(path.constData(), mode), 0);
            if (maker == Maker::Other) {
                ASSERT_EQ(chown(path.constData(), testing::NobodyId(), testing::NobodyGroupId()),
                          0);
            }
        }
    }
};

// A copy of the game built or unpacked in a folder that others may write to,
// or a tree with a folder that another user made or may change: the game
// neither switches to the installed layout nor offers the module from there.
TEST_P(PlantedTreeTest, OnlyFoldersNobodyElseCanChangeMakeAnInstallation) {
    const PlantedCase& c = GetParam();
    const bool needsOtherUser = c.data == Maker::Other || c.library == Maker::Other;
    if (needsOtherUser && !testing::CanActAsOtherUser())
        GTEST_SKIP() << "needs root to act as a second user";
    // The temporary folder is the player's alone; the other user must reach into it.
    ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    const QString parent = Path("parent");
    ASSERT_EQ(mkdir(QFile::encodeName(parent).constData(), 0700), 0);
    ASSERT_EQ(chmod(QFile::encodeName(parent).constData(), c.parentMode), 0);
    Make(parent, "games", Maker::Player, 0755);
    Make(parent, "share", c.data, 0755);
    Make(parent + "/share", "tambly", c.data, c.dataMode);
    Make(parent, "lib/games/tambly", c.library, 0755);

    const AppPaths paths(parent + "/games", Path("cwd"));
    EXPECT_EQ(paths.Installed(), c.installed);
    QStringList offered;
    for (const QString& module : paths.SoundModules()) offered.append(QDir::cleanPath(module));
    QStringList expected = {parent + "/games/tambly_sound"};
    if (c.libraryOffered) expected.prepend(parent + "/lib/games/tambly/tambly_sound");
    EXPECT_EQ(offered, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, PlantedTreeTest,
    ::testing::Values(
        // A build folder directly under /tmp, and another user made the two folders.
        PlantedCase{"OtherUserInASharedStickyParent", 01777, Maker::Other, 0755, Maker::Other,
                    false, false},
        PlantedCase{"OwnFoldersInASharedStickyParent", 01777, Maker::Player, 0755, Maker::Player,
                    false, false},
        PlantedCase{"DataFolderOfAnotherUser", 0755, Maker::Other, 0755, Maker::Player, false,
                    false},
        PlantedCase{"GroupWritableDataFolder", 0755, Maker::Player, 0775, Maker::Player, false,
                    false},
        PlantedCase{"ModuleFolderOfAnotherUser", 0755, Maker::Player, 0755, Maker::Other, true,
                    false},
        PlantedCase{"OwnTree", 0755, Maker::Player, 0755, Maker::Player, true, true}),
    test::CaseName());

// The player's folders when the XDG variables are missing or unusable: a
// relative XDG folder is invalid and ignored, and a HOME that is unset, empty,
// relative or "/" names no home of the player's, so the password database is
// asked instead.
struct HomeCase {
    const char* name;
    std::optional<const char*> home;
    std::optional<const char*> xdgData;
    std::optional<const char*> xdgConfig;
    bool homeFromPasswordDatabase;
    friend void PrintTo(const HomeCase& c, std::ostream* os) { *os << c.name; }
};

class HomeTest : public AppPathsTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(HomeTest, PlayersFoldersComeFromAnAbsoluteHome) {
    const HomeCase& c = GetParam();
    // "<tmp>" stands for a home folder in the test's own folder.
    const auto value = [this](std::optional<const char*> v) -> std::optional<QString> {
        if (!v) return std::nullopt;
        const QString text = QString::fromLatin1(*v);
        return text == "<tmp>" ? Path("home") : text;
    };
    const EnvGuard home("HOME", value(c.home));
    const EnvGuard data("XDG_DATA_HOME", value(c.xdgData));
    const EnvGuard config("XDG_CONFIG_HOME", value(c.xdgConfig));
    QString expectedHome = Path("home");
    if (c.homeFromPasswordDatabase) {
        const passwd* me = getpwuid(geteuid());
        ASSERT_NE(me, nullptr);
        expectedHome = QDir::cleanPath(QFile::decodeName(me->pw_dir));
        if (expectedHome == "/") GTEST_SKIP() << "the password database names no home here";
    }
    const AppPaths paths(Tree("usr", true), Path("cwd"));
    EXPECT_EQ(paths.File(GameFile::SavedGame), expectedHome + "/.local/share/tambly/digigts.sav");
    EXPECT_EQ(paths.File(GameFile::Records), expectedHome + "/.local/share/tambly/champions.sav");
    EXPECT_EQ(paths.File(GameFile::Settings), expectedHome + "/.config/tambly/kelvor.ini");
}

INSTANTIATE_TEST_SUITE_P(
    Environments, HomeTest,
    ::testing::Values(HomeCase{"RelativeXdgFolders", "<tmp>", "rel/data", "rel/config", false},
                      HomeCase{"EmptyXdgFolders", "<tmp>", "", "", false},
                      HomeCase{"HomeUnset", std::nullopt, std::nullopt, std::nullopt, true},
                      HomeCase{"HomeEmpty", "", std::nullopt, std::nullopt, true},
                      HomeCase{"HomeIsTheRoot", "/", std::nullopt, std::nullopt, true},
                      HomeCase{"HomeIsTheRootTwice", "//", std::nullopt, std::nullopt, true},
                      HomeCase{"HomeRelative", "home", std::nullopt, std::nullopt, true}),
    test::CaseName());

// A user id the password database does not know, to run as with no home at all.
std::optional<uid_t> UnknownUserId() {
    for (uid_t id = 54321; id < 54400; ++id)
        if (getpwuid(id) == nullptr) return id;
    return std::nullopt;
}

// Without any home, nothing goes under "/": the installed paths are empty and
// each write stops with a Russian sentence before anything is made.
TEST_F(AppPathsTest, WithNoHomeAnywhereEveryWriteIsRefusedWithAReason) {
    if (!testing::CanActAsOtherUser())
        GTEST_SKIP() << "needs root to run as a user the password database does not know";
    const std::optional<uid_t> unknown = UnknownUserId();
    ASSERT_TRUE(unknown);
    ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    const QString program = Tree("usr", true);
    const QString expected = QStringLiteral(
        "Не удалось сохранить файл: система не сообщила, где домашняя папка пользователя.");
    const EnvGuard data("XDG_DATA_HOME", std::nullopt);
    const EnvGuard config("XDG_CONFIG_HOME", std::nullopt);
    for (const std::optional<QString>& home :
         {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("/")}) {
        SCOPED_TRACE(home ? ("HOME=" + home->toStdString()) : "HOME unset");
        const EnvGuard guard("HOME", home);
        EXPECT_TRUE(testing::AsUser(*unknown, *unknown, [&] {
            const AppPaths paths(program, Path("cwd"));
            bool refused = true;
            for (const GameFile file :
                 {GameFile::SavedGame, GameFile::Records, GameFile::Settings}) {
                QString error;
                const QString path = paths.File(file);
                if (!path.isEmpty() || paths.MakeFolderFor(file, &error) || error != expected) {
                    std::fprintf(stderr, "path \"%s\", error \"%s\"\n", qPrintable(path),
                                 qPrintable(error));
                    refused = false;
                }
            }
            return paths.Installed() && refused;
        }));
    }
}

}  // namespace
}  // namespace tambly
