// The schema record and its reader: the full fixture read through the schema
// manager, checked getter by getter; the flag rules; the environment
// overrides; failed reads with their errors; defaults and ownership.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIDOMElement.h"
#include "CATMsgCatalog.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmTree.h"
#include "KDNSchema.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaDateFormat.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaManager.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaUtil.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

using kdn_test::Narrow;
using kdn_test::Flag;
using kdn_test::Join;
using kdn_test::ParseRoot;
using kdn_test::ErrorKey;

namespace {

// Four decimals make a colour share comparable as text: 128 / 255 = 0.50196 prints as "0.5020".
// The value is rounded, so two shares that differ only after the fourth decimal look equal in the
// tables.
std::string Fraction(float iValue) {
  char buffer[32];
  // snprintf writes at most sizeof buffer characters including the terminating zero, so a very
  // large value is cut short instead of running past the array.
  std::snprintf(buffer, sizeof buffer, "%.4f", iValue);
  return buffer;
}

// Environment variables that the reader or the tests use; saved and
// restored around every test.
const char* const kVariables[] = {"KDN_XMAP",          "KDN_SOAP_TARGET_URL",  "KDN_ADDTEMP_PREFIX",
                                  "KDN_EXTERNAL_EXEC", "KDN_SCHEMA_FILE",      "CATReffilesPath",
                                  "CATMsgCatalogPath", "CATDLLPath",           "KDN_TEST_EXMAP_ROOT",
                                  "KDN_TEST_SOAP_CLIENT", "KDN_TEST_FILE_CLIENT", "KDN_TEST_UNDEFINED",
                                  "KDN_TEST_EXMAP_NESTED"};

// The identity and the settings that a KDNSchema element must give to be
// read; the tests add the child under test or replace one of these.
const char* const kIdentity = "system=\"Aras\" customization=\"Std\" displayName=\"SystemDisplayName\"";
// Tests take single children out of this text with WithoutChild, which matches byte for byte. If
// the spelling, the blanks or the attribute order of a child changes here, change the copies in
// the tests too; otherwise nothing is removed and the test reads a complete schema.
const char* const kRequiredChildren =
    "<xmap value=\"/tmp/kdn-xmap\"/>"
    "<soapTargetUrl value=\"https://plm.example.com/soap\"/>"
    "<externalSoapClientCallPathEnvVar value=\"KDN_TEST_SOAP_CLIENT\"/>"
    "<externalFileClientCallPathEnvVar value=\"KDN_TEST_FILE_CLIENT\"/>"
    "<keyAttribute name=\"id\"/><classAttribute name=\"itemtype\"/><relationAttribute name=\"reltype\"/>"
    "<relationshipAttribute name=\"relationship\"/><leftRelationshipAttribute name=\"source_id\"/>"
    "<rightRelationshipAttribute name=\"related_id\"/><leftRelationClassAttribute name=\"source_type\"/>"
    "<rightRelationClassAttribute name=\"related_type\"/>";

// The three parts are separate parameters so that a test can break one and keep the defaults for
// the others. A test that replaces a required child has to pass a changed iRequired, because
// iChildren is only added behind it and the original child would still be there.
std::string SchemaXml(const std::string& iChildren, const std::string& iRequired = kRequiredChildren,
                      const std::string& iIdentity = kIdentity) {
  // The texts are pasted in as they are, so a caller writes XML escapes itself, as in "second
  // &amp; last". The required children come first in the element, the child under test after them.
  return "<KDNSchema " + iIdentity + ">" + iRequired + iChildren + "</KDNSchema>";
}

// Fixture: the environment of the reader, the full fixture loaded through the
// schema manager (so that a record read directly has schemata to become
// current in), and direct reads of KDNSchema elements given as text.
class KDNSchemaSettingsTest : public KDNTraceTest {
 protected:
  // The order counts: the environment is cleared before the test's own values go in, the folder
  // exists before its path is published, and the manager is emptied last. Nothing is read here;
  // the first LoadFull does that with the environment prepared here.
  void SetUp() override {
    KDNTraceTest::SetUp();
    // Names are cleared through the guard, while later code uses plain setenv. That works because
    // each name set in this class and its tests is also listed in kVariables; a test that sets a
    // further variable must add it there or its value outlives the test.
    for (const char* pcName : kVariables) _env.Unset(pcName);
    _folder = std::make_unique<kdn_test::TempFolder>("kdn-schema");
    _tempDir = _folder->Path();
    // A fatal failure in SetUp makes GoogleTest skip the test body. Without this stop an empty
    // path would turn the exchange folder below into "/Austausch-Ä", directly under the root.
    ASSERT_FALSE(_tempDir.empty());
    // The umlaut is deliberate test data: the path has to survive the way from the environment or
    // the XML text into the record and back through Narrow.
    _exMapDir = _tempDir + "/Austausch-Ä";
    // GetExMapPath checks the folder on first use, so the folder must really exist for the full
    // fixture's test. mkdir also fails when the name is already there, which a fresh temporary
    // folder rules out.
    ASSERT_EQ(0, mkdir(_exMapDir.c_str(), 0700));
    // The environment cases refer to this variable as ${KDN_TEST_EXMAP_ROOT}/Austausch-Ä and
    // expect _exMapDir back, so its value must stay the parent of that folder.
    setenv("KDN_TEST_EXMAP_ROOT", _tempDir.c_str(), 1);
    setenv("KDN_TEST_SOAP_CLIENT", "/opt/kdn/bin/KdnArasSoapClient", 1);
    setenv("KDN_TEST_FILE_CLIENT", "/opt/kdn/bin/KdnArasFileClient", 1);
    // Two catalogue folders joined by a colon: the fixture's own and the one under resources. The
    // trace test depends on this path for the display name "Aras Innovator – Prüfsystem", where
    // the schema text gives only "SystemDisplayName".
    const std::string catalogues = kdn_test::SchemaFixtureDir() + ":" + kdn_test::SourceDir() + "/resources/msgcatalog";
    setenv("CATMsgCatalogPath", catalogues.c_str(), 1);
    // Done after the path is set, and again in TearDown after the old path is back, so that
    // catalogue lookups in a test start from that test's path.
    CATMsgCatalog::ResetCache();
    setenv("KDN_SCHEMA_FILE", (kdn_test::SchemaFixtureDir() + "/full.xml").c_str(), 1);
    // The manager is global and outlives a single test. Emptying it makes the next GetSchemataPtr
    // read the file named just above instead of answering with what an earlier test loaded.
    GlobalSchemaManager.Empty();
  }

  // The reverse of SetUp, with one rule to keep: the current schema is forgotten before _records
  // is cleared, so no global pointer is left on a record that is about to be destroyed. The
  // catalogue reset has to follow the restored environment.
  void TearDown() override {
    GlobalSchemaManager.Empty();
    KDNSchemaUtil::ForgetCurrentSchema(nullptr);
    _records.clear();
    _env.Restore();
    CATMsgCatalog::ResetCache();
    _folder.reset();
    KDNTraceTest::TearDown();
  }

  // The current schema after the manager has read the full fixture.
  KDNSchema* LoadFull() {
    // Stays null unless the last call fills it, so a caller has to check the result before using
    // it. Repeated calls are cheap: the fixture is read once, and later calls return the schema
    // that is current then.
    KDNSchema* pSchema = nullptr;
    // GetSchemataPtr reports a failed reading by throwing a CATError rather than by its result.
    // Catching it here turns it into a test failure with the message id and first parameter
    // instead of letting it leave the test.
    CATTry {
      GlobalSchemaManager.GetSchemataPtr();
    }
    CATCatch(CATError, pError) {
      ADD_FAILURE() << "reading full.xml failed: " << pError->GetMsgId() << " " << Narrow(pError->GetNLSParameter(1));
      // The handler owns the caught error and has to release it.
      pError->Release();
    }
    CATEndTry;
    // This hands out whatever schema is current, not specifically the fixture's. It is the
    // fixture's only because Read sets it back after each direct read.
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
    return pSchema;
  }

  // Reads the element into a new record, which lives until the end of the
  // test; the full fixture's schema stays the current one.
  HRESULT Read(const std::string& iXml, KDNSchema** oSchema) {
    // Loading comes first because the manager must hold schemata before a record can be made
    // current. When it fails, *oSchema is left untouched, so callers start their pointer at null.
    // After a failed InitFromElement *oSchema is still set, which lets tests look at a partly read
    // record.
    KDNSchema* pFull = LoadFull();
    if (!pFull) return E_FAIL;
    // The vector holds pointers, so when it grows the records themselves do not move. A record
    // from an earlier Read in the same test therefore stays usable after later ones, as pComplete
    // does in the test of the identity names.
    _records.push_back(std::make_unique<KDNSchema>());
    KDNSchema* pSchema = _records.back().get();
    // The record being read is the current schema while it reads.
    KDNSchemaUtil::ForgetCurrentSchema(nullptr);
    // The result is passed on and not checked here, because many tests want the reading to fail
    // and look at its error.
    const HRESULT hr = pSchema->InitFromElement(ParseRoot(iXml.c_str()));
    // The new record is dropped as current schema and the fixture's put back, after a failed
    // reading too. Without this the next LoadFull would return the test's record as the full
    // schema, and the global pointer would dangle once _records is cleared.
    KDNSchemaUtil::ForgetCurrentSchema(pSchema);
    EXPECT_EQ(S_OK, KDNSchemaUtil::SetSchemaPtr(pFull));
    *oSchema = pSchema;
    // A failing result still carries its error, which callers take apart with ErrorKey.
    return hr;
  }

  // The check for S_OK is not fatal, so after a failed reading the caller still gets the partly
  // read record. The result is null only if the full fixture could not be loaded; that is what the
  // callers' ASSERT_NE catches.
  KDNSchema* ReadOk(const std::string& iChildren) {
    KDNSchema* pSchema = nullptr;
    const HRESULT hr = Read(SchemaXml(iChildren), &pSchema);
    EXPECT_EQ(S_OK, hr) << ErrorKey(hr) << " for " << iChildren;
    return pSchema;
  }

  // The path is kept as its own string because tests build further paths from it; the folder
  // itself belongs to _folder.
  std::string _tempDir;
  // The folder made below _tempDir in SetUp, and the expected result wherever an exchange path is
  // resolved through KDN_TEST_EXMAP_ROOT.
  std::string _exMapDir;
  // Path of the program file that the client lookup test creates. It lies inside _tempDir, so it
  // needs no removal of its own.
  std::string _extraFile;
  // Holds the variables as they were before the test; TearDown puts them back explicitly, before
  // the catalogue reset that needs the old path.
  kdn_test::EnvGuard _env;
  // Created in SetUp and reset late in TearDown, after the records that may name paths in it are
  // gone.
  std::unique_ptr<kdn_test::TempFolder> _folder;
  // Owner of the records that Read makes. Tests hold plain pointers into it and must not delete
  // them.
  std::vector<std::unique_ptr<KDNSchema>> _records;
};

// ---- the full fixture, read through the schema manager ------------------------------

struct GetterCase {
  // Appears only in failure messages. Mostly it is the getter's name, but a row that covers
  // several getters carries a description such as "single elements".
  const char* pcName;
  // Each getter's result is turned into text, so that flags, numbers, names and lists fit in one
  // table. Getters with an HRESULT check it inside the function, and a wrong status then fails in
  // addition to the text comparison.
  std::function<std::string(KDNSchema&)> Get;
  // Has to agree with the contents of full.xml; a setting changed in the fixture is changed here
  // as well.
  const char* pcExpected;
};

// Serves getters of the form HRESULT(T*). T is deduced from the member pointer, so
// Out(&KDNSchema::GetMaxExpansionLevel, s) needs no type argument and yields "4".
template <class T>
std::string Out(HRESULT (KDNSchema::*iGetter)(T*), KDNSchema& rSchema) {
  // Value-initialised to zero, so a getter that fails without writing gives a defined text and not
  // an indeterminate value.
  T value{};
  EXPECT_EQ(S_OK, (rSchema.*iGetter)(&value));
  // unsigned char is the flag type of this interface, so it goes through Flag like the flags that
  // are returned directly; other types are printed as numbers.
  if constexpr (std::is_same_v<T, unsigned char>) return Flag(value);
  else return std::to_string(value);
}

// Many expected values differ from what a new record holds: the retry values are 3/2000 here
// against 0/500 there, and RenameExistingExMapFilesAtLoad is 0 against 1. A setting the reader
// skipped therefore shows up. Lists are joined with "|", and "Create|Query|Create" shows that a
// repeated entry is kept. Umlauts and other non-ASCII letters check the text conversion along the
// way.
const GetterCase kFullCases[] = {
    // identity
    {"GetSystem", [](KDNSchema& s) { return Narrow(s.GetSystem()); }, "Aras"},
    {"GetCustomization", [](KDNSchema& s) { return Narrow(s.GetCustomization()); }, "Std"},
    {"GetServerConfigurationName", [](KDNSchema& s) { return Narrow(s.GetServerConfigurationName()); }, "Prüfstand-Ω"},
    {"GetUseBomPartStructure", [](KDNSchema& s) { return Narrow(s.GetUseBomPartStructure()); }, "TRUE"},
    {"GetDynDlgServerMethod", [](KDNSchema& s) { return Narrow(s.GetDynDlgServerMethod()); }, "KDN_DynDialog"},
    {"GetSchemaNlsCatalogName", [](KDNSchema& s) { return Narrow(s.GetSchemaNlsCatalogName()); },
     "KDNSchemaDisplayNames_Aras_Std"},
    {"GetSystemDisplayName", [](KDNSchema& s) { return Narrow(s.GetSystemDisplayName()); },
     "Aras Innovator – Prüfsystem"},
    {"GetSystemVisibleLength", [](KDNSchema& s) { return Narrow(s.GetSystemVisibleLength()); }, "32"},
    {"GetSystemAllowedLength", [](KDNSchema& s) { return Narrow(s.GetSystemAllowedLength()); }, "128"},
    // exchange folder, server, programs
    {"GetExMapSizeThreshold", [](KDNSchema& s) { return std::to_string(s.GetExMapSizeThreshold()); }, "500"},
    {"GetSoapTargetUrl", [](KDNSchema& s) { return Narrow(s.GetSoapTargetUrl()); },
     "https://plm.example.com/Innovator/Server/InnovatorServer.aspx?db=Prüfung&mode=ß"},
    {"GetSoapClientCallPath", [](KDNSchema& s) { return Narrow(s.GetSoapClientCallPath()); },
     "/opt/kdn/bin/KdnArasSoapClient"},
    {"GetFileClientCallPath", [](KDNSchema& s) { return Narrow(s.GetFileClientCallPath()); },
     "/opt/kdn/bin/KdnArasFileClient"},
    {"GetAddTempPrefix", [](KDNSchema& s) { return Narrow(s.GetAddTempPrefix()); }, "Tmp-É"},
    {"GetExternalExec", [](KDNSchema& s) { return Narrow(s.GetExternalExec()); }, "KDNExterne-Ü"},
    // session and loading
    {"AsyncPdmRequest", [](KDNSchema& s) { return Flag(s.AsyncPdmRequest()); }, "1"},
    {"GetMaxExpansionLevel", [](KDNSchema& s) { return Out(&KDNSchema::GetMaxExpansionLevel, s); }, "4"},
    {"AutoLoginOnSessionExpired", [](KDNSchema& s) { return Flag(s.AutoLoginOnSessionExpired()); }, "1"},
    {"CheckExpiredSessionBeforeRequest", [](KDNSchema& s) { return Flag(s.CheckExpiredSessionBeforeRequest()); },
     "1"},
    {"AutoLogoutAtShutdown", [](KDNSchema& s) { return Flag(s.AutoLogoutAtShutdown()); }, "1"},
    {"ColorSupersededNodesAsOutdated", [](KDNSchema& s) { return Flag(s.ColorSupersededNodesAsOutdated()); }, "1"},
    {"RenameExistingExMapFilesAtLoad", [](KDNSchema& s) { return Flag(s.RenameExistingExMapFilesAtLoad()); }, "0"},
    {"GetDeExpandModeInfo",
     [](KDNSchema& s) {
       // Both start at 0 while 1 is expected, so a getter that returns S_OK without writing gives
       // "00" and fails.
       unsigned char bLegacy = 0, bOnlyChildren = 0;
       EXPECT_EQ(S_OK, s.GetDeExpandModeInfo(&bLegacy, &bOnlyChildren));
       return Flag(bLegacy) + Flag(bOnlyChildren);
     },
     "11"},
    {"DuplicateRelatedDrawingsCharsToCompare",
     [](KDNSchema& s) { return std::to_string(s.DuplicateRelatedDrawingsCharsToCompare()); }, "8"},
    {"DuplicateRelatedDrawingsSingleMode", [](KDNSchema& s) { return Flag(s.DuplicateRelatedDrawingsSingleMode()); },
     "1"},
    {"ShowLoadWithLinkInQueryDlg", [](KDNSchema& s) { return Flag(s.ShowLoadWithLinkInQueryDlg()); }, "1"},
    {"ShowLoadWithDrawingInQueryDlg", [](KDNSchema& s) { return Flag(s.ShowLoadWithDrawingInQueryDlg()); }, "1"},
    {"SetReadOnlyFlagIsSet", [](KDNSchema& s) { return Narrow(s.SetReadOnlyFlagIsSet()); }, "true"},
    // structure checks and update
    {"OpenInsertAndReplaceDocsInWindow", [](KDNSchema& s) { return Flag(s.OpenInsertAndReplaceDocsInWindow()); },
     "1"},
    {"CheckForCadOwner", [](KDNSchema& s) { return Flag(s.CheckForCadOwner()); }, "1"},
    {"CheckFileVersionsInStructure", [](KDNSchema& s) { return Flag(s.CheckFileVersionsInStructure()); }, "1"},
    {"CheckCatPartsInVisuMode", [](KDNSchema& s) { return Flag(s.CheckCatPartsInVisuMode()); }, "1"},
    {"CheckCatiaPartNumbersBeforeUpdate", [](KDNSchema& s) { return Flag(s.CheckCatiaPartNumbersBeforeUpdate()); },
     "0"},
    {"LockModifiedFilesBeforeUpdate", [](KDNSchema& s) { return Flag(s.LockModifiedFilesBeforeUpdate()); }, "1"},
    {"DownloadDrawingRelated3DFile", [](KDNSchema& s) { return Flag(s.DownloadDrawingRelated3DFile()); }, "1"},
    {"ShowOutOfDateLinkInfo", [](KDNSchema& s) { return Flag(s.ShowOutOfDateLinkInfo()); }, "1"},
    {"StartUpdateAfterCreateNewCatiaFile", [](KDNSchema& s) { return Flag(s.StartUpdateAfterCreateNewCatiaFile()); },
     "0"},
    {"UploadChangedFilesAtSyncFailure", [](KDNSchema& s) { return Flag(s.UploadChangedFilesAtSyncFailure()); }, "1"},
    {"GetRetryUpdateValues",
     [](KDNSchema& s) {
       // The starting values -1 and 0 differ from the expected 3 and 2000, which shows that both
       // parameters are written.
       int MaxAutoRetries = -1;
       unsigned int WaitMilliSeconds = 0;
       EXPECT_EQ(S_OK, s.GetRetryUpdateValues(&MaxAutoRetries, &WaitMilliSeconds));
       return std::to_string(MaxAutoRetries) + "/" + std::to_string(WaitMilliSeconds);
     },
     "3/2000"},
    {"CheckAuthoringToolVersion", [](KDNSchema& s) { return Flag(s.CheckAuthoringToolVersion()); }, "1"},
    // query dialog
    {"DisplayCustomQueryButtons", [](KDNSchema& s) { return Flag(s.DisplayCustomQueryButtons()); }, "1"},
    {"ShowOkButton", [](KDNSchema& s) { return Flag(s.ShowOkButton()); }, "0"},
    {"GetRequiredDialogAttrInvalidValue", [](KDNSchema& s) { return Narrow(s.GetRequiredDialogAttrInvalidValue()); },
     "<bitte wählen>"},
    {"QueryDialogIsModal", [](KDNSchema& s) { return Flag(s.QueryDialogIsModal()); }, "1"},
    {"QueryDialogContextActionsDuringUpdate",
     [](KDNSchema& s) { return Flag(s.QueryDialogContextActionsDuringUpdate()); }, "1"},
    {"CheckIfNoQueryAttrsFilled", [](KDNSchema& s) { return Flag(s.CheckIfNoQueryAttrsFilled()); }, "0"},
    {"GetShowDisplayStringInListView", [](KDNSchema& s) { return Narrow(s.GetShowDisplayStringInListView()); },
     "false"},
    {"GetMaxDescAttrLength", [](KDNSchema& s) { return std::to_string(s.GetMaxDescAttrLength()); }, "40"},
    {"GetShowDataSourceNlsValues", [](KDNSchema& s) { return Narrow(s.GetShowDataSourceNlsValues()); }, "true"},
    // update dialog and interactive sync to BOM
    {"ShowCreateVersionAtUpdate", [](KDNSchema& s) { return Flag(s.ShowCreateVersionAtUpdate()); }, "0"},
    {"CreateNewVersionAtUpdate", [](KDNSchema& s) { return Flag(s.CreateNewVersionAtUpdate()); }, "1"},
    {"ShowMoveRelsToCurrentAtUpdate", [](KDNSchema& s) { return Flag(s.ShowMoveRelsToCurrentAtUpdate()); }, "0"},
    {"MoveRelsToCurrentAtUpdate", [](KDNSchema& s) { return Flag(s.MoveRelsToCurrentAtUpdate()); }, "0"},
    {"ShowCreatePartsAtUpdate", [](KDNSchema& s) { return Flag(s.ShowCreatePartsAtUpdate()); }, "1"},
    {"CreatePartsAtUpdate", [](KDNSchema& s) { return Flag(s.CreatePartsAtUpdate()); }, "1"},
    {"ShowCreateDialogsMultiColum", [](KDNSchema& s) { return Flag(s.ShowCreateDialogsMultiColum()); }, "1"},
    {"InteractiveSyncToBomEnableDiscardSync",
     [](KDNSchema& s) { return Flag(s.InteractiveSyncToBomEnableDiscardSync()); }, "0"},
    {"InteractiveSyncToBomDisableActions", [](KDNSchema& s) { return Join(s.InteractiveSyncToBomDisableActions()); },
     "Create|Query|Create"},
    {"GetSyncToBomTypeAttributeName", [](KDNSchema& s) { return Narrow(s.GetSyncToBomTypeAttributeName()); },
     "Fertigungsart"},
    {"GetSyncToBomType", [](KDNSchema& s) { return Narrow(s.GetSyncToBomType()); }, "Part"},
    {"GetSyncToBomChildrenTypes", [](KDNSchema& s) { return Join(s.GetSyncToBomChildrenTypes()); },
     "Baugruppe|Zukauf-Ö"},
    // column widths
    {"AlignDlgColumnWidths",
     [](KDNSchema& s) {
       // Widths are kept as text, not as numbers, and are joined in the order state, file name,
       // part number, related part.
       return Narrow(s.AlignDlgColumnWidthState()) + "," + Narrow(s.AlignDlgColumnWidthFileName()) + "," +
              Narrow(s.AlignDlgColumnWidthCatiaPartNumber()) + "," + Narrow(s.AlignDlgColumnWidthRelatedPart());
     },
     "10,30,20,0"},
    {"ChildDlgColumnWidths",
     [](KDNSchema& s) {
       // The last two expected widths, "-1" and "abc", show that the record passes the text on
       // unchecked. Whoever turns it into a number has to cope with such values.
       return Narrow(s.ChildDlgColumnWidthState()) + "," + Narrow(s.ChildDlgColumnWidthDocument()) + "," +
              Narrow(s.ChildDlgColumnWidthCatiaQty()) + "," + Narrow(s.ChildDlgColumnWidthPartBom()) + "," +
              Narrow(s.ChildDlgColumnWidthAccess()) + "," + Narrow(s.ChildDlgColumnWidthPart());
     },
     "11,31,5,21,-1,abc"},
    // name lists
    {"GetToolbarIconsToRemove", [](KDNSchema& s) { return Join(s.GetToolbarIconsToRemove()); }, "Register|About"},
    {"GetFilter3dRepTypes", [](KDNSchema& s) { return Join(s.GetFilter3dRepTypes()); }, "Grob|Fein-µ"},
    {"GetQueryDialogActionsToAdd", [](KDNSchema& s) { return Join(s.GetQueryDialogActionsToAdd()); },
     "Count|ClearResultList|ExecuteExternal"},
    // attribute names
    {"GetKeyAttr", [](KDNSchema& s) { return Narrow(s.GetKeyAttr()); }, "id"},
    {"GetClassAttr", [](KDNSchema& s) { return Narrow(s.GetClassAttr()); }, "itemtype"},
    {"GetRelationAttr", [](KDNSchema& s) { return Narrow(s.GetRelationAttr()); }, "reltype"},
    {"GetRelationshipAttr", [](KDNSchema& s) { return Narrow(s.GetRelationshipAttr()); }, "relationship"},
    {"GetLeftRelationshipAttr", [](KDNSchema& s) { return Narrow(s.GetLeftRelationshipAttr()); }, "source_id"},
    {"GetRightRelationshipAttr", [](KDNSchema& s) { return Narrow(s.GetRightRelationshipAttr()); }, "related_id"},
    {"GetLeftRelationClassAttribute", [](KDNSchema& s) { return Narrow(s.GetLeftRelationClassAttribute()); },
     "source_type"},
    {"GetRightRelationClassAttribute", [](KDNSchema& s) { return Narrow(s.GetRightRelationClassAttribute()); },
     "related_type"},
    {"GetExtendedRelationClassAttribute", [](KDNSchema& s) { return Narrow(s.GetExtendedRelationClassAttribute()); },
     "classification"},
    {"GetStandardPartUserDefPropAttribute",
     [](KDNSchema& s) { return Narrow(s.GetStandardPartUserDefPropAttribute()); }, "Normteil-ä"},
    // standard parts, single elements, windows
    {"GetStandardPartFileInfo",
     [](KDNSchema& s) {
       // Starts at 1 because the fixture is expected to give 0; a start at 0 could not tell a
       // written flag from an untouched one.
       unsigned char bDownload = 1;
       CATUnicodeString usDir;
       EXPECT_EQ(S_OK, s.GetStandardPartFileInfo(&bDownload, &usDir));
       return Flag(bDownload) + " " + Narrow(usDir);
     },
     "0 /opt/Normteile/Ø"},
    {"single elements",
     [](KDNSchema& s) {
       // One digit per getter, 1 only if it returns S_OK and also hands out a pointer. The left
       // side of && is complete before the right side is looked at, so the pointer is tested after
       // the getter has filled it.
       KDNSessionSettings* pSession = nullptr;
       KDNCatiaNodeBehaviorDefinitions* pBehaviours = nullptr;
       KDNCatiaEnvironmentDefinitions* pEnvironment = nullptr;
       KDNBoundingBoxAttributes* pBoundingBox = nullptr;
       return std::to_string(s.GetSessionSettingsPtr(&pSession) == S_OK && pSession) +
              std::to_string(s.GetCatiaNodeBehaviorDefinitionsPtr(&pBehaviours) == S_OK && pBehaviours) +
              std::to_string(s.GetCatiaEnvironmentDefinitions(&pEnvironment) == S_OK && pEnvironment) +
              std::to_string(s.GetBoundingBoxAttributesPtr(&pBoundingBox) == S_OK && pBoundingBox);
     },
     "1111"},
    {"CreateThumbnailWithWindows", [](KDNSchema& s) { return Flag(s.CreateThumbnailWithWindows()); }, "0"},
    {"RedoUpdateKDNWindowButtonAvailability",
     [](KDNSchema& s) { return Flag(s.RedoUpdateKDNWindowButtonAvailability()); }, "1"},
    {"AllowBrokenLinkAtNewProduct", [](KDNSchema& s) { return Flag(s.AllowBrokenLinkAtNewProduct()); }, "0"},
    {"PdmPropsDlgFromPsnWnd", [](KDNSchema& s) { return Narrow(s.PdmPropsDlgFromPsnWnd()); }, "Properties"},
    {"PreselectSamePdmNode", [](KDNSchema& s) { return Flag(s.PreselectSamePdmNode()); }, "0"},
    {"AttributeDependentIcons", [](KDNSchema& s) { return Flag(s.AttributeDependentIcons()); }, "1"},
    {"GetKdnWindowColor",
     [](KDNSchema& s) {
       // -1 lies outside the expected shares of 0 to 1, so a channel that is not written shows.
       // That matters for blue, whose expected value is 0.
       float r = -1, g = -1, b = -1;
       EXPECT_EQ(S_OK, s.GetKdnWindowColor(&r, &g, &b));
       return Fraction(r) + " " + Fraction(g) + " " + Fraction(b);
     },
     "1.0000 0.5020 0.0000"},
    // dialog geometry
    {"GetCompareStructureWindowInformation",
     [](KDNSchema& s) {
       // The eight results are three colour shares, one flag and four numbers, printed in the
       // order of the parameters. The numbers all differ (244, 242, 245, 248), so two that change
       // places are noticed.
       float r = -1, g = -1, b = -1;
       unsigned char bSame = 0;
       unsigned int Added = 0, Missing = 0, Other = 0, Same = 0;
       EXPECT_EQ(S_OK, s.GetCompareStructureWindowInformation(&r, &g, &b, &bSame, &Added, &Missing, &Other, &Same));
       return Fraction(r) + " " + Fraction(g) + " " + Fraction(b) + " " + Flag(bSame) + " " + std::to_string(Added) +
              "," + std::to_string(Missing) + "," + std::to_string(Other) + "," + std::to_string(Same);
     },
     "0.5020 0.2510 0.1255 1 244,242,245,248"},
    {"GetQueryDialogDimensions",
     [](KDNSchema& s) {
       // Printed in the order of the parameters. With 400, 350, 30 and 80 no two expected values
       // are equal, so a swapped pair cannot pass.
       int h = 0, w = 0, lh = 0, lw = 0;
       EXPECT_EQ(S_OK, s.GetQueryDialogDimensions(&h, &w, &lh, &lw));
       return std::to_string(h) + "," + std::to_string(w) + "," + std::to_string(lh) + "," + std::to_string(lw);
     },
     "400,350,30,80"},
    {"GetDuplicateStructureDialogInfo",
     [](KDNSchema& s) {
       // The text groups the results differently from the parameter list: root flag, three
       // numbers, the two flags as "11", then the method name.
       unsigned char bRoot = 0, bParts = 0, bDrawings = 0;
       int h = 0, w = 0, len = 0;
       CATUnicodeString usMethod;
       EXPECT_EQ(S_OK, s.GetDuplicateStructureDialogInfo(&bRoot, &h, &w, &len, &bParts, &bDrawings, &usMethod));
       return Flag(bRoot) + " " + std::to_string(h) + "," + std::to_string(w) + "," + std::to_string(len) + " " +
              Flag(bParts) + Flag(bDrawings) + " " + Narrow(usMethod);
     },
     "1 600,700,60 11 KDN_DuplicateInfo"},
    // duplicate structure and dialogs
    {"GetStructureDialogDisableSettings", [](KDNSchema& s) { return Out(&KDNSchema::GetStructureDialogDisableSettings, s); },
     "1"},
    {"GetUseStructureDialog", [](KDNSchema& s) { return Out(&KDNSchema::GetUseStructureDialog, s); }, "1"},
    {"DuplicateStructureShowDuplicateStdParts",
     [](KDNSchema& s) { return Flag(s.DuplicateStructureShowDuplicateStdParts()); }, "1"},
    {"DuplicateStructureDefaultDuplicateStdParts",
     [](KDNSchema& s) { return Flag(s.DuplicateStructureDefaultDuplicateStdParts()); }, "0"},
    {"GetDuplicateStructureRequestSize", [](KDNSchema& s) { return Out(&KDNSchema::GetDuplicateStructureRequestSize, s); },
     "250"},
    {"GetBomPosFor2DProdDialogInfo",
     [](KDNSchema& s) {
       // Four different expected values (70, 20, 35, 40) prove the order of the output parameters
       // as well as their contents.
       int a = 0, b = 0, c = 0, d = 0;
       EXPECT_EQ(S_OK, s.GetBomPosFor2DProdDialogInfo(&a, &b, &c, &d));
       return std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," + std::to_string(d);
     },
     "70,20,35,40"},
    {"GetSetSyncInfoDialogData",
     [](KDNSchema& s) {
       // Expected are 3 and 1, where a record without this setting holds 1 and 0.
       int Count = 0;
       unsigned char bAdditional = 0;
       EXPECT_EQ(S_OK, s.GetSetSyncInfoDialogData(&Count, &bAdditional));
       return std::to_string(Count) + " " + Flag(bAdditional);
     },
     "3 1"},
    {"update dialog buttons",
     [](KDNSchema& s) {
       // Three separate flags in one row; the position in "111" tells which of them is wrong.
       return Flag(s.ShowReconnectAtUpdate()) + Flag(s.ShowUnlockAfterUpdate()) +
              Flag(s.DefaultShowUnlockAfterUpdateValue());
     },
     "111"},
    // part classes and file types
    {"GetPartClassInformation",
     [](KDNSchema& s) {
       // The two lists belong together by position: Baugruppe goes with "true", Einzelteil and
       // Halbzeug-ß with "false". The second list holds texts, not flags.
       CATListValCATUnicodeString Names, SubParts;
       CATUnicodeString usBase;
       EXPECT_EQ(S_OK, s.GetPartClassInformation(&Names, &SubParts, &usBase));
       return Join(Names) + " " + Join(SubParts) + " " + Narrow(usBase);
     },
     "Baugruppe|Einzelteil|Halbzeug-ß true|false|false Teil"},
    {"SelectPartClassType", [](KDNSchema& s) { return Flag(s.SelectPartClassType()); }, "1"},
    {"GetCatiaFileTypeInformation",
     [](KDNSchema& s) {
       // Paired by position as well: CATPart with CreateCorrespondingPart, CATProduct with
       // QueryForCorrespondingPart, CATDrawing with NoPart.
       CATListValCATUnicodeString Types, Parts;
       EXPECT_EQ(S_OK, s.GetCatiaFileTypeInformation(&Types, &Parts));
       return Join(Types) + " " + Join(Parts);
     },
     "CATPart|CATProduct|CATDrawing CreateCorrespondingPart|QueryForCorrespondingPart|NoPart"},
    // user-defined properties and revise
    {"GetUpdateUdpInformation",
     [](KDNSchema& s) {
       // Three lists, one entry per property in the fixture: Mass, "Masse-kg" and 1 belong
       // together, then CatiaLevel with 0, then Volume with 1. The numbers line up only while each
       // property gives its float flag.
       CATListValCATUnicodeString Infos, Names;
       CATRawCollint Floats;
       EXPECT_EQ(S_OK, s.GetUpdateUdpInformation(&Infos, &Names, &Floats));
       return Join(Infos) + " " + Join(Names) + " " + Join(Floats);
     },
     "Mass|CatiaLevel|Volume Masse-kg|CATIA-Stand|Volumen-m³ 1|0|1"},
    {"UpdateCatiaLinksInPdm", [](KDNSchema& s) { return Flag(s.UpdateCatiaLinksInPdm()); }, "1"},
    {"AttrsModifiableAtRevise",
     [](KDNSchema& s) {
       // The count is printed in front because joined text alone is ambiguous:
       // "name|Beschreibung-é||weight " holds four entries, the third empty and the last with a
       // trailing blank. Both are expected to be kept as written.
       const CATListValCATUnicodeString Names = s.AttrsModifiableAtRevise();
       return std::to_string(Names.Size()) + ":" + Join(Names);
     },
     "4:name|Beschreibung-é||weight "},
    {"ExpandStructureForRevise", [](KDNSchema& s) { return Narrow(s.ExpandStructureForRevise()); }, "SingleLevel"},
    // date formats, data sources, PDM trees
    {"GetDateFormatPtr",
     [](KDNSchema& s) {
       // The pointer is tested even after the status check, since that check does not stop the
       // function; a missing format gives "-" and not a crash.
       KDNSchemaDateFormat* pFormat = nullptr;
       EXPECT_EQ(S_OK, s.GetDateFormatPtr(&pFormat));
       return pFormat ? Narrow(pFormat->GetName()) + " " + Narrow(pFormat->GetSeparator()) : std::string("-");
     },
     "Datum-DE ."},
    {"SpecialPdmNodeHandling", [](KDNSchema& s) { return Flag(s.SpecialPdmNodeHandling()); }, "1"},
    {"GetDataSourcePtr",
     [](KDNSchema& s) {
       // Six configured names and then one that the fixture does not have, so the expected text
       // ends in 0. Both conditions count, the status and a pointer that is set.
       std::string found;
       for (const char* pcName : {"Werkstoffe", "Templates", "DefaultDatabase", "Datenbanken", "Sprache",
                                  "Sprachen-inline", "Unbekannt"}) {
         // Declared inside the loop so that it starts at null for each name; a pointer left from
         // the name before would hide a lookup that fails.
         KDNSchemaDataSource* pSource = nullptr;
         found += s.GetDataSourcePtr(pcName, &pSource) == S_OK && pSource ? "1" : "0";
       }
       return found;
     },
     "1111110"},
    {"PDM trees by name and position",
     [](KDNSchema& s) {
       // The same trees are reached in two ways, by name and by position.
       std::string found;
       for (const char* pcName : {"Struktur-Ä", "Modelle"}) {
         KDNPdmTree* pTree = nullptr;
         found += s.GetPdmTreePtr(pcName, &pTree) == S_OK && pTree ? "1" : "0";
       }
       // Positions start at 1: position 1 gives Struktur-Ä, the first tree.
       KDNPdmTree* pFirst = nullptr;
       EXPECT_EQ(S_OK, s.GetPdmTreePtr(1, &pFirst));
       return found + " " + (pFirst ? Narrow(pFirst->GetName()) : std::string("-"));
     },
     "11 Struktur-Ä"},
    // templates and parallel requests
    {"GetTemplateFileInformation",
     [](KDNSchema& s) {
       // Five texts in the order of the parameters. Other tests call the same getter with only the
       // first pointer, so the rest may be left out.
       CATUnicodeString a, b, c, d, e;
       EXPECT_EQ(S_OK, s.GetTemplateFileInformation(&a, &b, &c, &d, &e));
       return Narrow(a) + "," + Narrow(b) + "," + Narrow(c) + "," + Narrow(d) + "," + Narrow(e);
     },
     "PDM,Templates,Templates,Templates,*"},
    {"GetMultiLevelExpandInfo",
     [](KDNSchema& s) {
       // 4/500 against 1/0 in a new record, so both numbers must come from the file.
       int a = 0, b = 0;
       EXPECT_EQ(S_OK, s.GetMultiLevelExpandInfo(&a, &b));
       return std::to_string(a) + "/" + std::to_string(b);
     },
     "4/500"},
    {"GetFilesForPartsInfo",
     [](KDNSchema& s) {
       // 3/20 against 1/0 in a new record; the first number is the parallel requests, the second
       // the minimum of nodes.
       int a = 0, b = 0;
       EXPECT_EQ(S_OK, s.GetFilesForPartsInfo(&a, &b));
       return std::to_string(a) + "/" + std::to_string(b);
     },
     "3/20"},
    // name/value tables
    {"GetShowOptionInfo",
     [](KDNSchema& s) {
       // Read "11011" by position: only LoadPdmStructures-Hide gives 0. The last name is unknown
       // and still gives 1, so a missing entry means shown.
       return Flag(s.GetShowOptionInfo("LoadPdmStructures-Both")) +
              Flag(s.GetShowOptionInfo("LoadPdmStructures-Deactivate")) +
              Flag(s.GetShowOptionInfo("LoadPdmStructures-Hide")) + Flag(s.GetShowOptionInfo("LoadPdmStructures-None")) +
              Flag(s.GetShowOptionInfo("Unbekannt"));
     },
     "11011"},
    {"GetMessageType",
     [](KDNSchema& s) {
       // Both texts start with a marker. The first is overwritten with "ignore"; the second has to
       // keep its marker, which shows that a failing lookup leaves the caller's text alone.
       CATUnicodeString usFile = "unchanged", usSync = "unchanged";
       EXPECT_EQ(S_OK, s.GetMessageType("PdmObjectDoesNotContainFile", &usFile));
       // Not configured: a failure without an error, the type unchanged.
       EXPECT_EQ(kdn_test::Outcome(s.GetMessageType("SetCustomSyncInfoFailed", &usSync)), "fail");
       return Narrow(usFile) + " " + Narrow(usSync);
     },
     "ignore unchanged"},
    {"GetActionForMethod",
     [](KDNSchema& s) {
       // One digit per method name: the first gives 2, the second 1, and the last two 0.
       return std::to_string(s.GetActionForMethod("KDNCmdHdr::SetAvailability")) +
              std::to_string(s.GetActionForMethod("KDNModelCATUExitIO::OnOpen")) +
              std::to_string(s.GetActionForMethod("KDNGenWksPreProcessCadStructureCmdHdr::SetAvailability")) +
              std::to_string(s.GetActionForMethod("KDNCmdHdr::Init"));
     },
     "2100"},
    {"GetSettingValue",
     [](KDNSchema& s) {
       // CreatePartsWithCadFile is "false" among the built-in settings and "true" here, so the row
       // also shows that the file's value replaces a built-in one.
       std::string values;
       for (const char* pcName : {"CreatePartsWithCadFile", "UpdatePdmFileDataOnUploadedNodes",
                                  "QuickSaveLocalKdnSession", "Einstellung-Ü"}) {
         CATUnicodeString usValue;
         EXPECT_EQ(S_OK, s.GetSettingValue(pcName, &usValue, 0, 0)) << pcName;
         // The comma goes in front of each value but the first. The last expected value contains
         // blanks and an ampersand, which the record keeps in decoded form.
         values += (values.empty() ? "" : ",") + Narrow(usValue);
       }
       return values;
     },
     "true,false,true,Wert mit Leerzeichen & Ümlaut"},
    // element collections
    // The fixture's collections may grow; these elements must be there.
    {"objects and relations by name",
     [](KDNSchema& s) {
       // Three objects and two relations give "11111"; the two digits after the blank are
       // comparisons and not counts.
       std::string found;
       for (const char* pcName : {"Part", "CAD", "Zeichnung-Ö"}) {
         KDNSchemaObject* pObject = nullptr;
         found += s.GetObjectPtr(pcName, &pObject) == S_OK && pObject ? "1" : "0";
       }
       for (const char* pcName : {"Part BOM", "Part CAD"}) {
         KDNSchemaRelation* pRelation = nullptr;
         found += s.GetRelationPtr(pcName, &pRelation) == S_OK && pRelation ? "1" : "0";
       }
       // Compared with >= so that further objects or relations in the fixture do not break this
       // row. Each comparison prints as 1 or 0.
       return found + " " + std::to_string(s.GetObjectCount() >= 3) + std::to_string(s.GetRelationCount() >= 2);
     },
     "11111 11"},
    {"forms by name, with the system as context",
     [](KDNSchema& s) {
       std::string names;
       // Each form is printed as name@context. The context "Aras" is the system's name.
       for (const char* pcName : {"Create", "Login", "PdmSessionConfig", "LocalWorkspace"}) {
         KDNSchemaForm* pForm = nullptr;
         EXPECT_EQ(S_OK, s.GetFormPtr(pcName, &pForm)) << pcName;
         names += (names.empty() ? "" : "|") + (pForm ? Narrow(pForm->GetName()) + "@" + Narrow(pForm->GetContext()) : "-");
       }
       return names;
     },
     "Create@Aras|Login@Aras|PdmSessionConfig@Aras|LocalWorkspace@Aras"},
    {"attributes and program attributes by name",
     [](KDNSchema& s) {
       // Two different lookups follow each other, GetAttributePtr for three names and
       // GetKdnAttributePtr for three others; the first three digits belong to the former.
       std::string found;
       for (const char* pcName : {"item_number", "name", "Werkstoff-Ä"}) {
         KDNSchemaAttribute* pAttribute = nullptr;
         found += s.GetAttributePtr(pcName, &pAttribute) == S_OK && pAttribute ? "1" : "0";
       }
       for (const char* pcName : {"KdnLoginUser", "KdnLoginPassword", "KdnDatabase"}) {
         KDNSchemaAttribute* pAttribute = nullptr;
         found += s.GetKdnAttributePtr(pcName, &pAttribute) == S_OK && pAttribute ? "1" : "0";
       }
       return found;
     },
     "111111"},
};

// Works on the manager's own schema and not on a record made by Read, so it covers the whole way
// from KDN_SCHEMA_FILE to the getters.
TEST_F(KDNSchemaSettingsTest, FullFixtureGivesEveryConfiguredSetting) {
  KDNSchema* pSchema = LoadFull();
  ASSERT_NE(nullptr, pSchema);
  // EXPECT lets the remaining rows run after a wrong one, so one run lists each differing setting.
  // The expected char pointer is compared with a std::string, hence by contents and not by
  // address.
  for (const GetterCase& Case : kFullCases) EXPECT_EQ(Case.pcExpected, Case.Get(*pSchema)) << Case.pcName;

  // The identity is published and the exchange folder resolved below the
  // folder that the environment names.
  CATUnicodeString usSystem, usCustomization, usServerConfig;
  // Reading a schema also publishes its identity outside the record; these three must match what
  // the table expects from GetSystem, GetCustomization and GetServerConfigurationName.
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetPdmSystem(&usSystem));
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetPdmCustomization(&usCustomization));
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetPdmServerConfig(&usServerConfig));
  EXPECT_EQ("Aras", Narrow(usSystem));
  EXPECT_EQ("Std", Narrow(usCustomization));
  EXPECT_EQ("Prüfstand-Ω", Narrow(usServerConfig));
  // GetExMapPath can throw a CATError, for instance when the folder check fails. It is left out of
  // the table, whose loop catches nothing.
  CATTry {
    EXPECT_EQ(_exMapDir, Narrow(pSchema->GetExMapPath()));
  }
  CATCatch(CATError, pError) {
    ADD_FAILURE() << pError->GetMsgId();
    pError->Release();
  }
  CATEndTry;
}

// ---- the flag rules ---------------------------------------------------------------------

enum class Rule { TrueExactly, FalseExactly, TrueAnyCase, FalseAnyCase };

// One row stands for one attribute of one child element. The child is the only addition to the
// required ones, so no other setting can influence the result.
struct FlagSetting {
  // Must contain "%s": the test replaces what find returns, and a template without it would make
  // std::string::replace throw. Only the first one is replaced.
  const char* pcTemplate;  // the child, "%s" standing for the attribute text
  // Chooses the expected row of kRuleResults. It also settles what an absent element means: 0
  // under the two true rules, 1 under the two false rules.
  Rule eRule;
  // Gives the raw byte and not a bool, so that a value other than 0 or 1 stays visible in the
  // result text.
  std::function<unsigned char(KDNSchema&)> Get;
};

// Element and attribute names are case-sensitive, so they must be spelled as the reader looks for
// them, for example createThumbnailwithWindows with a small "w". A misspelled name cannot pass:
// the reader would treat the flag as absent, and under each rule at least one text has to give a
// different result from the absent case.
const FlagSetting kFlagSettings[] = {
    {"<asyncPdmRequest value=\"%s\"/>", Rule::TrueExactly, [](KDNSchema& s) { return s.AsyncPdmRequest(); }},
    {"<checkForCadOwner value=\"%s\"/>", Rule::TrueExactly, [](KDNSchema& s) { return s.CheckForCadOwner(); }},
    {"<openInsertAndReplaceDocsInWindow value=\"%s\"/>", Rule::TrueExactly,
     [](KDNSchema& s) { return s.OpenInsertAndReplaceDocsInWindow(); }},
    {"<checkFileVersionsInStructure value=\"%s\"/>", Rule::TrueExactly,
     [](KDNSchema& s) { return s.CheckFileVersionsInStructure(); }},
    {"<checkCatPartsInVisuMode value=\"%s\"/>", Rule::TrueExactly,
     [](KDNSchema& s) { return s.CheckCatPartsInVisuMode(); }},
    {"<checkCatiaPartNumbersBeforeUpdate value=\"%s\"/>", Rule::FalseExactly,
     [](KDNSchema& s) { return s.CheckCatiaPartNumbersBeforeUpdate(); }},
    {"<lockModifiedFilesBeforeUpdate value=\"%s\"/>", Rule::TrueExactly,
     [](KDNSchema& s) { return s.LockModifiedFilesBeforeUpdate(); }},
    {"<downloadDrawingRelated3DFile value=\"%s\"/>", Rule::TrueExactly,
     [](KDNSchema& s) { return s.DownloadDrawingRelated3DFile(); }},
    {"<showOutOfDateLinkInfo value=\"%s\"/>", Rule::TrueExactly,
     [](KDNSchema& s) { return s.ShowOutOfDateLinkInfo(); }},
    {"<startUpdateAfterCreateNewCatiaFile value=\"%s\"/>", Rule::FalseExactly,
     [](KDNSchema& s) { return s.StartUpdateAfterCreateNewCatiaFile(); }},
    {"<uploadChangedFilesAtSyncFailure value=\"%s\"/>", Rule::TrueExactly,
     [](KDNSchema& s) { return s.UploadChangedFilesAtSyncFailure(); }},
    {"<checkAuthoringToolVersion value=\"%s\"/>", Rule::TrueExactly,
     [](KDNSchema& s) { return s.CheckAuthoringToolVersion(); }},
    {"<updateCatiaLinksInPdm value=\"%s\"/>", Rule::TrueExactly,
     [](KDNSchema& s) { return s.UpdateCatiaLinksInPdm(); }},
    {"<specialPdmNodeHandling value=\"%s\"/>", Rule::TrueExactly,
     [](KDNSchema& s) { return s.SpecialPdmNodeHandling(); }},
    {"<renameExistingExMapFilesAtLoad value=\"%s\"/>", Rule::FalseExactly,
     [](KDNSchema& s) { return s.RenameExistingExMapFilesAtLoad(); }},
    {"<displayCustomQueryButtons showOkButton=\"%s\"/>", Rule::FalseExactly,
     [](KDNSchema& s) { return s.ShowOkButton(); }},
    {"<createThumbnailwithWindows value=\"%s\"/>", Rule::FalseExactly,
     [](KDNSchema& s) { return s.CreateThumbnailWithWindows(); }},
    {"<duplicateRelatedDrawings singleMode=\"%s\"/>", Rule::TrueAnyCase,
     [](KDNSchema& s) { return s.DuplicateRelatedDrawingsSingleMode(); }},
    {"<duplicateStructure useStructureDialog=\"%s\"/>", Rule::TrueAnyCase,
     [](KDNSchema& s) {
       // 9 is neither of the two flag values. If the getter writes nothing, a 9 appears in the
       // result text.
       unsigned char bUse = 9;
       s.GetUseStructureDialog(&bUse);
       return bUse;
     }},
    {"<showUnlockAfterUpdate value=\"%s\"/>", Rule::TrueAnyCase,
     [](KDNSchema& s) { return s.ShowUnlockAfterUpdate(); }},
    {"<showReconnectAtUpdate value=\"%s\"/>", Rule::TrueAnyCase,
     [](KDNSchema& s) { return s.ShowReconnectAtUpdate(); }},
    {"<defaultShowUnlockAfterUpdateValue value=\"%s\"/>", Rule::TrueAnyCase,
     [](KDNSchema& s) { return s.DefaultShowUnlockAfterUpdateValue(); }},
    {"<duplicateStructure disableSettings=\"%s\"/>", Rule::TrueAnyCase,
     [](KDNSchema& s) {
       // The same marker as for useStructureDialog, because this getter also answers through a
       // pointer.
       unsigned char bDisable = 9;
       s.GetStructureDialogDisableSettings(&bDisable);
       return bDisable;
     }},
    {"<duplicateStructure showDuplicateStdParts=\"%s\"/>", Rule::TrueAnyCase,
     [](KDNSchema& s) { return s.DuplicateStructureShowDuplicateStdParts(); }},
    {"<partClasses selectPartClassName=\"%s\"/>", Rule::TrueAnyCase,
     [](KDNSchema& s) { return s.SelectPartClassType(); }},
    {"<interactiveSyncToBom enableDiscardSync=\"%s\"/>", Rule::FalseAnyCase,
     [](KDNSchema& s) { return s.InteractiveSyncToBomEnableDiscardSync(); }},
    {"<duplicateStructure defaultDuplicateStdParts=\"%s\"/>", Rule::FalseAnyCase,
     [](KDNSchema& s) { return s.DuplicateStructureDefaultDuplicateStdParts(); }},
    {"<showCreateVersionAtUpdate value=\"%s\"/>", Rule::FalseExactly,
     [](KDNSchema& s) { return s.ShowCreateVersionAtUpdate(); }},
    {"<defaultCreateVersionAtUpdateValue value=\"%s\"/>", Rule::TrueExactly,
     [](KDNSchema& s) { return s.CreateNewVersionAtUpdate(); }},
    {"<showMoveRelsToCurrentAtUpdate value=\"%s\"/>", Rule::FalseExactly,
     [](KDNSchema& s) { return s.ShowMoveRelsToCurrentAtUpdate(); }},
    {"<defaultMoveRelsToCurrentAtUpdateValue value=\"%s\"/>", Rule::FalseExactly,
     [](KDNSchema& s) { return s.MoveRelsToCurrentAtUpdate(); }},
    {"<showCreatePartsAtUpdate value=\"%s\"/>", Rule::TrueExactly,
     [](KDNSchema& s) { return s.ShowCreatePartsAtUpdate(); }},
    {"<defaultCreatePartsAtUpdateValue value=\"%s\"/>", Rule::TrueExactly,
     [](KDNSchema& s) { return s.CreatePartsAtUpdate(); }},
    {"<showCreateDialogsMultiColumn value=\"%s\"/>", Rule::TrueExactly,
     [](KDNSchema& s) { return s.ShowCreateDialogsMultiColum(); }},
};

// The texts tried on every flag (null: the element is absent), and what each
// rule makes of them.
const char* const kFlagTexts[] = {"true", "TRUE", "True", "false", "FALSE", "False", "", " true", "1", "yes", nullptr};
// Each digit stands under the text at the same position in kFlagTexts, so a text added there needs
// a digit in each row here. Under FalseExactly "11101111111" has its only 0 at the fourth place,
// for "false"; "FALSE" counts as on. Under TrueExactly only the first place is 1, so " true" with
// a leading blank, "1" and "yes" are off.
const std::map<Rule, std::string> kRuleResults = {
    //                   true TRUE True false FALSE False "" " true" 1 yes absent
    {Rule::TrueExactly, "10000000000"},
    {Rule::FalseExactly, "11101111111"},
    {Rule::TrueAnyCase, "11100000000"},
    {Rule::FalseAnyCase, "11100011111"},
};

// Each flag is read once per text into a new record, and the digits are collected before
// comparing. A failure then shows the whole pattern, from which the rule really applied can be
// seen.
TEST_F(KDNSchemaSettingsTest, FlagRulesTrueExactFalseExactAndAnyCase) {
  for (const FlagSetting& Setting : kFlagSettings) {
    std::string results;
    for (const char* pcText : kFlagTexts) {
      std::string child;
      // A null text leaves the child out entirely, which is a different case from the empty
      // attribute value.
      if (pcText) {
        child = Setting.pcTemplate;
        child.replace(child.find("%s"), 2, pcText);
      }
      KDNSchema* pSchema = ReadOk(child);
      // The cast to int prints the byte as a number. "?" holds the place when there is no record,
      // so the later digits keep their positions.
      results += pSchema ? std::to_string(int(Setting.Get(*pSchema))) : "?";
    }
    EXPECT_EQ(kRuleResults.at(Setting.eRule), results) << Setting.pcTemplate;
  }
}

// ---- environment overrides ----------------------------------------------------------------

struct EnvCase {
  // Used for messages only; it states the rule that the row checks.
  const char* pcName;
  // Set just before the record is read and removed right after the check. An empty map means
  // reading without any override.
  std::map<std::string, std::string> Environment;
  std::string Required;  // the required children used for the case
  std::string Children;
  // Takes the one value under test out of the record as text.
  std::function<std::string(KDNSchema&)> Get;
  // A std::string and not a literal, because several expected paths contain the temporary folder
  // of this run.
  std::string Expected;
};

// Removes the first exact occurrence and works on a copy. If the child is not found, the text
// comes back unchanged and without a report, so the argument has to repeat the child exactly as
// kRequiredChildren spells it.
std::string WithoutChild(const std::string& iXml, const std::string& iChild) {
  std::string text = iXml;
  const size_t Position = text.find(iChild);
  if (Position != std::string::npos) text.erase(Position, iChild.size());
  return text;
}

// Each row pairs a variable with what the file says about the same setting, so both the winning
// side and the fallback are covered. SetUp has cleared the variables, so a row without an
// environment really runs without one.
TEST_F(KDNSchemaSettingsTest, EnvironmentOverridesTheSchemaFile) {
  const std::string Base = kRequiredChildren;
  // The xmap rows bring their own xmap element or none at all. With the required one still in
  // place there would be two, and the row would not test what it names.
  const std::string NoXmap = WithoutChild(Base, "<xmap value=\"/tmp/kdn-xmap\"/>");
  // The path as read; its check on first use is not under test here.
  auto ExMap = [](KDNSchema& s) {
    // Marks the path as already checked. Some rows expect folders that do not exist, such as a
    // folder literally named "${HOME}", and the check would reject them.
    s.SetExMapPathValid(1);
    return Narrow(s.GetExMapPath());
  };
  auto SoapUrl = [](KDNSchema& s) { return Narrow(s.GetSoapTargetUrl()); };
  auto Prefix = [](KDNSchema& s) { return Narrow(s.GetAddTempPrefix()); };
  auto Exec = [](KDNSchema& s) { return Narrow(s.GetExternalExec()); };
  // Never asks for the path, so the rows with value "/x" need no such folder.
  auto Threshold = [](KDNSchema& s) { return std::to_string(s.GetExMapSizeThreshold()); };
  // KDN_XMAP is returned with "${HOME}" still in it, while the same notation inside the xmap
  // element is resolved. The threshold is converted leniently: "viel" gives 0, "12MB" gives 12,
  // "1e3" gives 1 and "-3" stays negative.
  const std::vector<EnvCase> Cases = {
      {"KDN_XMAP wins and is taken unresolved", {{"KDN_XMAP", _tempDir + "/${HOME}"}}, NoXmap, "", ExMap,
       _tempDir + "/${HOME}"},
      {"KDN_XMAP empty counts as not set", {{"KDN_XMAP", ""}}, NoXmap,
       "<xmap value=\"${KDN_TEST_EXMAP_ROOT}/Austausch-Ä\"/>", ExMap, _exMapDir},
      // A variable's value that holds a reference is resolved in turn.
      {"xmap through a variable that refers to another", {{"KDN_TEST_EXMAP_NESTED", "${KDN_TEST_EXMAP_ROOT}"}},
       NoXmap, "<xmap value=\"${KDN_TEST_EXMAP_NESTED}/Austausch-Ä\"/>", ExMap, _exMapDir},
      {"sizeThreshold read with KDN_XMAP set", {{"KDN_XMAP", _tempDir}}, NoXmap, "<xmap sizeThreshold=\"-3\"/>",
       Threshold, "-3"},
      {"sizeThreshold without a number", {}, NoXmap, "<xmap value=\"/x\" sizeThreshold=\"viel\"/>", Threshold, "0"},
      // The number the text begins with, as the conversion reads it.
      {"sizeThreshold in another notation", {}, NoXmap, "<xmap value=\"/x\" sizeThreshold=\"1e3\"/>", Threshold, "1"},
      {"sizeThreshold with a unit", {}, NoXmap, "<xmap value=\"/x\" sizeThreshold=\"12MB\"/>", Threshold, "12"},
      {"sizeThreshold with a sign", {}, NoXmap, "<xmap value=\"/x\" sizeThreshold=\"+7\"/>", Threshold, "7"},
      {"KDN_SOAP_TARGET_URL wins", {{"KDN_SOAP_TARGET_URL", "https://env.example.com/ß"}}, Base, "", SoapUrl,
       "https://env.example.com/ß"},
      {"KDN_ADDTEMP_PREFIX wins", {{"KDN_ADDTEMP_PREFIX", "Env-"}}, Base, "<addTempPrefix value=\"File-\"/>", Prefix,
       "Env-"},
      {"prefix from the file", {}, Base, "<addTempPrefix value=\"File-\"/>", Prefix, "File-"},
      {"empty prefix gives TMP", {}, Base, "<addTempPrefix value=\"\"/>", Prefix, "TMP"},
      {"no prefix gives TMP", {}, Base, "", Prefix, "TMP"},
      {"KDN_EXTERNAL_EXEC wins", {{"KDN_EXTERNAL_EXEC", "/usr/bin/env-exec"}}, Base,
       "<externalExec value=\"file-exec\"/>", Exec, "/usr/bin/env-exec"},
      {"no external program gives KDNExternal", {}, Base, "", Exec, "KDNExternal"},
  };
  for (const EnvCase& Case : Cases) {
    // Has to come before Read, because the reader looks at the variables while it reads. The full
    // fixture is loaded inside the first Read, so that happens under the first row's variables.
    for (const auto& [name, value] : Case.Environment) setenv(name.c_str(), value.c_str(), 1);
    KDNSchema* pSchema = nullptr;
    const HRESULT hr = Read(SchemaXml(Case.Children, Case.Required), &pSchema);
    EXPECT_EQ(S_OK, hr) << Case.pcName << ": " << ErrorKey(hr);
    // After a failed reading the value means nothing, and pSchema may even be null if the full
    // fixture did not load.
    if (SUCCEEDED(hr)) {
      // The exchange path getter may throw; catching inside the loop keeps one bad row from ending
      // the others.
      CATTry {
        EXPECT_EQ(Case.Expected, Case.Get(*pSchema)) << Case.pcName;
      }
      CATCatch(CATError, pError) {
        ADD_FAILURE() << Case.pcName << ": " << pError->GetMsgId();
        pError->Release();
      }
      CATEndTry;
    }
    // Back to "not set", the state SetUp made, so that no override reaches the next row. This is
    // right only because no row uses a variable to which SetUp gives a value.
    for (const auto& [name, value] : Case.Environment) unsetenv(name.c_str());
  }
}

// Covers the order in which a client program is found: first the variable that the element names,
// then the default program along CATDLLPath, and an error when neither gives one.
TEST_F(KDNSchemaSettingsTest, ClientProgramsFromTheNamedVariableElseAlongCATDLLPath) {
  // The named variable is not defined: the default program is looked up
  // along the program path, in its folders in order.
  const std::string Folder = _tempDir;
  // The name that the lookup falls back to for the SOAP client; the file's name must match it for
  // the search to succeed.
  _extraFile = Folder + "/KdnArasSoapClient.exe";
  // The temporary stream closes at the end of this statement, so the file is there before the
  // schema is read. An empty file is enough, since the lookup only needs to find it.
  std::ofstream(_extraFile) << "";
  // The first folder does not exist, so the search must go on to the second one and not give up.
  setenv("CATDLLPath", ("/nonexistent/kdn:" + Folder).c_str(), 1);
  // The original child is removed, so that the one naming an undefined variable is the only
  // externalSoapClientCallPathEnvVar.
  const std::string Required =
      WithoutChild(kRequiredChildren, "<externalSoapClientCallPathEnvVar value=\"KDN_TEST_SOAP_CLIENT\"/>");
  KDNSchema* pSchema = nullptr;
  HRESULT hr = Read(SchemaXml("<externalSoapClientCallPathEnvVar value=\"KDN_TEST_UNDEFINED\"/>", Required), &pSchema);
  ASSERT_EQ(S_OK, hr) << ErrorKey(hr);
  // The complete path is expected, including the folder in which the program was found.
  EXPECT_EQ(_extraFile, Narrow(pSchema->GetSoapClientCallPath()));
  // The file client keeps its own variable from SetUp; the missing SOAP variable does not affect
  // it.
  EXPECT_EQ("/opt/kdn/bin/KdnArasFileClient", Narrow(pSchema->GetFileClientCallPath()));

  // Neither the variable nor the program: the reading fails with the warning
  // that names the variable to set; the element when it names none.
  unsetenv("CATDLLPath");
  hr = Read(SchemaXml("<externalSoapClientCallPathEnvVar value=\"KDN_TEST_UNDEFINED\"/>", Required), &pSchema);
  // Receives the first parameter of the error's message, which names the variable or element
  // concerned.
  std::string parameter;
  EXPECT_EQ("KDNMessageUtil.EnvVarNotDefined_1013", ErrorKey(hr, &parameter));
  EXPECT_EQ("KDN_TEST_UNDEFINED", parameter);
  // An empty value names no variable, so the message falls back on the element's own name.
  hr = Read(SchemaXml("<externalSoapClientCallPathEnvVar value=\"\"/>", Required), &pSchema);
  EXPECT_EQ("KDNMessageUtil.EnvVarNotDefined_1013", ErrorKey(hr, &parameter));
  EXPECT_EQ("externalSoapClientCallPathEnvVar", parameter);
}

// A user-defined property without its float flag is still read: the flag
// decides nothing, and the properties keep their values and names paired.
TEST_F(KDNSchemaSettingsTest, AUserDefinedPropertyWithoutItsFloatFlagIsRead) {
  KDNSchema* pSchema = nullptr;
  // The first property has no isFloat, the second has "TRUE" in capitals, which still counts as
  // set.
  const HRESULT hr =
      Read(SchemaXml("<updateCatiaUserDefinedProperties><userDefinedProperty catiaInfo=\"Mass\" "
                     "propertyDisplayName=\"M\"/><userDefinedProperty catiaInfo=\"Area\" propertyDisplayName=\"A\" "
                     "isFloat=\"TRUE\"/></updateCatiaUserDefinedProperties>"),
           &pSchema);
  ASSERT_EQ(S_OK, hr) << ErrorKey(hr);
  CATListValCATUnicodeString Infos, Names;
  CATRawCollint Floats;
  ASSERT_EQ(S_OK, pSchema->GetUpdateUdpInformation(&Infos, &Names, &Floats));
  // Two infos and two names, but only one number: the property without a flag adds nothing to that
  // list. The 1 stands at the first place although it belongs to Area, so this list must not be
  // paired by position unless the sizes agree.
  EXPECT_EQ("Mass|Area M|A 1", Join(Infos) + " " + Join(Names) + " " + Join(Floats));
}

// ---- failed reads -------------------------------------------------------------------------------

struct FailureCase {
  // Used in failure messages only.
  const char* pcName;
  // The complete element and not just a child, because some rows change the identity and others
  // the required children.
  std::string Xml;
  // Message catalogue and message key, joined by a dot, as ErrorKey returns them. Errors outside
  // KDNMessageUtil have a key without that prefix.
  const char* pcKey;
  // The first parameter of the message: the element, attribute, variable or name that the user has
  // to look for.
  const char* pcParameter;
};

// Checks which error reaches the caller and what it names, since that is what a site has to go by
// when its schema file is refused.
TEST_F(KDNSchemaSettingsTest, FailedReadsReportTheirErrorKeyAndParameter) {
  const std::string Base = kRequiredChildren;
  // Each row breaks one thing only, because the first failure ends the reading and would hide a
  // second. Depth matters differently by element: a keyAttribute inside "group" is not found,
  // while a second sessionSettings inside "group" does count and fails the reading.
  const std::vector<FailureCase> Cases = {
      // The identity the schema element must give: the message names the
      // element (the attribute is its second parameter).
      {"no system", SchemaXml("", Base, "customization=\"Std\" displayName=\"D\""),
       "KDNMessageUtil.SchemaValueMissing_1633", "KDNSchema"},
      {"empty customization", SchemaXml("", Base, "system=\"Aras\" customization=\"\" displayName=\"D\""),
       "KDNMessageUtil.SchemaValueMissing_1633", "KDNSchema"},
      {"no display name", SchemaXml("", Base, "system=\"Aras\" customization=\"Std\""),
       "KDNMessageUtil.SchemaValueMissing_1633", "KDNSchema"},
      {"no xmap", SchemaXml("", WithoutChild(Base, "<xmap value=\"/tmp/kdn-xmap\"/>")),
       "KDNMessageUtil.EnvVarNotDefined_1013", "KDN_XMAP"},
      {"xmap naming an undefined variable",
       SchemaXml("<xmap value=\"${KDN_TEST_UNDEFINED}/x\"/>", WithoutChild(Base, "<xmap value=\"/tmp/kdn-xmap\"/>")),
       "KDNMessageUtil.EnvVarNotDefined_1013", "KDN_XMAP"},
      {"xmap with a $ but no braces",
       SchemaXml("<xmap value=\"/data/$HOME\"/>", WithoutChild(Base, "<xmap value=\"/tmp/kdn-xmap\"/>")),
       "KDNMessageUtil.EnvVarNotDefined_1013", "KDN_XMAP"},
      {"no SOAP target", SchemaXml("", WithoutChild(Base, "<soapTargetUrl value=\"https://plm.example.com/soap\"/>")),
       "KDNMessageUtil.EnvVarNotDefined_1013", "KDN_SOAP_TARGET_URL"},
      {"no relationshipAttribute", SchemaXml("", WithoutChild(Base, "<relationshipAttribute name=\"relationship\"/>")),
       "KDNMessageUtil.XmlElementMissing_1006", "relationshipAttribute"},
      {"keyAttribute without name",
       SchemaXml("", "<keyAttribute/>" + WithoutChild(Base, "<keyAttribute name=\"id\"/>")),
       "KDNMessageUtil.XmlElementMissing_1006", "name"},
      {"keyAttribute only below another child",
       SchemaXml("<group><keyAttribute name=\"id\"/></group>", WithoutChild(Base, "<keyAttribute name=\"id\"/>")),
       "KDNMessageUtil.XmlElementMissing_1006", "keyAttribute"},
      {"keyAttribute with a capital Name",
       SchemaXml("", "<keyAttribute Name=\"id\"/>" + WithoutChild(Base, "<keyAttribute name=\"id\"/>")),
       "KDNMessageUtil.XmlElementMissing_1006", "name"},
      {"kdnWindow without kdnWindowColor", SchemaXml("<kdnWindow preselectSamePdmNode=\"false\"/>"),
       "KDNMessageUtil.XmlElementMissing_1006", "kdnWindowColor"},
      {"kdnWindowColor without red", SchemaXml("<kdnWindow><kdnWindowColor green=\"2\" blue=\"3\"/></kdnWindow>"),
       "KDNMessageUtil.XmlElementMissing_1006", "red"},
      {"kdnWindowColor without green", SchemaXml("<kdnWindow><kdnWindowColor red=\"1\" blue=\"3\"/></kdnWindow>"),
       "KDNMessageUtil.XmlElementMissing_1006", "green"},
      {"kdnWindowColor without blue", SchemaXml("<kdnWindow><kdnWindowColor red=\"1\" green=\"2\"/></kdnWindow>"),
       "KDNMessageUtil.XmlElementMissing_1006", "blue"},
      {"user-defined property without its property name",
       SchemaXml("<updateCatiaUserDefinedProperties><userDefinedProperty catiaInfo=\"Mass\" "
                 "propertyDisplayName=\"M\" isFloat=\"true\"/><userDefinedProperty catiaInfo=\"Area\" "
                 "isFloat=\"false\"/></updateCatiaUserDefinedProperties>"),
       "KDNMessageUtil.XmlElementMissing_1006", "propertyDisplayName"},
      {"two session settings", SchemaXml("<sessionSettings/><group><sessionSettings/></group>"),
       "HResultFailedERR_1001", "ParseElement sessionSettings"},
      {"two bounding boxes", SchemaXml("<boundingBoxAttributes/><boundingBoxAttributes/>"), "HResultFailedERR_1001",
       "ParseElement boundingBoxAttributes"},
      {"data source and program data source of one name",
       SchemaXml("<kdnDataSource name=\"Zwilling-ü\" type=\"ValueList\"/><dataSource name=\"Zwilling-ü\" "
                 "type=\"ValueList\"/>"),
       "KDNMessageUtil.KeyAlreadyExistsInTable_1121", "Zwilling-ü"},
  };
  // The rows share the loaded fixture but not the record; each reading starts with a new one, so a
  // failure leaves nothing behind for the next row.
  for (const FailureCase& Case : Cases) {
    KDNSchema* pSchema = nullptr;
    const HRESULT hr = Read(Case.Xml, &pSchema);
    EXPECT_TRUE(FAILED(hr)) << Case.pcName;
    // A new string per row, so a parameter left over from the previous error cannot satisfy the
    // check.
    std::string parameter;
    EXPECT_EQ(Case.pcKey, ErrorKey(hr, &parameter)) << Case.pcName;
    EXPECT_EQ(Case.pcParameter, parameter) << Case.pcName;
  }
}

// The data sources are read before the program data sources, into one table:
// a name that both tags use fails the reading of the program data sources,
// whichever of the two stands first in the file.
TEST_F(KDNSchemaSettingsTest, ADataSourceNameUsedByBothTagsFailsTheProgramDataSources) {
  const std::string DataSource = "<dataSource name=\"Doppelt\" type=\"ValueList\"/>";
  const std::string KdnDataSource = "<kdnDataSource name=\"Doppelt\" type=\"ValueList\"/>";
  // Both orders in the file must give the same outcome, since the reader goes by tag and not by
  // position.
  for (const std::string& Children : {DataSource + KdnDataSource, KdnDataSource + DataSource}) {
    // Loaded before tracing starts, so that the reading of the full fixture leaves no lines in the
    // trace examined below.
    ASSERT_NE(nullptr, LoadFull());
    StartTracing("ON1");
    KDNSchema* pSchema = nullptr;
    const HRESULT hr = Read(SchemaXml(Children), &pSchema);
    EXPECT_EQ("KDNMessageUtil.KeyAlreadyExistsInTable_1121", ErrorKey(hr)) << Children;
    const std::string Trace = Output();
    // The trace tells which of the two passes failed; the error key alone would be the same for
    // both.
    EXPECT_NE(std::string::npos, Trace.find("ParseRecurringElement kdnDataSource : HRESULT FAILED -> ERROR ( "))
        << Children << Trace;
    // The tag is searched together with the word in front of it, so that "kdnDataSource" in the
    // expected line is not mistaken for a failing "dataSource".
    EXPECT_EQ(std::string::npos, Trace.find("ParseRecurringElement dataSource : HRESULT FAILED")) << Children;
    // The data source read before the failure stays in the record.
    KDNSchemaDataSource* pDataSource = nullptr;
    // The entry found is the one from "dataSource"; the second of that name was refused and did
    // not replace it.
    EXPECT_EQ(S_OK, pSchema->GetDataSourcePtr("Doppelt", &pDataSource)) << Children;
  }
}

// The eight attribute names of the server's identities are required, each on
// its own: without one the record is refused naming that element. The two
// others may be left out and then stay empty.
TEST_F(KDNSchemaSettingsTest, EveryIdentityAttributeNameIsRequiredOnItsOwn) {
  // Drives both halves of the test: the getter proves that the name is read from its own element,
  // and the child text is what gets removed for the failure.
  const struct {
    // Must repeat the child exactly as in kRequiredChildren; the element name and the expected
    // value are both cut out of this text.
    const char* pcChild;
    // Returns a reference, so the lambdas state their return type explicitly. Without it they
    // would return a copy, and the reference would point to a temporary that is already gone.
    std::function<CATUnicodeString&(KDNSchema&)> Get;
  } Required[] = {
      {"<keyAttribute name=\"id\"/>", [](KDNSchema& s) -> CATUnicodeString& { return s.GetKeyAttr(); }},
      {"<classAttribute name=\"itemtype\"/>", [](KDNSchema& s) -> CATUnicodeString& { return s.GetClassAttr(); }},
      {"<relationAttribute name=\"reltype\"/>",
       [](KDNSchema& s) -> CATUnicodeString& { return s.GetRelationAttr(); }},
      {"<relationshipAttribute name=\"relationship\"/>",
       [](KDNSchema& s) -> CATUnicodeString& { return s.GetRelationshipAttr(); }},
      {"<leftRelationshipAttribute name=\"source_id\"/>",
       [](KDNSchema& s) -> CATUnicodeString& { return s.GetLeftRelationshipAttr(); }},
      {"<rightRelationshipAttribute name=\"related_id\"/>",
       [](KDNSchema& s) -> CATUnicodeString& { return s.GetRightRelationshipAttr(); }},
      {"<leftRelationClassAttribute name=\"source_type\"/>",
       [](KDNSchema& s) -> CATUnicodeString& { return s.GetLeftRelationClassAttribute(); }},
      {"<rightRelationClassAttribute name=\"related_type\"/>",
       [](KDNSchema& s) -> CATUnicodeString& { return s.GetRightRelationClassAttribute(); }},
  };
  // Read once and used for the whole test; it stays valid through the many later reads because
  // _records keeps it.
  KDNSchema* pComplete = ReadOk("");
  ASSERT_NE(nullptr, pComplete);
  for (const auto& Row : Required) {
    const std::string Child = Row.pcChild;
    // The text between "<" and the first blank. For "<keyAttribute name=..." the blank is at index
    // 13, so 12 characters from index 1 give "keyAttribute".
    const std::string Element = Child.substr(1, Child.find(' ') - 1);
    SCOPED_TRACE(Element);
    // The text between the first and the last quote. For keyAttribute the quotes are at 19 and 22,
    // so 22 - 19 - 1 = 2 characters from index 20 give "id".
    const std::string Name = Child.substr(Child.find('"') + 1, Child.rfind('"') - Child.find('"') - 1);
    // The eight names all differ, so a getter that returns its neighbour's value is caught.
    EXPECT_EQ(Name, Narrow(Row.Get(*pComplete)));
    KDNSchema* pSchema = nullptr;
    const HRESULT hr = Read(SchemaXml("", WithoutChild(kRequiredChildren, Child)), &pSchema);
    EXPECT_TRUE(FAILED(hr));
    std::string parameter;
    EXPECT_EQ("KDNMessageUtil.XmlElementMissing_1006", ErrorKey(hr, &parameter));
    EXPECT_EQ(Element, parameter);
  }

  // The names are read in a fixed order and the first one missing ends the
  // reading: those before it are kept, those after it are not read, and the
  // failed read names the missing element.
  StartTracing("ON1");
  KDNSchema* pPartial = nullptr;
  // The optional attribute is added on purpose. It is present in the file but read after the
  // missing one, so an empty value for it below shows that the reading really stopped.
  const HRESULT hrPartial =
      Read(SchemaXml("<standardPartUserDefPropAttribute name=\"IsNorm\"/>",
                     WithoutChild(kRequiredChildren, "<relationshipAttribute name=\"relationship\"/>")),
           &pPartial);
  EXPECT_TRUE(FAILED(hrPartial));
  // Set although the reading failed: Read hands out the record in that case too.
  ASSERT_NE(nullptr, pPartial);
  EXPECT_EQ("id", Narrow(pPartial->GetKeyAttr()));
  EXPECT_EQ("itemtype", Narrow(pPartial->GetClassAttr()));
  EXPECT_EQ("reltype", Narrow(pPartial->GetRelationAttr()));
  // Present in the file, but it comes after the missing relationshipAttribute in the reading
  // order.
  EXPECT_EQ("", Narrow(pPartial->GetLeftRelationshipAttr()));
  EXPECT_EQ("", Narrow(pPartial->GetRightRelationClassAttribute()));
  EXPECT_EQ("", Narrow(pPartial->GetStandardPartUserDefPropAttribute()));
  const std::string PartialTrace = Output();
  EXPECT_NE(std::string::npos, PartialTrace.find("KDNXmlUtil::GetChildElementAttrValue relationshipAttribute"))
      << PartialTrace;
  // No lookup of the next name appears in the trace, which supports the same point from the
  // outside.
  EXPECT_EQ(std::string::npos, PartialTrace.find("GetChildElementAttrValue leftRelationshipAttribute"))
      << PartialTrace;

  // The complete record names neither of the two optional attributes and was still read with S_OK;
  // they are empty, not an error.
  EXPECT_EQ("", Narrow(pComplete->GetExtendedRelationClassAttribute()));
  EXPECT_EQ("", Narrow(pComplete->GetStandardPartUserDefPropAttribute()));
  // The counterpart: when given, both optional names are taken.
  KDNSchema* pOptional = ReadOk("<extendedRelationClassAttribute name=\"ext_type\"/>"
                                "<standardPartUserDefPropAttribute name=\"IsNorm\"/>");
  ASSERT_NE(nullptr, pOptional);
  EXPECT_EQ("ext_type", Narrow(pOptional->GetExtendedRelationClassAttribute()));
  EXPECT_EQ("IsNorm", Narrow(pOptional->GetStandardPartUserDefPropAttribute()));
}

// Each level is tried with one reading that succeeds and one that fails, because informational and
// error lines follow different conditions.
TEST_F(KDNSchemaSettingsTest, TraceShowsWhatWasReadOnlyWhileTracingIsOn) {
  // What a site reads when it switches tracing on to see how its schema was
  // taken: the identity with the display text, where the exchange folder came
  // from, the merged named settings; and the failed check. Informational
  // lines need tracing on at a level other than 2, error lines tracing on or
  // the profiler; with tracing off nothing at all is written.
  struct TraceCase {
    // The value given to StartTracing; null stands for tracing switched off.
    const char* pcDebug;
    // Expected for the lines of the successful reading.
    bool bInformation;
    // Expected for the message of the failed one.
    bool bErrors;
  };
  // "ON2" and "ONT" separate the two kinds: errors are written, information is not.
  const TraceCase Cases[] = {{nullptr, false, false}, {"ON1", true, true}, {"ON2", false, true}, {"ONT", false, true}};
  // serverConfig is empty because the identity used here gives none. The display name is the
  // catalogue's text for the key "SystemDisplayName", found in the file whose name is built from
  // system and customization.
  const std::string Identity =
      "KDNSchema::InitFromElement -> system:'Aras', customization:'Std', serverConfig:'' -> NLS file "
      "name:'KDNSchemaDisplayNames_Aras_Std', display name:'Aras Innovator \u2013 Pr\u00fcfsystem'\n";
  for (const TraceCase& Case : Cases) {
    const std::string Name = Case.pcDebug ? Case.pcDebug : "off";
    // Comes before StartTracing in each pass, so that the lines of the full fixture, which has the
    // same option and setting, do not get into the first pass's trace.
    ASSERT_NE(nullptr, LoadFull());
    StartTracing(Case.pcDebug);
    KDNSchema* pSchema = nullptr;
    // Fatal on failure, because the trace lines checked below are written only by a reading that
    // gets through.
    ASSERT_EQ(S_OK, Read(SchemaXml("<options><option name=\"LoadPdmStructures-Both\" show=\"true\"/></options>"
                                   "<settings><setting name=\"CreatePartsWithCadFile\" value=\"true\"/></settings>"),
                         &pSchema));
    const std::string Success = Output();
    // The option the file shows keeps its value over the hidden default.
    EXPECT_EQ(Case.bInformation,
              Success.find("KDNSchema::InitFromElement -> existing setting:'LoadPdmStructures-Both' -> 'true' --> not "
                           "changing to 'false'\n") != std::string::npos)
        << Name;
    // The built-in settings on one line before the file's are merged in.
    const size_t Defaults = Success.find("KDNSchema::InitFromElement -> default settings:\n");
    EXPECT_EQ(Case.bInformation, Defaults != std::string::npos) << Name;
    if (Defaults != std::string::npos) {
      const size_t LineStart = Defaults + std::string("KDNSchema::InitFromElement -> default settings:\n").size();
      // From behind the heading up to the next line break. If there is none, the length wraps to a
      // huge number and substr takes the rest of the text.
      const std::string Line = Success.substr(LineStart, Success.find('\n', LineStart) - LineStart);
      // Still "false" although the file says "true": this line must have been written before the
      // file's settings were merged in.
      EXPECT_NE(std::string::npos, Line.find("[CreatePartsWithCadFile]->[false]")) << Line;
      EXPECT_NE(std::string::npos, Line.find("[PdmWnd-ShowMoveRelsToCurrentAsModified]->[false]")) << Line;
    }
    EXPECT_EQ(Case.bInformation, Success.find(Identity) != std::string::npos) << Name << Success;
    // KDN_XMAP is not set here, so the folder comes from the schema file, and the trace says so.
    EXPECT_EQ(Case.bInformation, Success.find("Exchange map set from schema file: /tmp/kdn-xmap\n") != std::string::npos)
        << Name;
    // The value after the merge. This list has blanks around its arrow and the line of built-in
    // settings has none, so the two searches cannot find each other's text.
    EXPECT_EQ(Case.bInformation, Success.find("\n[CreatePartsWithCadFile] -> [true]\n") != std::string::npos) << Name;
    // No window colour in the file: three empty texts between their quotes.
    EXPECT_EQ(Case.bInformation,
              Success.find("KDNSchema::InitFromElement -> KDN window colors:'' / '' / ''\n") != std::string::npos)
        << Name;

    // The identity lacks "system", so the reading fails at the check of the schema element itself.
    // pSchema now points to this second record.
    const HRESULT hr = Read(SchemaXml("", kRequiredChildren, "customization=\"Std\" displayName=\"D\""), &pSchema);
    EXPECT_TRUE(FAILED(hr)) << Name;
    const std::string Failure = Output();
    // The full wording with both parameters filled in, element and attribute, as a user would see
    // it, so the message text itself is covered and not only its key.
    EXPECT_EQ(Case.bErrors, Failure.find("The PDM schema has a \"KDNSchema\" element without a value for \"system\", "
                                         "which it must give.") != std::string::npos)
        << Name << Failure;
    // With tracing off not even the failed reading may write anything, so both outputs together
    // must be empty.
    if (!Case.pcDebug) EXPECT_EQ("", Success + Failure);
  }
}

// Relies on the reader's own order: asyncPdmRequest before the window colour, templateFiles after
// it. If that order changes, the children chosen here have to change too.
TEST_F(KDNSchemaSettingsTest, FailedReadKeepsWhatWasReadBefore) {
  // A colour without "red" fails the read; the settings read before stay,
  // those after it are not read.
  KDNSchema* pSchema = nullptr;
  const HRESULT hr = Read(SchemaXml("<asyncPdmRequest value=\"true\"/>"
                                    "<kdnWindow><kdnWindowColor green=\"2\" blue=\"3\"/></kdnWindow>"
                                    "<templateFiles loadFrom=\"PDM\"/>"),
                          &pSchema);
  // Fatal, because the values below say nothing if the reading went through.
  ASSERT_TRUE(FAILED(hr));
  EXPECT_EQ("KDNMessageUtil.XmlElementMissing_1006", ErrorKey(hr));
  EXPECT_EQ(1, pSchema->AsyncPdmRequest());
  // Starts with a marker, so the empty result below proves that the getter wrote the record's
  // value and that the record holds none.
  CATUnicodeString usLoadFrom = "unread";
  EXPECT_EQ(S_OK, pSchema->GetTemplateFileInformation(&usLoadFrom));
  EXPECT_EQ("", Narrow(usLoadFrom));
}

// Leaves one attribute out of a middle entry in one list and out of the first entry in another,
// then checks that settings further on were still read.
TEST_F(KDNSchemaSettingsTest, ListEntriesWithoutAnAttributeAddNothingToThatList) {
  // Each list takes the entries that carry its attribute; the reading goes
  // on, and the getters that hand out the pair refuse lists of two lengths.
  KDNSchema* pSchema = ReadOk("<partClasses><partClassName name=\"A\" canHaveSubParts=\"true\"/>"
                              "<partClassName name=\"B\"/><partClassName name=\"C\" canHaveSubParts=\"false\"/>"
                              "</partClasses><fileTypeDefinitions><fileType correspondingPart=\"NoPart\"/>"
                              "<fileType name=\"CATDrawing\" correspondingPart=\"NoPart\"/></fileTypeDefinitions>"
                              "<templateFiles loadFrom=\"PDM\"/>");
  ASSERT_NE(nullptr, pSchema);
  CATListValCATUnicodeString Names, SubParts;
  // Three names and two flags come back with S_OK. B gave no canHaveSubParts, so the "false" at
  // the second place is C's and not B's; compare the sizes before pairing these lists by position.
  EXPECT_EQ(S_OK, pSchema->GetPartClassInformation(&Names, &SubParts));
  EXPECT_EQ("A|B|C", Join(Names));
  EXPECT_EQ("true|false", Join(SubParts));
  CATListValCATUnicodeString FileTypes, CorrespondingParts;
  // One name stands against two corresponding parts, because the first fileType has no name. This
  // getter refuses the pair.
  const HRESULT hr = pSchema->GetCatiaFileTypeInformation(&FileTypes, &CorrespondingParts);
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(hr));
  // On refusal the caller's list stays empty, so no half of the pair is handed out.
  EXPECT_EQ(0, FileTypes.Size());
  CATUnicodeString usLoadFrom;
  // templateFiles is read after both lists; its value shows that incomplete entries do not stop
  // the reading.
  EXPECT_EQ(S_OK, pSchema->GetTemplateFileInformation(&usLoadFrom));
  EXPECT_EQ("PDM", Narrow(usLoadFrom));
}

// ---- edge cases of single groups ---------------------------------------------------------------

TEST_F(KDNSchemaSettingsTest, OnlyTheFirstOrTheSingleChildCounts) {
  // Two "deExpand": each attribute from the first only.
  KDNSchema* pSchema = ReadOk("<deExpand legacyMode=\"true\"/><deExpand onlyChildNodes=\"true\"/>");
  ASSERT_NE(nullptr, pSchema);
  // 9 is no flag value, so both results below must have been written by the getter.
  unsigned char bLegacy = 9, bOnlyChildren = 9;
  EXPECT_EQ(S_OK, pSchema->GetDeExpandModeInfo(&bLegacy, &bOnlyChildren));
  EXPECT_EQ(1, bLegacy);
  // onlyChildNodes stands in the second deExpand. The two elements are not merged, so the flag
  // counts as absent and is 0.
  EXPECT_EQ(0, bOnlyChildren);

  // A setting nested below another child is not a setting.
  pSchema = ReadOk("<group><checkForCadOwner value=\"true\"/></group>");
  ASSERT_NE(nullptr, pSchema);
  // The same element directly under KDNSchema would give 1; inside "group" it is not looked for.
  EXPECT_EQ(0, pSchema->CheckForCadOwner());

  // Two list sections: neither is read. The column widths only from the one
  // "interactiveSyncToBom".
  pSchema = ReadOk("<filter3dRepTypes><repType3d name=\"a\"/></filter3dRepTypes>"
                   "<filter3dRepTypes><repType3d name=\"b\"/></filter3dRepTypes>"
                   "<alignDlgColumnWidth state=\"5\"/>"
                   "<interactiveSyncToBom enableDiscardSync=\"no\"><childDlgColumnWidth state=\"7\"/>"
                   "<childDlgColumnWidth document=\"9\"/></interactiveSyncToBom>");
  ASSERT_NE(nullptr, pSchema);
  // Empty, neither "a" nor "b": with two sections the reader does not pick one.
  EXPECT_EQ(0, pSchema->GetFilter3dRepTypes().Size());
  // Here alignDlgColumnWidth stands directly under KDNSchema and not inside interactiveSyncToBom,
  // so its width is not taken.
  EXPECT_EQ("", Narrow(pSchema->AlignDlgColumnWidthState()));
  // Of the two childDlgColumnWidth elements only the first counts: its state "7" is read, the
  // document "9" of the second is not.
  EXPECT_EQ("7", Narrow(pSchema->ChildDlgColumnWidthState()));
  EXPECT_EQ("", Narrow(pSchema->ChildDlgColumnWidthDocument()));
  // The value "no" is not "false" in any case, so under this flag's rule it stays on.
  EXPECT_EQ(1, pSchema->InteractiveSyncToBomEnableDiscardSync());

  // Two "interactiveSyncToBom" sections: no width is read, not even from the
  // one that alone holds widths. The part-number width is spelled
  // "catiaPartnumber"; "catiaPartNumber" is no setting.
  pSchema = ReadOk("<interactiveSyncToBom><alignDlgColumnWidth state=\"5\"/>"
                   "<childDlgColumnWidth access=\"3\"/></interactiveSyncToBom><interactiveSyncToBom/>");
  ASSERT_NE(nullptr, pSchema);
  EXPECT_EQ("", Narrow(pSchema->AlignDlgColumnWidthState()));
  EXPECT_EQ("", Narrow(pSchema->ChildDlgColumnWidthAccess()));
  pSchema = ReadOk("<interactiveSyncToBom><alignDlgColumnWidth catiaPartNumber=\"8\" relatedPart=\"\"/>"
                   "</interactiveSyncToBom>");
  ASSERT_NE(nullptr, pSchema);
  // The attribute with a capital "N" is simply not seen; there is no error to point at the
  // misspelling.
  EXPECT_EQ("", Narrow(pSchema->AlignDlgColumnWidthCatiaPartNumber()));
  EXPECT_EQ("", Narrow(pSchema->AlignDlgColumnWidthRelatedPart()));

  // Two part-class sections and two file-type sections: none of them is read,
  // not even the attributes of the section element.
  pSchema = ReadOk("<partClasses baseClassName=\"Part\" selectPartClassName=\"true\">"
                   "<partClassName name=\"A\" canHaveSubParts=\"true\"/></partClasses>"
                   "<partClasses><partClassName name=\"B\" canHaveSubParts=\"false\"/></partClasses>"
                   "<fileTypeDefinitions><fileType name=\"CATDrawing\" correspondingPart=\"NoPart\"/>"
                   "</fileTypeDefinitions><fileTypeDefinitions/>");
  ASSERT_NE(nullptr, pSchema);
  CATListValCATUnicodeString PartClasses, SubParts, FileTypes, CorrespondingParts;
  // Starts with a marker; the getter must replace it with the empty base class name.
  CATUnicodeString usBaseClass = "unread";
  // No part classes is a valid answer and not a failure: S_OK with two empty lists.
  EXPECT_EQ(S_OK, pSchema->GetPartClassInformation(&PartClasses, &SubParts, &usBaseClass));
  EXPECT_EQ(0, PartClasses.Size());
  EXPECT_EQ(0, SubParts.Size());
  EXPECT_EQ("", Narrow(usBaseClass));
  // The first section says selectPartClassName="true", but with two sections its own attributes
  // are skipped too.
  EXPECT_EQ(0, pSchema->SelectPartClassType());
  // Two empty lists have the same length, so this getter has no reason to refuse them.
  EXPECT_EQ(S_OK, pSchema->GetCatiaFileTypeInformation(&FileTypes, &CorrespondingParts));
  EXPECT_EQ(0, FileTypes.Size());
  EXPECT_EQ(0, CorrespondingParts.Size());

  // Two "kdnWindow": the switches from the first, no colour, no failure.
  pSchema = ReadOk("<kdnWindow preselectSamePdmNode=\"false\"><kdnWindowColor red=\"1\" green=\"2\" blue=\"3\"/>"
                   "</kdnWindow><kdnWindow/>");
  ASSERT_NE(nullptr, pSchema);
  // 1 is the value of a new record, so the 0 must come from the first kdnWindow even though there
  // are two.
  EXPECT_EQ(0, pSchema->PreselectSamePdmNode());
  float fRed = -1, fGreen = -1, fBlue = -1;
  // S_OK although no colour was taken. A caller who needs to know whether there is one has to
  // start with values outside 0 to 1, as here, because the getter then leaves them untouched.
  ASSERT_EQ(S_OK, pSchema->GetKdnWindowColor(&fRed, &fGreen, &fBlue));
  EXPECT_FLOAT_EQ(-1.0f, fRed) << "no colour of its own: the (absent) viewer's";

  // A "kdnWindow" below another child is not the window's: neither its
  // switches nor its colour count, and its missing colour is no failure.
  for (const char* pcNested : {"<group><kdnWindow preselectSamePdmNode=\"false\" attrDepIcons=\"true\">"
                               "<kdnWindowColor red=\"1\" green=\"2\" blue=\"3\"/></kdnWindow></group>",
                               "<group><kdnWindow/></group>"}) {
    SCOPED_TRACE(pcNested);
    pSchema = ReadOk(pcNested);
    ASSERT_NE(nullptr, pSchema);
    // Both switches keep what they are without a kdnWindow, 1 here and 0 below, although the
    // nested element says the opposite.
    EXPECT_EQ(1, pSchema->PreselectSamePdmNode());
    EXPECT_EQ(0, pSchema->AttributeDependentIcons());
    // Set back to the marker before each call, so that a value from the pass before cannot be
    // taken for a result of this one.
    fRed = fGreen = fBlue = -1;
    ASSERT_EQ(S_OK, pSchema->GetKdnWindowColor(&fRed, &fGreen, &fBlue));
    EXPECT_FLOAT_EQ(-1.0f, fRed);
    EXPECT_FLOAT_EQ(-1.0f, fBlue);
  }

  // Several "settings" sections are read in the order of the file: a later
  // setting of a name wins, across sections too; a section with a setting
  // that names no value is left out alone.
  pSchema = ReadOk("<settings><setting name=\"CreatePartsWithCadFile\" value=\"true\"/>"
                   "<setting name=\"OnBeforeClaimCB\" value=\"first\"/></settings><settings/>"
                   "<settings><setting name=\"OnBeforeClaimCB\" value=\"second &amp; last\"/>"
                   "<setting name=\"OnBeforeUpdateCB\" value=\"check\"/></settings>"
                   "<settings><setting name=\"OnAfterClaimCB\" value=\"x\"/><setting name=\"Lost\"/></settings>");
  ASSERT_NE(nullptr, pSchema);
  // From here to the end of the test this array hides the fixture's method Read, so further
  // readings below it would have to use ReadOk. The rows cover a file value over a built-in one,
  // the later of two values with "&amp;" decoded, two names lost with their incomplete section,
  // and a built-in setting that the file does not mention.
  const struct {
    const char* pcName;
    const char* pcValue;  // null: no such setting
  } Read[] = {{"CreatePartsWithCadFile", "true"},
              {"OnBeforeClaimCB", "second & last"},
              {"OnBeforeUpdateCB", "check"},
              {"OnAfterClaimCB", nullptr},
              {"Lost", nullptr},
              {"UpdatePdmFileDataOnUploadedNodes", "false"}};
  for (const auto& r : Read) {
    SCOPED_TRACE(r.pcName);
    CATUnicodeString usValue;
    // A name that is not in the table gives a failing result, which is how a dropped section is
    // recognised.
    const HRESULT hr = pSchema->GetSettingValue(r.pcName, &usValue, 0, 0);
    if (r.pcValue) {
      EXPECT_EQ(S_OK, hr);
      EXPECT_EQ(r.pcValue, Narrow(usValue));
    } else {
      EXPECT_TRUE(FAILED(hr));
      // This failure is expected and nobody looks at its error, so it is forgotten here and cannot
      // turn up later.
      KDNErrorUtil::ForgetError(hr);
    }
  }
}

// Settings differ in what they do with a text that is no number: some fall back to 0, others keep
// the value of a new record. The table fixes this for each of them.
TEST_F(KDNSchemaSettingsTest, NumbersKeepOrResetAsTheirSettingSays) {
  struct NumberCase {
    // The only child added to the required ones; the empty text stands for a schema without the
    // setting.
    const char* pcChild;
    std::function<std::string(KDNSchema&)> Get;
    const char* pcExpected;
  };
  // Starts at -9 and 9, which no row expects. The status is not checked, so a getter that fails
  // shows through these markers.
  auto Retry = [](KDNSchema& s) {
    int a = -9;
    unsigned int b = 9;
    s.GetRetryUpdateValues(&a, &b);
    return std::to_string(a) + "/" + std::to_string(b);
  };
  auto Chars = [](KDNSchema& s) { return std::to_string(s.DuplicateRelatedDrawingsCharsToCompare()); };
  // The count starts at -9 and the flag at 9, again values that no row expects.
  auto SyncInfo = [](KDNSchema& s) {
    int n = -9;
    unsigned char b = 9;
    s.GetSetSyncInfoDialogData(&n, &b);
    return std::to_string(n) + "/" + Flag(b);
  };
  // Both start at -9. A row expects -5, so the marker must not be replaced by an arbitrary
  // negative number.
  auto Parallel = [](KDNSchema& s) {
    int a = -9, b = -9;
    s.GetMultiLevelExpandInfo(&a, &b);
    return std::to_string(a) + "/" + std::to_string(b);
  };
  // A new record waits 500 milliseconds, yet the empty row expects 0/0. A negative retry count is
  // kept (-2) while a negative wait becomes 0. The sync-info count "x" and the empty
  // parallelRequests leave the 1 of a new record in place, whereas charsToCompare="abc" gives 0.
  const NumberCase Cases[] = {
      // The reading starts the retry values from 0, whatever a new record held.
      {"", Retry, "0/0"},
      {"<retryUpdateAfterUploadError waitMilliSeconds=\"500\"/>", Retry, "0/500"},
      {"<retryUpdateAfterUploadError maxAutoRetries=\"-2\" waitMilliSeconds=\"-1\"/>", Retry, "-2/0"},
      {"<retryUpdateAfterUploadError maxAutoRetries=\"three\"/>", Retry, "0/0"},
      // Each attribute from the first child of that name only.
      {"<retryUpdateAfterUploadError maxAutoRetries=\"3\"/><retryUpdateAfterUploadError waitMilliSeconds=\"500\"/>",
       Retry, "3/0"},
      {"<retryUpdateAfterUploadError maxAutoRetries=\"\" waitMilliSeconds=\"2000\"/>", Retry, "0/2000"},
      {"<duplicateRelatedDrawings charsToCompare=\"abc\"/>", Chars, "0"},
      {"<duplicateRelatedDrawings charsToCompare=\"-3\"/>", Chars, "-3"},
      {"<setSyncInfoDialog numberOfAttributes=\"x\" additionalValuesPossible=\"TRUE\"/>", SyncInfo, "1/0"},
      {"<setSyncInfoDialog numberOfAttributes=\"0\" additionalValuesPossible=\"true\"/>", SyncInfo, "0/1"},
      {"<multiLevelExpand parallelRequests=\"\" nbNodesPerResponse=\"-5\"/>", Parallel, "1/-5"},
  };
  // ASSERT ends the test at a missing record only; a wrong number is reported with its child and
  // the loop goes on.
  for (const NumberCase& Case : Cases) {
    KDNSchema* pSchema = ReadOk(Case.pcChild);
    ASSERT_NE(nullptr, pSchema);
    EXPECT_EQ(Case.pcExpected, Case.Get(*pSchema)) << Case.pcChild;
  }
}

// The sync-info dialog's settings show in the trace what was taken, and only
// what was taken: a count without a number and a flag not written exactly
// "true" leave no line; level 2 shows none.
TEST_F(KDNSchemaSettingsTest, SyncInfoDialogSettingsTraceWhatWasTaken) {
  // The number taken stands in front of the arrow, the text from the file behind it.
  const std::string Count = "KDNSchema::InitFromElement -> m_SetSyncInfoDialogDlgNbOfAttrs:'3' <- '3'\n";
  // This local text hides the helper function Flag for the rest of the test.
  const std::string Flag =
      "KDNSchema::InitFromElement -> m_bSetSyncInfoDialogAdditionalValuesPossible:'TRUE' <- 'true'\n";
  // The two lines have separate expectations because each depends on its own attribute. Keep a row
  // that expects both lines first: the full fixture, which sets the same two values, is loaded by
  // the first ReadOk while tracing is already on, and a row expecting silence would see its lines.
  struct Case {
    const char* pcDebug;
    const char* pcChild;
    bool bCount;
    bool bFlag;
  } const Cases[] = {
      {"ON", "<setSyncInfoDialog numberOfAttributes=\"3\" additionalValuesPossible=\"true\"/>", true, true},
      {"ON3", "<setSyncInfoDialog numberOfAttributes=\"3\" additionalValuesPossible=\"true\"/>", true, true},
      {"ON", "<setSyncInfoDialog numberOfAttributes=\"x\" additionalValuesPossible=\"TRUE\"/>", false, false},
      {"ON", "<setSyncInfoDialog numberOfAttributes=\"\" additionalValuesPossible=\"True\"/>", false, false},
      {"ON2", "<setSyncInfoDialog numberOfAttributes=\"3\" additionalValuesPossible=\"true\"/>", false, false},
  };
  for (const Case& c : Cases) {
    StartTracing(c.pcDebug);
    ASSERT_NE(nullptr, ReadOk(c.pcChild));
    const std::string Traced = Output();
    EXPECT_EQ(c.bCount, Traced.find(Count) != std::string::npos) << c.pcDebug << " " << c.pcChild;
    EXPECT_EQ(c.bFlag, Traced.find(Flag) != std::string::npos) << c.pcDebug << " " << c.pcChild;
    // 1 is what the record holds without a usable number. It must not appear as if it had been
    // taken from the file.
    EXPECT_EQ(std::string::npos, Traced.find("m_SetSyncInfoDialogDlgNbOfAttrs:'1'")) << c.pcChild;
  }
}

// Looks at a record that was never read, so these are the values of the constructor. The reading
// changes some of them even if the file is silent, see the wait time below.
TEST_F(KDNSchemaSettingsTest, NewRecordHoldsTheDefaults) {
  // A local object that is not made the current schema; no fixture is loaded for this test.
  KDNSchema Schema;
  int MaxAutoRetries = -1;
  unsigned int WaitMilliSeconds = 0;
  EXPECT_EQ(S_OK, Schema.GetRetryUpdateValues(&MaxAutoRetries, &WaitMilliSeconds));
  EXPECT_EQ(0, MaxAutoRetries);
  // Only a new record has this value. Once a schema has been read without the setting it is 0, as
  // the number cases show.
  EXPECT_EQ(500u, WaitMilliSeconds);
  EXPECT_EQ("UpdateItem", Narrow(Schema.PdmPropsDlgFromPsnWnd()));
  // The flags that kFlagSettings lists under one of the false rules start at 1, the same result
  // those rules give for an absent element. A changed default therefore concerns both places.
  EXPECT_EQ(1, Schema.RenameExistingExMapFilesAtLoad());
  EXPECT_EQ(1, Schema.CheckCatiaPartNumbersBeforeUpdate());
  EXPECT_EQ(1, Schema.ShowOkButton());
  EXPECT_EQ(1, Schema.InteractiveSyncToBomEnableDiscardSync());
  EXPECT_EQ(1, Schema.DuplicateStructureDefaultDuplicateStdParts());
  EXPECT_EQ(1, Schema.StartUpdateAfterCreateNewCatiaFile());
  EXPECT_EQ(1, Schema.CheckIfNoQueryAttrsFilled());
  EXPECT_EQ(1, Schema.ShowCreateVersionAtUpdate());
  EXPECT_EQ(1, Schema.ShowMoveRelsToCurrentAtUpdate());
  EXPECT_EQ(1, Schema.MoveRelsToCurrentAtUpdate());
  EXPECT_EQ(1, Schema.CreateThumbnailWithWindows());
  EXPECT_EQ(1, Schema.AllowBrokenLinkAtNewProduct());
  EXPECT_EQ(1, Schema.PreselectSamePdmNode());
  // A flag of the true rules, so it starts at 0.
  EXPECT_EQ(0, Schema.CreateNewVersionAtUpdate());
  // The starts 0 and -1 differ from the expected 1 and 0, so both values must be written.
  int FilesParallel = 0, FilesMinNodes = -1;
  EXPECT_EQ(S_OK, Schema.GetFilesForPartsInfo(&FilesParallel, &FilesMinNodes));
  EXPECT_EQ(1, FilesParallel);
  EXPECT_EQ(0, FilesMinNodes);
  int SyncInfoAttrs = 0;
  unsigned char bSyncInfoAdditional = 1;
  EXPECT_EQ(S_OK, Schema.GetSetSyncInfoDialogData(&SyncInfoAttrs, &bSyncInfoAdditional));
  EXPECT_EQ(1, SyncInfoAttrs);
  EXPECT_EQ(0, bSyncInfoAdditional);
  EXPECT_EQ(0, Schema.AsyncPdmRequest());
  // Counts cannot be negative, so a sum of 0 means that each of the four is 0.
  EXPECT_EQ(0, Schema.GetObjectCount() + Schema.GetRelationCount() + Schema.GetFormCount() + Schema.GetPdmTreeCount());
  KDNSessionSettings* pSession = nullptr;
  // An element that was not read is a failing status and not S_OK with a null pointer; the pointer
  // checked next must stay null.
  EXPECT_TRUE(FAILED(Schema.GetSessionSettingsPtr(&pSession)));
  EXPECT_EQ(nullptr, pSession);
  int Parallel = 0, PerResponse = -1;
  // One request at a time and 0 nodes per response; the full fixture replaces them with 4/500.
  EXPECT_EQ(S_OK, Schema.GetMultiLevelExpandInfo(&Parallel, &PerResponse));
  EXPECT_EQ(1, Parallel);
  EXPECT_EQ(0, PerResponse);
}

// The request counts show in the trace the number taken; a text that is no
// number leaves no line, and level 2 shows none.
TEST_F(KDNSchemaSettingsTest, RequestCountsTraceTheNumberTaken) {
  // Of the four counts two have a number, one has a text ("many") and one attribute is missing
  // altogether, so each kind of input occurs in one reading.
  const char* const pcChild =
      "<multiLevelExpand nbNodesPerResponse=\"250\"/><getFilesForParts parallelRequests=\"4\" "
      "minNbNodesPerRequest=\"many\"/>";
  const std::string PerResponse = "KDNSchema::InitFromElement -> set m_MultiLevelExpandNbNodesPerResponse to '250'\n";
  const std::string Parallel = "KDNSchema::InitFromElement -> set m_FilesForPartsParallelRequests to '4'\n";
  // One expectation serves both lines, since level 2 suppresses them together.
  struct Case {
    const char* pcDebug;
    bool bShown;
  } const Cases[] = {{"ON", true}, {"ON3", true}, {"ON2", false}};
  // The full fixture, read once, sets every count: read it before tracing.
  ASSERT_NE(nullptr, LoadFull());
  for (const Case& c : Cases) {
    // Started anew for each level, so that the output examined belongs to this reading alone.
    StartTracing(c.pcDebug);
    KDNSchema* pSchema = ReadOk(pcChild);
    ASSERT_NE(nullptr, pSchema);
    const std::string Traced = Output();
    EXPECT_EQ(c.bShown, Traced.find(PerResponse) != std::string::npos) << c.pcDebug;
    EXPECT_EQ(c.bShown, Traced.find(Parallel) != std::string::npos) << c.pcDebug;
    // "many" was not taken, so no line may claim it was; the same holds for the attribute that is
    // missing, checked next.
    EXPECT_EQ(std::string::npos, Traced.find("set m_FilesForPartsMinNbNodesPerRequest")) << c.pcDebug;
    EXPECT_EQ(std::string::npos, Traced.find("set m_MultiLevelExpandParallelRequests")) << c.pcDebug;
    int Files = 0, MinNodes = -1;
    EXPECT_EQ(S_OK, pSchema->GetFilesForPartsInfo(&Files, &MinNodes));
    EXPECT_EQ(4, Files);
    // The rejected text leaves the 0 of a new record. The value is checked at each level, because
    // tracing must not change what is read.
    EXPECT_EQ(0, MinNodes);
  }
}

// Needs a record with something in each collection, which a short text could not give, so it reads
// the fixture's own element again.
TEST_F(KDNSchemaSettingsTest, EmptyFreesTheOwnedElementsAndEmptiesTheTablesButLeavesFormsAndTrees) {
  // A record read from the full fixture: emptying it frees its four single
  // elements and empties its tables and its object, relation, attribute,
  // data source and date format collections; the forms and the PDM trees
  // stay listed, and the element objects others may point to stay alive
  // until the record goes (the sanitizer's checks cover the use and the
  // destructor).
  KDNSchema* pSchema = nullptr;
  std::ifstream File(kdn_test::SchemaFixtureDir() + "/full.xml");
  // Reads the whole file into the string. The extra parentheses around the first argument keep the
  // compiler from taking the line for a function declaration.
  std::string Xml((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
  // The blank at the end matters: without it the search would stop at the enclosing "<KDNSchemata"
  // element.
  const size_t Start = Xml.find("<KDNSchema ");
  const size_t End = Xml.find("</KDNSchemata>");
  // The text from the start of KDNSchema up to the closing tag of its parent. It has to be a
  // single element to be parsed alone, so this works as long as the fixture holds one KDNSchema.
  // Reading it as an own record keeps the manager's schema out of the emptying.
  ASSERT_EQ(S_OK, Read(Xml.substr(Start, End - Start), &pSchema));
  // The smaller number comes first in ASSERT_LE, so this demands at least three objects. Without
  // any, the zero after emptying would prove nothing.
  ASSERT_LE(3, pSchema->GetObjectCount());
  // Noted before emptying, because forms and trees are expected to keep exactly these counts.
  const int FormCount = pSchema->GetFormCount();
  const int PdmTreeCount = pSchema->GetPdmTreeCount();
  ASSERT_LE(1, FormCount);
  ASSERT_LE(1, PdmTreeCount);
  KDNSchemaObject* pObject = nullptr;
  ASSERT_EQ(S_OK, pSchema->GetObjectPtr(1, &pObject));
  // A copy of the text, taken before emptying, so that the later comparison does not compare the
  // object with itself.
  const CATUnicodeString usObjectName = pObject->GetName();
  pSchema->Empty();
  EXPECT_EQ(0, pSchema->GetObjectCount() + pSchema->GetRelationCount());
  EXPECT_EQ(FormCount, pSchema->GetFormCount());
  EXPECT_EQ(PdmTreeCount, pSchema->GetPdmTreeCount());
  // Uses the object after it has left the collection: the pointer must still lead to a living
  // object with its name, because the record frees it only when it is destroyed.
  EXPECT_EQ(kdn_test::Narrow(usObjectName), kdn_test::Narrow(pObject->GetName()));
  KDNBoundingBoxAttributes* pBoundingBox = nullptr;
  // The single element is gone, and asking for it fails just as in a new record.
  EXPECT_TRUE(FAILED(pSchema->GetBoundingBoxAttributesPtr(&pBoundingBox)));
  CATUnicodeString usValue = "kept";
  // The settings table is empty afterwards, built-in entries included: this name has a built-in
  // value and is still not found.
  EXPECT_TRUE(FAILED(pSchema->GetSettingValue("CreatePartsWithCadFile", &usValue, 0, 0)));
  // An option without an entry counts as shown, as "Unbekannt" does in the table of the full
  // fixture.
  EXPECT_EQ(1, pSchema->GetShowOptionInfo("LoadPdmStructures-Both"));
}

}  // namespace
