#include "shell/ui/frmHelp.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHelpContentItem>
#include <QHelpContentWidget>
#include <QHelpEvent>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "runtime/RuntimeError.h"
#include "runtime/ui/WindowOwners.h"
#include "shell/ui/HelpCollection.h"

namespace qm {

namespace {

const char* const kModule = "frmHelp";

constexpr int32_t kBadFileFormat = 321;

// The help engine on the working copy of the program's help collection, once it shows the home
// page. Copies that SQLite reads but that hold no help are made again once; shipped files that
// hold none are reported.
std::unique_ptr<QHelpEngine> OpenHelpEngine() {
    const QString workFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/Help";
    const QString shipped = ShippedHelpCollection();
    QString problem;
    for (const HelpCopies copies : {HelpCopies::WhenChanged, HelpCopies::Afresh}) {
        auto engine = std::make_unique<QHelpEngine>(WorkingHelpCollection(shipped, workFolder, copies));
        if (!engine->setupData())
            problem = engine->error().isEmpty() ? "it holds no help" : engine->error();
        else if (engine->fileData(frmHelp::HomePage).isEmpty())
            problem = "it holds no help";
        else
            return engine;
    }
    Raise(kBadFileFormat, kModule,
          "The help file '" + shipped.toStdString() + "' could not be read: " + problem.toStdString() + ".");
}

// Entries the narrow pane cuts off tell their whole text in a tool tip, as the grids' cells do.
class CutEntryTips : public QObject {
public:
    explicit CutEntryTips(QTreeView& tree) : QObject(&tree), tree_(tree) { tree.viewport()->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex entry = tree_.indexAt(help->pos());
        const QRect shown = tree_.visualRect(entry).intersected(tree_.viewport()->rect());
        if (entry.isValid() && tree_.sizeHintForIndex(entry).width() > shown.width())
            QToolTip::showText(help->globalPos(), entry.data().toString(), tree_.viewport(), shown);
        else
            QToolTip::hideText();
        return true;
    }

private:
    QTreeView& tree_;
};

}  // namespace

const QUrl frmHelp::HomePage("qthelp://corvath.quillmarsh/help/introduction.htm");

HelpPage::HelpPage(QHelpEngine& engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {
    setObjectName("page");
}

// A page reads only what the help collection holds: no local file, no device.
QVariant HelpPage::loadResource(int type, const QUrl& name) {
    const QByteArray data = name.scheme() == "qthelp" ? engine_.fileData(name) : QByteArray();
    if (type != QTextDocument::ImageResource) return data;
    // An image the help does not hold shows as nothing. On anything but a picture the document
    // would read the image's name as a local file itself.
    QImage image = QImage::fromData(data);
    if (image.isNull()) {
        image = QImage(1, 1, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
    }
    return image;
}

frmHelp& frmHelp::Open(QWidget& owner) {
    if (frmHelp* help = Find(owner)) {
        // Put aside for a script, it comes back as it stood and where it stood.
        const bool aside = help->asideForScript_;
        help->asideForScript_ = false;
        help->setWindowState((aside ? help->stateAside_ : help->windowState()) & ~Qt::WindowMinimized);
        help->show();
        if (aside) PutBackWhereItStood(*help, help->placeAside_);
        help->raise();
        help->activateWindow();
        return *help;
    }
    auto* help = new frmHelp(owner, OpenHelpEngine());
    help->show();
    help->ShowPage(HomePage);
    return *help;
}

frmHelp* frmHelp::Find(const QWidget& owner) {
    // A closed window waits hidden for its deletion; it no longer counts.
    for (frmHelp* help : owner.findChildren<frmHelp*>(QString(), Qt::FindDirectChildrenOnly))
        if (help->isVisible() || help->asideForScript_) return help;
    return nullptr;
}

void frmHelp::StepAside(QWidget& owner) {
    frmHelp* help = Find(owner);
    if (!help || help->asideForScript_) return;
    help->asideForScript_ = true;
    help->placeAside_ = help->pos();
    help->stateAside_ = help->windowState();
    help->hide();
}

// Back where it stood and as it stood, maximised or not.
void frmHelp::ComeBack(QWidget& owner) {
    frmHelp* help = Find(owner);
    if (!help || !help->asideForScript_) return;
    help->asideForScript_ = false;
    QWidget* working = QApplication::activeWindow();
    help->setWindowState(help->stateAside_);
    ShowBeside(*help, working && working != help ? working : &owner, help->placeAside_);
}

void frmHelp::closeEvent(QCloseEvent* event) {
    asideForScript_ = false;
    QWidget::closeEvent(event);
}

// A dialog of its owner to the window manager, which keeps it in front of the main window. It
// can be maximised; a minimise button would minimise the main window with it.
frmHelp::frmHelp(QWidget& owner, std::unique_ptr<QHelpEngine> engine)
    : QWidget(&owner, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint), engine_(engine.release()) {
    engine_->setParent(this);
    setObjectName("frmHelp");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Quillmarsh Help");
    // At the right of the screen, below its top, within the room the screen has.
    const QRect screen = owner.screen()->availableGeometry();
    const int margin = 24;
    resize(std::min(820, screen.width() - 2 * margin), std::min(600, screen.height() - 3 * margin));
    move(screen.right() - width() - margin, screen.top() + margin);

    page_ = new HelpPage(*engine_, this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabNavigation");
    tabs_->setTabPosition(QTabWidget::North);
    // The three tabs fit the narrow pane side by side, with no scroll arrows over them.
    tabs_->setUsesScrollButtons(false);
    tabs_->setStyleSheet("QTabBar::tab { padding: 4px 5px; margin-right: 1px; border: 1px solid palette(mid);"
                         " border-bottom: none; border-top-left-radius: 3px; border-top-right-radius: 3px;"
                         " background: palette(button); }"
                         "QTabBar::tab:selected { background: palette(base); }");
    tabs_->addTab(ContentsTab(), "Contents");
    tabs_->addTab(IndexTab(), "Index");
    tabs_->addTab(SearchTab(), "Search");
    tabs_->setCurrentIndex(0);

    auto* panes = new QSplitter(Qt::Horizontal, this);
    panes->setChildrenCollapsible(false);
    panes->addWidget(tabs_);
    panes->addWidget(page_);
    panes->setStretchFactor(1, 1);
    panes->setSizes({NavigationWidth, width() - NavigationWidth});

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName("tlbHelp");
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    AddToolbar(*toolbar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(panes, 1);

    connect(page_, &QTextBrowser::sourceChanged, this, &frmHelp::TrackPage);
}

QWidget* frmHelp::ContentsTab() {
    QHelpContentWidget* contents = engine_->contentWidget();
    contents->setObjectName("contents");
    contents->setHeaderHidden(true);
    new CutEntryTips(*contents);
    connect(contents, &QHelpContentWidget::linkActivated, this, &frmHelp::ShowPage);
    // One click opens a page, as in the other tree of the program, the references window's.
    connect(contents, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        if (QHelpContentItem* item = engine_->contentModel()->contentItemAt(index)) ShowPage(item->url());
    });
    // The chapters open on their first level, as the learner first sees them.
    // The contents come after the first page: that page is found in them once they are there.
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, contents, [this, contents] {
        contents->expandToDepth(0);
        TrackPage(page_->source());
    });
    return contents;
}

QWidget* frmHelp::IndexTab() {
    auto* tab = new QWidget;
    auto* keyword = new QLineEdit(tab);
    keyword->setObjectName("txtKeyword");
    auto* label = new QLabel("Type in the key&word to find:", tab);
    label->setWordWrap(true);
    label->setBuddy(keyword);
    QHelpIndexWidget* index = engine_->indexWidget();
    index->setObjectName("index");
    auto* display = new QPushButton("&Display", tab);
    display->setObjectName("cmdDisplay");

    connect(keyword, &QLineEdit::textChanged, index, [index](const QString& text) { index->filterIndices(text); });
    connect(keyword, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(display, &QPushButton::clicked, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& document, const QString&) { ShowPage(document.url); });
    // A keyword of several pages shows the first of them.
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& documents, const QString&) { ShowPage(documents.front().url); });

    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(label);
    layout->addWidget(keyword);
    layout->addWidget(index, 1);
    layout->addWidget(display, 0, Qt::AlignRight);
    return tab;
}

QWidget* frmHelp::SearchTab() {
    QHelpSearchEngine* search = engine_->searchEngine();
    auto* tab = new QWidget;
    QHelpSearchQueryWidget* query = search->queryWidget();
    query->setObjectName("searchQuery");
    query->setCompactMode(true);
    QHelpSearchResultWidget* results = search->resultWidget();
    results->setObjectName("searchResults");
    // The label of the hit count asks for more room than the narrow pane has; its text fits in less.
    for (QLabel* label : results->findChildren<QLabel*>()) label->setMinimumWidth(0);

    connect(query, &QHelpSearchQueryWidget::search, search, [search, query] { search->search(query->searchInput()); });
    connect(results, &QHelpSearchResultWidget::requestShowLink, this, &frmHelp::ShowPage);
    // The search index is built on first use of the help; until it is complete a search would
    // miss pages.
    connect(search, &QHelpSearchEngine::indexingStarted, query, [query] { query->setEnabled(false); });
    connect(search, &QHelpSearchEngine::indexingFinished, query, [query] { query->setEnabled(true); });
    search->scheduleIndexDocumentation();

    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(query);
    layout->addWidget(results, 1);
    return tab;
}

void frmHelp::AddToolbar(QToolBar& bar) {
    auto button = [&](const char* name, const QString& caption, QStyle::StandardPixmap image) {
        QAction* action = bar.addAction(style()->standardIcon(image), caption);
        action->setObjectName(name);
        return action;
    };
    expand_ = button("Expand", "Hide", QStyle::SP_TitleBarShadeButton);
    QAction* back = button("Back", "Back", QStyle::SP_ArrowBack);
    QAction* forward = button("Forward", "Forward", QStyle::SP_ArrowForward);
    QAction* home = button("Home", "Home", QStyle::SP_DirHomeIcon);
    back->setEnabled(false);
    forward->setEnabled(false);

    connect(expand_, &QAction::triggered, this, &frmHelp::ToggleNavigation);
    connect(back, &QAction::triggered, page_, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, page_, &QTextBrowser::forward);
    connect(home, &QAction::triggered, this, [this] { ShowPage(HomePage); });
    connect(page_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(page_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
}

// The Expand button hides the navigation pane and shows it again, reading "Hide" or "Show".
void frmHelp::ToggleNavigation() {
    const bool shown = tabs_->isVisible();
    tabs_->setVisible(!shown);
    expand_->setText(shown ? "Show" : "Hide");
    expand_->setIcon(style()->standardIcon(shown ? QStyle::SP_TitleBarUnshadeButton : QStyle::SP_TitleBarShadeButton));
}

// The page shown again stays as it is: no second entry in the Back history.
void frmHelp::ShowPage(const QUrl& url) {
    if (url != page_->source()) page_->setSource(url);
}

void frmHelp::TrackPage(const QUrl& url) {
    QHelpContentWidget* contents = engine_->contentWidget();
    QUrl page = url;
    page.setFragment(QString());
    const QModelIndex item = contents->indexOf(page);
    if (item.isValid()) contents->setCurrentIndex(item);
}

}  // namespace qm
