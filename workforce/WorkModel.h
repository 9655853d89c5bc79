#pragma once

#include <cstdint>

namespace qm {

class MeetingHistory;

// The defect modes the defect model tells apart: mode 1 injects defects, mode 2 leaves them
// alone, every other mode removes them.
constexpr int32_t DefectsInjected = 1;
constexpr int32_t DefectsUntouched = 2;

// One worker's work output: motivation × the capability scaled for difficulty × the learning
// curve on the task (0 for the first hour, rising the faster the higher the worker's response
// and the lower the difficulty) × the hours.
double WorkOutput(double motivation, double capability, int16_t difficulty, double response, int16_t hoursOnTask,
                  int16_t hours);

// The defects an hour's work injects (defect mode 1, positive) or removes (any mode but 1 and
// 2, negative); 0 in mode 2. Poor knowledge, urgency and a motivation below 0.5 make injection
// worse and removal weaker; a motivation under 0.05 (or none at all) weighs as 0.05.
double DefectChange(int32_t defectMode, double projectKnowledge, double motivation, double work, double urgency);

// The share of the window ending on `today` spent on schedule, cost and status agenda items,
// against 20 percent and held at 1. A day whose last item on one of these topics gave praise
// halves all that was counted so far, that topic's hours of the day included.
double Urgency(const MeetingHistory& meetings, int16_t today);

}  // namespace qm
