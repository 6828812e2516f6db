#pragma once
// The menu bar paints each menu title and the empty rest of the bar apart,
// each clipped to its own part, and each draws its own piece of the bar's
// bottom line. At fractional scale factors (1.25, 1.5) those pieces, rounded
// to whole device pixels, stop a pixel short of one another: the line shows
// seams at every title's edge.

#include <QProxyStyle>

namespace tambly {

// The style of a menu bar, over `base`, that draws the bottom line once more
// in one stroke across the whole bar as the last thing the bar paints (the
// empty rest comes after the titles), except under a title that is open.
class SeamlessMenuBarStyle : public QProxyStyle {
  public:
    // Takes `base` over, as QProxyStyle does.
    explicit SeamlessMenuBarStyle(QStyle* base);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

  private:
    // The colour of the base style's bottom line, or an invalid colour when
    // it draws none: read from the empty bar drawn into a picture.
    QColor LineColour(const QStyleOption* option, const QWidget* widget) const;
};

}  // namespace tambly
