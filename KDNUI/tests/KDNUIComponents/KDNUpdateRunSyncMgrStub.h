#ifndef KDNUpdateRunSyncMgrStub_h
#define KDNUpdateRunSyncMgrStub_h
// A synchronise-part manager for the update run's tests: it continues at
// once, waits for the user or not as made, counts how often it was
// continued and calls the test's probe then (defined in test_update_run.cpp);
// going on may be made to fail.
// A test may make it report synchronise operations and their result, and
// whether parts are created at the update.

#include <functional>

#include "KDNSynchronizePartManagerTestBase.h"

class KDNUpdateRunSyncMgrStub : public KDNSynchronizePartManagerTestBase {
  CATDeclareClass;

 public:
  explicit KDNUpdateRunSyncMgrStub(bool bWaiting) : m_bWaiting(bWaiting) {}
  int m_iContinued = 0;
  std::function<void()> m_OnContinue;
  // What going on answers; a test makes it fail.
  HRESULT m_hrContinue = S_OK;
  HRESULT ContinueProcessing(CATBoolean) override {
    m_iContinued++;
    if (m_OnContinue) m_OnContinue();
    return m_hrContinue;
  }
  HRESULT IsWaitingForUser(CATBoolean* pbIsWaiting) override {
    *pbIsWaiting = m_bWaiting ? TRUE : FALSE;
    return S_OK;
  }
  bool m_bPerformed = false;
  bool m_bProcessingResult = true;
  CATBoolean PerformedSynchronizeOperations() override { return m_bPerformed ? TRUE : FALSE; }
  HRESULT GetProcessingResult(CATBoolean* pbResult) override {
    *pbResult = m_bProcessingResult ? TRUE : FALSE;
    return S_OK;
  }
  // Whether parts are created at the update, as the run handed it over.
  bool m_bCreatePart = false;
  int m_iCreatePartSet = 0;
  CATBoolean GetCreatePartAtUpdate() override { return m_bCreatePart ? TRUE : FALSE; }
  HRESULT SetCreatePartAtUpdate(const CATBoolean& bCreatePart) override {
    m_iCreatePartSet++;
    m_bCreatePart = bCreatePart != FALSE;
    return S_OK;
  }

 private:
  bool m_bWaiting;
};

#endif
