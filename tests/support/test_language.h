#pragma once
// The language a test runs in: "ru" has no catalogue (the sources' texts),
// another language installs its catalogue for the test's lifetime.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>
#include <string>

namespace tambly::testing {

class Language {
  public:
    explicit Language(const std::string& language) {
        if (language == "ru") return;
        EXPECT_TRUE(catalogue_.load(QString::fromStdString(":/i18n/tambly_" + language + ".qm")));
        QCoreApplication::installTranslator(&catalogue_);
    }
    ~Language() { QCoreApplication::removeTranslator(&catalogue_); }
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

  private:
    QTranslator catalogue_;
};

}  // namespace tambly::testing
