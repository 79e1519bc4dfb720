// The load command's downloads against the PDM peer: which files are
// transferred, what is recorded, what a failed file does to the load, the
// progress window, and the old files set aside during a download.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadCmdTestFixture.h"
#include "KDNLoadManager.h"
#include "KDNTestSupport.h"

namespace {

using kdn_test::Outcome;
typedef std::vector<std::string> Names;

// The load of the files of the keys, one command; the outcome.
std::string Load(KDNTestLoadCmd* pCmd, const CATListValCATBaseUnknown_var& iFiles) {
  return Outcome(pCmd->DownloadAllNecessaryFiles(iFiles, KDNIPdmNode_var(), FALSE));
}

class LoadDownload : public KDNLoadCmdPeerTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool Batch() const override { return GetParam(); }
};

// Three files, one of which the server does not have: the two that arrived
// are recorded with the PDM date (in batch mode too), the load ends with the
// download error naming the third before anything opens, and the load
// context knows only the two.
TEST_P(LoadDownload, AFileThatDidNotArriveEndsTheLoadAndTheOthersAreRecorded) {
  const CATListValCATBaseUnknown_var Objects = Files({"A", "B", "C"});
  OnServer({"A", "C"});
  KDNTestLoadCmd* pCmd = NewCmd();

  CATError::CATCleanLastError();
  const HRESULT hr = pCmd->DownloadAllNecessaryFiles(Objects, KDNIPdmNode_var(), FALSE);
  ASSERT_TRUE(FAILED(hr));
  CATError* pError = CATError::CATGetLastError(hr);
  ASSERT_NE(nullptr, pError);
  EXPECT_STREQ("KDNMessageUtil.FileListDownloadFailed_1016", pError->GetMsgId());
  EXPECT_NE(std::string::npos, pError->GetNLSMessage().ConvertToStdString().find("B.CATPart"));
  pError->Release();
  CATError::CATCleanLastError();

  EXPECT_EQ(SortedTransferRuns(), std::vector<Names>({{"A.CATPart", "B.CATPart", "C.CATPart"}}));
  EXPECT_EQ(kPdmDate, Recorded("A.CATPart"));
  EXPECT_EQ(kPdmDate, Recorded("C.CATPart"));
  EXPECT_EQ("<none>", Recorded("B.CATPart"));
  EXPECT_EQ("A.CATPart on the server", Content("A.CATPart"));
  EXPECT_NE(std::string::npos, Content("KDNDownloadedFiles.xml").find("C.CATPart"));
  EXPECT_EQ(2, pCmd->m_SuccessfullyDownloadedFiles.Size());

  // Within the same load context only the missing file is asked for again.
  OnServer({"B"});
  KDNTestLoadCmd* pNested = NewCmd(pCmd->GetLoadCtx());
  EXPECT_EQ("ok", Load(pNested, Objects));
  EXPECT_EQ(SortedTransferRuns(), std::vector<Names>({{"A.CATPart", "B.CATPart", "C.CATPart"}, {"B.CATPart"}}));
  EXPECT_EQ(kPdmDate, Recorded("B.CATPart"));
}

// A second load in the same context starts no transfer for files the
// context already downloaded, and a load that finds nothing to download
// starts none and leaves the record as it was.
TEST_P(LoadDownload, NoTransferRunsWithoutAFileToTransfer) {
  const CATListValCATBaseUnknown_var Objects = Files({"A", "B"});
  OnServer({"A", "B"});
  KDNTestLoadCmd* pCmd = NewCmd();
  // Files new to the folder: nothing lay under their names, nothing is set
  // aside (and no overwrite is ended after the download).
  const unsigned long ulSetAsideBefore = KDNFileUtil::SetAsideCount();
  ASSERT_EQ("ok", Load(pCmd, Objects));
  EXPECT_EQ(ulSetAsideBefore, KDNFileUtil::SetAsideCount());
  ASSERT_EQ(1u, TransferRuns().size());
  // The registry knows the file name each checked file was loaded with,
  // under its part number.
  for (const std::string Key : {"A", "B"}) {
    CATUnicodeString usLoadedName;
    EXPECT_EQ(S_OK, g_KDNLoadManager.GetPdmFileNameAtLoad(("PN-" + Key).c_str(), &usLoadedName));
    EXPECT_EQ(Key + ".CATPart", usLoadedName.ConvertToStdString());
  }
  // The interactive download ran as a progress task, the batch download
  // without a window.
  if (Batch())
    EXPECT_EQ(ProgressRecord(), Names());
  else
    EXPECT_EQ(ProgressRecord(), Names({"task KDNLoadCmd", "range 1-3", "comment Getting file data", "progress 1",
                                       "comment Downloading files", "progress 2",
                                       "comment Processing the download result", "progress 3", "end 00000000"}));
  const std::string Record = Content("KDNDownloadedFiles.xml");

  EXPECT_EQ("ok", Load(NewCmd(pCmd->GetLoadCtx()), Objects));
  EXPECT_EQ("ok", Load(NewCmd(), Objects));
  EXPECT_EQ(1u, TransferRuns().size());
  EXPECT_EQ(Record, Content("KDNDownloadedFiles.xml"));
}

INSTANTIATE_TEST_SUITE_P(InteractiveAndBatch, LoadDownload, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& iInfo) {
                           return iInfo.param ? "Batch" : "Interactive";
                         });

// A progress task that cannot be scheduled fails the download; nothing was
// transferred.
TEST_F(KDNLoadCmdPeerTest, AProgressTaskThatCannotBeScheduledFailsTheDownload) {
  const CATListValCATBaseUnknown_var Objects = Files({"A"});
  OnServer({"A"});
  CATTaskController::FailNextSchedule();
  EXPECT_EQ("HResultFailedERR_1001 Task.Schedule", Load(NewCmd(), Objects));
  EXPECT_EQ(0u, TransferRuns().size());
}

// The single-file download: a file the server has arrives and counts as
// downloaded; one it does not have is named among the files not downloaded
// while the call itself goes on, and the command's next load ends with the
// download error naming it.
TEST_F(KDNLoadCmdPeerTest, TheSingleFileDownloadKeepsTheNameOfAFileThatDidNotArrive) {
  const CATListValCATBaseUnknown_var Objects = Files({"A", "B"});
  OnServer({"A"});
  KDNTestLoadCmd* pCmd = NewCmd();

  EXPECT_EQ("ok", Outcome(pCmd->DownloadFile(KDNIPdmNode_var(Objects[1]))));
  EXPECT_EQ("ok", Outcome(pCmd->DownloadFile(KDNIPdmNode_var(Objects[2]))));
  EXPECT_EQ("A.CATPart on the server", Content("A.CATPart"));
  ASSERT_EQ(1, pCmd->m_SuccessfullyDownloadedFiles.Size());
  EXPECT_TRUE(pCmd->m_SuccessfullyDownloadedFiles[1] == Objects[1]);
  ASSERT_EQ(1, pCmd->m_NotDownloadedFiles.Size());
  EXPECT_EQ("B.CATPart", pCmd->m_NotDownloadedFiles[1].ConvertToStdString());

  CATError::CATCleanLastError();
  CATListValCATBaseUnknown_var Arrived;
  Arrived.Append(Objects[1]);
  const HRESULT hr = pCmd->DownloadAllNecessaryFiles(Arrived, KDNIPdmNode_var(), FALSE);
  ASSERT_TRUE(FAILED(hr));
  CATError* pError = CATError::CATGetLastError(hr);
  ASSERT_NE(nullptr, pError);
  EXPECT_STREQ("KDNMessageUtil.FileListDownloadFailed_1016", pError->GetMsgId());
  EXPECT_NE(std::string::npos, pError->GetNLSMessage().ConvertToStdString().find("B.CATPart"));
  pError->Release();
  CATError::CATCleanLastError();
}

// Old CATIA files of the exchange folder that the load does not need are
// set aside during the download: kept aside after a download that went
// through, given back when the download failed.
class LoadBackups : public KDNLoadCmdPeerTest {
 protected:
  std::string Switches() const override { return "<renameExistingExMapFilesAtLoad value=\"true\"/>"; }
};

TEST_F(LoadBackups, OldFilesAreSetAsideAndGivenBackWhenTheDownloadFails) {
  WriteExMapFile("Other.CATPart", "another user file");
  // Switched off, nothing is set aside.
  ASSERT_NO_FATAL_FAILURE(ReloadSchema("", "<renameExistingExMapFilesAtLoad value=\"false\"/>"));
  const CATListValCATBaseUnknown_var First = Files({"F"});
  OnServer({"F"});
  ASSERT_EQ("ok", Load(NewCmd(), First));
  EXPECT_EQ("another user file", Content("Other.CATPart"));
  ASSERT_NO_FATAL_FAILURE(ReloadSchema("", Switches()));

  const CATListValCATBaseUnknown_var Objects = Files({"A", "B"});
  OnServer({"A", "B"});
  ASSERT_EQ("ok", Load(NewCmd(), Objects));
  EXPECT_EQ("another user file", Content("KDNBACKUP_Other.CATPart"));
  EXPECT_EQ("<none>", Content("Other.CATPart"));
  ASSERT_EQ("ok", Outcome(KDNFileUtil::RemovePrefixFromFilesInExMap()));
  EXPECT_EQ("another user file", Content("Other.CATPart"));

  const CATListValCATBaseUnknown_var Failing = Files({"D"});
  CATError::CATCleanLastError();
  EXPECT_NE("ok", Load(NewCmd(), Failing));
  CATError::CATCleanLastError();
  EXPECT_EQ("another user file", Content("Other.CATPart"));
  EXPECT_EQ("<none>", Content("KDNBACKUP_Other.CATPart"));

  // A drawing that the load context names for opening is one of the load's
  // files: it keeps its name while the others are set aside.
  WriteExMapFile("L.CATPart", "linked drawing");
  KDNTestLoadCmd* pWithDrawing = NewCmd();
  ASSERT_EQ(S_OK, pWithDrawing->GetLoadCtx()->SetAttr("LinkedDrawingsToOpen", Files({"L"})));
  OnServer({"C"});
  ASSERT_EQ("ok", Load(pWithDrawing, Files({"C"})));
  EXPECT_EQ("linked drawing", Content("L.CATPart"));
  EXPECT_EQ("another user file", Content("KDNBACKUP_Other.CATPart"));
}

// With multishape in use the specific CAD files that a downloaded file
// object names come with it and are recorded beside it, each with its own
// time stamp, in the download record of the exchange folder too.
class LoadMultishapeRecord : public KDNLoadCmdPeerTest {
 protected:
  static constexpr const char* kDateA = "2025-05-06T07:08:09";
  static constexpr const char* kDateB = "2025-06-07T08:09:10";
  KDNSessionAttrs SiteSessionAttrs() const override { return {{"UseMultishape", "true"}}; }
  // The file object M with its specific CAD files M-A and M-B, each with its
  // own time stamp, read into the graph; the server holds the three files.
  CATListValCATBaseUnknown_var ItemWithSpecificFiles() {
    kdn_response_xml::Entries Info = {{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), "M.CATPart"},
                                      {KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "PN-M"},
                                      {"KdnFileObjectId", "F-M"},
                                      {"KdnHasFile", "true"},
                                      {"KdnIsEditAllowed", "true"},
                                      {"KdnVersion", "1"},
                                      {"KdnPdmFileObjInfo", "M/CATPart"},
                                      {"KdnLastUpdate", kPdmDate},
                                      {"KdnSpecificCadFiles", "M-A.CATPart|1||M-B.CATPart|2"},
                                      {"KdnSpecificCadFileInfos", std::string("M-A.CATPart||ts=") + kDateA +
                                                                      "|||M-B.CATPart||ts=" + kDateB}};
    CATIDOMDocument_var spDocument = kdn_test::ParseDocument(
        ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" +
         kdn_response_xml::ObjectXml("M", "CATPart", kdn_response_xml::KdnInfoXml(Info)) + "</function></response>")
            .c_str());
    CATListValCATBaseUnknown_var Objects;
    EXPECT_EQ("ok", Outcome(m_spCont->UpdatePdmGraph(spDocument, &Objects, nullptr, "function", FALSE, TRUE)));
    OnServer({"M"});
    m_pPeer->SetServerFile("M-A.CATPart", "first shape");
    m_pPeer->SetServerFile("M-B.CATPart", "second shape");
    return Objects;
  }
};

TEST_F(LoadMultishapeRecord, TheSpecificFilesAreRecordedWithTheirOwnTimeStamps) {
  const CATListValCATBaseUnknown_var Objects = ItemWithSpecificFiles();
  ASSERT_EQ("ok", Load(NewCmd(), Objects));
  EXPECT_EQ(kPdmDate, Recorded("M.CATPart"));
  EXPECT_EQ(kDateA, Recorded("M-A.CATPart"));
  EXPECT_EQ(kDateB, Recorded("M-B.CATPart"));
  const std::string Record = Content("KDNDownloadedFiles.xml");
  EXPECT_NE(std::string::npos, Record.find("M-A.CATPart")) << Record;
  EXPECT_NE(std::string::npos, Record.find("M-B.CATPart")) << Record;
}

// A later load of the item, its own file unchanged in the exchange folder:
// it is listed for its specific CAD files only. When every one of them is
// open in the session nothing of the item is fetched, which is no failed
// download; one that was to come and did not fails the load as any file
// does (the item named).
TEST_F(LoadMultishapeRecord, AnItemWithNothingToFetchIsNoFailedDownload) {
  const CATListValCATBaseUnknown_var Objects = ItemWithSpecificFiles();
  ASSERT_EQ("ok", Load(NewCmd(), Objects));
  struct Row {
    const char* pcCase;
    std::vector<std::string> Open;
    const char* pcOutcome;
  };
  // The server has lost M-B's file since. The rows in this order: a file
  // opened here is saved anew, so it is one the user changed for every later
  // row.
  std::filesystem::remove(m_pPeer->PeerFolder() + "/files/M-B.CATPart");
  for (const Row& Case : {Row{"M-A open, M-B to come", {"M-A.CATPart"},
                             "KDNMessageUtil.FileListDownloadFailed_1016 M.CATPart\n"},
                         Row{"every specific file open", {"M-A.CATPart", "M-B.CATPart"}, "ok"}}) {
    SCOPED_TRACE(Case.pcCase);
    std::vector<CATDocument*> Opened;
    for (const std::string& Name : Case.Open) {
      CATDocument* pDocument = nullptr;
      ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
      ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, ExMapFile(Name).c_str()));
      Opened.push_back(pDocument);
    }
    CATError::CATCleanLastError();
    EXPECT_EQ(Case.pcOutcome, Load(NewCmd(), Objects));
    CATError::CATCleanLastError();
    for (CATDocument* pDocument : Opened) EXPECT_EQ(S_OK, CATDocumentServices::Remove(*pDocument));
  }
}

}  // namespace

namespace {

// A file the user changed in the exchange folder, overwritten by decision
// of the schema: a download that fails gives the user's file back (the load
// ends), one that arrives replaces it whole and nothing is left aside.
class LoadModifiedFile : public KDNLoadCmdPeerTest {
 protected:
  std::string Settings() const override { return Setting("OverwriteModifiedBehavior", "Overwrite"); }
};

TEST_F(LoadModifiedFile, AFailedDownloadKeepsTheUsersFile) {
  struct Row {
    bool bOnServer;
    const char* pcContent;
    bool bLoaded;
  };
  int iRow = 0;
  for (const Row& Case : {Row{false, "the user's change", false}, Row{true, "on the server", true}}) {
    SCOPED_TRACE(iRow);
    const std::string Key = "M" + std::to_string(iRow++);
    const CATListValCATBaseUnknown_var Objects = Files({Key});
    WriteExMapFile(Key + ".CATPart", "the user's change");
    if (Case.bOnServer) OnServer({Key});
    const unsigned long ulSetAsideBefore = KDNFileUtil::SetAsideCount();
    CATError::CATCleanLastError();
    const std::string Result = Load(NewCmd(), Objects);
    CATError::CATCleanLastError();
    EXPECT_EQ(Case.bLoaded, Result == "ok") << Result;
    EXPECT_EQ(ulSetAsideBefore + 1, KDNFileUtil::SetAsideCount());
    EXPECT_NE(std::string::npos, Content(Key + ".CATPart").find(Case.pcContent));
    for (const std::string& Name : ExMapNames()) EXPECT_EQ(std::string::npos, Name.find("KDNSETASIDE")) << Name;
  }
}

}  // namespace

namespace {

// A site whose templates are on the PDM server: the default templates the
// session names come into the exchange folder with the files of the load; a
// kind the server has no template of ("-") is told in the information list;
// a template that does not arrive is told as a file that could not be
// downloaded and leaves the load as it is.
class LoadTemplatesFromPdm : public KDNLoadCmdPeerTest {
 protected:
  std::string Switches() const override { return "<templateFiles loadFrom=\"PDM\"/>"; }
  KDNSessionAttrs SiteSessionAttrs() const override {
    return {{"DefaultCatPrtTemplate", "any|TPL-PRT|F-TPL-PRT"},
            {"DefaultCatPrtTemplateFileName", "PartTemplate"},
            {"DefaultCatPrdTemplate", "any|-|-"},
            {"DefaultCatPrdTemplateFileName", "ProductTemplate"},
            {"DefaultCatDrwTemplate", "any|TPL-DRW|F-TPL-DRW"},
            {"DefaultCatDrwTemplateFileName", "DrawingTemplate"}};
  }
};

TEST_F(LoadTemplatesFromPdm, TheServersTemplatesComeWithTheLoadedFiles) {
  const CATListValCATBaseUnknown_var Objects = Files({"A"});
  OnServer({"A"});
  m_pPeer->SetServerFile("PartTemplate.CATPart", "part template on the server");
  ASSERT_EQ("ok", Load(NewCmd(), Objects));

  EXPECT_EQ(TransferRuns(),
            std::vector<Names>({{"A.CATPart", "PartTemplate.CATPart", "DrawingTemplate.CATDrawing"}}));
  EXPECT_EQ("part template on the server", Content("PartTemplate.CATPart"));
  EXPECT_EQ("A.CATPart on the server", Content("A.CATPart"));
  ASSERT_EQ(1u, m_pGlobal->m_CouldNotDownload.size());
  EXPECT_EQ(0u, m_pGlobal->m_CouldNotDownload[0].find("DrawingTemplate.CATDrawing"));
  int iProductTemplateMessages = 0;
  for (const std::string& Entry : m_pGlobal->m_InfoList)
    if (Entry.find("ProductTemplate.CATProduct") != std::string::npos) iProductTemplateMessages++;
  EXPECT_EQ(1, iProductTemplateMessages);

  // A site whose templates lie in a folder downloads none.
  ASSERT_NO_FATAL_FAILURE(ReloadSchema("", "<templateFiles loadFrom=\"/templates\"/>"));
  const CATListValCATBaseUnknown_var Others = Files({"B"});
  OnServer({"B"});
  ASSERT_EQ("ok", Load(NewCmd(), Others));
  EXPECT_EQ(TransferRuns(), std::vector<Names>({{"A.CATPart", "PartTemplate.CATPart", "DrawingTemplate.CATDrawing"},
                                                {"B.CATPart"}}));
}

}  // namespace
