// Look-ups of the one element a format demands (a child anywhere or among
// the direct children, in an element or a whole document; an attribute
// element; the function and the object of a response) and the texts of a
// recurring element: what none, one and several matches give.

#include <gtest/gtest.h>

#include <string>

#include "CATIDOMDocument.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"
#include "KDNXmlUtil.h"

using kdn_test::Join;
using kdn_test::Narrow;

namespace {

class XmlDomLookups : public KDNTraceTest {};

// "id" of the element the look-up gave, "fail" for a plain failure (output
// untouched), else the error text.
std::string XmlDomLkOutcome(HRESULT hr, const CATIDOMElement_var& spFound) {
  if (SUCCEEDED(hr)) return !spFound ? "null" : kdn_test::AttributeOf(spFound, "id");
  const std::string error = kdn_test::ErrorTextOf(hr, "fail");
  if (error == "fail" && !!spFound) return "fail, output changed";
  return error;
}

struct XmlDomLkChildCase {
  const char* pcXml;
  const char* pcTag;
  unsigned char bDirect;
  bool bInDocument;    // the document overload
  const char* pcWant;  // id, "fail" or the error text
  const char* pcTrace;  // a line the trace must hold ("" for no trace at all)
};

const XmlDomLkChildCase kXmlDomLkChildCases[] = {
    // p holds x holding a t, then a direct t.
    {"<p id=\"p\"><x><t id=\"deep\"/></x><t id=\"direct\"/></p>", "t", 0, false, "fail",
     "KDNXmlUtil::GetSingleChildElement (all children) -> usTagName:'t' occurs 2 times, which is more than once !"},
    {"<p id=\"p\"><x><t id=\"deep\"/></x><t id=\"direct\"/></p>", "t", 1, false, "direct", ""},
    // Two direct ones; deeper ones do not count.
    {"<p><t id=\"1\"/><t id=\"2\"/></p>", "t", 1, false, "fail",
     "KDNXmlUtil::GetSingleChildElement (only direct children) -> usTagName:'t' occurs more than once !"},
    // No element of the tag: plain failure, nothing traced.
    {"<p><x/></p>", "t", 0, false, "fail", ""},
    {"<p><x/></p>", "t", 1, false, "fail", ""},
    {"<p><x/></p>", "t", 1, true, "fail", ""},
    // No direct child, deeper ones: the first of them in document order.
    {"<p><x><t id=\"deep\"/></x></p>", "t", 1, false, "deep", ""},
    {"<p><x><y><t id=\"deep1\"/></y><t id=\"deep2\"/></x><z><t id=\"deep3\"/></z></p>", "t", 1, false, "deep1", ""},
    // In a document the root is the only direct child; below it, the first
    // element of the tag in document order is taken.
    {"<r id=\"root\"><function id=\"f\"/></r>", "function", 1, true, "f", ""},
    {"<r id=\"root\"><x><function id=\"f1\"/></x><function id=\"f2\"/></r>", "function", 1, true, "f1", ""},
    {"<r id=\"root\"><function id=\"f\"/></r>", "r", 1, true, "root", ""},
    {"<r id=\"root\"><function id=\"f\"/></r>", "function", 0, true, "f", ""},
    {"<r id=\"root\"><function/><x><function/></x></r>", "function", 0, true, "fail",
     "KDNXmlUtil::GetSingleChildElement (all children) -> usTagName:'function' occurs 2 times, which is more "
     "than once !"},
    // Names are exact: letter case and prefix count.
    {"<p><T/></p>", "t", 0, false, "fail", ""},
    {"<p><T/><q:t id=\"q\" xmlns:q=\"urn:q\"/></p>", "q:t", 0, false, "q", ""},
    {"<p/>", "", 0, false, "AssertionFailedERR_1003 usTagName != \"\"", ""},
    {"<p/>", "", 0, true, "AssertionFailedERR_1003 usTagName != \"\"", ""},
};

TEST_F(XmlDomLookups, ASingleChildElementInAnElementOrADocument) {
  StartTracing("ON");
  for (const XmlDomLkChildCase& c : kXmlDomLkChildCases) {
    SCOPED_TRACE(std::string(c.pcXml) + " " + c.pcTag + (c.bDirect ? " direct" : "") +
                 (c.bInDocument ? " in the document" : ""));
    const CATIDOMDocument_var spDocument = kdn_test::ParseDocument(c.pcXml);
    CATIDOMElement_var spRoot, spFound;
    ASSERT_EQ(S_OK, spDocument->GetDocumentElement(spRoot));
    Output();
    const HRESULT hr = c.bInDocument ? KDNXmlUtil::GetSingleChildElement(spDocument, c.pcTag, &spFound, c.bDirect)
                                     : KDNXmlUtil::GetSingleChildElement(spRoot, c.pcTag, &spFound, c.bDirect);
    EXPECT_EQ(XmlDomLkOutcome(hr, spFound), c.pcWant);
    const std::string trace = Output();
    if (std::string(c.pcTrace).empty() && std::string(c.pcWant) == "fail")
      EXPECT_EQ(trace.find("GetSingleChildElement ("), std::string::npos) << trace;
    else
      EXPECT_NE(trace.find(c.pcTrace), std::string::npos) << trace;
  }
  CATIDOMElement_var spFound;
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetSingleChildElement(CATIDOMDocument_var(), "t", &spFound, 0)),
            "NoInterfaceERR_1002 spIDOMDocument");
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetSingleChildElement(kdn_test::ParseDocument("<p/>"), "t", nullptr, 0)),
            "AssertionFailedERR_1003 pspIDOMChildElement != NULL");
}

TEST_F(XmlDomLookups, TheOneAttributeElementOfANameAmongTheDirectChildren) {
  StartTracing("ON");
  const CATIDOMElement_var spObject = kdn_test::ParseRoot(
      "<o><a name=\"id\">K</a><a name=\"n\" id=\"first\">1</a><a name=\"n\">2</a>"
      "<r><a name=\"deep\">x</a></r><a name=\"one\" id=\"one\"/><b name=\"other\"/></o>");
  struct Row {
    const char* pcName;
    const char* pcWant;
    const char* pcTrace;
  };
  const Row rows[] = {
      {"one", "one", ""},
      {"n", "fail", "WARNING: KDNXmlUtil::GetElements returned more than one attribute\n         with name n\n"},
      {"deep", "fail", "WARNING: KDNXmlUtil::GetElements returned no attribute\n         with name deep\n"},
      {"other", "fail", "returned no attribute"},  // only "a" elements are attribute elements
      {"ID", "fail", "returned no attribute"},
  };
  for (const Row& row : rows) {
    CATIDOMElement_var spFound;
    Output();
    EXPECT_EQ(XmlDomLkOutcome(KDNXmlUtil::GetSingleAttributeElement(spObject, row.pcName, &spFound), spFound),
              row.pcWant)
        << row.pcName;
    EXPECT_NE(Output().find(row.pcTrace), std::string::npos) << row.pcName;
  }
  CATIDOMElement_var spFound;
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetSingleAttributeElement(spObject, "", &spFound)),
            "AssertionFailedERR_1003 usAttrName != \"\"");
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetSingleAttributeElement(CATIDOMElement_var(), "n", &spFound)),
            "NoInterfaceERR_1002 spIDOMElement");
}

TEST_F(XmlDomLookups, TheFunctionAndTheObjectOfAResponseMustBeThereOnce) {
  struct Row {
    const char* pcXml;
    const char* pcFunction;  // of the document overload
    const char* pcObject;
  };
  const std::string kNotOne = "AssertionFailedERR_1003 FunctionElements.Size() == 1";
  const Row rows[] = {
      {"<any><function id=\"f\"><o id=\"o\"/></function></any>", "f", "o"},
      {"<any><function id=\"f\"/></any>", "f", "AssertionFailedERR_1003 ObjectElements.Size() == 1"},
      {"<any><function id=\"f\"><o/><o/></function></any>", "f", "AssertionFailedERR_1003 ObjectElements.Size() == 1"},
      // An object deeper than directly below the function is not its object.
      {"<any><function id=\"f\"><r><o/></r></function></any>", "f",
       "AssertionFailedERR_1003 ObjectElements.Size() == 1"},
      {"<any><function/><function/></any>", kNotOne.c_str(), kNotOne.c_str()},
      {"<any><x><function/></x></any>", kNotOne.c_str(), kNotOne.c_str()},
      {"<function id=\"root\"><o/></function>", kNotOne.c_str(), kNotOne.c_str()},
  };
  for (const Row& row : rows) {
    const CATIDOMDocument_var spDocument = kdn_test::ParseDocument(row.pcXml);
    CATIDOMElement_var spFunction, spObject;
    EXPECT_EQ(XmlDomLkOutcome(KDNXmlUtil::GetSingleFunctionXmlNode(spDocument, &spFunction), spFunction),
              row.pcFunction)
        << row.pcXml;
    EXPECT_EQ(XmlDomLkOutcome(KDNXmlUtil::GetSingleObjectXmlNode(spDocument, &spObject), spObject), row.pcObject)
        << row.pcXml;
  }
  // The element overload looks below the element given.
  CATIDOMElement_var spFunction;
  const CATIDOMElement_var spX = kdn_test::ParseRoot("<x><function id=\"f\"/><o/></x>");
  EXPECT_EQ(XmlDomLkOutcome(KDNXmlUtil::GetSingleFunctionXmlNode(spX, &spFunction), spFunction), "f");
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetSingleFunctionXmlNode(CATIDOMDocument_var(), &spFunction)),
            "NoInterfaceERR_1002 spIDOMDocument");
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetSingleObjectXmlNode(kdn_test::ParseDocument("<r/>"), nullptr)),
            "AssertionFailedERR_1003 pspIDOMObjectElement != NULL");
}

TEST_F(XmlDomLookups, TextsOfARecurringElementAreDecodedOnceAndEmptyOnesSkipped) {
  // A c with a text, an x holding a c, an empty c, a CDATA section, and two
  // levels of escapes, which the parser decodes once.
  const CATIDOMElement_var spP = kdn_test::ParseRoot(
      "<p><c>A</c><x><c>B</c></x><c/><c><![CDATA[<C>]]></c><c>&amp;amp; &amp;lt;</c><C>not</C></p>");
  CATListValCATUnicodeString Texts = kdn_test::ListOf({"stale"});
  ASSERT_EQ(S_OK, KDNXmlUtil::GetRecurringElementCharData(spP, "c", &Texts));
  EXPECT_EQ(Join(Texts), "A|B|<C>|&amp; &lt;");
  ASSERT_EQ(S_OK, KDNXmlUtil::GetRecurringElementCharData(spP, "none", &Texts));
  EXPECT_EQ(Texts.Size(), 0);
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetRecurringElementCharData(spP, "", &Texts)),
            "AssertionFailedERR_1003 usElementName != \"\"");
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetRecurringElementCharData(CATIDOMElement_var(), "c", &Texts)),
            "NoInterfaceERR_1002 spIDOMElement");
}

TEST_F(XmlDomLookups, RecurringAttributeValuesComeFromDirectChildrenThatHaveTheAttribute) {
  // red, an i without name, an i with an empty name, a j, and a deeper i.
  const CATIDOMElement_var spP = kdn_test::ParseRoot(
      "<p><i name=\"red\"/><i/><i name=\"\"/><j name=\"blue\"/><x><i name=\"green\"/></x></p>");
  CATListValCATUnicodeString Values = kdn_test::ListOf({"stale"});
  ASSERT_EQ(S_OK, KDNXmlUtil::GetRecurringChildElementAttrValues(spP, "i", "name", &Values));
  EXPECT_EQ(kdn_test::Strings(Values), (std::vector<std::string>{"red", ""}));
  // No child has an empty tag or an attribute without a name.
  for (const auto& Names : {std::make_pair("", "name"), std::make_pair("i", "")}) {
    Values = kdn_test::ListOf({"stale"});
    ASSERT_EQ(S_OK, KDNXmlUtil::GetRecurringChildElementAttrValues(spP, Names.first, Names.second, &Values))
        << Names.first << "/" << Names.second;
    EXPECT_EQ(Values.Size(), 0) << Names.first << "/" << Names.second;
  }
  ASSERT_EQ(S_OK, KDNXmlUtil::GetRecurringChildElementAttrValues(spP, "i", "name", &Values));
  // A null parent is refused before the caller's list is touched.
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetRecurringChildElementAttrValues(CATIDOMElement_var(), "i", "name",
                                                                                 &Values)),
            "NoInterfaceERR_1002 spIDOMElement");
  EXPECT_EQ(Values.Size(), 2);
}

TEST_F(XmlDomLookups, EditsOfTextsAndChildren) {
  // The text of an element whose only content is a CDATA section replaces
  // that section's data; one with child elements only gets a text after them.
  const CATIDOMDocument_var spDocument =
      kdn_test::ParseDocument("<r><s><![CDATA[old]]></s><e><k/></e><t x=\"\"/><t/><x><t/></x></r>");
  CATIDOMElement_var spRoot;
  ASSERT_EQ(S_OK, spDocument->GetDocumentElement(spRoot));
  CATIDOMElement_var spS = kdn_test::Descendant(spRoot, "s"), spE = kdn_test::Descendant(spRoot, "e");
  ASSERT_EQ(S_OK, KDNXmlUtil::SetCharDataToXmlNode("a < b", &spS));
  ASSERT_EQ(S_OK, KDNXmlUtil::SetCharDataToXmlNode("new", &spE));
  // Attribute present with an empty value, and absent (value untouched).
  unsigned char bHas = 0;
  CATUnicodeString usValue = "untouched";
  ASSERT_EQ(S_OK, KDNXmlUtil::XmlNodeHasAttribute(kdn_test::Descendant(spRoot, "t"), "x", &bHas, &usValue));
  EXPECT_EQ(kdn_test::Flag(bHas) + "/" + Narrow(usValue), "1/");
  usValue = "untouched";
  ASSERT_EQ(S_OK, KDNXmlUtil::XmlNodeHasAttribute(spE, "x", &bHas, &usValue));
  EXPECT_EQ(kdn_test::Flag(bHas) + "/" + Narrow(usValue), "0/untouched");
  // Every direct child with the tag goes; the deeper one stays.
  ASSERT_EQ(S_OK, KDNXmlUtil::RemoveElements(spRoot, "t", "", ""));
  ASSERT_EQ(S_OK, KDNXmlUtil::RemoveElements(spRoot, "none", "", ""));
  EXPECT_EQ(kdn_test::XmlOf(spRoot), "<r><s><![CDATA[a < b]]></s><e><k/>new</e><x><t/></x></r>");
}

}  // namespace
