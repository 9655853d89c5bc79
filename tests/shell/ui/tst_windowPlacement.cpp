#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QtTest>

#include "planning/ui/frmPlanning.h"
#include "references/ui/frmReferences.h"
#include "runtime/Registry.h"
#include "shell/ui/frmApp.h"
#include "tests/shell/ui/AppTestSession.h"
#include "views/ui/frmReports.h"

using namespace qm;

namespace {

// The child windows the main window opens, by the toolbar key that opens them and the name
// their placement is stored under.
struct Child {
    const char* key;
    const char* name;
};
const Child kChildren[] = {{"References", "References"}, {"Planning", "Planning"}, {"Reports", "Reports"}};

QMdiSubWindow* Frame(const frmApp& app, const char* title) {
    for (QMdiSubWindow* child : app.MdiArea()->subWindowList())
        if (child->windowTitle() == title && child->isVisible()) return child;
    return nullptr;
}

void CloseChildren(frmApp& app) {
    for (QMdiSubWindow* child : app.MdiArea()->subWindowList()) child->close();
    // Windows closed for good are gone before the next opening.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program on the fixture scenario, started, then in a window of its default size.
void StartAtDefaultSize(frmApp& app) {
    test::StartApp(app);
    app.showNormal();
    app.resize(960, 680);
    QTRY_COMPARE(app.size(), QSize(960, 680));
}

}  // namespace

class tst_windowPlacement : public QObject {
    Q_OBJECT

private slots:
    void theMainWindowOpensMaximisedWithScrollBarsForItsArea() {
        test::AppTestSession session;
        frmApp app;
        test::StartApp(app);
        QVERIFY(app.isMaximized());
        QMdiSubWindow* reports = Frame(app, "Reports");
        QVERIFY(reports);
        // A child pushed past the area's edges can be scrolled to.
        reports->move(app.MdiArea()->viewport()->width() - 50, 0);
        QTRY_VERIFY(app.MdiArea()->horizontalScrollBar()->isVisible());
    }

    void everyChildOpensInsideTheArea() {
        test::AppTestSession session;
        frmApp app;
        StartAtDefaultSize(app);
        const QRect area = app.MdiArea()->viewport()->rect();
        auto openAll = [&](const char* when) {
            CloseChildren(app);
            for (const Child& child : kChildren) {
                app.Menus().Button(child.key)->trigger();
                QMdiSubWindow* frame = Frame(app, child.key);
                QVERIFY2(frame, child.key);
                // Whole where it fits, else from the area's left and top edges.
                const QRect placed = frame->geometry();
                QVERIFY2(area.contains(placed) || (placed.left() == 0 && placed.width() > area.width()) ||
                             (placed.top() == 0 && placed.height() > area.height()),
                         qPrintable(QString("%1 %2: %3,%4 %5x%6 in %7x%8")
                                        .arg(when, child.key)
                                        .arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())
                                        .arg(area.width()).arg(area.height())));
            }
        };
        // Nothing stored: each at the place the area gives a new window, beside the others.
        for (const Child& child : kChildren)
            for (const char* value : {"Left", "Top", "Width", "Height"}) SaveAppRegKeyValue(std::string(child.name) + value, "");
        openAll("at its default place");
        // Stored on a far larger screen.
        for (const Child& child : kChildren) {
            SaveAppRegKeyValue(std::string(child.name) + "Left", "300000");
            SaveAppRegKeyValue(std::string(child.name) + "Top", "300000");
        }
        openAll("stored far outside");
        for (const Child& child : kChildren) {
            SaveAppRegKeyValue(std::string(child.name) + "Left", "-300000");
            SaveAppRegKeyValue(std::string(child.name) + "Top", "600");
        }
        openAll("stored far left");
    }

    void cascadeKeepsEachWindowsSize() {
        test::AppTestSession session;
        frmApp app;
        StartAtDefaultSize(app);
        for (const Child& child : kChildren) app.Menus().Button(child.key)->trigger();
        const QRect area = app.MdiArea()->viewport()->rect();
        // Each at least as wide as its tab rows need (Reports: four captions to a row, and as high
        // as its charts need).
        const QSize sizes[] = {{420, 300}, {500, 380}, {600, 380}};
        for (size_t i = 0; i < std::size(kChildren); ++i) Frame(app, kChildren[i].key)->resize(sizes[i]);
        // One larger than the area is cut to it.
        Frame(app, "Planning")->resize(area.width() + 200, area.height() + 200);

        app.Menus().mnuWindowCascade->trigger();
        QSet<int> lefts;
        for (size_t i = 0; i < std::size(kChildren); ++i) {
            QMdiSubWindow* frame = Frame(app, kChildren[i].key);
            const QRect placed = frame->geometry();
            lefts.insert(placed.x());
            QVERIFY2(area.contains(placed), kChildren[i].key);
            if (QString(kChildren[i].key) != "Planning") QCOMPARE(placed.size(), sizes[i]);
        }
        QCOMPARE(lefts.size(), 3);  // stepped, not stacked on one place
        const QRect planning = Frame(app, "Planning")->geometry();
        QCOMPARE(planning.bottomRight(), area.bottomRight());
    }
};

QTEST_MAIN(tst_windowPlacement)
#include "tst_windowPlacement.moc"
