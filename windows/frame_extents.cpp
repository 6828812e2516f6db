/*
 * Finds how wide a window's frame is, on X11 even before the window is mapped, and places the
 * window by that frame. KnownFrameMargins takes Qt's own figure for a visible window; for a hidden
 * one AskWindowManager checks that the request is supported, sends it to the root window and polls
 * the window's property for the answer. Unscaled turns that answer from device pixels into Qt's
 * units.
 */
#include "windows/frame_extents.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace tambly {

namespace {

// Openbox answers within a millisecond or two; a window manager that claims
// the request but never answers costs the start this much, once per window.
constexpr auto kAnswerWait = std::chrono::milliseconds(300);

// xcb allocates replies with malloc and leaves them to the caller, hence free() as the deleter.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Waits for the X server's reply. The 0 asks for the atom to be created if the name is new, so a
// missing name alone does not give XCB_ATOM_NONE; a failed request does.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

Reply<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                         xcb_atom_t property, uint32_t longs) {
    return Reply<xcb_get_property_reply_t>(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, property, XCB_ATOM_CARDINAL, 0, longs),
            nullptr),
        &std::free);
}

// Asking first spares the start the full wait of kAnswerWait under a window manager that does not
// list the request.
bool WindowManagerAnswers(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request) {
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
            nullptr),
        &std::free);
    // An unset property comes back with format 0, which counts as not supported.
    if (!reply || reply->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes and an atom takes four: 240 bytes are 60 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, request) != atoms + count;
}

// _NET_FRAME_EXTENTS of `window`: left, right, top, bottom in device pixels.
std::optional<QMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t extents) {
    const auto reply = Property(connection, window, extents, 4);
    // Four 32-bit numbers make 16 bytes; with fewer, reading v[3] would run past the reply.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) {
        return std::nullopt;
    }
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // QMargins takes left, top, right, bottom, so the middle two change places: a property of 1,
    // 2, 20, 5 becomes QMargins(1, 20, 2, 5).
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                    static_cast<int>(v[3]));
}

std::optional<QMargins> AskWindowManager(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) return std::nullopt;
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE) return std::nullopt;
    if (!WindowManagerAnswers(connection, screen->root, request)) return std::nullopt;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    const auto end = std::chrono::steady_clock::now() + kAnswerWait;
    // The property is read at least once, and a value already there is taken at once. The calling
    // thread sleeps between reads, so the interface stands still for the wait.
    do {
        if (auto margins = FrameExtents(connection, window, extents)) return margins;
        QThread::msleep(2);
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
}

// Device pixels to device-independent ones, rounded up: a frame guessed a
// pixel too large costs nothing, one too small pushes the window off.
QMargins Unscaled(const QMargins& m, qreal ratio) {
    // At ratio 1.5, 20 device pixels give 13.33 and so 14, while 30 give 20. The small subtraction
    // keeps a rounding error just above 20 from making it 21.
    const auto up = [ratio](int v) { return static_cast<int>(std::ceil(v / ratio - 1e-6)); };
    return QMargins(up(m.left()), up(m.top()), up(m.right()), up(m.bottom()));
}

}  // namespace

QMargins KnownFrameMargins(QWidget* window) {
    QWindow* handle = window->windowHandle();
    // internalWinId() only looks, where winId() would create the native window as a side effect.
    if (handle == nullptr || window->internalWinId() == 0) return QMargins();
    if (handle->isVisible()) return handle->frameMargins();
    // Null when Qt does not run on X11, for example on Wayland; Qt's own margins have to do then.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return handle->frameMargins();
    const auto margins =
        AskWindowManager(x11->connection(), static_cast<xcb_window_t>(window->internalWinId()));
    return margins ? Unscaled(*margins, handle->devicePixelRatio()) : QMargins();
}

void MoveFrameTo(QWidget* window, QPoint corner, const QMargins& frame) {
    // With null margins, or before the native window exists, this plain move is the whole
    // placement.
    window->move(corner);
    if (!frame.isNull() && window->windowHandle() != nullptr) {
        window->windowHandle()->setFramePosition(corner);
    }
}

}  // namespace tambly
