// A form's fields listed as value containers (each kind in its shape,
// object fields left out, display-only fields on request, the lists
// appended to), and a whole form kept in an information node and put back:
// the values shown by the widgets are what is kept, "output" fields and
// name-value lists are left out, and putting back touches only fields of
// mode "update".

#include "KDNFormFrameTestSupport.h"
#include "KDNIInfoNode.h"
#include "KDNInfoUtil.h"
#include "KDNUserInterfaceUtil.h"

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
  // One line a container: name, shape and value, and the embedded
  // attribute when there is one.
  static std::string Listed(const CATListValCATUnicodeString& Names,
                            const CATListPtrKDNAttributeValuesContainer& Values) {
    std::string Result;
    for (int i = 1; i <= Names.Size() && i <= Values.Size(); ++i) {
      const KDNAttributeValuesContainer* pValue = Values[i];
      Result += (i > 1 ? "\n" : "") + Text(Names[i]) + " ";
      CATBoolean bBoolean = FALSE;
      CATUnicodeString usValue;
      CATListValCATUnicodeString List, NameList;
      if (pValue->IsSingleAttributeValue(&bBoolean)) {
        pValue->GetAttributeValue(&usValue);
        Result += std::string(bBoolean ? "boolean " : "single ") + "'" + Text(usValue) + "'";
      } else if (pValue->IsAttributeValueSet()) {
        pValue->GetAttributeValueSet(&List);
        Result += "set [" + Join(List) + "]";
      } else if (pValue->IsAttributeNameValueSet()) {
        pValue->GetAttributeNameSet(&NameList);
        pValue->GetAttributeValueSet(&List);
        Result += "pairs [" + Join(NameList) + "] [" + Join(List) + "]";
      }
      CATUnicodeString usObjAttr, usAttr;
      pValue->GetEmbeddedInformation(&usObjAttr, &usAttr);
      if (usObjAttr != "" || usAttr != "") Result += " in " + Text(usObjAttr) + "." + Text(usAttr);
    }
    return Result;
  }
};

TEST_F(FormsInfoNodeTest, AFormsFieldsAreListedAsValueContainersInTheirShapes) {
  KDNFormAttrListCont* pCont = Built("FormsAll");
  ASSERT_EQ(S_OK, Type(pCont, "item_number", "")) << CATDlgWidgetDriver::LastError();
  ASSERT_EQ(S_OK, Type(pCont, "description", "one\ntwo"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(FieldOf(pCont, "released")->GetDialogElement(), true));
  FieldOf(pCont, "site")->SetDisplayOnly(TRUE);
  FieldOf(pCont, "site")->SetEmbeddedObjAttr("location");
  FieldOf(pCont, "site")->SetEmbeddedAttribute("city");
  for (const bool bWithDisplayOnly : {false, true}) {
    SCOPED_TRACE(bWithDisplayOnly ? "with display-only fields" : "without display-only fields");
    CATListValCATUnicodeString Names = List({"earlier"});
    CATListPtrKDNAttributeValuesContainer Values;
    Values.Append(new KDNAttributeValuesContainer());
    unsigned char bValid = 7;
    CATUnicodeString usFirstInvalid;
    CATListPtrKDNDialogElementContainer Fields;
    ASSERT_EQ(S_OK, KDNUserInterfaceUtil::GetAllDialogContainerAttributes(
                        pCont, &Names, &Values, &bValid, &Fields, &usFirstInvalid, bWithDisplayOnly ? TRUE : FALSE));
    // The required item number is empty: named by its label.
    EXPECT_FALSE(bValid);
    EXPECT_EQ("Item number", Text(usFirstInvalid));
    EXPECT_EQ(bWithDisplayOnly ? 15 : 14, Fields.Size());
    EXPECT_EQ(std::string("earlier \n"
                          "item_number single ''\n"
                          "description set [one|two]\n"
                          "material single ''\n"
                          "released boolean 'Y'\n"
                          "options set []\n"
                          "colour single 'A1'\n"  // the first button is checked
                          "due_date single ''\n"
                          "plant single ''\n"
                          "tags set []\n"
                          "finish pairs [] []\n") +
                  (bWithDisplayOnly ? "site single 'Berlin' in location.city\n" : "") + "coating single ''",
              Listed(Names, Values));
    for (int i = 1; i <= Values.Size(); ++i) delete Values[i];
  }
  CATListValCATUnicodeString Names;
  CATListPtrKDNAttributeValuesContainer Values;
  for (const auto& [pcCondition, hr] : std::vector<std::pair<const char*, HRESULT>>{
           {"pFormAttrListCont != NULL", KDNUserInterfaceUtil::GetAllDialogContainerAttributes(
                                             nullptr, &Names, &Values, NULL, NULL, NULL, FALSE)},
           {"pAttrNameList != NULL", KDNUserInterfaceUtil::GetAllDialogContainerAttributes(
                                         pCont, nullptr, &Values, NULL, NULL, NULL, FALSE)},
           {"pAttrValueList != NULL", KDNUserInterfaceUtil::GetAllDialogContainerAttributes(
                                          pCont, &Names, nullptr, NULL, NULL, NULL, FALSE)}})
    EXPECT_EQ(std::string("AssertionFailedERR_1003 ") + pcCondition, kdn_test::ErrorOrNone(hr));
  EXPECT_EQ(0, Names.Size() + Values.Size());
}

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
