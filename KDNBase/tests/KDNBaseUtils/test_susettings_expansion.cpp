// The expansion, request and update settings of the current schema: request
// splitting, retries, de-expand, standard-part files, user-defined property
// lists and bounding boxes in the fixtures and in variants; the PDM trees by
// name and position; the filtered-models tree of a part node and the CATIA
// document types of its files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNFakeNodes.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmTree.h"
#include "KDNSchemaObject.h"
#include "KDNSessionTestSupport.h"
#include "KDNSuSettingsTestSupport.h"

namespace {

using namespace kdn_susettings_test;

// ---- the forwarded settings ------------------------------------------------------------------

std::string Failed(HRESULT hr) { return "failed: " + ErrorOf(hr); }

// The search resumes one character after each hit, so overlapping hits count: "aa" occurs twice in
// "aaa". An empty iWhat would match at each position and give the text length plus one.
int CountOf(const std::string& iText, const std::string& iWhat) {
  int Count = 0;
  for (size_t pos = iText.find(iWhat); pos != std::string::npos; pos = iText.find(iWhat, pos + 1)) Count++;
  return Count;
}

// A bounding-box element with all six names, the x-minimum one given.
std::string BoundingBoxWithXMin(const std::string& iXMin) {
  // The name goes into the XML as it is, so it must not hold quotes or markup characters. An empty
  // name keeps the element present but its x-minimum unnamed, which is a case of its own below.
  return "<boundingBoxAttributes><boundingBoxXMinAttr name=\"" + iXMin +
         "\"/><boundingBoxXMaxAttr name=\"x1\"/><boundingBoxYMinAttr name=\"y0\"/>"
         "<boundingBoxYMaxAttr name=\"y1\"/><boundingBoxZMinAttr name=\"z0\"/>"
         "<boundingBoxZMaxAttr name=\"z1\"/></boundingBoxAttributes>";
}

// The getters from here to TreeCount take no arguments and return text, so that they fit one
// function pointer type and can stand in a table. Outputs start at -7, which would show up in the
// text if a successful call did not write them.
std::string MultiLevelExpand() {
  int Parallel = -7, Nodes = -7;
  const HRESULT hr = KDNSchemaUtil::GetMultiLevelExpandInfo(&Parallel, &Nodes);
  return FAILED(hr) ? Failed(hr) : std::to_string(Parallel) + "|" + std::to_string(Nodes);
}

std::string FilesForParts() {
  int Parallel = -7, MinNodes = -7;
  const HRESULT hr = KDNSchemaUtil::GetFilesForPartsInfo(&Parallel, &MinNodes);
  return FAILED(hr) ? Failed(hr) : std::to_string(Parallel) + "|" + std::to_string(MinNodes);
}

std::string RetryUpdate() {
  int Retries = -7;
  // The wait is unsigned, so 7 takes the place of the -7 used for the signed outputs.
  unsigned int Wait = 7;
  const HRESULT hr = KDNSchemaUtil::GetRetryUpdateValues(&Retries, &Wait);
  return FAILED(hr) ? Failed(hr) : std::to_string(Retries) + "|" + std::to_string(Wait);
}

std::string DeExpand() {
  // The flags are unsigned char; std::to_string shows them as numbers, so an unwritten one reads
  // "7" in the result.
  unsigned char bLegacy = 7, bOnlyChildren = 7;
  const HRESULT hr = KDNSchemaUtil::GetDeExpandModeInfo(&bLegacy, &bOnlyChildren);
  return FAILED(hr) ? Failed(hr) : std::to_string(bLegacy) + "|" + std::to_string(bOnlyChildren);
}

// "download|folder", the folder "(untouched)" when not written.
std::string StandardParts() {
  unsigned char bDownload = 7;
  CATUnicodeString usDir = "(untouched)";
  const HRESULT hr = KDNSchemaUtil::GetStandardPartFileInfo(&bDownload, &usDir);
  return FAILED(hr) ? Failed(hr) : std::to_string(bDownload) + "|" + Narrow(usDir);
}

// Uses the call without the folder output. It is a separate setting because the two forms can
// differ: with download="false" and no folder the full call fails, while this one still answers
// "0".
std::string StandardPartsDownloadOnly() {
  unsigned char bDownload = 7;
  const HRESULT hr = KDNSchemaUtil::GetStandardPartFileInfo(&bDownload);
  return FAILED(hr) ? Failed(hr) : std::to_string(bDownload);
}

// "infos / names / float flags", each output holding an item before.
std::string UserDefinedProperties() {
  // The old items must vanish on success. Three empty lists then give " /  / ", whereas a call
  // that appended would show "(old)" or the 9.
  CATListValCATUnicodeString Infos = ListOf({"(old)"}), Names = ListOf({"(old)"});
  CATRawCollint Floats;
  Floats.Append(9);
  const HRESULT hr = KDNSchemaUtil::GetUpdateUdpInformation(&Infos, &Names, &Floats);
  return FAILED(hr) ? Failed(hr) : Join(Infos) + " / " + Join(Names) + " / " + Join(Floats);
}

std::string BoundingBox() {
  unsigned char bEnabled = 7;
  const HRESULT hr = KDNSchemaUtil::IsBoundingBoxEnabled(&bEnabled);
  return FAILED(hr) ? Failed(hr) : std::to_string(bEnabled);
}

std::string TreeCount() {
  int Count = -7;
  const HRESULT hr = KDNSchemaUtil::GetPdmTreeCount(&Count);
  return FAILED(hr) ? Failed(hr) : std::to_string(Count);
}

// Pairs a getter with the name printed when its expectation fails. The getter reads whatever
// schema is current when it is called, not the one current when the table was built.
struct Setting {
  const char* pcName;
  std::string (*pGet)();
};
const Setting kMultiLevel = {"GetMultiLevelExpandInfo", MultiLevelExpand};
const Setting kFiles = {"GetFilesForPartsInfo", FilesForParts};
const Setting kRetry = {"GetRetryUpdateValues", RetryUpdate};
const Setting kDeExpand = {"GetDeExpandModeInfo", DeExpand};
const Setting kStdParts = {"GetStandardPartFileInfo", StandardParts};
const Setting kStdDownload = {"GetStandardPartFileInfo(download only)", StandardPartsDownloadOnly};
const Setting kUdp = {"GetUpdateUdpInformation", UserDefinedProperties};
const Setting kBox = {"IsBoundingBoxEnabled", BoundingBox};
const Setting kTrees = {"GetPdmTreeCount", TreeCount};

// The wanted schema must be in place before this is called. A mismatch is reported with the name
// of the setting and the loop goes on, so one run shows all the settings that differ.
void ExpectSettings(const std::vector<std::pair<Setting, std::string>>& iExpected) {
  for (const auto& Expected : iExpected) EXPECT_EQ(Expected.second, Expected.first.pGet()) << Expected.first.pcName;
}

class SuSettingsExpansion : public SuSettingsTest {};

TEST_F(SuSettingsExpansion, SettingsInTheFixtures) {
  {
    SCOPED_TRACE("minimal.xml");
    UseMinimal();
    // These are the values of a schema that configures none of the settings: one parallel request,
    // no node limit given, no retries, standard parts downloaded and the folder output left alone.
    ExpectSettings({{kMultiLevel, "1|0"},
                    {kFiles, "1|0"},
                    // The schema reader starts the wait from 0.
                    {kRetry, "0|0"},
                    {kDeExpand, "0|0"},
                    {kStdParts, "1|(untouched)"},
                    {kStdDownload, "1"},
                    {kUdp, " /  / "},
                    {kBox, "0"},
                    {kTrees, "0"}});
  }
  {
    SCOPED_TRACE("full.xml");
    UseFull();
    // The property lists are missing from this table because one of their float flags is not
    // fixed, so no full text can be compared; they are checked singly below. The tree count is
    // taken from the text of the file, and the blank in "<pdmTree " keeps longer tags such as
    // "<pdmTreeRel" from being counted.
    ExpectSettings({{kMultiLevel, "4|500"},
                    {kFiles, "3|20"},
                    {kRetry, "3|2000"},
                    {kDeExpand, "1|1"},
                    {kStdParts, "0|/opt/Normteile/Ø"},
                    {kStdDownload, "0"},
                    {kBox, "1"},
                    {kTrees, std::to_string(CountOf(kdn_schema_test::ReadFile(kdn_schema_test::FixtureDir() + "/full.xml"),
                                                     "<pdmTree "))}});
    // "isFloat" of full.xml is "TRUE", "false", "true"; only the exact
    // word is fixed, so the first flag is not checked.
    CATListValCATUnicodeString Infos, Names;
    CATRawCollint Floats;
    ASSERT_EQ(S_OK, KDNSchemaUtil::GetUpdateUdpInformation(&Infos, &Names, &Floats));
    EXPECT_EQ("Mass|CatiaLevel|Volume", Join(Infos));
    EXPECT_EQ("Masse-kg|CATIA-Stand|Volumen-m³", Join(Names));
    // The size is asserted before the list is indexed. Positions start at 1, so [3] is the last of
    // three entries: "false" at [2] gives 0 and "true" at [3] gives 1.
    ASSERT_EQ(3, Floats.Size());
    EXPECT_EQ(0, Floats[2]);
    EXPECT_EQ(1, Floats[3]);
  }
}

// Each case adds one piece of XML to the minimal schema and names just the settings that the piece
// affects.
TEST_F(SuSettingsExpansion, SettingsOfVariants) {
  struct Case {
    std::string Settings;
    std::vector<std::pair<Setting, std::string>> Expected;
  };
  // Text that is no number falls back to the default: "viele" gives 1 request and "oft" gives 0
  // retries. Numbers are taken unclamped, so "0" and "-5" come back as they are. Switches need the
  // exact word: "True" leaves the legacy mode off, and "False" leaves the download on. The
  // bounding box needs all its names and exactly one element, so two complete elements give 0.
  const Case Cases[] = {
      {"<multiLevelExpand parallelRequests=\"\" nbNodesPerResponse=\"7\"/>", {{kMultiLevel, "1|7"}}},
      {"<multiLevelExpand parallelRequests=\"viele\"/>", {{kMultiLevel, "1|0"}}},
      {"<multiLevelExpand parallelRequests=\"0\" nbNodesPerResponse=\"-5\"/>", {{kMultiLevel, "0|-5"}}},
      {"<getFilesForParts parallelRequests=\"zwei\" minNbNodesPerRequest=\"5\"/>", {{kFiles, "1|5"}}},
      {"<retryUpdateAfterUploadError maxAutoRetries=\"2\"/>", {{kRetry, "2|0"}}},
      {"<retryUpdateAfterUploadError maxAutoRetries=\"oft\" waitMilliSeconds=\"kurz\"/>", {{kRetry, "0|0"}}},
      {"<retryUpdateAfterUploadError waitMilliSeconds=\"40\"/>", {{kRetry, "0|40"}}},
      {"<deExpand legacyMode=\"True\" onlyChildNodes=\"true\"/>", {{kDeExpand, "0|1"}}},
      {"<deExpand legacyMode=\"true\"/>", {{kDeExpand, "1|0"}}},
      // Download unless exactly "false"; the folder only then.
      {"<standardPartFiles download=\"False\" localDir=\"/opt/std\"/>", {{kStdParts, "1|(untouched)"}}},
      {"<standardPartFiles localDir=\"/opt/std\"/>", {{kStdParts, "1|(untouched)"}}},
      {"<standardPartFiles download=\"false\" localDir=\"/opt/std\"/>",
       {{kStdParts, "0|/opt/std"}, {kStdDownload, "0"}}},
      {"<standardPartFiles download=\"false\"/>",
       {{kStdParts, "failed: KDNMessageUtil.NoStandardPartDirectorySet_1180"}, {kStdDownload, "0"}}},
      {"<updateCatiaUserDefinedProperties>"
       "<userDefinedProperty catiaInfo=\"Mass\" propertyDisplayName=\"Masse\" isFloat=\"true\"/>"
       "<userDefinedProperty catiaInfo=\"CatiaLevel\" propertyDisplayName=\"Stand\" isFloat=\"false\"/>"
       "<userDefinedProperty catiaInfo=\"Area\" propertyDisplayName=\"Fläche\" isFloat=\"yes\"/>"
       "</updateCatiaUserDefinedProperties>",
       {{kUdp, "Mass|CatiaLevel|Area / Masse|Stand|Fläche / 1|0|0"}}},
      {"<boundingBoxAttributes><boundingBoxXMinAttr name=\"\"/><boundingBoxXMaxAttr name=\"x\"/>"
       "</boundingBoxAttributes>",
       {{kBox, "0"}}},
      {"<boundingBoxAttributes><boundingBoxXMaxAttr name=\"x\"/></boundingBoxAttributes>", {{kBox, "0"}}},
      {BoundingBoxWithXMin("x0"), {{kBox, "1"}}},
      {BoundingBoxWithXMin(""), {{kBox, "0"}}},
      {BoundingBoxWithXMin("x0") + BoundingBoxWithXMin("x1"), {{kBox, "0"}}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.Settings);
    // Replaces the schema of the case before, so no setting is carried over from one case to the
    // next.
    UseMinimalWith(c.Settings);
    ExpectSettings(c.Expected);
  }
}

// A property without the name of the property it fills ends the reading of
// the schema there: the part read serves no request, and every call is told
// why. One without its float flag, which decides nothing, is read.
TEST_F(SuSettingsExpansion, IncompletePropertyStopsTheReadForEveryCaller) {
  // The first variant lacks the display name and the second the CATIA info, so either gap has to
  // stop the read.
  for (const char* pcIncomplete : {"<userDefinedProperty catiaInfo=\"Volume\" isFloat=\"true\"/>",
                                   "<userDefinedProperty propertyDisplayName=\"Volumen\" isFloat=\"true\"/>"}) {
    SCOPED_TRACE(pcIncomplete);
    GlobalSchemaManager.Empty();
    // The complete "Mass" entry comes first on purpose: when the read stops at the next entry, a
    // partly filled schema exists that must not be handed out. The file is named through the
    // variable, which leaves the reading to the first request below.
    setenv("KDN_SCHEMA_FILE",
           WriteMinimalWith(std::string("<updateCatiaUserDefinedProperties>"
                                        "<userDefinedProperty catiaInfo=\"Mass\" propertyDisplayName=\"Masse\" "
                                        "isFloat=\"true\"/>") +
                            pcIncomplete + "</updateCatiaUserDefinedProperties>")
               .c_str(),
           1);
    // rfind with position 0 can match at the very start alone, so this is a test for a prefix. The
    // first caller gets the error of the read itself, whose wording is left open here.
    EXPECT_EQ(0u, UserDefinedProperties().rfind("failed: ", 0));  // the read
    // Later callers do not see the file read again; they get the initialisation error with the
    // original cause behind it.
    const std::string Later = UserDefinedProperties();
    EXPECT_EQ(0u, Later.rfind("failed: KDNMessageUtil.SchemaInitError_1129 ", 0)) << Later;
    EXPECT_NE(std::string::npos, Later.find("is missing")) << "the cause is where the read stopped: " << Later;
    // Asking a third time gives the same text, so reporting the error does not use it up.
    EXPECT_EQ(Later, UserDefinedProperties());
  }
}

TEST_F(SuSettingsExpansion, WithoutSchemaEveryOperationFailsWithTheSchemaError) {
  // The text returned here is what the calls below have to pass on.
  const std::string SchemaError = UseNoSchema();
  // The bounding box and the property lists are left out of this loop because they need a closer
  // look at their outputs.
  for (const Setting& s : {kMultiLevel, kFiles, kRetry, kDeExpand, kStdParts, kStdDownload, kTrees})
    EXPECT_EQ("failed: " + SchemaError, s.pGet()) << s.pcName;
  // These two have already reset their outputs.
  unsigned char bEnabled = 7;
  EXPECT_EQ(SchemaError, ErrorOf(KDNSchemaUtil::IsBoundingBoxEnabled(&bEnabled)));
  EXPECT_EQ(0, bEnabled);
  CATListValCATUnicodeString Infos = ListOf({"a"}), Names = ListOf({"b"});
  CATRawCollint Floats;
  Floats.Append(1);
  EXPECT_EQ(SchemaError, ErrorOf(KDNSchemaUtil::GetUpdateUdpInformation(&Infos, &Names, &Floats)));
  EXPECT_EQ(0, Infos.Size());
  EXPECT_EQ(0, Names.Size());
  // The two name lists were emptied before the schema was asked for, but the float list keeps its
  // one item. After this failure the three lists no longer belong together.
  EXPECT_EQ(1, Floats.Size());
  // The float flags are the schema's to ask for: without a schema its error.
  Infos = ListOf({"a"});
  // The order of the checks shows here: a missing float list gives the schema error as long as
  // there is no schema, and the assertion on pUdpAttributesUsedAsFloat once there is one, as the
  // next test expects.
  EXPECT_EQ(SchemaError, ErrorOf(KDNSchemaUtil::GetUpdateUdpInformation(&Infos, &Names, nullptr)));
  EXPECT_EQ(0, Infos.Size());
  // No output written.
  int Parallel = -7, Nodes = -7;
  // The result is ignored because the loop above has already checked the error; this call is about
  // the outputs, which keep their -7.
  KDNSchemaUtil::GetMultiLevelExpandInfo(&Parallel, &Nodes);
  EXPECT_EQ(-7, Parallel);
  EXPECT_EQ(-7, Nodes);
}

TEST_F(SuSettingsExpansion, MissingMandatoryOutputsAreAssertions) {
  // A loaded schema is needed so that the missing outputs are reported and not the missing schema.
  UseFull();
  int i = 0;
  unsigned int u = 0;
  unsigned char b = 0;
  CATListValCATUnicodeString List;
  CATRawCollint Floats;
  // All twelve calls run while this array is built, before the first error text is read. Each
  // HRESULT must therefore still lead to its own text after later calls have failed too.
  const std::pair<HRESULT, const char*> Cases[] = {
      {KDNSchemaUtil::GetMultiLevelExpandInfo(nullptr, &i), "pParallelRequests != NULL"},
      {KDNSchemaUtil::GetMultiLevelExpandInfo(&i, nullptr), "pNbNodesPerResponse != NULL"},
      {KDNSchemaUtil::GetFilesForPartsInfo(nullptr, &i), "pParallelRequests != NULL"},
      {KDNSchemaUtil::GetFilesForPartsInfo(&i, nullptr), "pMinNbNodesPerRequest != NULL"},
      {KDNSchemaUtil::GetRetryUpdateValues(nullptr, &u), "pMaxAutoRetries != NULL"},
      {KDNSchemaUtil::GetRetryUpdateValues(&i, nullptr), "pWaitMilliSeconds != NULL"},
      {KDNSchemaUtil::GetStandardPartFileInfo(nullptr), "pbDownload != NULL"},
      {KDNSchemaUtil::GetUpdateUdpInformation(nullptr, &List, &Floats), "pUdpCatiaInfos != NULL"},
      {KDNSchemaUtil::GetUpdateUdpInformation(&List, nullptr, &Floats), "pUdpDisplayNames != NULL"},
      {KDNSchemaUtil::GetUpdateUdpInformation(&List, &List, nullptr), "pUdpAttributesUsedAsFloat != NULL"},
      {KDNSchemaUtil::IsBoundingBoxEnabled(nullptr), "pbEnabled != NULL"},
      {KDNSchemaUtil::GetPdmTreeCount(nullptr), "pCount != NULL"},
  };
  for (const auto& c : Cases) EXPECT_EQ(std::string("AssertionFailedERR_1003 ") + c.second, ErrorOf(c.first));
  // The de-expand switches are each optional.
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetDeExpandModeInfo(nullptr, &b));
  // The variable started at 0 and full.xml switches the setting on, so the 1 proves that the
  // second output is written although the first is missing.
  EXPECT_EQ(1, b);
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetDeExpandModeInfo(nullptr, nullptr));
}

// ---- PDM trees ------------------------------------------------------------------------------

std::string TreeByName(const char* pcName) {
  // The pointer has to start as null, since the lookup refuses an output that is already filled.
  // Returning the display name along with the name tells apart two trees of the same name.
  KDNPdmTree* pTree = nullptr;
  const HRESULT hr = KDNSchemaUtil::GetPdmTreePtr(CATUnicodeString(pcName), &pTree);
  return FAILED(hr) ? Failed(hr) : Narrow(pTree->GetName()) + "/" + Narrow(pTree->GetDisplayName());
}

// Same as TreeByName but through the overload that takes a position, counted from 1.
std::string TreeAt(int Position) {
  KDNPdmTree* pTree = nullptr;
  const HRESULT hr = KDNSchemaUtil::GetPdmTreePtr(Position, &pTree);
  return FAILED(hr) ? Failed(hr) : Narrow(pTree->GetName()) + "/" + Narrow(pTree->GetDisplayName());
}

// Covers both ways to a tree, the checks on the output pointer and the schema error, using three
// trees of which two share the name "T".
TEST_F(SuSettingsExpansion, TreesByNameAndPosition) {
  // A tree inside another element of the schema is a tree of the schema too,
  // in document order.
  UseMinimalWith("<pdmTree name=\"T\" displayName=\"Erster\"/>"
                 "<customTrees><pdmTree name=\"Ü-Baum\" displayName=\"Zweiter\"/></customTrees>"
                 "<pdmTree name=\"T\" displayName=\"Dritter\"/>");
  EXPECT_EQ("3", TreeCount());
  // Names must fit exactly: another case, a changed umlaut or a trailing blank finds nothing. The
  // error ends with the name as it was asked for, so for an empty name the text ends in a blank.
  const std::pair<const char*, const char*> Names[] = {
      {"T", "T/Erster"},  // the first of two
      {"Ü-Baum", "Ü-Baum/Zweiter"},
      {"t", "failed: KDNMessageUtil.XmlElementMissing_1006 t"},
      {"ü-Baum", "failed: KDNMessageUtil.XmlElementMissing_1006 ü-Baum"},
      {"T ", "failed: KDNMessageUtil.XmlElementMissing_1006 T "},
      {"", "failed: KDNMessageUtil.XmlElementMissing_1006 "},
  };
  for (const auto& c : Names) EXPECT_EQ(c.second, TreeByName(c.first)) << c.first;
  // Position 3 reaches the second tree named "T", which a lookup by name cannot return because it
  // stops at the first. With three trees the valid range is 1 to 3, so 0, 4 and -1 are refused.
  const std::pair<int, const char*> Positions[] = {
      {1, "T/Erster"},
      {2, "Ü-Baum/Zweiter"},
      {3, "T/Dritter"},
      {0, "failed: AssertionFailedERR_1003 (Position >= 1) && (Position <= pSchema->GetPdmTreeCount())"},
      {4, "failed: AssertionFailedERR_1003 (Position >= 1) && (Position <= pSchema->GetPdmTreeCount())"},
      {-1, "failed: AssertionFailedERR_1003 (Position >= 1) && (Position <= pSchema->GetPdmTreeCount())"},
  };
  for (const auto& c : Positions) EXPECT_EQ(c.second, TreeAt(c.first)) << c.first;

  // The same tree object by name and by position, owned by the schema.
  KDNPdmTree* pByName = nullptr;
  KDNPdmTree* pByPosition = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetPdmTreePtr(CATUnicodeString("Ü-Baum"), &pByName));
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetPdmTreePtr(2, &pByPosition));
  // "Ü-Baum" is second in document order, so both calls must give the same address. Callers get
  // the object itself and must not release it.
  EXPECT_EQ(pByName, pByPosition);

  // The output must be given and empty; a filled one is no lookup.
  KDNPdmTree* pFilled = pByName;
  EXPECT_EQ("AssertionFailedERR_1003 *ppPdmTree == NULL",
            ErrorOf(KDNSchemaUtil::GetPdmTreePtr(CATUnicodeString("T"), &pFilled)));
  EXPECT_EQ("AssertionFailedERR_1003 *ppPdmTree == NULL", ErrorOf(KDNSchemaUtil::GetPdmTreePtr(1, &pFilled)));
  // A refused call leaves the caller's pointer as it was, here still at "Ü-Baum" although "T" and
  // position 1 were asked for.
  EXPECT_EQ(pByName, pFilled);
  EXPECT_EQ("AssertionFailedERR_1003 ppPdmTree != NULL",
            ErrorOf(KDNSchemaUtil::GetPdmTreePtr(CATUnicodeString("T"), nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 ppPdmTree != NULL", ErrorOf(KDNSchemaUtil::GetPdmTreePtr(1, nullptr)));

  // The tree pointers fetched above belong to the schema that is dropped here, so none of them is
  // used after this line.
  const std::string SchemaError = UseNoSchema();
  EXPECT_EQ("failed: " + SchemaError, TreeByName("T"));
  EXPECT_EQ("failed: " + SchemaError, TreeAt(1));
}

// ---- filtered models of part nodes --------------------------------------------------------------

// Part classes, two filtered-models trees of the object "Part" (one for the
// part type "Einzelteil", one for parts without a part type) and the file
// classes they give.
const char* const kPartSchema =
    "<partClasses>"
    "<partClassName name=\"Einzelteil\" canHaveSubParts=\"false\"/>"
    "<partClassName name=\"Baugruppe\" canHaveSubParts=\"true\"/>"
    "<partClassName name=\"Rohteil\" canHaveSubParts=\"false\"/>"
    "<partClassName name=\"Fremdteil\" canHaveSubParts=\"false\"/>"
    "<partClassName name=\"Mischteil\" canHaveSubParts=\"false\"/>"
    "</partClasses>\n"
    "<pdmTree name=\"Modelle\" displayName=\"Modelle\"><pdmTreeRel class=\"Part CAD\" direction=\"LEFT_TO_RIGHT\">"
    "<pdmTreeObj class=\"CAD\">"
    "<pdmTreeObjPartToFileInfo fileType=\"Main\" partClass=\"Einzelteil\" fileClass=\"CAD Part\"/>"
    "<pdmTreeObjPartToFileInfo fileType=\"Auxiliary\" partClass=\"Einzelteil\" fileClass=\"CAD Drawing\"/>"
    "</pdmTreeObj></pdmTreeRel></pdmTree>\n"
    "<pdmTree name=\"Standard\" displayName=\"Standard\"><pdmTreeRel class=\"Part CAD\" direction=\"LEFT_TO_RIGHT\">"
    "<pdmTreeObj class=\"CAD\">"
    "<pdmTreeObjPartToFileInfo fileType=\"Main\" partClass=\"Baugruppe\" fileClass=\"CAD Assembly\"/>"
    "<pdmTreeObjPartToFileInfo fileType=\"Main\" partClass=\"Fremdteil\" fileClass=\"Unbekannt\"/>"
    "<pdmTreeObjPartToFileInfo fileType=\"Main\" partClass=\"Mischteil\" fileClass=\"CAD Part\"/>"
    "<pdmTreeObjPartToFileInfo fileType=\"Auxiliary\" partClass=\"Mischteil\" fileClass=\"CAD Drawing\"/>"
    "<pdmTreeObjPartToFileInfo fileType=\"Auxiliary\" partClass=\"Mischteil\" fileClass=\"Unbekannt\"/>"
    "</pdmTreeObj></pdmTreeRel></pdmTree>\n"
    "<object name=\"Part\" displayName=\"Teil\" icon=\"I_Part\"><getFilteredModelsForPart>"
    "<pdmTreeRef name=\"Modelle\" partType=\"Einzelteil\"/><pdmTreeRef name=\"Standard\"/>"
    "</getFilteredModelsForPart></object>\n";

// Sets up the two sources the tests draw on: the schema with its part classes and trees, and the
// session that maps file classes to CATIA document types. Part() then builds nodes tied to the
// object "Part" of that schema.
class SuSettingsFilteredModels : public SuSettingsTest {
 protected:
  void SetUp() override {
    SuSettingsTest::SetUp();
    // Session data is shared by the whole process, so leftovers of earlier tests are removed
    // before the four entries are stored.
    ResetSession();
    // "Unbekannt" from kPartSchema has no entry here, which is what makes its conversion fail in
    // the cases below.
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                     {"CATPartType", "CAD Part"},
                                     {"CATProductType", "CAD Assembly"},
                                     {"CATDrawingType", "CAD Drawing"}}));
    UseMinimalWith(kPartSchema);
    KDNSchema* pSchema = nullptr;
    // Asserted because the next line goes through the pointer. The object can be fetched only
    // after UseMinimalWith has made the schema current.
    ASSERT_EQ(S_OK, KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
    ASSERT_EQ(S_OK, pSchema->GetObjectPtr(CATUnicodeString("Part"), &m_pPart));
  }
  void TearDown() override {
    // The session is cleared before the base class cleans up, so that the document types stored
    // here do not reach the tests that follow.
    ResetSession();
    SuSettingsTest::TearDown();
  }
  static void ResetSession() {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNPdmSessionUtil::ClearSessionLoginInformation();
  }
  // Builds a part node of the given class; a null part type means that the node has none. Make
  // returns the owning handle and also gives the raw pointer, which is needed to set the members
  // of the fake and is used just while spPart holds the node.
  KDNIPdmObjNode_var Part(const char* pcClass, const char* pcPartType) {
    KDNFakePartNode* pNode = nullptr;
    KDNIPdmObjNode_var spPart = KDNFakePartNode::Make(pcClass, pcPartType, &pNode);
    // A missing entry is read without failing; the node is bound to m_pPart.
    pNode->m_hrMissingEntry = S_OK;
    pNode->m_bAnswersSchemaObject = true;
    pNode->m_pSchemaObject = m_pPart;
    return spPart;
  }
  // Taken from the schema loaded in SetUp and not released here. It is valid as long as that
  // schema is current, so a test that switches schemas must not build further nodes with it.
  KDNSchemaObject* m_pPart = nullptr;
};

std::string FilteredTree(const KDNIPdmObjNode_var& spPart) {
  // Starts as null because this call, like the tree lookups, refuses a filled output.
  KDNPdmTree* pTree = nullptr;
  const HRESULT hr = KDNSchemaUtil::GetFilteredModelsForPartInfoForPartNode(spPart, &pTree);
  return FAILED(hr) ? Failed(hr) : Narrow(pTree->GetName());
}

// "main / auxiliary", outputs holding "(old)" before the call; after a
// failure what the outputs hold then, behind the error.
std::string FileClasses(const KDNIPdmObjNode_var& spPart) {
  CATUnicodeString usMain = "(old)";
  CATListValCATUnicodeString Aux = ListOf({"(old)"});
  const HRESULT hr = KDNSchemaUtil::GetFilteredModelsForPartClassInfo(spPart, &usMain, &Aux);
  // The outputs are put into text before the result is looked at, so that a failed case can show
  // which of them had already been changed.
  const std::string outputs = Narrow(usMain) + " / " + Join(Aux);
  return FAILED(hr) ? Failed(hr) + " -> " + outputs : outputs;
}

TEST_F(SuSettingsFilteredModels, TheTreeOfThePartTypeOrTheFittingFailure) {
  struct Case {
    const char* pcClass;
    const char* pcPartType;  // null: none
    const char* pcExpected;
  };
  // A missing and an empty part type both lead to "Standard", the reference without a part type. A
  // part type that is given but fits no reference does not fall back to it: "einzelteil" differs
  // in case from "Einzelteil" and fails. "Dokument" is not listed as a part class, so its node is
  // refused before any tree is sought.
  const Case Cases[] = {
      {"Einzelteil", "Einzelteil", "Modelle"},
      {"Einzelteil", nullptr, "Standard"},
      {"Baugruppe", "", "Standard"},
      {"Baugruppe", "einzelteil", "failed: KDNMessageUtil.CouldNotFindFittingPdmTree_1067 einzelteil|Baugruppe"},
      {"Dokument", nullptr, "failed: AssertionFailedERR_1003 bIsPartNode"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcClass) + " " + (c.pcPartType ? c.pcPartType : "(no part type)"));
    EXPECT_EQ(c.pcExpected, FilteredTree(Part(c.pcClass, c.pcPartType)));
  }
  // An empty handle is treated as a node that is no part and gives the same assertion.
  EXPECT_EQ("failed: AssertionFailedERR_1003 bIsPartNode", FilteredTree(KDNIPdmObjNode_var()));
  KDNPdmTree* pTree = nullptr;
  EXPECT_EQ("AssertionFailedERR_1003 ppPdmTree != NULL",
            ErrorOf(KDNSchemaUtil::GetFilteredModelsForPartInfoForPartNode(Part("Einzelteil", nullptr), nullptr)));
  // Fills the pointer with a real tree, so that the call below is refused for its output and not
  // for its node.
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetPdmTreePtr(1, &pTree));
  EXPECT_EQ("AssertionFailedERR_1003 *ppPdmTree == NULL",
            ErrorOf(KDNSchemaUtil::GetFilteredModelsForPartInfoForPartNode(Part("Einzelteil", nullptr), &pTree)));
}

TEST_F(SuSettingsFilteredModels, DocumentTypesOfTheMainAndAuxiliaryFiles) {
  struct Case {
    const char* pcClass;
    const char* pcPartType;
    const char* pcExpected;
  };
  // Traced for "Mischteil": "CAD Part" becomes CATPart, "CAD Drawing" becomes CATDrawing, then
  // "Unbekannt" fails and both earlier results stay. The auxiliary list is emptied before the tree
  // is sought, as "Sonder" shows, whereas the main output keeps "(old)" until a main file class is
  // converted. After a failure the outputs may thus be old, empty or partly filled.
  const Case Cases[] = {
      {"Einzelteil", "Einzelteil", "CATPart / CATDrawing"},
      {"Baugruppe", nullptr, "CATProduct / "},
      // No main file class in the tree for the class: its warning.
      {"Rohteil", nullptr, "failed: KDNMessageUtil.NoMainCatiaFileClassDefined_1026 Rohteil -> (old) / "},
      // A main file class that is no CATIA file class: the conversion's empty text.
      {"Fremdteil", nullptr, "failed: HResultFailedERR_1001 KDNPdmSessionUtil::CatDocTypePdmToCat ->  / "},
      // The second auxiliary class does not convert: the first stays.
      {"Mischteil", nullptr, "failed: HResultFailedERR_1001 KDNPdmSessionUtil::CatDocTypePdmToCat -> CATPart / CATDrawing"},
      {"Einzelteil", "Sonder", "failed: KDNMessageUtil.CouldNotFindFittingPdmTree_1067 Sonder|Einzelteil -> (old) / "},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcClass) + " " + (c.pcPartType ? c.pcPartType : "(no part type)"));
    EXPECT_EQ(c.pcExpected, FileClasses(Part(c.pcClass, c.pcPartType)));
  }
  // Without the auxiliary list only the main file.
  CATUnicodeString usMain;
  // "Mischteil" fails above because of its second auxiliary class but succeeds here, so auxiliary
  // classes are not converted when no list is given.
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFilteredModelsForPartClassInfo(Part("Mischteil", nullptr), &usMain));
  EXPECT_EQ("CATPart", Narrow(usMain));
  // An empty handle gives a different error here than in the tree lookup above, where it counts as
  // a node that is no part.
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmObjNodeOnPart",
            ErrorOf(KDNSchemaUtil::GetFilteredModelsForPartClassInfo(KDNIPdmObjNode_var(), &usMain)));
  EXPECT_EQ("AssertionFailedERR_1003 pusMainFileCatiaFileClass != NULL",
            ErrorOf(KDNSchemaUtil::GetFilteredModelsForPartClassInfo(Part("Einzelteil", nullptr), nullptr)));
}

}  // namespace
