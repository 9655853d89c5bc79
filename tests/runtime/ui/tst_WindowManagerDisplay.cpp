// The window-manager test's own display ends its test program with a message naming what went
// wrong with openbox, on time, never waiting for good; and it waits out an openbox slow to start.
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/WindowManagerDisplay.h"

using namespace std::chrono_literals;

namespace {

// How a test program making the display ended: its exit status and what it wrote to stderr.
struct Ending {
    int status = -1;
    QString message;
};

// Makes the display in a child process, with only the programs in the folder `programs` on its
// PATH.
Ending MakeDisplay(const QString& programs, std::chrono::milliseconds patience) {
    int errors[2];
    if (pipe(errors) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(errors[1], STDERR_FILENO);
        close(errors[0]);
        close(errors[1]);
        setenv("PATH", programs.toLocal8Bit().constData(), 1);
        { qm::test::WindowManagerDisplay display(patience); }
        _exit(0);
    }
    close(errors[1]);
    Ending ending;
    char buffer[256];
    for (ssize_t got; (got = read(errors[0], buffer, sizeof buffer)) > 0;) ending.message += QString::fromLocal8Bit(buffer, got);
    close(errors[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ending;
}

}  // namespace

class tst_WindowManagerDisplay : public QObject {
    Q_OBJECT

private slots:
    void itEndsWithAMessageSayingWhatOpenboxDid_data() {
        QTest::addColumn<QString>("openbox");  // the script standing for openbox; none for missing
        QTest::addColumn<int>("patienceMs");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addRow("slow, within the patience") << "sleep 1; exec OPENBOX \"$@\"" << 10000 << 0 << "";
        QTest::addRow("slower than the patience")
            << "exec sleep 30" << 1000 << 1 << "openbox did not answer within 1000 ms (the machine may be too busy)";
        QTest::addRow("ends as it starts") << "exit 3" << 10000 << 1 << "openbox ended as it started (exit status 3)";
        QTest::addRow("missing") << "" << 10000 << 1 << "openbox is missing (the package openbox installs it)";
    }
    void itEndsWithAMessageSayingWhatOpenboxDid() {
        QFETCH(QString, openbox);
        QFETCH(int, patienceMs);
        QFETCH(int, status);
        QFETCH(QString, message);
        // The PATH holds Xvfb and sleep; the script calls the real openbox by its full name.
        QTemporaryDir programs;
        for (const QString program : {"Xvfb", "sleep"})
            QVERIFY(QFile::link(QStandardPaths::findExecutable(program), programs.filePath(program)));
        if (!openbox.isEmpty()) {
            QFile script(programs.filePath("openbox"));
            QVERIFY(script.open(QIODevice::WriteOnly));
            openbox.replace("OPENBOX", QStandardPaths::findExecutable("openbox"));
            script.write(("#!/bin/sh\n" + openbox + "\n").toUtf8());
            script.close();
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
        QElapsedTimer took;
        took.start();
        const Ending ending = MakeDisplay(programs.path(), std::chrono::milliseconds(patienceMs));
        QCOMPARE(ending.status, status);
        QCOMPARE(ending.message.trimmed(),
                 message.isEmpty() ? QString() : "No display with a window manager: " + message);
        QVERIFY(took.elapsed() < patienceMs + 5000);
    }
};

int main(int argc, char** argv) {
    // No application: the display is made before one, as the window-manager test makes it.
    tst_WindowManagerDisplay test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_WindowManagerDisplay.moc"
