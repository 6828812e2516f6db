#include "program/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tambly {

namespace {

constexpr char kSourceLanguage[] = "ru";
constexpr char kFallbackLanguage[] = "en";
// Where the build puts the compiled catalogues, named tambly_<language>.qm.
constexpr char kCatalogueFolder[] = ":/i18n";

QString CatalogueName(const QString& language) {
    return QStringLiteral("tambly_%1.qm").arg(language);
}

// "ru-RU", "ru_RU.UTF-8", "sr-Latn-RS" and "en" name the languages ru, ru, sr
// and en.
QString LanguageOf(const QString& uiLanguage) {
    QString language = uiLanguage.section(QLatin1Char('-'), 0, 0);
    language = language.section(QLatin1Char('_'), 0, 0);
    language = language.section(QLatin1Char('.'), 0, 0);
    return language.toLower();
}

bool NamesNoLanguage(const QString& uiLanguage) {
    const QString name = uiLanguage.section(QLatin1Char('.'), 0, 0);
    return name == QLatin1String("C") || name == QLatin1String("POSIX");
}

}  // namespace

QStringList GameLanguages() {
    QStringList languages{QLatin1String(kSourceLanguage)};
    // Matched by hand: a name filter is a wildcard that Qt compiles into a
    // regular expression, a third of a millisecond at every start.
    const QLatin1String prefix("tambly_");
    const QLatin1String suffix(".qm");
    const QStringList files = QDir(QLatin1String(kCatalogueFolder)).entryList(QDir::Files);
    for (const QString& file : files) {
        if (file.size() > prefix.size() + suffix.size() && file.startsWith(prefix) &&
            file.endsWith(suffix))
            languages << file.mid(prefix.size(), file.size() - prefix.size() - suffix.size());
    }
    return languages;
}

QString ChooseLanguage(const QStringList& uiLanguages, const QStringList& spoken) {
    for (const QString& uiLanguage : uiLanguages) {
        const QString language = LanguageOf(uiLanguage);
        if (spoken.contains(language)) return language;
    }
    bool onlyNoLanguage = !uiLanguages.isEmpty();
    for (const QString& uiLanguage : uiLanguages)
        onlyNoLanguage = onlyNoLanguage && NamesNoLanguage(uiLanguage);
    return QLatin1String(onlyNoLanguage || uiLanguages.isEmpty() ? kSourceLanguage
                                                                 : kFallbackLanguage);
}

QString PlayersLanguage() {
    return ChooseLanguage(QLocale::system().uiLanguages(), GameLanguages());
}

std::unique_ptr<QTranslator> GameCatalogue(const QString& language) {
    if (language == QLatin1String(kSourceLanguage)) return nullptr;
    auto catalogue = std::make_unique<QTranslator>();
    if (!catalogue->load(CatalogueName(language), QLatin1String(kCatalogueFolder))) return nullptr;
    return catalogue;
}

void InstallCatalogues(const QString& language) {
    QCoreApplication* app = QCoreApplication::instance();
    if (std::unique_ptr<QTranslator> game = GameCatalogue(language)) {
        game->setParent(app);  // lives as long as the application
        QCoreApplication::installTranslator(game.release());
    }
    // Qt's texts (the line edit's context menu, standard dialogs) follow the
    // game's language, not the system's alone. "qt_ru" pulls in the catalogues
    // of the Qt modules it names (qtbase_ru, qtmultimedia_ru); English is Qt's
    // own and needs none.
    auto* qt = new QTranslator(app);
    if (qt->load(QStringLiteral("qt_%1").arg(language),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    } else {
        delete qt;  // without the catalogues Qt's texts stay English
    }
}

}  // namespace tambly
