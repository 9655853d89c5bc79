/*
 * Builds one tab per stakeholder group, with a row per interaction kind on each tab. A row has a
 * check box and, for meetings, visits, education and surveys, labels and lists that show only
 * while the box is ticked. SetProject clears every row, refills the worker lists and ticks the
 * rows of the stored current week, remembering the history count and the entry it read. OK
 * compares both with the history as it is now and refills instead of storing when either has
 * changed. Otherwise it reads the rows into choices, builds a week record, validates it and
 * replaces the current week.
 */
#include "interaction/ui/frmStakeholders.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "interaction/StakeholderInteractionChecks.h"
#include "interaction/StakeholderInteractions.h"
#include "runtime/ErrorTrap.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/ui/DialogLayout.h"
#include "simulation/Project.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/StakeholderInteraction.h"
#include "workforce/WeeklyStkhldrInteractions.h"

namespace qm {

namespace {

using Kind = StakeholderInteraction::Kind;

const char* const kModule = "frmStakeholders";
const char* const kCaption = "Stakeholder Relations";

// The places are given within the tab control, whose two rows of captions, 295 twips each,
// stand above the pages; on its page a control stands that much higher.
constexpr int kPageOffset = 2 * 295;
// Row i of a page stands at 960 + 480 × i twips before the page offset: the third row, i = 2, at
// 1920, which Place turns into 1330 on the page.
constexpr int kFirstRowTop = 960;
constexpr int kRowSpacing = 480;
// Lists are taller than boxes and labels and sit this much higher.
constexpr int kListRaise = 30;

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// A control at its twip place on a tab page, never narrower or lower than its text needs.
void Place(QWidget* control, int left, int top, int width, int height) {
    // For example, a box at top 960 lands at 370 twips on its page, and a list in the same row,
    // raised by 30, at 340.
    QRect place = Twips(left, top - kPageOffset, width, height);
    // The twip size is only a minimum; a longer caption in the font in use widens the control.
    place.setWidth(std::max(place.width(), control->sizeHint().width()));
    place.setHeight(std::max(place.height(), control->sizeHint().height()));
    control->setGeometry(place);
}

QLabel* DetailLabel(QWidget* page, const QString& name, const QString& caption, int left, int top, int width) {
    auto* label = new QLabel(caption, page);
    label->setObjectName(name);
    Place(label, left, top, width, 255);
    // Hidden until its row's box is ticked.
    label->hide();
    return label;
}

QComboBox* DetailList(QWidget* page, const QString& name, const std::vector<std::string>& entries, int left, int top,
                      int width) {
    auto* list = new QComboBox(page);
    list->setObjectName(name);
    for (const std::string& entry : entries) list->addItem(ToQt(entry));
    // Starts with no entry selected; ShowDetails or ApplyWeek chooses one.
    list->setCurrentIndex(-1);
    Place(list, left, top - kListRaise, width, 315);
    list->hide();
    return list;
}

struct BoxCaption {
    const char* name;
    const char* caption;
    int width;
};

// Any kind other than the four named gets the survey box.
BoxCaption BoxOf(int32_t kind) {
    switch (kind) {
    case Kind::StatusReport: return {"StatusReport", "Status report", 1335};
    case Kind::Meeting: return {"Meeting", "Meeting", 1095};
    case Kind::Visit: return {"Visit", "Visit", 735};
    case Kind::Education: return {"Education", "Education", 1215};
    default: return {"Survey", "Survey", 1215};
    }
}

}  // namespace

frmStakeholders::frmStakeholders(QWidget* parent) : QDialog(parent) {
    setObjectName("frmStakeholders");
    setWindowTitle(tr(kCaption));
    // The caption bar keeps its system menu and its minimise, maximise and close buttons, and the
    // size grip lets the window be resized.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(TwipsSize(8835, 4530));
    CentreOnScreen(*this);

    tabStakeholders = new RowTabWidget(3, this);
    tabStakeholders->setObjectName("tabStakeholders");
    tabStakeholders->setGeometry(Twips(120, 120, 8655, 3855));
    for (const StakeholderTab& tab : StakeholderTabs()) {
        auto* page = new QWidget;
        page->setObjectName(QString("tab") + tab.Prefix);
        tabStakeholders->addTab(page, tr(tab.Caption));
        // Each tab's rows are appended to rows_ in tab order.
        AddRows(page, tab.Stakeholder, tab.Prefix, tab.Kinds);
    }
    auto* ok = CommandButton(this, "OKButton", tr("OK"), Twips(6240, 4080, 1215, 375));
    auto* cancel = CommandButton(this, "CancelButton", tr("Cancel"), Twips(7560, 4080, 1215, 375));
    // Neither button becomes the default when it takes the focus, so Enter presses neither.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    // Tab runs from Cancel to OK and then into the tabs; Cancel starts with the focus.
    setTabOrder(cancel, ok);
    setTabOrder(ok, tabStakeholders);
    cancel->setFocus();

    // Each handler runs inside Trap under the module's name and the handler's name.
    connect(ok, &QPushButton::clicked, this, [this] { Trap(kModule, "OKButton_Click", [&] { OKButton_Click(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { Trap(kModule, "CancelButton_Click", [&] { reject(); }); });
}

void frmStakeholders::AddRows(QWidget* page, int32_t stakeholder, const char* prefix,
                              const std::vector<int32_t>& kinds) {
    const QString p = prefix;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const int32_t kind = kinds[i];
        // The row's place follows its position in the tab's kind list, not its kind.
        const int top = kFirstRowTop + kRowSpacing * static_cast<int>(i);
        const BoxCaption box = BoxOf(kind);
        Row row;
        row.Stakeholder = stakeholder;
        row.Kind = kind;
        row.Box = new QCheckBox(tr(box.caption), page);
        row.Box->setObjectName("chk" + p + box.name);
        Place(row.Box, 360, top, box.width, 255);
        // A status report row gets only its box, with no detail labels or lists.
        switch (kind) {
        case Kind::Meeting:
            row.Labels = {DetailLabel(page, "lbl" + p + "MeetingDay", tr("Day:"), 1800, top, 495)};
            row.Day = DetailList(page, "cmb" + p + "MeetingDay", StakeholderDayNames(), 2760, top, 1935);
            break;
        case Kind::Visit:
            row.Labels = {DetailLabel(page, "lbl" + p + "VisitDay", tr("Day:"), 1800, top, 495),
                          DetailLabel(page, "lbl" + p + "VisitResource", tr("Resource:"), 5040, top, 855)};
            row.Day = DetailList(page, "cmb" + p + "VisitDay", StakeholderDayNames(), 2760, top, 1935);
            // The visit and survey worker lists start empty; FillResourceLists fills them.
            row.Resource = DetailList(page, "cmb" + p + "VisitResource", {}, 6000, top, 2295);
            break;
        case Kind::Education:
            row.Labels = {DetailLabel(page, "lbl" + p + "Course", tr("Course:"), 1800, top, 855)};
            row.Course = DetailList(page, "cmb" + p + "Course", StakeholderCourseNames(), 2760, top, 3855);
            break;
        case Kind::Survey:
            row.Labels = {DetailLabel(page, "lbl" + p + "SurveyResource", tr("Resource:"), 1800, top, 735)};
            row.Resource = DetailList(page, "cmb" + p + "SurveyResource", {}, 2760, top, 2295);
            break;
        }
        rows_.push_back(row);
        // By position, since rows_ grows with every tab.
        const size_t position = rows_.size() - 1;
        connect(row.Box, &QCheckBox::toggled, this, [this, position] {
            Row& toggled = rows_[position];
            Trap(kModule, toggled.Box->objectName().toStdString() + "_Click", [&] { ShowDetails(toggled); });
        });
    }
}

void frmStakeholders::ShowDetails(Row& row) {
    const bool ticked = row.Box->isChecked();
    for (QLabel* label : row.Labels) label->setVisible(ticked);
    // A row leaves the lists it lacks as null pointers, which are skipped here.
    for (QComboBox* list : {row.Day, row.Resource, row.Course}) {
        if (!list) continue;
        list->setVisible(ticked);
        // A worker list that is still empty keeps no entry, and an entry already chosen is kept.
        if (list->count() > 0 && list->currentIndex() < 0) list->setCurrentIndex(0);
    }
}

void frmStakeholders::SetProject(std::shared_ptr<Project> project) {
    // A null project is reported through Raise as ObjectNotSet.
    if (!project) Raise(ErrorNumber::ObjectNotSet, "frmStakeholders.SetProject", "No project is open.");
    project_ = std::move(project);
    setWindowTitle(tr(kCaption) + " : Week " + QString::number(PlanningWeekNumber(*project_)));
    // Clearing first unticks every box and hides its details. ApplyWeek's ticking then fires each
    // toggled handler again, so ShowDetails runs for every stored row.
    ClearChoices();
    FillResourceLists();
    auto history = project_->StakeholderHistory();
    // The count and the entry at that position form the snapshot OK compares against; the entry is
    // compared by pointer identity, not by content.
    weeksWhenFilled_ = history->Count();
    filledFrom_ = history->Item(weeksWhenFilled_);
    ApplyWeek(*filledFrom_);
}

void frmStakeholders::ClearChoices() {
    for (Row& row : rows_) {
        row.Box->setChecked(false);
        for (QComboBox* list : {row.Day, row.Resource, row.Course})
            if (list) list->setCurrentIndex(-1);
    }
}

void frmStakeholders::FillResourceLists() {
    const std::vector<std::string> workers = WorkersOnProject(*project_);
    for (Row& row : rows_) {
        if (!row.Resource) continue;
        row.Resource->clear();
        for (const std::string& name : workers) row.Resource->addItem(ToQt(name));
        row.Resource->setCurrentIndex(-1);
    }
}

// Ticking a box gives its empty lists their first entries; the stored day, worker and course
// then replace them. A stored worker no longer on the project leaves the list without a worker.
void frmStakeholders::ApplyWeek(const WeeklyStkhldrInteractions& week) {
    const StakeholderChoices choices = ChoicesFromWeek(week);
    for (Row& row : rows_) {
        const InteractionChoice stored = choices.Row(row.Stakeholder, row.Kind);
        if (!stored.Ticked) continue;
        row.Box->setChecked(true);
        // Day and course are list positions; a negative stored value leaves the first entry that
        // ShowDetails gave.
        if (row.Day && stored.Day >= 0) row.Day->setCurrentIndex(stored.Day);
        if (row.Course && stored.Course >= 0) row.Course->setCurrentIndex(stored.Course);
        if (row.Resource)
            row.Resource->setCurrentIndex(row.Resource->findText(ToQt(stored.Resource), Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

StakeholderChoices frmStakeholders::Choices() const {
    StakeholderChoices choices;
    for (const Row& row : rows_) {
        // Every row writes its choice, ticked or not, so an unticked row still carries its list
        // selections.
        InteractionChoice& choice = choices.At(row.Stakeholder, row.Kind);
        choice.Ticked = row.Box->isChecked();
        if (row.Day) choice.Day = row.Day->currentIndex();
        // With no worker selected, the resource is not written.
        if (row.Resource && row.Resource->currentIndex() >= 0) choice.Resource = row.Resource->currentText().toStdString();
        if (row.Course) choice.Course = row.Course->currentIndex();
    }
    return choices;
}

void frmStakeholders::OKButton_Click() {
    if (!project_) return;
    // A week run while the window stayed open: the choices were made for a week now past. Or
    // another window stored this week's contacts meanwhile: these choices would undo them.
    auto history = project_->StakeholderHistory();
    const bool weekMovedOn = history->Count() != weeksWhenFilled_;
    if (weekMovedOn || history->Item(history->Count()) != filledFrom_) {
        // The window is refilled before the message, so the week number in the message is the new
        // one.
        SetProject(project_);
        Platform().prompter->MessageBox(
            (weekMovedOn ? "The project has moved on to another week since this window was opened, so nothing was "
                           "stored.\r\n\r\nThe window now shows week " +
                               std::to_string(PlanningWeekNumber(*project_)) + "."
                         : std::string("This week's stakeholder contacts were stored from another window since this one "
                                       "was opened, so nothing was stored.\r\n\r\nThe window now shows them.")),
            MsgButtons::OK, MsgIcon::Exclamation, kCaption);
        return;
    }
    // Built from the controls alone; the stored week is replaced only after validation passes.
    const std::shared_ptr<WeeklyStkhldrInteractions> week = GetInteractions(Choices());
    // A week that fails validation is not stored, and the window stays open.
    if (!ValidateInteractions(*project_, *week)) return;
    ReplaceCurrentWeek(*project_, week);
    accept();
}

void frmStakeholders::keyPressEvent(QKeyEvent* event) {
    // Returning without passing the key on keeps QDialog from rejecting on Escape or pressing a
    // button on Return or Enter.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

frmStakeholders* OpenStakeholders(QWidget* owner, std::shared_ptr<Project> project) {
    auto* window = new frmStakeholders(owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Filled before it shows, so the window appears already holding the project's week.
    window->SetProject(std::move(project));
    window->show();
    return window;
}

}  // namespace qm
