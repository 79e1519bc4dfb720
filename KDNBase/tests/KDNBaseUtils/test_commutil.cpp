// Access to the communication component and the queries for PDM objects by
// key values, against a recording stand-in of the component (the late type
// "KDNComm" of this program).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIDOMDocument.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNBaseUtilsTestComm.h"
#include "KDNCommUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNInfoTestNodes.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

CATImplementClass(CommUtilTestComm, Implementation, CATBaseUnknown, KDNComm);
CATImplementBOA(KDNICommunicationServices, CommUtilTestComm);

namespace {

using kdn_test::Outcome;
using kdn_test::Strings;

class CommUtil : public KDNSessionTest {
 protected:
  void SetUp() override {
    KDNSessionTest::SetUp();
    CommUtilTestComm::Reset();
  }
  void TearDown() override {
    CommUtilTestComm::Reset();
    KDNSessionTest::TearDown();
  }
  static CATListValCATUnicodeString Values(const std::vector<std::string>& iValues) {
    return kdn_test::ListOf(iValues);
  }
};

TEST_F(CommUtil, TheComponentIsMadeOnceAndReleasedOnlyWhenAskedTo) {
  KDNCommUtil::ReleaseCommComponent();
  const int iCreated = CommUtilTestComm::s_iCreated;
  const int iDestroyed = CommUtilTestComm::s_iDestroyed;
  KDNICommunicationServices_var spFirst, spSecond;
  ASSERT_EQ(S_OK, KDNCommUtil::GetCommComponent(&spFirst));
  ASSERT_EQ(S_OK, KDNCommUtil::GetCommComponent(&spSecond));
  EXPECT_TRUE(spFirst == spSecond);
  EXPECT_EQ(iCreated + 1, CommUtilTestComm::s_iCreated);

  // The release (the shutdown's step) drops the process's reference only:
  // the component lives on while a caller holds it, and the next call makes
  // a new one.
  KDNCommUtil::ReleaseCommComponent();
  EXPECT_EQ(iDestroyed, CommUtilTestComm::s_iDestroyed);
  spSecond = NULL_var;
  KDNICommunicationServices_var spThird;
  ASSERT_EQ(S_OK, KDNCommUtil::GetCommComponent(&spThird));
  EXPECT_TRUE(spFirst != spThird);
  EXPECT_EQ(iCreated + 2, CommUtilTestComm::s_iCreated);
  spFirst = NULL_var;
  EXPECT_EQ(iDestroyed + 1, CommUtilTestComm::s_iDestroyed);
  KDNCommUtil::ReleaseCommComponent();
  KDNCommUtil::ReleaseCommComponent();  // nothing left: nothing happens
  EXPECT_EQ(iDestroyed + 1, CommUtilTestComm::s_iDestroyed);
  spThird = NULL_var;
  EXPECT_EQ(iDestroyed + 2, CommUtilTestComm::s_iDestroyed);

  EXPECT_EQ(kdn_test::kAssertionFailed + "pspICommunicationServicesOnComm != NULL",
            Outcome(KDNCommUtil::GetCommComponent(NULL)));
}

TEST_F(CommUtil, AKeyQuerySendsTheValuesAsOneTextAndRefusesAValueHoldingTheSeparator) {
  // (The trees of the answer: KDNModelRepNodeCont's test_commutil_results.)
  CATListValCATBaseUnknown_var RepNodes;
  RepNodes.Append(KDNInfoTestNode::Make("stale", "x", ""));
  ASSERT_EQ(S_OK,
            KDNCommUtil::QueryForPdmObjects("Part", Values({"A1", "B2", "\xC3\x84-3"}), NULL, NULL, "item_number"));
  EXPECT_EQ((std::vector<std::string>{"Query Part item_number=A1,B2,\xC3\x84-3[single] count:0 extra:''"}),
            CommUtilTestComm::s_Requests);

  // "A,1" would reach the server as two values: refused before anything is
  // sent, the output emptied.
  CommUtilTestComm::Reset();
  EXPECT_EQ("KDNMessageUtil.ValueContainsSeparator_1312 A,1",
            Outcome(KDNCommUtil::QueryForPdmObjects("Part", Values({"B2", "A,1"}), NULL, &RepNodes, "item_number")));
  EXPECT_EQ(0, RepNodes.Size());
  EXPECT_TRUE(CommUtilTestComm::s_Requests.empty());
}

TEST_F(CommUtil, AKeyQueryChecksItsArgumentsAndPassesFailuresOn) {
  CATListValCATBaseUnknown_var Nodes;
  const std::string kAssert = kdn_test::kAssertionFailed;
  EXPECT_EQ(kAssert + "usClass != \"\"",
            Outcome(KDNCommUtil::QueryForPdmObjects("", Values({"A"}), &Nodes, NULL, "id")));
  EXPECT_EQ(kAssert + "KeyValueList.Size() > 0",
            Outcome(KDNCommUtil::QueryForPdmObjects("Part", Values({}), &Nodes, NULL, "id")));
  EXPECT_EQ(kAssert + "usKeyAttrName != \"\"",
            Outcome(KDNCommUtil::QueryForPdmObjects("Part", Values({"A"}), &Nodes, NULL, "")));
  EXPECT_TRUE(CommUtilTestComm::s_Requests.empty());

  // The server's failure.
  CommUtilTestComm::s_hrAnswer = E_FAIL;
  EXPECT_EQ("HResultFailedERR_1001 spICommunicationServicesOnComm->Query",
            Outcome(KDNCommUtil::QueryForPdmObjects("Part", Values({"A"}), &Nodes, NULL, "id")));
  // With the tree utilities' own result nodes, an answer that cannot be read
  // into the graph fails the query.
  CommUtilTestComm::s_hrAnswer = S_OK;
  EXPECT_EQ("HResultFailedERR_1001 spIPdmNodeCont->UpdatePdmGraph",
            Outcome(KDNCommUtil::QueryForPdmObjects("Part", Values({"A"}), NULL, &Nodes, "id")));
  // With neither list the request is still sent.
  CommUtilTestComm::Reset();
  EXPECT_EQ(S_OK, KDNCommUtil::QueryForPdmObjects("Part", Values({"A"}), NULL, NULL, "id"));
  EXPECT_EQ(1u, CommUtilTestComm::s_Requests.size());
}

TEST_F(CommUtil, FileAndPartQueriesTakeClassAndKeyAttributeFromTheSession) {
  ASSERT_EQ(S_OK,
            KDNStoreSession(
                {{"CatiaFileType", "CAD"}, {"CatiaCadFilePartNumberAttr", "cad_number"}, {"PdmPartClass", "Part"}}));
  CATListValCATBaseUnknown_var Nodes;
  Nodes.Append(KDNInfoTestNode::Make("stale", "x", ""));

  // Empty value lists send nothing.
  EXPECT_EQ(S_OK, KDNCommUtil::QueryForFilePdmObjects(Values({}), &Nodes, ""));
  EXPECT_EQ(0, Nodes.Size());
  Nodes.Append(KDNInfoTestNode::Make("stale", "x", ""));
  EXPECT_EQ(S_OK, KDNCommUtil::QueryForPartPdmObjects(Values({}), &Nodes, "item_number"));
  EXPECT_EQ(0, Nodes.Size());
  EXPECT_TRUE(CommUtilTestComm::s_Requests.empty());

  // The trees of the answers need the session's container, which this
  // program's does not read (the trees: test_commutil_results of
  // KDNModelRepNodeCont); the requests are sent all the same.
  const std::string kNoRead = "HResultFailedERR_1001 spIPdmNodeCont->UpdatePdmGraph";
  EXPECT_EQ(kNoRead, Outcome(KDNCommUtil::QueryForFilePdmObjects(Values({"P-1"}), &Nodes, "")));
  EXPECT_EQ(kNoRead, Outcome(KDNCommUtil::QueryForFilePdmObjects(Values({"4711"}), &Nodes, "id")));
  EXPECT_EQ((std::vector<std::string>{"Query CAD cad_number=P-1[single] count:0 extra:''",
                                      "Query CAD id=4711[single] count:0 extra:''"}),
            CommUtilTestComm::s_Requests);

  // The part query needs its key attribute: the part class is read, then the
  // query refuses.
  Nodes.Append(KDNInfoTestNode::Make("stale", "x", ""));
  EXPECT_EQ(kdn_test::kAssertionFailed + "usKeyAttrName != \"\"",
            Outcome(KDNCommUtil::QueryForPartPdmObjects(Values({"P-1"}), &Nodes, "")));
  EXPECT_EQ(0, Nodes.Size());
  // Into the graph: the session's container reads the response.
  CommUtilTestComm::Reset();
  const HRESULT hr = KDNCommUtil::QueryForPartPdmObjects(Values({"P-1"}), &Nodes, "item_number");
  EXPECT_EQ((std::vector<std::string>{"Query Part item_number=P-1[single] count:0 extra:''"}),
            CommUtilTestComm::s_Requests);
  EXPECT_EQ("HResultFailedERR_1001 spIPdmNodeCont->UpdatePdmGraph", Outcome(hr))
      << "the test container reads no responses";

  EXPECT_EQ(kdn_test::kAssertionFailed + "pFileRepNodes != NULL",
            Outcome(KDNCommUtil::QueryForFilePdmObjects(Values({"A"}), NULL, "")));
}

TEST_F(CommUtil, ASessionWithoutTheKeyAttributeSendsNoFileQuery) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"}}));
  CATListValCATBaseUnknown_var Nodes;
  EXPECT_NE(S_OK, KDNCommUtil::QueryForFilePdmObjects(Values({"P-1"}), &Nodes, ""));
  EXPECT_TRUE(CommUtilTestComm::s_Requests.empty());
}

TEST_F(CommUtil, ObjectsByKeyAreForwardedOrPutIntoATableByKey) {
  KDNInfoTestNode* pLater = nullptr;
  CommUtilTestComm::s_Found.Append(KDNInfoTestNode::Make("K1", "Part", ""));
  CommUtilTestComm::s_Found.Append(KDNInfoTestNode::Make("K2", "Part", ""));
  CommUtilTestComm::s_Found.Append(KDNInfoTestNode::Make("K1", "Part", "", &pLater));
  CommUtilTestComm::s_NotFound.Append("K9");

  CATListValCATBaseUnknown_var Found;
  CATListValCATUnicodeString NotFound;
  ASSERT_EQ(S_OK, KDNCommUtil::GetPdmObjects("Part", Values({"K1", "K2", "K9"}), Values({"*"}), &Found, &NotFound, 1));
  EXPECT_EQ(3, Found.Size());
  EXPECT_EQ("K9", kdn_test::Join(NotFound));

  CATHashTabKDNHashTableCatBaseUnknownValue Table(KDNHashTableCatBaseUnknownValue::Hash,
                                                  KDNHashTableCatBaseUnknownValue::Compare, 20);
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownValue("OLD", NULL_var), &Table, 1, 0));
  ASSERT_EQ(S_OK, KDNCommUtil::GetPdmObjects("Part", Values({"K1", "K2"}), Values({"name", "id"}), &Table, NULL, 0));
  EXPECT_EQ(2, Table.Size());
  KDNHashTableValue* pValue = nullptr;
  ASSERT_EQ(S_OK, KDNHashTableUtil::Find("K1", &Table, &pValue, 0));
  // The later node of a key wins.
  EXPECT_TRUE(static_cast<KDNHashTableCatBaseUnknownValue*>(pValue)->GetValue() == KDNIPdmObjNode_var(pLater));
  EXPECT_EQ((std::vector<std::string>{"GetPdmObjects Part K1|K2|K9 * 1", "GetPdmObjects Part K1|K2 name|id 0"}),
            CommUtilTestComm::s_Requests);

  // Nothing found still empties the table; a failure leaves it empty.
  CommUtilTestComm::s_Found.RemoveAll();
  ASSERT_EQ(S_OK, KDNCommUtil::GetPdmObjects("Part", Values({"K5"}), Values({"*"}), &Table, NULL, 0));
  EXPECT_EQ(0, Table.Size());
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownValue("OLD", NULL_var), &Table, 1, 0));
  CommUtilTestComm::s_hrAnswer = E_FAIL;
  EXPECT_EQ("HResultFailedERR_1001 spICommunicationServicesOnComm->GetPdmObjects",
            Outcome(KDNCommUtil::GetPdmObjects("Part", Values({"K5"}), Values({"*"}), &Table, NULL, 0)));
  EXPECT_EQ(0, Table.Size());
  EXPECT_EQ(kdn_test::kAssertionFailed + "pFoundPdmObjsHt != NULL",
            Outcome(KDNCommUtil::GetPdmObjects("Part", Values({"K5"}), Values({"*"}),
                                               (CATHashTabKDNHashTableCatBaseUnknownValue*)NULL, NULL, 0)));
  KDNHashTableUtil::RemoveAll(&Table, 1);
}

}  // namespace
