/*
 * Hands every element to the base style and, once the empty rest of the menu bar is painted, lays
 * the bottom line over the bar in one stroke. The colour is sampled from an off-screen drawing of
 * that same empty area; an invalid colour means there is nothing to redraw.
 */
#include "windows/menu_bar_line.h"

#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace tambly {

SeamlessMenuBarStyle::SeamlessMenuBarStyle(QStyle* base) : QProxyStyle(base) {}

QColor SeamlessMenuBarStyle::LineColour(const QStyleOption* option, const QWidget* widget) const {
    const QRect bar = option->rect;
    if (bar.height() < 2) return {};
    QImage picture(4, bar.height(), QImage::Format_RGB32);
    QPainter painter(&picture);
    QStyleOptionMenuItem empty;
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) empty = *item;
    empty.palette = option->palette;
    empty.rect = picture.rect();
    empty.menuRect = picture.rect();
    empty.menuItemType = QStyleOptionMenuItem::EmptyArea;
    // The qualified call is essential: the override would call LineColour() again for this element
    // and recurse without end.
    QProxyStyle::drawControl(CE_MenuBarEmptyArea, &empty, &painter, widget);
    painter.end();
    const QColor bottom = picture.pixelColor(1, picture.height() - 1);
    const QColor middle = picture.pixelColor(1, picture.height() / 2);
    // A bar 20 pixels high compares rows 19 and 10; equal colours mean the base style draws no
    // distinct line.
    return bottom == middle ? QColor() : bottom;
}

void SeamlessMenuBarStyle::drawControl(ControlElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_MenuBarEmptyArea) return;
    const QColor colour = LineColour(option, widget);
    if (!colour.isValid()) return;
    const QRect bar = option->rect;
    QRegion under(bar);
    const auto* menuBar = qobject_cast<const QMenuBar*>(widget);
    if (menuBar != nullptr && menuBar->activeAction() != nullptr) {
        // Clipping, not shortening, leaves the open title out, so the stroke keeps its ends.
        under -= menuBar->actionGeometry(menuBar->activeAction());
    }
    painter->save();
    painter->setClipRegion(under);
    // The same pen and ends the base style draws its line with, so the
    // stroke falls on the same device pixels, only unbroken.
    painter->setPen(QPen(colour));
    painter->drawLine(bar.bottomLeft(), bar.bottomRight() + QPoint(1, 0));
    painter->restore();
}

}  // namespace tambly
