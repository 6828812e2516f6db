#pragma once
// Where the game's spoken changes reach a screen reader: widgets that show
// nothing, whose accessible role is a notification. A text shows one of them
// anew under that text as its name, and a screen reader such as Orca speaks a
// notification the moment it is shown, without the focus moving. Each is one
// pixel, paints nothing and takes no mouse or keys, so the screen stays as it
// is for a player who sees it.

#include <QWidget>
#include <array>

namespace tambly {

class SpokenNotice : public QWidget {
    Q_OBJECT
  public:
    explicit SpokenNotice(QWidget* parent);

    QString Text() const { return accessibleName(); }
    // Shows the notice again under `text`.
    void Show(const QString& text);

  protected:
    void paintEvent(QPaintEvent*) override {}
};

// Says each text through the next of a few notices in turn: a screen reader
// that is behind may drop a notification for a newer one from the same
// widget, and a pair and the line it clears come within a blink.
class SpokenNotices : public QObject {
    Q_OBJECT
  public:
    explicit SpokenNotices(QWidget* parent);

  public slots:
    void Say(const QString& text);

  private:
    std::array<SpokenNotice*, 3> notices_{};
    std::size_t next_ = 0;
};

}  // namespace tambly
