#include "runtime/ui/WindowOwners.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

#include "runtime/ui/ProgramFront.h"

namespace qm {

namespace {

// How long a window manager takes to hand the keyboard around as windows go or come.
constexpr int kSettling = 150;

// Set on a dialog the main window took with it as it was minimised.
const char* const kWentWithProgram = "qmWentWithProgram";

// Set on a window the window manager may not give the keyboard while a modal window waits: whether
// it took the window manager's focus message before.
const char* const kKeyboardWithheld = "qmKeyboardWithheld";

// Set on a window while it shows again beside the one the learner works in (Help back from a
// script's end): it keeps the owner it had.
const char* const kShownBeside = "qmShownBeside";

bool IsMainWindow(const QWidget& window) {
    return window.isWindow() && !window.parentWidget() && qobject_cast<const QMainWindow*>(&window);
}

// The assistant's question: a modal window floating over the program.
bool IsQuestion(const QWidget& window) {
    return window.isWindow() && window.windowType() == Qt::Tool && window.parentWidget() && window.isModal();
}

// A window the program shows for another one: a box, a dialog, a window of its own (Validate
// Rules), the assistant's question; not the main window, the assistant's figure, menus or tool
// tips.
bool IsDialog(const QWidget& window) {
    const Qt::WindowType type = window.windowType();
    return window.isWindow() && !IsMainWindow(window) && (type == Qt::Dialog || type == Qt::Window || IsQuestion(window));
}

QWidget* MainWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (IsMainWindow(*window) && window->isVisible()) return window;
    return nullptr;
}

// The program's dialogs as they showed, the newest last.
std::vector<QPointer<QWidget>>& ShownDialogs() {
    static std::vector<QPointer<QWidget>> shown;
    return shown;
}

void NoteShown(QWidget& dialog) {
    std::vector<QPointer<QWidget>>& shown = ShownDialogs();
    std::erase_if(shown, [&](const QPointer<QWidget>& window) { return !window || window == &dialog || !window->isVisible(); });
    shown.emplace_back(&dialog);
}

QWidget* NewestModal(const QWidget* except) {
    const std::vector<QPointer<QWidget>>& shown = ShownDialogs();
    for (auto window = shown.rbegin(); window != shown.rend(); ++window)
        if (*window && *window != except && (*window)->isVisible() && (*window)->isModal()) return *window;
    return nullptr;
}

// Whether the window manager may give the window the keyboard now: not the assistant's figure,
// not a window standing beside a waiting modal one.
bool TakesKeyboard(const QWidget& window) {
    return !window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) && !window.property(kKeyboardWithheld).isValid();
}

// The one rule of where the keyboard goes, whichever way the program puts a window away or the
// learner comes back to it: the newest modal window; else the window the learner came back to
// (or the window under the one going, its owner), where it can take the keyboard; else the main
// window. `going` is a window on its way out, which counts for nothing.
QWidget* KeyboardHome(QWidget* cameBackTo, const QWidget* going) {
    if (QWidget* modal = NewestModal(going)) return modal;
    if (cameBackTo && cameBackTo != going && cameBackTo->isVisible() && !cameBackTo->isMinimized() &&
        (IsDialog(*cameBackTo) || IsMainWindow(*cameBackTo)) && TakesKeyboard(*cameBackTo))
        return cameBackTo;
    return MainWindow();
}

// The window the learner is looking at, as the window manager and Qt have it now.
QWidget* WindowInViewBesides(const QWidget* except) { return KeyboardHome(QApplication::activeWindow(), except); }

// The window the dialog belongs to: the one it was made transient for as it showed, else the
// window of its parent.
QWidget* Owner(const QWidget& window) {
    if (IsMainWindow(window)) return nullptr;
    if (const QWindow* handle = window.windowHandle(); handle && handle->transientParent())
        for (QWidget* owner : QApplication::topLevelWidgets())
            if (owner->windowHandle() == handle->transientParent()) return owner;
    return window.parentWidget() ? window.parentWidget()->window() : nullptr;
}

// Whether the window belongs to the dialog, directly or through other windows.
bool OwnedBy(QWidget& window, const QWidget& dialog) {
    QWidget* owner = &window;
    for (qsizetype steps = QApplication::topLevelWidgets().size(); owner && steps > 0; --steps) {
        if (owner == &dialog) return true;
        owner = Owner(*owner);
    }
    return false;
}

// The window at the end of the chain of owners: the main window.
QWidget& MainWindowOf(QWidget& window) {
    QWidget* top = &window;
    for (qsizetype steps = QApplication::topLevelWidgets().size(); steps > 0; --steps) {
        QWidget* owner = Owner(*top);
        if (!owner) break;
        top = owner;
    }
    return *top;
}

// The program's connection to the X11 server; none on other platforms, the offscreen one among
// them.
xcb_connection_t* X11Connection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// A maximised window brought back on X11 is mapped again, as the ICCCM has it: Qt's own way takes
// it out of its maximised state and back, and the main window's passing size would send the
// assistant's figure, which follows it, off its place.
void SetMinimised(QWidget& window, bool minimised) {
    if (window.isMinimized() == minimised) return;
    xcb_connection_t* connection = X11Connection();
    if (!minimised && window.isMaximized() && connection && window.internalWinId()) {
        xcb_map_window(connection, static_cast<xcb_window_t>(window.internalWinId()));
        xcb_flush(connection);
        return;
    }
    window.setWindowState(window.windowState() ^ Qt::WindowMinimized);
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
// brings it back. Qt names a dialog's owner as it shows it, and a window of its own none.
void TransientFor(QWidget& dialog, QWidget* owner) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !dialog.isVisible()) return;
    const xcb_window_t window = owner ? static_cast<xcb_window_t>(owner->winId())
                                      : xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(dialog.winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &window);
    xcb_flush(connection);
}

// As the window manager is to see it once the dialog shows: the main window's for the program as
// a whole, another's for that window.
void BelongToOwner(QWidget& dialog) {
    QWidget* owner = Owner(dialog);
    if (owner) TransientFor(dialog, IsMainWindow(*owner) ? nullptr : owner);
}

void BelongTo(QWidget& dialog, QWidget* owner) {
    QWindow* handle = dialog.windowHandle();
    if (!owner || !handle || !owner->windowHandle() || OwnedBy(*owner, dialog)) return;
    handle->setTransientParent(owner->windowHandle());
    // The window manager hears of the owner's own owner before it takes the dialog in: openbox,
    // told of it after, lets go of the owner's dialogs (a dialog that comes as soon as the
    // owner shows, before the owner's turn in BelongToOwner).
    if (IsDialog(*owner) && owner->isVisible() && !owner->isMinimized()) BelongToOwner(*owner);
}

// The dialog belongs to the window in view, the one the learner opened it from, whichever window
// made it and whatever else stands: Qt names that one to the window manager as the dialog shows.
void TakeOwner(QWidget& dialog) {
    NoteShown(dialog);
    BelongTo(dialog, WindowInViewBesides(&dialog));
}

// A window's property that holds a list of 32-bit values (atoms, windows), up to `most` of them;
// empty where the window has none of that type.
std::vector<std::uint32_t> ListProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                        xcb_atom_t type, std::uint32_t most) {
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, most), nullptr);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* first = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(first, first + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

const std::uint32_t kWindowGroupHint = 1U << 6;

// Puts the window in the window group another window of the program's is in, or out of any
// group where there is none. Qt keeps the hints as they are when it writes them again.
void SetWindowGroup(QWidget& window, const QWidget* groupOf) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    std::vector<std::uint32_t> hints = ListProperty(connection, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 9);
    if (hints.size() != 9) return;
    std::vector<std::uint32_t> group;
    if (groupOf && groupOf->internalWinId())
        group = ListProperty(connection, static_cast<xcb_window_t>(groupOf->internalWinId()), XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 9);
    const bool inGroup = group.size() == 9 && (group[0] & kWindowGroupHint);
    hints[0] = inGroup ? hints[0] | kWindowGroupHint : hints[0] & ~kWindowGroupHint;
    hints[8] = inGroup ? group[8] : 0;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints.data());
    xcb_flush(connection);
}

// A window that floats over the program (the assistant's figure, a question) leaves the
// program's window group before the window manager sees it: a dialog transient for the group
// counts every window of the group as its owner, so openbox stacks it over the floating one
// and lifts it into that one's layer. A box of such a dialog leaves it for the same reason: in
// the group, it would come under the dialog it belongs to.
void LeaveWindowGroup(QWidget& window) { SetWindowGroup(window, nullptr); }

// The window goes while dialogs of its own wait (the tour closes its window under a box asked
// over it): they belong to its owner instead. A dialog whose owner went belongs to no window for
// the window manager, and the main window, no longer blocked for it, would be a stop of Alt+Tab
// that hands the keyboard straight back to the box.
void OwnerGone(QWidget& gone) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &gone && IsDialog(*window) && window->isVisible() && Owner(*window) == &gone) {
            BelongTo(*window, Owner(gone));
            // Transient for the program as a whole, a dialog is the main window's only within its group.
            if (QWidget* owner = Owner(*window); owner && IsMainWindow(*owner)) SetWindowGroup(*window, owner);
            BelongToOwner(*window);
        }
}

// Whether the window manager sends the window its focus message, which Qt offers every window,
// before it gives the window the keyboard; the message is taken away or offered again.
bool TakesFocusMessage(xcb_connection_t* connection, xcb_window_t window) {
    const std::vector<xcb_atom_t> protocols = ListProperty(connection, window, AtomNamed("WM_PROTOCOLS"), XCB_ATOM_ATOM, 32);
    return std::find(protocols.begin(), protocols.end(), AtomNamed("WM_TAKE_FOCUS")) != protocols.end();
}
void SetTakesFocusMessage(xcb_connection_t* connection, xcb_window_t window, bool takes) {
    const xcb_atom_t protocolsAtom = AtomNamed("WM_PROTOCOLS");
    std::vector<xcb_atom_t> protocols = ListProperty(connection, window, protocolsAtom, XCB_ATOM_ATOM, 32);
    std::erase(protocols, AtomNamed("WM_TAKE_FOCUS"));
    if (takes) protocols.push_back(AtomNamed("WM_TAKE_FOCUS"));
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, protocolsAtom, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(protocols.size()), protocols.data());
    xcb_flush(connection);
}

// A window that never takes the keyboard (the assistant's figure) tells the window manager so
// before it sees the window: Qt offers every window the window manager's focus message. Out of
// the program's window group, a window that took that message would be offered to the learner
// by Alt+Tab, and openbox offers it first while the assistant asks its question: the message
// goes to a window that hands the keyboard straight back to the question, and Alt+Tab never
// reaches another program.
void TakesNoKeyboard(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (TakesFocusMessage(connection, id)) SetTakesFocusMessage(connection, id, false);
}

// Tells the window manager whether it may give the window the keyboard: the input field of its
// hints, and the focus message where the window took it.
void WithholdKeyboard(QWidget& window, bool withhold) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.internalWinId()) return;
    const auto id = static_cast<xcb_window_t>(window.internalWinId());
    if (withhold) window.setProperty(kKeyboardWithheld, TakesFocusMessage(connection, id));
    const bool takesFocusMessage = !withhold && window.property(kKeyboardWithheld).toBool();
    if (!withhold) window.setProperty(kKeyboardWithheld, QVariant());
    std::vector<std::uint32_t> hints = ListProperty(connection, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 9);
    if (hints.size() == 9) {
        const std::uint32_t inputHint = 1U << 0;
        hints[0] |= inputHint;
        hints[1] = withhold ? 0 : 1;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints.data());
    }
    SetTakesFocusMessage(connection, id, takesFocusMessage);
}

// While a modal window waits, openbox counts a window of the program's as blocked only when the
// modal one belongs to it, directly or through other windows; and a modal window of the main
// window, transient for the program as a whole, is the owner of no other window of the group. A
// window standing beside that chain (Help or the tour's window beside a box opened from the main
// window, Help beside the tour's window and a question of that one) would be a stop of Alt+Tab
// that hands the keyboard straight back to the modal one, and a modal window belongs to one
// window only. Such a window takes no keyboard from the window manager while the modal one
// waits, which leaves it out of Alt+Tab; it takes it again once no modal window waits, or as it
// goes.
void WithholdKeyboardBesideModal(const QWidget* closing) {
    QWidget* modal = NewestModal(closing);
    QWidget* owner = modal ? Owner(*modal) : nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == modal || !IsDialog(*window) || window->isModal()) continue;
        const bool withhold = modal && window->isVisible() && window != closing && !(owner && OwnedBy(*owner, *window));
        if (withhold != window->property(kKeyboardWithheld).isValid()) WithholdKeyboard(*window, withhold);
    }
}


// The window the server's input focus is on.
xcb_window_t ServerFocus(xcb_connection_t* connection) {
    xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t window = focus ? focus->focus : xcb_window_t{XCB_WINDOW_NONE};
    std::free(focus);
    return window;
}

// Whether the window has the keyboard: the window manager names it the active one; with none
// running, the server's input focus is on it.
bool HasKeyboard(xcb_connection_t* connection, const QWidget& window) {
    const auto id = static_cast<xcb_window_t>(window.internalWinId());
    if (WindowManagerRuns()) return WindowNamedActive() == id;
    return ServerFocus(connection) == id;
}

// Whether the window is on the screen as the server has it: a window manager minimises a window
// (openbox minimises a dialog's owners with it) before the program hears of it, and raised then,
// openbox would bring it back; a window off the screen takes no keyboard.
bool OnScreen(xcb_connection_t* connection, const QWidget& window) {
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window.internalWinId())), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return viewable;
}

// The program sets the keyboard itself, at the server's current time, which the server always
// grants a window on screen.
void GiveKeyboard(xcb_connection_t* connection, QWidget& window) {
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window.winId()), XCB_CURRENT_TIME);
    xcb_flush(connection);
}

// The window with the keyboard is about to close, the program in front: the window under it
// takes the front and the keyboard while the closing one still has them, before it is
// unmapped. The window manager then has nothing to hand on as it goes (openbox would fall back
// to the window it focused before, another program's the learner visited meanwhile), and the
// program asks as the one in front. Asked through the window manager, the keyboard would go to
// the closing window, modal over the one under it, or be refused once another program's window
// has it. With no window manager running, the server would hand the keyboard to the root
// window, where no key reaches the program.
void HandOnBeforeClosing(QWidget& closing) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !closing.isVisible() || !closing.internalWinId() || !HasKeyboard(connection, closing)) return;
    QWidget* under = KeyboardHome(Owner(closing), &closing);
    if (!under || under == &closing || !under->isVisible() || under->isMinimized() || MainWindowOf(*under).isMinimized()) return;
    under->raise();
    GiveKeyboard(connection, *under);
}

// With no window manager running to give it the keyboard, a window the program shows (the main
// window as the program starts, a box, a dialog) takes it itself where the keyboard belongs to it:
// not while a modal window blocks it. It is on screen by now: with none to manage it, a window
// shows as soon as it is mapped.
void TakeKeyboardUnmanaged(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.isVisible() || window.isMinimized() || WindowManagerRuns()) return;
    if (KeyboardHome(&window, nullptr) == &window) GiveKeyboard(connection, window);
}

// How often, and how far apart, the program looks whether its windows stand together once it
// came back to the front.
constexpr int kStackingLooks = 10;
constexpr int kStackingLookEvery = 100;

// The program's window of that X11 id; none for another program's window.
QWidget* ProgramsWidget(xcb_window_t id) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->internalWinId() && static_cast<xcb_window_t>(window->internalWinId()) == id) return window;
    return nullptr;
}

// Whether the window manager stacks another program's window between the main window and the
// window over it the learner came back to (the window manager's own stacking order, bottom
// first). Windows it does not manage stand nowhere in that order: nothing to mend there.
std::vector<xcb_window_t> WindowManagerStacking(xcb_connection_t* connection) {
    return ListProperty(connection, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root,
                        AtomNamed("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 4096);
}

bool OtherProgramBetween(const QWidget& main, const QWidget& top) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !main.internalWinId() || !top.internalWinId() || !WindowManagerRuns()) return false;
    const std::vector<xcb_window_t> stacking = WindowManagerStacking(connection);
    const auto mainAt = std::find(stacking.begin(), stacking.end(), static_cast<xcb_window_t>(main.internalWinId()));
    const auto topAt = std::find(stacking.begin(), stacking.end(), static_cast<xcb_window_t>(top.internalWinId()));
    if (mainAt == stacking.end() || topAt == stacking.end() || topAt < mainAt) return false;
    return !std::all_of(mainAt, topAt, [](xcb_window_t id) { return ProgramsWidget(id) != nullptr; });
}

// Whether a window of the program's that takes no keyboard while a modal window waits (Help, the
// tour's window) stands over the window: openbox raises a window the learner clicks whether or not
// it takes the keyboard, and the modal window, no owner of that one, would wait under it out of
// sight while the keys the learner types go to it.
bool WithheldWindowOver(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.internalWinId() || !WindowManagerRuns()) return false;
    const std::vector<xcb_window_t> stacking = WindowManagerStacking(connection);
    const auto at = std::find(stacking.begin(), stacking.end(), static_cast<xcb_window_t>(window.internalWinId()));
    return at != stacking.end() && std::any_of(at + 1, stacking.end(), [](xcb_window_t id) {
               const QWidget* over = ProgramsWidget(id);
               return over && over->property(kKeyboardWithheld).isValid();
           });
}

// The program came back to the front through one of its windows, which the window manager
// raised with the windows over it alone (openbox does): the windows it belongs to come up with
// it, the main window lowest, so that no other program's window stands between them. The
// window manager may not have raised the window yet as the program hears of its coming back,
// and stacks it over the main window again as it does (openbox ends Alt+Tab and a click by
// raising the window it activates): the program looks at the window manager's stacking order a
// few times, a short while apart, and raises them whenever another program's window stands
// between them, or a window beside the modal one that takes no keyboard stands over it.
void RaiseWithOwners(QWidget& window, int looksLeft) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    std::vector<QWidget*> chain;
    for (QWidget* step = &window; step && std::ssize(chain) <= QApplication::topLevelWidgets().size(); step = Owner(*step)) {
        if (!step->isVisible() || step->isMinimized() || !step->internalWinId() || !OnScreen(connection, *step)) return;
        chain.push_back(step);
    }
    if (chain.size() < 2 || !IsMainWindow(*chain.back())) return;
    if (OtherProgramBetween(*chain.back(), window) || WithheldWindowOver(window))
        for (auto step = chain.rbegin(); step != chain.rend(); ++step) (*step)->raise();
    if (looksLeft <= 1) return;
    // Looked at again only while it is still the keyboard's home: raised once a box came meanwhile,
    // it would stand over the box.
    QTimer::singleShot(kStackingLookEvery, &window, [window = QPointer<QWidget>(&window), looksLeft] {
        if (window && KeyboardHome(window, nullptr) == window) RaiseWithOwners(*window, looksLeft - 1);
    });
}

// The window the window manager is handing the keys to: handing them on, openbox names no window
// active between taking them from one window and hearing that the next has them, and the server's
// focus is already on that one. None where it names a window, or where the keys went to no window
// it manages.
xcb_window_t HandingKeysTo() {
    xcb_connection_t* connection = X11Connection();
    if (!connection || WindowNamedActive() != XCB_WINDOW_NONE) return XCB_WINDOW_NONE;
    const xcb_window_t focus = ServerFocus(connection);
    const std::vector<xcb_window_t> managed = WindowManagerStacking(connection);
    return std::find(managed.begin(), managed.end(), focus) != managed.end() ? focus : xcb_window_t{XCB_WINDOW_NONE};
}

// Whether the window manager is handing the keys to another program's window (the learner went
// to it): the program takes them from it by none of its ways, nor stands its windows over it.
bool HandingKeysToAnotherProgram() {
    const xcb_window_t to = HandingKeysTo();
    return to != XCB_WINDOW_NONE && !ProgramsWidget(to);
}

// The program's window with the keyboard: the one the window manager names active (a window just
// hidden among them, until the window manager hears of it), or the one it is handing them to (Help
// the learner just opened), so that the program takes them from no window the window manager is
// giving them to; with none running, Qt's active window.
QWidget* WindowWithKeyboard() {
    if (!WindowManagerRuns()) return QApplication::activeWindow();
    const xcb_window_t named = WindowNamedActive();
    return ProgramsWidget(named != XCB_WINDOW_NONE ? named : HandingKeysTo());
}

// The program's window with the keyboard, where it is one on the screen.
QWidget* ShownWindowWithKeyboard() {
    QWidget* window = WindowWithKeyboard();
    return window && window->isVisible() && !window->isMinimized() ? window : nullptr;
}

// Whether the window manager names another program's window as the active one, one still there.
bool OtherProgramActive() {
    xcb_connection_t* connection = X11Connection();
    const xcb_window_t active = WindowNamedActive();
    if (!connection || active == XCB_WINDOW_NONE || ProgramsWidget(active)) return false;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, active), nullptr);
    const bool there = attributes != nullptr;
    std::free(attributes);
    return there;
}

// The rule's home window (KeyboardHome) stands over the program's other windows with the windows
// it belongs to; where the keys are with no window of the program's (another program's window has
// them, or none), it takes them. Where one of the program's has them, the window manager hands
// them on in its own turn, to the modal window over the one it activates. Called where the
// program put a window away while it had the keyboard, and where the learner came back to the
// program, so never while the learner works in another program, nor while the window manager
// hands the keys to one: the learner went to it a moment before the program looked.
void BringKeyboardHome(QWidget* cameBackTo, int looks = kStackingLooks) {
    if (HandingKeysToAnotherProgram()) return;
    xcb_connection_t* connection = X11Connection();
    // The window manager's word names the window the learner is in by now, where it names one of
    // the program's.
    QWidget* keysWith = ShownWindowWithKeyboard();
    QWidget* home = KeyboardHome(keysWith ? keysWith : cameBackTo, nullptr);
    if (!connection || !home || !home->internalWinId() || home->isMinimized() || MainWindowOf(*home).isMinimized() ||
        !OnScreen(connection, *home))
        return;
    RaiseWithOwners(*home, looks);
    if (keysWith) return;
    // Taking the keys from another program's window, the home stands over it too: the main window
    // alone has no owners to come up with.
    home->raise();
    GiveKeyboard(connection, *home);
    // openbox may pass over the keyboard set while it still handles the learner's click on another
    // window's title bar: once its turn is done, the home takes the keys again where the window
    // manager names no window active, or a window of the program's not shown. Where it names
    // another program's, the learner has gone on to it (or openbox gave it the keys), and the keys
    // stay there: a second try would take them from the program the learner is in.
    QTimer::singleShot(kSettling, home, [home = QPointer<QWidget>(home)] {
        xcb_connection_t* connection = X11Connection();
        if (home && connection && !OtherProgramActive() && !HandingKeysToAnotherProgram() && !ShownWindowWithKeyboard() &&
            OnScreen(connection, *home) && home == KeyboardHome(home, nullptr))
            GiveKeyboard(connection, *home);
    });
}

// The topmost window of the program's that takes no keyboard while a modal window waits, and how
// far over the window the window manager names active (another program's) it stands in the window
// manager's stacking; 0 where none stands over it.
std::pair<QWidget*, std::ptrdiff_t> WithheldWindowOverActive() {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !WindowManagerRuns() || ProgramsWidget(WindowNamedActive())) return {nullptr, 0};
    const std::vector<xcb_window_t> stacking = WindowManagerStacking(connection);
    const auto active = std::find(stacking.begin(), stacking.end(), WindowNamedActive());
    const auto from = active == stacking.end() ? stacking.begin() : active + 1;
    for (auto id = stacking.end(); id != from; --id)
        if (QWidget* window = ProgramsWidget(*(id - 1)); window && window->isVisible() && window->property(kKeyboardWithheld).isValid())
            return {window, id - from};
    return {nullptr, 0};
}

// A window beside the waiting modal one brought up further over the other program's window the
// window manager names active, that window still active: the learner brought it up (a click on its
// title bar, the window list), and the window manager raised it, the modal window with it, but left
// the keys with the other program. One that stood over it already as that program became active
// (a window manager may leave the window it activates under the program's) counts for nothing.
QWidget* WithheldWindowBroughtUp() {
    static xcb_window_t lastActive = XCB_WINDOW_NONE;
    static std::ptrdiff_t lastOver = 0;
    const xcb_window_t active = WindowNamedActive();
    const auto [window, over] = WithheldWindowOverActive();
    const bool broughtUp = window && active == lastActive && over > lastOver;
    lastActive = active;
    lastOver = over;
    return broughtUp ? window : nullptr;
}

// How long changes of the window manager's stacking gather before the program looks at them:
// another program may restack its windows many times a second, and each look asks the server.
constexpr int kStackingGathering = 25;

// The window manager restacked windows. Where it names a dialog of the program's as the active
// one and another program's window stands between it and the main window, the program came
// back through that dialog, which the window manager raised alone: the windows it belongs to
// come up with it. A busy program may hear of its coming back only once the learner is back
// (Qt then reports no activation, and the program finds itself in front as it was), but the
// stacking tells all the same. The window manager's word decides, not Qt's: while another
// program is active nothing of the program's is raised over it. A window beside the active
// modal one that the learner clicked comes up over it: the modal one comes up again, looked at a
// few times, as openbox may pass over a raise asked while it handles the click (on a title-bar
// button).
// A window beside the modal one that takes no keyboard, brought up while another program has the
// keyboard, is the learner's way back too.
void StackingChanged() {
    const bool broughtUp = WithheldWindowBroughtUp();  // looked at on every change, so it knows the last
    if (QWidget* active = ProgramsWidget(WindowNamedActive())) {
        if (IsDialog(*active) || IsMainWindow(*active))
            BringKeyboardHome(active, WithheldWindowOver(*active) ? kStackingLooks : 1);
    } else if (broughtUp) {
        // Looked at again once the window manager's turn is done: it may name another program
        // active a moment before it raises that program's window (Alt+Tab does).
        QTimer::singleShot(kSettling, qApp, [] {
            if (QWidget* cameBackTo = WithheldWindowOverActive().first) BringKeyboardHome(cameBackTo);
        });
    }
}

// Qt names the program's active window only once it has said that the program is active.
// In front, the keys are with a window of the program's, or with none while the window manager
// hands them on: the home stands over the other program with its owners, and takes the keys only
// from the window the window manager names.
void CameToFront() {
    if (QWidget* keysWith = ShownWindowWithKeyboard()) BringKeyboardHome(keysWith);
    else if (QWidget* home = KeyboardHome(QApplication::activeWindow(), nullptr)) RaiseWithOwners(*home, kStackingLooks);
}

// Looked at once the window manager has named where the keys went: while it is still handing them
// to another program's window, the program looks again, as the checks below go by its word.
void KeyboardHomeOnceHandedOn(QPointer<QWidget> under, std::vector<xcb_window_t> there, int looksLeft) {
    QTimer::singleShot(kSettling, qApp, [under, there = std::move(there), looksLeft] {
        if (HandingKeysToAnotherProgram() && looksLeft > 1) return KeyboardHomeOnceHandedOn(under, there, looksLeft - 1);
        // With no other program's window named, a window Qt counts active is on its way to the keys.
        if (ShownWindowWithKeyboard() || (QApplication::activeWindow() && !OtherProgramActive())) return;
        if (OtherProgramActive() && std::find(there.begin(), there.end(), WindowNamedActive()) == there.end()) return;
        BringKeyboardHome(under);
    });
}

// The program put one of its windows away (closed, hid, stepped it aside for a script) while it
// had the keyboard. Once the window manager's turn is done, if it gave the keyboard to no window
// (openbox may, and still name the window gone) or to another program's (openbox falls back to
// the window it focused before, one the learner visited meanwhile, even one hidden under the
// main window), the keyboard comes home: the program moved it, not the learner. A window of
// another program's that came up meanwhile keeps the keys: the learner went to it.
void KeyboardHomeOnceGone(QWidget& going) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !going.internalWinId() || !WindowWithKeyboard()) return;
    KeyboardHomeOnceHandedOn(Owner(going), WindowManagerStacking(connection), kStackingLooks);
}

// A window shown beside the one the learner works in took the keyboard from the window manager as
// it came on screen: the keyboard's home takes it back, the window shown counting for nothing.
// Looked at once the window is on screen and the window manager's turn is done; a busy window
// manager may take a while to put it there.
void KeyboardHomeOnceShown(QPointer<QWidget> shown, QPointer<QWidget> working, int looksLeft) {
    QTimer::singleShot(kSettling, qApp, [shown, working, looksLeft] {
        xcb_connection_t* connection = X11Connection();
        if (!shown || !connection || !shown->isVisible()) return;
        if (!OnScreen(connection, *shown)) {
            if (looksLeft > 1) KeyboardHomeOnceShown(shown, working, looksLeft - 1);
            return;
        }
        if (WindowWithKeyboard() != shown) return;
        if (QWidget* home = KeyboardHome(working, shown); home && home != shown && OnScreen(connection, *home))
            GiveKeyboard(connection, *home);
    });
}

// A window shown again, managed on X11, may be placed anew (openbox puts one that stood partly off
// the screen back on it), or shifted by its frame: once it is on screen and the window manager's
// turn is done, it is moved back where it stood, its frame's top left corner there. Moved at once,
// it would be where Qt still counts it to be, and stay where the window manager put it.
void PutBackOnceShown(QPointer<QWidget> shown, QPoint stood, int looksLeft) {
    QTimer::singleShot(kSettling, qApp, [shown, stood, looksLeft] {
        xcb_connection_t* connection = X11Connection();
        if (!shown || !shown->isVisible()) return;
        if (connection && !OnScreen(connection, *shown) && looksLeft > 1) return PutBackOnceShown(shown, stood, looksLeft - 1);
        shown->move(stood);
    });
}

// Whether the window manager names no window as the active one: the keyboard went to no window,
// not to another program's.
bool NoWindowActive() {
    return X11Connection() && WindowNamedActive() == XCB_WINDOW_NONE;
}

// The modal window lost the keyboard to a click on a window of the program's it blocks, and no
// window has it: Qt hands the keyboard of a blocked window to the modal one, but openbox may
// leave it with none (it does once the program came back by the modal window itself). The modal
// window takes it back, in front.
void TakeKeyboardBack(QWidget& modal) {
    if (&modal != NewestModal(nullptr) || modal.isMinimized() || MainWindowOf(modal).isMinimized()) return;
    const QWidget* clicked = QApplication::widgetAt(QCursor::pos());
    if (QApplication::activeWindow() || !clicked || clicked->window() == &modal || !NoWindowActive()) return;
    BringKeyboardHome(&modal);
}

void BringBack(QWidget& dialog) {
    for (QWidget* window = &dialog; window; window = Owner(*window)) SetMinimised(*window, false);
}

// Once the window system has done with the minimising, the main window's state among it. A
// window that comes straight back, over the modal window waiting beside it (the tour's window
// beside a box of the main window), leaves the keyboard's home on top again.
void DialogMinimised(QWidget& dialog) {
    if (!dialog.isVisible() || !dialog.isMinimized() || MainWindowOf(dialog).isMinimized()) return;
    if (dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint) && !dialog.isModal()) return;
    BringBack(dialog);
    BringKeyboardHome(&dialog);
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
        }
    }
    // Back, each stands as it stood, owners first. A window manager that made a window of the
    // main window's one of the program's as a whole again may have let go of that window's own
    // dialogs (openbox does): told of another owner and then of theirs, it takes them again.
    if (!minimised)
        for (const QPointer<QWidget>& dialog : ShownDialogs())
            if (dialog && dialog->isVisible() && &MainWindowOf(*dialog) == &main) {
                if (Owner(*dialog) != &main) TransientFor(*dialog, &main);
                BelongToOwner(*dialog);
            }
}

// Hears of the window manager's stacking order changing on the root window, whose property
// changes ProgramFront has sent to the program; looks once however many changes come meanwhile.
class DialogWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit DialogWatch(QObject* parent)
        : QObject(parent), stackingLook_(new QTimer(this)), stackingAtom_(AtomNamed("_NET_CLIENT_LIST_STACKING")) {
        stackingLook_->setSingleShot(true);
        stackingLook_->setInterval(kStackingGathering);
        connect(stackingLook_, &QTimer::timeout, this, StackingChanged);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t" || stackingAtom_ == XCB_ATOM_NONE) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
            static_cast<const xcb_property_notify_event_t*>(message)->atom == stackingAtom_ && !stackingLook_->isActive())
            stackingLook_->start();
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow()) return false;
        const auto later = [window = QPointer<QWidget>(window)](void (*step)(QWidget&)) {
            QTimer::singleShot(0, window, [window, step] {
                if (window) step(*window);
            });
        };
        // A window brought back from minimised shows again too, of itself: it keeps its owner.
        // One of another window than the main window stands over that one alone.
        if (event->type() == QEvent::Show && !event->spontaneous() && IsDialog(*window)) {
            // One shown beside the window the learner works in is no dialog of that one: owned by
            // a modal window that waits, it would stand over it.
            if (window->property(kShownBeside).isValid()) NoteShown(*window);
            else TakeOwner(*window);
            if (QWidget* owner = Owner(*window); owner && !IsMainWindow(*owner)) LeaveWindowGroup(*window);
            later(BelongToOwner);
            if (window->isModal()) WithholdKeyboardBesideModal(nullptr);
        }
        // The assistant's question of the main window stays in the group, modal over the main
        // window for the window manager: out of it, Alt+Tab would go to the main window, which
        // hands the keyboard straight back to the question, and never to another program.
        if (event->type() == QEvent::Show && window->windowType() == Qt::Tool && window->parentWidget() && !IsQuestion(*window))
            LeaveWindowGroup(*window);
        if (event->type() == QEvent::Show && window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
            TakesNoKeyboard(*window);
        if (event->type() == QEvent::Show && !event->spontaneous() && (IsDialog(*window) || IsMainWindow(*window)))
            later(TakeKeyboardUnmanaged);
        // Activated, a dialog may have come up without its owners: the program came back through
        // it, whether or not the program heard yet that it is in front.
        if (event->type() == QEvent::WindowActivate && IsDialog(*window)) later([](QWidget& activated) { BringKeyboardHome(&activated); });
        if (event->type() == QEvent::Close && IsDialog(*window)) HandOnBeforeClosing(*window);
        if (event->type() == QEvent::Hide && !event->spontaneous() && IsDialog(*window)) {
            KeyboardHomeOnceGone(*window);
            OwnerGone(*window);
            if (window->isModal() || window->property(kKeyboardWithheld).isValid()) WithholdKeyboardBesideModal(window);
        }
        if (event->type() == QEvent::WindowDeactivate && window == NewestModal(nullptr))
            QTimer::singleShot(kSettling, window, [window = QPointer<QWidget>(window)] {
                if (window) TakeKeyboardBack(*window);
            });
        if (event->type() != QEvent::WindowStateChange) return false;
        if (IsDialog(*window))
            later(window->isMinimized() ? DialogMinimised : DialogRestored);
        else if (IsMainWindow(*window))
            later(MainWindowStateChanged);
        return false;
    }

private:
    QTimer* stackingLook_;
    xcb_atom_t stackingAtom_;
};

}  // namespace

QWidget* WindowInView() { return WindowInViewBesides(nullptr); }

void PutBackWhereItStood(QWidget& window, QPoint stood) {
    if (!window.isMaximized()) PutBackOnceShown(&window, stood, kStackingLooks);
}

void ShowBeside(QWidget& window, QWidget* working, QPoint stood) {
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setProperty(kShownBeside, true);
    window.show();
    PutBackWhereItStood(window, stood);
    window.setProperty(kShownBeside, QVariant());
    window.setAttribute(Qt::WA_ShowWithoutActivating, false);
    // Beside a modal window that waits it takes no keyboard, as the windows standing there do:
    // Alt+Tab would stop at it and hand the keys straight back to the modal one.
    WithholdKeyboardBesideModal(nullptr);
    KeyboardHomeOnceShown(&window, working, kStackingLooks);
}

void KeepDialogsWithinReach() {
    static QPointer<DialogWatch> watch;
    if (watch) return;
    watch = new DialogWatch(qApp);
    qApp->installEventFilter(watch);
    QObject::connect(&ProgramFront::Watch(), &ProgramFront::InFrontChanged, watch, [](bool inFront) {
        if (inFront) QTimer::singleShot(0, qApp, CameToFront);
    });
    qApp->installNativeEventFilter(watch);
}

}  // namespace qm
