#include "runtime/ui/ProgramFront.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <xcb/xcb.h>

namespace qm {

namespace {

// How long changes of the window manager's word gather before the program looks at them: far
// less than the learner notices, far more than a flood of changes needs to cost nothing.
constexpr int kGathering = 25;

// The program's connection to the X11 server; none on other platforms.
xcb_connection_t* X11Connection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* connection) { return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root; }

xcb_atom_t Interned(xcb_connection_t* connection, std::string_view name) {
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
    const xcb_atom_t value = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(atom);
    return value;
}

// The program has one connection for its life: each atom is asked for once.
xcb_atom_t ActiveWindowAtom(xcb_connection_t* connection) {
    static const xcb_atom_t atom = Interned(connection, "_NET_ACTIVE_WINDOW");
    return atom;
}

xcb_atom_t CheckWindowAtom(xcb_connection_t* connection) {
    static const xcb_atom_t atom = Interned(connection, "_NET_SUPPORTING_WM_CHECK");
    return atom;
}

// A window held in a window's property; none where the property or the window is missing.
xcb_window_t WindowIn(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    xcb_window_t value = XCB_WINDOW_NONE;
    if (property == XCB_ATOM_NONE) return value;
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1), &error);
    if (reply && xcb_get_property_value_length(reply) == sizeof value)
        std::memcpy(&value, xcb_get_property_value(reply), sizeof value);
    std::free(reply);
    std::free(error);
    return value;
}

// The running window manager's check window; none when none runs. One that ended without a
// word (it crashed or was killed) leaves the root window naming a window gone with it.
xcb_window_t CheckWindow(xcb_connection_t* connection) {
    const xcb_atom_t check = CheckWindowAtom(connection);
    const xcb_window_t window = WindowIn(connection, Root(connection), check);
    return window != XCB_WINDOW_NONE && WindowIn(connection, window, check) == window ? window : xcb_window_t{XCB_WINDOW_NONE};
}

// Whether Qt made the window: one of the program's.
bool IsProgramsWindow(xcb_window_t window) {
    for (QWindow* own : QGuiApplication::allWindows())
        if (own->handle() && static_cast<xcb_window_t>(own->winId()) == window) return true;
    return false;
}

// Whether the window is still there: the window manager may name one gone a moment longer.
bool Exists(xcb_connection_t* connection, xcb_window_t window) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), &error);
    const bool exists = reply != nullptr;
    std::free(reply);
    std::free(error);
    return exists;
}

}  // namespace

std::uint32_t WindowNamedActive() {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return XCB_WINDOW_NONE;
    return WindowIn(connection, Root(connection), ActiveWindowAtom(connection));
}

std::uint32_t AtomNamed(std::string_view name) {
    xcb_connection_t* connection = X11Connection();
    return connection ? Interned(connection, name) : xcb_atom_t{XCB_ATOM_NONE};
}

bool WindowManagerRuns() {
    xcb_connection_t* connection = X11Connection();
    return connection && CheckWindow(connection) != XCB_WINDOW_NONE;
}

ProgramFront& ProgramFront::Watch() {
    static ProgramFront* watch = new ProgramFront;
    return *watch;
}

// The window manager's word changes as it sets its active window on the root window, and as a
// window manager starts (it names its check window there) or ends: the program hears of each.
ProgramFront::ProgramFront()
    : QObject(qApp),
      qtActive_(QGuiApplication::applicationState() == Qt::ApplicationActive),
      inFront_(LooksInFront()),
      pendingUpdate_(new QTimer(this)) {
    pendingUpdate_->setSingleShot(true);
    pendingUpdate_->setInterval(kGathering);
    connect(pendingUpdate_, &QTimer::timeout, this, &ProgramFront::Update);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        qtActive_ = state == Qt::ApplicationActive;
        Update();
    });
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    const xcb_window_t root = Root(connection);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr);
    const std::uint32_t events = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    std::free(attributes);
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
    WatchWindowManager();
    qApp->installNativeEventFilter(this);
}

void ProgramFront::WatchWindowManager() {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    checkWindow_ = CheckWindow(connection);
    if (checkWindow_ != XCB_WINDOW_NONE) {
        const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, checkWindow_, XCB_CW_EVENT_MASK, &events);
    }
    xcb_flush(connection);
}

bool ProgramFront::InFront() {
    const bool inFront = LooksInFront();
    if (!inFront && inFront_) {
        comingBackOwed_ = true;
        UpdateSoon();
    }
    return inFront;
}

bool ProgramFront::LooksInFront() const {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return qtActive_;
    if (!WindowManagerRuns()) return true;
    if (!qtActive_) return false;
    const xcb_window_t active = WindowNamedActive();
    return active == XCB_WINDOW_NONE || IsProgramsWindow(active) || !Exists(connection, active);
}

void ProgramFront::Update() {
    pendingUpdate_->stop();
    if (windowManagerChanged_) {
        windowManagerChanged_ = false;
        WatchWindowManager();
    }
    const bool inFront = LooksInFront();
    const bool owed = std::exchange(comingBackOwed_, false) && inFront;
    if (inFront == inFront_ && !owed) return;
    inFront_ = inFront;
    emit InFrontChanged(inFront);
}

void ProgramFront::UpdateSoon() {
    if (!pendingUpdate_->isActive()) pendingUpdate_->start();
}

bool ProgramFront::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    xcb_connection_t* connection = X11Connection();
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto* changed = static_cast<const xcb_property_notify_event_t*>(message);
        if (changed->atom == CheckWindowAtom(connection)) windowManagerChanged_ = true;
        if (changed->atom == ActiveWindowAtom(connection) || changed->atom == CheckWindowAtom(connection)) UpdateSoon();
    } else if (type == XCB_DESTROY_NOTIFY && checkWindow_ != XCB_WINDOW_NONE &&
               static_cast<const xcb_destroy_notify_event_t*>(message)->window == checkWindow_) {
        windowManagerChanged_ = true;
        UpdateSoon();
    }
    return false;
}

}  // namespace qm
