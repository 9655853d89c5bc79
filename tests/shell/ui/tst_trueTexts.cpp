#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include "conditions/ShellServices.h"
#include "planning/ui/ResourcePlanGrid.h"
#include "planning/ui/ResourcePlanTab.h"
#include "planning/ui/frmPlanning.h"
#include "references/AgentScript.h"
#include "references/ui/AgentRequestQueue.h"
#include "references/ui/AssistantCharacter.h"
#include "references/ui/ProjectAssistant.h"
#include "shell/ui/AppMenus.h"
#include "simulation/Project.h"
#include "tests/shell/ui/AppTestSession.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/GridClicks.h"
#include "views/ui/HistoryView.h"
#include "views/ui/frmReports.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

using namespace qm;

namespace {

// The help page's text under the heading, tags taken out and blanks run together.
QString HelpSection(const QString& page, const QString& heading) {
    QFile file(QString::fromStdString(test::SourcePath("data/Help/" + page.toStdString())));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString html = QString::fromUtf8(file.readAll());
    const QString headingTag = "<h2>" + heading + "</h2>";
    html = html.mid(html.indexOf(headingTag) + headingTag.size());
    html = html.left(html.indexOf("<h2>"));
    return html.remove(QRegularExpression("<[^>]*>")).simplified();
}

// What the keyboard help page says the keys of its row do, tags taken out and blanks run together.
QString KeyboardRow(const QString& keys) {
    QFile file(QString::fromStdString(test::SourcePath("data/Help/keyboard.htm")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString html = QString::fromUtf8(file.readAll());
    const QString start = "<tr><td>" + keys + "</td><td>";
    const qsizetype at = html.indexOf(start);
    if (at < 0) return {};
    const QString row = html.mid(at + start.size());
    return row.left(row.indexOf("</tr>")).remove(QRegularExpression("<[^>]*>")).simplified();
}

bool InChildWindow(const QWidget& widget) {
    for (const QWidget* above = &widget; above; above = above->parentWidget())
        if (qobject_cast<const QMdiSubWindow*>(above)) return true;
    return false;
}

// The names in the first column of Staffing's Task Assignments tab.
QStringList AssignmentRows(QDialog& staffing) {
    QStringList names;
    auto* grid = staffing.findChild<QTableWidget*>("gridAssignments");
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->item(row, 0) && !grid->item(row, 0)->text().isEmpty()) names << grid->item(row, 0)->text();
    return names;
}

}  // namespace

// What the help and the tour say about the program is what the program does.
class tst_trueTexts : public QObject {
    Q_OBJECT

private slots:
    // The help's sentence saying who gets a row on the Task Assignments tab names a kind of
    // worker, in the words of the page's status table, exactly when the tab lists such a worker.
    void theHelpSaysWhoTheTaskAssignmentsTabLists_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("words");
        QTest::newRow("arriving in 2 weeks") << int{Worker::ArrivesIn2Weeks} << "on the way";
        QTest::newRow("arriving in 1 week") << int{Worker::ArrivesIn1Week} << "on the way";
        QTest::newRow("on the project") << int{Worker::OnProject} << "on the project";
        QTest::newRow("leaving") << int{Worker::LeavesIn2Weeks} << "leaving";
        QTest::newRow("on vacation") << int{Worker::OnVacation} << "on vacation";
    }
    void theHelpSaysWhoTheTaskAssignmentsTabLists() {
        QFETCH(int, status);
        QFETCH(QString, words);
        test::AppTestSession session;
        frmApp app;
        test::StartApp(app);
        app.Project()->Resources()->Item("Raj Patel")->SetStatus(status);
        QStringList listed;
        test::WhenDialogShows([&](QDialog& staffing) {
            listed = AssignmentRows(staffing);
            staffing.reject();
        });
        app.Menus().Button("Staffing")->trigger();
        QVERIFY(listed.contains("Dana O'Neil"));

        const QString section = HelpSection("staffing.htm", "The Task Assignments tab");
        const QString rowSentence = section.left(section.indexOf(". "));
        QVERIFY2(rowSentence.startsWith("One row for each worker"), qPrintable(rowSentence));
        QCOMPARE(rowSentence.contains(words), listed.contains("Raj Patel"));
    }

    // The tour's lines from its pointing at Work Week to its end name the windows that show the
    // week's report, the Work Week window and the Reports window's tab, and not the main window,
    // which shows none of it.
    void theTourSaysWhereTheWeeksReportShows() {
        test::AppTestSession session;
        frmApp app;
        app.Assistant().Requests().SetTimeScale(0);
        test::StartApp(app);
        app.Assistant().Show();

        // Each speech as its request completes, from the character's pointing at Work Week on.
        AssistantCharacter* character = app.Assistant().Character();
        QWidget* tool = app.Menus().tlbApp->widgetForAction(app.Menus().Button("Work Week"));
        const int toolCentre = tool->mapToGlobal(QPoint(tool->width() / 2, 0)).x();
        QStringList lines;
        bool atWorkWeek = false;
        connect(&app.Assistant().Requests(), &AgentRequestQueue::RequestComplete, this, [&] {
            if (qAbs(character->PointedAt().x() + app.frameGeometry().left() - toolCentre) <= 1) atWorkWeek = true;
            if (atWorkWeek && !character->Speech().isEmpty() && !lines.contains(character->Speech()))
                lines << character->Speech();
        });
        CurrentShellServices().PlayScript("tour.txt");
        QTRY_VERIFY_WITH_TIMEOUT(!app.AgentScript() || app.AgentScript()->AtEndOfScript(), 30000);
        const QString said = lines.join(' ');
        QVERIFY(!said.isEmpty());

        const test::WeekShown week = test::RunOneWeek(app);
        const QString firstLine = week.text.section('\n', 0, 0).trimmed();
        QVERIFY(!firstLine.isEmpty());
        const QString weekWindow = QString(week.caption).remove(QRegularExpression(" [0-9.]+$"));  // "Work Week 1"
        for (QWidget* shown : app.findChildren<QWidget*>()) {
            const bool ownText = shown->isVisible() && shown->window() == &app && !InChildWindow(*shown);
            auto* text = qobject_cast<QTextEdit*>(shown);
            auto* label = qobject_cast<QLabel*>(shown);
            QVERIFY(!ownText || !((text && text->toPlainText().contains(firstLine)) ||
                                  (label && label->text().contains(firstLine))));
        }

        app.Menus().Button("Reports")->trigger();
        frmReports* reports = frmReports::Loaded(*app.MdiArea());
        QVERIFY(reports);
        auto* history = reports->findChild<HistoryView*>();
        auto* tabs = reports->findChild<QTabWidget*>("tabReports");
        tabs->setCurrentWidget(history);
        QTreeWidgetItem* firstWeek = history->Tree()->topLevelItem(0);
        QVERIFY(firstWeek);
        QTest::mouseClick(history->Tree()->viewport(), Qt::LeftButton, {},
                          history->Tree()->visualItemRect(firstWeek).center());
        QTRY_VERIFY(history->Text()->toPlainText().contains(firstLine));

        QVERIFY2(said.contains(weekWindow), qPrintable(said));
        QVERIFY2(said.contains(tabs->tabText(tabs->indexOf(history))) && said.contains(reports->windowTitle()),
                 qPrintable(said));
        QVERIFY2(!said.contains("main window"), qPrintable(said));
    }
    // A letter or digit typed on a grid cell opens that cell's own editor: a text box starting
    // with what was typed, or the list or week's dialog that Space opens. The help says so.
    void theKeyboardHelpSaysWhatATypedLetterOpens() {
        test::AppTestSession session;
        frmApp app;
        test::StartApp(app);
        app.Menus().Button("Planning")->trigger();
        frmPlanning* window = FindPlanning(*app.MdiArea());
        window->GetTabControl()->setCurrentIndex(frmPlanning::ResourcesTab);
        ResourcePlanTab& resources = *window->Resources();
        ResourcePlanGrid* grid = resources.Grid();
        grid->SetCurrentCell(1, 0);
        grid->setFocus();
        QTest::keyClick(grid, 'q');
        QVERIFY(resources.SkillList()->isVisible());
        QCOMPARE(resources.SkillList()->currentText(), grid->Text(1, 0));
        QTest::keyClick(resources.SkillList(), Qt::Key_Escape);

        QString weekDialog;
        test::WhenDialogShows([&](QDialog& dialog) {
            weekDialog = dialog.windowTitle();
            dialog.reject();
        });
        grid->SetCurrentCell(1, 2);
        grid->setFocus();
        QTest::keyClick(grid, '5');
        QVERIFY2(weekDialog.endsWith(": Week 1"), qPrintable(weekDialog));

        const QString said = KeyboardRow("Any letter or digit");
        QVERIFY2(said.contains("A cell with a list or a week's dialog opens as with Space."), qPrintable(said));
    }
};

QTEST_MAIN(tst_trueTexts)
#include "tst_trueTexts.moc"
