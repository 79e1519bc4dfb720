// The XML readers of the schema and the responses: attributes of named
// children, recurring values, pairs of values into a table, unique
// descendants, single child elements, element paths and the parsing-error
// report, and the parsing of files and texts into documents.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "CATIDOMDocument.h"
#include "CATIXMLDOMDocumentBuilder.h"
#include "CATIXMLSAXFactory.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaLoaderTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"
#include "KDNXmlUtil.h"

using kdn_schema_test::ErrorOf;
using kdn_schema_test::Narrow;

namespace {

// Parses a literal through the same text parser that the document tests check. The copy is needed
// because that parser takes a pointer and may rewrite the caller's text. A parse failure is
// recorded but does not end the test, and the caller then gets an empty handle.
CATIDOMElement_var Root(const std::string& iXml) {
  CATUnicodeString usXml = iXml.c_str();
  CATIDOMDocument_var spDocument;
  EXPECT_EQ(S_OK, KDNXmlUtil::GetDomDocumentFromXmlString(&usXml, &spDocument, 0)) << iXml;
  CATIDOMElement_var spRoot;
  // After a failed parse the document handle is empty, and calling through it would crash the
  // whole test run instead of failing one test.
  if (!!spDocument) spDocument->GetDocumentElement(spRoot);
  return spRoot;
}

// Gives the tests the trace capture of KDNTraceTest. The parameterised fixtures below derive from
// it and add only their case type.
class XmlReaders : public KDNTraceTest {};

// ---- attributes of a named child ----

struct ChildAttrCase {
  const char* pcXml;
  // With 1 a missing child or a missing attribute is an error. With 0 both are a success that
  // leaves the caller's value alone.
  unsigned char bRequired;
  const char* pcValue;  // the value afterwards ("kept" when unchanged)
  const char* pcError;  // "" for success
};

// The name at the end of the error tells which step failed. Without a direct <c> child it is "c".
// With <c/> first it is "v", although the second <c> has the attribute. In the row with <C v> and
// <c V> the tag is matched by case, so <c V> is the child found, and its attribute is then missed
// by case as well.
const ChildAttrCase kChildAttrCases[] = {
    {"<r> <c v=\"1\"/> <c v=\"2\"/> </r>", 0, "1", ""},
    {"<r><c v=\"\"/></r>", 1, "", ""},
    {"<r><c/><c v=\"2\"/></r>", 0, "kept", ""},  // the first child decides
    {"<r><c/><c v=\"2\"/></r>", 1, "kept", "KDNMessageUtil.XmlElementMissing_1006 v"},
    {"<r><x><c v=\"1\"/></x></r>", 0, "kept", ""},  // grandchildren do not count
    {"<r><x><c v=\"1\"/></x></r>", 1, "kept", "KDNMessageUtil.XmlElementMissing_1006 c"},
    {"<r><C v=\"1\"/><c V=\"1\"/></r>", 1, "kept", "KDNMessageUtil.XmlElementMissing_1006 v"},
    {"<r><c v=\"a &amp;lt; b\"/></r>", 0, "a &lt; b", ""},  // decoded once, by the parser
};

class XmlChildAttr : public XmlReaders, public ::testing::WithParamInterface<ChildAttrCase> {};

TEST_P(XmlChildAttr, TheFirstChildOfTheTagDecides) {
  const ChildAttrCase& c = GetParam();
  // A starting text that no row contains separates a value left alone from one set to empty: the
  // row with v="" expects "", not "kept".
  CATUnicodeString usValue = "kept";
  HRESULT hr = KDNXmlUtil::GetChildElementAttrValue(Root(c.pcXml), "c", "v", &usValue, c.bRequired);
  EXPECT_EQ(ErrorOf(hr), c.pcError);
  EXPECT_EQ(Narrow(usValue), c.pcValue);
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlChildAttr, ::testing::ValuesIn(kChildAttrCases));

TEST_F(XmlReaders, AMissingRequiredChildReportsTheParsingErrorWithThePath) {
  StartTracing("ON");
  CATUnicodeString usValue;
  CATIDOMElement_var spRoot = Root("<KDNSchemata><KDNSchema system=\"Aras\" customization=\"Std\"/></KDNSchemata>");
  CATIDOMElement_var spSchema;
  ASSERT_EQ(S_OK, KDNXmlUtil::GetSingleChildElement(spRoot, "KDNSchema", &spSchema, 1));
  // Takes the trace of the parsing and the lookup away first, so that the text examined below
  // comes from the failing call.
  Output();
  EXPECT_TRUE(FAILED(KDNXmlUtil::GetChildElementAttrValue(spSchema, "xmap", "value", &usValue, 1)));
  const std::string out = Output();
  // The path ends at the element that was searched, here KDNSchema, because the missing xmap child
  // has no node to show. Attribute values are printed without quotes.
  EXPECT_NE(out.find(" \n********************************* \nElement parsing failed. \n"
                     "********************************* \nReason: Child element not found\n \n"
                     "Path to failed element:\n<KDNSchemata> \n<KDNSchema system=Aras customization=Std> \n \n"),
            std::string::npos)
      << out;
  // The path is made also when nothing is traced: an element that has none
  // fails the report.
  StartTracing(nullptr);
  EXPECT_EQ(ErrorOf(KDNXmlUtil::OutputParsingError(CATIDOMElement_var(), "Child element not found")),
            "NoInterfaceERR_1002 spIDOMElement");
}

// ---- recurring values and pairs ----

TEST_F(XmlReaders, RecurringValuesSkipChildrenWithoutTheAttribute) {
  // The list starts with an entry so that the size of 3 below also proves that old entries are
  // dropped and not appended to.
  CATListValCATUnicodeString Values;
  Values.Append("stale");
  ASSERT_EQ(S_OK, KDNXmlUtil::GetRecurringChildElementAttrValues(
                      Root("<r><i n=\"a\"/><i/><x><i n=\"deep\"/></x><i n=\"\"/><i n=\"a\"/></r>"), "i", "n", &Values));
  // Must end the test on a mismatch, since the next line reads entries 1 to 3. Of the five <i>
  // elements, the one without n and the nested "deep" one are left out. The empty value and the
  // repeated "a" both stay, so the result is "a", "", "a".
  ASSERT_EQ(Values.Size(), 3);
  EXPECT_EQ(Narrow(Values[1]) + "|" + Narrow(Values[2]) + "|" + Narrow(Values[3]), "a||a");
  EXPECT_EQ(ErrorOf(KDNXmlUtil::GetRecurringChildElementAttrValues(Root("<r/>"), "i", "n", nullptr)),
            "AssertionFailedERR_1003 pListAttrValues != NULL");
}

// Writes the table as "key=value" pairs joined by ";". The entries go through a sorted map first,
// because the order in which a hash table hands them out is nothing a test can compare with.
std::string TableText(const CATHashTabKDNHashTableStringValue& Table) {
  std::map<std::string, std::string> Sorted;
  int iPosition = 0;
  // Next moves iPosition on by itself and gives a null pointer after the last entry, which ends
  // the loop.
  while (KDNHashTableStringValue* pEntry = Table.Next(iPosition))
    Sorted[Narrow(pEntry->GetKey())] = Narrow(pEntry->GetValue());
  std::string text;
  // The separator goes in front of each entry but the first, which is recognised by the text still
  // being empty.
  for (const auto& entry : Sorted) text += (text.empty() ? "" : ";") + entry.first + "=" + entry.second;
  return text;
}

struct PairsCase {
  const char* pcXml;
  const char* pcValidShows;  // "" any, else the one valid value
  // The whole table afterwards, including the entry "old=1" that the test stores before the call.
  const char* pcTable;
  const char* pcError;
};

// In the first row A occurs twice and the later value wins, giving A=false. In the second only
// "false" is valid, so A with "TRUE" is dropped and B stays. In the third two names meet one show
// value, and the size check fails before A is stored. Two <options> parents, or one that is only a
// grandchild, store nothing and still succeed.
const PairsCase kPairsCases[] = {
    {"<r><options><option name=\"A\" show=\"true\"/><option name=\"B\" show=\"false\"/>"
     "<option name=\"A\" show=\"false\"/></options></r>",
     "", "A=false;B=false;old=1", ""},
    {"<r><options><option name=\"A\" show=\"TRUE\"/><option name=\"B\" show=\"false\"/></options></r>", "false",
     "B=false;old=1", ""},
    {"<r><options><option name=\"A\" show=\"true\"/><option name=\"B\"/></options></r>", "", "old=1",
     "AssertionFailedERR_1003 FirstAttrValues.Size() == SecondAttrValues.Size()"},
    {"<r><options><option name=\"A\" show=\"true\"/></options><options/></r>", "", "old=1", ""},
    {"<r><x><options><option name=\"A\" show=\"true\"/></options></x></r>", "", "old=1", ""},
};

class XmlPairs : public XmlReaders, public ::testing::WithParamInterface<PairsCase> {};

TEST_P(XmlPairs, AreStoredFirstToSecondFromTheOneParent) {
  const PairsCase& c = GetParam();
  CATHashTabKDNHashTableStringValue Table(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 100);
  // An entry from before the call shows that the reader adds to the table and does not clear it,
  // also when it fails.
  KDNHtUtil::SetValue("old", "1", &Table, 1);
  CATListValCATUnicodeString AnyName, ValidShows;
  // An empty list accepts every value, so the list is filled only when the row names a value.
  // Appending "" instead would ask for empty values.
  if (*c.pcValidShows) ValidShows.Append(c.pcValidShows);
  HRESULT hr =
      KDNXmlUtil::GetElementInformation(Root(c.pcXml), "options", "option", "name", AnyName, "show", ValidShows, &Table);
  EXPECT_EQ(ErrorOf(hr), c.pcError);
  EXPECT_EQ(TableText(Table), c.pcTable);
  // The table is a local variable, so its entries are removed before it goes out of scope.
  KDNHashTableUtil::RemoveAll(&Table, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlPairs, ::testing::ValuesIn(kPairsCases));

// Each pair is traced under the tag of the element searched, not under that
// of the one parent found below it.
TEST_F(XmlReaders, PairsAreTracedUnderTheTagOfTheElementSearched) {
  StartTracing("ON");
  CATHashTabKDNHashTableStringValue Table(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 10);
  CATListValCATUnicodeString Any;
  ASSERT_EQ(S_OK, KDNXmlUtil::GetElementInformation(
                      Root("<schema><options><option name=\"A\" show=\"true\"/></options></schema>"), "options",
                      "option", "name", Any, "show", Any, &Table));
  const std::string out = Output();
  // The root <schema> is the element searched and <options> the parent below it, so the line reads
  // 'schema'/'option' and not 'options'/'option'.
  EXPECT_NE(out.find("KDNXmlUtil::GetElementInformation -> 'schema'/'option': 'A' -> 'true'"), std::string::npos)
      << out;
  KDNHashTableUtil::RemoveAll(&Table, 1);
}

// ---- unique descendants and single children ----

TEST_F(XmlReaders, CharacterDataOfTheOneDescendant) {
  CATUnicodeString usValue = "stale";
  // The element is found two levels down, and the comment in front of its text is passed over.
  ASSERT_EQ(S_OK, KDNXmlUtil::GetElementCharData(Root("<r><x><v><!--c-->Wert ä</v></x></r>"), "v", &usValue));
  EXPECT_EQ(Narrow(usValue), "Wert ä");
  // No such descendant is a success with an empty text, and the value of the previous call is
  // overwritten. A caller cannot tell it from an empty element.
  ASSERT_EQ(S_OK, KDNXmlUtil::GetElementCharData(Root("<r/>"), "v", &usValue));
  EXPECT_EQ(Narrow(usValue), "");
  // Two descendants of the tag, even at different depths, are ambiguous. The call fails with a
  // bare result code, so the error text is empty.
  HRESULT hr = KDNXmlUtil::GetElementCharData(Root("<r><v>1</v><x><v>2</v></x></r>"), "v", &usValue);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(ErrorOf(hr), "");
  // The parser decodes once; nothing is decoded a second time, whatever the
  // conversion flag says.
  ASSERT_EQ(S_OK, KDNXmlUtil::GetElementCharData(Root("<r><v>a &amp;lt; b &amp;amp; c</v></r>"), "v", &usValue));
  EXPECT_EQ(Narrow(usValue), "a &lt; b &amp; c");
  // Characters in a CDATA section are literal, so "&lt;" stays four characters. The "x" after the
  // section is a second character child and is not added to the value.
  CATIDOMElement_var spV = Root("<v><![CDATA[&lt;]]>x</v>");
  for (unsigned char bConvert : {0, 1}) {
    ASSERT_EQ(S_OK, KDNXmlUtil::GetCharData(spV, &usValue, bConvert));
    EXPECT_EQ(Narrow(usValue), "&lt;");
  }
}

// The character child is the first text or CDATA child; comments and
// elements before it are passed over, and a node without one answers with a
// plain failure.
TEST_F(XmlReaders, TheCharacterChildIsTheFirstTextOrCdataChild) {
  struct Case {
    const char* pcXml;
    const char* pcData;  // nullptr: no character child
  };
  // In the first row "in" belongs to <x> and not to <v>, so "first" is the answer, and "second"
  // after <y/> is ignored. In the second the CDATA section comes before the text "c". Text that is
  // only found deeper counts as none.
  const Case cases[] = {{"<v><!--c--><x>in</x>first<y/>second</v>", "first"},
                        {"<v><x/><![CDATA[a<b]]>c</v>", "a<b"},
                        {"<v><x>deep</x></v>", nullptr},
                        {"<v/>", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pcXml);
    // A new handle for each row, so that the check for an empty one cannot be misled by the node
    // of an earlier row.
    CATIDOMCharacterData_var spData;
    HRESULT hr = KDNXmlUtil::GetCharacterChildNode(Root(c.pcXml), &spData);
    if (!c.pcData) {
      EXPECT_TRUE(FAILED(hr));
      EXPECT_EQ(ErrorOf(hr), "");
      EXPECT_TRUE(!spData);
      continue;
    }
    ASSERT_EQ(S_OK, hr);
    ASSERT_TRUE(!!spData);
    CATUnicodeString usData;
    ASSERT_EQ(S_OK, spData->GetData(usData));
    EXPECT_EQ(Narrow(usData), c.pcData);
  }
  CATIDOMCharacterData_var spData;
  EXPECT_EQ(ErrorOf(KDNXmlUtil::GetCharacterChildNode(CATIDOMNode_var(), &spData)), "NoInterfaceERR_1002 spIDOMNode");
  EXPECT_EQ(ErrorOf(KDNXmlUtil::GetCharacterChildNode(Root("<v>t</v>"), nullptr)),
            "AssertionFailedERR_1003 pspIDOMCharacterData != NULL");
}

TEST_F(XmlReaders, ASingleChildElementDirectOrAnywhere) {
  // Tag a has one direct and one deeper element, b the same with the deeper one first in the
  // document, and c has two direct ones. The calls below differ only in the last argument: 1
  // prefers direct children, 0 counts all descendants.
  CATIDOMElement_var spRoot = Root("<r><a id=\"1\"/><x><a id=\"2\"/><b id=\"3\"/></x><b id=\"4\"/><c/><c/></r>");
  CATIDOMElement_var spFound;
  CATUnicodeString usId;
  ASSERT_EQ(S_OK, KDNXmlUtil::GetSingleChildElement(spRoot, "a", &spFound, 1));  // one direct, one deeper
  spFound->GetAttribute("id", usId);
  EXPECT_EQ(Narrow(usId), "1");
  EXPECT_TRUE(FAILED(KDNXmlUtil::GetSingleChildElement(spRoot, "a", &spFound, 0)));  // two anywhere
  // Element 3 comes first in the document but lies inside <x>. The direct child 4 is taken, so
  // depth decides and not document order.
  ASSERT_EQ(S_OK, KDNXmlUtil::GetSingleChildElement(spRoot, "b", &spFound, 1));
  spFound->GetAttribute("id", usId);
  EXPECT_EQ(Narrow(usId), "4");
  // Two direct children of the tag are a plain failure. The call does not settle for the first
  // one.
  HRESULT hr = KDNXmlUtil::GetSingleChildElement(spRoot, "c", &spFound, 1);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(ErrorOf(hr), "");
  EXPECT_TRUE(FAILED(KDNXmlUtil::GetSingleChildElement(spRoot, "none", &spFound, 0)));
  // No direct child: the deeper one.
  ASSERT_EQ(S_OK, KDNXmlUtil::GetSingleChildElement(Root("<r><x><d id=\"5\"/></x></r>"), "d", &spFound, 1));
  spFound->GetAttribute("id", usId);
  EXPECT_EQ(Narrow(usId), "5");
  EXPECT_EQ(ErrorOf(KDNXmlUtil::GetSingleChildElement(spRoot, "", &spFound, 1)),
            "AssertionFailedERR_1003 usTagName != \"\"");
}

TEST_F(XmlReaders, DirectChildrenByTagAndAttribute) {
  CATIDOMElement_var spRoot = Root(
      "<r><c id=\"1\" k=\"\"/> <c id=\"2\"/><c id=\"3\" k=\"v\"/><x><c id=\"4\" k=\"v\"/></x>"
      "<C id=\"5\" k=\"v\"/><c id=\"6\" k=\"a&amp;b\"/><c id=\"7\" xmlns:p=\"u\"/></r>");
  // Joins the ids of the elements found into one text, so "136" means the elements 1, 3 and 6 in
  // that order. This needs ids of one digit.
  auto Ids = [&](const char* pcAttr, const char* pcValue) {
    CATListValCATBaseUnknown_var Elements;
    Elements.Append(spRoot);
    EXPECT_EQ(S_OK, KDNXmlUtil::GetElements(spRoot, "c", pcAttr, pcValue, &Elements));
    std::string ids;
    for (int i = 1; i <= Elements.Size(); i++) ids += kdn_test::AttributeOf(CATIDOMElement_var(Elements[i]), "id");
    return ids;
  };
  // An empty attribute name switches the filter off. Element 4 is missing because it is a
  // grandchild, and 5 because its tag is a capital C.
  EXPECT_EQ(Ids("", ""), "12367");
  EXPECT_EQ(Ids("k", ""), "136");  // the attribute's presence is enough, an empty value included
  EXPECT_EQ(Ids("k", "v"), "3");
  // Attribute values are compared by case, so "V" does not match the "v" of element 3.
  EXPECT_EQ(Ids("k", "V"), "");
  // The value asked for is compared decoded; a namespace declaration is no
  // attribute of the element.
  EXPECT_EQ(Ids("k", "a&b"), "6");
  EXPECT_EQ(Ids("xmlns:p", "u"), "");
}

TEST_F(XmlReaders, TheElementPathHasOneLineFromTheRootDown) {
  CATIDOMElement_var spRoot = Root("<r a=\"1\"><s><t b=\"x y\" c=\"\"/></s></r>");
  CATIDOMElement_var spT;
  // The element is a grandchild of the root, so the path has to be built by climbing through two
  // parents.
  ASSERT_EQ(S_OK, KDNXmlUtil::GetSingleChildElement(spRoot, "t", &spT, 0));
  CATUnicodeString usPath;
  ASSERT_EQ(S_OK, KDNXmlUtil::GetElementPath(spT, &usPath));
  EXPECT_EQ(Narrow(usPath), "<r a=1> \n<s> \n<t b=x y c=> \n");
  // The same text is passed again on purpose: the path is appended to what the text holds, giving
  // six lines after two calls. A caller who wants one path must pass an empty text.
  ASSERT_EQ(S_OK, KDNXmlUtil::GetElementPath(spT, &usPath));
  EXPECT_EQ(Narrow(usPath), "<r a=1> \n<s> \n<t b=x y c=> \n<r a=1> \n<s> \n<t b=x y c=> \n");
}

TEST_F(XmlReaders, TheDataTypeOfAnAttributeElement) {
  CATIDOMElement_var spRoot = Root("<a name=\"n\" type=\"\"/>");
  CATUnicodeString usType;
  // An empty type attribute reads as "GenericString", while a type that is given is returned as it
  // stands.
  ASSERT_EQ(S_OK, KDNXmlUtil::GetNodeAttributeDataType(spRoot, &usType));
  EXPECT_EQ(Narrow(usType), "GenericString");
  ASSERT_EQ(S_OK, KDNXmlUtil::GetNodeAttributeDataType(Root("<a type=\"Integer\"/>"), &usType));
  EXPECT_EQ(Narrow(usType), "Integer");
}

// ---- documents ----

class XmlDocuments : public ::testing::Test {
 protected:
  // Ends each test at once when there is no temporary folder, since the paths built from an empty
  // name would point to the root of the file system.
  void SetUp() override { ASSERT_FALSE(m_Dir.empty()); }
  // The stream is a temporary that is closed at the end of its statement, so the file is complete
  // on disk before its path is returned.
  std::string Write(const std::string& iName, const std::string& iText) {
    std::ofstream(m_Dir + "/" + iName) << iText;
    return m_Dir + "/" + iName;
  }
  const kdn_test::TempFolder m_Folder{"kdn-xml-docs"};
  // Must stay declared after m_Folder, because members are initialised in the order of declaration
  // and this one reads the folder's path.
  const std::string m_Dir = m_Folder.Path();
};

TEST_F(XmlDocuments, AFileIsParsedAndAMissingOneIsReportedBeforeParsing) {
  CATIDOMDocument_var spDocument;
  // The name holds a space and a letter outside ASCII, so the path must survive the conversion to
  // the string class and back.
  const std::string path = Write("ok ä.xml", "<r><v>1</v></r>");
  ASSERT_EQ(S_OK, KDNXmlUtil::GetDomDocument(path.c_str(), &spDocument));
  CATUnicodeString usValue;
  ASSERT_EQ(S_OK, KDNXmlUtil::GetDocElementCharData(spDocument, "v", &usValue));
  EXPECT_EQ(Narrow(usValue), "1");

  EXPECT_EQ(ErrorOf(KDNXmlUtil::GetDomDocument((m_Dir + "/none.xml").c_str(), &spDocument)),
            "KDNMessageUtil.FileDoesNotExist_1150 " + m_Dir + "/none.xml");
  EXPECT_EQ(ErrorOf(KDNXmlUtil::GetDomDocument(m_Dir.c_str(), &spDocument)),
            "KDNMessageUtil.FileDoesNotExist_1150 " + m_Dir);  // a folder is no file
  // Both arguments are invalid here, and the error names the path, which shows that it is checked
  // before the document pointer.
  EXPECT_EQ(ErrorOf(KDNXmlUtil::GetDomDocument("", nullptr)), "AssertionFailedERR_1003 usFilePath != \"\"");
  // The file exists but its root element is never closed. The failure comes from the parser and
  // carries no error text, unlike that of a missing file.
  HRESULT hr = KDNXmlUtil::GetDomDocument(Write("bad.xml", "<r>").c_str(), &spDocument);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(ErrorOf(hr), "");

  const CATUnicodeString usDir = m_Dir.c_str();
  CATIDOMDocument_var spInFolder;
  // The folder is passed as the third argument, so the name is looked up there and no current
  // schema has to be set up.
  ASSERT_EQ(S_OK, KDNXmlUtil::GetDocumentInExchangeMap("ok ä.xml", &spInFolder, &usDir));
  EXPECT_TRUE(!!spInFolder);
}

struct XmlTextCase {
  const char* pcText;
  // 1 when one more character, here a line feed, follows the text proper.
  unsigned char bTrailingChar;
  const char* pcAfter;  // the caller's text afterwards
};

// Only the wrapper goes: a line feed behind it and blanks inside it are kept, so "<![CDATA[
// <r>x</r> ]]>" becomes " <r>x</r> ". The last row has a CDATA section and a trailing character,
// but it begins with <r> and stays as it is.
const XmlTextCase kXmlTextCases[] = {
    {"<r/>", 0, "<r/>"},
    {"<![CDATA[<r>x</r>]]>", 0, "<r>x</r>"},
    {"<![CDATA[<r>x</r>]]>\n", 1, "<r>x</r>\n"},
    {"<![CDATA[ <r>x</r> ]]>", 0, " <r>x</r> "},
    // A CDATA section inside the document is not a wrapping one.
    {"<r><![CDATA[a < b]]></r>", 0, "<r><![CDATA[a < b]]></r>"},
    {"<r><![CDATA[a]]>b</r>\n", 1, "<r><![CDATA[a]]>b</r>\n"},
};

class XmlTexts : public ::testing::TestWithParam<XmlTextCase> {};

TEST_P(XmlTexts, AreParsedAndAWrappingCdataSectionIsRemoved) {
  CATUnicodeString usText = GetParam().pcText;
  CATIDOMDocument_var spDocument;
  // The text is changed in place through the pointer, so the caller's own string shows afterwards
  // whether a wrapper was removed.
  ASSERT_EQ(S_OK, KDNXmlUtil::GetDomDocumentFromXmlString(&usText, &spDocument, GetParam().bTrailingChar));
  EXPECT_EQ(Narrow(usText), GetParam().pcAfter);
  CATIDOMElement_var spRoot;
  ASSERT_EQ(S_OK, spDocument->GetDocumentElement(spRoot));
  CATUnicodeString usTag;
  spRoot->GetTagName(usTag);
  EXPECT_EQ(Narrow(usTag), "r");
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlTexts, ::testing::ValuesIn(kXmlTextCases));

// A text that does not parse goes to the trace as a bounded excerpt in which
// every place that may carry the login password is masked.
class XmlTextExcerpt : public KDNTraceTest {
 protected:
  // The order matters: the trace fixture comes first, then the current schema, and last the login,
  // which is stored while that schema is in place. TearDown goes through the same steps backwards.
  void SetUp() override {
    KDNTraceTest::SetUp();
    m_pSchema = std::make_unique<kdn_current_schema_test::CurrentSchema>(
        kdn_current_schema_test::SchemaXml().Add("<sessionSettings></sessionSettings>"));
    // The password contains markup characters on purpose. Its raw and its escaped form then
    // differ, and the masking has to find both.
    ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("user", "Pw0rd<&", kLoginXml, "Aras", "db"));
  }
  void TearDown() override {
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    m_pSchema.reset();
    KDNTraceTest::TearDown();
  }
  // The trace of a failed parse of the text.
  std::string TraceOfFailedParse(const std::string& iText) {
    StartTracing("ON");
    CATUnicodeString usText = iText.c_str();
    CATIDOMDocument_var spDocument;
    EXPECT_TRUE(FAILED(KDNXmlUtil::GetDomDocumentFromXmlString(&usText, &spDocument, 0)));
    return Output();
  }
  // The login text given to the session in SetUp, with the password in its escaped form. One of
  // the cases below repeats it whole inside a text that does not parse.
  static constexpr const char* kLoginXml =
      "<o><a name=\"Login\">user</a><a name=\"Password\">Pw0rd&lt;&amp;</a></o>";
  std::unique_ptr<kdn_current_schema_test::CurrentSchema> m_pSchema;
};

TEST_F(XmlTextExcerpt, IsBoundedAndMasksEveryPasswordPosition) {
  const std::string filler(400, 'x');
  // In the second text "<r>", 167 blanks and the 19 characters of the opening tag make 189. A cut
  // after 200 characters thus falls 11 characters into the value, before its closing tag. Masking
  // that relies on seeing the closing tag would let those characters through.
  const std::string cases[] = {
      // password elements, both quote forms, in a document cut short
      "<login><a name=\"Password\">TopSecret1</a><v name='Password'><![CDATA[Other2]]></v>" + filler,
      // an element whose value runs over the cut, and one that never ends
      "<r>" + std::string(167, ' ') + "<a name=\"Password\">" + std::string(100, 'S') + "</a>",
      "<r><a name=\"Password\">NeverEnds",
      // the session's password and login XML where they stand, raw or escaped
      "<r>Pw0rd<&amp; Pw0rd&lt;&amp; " + std::string(kLoginXml),
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    const std::string trace = TraceOfFailedParse(text);
    const size_t start = trace.find("spIBuilder->Parse failed for input string '");
    ASSERT_NE(start, std::string::npos) << trace;
    // Takes the message up to the end of its line. Without a line feed the length becomes very
    // large, and substr then stops at the end of the trace.
    const std::string line = trace.substr(start, trace.find('\n', start) - start);
    // The search covers the whole trace and not only this line, so a secret written by another
    // message also fails the test. "SSS" catches even a short remainder of the value that was cut.
    for (const char* pcSecret : {"TopSecret1", "Other2", "SSS", "NeverEnds", "Pw0rd", "Login\">user"})
      EXPECT_EQ(trace.find(pcSecret), std::string::npos) << pcSecret << " in " << line;
    EXPECT_NE(line.find("---"), std::string::npos) << line;
    // Leaves room for the words around the excerpt: about 200 characters of text, the 43 in front
    // of it and the note on its length.
    EXPECT_LT(line.size(), 300u) << line;
  }
  // The length of a text that was cut is given.
  const std::string trace = TraceOfFailedParse("<r>" + filler);
  // The excerpt keeps the first 200 characters, which are "<r>" and 197 of the 400 filler
  // characters. The length given is that of the whole text, 3 + 400 = 403.
  EXPECT_NE(trace.find("'<r>" + std::string(197, 'x') + "... (403 characters)'"), std::string::npos) << trace;
}

TEST(XmlText, ThatDoesNotParseFailsWithoutAnErrorOfItsOwn) {
  CATUnicodeString usText = "<r>";
  CATIDOMDocument_var spDocument;
  HRESULT hr = KDNXmlUtil::GetDomDocumentFromXmlString(&usText, &spDocument, 0);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(ErrorOf(hr), "");
  // The handle stays empty after a failure, so a caller may test either the result or the
  // document.
  EXPECT_FALSE(!!spDocument);
  // A wrapper that is opened but never closed must end in an ordinary failure, although there is
  // no end mark to cut at.
  usText = "<![CDATA[";
  EXPECT_TRUE(FAILED(KDNXmlUtil::GetDomDocumentFromXmlString(&usText, &spDocument, 0)));
  EXPECT_EQ(ErrorOf(KDNXmlUtil::GetDomDocumentFromXmlString(nullptr, &spDocument, 0)),
            "AssertionFailedERR_1003 pusXmlString != NULL");
}

}  // namespace
