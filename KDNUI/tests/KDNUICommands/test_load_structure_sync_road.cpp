// The after-load steps through the whole structure load: a structure of
// CATIA files expanded from the PDM peer, downloaded, opened and
// synchronised by the load-all-structure command; the same file already in
// the session in another version; a chain of superseding roots.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ExpandMode.h"
#include "KDNArchiveManager.h"
#include "KDNLoadManager.h"
#include "KDNLoadSyncTestFixture.h"
#include "KDNRepTreeUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Files on the server, editable, of one date.
#define LSR_FILE ", KdnHasFile=true, KdnIsEditAllowed=true, KdnLastUpdate=2026-01-02T03:04:05"
const char* const kLsrPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" LSR_FILE ")\n"
    "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" LSR_FILE ")\n"
    "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" LSR_FILE ")\n";
const char* const kLsrCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n";

class LoadSyncRoad : public LoadSyncTest {
 protected:
  bool MultipleExpand() const override { return true; }
  // The root's tree node, expanded through the peer as the query dialog
  // expands it.
  KDNIRepNode_var Expanded(const std::string& iRootKey) {
    CATListValCATBaseUnknown_var PdmNodes, RepNodes;
    PdmNodes.Append(CATBaseUnknown_var(Node(iRootKey)));
    EXPECT_EQ("ok", kdn_test::Outcome(KDNRepTreeUtil::CreateRepNodes(PdmNodes, &RepNodes)));
    if (RepNodes.Size() != 1) return KDNIRepNode_var();
    KDNIRepNode_var spRoot = RepNodes[1];
    KDNIRepNodeCont_var spCont;
    EXPECT_EQ(S_OK, spRoot->GetRepNodeContainer(&spCont));
    m_Windows.push_back(spCont);
    EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ExpandIfNeeded(spRoot, TRUE, ExpandModeSessionDefault,
                                                                           FALSE, nullptr)));
    return spRoot;
  }
  // The tree node of the key below the root.
  static KDNIRepNode_var Below(const KDNIRepNode_var& spRoot, const std::string& iKey) {
    CATListValCATBaseUnknown_var All;
    if (!spRoot || FAILED(spRoot->GetAllChildren(&All, FALSE))) return KDNIRepNode_var();
    for (int i = 1; i <= All.Size(); i++) {
      CATUnicodeString usKey;
      if (SUCCEEDED(KDNIRepNode_var(All[i])->GetPdmNodeKey(&usKey, FALSE)) && usKey == iKey.c_str()) return All[i];
    }
    return KDNIRepNode_var();
  }
  static std::vector<std::string> Children(const KDNIRepNode_var& spRep) {
    std::vector<std::string> Keys;
    CATListValCATBaseUnknown_var All;
    if (!spRep || FAILED(spRep->GetAllChildren(&All, FALSE))) return Keys;
    for (int i = 1; i <= All.Size(); i++) {
      CATUnicodeString usKey;
      if (SUCCEEDED(KDNIRepNode_var(All[i])->GetPdmNodeKey(&usKey, FALSE))) Keys.push_back(usKey.ConvertToStdString());
    }
    return Keys;
  }
};

// The whole load: the structure downloaded once and opened, every tree node
// linked to its product, the load's root handed out, the process state as
// before the load.
TEST_F(LoadSyncRoad, TheLoadedStructureIsSynchronisedWithThePdmTree) {
  ASSERT_NO_FATAL_FAILURE(ServerStructure(kLsrPdm, {kLsrCatia}, {"FA"}));
  const KDNIRepNode_var spRoot = Expanded("FA");
  ASSERT_TRUE(!!spRoot);
  LssCmd* pCmd = Cmd(spRoot);
  EXPECT_EQ("ok", ErrorKey(pCmd->Execute())) << InfoList();
  EXPECT_EQ(1u, TransferRuns().size());
  EXPECT_TRUE(InSession("ASM.CATProduct"));
  ASSERT_TRUE(!!pCmd->GetRootPsnNode());
  EXPECT_EQ("ASM", pCmd->GetRootPsnNode()->GetPartNumber().ConvertToStdString());
  std::string Linked;
  for (const std::string& Key : Children(spRoot))
    if (Key[0] == 'F') Linked += Key + "=" + LinkedPart(Below(spRoot, Key)) + " ";
  EXPECT_EQ("FS=SUB FL=LEAF ", Linked);
  EXPECT_EQ("ASM", LinkedPart(spRoot));
  EXPECT_EQ("contexts=[] write=0 drawing=0 pn=", State());
}


// A second structure holding one of the loaded files in another version:
// No ends the load with nothing downloaded or opened; Yes loads it with the
// session's version of that file kept and the user told.
TEST_F(LoadSyncRoad, AFileOpenInAnotherVersionIsKeptOnlyWhenTheUserAgrees) {
  ASSERT_NO_FATAL_FAILURE(ServerStructure(
      std::string(kLsrPdm) + "FB (CATProduct file B.CATProduct, pn=B" LSR_FILE ")\n"
                             "FB -[CAD:Sub.1]-> FS2 (CATProduct file SUB.CATProduct, pn=SUB, KdnVersion=2" LSR_FILE ")\n"
                             "FS2 -[CAD:Leaf.1]-> FL\n",
      {kLsrCatia, "B.CATProduct\n  Sub.1 SUB.CATProduct\n    Leaf.1 LEAF.CATPart\n"}, {"FA", "FB"}));
  ASSERT_EQ("ok", ErrorKey(Cmd(Expanded("FA"))->Execute())) << InfoList();
  ASSERT_EQ(1u, TransferRuns().size());
  (void)Boxes();
  m_pGlobal->m_InfoList.clear();

  const KDNIRepNode_var spB = Expanded("FB");
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  LssCmd* pNo = Cmd(spB);
  EXPECT_EQ("ok", ErrorKey(pNo->Execute())) << InfoList();
  EXPECT_EQ(1u, Boxes().size());
  EXPECT_EQ(1u, TransferRuns().size());
  EXPECT_FALSE(InSession("B.CATProduct"));
  EXPECT_TRUE(!pNo->GetRootPsnNode());
  EXPECT_EQ("contexts=[] write=0 drawing=0 pn=", State());

  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  LssCmd* pYes = Cmd(spB);
  EXPECT_EQ("ok", ErrorKey(pYes->Execute())) << InfoList();
  EXPECT_EQ(1u, Boxes().size());
  ASSERT_EQ(2u, TransferRuns().size());
  EXPECT_EQ(std::vector<std::string>({"B.CATProduct"}), SortedTransferRuns()[1]) << "the session's SUB stays";
  EXPECT_TRUE(InSession("B.CATProduct"));
  EXPECT_NE(std::string::npos, InfoList().find("version 1 is already loaded")) << InfoList();
  EXPECT_EQ("contexts=[] write=0 drawing=0 pn=", State());
}

// A chain of superseding roots through the whole load (the script answers
// every question Yes): A is replaced by B, B's successor is A again; the
// load ends with B loaded and the user told, instead of loading for ever.
TEST_F(LoadSyncRoad, AChainOfSupersedingRootsEndsTheLoad) {
  Session({{"EnableDuplicateSupersede", "true"}});
  ASSERT_NO_FATAL_FAILURE(ServerStructure(
      "FA (CATProduct file ASM.CATProduct, pn=ASM, KdnSupersededByObject=FB" LSR_FILE ")\n"
      "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" LSR_FILE ")\n"
      "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" LSR_FILE ")\n"
      "FB (CATProduct file B.CATProduct, pn=B, KdnSupersededByObject=FA" LSR_FILE ")\n"
      "FB -[CAD:X.1]-> FX (CATPart file X.CATPart, pn=X" LSR_FILE ")\n",
      {kLsrCatia, "B.CATProduct\n  X.1 X.CATPart\n"}, {"FA"}));
  // The first expansion brings A's structure, every later one B's; B as the
  // server finds it by its key.
  const kdn_sync_test::PdmTreeText A = kdn_sync_test::ReadPdmTreeText(
      "FA (CATProduct file ASM.CATProduct, pn=ASM, KdnSupersededByObject=FB" LSR_FILE ")\n"
      "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" LSR_FILE ")\n"
      "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" LSR_FILE ")\n");
  const kdn_sync_test::PdmTreeText B = kdn_sync_test::ReadPdmTreeText(
      "FB (CATProduct file B.CATProduct, pn=B, KdnSupersededByObject=FA" LSR_FILE ")\n"
      "FB -[CAD:X.1]-> FX (CATPart file X.CATPart, pn=X" LSR_FILE ")\n");
  m_pPeer->SetResponseOfCall("MultiExpand", 1, kdn_sync_test::PdmResponseText(A, "MultiExpand"));
  m_pPeer->SetResponse("MultiExpand", kdn_sync_test::PdmResponseText(B, "MultiExpand"));
  kdn_sync_test::PdmTreeText BOnly;
  BOnly.Nodes.push_back(B.Nodes.front());
  m_pPeer->SetResponse("getPdmObjects", kdn_sync_test::PdmResponseText(BOnly, "getPdmObjects"));
  KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
  LssCmd* pCmd = Cmd(Expanded("FA"));
  EXPECT_EQ("ok", ErrorKey(pCmd->Execute())) << InfoList();
  EXPECT_TRUE(InSession("B.CATProduct"));
  EXPECT_FALSE(InSession("ASM.CATProduct")) << "the load's own document made way for the successor";
  ASSERT_TRUE(!!pCmd->GetRootPsnNode());
  EXPECT_EQ("B", pCmd->GetRootPsnNode()->GetPartNumber().ConvertToStdString());
  EXPECT_NE(std::string::npos, InfoList().find("cannot be opened")) << InfoList();
  EXPECT_EQ("contexts=[] write=0 drawing=0 pn=", State());
}

// A structure that travels as an archive: the root file's archive on the
// server holds the structure file, its DTD, the root product and its part.
// The archive programs run for real, and so does the peer beside them.
class LoadSyncRoadArchive : public LoadSyncRoad {
 protected:
  LoadSyncRoadArchive() {
    m_pPeer.reset();
    m_pPeer = std::make_unique<kdn_peer_test::PdmPeer>(kdn_peer_test::PdmPeer::RealProcess);
  }
  void SetUp() override {
    LoadSyncRoad::SetUp();
    if (HasFatalFailure()) return;
    Session({{"UseArchives", "true"}, {"RVQArchiveType", "RVQArchive"}});
  }
  std::string MoreSchema() const override {
    return "<object name=\"RVQArchive\" displayName=\"RVQArchive\" icon=\"I_Kdn\"/>";
  }
  // "ASM.RVQArchive" on the server: "ASM.xml" naming the root
  // "ASM.CATProduct" and its part "LEAF.CATPart", both documents packed.
  void ArchiveOnServer() {
    const std::string Pack = m_pPeer->PeerFolder() + "/pack";
    ASSERT_TRUE(std::filesystem::create_directories(Pack));
    std::string Error;
    const kdn_sync_test::CatiaProductText Root = kdn_sync_test::ReadCatiaTreeText(kLsrArchiveCatia, &Error);
    ASSERT_EQ("", Error);
    ASSERT_EQ("", kdn_sync_test::WriteCatiaDocuments(Root, Pack));
    kdn_peer_test::PdmPeer::Write(
        Pack + "/ASM.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE RVQArchive SYSTEM \"RVQArchive.dtd\">\n"
        "<RVQArchive Version=\"1.0\" CreatedBy=\"KDN\" Key=\"\" >\n"
        "  <Root ParentPartnumber=\"\" InAssembly=\"0\">\n"
        "    <PartData><AttributeList><Attribute Name=\"PARTNUMBER\">ASM</Attribute>"
        "<Attribute Name=\"FILENAME\">ASM.CATProduct</Attribute></AttributeList></PartData>\n"
        "    <Children><Child ChildId=\"LEAF\" InstanceName=\"Leaf.1\" "
        "Matrix=\"1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\"></Child></Children>\n"
        "  </Root>\n"
        "  <Part Id = \"LEAF\">\n"
        "    <PartData><AttributeList><Attribute Name=\"PARTNUMBER\">LEAF</Attribute>"
        "<Attribute Name=\"FILENAME\">LEAF.CATPart</Attribute></AttributeList></PartData>\n"
        "    <Children></Children>\n"
        "  </Part>\n"
        "</RVQArchive>\n");
    ASSERT_TRUE(g_KDNArchiveManager.WriteDTD((Pack + "/RVQArchive.dtd").c_str()));
    const char* pcBinaries = ::getenv("KDN_BINARY_DIR");
    ASSERT_NE(nullptr, pcBinaries);
    std::string Zip = std::string("'") + pcBinaries + "/bin/rvq_zip' -0 -q -j '" + Pack + "/ASM.RVQArchive'";
    for (const char* pcName : {"ASM.xml", "RVQArchive.dtd", "ASM.CATProduct", "LEAF.CATPart"})
      Zip += " '" + Pack + "/" + pcName + "'";
    ASSERT_EQ(0, std::system(Zip.c_str())) << Zip;
    m_pPeer->SetServerFile("ASM.RVQArchive", kdn_peer_test::PdmPeer::Read(Pack + "/ASM.RVQArchive"));
  }
  static constexpr const char* kLsrArchiveCatia =
      "ASM.CATProduct\n"
      "  Leaf.1 LEAF.CATPart\n";
};

// The root file's archive comes with the load: it is unpacked before the
// root is opened, so the root opens with its part; the part's file is
// marked as content of the archive, the archive as the root's.
TEST_F(LoadSyncRoadArchive, TheRootsArchiveIsUnpackedAndItsPartsMarkedBeforeTheOpen) {
  ASSERT_NO_FATAL_FAILURE(ArchiveOnServer());
  ASSERT_NO_FATAL_FAILURE(ServerStructure(
      "FA (CATProduct file ASM.CATProduct, pn=ASM" LSR_FILE ")\n"
      "FA -[CAD]-> FZ (RVQArchive file ASM.RVQArchive, pn=ASM, ArchiveContentFileName=ASM.xml" LSR_FILE ")\n",
      {kLsrArchiveCatia}, {"FA"}));
  // The part has no PDM object of its own: it comes only with the archive.
  const KDNIRepNode_var spRoot = Expanded("FA");
  ASSERT_TRUE(!!spRoot);
  LssCmd* pCmd = Cmd(spRoot);
  EXPECT_EQ("ok", ErrorKey(pCmd->Execute())) << InfoList();
  for (const char* pcName : {"ASM.xml", "LEAF.CATPart"})
    EXPECT_TRUE(std::filesystem::exists(ExMapFile(pcName))) << pcName << " unpacked into the exchange folder";
  EXPECT_TRUE(InSession("ASM.CATProduct"));
  EXPECT_TRUE(InSession("LEAF.CATPart")) << "the root opens with its part";
  ASSERT_TRUE(!!pCmd->GetRootPsnNode());
  EXPECT_EQ("ASM", pCmd->GetRootPsnNode()->GetPartNumber().ConvertToStdString());
  std::string Parts;
  if (CATListValCATBaseUnknown_var* pChildren = pCmd->GetRootPsnNode()->GetChildren()) {
    for (int i = 1; i <= pChildren->Size(); i++)
      Parts += CATIProduct_var((*pChildren)[i])->GetPartNumber().ConvertToStdString() + " ";
    delete pChildren;
  }
  EXPECT_EQ("LEAF ", Parts) << "the user sees the root with its part";
  unsigned char bIsContent = FALSE;
  CATUnicodeString usArchiveFileName;
  EXPECT_EQ("ok", kdn_test::Outcome(
                      g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent("LEAF.CATPart", &bIsContent, &usArchiveFileName)));
  EXPECT_TRUE(bIsContent);
  EXPECT_EQ("ASM.RVQArchive", usArchiveFileName.ConvertToStdString());
  unsigned char bIsRoot = FALSE;
  EXPECT_EQ("ok", kdn_test::Outcome(g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot("ASM", &bIsRoot, &usArchiveFileName)));
  EXPECT_TRUE(bIsRoot);
  EXPECT_EQ("contexts=[] write=0 drawing=0 pn=", State());
}

}  // namespace
