// Process state: PDM identity, modes, process flags and counters.

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"

namespace {

// Adds nothing to KDNGlobVarsTest but a suite name of its own. The tests expect start values, such
// as a first prefix number of 1 and a level of "V0R0", so each has to begin with untouched process
// state.
class GlobVarsIdentity : public KDNGlobVarsTest {};

TEST_F(GlobVarsIdentity, DisplayNameFallsBackToTheCustomization) {
  CATUnicodeString usName;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPdmCustomization("Aras R12 (KDN)"));
  // No display name has been set yet, so the getter hands out the customization. Once
  // SetPdmDisplayName has stored one, that takes precedence.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetPdmDisplayName(&usName));
  EXPECT_EQ(usName, "Aras R12 (KDN)");

  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPdmDisplayName("Innovator"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetPdmDisplayName(&usName));
  EXPECT_EQ(usName, "Innovator");

  // The last write wins; the other names are kept apart.
  KDNGlobVarsUtil::SetPdmSystem("Aras");
  KDNGlobVarsUtil::SetPdmSystem("Aras Innovator");
  KDNGlobVarsUtil::SetPdmServerConfig("prod");
  CATUnicodeString usSystem, usConfig;
  // Both values are read only after both were written, so two setters sharing one slot would show
  // up as "prod" in the system name.
  KDNGlobVarsUtil::GetPdmSystem(&usSystem);
  KDNGlobVarsUtil::GetPdmServerConfig(&usConfig);
  EXPECT_EQ(usSystem, "Aras Innovator");
  EXPECT_EQ(usConfig, "prod");
}

// Every getter with an out-pointer refuses null with the assertion error
// naming the parameter, and changes nothing.
TEST_F(GlobVarsIdentity, NullOutPointersAreAssertionFailures) {
  // Stored before the null calls so that the read after the loop can show that the refused
  // GetSessionId left the value alone.
  KDNGlobVarsUtil::SetSessionId("S-1");
  // Each pair holds the text of the asserted condition and the call that must fail with it. The
  // text includes the parameter's name, so renaming a parameter in KDNGlobVarsUtil changes the
  // expected error too.
  const std::vector<std::pair<std::string, std::function<HRESULT()>>> Cases = {
      {"pusPdmSystem != NULL", [] { return KDNGlobVarsUtil::GetPdmSystem(nullptr); }},
      {"pusPdmCustomization != NULL", [] { return KDNGlobVarsUtil::GetPdmCustomization(nullptr); }},
      {"pusPdmServerConfig != NULL", [] { return KDNGlobVarsUtil::GetPdmServerConfig(nullptr); }},
      {"pusPdmDisplayName != NULL", [] { return KDNGlobVarsUtil::GetPdmDisplayName(nullptr); }},
      {"pusSessionId != NULL", [] { return KDNGlobVarsUtil::GetSessionId(nullptr); }},
      {"pbDebugStatus != NULL", [] { return KDNGlobVarsUtil::GetDebugFlagStatus(nullptr); }},
      {"piCurrentActionIndex != NULL", [] { return KDNGlobVarsUtil::GetCurrentActionIndex(nullptr); }},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(KDNGVErrorOf(Case.second()), "AssertionFailedERR_1003 " + Case.first);
  }
  CATUnicodeString usSessionId;
  KDNGlobVarsUtil::GetSessionId(&usSessionId);
  EXPECT_EQ(usSessionId, "S-1");
}

TEST_F(GlobVarsIdentity, MultiExpandExtensionsCheckEveryPointerFirst) {
  // "x" marks a string as not written. The null stands third, so a getter that checked and wrote
  // one pointer after the other would already have changed us1 by the time it failed.
  CATUnicodeString us1 = "x", us2 = "x", us3 = "x", us4 = "x";
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::GetMultiExpandLevelsIdExtensions(&us1, &us2, nullptr, &us4)),
            "AssertionFailedERR_1003 pusThreeLevels != NULL");
  EXPECT_EQ(us1, "x");
  EXPECT_EQ(us4, "x");
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetMultiExpandLevelsIdExtensions(&us1, &us2, &us3, &us4));
  EXPECT_EQ(std::vector<CATUnicodeString>({us1, us2, us3, us4}),
            std::vector<CATUnicodeString>({"Levels1", "Levels2", "Levels3", "LevelsSpecific"}));
}

TEST_F(GlobVarsIdentity, CatiaLevelAndDebugStatus) {
  CATUnicodeString usLevel;
  KDNGlobVarsUtil::GetCatiaInformation(&usLevel);
  EXPECT_EQ(usLevel, "V0R0");
  // The level is built from the first two numbers alone: 5 and 36 give "V5R36", as two zeros gave
  // "V0R0" before anything was set.
  KDNGlobVarsUtil::SetCatiaInformation(5, 36, 2, 1, "2025-11-03");
  KDNGlobVarsUtil::GetCatiaInformation(&usLevel);
  EXPECT_EQ(usLevel, "V5R36");
  int iServicePack = 0;
  CATUnicodeString usBuildDate;
  // Here a null pointer means that the value is not wanted, and the others are still filled. This
  // differs from the getters that answer null with an assertion error.
  KDNGlobVarsUtil::GetCatiaInformation(nullptr, nullptr, &iServicePack, nullptr, &usBuildDate);
  EXPECT_EQ(iServicePack, 2);
  EXPECT_EQ(usBuildDate, "2025-11-03");
  KDNGlobVarsUtil::GetCatiaInformation(nullptr);  // nothing to write, no crash

  KDNGlobVarsUtil::SetDebugFlagStatus(TRUE, 3);
  CATBoolean bStatus = FALSE;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetDebugFlagStatus(&bStatus));
  EXPECT_EQ(bStatus, TRUE);
  int iLevel = 0;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetDebugFlagStatus(&bStatus, &iLevel));
  EXPECT_EQ(iLevel, 3);
}

TEST_F(GlobVarsIdentity, CountersOnlyGrow) {
  // The call itself advances the counter, so every additional call in this test would shift the
  // numbers expected after it.
  EXPECT_EQ(KDNGlobVarsUtil::GetNewAddTempPrefixNumber(), 1);
  EXPECT_EQ(KDNGlobVarsUtil::GetNewAddTempPrefixNumber(), 2);
  EXPECT_EQ(KDNGlobVarsUtil::GetNewAddTempPrefixNumber(), 3);

  KDNGlobVarsUtil::IncActionIndex();
  KDNGlobVarsUtil::IncActionIndex();
  int iIndex = 0;
  // The index starts at 0 and two increments make it 2. Reading it in either form does not advance
  // it.
  KDNGlobVarsUtil::GetCurrentActionIndex(&iIndex);
  EXPECT_EQ(iIndex, 2);
  EXPECT_EQ(KDNGlobVarsUtil::GetCurrentActionIndex(), 2);
  EXPECT_EQ(KDNGlobVarsUtil::MaxStringLengthWhenSavingKDNDoc(), 500000);

  // Every start and end of a context is a new generation.
  const unsigned int Start = KDNGlobVarsUtil::GetContextId();
  KDNGlobVarsUtil::SetContextIsActive(TRUE);
  // Activating an already active context still counts, so the two calls give Start + 2; an early
  // return for an unchanged flag would break this.
  KDNGlobVarsUtil::SetContextIsActive(TRUE);
  EXPECT_EQ(KDNGlobVarsUtil::GetContextId(), Start + 2);
  KDNGlobVarsUtil::SetContextIsActive(FALSE);
  EXPECT_EQ(KDNGlobVarsUtil::GetContextId(), Start + 3);
  EXPECT_EQ(KDNGlobVarsUtil::GetContextIsActive(), FALSE);
  // Unlike GetContextId, this call makes a new generation and returns it, going from Start + 3 to
  // Start + 4.
  EXPECT_EQ(KDNGlobVarsUtil::GetNewContextId(), Start + 4);
}

TEST_F(GlobVarsIdentity, ProcessFlagsAreBooleansAndTraceTheirChange) {
  StartTracing("ON1");
  KDNGlobVarsUtil::SetIsInLoadProcess(TRUE);
  KDNGlobVarsUtil::SetIsInLoadProcess(TRUE);
  KDNGlobVarsUtil::SetIsInLoadProcess(FALSE);
  // This read is traced as well and yields the fourth expected line, so it must stay ahead of the
  // call to Output().
  EXPECT_EQ(KDNGlobVarsUtil::IsInLoadProcess(), FALSE);
  // Replaces the number after the function name, so ":123 -> " becomes ":L -> " and the comparison
  // does not depend on it. The lines show the old value, then the new one; setting TRUE twice is
  // still traced, as "TRUE -> TRUE".
  const std::string Trace = std::regex_replace(Output(), std::regex(R"(:\d+ -> )"), ":L -> ");
  EXPECT_EQ(Trace,
            "KDNGlobVarsUtil::SetIsInLoadProcess:L -> FALSE -> TRUE\n"
            "KDNGlobVarsUtil::SetIsInLoadProcess:L -> TRUE -> TRUE\n"
            "KDNGlobVarsUtil::SetIsInLoadProcess:L -> TRUE -> FALSE\n"
            "KDNGlobVarsUtil::IsInLoadProcess:L -> FALSE\n");

  // At level 2 only the forced line is written.
  StartTracing("ON2");
  // The second argument forces the trace line. This call changes the flag silently, and the next
  // one changes it back with a line.
  KDNGlobVarsUtil::SetIsInPdmUpdateProcess(TRUE, FALSE);
  KDNGlobVarsUtil::SetIsInPdmUpdateProcess(FALSE, TRUE);
  EXPECT_NE(Output().find("KDNGlobVarsUtil::SetIsInPdmUpdateProcess"), std::string::npos);
  KDNGlobVarsUtil::SetIsInPdmUpdateProcess(TRUE, FALSE);
  // Relies on Output() returning only what was written since it was last read; otherwise the
  // forced line's old value, TRUE, would be found here.
  EXPECT_EQ(Output().find("TRUE"), std::string::npos);
  EXPECT_EQ(KDNGlobVarsUtil::IsInPdmUpdateProcess(), TRUE);

  // At the profiler level tracing is off, yet the forced line is written.
  StartTracing("ONT");
  KDNGlobVarsUtil::SetIsInLoadProcess(TRUE, FALSE);
  EXPECT_EQ(Output(), "");
  // The old value TRUE in the forced line shows that the silent call before it did store the flag.
  KDNGlobVarsUtil::SetIsInLoadProcess(FALSE, TRUE);
  EXPECT_NE(Output().find(" -> TRUE -> FALSE\n"), std::string::npos);
  EXPECT_EQ(KDNGlobVarsUtil::IsInLoadProcess(), FALSE);
}

TEST_F(GlobVarsIdentity, DynamicDialogContexts) {
  // Contexts match exactly: a different case, a trailing blank or an empty string gives FALSE.
  const std::vector<std::pair<const char*, CATBoolean>> Cases = {
      {"AttributeModified", TRUE}, {"ContextAction", TRUE}, {"Duplicate", TRUE},
      {"duplicate", FALSE},        {"", FALSE},             {"Duplicate ", FALSE},
  };
  for (const auto& Case : Cases) EXPECT_EQ(KDNGlobVarsUtil::DynDlgUpdateForContext(Case.first), Case.second) << Case.first;
}

TEST_F(GlobVarsIdentity, ModesAreSwitchedExplicitly) {
  EXPECT_EQ(KDNGlobVarsUtil::GetUseBatchMode(), FALSE);
  KDNGlobVarsUtil::SetUseBatchMode();
  // Batch mode is a flag and not a count, so a single UnSetUseBatchMode ends it even after two
  // calls to set it.
  KDNGlobVarsUtil::SetUseBatchMode();
  EXPECT_EQ(KDNGlobVarsUtil::GetUseBatchMode(), TRUE);
  KDNGlobVarsUtil::UnSetUseBatchMode();
  EXPECT_EQ(KDNGlobVarsUtil::GetUseBatchMode(), FALSE);

  EXPECT_EQ(KDNGlobVarsUtil::GetBatchModeHTForSync(), nullptr);
  // The pointer is only stored and compared in this test, so no real table is needed behind it.
  auto* pTable = reinterpret_cast<CATHashTabKDNHashTableNvSetValue*>(&m_Folder);  // any address: not owned
  KDNGlobVarsUtil::SetBatchModeHTForSync(pTable);
  EXPECT_EQ(KDNGlobVarsUtil::GetBatchModeHTForSync(), pTable);
  // Takes the address back out of the process state, since it points into the fixture, which ends
  // with the test.
  KDNGlobVarsUtil::SetBatchModeHTForSync(nullptr);
}

}  // namespace
