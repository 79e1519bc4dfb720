// The part-number checks of the synchronisation over the real structure: a
// product still carrying the CATProduct template's part number takes PDM's
// (per template setting, node type and force flag), and a product whose part
// number is its father's is reported once per call.

#include <unistd.h>

#include <cstdio>

#include "KDNSyncBTestHelper.h"
#include "KDNSyncUtil.h"
#include "KDNTraceUtil.h"

namespace sync_partnumbers_test {

using kdn_sync_b_test::Obj;
using kdn_test::Narrow;
using kdn_test::Outcome;

class SyncPartNumbers : public kdn_sync_b_test::SyncBTest {
 protected:
  void ShowParts() {
    Show(Obj("P-NONE", "Component", {}) + Obj("P-NEW", "Component", {{"CatiaPartNumber", "P-NEW"}}) +
             Obj("P-SUB", "Component", {{"CatiaPartNumber", "SUB"}}),
         {"P-NONE"}, "P-NONE", {});
    Show("", {"P-NEW"}, "P-NEW", {});
    Show("", {"P-SUB"}, "P-SUB", {});
  }
};

// The template part number is read once per process: each setting is tried in
// a fresh process, whose result lines are compared there.
TEST_F(SyncPartNumbers, TemplatePartNumbersAreCorrectedAsTheSettingSays) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Row {
    const char* pcProduct;  // instance name below ASM, or "ASM" for the root
    const char* pcPdmKey;
    unsigned char bForce;
  };
  struct Setting {
    const char* pcTemplatePartNumber;  // null: no templateFiles element
    std::vector<Row> Rows;
    const char* pcExpected;  // one "<product>: <part number after the check>" per row
  } Settings[] = {
      // no template part number: nothing is corrected, not even forced
      {nullptr, {{"Sub.1", "P-NEW", FALSE}, {"PartA.1", "P-NEW", TRUE}}, "Sub.1: SUB|PartA.1: PART-A|"},
      // a CATProduct with the template's part number takes PDM's; one with
      // another keeps it; a PDM node without part number, or PDM's equal to
      // it, changes nothing
      {"SUB",
       {{"Sub.1", "P-NONE", FALSE}, {"Sub.1", "P-SUB", FALSE}, {"ASM", "P-NEW", FALSE}, {"Sub.1", "P-NEW", FALSE}},
       "Sub.1: SUB|Sub.1: SUB|ASM: ASM|Sub.1: P-NEW|"},
      // "*": every CATProduct differing from PDM; a CATPart only when forced
      {"*", {{"PartA.1", "P-NEW", FALSE}, {"ASM", "P-NEW", FALSE}, {"PartA.1", "P-SUB", TRUE}},
       "PartA.1: PART-A|ASM: P-NEW|PartA.1: SUB|"},
      // a forced CATPart still carrying the template part number
      {"PART-B", {{"PartB.1", "P-NEW", FALSE}, {"PartB.1", "P-NEW", TRUE}}, "PartB.1: PART-B|PartB.1: P-NEW|"},
  };
  for (const Setting& S : Settings) {
    EXPECT_EXIT(
        {
          if (S.pcTemplatePartNumber) {
            m_SchemaXml.Add(std::string("<templateFiles catPrdTemplPartNumber=\"") + S.pcTemplatePartNumber + "\"/>");
            InstallSchema();
          }
          ShowParts();
          std::string Text;
          for (const Row& R : S.Rows) {
            CATIProduct_var spProduct = std::string(R.pcProduct) == "ASM"     ? m_S.spRoot
                                        : std::string(R.pcProduct) == "PartB.1" ? m_S.spPartB1
                                                                                : kdn_psn_fixture::PsnChildNamed(m_S.spRoot, R.pcProduct);
            const std::string Result =
                Outcome(KDNSyncUtil::CheckPsnNodePartNumber(Rep(R.pcPdmKey), &spProduct, R.bForce));
            Text += std::string(R.pcProduct) + ": " + (Result == "ok" ? Narrow(spProduct->GetPartNumber()) : Result) + "|";
          }
          std::fprintf(stderr, "got: %s\n", Text.c_str());
          std::fflush(stderr);
          _exit(Text == S.pcExpected && !HasFailure() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << (S.pcTemplatePartNumber ? S.pcTemplatePartNumber : "(none)") << ": expected " << S.pcExpected;
  }
}

TEST_F(SyncPartNumbers, InvalidArgumentsFailTheCorrection) {
  ShowParts();
  CATIProduct_var spProduct = m_S.spSub1, spNull;
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNode", Outcome(KDNSyncUtil::CheckPsnNodePartNumber(NULL_var, &spProduct, FALSE)));
  EXPECT_EQ("AssertionFailedERR_1003 pspIProduct != NULL",
            Outcome(KDNSyncUtil::CheckPsnNodePartNumber(Rep("P-NEW"), NULL, FALSE)));
  EXPECT_EQ("NoInterfaceERR_1002 *pspIProduct", Outcome(KDNSyncUtil::CheckPsnNodePartNumber(Rep("P-NEW"), &spNull, FALSE)));
}

TEST_F(SyncPartNumbers, APartNumberEqualToTheFathersIsReportedOncePerCall) {
  ShowParts();
  const KDNIRepNode_var spRep = Rep("P-SUB");
  const std::string Label = Narrow(KDNTraceUtil::GetNodeString(spRep));
  // PartB.1 below Sub.1 takes SUB's part number.
  m_S.spPartBRef->SetPartNumber("SUB");
  ASSERT_EQ("SUB", Narrow(m_S.spPartB1->GetPartNumber()));
  EXPECT_EQ("ok", Outcome(KDNSyncUtil::CheckParentPartNumber(m_S.spPartB1, spRep)));
  EXPECT_EQ("M1:The part number \"SUB\" equals that of its parent \"" + Label + "\".", TakeInfoList());
  EXPECT_EQ("ok", Outcome(KDNSyncUtil::CheckParentPartNumber(m_S.spPartB1, spRep)));
  EXPECT_NE("", TakeInfoList()) << "one warning per call";
  // Without a rep node, for a differing part number and for a root: no warning.
  EXPECT_EQ("ok", Outcome(KDNSyncUtil::CheckParentPartNumber(m_S.spPartB1, NULL_var)));
  EXPECT_EQ("ok", Outcome(KDNSyncUtil::CheckParentPartNumber(m_S.spPartA1, spRep)));
  EXPECT_EQ("ok", Outcome(KDNSyncUtil::CheckParentPartNumber(m_S.spRoot, spRep)));
  EXPECT_EQ("", TakeInfoList());
  // Two empty part numbers are no clash.
  m_S.spPartBRef->SetPartNumber("");
  m_S.spSubRef->SetPartNumber("");
  EXPECT_EQ("ok", Outcome(KDNSyncUtil::CheckParentPartNumber(m_S.spPartB1, spRep)));
  EXPECT_EQ("", TakeInfoList());
  EXPECT_EQ("NoInterfaceERR_1002 spIProduct", Outcome(KDNSyncUtil::CheckParentPartNumber(NULL_var, spRep)));
}

}  // namespace sync_partnumbers_test
