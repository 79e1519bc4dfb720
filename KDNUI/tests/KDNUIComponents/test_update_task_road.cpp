// The upload task on a structure loaded through the load road, in batch
// mode against the PDM peer: one upload of exactly the writable files, the
// vault's new versions equal to the documents as saved, and a second attempt
// that sends what changed since the first.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATIPrdProperties.h"
#include "CATTaskController.h"
#include "KDNDocUtil.h"
#include "KDNLoadManager.h"
#include "KDNUpdateTaskTestFixture.h"

namespace {

#define UPDTASK_FILE ", KdnHasFile=true, KdnIsEditAllowed=true, KdnLastUpdate=2026-01-02T03:04:05, @generation=2"
const char* const kUpdTaskPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDTASK_FILE ")\n"
    "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" UPDTASK_FILE ")\n"
    "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDTASK_FILE ")\n"
    "FS -[CAD:Other.1]-> FO (CATPart file OTHER.CATPart, pn=OTHER" UPDTASK_FILE ")\n";
const char* const kUpdTaskCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n"
    "    Other.1 OTHER.CATPart\n";

class UpdTaskRoad : public UpdTaskPeerTest {};

// The writable documents of the collection are saved and uploaded in one
// transfer; what the vault keeps is what the save wrote.
TEST_F(UpdTaskRoad, OneUploadSendsExactlyTheWritableFilesAsSaved) {
  const CATIProduct_var spRoot = LoadStructure(kUpdTaskPdm, kUpdTaskCatia, "FA");
  ASSERT_TRUE(!!spRoot);
  ASSERT_NE(nullptr, Modify("LEAF.CATPart"));
  const KDNIUpdatePdmMgr_var spMgr = Manager(spRoot);
  ASSERT_TRUE(!!spMgr);
  std::vector<std::string> Writable;
  int iPosition = 0;
  while (const KDNHashTablePsnNodeForUpdateValue* pValue = spMgr->GetWriteablePsnNodesForUpdatePtr()->Next(iPosition))
    Writable.push_back(pValue->GetKey().ConvertToStdString());
  std::sort(Writable.begin(), Writable.end());
  ASSERT_FALSE(Writable.empty());
  EXPECT_TRUE(Uploads().empty());

  // The results are processed by their own step; only the upload is looked
  // at here.
  (void)spMgr->SendUpdatesToPdm();
  m_pPeer->WaitForRuns();
  ASSERT_EQ(1u, Uploads().size()) << InfoList();
  EXPECT_EQ(Writable, Uploads()[0]);
  for (const std::string& Name : Writable) {
    EXPECT_NE("", m_pPeer->VaultFile(Name)) << Name;
    EXPECT_EQ(Content(Name), m_pPeer->VaultFile(Name)) << Name;
  }
  EXPECT_EQ("", m_pPeer->VaultFile("OTHER.CATPart"));
}

// A second attempt on the same run saves every writable document again:
// the file the first attempt left in the exchange folder (here replaced
// behind the run's back) is never what the vault receives.
TEST_F(UpdTaskRoad, ASecondAttemptSavesAgainAndUploadsNoStaleFile) {
  const CATIProduct_var spRoot = LoadStructure(kUpdTaskPdm, kUpdTaskCatia, "FA");
  ASSERT_TRUE(!!spRoot);
  ASSERT_NE(nullptr, Modify("LEAF.CATPart"));
  const KDNIUpdatePdmMgr_var spMgr = Manager(spRoot);
  ASSERT_TRUE(!!spMgr);
  (void)spMgr->PerformTask(nullptr, nullptr);
  m_pPeer->WaitForRuns();
  ASSERT_EQ(1u, Uploads().size()) << InfoList();
  const std::string Saved = Content("LEAF.CATPart");
  ASSERT_EQ(Saved, m_pPeer->VaultFile("LEAF.CATPart"));

  WriteExMapFile("LEAF.CATPart", "stale bytes");
  (void)spMgr->PerformTask(nullptr, nullptr);
  m_pPeer->WaitForRuns();
  ASSERT_EQ(2u, Uploads().size()) << InfoList();
  EXPECT_EQ(Saved, Content("LEAF.CATPart"));
  EXPECT_EQ(Saved, m_pPeer->VaultFile("LEAF.CATPart"));
}

// A part the user saved under a name of their own goes back to PDM under its
// PDM file name; a modified part saved before it, whose link pointed to it,
// is saved once more after that rename, so that the file the vault receives
// links it by the name PDM knows.
TEST_F(UpdTaskRoad, ADocumentLinkingARenamedPartIsUploadedLinkingItsPdmName) {
  const CATIProduct_var spRoot = LoadStructure(kUpdTaskPdm, kUpdTaskCatia, "FA");
  ASSERT_TRUE(!!spRoot);
  CATDocument* pLeaf = Modify("LEAF.CATPart");
  ASSERT_NE(nullptr, pLeaf);
  pLeaf->AddLink("Contextual", "OTHER.CATPart");
  CATDocument* pOther = Modify("OTHER.CATPart");
  ASSERT_NE(nullptr, pOther);
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pOther, ExMapFile("MYOTHER.CATPart").c_str()));
  pOther->SetDirty(TRUE);
  const KDNIUpdatePdmMgr_var spMgr = Manager(spRoot);
  ASSERT_TRUE(!!spMgr);
  (void)spMgr->PerformTask(nullptr, nullptr);
  m_pPeer->WaitForRuns();
  ASSERT_EQ((std::vector<std::vector<std::string>>{{"LEAF.CATPart", "OTHER.CATPart"}}), Uploads()) << InfoList();
  const std::string Leaf = m_pPeer->VaultFile("LEAF.CATPart");
  EXPECT_NE(std::string::npos, Leaf.find("link\tContextual\tOTHER.CATPart\n")) << Leaf;
  EXPECT_EQ(std::string::npos, Leaf.find("MYOTHER")) << Leaf;
}

// The post-processing method hears the file object of each document the run
// writes with its document-structure relations, each once.
TEST_F(UpdTaskRoad, ThePostProcessingMethodHearsTheStructureOfTheWrittenDocuments) {
  const CATIProduct_var spRoot = LoadStructure(kUpdTaskPdm, kUpdTaskCatia, "FA");
  ASSERT_TRUE(!!spRoot);
  ASSERT_NE(nullptr, Modify("SUB.CATProduct"));
  const KDNIUpdatePdmMgr_var spMgr = Manager(spRoot);
  ASSERT_TRUE(!!spMgr);
  m_pPeer->SetResponse("getMethodResult",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"getMethodResult\">"
                       "</function></response>\n");
  ASSERT_EQ("ok", ErrorKey(spMgr->CallPostProcUpdateCustomMethod("KdnPostProc", FALSE))) << InfoList();
  const auto Journal = m_pPeer->Journal();
  ASSERT_FALSE(Journal.empty());
  ASSERT_FALSE(Journal.back().requests.empty());
  // The structure information travels escaped once inside the request.
  std::string Request = Journal.back().requests[0].text;
  for (const auto& Entity : {std::make_pair("&lt;", "<"), std::make_pair("&gt;", ">"), std::make_pair("&quot;", "\""),
                             std::make_pair("&amp;", "&")})
    for (size_t iPos = Request.find(Entity.first); iPos != std::string::npos; iPos = Request.find(Entity.first, iPos))
      Request.replace(iPos, std::string(Entity.first).size(), Entity.second);
  const size_t iBegin = Request.find("<StructureInfo>"), iEnd = Request.find("</StructureInfo>");
  ASSERT_NE(std::string::npos, iBegin) << Request;
  ASSERT_NE(std::string::npos, iEnd) << Request;
  EXPECT_EQ("<StructureInfo><o><a name=\"itemtype\">CATProduct</a><a name=\"id\">FS</a><relations>"
            "<r><a name=\"itemtype\">CAD Structure</a><a name=\"id\">R2</a></r>"
            "<r><a name=\"itemtype\">CAD Structure</a><a name=\"id\">R3</a></r></relations></o>",
            Request.substr(iBegin, iEnd - iBegin));
}

// Nothing modified: nothing is saved or uploaded, and in batch mode no
// post-processing is called either; the task succeeds.
TEST_F(UpdTaskRoad, NothingToUploadSendsNothing) {
  const CATIProduct_var spRoot = LoadStructure(kUpdTaskPdm, kUpdTaskCatia, "FA");
  ASSERT_TRUE(!!spRoot);
  const KDNIUpdatePdmMgr_var spMgr = Manager(spRoot);
  ASSERT_TRUE(!!spMgr);
  ASSERT_EQ(0, spMgr->GetWriteablePsnNodesForUpdatePtr()->Size());
  // The site names a post-processing method and the run asks for it: batch
  // mode calls it all the same not.
  Session({{"NativeFileAttribute", "native_file"},
           {"DeleteOrphanFilesAtUpdate", "false"},
           {"CustomMethod_PostProcUpdate", "KdnPostProc"}});
  ASSERT_EQ(S_OK, spMgr->GetContext()->SetAttr("PostProcUpdateNeeded", "TRUE"));
  const size_t iCalls = m_pPeer->Journal().size();
  EXPECT_EQ("ok", ErrorKey(spMgr->SendUpdatesToPdm())) << InfoList();
  m_pPeer->WaitForRuns();
  EXPECT_EQ(iCalls, m_pPeer->Journal().size());
  EXPECT_FALSE(spMgr->AsyncPdmRequestUpload());
}

// A run whose session names the post-processing server method, from its
// collection to its end (in batch mode, which calls no such method): the
// end of the run clears the "new in this update" mark of the written
// document's file object, so that a later update does not report it as new
// again; a file the run did not write keeps its mark.
TEST_F(UpdTaskRoad, TheEndOfARunForgetsWhatItWroteWasNew) {
  const CATIProduct_var spRoot = LoadStructure(kUpdTaskPdm, kUpdTaskCatia, "FA");
  ASSERT_TRUE(!!spRoot);
  Session({{"NativeFileAttribute", "native_file"},
           {"DeleteOrphanFilesAtUpdate", "false"},
           {"CustomMethod_PostProcUpdate", "PostProc"}});
  ASSERT_NE(nullptr, Modify("LEAF.CATPart"));
  // Both file objects were made in this update.
  for (const char* pcKey : {"FL", "FO"}) ASSERT_EQ(S_OK, g_KDNLoadManager.SetNewInUpdate(Node(pcKey), TRUE));
  ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateUpdatePdmMgr(
                      &m_spMgr, nullptr, spRoot, FALSE, TRUE, KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var())));
  EXPECT_EQ("ok", kdn_test::Outcome(m_spMgr->Execute())) << InfoList();
  m_pPeer->WaitForRuns();
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"LEAF.CATPart"}}), Uploads()) << InfoList();
  m_spMgr = NULL_var;
  for (const auto& Expected : {std::make_pair("FL", false), std::make_pair("FO", true)}) {
    unsigned char bNew = FALSE;
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetNewInUpdate(Node(Expected.first), &bNew));
    EXPECT_EQ(Expected.second, bNew != 0) << Expected.first;
  }
}

}  // namespace

namespace {

class UpdTaskRoadInteractive : public UpdTaskPeerTest {
 protected:
  bool Batch() const override { return false; }
};

// Nothing to upload with CATIA's window: the post-processing method alone is
// called, when the run asks for it (in any letter case) and the site names
// it; nothing is uploaded and no sync-to-BOM request follows.
TEST_F(UpdTaskRoadInteractive, NothingToUploadCallsThePostProcessingMethodWhenTheRunAsksForIt) {
  const struct {
    const char* pcNeeded;  // "PostProcUpdateNeeded" ("" not set)
    bool bCalled;
  } Rows[] = {{"TRUE", true}, {"true", true}, {"false", false}, {"", false}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcNeeded);
    Session({{"NativeFileAttribute", "native_file"},
             {"DeleteOrphanFilesAtUpdate", "false"},
             {"CustomMethod_PostProcUpdate", "KdnPostProc"},
             {"SyncToBomOnUpdateMethod", "KdnSyncToBomOnUpdate"}});
    const CATIProduct_var spRoot = LoadStructure(kUpdTaskPdm, kUpdTaskCatia, "FA");
    ASSERT_TRUE(!!spRoot);
    const KDNIUpdatePdmMgr_var spMgr = Manager(spRoot);
    ASSERT_TRUE(!!spMgr);
    ASSERT_EQ(0, spMgr->GetWriteablePsnNodesForUpdatePtr()->Size());
    if (*Row.pcNeeded) ASSERT_EQ(S_OK, spMgr->GetContext()->SetAttr("PostProcUpdateNeeded", Row.pcNeeded));
    m_pPeer->SetResponse("getMethodResult",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"getMethodResult\">"
                         "</function></response>\n");
    const size_t iBefore = m_pPeer->Journal().size();
    (void)spMgr->SendUpdatesToPdm();
    m_pPeer->WaitForRuns();
    std::vector<std::string> Methods;
    const auto Journal = m_pPeer->Journal();
    for (size_t i = iBefore; i < Journal.size(); i++) {
      EXPECT_NE("upload", Journal[i].action);
      if (Journal[i].action != "getMethodResult") continue;
      for (const auto& Request : Journal[i].requests) {
        const std::string Tag = "<a name=\"Method\">";
        const size_t iAt = Request.text.find(Tag);
        if (iAt == std::string::npos) continue;
        const size_t iBegin = iAt + Tag.size();
        Methods.push_back(Request.text.substr(iBegin, Request.text.find('<', iBegin) - iBegin));
      }
    }
    EXPECT_EQ(Methods, Row.bCalled ? std::vector<std::string>{"KdnPostProc"} : std::vector<std::string>{})
        << InfoList();
  }
}

// With CATIA's window the task runs under the progress window, which shows
// the steps of the save, the upload lists and the upload in order, then
// those of the result processing, ending at "Done".
TEST_F(UpdTaskRoadInteractive, TheProgressWindowShowsTheSteps) {
  const CATIProduct_var spRoot = LoadStructure(kUpdTaskPdm, kUpdTaskCatia, "FA");
  ASSERT_TRUE(!!spRoot);
  CATFrmWindow* pWindow = nullptr;
  ASSERT_EQ(S_OK, KDNDocUtil::GetCurrentFrmWindowPtr(&pWindow)) << "the load shows the structure";
  ASSERT_NE(nullptr, Modify("LEAF.CATPart"));
  const KDNIUpdatePdmMgr_var spMgr = Manager(spRoot);
  ASSERT_TRUE(!!spMgr);
  m_pPeer->SetResponse("UpdatePdmFileData",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"updatePdmFileData\">"
                       "</function></response>");
  CATTaskController::ClearRecord();
  const std::string Outcome = kdn_test::Outcome(spMgr->SendUpdatesToPdm());
  m_pPeer->WaitForRuns();
  EXPECT_EQ("ok", Outcome) << InfoList();
  EXPECT_EQ(1u, Uploads().size()) << InfoList();
  EXPECT_EQ(1, CATTaskController::GetScheduledCount());
  std::vector<std::string> Steps;
  for (const std::string& Line : ProgressRecord())
    if (Line.rfind("range", 0) == 0 || Line.rfind("comment", 0) == 0 || Line.rfind("progress", 0) == 0)
      Steps.push_back(Line);
  const std::vector<std::string> Expected = {"range 1-6",        "comment Saving files",     "progress 1",
                                             "comment Getting file data", "progress 2",
                                             "comment Uploading files",   "progress 3",
                                             "comment Processing the upload result", "progress 4",
                                             "comment Updating PDM file data", "progress 5",
                                             "comment Done", "progress 6"};
  ASSERT_GE(Steps.size(), Expected.size()) << ::testing::PrintToString(Steps);
  EXPECT_EQ(Expected, std::vector<std::string>(Steps.begin(), Steps.begin() + Expected.size()));
}

}  // namespace

namespace {

// An assembly with one part whose nomenclature PDM knows, loaded; the peer
// answers every file data request with an empty answer.
class UpdTaskLeafRoad : public UpdTaskPeerTest {
 protected:
  CATIProduct_var LoadLeafAssembly() {
    const char* const kPdm =
        "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDTASK_FILE ")\n"
        "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF, CatiaNomenclature=Leaf" UPDTASK_FILE ")\n";
    m_pPeer->SetResponse("UpdatePdmFileData",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"updatePdmFileData\">"
                         "</function></response>");
    return LoadStructure(kPdm, "ASM.CATProduct\n  Leaf.1 LEAF.CATPart pprop:nomenclature=Leaf\n", "FA");
  }
  // The user renames the part ("Arm") and the upload task runs; the part's
  // product.
  void RenameLeafAndUpload(const CATIProduct_var& spRoot, CATIProduct_var* pspLeaf = nullptr) {
    CATDocument* pLeaf = Modify("LEAF.CATPart");
    ASSERT_NE(nullptr, pLeaf);
    CATIProduct_var spLeaf;
    ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pLeaf, &spLeaf));
    ASSERT_EQ(S_OK, CATIPrdProperties_var(spLeaf)->SetNomenclature("Arm"));
    if (pspLeaf) *pspLeaf = spLeaf;
    const KDNIUpdatePdmMgr_var spMgr = Manager(spRoot);
    ASSERT_TRUE(!!spMgr);
    (void)spMgr->PerformTask(nullptr, nullptr);
    m_pPeer->WaitForRuns();
  }
};

// A changed CATIA property goes to PDM before anything is saved: one file
// data request "UpdateBeforeFileUpload" ahead of the upload, and the
// process-wide write-standard-properties flag as it was afterwards.
TEST_F(UpdTaskLeafRoad, ChangedPropertiesGoToPdmBeforeTheUpload) {
  const CATIProduct_var spRoot = LoadLeafAssembly();
  ASSERT_TRUE(!!spRoot);
  ASSERT_NO_FATAL_FAILURE(RenameLeafAndUpload(spRoot));
  std::vector<std::string> Calls;
  for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
    if (Call.action != "MultiExpand" && Call.action != "download") {
      std::string Text = Call.action;
      for (const auto& Request : Call.requests)
        if (Request.text.find("UpdateBeforeFileUpload") != std::string::npos) Text += " UpdateBeforeFileUpload";
      Calls.push_back(Text);
    }
  EXPECT_EQ(std::vector<std::string>({"UpdatePdmFileData UpdateBeforeFileUpload", "upload", "UpdatePdmFileData"}), Calls)
      << InfoList();
  CATBoolean bWrite = TRUE;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetWritePsnNodeStdProps(&bWrite));
  EXPECT_FALSE(bWrite);
}

// The simple update reads the products' CATIA data once; the properties
// check before its upload finds nothing for products found unchanged then,
// and nothing is sent before the upload. A later attempt reads CATIA anew
// and uploads again.
TEST_F(UpdTaskLeafRoad, UnchangedRetrievedProductsSendNothingBeforeTheUpload) {
  const CATIProduct_var spRoot = LoadLeafAssembly();
  ASSERT_TRUE(!!spRoot);
  ASSERT_NE(nullptr, Modify("LEAF.CATPart"));
  const KDNIUpdatePdmMgr_var spMgr = Manager(spRoot);
  ASSERT_TRUE(!!spMgr);
  auto BeforeUploadCalls = [&]() {
    int iCount = 0;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      for (const auto& Request : Call.requests)
        if (Request.text.find("UpdateBeforeFileUpload") != std::string::npos) iCount++;
    return iCount;
  };
  (void)spMgr->DoSimpleUpdate(TRUE);
  m_pPeer->WaitForRuns();
  ASSERT_EQ(1u, Uploads().size()) << InfoList();
  EXPECT_EQ(0, BeforeUploadCalls()) << InfoList();
  (void)spMgr->PerformTask(nullptr, nullptr);
  m_pPeer->WaitForRuns();
  EXPECT_EQ(2u, Uploads().size()) << InfoList();
  EXPECT_EQ(0, BeforeUploadCalls()) << InfoList();
}

// What PDM holds after the properties request goes back into the products
// before they are saved: the modified assembly is uploaded with the revision
// PDM answered, while the modified part, whose properties were never
// checked against PDM, keeps the nomenclature the user gave it.
TEST_F(UpdTaskLeafRoad, TheSavedAssemblyCarriesWhatPdmAnsweredToThePropertiesRequest) {
  const CATIProduct_var spRoot = LoadLeafAssembly();
  ASSERT_TRUE(!!spRoot);
  m_pPeer->SetResponse(
      "UpdatePdmFileData",
      kdn_sync_test::PdmResponseText(
          kdn_sync_test::ReadPdmTreeText(
              "FA (CATProduct file ASM.CATProduct, pn=ASM, CatiaRevision=B" UPDTASK_FILE ")\n"
              "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF, CatiaNomenclature=ARM" UPDTASK_FILE ")\n"),
          "updatePdmFileData"));
  ASSERT_NE(nullptr, Modify("ASM.CATProduct"));
  CATIProduct_var spLeaf;
  ASSERT_NO_FATAL_FAILURE(RenameLeafAndUpload(spRoot, &spLeaf));
  ASSERT_EQ(1u, Uploads().size()) << InfoList();
  EXPECT_NE(std::string::npos, m_pPeer->VaultFile("ASM.CATProduct").find("pprop\t1\trevision\tB\n"))
      << m_pPeer->VaultFile("ASM.CATProduct");
  CATUnicodeString usValue;
  ASSERT_EQ(S_OK, CATIPrdProperties_var(spRoot)->GetRevision(usValue));
  EXPECT_EQ("B", usValue.ConvertToStdString());
  ASSERT_EQ(S_OK, CATIPrdProperties_var(spLeaf)->GetNomenclature(usValue));
  EXPECT_EQ("Arm", usValue.ConvertToStdString());
  EXPECT_NE(std::string::npos, m_pPeer->VaultFile("LEAF.CATPart").find("nomenclature\tArm\n"));
}

// Where parts carry the structure, the product takes its properties from
// its PDM part rather than from its document's file object: the assembly
// is saved with the revision its part holds.
TEST_F(UpdTaskLeafRoad, InTheBomPartStructureTheSavedAssemblyCarriesWhatItsPartHolds) {
  const CATIProduct_var spRoot = LoadLeafAssembly();
  ASSERT_TRUE(!!spRoot);
  m_pPeer->SetResponse(
      "UpdatePdmFileData",
      kdn_sync_test::PdmResponseText(
          kdn_sync_test::ReadPdmTreeText(
              "FA (CATProduct file ASM.CATProduct, pn=ASM, CatiaRevision=B" UPDTASK_FILE ")\n"
              "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF, CatiaNomenclature=ARM" UPDTASK_FILE ")\n"),
          "updatePdmFileData"));
  // The assembly's part, as a load of the bill of materials registers it.
  ASSERT_NO_FATAL_FAILURE(Pdm("PA (Assembly, pn=ASM, CatiaRevision=C, KdnIsEditAllowed=true)\n"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(Node("PA")));
  Session({{"NativeFileAttribute", "native_file"}, {"DeleteOrphanFilesAtUpdate", "false"},
           {"UseBomPartStructure", "true"}});
  ASSERT_NE(nullptr, Modify("ASM.CATProduct"));
  ASSERT_NO_FATAL_FAILURE(RenameLeafAndUpload(spRoot));
  ASSERT_EQ(1u, Uploads().size()) << InfoList();
  CATUnicodeString usValue;
  ASSERT_EQ(S_OK, CATIPrdProperties_var(spRoot)->GetRevision(usValue));
  EXPECT_EQ("C", usValue.ConvertToStdString());
  EXPECT_NE(std::string::npos, m_pPeer->VaultFile("ASM.CATProduct").find("pprop\t1\trevision\tC\n"))
      << m_pPeer->VaultFile("ASM.CATProduct");
}

class UpdTaskLeafRoadInteractive : public UpdTaskLeafRoad {
 protected:
  bool Batch() const override { return false; }
};

// With CATIA's window the changed properties go to PDM before the upload,
// unless the current window shows a catalog or a process: then nothing is
// sent before the upload, which still goes. The progress window's cancel,
// pressed while the properties are written back, stops nothing: the
// products and PDM would otherwise disagree.
TEST_F(UpdTaskLeafRoadInteractive, ACatalogInTheCurrentWindowSendsNoPropertiesBeforeTheUpload) {
  const struct {
    const char* pcFront;  // type of the document in the current window ("" the structure's)
    bool bCancel;
  } Rows[] = {{"", false}, {"Catalog", false}, {"Process", false}, {"", true}};
  for (const auto& Row : Rows) {
    const char* const pcFront = Row.pcFront;
    const bool bCatalog = *pcFront != 0;
    SCOPED_TRACE((bCatalog ? std::string("a document of type ") + pcFront + " in the current window"
                           : std::string("the structure's window")) +
                 (Row.bCancel ? ", cancel pressed" : ""));
    const CATIProduct_var spRoot = LoadLeafAssembly();
    ASSERT_TRUE(!!spRoot);
    if (bCatalog) {
      CATDocument* pCatalog = nullptr;
      ASSERT_EQ(S_OK, CATDocumentServices::New(pcFront, pCatalog));
      CATFrmWindow* pWindow = CATIEditor_var(pCatalog)->GetEditor()->CreateDefaultWindow();
      ASSERT_NE(nullptr, pWindow);
      CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pWindow);
    }
    CATDocument* pLeaf = Modify("LEAF.CATPart");
    ASSERT_NE(nullptr, pLeaf);
    CATIProduct_var spLeaf;
    ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pLeaf, &spLeaf));
    ASSERT_EQ(S_OK, CATIPrdProperties_var(spLeaf)->SetNomenclature("Arm"));
    const KDNIUpdatePdmMgr_var spMgr = Manager(spRoot);
    ASSERT_TRUE(!!spMgr);
    const size_t iBefore = m_pPeer->Journal().size();
    CATTaskController::ClearRecord();
    if (Row.bCancel) CATTaskController::RequestInterrupt();
    (void)spMgr->SendUpdatesToPdm();
    m_pPeer->WaitForRuns();
    if (Row.bCancel) {
      CATListValCATUnicodeString Record;
      CATTaskController::GetRecord(&Record);
      bool bAsked = false;
      for (int i = 1; i <= Record.Size(); i++) bAsked = bAsked || Record[i] == "interrupted";
      EXPECT_TRUE(bAsked) << "the cancel was asked for";
    }
    std::vector<std::string> Calls;
    const auto Journal = m_pPeer->Journal();
    for (size_t i = iBefore; i < Journal.size(); i++) {
      if (Journal[i].action == "MultiExpand" || Journal[i].action == "download") continue;
      std::string Text = Journal[i].action;
      for (const auto& Request : Journal[i].requests)
        if (Request.text.find("UpdateBeforeFileUpload") != std::string::npos) Text += " UpdateBeforeFileUpload";
      Calls.push_back(Text);
    }
    EXPECT_EQ(bCatalog ? std::vector<std::string>({"upload", "UpdatePdmFileData"})
                       : std::vector<std::string>({"UpdatePdmFileData UpdateBeforeFileUpload", "upload",
                                                   "UpdatePdmFileData"}),
              Calls)
        << InfoList();
    m_spMgr = NULL_var;
  }
}

}  // namespace
