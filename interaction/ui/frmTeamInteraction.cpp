/*
 * Edits the coming week's team interaction on three tabs: meetings and conferences per weekday in
 * a schedule grid, individual and team training, and individual and team recognition. Meeting
 * edits go to a working copy of the week's meetings, which the grid also paints from; training and
 * recognition stay in the controls. SetProject fills every tab from the project and snapshots what
 * is stored. OK refuses and refills when the stored meetings or recognition object has changed, or
 * when the stored content differs from the snapshot. Otherwise it validates the training and
 * writes training, recognition and the meetings copy, in that order.
 */
#include "interaction/ui/frmTeamInteraction.h"

#include <QButtonGroup>
#include <algorithm>
#include <QComboBox>
#include <QGroupBox>
#include <QStyle>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "interaction/CurrentWeek.h"
#include "interaction/DayLimit.h"
#include "interaction/Refusal.h"
#include "interaction/TrainingCheck.h"
#include "interaction/ui/GridCellLists.h"
#include "interaction/ui/WeekScheduleGrid.h"
#include "interaction/ui/frmEditSchedule.h"
#include "interaction/ui/frmIndividualConferences.h"
#include "interaction/ui/frmTeamMeetingAgenda.h"
#include "runtime/ErrorTrap.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/Numeric.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/RuntimeError.h"
#include "runtime/ui/DialogLayout.h"
#include "runtime/ui/TextGridWidget.h"
#include "simulation/Project.h"
#include "workforce/Conferences.h"
#include "workforce/Resources.h"
#include "workforce/TeamMeeting.h"
#include "workforce/Training.h"
#include "workforce/TrainingClass.h"
#include "workforce/WeeklyMeetings.h"
#include "workforce/WeeklyRecognition.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

const char* const kModule = "frmTeamInteraction";
const char* const kCaption = "Team Interaction";
// The class number each course entry of the training tab keeps.
constexpr int kClassNumberRole = Qt::UserRole;

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// Places on a tab page are given from the tab control's top, its tab strip included.
QRect OnTab(int left, int top, int width, int height) { return Twips(left, top - 360, width, height); }

QComboBox* DropDownList(const char* name) {
    auto* list = new QComboBox;
    list->setObjectName(name);
    return list;
}

TextGridWidget* ListGrid(QWidget* parent, const char* name, QRect place,
                         const std::vector<std::pair<QString, int>>& columns) {
    auto* grid = new TextGridWidget(16, 2, parent);
    grid->setObjectName(name);
    grid->setGeometry(place);
    grid->SetColumns(columns);
    // The second column takes the rest of the grid's width beside its scroll bar: nothing to
    // scroll sideways.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The second column gets the grid's width less both frame edges, the scroll bar and the first
    // column as SetColumns set it, overriding the width given for it there.
    const int rest = place.width() - 2 * grid->frameWidth() - grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) -
                     grid->columnWidth(0);
    grid->setColumnWidth(1, rest);
    return grid;
}

// Every worker's scheduled class numbers, on the project or not: OK clears and rewrites them
// all, whereas a release or an arrival changes none of them.
std::vector<std::pair<std::string, std::vector<int16_t>>> ScheduledCourses(const Resources& pool) {
    std::vector<std::pair<std::string, std::vector<int16_t>>> courses;
    for (const auto& worker : pool) {
        std::vector<int16_t> classNumbers;
        // Each training entry's Value is taken as the class number stored for the worker.
        for (const auto& entry : worker->Training()) classNumbers.push_back(entry->Value());
        courses.emplace_back(worker->Name(), std::move(classNumbers));
    }
    return courses;
}

void FillWorkers(QComboBox* list, const Resources& pool) {
    list->clear();
    for (const auto& worker : pool)
        if (worker->IsOnProject()) list->addItem(ToQt(worker->Name()));
    list->setCurrentIndex(-1);
}

}  // namespace

frmTeamInteraction::frmTeamInteraction(QWidget* parent)
    : QDialog(parent), meetings_(std::make_unique<WeeklyMeetings>()) {
    SetUpFixedDialog(*this, kModule, tr(kCaption), TwipsSize(10155, 6075));
    tabTeamActions = new QTabWidget(this);
    tabTeamActions->setObjectName("tabTeamActions");
    tabTeamActions->setGeometry(Twips(120, 120, 9975, 5415));
    auto* meetingsPage = new QWidget;
    auto* trainingPage = new QWidget;
    auto* recognitionPage = new QWidget;
    tabTeamActions->addTab(meetingsPage, tr("Meetings"));
    tabTeamActions->addTab(trainingPage, tr("Training"));
    tabTeamActions->addTab(recognitionPage, tr("Recognition"));
    auto* ok = CommandButton(this, "OKButton", tr("OK"), Twips(7560, 5640, 1215, 375));
    auto* cancel = CommandButton(this, "CancelButton", tr("Cancel"), Twips(8880, 5640, 1215, 375));
    // Neither button becomes the default when it takes the focus, so Enter in a grid or list
    // presses neither.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);

    // Meetings: the week by weekdays.
    gridTeamMeeting = new WeekScheduleGrid(meetingsPage);
    gridTeamMeeting->setObjectName("gridTeamMeeting");
    // OnTab(120, 405, …) puts the grid 45 twips below the top of the page.
    gridTeamMeeting->setGeometry(OnTab(120, 405, 9720, 4890));
    // The grid reads the working copy, so its bars show edits that are not yet stored.
    gridTeamMeeting->SetWeek(meetings_.get());
    // Tab goes from the tabs into the week, before the window's buttons.
    setTabOrder(tabTeamActions, gridTeamMeeting);

    // Training: courses for single workers in a grid, the team's courses in a list.
    auto* individualTraining = new QGroupBox(tr("Individual Training"), trainingPage);
    individualTraining->setGeometry(OnTab(120, 480, 6255, 4695));
    gridIndTraining = ListGrid(individualTraining, "gridIndTraining", Twips(120, 240, 6000, 4335),
                               {{tr("Resource"), 1800}, {tr("Course"), 4080}});
    cmbResource = DropDownList("cmbResource");
    cmbClass = DropDownList("cmbClass");
    // The lists are given in column order: index 0 is cmbResource and index 1 is cmbClass, as
    // IsOpen(0) and OpenAt(1, 0) use them.
    trainingLists_ = new GridCellLists(gridIndTraining, {cmbResource, cmbClass}, kModule, "gridIndTraining");
    auto* teamTraining = new QGroupBox(tr("Team Training"), trainingPage);
    teamTraining->setGeometry(OnTab(6600, 480, 3255, 4695));
    lbTeamTraining = new QListWidget(teamTraining);
    lbTeamTraining->setObjectName("lbTeamTraining");
    lbTeamTraining->setGeometry(Twips(120, 240, 3015, 4335));
    // Team courses are picked by selecting as many entries as wanted; each click toggles one
    // entry.
    lbTeamTraining->setSelectionMode(QAbstractItemView::MultiSelection);
    // A long course text goes on over a second line rather than out of sight.
    lbTeamTraining->setWordWrap(true);
    lbTeamTraining->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Recognition: rewards for single workers in a grid, one reward for the team.
    auto* individualRecognition = new QGroupBox(tr("Individual Recognition"), recognitionPage);
    individualRecognition->setGeometry(OnTab(120, 480, 5295, 4695));
    gridIndRecognition = ListGrid(individualRecognition, "gridIndRecognition", Twips(120, 240, 5040, 4335),
                                  {{tr("Resource"), 1800}, {tr("Recognition"), 3140}});
    cmbRecognitionResource = DropDownList("cmbRecognitionResource");
    cmbIndRecognition = DropDownList("cmbIndRecognition");
    // Reward kind k, counted from 1, is entry k − 1 of this list; InitRecognition and
    // UnsavedRecognition depend on that order.
    for (const std::string& label : IndividualRewardLabels()) cmbIndRecognition->addItem(ToQt(label));
    recognitionLists_ = new GridCellLists(gridIndRecognition, {cmbRecognitionResource, cmbIndRecognition}, kModule,
                                          "gridIndRecognition");
    auto* teamRecognition = new QGroupBox(tr("Team Recognition"), recognitionPage);
    teamRecognition->setGeometry(OnTab(5640, 480, 4215, 4695));
    teamRewards_ = new QButtonGroup(this);
    const int tops[] = {360, 805, 1250, 1695, 2140, 2585, 3030, 3480};
    // Button ids run from 0 to 7, and each id is the team reward kind that InitRecognition
    // compares with teamKind.
    for (int kind = 0; kind < 8; ++kind) {
        auto* option = new QRadioButton(ToQt(TeamRewardLabels()[static_cast<size_t>(kind)]), teamRecognition);
        option->setObjectName(QString("rbTeamRecognition%1").arg(kind));
        option->setGeometry(Twips(360, tops[kind], 3375, 255));
        teamRewards_->addButton(option, kind);
        rbTeamRecognition[static_cast<size_t>(kind)] = option;
    }

    connect(ok, &QPushButton::clicked, this, [this] { Trap(kModule, "OKButton_Click", [&] { OKButton_Click(); }); });
    // Cancel stores nothing.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(tabTeamActions, &QTabWidget::currentChanged, this,
            [this] { Trap(kModule, "tabTeamActions_Click", [&] { tabTeamActions_Click(); }); });
    // A click and Return, Enter or Space on a day open the same editing path.
    const auto editDay = [this] { Trap(kModule, "gridTeamMeeting_Click", [&] { gridTeamMeeting_Click(); }); };
    connect(gridTeamMeeting, &QTableWidget::cellClicked, this, editDay);
    connect(gridTeamMeeting, &WeekScheduleGrid::DayKeyOpened, this, editDay);
}

frmTeamInteraction::~frmTeamInteraction() = default;

void frmTeamInteraction::SetProject(std::shared_ptr<Project> project) {
    // A session whose scenario failed to load has no workers and no courses to plan.
    if (!project || !project->Resources() || !project->Training())
        Raise(ErrorNumber::ObjectNotSet, "frmTeamInteraction.SetProject",
              "No scenario is loaded, so there is no team to meet, train or recognise.");
    project_ = std::move(project);
    // For example, a calendar time of 10 gives week 10 / 5 + 1 = 3.
    setWindowTitle(tr(kCaption) + " : Week " + QString::number(ToInt16(project_->CalendarTime() / 5.0 + 1)));
    InitRecognition();
    InitTraining();
    InitMeetings();
    // Taken after the tabs are filled; OK compares the stored week against it to detect stores
    // made from another window.
    filledFrom_ = StoredNow();
}

void frmTeamInteraction::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    gridTeamMeeting->DrawMeetingBars();
}

// --- Recognition ---

void frmTeamInteraction::InitRecognition() {
    // The stored recognition object itself is kept: WeekMovedOn compares it by identity, and OK
    // stores into it.
    recognition_ = CurrentRecognition(*project_);
    FillWorkers(cmbRecognitionResource, *project_->Resources());
    const RecognitionChoice stored = StoredRecognition(*recognition_);
    std::vector<std::vector<QString>> rows;
    for (const RecognitionChoice::Row& reward : stored.individual)
        rows.push_back({ToQt(reward.worker), cmbIndRecognition->itemText(reward.kind - 1)});
    recognitionLists_->Fill(rows);
    // A kind without its button leaves every button unchecked: no team reward.
    teamRewards_->setExclusive(false);
    // Exclusivity is off while the buttons are set, because an exclusive group will not uncheck
    // its checked button; it is switched back on afterwards.
    for (int kind = 0; kind < 8; ++kind) rbTeamRecognition[static_cast<size_t>(kind)]->setChecked(kind == stored.teamKind);
    teamRewards_->setExclusive(true);
}

RecognitionChoice frmTeamInteraction::UnsavedRecognition() const {
    RecognitionChoice choice;
    // checkedId is −1 when no button is checked, and that is stored as kind 0.
    choice.teamKind = std::max(teamRewards_->checkedId(), 0);
    for (const auto& row : recognitionLists_->FilledRows()) {
        const int position = cmbIndRecognition->findText(row[1], Qt::MatchExactly);
        // A reward text not found in the list drops its row.
        if (position >= 0) choice.individual.push_back({row[0].toStdString(), position + 1});
    }
    return choice;
}

// --- Training ---

void frmTeamInteraction::InitTraining() {
    FillWorkers(cmbResource, *project_->Resources());
    cmbClass->clear();
    lbTeamTraining->clear();
    const Training& catalogue = *project_->Training();
    // Class numbers run from 1 to the catalogue's count, and each course entry keeps its number as
    // item data.
    for (int16_t classNumber = 1; classNumber <= catalogue.Count(); ++classNumber) {
        const TrainingClass& course = *catalogue.Item(classNumber);
        const QString text = ToQt(CourseText(course));
        // A course that needs the team goes to the team list; any other course goes to the
        // individual course list.
        if (course.RequiresTeam()) {
            auto* entry = new QListWidgetItem(text, lbTeamTraining);
            entry->setData(kClassNumberRole, classNumber);
        } else {
            cmbClass->addItem(text, classNumber);
        }
    }
    cmbClass->setCurrentIndex(-1);
    const TrainingChoice stored = StoredTraining(*project_->Resources(), catalogue);
    std::vector<std::vector<QString>> rows;
    for (const TrainingChoice::Row& row : stored.individual)
        rows.push_back({ToQt(row.worker), cmbClass->itemText(cmbClass->findData(row.classNumber, kClassNumberRole))});
    trainingLists_->Fill(rows);
    for (int i = 0; i < lbTeamTraining->count(); ++i) {
        const auto classNumber = static_cast<int16_t>(lbTeamTraining->item(i)->data(kClassNumberRole).toInt());
        // A team course is selected exactly when its number is in the stored team list.
        const bool chosen = std::find(stored.team.begin(), stored.team.end(), classNumber) != stored.team.end();
        lbTeamTraining->item(i)->setSelected(chosen);
    }
}

int16_t frmTeamInteraction::GetClassNumber(const QString& courseText) const {
    // Individual courses are searched first and the team list second; the result is −1 when the
    // text matches neither.
    const int individual = cmbClass->findText(courseText, Qt::MatchExactly);
    if (individual >= 0) return static_cast<int16_t>(cmbClass->itemData(individual, kClassNumberRole).toInt());
    for (int i = 0; i < lbTeamTraining->count(); ++i)
        if (lbTeamTraining->item(i)->text() == courseText)
            return static_cast<int16_t>(lbTeamTraining->item(i)->data(kClassNumberRole).toInt());
    return -1;
}

TrainingChoice frmTeamInteraction::UnsavedTraining() const {
    TrainingChoice choice;
    for (const auto& row : trainingLists_->FilledRows())
        choice.individual.push_back({row[0].toStdString(), GetClassNumber(row[1])});
    for (int i = 0; i < lbTeamTraining->count(); ++i)
        if (lbTeamTraining->item(i)->isSelected())
            choice.team.push_back(static_cast<int16_t>(lbTeamTraining->item(i)->data(kClassNumberRole).toInt()));
    return choice;
}

// --- Meetings ---

void frmTeamInteraction::InitMeetings() {
    // The project's stored meetings object is kept so OK can copy into it and WeekMovedOn can
    // compare it by identity.
    storedMeetings_ = CurrentMeetings(*project_);
    meetings_->Copy(*storedMeetings_);
    for (int day = WeeklyMeetings::FirstWeekday; day <= WeeklyMeetings::LastWeekday; ++day)
        gridTeamMeeting->UpdateDayText(day);
    gridTeamMeeting->DrawMeetingBars();
}

void frmTeamInteraction::gridTeamMeeting_Click() {
    const int day = gridTeamMeeting->CurrentCol();
    // The time ruler opens nothing.
    if (day < WeeklyMeetings::FirstWeekday || day > WeeklyMeetings::LastWeekday || !project_) return;
    int choice = frmEditSchedule::Cancelled;
    {
        frmEditSchedule schedule(this);
        schedule.SetDay(day);
        schedule.exec();
        choice = schedule.Result();
    }
    if (choice == frmEditSchedule::TeamMeetingChosen) EditTeamMeeting(day);
    else if (choice == frmEditSchedule::ConferencesChosen) EditConferences(day);
    // The bars are redrawn whatever was chosen, Cancel included.
    gridTeamMeeting->DrawMeetingBars();
}

void frmTeamInteraction::EditTeamMeeting(int day) {
    frmTeamMeetingAgenda agenda(this);
    agenda.SetDay(day);
    // The agenda gets the working copy's meeting for the day, not the stored one.
    agenda.SetTeamMeeting(meetings_->GetTeamMeeting(day));
    // The limit is worked out from the working copy and the stored stakeholder contacts for that
    // day.
    agenda.SetDurationLimit(TeamMeetingLimit(*meetings_, *CurrentStakeholderContacts(*project_), day));
    agenda.exec();
    // The day's text is refreshed even when the agenda was cancelled.
    gridTeamMeeting->UpdateDayText(day);
}

void frmTeamInteraction::EditConferences(int day) {
    frmIndividualConferences conferences(this);
    conferences.SetDay(day);
    // The dialog gets the working copy's list, so a successful OK there changes only the working
    // copy.
    conferences.SetConferences(meetings_->GetConferences(day));
    conferences.SetProject(project_);
    conferences.SetDurationLimit(ConferencesLimit(*meetings_, *CurrentStakeholderContacts(*project_), day));
    // The lambda reads the training tab when OK is pressed in the conferences dialog, so training
    // chosen but not stored is checked as well; that dialog lives only for the exec call within
    // this method.
    conferences.SetUnsavedTraining([this] { return UnsavedTraining(); });
    conferences.exec();
    gridTeamMeeting->UpdateDayText(day);
}

// --- Tabs and buttons ---

// Every change of tab opens the training grid's worker list over row 1, unless it is open; the
// list takes the focus only while its tab shows.
void frmTeamInteraction::tabTeamActions_Click() {
    // Every change of tab also redraws the meeting bars.
    gridTeamMeeting->DrawMeetingBars();
    const bool trainingShows = tabTeamActions->currentIndex() == TrainingTab;
    if (!trainingLists_->IsOpen(0)) {
        trainingLists_->OpenAt(1, 0);
        // The opened list sits on a hidden page, so the focus goes back to the tab bar.
        if (!trainingShows) tabTeamActions->tabBar()->setFocus();
    } else if (trainingShows) {
        cmbResource->setFocus();
    }
}

bool frmTeamInteraction::WeekMovedOn() const {
    // Compares, by identity, the objects the project returns now with those taken when the window
    // was filled.
    return CurrentMeetings(*project_) != storedMeetings_ || CurrentRecognition(*project_) != recognition_;
}

frmTeamInteraction::StoredWeek frmTeamInteraction::StoredNow() const {
    StoredWeek week{StoredRecognition(*CurrentRecognition(*project_)), ScheduledCourses(*project_->Resources()), {}};
    const WeeklyMeetings& meetings = *CurrentMeetings(*project_);
    for (int day = WeeklyMeetings::FirstWeekday; day <= WeeklyMeetings::LastWeekday; ++day) {
        const TeamMeeting& meeting = *meetings.GetTeamMeeting(day);
        const Conferences& conferences = *meetings.GetConferences(day);
        // Each weekday becomes one string made of the meeting's text, a recurring mark, its hours,
        // and the conferences' text and hours, so any stored change to that day changes the
        // string.
        week.meetings.push_back(meeting.AsText() + (meeting.Recurring() ? "recurring" : "") +
                                std::to_string(meeting.Duration()) + conferences.AsText() +
                                std::to_string(conferences.Duration()));
    }
    return week;
}

void frmTeamInteraction::OKButton_Click() {
    if (!project_) return;
    // Any list still open in either grid is left before the rows are read.
    recognitionLists_->LeaveCell();
    trainingLists_->LeaveCell();
    // Nothing is stored: the learner is told why, and the window shows the project as it stands.
    const auto refill = [&](const char* why) {
        Platform().prompter->MessageBox(why, MsgButtons::OK, MsgIcon::Exclamation, kCaption);
        // SetProject refills every tab and takes a fresh snapshot, so the next OK compares against
        // what is stored now.
        SetProject(project_);
    };
    // The moved-on case is tested first, so its message is the one shown when both cases apply.
    if (WeekMovedOn())
        return refill(
            "The week has moved on while this window was open, so nothing was stored. The window now shows the "
            "coming week.");
    if (StoredNow() != filledFrom_)
        return refill(
            "This week's team interaction was stored from another window while this one was open, so nothing was "
            "stored. The window now shows what is stored.");
    const TrainingChoice training = UnsavedTraining();
    const auto& stakeholders = *CurrentStakeholderContacts(*project_);
    // Training is checked against the working meetings, so hours booked in this window but not yet
    // stored count.
    if (auto refusal = ValidateTraining(training, *project_->Training(), *meetings_, stakeholders)) {
        ShowRefusal(*refusal);
        return;
    }
    // Training first: it is the one store that can refuse (a worker no longer in the pool), and
    // it changes nothing when it does.
    StoreTraining(training, *project_->Resources());
    StoreRecognition(UnsavedRecognition(), *recognition_);
    // The working copy's content goes into the stored object that the project holds.
    storedMeetings_->Copy(*meetings_);
    accept();
}

frmTeamInteraction* OpenTeamInteraction(QWidget* owner, std::shared_ptr<Project> project) {
    auto* window = new frmTeamInteraction(owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Filled before it shows; a project without a scenario is raised out of SetProject.
    window->SetProject(std::move(project));
    window->show();
    return window;
}

}  // namespace qm
