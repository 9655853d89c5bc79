#include "runtime/ui/ProgramFront.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace qm {

namespace {

// The program's connection to the X11 server; none on other platforms.
xcb_connection_t* X11Connection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* connection) { return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root; }

xcb_atom_t ActiveWindowAtom(xcb_connection_t* connection) {
    const char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    const xcb_atom_t value = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(atom);
    return value;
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
    const xcb_atom_t atom = ActiveWindowAtom(connection);
    xcb_window_t active = XCB_WINDOW_NONE;
    if (atom == XCB_ATOM_NONE) return active;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, Root(connection), atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (reply && xcb_get_property_value_length(reply) == sizeof active)
        std::memcpy(&active, xcb_get_property_value(reply), sizeof active);
    std::free(reply);
    return active;
}

ProgramFront& ProgramFront::Watch() {
    static ProgramFront* watch = new ProgramFront;
    return *watch;
}

// The window manager's word changes as it sets its active window on the root window: the
// program hears of each change there.
ProgramFront::ProgramFront()
    : QObject(qApp), qtActive_(QGuiApplication::applicationState() == Qt::ApplicationActive), inFront_(InFront()) {
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        qtActive_ = state == Qt::ApplicationActive;
        Update();
    });
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    activeWindowAtom_ = ActiveWindowAtom(connection);
    const xcb_window_t root = Root(connection);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr);
    const std::uint32_t events = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    std::free(attributes);
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection);
    qApp->installNativeEventFilter(this);
}

bool ProgramFront::InFront() const {
    if (!qtActive_) return false;
    xcb_connection_t* connection = X11Connection();
    const xcb_window_t active = WindowNamedActive();
    return !connection || active == XCB_WINDOW_NONE || IsProgramsWindow(active) || !Exists(connection, active);
}

void ProgramFront::Update() {
    const bool inFront = InFront();
    if (inFront == inFront_) return;
    inFront_ = inFront;
    emit InFrontChanged(inFront);
}

bool ProgramFront::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    if (static_cast<const xcb_property_notify_event_t*>(message)->atom == activeWindowAtom_)
        QTimer::singleShot(0, this, &ProgramFront::Update);
    return false;
}

}  // namespace qm
