// A form's values saved in an information node and put back, and a field
// filled from the attribute of a PDM node.

#include "KDNFakeNodes.h"
#include "KDNFormsTestSupport.h"
#include "KDNIInfoNode.h"
#include "KDNUiTestNodes.h"
#include "KDNUserInterfaceUtil.h"

// A PDM object that defines the attributes it holds.
class KDNFormsAttrNode : public KDNFakePdmObjNode {
  CATDeclareClass;

 public:
  std::map<std::string, std::string> m_Attrs;
  HRESULT AttributeIsDefined(const CATUnicodeString& usAttrName, CATBoolean* pbIsDefined) override {
    *pbIsDefined = m_Attrs.count(usAttrName.ConvertToStdString()) ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue, CATBoolean,
                                  CATBoolean) override {
    return kdn_forms_test::AnswerFromTable(m_Attrs, usAttrName, pusValue);
  }
  using KDNFakePdmObjNode::GetStringAttributeValue;
};
CATImplementClass(KDNFormsAttrNode, Implementation, KDNFakePdmObjNode, CATNull);

namespace kdn_forms_attrvalues_test {

using namespace kdn_forms_test;

class FormsAttrValuesTest : public FormsTest {};

TEST_F(FormsAttrValuesTest, AnInformationNodeKeepsTheEditableValuesAndPutsThemBack) {
  ASSERT_EQ(S_OK, Build("FormsAll"));
  Field("item_number")->SetValue("P-9", FALSE, FALSE);
  CATListValCATUnicodeString Tags;
  Tags.Append("A1");
  Tags.Append("C3");
  Field("tags")->SetValueSet(Tags, FALSE);
  CATListValCATUnicodeString Names;
  Names.Append("n");
  Field("finish")->SetNameValueListNames(Names);
  Field("finish")->SetNameValueListValues(Names);
  KDNIInfoNode_var spIInfoNode;
  ASSERT_EQ(S_OK, KDNUserInterfaceUtil::CopyDialogAttributesToInfoNode(m_Fields, &spIInfoNode));
  ASSERT_NE(NULL_var, spIInfoNode);
  CATListValCATUnicodeString Kept;
  ASSERT_EQ(S_OK, spIInfoNode->GetAttrNames(&Kept, 0));
  // Output fields ("site"), name-value lists and object fields are not kept.
  const std::string KeptNames = Join(Kept);
  for (const char* pcName : {"item_number", "tags", "material", "due_date"})
    EXPECT_NE(std::string::npos, KeptNames.find(pcName)) << KeptNames;
  for (const char* pcName : {"site", "finish", "owner"})
    EXPECT_EQ(std::string::npos, KeptNames.find(pcName)) << KeptNames;

  // Put back into the form: fields of mode "update" and their widgets.
  Field("item_number")->SetValue("changed", FALSE, FALSE);
  Field("tags")->SetValueSet(CATListValCATUnicodeString(), FALSE);
  Field("site")->SetValue("kept", FALSE, FALSE);
  ASSERT_EQ(S_OK, KDNUserInterfaceUtil::CopyInfoNodeAttibutesToDialog(spIInfoNode, &m_Fields));
  EXPECT_EQ("P-9", Text(Field("item_number")->GetValue()));
  EXPECT_EQ("'P-9'", Shown(Field("item_number")->GetDialogElement()));
  EXPECT_EQ("A1|C3", Join(Field("tags")->GetValueSet()));
  EXPECT_EQ("#1,3", Shown(Field("tags")->GetDialogElement()));
  EXPECT_EQ("kept", Text(Field("site")->GetValue()));
  // A node without a field's attribute leaves that field alone.
  KDNIInfoNode_var spEmpty;
  ASSERT_EQ(S_OK, KDNUserInterfaceUtil::CopyDialogAttributesToInfoNode(CATListPtrKDNDialogElementContainer(), &spEmpty));
  ASSERT_EQ(S_OK, KDNUserInterfaceUtil::CopyInfoNodeAttibutesToDialog(spEmpty, &m_Fields));
  EXPECT_EQ("P-9", Text(Field("item_number")->GetValue()));
  EXPECT_EQ("AssertionFailedERR_1003 pspIInfoNode != NULL",
            kdn_test::ErrorOrNone(KDNUserInterfaceUtil::CopyDialogAttributesToInfoNode(m_Fields, nullptr)));
  EXPECT_EQ("NoInterfaceERR_1002 spIInfoNode",
            kdn_test::ErrorOrNone(KDNUserInterfaceUtil::CopyInfoNodeAttibutesToDialog(NULL_var, &m_Fields)));
}

TEST_F(FormsAttrValuesTest, AFieldTakesTheAttributeOfAPdmNode) {
  KDNFormsAttrNode* pNode = new KDNFormsAttrNode();
  pNode->m_Attrs["item_number"] = "N-1";
  const KDNIPdmNode_var spNode(static_cast<KDNIPdmObjNode*>(pNode));
  pNode->Release();
  KDNDialogElementContainer Field;
  Field.SetName("item_number");
  Field.SetIsSingleValue(TRUE);
  ASSERT_EQ(S_OK, KDNUserInterfaceUtil::GetAttributeValueFromPdmNode(&Field, spNode, TRUE));
  EXPECT_EQ("N-1", Text(Field.GetValue()));
  // An attribute the node does not define: unchanged with the check, a
  // failure without it.
  Field.SetName("weight");
  ASSERT_EQ(S_OK, KDNUserInterfaceUtil::GetAttributeValueFromPdmNode(&Field, spNode, TRUE));
  EXPECT_EQ("N-1", Text(Field.GetValue()));
  EXPECT_EQ("HResultFailedERR_1001 spINodeAttributesOnPdmNode->GetStringAttributeValue",
            kdn_test::ErrorOrNone(KDNUserInterfaceUtil::GetAttributeValueFromPdmNode(&Field, spNode, FALSE)));
  // An embedded object attribute without its inner attribute is an assertion.
  Field.SetEmbeddedObjAttr("owned_by_id");
  EXPECT_EQ("AssertionFailedERR_1003 usAttrNameInEmbedded != \"\"",
            kdn_test::ErrorOrNone(KDNUserInterfaceUtil::GetAttributeValueFromPdmNode(&Field, spNode, TRUE)));
  // Object fields take no value.
  KDNDialogElementContainer Reference;
  Reference.SetName("item_number");
  Reference.SetIsObjectReference(TRUE);
  EXPECT_EQ("fail", kdn_test::Outcome(KDNUserInterfaceUtil::GetAttributeValueFromPdmNode(&Reference, spNode, TRUE)));

  // A value set takes the node's simple list, a name-value list its names
  // and values.
  const KDNIPdmNode_var spListNode(kdn_ui_test::ModelObjNode(
      "K-LISTS", "CAD", {},
      "<a name=\"tags\" type=\"GenericSimpleList\"><v>A1</v><v>C3</v></a>"
      "<a name=\"props\" type=\"GenericNameValueList\"><v name=\"colour\">red</v><v name=\"size\">L</v></a>"));
  ASSERT_TRUE(!!spListNode);
  KDNDialogElementContainer Tags;
  Tags.SetName("tags");
  Tags.SetIsValueSet(TRUE);
  ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::GetAttributeValueFromPdmNode(&Tags, spListNode, FALSE)));
  EXPECT_EQ("A1|C3", Join(Tags.GetValueSet()));
  KDNDialogElementContainer Props;
  Props.SetName("props");
  Props.SetIsNameValueList(TRUE);
  ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::GetAttributeValueFromPdmNode(&Props, spListNode, FALSE)));
  EXPECT_EQ("colour|size", Join(Props.GetNameValueListNames()));
  EXPECT_EQ("red|L", Join(Props.GetNameValueListValues()));
}

}  // namespace kdn_forms_attrvalues_test
