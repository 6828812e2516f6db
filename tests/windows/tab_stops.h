#pragma once
// The controls the Tab key visits in a window, in order.

#include <QList>
#include <QWidget>

inline QList<QWidget*> TabStops(QWidget* window) {
    QList<QWidget*> stops;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window)) {
            stops.append(w);
        }
    }
    return stops;
}
