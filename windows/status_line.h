#pragma once
// The main window's status bar (StatusBar1): a plain strip of panels on
// screen, and a status bar to a screen reader, whose command that reads the
// status bar finds it by that role. Its accessible name carries the counters.

#include <QWidget>

namespace tambly {

class StatusLine : public QWidget {
    Q_OBJECT
  public:
    explicit StatusLine(QWidget* parent);
};

}  // namespace tambly
