// The grouping's check of held-back CATParts in a non-BOM structure: a
// modified CATPart whose CATIA file the server attaches to a PDM part refuses
// the update, naming that part, unless the session lets BOM parts be updated
// there; the server is asked once for all modified files.

#include <gtest/gtest.h>

#include <string>

#include "CATDocument.h"
#include "CATListPtrKDNSynchronizePartState.h"
#include "CATListValKDNBomPsnNodeGroup.h"
#include "KDNBomPsnNodeGroup.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNSyncTestFixture.h"
#include "KDNSynchronizePartState.h"
#include "KDNTestSupport.h"

namespace kdn_sync_grouping_aux_parts_test {

using kdn_test::Outcome;

class SyncGroupingAuxParts : public SyncTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    UseSettings({{"UseLegacyAuxCreateOrder", "true"}});
    // The parts of a CATIA file are found from the file's side.
    const std::string Head = "<relation name=\"Part Document\" displayName=\"Part Document\" icon=\"I_Kdn\" "
                             "createAllowed=\"true\" expandAllowed=\"true\"";
    m_SchemaXml.Replace(Head + "/>", Head + "><rightToLeftRelationship name=\"Parts\"/></relation>");
    InstallSchema();
    Session({{"UseBomPartStructure", "true"},
             {"AllowBomInNonBomStructure", "true"},
             {"BomInNonBomAllowUpdateOfBom", GetParam() ? "true" : "false"},
             {"KdnPartToCadDocRelation", "Part Document"}});
    LoadPdm(
        "FA (CATProduct file ASM.CATProduct, pn=ASM, KdnIsEditAllowed=true)\n"
        "FP (CATPart file PART-A.CATPart, pn=PART-A)\n");
    BuildCatia(
        "ASM.CATProduct\n"
        "  PartA.1 PART-A.CATPart\n");
    for (const auto& Link : {std::make_pair("FA", "ASM"), std::make_pair("FP", "PART-A")})
      ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(Pdm(Link.first), nullptr, Link.second,
                                                                   KDNIPdmNode_var(), nullptr)))
          << Link.first;
    // Both documents are auxiliary files: the structure is a non-BOM one.
    for (const CATIProduct_var& spProduct : {m_spRoot, Product("PartA.1")})
      ASSERT_EQ("ok", Outcome(g_KDNLoadManager.SetPsnReferenceIsAuxFile(spProduct, TRUE, "", FALSE)));
    // Both as a load leaves them: downloaded, unmodified.
    for (const char* pcFile : {"ASM.CATProduct", "PART-A.CATPart"})
      ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation(pcFile, "2026-01-01T00:00:00")) << pcFile;
    for (const CATIProduct_var& spProduct : {m_spRoot, Product("PartA.1")}) Document(spProduct)->SetDirty(FALSE);
  }
  static CATDocument* Document(const CATIProduct_var& spProduct) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, KDNIPsnNode_var(spProduct)->GetReferenceDocumentPtr(&pDocument, FALSE));
    return pDocument;
  }
  // The grouping of the window's structure in non-BOM mode: "ok" or the error.
  std::string Group() {
    CATListValKDNBomPsnNodeGroup Groups;
    CATListPtrKDNSynchronizePartState States;
    CATHashTabKDNHashTableStringValue PartNumbers(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 100);
    unsigned char bBroken = FALSE;
    const std::string Result = Outcome(GetBomPsnNodeGroupInformation(KDNIPdmUpdCtx_var(), m_spRoot, &Groups, &States,
                                                                     &PartNumbers, &bBroken, TRUE, FALSE, FALSE, TRUE,
                                                                     NULL, TRUE, FALSE, TRUE));
    KDNHashTableUtil::RemoveAll(&PartNumbers, TRUE);
    for (int i = 1; i <= States.Size(); i++) delete States[i];
    return Result;
  }
  int Expansions() const {
    int iCount = 0;
    for (const KDNPdmPeerJournalEntry& Entry : m_pPeer->Journal())
      if (Entry.action == "Expand") iCount++;
    return iCount;
  }
};

TEST_P(SyncGroupingAuxParts, AModifiedCatPartAttachedToAPdmPartRefusesTheUpdate) {
  const bool bUpdateOfBomAllowed = GetParam();
  m_pPeer->SetResponse("Expand", kdn_sync_test::PdmResponseText(kdn_sync_test::ReadPdmTreeText(
                                     "PX (Component, pn=PART-X)\nPX -[DOC]-> FP\n")));
  EXPECT_EQ("ok", Group()) << "nothing modified";
  EXPECT_EQ(0, Expansions()) << "nothing modified, nothing asked";

  Document(Product("PartA.1"))->SetDirty(TRUE);
  const std::string Refused = Group();
  if (bUpdateOfBomAllowed) {
    EXPECT_EQ("ok", Refused);
    EXPECT_EQ(0, Expansions());
  } else {
    // The message names the PDM part the file is attached to (its
    // description), not the CATPart.
    EXPECT_EQ("KDNMessageUtil.NodeInBomChangedNoUpdateError_1204 Component", Refused);
    EXPECT_EQ(1, Expansions());
    // A file the server attaches to no part may be updated.
    m_pPeer->SetResponse("Expand", kdn_sync_test::PdmResponseText(kdn_sync_test::ReadPdmTreeText("")));
    EXPECT_EQ("ok", Group());
    EXPECT_EQ(2, Expansions());
    // A modified CATPart whose instance is ignored at update is not asked
    // about, even though the server would attach it to a part.
    m_pPeer->SetResponse("Expand", kdn_sync_test::PdmResponseText(kdn_sync_test::ReadPdmTreeText(
                                       "PX (Component, pn=PART-X)\nPX -[DOC]-> FP\n")));
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.SetIgnoreAtUpdateInst(Product("PartA.1"), TRUE)));
    EXPECT_EQ("ok", Group());
    EXPECT_EQ(2, Expansions());
  }
}

INSTANTIATE_TEST_SUITE_P(UpdateOfBomParts, SyncGroupingAuxParts, ::testing::Bool());

}  // namespace kdn_sync_grouping_aux_parts_test
