// The synchronise-part manager as a component: what a fresh manager answers,
// the checks of its out pointers, the order in which it lets go of its
// states and contexts, and the resets and print-outs over all states; the
// record of an auxiliary product node and its list.

#include <gtest/gtest.h>

#include "CATErrorMacros.h"
#include "CATIProgressTask.h"
#include "CATListValKDNAuxPsnNodeInfo.h"
#include "CATString.h"
#include "CATListValKDNBomPsnNodeGroup.h"
#include "KDNBomPsnNodeGroup.h"
#include "KDNSyncMgrATestSupport.h"

namespace {

using kdn_test::Outcome;

// Runs a manager obtained from NewManager, and the group and record types that go with it, through
// their public calls and compares what comes back as text or journal entries. Outcome and Raised
// turn a returned HRESULT or a raised CATError into a string, so one comparison covers both the
// kind of failure and the expression it names. Access and StateAccess reach the internal lists,
// where the tests plant states, groups and null entries before the call under test. The CATIA
// lists count from 1, and a Locate that finds nothing answers 0.
class SyncMgrAComponent : public SyncMgrATest {};

// A state that notes its destruction in the journal.
class SyncMgrAJournalState : public KDNSynchronizePartState {
 public:
  // The base gets a null update context, so such a state can be made without one. The journal is
  // only borrowed and has to outlive the state.
  SyncMgrAJournalState(const char* iName, std::vector<std::string>* pJournal)
      : KDNSynchronizePartState(KDNIPdmUpdCtx_var(), TRUE), m_Name(iName), m_pJournal(pJournal) {}
  // Writes into the journal while the manager is being destroyed, so the journal must be declared
  // outside the block that ends the manager's life.
  ~SyncMgrAJournalState() override { m_pJournal->push_back(m_Name + " deleted"); }
  std::string m_Name;
  std::vector<std::string>* m_pJournal;
};

TEST_F(SyncMgrAComponent, AFreshManagerAnswersItsInitialValues) {
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = NewManager();
  EXPECT_TRUE(Mgr.GetProcessChildNodes());
  EXPECT_FALSE(Mgr.GetCreatePartAtUpdate());
  EXPECT_FALSE(Mgr.PerformedSynchronizeOperations());
  EXPECT_FALSE(Mgr.GetUnlockAfterUpdate());
  EXPECT_FALSE(Mgr.BrokenLinksFound());
  EXPECT_EQ(0, Mgr.GetBomPsnNodeGroupCount());
  // The index starts at 1 although there are 0 groups, so a valid-looking index does not prove
  // that a group exists.
  EXPECT_EQ(1, Mgr.GetCurrentBomPsnNodeGroupIndex());
  // Starts as TRUE so that the FALSE read below can only come from the call.
  CATBoolean bAll = TRUE;
  EXPECT_EQ(S_OK, Mgr.GetProcessingResult(&bAll));
  EXPECT_FALSE(bAll);
  // No root product: a plain failure that leaves the caller's handle.
  CATIProduct_var spKept = SyncMgrAProduct::Make("KEPT");
  // Filled beforehand with another product: a failing call that cleared or replaced the handle
  // would break the comparison with spKept.
  CATIProduct_var spRoot = spKept;
  EXPECT_EQ("fail", Outcome(Mgr.GetPsnRootNode(&spRoot)));
  EXPECT_TRUE(spRoot == spKept);
  // The progress task's names, through both interfaces.
  CATIProgressTask_var spTask(m_spManager);
  ASSERT_TRUE(!!spTask);
  CATString Catalog, Icon;
  EXPECT_EQ(S_OK, spTask->GetCatalogName(&Catalog));
  EXPECT_EQ(S_OK, m_spManager->GetIcon(&Icon));
  EXPECT_STREQ("KDNUpdatePdmCmdHdr", Catalog.CastToCharPtr());
  EXPECT_STREQ("KDN_Tlb_Update", Icon.CastToCharPtr());
  // The name getters answer a null pointer with a bare E_FAIL, not with the assertion error that
  // the manager's other getters give.
  EXPECT_EQ(E_FAIL, spTask->GetCatalogName(nullptr));
  EXPECT_EQ(E_FAIL, m_spManager->GetIcon(nullptr));
}

// Every required out pointer is checked first: a null one is the assertion
// error of its expression, and nothing is written.
TEST_F(SyncMgrAComponent, NullOutPointersAreAssertionErrors) {
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = NewManager();
  CATBoolean bFlag = TRUE;
  CATListValCATUnicodeString Parts;
  Parts.Append("kept");
  // The calls run in order while the array is initialised, before the first result is looked at.
  // They share bFlag and Parts, so a stray write by one of them stays visible until the end of the
  // test.
  const struct {
    HRESULT hr;
    const char* expected;
  } Rows[] = {
      {Mgr.GetContextInformation(nullptr), "pbDuplicateStructureContext != NULL"},
      {Mgr.GetCreateInContext(nullptr), "pspIProductOnContext != NULL"},
      {Mgr.GetProcessingResult(nullptr), "pbAllTransactionsSuccessful != NULL"},
      {Mgr.GetPsnRootNode(nullptr), "pspIProductOnRootNode != NULL"},
      {Mgr.BomRelevantSyncActionsNeeded(nullptr, &Parts, &bFlag), "bNeeded != NULL"},
      {Mgr.BomRelevantSyncActionsNeeded(&bFlag, nullptr, &bFlag), "pPartsNeedingBomRelevantSyncActions != NULL"},
      {Mgr.BomRelevantSyncActionsNeeded(&bFlag, &Parts, nullptr), "pSyncSubPartActionsNeeded != NULL"},
      {Mgr.IsWaitingForUser(nullptr), "pbWaitingForUser != NULL"},
      {Mgr.GetCurrentSynchronizePartStatePtr(nullptr, TRUE, ""), "ppCurrentSynchronizePartState != NULL"},
      {Mgr.GetDrawingDocument(nullptr), "pspIEditorOnDrawing != NULL"},
      {Mgr.GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo(nullptr, TRUE, FALSE), "ppCatiaNodeForSync != NULL"},
      {Mgr.CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist(nullptr, nullptr, TRUE, FALSE), "pbExist"},
      {Mgr.CheckIfPsnStructureIsValidForSynchronize(nullptr), "pbIsValidForSynchronize != NULL"},
      {Mgr.CheckForNecessaryPdmActions(TRUE, nullptr, nullptr, FALSE, ""), "pbNeedsPdmUpdate != NULL"},
      {Mgr.CheckSkipProcessingSynchronizePartState(nullptr, &bFlag), "pSynchronizePartState != NULL"},
  };
  // The text must match the checked expression exactly, which is why the row for pbExist carries
  // no "!= NULL".
  for (const auto& Row : Rows) EXPECT_EQ(kdn_test::kAssertionFailed + Row.expected, Outcome(Row.hr));
  // With all three given nothing is written either.
  EXPECT_EQ(S_OK, Mgr.BomRelevantSyncActionsNeeded(&bFlag, &Parts, &bFlag));
  // TRUE and "kept" were set before the table, so these two checks cover the rows with a null
  // pointer as well as the successful call.
  EXPECT_TRUE(bFlag);
  EXPECT_EQ("kept", kdn_test::Join(Parts));
}

TEST_F(SyncMgrAComponent, TheSettersAreReadBack) {
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = NewManager();
  const CATIProduct_var spContext = SyncMgrAProduct::Make("CONTEXT");
  EXPECT_EQ(S_OK, Mgr.SetCreateInContext(spContext));
  CATIProduct_var spRead;
  EXPECT_EQ(S_OK, Mgr.GetCreateInContext(&spRead));
  EXPECT_TRUE(spRead == spContext);
  EXPECT_EQ(S_OK, Mgr.SetContextInformation(TRUE));
  CATBoolean bDuplicate = FALSE;
  EXPECT_EQ(S_OK, Mgr.GetContextInformation(&bDuplicate));
  EXPECT_TRUE(bDuplicate);
  const CATBoolean bTrue = TRUE;
  EXPECT_EQ(S_OK, Mgr.SetCreatePartAtUpdate(bTrue));
  EXPECT_TRUE(Mgr.GetCreatePartAtUpdate());
  Mgr.SetUnlockAfterUpdate(bTrue);
  EXPECT_TRUE(Mgr.GetUnlockAfterUpdate());
  // A root given at creation is handed out.
  const CATIProduct_var spRoot = SyncMgrAProduct::Make("ROOT");
  // The root is the third argument, after the two contexts, which are null here. spRead still
  // holds spContext, so the comparison below also proves that the handle was overwritten.
  KDNESynchronizePartManagerOnSyncPartMgr& Rooted = NewManager(KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var(), spRoot);
  EXPECT_EQ(S_OK, Rooted.GetPsnRootNode(&spRead));
  EXPECT_TRUE(spRead == spRoot);
}

// The states go first, then the destructing context, and only then does the
// update context log its time; it is released last.
TEST_F(SyncMgrAComponent, DestructionReleasesTheDestructingContextBeforeTheElapsedTimeIsLogged) {
  for (bool bWithDestructing : {true, false}) {
    std::vector<std::string> Journal;
    {
      // The contexts are passed as temporaries and the test keeps no handle on them, so their
      // "destroyed" entries appear only once the manager has let go.
      KDNESynchronizePartManagerOnSyncPartMgr& Mgr =
          NewManager(SyncMgrAUpdCtx::Make("update", &Journal),
                     bWithDestructing ? SyncMgrAUpdCtx::Make("destructing", &Journal) : KDNIPdmUpdCtx_var());
      Access::States(Mgr).Append(new SyncMgrAJournalState("first", &Journal));
      // A null entry between two states must be stepped over: it adds nothing to the journal and
      // must not keep "second" from being deleted.
      Access::States(Mgr).Append(nullptr);
      Access::States(Mgr).Append(new SyncMgrAJournalState("second", &Journal));
      // The current state is the same object as the third list entry. Its single "second deleted"
      // shows that the pointer does not own the state and causes no second deletion.
      Access::CurrentState(Mgr) = Access::States(Mgr)[3];
      // Dropping the fixture's handle destroys the manager, so Mgr must not be used after this
      // line.
      m_spManager = KDNISynchronizePartManager_var();
    }
    // With a destructing context the journal holds five entries, without one four; the order of
    // the others stays the same.
    std::vector<std::string> Expected = {"first deleted", "second deleted"};
    if (bWithDestructing) Expected.push_back("destructing destroyed");
    Expected.push_back("update logged KDNESynchronizePartManagerOnSyncPartMgr");
    Expected.push_back("update destroyed");
    EXPECT_EQ(Expected, Journal) << bWithDestructing;
  }
}

// Every state resets its product nodes; a state that cannot is passed over.
TEST_F(SyncMgrAComponent, ResetSyncReasonsGoesOverEveryStateAndNeverFails) {
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = NewManager();
  SyncMgrAProduct *pFailing = nullptr, *pFirst = nullptr, *pSecond = nullptr;
  const CATIProduct_var spFailing = SyncMgrAProduct::Make("FAILING", &pFailing);
  const CATIProduct_var spFirst = SyncMgrAProduct::Make("FIRST", &pFirst);
  const CATIProduct_var spSecond = SyncMgrAProduct::Make("SECOND", &pSecond);
  pFailing->m_hrSyncReset = E_FAIL;
  // The failing state comes first and a null entry second. Stopping at either would leave both
  // counters of state B at 0 instead of 1.
  StateAccess::Children(*AddState(Mgr, "A")).Append(new SyncMgrAChildNode(spFailing));
  Access::States(Mgr).Append(nullptr);
  KDNSynchronizePartState* pState = AddState(Mgr, "B");
  // One product sits in the main node and one in a child node, so the two counters show that the
  // reset reaches both places.
  StateAccess::Main(*pState) = SyncMgrAMainNode(spFirst);
  StateAccess::Children(*pState).Append(new SyncMgrAChildNode(spSecond));
  EXPECT_EQ("ok", Outcome(Mgr.ResetSyncReasonsOnAllPsnNodes()));
  EXPECT_EQ(1, pFirst->m_iSyncResets);
  EXPECT_EQ(1, pSecond->m_iSyncResets);
}

// The print-out walks both lists when their sizes agree, stops at a missing
// state, and changes nothing.
TEST_F(SyncMgrAComponent, PrintSyncObjectListsNeedsAStateAtEveryPosition) {
  StartTracing("ON");
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = NewManager();
  EXPECT_EQ("ok", Outcome(Mgr.PrintSyncObjectLists()));
  // One group against no state: the sizes differ, and the call still succeeds.
  Access::Groups(Mgr).Append(KDNBomPsnNodeGroup(SyncMgrAProduct::Make("A"), TRUE));
  EXPECT_EQ("ok", Outcome(Mgr.PrintSyncObjectLists()));
  AddState(Mgr, "A");
  EXPECT_EQ("ok", Outcome(Mgr.PrintSyncObjectLists()));
  Access::Groups(Mgr).Append(KDNBomPsnNodeGroup(SyncMgrAProduct::Make("B"), TRUE));
  // Now both lists hold two entries, so the walk takes place and meets the null state at position
  // 2.
  Access::States(Mgr).Append(nullptr);
  EXPECT_EQ(kdn_test::kAssertionFailed + "pSynchronizePartState != NULL", Outcome(Mgr.PrintSyncObjectLists()));
  EXPECT_EQ(2, Access::Groups(Mgr).Size());
  EXPECT_EQ(2, Access::States(Mgr).Size());
}

// ---- the BOM node group ----

// A group stands for the file of its main node in one mode: groups of one
// file and mode are one group whatever their products, the other mode is
// another; the lists find and drop groups by that alone.
TEST_F(SyncMgrAComponent, GroupsAreOneWhenTheirFileAndModeAreOne) {
  SyncMgrAProduct* pFirst = nullptr;
  SyncMgrAProduct* pSecond = nullptr;
  SyncMgrAProduct* pOther = nullptr;
  const CATIProduct_var spFirst = SyncMgrAProduct::Make("FIRST", &pFirst);
  const CATIProduct_var spSecond = SyncMgrAProduct::Make("SECOND", &pSecond);
  const CATIProduct_var spOther = SyncMgrAProduct::Make("OTHER", &pOther);
  pFirst->m_FileName = "Bracket.CATPart";
  pSecond->m_FileName = "Bracket.CATPart";
  pOther->m_FileName = "Plate.CATPart";
  // Bom and SameFileBom differ in product but share the file, Bom and NonBom share the product but
  // differ in mode, and OtherFile differs from Bom in its file.
  const KDNBomPsnNodeGroup Bom(spFirst, TRUE), SameFileBom(spSecond, TRUE), NonBom(spFirst, FALSE),
      OtherFile(spOther, TRUE);
  EXPECT_TRUE(Bom == SameFileBom);
  EXPECT_TRUE(Bom != NonBom);
  EXPECT_TRUE(Bom != OtherFile);
  CATUnicodeString usFileName;
  ASSERT_EQ(S_OK, Bom.GetMainPsnNodeFileName(&usFileName));
  EXPECT_EQ("Bracket.CATPart", usFileName.ConvertToStdString());
  // Equal groups are not interchangeable: each still reports the part number of its own main
  // product, here FIRST and SECOND.
  EXPECT_EQ("FIRST", Bom.GetMainNodePartNumber().ConvertToStdString());
  EXPECT_EQ("SECOND", SameFileBom.GetMainNodePartNumber().ConvertToStdString());

  CATListValKDNBomPsnNodeGroup Groups;
  Groups.Append(Bom);
  Groups.Append(NonBom);
  EXPECT_EQ(1, Groups.Locate(SameFileBom));
  EXPECT_EQ(2, Groups.Locate(NonBom));
  EXPECT_EQ(0, Groups.RemoveValue(OtherFile));
  EXPECT_EQ(2, Groups.Size());
  // SameFileBom was never appended, yet it removes the entry made from Bom because the two are
  // equal. NonBom then moves from position 2 to 1.
  EXPECT_EQ(1, Groups.RemoveValue(SameFileBom));
  ASSERT_EQ(1, Groups.Size());
  EXPECT_TRUE(Groups[1] == NonBom);

  EXPECT_EQ(kdn_test::kAssertionFailed + "pSynchronizePartState != NULL",
            Outcome(Bom.GetSynchronizePartState(nullptr, TRUE)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pusMainPsnNodeFileName != NULL",
            Outcome(Bom.GetMainPsnNodeFileName(nullptr)));
  // A constructor has no HRESULT to return, so a null product, or one without KDNILinkToKdn, has
  // to raise.
  EXPECT_ANY_THROW(KDNBomPsnNodeGroup(CATIProduct_var(), TRUE));
  EXPECT_ANY_THROW(KDNBomPsnNodeGroup(SyncMgrAUnlinkedProduct::Make("BARE"), TRUE));
}

// ---- the auxiliary product-node record ----

TEST_F(SyncMgrAComponent, AuxRecordsAreEqualByPartNumberAndKeepTheirParents) {
  // Two products linked under one part number.
  SyncMgrAProduct* pOther = nullptr;
  const CATIProduct_var spOne = SyncMgrAProduct::Make("AUX");
  const CATIProduct_var spOther = SyncMgrAProduct::Make("OTHER", &pOther);
  // The record compares the part number given by the link, not the product's own: "OTHER" linked
  // as "AUX" equals the record of "AUX".
  pOther->m_usLinkPartNumber = "AUX";
  KDNAuxPsnNodeInfo One(spOne), Other(spOther), Third(SyncMgrAProduct::Make("THIRD"));
  EXPECT_TRUE(One == Other);
  EXPECT_FALSE(One != Other);
  EXPECT_TRUE(One != Third);
  // Parents are not made unique; appending P1 twice gives a count of 2.
  One.AppendBomParentPartNumber("P1");
  One.AppendBomParentPartNumber("P1");
  EXPECT_EQ(2, One.GetBomParentPartNumberListSize());
  // Copies carry the parents; the list keeps copies.
  CATListValKDNAuxPsnNodeInfo List;
  List.Append(One);
  List.Append(Third);
  // One now has three parents, while the copy taken by the list before this call keeps two.
  One.AppendBomParentPartNumber("P2");
  EXPECT_EQ(2, List[1].GetBomParentPartNumberListSize());
  // Other has no parents and still finds the copy of One, so the parents play no part in the
  // comparison.
  EXPECT_EQ(1, List.Locate(Other));
  EXPECT_EQ(2, List.Locate(Third));
  KDNAuxPsnNodeInfo Missing(SyncMgrAProduct::Make("MISSING"));
  EXPECT_EQ(0, List.RemoveValue(Missing));
  EXPECT_EQ(2, List.Size());
  EXPECT_EQ(1, List.RemoveValue(Other));
  EXPECT_EQ(1, List.Size());
  // Removing the first entry moves Third from position 2 to 1.
  EXPECT_EQ(1, List.Locate(Third));
}

// The constructor and the comparison raise their failures.
TEST_F(SyncMgrAComponent, AuxRecordsRaiseWhatCannotBeRecordedOrCompared) {
  // Gives the text of the error an action raises, or "nothing raised". The return stands after
  // CATEndTry, so both paths leave the block through its end.
  const auto Raised = [](const auto& Action) {
    std::string Text = "nothing raised";
    CATTry {
      Action();
    }
    CATCatch(CATError, pError) {
      // The text is taken before the caught error is released, since the error may be gone
      // afterwards.
      Text = kdn_test::ErrorText(pError);
      if (pError) pError->Release();
    }
    CATEndTry;
    return Text;
  };
  // The braces matter: with parentheses this line would declare a function called Record and
  // construct nothing.
  EXPECT_EQ("NoInterfaceERR_1002 m_spIProductOnAuxPsnNode",
            Raised([] { KDNAuxPsnNodeInfo Record{CATIProduct_var()}; }));
  EXPECT_EQ("NoInterfaceERR_1002 spILinkToKdnOnAuxPsnNode",
            Raised([] { KDNAuxPsnNodeInfo Record(SyncMgrAUnlinkedProduct::Make("UNLINKED")); }));
  SyncMgrAProduct* pEmpty = nullptr;
  const CATIProduct_var spEmpty = SyncMgrAProduct::Make("", &pEmpty);
  // A record with an empty part number can be built; the failure comes only when it is compared.
  KDNAuxPsnNodeInfo Empty(spEmpty), Full(SyncMgrAProduct::Make("FULL"));
  // Only the left operand's part number is checked, so Empty == Full raises while Full == Empty is
  // simply false.
  EXPECT_EQ(kdn_test::kAssertionFailed + "m_usAuxPsnNodePartNumber != \"\"", Raised([&] { (void)(Empty == Full); }));
  EXPECT_EQ("nothing raised", Raised([&] { EXPECT_FALSE(Full == Empty); }));
  CATListValKDNAuxPsnNodeInfo List;
  List.Append(Empty);
  // Locate for Full raises because of the Empty entry, which shows that the list entry stands on
  // the left of the comparison.
  EXPECT_EQ(kdn_test::kAssertionFailed + "m_usAuxPsnNodePartNumber != \"\"", Raised([&] { (void)List.Locate(Full); }));
}

TEST_F(SyncMgrAComponent, AuxRecordInfoNamesTheFileOfTheProduct) {
  const CATIProduct_var spPart = NewPart("AUX-PART.CATPart", "AUX-PN");
  ASSERT_TRUE(!!spPart);
  KDNAuxPsnNodeInfo Record(spPart);
  Record.AppendBomParentPartNumber("P1");
  Record.AppendBomParentPartNumber("P2");
  CATUnicodeString usPartNumber, usFileName;
  CATListValCATUnicodeString Parents;
  ASSERT_EQ("ok", Outcome(Record.GetInfo(&usPartNumber, &usFileName, &Parents)));
  EXPECT_EQ("AUX-PN", Str(usPartNumber));
  EXPECT_EQ("AUX-PART.CATPart", Str(usFileName));
  // The parents come back in the order in which they were appended.
  EXPECT_EQ("P1|P2", kdn_test::Join(Parents));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pusAuxPartNumber != NULL",
            Outcome(Record.GetInfo(nullptr, &usFileName, &Parents)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pusAuxFileName != NULL",
            Outcome(Record.GetInfo(&usPartNumber, nullptr, &Parents)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pBomParentPartNumbers != NULL",
            Outcome(Record.GetInfo(&usPartNumber, &usFileName, nullptr)));
}

}  // namespace
