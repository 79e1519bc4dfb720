// The structure load command itself: creation by name from a header's
// argument and from a dialog's record, the options and results, the command
// flow with its user programs and its end, and the load's own steps against
// the PDM peer (the warning of a BOM part's document as the start, the
// environment check, the part number being loaded, the registry record of a
// load with links, and the
// process state given back on every exit, the download and its failures, the
// linked drawings).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCSO.h"
#include "CATCommandCreation.h"
#include "CATCommandSelector.h"
#include "CATDlgNotifyDriver.h"
#include "CATSystemTestSupport.h"
#include "KDNTraceTestSupport.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATListPtrCATDocument.h"
#include "CATSession.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATPathElement.h"
#include "CATString.h"
#include "KDNCmdCreationArgs.h"
#include "KDNContextUtil.h"
#include "KDNDocUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "CATIProgressTask.h"
#include "KDNLoadAllStructureCmd.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNSystemUtil.h"
#include "KDNLoadCmdTestFixture.h"
#include "KDNLoadSyncTestFixture.h"
#include "KDNOpenFileData.h"
#include "KDNRepTreeUtil.h"
#include "KDNTestSupport.h"

CATCommand* fctCreateKDNLoadAllStructureCmd(void* pArgument);

#include "KDNLoadStructureCmdTestAccess.h"

namespace {

using kdn_test::Outcome;
typedef std::vector<std::string> LsNames;

// Options of a command nobody set an option on, header-made: links off, the
// base's load mode, related drawings decided by the user option, root links
// removed, superseded duplicates searched, the PDM window looked at, run as
// a command, the exchange folder renamed by download and load.
const char* const kLsHeaderDefaults = "0/1/0000110100";

std::string LsPartNumberBeingLoaded() {
  CATUnicodeString usPartNumber;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetPartNumberBeingLoaded(&usPartNumber));
  return usPartNumber.ConvertToStdString();
}

bool LsDrawingFlag() {
  CATBoolean bFlag = FALSE;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetIsDrawingRelated3DFile(&bFlag));
  return bFlag != 0;
}

// A header's argument: none, or the open data of a header (links, mode).
TEST(LoadStructureCoreConstruction, AHeaderMakesItByNameWithItsLinksFlag) {
  struct Row {
    bool bData;
    KDNOpenFileData Data;
    const char* pcOptions;
  };
  const Row Rows[] = {{false, {FALSE, OPEN_FILE}, kLsHeaderDefaults},
                      {true, {TRUE, OPEN_FILE}, "1/1/0000110100"},
                      {true, {FALSE, OPEN_FILE}, kLsHeaderDefaults}};
  for (const Row& Case : Rows) {
    KDNOpenFileData Data = Case.Data;
    CATCommand* pMade = nullptr;
    const std::string Trace = kdn_test::TracedOutput("ON", [&] {
      pMade = ::CATCreateCommandByName("KDNLoadAllStructureCmd", Case.bData ? &Data : nullptr);
    });
    ASSERT_NE(nullptr, pMade);
    // A header's command takes the selection instead of reporting a missing
    // start node; only a missing header argument is traced.
    EXPECT_EQ(std::string::npos, Trace.find("m_spIRepNodeOnSelectedStartNode == NULL_var")) << Trace;
    EXPECT_EQ(!Case.bData, Trace.find("m_bLoadFileWithLinks == FALSE") != std::string::npos) << Trace;
    KDNLoadAllStructureCmd* pCmd = dynamic_cast<KDNLoadAllStructureCmd*>(pMade);
    ASSERT_NE(nullptr, pCmd);
    EXPECT_STREQ("KDNLoadAllStructureCmd", pCmd->IsA());
    EXPECT_TRUE(pCmd->IsAKindOf("CATCommand"));
    EXPECT_EQ(Case.pcOptions, KDNLoadStructureCmdTestAccess::Options(pCmd));
    EXPECT_EQ("loadStructure", KDNLoadStructureCmdTestAccess::Context(pCmd));
    EXPECT_EQ("KDNLoadAllStructureCmd", KDNLoadStructureCmdTestAccess::Name(pCmd));
    EXPECT_TRUE(!!pCmd->GetLoadCtx());
    // Nothing is selected: the node is looked for when the command runs.
    EXPECT_FALSE(!!KDNLoadStructureCmdTestAccess::StartNode(pCmd));
    EXPECT_FALSE(!!pCmd->GetRootPsnNode());
    pCmd->RequestDelayedDestruction();
  }
  CATCommandSelector::DestroyPending();
}

// The options, the progress window's names (through the command and through
// the load base the download asks), the drawing windows and Cancel.
TEST(LoadStructureCoreConstruction, OptionsNamesDrawingWindowsAndCancel) {
  KDNLoadAllStructureCmd* pCmd = new KDNLoadAllStructureCmd(KDNIRepNode_var(), FALSE, TRUE, "Mine", nullptr,
                                                            KDNILoadCtx_var(), TRUE, FALSE);
  EXPECT_EQ("0/1/0000111010", KDNLoadStructureCmdTestAccess::Options(pCmd));
  EXPECT_EQ("Mine", KDNLoadStructureCmdTestAccess::Name(pCmd));
  pCmd->LoadWithLinks(nullptr);
  EXPECT_EQ("0/1/", KDNLoadStructureCmdTestAccess::Options(pCmd).substr(0, 4));
  const KDNOpenFileData Data = {TRUE, OPEN_WITH_RELATED_CURRENT};
  pCmd->LoadWithLinks(&Data);
  pCmd->LoadWithDrawing(TRUE);
  // Called with false, the user option no longer decides.
  pCmd->LoadRelatedDrawings(FALSE);
  pCmd->RemoveLinksForRootPartNumber(FALSE);
  pCmd->SearchForDuplicateSuperseded(FALSE);
  pCmd->SetCalledByOpenDrawing(TRUE);
  EXPECT_EQ("1/3/1110001010", KDNLoadStructureCmdTestAccess::Options(pCmd));

  KDNLoadCmd* pBase = pCmd;
  for (KDNLoadCmd* pAsked : {static_cast<KDNLoadCmd*>(pCmd), pBase}) {
    CATString Name;
    EXPECT_EQ(S_OK, pAsked->GetCatalogName(&Name));
    EXPECT_STREQ("KDNLoadStructureCmd", Name.CastToCharPtr());
    EXPECT_EQ(S_OK, pAsked->GetIcon(&Name));
    EXPECT_STREQ("KDN_Ctx_LoadStructure", Name.CastToCharPtr());
    EXPECT_EQ(E_FAIL, pAsked->GetCatalogName(nullptr));
    EXPECT_EQ(E_FAIL, pAsked->GetIcon(nullptr));
  }
  // The same names through the command's CATIProgressTask, the interface the
  // download schedules with the task controller.
  CATIProgressTask* piTask = nullptr;
  ASSERT_EQ(S_OK, pCmd->QueryInterface(IID_CATIProgressTask, reinterpret_cast<void**>(&piTask)));
  ASSERT_NE(nullptr, piTask);
  EXPECT_TRUE(pCmd->IsEqual(piTask));
  CATString TaskName;
  EXPECT_EQ(S_OK, piTask->GetCatalogName(&TaskName));
  EXPECT_STREQ("KDNLoadStructureCmd", TaskName.CastToCharPtr());
  EXPECT_EQ(S_OK, piTask->GetIcon(&TaskName));
  EXPECT_STREQ("KDN_Ctx_LoadStructure", TaskName.CastToCharPtr());
  EXPECT_EQ(E_FAIL, piTask->GetCatalogName(nullptr));
  EXPECT_EQ(E_FAIL, piTask->GetIcon(nullptr));
  piTask->Release();

  CATListPtrCATFrmWindow Windows;
  CATListValCATBaseUnknown_var RepNodes;
  EXPECT_EQ(0u, Outcome(pCmd->GetOpenedCatDrwWindowList(nullptr, &RepNodes)).find(kdn_test::kAssertionFailed));
  EXPECT_EQ(0u, Outcome(pCmd->GetOpenedCatDrwWindowList(&Windows, nullptr)).find(kdn_test::kAssertionFailed));
  CATFrmWindow* pFake = reinterpret_cast<CATFrmWindow*>(&Windows);
  KDNLoadStructureCmdTestAccess::AddDrawingWindow(pCmd, pFake, true);
  EXPECT_EQ("ok", Outcome(pCmd->GetOpenedCatDrwWindowList(&Windows, &RepNodes)));
  EXPECT_EQ(1, Windows.Size());
  EXPECT_EQ(1, RepNodes.Size());
  // A window without its node: both outputs come back empty.
  KDNLoadStructureCmdTestAccess::AddDrawingWindow(pCmd, pFake, false);
  EXPECT_EQ(0u, Outcome(pCmd->GetOpenedCatDrwWindowList(&Windows, &RepNodes)).find(kdn_test::kAssertionFailed));
  EXPECT_EQ(0, Windows.Size() + RepNodes.Size());

  // A cancel neither ends nor destroys it.
  EXPECT_EQ(0, static_cast<int>(pCmd->Cancel(nullptr, nullptr)));
  EXPECT_FALSE(pCmd->IsDestructionRequested());

  // Its end clears the part number being loaded.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("LEFT-OVER"));
  pCmd->RequestDelayedDestruction();
  CATCommandSelector::DestroyPending();
  EXPECT_EQ("", LsPartNumberBeingLoaded());
}

// The structure load in a CATIA session with windows, against the peer.
class LoadCoreRun : public KDNLoadCmdPeerTest {
 protected:
  void SetUp() override {
    CATApplicationFrame::CreateFrame();
    CATDlgNotifyDriver::Reset();
    KDNLoadCmdPeerTest::SetUp();
  }
  void TearDown() override {
    CATApplication::MainApplication()->RunUntilIdle();
    CATCommandSelector::DestroyPending();
    for (KDNIRepNodeCont_var& spCont : m_Conts) spCont->Cleanup();
    m_Conts.clear();
    KDNLoadCmdPeerTest::TearDown();
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    CATDlgNotifyDriver::Reset();
    unsetenv("KDN_LS_CORE_ENV");
  }
  std::string Switches() const override { return ""; }
  KDNIRepNode_var RepNode(const CATBaseUnknown_var& spPdmNode) {
    CATListValCATBaseUnknown_var PdmNodes, RepNodes;
    PdmNodes.Append(spPdmNode);
    EXPECT_EQ("ok", Outcome(KDNRepTreeUtil::CreateRepNodes(PdmNodes, &RepNodes)));
    if (RepNodes.Size() == 0) return KDNIRepNode_var();
    KDNIRepNode_var spRepNode = RepNodes[1];
    KDNIRepNodeCont_var spCont;
    if (!!spRepNode && SUCCEEDED(spRepNode->GetRepNodeContainer(&spCont)) && !!spCont) m_Conts.push_back(spCont);
    return spRepNode;
  }
  // A code-driven command on the node (run as a command when asked).
  KDNLoadAllStructureCmd* Cmd(const KDNIRepNode_var& spStart, unsigned char bRunAsCommand = FALSE) {
    return new KDNLoadAllStructureCmd(spStart, bRunAsCommand, FALSE, "KDNLoadAllStructureCmd", nullptr,
                                      KDNILoadCtx_var(), FALSE, FALSE);
  }
  // A window (current) whose selection is the node.
  void SelectInNewWindow(const KDNIRepNode_var& spRepNode) {
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
    const CATIEditor_var spIEditor(pDocument);
    CATFrmWindow* pWindow = spIEditor->GetEditor()->CreateDefaultWindow();
    ASSERT_NE(nullptr, pWindow);
    CATPathElement* pPath = new CATPathElement();
    pPath->AddChildElement(CATBaseUnknown_var(spRepNode));
    pWindow->GetEditor()->GetCSO()->AddElement(pPath);
    pPath->Release();
  }
  std::vector<KDNIRepNodeCont_var> m_Conts;
};

// A dialog's record: the programmatic constructor's arguments and the
// options it names, read once during the creation.
TEST_F(LoadCoreRun, ADialogsRecordGivesTheNodeTheContextAndTheOptions) {
  const CATListValCATBaseUnknown_var Objects = Files({"R"});
  const KDNIRepNode_var spRoot = RepNode(Objects[1]);
  KDNILoadCtx_var spLoadCtx;
  ASSERT_EQ(S_OK, KDNContextUtil::CreateContext("test", &spLoadCtx));
  struct Row {
    bool bRunAsCommand, bFromQueryDialog, bWithLinks;
    int iLoadMode;
    bool bDrawing, bForDrawingModels;
    int iShowRelated;
    bool bAdded, bRemoved;
    const char* pcOptions;
  };
  const Row Rows[] = {{true, true, true, 3, true, false, -1, true, false, "1/3/1000111110"},
                      {false, true, false, 0, false, true, 0, true, true, "0/1/0110111011"},
                      {false, false, false, 0, false, false, 1, false, false, "0/1/0011110000"}};
  for (const Row& Case : Rows) {
    KDNCmdCreationArgs Args;
    Args.usAction = "LoadStructure";
    Args.usCommandName = "KDNLoadAllStructureCmd";
    Args.spRepNode = spRoot;
    Args.spLoadCtx = spLoadCtx;
    Args.bRunAsCommand = Case.bRunAsCommand;
    Args.bFromQueryDialog = Case.bFromQueryDialog;
    Args.bHasOpenFileData = Case.bWithLinks;
    Args.bOpenWithLinks = Case.bWithLinks;
    Args.iLoadMode = Case.iLoadMode;
    Args.bLoadWithDrawing = Case.bDrawing;
    Args.bForDrawingModels = Case.bForDrawingModels;
    Args.iShowRelatedDrawings = Case.iShowRelated;
    Args.bPrefixesAddedByCaller = Case.bAdded;
    Args.bPrefixesRemovedByCaller = Case.bRemoved;
    KDNLoadAllStructureCmd* pCmd = dynamic_cast<KDNLoadAllStructureCmd*>(Args.CreateCommand("KDNLoadAllStructureCmd"));
    ASSERT_NE(nullptr, pCmd);
    SCOPED_TRACE(Case.pcOptions);
    EXPECT_EQ(Case.pcOptions, KDNLoadStructureCmdTestAccess::Options(pCmd));
    EXPECT_TRUE(KDNLoadStructureCmdTestAccess::StartNode(pCmd) == spRoot);
    EXPECT_TRUE(pCmd->GetLoadCtx() == spLoadCtx);
    EXPECT_EQ("loadStructure", KDNLoadStructureCmdTestAccess::Context(pCmd));
    pCmd->RequestDelayedDestruction();
  }
  CATCommandSelector::DestroyPending();
}

// A header's command starts at the node selected in the current window.
TEST_F(LoadCoreRun, AHeadersCommandStartsAtTheSelectedNode) {
  const CATListValCATBaseUnknown_var Objects = Files({"SEL"});
  const KDNIRepNode_var spNode = RepNode(Objects[1]);
  ASSERT_NO_FATAL_FAILURE(SelectInNewWindow(spNode));
  KDNLoadAllStructureCmd* pCmd = static_cast<KDNLoadAllStructureCmd*>(fctCreateKDNLoadAllStructureCmd(nullptr));
  ASSERT_NE(nullptr, pCmd);
  EXPECT_TRUE(KDNLoadStructureCmdTestAccess::StartNode(pCmd) == spNode);
  pCmd->RequestDelayedDestruction();
}

// A schema with a CATIA environment attribute of the load.
class LoadCoreEnvironment : public LoadCoreRun {
 protected:
  void SetUp() override {
    setenv("KDN_LS_CORE_ENV", "R-env", 1);
    LoadCoreRun::SetUp();
  }
  std::string Switches() const override {
    return "<catiaEnvironment loadOthersReadOnly=\"false\"><envAttribute env=\"KDN_LS_CORE_ENV\" "
           "pdm=\"cad_release\" displayName=\"Release\" defaultValue=\"R-default\"/></catiaEnvironment>";
  }
};

// Whatever way a load ends, the part number being loaded is the caller's
// again and the drawing-related flag is down: a start whose environment
// attribute matches neither its default nor the environment fails with the
// warning before anything is recorded or downloaded; with a value that
// matches either, the load goes on and here fails in its download (the file
// is not on the server).
TEST_F(LoadCoreEnvironment, EveryExitGivesTheCallersPartNumberBackAndLowersTheDrawingFlag) {
  const CATListValCATBaseUnknown_var Objects = Files({"E"});
  const KDNIRepNode_var spNode = RepNode(Objects[1]);
  struct Row {
    const char* pcAttrValue;
    const char* pcError;
    size_t iTransfers;
  };
  const Row Rows[] = {{"R-other", "KDNMessageUtil.WrongEnvironmentAttributes_1171", 0},
                      {"R-default", "KDNMessageUtil.FileListDownloadFailed_1016", 1},
                      {"R-env", "KDNMessageUtil.FileListDownloadFailed_1016", 2}};
  for (const Row& Case : Rows) {
    SCOPED_TRACE(Case.pcAttrValue);
    KDNINodeAttributes_var spAttrs(Objects[1]);
    ASSERT_TRUE(!!spAttrs);
    ASSERT_EQ(S_OK, spAttrs->SetStringAttributeValue("cad_release", Case.pcAttrValue));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("OUTER"));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetIsDrawingRelated3DFile(TRUE));
    KDNLoadAllStructureCmd* pCmd = Cmd(spNode);
    const std::string Result = Outcome(KDNLoadStructureCmdTestAccess::Load(pCmd, spNode, FALSE));
    EXPECT_EQ(0u, Result.find(Case.pcError)) << Result;
    EXPECT_EQ("OUTER", LsPartNumberBeingLoaded());
    EXPECT_FALSE(LsDrawingFlag());
    EXPECT_EQ(Case.iTransfers, TransferRuns().size());
    pCmd->RequestDelayedDestruction();
  }
}

// A session on the BOM part structure with non-BOM CAD documents: the part
// classes and the relation from parts to their documents.
class LoadCoreBomRoot : public LoadCoreRun {
 protected:
  std::string Switches() const override {
    return "<partClasses baseClassName=\"Part\"><partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
           "</partClasses><object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_Kdn\"/>"
           "<relation name=\"Part Document\" displayName=\"Part Document\" icon=\"I_KdnDoc\" createAllowed=\"true\" "
           "expandAllowed=\"true\"><leftObject name=\"Assembly\"/><rightObject name=\"CATPart\"/>"
           "<leftToRightRelationship name=\"Documents\"/><rightToLeftRelationship name=\"Parts\"/></relation>";
  }
  KDNSessionAttrs SiteSessionAttrs() const override {
    return {{"UseBomPartStructure", "true"}, {"UseNonBom3DCadDocs", "true"}, {"KdnPartToCadDocRelation", "Part Document"}};
  }
};

// A CAD document that a part of the BOM holds, loaded as the start of a
// structure: the information list warns of it, and the load goes on as it
// does for a document no part holds.
TEST_F(LoadCoreBomRoot, ADocumentOfABomPartAsTheStartIsWarnedOfAndLoaded) {
  const CATListValCATBaseUnknown_var Objects = Files({"F1"});
  const KDNIRepNode_var spNode = RepNode(Objects[1]);
  const std::string Held = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"expand\">" +
                           kdn_response_xml::ObjectXml("A1", "Assembly") +
                           kdn_response_xml::RelationXml("D1", "Part Document",
                                                         kdn_response_xml::AttrXml("itemtype", "Part Document") +
                                                             kdn_response_xml::AttrXml("source_id", "A1") +
                                                             kdn_response_xml::AttrXml("related_id", "F1")) +
                           "</function></response>";
  const std::string NotHeld =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"expand\"></function></response>";
  std::string Results[2];
  size_t Warnings[2] = {0, 0};
  for (int i = 0; i < 2; i++) {
    SCOPED_TRACE(i ? "held by a part" : "held by none");
    for (const char* pcAction : {"Expand", "MultiExpand"}) m_pPeer->SetResponse(pcAction, i ? Held : NotHeld);
    m_pGlobal->m_InfoList.clear();
    KDNLoadAllStructureCmd* pCmd = Cmd(spNode);
    Results[i] = Outcome(KDNLoadStructureCmdTestAccess::Load(pCmd, spNode, FALSE));
    for (const std::string& Entry : m_pGlobal->m_InfoList)
      if (Entry.rfind("W:", 0) == 0) Warnings[i]++;
    pCmd->RequestDelayedDestruction();
  }
  EXPECT_EQ(0u, Warnings[0]);
  EXPECT_EQ(1u, Warnings[1]);
  EXPECT_EQ(Results[0], Results[1]) << "the warning does not stop the load";
}

// The download of the load: under the command's own progress window; a
// file that did not arrive is the load's error, and in a PDM window loaded
// from the program's document the document counts as outdated (raised, the
// cause kept in the information list).
TEST_F(LoadCoreRun, TheDownloadRunsUnderTheLoadsProgressWindowAndItsFailuresEndTheLoad) {
  const CATListValCATBaseUnknown_var Objects = Files({"D1", "D2"});
  OnServer({"D1"});
  KDNLoadAllStructureCmd* pCmd = Cmd(KDNIRepNode_var());
  CATListValCATBaseUnknown_var First;
  First.Append(Objects[1]);
  EXPECT_EQ("ok", Outcome(KDNLoadStructureCmdTestAccess::Download(pCmd, First)));
  EXPECT_EQ(SortedTransferRuns(), std::vector<LsNames>({{"D1.CATPart"}}));
  EXPECT_EQ("D1.CATPart on the server", Content("D1.CATPart"));
  const LsNames Progress = ProgressRecord();
  ASSERT_FALSE(Progress.empty());
  EXPECT_EQ("task KDNLoadStructureCmd", Progress.front());

  CATListValCATBaseUnknown_var Second;
  Second.Append(Objects[2]);
  const HRESULT hrFailed = KDNLoadStructureCmdTestAccess::Download(pCmd, Second);
  CATError* pFailed = CATError::CATGetLastError(hrFailed);
  ASSERT_NE(nullptr, pFailed);
  EXPECT_STREQ("KDNMessageUtil.FileListDownloadFailed_1016", pFailed->GetMsgId());
  const std::string Cause = "M1:" + pFailed->GetNLSMessage().ConvertToStdString();
  pFailed->Release();

  KDNLoadStructureCmdTestAccess::SetLoadedFromKdnDoc(pCmd);
  m_pGlobal->m_InfoList.clear();
  std::string Raised = "nothing";
  CATTry { KDNLoadStructureCmdTestAccess::Download(pCmd, Second); }
  CATCatch(CATError, pError) {
    Raised = pError->GetMsgId() ? std::string(pError->GetMsgId()) : std::string("?");
    pError->Release();
  }
  CATEndTry;
  EXPECT_EQ("KDNMessageUtil.KDNDocOutDated_1257", Raised);
  EXPECT_NE(m_pGlobal->m_InfoList.end(), std::find(m_pGlobal->m_InfoList.begin(), m_pGlobal->m_InfoList.end(), Cause));
  pCmd->RequestDelayedDestruction();
}

// A load with links records its files in the load registry before the
// download, so that the linked documents CATIA opens find their PDM files;
// without links it records nothing there.
// A session whose CATIA files link to each other.
class LoadCoreLinks : public LoadCoreRun {
 protected:
  std::string Switches() const override {
    return "<relation name=\"CAD Link\" displayName=\"CAD Link\" icon=\"I_Kdn\" createAllowed=\"true\" "
           "expandAllowed=\"true\"><leftObject name=\"CATPart\"/><rightObject name=\"CATPart\"/>"
           "<leftToRightRelationship name=\"Links\"/><rightToLeftRelationship name=\"Linked from\"/></relation>";
  }
  KDNSessionAttrs SiteSessionAttrs() const override { return {{"CatiaModelLinkRelType", "CAD Link"}}; }
};

TEST_F(LoadCoreLinks, ALoadWithLinksRecordsItsFilesBeforeTheDownload) {
  const CATListValCATBaseUnknown_var Objects = Files({"LK"});
  const KDNIRepNode_var spNode = RepNode(Objects[1]);
  // The file links to nothing.
  const std::string NoLinks =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"expand\"></function></response>";
  for (const char* pcAction : {"Expand", "MultiExpand"}) m_pPeer->SetResponse(pcAction, NoLinks);
  for (unsigned char bLinks : {FALSE, TRUE}) {
    SCOPED_TRACE(bLinks ? "with links" : "without links");
    g_KDNLoadManager.CleanAllHashtables();
    KDNLoadAllStructureCmd* pCmd = Cmd(spNode);
    pCmd->SetLoadFileWithLinks(bLinks);
    // The file is not on the server: the load ends in its download.
    const std::string Result = Outcome(KDNLoadStructureCmdTestAccess::Load(pCmd, spNode, FALSE));
    EXPECT_EQ(0u, Result.find("KDNMessageUtil.FileListDownloadFailed_1016")) << Result;
    KDNIPdmNode_var spRecorded;
    const HRESULT hr = g_KDNLoadManager.GetPdmFileForPartNumber(KDNIPdmUpdCtx_var(), "PN-LK", &spRecorded,
                                                                 KDNSpecialLinkInfo(0));
    CATError::CATCleanLastError();
    EXPECT_EQ(bLinks ? true : false, SUCCEEDED(hr) && !!spRecorded);
    pCmd->RequestDelayedDestruction();
  }
}

// In a PDM window of a saved PDM document a download that fails says that
// the document is out of date; in another PDM window it says which files
// failed.
TEST_F(LoadCoreRun, AFailedDownloadInAWindowOfASavedPdmDocumentCallsItOutOfDate) {
  const CATListValCATBaseUnknown_var Objects = Files({"OD"});
  const KDNIRepNode_var spNode = RepNode(Objects[1]);
  KDNIKdnFrmWindow_var spPdmWindow;
  CATFrmWindow* pWindow = nullptr;
  ASSERT_EQ(S_OK, KDNDocUtil::CreateNewKdnDocument(&spPdmWindow, nullptr, &pWindow));
  ASSERT_TRUE(!!spPdmWindow);
  ASSERT_NE(pWindow, nullptr);
  for (CATBoolean bSaved : {FALSE, TRUE}) {
    SCOPED_TRACE(bSaved ? "saved document" : "new document");
    spPdmWindow->SetLoadedFromKdnDoc(bSaved);
    CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pWindow);
    KDNLoadAllStructureCmd* pCmd = Cmd(spNode);
    const std::string Result = Outcome(KDNLoadStructureCmdTestAccess::Load(pCmd, spNode, FALSE));
    EXPECT_EQ(0u, Result.find(bSaved ? "KDNMessageUtil.KDNDocOutDated_1257" : "KDNMessageUtil.FileListDownloadFailed_1016"))
        << Result;
    pCmd->RequestDelayedDestruction();
  }
  pWindow->DeleteWindow();
}

// The drawings the download names are opened only with the drawing option,
// and only those of the drawing class.
TEST_F(LoadCoreRun, LinkedDrawingsOpenOnlyWithTheDrawingOption) {
  const CATListValCATBaseUnknown_var Objects = Files({"P"});
  KDNLoadAllStructureCmd* pCmd = Cmd(KDNIRepNode_var());
  EXPECT_EQ("ok", Outcome(KDNLoadStructureCmdTestAccess::OpenLinkedDrawings(pCmd)));
  ASSERT_EQ(S_OK, pCmd->GetLoadCtx()->SetAttr("LinkedDrawingsToOpen", Objects));
  for (unsigned char bDrawing : {FALSE, TRUE}) {
    pCmd->LoadWithDrawing(bDrawing);
    EXPECT_EQ("ok", Outcome(KDNLoadStructureCmdTestAccess::OpenLinkedDrawings(pCmd)));
    EXPECT_EQ(0, KDNLoadStructureCmdTestAccess::DrawingWindows(pCmd));
  }
  pCmd->RequestDelayedDestruction();
}

// Drawings the download names, as the open command's drawings: with the
// drawing option those of the drawing class open, each in a window of its
// own, which the load keeps (newest first) while it looks for superseded
// duplicates.
class LoadCoreDrawings : public LoadCoreRun {
 protected:
  std::string Switches() const override {
    return "<object name=\"CATDrawing\" displayName=\"CATDrawing\" icon=\"I_Kdn\"/>";
  }
  // Drawing objects without a file in PDM (the load makes an empty one).
  CATListValCATBaseUnknown_var Drawings(const std::vector<std::string>& iKeys) {
    std::string Body;
    for (const std::string& Key : iKeys) {
      kdn_response_xml::Entries Info = {{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), Key + ".CATDrawing"},
                                        {KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "PN-" + Key},
                                        {"KdnFileObjectId", "F-" + Key},
                                        {"KdnHasFile", "false"},
                                        {"KdnIsEditAllowed", "true"},
                                        {"KdnIsLatestVersion", "true"},
                                        {"KdnIsCheckOutAllowed", "true"},
                                        {"KdnLastUpdate", kPdmDate},
                                        {"KdnVersion", "1"},
                                        {"KdnPdmFileObjInfo", Key + "/CATDrawing"}};
      Body += kdn_response_xml::ObjectXml(Key, "CATDrawing", kdn_response_xml::KdnInfoXml(Info));
    }
    CATIDOMDocument_var spDocument = kdn_test::ParseDocument(
        ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" + Body +
         "</function></response>")
            .c_str());
    CATListValCATBaseUnknown_var Read;
    EXPECT_EQ("ok", Outcome(m_spCont->UpdatePdmGraph(spDocument, &Read, nullptr, "function", FALSE, TRUE)));
    return Read;
  }
};

TEST_F(LoadCoreDrawings, TheLinkedDrawingsOpenAndTheirWindowsAreKept) {
  CATListValCATBaseUnknown_var Linked = Drawings({"DA", "DB"});
  ASSERT_EQ(2, Linked.Size());
  Linked.Append(Files({"PA"}));
  KDNLoadAllStructureCmd* pCmd = Cmd(KDNIRepNode_var());
  pCmd->LoadWithDrawing(TRUE);
  ASSERT_EQ(S_OK, pCmd->GetLoadCtx()->SetAttr("LinkedDrawingsToOpen", Linked));
  EXPECT_EQ("ok", Outcome(KDNLoadStructureCmdTestAccess::OpenLinkedDrawings(pCmd)));
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  ASSERT_NE(nullptr, pLayout);
  const CATListPtrCATFrmWindow Windows = pLayout->GetWindowList();
  ASSERT_EQ(2, Windows.Size());
  ASSERT_EQ(2, KDNLoadStructureCmdTestAccess::DrawingWindows(pCmd));
  EXPECT_EQ(Windows[2], KDNLoadStructureCmdTestAccess::DrawingWindow(pCmd, 1));
  EXPECT_EQ(Windows[1], KDNLoadStructureCmdTestAccess::DrawingWindow(pCmd, 2));
  EXPECT_EQ(LsNames({"DA.CATDrawing", "DB.CATDrawing"}), ExMapNames());

  KDNLoadAllStructureCmd* pOther = Cmd(KDNIRepNode_var());
  pOther->LoadWithDrawing(TRUE);
  pOther->SearchForDuplicateSuperseded(FALSE);
  ASSERT_EQ(S_OK, pOther->GetLoadCtx()->SetAttr("LinkedDrawingsToOpen", Drawings({"DC"})));
  EXPECT_EQ("ok", Outcome(KDNLoadStructureCmdTestAccess::OpenLinkedDrawings(pOther)));
  EXPECT_EQ(3, pLayout->GetWindowList().Size());
  EXPECT_EQ(0, KDNLoadStructureCmdTestAccess::DrawingWindows(pOther));
  pCmd->RequestDelayedDestruction();
  pOther->RequestDelayedDestruction();
}

// The exchange folder renamed at load: the old files set aside by the load
// (or by the dialog that made the command) get their names back on every
// exit of the load, a failed one included, unless the command's creator
// gives them back itself; a collection inside another load leaves them.
class LoadCoreBackups : public LoadCoreEnvironment {
 protected:
  std::string Switches() const override {
    return LoadCoreEnvironment::Switches() + "<renameExistingExMapFilesAtLoad value=\"true\"/>";
  }
};

TEST_F(LoadCoreBackups, TheSetAsideFilesGetTheirNamesBackOnEveryExit) {
  const CATListValCATBaseUnknown_var Objects = Files({"B", "OLD"});
  OnServer({"B"});
  const KDNIRepNode_var spNode = RepNode(Objects[1]);
  ASSERT_EQ(S_OK, KDNINodeAttributes_var(Objects[1])->SetStringAttributeValue("cad_release", "R-env"));
  // The load's own download step sets the old file aside and leaves it for
  // the end of the load.
  WriteExMapFile("OLD.CATPart", "mine");
  KDNLoadAllStructureCmd* pCmd = Cmd(spNode);
  CATListValCATBaseUnknown_var Needed;
  Needed.Append(Objects[1]);
  EXPECT_EQ("ok", Outcome(KDNLoadStructureCmdTestAccess::Download(pCmd, Needed)));
  EXPECT_EQ(LsNames({"B.CATPart", "KDNBACKUP_OLD.CATPart", "KDNDownloadedFiles.xml"}), ExMapNames());
  // The load that fails gives it back.
  ASSERT_EQ(S_OK, KDNINodeAttributes_var(Objects[1])->SetStringAttributeValue("cad_release", "R-other"));
  EXPECT_TRUE(FAILED(KDNLoadStructureCmdTestAccess::Load(pCmd, spNode, FALSE)));
  EXPECT_EQ(LsNames({"B.CATPart", "KDNDownloadedFiles.xml", "OLD.CATPart"}), ExMapNames());
  EXPECT_EQ("mine", Content("OLD.CATPart"));
  pCmd->RequestDelayedDestruction();

  // Set aside by the dialog that gives it back itself: left alone.
  ::rename(ExMapFile("OLD.CATPart").c_str(), ExMapFile("KDNBACKUP_OLD.CATPart").c_str());
  KDNLoadAllStructureCmd* pKeeping =
      new KDNLoadAllStructureCmd(spNode, FALSE, TRUE, "KDNLoadAllStructureCmd", nullptr, KDNILoadCtx_var(), TRUE, TRUE);
  EXPECT_TRUE(FAILED(KDNLoadStructureCmdTestAccess::Load(pKeeping, spNode, FALSE)));
  EXPECT_EQ(LsNames({"B.CATPart", "KDNBACKUP_OLD.CATPart", "KDNDownloadedFiles.xml"}), ExMapNames());
  // A collection inside another load leaves them too.
  KDNLoadAllStructureCmd* pCollecting = Cmd(spNode);
  EXPECT_TRUE(FAILED(KDNLoadStructureCmdTestAccess::Load(pCollecting, spNode, TRUE)));
  EXPECT_EQ(LsNames({"B.CATPart", "KDNBACKUP_OLD.CATPart", "KDNDownloadedFiles.xml"}), ExMapNames());
  pKeeping->RequestDelayedDestruction();
  pCollecting->RequestDelayedDestruction();
}

// Execute, driven by code, as a command and for a transfer to CATIA: a load
// that fails keeps its error for the creator (message and number) and is
// returned; a command that ends itself ends on this exit too, one driven by
// code is left to its creator. Without a start node and nothing selected
// nothing is loaded.
TEST_F(LoadCoreEnvironment, ExecuteKeepsTheErrorAndASelfEndingCommandEndsOnFailure) {
  const CATListValCATBaseUnknown_var Objects = Files({"X"});
  const KDNIRepNode_var spNode = RepNode(Objects[1]);
  ASSERT_EQ(S_OK, KDNINodeAttributes_var(Objects[1])->SetStringAttributeValue("cad_release", "R-other"));
  struct Row {
    bool bStartNode;
    unsigned char bRunAsCommand;
    bool bToCatia;
    bool bEnded;
  };
  const Row Rows[] = {{true, FALSE, false, false}, {true, TRUE, false, true}, {true, FALSE, true, true},
                      {false, FALSE, false, false}, {false, TRUE, false, true}};
  for (const Row& Case : Rows) {
    SCOPED_TRACE(std::to_string(Case.bStartNode) + std::to_string(Case.bRunAsCommand) + std::to_string(Case.bToCatia));
    KDNLoadAllStructureCmd* pCmd = Cmd(Case.bStartNode ? spNode : KDNIRepNode_var(), Case.bRunAsCommand);
    if (Case.bToCatia) KDNLoadStructureCmdTestAccess::SetCalledByToCatia(pCmd);
    const HRESULT hr = pCmd->Execute();
    EXPECT_TRUE(FAILED(hr));
    if (Case.bStartNode) {
      EXPECT_EQ(0u, Outcome(hr).find("KDNMessageUtil.WrongEnvironmentAttributes_1171")) << Outcome(hr);
      EXPECT_EQ(0u, KDNLoadStructureCmdTestAccess::Result(pCmd).find("1171 ")) << KDNLoadStructureCmdTestAccess::Result(pCmd);
    } else {
      EXPECT_EQ(" ", KDNLoadStructureCmdTestAccess::Result(pCmd));
    }
    kdn_test::ForgetError(hr);
    EXPECT_EQ(Case.bEnded, pCmd->IsDestructionRequested() != 0);
    pCmd->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
  }
  EXPECT_EQ(0u, TransferRuns().size());
  EXPECT_EQ(0u, CATDlgNotifyDriver::TakeShownBoxes().size());
}

// A locally saved session still in the exchange folder: No loads nothing
// and ends the command; Yes deletes the file and loads.
TEST_F(LoadCoreEnvironment, ALocallySavedSessionIsKeptOnNoAndDeletedOnYes) {
  const CATListValCATBaseUnknown_var Objects = Files({"Y"});
  const KDNIRepNode_var spNode = RepNode(Objects[1]);
  ASSERT_EQ(S_OK, KDNINodeAttributes_var(Objects[1])->SetStringAttributeValue("cad_release", "R-other"));
  WriteExMapFile("KDNSessionContent.kdn", "saved");
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  KDNLoadAllStructureCmd* pCmd = Cmd(spNode, TRUE);
  EXPECT_EQ("ok", Outcome(pCmd->Execute()));
  EXPECT_TRUE(pCmd->IsDestructionRequested());
  EXPECT_EQ("saved", Content("KDNSessionContent.kdn"));
  EXPECT_EQ(" ", KDNLoadStructureCmdTestAccess::Result(pCmd));
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  KDNLoadAllStructureCmd* pSecond = Cmd(spNode, FALSE);
  const HRESULT hr = pSecond->Execute();
  EXPECT_EQ(0u, Outcome(hr).find("KDNMessageUtil.WrongEnvironmentAttributes_1171")) << Outcome(hr);
  kdn_test::ForgetError(hr);
  EXPECT_EQ("<none>", Content("KDNSessionContent.kdn"));
  pSecond->RequestDelayedDestruction();
}

// The user programs, real ones: one argument per value (a PDM key with a
// blank and a quote arrives whole); exit code 1 loads nothing and runs no
// after-load program; exit code 0 loads, shows the load's error, then runs
// the after-load program; a program past the time-out of external programs
// loads nothing and says so; the command ends either way.
class LoadCoreCallbacks : public LoadCoreEnvironment {
 protected:
  LoadCoreCallbacks() {
    m_pPeer.reset();
    m_pPeer = std::make_unique<kdn_peer_test::PdmPeer>(kdn_peer_test::PdmPeer::RealProcess);
  }
  std::string Settings() const override {
    return Setting("OnBeforeLoadCB", Script().c_str()) + Setting("OnAfterLoadCB", Script().c_str());
  }
  std::string Script() const { return m_pPeer->PeerFolder() + "/callback.sh"; }
  void WriteScript(int iExitCode, const char* pcSleep = "0") const {
    const std::string Folder = m_pPeer->PeerFolder();
    kdn_peer_test::PdmPeer::Write(Script(), "#!/bin/sh\nsleep " + std::string(pcSleep) + "\n"
                                            "n=$(ls \"" + Folder + "\" | grep -c '^argv\\.')\n"
                                            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                                Folder + "/partial.$n\"\n"
                                                         // Whole or not at all for the test's reads.
                                                         "mv \"" + Folder + "/partial.$n\" \"" + Folder +
                                                "/argv.$n\"\n"
                                                "exit " + std::to_string(iExitCode) + "\n");
    ::chmod(Script().c_str(), 0700);
  }
  LsNames Argv(int iRun) const {
    std::ifstream In(m_pPeer->PeerFolder() + "/argv." + std::to_string(iRun));
    LsNames Lines;
    for (std::string Line; std::getline(In, Line);) Lines.push_back(Line);
    return Lines;
  }
  bool Exists(const std::string& iName) const {
    return ::access((m_pPeer->PeerFolder() + "/" + iName).c_str(), F_OK) == 0;
  }
  // Runs the loop until the command has ended (at most five seconds).
  bool RunUntilEnded() {
    for (int i = 0; i < 100; i++) {
      CATApplication::MainApplication()->RunFor(50);
      for (const CATCommandSelector::Event& Event : CATCommandSelector::TakeRecord())
        if (Event.kind == CATCommandSelector::Event::Ended && Event.command == "KDNLoadAllStructureCmd") return true;
    }
    return false;
  }
};

TEST_F(LoadCoreCallbacks, TheBeforeLoadProgramCanVetoAndTheAfterLoadProgramFollowsTheLoad) {
  const CATListValCATBaseUnknown_var Objects = Files({"K 1\"x"});
  const KDNIRepNode_var spNode = RepNode(Objects[1]);
  ASSERT_EQ(S_OK, KDNINodeAttributes_var(Objects[1])->SetStringAttributeValue("cad_release", "R-other"));
  const LsNames Before = {"-r", "OnBeforeLoadCB", "-id", "K 1\"x", "-f", "K 1\"x.CATPart"};

  // No program there yet: the user is told it could not be started, nothing
  // is loaded (no box for the load's error), and the command ends.
  CATCommandSelector::TakeRecord();
  Cmd(spNode, TRUE);
  ASSERT_TRUE(RunUntilEnded());
  const auto NotStarted = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, NotStarted.size());
  EXPECT_EQ("Information 1105", NotStarted[0].title.ConvertToStdString());
  EXPECT_FALSE(Exists("argv.0"));

  WriteScript(1);
  CATCommandSelector::TakeRecord();
  Cmd(spNode, TRUE);
  ASSERT_TRUE(RunUntilEnded());
  EXPECT_EQ(Before, Argv(0));
  EXPECT_FALSE(Exists("argv.1"));
  EXPECT_EQ(0u, CATDlgNotifyDriver::TakeShownBoxes().size());

  ASSERT_EQ(0, ::unlink((m_pPeer->PeerFolder() + "/argv.0").c_str()));
  WriteScript(0);
  Cmd(spNode, TRUE);
  ASSERT_TRUE(RunUntilEnded());
  // The after-load program is not waited for.
  for (int i = 0; i < 100 && !Exists("argv.1"); i++) CATApplication::MainApplication()->RunFor(50);
  EXPECT_EQ(Before, Argv(0));
  EXPECT_EQ(LsNames({"-r", "OnAfterLoadCB", "-id", "K 1\"x"}), Argv(1));
  // The load's error was shown, as a warning.
  const auto Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Boxes.size());
  EXPECT_NE(std::string::npos, Boxes[0].title.ConvertToStdString().find("1171")) << Boxes[0].title.ConvertToStdString();
  EXPECT_EQ(0u, TransferRuns().size());

  // A cancel while the program runs leaves the command waiting for it: the
  // load and the after-load program still follow.
  for (const char* pcRun : {"argv.0", "argv.1"}) ASSERT_EQ(0, ::unlink((m_pPeer->PeerFolder() + "/" + pcRun).c_str()));
  WriteScript(0, "0.3");
  KDNLoadAllStructureCmd* pWaiting = Cmd(spNode, TRUE);
  for (int i = 0; i < 20 && CATCommandSelector::GetActiveCommand() != pWaiting; i++)
    CATApplication::MainApplication()->RunFor(10);
  ASSERT_EQ(pWaiting, CATCommandSelector::GetActiveCommand());
  EXPECT_EQ(0, static_cast<int>(pWaiting->Cancel(nullptr, nullptr)));
  EXPECT_FALSE(pWaiting->IsDestructionRequested());
  ASSERT_TRUE(RunUntilEnded());
  for (int i = 0; i < 100 && !Exists("argv.1"); i++) CATApplication::MainApplication()->RunFor(50);
  EXPECT_EQ(LsNames({"-r", "OnAfterLoadCB", "-id", "K 1\"x"}), Argv(1));
  EXPECT_EQ(1u, CATDlgNotifyDriver::TakeShownBoxes().size());

  // A program still running after the time-out of external programs is
  // given up: the user is told, nothing is loaded, no after-load program
  // runs, and the command ends.
  for (const char* pcRun : {"argv.0", "argv.1"}) ASSERT_EQ(0, ::unlink((m_pPeer->PeerFolder() + "/" + pcRun).c_str()));
  WriteScript(0, "5");
  {
    cat_test::ScopedEnv Limit(KDNSystemUtil::TimeOutVariable, "1");
    CATCommandSelector::TakeRecord();
    Cmd(spNode, TRUE);
    ASSERT_TRUE(RunUntilEnded());
  }
  const auto TimedOut = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, TimedOut.size());
  EXPECT_NE(std::string::npos, TimedOut[0].title.ConvertToStdString().find("1402"))
      << TimedOut[0].title.ConvertToStdString();
  EXPECT_FALSE(Exists("argv.1"));
  EXPECT_EQ(0u, TransferRuns().size());
}

// With "RetrieveLinkedFileInfoBeforeLoadCallback" the linked files of the
// files a load with links needs are brought into the PDM graph before the
// before-load program starts, even when the program then stops the load;
// without the setting nothing is asked of the server before the program.
class LoadCoreCallbacksRetrieve : public LoadCoreCallbacks, public ::testing::WithParamInterface<bool> {
 protected:
  std::string Settings() const override {
    return LoadCoreCallbacks::Settings() +
           (GetParam() ? Setting("RetrieveLinkedFileInfoBeforeLoadCallback", "true") : std::string());
  }
  std::string Switches() const override {
    return "<relation name=\"CAD Link\" displayName=\"CAD Link\" icon=\"I_Kdn\" createAllowed=\"true\" "
           "expandAllowed=\"true\"><leftObject name=\"CATPart\"/><rightObject name=\"CATPart\"/>"
           "<leftToRightRelationship name=\"Links\"/><rightToLeftRelationship name=\"Linked from\"/></relation>";
  }
  KDNSessionAttrs SiteSessionAttrs() const override { return {{"CatiaModelLinkRelType", "CAD Link"}}; }
};

TEST_P(LoadCoreCallbacksRetrieve, TheLinkedFilesAreFetchedBeforeTheProgramOnlyWithTheSetting) {
  const CATListValCATBaseUnknown_var Objects = Files({"LK"});
  const KDNIRepNode_var spNode = RepNode(Objects[1]);
  const std::string NoLinks =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"expand\"></function></response>";
  for (const char* pcAction : {"Expand", "MultiExpand"}) m_pPeer->SetResponse(pcAction, NoLinks);
  // The program stops the load: only the preparation can ask the server.
  WriteScript(1);
  CATCommandSelector::TakeRecord();
  KDNLoadAllStructureCmd* pCmd = Cmd(spNode, TRUE);
  pCmd->SetLoadFileWithLinks(TRUE);
  ASSERT_TRUE(RunUntilEnded());
  EXPECT_EQ(LsNames({"-r", "OnBeforeLoadCB", "-id", "LK", "-f", "LK.CATPart"}), Argv(0));
  // The file's links were asked for before the program ran.
  int iExpands = 0;
  for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
    if (Call.action == "Expand" || Call.action == "MultiExpand") iExpands++;
  EXPECT_EQ(GetParam() ? 1 : 0, iExpands);
  EXPECT_EQ(0u, CATDlgNotifyDriver::TakeShownBoxes().size());
}

INSTANTIATE_TEST_SUITE_P(Setting, LoadCoreCallbacksRetrieve, ::testing::Bool());

// The whole road through Execute: a CATIA file structure shown in a PDM
// window, its documents on the server only. One download brings them all,
// the root opens with its structure, the product tree is linked, and the
// load gives the process state back.
const char* const kLsCorePdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM, KdnHasFile=true, KdnLastUpdate=2026-01-02T03:04:05)\n"
    "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB, KdnHasFile=true, KdnLastUpdate=2026-01-02T03:04:05)\n"
    "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF, KdnHasFile=true, KdnLastUpdate=2026-01-02T03:04:05)\n"
    "FA -[CAD:X.1]-> FX (CATPart file X.CATPart, pn=X, KdnHasFile=true, KdnLastUpdate=2026-01-02T03:04:05)\n";
const char* const kLsCoreCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n"
    "  X.1 X.CATPart\n";

// The PDM key of a tree node's object ("-" for none).
std::string KDNSyncTestKeyOf(const CATBaseUnknown_var& spNode) {
  KDNIRepNode_var spRep(spNode);
  KDNIPdmNode_var spPdm;
  if (!spRep || FAILED(spRep->GetPdmNode(&spPdm, TRUE, nullptr)) || !spPdm) return "-";
  return spPdm->GetPdmKey().ConvertToStdString();
}

class LoadCoreWhole : public LoadSyncTest {
 protected:
  // The CATIA documents of the description moved to the server: built in
  // the exchange folder, closed, their files the server's.
  void SetUp() override {
    LoadSyncTest::SetUp();
    LoadSession({});
  }
  // The session with what the download asks of it, as the load fixture
  // stores it, and these attributes.
  void LoadSession(const KDNSessionAttrs& iMore) {
    KDNSessionAttrs Attrs = {{"CATProcessType", "CATProcess"},
                             {"CreateThumbnailsFromTypes", "CATPart;CATProduct"},
                             {"MaxNumberOfNodesPerRequest", "25"},
                             {"CATDesignTableType", "CAD Table"},
                             {"CATDesignTableFileRelType", "CAD Table File"}};
    Attrs.insert(Attrs.end(), iMore.begin(), iMore.end());
    Session(Attrs);
  }
  void TearDown() override {
    CloseAll();
    LoadSyncTest::TearDown();
  }
  static void CloseAll() {
    CATSession* pSession = nullptr;
    if (FAILED(KDNDocUtil::GetSessionPtr(&pSession)) || !pSession || !pSession->ListDocuments()) return;
    const CATListPtrCATDocument Documents = *pSession->ListDocuments();
    for (int i = 1; i <= Documents.Size(); i++) CATDocumentServices::Remove(*Documents[i]);
    CATError::CATCleanLastError();
  }
  // The CATIA documents of the description moved to the server: built in
  // the exchange folder, closed, their files the server's.
  void OnServerOnly(const std::string& iCatia, const std::vector<std::string>& iFiles) {
    ASSERT_TRUE(!!Catia(iCatia));
    CloseAll();
    for (const std::string& Name : iFiles) {
      m_pPeer->SetServerFile(Name, kdn_peer_test::PdmPeer::Read(ExMapFile(Name)));
      ASSERT_EQ(0, ::unlink(ExMapFile(Name).c_str()));
    }
  }
};

TEST_F(LoadCoreWhole, ExecuteLoadsTheWholeStructureAndGivesTheStateBack) {
  Pdm(std::string(kLsCorePdm) + "FO (CATPart file OLD.CATPart, pn=OLD)\n");
  const KDNIRepNode_var spRoot = Show("FA");
  ASSERT_TRUE(!!spRoot);
  const LsNames Files = {"ASM.CATProduct", "LEAF.CATPart", "SUB.CATProduct", "X.CATPart"};
  ASSERT_NO_FATAL_FAILURE(OnServerOnly(kLsCoreCatia, Files));
  LssCmd* pCmd = Cmd(spRoot);
  // A file an earlier load of the root's part number linked, no longer in
  // its structure: the load takes that load's links away first.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("ASM"));
  CATListValCATBaseUnknown_var Earlier;
  Earlier.Append(CATBaseUnknown_var(Node("FO")));
  KDNILoadCtx_var spEarlierCtx = pCmd->GetLoadCtx();
  ASSERT_EQ("ok", ErrorKey(g_KDNLoadManager.LoadPdmNodeInfos(&spEarlierCtx, Earlier)));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded(""));
  EXPECT_EQ("ok", ErrorKey(pCmd->Execute()));
  KDNIPdmNode_var spEarlier;
  const HRESULT hrEarlier =
      g_KDNLoadManager.GetPdmFileForPartNumber(KDNIPdmUpdCtx_var(), "OLD", &spEarlier, LINK_INFO_DEFAULT);
  kdn_test::ForgetError(hrEarlier);
  EXPECT_TRUE(FAILED(hrEarlier) || !spEarlier) << "the earlier load's link of OLD stays";
  EXPECT_EQ(SortedTransferRuns(), std::vector<LsNames>({Files}));
  for (const std::string& Name : Files) EXPECT_TRUE(InSession(Name)) << Name;
  EXPECT_TRUE(!!pCmd->GetRootPsnNode());
  EXPECT_EQ("contexts=[] write=0 drawing=0 pn=", State());
  EXPECT_FALSE(pCmd->IsDestructionRequested());
  EXPECT_EQ(LsNames(), Boxes());

  // The same load as a command, nothing changed on the server: nothing is
  // downloaded again, and the command ends itself.
  KDNLoadAllStructureCmd* pAgain = new KDNLoadAllStructureCmd(spRoot, TRUE, FALSE, "KDNLoadAllStructureCmd", nullptr,
                                                              KDNILoadCtx_var(), FALSE, FALSE);
  EXPECT_EQ("ok", ErrorKey(pAgain->Execute()));
  EXPECT_EQ(1u, TransferRuns().size());
  EXPECT_TRUE(pAgain->IsDestructionRequested());
  EXPECT_EQ("contexts=[] write=0 drawing=0 pn=", State());
  CATCommandSelector::DestroyPending();
}

// A collection only (what the needed-file search of another load asks
// for): the needed file nodes handed out, nothing checked, recorded or
// downloaded, and the caller's part number kept.
TEST_F(LoadCoreWhole, ACollectionHandsOutTheNeededFilesAndKeepsTheCallersPartNumber) {
  Pdm(kLsCorePdm);
  const KDNIRepNode_var spRoot = Show("FA");
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("OUTER"));
  LssCmd* pCmd = Cmd(spRoot);
  CATListValCATBaseUnknown_var Collected;
  Collected.Append(CATBaseUnknown_var());
  EXPECT_EQ("ok", ErrorKey(KDNLoadStructureCmdTestAccess::Load(pCmd, spRoot, TRUE, &Collected)));
  ASSERT_EQ(5, Collected.Size());
  LsNames Keys;
  for (int i = 2; i <= Collected.Size(); i++) Keys.push_back(KDNSyncTestKeyOf(Collected[i]));
  std::sort(Keys.begin(), Keys.end());
  EXPECT_EQ(LsNames({"FA", "FL", "FS", "FX"}), Keys);
  EXPECT_EQ(0u, TransferRuns().size());
  EXPECT_EQ("contexts=[] write=0 drawing=0 pn=OUTER", State());
}

// An error raised inside the load (here the outdated PDM document of a
// window whose download failed) ends in its handler: the error returned,
// the cause in the information list, the set-aside files back under their
// names and the caller's part number back.
TEST_F(LoadCoreWhole, AnErrorRaisedInsideTheLoadIsHandled) {
  Pdm(kLsCorePdm);
  const KDNIRepNode_var spRoot = Show("FA");
  ASSERT_NO_FATAL_FAILURE(OnServerOnly(kLsCoreCatia, {"ASM.CATProduct", "LEAF.CATPart", "SUB.CATProduct"}));
  ASSERT_EQ(0, ::unlink(ExMapFile("X.CATPart").c_str()));
  WriteExMapFile("OLD.CATPart", "mine");
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("OUTER"));
  LssCmd* pCmd = Cmd(spRoot);
  KDNLoadStructureCmdTestAccess::SetLoadedFromKdnDoc(pCmd);
  EXPECT_EQ("KDNMessageUtil.KDNDocOutDated_1257", ErrorKey(KDNLoadStructureCmdTestAccess::Load(pCmd, spRoot, FALSE)));
  EXPECT_NE(std::string::npos, InfoList().find("X.CATPart")) << InfoList();
  EXPECT_EQ("mine", Content("OLD.CATPart"));
  for (const std::string& Name : ExMapNames()) EXPECT_NE(0u, Name.find("KDNBACKUP_")) << Name;
  EXPECT_FALSE(InSession("ASM.CATProduct"));
  EXPECT_EQ("contexts=[] write=0 drawing=0 pn=OUTER", State());
}

// A root superseded by an object that is superseded by the root again: the
// public load replaces the root once, loads its successor and stops there.
TEST_F(LoadCoreWhole, AChainOfSupersedingRootsIsLoadedOnce) {
  LoadSession({{"EnableDuplicateSupersede", "true"}});
  Pdm(std::string(kLsCorePdm) + "FB (CATProduct file B.CATProduct, pn=B, KdnHasFile=true, "
                                "KdnLastUpdate=2026-01-02T03:04:05, KdnSupersededByObject=FA)\n"
                                "FB -[CAD:X.1]-> FX\n"
                                "FA (CATProduct, KdnSupersededByObject=FB)\n");
  const KDNIRepNode_var spRoot = Show("FA");
  // B has a tree node of its own, as the server's answer gives it one.
  CATListValCATBaseUnknown_var PdmNodes, RepNodes;
  PdmNodes.Append(CATBaseUnknown_var(Node("FB")));
  ASSERT_EQ("ok", ErrorKey(KDNRepTreeUtil::CreateRepNodes(PdmNodes, &RepNodes)));
  ASSERT_EQ(1, RepNodes.Size());
  KDNIRepNodeCont_var spBCont;
  ASSERT_EQ(S_OK, KDNIRepNode_var(RepNodes[1])->GetRepNodeContainer(&spBCont));
  m_Windows.push_back(spBCont);
  ASSERT_NO_FATAL_FAILURE(OnServerOnly(kLsCoreCatia, {"ASM.CATProduct", "LEAF.CATPart", "SUB.CATProduct", "X.CATPart"}));
  ASSERT_NO_FATAL_FAILURE(OnServerOnly("B.CATProduct\n  X.1 X.CATPart\n", {"B.CATProduct"}));
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  LssCmd* pCmd = Cmd(spRoot);
  EXPECT_EQ("ok", ErrorKey(pCmd->LoadStructure(FALSE, FALSE)));
  EXPECT_TRUE(InSession("B.CATProduct"));
  EXPECT_FALSE(InSession("ASM.CATProduct"));
  const LsNames Shown = Boxes();
  ASSERT_EQ(2u, Shown.size());
  EXPECT_NE(std::string::npos, Shown[1].find("cannot be opened")) << Shown[1];
  EXPECT_EQ(0, CATDlgNotifyDriver::QueuedAnswers());
  EXPECT_EQ("contexts=[] write=0 drawing=0 pn=", State());
}

}  // namespace
