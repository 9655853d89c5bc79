#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTabBar>
#include <QtTest>
#include <functional>
#include <memory>

#include "conditions/ShellServices.h"
#include "references/ui/AgentRequestQueue.h"
#include "references/ui/AssistantCharacter.h"
#include "references/ui/ProjectAssistant.h"
#include "tests/shell/ui/AppTestSession.h"

using namespace qm;

namespace {

const QString kSpeech = "Here you plan the week's status reports, meetings, visits, education and surveys for each group.";

// The program's shown window of that class.
QWidget* ShownWindowOf(frmApp& app, const char* className) {
    for (QWidget* window : app.findChildren<QWidget*>())
        if (QString(className) == window->metaObject()->className() && window->isVisible()) return window;
    return nullptr;
}

QRect OnScreen(const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); }

// What the balloon covers that the learner reads or clicks: each shown box (message box or
// dialog, modal or not) and each control of the window spoken of.
QStringList Covered(const QRect& balloon, const QWidget* spokenOf) {
    QStringList covered;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(window) && window->isVisible() && window->objectName() != "AssistantBalloon" &&
            window->frameGeometry().intersects(balloon))
            covered << window->windowTitle();
    if (!spokenOf) return covered;
    for (QWidget* control : spokenOf->findChildren<QWidget*>()) {
        const bool isControl = qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control) ||
                               qobject_cast<QLabel*>(control) || qobject_cast<QLineEdit*>(control) ||
                               qobject_cast<QAbstractScrollArea*>(control) || qobject_cast<QTabBar*>(control);
        if (isControl && control->isVisible() && OnScreen(*control).intersects(balloon))
            covered << control->metaObject()->className() + QString(" ") + control->objectName();
    }
    return covered;
}

struct Case {
    // The script's line, and what the test does before it plays.
    QString script;
    const char* spokenOfClass;
    std::function<void(frmApp&)> before;
    // What the test does once the speech shows, with the box it opened, if any.
    std::function<std::unique_ptr<QMessageBox>(frmApp&)> whileSpeaking;
};

std::unique_ptr<QMessageBox> NoBox(frmApp&) { return nullptr; }

// A modal message box over the main window, open without blocking, moved by the learner (or
// placed by the window system) over the speech but not over the figure.
std::unique_ptr<QMessageBox> BoxMovedOverTheSpeech(frmApp& app) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Information, "Quillmarsh",
                                             "Run-time error 91: The window is not open", QMessageBox::Ok, &app);
    box->open();
    AssistantCharacter* character = app.Assistant().Character();
    QTest::qWait(50);
    const QRect speech = character->SpeechBalloon()->frameGeometry();
    const QRect figure = character->Figure();
    const int left = speech.center().x() < figure.center().x() ? figure.left() - 8 - box->width() : figure.right() + 8;
    box->move(left, speech.top());
    return box;
}

std::vector<Case> Cases() {
    return {
        {"GESTUREFORM(FRMSTAKEHOLDERS, \"" + kSpeech + "\")\n", "qm::frmStakeholders", [](frmApp&) {}, NoBox},
        {"GESTUREFORM(FRMREFERENCES, \"" + kSpeech + "\")\n", "qm::frmReferences", [](frmApp&) {}, NoBox},
        // The figure stands where the script's Staffing opens, centred on the screen; the line
        // speaks of no window.
        {"OPENWINDOW(FRMSTAFFING)\nSPEAK(\"" + kSpeech + "\")\n", nullptr,
         [](frmApp& app) {
             AssistantCharacter* character = app.Assistant().Character();
             character->WalkTo(character->screen()->availableGeometry().center() - QPoint(48, 48), 0);
         },
         NoBox},
        {"SPEAK(\"" + kSpeech + "\")\n", nullptr, [](frmApp&) {}, BoxMovedOverTheSpeech},
    };
}

}  // namespace

// The speech balloon keeps off the controls of the window the line speaks of and off every box.
class tst_speechBalloon : public QObject {
    Q_OBJECT

private slots:
    void theSpeechKeepsOffTheWindowSpokenOfAndEveryBox_data() {
        QTest::addColumn<int>("row");
        QTest::newRow("the tour's Stakeholder Relations spoken of") << 0;
        QTest::newRow("the References window spoken of") << 1;
        QTest::newRow("the script's Staffing under the figure") << 2;
        QTest::newRow("a message box moved over the speech") << 3;
    }
    void theSpeechKeepsOffTheWindowSpokenOfAndEveryBox() {
        QFETCH(int, row);
        const Case test = Cases()[static_cast<size_t>(row)];
        test::AppTestSession session;
        test::UseScripts({{"speaks.txt", test.script.toStdString()}});
        frmApp app;
        app.Assistant().Requests().SetTimeScale(1);  // the speech shows for about six seconds
        test::StartApp(app);
        app.Assistant().Show();
        AssistantCharacter* character = app.Assistant().Character();
        test.before(app);

        CurrentShellServices().PlayScript("speaks.txt");
        QTRY_COMPARE(character->Speech(), kSpeech);
        const auto box = test.whileSpeaking(app);
        QWidget* spokenOf = test.spokenOfClass ? ShownWindowOf(app, test.spokenOfClass) : nullptr;
        QVERIFY(!test.spokenOfClass || spokenOf);
        QTRY_VERIFY2(Covered(character->SpeechBalloon()->frameGeometry(), spokenOf).isEmpty(),
                     qPrintable(Covered(character->SpeechBalloon()->frameGeometry(), spokenOf).join(", ")));
        const QRect balloon = character->SpeechBalloon()->frameGeometry();
        QVERIFY(character->screen()->availableGeometry().contains(balloon));
        QVERIFY(!balloon.intersects(character->Figure()));
        QCOMPARE(character->Speech(), kSpeech);
    }
};

QTEST_MAIN(tst_speechBalloon)
#include "tst_speechBalloon.moc"
