// Press latency: the time from a left-button press on a board cell to the
// first change of the game window's picture, as the X server sees both. The
// press is a fake one from XTest; the change is the first DamageNotify on the
// main window after it, which must cover the pressed point: that shows the
// press landed on a cell and the change is the cell's pressed look.
//
// Each press is released over the neighbouring cell, so the game only shows
// the cell's pressed look and then its normal look again: no pick, no pair,
// no blink, and every press finds the board as the one before it did.
//
// Usage: press_latency <game pid> <scale> <presses> [warm-up presses]
// DISPLAY names the X server. Prints one line: the count, the median, the
// 95th percentile and the largest time in milliseconds.

#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

// The board in the main window, in logical pixels: left of it the window's
// margin, above it the menu bar (19 pixels with the interface font), and its
// cells on a 25-pixel pitch. The pointer aims at a cell's middle, so the menu
// bar may grow or shrink by a few pixels without the press missing its cell.
constexpr double kBoardLeft = 8;
constexpr double kBoardTop = 19;
constexpr double kCellPitch = 25;
// The starting board's first three lines hold a digit in each of their nine
// cells.
constexpr int kColumns = 9;
constexpr int kDigitLines = 3;

constexpr auto kMapWait = std::chrono::seconds(30);
constexpr auto kDamageWait = std::chrono::seconds(2);
// The window counts as settled once its picture has not changed for this long.
constexpr auto kQuiet = std::chrono::milliseconds(150);
constexpr auto kSettleLimit = std::chrono::seconds(10);

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "press_latency: %s\n", message.c_str());
    std::exit(1);
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Own(T* reply) {
    return Reply<T>(reply, &std::free);
}

class Prober {
  public:
    Prober() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) Fail("cannot connect to the X server");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t* xtest =
            xcb_get_extension_data(connection_, &xcb_test_id);
        if (!xtest || !xtest->present) Fail("the X server has no XTEST extension");
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present) Fail("the X server has no DAMAGE extension");
        damageNotify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        // The server serves DAMAGE only to a client that has said which version it speaks.
        Own(xcb_damage_query_version_reply(
            connection_,
            xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION,
                                     XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        pidAtom_ = Atom("_NET_WM_PID");
    }

    ~Prober() { xcb_disconnect(connection_); }

    // Waits for the largest viewable top-level window of process `pid`.
    void WaitForWindow(unsigned pid) {
        const auto deadline = Clock::now() + kMapWait;
        while (Clock::now() < deadline) {
            if (FindWindow(pid)) return;
            poll(nullptr, 0, 50);
        }
        Fail("the game's main window was not mapped within " + std::to_string(kMapWait.count()) +
             " s");
    }

    void WatchWindow() {
        damage_ = xcb_generate_id(connection_);
        // Every drawing reports its own rectangle, so the first report after a
        // press says where the window changed first.
        xcb_damage_create(connection_, damage_, window_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        Sync();
    }

    // Cell (column, line) of the board, 1-based, in root coordinates at `scale`.
    std::pair<int, int> CellMiddle(int column, int line, double scale) const {
        const double x = kBoardLeft + (column - 1 + 0.5) * kCellPitch;
        const double y = kBoardTop + (line - 1 + 0.5) * kCellPitch;
        return {windowX_ + static_cast<int>(std::lround(x * scale)),
                windowY_ + static_cast<int>(std::lround(y * scale))};
    }

    void MovePointer(std::pair<int, int> at) {
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                            static_cast<int16_t>(at.first), static_cast<int16_t>(at.second), 0);
        Sync();
    }

    // Presses the left button at `at` (where the pointer is) and returns how
    // long the window took to change.
    Millis Press(std::pair<int, int> at) {
        ResetDamage();
        xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
        xcb_flush(connection_);
        const auto sent = Clock::now();
        const std::optional<xcb_rectangle_t> changed = WaitForDamage(sent + kDamageWait);
        const auto seen = Clock::now();
        const std::string where =
            "a press at (" + std::to_string(at.first) + ", " + std::to_string(at.second) + ")";
        if (!changed) Fail(where + " changed nothing within 2 s: is a digit cell there?");
        const int x = at.first - windowX_;
        const int y = at.second - windowY_;
        if (x < changed->x || x >= changed->x + changed->width || y < changed->y ||
            y >= changed->y + changed->height) {
            Fail(where + " first changed the window elsewhere, at " + std::to_string(changed->x) +
                 ", " + std::to_string(changed->y) + " (" + std::to_string(changed->width) + " x " +
                 std::to_string(changed->height) + ")");
        }
        return seen - sent;
    }

    void Release() {
        xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
        xcb_flush(connection_);
    }

    // Waits until the window's picture has stayed the same for kQuiet.
    void Settle() {
        const auto limit = Clock::now() + kSettleLimit;
        do {
            ResetDamage();
            if (Clock::now() > limit) Fail("the game's window kept changing for 10 s");
        } while (WaitForDamage(Clock::now() + kQuiet));
    }

  private:
    xcb_atom_t Atom(const char* name) {
        auto reply = Own(xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr));
        if (!reply) Fail(std::string("cannot intern ") + name);
        return reply->atom;
    }

    bool FindWindow(unsigned pid) {
        auto tree =
            Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
        if (!tree) return false;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        int bestArea = 0;
        for (int i = 0; i < count; ++i) {
            const xcb_window_t child = children[i];
            auto attributes = Own(xcb_get_window_attributes_reply(
                connection_, xcb_get_window_attributes(connection_, child), nullptr));
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
            auto owner = Own(xcb_get_property_reply(
                connection_,
                xcb_get_property(connection_, 0, child, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
                nullptr));
            if (!owner || xcb_get_property_value_length(owner.get()) != 4) continue;
            if (*static_cast<uint32_t*>(xcb_get_property_value(owner.get())) != pid) continue;
            auto geometry = Own(
                xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, child), nullptr));
            if (!geometry || geometry->width * geometry->height <= bestArea) continue;
            auto place = Own(xcb_translate_coordinates_reply(
                connection_, xcb_translate_coordinates(connection_, child, root_, 0, 0), nullptr));
            if (!place) continue;
            bestArea = geometry->width * geometry->height;
            window_ = child;
            windowX_ = place->dst_x;
            windowY_ = place->dst_y;
        }
        return bestArea > 0;
    }

    // A round trip: everything sent before has been carried out.
    void Sync() {
        Own(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    // Drops the reports of every change so far, those still on their way
    // included, so the next report read is of a later change.
    void ResetDamage() {
        Sync();
        while (auto event = Own(xcb_poll_for_event(connection_))) {
        }
    }

    // The rectangle of the first change before `deadline`, in the window's
    // coordinates.
    std::optional<xcb_rectangle_t> WaitForDamage(Clock::time_point deadline) {
        const int fd = xcb_get_file_descriptor(connection_);
        for (;;) {
            while (auto event = Own(xcb_poll_for_event(connection_))) {
                if ((event->response_type & 0x7f) == damageNotify_) {
                    return reinterpret_cast<xcb_damage_notify_event_t*>(event.get())->area;
                }
            }
            if (xcb_connection_has_error(connection_)) Fail("the X connection broke");
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd readable{fd, POLLIN, 0};
            poll(&readable, 1, static_cast<int>(left.count()));
        }
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t pidAtom_ = XCB_NONE;
    uint8_t damageNotify_ = 0;
    xcb_window_t window_ = XCB_NONE;
    int windowX_ = 0;
    int windowY_ = 0;
    xcb_damage_damage_t damage_ = XCB_NONE;
};

double Percentile(const std::vector<double>& sorted, double share) {
    // Nearest rank: the smallest sample with at least `share` of them at or below it.
    const auto rank =
        static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::max<std::size_t>(rank, 1) - 1];
}

double Median(const std::vector<double>& sorted) {
    const std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: press_latency <game pid> <scale> <presses> [warm-up]\n");
        return 2;
    }
    const auto pid = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
    const double scale = std::strtod(argv[2], nullptr);
    const int presses = std::atoi(argv[3]);
    const int warmUp = argc > 4 ? std::atoi(argv[4]) : 5;
    if (pid == 0 || scale <= 0 || presses < 1 || warmUp < 0) Fail("bad arguments");

    Prober prober;
    prober.WaitForWindow(pid);
    prober.WatchWindow();
    prober.Settle();

    std::vector<double> times;
    for (int i = 0; i < warmUp + presses; ++i) {
        // The presses go round the 27 digit cells, line by line.
        const int column = i % kColumns + 1;
        const int line = i / kColumns % kDigitLines + 1;
        const int away = column < kColumns ? column + 1 : column - 1;
        const auto cell = prober.CellMiddle(column, line, scale);
        prober.MovePointer(cell);
        const Millis time = prober.Press(cell);
        if (i >= warmUp) times.push_back(time.count());
        prober.MovePointer(prober.CellMiddle(away, line, scale));
        prober.Release();
        prober.Settle();
    }

    std::sort(times.begin(), times.end());
    std::printf("presses %zu  median %.2f ms  p95 %.2f ms  max %.2f ms\n", times.size(),
                Median(times), Percentile(times, 0.95), times.back());
    return 0;
}
