// The expand mode of an answer's relations against the relations the session
// holds: recorded on every relation, refused when a relation switches to
// another child while the old child's CATIA file is open; and the refusal
// reaching the caller of an expansion with the graph untouched.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CATDocument.h"
#include "KDNExpandUtil.h"
#include "KDNGraphExpandTestFixture.h"
#include "KDNXmlUtil.h"

namespace kdn_graph_expand_mode_test {

namespace E = kdn_graph_expand_test;
using kdn_test::ErrorKey;
using kdn_test::Outcome;

class GraphExpandModeTest : public E::GraphExpandTest {
 protected:
  void SetUp() override {
    E::GraphExpandTest::SetUp();
  }
  // The session's structure: P1 -R1-> C1 (expanded in iOldMode, "" for no
  // entry), and C1's successor C2; iChildClass makes C1 a CATIA file or not.
  void SessionStructure(const std::string& iOldMode, const std::string& iRelClass = "CAD Structure",
                        const std::string& iChildClass = "CATPart") {
    E::Entries RelInfo;
    if (!iOldMode.empty()) RelInfo.push_back({"KdnExpandMode", iOldMode});
    Seed(E::Obj("P1", "CATProduct", {{"CatiaPartNumber", "PN-1"}}) +
         E::Obj("C1", iChildClass, {{"CatiaFileName", "c1.CATPart"}}) +
         E::Obj("C2", "CATPart", {{"CatiaFileName", "c2.CATPart"}}) + E::Rel("R1", "P1", "C1", iRelClass, RelInfo));
  }
  // Checks the answer's relations in the mode; *pModes receives the mode
  // recorded on each ("-" for none), in order.
  HRESULT Check(const std::string& iMode, const std::string& iAnswerBody, std::string* pModes) {
    CATIDOMDocument_var spAnswer = kdn_test::ParseDocument(E::Response("expand", iAnswerBody).c_str());
    CATListValCATBaseUnknown_var Known = kdn_test::ObjectList({CATBaseUnknown_var(Registered("P1"))});
    CATListValCATBaseUnknown_var Objects, Relations;
    EXPECT_EQ("ok", Outcome(KDNXmlUtil::GetNodesFromPdmResponse(Known, spAnswer, &Objects, &Relations)));
    const HRESULT hr = KDNExpandUtil::CheckAllRelationsExpandMode(iMode.c_str(), Relations);
    pModes->clear();
    for (int i = 1; i <= Relations.Size(); i++) {
      CATUnicodeString usMode;
      CATBoolean bExists = FALSE;
      const KDNIPdmNode_var spIPdmNode(Relations[i]);
      const bool bRead = SUCCEEDED(spIPdmNode->GetKdnInfoAttr("KdnExpandMode", &usMode, FALSE, &bExists, TRUE));
      *pModes += std::string(i > 1 ? " " : "") + (bRead && bExists ? usMode.ConvertToStdString() : "-");
    }
    // The temporary relations leave the session's nodes as they were.
    for (int i = 1; i <= Relations.Size(); i++) KDNINodeRelations_var(Relations[i])->RemoveAllRels(nullptr);
    return hr;
  }
};

// One session relation and one answer relation of the same key, row by row.
TEST_F(GraphExpandModeTest, EveryRelationGetsTheModeUnlessAnOpenChildWouldSwitch) {
  const std::string ToC1 = E::Obj("C1", "CATPart") + E::Rel("R1", "P1", "C1");
  const std::string ToC2 = E::Obj("C2", "CATPart") + E::Rel("R1", "P1", "C2");
  struct Row {
    const char* pcName;
    bool bInSession;
    const char* pcOldMode;
    const char* pcChildClass;
    bool bBom;
    bool bOpen;
    const char* pcRelClass;
    std::string Answer;
    const char* pcMode;
    const char* pcOutcome;  // "ok" or the error key and first parameter
    const char* pcModes;
  } Rows[] = {
      {"a relation new to the session", false, "", "CATPart", false, true, "CAD Structure", ToC2, "Current", "ok",
       "Current"},
      {"no mode and no entry are both AsSaved", true, "", "CATPart", false, true, "CAD Structure", ToC2, "", "ok",
       "AsSaved"},
      {"another mode, the same child", true, "Current", "CATPart", false, true, "CAD Structure", ToC1, "AsSaved", "ok",
       "AsSaved"},
      {"another child that is no CATIA file", true, "Current", "Document", false, true, "CAD Structure", ToC2,
       "AsSaved", "ok", "AsSaved"},
      {"another child whose document is not open", true, "Current", "CATPart", false, false, "CAD Structure", ToC2,
       "AsSaved", "ok", "AsSaved"},
      {"another child whose document is open", true, "Current", "CATPart", false, true, "CAD Structure",
       ToC2 + E::Obj("C3", "CATPart") + E::Rel("R3", "P1", "C3"), "AsSaved",
       "KDNMessageUtil.ExpandedNodeExistsInSession_1174 PN-1", "- -"},
      {"without BOM another class is not compared", true, "Current", "CATPart", false, true, "Part BOM",
       E::Obj("C2", "CATPart") + E::Rel("R1", "P1", "C2", "Part BOM"), "AsSaved", "ok", "AsSaved"},
      {"with BOM every class is compared", true, "Current", "CATPart", true, true, "Part BOM",
       E::Obj("C2", "CATPart") + E::Rel("R1", "P1", "C2", "Part BOM"), "AsSaved",
       "KDNMessageUtil.ExpandedNodeExistsInSession_1174 PN-1", "-"},
      {"a relation sent without KdnInfo gets one", false, "", "CATPart", false, true, "CAD Structure",
       E::Obj("C2", "CATPart") + E::Rel("R1", "P1", "C2", "CAD Structure", {}, false), "Released", "ok", "Released"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    ASSERT_EQ(S_OK, m_spCont->Cleanup());
    Session({{"UseBomPartStructure", r.bBom ? "true" : "false"}});
    if (r.bInSession)
      SessionStructure(r.pcOldMode, r.pcRelClass, r.pcChildClass);
    else
      Seed(E::Obj("P1", "CATProduct", {{"CatiaPartNumber", "PN-1"}}));
    CloseDocuments();
    if (r.bOpen) OpenDocument("c1.CATPart");
    std::string Modes;
    const HRESULT hr = Check(r.pcMode, r.Answer, &Modes);
    // The warning's second parameter: the mode the session's relation was
    // expanded in.
    if (FAILED(hr)) { EXPECT_EQ(r.pcOldMode, kdn_test::ErrorParameter(hr, 2)); }
    EXPECT_EQ(r.pcOutcome, Outcome(hr));
    EXPECT_EQ(r.pcModes, Modes);
    CheckInvariants(r.pcName, r.pcRelClass);
  }
}

// An empty list fetches only what every call needs: without BOM the
// session must name a file-to-file relation class. A structure root without
// CATIA part number cannot be reported and fails.
TEST_F(GraphExpandModeTest, WhatTheCheckNeedsOfTheSession) {
  const CATListValCATBaseUnknown_var None;
  EXPECT_EQ("ok", Outcome(KDNExpandUtil::CheckAllRelationsExpandMode("", None)));
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CATPartType", "CATPart"}}));  // no structure relation class
  EXPECT_NE("ok", Outcome(KDNExpandUtil::CheckAllRelationsExpandMode("", None)));
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}}));
  EXPECT_EQ("ok", Outcome(KDNExpandUtil::CheckAllRelationsExpandMode("", None)));

  Session({});
  Seed(E::Obj("P1", "CATProduct") + E::Obj("C1", "CATPart", {{"CatiaFileName", "c1.CATPart"}}) +
       E::Rel("R1", "P1", "C1", "CAD Structure", {{"KdnExpandMode", "Current"}}));
  OpenDocument("c1.CATPart");
  std::string Modes;
  EXPECT_EQ("HResultFailedERR_1001 KDNInfoUtil::GetCatiaPartNumberFromPdm",
            Outcome(Check("AsSaved", E::Obj("C2", "CATPart") + E::Rel("R1", "P1", "C2"), &Modes)));

  // An empty part number entry is no part number either.
  ASSERT_EQ(S_OK, m_spCont->Cleanup());
  Session({});
  Seed(E::Obj("P1", "CATProduct", {{"CatiaPartNumber", ""}}) +
       E::Obj("C1", "CATPart", {{"CatiaFileName", "c1.CATPart"}}) +
       E::Rel("R1", "P1", "C1", "CAD Structure", {{"KdnExpandMode", "Current"}}));
  CloseDocuments();
  OpenDocument("c1.CATPart");
  EXPECT_EQ("HResultFailedERR_1001 KDNInfoUtil::GetCatiaPartNumberFromPdm",
            Outcome(Check("AsSaved", E::Obj("C2", "CATPart") + E::Rel("R1", "P1", "C2"), &Modes)));
}

// Through an expansion: the refusal reaches the caller as the warning, and
// neither the graph nor the caller's lists change.
TEST_F(GraphExpandModeTest, ARefusedExpansionLeavesTheGraphAsItWas) {
  SessionStructure("Current");
  OpenDocument("c1.CATPart");
  Answer("Expand", "expand", E::Obj("C2", "CATPart") + E::Rel("R1", "P1", "C2"));
  const std::string Before = Snapshot();
  CATListValCATBaseUnknown_var Relations, Objects = kdn_test::ObjectList({CATBaseUnknown_var(Registered("C2"))});
  const KDNExpDlgRelExpandInfo Record(Relation("CAD Structure"), TRUE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
  const HRESULT hr = KDNExpandUtil::ExpandRelationOnNode(ObjNode("P1"), Record, &Relations, &Objects, FALSE);
  EXPECT_EQ("KDNMessageUtil.ExpandedNodeExistsInSession_1174", ErrorKey(hr));
  EXPECT_EQ(Before, Snapshot());
  EXPECT_EQ("C2", E::KeysOf(Objects));
  EXPECT_EQ("C1", RightOf("R1"));
  CheckInvariants("after the refusal");

  // The document closed: the relation switches to the new child, recorded
  // as expanded "AsSaved".
  CloseDocuments();
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandRelationOnNode(ObjNode("P1"), Record, &Relations, &Objects, FALSE)));
  EXPECT_EQ("C2", RightOf("R1"));
  EXPECT_EQ("AsSaved", Entry("R1", "KdnExpandMode"));
  CheckInvariants("after the switch");
}

}  // namespace kdn_graph_expand_mode_test
