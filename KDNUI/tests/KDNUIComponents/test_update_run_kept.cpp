// The simple update takes the collection Execute made while nothing has
// changed since, and collects again when something has: a document the user
// modified in between, another update root, or a collection that marked an
// assembly modified after it had found it unchanged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNDocUtil.h"
#include "KDNPsnNodeForUpdateInfo.h"
#include "KDNUpdateRunTestFixture.h"

namespace {

typedef KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess UkAccess;

const char* const kUkPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
    "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" UPDRUN_FILE ")\n"
    "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n"
    "FS -[CAD:Other.1]-> FO (CATPart file OTHER.CATPart, pn=OTHER" UPDRUN_FILE ")\n";
const char* const kUkCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n"
    "    Other.1 OTHER.CATPart\n";

// The structure loaded, the leaf part modified and a new run's collection
// made as Execute makes it (iSession: attributes changed after the load).
class UpdateRunKeptTest : public KDNUpdateRunTest {
 protected:
  void CollectWithLeafModified(KDNIUpdatePdmMgr_var* pspMgr, KDNEUpdatePdmMgrOnUpdPdmMgr** ppRun,
                               const KDNSessionAttrs& iSession = {}) {
    ASSERT_NO_FATAL_FAILURE(Load(kUkPdm, kUkCatia, "FA"));
    if (!iSession.empty()) Session(iSession);
    Document("LEAF.CATPart")->SetDirty(TRUE);
    *pspMgr = NewRun(false);
    *ppRun = Run(*pspMgr);
    ASSERT_NE(nullptr, *ppRun);
    ASSERT_EQ("ok", kdn_test::Outcome(UkAccess::Collect(*ppRun)));
  }
};

class UpdateRunKept : public UpdateRunKeptTest {};

// Design tables in use: their files may change outside CATIA while the
// dialog is open, which no document state shows.
class UpdateRunKeptDesignTables : public UpdateRunKeptTest {};

class UpdateRunKeptToRoot : public UpdateRunKeptTest {
 protected:
  std::string MoreSettings() const override { return Setting("AlwaysUpdatePathToRoot", "true"); }

};

// Nothing changed: the simple update's tables are those of Execute, taken
// once; a second simple update collects again and finds the same.
TEST_F(UpdateRunKept, AnUnchangedSessionKeepsTheCollectionForOneSimpleUpdate) {
  KDNIUpdatePdmMgr_var spMgr;
  KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = nullptr;
  ASSERT_NO_FATAL_FAILURE(CollectWithLeafModified(&spMgr, &pRun));
  EXPECT_TRUE(UkAccess::CollectionKept(pRun));
  const std::vector<std::string> Collected = Names(spMgr->GetWriteablePsnNodesForUpdatePtr());
  EXPECT_EQ(std::vector<std::string>({"LEAF.CATPart"}), Collected) << InfoList();
  EXPECT_EQ("ok", ErrorKey(spMgr->DoSimpleUpdate(TRUE))) << InfoList();
  EXPECT_FALSE(UkAccess::CollectionKept(pRun)) << "taken once";
  EXPECT_EQ(Collected, Names(spMgr->GetWriteablePsnNodesForUpdatePtr()));
}

// What changes between Execute and the simple update is collected: a
// document the user modified, a different update root.
TEST_F(UpdateRunKept, AChangeAfterExecuteIsCollectedAgain) {
  KDNIUpdatePdmMgr_var spMgr;
  KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = nullptr;
  ASSERT_NO_FATAL_FAILURE(CollectWithLeafModified(&spMgr, &pRun));
  ASSERT_TRUE(UkAccess::CollectionKept(pRun));
  Document("OTHER.CATPart")->SetDirty(TRUE);
  EXPECT_EQ("ok", ErrorKey(spMgr->DoSimpleUpdate(TRUE))) << InfoList();
  EXPECT_EQ(std::vector<std::string>({"LEAF.CATPart", "OTHER.CATPart"}),
            Names(spMgr->GetWriteablePsnNodesForUpdatePtr()))
      << InfoList();
}

// With the path to the root updated, the collection marks the assemblies
// above the modified part; marked before anything found them unchanged, the
// collection is kept, and the simple update uploads the same three.
TEST_F(UpdateRunKeptToRoot, ThePathToTheRootIsKeptWithThePart) {
  KDNIUpdatePdmMgr_var spMgr;
  KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = nullptr;
  ASSERT_NO_FATAL_FAILURE(CollectWithLeafModified(&spMgr, &pRun));
  const std::vector<std::string> Expected({"ASM.CATProduct", "LEAF.CATPart", "SUB.CATProduct"});
  EXPECT_EQ(Expected, Names(spMgr->GetWriteablePsnNodesForUpdatePtr())) << InfoList();
  EXPECT_TRUE(UkAccess::CollectionKept(pRun));
  EXPECT_EQ("ok", ErrorKey(spMgr->DoSimpleUpdate(TRUE))) << InfoList();
  EXPECT_EQ(Expected, Names(spMgr->GetWriteablePsnNodesForUpdatePtr())) << InfoList();
}

// A collection of two entries whose second marks modified the assembly the
// first found unchanged would collect that assembly only when repeated: it
// is not repeatable. One entry over the whole structure is.
TEST_F(UpdateRunKeptToRoot, ACollectionThatMarkedWhatItFoundUnchangedIsNotRepeatable) {
  ASSERT_NO_FATAL_FAILURE(Load(kUkPdm, kUkCatia, "FA"));
  CATIProduct_var spSub;
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*Document("SUB.CATProduct"), &spSub));
  {
    KDNPsnNodeForUpdateInfo Whole(KDNIPdmUpdCtx_var{});
    Document("LEAF.CATPart")->SetDirty(TRUE);
    ASSERT_EQ("ok", kdn_test::Outcome(Whole.GetUpdateInformationAboutPsnRefNode(m_spRoot, FALSE, TRUE)));
    EXPECT_TRUE(Whole.CollectionIsRepeatable());
  }
  for (const char* pcName : {"ASM.CATProduct", "SUB.CATProduct", "LEAF.CATPart"})
    Document(pcName)->SetDirty(FALSE);
  KDNPsnNodeForUpdateInfo TwoEntries(KDNIPdmUpdCtx_var{});
  ASSERT_EQ("ok", kdn_test::Outcome(TwoEntries.GetUpdateInformationAboutPsnRefNode(spSub, FALSE, FALSE)));
  EXPECT_TRUE(TwoEntries.CollectionIsRepeatable());
  Document("LEAF.CATPart")->SetDirty(TRUE);
  ASSERT_EQ("ok", kdn_test::Outcome(TwoEntries.GetUpdateInformationAboutPsnRefNode(m_spRoot, FALSE, TRUE)));
  EXPECT_FALSE(TwoEntries.CollectionIsRepeatable());
}

// With design tables in use the collection is never kept: the simple update
// collects again and reads the design tables' files as they are then.
TEST_F(UpdateRunKeptDesignTables, TheCollectionIsNotKept) {
  KDNIUpdatePdmMgr_var spMgr;
  KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = nullptr;
  ASSERT_NO_FATAL_FAILURE(CollectWithLeafModified(&spMgr, &pRun, {{"UseDesignTables", "true"}}));
  EXPECT_FALSE(UkAccess::CollectionKept(pRun));
  EXPECT_EQ("ok", ErrorKey(spMgr->DoSimpleUpdate(TRUE))) << InfoList();
  EXPECT_EQ(std::vector<std::string>({"LEAF.CATPart"}), Names(spMgr->GetWriteablePsnNodesForUpdatePtr()))
      << InfoList();
}

}  // namespace
