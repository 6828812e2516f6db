#pragma once
// Which language the game speaks, and the catalogues that make it speak it.
// Russian is the language of the sources and needs no catalogue of the game;
// every other language the game knows has one built into the program.

#include <QString>
#include <QStringList>
#include <memory>

class QTranslator;

namespace tambly {

// The languages the game speaks: "ru" and those of its built-in catalogues.
QStringList GameLanguages();

// The first of the player's languages (as QLocale::uiLanguages() gives them:
// "de-DE", "en", "ru-RU", "C") that the game speaks, a language of `spoken`.
// None spoken: English, unless the player's only language is the C or POSIX
// locale, which names no language at all; the game then keeps its own Russian.
QString ChooseLanguage(const QStringList& uiLanguages, const QStringList& spoken);

// The language for this run, from the player's settings (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG, through QLocale).
QString PlayersLanguage();

// The game's catalogue for `language`, or null for Russian (or a language
// without one). Needs no application object, so the command line uses it too.
std::unique_ptr<QTranslator> GameCatalogue(const QString& language);

// Installs the game's catalogue and Qt's own (the buttons and menus Qt makes)
// for `language` on the running application. Call before any window is made.
void InstallCatalogues(const QString& language);

}  // namespace tambly
