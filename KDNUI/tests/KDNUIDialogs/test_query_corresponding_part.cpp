// The query dialog that a synchronisation's attribute dialog opens to find
// the corresponding part of its node (the attribute dialog's "Query ..."
// entry): it offers the part classes the node's file may belong to, hands
// the chosen part back to the attribute dialog, and on Cancel the default
// corresponding part.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "CATDlgFrame.h"
#include "CATDlgMultiList.h"
#include "CATDlgNotifyDriver.h"
#include "KDNDialogElements.h"
#include "KDNQueryDialog.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToPdmDialogTestFixture.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNSystemUtil.h"

namespace {

// The dialog that stands for the node once the loop has run: the live one.
KDNSyncToPdmAttrsDialog* StandingDialog() {
  CATApplication::MainApplication()->RunUntilIdle();
  return dynamic_cast<KDNSyncToPdmAttrsDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
}

// Of the part classes only the first may be queried for; a class with
// sub-parts may be queried for too, but a CATPart's part has none.
class QueryForPartTest : public SyncChoiceTest {
 protected:
  std::string MoreSchema() const override {
    std::string Xml = SyncChoiceTest::MoreSchema();
    const std::string Part = "<object name=\"SyncPart\" displayName=\"SyncPart\" icon=\"I_Kdn\"><action name=\"Create\"/>";
    Xml.replace(Xml.find(Part), Part.size(), Part + "<action name=\"Query\"/>");
    return Xml;
  }
  void TearDown() override {
    while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("KDNQueryDialog")) pLive->RequestDelayedDestruction();
    CATDlgNotifyDriver::TakeShownBoxes();
    SyncChoiceTest::TearDown();
  }
  // The attribute dialog's query for one part, as its "Query ..." entry
  // opens it.
  KDNQueryDialog* QueryFor(KDNSyncToPdmAttrsDialog* pDialog) {
    EXPECT_EQ("ok", kdn_test::Outcome(pDialog->QueryForSinglePart()));
    return dynamic_cast<KDNQueryDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNQueryDialog"));
  }
  // The result list of the query dialog once the server answered with the
  // parts given as (key, number) pairs of the class SyncPart.
  CATDlgMultiList* ResultsOf(KDNQueryDialog* pQuery, const std::vector<std::pair<std::string, std::string>>& Parts) {
    std::string Xml = "<response><function>";
    for (const auto& Part : Parts)
      Xml += kdn_response_xml::ObjectXml(Part.first, "SyncPart", kdn_response_xml::AttrXml("sy_number", Part.second));
    Xml += "</function></response>";
    EXPECT_EQ(S_OK, pQuery->UpdateWithQueryResponse(kdn_test::ParseDocument(Xml.c_str()), FALSE));
    CATDlgMultiList* pList = dynamic_cast<CATDlgMultiList*>(
        pQuery->GetVisibleDialogElements()->m__ResultFrame->GetChildFromChildNumber(1));
    if (pList) EXPECT_EQ(pList->GetLineCount(), static_cast<int>(Parts.size()));
    return pList;
  }
};

}  // namespace

// The classes offered are the part classes of the leaf's file class that
// have the action "Query", not every part class of the schema.
TEST_F(QueryForPartTest, OnlyThePartClassesOfTheFileClassAreOffered) {
  KDNSyncToPdmAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  KDNQueryDialog* pQuery = QueryFor(pDialog);
  ASSERT_NE(pQuery, nullptr);
  CATListValCATUnicodeString Expected;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetPartClassNamesForFileClass("SyncCad", &Expected, "Query"));
  ASSERT_EQ(Expected.Size(), 1);
  EXPECT_EQ(pQuery->GetQueryClassNames().Size(), 1);
  EXPECT_EQ(pQuery->GetQueryClassNames()[1].ConvertToStdString(), "SyncPart");
  CATListValCATUnicodeString AllParts;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetPartClassNames(&AllParts, nullptr, nullptr));
  EXPECT_GT(AllParts.Size(), 1);
}

// Cancel hands the attribute dialog the first entry of its corresponding-
// part choice: in a synchronisation that choice is made (here "no part",
// which replaces the dialog by one without part form).
TEST_F(QueryForPartTest, CancelHandsBackTheDefaultCorrespondingPart) {
  KDNSchemaDataSource* pDataSource = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetDataSourcePtr("CpActions", &pDataSource));
  m_spCtx->SetCorrespondingPartDataSourcePtr(pDataSource);
  KDNSyncToPdmAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  CATDlgCombo* pCombo = Combo(pDialog);
  ASSERT_NE(pCombo, nullptr);
  // The user had picked the query entry.
  pDialog->SetCorrespondingPartSelectedIndex("test", 3);
  KDNQueryDialog* pQuery = QueryFor(pDialog);
  ASSERT_NE(pQuery, nullptr);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pQuery, "Cancel")) << CATDlgWidgetDriver::LastError();
  EXPECT_EQ(pQuery->GetVisibility(), CATDlgHide);
  EXPECT_EQ(pCombo->GetSelect(), 0);
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  KDNSyncToPdmAttrsDialog* pStanding = StandingDialog();
  ASSERT_NE(pStanding, nullptr);
  EXPECT_EQ(pStanding->GetFormAttrListContPart(), nullptr);
  m_spCtx->SetCorrespondingPartDataSourcePtr(nullptr);
}

// A double click on the one result line hands its part back: the attribute
// dialog is replaced by one filled from the part, while the update context
// tells it that it fills itself from an existing object; the query dialog
// closes.
TEST_F(QueryForPartTest, TheChosenPartGoesBackToTheAttributeDialog) {
  ASSERT_EQ(S_OK, m_pMain->SetCorrespondingPartPdmClassName("SyncPart"));
  KDNSyncToPdmAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  KDNQueryDialog* pQuery = QueryFor(pDialog);
  ASSERT_NE(pQuery, nullptr);
  CATDlgMultiList* pList = ResultsOf(pQuery, {{"PQ", "Q-1"}});
  ASSERT_NE(pList, nullptr);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Activate(pList, 0)) << CATDlgWidgetDriver::LastError();
  EXPECT_TRUE(pQuery->IsBeingDestroyed());
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  KDNSyncToPdmAttrsDialog* pStanding = StandingDialog();
  ASSERT_NE(pStanding, nullptr);
  ASSERT_TRUE(!!pStanding->GetPartPdmNode());
  EXPECT_EQ(pStanding->GetPartPdmNode()->GetPdmKey().ConvertToStdString(), "PQ");
  // The switch is off again once the dialog has filled itself.
  CATUnicodeString usFilling;
  ASSERT_EQ(S_OK, m_spCtx->GetAttr("DynDlg-UpdateWithExistingPdmObj", &usFilling));
  EXPECT_EQ(usFilling.ConvertToStdString(), "false");
}

// The dialog's "Open in new PDM window" button hands back the selected part:
// with no line selected every line counts, and two lines are refused with
// the request for one object (the dialogs stay as they are); one selected
// line goes back to the attribute dialog, and the query dialog closes.
class QueryForPartWithButtonTest : public QueryForPartTest {
 protected:
  std::string MoreSchema() const override {
    return QueryForPartTest::MoreSchema() +
           "<queryDialogActions><action name=\"OpenInNewPdmWindow\"/></queryDialogActions>";
  }
};

TEST_F(QueryForPartWithButtonTest, OnlyOneChosenPartGoesBack) {
  ASSERT_EQ(S_OK, m_pMain->SetCorrespondingPartPdmClassName("SyncPart"));
  KDNSyncToPdmAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  KDNQueryDialog* pQuery = QueryFor(pDialog);
  ASSERT_NE(pQuery, nullptr);
  CATDlgMultiList* pList = ResultsOf(pQuery, {{"PA", "A-1"}, {"PB", "B-1"}});
  ASSERT_NE(pList, nullptr);
  CATDialog* pButton = CATDlgWidgetDriver::FindWidget(pQuery, "KDNMainFrame/ButtonFrame/OpenInNewPdmWindowButton");
  ASSERT_NE(pButton, nullptr) << CATDlgWidgetDriver::Dump(pQuery);
  CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pButton)) << CATDlgWidgetDriver::LastError();
  std::vector<std::string> Texts;
  for (const auto& Box : CATDlgNotifyDriver::TakeShownBoxes()) Texts.push_back(Box.text.ConvertToStdString());
  EXPECT_EQ(Texts, std::vector<std::string>({"Please select exactly one object."}));
  EXPECT_FALSE(pQuery->IsBeingDestroyed());
  EXPECT_FALSE(pDialog->IsBeingDestroyed());

  int iLine = 1;
  pList->SetSelect(&iLine, 1, 0);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pButton)) << CATDlgWidgetDriver::LastError();
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
  EXPECT_TRUE(pQuery->IsBeingDestroyed());
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  KDNSyncToPdmAttrsDialog* pStanding = StandingDialog();
  ASSERT_NE(pStanding, nullptr);
  ASSERT_TRUE(!!pStanding->GetPartPdmNode());
  const std::string Key = pStanding->GetPartPdmNode()->GetPdmKey().ConvertToStdString();
  EXPECT_TRUE(Key == "PA" || Key == "PB") << Key;
}

// While it looks for a corresponding part the dialog's result list takes one
// line only, its "replace existing" box and its external program do nothing,
// and its lines have a context menu only where the site allows context
// actions during an update.
class QueryForPartControlsTest : public QueryForPartTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Counts the programs started, none of which runs outside the test.
  class CountingProgram : public KDNSystemUtil::InProcessProgram {
   public:
    unsigned long Run(const std::vector<std::string>&, const std::atomic<bool>&) override {
      ++m_iRuns;
      return 0;
    }
    std::atomic<int> m_iRuns{0};
  };
  void TearDown() override {
    KDNSystemCallTestAccess::Install(nullptr);
    QueryForPartTest::TearDown();
  }
  std::string MoreSchema() const override {
    return QueryForPartTest::MoreSchema() +
           "<queryDialogActions><action name=\"ReplaceExisting\"/><action name=\"ExecuteExternal\"/>"
           "</queryDialogActions><queryDialogContextActionsDuringUpdate value=\"" +
           (GetParam() ? "true" : "false") + "\"/>";
  }
};

TEST_P(QueryForPartControlsTest, TheListTakesOneLineAndTheSearchControlsStayStill) {
  KDNSyncToPdmAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  KDNQueryDialog* pQuery = QueryFor(pDialog);
  ASSERT_NE(pQuery, nullptr);
  CATDlgMultiList* pList = ResultsOf(pQuery, {{"PA", "A-1"}});
  ASSERT_NE(pList, nullptr);
  EXPECT_EQ(static_cast<unsigned long long>(pList->GetStyle()), 0x80000ULL);
  EXPECT_EQ(pQuery->GetVisibleDialogElements()->m__pContextMenu != nullptr, GetParam());

  CATDialog* pReplace = CATDlgWidgetDriver::FindWidget(pQuery, "KDNMainFrame/ButtonFrame/ReplaceExistingCheckButton");
  ASSERT_NE(pReplace, nullptr) << CATDlgWidgetDriver::Dump(pQuery);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pReplace, false)) << CATDlgWidgetDriver::LastError();
  EXPECT_TRUE(pQuery->GetReplaceExisting());

  CATDialog* pExternal = CATDlgWidgetDriver::FindWidget(pQuery, "KDNMainFrame/ButtonFrame/ExecuteExternalButton");
  ASSERT_NE(pExternal, nullptr) << CATDlgWidgetDriver::Dump(pQuery);
  CountingProgram Program;
  KDNSystemCallTestAccess::Install(&Program);
  CATDlgNotifyDriver::TakeShownBoxes();
  (void)CATDlgWidgetDriver::Press(pExternal);
  KDNSystemCallTestAccess::WaitForRuns();
  KDNSystemCallTestAccess::Install(nullptr);
  EXPECT_EQ(Program.m_iRuns.load(), 0);
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
  EXPECT_FALSE(pQuery->IsBeingDestroyed());
  EXPECT_FALSE(pDialog->IsBeingDestroyed());
}

INSTANTIATE_TEST_SUITE_P(ContextActionsDuringUpdate, QueryForPartControlsTest, ::testing::Bool());

// A query for the corresponding part asks the server for BOM parts only when
// the site names its filter method and the synchronisation works in the BOM
// part structure.
TEST_F(QueryForPartTest, AQueryForTheCorrespondingPartOfABomStructureAsksForBomPartsOnly) {
  struct Row {
    const char* name;
    const char* method;  // "CustomMethod_FilterQueryForBomParts"
    bool bom;            // the synchronisation's structure
    bool filtered;
  } Rows[] = {
      {"BOM structure, filter named", "FilterBomParts", true, true},
      {"no BOM structure", "FilterBomParts", false, false},
      {"no filter named", "", true, false},
  };
  m_pPeer->SetResponse("Query", "<response><function>" +
                                    kdn_response_xml::ObjectXml("PQ", "SyncPart",
                                                                kdn_response_xml::AttrXml("sy_number", "Q-1")) +
                                    "</function></response>");
  KDNSynchronizePartState* pOwnState = m_pMgr->m_pState;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    Session({{"CATPartType", "SyncCad"}, {"CustomMethod_FilterQueryForBomParts", r.method}});
    KDNSynchronizePartState BomState(m_spCtx, TRUE);
    m_pMgr->m_pState = r.bom ? &BomState : pOwnState;
    KDNSyncToPdmAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
    KDNQueryDialog* pQuery = QueryFor(pDialog);
    ASSERT_NE(pQuery, nullptr);
    ASSERT_EQ(S_OK, Set(pQuery, "sy_number", "Q*")) << CATDlgWidgetDriver::LastError();
    const size_t iCallsBefore = m_pPeer->Journal().size();
    ASSERT_EQ(S_OK, pQuery->FireNotification("OK"));
    CATApplication::MainApplication()->RunUntilIdle();
    const std::vector<KDNPdmPeerJournalEntry> Journal = m_pPeer->Journal();
    int iQueries = 0;
    bool bFiltered = false;
    for (size_t i = iCallsBefore; i < Journal.size(); i++) {
      if (Journal[i].action != "Query") continue;
      iQueries++;
      for (const KDNPdmPeerJournalEntry::Request& Request : Journal[i].requests)
        if (Request.text.find("queryForBomPart=1") != std::string::npos) bFiltered = true;
    }
    std::string Dbg;
    for (size_t i = iCallsBefore; i < Journal.size(); i++) Dbg += Journal[i].action + ";";
    for (const auto& Box : CATDlgNotifyDriver::TakeShownBoxes()) Dbg += " box:" + Box.text.ConvertToStdString();
    EXPECT_EQ(iQueries, 1) << Dbg;
    std::string Texts;
    for (size_t i = iCallsBefore; i < Journal.size(); i++)
      for (const auto& Request : Journal[i].requests) Texts += Request.text;
    EXPECT_EQ(r.filtered, bFiltered) << Texts;
    m_pMgr->m_pState = pOwnState;
    while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("KDNQueryDialog")) pLive->RequestDelayedDestruction();
    while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"))
      pLive->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    CATDlgNotifyDriver::TakeShownBoxes();
  }
}
