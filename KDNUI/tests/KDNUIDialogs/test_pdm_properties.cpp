// The PDM properties of a tree node: the main frame's frames by node kind and
// session, the frames in properties and update-item mode, what counts as a
// change, the update-item request through the PDM peer and the session's
// graph after it, the frame that is done ended by its owner, failures shown
// to the user, and the dialog's title, OK and Cancel.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "KDNPdmPropertiesDialog.h"
#include "KDNSchemaUtil.h"
#include "KDNPdmPropertiesFrame.h"
#include "KDNPdmPropertiesMainFrame.h"
#include "KDNLoadManager.h"
#include "CATDlgNotifyDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATIDocRoots.h"
#include "CATIProduct.h"
#include "CATPathElement.h"
#include "CATCSO.h"
#include "KDNContextProcess.h"
#include "KDNIPsnNode.h"
#include "KDNPdmPeerSql.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmPropertiesTestFixture.h"
#include "KDNInfoListDialog.h"
#include "KDNIGlobal.h"
#include "KDNInfoListGlobal.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNQueryExpandDialog.h"

namespace pdm_properties_test {

using kdn_pdmprops_test::PdmPropertiesTest;
using kdn_response_xml::AttrXml;
using kdn_test::Narrow;
using kdn_test::Outcome;

// Which frames the main frame builds for a tree node, where they stand and
// which form each shows: an object alone; an object reached through a
// relation while relations are hidden (with and without the relation); the
// relation node itself.
TEST_F(PdmPropertiesTest, TheMainFrameBuildsOneFramePerPdmItemOfTheSelectedTreeNode) {
  Seed(Part("P1", "Frame") + Part("C1", "Fork") + Bom("R1", "P1", "C1", "2"));
  KDNIRepNode_var spRoot, spRel, spObj;
  ASSERT_NO_FATAL_FAILURE(Tree("P1", &spRoot, &spRel, &spObj));
  ASSERT_TRUE(!!spObj);

  struct Row {
    const char* name;
    KDNIRepNode_var node;
    bool showRelations;
    unsigned char withoutRelation;
    const char* obj;  // the object frame's form value of pp_name, or "-" for none
    const char* rel;  // the relation frame's pp_qty, or "-"
  } Rows[] = {
      {"object root", spRoot, false, FALSE, "Frame", "-"},
      {"object below a hidden relation", spObj, false, FALSE, "Fork", "2"},
      {"... without the relation", spObj, false, TRUE, "Fork", "-"},
      {"object while relations are shown", spObj, true, FALSE, "Fork", "-"},
      {"the relation node", spRel, true, FALSE, "-", "2"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    KDNGlobVarsUtil::SetShowRelations(r.showRelations ? TRUE : FALSE);
    KDNPdmPropertiesMainFrame* pMain = MainFrame();
    ASSERT_EQ("ok", Outcome(pMain->Build(FALSE, r.node, CATListValCATUnicodeString(), "", r.withoutRelation)));
    KDNPdmPropertiesFrame* pObj = pMain->GetPdmObjFrame();
    KDNPdmPropertiesFrame* pRel = pMain->GetPdmRelFrame();
    EXPECT_EQ(r.obj, pObj ? Shown(pObj, "pp_name") : "-");
    EXPECT_EQ(r.rel, pRel ? Shown(pRel, "pp_qty") : "-");
    if (pObj) EXPECT_EQ(0, pObj->GetGridConstraints().column);
    if (pRel) EXPECT_EQ(1, pRel->GetGridConstraints().column) << "also without an object frame";
    if (pObj) EXPECT_FALSE(pObj->GetUpdateItem());
    EXPECT_FALSE(pMain->GetPartRelFrame() || pMain->GetPartObjFrame() || pMain->GetFileObjFrame());
    pMain->RequestDelayedDestruction();
    RunLoop();
  }
  KDNGlobVarsUtil::SetShowRelations(TRUE);
}

// The attributes the caller leaves editable concern the object only: the
// relation's frame keeps all of its own editable.
TEST_F(PdmPropertiesTest, TheEditableAttributesOfTheCallerLimitTheObjectFrameOnly) {
  Seed(Part("P1", "Frame") + Part("C1", "Fork") + Bom("R1", "P1", "C1", "2"));
  KDNIRepNode_var spRoot, spRel, spObj;
  ASSERT_NO_FATAL_FAILURE(Tree("P1", &spRoot, &spRel, &spObj));
  KDNGlobVarsUtil::SetShowRelations(FALSE);
  CATListValCATUnicodeString Editable;
  Editable.Append("pp_rev");
  KDNPdmPropertiesMainFrame* pMain = MainFrame();
  ASSERT_EQ("ok", Outcome(pMain->Build(TRUE, spObj, Editable, "", FALSE)));
  ASSERT_TRUE(pMain->GetPdmObjFrame() && pMain->GetPdmRelFrame());
  EXPECT_TRUE(FAILED(Type(pMain->GetPdmObjFrame(), "pp_name", "typed")));
  EXPECT_EQ(S_OK, Type(pMain->GetPdmRelFrame(), "pp_qty", "3"));
  EXPECT_EQ("3", Shown(pMain->GetPdmRelFrame(), "pp_qty"));
  pMain->RequestDelayedDestruction();
  RunLoop();
  KDNGlobVarsUtil::SetShowRelations(TRUE);
}

// The part-structure build: two frames without the BOM part structure, three
// with it; a missing node is the placeholder of its kind.
TEST_F(PdmPropertiesTest, ThePartStructureBuildPlacesItsFramesByTheSessionsPartStructure) {
  Seed(Part("P1", "Frame"));
  for (const bool bBom : {false, true}) {
    SCOPED_TRACE(bBom ? "BOM part structure" : "no BOM part structure");
    KDNSessionAttrs Attrs = Session();
    Attrs.push_back({"UseBomPartStructure", bBom ? "true" : "false"});
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
    KDNPdmPropertiesMainFrame* pMain = MainFrame();
    KDNIPdmObjNode_var spFile(Node("P1"));
    ASSERT_EQ("ok", Outcome(pMain->Build(TRUE, nullptr, nullptr, nullptr, &spFile)));
    ASSERT_TRUE(pMain->GetPartRelFrame() && pMain->GetFileObjFrame());
    EXPECT_EQ(bBom, pMain->GetPartObjFrame() != nullptr);
    EXPECT_EQ(0, pMain->GetPartRelFrame()->GetGridConstraints().column);
    EXPECT_EQ(bBom ? 2 : 1, pMain->GetFileObjFrame()->GetGridConstraints().column);
    EXPECT_EQ("No part relation", Narrow(pMain->GetPartRelFrame()->GetMainFrame()->GetTitle()));
    if (bBom) EXPECT_EQ("No part object", Narrow(pMain->GetPartObjFrame()->GetMainFrame()->GetTitle()));
    EXPECT_EQ("Frame", Shown(pMain->GetFileObjFrame(), "pp_name"));
    EXPECT_TRUE(pMain->GetFileObjFrame()->GetUpdateItem());
    // A relay over placeholders and an unchanged form sends nothing.
    unsigned char bContinue = TRUE;
    EXPECT_EQ("ok", Outcome(pMain->OK(FALSE, &bContinue)));
    EXPECT_TRUE(bContinue);
    EXPECT_TRUE(Calls().empty());
    pMain->RequestDelayedDestruction();
    RunLoop();
  }
}

// The frame alone: the form of its mode, a class without it, the
// placeholder kinds.
TEST_F(PdmPropertiesTest, TheFrameShowsTheFormOfItsModeOrAPlaceholder) {
  Seed(Part("P1", "Frame") + kdn_response_xml::ObjectXml("D1", "Doc", AttrXml("pp_name", "Sheet")));
  KDNPdmPropertiesFrame* pProps = new KDNPdmPropertiesFrame(Host());
  ASSERT_EQ("ok", Outcome(pProps->Build(FALSE, Root("P1"), CATListValCATUnicodeString(), "")));
  EXPECT_EQ("P1-N", Shown(pProps, "pp_number"));
  EXPECT_EQ("<no field>", Shown(pProps, "pp_rev")) << "the Properties form has no revision";

  KDNPdmPropertiesFrame* pDoc = new KDNPdmPropertiesFrame(Host());
  EXPECT_EQ("KDNMessageUtil.SchemaFormMissing_1631 Doc",
            Outcome(pDoc->Build(TRUE, Root("D1"), CATListValCATUnicodeString(), "")))
      << "no UpdateItem form for documents";

  for (int iKind : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(iKind);
    KDNPdmPropertiesFrame* pNone = new KDNPdmPropertiesFrame(Host());
    KDNIPdmObjNode_var spNone;
    const HRESULT hr = pNone->Build(TRUE, &spNone, nullptr, iKind);
    if (iKind == 4) {
      EXPECT_EQ(kdn_test::kAssertionFailed + "FALSE", Outcome(hr));
      continue;
    }
    ASSERT_EQ("ok", Outcome(hr));
    EXPECT_STREQ("NoPdmObject", pNone->GetMainFrame()->GetName().CastToCharPtr());
    const char* Titles[] = {"No PDM object", "No part relation", "No part object", "No file object"};
    EXPECT_EQ(Titles[iKind], Narrow(pNone->GetMainFrame()->GetTitle()));
    // Update-item mode without a node: OK and Apply send nothing.
    unsigned char bAccepted = TRUE;
    EXPECT_EQ("ok", Outcome(pNone->OK(FALSE, &bAccepted, TRUE)));
    EXPECT_EQ("ok", Outcome(pNone->Apply()));
    EXPECT_TRUE(bAccepted);
  }
  // The form needs its node and the inner frame the build makes.
  KDNPdmPropertiesFrame* pUnbuilt = new KDNPdmPropertiesFrame(Host());
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmNode",
            Outcome(pUnbuilt->CreatePropertyList(KDNIPdmNode_var(), CATListValCATUnicodeString(), "")));
  EXPECT_EQ(kdn_test::kAssertionFailed + "m_pMainFrame!= NULL",
            Outcome(pUnbuilt->CreatePropertyList(Node("P1"), CATListValCATUnicodeString(), "")));
  EXPECT_TRUE(pUnbuilt->GetFormAttrListCont() == NULL);
  EXPECT_TRUE(Calls().empty());
}

// An item that does not carry the attribute of a check box of its form
// shows the box unchecked and the rest of the form filled: one field
// without a value does not fail the whole frame.
class PdmPropertiesFlagTest : public PdmPropertiesTest {
 protected:
  void AdjustSchema(kdn_current_schema_test::SchemaXml& Xml) override {
    Xml.Add("<attribute name=\"pp_flag\"/>"
            "<dataSource name=\"PpYesNo\" type=\"BooleanValueList\"><value name=\"Y\" booleanValue=\"true\"/>"
            "<value name=\"N\" booleanValue=\"false\"/></dataSource>"
            "<object name=\"Flagged\" displayName=\"Flagged\" icon=\"I_Kdn\"><form name=\"Properties\">"
            "<formAttribute name=\"pp_name\" widgetType=\"SingleLineEditor\" mode=\"output\"/>"
            "<formAttribute name=\"pp_flag\" widgetType=\"SingleCheckBox\" mode=\"output\" "
            "dataSource=\"PpYesNo\"/></form></object>");
  }
};

TEST_F(PdmPropertiesFlagTest, ACheckBoxWithoutValueFailsNothing) {
  Seed(kdn_response_xml::ObjectXml("F1", "Flagged", AttrXml("pp_name", "Sheet")) +
       kdn_response_xml::ObjectXml("F2", "Flagged", AttrXml("pp_name", "Plate") + AttrXml("pp_flag", "1")));
  for (const auto& Case : std::vector<std::pair<const char*, std::string>>{{"F1", "off"}, {"F2", "on"}}) {
    SCOPED_TRACE(Case.first);
    KDNPdmPropertiesFrame* pProps = new KDNPdmPropertiesFrame(Host());
    ASSERT_EQ("ok", Outcome(pProps->Build(FALSE, Root(Case.first), CATListValCATUnicodeString(), "")));
    EXPECT_EQ(Case.first == std::string("F1") ? "Sheet" : "Plate", Shown(pProps, "pp_name"));
    EXPECT_EQ(Case.second, Shown(pProps, "pp_flag"));
  }
}

// Whatever the main frame relays (here to no frame at all), the messages
// its frames left in the information list are shown when it is done.
TEST_F(PdmPropertiesTest, EveryRelayEndsWithTheInformationListShown) {
  const char* const Operations[] = {"OK", "Apply", "Cancel"};
  for (const char* pcOperation : Operations) {
    SCOPED_TRACE(pcOperation);
    KDNInfoListGlobal* pGlobal = KDNInfoListGlobal::New();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
    ASSERT_EQ(S_OK, pGlobal->AddErrorToInfoListDialog("the server said no"));
    ASSERT_NE(nullptr, pGlobal->List());
    EXPECT_NE(static_cast<CATULong>(CATDlgShow), pGlobal->List()->GetVisibility());
    KDNPdmPropertiesMainFrame* pMain = MainFrame();
    const std::string sOperation = pcOperation;
    unsigned char bContinue = TRUE;
    const HRESULT hr = sOperation == "OK"      ? pMain->OK(FALSE, &bContinue)
                       : sOperation == "Apply" ? pMain->Apply()
                                               : pMain->Cancel();
    EXPECT_EQ("ok", Outcome(hr));
    ASSERT_NE(nullptr, pGlobal->List());
    EXPECT_EQ(static_cast<CATULong>(CATDlgShow), pGlobal->List()->GetVisibility());
    pMain->RequestDelayedDestruction();
    RunLoop();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    pGlobal->Release();
    RunLoop();
  }
}

// Update item through the main frame's Apply, as the update-item editor
// commits: the typed value goes to the peer, the answer into the session's
// graph, and the frame stays (Apply never ends it), so that a further change
// is sent by a further Apply. An unchanged form sends nothing.
TEST_F(PdmPropertiesTest, ApplySendsTheChangedFormAndKeepsTheFrame) {
  Seed(Part("P1", "Frame"));
  m_pPeer->SetResponse("UpdateItem", Response("updateItem", Part("P1", "Frame & Fork")));
  KDNPdmPropertiesMainFrame* pMain = MainFrame();
  ASSERT_EQ("ok", Outcome(pMain->Build(TRUE, Root("P1"), CATListValCATUnicodeString(), "", FALSE)));
  KDNPdmPropertiesFrame* pFrame = pMain->GetPdmObjFrame();
  ASSERT_TRUE(pFrame);
  EXPECT_EQ("ok", Outcome(pMain->Apply()));
  EXPECT_TRUE(Calls().empty()) << "nothing changed";
  ASSERT_EQ(pFrame, pMain->GetPdmObjFrame()) << "an unchanged Apply keeps the frame";

  ASSERT_EQ(S_OK, Type(pFrame, "pp_name", "Frame & Fork"));
  EXPECT_EQ("ok", Outcome(pMain->Apply()));
  EXPECT_EQ(Calls(), std::vector<std::string>({"UpdateItem"}));
  EXPECT_TRUE(KDNGlobVarsUtil::GetEmptyInfoListDialogBeforeNewCommand())
      << "commands started after the update empty the information list again";
  EXPECT_NE(std::string::npos, LastRequest().find("<a name=\"pp_name\">Frame &amp; Fork</a>")) << LastRequest();
  EXPECT_EQ("Frame & Fork", Attr("P1", "pp_name"));
  RunLoop();
  ASSERT_EQ(pFrame, pMain->GetPdmObjFrame()) << "the frame Apply updated stays the main frame's";
  EXPECT_TRUE(CATDlgWidgetDriver::IsAlive(pFrame));
  EXPECT_FALSE(pFrame->IsDone());

  m_pPeer->SetResponse("UpdateItem", Response("updateItem", Part("P1", "Fork")));
  ASSERT_EQ(S_OK, Type(pFrame, "pp_name", "Fork"));
  EXPECT_EQ("ok", Outcome(pMain->Apply()));
  EXPECT_EQ(2u, Calls().size()) << "the second change goes out through the same frame";
  EXPECT_EQ("Fork", Attr("P1", "pp_name"));
  EXPECT_EQ("ok", Outcome(pMain->Cancel()));
  EXPECT_EQ(2u, Calls().size());
  EXPECT_TRUE(CATDlgWidgetDriver::IsAlive(pMain));
  EXPECT_TRUE(Boxes().empty());
}

// What OK does with the values: refused by their checks (too long) the
// caller's flag turns false and nothing is sent; an identifying change whose
// preparation fails shows its message before anything is sent; a request the peer
// fails is shown to the user and the frame stays.
TEST_F(PdmPropertiesTest, RefusedValuesAndFailedRequestsReachTheUser) {
  Seed(Part("P1", "Frame"));
  KDNPdmPropertiesMainFrame* pMain = MainFrame();
  ASSERT_EQ("ok", Outcome(pMain->Build(TRUE, Root("P1"), CATListValCATUnicodeString(), "", FALSE)));
  KDNPdmPropertiesFrame* pFrame = pMain->GetPdmObjFrame();
  ASSERT_TRUE(pFrame);

  ASSERT_EQ(S_OK, Type(pFrame, "pp_name", "A name far too long"));
  unsigned char bContinue = TRUE;
  EXPECT_EQ("ok", Outcome(pMain->OK(FALSE, &bContinue)));
  EXPECT_FALSE(bContinue);
  EXPECT_EQ(1u, Boxes().size()) << "the check says why";

  ASSERT_EQ(S_OK, Type(pFrame, "pp_name", "Frame"));
  ASSERT_EQ(S_OK, Type(pFrame, "pp_number", "P1-X"));
  bContinue = TRUE;
  EXPECT_EQ("ok", Outcome(pMain->OK(FALSE, &bContinue)));
  EXPECT_TRUE(bContinue);
  std::vector<std::string> Shown = Boxes();
  ASSERT_EQ(1u, Shown.size());
  // The preparation of the identifying change cannot look up where the part
  // is used (the fixture's schema has no structure relation): its refusal
  // is what the user reads.
  EXPECT_NE(std::string::npos, Shown[0].find("CAD Structure")) << Shown[0];
  EXPECT_TRUE(Calls().empty());

  ASSERT_EQ(S_OK, Type(pFrame, "pp_number", "P1-N"));
  ASSERT_EQ(S_OK, Type(pFrame, "pp_name", "Fork"));
  m_pPeer->SetControl("[UpdateItem]\nerror = the server refused the update\n");
  EXPECT_EQ("ok", Outcome(pMain->Apply()));
  EXPECT_EQ(Calls(), std::vector<std::string>({"UpdateItem"}));
  EXPECT_FALSE(Boxes().empty()) << "the failed request is shown";
  EXPECT_EQ(pFrame, pMain->GetPdmObjFrame()) << "a failed update keeps the frame";
  EXPECT_EQ("Frame", Attr("P1", "pp_name"));
}

// With "HandleMappedAttributesAsIdentifying" an attribute mapped to a CATIA
// property is changed like an identifying one: its change is prepared in
// the CATIA session before anything is sent (the plain change of the same
// attribute goes straight out, ApplySendsTheChangedFormAndKeepsTheFrame).
class PdmPropertiesMappedTest : public PdmPropertiesTest {
 protected:
  void AdjustSchema(kdn_current_schema_test::SchemaXml& Xml) override {
    Xml.Add("<settings><setting name=\"HandleMappedAttributesAsIdentifying\" value=\"true\"/></settings>");
  }
  KDNSessionAttrs Session() const override {
    KDNSessionAttrs Attrs = PdmPropertiesTest::Session();
    Attrs.push_back({"CatiaNomenclature", "pp_name||Part"});
    return Attrs;
  }
};

TEST_F(PdmPropertiesMappedTest, AChangedMappedAttributeIsPreparedLikeAnIdentifyingOne) {
  Seed(Part("P1", "Frame"));
  m_pPeer->SetResponse("UpdateItem", Response("updateItem", Part("P1", "Fork")));
  KDNPdmPropertiesMainFrame* pMain = MainFrame();
  ASSERT_EQ("ok", Outcome(pMain->Build(TRUE, Root("P1"), CATListValCATUnicodeString(), "", FALSE)));
  KDNPdmPropertiesFrame* pFrame = pMain->GetPdmObjFrame();
  ASSERT_TRUE(pFrame);
  ASSERT_EQ(S_OK, Type(pFrame, "pp_name", "Fork"));
  unsigned char bContinue = TRUE;
  EXPECT_EQ("ok", Outcome(pMain->OK(FALSE, &bContinue)));
  // The preparation asks the server for the part's models; the peer has no
  // answer, so the change is refused with that message and nothing is sent.
  EXPECT_EQ(Calls(), std::vector<std::string>({"GetFilteredModelsForPartSet"}));
  EXPECT_EQ(1u, Boxes().size());
  EXPECT_EQ("Frame", Attr("P1", "pp_name"));
}

// An expired server session: the user is asked once whether to log in
// again and is told why the update did not happen (a user message, shown
// whether internal errors are prompted or not); the frame Apply reached
// stays. No ends the client's session; Yes keeps it for the login again.
TEST_F(PdmPropertiesTest, AnExpiredSessionAsksToLogInAgainAndKeepsTheFrame) {
  // Yes first: No ends the session the fixture's nodes are read in.
  for (const bool bYes : {true, false}) {
    SCOPED_TRACE(bYes ? "Yes" : "No");
    Seed(Part("P1", "Frame"));
    KDNPdmPropertiesMainFrame* pMain = MainFrame();
    ASSERT_EQ("ok", Outcome(pMain->Build(TRUE, Root("P1"), CATListValCATUnicodeString(), "", FALSE)));
    KDNPdmPropertiesFrame* pFrame = pMain->GetPdmObjFrame();
    ASSERT_EQ(S_OK, Type(pFrame, "pp_name", "Fork"));
    KDNGlobVarsUtil::SetLoginOk(TRUE);
    ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("demo", "pw", "<login/>", "Aras", "DemoDB"));
    m_pPeer->SetControl("[UpdateItem]\nfault = SESSION_TIMEOUT\n");
    CATDlgNotifyDriver::QueueAnswer(bYes ? CATDlgNotifyDriver::Yes : CATDlgNotifyDriver::No);
    const size_t iCallsBefore = Calls().size();
    EXPECT_EQ("ok", Outcome(pMain->Apply()));
    const std::vector<std::string> Shown = Boxes();
    std::string AllShown;
    for (const std::string& Box : Shown) AllShown += Box + "\n";
    ASSERT_EQ(2u, Shown.size()) << AllShown;
    EXPECT_EQ(0u, Shown[0].find("PDM session expired: Your PDM session has expired.")) << Shown[0];
    EXPECT_NE(std::string::npos, Shown[1].find("The PDM session has expired")) << Shown[1];
    EXPECT_EQ(bYes, KDNGlobVarsUtil::GetLoginOk() ? true : false);
    EXPECT_EQ(pFrame, pMain->GetPdmObjFrame());
    EXPECT_FALSE(pFrame->IsDone());
    RunLoop();
    EXPECT_EQ(iCallsBefore + 1, Calls().size()) << "the update is not sent again";
    if (CATDlgDialog* pLogin = CATDlgWidgetDriver::FindLiveDialog("KDNLoginDialog")) pLogin->RequestDelayedDestruction();
    RunLoop();
    KDNGlobVarsUtil::SetLoginOk(FALSE);
    KDNPdmSessionUtil::ClearSessionLoginInformation();
  }
}

// The revise mode proposes the revision after the current one (none after
// the last two, none for a value outside the list); typing the old one back
// is the no-new-revision information and nothing is sent.
TEST_F(PdmPropertiesTest, ReviseModeProposesTheNextRevision) {
  struct Row {
    const char* current;
    const char* shown;
  } Rows[] = {{"A", "B"}, {"B", "C"}, {"C", "C"}, {"D", "D"}, {"X", "X"}};
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.current);
    const std::string Key = "P" + std::to_string(++iRow);
    Seed(Part(Key, "Frame", r.current));
    KDNPdmPropertiesFrame* pFrame = new KDNPdmPropertiesFrame(Host());
    ASSERT_EQ("ok", Outcome(pFrame->Build(TRUE, Root(Key.c_str()), CATListValCATUnicodeString(), "ReviseBeforeUpdate")));
    EXPECT_EQ(r.shown, Shown(pFrame, "pp_rev"));
  }
  // A revision the user may not change at revise gets no proposal.
  CATListValCATUnicodeString NameOnly;
  NameOnly.Append("pp_name");
  KDNPdmPropertiesFrame* pReadOnly = new KDNPdmPropertiesFrame(Host());
  ASSERT_EQ("ok", Outcome(pReadOnly->Build(TRUE, Root("P2"), NameOnly, "ReviseBeforeUpdate")));
  EXPECT_EQ("B", Shown(pReadOnly, "pp_rev"));
  KDNPdmPropertiesFrame* pFrame = new KDNPdmPropertiesFrame(Host());
  ASSERT_EQ("ok", Outcome(pFrame->Build(TRUE, Root("P2"), CATListValCATUnicodeString(), "ReviseBeforeUpdate")));
  ASSERT_EQ(S_OK, Type(pFrame, "pp_rev", "B"));
  unsigned char bAccepted = TRUE;
  EXPECT_EQ("ok", Outcome(pFrame->OK(FALSE, &bAccepted, TRUE)));
  std::vector<std::string> Shown = Boxes();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_NE(std::string::npos, Shown[0].find("No value was given for the new revision")) << Shown[0];
  EXPECT_TRUE(Calls().empty());

  // A frame without a node has no new revision to offer either.
  KDNPdmPropertiesFrame* pNoNode = new KDNPdmPropertiesFrame(Host());
  ASSERT_EQ("ok", Outcome(pNoNode->Build(TRUE, KDNIRepNode_var(), CATListValCATUnicodeString(), "ReviseBeforeUpdate")));
  bAccepted = TRUE;
  EXPECT_EQ("ok", Outcome(pNoNode->OK(FALSE, &bAccepted, TRUE)));
  Shown = Boxes();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_NE(std::string::npos, Shown[0].find("No value was given for the new revision")) << Shown[0];
  EXPECT_TRUE(Calls().empty());
}

// The revise command's dialog: only the attributes the schema lets change
// at revise can be typed into; the others of the update-item form are
// read-only.
TEST_F(PdmPropertiesTest, TheReviseDialogLetsOnlyTheAttributesEditableAtReviseBeTyped) {
  Seed(Part("P1", "Frame", "B"));
  CATListValCATUnicodeString EditableAtRevise;
  EditableAtRevise.Append("pp_rev");
  KDNPdmPropertiesDialog* pDialog = new KDNPdmPropertiesDialog(Root("P1"), FALSE);
  pDialog->Build(TRUE, EditableAtRevise, "ReviseBeforeUpdate");
  pDialog->SetVisibility(CATDlgShow);
  ASSERT_TRUE(pDialog->GetMainFrame() && pDialog->GetMainFrame()->GetPdmObjFrame());
  KDNPdmPropertiesFrame* pFrame = pDialog->GetMainFrame()->GetPdmObjFrame();
  EXPECT_EQ(S_OK, Type(pFrame, "pp_rev", "D"));
  EXPECT_EQ("D", Shown(pFrame, "pp_rev"));
  for (const char* pcReadOnly : {"pp_name", "pp_number"}) {
    SCOPED_TRACE(pcReadOnly);
    const std::string Before = Shown(pFrame, pcReadOnly);
    EXPECT_TRUE(FAILED(Type(pFrame, pcReadOnly, "typed")));
    EXPECT_EQ(Before, Shown(pFrame, pcReadOnly));
  }
  pDialog->RequestDelayedDestruction();
  RunLoop();
}

// Revise before update, the revision not identifying: the item is revised
// first, the form's values go to the new revision, and a window lists it;
// the revise dialog closes even when the update left an error.
TEST_F(PdmPropertiesTest, ReviseModeRevisesFirstAndUpdatesTheNewRevision) {
  Seed(Part("P1", "Frame", "B"));
  m_pPeer->SetResponse("Revise", Response("revise", Part("P1R", "Frame", "C", "2")));
  m_pPeer->SetResponse("UpdateItem", Response("updateItem", Part("P1R", "Frame rev C", "C", "2"),
                                              "<pdmMessages><pdmMessage type=\"ERROR\">late</pdmMessage>"
                                              "</pdmMessages>"));
  KDNPdmPropertiesDialog* pDialog = new KDNPdmPropertiesDialog(Root("P1"), FALSE);
  pDialog->Build(TRUE, CATListValCATUnicodeString(), "ReviseBeforeUpdate");
  pDialog->SetVisibility(CATDlgShow);
  ASSERT_TRUE(pDialog->GetMainFrame() && pDialog->GetMainFrame()->GetPdmObjFrame());
  KDNPdmPropertiesFrame* pFrame = pDialog->GetMainFrame()->GetPdmObjFrame();
  EXPECT_EQ("C", Shown(pFrame, "pp_rev"));
  ASSERT_EQ(S_OK, Type(pFrame, "pp_name", "Frame rev C"));
  EXPECT_EQ(S_OK, pDialog->FireNotification("OK"));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Calls(), std::vector<std::string>({"Revise", "UpdateItem"}));
  EXPECT_NE(std::string::npos, LastRequest().find("P1R")) << LastRequest();
  EXPECT_EQ("Frame rev C", Attr("P1R", "pp_name"));
  EXPECT_EQ("Frame", Attr("P1", "pp_name"));
  KDNQueryExpandDialog* pList = dynamic_cast<KDNQueryExpandDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNQueryExpandDialog"));
  ASSERT_TRUE(pList);
  ASSERT_EQ(1, pList->GetRepNodes().Size());
  CATUnicodeString usKey;
  KDNIRepNode_var(pList->GetRepNodes()[1])->GetPdmNodeKey(&usKey, FALSE);
  EXPECT_EQ("P1R", Narrow(usKey));
  RunLoop();
  EXPECT_FALSE(CATDlgWidgetDriver::FindLiveDialog("KDNPdmPropertiesDialog")) << "revise closes with errors too";
  pList->RequestDelayedDestruction();
}

// The revision identifying, and parts whose models are CATParts: the revise
// loads the part's documents, revises it and loads the new revision's.
class PdmPropertiesRevisionIdTest : public PdmPropertiesTest {
 protected:
  std::string PartObjectExtras() const override {
    return "<getFilteredModelsForPart><pdmTreeRef name=\"Models\"/></getFilteredModelsForPart>";
  }
  void AdjustSchema(kdn_current_schema_test::SchemaXml& Xml) override {
    Xml.Add("<pdmTree name=\"Models\" displayName=\"Models\">"
            "<pdmTreeRel class=\"Part Document\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"CATPart\">"
            "<pdmTreeObjPartToFileInfo partClass=\"Part\" fileClass=\"CATPart\" fileType=\"Main\"/>"
            "</pdmTreeObj></pdmTreeRel></pdmTree>");
    Xml.Add("<relation name=\"Part Document\" displayName=\"Part Document\" icon=\"I_KdnDoc\" createAllowed=\"true\" "
            "expandAllowed=\"true\"><leftObject name=\"Part\"/><rightObject name=\"CATPart\"/>"
            "<leftToRightRelationship name=\"Documents\"/><rightToLeftRelationship name=\"Parts\"/></relation>");
    Xml.Add("<relation name=\"CAD Structure\" displayName=\"CAD Structure\" icon=\"I_KdnCad\" createAllowed=\"true\" "
            "expandAllowed=\"true\"><leftObject name=\"CATProduct\"/><rightObject name=\"CATPart\"/>"
            "<leftToRightRelationship name=\"Children\"/><rightToLeftRelationship name=\"Where Used\"/></relation>");
    Xml.Add("<object name=\"CATPart\" displayName=\"CATPart\" icon=\"I_Kdn\"><contextAction name=\"Open\"/></object>");
  }
  KDNSessionAttrs Session() const override {
    KDNSessionAttrs Attrs = PdmPropertiesTest::Session();
    for (auto& Attr : Attrs)
      if (Attr.first == "IdentifyingAttributes") Attr.second = "pp_number|pp_rev";
    return Attrs;
  }
};

// Revise before update, the revision identifying: the old revision's
// documents are loaded before the revise and the new revision's after it,
// each through a load command of its own; those commands leave the
// information list as the update filled it (the revise's note stays), and
// the new revision gets the form's values.
TEST_F(PdmPropertiesRevisionIdTest, ReviseModeLoadsTheDocumentsAndKeepsTheInformationList) {
  Seed(Part("P1", "Frame", "B"));
  m_pPeer->SetResponse(
      "GetFilteredModelsForPartSet",
      Response("getFilteredModelsForPartSet",
               kdn_response_xml::ObjectXml("D1", "CATPart",
                                           kdn_response_xml::KdnInfoXml({{"CatiaFileName", "D1.CATPart"},
                                                                         {"KdnVersion", "1"}})) +
                   kdn_response_xml::RelationXml("M1", "Part Document",
                                                 AttrXml("itemtype", "Part Document") + AttrXml("Left", "P1") +
                                                     AttrXml("Right", "D1") + AttrXml("source_id", "P1") +
                                                     AttrXml("related_id", "D1"))));
  const std::string NewRevision = kdn_response_xml::ObjectXml(
      "P1R", "Part", AttrXml("pp_number", "P1-N") + AttrXml("pp_name", "Frame") + AttrXml("pp_rev", "C") +
                         kdn_response_xml::KdnInfoXml({{"KdnVersion", "2"}}));
  m_pPeer->SetResponse("Revise", Response("revise", NewRevision,
                                          "<pdmMessages><pdmMessage type=\"WARNING\">revised with a note</pdmMessage>"
                                          "</pdmMessages>"));
  m_pPeer->SetResponse("UpdateItem", Response("updateItem", kdn_response_xml::ObjectXml(
      "P1R", "Part", AttrXml("pp_number", "P1-N") + AttrXml("pp_name", "Frame rev C") + AttrXml("pp_rev", "C") +
                         kdn_response_xml::KdnInfoXml({{"KdnVersion", "2"}}))));
  KDNIGlobal_var spIGlobal;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal));
  KDNPdmPropertiesDialog* pDialog = new KDNPdmPropertiesDialog(Root("P1"), FALSE);
  pDialog->Build(TRUE, CATListValCATUnicodeString(), "ReviseBeforeUpdate");
  pDialog->SetVisibility(CATDlgShow);
  ASSERT_TRUE(pDialog->GetMainFrame() && pDialog->GetMainFrame()->GetPdmObjFrame());
  KDNPdmPropertiesFrame* pFrame = pDialog->GetMainFrame()->GetPdmObjFrame();
  EXPECT_EQ("C", Shown(pFrame, "pp_rev"));
  ASSERT_EQ(S_OK, Type(pFrame, "pp_name", "Frame rev C"));
  EXPECT_EQ(S_OK, pDialog->FireNotification("OK"));
  const std::vector<std::string> Sent = Calls();
  EXPECT_TRUE(Boxes().empty());
  // The old revision's documents, the revise, the new revision's
  // documents, then the update.
  EXPECT_EQ(Sent, std::vector<std::string>(
                      {"GetFilteredModelsForPartSet", "Revise", "GetFilteredModelsForPartSet", "UpdateItem"}));
  EXPECT_EQ("Frame rev C", Attr("P1R", "pp_name"));
  EXPECT_EQ("Frame", Attr("P1", "pp_name"));
  KDNInfoListDialog* pInfoList = nullptr;
  ASSERT_EQ(S_OK, spIGlobal->GetInfoListDialogPtr(&pInfoList, TRUE));
  ASSERT_NE(nullptr, pInfoList);
  CATListValKDNPdmMessage Messages;
  ASSERT_EQ(S_OK, pInfoList->GetPdmMessages(&Messages));
  std::vector<std::string> Texts;
  for (int i = 1; i <= Messages.Size(); i++) Texts.push_back(Narrow(Messages[i].Message()));
  EXPECT_EQ(Texts, std::vector<std::string>({"revised with a note"}))
      << "the load of the new revision, a command of its own, keeps what the revise said";
  EXPECT_TRUE(KDNGlobVarsUtil::GetEmptyInfoListDialogBeforeNewCommand());
  if (KDNQueryExpandDialog* pList =
          dynamic_cast<KDNQueryExpandDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNQueryExpandDialog")))
    pList->RequestDelayedDestruction();
  RunLoop();
}

// Opened on a drawing window without a PDM object: the part-structure frames
// show their placeholders, the title stays as it is when the drawing class
// has no display text, and OK sends nothing and closes.
TEST_F(PdmPropertiesTest, OnADrawingWindowWithoutPdmObjectTheDialogShowsThePlaceholders) {
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pDrawing));
  ASSERT_TRUE(CATIEditor_var(pDrawing)->GetEditor()->CreateDefaultWindow());
  KDNPdmPropertiesDialog* pDialog = new KDNPdmPropertiesDialog(NULL_var, FALSE);
  pDialog->Build(TRUE, CATListValCATUnicodeString(), "");
  pDialog->SetVisibility(CATDlgShow);
  EXPECT_EQ("", Narrow(pDialog->GetTitle()));
  EXPECT_TRUE(Boxes().empty());
  ASSERT_TRUE(pDialog->GetMainFrame());
  KDNPdmPropertiesMainFrame* pMain = pDialog->GetMainFrame();
  ASSERT_TRUE(pMain->GetPartRelFrame() && pMain->GetFileObjFrame());
  EXPECT_EQ("No part relation", Narrow(pMain->GetPartRelFrame()->GetMainFrame()->GetTitle()));
  EXPECT_EQ("No file object", Narrow(pMain->GetFileObjFrame()->GetMainFrame()->GetTitle()));
  EXPECT_EQ(S_OK, pDialog->FireNotification("OK"));
  RunLoop();
  EXPECT_FALSE(CATDlgWidgetDriver::FindLiveDialog("KDNPdmPropertiesDialog"));
  EXPECT_TRUE(Calls().empty());
  CATDocumentServices::Remove(*pDrawing);
}

// The drawing's PDM class known to the schema: a drawing window without a
// product gives the dialog the type text of that class as its title.
class PdmPropertiesDrawingTitleTest : public PdmPropertiesTest {
 protected:
  void AdjustSchema(kdn_current_schema_test::SchemaXml& Xml) override {
    Xml.Add("<object name=\"CATDrawing\" displayName=\"TST drawing\" icon=\"I_Kdn\"/>");
    Xml.Add("<object name=\"CATProduct\" displayName=\"TST product\" icon=\"I_Kdn\"/>");
  }
};

TEST_F(PdmPropertiesDrawingTitleTest, ADrawingWindowTitlesTheDialogWithTheDrawingsPdmType) {
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pDrawing));
  ASSERT_TRUE(CATIEditor_var(pDrawing)->GetEditor()->CreateDefaultWindow());
  KDNPdmPropertiesDialog* pDialog = new KDNPdmPropertiesDialog(NULL_var, FALSE);
  pDialog->Build(TRUE, CATListValCATUnicodeString(), "");
  // The type text of the drawing's PDM class, marked as a non-BOM type.
  CATUnicodeString usTypeText;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetPdmNodeTypeNlsString(FALSE, "CATDrawing", &usTypeText, TRUE));
  ASSERT_NE(std::string::npos, Narrow(usTypeText).find("(non-BOM type)"));
  EXPECT_EQ(Narrow(usTypeText), Narrow(pDialog->GetTitle()));
  EXPECT_TRUE(Boxes().empty());
  pDialog->RequestDelayedDestruction();
  RunLoop();
  CATDocumentServices::Remove(*pDrawing);
}

// A product selected in a CATIA window gives the dialog the type text of the
// product's PDM node type as its title.
TEST_F(PdmPropertiesDrawingTitleTest, ASelectedProductTitlesTheDialogWithItsPdmNodeType) {
  CATDocument* pProduct = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pProduct));
  CATFrmWindow* pWindow = CATIEditor_var(pProduct)->GetEditor()->CreateDefaultWindow();
  ASSERT_TRUE(pWindow);
  CATIDocRoots_var spRoots(pProduct);
  ASSERT_TRUE(!!spRoots);
  CATListValCATBaseUnknown_var* pRoots = spRoots->GiveDocRoots();
  ASSERT_TRUE(pRoots && pRoots->Size() > 0);
  const CATIProduct_var spRoot((*pRoots)[1]);
  delete pRoots;
  ASSERT_TRUE(!!spRoot);
  spRoot->SetPartNumber("TITLED");
  CATPathElement* pPath = new CATPathElement();
  pPath->AddChildElement(spRoot);
  pWindow->GetEditor()->GetCSO()->AddElement(pPath);
  pPath->Release();

  CATUnicodeString usPdmNodeType, usTypeText;
  ASSERT_EQ(S_OK, KDNIPsnNode_var(spRoot)->GetPdmNodeType(&usPdmNodeType, &usTypeText, NULL, NULL, FALSE,
                                                          KDN_CONTEXT_PROCESS_DEFAULT));
  ASSERT_NE("", Narrow(usTypeText));
  KDNPdmPropertiesDialog* pDialog = new KDNPdmPropertiesDialog(NULL_var, FALSE);
  pDialog->Build(TRUE, CATListValCATUnicodeString(), "");
  EXPECT_EQ(Narrow(usTypeText), Narrow(pDialog->GetTitle()));
  EXPECT_TRUE(Boxes().empty());
  pDialog->RequestDelayedDestruction();
  RunLoop();
  CATDocumentServices::Remove(*pProduct);
}

// The dialog: its title by mode, OK in update-item mode closing after a
// clean update and staying open after one that left errors, Cancel and the
// close box closing it.
TEST_F(PdmPropertiesTest, TheDialogClosesAfterACleanUpdateAndStaysOpenAfterAnError) {
  Seed(Part("P1", "Frame"));
  const KDNIRepNode_var spRoot = Root("P1");
  struct TitleRow {
    unsigned char update;
    const char* mode;
    const char* title;
  } Titles[] = {{FALSE, "", "PDM Properties"}, {TRUE, "", "Update Item"}, {TRUE, "ReviseBeforeUpdate", "Revise Item"}};
  for (const TitleRow& t : Titles) {
    KDNPdmPropertiesDialog* pDialog = new KDNPdmPropertiesDialog(spRoot, FALSE);
    pDialog->Build(t.update, CATListValCATUnicodeString(), t.mode);
    EXPECT_EQ(t.title, Narrow(pDialog->GetTitle()));
    pDialog->SetVisibility(CATDlgShow);
    EXPECT_EQ(S_OK, pDialog->FireNotification(t.update ? "WindowClose" : "Cancel"));
    RunLoop();
    EXPECT_FALSE(CATDlgWidgetDriver::FindLiveDialog("KDNPdmPropertiesDialog"));
  }

  // An update that leaves an error keeps the dialog with the user's value.
  m_pPeer->SetResponse("UpdateItem", Response("updateItem", Part("P1", "Frame"),
                                              "<pdmMessages><pdmMessage type=\"ERROR\">locked</pdmMessage>"
                                              "</pdmMessages>"));
  KDNPdmPropertiesDialog* pDialog = new KDNPdmPropertiesDialog(spRoot, FALSE);
  pDialog->Build(TRUE, CATListValCATUnicodeString(), "");
  // Its texts: its own catalogue, the attribute dialog base's, the toolkit's.
  std::string Chain;
  for (int iLevel = 0; iLevel < 5; ++iLevel) Chain += std::string(pDialog->GetResourceFilename(iLevel).CastToCharPtr()) + ";";
  EXPECT_EQ("KDNPdmPropertiesDialog;KDNAttrsBaseDialog;CATDlgDialog;CATDialog;;", Chain);
  pDialog->SetVisibility(CATDlgShow);
  ASSERT_TRUE(pDialog->GetMainFrame() && pDialog->GetMainFrame()->GetPdmObjFrame());
  KDNPdmPropertiesFrame* pFrame = pDialog->GetMainFrame()->GetPdmObjFrame();
  ASSERT_EQ(S_OK, Type(pFrame, "pp_name", "Fork"));
  EXPECT_EQ(S_OK, pDialog->FireNotification("OK"));
  RunLoop();
  ASSERT_EQ(pDialog, CATDlgWidgetDriver::FindLiveDialog("KDNPdmPropertiesDialog"));
  EXPECT_EQ("Fork", Shown(pFrame, "pp_name"));
  EXPECT_EQ(static_cast<CATULong>(CATDlgEnable), pDialog->GetButtonSensitivity("OK"));
  EXPECT_EQ(static_cast<CATULong>(CATDlgEnable), pDialog->GetButtonSensitivity("Cancel"));

  // The next OK judges only its own messages: a clean answer closes.
  m_pPeer->SetResponse("UpdateItem", Response("updateItem", Part("P1", "Fork")));
  EXPECT_EQ(S_OK, pDialog->FireNotification("OK"));
  RunLoop();
  EXPECT_FALSE(CATDlgWidgetDriver::FindLiveDialog("KDNPdmPropertiesDialog"));
  EXPECT_EQ(Calls(), std::vector<std::string>({"UpdateItem", "UpdateItem"}));
  EXPECT_EQ("Fork", Attr("P1", "pp_name"));
}

// A dialog that notes, when its OK work starts, whether loads then leave the
// links of drawings alone.
class LinkNotingPropertiesDialog : public KDNPdmPropertiesDialog {
 public:
  using KDNPdmPropertiesDialog::KDNPdmPropertiesDialog;
  HRESULT PressOK(unsigned char* pUnused, const unsigned char& bUnused, unsigned char* pbValuesAccepted) override {
    m_IgnoredLinks.push_back(KDNGlobVarsUtil::GetIgnoreLinksForDrawing() != FALSE);
    return KDNPdmPropertiesDialog::PressOK(pUnused, bUnused, pbValuesAccepted);
  }
  std::vector<bool> m_IgnoredLinks;
};

// With the BOM part structure the OK of the dialog runs with the links of
// drawings ignored, and switches that off again once it is done; without it
// the links are never ignored.
TEST_F(PdmPropertiesTest, AnOkOfTheBomPartStructureIgnoresTheLinksOfDrawingsWhileItRuns) {
  Seed(Part("P1", "Frame"));
  const KDNIRepNode_var spRoot = Root("P1");
  for (const bool bBom : {false, true}) {
    SCOPED_TRACE(bBom ? "BOM part structure" : "no BOM part structure");
    KDNSessionAttrs Attrs = Session();
    Attrs.push_back({"UseBomPartStructure", bBom ? "true" : "false"});
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
    m_pPeer->SetResponse("UpdateItem", Response("updateItem", Part("P1", "Frame")));
    LinkNotingPropertiesDialog* pDialog = new LinkNotingPropertiesDialog(spRoot, FALSE);
    pDialog->Build(TRUE, CATListValCATUnicodeString(), "");
    pDialog->SetVisibility(CATDlgShow);
    EXPECT_EQ(S_OK, pDialog->FireNotification("OK"));
    EXPECT_EQ(pDialog->m_IgnoredLinks, std::vector<bool>{bBom});
    EXPECT_FALSE(KDNGlobVarsUtil::GetIgnoreLinksForDrawing());
    RunLoop();
    EXPECT_FALSE(CATDlgWidgetDriver::FindLiveDialog("KDNPdmPropertiesDialog"));
  }
}

// Drawing files with an update-item form.
class PdmPropertiesDrawingTest : public PdmPropertiesTest {
 protected:
  void AdjustSchema(kdn_current_schema_test::SchemaXml& Xml) override {
    Xml.Add(
        "<object name=\"CATDrawing\" displayName=\"Drawing\" icon=\"I_Kdn\">"
        "<form name=\"Properties\"><formAttribute name=\"pp_name\" widgetType=\"SingleLineEditor\" mode=\"output\"/>"
        "</form><form name=\"UpdateItem\">"
        "<formAttribute name=\"pp_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
        "<formAttribute name=\"pp_name\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form></object>");
  }
  static std::string Drawing(const std::string& iKey, const std::string& iFileName, const std::string& iName) {
    return kdn_response_xml::ObjectXml(
        iKey, "CATDrawing",
        AttrXml("pp_name", iName) +
            kdn_response_xml::KdnInfoXml({{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), iFileName},
                                          {"KdnPdmFileObjInfo", iFileName.substr(0, iFileName.rfind('.')) + "/CATDrawing"},
                                          {"KdnVersion", "1"}}));
  }
};

// The server answers the update of a drawing with the drawing's file under
// a new name: the drawing open in CATIA is saved into the exchange folder
// under that name, its window's title names it, and the load registry knows
// it as that file. An answer
// that keeps the name leaves the document where it is; one whose name is no
// plain file of the exchange folder is told to the user, and nothing is
// saved.
TEST_F(PdmPropertiesDrawingTest, ADrawingTheAnswerRenamesIsSavedUnderItsNewName) {
  Seed(Drawing("D1", "Sheet.CATDrawing", "Sheet"));
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pDrawing));
  const std::string Old = m_pPeer->ExchangeFolder() + "/Sheet.CATDrawing";
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, Old.c_str()));
  CATFrmWindow* pWindow = CATIEditor_var(pDrawing)->GetEditor()->CreateDefaultWindow();
  ASSERT_TRUE(pWindow);

  struct Row {
    const char* pcKey;
    const char* pcFileName;
    std::string storage;
    size_t boxes;
  } Rows[] = {{"D1", "Sheet.CATDrawing", Old, 0},
              {"D3", "../Sheet-3.CATDrawing", Old, 1},
              {"D2", "Sheet-2.CATDrawing", m_pPeer->ExchangeFolder() + "/Sheet-2.CATDrawing", 0}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcKey);
    m_pPeer->SetResponse("UpdateItem", Response("updateItem", Drawing(r.pcKey, r.pcFileName, "Sheet renamed")));
    KDNPdmPropertiesMainFrame* pMain = MainFrame();
    ASSERT_EQ("ok", Outcome(pMain->Build(TRUE, Root("D1"), CATListValCATUnicodeString(), "", FALSE)));
    KDNPdmPropertiesFrame* pFrame = pMain->GetPdmObjFrame();
    ASSERT_TRUE(pFrame);
    ASSERT_EQ(S_OK, Type(pFrame, "pp_name", r.pcKey));
    EXPECT_EQ("ok", Outcome(pMain->Apply()));
    const auto Shown = Boxes();
    ASSERT_EQ(r.boxes, Shown.size());
    if (r.boxes) EXPECT_NE(std::string::npos, Shown[0].find("../Sheet-3.CATDrawing")) << Shown[0];
    EXPECT_EQ(r.storage, Narrow(pDrawing->StorageName()));
    EXPECT_EQ(std::string(r.pcKey) == "D2", Narrow(pWindow->GetBaseName()).find("Sheet-2") != std::string::npos)
        << Narrow(pWindow->GetBaseName());
    KDNIPdmNode_var spRegistered;
    const HRESULT hr =
        g_KDNLoadManager.GetPdmFileForPdmObjName(NULL_var, "Sheet-2/CATDrawing", &spRegistered, FALSE, LINK_INFO_DEFAULT);
    kdn_test::ForgetError(hr);
    EXPECT_EQ(std::string(r.pcKey) == "D2", !!spRegistered && spRegistered == Node("D2"));
    RunLoop();
  }
  EXPECT_TRUE(std::ifstream(m_pPeer->ExchangeFolder() + "/Sheet-2.CATDrawing").good());
  EXPECT_FALSE(std::ifstream(m_pPeer->ExchangeFolder() + "/../Sheet-3.CATDrawing").good());
  CATDocumentServices::Remove(*pDrawing);
}

// A drawing's identifying number changes without the check of where a part
// is used (which the part's own change cannot pass here, as the part rows
// above show): the update is sent and nothing is refused. So it is when the
// drawing is opened from its file object while no PDM window shows it (the
// frame then makes the tree node it judges the drawing by).
TEST_F(PdmPropertiesDrawingTest, ADrawingsIdentifyingChangeIsSentWithoutAStructureCheck) {
  Seed(Drawing("D1", "Sheet.CATDrawing", "Sheet"));
  m_pPeer->SetResponse("UpdateItem", Response("updateItem", Drawing("D1", "Sheet.CATDrawing", "Sheet")));
  for (const bool bFromTreeNode : {false, true}) {
    SCOPED_TRACE(bFromTreeNode ? "from the drawing's tree node" : "from the drawing's file object");
    KDNPdmPropertiesMainFrame* pMain = MainFrame();
    KDNPdmPropertiesFrame* pFrame = nullptr;
    if (bFromTreeNode) {
      ASSERT_EQ("ok", Outcome(pMain->Build(TRUE, Root("D1"), CATListValCATUnicodeString(), "", FALSE)));
      pFrame = pMain->GetPdmObjFrame();
    } else {
      KDNIPdmObjNode_var spFile(Node("D1"));
      ASSERT_EQ("ok", Outcome(pMain->Build(TRUE, nullptr, nullptr, nullptr, &spFile)));
      pFrame = pMain->GetFileObjFrame();
    }
    ASSERT_TRUE(pFrame);
    const std::string Number = bFromTreeNode ? "D1-X" : "D1-Y";
    ASSERT_EQ(S_OK, Type(pFrame, "pp_number", Number.c_str()));
    EXPECT_EQ("ok", Outcome(pMain->Apply()));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Calls(), std::vector<std::string>(bFromTreeNode ? 2 : 1, "UpdateItem"));
    EXPECT_NE(std::string::npos, LastRequest().find("<a name=\"pp_number\">" + Number + "</a>")) << LastRequest();
    pMain->RequestDelayedDestruction();
    RunLoop();
  }
}

// The peer answering from its store: the part P1 is checked out by the
// session's user, P2 is not.
class PdmPropertiesStoreTest : public PdmPropertiesTest {
 protected:
  void AdjustSchema(kdn_current_schema_test::SchemaXml& Xml) override {
    m_StoreFolder = m_pPeer->PeerFolder() + "/store";
    ASSERT_EQ(0, ::mkdir(m_StoreFolder.c_str(), 0700));
    const std::string Fixture = m_StoreFolder + "/props.xml";
    std::ofstream(Fixture)
        << "<fixture name=\"props\" system=\"Aras\" customization=\"Std\">"
           "<names key=\"id\" class=\"itemtype\" relation=\"reltype\" relationship=\"relationship\" "
           "left=\"source_id\" right=\"related_id\" leftClass=\"source_type\" rightClass=\"related_type\"/>"
           "<login passwordEncryption=\"\" sessionMinutes=\"480\"/><query wildcard=\"*\"/>"
           "<programs soapEnvVar=\"KDN_TEST_SOAP_CLIENT\" fileEnvVar=\"KDN_TEST_FILE_CLIENT\"/>"
           "<user name=\"tester\" password=\"Pw-7c1x\"/><database name=\"DB1\"/>"
           "<objectClass name=\"Part\"/>"
           "<item key=\"P1\" class=\"Part\" lockedBy=\"tester\"><a name=\"pp_number\">P1-N</a>"
           "<a name=\"pp_name\">Frame</a><a name=\"pp_rev\">B</a></item>"
           "<item key=\"P2\" class=\"Part\"><a name=\"pp_number\">P2-N</a><a name=\"pp_name\">Fork</a>"
           "<a name=\"pp_rev\">B</a></item></fixture>";
    std::string Output;
    ASSERT_EQ(0, KDNPdmPeerAdmin({"KDNPdmPeer", "admin", Address(), "seed", Fixture, m_StoreFolder + "/KDNSchema.xml"},
                                 Output))
        << Output;
    Xml.Replace("https://plm.example.com/Innovator/Server/InnovatorServer.aspx", Address());
  }
  std::string Address() const { return "sqlite:" + m_StoreFolder + "/peer.db"; }
  // The attribute as the store holds it ("<none>" for none).
  std::string Stored(const char* iKey, const char* iName) {
    KDNPdmPeerSqlDatabase Database;
    std::string Problem;
    EXPECT_TRUE(Database.Open(m_StoreFolder + "/peer.db", false, 20000, Problem)) << Problem;
    KDNPdmPeerSqlStatement Query(Database, "SELECT value FROM item_attrs WHERE key = ? AND name = ?");
    Query.Bind(1, iKey).Bind(2, iName);
    return Query.Step() ? Query.Text(0) : "<none>";
  }

  std::string m_StoreFolder;
};

// Apply through the main frame stores the typed value (what a user types,
// markup characters too) and the session's graph holds the store's answer;
// an item the user has not checked out is refused by the store and the graph
// keeps its value. The frame stays either way.
TEST_F(PdmPropertiesStoreTest, TheStoreTakesTheUpdateOfAnItemTheUserHasCheckedOut) {
  Seed(Part("P1", "Frame") + Part("P2", "Fork"));
  struct Row {
    const char* key;
    const char* typed;
    bool stored;
  } Rows[] = {{"P1", "<\"A&B\">", true}, {"P2", "Spoon", false}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.key);
    KDNPdmPropertiesMainFrame* pMain = MainFrame();
    ASSERT_EQ("ok", Outcome(pMain->Build(TRUE, Root(r.key), CATListValCATUnicodeString(), "", FALSE)));
    KDNPdmPropertiesFrame* pFrame = pMain->GetPdmObjFrame();
    ASSERT_TRUE(pFrame);
    const std::string Before = Attr(r.key, "pp_name");
    ASSERT_EQ(S_OK, Type(pFrame, "pp_name", r.typed));
    EXPECT_EQ("ok", Outcome(pMain->Apply()));
    EXPECT_EQ(r.stored ? r.typed : Before, Attr(r.key, "pp_name"));
    EXPECT_EQ(pFrame, pMain->GetPdmObjFrame()) << "Apply keeps the frame";
    EXPECT_EQ(r.stored ? r.typed : Before, Stored(r.key, "pp_name"));
    RunLoop();
  }
  EXPECT_EQ(Calls(), std::vector<std::string>({"UpdateItem", "UpdateItem"}));
}

}  // namespace pdm_properties_test
