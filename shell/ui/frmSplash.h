#pragma once

#include <QDialog>

class QLabel;

namespace qm {

// The start-up window. It raises Load on its first activation, when the main window builds the
// first session, and Unload once its introduction has played to the end, after it has closed.
// A key or a click closes it early without Unload. This build has no multimedia support, so
// the introduction is the window's artwork shown for a few seconds. While the Load handler runs
// (an error box of the first session may stay open for long) the window is not closed: its owner
// may delete it on close. A close asked for meanwhile happens once the handler has returned.
class frmSplash : public QDialog {
    Q_OBJECT

public:
    // How long the introduction plays.
    static constexpr int kPlayMilliseconds = 4000;

    explicit frmSplash(QWidget* owner = nullptr, int playMilliseconds = kPlayMilliseconds);

signals:
    void Load();
    void Unload();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RaiseLoad();
    void PlayDone();
    // Closes the window now, or once the Load handler has returned; `played` raises Unload after.
    void CloseSplash(bool played);

    QLabel* Picture1_;
    bool activated_ = false;
    bool loading_ = false;
    // A close asked for while Load ran: none, early (key or click), or at the end of the play.
    enum class PendingClose { None, Early, Played } pendingClose_ = PendingClose::None;
};

}  // namespace qm
