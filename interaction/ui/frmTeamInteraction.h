#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "interaction/RecognitionChoice.h"
#include "interaction/TrainingChoice.h"

class QButtonGroup;
class QComboBox;
class QListWidget;
class QRadioButton;
class QTabWidget;

namespace qm {

class GridCellLists;
class Project;
class TextGridWidget;
class WeekScheduleGrid;
class WeeklyMeetings;
class WeeklyRecognition;

// "Team Interaction : Week N": the coming week's team meetings and individual conferences by
// weekday, team and individual training, and team and individual recognition. The meetings
// are edited in a copy of the week; training and rewards in the tabs' lists and grids. OK
// checks the training, then stores it in the workers and the rewards and meetings into the
// week; Cancel stores nothing.
class frmTeamInteraction : public QDialog {
    Q_OBJECT
public:
    enum Tab { MeetingsTab = 0, TrainingTab = 1, RecognitionTab = 2 };

    explicit frmTeamInteraction(QWidget* parent = nullptr);
    ~frmTeamInteraction() override;

    // Fills every tab from the project's current week.
    void SetProject(std::shared_ptr<Project> project);
    QTabWidget* GetTabControl() const { return tabTeamActions; }

    // The class number of a course as the training tab shows it, -1 for no course.
    int16_t GetClassNumber(const QString& courseText) const;
    // The training chosen on the training tab, not yet stored.
    TrainingChoice UnsavedTraining() const;
    // The copy of the week's meetings being edited.
    const WeeklyMeetings& WorkingMeetings() const { return *meetings_; }

    WeekScheduleGrid* MeetingGrid() const { return gridTeamMeeting; }
    GridCellLists* TrainingLists() const { return trainingLists_; }
    GridCellLists* RecognitionLists() const { return recognitionLists_; }
    QListWidget* TeamTrainingList() const { return lbTeamTraining; }
    QRadioButton* TeamRecognition(int kind) const { return rbTeamRecognition[static_cast<size_t>(kind)]; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void InitRecognition();
    void InitTraining();
    void InitMeetings();
    RecognitionChoice UnsavedRecognition() const;
    // The window was filled from a week that is no longer the project's current week.
    bool WeekMovedOn() const;
    // What the window's OK stores over: the rewards, the courses of every worker of the pool
    // and each weekday's meetings as their texts and lengths read. The window keeps it as it was
    // filled, so that its OK stores nothing over what another window stored meanwhile.
    struct StoredWeek {
        RecognitionChoice recognition;
        std::vector<std::pair<std::string, std::vector<int16_t>>> training;
        std::vector<std::string> meetings;
        bool operator==(const StoredWeek&) const = default;
    };
    StoredWeek StoredNow() const;

    void gridTeamMeeting_Click();
    void EditTeamMeeting(int day);
    void EditConferences(int day);
    void tabTeamActions_Click();
    void OKButton_Click();

    std::shared_ptr<Project> project_;
    // The stored week records the window was filled from, and the copy of the meetings edited.
    std::shared_ptr<WeeklyMeetings> storedMeetings_;
    std::shared_ptr<WeeklyRecognition> recognition_;
    std::unique_ptr<WeeklyMeetings> meetings_;
    StoredWeek filledFrom_;

    QTabWidget* tabTeamActions;
    WeekScheduleGrid* gridTeamMeeting;
    TextGridWidget* gridIndTraining;
    QComboBox* cmbResource;
    QComboBox* cmbClass;
    QListWidget* lbTeamTraining;
    TextGridWidget* gridIndRecognition;
    QComboBox* cmbRecognitionResource;
    QComboBox* cmbIndRecognition;
    std::array<QRadioButton*, 8> rbTeamRecognition{};
    QButtonGroup* teamRewards_;
    GridCellLists* trainingLists_;
    GridCellLists* recognitionLists_;
};

// Opens the window over `owner` without blocking; it deletes itself when closed.
frmTeamInteraction* OpenTeamInteraction(QWidget* owner, std::shared_ptr<Project> project);

}  // namespace qm
