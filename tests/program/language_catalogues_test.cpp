// The catalogues installed for a language: the game's texts and Qt's own (the
// context menu of the name field is Qt's) speak it together.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTranslator>
#include <memory>

#include "program/language.h"
#include "ui/game_texts.h"

namespace tambly {
namespace {

struct Spoken {
    const char* language;
    const char* defaultName;  // the game's
    const char* copy;         // Qt's, in the line edit's context menu
};

QStringList ContextMenu() {
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
    return texts;
}

TEST(LanguageCatalogues, TheGameAndQtSpeakTheChosenLanguage) {
    for (const Spoken& s :
         {Spoken{"ru", "Игрок", "&Копировать"}, Spoken{"en", "Player", "&Copy"}}) {
        InstallCatalogues(QString::fromLatin1(s.language));
        EXPECT_EQ(GameTexts::DefaultWinnerName(), QString::fromUtf8(s.defaultName)) << s.language;
        EXPECT_TRUE(ContextMenu().contains(QString::fromUtf8(s.copy)))
            << s.language << ": " << ContextMenu().join(u'|').toStdString();
        // A catalogue leaves the application with its translator.
        qDeleteAll(qApp->findChildren<QTranslator*>());
    }
}

}  // namespace
}  // namespace tambly

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
