// Renaming and updating after a part-number change on the server: the
// documents of the changed object are renamed in the session to the file
// names PDM now gives, reloaded from the server (a drawing through the open
// command) and written back by an update run, one after the other; the
// refusals that come before anything is done.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../KDNUIComponents/KDNUpdateTaskTestFixture.h"
#include "CATFrmWindow.h"
#include "KDNDocUtil.h"
#include "KDNInfoListGlobal.h"
#include "KDNOpenCmd.h"
#include "KDNUpdateUtil.h"

namespace {

#define RENUPD_FILE ", KdnHasFile=true, KdnIsEditAllowed=true, KdnLastUpdate=2026-01-02T03:04:05, @generation=2"
const char* const kRenUpdPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" RENUPD_FILE ")\n"
    "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" RENUPD_FILE ")\n";
// The same after the server gave the assembly another part number.
const char* const kRenUpdPdmRenamed =
    "FA (CATProduct file ASM2.CATProduct, pn=ASM2" RENUPD_FILE ")\n"
    "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" RENUPD_FILE ")\n";
const char* const kRenUpdCatia =
    "ASM.CATProduct\n"
    "  Leaf.1 LEAF.CATPart\n";

class RenUpdTest : public UpdTaskPeerTest {
 protected:
  // Documents are renamed in the windows that show them.
  bool Batch() const override { return false; }
  // Outside batch mode the session object hands out its information list,
  // made on demand as the session's is.
  KDNGVFakeGlobal* NewGlobal() const override { return KDNInfoListGlobal::New(); }
  // The server's answers after the change, its file under the new name.
  void RenameOnServer(const char* pcPdm, const std::string& iOldName, const std::string& iNewName) {
    const kdn_sync_test::PdmTreeText Tree = kdn_sync_test::ReadPdmTreeText(pcPdm);
    ASSERT_EQ("", Tree.Error);
    for (const char* pcAction : {"Expand", "MultiExpand"})
      m_pPeer->SetResponse(pcAction, kdn_sync_test::PdmResponseText(Tree, pcAction));
    m_pPeer->SetServerFile(iNewName, kdn_peer_test::PdmPeer::Read(m_pPeer->PeerFolder() + "/seed/" + iOldName));
    ASSERT_NO_FATAL_FAILURE(Pdm(pcPdm));
  }
  // The peer's calls from the iFrom-th on.
  std::vector<std::string> Actions(size_t iFrom) const {
    std::vector<std::string> Out;
    const std::vector<KDNPdmPeerJournalEntry> Journal = m_pPeer->Journal();
    for (size_t i = iFrom; i < Journal.size(); i++) Out.push_back(Journal[i].program + ":" + Journal[i].action);
    return Out;
  }
};

// The drawing of the assembly, before and after the server renamed it.
const char* const kRenUpdDrawing = "FD (CATDrawing file D.CATDrawing, pn=D" RENUPD_FILE ")\n";
const char* const kRenUpdDrawingRenamed = "FD (CATDrawing file D2.CATDrawing, pn=D2" RENUPD_FILE ")\n";

class RenUpdDrawingTest : public RenUpdTest {
 protected:
  // Drawings are opened on their own.
  std::string Switches() const override {
    std::string Xml = RenUpdTest::Switches();
    const std::string Drawing = "<object name=\"CATDrawing\" displayName=\"CATDrawing\" icon=\"I_Kdn\"/>";
    const size_t iAt = Xml.find(Drawing);
    if (iAt != std::string::npos)
      Xml.replace(iAt, Drawing.size(),
                  "<object name=\"CATDrawing\" displayName=\"CATDrawing\" icon=\"I_Kdn\">"
                  "<contextAction name=\"Open\"/></object>");
    return Xml;
  }
  // The drawing of the server opened through the open command in a window
  // of its own; its document.
  CATDocument* OpenDrawing() {
    CATDocument* pTemplate = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New("Drawing", pTemplate));
    if (!pTemplate) return nullptr;
    const std::string Template = m_pPeer->PeerFolder() + "/seed/D.CATDrawing";
    std::filesystem::create_directories(m_pPeer->PeerFolder() + "/seed");
    EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pTemplate, Template.c_str()));
    CATDocumentServices::Remove(*pTemplate);
    m_pPeer->SetServerFile("D.CATDrawing", kdn_peer_test::PdmPeer::Read(Template));
    Pdm(kRenUpdDrawing);
    KDNIRepNode_var spRep = Show("FD");
    if (!spRep) return nullptr;
    KDNOpenCmd* pOpenCmd =
        new KDNOpenCmd(spRep, FALSE, nullptr, nullptr, "KDNOpenCmd", KDNILoadCtx_var(), FALSE, FALSE);
    EXPECT_EQ("ok", ErrorKey(pOpenCmd->Execute())) << InfoList();
    pOpenCmd->RequestDelayedDestruction();
    CATDocument* pDrawing = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::GetDocumentInSession(ExMapFile("D.CATDrawing").c_str(), pDrawing));
    return pDrawing;
  }
};

// The assembly's part number changed on the server: its document is renamed
// in the session, reloaded under the new name and written back alone (the
// modified part below it is not part of this update), the vault receiving
// what the session saved, and the file data follow the upload.
TEST_F(RenUpdTest, TheProductsMainFileIsRenamedReloadedAndUploadedAlone) {
  const CATIProduct_var spRoot = LoadStructure(kRenUpdPdm, kRenUpdCatia, "FA");
  ASSERT_TRUE(!!spRoot);
  ASSERT_NE(nullptr, Modify("LEAF.CATPart"));
  ASSERT_NO_FATAL_FAILURE(RenameOnServer(kRenUpdPdmRenamed, "ASM.CATProduct", "ASM2.CATProduct"));
  const size_t iBefore = m_pPeer->Journal().size();
  KDNIRepNode_var spRep = Rep("FA");
  ASSERT_TRUE(!!spRep);
  KDNIPdmNode_var spPdmNode = Node("FA");
  CATIProduct_var spProduct = spRoot;
  EXPECT_EQ("ok", ErrorKey(KDNUpdateUtil::RenameAndUpdateRelatedFiles(&spRep, &spPdmNode, &spProduct, nullptr,
                                                                       KDNIPdmObjNode_var(Node("FA")),
                                                                       CATListPtrCATFrmWindow(),
                                                                       CATListValCATBaseUnknown_var())))
      << InfoList();
  m_pPeer->WaitForRuns();
  EXPECT_TRUE(InSession("ASM2.CATProduct"));
  EXPECT_FALSE(InSession("ASM.CATProduct"));
  EXPECT_EQ("ASM2", spRoot->GetPartNumber().ConvertToStdString());
  EXPECT_EQ(std::vector<std::string>({"file:download", "file:upload", "soap:UpdatePdmFileData"}), Actions(iBefore));
  EXPECT_EQ(std::vector<std::vector<std::string>>({{"ASM2.CATProduct"}}), Uploads()) << InfoList();
  EXPECT_NE("", m_pPeer->VaultFile("ASM2.CATProduct"));
  EXPECT_EQ(Content("ASM2.CATProduct"), m_pPeer->VaultFile("ASM2.CATProduct"));
  EXPECT_EQ(std::vector<std::string>(), Boxes());
}

// Only the file name changed on the server (the part number stays): setting
// the same part number modifies nothing, yet the renamed document is
// marked modified and uploaded under its new name.
const char* const kRenUpdPdmFileRenamed =
    "FA (CATProduct file ASM_B.CATProduct, pn=ASM" RENUPD_FILE ")\n"
    "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" RENUPD_FILE ")\n";
TEST_F(RenUpdTest, AFileRenamedUnderTheSamePartNumberIsUploadedUnderItsNewName) {
  const CATIProduct_var spRoot = LoadStructure(kRenUpdPdm, kRenUpdCatia, "FA");
  ASSERT_TRUE(!!spRoot);
  ASSERT_NO_FATAL_FAILURE(RenameOnServer(kRenUpdPdmFileRenamed, "ASM.CATProduct", "ASM_B.CATProduct"));
  KDNIRepNode_var spRep = Rep("FA");
  ASSERT_TRUE(!!spRep);
  KDNIPdmNode_var spPdmNode = Node("FA");
  CATIProduct_var spProduct = spRoot;
  EXPECT_EQ("ok", ErrorKey(KDNUpdateUtil::RenameAndUpdateRelatedFiles(&spRep, &spPdmNode, &spProduct, nullptr,
                                                                       KDNIPdmObjNode_var(Node("FA")),
                                                                       CATListPtrCATFrmWindow(),
                                                                       CATListValCATBaseUnknown_var())))
      << InfoList();
  m_pPeer->WaitForRuns();
  EXPECT_TRUE(InSession("ASM_B.CATProduct"));
  EXPECT_FALSE(InSession("ASM.CATProduct"));
  EXPECT_EQ("ASM", spRoot->GetPartNumber().ConvertToStdString());
  EXPECT_EQ(std::vector<std::vector<std::string>>({{"ASM_B.CATProduct"}}), Uploads()) << InfoList();
  EXPECT_EQ(Content("ASM_B.CATProduct"), m_pPeer->VaultFile("ASM_B.CATProduct"));
  EXPECT_EQ(std::vector<std::string>(), Boxes());
}

// A reload that fails (the server has no file under the new name) ends the
// call before the update: the renamed document is never uploaded.
TEST_F(RenUpdTest, AFailedReloadUploadsNothing) {
  const CATIProduct_var spRoot = LoadStructure(kRenUpdPdm, kRenUpdCatia, "FA");
  ASSERT_TRUE(!!spRoot);
  const kdn_sync_test::PdmTreeText Tree = kdn_sync_test::ReadPdmTreeText(kRenUpdPdmRenamed);
  for (const char* pcAction : {"Expand", "MultiExpand"})
    m_pPeer->SetResponse(pcAction, kdn_sync_test::PdmResponseText(Tree, pcAction));
  ASSERT_NO_FATAL_FAILURE(Pdm(kRenUpdPdmRenamed));
  KDNIRepNode_var spRep = Rep("FA");
  KDNIPdmNode_var spPdmNode = Node("FA");
  CATIProduct_var spProduct = spRoot;
  EXPECT_NE("ok", ErrorKey(KDNUpdateUtil::RenameAndUpdateRelatedFiles(&spRep, &spPdmNode, &spProduct, nullptr,
                                                                       KDNIPdmObjNode_var(Node("FA")),
                                                                       CATListPtrCATFrmWindow(),
                                                                       CATListValCATBaseUnknown_var())));
  m_pPeer->WaitForRuns();
  EXPECT_TRUE(Uploads().empty());
  (void)Boxes();
}

// A drawing whose part number changed on the server (a drawing node: its
// document, no product): renamed in the session, opened again through the
// open command and written back through its window alone.
TEST_F(RenUpdDrawingTest, ADrawingIsRenamedReopenedAndUploadedThroughItsWindow) {
  CATDocument* pDrawing = OpenDrawing();
  ASSERT_NE(nullptr, pDrawing);
  ASSERT_NO_FATAL_FAILURE(RenameOnServer(kRenUpdDrawingRenamed, "D.CATDrawing", "D2.CATDrawing"));
  const size_t iBefore = m_pPeer->Journal().size();
  KDNIRepNode_var spRep = Rep("FD");
  ASSERT_TRUE(!!spRep);
  KDNIPdmNode_var spPdmNode = Node("FD");
  // Lists of drawing windows are not looked at for a drawing node.
  CATListPtrCATFrmWindow OneNullWindow;
  OneNullWindow.Append(nullptr);
  CATListValCATBaseUnknown_var OneRepNode;
  OneRepNode.Append(spRep);
  EXPECT_EQ("ok", ErrorKey(KDNUpdateUtil::RenameAndUpdateRelatedFiles(&spRep, &spPdmNode, nullptr, pDrawing,
                                                                       KDNIPdmObjNode_var(), OneNullWindow,
                                                                       OneRepNode)))
      << InfoList();
  m_pPeer->WaitForRuns();
  EXPECT_TRUE(InSession("D2.CATDrawing"));
  EXPECT_FALSE(InSession("D.CATDrawing"));
  EXPECT_EQ(std::vector<std::vector<std::string>>({{"D2.CATDrawing"}}), Uploads()) << InfoList();
  EXPECT_EQ(Content("D2.CATDrawing"), m_pPeer->VaultFile("D2.CATDrawing"));
  // The open command's download of the renamed file, then the update.
  EXPECT_EQ(std::vector<std::string>({"file:download", "file:upload", "soap:UpdatePdmFileData"}), Actions(iBefore));
  EXPECT_EQ(std::vector<std::string>(), Boxes());
  EXPECT_EQ("contexts=[] write=0 drawing=0 pn=", State());
}

// The assembly renamed with its drawing open: first the assembly's own file
// is renamed, reloaded and uploaded, then the drawing of the window list,
// reopened through the open command and uploaded through its window.
TEST_F(RenUpdDrawingTest, TheDrawingWindowsFollowTheProductsMainFile) {
  const CATIProduct_var spRoot = LoadStructure(kRenUpdPdm, kRenUpdCatia, "FA");
  ASSERT_TRUE(!!spRoot);
  CATDocument* pDrawing = OpenDrawing();
  ASSERT_NE(nullptr, pDrawing);
  CATFrmWindow* pDrawingWindow = nullptr;
  ASSERT_EQ(S_OK, KDNDocUtil::GetFirstWindowPtrOfEditor(pDrawing, &pDrawingWindow));
  ASSERT_NE(nullptr, pDrawingWindow);
  ASSERT_NO_FATAL_FAILURE(RenameOnServer(kRenUpdPdmRenamed, "ASM.CATProduct", "ASM2.CATProduct"));
  ASSERT_NO_FATAL_FAILURE(RenameOnServer(kRenUpdDrawingRenamed, "D.CATDrawing", "D2.CATDrawing"));
  // The expansions answer the assembly's structure.
  const kdn_sync_test::PdmTreeText Tree = kdn_sync_test::ReadPdmTreeText(kRenUpdPdmRenamed);
  for (const char* pcAction : {"Expand", "MultiExpand"})
    m_pPeer->SetResponse(pcAction, kdn_sync_test::PdmResponseText(Tree, pcAction));
  KDNIRepNode_var spRep = Rep("FA");
  KDNIPdmNode_var spPdmNode = Node("FA");
  CATIProduct_var spProduct = spRoot;
  CATListPtrCATFrmWindow Windows;
  Windows.Append(pDrawingWindow);
  CATListValCATBaseUnknown_var RepNodes;
  RepNodes.Append(Rep("FD"));
  EXPECT_EQ("ok", ErrorKey(KDNUpdateUtil::RenameAndUpdateRelatedFiles(&spRep, &spPdmNode, &spProduct, nullptr,
                                                                       KDNIPdmObjNode_var(Node("FA")), Windows,
                                                                       RepNodes)))
      << InfoList();
  m_pPeer->WaitForRuns();
  for (const char* pcName : {"ASM2.CATProduct", "D2.CATDrawing"}) EXPECT_TRUE(InSession(pcName)) << pcName;
  for (const char* pcName : {"ASM.CATProduct", "D.CATDrawing"}) EXPECT_FALSE(InSession(pcName)) << pcName;
  EXPECT_EQ(std::vector<std::vector<std::string>>({{"ASM2.CATProduct"}, {"D2.CATDrawing"}}), Uploads())
      << InfoList();
  EXPECT_EQ(std::vector<std::string>(), Boxes());
}

// Refusals before anything is renamed: missing nodes, window and rep-node
// lists of different lengths, a null window; with neither product nor
// document nor windows there is nothing to do.
TEST_F(RenUpdTest, RefusalsComeBeforeAnyRename) {
  const CATIProduct_var spRoot = LoadStructure(kRenUpdPdm, kRenUpdCatia, "FA");
  ASSERT_TRUE(!!spRoot);
  ASSERT_NO_FATAL_FAILURE(RenameOnServer(kRenUpdPdmRenamed, "ASM.CATProduct", "ASM2.CATProduct"));
  const size_t iBefore = m_pPeer->Journal().size();
  KDNIRepNode_var spRep = Rep("FA");
  KDNIRepNode_var spNoRep;
  KDNIPdmNode_var spPdmNode = Node("FA");
  KDNIPdmNode_var spNoPdmNode;
  CATIProduct_var spProduct = spRoot;
  CATIProduct_var spNoProduct;
  const KDNIPdmObjNode_var spMainFile(Node("FA"));
  CATListPtrCATFrmWindow OneNullWindow;
  OneNullWindow.Append(nullptr);
  CATListValCATBaseUnknown_var OneRepNode;
  OneRepNode.Append(spRep);
  const CATListPtrCATFrmWindow NoWindows;
  const CATListValCATBaseUnknown_var NoRepNodes;
  struct Case {
    const char* pcName;
    KDNIRepNode_var* pspRep;
    KDNIPdmNode_var* pspPdm;
    CATIProduct_var* pspProduct;
    const CATListPtrCATFrmWindow* pWindows;
    const CATListValCATBaseUnknown_var* pRepNodes;
    const char* pcOutcome;
  };
  const Case Cases[] = {
      {"no rep node pointer", nullptr, &spPdmNode, &spProduct, &NoWindows, &NoRepNodes, "AssertionFailedERR_1003"},
      {"empty rep node", &spNoRep, &spPdmNode, &spProduct, &NoWindows, &NoRepNodes, "NoInterfaceERR_1002"},
      {"no PDM node pointer", &spRep, nullptr, &spProduct, &NoWindows, &NoRepNodes, "AssertionFailedERR_1003"},
      {"empty PDM node", &spRep, &spNoPdmNode, &spProduct, &NoWindows, &NoRepNodes, "NoInterfaceERR_1002"},
      {"a window without its rep node", &spRep, &spPdmNode, &spProduct, &OneNullWindow, &NoRepNodes,
       "AssertionFailedERR_1003"},
      {"a rep node without its window", &spRep, &spPdmNode, &spProduct, &NoWindows, &OneRepNode,
       "AssertionFailedERR_1003"},
      {"a null window", &spRep, &spPdmNode, &spNoProduct, &OneNullWindow, &OneRepNode, "AssertionFailedERR_1003"},
      {"nothing to do", &spRep, &spPdmNode, &spNoProduct, &NoWindows, &NoRepNodes, "ok"},
      {"no product pointer, nothing to do", &spRep, &spPdmNode, nullptr, &NoWindows, &NoRepNodes, "ok"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(C.pcOutcome, ErrorKey(KDNUpdateUtil::RenameAndUpdateRelatedFiles(C.pspRep, C.pspPdm, C.pspProduct,
                                                                                nullptr, spMainFile, *C.pWindows,
                                                                                *C.pRepNodes)))
        << C.pcName;
  EXPECT_TRUE(InSession("ASM.CATProduct"));
  EXPECT_FALSE(InSession("ASM2.CATProduct"));
  EXPECT_TRUE(Actions(iBefore).empty());
  EXPECT_EQ("ASM", spRoot->GetPartNumber().ConvertToStdString());
  // The product's CATIA properties: a null handle is nothing to do.
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(KDNUpdateUtil::UpdatePsnNodeCatProps(nullptr)));
  EXPECT_EQ("ok", ErrorKey(KDNUpdateUtil::UpdatePsnNodeCatProps(&spNoProduct)));
  EXPECT_EQ("ok", ErrorKey(KDNUpdateUtil::UpdatePsnNodeCatProps(&spProduct)));
  EXPECT_EQ("contexts=[] write=0 drawing=0 pn=", State());
}

}  // namespace
