/*
 * Qt Test suite for the References window and the stand-alone browser. It covers the tree built
 * from a project's reference library, the pane each node shows and the inbox's unread marks. It
 * also covers toolbar history, the saved node and placement settings, and how pages and their
 * resources resolve inside Data/References, as well as profiles, printing, and the window inside
 * the main application across session restart and open. initTestCase builds one program folder
 * shared by all tests. init gives each test a fresh AppTestSession and makes a fresh fixture
 * project current, and cleanup tears these down in reverse.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>
#include <functional>
#include <memory>

#include "project/Skill.h"
#include "project/Skills.h"
#include "references/PageAddress.h"
#include "references/References.h"
#include "references/ui/ReferenceBrowser.h"
#include "references/ui/frmBrowser.h"
#include "references/ui/frmReferences.h"
#include "runtime/Common.h"
#include "runtime/Platform.h"
#include "runtime/Registry.h"
#include "runtime/ui/Printing.h"
#include "runtime/ui/ProjectViewOpeners.h"
#include "shell/ui/frmReassign.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/shell/ui/AppTestSession.h"
#include "tests/support/RecordingPrinter.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

using qm::frmReferences;
using qm::MsgResult;
using qm::PrinterDialog;
using qm::ReferenceItem;
using qm::test::AppTestSession;

namespace {

// Builds one reference entry from key, caption, kind, parent key and page path; an empty path
// means no page of its own.
std::shared_ptr<ReferenceItem> Entry(const std::string& key, const std::string& caption, int32_t kind,
                                     const std::string& parent, const std::string& path = "") {
    auto entry = std::make_shared<ReferenceItem>();
    entry->SetKey(key);
    entry->SetCaption(caption);
    entry->SetKind(kind);
    entry->SetParent(parent);
    entry->SetPath(path);
    return entry;
}

// A small library in caption order, as a scenario loads it, with workers for the profiles.
std::shared_ptr<qm::Project> FixtureProject() {
    auto project = std::make_shared<qm::Project>();
    // "Lost" names its parent as "INBOX" and "UnderDoc" names a document as its parent. The
    // outline in the first test shows neither, so a tree node needs a parent key matched exactly
    // and a parent that is not a document.
    for (const auto& entry : {
             Entry("Msg1", "A message", 1, "Inbox", "memo.htm"),
             Entry("Msg2", "B message", 1, "Inbox", "intro_memo.htm"),
             Entry("Bar Chart", "Bar Chart", 2, "Root"),
             Entry("Chart Copy", "Chart Copy", 2, "Root"),
             Entry("Guide", "Guide", 1, "Library", "guide.htm"),
             Entry("Inbox", "Inbox", 5, "Root"),
             Entry("Library", "Library", 0, "Root"),
             Entry("Lost", "Lost", 1, "INBOX", "memo.htm"),
             Entry("Network Diagram", "Network Diagram", 3, "Root"),
             Entry("Query", "Query", 1, "Library", "q.htm?a=1"),
             Entry("UnderDoc", "Under a document", 1, "Guide", "memo.htm"),
         })
        project->References()->Add(entry);
    auto skills = std::make_shared<qm::Skills>();
    auto java = std::make_shared<qm::Skill>();
    java->SetName("Java");
    skills->Add(java);
    project->SetSkills(skills);
    auto resources = std::make_shared<qm::Resources>();
    // Names with markup and a comma test escaping and lookup. Skill id 1 resolves to Java, the
    // only skill in the catalogue.
    for (const char* name : {"<b>&", "Lee, Ann", "Raj Patel"}) {
        auto worker = std::make_shared<qm::Worker>();
        worker->SetName(name);
        worker->SetTitle("Programmer");
        auto skill = std::make_shared<qm::Skill>();
        skill->SetSkillId(1);
        worker->SetSkill(skill);
        worker->SetWeeklyCost(1800);
        worker->SetStatus(qm::Worker::OnProject);
        resources->Add(worker);
    }
    project->SetResources(resources);
    return project;
}

// Depth-first search by the key kept in column 0's UserRole. It returns nullptr when no node has
// the key, which tests use to prove a node is absent.
QTreeWidgetItem* Node(QTreeWidget* tree, const QString& key) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
    return nullptr;
}

// "Caption" for each node in tree order, indented by depth, "*" marking bold.
QStringList Outline(QTreeWidget* tree) {
    QStringList outline;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) ++depth;
        outline << QString(depth * 2, ' ') + (*it)->text(0) + ((*it)->font(0).bold() ? "*" : "");
    }
    return outline;
}

// Toolbar actions are found by object name, such as "Back", "Home" or "Forward".
QAction* Button(frmReferences* window, const char* key) { return window->tlbBrowser->findChild<QAction*>(key); }

std::string Setting(const char* name) { return qm::GetAppRegKeyValue(name, "<none>"); }

}  // namespace

class tst_frmReferences : public QObject {
    Q_OBJECT

    // The program folder of the test: Data/References with the shipped pages and a few of the
    // test's own, and a secret file, an image and a style sheet beside the program folder.
    QTemporaryDir root_;
    QString programFolder_;
    std::unique_ptr<AppTestSession> session_;
    std::shared_ptr<qm::Project> project_;
    std::unique_ptr<QMdiArea> area_;

    // QVERIFY inside this helper only returns from the helper: the test is marked failed but its
    // caller goes on.
    static void Write(const QString& path, const QByteArray& text) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Replacing area_ destroys the previous area along with the windows it holds. After a second
    // call, only the newest window may be used. The project is set before the window is shown and
    // before GetPreferences applies the saved placement.
    frmReferences* OpenWindow() {
        area_ = std::make_unique<QMdiArea>();
        area_->resize(1400, 1000);
        area_->show();
        frmReferences* window = frmReferences::Load(*area_);
        window->SetProject(project_);
        window->parentWidget()->show();
        window->GetPreferences();
        return window;
    }

    // Plain text, so tests match the words of a page and not its markup.
    QString Page(frmReferences* window) { return window->wbsDocument->toPlainText(); }

    // Whether a picture has a pixel of about the given colour (text is smoothed at its edges).
    static bool Shows(const QImage& picture, QRgb colour) {
        const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
                const QRgb pixel = pixels.pixel(x, y);
                if (qAbs(qRed(pixel) - qRed(colour)) < 60 && qAbs(qGreen(pixel) - qGreen(colour)) < 60 &&
                    qAbs(qBlue(pixel) - qBlue(colour)) < 60)
                    return true;
            }
        return false;
    }
    // The address the browser reports for its page, relative to the folder and with any added
    // query, e.g. "empty.htm".
    std::string Shown(frmReferences* window) { return window->wbsDocument->ShownAddress(); }

private slots:
    // Three shipped pages are copied in, and small pages are written for the entries' paths.
    // secret.txt lies outside the program folder and is linked in as leak.htm. Inside the folder,
    // broken.png is not a picture, while root_ holds a real picture of that name. The
    // working-directory rows exploit that pair.
    void initTestCase() {
        programFolder_ = root_.filePath("program");
        const QString pages = programFolder_ + "/Data/References";
        QVERIFY(QDir().mkpath(pages));
        for (const char* shipped : {"intro_memo.htm", "empty.htm", "res_profile.htm"})
            QVERIFY(QFile::copy(QString(QM_SOURCE_DIR) + "/data/References/" + shipped, pages + "/" + shipped));
        Write(pages + "/memo.htm", "<p>Memo page</p>");
        Write(pages + "/guide.htm", "<p>Guide page</p>");
        Write(pages + "/q.htm", "<p>Query page</p>");
        Write(root_.filePath("secret.txt"), "SECRET");
        QVERIFY(QFile::link(root_.filePath("secret.txt"), pages + "/leak.htm"));
        // Resources for pages: one of each kind inside the folder, and their twins outside it.
        QImage picture(7, 5, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(pages + "/pic.png") && picture.save(root_.filePath("outside.png")));
        Write(pages + "/style.css", "p { color: #00ff00 }");
        Write(root_.filePath("outside.css"), "p { color: #ff0000 }");
        QVERIFY(QFile::link(root_.filePath("outside.png"), pages + "/leak.png"));
        // In the folder a file that is no picture, in the working directory a picture of its name.
        Write(pages + "/broken.png", "not a picture");
        QVERIFY(picture.save(root_.filePath("broken.png")));
    }

    // The program folder is set after the session is made and before any window opens, so every
    // window reads the shared folder.
    void init() {
        session_ = std::make_unique<AppTestSession>();
        qm::Platform().programFolder = programFolder_.toStdString();
        project_ = FixtureProject();
        qm::SetCurrentProject(project_);
    }

    // The area goes first, so its windows are destroyed before the current project is cleared.
    void cleanup() {
        area_.reset();
        qm::SetCurrentProject(nullptr);
        project_.reset();
        session_.reset();
    }

    // Top-level nodes and children appear in the library's caption order, with unread messages
    // bold. Nothing is saved yet, so the window opens on the inbox and writes that key.
    void theTreeShowsTheLibraryDepthFirstWithUnreadMessagesBold() {
        frmReferences* window = OpenWindow();
        QCOMPARE(Outline(window->tvwReferences),
                 (QStringList{"Bar Chart", "Chart Copy", "Inbox", "  A message*", "  B message*", "Library", "  Guide",
                              "  Query", "Network Diagram"}));
        // Without a saved node the inbox is shown, expanded, with the empty page.
        QTreeWidgetItem* inbox = Node(window->tvwReferences, "Inbox");
        QCOMPARE(window->tvwReferences->currentItem(), inbox);
        QVERIFY(inbox->isExpanded());
        QCOMPARE(Shown(window), std::string("empty.htm"));
        QCOMPARE(Setting("ReferencesActiveNode"), std::string("Inbox"));
    }

    // Each click must switch the pane, which of the browser and toolbar strip is visible, the
    // shown page, the proposed print orientation and the saved key. Orientation 1 proposes
    // portrait and 2 landscape, as the printing test shows. The cases share one window, so each
    // starts where the previous one left it.
    void nodeClicksFollowTheTable() {
        frmReferences* window = OpenWindow();
        QTreeWidget* tree = window->tvwReferences;
        auto* panes = window->findChild<QStackedWidget*>("panes");
        struct Case {
            QString key;
            QString pane;  // the pane's control, or "" for the browser
            std::string page;
            int orientation;
        };
        const Case cases[] = {
            {"Bar Chart", "ctlBarChart", "empty.htm", 2},
            {"Msg1", "", "memo.htm", 1},
            {"Network Diagram", "ctlNetworkDiagram", "empty.htm", 2},
            {"Chart Copy", "", "empty.htm", 1},  // a chart's kind, not its key
            {"Library", "", "empty.htm", 1},
            {"Guide", "", "guide.htm", 1},
        };
        for (const Case& c : cases) {
            // A click at the centre of the node's row, as a learner would make it.
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(Node(tree, c.key)).center());
            QCOMPARE(panes->currentWidget()->objectName(), c.pane.isEmpty() ? QString() : c.pane);
            // One pane only: the browser and its toolbar strip show exactly when neither view does.
            QCOMPARE(window->wbsDocument->isVisible(), c.pane.isEmpty());
            QCOMPARE(window->pbBrowserToolbar->isVisible(), c.pane.isEmpty());
            QCOMPARE(Shown(window), c.page);
            QCOMPARE(window->DefaultPrintOrientation(), int16_t(c.orientation));
            QCOMPARE(Setting("ReferencesActiveNode"), c.key.toStdString());
        }
        // The keyboard shows the node it reaches.
        tree->setFocus();
        // Down from Guide reaches its sibling Query. The keyboard's choice is shown and saved just
        // as a click's is.
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(tree->currentItem(), Node(tree, "Query"));
        QCOMPARE(Setting("ReferencesActiveNode"), std::string("Query"));
        QVERIFY(Page(window).contains("Query page"));
        QTreeWidgetItem* library = Node(tree, "Library");
        QVERIFY(library->isExpanded());
        // UserRole + 1 holds the folder's picture name, which follows expanding and collapsing.
        QCOMPARE(library->data(0, Qt::UserRole + 1).toString(), QString("open_folder"));
        library->setExpanded(false);
        QCOMPARE(library->data(0, Qt::UserRole + 1).toString(), QString("folder"));
    }

    // Tab and Shift+Tab leave the tree without showing a node: a node the program makes current
    // afterwards is not taken for one the keyboard reached (the key's release goes to the control
    // the focus went to, not to the tree).
    void tabAndShiftTabLeaveTheTreeShowingNothing() {
        frmReferences* window = OpenWindow();
        QTreeWidget* tree = window->tvwReferences;
        area_->activateWindow();
        // The area must be the active window for focus to move between controls on Tab.
        QVERIFY(QTest::qWaitForWindowActive(area_.get()));
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers(Qt::NoModifier)},
                                             std::pair{Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
            const QString what = QKeySequence(key).toString();
            tree->setFocus();
            QTest::keyPress(tree, key, modifiers);
            QWidget* reached = QApplication::focusWidget();
            QVERIFY2(reached && reached != tree, qPrintable(what));
            // The release goes to the widget that took the focus, as a real key release would.
            QTest::keyRelease(reached, key, modifiers);
            // A change of current node made by the program after the Tab must neither show that
            // node nor save it.
            tree->setCurrentItem(Node(tree, "Guide"));
            QVERIFY2(Setting("ReferencesActiveNode") == "Inbox", qPrintable(what));
            QVERIFY2(Shown(window) == "empty.htm", qPrintable(what));
            // The tree is put back on the inbox before the next key is tried.
            tree->setCurrentItem(Node(tree, "Inbox"));
        }
    }

    // Read marks are kept per entry: after Msg1 and Msg2 are opened the lower-case msg1 still
    // counts as unread. Only opening it too clears the inbox's unread state.
    void openingTheLastMessageEmptiesTheInbox() {
        // A second message whose key differs only in letter case keeps its own mark.
        auto lowerCase = Entry("msg1", "C message", 1, "Inbox", "memo.htm");
        project_->References()->Add(lowerCase);
        frmReferences* window = OpenWindow();
        auto library = project_->References();
        for (const char* key : {"Msg1", "Msg2"}) {
            window->ShowNode(key);
            QVERIFY(!Node(window->tvwReferences, key)->font(0).bold());
            QVERIFY(library->AreUnreadInboxItems());
        }
        QVERIFY(!lowerCase->Read());
        QVERIFY(Node(window->tvwReferences, "msg1")->font(0).bold());
        window->ShowNode("msg1");
        QVERIFY(!library->AreUnreadInboxItems());
    }

    // A saved chart key reopens its pane with the browser hidden, while the browser's address
    // stays empty.htm.
    void aSavedChartNodeOpensWithItsPaneOnly() {
        qm::SaveAppRegKeyValue("ReferencesActiveNode", "Bar Chart");
        frmReferences* window = OpenWindow();
        QCOMPARE(window->findChild<QStackedWidget*>("panes")->currentWidget()->objectName(), QString("ctlBarChart"));
        QVERIFY(!window->wbsDocument->isVisible());
        QCOMPARE(Shown(window), std::string("empty.htm"));

        // A saved key that no node has shows the inbox, as no saved key does; a library without
        // an inbox shows its first node. The tree stands on the node whose page the pane shows.
        qm::SaveAppRegKeyValue("ReferencesActiveNode", "Gone");
        frmReferences* other = OpenWindow();
        QCOMPARE(other->tvwReferences->currentItem(), Node(other->tvwReferences, "Inbox"));
        QVERIFY(other->wbsDocument->isVisible());
        QCOMPARE(Shown(other), std::string("empty.htm"));
        // Only a click replaces the learner's saved node: a session that holds it shows it again.
        QCOMPARE(Setting("ReferencesActiveNode"), std::string("Gone"));
        // With no entry keyed Inbox left, the window falls back on the first node, Bar Chart, and
        // the saved key is still not rewritten.
        project_->References()->ItemByKey("Inbox")->SetKey("Mailbox");
        other = OpenWindow();
        QCOMPARE(other->tvwReferences->currentItem(), Node(other->tvwReferences, "Bar Chart"));
        QCOMPARE(other->findChild<QStackedWidget*>("panes")->currentWidget()->objectName(), QString("ctlBarChart"));
        QCOMPARE(Setting("ReferencesActiveNode"), std::string("Gone"));
    }

    void aReleasedMessageAppearsBoldOnce() {
        frmReferences* window = OpenWindow();
        auto library = project_->References();
        QTreeWidgetItem* selected = window->tvwReferences->currentItem();
        // The event is raised twice, each time with the key in another letter case, yet the inbox
        // gains only one node, "C news", as its third child. The event leaves the current
        // selection where it was.
        for (int release = 0; release < 2; ++release) {
            library->Add(Entry("News", "C news", 1, "Inbox", "memo.htm"));
            library->ItemAdded.Raise("news");
        }
        QTreeWidgetItem* inbox = Node(window->tvwReferences, "Inbox");
        QCOMPARE(inbox->childCount(), 3);
        QCOMPARE(inbox->child(2)->text(0), QString("C news"));
        QVERIFY(inbox->child(2)->font(0).bold());
        QCOMPARE(window->tvwReferences->currentItem(), selected);
        // A duplicate under Root leaves no empty node; neither does an entry under a document.
        const int topLevel = window->tvwReferences->topLevelItemCount();
        library->Add(Entry("Library", "Library again", 0, "Root"));
        library->ItemAdded.Raise("Library");
        library->Add(Entry("Deep", "Deep", 1, "Guide"));
        library->ItemAdded.Raise("Deep");
        QCOMPARE(window->tvwReferences->topLevelItemCount(), topLevel);
        QCOMPARE(Node(window->tvwReferences, "Deep"), nullptr);
        // Opening the message marks both copies read.
        window->ShowNode("News");
        window->ShowNode("Msg1");
        window->ShowNode("Msg2");
        QVERIFY(!library->AreUnreadInboxItems());
        // A closed window no longer follows the library.
        window->parentWidget()->close();
        library->Add(Entry("Later", "Later", 1, "Inbox"));
        library->ItemAdded.Raise("Later");
    }

    // Back on a fresh window leaves the inbox and its page, and asks no question. Home shows
    // intro_memo.htm and moves the tree to Msg2, the entry with that page. It leaves Msg2 unread
    // and does not replace the saved Msg1. Back and Forward then move through the history, and the
    // tree follows.
    void theToolbarMovesThroughPagesAndTheTreeFollows() {
        frmReferences* window = OpenWindow();
        // Back on a fresh window: nothing changes, nothing is asked.
        Button(window, "Back")->trigger();
        QCOMPARE(Shown(window), std::string("empty.htm"));
        QCOMPARE(window->tvwReferences->currentItem(), Node(window->tvwReferences, "Inbox"));

        window->ShowNode("Msg1");
        Button(window, "Home")->trigger();
        QCOMPARE(Shown(window), std::string("intro_memo.htm"));
        QVERIFY(Page(window).contains("Using the References Window"));
        QTreeWidgetItem* intro = Node(window->tvwReferences, "Msg2");
        QCOMPARE(window->tvwReferences->currentItem(), intro);
        QVERIFY(intro->font(0).bold());
        QVERIFY(project_->References()->AreUnreadInboxItems());
        QCOMPARE(Setting("ReferencesActiveNode"), std::string("Msg1"));

        Button(window, "Back")->trigger();
        QCOMPARE(Shown(window), std::string("memo.htm"));
        QCOMPARE(window->tvwReferences->currentItem(), Node(window->tvwReferences, "Msg1"));
        Button(window, "Forward")->trigger();
        QCOMPARE(Shown(window), std::string("intro_memo.htm"));
        QVERIFY(session_->prompter.Questions().empty());

        // A page inside a closed folder opens the folder, and its picture shows it open.
        QTreeWidgetItem* guide = Node(window->tvwReferences, "Guide");
        QTreeWidgetItem* library = guide->parent();
        // Each step before the move leaves Guide exactly one Back or one Forward away.
        const std::pair<const char*, std::function<void()>> moves[] = {
            {"Back", [&] { window->ShowNode("Guide"); window->ShowNode("Msg1"); }},
            {"Forward", [&] { 
                 window->ShowNode("Msg1");
                 window->ShowNode("Guide");
                 Button(window, "Back")->trigger();
             }}};
        // With Library collapsed, reaching Guide through history must expand it again and switch
        // its picture to open_folder.
        for (const auto& [button, before] : moves) {
            before();
            library->setExpanded(false);
            QCOMPARE(library->data(0, Qt::UserRole + 1).toString(), QString("folder"));
            Button(window, button)->trigger();
            QCOMPARE(window->tvwReferences->currentItem(), guide);
            QVERIFY(library->isExpanded());
            QCOMPARE(library->data(0, Qt::UserRole + 1).toString(), QString("open_folder"));
        }
    }

    void thePagesStayInsideTheReferenceFolder() {
        qm::frmBrowser browser;
        struct Case {
            const char* address;
            const char* shows;
        };
        // The query is dropped and file names match in any letter case. Every address that leaves
        // the folder gets the missing page and never shows the linked file's text. That includes
        // parent folders, absolute and UNC paths, file URLs, backslash paths and a link inside the
        // folder that points out of it.
        const Case cases[] = {
            {"memo.htm?x=1", "Memo page"},
            {"MEMO.HTM", "Memo page"},
            {"../x", "Page not found"},
            {"/etc/passwd", "Page not found"},
            {"a\\..\\..\\b", "Page not found"},
            {"../../../secret.txt", "Page not found"},
            {"leak.htm", "Page not found"},
            {"//server/share/memo.htm", "Page not found"},
            {"file:///etc/passwd", "Page not found"},
        };
        for (const Case& c : cases) {
            browser.Browse(c.address);
            QVERIFY2(browser.wbsDocument->toPlainText().contains(c.shows), c.address);
            QVERIFY2(!browser.wbsDocument->toPlainText().contains("SECRET"), c.address);
        }
        // The missing page quotes the address it was asked for.
        browser.Browse("../x");
        QVERIFY(browser.wbsDocument->toPlainText().contains("\"../x\""));
        // A link of another scheme inside a page gives the missing page too.
        browser.wbsDocument->setSource(QUrl("file://" + root_.filePath("secret.txt")));
        QVERIFY(!browser.wbsDocument->toPlainText().contains("SECRET"));
    }

    // What a page names besides links (images, style sheets) is read through the same resolver:
    // from the folder or not at all, never from the working directory or an absolute path. The
    // page is looked at as laid out, painted and printed: an image the browser gives nothing for
    // would be read by Qt's image handling by its name.
    void aPagesResourcesLoadOnlyFromTheFolder_data() {
        // One row per reference placed in a page: the resource kind, what the page names, and
        // whether it must appear.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("loads");
        const QString outside = root_.filePath("outside.png");
        const int image = QTextDocument::ImageResource;
        const int styleSheet = QTextDocument::StyleSheetResource;
        QTest::newRow("image in the folder") << image << "pic.png" << true;
        QTest::newRow("image in the folder, other case") << image << "PIC.PNG" << true;
        QTest::newRow("style sheet in the folder") << styleSheet << "style.css" << true;
        QTest::newRow("absolute path") << image << outside << false;
        QTest::newRow("file URL") << image << QUrl::fromLocalFile(outside).toString() << false;
        QTest::newRow("parent folders") << image << "../../../outside.png" << false;
        QTest::newRow("working directory") << image << "outside.png" << false;
        QTest::newRow("link out of the folder") << image << "leak.png" << false;
        QTest::newRow("device") << image << "/dev/zero" << false;
        QTest::newRow("not a picture, one of its name in the working directory") << image << "broken.png" << false;
        QTest::newRow("style sheet by absolute path") << styleSheet << root_.filePath("outside.css") << false;
        QTest::newRow("style sheet by file URL")
            << styleSheet << QUrl::fromLocalFile(root_.filePath("outside.css")).toString() << false;
    }
    void aPagesResourcesLoadOnlyFromTheFolder() {
        QFETCH(int, type);
        QFETCH(QString, source);
        QFETCH(bool, loads);
        const QString pages = programFolder_ + "/Data/References";
        // The tag goes both in the head and in the body, so the page names the resource from both
        // places.
        const QString tag = type == QTextDocument::ImageResource
                                ? "<img src=\"" + source + "\">"
                                : "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + source + "\">";
        Write(pages + "/resources.htm", ("<html><head>" + tag + "</head><body><p>Text</p>" + tag + "</body></html>").toUtf8());
        const QString workingFolder = QDir::currentPath();
        // The working directory is root_ while the page loads, paints and prints. A relative name
        // that escaped the folder would then find outside.png or the real broken.png there. The
        // directory is restored before the checks below.
        QDir::setCurrent(root_.path());
        qm::frmBrowser browser;
        browser.resize(500, 400);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        browser.Browse("resources.htm");
        QImage shown(browser.wbsDocument->viewport()->size(), QImage::Format_RGB32);
        browser.wbsDocument->viewport()->render(&shown);
        qm::test::RecordingPrinter printer;
        browser.wbsDocument->PrintPage(printer);
        QDir::setCurrent(workingFolder);
        QVERIFY(browser.wbsDocument->toPlainText().contains("Text"));
        // The pictures, in the folder or out of it, are red; the folder's style sheet makes the
        // text green, the one outside red.
        const QRgb mark = type == QTextDocument::ImageResource || !loads ? qRgb(255, 0, 0) : qRgb(0, 255, 0);
        QCOMPARE(Shows(shown, mark), loads);
        bool printed = false;
        for (const qm::test::RecordingPrinter::Picture& picture : printer.Pictures())
            printed = printed || Shows(picture.image, mark);
        // Print output is checked for images only, whose red picture would show on the printed
        // page.
        if (type == QTextDocument::ImageResource) QCOMPARE(printed, loads);
    }

    // Each page's images resolve against the page's own folder, whichever page came before it
    // and however the learner came back to it: a link, Back or Home.
    void aPagesImagesComeFromItsOwnFolder_data() {
        // Each row names a link away from a page with a picture, and the way back: Back, or Home
        // followed by opening the page again.
        QTest::addColumn<QString>("away");  // the link followed from the pictured page
        QTest::addColumn<QString>("back");  // how the learner returns: a toolbar button or "page"
        const QString refused = root_.filePath("outside.htm");
        QTest::newRow("a page in a subfolder, then Back") << "sub/page.htm" << "Back";
        QTest::newRow("a page in a subfolder, Home, then the page") << "sub/page.htm" << "Home";
        QTest::newRow("a refused absolute page, then Back") << refused << "Back";
        QTest::newRow("a refused absolute page, Home, then the page") << refused << "Home";
    }
    // pictured.htm names pic.png, which is red in the folder, and sub/page.htm names inside.png,
    // which is green in sub. After the return, red must show again: the picture is resolved
    // against the page's own folder and not the one visited last.
    void aPagesImagesComeFromItsOwnFolder() {
        QFETCH(QString, away);
        QFETCH(QString, back);
        const QString pages = programFolder_ + "/Data/References";
        QVERIFY(QDir().mkpath(pages + "/sub"));
        QImage green(7, 5, QImage::Format_RGB32);
        green.fill(Qt::green);
        QVERIFY(green.save(pages + "/sub/inside.png"));
        Write(pages + "/pictured.htm", ("<p>Pictured <img src=\"pic.png\"> <a href=\"" + away + "\">away</a></p>").toUtf8());
        Write(pages + "/sub/page.htm", "<p>Below <img src=\"inside.png\"></p>");
        frmReferences* window = OpenWindow();
        qm::ReferenceBrowser* browser = window->wbsDocument;
        auto shows = [&](QRgb colour) {
            QImage shown(browser->viewport()->size(), QImage::Format_RGB32);
            browser->viewport()->render(&shown);
            return Shows(shown, colour);
        };
        browser->Navigate("pictured.htm");
        QVERIFY(shows(qRgb(255, 0, 0)));
        // The link, as a click on it follows it.
        browser->setSource(browser->source().resolved(QUrl(away)));
        QVERIFY(!Page(window).contains("Pictured"));
        if (away.startsWith("sub/")) QVERIFY(shows(qRgb(0, 255, 0)));
        Button(window, qPrintable(back))->trigger();
        if (back == "Home") {
            QCOMPARE(Shown(window), std::string("intro_memo.htm"));
            browser->Navigate("pictured.htm");
        }
        QVERIFY(Page(window).contains("Pictured"));
        QVERIFY(shows(qRgb(255, 0, 0)));
    }

    // Every node is shown in turn. Neither the document's source nor its shown address may contain
    // "Pwd" or the database password.
    void addressesNeverCarryThePassword() {
        frmReferences* window = OpenWindow();
        for (QTreeWidgetItemIterator it(window->tvwReferences); *it; ++it) {
            window->ShowNode((*it)->data(0, Qt::UserRole).toString().toStdString());
            const QString source = window->wbsDocument->source().toString() + " " + QString::fromStdString(Shown(window));
            QVERIFY2(!source.contains("Pwd") && !source.contains(QString::fromStdString(qm::DBPassword())),
                     qPrintable(source));
        }
        window->ShowNode("Query");
        // A page with a query gets the database folder and name appended: "q.htm?a=1" becomes
        // "q.htm?a=1,DBPath=<program folder>/Data,DB=<database name>".
        QCOMPARE(Shown(window), "q.htm?a=1,DBPath=" + programFolder_.toStdString() + "/Data,DB=" + qm::DBName());
        QVERIFY(Page(window).contains("Query page"));
        QCOMPARE(qm::WorkerProfileAddress("Raj Patel").find("Pwd"), std::string::npos);
    }

    void theProfileShowsTheWorkersValues() {
        qm::frmBrowser browser;
        QCOMPARE(browser.windowTitle(), QString());
        // 8025 by 8085 twips at 15 per pixel gives 535 by 539.
        QCOMPARE(browser.size(), QSize(8025 / 15, 8085 / 15));
        browser.Browse(qm::WorkerProfileAddress("<b>&"));
        QString page = browser.wbsDocument->toPlainText();
        QVERIFY2(page.contains("<b>&") && page.contains("Programmer") && page.contains("Java") &&
                     page.contains("$1,800") && page.contains("On the project"),
                 qPrintable(page));
        // The profile address finds the worker in any letter case and shows the name as stored.
        browser.Browse(qm::WorkerProfileAddress("lee, ann"));
        QVERIFY(browser.wbsDocument->toPlainText().contains("Lee, Ann"));
        browser.Browse(qm::WorkerProfileAddress("Nobody"));
        QVERIFY(browser.wbsDocument->toPlainText().contains("No profile is available for Nobody."));
    }

    void theReassignDialogsProfileButtonOpensTheProfile() {
        // The browser opener hook is set so the dialog's button opens a real browser, and it is
        // cleared at the end so other tests are unaffected.
        qm::ViewOpeners().browser = qm::ShowBrowser;
        qm::frmReassign dialog(*project_, *project_->Resources()->Item("Raj Patel"));
        QString shown;
        // The zero timer fires at the next pass of the event loop and reads and closes any visible
        // browser then. The check therefore relies on the click running an event loop while the
        // browser is open.
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* browser = qobject_cast<qm::frmBrowser*>(top); browser && browser->isVisible()) {
                    shown = browser->wbsDocument->toPlainText();
                    browser->close();
                }
        });
        dialog.findChild<QPushButton*>("btnWorker")->click();
        QVERIFY2(shown.contains("Raj Patel") && shown.contains("Programmer"), qPrintable(shown));
        qm::ViewOpeners().browser = nullptr;
    }

    void theFirstOpeningUsesTheDefaultPlacement() {
        frmReferences* window = OpenWindow();
        QMdiSubWindow* child = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        // 8580 by 7635 twips gives 572 by 509 pixels. The divider sits at 136 pixels, the tree is
        // 137 wide and the panes start at 141. The width and height are saved in twips, while no
        // divider position is written before one is dragged.
        QCOMPARE(child->size(), QSize(8580 / 15, 7635 / 15));
        QCOMPARE(window->btnDivider->x(), 2040 / 15);
        QCOMPARE(window->tvwReferences->width(), 2055 / 15);
        QCOMPARE(window->findChild<QStackedWidget*>("panes")->x(), 2115 / 15);
        QCOMPARE(Setting("ReferencesWidth"), std::string("8580"));
        QCOMPARE(Setting("ReferencesHeight"), std::string("7635"));
        QCOMPARE(Setting("ReferencesDiv"), std::string("<none>"));

        // A stored width that does not begin with a number reads as 0, which takes the default size.
        child->resize(300, 200);
        // "wide" reads as width 0, which brings back the default size. The saved left of 1500
        // twips places the window at x 100.
        qm::SaveAppRegKeyValue("ReferencesWidth", "wide");
        qm::SaveAppRegKeyValue("ReferencesLeft", "1500");
        window->GetPreferences();
        QCOMPARE(child->size(), QSize(8580 / 15, 7635 / 15));
        QCOMPARE(child->x(), 100);
    }

    void theDividerStaysWithinItsLimits() {
        frmReferences* window = OpenWindow();
        QPushButton* divider = window->btnDivider;
        // A move with the left button held, at dx pixels from the divider's own left edge.
        auto drag = [&](int dx) {
            QMouseEvent move(QEvent::MouseMove, QPointF(dx, 10), divider->mapToGlobal(QPointF(dx, 10)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(divider, &move);
        };
        // The window's width in twips, the unit the limits are kept in.
        const int inner = window->width() * 15;
        // A move past a limit is ignored: here the divider stays at its default 136.
        drag(-200);  // beyond the left limit
        QCOMPARE(divider->x(), 2040 / 15);
        // 136 - 134 leaves the divider at x 2, i.e. 30 twips.
        drag(-134);  // to 30 twips
        QCOMPARE(divider->x(), 2);
        drag(inner);  // beyond the right limit
        QCOMPARE(divider->x(), 2);
        // The right limit lies 600 twips short of the window's inner width.
        drag((inner - 600) / 15 - 2);
        QCOMPARE(divider->x(), (inner - 600) / 15);
        // Nothing else moves until the divider is released.
        QCOMPARE(window->tvwReferences->width(), 2055 / 15);
        QTest::mouseRelease(divider, Qt::LeftButton, {}, QPoint(2, 10));
        // On release the position is saved in twips, as x * 15. The tree then takes that width
        // plus 15 twips, and the panes get what is left of the 600 twips after 15 and 75 more,
        // i.e. 510 twips or 34 pixels.
        QCOMPARE(Setting("ReferencesDiv"), std::to_string((inner - 600) / 15 * 15));
        QCOMPARE(window->tvwReferences->width(), ((inner - 600) / 15 * 15 + 15) / 15);
        QCOMPARE(window->findChild<QStackedWidget*>("panes")->width(), (600 - 15 - 75) / 15);
        // A window narrowed below the divider keeps its panes 300 wide, running past the right edge.
        window->parentWidget()->resize(200, 300);
        // The panes never go below 300 twips, i.e. 20 pixels, even when the window is narrower.
        QCOMPARE(window->findChild<QStackedWidget*>("panes")->width(), 300 / 15);
    }

    void minimizedWritesNothingAndMaximizedIsNotMoved() {
        frmReferences* window = OpenWindow();
        QMdiSubWindow* child = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        // While the window is minimized, neither a resize nor closing the window may overwrite the
        // saved width.
        child->showMinimized();
        qm::SaveAppRegKeyValue("ReferencesWidth", "1234");
        QResizeEvent resize(QSize(300, 200), window->size());
        QApplication::sendEvent(window, &resize);
        window->close();
        QCOMPARE(Setting("ReferencesWidth"), std::string("1234"));

        frmReferences* other = OpenWindow();
        child = qobject_cast<QMdiSubWindow*>(other->parentWidget());
        // GetPreferences must leave a maximized window where it is. The saved width then holds the
        // maximized width in twips.
        child->showMaximized();
        const QRect maximized = child->geometry();
        qm::SaveAppRegKeyValue("ReferencesLeft", "3000");
        other->GetPreferences();
        QVERIFY(child->isMaximized());
        QCOMPARE(child->geometry(), maximized);
        QCOMPARE(Setting("ReferencesWidth"), std::to_string(maximized.width() * 15));
    }

    // --- In the main window, on the fixture scenario ---

    static QList<frmReferences*> ReferencesWindows(const qm::frmApp& app) {
        // Collects the subwindows of the main window's MDI area that hold a References window.
        QList<frmReferences*> windows;
        for (QMdiSubWindow* child : app.MdiArea()->subWindowList())
            if (auto* window = qobject_cast<frmReferences*>(child->widget())) windows << window;
        return windows;
    }

    // The saved node names an unread memo, so the work-week button asks a question first.
    // Answering No opens the References window on the expanded inbox, saves that key, makes the
    // window active and leaves the calendar at 0. The memo stays unread, so a second click asks
    // again but opens no second window.
    void noToTheUnreadQuestionOpensTheInbox() {
        qm::SaveAppRegKeyValue("ReferencesActiveNode", "WelcomeMemo");
        qm::frmApp app;
        qm::test::StartApp(app);
        QVERIFY(ReferencesWindows(app).isEmpty());
        session_->prompter.Answer(MsgResult::No);
        app.WorkWeekBtnClick();
        QCOMPARE(ReferencesWindows(app).size(), 1);
        frmReferences* window = ReferencesWindows(app).front();
        QCOMPARE(window->tvwReferences->currentItem(), Node(window->tvwReferences, "Inbox"));
        QVERIFY(Node(window->tvwReferences, "Inbox")->isExpanded());
        QCOMPARE(Setting("ReferencesActiveNode"), std::string("Inbox"));
        QCOMPARE(app.MdiArea()->activeSubWindow(), window->parentWidget());
        QCOMPARE(app.Project()->CalendarTime(), int16_t{0});
        // The message is still unread, so the question comes again; the window stays one.
        session_->prompter.Answer(MsgResult::No);
        app.WorkWeekBtnClick();
        QCOMPARE(ReferencesWindows(app).size(), 1);
        QCOMPARE(session_->prompter.Questions().size(), size_t{2});
    }

    // A saved open flag reopens the window at start-up, and SaveMDIChildSettings writes the flag
    // back as 1.
    void theWindowReopensAtStartUpAndFollowsEveryNewProject() {
        qm::SaveAppRegKeyValue("ReferencesOpen", "1");
        qm::frmApp app;
        qm::test::StartApp(app);
        QCOMPARE(ReferencesWindows(app).size(), 1);
        app.SaveMDIChildSettings();
        QCOMPARE(Setting("ReferencesOpen"), std::string("1"));
        // Open, but not recorded as open: a restarted session still reaches it.
        qm::SaveAppRegKeyValue("ReferencesOpen", "0");
        auto* restart = app.Menus().mnuSessionRestartItem;
        restart->setEnabled(true);
        restart->trigger();
        QCOMPARE(ReferencesWindows(app).size(), 1);
        frmReferences* window = ReferencesWindows(app).front();
        QVERIFY(app.Project()->References()->AreUnreadInboxItems());
        window->ShowNode("WelcomeMemo");
        QVERIFY(!app.Project()->References()->AreUnreadInboxItems());
    }

    // After Restart and after Session Open, the window shows nothing of the session it showed
    // before: a page that the new session's library does not hold is gone, with its history,
    // and Back from the first page the new session shows goes nowhere.
    void afterRestartOrOpenTheWindowShowsOnlyTheNewSession() {
        qm::frmApp app;
        qm::test::StartApp(app);
        // One week is run first, so a saved session exists for Open to load.
        qm::test::RunOneWeek(app);
        const QString saved = app.SessionFolder() + "/Week 2.qlf";
        QVERIFY(QFile::exists(saved));
        app.ReferencesBtnClick();
        // Restart runs first and Open second, each on the window the previous command left.
        for (QAction* command : {app.Menus().mnuSessionRestartItem, app.Menus().mnuSessionOpenItem}) {
            frmReferences* window = ReferencesWindows(app).front();
            // A message of this session only: the new one has not received it.
            app.Project()->References()->Add(Entry("Closing", "Closing the Project", 1, "Inbox", "memo.htm"));
            app.Project()->References()->ItemAdded.Raise("Closing");
            window->ShowNode("WelcomeMemo");
            window->ShowNode("Closing");
            QCOMPARE(Shown(window), std::string("memo.htm"));
            QVERIFY(!window->wbsDocument->toPlainText().isEmpty());

            // Open asks for a file, so the answer is queued before the command runs.
            if (command == app.Menus().mnuSessionOpenItem) session_->prompter.AnswerFile(saved.toStdString());
            // Enabled by hand, because triggering a disabled QAction does nothing.
            command->setEnabled(true);
            command->trigger();
            QCOMPARE(ReferencesWindows(app).size(), 1);
            window = ReferencesWindows(app).front();
            const QString where = command->text();
            QVERIFY2(!Node(window->tvwReferences, "Closing"), qPrintable(where));
            // The saved message is gone: the inbox stands selected with its own page.
            QCOMPARE(window->tvwReferences->currentItem(), Node(window->tvwReferences, "Inbox"));
            QVERIFY2(Shown(window) == "empty.htm", qPrintable(where + ": " + QString::fromStdString(Shown(window))));
            QVERIFY2(!window->wbsDocument->isBackwardAvailable(), qPrintable(where));

            window->ShowNode("WelcomeMemo");
            // Back after the first page of the new session must land on that session's inbox page
            // and not on memo.htm from before.
            Button(window, "Back")->trigger();
            QVERIFY2(Shown(window) == "empty.htm",
                     qPrintable(where + ": Back went to " + QString::fromStdString(Shown(window))));
        }
    }

    void noAddressOfTheDemoCourseCarriesThePassword() {
        // The real demo scenario is built and installed as the database. Every node must find its
        // page, and no address shown, Home's included, may carry the password.
        qm::Platform().programFolder = QCoreApplication::applicationDirPath().toStdString();
        qm::SaveAppRegKeyValue("Database", qm::test::BuildScenario("demo.db", {"data/scenarios/demo.sql"}));
        qm::frmApp app;
        qm::test::StartApp(app);
        app.ReferencesBtnClick();
        frmReferences* window = ReferencesWindows(app).front();
        QStringList shown;
        for (QTreeWidgetItemIterator it(window->tvwReferences); *it; ++it) {
            window->ShowNode((*it)->data(0, Qt::UserRole).toString().toStdString());
            shown << window->wbsDocument->source().toString();
            QVERIFY2(!window->wbsDocument->toPlainText().contains("Page not found"), qPrintable(shown.back()));
        }
        Button(window, "Home")->trigger();
        shown << window->wbsDocument->source().toString();
        for (const QString& address : shown)
            QVERIFY2(!address.contains("Pwd") && !address.contains(QString::fromStdString(qm::DBPassword())),
                     qPrintable(address));
    }

    void printingPrintsWhatTheWindowShows() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("page.pdf");
        std::vector<PrinterDialog> dialogs;
        bool confirm = true;
        // The dialog runner records each dialog kind. It returns false while confirm is false;
        // otherwise it sends output to the PDF file and returns true.
        qm::SetPrinterDialogRunner([&](PrinterDialog kind, QPrinter& printer, QWidget*, int32_t) {
            dialogs.push_back(kind);
            if (!confirm) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        frmReferences* window = OpenWindow();
        window->ShowNode("Msg1");
        QCOMPARE(window->DefaultPrintOrientation(), int16_t{1});
        // A cancelled dialog must print nothing, so no file may appear.
        confirm = false;
        window->PrintDocument();
        QVERIFY(!QFile::exists(pdf));
        confirm = true;
        window->PrintDocument();
        QCOMPARE(dialogs, (std::vector<PrinterDialog>{PrinterDialog::Print, PrinterDialog::Print}));
        QVERIFY(QFileInfo(pdf).size() > 0);
        QCOMPARE(qm::CurrentPrinter().pageLayout().orientation(), QPageLayout::Portrait);

        // A chart pane is proposed in landscape and prints its control's pages, without the page's dialog.
        window->ShowNode("Bar Chart");
        QCOMPARE(window->DefaultPrintOrientation(), int16_t{2});
        dialogs.clear();
        QFile::remove(pdf);
        // ShowPrinter's dialog is the one recorded. It must take the pane's landscape proposal,
        // after which PrintDocument for the chart asks nothing more.
        QVERIFY(qm::ShowPrinter(nullptr, 0, window));
        QCOMPARE(qm::CurrentPrinter().pageLayout().orientation(), QPageLayout::Landscape);
        window->PrintDocument();
        QCOMPARE(dialogs.size(), size_t{1});
        QVERIFY(QFileInfo(pdf).size() > 0);
        // The default runner is restored so later tests see real dialogs.
        qm::SetPrinterDialogRunner(nullptr);
    }
};

QTEST_MAIN(tst_frmReferences)
#include "tst_frmReferences.moc"
