#pragma once

namespace qm {

// Each group of built-in functions registers its procedures with ConditionFunctions.
void RegisterCalendarBuiltins();       // calendar, progress, difficulty and program control
void RegisterRuleHistoryBuiltins();    // rule history, responses and chance
void RegisterBudgetBuiltins();         // budget, QPI and schedule status
void RegisterTaskBuiltins();           // tasks and defect pools
void RegisterDeferredRowBuiltins();    // deferred scenario rows
void RegisterWorkerQueryBuiltins();    // one worker's attributes, status, task and courses
void RegisterWorkerActionBuiltins();   // resigning, setting and scaling worker attributes
void RegisterHistoryWindowBuiltins();  // overtime, absences and missed meetings over recent weeks
void RegisterTeamMemberBuiltins();     // choosing team and task members, shared tasks
void RegisterRecognitionBuiltins();    // team and individual rewards
void RegisterStakeholderBuiltins();    // stakeholder contacts and attitudes
void RegisterMeetingBuiltins();        // team-meeting and conference hours on a topic

// Registers every group. The registry calls it itself the first time it is used, so neither
// the program nor a test has to; calling it again re-installs the built-in procedures.
void RegisterAllBuiltins();

}  // namespace qm
