#ifndef KDNTraceTestSupport_h
#define KDNTraceTestSupport_h
// Test fixture for trace output: captures std::cout, drives the trace clock
// by hand and sets "KDN_DEBUG" (and the profiler's variables) for one test,
// restoring everything afterwards so that other tests run untraced.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "KDNDebugUtil.h"

class KDNTraceTest : public ::testing::Test {
 public:
  // The trace clock: milliseconds, moved on by hand.
  static void Advance(double iMilliseconds) { s_now += iMilliseconds; }
  static double Now() { return s_now; }
  inline static double s_now = 0;

 protected:
  void SetUp() override {
    _old = std::cout.rdbuf(_buffer.rdbuf());
    s_now = 0;
    KDNDebugUtil::SetClockFunction(&Now);
    Unset();
    KDNDebugUtil::ResetTraceStateForTests();
  }

  void TearDown() override {
    Unset();
    KDNDebugUtil::ResetTraceStateForTests();
    KDNDebugUtil::SetClockFunction(nullptr);
    std::cout.rdbuf(_old);
  }

  // Sets "KDN_DEBUG" (null: not defined), opens a first scope so that the
  // level is read, and drops what that wrote.
  void StartTracing(const char* iValue) {
    SetVar("KDN_DEBUG", iValue);
    KDNDebugUtil::ResetTraceStateForTests();
    { KDNDebugUtil first("KDNTraceTest::StartTracing", 1); }
    Output();
  }

  static void SetVar(const char* iName, const char* iValue) {
    if (iValue)
      setenv(iName, iValue, 1);
    else
      unsetenv(iName);
  }

  // What was written since the last call.
  std::string Output() {
    std::string text = _buffer.str();
    _buffer.str("");
    return text;
  }

 private:
  static void Unset() {
    unsetenv("KDN_DEBUG");
    unsetenv("KDN_PERFORMANCE_SORT");
    unsetenv("KDN_PERFORMANCE_PRINTALL");
  }

  std::ostringstream _buffer;
  std::streambuf* _old = nullptr;
};

namespace kdn_test {

// Runs iRun with "KDN_DEBUG" set to iLevel and hands back what it wrote to
// std::cout; the variable and the trace state are as they were afterwards.
inline std::string TracedOutput(const char* iLevel, const std::function<void()>& iRun) {
  const char* const pcSaved = getenv("KDN_DEBUG");
  const std::string sSaved = pcSaved ? pcSaved : "";
  setenv("KDN_DEBUG", iLevel, 1);
  KDNDebugUtil::ResetTraceStateForTests();
  std::ostringstream Buffer;
  std::streambuf* pOld = std::cout.rdbuf(Buffer.rdbuf());
  iRun();
  std::cout.rdbuf(pOld);
  if (pcSaved)
    setenv("KDN_DEBUG", sSaved.c_str(), 1);
  else
    unsetenv("KDN_DEBUG");
  KDNDebugUtil::ResetTraceStateForTests();
  return Buffer.str();
}

// The scopes whose lines hold iMarker: each name runs from the last iPrefix
// before the marker up to it.
inline std::set<std::string> ScopesBeforeMarker(const std::string& iOutput, const std::string& iPrefix,
                                                const std::string& iMarker) {
  std::set<std::string> Scopes;
  std::istringstream In(iOutput);
  for (std::string Line; std::getline(In, Line);) {
    const size_t iAt = Line.find(iMarker);
    if (iAt == std::string::npos) continue;
    const size_t iBegin = Line.rfind(iPrefix, iAt);
    if (iBegin != std::string::npos) Scopes.insert(Line.substr(iBegin, iAt - iBegin));
  }
  return Scopes;
}

}  // namespace kdn_test

#endif
