#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include "shell/ui/frmSplash.h"

using qm::frmSplash;

class tst_frmSplash : public QObject {
    Q_OBJECT

private slots:
    void windowIsSmallerThanItsPicture() {
        frmSplash splash;
        QCOMPARE(splash.size(), QSize(326, 244));
        QCOMPARE(splash.findChild<QLabel*>("Picture1")->size(), QSize(352, 321));
    }

    void itOpensInTheMiddleOfTheScreenNotOfItsOwner() {
        QWidget owner;
        owner.setGeometry(0, 0, 960, 680);
        frmSplash splash(&owner);
        splash.show();
        const QPoint offCentre = splash.geometry().center() - splash.screen()->availableGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(QString("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    }

    void loadIsRaisedOnceAndUnloadAfterThePlay() {
        frmSplash splash(nullptr, 200);
        QSignalSpy load(&splash, &frmSplash::Load);
        QSignalSpy unload(&splash, &frmSplash::Unload);
        splash.show();
        QTRY_COMPARE(load.count(), 1);
        // Activated again: no second Load.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&splash, &activate);
        splash.hide();
        splash.show();
        QTRY_COMPARE(unload.count(), 1);
        QVERIFY(!splash.isVisible());
        QCOMPARE(load.count(), 1);
    }

    // The owner deletes the splash on close; a Load handler still running when the play ends
    // (an error box left open) must not lose the window under it.
    void theEndOfThePlayWaitsForARunningLoadHandler() {
        QPointer<frmSplash> splash = new frmSplash(nullptr, 100);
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
        QTest::newRow("click on the picture") << true;
        QTest::newRow("key") << false;
    }
    void aClickOrAKeyClosesWithoutUnload() {
        QFETCH(bool, click);
        frmSplash splash(nullptr, 300);
        QSignalSpy unload(&splash, &frmSplash::Unload);
        splash.show();
        if (click)
            QTest::mouseClick(splash.findChild<QLabel*>("Picture1"), Qt::LeftButton);
        else
            QTest::keyClick(&splash, Qt::Key_Space);
        QVERIFY(!splash.isVisible());
        QTest::qWait(600);
        QCOMPARE(unload.count(), 0);
    }
};

QTEST_MAIN(tst_frmSplash)
#include "tst_frmSplash.moc"
