// String attributes written into the node's element, and the node's XML
// string form: values escaped exactly once, so that every value survives a
// round trip through the text.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CATError.h"
#include "KDNHashTableUtil.h"
#include "KDNHashTableValue.h"
#include "KDNINodeAttributes.h"
#include "KDNModelTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNXmlUtil.h"

using kdn_model_test::MakeKeyedNode;
using kdn_test::Narrow;
using kdn_test::Outcome;

namespace {

const char* const kXmlNastyValue = "a&b <c> \"d\" 'e' &amp; &lt;";

std::string XmlStringOf(const KDNINodeAttributes_var& spAttrs, const char* iTag = "o",
                        const char* iStartTagText = "", const char* iInner = "") {
  CATUnicodeString usXml = "<!--before-->";
  HRESULT hr = spAttrs->ToXmlString(&usXml, iInner, iStartTagText, iTag);
  return SUCCEEDED(hr) ? Narrow(usXml) : Outcome(hr);
}

}  // namespace

TEST(NodeAttributesXml, AddedValuesAreStoredAsGivenAndWrittenEscapedOnce) {
  KDNINodeAttributes_var spAttrs(MakeKeyedNode("KDNNode", "k"));
  CATIDOMElement_var spElement = kdn_test::ParseRoot("<o><a name=\"id\">1</a></o>");
  ASSERT_EQ(spAttrs->SetXmlElement(spElement), S_OK);
  ASSERT_EQ(Outcome(spAttrs->AddStringAttributeValue("nasty", kXmlNastyValue)), "ok");
  ASSERT_EQ(Outcome(spAttrs->AddStringAttributeValue("empty", "")), "ok");

  CATUnicodeString usValue;
  ASSERT_EQ(spAttrs->GetStringAttributeValue("nasty", &usValue, FALSE, TRUE), S_OK);
  EXPECT_EQ(Narrow(usValue), kXmlNastyValue);

  const std::string Xml = XmlStringOf(spAttrs);
  // Every character of the value escaped once, its own "&amp;" included.
  EXPECT_NE(Xml.find("<a name=\"nasty\">a&amp;b &lt;c&gt; \"d\" 'e' &amp;amp; &amp;lt;</a>"), std::string::npos)
      << Xml;
  EXPECT_NE(Xml.find("<a name=\"empty\""), std::string::npos) << "no type attribute: " << Xml;
  EXPECT_EQ(Xml.find("type="), std::string::npos) << Xml;
  ASSERT_EQ(Xml.rfind("<!--before-->", 0), 0u) << "appended to the caller's text";

  // The written text read back as a node gives the values unchanged.
  CATIDOMElement_var spReparsed = kdn_test::ParseRoot(Xml.substr(13).c_str());
  ASSERT_TRUE(!!spReparsed);
  KDNINodeAttributes_var spCopy(MakeKeyedNode("KDNNode", "copy"));
  ASSERT_EQ(spCopy->SetXmlElement(spReparsed), S_OK);
  for (const char* pcName : {"id", "nasty", "empty"}) {
    CATUnicodeString usOriginal, usCopy;
    spAttrs->GetStringAttributeValue(pcName, &usOriginal, FALSE, FALSE);
    EXPECT_EQ(spCopy->GetStringAttributeValue(pcName, &usCopy, FALSE, FALSE), S_OK) << pcName;
    EXPECT_EQ(Narrow(usCopy), Narrow(usOriginal)) << pcName;
  }

  // The element is the store: bound again, it still has the added attribute,
  // and a changed value shows in the text.
  ASSERT_EQ(spAttrs->SetStringAttributeValue("id", "2 < 3"), S_OK);
  ASSERT_EQ(spAttrs->SetXmlElement(spElement), S_OK);
  ASSERT_EQ(spAttrs->GetStringAttributeValue("nasty", &usValue, FALSE, FALSE), S_OK);
  EXPECT_EQ(Narrow(usValue), kXmlNastyValue);
  EXPECT_NE(XmlStringOf(spAttrs).find("<a name=\"id\">2 &lt; 3</a>"), std::string::npos);
}

TEST(NodeAttributesXml, AddingWhatCannotBeAddedChangesNothing) {
  // No element yet: the text still has its tags.
  KDNINodeAttributes_var spUnbound(MakeKeyedNode("KDNNode", "unbound"));
  EXPECT_EQ(Outcome(spUnbound->AddStringAttributeValue("x", "1")),
            kdn_test::kAssertionFailed + "*pspIDOMElementOnParentNode != NULL_var");
  CATBoolean bDefined = TRUE;
  spUnbound->AttributeIsDefined("x", &bDefined);
  EXPECT_FALSE(bDefined);
  EXPECT_EQ(XmlStringOf(spUnbound, "o", "", "<inner/>"), "<!--before--><o><inner/></o>");

  // A name held by a list attribute.
  KDNINodeAttributes_var spAttrs(MakeKeyedNode("KDNNode", "k"));
  ASSERT_EQ(spAttrs->SetXmlElement(
                kdn_test::ParseRoot("<o><a name=\"names\" type=\"GenericSimpleList\"><v>x</v></a></o>")),
            S_OK);
  const std::string Before = XmlStringOf(spAttrs);
  EXPECT_EQ(Outcome(spAttrs->AddStringAttributeValue("names", "y")),
            "KDNMessageUtil.AttributeNotDefined_1007 names");
  EXPECT_EQ(XmlStringOf(spAttrs), Before);
}

TEST(NodeAttributesXml, TheNamesAskedForAreWrittenInTheirOrder) {
  KDNModelSessionContainer Session;
  KDNINodeAttributes_var spAttrs(MakeKeyedNode("KDNNode", "k"));
  ASSERT_EQ(spAttrs->SetXmlElement(kdn_test::ParseRoot(
                "<o><a name=\"a\">1</a><a name=\"b\" type=\"GenericSimpleList\"><v>2</v></a>"
                "<a name=\"c\" type=\"GenericObject\"><o><a name=\"id\">3</a></o></a></o>")),
            S_OK);
  struct Case {
    std::vector<std::string> names;
    const char* xml;
  } Cases[] = {
      {{"b", "nothing", "a"}, "<r x=\"1\"><a name=\"b\" type=\"GenericSimpleList\"><v>2</v></a><a name=\"a\">1</a>"
                              "<i/></r>"},
      {{}, "<r x=\"1\"><i/></r>"},
      {{"c"}, "<r x=\"1\"><o><a name=\"id\">3</a></o><i/></r>"},
  };
  for (const Case& c : Cases) {
    CATUnicodeString usXml;
    ASSERT_EQ(spAttrs->ToXmlString(kdn_test::ListOf(c.names), &usXml, "<i/>", " x=\"1\"", "r"), S_OK);
    EXPECT_EQ(Narrow(usXml), c.xml);
  }
  CATUnicodeString usXml = "kept";
  EXPECT_EQ(Outcome(spAttrs->ToXmlString(&usXml, "", "", "")), kdn_test::kAssertionFailed + "usMainXmlTag.GetLengthInChar() > 0");
  EXPECT_EQ(Narrow(usXml), "kept") << "nothing appended on a failure";
}

TEST(NodeAttributesXml, APdmNodesStartTagCarriesItsVersionEntries) {
  struct Case {
    const char* what;
    const char* lateType;
    std::map<std::string, std::string> entries;
    const char* startTag;
  } Cases[] = {
      {"no PDM node", "KDNNode", {}, "<o>"},
      {"a PDM node without the entries", "KDNModelFakePdmNode", {}, "<o>"},
      {"both entries, one empty", "KDNModelFakePdmNode",
       {{"KdnCreatedNewRevision", "R \"2\" <&>"}, {"KdnCreateNewVersion", ""}},
       "<o KdnCreateNewVersion=\"\"  KdnCreatedNewRevision=\"R &quot;2&quot; &lt;&amp;&gt;\" >"},
  };
  for (const Case& c : Cases) {
    CATBaseUnknown_var spNode = MakeKeyedNode(c.lateType, "k");
    if (KDNModelFakePdmNode* pFake = KDNModelFakeOf<KDNModelFakePdmNode>(spNode)) pFake->m_InfoEntries = c.entries;
    const std::string Xml = XmlStringOf(KDNINodeAttributes_var(spNode));
    EXPECT_EQ(Xml, std::string("<!--before-->") + c.startTag + "</o>") << c.what;
    EXPECT_TRUE(!!kdn_test::ParseRoot(Xml.substr(13).c_str())) << c.what << ": well-formed";
  }
}

// A start-tag text (as the requests give it, "action=..." without a blank)
// is set apart from the tag name and from the version entries.
TEST(NodeAttributesXml, AStartTagTextIsSetApartFromTheTagName) {
  for (const bool bWithEntries : {false, true}) {
    CATBaseUnknown_var spNode = MakeKeyedNode("KDNModelFakePdmNode", "k");
    if (bWithEntries)
      if (KDNModelFakePdmNode* pFake = KDNModelFakeOf<KDNModelFakePdmNode>(spNode))
        pFake->m_InfoEntries = {{"KdnCreateNewVersion", "true"}};
    const std::string Xml = XmlStringOf(KDNINodeAttributes_var(spNode), "o", "action=\"create\"");
    EXPECT_EQ(Xml, bWithEntries ? "<!--before--><o KdnCreateNewVersion=\"true\" action=\"create\"></o>"
                                : "<!--before--><o action=\"create\"></o>");
    EXPECT_TRUE(!!kdn_test::ParseRoot(Xml.substr(13).c_str())) << "well-formed";
  }
}

// A removed attribute is gone from the node, its name table and its element
// (read or written); the others stay in order. Removing an attribute the
// node does not have changes nothing.
TEST(NodeAttributesXml, ARemovedAttributeIsGoneFromTheNodeAndItsElement) {
  KDNINodeAttributes_var spAttrs(MakeKeyedNode("KDNNode", "k"));
  ASSERT_EQ(spAttrs->SetXmlElement(kdn_test::ParseRoot("<o><a name=\"id\">1</a><a name=\"x\">2</a></o>")), S_OK);
  CATHashTabKDNHashTableNodeAttributePtrValue* pTable = nullptr;
  ASSERT_EQ(Outcome(spAttrs->GetAttributeHashTablePtr(&pTable)), "ok");
  ASSERT_EQ(Outcome(spAttrs->AddStringAttributeValue("istop", "1")), "ok");
  // The name table handed out is the live one: it holds the attributes read
  // before it was asked for and the one added after.
  for (const char* pcName : {"id", "istop"}) {
    KDNHashTableValue* pEntry = nullptr;
    EXPECT_EQ(Outcome(KDNHashTableUtil::Find(pcName, pTable, &pEntry, 0)), "ok") << pcName;
  }
  ASSERT_EQ(Outcome(spAttrs->RemoveAttribute("istop")), "ok");
  KDNHashTableValue* pRemoved = nullptr;
  EXPECT_EQ(Outcome(KDNHashTableUtil::Find("istop", pTable, &pRemoved, 0)), "fail");
  ASSERT_EQ(Outcome(spAttrs->RemoveAttribute("istop")), "ok") << "nothing left to remove";

  CATUnicodeString usValue;
  EXPECT_TRUE(FAILED(spAttrs->GetStringAttributeValue("istop", &usValue, FALSE, FALSE)));
  CATError::CATCleanLastError();
  CATBoolean bDefined = TRUE;
  spAttrs->AttributeIsDefined("istop", &bDefined);
  EXPECT_FALSE(bDefined);
  EXPECT_EQ(XmlStringOf(spAttrs), "<!--before--><o><a name=\"id\">1</a><a name=\"x\">2</a></o>");
  CATIDOMElement_var spElement;
  ASSERT_EQ(spAttrs->GetXmlElement(&spElement), S_OK);
  CATUnicodeString usElementXml;
  ASSERT_EQ(S_OK, KDNXmlUtil::WriteElementToString(spElement, &usElementXml));
  EXPECT_EQ(Narrow(usElementXml).find("istop"), std::string::npos) << Narrow(usElementXml);
}
