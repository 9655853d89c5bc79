-- The scenario database: seventeen tables, read-only to the program.
--
-- Conventions every scenario follows:
-- * Rows are read in the order they were inserted (rowid) unless the program names an order
--   field, so insert parents before children (WBS), skills in id order (a skill's id is its
--   position), and individual courses before team courses (Training).
-- * Flags are declared BOOLEAN and stored as 0 (False) or 1 (True); the reader hands them over as
--   booleans. A NULL flag is neither: a DeferLoad of NULL holds the row back like 1 does.
-- * Names and keys that the program looks up without regard to case (worker names, pool names,
--   reference keys, the configuration name) are COLLATE NOCASE; ordering by them ignores case
--   too. Task ids are numbers in Tasks and TaskSkills but text in WBS_DE.
-- * No NOT NULL or UNIQUE constraints: the program itself reports a missing or repeated value
--   with a clear error, and test scenarios need to be able to hold such rows.
-- * Money is in dollars, durations in working days, weeks from 1; probabilities, availability,
--   overtime tolerance and project knowledge from 0 to 1; morale, energy, response, role weights
--   and staffing from 0 up.

-- The scenario's own description; the program reads the row named 'Default'.
CREATE TABLE Configuration (
    Name           TEXT COLLATE NOCASE,
    EnableStaffing BOOLEAN,
    CourseTitle    TEXT,
    CourseVersion  TEXT,
    DBVersion      TEXT
);

-- The task network. Predecessors lists task ids separated by commas ("3, 5"); Successors names
-- one existing task that a deferred task becomes a predecessor of. DefectMode: 1 injects
-- defects, 2 neither, 4 completes on its pool's release criteria, other values remove defects.
CREATE TABLE Tasks (
    Id           INTEGER,
    Name         TEXT,
    Duration     INTEGER,
    DefectMode   INTEGER,
    DefectPool   TEXT COLLATE NOCASE,
    NetRow       INTEGER,
    NetCol       INTEGER,
    Creator      REAL,
    Advancer     REAL,
    Refiner      REAL,
    Executor     REAL,
    Predecessors TEXT,
    Successors   TEXT,
    Description  TEXT,
    DeferLoad    BOOLEAN
);
CREATE INDEX TasksById ON Tasks (Id);

-- Skills a task requires; Staffing is the planned number of workers on that skill.
CREATE TABLE TaskSkills (
    TaskId   INTEGER,
    SkillId  INTEGER,
    Staffing REAL
);
CREATE INDEX TaskSkillsByTask ON TaskSkills (TaskId);

-- The skill catalogue; ids run 1, 2, 3, ... in row order. DefaultCost is a weekly cost.
CREATE TABLE Skills (
    SkillId     INTEGER,
    Name        TEXT,
    Description TEXT,
    DefaultCost INTEGER
);

-- How effective a worker holding AttainedSkillId is at work requiring RequiredSkillId.
CREATE TABLE SkillCompatibilities (
    RequiredSkillId INTEGER,
    AttainedSkillId INTEGER,
    Compatibility   REAL
);

-- Defect pools; one is named "Project". ReleaseCriteria: defects the pool may hold at release.
CREATE TABLE DefectPools (
    Name            TEXT COLLATE NOCASE,
    ReleaseCriteria INTEGER
);

-- Budget tree collectors; the root has Parent -1.
CREATE TABLE WBS (
    Id         INTEGER,
    Parent     INTEGER,
    Descriptor TEXT
);

-- Budget entries under a WBS collector. Kind: 0 a task's labour (TaskId set), 1 training,
-- 2 stakeholder relations, 3 contingency, 4 planned at its budget, 5 recognition.
CREATE TABLE WBS_DE (
    Kind       INTEGER,
    Descriptor TEXT,
    Budget     REAL,
    TaskId     TEXT,
    Parent     INTEGER,
    DeferLoad  BOOLEAN
);
CREATE INDEX WBS_DEByTask ON WBS_DE (TaskId);

-- The worker pool. Cost is the weekly cost; Creator to Executor are the worker's role weights.
CREATE TABLE Workers (
    Name              TEXT COLLATE NOCASE,
    Title             TEXT,
    Availability      REAL,
    Response          REAL,
    Morale            REAL,
    Energy            REAL,
    MutualTrust       REAL,
    AttendanceProb    REAL,
    MtgAttendanceProb REAL,
    OvertimeTolerance REAL,
    ProjectKnowledge  REAL,
    Cost              INTEGER,
    InitialStaff      BOOLEAN,
    Creator           REAL,
    Advancer          REAL,
    Refiner           REAL,
    Executor          REAL,
    SkillId           INTEGER,
    DeferLoad         BOOLEAN
);
CREATE INDEX WorkersByName ON Workers (Name);

-- A worker's effectiveness at a skill other than the primary one.
CREATE TABLE TertiarySkills (
    Name    TEXT COLLATE NOCASE,
    SkillId INTEGER,
    Value   REAL
);
CREATE INDEX TertiarySkillsByName ON TertiarySkills (Name);

-- How much a worker gains from a course (by the course's ClassId).
CREATE TABLE TrainingBenefit (
    Name    TEXT COLLATE NOCASE,
    ClassId INTEGER,
    Value   REAL
);
CREATE INDEX TrainingBenefitByName ON TrainingBenefit (Name);

-- How well worker Name works with worker Pairing.
CREATE TABLE Compatibilities (
    Name    TEXT COLLATE NOCASE,
    Pairing TEXT COLLATE NOCASE,
    Value   REAL
);

-- The course catalogue. StartDay 0 is Monday; Length in days; Skill and AltSkill may be NULL.
CREATE TABLE Training (
    ClassId               INTEGER,
    Name                  TEXT,
    Length                INTEGER,
    StartDay              INTEGER,
    Cost                  INTEGER,
    RequiresTeam          BOOLEAN,
    SoftSkillFocused      BOOLEAN,
    ProjectProcessFocused BOOLEAN,
    Skill                 INTEGER,
    AltSkill              INTEGER
);

-- The scenario's initial resource plan: one row per skill or named worker.
CREATE TABLE ResourcePlan (
    LineId       INTEGER,
    SkillId      INTEGER,
    ResourceName TEXT COLLATE NOCASE
);

-- A plan row's action for one week. Action: 0 none, 1 hire, 2 release, 3 work on the tasks
-- listed in Task (ids separated by a comma, a blank or a tab), 4 vacation.
CREATE TABLE ResourceActions (
    LineId  INTEGER,
    WeekNum INTEGER,
    Action  INTEGER,
    Task    TEXT
);
CREATE INDEX ResourceActionsByLine ON ResourceActions (LineId);

-- Scripted conditions, evaluated in row order. EvalBasis: 0 at the end of every pass of a day,
-- 1 once a week. Title, Message and ResponsePrompt1 to 3 fill the condition dialog.
CREATE TABLE Conditions (
    Id              INTEGER,
    EvalBasis       INTEGER,
    Silent          BOOLEAN,
    "Trigger"       TEXT,
    Announcement    TEXT,
    Comment         TEXT,
    ResponseAction1 TEXT,
    ResponseAction2 TEXT,
    ResponseAction3 TEXT,
    Title           TEXT,
    Message         TEXT,
    ResponsePrompt1 TEXT,
    ResponsePrompt2 TEXT,
    ResponsePrompt3 TEXT
);
CREATE INDEX ConditionsById ON Conditions (Id);

-- The reference library and inbox. Kind: 0 folder, 1 document, 2 bar chart, 3 network diagram,
-- 5 inbox. Parent is the Key of the entry above, "Root" at the top; Path is relative to the
-- reference pages folder. Read in Caption order, ignoring case.
CREATE TABLE "References" (
    "Key"     TEXT COLLATE NOCASE,
    Caption   TEXT COLLATE NOCASE,
    Kind      INTEGER,
    Parent    TEXT,
    Path      TEXT,
    DeferLoad BOOLEAN
);
CREATE INDEX ReferencesByKey ON "References" ("Key");
