#pragma once

#include <QLabel>

namespace tambly {

// A label that only captions the one beside it, such as «Ходов:» before the
// moves counter, whose own accessible name already says «Ходов: 3». A screen
// reader is told the caption is not shown, so it reads the pair once, from
// the counter; the caption's pixels are a plain label's.
class CaptionLabel : public QLabel {
    Q_OBJECT
  public:
    CaptionLabel(const QString& text, QWidget* parent);
};

// A caption at a fixed place, as MakeLabel places a label.
CaptionLabel* MakeCaptionLabel(QWidget* parent, const char* name, const QString& text, int x,
                               int y);

}  // namespace tambly
