// Session switches, server methods and attribute names, structured session
// settings, and relation classes.

#include <gtest/gtest.h>

#include "CATErrorMacros.h"
#include "KDNSessionTestSupport.h"
#include "KDNTraceTestSupport.h"

namespace {

// Fixture for the tests that read settings through KDNPdmSessionUtil's static getters. Each test
// puts text pairs into the session store, calls a getter and compares the answer. The store, the
// kept answers, the login flag and the batch mode are shared state behind static calls, so the
// order of the steps inside a test matters.
class SessionSettingsTest : public KDNSessionTest {
 protected:
  // Empties the store and stores the pairs.
  static void Store(const KDNSessionAttrs& iAttrs) {
    // KDNStoreSession writes over what is already stored and leaves the other settings in place,
    // so the store is emptied first. This also drops the answers fixed for the session. A test
    // that wants to change one setting and keep the rest calls KDNStoreSession directly.
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    // ASSERT_EQ returns from this helper only. After a failed store the failure is reported, but
    // the calling test still runs its next line.
    ASSERT_EQ(S_OK, KDNStoreSession(iAttrs));
  }
};

// ---- switches ------------------------------------------------------------------------

typedef unsigned char (*Switch)();

// Ties a getter to the attribute it reads. The two names can differ: UseRVQArchives reads
// "UseArchives", so the attribute must be given and cannot be derived from the getter.
struct SwitchCase {
  Switch Getter;
  const char* pcAttr;
  bool bOnByDefault;  // FALSE only for exactly "false"
};

// A row with false is on only for exactly "true"; a row with true is off only for exactly "false".
// UseCadInstance and UseCatiaSpecificAttributes are the two rows that are on when the attribute is
// missing. Switches that depend on a second setting, such as UseCadIsMaster, have their own test
// below.
const SwitchCase kSwitches[] = {
    {KDNPdmSessionUtil::AllowBomInNonBomStructure, "AllowBomInNonBomStructure", false},
    {KDNPdmSessionUtil::AllowNonBom3DCadDocAsRoot, "AllowNonBom3DCadDocAsRoot", false},
    {KDNPdmSessionUtil::AttrMappingOnlyForCurrentFiles, "AttrMappingOnlyForCurrentFiles", false},
    {KDNPdmSessionUtil::BomInNonBomAllowUpdateOfBom, "BomInNonBomAllowUpdateOfBom", false},
    {KDNPdmSessionUtil::CadStructureCheckForPartAtDuplicate, "CadStructureCheckForPartAtDuplicate", false},
    {KDNPdmSessionUtil::DeleteNotLoadedInstances, "DeleteNotLoadedInstances", false},
    {KDNPdmSessionUtil::EnableDuplicateSupersede, "EnableDuplicateSupersede", false},
    {KDNPdmSessionUtil::ExpandNonBomCadInBom, "ExpandNonBomCadInBom", false},
    {KDNPdmSessionUtil::IndependentNativeFileName, "IndependentNativeFileName", false},
    {KDNPdmSessionUtil::NonBom3DCadDocIsDefault, "NonBom3DCadDocIsDefault", false},
    {KDNPdmSessionUtil::NonBomFilesAllowed, "NonBomFilesAllowed", false},
    {KDNPdmSessionUtil::PreProcessCadStructureBeforeUpdate, "PreProcessCadStructureBeforeUpdate", false},
    {KDNPdmSessionUtil::ResetCadPartNumberIfChanged, "ResetCadPartNumberIfChanged", false},
    {KDNPdmSessionUtil::RollbackCadOnError, "RollbackCadOnError", false},
    {KDNPdmSessionUtil::ShowCadStrcExpResChildDocGenInfo, "ShowCadStrcExpResChildDocGenInfo", false},
    {KDNPdmSessionUtil::UseCadStructureVariantExpand, "UseCadStructureVariantExpand", false},
    {KDNPdmSessionUtil::UseNonBom3DCadDocs, "UseNonBom3DCadDocs", false},
    {KDNPdmSessionUtil::UserIsStandardPartAdmin, "UserIsStandardPartAdmin", false},
    {KDNPdmSessionUtil::UserIsTemplateFileAdmin, "UserIsTemplateFileAdmin", false},
    {KDNPdmSessionUtil::UseCadInstance, "UseCadInstance", true},
    {KDNPdmSessionUtil::UseCatiaSpecificAttributes, "UseCatiaSpecificAttributes", true},
    {KDNPdmSessionUtil::UseBomPartStructure, "UseBomPartStructure", false},
    {KDNPdmSessionUtil::UseRVQArchives, "UseArchives", false},
    {KDNPdmSessionUtil::UseMultishape, "UseMultishape", false},
};

TEST_F(SessionSettingsTest, SwitchesFollowTheExactWordOfTheirRule) {
  // nullptr stands for an attribute that is not stored, "" for one stored with an empty text. The
  // other texts show that case, a trailing space and "1" are not accepted as variants. "FALSE",
  // for example, leaves an off-by-default switch at 0 and an on-by-default switch at 1.
  const char* const Texts[] = {nullptr, "true", "false", "True", "FALSE", "", "true ", "1"};
  for (const SwitchCase& c : kSwitches) {
    for (const char* pcText : Texts) {
      SCOPED_TRACE(std::string(c.pcAttr) + "=" + (pcText ? pcText : "<missing>"));
      KDNSessionAttrs Attrs;
      if (pcText) Attrs.push_back({c.pcAttr, pcText});
      Store(Attrs);
      // A std::string must not be built from a null pointer, so a missing text becomes "" here.
      // The rule on the next line tests pcText as well, which keeps missing and empty apart.
      const std::string Text = pcText ? pcText : "";
      const bool bExpected = c.bOnByDefault ? !(pcText && Text == "false") : (pcText && Text == "true");
      // The comparison is with 1 or 0 and not just with true or false, so a getter that answered
      // another non-zero value would fail.
      EXPECT_EQ(bExpected ? 1 : 0, c.Getter());
    }
  }
}

// Before login a cached switch follows each stored change. Once the login is active, the first
// answer is kept whatever is stored over it, until the store is emptied.
TEST_F(SessionSettingsTest, CachedSwitchesAreFixedOnlyOnceTheLoginIsActive) {
  Store({{"UseBomPartStructure", "true"}});
  EXPECT_TRUE(KDNPdmSessionUtil::UseBomPartStructure());
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "false"}}));
  EXPECT_FALSE(KDNPdmSessionUtil::UseBomPartStructure()) << "not logged in: read anew";

  // The login flag stays set for the rest of this test, and the loop over the cached switches
  // below relies on it. The FALSE read just before is not carried over: the next reading gives
  // TRUE.
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}}));
  EXPECT_TRUE(KDNPdmSessionUtil::UseBomPartStructure());
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "false"}}));
  EXPECT_TRUE(KDNPdmSessionUtil::UseBomPartStructure()) << "fixed for the session";

  // Store empties before it writes, and that is what ends the fixed answer. The same pair written
  // with KDNStoreSession alone, three lines above, had no effect on the getter.
  Store({{"UseBomPartStructure", "false"}});
  EXPECT_FALSE(KDNPdmSessionUtil::UseBomPartStructure()) << "emptying the store lets it be read again";

  // Every cached switch: fixed while logged in, read again after the store
  // was emptied.
  struct CachedCase {
    const char* pcName;
    Switch Getter;
    // Every setting that must be "true" for the getter to answer TRUE.
    // MultishapeSpecialPermissions needs two, because it is off while UseMultishape is off.
    KDNSessionAttrs On;
  } const Cached[] = {
      {"UseBomPartStructure", KDNPdmSessionUtil::UseBomPartStructure, {{"UseBomPartStructure", "true"}}},
      {"UseRVQArchives", KDNPdmSessionUtil::UseRVQArchives, {{"UseArchives", "true"}}},
      {"UseMultishape", KDNPdmSessionUtil::UseMultishape, {{"UseMultishape", "true"}}},
      {"UseCadIsMaster", KDNPdmSessionUtil::UseCadIsMaster, {{"UseCadIsMaster", "true"}}},
      {"MultishapeSpecialPermissions",
       KDNPdmSessionUtil::MultishapeSpecialPermissions,
       {{"UseMultishape", "true"}, {"MultishapeSpecialPermissions", "true"}}},
  };
  for (const CachedCase& c : Cached) {
    SCOPED_TRACE(c.pcName);
    Store(c.On);
    EXPECT_TRUE(c.Getter());
    // The copy keeps the attribute names and sets each value to "false". It is then stored over
    // the "true" values without emptying, so only the kept answer can explain a TRUE afterwards.
    KDNSessionAttrs Off = c.On;
    for (auto& Attr : Off) Attr.second = "false";
    ASSERT_EQ(S_OK, KDNStoreSession(Off));
    EXPECT_TRUE(c.Getter()) << "fixed for the session";
    // An empty store leaves these switches at their off default. That FALSE may in turn be kept,
    // which does no harm because the next case begins with a Store that empties again.
    Store({});
    EXPECT_FALSE(c.Getter()) << "emptying the store lets it be read again";
  }
}

// UseCadIsMaster needs its own "true" and BOM mode off. MultishapeSpecialPermissions needs its own
// "true" and UseMultishape on. Neither rule looks at the other's settings.
TEST_F(SessionSettingsTest, DependentSwitchesCombineTheirRules) {
  struct Case {
    const char *pcBom, *pcCadIsMaster, *pcMultishape, *pcPermissions;
    unsigned char bCadIsMaster, bPermissions;
  };
  // The first row has both on. The second turns on BOM mode and loses only UseCadIsMaster, the
  // third turns off UseMultishape and loses only the permissions. In the last row the permissions
  // are off because "True" is not the exact word, although UseMultishape is "true".
  const Case Cases[] = {{"false", "true", "true", "true", 1, 1},
                        {"true", "true", "true", "true", 0, 1},
                        {"false", "true", "false", "true", 1, 0},
                        {"false", "false", "true", "True", 0, 0}};
  for (const Case& c : Cases) {
    Store({{"UseBomPartStructure", c.pcBom},
           {"UseCadIsMaster", c.pcCadIsMaster},
           {"UseMultishape", c.pcMultishape},
           {"MultishapeSpecialPermissions", c.pcPermissions}});
    EXPECT_EQ(c.bCadIsMaster, KDNPdmSessionUtil::UseCadIsMaster());
    EXPECT_EQ(c.bPermissions, KDNPdmSessionUtil::MultishapeSpecialPermissions());
  }
}

// ---- texts ----------------------------------------------------------------------------

typedef CATUnicodeString (*TextGetter)();

// A getter with its attribute and two separate defaults, since a missing attribute and an empty
// text are not always answered alike.
struct TextCase {
  TextGetter Getter;
  const char* pcAttr;
  const char* pcMissing;  // the result for a missing attribute
  const char* pcEmpty;    // the result for an empty text
};

// The getters fall into three groups. Most rows give "" for both a missing and an empty attribute.
// The four config relation actions give "---" when missing but "" when empty, so a site can switch
// the action to nothing by sending an empty text. The window title falls back to its default in
// both cases.
TEST_F(SessionSettingsTest, TextGettersGiveTheTextOrTheirDefault) {
  const TextCase Cases[] = {
      {KDNPdmSessionUtil::CheckPostProcUpdateMethod, "CustomMethod_CheckPostProcUpdate", "", ""},
      {KDNPdmSessionUtil::ContextProductMethod, "CustomMethod_ContextProduct", "", ""},
      {KDNPdmSessionUtil::FetchNomenclatureMethod, "CustomMethod_FetchNomenclature", "", ""},
      {KDNPdmSessionUtil::FetchPartnumberMethod, "CustomMethod_FetchPartnumber", "", ""},
      {KDNPdmSessionUtil::FilterQueryForBomPartsMethod, "CustomMethod_FilterQueryForBomParts", "", ""},
      {KDNPdmSessionUtil::PostProcUpdateInfoMethod, "CustomMethod_PostProcUpdateInfo", "", ""},
      {KDNPdmSessionUtil::PostProcUpdateMethod, "CustomMethod_PostProcUpdate", "", ""},
      {KDNPdmSessionUtil::PreProcRelInstCreAttrsMethod, "CustomMethod_PreProcRelInstCreAttrs", "", ""},
      {KDNPdmSessionUtil::SaveUsedMaterialsMethod, "CustomMethod_SaveUsedMaterials", "", ""},
      {KDNPdmSessionUtil::SyncToBomExpandPartBomMethod, "SyncToBomExpandPartBomMethod", "", ""},
      {KDNPdmSessionUtil::SyncToBomOnUpdateMethod, "SyncToBomOnUpdateMethod", "", ""},
      {KDNPdmSessionUtil::SyncToBomOnValidateMethod, "SyncToBomOnValidateMethod", "", ""},
      {KDNPdmSessionUtil::SyncToBomWasCadInStructureMethod, "SyncToBomWasCadInStructureMethod", "", ""},
      {KDNPdmSessionUtil::RemoveConfigAtInstanceRelationAction, "RemoveConfigAtInstanceRelation", "---", ""},
      {KDNPdmSessionUtil::RemoveConfigAtReferenceRelationAction, "RemoveConfigAtReferenceRelation", "---", ""},
      {KDNPdmSessionUtil::SetConfigAtInstanceRelationAction, "SetConfigAtInstanceRelation", "---", ""},
      {KDNPdmSessionUtil::SetConfigAtReferenceRelationAction, "SetConfigAtReferenceRelation", "---", ""},
      {KDNPdmSessionUtil::GetArasWindowTitleSubString, "ArasWindowTitleSubString", "Aras Innovator", "Aras Innovator"},
      {KDNPdmSessionUtil::GetBomQuantityAttr, "BomQuantityAttr", "", ""},
      {KDNPdmSessionUtil::GetCadFilesRelatedItemAttr, "CadFilesRelatedItemAttr", "", ""},
      {KDNPdmSessionUtil::GetCatiaPartNumberAttributeValue, "catiaPartNumberAttribute", "", ""},
      {KDNPdmSessionUtil::GetExternalCadFormatAttr, "ExternalCadFormatAttr", "", ""},
      {KDNPdmSessionUtil::GetImportExternalCadFormat, "ImportExternalCadFormat", "", ""},
      {KDNPdmSessionUtil::GetOpenInArasClientUriString, "OpenInArasClientUri", "", ""},
      {KDNPdmSessionUtil::GetPositionIndexAttr, "PositionIndexAttr", "", ""},
      {KDNPdmSessionUtil::GetCurrentAutonameRule, "kdnAutonameRule", "", ""},
      {KDNPdmSessionUtil::CustomizationBasedAutonameDlgAttrValue, "CustomizationBasedAutonameDlgAttrValue", "", ""},
  };
  for (const TextCase& c : Cases) {
    SCOPED_TRACE(c.pcAttr);
    Store({});
    EXPECT_EQ(c.pcMissing, c.Getter().ConvertToStdString());
    Store({{c.pcAttr, ""}});
    EXPECT_EQ(c.pcEmpty, c.Getter().ConvertToStdString());
    // The blank and the bar must come back unchanged: these getters hand out the raw text and do
    // not split it at "|" as the list settings do.
    Store({{c.pcAttr, "Some Value|2"}});
    EXPECT_EQ("Some Value|2", c.Getter().ConvertToStdString());
  }
  Store({{"CustomMethod_ContextProduct", "GetContext"}});
  // In batch mode the context product method is answered as empty although "GetContext" is stored.
  // This stands at the end because nothing in the test turns batch mode off again.
  KDNGlobVarsUtil::SetUseBatchMode();
  EXPECT_EQ("", KDNPdmSessionUtil::ContextProductMethod().ConvertToStdString());
}

// The attribute name is given out only outside BOM mode. In BOM mode the answer is empty even
// though "cad_active" is stored, and callers must be ready for that.
TEST_F(SessionSettingsTest, TheActivateBomPropertyNameDependsOnTheMode) {
  Store({{"UseBomPartStructure", "true"}, {"CadInstActivateBomAttribute", "cad_active"}});
  EXPECT_EQ("", KDNPdmSessionUtil::GetInstActivateBomProperty().ConvertToStdString());
  Store({{"UseBomPartStructure", "false"}, {"CadInstActivateBomAttribute", "cad_active"}});
  EXPECT_EQ("cad_active", KDNPdmSessionUtil::GetInstActivateBomProperty().ConvertToStdString());
}

// A missing one raises the message that names the setting.
TEST_F(SessionSettingsTest, RequiredNamesRaiseWhenMissing) {
  // The second entry serves twice: as the attribute to store and as the text the error message
  // must contain.
  const std::pair<TextGetter, const char*> Cases[] = {
      {KDNPdmSessionUtil::GetCATProcessType, "CATProcessType"},
      {KDNPdmSessionUtil::GetCadFilesRelation, "CadFilesRelation"},
      {KDNPdmSessionUtil::GetCadProcessProductLinkSubClass, "CadProcessProductLinkSubClass"},
      {KDNPdmSessionUtil::GetCadProcessProductRelation, "CadProcessProductRelType"},
      {KDNPdmSessionUtil::GetCadProcessResourcesLinkSubClass, "CadProcessResourceLinkSubClass"},
      {KDNPdmSessionUtil::GetCadProcessResourcesRelation, "CadProcessResourcesRelType"},
      {KDNPdmSessionUtil::GetNativeFileAttribute, "NativeFileAttribute"},
      {KDNPdmSessionUtil::GetViewFileAttribute, "ViewFileAttribute"},
      {KDNPdmSessionUtil::GetViewableFileAttribute, "ViewableFileAttribute"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.second);
    Store({{c.second, "value"}});
    EXPECT_EQ("value", c.first().ConvertToStdString());
    Store({});
    // Set only in the handler, so it tells a raised error from a getter that simply returned an
    // empty text. Without the check after CATEndTry, a getter that stopped raising would pass
    // unnoticed.
    bool bRaised = false;
    CATTry { c.first(); }
    CATCatch(CATError, pError) {
      bRaised = true;
      // The user's message naming the setting the site lacks.
      EXPECT_STREQ("KDNMessageUtil.SessionSettingMissing_1630", pError->GetMsgId());
      EXPECT_NE(pError->GetNLSMessage().ConvertToStdString().find(c.second), std::string::npos)
          << pError->GetNLSMessage().ConvertToStdString();
      // The handler took over the caught error and gives up its reference here, after the message
      // was read. Reading pError later than this would use a released object.
      if (pError) pError->Release();
    }
    CATEndTry;
    EXPECT_TRUE(bRaised);
  }
  // The store is empty at this point, as the loop ends with Store({}). This text and the check-in
  // mode "CT5" are therefore answered without any session setting.
  EXPECT_EQ("MultishapeSpecialPermissionUpdate",
            KDNPdmSessionUtil::MultishapeSpecialPermissionUpdateStr().ConvertToStdString());
  CATUnicodeString usMode;
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetVersionObjectCheckInMode(&usMode));
  EXPECT_EQ("CT5", usMode.ConvertToStdString());
  // A null output pointer is answered with an assertion error in the HRESULT, not raised as the
  // missing names above are.
  EXPECT_EQ("AssertionFailedERR_1003", KDNSessionErrorKey(KDNPdmSessionUtil::GetVersionObjectCheckInMode(NULL)));
}

// ---- structured settings -----------------------------------------------------------------

TEST_F(SessionSettingsTest, ContextProductsComeInPairsAndAbsurdCountsAreRefused) {
  struct Case {
    const char* pcCount;  // null: not sent
    const char* pcError;  // null: success; else the message and the setting it names
    const char *pcProducts, *pcIds;
  };
  const char* const kMissing = "KDNMessageUtil.SessionSettingMissing_1630 ContextProductCount";
  const char* const kInvalid = "KDNMessageUtil.InvalidSettingValue_1303 ContextProductCount";
  // ContextProductId_0 is never stored, so the first id is an empty entry and count "2" gives ids
  // ",I1". Count "1" ignores the second pair. Count "3" goes past the stored pairs and still
  // succeeds, adding an empty product and an empty id. A count that is no number, below 1, or as
  // large as 10001 is refused with the setting's name.
  const Case Cases[] = {{"2", nullptr, "P0,P1", ",I1"},
                        {"1", nullptr, "P0", ""},
                        {"3", nullptr, "P0,P1,", ",I1,"},
                        {nullptr, kMissing, "", ""},
                        {"abc", kInvalid, "", ""},
                        {"0", kInvalid, "", ""},
                        {"-1", kInvalid, "", ""},
                        {"4294967295", kInvalid, "", ""},
                        {"10001", kInvalid, "", ""}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcCount ? c.pcCount : "<missing>");
    KDNSessionAttrs Attrs = {{"ContextProduct_0", "P0"}, {"ContextProduct_1", "P1"}, {"ContextProductId_1", "I1"}};
    if (c.pcCount) Attrs.push_back({"ContextProductCount", c.pcCount});
    Store(Attrs);
    CATListValCATUnicodeString Products, Ids;
    // The old entry must be gone in every case, the failing ones included: their expected product
    // list is empty, so the output is cleared even when the call returns an error.
    Products.Append("stale");
    const HRESULT hr = KDNPdmSessionUtil::GetContextProducts(&Products, &Ids);
    EXPECT_EQ(c.pcError == nullptr, SUCCEEDED(hr));
    if (c.pcError) {
      // The error key and its first parameter are joined into one text, so a single comparison
      // checks both the message and the setting it names.
      EXPECT_EQ(c.pcError, KDNSessionErrorKey(hr) + " " + KDNSessionErrorParameter(hr, 1));
    }
    std::string Joined[2];
    for (int k = 0; k < 2; k++) {
      const CATListValCATUnicodeString& List = k == 0 ? Products : Ids;
      // CATListValCATUnicodeString counts from 1 to Size(). An empty entry shows up only by its
      // comma: ",I1" is an empty id followed by I1.
      for (int i = 1; i <= List.Size(); i++) Joined[k] += (i > 1 ? "," : "") + List[i].ConvertToStdString();
    }
    EXPECT_EQ(c.pcProducts, Joined[0]);
    EXPECT_EQ(c.pcIds, Joined[1]);
    // A list with one empty entry and a list with no entry both join to "". Comparing the sizes
    // catches that: for count "1" the ids must hold one empty entry to match the single product.
    EXPECT_EQ(Products.Size(), Ids.Size());
  }
}

// Two bars are needed, with at least one character before the first. Otherwise the call still
// succeeds but leaves the direction alone, so a caller must preset it.
TEST_F(SessionSettingsTest, TheDrawingUpdateDirectionIsTheTextBetweenTheFirstAndTheLastBar) {
  struct Case {
    const char* pcValue;  // null: not sent
    unsigned char bDefined;
    const char* pcDirection;
  };
  // In "a|b|c|d" the first and last bars enclose "b|c", inner bar included. In "a||d" they enclose
  // nothing, and the direction is set to empty, which differs from leaving it untouched. "|b|c"
  // has two bars but nothing before the first, so it is not used. The defined flag says only that
  // the attribute was sent; an empty text also gives 1.
  const Case Cases[] = {{"Title|CATIA->PDM|x", 1, "CATIA->PDM"},
                        {"a|b|c|d", 1, "b|c"},
                        {"a||d", 1, ""},
                        {"|b|c", 1, "untouched"},
                        {"abc", 1, "untouched"},
                        {"a|b", 1, "untouched"},
                        {"", 1, "untouched"},
                        {nullptr, 0, "untouched"}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcValue ? c.pcValue : "<missing>");
    KDNSessionAttrs Attrs;
    if (c.pcValue) Attrs.push_back({"DrwTitle", c.pcValue});
    Store(Attrs);
    CATUnicodeString usDirection = "untouched";
    // The value 9 is neither of the two possible answers, so the comparison also shows that the
    // call wrote the flag.
    unsigned char bDefined = 9;
    EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetDrawingAttributeUpdateDirection("DrwTitle", &usDirection, &bDefined));
    EXPECT_EQ(c.bDefined, bDefined);
    EXPECT_EQ(c.pcDirection, usDirection.ConvertToStdString());
  }
}

TEST_F(SessionSettingsTest, NumbersAreReadInTheirFormatsNegativeOnesIncluded) {
  struct Case {
    const char* pcText;
    int iNodes;   // MaxNumberOfNodesPerRequest ("%d")
    int iLevels;  // MultishapeMaxLevels ("%i")
  };
  // "%d" reads decimal only, while "%i" takes the base from the prefix. "010" is therefore 10
  // nodes but 8 levels (octal), and "0x10" is 0 nodes, since reading stops at the x, but 16 levels
  // (hexadecimal). Texts without a number give 0, and negative values are passed on without a
  // lower limit.
  const Case Cases[] = {{"010", 10, 8}, {"0x10", 0, 16}, {"25", 25, 25}, {"abc", 0, 0}, {"-5", -5, -5}, {"", 0, 0}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcText);
    Store({{"MaxNumberOfNodesPerRequest", c.pcText}, {"MultishapeMaxLevels", c.pcText}});
    EXPECT_EQ(c.iNodes, KDNPdmSessionUtil::MaxNumberOfNodesPerRequest());
    EXPECT_EQ(c.iLevels, KDNPdmSessionUtil::MultishapeMaxLevels());
  }
  // A missing attribute gives 0 as well, so callers cannot tell it from "0" or from a text that is
  // no number.
  Store({});
  EXPECT_EQ(0, KDNPdmSessionUtil::MaxNumberOfNodesPerRequest());
  EXPECT_EQ(0, KDNPdmSessionUtil::MultishapeMaxLevels());
}

TEST_F(SessionSettingsTest, ExpandValuesAndTheDefaultExpandMode) {
  // The match is exact: "current" in lower case is not known and ends up at AsSaved, as does a
  // missing default.
  const std::pair<const char*, ExpandMode> Cases[] = {{"Current", ExpandModeCurrent},
                                                      {"Released", ExpandModeReleased},
                                                      {"AsSaved", ExpandModeAsSaved},
                                                      {"current", ExpandModeAsSaved},
                                                      {nullptr, ExpandModeAsSaved}};
  for (const auto& c : Cases) {
    KDNSessionAttrs Attrs = {{"CadStructureExpandAsSavedValue", "as saved"}, {"CadStructureExpandCurrentValue", "cur"}};
    if (c.first) Attrs.push_back({"CadStructureExpandDefaultValue", c.first});
    Store(Attrs);
    // The released value is never stored in this test. Its old text must be replaced by an empty
    // one, and the call still returns S_OK, so a missing expand value is not an error.
    CATUnicodeString usAsSaved, usCurrent, usReleased = "stale";
    // Starts at a mode that differs from the AsSaved fallback, so the fallback cases show that the
    // call really writes the mode.
    ExpandMode Mode = ExpandModeReleased;
    EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetCadStructureExpandValues(&usAsSaved, &usCurrent, &usReleased, &Mode));
    EXPECT_EQ("as saved|cur|", (usAsSaved + "|" + usCurrent + "|" + usReleased).ConvertToStdString());
    EXPECT_EQ(c.second, Mode);
  }
  CATUnicodeString usText;
  // The mode is left out here, as it is optional. The three text outputs are not: a null one gives
  // the assertion error.
  EXPECT_EQ("AssertionFailedERR_1003",
            KDNSessionErrorKey(KDNPdmSessionUtil::GetCadStructureExpandValues(&usText, NULL, &usText)));
}

// Both switches are off in BOM mode whatever else is stored. Outside it a non-empty
// "ClaimedIsNewGenAttr" turns on the first, and the second follows it unless "PropagateNewGen" is
// "false". A missing "PropagateNewGen" thus counts as on, unlike most switches in the table at the
// top.
TEST_F(SessionSettingsTest, NewGenerationSettingsDependOnTheMode) {
  Store({{"UseBomPartStructure", "true"}, {"ClaimedIsNewGenAttr", "claimed"}, {"PropagateNewGen", "true"}});
  EXPECT_FALSE(KDNPdmSessionUtil::FlexibleItemInfoIsSwitchedOn());
  EXPECT_FALSE(KDNPdmSessionUtil::PropagateNewGen());
  Store({{"ClaimedIsNewGenAttr", "claimed"}});
  EXPECT_TRUE(KDNPdmSessionUtil::FlexibleItemInfoIsSwitchedOn());
  EXPECT_TRUE(KDNPdmSessionUtil::PropagateNewGen());
  Store({{"ClaimedIsNewGenAttr", "claimed"}, {"PropagateNewGen", "false"}});
  EXPECT_FALSE(KDNPdmSessionUtil::PropagateNewGen());

  // Splitting at the bar keeps empty parts: "a||b" gives "a", "" and "b". Callers must expect an
  // empty attribute name in the list. A missing setting gives an empty list rather than one empty
  // entry.
  Store({{"CadStructureAttrsToCopyToNewGen", "a||b"}});
  const CATListValCATUnicodeString Attrs = KDNPdmSessionUtil::CadStructureAttrsToCopyToNewGen();
  ASSERT_EQ(3, Attrs.Size());
  EXPECT_EQ("", Attrs[2].ConvertToStdString());
  Store({});
  EXPECT_EQ(0, KDNPdmSessionUtil::CadStructureAttrsToCopyToNewGen().Size());
}

TEST_F(SessionSettingsTest, IdentificationRevisionsAndOwner) {
  // The revision attribute "major_rev" is one of the bar-separated identifying attributes, so the
  // flag becomes 1. The settings for 2D, the owner's value and the last modification are left out
  // on purpose for the checks that follow.
  Store({{"IdentifyingAttributes", "item_number|major_rev"},
         {"RevisionAttribute", "major_rev"},
         {"PartRevisions", "A|B|C"},
         {"ExternalOwnerAttrName", "owner"}});
  unsigned char bRevIsId = 9;
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::RevisionIsIdentifyingAttribute(&bRevIsId));
  EXPECT_EQ(1, bRevIsId);
  CATListValCATUnicodeString Revisions;
  // Three entries are expected afterwards, not four: the call replaces the old content when it
  // succeeds.
  Revisions.Append("stale");
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetPartRevisions(&Revisions));
  EXPECT_EQ(3, Revisions.Size());
  // A setting the server does not send: the message naming it.
  const auto Missing = [](HRESULT hr) { return KDNSessionErrorKey(hr) + " " + KDNSessionErrorParameter(hr, 1); };
  CATListValCATUnicodeString* pList = NULL;
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630 IdentifyingAttributes2D",
            Missing(KDNPdmSessionUtil::GetIdentifyingAttributes2D(&pList)));
  CATUnicodeString usName, usValue = "untouched";
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630 ExternalOwnerAttrValue",
            Missing(KDNPdmSessionUtil::GetCadOwnerInformation(&usName, &usValue)));
  // The name is written before the value is looked up, so a failing call can leave one output
  // filled. Callers must go by the HRESULT and not by the texts.
  EXPECT_EQ("owner", usName.ConvertToStdString());
  CATUnicodeString usText;
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630 LastModifiedByAttrName",
            Missing(KDNPdmSessionUtil::GetLastModifiedByAttrName(&usText)));
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630 LastModifiedOnAttrName",
            Missing(KDNPdmSessionUtil::GetLastModifiedOnAttrName(&usText)));

  Store({});
  // On failure this call leaves the caller's list alone, while GetContextProducts clears its
  // lists. The three revisions read earlier are still there.
  EXPECT_EQ(E_FAIL, KDNPdmSessionUtil::GetPartRevisions(&Revisions));
  EXPECT_EQ(3, Revisions.Size()) << "left as it was";
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630 IdentifyingAttributes",
            Missing(KDNPdmSessionUtil::RevisionIsIdentifyingAttribute(&bRevIsId)));
  Store({{"IdentifyingAttributes", "item_number"}});
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630 RevisionAttribute",
            Missing(KDNPdmSessionUtil::RevisionIsIdentifyingAttribute(&bRevIsId)));
  // Now the value is stored and the name is missing. The message names the first setting that
  // could not be found, so each half of the pair is required.
  Store({{"ExternalOwnerAttrValue", "CATIA"}});
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630 ExternalOwnerAttrName",
            Missing(KDNPdmSessionUtil::GetCadOwnerInformation(&usName, &usValue)));
}

// The answer is kept from the first call on, even without a login, which differs from the cached
// switches above. Only emptying the store leads to a new reading.
TEST_F(SessionSettingsTest, DesignTableInformationIsFixedAtFirstUseUntilTheStoreIsEmptied) {
  unsigned char bUse = 9;
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetDesignTableInformation(&bUse));
  EXPECT_EQ(0, bUse);
  // Written over the store without emptying it, so the kept 0 must survive although
  // "UseDesignTables" is now "true".
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseDesignTables", "true"}, {"CatiaDesignTableRelType", "DT Rel"}}));
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetDesignTableInformation(&bUse));
  EXPECT_EQ(0, bUse) << "fixed before login";

  Store({{"UseDesignTables", "true"}, {"CatiaDesignTableRelType", ""}});
  CATUnicodeString usClass = "untouched";
  // An empty or missing relation class: the message naming the setting.
  HRESULT hr = KDNPdmSessionUtil::GetDesignTableInformation(&bUse, &usClass);
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630 CatiaDesignTableRelType",
            KDNSessionErrorKey(hr) + " " + KDNSessionErrorParameter(hr, 1));
  // The flag is set to 1 although the call failed: it is written before the relation class is
  // checked. The class matters only when the caller asks for it and design tables are in use.
  EXPECT_EQ(1, bUse);
  Store({{"UseDesignTables", "true"}});
  hr = KDNPdmSessionUtil::GetDesignTableInformation(&bUse, &usClass);
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630 CatiaDesignTableRelType",
            KDNSessionErrorKey(hr) + " " + KDNSessionErrorParameter(hr, 1));

  Store({{"UseDesignTables", "true"}, {"CatiaDesignTableRelType", "DT Rel"}});
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetDesignTableInformation(&bUse, &usClass));
  EXPECT_EQ("DT Rel", usClass.ConvertToStdString());

  // The next session's relation class is read again, not the kept one.
  Store({{"UseDesignTables", "true"}, {"CatiaDesignTableRelType", "Other Rel"}});
  // Asks for the class as well as the flag, because an old class kept beside a newly read flag
  // would otherwise go unnoticed.
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetDesignTableInformation(&bUse, &usClass));
  EXPECT_EQ("Other Rel", usClass.ConvertToStdString());
}

TEST_F(SessionSettingsTest, FilterAttributesRefreshAndCreateDialogs) {
  Store({{"RepTypeAttribute", "rep_type"}});
  CATUnicodeString us1 = "u", us2 = "u", us3 = "u", us4 = "u";
  // The attribute alone is not enough; the default 3D type is needed too. When the answer is FALSE
  // the four outputs keep their texts, hence the four "u" in the next check.
  EXPECT_FALSE(KDNPdmSessionUtil::UsePartCadFilterAttributes(&us1, &us2, &us3, &us4));
  EXPECT_EQ("uuuu", (us1 + us2 + us3 + us4).ConvertToStdString());
  Store({{"RepTypeAttribute", "rep_type"}, {"Default3DRepType", "3D"}});
  EXPECT_TRUE(KDNPdmSessionUtil::UsePartCadFilterAttributes(&us1, &us2, &us3, &us4));
  // With the two required settings present, the two that are not stored are written as empty texts
  // and do not turn the answer to FALSE.
  EXPECT_EQ("rep_type|3D||", (us1 + "|" + us2 + "|" + us3 + "|" + us4).ConvertToStdString());

  // The minimal schema with the named settings given.
  auto SchemaWithSettings = [](const std::string& iSettings) {
    kdn_current_schema_test::SchemaXml Xml;
    // With no settings given the whole element is left out, so the schema then has no settings
    // section at all rather than an empty one.
    if (!iSettings.empty()) Xml.Add("<settings>" + iSettings + "</settings>");
    return Xml;
  };
  InstallSchema(SchemaWithSettings(""));
  // Without schema settings the tree refresh is on because an icon method is stored, and the
  // create dialogs follow the session's "false".
  Store({{"CustomMethod_CadTreeIconInfo", "Icons"}, {"ShowCreateDialogsDuringUpdate", "false"}});
  EXPECT_TRUE(KDNPdmSessionUtil::GetRefreshPsnTreeAfterAction());
  EXPECT_FALSE(KDNPdmSessionUtil::ShowCreateDialogsDuringUpdate());
  InstallSchema(SchemaWithSettings("<setting name=\"RefreshPsnTreeAfterAction\" value=\"false\"/>"
                                   "<setting name=\"ShowCreateDialogsDuringUpdate\" value=\"true\"/>"));
  // The schema's settings win over the session: "false" stops the refresh despite the icon method,
  // and "true" shows the dialogs despite the session's "false".
  EXPECT_FALSE(KDNPdmSessionUtil::GetRefreshPsnTreeAfterAction());
  EXPECT_TRUE(KDNPdmSessionUtil::ShowCreateDialogsDuringUpdate());
  InstallSchema(SchemaWithSettings("<setting name=\"ShowCreateDialogsDuringUpdate\" value=\"maybe\"/>"));
  EXPECT_FALSE(KDNPdmSessionUtil::ShowCreateDialogsDuringUpdate());
  // Batch mode wins over both sources: the schema installed next asks for the dialogs, and the
  // answer is still FALSE.
  KDNGlobVarsUtil::SetUseBatchMode();
  InstallSchema(SchemaWithSettings("<setting name=\"ShowCreateDialogsDuringUpdate\" value=\"true\"/>"));
  EXPECT_FALSE(KDNPdmSessionUtil::ShowCreateDialogsDuringUpdate());

  // Once the login is active the product-tree refresh is fixed for the
  // session; emptying the store lets it be worked out again.
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  // The schema installed last does not name "RefreshPsnTreeAfterAction", so the first reading
  // after login gives TRUE. That answer is then kept when a schema with "false" is installed.
  Store({{"CustomMethod_CadTreeIconInfo", "Icons"}});
  EXPECT_TRUE(KDNPdmSessionUtil::GetRefreshPsnTreeAfterAction());
  InstallSchema(SchemaWithSettings("<setting name=\"RefreshPsnTreeAfterAction\" value=\"false\"/>"));
  EXPECT_TRUE(KDNPdmSessionUtil::GetRefreshPsnTreeAfterAction()) << "fixed while the login is active";
  // The same pair is stored again, so the session content does not change. The new answer comes
  // from the schema's "false", which is read once the kept answer is dropped.
  Store({{"CustomMethod_CadTreeIconInfo", "Icons"}});
  EXPECT_FALSE(KDNPdmSessionUtil::GetRefreshPsnTreeAfterAction()) << "emptying the store lets it be read again";
}

// ---- relation classes --------------------------------------------------------------------

TEST_F(SessionSettingsTest, RelationKindsReadTheirSessionAttributes) {
  // With "UseCatiaSpecificAttributes" off, the document structure class is read from
  // "CadDocStructRelType". The later tests leave that switch at its on default and use
  // "CatiaDocStructRelType" instead.
  Store({{"UseCatiaSpecificAttributes", "false"},
         {"CadDocStructRelType", "CAD Structure"},
         {"CadDocToDrwRelType", "CAD Drawing Rel"},
         {"CadModelLinkRelType", "CAD Link"},
         {"CatiaDrwTo2DFileRelType", "Drw 2D"},
         {"BomPartStructRelType", "Part BOM"},
         {"KdnPartToCadDocRelation", "Part CAD"},
         {"CadProcessProductRelType", "Process Product"},
         {"CadProcessResourcesRelType", ""}});
  // The last kind has its attribute stored with an empty text. That is a success with an empty
  // class name, whereas a missing attribute fails, as checked at the end of this test.
  const std::pair<KDNPdmRelClass, const char*> Cases[] = {
      {KDN_PDM_REL_CLASS_DOC_STRUCT, "CAD Structure"},  {KDN_PDM_REL_CLASS_DOC_TO_DRW, "CAD Drawing Rel"},
      {KDN_PDM_REL_CLASS_MODEL_LINK, "CAD Link"},       {KDN_PDM_REL_CLASS_DRW_TO_2D_FILE, "Drw 2D"},
      {KDN_PDM_REL_CLASS_BOM_PART_STRUCT, "Part BOM"},  {KDN_PDM_REL_CLASS_PART_TO_FILE, "Part CAD"},
      {KDN_PDM_REL_CLASS_PROCESS_PRODUCT, "Process Product"}, {KDN_PDM_REL_CLASS_PROCESS_RESOURCES, ""}};
  for (const auto& c : Cases) {
    CATUnicodeString usClass;
    EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetPdmRelationType(c.first, &usClass));
    EXPECT_EQ(c.second, usClass.ConvertToStdString());
  }
  CATUnicodeString usClass = "untouched";
  // The value 9 matches none of the kinds. The result is a plain E_FAIL with no message key, as
  // opposed to the message for a setting that is missing.
  EXPECT_EQ(E_FAIL, KDNPdmSessionUtil::GetPdmRelationType((KDNPdmRelClass)9, &usClass));
  EXPECT_EQ("", KDNSessionErrorKey(KDNPdmSessionUtil::GetPdmRelationType((KDNPdmRelClass)9, &usClass)));
  EXPECT_EQ("AssertionFailedERR_1003",
            KDNSessionErrorKey(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_INVALID, NULL)));

  Store({});
  usClass = "untouched";
  // A kind whose class the session does not name: the message names the setting.
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630",
            KDNSessionErrorKey(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usClass)));
  // The old text is cleared on failure, so a caller that ignores the HRESULT sees an empty class
  // and not a stale one.
  EXPECT_EQ("", usClass.ConvertToStdString());
}

TEST_F(SessionSettingsTest, StructureRelationsFollowTheMode) {
  struct Case {
    const char *pcBom, *pcNonBom3D;
    unsigned char bIgnoreBomMode;
    const char* pcFileToFile;  // the list after the call
    const char* pcStructure;   // the default structure class, "fail" on failure
  };
  // In BOM mode the document structure class joins the file-to-file list only if the mode is
  // ignored or non-BOM 3D documents are in use. The default structure class depends on BOM mode
  // alone: rows two and three still give "Part BOM".
  const Case Cases[] = {{"true", "false", 0, "kept", "Part BOM"},
                        {"true", "false", 1, "kept,Doc Structure", "Part BOM"},
                        {"true", "true", 0, "kept,Doc Structure", "Part BOM"},
                        {"false", "false", 0, "kept,Doc Structure", "Doc Structure"}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcBom) + c.pcNonBom3D + std::to_string(c.bIgnoreBomMode));
    Store({{"UseBomPartStructure", c.pcBom},
           {"UseNonBom3DCadDocs", c.pcNonBom3D},
           {"CatiaDocStructRelType", "Doc Structure"},
           {"BomPartStructRelType", "Part BOM"}});
    CATListValCATUnicodeString Classes;
    // The call appends to the list and does not clear it, so "kept" must stay in front. Callers
    // that want only the new classes must pass an empty list.
    Classes.Append("kept");
    EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetFileToFileRelationClassNames(&Classes, c.bIgnoreBomMode));
    std::string Joined;
    for (int i = 1; i <= Classes.Size(); i++) Joined += (i > 1 ? "," : "") + Classes[i].ConvertToStdString();
    EXPECT_EQ(c.pcFileToFile, Joined);
    CATUnicodeString usDefault;
    const HRESULT hr = KDNPdmSessionUtil::GetDefaultStructureRelationClassName(&usDefault);
    EXPECT_EQ(c.pcStructure, SUCCEEDED(hr) ? usDefault.ConvertToStdString() : "fail");
  }

  // In BOM mode without non-BOM 3D documents there is no default file-to-file class, although one
  // is stored. That is an E_FAIL without a message, while asking for a part-to-part class outside
  // BOM mode is an assertion error.
  Store({{"UseBomPartStructure", "true"}, {"CatiaDocStructRelType", "Doc Structure"}});
  CATUnicodeString usDefault;
  const HRESULT hrFile = KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(&usDefault);
  EXPECT_EQ(E_FAIL, hrFile);
  EXPECT_EQ("", KDNSessionErrorKey(hrFile));
  Store({{"UseBomPartStructure", "false"}, {"BomPartStructRelType", "Part BOM"}});
  EXPECT_EQ("AssertionFailedERR_1003",
            KDNSessionErrorKey(KDNPdmSessionUtil::GetDefaultPartToPartRelationClassName(&usDefault)));
}

TEST_F(SessionSettingsTest, SeparateRelationsForInstances) {
  // In BOM mode a document-structure relation counts as file-to-file only
  // where the session has non-BOM 3D CAD documents.
  struct Case {
    const char *pcSeparate, *pcCadInstance, *pcBom, *pcNonBom3DCadDocs;
    const char* pcRelation;
    unsigned char bResult;
  };
  // Nothing is separate without the exact word "true". With it, CAD instances give 1 for any
  // relation. Without CAD instances the answer is 1 only in BOM mode and only for a relation that
  // is not file-to-file: "Other" gives 1, and "Doc Structure" gives 1 until non-BOM 3D documents
  // make it file-to-file, then 0.
  const Case Cases[] = {{"true", "true", "false", "false", "", 1},
                        {"true", "false", "true", "false", "", 1},
                        {"true", "false", "false", "false", "", 0},
                        {"true", "false", "false", "false", "Doc Structure", 0},
                        {"true", "true", "false", "false", "Doc Structure", 1},
                        {"true", "false", "true", "false", "Other", 1},
                        {"true", "false", "true", "false", "Doc Structure", 1},
                        {"true", "false", "true", "true", "Doc Structure", 0},
                        {"true", "true", "true", "true", "Doc Structure", 1},
                        {"True", "true", "true", "false", "", 0}};
  for (const Case& c : Cases) {
    Store({{"UseSeparateRelationsForInstances", c.pcSeparate},
           {"UseCadInstance", c.pcCadInstance},
           {"UseBomPartStructure", c.pcBom},
           {"UseNonBom3DCadDocs", c.pcNonBom3DCadDocs},
           {"CatiaDocStructRelType", "Doc Structure"}});
    EXPECT_EQ(c.bResult, KDNPdmSessionUtil::UseSeparateRelationsForInstances(c.pcRelation))
        << c.pcSeparate << " " << c.pcCadInstance << " " << c.pcBom << " " << c.pcNonBom3DCadDocs << " '"
        << c.pcRelation << "'";
  }
  // By their defaults CAD instances are on and BOM mode is off, as in the fifth row, which gave 1.
  // The difference is the missing "CatiaDocStructRelType": the call then raises an error and
  // returns no answer, so callers must be ready to catch it.
  Store({{"UseSeparateRelationsForInstances", "true"}});
  bool bRaised = false;
  CATTry { KDNPdmSessionUtil::UseSeparateRelationsForInstances("Doc Structure"); }
  CATCatch(CATError, pError) {
    bRaised = true;
    if (pError) pError->Release();
  }
  CATEndTry;
  EXPECT_TRUE(bRaised);
}

// The new-generation switches answer a setting the session did not send as
// an empty one, and trace the failed look-up as the failed call it is (one
// line per setting not found, none for a setting sent, also an empty one).
class NewGenerationTraceTest : public KDNTraceTest {
 protected:
  // This fixture derives from KDNTraceTest and not from the session fixture, so it empties the
  // shared store itself. The settings would otherwise stay behind for tests that run later in the
  // same process.
  void TearDown() override {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNTraceTest::TearDown();
  }
};

namespace {

// Counts without overlap, since the search goes on behind each hit: "aa" is found twice in "aaaa".
// iPart must not be empty, as the position would then never move on.
int CountOf(const std::string& iText, const std::string& iPart) {
  int Count = 0;
  for (size_t Pos = iText.find(iPart); Pos != std::string::npos; Pos = iText.find(iPart, Pos + iPart.size())) Count++;
  return Count;
}

}  // namespace

TEST_F(NewGenerationTraceTest, MissingSettingsAreAnsweredAsEmptyAndTracedAsAFailedLookup) {
  // For the first switch any non-empty text counts as on, so "true" and "claimed" are alike. The
  // second is turned off only by "false"; "no" and an empty text leave it on.
  struct Case {
    const char* pcClaimed;    // null: not sent
    const char* pcPropagate;  // null: not sent
    bool bFlexible;
    bool bPropagate;
    int iFailedLookups;  // traced by the two calls together
  };
  // PropagateNewGen asks FlexibleItemInfoIsSwitchedOn first: without
  // "ClaimedIsNewGenAttr" both calls trace its look-up.
  const Case Cases[] = {{nullptr, nullptr, false, false, 2}, {"", nullptr, false, false, 0},
                        {"true", nullptr, true, true, 1},    {"claimed", "false", true, false, 0},
                        {"claimed", "", true, true, 0},      {"claimed", "no", true, true, 0}};
  // Both trace levels must report a failed look-up the same number of times.
  for (const char* pcLevel : {"ON2", "ON"}) {
    StartTracing(pcLevel);
    for (const Case& c : Cases) {
      SCOPED_TRACE(std::string(pcLevel) + ": " + (c.pcClaimed ? c.pcClaimed : "(missing)") + " / " +
                   (c.pcPropagate ? c.pcPropagate : "(missing)"));
      KDNSessionAttrs Attrs;
      if (c.pcClaimed) Attrs.push_back({"ClaimedIsNewGenAttr", c.pcClaimed});
      if (c.pcPropagate) Attrs.push_back({"PropagateNewGen", c.pcPropagate});
      KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
      ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
      // The result is dropped on purpose: it takes away what was traced while emptying and
      // storing, so that the next Output holds just the two calls under test.
      Output();
      EXPECT_EQ(c.bFlexible, KDNPdmSessionUtil::FlexibleItemInfoIsSwitchedOn() != 0);
      EXPECT_EQ(c.bPropagate, KDNPdmSessionUtil::PropagateNewGen() != 0);
      const std::string Text = Output();
      // With neither setting sent the count is 2, one per call. With an empty
      // "ClaimedIsNewGenAttr" it is 0 although "PropagateNewGen" is missing, because the second
      // switch stops before looking that setting up.
      EXPECT_EQ(c.iFailedLookups, CountOf(Text, "the call GetPdmSessionStringAttributeInternal failed")) << Text;
    }
  }
}

// The switches, the relation classes and the file-class answers are kept
// between calls: each must follow a setting stored on its own, the removal
// of all settings and the release of the session state.
TEST_F(SessionSettingsTest, KeptSettingAnswersFollowAStoredSettingARemovalAndARelease) {
  const KDNSessionAttrs Attrs = {{"IndependentNativeFileName", "true"}, {"UseBomPartStructure", "false"},
                                 {"CatiaDocStructRelType", "Doc A"},     {"CatiaFileType", "CAD"},
                                 {"CATPartType", "CAD Part"},            {"CATProductType", "CAD Assembly"},
                                 {"CATDrawingType", "CAD Drawing"},      {"RVQArchiveType", "CAD Archive"}};
  // Puts the answers of several getters into one text, so that one comparison also shows whether a
  // stored setting changed an answer it should not touch. Failures are written as their message
  // key.
  auto Answers = []() {
    std::string Text = KDNPdmSessionUtil::IndependentNativeFileName() ? "independent" : "dependent";
    CATUnicodeString usClass;
    const HRESULT hrType = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_DOC_STRUCT, &usClass);
    Text += " type:" + (SUCCEEDED(hrType) ? usClass.ConvertToStdString() : KDNSessionErrorKey(hrType));
    Text += KDNPdmSessionUtil::Use2DCatProduct() ? " 2D" : "";
    CATListValCATUnicodeString Classes;
    const HRESULT hrList = KDNPdmSessionUtil::GetFileToFileRelationClassNames(&Classes, 0);
    Text += " list:" + (SUCCEEDED(hrList) ? std::to_string(Classes.Size()) : KDNSessionErrorKey(hrList));
    for (int i = 1; i <= Classes.Size(); i++) Text += "," + Classes[i].ConvertToStdString();
    // The second entry asks whether an archive type counts as a CATPart, the third whether the
    // general file type does. Their answers change when "CATPartType" and "CatiaFileType" are
    // stored anew below.
    const std::pair<KDNCatiaFileClass, const char*> Classed[] = {{KDN_CATIAFILECLASS_RVQARCHIVE, "CAD Archive"},
                                                                 {KDN_CATIAFILECLASS_CATPART, "CAD Archive"},
                                                                 {KDN_CATIAFILECLASS_CATPART, "CAD"}};
    for (const auto& c : Classed) {
      // Starts at 2, which is neither answer, and is read only if the call succeeded.
      unsigned char bIs = 2;
      const HRESULT hr = KDNPdmSessionUtil::IsCatiaFileClass(c.first, c.second, &bIs);
      Text += std::string(" ") + (FAILED(hr) ? "failed" : bIs ? "yes" : "no");
    }
    // Some of the calls fail by design once the store is empty. Clearing the last error keeps one
    // round's failure from reaching the next.
    CATError::CATCleanLastError();
    return Text;
  };
  // Read from the left: the native file name switch, the document structure class, the number and
  // names of the file-to-file classes, and the three file-class answers.
  const std::string Stored = "independent type:Doc A list:1,Doc A yes no yes";
  // With no settings the two relation calls fail with the missing-setting message, but the
  // file-class calls still succeed and answer no.
  const std::string Empty = "dependent type:KDNMessageUtil.SessionSettingMissing_1630 "
                            "list:KDNMessageUtil.SessionSettingMissing_1630 no no no";

  Store(Attrs);
  EXPECT_EQ(Stored, Answers());
  // The second round may be served from kept answers and must match the first, which was read from
  // the store.
  EXPECT_EQ(Stored, Answers());

  // One setting stored at a time (over the others): each answer follows at
  // once.
  ASSERT_EQ(S_OK, KDNStoreSession({{"IndependentNativeFileName", "false"}}));
  EXPECT_EQ("dependent type:Doc A list:1,Doc A yes no yes", Answers());
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDocStructRelType", "Doc B"}}));
  EXPECT_EQ("dependent type:Doc B list:1,Doc B yes no yes", Answers());
  // "CATPartType" is a bar-separated list, so "CAD Archive" now counts as a CATPart as well.
  // Renaming the general type to "CAD Base" makes "CAD" unknown, which turns the last answer to
  // no.
  ASSERT_EQ(S_OK, KDNStoreSession({{"CATPartType", "CAD Part|CAD Archive"}}));
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD Base"}}));
  EXPECT_EQ("dependent type:Doc B list:1,Doc B yes yes no", Answers());
  EXPECT_EQ("dependent type:Doc B list:1,Doc B yes yes no", Answers());
  // BOM mode with 2D CATProducts: no file-to-file classes, the 2D switch on.
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}, {"Use2DCatProduct", "true"}}));
  // The class list succeeds with no entries: BOM mode is on and "UseNonBom3DCadDocs" is not
  // stored. The change is seen because this test does not set the login; with it active,
  // UseBomPartStructure would stay at its first answer.
  EXPECT_EQ("dependent type:Doc B 2D list:0 yes yes no", Answers());
  ASSERT_EQ(S_OK, KDNStoreSession({{"Use2DCatProduct", "false"}}));
  EXPECT_EQ("dependent type:Doc B list:0 yes yes no", Answers());

  // All removed: nothing of the kept answers is left, the errors come again
  // on every call.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  EXPECT_EQ(Empty, Answers());
  // Asked twice so that a failed look-up is not kept as if it were an answer: the second round
  // must report the same messages.
  EXPECT_EQ(Empty, Answers());

  Store(Attrs);
  EXPECT_EQ(Stored, Answers());
  // Releasing the session state drops the stored settings along with the kept answers, so the
  // result equals that of an emptied store. The Store after it shows that the session can be
  // filled again.
  KDNPdmSessionUtil::ReleaseSessionState();
  EXPECT_EQ(Empty, Answers());
  Store(Attrs);
  EXPECT_EQ(Stored, Answers());
}

}  // namespace
