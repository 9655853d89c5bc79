#include "runtime/ui/MinimisedDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace qm {

namespace {

// Set on a dialog the main window took with it as it was minimised.
const char* const kWentWithProgram = "qmWentWithProgram";

// A window the program shows for another one: a dialog, or a window of its own with an owner
// (Validate Rules); not the assistant's figure and balloon, menus or tool tips.
bool IsDialog(const QWidget& window) {
    const Qt::WindowType type = window.windowType();
    return window.isWindow() && window.parentWidget() && (type == Qt::Dialog || type == Qt::Window);
}

QWidget* Owner(const QWidget& window) { return window.parentWidget() ? window.parentWidget()->window() : nullptr; }

// The window at the end of the chain of owners: the main window.
QWidget& MainWindowOf(QWidget& window) {
    QWidget* top = &window;
    while (QWidget* owner = Owner(*top)) top = owner;
    return *top;
}

void SetMinimised(QWidget& window, bool minimised) {
    if (window.isMinimized() != minimised) window.setWindowState(window.windowState() ^ Qt::WindowMinimized);
}

// The dialogs shown that belong to that main window, its dialogs' dialogs among them.
std::vector<QWidget*> DialogsOf(QWidget& main) {
    std::vector<QWidget*> dialogs;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &main && IsDialog(*window) && window->isVisible() && &MainWindowOf(*window) == &main)
            dialogs.push_back(window);
    return dialogs;
}

// Tells an X11 window manager which window the dialog is transient for: the program as a whole
// (the root window, as the ICCCM has it), which keeps it above the main window all the same but
// lets it be minimised on its own; or its owner, with which the window manager minimises it and
// brings it back. Qt names the owner each time the dialog shows.
void TransientFor(QWidget& dialog, QWidget* owner) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform answers too, without a connection.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !dialog.isVisible()) return;
    const xcb_window_t window = owner ? static_cast<xcb_window_t>(owner->winId())
                                      : xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(dialog.winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &window);
    xcb_flush(connection);
}

void StandOnItsOwn(QWidget& dialog) { TransientFor(dialog, nullptr); }

// A window that floats over the program (the assistant's figure, its question) leaves the
// program's window group before the window manager sees it: a dialog transient for the group
// counts every window of the group as its owner, so openbox stacks it over the floating one
// and lifts it into that one's layer. Qt keeps the hints as they are when it writes them again.
void LeaveWindowGroup(QWidget& window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9), nullptr);
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 9 * 4) {
        std::uint32_t hints[9];
        std::memcpy(hints, xcb_get_property_value(reply), sizeof hints);
        const std::uint32_t windowGroupHint = 1U << 6;
        hints[0] &= ~windowGroupHint;
        hints[8] = 0;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
        xcb_flush(connection);
    }
    std::free(reply);
}

void BringBack(QWidget& dialog) {
    for (QWidget* window = &dialog; window; window = Owner(*window)) SetMinimised(*window, false);
}

// Once the window system has done with the minimising, the main window's state among it.
void DialogMinimised(QWidget& dialog) {
    if (!dialog.isVisible() || !dialog.isMinimized() || MainWindowOf(dialog).isMinimized()) return;
    if (!dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint) || dialog.isModal()) BringBack(dialog);
}

// The learner brought back a dialog of the minimised program (a window manager activates the
// modal dialog when asked for the main window it blocks): the program comes back with it.
void DialogRestored(QWidget& dialog) {
    if (dialog.isVisible() && !dialog.isMinimized()) SetMinimised(MainWindowOf(dialog), false);
}

// The dialogs that go with the program are the main window's to the window manager while they
// are away: asked for the main window, it brings back a modal one in its place, and would leave
// the main window minimised behind one that stood on its own.
void MainWindowStateChanged(QWidget& main) {
    const bool minimised = main.isMinimized();
    for (QWidget* dialog : DialogsOf(main)) {
        const bool ownedByMain = Owner(*dialog) == &main;
        if (minimised && !dialog->isMinimized()) {
            dialog->setProperty(kWentWithProgram, true);
            if (ownedByMain) TransientFor(*dialog, &main);
            SetMinimised(*dialog, true);
        } else if (!minimised && dialog->property(kWentWithProgram).toBool()) {
            dialog->setProperty(kWentWithProgram, QVariant());
            SetMinimised(*dialog, false);
            if (ownedByMain) StandOnItsOwn(*dialog);
        }
    }
}

class DialogWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow()) return false;
        const auto later = [window = QPointer<QWidget>(window)](void (*step)(QWidget&)) {
            QTimer::singleShot(0, window, [window, step] {
                if (window) step(*window);
            });
        };
        // Qt names a dialog's owner to the window manager as it shows it; then the dialog stands on its own.
        if (event->type() == QEvent::Show && IsDialog(*window) && !Owner(*Owner(*window)))
            later(StandOnItsOwn);
        if (event->type() == QEvent::Show && window->windowType() == Qt::Tool && Owner(*window))
            LeaveWindowGroup(*window);
        if (event->type() != QEvent::WindowStateChange) return false;
        if (IsDialog(*window))
            later(window->isMinimized() ? DialogMinimised : DialogRestored);
        else if (!Owner(*window) && !IsDialog(*window))
            later(MainWindowStateChanged);
        return false;
    }
};

}  // namespace

void KeepDialogsWithinReach() {
    static QPointer<DialogWatch> watch;
    if (watch) return;
    watch = new DialogWatch(qApp);
    qApp->installEventFilter(watch);
}

}  // namespace qm
