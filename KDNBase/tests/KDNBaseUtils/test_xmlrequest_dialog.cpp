// Request fragments taken from a dialog object container: its class, the
// relation to expand, the custom expand tree, the embedded objects a form
// edits, the multi-quantity relations and the values of a relation to
// create.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CATListPtrKDNAttributeValuesContainer.h"
#include "CATListValKDNPartToPartRelInstanceInfo.h"
#include "CATMathTransformation.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNDialogObjContainer.h"
#include "KDNPartToPartRelInstanceInfo.h"
#include "KDNPdmTree.h"
#include "KDNXmlRequestTestSupport.h"

using kdn_test::ErrorTextOf;
using kdn_test::Hold;

namespace {

class XmlRequestDialogTest : public KDNXmlRequestTest {
 protected:
  // A form entry of a single value, tied to an embedded object's attribute
  // when iObjAttr is given.
  KDNAttributeValuesContainer* Entry(const char* iObjAttr, const char* iAttr, bool bSingle = true) {
    m_Entries.push_back(std::make_unique<KDNAttributeValuesContainer>());
    KDNAttributeValuesContainer* pEntry = m_Entries.back().get();
    pEntry->SetIsSingleAttributeValue(bSingle ? TRUE : FALSE, FALSE);
    pEntry->SetIsAttributeValueSet(bSingle ? FALSE : TRUE);
    if (iObjAttr) pEntry->SetEmbeddedInformation(iObjAttr, iAttr);
    return pEntry;
  }

  std::vector<std::unique_ptr<KDNAttributeValuesContainer>> m_Entries;
  KDNDialogObjContainer m_Container;
};

// The container's class, also when empty, and the relation to expand: four
// elements inside "r" in their order, every value escaped.
TEST_F(XmlRequestDialogTest, ClassAndRelationToExpand) {
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, KDNXmlRequestAccess::AddObjectClassToXml("itemtype", m_Container, &usXml));
  EXPECT_EQ(Text(usXml), "<a name=\"itemtype\"></a>");
  ASSERT_EQ(S_OK, m_Container.SetClass("Part & Co"));
  ASSERT_EQ(S_OK, m_Container.SetExpandRelationInformation("Part BOM", "<down>", "", "x\"y"));
  usXml = "";
  ASSERT_EQ(S_OK, KDNXmlRequestAccess::AddObjectClassToXml("itemtype", m_Container, &usXml));
  ASSERT_EQ(S_OK, KDNXmlRequestAccess::AddRelationObjectToXml("reltype", "relationship", m_Container, &usXml));
  EXPECT_EQ(Text(usXml),
            "<a name=\"itemtype\">Part &amp; Co</a><r><a name=\"reltype\">Part BOM</a>"
            "<a name=\"relationship\">&lt;down&gt;</a><a name=\"ExpectedObjectClass\"></a>"
            "<a name=\"AdditionalInfo\">x&quot;y</a></r>");
}

// The custom expand tree's own XML, appended as it comes; a container
// without a tree fails.
TEST_F(XmlRequestDialogTest, CustomExpandTree) {
  CATUnicodeString usXml;
  EXPECT_EQ(ErrorTextOf(KDNXmlRequestAccess::AddCustomExpandPdmTreeToXml(m_Container, &usXml)),
            "AssertionFailedERR_1003 pCustomExpandPdmTree != NULL");
  KDNPdmTree Tree;
  ASSERT_EQ(S_OK, Tree.InitFromElement(ParseRequest("<pdmTree name=\"Docs &amp; Parts\"/>")));
  ASSERT_EQ(S_OK, m_Container.SetCustomExpandPdmTreePtr(&Tree));
  ASSERT_EQ(S_OK, KDNXmlRequestAccess::AddCustomExpandPdmTreeToXml(m_Container, &usXml));
  EXPECT_EQ(Text(usXml), "<pdmTree name=\"Docs &amp; Parts\"><pdmTreeAsciiString value=\"\"/></pdmTree>");
}

// Embedded objects: the form's entries grouped by object attribute in order
// of first use; for each object attribute the node defines as an object,
// the embedded object's key and class (and, for a relation, its values of
// the two left attributes) and the stored elements of the edited attributes
// it holds as strings.
TEST_F(XmlRequestDialogTest, EmbeddedObjectsOfTheForm) {
  KDNXmlRequestFakeObjNode* pOwner = KDNXmlRequestFakeObjNode::New("E<1>", "Person");
  const KDNINodeAttributes_var spOwner = Hold<KDNINodeAttributes_var>(pOwner);
  pOwner->m_Attributes.AddString("<a name=\"X\">x &amp; 1</a>");
  pOwner->m_Attributes.AddString("<a name=\"Y\">y</a>");
  pOwner->m_Values.SetString("source_type", "Person");
  KDNXmlRequestFakeObjNode* pProject = KDNXmlRequestFakeObjNode::New("E2", "Project");
  const KDNINodeAttributes_var spProject = Hold<KDNINodeAttributes_var>(pProject);
  pProject->m_Attributes.AddString("<a name=\"Z\">z</a>");

  KDNXmlRequestFakeObjNode* pNode = KDNXmlRequestFakeObjNode::New("N1", "Part");
  const KDNINodeAttributes_var spNode = Hold<KDNINodeAttributes_var>(pNode);
  pNode->m_Attributes.AddObject("<a name=\"Owner\" type=\"GenericObject\"><o/></a>", CATBaseUnknown_var(spOwner));
  pNode->m_Attributes.AddObject("<a name=\"Project\" type=\"GenericObject\"><o/></a>", CATBaseUnknown_var(spProject));
  pNode->m_Attributes.AddOfType("Maker", "GenericString");

  CATListPtrKDNAttributeValuesContainer Values;
  Values.Append(Entry("Owner", "X"));
  Values.Append(Entry("Project", "Z"));
  Values.Append(Entry("Owner", "Y"));
  Values.Append(Entry("Owner", "NotAString"));
  Values.Append(Entry("Owner", "Q", false));  // a value set: not an embedded edit
  Values.Append(Entry(nullptr, nullptr));
  Values.Append(Entry("Maker", "W"));   // not an object
  Values.Append(Entry("Absent", "V"));  // not defined
  ASSERT_EQ(S_OK, m_Container.SetAttributeNamesList(kdn_test::ListOf({"X", "Z", "Y", "N", "Q", "P", "W", "V"})));
  ASSERT_EQ(S_OK, m_Container.SetAttributeValuesList(Values));

  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, KDNXmlRequestAccess::AddGenericObjectAttributesToXml(m_Container, spNode, "id", "itemtype", "", "",
                                                                       &usXml));
  EXPECT_EQ(Text(usXml),
            "<a name=\"Owner\" type=\"GenericObject\"><o><a name=\"id\">E&lt;1&gt;</a><a name=\"itemtype\">Person</a>"
            "<a name=\"X\">x &amp; 1</a><a name=\"Y\">y</a></o></a>"
            "<a name=\"Project\" type=\"GenericObject\"><o><a name=\"id\">E2</a><a name=\"itemtype\">Project</a>"
            "<a name=\"Z\">z</a></o></a>");
  ParseFragment(usXml);

  // For a relation node the embedded objects carry their own values of the
  // relation's left attribute names.
  usXml = "";
  ASSERT_EQ(S_OK, KDNXmlRequestAccess::AddGenericObjectAttributesToXml(m_Container, spNode, "id", "itemtype",
                                                                       "source_type", "source_id", &usXml));
  EXPECT_NE(Text(usXml).find("<a name=\"itemtype\">Person</a><a name=\"source_type\">Person</a><a name=\"X\">"),
            std::string::npos)
      << Text(usXml);

  // The checks, before anything is written.
  usXml = "";
  EXPECT_EQ(ErrorTextOf(KDNXmlRequestAccess::AddGenericObjectAttributesToXml(m_Container, spNode, "", "itemtype", "",
                                                                             "", &usXml)),
            "AssertionFailedERR_1003 usKeyAttribute != \"\"");
  EXPECT_EQ(
      ErrorTextOf(KDNXmlRequestAccess::AddGenericObjectAttributesToXml(m_Container, spNode, "id", "", "", "", &usXml)),
      "AssertionFailedERR_1003 usClassAttribute != \"\"");
  ASSERT_EQ(S_OK, m_Container.SetAttributeNamesList(kdn_test::ListOf({"X"})));
  EXPECT_EQ(ErrorTextOf(KDNXmlRequestAccess::AddGenericObjectAttributesToXml(m_Container, spNode, "id", "itemtype", "",
                                                                             "", &usXml)),
            "AssertionFailedERR_1003 AttributeNamesList.Size() == AttributeValuesList.Size()");
  EXPECT_EQ(Text(usXml), "");
}

// Multi-quantity relations: one object per record with the relation's key,
// its class under the class attribute name, its left attributes and the
// record's placements; a record without a relation fails.
TEST_F(XmlRequestDialogTest, MultiQuantityRelations) {
  KDNXmlRequestFakeRelNode* pRelation = KDNXmlRequestFakeRelNode::New("R1", "Part BOM", "P1", "P2");
  const KDNIPdmRelNode_var spRelation = Hold<KDNIPdmRelNode_var>(pRelation);
  pRelation->m_Values.SetString("itemtype", "Part BOM");
  pRelation->m_usLeftClassValue = "Part";
  const double Coef[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 20.5, 30};
  CATMathTransformation Trafo(Coef);
  KDNPartToPartRelInstanceInfo Record;
  ASSERT_EQ(S_OK, Record.SetPartToPartPdmRelation(spRelation));
  ASSERT_EQ(S_OK, Record.AppendTrafoMatrixInfo(&Trafo, 1, "Bolt.1"));
  CATListValKDNPartToPartRelInstanceInfo Records;
  Records.Append(Record);
  ASSERT_EQ(S_OK, m_Container.SetMultiQuantityRelationInfo(Records));

  CATUnicodeString usRecordXml;
  ASSERT_EQ(S_OK, Record.ToXml(&usRecordXml, 0));
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, KDNXmlRequestAccess::AddUpdateMultiQuantityRelationToXml(m_Container, &usXml));
  EXPECT_EQ(Text(usXml),
            "<o><a name=\"id\">R1</a><a name=\"itemtype\">Part BOM</a>"
            "<a name=\"source_type\">Part</a>" +
                Text(usRecordXml) + "</o>");
  ParseFragment(usXml);

  CATListValKDNPartToPartRelInstanceInfo WithoutRelation;
  WithoutRelation.Append(KDNPartToPartRelInstanceInfo());
  ASSERT_EQ(S_OK, m_Container.SetMultiQuantityRelationInfo(WithoutRelation));
  EXPECT_EQ(ErrorTextOf(KDNXmlRequestAccess::AddUpdateMultiQuantityRelationToXml(m_Container, &usXml)),
            "HResultFailedERR_1001 MultiQtyRelInfo[i].GetPartToPartPdmRelation");
}

// The values of a relation to create: the same four elements from both
// writers, in the order left class, left relationship, right class, right
// relationship.
TEST_F(XmlRequestDialogTest, CreateRelationValues) {
  ASSERT_EQ(S_OK, m_Container.SetCreateRelationInfo("Part", "P&1", "Document", "D<2>"));
  CATUnicodeString usCreate, usRelate;
  ASSERT_EQ(S_OK, KDNXmlRequestAccess::AddCreateRelationInfoToXml(m_Container, &usCreate));
  ASSERT_EQ(S_OK, KDNXmlRequestAccess::AddRelatePartToFileInfoToXml(m_Container, &usRelate));
  EXPECT_EQ(Text(usCreate),
            "<a name=\"source_type\">Part</a><a name=\"source_id\">P&amp;1</a>"
            "<a name=\"related_type\">Document</a><a name=\"related_id\">D&lt;2&gt;</a>");
  EXPECT_EQ(Text(usRelate), Text(usCreate));
}

}  // namespace
