// PDM objects by key: the request the server gets, the keys it found nothing
// for (decoded once), the objects handed to the session's PDM graph, and the
// failures that send nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIDOMElement.h"
#include "CATMetaClass.h"
#include "KDNCommTestSupport.h"
#include "KDNDumpFakes.h"
#include "KDNStubPdmNodeCont.h"
#include "KDNTestSupport.h"
#include "KDNXmlUtil.h"

// The session's PDM node container: reads the direct "o" children of the
// response's "function" as object nodes (their "id" attribute element the
// key) and records how it was asked.
class ObjectsByKeyFakeCont : public KDNStubPdmNodeCont, public kdn_test::FakeFailures {
  CATDeclareClass;

 public:
  static ObjectsByKeyFakeCont* New() { return new ObjectsByKeyFakeCont(); }

  int m_iUpdates = 0;
  std::string m_ListElementName;
  bool m_bRelationListGiven = true;
  CATBoolean m_bRelationsInListElementOnly = TRUE;
  CATBoolean m_bLast = FALSE;
  // The objects already in the list the operation handed over.
  int m_iObjectsBefore = -1;

  HRESULT UpdatePdmGraph(const CATIDOMDocument_var& spIDOMDocument, CATListValCATBaseUnknown_var* pReadObjectNodes,
                         CATListValCATBaseUnknown_var* pReadRelationNodes, const CATUnicodeString& usListElementName,
                         CATBoolean bRelationsInListElementOnly, CATBoolean bRegisterNodes) override {
    m_iUpdates++;
    m_ListElementName = kdn_test::Narrow(usListElementName);
    m_bRelationListGiven = pReadRelationNodes != nullptr;
    m_bRelationsInListElementOnly = bRelationsInListElementOnly;
    m_bLast = bRegisterNodes;
    if (Fails("UpdatePdmGraph") || !pReadObjectNodes) return E_FAIL;
    m_iObjectsBefore = pReadObjectNodes->Size();
    CATIDOMElement_var spFunction;
    if (FAILED(KDNXmlUtil::GetSingleFunctionXmlNode(spIDOMDocument, &spFunction))) return E_FAIL;
    for (const CATIDOMElement_var& spObject : kdn_test::ChildElements(spFunction)) {
      if (kdn_test::TagOf(spObject) != "o") continue;
      std::string Key;
      for (const CATIDOMElement_var& spA : kdn_test::ChildElements(spObject))
        if (kdn_test::AttributeOf(spA, "name") == "id") Key = kdn_test::TextOf(spA);
      pReadObjectNodes->Append(kdn_test::Hold<CATBaseUnknown_var>(KDNDumpFakeObjNode::New(Key.c_str(), Key.c_str())));
    }
    return S_OK;
  }
};

CATImplementClass(ObjectsByKeyFakeCont, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmNodeCont, ObjectsByKeyFakeCont);

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::Response;

// The keys of object nodes, in order.
std::vector<std::string> ObjectsByKeyKeys(const CATListValCATBaseUnknown_var& Objects) {
  std::vector<std::string> Keys;
  for (int i = 1; i <= Objects.Size(); i++) {
    const KDNIPdmNode_var spNode(Objects[i]);
    Keys.push_back(spNode ? kdn_test::Narrow(spNode->GetPdmKey()) : std::string("<no node>"));
  }
  return Keys;
}

// The one "o" of a request: its attribute elements as name=value.
std::vector<std::string> ObjectsByKeySentAttributes(const std::string& iRequest) {
  std::vector<std::string> Attributes;
  const CATIDOMElement_var spRoot = kdn_test::ParseRoot(iRequest.c_str(), false);
  const CATIDOMElement_var spFunction = spRoot ? kdn_test::Descendant(spRoot, "function") : CATIDOMElement_var();
  if (!spFunction) return {"<no function>"};
  const auto Objects = kdn_test::ChildElements(spFunction);
  if (Objects.size() != 1 || kdn_test::TagOf(Objects[0]) != "o") return {"<not one object>"};
  for (const CATIDOMElement_var& spA : kdn_test::ChildElements(Objects[0]))
    Attributes.push_back(kdn_test::AttributeOf(spA, "name") + "=" + kdn_test::TextOf(spA));
  return Attributes;
}

const char* const kObjectsByKeyAction = "getPdmObjects";

class CommObjectsByKey : public CommTest {
 protected:
  void SetUp() override {
    CommTest::SetUp();
    m_pCont = ObjectsByKeyFakeCont::New();
    Global().m_spPdmNodeCont = kdn_test::Hold<KDNIPdmNodeCont_var>(m_pCont);
  }

  // Answers the request with these objects (by key) and this extra text.
  void Answer(const std::vector<std::string>& iKeys, const std::string& iExtra) {
    std::string Body;
    for (const std::string& Key : iKeys) Body += "<o><a name=\"id\">" + Key + "</a><a name=\"itemtype\">Part</a></o>";
    Peer().SetResponse(kObjectsByKeyAction, Response(kObjectsByKeyAction, Body + iExtra));
  }

  ObjectsByKeyFakeCont* m_pCont = nullptr;  // held by the session object
};

// The request: one object with the class and the two lists joined with "|",
// each value escaped once; the action and its response file keep their lower
// case. The objects read go to the graph with the replace flag, the keys not
// found come back decoded once (the response's "&amp;amp;" is "&amp;").
TEST_F(CommObjectsByKey, RequestGraphAndKeysNotFound) {
  Answer({"K1", "K&lt;2&gt;&amp;"}, "<objectsNotFound>K3|K&amp;amp;4</objectsNotFound>");
  for (const CATBoolean bReplace : {FALSE, TRUE}) {
    SCOPED_TRACE(bReplace);
    CATListValCATBaseUnknown_var Objects = kdn_test::ObjectList({CATBaseUnknown_var()});
    CATListValCATUnicodeString KeysNotFound = kdn_test::ListOf({"left over"});
    ASSERT_EQ(kdn_test::Outcome(Comm()->GetPdmObjects("Part & <Co>", kdn_test::ListOf({"K1", "K<2>&"}),
                                                      kdn_test::ListOf({"name", "item_number"}), &Objects,
                                                      &KeysNotFound, bReplace)),
              "ok");
    EXPECT_EQ(ObjectsByKeyKeys(Objects), (std::vector<std::string>{"K1", "K<2>&"}));
    EXPECT_EQ(kdn_test::Strings(KeysNotFound), (std::vector<std::string>{"K3", "K&amp;4"}));
    EXPECT_EQ(m_pCont->m_iObjectsBefore, 0);
    EXPECT_EQ(m_pCont->m_ListElementName, "function");
    EXPECT_FALSE(m_pCont->m_bRelationListGiven);
    EXPECT_EQ(m_pCont->m_bRelationsInListElementOnly, FALSE);
    EXPECT_EQ(m_pCont->m_bLast, bReplace);
  }
  const auto Calls = CallsOf(kObjectsByKeyAction);
  ASSERT_EQ(Calls.size(), 2u);
  ASSERT_EQ(Calls[0].requests.size(), 1u);
  EXPECT_EQ(Calls[0].requests[0].function, "getPdmObjects");
  EXPECT_EQ(
      ObjectsByKeySentAttributes(Calls[0].requests[0].text),
      (std::vector<std::string>{"Class=Part & <Co>", "PdmKeys=K1|K<2>&", "AttributesToRetrieve=name|item_number"}));
  EXPECT_NE(Calls[0].requests[0].text.find("information=\"-\""), std::string::npos);
  EXPECT_FALSE(ExMapHas("KDNgetPdmObjectsResponse.xml"));
}

// The list of keys not found: none without the element, none for an empty
// one or for two of them; pieces kept as they are.
TEST_F(CommObjectsByKey, KeysNotFoundAsTheResponseHasThem) {
  struct Row {
    const char* pcName;
    std::string Extra;
    std::vector<std::string> KeysNotFound;
  } Rows[] = {
      {"no element", "", {}},
      {"empty element", "<objectsNotFound/>", {}},
      {"deeper down", "<info><objectsNotFound>K9</objectsNotFound></info>", {"K9"}},
      {"two elements", "<objectsNotFound>K8</objectsNotFound><objectsNotFound>K9</objectsNotFound>", {}},
      {"pieces as they are", "<objectsNotFound> K1 ||K2</objectsNotFound>", {" K1 ", "", "K2"}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    Answer({"K1"}, r.Extra);
    CATListValCATBaseUnknown_var Objects;
    CATListValCATUnicodeString KeysNotFound;
    ASSERT_EQ(kdn_test::Outcome(Comm()->GetPdmObjects("Part", kdn_test::ListOf({"K1", "K2"}),
                                                      CATListValCATUnicodeString(), &Objects, &KeysNotFound, FALSE)),
              "ok");
    EXPECT_EQ(kdn_test::Strings(KeysNotFound), r.KeysNotFound);
    EXPECT_EQ(ObjectsByKeyKeys(Objects), (std::vector<std::string>{"K1"}));
  }
  // No attribute names: an empty element all the same.
  const auto Calls = CallsOf(kObjectsByKeyAction);
  ASSERT_FALSE(Calls.empty());
  EXPECT_EQ(ObjectsByKeySentAttributes(Calls[0].requests[0].text),
            (std::vector<std::string>{"Class=Part", "PdmKeys=K1|K2", "AttributesToRetrieve="}));
}

// Arguments that do not hold, and keys or names that "|" would split, send
// nothing; the lists stay as they were when the arguments are refused.
TEST_F(CommObjectsByKey, RefusedArgumentsSendNothing) {
  Answer({"K1"}, "");
  struct Row {
    const char* pcClass;
    std::vector<std::string> Keys;
    std::vector<std::string> Names;
    bool bObjects, bKeysNotFound;
    const char* pcOutcome;
  } Rows[] = {
      {"", {"K1"}, {}, true, true, "AssertionFailedERR_1003 usClass != \"\""},
      {"Part", {}, {}, true, true, "AssertionFailedERR_1003 PdmKeys.Size() > 0"},
      {"Part", {"K1"}, {}, false, true, "AssertionFailedERR_1003 pPdmObjects != NULL"},
      {"Part", {"K1"}, {}, true, false, "AssertionFailedERR_1003 pKeysWithoutPdmObjs != NULL"},
      {"Part", {"K1", "K2|K3"}, {}, true, true, "KDNMessageUtil.ValueContainsSeparator_1312 K2|K3"},
      {"Part", {"K1"}, {"name", "a|b"}, true, true, "KDNMessageUtil.ValueContainsSeparator_1312 a|b"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcOutcome);
    CATListValCATBaseUnknown_var Objects = kdn_test::ObjectList({CATBaseUnknown_var()});
    CATListValCATUnicodeString KeysNotFound = kdn_test::ListOf({"left over"});
    const HRESULT hr =
        Comm()->GetPdmObjects(r.pcClass, kdn_test::ListOf(r.Keys), kdn_test::ListOf(r.Names),
                              r.bObjects ? &Objects : NULL, r.bKeysNotFound ? &KeysNotFound : NULL, FALSE);
    EXPECT_EQ(kdn_test::Outcome(hr), r.pcOutcome);
    if (kdn_test::Outcome(hr).rfind("AssertionFailedERR_1003", 0) == 0) {
      EXPECT_EQ(Objects.Size(), 1);
      EXPECT_EQ(kdn_test::Strings(KeysNotFound), std::vector<std::string>{"left over"});
    }
  }
  EXPECT_TRUE(Peer().Journal().empty());
  EXPECT_EQ(m_pCont->m_iUpdates, 0);
}

// After the request was sent: a failed response, a missing container or a
// failed graph update is the operation's failure; the graph is not touched
// for a response that failed.
TEST_F(CommObjectsByKey, FailuresAfterTheRequest) {
  struct Row {
    const char* pcName;
    const char* pcControl;
    const char* pcContFailure;  // "" for none
    bool bNoContainer;
    const char* pcOutcome;  // start of kdn_test::Outcome
    int iUpdates;
  } Rows[] = {
      {"fault", "fault = No such class\n", "", false, "KDNMessageUtil.XmlResponse_1004 No such class", 0},
      {"no response", "response = none\n", "", false, "KDNMessageUtil.FileDoesNotExist_1150", 0},
      {"no container", "", "", true, "HResultFailedERR_1001", 0},
      {"graph update fails", "", "UpdatePdmGraph", false, "HResultFailedERR_1001", 1},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    Answer({"K1"}, "");
    Peer().SetControl(r.pcControl);
    m_pCont->m_iUpdates = 0;
    m_pCont->m_Fail.clear();
    if (*r.pcContFailure) m_pCont->m_Fail.insert(r.pcContFailure);
    Global().m_Fail.clear();
    if (r.bNoContainer) Global().m_Fail.insert("GetGlobalPdmNodeContainer");
    CATListValCATBaseUnknown_var Objects;
    CATListValCATUnicodeString KeysNotFound;
    const HRESULT hr = Comm()->GetPdmObjects("Part", kdn_test::ListOf({"K1"}), CATListValCATUnicodeString(), &Objects,
                                             &KeysNotFound, FALSE);
    EXPECT_EQ(kdn_test::Outcome(hr).rfind(r.pcOutcome, 0), 0u) << kdn_test::Outcome(hr);
    EXPECT_EQ(m_pCont->m_iUpdates, r.iUpdates);
  }
  EXPECT_EQ(CallsOf(kObjectsByKeyAction).size(), 4u);
}

}  // namespace
