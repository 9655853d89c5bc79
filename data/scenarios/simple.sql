-- A small scenario for quick tries and tests: the Skerry Isles Ferry Company puts its timetable
-- and a booking link on its web site. Seven tasks (one held back), three skills, four workers.
-- It is not copied into the program's Data folder: the start-up look-up would take it before
-- the demo course.
--
-- Tasks: 1 Timetable Rules; 2 Page Design after 1; 3 Timetable Import and 4 Booking Link after 2;
--   5 Testing after 3 and 4 (completes on the Code pool's release criterion); 6 Milestone:
--   Publish after 5; 7 Mobile Layout Check after 4, held back, added before 5 by condition 1.
-- Workers: Agnes Thorvaldsen and Ruben Castellanos on staff at the start, Ilse Maartens in the
--   pool, Bram Okonjo held back until condition 1 brings him in with task 7.

-- One transaction: the file builds in a fraction of the time.
BEGIN TRANSACTION;

INSERT INTO Configuration (Name, EnableStaffing, CourseTitle, CourseVersion, DBVersion)
VALUES ('Default', 1, 'Skerry Isles Ferries: The Timetable Page', '1.0', '1.0');

INSERT INTO Tasks (Id, Name, Duration, DefectMode, DefectPool, NetRow, NetCol, Creator, Advancer, Refiner, Executor,
                   Predecessors, Successors, Description, DeferLoad) VALUES
    (1, 'Timetable Rules', 4, 1, 'Project', 1, 1, 0.3, 0.3, 0.2, 0.2, NULL, NULL,
     'Collect the summer and winter sailings, the tide exceptions and the fares.', 0),
    (2, 'Page Design', 3, 1, 'Project', 1, 2, 0.5, 0.2, 0.2, 0.1, '1', NULL,
     'Sketch the timetable page and agree it with the harbour office.', 0),
    (3, 'Timetable Import', 6, 1, 'Code', 1, 3, 0.2, 0.2, 0.2, 0.4, '2', NULL,
     'Read the harbour office''s spreadsheet into the page every night.', 0),
    (4, 'Booking Link', 4, 1, 'Code', 2, 3, 0.3, 0.2, 0.2, 0.3, '2', NULL,
     'Link each sailing to the booking office''s seat reservation form.', 0),
    (5, 'Testing', 5, 4, 'Code', 1, 4, 0.1, 0.2, 0.4, 0.3, '3, 4', NULL,
     'Test the page with real timetables until it meets its release criterion.', 0),
    (6, 'Milestone: Publish', 1, 2, 'Project', 1, 5, 0.1, 0.5, 0.2, 0.2, '5', NULL,
     'Put the page on the live web site.', 0),
    (7, 'Mobile Layout Check', 3, 3, 'Code', 2, 4, 0.1, 0.2, 0.5, 0.2, '4', '5',
     'Check the page on the phones passengers carry on the quay.', 1);

INSERT INTO TaskSkills (TaskId, SkillId, Staffing) VALUES
    (1, 1, 1.0),
    (2, 1, 0.5),
    (2, 2, 1.0),
    (3, 2, 1.0),
    (4, 2, 1.0),
    (5, 3, 1.0),
    (5, 2, 0.5),
    (6, 2, 0.5),
    (7, 3, 1.0);

INSERT INTO Skills (SkillId, Name, Description, DefaultCost) VALUES
    (1, 'Analysis', 'Finding out what the ferry company and its passengers need.', 1500),
    (2, 'Web Development', 'Building web pages and the programs behind them.', 1700),
    (3, 'Testing', 'Finding what does not work before the passengers do.', 1300);

INSERT INTO SkillCompatibilities (RequiredSkillId, AttainedSkillId, Compatibility) VALUES
    (1, 1, 1.0), (1, 2, 0.4), (1, 3, 0.5),
    (2, 1, 0.2), (2, 2, 1.0), (2, 3, 0.4),
    (3, 1, 0.5), (3, 2, 0.5), (3, 3, 1.0);

INSERT INTO DefectPools (Name, ReleaseCriteria) VALUES
    ('Project', 12),
    ('Code', 6);

INSERT INTO WBS (Id, Parent, Descriptor) VALUES
    (1, -1, 'Timetable Page'),
    (2, 1, 'Work'),
    (3, 1, 'Other');

INSERT INTO WBS_DE (Kind, Descriptor, Budget, TaskId, Parent, DeferLoad) VALUES
    (0, 'Timetable Rules', 3000, '1', 2, 0),
    (0, 'Page Design', 4500, '2', 2, 0),
    (0, 'Timetable Import', 5000, '3', 2, 0),
    (0, 'Booking Link', 4500, '4', 2, 0),
    (0, 'Testing', 6500, '5', 2, 0),
    (0, 'Milestone: Publish', 1500, '6', 2, 0),
    (0, 'Mobile Layout Check', 2500, '7', 2, 1),
    (1, 'Training', 1500, NULL, 3, 0),
    (2, 'Stakeholder Relations', 800, NULL, 3, 0),
    (3, 'Contingency', 5000, NULL, 3, 0),
    (5, 'Recognition', 500, NULL, 3, 0);

INSERT INTO Workers (Name, Title, Availability, Response, Morale, Energy, MutualTrust, AttendanceProb, MtgAttendanceProb,
                     OvertimeTolerance, ProjectKnowledge, Cost, InitialStaff, Creator, Advancer, Refiner, Executor, SkillId,
                     DeferLoad) VALUES
    ('Agnes Thorvaldsen', 'Analyst', 1.0, 1.0, 0.75, 0.85, 0.7, 0.96, 0.9, 0.5, 0.5, 1500, 1, 0.3, 0.3, 0.2, 0.2, 1, 0),
    ('Ruben Castellanos', 'Web Developer', 1.0, 1.2, 0.7, 0.9, 0.6, 0.95, 0.9, 0.6, 0.45, 1700, 1, 0.3, 0.2, 0.2, 0.3, 2, 0),
    ('Ilse Maartens', 'Tester', 1.0, 1.0, 0.8, 0.8, 0.65, 0.97, 0.95, 0.4, 0.4, 1300, 0, 0.1, 0.2, 0.4, 0.3, 3, 0),
    ('Bram Okonjo', 'Web Developer', 1.0, 1.1, 0.75, 0.85, 0.6, 0.95, 0.9, 0.6, 0.35, 1600, 0, 0.3, 0.2, 0.3, 0.2, 2, 1);

INSERT INTO TertiarySkills (Name, SkillId, Value) VALUES
    ('Agnes Thorvaldsen', 3, 0.7),
    ('Ruben Castellanos', 3, 0.6),
    ('Bram Okonjo', 3, 0.65);

INSERT INTO TrainingBenefit (Name, ClassId, Value) VALUES
    ('Ruben Castellanos', 301, 0.8),
    ('Ilse Maartens', 301, 1.1),
    ('Agnes Thorvaldsen', 302, 1.0),
    ('Ilse Maartens', 302, 0.9);

INSERT INTO Compatibilities (Name, Pairing, Value) VALUES
    ('Ruben Castellanos', 'Ilse Maartens', 0.85),
    ('Ilse Maartens', 'Bram Okonjo', 0.9);

INSERT INTO Training (ClassId, Name, Length, StartDay, Cost, RequiresTeam, SoftSkillFocused, ProjectProcessFocused, Skill,
                      AltSkill) VALUES
    (301, 'Web Pages for Small Screens', 2, 0, 900, 0, 0, 0, 2, 3),
    (302, 'Team Retrospective', 1, 4, 700, 1, 1, 1, NULL, NULL);

-- One task a week per worker, cycling through the worker's tasks so that the autopilot's
-- look-ahead always sees all of them.
INSERT INTO ResourcePlan (LineId, SkillId, ResourceName) VALUES
    (1, 1, 'Agnes Thorvaldsen'),
    (2, 2, 'Ruben Castellanos'),
    (3, 3, 'Ilse Maartens'),
    (4, 2, 'Bram Okonjo');

INSERT INTO ResourceActions (LineId, WeekNum, Action, Task) VALUES
    (1, 1, 3, '1'), (1, 2, 3, '2'), (1, 3, 3, '1'), (1, 4, 3, '2'), (1, 5, 2, NULL), (1, 6, 2, NULL), (1, 7, 2, NULL),
    (2, 1, 3, '2'), (2, 2, 3, '3'), (2, 3, 3, '4'), (2, 4, 3, '5'), (2, 5, 3, '6'), (2, 6, 3, '5'), (2, 7, 3, '6'),
    (3, 1, 1, NULL), (3, 3, 3, '5'), (3, 4, 3, '7'), (3, 5, 3, '5'), (3, 6, 3, '7'), (3, 7, 3, '5'),
    (4, 2, 3, '4'), (4, 3, 3, '7'), (4, 4, 3, '4'), (4, 5, 3, '7'), (4, 6, 3, '4');

INSERT INTO Conditions (Id, EvalBasis, Silent, "Trigger", Announcement, Comment, ResponseAction1, ResponseAction2,
                        ResponseAction3, Title, Message, ResponsePrompt1, ResponsePrompt2, ResponsePrompt3) VALUES
    (1, 1, 0, 'WEEKNUMBER() >= 2', NULL, 'Brings in the held-back check and its developer.',
     'ADDTASK(7); ADDRESOURCE(''Bram Okonjo''); SETWORKERSTATUS(''Bram Okonjo'', 5); ADDREFERENCE(''MobileNote'')',
     'SETSTAKEHOLDERATTRIBUTE(1, 3, 0.4)', NULL,
     'Passengers on the Quay',
     'The harbour master says most passengers look the timetable up on their phones while they queue.',
     'Add a mobile layout check, with a second developer', 'Leave the page as designed', NULL),
    (2, 0, 1, 'PERCENTCOMPLETE() > 50 AND DEFECTS(''Code'') > 4', NULL, 'Keeps testing from dragging on.',
     'SETRELEASECRITERIA(''Code'', 8)', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (3, 1, 0, 'MORALE(ANY) < 0.5', NULL, 'A worker is unhappy.',
     'SETMORALE(ACTIVE, MORALE(ACTIVE) + 0.2)', 'SETMORALE(ACTIVE, MORALE(ACTIVE) * 0.9)', NULL,
     'A Long Face', '<ACTIVE WORKER> has not been smiling lately.',
     'Ask <ACTIVE WORKER.FN> what is wrong', 'Leave it', NULL);

INSERT INTO "References" ("Key", Caption, Kind, Parent, Path, DeferLoad) VALUES
    ('Inbox', 'Inbox', 5, 'Root', NULL, 0),
    ('QuickStart', 'Welcome Aboard', 1, 'Inbox', 'quick_start.htm', 0),
    ('Estimation', 'Estimating Work', 1, 'Root', 'estimation.htm', 0),
    ('MobileNote', 'Note from the Harbour Master', 1, 'Inbox', 'mobile_note.htm', 1);

COMMIT;
