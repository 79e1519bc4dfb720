// The element classes as the schema loader reads them from a schema file:
// tree references resolved to the schema's own trees, relationships of tree
// levels taken from the schema's relations (the tree's XML as an exact
// string), form attribute lengths falling back on the schema's lengths, and
// data-source values shown with the texts of the schema's display-name
// catalogue.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CATMsgCatalog.h"
#include "KDNPdmTree.h"
#include "KDNSchema.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaDataSourceValue.h"
#include "KDNSchemaElementsTestSupport.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaLoaderTestSupport.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaUtil.h"

namespace {

// Loads elements-loaded.xml (or a variant of it) as the current schema; the
// display-name catalogue is found beside it.
class LoadedSchemaElements : public kdn_schema_test::SchemaLoaderTest {
 protected:
  void SetUp() override {
    kdn_schema_test::SchemaLoaderTest::SetUp();
    const char* pcPath = std::getenv("CATMsgCatalogPath");
    // Whether the variable was set is kept apart from its value, because a variable set to an
    // empty text is not the same as one that does not exist.
    m_bHadCatalogPath = pcPath != nullptr;
    // The value is copied now, since the setenv call below may make the pointer from getenv
    // invalid.
    if (pcPath) m_SavedCatalogPath = pcPath;
    const std::string path = KDNSchemaElementsTest::FixturePath("elements-loaded.xml");
    // The search path becomes the fixture's directory, that is, everything before the last slash.
    // The final 1 lets setenv replace a value that is already there.
    setenv("CATMsgCatalogPath", path.substr(0, path.find_last_of('/')).c_str(), 1);
    // Catalogues found under the former path may still be cached, so the cache has to be emptied
    // after the path has changed.
    CATMsgCatalog::ResetCache();
  }
  // Undoes SetUp: first the path, then the cache, so that a later test does not get texts from
  // this directory, and the base class last.
  void TearDown() override {
    if (m_bHadCatalogPath)
      setenv("CATMsgCatalogPath", m_SavedCatalogPath.c_str(), 1);
    else
      unsetenv("CATMsgCatalogPath");
    CATMsgCatalog::ResetCache();
    kdn_schema_test::SchemaLoaderTest::TearDown();
  }

  static std::string Fixture() {
    return kdn_schema_test::ReadFile(KDNSchemaElementsTest::FixturePath("elements-loaded.xml"));
  }

  // Loads the text as the schema file and returns the current schema.
  KDNSchema* Load(const std::string& iText) {
    // The text goes to a file of its own, which lets a test change the schema without touching the
    // fixture.
    const std::string path = WriteText("elements.xml", iText);
    EXPECT_EQ(kdn_schema_test::ErrorOf(GlobalSchemaManager.InitFromFile(path.c_str())), "");
    KDNSchema* pSchema = nullptr;
    // A failed check does not stop this function, and the result may then be null. Callers have to
    // assert the pointer before they use it.
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
    return pSchema;
  }

 private:
  bool m_bHadCatalogPath = false;
  std::string m_SavedCatalogPath;
};

TEST_F(LoadedSchemaElements, TreeReferencesAndRelationshipsComeFromTheSchemaItself) {
  KDNSchema* pSchema = Load(Fixture());
  ASSERT_NE(pSchema, nullptr);
  KDNPdmTree *pStructure = nullptr, *pWhereUsed = nullptr;
  // The tree is found under its plain name with "&". The escaped form "&amp;" appears in the
  // written XML below.
  ASSERT_EQ(S_OK, pSchema->GetPdmTreePtr("Struktur & Modelle", &pStructure));
  ASSERT_EQ(S_OK, pSchema->GetPdmTreePtr("Verwendung", &pWhereUsed));

  KDNSchemaObject* pPart = nullptr;
  ASSERT_EQ(S_OK, pSchema->GetObjectPtr("Part", &pPart));
  ASSERT_EQ(pPart->GetCustomExpandPdmTreeCount(), 2);
  KDNPdmTree* pTree = nullptr;
  ASSERT_EQ(S_OK, pPart->GetCustomExpandPdmTreePtr(1, &pTree));
  // Comparing the pointers shows that the part refers to the very tree the schema holds and not to
  // a copy.
  EXPECT_EQ(pTree, pStructure);
  pTree = nullptr;
  ASSERT_EQ(S_OK, pPart->GetFilteredModelsForPartPdmTreePtr(1, &pTree));
  EXPECT_EQ(pTree, pWhereUsed);

  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, pStructure->ToXmlString(&usXml));
  // The class and the relationship text come in pairs from the schema's relations, such as "Part
  // BOM" with "Unterteile". The closing text value repeats the whole tree in brackets, and its
  // trailing blank is part of the expected string.
  EXPECT_EQ(usXml,
            "<pdmTree name=\"Struktur &amp; Modelle\"><pdmTreeRel class=\"Part BOM\" direction=\"LEFT_TO_RIGHT\" "
            "relationship=\"Unterteile\"><pdmTreeObj class=\"{ Part Baugruppe }\"><pdmTreeRel class=\"Part CAD\" "
            "direction=\"LEFT_TO_RIGHT\" relationship=\"Modelle\"><pdmTreeObj class=\"{ CAD }\"></pdmTreeObj>"
            "</pdmTreeRel></pdmTreeObj></pdmTreeRel><pdmTreeAsciiString value=\"( Part BOM Unterteile ( { Part "
            "Baugruppe } ( Part CAD Modelle ( { CAD } ) ) ) ) \"/></pdmTree>");
  ASSERT_EQ(S_OK, pWhereUsed->ToXmlString(&usXml));
  // The same relation "Part BOM" now reads "Verwendet in": the direction RIGHT_TO_LEFT selects the
  // other text of the relation. The level has no object below it, which leaves an empty pair of
  // brackets in the text value.
  EXPECT_EQ(usXml,
            "<pdmTree name=\"Verwendung\"><pdmTreeRel class=\"Part BOM\" direction=\"RIGHT_TO_LEFT\" "
            "relationship=\"Verwendet in\"></pdmTreeRel><pdmTreeAsciiString value=\"( Part BOM Verwendet in ( ) ) \"/>"
            "</pdmTree>");
  CATUnicodeString usMain;
  // Neither "Einzelteil" nor "CATPart" appears in the XML above, so the tree knows more than it
  // writes out.
  ASSERT_EQ(S_OK, pStructure->GetMainCatiaFileClassForPartClass("Einzelteil", &usMain));
  EXPECT_EQ(usMain, "CATPart");
}

TEST_F(LoadedSchemaElements, LengthsFallBackOnTheSchemasLengths) {
  // Visible and allowed length fall back separately. With 25 and 40 in the schema, an attribute
  // that has just a visible length of 33 gives 33/40. When the schema's values are no numbers, 15
  // is used instead, which gives 33/15. An own length of zero or in letters counts as missing.
  struct Case {
    const char* schemaVisible;
    const char* schemaAllowed;
    // visible/allowed of: own, none, zero, letters, notations, visibleOnly
    std::vector<std::string> lengths;
  } const cases[] = {
      {"25", "40", {"20/30", "25/40", "25/40", "25/40", "30/8", "33/40"}},
      {"abc", "abc", {"20/30", "15/15", "15/15", "15/15", "30/8", "33/15"}},
      {"", "", {"20/30", "15/15", "15/15", "15/15", "30/8", "33/15"}},
      // The schema allows 0: the larger of 0 and the own visible length.
      {"25", "0", {"20/30", "25/0", "25/0", "25/0", "30/8", "33/33"}},
  };
  for (const auto& c : cases) {
    std::string text = Fixture();
    // The replacements rely on the fixture holding exactly these two texts. The first row writes
    // the same values back and so tests the fixture as it is.
    Replace(text, "visibleLength=\"25\"", std::string("visibleLength=\"") + c.schemaVisible + "\"");
    Replace(text, "allowedLength=\"40\"", std::string("allowedLength=\"") + c.schemaAllowed + "\"");
    // The schema of the round before is removed first, so that the lengths come from the text
    // loaded now.
    GlobalSchemaManager.Empty();
    KDNSchema* pSchema = Load(text);
    ASSERT_NE(pSchema, nullptr);
    KDNSchemaForm* pForm = nullptr;
    ASSERT_EQ(S_OK, pSchema->GetFormPtr("Lengths", &pForm));
    std::vector<std::string> lengths;
    for (int i = 1; i <= pForm->GetFormElementCount(); ++i) {
      KDNSchemaFormElement* pElement = nullptr;
      KDNSchemaFormAttr* pAttr = nullptr;
      ASSERT_EQ(S_OK, pForm->GetFormElementPtr(i, &pElement));
      ASSERT_EQ(S_OK, pElement->GetAttributeElement(&pAttr));
      int Visible = -1, Allowed = -1;
      pAttr->GetVisibleAndAllowedLength(&Visible, &Allowed);
      lengths.push_back(std::to_string(Visible) + "/" + std::to_string(Allowed));
      // Each output alone.
      int Only = -1;
      // Either output may be null here, and the other one must get the same value as in the call
      // for both.
      pAttr->GetVisibleAndAllowedLength(&Only, nullptr);
      EXPECT_EQ(Only, Visible);
      Only = -1;
      pAttr->GetVisibleAndAllowedLength(nullptr, &Only);
      EXPECT_EQ(Only, Allowed);
    }
    EXPECT_EQ(lengths, c.lengths) << c.schemaVisible << "/" << c.schemaAllowed;
  }
}

TEST_F(LoadedSchemaElements, ValuesShowTheTextsOfTheSchemasCatalogue) {
  KDNSchema* pSchema = Load(Fixture());
  ASSERT_NE(pSchema, nullptr);
  KDNSchemaDataSource* pDataSource = nullptr;
  ASSERT_EQ(S_OK, pSchema->GetDataSourcePtr("Werkstoffe", &pDataSource));
  ASSERT_EQ(pDataSource->GetValuesCount(), 2);
  // Name and value stay as they are in the schema, and the catalogue affects just the texts for
  // display: "S235" is shown as "S235 JR". The second entry shows its own name, and its empty
  // value stays empty.
  struct Case {
    const char* name;
    const char* displayName;
    const char* value;
    const char* displayValue;
  } const cases[] = {{"Stahl", "Stahl (Baustahl)", "S235", "S235 JR"}, {"Aluminium-Ä", "Aluminium-Ä", "", ""}};
  for (int i = 1; i <= 2; ++i) {
    KDNSchemaDataSourceValue* pValue = nullptr;
    ASSERT_EQ(S_OK, pDataSource->GetValuePtr(i, &pValue));
    CATUnicodeString usName, usDisplayName, usValue, usDisplayValue;
    ASSERT_EQ(S_OK, pValue->GetNamesAndValues(&usName, &usDisplayName, &usValue, &usDisplayValue));
    // Values count from 1 and the array from 0, hence the shift by one.
    const Case& c = cases[i - 1];
    EXPECT_EQ(usName, c.name) << i;
    EXPECT_EQ(usDisplayName, c.displayName) << i;
    EXPECT_EQ(usValue, c.value) << i;
    EXPECT_EQ(usDisplayValue, c.displayValue) << i;
  }
  EXPECT_EQ(KDNSchemaUtil::GetCurrentSchemaNlsString("K_Tree", 0), "Struktur und Modelle");
  // The second argument decides what a missing key gives: an empty text for 0, the key itself for
  // 1. An empty key gives an empty text even with 1.
  EXPECT_EQ(KDNSchemaUtil::GetCurrentSchemaNlsString("K_Missing", 0), "");
  EXPECT_EQ(KDNSchemaUtil::GetCurrentSchemaNlsString("K_Missing", 1), "K_Missing");
  EXPECT_EQ(KDNSchemaUtil::GetCurrentSchemaNlsString("", 1), "");
}

}  // namespace
