// Check-out and check-in through the peer: the request of a node list (order,
// skipped entries, the expand mode of each object's children, the file state
// of check-out), what the operations change on the nodes, requests that
// cannot be built, the asynchronous check-in, and a run through real
// processes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDOMElement.h"
#include "CATSessionServices.h"
#include "KDNCommListNodeFakes.h"
#include "KDNCommRequestTestSupport.h"
#include "KDNCommTestSupport.h"
#include "KDNCommUpdateNodes.h"
#include "KDNDumpFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNTestSupport.h"

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::Response;

// The session's default file-to-file relation class: the class of the child
// relations whose expand mode an object sends.
const char* const kCheckInOutStructure = "CATStructure";

// One of the two operations, synchronous.
struct CheckInOutOperation {
  const char* pcFunction;
  const char* pcAction;
  std::function<HRESULT(KDNICommunicationServices_var&, const CATListValCATBaseUnknown_var&, CATIDOMDocument_var*,
                        const CATUnicodeString&)>
      Call;
};

const std::vector<CheckInOutOperation>& CheckInOutOperations() {
  static const std::vector<CheckInOutOperation> Operations = {
      {"checkOut", "CheckOut",
       [](KDNICommunicationServices_var& spComm, const CATListValCATBaseUnknown_var& Nodes,
          CATIDOMDocument_var* pspResponse,
          const CATUnicodeString& usInformation) { return spComm->CheckOut(Nodes, pspResponse, usInformation); }},
      {"checkIn", "CheckIn",
       [](KDNICommunicationServices_var& spComm, const CATListValCATBaseUnknown_var& Nodes,
          CATIDOMDocument_var* pspResponse,
          const CATUnicodeString& usInformation) { return spComm->CheckIn(Nodes, pspResponse, usInformation, FALSE); }},
  };
  return Operations;
}

// The function's children as "<tag>:<key>", followed for an element with a
// KdnInfo attribute element by "{name=value,...}" (values as parsed).
std::vector<std::string> CheckInOutBody(const std::string& iRequest) {
  std::vector<std::string> Body;
  const CATIDOMElement_var spFunction = kdn_comm_test::RequestFunction(iRequest);
  if (!spFunction) return {"<no function>"};
  for (const CATIDOMElement_var& spChild : kdn_test::ChildElements(spFunction)) {
    std::string Text = kdn_test::TagOf(spChild) + ":";
    for (const CATIDOMElement_var& spAttr : kdn_test::ChildElements(spChild)) {
      const std::string Name = kdn_test::AttributeOf(spAttr, "name");
      if (Name == "id") Text += kdn_test::TextOf(spAttr);
      if (Name != "KdnInfo") continue;
      EXPECT_EQ(kdn_test::AttributeOf(spAttr, "type"), "GenericNameValueList");
      std::string Entries;
      for (const CATIDOMElement_var& spEntry : kdn_test::ChildElements(spAttr))
        Entries +=
            (Entries.empty() ? "" : ",") + kdn_test::AttributeOf(spEntry, "name") + "=" + kdn_test::TextOf(spEntry);
      Text += "{" + Entries + "}";
    }
    Body.push_back(Text);
  }
  return Body;
}

class CommCheckInOut : public CommTest {
 protected:
  explicit CommCheckInOut(kdn_peer_test::PdmPeer::Mode iMode = kdn_peer_test::PdmPeer::InProcess) : CommTest(iMode) {}
  void SetUp() override {
    CommTest::SetUp();
    Peer().SetResponse("CheckOut", Response("checkOut", "<o><a name=\"id\">K1</a></o>"));
    Peer().SetResponse("CheckIn", Response("checkIn", "<o><a name=\"id\">K1</a></o>"));
    ASSERT_EQ(KDNStoreSession({{"CatiaDocStructRelType", kCheckInOutStructure}}), S_OK);
  }

  // New nodes, kept alive by the test.
  KDNCommFakeListObjNode* NewObject(const char* iKey) {
    KDNCommFakeListObjNode* pNode = KDNCommFakeListObjNode::New(iKey);
    m_Nodes.push_back(kdn_test::Hold<CATBaseUnknown_var>(pNode));
    return pNode;
  }
  KDNCommFakeListRelNode* NewRelation(const char* iKey) {
    KDNCommFakeListRelNode* pNode = KDNCommFakeListRelNode::New(iKey);
    m_Nodes.push_back(kdn_test::Hold<CATBaseUnknown_var>(pNode));
    return pNode;
  }
  // An object whose child relations carry these "KdnExpandMode" entries, in
  // order (null: a child relation without the entry).
  KDNCommFakeListObjNode* NewObjectWithChildren(const char* iKey, const std::vector<const char*>& iModes) {
    KDNCommFakeListObjNode* pNode = NewObject(iKey);
    int i = 0;
    for (const char* pcMode : iModes) {
      const std::string Key = std::string(iKey) + "-child" + std::to_string(++i);
      KDNCommFakeListRelNode* pChild = NewRelation(Key.c_str());
      if (pcMode) pChild->SetKdnInfo("KdnExpandMode", pcMode);
      pNode->m_ChildRelations.Append(CATBaseUnknown_var(static_cast<CATBaseUnknown*>(pChild)));
    }
    return pNode;
  }
  static CATListValCATBaseUnknown_var List(const std::vector<CATBaseUnknown*>& iNodes) {
    CATListValCATBaseUnknown_var Nodes;
    for (CATBaseUnknown* pNode : iNodes) Nodes.Append(CATBaseUnknown_var(pNode));
    return Nodes;
  }
  // The request text of the action's only call.
  std::string OnlyRequestOf(const char* iAction) {
    const auto Calls = CallsOf(iAction);
    EXPECT_EQ(Calls.size(), 1u);
    if (Calls.size() != 1 || Calls[0].requests.size() != 1) return "";
    return Calls[0].requests[0].text;
  }

  std::vector<CATBaseUnknown_var> m_Nodes;
};

// Objects and relations in list order, other entries left out. Each object
// first gets the first expand mode its child relations carry, keeps it as
// "ChildNodeExpandMode" and sends it (escaped once); an object whose children
// carry none is sent bare. The writers are asked for identifying attributes,
// the node type, the right relations of objects and the left object of
// relations.
TEST_F(CommCheckInOut, BothSendTheListInOrderWithTheChildExpandMode) {
  for (const CheckInOutOperation& Operation : CheckInOutOperations()) {
    SCOPED_TRACE(Operation.pcAction);
    KDNCommFakeListObjNode* pFirst = NewObjectWithChildren("K1", {nullptr, "", "A&B", "OTHER"});
    KDNCommFakeListRelNode* pRelation = NewRelation("R1");
    CATBaseUnknown* pThing = KDNDumpFakeThing::New();
    m_Nodes.push_back(kdn_test::Hold<CATBaseUnknown_var>(pThing));
    KDNCommFakeListObjNode* pSecond = NewObjectWithChildren("K2", {nullptr});

    CATIDOMDocument_var spResponse;
    ASSERT_EQ(Operation.Call(Comm(), List({pFirst, pRelation, pThing, pSecond}), &spResponse, "why <now>"), S_OK)
        << kdn_test::ErrorOrNone(E_FAIL);
    EXPECT_FALSE(!spResponse);

    const std::string Request = OnlyRequestOf(Operation.pcAction);
    EXPECT_EQ(kdn_test::AttributeOf(kdn_comm_test::RequestFunction(Request), "name"), Operation.pcFunction);
    EXPECT_EQ(kdn_test::AttributeOf(kdn_comm_test::RequestFunction(Request), "information"), "why <now>");
    EXPECT_EQ(CheckInOutBody(Request), (std::vector<std::string>{"o:K1{ChildNodeExpandMode=A&B}", "r:R1", "o:K2"}));
    EXPECT_NE(Request.find(">A&amp;B</v>"), std::string::npos) << Request;

    EXPECT_EQ(pFirst->m_KdnInfoWrites, std::vector<std::string>{"ChildNodeExpandMode=A&B"});
    EXPECT_EQ(pFirst->KdnInfo("ChildNodeExpandMode"), "A&B");
    EXPECT_EQ(pFirst->m_RightNodesAsked, std::vector<std::string>{kCheckInOutStructure});
    EXPECT_TRUE(pSecond->m_KdnInfoWrites.empty());
    EXPECT_EQ(pFirst->m_ToXmlCalls,
              std::vector<std::string>{"inner=<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v "
                                       "name=\"ChildNodeExpandMode\">A&amp;B</v></a>|start=|rightRels=1|"
                                       "identifying=1|nodeType=1|extraNames=0|updCtx=0|status=0"});
    EXPECT_EQ(pSecond->m_ToXmlCalls, std::vector<std::string>{"inner=|start=|rightRels=1|identifying=1|"
                                                              "nodeType=1|extraNames=0|updCtx=0|status=0"});
    EXPECT_EQ(pRelation->m_ToXmlCalls, std::vector<std::string>{"inner=|start=|leftObject=1|identifying=1|nodeType=1"});
    EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
  }
}

// The same from the node model's nodes, byte for byte: a part with the
// expand mode of its structure children in its KdnInfo element, the node
// type and its right relations (key, relation key, node type, context);
// a relation with its identifying attributes and its left part as
// "leftObject" (that part's element without the expand mode); an object that
// is no part without right relations.
TEST_F(CommCheckInOut, GoldenRequestOfRealNodes) {
  using kdn_comm_update_nodes::RealAttr;
  using kdn_comm_update_nodes::RealObjectXml;
  using kdn_comm_update_nodes::RealRightRelationXml;
  LoadSchema(kdn_comm_test::CommSchema().Add(
      "<partClasses baseClassName=\"Part\"><partClassName name=\"Part\" canHaveSubParts=\"true\"/></partClasses>"));
  for (const CheckInOutOperation& Operation : CheckInOutOperations()) {
    SCOPED_TRACE(Operation.pcAction);
    kdn_comm_update_nodes::RealNodes Real;
    const CATBaseUnknown_var spPart = Real.Object("P1", "Part", {{"KdnLastUpdate", "2024-05-06"}});
    Real.Relation("S1", kCheckInOutStructure, spPart, Real.Object("C1", "Part"), {{"KdnExpandMode", "A&B"}});
    Real.Relation("S2", "PartBom", spPart, Real.Object("C2", "Part"), {{"KdnExpandMode", "OTHER"}});
    const CATBaseUnknown_var spRelation =
        Real.Relation("S3", "PartBom", spPart, Real.Object("C3", "Part"),
                      {{"KdnRelationKey", "RK<3>"}, {"KdnExpandedInConfigContext", "cfg & 1"}},
                      RealAttr("Right", "C3") + RealAttr("Left", "P1"));
    const CATBaseUnknown_var spDocument = Real.Object("D & 1", "Document");

    CATIDOMDocument_var spResponse;
    ASSERT_EQ(Operation.Call(Comm(), List({spPart, spRelation, spDocument}), &spResponse, "why <now>"), S_OK)
        << kdn_test::ErrorOrNone(E_FAIL);
    const std::string RightRelations =
        "<rightRelations>" + RealRightRelationXml("S1") + RealRightRelationXml("S2") + "<r>" + RealAttr("id", "S3") +
        RealAttr("Left", "P1") + RealAttr("Right", "C3") + RealAttr("KdnRelationKey", "RK<3>") +
        "<a name=\"NodeType\">RELATION</a>" + RealAttr("KdnExpandedInConfigContext", "cfg & 1") +
        "</r></rightRelations>";
    const std::string ExpandMode =
        "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"ChildNodeExpandMode\">A&amp;B</v></a>";
    EXPECT_EQ(OnlyRequestOf(Operation.pcAction),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<request cadClient=\"CATIA\" customization=\"Std\" KdnConfigItemTimeStamp=\"\">\n"
              "<function name=\"" +
                  std::string(Operation.pcFunction) + "\" information=\"why &lt;now&gt;\" >" +
                  RealObjectXml("P1", "Part", ExpandMode, true, "", RightRelations) + "<r>" + RealAttr("id", "S3") +
                  RealAttr("Left", "P1") + RealAttr("Right", "C3") + RealAttr("KdnRelationKey", "RK<3>") +
                  "<a name=\"NodeType\">RELATION</a>" + RealAttr("KdnExpandedInConfigContext", "cfg & 1") +
                  "<leftObject>" + RealObjectXml("P1", "Part", "", true, "", RightRelations) + "</leftObject></r>" +
                  RealObjectXml("D & 1", "Document", "", true) + "</function></request>\n\n");
  }
}

// An empty list still sends a request, with an empty function element and
// the information "-".
TEST_F(CommCheckInOut, AnEmptyListSendsAnEmptyRequest) {
  for (const CheckInOutOperation& Operation : CheckInOutOperations()) {
    SCOPED_TRACE(Operation.pcAction);
    CATIDOMDocument_var spResponse;
    EXPECT_EQ(Operation.Call(Comm(), CATListValCATBaseUnknown_var(), &spResponse, ""), S_OK);
    EXPECT_FALSE(!spResponse);
    const std::string Request = OnlyRequestOf(Operation.pcAction);
    EXPECT_EQ(kdn_test::AttributeOf(kdn_comm_test::RequestFunction(Request), "information"), "-");
    EXPECT_EQ(CheckInOutBody(Request), std::vector<std::string>{});
  }
}

// The schema setting "DisableCadDocStrucExpandModeAtLockUnlock" switches the
// expand modes off with the exact value "true", read anew on every call: no
// look-up, nothing written on the node, nothing sent.
TEST_F(CommCheckInOut, TheSchemaSettingSwitchesTheExpandModesOff) {
  struct Row {
    const char* pcSettings;
    bool bWithModes;
  };
  const Row Rows[] = {
      {"", true},
      {"<settings><setting name=\"DisableCadDocStrucExpandModeAtLockUnlock\" "
       "value=\"true\"/></settings>",
       false},
      {"<settings><setting name=\"DisableCadDocStrucExpandModeAtLockUnlock\" "
       "value=\"TRUE\"/></settings>",
       true},
      {"<settings><setting name=\"DisableCadDocStrucExpandModeAtLockUnlock\" "
       "value=\"false\"/></settings>",
       true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcSettings);
    LoadSchema(kdn_comm_test::CommSchema().Add(r.pcSettings));
    for (const CheckInOutOperation& Operation : CheckInOutOperations()) {
      SCOPED_TRACE(Operation.pcAction);
      KDNCommFakeListObjNode* pNode = NewObjectWithChildren("K1", {"MODE"});
      CATIDOMDocument_var spResponse;
      ASSERT_EQ(Operation.Call(Comm(), List({pNode}), &spResponse, ""), S_OK);
      const auto Calls = CallsOf(Operation.pcAction);
      ASSERT_FALSE(Calls.empty());
      EXPECT_EQ(CheckInOutBody(Calls.back().requests[0].text),
                std::vector<std::string>{r.bWithModes ? "o:K1{ChildNodeExpandMode=MODE}" : "o:K1"});
      EXPECT_EQ(pNode->m_RightNodesAsked.size(), r.bWithModes ? 1u : 0u);
      EXPECT_EQ(pNode->m_KdnInfoWrites.size(), r.bWithModes ? 1u : 0u);
    }
  }
}

// In a session with the BOM part structure the child structure of a CAD
// file is still its document structure: its expand mode is sent as in a
// session without one.
TEST_F(CommCheckInOut, ABomSessionSendsTheChildExpandModeOfAFile) {
  ASSERT_EQ(KDNStoreSession({{"CatiaDocStructRelType", kCheckInOutStructure},
                             {"UseBomPartStructure", "true"},
                             {"BomPartStructRelType", "PartBom"}}),
            S_OK);
  ASSERT_TRUE(KDNPdmSessionUtil::UseBomPartStructure());
  for (const CheckInOutOperation& Operation : CheckInOutOperations()) {
    SCOPED_TRACE(Operation.pcAction);
    KDNCommFakeListObjNode* pNode = NewObjectWithChildren("K1", {"MODE"});
    CATIDOMDocument_var spResponse;
    ASSERT_EQ(Operation.Call(Comm(), List({pNode}), &spResponse, ""), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
    EXPECT_EQ(CheckInOutBody(OnlyRequestOf(Operation.pcAction)),
              std::vector<std::string>{"o:K1{ChildNodeExpandMode=MODE}"});
    EXPECT_EQ(pNode->m_RightNodesAsked, std::vector<std::string>{kCheckInOutStructure});
  }
}

// A mode that cannot be found is no failure: without the session's relation
// class, when the child relations cannot be read, or when a child is no
// relation, the object is sent without a mode.
TEST_F(CommCheckInOut, AnExpandModeThatCannotBeFoundIsLeftOut) {
  const std::vector<std::pair<const char*, std::function<void(KDNCommFakeListObjNode*)>>> Cases = {
      {"no relation class", [](KDNCommFakeListObjNode*) { KDNPdmSessionUtil::RemoveAllPdmSessionAttributes(); }},
      {"children not readable", [](KDNCommFakeListObjNode* pNode) { pNode->m_Fail.insert("GetRightNodes"); }},
      {"a child that is an object",
       [this](KDNCommFakeListObjNode* pNode) {
         pNode->m_ChildRelations.InsertAt(1, CATBaseUnknown_var(static_cast<CATBaseUnknown*>(NewObject("X"))));
       }},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.first);
    ASSERT_EQ(KDNStoreSession({{"CatiaDocStructRelType", kCheckInOutStructure}}), S_OK);
    for (const CheckInOutOperation& Operation : CheckInOutOperations()) {
      SCOPED_TRACE(Operation.pcAction);
      KDNCommFakeListObjNode* pNode = NewObjectWithChildren("K1", {"MODE"});
      Case.second(pNode);
      CATIDOMDocument_var spResponse;
      ASSERT_EQ(Operation.Call(Comm(), List({pNode}), &spResponse, ""), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
      const auto Calls = CallsOf(Operation.pcAction);
      ASSERT_FALSE(Calls.empty());
      EXPECT_EQ(CheckInOutBody(Calls.back().requests[0].text), std::vector<std::string>{"o:K1"});
      EXPECT_TRUE(pNode->m_KdnInfoWrites.empty());
    }
  }
}

// Check-out of an object whose file is not loaded clears its outdated flag:
// the file is fetched anew anyway. The file's state is not sent for it, only
// the expand mode. Check-in leaves the flag alone.
TEST_F(CommCheckInOut, CheckOutClearsTheOutdatedFlagOfFilesNotLoaded) {
  KDNCommFakeListObjNode* pOutdated = NewObjectWithChildren("K1", {"MODE"});
  for (const auto& Entry : std::vector<std::pair<const char*, const char*>>{
           {"KdnOutdated", "true"}, {"KdnLastUpdate", "2024-05-06 07:08:09"}, {"KdnFileChecksum", "c0ffee"}})
    pOutdated->SetKdnInfo(Entry.first, Entry.second);
  KDNCommFakeListObjNode* pCurrent = NewObject("K2");
  pCurrent->SetKdnInfo("KdnOutdated", "false");
  KDNCommFakeListObjNode* pCheckedIn = NewObject("K3");
  pCheckedIn->SetKdnInfo("KdnOutdated", "true");

  CATIDOMDocument_var spResponse;
  ASSERT_EQ(Comm()->CheckOut(List({pOutdated, pCurrent}), &spResponse, ""), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
  EXPECT_EQ(CheckInOutBody(OnlyRequestOf("CheckOut")),
            (std::vector<std::string>{"o:K1{ChildNodeExpandMode=MODE}", "o:K2"}));
  EXPECT_EQ(pOutdated->m_KdnInfoWrites, (std::vector<std::string>{"ChildNodeExpandMode=MODE", "KdnOutdated=false"}));
  EXPECT_EQ(pOutdated->KdnInfo("KdnOutdated"), "false");
  EXPECT_TRUE(pCurrent->m_KdnInfoWrites.empty());

  ASSERT_EQ(Comm()->CheckIn(List({pCheckedIn}), &spResponse, "", FALSE), S_OK);
  EXPECT_EQ(CheckInOutBody(OnlyRequestOf("CheckIn")), std::vector<std::string>{"o:K3"});
  EXPECT_TRUE(pCheckedIn->m_KdnInfoWrites.empty());
  EXPECT_EQ(pCheckedIn->KdnInfo("KdnOutdated"), "true");
}

// Check-out of an object whose file is open in the session (its copy in the
// exchange folder): the file's last update and checksum go with the object,
// for the server to compare; a loaded file flagged outdated is not locked at
// all: the operation fails with the outdated-lock message, also when it is
// not the first entry, and nothing is sent.
TEST_F(CommCheckInOut, CheckOutSendsTheStateOfLoadedFilesAndRefusesOutdatedOnes) {
  struct SessionGuard {
    ~SessionGuard() { Delete_Session("CATIA_SESSION"); }
  } Guard;
  for (const char* pcName : {"k1.CATPart", "k2.CATPart", "k3.CATPart"}) {
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (ExMap() + "/" + pcName).c_str()));
  }
  KDNCommFakeListObjNode* pLoaded = NewObjectWithChildren("K1", {"MODE"});
  for (const auto& Entry : std::vector<std::pair<const char*, const char*>>{
           {"CatiaFileName", "k1.CATPart"}, {"KdnOutdated", "false"}, {"KdnLastUpdate", "2024-05-06 07:08:09"},
           {"KdnFileChecksum", "c0ffee"}})
    pLoaded->SetKdnInfo(Entry.first, Entry.second);
  KDNCommFakeListObjNode* pNoChecksum = NewObject("K2");
  pNoChecksum->SetKdnInfo("CatiaFileName", "k2.CATPart");
  pNoChecksum->SetKdnInfo("KdnLastUpdate", "2024-01-02 03:04:05");
  KDNCommFakeListObjNode* pNotLoaded = NewObject("K4");
  pNotLoaded->SetKdnInfo("CatiaFileName", "k4.CATPart");
  pNotLoaded->SetKdnInfo("KdnLastUpdate", "2024-01-02 03:04:05");

  CATIDOMDocument_var spResponse;
  ASSERT_EQ(Comm()->CheckOut(List({pLoaded, pNoChecksum, pNotLoaded}), &spResponse, ""), S_OK)
      << kdn_test::ErrorOrNone(E_FAIL);
  EXPECT_EQ(CheckInOutBody(OnlyRequestOf("CheckOut")),
            (std::vector<std::string>{
                "o:K1{KdnLastUpdate=2024-05-06 07:08:09,KdnFileChecksum=c0ffee,ChildNodeExpandMode=MODE}",
                "o:K2{KdnLastUpdate=2024-01-02 03:04:05}", "o:K4"}));
  EXPECT_EQ(pLoaded->KdnInfo("KdnOutdated"), "false");

  KDNCommFakeListObjNode* pOutdated = NewObject("K3");
  for (const auto& Entry : std::vector<std::pair<const char*, const char*>>{
           {"CatiaFileName", "k3.CATPart"}, {"KdnOutdated", "true"}, {"KdnLastUpdate", "2024-05-06 07:08:09"},
           {"KdnFileChecksum", "c0ffee"}})
    pOutdated->SetKdnInfo(Entry.first, Entry.second);
  spResponse = NULL_var;
  const std::string Outcome = kdn_test::ErrorOrNone(Comm()->CheckOut(List({pLoaded, pOutdated}), &spResponse, ""));
  EXPECT_EQ(Outcome.rfind("KDNMessageUtil.FileOutdatedLockNotAllowed_1151", 0), 0u) << Outcome;
  EXPECT_TRUE(!spResponse);
  EXPECT_EQ(CallsOf("CheckOut").size(), 1u);
  EXPECT_EQ(pOutdated->KdnInfo("KdnOutdated"), "true");
}

// What keeps the request from being built fails the operation before
// anything is sent: no handle for a synchronous response, an object that
// cannot take its expand mode, a node that cannot be written. The nodes keep
// what was written on them before.
TEST_F(CommCheckInOut, NothingIsSentWhenTheRequestCannotBeBuilt) {
  struct Row {
    const char* pcCase;
    const char* pcBroken;  // the operation that fails on the second node
    bool bRelation;        // the second node is a relation
    bool bNoHandle;
    std::string Expected;
  };
  const Row Rows[] = {
      {"no response handle", nullptr, false, true, kdn_test::kAssertionFailed + "pspIDOMDocumentOnResponse != NULL"},
      {"expand mode not written", "SetKdnInfoAttr", false, false,
       "HResultFailedERR_1001 spIPdmObjNode->SetKdnInfoAttr"},
      {"object not written", "ToXml", false, false, "HResultFailedERR_1001 spIPdmObjNode->ToXml"},
      {"relation not written", "ToXml", true, false, "HResultFailedERR_1001 spIPdmRelNode->ToXml"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    for (const CheckInOutOperation& Operation : CheckInOutOperations()) {
      SCOPED_TRACE(Operation.pcAction);
      KDNCommFakeListObjNode* pFirst = NewObjectWithChildren("K1", {"MODE"});
      CATBaseUnknown* pSecond = nullptr;
      if (r.bRelation) {
        KDNCommFakeListRelNode* pRelation = NewRelation("R2");
        if (r.pcBroken) pRelation->m_Fail.insert(r.pcBroken);
        pSecond = pRelation;
      } else {
        KDNCommFakeListObjNode* pObject = NewObjectWithChildren("K2", {"MODE"});
        if (r.pcBroken) pObject->m_Fail.insert(r.pcBroken);
        pSecond = pObject;
      }
      CATIDOMDocument_var spResponse;
      const HRESULT hr = Operation.Call(Comm(), List({pFirst, pSecond}), r.bNoHandle ? nullptr : &spResponse, "");
      EXPECT_EQ(kdn_test::ErrorOrNone(hr), r.Expected);
      EXPECT_TRUE(!spResponse);
      EXPECT_FALSE(ExMapHas("KdnRequest.xml"));
      // The first node was done when the second failed.
      EXPECT_EQ(pFirst->KdnInfo("ChildNodeExpandMode"), r.bNoHandle ? "<none>" : "MODE");
    }
  }
  EXPECT_TRUE(Peer().Journal().empty());
}

// The response decides: a fault fails the operation with its message, while
// a program that ends with a failing exit code but answers is a success.
TEST_F(CommCheckInOut, TheResponseDecidesTheOutcome) {
  KDNCommFakeListObjNode* pNode = NewObject("K1");
  for (const CheckInOutOperation& Operation : CheckInOutOperations()) {
    SCOPED_TRACE(Operation.pcAction);
    Global().m_InfoList.clear();
    Peer().SetControl(std::string("[") + Operation.pcAction + "#1]\nfault = ALREADY_LOCKED\n[" + Operation.pcAction +
                      "#2]\nexit = 3\n");
    CATIDOMDocument_var spResponse;
    EXPECT_EQ(kdn_test::ErrorOrNone(Operation.Call(Comm(), List({pNode}), &spResponse, "")),
              "KDNMessageUtil.XmlResponse_1004 ALREADY_LOCKED");
    EXPECT_EQ(Global().m_InfoList.size(), 1u) << ::testing::PrintToString(Global().m_InfoList);
    spResponse = NULL_var;
    EXPECT_EQ(Operation.Call(Comm(), List({pNode}), &spResponse, ""), S_OK);
    EXPECT_FALSE(!spResponse);
  }
}

// The asynchronous check-in returns once the program runs, without a
// response handle, and leaves its request file; the manager reads the
// response under the same action once the marker is gone. A program that
// cannot start is its failure: nobody would remove the marker the manager
// waits for.
TEST_F(CommCheckInOut, AsynchronousCheckInLeavesTheResponseToTheManager) {
  KDNCommFakeListObjNode* pNode = NewObjectWithChildren("K1", {"MODE"});
  Peer().SetControl("[CheckIn]\ndelay = 100\n");
  WriteExMap("AsyncPdmRequestRunning", "-");
  ASSERT_EQ(Comm()->CheckIn(List({pNode}), nullptr, "async", TRUE), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
  EXPECT_TRUE(ExMapHas("KdnRequest.xml"));
  Peer().WaitForRuns();
  EXPECT_FALSE(ExMapHas("AsyncPdmRequestRunning"));
  EXPECT_TRUE(ExMapHas("KDNCheckInResponse.xml"));
  const auto Calls = CallsOf("CheckIn");
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0].arguments[10], "true");
  EXPECT_EQ(CheckInOutBody(Calls[0].requests[0].text), std::vector<std::string>{"o:K1{ChildNodeExpandMode=MODE}"});
  CATIDOMDocument_var spResponse;
  ASSERT_EQ(Comm()->GetSoapResponseAfterAsyncCall("CheckIn", &spResponse), S_OK);
  EXPECT_FALSE(!spResponse);

  KDNSystemCallTestAccess::Install(nullptr);
  kdn_test::EnvGuard Env;
  Env.Set("KDN_TEST_SOAP_CLIENT", ExMap() + "/no-such-program");
  LoadSchema(kdn_comm_test::CommSchema());
  EXPECT_EQ(kdn_test::ErrorKey(Comm()->CheckIn(List({pNode}), nullptr, "", TRUE)),
            "KDNMessageUtil.ProgramNotStarted_1401");
}

// Login, check-out and check-in through real processes: the peer program
// started as the SOAP client is in production.
class CommCheckInOutRealProcess : public CommCheckInOut {
 protected:
  CommCheckInOutRealProcess() : CommCheckInOut(kdn_peer_test::PdmPeer::RealProcess) {}
};

TEST_F(CommCheckInOutRealProcess, LoginCheckOutAndCheckIn) {
  Peer().SetControl(std::string("user = ") + kdn_comm_test::kUser + "\npassword = " + kdn_comm_test::kPassword + "\n");
  Peer().SetResponse("Login", kdn_comm_test::LoginReply("S-cio"));
  Peer().SetResponse("CheckOut", Response("checkOut", "<o><a name=\"id\">K1</a></o>"));
  Peer().SetResponse("CheckIn", Response("checkIn", "<o><a name=\"id\">K1</a></o>"));
  KDNCommFakeListObjNode* pNode = NewObjectWithChildren("K1", {"MODE"});
  KDNCommFakeListRelNode* pRelation = NewRelation("R1");

  ASSERT_EQ(Comm()->Login(), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
  CATIDOMDocument_var spCheckedOut, spCheckedIn;
  ASSERT_EQ(Comm()->CheckOut(List({pNode, pRelation}), &spCheckedOut, ""), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
  ASSERT_EQ(Comm()->CheckIn(List({pNode, pRelation}), &spCheckedIn, "", FALSE), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
  EXPECT_FALSE(!spCheckedOut);
  EXPECT_FALSE(!spCheckedIn);

  const auto Journal = Peer().Journal();
  ASSERT_EQ(Journal.size(), 3u);
  const char* const Functions[] = {"login", "checkOut", "checkIn"};
  for (size_t i = 0; i < Journal.size(); i++) {
    SCOPED_TRACE(Functions[i]);
    EXPECT_TRUE(Journal[i].ended);
    EXPECT_EQ(Journal[i].exitCode, 0);
    EXPECT_EQ(Journal[i].credentials, "accepted");
    EXPECT_TRUE(Journal[i].secretSeen.empty());
    ASSERT_EQ(Journal[i].requests.size(), 1u);
    EXPECT_EQ(Journal[i].requests[0].function, Functions[i]);
    if (i > 0) {
      EXPECT_EQ(Journal[i].requests[0].sessionId, "S-cio");
      EXPECT_EQ(CheckInOutBody(Journal[i].requests[0].text),
                (std::vector<std::string>{"o:K1{ChildNodeExpandMode=MODE}", "r:R1"}));
    }
  }
  EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
}

}  // namespace
