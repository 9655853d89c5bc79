#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>

namespace qm {

// Whether the program is the one in front, the learner at work in it: Qt counts it active and
// the window manager names no other program's window as the active one. Qt's word alone is not
// enough: where the window manager hands the keyboard to another program as a window of the
// program's closes, Qt hears nothing of it and keeps the program active. Without a window
// manager to ask (the offscreen platform), Qt's word stands.
class ProgramFront final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // The one watch of the program, made on first use.
    static ProgramFront& Watch();

    bool InFront() const;

signals:
    // The program came to the front, or went behind another program.
    void InFrontChanged(bool inFront);

protected:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    ProgramFront();
    void Update();

    // Qt's word, as its last change said.
    bool qtActive_;
    bool inFront_;
    std::uint32_t activeWindowAtom_ = 0;
};

// The window the window manager names as the active one (_NET_ACTIVE_WINDOW on X11): 0 for none
// and on other platforms; else one of the program's windows, another program's, or one gone.
std::uint32_t WindowNamedActive();

}  // namespace qm
