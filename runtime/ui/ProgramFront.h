#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>
#include <string_view>

class QTimer;

namespace qm {

// Whether the program is the one in front, the learner at work in it: Qt counts it active and
// the window manager names no other program's window as the active one. Qt's word alone is not
// enough: where the window manager hands the keyboard to another program as a window of the
// program's closes, Qt hears nothing of it and keeps the program active. Without a window
// manager to ask (the offscreen platform), Qt's word stands. On X11 with no window manager
// running, none there from the start or one that stopped, nothing hands the front to another
// program: the program counts itself in front, whatever a window manager gone last named.
class ProgramFront final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // The one watch of the program, made on first use.
    static ProgramFront& Watch();

    // As the window system has it now. Whoever is told that the program is behind before the
    // program said so hears InFrontChanged(true) once it is in front again, said behind or not:
    // a busy program may handle a visit to another program only once the learner is back, when
    // it finds nothing changed, and a tour waiting for its word would wait for good.
    bool InFront();

signals:
    // The program came to the front, or went behind another program.
    void InFrontChanged(bool inFront);

protected:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    ProgramFront();
    bool LooksInFront() const;
    void Update();
    // One update follows however many changes come meanwhile: another program may change the
    // window manager's word many thousand times a second, and each update asks the server.
    void UpdateSoon();
    // Hears of the running window manager's end, as its check window goes with it.
    void WatchWindowManager();

    // Qt's word, as its last change said.
    bool qtActive_;
    bool inFront_;
    // Someone was told that the program is behind while it had said it is in front.
    bool comingBackOwed_ = false;
    QTimer* pendingUpdate_;
    bool windowManagerChanged_ = false;
    std::uint32_t checkWindow_ = 0;
};

// The window the window manager names as the active one (_NET_ACTIVE_WINDOW on X11): 0 for none
// and on other platforms; else one of the program's windows, another program's, or one gone.
std::uint32_t WindowNamedActive();

// The X11 atom of that name on the program's display, where one was made; none otherwise and on
// other platforms.
std::uint32_t AtomNamed(std::string_view name);

// Whether a window manager runs on the program's X11 display: the window it names on the root
// window as its check window is there and names itself. False on other platforms.
bool WindowManagerRuns();

}  // namespace qm
