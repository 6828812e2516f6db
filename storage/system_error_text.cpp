/*
 * Gives the player a readable reason for a failed file operation, starting from an errno or from a
 * text Qt has already made of one. Both ways search the same table, by number or by comparing the
 * text with Qt's text for each number; a given text is then also looked up among a few of Qt's
 * own. What matches is translated at the moment of the call. What does not match comes back in
 * Qt's words or just as it was given.
 */
#include "storage/system_error_text.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <cerrno>

namespace tambly {

namespace {

// The text is only marked for translation here, as QT_TRANSLATE_NOOP leaves the literal unchanged;
// Translated looks it up later.
struct Reason {
    int errnoValue;
    const char* text;
};

// The reasons a game that reads and writes a few small files can meet.
constexpr Reason kReasons[] = {
    {ENOENT, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "нет такого файла или папки")},
    {EACCES, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "доступ запрещён")},
    {EPERM, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "операция не разрешена")},
    {EISDIR, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "это папка, а не файл")},
    {ENOTDIR, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "часть пути не является папкой")},
    {ENOSPC, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "на диске не осталось места")},
    {EDQUOT, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "превышена дисковая квота")},
    {EFBIG, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "файл слишком велик")},
    {EROFS,
     QT_TRANSLATE_NOOP("tambly::SystemErrorText", "файловая система доступна только для чтения")},
    {EIO, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "ошибка ввода-вывода")},
    {EMFILE, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "открыто слишком много файлов")},
    {ENFILE,
     QT_TRANSLATE_NOOP("tambly::SystemErrorText", "в системе открыто слишком много файлов")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "слишком длинное имя файла")},
    {ELOOP,
     QT_TRANSLATE_NOOP("tambly::SystemErrorText", "слишком много уровней символических ссылок")},
    {EEXIST, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "файл уже существует")},
    {EBUSY, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "устройство или ресурс занято")},
    {ETXTBSY, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "файл занят")},
    {EXDEV,
     QT_TRANSLATE_NOOP("tambly::SystemErrorText", "ссылка между разными устройствами недопустима")},
    {ENODEV, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "нет такого устройства")},
    {ENXIO, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "нет такого устройства или адреса")},
    {EINVAL, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "недопустимый аргумент")},
    {ENOMEM, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "недостаточно памяти")},
    {EAGAIN, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "ресурс временно недоступен")},
    {EINTR, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "операция прервана")},
    {ESTALE, QT_TRANSLATE_NOOP("tambly::SystemErrorText", "устаревший дескриптор файла")},
};

// Texts Qt itself gives instead of the system's, and ours for them.
struct QtReason {
    // Compared whole and with case, so it must repeat Qt's wording exactly.
    const char* text;
    const char* reason;
};

constexpr QtReason kQtReasons[] = {
    {"file to open is a directory",
     QT_TRANSLATE_NOOP("tambly::SystemErrorText", "это папка, а не файл")},
    {"Unknown error", QT_TRANSLATE_NOOP("tambly::SystemErrorText", "неизвестная ошибка")},
};

// The context must be the one used in the QT_TRANSLATE_NOOP marks, or no translation is found.
// Without a translation translate() returns its source text, so the player then sees the Russian
// from the tables.
QString Translated(const char* reason) {
    return QCoreApplication::translate("tambly::SystemErrorText", reason);
}

}  // namespace

// ENOSPC, for example, finds its row and gives the text about a full disk; EPIPE has no row and
// gets Qt's own text.
QString SystemErrorText(int errnoValue) {
    for (const Reason& r : kReasons) {
        if (r.errnoValue == errnoValue) return Translated(r.text);
    }
    return qt_error_string(errnoValue);
}

// Expects the bare reason: with a file name or other words around it, the text equals no entry and
// is returned unchanged.
QString RussianReason(const QString& reason) {
    // Qt's text for an errno is the one qt_error_string gives, whatever the
    // locale made of it, so the comparison finds the errno back.
    for (const Reason& r : kReasons) {
        if (reason == qt_error_string(r.errnoValue)) return Translated(r.text);
    }
    // Tried after the errno table, for texts that match no listed errno.
    for (const QtReason& r : kQtReasons) {
        if (reason == QLatin1String(r.text)) return Translated(r.reason);
    }
    // A text found in neither table, an empty one included, is still the best reason there is, so
    // it is passed on.
    return reason;
}

}  // namespace tambly
