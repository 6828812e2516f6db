#include "storage/system_error_text.h"

#include <QtGlobal>
#include <cerrno>

namespace tambly {

namespace {

struct Reason {
    int errnoValue;
    const char16_t* text;
};

// The reasons a game that reads and writes a few small files can meet.
constexpr Reason kReasons[] = {
    {ENOENT, u"нет такого файла или папки"},
    {EACCES, u"доступ запрещён"},
    {EPERM, u"операция не разрешена"},
    {EISDIR, u"это папка, а не файл"},
    {ENOTDIR, u"часть пути не является папкой"},
    {ENOSPC, u"на диске не осталось места"},
    {EDQUOT, u"превышена дисковая квота"},
    {EFBIG, u"файл слишком велик"},
    {EROFS, u"файловая система доступна только для чтения"},
    {EIO, u"ошибка ввода-вывода"},
    {EMFILE, u"открыто слишком много файлов"},
    {ENFILE, u"в системе открыто слишком много файлов"},
    {ENAMETOOLONG, u"слишком длинное имя файла"},
    {ELOOP, u"слишком много уровней символических ссылок"},
    {EEXIST, u"файл уже существует"},
    {EBUSY, u"устройство или ресурс занято"},
    {ETXTBSY, u"файл занят"},
    {EXDEV, u"ссылка между разными устройствами недопустима"},
    {ENODEV, u"нет такого устройства"},
    {ENXIO, u"нет такого устройства или адреса"},
    {EINVAL, u"недопустимый аргумент"},
    {ENOMEM, u"недостаточно памяти"},
    {EAGAIN, u"ресурс временно недоступен"},
    {EINTR, u"операция прервана"},
    {ESTALE, u"устаревший дескриптор файла"},
};

// Texts Qt itself gives instead of the system's.
struct QtReason {
    const char* text;
    const char16_t* russian;
};

constexpr QtReason kQtReasons[] = {
    {"file to open is a directory", u"это папка, а не файл"},
    {"Unknown error", u"неизвестная ошибка"},
};

}  // namespace

QString SystemErrorText(int errnoValue) {
    for (const Reason& r : kReasons) {
        if (r.errnoValue == errnoValue) return QString::fromUtf16(r.text);
    }
    return qt_error_string(errnoValue);
}

QString RussianReason(const QString& reason) {
    // Qt's text for an errno is the one qt_error_string gives, whatever the
    // locale made of it, so the comparison finds the errno back.
    for (const Reason& r : kReasons) {
        if (reason == qt_error_string(r.errnoValue)) return QString::fromUtf16(r.text);
    }
    for (const QtReason& r : kQtReasons) {
        if (reason == QLatin1String(r.text)) return QString::fromUtf16(r.russian);
    }
    return reason;
}

}  // namespace tambly
