// A text the learner types into a planning box is kept in the session exactly, or refused in its
// dialog with the reason: a session file holds Windows-1252 text, and a character it has no form
// for would come back as "?".
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <optional>
#include <string>

#include "planning/ContingencyPlan.h"
#include "planning/ResourcePlan.h"
#include "planning/Risk.h"
#include "planning/ui/ContingencyGrid.h"
#include "planning/ui/ContingencyPlanTab.h"
#include "shell/SessionFile.h"
#include "tests/planning/ui/PlanningOnFixture.h"
#include "tests/support/FixtureDatabase.h"

using namespace qm;
using test::ClickCell;
using test::PlanningOnFixture;
using test::WhenDialogShows;

namespace {

// Types the text one character at a time, as a keyboard or an input method hands it over.
void Type(QWidget* box, const QString& text) {
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Clicks into the box, replaces its text by typing and leaves it with Tab.
void TypeIntoBox(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    Type(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

QLineEdit* Box(QWidget& dialog, const char* name) {
    auto* box = dialog.findChild<QLineEdit*>(name);
    if (!box) qFatal("no box %s", name);
    return box;
}

// What the dialog did with the typed text: whether OK closed it, and the reason it gave.
struct Outcome {
    bool closed = false;
    std::string title, reason;
};

// The risk dialog opened from the Risks tab's first entry row, the text typed into the box and the
// others filled, then Enter; a dialog that stays is cancelled.
Outcome TypeRisk(PlanningOnFixture& p, const char* boxName, const QString& text) {
    p.window->GetTabControl()->setCurrentIndex(frmPlanning::RisksTab);
    Outcome outcome;
    const size_t asked = p.f.prompter.Questions().size();
    WhenDialogShows([&](QDialog& dialog) {
        if (QString(boxName) != "txtRisk0") TypeIntoBox(Box(dialog, "txtRisk0"), "Vendor late");
        TypeIntoBox(Box(dialog, "txtRisk2"), "500");
        TypeIntoBox(Box(dialog, boxName), text);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Return);
        outcome.closed = !dialog.isVisible();
        if (p.f.prompter.Questions().size() > asked) {
            outcome.title = p.f.prompter.Questions().back().title;
            outcome.reason = p.f.prompter.Questions().back().text;
        }
        if (!outcome.closed) dialog.findChild<QPushButton*>("CancelButton")->click();
    });
    ClickCell(p.window->Risks()->Grid(), 3, 0);
    return outcome;
}

// The week cell dialog of the plan's first row, week 5, with Tasks chosen and the text typed;
// then Enter, and Cancel when the dialog stays.
Outcome TypeTask(PlanningOnFixture& p, const QString& text) {
    p.window->GetTabControl()->setCurrentIndex(frmPlanning::ResourcesTab);
    Outcome outcome;
    WhenDialogShows([&](QDialog& dialog) {
        QRadioButton* tasks = test::Option(dialog, 3);
        QTest::mouseClick(tasks, Qt::LeftButton, {}, QPoint(8, tasks->height() / 2));
        auto* box = Box(dialog, "txtTask");
        box->selectAll();
        Type(box, text);
        outcome.reason = dialog.findChild<QLabel*>("lblTaskProblem")->text().toStdString();
        QTest::keyClick(box, Qt::Key_Return);
        outcome.closed = !dialog.isVisible();
        if (!outcome.closed) dialog.findChild<QPushButton*>("CancelButton")->click();
    });
    ClickCell(p.Plan(), 1, 1 + 5);
    return outcome;
}

// The text the box stored, read back from the session saved now.
std::optional<std::string> StoredAfterSaving(PlanningOnFixture& p, const char* boxName) {
    const std::string path = test::TestTempDir() + "/typed.qlf";
    if (!WriteSessionFile(path, *p.f.settings, *p.f.project, "")) return std::nullopt;
    const auto read = ReadSessionFile(path);
    if (!read) return std::nullopt;
    const auto& risks = *read->project->RisksPlan();
    if (risks.Count() != 1) return std::nullopt;
    return std::string(boxName) == "txtRisk0" ? risks.Item(1)->EventId() : risks.Item(1)->Action();
}

}  // namespace

class tst_typedTexts : public QObject {
    Q_OBJECT
private slots:
    void aTypedTextIsKeptExactlyOrRefusedWithItsReason();
};

void tst_typedTexts::aTypedTextIsKeptExactlyOrRefusedWithItsReason() {
    struct Case {
        const char* box;  // the risk dialog's box, or "txtTask" for the week cell dialog's
        QString typed;
        const char* title;   // null: the text is kept
        const char* reason;
    };
    const Case cases[] = {
        {"txtRisk0", QString::fromUtf8("Łódź strike"), "Invalid Event",
         "The event holds the character 'Ł', which a session file cannot keep."},
        {"txtRisk0", QString::fromUtf8("Review ✓ sign-off"), "Invalid Event",
         "The event holds the character '✓', which a session file cannot keep."},
        {"txtRisk0", QString::fromUtf8("Zürich vendor – naïve € quote…"), nullptr, nullptr},
        {"txtRisk4", QString::fromUtf8("Call Łukasz"), "Invalid Action",
         "The action holds the character 'Ł', which a session file cannot keep."},
        {"txtRisk4", QString::fromUtf8("Move → offshore"), "Invalid Action",
         "The action holds the character '→', which a session file cannot keep."},
        {"txtRisk4", QString::fromUtf8("Résumé “second source” ±5%"), nullptr, nullptr},
        {"txtTask", QString::fromUtf8("3,Ł"), "", "The task list holds the character 'Ł', which a plan file cannot keep."},
        {"txtTask", QString::fromUtf8("3 ✓"), "", "The task list holds the character '✓', which a plan file cannot keep."},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.box) + " '" + c.typed.toStdString() + "'";
        PlanningOnFixture p;
        const bool task = std::string(c.box) == "txtTask";
        const std::string planBefore = task ? std::to_string(p.PlanRows().Item(1)->Count()) : std::string();
        const Outcome outcome = task ? TypeTask(p, c.typed) : TypeRisk(p, c.box, c.typed);
        if (!c.title) {
            QVERIFY2(outcome.closed, (name + " was refused: " + outcome.reason).c_str());
            QCOMPARE(StoredAfterSaving(p, c.box), std::optional(c.typed.toStdString()));
            continue;
        }
        QVERIFY2(!outcome.closed, (name + " was taken").c_str());
        QCOMPARE(QString::fromStdString(outcome.title), QString::fromUtf8(c.title));
        QCOMPARE(QString::fromStdString(outcome.reason), QString::fromUtf8(c.reason));
        // Nothing of the refused dialog is stored.
        if (task) QCOMPARE(std::to_string(p.PlanRows().Item(1)->Count()), planBefore);
        else QCOMPARE(p.f.project->RisksPlan()->Count(), 0);
    }
}

QTEST_MAIN(tst_typedTexts)
#include "tst_typedTexts.moc"
