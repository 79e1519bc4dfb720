// Versions, revisions and promotion through the peer: the four operations of
// one family, their requests (objects only, in list order, identifying
// attributes), the empty lists, requests that cannot be completed, and the
// response deciding the outcome.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CATIDOMElement.h"
#include "KDNCommListNodeFakes.h"
#include "KDNCommRequestTestSupport.h"
#include "KDNCommTestSupport.h"
#include "KDNDumpFakes.h"
#include "KDNTestSupport.h"

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::Response;

typedef std::function<HRESULT(KDNICommunicationServices_var&, const CATListValCATBaseUnknown_var&,
                              CATIDOMDocument_var*)>
    VersionsCall;

// A member of the family: its request function, its action and whether it
// refuses an empty list.
struct VersionsMember {
  const char* pcName;
  const char* pcFunction;
  const char* pcAction;
  bool bRefusesEmptyList;
  VersionsCall Call;
};

const std::vector<VersionsMember>& VersionsMembers() {
  static const std::vector<VersionsMember> Members = {
      {"CreateNewVersion", "createNewVersion", "CreateNewVersion", true,
       [](KDNICommunicationServices_var& spComm, const CATListValCATBaseUnknown_var& Nodes,
          CATIDOMDocument_var* pspResponse) { return spComm->CreateNewVersion(Nodes, pspResponse); }},
      {"Promote", "promote", "Promote", true,
       [](KDNICommunicationServices_var& spComm, const CATListValCATBaseUnknown_var& Nodes,
          CATIDOMDocument_var* pspResponse) { return spComm->Promote(Nodes, pspResponse); }},
      {"Revise", "revise", "Revise", true,
       [](KDNICommunicationServices_var& spComm, const CATListValCATBaseUnknown_var& Nodes,
          CATIDOMDocument_var* pspResponse) { return spComm->Revise(Nodes, pspResponse); }},
      {"DeleteNewestFileOfBusinessObject", "delNewestFileOfBusObj", "DelNewestFileOfBusObj", false,
       [](KDNICommunicationServices_var& spComm, const CATListValCATBaseUnknown_var& Nodes,
          CATIDOMDocument_var* pspResponse) { return spComm->DeleteNewestFileOfBusinessObject(Nodes, pspResponse); }},
  };
  return Members;
}

// The function's children as "<tag>:<key>".
std::vector<std::string> VersionsBody(const std::string& iRequest) {
  std::vector<std::string> Body;
  const CATIDOMElement_var spFunction = kdn_comm_test::RequestFunction(iRequest);
  if (!spFunction) return {"<no function>"};
  for (const CATIDOMElement_var& spChild : kdn_test::ChildElements(spFunction)) {
    const CATIDOMElement_var spKey = kdn_test::Descendant(spChild, "a");
    Body.push_back(kdn_test::TagOf(spChild) + ":" + (spKey ? kdn_test::TextOf(spKey) : std::string()));
  }
  return Body;
}

class CommVersions : public CommTest {
 protected:
  void SetUp() override {
    CommTest::SetUp();
    for (const VersionsMember& Member : VersionsMembers())
      Peer().SetResponse(Member.pcAction,
                         Response(Member.pcFunction, "<o><a name=\"id\">NEW</a></o><return>done</return>"));
  }

  // A new object node, kept alive by the test.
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
  static CATListValCATBaseUnknown_var List(const std::vector<CATBaseUnknown*>& iNodes) {
    CATListValCATBaseUnknown_var Nodes;
    for (CATBaseUnknown* pNode : iNodes) Nodes.Append(CATBaseUnknown_var(pNode));
    return Nodes;
  }

  std::vector<CATBaseUnknown_var> m_Nodes;
};

// Each member sends the object nodes of its list, in list order, with their
// identifying attributes and node type; relations and other entries are left
// out without a trace in the request. The request has no information, and
// the response comes back parsed, its file gone.
TEST_F(CommVersions, EachMemberSendsItsObjectsInListOrder) {
  for (const VersionsMember& Member : VersionsMembers()) {
    SCOPED_TRACE(Member.pcName);
    KDNCommFakeListObjNode* pSecond = NewObject("K2");
    KDNCommFakeListRelNode* pRelation = NewRelation("R1");
    KDNCommFakeListObjNode* pFirst = NewObject("K1");
    CATBaseUnknown* pThing = KDNDumpFakeThing::New();
    m_Nodes.push_back(kdn_test::Hold<CATBaseUnknown_var>(pThing));
    // The node writer puts the node's own start-tag entries in; the
    // operation adds nothing of its own.
    pFirst->SetKdnInfo("KdnCreateNewVersion", "true");

    CATIDOMDocument_var spResponse;
    ASSERT_EQ(Member.Call(Comm(), List({pFirst, pRelation, pThing, pSecond}), &spResponse), S_OK)
        << kdn_test::ErrorOrNone(E_FAIL);
    EXPECT_FALSE(!spResponse);

    const auto Calls = CallsOf(Member.pcAction);
    ASSERT_EQ(Calls.size(), 1u);
    ASSERT_EQ(Calls[0].requests.size(), 1u);
    EXPECT_EQ(Calls[0].requests[0].function, Member.pcFunction);
    EXPECT_EQ(kdn_test::AttributeOf(kdn_comm_test::RequestFunction(Calls[0].requests[0].text), "information"), "-");
    EXPECT_EQ(VersionsBody(Calls[0].requests[0].text), (std::vector<std::string>{"o:K1", "o:K2"}));
    const std::string Options =
        "inner=|start=|rightRels=1|identifying=1|"
        "nodeType=1|extraNames=0|updCtx=0|status=0";
    EXPECT_EQ(pFirst->m_ToXmlCalls, std::vector<std::string>{Options});
    EXPECT_EQ(pSecond->m_ToXmlCalls, std::vector<std::string>{Options});
    EXPECT_TRUE(pRelation->m_ToXmlCalls.empty());
    EXPECT_TRUE(pFirst->m_KdnInfoWrites.empty());
    EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
  }
}

// An empty list is refused before anything is written, except by the removal
// of the newest file, which sends it; a list of relations only is no empty
// list, and every member sends an empty request for it.
TEST_F(CommVersions, EmptyListsAndListsWithoutObjects) {
  KDNCommFakeListRelNode* pRelation = NewRelation("R1");
  for (const VersionsMember& Member : VersionsMembers()) {
    SCOPED_TRACE(Member.pcName);
    CATIDOMDocument_var spEmpty;
    const HRESULT hr = Member.Call(Comm(), CATListValCATBaseUnknown_var(), &spEmpty);
    if (Member.bRefusesEmptyList) {
      EXPECT_EQ(kdn_test::ErrorOrNone(hr), kdn_test::kAssertionFailed + "PdmObjNodes.Size() > 0");
      EXPECT_TRUE(!spEmpty);
      EXPECT_TRUE(CallsOf(Member.pcAction).empty());
    } else {
      EXPECT_EQ(hr, S_OK) << kdn_test::ErrorOrNone(hr);
      EXPECT_FALSE(!spEmpty);
    }
    EXPECT_FALSE(ExMapHas("KdnRequest.xml"));

    CATIDOMDocument_var spResponse;
    EXPECT_EQ(Member.Call(Comm(), List({pRelation}), &spResponse), S_OK);
    const auto Calls = CallsOf(Member.pcAction);
    ASSERT_EQ(Calls.size(), Member.bRefusesEmptyList ? 1u : 2u);
    for (const auto& Call : Calls) EXPECT_EQ(VersionsBody(Call.requests[0].text), std::vector<std::string>{});
  }
  EXPECT_TRUE(pRelation->m_ToXmlCalls.empty());
}

// What keeps a request from being completed fails the operation before
// anything is sent: no handle for the response, or a node that cannot be
// written (also after other nodes were). No half-written request reaches the
// server.
TEST_F(CommVersions, NothingIsSentWhenTheRequestCannotBeCompleted) {
  for (const VersionsMember& Member : VersionsMembers()) {
    SCOPED_TRACE(Member.pcName);
    KDNCommFakeListObjNode* pGood = NewObject("K1");
    KDNCommFakeListObjNode* pBroken = NewObject("K2");
    pBroken->m_Fail.insert("ToXml");

    EXPECT_EQ(kdn_test::ErrorOrNone(Member.Call(Comm(), List({pGood}), nullptr)),
              kdn_test::kAssertionFailed + "pspIDOMDocumentOnResponse != NULL");
    CATIDOMDocument_var spResponse;
    EXPECT_EQ(kdn_test::ErrorOrNone(Member.Call(Comm(), List({pGood, pBroken}), &spResponse)),
              "HResultFailedERR_1001 spIPdmObjNode->ToXml");
    EXPECT_TRUE(!spResponse);
    EXPECT_TRUE(CallsOf(Member.pcAction).empty());
    EXPECT_FALSE(ExMapHas("KdnRequest.xml"));
  }
  EXPECT_TRUE(Peer().Journal().empty());
}

// The response decides: a fault of the server fails the operation with its
// message (listed once), while a program that ends with a failing exit code
// but answers is a success.
TEST_F(CommVersions, TheResponseDecidesTheOutcome) {
  KDNCommFakeListObjNode* pNode = NewObject("K1");
  for (const VersionsMember& Member : VersionsMembers()) {
    SCOPED_TRACE(Member.pcName);
    Global().m_InfoList.clear();
    Peer().SetControl(std::string("[") + Member.pcAction + "#1]\nfault = ITEM_LOCKED\n[" + Member.pcAction +
                      "#2]\nexit = 3\n");
    CATIDOMDocument_var spResponse;
    const HRESULT hr = Member.Call(Comm(), List({pNode}), &spResponse);
    EXPECT_EQ(kdn_test::ErrorOrNone(hr), "KDNMessageUtil.XmlResponse_1004 ITEM_LOCKED");
    EXPECT_EQ(Global().m_InfoList.size(), 1u) << ::testing::PrintToString(Global().m_InfoList);

    spResponse = NULL_var;
    EXPECT_EQ(Member.Call(Comm(), List({pNode}), &spResponse), S_OK);
    EXPECT_FALSE(!spResponse);
    const auto Calls = CallsOf(Member.pcAction);
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[1].exitCode, 3);
  }
}

}  // namespace
