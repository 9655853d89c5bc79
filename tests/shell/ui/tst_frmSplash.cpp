#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QSignalSpy>
#include <QVideoSink>
#include <QtTest>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "runtime/Platform.h"
#include "shell/ui/frmSplash.h"
#include "tests/support/FixtureDatabase.h"

using qm::frmSplash;

namespace {

QString MissingVideo() { return QString::fromStdString(qm::test::TestTempDir()) + "/no-intro.mpg"; }

QLabel* Picture1(frmSplash& splash) { return splash.findChild<QLabel*>("Picture1"); }

QMediaPlayer* Player(frmSplash& splash) { return splash.findChild<QMediaPlayer*>("MMControl1"); }

bool Failed(QMediaPlayer* player) { return player->error() != QMediaPlayer::NoError; }

QByteArray WhyNotPlayed(QMediaPlayer* player) {
    return ("The introduction video cannot be played (" + player->errorString() +
            "): are the GStreamer plugins of make's package list installed?")
        .toLocal8Bit();
}

}  // namespace

class tst_frmSplash : public QObject {
    Q_OBJECT

private slots:
    // The shipped video is found where the build puts it, in the Data folder beside the program.
    void initTestCase() { qm::Platform().programFolder = QCoreApplication::applicationDirPath().toStdString(); }

    // The window's size holds its border; the picture starts inside the border and is cut off by it.
    void windowIsSmallerThanItsPictureWhichStaysInsideTheBorder() {
        frmSplash splash(nullptr, MissingVideo());
        QCOMPARE(splash.size(), QSize(326, 244));
        QLabel* picture = Picture1(splash);
        QCOMPARE(picture->size(), QSize(352, 321));
        QCOMPARE(picture->mapTo(&splash, QPoint(0, 0)), QPoint(3, 3));
        const QImage window = splash.grab().toImage();
        const QImage art = picture->pixmap().toImage();
        QCOMPARE(window.pixelColor(3, 3), art.pixelColor(0, 0));
        const QPoint rightEdge(splash.width() - 1, splash.height() / 2), bottomEdge(splash.width() / 2, splash.height() - 1);
        for (const QPoint edge : {rightEdge, bottomEdge})
            QVERIFY(window.pixelColor(edge) != art.pixelColor(edge - QPoint(3, 3)));
    }

    // A dialog of its owner (no taskbar entry) with no caption bar, so no caption text and no buttons.
    void itIsADialogWithoutCaptionInTheMiddleOfTheScreen() {
        QWidget owner;
        owner.setGeometry(0, 0, 960, 680);
        frmSplash splash(&owner, MissingVideo());
        QCOMPARE(splash.windowType(), Qt::Dialog);
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(splash.minimumSize(), splash.maximumSize());
        splash.show();
        const QPoint offCentre = splash.geometry().center() - splash.screen()->availableGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(QString("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    }

    // The player takes a while to start: until its first frame the window shows its artwork.
    void theArtworkShowsUntilTheVideosFirstFrame() {
        frmSplash withoutVideo(nullptr, MissingVideo());
        frmSplash splash(nullptr, frmSplash::IntroVideoFile(), 60000);
        splash.show();
        // The player starts once Load has been handled, on a later turn of the event loop.
        QVERIFY(!Player(splash));
        QCOMPARE(Picture1(splash)->grab().toImage(), Picture1(withoutVideo)->grab().toImage());
    }

    // Building the program behind the splash keeps it from painting for a while: the splash is
    // on the screen, with its artwork, before Load.
    void loadComesOnceTheSplashHasPainted() {
        frmSplash splash(nullptr, MissingVideo(), 60000);
        int paintsBeforeLoad = -1;
        int paints = 0;
        struct PaintCounter : QObject {
            int& count;
            explicit PaintCounter(int& c) : count(c) {}
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint) ++count;
                return false;
            }
        } counter(paints);
        Picture1(splash)->installEventFilter(&counter);
        connect(&splash, &frmSplash::Load, this, [&] { paintsBeforeLoad = paints; });
        splash.show();
        QTRY_VERIFY(paintsBeforeLoad >= 0);
        QVERIFY(paintsBeforeLoad > 0);
    }

    // The video starts once Load has been handled, and Unload comes after it has ended.
    void theVideoPlaysToItsEndAndUnloadFollowsTheWindow() {
        // The artwork would take a minute: an Unload within the play's time comes from the video.
        frmSplash splash(nullptr, frmSplash::IntroVideoFile(), 60000);
        QSignalSpy load(&splash, &frmSplash::Load);
        bool goneAtUnload = false;
        connect(&splash, &frmSplash::Unload, this, [&] { goneAtUnload = !splash.isVisible(); });
        QSignalSpy unload(&splash, &frmSplash::Unload);
        splash.show();
        QTRY_COMPARE(load.count(), 1);
        QMediaPlayer* player = Player(splash);
        QVERIFY(player);
        QSignalSpy frames(player->videoSink(), &QVideoSink::videoFrameChanged);
        QTRY_VERIFY_WITH_TIMEOUT(unload.count() == 1 || Failed(player), 30000);
        QVERIFY2(!Failed(player), WhyNotPlayed(player));
        QVERIFY(goneAtUnload);
        QCOMPARE(load.count(), 1);
        // Ten seconds of pictures went into the picture box, not one still.
        QVERIFY2(frames.count() > 25, qPrintable(QString::number(frames.count())));
        QCOMPARE(Picture1(splash)->pixmap().size(), QSize(352, 321));
    }

    // Without a video it can play the window shows its artwork for a while, then ends as the video
    // would; Load comes once, however often the window is activated.
    // A file that is not a regular one (a pipe, a folder) is not opened at all: opening a pipe
    // waits for a writer.
    void withoutAPlayableVideoTheArtworkStandsIn_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no file") << "none";
        QTest::newRow("damaged file") << "damaged";
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("a folder") << "folder";
    }
    void withoutAPlayableVideoTheArtworkStandsIn() {
        QFETCH(QString, kind);
        const QString video = MissingVideo();
        QFile::remove(video);
        QDir(video).removeRecursively();
        if (kind == "damaged") {
            QFile file(video);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("not a video, though named like one\n").repeated(100));
        } else if (kind == "pipe") {
            QCOMPARE(mkfifo(QFile::encodeName(video).constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(video));
        }
        // Should the pipe be opened after all, a writer comes and goes so that the test fails
        // instead of waiting for good.
        std::atomic<bool> done = false;
        std::thread writer([&] {
            while (kind == "pipe" && !done) {
                const int fd = open(QFile::encodeName(video).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        auto stopWriter = qScopeGuard([&] {
            done = true;
            writer.join();
            QFile::remove(video);
            QDir(video).removeRecursively();
        });
        frmSplash splash(nullptr, video, 300);
        QSignalSpy load(&splash, &frmSplash::Load);
        QSignalSpy unload(&splash, &frmSplash::Unload);
        splash.show();
        QTRY_COMPARE(load.count(), 1);
        QCOMPARE(Player(splash) != nullptr, kind == "damaged");
        QTRY_VERIFY(!Picture1(splash)->pixmap().isNull());
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&splash, &activate);
        QTRY_COMPARE(unload.count(), 1);
        QVERIFY(!splash.isVisible());
        QCOMPARE(load.count(), 1);
    }

    // The owner deletes the splash on close; a Load handler still running when the play ends
    // (an error box left open) must not lose the window under it.
    void theEndOfThePlayWaitsForARunningLoadHandler() {
        QPointer<frmSplash> splash = new frmSplash(nullptr, MissingVideo(), 100);
        splash->setAttribute(Qt::WA_DeleteOnClose);
        QSignalSpy unload(splash.data(), &frmSplash::Unload);
        bool keptWhileLoading = false;
        connect(splash.data(), &frmSplash::Load, this, [&] {
            QEventLoop errorBox;
            QTimer::singleShot(400, &errorBox, &QEventLoop::quit);
            errorBox.exec();
            keptWhileLoading = splash && splash->isVisible();
        });
        splash->show();
        QTRY_VERIFY(splash.isNull());
        QVERIFY(keptWhileLoading);
        QCOMPARE(unload.count(), 1);
    }

    void aClickOrAKeyClosesWithoutUnload_data() {
        QTest::addColumn<bool>("click");
        QTest::addColumn<bool>("video");
        QTest::newRow("click on the video") << true << true;
        QTest::newRow("key during the video") << false << true;
        QTest::newRow("click on the artwork") << true << false;
        QTest::newRow("key over the artwork") << false << false;
    }
    void aClickOrAKeyClosesWithoutUnload() {
        QFETCH(bool, click);
        QFETCH(bool, video);
        frmSplash splash(nullptr, video ? frmSplash::IntroVideoFile() : MissingVideo(), 300);
        QSignalSpy load(&splash, &frmSplash::Load);
        QSignalSpy unload(&splash, &frmSplash::Unload);
        splash.show();
        QTRY_COMPARE(load.count(), 1);
        QMediaPlayer* player = Player(splash);
        if (video) {
            QVERIFY(player);
            QSignalSpy frames(player->videoSink(), &QVideoSink::videoFrameChanged);
            QTRY_VERIFY(!frames.isEmpty() || Failed(player));
            QVERIFY2(!Failed(player), WhyNotPlayed(player));
        }
        if (click)
            QTest::mouseClick(Picture1(splash), Qt::LeftButton);
        else
            QTest::keyClick(&splash, Qt::Key_Space);
        QVERIFY(!splash.isVisible());
        // The video stops with the window; the artwork's time runs out with nothing to raise.
        if (video) QCOMPARE(player->playbackState(), QMediaPlayer::StoppedState);
        QTest::qWait(600);
        QCOMPARE(unload.count(), 0);
    }

    // Once the owner shows it has the focus: a key pressed there closes the splash too, and does
    // nothing in the owner.
    void aKeyInTheOwnersWindowClosesWithoutUnload_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("a letter") << int(Qt::Key_Q);
    }
    void aKeyInTheOwnersWindowClosesWithoutUnload() {
        QFETCH(int, key);
        QWidget owner;
        auto* field = new QLineEdit(&owner);
        QSignalSpy ownersShortcut(new QShortcut(QKeySequence(Qt::Key_Escape), &owner), &QShortcut::activated);
        frmSplash splash(&owner, MissingVideo(), 60000);
        QSignalSpy load(&splash, &frmSplash::Load);
        QSignalSpy unload(&splash, &frmSplash::Unload);
        splash.show();
        QTRY_COMPARE(load.count(), 1);
        owner.show();
        owner.activateWindow();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key(key));
        QVERIFY(!splash.isVisible());
        QCOMPARE(unload.count(), 0);
        QCOMPARE(field->text(), QString());
        QCOMPARE(ownersShortcut.count(), 0);
        // Once the splash has gone the keys are the owner's again.
        QTest::keyClick(field, Qt::Key_Q);
        QCOMPARE(field->text(), QString("q"));
    }
};

QTEST_MAIN(tst_frmSplash)
#include "tst_frmSplash.moc"
