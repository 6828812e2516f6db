/*
 * Works out window places by rectangle arithmetic. FitWindowToScreens gathers the screens'
 * available areas and hands them to FitWindow, which mends the size, picks an area, shrinks the
 * window to it and lets MovedInside settle the position.
 */
#include "windows/window_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace tambly {

namespace {

int Overlap(const QRect& a, const QRect& b) {
    const QRect common = a & b;
    return common.isEmpty() ? 0 : common.width() * common.height();
}

QRect Framed(QPoint position, QSize size, QMargins frame) {
    return QRect(position, size.grownBy(frame));
}

}  // namespace

QRect MovedInside(const QRect& frame, const QRect& area) {
    if (area.isEmpty()) return frame;
    QPoint corner = frame.topLeft();
    // The left edge is applied last, so it wins for a frame too wide: 900 in an area 0 to 800
    // gives -100, then 0.
    corner.setX(
        std::max(area.left(), std::min(corner.x(), area.left() + area.width() - frame.width())));
    corner.setY(
        std::max(area.top(), std::min(corner.y(), area.top() + area.height() - frame.height())));
    return QRect(corner, frame.size());
}

WindowPlace FitWindow(const WindowPlace& wanted, const WindowPlace& fallback, QSize minimum,
                      QMargins frame, const QList<QRect>& areas) {
    WindowPlace place = wanted;
    if (place.size.width() < minimum.width()) place.size.setWidth(fallback.size.width());
    if (place.size.height() < minimum.height()) place.size.setHeight(fallback.size.height());
    if (areas.isEmpty()) return place;

    // The screen that shows most of the window is its screen.
    const QRect* area = nullptr;
    int best = 0;
    for (const QRect& candidate : areas) {
        const int shown = Overlap(Framed(place.position, place.size, frame), candidate);
        // Starting from 0 with a strict comparison, an area showing nothing is never picked, and a
        // tie goes to the earlier one.
        if (shown > best) {
            best = shown;
            area = &candidate;
        }
    }
    if (area == nullptr) {
        area = &areas.front();
        place.position = fallback.position;
    }

    const QSize room = area->size().shrunkBy(frame);
    // The minimum comes last and so outranks the room: room 300 with minimum 400 gives 400.
    place.size = place.size.boundedTo(room).expandedTo(minimum);
    place.position = MovedInside(Framed(place.position, place.size, frame), *area).topLeft();
    return place;
}

bool PlatformTellsWindowPlaces() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

WindowPlace FitWindowToScreens(const WindowPlace& wanted, const WindowPlace& fallback,
                               QSize minimum, QMargins frame) {
    QList<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary != nullptr) areas.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens()) {
        // The primary screen is already in front, where FitWindow looks when no area shows the
        // window.
        if (screen != primary) areas.append(screen->availableGeometry());
    }
    return FitWindow(wanted, fallback, minimum, frame, areas);
}

}  // namespace tambly
