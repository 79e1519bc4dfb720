// A whole form kept in an information node and put back: the values shown
// by the widgets are what is kept, "output" fields and name-value lists are
// left out, and putting back touches only fields of mode "update".

#include "KDNFormFrameTestSupport.h"
#include "KDNIInfoNode.h"
#include "KDNInfoUtil.h"

namespace kdn_forms_infonode_test {

using namespace kdn_formframe_test;

class FormsInfoNodeTest : public FormFrameTest {
 protected:
  static std::string Attr(const KDNIInfoNode_var& spNode, const char* pcName) {
    CATUnicodeString usValue;
    const HRESULT hr = spNode->GetAttr(pcName, &usValue, 0);
    if (FAILED(hr)) {
      kdn_test::ForgetError(hr);
      return "-";
    }
    return Text(usValue);
  }
};

TEST_F(FormsInfoNodeTest, TheWidgetsValuesAreKeptAndPutBackIntoTheFieldsOfModeUpdate) {
  KDNFormAttrListCont* pCont = Built("FormsAll");
  // Typed only: the transfer reads the widgets first.
  ASSERT_EQ(S_OK, Type(pCont, "item_number", "P-77")) << CATDlgWidgetDriver::LastError();
  ASSERT_EQ(S_OK, Type(pCont, "description", "first\nsecond")) << CATDlgWidgetDriver::LastError();
  FieldOf(pCont, "site")->SetValue("Berlin", TRUE, FALSE);

  KDNIInfoNode_var spIInfoNode;
  ASSERT_EQ(S_OK, KDNInfoUtil::CreateInfoNode("old", &spIInfoNode));
  const KDNIInfoNode_var spOld = spIInfoNode;
  ASSERT_EQ(S_OK, KDNDialogUtil::AttrValsDlgToInfoNode(pCont, &spIInfoNode));
  ASSERT_TRUE(!!spIInfoNode);
  EXPECT_FALSE(spIInfoNode == spOld) << "a new node replaces the one held";
  EXPECT_EQ("P-77", Attr(spIInfoNode, "item_number"));
  CATListValCATUnicodeString Lines;
  ASSERT_EQ(S_OK, spIInfoNode->GetAttr("description", &Lines, 0));
  EXPECT_EQ("first|second", Join(Lines));
  EXPECT_EQ("-", Attr(spIInfoNode, "site")) << "an output field is not kept";
  EXPECT_EQ("-", Attr(spIInfoNode, "finish")) << "a name-value list is not kept";
  EXPECT_EQ("-", Attr(spIInfoNode, "owner")) << "an object field is not kept";

  // The form changes; the node's values come back into fields and widgets.
  ASSERT_EQ(S_OK, Type(pCont, "item_number", "changed"));
  ASSERT_EQ(S_OK, Type(pCont, "description", "other"));
  ASSERT_EQ(S_OK, spIInfoNode->SetAttr("site", "Paris", 0));
  ASSERT_EQ(S_OK, KDNDialogUtil::AttrValsInfoNodeToDlg(spIInfoNode, pCont));
  EXPECT_EQ("P-77", Text(FieldOf(pCont, "item_number")->GetValue()));
  EXPECT_EQ("'P-77'", Shown(FieldOf(pCont, "item_number")->GetDialogElement()));
  CATListPtrKDNDialogElementContainer Fields = FormFrameTest::Fields(pCont);
  for (int i = 1; i <= Fields.Size(); ++i)
    if (Fields[i]->GetName() == "description") EXPECT_EQ("first|second", Join(Fields[i]->GetValueSet()));
  EXPECT_EQ("Berlin", Text(FieldOf(pCont, "site")->GetValue())) << "an output field is not written";

  // A node without the form's attributes leaves the form as it is.
  KDNIInfoNode_var spEmpty;
  ASSERT_EQ(S_OK, KDNInfoUtil::CreateInfoNode("", &spEmpty));
  ASSERT_EQ(S_OK, KDNDialogUtil::AttrValsInfoNodeToDlg(spEmpty, pCont));
  EXPECT_EQ("'P-77'", Shown(FieldOf(pCont, "item_number")->GetDialogElement()));
}

TEST_F(FormsInfoNodeTest, MissingArgumentsAndAContainerWithoutFrameFail) {
  KDNFormAttrListCont* pCont = Built("FrameForm");
  KDNIInfoNode_var spIInfoNode;
  EXPECT_EQ("AssertionFailedERR_1003 pFormAttrListCont != NULL",
            kdn_test::ErrorOrNone(KDNDialogUtil::AttrValsDlgToInfoNode(nullptr, &spIInfoNode)));
  EXPECT_EQ("AssertionFailedERR_1003 pspIInfoNode != NULL",
            kdn_test::ErrorOrNone(KDNDialogUtil::AttrValsDlgToInfoNode(pCont, nullptr)));
  EXPECT_EQ("NoInterfaceERR_1002 spIInfoNode",
            kdn_test::ErrorOrNone(KDNDialogUtil::AttrValsInfoNodeToDlg(NULL_var, pCont)));
  ASSERT_EQ(S_OK, KDNInfoUtil::CreateInfoNode("", &spIInfoNode));
  EXPECT_EQ("AssertionFailedERR_1003 pFormAttrListCont != NULL",
            kdn_test::ErrorOrNone(KDNDialogUtil::AttrValsInfoNodeToDlg(spIInfoNode, nullptr)));
  // A container that was never built has no fields to read.
  KDNFormAttrListCont* pUnbuilt = Container("FrameForm");
  const KDNIInfoNode_var spKept = spIInfoNode;
  EXPECT_EQ("AssertionFailedERR_1003 m_pFormAttrListFrame",
            kdn_test::ErrorOrNone(KDNDialogUtil::AttrValsDlgToInfoNode(pUnbuilt, &spIInfoNode)));
  EXPECT_TRUE(spIInfoNode == spKept) << "the handle keeps its node on failure";
}

}  // namespace kdn_forms_infonode_test
