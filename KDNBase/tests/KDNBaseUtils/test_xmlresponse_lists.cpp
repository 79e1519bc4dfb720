// Messages, internal information strings, dialog descriptions and single
// values of server responses.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CATIDOMElement.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNPdmMessage.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"
#include "KDNXmlUtil.h"

using kdn_test::Join;
using kdn_test::Narrow;

namespace {

// Reads and parses the file anew at each call, so a test never works on a document that another
// test has already used.
CATIDOMDocument_var XmlRespListsFixture(const char* pcName) {
  return kdn_test::ParseDocument(
      kdn_test::ReadFile(kdn_test::SourceDir() + "/KDNBase/tests/fixtures/responses/" + pcName).c_str());
}

// "type name|type|text" of each message.
std::string XmlRespMessagesText(const CATListValKDNPdmMessage& Messages) {
  // CATIA lists count from 1. The line break goes before each message but the first, so the text
  // of a list read into twice equals the text of one reading, a line break and the same text
  // again.
  std::string text;
  for (int i = 1; i <= Messages.Size(); i++) {
    CATUnicodeString usText;
    // Starts as the invalid type, so a message that fails to hand out its type shows up as a wrong
    // number in the compared text.
    KDNPdmMessageType Type = KDN_PDM_MESSAGE_TYPE_INVALID;
    Messages[i].GetMessageW(&usText, &Type);
    text += (i > 1 ? "\n" : "") + Narrow(Messages[i].MessageType()) + "|" + std::to_string(Type) + "|" + Narrow(usText);
  }
  return text;
}

class XmlResponseLists : public KDNTraceTest {};

// ---- lists ----

TEST_F(XmlResponseLists, MessagesOfEveryContainerAreAppendedDecodedOnce) {
  // Tracing has to be on before the read, because the check for the empty message looks at the
  // captured output.
  StartTracing("ON");
  const CATIDOMDocument_var spDocument = XmlRespListsFixture("lists-response.xml");
  CATListValKDNPdmMessage Messages;
  ASSERT_EQ(S_OK, KDNXmlUtil::GetMessagesFromPdm(spDocument, &Messages));
  // The type name is kept as it was sent, while the number comes from an exact match: "ERROR"
  // gives 3, but lower case "warning" gives 0, the same as no type at all. The entities still
  // standing in the first text show the single decoding; a second one would give "<admin>".
  const std::string expected =
      "ERROR|3|Locked by &lt;admin&gt;\n"
      "warning|0|lower case type\n"
      "|0|no type\n"
      "INFORMATION|1|from the second container";
  EXPECT_EQ(XmlRespMessagesText(Messages), expected);
  EXPECT_NE(Output().find("empty message string from PDM"), std::string::npos);
  // The list is not emptied: a second read appends every message again.
  ASSERT_EQ(S_OK, KDNXmlUtil::GetMessagesFromPdm(spDocument, &Messages));
  EXPECT_EQ(XmlRespMessagesText(Messages), expected + "\n" + expected);

  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetMessagesFromPdm(NULL_var, &Messages)),
            "NoInterfaceERR_1002 spIDOMDocument");
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetMessagesFromPdm(spDocument, nullptr)),
            "AssertionFailedERR_1003 pPdmMessages != NULL");
}

TEST_F(XmlResponseLists, InformationStringsReplaceTheListAndSkipEmptyOnes) {
  // The list starts with an entry of its own: a reader that only appended would give "stale|first
  // info|..." here.
  CATListValCATUnicodeString Infos = kdn_test::ListOf({"stale"});
  ASSERT_EQ(S_OK, KDNXmlUtil::GetInternalInfoStringsFromPdm(XmlRespListsFixture("lists-response.xml"), &Infos));
  EXPECT_EQ(Join(Infos), "first info|a &amp; b|second container");
  // A response without any information strings is a success and still clears the three entries
  // left by the read before.
  ASSERT_EQ(S_OK, KDNXmlUtil::GetInternalInfoStringsFromPdm(kdn_test::ParseDocument("<r/>"), &Infos));
  EXPECT_EQ(Infos.Size(), 0);
}

struct XmlRespDialogTable : kdn_test::OwningTable<CATHashTabKDNHashTableCatBaseUnknownValue,
                                                  KDNHashTableCatBaseUnknownValue> {
  // key -> text of the element stored under it.
  std::map<std::string, std::string> Entries() const {
    std::map<std::string, std::string> entries;
    int iPosition = 0;
    // Next moves the position on and returns null at the end. The order of the hash table does not
    // matter, as the map sorts by key.
    while (KDNHashTableCatBaseUnknownValue* pEntry = Next(iPosition))
      entries[Narrow(pEntry->GetKey())] = kdn_test::TextOf(CATIDOMElement_var(pEntry->GetValue()));
    return entries;
  }
};

TEST_F(XmlResponseLists, DialogsAsTextsAndAsElementsByKey) {
  const CATIDOMDocument_var spDocument = XmlRespListsFixture("lists-response.xml");
  // The description is XML of its own: the parser's single decoding leaves
  // it readable, whatever the conversion flag asks for.
  for (unsigned char bConvert : {0, 1}) {
    CATListValCATUnicodeString Texts = kdn_test::ListOf({"stale"});
    XmlRespDialogTable Table;
    ASSERT_EQ(S_OK, KDNXmlUtil::GetDialogInfoFromPdm(spDocument, &Texts, bConvert, &Table));
    // The text list keeps both dialogs of key "A" in document order, so it has three entries where
    // the table has two.
    EXPECT_EQ(Join(Texts), "<form title=\"x &lt; y\"/>|second A|third");
    // The empty "B" is in neither; the later "A" replaces the earlier one.
    EXPECT_EQ(Table.Entries(),
              (std::map<std::string, std::string>{{"A", "second A"}, {"C", "third"}}));
    // Parsing the first text again proves that it was decoded just once: one more decoding would
    // turn the title into "x < y", and a bare "<" in an attribute value is not well-formed XML.
    EXPECT_TRUE(!!kdn_test::ParseDocument(Texts[1], false));
  }

  // A table given is emptied first (its values deleted); a dialog without a
  // key fails only when elements by key are asked for.
  XmlRespDialogTable Table;
  CATListValCATUnicodeString Texts;
  // The text list may be null when only the table is wanted. This call also fills the table, so
  // that the size of 0 checked below proves the emptying, even though the call in between fails.
  ASSERT_EQ(S_OK, KDNXmlUtil::GetDialogInfoFromPdm(spDocument, nullptr, 0, &Table));
  const CATIDOMDocument_var spWithoutKey = kdn_test::ParseDocument("<r><dialogs><dialog>t</dialog></dialogs></r>");
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetDialogInfoFromPdm(spWithoutKey, &Texts, 0, &Table)),
            "NoInterfaceERR_1002 spIDOMAttrOnKey");
  EXPECT_EQ(Table.Size(), 0);
  ASSERT_EQ(S_OK, KDNXmlUtil::GetDialogInfoFromPdm(spWithoutKey, &Texts, 0, nullptr));
  EXPECT_EQ(Join(Texts), "t");
  // A key that is present but empty is told apart from a missing one by its error.
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetDialogInfoFromPdm(
                kdn_test::ParseDocument("<r><dialogs><dialog key=\"\">t</dialog></dialogs></r>"), nullptr, 0, &Table)),
            "AssertionFailedERR_1003 usKey != \"\"");
}

// ---- single values ----

TEST_F(XmlResponseLists, TheReturnTextAndOtherSingleElements) {
  const CATIDOMDocument_var spDocument = XmlRespListsFixture("values-response.xml");
  CATUnicodeString usText = "stale";
  ASSERT_EQ(S_OK, KDNXmlUtil::GetPdmResponseReturnString(spDocument, &usText));
  EXPECT_EQ(Narrow(usText), "nested &amp; found");  // inside an "o", decoded once
  ASSERT_EQ(S_OK, KDNXmlUtil::GetPdmResponseReturnString(spDocument, "childNodePartNumbers", &usText));
  EXPECT_EQ(Narrow(usText), "PN1|PN2");
  // An element that is not there is no error: the call succeeds and overwrites the text of the
  // read before with an empty one.
  ASSERT_EQ(S_OK, KDNXmlUtil::GetPdmResponseReturnString(spDocument, "none", &usText));
  EXPECT_EQ(Narrow(usText), "");
  usText = "stale";
  // This failure clears the output, unlike GetPdmResponseAttrVal, which leaves the caller's value
  // alone when it fails on the same tag.
  const HRESULT hr = KDNXmlUtil::GetPdmResponseReturnString(spDocument, "twice", &usText);
  EXPECT_EQ(kdn_test::ErrorTextOf(hr), "HResultFailedERR_1001 KDNXmlUtil::GetElementCharData");
  EXPECT_EQ(Narrow(usText), "");
}

TEST_F(XmlResponseLists, AnAttributeOfTheOneElementOfItsTag) {
  const CATIDOMDocument_var spDocument = XmlRespListsFixture("values-response.xml");
  CATUnicodeString usValue = "stale";
  ASSERT_EQ(S_OK, KDNXmlUtil::GetPdmResponseAttrVal(spDocument, "expandInfo", "mode", &usValue));
  EXPECT_EQ(Narrow(usValue), "AsSaved &amp; more");
  // A missing attribute on an element that was found gives success and an empty value; only a
  // failure to get the single element is an error.
  ASSERT_EQ(S_OK, KDNXmlUtil::GetPdmResponseAttrVal(spDocument, "expandInfo", "none", &usValue));
  EXPECT_EQ(Narrow(usValue), "");
  usValue = "kept";
  for (const char* pcTag : {"twice", "missing"}) {
    EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetPdmResponseAttrVal(spDocument, pcTag, "mode", &usValue)),
              "HResultFailedERR_1001 KDNXmlUtil::GetSingleChildElement")
        << pcTag;
  }
  EXPECT_EQ(Narrow(usValue), "kept");
  // The root element counts as an element of the document.
  ASSERT_EQ(S_OK, KDNXmlUtil::GetPdmResponseAttrVal(kdn_test::ParseDocument("<r a=\"1\"/>"), "r", "a", &usValue));
  EXPECT_EQ(Narrow(usValue), "1");
}

// One lookup and the value expected after it, where "kept" means that the call left the caller's
// string untouched.
struct FirstObjectCase {
  const char* pcFunction;
  const char* pcAttribute;
  const char* pcValue;
};

// "Empty" and "Missing" differ on purpose: an attribute with no text overwrites the value with "",
// an absent one does not write at all.
const FirstObjectCase kFirstObjectCases[] = {
    {"getMethodResult", "Result", "R1 &lt;ok&gt;"},  // first function, first object, first "a"; decoded once
    {"getMethodResult", "Empty", ""},
    {"getMethodResult", "Missing", "kept"},
    {"other", "Result", "of another function"},
    {"unknown", "Result", "kept"},
};

TEST_F(XmlResponseLists, TheFirstAttributeOfTheFirstObjectOfAFunction) {
  const CATIDOMDocument_var spDocument = XmlRespListsFixture("values-response.xml");
  for (const FirstObjectCase& c : kFirstObjectCases) {
    // Set anew for each case, since the call returns S_OK whether or not it finds anything; a
    // preset value is what tells "not found" from "empty".
    CATUnicodeString usValue = "kept";
    EXPECT_EQ(S_OK,
              KDNXmlUtil::GetFirstObjectAttributeValueFromResponse(spDocument, c.pcFunction, c.pcAttribute, &usValue));
    EXPECT_EQ(Narrow(usValue), c.pcValue) << c.pcFunction << " " << c.pcAttribute;
  }
  CATUnicodeString usValue;
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetFirstObjectAttributeValueFromResponse(spDocument, "", "a", &usValue)),
            "AssertionFailedERR_1003 usFunctionName != \"\"");
  EXPECT_EQ(kdn_test::ErrorTextOf(
                KDNXmlUtil::GetFirstObjectAttributeValueFromResponse(CATIDOMElement_var(), "f", "a", &usValue)),
            "NoInterfaceERR_1002 spIDOMElementOnRoot");
}

}  // namespace
