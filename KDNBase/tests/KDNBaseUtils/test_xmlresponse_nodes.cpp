// PDM nodes from server responses: new object and relation nodes made by the
// session's PDM node container for the "o" and "r" elements, joined with the
// caller's known nodes by PDM key, and relations linked to their ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CATIDOMNodeList.h"
#include "CATMetaClass.h"
#include "CATXMLDOMCounter.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmMessage.h"
#include "KDNStubNodeAttributes.h"
#include "KDNStubPdmNodeCont.h"
#include "KDNStubPdmNodes.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"
#include "KDNXmlUtil.h"

using kdn_test::Narrow;

namespace {

// The DOM's node counter off for the life of the object: what the stand-ins
// of the node model read is not the reader's own walking.
class XmlRespUncounted {
 public:
  XmlRespUncounted() : m_bWas(CATXMLDOMCounter::SetCounting(false)) {}
  ~XmlRespUncounted() { CATXMLDOMCounter::SetCounting(m_bWas); }
  XmlRespUncounted(const XmlRespUncounted&) = delete;
  XmlRespUncounted& operator=(const XmlRespUncounted&) = delete;

 private:
  bool m_bWas;
};

// The text of the element's first direct child "a" named usName (as the
// parser decoded it); false when there is none.
bool XmlRespAttribute(const CATIDOMElement_var& spElement, const CATUnicodeString& usName, CATUnicodeString* pusValue) {
  if (!spElement || !pusValue) return false;
  const XmlRespUncounted uncounted;
  for (const CATIDOMElement_var& spChild : kdn_test::ChildElements(spElement)) {
    if (kdn_test::TagOf(spChild) != "a" || kdn_test::AttributeOf(spChild, "name") != Narrow(usName)) continue;
    *pusValue = kdn_test::TextOf(spChild).c_str();
    return true;
  }
  return false;
}

}  // namespace

// The node model's object and relation nodes as far as the reader uses them:
// attributes read from the bound element (key "id", class "itemtype",
// relation class "reltype"), the bindings kept for the test to look at.
template <class StubBase>
class KDNXmlRespNodeOf : public StubBase, public KDNStubNodeAttributes {
 public:
  CATIDOMElement_var m_spElement;
  CATUnicodeString m_usKey;
  CATUnicodeString m_usRevision;  // of a known node, made by the test
  CATBaseUnknown* m_pContainer = nullptr;  // not held: the container holds its nodes
  KDNSchemaNode* m_pSchemaNode = nullptr;

  HRESULT SetXmlElement(const CATBaseUnknown_var& spXmlElement) override {
  const CATIDOMElement_var spIDOMElement(spXmlElement);
    m_spElement = spIDOMElement;
    return S_OK;
  }
  HRESULT SetPdmKey() override { return XmlRespAttribute(m_spElement, "id", &m_usKey) ? S_OK : E_FAIL; }
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  HRESULT GetKey(CATUnicodeString* pusKey) override { return kdn_test::Answer(pusKey, m_usKey); }
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) override {
    return XmlRespAttribute(m_spElement, usAttrName, pusValue) ? S_OK : E_FAIL;
  }
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue,
                                  CATBoolean bFirstListValue, CATBoolean bDisplayValue) override {
    return XmlRespAttribute(m_spElement, usAttrName, pusValue) ? S_OK : E_FAIL;
  }
  HRESULT SetPdmNodeContainer(const KDNIPdmNodeCont_var& spIPdmNodeCont) override {
    m_pContainer = spIPdmNodeCont;
    return S_OK;
  }
  HRESULT SetSchemaNodePtr(KDNSchemaNode* pSchemaNode) override {
    m_pSchemaNode = pSchemaNode;
    return S_OK;
  }
  // "key/revision" (the revision of the element, else the one the test set).
  std::string Label() {
    CATUnicodeString usRevision = m_usRevision;
    XmlRespAttribute(m_spElement, "rev", &usRevision);
    return Narrow(m_usKey) + "/" + Narrow(usRevision);
  }
};

class KDNXmlRespObjNode : public KDNXmlRespNodeOf<KDNStubPdmObjNode> {
  CATDeclareClass;

 public:
  HRESULT GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override {
    if (pusAttrName) *pusAttrName = "itemtype";
    return XmlRespAttribute(m_spElement, "itemtype", pusAttrValue) ? S_OK : E_FAIL;
  }
  HRESULT SetSchemaObjectPtr(KDNSchemaObject* pSchemaObject) override { return pSchemaObject ? S_OK : E_FAIL; }
};
CATImplementClass(KDNXmlRespObjNode, Implementation, CATBaseUnknown, KDNPdmObjNode);
CATImplementBOA(KDNIPdmObjNode, KDNXmlRespObjNode);
CATImplementBOA(KDNIPdmNode, KDNXmlRespObjNode);
CATImplementBOA(KDNINode, KDNXmlRespObjNode);
CATImplementBOA(KDNINodeAttributes, KDNXmlRespObjNode);

class KDNXmlRespRelNode : public KDNXmlRespNodeOf<KDNStubPdmRelNode> {
  CATDeclareClass;

 public:
  using KDNStubPdmRelNode::IsA;
  KDNIPdmObjNode_var m_spLeft;
  KDNIPdmObjNode_var m_spRight;

  HRESULT SetLeftObject(const CATBaseUnknown_var& spLeftObject) override {
    m_spLeft = spLeftObject;
    return !!m_spLeft ? S_OK : E_FAIL;
  }
  HRESULT SetRightObject(const CATBaseUnknown_var& spRightObject) override {
    m_spRight = spRightObject;
    return !!m_spRight ? S_OK : E_FAIL;
  }
  HRESULT SetSchemaRelationPtr(KDNSchemaRelation* pSchemaRelation) override { return pSchemaRelation ? S_OK : E_FAIL; }
};
CATImplementClass(KDNXmlRespRelNode, Implementation, CATBaseUnknown, KDNPdmRelNode);
CATImplementBOA(KDNIPdmRelNode, KDNXmlRespRelNode);
CATImplementBOA(KDNIPdmNode, KDNXmlRespRelNode);
CATImplementBOA(KDNINode, KDNXmlRespRelNode);
CATImplementBOA(KDNINodeAttributes, KDNXmlRespRelNode);

// The session's PDM node container as the node container will be: new nodes
// of the late types "KDNPdmObjNode" and "KDNPdmRelNode", attached to the
// container; it keeps them and records the register flags it was given.
class KDNXmlRespNodeCont : public KDNStubPdmNodeCont {
  CATDeclareClass;

 public:
  std::vector<std::string> m_Created;  // "o:<key>" or "r:<key>", and "!" when to be registered
  CATListValCATBaseUnknown_var m_Nodes;

  HRESULT CreatePdmObjNode(const CATUnicodeString& usKey, CATBaseUnknown_var* pspNode, CATBoolean bRegister) override {
    return Create("KDNPdmObjNode", "o:", usKey, pspNode, bRegister);
  }
  HRESULT CreatePdmRelNode(const CATUnicodeString& usKey, CATBaseUnknown_var* pspNode, CATBoolean bRegister) override {
    return Create("KDNPdmRelNode", "r:", usKey, pspNode, bRegister);
  }

 private:
  HRESULT Create(const char* pcLateType, const char* pcPrefix, const CATUnicodeString& usKey,
                 CATBaseUnknown_var* pspNode, CATBoolean bRegister) {
    CATBaseUnknown* pNode = nullptr;
    HRESULT hr = ::CATInstantiateComponent(pcLateType, IID_CATBaseUnknown, reinterpret_cast<void**>(&pNode));
    if (FAILED(hr) || !pNode) return E_FAIL;
    *pspNode = pNode;
    pNode->Release();
    KDNIPdmNode_var spIPdmNode(*pspNode);
    if (!spIPdmNode) return E_FAIL;
    spIPdmNode->SetPdmNodeContainer(KDNIPdmNodeCont_var(this));
    m_Nodes.Append(*pspNode);
    m_Created.push_back(pcPrefix + Narrow(usKey) + (bRegister ? "!" : ""));
    return S_OK;
  }
};
CATImplementClass(KDNXmlRespNodeCont, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmNodeCont, KDNXmlRespNodeCont);

namespace {

// Schema (objects "Part", relations "Part BOM"), the session object holding
// the container above, and the trace captured.
class XmlResponseNodes : public KDNTraceTest {
 protected:
  void SetUp() override {
    KDNTraceTest::SetUp();
    KDNGlobVarsUtil::ReleaseProcessState();
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<object name=\"Part\" displayName=\"D\" icon=\"I\"/>")
        .Add("<relation name=\"Part BOM\" displayName=\"D\" icon=\"I\" createAllowed=\"true\" "
             "expandAllowed=\"true\"/>");
    m_pSchema = std::make_unique<kdn_current_schema_test::CurrentSchema>(Xml);
    m_pContainer = new KDNXmlRespNodeCont();
    KDNGVFakeGlobal* pGlobal = KDNGVFakeGlobal::New();
    pGlobal->m_spPdmNodeCont = KDNIPdmNodeCont_var(m_pContainer);
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
    pGlobal->Release();
    m_pContainer->Release();  // the session object holds it
  }
  void TearDown() override {
    KDNGlobVarsUtil::ReleaseProcessState();
    m_pSchema.reset();
    KDNTraceTest::TearDown();
  }

  static CATIDOMDocument_var Fixture(const char* pcName) {
    return kdn_test::ParseDocument(
        kdn_test::ReadFile(kdn_test::SourceDir() + "/KDNBase/tests/fixtures/responses/" + pcName).c_str());
  }
  // A node the caller already holds.
  static CATBaseUnknown_var Known(const char* pcKey) {
    KDNXmlRespObjNode* pNode = new KDNXmlRespObjNode();
    pNode->m_usKey = pcKey;
    pNode->m_usRevision = "known";
    return kdn_test::Hold<CATBaseUnknown_var>(pNode);
  }
  template <class Node>
  static Node* As(const CATBaseUnknown_var& spNode) {
    return dynamic_cast<Node*>(static_cast<CATBaseUnknown*>(spNode));
  }
  static std::set<std::string> Labels(const CATListValCATBaseUnknown_var& Objects) {
    std::set<std::string> labels;
    for (int i = 1; i <= Objects.Size(); i++) labels.insert(As<KDNXmlRespObjNode>(Objects[i])->Label());
    return labels;
  }
  // "key: left -> right" of each relation, in order.
  static std::vector<std::string> Links(const CATListValCATBaseUnknown_var& Relations) {
    std::vector<std::string> links;
    for (int i = 1; i <= Relations.Size(); i++) {
      KDNXmlRespRelNode* pRelation = As<KDNXmlRespRelNode>(Relations[i]);
      links.push_back(Narrow(pRelation->m_usKey) + ": " + As<KDNXmlRespObjNode>(pRelation->m_spLeft)->Label() +
                      " -> " + As<KDNXmlRespObjNode>(pRelation->m_spRight)->Label());
    }
    return links;
  }

  std::unique_ptr<kdn_current_schema_test::CurrentSchema> m_pSchema;
  KDNXmlRespNodeCont* m_pContainer = nullptr;
};

TEST_F(XmlResponseNodes, ObjectsJoinTheKnownNodesByKeyAndRelationsAreLinkedToBothEnds) {
  StartTracing("ON1");
  CATListValCATBaseUnknown_var Objects, Relations;
  Objects.Append(Known("stale"));
  const CATListValCATBaseUnknown_var KnownNodes = kdn_test::ObjectList({Known("K"), Known("Other")});
  ASSERT_EQ(S_OK, KDNXmlUtil::GetNodesFromPdmResponse(KnownNodes, Fixture("expand-response.xml"), &Objects,
                                                      &Relations));
  const std::string trace = Output();

  // One node per key: the later object replaces the earlier one and a
  // response object the known node; "P-in-r" stands inside a relation.
  EXPECT_EQ(Labels(Objects), (std::set<std::string>{"K/new", "Other/known", "P1/later", "P2 &lt;x&gt;/"}));
  EXPECT_EQ(Links(Relations),
            (std::vector<std::string>{"R-nested: P1/later -> P2 &lt;x&gt;/", "R-known: K/new -> P1/later",
                                      "R-other: Other/known -> K/new"}));

  // Every new node comes from the container, unregistered and attached to
  // it, bound to its element and to the definition of its class.
  EXPECT_EQ(m_pContainer->m_Created,
            (std::vector<std::string>{"o:P1", "o:P2 &lt;x&gt;", "o:K", "o:P1", "r:R-nested", "r:R-known",
                                      "r:R-right-unknown", "r:R-to-inner", "r:R-other"}));
  for (int i = 1; i <= Objects.Size(); i++) {
    KDNXmlRespObjNode* pNode = As<KDNXmlRespObjNode>(Objects[i]);
    if (pNode->m_usRevision == "known") continue;
    EXPECT_EQ(pNode->m_pContainer, static_cast<CATBaseUnknown*>(m_pContainer)) << pNode->Label();
    EXPECT_NE(pNode->m_pSchemaNode, nullptr) << pNode->Label();
  }
  EXPECT_NE(As<KDNXmlRespRelNode>(Relations[1])->m_pSchemaNode, nullptr);

  // A relation whose right end is no object is left out, keeps the left
  // object it was given and is reported.
  for (const char* pcKey : {"R-right-unknown", "R-to-inner"}) {
    SCOPED_TRACE(pcKey);
    KDNXmlRespRelNode* pRelation = nullptr;
    for (int i = 1; i <= m_pContainer->m_Nodes.Size(); i++) {
      KDNXmlRespRelNode* pNode = As<KDNXmlRespRelNode>(m_pContainer->m_Nodes[i]);
      if (pNode && pNode->m_usKey == pcKey) pRelation = pNode;
    }
    ASSERT_NE(pRelation, nullptr);
    ASSERT_TRUE(!!pRelation->m_spLeft);
    EXPECT_EQ(As<KDNXmlRespObjNode>(pRelation->m_spLeft)->Label(), "P1/later");
    EXPECT_TRUE(!pRelation->m_spRight);
  }
  const std::string caption = "KDNXmlUtil::GetNodesFromPdmResponse -> Right Obbject of does not exist: ";
  size_t iCount = 0;
  for (size_t iAt = trace.find(caption); iAt != std::string::npos; iAt = trace.find(caption, iAt + 1)) iCount++;
  EXPECT_EQ(iCount, 2u) << trace;
}

TEST_F(XmlResponseNodes, ARelationLeftOutForItsRightEndKeepsItsLeftEnd) {
  CATListValCATBaseUnknown_var Objects, Relations;
  ASSERT_EQ(S_OK, KDNXmlUtil::GetNodesFromPdmResponse(
                      CATListValCATBaseUnknown_var(),
                      kdn_test::ParseDocument("<x><function><o><a name=\"id\">A</a><a name=\"itemtype\">Part</a></o>"
                                              "</function><r><a name=\"id\">R</a><a name=\"reltype\">Part BOM</a>"
                                              "<a name=\"Left\">A</a><a name=\"Right\">B</a></r></x>"),
                      &Objects, &Relations));
  EXPECT_EQ(Objects.Size(), 1);
  EXPECT_EQ(Relations.Size(), 0);
  // The relation the container made keeps the left object set on it.
  ASSERT_EQ(m_pContainer->m_Created, (std::vector<std::string>{"o:A", "r:R"}));
  KDNXmlRespRelNode* pRelation = As<KDNXmlRespRelNode>(m_pContainer->m_Nodes[2]);
  EXPECT_TRUE(!!pRelation->m_spLeft);
  EXPECT_TRUE(!pRelation->m_spRight);
}

struct NodesFailureCase {
  const char* pcXml;
  const char* pcOutcome;  // "" success
  int iObjects;
  int iRelations;
};

const NodesFailureCase kNodesFailureCases[] = {
    {"<x><function/></x>", "", 0, 0},
    {"<x><o><a name=\"id\">A</a></o></x>", "AssertionFailedERR_1003 FunctionElements.Size() == 1", 0, 0},
    {"<x><function/><function/></x>", "AssertionFailedERR_1003 FunctionElements.Size() == 1", 0, 0},
    {"<x><y><function/></y></x>", "AssertionFailedERR_1003 FunctionElements.Size() == 1", 0, 0},
    {"<x><function><o><a name=\"id\"></a><a name=\"itemtype\">Part</a></o></function></x>",
     "AssertionFailedERR_1003 usKey != \"\"", 0, 0},
    {"<x><function><o><a name=\"id\">A</a><a name=\"itemtype\">Part</a></o></function>"
     "<r><a name=\"id\">R</a><a name=\"reltype\">Part BOM</a><a name=\"Left\"/><a name=\"Right\">A</a></r></x>",
     "AssertionFailedERR_1003 *pusKey != \"\"", 1, 0},
    {"<x><function><o><a name=\"id\">A</a><a name=\"itemtype\">Part</a></o></function>"
     "<r><a name=\"id\">R</a><a name=\"reltype\">Part BOM</a><a name=\"Left\">A</a></r></x>",
     "HResultFailedERR_1001 spIPdmNodeOnRelation->GetStringAttributeValue", 1, 0},
    // A left end that is neither a known nor a new object fails the read,
    // whatever the right end, after the relations before it were linked.
    {"<x><function><o><a name=\"id\">A</a><a name=\"itemtype\">Part</a></o></function>"
     "<r><a name=\"id\">R1</a><a name=\"reltype\">Part BOM</a><a name=\"Left\">A</a><a name=\"Right\">A</a></r>"
     "<r><a name=\"id\">R2</a><a name=\"reltype\">Part BOM</a><a name=\"Left\">nobody</a><a name=\"Right\">A</a></r>"
     "<r><a name=\"id\">R3</a><a name=\"reltype\">Part BOM</a><a name=\"Left\">A</a><a name=\"Right\">A</a></r></x>",
     "HResultFailedERR_1001 KDNHtUtil::GetValue Left", 1, 1},
    {"<x><function><o><a name=\"id\">A</a><a name=\"itemtype\">Part</a></o></function>"
     "<r><a name=\"id\">R</a><a name=\"reltype\">Part BOM</a><a name=\"Left\">x</a><a name=\"Right\">y</a></r></x>",
     "HResultFailedERR_1001 KDNHtUtil::GetValue Left", 1, 0},
    // An object found inside a relation is no object of the response.
    {"<x><function><o><a name=\"id\">A</a><a name=\"itemtype\">Part</a></o></function>"
     "<r><a name=\"id\">R</a><a name=\"reltype\">Part BOM</a><a name=\"Left\">In</a><a name=\"Right\">A</a>"
     "<o><a name=\"id\">In</a><a name=\"itemtype\">Part</a></o></r></x>",
     "HResultFailedERR_1001 KDNHtUtil::GetValue Left", 1, 0},
    {"<x><function><o><a name=\"id\">A</a><a name=\"itemtype\">Unknown class</a></o></function></x>",
     "KDNMessageUtil.XmlElementMissing_1006 Unknown class", 0, 0},  // the schema's answer, passed on
};

TEST_F(XmlResponseNodes, ResponsesThatCannotBeReadFailAndKeepWhatWasAdded) {
  for (const NodesFailureCase& c : kNodesFailureCases) {
    SCOPED_TRACE(c.pcXml);
    CATListValCATBaseUnknown_var Objects, Relations;
    const HRESULT hr = KDNXmlUtil::GetNodesFromPdmResponse(CATListValCATBaseUnknown_var(),
                                                           kdn_test::ParseDocument(c.pcXml), &Objects, &Relations);
    EXPECT_EQ(kdn_test::ErrorTextOf(hr, "plain failure"), c.pcOutcome);
    EXPECT_EQ(Objects.Size(), c.iObjects);
    EXPECT_EQ(Relations.Size(), c.iRelations);
  }
}

TEST_F(XmlResponseNodes, ArgumentsAndKnownNodesAreChecked) {
  CATListValCATBaseUnknown_var Objects, Relations;
  const CATIDOMDocument_var spDocument = kdn_test::ParseDocument("<x><function/></x>");
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetNodesFromPdmResponse(CATListValCATBaseUnknown_var(), NULL_var,
                                                                      &Objects, &Relations)),
            "NoInterfaceERR_1002 spIDOMDocument");
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetNodesFromPdmResponse(CATListValCATBaseUnknown_var(), spDocument,
                                                                      &Objects, nullptr)),
            "AssertionFailedERR_1003 pPdmRelNodes != NULL");
  // A known node must be an object node.
  KDNGVFakeThing* pThing = KDNGVFakeThing::New();
  const CATListValCATBaseUnknown_var NotANode = kdn_test::ObjectList({kdn_test::Hold<CATBaseUnknown_var>(pThing)});
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetNodesFromPdmResponse(NotANode, spDocument, &Objects, &Relations)),
            "NoInterfaceERR_1002 spIPdmObjNode");
  // A session without its PDM node container reads no answer, also one
  // without objects.
  KDNGVFakeGlobal* pGlobal = KDNGVFakeGlobal::New();
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
  pGlobal->Release();
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetNodesFromPdmResponse(CATListValCATBaseUnknown_var(), spDocument,
                                                                      &Objects, &Relations)),
            "NoInterfaceERR_1002 spIPdmNodeCont");
}

TEST_F(XmlResponseNodes, ElementListsFromTheFunctionOrTheWholeTree) {
  const CATIDOMElement_var spRoot =
      kdn_test::ParseRoot("<x><function><o id=\"1\"><o id=\"in\"/></o><r id=\"a\"/><o id=\"2\"/></function>"
                          "<o id=\"out\"><r id=\"b\"><r id=\"c\"/></r></o></x>");
  auto Ids = [](const CATListValCATBaseUnknown_var& Elements) {
    std::string ids;
    for (int i = 1; i <= Elements.Size(); i++) ids += kdn_test::AttributeOf(CATIDOMElement_var(Elements[i]), "id");
    return ids;
  };
  CATListValCATBaseUnknown_var Elements;
  Elements.Append(spRoot);
  ASSERT_EQ(S_OK, KDNXmlUtil::GetXmlElementList("o", spRoot, 1, &Elements, "function"));
  EXPECT_EQ(Ids(Elements), "12");
  ASSERT_EQ(S_OK, KDNXmlUtil::GetXmlElementList("r", spRoot, 0, &Elements, "function"));
  EXPECT_EQ(Ids(Elements), "abc");
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetXmlElementList("", spRoot, 0, &Elements, "function")),
            "AssertionFailedERR_1003 usKind != \"\"");
}

// ---- how often a response is walked ----

// A response of iObjects objects in the function, a chain of relations
// between them below the root, and the side elements every response may
// carry, laid out with line breaks and indentation as servers write them.
std::string XmlRespLargeResponse(int iObjects) {
  std::string xml = "<response>\n  <function name=\"expand\">\n";
  for (int i = 1; i <= iObjects; i++)
    xml += "    <o><a name=\"id\">P" + std::to_string(i) +
           "</a><a name=\"itemtype\">Part</a><a name=\"rev\">A</a></o>\n";
  xml += "  </function>\n";
  for (int i = 1; i < iObjects; i++)
    xml += "  <r>\n    <a name=\"id\">R" + std::to_string(i) + "</a><a name=\"reltype\">Part BOM</a>\n    <a name=\"Left\">P" +
           std::to_string(i) + "</a><a name=\"Right\">P" + std::to_string(i + 1) + "</a>\n  </r>\n";
  xml += "  <pdmMessages><pdmMessage type=\"INFORMATION\">m1</pdmMessage><pdmMessage type=\"WARNING\">m2</pdmMessage>"
         "</pdmMessages>\n  <infos><info>i1</info></infos>\n  <dialogs><dialog key=\"d\">x</dialog></dialogs>\n"
         "  <transactionStatus>SUCCEEDED</transactionStatus>\n"
         "  <timeTrace><tt stack=\"1\">t1</tt><tt stack=\"2\">t2</tt></timeTrace>\n  <return>OK</return>\n"
         "</response>\n";
  return xml;
}

// The nodes the DOM counter counts while the call runs.
template <class Call>
unsigned long long XmlRespVisits(Call&& iCall) {
  CATXMLDOMCounter::Reset();
  const bool bWas = CATXMLDOMCounter::SetCounting(true);
  iCall();
  CATXMLDOMCounter::SetCounting(bWas);
  return CATXMLDOMCounter::NodesVisited();
}

TEST_F(XmlResponseNodes, AResponseIsWalkedAFewTimesOverWhateverItsSize) {
  for (int iObjects : {20, 600}) {
    SCOPED_TRACE(iObjects);
    const CATIDOMDocument_var spDocument = kdn_test::ParseDocument(XmlRespLargeResponse(iObjects).c_str());
    // Every node of the document, counted by one walk over it.
    const unsigned long long nodes = XmlRespVisits([&] {
      CATIDOMNodeList_var spAll;
      spDocument->GetElementsByTagName("*", spAll);
    });
    ASSERT_GT(nodes, 20ull * iObjects);

    // Reading it into nodes: one walk for the relations, the children of the
    // function and of each object and relation, the key texts; a second walk
    // over the whole document would pass the bound.
    CATListValCATBaseUnknown_var Objects, Relations;
    const unsigned long long reading = XmlRespVisits([&] {
      EXPECT_EQ(S_OK, KDNXmlUtil::GetNodesFromPdmResponse(CATListValCATBaseUnknown_var(), spDocument, &Objects,
                                                           &Relations));
    });
    EXPECT_EQ(Objects.Size(), iObjects);
    EXPECT_EQ(Relations.Size(), iObjects - 1);
    EXPECT_LE(reading, 2 * nodes) << reading << " for " << nodes << " nodes";

    // Each side reader walks the document once, and the entries it finds.
    CATListValKDNPdmMessage Messages;
    CATListValCATUnicodeString Texts;
    CATUnicodeString usText;
    const std::function<void()> sideReaders[] = {
        [&] { EXPECT_EQ(S_OK, KDNXmlUtil::GetMessagesFromPdm(spDocument, &Messages)); },
        [&] { EXPECT_EQ(S_OK, KDNXmlUtil::GetInternalInfoStringsFromPdm(spDocument, &Texts)); },
        [&] { EXPECT_EQ(S_OK, KDNXmlUtil::GetDialogInfoFromPdm(spDocument, &Texts, 1, nullptr)); },
        [&] { EXPECT_EQ(S_OK, KDNXmlUtil::GetTransactionStatusFromPdm(spDocument, &usText)); },
        [&] { EXPECT_EQ(S_OK, KDNXmlUtil::GetTimeTraceInfoFromPdm(spDocument, &Texts)); },
        [&] { EXPECT_EQ(S_OK, KDNXmlUtil::GetPdmResponseReturnString(spDocument, &usText)); },
    };
    for (const std::function<void()>& read : sideReaders) {
      const unsigned long long visits = XmlRespVisits(read);
      EXPECT_LE(visits, nodes + 20) << visits << " for " << nodes << " nodes";
    }
    EXPECT_EQ(Messages.Size(), 2);
    EXPECT_EQ(Texts.Size(), 2);
    EXPECT_EQ(Narrow(usText), "OK");
  }
}

}  // namespace
