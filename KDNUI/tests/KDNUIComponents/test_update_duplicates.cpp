// The actions after the update of a duplicate, on a loaded structure: the
// source part of a duplicated part removed when no drawing of it remains (and
// kept, the user told, while an opened structure uses it), and the drawings of a duplicated structure, each under its own guard.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDlgNotifyDriver.h"
#include "KDNDupStrucCadFileInfo.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNUpdateRunTestFixture.h"

namespace {

typedef KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess UpdDupAccess;

const char* const kUpdDupPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
    "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" UPDRUN_FILE ")\n"
    "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n";
const char* const kUpdDupCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n";

class UpdateDuplicates : public KDNUpdateRunTest {
 protected:
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    CATDlgNotifyDriver::Reset();
    ASSERT_NO_FATAL_FAILURE(Load(kUpdDupPdm, kUpdDupCatia, "FA"));
  }
  void TearDown() override {
    KDNUserInterfaceUtil::SetScriptIsRunning(false);
    KDNUpdateRunTest::TearDown();
  }
  // The peer's calls other than the load's.
  std::vector<std::string> Requests() const {
    std::vector<std::string> Out;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action != "MultiExpand" && Call.action != "Expand" && Call.action != "download")
        Out.push_back(Call.action);
    return Out;
  }
};

// The part LEAF was duplicated as SUB (the target) and its removal asked
// for; no drawing of it is open and no structure uses it: it is removed in
// PDM as the session's delete action says, once, however often the check
// runs after it.
TEST_F(UpdateDuplicates, TheSourcePartIsRemovedOnceWhenNoDrawingOfItRemains) {
  struct Row {
    const char* pcDeleteAction;
    const char* pcRequest;
  } Rows[] = {{"DeleteNewestVersion", "DelNewestFileOfBusObj"}, {"DeleteAll", "Delete"}};
  m_pPeer->SetResponse("DelNewestFileOfBusObj", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                                "name=\"delNewestFileOfBusObj\"></function></response>\n");
  m_pPeer->SetResponse("Delete", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                 "name=\"delete\"></function></response>\n");
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcDeleteAction);
    ASSERT_NO_FATAL_FAILURE(Session({{"DuplicateDeleteAction", r.pcDeleteAction}}));
    KDNIUpdatePdmMgr_var spMgr = NewRun(false, false, m_spRoot);
    ASSERT_TRUE(!!spMgr);
    KDNIPdmUpdCtx_var spContext = spMgr->GetContext();
    ASSERT_TRUE(!!spContext);
    ASSERT_EQ(S_OK, spContext->SetSourcePdmNodesForDuplicate(CATBaseUnknown_var(Node("FL")),
                                                              CATBaseUnknown_var(Node("FL")), TRUE, FALSE));
    ASSERT_EQ(S_OK, spContext->SetTargetPartPdmNodeForDuplicate(CATBaseUnknown_var(Node("FS"))));
    const std::vector<std::string> Before = Requests();
    for (int iCall = 1; iCall <= 2; iCall++)
      EXPECT_EQ("ok", kdn_test::ErrorKeyAndFirst(UpdDupAccess::PerformPostUpdateActions(Run(spMgr)), "ok"))
          << InfoList();
    const std::vector<std::string> After = Requests();
    EXPECT_EQ(std::vector<std::string>(After.begin() + static_cast<long>(Before.size()), After.end()),
              std::vector<std::string>{r.pcRequest});
    EXPECT_TRUE(Boxes().empty());
  }
}

// The source part is used in an opened structure (a part-to-part relation
// of the session leads to it): it stays, and the user is told so, in a box
// or, while a script runs, in the information list; every later check tells
// again and removes nothing.
TEST_F(UpdateDuplicates, ASourcePartUsedInAnOpenedStructureIsKeptAndTheUserTold) {
  ASSERT_NO_FATAL_FAILURE(
      Session({{"UseBomPartStructure", "true"}, {"BomPartStructRelType", "CAD Structure"}}));
  for (const bool bScript : {false, true}) {
    SCOPED_TRACE(bScript ? "script" : "interactive");
    m_pGlobal->m_InfoList.clear();
    (void)Boxes();
    KDNUserInterfaceUtil::SetScriptIsRunning(bScript);
    KDNIUpdatePdmMgr_var spMgr = NewRun(false, false, m_spRoot);
    ASSERT_TRUE(!!spMgr);
    ASSERT_EQ(S_OK, spMgr->GetContext()->SetSourcePdmNodesForDuplicate(CATBaseUnknown_var(Node("FL")),
                                                                        CATBaseUnknown_var(Node("FL")), TRUE, FALSE));
    ASSERT_EQ(S_OK, spMgr->GetContext()->SetTargetPartPdmNodeForDuplicate(CATBaseUnknown_var(Node("FS"))));
    const size_t iBefore = Requests().size();
    for (int iCall = 1; iCall <= 2; iCall++) {
      SCOPED_TRACE(iCall);
      EXPECT_EQ("ok", kdn_test::ErrorKeyAndFirst(UpdDupAccess::PerformPostUpdateActions(Run(spMgr)), "ok"))
          << InfoList();
      const std::vector<std::string> Shown = Boxes();
      if (bScript) {
        EXPECT_TRUE(Shown.empty());
        ASSERT_EQ(static_cast<size_t>(iCall), m_pGlobal->m_InfoList.size()) << InfoList();
        EXPECT_NE(std::string::npos, m_pGlobal->m_InfoList.back().find("LEAF")) << InfoList();
      } else {
        ASSERT_EQ(1u, Shown.size());
        EXPECT_NE(std::string::npos, Shown[0].find("LEAF")) << Shown[0];
      }
    }
    EXPECT_EQ(iBefore, Requests().size()) << "nothing removed in PDM";
    KDNUserInterfaceUtil::SetScriptIsRunning(false);
  }
}

// Without a source file or a target the drawings of a duplicated part are
// not looked for and nothing is removed or told.
TEST_F(UpdateDuplicates, AnIncompleteDuplicateAsksForNothing) {
  KDNIUpdatePdmMgr_var spMgr = NewRun(false, false, m_spRoot);
  ASSERT_TRUE(!!spMgr);
  ASSERT_EQ(S_OK, spMgr->GetContext()->SetSourcePdmNodesForDuplicate(CATBaseUnknown_var(Node("FL")),
                                                                      CATBaseUnknown_var(), TRUE, FALSE));
  ASSERT_EQ(S_OK, spMgr->GetContext()->SetTargetPartPdmNodeForDuplicate(CATBaseUnknown_var(Node("FS"))));
  EXPECT_EQ("ok", ErrorKey(UpdDupAccess::PerformPostUpdateActions(Run(spMgr))));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(m_pGlobal->m_InfoList.empty()) << InfoList();
}

// The drawings of a duplicated structure: each record under its own guard.
// Records without a drawing fail one by one, each reported once in the
// information list, and the operation still ends well.
TEST_F(UpdateDuplicates, EachDrawingOfADuplicatedStructureFailsOnItsOwn) {
  KDNIUpdatePdmMgr_var spMgr = NewRun(false, false, m_spRoot);
  ASSERT_TRUE(!!spMgr);
  ASSERT_EQ(S_OK, spMgr->SetContextInformation(TRUE));
  CATListValKDNDupStrucCadFileInfo Records;
  Records.Append(KDNDupStrucCadFileInfo(TRUE, TRUE));
  Records.Append(KDNDupStrucCadFileInfo(FALSE, TRUE));
  ASSERT_EQ(S_OK, spMgr->SetRelatedDrawingsForDuplicateStructure(Records));
  const size_t iBefore = Requests().size();
  EXPECT_EQ("ok", ErrorKey(UpdDupAccess::PerformPostUpdateActions(Run(spMgr)))) << InfoList();
  ASSERT_EQ(2u, m_pGlobal->m_InfoList.size()) << InfoList();
  for (const std::string& Entry : m_pGlobal->m_InfoList)
    EXPECT_NE(std::string::npos, Entry.find("spIEditorOnDrwDoc")) << Entry;
  EXPECT_EQ(iBefore, Requests().size()) << "no drawing registered";
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
