// The reader of the recently used attribute values ("KDNUsedAttrVals.xml"):
// two parallel lists, names and joined values, taken as they stand.

#include <gtest/gtest.h>

#include <string>

#include "CATIDOMDocument.h"
#include "CATIDOMNodeList.h"
#include "KDNTestSupport.h"
#include "KDNXmlUtil.h"

namespace {

// Every "attribute" element of the document, as the process state collects them.
CATListValCATBaseUnknown_var XmlUsedAttrElements(const CATIDOMDocument_var& spDocument) {
  CATListValCATBaseUnknown_var Elements;
  CATIDOMNodeList_var spList;
  EXPECT_EQ(S_OK, spDocument->GetElementsByTagName("attribute", spList));
  unsigned int uiLength = 0;
  if (!!spList) spList->GetLength(uiLength);
  for (unsigned int i = 0; i < uiLength; i++) {
    CATIDOMNode_var spNode;
    spList->Item(i, spNode);
    Elements.Append(CATIDOMElement_var(spNode));
  }
  return Elements;
}

TEST(XmlResultUsedAttrs, NamesAndJoinedValuesInDocumentOrder) {
  const CATIDOMDocument_var spDocument = kdn_test::ParseDocument(
      "<root><attribute name=\"Material\" recentlyUsedValues=\"Steel|Alu &amp;amp; more\"/>"
      "<attribute name=\"Finish\"/><attribute name=\"Material\" recentlyUsedValues=\"second\"/>"
      "<attribute name=\"Note\" recentlyUsedValues=\"@@@|x\"/></root>");
  CATListValCATUnicodeString Names = kdn_test::ListOf({"stale"}), Values = kdn_test::ListOf({"stale", "stale"});
  ASSERT_EQ(S_OK, KDNXmlUtil::GetUsedAttrValInformation(XmlUsedAttrElements(spDocument), &Names, &Values));
  // Replaced, not appended to; a missing value reads empty; a repeated name
  // gives a second entry; "@@@" and the escapes are left as they are.
  EXPECT_EQ(kdn_test::Join(Names), "Material|Finish|Material|Note");
  EXPECT_EQ(kdn_test::Strings(Values), (std::vector<std::string>{"Steel|Alu &amp; more", "", "second", "@@@|x"}));

  ASSERT_EQ(S_OK, KDNXmlUtil::GetUsedAttrValInformation(CATListValCATBaseUnknown_var(), &Names, &Values));
  EXPECT_EQ(Names.Size() + Values.Size(), 0);

  // A failure leaves both lists empty, so that they stay parallel.
  CATListValCATBaseUnknown_var WithNull = XmlUsedAttrElements(spDocument);
  WithNull.Append(CATBaseUnknown_var());
  Names = kdn_test::ListOf({"stale"});
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetUsedAttrValInformation(WithNull, &Names, &Values)),
            "NoInterfaceERR_1002 spIDOMElement");
  EXPECT_EQ(Names.Size() + Values.Size(), 0);
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetUsedAttrValInformation(WithNull, &Names, nullptr)),
            "AssertionFailedERR_1003 pRecentlyUsedValues != NULL");
}

}  // namespace
