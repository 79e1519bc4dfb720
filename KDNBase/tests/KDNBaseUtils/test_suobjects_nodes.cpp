// PDM nodes and the current schema: binding object and relation nodes to the
// definitions of their classes, definitions and display names found through
// nodes and through tree nodes of a PDM window.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "KDNDumpFakes.h"
#include "KDNDumpTestSupport.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNStubPdmNodes.h"
#include "KDNSuObjectsTestSupport.h"

using kdn_suobjects_test::Narrow;

// ---- fakes ------------------------------------------------------------------------------

// An object node of class m_usClass that keeps the definitions bound to it.
class KDNSuObjFakeObjNode : public KDNDumpFakeObjNode {
  CATDeclareClass;

 public:
  // The class goes in as the last argument and can be changed afterwards through m_usClass, which
  // GetClassAttr reads anew on each call.
  static KDNSuObjFakeObjNode* New(const char* iClass) {
    return KDNDumpNewNode<KDNSuObjFakeObjNode>("", "key", iClass);
  }

  KDNSchemaNode* m_pSchemaNode = nullptr;
  KDNSchemaObject* m_pSchemaObject = nullptr;
  // Both setters count here, so a complete binding adds 2 (schema node and schema object), and a
  // binding that fails before the first setter adds 0.
  int m_iBindings = 0;

  HRESULT GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override {
    // A test makes this method fail by putting its name into m_Fail. The output is left unwritten
    // in that case.
    if (Fails("GetClassAttr") || !pusAttrValue) return E_FAIL;
    *pusAttrValue = m_usClass;
    // The attribute name is optional output; a caller that wants just the class passes null for
    // it.
    if (pusAttrName) *pusAttrName = "itemtype";
    return S_OK;
  }
  // Keeps the plain pointer without taking a reference, so the definition has to outlive the
  // checks that read it.
  HRESULT SetSchemaNodePtr(KDNSchemaNode* pSchemaNode) override {
    m_iBindings++;
    m_pSchemaNode = pSchemaNode;
    return S_OK;
  }
  HRESULT GetSchemaNodePtr(KDNSchemaNode** ppSchemaNode) override {
    // The failure switch gives a failing getter; a getter that succeeds with a null definition is
    // a different case, and the display name test tells the two apart.
    if (Fails("GetSchemaNodePtr") || !ppSchemaNode) return E_FAIL;
    *ppSchemaNode = m_pSchemaNode;
    return S_OK;
  }
  HRESULT SetSchemaObjectPtr(KDNSchemaObject* pSchemaObject) override {
    m_iBindings++;
    m_pSchemaObject = pSchemaObject;
    return S_OK;
  }
  HRESULT SetPdmKey() override { return S_OK; }
};
// With the dump fake as its base the class answers the interfaces of that fake, which is how
// binding recognises it as an object node; no interface is tied here.
CATImplementClass(KDNSuObjFakeObjNode, Implementation, KDNDumpFakeObjNode, CATNull);

// A relation node whose string attributes have a stored value and, for some,
// a display value; it keeps the definitions bound to it and how its
// attributes were read.
class KDNSuObjFakeRelNode : public KDNDumpFakeRelNode {
  CATDeclareClass;

 public:
  // Without iDisplayClass there is no display value, and a read of the shown value falls back to
  // the stored one.
  static KDNSuObjFakeRelNode* New(const char* iRelationClass, const char* iDisplayClass = nullptr) {
    KDNSuObjFakeRelNode* pNode = KDNDumpNewNode<KDNSuObjFakeRelNode>("", "", iRelationClass);
    pNode->m_Values["reltype"] = iRelationClass;
    if (iDisplayClass) pNode->m_DisplayValues["reltype"] = iDisplayClass;
    return pNode;
  }

  // Keyed by attribute name. A name missing here makes the read fail, even if m_DisplayValues has
  // an entry for it.
  std::map<std::string, std::string> m_Values;
  std::map<std::string, std::string> m_DisplayValues;
  std::string m_usLastRead;
  // The start value 7 is not FALSE, so the checks against FALSE can pass only after a read has
  // really set both flags.
  CATBoolean m_bLastFirstListValue = 7;
  CATBoolean m_bLastDisplayValue = 7;
  KDNSchemaNode* m_pSchemaNode = nullptr;
  KDNSchemaRelation* m_pSchemaRelation = nullptr;
  int m_iBindings = 0;

  using KDNDumpFakeRelNode::GetStringAttributeValue;
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue,
                                  CATBoolean bFirstListValue, CATBoolean bDisplayValue) override {
    // The read is recorded before anything can fail, so a test can check how the attribute was
    // asked for even when the answer is E_FAIL.
    m_usLastRead = Narrow(usAttrName);
    m_bLastFirstListValue = bFirstListValue;
    m_bLastDisplayValue = bDisplayValue;
    auto it = m_Values.find(m_usLastRead);
    if (!pusValue || it == m_Values.end()) return E_FAIL;
    // The display value is used only if it is asked for and exists. With stored "Part BOM" and
    // shown "PBOM", bDisplayValue TRUE gives "PBOM" and FALSE gives "Part BOM"; without a display
    // entry both give "Part BOM".
    auto itDisplay = m_DisplayValues.find(m_usLastRead);
    *pusValue = (bDisplayValue && itDisplay != m_DisplayValues.end() ? itDisplay->second : it->second).c_str();
    return S_OK;
  }
  HRESULT GetRelationAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override {
    if (!pusAttrValue) return E_FAIL;
    // Asks for the shown value and passes through the recording read, so m_bLastDisplayValue
    // becomes TRUE. A binding that took its class from here would fail the check that the
    // attribute was read as stored.
    return GetStringAttributeValue("reltype", pusAttrValue, FALSE, TRUE);
  }
  HRESULT SetSchemaNodePtr(KDNSchemaNode* pSchemaNode) override {
    m_iBindings++;
    m_pSchemaNode = pSchemaNode;
    return S_OK;
  }
  HRESULT GetSchemaNodePtr(KDNSchemaNode** ppSchemaNode) override {
    if (!ppSchemaNode) return E_FAIL;
    *ppSchemaNode = m_pSchemaNode;
    return S_OK;
  }
  HRESULT SetSchemaRelationPtr(KDNSchemaRelation* pSchemaRelation) override {
    // Counts together with SetSchemaNodePtr, so 2 stands for a complete binding as on the object
    // node.
    m_iBindings++;
    m_pSchemaRelation = pSchemaRelation;
    return S_OK;
  }
  HRESULT SetPdmKey() override { return S_OK; }
};
CATImplementClass(KDNSuObjFakeRelNode, Implementation, KDNDumpFakeRelNode, CATNull);

// A PDM node that is neither object nor relation node (it answers KDNIPdmNode
// and KDNINodeAttributes only); binding must not touch it.
class KDNSuObjFakePdmNode : public KDNStubPdmNode, public KDNStubNodeAttributes {
  CATDeclareClass;

 public:
  int m_iBindings = 0;
  // GetPdmKey returns a reference to this member, so the key must live as long as the node.
  CATUnicodeString m_usKey;

  HRESULT SetSchemaNodePtr(KDNSchemaNode* pSchemaNode) override {
    // The count is enough here: the tests expect no call at all, so the pointer need not be kept.
    m_iBindings++;
    return S_OK;
  }
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  HRESULT SetPdmKey() override { return S_OK; }
  HRESULT SetXmlElement(const CATBaseUnknown_var&) override { return S_OK; }
  // The other methods answer E_NOTIMPL (the stub bases).
  using KDNStubPdmNode::GetStringAttributeValue;
  using KDNStubNodeAttributes::GetStringAttributeValue;
};
CATImplementClass(KDNSuObjFakePdmNode, Implementation, CATBaseUnknown, CATNull);
// This tie gets the node past the first interface check of binding. Without it the answer would be
// the NoInterface error for spIPdmNode, as for the info node, and not a success that leaves the
// node alone.
CATImplementBOA(KDNIPdmNode, KDNSuObjFakePdmNode);
CATImplementBOA(KDNINodeAttributes, KDNSuObjFakePdmNode);

// ---- tests ------------------------------------------------------------------------------

namespace {

using namespace kdn_suobjects_test;

// Only these two display names have texts. Other definitions, such as the one of "Part Document",
// stay without text, which the display name test needs for its empty result.
const char* const kNodesCatalog = R"(
PartDN = "Teil";
BomPlainDN = "Stückliste";
)";

class SuObjectsNodeTest : public SuObjectsTest {
 protected:
  void SetUp() override {
    SuObjectsTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // schema.
    ASSERT_NE(nullptr, Load(ObjectsXml(), kNodesCatalog));
  }

  // Gives the display name as the schema holds it, "PartDN", not its catalogue text "Teil". An
  // unbound node shows as "(none)", so a missing binding appears as a readable difference and null
  // is not dereferenced.
  static std::string Bound(const KDNSchemaNode* pNode) { return pNode ? Narrow(pNode->GetDisplayName()) : "(none)"; }

  // UpdateNodeSchemaPtr takes the address of a handler. The copy provides one while referring to
  // the same node, so the definitions arrive on the node the caller inspects.
  static HRESULT Bind(const CATBaseUnknown_var& spNode) {
    CATBaseUnknown_var spCopy = spNode;
    return KDNSchemaUtil::UpdateNodeSchemaPtr(&spCopy);
  }
};

// The class is looked up among the objects only and with exact case: "Part BOM" exists as a
// relation and is still missing here, and "part" does not find "Part". An empty class is refused
// by an assertion and does not reach the "missing" answer.
TEST_F(SuObjectsNodeTest, ObjectNodesAreBoundToTheirObjectDefinition) {
  struct Case {
    const char* pcClass;
    const char* pcResult;  // display name bound, or the error
  };
  const Case Cases[] = {{"Part", "PartDN"},
                        {"Shared", "SharedObjectDN"},  // also a relation: the object node takes the object
                        {"Part BOM", "KDNMessageUtil.XmlElementMissing_1006 Part BOM"},
                        {"part", "KDNMessageUtil.XmlElementMissing_1006 part"},
                        {"", "AssertionFailedERR_1003 usClassName != \"\""}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcClass);
    KDNSuObjFakeObjNode* pNode = KDNSuObjFakeObjNode::New(c.pcClass);
    CATBaseUnknown_var spNode = Hold<CATBaseUnknown_var>(pNode);
    const HRESULT hr = Bind(spNode);
    if (SUCCEEDED(hr)) {
      // The table holds display names for success and error texts for failure, so a row that ends
      // the wrong way fails in either branch.
      EXPECT_EQ(c.pcResult, Bound(pNode->m_pSchemaNode));
      // Both pointers must name the same definition. The cast to the base class makes them
      // comparable, since the one is held as KDNSchemaObject and the other as KDNSchemaNode.
      EXPECT_EQ(static_cast<KDNSchemaNode*>(pNode->m_pSchemaObject), pNode->m_pSchemaNode);
      EXPECT_EQ(2, pNode->m_iBindings);
    } else {
      EXPECT_EQ(c.pcResult, ErrorOf(hr));
      EXPECT_EQ(0, pNode->m_iBindings);
    }
  }
}

// Where a relation class has several definitions, the node alone cannot tell which is meant, and
// binding takes the first. The class comes from the stored attribute value, so "PBOM" stored with
// "Part BOM" shown is looked up as "PBOM" and fails.
TEST_F(SuObjectsNodeTest, RelationNodesAreBoundToTheFirstDefinitionOfTheirShownClass) {
  struct Case {
    const char* pcStored;
    const char* pcShown;  // display value of the relation attribute, null: none
    const char* pcResult;
  };
  const Case Cases[] = {
      {"Part BOM", nullptr, "BomPlainDN"},  // not the later "Current" definition
      {"Doc Struct", nullptr, "DocStructCurrentDN"},
      {"Shared", nullptr, "SharedRelationDN"},  // also an object: the relation node takes the relation
      {"Part BOM", "PBOM", "BomPlainDN"},       // read as stored, not as shown
      {"PBOM", "Part BOM", "KDNMessageUtil.XmlElementMissing_1006 PBOM"},
      {"Part", nullptr, "KDNMessageUtil.XmlElementMissing_1006 Part"},
      {"", nullptr, "AssertionFailedERR_1003 usRelationClassName != \"\""},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcStored);
    KDNSuObjFakeRelNode* pNode = KDNSuObjFakeRelNode::New(c.pcStored, c.pcShown);
    CATBaseUnknown_var spNode = Hold<CATBaseUnknown_var>(pNode);
    const HRESULT hr = Bind(spNode);
    // the attribute the schema names, string attributes only, as stored
    EXPECT_EQ("reltype", pNode->m_usLastRead);
    // These checks stand before the success test because they hold for failing rows too: the fake
    // notes the read before it answers.
    EXPECT_EQ(FALSE, pNode->m_bLastFirstListValue);
    EXPECT_EQ(FALSE, pNode->m_bLastDisplayValue);
    if (SUCCEEDED(hr)) {
      EXPECT_EQ(c.pcResult, Bound(pNode->m_pSchemaNode));
      EXPECT_EQ(static_cast<KDNSchemaNode*>(pNode->m_pSchemaRelation), pNode->m_pSchemaNode);
      EXPECT_EQ(2, pNode->m_iBindings);
    } else {
      EXPECT_EQ(c.pcResult, ErrorOf(hr));
      // A failed lookup must call neither setter, so that a node is not left with one of its two
      // definitions.
      EXPECT_EQ(0, pNode->m_iBindings);
    }
  }
}

// The definition has to be found before the node is touched. A binding that cleared the old
// pointers first, or set one of them before the lookup, would lose "PartDN" here.
TEST_F(SuObjectsNodeTest, AFailedBindingKeepsTheDefinitionsTheNodeHad) {
  KDNSuObjFakeObjNode* pNode = KDNSuObjFakeObjNode::New("Part");
  CATBaseUnknown_var spNode = Hold<CATBaseUnknown_var>(pNode);
  ASSERT_EQ(S_OK, Bind(spNode));
  for (const char* pcClass : {"Unknown", ""}) {
    SCOPED_TRACE(pcClass);
    // The class of the same node changes under an existing binding: "Unknown" fails in the lookup
    // and "" in the assertion before it.
    pNode->m_usClass = pcClass;
    EXPECT_TRUE(FAILED(Bind(spNode)));
    EXPECT_EQ("PartDN", Bound(pNode->m_pSchemaNode));
    EXPECT_EQ("PartDN", Bound(pNode->m_pSchemaObject));
  }
  // From here on the class cannot be read at all, so the error names the failed call and no longer
  // the class.
  pNode->m_Fail.insert("GetClassAttr");
  EXPECT_EQ("HResultFailedERR_1001 spIPdmObjNode->GetClassAttr", ErrorOf(Bind(spNode)));
  // Still the 2 of the first, successful binding: three failed attempts have added nothing, not
  // even a setter call with the old value.
  EXPECT_EQ(2, pNode->m_iBindings);

  KDNSuObjFakeRelNode* pRelation = KDNSuObjFakeRelNode::New("Part BOM");
  CATBaseUnknown_var spRelation = Hold<CATBaseUnknown_var>(pRelation);
  // With no stored values the attribute read itself returns E_FAIL. That differs from a stored
  // empty class, which is read successfully and then refused by the assertion.
  pRelation->m_Values.clear();
  EXPECT_EQ("HResultFailedERR_1001 spINodeAttributes->GetStringAttributeValue", ErrorOf(Bind(spRelation)));
  EXPECT_EQ(0, pRelation->m_iBindings);
}

// The errors show the order of the checks: first the pointer to the handler, then the handler
// itself, then the PDM node interface. A PDM node that passes all three but is of neither kind
// counts as success.
TEST_F(SuObjectsNodeTest, NodesThatCannotBeBound) {
  // a PDM node that is neither object nor relation: success, left alone
  KDNSuObjFakePdmNode* pPdmNode = new KDNSuObjFakePdmNode();
  CATBaseUnknown_var spPdmNode = Hold<CATBaseUnknown_var>(pPdmNode);
  EXPECT_EQ(S_OK, Bind(spPdmNode));
  EXPECT_EQ(0, pPdmNode->m_iBindings);

  // a node of the model that is no PDM node
  CATBaseUnknown_var spInfoNode = Hold<CATBaseUnknown_var>(KDNDumpFakeInfoNode::New("info", "key"));
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmNode", ErrorOf(Bind(spInfoNode)));

  // An empty handler is not the same as a null pointer: here the address is valid and the handler
  // refers to nothing, so the answer is NoInterface and not the assertion.
  EXPECT_EQ("NoInterfaceERR_1002 spIBaseUnknownOnNode", ErrorOf(Bind(CATBaseUnknown_var())));
  EXPECT_EQ("AssertionFailedERR_1003 pspIBaseUnknownOnNode != NULL",
            ErrorOf(KDNSchemaUtil::UpdateNodeSchemaPtr(NULL)));
}

TEST_F(SuObjectsNodeTest, ANewNodeWithItsFacesAtHandIsBoundAsAnyNewNode) {
  // Each node twice, fresh: through the general road and through the road
  // that is handed the faces (object and relation nodes of every class, and
  // a node of neither kind): the same answer, the same definitions, the same
  // number of bindings.
  struct Outcome {
    std::string sResult;
    std::string sBound;
    int iBindings;
    // The count belongs to the comparison: a road that set the same definitions twice would end
    // with equal names but 4 bindings instead of 2.
    bool operator==(const Outcome& o) const {
      return sResult == o.sResult && sBound == o.sBound && iBindings == o.iBindings;
    }
  };
  // A negative iHint takes the overload without faces; any other value takes the one that gets the
  // attribute and PDM node interfaces, queried here from the same node. The DOM element is empty
  // on both roads.
  auto BindNew = [](const CATBaseUnknown_var& spNode, int iHint) {
    const CATIDOMElement_var spNoElement;
    if (iHint < 0) return KDNSchemaUtil::BindNewPdmNodeToElement(spNode, spNoElement);
    return KDNSchemaUtil::BindNewPdmNodeToElement(spNode, spNoElement, KDNINodeAttributes_var(spNode),
                                                  KDNIPdmNode_var(spNode));
  };
  // Failures are compared by their error text, so two roads that fail for different reasons do not
  // count as equal.
  auto Text = [](HRESULT hr) { return SUCCEEDED(hr) ? std::string("S_OK") : ErrorOf(hr); };
  // The classes cover success and failure for both kinds: "Part" is an object only, "Part BOM" and
  // "Doc Struct" serve the relation side, "Shared" is both, and "" is refused.
  for (const char* pcClass : {"Part", "Shared", "Part BOM", "Doc Struct", "part", ""}) {
    for (int iHint : {1, 0}) {
      SCOPED_TRACE(std::string(pcClass) + (iHint ? " (object)" : " (relation)"));
      Outcome Obj[2], Rel[2];
      // Road 0 is the general one, road 1 the one with the faces. Each builds its own nodes,
      // because a node already bound by the other road would hide a missing binding and start with
      // a count above 0.
      for (int iRoad = 0; iRoad < 2; iRoad++) {
        KDNSuObjFakeObjNode* pObj = KDNSuObjFakeObjNode::New(pcClass);
        CATBaseUnknown_var spObj = Hold<CATBaseUnknown_var>(pObj);
        const std::string sObj = Text(BindNew(spObj, iRoad == 0 ? -1 : iHint));
        // Both definitions go into one text, so a complete binding of "Part" reads "PartDN/PartDN"
        // and an unbound node "(none)/(none)".
        Obj[iRoad] = {sObj, Bound(pObj->m_pSchemaNode) + "/" + Bound(pObj->m_pSchemaObject), pObj->m_iBindings};
        KDNSuObjFakeRelNode* pRel = KDNSuObjFakeRelNode::New(pcClass);
        CATBaseUnknown_var spRel = Hold<CATBaseUnknown_var>(pRel);
        const std::string sRel = Text(BindNew(spRel, iRoad == 0 ? -1 : iHint));
        Rel[iRoad] = {sRel, Bound(pRel->m_pSchemaNode) + "/" + Bound(pRel->m_pSchemaRelation), pRel->m_iBindings};
      }
      // Outcome has no output operator, so the results and names are streamed by hand to make a
      // difference readable.
      EXPECT_TRUE(Obj[0] == Obj[1]) << Obj[0].sResult << " " << Obj[0].sBound << " / " << Obj[1].sResult << " "
                                    << Obj[1].sBound;
      EXPECT_TRUE(Rel[0] == Rel[1]) << Rel[0].sResult << " " << Rel[0].sBound << " / " << Rel[1].sResult << " "
                                    << Rel[1].sBound;
    }
  }
  // the cases the general road is pinned to above hold on the other road
  KDNSuObjFakeObjNode* pPart = KDNSuObjFakeObjNode::New("Part");
  CATBaseUnknown_var spPart = Hold<CATBaseUnknown_var>(pPart);
  // The comparison above would also pass if both roads were wrong in the same way; these checks
  // fix the actual definitions.
  EXPECT_EQ(S_OK, BindNew(spPart, 1));
  EXPECT_EQ("PartDN", Bound(pPart->m_pSchemaObject));
  // Stored and shown class differ, so this also proves that the road with the faces reads the
  // stored one: "PBOM" would not be found.
  KDNSuObjFakeRelNode* pBom = KDNSuObjFakeRelNode::New("Part BOM", "PBOM");
  CATBaseUnknown_var spBom = Hold<CATBaseUnknown_var>(pBom);
  EXPECT_EQ(S_OK, BindNew(spBom, 0));
  EXPECT_EQ("BomPlainDN", Bound(pBom->m_pSchemaRelation));
  // neither kind: left alone on either hint
  for (int iHint : {1, 0}) {
    KDNSuObjFakePdmNode* pPdmNode = new KDNSuObjFakePdmNode();
    CATBaseUnknown_var spPdmNode = Hold<CATBaseUnknown_var>(pPdmNode);
    EXPECT_EQ("S_OK", Text(BindNew(spPdmNode, iHint)));
    EXPECT_EQ(0, pPdmNode->m_iBindings);
  }
}

// Uses the base fixture, since SuObjectsNodeTest would load a schema in its SetUp.
TEST_F(SuObjectsTest, BindingFailsWithoutASchema) {
  LoadNothing();
  KDNSchema* pSchema = NULL;
  // The expected text is taken from the call that fetches the schema, so the test demands that
  // binding passes this error on unchanged.
  const std::string Expected = ErrorOf(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
  // An empty text would let a failure without error pass the comparison below.
  ASSERT_NE("", Expected);
  KDNSuObjFakeObjNode* pNode = KDNSuObjFakeObjNode::New("Part");
  CATBaseUnknown_var spNode = Hold<CATBaseUnknown_var>(pNode);
  EXPECT_EQ(Expected, ErrorOf(KDNSchemaUtil::UpdateNodeSchemaPtr(&spNode)));
  EXPECT_EQ(0, pNode->m_iBindings);
}

// These overloads find a definition from the class of the node and need no earlier binding. The
// class is read at each call, so changing it on the same node changes the answer.
TEST_F(SuObjectsNodeTest, DefinitionsOfTheClassOfANode) {
  KDNSuObjFakeObjNode* pObject = KDNSuObjFakeObjNode::New("Part");
  KDNIPdmObjNode_var spObject = Hold<KDNIPdmObjNode_var>(pObject);
  KDNSchemaObject* pSchemaObject = NULL;
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetSchemaObjectPtr(spObject, &pSchemaObject));
  EXPECT_EQ("PartDN", Bound(pSchemaObject));
  pObject->m_usClass = "Unknown";
  EXPECT_EQ("KDNMessageUtil.XmlElementMissing_1006 Unknown",
            ErrorOf(KDNSchemaUtil::GetSchemaObjectPtr(spObject, &pSchemaObject)));
  // The class is still "Unknown", yet the error is that of the failed read, which comes before the
  // lookup.
  pObject->m_Fail.insert("GetClassAttr");
  EXPECT_EQ("HResultFailedERR_1001 spIPdmObjNode->GetClassAttr",
            ErrorOf(KDNSchemaUtil::GetSchemaObjectPtr(spObject, &pSchemaObject)));
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmObjNode",
            ErrorOf(KDNSchemaUtil::GetSchemaObjectPtr(KDNIPdmObjNode_var(), &pSchemaObject)));

  KDNIPdmRelNode_var spRelation = Hold<KDNIPdmRelNode_var>(KDNSuObjFakeRelNode::New("Doc Struct"));
  KDNSchemaRelation* pSchemaRelation = NULL;
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetSchemaRelationPtr(spRelation, &pSchemaRelation));
  EXPECT_EQ("DocStructCurrentDN", Bound(pSchemaRelation));  // the first definition of the class
  // Unlike binding, this road looks up the shown class: the node stores "Part", but the error
  // names "Unknown".
  KDNIPdmRelNode_var spUnknown = Hold<KDNIPdmRelNode_var>(KDNSuObjFakeRelNode::New("Part", "Unknown"));
  EXPECT_EQ("KDNMessageUtil.XmlElementMissing_1006 Unknown",
            ErrorOf(KDNSchemaUtil::GetSchemaRelationPtr(spUnknown, &pSchemaRelation)));
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmRelNode",
            ErrorOf(KDNSchemaUtil::GetSchemaRelationPtr(KDNIPdmRelNode_var(), &pSchemaRelation)));
}

// The display name comes from the definition bound to the node, not from its class attribute, so
// each node is bound before its name is asked for.
TEST_F(SuObjectsNodeTest, DisplayNamesOfPdmNodesAndTreeNodes) {
  KDNSuObjFakeObjNode* pObject = KDNSuObjFakeObjNode::New("Part");
  KDNIPdmNode_var spObject = Hold<KDNIPdmNode_var>(pObject);
  ASSERT_EQ(S_OK, Bind(spObject));
  // The old text makes sure that the call really writes its output.
  CATUnicodeString usName = "old";
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetNlsClassName(spObject, &usName));
  EXPECT_EQ("Teil", Narrow(usName));

  // The tree node carries spObject as its PDM node, and the name is reached through it, so it
  // needs the same binding.
  KDNDumpFakeRepNode* pRepNode = KDNDumpFakeRepNode::New("shown", "rep", spObject);
  KDNIRepNode_var spRepNode = Hold<KDNIRepNode_var>(pRepNode);
  usName = "old";
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetNlsClassName(spRepNode, &usName));
  EXPECT_EQ("Teil", Narrow(usName));

  // a bound relation whose display name has no text
  KDNIPdmNode_var spRelation = Hold<KDNIPdmNode_var>(KDNSuObjFakeRelNode::New("Part Document"));
  ASSERT_EQ(S_OK, Bind(spRelation));
  usName = "old";
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetNlsClassName(spRelation, &usName));
  // A missing catalogue text is a success with an empty name; neither the key nor the old content
  // of the output remains.
  EXPECT_EQ("", Narrow(usName));

  // failures
  pObject->m_pSchemaNode = nullptr;  // nothing bound
  EXPECT_EQ("AssertionFailedERR_1003 pSchemaNode != NULL", ErrorOf(KDNSchemaUtil::GetNlsClassName(spObject, &usName)));
  // Now the getter itself fails, where before it succeeded and returned null; the two give
  // different errors.
  pObject->m_Fail.insert("GetSchemaNodePtr");
  EXPECT_EQ("HResultFailedERR_1001 spIPdmNode->GetSchemaNodePtr",
            ErrorOf(KDNSchemaUtil::GetNlsClassName(spObject, &usName)));
  // The PDM node behind the tree node still fails in GetSchemaNodePtr. The error names GetPdmNode
  // because that step comes first.
  pRepNode->m_Fail.insert("GetPdmNode");
  EXPECT_EQ("HResultFailedERR_1001 spIRepNode->GetPdmNode", ErrorOf(KDNSchemaUtil::GetNlsClassName(spRepNode, &usName)));
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmNode", ErrorOf(KDNSchemaUtil::GetNlsClassName(KDNIPdmNode_var(), &usName)));
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNode", ErrorOf(KDNSchemaUtil::GetNlsClassName(KDNIRepNode_var(), &usName)));
  // The output pointer is checked before the node is read: spObject would still fail in
  // GetSchemaNodePtr, but the assertion is what comes back.
  EXPECT_EQ("AssertionFailedERR_1003 pusNlsClassName != NULL", ErrorOf(KDNSchemaUtil::GetNlsClassName(spObject, NULL)));
}

}  // namespace
