// The build-task list answers idle workers from kept totals and marks. These tests check it against the plain
// search, which walks every job and every bound worker at each question, over long random runs of what the
// game does between two questions: workers taking, changing and dropping errands, deliveries, counts set
// back, jobs coming and going, workers going away.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "tests/construction/ConstructionFixture.h"

namespace {

// Units still missing, summed over the unit's requirements.
int32_t PlainRemain(const IBuildData* job) {
    int32_t remain = 0;
    for (const auto& [type, requirement] : job->buildItemData()->BuildDataDic)
        remain += requirement->CostCount - requirement->BuildCount();
    return remain;
}

int32_t PlainOthers(const IBuildData* job, const ITaskWorker* worker) {
    int32_t sum = 0;
    for (const ITaskWorker* other : TaskMgr::Instance().dicListTaskWorker.GetValues(job)) {
        if (other != worker) sum += other->GetPreHandCount();
    }
    return sum;
}

// The oldest job whose missing units exceed what the other workers on it were told to fetch.
IBuildData* PlainJob(const std::vector<IBuildData*>& jobs, const ITaskWorker* worker) {
    for (IBuildData* job : jobs) {
        const int32_t remain = PlainRemain(job);
        if (remain <= 0) continue;
        if (remain - PlainOthers(job, worker) > 0) return job;
    }
    return nullptr;
}

// The first material, in the unit's order, still missing after the other workers' errands and in stock,
// else the first one still missing, at most a bag; the last material with 0 when nothing is missing.
TaskDetails PlainMaterial(const ITaskWorker* worker) {
    const IBuildData* job = TaskMgr::Instance().BoundJobOf(worker);
    if (job == nullptr) return {};
    const BuildItemData* unit = job->buildItemData();
    if (unit->BuildDataDic.empty()) return {};
    std::vector<std::pair<EnumCurrencyType, int32_t>> needs;
    for (const auto& [type, requirement] : unit->BuildDataDic) {
        int32_t need = requirement->CostCount - requirement->BuildCount();
        for (const ITaskWorker* other : TaskMgr::Instance().dicListTaskWorker.GetValues(job)) {
            if (other != worker && other->GetPreHandType() == type) need -= other->GetPreHandCount();
        }
        if (need >= 1 && FactoryMgr::Instance().GetMatRemainCount(type) >= 1)
            return {type, std::min(need, worker->GetBagCapacity())};
        needs.emplace_back(type, need);
    }
    for (const auto& [type, need] : needs) {
        if (need >= 1) return {type, std::min(need, worker->GetBagCapacity())};
    }
    return {unit->BuildCurrencyTypeList.back(), 0};
}

class JobSearchComparisonTest : public ConstructionFixture {
protected:
    void SetUp() override {
        Boot();
        game.workers.reset();
        FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
        int32_t id = 0;
        for (BuildingItemData* part : world->buildingInfo->BuildingItemDataList) {
            if (part->IsMeteorite()) {
                stages.push_back(part);
            } else {
                part->SetBuildID(++id);
                normal.push_back(part);
            }
        }
        for (FacilityData* facility : world->facilityInfo->FacilityDataList) {
            facility->SetBuildID(++id);
            normal.push_back(facility);
        }
    }

    // One long run from a seed: `workers` workers, `jobs` of the normal jobs and every meteorite stage open.
    void Run(uint32_t seed, int32_t workerCount, size_t jobCount, int32_t steps) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
        auto chance = [&rng](int32_t percent) {
            return std::uniform_int_distribution<int32_t>(0, 99)(rng) < percent;
        };
        auto between = [&rng](int32_t lo, int32_t hi) {
            return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
        };

        TaskMgr& tasks = TaskMgr::Instance();
        const size_t open = std::min(jobCount, normal.size());
        for (size_t i = 0; i < open; ++i)
            tasks.AddTask(normal[i], true);
        for (IBuildData* stage : stages)
            tasks.AddExtraTask(stage, true);
        for (EnumCurrencyType type :
             {EnumCurrencyType::Alloy, EnumCurrencyType::Chip, EnumCurrencyType::AlloyPlate})
            Stock::Put(type, 30);
        std::vector<IBuildData*> all = normal;
        all.insert(all.end(), stages.begin(), stages.end());

        std::vector<std::unique_ptr<FakeWorker>> workers;
        int32_t nextId = 1;
        for (int32_t i = 0; i < workerCount; ++i)
            workers.push_back(std::make_unique<FakeWorker>(nextId++, between(1, 12)));

        for (int32_t step = 0; step < steps; ++step) {
            FakeWorker* worker = workers[pick(workers.size())].get();
            const int32_t roll = between(0, 99);
            if (roll < 35) {
                // A question, as an idle worker asks it: the job, then the material.
                const bool extra = chance(20);
                const std::vector<IBuildData*>& list = extra ? tasks.extraBuildDatas : tasks.buildDatas;
                IBuildData* before = tasks.BoundJobOf(worker);
                IBuildData* expected = PlainJob(list, worker);
                IBuildData* got = extra ? tasks.WorkerGetExtraTask(worker) : tasks.WorkerGetTask(worker);
                ASSERT_EQ(got, expected) << "step " << step;
                ASSERT_EQ(tasks.BoundJobOf(worker), expected != nullptr ? expected : before)
                    << "step " << step;
                if (got == nullptr) continue;
                worker->SetBuildData(got);
                const TaskDetails plain = PlainMaterial(worker);
                const TaskDetails details = tasks.WorkerGetTaskMat(worker);
                ASSERT_EQ(details, plain) << "step " << step;
                worker->SetTaskDetails(details);
            } else if (roll < 50) {
                // A changed errand: carried part of it, or told something else, now and then odd amounts.
                TaskDetails details = worker->taskDetails();
                details.Amount = chance(10) ? between(-3, 0) : between(0, 15);
                if (chance(30)) details.CurrencyType = static_cast<EnumCurrencyType>(between(0, 8));
                worker->SetTaskDetails(details);
                if (chance(25)) worker->SetBuildData(chance(50) ? nullptr : all[pick(all.size())]);
            } else if (roll < 62) {
                // A delivery, or a count set back (a cost that grows again).
                IBuildData* job = all[pick(all.size())];
                BuildItemData* unit = job->buildItemData();
                if (unit->BuildDataDic.empty()) continue;
                const EnumCurrencyType type =
                    unit->BuildCurrencyTypeList[pick(unit->BuildCurrencyTypeList.size())];
                BuildCurrencyData* requirement = unit->Find(type);
                if (chance(70)) {
                    unit->AddCurrency(type, between(1, 4));
                } else {
                    requirement->SetBuildCount(between(0, requirement->CostCount));
                }
            } else if (roll < 70) {
                tasks.WorkerRemoveTask(worker);
                if (chance(50)) {
                    worker->SetBuildData(nullptr);
                    worker->SetTaskDetails({});
                }
            } else if (roll < 76) {
                // A job finishing and another starting (restored ones keep their ids).
                IBuildData* job = normal[pick(normal.size())];
                if (tasks.HasTask(job)) {
                    tasks.RemoveTask(job, true);
                } else {
                    tasks.AddTask(job, true);
                }
            } else if (roll < 80) {
                IBuildData* stage = stages[pick(stages.size())];
                if (tasks.HasTask(stage)) {
                    tasks.RemoveExtraTask(stage, true);
                } else {
                    tasks.AddExtraTask(stage, true);
                }
            } else if (roll < 86) {
                // Binding by hand, as a machine or a test may.
                IBuildData* job = all[pick(all.size())];
                if (!tasks.dicListTaskWorker.Add(job, worker))
                    tasks.dicListTaskWorker.RebindValue(worker, job);
            } else if (roll < 90) {
                // A worker going away while it may still be bound, and a new one coming.
                const size_t at = pick(workers.size());
                workers[at] = std::make_unique<FakeWorker>(nextId++, between(1, 12));
            } else if (roll < 94) {
                Stock::Put(static_cast<EnumCurrencyType>(between(1, 8)), chance(50) ? 5 : -5);
            } else {
                IBuildData* job = all[pick(all.size())];
                const ITaskWorker* asker = chance(80) ? worker : nullptr;
                ASSERT_EQ(tasks.GetTaskWorkerCapacityFromIBuildData(job, asker), PlainOthers(job, asker))
                    << "step " << step;
                ASSERT_EQ(job->GetTaskRemainNum(), PlainRemain(job)) << "step " << step;
            }
        }
        workers.clear();
        tasks.ClearData();
    }

    std::vector<IBuildData*> normal;
    std::vector<IBuildData*> stages;
};

TEST_F(JobSearchComparisonTest, AnswersAreThoseOfThePlainSearch) {
    struct Case {
        uint32_t seed;
        int32_t workers;
        size_t jobs;  // normal jobs open (the first ones of the world)
        int32_t steps;
    };
    // Few jobs crowded with workers, many jobs with few workers, and everything in between.
    const Case cases[] = {
        {1, 6, 3, 4000}, {2, 40, 12, 6000}, {3, 120, 30, 6000}, {4, 25, 1000, 6000}, {5, 300, 8, 4000},
    };
    for (const Case& c : cases) {
        Run(c.seed, c.workers, c.jobs, c.steps);
        if (HasFatalFailure()) return;
    }
}

TEST_F(JobSearchComparisonTest, AWorkerThatGoesAwayNoLongerCountsOnItsJob) {
    TaskMgr& tasks = TaskMgr::Instance();
    IBuildData* job = normal.front();  // the cloister frame: 6 alloy
    tasks.AddTask(job, true);
    Stock::Put(EnumCurrencyType::Alloy, 10);
    FakeWorker stays(1, 2);
    {
        FakeWorker leaves(2, 4);
        ASSERT_EQ(tasks.WorkerGetTask(&leaves), job);
        leaves.SetBuildData(job);
        leaves.SetTaskDetails(tasks.WorkerGetTaskMat(&leaves));
        EXPECT_EQ(tasks.GetTaskWorkerCapacityFromIBuildData(job, &stays), 4);
    }
    EXPECT_TRUE(tasks.dicListTaskWorker.GetValues(job).empty());
    EXPECT_EQ(tasks.GetTaskWorkerCapacityFromIBuildData(job, &stays), 0);
    ASSERT_EQ(tasks.WorkerGetTask(&stays), job);
    stays.SetBuildData(job);
    EXPECT_EQ(tasks.WorkerGetTaskMat(&stays), (TaskDetails{EnumCurrencyType::Alloy, 2}));
}

}  // namespace
