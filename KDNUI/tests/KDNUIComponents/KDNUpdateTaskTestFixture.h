#ifndef KDNUpdateTaskTestFixture_h
#define KDNUpdateTaskTestFixture_h
// The upload task against the PDM peer: a structure of CATIA files expanded
// from the peer, downloaded and opened by the load-all-structure command
// (the load road), then an update run made by name whose writable table the
// update collector fills from the loaded root, as the run does.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../KDNUICommands/KDNLoadSyncTestFixture.h"
#include "ExpandMode.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNPsnNodeForUpdateInfo.h"
#include "KDNRepTreeUtil.h"
#include "KDNUserInterfaceUtil.h"

class UpdTaskPeerTest : public LoadSyncTest {
 protected:
  bool MultipleExpand() const override { return true; }
  bool Batch() const override { return true; }
  // The session the upload needs: the attribute that carries a document's
  // file and the orphan-file switch the transfer program requires.
  void SetUp() override {
    LoadSyncTest::SetUp();
    Session({{"NativeFileAttribute", "native_file"}, {"DeleteOrphanFilesAtUpdate", "false"}});
  }
  void TearDown() override {
    m_spMgr = NULL_var;
    KDNLoadCmdPeerTest::m_pPeer->WaitForRuns();
    LoadSyncTest::TearDown();
  }

  // Loads the structure below the root key through the load road; its root
  // product.
  CATIProduct_var LoadStructure(const std::string& iPdm, const std::string& iCatia, const std::string& iRootKey) {
    ServerStructure(iPdm, {iCatia}, {iRootKey});
    CATListValCATBaseUnknown_var PdmNodes, RepNodes;
    PdmNodes.Append(CATBaseUnknown_var(Node(iRootKey)));
    EXPECT_EQ("ok", kdn_test::Outcome(KDNRepTreeUtil::CreateRepNodes(PdmNodes, &RepNodes)));
    if (RepNodes.Size() != 1) return CATIProduct_var();
    KDNIRepNode_var spRoot = RepNodes[1];
    KDNIRepNodeCont_var spCont;
    EXPECT_EQ(S_OK, spRoot->GetRepNodeContainer(&spCont));
    m_Windows.push_back(spCont);
    EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ExpandIfNeeded(spRoot, TRUE, ExpandModeSessionDefault,
                                                                           FALSE, nullptr)));
    LssCmd* pCmd = Cmd(spRoot);
    EXPECT_EQ("ok", ErrorKey(pCmd->Execute())) << InfoList();
    return pCmd->GetRootPsnNode();
  }
  // An update run for the root, its tables filled by the collector (the
  // collection's registry marks kept, as a run that goes on to the upload
  // keeps them).
  KDNIUpdatePdmMgr_var Manager(const CATIProduct_var& spRoot) {
    EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateUpdatePdmMgr(&m_spMgr, nullptr, spRoot, FALSE, TRUE,
                                                                              KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var())));
    if (!m_spMgr) return m_spMgr;
    Collect(spRoot);
    return m_spMgr;
  }
  void Collect(const CATIProduct_var& spRoot) {
    KDNPsnNodeForUpdateInfo Info(m_spMgr->GetContext());
    CATListValCATBaseUnknown_var InstancesInVisMode;
    EXPECT_EQ("ok", kdn_test::Outcome(Info.GetUpdateInformationAboutPsnRefNode(spRoot, FALSE, TRUE)));
    EXPECT_EQ("ok", kdn_test::Outcome(Info.GetPsnNodeUpdateInformation(
                        m_spMgr->GetWriteablePsnNodesForUpdatePtr(), m_spMgr->GetReadOnlyPsnNodesForUpdatePtr(),
                        m_spMgr->GetNewPsnNodesForUpdatePtr(), &InstancesInVisMode, nullptr, nullptr, nullptr, nullptr)));
    Info.KeepRegistryMarks();
  }
  // The session document of the exchange-folder file, marked modified.
  CATDocument* Modify(const std::string& iName) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::GetDocumentInSession(ExMapFile(iName).c_str(), pDocument));
    if (pDocument) pDocument->SetDirty(TRUE);
    return pDocument;
  }
  // The uploads so far, each as the sorted names of the files it sent.
  std::vector<std::vector<std::string>> Uploads() const {
    std::vector<std::vector<std::string>> Runs;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) {
      if (Call.action != "upload") continue;
      std::vector<std::string> Names;
      for (const auto& Transfer : Call.transfers) Names.push_back(Transfer.file.substr(Transfer.file.rfind('/') + 1));
      std::sort(Names.begin(), Names.end());
      Runs.push_back(Names);
    }
    return Runs;
  }

  KDNIUpdatePdmMgr_var m_spMgr;
};

#endif
