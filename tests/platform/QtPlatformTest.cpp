#include <gtest/gtest.h>

#include <clocale>
#include <optional>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/headless/ScriptedPrompter.h"
#include "platform/qt/PlatformSetup.h"
#include "platform/qt/QtPrompter.h"
#include "platform/qt/QtSettingsStore.h"
#include "conditions/Condition.h"
#include "conditions/RuleExpression.h"
#include "references/AgentCommand.h"
#include "runtime/AppSettings.h"
#include "runtime/Archive.h"
#include "runtime/Platform.h"
#include "runtime/Registry.h"
#include "runtime/ScenarioDatabase.h"
#include "shell/SessionFile.h"
#include "shell/ui/AdminPassword.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/RaisedError.h"

namespace qm {
namespace {

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "qm_platform_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

class QtSettingsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        ASSERT_TRUE(folder_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    }
    QTemporaryDir folder_;
};

TEST_F(QtSettingsStoreTest, RoundTripsTextsAndNumbersUnderTheProgramKey) {
    const std::string key = "Software\\Corvath\\Quillmarsh\\Settings";
    {
        QtSettingsStore store;
        EXPECT_FALSE(store.Query(key, "Database").has_value());
        store.Set(key, "Database", Variant("/data/demo.db"));
        store.Set(key, "PlanningLeft", Variant(int32_t{120}));
        store.Set(key, "Empty", Variant(""));
        store.Set("Software\\Microsoft\\Internet Explorer\\PageSetup", "header", Variant("&w&bPage &p"));
    }
    QtSettingsStore store;
    EXPECT_EQ(store.Query(key, "Database"), Variant("/data/demo.db"));
    EXPECT_EQ(store.Query(key, "database"), Variant("/data/demo.db"));  // names ignore case
    EXPECT_EQ(store.Query(key, "PlanningLeft"), Variant(int32_t{120}));
    EXPECT_EQ(store.Query(key, "Empty"), Variant(""));
    EXPECT_FALSE(store.Query("Software\\Corvath\\Quillmarsh\\Other", "Database").has_value());
    EXPECT_EQ(store.Query("Software\\Microsoft\\Internet Explorer\\PageSetup", "header"), Variant("&w&bPage &p"));

    store.Set(key, "DATABASE", Variant("/data/other.db"));  // overwrites, does not add a second value
    store.Remove(key, "planningleft");
    EXPECT_FALSE(store.Query(key, "PlanningLeft").has_value());

    // On disk: the program's values in the group "Settings" of Corvath/Quillmarsh.
    QSettings raw(QSettings::UserScope, "Corvath", "Quillmarsh");
    raw.sync();
    EXPECT_EQ(raw.value("Settings/Database").toString(), "/data/other.db");
    EXPECT_FALSE(raw.contains("Settings/DATABASE"));
}

TEST(QtPrompter, BuildsTheBoxAndReturnsTheClickedButton) {
    EnsureApplication();
    struct Case {
        MsgButtons buttons;
        QMessageBox::StandardButtons expected;
        QMessageBox::StandardButton click;
        MsgResult result;
    };
    for (const Case& c : {Case{MsgButtons::OK, QMessageBox::Ok, QMessageBox::Ok, MsgResult::OK},
                          Case{MsgButtons::OKCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
                               MsgResult::Cancel},
                          Case{MsgButtons::AbortRetryIgnore, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
                               QMessageBox::Ignore, MsgResult::Ignore},
                          Case{MsgButtons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                               QMessageBox::No, MsgResult::No},
                          Case{MsgButtons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, MsgResult::Yes},
                          Case{MsgButtons::RetryCancel, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry,
                               MsgResult::Retry}}) {
        auto box = QtPrompter::CreateMessageBox("Continue?", c.buttons, MsgIcon::Exclamation, "Check");
        EXPECT_EQ(box->standardButtons(), c.expected);
        EXPECT_EQ(box->windowTitle(), "Check");
        EXPECT_EQ(box->text(), "Continue?");
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->open();
        box->button(c.click)->click();
        EXPECT_EQ(QtPrompter::ResultOf(*box), c.result);
    }
    auto untitled = QtPrompter::CreateMessageBox("x", MsgButtons::YesNo, MsgIcon::None, "");
    EXPECT_EQ(untitled->windowTitle(), QApplication::applicationName());
    EXPECT_EQ(untitled->defaultButton(), untitled->button(QMessageBox::Yes));
}

// The overflow box of a script line holding a 400-digit number quotes the line: its digits wrap
// inside the box, where the learner reads them whole.
TEST(QtPrompter, ALongRunWithoutBlanksWrapsInsideTheBox) {
    EnsureApplication();
    ScriptedPrompter boxes;
    Prompter* const previous = Platform().prompter;
    Platform().prompter = &boxes;
    AgentCommand line;
    line.SetSource("GESTURETOOLBUTTON(" + std::string(400, '7') + ", \"Planning\")");
    Platform().prompter = previous;
    ASSERT_EQ(boxes.Questions().size(), 1u);
    const std::string text = boxes.Questions().front().text;
    ASSERT_NE(text.find(std::string(150, '7')), std::string::npos) << text;

    auto box = QtPrompter::CreateMessageBox(text, MsgButtons::OK, MsgIcon::Critical, boxes.Questions().front().title);
    box->show();
    QApplication::processEvents();
    const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    const QRect room = label->contentsRect();
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label->text());
    EXPECT_LE(needed.width(), room.width());
    EXPECT_LE(needed.height(), room.height());
    EXPECT_TRUE(box->rect().contains(label->geometry()));
    EXPECT_TRUE(box->screen()->availableGeometry().contains(box->frameGeometry())) << box->width();
    // What the box says is the text as given, nothing taken from it.
    EXPECT_EQ(label->text().remove(QChar(0x200B)), QString::fromStdString(text));
}

// A rule's error box quotes the rule's beginning and the place of the fault, whatever the rule's
// length or lines, and stays within the screen.
struct RuleBoxCase {
    const char* name;
    std::string trigger;     // set as the rule's trigger, which then runs once
    std::string response;    // or as its first response
    std::string beginning;   // what the box quotes of the rule's start
    std::string fault;       // and of the place of the fault
};

class RuleErrorBox : public ::testing::TestWithParam<RuleBoxCase> {};

TEST_P(RuleErrorBox, QuotesTheBeginningAndThePlaceOfTheFaultWithinTheScreen) {
    EnsureApplication();
    const RuleBoxCase& c = GetParam();
    ScriptedPrompter boxes;
    Prompter* const previous = Platform().prompter;
    Platform().prompter = &boxes;
    Condition rule;
    rule.SetId(50);
    if (!c.trigger.empty()) {
        rule.SetTrigger(c.trigger);
        rule.TriggerObject().Evaluate();
    } else {
        rule.SetAction1(c.response);
    }
    Platform().prompter = previous;
    ASSERT_EQ(boxes.Questions().size(), 1u);
    const std::string text = boxes.Questions().front().text;
    EXPECT_NE(text.find("Condition Id: 50"), std::string::npos) << text.substr(0, 200);
    EXPECT_LT(text.size(), 1000u);
    EXPECT_NE(text.find("'" + c.beginning), std::string::npos) << text.substr(0, 600);
    EXPECT_NE(text.find(c.fault), std::string::npos) << text.substr(0, 600);

    auto box = QtPrompter::CreateMessageBox(text, MsgButtons::OK, MsgIcon::None, boxes.Questions().front().title);
    box->show();
    QApplication::processEvents();
    EXPECT_TRUE(box->screen()->availableGeometry().contains(box->frameGeometry()))
        << box->frameGeometry().width() << " x " << box->frameGeometry().height();
    // With QM_SCREENSHOTS naming a folder (and a window system with a window manager), a picture
    // of the whole screen with the box.
    const QString folder = qEnvironmentVariable("QM_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QEventLoop settle;
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();
    EXPECT_TRUE(box->screen()->grabWindow(0).save(folder + "/rule-error-box-" + c.name + ".png"));
}

std::string Repeated(const std::string& part, size_t length) {
    std::string text;
    while (text.size() + part.size() <= length) text += part;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RuleErrorBox,
    ::testing::Values(
        // Too long to read: refused where the reading position passes the longest text.
        RuleBoxCase{"trigger_past_the_longest_text", Repeated("DAYNUMBER() = 1 OR ", 116016) + "DAYNUMBER() = 1", "",
                    "DAYNUMBER() = 1 OR DAYNUMBER()", "At character 32766: '..."},
        // The longest text a rule may hold, failing at its end.
        RuleBoxCase{"failing_trigger_of_the_longest_text", Repeated("(1 = 1) AND ", 32760) + "'X'", "",
                    "(1 = 1) AND (1 = 1)", "(1 = 1) AND 'X''"},
        // A syntax error half way through a response of many lines.
        RuleBoxCase{"response_of_many_lines", "", Repeated("SETDIFFICULTY(1);\r\n", 15000) + "SETDIFFICULTY(#);" +
                                                   Repeated("\r\nSETDIFFICULTY(1);", 15000),
                    "SETDIFFICULTY(1);  SETDIFFICULTY(1);", "SETDIFFICULTY(#"},
        // A short rule whose text breaks its line at every other character, with line separators.
        RuleBoxCase{"short_rule_of_line_separators",
                    "'" + Repeated("A\xE2\x80\xA8", 260) + "' = 'B' AND 1 / 0 = 1", "", "A A A A", "1 / 0 = 1'"},
        // A short rule is quoted whole, as it stands.
        RuleBoxCase{"short_rule", "(1 = 1) AND 'X'", "", "(1 = 1) AND 'X''", "The operator AND"}),
    [](const ::testing::TestParamInfo<RuleBoxCase>& info) { return std::string(info.param.name); });

// A line the screen has room for reads whole, unbroken; one longer than the screen breaks within
// the box.
TEST(QtPrompter, ABoxBreaksOnlyLinesLongerThanTheScreenHoldsBesideTheIcon) {
    EnsureApplication();
    const QString first = "Please enter a number value greater than or equal to 0 corresponding to the";
    auto box = QtPrompter::CreateMessageBox((first + "\r\ndollar amount you plan to spend on recognition.").toStdString(),
                                            MsgButtons::OK, MsgIcon::Exclamation, "Recognition");
    box->show();
    const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(first));
    const QString endless = QString("recognition ").repeated(200);
    auto wide = QtPrompter::CreateMessageBox(endless.toStdString(), MsgButtons::OK, MsgIcon::Exclamation, "Recognition");
    wide->show();
    EXPECT_LE(wide->findChild<QLabel*>("qt_msgbox_label")->geometry().right(), wide->rect().right());
}

// An announcement during a week, which runs under the busy pointer.
TEST(QtPrompter, ABoxShowsTheArrowWhileItIsOpen) {
    EnsureApplication();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<Qt::CursorShape> whileOpen;
    QTimer::singleShot(0, [&] {
        whileOpen = QApplication::overrideCursor()->shape();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(QtPrompter().MessageBox("The board cuts the contingency.", MsgButtons::OK, MsgIcon::None, "Announcement"),
              MsgResult::OK);
    EXPECT_EQ(whileOpen, Qt::ArrowCursor);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(QtSettingsStoreTest, DesktopPlatformInstallsEveryService) {
    PlatformServices saved = Platform();
    InstallDesktopPlatform();
    EXPECT_NE(dynamic_cast<QtPrompter*>(Platform().prompter), nullptr);
    EXPECT_NE(dynamic_cast<QtSettingsStore*>(Platform().settingsStore), nullptr);
    EXPECT_EQ(Platform().programFolder, QCoreApplication::applicationDirPath().toStdString());
    ASSERT_TRUE(Platform().openDatabase);
    EXPECT_EQ(Platform().openDatabase(test::FixtureDatabasePath())->RowCount("Workers"), 3);
    // Numbers keep their decimal point whatever locale the application adopted.
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    Platform() = saved;
}

TEST_F(QtSettingsStoreTest, AClearTextPasswordInTheStoreBecomesItsDigestOnFirstRead) {
    PlatformServices saved = Platform();
    InstallDesktopPlatform();
    SaveAppRegKeyValue("PW", "orchid");
    const std::string stored = AppSettings().Password();
    EXPECT_EQ(stored.rfind("pbkdf2-sha256$", 0), 0u) << stored;
    EXPECT_TRUE(PasswordMatches(stored, "orchid"));
    EXPECT_EQ(GetAppRegKeyValue("PW", ""), stored);
    EXPECT_EQ(AppSettings().Password(), stored);  // a digest is kept as it is
    Platform() = saved;
}

// A digest read from a session file or the settings store is accepted only as this program
// makes it: one asking for 2,147,483,647 rounds would keep a login busy for about an hour.
TEST_F(QtSettingsStoreTest, OnlyTheProgramsOwnDigestsAreRead) {
    PlatformServices saved = Platform();
    InstallDesktopPlatform();
    const std::string salt(32, 'a'), key(64, 'b');
    struct Case {
        std::string digest;
        std::string problem;
    };
    const Case foreign[] = {
        {"pbkdf2-sha256$2147483647$" + salt + "$" + key, "a digest of 2147483647 rounds, not of the 120000"},
        {"pbkdf2-sha256$1$" + salt + "$" + key, "a digest of 1 rounds"},
        {"pbkdf2-sha256$120000.0$" + salt + "$" + key, "a digest of 120000.0 rounds"},
        {"pbkdf2-sha256$120000$" + salt.substr(2) + "$" + key, "a salt and a key of the lengths"},
        {"pbkdf2-sha256$120000$" + salt + "$" + key.substr(1) + "g", "a salt and a key of the lengths"},
    };
    const std::string file = test::TestTempDir() + "/forged-password.qlf";
    for (const Case& c : foreign) {
        // A session file holding it is damaged; the current session stays.
        AppSettings forged;
        forged.SetPassword(c.digest);
        ASSERT_TRUE(WriteSessionFile(file, forged, Project(), ""));
        std::string description;
        ASSERT_EQ(test::ErrorOf([&] { ReadSessionFile(file); }, &description), ErrorNumber::DamagedSessionFile) << c.digest;
        EXPECT_NE(description.find("The session file '" + file + "' is damaged: "), std::string::npos) << description;
        EXPECT_NE(description.find(c.problem), std::string::npos) << description;
        EXPECT_EQ(CurrentProject(), nullptr);
        // In the settings store it counts as no password set, and the store keeps what it holds.
        SaveAppRegKeyValue("PW", c.digest);
        EXPECT_EQ(AppSettings().Password(), "") << c.digest;
        EXPECT_EQ(GetAppRegKeyValue("PW", ""), c.digest);
        // Typed passwords are not checked against it.
        EXPECT_FALSE(PasswordMatches(c.digest, "tulip")) << c.digest;
    }
    const std::string own = DigestPassword("orchid");
    EXPECT_EQ(StoredPasswordForm(own), own);
    EXPECT_TRUE(PasswordMatches(own, "orchid"));
    Platform() = saved;
}

}  // namespace
}  // namespace qm
