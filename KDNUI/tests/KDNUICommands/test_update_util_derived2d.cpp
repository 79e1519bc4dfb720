// The CGM and PDF files of a drawing written into the exchange folder: one
// for all sheets or one per sheet as CATIA's publishing settings say, only
// files written by the call listed, and sheet names checked before they
// become parts of file names.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CATDftDrawingModel.h"
#include "CATDlgNotifyDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIAlias.h"
#include "CATIDrawing.h"
#include "CATListValCATISpecObject_var.h"
#include "CATSettingRepository.h"
#include "CATSystemTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNUpdateUtil.h"
#include "KDNUpdateUtilTestFixture.h"

namespace {

using kdn_test::Outcome;

class UpdateDerived2DTest : public KDNUpdateUtilPeerTest {
 protected:
  void SetUp() override {
    KDNUpdateUtilPeerTest::SetUp();
    if (HasFatalFailure()) return;
    // The publishing settings of this test alone.
    const std::string Settings = m_pPeer->PeerFolder() + "/settings";
    ::mkdir(Settings.c_str(), 0700);
    m_pSettings = std::make_unique<cat_test::ScopedEnv>("CATUserSettingPath", Settings);
    CATDlgNotifyDriver::Reset();
    ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", m_pDrawing));
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*m_pDrawing, ExMapFile("Plan.CATDrawing").c_str()));
    m_Documents.push_back(m_pDrawing);
  }
  void TearDown() override {
    m_pSettings.reset();
    KDNUpdateUtilPeerTest::TearDown();
  }
  void Sheets(std::initializer_list<const char*> iMore) {
    for (const char* pcName : iMore) ASSERT_EQ(S_OK, CATDftDrawingModel::AddSheet(*m_pDrawing, pcName));
  }
  static void SaveInOneFile(short iValue) {
    CATSettingRepository* pPublish = CATSettingRepository::GetRepository("Publish");
    ASSERT_NE(nullptr, pPublish);
    ASSERT_EQ(1, pPublish->WriteSetting("SaveInOneFile", &iValue, 1, 0));
  }
  // The names listed, each checked to be listed with its exchange-folder path
  // and to exist.
  std::vector<std::string> Listed(const CATListValCATUnicodeString& Names, const CATListValCATUnicodeString& Paths) {
    std::vector<std::string> Out;
    EXPECT_EQ(Names.Size(), Paths.Size());
    for (int i = 1; i <= Names.Size() && i <= Paths.Size(); i++) {
      Out.push_back(Names[i].ConvertToStdString());
      EXPECT_EQ(ExMapFile(Out.back()), Paths[i].ConvertToStdString());
      EXPECT_TRUE(std::filesystem::exists(ExMapFile(Out.back()))) << Out.back();
    }
    return Out;
  }
  // The sheets a written file shows ("<none>": no file).
  std::vector<std::string> SheetsIn(const std::string& iName) const {
    std::ifstream In(ExMapFile(iName));
    if (!In) return {"<none>"};
    std::vector<std::string> Out;
    std::string Line;
    while (std::getline(In, Line))
      if (Line.rfind("sheet\t", 0) == 0) Out.push_back(Line.substr(6));
    return Out;
  }
  // The texts of the boxes shown since the last call.
  static std::vector<std::string> Boxes() {
    std::vector<std::string> Out;
    for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
      Out.push_back(Box.text.ConvertToStdString());
    return Out;
  }
  int InfoListEntriesWith(const std::string& iText) const {
    int iCount = 0;
    for (const std::string& Entry : m_pGlobal->m_InfoList)
      if (Entry.find(iText) != std::string::npos) iCount++;
    return iCount;
  }
  HRESULT Save(const char* pcNamePart, bool bCgm, bool bPdf) {
    m_CgmNames.RemoveAll();
    m_PdfNames.RemoveAll();
    m_CgmNames.Append("left from before");
    m_PdfNames.Append("left from before");
    return KDNUpdateUtil::SaveDerived2DFilesInExMap(m_pDrawing, pcNamePart, bCgm ? &m_CgmNames : nullptr,
                                                    bCgm ? &m_CgmPaths : nullptr, bPdf ? &m_PdfNames : nullptr,
                                                    bPdf ? &m_PdfPaths : nullptr);
  }

  CATDocument* m_pDrawing = nullptr;
  CATListValCATUnicodeString m_CgmNames, m_CgmPaths, m_PdfNames, m_PdfPaths;
  std::unique_ptr<cat_test::ScopedEnv> m_pSettings;
};

// One file for all sheets: a drawing of one sheet, or several sheets with
// "SaveInOneFile" at 1; the name part follows a "-".
TEST_F(UpdateDerived2DTest, OneFileForAllSheets) {
  struct Case {
    const char* pcWhat;
    const char* pcNamePart;
    bool bMoreSheets;
    std::vector<std::string> Cgm, Pdf, PdfSheets;
  };
  const Case Cases[] = {
      {"one sheet", "", false, {"Plan.cgm"}, {"Plan.pdf"}, {"Sheet.1"}},
      {"one sheet, name part", "A", false, {"Plan-A.cgm"}, {"Plan-A.pdf"}, {"Sheet.1"}},
      {"all in one file", "A", true, {"Plan-A.cgm"}, {"Plan-A.pdf"}, {"Sheet.1", "Sheet.2"}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.pcWhat);
    if (C.bMoreSheets) {
      ASSERT_NO_FATAL_FAILURE(Sheets({"Sheet.2"}));
      ASSERT_NO_FATAL_FAILURE(SaveInOneFile(1));
    }
    ASSERT_EQ("ok", Outcome(Save(C.pcNamePart, true, true)));
    EXPECT_EQ(C.Cgm, Listed(m_CgmNames, m_CgmPaths));
    EXPECT_EQ(C.Pdf, Listed(m_PdfNames, m_PdfPaths));
    EXPECT_EQ(C.PdfSheets, SheetsIn(C.Pdf[0]));
  }
  EXPECT_TRUE(Boxes().empty());
  // A format not wanted is not written; the drawing keeps its own file.
  std::filesystem::remove(ExMapFile("Plan-A.cgm"));
  ASSERT_EQ("ok", Outcome(Save("A", false, true)));
  EXPECT_FALSE(std::filesystem::exists(ExMapFile("Plan-A.cgm")));
  EXPECT_EQ(ExMapFile("Plan.CATDrawing"), m_pDrawing->StorageName().ConvertToStdString());
}

// One file per sheet: each sheet's CGM file shows that sheet; CATIA's PDF
// files (named after the sheets, dots made underscores) become the sheets'
// numbered files, whatever a file of CATIA's name an earlier update left;
// the prompt once.
TEST_F(UpdateDerived2DTest, OneFilePerSheetNumbered) {
  ASSERT_NO_FATAL_FAILURE(Sheets({"Sheet.2", "Back side"}));
  ASSERT_NO_FATAL_FAILURE(SaveInOneFile(2));
  WriteExMapFile("Plan_Sheet_2.pdf", "written by an earlier export");
  ASSERT_EQ("ok", Outcome(Save("N", true, true)));
  EXPECT_EQ((std::vector<std::string>{"Plan-N-1.cgm", "Plan-N-2.cgm", "Plan-N-3.cgm"}), Listed(m_CgmNames, m_CgmPaths));
  EXPECT_EQ((std::vector<std::string>{"Plan-N-1.pdf", "Plan-N-2.pdf", "Plan-N-3.pdf"}), Listed(m_PdfNames, m_PdfPaths));
  const std::vector<std::vector<std::string>> Shown = {{"Sheet.1"}, {"Sheet.2"}, {"Back side"}};
  for (int i = 1; i <= 3; i++) {
    EXPECT_EQ(Shown[i - 1], SheetsIn("Plan-N-" + std::to_string(i) + ".cgm")) << i;
    EXPECT_EQ(Shown[i - 1], SheetsIn("Plan-N-" + std::to_string(i) + ".pdf")) << i;
  }
  for (const char* pcCatiaName : {"Plan_Sheet_1.pdf", "Plan_Sheet_2.pdf", "Plan_Back side.pdf"})
    EXPECT_FALSE(std::filesystem::exists(ExMapFile(pcCatiaName))) << pcCatiaName;
  EXPECT_EQ(std::vector<std::string>{"The drawing has several sheets: each sheet is checked in as a file of its own."},
            Boxes());
  // Without a name part the number follows "--".
  ASSERT_EQ("ok", Outcome(Save("", true, false)));
  EXPECT_EQ((std::vector<std::string>{"Plan--1.cgm", "Plan--2.cgm", "Plan--3.cgm"}), Listed(m_CgmNames, m_CgmPaths));
  EXPECT_TRUE(Boxes().empty()) << "no PDF wanted, no prompt";
}

// A conversion that fails lists nothing and leaves no file of an earlier
// update under its name; the warning names the drawing and the format.
TEST_F(UpdateDerived2DTest, AFailedConversionListsNothing) {
  struct Case {
    const char* pcWhat;
    bool bMoreSheets;
    const char* pcStale;
  };
  for (const Case& C : {Case{"one file", false, "Plan-A.pdf"}, Case{"per sheet", true, "Plan-A-2.pdf"}}) {
    SCOPED_TRACE(C.pcWhat);
    if (C.bMoreSheets) ASSERT_NO_FATAL_FAILURE(Sheets({"Sheet.2"}));
    WriteExMapFile(C.pcStale, "the derived file of the last update");
    m_pGlobal->m_InfoList.clear();
    CATDocumentServices::FailNextSave(10);
    ASSERT_EQ("ok", Outcome(Save("A", false, true)));
    CATDocumentServices::ResetTestSwitches();
    EXPECT_EQ(0, m_PdfNames.Size());
    EXPECT_FALSE(std::filesystem::exists(ExMapFile(C.pcStale)));
    EXPECT_EQ(1, InfoListEntriesWith("Plan.CATDrawing"));
  }
}

// Names that would leave the exchange folder are refused before anything is
// written: a sheet's alias, the name part; and the failed checks.
TEST_F(UpdateDerived2DTest, NamesThatAreNoSingleFileNameAreRefused) {
  ASSERT_NO_FATAL_FAILURE(Sheets({"x/../../../escape"}));
  CATListValCATISpecObject_var SheetList;
  ASSERT_EQ(S_OK, CATDftDrawingModel::GetDrawing(*m_pDrawing)->GetSheetList(SheetList));
  EXPECT_EQ("x/../../../escape", CATIAlias_var(SheetList[2])->GetAlias().ConvertToStdString());
  EXPECT_EQ("AssertionFailedERR_1003 CATIsSinglePathComponent(\"Plan_x/__/__/__/escape.pdf\")",
            Outcome(Save("A", true, true)));
  EXPECT_EQ(0, m_CgmNames.Size());
  EXPECT_FALSE(std::filesystem::exists(ExMapFile("Plan-A-1.cgm")));
  EXPECT_EQ("AssertionFailedERR_1003 CATIsSinglePathComponent(\"Plan-../x-1.cgm\")", Outcome(Save("../x", true, false)));

  CATListValCATUnicodeString Names;
  EXPECT_EQ(kdn_test::kAssertionFailed + "pDrwDoc != NULL",
            Outcome(KDNUpdateUtil::SaveDerived2DFilesInExMap(nullptr, "", &Names, &Names, nullptr, nullptr)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pDerivedPdfFilePaths != NULL",
            Outcome(KDNUpdateUtil::SaveDerived2DFilesInExMap(m_pDrawing, "", nullptr, nullptr, &Names, nullptr)));
  CATDocument* pPart = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pPart));
  m_Documents.push_back(pPart);
  EXPECT_NE("ok", Outcome(KDNUpdateUtil::SaveDerived2DFilesInExMap(pPart, "", &Names, &Names, nullptr, nullptr)));
}

}  // namespace
