// The part-number checks of the synchronisation over the real structure: a
// product still carrying the CATProduct template's part number takes PDM's
// (per template setting, node type and force flag), and a product whose part
// number is its father's is reported once per call.

#include <unistd.h>

#include <cstdio>

#include "KDNSyncTestFixture.h"
#include "KDNSyncUtil.h"
#include "KDNSyncUtilTestAccess.h"
#include "KDNTraceUtil.h"

namespace sync_partnumbers_test {

using kdn_test::Narrow;
using kdn_test::Outcome;

// ASM with PartA.1 (a CATPart), Sub.1 (a CATProduct) holding PartB.1; parts
// in PDM with no CATIA part number, with "P-NEW" and with "SUB".
class SyncPartNumbers : public SyncTest {
 protected:
  void ShowParts() {
    // (each window root read just before it is shown: showing one ends the
    // action the nodes read before belong to)
    for (const char* pcLine : {"P-NONE (Component, pn=)", "P-NEW (Component, pn=P-NEW)", "P-SUB (Component, pn=SUB)"}) {
      LoadPdm(pcLine);
      ShowInWindow(std::string(pcLine).substr(0, std::string(pcLine).find(' ')));
    }
    BuildCatia("ASM.CATProduct\n"
               "  PartA.1 PART-A.CATPart\n"
               "  Sub.1 SUB.CATProduct\n"
               "    PartB.1 PART-B.CATPart\n");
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
            CATIProduct_var spProduct = std::string(R.pcProduct) == "ASM"       ? m_spRoot
                                        : std::string(R.pcProduct) == "PartB.1" ? Product("Sub.1/PartB.1")
                                                                                : Product(R.pcProduct);
            const std::string Result =
                Outcome(KDNSyncUtilTestAccess::CheckPsnNodePartNumber(Rep(R.pcPdmKey), &spProduct, R.bForce));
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

// Linking a product that still carries the template's part number with its
// PDM part gives it PDM's part number (in a fresh process, as above); the
// link does not force the correction, so a CATPart keeps the template's.
TEST_F(SyncPartNumbers, ALinkCorrectsATemplatePartNumber) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Row {
    const char* pcTemplatePartNumber;
    const char* pcProduct;
    const char* pcExpected;
  } const Rows[] = {{"SUB", "Sub.1", "ok P-NEW"}, {"PART-B", "Sub.1/PartB.1", "ok PART-B"}};
  for (const Row& R : Rows) {
    EXPECT_EXIT(
        {
          m_SchemaXml.Add(std::string("<templateFiles catPrdTemplPartNumber=\"") + R.pcTemplatePartNumber + "\"/>");
          InstallSchema();
          ShowParts();
          CATIProduct_var spProduct = Product(R.pcProduct);
          KDNIRepNode_var spRep = Rep("P-NEW");
          const unsigned char bUseBomStructure = TRUE;
          const unsigned char bIsAuxFile = FALSE;
          const std::string Result = Outcome(KDNSyncUtil::LinkKdnAndPsnNodes(
              nullptr, &spRep, &spProduct, nullptr, nullptr, bUseBomStructure, bIsAuxFile, FALSE));
          const std::string Text = Result + " " + Narrow(spProduct->GetPartNumber());
          std::fprintf(stderr, "got: %s\n", Text.c_str());
          std::fflush(stderr);
          _exit(Text == R.pcExpected && !HasFailure() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << R.pcProduct << ": expected " << R.pcExpected;
  }
}

TEST_F(SyncPartNumbers, InvalidArgumentsFailTheCorrection) {
  ShowParts();
  CATIProduct_var spProduct = Product("Sub.1"), spNull;
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNode", Outcome(KDNSyncUtilTestAccess::CheckPsnNodePartNumber(NULL_var, &spProduct, FALSE)));
  EXPECT_EQ("AssertionFailedERR_1003 pspIProduct != NULL",
            Outcome(KDNSyncUtilTestAccess::CheckPsnNodePartNumber(Rep("P-NEW"), NULL, FALSE)));
  EXPECT_EQ("NoInterfaceERR_1002 *pspIProduct", Outcome(KDNSyncUtilTestAccess::CheckPsnNodePartNumber(Rep("P-NEW"), &spNull, FALSE)));
}

TEST_F(SyncPartNumbers, APartNumberEqualToTheFathersIsReportedOncePerCall) {
  ShowParts();
  const KDNIRepNode_var spRep = Rep("P-SUB");
  const std::string Label = Narrow(KDNTraceUtil::GetNodeString(spRep));
  const CATIProduct_var spPartB1 = Product("Sub.1/PartB.1"), spPartBRef = spPartB1->GetReferenceProduct();
  // PartB.1 below Sub.1 takes SUB's part number.
  spPartBRef->SetPartNumber("SUB");
  ASSERT_EQ("SUB", Narrow(spPartB1->GetPartNumber()));
  EXPECT_EQ("ok", Outcome(KDNSyncUtilTestAccess::CheckParentPartNumber(spPartB1, spRep)));
  EXPECT_EQ("M1:The part number \"SUB\" of \"" + Label + "\" equals the part number of its parent.\n", InfoList());
  EXPECT_EQ("ok", Outcome(KDNSyncUtilTestAccess::CheckParentPartNumber(spPartB1, spRep)));
  EXPECT_EQ(2u, m_pGlobal->m_InfoList.size()) << "one warning per call";
  m_pGlobal->m_InfoList.clear();
  // Without a rep node, for a differing part number and for a root: no warning.
  EXPECT_EQ("ok", Outcome(KDNSyncUtilTestAccess::CheckParentPartNumber(spPartB1, NULL_var)));
  EXPECT_EQ("ok", Outcome(KDNSyncUtilTestAccess::CheckParentPartNumber(Product("PartA.1"), spRep)));
  EXPECT_EQ("ok", Outcome(KDNSyncUtilTestAccess::CheckParentPartNumber(m_spRoot, spRep)));
  EXPECT_EQ("", InfoList());
  // Two empty part numbers are no clash.
  spPartBRef->SetPartNumber("");
  Product("Sub.1")->GetReferenceProduct()->SetPartNumber("");
  EXPECT_EQ("ok", Outcome(KDNSyncUtilTestAccess::CheckParentPartNumber(spPartB1, spRep)));
  EXPECT_EQ("", InfoList());
  EXPECT_EQ("NoInterfaceERR_1002 spIProduct", Outcome(KDNSyncUtilTestAccess::CheckParentPartNumber(NULL_var, spRep)));
}

}  // namespace sync_partnumbers_test
