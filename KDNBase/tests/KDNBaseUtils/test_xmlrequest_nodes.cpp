// The attribute elements that describe one PDM node in a request: key,
// class, relation key, node type, left relation attributes, KdnInfo list,
// upload file name.

#include <gtest/gtest.h>

#include <string>

#include "KDNPdmSessionUtil.h"
#include "KDNXmlRequestTestSupport.h"

using kdn_test::ErrorTextOf;
using kdn_test::Hold;
using kdn_test::ListOf;

namespace {

class XmlRequestNodesTest : public KDNXmlRequestTest {
 protected:
  void SetUp() override {
    KDNXmlRequestTest::SetUp();
    m_pObject = KDNXmlRequestFakeObjNode::New("K&1", "Part");
    m_spObject = Hold<KDNINodeAttributes_var>(m_pObject);
    m_pRelation = KDNXmlRequestFakeRelNode::New("R1", "Part BOM", "P<1>", "P2");
    m_spRelation = Hold<KDNINodeAttributes_var>(m_pRelation);
  }

  KDNXmlRequestFakeObjNode* m_pObject = nullptr;
  KDNXmlRequestFakeRelNode* m_pRelation = nullptr;
  KDNINodeAttributes_var m_spObject;
  KDNINodeAttributes_var m_spRelation;
};

// Key and class: the node's value under the given name, escaped; nothing for
// a missing or empty value; a value the node cannot read fails.
TEST_F(XmlRequestNodesTest, KeyAndClassElementsWriteNonEmptyValuesOnly) {
  m_pObject->m_Values.SetString("empty", "");
  CATUnicodeString usXml("<o>");
  ASSERT_EQ(S_OK, KDNXmlUtil::AddKeyAttributeToXml("id", m_spObject, &usXml));
  ASSERT_EQ(S_OK, KDNXmlUtil::AddObjectClassToXml("itemtype", m_spObject, &usXml));
  ASSERT_EQ(S_OK, KDNXmlUtil::AddObjectClassToXml("missing", m_spObject, &usXml));
  ASSERT_EQ(S_OK, KDNXmlUtil::AddKeyAttributeToXml("empty", m_spObject, &usXml));
  EXPECT_EQ(Text(usXml), "<o><a name=\"id\">K&amp;1</a><a name=\"itemtype\">Part</a>");

  EXPECT_EQ(ErrorTextOf(KDNXmlUtil::AddKeyAttributeToXml("id", m_spObject, nullptr)),
            "AssertionFailedERR_1003 pusXmlRequest != NULL");
  EXPECT_EQ(ErrorTextOf(KDNXmlUtil::AddKeyAttributeToXml("id", KDNINodeAttributes_var(), &usXml)),
            "NoInterfaceERR_1002 spINodeAttributesOnRefObject");
}

// Key and class of a node: an object's class under the class attribute
// name; a relation's under the relation attribute name, followed by its
// relation key when its KdnInfo holds a non-empty one.
TEST_F(XmlRequestNodesTest, KeyAndClassFollowTheKindOfNode) {
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, KDNXmlUtil::AddKeyAndClassAttributesToXml(m_spObject, &usXml));
  EXPECT_EQ(Text(usXml), "<a name=\"id\">K&amp;1</a><a name=\"itemtype\">Part</a>");

  usXml = "";
  ASSERT_EQ(S_OK, KDNXmlUtil::AddKeyAndClassAttributesToXml(m_spRelation, &usXml));
  EXPECT_EQ(Text(usXml), "<a name=\"id\">R1</a><a name=\"reltype\">Part BOM</a>");

  m_pRelation->SetKdnInfo({{"KdnRelationKey", "RK\"7"}});
  usXml = "";
  ASSERT_EQ(S_OK, KDNXmlUtil::AddKeyAndClassAttributesToXml(m_spRelation, &usXml));
  EXPECT_EQ(Text(usXml),
            "<a name=\"id\">R1</a><a name=\"reltype\">Part BOM</a><a name=\"KdnRelationKey\">RK&quot;7</a>");

  // An empty relation key is no key.
  KDNXmlRequestFakeRelNode* pEmptyKey = KDNXmlRequestFakeRelNode::New("R1", "Part BOM", "P<1>", "P2");
  const KDNINodeAttributes_var spEmptyKey = Hold<KDNINodeAttributes_var>(pEmptyKey);
  pEmptyKey->SetKdnInfo({{"KdnRelationKey", ""}});
  usXml = "";
  ASSERT_EQ(S_OK, KDNXmlUtil::AddKeyAndClassAttributesToXml(spEmptyKey, &usXml));
  EXPECT_EQ(Text(usXml), "<a name=\"id\">R1</a><a name=\"reltype\">Part BOM</a>");

  usXml = "";
  ASSERT_EQ(S_OK, KDNXmlUtil::AddRelationKeyToXml("", &usXml));
  EXPECT_EQ(Text(usXml), "<a name=\"KdnRelationKey\"></a>");
}

// Node type: "NodeType" alone for an object; "Left", "Right" and "NodeType"
// for a relation; the ends that cannot be read fail before anything is
// written.
TEST_F(XmlRequestNodesTest, NodeTypeOfObjectsAndRelations) {
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, KDNXmlRequestAccess::AddNodeTypeToXml(m_spObject, &usXml));
  EXPECT_EQ(Text(usXml), "<a name=\"NodeType\">OBJECT</a>");
  usXml = "";
  ASSERT_EQ(S_OK, KDNXmlRequestAccess::AddNodeTypeToXml(m_spRelation, &usXml));
  EXPECT_EQ(Text(usXml), "<a name=\"Left\">P&lt;1&gt;</a><a name=\"Right\">P2</a><a name=\"NodeType\">RELATION</a>");

  m_pRelation->m_Fail.insert("GetObjectKeys");
  usXml = "";
  EXPECT_EQ(ErrorTextOf(KDNXmlRequestAccess::AddNodeTypeToXml(m_spRelation, &usXml)),
            "HResultFailedERR_1001 spIPdmRelNode->GetObjectKeys");
  EXPECT_EQ(Text(usXml), "");
  EXPECT_EQ(ErrorTextOf(KDNXmlRequestAccess::AddNodeTypeToXml(KDNINodeAttributes_var(), &usXml)),
            "NoInterfaceERR_1002 spINodeAttributesOnNode");
}

// Left relation-class and left relationship: under the schema's name, only
// when the relation's value is not empty.
TEST_F(XmlRequestNodesTest, LeftRelationAttributesWriteNonEmptyValues) {
  const KDNIPdmRelNode_var spIPdmRelNode = m_spRelation;
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, KDNXmlUtil::AddLeftRelationClassAttrToXml(spIPdmRelNode, &usXml));
  ASSERT_EQ(S_OK, KDNXmlUtil::AddLeftRelationshipAttrToXml(spIPdmRelNode, &usXml));
  EXPECT_EQ(Text(usXml), "");
  m_pRelation->m_usLeftClassValue = "Part";
  m_pRelation->m_usLeftRelshipValue = "P<1>";
  ASSERT_EQ(S_OK, KDNXmlUtil::AddLeftRelationClassAttrToXml(spIPdmRelNode, &usXml));
  ASSERT_EQ(S_OK, KDNXmlUtil::AddLeftRelationshipAttrToXml(spIPdmRelNode, &usXml));
  EXPECT_EQ(Text(usXml), "<a name=\"source_type\">Part</a><a name=\"source_id\">P&lt;1&gt;</a>");
  m_pRelation->m_Fail.insert("GetLeftRelationshipAttr");
  EXPECT_EQ(ErrorTextOf(KDNXmlUtil::AddLeftRelationshipAttrToXml(spIPdmRelNode, &usXml)),
            "HResultFailedERR_1001 spIPdmRelNode->GetLeftRelationshipAttr");
}

// KdnInfo: every entry in stored order, or the named ones (in stored order);
// names and values escaped, control characters gone; a node without the
// list fails.
TEST_F(XmlRequestNodesTest, KdnInfoListWritesAllOrTheNamedEntries) {
  m_pObject->SetKdnInfo({{"A", "1 & 2"}, {"B", "<b>"}, {"C", "line\nbreak\ttab"}});
  struct Case {
    std::vector<std::string> names;
    const char* pcExpected;
  } kCases[] = {
      {{},
       "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"A\">1 &amp; 2</v><v name=\"B\">&lt;b&gt;</v>"
       "<v name=\"C\">linebreaktab</v></a>"},
      {{"C", "A"},
       "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"A\">1 &amp; 2</v>"
       "<v name=\"C\">linebreaktab</v></a>"},
      {{"Z"}, "<a name=\"KdnInfo\" type=\"GenericNameValueList\"></a>"},
  };
  for (const Case& c : kCases) {
    CATUnicodeString usXml;
    ASSERT_EQ(S_OK, KDNXmlUtil::AddKdnInfoToXml(m_spObject, &usXml, ListOf(c.names)));
    EXPECT_EQ(Text(usXml), c.pcExpected);
    ParseFragment(usXml);
  }
  CATUnicodeString usXml;
  const HRESULT hr = KDNXmlUtil::AddKdnInfoToXml(m_spRelation, &usXml, CATListValCATUnicodeString());
  EXPECT_EQ(ErrorTextOf(hr), "HResultFailedERR_1001 spINodeAttributesOnKdnNode->GetNameValueListAttributePtr");
  EXPECT_EQ(Text(usXml), "");
}

// The upload file name is the CATIA file name the server recorded on the
// node; a node without one fails and writes nothing.
TEST_F(XmlRequestNodesTest, UploadFileNameIsTheRecordedCatiaFileName) {
  KDNXmlRequestFakeObjNode* pFile = KDNXmlRequestFakeObjNode::New("F1", "CATPart");
  const KDNINodeAttributes_var spFile = kdn_test::Hold<KDNINodeAttributes_var>(pFile);
  pFile->SetKdnInfo({{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), "Bolt & Nut.CATPart"}});
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, KDNXmlRequestAccess::AddFileNameToXml(spFile, &usXml));
  EXPECT_EQ(Text(usXml), "<a name=\"KdnUploadFileName\">Bolt &amp; Nut.CATPart</a>");

  usXml = "";
  EXPECT_EQ(ErrorTextOf(KDNXmlRequestAccess::AddFileNameToXml(m_spObject, &usXml)),
            "KDNMessageUtil.AttributeNotDefined_1007 CadFileName|Part K&1");
  EXPECT_EQ(Text(usXml), "");
}

}  // namespace
