#ifndef KDNRecordingProgramTestSupport_h
#define KDNRecordingProgramTestSupport_h
// A program of the tests in place of the ones the system starts: the
// argument vector of each start is recorded and the start ends with the exit
// code the test sets; nothing is run.

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "KDNSystemCallTestAccess.h"
#include "KDNSystemUtil.h"

namespace kdn_test {

class RecordingProgram : public KDNSystemUtil::InProcessProgram {
 public:
  unsigned long Run(const std::vector<std::string>& iArguments, const std::atomic<bool>&) override {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    m_Runs.push_back(iArguments);
    return m_iExitCode;
  }
  // The starts so far; with bWait, once the programs started in the
  // background have ended.
  std::vector<std::vector<std::string>> Runs(bool bWait = false) {
    if (bWait) KDNSystemCallTestAccess::WaitForRuns();
    std::lock_guard<std::mutex> Lock(m_Mutex);
    return m_Runs;
  }
  unsigned long m_iExitCode = 0;

 private:
  std::mutex m_Mutex;
  std::vector<std::vector<std::string>> m_Runs;
};

}  // namespace kdn_test

#endif
