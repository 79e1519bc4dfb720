// Attributes of objects embedded in PDM nodes: reading with and without the
// defined check, writing and reading back, description attributes that point
// into an embedded object, and the legacy embedded instances switch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNGlobVarsFakes.h"
#include "KDNSchema.h"
#include "KDNObjectAttr.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaUtil.h"
#include "KDNSuFormsTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNXmlUtil.h"

using kdn_schema_test::ErrorOf;
using kdn_schema_test::Narrow;
using kdn_test::ListOf;
using kdn_test::Join;

namespace {

// The node model's error for a missing attribute of a node.
std::string NotDefined(const char* iNode, const char* iAttr) {
  return std::string("KDNMessageUtil.AttributeNotDefined_1007 ") + iAttr + "|" + iNode;
}

// An owning node "Bolt" with the object attribute "design" (an embedded object
// with a string "material", a simple list "tags" and a name-value list
// "props"), a string "title", and the object attributes "hollow" (without
// object) and "foreign" (an object without node attributes).
class SuFormsEmbeddedTest : public KDNSuFormsTest {
 protected:
  void SetUp() override {
    KDNSuFormsTest::SetUp();
    m_pEmbedded = KDNSuFormsNode::New("design of Bolt");
    m_spEmbedded = KDNSuFormsHold<KDNINodeAttributes_var>(m_pEmbedded);
    m_pEmbedded->m_Attributes.AddString("<a name=\"material\">Steel &amp; &lt;Iron&gt;</a>");
    m_pEmbedded->m_Attributes.AddSimpleList(
        "<a name=\"tags\" type=\"GenericSimpleList\"><v>first</v><v>b&amp;c</v></a>");
    m_pEmbedded->m_Attributes.AddNameValueList(
        "<a name=\"props\" type=\"GenericNameValueList\"><v name=\"x\">1</v><v name=\"y\">2</v></a>");
    m_pEmbedded->m_Attributes.AddSimpleList("<a name=\"empty\" type=\"GenericSimpleList\"/>");

    m_pOwner = KDNSuFormsNode::New("Bolt");
    m_spOwner = KDNSuFormsHold<KDNIPdmNode_var>(m_pOwner);
    m_pOwner->m_Attributes.AddString("<a name=\"title\">Bolt</a>");
    m_pOwner->m_Attributes.AddObject("<a name=\"design\" type=\"GenericObject\"><o/></a>", m_spEmbedded);
    AddObjectAttr(m_pOwner, "hollow", CATBaseUnknown_var());
    KDNGVFakeThing* pThing = KDNGVFakeThing::New();
    CATBaseUnknown_var spThing(pThing);
    pThing->Release();
    AddObjectAttr(m_pOwner, "foreign", spThing);
  }
  void TearDown() override {
    m_spOwner = NULL_var;
    m_spEmbedded = NULL_var;
    KDNSuFormsTest::TearDown();
  }

  // An object attribute whose object may be missing or have no node
  // attributes (the store only takes attributes that bind).
  static void AddObjectAttr(KDNSuFormsNode* pNode, const char* iName, const CATBaseUnknown_var& spObject) {
    CATIDOMElement_var spAttr =
        KDNSuFormsParse(std::string("<a name=\"") + iName + "\" type=\"GenericObject\"><o/></a>");
    CATIDOMElement_var spObjectElement;
    ASSERT_EQ(S_OK, KDNXmlUtil::GetSingleChildElement(spAttr, "o", &spObjectElement, TRUE));
    pNode->m_Attributes.m_Names.Append(iName);
    pNode->m_Attributes.m_DataTypes.Append("GenericObject");
    pNode->m_Attributes.m_Attributes.push_back(new KDNObjectAttr(&spObjectElement, &spObject));
  }

  std::string ReadString(const char* iObjAttr, const char* iAttr, CATBoolean bCheck, HRESULT* pHR = nullptr) {
    CATUnicodeString usValue = "old";
    const HRESULT hr = KDNSchemaUtil::GetEmbeddedStringAttributeValue(m_spOwner, iObjAttr, iAttr, bCheck, &usValue);
    if (pHR) *pHR = hr;
    return SUCCEEDED(hr) ? Narrow(usValue) : ErrorOf(hr) + (usValue == "" ? "" : " (value kept)");
  }

  KDNSuFormsNode* m_pEmbedded = nullptr;
  KDNINodeAttributes_var m_spEmbedded;
  KDNSuFormsNode* m_pOwner = nullptr;
  KDNIPdmNode_var m_spOwner;
};

TEST_F(SuFormsEmbeddedTest, ReadingStrings) {
  struct Row {
    const char* pcObjAttr;
    const char* pcAttr;
    CATBoolean bCheck;
    std::string Result;  // the value, or the error
  };
  const std::vector<Row> Rows = {
      {"design", "material", FALSE, "Steel & <Iron>"},
      {"design", "material", TRUE, "Steel & <Iron>"},
      // With the check, what is missing reads as empty; without it fails.
      {"nothing", "material", TRUE, ""},
      {"nothing", "material", FALSE, NotDefined("Bolt", "nothing")},
      {"design", "colour", TRUE, ""},
      {"design", "colour", FALSE, NotDefined("design of Bolt", "colour")},
      // The first value of a list is no string value here.
      {"design", "tags", FALSE, NotDefined("design of Bolt", "tags")},
      // A string attribute of the owner is no object attribute.
      {"title", "material", FALSE, NotDefined("Bolt", "title")},
      {"hollow", "material", FALSE, "NoInterfaceERR_1002 spEmbeddedObject"},
      {"foreign", "material", TRUE, "NoInterfaceERR_1002 spINodeAttributesOnEmbeddedObj"},
  };
  for (const Row& row : Rows)
    EXPECT_EQ(row.Result, ReadString(row.pcObjAttr, row.pcAttr, row.bCheck))
        << row.pcObjAttr << "/" << row.pcAttr << " check " << int(row.bCheck);
  // Values are read for display.
  m_pEmbedded->m_bLastDisplayValue = FALSE;
  ReadString("design", "material", FALSE);
  EXPECT_EQ(TRUE, m_pEmbedded->m_bLastDisplayValue);
}

TEST_F(SuFormsEmbeddedTest, ReadingLists) {
  CATListValCATUnicodeString Values = ListOf({"stale", "entries"});
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetEmbeddedSimpleListValues(m_spOwner, "design", "tags", FALSE, &Values));
  EXPECT_EQ("first|b&c", Join(Values));
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetEmbeddedSimpleListValues(m_spOwner, "design", "empty", TRUE, &Values));
  EXPECT_EQ("", Join(Values));

  CATListValCATUnicodeString Names = ListOf({"n"}), NvValues = ListOf({"v", "w"});
  ASSERT_EQ(S_OK,
            KDNSchemaUtil::GetEmbeddedNameValueListElements(m_spOwner, "design", "props", TRUE, &Names, &NvValues));
  EXPECT_EQ("x|y", Join(Names));
  EXPECT_EQ("1|2", Join(NvValues));

  // Missing with the check: the lists stay as they were.
  Values = ListOf({"kept"});
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetEmbeddedSimpleListValues(m_spOwner, "nothing", "tags", TRUE, &Values));
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetEmbeddedSimpleListValues(m_spOwner, "design", "colours", TRUE, &Values));
  EXPECT_EQ("kept", Join(Values));
  Names = ListOf({"kept"});
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetEmbeddedNameValueListElements(m_spOwner, "design", "colours", TRUE, &Names,
                                                                  &NvValues));
  EXPECT_EQ("kept", Join(Names));

  // Without the check, or of the wrong kind: the error, the lists untouched.
  EXPECT_EQ(NotDefined("design of Bolt", "colours"),
            ErrorOf(KDNSchemaUtil::GetEmbeddedSimpleListValues(m_spOwner, "design", "colours", FALSE, &Values)));
  EXPECT_EQ(NotDefined("design of Bolt", "material"),
            ErrorOf(KDNSchemaUtil::GetEmbeddedNameValueListElements(m_spOwner, "design", "material", TRUE, &Names,
                                                                    &NvValues)));
  EXPECT_EQ("kept", Join(Values));
  EXPECT_EQ("kept", Join(Names));

  EXPECT_EQ("AssertionFailedERR_1003 pusEmbeddedAttributeValueList != NULL",
            ErrorOf(KDNSchemaUtil::GetEmbeddedSimpleListValues(m_spOwner, "design", "tags", FALSE, nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 pusEmbeddedAttributeNameList != NULL",
            ErrorOf(KDNSchemaUtil::GetEmbeddedNameValueListElements(m_spOwner, "design", "props", FALSE, nullptr,
                                                                    &NvValues)));
}

TEST_F(SuFormsEmbeddedTest, WritingAndReadingBack) {
  // Values with markup characters come back as they were written: escaped
  // once on the way in, decoded once on the way out.
  const char* const pcValue = "A&B <c> \"d\" &amp;";
  ASSERT_EQ(S_OK, KDNSchemaUtil::SetEmbeddedStringAttributeValue(m_spOwner, "design", "material", pcValue));
  EXPECT_EQ(pcValue, ReadString("design", "material", TRUE));
  // A string attribute the embedded object lacks is added.
  ASSERT_EQ(S_OK, KDNSchemaUtil::SetEmbeddedStringAttributeValue(m_spOwner, "design", "colour", "grün"));
  EXPECT_EQ("grün", ReadString("design", "colour", TRUE));

  ASSERT_EQ(S_OK,
            KDNSchemaUtil::SetEmbeddedSimpleListValues(m_spOwner, "design", "tags", ListOf({"x&y", "<z>", ""})));
  CATListValCATUnicodeString Values;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetEmbeddedSimpleListValues(m_spOwner, "design", "tags", FALSE, &Values));
  EXPECT_EQ("x&y|<z>|", Join(Values));

  ASSERT_EQ(S_OK, KDNSchemaUtil::SetEmbeddedNameValueListElements(m_spOwner, "design", "props", ListOf({"a&b", "c"}),
                                                                  ListOf({"1<2", "3"})));
  CATListValCATUnicodeString Names;
  ASSERT_EQ(S_OK,
            KDNSchemaUtil::GetEmbeddedNameValueListElements(m_spOwner, "design", "props", FALSE, &Names, &Values));
  EXPECT_EQ("a&b|c", Join(Names));
  EXPECT_EQ("1<2|3", Join(Values));
}

TEST_F(SuFormsEmbeddedTest, WritingWhatIsMissingFails) {
  struct Row {
    std::string Error;
    HRESULT hr;
  };
  const std::vector<Row> Rows = {
      {NotDefined("Bolt", "nothing"),
       KDNSchemaUtil::SetEmbeddedStringAttributeValue(m_spOwner, "nothing", "material", "x")},
      {NotDefined("design of Bolt", "colours"),
       KDNSchemaUtil::SetEmbeddedSimpleListValues(m_spOwner, "design", "colours", ListOf({"x"}))},
      {NotDefined("design of Bolt", "colours"),
       KDNSchemaUtil::SetEmbeddedNameValueListElements(m_spOwner, "design", "colours", ListOf({"x"}), ListOf({"1"}))},
      // Lists of different lengths: nothing is written.
      {"AssertionFailedERR_1003 EmbeddedAttributeNameList.Size() == EmbeddedAttributeValueList.Size()",
       KDNSchemaUtil::SetEmbeddedNameValueListElements(m_spOwner, "design", "props", ListOf({"a", "b"}),
                                                       ListOf({"1"}))},
      // The attribute is looked for before the lists are compared.
      {NotDefined("design of Bolt", "colours"),
       KDNSchemaUtil::SetEmbeddedNameValueListElements(m_spOwner, "design", "colours", ListOf({"a", "b"}),
                                                       ListOf({"1"}))},
      {"NoInterfaceERR_1002 spEmbeddedObject",
       KDNSchemaUtil::SetEmbeddedSimpleListValues(m_spOwner, "hollow", "tags", ListOf({"x"}))},
      {"NoInterfaceERR_1002 spINodeAttributes",
       KDNSchemaUtil::SetEmbeddedStringAttributeValue(KDNIPdmNode_var(), "design", "material", "x")},
  };
  for (const Row& row : Rows) EXPECT_EQ(row.Error, ErrorOf(row.hr));
  CATListValCATUnicodeString Names, Values;
  ASSERT_EQ(S_OK,
            KDNSchemaUtil::GetEmbeddedNameValueListElements(m_spOwner, "design", "props", FALSE, &Names, &Values));
  EXPECT_EQ("x|y", Join(Names));
  EXPECT_EQ("1|2", Join(Values));
}

TEST_F(SuFormsEmbeddedTest, DescriptionAttributes) {
  UseTestSchema();
  KDNSchema* pSchema = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
  KDNSchemaObject* pPart = nullptr;
  ASSERT_EQ(S_OK, pSchema->GetObjectPtr("Part", &pPart));
  KDNSchemaObject* pDocument = nullptr;
  ASSERT_EQ(S_OK, pSchema->GetObjectPtr("Document", &pDocument));
  m_pOwner->m_pSchemaNode = pPart;

  struct Row {
    const char* pcDescAttr;
    std::string Result;
  };
  const std::vector<Row> Rows = {
      {"material", "Steel & <Iron>"},  // the first of two definitions
      {"firstTag", "first"},           // a simple list gives its first value
      {"halfset", "AssertionFailedERR_1003 usEmbeddedAttrName != \"\""},
      {"item_number", "AssertionFailedERR_1003 usEmbeddedObjAttrName != \"\""},  // not embedded
      {"unknown", "AssertionFailedERR_1003 usEmbeddedObjAttrName != \"\""},
      {"noObject", NotDefined("Bolt", "missing")},
  };
  for (const Row& row : Rows) {
    CATUnicodeString usValue = "old";
    const HRESULT hr = KDNSchemaUtil::GetEmbeddedDescriptionAttributeValue(m_spOwner, row.pcDescAttr, &usValue);
    EXPECT_EQ(row.Result, SUCCEEDED(hr) ? Narrow(usValue) : ErrorOf(hr)) << row.pcDescAttr;
    if (FAILED(hr)) { EXPECT_EQ("", Narrow(usValue)) << row.pcDescAttr; }
  }

  // A class without description, a node without class.
  CATUnicodeString usValue;
  m_pOwner->m_pSchemaNode = pDocument;
  EXPECT_EQ("HResultFailedERR_1001 GetEmbeddedDescriptionAttributeInfo",
            ErrorOf(KDNSchemaUtil::GetEmbeddedDescriptionAttributeValue(m_spOwner, "material", &usValue)));
  m_pOwner->m_pSchemaNode = nullptr;
  EXPECT_EQ("HResultFailedERR_1001 GetEmbeddedDescriptionAttributeInfo",
            ErrorOf(KDNSchemaUtil::GetEmbeddedDescriptionAttributeValue(m_spOwner, "material", &usValue)));
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmNode",
            ErrorOf(KDNSchemaUtil::GetEmbeddedDescriptionAttributeValue(KDNIPdmNode_var(), "material", &usValue)));
}

TEST_F(SuFormsEmbeddedTest, LegacyEmbeddedInstancesSwitch) {
  struct Row {
    const char* pcElement;
    std::string Result;  // "0", "1" or the error
  };
  const std::vector<Row> Rows = {
      // The site is told which element its schema lacks.
      {"", "KDNMessageUtil.XmlElementMissing_1006 sessionSettings"},
      {"<sessionSettings/>", "0"},
      {"<sessionSettings><supportLegacyEmbeddedInstances value=\"true\"/></sessionSettings>", "1"},
      {"<sessionSettings><supportLegacyEmbeddedInstances value=\"false\"/></sessionSettings>", "0"},
      {"<sessionSettings><supportLegacyEmbeddedInstances/></sessionSettings>", "0"},
      // Any letter case of "true" switches it on; other texts do not.
      {"<sessionSettings><supportLegacyEmbeddedInstances value=\"TRUE\"/></sessionSettings>", "1"},
      {"<sessionSettings><supportLegacyEmbeddedInstances value=\"yes\"/></sessionSettings>", "0"},
      {"<sessionSettings><supportLegacyEmbeddedInstances value=\"1\"/></sessionSettings>", "0"},
  };
  int iFile = 0;
  for (const Row& row : Rows) {
    GlobalSchemaManager.Empty();
    UseSchema(row.pcElement, "legacy" + std::to_string(iFile++) + ".xml");
    CATBoolean bSupport = 7;
    const HRESULT hr = KDNSchemaUtil::GetSupportLegacyEmbeddedInstances(&bSupport);
    EXPECT_EQ(row.Result, SUCCEEDED(hr) ? std::to_string(bSupport) : ErrorOf(hr)) << row.pcElement;
    // A failure leaves the caller's value as it was.
    if (FAILED(hr)) {
      EXPECT_EQ(7, bSupport);
    }
  }
  GlobalSchemaManager.Empty();
  UseFullSchema();
  CATBoolean bSupport = 0;
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetSupportLegacyEmbeddedInstances(&bSupport));
  EXPECT_EQ(1, bSupport);

  EXPECT_EQ("AssertionFailedERR_1003 pbSupportLegacyEmbeddedInstances != NULL",
            ErrorOf(KDNSchemaUtil::GetSupportLegacyEmbeddedInstances(nullptr)));
  GlobalSchemaManager.Empty();
  UseNoSchema();
  EXPECT_TRUE(FAILED(KDNSchemaUtil::GetSupportLegacyEmbeddedInstances(&bSupport)));
}

}  // namespace
