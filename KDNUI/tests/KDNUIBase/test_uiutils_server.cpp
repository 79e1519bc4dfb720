// The utilities that end an action with a server request, through the PDM
// peer and into the node model's PDM graph: custom server methods of every
// kind (and one that fails), revise with the session updated in place, and
// the removal of a PDM object.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "CATIDOMDocument.h"
#include "CATDlgNotifyDriver.h"
#include "CATMetaClass.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPeerSessionTestSupport.h"
#include "KDNRepTreeUtil.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNUIUtilsPeerTest.h"
#include "KDNUIUtilsTestFakes.h"
#include "KDNUserInterfaceUtil.h"

namespace {

class UiUtilsServer : public KDNUIUtilsPeerTest {
 protected:
  void SetUp() override {
    KDNUIUtilsPeerTest::SetUp();
    if (HasFatalFailure()) return;
    m_pGlobal = KDNUIUtilsFakeGlobal::New();
    m_pGlobal->m_spPdmNodeCont = m_spCont;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
  }
  void TearDown() override {
    m_pPeer->WaitForRuns();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    if (m_pGlobal) m_pGlobal->Release();
    m_pGlobal = nullptr;
    KDNUIUtilsPeerTest::TearDown();
  }

  // A node read into the session's graph as a response would bring it.
  KDNIPdmNode_var Seed(const std::string& iXml) {
    CATIDOMDocument_var spDocument = kdn_test::ParseDocument(Response("seed", iXml).c_str());
    CATListValCATBaseUnknown_var Read;
    EXPECT_EQ("ok", kdn_test::Outcome(m_spCont->UpdatePdmGraph(spDocument, &Read, nullptr, "function", FALSE, TRUE)));
    return Read.Size() > 0 ? KDNIPdmNode_var(Read[1]) : KDNIPdmNode_var();
  }
  // A root tree node of the PDM node, outside any window.
  KDNIRepNode_var RootOf(const KDNIPdmNode_var& spNode) {
    CATListValCATBaseUnknown_var Pdm, Reps;
    Pdm.Append(spNode);
    EXPECT_EQ("ok", kdn_test::Outcome(KDNRepTreeUtil::CreateRepNodes(Pdm, &Reps)));
    EXPECT_EQ(1, Reps.Size());
    return Reps.Size() == 1 ? KDNIRepNode_var(Reps[1]) : KDNIRepNode_var();
  }
  bool InGraph(const char* iKey) {
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    EXPECT_EQ(S_OK, m_spCont->GetPdmNodeByKey(iKey, &spNode, &bFound));
    return bFound && !!spNode;
  }
  std::string LastRequest() {
    const auto Journal = m_pPeer->Journal();
    return Journal.empty() || Journal.back().requests.empty() ? "" : Journal.back().requests[0].text;
  }
  int Shown() const { return m_pGlobal->m_pList ? m_pGlobal->m_pList->m_iShown : 0; }

  HRESULT CallMethod(KDNServerMethodType Type, CATListValCATUnicodeString* pTexts = nullptr) {
    const CATListValCATBaseUnknown_var NoNodes;
    const CATListValCATUnicodeString NoXml;
    return KDNUserInterfaceUtil::PerformCustomMethodPdmCall(Type, "KdnTestMethod", nullptr, NoNodes, NoXml, nullptr,
                                                            nullptr, nullptr, pTexts, FALSE);
  }

  KDNUIUtilsFakeGlobal* m_pGlobal = nullptr;
};

// Context actions and node-list information put the answer's objects into
// the graph; a script call or an unknown kind only sends; each ends by
// showing the information list. Node-list information also gives the dialog
// texts as display strings, leaving out empty ones.
TEST_F(UiUtilsServer, CustomServerMethodKinds) {
  struct Row {
    const char* name;
    KDNServerMethodType type;
    const char* word;
    bool read;
  } Rows[] = {
      {"context action", SERVER_METHOD_TYPE_CONTEXT_ACTION, "MethodType-ContextAction", true},
      {"node-list information", SERVER_METHOD_TYPE_NODELIST_INFO, "MethodType-NodelistInfo", true},
      {"script", SERVER_METHOD_TYPE_SCRIPT_API, "MethodType-SkriptApi", false},
      {"unknown kind", static_cast<KDNServerMethodType>(7), "MethodType-Invalid", false},
  };
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    const std::string Key = "N" + std::to_string(++iRow);
    m_pPeer->SetResponse("CallServerMethod",
                         Response("callServerMethod", Part(Key),
                                  "<dialogs><dialog key=\"A\">Alpha</dialog><dialog key=\"B\"></dialog></dialogs>"));
    CATListValCATUnicodeString Texts;
    Texts.Append("old");
    // What the action collected so far is shown when the method is done.
    ASSERT_EQ(S_OK, m_pGlobal->AddErrorToInfoListDialog(CATUnicodeString(("collected " + Key).c_str())));
    const int iShownBefore = Shown();
    EXPECT_EQ("ok", kdn_test::Outcome(CallMethod(r.type, &Texts)));
    EXPECT_EQ(iShownBefore + 1, Shown()) << "the information list is shown at the end";
    EXPECT_NE(std::string::npos, LastRequest().find(std::string(r.word) + "|KdnTestMethod")) << LastRequest();
    EXPECT_EQ(r.read, InGraph(Key.c_str()));
    if (r.type == SERVER_METHOD_TYPE_NODELIST_INFO)
      EXPECT_EQ(kdn_test::Strings(Texts), std::vector<std::string>({"Alpha"}));
    else
      EXPECT_EQ(kdn_test::Strings(Texts), std::vector<std::string>({"old"})) << "no text list read";
  }
}

// A server method that fails: the server's messages are shown, the caller
// gets the failure, nothing is read.
TEST_F(UiUtilsServer, AFailingCustomServerMethodReturnsItsFailureAfterShowingTheMessages) {
  m_pPeer->SetControl("[CallServerMethod]\nerror = the method is not known\n");
  const HRESULT hr = CallMethod(SERVER_METHOD_TYPE_CONTEXT_ACTION);
  EXPECT_TRUE(FAILED(hr)) << kdn_test::Outcome(hr);
  kdn_test::ForgetError(hr);
  EXPECT_EQ(Calls(), std::vector<std::string>({"CallServerMethod"}));
  EXPECT_EQ(1, Shown()) << "the information list holds the server's answer";
  EXPECT_EQ(0, m_pGlobal->m_InfoListDeletions);
}

// Revise with the session updated in place: the new revision's tree node is
// handed back and the query dialog's lines follow; an error message of the
// server fails without touching the graph.
TEST_F(UiUtilsServer, ReviseInPlace) {
  const KDNIPdmNode_var spOld = Seed(Part("OLD"));
  ASSERT_TRUE(!!spOld);
  const KDNIRepNode_var spOldRep = RootOf(spOld);
  ASSERT_TRUE(!!spOldRep);
  KDNUIUtilsFakeQueryDialog* pQuery = new KDNUIUtilsFakeQueryDialog();
  KDNUserInterfaceUtil::SetQueryDialogPtr(pQuery);

  // Refused: an error message. What the information list holds is shown
  // at once, before the refusal returns.
  m_pGlobal->List()->m_Informations = {"an earlier message"};
  m_pPeer->SetResponseOfCall(
      "Revise", 1,
      Response("revise", Part("NEW1"), "<pdmMessages><pdmMessage type=\"ERROR\">locked</pdmMessage></pdmMessages>"));
  KDNIRepNode_var spNew;
  EXPECT_EQ("fail", kdn_test::Outcome(KDNUserInterfaceUtil::ReviseAndUpdateRepTree(spOldRep, FALSE, TRUE, &spNew,
                                                                                  nullptr, FALSE)));
  EXPECT_FALSE(InGraph("NEW1"));
  EXPECT_TRUE(pQuery->m_Calls.empty());
  EXPECT_TRUE(!spNew);
  EXPECT_EQ(1, Shown());

  // A warning does not stop it.
  m_pPeer->SetResponseOfCall(
      "Revise", 2,
      Response("revise", Part("NEW2", "2"), "<pdmMessages><pdmMessage type=\"WARNING\">late</pdmMessage></pdmMessages>"));
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ReviseAndUpdateRepTree(spOldRep, FALSE, TRUE, &spNew,
                                                                                nullptr, FALSE)));
  EXPECT_TRUE(InGraph("NEW2"));
  ASSERT_TRUE(!!spNew);
  CATUnicodeString usKey;
  EXPECT_EQ(S_OK, spNew->GetPdmNodeKey(&usKey, FALSE));
  EXPECT_EQ("NEW2", usKey.ConvertToStdString());
  EXPECT_EQ(pQuery->m_Calls, std::vector<std::string>({"remove 1", "add 1"}));
  EXPECT_EQ(2, Shown());
  EXPECT_EQ(Calls(), std::vector<std::string>({"Revise", "Revise"}));
  EXPECT_NE(std::string::npos, m_pPeer->Journal()[0].requests[0].text.find("OLD"));
}

// With "Part" a part class, an answer whose only new object is a CATIA file
// brings no new revision of the part: the graph has the file, but the call
// fails before the query dialog's lines change and the out handle stays.
class UiUtilsServerPartClass : public UiUtilsServer {
 protected:
  std::string ExtraSchemaXml() const override {
    return "<partClasses baseClassName=\"Part\"><partClassName name=\"Part\" canHaveSubParts=\"true\"/>"
           "</partClasses>";
  }
};

TEST_F(UiUtilsServerPartClass, ReviseWithoutANewObjectOfTheOldClassFails) {
  const KDNIRepNode_var spOldRep = RootOf(Seed(Part("OLD")));
  ASSERT_TRUE(!!spOldRep);
  KDNUIUtilsFakeQueryDialog* pQuery = new KDNUIUtilsFakeQueryDialog();
  KDNUserInterfaceUtil::SetQueryDialogPtr(pQuery);
  const std::string File =
      kdn_response_xml::ObjectXml("FILE3", "CATPart", kdn_response_xml::KdnInfoXml({{"KdnVersion", "3"}}));
  m_pPeer->SetResponseOfCall("Revise", 1, Response("revise", File));
  KDNIRepNode_var spNew = spOldRep;
  EXPECT_EQ(kdn_test::kAssertionFailed + "pSameClassRepNodes->Size() > 0",
            kdn_test::Outcome(KDNUserInterfaceUtil::ReviseAndUpdateRepTree(spOldRep, FALSE, TRUE, &spNew, nullptr,
                                                                          FALSE)));
  EXPECT_TRUE(InGraph("FILE3"));
  EXPECT_TRUE(spNew == spOldRep) << "the out handle is left as it was";
  EXPECT_TRUE(pQuery->m_Calls.empty());
}

// An update answer's objects go into the graph and come back to the caller;
// the query dialog's result list is refreshed only when asked for.
TEST_F(UiUtilsServer, AnUpdateAnswerRefreshesTheQueryListOnlyWhenAsked) {
  KDNUIUtilsFakeQueryDialog* pQuery = new KDNUIUtilsFakeQueryDialog();
  KDNUserInterfaceUtil::SetQueryDialogPtr(pQuery);
  for (const bool bRefresh : {false, true}) {
    SCOPED_TRACE(bRefresh ? "refresh" : "no refresh");
    pQuery->m_Calls.clear();
    const std::string Key = bRefresh ? "U2" : "U1";
    CATIDOMDocument_var spAnswer = kdn_test::ParseDocument(Response("updateItem", Part(Key)).c_str());
    CATListValCATBaseUnknown_var Read;
    Read.Append(CATBaseUnknown_var());
    EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::UpdateAffectedKdnRepNodes(spAnswer, &Read, bRefresh)));
    EXPECT_TRUE(InGraph(Key.c_str()));
    ASSERT_EQ(1, Read.Size());
    ASSERT_TRUE(!!KDNIPdmNode_var(Read[1]));
    EXPECT_EQ(Key, KDNIPdmNode_var(Read[1])->GetPdmKey().ConvertToStdString());
    EXPECT_EQ(pQuery->m_Calls, bRefresh ? std::vector<std::string>({"refresh"}) : std::vector<std::string>());
  }
}

// Removal: the request by the flag, the answer read into the graph: the
// newest-file deletion leaves the object, the deletion takes it out of the
// session.
TEST_F(UiUtilsServer, RemovalSendsDeleteOrNewestFileDeletion) {
  KDNIPdmNode_var spNode = Seed(Part("GONE"));
  ASSERT_TRUE(!!spNode);
  m_pPeer->SetResponse("Delete", Response("delete", "<objectToDelete>GONE</objectToDelete>"));
  m_pPeer->SetResponse("DelNewestFileOfBusObj", Response("delNewestFileOfBusObj", Part("GONE")));
  // The object shown in a tree: the tree follows the graph.
  const KDNIRepNode_var spShown = RootOf(spNode);
  ASSERT_TRUE(!!spShown);
  KDNIRepNodeCont_var spTree;
  ASSERT_EQ(S_OK, spShown->GetRepNodeContainer(&spTree));
  auto ShownNodes = [&spTree]() {
    CATListValCATBaseUnknown_var All;
    EXPECT_EQ(S_OK, spTree->GetAllRepNodes(&All));
    return All.Size();
  };
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::RemovePdmNode(&spNode, TRUE)));
  EXPECT_TRUE(InGraph("GONE")) << "the object stays after its newest file was deleted";
  EXPECT_EQ(1, ShownNodes()) << "and so does its tree node";
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::RemovePdmNode(&spNode, FALSE)));
  EXPECT_FALSE(InGraph("GONE")) << "the deleted object left the session's graph";
  EXPECT_EQ(0, ShownNodes()) << "and its tree";
  EXPECT_EQ(Calls(), std::vector<std::string>({"DelNewestFileOfBusObj", "Delete"}));
  const auto Journal = m_pPeer->Journal();
  ASSERT_EQ(2u, Journal.size());
  EXPECT_EQ("delNewestFileOfBusObj", Journal[0].requests[0].function);
  EXPECT_EQ("delete", Journal[1].requests[0].function);
  EXPECT_EQ(kdn_test::kAssertionFailed + "pspIPdmNode != NULL",
            kdn_test::Outcome(KDNUserInterfaceUtil::RemovePdmNode(nullptr, FALSE)));
}

// After a creation in context: the answer file read into the graph, and the
// new relation added below the context's tree node.
TEST_F(UiUtilsServer, NodeUpdateAfterCreationInContext) {
  auto WriteAnswer = [&](const char* iName, const std::string& iBody) {
    std::ofstream(m_pPeer->ExchangeFolder() + "/" + iName, std::ios::binary) << Response("createItem", iBody);
  };
  const KDNIPdmNode_var spParent = Seed(Part("P"));
  ASSERT_TRUE(!!spParent);

  // No tree node: the graph alone.
  WriteAnswer("KDNCreate1.xml", Part("C1") + Bom("R1", "P", "C1"));
  KDNIRepNode_var spNoNode;
  CATListValCATBaseUnknown_var Objects, Relations;
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::UpdateKdnNodeAfterCtxCreation("KDNCreate1.xml", FALSE,
                                                                                       &spNoNode, &Objects, &Relations)));
  EXPECT_EQ(1, Objects.Size());
  EXPECT_EQ(1, Relations.Size());
  EXPECT_TRUE(InGraph("C1"));
  EXPECT_TRUE(InGraph("R1"));

  // The tree below the context's tree node follows the new relation.
  KDNIRepNode_var spParentRep = RootOf(spParent);
  ASSERT_TRUE(!!spParentRep);
  WriteAnswer("KDNCreate2.xml", Part("C2") + Bom("R2", "P", "C2"));
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::UpdateKdnNodeAfterCtxCreation("KDNCreate2.xml", TRUE,
                                                                                       &spParentRep, &Objects,
                                                                                       &Relations)));
  CATListValCATBaseUnknown_var Children;
  ASSERT_EQ(S_OK, spParentRep->GetAllChildren(&Children, TRUE));
  std::vector<std::string> ChildKeys;
  for (int i = 1; i <= Children.Size(); i++) {
    CATUnicodeString usKey;
    KDNIRepNode_var(Children[i])->GetPdmNodeKey(&usKey, FALSE);
    ChildKeys.push_back(usKey.ConvertToStdString());
  }
  EXPECT_NE(ChildKeys.end(), std::find(ChildKeys.begin(), ChildKeys.end(), "C2"));

  // Two relations with a tree node: refused after the graph was updated.
  WriteAnswer("KDNCreate3.xml", Part("C3") + Bom("R3", "P", "C3") + Part("C4") + Bom("R4", "P", "C4"));
  EXPECT_EQ(kdn_test::kAssertionFailed + "SizeOfRels == 1",
            kdn_test::Outcome(KDNUserInterfaceUtil::UpdateKdnNodeAfterCtxCreation("KDNCreate3.xml", FALSE,
                                                                                &spParentRep, &Objects, &Relations)));
  EXPECT_TRUE(InGraph("C3"));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pspIRepNode != NULL",
            kdn_test::Outcome(KDNUserInterfaceUtil::UpdateKdnNodeAfterCtxCreation("KDNCreate3.xml", FALSE, nullptr,
                                                                                &Objects, &Relations)));
}

// A dialog update: the answer's dialogs keyed into the caller's table (what
// the table held before is gone), its objects into the graph, no window.
TEST_F(UiUtilsServer, DialogUpdateKeysTheAnswersDialogs) {
  m_pPeer->SetResponse("CallServerMethod",
                       Response("callServerMethod", Part("D1"),
                                "<dialogs><dialog key=\"A\">first</dialog><dialog key=\"B\">second</dialog></dialogs>"));
  CATHashTabKDNHashTableCatBaseUnknownValue Dialogs(KDNHashTableCatBaseUnknownValue::Hash,
                                                    KDNHashTableCatBaseUnknownValue::Compare, 20);
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownValue("C", NULL_var), &Dialogs, 1, 0));
  const CATListValCATBaseUnknown_var NoNodes;
  const CATListValCATUnicodeString NoXml;
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::PerformCustomMethodPdmCall(
                      SERVER_METHOD_TYPE_DIALOG_UPDATE, "KdnDynDlg", nullptr, NoNodes, NoXml, nullptr, nullptr,
                      &Dialogs, nullptr, TRUE)));
  EXPECT_NE(std::string::npos, LastRequest().find("MethodType-DialogUpdate|KdnDynDlg"));
  EXPECT_EQ(2, Dialogs.Size());
  for (const char* pcKey : {"A", "B"}) {
    KDNHashTableValue* pValue = nullptr;
    EXPECT_EQ(S_OK, KDNHashTableUtil::Find(pcKey, &Dialogs, &pValue, 0)) << pcKey;
  }
  KDNHashTableValue* pOld = nullptr;
  EXPECT_TRUE(FAILED(KDNHashTableUtil::Find("C", &Dialogs, &pOld, 0)));
  EXPECT_TRUE(InGraph("D1"));
  KDNHashTableUtil::RemoveAll(&Dialogs, TRUE);
}

// Configuration information on relations: the relations sent, the answer
// read into the graph.
TEST_F(UiUtilsServer, ConfigurationOnRelations) {
  Seed(Part("L") + Part("R") + Bom("REL", "L", "R"));
  CATListValCATBaseUnknown_var Relations, All;
  ASSERT_EQ(S_OK, m_spCont->GetAllRelationNodes(&All));
  ASSERT_EQ(1, All.Size());
  Relations.Append(All[1]);
  m_pPeer->SetResponse("SetConfigInfoToRelations", Response("setConfigInfoToRelations", Part("L", "2")));
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::SetConfigInfoToRelations(Relations, "SetConfigAtInstance",
                                                                                  KDNIPdmObjNode_var())));
  EXPECT_EQ(Calls(), std::vector<std::string>({"SetConfigInfoToRelations"}));
  EXPECT_NE(std::string::npos, LastRequest().find("REL"));
  EXPECT_NE(std::string::npos, LastRequest().find("setConfigInfoToRelations"));
}

// The schema's deepest expansion level reached by the tree below the
// context's tree node: the user is told, the new object is in the graph and
// the call succeeds.
class UiUtilsServerMaxLevel : public UiUtilsServer {
 protected:
  std::string ExtraSchemaXml() const override { return "<maxExpansionLevel value=\"1\"/>"; }
};

TEST_F(UiUtilsServerMaxLevel, NodeUpdateAfterCreationInContextTellsTheDeepestLevel) {
  const KDNIPdmNode_var spParent = Seed(Part("P"));
  ASSERT_TRUE(!!spParent);
  KDNIRepNode_var spParentRep = RootOf(spParent);
  ASSERT_TRUE(!!spParentRep);
  std::ofstream(m_pPeer->ExchangeFolder() + "/KDNCreate1.xml", std::ios::binary)
      << Response("createItem", Part("C1") + Bom("R1", "P", "C1"));
  CATDlgNotifyDriver::Reset();
  CATListValCATBaseUnknown_var Objects, Relations;
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::UpdateKdnNodeAfterCtxCreation("KDNCreate1.xml", TRUE,
                                                                                       &spParentRep, &Objects,
                                                                                       &Relations)));
  EXPECT_TRUE(InGraph("C1"));
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Boxes.size()) << "the user is told once";
  EXPECT_EQ("The maximum expansion level 1 has been reached.", kdn_test::Narrow(Boxes[0].text));
}

// In a batch run the same information goes to the information list (of the
// batch run's own graph), and no box waits for a user.
TEST_F(UiUtilsServerMaxLevel, NodeUpdateAfterCreationInContextListsTheDeepestLevelInABatchRun) {
  struct BatchRun {
    explicit BatchRun(KDNIPdmNodeCont_var& ioCont) : m_rCont(ioCont), m_spSessionCont(ioCont) {
      KDNGlobVarsUtil::SetUseBatchMode();
      EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&m_rCont));
    }
    ~BatchRun() {
      if (!!m_rCont) m_rCont->Cleanup();
      m_rCont = m_spSessionCont;
      KDNGlobVarsUtil::UnSetUseBatchMode();
    }
    KDNIPdmNodeCont_var& m_rCont;
    KDNIPdmNodeCont_var m_spSessionCont;
  } Batch(m_spCont);
  ASSERT_TRUE(!!m_spCont);
  const KDNIPdmNode_var spParent = Seed(Part("P"));
  ASSERT_TRUE(!!spParent);
  KDNIRepNode_var spParentRep = RootOf(spParent);
  ASSERT_TRUE(!!spParentRep);
  std::ofstream(m_pPeer->ExchangeFolder() + "/KDNCreate1.xml", std::ios::binary)
      << Response("createItem", Part("C1") + Bom("R1", "P", "C1"));
  CATDlgNotifyDriver::Reset();
  CATListValCATUnicodeString Errors, Warnings, Infos;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
  CATListValCATBaseUnknown_var Objects, Relations;
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::UpdateKdnNodeAfterCtxCreation("KDNCreate1.xml", TRUE,
                                                                                       &spParentRep, &Objects,
                                                                                       &Relations)));
  EXPECT_TRUE(InGraph("C1"));
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
  EXPECT_EQ("", kdn_test::Join(Errors) + kdn_test::Join(Warnings));
  EXPECT_EQ("The maximum expansion level 1 has been reached.", kdn_test::Join(Infos));
}

}  // namespace
