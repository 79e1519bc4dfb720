// The child structure of a CATIA file object: the child generations the
// parent was saved with against the current ones, and the expand mode of
// the child relations.

#include <gtest/gtest.h>

#include <string>

#include "CATListOfCATUnicodeString.h"
#include "KDNGraphPredsFixture.h"
#include "KDNPdmGraphUtil.h"

namespace kdn_graph_preds {

// F0 (CATProduct) -S1 (mode empty, saved with F1old)-> F1 (P100, version B)
//                 -S2 (mode Current)-> F2
//                 -S3 (mode Released, saved with F3old)-> F3 (version C)
//                 -S4 (no mode entry)-> F4
// F1old: P100, version A. F3old: P300, no version. E0 has no children.
// G0 -S5 (saved with G1old, which has no CATIA part number)-> G1
class GraphChildStructureTest : public GraphPredsTest {
 protected:
  void SetUp() override {
    GraphPredsTest::SetUp();
    // The graph update links the as-saved generations while the session
    // shows them.
    StoreSession({{"ShowCadStrcExpResChildDocGenInfo", "true"}}, false);
    Read(Obj("F0", "CATProduct", {{"CatiaFileName", "f0.CATProduct"}}) +
         Obj("F1", "CATPart", {{"CatiaPartNumber", "P100"}, {"KdnVersion", "B"}}) +
         Obj("F1old", "CATPart", {{"CatiaPartNumber", "P100"}, {"KdnVersion", "A"}}) + Obj("F2", "CATPart") +
         Obj("F3", "CATPart", {{"CatiaPartNumber", "P300"}, {"KdnVersion", "C"}}) +
         Obj("F3old", "CATPart", {{"CatiaPartNumber", "P300"}}) + Obj("F4", "CATPart") + Obj("E0", "CATProduct") +
         Rel("S1", "Doc Structure", "F0", "F1", {{"KdnAsSavedId", "F1old"}, {"KdnExpandMode", ""}}) +
         Rel("S2", "Doc Structure", "F0", "F2", {{"KdnExpandMode", "Current"}}) +
         Rel("S3", "Doc Structure", "F0", "F3", {{"KdnAsSavedId", "F3old"}, {"KdnExpandMode", "Released"}}) +
         Rel("S4", "Doc Structure", "F0", "F4") + Obj("G0", "CATProduct") + Obj("G1", "CATPart") +
         Obj("G1old", "CATPart", {{"KdnVersion", "A"}}) +
         Rel("S5", "Doc Structure", "G0", "G1", {{"KdnAsSavedId", "G1old"}}));
  }
  std::string AsSaved(const char* pcFile, bool bWithInfo) {
    CATListValCATBaseUnknown_var Rels, Current, Saved;
    CATListValCATUnicodeString Infos;
    Rels.Append(CATBaseUnknown_var(N("E0")));  // emptied first
    Infos.Append("old");
    const HRESULT hr = KDNPdmGraphUtil::GetChildAsSavedNodeGenInfo(O(pcFile), &Rels, &Current, &Saved,
                                                                   bWithInfo ? &Infos : nullptr, TRUE);
    return Out(hr) + " " + kdn_model_test::Keys(Rels) + " / " + kdn_model_test::Keys(Current) + " / " +
           kdn_model_test::Keys(Saved) + (bWithInfo ? " / " + kdn_test::Join(Infos) : "");
  }
  std::string Mode(const char* pcFile) {
    CATUnicodeString usMode = "untouched";
    const HRESULT hr = KDNPdmGraphUtil::GetChildRelExpandMode(O(pcFile), &usMode);
    return Out(hr) + " '" + usMode.ConvertToChar() + "'";
  }
};

TEST_F(GraphChildStructureTest, AsSavedAndCurrentChildren) {
  EXPECT_EQ(
      "ok S1|S3 / F1|F3 / F1old|F3old / UpdateRelToCurrent (P100: A -> B)|UpdateRelToCurrent (P300:  -> C)",
      AsSaved("F0", true));
  EXPECT_EQ("ok S1|S3 / F1|F3 / F1old|F3old", AsSaved("F0", false));
  EXPECT_EQ("ok  /  /  / ", AsSaved("E0", true));

  // An as-saved child without CATIA part number fails the info texts only.
  EXPECT_EQ(0u, AsSaved("G0", true).find("HResultFailedERR_1001 KDNInfoUtil::GetCatiaPartNumberFromPdm"));
  EXPECT_EQ("ok S5 / G1 / G1old", AsSaved("G0", false));

  // Arguments.
  CATListValCATBaseUnknown_var L1, L2, L3;
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmObjNodeOnFileObj",
            Out(KDNPdmGraphUtil::GetChildAsSavedNodeGenInfo(KDNIPdmObjNode_var(), &L1, &L2, &L3, nullptr, FALSE)));
  EXPECT_EQ("AssertionFailedERR_1003 pCurrentChildPdmObjs != NULL",
            Out(KDNPdmGraphUtil::GetChildAsSavedNodeGenInfo(O("F0"), &L1, nullptr, &L3, nullptr, FALSE)));
}

// The first non-empty mode in relation order wins; a relation without the
// entry is skipped, one that disagrees is only traced.
TEST_F(GraphChildStructureTest, ChildRelationExpandMode) {
  EXPECT_EQ("ok 'Current'", Mode("F0"));
  EXPECT_EQ("ok ''", Mode("E0"));
  EXPECT_EQ("ok ''", Mode("F1"));
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmObjNodeOnFileObj",
            Out(KDNPdmGraphUtil::GetChildRelExpandMode(KDNIPdmObjNode_var(), nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 pusExpandMode != NULL",
            Out(KDNPdmGraphUtil::GetChildRelExpandMode(O("F0"), nullptr)));
}

// When the children of a file were read more than once, only the child
// relations of the latest read count: an older relation neither gives the
// mode nor an as-saved child.
TEST_F(GraphChildStructureTest, OnlyTheChildRelationsOfTheLatestReadCount) {
  Read(Obj("H0", "CATProduct") + Obj("H1", "CATPart", {{"CatiaPartNumber", "P600"}, {"KdnVersion", "B"}}) +
       Obj("H1old", "CATPart", {{"CatiaPartNumber", "P600"}, {"KdnVersion", "A"}}) +
       Rel("S6", "Doc Structure", "H0", "H1", {{"KdnAsSavedId", "H1old"}, {"KdnExpandMode", "Current"}}));
  EXPECT_EQ("ok 'Current'", Mode("H0"));
  EXPECT_EQ("ok S6 / H1 / H1old / UpdateRelToCurrent (P600: A -> B)", AsSaved("H0", true));

  Read(Obj("H0", "CATProduct") + Obj("H2", "CATPart", {{"CatiaPartNumber", "P700"}}) +
       Obj("H2old", "CATPart", {{"CatiaPartNumber", "P700"}, {"KdnVersion", "A"}}) +
       Rel("S7", "Doc Structure", "H0", "H2", {{"KdnAsSavedId", "H2old"}, {"KdnExpandMode", "Released"}}));
  EXPECT_EQ("ok 'Released'", Mode("H0"));
  // A current child without version shows an empty one.
  EXPECT_EQ("ok S7 / H2 / H2old / UpdateRelToCurrent (P700: A -> )", AsSaved("H0", true));
}

// The child structure is a file structure also in BOM mode; a session
// without a document-structure class has none.
TEST_F(GraphChildStructureTest, SessionSettings) {
  StoreSession({}, true);
  EXPECT_EQ("ok 'Current'", Mode("F0"));
  EXPECT_EQ(0u, AsSaved("F0", false).find("ok S1|S3"));
  StoreSession({{"CatiaDocStructRelType", ""}}, false);
  EXPECT_EQ("fail 'untouched'", Mode("F0"));
  EXPECT_EQ(0u, AsSaved("F0", true).find("HResultFailedERR_1001 KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName"));
}

}  // namespace kdn_graph_preds
