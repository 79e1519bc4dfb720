// The schema's element lookups, read from the lookups fixture: by name, by
// position, by extension, the forms with fixed names, the single elements,
// the session settings and the emptying of PDM-session data sources.

#include <gtest/gtest.h>

#include <string>

#include "KDNPasswordEncryption.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmTree.h"
#include "KDNSchema.h"
#include "KDNSchemaAttribute.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaDataSourceValue.h"
#include "KDNSchemaDateFormat.h"
#include "KDNCatiaEnvironmentDefinitions.h"
#include "KDNCatiaNodeBehaviorDefinitions.h"
#include "KDNBoundingBoxAttributes.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaLoaderTestSupport.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSessionSettings.h"
#include "KDNSessionTestSupport.h"
#include "KDNSupportLegacyEmbeddedInstances.h"

using namespace kdn_schema_test;

namespace {

// Gives each test the lookups fixture loaded as the current schema. The names, counts and
// positions expected below are all those of that file, so an element added to or moved in it
// shifts them.
class SchemaLookups : public SchemaLoaderTest {
 protected:
  // The base set-up runs first, then the load. A fatal failure here makes gtest skip the test
  // body, so the bodies can use m_pSchema without a null check.
  void SetUp() override {
    SchemaLoaderTest::SetUp();
    ASSERT_EQ(ErrorOf(GlobalSchemaManager.InitFromFile((FixtureDir() + "/lookups.xml").c_str())), "");
    m_pSchema = GlobalSchemaManager.GetCurrentSchemaPtr();
    ASSERT_NE(m_pSchema, nullptr);
  }
  // Session attributes are removed through a static call and belong to no test object, so one
  // test's login values could reach the next. The clean-up also runs after a test body has stopped
  // at a failed ASSERT.
  void TearDown() override {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    SchemaLoaderTest::TearDown();
  }
  // Borrowed from the manager and not released here. A test that empties the manager has to fetch
  // the pointer again.
  KDNSchema* m_pSchema = nullptr;
};

// ---- by name ----

struct NameCase {
  // Picks the branch in Lookup. With a kind that has no branch no lookup runs, and the result
  // stays E_FAIL.
  const char* pcKind;
  const char* pcName;
  // What is compared depends on the kind: a display name for objects, attributes and nodes, the
  // type for data sources, info and name for forms, the relation count for PDM trees.
  const char* pcFound;  // display name (or name) of the element found; "" none
  // A hit is written as "-", which keeps it apart from the empty text of a failure that carries no
  // error.
  const char* pcError;  // the error of a miss ("" for a quiet failure)
};

// Runs one lookup by name and turns its outcome into two texts that a table row can hold. A miss
// returns an empty text and puts the error in oError. The checks inside are EXPECTs because
// gtest's ASSERTs need a function returning void.
std::string Lookup(KDNSchema* pSchema, const std::string& iKind, const CATUnicodeString& usName, std::string* oError) {
  HRESULT hr = E_FAIL;
  std::string found;
  if (iKind == "object") {
    // The output starts at a made-up non-null address, so a null after a miss proves that the
    // lookup cleared it. Had it started at null, an untouched output would pass as well.
    KDNSchemaObject* p = reinterpret_cast<KDNSchemaObject*>(0x1);
    hr = pSchema->GetObjectPtr(usName, &p);
    if (SUCCEEDED(hr)) found = Narrow(p->GetDisplayName());
    else EXPECT_EQ(p, nullptr);
  } else if (iKind == "attribute") {
    KDNSchemaAttribute* p = reinterpret_cast<KDNSchemaAttribute*>(0x1);
    hr = pSchema->GetAttributePtr(usName, &p);
    if (SUCCEEDED(hr)) found = Narrow(p->GetDisplayName());
    else EXPECT_EQ(p, nullptr);
  } else if (iKind == "kdnAttribute") {
    KDNSchemaAttribute* p = reinterpret_cast<KDNSchemaAttribute*>(0x1);
    hr = pSchema->GetKdnAttributePtr(usName, &p);
    if (SUCCEEDED(hr)) found = Narrow(p->GetDisplayName());
    else EXPECT_EQ(p, nullptr);
  } else if (iKind == "dataSource") {
    KDNSchemaDataSource* p = reinterpret_cast<KDNSchemaDataSource*>(0x1);
    hr = pSchema->GetDataSourcePtr(usName, &p);
    if (SUCCEEDED(hr)) found = Narrow(p->GetType());
    else EXPECT_EQ(p, nullptr);
  } else if (iKind == "form") {
    KDNSchemaForm* p = reinterpret_cast<KDNSchemaForm*>(0x1);
    hr = pSchema->GetFormPtr(usName, &p);
    // Two forms named "Suche" differ in their info, so the name alone could not tell which twin
    // was found. The first gives "visible=true/Suche"; "login" without info gives "/login".
    if (SUCCEEDED(hr)) found = Narrow(p->GetInfoStr()) + "/" + Narrow(p->GetName());
    // An empty name is refused before the output is touched.
    else EXPECT_EQ(p, usName.GetLengthInChar() ? nullptr : reinterpret_cast<KDNSchemaForm*>(0x1));
  } else if (iKind == "pdmTree") {
    KDNPdmTree* p = reinterpret_cast<KDNPdmTree*>(0x1);
    hr = pSchema->GetPdmTreePtr(usName, &p);
    // The number of relations is what lets the "Modelle" row tell the first twin from the other.
    if (SUCCEEDED(hr)) found = std::to_string(p->GetPdmTreeRelCount());
    else EXPECT_EQ(p, nullptr);
  } else if (iKind == "node") {
    // This branch starts at null and checks the result and the error, so the node rows say nothing
    // about the output after a miss.
    KDNSchemaNode* p = nullptr;
    hr = pSchema->GetNodePtr(usName, &p);
    if (SUCCEEDED(hr)) found = Narrow(p->GetDisplayName());
  }
  *oError = FAILED(hr) ? ErrorOf(hr) : "-";
  return found;
}

// Near misses stand beside the hits: "part" and "Part " both fail where "Part" succeeds, so
// neither letter case nor a trailing blank is forgiven. The error repeats the name exactly as it
// was asked for, blank included.
const NameCase kNameCases[] = {
    {"object", "Part", "Teil", "-"},
    {"object", "part", "", "KDNMessageUtil.XmlElementMissing_1006 part"},
    {"object", "Part ", "", "KDNMessageUtil.XmlElementMissing_1006 Part "},
    {"object", "Bauteil-Größe", "Größe", "-"},
    {"attribute", "Benennung", "Benennung", "-"},
    {"attribute", "benennung", "", ""},  // a quiet failure
    {"kdnAttribute", "database", "Datenbank", "-"},  // the first of twins
    {"kdnAttribute", "Database", "", "KDNMessageUtil.XmlElementMissing_1006 Database"},
    {"dataSource", "Einheiten", "ValueList", "-"},
    {"dataSource", "Sitzung", "PdmSessionAttrSingleValue", "-"},  // the two tags share one table
    {"dataSource", "einheiten", "", "KDNMessageUtil.XmlElementMissing_1006 einheiten"},
    {"form", "Suche", "visible=true/Suche", "-"},  // the first of twins
    {"form", "login", "/login", "-"},
    {"form", "", "", "AssertionFailedERR_1003 usName != \"\""},
    {"pdmTree", "Modelle", "1", "-"},  // the first of twins
    {"pdmTree", "Struktur", "", "KDNMessageUtil.XmlElementMissing_1006 Struktur"},
    {"node", "Geteilt", "Objekt", "-"},  // an object wins over a relation
    {"node", "Part BOM", "Stückliste", "-"},
    {"node", "Nichts", "", "KDNMessageUtil.XmlElementMissing_1006 Nichts"},
};

// The fixture is set up anew for each row, so no row sees a schema already used by another.
class SchemaLookupByName : public SchemaLookups, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SchemaLookupByName, FindsTheFirstExactMatchOrReportsTheMiss) {
  const NameCase& c = GetParam();
  std::string error;
  // Lookup has to run before the error is compared, since it fills that text.
  EXPECT_EQ(Lookup(m_pSchema, c.pcKind, c.pcName, &error), c.pcFound);
  EXPECT_EQ(error, c.pcError);
}

// Without a name generator gtest numbers the rows from 0, so a row inserted in the middle renames
// the tests after it.
INSTANTIATE_TEST_SUITE_P(Cases, SchemaLookupByName, ::testing::ValuesIn(kNameCases));

struct RelationCase {
  const char* pcName;
  // Empty means that no info is asked for, and the first relation of the name is taken.
  const char* pcInfo;
  const char* pcFound;  // display name; "" for a miss
};

// For "Part CAD" with "Latest" the search passes over the first relation of that name and reaches
// "CAD aktuell". "Part BOM" with "Latest" misses although the name exists, because its absent info
// counts as "AsSaved".
const RelationCase kRelationLookupCases[] = {
    {"Part BOM", "", "Stückliste"},                     // the first whatever its info
    {"Part BOM", "AsSaved", "Stückliste"},              // no info counts as "AsSaved"
    {"Part CAD", "AsSaved", "CAD wie gespeichert"},
    {"Part CAD", "Latest", "CAD aktuell"},
    {"Part CAD", "", "CAD wie gespeichert"},
    {"Part BOM", "Latest", ""},
    {"part cad", "", ""},
};

class SchemaRelationLookup : public SchemaLookups, public ::testing::WithParamInterface<RelationCase> {};

TEST_P(SchemaRelationLookup, TakesTheFirstRelationOfTheNameWhoseInfoFits) {
  const RelationCase& c = GetParam();
  KDNSchemaRelation* pRelation = reinterpret_cast<KDNSchemaRelation*>(0x1);
  HRESULT hr = m_pSchema->GetRelationPtr(c.pcName, &pRelation, c.pcInfo);
  // The expected name also tells hit from miss. The ASSERT on a hit stops the test before a failed
  // lookup's pointer is used.
  if (*c.pcFound) {
    ASSERT_EQ(ErrorOf(hr), "");
    EXPECT_EQ(Narrow(pRelation->GetDisplayName()), c.pcFound);
  } else {
    // The error names the relation but not the info: "Part BOM" with "Latest" reports just "Part
    // BOM".
    EXPECT_EQ(ErrorOf(hr), std::string("KDNMessageUtil.XmlElementMissing_1006 ") + c.pcName);
    EXPECT_EQ(pRelation, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SchemaRelationLookup, ::testing::ValuesIn(kRelationLookupCases));

// ---- by position ----

TEST_F(SchemaLookups, PositionsCountFromOneAndEveryOtherPositionIsRefused) {
  // These counts fix the bounds tried below: with 4 objects position 5 is the first past the end,
  // with 6 relations it is 7.
  EXPECT_EQ(m_pSchema->GetObjectCount(), 4);
  EXPECT_EQ(m_pSchema->GetRelationCount(), 6);
  EXPECT_EQ(m_pSchema->GetFormCount(), 6);
  EXPECT_EQ(m_pSchema->GetPdmTreeCount(), 3);

  KDNSchemaObject* pObject = nullptr;
  // An integer as first argument selects the lookup by position instead of the one by name.
  ASSERT_EQ(S_OK, m_pSchema->GetObjectPtr(1, &pObject));
  EXPECT_EQ(Narrow(pObject->GetName()), "Part");
  KDNSchemaForm* pForm = nullptr;
  ASSERT_EQ(S_OK, m_pSchema->GetFormPtr(4, &pForm));
  EXPECT_EQ(Narrow(pForm->GetInfoStr()), "visible=false");  // the second twin, by position only
  KDNPdmTree* pTree = nullptr;
  // A tree without relations still takes up a position and is found there.
  ASSERT_EQ(S_OK, m_pSchema->GetPdmTreePtr(3, &pTree));
  EXPECT_EQ(pTree->GetPdmTreeRelCount(), 0);
  KDNSchemaRelation* pRelation = nullptr;
  // An object has this name too, and GetNodePtr prefers the object. The relation is reached here
  // by its position among the relations.
  ASSERT_EQ(S_OK, m_pSchema->GetRelationPtr(6, &pRelation));
  EXPECT_EQ(Narrow(pRelation->GetName()), "Geteilt");

  for (int Index : {0, -1, 7}) {
    pRelation = reinterpret_cast<KDNSchemaRelation*>(0x1);
    EXPECT_TRUE(FAILED(m_pSchema->GetRelationPtr(Index, &pRelation))) << Index;
    EXPECT_EQ(pRelation, nullptr);
  }
  for (int Index : {0, 5}) {
    pObject = reinterpret_cast<KDNSchemaObject*>(0x1);
    // The first 23 characters are exactly the error code; the text of the failed condition after
    // it is left out of the comparison.
    EXPECT_EQ(ErrorOf(m_pSchema->GetObjectPtr(Index, &pObject)).substr(0, 23), "AssertionFailedERR_1003");
    EXPECT_EQ(pObject, nullptr);
  }
  EXPECT_TRUE(FAILED(m_pSchema->GetFormPtr(0, &pForm)));
  EXPECT_TRUE(FAILED(m_pSchema->GetPdmTreePtr(4, &pTree)));
  // Position 1 is valid, so the null output pointer alone causes this error.
  EXPECT_EQ(ErrorOf(m_pSchema->GetObjectPtr(1, nullptr)), "AssertionFailedERR_1003 ppObject != NULL");
}

TEST_F(SchemaLookups, AnObjectIsFoundByTheExtensionItIsTheDefaultFor) {
  KDNSchemaObject* pObject = nullptr;
  ASSERT_EQ(S_OK, m_pSchema->GetObjectPtrByExtension("CATDrawing", &pObject));
  EXPECT_EQ(Narrow(pObject->GetName()), "Document");
  pObject = reinterpret_cast<KDNSchemaObject*>(0x1);
  // Unlike the object lookup by name, this miss carries no error text and leaves the output as it
  // was. A caller has to test the HRESULT, since the pointer may still hold an earlier value.
  HRESULT hr = m_pSchema->GetObjectPtrByExtension("catpart", &pObject);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(ErrorOf(hr), "");
  EXPECT_EQ(pObject, reinterpret_cast<KDNSchemaObject*>(0x1));  // unchanged
}

// ---- fixed forms, single elements ----

TEST_F(SchemaLookups, TheFixedFormsAreFoundByTheirExactNames) {
  KDNSchemaForm* pForm = nullptr;
  // The fixture also has a form named "login", so finding "Login" shows that letter case counts
  // here.
  ASSERT_EQ(S_OK, m_pSchema->GetLoginFormPtr(&pForm));
  EXPECT_EQ(Narrow(pForm->GetName()), "Login");
  ASSERT_EQ(S_OK, m_pSchema->GetPdmSessionConfigFormPtr(&pForm));
  EXPECT_EQ(Narrow(pForm->GetName()), "PdmSessionConfig");
  ASSERT_EQ(S_OK, m_pSchema->GetLocalWorkspaceFormPtr(&pForm));
  EXPECT_EQ(Narrow(pForm->GetName()), "LocalWorkspace");
}

TEST_F(SchemaLookups, TheSessionSettingsOwnTheirTwoChildren) {
  KDNSessionSettings* pSettings = nullptr;
  ASSERT_EQ(S_OK, m_pSchema->GetSessionSettingsPtr(&pSettings));
  KDNPasswordEncryption* pEncryption = nullptr;
  ASSERT_EQ(S_OK, pSettings->GetPasswordEncryptionPtr(&pEncryption));
  ASSERT_NE(pEncryption, nullptr);
  EXPECT_EQ(Narrow(pEncryption->GetName()), "WinAuth");
  EXPECT_EQ(Narrow(pEncryption->GetWindowsUserNameEnvVar()), "USERNAME");
  EXPECT_EQ(Narrow(pEncryption->GetCustomLoginTokenUrl()), "https://login.example.com/token");
  EXPECT_EQ(Narrow(pEncryption->GetOAuthClientId()), "");
  KDNSupportLegacyEmbeddedInstances* pLegacy = nullptr;
  ASSERT_EQ(S_OK, pSettings->GetSupportLegacyEmbeddedInstancesPtr(&pLegacy));
  ASSERT_NE(pLegacy, nullptr);
  EXPECT_EQ(pLegacy->GetValue(), 1);  // "TRUE": any letter case
  EXPECT_TRUE(FAILED(pSettings->GetPasswordEncryptionPtr(nullptr)));

  KDNSchemaDateFormat* pDateFormat = nullptr;
  ASSERT_EQ(S_OK, m_pSchema->GetDateFormatPtr(&pDateFormat));
  EXPECT_EQ(Narrow(pDateFormat->GetName()), "Datum");
}

TEST_F(SchemaLookups, AbsentSingleElementsFailQuietlyAndLeaveTheOutputAlone) {
  // SetUp has already loaded the other fixture, so the manager is emptied before the minimal one
  // is read. The test goes on with a newly fetched pointer, as m_pSchema was taken before the
  // emptying.
  GlobalSchemaManager.Empty();
  ASSERT_EQ(S_OK, GlobalSchemaManager.InitFromFile((FixtureDir() + "/minimal.xml").c_str()));
  KDNSchema* pSchema = GlobalSchemaManager.GetCurrentSchemaPtr();

  // Kept as void* so that one marker can be compared with each of the pointer types below.
  void* const pUnchanged = reinterpret_cast<void*>(0x1);
  KDNSessionSettings* pSettings = static_cast<KDNSessionSettings*>(pUnchanged);
  HRESULT hr = pSchema->GetSessionSettingsPtr(&pSettings);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(ErrorOf(hr), "");
  EXPECT_EQ(pSettings, pUnchanged);
  KDNCatiaEnvironmentDefinitions* pEnvironment = static_cast<KDNCatiaEnvironmentDefinitions*>(pUnchanged);
  EXPECT_TRUE(FAILED(pSchema->GetCatiaEnvironmentDefinitions(&pEnvironment)));
  EXPECT_EQ(pEnvironment, pUnchanged);
  KDNCatiaNodeBehaviorDefinitions* pBehaviours = static_cast<KDNCatiaNodeBehaviorDefinitions*>(pUnchanged);
  EXPECT_TRUE(FAILED(pSchema->GetCatiaNodeBehaviorDefinitionsPtr(&pBehaviours)));
  EXPECT_EQ(pBehaviours, pUnchanged);
  KDNBoundingBoxAttributes* pBox = static_cast<KDNBoundingBoxAttributes*>(pUnchanged);
  EXPECT_TRUE(FAILED(pSchema->GetBoundingBoxAttributesPtr(&pBox)));
  EXPECT_EQ(pBox, pUnchanged);
  // The element is absent here too, yet the error is about the argument: the null check comes
  // before the search.
  EXPECT_EQ(ErrorOf(pSchema->GetSessionSettingsPtr(nullptr)), "AssertionFailedERR_1003 ppSessionSettings != NULL");

  KDNSchemaDateFormat* pDateFormat = nullptr;
  // An absent date format is reported by its element name, in contrast to the quiet failures
  // above. The fixed forms do the same with the form's name.
  EXPECT_EQ(ErrorOf(pSchema->GetDateFormatPtr(&pDateFormat)), "KDNMessageUtil.XmlElementMissing_1006 dateFormat");
  EXPECT_EQ(ErrorOf(pSchema->GetDateFormatPtr(nullptr)), "AssertionFailedERR_1003 ppDateFormat != NULL");
  KDNSchemaForm* pForm = nullptr;
  EXPECT_EQ(ErrorOf(pSchema->GetLocalWorkspaceFormPtr(&pForm)), "KDNMessageUtil.XmlElementMissing_1006 LocalWorkspace");
}

// ---- PDM-session data sources ----

TEST_F(SchemaLookups, AtLogoutOnlyTheValuesOfPdmSessionDataSourcesAreDropped) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"Sitzung", "Prüfung"}}));
  KDNSchemaDataSource* pSession = nullptr;
  ASSERT_EQ(S_OK, m_pSchema->GetDataSourcePtr("Sitzung", &pSession));
  // Asking for the count reads the session's value and keeps it. Without this read before the
  // logout there would be no old value left to drop.
  EXPECT_EQ(pSession->GetValuesCount(), 1);
  KDNSchemaDataSource* pUnits = nullptr;
  // A plain value list serves as the control: its two values must survive the dropping.
  ASSERT_EQ(S_OK, m_pSchema->GetDataSourcePtr("Einheiten", &pUnits));
  EXPECT_EQ(pUnits->GetValuesCount(), 2);

  // Logout: the session goes, then its values.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  EXPECT_EQ(pSession->GetValuesCount(), 1);  // still the old login's value
  // The session has to be gone before the values are dropped. Otherwise a count asked for in
  // between would read the old login's value again.
  ASSERT_EQ(S_OK, m_pSchema->RemovePdmSessionDataSourceValues());
  EXPECT_EQ(pSession->GetValuesCount(), 0);
  EXPECT_EQ(pUnits->GetValuesCount(), 2);

  // The next login's value is read on demand.
  ASSERT_EQ(S_OK, KDNStoreSession({{"Sitzung", "Neu"}}));
  // The pointer fetched before the logout still serves: dropping the values empties the data
  // source but does not replace it.
  EXPECT_EQ(pSession->GetValuesCount(), 1);
}

// A value-list data source takes one value per entry of the session's list,
// in order; a single-value one takes the text, also an empty one. After the
// values are dropped they are read again from the session then current.
TEST_F(SchemaLookups, PdmSessionDataSourcesReadTheSessionsTextAndList) {
  // Writes the count, then each name followed by a semicolon. The count keeps no values, "0:",
  // apart from one empty value, "1:;".
  auto Names = [](KDNSchemaDataSource* pDataSource) {
    std::string names;
    const int Count = pDataSource->GetValuesCount();
    for (int i = 1; i <= Count; ++i) {
      KDNSchemaDataSourceValue* pValue = nullptr;
      EXPECT_EQ(S_OK, pDataSource->GetValuePtr(i, &pValue)) << i;
      names += (pValue ? Narrow(pValue->GetName()) : std::string("<null>")) + ";";
    }
    return std::to_string(Count) + ":" + names;
  };
  KDNSchemaDataSource* pList = nullptr;
  ASSERT_EQ(S_OK, m_pSchema->GetDataSourcePtr("Projekte", &pList));
  KDNSchemaDataSource* pSingle = nullptr;
  ASSERT_EQ(S_OK, m_pSchema->GetDataSourcePtr("Sitzung", &pSingle));
  // Before login nothing is read and nothing is kept.
  EXPECT_EQ(Names(pList), "0:");
  EXPECT_EQ(Names(pSingle), "0:");

  // The bar separates the list's entries, so this text yields three values. The empty text for the
  // single value still counts as one.
  ASSERT_EQ(S_OK, KDNStoreSession({{"Projekte", "Achse|Rad|Bremse"}, {"Sitzung", ""}}));
  EXPECT_EQ(Names(pList), "3:Achse;Rad;Bremse;");
  EXPECT_EQ(Names(pSingle), "1:;");
  KDNSchemaDataSourceValue* pValue = nullptr;
  // Position 4 is the first beyond the three values just read.
  EXPECT_EQ(ErrorOf(pList->GetValuePtr(4, &pValue)), "AssertionFailedERR_1003 Index <= m_ListOfValues.Size()");

  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, m_pSchema->RemovePdmSessionDataSourceValues());
  ASSERT_EQ(S_OK, KDNStoreSession({{"Projekte", "Getriebe"}, {"Sitzung", "Neu"}}));
  // The new login's single entry replaces the three old ones; nothing is appended to them.
  EXPECT_EQ(Names(pList), "1:Getriebe;");
  EXPECT_EQ(Names(pSingle), "1:Neu;");
}

}  // namespace
