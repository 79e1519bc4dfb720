// CATIA-specific or CAD-neutral names, and the custom CATIA environment of the
// schema.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "KDNHashTableUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

using kdn_test::Join;

namespace {

// Tests here set process-wide environment variables, which outlive a fixture object. They are
// removed after each test so that a later one does not find a value it never set.
class SessionEnvironmentTest : public KDNSessionTest {
 protected:
  // Both variables are removed whether or not the test set them, since unsetenv on an undefined
  // name succeeds without effect. The base class clean-up comes last, as is usual for a derived
  // fixture.
  void TearDown() override {
    unsetenv("KDN_TEST_ENV_A");
    unsetenv("KDN_TEST_ENV_B");
    KDNSessionTest::TearDown();
  }
};

// The getters are static members, so a plain function pointer can hold them and one table can
// drive them all.
typedef CATUnicodeString (*NameGetter)();

// One getter with its expected answer in either mode. pcName serves the failure messages alone,
// because a function pointer cannot be printed as a readable name.
struct EnvironmentNameCase {
  NameGetter Getter;
  const char* pcName;
  const char* pcCatia;  // with CATIA names
  const char* pcCad;    // with CAD-neutral names (and before login)
};

// Some rows hold the same text in both columns, for example CadActivateBomState and
// CadProcessProductRelType. Those getters answer alike in both modes, and ExpectNames counts them
// as misses even with CATIA names in force. A new row of that kind must repeat the text in both
// columns.
const EnvironmentNameCase kEnvironmentNames[] = {
    {KDNPdmSessionUtil::GetCadEnvironmentString, "GetCadEnvironmentString", "Catia", "Cad"},
    {KDNPdmSessionUtil::GetActivateBomStateKdnInfoAttr, "GetActivateBomStateKdnInfoAttr", "CadActivateBomState", "CadActivateBomState"},
    {KDNPdmSessionUtil::GetActivateBomStatesKdnInfoAttr, "GetActivateBomStatesKdnInfoAttr", "CadActivateBomStates", "CadActivateBomStates"},
    {KDNPdmSessionUtil::GetBomInstNameAttr, "GetBomInstNameAttr", "CatiaInstanceNameAttribute", "BomInstNameAttribute"},
    {KDNPdmSessionUtil::GetCadFilePartNumberAttr, "GetCadFilePartNumberAttr", "CatiaCadFilePartNumberAttr", "CadFilePartNumberAttr"},
    {KDNPdmSessionUtil::GetCadProcessProductRelType, "GetCadProcessProductRelType", "CadProcessProductRelType", "CadProcessProductRelType"},
    {KDNPdmSessionUtil::GetCadProcessResourcesRelType, "GetCadProcessResourcesRelType", "CadProcessResourcesRelType", "CadProcessResourcesRelType"},
    {KDNPdmSessionUtil::GetCatiaFileType, "GetCatiaFileType", "CatiaFileType", "CadFileType"},
    {KDNPdmSessionUtil::GetCatiaMatrixAttr, "GetCatiaMatrixAttr", "CatiaMatrix", "CadMatrix"},
    {KDNPdmSessionUtil::GetCatiaMatrixTag, "GetCatiaMatrixTag", "catiaMatrix", "cadMatrix"},
    {KDNPdmSessionUtil::GetCatiaPartNumberAttr, "GetCatiaPartNumberAttr", "CatiaPartNumber", "CadPartNumber"},
    {KDNPdmSessionUtil::GetCatiaPartNumberAttribute, "GetCatiaPartNumberAttribute", "catiaPartNumberAttribute", "cadPartNumberAttribute"},
    {KDNPdmSessionUtil::GetCatiaPropertiesAttr, "GetCatiaPropertiesAttr", "catiaProperties", "cadProperties"},
    {KDNPdmSessionUtil::GetCatiaUnitKdnAttr, "GetCatiaUnitKdnAttr", "CatiaUnit", "CadUnit"},
    {KDNPdmSessionUtil::GetDefinitionAttr, "GetDefinitionAttr", "CatiaDefinition", "CadDefinition"},
    {KDNPdmSessionUtil::GetDescriptionReferenceAttr, "GetDescriptionReferenceAttr", "CatiaDescriptionReference", "CadDescriptionReference"},
    {KDNPdmSessionUtil::GetDesignTableFileDocNumberAttr, "GetDesignTableFileDocNumberAttr", "CatiaDesignTableFileDocNumberAttr", "CadDesignTableFileDocNumberAttr"},
    {KDNPdmSessionUtil::GetDesignTableRelType, "GetDesignTableRelType", "CatiaDesignTableRelType", "CadDesignTableRelType"},
    {KDNPdmSessionUtil::GetDesignTableTag, "GetDesignTableTag", "catiaDesignTable", "cadDesignTable"},
    {KDNPdmSessionUtil::GetDocStructRelType, "GetDocStructRelType", "CatiaDocStructRelType", "CadDocStructRelType"},
    {KDNPdmSessionUtil::GetDocToDrwRelType, "GetDocToDrwRelType", "CatiaDocToDrwRelType", "CadDocToDrwRelType"},
    {KDNPdmSessionUtil::GetDrwAttrNamesKdnAttr, "GetDrwAttrNamesKdnAttr", "CatiaDrwAttrNames", "CadDrwAttrNames"},
    {KDNPdmSessionUtil::GetDrwAttrValuesKdnAttr, "GetDrwAttrValuesKdnAttr", "CatiaDrwAttrValues", "CadDrwAttrValues"},
    {KDNPdmSessionUtil::GetFileNameAttr, "GetFileNameAttr", "CatiaFileName", "CadFileName"},
    {KDNPdmSessionUtil::GetInstActivateNameKdnInfoAttr, "GetInstActivateNameKdnInfoAttr", "CadInstanceActivateBOM", "CadInstanceActivateBOM"},
    {KDNPdmSessionUtil::GetInstDescrNameKdnInfoAttr, "GetInstDescrNameKdnInfoAttr", "CatiaInstanceDescription", "CadInstanceDescription"},
    {KDNPdmSessionUtil::GetInstDescrNamesKdnInfoAttr, "GetInstDescrNamesKdnInfoAttr", "CatiaInstanceDescriptions", "CadInstanceDescriptions"},
    {KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr, "GetInstanceNameKdnInfoAttr", "CatiaInstanceName", "CadInstanceName"},
    {KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr, "GetInstanceNamesKdnInfoAttr", "CatiaInstanceNames", "CadInstanceNames"},
    {KDNPdmSessionUtil::GetMatrixIndicesAttr, "GetMatrixIndicesAttr", "CatiaMatrixIndices", "CadMatrixIndices"},
    {KDNPdmSessionUtil::GetModelLinkRelType, "GetModelLinkRelType", "CatiaModelLinkRelType", "CadModelLinkRelType"},
    {KDNPdmSessionUtil::GetNomenclatureAttr, "GetNomenclatureAttr", "CatiaNomenclature", "CadNomenclature"},
    {KDNPdmSessionUtil::GetOldFileNameKdnAttr, "GetOldFileNameKdnAttr", "KdnOldCatiaFileName", "KdnOldCadFileName"},
    {KDNPdmSessionUtil::GetOrigInstNameKdnInfoAttr, "GetOrigInstNameKdnInfoAttr", "OrigCatiaInstanceName", "OrigCadInstanceName"},
    {KDNPdmSessionUtil::GetOrigInstNamesKdnInfoAttr, "GetOrigInstNamesKdnInfoAttr", "OrigCatiaInstanceNames", "OrigCadInstanceNames"},
    {KDNPdmSessionUtil::GetRefFileNodeTag, "GetRefFileNodeTag", "refCatiaFileNodeForSync", "refCadFileNodeForSync"},
    {KDNPdmSessionUtil::GetRefFileNodesTag, "GetRefFileNodesTag", "refCatiaFileNodesForSync", "refCadFileNodesForSync"},
    {KDNPdmSessionUtil::GetRevisionAttr, "GetRevisionAttr", "CatiaRevision", "CadRevision"},
    {KDNPdmSessionUtil::GetUDPDirectionsAttribute, "GetUDPDirectionsAttribute", "CatiaUDPUpdateDirection", "CadUDPUpdateDirection"},
    {KDNPdmSessionUtil::GetUDPDisplayNamesAttribute, "GetUDPDisplayNamesAttribute", "CatiaUDPDisplayNames", "CadUDPDisplayNames"},
    {KDNPdmSessionUtil::GetUDPNamesAttribute, "GetUDPNamesAttribute", "CatiaUDPNames", "CadUDPNames"},
    {KDNPdmSessionUtil::GetUDPValuesAttribute, "GetUDPValuesAttribute", "CatiaUDPValues", "CadUDPValues"},
};

// Every call looks its name up in the environment table again: a name the
// table does not hold is a miss of the find statistics at each call.
void ExpectNames(bool bCatia) {
  for (const EnvironmentNameCase& c : kEnvironmentNames) {
    const std::string sExpected = bCatia ? c.pcCatia : c.pcCad;
    // The counter is a running total for the whole process, so the check works on the difference
    // and not on the value itself.
    const std::uint64_t ulMissesBefore = KDNHashTableUtil::s_NbNotFound;
    // The getter is called twice on purpose: a getter that remembered its fallback name after the
    // first call would show one miss instead of two.
    EXPECT_EQ(sExpected, c.Getter().ConvertToStdString()) << c.pcName;
    EXPECT_EQ(sExpected, c.Getter().ConvertToStdString()) << c.pcName;
    // Two calls with one miss each give 2, and two hits give 0. With bCatia true,
    // GetCatiaMatrixAttr returns CatiaMatrix, which differs from CadMatrix, so 0 is expected.
    // GetActivateBomStateKdnInfoAttr returns its CAD-neutral text even then, so 2 is expected. The
    // comparison is by content, as sExpected is a std::string.
    EXPECT_EQ(sExpected == c.pcCad ? 2u : 0u, KDNHashTableUtil::s_NbNotFound - ulMissesBefore) << c.pcName;
  }
}

// No session is stored here, so the names come from the getters' own fallbacks and each call
// counts as a miss.
TEST_F(SessionEnvironmentTest, BeforeLoginEveryGetterGivesItsCadNeutralName) { ExpectNames(false); }

// CATIA names are the default once a session is stored. A missing setting, an empty one, other
// letter case and even a trailing space all keep them; the comparison is neither trimmed nor
// case-blind.
TEST_F(SessionEnvironmentTest, OnlyTheExactTextFalseSwitchesToCadNeutralNames) {
  struct Case {
    const char* pcSetting;  // null: not sent
    bool bCatia;
  };
  const Case Cases[] = {{nullptr, true}, {"true", true}, {"", true}, {"False", true}, {"FALSE", true},
                        {"false ", true}, {"false", false}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcSetting ? c.pcSetting : "<missing>");
    // Without this the table filled by the previous pass would stay in force and the new setting
    // would have no effect, as the next test shows.
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSessionAttrs Attrs;
    // A null setting sends no attribute at all, while "" sends the attribute with an empty value.
    // The two are separate cases, although both end with CATIA names.
    if (c.pcSetting) Attrs.push_back({"UseCatiaSpecificAttributes", c.pcSetting});
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
    ExpectNames(c.bCatia);
  }
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ExpectNames(false);
}

// The second store reports S_OK although the names do not change, so a caller cannot tell from the
// result that the new value was ignored. RemoveAllPdmSessionAttributes has to come between the two
// stores.
TEST_F(SessionEnvironmentTest, ANewValueTakesEffectOnlyAfterTheTableWasEmptied) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseCatiaSpecificAttributes", "true"}}));
  // Stored again without emptying: the table stays filled.
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseCatiaSpecificAttributes", "false"}}));
  ExpectNames(true);
  // A session configuration empties it first.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseCatiaSpecificAttributes", "false"}}));
  ExpectNames(false);
}

// These two getters return the value of a setting, not the name of an attribute.
// UseCatiaSpecificAttributes is not sent, so CATIA names are in force, and still the setting with
// the Cad prefix is the one read.
TEST_F(SessionEnvironmentTest, LinkSubclassesAreTheValuesOfTheCadNeutralSettings) {
  // Before any store the answer is an empty string, not a fallback name as with the getters in the
  // table above.
  EXPECT_EQ("", KDNPdmSessionUtil::GetDrawingLinkSubClass().ConvertToStdString());
  ASSERT_EQ(S_OK, KDNStoreSession({{"CadDrawingLinkSubClass", "Drawing Link"},
                                   {"CatiaDrawingLinkSubClass", "never read"},
                                   {"CadGeometryLinkSubClass", "Geometry Link"}}));
  EXPECT_EQ("Drawing Link", KDNPdmSessionUtil::GetDrawingLinkSubClass().ConvertToStdString());
  EXPECT_EQ("Geometry Link", KDNPdmSessionUtil::GetGeometryLinkSubClass().ConvertToStdString());
}

// ---- custom CATIA environment ------------------------------------------------------------

kdn_current_schema_test::SchemaXml MakeEnvironmentSchema(bool bLoadOthersReadOnly) {
  // The first entry has a default value and the second has none, which lets the tests see how a
  // missing default is reported. The order of the entries is also the order the tests expect in
  // the output lists.
  kdn_current_schema_test::SchemaXml schema;
  schema.Add(std::string("<catiaEnvironment loadOthersReadOnly=\"") + (bLoadOthersReadOnly ? "true" : "false") +
             "\">"
             "<envAttribute env=\"KDN_TEST_ENV_A\" pdm=\"cad_release\" displayName=\"Release\" defaultValue=\"R36\"/>"
             "<envAttribute env=\"KDN_TEST_ENV_B\" pdm=\"cad_site\" displayName=\"Site\"/>"
             "</catiaEnvironment>");
  return schema;
}

// Bundles the outputs of one UseCustomEnvironment call. The four lists run in parallel: one index
// describes one environment entry.
struct EnvLists {
  CATListValCATUnicodeString Names, Values, DisplayNames, Defaults;
  // 9 is neither TRUE nor FALSE, so a test can tell a flag that was written from one that was left
  // alone.
  unsigned char bUse = 9;
  HRESULT Call(const CatiaEnvironmentMode& Mode) {
    return KDNPdmSessionUtil::UseCustomEnvironment(&bUse, &Names, &Values, &DisplayNames, &Defaults, Mode);
  }
};

TEST_F(SessionEnvironmentTest, TheEnvironmentIsAppendedForTheContextsItServes) {
  setenv("KDN_TEST_ENV_A", "V5-6R2026", 1);
  setenv("KDN_TEST_ENV_B", "Stuttgart", 1);
  struct Case {
    bool bLoadOthersReadOnly;
    CatiaEnvironmentMode Mode;
    bool bServed;
  };
  // The default mode is served whatever the schema says. loadOthersReadOnly then decides between
  // the other two: false serves Load, true serves LoadOthersReadOnly, and the remaining mode gets
  // nothing.
  const Case Cases[] = {{false, CatiaEnvironmentModeDefault, true},
                        {false, CatiaEnvironmentModeLoad, true},
                        {false, CatiaEnvironmentModeLoadOthersReadOnly, false},
                        {true, CatiaEnvironmentModeDefault, true},
                        {true, CatiaEnvironmentModeLoad, false},
                        {true, CatiaEnvironmentModeLoadOthersReadOnly, true}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::to_string(c.bLoadOthersReadOnly) + "/" + std::to_string(c.Mode));
    InstallSchema(MakeEnvironmentSchema(c.bLoadOthersReadOnly));
    EnvLists lists;
    // An entry present before the call shows that the lists are appended to and not replaced.
    lists.Names.Append("kept");
    EXPECT_EQ(S_OK, lists.Call(c.Mode));
    EXPECT_EQ(c.bServed ? 1 : 0, lists.bUse);
    if (c.bServed) {
      EXPECT_EQ("kept,cad_release,cad_site", Join(lists.Names, ","));
      EXPECT_EQ("V5-6R2026,Stuttgart", Join(lists.Values, ","));
      EXPECT_EQ("Release,Site", Join(lists.DisplayNames, ","));
      // The site entry has no default, yet it adds an empty string, hence the trailing comma.
      // Skipping it would shift the lists against each other. R36 is reported beside the real
      // value V5-6R2026 and does not replace it.
      EXPECT_EQ("R36,", Join(lists.Defaults, ","));
    } else {
      // A mode that is not served is no error: the call returns S_OK, sets the flag to 0 and
      // leaves the lists as they were.
      EXPECT_EQ("kept", Join(lists.Names, ","));
      EXPECT_EQ(0, lists.Values.Size() + lists.DisplayNames.Size() + lists.Defaults.Size());
    }
  }
}

TEST_F(SessionEnvironmentTest, AnUndefinedOrEmptyVariableFailsWithAWarningAndAppendsNothing) {
  InstallSchema(MakeEnvironmentSchema(false));
  setenv("KDN_TEST_ENV_A", "V5-6R2026", 1);
  // The cast gives both elements the type const char*. A bare nullptr beside a string literal
  // would leave the list without one common element type, and the loop would not compile.
  for (const char* pcSecond : {static_cast<const char*>(nullptr), ""}) {
    if (pcSecond)
      setenv("KDN_TEST_ENV_B", pcSecond, 1);
    else
      unsetenv("KDN_TEST_ENV_B");
    EnvLists lists;
    lists.bUse = FALSE;
    const HRESULT hr = lists.Call(CatiaEnvironmentModeDefault);
    EXPECT_EQ("KDNMessageUtil.CustomEnvValueNotDefined_1172", KDNSessionErrorKey(hr));
    // The first message parameter names the variable that lacks a value, so the user learns which
    // one to define.
    EXPECT_EQ("KDN_TEST_ENV_B", KDNSessionErrorParameter(hr, 1));
    CATError* pError = CATError::CATGetLastError(hr);
    ASSERT_NE(nullptr, pError);
    EXPECT_TRUE(pError->IsAKindOf("KDNWarning"));
    pError->Release();
    // The first variable is defined and comes earlier in the schema, yet nothing of it is
    // appended. The call delivers all entries or none.
    EXPECT_EQ(0, lists.Names.Size() + lists.Values.Size() + lists.DisplayNames.Size() + lists.Defaults.Size());
    EXPECT_EQ(FALSE, lists.bUse);
  }
}

TEST_F(SessionEnvironmentTest, WithoutSchemaEnvironmentOrEntriesThereIsNone) {
  EnvLists lists;
  EXPECT_TRUE(FAILED(lists.Call(CatiaEnvironmentModeDefault)));  // no schema
  EXPECT_EQ(9, lists.bUse);  // a failure leaves the caller's flag alone

  // A schema with no catiaEnvironment element is a normal case: the call succeeds and turns the
  // flag from 9 to FALSE, unlike the call without a schema before it.
  InstallSchema(kdn_current_schema_test::SchemaXml());
  EXPECT_EQ(S_OK, lists.Call(CatiaEnvironmentModeDefault));
  EXPECT_EQ(FALSE, lists.bUse);

  kdn_current_schema_test::SchemaXml Empty;  // the element without entries
  Empty.Add("<catiaEnvironment loadOthersReadOnly=\"true\"/>");
  InstallSchema(Empty);
  // The previous call left FALSE behind, so the marker is set again to prove that this call writes
  // the flag too.
  lists.bUse = 9;
  EXPECT_EQ(S_OK, lists.Call(CatiaEnvironmentModeDefault));
  EXPECT_EQ(FALSE, lists.bUse);

  EXPECT_EQ("AssertionFailedERR_1003",
            KDNSessionErrorKey(KDNPdmSessionUtil::UseCustomEnvironment(NULL, NULL, NULL, NULL, NULL,
                                                                       CatiaEnvironmentModeDefault)));
}

}  // namespace
