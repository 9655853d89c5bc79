#pragma once

namespace qm {

class Worker;
class WorkerConference;

// The worker behaviour models that the worker and the pool call into.

// The pair's effective compatibility from its base value (1.0 when neither worker's table
// holds the pair), adjusted for the two workers' training, history and conferences.
double WrkMdl_Compatibility(Worker& a, Worker& b, double baseCompatibility);

// Rates a conference held today with the worker and stores the outcome in the conference.
void WrkMdl_AttendConference(Worker& worker, WorkerConference& conference);

}  // namespace qm
