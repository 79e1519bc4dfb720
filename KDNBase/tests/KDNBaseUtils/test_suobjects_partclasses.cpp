// Part classes of the current schema (filtered by action, with and without
// repeats, by file class), the part-class test with its table, the CATIA file
// type definitions and the CATIA node behaviour definitions.

#include <gtest/gtest.h>

#include "KDNCatiaNodeBehaviorDefinitions.h"
#include "KDNGlobalConstants.h"
#include "KDNSuObjectsTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using namespace kdn_suobjects_test;

// "Assembly" is listed twice; "Odd" has a flag in capitals; "Loose" has no
// object definition; "Component" lacks the action "Create".
const char* const kPartClassesXml = R"(
    <partClasses baseClassName="Part">
      <partClassName name="Assembly" canHaveSubParts="true"/>
      <partClassName name="Component" canHaveSubParts="false"/>
      <partClassName name="Assembly" canHaveSubParts="true"/>
      <partClassName name="Odd" canHaveSubParts="TRUE"/>
      <partClassName name="Loose" canHaveSubParts="false"/>
    </partClasses>
    <object name="Assembly" displayName="AssemblyDN" icon="I_Assembly"><action name="Create"/></object>
    <object name="Component" displayName="ComponentDN" icon="I_Component"><action name="Query"/></object>
    <object name="Odd" displayName="OddDN" icon="I_Odd"><action name="Create"/></object>
)";

// The PDM file classes of the CATIA document types.
const KDNSessionAttrs kFileClassSession = {
    {"CatiaFileType", "CAD"},           {"CATPartType", "CAD Part"},
    {"CATProductType", "CAD Assembly"}, {"CATDrawingType", "CAD Drawing"},
    {"CATCgrType", "CAD Cgr"},          {"CATV4ModelType", "CAD Model"},
    {"RVQArchiveType", "CAD Archive"},  {"GenericShapeType2", "CAD Step"},
    {"GenericShapeExtension2", "stp"},  {"CatalogType", "CAD Catalog"},
};

// Loads kPartClassesXml before each test body, so these tests share one starting schema: five
// listed class names, four of them distinct, with differing flags and actions. The tests further
// down use SuObjectsTest directly, because they bring a schema text of their own or need none.
class SuObjectsPartClassTest : public SuObjectsTest {
 protected:
  void SetUp() override {
    SuObjectsTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to question a
    // schema that did not load.
    ASSERT_NE(nullptr, Load(kPartClassesXml));
  }
};

// Compares the full name list with the two lists split by sub-part capability. The split lists
// need not add up to the full one: the flag "TRUE" of "Odd" counts as neither value, so that class
// turns up in the full list alone.
TEST_F(SuObjectsPartClassTest, PartClassNamesByActionAndRepeats) {
  struct Case {
    const char* pcAction;
    unsigned char bNoDuplicates;
    const char *pcAll, *pcWithSubParts, *pcWithoutSubParts;
  };
  // Traced for "Create" with the repeat flag 1: "Component" goes because its object offers just
  // "Query", the second "Assembly" goes as a repeat, "Loose" stays, which gives
  // "Assembly,Odd,Loose". Action names are compared with case, so "create" fits no object and
  // leaves "Loose" alone.
  const Case Cases[] = {
      {"", 0, "Assembly,Component,Assembly,Odd,Loose", "Assembly,Assembly", "Component,Loose"},
      {"", 1, "Assembly,Component,Odd,Loose", "Assembly", "Component,Loose"},
      // a class without object definition stays; one lacking the action goes
      {"Create", 0, "Assembly,Assembly,Odd,Loose", "Assembly,Assembly", "Loose"},
      {"Create", 1, "Assembly,Odd,Loose", "Assembly", "Loose"},
      {"Query", 0, "Component,Loose", "", "Component,Loose"},
      {"create", 0, "Loose", "", "Loose"},
  };
  for (const Case& c : Cases) {
    // std::to_string takes the unsigned char as an int, so the trace reads "Create/1" and not an
    // unprintable character.
    SCOPED_TRACE(std::string(c.pcAction) + "/" + std::to_string(c.bNoDuplicates));
    CATListValCATUnicodeString All, With, Without;
    // Each output starts with a stale entry. None of the expected texts contains "old", so a call
    // that appended to the lists or left the base class alone would fail here.
    All.Append("old");
    With.Append("old");
    Without.Append("old");
    CATUnicodeString usBase = "old";
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetPartClassNames(&All, &With, &Without, &usBase, c.pcAction, c.bNoDuplicates));
    EXPECT_EQ(c.pcAll, Joined(All));
    EXPECT_EQ(c.pcWithSubParts, Joined(With));
    EXPECT_EQ(c.pcWithoutSubParts, Joined(Without));
    EXPECT_EQ("Part", Narrow(usBase));
  }
  // Without the first list there is nothing to find repeats in.
  CATListValCATUnicodeString With;
  // The repeat flag is 1 and "Assembly" still comes back twice. A caller who wants a split list
  // without repeats has to pass the full list as well.
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetPartClassNames(NULL, &With, NULL, NULL, "", 1));
  EXPECT_EQ("Assembly,Assembly", Joined(With));
}

// The file class is first turned into a CATIA document type by way of the session, and that type
// picks the list: products get the classes with sub-parts, while parts, cgr, model and step files
// get those without. Drawings get all classes without repeats; archives, catalogs and the empty
// file class get all with repeats.
TEST_F(SuObjectsPartClassTest, PartClassNamesForFileClass) {
  // The session has to be filled before the first request, since it holds the names by which "CAD
  // Part" and the others are recognised. "Unknown" is not among them and ends in the conversion
  // error.
  ASSERT_EQ(S_OK, KDNStoreSession(kFileClassSession));
  struct Case {
    const char *pcFileClass, *pcAction;
    const char* pcResult;  // the names, or the error
  };
  // The action filter comes on top of the file class. "CAD Drawing" with "Create" loses
  // "Component" and the repeated "Assembly", leaving "Assembly,Odd,Loose", while the empty file
  // class with "Create" keeps both entries of "Assembly".
  const Case Cases[] = {
      {"", "", "Assembly,Component,Assembly,Odd,Loose"},
      {"CAD Assembly", "", "Assembly,Assembly"},
      {"CAD Part", "", "Component,Loose"},
      {"CAD Cgr", "", "Component,Loose"},
      {"CAD Model", "", "Component,Loose"},
      {"CAD Step", "", "Component,Loose"},
      {"CAD Drawing", "", "Assembly,Component,Odd,Loose"},
      {"CAD Archive", "", "Assembly,Component,Assembly,Odd,Loose"},
      {"CAD Catalog", "", "Assembly,Component,Assembly,Odd,Loose"},
      {"CAD Drawing", "Create", "Assembly,Odd,Loose"},
      {"CAD Part", "Create", "Loose"},
      {"", "Create", "Assembly,Assembly,Odd,Loose"},
      {"Unknown", "", "HResultFailedERR_1001 KDNPdmSessionUtil::CatDocTypePdmToCat"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcFileClass) + "/" + c.pcAction);
    CATListValCATUnicodeString Names;
    Names.Append("old");
    const HRESULT hr = KDNSchemaUtil::GetPartClassNamesForFileClass(c.pcFileClass, &Names, c.pcAction);
    EXPECT_EQ(c.pcResult, SUCCEEDED(hr) ? Joined(Names) : ErrorOf(hr));
  }
  EXPECT_EQ("AssertionFailedERR_1003 pPartClassNames != NULL",
            ErrorOf(KDNSchemaUtil::GetPartClassNamesForFileClass("", NULL)));
}

// Membership and sub-part capability are separate answers: a class can be a part class while its
// capability stays unwritten, as "1/7" for "Odd" shows. Names are compared with case, so
// "assembly" is no part class.
TEST_F(SuObjectsPartClassTest, IsPartTypeWithSubPartCapability) {
  struct Case {
    const char* pcClass;
    const char* pcResult;  // "part/sub-parts" (7: not written), or the error
  };
  const Case Cases[] = {
      {"Assembly", "1/1"}, {"Component", "1/0"}, {"Loose", "1/0"},
      {"Odd", "1/7"},  // neither "true" nor "false"
      {"assembly", "0/7"}, {"Part", "0/7"},  // the base class is no part class
      {"", "AssertionFailedERR_1003 usClass != \"\""},
  };
  for (int iRound = 1; iRound <= 2; iRound++) {  // filling the table, then from it
    for (const Case& c : Cases) {
      SCOPED_TRACE(std::string(c.pcClass) + " round " + std::to_string(iRound));
      // 7 is neither of the two flag values, so a 7 in the result text means that the call did not
      // write that output.
      unsigned char bIsPart = 7, bSubParts = 7;
      const HRESULT hr = KDNSchemaUtil::IsPartType(c.pcClass, &bIsPart, &bSubParts);
      EXPECT_EQ(c.pcResult, SUCCEEDED(hr) ? std::to_string(bIsPart) + "/" + std::to_string(bSubParts) : ErrorOf(hr));
      bIsPart = 7;
      // The sub-part output is optional, so the two-argument form has to succeed for the same
      // classes as the full one.
      if (SUCCEEDED(hr)) { EXPECT_EQ(S_OK, KDNSchemaUtil::IsPartType(c.pcClass, &bIsPart)); }
    }
  }
  EXPECT_EQ("AssertionFailedERR_1003 pbIsPartType != NULL", ErrorOf(KDNSchemaUtil::IsPartType("Assembly", NULL)));
}

// The table belongs to the schema it was filled from: a new current schema
// (after the old one was dropped) is answered from its own part classes.
TEST_F(SuObjectsPartClassTest, PartClassTableFollowsTheCurrentSchema) {
  unsigned char bIsPart = 7;
  // This request fills the table from the first schema. Without it there would be no old answer
  // that could wrongly outlive the change of schema.
  EXPECT_EQ(S_OK, KDNSchemaUtil::IsPartType("Assembly", &bIsPart));
  EXPECT_EQ(1, bIsPart);
  GlobalSchemaManager.Empty();
  KDNSchemaUtil::ForgetPartClasses();
  ASSERT_NE(nullptr, Load("<partClasses><partClassName name=\"Widget\" canHaveSubParts=\"false\"/></partClasses>"));
  // "Assembly" was answered with 1 above and must now give 0, and "Widget" the reverse. Asking for
  // both shows that old names are gone and new ones have arrived.
  EXPECT_EQ(S_OK, KDNSchemaUtil::IsPartType("Assembly", &bIsPart));
  EXPECT_EQ(0, bIsPart);
  EXPECT_EQ(S_OK, KDNSchemaUtil::IsPartType("Widget", &bIsPart));
  EXPECT_EQ(1, bIsPart);
}

// A part class without "canHaveSubParts" leaves the flag list shorter than
// the name list: the schema is read, but the part classes are not answered
// (the two lists differ in length).
TEST_F(SuObjectsTest, PartClassesWithoutTheirFlagAreNeverAnswered) {
  std::string text = Minimal();
  // The closing tag is replaced by the block plus the same tag, so the part classes end up inside
  // the root element. They give three names but two flags; paired by position, "B" would take the
  // flag that belongs to "C".
  Replace(text, "  </KDNSchema>", R"(
    <partClasses>
      <partClassName name="A" canHaveSubParts="true"/>
      <partClassName name="B"/>
      <partClassName name="C" canHaveSubParts="false"/>
    </partClasses>
  </KDNSchema>)");
  // Setting the variable instead of calling Load leaves the reading of the file to the request
  // under test. setenv copies its value, so the temporary string may end with this statement.
  setenv("KDN_SCHEMA_FILE", WriteText("schema.xml", text).c_str(), 1);
  // each as the first request after the schema file was read
  CATListValCATUnicodeString All, With, Without;
  All.Append("old");
  const HRESULT hr = KDNSchemaUtil::GetPartClassNames(&All, &With, &Without);
  EXPECT_EQ("AssertionFailedERR_1003 PartClassNames.Size() == PartClassCanHaveSubParts.Size()", kdn_test::Outcome(hr));
  // The stale "old" entry is gone although the call failed, so the list is emptied before the
  // lengths are compared. Callers cannot count on keeping their former content after an error.
  EXPECT_EQ(0, All.Size());
  EXPECT_EQ(0, With.Size() + Without.Size());
  // Dropping the schema makes the next call the first request again. The variable still names the
  // same file, so the same incomplete part classes are read.
  GlobalSchemaManager.Empty();
  unsigned char bIsPart = 7;
  EXPECT_TRUE(FAILED(KDNSchemaUtil::IsPartType("C", &bIsPart)));
  EXPECT_EQ(0, bIsPart);
}

// ---- CATIA file types ------------------------------------------------------------------

const char* const kFileTypesXml = R"(
    <fileTypeDefinitions>
      <fileType name="CATPart" correspondingPart="CreateCorrespondingPart"/>
      <fileType name="CATDrawing" correspondingPart="NoPart"/>
      <fileType name="CATPart" correspondingPart="QueryForCorrespondingPart"/>
    </fileTypeDefinitions>)";

// The rule text is written just for a defined type: for "CATProduct" and "catpart" the call
// succeeds with flag 0 and "old" stays. A caller must therefore look at the flag before using the
// rule.
TEST_F(SuObjectsTest, CatiaFileTypesAndTheirCorrespondingPartRules) {
  ASSERT_NE(nullptr, Load(kFileTypesXml));
  struct Case {
    const char* pcType;
    const char* pcResult;  // "flag/rule", or the error
  };
  const Case Cases[] = {
      {"CATPart", "1/QueryForCorrespondingPart"},  // the later definition counts
      {"CATDrawing", "1/NoPart"},
      {"CATProduct", "0/old"},
      {"catpart", "0/old"},
      {"", "AssertionFailedERR_1003 usCatiaFileType != \"\""},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcType);
    unsigned char bDefined = 7;
    CATUnicodeString usRule = "old";
    const HRESULT hr = KDNSchemaUtil::CatiaFileTypeInfoIsDefined(c.pcType, &bDefined, &usRule);
    EXPECT_EQ(c.pcResult, SUCCEEDED(hr) ? std::to_string(bDefined) + "/" + Narrow(usRule) : ErrorOf(hr));
  }
  unsigned char bDefined = 7;
  EXPECT_EQ(S_OK, KDNSchemaUtil::CatiaFileTypeInfoIsDefined("CATDrawing", &bDefined, NULL));
  EXPECT_EQ(1, bDefined);
}

// A refused definition is no error for the caller: the call returns S_OK with flag 0. One refused
// entry also discards its neighbours, so "CATPart" is undefined when the "stp" entry beside it is
// not accepted, and "CATDrawing" is undefined in BOM mode when "CATPart" entries stand next to it.
TEST_F(SuObjectsTest, FileTypeDefinitionsTheModelRefusesCountAsNone) {
  struct Case {
    const char* pcName;
    const char* pcXml;
    const char* pcSession;  // "bom": BOM part structure mode; "stp": generic shape "stp" set
    const char* pcType;
    unsigned char bDefined;
  };
  const Case Cases[] = {
      {"BOM mode: only CATDrawing allowed", kFileTypesXml, "bom", "CATDrawing", 0},
      {"BOM mode with CATDrawing alone",
       "<fileTypeDefinitions><fileType name=\"CATDrawing\" correspondingPart=\"NoPart\"/></fileTypeDefinitions>", "bom",
       "CATDrawing", 1},
      {"unknown rule",
       "<fileTypeDefinitions><fileType name=\"CATPart\" correspondingPart=\"Maybe\"/></fileTypeDefinitions>", "",
       "CATPart", 0},
      {"generic shape not set",
       "<fileTypeDefinitions><fileType name=\"stp\" correspondingPart=\"NoPart\"/>"
       "<fileType name=\"CATPart\" correspondingPart=\"NoPart\"/></fileTypeDefinitions>",
       "", "CATPart", 0},
      {"generic shape set",
       "<fileTypeDefinitions><fileType name=\"stp\" correspondingPart=\"NoPart\"/>"
       "<fileType name=\"CATPart\" correspondingPart=\"NoPart\"/></fileTypeDefinitions>",
       "stp", "stp", 1},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    // Schema and session outlast a loop pass, so both are cleared first. Otherwise the BOM mode of
    // the first two cases would still be set for the later ones.
    GlobalSchemaManager.Empty();
    ResetSession();
    ASSERT_NE(nullptr, Load(c.pcXml));
    // The session is set after the schema has been loaded and still decides the expected flag, so
    // the definitions are judged at the request and not while the schema is read.
    if (std::string(c.pcSession) == "bom") {
      ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}}));
    }
    if (std::string(c.pcSession) == "stp") {
      ASSERT_EQ(S_OK, KDNStoreSession({{"GenericShapeExtension1", "stp"}}));
    }
    unsigned char bDefined = 7;
    CATUnicodeString usRule;
    EXPECT_EQ(S_OK, KDNSchemaUtil::CatiaFileTypeInfoIsDefined(c.pcType, &bDefined, &usRule));
    EXPECT_EQ(c.bDefined, bDefined);
  }
}

TEST_F(SuObjectsTest, CatiaNodeBehaviorDefinitions) {
  ASSERT_NE(nullptr, Load(R"(
    <catiaNodeBehaviorDefinitions ignoreLeafComponents="true">
      <catiaNodeBehavior catiaNodeType="Part" behavior="SkipNode"/>
    </catiaNodeBehaviorDefinitions>)"));
  KDNCatiaNodeBehaviorDefinitions* pDefinitions = NULL;
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetCatiaNodeBehaviorDefinitionsPtr(&pDefinitions));
  EXPECT_NE(nullptr, pDefinitions);

  GlobalSchemaManager.Empty();
  ASSERT_NE(nullptr, Load(""));
  // Any non-null address serves as a marker here. It is compared but not dereferenced, and finding
  // it again after the failing call proves that the output was left alone.
  KDNCatiaNodeBehaviorDefinitions* pUnchanged = reinterpret_cast<KDNCatiaNodeBehaviorDefinitions*>(&pDefinitions);
  pDefinitions = pUnchanged;
  const HRESULT hr = KDNSchemaUtil::GetCatiaNodeBehaviorDefinitionsPtr(&pDefinitions);
  EXPECT_TRUE(FAILED(hr));
  // A schema without these definitions gives a failing result with no error text, so callers have
  // to test the HRESULT and cannot wait for a message.
  EXPECT_EQ("", ErrorOf(hr));
  EXPECT_EQ(pUnchanged, pDefinitions);
  EXPECT_EQ("AssertionFailedERR_1003 ppCatiaNodeBehaviorDefinitions != NULL",
            ErrorOf(KDNSchemaUtil::GetCatiaNodeBehaviorDefinitionsPtr(NULL)));
}

TEST_F(SuObjectsTest, PartClassesAndFileTypesFailWithoutASchema) {
  LoadNothing();
  KDNSchema* pSchema = NULL;
  // The expected text is taken from the basic schema request instead of being written out, so this
  // test checks that the other calls pass that error on unchanged, whatever its wording.
  const std::string Expected = ErrorOf(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
  // With an empty text the comparisons below would also accept calls that report no cause.
  ASSERT_NE("", Expected);
  CATListValCATUnicodeString Names;
  unsigned char bFlag = 7;
  CATUnicodeString usRule;
  KDNCatiaNodeBehaviorDefinitions* pDefinitions = NULL;
  EXPECT_EQ(Expected, ErrorOf(KDNSchemaUtil::GetPartClassNames(&Names, NULL, NULL)));
  EXPECT_EQ(Expected, ErrorOf(KDNSchemaUtil::GetPartClassNamesForFileClass("", &Names)));
  EXPECT_EQ(Expected, ErrorOf(KDNSchemaUtil::IsPartType("Assembly", &bFlag)));
  EXPECT_EQ(Expected, ErrorOf(KDNSchemaUtil::CatiaFileTypeInfoIsDefined("CATPart", &bFlag, &usRule)));
  EXPECT_EQ(Expected, ErrorOf(KDNSchemaUtil::GetCatiaNodeBehaviorDefinitionsPtr(&pDefinitions)));
  // The flag started at 7 and is shared by two of the calls above, so a 0 shows that it was reset
  // although no schema could be asked.
  EXPECT_EQ(0, bFlag);
}

}  // namespace
