#ifndef KDNTraceTestSupport_h
#define KDNTraceTestSupport_h
// Test fixture for trace output: captures std::cout, drives the trace clock
// by hand and sets "KDN_DEBUG" (and the profiler's variables) for one test,
// restoring everything afterwards so that other tests run untraced.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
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

#endif
