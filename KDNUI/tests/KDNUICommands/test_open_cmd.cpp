// The open command: the open data of the six command headers, creation by
// name, the progress-task names, cancel, and its run against the PDM peer:
// a file downloaded and opened, a file that did not arrive never opened, a
// file open for another object, the before-load program's argument vector,
// its veto and its time-out, the node it approved and its end with the
// command, and the superseded root.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CATChildProgramTestSupport.h"
#include "CATCSO.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATPathElement.h"
#include "CATSystemTestSupport.h"
#include "KDNAllocationSeam.h"
#include "KDNCmdCreationArgs.h"
#include "KDNDocUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNOpenCmdTestFixture.h"
#include "KDNQueryDialog.h"
#include "KDNSystemUtil.h"
#include "KDNUserInterfaceUtil.h"

CATCommand* fctCreateKDNOpenCmd(void* pArgument);

namespace {


using kdn_test::Outcome;
typedef std::vector<std::string> Names;

// The open data of the six headers and what each makes of the command:
// mode, then links, the three drawing-with-related switches, with drawing,
// catalog, catalog for edit.
TEST(OpenCmdConstruction, TheHeadersOpenDataSetsTheMode) {
  struct Row {
    bool bData;
    KDNOpenFileData Data;
    KDNLoadMode Mode;
    const char* pcFlags;
  };
  const Row Rows[] = {{false, {FALSE, OPEN_FILE}, OPEN_FILE, "0000000"},
                      {true, {FALSE, OPEN_DRAWING_WITH_RELATED_ASSAVED}, OPEN_DRAWING_WITH_RELATED_ASSAVED, "0100000"},
                      {true, {FALSE, OPEN_DRAWING_WITH_RELATED_CURRENT}, OPEN_DRAWING_WITH_RELATED_CURRENT, "0010000"},
                      {true, {TRUE, OPEN_FILE}, OPEN_FILE, "1000000"},
                      {true, {FALSE, OPEN_CATALOG}, OPEN_CATALOG, "0000010"},
                      {true, {FALSE, OPEN_CATALOG_FOR_EDIT}, OPEN_CATALOG_FOR_EDIT, "0000001"},
                      {true, {FALSE, OPEN_WITH_RELATED_RELEASED}, OPEN_WITH_RELATED_RELEASED, "0000000"},
                      {true, {FALSE, OPEN_WITH_RELATED_DRAWING}, OPEN_WITH_RELATED_DRAWING, "0000100"}};
  for (const Row& Case : Rows) {
    KDNOpenFileData Data = Case.Data;
    KDNOpenCmd* pCmd = static_cast<KDNOpenCmd*>(fctCreateKDNOpenCmd(Case.bData ? &Data : nullptr));
    ASSERT_NE(nullptr, pCmd);
    SCOPED_TRACE(GetString(Case.Mode).ConvertToStdString());
    EXPECT_EQ(Case.Mode, KDNOpenCmdTestAccess::Mode(pCmd));
    EXPECT_EQ(Case.pcFlags, KDNOpenCmdTestAccess::Flags(pCmd));
    EXPECT_TRUE(KDNOpenCmdTestAccess::Defaults(pCmd));
    EXPECT_TRUE(pCmd->IsAKindOf("CATCommand"));
    EXPECT_STREQ("KDNOpenCmd", pCmd->IsA());
    pCmd->RequestDelayedDestruction();
  }
  CATCommandSelector::DestroyPending();
}

// Made by a dialog: the creation record's open data, node and way to run
// become the command's; the record is no header's open data.
TEST(OpenCmdConstruction, ADialogsRecordMakesTheCommand) {
  struct Row {
    bool bHasData;
    bool bLinks;
    int iMode;
    bool bRunAsCommand;
    KDNLoadMode Mode;
    const char* pcFlags;
  };
  const Row Rows[] = {{true, true, OPEN_WITH_RELATED_DRAWING, false, OPEN_WITH_RELATED_DRAWING, "1000100"},
                      {true, false, OPEN_CATALOG_FOR_EDIT, true, OPEN_CATALOG_FOR_EDIT, "0000001"},
                      {false, true, OPEN_DRAWING_WITH_RELATED_CURRENT, false, OPEN_FILE, "0000000"}};
  for (const Row& Case : Rows) {
    KDNCmdCreationArgs Args;
    Args.usAction = "Open";
    Args.usCommandName = "KDNOpenCmd";
    Args.bHasOpenFileData = Case.bHasData;
    Args.bOpenWithLinks = Case.bLinks;
    Args.iLoadMode = Case.iMode;
    Args.bRunAsCommand = Case.bRunAsCommand;
    KDNOpenCmd* pCmd = dynamic_cast<KDNOpenCmd*>(Args.CreateCommand("KDNOpenCmd"));
    ASSERT_NE(nullptr, pCmd);
    SCOPED_TRACE(Case.iMode);
    EXPECT_EQ(Case.Mode, KDNOpenCmdTestAccess::Mode(pCmd));
    EXPECT_EQ(Case.pcFlags, KDNOpenCmdTestAccess::Flags(pCmd));
    EXPECT_EQ(Case.bRunAsCommand, KDNOpenCmdTestAccess::RunsAsCommand(pCmd));
    EXPECT_FALSE(KDNOpenCmdTestAccess::HasStartNode(pCmd));
    pCmd->RequestDelayedDestruction();
  }
  CATCommandSelector::DestroyPending();
}

// The progress task's names; a null output fails. A cancel ends the command
// unless its continuation runs.
TEST(OpenCmdConstruction, TaskNamesAndCancel) {
  KDNOpenCmd* pCmd = new KDNOpenCmd(KDNIRepNode_var(), FALSE, nullptr, nullptr, "KDNOpenCmd", KDNILoadCtx_var(), FALSE,
                                    FALSE);
  CATString Name;
  EXPECT_EQ(S_OK, pCmd->GetCatalogName(&Name));
  EXPECT_STREQ("KDNOpenCmd", Name.CastToCharPtr());
  EXPECT_EQ(S_OK, pCmd->GetIcon(&Name));
  EXPECT_STREQ("KDN_Ctx_Open", Name.CastToCharPtr());
  EXPECT_EQ(E_FAIL, pCmd->GetCatalogName(nullptr));
  EXPECT_EQ(E_FAIL, pCmd->GetIcon(nullptr));
  KDNOpenCmdTestAccess::SetContinuationRunning(pCmd);
  EXPECT_EQ(0, static_cast<int>(pCmd->Cancel(nullptr, nullptr)));
  EXPECT_FALSE(pCmd->IsDestructionRequested()) << "a running continuation keeps the command";
  pCmd->RequestDelayedDestruction();
  CATCommandSelector::DestroyPending();

  // Waiting for the before-load program, a cancel ends the command.
  KDNOpenCmd* pWaiting = new KDNOpenCmd(KDNIRepNode_var(), FALSE, nullptr, nullptr, "KDNOpenCmd", KDNILoadCtx_var(),
                                        FALSE, FALSE);
  EXPECT_EQ(0, static_cast<int>(pWaiting->Cancel(nullptr, nullptr)));
  EXPECT_TRUE(pWaiting->IsDestructionRequested());
  EXPECT_EQ(1, CATCommandSelector::DestroyPending());
}

// A driven open: one transfer under the progress window, the file recorded,
// opened and registered, its root product handed out.
TEST_F(OpenCmdRun, TheStartNodesFileIsDownloadedOnceAndOpened) {
  const CATListValCATBaseUnknown_var Objects = Files({"A"});
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"A"}));
  KDNOpenCmd* pCmd = DrivenCmd(RepNode(Objects[1]));
  EXPECT_EQ("ok", Outcome(pCmd->Execute()));
  EXPECT_EQ(BoxTexts(), Names());
  EXPECT_EQ(SortedTransferRuns(), std::vector<Names>({{"A.CATPart"}}));
  EXPECT_EQ(kPdmDate, Recorded("A.CATPart"));
  EXPECT_TRUE(InSession("A.CATPart"));
  EXPECT_TRUE(!!pCmd->GetPsnNode());
  const Names Progress = ProgressRecord();
  ASSERT_FALSE(Progress.empty());
  EXPECT_EQ("task KDNOpenCmd", Progress.front());
  pCmd->RequestDelayedDestruction();
}

// A node whose class does not offer "Open" (it opens only as a catalog) is
// passed over by an open that does not open catalogs: nothing is asked of
// the server, nothing opened and nothing said.
TEST_F(OpenCmdRun, ANodeWithoutTheOpenActionIsPassedOver) {
  const CATListValCATBaseUnknown_var Sheets = Objects({{"B", "Sheet", "B.CATPart"}});
  ASSERT_EQ(1, Sheets.Size());
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"B"}));
  KDNOpenCmd* pCmd = DrivenCmd(RepNode(Sheets[1]));
  EXPECT_EQ("ok", Outcome(pCmd->Execute()));
  EXPECT_EQ(BoxTexts(), Names());
  EXPECT_TRUE(SortedTransferRuns().empty());
  EXPECT_FALSE(InSession("B.CATPart"));
  pCmd->RequestDelayedDestruction();

  // An insert below a product takes the node whatever actions it offers: its
  // file is fetched for the insert.
  CATDocument* pProduct = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pProduct));
  CATIProduct_var spRoot;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::GetDocumentRootProduct(*pProduct, &spRoot)));
  KDNOpenCmd* pInsert = DrivenCmd(RepNode(Sheets[1]));
  ASSERT_EQ("ok", Outcome(pInsert->SetInsertMode(spRoot)));
  EXPECT_EQ("ok", Outcome(pInsert->Execute()));
  EXPECT_EQ(SortedTransferRuns(), std::vector<Names>({{"B.CATPart"}}));
  (void)BoxTexts();
  pInsert->RequestDelayedDestruction();
  CATDocumentServices::Remove(*pProduct);
}

// A locally saved session in the exchange folder: the user is asked first;
// No keeps the saved session and opens nothing, Yes lets the open go on.
TEST_F(OpenCmdRun, ALocallySavedSessionIsAskedAboutFirst) {
  const CATListValCATBaseUnknown_var Parts = Files({"A"});
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"A"}));
  const struct {
    const char* name;
    int answer;
    bool opened;
  } Rows[] = {{"No", CATDlgNotifyDriver::No, false}, {"Yes", CATDlgNotifyDriver::Yes, true}};
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.name);
    WriteExMapFile("KDNSessionContent.kdn", "<KDN/>");
    CATDlgNotifyDriver::QueueAnswer(r.answer);
    KDNOpenCmd* pCmd = DrivenCmd(RepNode(Parts[1]));
    EXPECT_EQ("ok", Outcome(pCmd->Execute()));
    const Names Boxes = BoxTexts();
    ASSERT_EQ(1u, Boxes.size());
    EXPECT_NE(std::string::npos, Boxes[0].find("locally saved session")) << Boxes[0];
    EXPECT_EQ(0, CATDlgNotifyDriver::QueuedAnswers());
    EXPECT_EQ(r.opened, !SortedTransferRuns().empty());
    EXPECT_EQ(r.opened, InSession("A.CATPart"));
    EXPECT_EQ(!r.opened, std::filesystem::exists(ExMapFile("KDNSessionContent.kdn")));
    pCmd->RequestDelayedDestruction();
  }
}

// A file that did not arrive is never opened: an older file of that name in
// the exchange folder stays closed, and the user is told which file failed.
TEST_F(OpenCmdRun, AFileThatDidNotArriveIsNotOpened) {
  const CATListValCATBaseUnknown_var Objects = Files({"S"});
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, ExMapFile("S.CATPart").c_str()));
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pDocument));
  // Downloaded before in an older version, unchanged since.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("S.CATPart", "2020-01-01T00:00:00"));
  KDNOpenCmd* pCmd = DrivenCmd(RepNode(Objects[1]));
  EXPECT_EQ("ok", Outcome(pCmd->Execute()));
  EXPECT_FALSE(InSession("S.CATPart"));
  bool bNamed = false;
  for (const std::string& Text : BoxTexts()) bNamed = bNamed || Text.find("S.CATPart") != std::string::npos;
  EXPECT_TRUE(bNamed);
  pCmd->RequestDelayedDestruction();
}

// A schema with a CATIA environment attribute: the open of a file object
// whose attribute is neither the environment's value nor the default is
// refused with the warning that names it before the server is asked
// anything (neither for the files related to a drawing nor for a download);
// either value lets the file open.
class OpenCmdEnvironment : public OpenCmdRun {
 protected:
  void SetUp() override {
    setenv("KDN_OPEN_CMD_ENV", "R-env", 1);
    OpenCmdRun::SetUp();
  }
  void TearDown() override {
    OpenCmdRun::TearDown();
    unsetenv("KDN_OPEN_CMD_ENV");
  }
  std::string Switches() const override {
    return "<catiaEnvironment loadOthersReadOnly=\"false\"><envAttribute env=\"KDN_OPEN_CMD_ENV\" "
           "pdm=\"cad_release\" displayName=\"Release\" defaultValue=\"R-default\"/></catiaEnvironment>";
  }
};

TEST_F(OpenCmdEnvironment, AFileOfAnotherEnvironmentIsRefusedBeforeTheServerIsAsked) {
  const struct {
    const char* pcKey;
    const char* pcRelease;
    bool bOpens;
  } Rows[] = {{"EO", "R-other", false}, {"ED", "R-default", true}, {"EE", "R-env", true}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcRelease);
    const CATListValCATBaseUnknown_var Objects = Files({Row.pcKey});
    ASSERT_NO_FATAL_FAILURE(PartsOnServer({Row.pcKey}));
    ASSERT_EQ(S_OK, KDNINodeAttributes_var(Objects[1])->SetStringAttributeValue("cad_release", Row.pcRelease));
    const size_t iRuns = TransferRuns().size(), iCalls = m_pPeer->Journal().size();
    // The refused one is opened with its related files, which would be
    // looked for on the server first.
    KDNOpenFileData WithRelated = {FALSE, OPEN_DRAWING_WITH_RELATED_ASSAVED};
    KDNOpenCmd* pCmd = DrivenCmd(RepNode(Objects[1]), FALSE, Row.bOpens ? nullptr : &WithRelated);
    EXPECT_EQ("ok", Outcome(pCmd->Execute()));
    if (!Row.bOpens) EXPECT_EQ(iCalls, m_pPeer->Journal().size()) << "nothing asked of the server";
    const std::string File = std::string(Row.pcKey) + ".CATPart";
    EXPECT_EQ(Row.bOpens, InSession(File));
    EXPECT_EQ(iRuns + (Row.bOpens ? 1 : 0), TransferRuns().size());
    bool bWarned = false;
    for (const std::string& Text : BoxTexts()) bWarned = bWarned || Text.find("R-other") != std::string::npos;
    EXPECT_EQ(!Row.bOpens, bWarned);
    pCmd->RequestDelayedDestruction();
  }
}

// The file of another PDM object of the same file name is open: nothing is
// downloaded or opened, and the user is told why.
TEST_F(OpenCmdRun, AFileOpenForAnotherObjectOpensNothingAndSaysSo) {
  const CATListValCATBaseUnknown_var Objects = Files({"ID"});
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"ID"}));
  KDNOpenCmd* pFirst = DrivenCmd(RepNode(Objects[1]));
  ASSERT_EQ("ok", Outcome(pFirst->Execute()));
  pFirst->RequestDelayedDestruction();
  ASSERT_TRUE(InSession("ID.CATPart"));
  const size_t iRuns = TransferRuns().size();
  const CATListValCATBaseUnknown_var Other = this->Objects({{"ID2", "CATPart", "ID.CATPart"}});
  KDNOpenCmd* pCmd = DrivenCmd(RepNode(Other[1]));
  EXPECT_EQ("ok", Outcome(pCmd->Execute()));
  EXPECT_EQ(iRuns, TransferRuns().size());
  EXPECT_TRUE(InfoListNames("A different version of"));
  pCmd->RequestDelayedDestruction();
}

// The before-load program, a real one: one argument per value (a PDM key
// with a blank and a quote arrives whole), its veto (exit code 3) opens
// nothing and shows the refusal, and the command ends after it. A program
// still running after the time-out of external programs is given up the
// same way, with the message that says so, and is ended with the command.
TEST_F(OpenCmdCallbacks, TheBeforeLoadProgramGetsOneArgumentPerValueAndCanVeto) {
  WriteScript();
  const CATListValCATBaseUnknown_var Objects = Files({"K 1\"x"});
  const struct {
    const char* pcCase;
    const char* pcExit;
    const char* pcSleep;  // seconds the before-load program waits; null: none
    const char* pcTitle;  // the refusal's number
    const char* pcText;   // a part of its text
  } Rows[] = {{"a veto", "3\n", nullptr, "1292", "(3)"},
              {"past the time-out", "0\n", "30\n", "1402", "\"OnBeforeLoadCB\" did not end within 1 seconds"}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcCase);
    const std::string Folder = m_pPeer->PeerFolder();
    for (const char* pcName : {"argv.0", "argv.1", "pid", "sleep.OnBeforeLoadCB"})
      std::filesystem::remove(Folder + "/" + pcName);
    kdn_peer_test::PdmPeer::Write(Folder + "/exit", Row.pcExit);
    if (Row.pcSleep) kdn_peer_test::PdmPeer::Write(Folder + "/sleep.OnBeforeLoadCB", Row.pcSleep);
    cat_test::ScopedEnv Limit(KDNSystemUtil::TimeOutVariable, "1");
    // Run as a command: the selector activates it.
    DrivenCmd(RepNode(Objects[1]), TRUE);
    ASSERT_TRUE(RunUntilFile("pid"));
    const int iPid = std::stoi(kdn_peer_test::PdmPeer::Read(Folder + "/pid"));
    ASSERT_TRUE(RunUntilFile("argv.1"));
    CATApplication::MainApplication()->RunFor(300);
    EXPECT_EQ(Argv(0), Names({"-r", "OnBeforeLoadCB", "-id", "K 1\"x", "-f", "K 1\"x.CATPart"}));
    // The after-load program ran after the refusal, naming the node.
    EXPECT_EQ(Argv(1), Names({"-r", "OnAfterLoadCB", "-id", "K 1\"x"}));
    bool bRefused = false;
    for (const auto& Box : CATDlgNotifyDriver::TakeShownBoxes())
      bRefused = bRefused || (Box.title.ConvertToStdString().find(Row.pcTitle) != std::string::npos &&
                              Box.text.ConvertToStdString().find(Row.pcText) != std::string::npos);
    EXPECT_TRUE(bRefused);
    EXPECT_EQ(0u, TransferRuns().size());
    EXPECT_FALSE(InSession("K 1\"x.CATPart"));
    // The command has ended, and the before-load program with it.
    CATCommandSelector::DestroyPending();
    EXPECT_TRUE(cat_test::ProcessGoneWithin(iPid, 5000));
  }
}

// The session's query dialog tells that an open runs: its busy title from
// the start, kept while the before-load program runs, and the normal title
// once the continuation has opened the file.
TEST_F(OpenCmdCallbacks, TheQueryDialogIsBusyWhileTheOpenRuns) {
  WriteScript();
  kdn_peer_test::PdmPeer::Write(m_pPeer->PeerFolder() + "/sleep", "1\n");
  KDNQueryDialog* pQuery = nullptr;
  // A query dialog that cannot be made is the request's failure; the next
  // request makes it.
  kdn_test::AllocationSeam::FailNextOfSize(sizeof(KDNQueryDialog));
  HRESULT hr = S_OK;
  EXPECT_NO_THROW(hr = KDNUserInterfaceUtil::GetQueryDialogPtr(&pQuery, TRUE));
  kdn_test::AllocationSeam::Disarm();
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(nullptr, pQuery);
  CATError::CATCleanLastError();
  ASSERT_EQ(S_OK, KDNUserInterfaceUtil::GetQueryDialogPtr(&pQuery, TRUE));
  ASSERT_NE(nullptr, pQuery);
  const CATUnicodeString usNormal = pQuery->GetKdnTitle();
  ASSERT_NE(usNormal, pQuery->GetBusyTitle());
  EXPECT_EQ(usNormal, pQuery->GetTitle());
  const CATListValCATBaseUnknown_var Objects = Files({"T"});
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"T"}));
  DrivenCmd(RepNode(Objects[1]), TRUE);
  ASSERT_TRUE(RunUntilFile("argv.0"));
  EXPECT_EQ(pQuery->GetBusyTitle(), pQuery->GetTitle());
  ASSERT_TRUE(RunUntilFile("argv.1"));
  CATApplication::MainApplication()->RunFor(300);
  EXPECT_TRUE(InSession("T.CATPart"));
  EXPECT_EQ(usNormal, pQuery->GetTitle());
  KDNUserInterfaceUtil::DeleteQueryDialog();
}

// A cancel while the before-load program runs ends the command and the
// program with it: nothing is left running.
TEST_F(OpenCmdCallbacks, ACancelDuringTheBeforeLoadProgramEndsIt) {
  WriteScript();
  kdn_peer_test::PdmPeer::Write(m_pPeer->PeerFolder() + "/sleep", "30\n");
  const CATListValCATBaseUnknown_var Objects = Files({"L"});
  KDNOpenCmd* pCmd = DrivenCmd(RepNode(Objects[1]), TRUE);
  ASSERT_TRUE(RunUntilFile("pid"));
  const int iPid = std::stoi(kdn_peer_test::PdmPeer::Read(m_pPeer->PeerFolder() + "/pid"));
  EXPECT_EQ(0, static_cast<int>(pCmd->Cancel(nullptr, nullptr)));
  CATCommandSelector::DestroyPending();
  EXPECT_TRUE(cat_test::ProcessGoneWithin(iPid, 5000));
  EXPECT_EQ(0u, TransferRuns().size());
}

// The node the before-load program was asked about is the node opened: a
// selection changed while the program runs changes nothing, and the
// after-load program names the same node.
TEST_F(OpenCmdCallbacks, TheNodeTheProgramApprovedIsTheOneOpened) {
  WriteScript();
  kdn_peer_test::PdmPeer::Write(m_pPeer->PeerFolder() + "/sleep", "1\n");
  const CATListValCATBaseUnknown_var Objects = Files({"A", "B"});
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"A", "B"}));
  const KDNIRepNode_var spA = RepNode(Objects[1]), spB = RepNode(Objects[2]);
  // A window whose selection the user changes.
  CATCSO* pCSO = SelectionWindow("SEL.CATProduct");
  ASSERT_NE(nullptr, pCSO);
  const auto Select = [pCSO](const KDNIRepNode_var& spNode) {
    pCSO->Empty();
    CATPathElement* pPath = new CATPathElement();
    pPath->AddChildElement(spNode);
    pCSO->AddElement(pPath);
    pPath->Release();
  };
  Select(spA);
  DrivenCmd(KDNIRepNode_var(), TRUE);
  ASSERT_TRUE(RunUntilFile("argv.0"));
  Select(spB);
  ASSERT_TRUE(RunUntilFile("argv.1"));
  CATApplication::MainApplication()->RunFor(300);
  EXPECT_EQ(Argv(0), Names({"-r", "OnBeforeLoadCB", "-id", "A", "-f", "A.CATPart"}));
  const Names After = Argv(1);
  ASSERT_GE(After.size(), 2u);
  EXPECT_EQ(Names(After.end() - 2, After.end()), Names({"-id", "A"}));
  EXPECT_TRUE(InSession("A.CATPart"));
  EXPECT_FALSE(InSession("B.CATPart"));
  pCSO->Empty();
}

// Two nodes selected: the before-load program is asked about one node only,
// so it does not run; both nodes are opened and the after-load program runs.
TEST_F(OpenCmdCallbacks, TwoSelectedNodesOpenWithoutTheBeforeLoadProgram) {
  WriteScript();
  const CATListValCATBaseUnknown_var Objects = Files({"SA", "SB"});
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"SA", "SB"}));
  CATCSO* pCSO = SelectionWindow("SEL2.CATProduct");
  ASSERT_NE(nullptr, pCSO);
  pCSO->Empty();
  for (int i = 1; i <= 2; i++) {
    CATPathElement* pPath = new CATPathElement();
    pPath->AddChildElement(RepNode(Objects[i]));
    pCSO->AddElement(pPath);
    pPath->Release();
  }
  DrivenCmd(KDNIRepNode_var(), TRUE);
  ASSERT_TRUE(RunUntilFile("argv.0"));
  CATApplication::MainApplication()->RunFor(300);
  const Names First = Argv(0);
  ASSERT_GE(First.size(), 2u);
  EXPECT_EQ(Names(First.begin(), First.begin() + 2), Names({"-r", "OnAfterLoadCB"}));
  EXPECT_TRUE(InSession("SA.CATPart"));
  EXPECT_TRUE(InSession("SB.CATPart"));
  pCSO->Empty();
}

// Who starts the open decides which programs run: an open driven by code
// runs no before-load program (it opens at once) but the after-load program
// with the current document and the node; one run by the automation
// interface runs neither.
TEST_F(OpenCmdCallbacks, TheProgramsRunOnlyForTheOpensThatAskForThem) {
  WriteScript();
  struct Row {
    const char* pcWhat;
    unsigned char bCalledByScript;
    const char* pcKey;
    bool bAfterLoad;
  } Rows[] = {{"driven by code", FALSE, "WA", true}, {"run by the automation interface", TRUE, "WB", false}};
  int iRuns = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcWhat);
    const CATListValCATBaseUnknown_var Objects = Files({r.pcKey});
    ASSERT_NO_FATAL_FAILURE(PartsOnServer({r.pcKey}));
    KDNOpenCmd* pCmd = DrivenCmd(RepNode(Objects[1]));
    pCmd->SetCalledByScript(r.bCalledByScript);
    EXPECT_EQ("ok", Outcome(pCmd->Execute()));
    const std::string File = std::string(r.pcKey) + ".CATPart";
    // Opened within the call: no program was waited for.
    EXPECT_TRUE(InSession(File));
    if (r.bAfterLoad) {
      ASSERT_TRUE(RunUntilFile("argv." + std::to_string(iRuns)));
      EXPECT_EQ(Argv(iRuns), Names({"-r", "OnAfterLoadCB", "-f", ExMapFile(File), "-id", r.pcKey}));
      iRuns++;
    }
    CATApplication::MainApplication()->RunFor(300);
    EXPECT_NE(0, ::access((m_pPeer->PeerFolder() + "/argv." + std::to_string(iRuns)).c_str(), F_OK))
        << "a program ran that was not asked for";
    pCmd->RequestDelayedDestruction();
  }
}

// A superseded root: the user's Yes fetches the superseding object from the
// server and chooses its rep node; No asks the server nothing.
TEST_F(OpenCmdRun, ASupersededRootOffersItsSuccessor) {
  const CATListValCATBaseUnknown_var Objects = Files({"OLD", "BARE"});
  KDNIPdmNode_var(Objects[1])->SetKdnInfoAttr("KdnSupersededByObject", CATUnicodeString("NEW"));
  const KDNIRepNode_var spRoot = RepNode(Objects[1]);
  KDNOpenCmd* pCmd = DrivenCmd(spRoot);

  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::ProcessSuperseded(pCmd, spRoot, TRUE)));
  KDNIRepNode_var spChosen;
  EXPECT_FALSE(KDNOpenCmdTestAccess::OpenSuperseding(pCmd, &spChosen));
  EXPECT_EQ(0u, m_pPeer->Journal().size());

  // The user is told when the superseding object cannot be had: the server
  // does not know it, or it is in the session without a tree node. The open
  // goes on with the superseded object.
  auto LastBoxText = []() {
    const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
    return Shown.empty() ? std::string() : Shown.back().text.ConvertToStdString();
  };
  CATDlgNotifyDriver::TakeShownBoxes();
  KDNIPdmNode_var(Objects[1])->SetKdnInfoAttr("KdnSupersededByObject", CATUnicodeString("GONE"));
  m_pPeer->SetResponse("getPdmObjects", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                        "name=\"getPdmObjects\"></function></response>");
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::ProcessSuperseded(pCmd, spRoot, TRUE)));
  EXPECT_FALSE(KDNOpenCmdTestAccess::OpenSuperseding(pCmd, &spChosen));
  EXPECT_EQ(0u, LastBoxText().rfind("The superseding objects of the following objects were not found:\n", 0));
  KDNIPdmNode_var(Objects[1])->SetKdnInfoAttr("KdnSupersededByObject", CATUnicodeString("BARE"));
  const size_t RequestsBefore = m_pPeer->Journal().size();
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::ProcessSuperseded(pCmd, spRoot, TRUE)));
  EXPECT_FALSE(KDNOpenCmdTestAccess::OpenSuperseding(pCmd, &spChosen));
  const std::string Replaced = LastBoxText();
  EXPECT_EQ(0u, Replaced.rfind("The superseding object of ", 0)) << Replaced;
  EXPECT_NE(std::string::npos, Replaced.find(" cannot be opened.")) << Replaced;
  EXPECT_EQ(RequestsBefore, m_pPeer->Journal().size()) << "an object in the session is not asked for";
  KDNIPdmNode_var(Objects[1])->SetKdnInfoAttr("KdnSupersededByObject", CATUnicodeString("NEW"));

  kdn_response_xml::Entries Info = {{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), "NEW.CATPart"},
                                    {"KdnVersion", "1"},
                                    {"KdnPdmFileObjInfo", "NEW/CATPart"}};
  m_pPeer->SetResponse("getPdmObjects", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                        "name=\"getPdmObjects\">" +
                                            kdn_response_xml::ObjectXml("NEW", "CATPart",
                                                                        kdn_response_xml::KdnInfoXml(Info)) +
                                            "</function></response>");
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::ProcessSuperseded(pCmd, spRoot, TRUE)));
  ASSERT_TRUE(KDNOpenCmdTestAccess::OpenSuperseding(pCmd, &spChosen));
  ASSERT_TRUE(!!spChosen);
  KDNIPdmNode_var spChosenPdm;
  ASSERT_EQ(S_OK, spChosen->GetPdmNode(&spChosenPdm, TRUE, nullptr));
  EXPECT_EQ("NEW", spChosenPdm->GetPdmKey().ConvertToStdString());
  // Outside BOM mode the successor is asked for as a CAD object, with all
  // its attributes.
  const std::vector<KDNPdmPeerJournalEntry> Calls = m_pPeer->Journal();
  ASSERT_FALSE(Calls.empty());
  EXPECT_EQ("getPdmObjects", Calls.back().action);
  ASSERT_EQ(1u, Calls.back().requests.size());
  const std::string& Sent = Calls.back().requests[0].text;
  for (const char* pcPart : {"\"Class\">CAD<", "\"PdmKeys\">NEW<", "\"AttributesToRetrieve\">*<"})
    EXPECT_NE(std::string::npos, Sent.find(pcPart)) << pcPart << " in " << Sent;
  pCmd->RequestDelayedDestruction();
}

// What cannot be superseded fails the check: a part root without its
// product in CATIA (a drawing root needs none), and a successor outside BOM
// mode that is no CATIA file object. Nothing is chosen.
TEST_F(OpenCmdRun, ASupersededRootThatCannotBeReplacedFailsTheCheck) {
  const CATListValCATBaseUnknown_var Old = Files({"SOLD"});
  Objects({{"SPART", "Part", "SPART.CATPart"}});
  const KDNIRepNode_var spRoot = RepNode(Old[1]);
  KDNOpenCmd* pCmd = DrivenCmd(spRoot);
  KDNIRepNode_var spChosen;
  KDNIPdmNode_var(Old[1])->SetKdnInfoAttr("KdnSupersededByObject", CATUnicodeString("SPART"));
  EXPECT_EQ("AssertionFailedERR_1003 SupersededRepNodes.Size() == SupersededPsnNodes.Size()",
            Outcome(KDNOpenCmdTestAccess::ProcessSuperseded(pCmd, spRoot, FALSE)));
  EXPECT_TRUE(BoxTexts().empty()) << "nobody is asked";
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  EXPECT_EQ("AssertionFailedERR_1003 bIsCatiaFileNode",
            Outcome(KDNOpenCmdTestAccess::ProcessSuperseded(pCmd, spRoot, TRUE)));
  EXPECT_FALSE(KDNOpenCmdTestAccess::OpenSuperseding(pCmd, &spChosen));
  EXPECT_EQ(0u, m_pPeer->Journal().size()) << "the successor is in the session";
  pCmd->RequestDelayedDestruction();
}

// The superseded step takes out of the session only what the open loaded:
// the user's modified document of the superseded file, which the open kept,
// stays with its changes, the user is told, and the superseding object
// opens.
class OpenCmdSupersede : public OpenCmdRun {
 protected:
  KDNSessionAttrs ExtraSessionAttrs() const override { return {{"EnableDuplicateSupersede", "true"}}; }
};

TEST_F(OpenCmdSupersede, TheUsersModifiedDocumentStays) {
  const CATListValCATBaseUnknown_var Objects = Files({"OLD"});
  KDNIPdmNode_var(Objects[1])->SetKdnInfoAttr("KdnSupersededByObject", CATUnicodeString("NEW"));
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"OLD", "NEW"}));
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, ExMapFile("OLD.CATPart").c_str()));
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pDocument));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("OLD.CATPart", kPdmDate));
  CATIEditor_var spEditor;
  KDNIPsnFrmWindow_var spWindow;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::OpenDocumentInNewWindow(ExMapFile("OLD.CATPart").c_str(), &spEditor, &spWindow,
                                                              FALSE, FALSE)));
  m_Opened.push_back(ExMapFile("OLD.CATPart"));
  CATDocument* pUsers = spEditor->GetEditor()->GetDocument();
  ASSERT_NE(nullptr, pUsers);
  KDNDocUtil::SetDirty(TRUE, pUsers);

  m_pPeer->SetResponse("getPdmObjects", Response("getPdmObjects", ObjXml({"NEW", "CATPart", "NEW.CATPart"})));
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);  // open the superseding object
  KDNOpenCmd* pCmd = DrivenCmd(RepNode(Objects[1]));
  EXPECT_EQ("ok", Outcome(pCmd->Execute()));
  CATDocument* pStill = nullptr;
  EXPECT_EQ(S_OK, CATDocumentServices::GetDocumentInSession(ExMapFile("OLD.CATPart").c_str(), pStill));
  EXPECT_EQ(pUsers, pStill);
  if (pStill) EXPECT_TRUE(pStill->IsDirty());
  EXPECT_TRUE(InfoListNames("OLD.CATPart"));
  EXPECT_TRUE(InSession("NEW.CATPart"));
  CATError::CATCleanLastError();
  if (pStill) KDNDocUtil::SetDirty(FALSE, pStill);
  pCmd->RequestDelayedDestruction();
}

// When the superseding object is chosen, the superseded file this open loaded
// (and changed by the PDM information it wrote) leaves CATIA, also when the
// session will not give it up: it is then closed in its window. The
// superseding object opens.
TEST_F(OpenCmdSupersede, TheSupersededFileLeavesCatiaAndItsSuccessorOpens) {
  for (const bool bSessionKeepsIt : {false, true}) {
    SCOPED_TRACE(bSessionKeepsIt ? "the session keeps the document" : "the session gives it up");
    const CATListValCATBaseUnknown_var Objects = Files({"OLD"});
    KDNIPdmNode_var(Objects[1])->SetKdnInfoAttr("KdnSupersededByObject", CATUnicodeString("NEW"));
    ASSERT_NO_FATAL_FAILURE(PartsOnServer({"OLD", "NEW"}));
    m_pPeer->SetResponse("getPdmObjects", Response("getPdmObjects", ObjXml({"NEW", "CATPart", "NEW.CATPart"})));
    CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);  // open the superseding object
    KDNOpenCmd* pCmd = DrivenCmd(RepNode(Objects[1]));
    m_Opened.push_back(ExMapFile("OLD.CATPart"));
    m_Opened.push_back(ExMapFile("NEW.CATPart"));
    if (bSessionKeepsIt) CATDocumentServices::FailNextRemove(1);
    EXPECT_EQ("ok", Outcome(pCmd->Execute()));
    EXPECT_FALSE(InSession("OLD.CATPart"));
    EXPECT_TRUE(InSession("NEW.CATPart"));
    EXPECT_FALSE(InfoListNames("OLD.CATPart"));
    CATError::CATCleanLastError();
    pCmd->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    CATDlgNotifyDriver::TakeShownBoxes();
    CATDocument* pDocument = nullptr;
    for (const char* pcName : {"OLD.CATPart", "NEW.CATPart"})
      while (SUCCEEDED(CATDocumentServices::GetDocumentInSession(ExMapFile(pcName).c_str(), pDocument)) && pDocument &&
             SUCCEEDED(CATDocumentServices::Remove(*pDocument))) {
      }
    CATError::CATCleanLastError();
  }
}

// The after-update program of a document opened from PDM: the document's
// path and the PDM key of its CATIA file object, whether the document is a
// drawing (its own file object) or a part (its root product's).
class OpenCmdAfterUpdate : public OpenCmdCallbacks {
 protected:
  std::string Settings() const override { return Setting("OnAfterUpdateCB", Script().c_str()); }
};

TEST_F(OpenCmdAfterUpdate, TheProgramGetsTheCurrentDocumentAndItsFileObject) {
  WriteScript();
  const CATListValCATBaseUnknown_var Drawing = Objects({{"AUD", "CATDrawing", "AUD.CATDrawing"}});
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Drawing", {"AUD.CATDrawing"}));
  const CATListValCATBaseUnknown_var Part = Files({"AUP"});
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"AUP"}));
  struct Row {
    const char* pcWhat;
    CATBaseUnknown_var spNode;
    std::string File, Key;
  } Rows[] = {{"a drawing", Drawing[1], "AUD.CATDrawing", "AUD"}, {"a part", Part[1], "AUP.CATPart", "AUP"}};
  int iRun = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcWhat);
    KDNOpenCmd* pCmd = DrivenCmd(RepNode(r.spNode));
    EXPECT_EQ("ok", Outcome(pCmd->Execute()));
    pCmd->RequestDelayedDestruction();
    ASSERT_TRUE(InSession(r.File));
    EXPECT_EQ("ok", Outcome(KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary()));
    ASSERT_TRUE(RunUntilFile("argv." + std::to_string(iRun)));
    EXPECT_EQ(Argv(iRun), Names({"-r", "OnAfterUpdateCB", "-f", ExMapFile(r.File), "-id", r.Key}));
    iRun++;
  }
}

}  // namespace
