// The cache-mode property dialog driven as a person drives it: the rows of
// differing reference properties (all selected), OK writing the PDM values
// of the selected rows, Cancel and the close box keeping CATIA's. A command
// handed over runs once after the answer, whatever it was, also when the
// dialog could not be built; a command cancelled meanwhile does not run, and
// one whose dialog goes without an answer ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../KDNUIBase/KDNFormFrameTestSupport.h"
#include "CATDlgMultiList.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmWindow.h"
#include "CATIPrdProperties.h"
#include "KDNCacheModePropertyDialog.h"
#include "KDNCmd.h"
#include "KDNDocUtil.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"

namespace cache_mode_dialog_test {

using kdn_test::Narrow;

// Counts its runs and its end.
class CountingCmd : public KDNCmd {
 public:
  CountingCmd(int* piRuns, bool* pbEnded)
      : KDNCmd("TSTCountingCmd", FALSE, FALSE, FALSE, TRUE), m_piRuns(piRuns), m_pbEnded(pbEnded) {}
  ~CountingCmd() override { *m_pbEnded = true; }
  HRESULT Execute() override {
    ++*m_piRuns;
    return S_OK;
  }

 private:
  int* m_piRuns;
  bool* m_pbEnded;
};

class CacheModeDialogTest : public kdn_formframe_test::FormFrameTest {
 protected:
  void SetUp() override {
    kdn_formframe_test::FormFrameTest::SetUp();
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(S_OK, CATDocumentServices::New("CATProduct", m_pDocuments[i]));
      ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*m_pDocuments[i], &m_spProducts[i]));
    }
  }
  void TearDown() override {
    if (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("KDNCacheModePropertyDialog"))
      pLive->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    for (CATDocument* pDocument : m_pDocuments)
      if (pDocument) CATDocumentServices::Remove(*pDocument);
    kdn_formframe_test::FormFrameTest::TearDown();
  }
  // Both products start with CATIA's values; the rows offer PDM's: two
  // properties of the first product, the nomenclature and the part number
  // of the second, a key the dialog does not know, then the revision of the
  // first and the reference description of the second.
  void Reset() {
    for (int i = 0; i < 2; ++i) {
      CATIPrdProperties_var spProperties(m_spProducts[i]);
      spProperties->SetNomenclature(("cat-" + std::to_string(i + 1)).c_str());
      spProperties->SetDefinition("cat-def");
      spProperties->SetRevision("cat-rev");
      spProperties->SetDescriptionRef("cat-desc");
    }
  }
  KDNCacheModePropertyDialog* Open(KDNCmd* pCmd, bool bMismatch = false) {
    Reset();
    CATListValCATUnicodeString Names, Current, Pdm;
    CATListValCATBaseUnknown_var Products;
    const struct {
      int product;
      const char* key;
      const char* current;
      const char* pdm;
    } rows[] = {{0, "NOMENCLATURE", "cat-1", "pdm-1"},
                {0, "DEFINITION", "cat-def", "pdm-def"},
                {1, "NOMENCLATURE", "cat-2", "pdm-2"},
                {1, "PARTNUMBER", "", "PDM-PN"},
                {1, "COLOUR", "red", "blue"},
                {0, "REVISION", "cat-rev", "pdm-rev"},
                {1, "DESCRIPTIONREFERENCE", "cat-desc", "pdm-desc"}};
    for (const auto& row : rows) {
      Names.Append(row.key);
      Current.Append(row.current);
      Pdm.Append(row.pdm);
      Products.Append(CATBaseUnknown_var(m_spProducts[row.product]));
    }
    if (bMismatch) Pdm.RemovePosition(1);
    KDNCacheModePropertyDialog* pDialog = new KDNCacheModePropertyDialog(Names, Current, Pdm, Products, pCmd);
    pDialog->Build();
    if (!pDialog->IsBeingDestroyed()) pDialog->SetVisibility(CATDlgShow);
    return pDialog;
  }
  // "nomenclature,definition,revision" of the first product,
  // "nomenclature,part number,reference description" of the second.
  std::string Catia() const {
    CATUnicodeString usN1, usD1, usR1, usN2, usDesc2;
    CATIPrdProperties_var(m_spProducts[0])->GetNomenclature(usN1);
    CATIPrdProperties_var(m_spProducts[0])->GetDefinition(usD1);
    CATIPrdProperties_var(m_spProducts[0])->GetRevision(usR1);
    CATIPrdProperties_var(m_spProducts[1])->GetNomenclature(usN2);
    CATIPrdProperties_var(m_spProducts[1])->GetDescriptionRef(usDesc2);
    return Narrow(usN1) + "," + Narrow(usD1) + "," + Narrow(usR1) + "|" + Narrow(usN2) + "," +
           Narrow(m_spProducts[1]->GetPartNumber()) + "," + Narrow(usDesc2);
  }
  static CATDlgMultiList* List(KDNCacheModePropertyDialog* pDialog) {
    return dynamic_cast<CATDlgMultiList*>(CATDlgWidgetDriver::FindWidget(pDialog, "PropertyMultiList"));
  }
  static void RunLoop() { CATApplication::MainApplication()->RunUntilIdle(); }

  CATDocument* m_pDocuments[2] = {nullptr, nullptr};
  CATIProduct_var m_spProducts[2];
};

TEST_F(CacheModeDialogTest, TheRowsShowTheDifferencesAllSelected) {
  KDNCacheModePropertyDialog* pDialog = Open(nullptr);
  CATDlgMultiList* pList = List(pDialog);
  ASSERT_NE(nullptr, pList);
  EXPECT_EQ(4, pList->GetColumnCount());
  EXPECT_EQ(7, pList->GetLineCount());
  EXPECT_EQ(7, pList->GetSelectCount());
  CATUnicodeString usPartNumber, usProperty, usCurrent, usPdm;
  pList->GetColumnItem(0, usPartNumber, 3);
  pList->GetColumnItem(1, usProperty, 3);
  pList->GetColumnItem(2, usCurrent, 2);
  pList->GetColumnItem(3, usPdm, 2);
  EXPECT_EQ(Narrow(m_spProducts[1]->GetPartNumber()), Narrow(usPartNumber));
  EXPECT_EQ("Part number", Narrow(usProperty));
  EXPECT_EQ("cat-2", Narrow(usCurrent));
  EXPECT_EQ("pdm-2", Narrow(usPdm));
  pList->GetColumnItem(1, usProperty, 4);
  EXPECT_EQ("", Narrow(usProperty)) << "a key the dialog does not know has no name";
  EXPECT_TRUE(pDialog->HasButton("OK"));
  EXPECT_TRUE(pDialog->HasButton("Cancel"));
}

// The answers: what CATIA holds afterwards, the PDM windows refreshed after
// OK only, and the command run once.
TEST_F(CacheModeDialogTest, EveryAnswerRunsTheCommandOnce) {
  const std::string PartNumber = Narrow(m_spProducts[1]->GetPartNumber());
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  CATFrmWindow* pPdmWindow = nullptr;
  ASSERT_EQ(S_OK, KDNDocUtil::CreateNewKdnDocument(nullptr, nullptr, &pPdmWindow));
  ASSERT_NE(nullptr, pPdmWindow);
  const struct {
    const char* name;
    const char* button;
    std::vector<int> rows;  // the selection before the answer; {-1}: as built
    std::string catia;
  } rows[] = {
      {"OK with every row", "OK", {-1}, "pdm-1,pdm-def,pdm-rev|pdm-2," + PartNumber + ",pdm-desc"},
      {"OK with the definition deselected", "OK", {0, 2, 3, 4, 5, 6},
       "pdm-1,cat-def,pdm-rev|pdm-2," + PartNumber + ",pdm-desc"},
      {"OK with the revision and the description only", "OK", {5, 6},
       "cat-1,cat-def,pdm-rev|cat-2," + PartNumber + ",pdm-desc"},
      {"OK with no row", "OK", {}, "cat-1,cat-def,cat-rev|cat-2," + PartNumber + ",cat-desc"},
      {"Cancel", "Cancel", {-1}, "cat-1,cat-def,cat-rev|cat-2," + PartNumber + ",cat-desc"},
      {"close box", "WindowClose", {-1}, "cat-1,cat-def,cat-rev|cat-2," + PartNumber + ",cat-desc"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    int iRuns = 0;
    bool bEnded = false;
    CountingCmd* pCmd = new CountingCmd(&iRuns, &bEnded);
    KDNCacheModePropertyDialog* pDialog = Open(pCmd);
    pPdmWindow->SetBaseName("stale");
    if (row.rows != std::vector<int>{-1})
      ASSERT_EQ(S_OK, CATDlgWidgetDriver::SelectRows(List(pDialog), row.rows)) << CATDlgWidgetDriver::LastError();
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, row.button)) << CATDlgWidgetDriver::LastError();
    EXPECT_EQ(row.catia, Catia());
    EXPECT_EQ(std::string(row.button) == "OK", pPdmWindow->GetBaseName() != "stale") << "the PDM window refreshed";
    EXPECT_EQ(1, iRuns);
    // A second close before the dialog is gone runs nothing again.
    pDialog->KeepCatiaPropertyValues(nullptr, nullptr, nullptr);
    EXPECT_EQ(1, iRuns);
    if (std::string(row.button) == "OK") {
      // A second OK before the dialog is gone writes the selected PDM values
      // and refreshes the PDM windows again, and runs nothing again either.
      pPdmWindow->SetBaseName("stale");
      pDialog->SetPdmPropertyValues(nullptr, nullptr, nullptr);
      EXPECT_EQ(1, iRuns);
      EXPECT_TRUE(pPdmWindow->GetBaseName() != "stale") << "the PDM window refreshed by a second OK";
      EXPECT_EQ(row.catia, Catia());
    }
    RunLoop();
    EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCacheModePropertyDialog"));
    EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
    // The command was not the dialog's: it ends itself, as after its own
    // activation.
    ASSERT_FALSE(bEnded);
    pCmd->RequestDelayedDestruction();
    RunLoop();
    EXPECT_TRUE(bEnded);
  }
}

// A dialog that cannot be built says why, ends, and still runs its command;
// a command that ended meanwhile is not run; a dialog that goes without an
// answer ends its command.
TEST_F(CacheModeDialogTest, TheCommandIsNeverLeftWaiting) {
  int iRuns = 0;
  bool bEnded = false;
  CountingCmd* pCmd = new CountingCmd(&iRuns, &bEnded);
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  KDNCacheModePropertyDialog* pDialog = Open(pCmd, true);
  KDNGlobVarsUtil::SetPromptInternalErrors(FALSE);
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  EXPECT_EQ(1u, CATDlgNotifyDriver::TakeShownBoxes().size()) << "the lists of different lengths";
  EXPECT_EQ(1, iRuns);
  pCmd->RequestDelayedDestruction();
  RunLoop();
  EXPECT_TRUE(bEnded);

  iRuns = 0;
  bEnded = false;
  pCmd = new CountingCmd(&iRuns, &bEnded);
  pDialog = Open(pCmd);
  pCmd->RequestDelayedDestruction();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK"));
  EXPECT_EQ(0, iRuns) << "a cancelled command ran";
  RunLoop();
  EXPECT_TRUE(bEnded);

  // A request started while the user was choosing refuses the command as
  // its activation would have, and the command ends.
  bEnded = false;
  pCmd = new CountingCmd(&iRuns, &bEnded);
  pDialog = Open(pCmd);
  KDNGVFakeAsyncRequest* pRequest = KDNGVFakeAsyncRequest::New();
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(pRequest), "test");
  pRequest->Release();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "Cancel"));
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "test");
  EXPECT_EQ(0, iRuns);
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Boxes.size());
  EXPECT_EQ("Information 1290", Narrow(Boxes[0].title));
  RunLoop();
  EXPECT_TRUE(bEnded);

  bEnded = false;
  pDialog = Open(new CountingCmd(&iRuns, &bEnded));
  pDialog->RequestDelayedDestruction();
  RunLoop();
  EXPECT_EQ(0, iRuns);
  EXPECT_TRUE(bEnded) << "the command waits for ever";
}

}  // namespace cache_mode_dialog_test
