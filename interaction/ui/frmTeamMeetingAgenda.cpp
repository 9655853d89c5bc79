/*
 * Builds the meeting agenda dialog on DayGridDialog, with three grid columns each offering an
 * AgendaItem's texts. SetTeamMeeting loads the meeting's items into the cell lists. OK builds a
 * fresh TeamMeeting from the filled rows and checks it against the hours limit. Only when it
 * passes is it copied into the meeting handed in, so a refused agenda shows the refusal, leaves
 * that meeting untouched and keeps the dialog open.
 */
#include "interaction/ui/frmTeamMeetingAgenda.h"

#include <QCheckBox>

#include "interaction/DayLimit.h"
#include "interaction/Refusal.h"
#include "interaction/ui/GridCellLists.h"
#include "runtime/Variant.h"
#include "runtime/ui/DialogLayout.h"
#include "runtime/ui/TextGridWidget.h"
#include "workforce/AgendaItem.h"
#include "workforce/TeamMeeting.h"

namespace qm {

namespace {

// A default AgendaItem supplies each column's choice texts; widths are in twips.
std::vector<DayGridDialog::Column> AgendaColumns() {
    const AgendaItem names;
    return {{QObject::tr("Topic"), 3000, "cmbTopic", names.TopicTexts()},
            {QObject::tr("Duration"), 1500, "cmbDuration", names.DurationTexts()},
            {QObject::tr("Feedback"), 1897, "cmbFeedback", names.FeedbackTexts()}};
}

}  // namespace

frmTeamMeetingAgenda::frmTeamMeetingAgenda(QWidget* parent)
    : DayGridDialog(parent, "frmTeamMeetingAgenda", "Meeting Agenda", TwipsSize(6720, 3000), "gridAgenda",
                    Twips(120, 120, 6495, 2295), AgendaColumns(), 1, Twips(4080, 2520, 1215, 375),
                    Twips(5400, 2520, 1215, 375)) {
    ckbRecurring = new QCheckBox(tr("Make recurring meeting"), this);
    ckbRecurring->setObjectName("ckbRecurring");
    ckbRecurring->setGeometry(Twips(360, 2520, 3015, 255));
    // New rows start at "1 hour" and "None"; the topic gets no default.
    Lists()->SetDefaults({std::nullopt, QString("1 hour"), QString("None")});
    FitGridRows();
}

void frmTeamMeetingAgenda::SetTeamMeeting(std::shared_ptr<TeamMeeting> meeting) {
    target_ = std::move(meeting);
    std::vector<std::vector<QString>> rows;
    for (const auto& item : *target_)
        rows.push_back({QString::fromStdString(item->TopicStr()), QString::fromStdString(item->DurationStr()),
                        QString::fromStdString(item->FeedbackStr())});
    Lists()->Fill(rows);
    ckbRecurring->setChecked(target_->Recurring());
}

void frmTeamMeetingAgenda::OKButton_Click() {
    // Leaving the current cell first lets an edit still open in it count among the rows read
    // below.
    Lists()->LeaveCell();
    TeamMeeting agenda;
    for (const auto& row : Lists()->FilledRows()) {
        auto item = std::make_shared<AgendaItem>();
        item->SetTopic(Variant(row[0].toStdString()));
        item->SetDuration(Variant(row[1].toStdString()));
        item->SetFeedback(Variant(row[2].toStdString()));
        agenda.Add(std::move(item));
    }
    // The check runs on the separate agenda, so a refusal never reaches target_.
    if (auto refusal = CheckAgenda(agenda, limit_)) {
        ShowRefusal(*refusal);
        return;
    }
    // With no meeting set, a passing agenda still closes the dialog but writes nothing.
    if (target_) {
        target_->Copy(agenda);
        target_->SetRecurring(ckbRecurring->isChecked());
    }
    accept();
}

}  // namespace qm
