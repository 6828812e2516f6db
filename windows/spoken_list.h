#pragma once
// A list a screen reader reads whole. Its accessible name says how many
// entries it holds; as it takes the focus, its current entry is told as the
// focused one; and an arrow, Home, End or a page key that cannot move on
// (the first or last entry, or the only one) says the current entry again
// through a notice, where a list would stay silent (a screen reader reads
// no second focus on the entry it is on). Nothing on screen changes.

#include <QObject>
#include <QString>

#include "ui/reader_presence.h"

class QAbstractItemView;

namespace tambly {

class SpokenNotices;

class SpokenList : public QObject {
    Q_OBJECT
  public:
    // Watches `view` (and is its child). `countText` names the count, "%1"
    // standing for it.
    SpokenList(QAbstractItemView* view, const QString& countText);
    // Asks `presence` (which outlives the list) whether a screen reader
    // listens; Qt's own answer unless told otherwise.
    void SetReaderPresence(const ReaderPresence& presence) { reader_ = &presence; }

  signals:
    // The entry in `row` has been told to a screen reader.
    void CurrentTold(int row);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void NameTheCount();
    // Tells a screen reader that the current entry has the focus, or says it
    // again.
    void TellCurrent();
    void SayCurrentAgain();

    QAbstractItemView* view_;
    QString countText_;
    SpokenNotices* notices_;
    QtReaderPresence qtReader_;
    const ReaderPresence* reader_ = &qtReader_;
};

}  // namespace tambly
