#pragma once
// Small helpers for tests that work with real files in a temporary directory.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <string>

#include "tests/support/qt_printers.h"

namespace tambly::test {

// A byte string literal whose embedded NULs are part of it.
template <std::size_t N>
QByteArray Raw(const char (&text)[N]) {
    return QByteArray(text, static_cast<qsizetype>(N - 1));
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Everything in a directory, hidden files included (a temporary file left behind
// by a failed write would show up here).
inline QStringList Entries(const QString& dir) {
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// Names parameterised cases after their `name` field.
struct CaseName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& param) const {
        return param.param.name;
    }
};

// Switches the current directory for one test and back afterwards.
class CurrentDirGuard {
  public:
    explicit CurrentDirGuard(const QString& dir) : saved_(QDir::currentPath()) {
        EXPECT_TRUE(QDir::setCurrent(dir));
    }
    ~CurrentDirGuard() { QDir::setCurrent(saved_); }
    CurrentDirGuard(const CurrentDirGuard&) = delete;
    CurrentDirGuard& operator=(const CurrentDirGuard&) = delete;

  private:
    QString saved_;
};

}  // namespace tambly::test
