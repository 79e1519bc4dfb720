// The node attribute classes (string, simple-list, name-value-list, table and
// object attributes) over parsed XML, and the element helpers they stand on.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIDOMText.h"
#include "CATMetaClass.h"
#include "KDNFakeNodes.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNNameValueListAttr.h"
#include "KDNObjectAttr.h"
#include "KDNSimpleListAttr.h"
#include "KDNStringAttr.h"
#include "KDNStubNodeAttributes.h"
#include "KDNTableAttr.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"
#include "KDNXmlUtil.h"

using kdn_test::ParseRoot;
using kdn_test::Outcome;
using kdn_test::ListOf;

// An embedded PDM object node: takes the element it is given as its XML.
class KDNTestEmbeddedNode : public KDNStubNodeAttributes {
  // Declares the CATIA metaclass data for the class. CATImplementClass below supplies its
  // definition, so the two macros have to stay together.
  CATDeclareClass;

 public:
  // Builds the node and hands it back held by a smart pointer, so a test never deletes it. With
  // iFailSetXmlElement true the node refuses every element, which lets a test drive the failing
  // branch of an object attribute's binding.
  static CATBaseUnknown_var Make(bool iFailSetXmlElement = false) {
    KDNTestEmbeddedNode* pNode = new KDNTestEmbeddedNode();
    pNode->m_bFailSetXmlElement = iFailSetXmlElement;
    return kdn_test::Hold<CATBaseUnknown_var>(pNode);
  }

  // Null until SetXmlElement has accepted an element. The binding test compares it with the
  // embedded element to see that the very same DOM node arrived.
  CATIDOMElement_var m_spIDOMElement;
  bool m_bFailSetXmlElement = false;

  // The refusal is tested before the member is assigned, so a refusing node answers E_FAIL and
  // keeps m_spIDOMElement null.
  HRESULT SetXmlElement(const CATBaseUnknown_var& spXmlElement) override {
  const CATIDOMElement_var spIDOMElement(spXmlElement);
    if (m_bFailSetXmlElement) return E_FAIL;
    m_spIDOMElement = spIDOMElement;
    return S_OK;
  }
  // The other methods answer E_NOTIMPL (KDNStubNodeAttributes).
};

CATImplementClass(KDNTestEmbeddedNode, Implementation, CATBaseUnknown, CATNull);
// Ties the interface to the class, so converting a handle on this node to KDNINodeAttributes_var
// succeeds. With BOA the interface pointer is the object itself and not a separate tie object,
// which the static_cast in the binding test depends on.
CATImplementBOA(KDNINodeAttributes, KDNTestEmbeddedNode);

namespace {

// ---- values through every kind ----

enum class Kind { String, SimpleList, SimpleListAt, NameValue, Table };

// Gives the label for SCOPED_TRACE, so a failure inside the loops over kinds and values says which
// kind was being tried.
const char* KindName(Kind iKind) {
  switch (iKind) {
    case Kind::String: return "string";
    case Kind::SimpleList: return "simple list, all values";
    case Kind::SimpleListAt: return "simple list, one value";
    case Kind::NameValue: return "name-value list";
    case Kind::Table: return "table";
  }
  // Reached only for a value outside the enumeration; it keeps every path returning a string.
  return "?";
}

// A fresh attribute element of the kind, holding one value "old".
CATIDOMElement_var FreshAttribute(Kind iKind) {
  // The two simple-list kinds start from the same XML and differ only in how Store and Read reach
  // the value: the whole list at once, or one position. The table cell carries row 0, so it is the
  // cell at column 0, row 0.
  switch (iKind) {
    case Kind::String: return ParseRoot("<a name=\"s\">old</a>");
    case Kind::SimpleList:
    case Kind::SimpleListAt: return ParseRoot("<a name=\"l\" type=\"GenericSimpleList\"><v>old</v></a>");
    case Kind::NameValue: return ParseRoot("<a name=\"n\" type=\"GenericNameValueList\"><v name=\"x\">old</v></a>");
    case Kind::Table: return ParseRoot("<a name=\"t\" type=\"GenericTable\"><v row=\"0\">old</v></a>");
  }
  // A value outside the enumeration yields a null element, over which an attribute is invalid and
  // its checked operations fail.
  return CATIDOMElement_var();
}

// Stores the value through the kind; the name-value list files it under the
// entry name "n:" followed by the value.
std::string Store(Kind iKind, const CATIDOMElement_var& spElement, const CATUnicodeString& usValue) {
  // Every case builds its own attribute object over the element, and Read does the same later. The
  // value can therefore pass from Store to Read only through the DOM, not through anything an
  // attribute object might remember.
  switch (iKind) {
    case Kind::String: {
      KDNStringAttr Attr(&spElement);
      return Outcome(Attr.SetValue(usValue));
    }
    case Kind::SimpleList: {
      KDNSimpleListAttr Attr(&spElement);
      CATListValCATUnicodeString Values;
      // A second entry goes in front, so the value under test lands at position 2. Read then
      // checks both the size and this neighbour, which catches a value that was split, merged or
      // dropped.
      Values.Append("first");
      Values.Append(usValue);
      return Outcome(Attr.SetValues(Values));
    }
    case Kind::SimpleListAt: {
      KDNSimpleListAttr Attr(&spElement);
      // List positions count from 1, so this overwrites the existing "old" and adds no element.
      return Outcome(Attr.SetValue(1, usValue));
    }
    case Kind::NameValue: {
      KDNNameValueListAttr Attr(&spElement);
      // The prefix keeps the entry name non-empty when the value is the empty string. It also
      // sends the special characters through the name attribute, so "<" is filed under "n:<" and
      // both the name and the text have to survive.
      return Outcome(Attr.SetNvValue(CATUnicodeString("n:") + usValue, usValue));
    }
    case Kind::Table: {
      KDNTableAttr Attr(&spElement);
      // Table cells count from 0, column first and then row, unlike the list positions that start
      // at 1.
      return Outcome(Attr.SetValue(0, 0, usValue));
    }
  }
  return "?";
}

// Reads the value back through the kind (as Store filed it).
std::string Read(Kind iKind, const CATIDOMElement_var& spElement, const CATUnicodeString& usValue) {
  // A marker that none of the tested values equals. If a getter succeeds without filling the text,
  // or the list check below does not hold, the comparison in the test shows "<unread>".
  CATUnicodeString usRead("<unread>");
  HRESULT hr = E_FAIL;
  switch (iKind) {
    case Kind::String: {
      KDNStringAttr Attr(&spElement);
      hr = Attr.GetValue(&usRead);
      break;
    }
    case Kind::SimpleList: {
      KDNSimpleListAttr Attr(&spElement);
      CATListValCATUnicodeString Values;
      hr = Attr.GetValues(&Values);
      // The value is taken only when the list holds exactly the two entries Store wrote, with the
      // neighbour unchanged. Otherwise the marker stays and the test fails, even though hr is a
      // success.
      if (SUCCEEDED(hr) && Values.Size() == 2 && Values[1] == "first") usRead = Values[2];
      break;
    }
    case Kind::SimpleListAt: {
      KDNSimpleListAttr Attr(&spElement);
      hr = Attr.GetValue(1, &usRead);
      break;
    }
    case Kind::NameValue: {
      KDNNameValueListAttr Attr(&spElement);
      hr = Attr.GetNvValue(CATUnicodeString("n:") + usValue, &usRead);
      break;
    }
    case Kind::Table: {
      KDNTableAttr Attr(&spElement);
      hr = Attr.GetValue(0, 0, &usRead);
      break;
    }
  }
  // A failure comes back as its outcome text in place of the value, so the mismatch printed by the
  // test names the cause.
  if (FAILED(hr)) return Outcome(hr);
  return usRead.ConvertToStdString();
}

// A value set and read back through the same kind comes back unchanged, both
// from the element and from what the server is sent (the element written and
// parsed again): text is escaped exactly once and decoded exactly once.
TEST(KDNNodeAttrValues, SetAndGetPerKindKeepTheValue) {
  // The values include text that already looks escaped, markup characters, the CDATA end mark,
  // non-ASCII letters, the empty string and repeated blanks. For example "&amp;" has to stand in
  // the XML as "&amp;amp;"; written without escaping it would be read back as "&".
  const char* const values[] = {"plain",      "&amp;",     "&lt;",          "<",       "R&D <x> \"q\" 'a'",
                                "a]]>b",      "Grüße – 日本", "&amp;lt;",      "",        "  two  blanks  ",
                                "&#38;",      "x&y;"};
  const Kind kinds[] = {Kind::String, Kind::SimpleList, Kind::SimpleListAt, Kind::NameValue, Kind::Table};
  for (Kind kind : kinds) {
    for (const char* value : values) {
      SCOPED_TRACE(std::string(KindName(kind)) + " <- '" + value + "'");
      // A new element for each value, so the entries that the name-value kind appends do not pile
      // up from one value to the next.
      CATIDOMElement_var spElement = FreshAttribute(kind);
      ASSERT_EQ(Store(kind, spElement, value), "ok");
      EXPECT_EQ(Read(kind, spElement, value), value);
      // Writing and parsing again is what brings out an escaping error. A text node can hold "<"
      // unescaped and still read back correctly from the DOM, while the written form would no
      // longer parse to the same value.
      CATIDOMElement_var spSent = ParseRoot(kdn_test::XmlOf(spElement).c_str());
      EXPECT_EQ(Read(kind, spSent, value), value) << kdn_test::XmlOf(spElement);
    }
  }
}

// Ordinary values reach the server exactly as written, and a text the server
// sent escaped is read with its characters.
TEST(KDNNodeAttrValues, ServerTextIsDecodedOnceForEveryKind) {
  CATIDOMElement_var spObject = ParseRoot(
      "<o><a name=\"s\">R&amp;D &lt;1&gt; &amp;amp;</a>"
      "<a name=\"l\" type=\"GenericSimpleList\"><v>R&amp;D &lt;1&gt; &amp;amp;</v></a>"
      "<a name=\"n\" type=\"GenericNameValueList\"><v name=\"a&amp;b\">R&amp;D &lt;1&gt; &amp;amp;</v></a>"
      "<a name=\"t\" type=\"GenericTable\"><v row=\"0\">R&amp;D &lt;1&gt; &amp;amp;</v></a></o>");
  // The source text ends in "&amp;amp;", which one decoding turns into "&amp;". A second decoding
  // would give a bare "&", so this ending tells one pass from two.
  const std::string expected = "R&D <1> &amp;";
  // Takes the first "a" below the object, the string attribute; the list, name-value and table
  // attributes are picked from the selection further down.
  CATIDOMElement_var spString = kdn_test::Descendant(spObject, "a");
  CATUnicodeString usValue;
  ASSERT_EQ(Outcome(KDNStringAttr(&spString).GetValue(&usValue)), "ok");
  EXPECT_EQ(usValue.ConvertToStdString(), expected);

  CATListValCATBaseUnknown_var Attrs;
  // Empty attribute name and value mean no filter, so all four "a" children are selected in
  // document order.
  ASSERT_EQ(Outcome(KDNXmlUtil::GetElements(spObject, "a", "", "", &Attrs)), "ok");
  ASSERT_EQ(Attrs.Size(), 4);
  // The collection counts from 1. Attrs[1] is the string attribute already read above, so the
  // other three kinds start at 2.
  CATIDOMElement_var spList(Attrs[2]), spNv(Attrs[3]), spTable(Attrs[4]);
  ASSERT_EQ(Outcome(KDNSimpleListAttr(&spList).GetValue(1, &usValue)), "ok");
  EXPECT_EQ(usValue.ConvertToStdString(), expected);
  KDNNameValueListAttr Nv(&spNv);
  // The name is asked for in decoded form: the parser has turned "a&amp;b" into "a&b", and
  // GetNvNames below reports it in that form too.
  ASSERT_EQ(Outcome(Nv.GetNvValue("a&b", &usValue)), "ok");
  EXPECT_EQ(usValue.ConvertToStdString(), expected);
  CATListValCATUnicodeString Names;
  ASSERT_EQ(Outcome(Nv.GetNvNames(&Names)), "ok");
  EXPECT_EQ(kdn_test::Strings(Names), std::vector<std::string>{"a&b"});
  KDNTableAttr Table(&spTable);
  ASSERT_EQ(Outcome(Table.GetValue(0, 0, &usValue)), "ok");
  EXPECT_EQ(usValue.ConvertToStdString(), expected);

  // What the server is sent for ordinary values stays as it was.
  KDNSimpleListAttr List(&spList);
  // Both setters replace whatever was there, so the escaped texts read above are gone from the XML
  // compared below.
  ASSERT_EQ(Outcome(List.SetValues(ListOf({"one", "two"}))), "ok");
  ASSERT_EQ(Outcome(Nv.SetNamesAndValues(ListOf({"Weight"}), ListOf({"12.5"}))), "ok");
  EXPECT_EQ(kdn_test::XmlOf(spList), "<a name=\"l\" type=\"GenericSimpleList\"><v>one</v><v>two</v></a>");
  EXPECT_EQ(kdn_test::XmlOf(spNv), "<a name=\"n\" type=\"GenericNameValueList\"><v name=\"Weight\">12.5</v></a>");
}

// The list kinds store values (and entry names) without control characters;
// the string and table kinds keep tabs and line feeds.
TEST(KDNNodeAttrValues, ControlCharactersPerKind) {
  struct Case {
    Kind kind;
    const char* expected;
  };
  // The same five characters go in for every kind. The string and table kinds give all five back,
  // while the three list forms drop the tab and the line feed and leave "abc".
  const Case cases[] = {{Kind::String, "a\tb\nc"},
                        {Kind::Table, "a\tb\nc"},
                        {Kind::SimpleList, "abc"},
                        {Kind::SimpleListAt, "abc"},
                        {Kind::NameValue, "abc"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(KindName(c.kind));
    CATIDOMElement_var spElement = FreshAttribute(c.kind);
    // For the name-value kind the control characters are in the entry name as well, since Store
    // builds the name from the value.
    ASSERT_EQ(Store(c.kind, spElement, "a\tb\nc"), "ok");
    // The name-value entry is found by the name given when it was stored.
    EXPECT_EQ(Read(c.kind, spElement, "a\tb\nc"), c.expected);
  }
}

// ---- the base class ----

TEST(KDNNodeAttrBase, InvalidAttributeFailsEveryCheckedOperation) {
  // A null element handle is enough to make an attribute invalid: construction itself reports
  // nothing, and the failure shows only through IsValid and the later calls.
  CATIDOMElement_var spNone;
  KDNStringAttr String(&spNone);
  KDNSimpleListAttr List(&spNone);
  KDNTableAttr Table(&spNone);
  KDNNameValueListAttr Nv(&spNone);
  EXPECT_FALSE(String.IsValid());
  EXPECT_EQ(String.GetType(), KDN_NODE_ATTR_TYPE_UNDEFINED);
  EXPECT_EQ(List.GetType(), KDN_NODE_ATTR_TYPE_UNDEFINED);

  // The outputs start with values that no getter would plausibly produce, so the checks after the
  // calls can tell an untouched output from one that was reset.
  CATUnicodeString usText("kept");
  int iCount = -7;
  unsigned char bFlag = 9;
  CATIDOMElement_var spOut;
  CATListValCATUnicodeString Values;
  // Every checked operation is expected to stop at the same condition, whatever its other
  // arguments are; Table.GetValue, for instance, fails here and not on its column or row.
  const std::string invalid = kdn_test::kAssertionFailed + "m_bIsValid";
  EXPECT_EQ(Outcome(String.GetValue(&usText)), invalid);
  EXPECT_EQ(Outcome(String.SetValue("x")), invalid);
  EXPECT_EQ(Outcome(String.GetName(&usText)), invalid);
  EXPECT_EQ(Outcome(String.GetXmlElement(&spOut)), invalid);
  EXPECT_EQ(Outcome(String.WriteXmlToString(&usText, 0)), invalid);
  EXPECT_EQ(Outcome(String.IsObjectReference(&bFlag)), invalid);
  EXPECT_EQ(Outcome(List.GetSize(&iCount)), invalid);
  EXPECT_EQ(Outcome(List.GetValues(&Values)), invalid);
  EXPECT_EQ(Outcome(Table.GetNumberOfColumns(&iCount)), invalid);
  EXPECT_EQ(Outcome(Table.GetValue(0, 0, &usText)), invalid);
  EXPECT_EQ(Outcome(Nv.GetNvValue("a", &usText)), invalid);
  EXPECT_EQ(usText, "kept");
  EXPECT_EQ(iCount, -7);
  EXPECT_EQ(String.ToString(), "");
  // ToString has no result code to report with. The simple list answers a visible marker, while
  // the string and name-value kinds answer an empty text.
  EXPECT_EQ(List.ToString(), "<invalid>");
  EXPECT_EQ(Nv.ToString(), "");
  // An invalid attribute has no name to compare, so it is not equal even to itself. Code that
  // searches for an attribute by equality will never match an invalid one.
  EXPECT_EQ(String == String, 0);
  EXPECT_EQ(String != String, 1);
}

// Three attributes are set against each other: two share a name but differ in kind and value, and
// two share a value but differ in name. That shows which of these properties equality looks at.
TEST(KDNNodeAttrBase, NameHashKindAndEquality) {
  CATIDOMElement_var spObject = ParseRoot(
      "<o><a name=\"abc\">1</a><a name=\"abc\" type=\"GenericSimpleList\"><v>2</v></a><a name=\"abd\">1</a></o>");
  CATListValCATBaseUnknown_var Attrs;
  ASSERT_EQ(Outcome(KDNXmlUtil::GetElements(spObject, "a", "", "", &Attrs)), "ok");
  CATIDOMElement_var sp1(Attrs[1]), sp2(Attrs[2]), sp3(Attrs[3]);
  KDNStringAttr String(&sp1);
  KDNSimpleListAttr List(&sp2);
  KDNStringAttr Other(&sp3);

  CATUnicodeString usName;
  ASSERT_EQ(Outcome(String.GetName(&usName)), "ok");
  EXPECT_EQ(usName, "abc");
  // Pins the exact hash of "abc". A change to the hash function shows up here even if equal names
  // would still hash alike.
  EXPECT_EQ(String.GetHashKey(), 807794786u);
  EXPECT_EQ(String.GetType(), KDN_NODE_ATTR_TYPE_STRING);
  EXPECT_EQ(List.GetType(), KDN_NODE_ATTR_TYPE_SIMPLE_LIST);
  // Same name: equal whatever the kinds and values.
  EXPECT_EQ(String == List, 1);
  // Both attributes hold the text "1", so only the names "abc" and "abd" can make them differ.
  EXPECT_EQ(String != Other, 1);
  EXPECT_EQ(String.ToString(), "1");
  EXPECT_EQ(List.ToString(), "2");

  CATIDOMElement_var spSame;
  ASSERT_EQ(Outcome(String.GetXmlElement(&spSame)), "ok");
  // The attribute hands out the node it was built over and not a copy, so changes made through the
  // returned element are changes to the attribute.
  EXPECT_TRUE(spSame == sp1);
}

// An attribute object is a view on its element. Copying duplicates the view, so a write through
// one copy is read through the other.
TEST(KDNNodeAttrBase, CopiesViewTheSameElement) {
  CATIDOMElement_var spElement = ParseRoot("<a name=\"s\">one</a>");
  KDNStringAttr First(&spElement);
  // Copied before the write below. If the copy held its own value, it would still answer "one".
  KDNStringAttr Copy(First);
  ASSERT_EQ(Outcome(First.SetValue("two")), "ok");
  CATUnicodeString usValue;
  ASSERT_EQ(Outcome(Copy.GetValue(&usValue)), "ok");
  EXPECT_EQ(usValue, "two");
  EXPECT_EQ(First == Copy, 1);

  CATIDOMElement_var spOther = ParseRoot("<a name=\"t\" type=\"GenericTable\"><v row=\"0\">c</v></a>");
  KDNTableAttr Table(&spOther);
  int iColumns = 0;
  // Asking for the count first means the table has already worked on its element when it is
  // assigned, so the assignment is tried from a used object and not only from a new one.
  ASSERT_EQ(Outcome(Table.GetNumberOfColumns(&iColumns)), "ok");
  // Starts out over the string element, which has no cells. Reading "c" after the assignment shows
  // that the target moved to the other element and kept nothing of its old one.
  KDNTableAttr TableCopy(&spElement);
  TableCopy = Table;
  ASSERT_EQ(Outcome(TableCopy.GetValue(0, 0, &usValue)), "ok");
  EXPECT_EQ(usValue, "c");
}

TEST(KDNNodeAttrBase, WriteXmlToStringWithAndWithoutDeclaration) {
  // The sibling "x" is there to show that only the attribute's own element is written, and the
  // escaped "&" that the text is escaped again on output.
  CATIDOMElement_var spObject = ParseRoot("<o><a name=\"s\" class=\"P\">v &amp; w</a><a name=\"x\"/></o>");
  CATIDOMElement_var spElement = kdn_test::Descendant(spObject, "a");
  KDNStringAttr Attr(&spElement);
  CATUnicodeString usPlain, usDeclared;
  ASSERT_EQ(Outcome(Attr.WriteXmlToString(&usPlain, 0)), "ok");
  ASSERT_EQ(Outcome(Attr.WriteXmlToString(&usDeclared, 1)), "ok");
  EXPECT_EQ(usPlain.ConvertToStdString(), "<a name=\"s\" class=\"P\">v &amp; w</a>");
  // The last argument only puts the declaration and a line feed in front; the element text after
  // it is identical to the plain form.
  EXPECT_EQ(usDeclared.ConvertToStdString(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + usPlain.ConvertToStdString());
}

// ---- string attributes ----

TEST(KDNStringAttr, MissingTextIsEmptyAndSetValueAddsOrReplacesIt) {
  struct Case {
    const char* xml;
    const char* read;
    const char* written;
  };
  // Without a text child, SetValue appends one after any existing children. With one, it replaces
  // that text and leaves the comment before it in place. A CDATA section stays a CDATA section, so
  // its "<old>" is read with the brackets and needs no escaping.
  const Case cases[] = {
      {"<a name=\"s\"/>", "", "<a name=\"s\">new</a>"},
      {"<a name=\"s\"><x/></a>", "", "<a name=\"s\"><x/>new</a>"},
      {"<a name=\"s\"><!--c-->old</a>", "old", "<a name=\"s\"><!--c-->new</a>"},
      {"<a name=\"s\"><![CDATA[<old>]]></a>", "<old>", "<a name=\"s\"><![CDATA[new]]></a>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    CATIDOMElement_var spElement = ParseRoot(c.xml);
    KDNStringAttr Attr(&spElement);
    // The marker shows that an element without text succeeds with an empty value; the output is
    // overwritten and not left as it was.
    CATUnicodeString usValue("unread");
    ASSERT_EQ(Outcome(Attr.GetValue(&usValue)), "ok");
    EXPECT_EQ(usValue.ConvertToStdString(), c.read);
    ASSERT_EQ(Outcome(Attr.SetValue("new")), "ok");
    EXPECT_EQ(kdn_test::XmlOf(spElement), c.written);
  }
}

// Fixture for tests that look up PDM nodes. The fake container is filled through static calls and
// so outlives a single test.
class KDNStringAttrReference : public KDNTraceTest {
 protected:
  // Empties the container so a node added by one test is not found by the next, then lets the
  // trace fixture do its own clean-up.
  void TearDown() override {
    KDNFakePdmNodeCont::Clear();
    KDNTraceTest::TearDown();
  }
};

TEST_F(KDNStringAttrReference, ClassAndObidMakeAReferenceLookedUpByKey) {
  // Only K1 is known to the container. K2 in the cases below is a well-formed reference whose
  // target does not exist.
  KDNFakePdmNodeCont::AddNode("K1", KDNFakePdmObjNode::Make("Bracket A", "K1"));
  struct Case {
    const char* xml;
    bool askExistence;
    const char* outcome;
    int isRef;
    int exists;  // -1: left untouched
    bool node;
  };
  // A reference needs both a non-empty class and an obid. A missing target is no error: the call
  // succeeds with isRef 1 and exists 0. When existence is not asked for, no node comes back even
  // though a node handle was passed, and when the attribute is no reference, the existence flag is
  // left alone.
  const Case cases[] = {
      {"<a name=\"r\" class=\"Part\" obid=\"K1\"/>", true, "ok", 1, 1, true},
      {"<a name=\"r\" class=\"Part\" obid=\"K2\"/>", true, "ok", 1, 0, false},
      {"<a name=\"r\" class=\"Part\" obid=\"K1\"/>", false, "ok", 1, -1, false},
      {"<a name=\"r\" class=\"Part\"/>", true, "ok", 0, -1, false},
      {"<a name=\"r\" obid=\"K1\"/>", true, "ok", 0, -1, false},
      {"<a name=\"r\" class=\"\" obid=\"K1\"/>", true, "ok", 0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xml) + (c.askExistence ? " (existence asked)" : ""));
    CATIDOMElement_var spElement = ParseRoot(c.xml);
    KDNStringAttr Attr(&spElement);
    // 7 is neither true nor false as the method reports them, so a flag that still holds 7 was not
    // written.
    unsigned char bIsRef = 7, bExists = 7;
    // A new null handle for each case; one shared across the cases would still hold the node found
    // by the first.
    KDNIPdmObjNode_var spNode;
    HRESULT hr = c.askExistence ? Attr.IsObjectReference(&bIsRef, &bExists, &spNode)
                                : Attr.IsObjectReference(&bIsRef, nullptr, &spNode);
    EXPECT_EQ(Outcome(hr), c.outcome);
    EXPECT_EQ(bIsRef, c.isRef);
    EXPECT_EQ(bExists, c.exists < 0 ? 7 : c.exists);
    EXPECT_EQ(!!spNode, c.node);
  }

  // No look-up without both attributes, even when the look-up would fail.
  KDNFakePdmNodeCont::s_bFailLookUp = true;
  CATIDOMElement_var spHalf = ParseRoot("<a name=\"r\" class=\"Part\"/>");
  unsigned char bIsRef = 7, bExists = 7;
  // With look-ups set to fail, "ok" can only mean that none was made for the half reference.
  EXPECT_EQ(Outcome(KDNStringAttr(&spHalf).IsObjectReference(&bIsRef, &bExists)), "ok");
  EXPECT_EQ(bIsRef, 0);
  // A failed look-up fails the call with the reference already told.
  CATIDOMElement_var spRef = ParseRoot("<a name=\"r\" class=\"Part\" obid=\"K1\"/>");
  // The reference flag is set before the look-up, so it holds 1 although the call fails. The
  // existence flag goes from 7 to 0, so a caller that ignores the result does not read a stale
  // "exists".
  EXPECT_EQ(Outcome(KDNStringAttr(&spRef).IsObjectReference(&bIsRef, &bExists)),
            "HResultFailedERR_1001 spIPdmNodeCont->GetPdmNodeByKey");
  EXPECT_EQ(bIsRef, 1);
  EXPECT_EQ(bExists, 0);
  // The reference flag is the one output that has to be supplied; the existence pointer and the
  // node handle may be left out.
  EXPECT_EQ(Outcome(KDNStringAttr(&spRef).IsObjectReference(nullptr)),
            kdn_test::kAssertionFailed + "pbIsObjRef != NULL");
}

TEST_F(KDNStringAttrReference, TraceLinesOfTheLookUp) {
  KDNFakePdmNodeCont::AddNode("K1", KDNFakePdmObjNode::Make("Bracket A", "K1"));
  // Tracing starts after the node has been added, so the output compared below covers the two
  // look-ups.
  StartTracing("ON");
  CATIDOMElement_var spFound = ParseRoot("<a name=\"ref\" class=\"Part\" obid=\"K1\"/>");
  CATIDOMElement_var spMissing = ParseRoot("<a name=\"ref\" class=\"Part\" obid=\"K9\"/>");
  unsigned char bIsRef = 0, bExists = 0;
  KDNIPdmObjNode_var spNode;
  ASSERT_EQ(Outcome(KDNStringAttr(&spFound).IsObjectReference(&bIsRef, &bExists, &spNode)), "ok");
  ASSERT_EQ(Outcome(KDNStringAttr(&spMissing).IsObjectReference(&bIsRef, &bExists, &spNode)), "ok");
  // The exact text and order are pinned. A found node is reported by its name "Bracket A" and not
  // by its key. A missing one gives two lines, since the null result also counts as not being an
  // object node.
  EXPECT_EQ(Output(),
            "KDNStringAttr::IsObjectReference -> 'ref' -> 'Part'/'K1'\n"
            "KDNStringAttr::IsObjectReference -> PDM node exists:'Bracket A'\n"
            "KDNStringAttr::IsObjectReference -> 'ref' -> 'Part'/'K9'\n"
            "KDNStringAttr::IsObjectReference -> PDM node does not exist\n"
            "KDNStringAttr::IsObjectReference -> PDM node is not an object node\n");
}

// ---- simple lists ----

TEST(KDNSimpleListAttr, IndexBoundsAndSize) {
  // The "x" element between the two values shows that size and positions count only "v" elements:
  // position 2 is the third child.
  CATIDOMElement_var spElement = ParseRoot("<a name=\"l\" type=\"GenericSimpleList\"><v>a</v><x/><v>b</v></a>");
  KDNSimpleListAttr Attr(&spElement);
  int iSize = 0;
  ASSERT_EQ(Outcome(Attr.GetSize(&iSize)), "ok");
  EXPECT_EQ(iSize, 2);
  struct Case {
    int index;
    const char* outcome;
  };
  // Valid positions run from 1 to the size, here 1 to 2. 3 is the first one past the end, and the
  // lower bound is checked before the upper.
  const Case cases[] = {{0, "Index >= 1"}, {-1, "Index >= 1"}, {3, "Index <= ValueNodes.Size()"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    CATUnicodeString usValue("kept");
    EXPECT_EQ(Outcome(Attr.GetValue(c.index, &usValue)), kdn_test::kAssertionFailed + c.outcome);
    // Setting has the same bounds as reading, so SetValue cannot lengthen the list; only SetValues
    // changes the number of entries.
    EXPECT_EQ(Outcome(Attr.SetValue(c.index, "x")), kdn_test::kAssertionFailed + c.outcome);
    EXPECT_EQ(usValue, "kept");
  }
  CATUnicodeString usValue;
  ASSERT_EQ(Outcome(Attr.SetValue(2, "B")), "ok");
  ASSERT_EQ(Outcome(Attr.GetValue(2, &usValue)), "ok");
  EXPECT_EQ(usValue, "B");
  EXPECT_EQ(kdn_test::XmlOf(spElement), "<a name=\"l\" type=\"GenericSimpleList\"><v>a</v><x/><v>B</v></a>");

  // An empty list leaves no value element (other children stay).
  ASSERT_EQ(Outcome(Attr.SetValues(CATListValCATUnicodeString())), "ok");
  ASSERT_EQ(Outcome(Attr.GetSize(&iSize)), "ok");
  EXPECT_EQ(iSize, 0);
  CATListValCATUnicodeString Values;
  // A leftover entry in the output list has to vanish: GetValues replaces the content of the list
  // and does not append to it.
  Values.Append("stale");
  ASSERT_EQ(Outcome(Attr.GetValues(&Values)), "ok");
  EXPECT_EQ(Values.Size(), 0);
  ASSERT_EQ(Outcome(Attr.SetValues(ListOf({"", "z"}))), "ok");
  // An empty string still makes an entry, written as an empty "v", so positions are kept. The new
  // values follow the "x" that outlived the emptying.
  EXPECT_EQ(kdn_test::XmlOf(spElement), "<a name=\"l\" type=\"GenericSimpleList\"><x/><v/><v>z</v></a>");
}

TEST(KDNSimpleListAttr, ToStringJoinsPerMode) {
  struct Case {
    std::vector<std::string> values;
    const char* withBlanks;
    const char* joined;
  };
  // An empty value adds nothing, and a non-empty value after the first position brings one blank
  // before it. So "a", "", "c" gives "a c" with a single blank, while "", "b" gives " b" because
  // "b" stands at the second position.
  const Case cases[] = {{{"a", "", "c"}, "a c", "ac"},
                        {{"", "b"}, " b", "b"},
                        {{"x"}, "x", "x"},
                        {{}, "", ""},
                        {{"a b", "c"}, "a b c", "a bc"}};
  for (const Case& c : cases) {
    CATIDOMElement_var spElement = ParseRoot("<a name=\"l\" type=\"GenericSimpleList\"/>");
    KDNSimpleListAttr Attr(&spElement);
    ASSERT_EQ(Outcome(Attr.SetValues(ListOf(c.values))), "ok");
    EXPECT_EQ(Attr.ToString().ConvertToStdString(), c.withBlanks);
    EXPECT_EQ(Attr.ToString(KDN_TO_STRING_DEFAULT).ConvertToStdString(), c.withBlanks);
    EXPECT_EQ(Attr.ToString(KDN_TO_STRING_NO_SEPARATOR).ConvertToStdString(), c.joined);
    // A mode outside the named ones joins as the default does, with blanks.
    EXPECT_EQ(Attr.ToString(static_cast<KDNToString>(5)).ConvertToStdString(), c.withBlanks);
  }
}

// ---- name-value lists ----

TEST(KDNNameValueListAttr, EntriesAreFoundReplacedAndAppendedByName) {
  // The entries include an empty name, a name held twice and an extra XML attribute, the cases
  // where finding an entry by name is least obvious.
  CATIDOMElement_var spElement = ParseRoot(
      "<a name=\"n\" type=\"GenericNameValueList\">"
      "<v name=\"A\" unit=\"mm\">1</v><v name=\"\">empty</v><v name=\"D\">d1</v><v name=\"D\">d2</v></a>");
  KDNNameValueListAttr Attr(&spElement);
  CATUnicodeString usValue;
  // The empty name is looked up as a real name. In KDNXmlUtil::GetElements an empty value means
  // any value, and such a selection would have returned the first entry with its "1".
  ASSERT_EQ(Outcome(Attr.GetNvValue("", &usValue)), "ok");
  EXPECT_EQ(usValue, "empty");
  // With a name held twice, reading takes the first entry in document order.
  ASSERT_EQ(Outcome(Attr.GetNvValue("D", &usValue)), "ok");
  EXPECT_EQ(usValue, "d1");
  usValue = "kept";
  // Reading an unknown name is a failure that names the search step, and the output keeps its old
  // text. NvValueIsDefined below answers the same question with success and a 0.
  EXPECT_EQ(Outcome(Attr.GetNvValue("Z", &usValue)), "HResultFailedERR_1001 GetNvEntryXmlElement");
  EXPECT_EQ(usValue, "kept");

  unsigned char bDefined = 7;
  ASSERT_EQ(Outcome(Attr.NvValueIsDefined("Z", &bDefined)), "ok");
  EXPECT_EQ(bDefined, 0);
  ASSERT_EQ(Outcome(Attr.NvValueIsDefined("A", &bDefined)), "ok");
  EXPECT_EQ(bDefined, 1);

  ASSERT_EQ(Outcome(Attr.GetNvEntryXmlAttrVal("A", "unit", &usValue)), "ok");
  EXPECT_EQ(usValue, "mm");
  usValue = "kept";
  // The entry exists but lacks the XML attribute, which gives a plain failure without error text.
  // A missing entry, tested next, fails with the search step named, so a caller can tell the two
  // apart.
  EXPECT_EQ(Outcome(Attr.GetNvEntryXmlAttrVal("A", "scale", &usValue)), "fail");
  EXPECT_EQ(usValue, "kept");
  EXPECT_EQ(Outcome(Attr.GetNvEntryXmlAttrVal("Z", "unit", &usValue)),
            "HResultFailedERR_1001 GetNvEntryXmlElement");

  // Replace one, append one, refuse a name held twice.
  const std::string before = kdn_test::XmlOf(spElement);
  // Writing is stricter than reading: it would be unclear which of the two "D" entries to change,
  // so the call is refused before anything is touched.
  EXPECT_EQ(Outcome(Attr.SetNvValue("D", "x")), kdn_test::kAssertionFailed + "NameValueNodes.Size() <= 1");
  EXPECT_EQ(kdn_test::XmlOf(spElement), before);
  // Replacing changes only the text. The entry keeps its place and its "unit" attribute, as the
  // written XML below shows.
  ASSERT_EQ(Outcome(Attr.SetNvValue("A", "2")), "ok");
  // An unknown name is appended as a new last entry, and both its name and its text are escaped in
  // the XML.
  ASSERT_EQ(Outcome(Attr.SetNvValue("B&C", "<3>")), "ok");
  CATListValCATUnicodeString Names, Values;
  ASSERT_EQ(Outcome(Attr.GetNamesAndValues(&Names, &Values)), "ok");
  EXPECT_EQ(kdn_test::Strings(Names), (std::vector<std::string>{"A", "", "D", "D", "B&C"}));
  EXPECT_EQ(kdn_test::Strings(Values), (std::vector<std::string>{"2", "empty", "d1", "d2", "<3>"}));
  EXPECT_EQ(kdn_test::XmlOf(spElement),
            "<a name=\"n\" type=\"GenericNameValueList\"><v name=\"A\" unit=\"mm\">2</v><v name=\"\">empty</v>"
            "<v name=\"D\">d1</v><v name=\"D\">d2</v><v name=\"B&amp;C\">&lt;3&gt;</v></a>");
}

// The entries handed over as bytes are those GetEntries reads, in order;
// whether a name is held answers as a look over those names does; a
// receiver's failure ends the pass with its result.
TEST(KDNNameValueListAttr, EntryTextsAndNamesHeldAreWhatTheEntriesRead) {
  // Holds a name without text, an escaped name, a name and a CDATA text with multi-byte
  // characters, a foreign "w" element and a "v" without a name. GetEntries and GetEntryTexts have
  // to treat each of them alike.
  CATIDOMElement_var spElement = ParseRoot(
      "<a name=\"n\" type=\"GenericNameValueList\">"
      "<v name=\"A\" unit=\"mm\">1</v><v name=\"\">empty</v><v name=\"D\">d1</v><v name=\"D\"/>"
      "<v name=\"B&amp;C\">&lt;3&gt;</v><v name=\"Gr\xC3\xBC\xC3\x9F" "e\"><![CDATA[\xC3\xA4 <x>]]></v>"
      "<w name=\"W\">not an entry</w><v>no name</v></a>");
  KDNNameValueListAttr Attr(&spElement);
  std::vector<std::pair<CATUnicodeString, CATUnicodeString>> Entries;
  ASSERT_EQ(Outcome(Attr.GetEntries(&Entries)), "ok");
  struct Texts : KDNNameValueListAttr::EntryTextReceiver {
    std::vector<std::pair<std::string, std::string>> Read;
    // Higher than the number of entries, so the first pass runs to its end; the second pass lowers
    // it to 2.
    size_t uFailAt = 100;
    // Name and value arrive as pointers with byte counts. The copy is made by length and does not
    // look for a terminating zero.
    HRESULT TakeText(const char* pcName, size_t uNameBytes, const char* pcValue, size_t uValueBytes) override {
      // Checked before the entry is stored. With uFailAt 2, the first two calls store an entry and
      // the third one answers E_ABORT, which leaves exactly two in Read.
      if (Read.size() == uFailAt) return E_ABORT;
      Read.emplace_back(std::string(pcName, uNameBytes), std::string(pcValue, uValueBytes));
      return S_OK;
    }
  } Receiver;
  ASSERT_EQ(Outcome(Attr.GetEntryTexts(Receiver)), "ok");
  ASSERT_EQ(Receiver.Read.size(), Entries.size());
  for (size_t i = 0; i < Entries.size(); i++) {
    EXPECT_EQ(Receiver.Read[i].first, Entries[i].first.ConvertToStdString()) << i;
    EXPECT_EQ(Receiver.Read[i].second, Entries[i].second.ConvertToStdString()) << i;
  }
  Receiver.Read.clear();
  Receiver.uFailAt = 2;
  // Compared as a raw HRESULT, because the receiver's own code has to come through and not be
  // replaced by another failure.
  EXPECT_EQ(Attr.GetEntryTexts(Receiver), E_ABORT);
  EXPECT_EQ(Receiver.Read.size(), 2u);

  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows; unsplit, "\x9Fe" would be read as one escape.
  const char kUmlautName[] = "Gr\xC3\xBC\xC3\x9F" "e";
  // Besides the held names there are near misses: the undecoded spelling "B&amp;C", the name on
  // the foreign "w" element, "a" in the wrong case, and "DD", which only begins like a held name.
  const char* const Names[] = {"A", "", "D", "B&C", "B&amp;C", kUmlautName, "W", "a", "DD", "Z"};
  for (const char* pcName : Names) {
    SCOPED_TRACE(pcName);
    bool bExpected = false;
    // The expected answer is worked out from the entries read above and not from a fixed table, so
    // the two ways of looking at the names are checked against each other.
    for (const auto& Entry : Entries) bExpected = bExpected || Entry.first == CATUnicodeString(pcName);
    // Starts as the opposite of the expected answer, so a call that leaves the flag unwritten
    // fails the check.
    unsigned char bHeld = !bExpected;
    ASSERT_EQ(Outcome(Attr.NvValueIsDefined(pcName, &bHeld)), "ok");
    EXPECT_EQ(bHeld != 0, bExpected);
  }
}

TEST(KDNNameValueListAttr, SetNamesAndValuesReplacesAllOrNothing) {
  CATIDOMElement_var spElement = ParseRoot("<a name=\"n\" type=\"GenericNameValueList\"><v name=\"A\">1</v></a>");
  KDNNameValueListAttr Attr(&spElement);
  const std::string before = kdn_test::XmlOf(spElement);
  // Two names against three values. The sizes are compared before the old entries are removed, so
  // the refused call leaves the XML as it was.
  EXPECT_EQ(Outcome(Attr.SetNamesAndValues(ListOf({"X", "Y"}), ListOf({"1", "2", "3"}))),
            kdn_test::kAssertionFailed + "Names.Size() == Values.Size()");
  EXPECT_EQ(kdn_test::XmlOf(spElement), before);

  // The old entry "A" goes although it is not in the new names: the call replaces the whole list
  // and does not merge. An empty value keeps its entry, written without text.
  ASSERT_EQ(Outcome(Attr.SetNamesAndValues(ListOf({"X", "Y"}), ListOf({"", "2"}))), "ok");
  EXPECT_EQ(kdn_test::XmlOf(spElement),
            "<a name=\"n\" type=\"GenericNameValueList\"><v name=\"X\"/><v name=\"Y\">2</v></a>");
  CATListValCATUnicodeString Names;
  Names.Append("stale");
  ASSERT_EQ(Outcome(Attr.GetNvNames(&Names)), "ok");
  EXPECT_EQ(kdn_test::Strings(Names), (std::vector<std::string>{"X", "Y"}));
  // A name-value list has no text form, so ToString is empty even with entries present and does
  // not tell a filled list from an empty one.
  EXPECT_EQ(Attr.ToString(), "");
}

// Replacing every value is all or nothing: a value the XML cannot carry
// (U+FFFF) fails the call and leaves the old values in place.
TEST(KDNNodeAttrValues, ReplacingAllValuesIsAllOrNothing) {
  // The three bytes are the UTF-8 form of U+FFFF, a character XML 1.0 does not allow. The "ok"
  // before it makes the value start out acceptable.
  const CATUnicodeString usBad("ok\xEF\xBF\xBF");
  struct Case {
    const char* xml;
    bool nameValue;
  };
  const Case cases[] = {
      {"<a name=\"l\" type=\"GenericSimpleList\"><v>1</v><x/><v>2</v></a>", false},
      {"<a name=\"n\" type=\"GenericNameValueList\"><v name=\"A\">1</v><x/><v name=\"B\">2</v></a>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    CATIDOMElement_var spElement = ParseRoot(c.xml);
    CATListValCATUnicodeString Values = ListOf({"new", "newer"});
    // The bad value comes last, after two good ones. Code that removed the old entries first, or
    // inserted as it went, would have changed the element before reaching it.
    Values.Append(usBad);
    HRESULT hr = E_FAIL;
    if (c.nameValue)
      hr = KDNNameValueListAttr(&spElement).SetNamesAndValues(ListOf({"X", "Y", "Z"}), Values);
    else
      hr = KDNSimpleListAttr(&spElement).SetValues(Values);
    EXPECT_TRUE(FAILED(hr));
    EXPECT_NE(Outcome(hr), "fail");  // with its error
    // The input is written in the same form the serializer produces, so it can be compared
    // directly. The "x" between the values has to keep its place too.
    EXPECT_EQ(kdn_test::XmlOf(spElement), c.xml);
  }
}

// ---- tables ----

TEST(KDNTableAttr, CountsAndCellAddressing) {
  // One cell access, given as column and row, both counted from 0.
  struct Cell {
    int column;
    int row;
    const char* outcome;  // the text read, or the failure
  };
  struct Case {
    const char* rows;  // the row numbers of the cells, in order
    const char* counts;
    std::vector<Cell> cells;
  };
  // The column count is the number of cells in row 0, and the row count is the total divided by
  // it. "0 0 1 1" gives 4 / 2 = 2 rows. "0 0 1" leaves a remainder of 1, so the row count and
  // every cell access fail. "1 1" has no cell in row 0, hence no columns and no rows.
  const Case cases[] = {
      {"0 0 1 1", "2x2", {{1, 1, "c4"}, {0, 1, "c3"}, {1, 0, "c2"}, {2, 0, "Column < NumberOfColumns"},
                          {0, 2, "Row < NumberOfRows"}, {-1, 0, "Column >= 0"}, {0, -1, "Row >= 0"}}},
      {"0 0 1", "2x-", {{0, 0, "Remainder == 0"}}},
      {"1 1", "0x0", {{0, 0, "Column < NumberOfColumns"}}},
      // Row 1 holds one cell only; its second column is refused, not read
      // from the next row.
      {"0 0 1 2", "2x2", {{0, 1, "c3"}, {1, 1, "Column < RowCells.Size()"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    std::string xml = "<a name=\"t\" type=\"GenericTable\">";
    int n = 0;
    // Each digit becomes one cell with that row number, so rows in the table of cases are limited
    // to 0 to 9. The texts are numbered in document order: in "0 0 1 1", "c3" is the first cell of
    // row 1.
    for (const char* p = c.rows; *p; p++)
      if (*p != ' ') xml += "<v row=\"" + std::string(1, *p) + "\">c" + std::to_string(++n) + "</v>";
    xml += "</a>";
    CATIDOMElement_var spElement = ParseRoot(xml.c_str());
    KDNTableAttr Attr(&spElement);
    // Neither count can be negative, so -5 showing up in the compared text would mean that a
    // getter succeeded without writing its output.
    int iColumns = -5, iRows = -5;
    ASSERT_EQ(Outcome(Attr.GetNumberOfColumns(&iColumns)), "ok");
    // Unlike the column count, the row count may legitimately fail, so its outcome is kept; a
    // failure appears as "-" in the text compared below.
    const std::string rowsOutcome = Outcome(Attr.GetNumberOfRows(&iRows));
    const std::string counts =
        std::to_string(iColumns) + "x" + (rowsOutcome == "ok" ? std::to_string(iRows) : std::string("-"));
    EXPECT_EQ(counts, c.counts);
    if (rowsOutcome != "ok") {
      EXPECT_EQ(rowsOutcome, kdn_test::kAssertionFailed + "Remainder == 0");
    }
    for (const Cell& cell : c.cells) {
      SCOPED_TRACE(std::to_string(cell.column) + "," + std::to_string(cell.row));
      CATUnicodeString usValue("unread");
      const std::string outcome = Outcome(Attr.GetValue(cell.column, cell.row, &usValue));
      if (outcome == "ok") {
        EXPECT_EQ(usValue.ConvertToStdString(), cell.outcome);
      } else {
        EXPECT_EQ(outcome, kdn_test::kAssertionFailed + cell.outcome);
        // A refused read has to be refused in the same way when writing, so SetValue neither
        // creates missing cells nor checks its bounds in another order.
        EXPECT_EQ(Outcome(Attr.SetValue(cell.column, cell.row, "x")), outcome);
      }
    }
  }
}

// ---- object attributes ----

TEST(KDNObjectAttr, BindingHandsTheEmbeddedElementToTheObjectNode) {
  // The attribute is built over the inner "o" element, not over the "a" that carries the name and
  // the type.
  CATIDOMElement_var spAttr = ParseRoot("<a name=\"Owner\" type=\"GenericObject\"><o><a name=\"k\">1</a></o></a>");
  CATIDOMElement_var spEmbedded = kdn_test::Descendant(spAttr, "o");
  CATBaseUnknown_var spNode = KDNTestEmbeddedNode::Make();
  KDNObjectAttr Attr(&spEmbedded, &spNode);
  ASSERT_TRUE(Attr.IsValid());
  EXPECT_EQ(Attr.GetType(), KDN_NODE_ATTR_TYPE_OBJECT);
  CATUnicodeString usName;
  ASSERT_EQ(Outcome(Attr.GetName(&usName)), "ok");
  // The name comes from the parent element. The "o" has none of its own, and the "k" inside it
  // belongs to the embedded object.
  EXPECT_EQ(usName, "Owner");
  EXPECT_TRUE(Attr.GetObjectW() == spNode);
  // The cast is unchecked. It holds because the node was made by KDNTestEmbeddedNode::Make and its
  // interface pointer is the object itself. The comparison shows that binding called SetXmlElement
  // with the "o" element.
  EXPECT_TRUE(static_cast<KDNTestEmbeddedNode*>(KDNINodeAttributes_var(spNode).operator KDNINodeAttributes*())
                  ->m_spIDOMElement == spEmbedded);
  EXPECT_EQ(Attr.ToString(), "");
  // Copying shares the object node and does not make a second one.
  KDNObjectAttr Copy(Attr);
  EXPECT_TRUE(Copy.GetObjectW() == spNode);
  EXPECT_EQ(Copy == Attr, 1);
}

// Binding needs a parent element to take the name from and a node that accepts the embedded
// element. Each case takes away one of these and expects an invalid attribute.
TEST(KDNObjectAttr, BindingFailsWithoutParentOrUsableNode) {
  CATIDOMElement_var spAttr = ParseRoot("<a name=\"Owner\"><o/></a>");
  CATIDOMElement_var spEmbedded = kdn_test::Descendant(spAttr, "o");
  CATIDOMDocument_var spDocument;
  ASSERT_EQ(S_OK, spAttr->GetOwnerDocument(spDocument));
  CATIDOMElement_var spDetached;
  // Created by the document but not inserted, so the element has an owner document and no parent.
  ASSERT_EQ(S_OK, spDocument->CreateElement("o", spDetached));
  CATBaseUnknown* pPlain = new CATBaseUnknown();
  CATBaseUnknown_var spPlain(pPlain);
  // The object starts with one reference from its creation and the smart pointer adds its own.
  // Releasing the first leaves spPlain as the owner; without it the object would leak.
  pPlain->Release();

  struct Case {
    const char* what;
    CATIDOMElement_var element;
    CATBaseUnknown_var node;
    bool nodeKept;
  };
  // The parent is checked before the node is stored, so the first two cases leave the attribute
  // without a node. In the last two the node is already stored when it proves unusable, and
  // GetObjectW still returns it. The root "a" counts as parentless because only the document
  // stands above it.
  const Case cases[] = {
      {"no parent element", spDetached, KDNTestEmbeddedNode::Make(), false},
      {"root element", spAttr, KDNTestEmbeddedNode::Make(), false},
      {"node without attributes interface", spEmbedded, spPlain, true},
      {"node refusing the element", spEmbedded, KDNTestEmbeddedNode::Make(true), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KDNObjectAttr Attr(&c.element, &c.node);
    EXPECT_FALSE(Attr.IsValid());
    EXPECT_EQ(Attr.GetType(), KDN_NODE_ATTR_TYPE_UNDEFINED);
    // A non-null object is no sign of a valid attribute; callers have to ask IsValid.
    EXPECT_EQ(!!Attr.GetObjectW(), c.nodeKept);
    CATUnicodeString usName;
    EXPECT_EQ(Outcome(Attr.GetName(&usName)), kdn_test::kAssertionFailed + "m_bIsValid");
  }
}

// ---- element helpers ----

TEST(KDNXmlUtil, GetElementsFiltersDirectChildrenByTagAndAttribute) {
  // The deep "v" and the "w" with the same name attribute show that only direct children with the
  // right tag are selected. The blank and the comment show that other node types are passed over.
  CATIDOMElement_var spParent = ParseRoot(
      "<p> <v name=\"a\">1</v><v>2</v><v name=\"\">3</v><w name=\"a\"/><x><v name=\"a\">deep</v></x>"
      "<!--c--><v name=\"b\">4</v><v xmlns:k=\"u\">5</v><v name=\"a&amp;b\">6</v><v name=\"\xC3\xA4\">7</v></p>");
  struct Case {
    const char* attr;
    const char* value;
    std::vector<std::string> texts;
  };
  // A namespace declaration is no attribute of the element.
  const Case cases[] = {{"", "", {"1", "2", "3", "4", "5", "6", "7"}},
                        {"name", "", {"1", "3", "4", "6", "7"}},
                        {"name", "a", {"1"}},
                        {"name", "a&b", {"6"}},  // the value as the parser decoded it
                        {"name", "a&amp;b", {}},
                        {"name", "\xC3\xA4", {"7"}},
                        {"name", "A", {}},
                        {"row", "", {}},
                        {"", "a", {"1", "2", "3", "4", "5", "6", "7"}},
                        {"xmlns:k", "", {}},
                        {"xmlns:k", "u", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.attr) + "=" + c.value);
    CATListValCATBaseUnknown_var List;
    // Puts an unrelated element into the output list, so the comparison fails unless GetElements
    // clears the list first, also when nothing matches.
    List.Append(spParent);
    ASSERT_EQ(Outcome(KDNXmlUtil::GetElements(spParent, "v", c.attr, c.value, &List)), "ok");
    std::vector<std::string> texts;
    for (int i = 1; i <= List.Size(); i++) {
      CATUnicodeString usText;
      EXPECT_EQ(Outcome(KDNXmlUtil::GetCharData(CATIDOMElement_var(List[i]), &usText, 1)), "ok");
      texts.push_back(usText.ConvertToStdString());
    }
    EXPECT_EQ(texts, c.texts);
  }
  CATListValCATBaseUnknown_var List;
  EXPECT_EQ(Outcome(KDNXmlUtil::GetElements(spParent, "", "", "", &List)),
            kdn_test::kAssertionFailed + "usElementName != \"\"");
  EXPECT_EQ(Outcome(KDNXmlUtil::GetElements(spParent, "v", "", "", nullptr)),
            kdn_test::kAssertionFailed + "pspINodeList != NULL");
  // A null element is reported as a missing interface and not as a failed assertion, unlike the
  // empty tag name and the null list above.
  EXPECT_EQ(Outcome(KDNXmlUtil::GetElements(CATIDOMElement_var(), "v", "", "", &List)),
            "NoInterfaceERR_1002 spIDOMElement");

  // Removal takes the same selection and leaves deeper elements.
  ASSERT_EQ(Outcome(KDNXmlUtil::RemoveElements(spParent, "v", "name", "")), "ok");
  // The name "name" with an empty value selects every "v" that has the attribute, the empty one
  // included. So 1, 3, 4, 6 and 7 go, while 2 and the one with just a namespace declaration stay.
  EXPECT_EQ(kdn_test::XmlOf(spParent),
            "<p> <v>2</v><w name=\"a\"/><x><v name=\"a\">deep</v></x><!--c--><v xmlns:k=\"u\">5</v></p>");
}

TEST(KDNXmlUtil, AttributesAndNewValueElements) {
  CATIDOMElement_var spParent = ParseRoot("<p a=\"\" b=\"x &amp; y\"/>");
  unsigned char bHas = 7;
  CATUnicodeString usValue("kept");
  // A missing attribute is a success with the flag at 0 and the value left alone, so the flag has
  // to be read before the value is used.
  ASSERT_EQ(Outcome(KDNXmlUtil::XmlNodeHasAttribute(spParent, "c", &bHas, &usValue)), "ok");
  EXPECT_EQ(bHas, 0);
  EXPECT_EQ(usValue, "kept");
  // An attribute that is present but empty sets the flag to 1 and clears the value. Only the flag
  // tells it from a missing one.
  ASSERT_EQ(Outcome(KDNXmlUtil::XmlNodeHasAttribute(spParent, "a", &bHas, &usValue)), "ok");
  EXPECT_EQ(bHas, 1);
  EXPECT_EQ(usValue, "");
  ASSERT_EQ(Outcome(KDNXmlUtil::XmlNodeHasAttribute(spParent, "b", &bHas, &usValue)), "ok");
  EXPECT_EQ(usValue, "x & y");
  EXPECT_EQ(Outcome(KDNXmlUtil::XmlNodeHasAttribute(spParent, "", &bHas)),
            kdn_test::kAssertionFailed + "usXmlAttrName != \"\"");
  EXPECT_EQ(Outcome(KDNXmlUtil::XmlNodeHasAttribute(spParent, "a", nullptr)),
            kdn_test::kAssertionFailed + "pbHasAttribute != NULL");

  ASSERT_EQ(Outcome(KDNXmlUtil::AppendNewValueNode("", 1, &spParent)), "ok");
  ASSERT_EQ(Outcome(KDNXmlUtil::AppendNewValueNode("1 < 2", 2, &spParent)), "ok");
  ASSERT_EQ(Outcome(KDNXmlUtil::AppendNewNameValueNode("n\"m", "", 3, &spParent)), "ok");
  // A name the DOM refuses leaves no entry behind; a text it refuses no element.
  EXPECT_NE(Outcome(KDNXmlUtil::AppendNewNameValueNode("bad\x01", "v", 4, &spParent)), "ok");
  // Control characters such as 1 and 2 are not allowed in XML 1.0, so the DOM refuses them in the
  // name above and in the text here.
  EXPECT_NE(Outcome(KDNXmlUtil::AppendNewValueNode("bad\x02", 5, &spParent)), "ok");
  // Only the three accepted entries are there; neither refused call left a half-built "v" behind.
  EXPECT_EQ(kdn_test::XmlOf(spParent), "<p a=\"\" b=\"x &amp; y\"><v/><v>1 &lt; 2</v><v name=\"n&quot;m\"/></p>");

  CATIDOMElement_var spNew;
  // The output handle has to be null on entry. Here it is the parent itself, and the refusal keeps
  // a handle already in use from being overwritten.
  EXPECT_EQ(Outcome(KDNXmlUtil::CreateChildNode("v", "x", &spParent, &spParent)),
            kdn_test::kAssertionFailed + "*pspIDOMElementOnNewChildNode == NULL_var");
  EXPECT_EQ(Outcome(KDNXmlUtil::SetCharDataToXmlNode("x", nullptr)),
            kdn_test::kAssertionFailed + "pspIDOMElement != NULL");
}

}  // namespace
