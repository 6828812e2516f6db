#pragma once
// An arrow key in an open menu goes on to the next menu title and opens that
// menu with its first item highlighted. Qt 6.4 tells a screen reader of the
// title's focus and of the item's within the same moment, and Orca, finding
// the focus moved on before it read the title, reads the item alone: the
// player hears «Звук» and not that it is in «Опции». Nor does Qt give a menu
// title a role that Orca reads as the menu around an item. So the title is
// said through a notice as its menu opens, and the title's passing focus is
// kept from the screen reader, which would read it or not by its own speed.

#include <QObject>

class QMenuBar;

namespace tambly {

class GameSession;

class SpokenMenuTitles : public QObject {
    Q_OBJECT
  public:
    // Watches `bar` (and is its child); asks `session` whether a screen
    // reader listens, before each key.
    SpokenMenuTitles(QMenuBar* bar, const GameSession& session);

  signals:
    // The title of the menu an arrow key has just opened, to be said.
    void TitleOpened(const QString& title);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QMenuBar* bar_;
    const GameSession& session_;
    bool inside_ = false;
};

}  // namespace tambly
