// The progress task controller: the task runs at once under a recording
// window.

#include "CATTaskController.h"

#include <cstdio>
#include <mutex>

#include "CATIProgressTask.h"
#include "CATIProgressTaskUI.h"

const IID IID_CATIProgressTask = {0x88673025, 0x85cd, 0x4a33, {0xa7, 0xdb, 0x78, 0xdd, 0xdf, 0x8a, 0xee, 0x6f}};
CATImplementInterface(CATIProgressTask, CATBaseUnknown);

namespace {

struct TaskControllerState {
  std::mutex guard;
  CATListValCATUnicodeString record;
  int scheduled = 0;
  int failNext = 0;
  bool interruptRequested = false;
};

TaskControllerState& State() {
  static TaskControllerState s;
  return s;
}

void Record(const CATUnicodeString& usLine) {
  std::lock_guard<std::mutex> Lock(State().guard);
  State().record.Append(usLine);
}

// The window of one scheduled task.
class RecordingProgressWindow : public CATIProgressTaskUI {
 public:
  HRESULT SetRange(int iMin, int iMax) override {
    Record(CATUnicodeString("range ") + std::to_string(iMin).c_str() + "-" + std::to_string(iMax).c_str());
    return S_OK;
  }
  HRESULT SetComment(const CATUnicodeString& iComment) override {
    Record(CATUnicodeString("comment ") + iComment);
    return S_OK;
  }
  HRESULT SetProgress(int iPosition) override {
    Record(CATUnicodeString("progress ") + std::to_string(iPosition).c_str());
    return S_OK;
  }
  HRESULT IsInterrupted(CATBoolean* oInterrupted) override {
    if (!oInterrupted) return E_INVALIDARG;
    {
      std::lock_guard<std::mutex> Lock(State().guard);
      if (State().interruptRequested) {
        State().interruptRequested = false;
        m_bInterrupted = true;
      }
    }
    if (m_bInterrupted && !m_bReported) {
      m_bReported = true;
      Record("interrupted");
    }
    *oInterrupted = m_bInterrupted ? TRUE : FALSE;
    return S_OK;
  }

 private:
  bool m_bInterrupted = false;
  bool m_bReported = false;
};

}  // namespace

HRESULT CATTaskController::Schedule(CATIProgressTask* iTask, CATBoolean, void* iUserData, CATBoolean, CATBoolean,
                                    double, int) {
  if (!iTask) return E_INVALIDARG;
  {
    std::lock_guard<std::mutex> Lock(State().guard);
    if (State().failNext > 0) {
      State().failNext--;
      return E_FAIL;
    }
    State().scheduled++;
  }
  CATString Catalog;
  if (FAILED(iTask->GetCatalogName(&Catalog))) Catalog = CATString();
  Record(CATUnicodeString("task ") + Catalog.CastToCharPtr());
  RecordingProgressWindow Window;
  const HRESULT hr = iTask->PerformTask(&Window, iUserData);
  char Result[16];
  std::snprintf(Result, sizeof Result, "%08X", static_cast<unsigned int>(hr));
  Record(CATUnicodeString("end ") + Result);
  return hr;
}

void CATTaskController::GetRecord(CATListValCATUnicodeString* oLines) {
  if (!oLines) return;
  std::lock_guard<std::mutex> Lock(State().guard);
  for (int i = 1; i <= State().record.Size(); i++) oLines->Append(State().record[i]);
}

void CATTaskController::ClearRecord() {
  std::lock_guard<std::mutex> Lock(State().guard);
  State().record.RemoveAll();
  State().scheduled = 0;
}

int CATTaskController::GetScheduledCount() {
  std::lock_guard<std::mutex> Lock(State().guard);
  return State().scheduled;
}

void CATTaskController::RequestInterrupt() {
  std::lock_guard<std::mutex> Lock(State().guard);
  State().interruptRequested = true;
}

void CATTaskController::FailNextSchedule(int iCount) {
  std::lock_guard<std::mutex> Lock(State().guard);
  State().failNext = iCount;
}

void CATTaskController::Reset() {
  std::lock_guard<std::mutex> Lock(State().guard);
  State().record.RemoveAll();
  State().scheduled = 0;
  State().failNext = 0;
  State().interruptRequested = false;
}
