// The window-manager test's own display ends its test program with a message naming what went
// wrong with Xvfb or openbox, on time, never waiting for good; and it waits out either one slow
// to start.
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <cstdlib>
#include <cstring>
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

// Run with this argument and a patience in milliseconds, the test program makes the display and
// ends, as a test program making one does.
constexpr char kMakeDisplayArgument[] = "--make-display";

// Makes the display in a child process, with only the programs in the folder `programs` on its
// PATH. The child runs this program afresh: a mere fork would be a copy of this one without Qt
// Test's watchdog thread, and its end by std::exit would run the sanitizers' leak check on a
// thread it cannot stop, which adds a line of its own to the message.
Ending MakeDisplay(const QString& programs, std::chrono::milliseconds patience) {
    const std::string patienceMs = std::to_string(patience.count());
    int errors[2];
    if (pipe(errors) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(errors[1], STDERR_FILENO);
        close(errors[0]);
        close(errors[1]);
        setenv("PATH", programs.toLocal8Bit().constData(), 1);
        // A child that hangs ends all the same, failing the row.
        alarm(static_cast<unsigned>(patience.count() / 1000 + 15));
        execl("/proc/self/exe", "tst_WindowManagerDisplay", kMakeDisplayArgument, patienceMs.c_str(), nullptr);
        _exit(127);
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
    void itEndsWithAMessageSayingWhatWentWrong_data() {
        QTest::addColumn<QString>("program");  // the one a script stands for
        QTest::addColumn<QString>("script");   // what it does; none for a program missing
        QTest::addColumn<int>("patienceMs");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString busy = " (the machine may be too busy)";
        QTest::addRow("openbox slow, within the patience") << "openbox" << "sleep 1; exec REAL \"$@\"" << 10000 << 0 << "";
        // The patience covers Xvfb's start as well, which takes well over a second on a loaded machine.
        QTest::addRow("openbox slower than the patience")
            << "openbox" << "exec sleep 30" << 5000 << 1 << "openbox did not answer within 5000 ms" + busy;
        QTest::addRow("openbox ends as it starts")
            << "openbox" << "exit 3" << 10000 << 1 << "openbox ended as it started (exit status 3)";
        QTest::addRow("openbox missing") << "openbox" << "" << 10000 << 1 << "openbox is missing (the package openbox installs it)";
        QTest::addRow("openbox deaf to the end asked") << "openbox" << "trap '' TERM; REAL \"$@\" & wait" << 10000 << 0 << "";
        QTest::addRow("Xvfb slow, within the patience") << "Xvfb" << "sleep 1; exec REAL \"$@\"" << 10000 << 0 << "";
        QTest::addRow("Xvfb slower than the patience")
            << "Xvfb" << "exec sleep 30" << 1000 << 1 << "Xvfb did not give its display number within 1000 ms" + busy;
        QTest::addRow("Xvfb missing") << "Xvfb" << "" << 10000 << 1 << "Xvfb is missing (the package xvfb installs it)";
    }
    void itEndsWithAMessageSayingWhatWentWrong() {
        QFETCH(QString, program);
        QFETCH(QString, script);
        QFETCH(int, patienceMs);
        QFETCH(int, status);
        QFETCH(QString, message);
        // The PATH holds Xvfb, openbox and sleep, the one of the row as its script, which calls
        // the real one by its full name.
        QTemporaryDir programs;
        for (const QString other : {"Xvfb", "openbox", "sleep"})
            if (other != program) QVERIFY(QFile::link(QStandardPaths::findExecutable(other), programs.filePath(other)));
        if (!script.isEmpty()) {
            QFile file(programs.filePath(program));
            QVERIFY(file.open(QIODevice::WriteOnly));
            script.replace("REAL", QStandardPaths::findExecutable(program));
            file.write(("#!/bin/sh\n" + script + "\n").toUtf8());
            file.close();
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        }
        QElapsedTimer took;
        took.start();
        const Ending ending = MakeDisplay(programs.path(), std::chrono::milliseconds(patienceMs));
        QCOMPARE(ending.message.trimmed(), message.isEmpty() ? QString() : "No display with a window manager: " + message);
        QCOMPARE(ending.status, status);
        QVERIFY(took.elapsed() < patienceMs + 5000);
    }
};

int main(int argc, char** argv) {
    // No application: the display is made before one, as the window-manager test makes it.
    if (argc == 3 && std::strcmp(argv[1], kMakeDisplayArgument) == 0) {
        { qm::test::WindowManagerDisplay display(std::chrono::milliseconds(std::atoll(argv[2]))); }
        return 0;
    }
    tst_WindowManagerDisplay test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_WindowManagerDisplay.moc"
