// The progress task controller: the task runs at once under a window that
// records what the task shows, the host's cancel reaches the task once, and
// a scheduling failure runs nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIProgressTask.h"
#include "CATIProgressTaskUI.h"
#include "CATTaskController.h"

namespace {

// Runs a small task through the static task controller and checks the result, the calls the task
// received and the lines recorded from its window. The task reports its range, comment and
// progress, then asks twice whether it was interrupted and turns the last answer into its result.
// The controller's state is shared by the tests, so the fixture resets it before and after each
// one.
class CountingTask : public CATIProgressTask {
 public:
  HRESULT PerformTask(CATIProgressTaskUI* iUI, void* iData) override {
    m_Runs++;
    m_pData = iData;
    iUI->SetRange(0, 2);
    iUI->SetComment("step one");
    iUI->SetProgress(1);
    CATBoolean bInterrupted = FALSE;
    iUI->IsInterrupted(&bInterrupted);
    m_Interrupted.push_back(bInterrupted == TRUE);
    iUI->IsInterrupted(&bInterrupted);
    m_Interrupted.push_back(bInterrupted == TRUE);
    return bInterrupted ? E_ABORT : S_OK;
  }
  HRESULT GetCatalogName(CATString* oName) override {
    *oName = "TestTasks";
    return S_OK;
  }
  HRESULT GetIcon(CATString* oIcon) override { return E_NOTIMPL; }
  int m_Runs = 0;
  void* m_pData = nullptr;
  std::vector<bool> m_Interrupted;
};

// Copies the controller's lines into standard strings so that a whole record can be compared at
// once. The list counts from 1, hence the loop's bounds.
std::vector<std::string> Record() {
  CATListValCATUnicodeString Lines;
  CATTaskController::GetRecord(&Lines);
  std::vector<std::string> Out;
  for (int i = 1; i <= Lines.Size(); i++) Out.push_back(Lines[i].ConvertToStdString());
  return Out;
}

class TaskController : public ::testing::Test {
 protected:
  void SetUp() override { CATTaskController::Reset(); }
  void TearDown() override {
    CATTaskController::Reset();
    // Gives up the reference the fixture got from new; gtest builds a new fixture, and so a new
    // task, for each test.
    m_pTask->Release();
  }
  CountingTask* m_pTask = new CountingTask;
};

TEST_F(TaskController, TheTaskRunsAtOnceAndItsWindowIsRecorded) {
  int Data = 0;
  EXPECT_EQ(S_OK, CATTaskController::Schedule(m_pTask, TRUE, &Data, TRUE, FALSE, 0.0, 0));
  EXPECT_EQ(1, m_pTask->m_Runs);
  EXPECT_EQ(&Data, m_pTask->m_pData);
  EXPECT_EQ(1, CATTaskController::GetScheduledCount());
  EXPECT_EQ(Record(), std::vector<std::string>({"task TestTasks", "range 0-2", "comment step one", "progress 1",
                                                "end 00000000"}));
  EXPECT_EQ(E_INVALIDARG, CATTaskController::Schedule(nullptr, TRUE, nullptr, TRUE, FALSE, 0.0, 0));
}

TEST_F(TaskController, TheCancelReachesTheNextTaskOnce) {
  // The interrupt is requested before anything is scheduled, and is kept for the next task that
  // runs.
  CATTaskController::RequestInterrupt();
  EXPECT_EQ(E_ABORT, CATTaskController::Schedule(m_pTask, TRUE, nullptr, TRUE, FALSE, 0.0, 0));
  // Both questions within the same run answer true: asking once does not use up the cancel.
  EXPECT_EQ(m_pTask->m_Interrupted, std::vector<bool>({true, true}));
  // Two positive answers still leave a single "interrupted" line, and the end line carries the
  // task's E_ABORT in hexadecimal, 80004004.
  EXPECT_EQ(Record(), std::vector<std::string>({"task TestTasks", "range 0-2", "comment step one", "progress 1",
                                                "interrupted", "end 80004004"}));
  // The same task object runs again and would append to its earlier answers.
  m_pTask->m_Interrupted.clear();
  EXPECT_EQ(S_OK, CATTaskController::Schedule(m_pTask, TRUE, nullptr, TRUE, FALSE, 0.0, 0));
  EXPECT_EQ(m_pTask->m_Interrupted, std::vector<bool>({false, false}));
}

TEST_F(TaskController, AFailedScheduleRunsNothing) {
  CATTaskController::FailNextSchedule();
  EXPECT_EQ(E_FAIL, CATTaskController::Schedule(m_pTask, TRUE, nullptr, TRUE, FALSE, 0.0, 0));
  EXPECT_EQ(0, m_pTask->m_Runs);
  EXPECT_EQ(Record(), std::vector<std::string>());
  // The forced failure holds for one call only.
  EXPECT_EQ(S_OK, CATTaskController::Schedule(m_pTask, TRUE, nullptr, TRUE, FALSE, 0.0, 0));
}

}  // namespace
