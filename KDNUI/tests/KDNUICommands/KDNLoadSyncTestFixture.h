#ifndef KDNLoadSyncTestFixture_h
#define KDNLoadSyncTestFixture_h
// The structure load's after-load steps against the PDM peer: PDM trees read
// into the session's graph as the server sends them and shown in a PDM
// window's tree, stand-in documents of the CATIA side written into the
// exchange folder and opened (the descriptions of KDNSyncTestTrees.h), and a
// load-all-structure command whose after-load steps the tests call.
//
//   Pdm("FA (CATProduct file ASM.CATProduct, pn=ASM)\n"
//       "FA -[CAD:Sub.1]-> FS (CATPart file SUB.CATPart, pn=SUB)\n");
//   const KDNIRepNode_var spRoot = Show("FA");
//   const CATIProduct_var spProduct = Catia("ASM.CATProduct\n  Sub.1 SUB.CATPart\n");
//   LssCmd* pCmd = Cmd();
//   pCmd->SynchronizePsnTree(&spRoot, nullptr, FALSE, spProduct);

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../KDNModel/tests/KDNSync/KDNSyncTestLoad.h"
#include "../../../KDNModel/tests/KDNSync/KDNSyncTestPrinters.h"
#include "../../../KDNModel/tests/KDNSync/KDNSyncTestTrees.h"
#include "CATApplicationFrame.h"
#include "CATDlgNotifyDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATErrorMacros.h"
#include "CATSessionServices.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToPsn.h"
#include "KDNIRepNodeCont.h"
#include "KDNLoadAllStructureCmd.h"
#include "KDNLoadCmdTestFixture.h"
#include "KDNTestSupport.h"

// The load-all-structure command with its after-load steps open to the
// tests.
class LssCmd : public KDNLoadAllStructureCmd {
 public:
  explicit LssCmd(const KDNIRepNode_var& spStart = KDNIRepNode_var())
      : KDNLoadAllStructureCmd(spStart, FALSE, FALSE, "KDNLoadAllStructureCmd", nullptr, KDNILoadCtx_var(), FALSE,
                               FALSE) {
    m_usSynchronizeContext = usLOAD_STRUCTURE;
  }
  using KDNLoadCmd::m_bAddTempMode;
  using KDNLoadCmd::m_bInsertMode;
  using KDNLoadCmd::m_bReplaceMode;
  using KDNLoadCmd::m_spIProductOnSelectedNode;
  using KDNLoadCmd::m_spILoadCtx;
  using KDNLoadStructureCmd::AddMessageInvalidFileNameHasBeenChangedToInfoListDialog;
  using KDNLoadStructureCmd::CheckCatiaFileVersions;
  using KDNLoadStructureCmd::CheckForMultipleVersionsInStructure;
  using KDNLoadStructureCmd::CheckForPdmFileNodesLoadedInSession;
  using KDNLoadStructureCmd::CheckIfFileNameHasBeenChangedByCATIA;
  using KDNLoadStructureCmd::GetMostRecentVersionOfRepNode;
  using KDNLoadStructureCmd::m_bRemoveLinksForRootPartNumber;
  using KDNLoadStructureCmd::m_bRootPrdDuplicatSuperseded;
  using KDNLoadStructureCmd::m_DrwWindowList;
  using KDNLoadStructureCmd::ProcessSupersededNodes;
  using KDNLoadStructureCmd::ProcessSupersededRootNodes;
  using KDNLoadStructureCmd::RefreshPartToFileRepNodes;
  using KDNLoadStructureCmd::RemoveLinksForRootPartNumberIfNecessary;
  using KDNLoadStructureCmd::ReplaceSupersededNode;
  using KDNLoadStructureCmd::SynchronizePsnTree;
};

class LoadSyncTest : public KDNLoadCmdPeerTest {
 protected:
  void SetUp() override {
    CATApplicationFrame::CreateFrame();
    CATDlgNotifyDriver::Reset();
    KDNLoadCmdPeerTest::SetUp();
    Session({});
  }
  void TearDown() override {
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
    for (LssCmd* pCmd : m_Cmds) pCmd->RequestDelayedDestruction();
    m_Cmds.clear();
    CATCommandSelector::DestroyPending();
    Delete_Session("kdn-load-sync-test");
    for (KDNIRepNodeCont_var& spCont : m_Windows) spCont->Cleanup();
    m_Windows.clear();
    // What a failed step may have left behind is no other test's concern.
    (void)kdn_sync_test::TakeContexts();
    KDNErrorUtil::ForgetError(KDNGlobVarsUtil::SetWritePsnNodeStdProps(FALSE));
    KDNErrorUtil::ForgetError(KDNGlobVarsUtil::SetIsDrawingRelated3DFile(FALSE));
    KDNErrorUtil::ForgetError(KDNGlobVarsUtil::SetPartNumberBeingLoaded(""));
    KDNLoadCmdPeerTest::TearDown();
    CATApplicationFrame::DeleteFrame();
  }

  // The schema classes of the descriptions: parts (an "Assembly" is loaded
  // as a structure), files and the three relation classes.
  std::string Switches() const override {
    std::string Xml =
        "<partClasses baseClassName=\"Part\">"
        "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
        "<partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
        "</partClasses>"
        "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_Kdn\"><contextAction name=\"LoadStructure\"/>" +
        PartObjectMore() + "</object>";
    const std::string Component = "<object name=\"Component\" displayName=\"Component\" icon=\"I_Kdn\"";
    // Without further content the element stays empty, as fixtures that
    // look for it expect.
    Xml += PartObjectMore().empty() ? Component + "/>" : Component + ">" + PartObjectMore() + "</object>";
    for (const char* pcClass : {"Document", "CATDrawing", "cgr", "model"})
      Xml += std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass + "\" icon=\"I_Kdn\"/>";
    // With MultipleExpand the structure relations expand over several
    // levels in one request (the query dialog's expansion before a load).
    for (const char* pcRelation : {"CAD Structure", "Part BOM", "Part Document"}) {
      Xml += std::string("<relation name=\"") + pcRelation + "\" displayName=\"" + pcRelation +
             "\" icon=\"I_Kdn\" createAllowed=\"true\" expandAllowed=\"true\"";
      Xml += MultipleExpand() ? ("><leftObject name=\"CATProduct\"/><rightObject name=\"CATPart\"/>"
                                 "<leftToRightRelationship name=\"Children\" multipleExpand=\"true\"/>"
                                 "<rightToLeftRelationship name=\"Where Used\"/></relation>")
                              : "/>";
    }
    return Xml + MoreSchema();
  }
  virtual std::string MoreSchema() const { return ""; }
  // Further content of the two part classes' elements.
  virtual std::string PartObjectMore() const { return ""; }
  virtual bool MultipleExpand() const { return false; }

  // The session of the fixture with these attributes added or replaced.
  void Session(const KDNSessionAttrs& iChanges) {
    KDNSessionAttrs Attrs = KDNCatiaFileSessionAttrs();
    for (const auto& Attr : KDNSessionAttrs{{"UseBomPartStructure", "false"},
                                            {"CatiaFileType", "CAD"},
                                            {"CadFileType", "CAD"},
                                            {"CreateThumbnailsFromTypes", "CATPart;CATProduct"},
                                            {"MaxNumberOfNodesPerRequest", "25"},
                                            {"CATDesignTableType", "CAD Table"},
                                            {"CATProcessType", "CATProcess"},
                                            {"CATDesignTableFileRelType", "CAD Table File"}})
      Attrs.push_back(Attr);
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession(KDNMergeSessionAttrs(Attrs, iChanges)));
  }
  // The PDM description read into the session's graph as the server's
  // response.
  void Pdm(const std::string& iText) {
    const kdn_sync_test::PdmTreeText Tree = kdn_sync_test::ReadPdmTreeText(iText);
    ASSERT_EQ("", Tree.Error);
    for (const std::string& Class : Tree.RelationClasses())
      if (std::find(m_RelationClasses.begin(), m_RelationClasses.end(), Class) == m_RelationClasses.end())
        m_RelationClasses.push_back(Class);
    ASSERT_EQ("ok", kdn_test::Outcome(kdn_sync_test::ReadPdmTree(Tree)));
  }
  KDNIPdmNode_var Node(const std::string& iKey) const { return kdn_sync_test::PdmNodeOf(iKey); }
  // The server holds the documents of the CATIA descriptions and answers
  // every expansion with the PDM description; the session's graph knows the
  // roots.
  void ServerStructure(const std::string& iPdm, const std::vector<std::string>& iCatia,
                       const std::vector<std::string>& iRootKeys) {
    const kdn_sync_test::PdmTreeText Tree = kdn_sync_test::ReadPdmTreeText(iPdm);
    ASSERT_EQ("", Tree.Error);
    for (const char* pcAction : {"Expand", "MultiExpand"})
      m_pPeer->SetResponse(pcAction, kdn_sync_test::PdmResponseText(Tree, pcAction));
    for (const std::string& Class : Tree.RelationClasses())
      if (std::find(m_RelationClasses.begin(), m_RelationClasses.end(), Class) == m_RelationClasses.end())
        m_RelationClasses.push_back(Class);
    // Written aside first, then handed to the server as its files.
    const std::string Vault = m_pPeer->PeerFolder() + "/seed";
    std::filesystem::create_directories(Vault);
    for (const std::string& Text : iCatia) {
      std::string Error;
      const kdn_sync_test::CatiaProductText Root = kdn_sync_test::ReadCatiaTreeText(Text, &Error);
      ASSERT_EQ("", Error);
      ASSERT_EQ("", kdn_sync_test::WriteCatiaDocuments(Root, Vault));
    }
    for (const auto& Entry : std::filesystem::directory_iterator(Vault))
      m_pPeer->SetServerFile(Entry.path().filename().string(), kdn_peer_test::PdmPeer::Read(Entry.path().string()));
    kdn_sync_test::PdmTreeText Roots;
    for (const auto& Node : Tree.Nodes)
      if (std::find(iRootKeys.begin(), iRootKeys.end(), Node.Key) != iRootKeys.end()) Roots.Nodes.push_back(Node);
    ASSERT_EQ("ok", kdn_test::Outcome(kdn_sync_test::ReadPdmTree(Roots)));
  }
  // The graph below the node in the PDM window's tree (made at the first
  // call; later calls add roots to it); its root.
  KDNIRepNode_var Show(const std::string& iKey) {
    if (m_Windows.empty()) {
      KDNIRepNodeCont_var spCont = kdn_sync_test::NewRepNodeCont();
      EXPECT_TRUE(!!spCont);
      if (!spCont) return KDNIRepNode_var();
      m_Windows.push_back(spCont);
    }
    EXPECT_EQ("ok", kdn_test::Outcome(kdn_sync_test::ShowPdmTree(m_Windows[0], iKey, m_RelationClasses)));
    return Rep(iKey);
  }
  // The i-th rep node (from 1) of the PDM node in the window.
  KDNIRepNode_var Rep(const std::string& iKey, int i = 1) const {
    return m_Windows.empty() ? KDNIRepNode_var() : kdn_sync_test::RepNodeOf(m_Windows[0], iKey, i);
  }
  // The CATIA description written into the exchange folder and opened; the
  // root product.
  CATIProduct_var Catia(const std::string& iText, CATDocument** ppDocument = nullptr) {
    std::string Error;
    CATDocument* pDocument = nullptr;
    const CATIProduct_var spRoot = kdn_sync_test::BuildCatiaTree(iText, m_pPeer->ExchangeFolder(), &pDocument, &Error);
    EXPECT_EQ("", Error);
    if (ppDocument) *ppDocument = pDocument;
    return spRoot;
  }
  bool InSession(const std::string& iName) const {
    CATDocument* pDocument = nullptr;
    const HRESULT hr = CATDocumentServices::GetDocumentInSession(ExMapFile(iName).c_str(), pDocument);
    CATError::CATCleanLastError();
    return SUCCEEDED(hr) && pDocument;
  }
  LssCmd* Cmd(const KDNIRepNode_var& spStart = KDNIRepNode_var()) {
    m_Cmds.push_back(new LssCmd(spStart));
    return m_Cmds.back();
  }
  // The information list, one entry a line.
  std::string InfoList() const {
    std::string Text;
    for (const std::string& Entry : m_pGlobal->m_InfoList) Text += Entry + "\n";
    return Text;
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> Texts;
    for (const auto& Box : CATDlgNotifyDriver::TakeShownBoxes())
      Texts.push_back(Box.title.ConvertToStdString() + ": " + Box.text.ConvertToStdString());
    return Texts;
  }
  // The process state a load must give back: the context stack, the write
  // switch, the drawing-related flag and the part number being loaded.
  static std::string State() {
    std::string Text = "contexts=[";
    const std::vector<std::string> Contexts = kdn_sync_test::TakeContexts();
    kdn_sync_test::PutContexts(Contexts);
    for (size_t i = 0; i < Contexts.size(); i++) Text += (i ? "," : "") + Contexts[i];
    CATBoolean bWrite = FALSE, bDrawing = FALSE;
    KDNErrorUtil::ForgetError(KDNGlobVarsUtil::GetWritePsnNodeStdProps(&bWrite));
    KDNErrorUtil::ForgetError(KDNGlobVarsUtil::GetIsDrawingRelated3DFile(&bDrawing));
    CATUnicodeString usPartNumber;
    KDNErrorUtil::ForgetError(KDNGlobVarsUtil::GetPartNumberBeingLoaded(&usPartNumber));
    return Text + "] write=" + (bWrite ? "1" : "0") + " drawing=" + (bDrawing ? "1" : "0") + " pn=" +
           usPartNumber.ConvertToStdString();
  }
  // The part number of the product the rep node is linked to ("-" when it
  // shows none).
  static std::string LinkedPart(const KDNIRepNode_var& spRep) {
    KDNILinkToPsn_var spLink = spRep;
    CATBoolean bExists = FALSE;
    CATIProduct_var spProduct;
    if (!spLink || FAILED(spLink->CorrespondingPsnNodeExists(&bExists, &spProduct)) || !bExists || !spProduct) {
      CATError::CATCleanLastError();
      return "-";
    }
    return spProduct->GetPartNumber().ConvertToStdString();
  }
  static std::string ErrorKey(HRESULT hr) {
    if (SUCCEEDED(hr)) return "ok";
    CATError* pError = CATError::CATGetLastError(hr);
    if (!pError) return "failed";
    const std::string Key = pError->GetMsgId();
    pError->Release();
    return Key;
  }

  std::vector<LssCmd*> m_Cmds;
  std::vector<KDNIRepNodeCont_var> m_Windows;
  std::vector<std::string> m_RelationClasses;
};

#endif
