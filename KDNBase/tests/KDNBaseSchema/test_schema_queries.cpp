// The schema's setting queries: numbers with their fallbacks, the revise
// expansion, the name/value tables, colours, file types, standard-part files
// and the exchange-folder check. Each case loads the minimal schema with the
// settings under test added.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "CATApplicationFrame.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATViewer.h"
#include "KDNDebugUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaLoaderTestSupport.h"
#include "KDNSessionTestSupport.h"

using namespace kdn_schema_test;

namespace {

class SchemaQueries : public SchemaLoaderTest {
 protected:
  void TearDown() override {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    SchemaLoaderTest::TearDown();
  }

  // The minimal schema with iChildren added to the KDNSchema element.
  KDNSchema* Load(const std::string& iChildren) {
    GlobalSchemaManager.Empty();
    const std::string path =
        WriteVariant("KDNSchema.xml", "    <form name=\"Login\">", iChildren + "\n    <form name=\"Login\">");
    HRESULT hr = GlobalSchemaManager.InitFromFile(path.c_str());
    EXPECT_EQ(ErrorOf(hr), "") << iChildren;
    return SUCCEEDED(hr) ? GlobalSchemaManager.GetCurrentSchemaPtr() : nullptr;
  }
};

std::string Numbers(std::initializer_list<int> iNumbers) {
  std::string text;
  for (int i : iNumbers) text += (text.empty() ? "" : ",") + std::to_string(i);
  return text;
}

// ---- numbers with fallbacks ----

struct NumberCase {
  const char* pcChildren;
  const char* pcQuery;
  const char* pcExpected;
};

const NumberCase kNumberCases[] = {
    {"", "QueryDialogDimensions", "385,320,25,60"},
    {"<queryDialogDimensions attributeFrameHeight=\"0\" attributeFrameWidth=\"-5\" resultListHeight=\"x\""
     " resultListWidth=\"61\"/>",
     "QueryDialogDimensions", "385,320,25,61"},
    {"<queryDialogDimensions attributeFrameHeight=\"400\"/>", "QueryDialogDimensions", "400,320,25,60"},
    {"", "BomPosFor2DProdDialogInfo", "60,25,30,30"},
    {"<bomPosFor2DProdDialog tableWidth=\"80\" tableLineCount=\"0\" firstColumnWidth=\"12abc\"/>",
     "BomPosFor2DProdDialogInfo", "80,25,12,30"},
    {"", "DuplicateStructureDialogInfo", "0,500,500,50,0,0"},
    {"<duplicateStructureDialog onlySelectRootNode=\"true\" height=\"-1\" width=\"640\" maxAttrLength=\"20\""
     " includeParts=\"true\" includeDrawings=\"false\"/>",
     "DuplicateStructureDialogInfo", "1,500,640,20,1,0"},
    {"", "DuplicateStructureRequestSize", "10000"},
    {"<duplicateStructureRequest size=\"0\"/>", "DuplicateStructureRequestSize", "10000"},
    {"<duplicateStructureRequest size=\"250\"/>", "DuplicateStructureRequestSize", "250"},
    {"", "MaxExpansionLevel", "-1"},
    {"<maxExpansionLevel value=\"3\"/>", "MaxExpansionLevel", "3"},
    {"<maxExpansionLevel value=\"0\"/>", "MaxExpansionLevel", "0"},
    {"<maxExpansionLevel value=\"abc\"/>", "MaxExpansionLevel", "-1"},
    {"", "MaxDescAttrLength", "0"},
    {"<maximumDescriptionAttributeLength value=\"64\"/>", "MaxDescAttrLength", "64"},
};

class SchemaNumberQuery : public SchemaQueries, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(SchemaNumberQuery, GivesTheNumberOrItsFallback) {
  KDNSchema* pSchema = Load(GetParam().pcChildren);
  ASSERT_NE(pSchema, nullptr);
  const std::string query = GetParam().pcQuery;
  std::string result;
  if (query == "QueryDialogDimensions") {
    int a = 0, b = 0, c = 0, d = 0;
    ASSERT_EQ(S_OK, pSchema->GetQueryDialogDimensions(&a, &b, &c, &d));
    result = Numbers({a, b, c, d});
  } else if (query == "BomPosFor2DProdDialogInfo") {
    int a = 0, b = 0, c = 0, d = 0;
    ASSERT_EQ(S_OK, pSchema->GetBomPosFor2DProdDialogInfo(&a, &b, &c, &d));
    result = Numbers({a, b, c, d});
  } else if (query == "DuplicateStructureDialogInfo") {
    unsigned char bRoot = 9, bParts = 9, bDrawings = 9;
    int h = 0, w = 0, m = 0;
    CATUnicodeString usMethod = "unchanged";
    ASSERT_EQ(S_OK, pSchema->GetDuplicateStructureDialogInfo(&bRoot, &h, &w, &m, &bParts, &bDrawings, &usMethod));
    result = Numbers({bRoot, h, w, m, bParts, bDrawings});
    EXPECT_EQ(Narrow(usMethod), "");
  } else if (query == "DuplicateStructureRequestSize") {
    int a = 0;
    ASSERT_EQ(S_OK, pSchema->GetDuplicateStructureRequestSize(&a));
    result = Numbers({a});
  } else if (query == "MaxExpansionLevel") {
    int a = 7;
    ASSERT_EQ(S_OK, pSchema->GetMaxExpansionLevel(&a));
    result = Numbers({a});
  } else if (query == "MaxDescAttrLength") {
    const int iFirst = pSchema->GetMaxDescAttrLength();
    EXPECT_EQ(pSchema->GetMaxDescAttrLength(), iFirst);  // kept
    result = Numbers({iFirst});
  }
  EXPECT_EQ(result, GetParam().pcExpected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SchemaNumberQuery, ::testing::ValuesIn(kNumberCases));

TEST_F(SchemaQueries, EveryRequiredOutputIsChecked) {
  KDNSchema* pSchema = Load("");
  ASSERT_NE(pSchema, nullptr);
  int i = 0;
  unsigned int u = 0;
  unsigned char b = 0;
  EXPECT_EQ(ErrorOf(pSchema->GetQueryDialogDimensions(&i, &i, nullptr, &i)),
            "AssertionFailedERR_1003 piResultListHeight != NULL");
  EXPECT_EQ(ErrorOf(pSchema->GetMaxExpansionLevel(nullptr)), "AssertionFailedERR_1003 pMaxExpansionLevel != NULL");
  EXPECT_EQ(ErrorOf(pSchema->GetRetryUpdateValues(&i, nullptr)), "AssertionFailedERR_1003 pWaitMilliSeconds != NULL");
  EXPECT_EQ(ErrorOf(pSchema->GetMultiLevelExpandInfo(nullptr, &i)), "AssertionFailedERR_1003 pParallelRequests != NULL");
  EXPECT_EQ(ErrorOf(pSchema->GetSetSyncInfoDialogData(&i, nullptr)),
            "AssertionFailedERR_1003 pbSetSyncInfoDialogAdditionalValuesPossible != NULL");
  EXPECT_EQ(ErrorOf(pSchema->GetDuplicateStructureRequestSize(nullptr)),
            "AssertionFailedERR_1003 piDuplicateStructureRequestSize != NULL");
  EXPECT_EQ(ErrorOf(pSchema->GetStandardPartFileInfo(nullptr)), "AssertionFailedERR_1003 pbDownload != NULL");
  EXPECT_EQ(ErrorOf(pSchema->GetKdnWindowColor(nullptr, nullptr, nullptr)), "AssertionFailedERR_1003 pRed != NULL");
  CATUnicodeString usType;
  EXPECT_EQ(ErrorOf(pSchema->GetMessageType("", &usType)), "AssertionFailedERR_1003 usMsgName != \"\"");
  EXPECT_EQ(ErrorOf(pSchema->GetMessageType("x", nullptr)), "AssertionFailedERR_1003 pusMsgType != NULL");
  // The optional outputs may all be null.
  EXPECT_EQ(S_OK, pSchema->GetBomPosFor2DProdDialogInfo(nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(S_OK, pSchema->GetDeExpandModeInfo(nullptr, &b));
  EXPECT_EQ(S_OK, pSchema->GetCompareStructureWindowInformation(nullptr, nullptr, nullptr, nullptr, nullptr, &u,
                                                                  nullptr, nullptr));
  EXPECT_EQ(u, 247u);
}

// ---- the revise expansion ----

TEST_F(SchemaQueries, AnInvalidReviseExpansionBecomesMultipleLevelsAndStaysSo) {
  for (const char* pcValue : {"NoExpand", "SingleLevel", "MultipleLevels"}) {
    KDNSchema* pSchema = Load(std::string("<expandStructureForRevise value=\"") + pcValue + "\"/>");
    ASSERT_NE(pSchema, nullptr);
    EXPECT_EQ(Narrow(pSchema->ExpandStructureForRevise()), pcValue);
  }
  KDNSchema* pSchema = Load("<expandStructureForRevise value=\"singlelevel\"/>");
  ASSERT_NE(pSchema, nullptr);
  EXPECT_EQ(Narrow(pSchema->ExpandStructureForRevise()), "MultipleLevels");
  EXPECT_EQ(Narrow(pSchema->ExpandStructureForRevise()), "MultipleLevels");
  pSchema = Load("");
  EXPECT_EQ(Narrow(pSchema->ExpandStructureForRevise()), "MultipleLevels");
}

// ---- the name/value tables ----

const char* const kTables =
    "<options><option name=\"LoadPdmStructures-Hide\" show=\"FALSE\"/>"
    "<option name=\"LoadPdmStructures-None\" show=\"false\"/></options>"
    "<messages><message name=\"PdmObjectDoesNotContainFile\" type=\"warning\"/>"
    "<message name=\"SetCustomSyncInfoFailed\" type=\"Error\"/></messages>"
    "<methods><method name=\"KDNCmdHdr::Init\" action=\"execute_with_additional_logs\"/>"
    "<method name=\"KDNCmdHdr::SetAvailability\" action=\"do_not_execute\"/>"
    "<method name=\"KDNModWksCheckInCmdHdr::SetAvailability\" action=\"execute_normally\"/>"
    "<method name=\"KDNGenWksPreProcessCadStructureCmdHdr::SetAvailability\" action=\"do_not_execute\"/>"
    "<method name=\"KDNModWksPropertiesCmdHdr::SetAvailability\" action=\"Do_Not_Execute\"/></methods>"
    "<settings><setting name=\"Größe\" value=\"groß\"/></settings>";

TEST_F(SchemaQueries, OptionsAreShownUnlessExactlyFalse) {
  KDNSchema* pSchema = Load(kTables);
  ASSERT_NE(pSchema, nullptr);
  EXPECT_EQ(pSchema->GetShowOptionInfo("LoadPdmStructures-Hide"), 1);  // "FALSE" shows
  EXPECT_EQ(pSchema->GetShowOptionInfo("LoadPdmStructures-None"), 0);
  EXPECT_EQ(pSchema->GetShowOptionInfo("LoadPdmStructures-Deactivate"), 1);  // not configured
  EXPECT_EQ(pSchema->GetShowOptionInfo("LoadPdmStructures-Both"), 0);        // hidden unless configured
  EXPECT_EQ(pSchema->GetShowOptionInfo(""), 1);
}

TEST_F(SchemaQueries, MethodActionsAndMessageTypes) {
  KDNSchema* pSchema = Load(kTables);
  ASSERT_NE(pSchema, nullptr);
  EXPECT_EQ(pSchema->GetActionForMethod("KDNCmdHdr::Init"), KDNMethodExecuteWithAdditionalLogs);
  EXPECT_EQ(pSchema->GetActionForMethod("KDNCmdHdr::SetAvailability"), KDNMethodDoNotExecute);
  EXPECT_EQ(pSchema->GetActionForMethod("KDNModWksCheckInCmdHdr::SetAvailability"), KDNMethodExecuteNormally);
  EXPECT_EQ(pSchema->GetActionForMethod("KDNCmdHdr::Unknown"), KDNMethodExecuteNormally);
  // Only the known hooks and the exact action words are taken from the file.
  EXPECT_EQ(pSchema->GetActionForMethod("KDNGenWksPreProcessCadStructureCmdHdr::SetAvailability"),
            KDNMethodExecuteNormally);
  EXPECT_EQ(pSchema->GetActionForMethod("KDNModWksPropertiesCmdHdr::SetAvailability"),
            KDNMethodExecuteNormally);
  EXPECT_EQ(pSchema->GetActionForMethod(""), KDNMethodExecuteNormally);

  CATUnicodeString usType = "error";
  ASSERT_EQ(S_OK, pSchema->GetMessageType("PdmObjectDoesNotContainFile", &usType));
  EXPECT_EQ(Narrow(usType), "warning");
  // An unknown message, or one whose type is not one of the exact words,
  // fails without an error and keeps the caller's type.
  usType = "information";
  EXPECT_EQ(kdn_test::Outcome(pSchema->GetMessageType("SetCustomSyncInfoFailed", &usType)), "fail");
  EXPECT_EQ(Narrow(usType), "information");

  // Every hook a site may configure is taken by the name its method traces.
  static const char* const Hooks[] = {
      "KDNModelCATUExitIO::OnOpen",
      "KDNCmdHdr::Init",
      "KDNCmdHdr::SetAvailability",
      "KDNGenWksPrdCtxMenuCmdHdr::Init",
      "KDNGenWksRefreshCmdHdr::SetAvailability",
      "KDNGenWksRegisterCmdHdr::SetAvailability",
      "KDNGenWksShowPdmStructureCmdHdr::SetAvailability",
      "KDNGenWksSynchronizeCmdHdr::SetAvailability",
      "KDNGenWksUpdatePdmCmdHdr::SetAvailability",
      "KDNModWksCheckCadLinksCmdHdr::SetAvailability",
      "KDNModWksCheckInCmdHdr::SetAvailability",
      "KDNModWksCheckOutCmdHdr::SetAvailability",
      "KDNModWksDuplicateCmdHdr::SetAvailability",
      "KDNModWksDuplicateDeleteCmdHdr::SetAvailability",
      "KDNModWksDuplicateSupersedeCmdHdr::SetAvailability",
      "KDNModWksOpenRelatedDrawingsCmdHdr::SetAvailability",
      "KDNModWksPropertiesCmdHdr::SetAvailability",
      "KDNModWksOpenInArasCmdHdr::SetAvailability",
      "KDNModWksSetPdmTypeCmdHdr::SetAvailability",
  };
  std::string Methods = "<methods>";
  for (const char* pcHook : Hooks) Methods += std::string("<method name=\"") + pcHook + "\" action=\"do_not_execute\"/>";
  pSchema = Load(Methods + "</methods>");
  ASSERT_NE(pSchema, nullptr);
  for (const char* pcHook : Hooks)
    EXPECT_EQ(pSchema->GetActionForMethod(pcHook), KDNMethodDoNotExecute) << pcHook;
}

TEST_F(SchemaQueries, SettingsAreFoundExactlyAndAMissingOneFails) {
  KDNSchema* pSchema = Load(kTables);
  ASSERT_NE(pSchema, nullptr);
  CATUnicodeString usValue;
  ASSERT_EQ(S_OK, pSchema->GetSettingValue("Größe", &usValue));
  EXPECT_EQ(Narrow(usValue), "groß");
  ASSERT_EQ(S_OK, pSchema->GetSettingValue("CreatePartsWithCadFile", &usValue));  // built in
  EXPECT_EQ(Narrow(usValue), "false");
  usValue = "kept";
  EXPECT_EQ(ErrorOf(pSchema->GetSettingValue("größe", &usValue, 0, 0)), "HResultFailedERR_1001 KDNHtUtil::GetValue");
  EXPECT_EQ(Narrow(usValue), "kept");
  EXPECT_EQ(ErrorOf(pSchema->GetSettingValue("", &usValue)), "AssertionFailedERR_1003 usSettingName != \"\"");

  // While tracing, a missing setting asked to be traced names itself and
  // prints the table; its error line is written only when asked for.
  struct TraceCase {
    unsigned char bTraceError, bTraceMissing;
  };
  for (const TraceCase c : {TraceCase{0, 0}, TraceCase{0, 1}, TraceCase{1, 0}}) {
    setenv("KDN_DEBUG", "ON", 1);
    KDNDebugUtil::ResetTraceStateForTests();
    testing::internal::CaptureStdout();
    const HRESULT hr = pSchema->GetSettingValue("Missing", &usValue, c.bTraceError, c.bTraceMissing);
    const std::string Trace = testing::internal::GetCapturedStdout();
    unsetenv("KDN_DEBUG");
    KDNDebugUtil::ResetTraceStateForTests();
    SCOPED_TRACE(Trace);
    EXPECT_EQ(ErrorOf(hr), "HResultFailedERR_1001 KDNHtUtil::GetValue");
    EXPECT_EQ(c.bTraceMissing != 0, Trace.find("KDNSchema::GetSettingValue -> no setting 'Missing'\n") != std::string::npos);
    EXPECT_EQ(c.bTraceMissing != 0, Trace.find("[CreatePartsWithCadFile]") != std::string::npos);
    EXPECT_EQ(c.bTraceError != 0, Trace.find("KDNHtUtil::GetValue : HRESULT FAILED") != std::string::npos);
  }
}

// ---- colours ----

TEST_F(SchemaQueries, CompareWindowColoursFallBackAndNamedColoursAreExact) {
  KDNSchema* pSchema = Load("");
  ASSERT_NE(pSchema, nullptr);
  float r = 0, g = 0, b = 0;
  unsigned char bSame = 9;
  unsigned int a = 0, m = 0, d = 0, s = 0;
  ASSERT_EQ(S_OK, pSchema->GetCompareStructureWindowInformation(&r, &g, &b, &bSame, &a, &m, &d, &s));
  EXPECT_FLOAT_EQ(r, 200.0f / 255);
  EXPECT_FLOAT_EQ(b, 150.0f / 255);
  EXPECT_EQ(bSame, 0);
  EXPECT_EQ(Numbers({int(a), int(m), int(d), int(s)}), "246,247,243,254");

  pSchema = Load(
      "<kdnCompareStructureWindow red=\"0x10\" green=\"x\" blue=\"255\" showSameChildNodes=\"TRUE\">"
      "<nodeColors additionalNodes=\"cyan\" sameNodes=\"edgehighlight\"/></kdnCompareStructureWindow>");
  ASSERT_NE(pSchema, nullptr);
  ASSERT_EQ(S_OK, pSchema->GetCompareStructureWindowInformation(&r, &g, &b, &bSame, &a, &m, &d, &s));
  EXPECT_FLOAT_EQ(r, 16.0f / 255);
  EXPECT_FLOAT_EQ(g, 200.0f / 255);
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_EQ(bSame, 1);
  EXPECT_EQ(Numbers({int(a), int(m), int(d), int(s)}), "242,247,243,239");

  // Two compare windows: the background and the switch come from the first,
  // the node colours from neither; node colours outside the compare window
  // count for nothing.
  pSchema = Load(
      "<kdnCompareStructureWindow red=\"128\" showSameChildNodes=\"yes\">"
      "<nodeColors missingNodes=\"yellow\"/></kdnCompareStructureWindow>"
      "<kdnCompareStructureWindow red=\"10\" showSameChildNodes=\"true\">"
      "<nodeColors missingNodes=\"cyan\"/></kdnCompareStructureWindow>");
  ASSERT_NE(pSchema, nullptr);
  ASSERT_EQ(S_OK, pSchema->GetCompareStructureWindowInformation(&r, &g, &b, &bSame, &a, &m, &d, &s));
  EXPECT_FLOAT_EQ(r, 128.0f / 255);
  EXPECT_EQ(bSame, 0);
  EXPECT_EQ(Numbers({int(a), int(m), int(d), int(s)}), "246,247,243,254");
  pSchema = Load("<nodeColors missingNodes=\"yellow\"/><kdnCompareStructureWindow red=\"300\"/>");
  ASSERT_NE(pSchema, nullptr);
  ASSERT_EQ(S_OK, pSchema->GetCompareStructureWindowInformation(&r, &g, &b, &bSame, &a, &m, &d, &s));
  EXPECT_FLOAT_EQ(r, 300.0f / 255);
  EXPECT_EQ(Numbers({int(a), int(m), int(d), int(s)}), "246,247,243,254");
  pSchema = Load("<kdnCompareStructureWindow><nodeColors missingNodes=\"yellow\"/></kdnCompareStructureWindow>");
  ASSERT_NE(pSchema, nullptr);
  ASSERT_EQ(S_OK, pSchema->GetCompareStructureWindowInformation(nullptr, nullptr, nullptr, nullptr, &a, &m, &d, &s));
  EXPECT_EQ(m, 244u);

  // An unknown colour name ends the query with its error.
  pSchema = Load("<kdnCompareStructureWindow><nodeColors missingNodes=\"Red\"/></kdnCompareStructureWindow>");
  ASSERT_NE(pSchema, nullptr);
  a = m = 0;
  EXPECT_EQ(ErrorOf(pSchema->GetCompareStructureWindowInformation(nullptr, nullptr, nullptr, nullptr, &a, &m, nullptr,
                                                                    nullptr)),
            "KDNMessageUtil.ColorStringNotSupportedError_1226 Red");
  EXPECT_EQ(a, 246u);
  EXPECT_EQ(m, 247u) << "the colour with the bad name keeps the default it was given first";
  // A colour that is not asked for is not converted, so its bad name leaves
  // the background and the other colours alone and leaves no error behind.
  CATError::CATCleanLastError();
  r = g = b = 0;
  a = d = s = 0;
  EXPECT_EQ(S_OK, pSchema->GetCompareStructureWindowInformation(&r, &g, &b, nullptr, nullptr, nullptr, nullptr,
                                                                nullptr));
  EXPECT_FLOAT_EQ(r, 200.0f / 255);
  EXPECT_EQ(S_OK, pSchema->GetCompareStructureWindowInformation(nullptr, nullptr, nullptr, &bSame, &a, nullptr, &d, &s));
  EXPECT_EQ(Numbers({int(a), int(d), int(s)}), "246,243,254");
  EXPECT_EQ(CATError::CATGetLastError(E_FAIL), nullptr);
}

TEST_F(SchemaQueries, TheWindowColourComesFromTheSchemaOnlyWhenAllThreeAreGiven) {
  KDNSchema* pSchema = Load("<kdnWindow><kdnWindowColor red=\"255\" green=\"0x80\" blue=\"0\"/></kdnWindow>");
  ASSERT_NE(pSchema, nullptr);
  float r = -1, g = -1, b = -1;
  ASSERT_EQ(S_OK, pSchema->GetKdnWindowColor(&r, &g, &b));
  EXPECT_FLOAT_EQ(r, 1.0f);
  EXPECT_FLOAT_EQ(g, 128.0f / 255);
  EXPECT_FLOAT_EQ(b, 0.0f);
  // Without the colour: no frame (batch), the outputs stay.
  pSchema = Load("");
  r = g = b = -1;
  ASSERT_EQ(S_OK, pSchema->GetKdnWindowColor(&r, &g, &b));
  EXPECT_FLOAT_EQ(r, -1.0f);
}

// A colour the schema leaves incomplete is the background of the viewer of
// CATIA's current window; without a current window or viewer the outputs
// stay.
TEST_F(SchemaQueries, AnIncompleteWindowColourIsTheCurrentViewersBackground) {
  KDNSchema* pSchema = Load("<kdnWindow><kdnWindowColor red=\"255\" green=\"0\" blue=\"\"/></kdnWindow>");
  ASSERT_NE(pSchema, nullptr);
  CATApplicationFrame::CreateFrame();
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  ASSERT_NE(pLayout, nullptr);
  float r = -1, g = -1, b = -1;
  ASSERT_EQ(S_OK, pSchema->GetKdnWindowColor(&r, &g, &b));
  EXPECT_FLOAT_EQ(r, -1.0f) << "no current window";

  CATViewer Viewer;
  Viewer.SetBackgroundColor(0.25f, 0.5f, 0.75f);
  CATFrmWindow* pWindow = new CATFrmWindow("Assembly");
  pLayout->AddWindow(pWindow);
  pWindow->Release();
  ASSERT_EQ(S_OK, pSchema->GetKdnWindowColor(&r, &g, &b));
  EXPECT_FLOAT_EQ(r, -1.0f) << "a window without viewer";
  pWindow->SetViewer(&Viewer);
  ASSERT_EQ(S_OK, pSchema->GetKdnWindowColor(&r, &g, &b));
  EXPECT_FLOAT_EQ(r, 0.25f);
  EXPECT_FLOAT_EQ(g, 0.5f);
  EXPECT_FLOAT_EQ(b, 0.75f);
  pLayout->RemoveAllWindows();
  CATApplicationFrame::DeleteFrame();
}

// ---- file types ----

const char* const kFileTypes =
    "<fileTypeDefinitions><fileType name=\"CATPart\" correspondingPart=\"CreateCorrespondingPart\"/>"
    "<fileType name=\"CATDrawing\" correspondingPart=\"NoPart\"/></fileTypeDefinitions>";

TEST_F(SchemaQueries, FileTypesAreCheckedAndEmptyInBomPartStructureMode) {
  KDNSchema* pSchema = Load(kFileTypes);
  ASSERT_NE(pSchema, nullptr);
  CATListValCATUnicodeString Types, Parts;
  Types.Append("stale");
  ASSERT_EQ(S_OK, pSchema->GetCatiaFileTypeInformation(&Types, &Parts));
  ASSERT_EQ(Types.Size(), 2);
  EXPECT_EQ(Narrow(Types[2]), "CATDrawing");
  EXPECT_EQ(Narrow(Parts[1]), "CreateCorrespondingPart");

  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}}));
  ASSERT_EQ(S_OK, pSchema->GetCatiaFileTypeInformation(&Types, &Parts));
  EXPECT_EQ(Types.Size(), 0);
  EXPECT_EQ(Parts.Size(), 0);
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();

  pSchema = Load("<fileTypeDefinitions><fileType name=\"CATPart\" correspondingPart=\"None\"/></fileTypeDefinitions>");
  ASSERT_NE(pSchema, nullptr);
  EXPECT_EQ(ErrorOf(pSchema->GetCatiaFileTypeInformation(&Types, &Parts)),
            "AssertionFailedERR_1003 (usFileClassCorrespondingPartDef == usNO_PART) || "
            "(usFileClassCorrespondingPartDef == usCREATE_CORRESPONDING_PART) || "
            "(usFileClassCorrespondingPartDef == usQUERY_FOR_CORRESPONDING_PART)");
  EXPECT_EQ(Types.Size(), 0);

  pSchema = Load("<fileTypeDefinitions><fileType name=\"catpart\" correspondingPart=\"NoPart\"/></fileTypeDefinitions>");
  ASSERT_NE(pSchema, nullptr);
  const std::string prefix = "AssertionFailedERR_1003 (usFileClassNameDef == usCATPART) ||";
  EXPECT_EQ(ErrorOf(pSchema->GetCatiaFileTypeInformation(&Types, &Parts)).substr(0, prefix.size()), prefix);
}

// ---- standard parts ----

TEST_F(SchemaQueries, StandardPartFilesAreDownloadedUnlessExactlyFalse) {
  unsigned char bDownload = 9;
  CATUnicodeString usDir = "unchanged";
  KDNSchema* pSchema = Load("");
  ASSERT_EQ(S_OK, pSchema->GetStandardPartFileInfo(&bDownload, &usDir));
  EXPECT_EQ(bDownload, 1);
  EXPECT_EQ(Narrow(usDir), "unchanged");

  pSchema = Load("<standardPartFiles download=\"FALSE\" localDir=\"/std\"/>");
  ASSERT_EQ(S_OK, pSchema->GetStandardPartFileInfo(&bDownload, &usDir));
  EXPECT_EQ(bDownload, 1);

  pSchema = Load("<standardPartFiles download=\"false\"/>");
  EXPECT_EQ(ErrorOf(pSchema->GetStandardPartFileInfo(&bDownload, &usDir)),
            "KDNMessageUtil.NoStandardPartDirectorySet_1180");
  EXPECT_EQ(bDownload, 0);
  EXPECT_EQ(S_OK, pSchema->GetStandardPartFileInfo(&bDownload));

  pSchema = Load("<standardPartFiles download=\"false\" localDir=\"/opt/Normteile ä\"/>");
  ASSERT_EQ(S_OK, pSchema->GetStandardPartFileInfo(&bDownload, &usDir));
  EXPECT_EQ(Narrow(usDir), "/opt/Normteile ä");
}

// ---- the exchange folder ----

std::string ThrownByGetExMapPath(KDNSchema* pSchema, std::string* oPath = nullptr) {
  std::string text;
  CATTry {
    const CATUnicodeString& usPath = pSchema->GetExMapPath();
    if (oPath) *oPath = Narrow(usPath);
  }
  CATCatch(CATError, pError) {
    text = ErrorText(pError);
    pError->Release();
  }
  CATEndTry;
  return text;
}

TEST_F(SchemaQueries, TheExchangeFolderIsCheckedUntilItPassesOnce) {
  const std::string folder = m_TempDir + "/Austausch ä";
  setenv("KDN_XMAP", (folder + "/").c_str(), 1);
  KDNSchema* pSchema = Load("");
  ASSERT_NE(pSchema, nullptr);

  // Missing, then ending with a separator: warnings, checked again each time.
  EXPECT_EQ(ThrownByGetExMapPath(pSchema), "KDNMessageUtil.ExMapDirDoesNotExist_1015 " + folder + "/");
  EXPECT_EQ(pSchema->GetExMapPathValid(), 0);
  std::filesystem::create_directories(folder);
  EXPECT_EQ(ThrownByGetExMapPath(pSchema), "KDNMessageUtil.ExMapDirPathEndsWithSeparator_1036 " + folder + "/");

  // A file is no folder.
  WriteText("Datei", "x");
  pSchema->SetExMapPath((m_TempDir + "/Datei").c_str());
  EXPECT_EQ(ThrownByGetExMapPath(pSchema), "KDNMessageUtil.ExMapDirDoesNotExist_1015 " + m_TempDir + "/Datei");

  // Once passed, it is not checked again, even when the folder goes.
  pSchema->SetExMapPath(folder.c_str());
  std::string path;
  EXPECT_EQ(ThrownByGetExMapPath(pSchema, &path), "");
  EXPECT_EQ(path, folder);
  EXPECT_EQ(pSchema->GetExMapPathValid(), 1);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(ThrownByGetExMapPath(pSchema, &path), "");
  // Until the flag is cleared.
  pSchema->SetExMapPathValid(0);
  EXPECT_EQ(ThrownByGetExMapPath(pSchema), "KDNMessageUtil.ExMapDirDoesNotExist_1015 " + folder);

  // A failed check is an error line: written at every trace level, level 2
  // (errors only) included.
  for (const char* pcLevel : {"ON", "ON2"}) {
    setenv("KDN_DEBUG", pcLevel, 1);
    KDNDebugUtil::ResetTraceStateForTests();
    testing::internal::CaptureStdout();
    const std::string Thrown = ThrownByGetExMapPath(pSchema);
    const std::string Trace = testing::internal::GetCapturedStdout();
    unsetenv("KDN_DEBUG");
    KDNDebugUtil::ResetTraceStateForTests();
    SCOPED_TRACE(pcLevel);
    EXPECT_EQ(Thrown, "KDNMessageUtil.ExMapDirDoesNotExist_1015 " + folder);
    EXPECT_NE(Trace.find("Error: Exchange Map directory \"" + folder + "\" does not exist.\n"), std::string::npos)
        << Trace;
  }
}

// ---- plain copies ----

TEST_F(SchemaQueries, PlainCopiesHandOutWhatWasRead) {
  KDNSchema* pSchema = Load(
      "<retryUpdateAfterUploadError maxAutoRetries=\"3\" waitMilliSeconds=\"2000\"/>"
      "<multiLevelExpand parallelRequests=\"4\" nbNodesPerResponse=\"100\"/>"
      "<templateFiles loadFrom=\"Server\" catPrt=\"Teil.CATPart\"/>"
      // Only the first template element is read.
      "<templateFiles catPrd=\"Baugruppe.CATProduct\"/>"
      "<partClasses baseClassName=\"Part\"><partClassName name=\"Baugruppe\" canHaveSubParts=\"true\"/>"
      "<partClassName name=\"Einzelteil\" canHaveSubParts=\"false\"/></partClasses>");
  ASSERT_NE(pSchema, nullptr);
  int iRetries = 0;
  unsigned int uWait = 0;
  ASSERT_EQ(S_OK, pSchema->GetRetryUpdateValues(&iRetries, &uWait));
  EXPECT_EQ(Numbers({iRetries, int(uWait)}), "3,2000");
  int iParallel = 0, iPerResponse = 0;
  ASSERT_EQ(S_OK, pSchema->GetMultiLevelExpandInfo(&iParallel, &iPerResponse));
  EXPECT_EQ(Numbers({iParallel, iPerResponse}), "4,100");
  CATUnicodeString usLoadFrom, usPrt, usPrd = "unchanged";
  ASSERT_EQ(S_OK, pSchema->GetTemplateFileInformation(&usLoadFrom, &usPrt, &usPrd));
  EXPECT_EQ(Narrow(usLoadFrom) + "|" + Narrow(usPrt) + "|" + Narrow(usPrd), "Server|Teil.CATPart|");
  CATListValCATUnicodeString Names, SubParts;
  CATUnicodeString usBase;
  ASSERT_EQ(S_OK, pSchema->GetPartClassInformation(&Names, &SubParts, &usBase));
  ASSERT_EQ(Names.Size(), 2);
  EXPECT_EQ(Narrow(Names[2]) + "|" + Narrow(SubParts[2]) + "|" + Narrow(usBase), "Einzelteil|false|Part");
}

}  // namespace
