// The trace scope: reading "KDN_DEBUG", what each level writes, the one-second
// filter, always-log scopes, super-debug mode, environment and locale helpers.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "CATCommandHeader.h"
#include "CATError.h"
#include "CATNumericLocale.h"
#include "KDNDebugUtil.h"
#include "KDNEnvVarUtil.h"
#include "KDNErrorUtil.h"
#include "KDNLocale.h"
#include "KDNTraceTestSupport.h"
#include "KDNWarning.h"

namespace {

// ---- reading "KDN_DEBUG" ----

struct DebugValueCase {
  const char* value;  // null: not defined
  const char* line;
  int level;
  unsigned char status;
};

class TraceLevelParsing : public KDNTraceTest {};

TEST_F(TraceLevelParsing, FirstScopeReadsKdnDebugOnceAndWritesTheLevelLine) {
  const DebugValueCase cases[] = {
      {"ON", "debug on (level 1)\n", 1, 1},
      {"ON1", "debug on (level 1)\n", 1, 1},
      {"ON2", "debug on (level 2)\n", 2, 1},
      {"ON3", "debug on (level 3)\n", 3, 1},
      {"ONT", "debug on (level T)\n", -1, 0},
      {"  ON3  ", "debug on (level 3)\n", 3, 1},
      {"on3", "debug off\n", 0, 0},
      {"On", "debug off\n", 0, 0},
      {"\tON1", "debug off\n", 0, 0},
      {"ON4", "debug off\n", 0, 0},
      {"OFF", "debug off\n", 0, 0},
      {"", "debug off\n", 0, 0},
      {nullptr, "debug off\n", 0, 0},
  };
  for (const DebugValueCase& c : cases) {
    SCOPED_TRACE(c.value ? std::string("'") + c.value + "'" : std::string("not defined"));
    SetVar("KDN_DEBUG", c.value);
    KDNDebugUtil::ResetTraceStateForTests();
    EXPECT_EQ(KDNDebugUtil::GetDebugTraceLevel(), 0);
    { KDNDebugUtil scope("TST::First", 1); }
    std::string out = Output();
    EXPECT_EQ(out.substr(0, out.find('\n') + 1), c.line);
    EXPECT_EQ(KDNDebugUtil::GetDebugTraceLevel(), c.level);
    EXPECT_EQ(KDNDebugUtil::GetDebugStatus(), c.status);

    // Read once: a later change of the variable changes nothing.
    SetVar("KDN_DEBUG", "ON3");
    { KDNDebugUtil scope("TST::Second", 2); }
    EXPECT_EQ(KDNDebugUtil::GetDebugTraceLevel(), c.level);
    Output();
  }
}

// ---- the gate matrix ----

// Outer:10 (2.7 s) calls Short:20 (0.5 s, one scope message), Inner:30 (2 s),
// Always:40 (always-log, 0.2 s) and Failing:50 (an internal-error line).
void RunScenario() {
  KDNDebugUtil kdnDebugScope("TST::Outer", 10);
  {
    KDNDebugUtil kdnDebugScope("TST::Short", 20);
    KDNTraceTest::Advance(500);
    KDN_TRACE("message ", 42);
  }
  {
    KDNDebugUtil kdnDebugScope("TST::Inner", 30);
    KDNTraceTest::Advance(2000);
  }
  {
    KDNDebugUtil kdnDebugScope("TST::Always", 40, 1);
    KDNTraceTest::Advance(200);
  }
  {
    KDNDebugUtil kdnDebugScope("TST::Failing", 50);
    CATError* pError = CATError::CATGetLastError(KDNErrorUtil::AssertionFailedReturn("p != NULL", "f.cpp", 99));
    if (pError) pError->Release();
  }
}

const char* const kErrorLine = "p != NULL : assertion FAILED -> ERROR ( f.cpp : line 99 )\n";

class TraceGateMatrix : public KDNTraceTest {
 protected:
  std::string Run(const char* iLevel) {
    StartTracing(iLevel);
    KDNDebugUtil::SetDatetimeFormatString("NOW");
    RunScenario();
    return Output();
  }
};

TEST_F(TraceGateMatrix, Level0WritesNothingNotEvenInternalErrors) { EXPECT_EQ(Run(nullptr), ""); }

TEST_F(TraceGateMatrix, Level1WritesMessagesLongScopesAndAlwaysLogScopes) {
  EXPECT_EQ(Run("ON1"),
            "TST::Short:20 -> message 42\n"
            "TST::Inner:30 end: 2 sec. \n"
            "TST::Always:40 begin\n"
            "TST::Always:40 end: 0.2 sec. at NOW \n" +
                std::string(kErrorLine) +
                "TST::Outer:10 end: 2.7 sec. \n");
}

TEST_F(TraceGateMatrix, Level2WritesOnlyEndLinesAndInternalErrors) {
  EXPECT_EQ(Run("ON2"),
            "TST::Inner:30 end: 2 sec. \n"
            "TST::Always:40 end: 0.2 sec. at NOW \n" +
                std::string(kErrorLine) +
                "TST::Outer:10 end: 2.7 sec. \n");
}

TEST_F(TraceGateMatrix, Level3IndentsEveryScopeAndAddsThePlainLineOfAlwaysLogScopes) {
  EXPECT_EQ(Run("ON3"),
            "0\t|TST::Outer:10 begin\n"
            "1\t| TST::Short:20 begin\n"
            "TST::Short:20 -> message 42\n"
            "1\t| TST::Short:20 end: 0.5 sec.\n"
            "1\t| TST::Inner:30 begin\n"
            "1\t| TST::Inner:30 end: 2 sec.\n"
            "1\t| TST::Always:40 begin\n"
            "TST::Always:40 end: 0.2 sec. at NOW \n"
            "1\t| TST::Always:40 end: 0.2 sec.\n"
            "1\t| TST::Failing:50 begin\n" +
                std::string(kErrorLine) +
                "1\t| TST::Failing:50 end: 0 sec.\n"
                "0\t|TST::Outer:10 end: 2.7 sec.\n");
}

TEST_F(TraceGateMatrix, LevelTWritesInternalErrorsAndTheProfilerTableOnly) {
  const std::string blank11(11, ' ');
  const std::string blank10(10, ' ');
  EXPECT_EQ(Run("ONT"),
            std::string(kErrorLine) +
                "\n"
                "    Calls   |    Time    | Time/Calls |  No Child  | Method  \n"
                " -----------+------------+------------+------------+---------------------------------\n"
                "          1 |       2000 |     2000.0 |       2000 | TST::Inner:30\n" +
                blank11 + " | " + blank10 + " | " + blank10 + " | " + blank10 + " |  (     1) TST::Outer:10\n" +
                "          1 |       2700 |     2700.0 |          0 | TST::Outer:10\n");
}

// ---- the one-second filter ----

TEST_F(KDNTraceTest, EndLinesAtLevels1And2NeedOneSecondMeasuredAsRealValuedWallTime) {
  const std::pair<double, const char*> cases[] = {
      {0, ""},
      {999.9, ""},
      {1000, "TST::Timed:7 end: 1 sec. \n"},
      {1500, "TST::Timed:7 end: 1.5 sec. \n"},
      {61234, "TST::Timed:7 end: 61.234 sec. \n"},
  };
  for (const char* level : {"ON1", "ON2"}) {
    StartTracing(level);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(level) + " " + std::to_string(c.first));
      {
        KDNDebugUtil scope("TST::Timed", 7);
        Advance(c.first);
      }
      EXPECT_EQ(Output(), c.second);
    }
  }
}

TEST_F(KDNTraceTest, AlwaysLogEndLineCarriesTheTimeOfDayInTheDefaultFormat) {
  StartTracing("ON2");
  {
    KDNDebugUtil scope("TST::Always", 3, 1);
  }
  const std::string out = Output();
  EXPECT_TRUE(std::regex_match(out, std::regex("TST::Always:3 end: 0 sec\\. at "
                                               "\\d{4}-\\d{2}-\\d{2}/\\d{2}:\\d{2}:\\d{2} \n")))
      << out;
}

TEST_F(KDNTraceTest, Level3DepthPrefixesAndBlanks) {
  StartTracing("ON3");
  {
    KDNDebugUtil a("A", 1);
    KDNDebugUtil b("B", 2);
    KDNDebugUtil c("C", 3);
    KDNDebugUtil d("D", 4);
  }
  EXPECT_EQ(Output(),
            "0\t|A:1 begin\n"
            "1\t| B:2 begin\n"
            "2\t|  C:3 begin\n"
            "3\t|   D:4 begin\n"
            "3\t|   D:4 end: 0 sec.\n"
            "2\t|  C:3 end: 0 sec.\n"
            "1\t| B:2 end: 0 sec.\n"
            "0\t|A:1 end: 0 sec.\n");
}

TEST_F(KDNTraceTest, TraceLinesFollowTheTraceGateAndErrorLinesTheErrorGate) {
  struct Case {
    const char* level;
    bool trace;
    bool error;
  };
  const Case cases[] = {{nullptr, false, false}, {"ON1", true, true}, {"ON2", false, true},
                        {"ON3", true, true},     {"ONT", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level ? c.level : "off");
    StartTracing(c.level);
    EXPECT_EQ(KDNDebugUtil::IsTraceOn() != 0, c.trace);
    EXPECT_EQ(KDNDebugUtil::IsErrorTraceOn() != 0, c.error);
    KDN_TRACE_LINE("trace ", CATUnicodeString("text"), " ", 1.5);
    KDN_ERROR_TRACE_LINE("error ", (unsigned char)1);
    EXPECT_EQ(Output(), std::string(c.trace ? "trace text 1.5\n" : "") + (c.error ? "error 1\n" : ""));
  }
}

// ---- scopes kept by their owner ----

TEST_F(KDNTraceTest, HeapScopeLogsElapsedTimeOnDemand) {
  StartTracing("ON2");
  KDNDebugUtil::SetDatetimeFormatString("T");
  auto scope = std::make_unique<KDNDebugUtil>("TST::Context", 12, 1);
  Advance(250);
  CATUnicodeString seconds;
  scope->LogElapsedTime("step one", 1, &seconds);
  EXPECT_EQ(seconds, "0.25");
  scope->LogElapsedTime("", 0, nullptr);
  KDN_TRACE_IN(*scope, "kept on the heap");  // trace gate: not at level 2
  EXPECT_EQ(Output(),
            "TST::Context:12 end: 0.25 sec. at T step one\n"
            "TST::Context:12 end: 0.25 sec. \n");
  EXPECT_STREQ(scope->GetContextCharPtr(), "TST::Context");
  EXPECT_EQ(scope->GetLineNumber(), 12);
  scope.reset();
  EXPECT_EQ(Output(), "TST::Context:12 end: 0.25 sec. at T \n");
}

TEST_F(KDNTraceTest, NullContextGivesTheFixedComplaint) {
  KDNDebugUtil scope(nullptr, 3);
  EXPECT_STREQ(scope.GetContextCharPtr(), "KDNDebugUtil::GetContextCharPtr -> m_pcContext == NULL !");
}

// ---- super-debug mode ----

// The two command headers the general workshop declares, made as it makes
// them; the states they went through, one letter per change ("A" available,
// "U" unavailable).
struct SuperDebugHeaders {
  CATCommandHeader* pOn = new CATCommandHeader("KDNSuperDebugOnCmdHdr");
  CATCommandHeader* pOff = new CATCommandHeader("KDNSuperDebugOffCmdHdr");
  std::string sOn, sOff;
  ~SuperDebugHeaders() {
    pOn->Release();
    pOff->Release();
  }
  // Records the state of each header that changed since the last call.
  void Note() {
    Take(pOn, &sOn, &iOnChanges);
    Take(pOff, &sOff, &iOffChanges);
  }

 private:
  static void Take(const CATCommandHeader* pHeader, std::string* pStates, int* pChanges) {
    if (pHeader->GetStateChangeCount() == *pChanges) return;
    *pChanges = pHeader->GetStateChangeCount();
    *pStates += pHeader->IsAvailable() ? "A" : "U";
  }
  int iOnChanges = 0, iOffChanges = 0;
};

TEST_F(KDNTraceTest, SuperDebugOnTwiceThenOffRestoresStatusAndLevelAndSwitchesHeaders) {
  for (const char* level : {"ON1", "ON2", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(level ? level : "off");
    StartTracing(level);
    SuperDebugHeaders Headers;
    const int levelBefore = KDNDebugUtil::GetDebugTraceLevel();
    const unsigned char statusBefore = KDNDebugUtil::GetDebugStatus();

    KDNDebugUtil::SetSuperDebugMode("ignored", 1);
    Headers.Note();
    KDNDebugUtil::SetSuperDebugMode("ignored", 1);  // already on: nothing
    Headers.Note();
    EXPECT_EQ(KDNDebugUtil::GetSuperDebugMode(), 1);
    EXPECT_EQ(KDNDebugUtil::GetDebugTraceLevel(), 3);
    EXPECT_EQ(KDNDebugUtil::GetDebugStatus(), 1);

    KDNDebugUtil::SetSuperDebugMode("ignored", 0);
    Headers.Note();
    EXPECT_EQ(KDNDebugUtil::GetSuperDebugMode(), 0);
    EXPECT_EQ(KDNDebugUtil::GetDebugTraceLevel(), levelBefore);
    EXPECT_EQ(KDNDebugUtil::GetDebugStatus(), statusBefore);
    KDNDebugUtil::SetSuperDebugMode("ignored", 0);  // already off: nothing
    Headers.Note();

    EXPECT_EQ(Headers.sOn, "UA");
    EXPECT_EQ(Headers.sOff, "AU");
    EXPECT_EQ(Output(), "");
  }
}

TEST_F(KDNTraceTest, SuperDebugAtLevelTOpensAProfilerScopeAndKeepsTheFlag) {
  setenv("KDN_PERFORMANCE_PRINTALL", "ON", 1);
  StartTracing("ONT");
  SuperDebugHeaders Headers;
  KDNDebugUtil::SetSuperDebugMode("", 1);
  Headers.Note();
  EXPECT_EQ(KDNDebugUtil::GetSuperDebugMode(), 0);
  EXPECT_EQ(KDNDebugUtil::GetDebugTraceLevel(), -1);
  {
    KDNDebugUtil scope("TST::Inside", 5);
    Advance(10);
  }
  EXPECT_EQ(Output(), "");  // the SuperDebug scope is still open: no report yet
  KDNDebugUtil::SetSuperDebugMode("", 0);
  Headers.Note();
  const std::string out = Output();
  EXPECT_NE(out.find("| SuperDebug\n"), std::string::npos) << out;
  EXPECT_NE(out.find("| TST::Inside:5\n"), std::string::npos) << out;
  EXPECT_EQ(Headers.sOn, "UA");
  EXPECT_EQ(Headers.sOff, "AU");
}

TEST_F(KDNTraceTest, WithoutDeclaredHeadersSuperDebugStillWorks) {
  StartTracing(nullptr);
  KDNDebugUtil::SetSuperDebugMode("", 1);
  {
    KDNDebugUtil scope("TST::Now", 9);
  }
  KDNDebugUtil::SetSuperDebugMode("", 0);
  EXPECT_EQ(Output(), "0\t|TST::Now:9 begin\n0\t|TST::Now:9 end: 0 sec.\n");
}

// ---- environment ----

TEST_F(KDNTraceTest, GetEnvVarValueFailsWithTheNotDefinedWarningForAnUndefinedVariable) {
  CATUnicodeString value = "stale";
  unsetenv("KDN_TEST_UNDEFINED_VAR");
  HRESULT hr = KDNEnvVarUtil::GetEnvVarValue("KDN_TEST_UNDEFINED_VAR", &value);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(value, "");
  CATError* pError = CATError::CATGetLastError(hr);
  ASSERT_NE(pError, nullptr);
  EXPECT_TRUE(pError->IsAKindOf("KDNWarning"));
  EXPECT_STREQ(pError->GetMsgId(), "KDNMessageUtil.EnvVarNotDefined_1013");
  EXPECT_EQ(pError->GetNLSParameter(1), "KDN_TEST_UNDEFINED_VAR");
  pError->Release();

  value = "stale";
  EXPECT_EQ(KDNEnvVarUtil::GetOptionalEnvVarValue("KDN_TEST_UNDEFINED_VAR", &value), S_OK);
  EXPECT_EQ(value, "");
}

TEST_F(KDNTraceTest, EnvVarReadsAndComparisons) {
  setenv("KDN_TEST_VAR", "Value 1", 1);
  setenv("KDN_TEST_EMPTY_VAR", "", 1);
  CATUnicodeString value = "stale";
  EXPECT_EQ(KDNEnvVarUtil::GetEnvVarValue("", &value), S_OK);
  EXPECT_EQ(value, "");
  EXPECT_EQ(KDNEnvVarUtil::GetEnvVarValue("KDN_TEST_VAR", &value), S_OK);
  EXPECT_EQ(value, "Value 1");
  EXPECT_EQ(KDNEnvVarUtil::GetOptionalEnvVarValue("KDN_TEST_EMPTY_VAR", &value), S_OK);
  EXPECT_EQ(value, "");
  EXPECT_TRUE(FAILED(KDNEnvVarUtil::GetEnvVarValue("KDN_TEST_VAR", nullptr)));

  StartTracing("ON1");
  struct Case {
    const char* name;
    const char* expected;
    unsigned char result;
  };
  const Case cases[] = {{"KDN_TEST_VAR", "Value 1", 1},
                        {"KDN_TEST_VAR", "value 1", 0},
                        {"KDN_TEST_VAR", "Value", 0},
                        {"KDN_TEST_EMPTY_VAR", "", 1},
                        {"KDN_TEST_UNDEFINED_VAR", "", 0}};
  for (const Case& c : cases) EXPECT_EQ(KDNEnvVarUtil::EnvVarIsSetTo(c.name, c.expected), c.result) << c.name;
  EXPECT_EQ(Output(), "KDNEnvVarUtil::EnvVarIsSetTo -> env var 'KDN_TEST_UNDEFINED_VAR' is not defined.\n");
  unsetenv("KDN_TEST_VAR");
  unsetenv("KDN_TEST_EMPTY_VAR");
}

// ---- numeric locale ----

TEST_F(KDNTraceTest, LocaleSwitchesToCAndRestoresAndLogsOncePerProcess) {
  StartTracing("ON1");
  KDNLocale::ResetForTests();
  const std::string comma = CATFindDecimalCommaLocale();
  const std::string before = CATGetNumericLocale();
  if (!comma.empty()) {
    ASSERT_TRUE(CATSetNumericLocale(comma.c_str()));
  }
  const std::string saved = CATGetNumericLocale();
  {
    KDNLocale outer;
    EXPECT_EQ(CATGetDecimalPoint(), '.');
    {
      KDNLocale inner;
      EXPECT_EQ(CATGetNumericLocale(), "C");
    }
    EXPECT_EQ(CATGetNumericLocale(), "C");
  }
  EXPECT_EQ(CATGetNumericLocale(), saved);
  if (!comma.empty()) {
    EXPECT_EQ(CATGetDecimalPoint(), ',');
  }
  EXPECT_EQ(Output(), "KDNLocale::KDNLocale -> decimal point '" + saved + "'\n");
  CATSetNumericLocale(before.c_str());

  // The once-flag is set even when tracing is off for the first object.
  KDNLocale::ResetForTests();
  StartTracing(nullptr);
  { KDNLocale first; }
  StartTracing("ON1");
  { KDNLocale second; }
  EXPECT_EQ(Output(), "");
}

}  // namespace
