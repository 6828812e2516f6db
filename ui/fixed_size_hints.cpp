#include "ui/fixed_size_hints.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace tambly {

namespace {

// The Motif window manager hints: which functions and decorations to offer.
constexpr uint32_t kHintFunctions = 1u << 0;
constexpr uint32_t kHintDecorations = 1u << 1;
constexpr uint32_t kFunctionMove = 1u << 2;
constexpr uint32_t kFunctionClose = 1u << 5;
constexpr uint32_t kDecorationBorder = 1u << 1;
constexpr uint32_t kDecorationTitle = 1u << 3;
constexpr uint32_t kDecorationMenu = 1u << 4;

void WriteFixedSizeHints(QWidget* window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr || window->internalWinId() == 0) return;
    xcb_connection_t* connection = x11->connection();
    const char* name = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name),
        nullptr);
    if (reply == nullptr) return;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    // Flags, functions, decorations, input mode, status.
    const uint32_t hints[5] = {kHintFunctions | kHintDecorations, kFunctionMove | kFunctionClose,
                               kDecorationBorder | kDecorationTitle | kDecorationMenu, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->internalWinId()), atom, atom, 32, 5,
                        hints);
    xcb_flush(connection);
}

// Writes the hints each time the window is shown: then its native window
// exists and is not yet mapped, so the window manager reads them as it takes
// the window on. Qt writes its own hints when it makes the native window,
// and the window may have been made anew since the last showing.
class FixedSizeHints : public QObject {
  public:
    explicit FixedSizeHints(QWidget* window) : QObject(window) { window->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            WriteFixedSizeHints(static_cast<QWidget*>(watched));
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void TellFixedSize(QWidget* window) {
    new FixedSizeHints(window);
}

int WholeTitleWidth(const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The frame's buttons (close, and on some desktops inert minimise and
    // maximise ones) take about a square of the title bar's height each, with
    // some room between them; a title centred on the frame needs that room on
    // both sides, the icon's side included.
    constexpr int kFrameSquares = 8;
    return metrics.horizontalAdvance(title) + kFrameSquares * metrics.height();
}

}  // namespace tambly
