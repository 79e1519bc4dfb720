// The update-PDM command's checks of the session's files: every further
// CATPart or CATProduct document of a file name known to the load registry is
// reported, whatever its part number; the user sees the names and the update
// stops. Names differing in letter case, files unknown to the registry and a
// schema without the setting report nothing. A drawing window whose PDM
// object may not be edited asks whether to update it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATDlgNotifyDriver.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNUpdatePdmMgrTestBase.h"
#include "KDNLoadRegistryTestSupport.h"
#include "KDNUpdatePdmCmd.h"
#include "KDNUpdatePdmCmdTestAccess.h"
#include "KDNUpdatePdmData.h"
#include "KDNUpdateUtilTestFixture.h"

namespace {

// The run: counts its Execute calls.
class UpdChkTestRun : public KDNUpdatePdmMgrTestBase {
  CATDeclareClass;

 public:
  HRESULT Execute() override {
    m_iExecutes++;
    return S_OK;
  }
  int m_iExecutes = 0;
};

CATImplementClass(UpdChkTestRun, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIUpdatePdmMgr, UpdChkTestRun);

class UpdateCmdChecks : public KDNUpdateUtilPeerTest {
 protected:
  std::string Settings() const override { return Setting("CheckForRepeatedlyOccurringFilenames", "true"); }
  void TearDown() override {
    if (m_pCmd) m_pCmd->RequestDelayedDestruction();
    CATDlgNotifyDriver::Reset();
    KDNUpdateUtilPeerTest::TearDown();
  }
  // A part saved as FOLDER/NAME in the exchange folder with the part number;
  // its file name linked in the load registry to the file object of the key
  // ("" for none), as a load of files with independent names links it.
  void Part(const std::string& iFolder, const std::string& iName, const char* pcPartNumber, const std::string& iKey) {
    std::filesystem::create_directories(ExMapFile(iFolder));
    CATIProduct_var spRoot = Document("Part", iFolder + "/" + iName, CATBaseUnknown_var());
    ASSERT_TRUE(!!spRoot);
    spRoot->SetPartNumber(pcPartNumber);
    if (iKey.empty()) return;
    Files({iKey});
    for (const kdn_loadreg_test::Link& Link : m_Links)
      if (Link.key == iName) return;
    m_Links.push_back({"FileNameToPdmFile", iName, iKey});
    ASSERT_EQ("ok", kdn_test::Outcome(kdn_loadreg_test::Restore(m_Links)));
  }
  // The check's outcome and the texts of the boxes it showed.
  std::string Check(std::vector<std::string>* pShown) {
    if (!m_pCmd) m_pCmd = new KDNUpdatePdmCmd(nullptr, FALSE, FALSE, FALSE);
    const HRESULT hr = KDNUpdatePdmCmdTestAccess::CheckForRepeatedlyOccurringFilenames(m_pCmd);
    for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
      pShown->push_back(Box.text.ConvertToStdString());
    return hr == S_OK ? "S_OK" : hr == E_FAIL ? "E_FAIL" : kdn_test::Outcome(hr);
  }
  void Clear() {
    for (CATDocument* pDocument : m_Documents) CATDocumentServices::Remove(*pDocument);
    m_Documents.clear();
    g_KDNLoadManager.CleanAllHashtables();
    m_Links.clear();
  }
  KDNUpdatePdmCmd* m_pCmd = nullptr;
  std::vector<kdn_loadreg_test::Link> m_Links;
};

struct UpdChkDoc {
  const char* pcFolder;
  const char* pcName;
  const char* pcPartNumber;
  const char* pcKey;
};

TEST_F(UpdateCmdChecks, EveryFurtherDocumentOfAKnownFileNameIsReported) {
  struct Row {
    const char* pcName;
    std::vector<UpdChkDoc> Docs;
    const char* pcOutcome;
    // How often the repeated name stands in the message.
    int iTimes;
  };
  const Row Rows[] = {
      {"one name, one part number, two folders", {{"a", "K1.CATPart", "P1", "K1"}, {"b", "K1.CATPart", "P1", "K1"}},
       "E_FAIL", 1},
      {"one name, two part numbers", {{"a", "K1.CATPart", "P1", "K1"}, {"b", "K1.CATPart", "P2", "K1"}}, "E_FAIL", 1},
      {"three documents of one name",
       {{"a", "K1.CATPart", "P1", "K1"}, {"b", "K1.CATPart", "P1", "K1"}, {"c", "K1.CATPart", "P1", "K1"}},
       "E_FAIL", 2},
      {"names differing in letter case", {{"a", "K1.CATPart", "P1", "K1"}, {"b", "k1.CATPart", "P1", "K1"}}, "S_OK", 0},
      {"files unknown to the registry", {{"a", "K2.CATPart", "P1", ""}, {"b", "K2.CATPart", "P1", ""}}, "S_OK", 0},
      {"different names", {{"a", "K1.CATPart", "P1", "K1"}, {"a", "K3.CATPart", "P1", "K3"}}, "S_OK", 0},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    for (const UpdChkDoc& Doc : r.Docs) ASSERT_NO_FATAL_FAILURE(Part(Doc.pcFolder, Doc.pcName, Doc.pcPartNumber, Doc.pcKey));
    std::vector<std::string> Shown;
    EXPECT_EQ(Check(&Shown), r.pcOutcome);
    if (r.iTimes == 0) {
      EXPECT_TRUE(Shown.empty());
    } else {
      ASSERT_EQ(Shown.size(), 1u);
      size_t iTimes = 0;
      for (size_t i = Shown[0].find("K1.CATPart"); i != std::string::npos; i = Shown[0].find("K1.CATPart", i + 1))
        iTimes++;
      EXPECT_EQ(iTimes, static_cast<size_t>(r.iTimes)) << Shown[0];
    }
    Clear();
  }
}

TEST_F(UpdateCmdChecks, NothingIsCheckedWithoutTheSetting) {
  ReloadSchema(Setting("CheckForRepeatedlyOccurringFilenames", "false"));
  ASSERT_NO_FATAL_FAILURE(Part("a", "K1.CATPart", "P1", "K1"));
  ASSERT_NO_FATAL_FAILURE(Part("b", "K1.CATPart", "P1", "K1"));
  std::vector<std::string> Shown;
  EXPECT_EQ(Check(&Shown), "S_OK");
  EXPECT_TRUE(Shown.empty());
}

// The drawing of the current window may not be edited in PDM: with
// "AskUpdateReadonlyDrawing" the user is asked; Yes goes on to the run, No
// ends the command without it. An editable drawing is not asked about.
TEST_F(UpdateCmdChecks, ADrawingThatMayNotBeEditedIsUpdatedOnlyWhenTheUserSaysYes) {
  ReloadSchema(Setting("AskUpdateReadonlyDrawing", "true"));
  CATApplicationFrame::CreateFrame();
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pDrawing));
  m_Documents.push_back(pDrawing);
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, ExMapFile("D1.CATDrawing").c_str()));
  ASSERT_TRUE(CATIEditor_var(pDrawing)->GetEditor()->CreateDefaultWindow());
  CATUnicodeString usObjInfo;
  ASSERT_EQ(S_OK, KDNInfoUtil::GetPdmFileObjInfo("D1.CATDrawing", &usObjInfo));
  struct Row {
    const char* pcEditAllowed;
    CATDlgNotifyDriver::Answer Answer;
    size_t iBoxes;
    int iExecutes;
  };
  const Row Rows[] = {{"false", CATDlgNotifyDriver::Yes, 1, 1},
                      {"false", CATDlgNotifyDriver::No, 1, 0},
                      {"true", CATDlgNotifyDriver::No, 0, 1}};
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.pcEditAllowed) + " " + std::to_string(r.Answer));
    const std::string Key = "D" + std::to_string(++iRow);
    const std::string Body = kdn_response_xml::ObjectXml(
        Key, "CATPart", kdn_response_xml::KdnInfoXml({{"KdnIsEditAllowed", r.pcEditAllowed}, {"KdnVersion", "1"}}));
    CATListValCATBaseUnknown_var Read;
    ASSERT_EQ("ok", kdn_test::Outcome(m_spCont->UpdatePdmGraph(
                        kdn_test::ParseDocument(("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                                 "name=\"seed\">" + Body + "</function></response>").c_str()),
                        &Read, nullptr, "function", FALSE, TRUE)));
    ASSERT_EQ(S_OK, kdn_loadreg_test::Restore({{"PdmObjNameToPdmFile", usObjInfo.ConvertToStdString(), Key}}));
    CATDlgNotifyDriver::QueueAnswer(r.Answer);
    KDNUpdatePdmData Data(KDN_PDM_UPDATE_TYPE_NEW_PRODUCT, KDNISynchronizePartManager_var());
    KDNUpdatePdmCmd* pCmd = new KDNUpdatePdmCmd(&Data, TRUE, FALSE, FALSE);
    UpdChkTestRun* pRun = new UpdChkTestRun();
    KDNUpdatePdmCmdTestAccess::SetRun(pCmd, KDNIUpdatePdmMgr_var(pRun));
    EXPECT_EQ(pCmd->Execute(), S_OK);
    EXPECT_EQ(CATDlgNotifyDriver::TakeShownBoxes().size(), r.iBoxes);
    EXPECT_EQ(pRun->m_iExecutes, r.iExecutes);
    pRun->Release();
    pCmd->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
    CATDlgNotifyDriver::Reset();
  }
  CATApplicationFrame::DeleteFrame();
}

// With "RefreshBeforeUpdate" the PDM file data of the current structure's
// PDM nodes go to the server in one synchronous request before the update;
// without a window, or without the setting, nothing is sent.
TEST_F(UpdateCmdChecks, TheFileDataOfTheCurrentStructureAreRefreshedWhenTheSchemaAsksForIt) {
  CATApplicationFrame::CreateFrame();
  KDNUpdatePdmCmd* pCmd = new KDNUpdatePdmCmd(nullptr, FALSE, FALSE, FALSE);
  m_pCmd = pCmd;
  const auto FileDataCalls = [this]() {
    std::vector<std::string> Calls;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action == "UpdatePdmFileData")
        Calls.push_back(Call.requests.empty() ? std::string("?") : Call.requests[0].text);
    return Calls;
  };
  m_pPeer->SetResponse("UpdatePdmFileData", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                            "<response><function name=\"updatePdmFileData\"></function></response>");
  const size_t iBefore = FileDataCalls().size();
  ReloadSchema(Setting("RefreshBeforeUpdate", "true"));
  EXPECT_EQ(KDNUpdatePdmCmdTestAccess::CheckRefreshBeforeUpdate(pCmd), S_OK) << "no window";
  EXPECT_EQ(FileDataCalls().size(), iBefore);

  const CATIProduct_var spRoot = Document("Part", "K1.CATPart", Files({"K1"})[1]);
  ASSERT_TRUE(!!spRoot);
  ASSERT_TRUE(CATIEditor_var(m_Documents.back())->GetEditor()->CreateDefaultWindow());
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUpdatePdmCmdTestAccess::CheckRefreshBeforeUpdate(pCmd)));
  std::vector<std::string> Calls = FileDataCalls();
  ASSERT_EQ(Calls.size(), iBefore + 1);
  EXPECT_NE(Calls.back().find("K1"), std::string::npos) << Calls.back();
  EXPECT_NE(Calls.back().find("RefreshBeforeUpdate"), std::string::npos) << Calls.back();

  // A drawing window has no structure: its own PDM node alone is refreshed.
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pDrawing));
  m_Documents.push_back(pDrawing);
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, ExMapFile("D9.CATDrawing").c_str()));
  ASSERT_TRUE(CATIEditor_var(pDrawing)->GetEditor()->CreateDefaultWindow());
  CATUnicodeString usObjInfo;
  ASSERT_EQ(S_OK, KDNInfoUtil::GetPdmFileObjInfo("D9.CATDrawing", &usObjInfo));
  Files({"D9"});
  ASSERT_EQ(S_OK, kdn_loadreg_test::Restore({{"PdmObjNameToPdmFile", usObjInfo.ConvertToStdString(), "D9"}}));
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUpdatePdmCmdTestAccess::CheckRefreshBeforeUpdate(pCmd)));
  Calls = FileDataCalls();
  ASSERT_EQ(Calls.size(), iBefore + 2);
  EXPECT_NE(Calls.back().find("D9"), std::string::npos) << Calls.back();
  EXPECT_EQ(Calls.back().find("K1"), std::string::npos) << Calls.back();

  ReloadSchema("");
  EXPECT_EQ(KDNUpdatePdmCmdTestAccess::CheckRefreshBeforeUpdate(pCmd), S_OK);
  EXPECT_EQ(FileDataCalls().size(), iBefore + 2) << "sent without the setting";
  CATApplicationFrame::DeleteFrame();
}

// A multishape part in the current window is not updated: the user is told
// so and the run does not start; another part of the same session is.
TEST_F(UpdateCmdChecks, AMultishapePartWindowIsRefusedWithTheInformation) {
  KDNSessionAttrs Attrs = KDNCatiaFileSessionAttrs();
  Attrs.push_back({"UseMultishape", "true"});
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
  ASSERT_TRUE(KDNPdmSessionUtil::UseMultishape());
  CATApplicationFrame::CreateFrame();
  for (const bool bMultishape : {true, false}) {
    SCOPED_TRACE(bMultishape);
    const std::string Name = bMultishape ? "M1.CATPart" : "P1.CATPart";
    CATIProduct_var spRoot = Document("Part", Name, Files({bMultishape ? "M1" : "P1"})[1]);
    ASSERT_TRUE(!!spRoot);
    KDNIPsnNode_var(spRoot)->SetIsMultishapeNode(bMultishape ? TRUE : FALSE);
    ASSERT_TRUE(CATIEditor_var(m_Documents.back())->GetEditor()->CreateDefaultWindow());
    KDNUpdatePdmData Data(KDN_PDM_UPDATE_TYPE_NEW_PRODUCT, KDNISynchronizePartManager_var());
    KDNUpdatePdmCmd* pCmd = new KDNUpdatePdmCmd(&Data, TRUE, FALSE, FALSE);
    UpdChkTestRun* pRun = new UpdChkTestRun();
    KDNUpdatePdmCmdTestAccess::SetRun(pCmd, KDNIUpdatePdmMgr_var(pRun));
    EXPECT_EQ(pCmd->Execute(), S_OK);
    std::vector<std::string> Shown;
    for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
      Shown.push_back(Box.title.ConvertToStdString());
    EXPECT_EQ(Shown, bMultishape ? std::vector<std::string>{"Information 1267"} : std::vector<std::string>{});
    EXPECT_EQ(pRun->m_iExecutes, bMultishape ? 0 : 1);
    pRun->Release();
    pCmd->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
  }
  CATApplicationFrame::DeleteFrame();
}

}  // namespace
