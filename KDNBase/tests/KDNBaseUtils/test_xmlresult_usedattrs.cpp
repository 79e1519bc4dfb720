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
CATIDOMNodeList_var XmlUsedAttrElements(const CATIDOMDocument_var& spDocument, const char* pcTag = "attribute") {
  CATIDOMNodeList_var spList;
  EXPECT_EQ(S_OK, spDocument->GetElementsByTagName(pcTag, spList));
  return spList;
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

  ASSERT_EQ(S_OK, KDNXmlUtil::GetUsedAttrValInformation(XmlUsedAttrElements(spDocument, "nothing"), &Names, &Values));
  EXPECT_EQ(Names.Size() + Values.Size(), 0);

  // The arguments are checked before the lists are touched; a node of the
  // list that is no element fails the read and leaves the entries read
  // before it.
  struct Case {
    const char* pcName;
    CATIDOMNodeList_var spList;
    bool bValues;
    std::string Error;
    int iEntriesLeft;
  };
  const CATIDOMDocument_var spMixed =
      kdn_test::ParseDocument("<root><attribute name=\"Material\" recentlyUsedValues=\"Steel\"/>text</root>");
  CATIDOMElement_var spMixedRoot;
  ASSERT_EQ(S_OK, spMixed->GetDocumentElement(spMixedRoot));
  CATIDOMNodeList_var spWithText;
  ASSERT_EQ(S_OK, spMixedRoot->GetChildNodes(spWithText));
  const Case Cases[] = {
      {"no node list", CATIDOMNodeList_var(), true, "NoInterfaceERR_1002 spIDOMNodeListOnAttributes", 2},
      {"a text node", spWithText, true, "AssertionFailedERR_1003 spIDOMElement != NULL_var", 2},
      {"no values list", XmlUsedAttrElements(spDocument), false, "AssertionFailedERR_1003 pRecentlyUsedValues != NULL", 2},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    Names = kdn_test::ListOf({"stale"});
    Values = kdn_test::ListOf({"stale"});
    EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetUsedAttrValInformation(c.spList, &Names, c.bValues ? &Values : nullptr)),
              c.Error);
    EXPECT_EQ(Names.Size() + Values.Size(), c.iEntriesLeft);
  }
}

}  // namespace
