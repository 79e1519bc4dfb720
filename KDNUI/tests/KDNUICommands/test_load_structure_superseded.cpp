// The structure load's superseded checks on a structure loaded and linked in
// the session, the superseding objects fetched from the PDM peer: the root
// replaced (its document closed, never the user's structure of an insert), a
// chain of superseding roots that comes back, the nodes below the root (the
// ancestor filter, unknown keys, the replacement); the most recent rep node;
// the root part number's registry links and the part-to-file refresh.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATListPtrCATDocument.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNRepTreeUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNLoadSyncTestFixture.h"
#include "KDNSpecialLinkInfo.h"

namespace {

using kdn_test::Outcome;

const char* const kLsupPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM)\n"
    "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB)\n"
    "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF)\n"
    "FA -[CAD:X.1]-> FX (CATPart file X.CATPart, pn=X)\n";
const char* const kLsupCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n"
    "  X.1 X.CATPart\n";

class LoadSuperseded : public LoadSyncTest {
 protected:
  void SetUp() override {
    LoadSyncTest::SetUp();
    Session({{"EnableDuplicateSupersede", "true"}});
    // The successors' structures: nothing below them.
    m_pPeer->SetResponse("MultiExpand", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                        "name=\"MultiExpand\"></function></response>");
  }
  // The structure loaded and linked as the load leaves it.
  void Load(const std::string& iPdm = kLsupPdm) {
    Pdm(iPdm);
    m_spRoot = Show("FA");
    m_spProduct = Catia(kLsupCatia, &m_pDocument);
    ASSERT_TRUE(!!m_spProduct);
    m_pCmd = Cmd(m_spRoot);
    ASSERT_EQ("ok", ErrorKey(m_pCmd->SynchronizePsnTree(&m_spRoot, nullptr, FALSE, m_spProduct)));
    (void)Boxes();
    m_pGlobal->m_InfoList.clear();
  }
  void Supersede(const std::string& iKey, const std::string& iBy) {
    ASSERT_EQ(S_OK, Node(iKey)->SetKdnInfoAttr("KdnSupersededByObject", CATUnicodeString(iBy.c_str())));
  }
  // The server's answer to "getPdmObjects": these CATIA file objects
  // ("KEY:CLASS"), the other keys not found.
  void ServerObjects(const std::vector<std::string>& iObjects, const std::string& iNotFound = "") {
    std::string Body;
    for (const std::string& Object : iObjects) {
      const std::string Key = Object.substr(0, Object.find(':')), Class = Object.substr(Object.find(':') + 1);
      const kdn_response_xml::Entries Info = {
          {KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), Key + "." + Class},
          {KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), Key},
          {"KdnVersion", "1"},
          {"KdnHasFile", "true"},
          {"KdnIsEditAllowed", "true"},
          {"KdnLastUpdate", "2026-01-02T03:04:05"},
          {"KdnFileObjectId", Key + "-file"},
          {"KdnPdmFileObjInfo", Key + "/" + Class}};
      Body += kdn_response_xml::ObjectXml(Key, Class, kdn_response_xml::KdnInfoXml(Info));
    }
    m_pPeer->SetResponse("getPdmObjects",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"getPdmObjects\">" +
                             Body + "</function>" +
                             (iNotFound.empty() ? "" : "<objectsNotFound>" + iNotFound + "</objectsNotFound>") +
                             "</response>");
  }
  // The functions the peer was asked for, in order.
  std::vector<std::string> Requests() const {
    std::vector<std::string> Actions;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) Actions.push_back(Call.action);
    return Actions;
  }
  static std::string KeyOf(const KDNIRepNode_var& spRep) {
    KDNIPdmNode_var spPdm;
    if (!spRep || FAILED(spRep->GetPdmNode(&spPdm, TRUE, nullptr)) || !spPdm) return "-";
    return spPdm->GetPdmKey().ConvertToStdString();
  }
  // A registry holding only the file of the key, recorded while the part
  // number "ROOT" was being loaded.
  void RecordedUnderRoot(const std::string& iKey) {
    g_KDNLoadManager.CleanAllHashtables();
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("ROOT"));
    CATListValCATBaseUnknown_var Files;
    Files.Append(CATBaseUnknown_var(Node(iKey)));
    KDNILoadCtx_var spCtx = Cmd()->GetLoadCtx();
    ASSERT_EQ("ok", ErrorKey(g_KDNLoadManager.LoadPdmNodeInfos(&spCtx, Files)));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded(""));
  }
  // The texts of the boxes shown, without their titles.
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> Texts;
    for (const auto& Box : CATDlgNotifyDriver::TakeShownBoxes()) Texts.push_back(Box.text.ConvertToStdString());
    return Texts;
  }
  static bool Has(const std::string& iText, const std::string& iPart) { return iText.find(iPart) != std::string::npos; }
  // The number of nodes a box lists (one or more): the labels are separated
  // by ", " and a line break.
  static int Entries(const std::string& iText) {
    int iCount = 1;
    for (size_t At = iText.find(", \n"); At != std::string::npos; At = iText.find(", \n", At + 1)) iCount++;
    return iCount;
  }

  KDNIRepNode_var m_spRoot;
  CATIProduct_var m_spProduct;
  CATDocument* m_pDocument = nullptr;
  LssCmd* m_pCmd = nullptr;
};

// The root check: nothing superseded asks nothing; No changes nothing and
// asks the server nothing; a superseding object the server does not know is
// reported and the root stays.
TEST_F(LoadSuperseded, TheRootStaysUnlessTheUserAgreesAndTheServerKnowsItsSuccessor) {
  Load();
  KDNIRepNode_var spRoot = m_spRoot;
  EXPECT_EQ("ok", ErrorKey(m_pCmd->ProcessSupersededRootNodes(spRoot)));
  EXPECT_EQ(0u, BoxTexts().size());

  Supersede("FA", "NEWA");
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  EXPECT_EQ("ok", ErrorKey(m_pCmd->ProcessSupersededRootNodes(spRoot)));
  std::vector<std::string> Texts = BoxTexts();
  ASSERT_EQ(1u, Texts.size());
  EXPECT_TRUE(Has(Texts[0], "superseded by other objects")) << Texts[0];
  EXPECT_EQ(std::vector<std::string>(), Requests());
  EXPECT_EQ("FA", KeyOf(spRoot));

  ServerObjects({}, "NEWA");
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  EXPECT_EQ("ok", ErrorKey(m_pCmd->ProcessSupersededRootNodes(spRoot)));
  Texts = BoxTexts();
  ASSERT_EQ(2u, Texts.size());
  EXPECT_TRUE(Has(Texts[1], "were not found")) << Texts[1];
  EXPECT_EQ(std::vector<std::string>({"getPdmObjects"}), Requests());
  EXPECT_EQ("FA", KeyOf(spRoot));
  EXPECT_FALSE(m_pCmd->m_bRootPrdDuplicatSuperseded);
  EXPECT_TRUE(InSession("ASM.CATProduct"));
}

// Yes with a successor from the server: the load's own root document goes,
// the caller's root becomes the successor's tree node and the command asks
// for the reload. In an insert or a replace nothing of the user's structure
// is closed.
TEST_F(LoadSuperseded, AReplacedRootClosesOnlyTheLoadsOwnDocument) {
  struct Row {
    const char* pcMode;
    bool bInsert, bReplace, bClosed;
  };
  for (const Row& Case : {Row{"open", false, false, true}, Row{"insert", true, false, false},
                          Row{"replace", false, true, false}}) {
    SCOPED_TRACE(Case.pcMode);
    Load();
    Supersede("FA", "NEWA");
    ServerObjects({"NEWA:CATProduct"});
    m_pCmd->m_bInsertMode = Case.bInsert ? TRUE : FALSE;
    m_pCmd->m_bReplaceMode = Case.bReplace ? TRUE : FALSE;
    CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
    KDNIRepNode_var spRoot = m_spRoot;
    EXPECT_EQ("ok", ErrorKey(m_pCmd->ProcessSupersededRootNodes(spRoot)));
    EXPECT_EQ(1u, BoxTexts().size());
    EXPECT_EQ("NEWA", KeyOf(spRoot));
    EXPECT_TRUE(m_pCmd->m_bRootPrdDuplicatSuperseded);
    EXPECT_EQ(Case.bClosed, !InSession("ASM.CATProduct"));
    EXPECT_EQ(0, m_pCmd->m_DrwWindowList.Size());
    Delete_Session("kdn-load-sync-test");
  }
}

// While a script runs the question counts as answered Yes and its text goes
// to the information list.
TEST_F(LoadSuperseded, AScriptAgreesToTheSuccessor) {
  Load();
  Supersede("FA", "NEWA");
  ServerObjects({"NEWA:CATProduct"});
  KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
  KDNIRepNode_var spRoot = m_spRoot;
  EXPECT_EQ("ok", ErrorKey(m_pCmd->ProcessSupersededRootNodes(spRoot)));
  EXPECT_EQ(0u, BoxTexts().size());
  EXPECT_EQ("NEWA", KeyOf(spRoot));
  EXPECT_TRUE(m_pCmd->m_bRootPrdDuplicatSuperseded);
  EXPECT_TRUE(Has(InfoList(), "superseded by other objects")) << InfoList();
}

// With the root replaced the drawing windows the load opened are closed with
// their documents; a window of the list the user closed meanwhile closes
// nothing else, whatever window is current.
TEST_F(LoadSuperseded, OnlyTheLoadsDrawingWindowsAreClosed) {
  Load();
  Supersede("FA", "NEWA");
  ServerObjects({"NEWA:CATProduct"});
  CATDocument* pDrawing = nullptr;
  CATDocument* pUser = nullptr;
  CATDocument* pGone = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDrawing));
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pGone));
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pUser));
  CATFrmWindow* pDrawingWindow = CATIEditor_var(pDrawing)->GetEditor()->CreateDefaultWindow();
  CATFrmWindow* pGoneWindow = CATIEditor_var(pGone)->GetEditor()->CreateDefaultWindow();
  CATFrmWindow* pUserWindow = CATIEditor_var(pUser)->GetEditor()->CreateDefaultWindow();
  ASSERT_TRUE(pDrawingWindow && pGoneWindow && pUserWindow);
  m_pCmd->m_DrwWindowList.Append(pDrawingWindow);
  m_pCmd->m_DrwWindowList.Append(pGoneWindow);
  // The user closes the second drawing's window and works in a window of
  // their own.
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  ASSERT_TRUE(pLayout != nullptr);
  pLayout->RemoveWindow(pGoneWindow);
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pGone));
  pLayout->SetCurrentWindow(pUserWindow);
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  KDNIRepNode_var spRoot = m_spRoot;
  EXPECT_EQ("ok", ErrorKey(m_pCmd->ProcessSupersededRootNodes(spRoot)));
  EXPECT_TRUE(m_pCmd->m_bRootPrdDuplicatSuperseded);
  EXPECT_EQ(0, m_pCmd->m_DrwWindowList.Size());
  EXPECT_FALSE(pLayout->Contains(pDrawingWindow));
  EXPECT_TRUE(pLayout->Contains(pUserWindow));
  const CATListPtrCATDocument* pDocuments = ::ListDocuments();
  bool bUserOpen = false, bDrawingOpen = false;
  for (int i = 1; pDocuments && i <= pDocuments->Size(); i++) {
    bUserOpen = bUserOpen || (*pDocuments)[i] == pUser;
    bDrawingOpen = bDrawingOpen || (*pDocuments)[i] == pDrawing;
  }
  EXPECT_TRUE(bUserOpen);
  EXPECT_FALSE(bDrawingOpen);
}

// A chain of superseding roots that comes back to a root this command
// replaced before (A by B, then B by A), or an object superseded by itself,
// ends with "NodesCouldNotBeReplaced" without a question: the root loaded
// now stays and no reload is asked for.
TEST_F(LoadSuperseded, AChainOfSupersedingRootsEndsWhereItBegan) {
  Load(std::string(kLsupPdm) + "FB (CATProduct file B.CATProduct, pn=B)\n");
  Supersede("FA", "FB");
  Supersede("FB", "FA");
  // B has a tree node of its own, as the server's answer gives it one.
  CATListValCATBaseUnknown_var PdmNodes, RepNodes;
  PdmNodes.Append(CATBaseUnknown_var(Node("FB")));
  ASSERT_EQ("ok", ErrorKey(KDNRepTreeUtil::CreateRepNodes(PdmNodes, &RepNodes)));
  ASSERT_EQ(1, RepNodes.Size());
  KDNIRepNodeCont_var spBCont;
  ASSERT_EQ(S_OK, KDNIRepNode_var(RepNodes[1])->GetRepNodeContainer(&spBCont));
  m_Windows.push_back(spBCont);
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  KDNIRepNode_var spRoot = m_spRoot;
  EXPECT_EQ("ok", ErrorKey(m_pCmd->ProcessSupersededRootNodes(spRoot)));
  EXPECT_EQ(1u, BoxTexts().size());
  EXPECT_EQ("FB", KeyOf(spRoot));
  ASSERT_TRUE(m_pCmd->m_bRootPrdDuplicatSuperseded);

  // The reload of B, as the public load runs it.
  m_pCmd->m_bRootPrdDuplicatSuperseded = FALSE;
  const CATIProduct_var spB = Catia("B.CATProduct\n  X.1 X.CATPart\n");
  ASSERT_EQ("ok", ErrorKey(m_pCmd->SynchronizePsnTree(&spRoot, nullptr, FALSE, spB)));
  EXPECT_EQ("ok", ErrorKey(m_pCmd->ProcessSupersededRootNodes(spRoot)));
  std::vector<std::string> Texts = BoxTexts();
  ASSERT_EQ(1u, Texts.size());
  EXPECT_TRUE(Has(Texts[0], "cannot be opened")) << Texts[0];
  EXPECT_EQ("FB", KeyOf(spRoot));
  EXPECT_FALSE(m_pCmd->m_bRootPrdDuplicatSuperseded);
  EXPECT_TRUE(InSession("B.CATProduct"));
  EXPECT_EQ(0, CATDlgNotifyDriver::QueuedAnswers());

  // Superseded by itself: the same end, on a command of its own.
  Supersede("FB", "FB");
  LssCmd* pOther = Cmd(spRoot);
  ASSERT_EQ("ok", ErrorKey(pOther->SynchronizePsnTree(&spRoot, nullptr, FALSE, spB)));
  EXPECT_EQ("ok", ErrorKey(pOther->ProcessSupersededRootNodes(spRoot)));
  Texts = BoxTexts();
  ASSERT_EQ(1u, Texts.size());
  EXPECT_TRUE(Has(Texts[0], "cannot be opened")) << Texts[0];
  EXPECT_FALSE(pOther->m_bRootPrdDuplicatSuperseded);
}

// A superseding root object the session holds but no tree node shows yet:
// after Yes the user is told it cannot be opened; nothing is closed, the
// root stays and no reload is asked for.
TEST_F(LoadSuperseded, ASuccessorThatNoTreeNodeShowsLeavesTheRoot) {
  Load(std::string(kLsupPdm) + "FB (CATProduct file B.CATProduct, pn=B)\n");
  Supersede("FA", "FB");
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  KDNIRepNode_var spRoot = m_spRoot;
  EXPECT_EQ("ok", ErrorKey(m_pCmd->ProcessSupersededRootNodes(spRoot)));
  const std::vector<std::string> Texts = BoxTexts();
  ASSERT_EQ(2u, Texts.size());
  EXPECT_TRUE(Has(Texts[0], "superseded by other objects")) << Texts[0];
  EXPECT_TRUE(Has(Texts[1], "cannot be opened")) << Texts[1];
  EXPECT_EQ("FA", KeyOf(spRoot));
  EXPECT_FALSE(m_pCmd->m_bRootPrdDuplicatSuperseded);
  EXPECT_TRUE(InSession("ASM.CATProduct"));
  EXPECT_EQ(std::vector<std::string>(), Requests()) << "the session holds the successor";
}

// The nodes below the root: one superseded inside a superseded assembly
// goes with the assembly, No changes nothing; Yes fetches the unknown successors in one request and
// reports the keys the server does not know.
TEST_F(LoadSuperseded, SupersededNodesBelowTheRootAreListedOnceAndFetchedOnce) {
  Load();
  Supersede("FS", "NS");
  Supersede("FL", "NL");
  Supersede("FX", "UNKNOWN");
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  EXPECT_EQ("ok", ErrorKey(m_pCmd->ProcessSupersededNodes(m_spRoot)));
  std::vector<std::string> Texts = BoxTexts();
  ASSERT_EQ(1u, Texts.size());
  EXPECT_TRUE(Has(Texts[0], "superseded by other objects")) << Texts[0];
  EXPECT_EQ(2, Entries(Texts[0])) << "Sub.1 and X.1: " << Texts[0];
  EXPECT_EQ(std::vector<std::string>(), Requests());

  ServerObjects({"NS:CATProduct"}, "UNKNOWN");
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  EXPECT_EQ("ok", ErrorKey(m_pCmd->ProcessSupersededNodes(m_spRoot)));
  Texts = BoxTexts();
  ASSERT_LE(2u, Texts.size());
  EXPECT_TRUE(Has(Texts[1], "were not found")) << Texts[1];
  EXPECT_EQ(1, Entries(Texts[1])) << "X.1: " << Texts[1];
  const std::vector<std::string> Calls = Requests();
  ASSERT_FALSE(Calls.empty());
  EXPECT_EQ("getPdmObjects", Calls[0]);
  EXPECT_EQ(1, static_cast<int>(std::count(Calls.begin(), Calls.end(), "getPdmObjects")));
  // The one node left (Sub.1; its leaf goes with it, X.1 has no successor)
  // is replaced by a load of its successor, which fetches the successor's
  // file.
  EXPECT_EQ(std::vector<std::vector<std::string>>({{"NS.CATProduct"}}), TransferRuns());
}

// A successor of the wrong kind (a part outside BOM mode) fails the check
// after the question, before any box.
TEST_F(LoadSuperseded, ASuccessorOfTheWrongKindFailsTheCheck) {
  Load(std::string(kLsupPdm) + "PART (Assembly, pn=PART)\n");
  Supersede("FS", "NS");
  Supersede("FX", "PART");
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  ServerObjects({"NS:CATProduct"});
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(m_pCmd->ProcessSupersededNodes(m_spRoot)));
  EXPECT_EQ(1u, BoxTexts().size());
}

// The replacement itself refuses a reference (only an instance is replaced)
// and a successor whose class offers neither a structure load nor an open.
TEST_F(LoadSuperseded, OnlyAnInstanceIsReplacedAndOnlyByWhatCanBeLoaded) {
  Load(std::string(kLsupPdm) + "PART (Component, pn=PART)\n");
  CATIProduct_var spReference = m_spProduct;
  EXPECT_EQ("AssertionFailedERR_1003",
            ErrorKey(KDNUserInterfaceUtil::ReplacePsnInstanceNode(Rep("FX"), &spReference, TRUE, nullptr)));
  CATListValCATBaseUnknown_var PdmNodes, RepNodes;
  PdmNodes.Append(CATBaseUnknown_var(Node("PART")));
  ASSERT_EQ("ok", ErrorKey(KDNRepTreeUtil::CreateRepNodes(PdmNodes, &RepNodes)));
  KDNIRepNodeCont_var spCont;
  ASSERT_EQ(S_OK, KDNIRepNode_var(RepNodes[1])->GetRepNodeContainer(&spCont));
  m_Windows.push_back(spCont);
  CATIProduct_var spInstance = kdn_sync_test::ProductAt(m_spProduct, "X.1");
  EXPECT_EQ("KDNUserInterfaceUtil.ReplaceWithoutLoadAction",
            ErrorKey(KDNUserInterfaceUtil::ReplacePsnInstanceNode(KDNIRepNode_var(RepNodes[1]), &spInstance, TRUE,
                                                                  nullptr)));
  EXPECT_EQ(0u, TransferRuns().size());
}

// The rep node a PDM node shows last was stamped by: with equal stamps (one
// PDM node shown twice) the first of its rep nodes.
TEST_F(LoadSuperseded, TheMostRecentRepNodeOfAPdmNode) {
  Pdm(std::string(kLsupPdm) + "FA -[CAD:X.2]-> FX\n");
  Show("FA");
  ASSERT_TRUE(!!Rep("FX", 2));
  LssCmd* pCmd = Cmd();
  KDNIRepNode_var spChosen;
  EXPECT_EQ("ok", ErrorKey(pCmd->GetMostRecentVersionOfRepNode(Rep("FX", 2), &spChosen)));
  EXPECT_TRUE(spChosen == Rep("FX", 1));
  EXPECT_EQ("ok", ErrorKey(pCmd->GetMostRecentVersionOfRepNode(Rep("FS"), &spChosen)));
  EXPECT_TRUE(spChosen == Rep("FS"));
  EXPECT_NE("ok", ErrorKey(pCmd->GetMostRecentVersionOfRepNode(KDNIRepNode_var(), &spChosen)));
}

// The root part number's links: never removed by a temporary, insert or
// replace load; else the caller's value (when it says so) or the command's
// flag decides.
TEST_F(LoadSuperseded, TheRootPartNumbersLinksAreRemovedOnlyWhenTheLoadMay) {
  Pdm("FZ (CATPart file Z.CATPart, pn=Z)\n");
  struct Row {
    const char* pcCase;
    bool bTemp, bInsert, bReplace;
    unsigned char bMember, bArgument, bUseArgument;
    bool bRemoved;
  };
  const Row Rows[] = {{"member", false, false, false, TRUE, FALSE, FALSE, true},
                      {"member off", false, false, false, FALSE, TRUE, FALSE, false},
                      {"argument", false, false, false, FALSE, TRUE, TRUE, true},
                      {"argument off", false, false, false, TRUE, FALSE, TRUE, false},
                      {"temporary", true, false, false, TRUE, TRUE, TRUE, false},
                      {"insert", false, true, false, TRUE, TRUE, TRUE, false},
                      {"replace", false, false, true, TRUE, TRUE, TRUE, false}};
  for (const Row& Case : Rows) {
    SCOPED_TRACE(Case.pcCase);
    ASSERT_NO_FATAL_FAILURE(RecordedUnderRoot("FZ"));
    KDNIPdmNode_var spLinked;
    ASSERT_EQ("ok", ErrorKey(g_KDNLoadManager.GetPdmFileForPartNumber(KDNIPdmUpdCtx_var(), "Z", &spLinked,
                                                                     LINK_INFO_DEFAULT)));
    LssCmd* pCmd = Cmd();
    pCmd->m_bAddTempMode = Case.bTemp ? TRUE : FALSE;
    pCmd->m_bInsertMode = Case.bInsert ? TRUE : FALSE;
    pCmd->m_bReplaceMode = Case.bReplace ? TRUE : FALSE;
    pCmd->m_bRemoveLinksForRootPartNumber = Case.bMember;
    CATUnicodeString usRoot = "ROOT";
    EXPECT_EQ("ok", ErrorKey(pCmd->RemoveLinksForRootPartNumberIfNecessary(usRoot, Case.bArgument, Case.bUseArgument)));
    spLinked = NULL_var;
    const HRESULT hr =
        g_KDNLoadManager.GetPdmFileForPartNumber(KDNIPdmUpdCtx_var(), "Z", &spLinked, LINK_INFO_DEFAULT);
    KDNErrorUtil::ForgetError(hr);
    EXPECT_EQ(Case.bRemoved, FAILED(hr) || !spLinked);
  }
}

// In a session of 2D CATProducts a root part number for which the registry
// holds a PDM file keeps its links; without that session they go.
TEST_F(LoadSuperseded, A2DCatProductsFileKeepsTheRootsLinks) {
  Pdm("FZ (CATPart file Z.CATPart, pn=Z)\n"
      "FR (CATProduct file R.CATProduct, pn=ROOT)\n");
  for (bool b2D : {true, false}) {
    SCOPED_TRACE(b2D ? "2D CATProducts" : "BOM only");
    Session({{"UseBomPartStructure", "true"}, {"Use2DCatProduct", b2D ? "true" : "false"}});
    ASSERT_NO_FATAL_FAILURE(RecordedUnderRoot("FZ"));
    ASSERT_EQ("ok", ErrorKey(g_KDNLoadManager.AddCatiaFilePdmItem(Node("FR"), nullptr, "ROOT", KDNIPdmNode_var(),
                                                                   nullptr)));
    CATUnicodeString usRoot = "ROOT";
    EXPECT_EQ("ok", ErrorKey(Cmd()->RemoveLinksForRootPartNumberIfNecessary(usRoot, FALSE, FALSE)));
    KDNIPdmNode_var spLinked;
    const HRESULT hr =
        g_KDNLoadManager.GetPdmFileForPartNumber(KDNIPdmUpdCtx_var(), "Z", &spLinked, LINK_INFO_DEFAULT);
    KDNErrorUtil::ForgetError(hr);
    EXPECT_EQ(b2D, SUCCEEDED(hr) && !!spLinked);
  }
}

// The part-to-file children of the structure's parts are collapsed in the
// window; the lists hold the PDM objects and relations of the structure.
TEST_F(LoadSuperseded, PartToFileChildrenAreCollapsed) {
  Session({{"UseBomPartStructure", "true"}});
  Pdm("P1 (Assembly, pn=P1)\n"
      "P1 -[BOM:p2.1]-> P2 (Component, pn=P2)\n"
      "P2 -[DOC:d]-> F2 (CATPart file P2.CATPart, pn=P2)\n"
      "F2 -[CAD:f3]-> F3 (CATPart file F3.CATPart, pn=F3)\n");
  KDNIRepNode_var spRoot = Show("P1");
  ASSERT_TRUE(!!Rep("F3"));
  LssCmd* pCmd = Cmd();
  KDNIKdnFrmWindow_var spNoWindow;
  CATListValCATBaseUnknown_var Objects, Relations;
  EXPECT_EQ("ok", ErrorKey(pCmd->RefreshPartToFileRepNodes(spNoWindow, spRoot, &Objects, &Relations)));
  EXPECT_TRUE(!!Rep("P2"));
  EXPECT_TRUE(!Rep("F2") && !Rep("F3")) << "the part's files are no longer shown expanded";
  EXPECT_LE(2, Objects.Size());
  EXPECT_LE(1, Relations.Size());
  KDNIRepNode_var spNone;
  EXPECT_NE("ok", ErrorKey(pCmd->RefreshPartToFileRepNodes(spNoWindow, spNone, &Objects, &Relations)));
  EXPECT_NE("ok", ErrorKey(pCmd->RefreshPartToFileRepNodes(spNoWindow, spRoot, nullptr, &Relations)));
}

}  // namespace
