#pragma once
// A window's control found by its object name, as the player's tools and the
// tests see it. A missing control throws, which fails the test at that line.

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace tambly::testing {

template <class T>
T* Find(const QObject& window, const char* name) {
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr)
        throw std::runtime_error(std::string("no control named ") + name + " of that kind");
    return control;
}

}  // namespace tambly::testing
