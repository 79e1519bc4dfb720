// The multishape information after the upload, on a structure loaded through
// the load road in batch mode against the PDM peer, with multishape parts in
// the session: the update root's stored information (the instances below it
// and their positions) is compared with the product tree after the upload,
// and only a changed one is sent; a part the user may not edit is left as
// it is, and a document shown through a multishape instance in such a part
// is not written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIMovable.h"
#include "CATMathTransformation.h"
#include "KDNPsnTreeUtil.h"
#include "KDNUpdateTaskTestFixture.h"

namespace {

#define UPDMS_FILE ", KdnHasFile=true, KdnLastUpdate=2026-01-02T03:04:05, @generation=2"

class UpdMultishapeInfo : public UpdTaskPeerTest {
 protected:
  // The relation of parts to their CAD files, whose create form the upload
  // reads in a multishape session.
  std::string MoreSchema() const override {
    return "<relation name=\"CAD Files\" displayName=\"CAD Files\" icon=\"I_Kdn\" createAllowed=\"true\" expandAllowed=\"true\"><form name=\"Create\"/></relation>";
  }
  void SetUp() override {
    UpdTaskPeerTest::SetUp();
    Session({{"NativeFileAttribute", "native_file"},
             {"DeleteOrphanFilesAtUpdate", "false"},
             {"UseMultishape", "true"},
             {"CADFilesStateAttr", "state"},
             {"CADFilesReadOnlyState", "Released"},
             {"CADFilesAdditionalKeepAttrs", "name"},
             {"CadFilesRelation", "CAD Files"}});
    m_pPeer->SetResponse("UpdatePdmFileData", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                              "name=\"updatePdmFileData\"></function></response>");
    m_pPeer->SetResponse("ProcessMultishape", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                              "name=\"ProcessMultishape\"></function></response>");
  }
  // The structure ASM > Sub.1 (SUB) loaded, the root holding the stored
  // information iStored, editable or not; the root modified and uploaded.
  void UploadRoot(const std::string& iStored, bool bEditable) {
    const std::string Edit = bEditable ? ", KdnIsEditAllowed=true" : ", KdnIsEditAllowed=false";
    const CATIProduct_var spRoot =
        LoadStructure("FA (CATProduct file ASM.CATProduct, pn=ASM" UPDMS_FILE + Edit + ", KdnMultishapeInfo=" + iStored +
                          ")\nFA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" UPDMS_FILE
                          ", KdnIsEditAllowed=true)\n",
                      "ASM.CATProduct\n  Sub.1 SUB.CATProduct\n", "FA");
    ASSERT_TRUE(!!spRoot);
    m_spRoot = spRoot;
    ASSERT_NE(nullptr, Modify("SUB.CATProduct"));
    const KDNIUpdatePdmMgr_var spMgr = Manager(spRoot);
    ASSERT_TRUE(!!spMgr);
    ASSERT_EQ("ok", kdn_test::Outcome(spMgr->PerformTask(nullptr, nullptr))) << InfoList();
    m_pPeer->WaitForRuns();
  }
  // Sub.1 moved by the user in CATIA.
  void MoveSub(double iX) {
    CATListValCATBaseUnknown_var Children;
    ASSERT_EQ(S_OK, KDNIPsnNode_var(m_spRoot)->GetDirectChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE,
                                                                 FALSE, TRUE, KDN_CONTEXT_PROCESS_DEFAULT));
    ASSERT_EQ(1, Children.Size());
    const double Coef[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, iX, 0, 0};
    ASSERT_EQ(S_OK, CATIMovable_var(Children[1])->SetPosition(CATMathTransformation(Coef), NULL_var));
  }
  // The position of Sub.1 as the information writes it.
  std::string SubPosition() const {
    CATListValCATBaseUnknown_var Children;
    EXPECT_EQ(S_OK, KDNIPsnNode_var(m_spRoot)->GetDirectChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE,
                                                                 FALSE, TRUE, KDN_CONTEXT_PROCESS_DEFAULT));
    if (Children.Size() != 1) return "";
    CATUnicodeString usMatrix;
    EXPECT_EQ(S_OK, KDNPsnTreeUtil::GetTrafoMatrixStringFromPsnNode(CATIProduct_var(Children[1]), &usMatrix));
    return usMatrix.ConvertToStdString();
  }
  // The information texts the run sent.
  std::vector<std::string> Sent() const {
    std::vector<std::string> Texts;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) {
      if (Call.action != "ProcessMultishape") continue;
      for (const auto& Request : Call.requests) {
        const size_t iStart = Request.text.find("<infoString>");
        const size_t iEnd = Request.text.find("</infoString>");
        if (iStart != std::string::npos && iEnd != std::string::npos)
          Texts.push_back(Request.text.substr(iStart + 12, iEnd - iStart - 12));
      }
    }
    return Texts;
  }
  CATIProduct_var m_spRoot;
};

const char* const kUpdMsMoved = "IN=Sub.1|TM=1 0 0 0 0 1 0 0 0 0 1 0 5 5 5 1";
const char* const kUpdMsInPlace = "IN=Sub.1|TM=1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";

// A stored position other than the instance's: the information is sent with
// the position the structure has now, once.
TEST_F(UpdMultishapeInfo, AChangedPositionIsSentOnce) {
  ASSERT_NO_FATAL_FAILURE(UploadRoot(kUpdMsMoved, true));
  const std::string Position = SubPosition();
  ASSERT_EQ("1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1", Position) << "the instance where the structure has it";
  EXPECT_EQ(Sent(), std::vector<std::string>{"IN=Sub.1|TM=" + Position}) << InfoList();
}

// The stored information is the structure's as it is: nothing is sent.
TEST_F(UpdMultishapeInfo, TheSameInformationIsNotSent) {
  ASSERT_NO_FATAL_FAILURE(UploadRoot(kUpdMsInPlace, true));
  EXPECT_EQ(Sent(), std::vector<std::string>()) << InfoList();
}

// The user may not edit the root part: its information is left as it is.
TEST_F(UpdMultishapeInfo, APartTheUserMayNotEditIsLeftAsItIs) {
  ASSERT_NO_FATAL_FAILURE(UploadRoot(kUpdMsMoved, false));
  EXPECT_EQ(Sent(), std::vector<std::string>()) << InfoList();
}

// A document whose first instance is a multishape node goes up only when
// the user may edit the multishape's context: in a context the user may not
// edit it is sorted read-only.
TEST_F(UpdMultishapeInfo, AMultishapeInstanceInALockedContextIsReadOnly) {
  for (const bool bEditable : {true, false}) {
    SCOPED_TRACE(bEditable ? "an editable context" : "a locked context");
    const std::string Edit = bEditable ? ", KdnIsEditAllowed=true" : ", KdnIsEditAllowed=false";
    const CATIProduct_var spRoot =
        LoadStructure("FA (CATProduct file ASM.CATProduct, pn=ASM" UPDMS_FILE + Edit + ", KdnMultishapeInfo=" +
                          kUpdMsInPlace + ")\nFA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" UPDMS_FILE
                          ", KdnIsEditAllowed=true)\n",
                      "ASM.CATProduct\n  Sub.1 SUB.CATProduct\n", "FA");
    ASSERT_TRUE(!!spRoot);
    ASSERT_NE(nullptr, Modify("SUB.CATProduct"));
    CATListValCATBaseUnknown_var Children;
    ASSERT_EQ(S_OK, KDNIPsnNode_var(spRoot)->GetDirectChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE,
                                                               TRUE, KDN_CONTEXT_PROCESS_DEFAULT));
    ASSERT_EQ(1, Children.Size());
    ASSERT_EQ(S_OK, KDNIPsnNode_var(Children[1])->SetIsMultishapeNode(TRUE));
    const KDNIUpdatePdmMgr_var spMgr = Manager(spRoot);
    ASSERT_TRUE(!!spMgr);
    std::vector<std::string> Writable, ReadOnly;
    int iPosition = 0;
    while (const KDNHashTablePsnNodeForUpdateValue* pValue = spMgr->GetWriteablePsnNodesForUpdatePtr()->Next(iPosition))
      Writable.push_back(pValue->GetKey().ConvertToStdString());
    iPosition = 0;
    while (const KDNHashTablePsnNodeForUpdateValue* pValue = spMgr->GetReadOnlyPsnNodesForUpdatePtr()->Next(iPosition))
      ReadOnly.push_back(pValue->GetKey().ConvertToStdString());
    EXPECT_EQ(bEditable ? std::vector<std::string>{"SUB.CATProduct"} : std::vector<std::string>{}, Writable);
    EXPECT_EQ(bEditable ? std::vector<std::string>{} : std::vector<std::string>{"FS"}, ReadOnly);
    m_spMgr = NULL_var;
  }
}

// An instance whose position one upload sent is looked at again by the
// next: moved once more, its new position is sent too.
TEST_F(UpdMultishapeInfo, AnInstanceMovedAgainIsSentAgainByTheNextUpload) {
  ASSERT_NO_FATAL_FAILURE(UploadRoot(kUpdMsMoved, true));
  ASSERT_EQ(1u, Sent().size()) << InfoList();
  ASSERT_NO_FATAL_FAILURE(MoveSub(7));
  ASSERT_NE(nullptr, Modify("SUB.CATProduct"));
  const KDNIUpdatePdmMgr_var spMgr = Manager(m_spRoot);
  ASSERT_TRUE(!!spMgr);
  ASSERT_EQ("ok", kdn_test::Outcome(spMgr->PerformTask(nullptr, nullptr))) << InfoList();
  m_pPeer->WaitForRuns();
  const std::vector<std::string> Texts = Sent();
  ASSERT_EQ(2u, Texts.size()) << InfoList();
  EXPECT_EQ("IN=Sub.1|TM=" + SubPosition(), Texts[1]);
  EXPECT_NE(std::string::npos, Texts[1].find(" 7 0 0 1")) << Texts[1];
}

}  // namespace

namespace {

// Which products below the root have their information looked at: a
// CATProduct below the root whose stored information is out of date is sent
// too, unless it is a multishape node itself, whose information belongs to
// its context.
class UpdMultishapeInfoBelowRoot : public UpdMultishapeInfo {
 protected:
  // ASM > Sub.1 (SUB) > Leaf.1, the root's information as it is, SUB's with
  // Leaf.1 elsewhere; SUB a multishape node or not; the leaf uploaded, by a
  // run for the root or by one without a root of its own, whose structure is
  // that of its first written node.
  std::vector<std::string> SentWithSub(bool bMultishape, bool bRunWithoutRoot = false) {
    const CATIProduct_var spRoot = LoadStructure(
        "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDMS_FILE ", KdnIsEditAllowed=true, KdnMultishapeInfo=" +
            std::string(kUpdMsInPlace) +
            ")\nFA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" UPDMS_FILE
            ", KdnIsEditAllowed=true, KdnMultishapeInfo=IN=Leaf.1|TM=1 0 0 0 0 1 0 0 0 0 1 0 5 5 5 1)\n"
            "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDMS_FILE ", KdnIsEditAllowed=true)\n",
        "ASM.CATProduct\n  Sub.1 SUB.CATProduct\n    Leaf.1 LEAF.CATPart\n", "FA");
    EXPECT_TRUE(!!spRoot);
    if (!spRoot) return {"<not loaded>"};
    m_spRoot = spRoot;
    CATListValCATBaseUnknown_var Children;
    EXPECT_EQ(S_OK, KDNIPsnNode_var(spRoot)->GetDirectChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE,
                                                               TRUE, KDN_CONTEXT_PROCESS_DEFAULT));
    if (Children.Size() != 1) return {"<no Sub.1>"};
    if (bMultishape)
      KDNIPsnNode_var(CATIProduct_var(Children[1])->GetReferenceProduct())->SetIsMultishapeNode(TRUE);
    EXPECT_NE(nullptr, Modify("LEAF.CATPart"));
    KDNIUpdatePdmMgr_var spMgr;
    if (bRunWithoutRoot) {
      EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateUpdatePdmMgr(
                          &m_spMgr, nullptr, CATIProduct_var(), FALSE, TRUE, KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var())));
      if (!!m_spMgr) Collect(spRoot);
      spMgr = m_spMgr;
    } else {
      spMgr = Manager(spRoot);
    }
    if (!spMgr) return {"<no manager>"};
    EXPECT_EQ("ok", kdn_test::Outcome(spMgr->PerformTask(nullptr, nullptr))) << InfoList();
    m_pPeer->WaitForRuns();
    // Every information request, whatever it carries.
    std::vector<std::string> Texts = Sent();
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action == "ProcessMultishape")
        for (const auto& Request : Call.requests)
          if (Request.text.find("<infoString>") == std::string::npos) Texts.push_back("<request>");
    return Texts;
  }
};

TEST_F(UpdMultishapeInfoBelowRoot, AnOrdinaryProductIsSent) {
  EXPECT_EQ(SentWithSub(false), std::vector<std::string>{"IN=Leaf.1|TM=1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"}) << InfoList();
}

// A run without a root of its own finds the structure from the tree of its
// first written node's instance: the leaf's tree, whose root is the
// assembly.
TEST_F(UpdMultishapeInfoBelowRoot, ARunWithoutRootUsesTheTreeOfItsFirstWrittenNode) {
  EXPECT_EQ(SentWithSub(false, true), std::vector<std::string>{"IN=Leaf.1|TM=1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"})
      << InfoList();
}

TEST_F(UpdMultishapeInfoBelowRoot, AMultishapeNodeIsLeftToItsContext) {
  EXPECT_EQ(SentWithSub(true), std::vector<std::string>()) << InfoList();
}

// Two product references under the root with one CATIA part number: only
// the first one returned is a candidate, so the information of that part
// number is sent once.
TEST_F(UpdMultishapeInfo, TwoReferencesWithOnePartNumberAreSentOnce) {
  const char* const pcStored = "IN=Leaf.1|TM=1 0 0 0 0 1 0 0 0 0 1 0 5 5 5 1";
  const CATIProduct_var spRoot = LoadStructure(
      "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDMS_FILE ", KdnIsEditAllowed=true, KdnMultishapeInfo=" +
          std::string(kUpdMsInPlace) + "|IN=Sub.2|TM=1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1" +
          ")\nFA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" UPDMS_FILE
          ", KdnIsEditAllowed=true, KdnMultishapeInfo=" + pcStored +
          ")\nFA -[CAD:Sub.2]-> FT (CATProduct file SUB_B.CATProduct, pn=SUB" UPDMS_FILE
          ", KdnIsEditAllowed=true, KdnMultishapeInfo=" + pcStored +
          ")\nFS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDMS_FILE ", KdnIsEditAllowed=true)\n"
          "FT -[CAD:Leaf.1]-> FL\n",
      "ASM.CATProduct\n  Sub.1 SUB.CATProduct\n    Leaf.1 LEAF.CATPart\n  Sub.2 SUB_B.CATProduct\n"
      "    Leaf.1 LEAF.CATPart\n",
      "FA");
  ASSERT_TRUE(!!spRoot);
  m_spRoot = spRoot;
  ASSERT_NE(nullptr, Modify("LEAF.CATPart"));
  // SUB_B's reference carries SUB's CATIA part number.
  CATListValCATBaseUnknown_var References;
  ASSERT_EQ(S_OK, KDNIPsnNode_var(spRoot)->GetAllReferenceChildNodes(&References, KDN_BOM_TYPE_ALL, nullptr,
                                                                    KDN_CONTEXT_PROCESS_DEFAULT, FALSE));
  int iRenamed = 0;
  for (int i = 1; i <= References.Size(); i++) {
    const CATIProduct_var spReference(References[i]);
    if (!!spReference && spReference->GetPartNumber() == "SUB_B") {
      spReference->SetPartNumber("SUB");
      iRenamed++;
    }
  }
  ASSERT_EQ(1, iRenamed);
  const KDNIUpdatePdmMgr_var spMgr = Manager(spRoot);
  ASSERT_TRUE(!!spMgr);
  ASSERT_EQ("ok", kdn_test::Outcome(spMgr->PerformTask(nullptr, nullptr))) << InfoList();
  m_pPeer->WaitForRuns();
  EXPECT_EQ(Sent(), std::vector<std::string>{"IN=Leaf.1|TM=1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"}) << InfoList();
}

}  // namespace
