// The method profiler of trace level T, driven through trace scopes with a
// hand-moved clock.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "KDNMethodProfiler.h"
#include "KDNDebugUtil.h"
#include "KDNTraceTestSupport.h"

namespace {

const std::string kHeader =
    "\n"
    "    Calls   |    Time    | Time/Calls |  No Child  | Method  \n"
    " -----------+------------+------------+------------+---------------------------------\n";

std::string CallerLine(int iCount, const std::string& iName) {
  char buffer[32];
  std::snprintf(buffer, sizeof(buffer), "(%6d) ", iCount);
  return std::string(11, ' ') + " | " + std::string(10, ' ') + " | " + std::string(10, ' ') + " | " +
         std::string(10, ' ') + " |  " + buffer + iName + "\n";
}

class Profiler : public KDNTraceTest {
 protected:
  void Start(const char* iSort = nullptr, bool iPrintAll = false) {
    SetVar("KDN_PERFORMANCE_SORT", iSort);
    SetVar("KDN_PERFORMANCE_PRINTALL", iPrintAll ? "ON" : nullptr);
    StartTracing("ONT");
  }
};

// Recursion to the given depth, each level taking 100 ms of its own plus its children.
void Recurse(int iDepth) {
  KDNDebugUtil scope("TST::Recurse", 1);
  KDNTraceTest::Advance(100);
  if (iDepth > 1) Recurse(iDepth - 1);
}

TEST_F(Profiler, MethodOfTenCallsAndFifteenHundredMilliseconds) {
  Start();
  {
    KDNDebugUtil outer("TST::Outer", 1);
    for (int i = 0; i < 10; ++i) {
      KDNDebugUtil work("TST::Work", 2);
      Advance(150);
    }
  }
  EXPECT_EQ(Output(), kHeader +
                          "         10 |       1500 |      150.0 |       1500 | TST::Work:2\n" +
                          CallerLine(10, "TST::Outer:1") +
                          "          1 |       1500 |     1500.0 |          0 | TST::Outer:1\n");
}

TEST_F(Profiler, DirectRecursionCountsCallsButAddsOnlyTheOutermostTime) {
  Start(nullptr, true);
  {
    KDNDebugUtil top("TST::Top", 9);
    Recurse(3);  // 300 ms in all, 100 ms per level
  }
  // The inner activations count as calls with no time of their own; their
  // durations (200 and 100) come off the outer ones' no-child times.
  EXPECT_EQ(Output(),
            "          3 |        300 |      100.0 |        300 | TST::Recurse:1\n" +
                CallerLine(2, "TST::Recurse:1") + CallerLine(1, "TST::Top:9") +
                "          1 |        300 |      300.0 |          0 | TST::Top:9\n");
}

TEST_F(Profiler, OneRowPerMethodWithOneCallerLinePerCaller) {
  Start("c", true);
  {
    KDNDebugUtil main("TST::Main", 1);
    for (int i = 0; i < 2; ++i) {
      KDNDebugUtil a("TST::A", 2);
      KDNDebugUtil shared("TST::Shared", 4);
      Advance(10);
    }
    {
      KDNDebugUtil b("TST::B", 3);
      KDNDebugUtil shared("TST::Shared", 4);
      Advance(10);
    }
  }
  // Sorted by calls ascending, then time ascending.
  EXPECT_EQ(Output(), "          1 |         10 |       10.0 |          0 | TST::B:3\n" + CallerLine(1, "TST::Main:1") +
                          "          1 |         30 |       30.0 |          0 | TST::Main:1\n" +
                          "          2 |         20 |       10.0 |          0 | TST::A:2\n" +
                          CallerLine(2, "TST::Main:1") +
                          "          3 |         30 |       10.0 |         30 | TST::Shared:4\n" +
                          CallerLine(2, "TST::A:2") + CallerLine(1, "TST::B:3"));
}

TEST_F(Profiler, ShortMethodsAreSilentUnlessPrintAllAndThenHaveNoHeader) {
  Start();
  {
    KDNDebugUtil a("TST::Quick", 1);
    Advance(1000);  // not more than 1000 ms
  }
  EXPECT_EQ(Output(), "");

  Start(nullptr, true);
  {
    KDNDebugUtil a("TST::Quick", 1);
    Advance(1000);
  }
  EXPECT_EQ(Output(), "          1 |       1000 |     1000.0 |       1000 | TST::Quick:1\n");
}

TEST_F(Profiler, SortOrders) {
  // X: 1 call 400 ms own; Y: 2 calls 300 ms in all, 100 ms own; Z: 3 calls of 70 ms.
  auto run = [] {
    KDNDebugUtil x("TST::X", 1);
    Advance(200);
    for (int i = 0; i < 2; ++i) {
      KDNDebugUtil y("TST::Y", 2);
      Advance(50);
      if (i == 0) {
        for (int j = 0; j < 3; ++j) {
          KDNDebugUtil z("TST::Z", 3);
          Advance(70);
        }
      } else {
        Advance(40);
      }
    }
    Advance(20);
  };
  struct Case {
    const char* sort;
    const char* order;
  };
  const Case cases[] = {{"m", "XYZ"},   {"mr", "ZYX"}, {"c", "XYZ"}, {"cr", "ZYX"}, {"t", "ZYX"},
                        {"tr", "XYZ"},  {"tn", "YZX"}, {"tnr", "XZY"}, {"x", "XZY"}, {nullptr, "XZY"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sort ? c.sort : "unset");
    Start(c.sort, true);
    run();
    std::string order;
    const std::string out = Output();
    for (size_t pos = out.find("| TST::"); pos != std::string::npos; pos = out.find("| TST::", pos + 1))
      if (out.compare(pos - 1, 3, " | ") == 0 && out[pos - 2] != ' ') order += out[pos + 7];
    EXPECT_EQ(order, c.order) << out;
  }
}

TEST_F(Profiler, LeaveWithoutMatchingEntryLeavesTheStack) {
  Start(nullptr, true);
  KDNMethodProfiler::Enter("TST::Open:1");
  Advance(5);
  KDNMethodProfiler::Leave("TST::Unknown:2");
  EXPECT_EQ(Output(), "");  // still one scope open: no report
  KDNMethodProfiler::Leave("TST::Open:1");
  EXPECT_EQ(Output(), "          1 |          5 |        5.0 |          5 | TST::Open:1\n");
}

TEST_F(Profiler, AScopeLeftOpenInsideItsCallerIsDroppedWhenTheCallerLeaves) {
  Start(nullptr, true);
  KDNMethodProfiler::Enter("TST::Outer:1");
  Advance(10);
  KDNMethodProfiler::Enter("TST::Mid:2");
  Advance(10);
  KDNMethodProfiler::Enter("TST::Child:3");
  Advance(30);
  KDNMethodProfiler::Leave("TST::Child:3");
  Advance(10);
  // Mid never leaves: it is dropped without a row, and the report follows
  // because no scope is open any more. Its own time (minus its closed child)
  // is taken back from the caller's No Child time.
  KDNMethodProfiler::Leave("TST::Outer:1");
  EXPECT_EQ(Output(), "          1 |         60 |       60.0 |         90 | TST::Outer:1\n"
                      "          1 |         30 |       30.0 |         30 | TST::Child:3\n" +
                          CallerLine(1, "TST::Mid:2"));
  KDNMethodProfiler::Enter("TST::Again:4");
  Advance(5);
  KDNMethodProfiler::Leave("TST::Again:4");
  EXPECT_EQ(Output(), "          1 |          5 |        5.0 |          5 | TST::Again:4\n")
      << "the dropped scope stays off the stack";
}

}  // namespace
