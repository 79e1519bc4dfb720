// Sizes, colours and switches of the dialogs and windows, with and without
// the settings in the schema, and without a schema.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNSuExmapTestSupport.h"

namespace {

using namespace kdn_suexmap_test;

// The accessors under test read process-wide state: the loaded schema, the environment and the PDM
// session. The fixture resets the session around each test, because a leftover attribute such as
// UseBomPartStructure changes what GetUseStructureDialog answers.
class SuExmapDialogs : public kdn_schema_test::SchemaLoaderTest {
 protected:
  // The base class sets up first; the session is cleared on top of that, and each test starts as
  // not logged in.
  void SetUp() override {
    SchemaLoaderTest::SetUp();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNGlobVarsUtil::SetLoginOk(FALSE);
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the session attributes go before the base class cleans
    // up its own part.
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    SchemaLoaderTest::TearDown();
  }
  // Puts a minimal schema with iExtra added in place for the accessor calls that follow. It may be
  // called repeatedly within a test: the same file is overwritten, so one schema is in force at a
  // time.
  void UseSchema(const std::string& iExtra) {
    // The schema is kept once it has been read. Without emptying the manager, the second row of a
    // table would still be answered from the first row's schema.
    GlobalSchemaManager.Empty();
    const std::string path = WriteText("schema.xml", MinimalSchemaWith("<xmap value=\"/tmp\"/>", iExtra));
    setenv("KDN_SCHEMA_FILE", path.c_str(), 1);
  }
};

TEST_F(SuExmapDialogs, QueryDialogDimensions) {
  // The values stand in the order of the accessor's arguments: frame height, frame width, list
  // height, list width. The last row has zero, empty, negative and a word, one for each attribute,
  // and all four fall back to their defaults.
  struct {
    std::string Extra;
    std::vector<int> Expected;
  } cases[] = {
      {"", {385, 320, 25, 60}},
      {"<queryDialogDimensions attributeFrameHeight=\"400\" attributeFrameWidth=\"350\" resultListHeight=\"30\" "
       "resultListWidth=\"80\"/>",
       {400, 350, 30, 80}},
      {"<queryDialogDimensions attributeFrameHeight=\"0\" attributeFrameWidth=\"\" resultListHeight=\"-5\" "
       "resultListWidth=\"Wort\"/>",
       {385, 320, 25, 60}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Extra);
    UseSchema(c.Extra);
    // -1 occurs in no expectation, so an output that the accessor leaves alone shows up as a
    // mismatch.
    std::vector<int> values(4, -1);
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetQryDlgDimensions(&values[0], &values[1], &values[2], &values[3]));
    EXPECT_EQ(values, c.Expected);
  }
  int i = 0;
  // A NULL output is refused with an error that names the parameter, here the third one. The same
  // variable can serve for the other three since their values aren't looked at.
  EXPECT_EQ(ErrorOf(KDNSchemaUtil::GetQryDlgDimensions(&i, &i, NULL, &i)),
            "AssertionFailedERR_1003 piResultListHeight != NULL");
}

// The query result list shows display strings unless the schema says exactly
// "false".
TEST_F(SuExmapDialogs, DisplayStringsInTheQueryListUnlessExactlyFalse) {
  // The comparison is case-sensitive and has no list of other words for "no": "FALSE", "no" and an
  // empty value all leave the strings shown.
  const struct {
    const char* pcExtra;
    unsigned char bShown;
  } cases[] = {
      {"", 1},
      {"<showDisplayStringInQueryListView value=\"false\"/>", 0},
      {"<showDisplayStringInQueryListView value=\"FALSE\"/>", 1},
      {"<showDisplayStringInQueryListView value=\"no\"/>", 1},
      {"<showDisplayStringInQueryListView value=\"\"/>", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pcExtra);
    UseSchema(c.pcExtra);
    // 9 is neither of the two answers, so the check also proves that the output was written.
    unsigned char bShown = 9;
    EXPECT_EQ(S_OK, KDNSchemaUtil::ShowDisplayStringInListView(&bShown));
    EXPECT_EQ(bShown, c.bShown);
  }
}

TEST_F(SuExmapDialogs, WindowBackgroundColours) {
  // bCompare is handed on as the accessor's last argument: 0 asks for the PDM window, 1 for the
  // compare-structure window. The two treat bad components differently. In the PDM window a word
  // counts as 0 and an empty one leaves all three outputs alone; in the compare window both give
  // that component's default, so "grün" becomes 200 and an empty blue 150.
  struct {
    const char* pcName;
    std::string Extra;
    unsigned char bCompare;
    std::vector<float> Expected;  // -1: untouched
  } cases[] = {
      {"words count as 0",
       "<kdnWindow><kdnWindowColor red=\"255\" green=\"128\" blue=\"Blau\"/></kdnWindow>",
       0,
       {1.0f, 128 / 255.0f, 0.0f}},
      {"every form of %i, unclamped",
       "<kdnWindow><kdnWindowColor red=\"0x80\" green=\"010\" blue=\"300\"/></kdnWindow>",
       0,
       {128 / 255.0f, 8 / 255.0f, 300 / 255.0f}},
      {"an empty component asks the viewer; without a window nothing is written",
       "<kdnWindow><kdnWindowColor red=\"\" green=\"1\" blue=\"2\"/></kdnWindow>",
       0,
       {-1, -1, -1}},
      {"no PDM window colour", "", 0, {-1, -1, -1}},
      {"compare-structure window defaults", "", 1, {200 / 255.0f, 200 / 255.0f, 150 / 255.0f}},
      {"compare-structure window, unknown node colours do not matter",
       "<kdnCompareStructureWindow red=\"128\" green=\"grün\" blue=\"\"><nodeColors missingNodes=\"Red\"/>"
       "</kdnCompareStructureWindow>",
       1,
       {128 / 255.0f, 200 / 255.0f, 150 / 255.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pcName);
    UseSchema(c.Extra);
    // Starting at -1 lets the rows that expect -1 prove that nothing was written, not even the
    // green and blue that were valid beside an empty red.
    std::vector<float> rgb(3, -1.0f);
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetKdnWindowBackgroundColor(&rgb[0], &rgb[1], &rgb[2], c.bCompare));
    // Components are the schema's number divided by 255. "0x80" is read as hexadecimal 128, "010"
    // as octal 8, and "300" gives about 1.18, above 1, because nothing is clamped. The comparison
    // allows for float rounding.
    for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(rgb[i], c.Expected[i]) << "component " << i;
  }
  float f = 0;
  EXPECT_EQ(ErrorOf(KDNSchemaUtil::GetKdnWindowBackgroundColor(&f, NULL, &f)),
            "AssertionFailedERR_1003 pGreen != NULL");
}

// The indices run down without a gap from 255 to 239, so a new name in the middle of the table
// would shift the ones after it. The lookup takes no schema, hence no fixture here.
TEST(SuExmapColors, StringToColorTable) {
  const struct {
    const char* pcName;
    unsigned int Index;
  } table[] = {{"truecolor", 255},    {"background", 254},   {"foreground", 253},  {"lowlight", 252},
               {"highlight", 251},    {"prehighlight", 250}, {"black", 249},       {"white", 248},
               {"red", 247},          {"green", 246},        {"blue", 245},        {"yellow", 244},
               {"magenta", 243},      {"cyan", 242},         {"handlecolor", 241}, {"updateneeded", 240},
               {"edgehighlight", 239}};
  for (const auto& entry : table) {
    // 0 lies outside the table's range, so a lookup that reports success without writing would be
    // noticed.
    unsigned int Index = 0;
    EXPECT_EQ(S_OK, KDNSchemaUtil::StringToColor(entry.pcName, &Index)) << entry.pcName;
    EXPECT_EQ(Index, entry.Index) << entry.pcName;
  }
  // Exact names only; the output stays as it was.
  for (const char* pcName : {"Red", "RED", " red", "red ", "grey", "rot"}) {
    // Case, blanks at either end, an unlisted name and a German word are all refused. 7 is no
    // index of the table and must survive the failed lookup.
    unsigned int Index = 7;
    EXPECT_EQ(ErrorOf(KDNSchemaUtil::StringToColor(pcName, &Index)),
              std::string("KDNMessageUtil.ColorStringNotSupportedError_1226 ") + pcName);
    EXPECT_EQ(Index, 7u) << pcName;
  }
  unsigned int Index = 7;
  // An empty name is a broken precondition and gives the assertion error, not the "colour not
  // supported" error that an unknown name gives.
  EXPECT_EQ(ErrorOf(KDNSchemaUtil::StringToColor("", &Index)), "AssertionFailedERR_1003 usColor != \"\"");
  EXPECT_EQ(ErrorOf(KDNSchemaUtil::StringToColor("red", NULL)), "AssertionFailedERR_1003 pColor != NULL");
}

TEST_F(SuExmapDialogs, CompareStructureWindowInformation) {
  // Outside the range 239 to 255 of the colour table, so it can't be mistaken for a colour that
  // was written.
  const unsigned int kUntouched = 9999;
  // Colors holds additional, missing, same with a different version, and same nodes, in that
  // order. The defaults 246, 247, 243 and 254 are green, red, magenta and background. The last row
  // shows that a failure leaves partial results: the additional colour is already 248 for white,
  // the missing one holds its default 247, and the two after it are untouched. A caller must not
  // use the outputs after an error.
  struct {
    const char* pcName;
    std::string Extra;
    std::string Result;
    unsigned char bShowSame;
    std::vector<unsigned int> Colors;
  } cases[] = {
      {"defaults", "", "", 0, {246, 247, 243, 254}},
      {"names",
       "<kdnCompareStructureWindow red=\"1\" green=\"2\" blue=\"3\" showSameChildNodes=\"true\"><nodeColors "
       "additionalNodes=\"yellow\" missingNodes=\"cyan\" sameNodesDifferentVersion=\"edgehighlight\" "
       "sameNodes=\"truecolor\"/></kdnCompareStructureWindow>",
       "",
       1,
       {244, 242, 239, 255}},
      {"only \"true\" shows the same child nodes",
       "<kdnCompareStructureWindow showSameChildNodes=\"no\"/>",
       "",
       0,
       {246, 247, 243, 254}},
      {"a capital letter is outside the colour table",
       "<kdnCompareStructureWindow><nodeColors additionalNodes=\"white\" missingNodes=\"Red\"/>"
       "</kdnCompareStructureWindow>",
       "KDNMessageUtil.ColorStringNotSupportedError_1226 Red",
       0,
       {248, 247 /* its default stays */, kUntouched, kUntouched}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pcName);
    UseSchema(c.Extra);
    float rgb[3] = {-1, -1, -1};
    // 7 is neither answer. The row that fails on a colour still expects 0, so this switch is
    // written before the colours are looked up.
    unsigned char bShowSame = 7;
    std::vector<unsigned int> colors(4, kUntouched);
    // The three window components are passed but not compared here; WindowBackgroundColours checks
    // their values for the same window.
    const HRESULT hr = KDNSchemaUtil::GetCompareStructureWindowInformation(
        &rgb[0], &rgb[1], &rgb[2], &bShowSame, &colors[0], &colors[1], &colors[2], &colors[3]);
    // A success is expected as an empty error text, which is why the rows that succeed have an
    // empty Result.
    EXPECT_EQ(ErrorOf(hr), c.Result);
    EXPECT_EQ(bShowSame, c.bShowSame);
    EXPECT_EQ(colors[0], c.Colors[0]);
    EXPECT_EQ(colors[1], c.Colors[1]);
    EXPECT_EQ(colors[2], c.Colors[2]);
    EXPECT_EQ(colors[3], c.Colors[3]);
  }
  UseSchema("");
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetCompareStructureWindowInformation()) << "every output optional";
  unsigned int iSame = 0;
  // With the seven outputs before it NULL, the last one must still be filled: 254, the default for
  // same nodes.
  EXPECT_EQ(S_OK,
            KDNSchemaUtil::GetCompareStructureWindowInformation(NULL, NULL, NULL, NULL, NULL, NULL, NULL, &iSame));
  EXPECT_EQ(iSame, 254u);
}

TEST_F(SuExmapDialogs, DuplicateStructureBomPositionsAndSyncInfo) {
  // Used both for what a row wants and for what the accessors returned. The rows are filled by
  // position, so a new member must go into each row and into the start values at the same place.
  struct Expected {
    unsigned char bOnlyRoot, bParts, bDrawings;
    int iHeight, iWidth, iMaxAttrLength;
    std::string ServerMethod;
    int iRequestSize;
    unsigned char bDisable, bUseDialog;
    std::vector<int> BomPos;
    int iNbOfAttrs;
    unsigned char bAdditional;
  };
  // Sizes of zero, below zero or with letters fall back to their defaults; a request size of 0
  // becomes 10000 just as -1 does. The number of attributes differs: -3 is handed on as it is, and
  // only a word gives the default 1. Switches need exactly "true", so "TRUE" counts as 0.
  struct {
    const char* pcName;
    std::string Extra;
    Expected Want;
  } cases[] = {
      {"defaults", "", {0, 0, 0, 500, 500, 50, "", 10000, 0, 0, {60, 25, 30, 30}, 1, 0}},
      {"values",
       "<duplicateStructureDialog onlySelectRootNode=\"true\" height=\"600\" width=\"700\" maxAttrLength=\"60\" "
       "includeParts=\"true\" includeDrawings=\"true\" serverMethod=\"KDN_Duplicate-Ä\"/>"
       "<duplicateStructure disableSettings=\"true\" useStructureDialog=\"true\"/>"
       "<duplicateStructureRequest size=\"250\"/>"
       "<bomPosFor2DProdDialog tableWidth=\"70\" tableLineCount=\"20\" firstColumnWidth=\"35\" "
       "secondColumnWidth=\"40\"/>"
       "<setSyncInfoDialog numberOfAttributes=\"-3\" additionalValuesPossible=\"true\"/>",
       {1, 1, 1, 600, 700, 60, "KDN_Duplicate-Ä", 250, 1, 1, {70, 20, 35, 40}, -3, 1}},
      {"not positive or not numbers",
       "<duplicateStructureDialog height=\"0\" width=\"-1\" maxAttrLength=\"viel\"/>"
       "<duplicateStructureRequest size=\"-1\"/>"
       "<bomPosFor2DProdDialog tableWidth=\"0\" tableLineCount=\"x\" firstColumnWidth=\"\" secondColumnWidth=\"-2\"/>"
       "<setSyncInfoDialog numberOfAttributes=\"drei\" additionalValuesPossible=\"TRUE\"/>",
       {0, 0, 0, 500, 500, 50, "", 10000, 0, 0, {60, 25, 30, 30}, 1, 0}},
      {"request size 0",
       "<duplicateStructureRequest size=\"0\"/>",
       {0, 0, 0, 500, 500, 50, "", 10000, 0, 0, {60, 25, 30, 30}, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pcName);
    UseSchema(c.Extra);
    // None of these start values is expected by a row, so an output that was skipped fails its
    // check.
    Expected got{9, 9, 9, -1, -1, -1, "caller", -1, 9, 9, {-1, -1, -1, -1}, -1, 9};
    // The dialog information is fetched in two calls, first without the server method and then
    // with nothing else. Together they cover each output and show that NULL is accepted for any of
    // them.
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetDuplicateStructureDialogInfo(&got.bOnlyRoot, &got.iHeight, &got.iWidth,
                                                                   &got.iMaxAttrLength, &got.bParts, &got.bDrawings,
                                                                   nullptr));
    // The text starts as "caller" because the default is an empty text: rows without a server
    // method then prove that the output was really cleared.
    CATUnicodeString usServerMethod = "caller";
    EXPECT_EQ(S_OK,
              KDNSchemaUtil::GetDuplicateStructureDialogInfo(NULL, NULL, NULL, NULL, NULL, NULL, &usServerMethod));
    got.ServerMethod = Narrow(usServerMethod);
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetDuplicateStructureRequestSize(&got.iRequestSize));
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetStructureDialogDisableSettings(&got.bDisable));
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetUseStructureDialog(&got.bUseDialog));
    // The order is table width, line count, first column and second column, the same as in BomPos
    // of the rows.
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetBomPosFor2DProdDialogInfo(&got.BomPos[0], &got.BomPos[1], &got.BomPos[2],
                                                                &got.BomPos[3]));
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetSetSyncInfoDialogData(&got.iNbOfAttrs, &got.bAdditional));
    const Expected& want = c.Want;
    EXPECT_EQ(got.bOnlyRoot, want.bOnlyRoot);
    EXPECT_EQ(got.bParts, want.bParts);
    EXPECT_EQ(got.bDrawings, want.bDrawings);
    EXPECT_EQ(got.iHeight, want.iHeight);
    EXPECT_EQ(got.iWidth, want.iWidth);
    EXPECT_EQ(got.iMaxAttrLength, want.iMaxAttrLength);
    EXPECT_EQ(got.ServerMethod, want.ServerMethod);
    EXPECT_EQ(got.iRequestSize, want.iRequestSize);
    EXPECT_EQ(got.bDisable, want.bDisable);
    EXPECT_EQ(got.bUseDialog, want.bUseDialog);
    EXPECT_EQ(got.BomPos, want.BomPos);
    EXPECT_EQ(got.iNbOfAttrs, want.iNbOfAttrs);
    EXPECT_EQ(got.bAdditional, want.bAdditional);
  }
  int i = 0;
  unsigned char b = 0;
  // Unlike the dialog information above, these accessors insist on their outputs. The error text
  // carries the parameter's name, so renaming a parameter in the accessor changes what is expected
  // here.
  EXPECT_EQ(ErrorOf(KDNSchemaUtil::GetDuplicateStructureRequestSize(NULL)),
            "AssertionFailedERR_1003 piDuplicateStructureRequestSize != NULL");
  EXPECT_EQ(ErrorOf(KDNSchemaUtil::GetSetSyncInfoDialogData(&i, NULL)),
            "AssertionFailedERR_1003 pbSetSyncInfoDialogAdditionalValuesPossible != NULL");
  EXPECT_EQ(ErrorOf(KDNSchemaUtil::GetUseStructureDialog(NULL)),
            "AssertionFailedERR_1003 pbUseStructureDialog != NULL");
  EXPECT_EQ(ErrorOf(KDNSchemaUtil::GetStructureDialogDisableSettings(NULL)),
            "AssertionFailedERR_1003 pbStructureDialogDisableSettings != NULL");
  EXPECT_EQ(ErrorOf(KDNSchemaUtil::ShowDisplayStringInListView(NULL)),
            "AssertionFailedERR_1003 pbShowDisplayString != NULL");
  (void)b;
}

TEST_F(SuExmapDialogs, BomPartStructureAlwaysUsesTheStructureDialog) {
  // The schema says "false" so that the 1 further down can come from the session alone.
  UseSchema("<duplicateStructure useStructureDialog=\"false\"/>");
  unsigned char bUse = 9;
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetUseStructureDialog(&bUse));
  EXPECT_EQ(bUse, 0);
  // Stored as a session attribute, with the schema left as it is. ASSERT ends the test here if
  // storing fails, since the check after it would then say nothing. The fixture removes the
  // attribute again.
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}}));
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetUseStructureDialog(&bUse));
  EXPECT_EQ(bUse, 1);
}

TEST_F(SuExmapDialogs, DisplayStringsInTheQueryList) {
  // Adds the explicit "true" to the values tried further up; it gives the same answer as a missing
  // setting.
  struct {
    std::string Extra;
    unsigned char bExpected;
  } cases[] = {{"", 1},
               {"<showDisplayStringInQueryListView value=\"no\"/>", 1},
               {"<showDisplayStringInQueryListView value=\"FALSE\"/>", 1},
               {"<showDisplayStringInQueryListView value=\"false\"/>", 0},
               {"<showDisplayStringInQueryListView value=\"true\"/>", 1}};
  for (const auto& c : cases) {
    UseSchema(c.Extra);
    unsigned char bShow = 9;
    EXPECT_EQ(S_OK, KDNSchemaUtil::ShowDisplayStringInListView(&bShow)) << c.Extra;
    EXPECT_EQ(bShow, c.bExpected) << c.Extra;
  }
}

TEST_F(SuExmapDialogs, NoSchemaWritesNothing) {
  // Names a file that doesn't exist. Settings that have a default, such as the dialog sizes, must
  // fail as well: defaults stand in for a missing setting, not for a missing schema.
  setenv("KDN_SCHEMA_FILE", (m_TempDir + "/no-such-schema.xml").c_str(), 1);
  int i[4] = {-1, -1, -1, -1};
  float f[3] = {-1, -1, -1};
  unsigned char b[2] = {9, 9};
  unsigned int u = 9;
  CATUnicodeString usText = "untouched";
  // The calls share their output variables. That works because none of them may write, so one look
  // at the variables after the last call covers all of them.
  const HRESULT results[] = {
      KDNSchemaUtil::GetQryDlgDimensions(&i[0], &i[1], &i[2], &i[3]),
      KDNSchemaUtil::GetKdnWindowBackgroundColor(&f[0], &f[1], &f[2]),
      KDNSchemaUtil::GetKdnWindowBackgroundColor(&f[0], &f[1], &f[2], 1),
      KDNSchemaUtil::GetCompareStructureWindowInformation(&f[0], &f[1], &f[2], &b[0], &u),
      KDNSchemaUtil::GetBomPosFor2DProdDialogInfo(&i[0], &i[1], &i[2], &i[3]),
      KDNSchemaUtil::GetDuplicateStructureDialogInfo(&b[0], &i[0], &i[1], &i[2], &b[1], &b[1], &usText),
      KDNSchemaUtil::GetDuplicateStructureRequestSize(&i[0]),
      KDNSchemaUtil::GetStructureDialogDisableSettings(&b[0]),
      KDNSchemaUtil::GetUseStructureDialog(&b[0]),
      KDNSchemaUtil::GetSetSyncInfoDialogData(&i[0], &b[0]),
      KDNSchemaUtil::ShowDisplayStringInListView(&b[0]),
  };
  // An empty error text would mean success, so each call has to return an error that carries a
  // text. The index printed is the position in the array above, counted from 0.
  for (size_t k = 0; k < sizeof results / sizeof results[0]; k++)
    EXPECT_NE(ErrorOf(results[k]), "") << "call " << k << " hands on the cause";
  for (int v : i) EXPECT_EQ(v, -1);
  for (float v : f) EXPECT_EQ(v, -1.0f);
  EXPECT_EQ(b[0], 9);
  EXPECT_EQ(b[1], 9);
  EXPECT_EQ(u, 9u);
  EXPECT_EQ(Narrow(usText), "untouched");
}

// ---- the CATProduct template part number, kept for the process ----

TEST(SuExmapChild, TemplatePartNumberKeptFromTheFirstCall) {
  // The child half of TemplatePartNumberInFreshProcesses, which starts it by name, sets its
  // environment and compares the "first" and "second" lines it reports.
  KDN_SUEXMAP_CHILD_ONLY();
  // KDN_SUEXMAP_LATER_SCHEMA: the schema that becomes available after the
  // first call (KDN_SCHEMA_FILE may be missing at first).
  ReportLine("first", Narrow(KDNSchemaUtil::GetCatPrdTemplPartNumber()));
  const char* pcLater = std::getenv("KDN_SUEXMAP_LATER_SCHEMA");
  // Drops the loaded schema, so that an unchanged second answer is due to the value being kept and
  // not to the old schema still being in memory.
  GlobalSchemaManager.Empty();
  if (pcLater) setenv("KDN_SCHEMA_FILE", pcLater, 1);
  KDNSchema* pSchema = NULL;
  // Shows that the later schema does load. Without this an empty second answer could just mean
  // that there was still no schema.
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema)) << "a schema is there now";
  ReportLine("second", Narrow(KDNSchemaUtil::GetCatPrdTemplPartNumber()));
}

// The part number is kept for the life of the process, so each case needs a process of its own;
// within one, the first case would decide the answer of the second.
TEST_F(SuExmapDialogs, TemplatePartNumberInFreshProcesses) {
  const std::string with = WriteText(
      "with.xml", MinimalSchemaWith("<xmap value=\"/tmp\"/>", "<templateFiles catPrdTemplPartNumber=\"TPL-Ä\"/>"));
  const std::string other = WriteText(
      "other.xml", MinimalSchemaWith("<xmap value=\"/tmp\"/>", "<templateFiles catPrdTemplPartNumber=\"ANDERS\"/>"));
  const std::map<std::string, std::string> clients = {{"KDN_TEST_SOAP_CLIENT", "/opt/kdn/soap"},
                                                      {"KDN_TEST_FILE_CLIENT", "/opt/kdn/file"}};
  // In the second case the later schema does hold "TPL-Ä", yet the second answer stays empty: an
  // empty first result is kept just like a real one.
  struct {
    const char* pcName;
    std::string First, Later;
    std::string ExpectedFirst, ExpectedSecond;
  } cases[] = {
      {"schema there at first", with, other, "TPL-Ä", "TPL-Ä"},
      {"no schema at first", m_TempDir + "/missing.xml", with, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pcName);
    // Each case starts from a copy of the client program variables, which the minimal schema
    // refers to, and then adds its two schema paths.
    std::map<std::string, std::string> env = clients;
    env["KDN_SCHEMA_FILE"] = c.First;
    env["KDN_SUEXMAP_LATER_SCHEMA"] = c.Later;
    const ChildResult child = RunInFreshProcess("SuExmapChild.TemplatePartNumberKeptFromTheFirstCall", env, m_TempDir);
    ASSERT_EQ(child.ExitCode, 0) << child.Output;
    // A line that the child did not report reads as "?", so it can't pass for the empty text that
    // the second case expects.
    EXPECT_EQ(child.Report.count("first") ? child.Report.at("first") : "?", c.ExpectedFirst);
    EXPECT_EQ(child.Report.count("second") ? child.Report.at("second") : "?", c.ExpectedSecond);
  }
}

}  // namespace
