#include "runtime/ui/ComposedCharacters.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace qm {

namespace {

class CommittedTextAsKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A view answers that it takes the input method only where any key opens the view's own
        // cell editor; the grids open editors of their own, so the answer is given here.
        if (event->type() == QEvent::InputMethodQuery) {
            auto* query = static_cast<QInputMethodQueryEvent*>(event);
            if (query->queries() != Qt::ImEnabled) return false;
            query->setValue(Qt::ImEnabled, true);
            query->accept();
            return true;
        }
        if (event->type() != QEvent::InputMethod) return false;
        auto* input = static_cast<QInputMethodEvent*>(event);
        // A text still being put together types nothing yet.
        if (input->commitString().isEmpty()) return false;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, input->commitString());
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, input->commitString());
        QCoreApplication::sendEvent(watched, &press);
        QCoreApplication::sendEvent(watched, &release);
        input->accept();
        return true;
    }
};

}  // namespace

// Without the input method the dead key comes as a key of its own, which types nothing, and the
// letter after it unaccented.
void TakeComposedCharacters(QAbstractItemView& grid) {
    grid.setAttribute(Qt::WA_InputMethodEnabled);
    grid.installEventFilter(new CommittedTextAsKeys(&grid));
}

}  // namespace qm
