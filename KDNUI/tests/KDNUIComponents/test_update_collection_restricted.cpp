// What the update's collection takes of a loaded structure: the modified
// documents, the path to the root, read-only documents, and the template
// files the user may not update (refused, with the warning for a modified
// one), whatever else is modified beside them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNILinkToKdn.h"
#include "KDNIPsnNode.h"
#include "KDNPsnTreeUtil.h"
#include "KDNUpdateRunTestFixture.h"

namespace {

typedef KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess UcrAccess;

const char* const kUcrPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
    "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" UPDRUN_FILE ")\n"
    "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n"
    "FS -[CAD:Other.1]-> FO (CATPart file OTHER.CATPart, pn=OTHER" UPDRUN_FILE ")\n";
const char* const kUcrCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n"
    "    Other.1 OTHER.CATPart\n";
const char* const kTemplateWarning = "You may not administer template files.";

class UpdateCollectionRestricted : public KDNUpdateRunTest {
 protected:
  // The instance of the part number under the root.
  CATIProduct_var Instance(const std::string& iPartNumber) const {
    const KDNIPsnNode_var spRoot(m_spRoot);
    CATListValCATBaseUnknown_var All;
    EXPECT_EQ(S_OK, spRoot->GetAllChildren(&All, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE));
    for (int i = 1; i <= All.Size(); i++) {
      const CATIProduct_var spProduct(All[i]);
      CATIProduct_var spReference;
      if (!!spProduct && SUCCEEDED(KDNPsnTreeUtil::GetReferencePsnNode(spProduct, &spReference, FALSE, FALSE, FALSE)) &&
          spReference->GetPartNumber() == iPartNumber.c_str())
        return spProduct;
    }
    CATError::CATCleanLastError();
    return CATIProduct_var();
  }
  // The structure node the update asks of the instance marked a template
  // file (or not).
  void MarkTemplateFile(const std::string& iPartNumber, bool bTemplate = true) {
    MarkRestricted(iPartNumber, "KdnIsTemplateFile", bTemplate);
  }
  void MarkRestricted(const std::string& iPartNumber, const char* iFlag, bool bRestricted) {
    const KDNILinkToKdn_var spLink(Instance(iPartNumber));
    ASSERT_TRUE(!!spLink) << iPartNumber;
    CATBoolean bExists = FALSE;
    KDNIPdmNode_var spStruc;
    ASSERT_EQ(S_OK, spLink->ProdStrucPdmNodeExists(&bExists, &spStruc, NULL));
    ASSERT_TRUE(bExists && !!spStruc) << iPartNumber;
    ASSERT_EQ(S_OK, spStruc->SetKdnInfoAttr(iFlag, bRestricted ? "true" : "false"));
  }
  static int Count(const std::string& iText, const std::string& iPart) {
    int n = 0;
    for (size_t at = iText.find(iPart); at != std::string::npos; at = iText.find(iPart, at + 1)) n++;
    return n;
  }
};

// Standard part files kept in a folder of their own instead of downloaded.
class UpdateCollectionStandardPartsNotDownloaded : public UpdateCollectionRestricted {
 protected:
  std::string Switches() const override {
    return UpdateCollectionRestricted::Switches() +
           "<standardPartFiles download=\"false\" localDir=\"standard-parts\"/>";
  }
};

class UpdateCollectionRestrictedToRoot : public UpdateCollectionRestricted {
 protected:
  std::string MoreSettings() const override { return Setting("AlwaysUpdatePathToRoot", "true"); }
};

// Each row: the documents modified, the part marked a template file (or
// none), whether the user administers template files, and what Execute's
// collection lists and tells. A template file is refused only when the user
// may not update it, and its warning comes only when its document changed; a
// refused product leaves the collection not to be taken again, an unchanged
// one is passed over as any unchanged document is.
TEST_F(UpdateCollectionRestricted, TemplateFilesAreRefusedOnlyWhereTheyMatter) {
  struct Row {
    std::vector<const char*> Modified;
    const char* pcTemplate;
    bool bAdmin;
    std::vector<std::string> Writable;
    int iWarnings;
    bool bKept;
  };
  const Row Rows[] = {
      {{"LEAF.CATPart"}, nullptr, false, {"LEAF.CATPart"}, 0, true},
      {{"LEAF.CATPart"}, "LEAF", false, {}, 1, false},
      {{"LEAF.CATPart", "OTHER.CATPart"}, "LEAF", false, {"OTHER.CATPart"}, 1, false},
      {{"OTHER.CATPart"}, "LEAF", false, {"OTHER.CATPart"}, 0, true},
      {{"LEAF.CATPart"}, "LEAF", true, {"LEAF.CATPart"}, 0, true},
      {{"OTHER.CATPart"}, "LEAF", true, {"OTHER.CATPart"}, 0, true},
      {{"ASM.CATProduct", "SUB.CATProduct", "LEAF.CATPart", "OTHER.CATPart"},
       "LEAF",
       false,
       {"ASM.CATProduct", "OTHER.CATPart", "SUB.CATProduct"},
       1,
       false},
      {{"ASM.CATProduct", "SUB.CATProduct", "LEAF.CATPart", "OTHER.CATPart"},
       nullptr,
       false,
       {"ASM.CATProduct", "LEAF.CATPart", "OTHER.CATPart", "SUB.CATProduct"},
       0,
       true},
  };
  ASSERT_NO_FATAL_FAILURE(Load(kUcrPdm, kUcrCatia, "FA"));
  for (const Row& Case : Rows) {
    SCOPED_TRACE(std::string(Case.pcTemplate ? Case.pcTemplate : "no template") + (Case.bAdmin ? ", admin" : "") +
                 ", modified " + std::to_string(Case.Modified.size()));
    Session({{"UserIsTemplateFileAdmin", Case.bAdmin ? "true" : "false"}});
    ASSERT_NO_FATAL_FAILURE(MarkTemplateFile("LEAF", Case.pcTemplate != nullptr));
    for (const char* pcName : {"ASM.CATProduct", "SUB.CATProduct", "LEAF.CATPart", "OTHER.CATPart"})
      Document(pcName)->SetDirty(FALSE);
    for (const char* pcName : Case.Modified) Document(pcName)->SetDirty(TRUE);
    m_pGlobal->m_InfoList.clear();
    KDNIUpdatePdmMgr_var spMgr = NewRun(false);
    KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
    ASSERT_NE(nullptr, pRun);
    ASSERT_EQ("ok", kdn_test::Outcome(UcrAccess::Collect(pRun)));
    EXPECT_EQ(Case.Writable, Names(spMgr->GetWriteablePsnNodesForUpdatePtr())) << InfoList();
    EXPECT_TRUE(Names(spMgr->GetReadOnlyPsnNodesForUpdatePtr()).empty());
    EXPECT_EQ(Case.iWarnings, Count(InfoList(), kTemplateWarning)) << InfoList();
    EXPECT_EQ(Case.bKept, UcrAccess::CollectionKept(pRun));
  }
}

// A standard part is updated only by a standard-part administrator, and only
// while its files are downloaded; a modified one the user may not update is
// refused with the warning that says why.
TEST_F(UpdateCollectionRestricted, StandardPartsAreUpdatedOnlyByTheirAdministrators) {
  const char* const kNoAdmin = "You may not administer standard parts.";
  struct Row {
    bool bStandard, bAdmin, bModified;
    std::vector<std::string> Writable;
    int iWarnings;
    // A multishape node in a session that grants multishape permissions.
    bool bMultishape = false;
  };
  const Row Rows[] = {
      {false, false, true, {"LEAF.CATPart", "OTHER.CATPart"}, 0},
      {true, false, true, {"OTHER.CATPart"}, 1},
      {true, false, false, {"OTHER.CATPart"}, 0},
      {true, true, true, {"LEAF.CATPart", "OTHER.CATPart"}, 0},
      {true, false, true, {"LEAF.CATPart", "OTHER.CATPart"}, 0, true},
  };
  ASSERT_NO_FATAL_FAILURE(Load(kUcrPdm, kUcrCatia, "FA"));
  for (const Row& Case : Rows) {
    SCOPED_TRACE(std::string(Case.bStandard ? "standard part" : "plain part") + (Case.bAdmin ? ", admin" : "") +
                 (Case.bModified ? ", modified" : "") + (Case.bMultishape ? ", multishape" : ""));
    Session({{"UserIsStandardPartAdmin", Case.bAdmin ? "true" : "false"},
             {"UseMultishape", Case.bMultishape ? "true" : "false"},
             {"MultishapeSpecialPermissions", Case.bMultishape ? "true" : "false"}});
    ASSERT_NO_FATAL_FAILURE(MarkRestricted("LEAF", "KdnIsStandardPart", Case.bStandard));
    const KDNIPsnNode_var spLeaf(Instance("LEAF"));
    ASSERT_TRUE(!!spLeaf);
    ASSERT_EQ(S_OK, spLeaf->SetIsMultishapeNode(Case.bMultishape ? TRUE : FALSE));
    for (const char* pcName : {"ASM.CATProduct", "SUB.CATProduct", "LEAF.CATPart", "OTHER.CATPart"})
      Document(pcName)->SetDirty(FALSE);
    Document("OTHER.CATPart")->SetDirty(TRUE);
    Document("LEAF.CATPart")->SetDirty(Case.bModified ? TRUE : FALSE);
    m_pGlobal->m_InfoList.clear();
    KDNIUpdatePdmMgr_var spMgr = NewRun(false);
    KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
    ASSERT_NE(nullptr, pRun);
    ASSERT_EQ("ok", kdn_test::Outcome(UcrAccess::Collect(pRun)));
    EXPECT_EQ(Case.Writable, Names(spMgr->GetWriteablePsnNodesForUpdatePtr())) << InfoList();
    EXPECT_EQ(Case.iWarnings, Count(InfoList(), kNoAdmin)) << InfoList();
  }
}

// Without downloaded standard part files not even an administrator updates
// one: a modified one is refused with the warning that they are not
// downloaded.
TEST_F(UpdateCollectionStandardPartsNotDownloaded, AnAdministratorIsToldTheFilesAreNotDownloaded) {
  ASSERT_NO_FATAL_FAILURE(Load(kUcrPdm, kUcrCatia, "FA"));
  Session({{"UserIsStandardPartAdmin", "true"}});
  ASSERT_NO_FATAL_FAILURE(MarkRestricted("LEAF", "KdnIsStandardPart", true));
  for (const char* pcName : {"ASM.CATProduct", "SUB.CATProduct", "OTHER.CATPart"}) Document(pcName)->SetDirty(FALSE);
  Document("LEAF.CATPart")->SetDirty(TRUE);
  m_pGlobal->m_InfoList.clear();
  KDNIUpdatePdmMgr_var spMgr = NewRun(false);
  KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
  ASSERT_NE(nullptr, pRun);
  ASSERT_EQ("ok", kdn_test::Outcome(UcrAccess::Collect(pRun)));
  EXPECT_EQ(std::vector<std::string>(), Names(spMgr->GetWriteablePsnNodesForUpdatePtr())) << InfoList();
  EXPECT_EQ(1, Count(InfoList(), "Standard parts are not downloaded.")) << InfoList();
}

// With the path to the root: a modified part below an assembly that is a
// template file the user may not update takes the root along but not the
// assembly, whose refusal the user is told once.
TEST_F(UpdateCollectionRestrictedToRoot, ThePathToTheRootLeavesOutATemplateAssembly) {
  ASSERT_NO_FATAL_FAILURE(Load(kUcrPdm, kUcrCatia, "FA"));
  ASSERT_NO_FATAL_FAILURE(MarkTemplateFile("SUB"));
  Document("LEAF.CATPart")->SetDirty(TRUE);
  KDNIUpdatePdmMgr_var spMgr = NewRun(false);
  KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
  ASSERT_EQ("ok", kdn_test::Outcome(UcrAccess::Collect(pRun)));
  EXPECT_EQ(std::vector<std::string>({"ASM.CATProduct", "LEAF.CATPart"}),
            Names(spMgr->GetWriteablePsnNodesForUpdatePtr()))
      << InfoList();
  EXPECT_EQ(1, Count(InfoList(), kTemplateWarning)) << InfoList();
}

// A document the user may only read is listed as read-only, beside the
// writable ones; an unchanged read-only document is not listed.
TEST_F(UpdateCollectionRestricted, ReadOnlyDocumentsAreListedApart) {
  ASSERT_NO_FATAL_FAILURE(Load(kUcrPdm, kUcrCatia, "FA"));
  ASSERT_EQ(S_OK, Node("FO")->SetKdnInfoAttr("KdnIsEditAllowed", "false"));
  ASSERT_EQ(S_OK, Node("FL")->SetKdnInfoAttr("KdnIsEditAllowed", "false"));
  for (const char* pcName : {"OTHER.CATPart", "SUB.CATProduct"}) Document(pcName)->SetDirty(TRUE);
  KDNIUpdatePdmMgr_var spMgr = NewRun(false);
  KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
  ASSERT_EQ("ok", kdn_test::Outcome(UcrAccess::Collect(pRun)));
  EXPECT_EQ(std::vector<std::string>({"SUB.CATProduct"}), Names(spMgr->GetWriteablePsnNodesForUpdatePtr()))
      << InfoList();
  EXPECT_EQ(std::vector<std::string>({"OTHER.CATPart"}), Names(spMgr->GetReadOnlyPsnNodesForUpdatePtr()))
      << InfoList();
}

// Whether the reference's document is modified in the session: of an
// instance and of its reference alike; a product without a loaded
// reference answers FALSE.
TEST_F(UpdateCollectionRestricted, TheReferenceDocumentIsModifiedAsItsDocumentIs) {
  ASSERT_NO_FATAL_FAILURE(Load(kUcrPdm, kUcrCatia, "FA"));
  const CATIProduct_var spLeaf = Instance("LEAF");
  ASSERT_TRUE(!!spLeaf);
  const CATIProduct_var spLeafReference = spLeaf->GetReferenceProduct();
  for (const bool bModified : {false, true, false}) {
    Document("LEAF.CATPart")->SetDirty(bModified ? TRUE : FALSE);
    for (const CATIProduct_var& spProduct : {spLeaf, spLeafReference}) {
      unsigned char bAnswer = 2;
      EXPECT_EQ(S_OK, KDNPsnTreeUtil::ReferenceDocumentIsModifiedInSession(spProduct, &bAnswer));
      EXPECT_EQ(bModified ? 1 : 0, bAnswer) << bModified;
    }
    unsigned char bOther = 2;
    EXPECT_EQ(S_OK, KDNPsnTreeUtil::ReferenceDocumentIsModifiedInSession(Instance("OTHER"), &bOther));
    EXPECT_EQ(0, bOther);
  }
  unsigned char bNone = 2;
  EXPECT_EQ(S_OK, KDNPsnTreeUtil::ReferenceDocumentIsModifiedInSession(CATIProduct_var(), &bNone));
  EXPECT_EQ(0, bNone);
}

}  // namespace
