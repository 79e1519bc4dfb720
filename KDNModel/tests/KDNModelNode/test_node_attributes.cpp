// The attribute table of a node: reading the element's attributes by kind,
// look-ups by name and kind, string values with their two conversions, the
// key, and the CATIA and control attributes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CATMsgCatalog.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNHashTableNodeAttributePtrValue.h"
#include "KDNINodeAttributes.h"
#include "KDNModelTestSupport.h"
#include "KDNNameValueListAttr.h"
#include "KDNObjectAttr.h"
#include "KDNSimpleListAttr.h"
#include "KDNStringAttr.h"
#include "KDNTableAttr.h"
#include "KDNTestSupport.h"
#include "KDNXmlUtil.h"

using kdn_model_test::KeyOf;
using kdn_model_test::MakeKeyedNode;
using kdn_test::Join;
using kdn_test::Narrow;
using kdn_test::Outcome;

namespace {

// One attribute of each kind and every way an "a" element can be refused.
const char* const kAttributesElement =
    "<o>"
    "<a name=\"id\">4711</a>"
    "<a name=\"names\" type=\"GenericSimpleList\"><v>first</v><v>second</v></a>"
    "<a name=\"props\" type=\"GenericNameValueList\"><v name=\"colour\">red</v></a>"
    "<a name=\"grid\" type=\"GenericTable\"><v row=\"0\">c1</v><v row=\"0\">c2</v></a>"
    "<a name=\"others\" type=\"GenericObjectList\"><o/></a>"
    "<a name=\"id\">second of the name</a>"
    "<a name=\"odd\" type=\"GenericOdd\">x</a>"
    "<a>no name</a>"
    "<a name=\"emb\" type=\"GenericObject\"><embedded><a name=\"id\">e-1</a></embedded></a>"
    "<a name=\"two\" type=\"GenericObject\"><o/><o/></a>"
    "<a name=\"none\" type=\"GenericObject\"></a>"
    "<a name=\"pick\" type=\"GenericObject\"><embedded/><o><a name=\"id\">o-1</a></o><embedded/></a>"
    "<a name=\"empty\" type=\"GenericSimpleList\"/>"
    "<a name=\"owner\" type=\"\">Smith &amp; Sons</a>"
    "</o>";

// Every test gets a fresh node, already bound once, so a test may rebind it or add attributes
// without touching the others.
class NodeAttributes : public ::testing::Test {
 protected:
  // A PDM-like node (description "fake description", class "FakeClass")
  // keyed "n-key" and bound to kAttributesElement.
  void SetUp() override {
    m_spNode = MakeKeyedNode("KDNModelFakePdmNode", "n-key");
    // Both handles refer to one object; the assignment asks it for the attribute interface and
    // leaves null if it has none.
    m_spAttrs = m_spNode;
    ASSERT_TRUE(!!m_spAttrs);
    m_spElement = kdn_test::ParseRoot(kAttributesElement);
    // Binding reads the attributes. It succeeds although several "a" elements cannot be used:
    // those are left out one by one and do not fail the whole element.
    ASSERT_EQ(m_spAttrs->SetXmlElement(m_spElement), S_OK);
  }
  // Gives the stored value, never the display text, or the outcome of a failure. "untouched" comes
  // back when the call succeeds without writing, which is what an empty list does.
  std::string Value(const char* iName, CATBoolean bFirstListValue = FALSE) {
    CATUnicodeString usValue = "untouched";
    HRESULT hr = m_spAttrs->GetStringAttributeValue(iName, &usValue, bFirstListValue, FALSE);
    return SUCCEEDED(hr) ? Narrow(usValue) : Outcome(hr);
  }
  // Declared before the handles so that it is constructed first and destroyed last: members are
  // destroyed in reverse order, and the nodes are released while the session still exists.
  KDNModelSessionContainer m_Session;
  CATBaseUnknown_var m_spNode;
  KDNINodeAttributes_var m_spAttrs;
  CATIDOMElement_var m_spElement;
};

}  // namespace

TEST_F(NodeAttributes, TheElementsAttributesAreReadByKind) {
  CATListValCATUnicodeString Names;
  ASSERT_EQ(m_spAttrs->GetAllAttributeNames(&Names), S_OK);
  // Eight of the fourteen "a" elements are taken. Left out are the object list, the second "id",
  // the unknown type, the one without a name, and the objects with two "o" elements or none. An
  // empty type counts as a string, like a missing one.
  EXPECT_EQ(Join(Names), "id|names|props|grid|emb|pick|empty|owner");
  struct Case {
    const char* name;
    const char* type;  // "" for not defined
  } Cases[] = {
      {"id", "GenericString"},         {"names", "GenericSimpleList"}, {"props", "GenericNameValueList"},
      {"grid", "GenericTable"},        {"emb", "GenericObject"},       {"pick", "GenericObject"},
      {"owner", "GenericString"},      {"others", ""},                 {"odd", ""},
      {"two", ""},                     {"none", ""},                   {"nothing", ""},
  };
  for (const Case& c : Cases) {
    // Starts as TRUE so that an undefined name must really set it to FALSE.
    CATBoolean bDefined = TRUE;
    ASSERT_EQ(m_spAttrs->AttributeIsDefined(c.name, &bDefined), S_OK);
    EXPECT_EQ(bDefined, *c.type ? TRUE : FALSE) << c.name;
    CATUnicodeString usType = "untouched";
    HRESULT hr = m_spAttrs->GetAttributeDataType(c.name, &usType);
    // For an undefined name the outcome and the output are checked in one text: "fail untouched"
    // means a plain failure that left the type alone.
    EXPECT_EQ(*c.type ? Narrow(usType) : Outcome(hr) + " " + Narrow(usType),
              *c.type ? c.type : "fail untouched") << c.name;
  }
  EXPECT_EQ(Value("id"), "4711") << "the first of two of a name wins";
  EXPECT_EQ(Value("owner"), "Smith & Sons") << "decoded once by the parser, not again";

  // Each kind in its own list, in element order.
  CATListValCATUnicodeString Kinds[5];
  // In the text compared below, ";" parts the five lists and "|" the names within one.
  m_spAttrs->GetStringAttributeNames(&Kinds[0]);
  m_spAttrs->GetSimpleListAttributeNames(&Kinds[1]);
  m_spAttrs->GetNameValueListAttributeNames(&Kinds[2]);
  m_spAttrs->GetTableAttributeNames(&Kinds[3]);
  m_spAttrs->GetObjectAttributeNames(&Kinds[4]);
  EXPECT_EQ(Join(Kinds[0]) + ";" + Join(Kinds[1]) + ";" + Join(Kinds[2]) + ";" + Join(Kinds[3]) + ";" + Join(Kinds[4]),
            "id|owner;names|empty;props;grid;emb|pick");
  CATListValCATUnicodeString Values;
  // The values come in the order of the string names, "id" and then "owner", so the two lists can
  // be read side by side.
  ASSERT_EQ(m_spAttrs->GetStringAttributeValues(&Values), S_OK);
  EXPECT_EQ(Join(Values), "4711|Smith & Sons");

  // Object attributes: a PDM object node each, keyed by this node's key and
  // the name, outside the container's table, bound to the "o" (else the one
  // "embedded") element. The node is made before the element is looked at,
  // so the refused ones had theirs made (and dropped) too.
  EXPECT_EQ(m_Session.Container().m_Created,
            (std::vector<std::string>{"n-key.emb", "n-key.two", "n-key.none", "n-key.pick"}));
  KDNObjectAttr* pPick = nullptr;
  ASSERT_EQ(m_spAttrs->GetObjectAttributePtr("pick", &pPick), S_OK);
  // "pick" has an "embedded" element before and after its "o". The id "o-1" read below shows that
  // the "o" wins wherever it stands, and that two "embedded" elements do no harm beside it.
  KDNINodeAttributes_var spPicked(pPick->GetObjectW());
  ASSERT_TRUE(!!spPicked);
  EXPECT_EQ(KeyOf(spPicked), "n-key.pick");
  CATUnicodeString usPickedId;
  EXPECT_EQ(spPicked->GetStringAttributeValue("id", &usPickedId, FALSE, FALSE), S_OK);
  EXPECT_EQ(Narrow(usPickedId), "o-1");
  EXPECT_STREQ(CATBaseUnknown_var(spPicked)->GetLateType(), "KDNPdmObjNode");
}

// Asking by the wrong kind gives the same error as asking for a missing name; no look-up converts
// one kind into another.
TEST_F(NodeAttributes, LookUpsByKindNameTheNodeInTheirError) {
  // Found by the kind's own look-up, refused by the others; the error names
  // the attribute and the node by key, class or description.
  struct Case {
    const char* what;
    // The calls run while the table is being built, so all six errors exist before the first is
    // checked. Each result must keep its own parameters after later errors.
    HRESULT hr;
    const char* outcome;
    // The node's text in the second parameter depends on the look-up: the string, name-value and
    // object ones give the key, the simple list one the class, and the table and any-kind ones the
    // description.
    const char* nodeText;
  };
  // The pointers start as null because a look-up refuses an output that already points somewhere.
  // pString is used again further down, which works only because the refused call left it null.
  KDNStringAttr* pString = nullptr;
  KDNSimpleListAttr* pList = nullptr;
  KDNNameValueListAttr* pNv = nullptr;
  KDNTableAttr* pTable = nullptr;
  KDNObjectAttr* pObject = nullptr;
  KDNNodeAttr* pAny = nullptr;
  KDNNodeAttr* pMissing = nullptr;
  Case Cases[] = {
      {"a list as a string", m_spAttrs->GetStringAttributePtr("names", &pString),
       "KDNMessageUtil.AttributeNotDefined_1007 names", "n-key"},
      {"a string as a list", m_spAttrs->GetSimpleListAttributePtr("id", &pList),
       "KDNMessageUtil.AttributeNotDefined_1007 id", "FakeClass"},
      {"a table as a name-value list", m_spAttrs->GetNameValueListAttributePtr("grid", &pNv),
       "KDNMessageUtil.AttributeNotDefined_1007 grid", "n-key"},
      {"an object as a table", m_spAttrs->GetTableAttributePtr("emb", &pTable),
       "KDNMessageUtil.AttributeNotDefined_1007 emb", "fake description"},
      {"a string as an object", m_spAttrs->GetObjectAttributePtr("id", &pObject),
       "KDNMessageUtil.AttributeNotDefined_1007 id", "n-key"},
      {"any kind, missing", m_spAttrs->GetAttributePtr("nothing", &pMissing),
       "KDNMessageUtil.AttributeNotDefined_1007 nothing", "fake description"},
  };
  for (Case& c : Cases) {
    EXPECT_EQ(kdn_test::ErrorParameter(c.hr, 2), c.nodeText) << c.what;
    EXPECT_EQ(Outcome(c.hr), c.outcome) << c.what;
  }
  // This look-up takes any kind and hands out the base type; GetType then tells which kind it is.
  EXPECT_EQ(m_spAttrs->GetAttributePtr("names", &pAny), S_OK);
  ASSERT_NE(pAny, nullptr);
  EXPECT_EQ(pAny->GetType(), KDN_NODE_ATTR_TYPE_SIMPLE_LIST);
  // pAny still holds the result of the call before, so the same request is refused instead of
  // overwriting it.
  EXPECT_EQ(Outcome(m_spAttrs->GetAttributePtr("names", &pAny)), kdn_test::kAssertionFailed + "*ppNodeAttr == NULL");
  EXPECT_EQ(m_spAttrs->GetSimpleListAttributePtr("names", &pList), S_OK);
  EXPECT_EQ(m_spAttrs->GetNameValueListAttributePtr("props", &pNv), S_OK);
  EXPECT_EQ(m_spAttrs->GetTableAttributePtr("grid", &pTable), S_OK);
  EXPECT_EQ(m_spAttrs->GetStringAttributePtr("owner", &pString), S_OK);
  EXPECT_EQ(Outcome(m_spAttrs->GetStringAttributePtr("owner", &pString)),
            kdn_test::kAssertionFailed + "*ppStringAttr == NULL");
  CATListPtrKDNStringAttr Strings;
  ASSERT_EQ(m_spAttrs->GetStringAttributes(&Strings), S_OK);
  ASSERT_EQ(Strings.Size(), 2);
  // List indexes start at 1, so the second string attribute is "owner". The list and the look-up
  // must give the same pointer, not copies with equal content.
  EXPECT_EQ(Strings[2], pString) << "the node's own objects";

  // The live name table shows what is added later.
  CATHashTabKDNHashTableNodeAttributePtrValue* pTableOfNames = nullptr;
  // The size is read twice through one pointer, fetched before the new attribute was added. A copy
  // of the table would still show the old size.
  ASSERT_EQ(m_spAttrs->GetAttributeHashTablePtr(&pTableOfNames), S_OK);
  const int iBefore = pTableOfNames->Size();
  ASSERT_EQ(m_spAttrs->AddStringAttributeValue("later", "v"), S_OK);
  EXPECT_EQ(pTableOfNames->Size(), iBefore + 1);
}

// The flag opens the look-up to simple lists and no further: "names" gives its first entry, while
// the name-value list "props" is refused as before. An empty list has no first entry; the call
// succeeds and leaves the output as it was.
TEST_F(NodeAttributes, StringValuesWithTheFirstListValue) {
  struct Case {
    const char* name;
    CATBoolean firstListValue;
    const char* value;
  } Cases[] = {
      {"id", FALSE, "4711"},
      {"names", TRUE, "first"},
      {"empty", TRUE, "untouched"},
      {"names", FALSE, "KDNMessageUtil.AttributeNotDefined_1007 names"},
      {"props", TRUE, "KDNMessageUtil.AttributeNotDefined_1007 props"},
      {"nothing", FALSE, "KDNMessageUtil.AttributeNotDefined_1007 nothing"},
  };
  for (const Case& c : Cases) EXPECT_EQ(Value(c.name, c.firstListValue), c.value) << c.name;
  // No output: refused before any look-up, with either flag.
  for (CATBoolean bFirst : {FALSE, TRUE})
    EXPECT_EQ(Outcome(m_spAttrs->GetStringAttributeValue("names", nullptr, bFirst, FALSE)),
              kdn_test::kAssertionFailed + "pusValue != NULL");
}

// Binding replaces the whole attribute table. Nothing of the first element is merged into the
// second.
TEST_F(NodeAttributes, BindingAgainStartsFromTheNewElement) {
  // The interface does not show the counter, so the test reaches for the fake object behind the
  // handle.
  KDNModelFakePdmNode* pFake = KDNModelFakeOf<KDNModelFakePdmNode>(m_spNode);
  ASSERT_NE(pFake, nullptr);
  // SetUp has bound the node once already, so the count is compared with this value and not with
  // zero.
  const int iInvalidations = pFake->m_iInvalidations;
  CATIDOMElement_var spOther = kdn_test::ParseRoot("<o><a name=\"fresh\">1</a></o>");
  ASSERT_EQ(m_spAttrs->SetXmlElement(spOther), S_OK);
  EXPECT_EQ(pFake->m_iInvalidations, iInvalidations + 1) << "the PDM node drops its cached entries";
  CATListValCATUnicodeString Names;
  m_spAttrs->GetAllAttributeNames(&Names);
  EXPECT_EQ(Join(Names), "fresh");
  // "id" belonged to the first element only and must be unknown now.
  EXPECT_EQ(Value("id"), "KDNMessageUtil.AttributeNotDefined_1007 id");
  CATIDOMElement_var spBound;
  m_spAttrs->GetXmlElement(&spBound);
  EXPECT_TRUE(spBound == spOther);

  // A null element is refused by a check of the argument, and the element bound before stays
  // bound.
  EXPECT_EQ(Outcome(m_spAttrs->SetXmlElement(NULL_var)), kdn_test::kAssertionFailed + "spIDOMElement != NULL_var");
  m_spAttrs->GetXmlElement(&spBound);
  EXPECT_TRUE(spBound == spOther) << "a refused element changes nothing";
}

TEST_F(NodeAttributes, AttributesAddedAfterTheReadOnesLeaveEveryOneInPlace) {
  // Many more than the element had: the attributes' room grows while the
  // attributes handed out earlier stay where they are.
  KDNStringAttr* pId = nullptr;
  // Both pointers are fetched before anything is added and read again after the sixty additions.
  ASSERT_EQ(m_spAttrs->GetStringAttributePtr("id", &pId), S_OK);
  KDNNameValueListAttr* pProps = nullptr;
  ASSERT_EQ(m_spAttrs->GetNameValueListAttributePtr("props", &pProps), S_OK);
  std::vector<KDNStringAttr*> Added;
  for (int i = 0; i < 60; i++) {
    // Name and value both carry the index, so an attribute that ended up in another's place would
    // show the wrong number.
    const std::string Name = "added-attribute-" + std::to_string(i);
    ASSERT_EQ(m_spAttrs->AddStringAttributeValue(Name.c_str(), ("value " + std::to_string(i)).c_str()), S_OK);
    // Declared inside the loop so that it is null in each round, as the look-up demands.
    KDNStringAttr* pAdded = nullptr;
    ASSERT_EQ(m_spAttrs->GetStringAttributePtr(Name.c_str(), &pAdded), S_OK);
    Added.push_back(pAdded);
  }
  CATUnicodeString usValue;
  // Storage that moved its attributes while growing would leave this pointer, and those in Added,
  // pointing at freed memory.
  ASSERT_EQ(pId->GetValue(&usValue), S_OK);
  EXPECT_EQ(Narrow(usValue), "4711");
  ASSERT_EQ(pProps->GetNvValue("colour", &usValue), S_OK);
  EXPECT_EQ(Narrow(usValue), "red");
  for (int i = 0; i < 60; i++) {
    ASSERT_EQ(Added[i]->GetValue(&usValue), S_OK);
    EXPECT_EQ(Narrow(usValue), "value " + std::to_string(i));
    EXPECT_EQ(Narrow(Added[i]->Name()), "added-attribute-" + std::to_string(i));
  }
  CATListValCATUnicodeString Names;
  ASSERT_EQ(m_spAttrs->GetAllAttributeNames(&Names), S_OK);
  // Eight attributes read from the element by SetUp and sixty added by the loop.
  EXPECT_EQ(Names.Size(), 8 + 60);

  // Read again, from an element with as many: the same values.
  CATIDOMElement_var spBound;
  ASSERT_EQ(m_spAttrs->GetXmlElement(&spBound), S_OK);
  // The node is bound to the element it already has and reads it afresh. The added attributes are
  // found again, so adding one had written it into the element and not just into the node's table.
  ASSERT_EQ(m_spAttrs->SetXmlElement(spBound), S_OK);
  // Names already holds 68 entries. The count stays 68 and does not become 136, so the list is
  // emptied before it is filled.
  ASSERT_EQ(m_spAttrs->GetAllAttributeNames(&Names), S_OK);
  EXPECT_EQ(Names.Size(), 8 + 60);
  EXPECT_EQ(Value("added-attribute-59"), "value 59");
  EXPECT_EQ(Value("id"), "4711");
}

namespace {

// The signed-byte text hash, written out.
unsigned int NodeAttributesKeyHash(const std::string& iUtf8) {
  unsigned int h = 0;
  // Each step multiplies by 65599 and adds the byte, wrapping at 32 bits: "ab" gives 97 * 65599 +
  // 98 = 6363201. Bytes from 0x80 up count as negative, so 0xC3, the first byte of "ü" in UTF-8,
  // adds -61. The cast to int8_t keeps this so where plain char is unsigned.
  for (char c : iUtf8) h = h * 65599u + static_cast<unsigned int>(static_cast<int>(static_cast<std::int8_t>(c)));
  return h;
}

}  // namespace

TEST(NodeKey, TheHashIsThatOfTheLastKey) {
  KDNINodeAttributes_var spAttrs(kdn_model_test::MakeNode("KDNNode"));
  // A node without a key has the hash 0, which is also what the function above gives for an empty
  // text.
  EXPECT_EQ(*spAttrs->GetKeyHashCodePtr(), 0u);
  spAttrs->SetKey("first");
  // The second key replaces the first, and the hash must start over, not go on from that of
  // "first". The umlauts bring in bytes above 0x7F, where signed and unsigned reading differ.
  spAttrs->SetKey("Schlüssel-Ä");
  EXPECT_EQ(*spAttrs->GetKeyHashCodePtr(), NodeAttributesKeyHash("Schlüssel-Ä"));
  EXPECT_EQ(KeyOf(spAttrs), "Schlüssel-Ä");
}

// A control attribute can be set without any element being bound, and the last value set is the
// one read. A name that was never set gives a plain failure and leaves the output alone.
TEST(NodeControlAndCatiaAttributes, ControlAttributesLiveInTheNode) {
  KDNINodeAttributes_var spAttrs(MakeKeyedNode("KDNNode", "ctl"));
  CATUnicodeString usValue = "untouched";
  EXPECT_EQ(Outcome(spAttrs->GetControlAttribute("DisplayEditableAttrsAsReadOnly", &usValue)), "fail");
  EXPECT_EQ(Narrow(usValue), "untouched");
  EXPECT_EQ(spAttrs->SetControlAttribute("DisplayEditableAttrsAsReadOnly", "true"), S_OK);
  EXPECT_EQ(spAttrs->SetControlAttribute("DisplayEditableAttrsAsReadOnly", "false"), S_OK);
  EXPECT_EQ(spAttrs->GetControlAttribute("DisplayEditableAttrsAsReadOnly", &usValue), S_OK);
  EXPECT_EQ(Narrow(usValue), "false");
  EXPECT_EQ(Outcome(spAttrs->SetControlAttribute("", "x")),
            kdn_test::kAssertionFailed + "usCtrlAttrName.GetLengthInChar() > 0");
  CATListValCATUnicodeString Names;
  spAttrs->GetAllAttributeNames(&Names);
  EXPECT_EQ(Names.Size(), 0) << "control attributes are no attributes of the element";
}

// These attributes belong to the key, not to the object, so they are still there when the first
// node has gone.
TEST(NodeControlAndCatiaAttributes, CatiaAttributesOutliveTheNode) {
  // The attributes stay behind after the test's nodes, so a key shared with another test could
  // bring leftovers and break the "none yet" check.
  const char* const kKey = "catia-attributes-of-a-part";
  {
    KDNINodeAttributes_var spAttrs(MakeKeyedNode("KDNNode", kKey));
    CATListValCATUnicodeString Names = kdn_test::ListOf({"stale"}), Values = kdn_test::ListOf({"stale"});
    ASSERT_EQ(spAttrs->GetCatiaAttributes(&Names, &Values), S_OK);
    EXPECT_EQ(Names.Size() + Values.Size(), 0) << "none yet: both lists emptied";
    CATUnicodeString usValue = "untouched";
    EXPECT_EQ(Outcome(spAttrs->GetCatiaAttribute("PartNumber", &usValue)), "fail");
    EXPECT_EQ(spAttrs->SetCatiaAttribute("PartNumber", "PN-1"), S_OK);
    // Names and values are paired by position. "Revision" is new and "PartNumber" changes from
    // "PN-1" to "PN-2", which makes two entries in the end, not three.
    EXPECT_EQ(spAttrs->SetCatiaAttributes(kdn_test::ListOf({"Revision", "PartNumber"}), kdn_test::ListOf({"B", "PN-2"})),
              S_OK);
    EXPECT_EQ(Outcome(spAttrs->SetCatiaAttribute("", "x")),
              kdn_test::kAssertionFailed + "usName.GetLengthInChar() > 0");
  }
  // A node made again under the key finds them.
  KDNINodeAttributes_var spAgain(MakeKeyedNode("KDNPdmObjNode", kKey));
  // The second node is made as another component, KDNPdmObjNode instead of KDNNode. The shared key
  // is enough to find the values.
  CATUnicodeString usValue;
  ASSERT_EQ(spAgain->GetCatiaAttribute("PartNumber", &usValue), S_OK);
  EXPECT_EQ(Narrow(usValue), "PN-2");
  CATListValCATUnicodeString Names, Values;
  ASSERT_EQ(spAgain->GetCatiaAttributes(&Names, &Values), S_OK);
  ASSERT_EQ(Names.Size(), 2);
  ASSERT_EQ(Values.Size(), 2);
  // The order of the two entries is not fixed, so the expected pair is chosen by the name found at
  // each place.
  for (int i = 1; i <= 2; i++)
    EXPECT_EQ(Narrow(Names[i]) + "=" + Narrow(Values[i]), Names[i] == "Revision" ? "Revision=B" : "PartNumber=PN-2");
  EXPECT_EQ(spAgain->PrintCatiaAttributes(), S_OK);
}

// Display texts of data-source values: only with the display flag and the
// schema's switch; the first value of the name decides.
TEST(NodeDisplayValues, DataSourceValuesShowTheirDisplayText) {
  // Changes to the environment go through the guard so that they can be taken back at the end of
  // the test.
  kdn_test::EnvGuard Env;
  Env.Set("CATMsgCatalogPath", kdn_test::SchemaFixtureDir() + ":" + kdn_test::SourceDir() + "/resources/msgcatalog");
  // Catalogs looked up earlier may be cached from the old path, so the cache is emptied after each
  // change of the variable, here and at the end.
  CATMsgCatalog::ResetCache();
  const auto FinishesSchema = [](const char* pcShowNlsValues) {
    kdn_current_schema_test::SchemaXml Xml;
    // A null pointer leaves the switch out of the schema altogether, which is a different case
    // from a switch set to "false".
    if (pcShowNlsValues) Xml.Add(std::string("<showDataSourceNlsValues value=\"") + pcShowNlsValues + "\"/>");
    // The display text expected for "blank" is itself the name of the second value. If the result
    // were looked up once more, it would lead on to that value's key, so the test notices a text
    // translated twice.
    Xml.Add("<dataSource name=\"Finishes\" type=\"ValueList\">"
            "<value name=\"blank\" displayName=\"K_Blank\"/>"
            "<value name=\"Blank (unbehandelt)\" displayName=\"K_Verzinkt\"/>"
            "<value name=\"lackiert\" displayName=\"Key-without-text\"/>"
            "</dataSource>")
        .Add("<attribute name=\"finish\" displayName=\"Finish\" dataSource=\"Finishes\"/>");
    return Xml;
  };
  // Lives to the end of the test; the last loop installs other schemas through the same object.
  kdn_current_schema_test::CurrentSchema Schema(FinishesSchema("true"));

  KDNINodeAttributes_var spAttrs(MakeKeyedNode("KDNNode", "shown"));
  ASSERT_EQ(spAttrs->SetXmlElement(kdn_test::ParseRoot("<o><a name=\"plain\">blank</a></o>")), S_OK);
  // The stored value is added and checked as stored, though it has a display text.
  ASSERT_EQ(Outcome(spAttrs->AddStringAttributeValue("finish", "blank")), "ok");
  // With the display flag, three ways lead back to the stored value: "lackiert" has a key without
  // a text, "other" is not in the value list, and "plain" is not described in the schema.
  struct Case {
    const char* name;
    const char* stored;
    CATBoolean display;
    const char* value;
  } Cases[] = {
      {"finish", "blank", TRUE, "Blank (unbehandelt)"},
      {"finish", "blank", FALSE, "blank"},
      {"finish", "lackiert", TRUE, "lackiert"},
      {"finish", "other", TRUE, "other"},
      {"plain", "blank", TRUE, "blank"},
  };
  for (const Case& c : Cases) {
    ASSERT_EQ(spAttrs->SetStringAttributeValue(c.name, c.stored), S_OK);
    CATUnicodeString usValue;
    ASSERT_EQ(spAttrs->GetStringAttributeValue(c.name, &usValue, FALSE, c.display), S_OK);
    EXPECT_EQ(Narrow(usValue), c.value) << c.name << " " << c.stored << " " << int(c.display);
  }
  // A request names the node's values as they are shown, and never takes the
  // first entry of a list: a list-valued attribute gives no element.
  {
    // The last round above for "finish" stored "other", so the value is set back before the
    // request is built.
    ASSERT_EQ(spAttrs->SetStringAttributeValue("finish", "blank"), S_OK);
    ASSERT_EQ(spAttrs->SetStringAttributeValue("plain", "blank"), S_OK);
    KDNINodeAttributes_var spListed(MakeKeyedNode("KDNNode", "listed"));
    ASSERT_EQ(spListed->SetXmlElement(kdn_test::ParseRoot(
                  "<o><a name=\"names\" type=\"GenericSimpleList\"><v>first</v><v>second</v></a></o>")),
              S_OK);
    CATUnicodeString usXml;
    // All four calls append to one text. The two for the list attribute succeed but add nothing,
    // so the text compared below has two elements.
    ASSERT_EQ(KDNXmlUtil::AddKeyAttributeToXml("finish", spAttrs, &usXml), S_OK);
    ASSERT_EQ(KDNXmlUtil::AddObjectClassToXml("plain", spAttrs, &usXml), S_OK);
    ASSERT_EQ(KDNXmlUtil::AddKeyAttributeToXml("names", spListed, &usXml), S_OK);
    ASSERT_EQ(KDNXmlUtil::AddObjectClassToXml("names", spListed, &usXml), S_OK);
    // "finish" appears with its display text, though the node stores "blank". "plain" has no data
    // source and appears as stored.
    EXPECT_EQ(Narrow(usXml), "<a name=\"finish\">Blank (unbehandelt)</a><a name=\"plain\">blank</a>");
  }
  // Without the schema's switch the stored value is shown, display flag or not.
  for (const char* pcShowNlsValues : {static_cast<const char*>(nullptr), "false"}) {
    SCOPED_TRACE(pcShowNlsValues ? pcShowNlsValues : "no switch");
    // The node is the one from before. Its next read follows the schema installed here, so the
    // switch is not remembered from the first schema.
    ASSERT_EQ(Schema.Install(FinishesSchema(pcShowNlsValues)), S_OK);
    ASSERT_EQ(spAttrs->SetStringAttributeValue("finish", "blank"), S_OK);
    CATUnicodeString usValue;
    ASSERT_EQ(spAttrs->GetStringAttributeValue("finish", &usValue, FALSE, TRUE), S_OK);
    EXPECT_EQ(Narrow(usValue), "blank");
  }
  // The old path must be back before the cache is emptied; the other way round, a look-up in
  // between could fill the cache from the test's path again.
  Env.Restore();
  CATMsgCatalog::ResetCache();
}
