/*
 * Tests WorkerProfilePage, which fills the {{...}} placeholders of an HTML template from a worker
 * found by name in Resources. It resolves the worker's skill through the Skills catalogue and each
 * task assignment through the TaskNetwork. The fixture holds one task and two skills, and
 * AddWorker adds a programmer with skill id 2. The expected pages show every inserted value
 * HTML-escaped, a repeated placeholder filled at each place, and the text given for an unknown
 * name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "project/Skill.h"
#include "project/Skills.h"
#include "project/Task.h"
#include "project/TaskNetwork.h"
#include "references/WorkerProfilePage.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {
namespace {

// {{Name}} appears twice, so the page must replace every occurrence and not only the first.
const char* const kTemplate =
    "<h1>{{Name}}</h1><p>{{Title}} / {{Skill}} / {{WeeklyCost}} / {{Status}}</p><p>{{Tasks}}</p><p>{{Name}}</p>";

class WorkerProfile : public ::testing::Test {
protected:
    void SetUp() override {
        auto task = std::make_shared<Task>();
        task->SetId("3");
        task->SetName("Build <Core>");
        tasks_.AddTask(task, {});
        // AddWorker's skill id 2 comes out as the second of these, "Java & C++", whose & must be
        // escaped on the page.
        for (const char* name : {"Analysis", "Java & C++"}) {
            auto skill = std::make_shared<Skill>();
            skill->SetName(name);
            skills_.Add(skill);
        }
    }

    std::shared_ptr<Worker> AddWorker(const std::string& name) {
        auto worker = std::make_shared<Worker>();
        worker->SetName(name);
        worker->SetTitle("Programmer");
        // A worker's own skill carries only its id in the catalogue.
        auto skill = std::make_shared<Skill>();
        skill->SetSkillId(2);
        worker->SetSkill(skill);
        worker->SetWeeklyCost(1800);
        worker->SetStatus(Worker::OnProject);
        resources_.Add(worker);
        return worker;
    }

    std::string Page(const std::string& name) { return WorkerProfilePage(kTemplate, resources_, skills_, tasks_, name); }

    Resources resources_;
    Skills skills_;
    TaskNetwork tasks_;
};

TEST_F(WorkerProfile, FillsEveryPlaceholderWithTheWorkersValues) {
    // Slot 1 names task 3, which exists, and shows as "Task 3: Build &lt;Core&gt;". Slot 2 names
    // 99, which the network lacks, and shows as "Task 99" alone; the two are joined by <br>. The
    // weekly cost 1800 shows as $1,800.
    AddWorker("Raj Patel")->SetTaskAssignment(1, "3");
    resources_.Item("Raj Patel")->SetTaskAssignment(2, "99");
    EXPECT_EQ(Page("Raj Patel"),
              "<h1>Raj Patel</h1><p>Programmer / Java &amp; C++ / $1,800 / On the project</p>"
              "<p>Task 3: Build &lt;Core&gt;<br>Task 99</p><p>Raj Patel</p>");
}

// Lookup ignores letter case ("LEE, ANN", "ann lee"), while the heading keeps the name as stored,
// escaped. An InPool worker reads as available in the staff pool, and a worker with no assignments
// shows None.
TEST_F(WorkerProfile, NamesShowAsWrittenAndAreFoundInAnyLetterCase) {
    AddWorker("<b>&");
    AddWorker("Lee, Ann");
    AddWorker("Ann Lee")->SetStatus(Worker::InPool);
    EXPECT_NE(Page("<b>&").find("<h1>&lt;b&gt;&amp;</h1>"), std::string::npos);
    EXPECT_NE(Page("Lee, Ann").find("<h1>Lee, Ann</h1>"), std::string::npos);
    EXPECT_NE(Page("LEE, ANN").find("<h1>Lee, Ann</h1>"), std::string::npos);
    EXPECT_NE(Page("ann lee").find("Available in the staff pool"), std::string::npos);
    EXPECT_NE(Page("Ann Lee").find("<p>None</p>"), std::string::npos);
}

// An unknown name is echoed escaped in the message, and no placeholder is left unfilled.
TEST_F(WorkerProfile, AnUnknownNameSaysSo) {
    AddWorker("Raj Patel");
    const std::string page = Page("No <one>");
    EXPECT_NE(page.find("No profile is available for No &lt;one&gt;."), std::string::npos);
    EXPECT_EQ(page.find("{{"), std::string::npos);
}

}  // namespace
}  // namespace qm
