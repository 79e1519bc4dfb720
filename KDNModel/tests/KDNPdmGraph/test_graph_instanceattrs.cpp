// The instance attributes of structure relations (parent part number and
// instance names) and the part-to-part relation of an instance in a list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATError.h"
#include "CATIProduct.h"
#include "KDNGraphPredsFixture.h"
#include "KDNLoadManager.h"
#include "KDNPdmGraphUtil.h"

namespace kdn_graph_preds {

// P (PN-P) -R1 (C.1)-> C1, -R2 (empty name)-> C2, -R3 (no name entry)-> C3,
//          -R4 (multi-quantity M.1, <empty>, M.3; base M)-> C4, -R6 (C.1)-> C6
// X (no part number) -R5 (C.1)-> C5;  Q (pn-P) -R7 (C.1)-> C7
// P -S1 "Doc Structure" (C.1)-> D1;  D2: a CATPart file with part number PN-D
class GraphInstanceAttrsTest : public GraphPredsTest {
 protected:
  void SetUp() override {
    GraphPredsTest::SetUp();
    std::string Body = Obj("P", "Assembly", {{"CatiaPartNumber", "PN-P"}}) + Obj("X", "Assembly") +
                       Obj("Q", "Assembly", {{"CatiaPartNumber", "pn-P"}}) + Obj("D1", "CATPart") +
                       Obj("D2", "CATPart", {{"CatiaPartNumber", "PN-D"}});
    for (const char* pcChild : {"C1", "C2", "C3", "C4", "C5", "C6", "C7"}) Body += Obj(pcChild, "Component");
    Body += Rel("R1", "Part BOM", "P", "C1", {{"CatiaInstanceName", "C.1"}}) +
            Rel("R2", "Part BOM", "P", "C2", {{"CatiaInstanceName", ""}}) + Rel("R3", "Part BOM", "P", "C3") +
            Rel("R4", "Part BOM", "P", "C4",
                {{"CatiaInstanceName", "M"}, {"CatiaInstanceNames", "{M.1}{}{M.3}"}, {"CatiaMatrixIndices", "{1}{2}{3}"}}) +
            Rel("R5", "Part BOM", "X", "C5", {{"CatiaInstanceName", "C.1"}}) +
            Rel("R6", "Part BOM", "P", "C6", {{"CatiaInstanceName", "C.1"}}) +
            Rel("R7", "Part BOM", "Q", "C7", {{"CatiaInstanceName", "C.1"}}) +
            Rel("S1", "Doc Structure", "P", "D1", {{"CatiaInstanceName", "C.1"}});
    Read(Body);
  }
};

TEST_F(GraphInstanceAttrsTest, ParentPartNumberAndInstanceNames) {
  struct Row {
    const char* pcRelation;  // null: no relation
    const char* pcSingle;    // outcome, part number, name of the single form
    const char* pcList;      // outcome, part number, names of the list form
  } Rows[] = {
      {"R1", "ok PN-P C.1", "ok PN-P C.1"},
      {"R2", "ok PN-P ", "ok PN-P "},
      // What PDM lacks is named: the relation's instance name, the parent's
      // part number.
      {"R3", "KDNMessageUtil.RelationInstanceNameMissing_1760 R3 PN-P -",
       "KDNMessageUtil.RelationInstanceNameMissing_1760 R3 PN-P "},
      {"R4", "ok PN-P M", "ok PN-P M.1|M#2|M.3"},
      {"R5", "KDNMessageUtil.PartWithoutCatiaPartNumber_1762 Assembly - -",
       "KDNMessageUtil.PartWithoutCatiaPartNumber_1762 Assembly - old"},
      {"S1", "ok PN-P C.1", "ok PN-P C.1"},
      {nullptr, "NoInterfaceERR_1002 spIPdmRelNodeOnStructureRelation - -",
       "NoInterfaceERR_1002 spIPdmRelNodeOnStructureRelation - old"},
  };
  for (const Row& r : Rows) {
    const KDNIPdmRelNode_var spRel = r.pcRelation ? R(r.pcRelation) : KDNIPdmRelNode_var();
    CATUnicodeString usPartNumber = "-", usName = "-";
    HRESULT hr = KDNPdmGraphUtil::GetInstanceAttributes(spRel, &usPartNumber, &usName);
    EXPECT_EQ(r.pcSingle, Out(hr) + " " + usPartNumber.ConvertToChar() + " " + usName.ConvertToChar())
        << (r.pcRelation ? r.pcRelation : "null");
    CATListValCATUnicodeString Names;
    Names.Append("old");
    usPartNumber = "-";
    hr = KDNPdmGraphUtil::GetInstanceAttributes(spRel, &usPartNumber, &Names);
    EXPECT_EQ(r.pcList, Out(hr) + " " + usPartNumber.ConvertToChar() + " " + kdn_test::Join(Names))
        << (r.pcRelation ? r.pcRelation : "null");
  }
  CATUnicodeString usPartNumber;
  EXPECT_EQ("AssertionFailedERR_1003 pusInstanceName != NULL",
            Out(KDNPdmGraphUtil::GetInstanceAttributes(R("R1"), &usPartNumber, static_cast<CATUnicodeString*>(nullptr))));
  EXPECT_EQ("AssertionFailedERR_1003 pInstanceNames != NULL",
            Out(KDNPdmGraphUtil::GetInstanceAttributes(R("R1"), &usPartNumber,
                                                       static_cast<CATListValCATUnicodeString*>(nullptr))));
}

// The first part-to-part relation of the list with the wanted parent part
// number and instance name (exact); E_FAIL without error, the output
// untouched, when none fits.
TEST_F(GraphInstanceAttrsTest, FittingPartToPartRelation) {
  struct Row {
    const char* pcCase;
    std::vector<const char*> Relations;
    const char *pcPartNumber, *pcName;
    const char* pcExpected;  // outcome and the relation found ("-": untouched)
  } Rows[] = {
      {"document structure skipped", {"S1", "R1"}, "PN-P", "C.1", "ok R1"},
      {"first of two fitting", {"R6", "R1"}, "PN-P", "C.1", "ok R6"},
      {"empty name", {"R1", "R2"}, "PN-P", "", "ok R2"},
      {"part number differing in case", {"R1", "R7"}, "pn-P", "C.1", "ok R7"},
      {"none fits", {"R1", "R6"}, "PN-P", "c.1", "fail -"},
      {"empty list", {}, "PN-P", "C.1", "fail -"},
      {"an object in the list", {"R2", "P", "R1"}, "PN-P", "C.1", "NoInterfaceERR_1002 spIPdmRelNode -"},
      {"parent without part number", {"R5", "R1"}, "PN-P", "C.1",
       "KDNMessageUtil.PartWithoutCatiaPartNumber_1762 Assembly -"},
      {"fitting before an unreadable one", {"R1", "R3"}, "PN-P", "C.1", "ok R1"},
  };
  for (const Row& r : Rows) {
    KDNIPdmRelNode_var spFound;
    const HRESULT hr =
        KDNPdmGraphUtil::GetFittingPartToPartRelationFromList(List(r.Relations), r.pcPartNumber, r.pcName, &spFound);
    EXPECT_EQ(r.pcExpected, Out(hr) + " " + (!spFound ? "-" : kdn_model_test::KeyOf(spFound))) << r.pcCase;
  }
  // Outside BOM mode no relation is part-to-part.
  StoreSession({}, false);
  KDNIPdmRelNode_var spFound;
  EXPECT_EQ("fail", Out(KDNPdmGraphUtil::GetFittingPartToPartRelationFromList(List({"R1"}), "PN-P", "C.1", &spFound)));
  EXPECT_EQ("AssertionFailedERR_1003 pspIPdmRelNodeOnPartToPartRelation != NULL",
            Out(KDNPdmGraphUtil::GetFittingPartToPartRelationFromList(List({"R1"}), "PN-P", "C.1", nullptr)));
}

// A relation registered without its product is keyed by the parent's part
// number and each instance name it carries; a relation without a name entry
// gets no link.
TEST_F(GraphInstanceAttrsTest, TheLoadRegistryKeysEachInstanceOfARelationWithoutItsProduct) {
  g_KDNLoadManager.Init();
  EXPECT_EQ("ok", Out(g_KDNLoadManager.AddStructurePdmRelation(R("R4"), CATIProduct_var())));
  EXPECT_EQ("ok", Out(g_KDNLoadManager.AddStructurePdmRelation(R("R1"), CATIProduct_var())));
  EXPECT_NE("ok", Out(g_KDNLoadManager.AddStructurePdmRelation(R("R3"), CATIProduct_var())));
  const struct {
    const char* pcInstanceInfo;
    const char* pcExpected;
  } Rows[] = {{"PN-P/M.1", "R4"}, {"PN-P/M#2", "R4"}, {"PN-P/M.3", "R4"}, {"PN-P/M", "-"},
              {"PN-P/C.1", "R1"}, {"PN-P/", "-"}};
  for (const auto& r : Rows) {
    KDNIPdmRelNode_var spFound;
    const HRESULT hr = g_KDNLoadManager.GetPdmRelationForInstance(CATUnicodeString(r.pcInstanceInfo), &spFound);
    CATError::CATCleanLastError();
    EXPECT_EQ(r.pcExpected, FAILED(hr) || !spFound ? std::string("-") : kdn_model_test::KeyOf(spFound))
        << r.pcInstanceInfo;
  }
  g_KDNLoadManager.Init();
}

// Only a part with a CATIA part number is registered under it; a file
// object carrying a part number is not.
TEST_F(GraphInstanceAttrsTest, TheLoadRegistryTakesOnlyPartsWithAPartNumber) {
  g_KDNLoadManager.Init();
  const struct {
    const char* pcNode;
    const char* pcOutcome;
  } Rows[] = {{"P", "ok"}, {"X", "fail"}, {"D1", "fail"}, {"D2", "fail"}, {"R1", "fail"}};
  for (const auto& r : Rows)
    EXPECT_EQ(r.pcOutcome, Out(g_KDNLoadManager.AddPartPdmItem(KDNIPdmNode_var(N(r.pcNode))))) << r.pcNode;
  KDNIPdmNode_var spPart;
  EXPECT_EQ("ok", Out(g_KDNLoadManager.GetPdmPartForPartNumber("PN-P", &spPart)));
  EXPECT_EQ("P", !spPart ? std::string("-") : kdn_model_test::KeyOf(spPart));
  spPart = NULL_var;
  EXPECT_NE("ok", Out(g_KDNLoadManager.GetPdmPartForPartNumber("PN-D", &spPart))) << "a file is no part";
  EXPECT_TRUE(!spPart);
  g_KDNLoadManager.Init();
}

}  // namespace kdn_graph_preds
