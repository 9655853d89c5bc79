// The character's voice on a machine without sound. This program runs on the "minimal" platform,
// where the voice is on when the setting asks for it (on "offscreen" it stays off), with the
// sound server out of reach, so that the speech engine runs on its thread but can play nothing.
#include <QElapsedTimer>
#include <QTextToSpeech>
#include <QtTest>
#include <memory>

#include "conditions/ShellServices.h"
#include "references/AgentScript.h"
#include "references/ui/ProjectAssistant.h"
#include "runtime/Registry.h"
#include "shell/ui/frmApp.h"
#include "tests/shell/ui/AppTestSession.h"

using namespace qm;

class tst_assistantVoice : public QObject {
    Q_OBJECT

private slots:
    void speechOnWithoutSoundNeitherDelaysTheScriptNorTheExit() {
        QVERIFY2(QTextToSpeech::availableEngines().contains("flite"), "the flite speech engine is not installed");
        test::AppTestSession session;
        SaveAppRegKeyValue("AssistantSpeech", "1");
        const std::string text = "Your tools are on this toolbar, and I will say what each of them does.";
        test::UseScripts({{"speak.txt", "SPEAK(\"" + text + "\")\n"}});
        auto app = std::make_unique<frmApp>();
        test::StartApp(*app);
        ProjectAssistant& assistant = app->Assistant();
        QVERIFY(assistant.SpeaksAloud());
        assistant.Show();
        QTRY_VERIFY(assistant.Requests().IsIdle());

        // The speech request completes when its balloon time is up, whatever the engine does.
        const int balloon = ProjectAssistant::SpeechMilliseconds(text);
        QElapsedTimer speaking;
        speaking.start();
        CurrentShellServices().PlayScript("speak.txt");
        QVERIFY(app->agentRequest_ != NoRequest);
        QTRY_VERIFY_WITH_TIMEOUT(app->agentRequest_ == NoRequest, 4 * balloon);
        QVERIFY2(speaking.elapsed() >= balloon - 50, qPrintable(QString::number(speaking.elapsed())));
        // Generous: a loaded test machine may be slow, but no wait for the spoken words.
        QVERIFY2(speaking.elapsed() < balloon + 5000, qPrintable(QString::number(speaking.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(!app->AgentScript(), 5000);

        // The program ends: its voice thread stops, at the latest cut off after its grace time
        // (the bound leaves room for a loaded test machine).
        session.prompter.Answer(MsgResult::Yes);
        QVERIFY(app->close());
        QElapsedTimer ending;
        ending.start();
        app.reset();
        QVERIFY2(ending.elapsed() < 15000, qPrintable(QString::number(ending.elapsed())));
    }
};

QTEST_MAIN(tst_assistantVoice)
#include "tst_assistantVoice.moc"
