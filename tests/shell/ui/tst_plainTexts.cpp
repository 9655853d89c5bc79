#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>
#include <memory>

#include "platform/qt/QtPrompter.h"
#include "references/ui/AssistantBalloon.h"
#include "references/ui/AssistantCharacter.h"
#include "shell/ui/frmReassign.h"
#include "tests/simulation/RunFixture.h"
#include "views/ui/ReportChart.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

using namespace qm;

namespace {

// A picture taller than any line of text: a widget that showed a text naming it as rich text
// would have read it and grown to its height.
constexpr int kPictureHeight = 300;

bool ShowsRichText(const QLabel& label) {
    return label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
}

// What is wrong with how the label shows the text; empty when it shows the whole text as it is,
// at the height of its text. Its size is asked only for a plain label: a rich one would read
// what the text names. The invisible break chances a box puts into a long run without blanks
// are no change to the text.
QString Fault(const QLabel* label, const QString& text) {
    if (!label) return "no label";
    if (QString(label->text()).remove(QChar(0x200B)) != text) return label->objectName() + " shows " + label->text();
    if (ShowsRichText(*label)) return label->objectName() + " takes the text for rich text";
    if (label->sizeHint().height() >= kPictureHeight) return label->objectName() + " shows a picture";
    return {};
}

}  // namespace

// Texts from the scenario database, session files and scripts that look like HTML are shown as
// they are wherever a Qt widget would otherwise take them for rich text, and nothing they name
// is read.
class tst_plainTexts : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString picture_;

    void Texts() {
        QTest::addColumn<QString>("text");
        QTest::newRow("image by path") << "<img src='" + picture_ + "'>";
        QTest::newRow("image by file URL") << "Look <img src=\"" + QUrl::fromLocalFile(picture_).toString() + "\"> here";
        QTest::newRow("device") << "<img src='/dev/zero'>";
        QTest::newRow("formatting") << "<b>Dana</b><br>O'Neil & <i>Raj</i>";
        QTest::newRow("document") << "<html><body><h1>Board</h1><img src='" + picture_ + "'></body></html>";
    }

private slots:
    void initTestCase() {
        picture_ = folder_.filePath("picture.png");
        QImage picture(400, kPictureHeight, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(picture_));
    }

    // Announcements, the rule text in syntax-error boxes, worker names in the staffing boxes:
    // every box of the program.
    void messageBoxes_data() { Texts(); }
    void messageBoxes() {
        QFETCH(QString, text);
        const auto box = QtPrompter::CreateMessageBox(text.toStdString(), MsgButtons::OK, MsgIcon::Exclamation, "Announcement");
        const QString fault = Fault(box->findChild<QLabel*>("qt_msgbox_label"), text);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The assistant's question and its speech balloon.
    void assistantBalloons_data() { Texts(); }
    void assistantBalloons() {
        QFETCH(QString, text);
        AssistantBalloon question(nullptr, text, {"&Yes", "&No"});
        QString fault = Fault(question.findChild<QLabel*>(), text);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QWidget owner;
        AssistantCharacter character(&owner);
        character.SetSpeech(text);
        fault = Fault(owner.findChild<QLabel*>("AssistantBalloon"), text);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void workerNameInTheReassignDialog_data() { Texts(); }
    void workerNameInTheReassignDialog() {
        QFETCH(QString, text);
        test::RunFixture f;
        auto worker = std::make_shared<Worker>();
        worker->SetName(text.toStdString());
        f.project->Resources()->Add(worker);
        frmReassign reassign(*f.project, *worker);
        const QString fault = Fault(reassign.findChild<QLabel*>("lblMessage"),
                                    "Enter a new task number for " + text + " to work.\r\n\r\n" +
                                        "You can leave this field empty if you want to idle this worker.");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A defect pool's name in the legend of the quality chart, which Qt Charts lays out as HTML.
    void defectPoolInTheChartLegend_data() { Texts(); }
    void defectPoolInTheChartLegend() {
        QFETCH(QString, text);
        ReportChart chart("chrtDefects", "Defects", "%.0f");
        // Wide enough for the whole name however long the picture's path in it is: the test is
        // whether the name is read, not whether it fits.
        chart.resize(800 + chart.fontMetrics().horizontalAdvance(text), 400);
        ChartTable table;
        table.columns.push_back({text.toStdString(), {}});
        table.columns.back().values[0] = 3;
        chart.Fill(table);
        chart.show();
        QCoreApplication::processEvents();
        QStringList shown;
        for (QGraphicsItem* item : chart.scene()->items())
            if (auto* words = dynamic_cast<QGraphicsTextItem*>(item)) shown << words->toPlainText();
        QVERIFY2(shown.contains(text), qPrintable(shown.join(" | ")));
    }
};

QTEST_MAIN(tst_plainTexts)
#include "tst_plainTexts.moc"
