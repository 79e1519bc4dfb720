// Dialog XML of a form: what a user types or a server sends never changes
// the element's structure (quotes, "&", "<", an injected attribute are read
// back unchanged), the key and the dialog information written only when
// there, class and form taken from the schema form; and the special fields
// found by their schema marks and tags.

#include "CATIDOMElement.h"
#include "CATIDOMNodeList.h"
#include "KDNFormFrameTestSupport.h"
#include "KDNHashTableNvSetValue.h"

namespace kdn_dialog_xml_test {

using namespace kdn_formframe_test;

class DialogXmlTest : public FormFrameTest {
 protected:
  static std::string Attr(const CATIDOMElement_var& spElement, const char* pcName) {
    CATBoolean bHas = FALSE;
    spElement->HasAttribute(pcName, bHas);
    if (!bHas) return "-";
    CATUnicodeString usValue;
    spElement->GetAttribute(pcName, usValue);
    return Text(usValue);
  }
  // The text of the "a" element of that name.
  static std::string AttributeText(const CATIDOMElement_var& spRoot, const char* pcName) {
    CATIDOMNodeList_var spList;
    spRoot->GetElementsByTagName("a", spList);
    unsigned int n = 0;
    spList->GetLength(n);
    for (unsigned int i = 0; i < n; ++i) {
      CATIDOMNode_var spNode;
      spList->Item(i, spNode);
      CATIDOMElement_var spElement(spNode);
      if (Attr(spElement, "name") != pcName) continue;
      CATIDOMNode_var spText;
      spElement->GetFirstChild(spText);
      CATUnicodeString usText;
      if (!!spText) spText->GetNodeValue(usText);
      return Text(usText);
    }
    return "-";
  }
};

TEST_F(DialogXmlTest, HostileValuesAreReadBackUnchanged) {
  KDNFormAttrListCont* pCont = Built("FrameRequired");
  for (const char* pcValue : {"12 mm", "a\" action=\"Delete", "R&D", "<x/>", "\xC3\x98 5 \"fine\"", "it's &amp;",
                              "a\"/><a name=\"fr_number\">P-evil</a><d x=\""}) {
    SCOPED_TRACE(pcValue);
    ASSERT_EQ(S_OK, Type(pCont, "fr_number", "P-1"));
    ASSERT_EQ(S_OK, Type(pCont, "fr_text", pcValue));
    CATHashTabKDNHashTableNvSetValue Info(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare, 8);
    KDNHashTableNvSetValue* pEntry = new KDNHashTableNvSetValue("Primary", 4);
    pEntry->SetValue("changedAttr", "fr_text");
    pEntry->SetValue("newAttrVal", pcValue);
    pEntry->SetValue("action", "Update");
    pEntry->SetValue("actionData", pcValue);
    Info.Insert(pEntry);
    CATUnicodeString usXml;
    ASSERT_EQ(S_OK, pCont->ToXml(&usXml, "", "", FALSE, "Primary", &Info));
    CATIDOMElement_var spRoot = kdn_test::ParseRoot(usXml);
    ASSERT_TRUE(!!spRoot) << Text(usXml);
    EXPECT_EQ("Primary", Attr(spRoot, "key"));
    EXPECT_EQ("Aras", Attr(spRoot, "class"));
    EXPECT_EQ("FrameRequired", Attr(spRoot, "form"));
    EXPECT_EQ("fr_text", Attr(spRoot, "changedAttr"));
    EXPECT_EQ(pcValue, Attr(spRoot, "newAttrVal"));
    EXPECT_EQ("Update", Attr(spRoot, "action"));
    EXPECT_EQ(pcValue, Attr(spRoot, "actionData"));
    EXPECT_EQ(pcValue, AttributeText(spRoot, "fr_text"));
    EXPECT_EQ("P-1", AttributeText(spRoot, "fr_number"));
    Info.ApplyDelete();
  }
}

TEST_F(DialogXmlTest, TheKeyAndTheDialogInformationAreWrittenOnlyWhenThere) {
  KDNFormAttrListCont* pCont = Built("FrameEmpty");
  CATHashTabKDNHashTableNvSetValue Info(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare, 8);
  KDNHashTableNvSetValue* pEntry = new KDNHashTableNvSetValue("Secondary", 4);
  pEntry->SetValue("action", "CreateCorrespondingPart");
  Info.Insert(pEntry);
  struct Row {
    const char* cls;
    const char* form;
    const char* key;
    bool table;
    const char* xml;
  };
  for (const Row& row : {
           Row{"", "", "", false, "<d class=\"Aras\" form=\"FrameEmpty\" ></d>"},
           Row{"", "", "", true, "<d class=\"Aras\" form=\"FrameEmpty\" ></d>"},
           Row{"Part", "Register", "Primary", true, "<d key=\"Primary\" class=\"Part\" form=\"Register\" ></d>"},
           Row{"", "", "Secondary", true,
               "<d key=\"Secondary\" class=\"Aras\" form=\"FrameEmpty\" action=\"CreateCorrespondingPart\" ></d>"},
           Row{"", "", "Secondary", false, "<d key=\"Secondary\" class=\"Aras\" form=\"FrameEmpty\" ></d>"},
       }) {
    SCOPED_TRACE(row.xml);
    CATUnicodeString usXml = "before";
    EXPECT_EQ(S_OK, pCont->ToXml(&usXml, row.cls, row.form, FALSE, row.key, row.table ? &Info : nullptr));
    EXPECT_EQ(row.xml, Text(usXml));
  }
  // Without a frame the text stays as it was.
  CATUnicodeString usXml = "before";
  const HRESULT hr = Container("FrameEmpty")->ToXml(&usXml, "", "", FALSE, "", nullptr);
  EXPECT_TRUE(FAILED(hr));
  kdn_test::ForgetError(hr);
  EXPECT_EQ("before", Text(usXml));
  Info.ApplyDelete();
}

TEST_F(DialogXmlTest, SpecialFieldsAreFoundByTheirSchemaMarksAndTags) {
  KDNFormAttrListCont* pCont = Built("FrameForm");
  KDNFormAttrListCont* pTagsFirst = Built("FrameTagsFirst");
  auto Found = [&](KDNSpecialAttrType iType, const char* pcTag, unsigned char bAll = FALSE,
                   KDNFormAttrListCont* pIn = nullptr) {
    CATListPtrKDNDialogElementContainer List;
    const HRESULT hr = (pIn ? pIn : pCont)->GetSpecialDialogElements(iType, TRUE, &List, pcTag, bAll);
    if (FAILED(hr)) return kdn_test::Outcome(hr);
    std::string Names;
    for (int i = 1; i <= List.Size(); ++i) Names += (i > 1 ? "," : "") + Text(List[i]->GetName());
    return Names;
  };
  EXPECT_EQ("fr_number", Found(KDN_SPECIALATTR_PARTNUMBER, ""));
  EXPECT_EQ("fr_file", Found(KDN_SPECIALATTR_FILENAME, ""));
  EXPECT_EQ("fr_auto", Found(KDN_SPECIALATTR_AUTONAME, ""));
  EXPECT_EQ("fr_derived", Found(KDN_SPECIALATTR_DERIVED, ""));
  EXPECT_EQ("fr_class,fr_class2", Found(KDN_SPECIALATTR_ATTRINFO, ""));
  // fr_class2 carries the tag itself: the search stops there.
  EXPECT_EQ("fr_class,fr_class2", Found(KDN_SPECIALATTR_ATTRINFO, "PdmClassAttr"));
  EXPECT_EQ("", Found(KDN_SPECIALATTR_ATTRINFO, "Other"));
  // A field carrying the tag itself ends the search, unless all are asked for.
  EXPECT_EQ("fr_class2", Found(KDN_SPECIALATTR_ATTRINFO, "PdmClassAttr", FALSE, pTagsFirst));
  EXPECT_EQ("fr_class2,fr_class", Found(KDN_SPECIALATTR_ATTRINFO, "PdmClassAttr", TRUE, pTagsFirst));
  EXPECT_EQ("", Found(0, ""));
  EXPECT_EQ("", Found(6, ""));

  CATUnicodeString usValue = "mine";
  ASSERT_EQ(S_OK, pCont->SetDialogAttributeValues(List({"fr_number", "fr_class"}), List({"P-9", "K"}), ""));
  EXPECT_EQ(S_OK, pCont->GetSpecialDialogElementValue(KDN_SPECIALATTR_PARTNUMBER, &usValue));
  EXPECT_EQ("P-9", Text(usValue));
  EXPECT_EQ(S_OK, pCont->GetKdnAttrInfoDialogElementValue("PdmClassAttr", &usValue));
  EXPECT_EQ("K", Text(usValue));

  KDNFormAttrListCont* pRequired = Built("FrameRequired");
  usValue = "mine";
  EXPECT_EQ(E_FAIL, pRequired->GetSpecialDialogElementValue(KDN_SPECIALATTR_FILENAME, &usValue));
  EXPECT_EQ("mine", Text(usValue)) << "nothing found: the caller's value stays";
  KDNDialogElementContainer* pField = nullptr;
  EXPECT_EQ(E_FAIL, pRequired->GetSingleValueDialogElementPtr("fr_none", &pField));
  EXPECT_EQ(S_OK, pCont->GetSingleValueDialogElementPtr("fr_tags", &pField)) << "a value set is found too";

  // A field whose attribute the schema lacks ends the search.
  KDNFormAttrListCont* pOther = Built("FrameOther");
  CATListPtrKDNDialogElementContainer Fields;
  const HRESULT hr = pOther->GetSpecialDialogElements(KDN_SPECIALATTR_FILENAME, TRUE, &Fields, "", FALSE);
  EXPECT_TRUE(FAILED(hr));
  kdn_test::ForgetError(hr);
}

}  // namespace kdn_dialog_xml_test
