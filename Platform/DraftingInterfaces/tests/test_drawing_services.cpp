// The drawing of drawing documents, their drafting services and the
// knowledge services of their root container.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CATCkeGlobalFunctions.h"
#include "CATDftDrawingModel.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATICkeParmFactory.h"
#include "CATIDftDocumentServices.h"
#include "CATIDftDrawing.h"
#include "CATIParmPublisher.h"
#include "CATISheet.h"
#include "CATListValCATISpecObject_var.h"
#include "CATSession.h"
#include "CATSettingRepository.h"
// (the platform tests' shared helpers)
#include "../../System/tests/support/CATSystemTestSupport.h"

namespace dft_test {

class DrawingServices : public ::testing::Test {
 protected:
  void TearDown() override { Delete_Session("test"); }
  CATDocument* NewDocument(const char* iType) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(CATDocumentServices::New(iType, pDocument), S_OK);
    return pDocument;
  }
};

TEST_F(DrawingServices, OnlyDrawingDocumentsGiveADrawingWhoseParametersTheRootContainerShares) {
  CATDocument* pDrawing = NewDocument("Drawing");
  CATDocument* pPart = NewDocument("Part");
  for (CATDocument* pDocument : {pDrawing, pPart}) {
    CATIDftDocumentServices* pServices = nullptr;
    ASSERT_EQ(S_OK, pDocument->QueryInterface(IID_CATIDftDocumentServices, reinterpret_cast<void**>(&pServices)));
    CATIDrawing* pIDrawing = nullptr;
    const HRESULT hr = pServices->GetDrawing(IID_CATIDrawing, reinterpret_cast<void**>(&pIDrawing));
    pServices->Release();
    if (pDocument == pDrawing) {
      ASSERT_EQ(S_OK, hr);
      EXPECT_EQ(1, pIDrawing->GetSheetCount());
      pIDrawing->Release();
    } else {
      EXPECT_EQ(E_FAIL, hr);
      EXPECT_EQ(nullptr, pIDrawing);
    }
  }
  // A parameter made by the root container's factory and put into the root
  // container's parameter set is a parameter of the drawing.
  CATICkeParmFactory_var spFactory(pDrawing->GetRootContainer());
  ASSERT_TRUE(!!spFactory);
  EXPECT_FALSE(!!spFactory->CreateString("", "x"));
  const CATICkeParm_var spParm = spFactory->CreateString("Title", "t");
  ASSERT_EQ(S_OK, CATCkeGlobalFunctions::GetFunctionFactory()->AddToParameterSet(
                      spParm, CATIParmPublisher_var(pDrawing->GetRootContainer())));
  ASSERT_EQ(S_OK, CATDftDrawingModel::AddParameter(*pDrawing, "Scale", "Real", "2"));
  CATListValCATISpecObject_var Parameters;
  CATIParmPublisher_var(CATDftDrawingModel::GetDrawing(*pDrawing))->GetAllChildren("CATICkeParm", Parameters);
  ASSERT_EQ(2, Parameters.Size());
  EXPECT_EQ("Title", Parameters[1]->GetName().ConvertToStdString());
  EXPECT_FALSE(!!CATDftDrawingModel::GetDrawing(*pPart));
}

// The sheets of a drawing: one current "Sheet.1" at first, more added after
// it under names of their own; the current sheet is one of the drawing's.
TEST_F(DrawingServices, ADrawingHasSheetsOfWhichOneIsCurrent) {
  CATDocument* pDrawing = NewDocument("Drawing");
  CATDocument* pOther = NewDocument("Drawing");
  CATIDrawing_var spDrawing = CATDftDrawingModel::GetDrawing(*pDrawing);
  ASSERT_TRUE(!!spDrawing);
  CATListValCATISpecObject_var Sheets;
  ASSERT_EQ(S_OK, spDrawing->GetSheetList(Sheets));
  ASSERT_EQ(1, Sheets.Size());
  EXPECT_EQ("Sheet.1", Sheets[1]->GetName().ConvertToStdString());
  EXPECT_TRUE(CATISheet_var(Sheets[1])->IsCurrent());
  EXPECT_EQ(S_OK, CATDftDrawingModel::AddSheet(*pDrawing, "Sheet.2"));
  EXPECT_EQ(S_OK, CATDftDrawingModel::AddSheet(*pDrawing, "Detail"));
  for (const char* pcRefused : {"", "Sheet.2"}) EXPECT_EQ(E_INVALIDARG, CATDftDrawingModel::AddSheet(*pDrawing, pcRefused));
  EXPECT_EQ(E_FAIL, CATDftDrawingModel::AddSheet(*NewDocument("Part"), "Sheet.9"));
  ASSERT_EQ(S_OK, spDrawing->GetSheetList(Sheets));
  ASSERT_EQ(3, Sheets.Size());
  EXPECT_EQ(3, spDrawing->GetSheetCount());
  EXPECT_EQ("Detail", Sheets[3]->GetName().ConvertToStdString());
  EXPECT_EQ(S_OK, spDrawing->SetCurrentSheet(CATISheet_var(Sheets[3])));
  EXPECT_EQ("Detail", CATISpecObject_var(spDrawing->GetCurrentSheet())->GetName().ConvertToStdString());
  // The drafting services' view of the same drawing: its active sheet is the
  // current one.
  CATIDftDocumentServices_var spServices(pDrawing);
  ASSERT_TRUE(!!spServices);
  CATIDftDrawing* pIDftDrawing = nullptr;
  ASSERT_EQ(S_OK, spServices->GetDrawing(IID_CATIDftDrawing, reinterpret_cast<void**>(&pIDftDrawing)));
  ASSERT_NE(nullptr, pIDftDrawing);
  EXPECT_EQ(E_POINTER, pIDftDrawing->GetActiveSheet(nullptr));
  CATISheet* pIActiveSheet = nullptr;
  ASSERT_EQ(S_OK, pIDftDrawing->GetActiveSheet(&pIActiveSheet));
  ASSERT_NE(nullptr, pIActiveSheet);
  EXPECT_EQ("Detail", CATISpecObject_var(pIActiveSheet)->GetName().ConvertToStdString());
  pIActiveSheet->Release();
  pIDftDrawing->Release();
  EXPECT_FALSE(CATISheet_var(Sheets[1])->IsCurrent());
  CATListValCATISpecObject_var OtherSheets;
  ASSERT_EQ(S_OK, CATDftDrawingModel::GetDrawing(*pOther)->GetSheetList(OtherSheets));
  EXPECT_EQ(E_INVALIDARG, spDrawing->SetCurrentSheet(CATISheet_var(OtherSheets[1])));
  EXPECT_EQ(E_INVALIDARG, spDrawing->SetCurrentSheet(CATISheet_var()));
  EXPECT_TRUE(CATISheet_var(Sheets[3])->IsCurrent());
}

// Exports of a drawing: a CGM shows the current sheet; a PDF of several
// sheets is one file per sheet named after the sheet, unless the publishing
// settings ask for one file; the saved drawing keeps its own name.
class DrawingExports : public DrawingServices {
 protected:
  void SetUp() override {
    char Template[] = "/tmp/dft-test-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(Template));
    m_Folder = Template;
    m_pSettings = std::make_unique<cat_test::ScopedEnv>("CATUserSettingPath", m_Folder + "/settings");
  }
  void TearDown() override {
    m_pSettings.reset();
    DrawingServices::TearDown();
    std::error_code Ignored;
    std::filesystem::remove_all(m_Folder, Ignored);
  }
  // The "sheet" records of a written file, "<none>" when there is no file.
  static std::vector<std::string> SheetsIn(const std::string& iPath) {
    std::ifstream In(iPath);
    if (!In) return {"<none>"};
    std::vector<std::string> Out;
    std::string Line;
    while (std::getline(In, Line))
      if (Line.rfind("sheet\t", 0) == 0) Out.push_back(Line.substr(6));
    return Out;
  }
  std::string m_Folder;
  std::unique_ptr<cat_test::ScopedEnv> m_pSettings;
};

TEST_F(DrawingExports, APdfOfSeveralSheetsIsOneFilePerSheetUnlessTheSettingsSayOneFile) {
  CATDocument* pDrawing = NewDocument("Drawing");
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, (m_Folder + "/Plan.CATDrawing").c_str()));
  // One sheet: the asked file.
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, (m_Folder + "/One.pdf").c_str(), "pdf"));
  EXPECT_EQ(std::vector<std::string>{"Sheet.1"}, SheetsIn(m_Folder + "/One.pdf"));
  ASSERT_EQ(S_OK, CATDftDrawingModel::AddSheet(*pDrawing, "Sheet.2"));
  ASSERT_EQ(S_OK, CATDftDrawingModel::AddSheet(*pDrawing, "Back side"));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, (m_Folder + "/Plan.pdf").c_str(), "pdf"));
  EXPECT_EQ(std::vector<std::string>{"<none>"}, SheetsIn(m_Folder + "/Plan.pdf"));
  EXPECT_EQ(std::vector<std::string>{"Sheet.1"}, SheetsIn(m_Folder + "/Plan_Sheet_1.pdf"));
  EXPECT_EQ(std::vector<std::string>{"Sheet.2"}, SheetsIn(m_Folder + "/Plan_Sheet_2.pdf"));
  EXPECT_EQ(std::vector<std::string>{"Back side"}, SheetsIn(m_Folder + "/Plan_Back side.pdf"));
  // A CGM shows the current sheet.
  CATListValCATISpecObject_var Sheets;
  ASSERT_EQ(S_OK, CATDftDrawingModel::GetDrawing(*pDrawing)->GetSheetList(Sheets));
  ASSERT_EQ(S_OK, CATDftDrawingModel::GetDrawing(*pDrawing)->SetCurrentSheet(CATISheet_var(Sheets[2])));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, (m_Folder + "/Plan.cgm").c_str(), "cgm"));
  EXPECT_EQ(std::vector<std::string>{"Sheet.2"}, SheetsIn(m_Folder + "/Plan.cgm"));
  // All sheets in one file; any other value of the setting keeps them apart.
  CATSettingRepository* pPublish = CATSettingRepository::GetRepository("Publish");
  ASSERT_NE(nullptr, pPublish);
  short Two = 2;
  ASSERT_EQ(1, pPublish->WriteSetting("SaveInOneFile", &Two, 1, 0));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, (m_Folder + "/Apart.pdf").c_str(), "pdf"));
  EXPECT_EQ(std::vector<std::string>{"Sheet.2"}, SheetsIn(m_Folder + "/Apart_Sheet_2.pdf"));
  short One = 1;
  ASSERT_EQ(1, pPublish->WriteSetting("SaveInOneFile", &One, 1, 0));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, (m_Folder + "/All.pdf").c_str(), "pdf"));
  EXPECT_EQ((std::vector<std::string>{"Sheet.1", "Sheet.2", "Back side"}), SheetsIn(m_Folder + "/All.pdf"));
  EXPECT_EQ(std::vector<std::string>{"<none>"}, SheetsIn(m_Folder + "/All_Sheet_1.pdf"));
  EXPECT_EQ((m_Folder + "/Plan.CATDrawing"), pDrawing->StorageName().ConvertToStdString());
}

}  // namespace dft_test
