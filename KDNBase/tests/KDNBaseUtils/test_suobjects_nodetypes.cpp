// PDM node types of product nodes: the lists by session mode, display
// strings with and without the type text, command header identifiers, icons
// and the display names of classes.

#include <gtest/gtest.h>

#include "KDNSchemaObject.h"
#include "KDNSuObjectsTestSupport.h"

namespace {

using namespace kdn_suobjects_test;

// "Assembly" and "Component" are part classes and objects, which makes them BOM types; their order
// here is their order in the lists. "Part BOM" is a relation only and not a part class.
const char* const kNodeTypesXml = R"(
    <partClasses>
      <partClassName name="Assembly" canHaveSubParts="true"/>
      <partClassName name="Component" canHaveSubParts="false"/>
    </partClasses>
    <object name="Assembly" displayName="AssemblyDN" icon="I_Assembly"/>
    <object name="Component" displayName="ComponentDN" icon="I_Component"/>
    <relation name="Part BOM" displayName="BomDN" icon="I_Bom" createAllowed="true" expandAllowed="true"/>
)";

// "ComponentDN" has no text.
const char* const kNodeTypesCatalog = R"(// display names of the test schema
AssemblyDN = "Baugruppe";
BomDN = "Stückliste";
NLS_CATProduct = "CATIA-Produkt";
NLS_CATPart = "CATIA-Teil";
NLS_cgr = "CGR";
NLS_model = "V4-Modell";
NLS_RVQArchive = "Archiv";
NLS_stp = "STEP";
)";

class SuObjectsNodeTypeTest : public SuObjectsTest {
 protected:
  void SetUp() override {
    SuObjectsTest::SetUp();
    // The fatal check stops a test whose schema did not load, before its lookups fail for an
    // unrelated reason.
    ASSERT_NE(nullptr, Load(kNodeTypesXml, kNodeTypesCatalog));
  }
};

// The text is the display name, then " (BOM type)" or " (non-BOM type)", then " *" for an active
// type. The last two come only with the type text, so an active "Assembly" without it is plain
// "Baugruppe". Document types take their name from the catalogue key with the prefix NLS_, as
// NLS_CATPart for "CATPart".
TEST_F(SuObjectsNodeTypeTest, DisplayStrings) {
  struct Case {
    unsigned char bActive;
    const char* pcType;
    unsigned char bWithTypeText;
    const char* pcResult;  // the text, or the error
  };
  const Case Cases[] = {
      {1, "Assembly", 1, "Baugruppe (BOM type) *"},
      {0, "Assembly", 1, "Baugruppe (BOM type)"},
      {1, "Assembly", 0, "Baugruppe"},
      {0, "Assembly", 0, "Baugruppe"},
      {1, "CATPart", 1, "CATIA-Teil (non-BOM type) *"},
      {0, "CATProduct", 0, "CATIA-Produkt"},
      {0, "RVQArchive", 1, "Archiv (non-BOM type)"},
      // a display name without catalogue text gives no text, not its key
      {0, "Component", 0, ""},
      {0, "Component", 1, " (BOM type)"},
      // a relation class is a node type of its own kind
      {0, "Part BOM", 1, "Stückliste (non-BOM type)"},
      // no generic shape type is set: "stp" is a PDM class, and none
      {0, "stp", 0, "KDNMessageUtil.XmlElementMissing_1006 stp"},
      {0, "assembly", 0, "KDNMessageUtil.XmlElementMissing_1006 assembly"},
      {0, "", 0, "AssertionFailedERR_1003 usInternalClassName != \"\""},
  };
  for (const Case& c : Cases) {
    // The flags are promoted to int and print as digits, so the first row reads "Assembly/11".
    SCOPED_TRACE(std::string(c.pcType) + "/" + std::to_string(c.bActive) + std::to_string(c.bWithTypeText));
    CATUnicodeString usText = "old";
    const HRESULT hr = KDNSchemaUtil::GetPdmNodeTypeNlsString(c.bActive, c.pcType, &usText, c.bWithTypeText);
    // Texts and errors share one column. The start value "old" would show up if a successful call
    // left the output alone, which matters for the rows that expect "".
    EXPECT_EQ(c.pcResult, SUCCEEDED(hr) ? Narrow(usText) : ErrorOf(hr));
  }
  EXPECT_EQ("AssertionFailedERR_1003 pusCorrespondingNlsString != NULL",
            ErrorOf(KDNSchemaUtil::GetPdmNodeTypeNlsString(0, "Assembly", NULL, 0)));

  // Once the session sets the generic shape type, "stp" is a document type.
  ASSERT_EQ(S_OK, KDNStoreSession({{"GenericShapeExtension1", "stp"}}));
  CATUnicodeString usText;
  // The same type failed in the table above, so the extension is looked up in the session at the
  // time of the call. The table has to run before the session is stored, or its "stp" row would no
  // longer fail.
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetPdmNodeTypeNlsString(0, "stp", &usText, 1));
  EXPECT_EQ("STEP (non-BOM type)", Narrow(usText));
}

// A document type is its own icon name, while an object or relation class gives the icon attribute
// of its definition. Thus "model" stays "model" and "Part BOM" becomes "I_Bom".
TEST_F(SuObjectsNodeTypeTest, IconsAndCommandHeaderIdentifiers) {
  struct Case {
    const char* pcType;
    const char* pcIcon;  // or the error
  };
  const Case Cases[] = {{"CATPart", "CATPart"},
                        {"CATProduct", "CATProduct"},
                        {"model", "model"},
                        {"Assembly", "I_Assembly"},
                        {"Part BOM", "I_Bom"},
                        {"Unknown", "KDNMessageUtil.XmlElementMissing_1006 Unknown"},
                        {"", "AssertionFailedERR_1003 usInternalClassName != \"\""}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcType);
    CATUnicodeString usIcon = "old";
    const HRESULT hr = KDNSchemaUtil::GetPdmNodeTypeIconString(c.pcType, &usIcon);
    EXPECT_EQ(c.pcIcon, SUCCEEDED(hr) ? Narrow(usIcon) : ErrorOf(hr));
  }

  CATUnicodeString usId;
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetPdmNodeTypeCommandHeaderIdString(1, "Assembly", &usId));
  // The identifier carries the type and its state, so the active and the inactive form of one type
  // get different identifiers.
  EXPECT_EQ("KDNPdmNodeType_SuObj_Test_Assembly_Active", Narrow(usId));
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetPdmNodeTypeCommandHeaderIdString(0, "CATPart", &usId));
  EXPECT_EQ("KDNPdmNodeType_SuObj_Test_CATPart_NotActive", Narrow(usId));
  // the type is taken as it is
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetPdmNodeTypeCommandHeaderIdString(0, "Unknown", &usId));
  EXPECT_EQ("KDNPdmNodeType_SuObj_Test_Unknown_NotActive", Narrow(usId));
  EXPECT_EQ("AssertionFailedERR_1003 pusCorrespondingCommandHeaderIdString != NULL",
            ErrorOf(KDNSchemaUtil::GetPdmNodeTypeCommandHeaderIdString(0, "CATPart", NULL)));
}

// Without BOM mode the list holds the document types, with it the part classes. NonBomFilesAllowed
// adds the document types except CATProduct. All types puts the part classes first and the full
// document list last; with non-BOM files the shorter document list stands between them, so 2 + 4 +
// 5 entries come out and four types occur twice.
TEST_F(SuObjectsNodeTypeTest, NodeTypeListsBySessionMode) {
  struct Case {
    const char* pcName;
    KDNSessionAttrs Session;
    unsigned char bAllTypes;
    const char* pcTypes;
  };
  const Case Cases[] = {
      {"not BOM", {}, 0, "CATProduct,CATPart,cgr,model,RVQArchive"},
      {"not BOM, generic shape 2", {{"GenericShapeExtension2", "stp"}}, 0, "CATProduct,CATPart,cgr,model,RVQArchive,stp"},
      {"BOM", {{"UseBomPartStructure", "true"}}, 0, "Assembly,Component"},
      {"BOM, non-BOM files",
       {{"UseBomPartStructure", "true"}, {"NonBomFilesAllowed", "true"}},
       0,
       "Assembly,Component,CATPart,cgr,model,RVQArchive"},
      {"all types", {}, 1, "Assembly,Component,CATProduct,CATPart,cgr,model,RVQArchive"},
      {"all types, non-BOM files",
       {{"NonBomFilesAllowed", "true"}},
       1,
       "Assembly,Component,CATPart,cgr,model,RVQArchive,CATProduct,CATPart,cgr,model,RVQArchive"},
      {"BOM, all types",
       {{"UseBomPartStructure", "true"}},
       1,
       "Assembly,Component,CATProduct,CATPart,cgr,model,RVQArchive"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    // Clears what the previous row stored; otherwise the generic shape extension of the second row
    // could add "stp" to the later lists.
    ResetSession();
    KDNSessionAttrs Attrs = c.Session;
    // An attribute that has no part in the choice of types. It gives even the rows without
    // attributes something to store.
    Attrs.push_back({"Other", "x"});
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
    CATListValCATUnicodeString Types, Displays, Ids, Icons;
    // The call must empty its output lists first, or "old" would lead the joined types.
    Types.Append("old");
    const HRESULT hr = KDNSchemaUtil::GetPdmNodeTypeClasses(0, &Types, &Displays, &Ids, &Icons, c.bAllTypes);
    EXPECT_EQ(S_OK, hr) << ErrorOf(hr);
    EXPECT_EQ(c.pcTypes, Joined(Types));
    // An entry is found in the four lists by the same index, so equal sizes are part of the
    // contract of a successful call.
    EXPECT_EQ(Types.Size(), Displays.Size());
    EXPECT_EQ(Types.Size(), Ids.Size());
    EXPECT_EQ(Types.Size(), Icons.Size());
  }
}

// Checks the contents where the mode test checks only the sizes: position by position, the display
// string, identifier and icon belong to the type. The omitted last argument acts like 0, since
// CATProduct is not in the list.
TEST_F(SuObjectsNodeTypeTest, NodeTypeListsAreParallel) {
  ResetSession();
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}, {"NonBomFilesAllowed", "true"}}));
  CATListValCATUnicodeString Types, Displays, Ids, Icons;
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetPdmNodeTypeClasses(1, &Types, &Displays, &Ids, &Icons));
  EXPECT_EQ("Assembly,Component,CATPart,cgr,model,RVQArchive", Joined(Types));
  // "Component" has no catalogue text, so its entry is only " (BOM type) *". It keeps its place,
  // which leaves the later entries aligned with their types.
  EXPECT_EQ(
      "Baugruppe (BOM type) *, (BOM type) *,CATIA-Teil (non-BOM type) *,CGR (non-BOM type) *,"
      "V4-Modell (non-BOM type) *,Archiv (non-BOM type) *",
      Joined(Displays));
  EXPECT_EQ(
      "KDNPdmNodeType_SuObj_Test_Assembly_Active,KDNPdmNodeType_SuObj_Test_Component_Active,"
      "KDNPdmNodeType_SuObj_Test_CATPart_Active,KDNPdmNodeType_SuObj_Test_cgr_Active,"
      "KDNPdmNodeType_SuObj_Test_model_Active,KDNPdmNodeType_SuObj_Test_RVQArchive_Active",
      Joined(Ids));
  EXPECT_EQ("I_Assembly,I_Component,CATPart,cgr,model,RVQArchive", Joined(Icons));

  CATListValCATUnicodeString* const pNull = NULL;
  EXPECT_EQ("AssertionFailedERR_1003 pCorrespondingIconStrings != NULL",
            ErrorOf(KDNSchemaUtil::GetPdmNodeTypeClasses(0, &Types, &Displays, &Ids, pNull)));
}

// A part class without schema node ends the list at its display string; what
// was appended stays.
TEST_F(SuObjectsTest, NodeTypeListStopsAtTheFirstFailure) {
  ASSERT_NE(nullptr, Load(R"(
    <partClasses>
      <partClassName name="Assembly" canHaveSubParts="true"/>
      <partClassName name="Loose" canHaveSubParts="false"/>
    </partClasses>
    <object name="Assembly" displayName="AssemblyDN" icon="I_Assembly"/>)",
                          kNodeTypesCatalog));
  // BOM mode is needed to reach the part classes; without it the list would hold document types
  // and never come to "Loose".
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}}));
  CATListValCATUnicodeString Types, Displays, Ids, Icons;
  EXPECT_EQ("KDNMessageUtil.XmlElementMissing_1006 Loose",
            ErrorOf(KDNSchemaUtil::GetPdmNodeTypeClasses(0, &Types, &Displays, &Ids, &Icons)));
  // The type is appended before its display string is built. "Loose" therefore makes two types
  // against one entry in each other list, and after a failure the lists must not be read by a
  // common index.
  EXPECT_EQ("Assembly,Loose", Joined(Types));
  EXPECT_EQ("Baugruppe (BOM type)", Joined(Displays));
  EXPECT_EQ("KDNPdmNodeType_SuObj_Test_Assembly_NotActive", Joined(Ids));
  EXPECT_EQ("I_Assembly", Joined(Icons));
}

// A class that is in the schema but has no text succeeds with an empty name. A class that is not
// in the schema, such as "CATPart", fails without an error and leaves the output as it was.
TEST_F(SuObjectsNodeTypeTest, DisplayNamesOfClassesAndSchemaNodes) {
  struct Case {
    const char* pcClass;
    const char* pcResult;  // the text, "fail" for a failure without error
  };
  const Case Cases[] = {{"Assembly", "Baugruppe"}, {"Part BOM", "Stückliste"}, {"Component", ""}, {"CATPart", "fail"}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcClass);
    CATUnicodeString usName = "old";
    // The explicit string type selects the overload that takes a class name; the casts further
    // down select the one that takes a schema node.
    const HRESULT hr = KDNSchemaUtil::GetNlsClassName(CATUnicodeString(c.pcClass), &usName);
    if (SUCCEEDED(hr)) {
      EXPECT_EQ(c.pcResult, Narrow(usName));
    } else {
      EXPECT_EQ(c.pcResult, std::string("fail"));
      // Here a failure carries no error text, so callers have to test the HRESULT and cannot rely
      // on a message.
      EXPECT_EQ("", ErrorOf(hr));
      EXPECT_EQ("old", Narrow(usName));
    }
  }
  KDNSchemaObject* pObject = NULL;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetSchemaObjectPtr("Assembly", &pObject));
  CATUnicodeString usName;
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetNlsClassName(static_cast<const KDNSchemaNode*>(pObject), &usName));
  EXPECT_EQ("Baugruppe", Narrow(usName));
  // The cast gives the null pointer a type; a bare NULL would not say which overload is meant.
  EXPECT_EQ("AssertionFailedERR_1003 pSchemaNode != NULL",
            ErrorOf(KDNSchemaUtil::GetNlsClassName(static_cast<const KDNSchemaNode*>(NULL), &usName)));
  EXPECT_EQ("AssertionFailedERR_1003 pusNlsClassName != NULL",
            ErrorOf(KDNSchemaUtil::GetNlsClassName(CATUnicodeString("Assembly"), NULL)));
  // A class the schema lacks fails plainly before any output is needed.
  const HRESULT hrUnknown = KDNSchemaUtil::GetNlsClassName(CATUnicodeString("Unknown"), NULL);
  EXPECT_TRUE(FAILED(hrUnknown));
  EXPECT_EQ("", ErrorOf(hrUnknown));
}

// Every call has to pass on the error of the missing schema unchanged, so the expected text is
// fetched from GetCurrentSchemaPtr and must not be empty.
TEST_F(SuObjectsTest, NodeTypesFailWithoutASchema) {
  LoadNothing();
  KDNSchema* pSchema = NULL;
  const std::string Expected = ErrorOf(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
  ASSERT_NE("", Expected);
  CATListValCATUnicodeString Types, Displays, Ids, Icons;
  CATUnicodeString usText;
  EXPECT_EQ(Expected, ErrorOf(KDNSchemaUtil::GetPdmNodeTypeClasses(0, &Types, &Displays, &Ids, &Icons)));
  // A schema is required even for "CATPart", a document type without a definition of its own in
  // the schema.
  EXPECT_EQ(Expected, ErrorOf(KDNSchemaUtil::GetPdmNodeTypeCommandHeaderIdString(0, "CATPart", &usText)));
  EXPECT_EQ(Expected, ErrorOf(KDNSchemaUtil::GetPdmNodeTypeIconString("CATPart", &usText)));
  EXPECT_EQ(Expected, ErrorOf(KDNSchemaUtil::GetPdmNodeTypeNlsString(0, "CATPart", &usText)));
  // A missing schema does carry an error here, unlike a class that a loaded schema lacks.
  EXPECT_EQ(Expected, ErrorOf(KDNSchemaUtil::GetNlsClassName(CATUnicodeString("Assembly"), &usText)));
}

}  // namespace
