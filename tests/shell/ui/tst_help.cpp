#include <sys/stat.h>

#include <QAction>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolTip>
#include <QWindow>
#include <QtTest>

#include "references/ui/ProjectAssistant.h"
#include "runtime/Platform.h"
#include "runtime/RuntimeError.h"
#include "shell/ui/HelpCollection.h"
#include "shell/ui/frmApp.h"
#include "shell/ui/frmHelp.h"
#include "tests/shell/ui/AppTestSession.h"
#include "tests/support/TimeBound.h"

using qm::frmApp;
using qm::frmHelp;
using qm::MsgResult;
using qm::test::AppTestSession;
using qm::test::StartApp;

// The help window: Help Topics, its panes and buttons, its contents, index and search over the
// program's help, and the main window's hooks that close and minimise it.
class tst_help : public QObject {
    Q_OBJECT

    static frmHelp& OpenHelp(frmApp& app) {
        app.Menus().mnuAppHelpItem->trigger();
        frmHelp* help = frmHelp::Find(app);
        if (!help) qFatal("Help Topics opened no help window");
        return *help;
    }
    static QAction* Button(const frmHelp& help, const char* name) { return help.findChild<QAction*>(name); }
    static QString Html(const frmHelp& help, const QUrl& page) {
        return QString::fromUtf8(help.Engine().fileData(page));
    }
    // The page exists in the help, and so does the place on it that the address names.
    static void VerifyPageExists(const frmHelp& help, const QUrl& address, const QString& from) {
        QUrl page = address;
        page.setFragment(QString());
        const QString html = Html(help, page);
        QVERIFY2(!html.isEmpty(), qPrintable(from + ": no page " + page.toString()));
        if (!address.hasFragment()) return;
        const QRegularExpression anchor("(name|id)=\"" + QRegularExpression::escape(address.fragment()) + "\"");
        QVERIFY2(html.contains(anchor), qPrintable(from + ": no place " + address.toString()));
    }
    static QUrl Shown(const frmHelp& help) { return help.Page().source(); }
    static QString PageOf(const QUrl& url) { return url.fileName(); }
    static QString Folder(const char* name) {
        const QString folder = QString::fromStdString(qm::test::TestTempDir()) + "/" + name;
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        return folder;
    }
    // The working copies of the help, where the help window opens them.
    static QString WorkFolder() { return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/Help"; }
    // Makes `folder` the program folder, holding a copy of the program's help.
    static QString UseHelpCopy(const QString& folder) {
        const QString from = QCoreApplication::applicationDirPath() + "/Data/Help/";
        QStandardPaths::setTestModeEnabled(true);
        const QString to = folder + "/Data/Help/";
        QDir().mkpath(to);
        for (const char* file : {"Quillmarsh.qhc", "Quillmarsh.qch"}) QFile::copy(from + file, to + file);
        qm::Platform().programFolder = folder.toStdString();
        return to;
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void Damage(const QString& path, const QString& damage) {
        const QByteArray whole = Read(path);
        const QDateTime time = QFileInfo(path).lastModified();
        QFile::remove(path);
        if (damage == "missing") return;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (damage == "truncated") file.write(whole.left(whole.size() / 2));
        if (damage == "garbage") file.write(QByteArray("not a help file\n").repeated(200));
        // Of the same size and time, so that only its contents tell.
        if (damage == "overwritten") {
            file.write(QByteArray(whole.size(), 'x'));
            QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
        }
    }
    // Has the help engine keep a value in its collection, as it keeps its search state.
    static void KeepAValue(const QString& collection) {
        QHelpEngineCore engine(collection);
        QVERIFY(engine.setupData());
        engine.setCustomValue("kept", "search state");
    }
    // A value the help engine keeps in its collection.
    static QString KeptValue(const QString& collection) {
        QHelpEngineCore engine(collection);
        return engine.setupData() ? engine.customValue("kept").toString() : QString("unreadable");
    }

    // The program's own help, with no main window around it.
    static void UseProgramsHelp() {
        QStandardPaths::setTestModeEnabled(true);
        qm::Platform().programFolder = QCoreApplication::applicationDirPath().toStdString();
    }

private slots:
    void helpTopicsOpensTheHelpWindowOnTheIntroduction() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        QVERIFY(app.Menus().mnuAppHelpItem->isEnabled());
        frmHelp& help = OpenHelp(app);
        QVERIFY(help.isVisible());
        QCOMPARE(help.windowTitle(), QString("Quillmarsh Help"));
        QCOMPARE(help.windowState(), Qt::WindowNoState);
        QVERIFY(help.isWindow());
        QCOMPARE(help.parentWidget(), &app);

        auto* tabs = help.findChild<QTabWidget*>("tabNavigation");
        QCOMPARE(tabs->tabPosition(), QTabWidget::North);
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
        QCOMPARE(captions, QStringList({"Contents", "Index", "Search"}));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->width(), frmHelp::NavigationWidth);
        for (int i = 0; i < tabs->count(); ++i)
            QVERIFY2(tabs->tabBar()->rect().contains(tabs->tabBar()->tabRect(i)), qPrintable(captions[i]));

        QStringList buttons;
        for (QAction* action : help.findChild<QToolBar*>("tlbHelp")->actions()) buttons << action->objectName();
        QCOMPARE(buttons, QStringList({"Expand", "Back", "Forward", "Home"}));

        QCOMPARE(Shown(help), frmHelp::HomePage);
        QCOMPARE(PageOf(frmHelp::HomePage), QString("introduction.htm"));
        QVERIFY(help.Page().toPlainText().contains("Quillmarsh"));
        // Its entry is selected in the contents once they are there.
        QHelpContentWidget* contents = help.Engine().contentWidget();
        QTRY_VERIFY(contents->currentIndex().isValid());
        QCOMPARE(contents->currentIndex(), contents->indexOf(frmHelp::HomePage));
    }

    void theButtonsGoBackForwardHomeAndHideTheNavigation() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        frmHelp& help = OpenHelp(app);
        QAction* back = Button(help, "Back");
        QAction* forward = Button(help, "Forward");
        QVERIFY(!back->isEnabled() && !forward->isEnabled());
        const QUrl other = frmHelp::HomePage.resolved(QUrl("main_window.htm"));
        help.ShowPage(other);
        QVERIFY(back->isEnabled());
        back->trigger();
        QCOMPARE(Shown(help), frmHelp::HomePage);
        QVERIFY(forward->isEnabled());
        forward->trigger();
        QCOMPARE(Shown(help), other);
        Button(help, "Home")->trigger();
        QCOMPARE(Shown(help), frmHelp::HomePage);

        QAction* expand = Button(help, "Expand");
        auto* tabs = help.findChild<QTabWidget*>("tabNavigation");
        QCOMPARE(expand->text(), QString("Hide"));
        expand->trigger();
        QVERIFY(!tabs->isVisible());
        QCOMPARE(expand->text(), QString("Show"));
        expand->trigger();
        QVERIFY(tabs->isVisible());
        QCOMPARE(expand->text(), QString("Hide"));
    }

    // Owned by the main window as a dialog is, so that the window manager keeps it in front of the
    // main window when the learner clicks there. No minimise button: the window manager would
    // minimise the main window with it.
    void theHelpWindowStaysInFrontOfTheMainWindow() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        frmHelp& help = OpenHelp(app);
        QCOMPARE(help.windowType(), Qt::Dialog);
        QCOMPARE(help.windowHandle()->transientParent(), app.windowHandle());
        QCOMPARE(help.windowModality(), Qt::NonModal);
        QVERIFY(help.windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(help.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(help.windowFlags() & Qt::WindowMinimizeButtonHint));
    }

    // Choosing the page shown again in the contents leaves it where the learner has scrolled.
    void showingThePageShownAgainKeepsItsScrollPosition() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        frmHelp& help = OpenHelp(app);
        help.resize(520, 320);
        QHelpContentWidget* contents = help.Engine().contentWidget();
        QTRY_VERIFY(contents->model()->rowCount() > 0);
        const QModelIndex entry = contents->indexOf(frmHelp::HomePage.resolved(QUrl("staffing.htm")));
        QVERIFY(entry.isValid());
        contents->scrollTo(entry);
        auto clickEntry = [&] { QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualRect(entry).center()); };
        clickEntry();
        QCOMPARE(PageOf(Shown(help)), QString("staffing.htm"));
        QScrollBar* bar = help.Page().verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
        const int scrolled = bar->value();
        QVERIFY(scrolled > 0);
        clickEntry();
        QCOMPARE(bar->value(), scrolled);
        // Nor does it leave a second entry to go back through.
        QCOMPARE(help.Page().backwardHistoryCount(), 1);
    }

    // Entries the narrow pane cuts off show their whole text in a tool tip; whole ones none.
    void aContentsEntryCutOffShowsItsTextInAToolTip() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        frmHelp& help = OpenHelp(app);
        QHelpContentWidget* contents = help.Engine().contentWidget();
        QTRY_VERIFY(contents->model()->rowCount() > 0);
        contents->expandAll();
        // The entries reaching farthest and least far to the right.
        auto reach = [&](const QModelIndex& entry) {
            return contents->visualRect(entry).left() + contents->fontMetrics().horizontalAdvance(entry.data().toString());
        };
        QModelIndex cutEntry = contents->model()->index(0, 0), wholeEntry = cutEntry;
        for (QModelIndex entry = cutEntry; entry.isValid(); entry = contents->indexBelow(entry)) {
            if (reach(entry) > reach(cutEntry)) cutEntry = entry;
            if (reach(entry) < reach(wholeEntry)) wholeEntry = entry;
        }
        QVERIFY2(reach(cutEntry) > contents->viewport()->width(), "no entry is cut off in the pane");
        QVERIFY(reach(wholeEntry) < contents->viewport()->width() / 2);
        for (const QModelIndex& entry : {cutEntry, wholeEntry}) {
            contents->scrollTo(entry);
            const QPoint at = contents->visualRect(entry).center();
            QHelpEvent tip(QEvent::ToolTip, at, contents->viewport()->mapToGlobal(at));
            QApplication::sendEvent(contents->viewport(), &tip);
            if (entry == cutEntry)
                QTRY_COMPARE(QToolTip::text(), entry.data().toString());
            else
                QTRY_VERIFY(!QToolTip::isVisible());
        }
    }

    // A page shows only what the help holds: no picture from a local file, and a device is not
    // read (it would never end).
    void aHelpPageReadsNothingOutsideTheHelp_data() {
        QTest::addColumn<QString>("source");
        QTest::newRow("file address") << "file://%1/picture.png";
        QTest::newRow("absolute path") << "%1/picture.png";
        QTest::newRow("name in the working folder") << "picture.png";
        QTest::newRow("device address") << "file:///dev/zero";
        QTest::newRow("device path") << "/dev/zero";
    }
    void aHelpPageReadsNothingOutsideTheHelp() {
        QFETCH(QString, source);
        UseProgramsHelp();
        QWidget owner;
        frmHelp& help = frmHelp::Open(owner);
        const QString folder = Folder("help-outside");
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::magenta);
        QVERIFY(picture.save(folder + "/picture.png"));
        const QString workingFolder = QDir::currentPath();
        QDir::setCurrent(folder);
        auto back = qScopeGuard([&] { QDir::setCurrent(workingFolder); });

        // The page as if it came from the help.
        QTextDocument* page = help.Page().document();
        page->setBaseUrl(frmHelp::HomePage);
        help.Page().setHtml("<p>Before</p><img src=\"" + source.arg(folder) + "\"><p>After</p>");
        QCOMPARE(page->baseUrl(), frmHelp::HomePage);
        const QImage shown = help.Page().viewport()->grab().toImage();
        QVERIFY(help.Page().toPlainText().contains("After"));
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y) == QColor(Qt::magenta)) QFAIL("the picture shows");
        // The help's own files still come.
        QVERIFY(!help.Page().loadResource(QTextDocument::StyleSheetResource, frmHelp::HomePage.resolved(QUrl("help.css")))
                     .toByteArray()
                     .isEmpty());
    }

    // Shipped help that cannot be read is reported, naming the file, and opens no window; a
    // damaged working copy is made again from the shipped help, which then shows.
    void damagedHelpIsReportedOrRepaired_data() {
        QTest::addColumn<bool>("shipped");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("damage");
        for (const bool shipped : {true, false})
            for (const char* file : {"Quillmarsh.qhc", "Quillmarsh.qch"})
                for (const char* damage : {"truncated", "garbage", "overwritten", "empty", "missing"})
                    QTest::addRow("%s %s %s", shipped ? "shipped" : "copy of", file, damage) << shipped << file << damage;
    }
    void damagedHelpIsReportedOrRepaired() {
        QFETCH(bool, shipped);
        QFETCH(QString, file);
        QFETCH(QString, damage);
        QDir(WorkFolder()).removeRecursively();
        const QString help = UseHelpCopy(Folder("help-damaged"));
        QWidget owner;
        if (shipped) {
            Damage(help + file, damage);
        } else {
            QPointer<frmHelp> first(&frmHelp::Open(owner));
            first->close();
            QTRY_VERIFY(first.isNull());
            Damage(WorkFolder() + "/" + file, damage);
        }
        // Help Topics shows this error as every command's (see aMissingHelpFileIsReportedByName).
        std::string error;
        try {
            frmHelp::Open(owner);
        } catch (const qm::RuntimeError& e) {
            error = e.Description();
        }
        if (shipped) {
            QVERIFY(frmHelp::Find(owner) == nullptr);
            QVERIFY2(error.find("The help file '" + (help + file).toStdString() + "' could not be") != std::string::npos,
                     error.c_str());
            return;
        }
        QCOMPARE(error, std::string());
        frmHelp* opened = frmHelp::Find(owner);
        QVERIFY(opened);
        QCOMPARE(Shown(*opened), frmHelp::HomePage);
        QVERIFY(opened->Page().toPlainText().contains("Quillmarsh"));
        QTRY_VERIFY(opened->Engine().contentWidget()->model()->rowCount() > 0);
    }

    void aSecondHelpTopicsBringsTheOpenWindowBack() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        frmHelp& help = OpenHelp(app);
        const QUrl other = frmHelp::HomePage.resolved(QUrl("main_window.htm"));
        help.ShowPage(other);
        help.showMinimized();
        QCOMPARE(&OpenHelp(app), &help);
        QCOMPARE(app.findChildren<frmHelp*>().size(), qsizetype{1});
        QVERIFY(!help.isMinimized());
        QVERIFY(help.isVisible());
        // The learner's page stays.
        QCOMPARE(Shown(help), other);
        // Once closed, Help Topics opens a new window on the introduction.
        QPointer<frmHelp> closed(&help);
        help.close();
        QTRY_VERIFY(closed.isNull());
        QCOMPARE(Shown(OpenHelp(app)), frmHelp::HomePage);
    }

    void everyContentsEntryOpensAPageThatExists() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        frmHelp& help = OpenHelp(app);
        QHelpContentWidget* contents = help.Engine().contentWidget();
        QTRY_VERIFY(contents->model()->rowCount() > 0);
        contents->expandAll();
        int entries = 0;
        QModelIndex item = contents->model()->index(0, 0);
        while (item.isValid()) {
            const QUrl address = help.Engine().contentModel()->contentItemAt(item)->url();
            contents->scrollTo(item);
            QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualRect(item).center());
            QCOMPARE(Shown(help), address);
            VerifyPageExists(help, address, "contents entry " + item.data().toString());
            ++entries;
            item = contents->indexBelow(item);
        }
        QVERIFY(entries > 20);
    }

    void everyIndexKeywordOpensAPageThatExists() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        frmHelp& help = OpenHelp(app);
        QHelpIndexModel* index = help.Engine().indexModel();
        QTRY_VERIFY(index->rowCount() > 0);
        const QStringList keywords = index->stringList();
        auto* tabs = help.findChild<QTabWidget*>("tabNavigation");
        tabs->setCurrentIndex(1);
        auto* keyword = help.findChild<QLineEdit*>("txtKeyword");
        for (const QString& word : keywords) {
            const QList<QHelpLink> documents = help.Engine().documentsForKeyword(word);
            QCOMPARE(documents.size(), qsizetype{1});
            // Typed and confirmed with Enter, the keyword opens its page.
            keyword->setFocus();
            keyword->clear();
            QTest::keyClicks(keyword, word);
            QTest::keyClick(keyword, Qt::Key_Return);
            QCOMPARE(Shown(help), documents.front().url);
            VerifyPageExists(help, documents.front().url, "keyword " + word);
        }
        QVERIFY(keywords.size() > 50);
    }

    void everyLinkOnEveryPageLeadsToAPageThatExists() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        frmHelp& help = OpenHelp(app);
        const QString space = QHelpEngineCore::namespaceName(help.Engine().documentationFileName("corvath.quillmarsh"));
        const QList<QUrl> pages = help.Engine().files(space, QString(), "htm");
        QVERIFY(pages.size() > 20);
        const QRegularExpression link("href=\"([^\"]+)\"");
        for (const QUrl& page : pages) {
            const QString html = Html(help, page);
            QVERIFY2(html.contains("<title>"), qPrintable(page.toString()));
            for (const QRegularExpressionMatch& match : link.globalMatch(html)) {
                const QUrl target = page.resolved(QUrl(match.captured(1)));
                if (target.fileName().endsWith(".css")) continue;
                QCOMPARE(target.scheme(), QString("qthelp"));
                VerifyPageExists(help, target, page.fileName());
            }
        }
    }

    void aSearchForAWordFindsItsPage() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        frmHelp& help = OpenHelp(app);
        QHelpSearchEngine* search = help.Engine().searchEngine();
        // The index is built after the window opens, on the next turn of the event loop.
        QSignalSpy indexed(search, &QHelpSearchEngine::indexingFinished);
        QVERIFY(indexed.wait(20000));
        help.findChild<QTabWidget*>("tabNavigation")->setCurrentIndex(2);
        auto* query = help.findChild<QHelpSearchQueryWidget*>("searchQuery");
        QVERIFY(query->isEnabled());
        auto* input = query->findChild<QLineEdit*>();
        const struct {
            const char* word;
            const char* page;
        } cases[] = {{"earned", "measures.htm"}, {"contingency", "plan_risks.htm"}, {"agenda", "team_interaction.htm"}};
        for (const auto& c : cases) {
            QSignalSpy searched(search, &QHelpSearchEngine::searchingFinished);
            input->clear();
            QTest::keyClicks(input, c.word);
            QTest::keyClick(input, Qt::Key_Return);
            QVERIFY(searched.wait(10000));
            const int found = searched.front().front().toInt();
            QStringList pages;
            for (const QHelpSearchResult& result : search->searchResults(0, found)) pages << PageOf(result.url());
            QVERIFY2(pages.contains(c.page), qPrintable(QString(c.word) + ": " + pages.join(", ")));
        }
    }

    void exitClosesTheHelp() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        QPointer<frmHelp> help(&OpenHelp(app));
        session.prompter.Answer(MsgResult::Cancel);
        QVERIFY(!app.close());
        QVERIFY(help && help->isVisible());
        session.prompter.Answer(MsgResult::OK);
        QVERIFY(app.close());
        QTRY_VERIFY(help.isNull());
    }

    // A script start puts the help aside without minimising it, which would minimise the main
    // window with it; Help Topics brings it back as it was.
    void aScriptStartPutsTheHelpAside() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        frmHelp& help = OpenHelp(app);
        const QUrl other = frmHelp::HomePage.resolved(QUrl("main_window.htm"));
        help.ShowPage(other);
        qm::test::UseScripts({{"short.txt", "SPEAK(\"Hello\")\n"}});
        app.PlayScript("short.txt");
        QVERIFY(!help.isVisible());
        QVERIFY(!help.isMinimized());
        QVERIFY(app.isVisible() && !app.isMinimized());
        QCOMPARE(&OpenHelp(app), &help);
        QVERIFY(help.isVisible());
        QCOMPARE(Shown(help), other);
    }

    // Once the script is over, its last words said, the help put aside comes back as it was,
    // where it stood; not while the script still speaks.
    void theHelpComesBackWhereItStoodOnceTheScriptIsOver() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        frmHelp& help = OpenHelp(app);
        help.move(help.pos() + QPoint(-40, 30));
        const QPoint place = help.pos();
        qm::test::UseScripts({{"two.txt", "SPEAK(\"Hello\")\nSPEAK(\"Goodbye\")\n"}});
        app.PlayScript("two.txt");
        QVERIFY(!help.isVisible());
        for (const char* words : {"Hello", "Goodbye"}) {
            QVERIFY2(!help.isVisible(), words);
            QVERIFY2(app.agentRequest_ != qm::NoRequest, words);
            emit app.Assistant().RequestComplete(app.agentRequest_);
        }
        QVERIFY(help.isVisible());
        QCOMPARE(help.pos(), place);
    }

    void aMissingHelpFileIsReportedByName() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        qm::Platform().programFolder = qm::test::TestTempDir() + "/help-missing";
        session.prompter.Answer(MsgResult::OK);
        app.Menus().mnuAppHelpItem->trigger();
        QVERIFY(frmHelp::Find(app) == nullptr);
        QCOMPARE(session.prompter.Questions().size(), size_t{1});
        QVERIFY2(session.prompter.Questions().front().text.find("help-missing/Data/Help/Quillmarsh.q") !=
                     std::string::npos,
                 session.prompter.Questions().front().text.c_str());
    }

    // The record of what the working copies were made from is read only as a small regular file in
    // its place: anything else, a link to a sound record too, counts as damaged copies, which are
    // made again with a new record in its place. A folder in its place goes with what it holds; a
    // link is removed, never followed. Reading a FIFO would wait for good, a device or a
    // huge file would fill the memory: the time bound ends the test program then.
    void aRecordOfTheWorkingCopyThatIsNoSmallFileIsMadeAgain_data() {
        QTest::addColumn<QString>("record");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to a device") << "device";
        QTest::newRow("large sparse file") << "sparse";
        QTest::newRow("link to the user's file") << "link";
        QTest::newRow("link to a file holding the record") << "link to a record";
        QTest::newRow("another program's text") << "text";
        QTest::newRow("folder") << "folder";
        QTest::newRow("link to the user's folder") << "link to a folder";
    }
    void aRecordOfTheWorkingCopyThatIsNoSmallFileIsMadeAgain() {
        QFETCH(QString, record);
        const QString shipped = UseHelpCopy(Folder("help-origin")) + "Quillmarsh.qhc";
        const QString work = Folder("help-origin-work");
        const QString copy = qm::WorkingHelpCollection(shipped, work);
        const QString origin = copy + ".origin";
        const QByteArray written = Read(origin);
        KeepAValue(copy);
        const QString notes = Folder("help-origin-notes") + "/notes.txt";
        const QByteArray noted = record == "link to a record" ? written : QByteArray("the user's notes");
        {
            QFile file(notes);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(noted);
        }
        QVERIFY(QFile::remove(origin));
        if (record == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(origin).constData(), 0600), 0);
        if (record == "device") QVERIFY(QFile::link("/dev/zero", origin));
        if (record == "link to a folder") QVERIFY(QFile::link(QFileInfo(notes).path(), origin));
        else if (record.startsWith("link")) QVERIFY(QFile::link(notes, origin));
        if (record == "folder") {
            QVERIFY(QDir().mkpath(origin + "/inside"));
            QFile inside(origin + "/inside/file");
            QVERIFY(inside.open(QIODevice::WriteOnly));
        }
        if (record == "sparse" || record == "text") {
            QFile file(origin);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (record == "sparse") QVERIFY(file.resize(qint64(64) << 30));
            if (record == "text") file.write(written + " and more");
        }

        {
            const qm::test::TimeBound bound("Making the help's working copies again", std::chrono::seconds(20));
            qm::WorkingHelpCollection(shipped, work);
        }
        QCOMPARE(KeptValue(copy), QString());
        QCOMPARE(Read(notes), noted);
        QVERIFY(!QFileInfo(origin).isSymLink());
        QVERIFY(QFileInfo(origin).isFile());
        QCOMPARE(Read(origin), written);
        QHelpEngine engine(copy);
        QVERIFY(engine.setupData());
        QVERIFY(!engine.fileData(frmHelp::HomePage).isEmpty());
    }

    // The program alone makes the working copies, so a link in a copy's place is another's, even
    // one to a sound copy of the same size and time: it is replaced by a copy of the program's
    // own, and the help engine, which writes into its collection, never writes through it.
    void aLinkInAWorkingCopysPlaceIsMadeAgainNeverWrittenThrough_data() {
        QTest::addColumn<QString>("copied");
        QTest::newRow("collection") << "Quillmarsh.qhc";
        QTest::newRow("compiled help") << "Quillmarsh.qch";
    }
    void aLinkInAWorkingCopysPlaceIsMadeAgainNeverWrittenThrough() {
        QFETCH(QString, copied);
        const QString shipped = UseHelpCopy(Folder("help-link")) + "Quillmarsh.qhc";
        const QString work = Folder("help-link-work");
        const QString collection = qm::WorkingHelpCollection(shipped, work);
        const QString linked = Folder("help-link-elsewhere") + "/" + copied;
        QVERIFY(QFile::rename(work + "/" + copied, linked));
        QVERIFY(QFile::link(linked, work + "/" + copied));
        const QByteArray before = Read(linked);

        QCOMPARE(qm::WorkingHelpCollection(shipped, work), collection);
        QVERIFY(!QFileInfo(work + "/" + copied).isSymLink());
        QVERIFY(QFileInfo(work + "/" + copied).isFile());
        KeepAValue(collection);
        QCOMPARE(Read(linked), before);
    }

    // A damaged working collection is made again before the help engine opens it, so the engine
    // opens it as it is given; the help window's second try would hide a copy kept damaged. A copy
    // that SQLite reads whole but that holds no help is the window's to make again.
    void aDamagedWorkingCollectionIsMadeAgain() {
        const QString shipped = UseHelpCopy(Folder("help-collection")) + "Quillmarsh.qhc";
        const QString work = Folder("help-collection-work");
        const QString copy = qm::WorkingHelpCollection(shipped, work);
        Damage(copy, "truncated");
        QCOMPARE(qm::WorkingHelpCollection(shipped, work), copy);
        {
            QHelpEngine engine(copy);
            QVERIFY2(engine.setupData(), qPrintable(engine.error()));
            QVERIFY(!engine.fileData(frmHelp::HomePage).isEmpty());
        }

        QDir(WorkFolder()).removeRecursively();
        UseHelpCopy(Folder("help-collection"));
        QWidget owner;
        QPointer<frmHelp> first(&frmHelp::Open(owner));
        first->close();
        QTRY_VERIFY(first.isNull());
        const QString working = WorkFolder() + "/Quillmarsh.qhc";
        QVERIFY(QFile::remove(working));
        {
            auto database = QSqlDatabase::addDatabase("QSQLITE", "no help");
            database.setDatabaseName(working);
            QVERIFY(database.open());
            QVERIFY(QSqlQuery(database).exec("CREATE TABLE Notes (Text TEXT)"));
            database.close();
        }
        QSqlDatabase::removeDatabase("no help");
        frmHelp& help = frmHelp::Open(owner);
        QCOMPARE(Shown(help), frmHelp::HomePage);
        QVERIFY(help.Page().toPlainText().contains("Quillmarsh"));
    }

    void theWorkingCopyFollowsTheShippedHelp() {
        const QString shipped = UseHelpCopy(Folder("help-copy")) + "Quillmarsh.qhc";
        const QString work = Folder("help-copy-work");
        const QString copy = qm::WorkingHelpCollection(shipped, work);
        QCOMPARE(copy, work + "/Quillmarsh.qhc");
        QCOMPARE(Read(work + "/Quillmarsh.qch"), Read(QFileInfo(shipped).path() + "/Quillmarsh.qch"));
        // What the engine writes into its collection stays while the help is the same.
        KeepAValue(copy);
        qm::WorkingHelpCollection(shipped, work);
        QCOMPARE(KeptValue(copy), QString("search state"));
        // Another help, even one older than the copies, replaces both.
        auto age = [](const QString& path, int days) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(file.fileTime(QFileDevice::FileModificationTime).addDays(-days),
                                     QFileDevice::FileModificationTime));
        };
        for (const char* other : {"Quillmarsh.qhc", "Quillmarsh.qch"}) {
            age(QFileInfo(shipped).path() + "/" + other, 1);
            qm::WorkingHelpCollection(shipped, work);
            QCOMPARE(KeptValue(copy), QString());
            KeepAValue(copy);
        }
    }
};

QTEST_MAIN(tst_help)
#include "tst_help.moc"
