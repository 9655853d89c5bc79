#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTabBar>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "conditions/ShellServices.h"
#include "interaction/ui/frmStakeholders.h"
#include "planning/ui/frmPlanning.h"
#include "references/AgentScript.h"
#include "runtime/ui/RowTabWidget.h"
#include "tests/shell/ui/AppTestSession.h"
#include "views/ui/frmReports.h"

using namespace qm;

namespace {

QPoint CentreOf(const RowTabWidget& tabs, int index) { return tabs.TabRect(index).center(); }

// The dark pixels of `area` in `picture`: the ink of the text drawn there.
int Ink(const QImage& picture, const QRect& area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ink += qGray(picture.pixel(x, y)) < 128;
    return ink;
}

// Every caption of `tabs` stands whole where the learner sees it: each tab lies inside the tab
// bar and inside `shown` (the part of the screen its window shows in), no tab covers another,
// each tab's text room holds its caption and shows text, and a click on the tab's middle
// selects it. The tabs stand in rows of `tabsPerRow`, in order, and the selected page starts
// below the last row.
void VerifyCaptionsWhole(RowTabWidget& tabs, int tabsPerRow, int rows, QWidget& shown) {
    QTabBar* bar = tabs.tabBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(tabs.RowCount(), rows);
    const QImage picture = bar->grab().toImage();
    QList<int> rowTops;
    for (int index = 0; index < tabs.count(); ++index) {
        const QString caption = tabs.tabText(index);
        const QRect place = tabs.TabRect(index);
        QVERIFY2(bar->rect().contains(place), qPrintable(caption));
        QVERIFY2(shown.rect().contains(QRect(bar->mapTo(&shown, place.topLeft()), place.size())), qPrintable(caption));
        for (int other = 0; other < index; ++other)
            QVERIFY2(!tabs.TabRect(other).intersects(place), qPrintable(caption));

        // The caption with the room the style leaves on either side of it, and its text drawn.
        const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        QVERIFY2(place.width() >= bar->fontMetrics().horizontalAdvance(caption) + padding, qPrintable(caption));
        QVERIFY2(place.height() >= bar->fontMetrics().height(), qPrintable(caption));
        QVERIFY2(Ink(picture, place.adjusted(padding / 2, 3, -padding / 2, -3)) > caption.size(), qPrintable(caption));

        if (index % tabsPerRow == 0) rowTops << place.top();
        else QCOMPARE(place.top(), rowTops.back());
    }
    QCOMPARE(rowTops.size(), rows);
    QVERIFY(std::adjacent_find(rowTops.begin(), rowTops.end(), std::greater_equal<>()) == rowTops.end());

    const int selected = tabs.currentIndex();
    for (int index = tabs.count() - 1; index >= 0; --index) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, CentreOf(tabs, index));
        QCOMPARE(tabs.currentIndex(), index);
        QVERIFY(tabs.currentWidget()->isVisible());
        QVERIFY(tabs.currentWidget()->mapTo(&tabs, QPoint(0, 0)).y() >= bar->geometry().bottom());
    }
    tabs.setCurrentIndex(selected);
}

}  // namespace

class tst_RowTabWidget : public QObject {
    Q_OBJECT

private slots:
    // The planning window's five tabs three to a row, the reports window's eight four to a row
    // and the stakeholder relations window's five three to a row, each window at its default size.
    void everyCaptionShowsWholeInTheWindowsAtTheirDefaultSizes() {
        test::AppTestSession session;
        frmApp app;
        test::StartApp(app);
        QWidget& area = *app.MdiArea()->viewport();

        frmReports* reports = frmReports::Loaded(*app.MdiArea());
        QCOMPARE(reports->parentWidget()->size(), QSize(9915 / 15, 6525 / 15));
        VerifyCaptionsWhole(*reports->GetTabControl(), 4, 2, area);

        app.Menus().Button("Planning")->trigger();
        frmPlanning* planning = FindPlanning(*app.MdiArea());
        QCOMPARE(planning->parentWidget()->size(), QSize(9200 / 15, 7800 / 15));
        VerifyCaptionsWhole(*planning->GetTabControl(), 3, 2, area);

        frmStakeholders* stakeholders = OpenStakeholders(&app, app.Project());
        QVERIFY(QTest::qWaitForWindowExposed(stakeholders));
        QCOMPARE(stakeholders->size(), QSize(8835 / 15, 4530 / 15));
        VerifyCaptionsWhole(*stakeholders->GetTabControl(), 3, 2, *stakeholders);
        // Below the two rows of tabs, every page still holds all its boxes and lists.
        for (QWidget* control : stakeholders->GetTabControl()->findChildren<QWidget*>(QRegularExpression("^(chk|cmb)")))
            QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), qPrintable(control->objectName()));
        stakeholders->close();
    }

    // Clicks on either row and the keys select tabs.
    void clicksAndKeysSelectTabsInEitherRow() {
        RowTabWidget tabs(3);
        for (const char* caption : {"First", "Second", "Third", "Fourth", "Fifth"})
            tabs.addTab(new QLabel(caption), caption);
        tabs.resize(400, 200);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QTabBar* bar = tabs.tabBar();
        QCOMPARE(bar->height(), 2 * tabs.TabRect(0).height());

        QTest::mouseClick(bar, Qt::LeftButton, {}, CentreOf(tabs, 4));
        QCOMPARE(tabs.currentIndex(), 4);
        // A click beside the short second row selects nothing.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(tabs.TabRect(2).center().x(), tabs.TabRect(4).center().y()));
        QCOMPARE(tabs.currentIndex(), 4);

        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs.currentIndex(), 0);
        QTest::keyClick(bar, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tabs.currentIndex(), 4);
        QTest::keyClick(bar, Qt::Key_Left);
        QCOMPARE(tabs.currentIndex(), 3);
        QTest::keyClick(bar, Qt::Key_Left);
        QCOMPARE(tabs.currentIndex(), 2);
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(tabs.currentIndex(), 3);
        QVERIFY(tabs.currentWidget()->isVisible());
    }

    // The assistant's scripts select the tabs by their index.
    void theAssistantSelectsTabsByIndex() {
        test::AppTestSession session;
        test::UseScripts({{"tabs.txt",
                           "OPENWINDOW(FRMPLANNING)\nSELECTWINDOWTAB(FRMPLANNING, 4)\n"
                           "OPENWINDOW(FRMREPORTS)\nSELECTWINDOWTAB(FRMREPORTS, 7)\n"
                           "OPENWINDOW(FRMSTAKEHOLDERS)\nSELECTWINDOWTAB(FRMSTAKEHOLDERS, 4)\n"}});
        frmApp app;
        app.Assistant().Requests().SetTimeScale(0);
        test::StartApp(app);
        app.Assistant().Show();
        QTRY_VERIFY(app.Assistant().Requests().IsIdle());
        CurrentShellServices().PlayScript("tabs.txt");
        QTRY_VERIFY(!app.AgentScript() || app.AgentScript()->AtEndOfScript());
        QVERIFY(session.prompter.Questions().empty());
        QCOMPARE(FindPlanning(*app.MdiArea())->GetTabControl()->currentIndex(), int(frmPlanning::StakeholdersTab));
        RowTabWidget* reports = frmReports::Loaded(*app.MdiArea())->GetTabControl();
        QCOMPARE(reports->currentIndex(), int(frmReports::HistoryTab));
        QVERIFY(reports->currentWidget()->isVisible());
        RowTabWidget* stakeholders = app.findChild<frmStakeholders*>()->GetTabControl();
        QCOMPARE(stakeholders->tabText(stakeholders->currentIndex()), QString("Users"));
        app.findChild<frmStakeholders*>()->close();
    }
};

QTEST_MAIN(tst_RowTabWidget)
#include "tst_RowTabWidget.moc"
