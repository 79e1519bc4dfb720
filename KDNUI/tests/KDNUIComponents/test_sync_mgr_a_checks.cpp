// The checks before a synchronisation run (whether the structure may be
// synchronised, which PDM actions the parts need) and whether a group is
// skipped because the user may not edit its part or file.

#include <gtest/gtest.h>

#include "KDNGlobVarsFakes.h"
#include "KDNInfoListDialog.h"
#include "KDNSyncMgrATestSupport.h"

namespace {

using kdn_test::Outcome;

class SyncMgrAChecks : public SyncMgrATest {
 protected:
  // A manager whose groups were retrieved already (the states a test adds).
  KDNESynchronizePartManagerOnSyncPartMgr& Retrieved() {
    KDNESynchronizePartManagerOnSyncPartMgr& Mgr = NewManager();
    Access::InfoRetrieved(Mgr) = TRUE;
    return Mgr;
  }
  // A state without part number, which is not valid.
  static void AddInvalidState(KDNESynchronizePartManagerOnSyncPartMgr& Mgr) {
    Access::States(Mgr).Append(new KDNSynchronizePartState(KDNIPdmUpdCtx_var(), FALSE));
  }
  static void AddAux(KDNSynchronizePartState* pState, const CATIProduct_var& spProduct) {
    StateAccess::Children(*pState).Append(new SyncMgrAChildNode(spProduct));
  }
  static std::string Valid(KDNESynchronizePartManagerOnSyncPartMgr& Mgr) {
    CATBoolean bValid = 2;
    const HRESULT hr = Mgr.CheckIfPsnStructureIsValidForSynchronize(&bValid);
    if (FAILED(hr)) return Outcome(hr);
    return bValid ? "valid" : "invalid";
  }
};

TEST_F(SyncMgrAChecks, AnEmptyStructureIsValidAndNeedsNothing) {
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = Retrieved();
  EXPECT_EQ("valid", Valid(Mgr));
  CATBoolean bNeeds = TRUE;
  CATListValCATUnicodeString Actions = kdn_test::ListOf({"stale"});
  EXPECT_EQ("ok", Outcome(Mgr.CheckForNecessaryPdmActions(TRUE, &bNeeds, &Actions, FALSE, "")));
  EXPECT_FALSE(bNeeds);
  EXPECT_EQ(0, Actions.Size());
  const BatchMessages Listed = TakeMessages();
  EXPECT_TRUE(Listed.Errors.empty() && Listed.Infos.empty());
}

// Every invalid state is reported, in order; the check goes on after the
// first.
TEST_F(SyncMgrAChecks, EveryInvalidStateIsReported) {
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = Retrieved();
  AddInvalidState(Mgr);
  AddState(Mgr, "VALID");
  AddInvalidState(Mgr);
  EXPECT_EQ("invalid", Valid(Mgr));
  EXPECT_EQ(2u, TakeMessages().Errors.size());
}

// Outside batch mode the findings reach the session object's information
// list, and so does the list of the parts that need an update when asked.
TEST_F(SyncMgrAChecks, OutsideBatchModeTheFindingsGoToTheSessionsInformationList) {
  KDNGlobVarsUtil::UnSetUseBatchMode();
  KDNGVFakeGlobal* pGlobal = KDNGVFakeGlobal::New();
  KDNInfoListDialog* pInfoList = new KDNInfoListDialog();
  ASSERT_EQ(S_OK, pInfoList->Build());
  pGlobal->m_pInfoListDialog = pInfoList;
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = Retrieved();
  AddInvalidState(Mgr);
  AddInvalidState(Mgr);
  EXPECT_EQ("invalid", Valid(Mgr));
  EXPECT_EQ(2u, pGlobal->m_InfoList.size());
  for (const std::string& Entry : pGlobal->m_InfoList) EXPECT_EQ("E:", Entry.substr(0, 2)) << Entry;
  pGlobal->m_InfoList.clear();
  CATBoolean bNeeds = TRUE;
  EXPECT_EQ("ok", Outcome(Mgr.CheckForNecessaryPdmActions(TRUE, &bNeeds, nullptr, TRUE, "")));
  EXPECT_TRUE(pGlobal->m_InfoList.empty());
  bool bEmpty = false;
  pInfoList->IsEmpty(&bEmpty);
  EXPECT_TRUE(bEmpty) << "no part needs an action";
  // Without its information list neither check can list its findings: the
  // question fails, also when one part is asked about, and so does the
  // validity check, before it has listed anything.
  pGlobal->m_pInfoListDialog = nullptr;
  EXPECT_EQ("HResultFailedERR_1001 spIGlobal->GetInfoListDialogPtr",
            Outcome(Mgr.CheckForNecessaryPdmActions(TRUE, &bNeeds, nullptr, TRUE, "")));
  CATListValCATUnicodeString Actions;
  EXPECT_EQ("HResultFailedERR_1001 spIGlobal->GetInfoListDialogPtr",
            Outcome(Mgr.CheckForNecessaryPdmActions(TRUE, &bNeeds, &Actions, TRUE, "P9")));
  EXPECT_EQ("HResultFailedERR_1001 spIGlobal->GetInfoListDialogPtr", Valid(Mgr));
  EXPECT_TRUE(pGlobal->m_InfoList.empty());
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
  pGlobal->Release();
  pInfoList->RequestDelayedDestruction();
}

// In BOM mode an auxiliary product may belong to one part only: each shared
// one is listed once, in order of first appearance, with its file and all
// its parents; outside BOM mode sharing is allowed.
TEST_F(SyncMgrAChecks, SharedAuxiliaryProductsAreRefusedInBomModeOnly) {
  for (bool bBom : {true, false}) {
    UseSession({{"UseBomPartStructure", bBom ? "true" : "false"}});
    (void)TakeMessages();
    KDNESynchronizePartManagerOnSyncPartMgr& Mgr = Retrieved();
    const CATIProduct_var spShared = NewPart(bBom ? "SHARED.CATPart" : "SHARED2.CATPart", "SHARED");
    const CATIProduct_var spTwice = NewPart(bBom ? "TWICE.CATPart" : "TWICE2.CATPart", "TWICE");
    const CATIProduct_var spOwn = NewPart(bBom ? "OWN.CATPart" : "OWN2.CATPart", "OWN");
    ASSERT_TRUE(!!spShared && !!spTwice && !!spOwn);
    KDNSynchronizePartState* pP1 = AddState(Mgr, "P1");
    KDNSynchronizePartState* pP2 = AddState(Mgr, "P2");
    KDNSynchronizePartState* pP3 = AddState(Mgr, "P3");
    AddAux(pP1, spTwice);
    AddAux(pP1, spShared);
    AddAux(pP1, spTwice);
    AddAux(pP2, spOwn);
    AddAux(pP3, spShared);
    AddAux(pP3, CATIProduct_var());
    EXPECT_EQ(bBom ? "invalid" : "valid", Valid(Mgr));
    const BatchMessages Listed = TakeMessages();
    EXPECT_TRUE(Listed.Errors.empty());
    if (!bBom) {
      EXPECT_TRUE(Listed.Infos.empty());
      continue;
    }
    ASSERT_EQ(2u, Listed.Infos.size());
    const std::string Twice = Listed.Infos[0], Shared = Listed.Infos[1];
    EXPECT_NE(std::string::npos, Twice.find("TWICE")) << Twice;
    EXPECT_NE(std::string::npos, Twice.find("TWICE.CATPart")) << Twice;
    EXPECT_NE(std::string::npos, Twice.find("P1")) << Twice;
    EXPECT_NE(std::string::npos, Shared.find("SHARED.CATPart")) << Shared;
    EXPECT_NE(std::string::npos, Shared.find("P1")) << Shared;
    EXPECT_NE(std::string::npos, Shared.find("P3")) << Shared;
    EXPECT_EQ(std::string::npos, (Twice + Shared).find("OWN"));
  }
}

// A failure the check cannot get past (a product that cannot be recorded,
// records that cannot be compared) makes the structure invalid and is
// listed; the check itself still succeeds.
TEST_F(SyncMgrAChecks, AnErrorRaisedDuringTheCheckMakesTheStructureInvalid) {
  const struct {
    const char* what;
    std::vector<CATIProduct_var> auxiliaries;
    const char* listed;
  } Rows[] = {
      {"no link to PDM", {SyncMgrAUnlinkedProduct::Make("UNLINKED")}, "Internal error: a part of the program needed here is missing. The trace names it."},
      {"no part number", {SyncMgrAProduct::Make(""), SyncMgrAProduct::Make("NEXT")}, "Internal error: the program met a state it does not expect. The trace names it."},
  };
  for (const auto& Row : Rows) {
    (void)TakeMessages();
    KDNESynchronizePartManagerOnSyncPartMgr& Mgr = Retrieved();
    KDNSynchronizePartState* pState = AddState(Mgr, "P1");
    for (const CATIProduct_var& spAux : Row.auxiliaries) AddAux(pState, spAux);
    EXPECT_EQ("invalid", Valid(Mgr)) << Row.what;
    const std::string Errors = kdn_test::Join(kdn_test::ListOf(TakeMessages().Errors));
    EXPECT_NE(std::string::npos, Errors.find(Row.listed)) << Row.what << ": " << Errors;
  }
}

// The found record of an equal part number comes first, so a record
// without part number behind it is never compared.
TEST_F(SyncMgrAChecks, ARecordWithoutPartNumberBehindTheMatchIsNotCompared) {
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = Retrieved();
  const CATIProduct_var spAux = SyncMgrAProduct::Make("AUX");
  KDNSynchronizePartState* pState = AddState(Mgr, "P1");
  AddAux(pState, spAux);
  AddAux(pState, SyncMgrAProduct::Make(""));
  AddAux(pState, spAux);
  EXPECT_EQ("valid", Valid(Mgr));
}

TEST_F(SyncMgrAChecks, NecessaryActionsOfOnePartNeedTheListAndTheState) {
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = Retrieved();
  AddState(Mgr, "P1");
  CATBoolean bNeeds = TRUE;
  CATListValCATUnicodeString Actions = kdn_test::ListOf({"kept"});
  EXPECT_EQ("fail", Outcome(Mgr.CheckForNecessaryPdmActions(TRUE, &bNeeds, nullptr, FALSE, "P1")));
  EXPECT_FALSE(bNeeds);
  EXPECT_EQ("fail", Outcome(Mgr.CheckForNecessaryPdmActions(TRUE, &bNeeds, &Actions, FALSE, "P9")));
  EXPECT_EQ("ok", Outcome(Mgr.CheckForNecessaryPdmActions(TRUE, &bNeeds, &Actions, FALSE, "P1")));
  // The caller's list is appended to, not emptied.
  EXPECT_EQ("kept", kdn_test::Join(Actions));
}

// The state of a part number is the first of the list with it, also after
// the list or a state's part number changed since the last question.
TEST_F(SyncMgrAChecks, TheStateOfAPartNumberIsTheFirstOfTheListAsItStands) {
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = Retrieved();
  KDNSynchronizePartState* pA = AddState(Mgr, "P1");
  KDNSynchronizePartState* pB = AddState(Mgr, "P2");
  KDNSynchronizePartState* pC = AddState(Mgr, "P1");
  for (const char* pcName : {"A", "B", "C"})
    Access::Groups(Mgr).Append(KDNBomPsnNodeGroup(SyncMgrAProduct::Make(pcName), FALSE));
  EXPECT_EQ(pA, Mgr.FirstStateOfPartNumber("P1"));
  EXPECT_EQ(pB, Mgr.FirstStateOfPartNumber("P2"));
  EXPECT_EQ(nullptr, Mgr.FirstStateOfPartNumber("P9"));
  EXPECT_EQ(nullptr, Mgr.FirstStateOfPartNumber(""));
  // A state given another part number.
  ASSERT_EQ(S_OK, pA->SetPartNumber("P3"));
  EXPECT_EQ(pC, Mgr.FirstStateOfPartNumber("P1"));
  EXPECT_EQ(pA, Mgr.FirstStateOfPartNumber("P3"));
  // Two entries exchanged.
  ASSERT_EQ(S_OK, Mgr.Swap(3));
  EXPECT_EQ(pC, Mgr.FirstStateOfPartNumber("P1"));
  EXPECT_EQ(pB, Mgr.FirstStateOfPartNumber("P2"));
  ASSERT_EQ(S_OK, pA->SetPartNumber("P1"));
  EXPECT_EQ(pA, Mgr.FirstStateOfPartNumber("P1"));
  // A state appended; an entry replaced without the manager.
  KDNSynchronizePartState* pD = AddState(Mgr, "P4");
  EXPECT_EQ(pD, Mgr.FirstStateOfPartNumber("P4"));
  Access::States(Mgr)[1] = pB;
  Access::States(Mgr)[3] = pA;
  EXPECT_EQ(pB, Mgr.FirstStateOfPartNumber("P2"));
  EXPECT_EQ(pC, Mgr.FirstStateOfPartNumber("P1"));
  // Each state is deleted once by the manager.
  Access::States(Mgr)[1] = pA;
  Access::States(Mgr)[2] = pB;
  Access::States(Mgr)[3] = pC;
}

// ---- skipping a state ----

class SyncMgrASkip : public SyncMgrATest {
 protected:
  using Right = SyncMgrAPdmNode::Right;
  static constexpr Right kNone = SyncMgrAPdmNode::kNone;
  // Whether the state of a main node with those PDM objects is skipped
  // ("error ..." for a failed check).
  std::string Skipped(Right iPart, Right iFile, int iAddedInstances = 0) {
    KDNESynchronizePartManagerOnSyncPartMgr& Mgr = NewManager();
    KDNSynchronizePartState* pState = AddState(Mgr, "P1");
    SyncMgrAProduct* pProduct = nullptr;
    SyncMgrAMainNode Main(SyncMgrAProduct::Make("P1", &pProduct));
    pProduct->m_iAddedInstances = iAddedInstances;
    Main.SetRecords(iPart == kNone ? KDNIPdmNode_var() : SyncMgrAPdmNode::Make(iPart),
                    iFile == kNone ? KDNIPdmNode_var() : SyncMgrAPdmNode::Make(iFile));
    StateAccess::Main(*pState) = Main;
    CATBoolean bSkip = 2;
    const HRESULT hr = Mgr.CheckSkipProcessingSynchronizePartState(pState, &bSkip);
    if (FAILED(hr)) return "error " + Outcome(hr);
    return bSkip ? "skipped" : "sent";
  }
};

TEST_F(SyncMgrASkip, TheEditRightsOfPartAndFileDecide) {
  const Right A = SyncMgrAPdmNode::kAllowed, R = SyncMgrAPdmNode::kRefused, M = SyncMgrAPdmNode::kMissing,
              F = SyncMgrAPdmNode::kFails;
  const struct {
    bool bom, nonBomDocs, expand;
    Right part, file;
    int added;
    const char* expected;
  } Rows[] = {
      // BOM mode with non-BOM documents expanded in the BOM.
      {true, true, true, A, R, 0, "skipped"},
      {true, true, true, R, R, 0, "skipped"},
      {true, true, true, R, A, 0, "sent"},
      {true, true, true, R, A, 1, "skipped"},
      {true, true, true, R, kNone, 0, "skipped"},
      {true, true, true, A, A, 1, "sent"},
      {true, true, true, kNone, kNone, 0, "sent"},
      // Otherwise the part in BOM mode, the file outside it.
      {true, true, false, R, A, 0, "skipped"},
      {true, false, true, kNone, R, 0, "sent"},
      {false, true, true, R, A, 0, "sent"},
      {false, false, false, A, R, 0, "skipped"},
      {false, false, false, R, kNone, 0, "sent"},
      // A missing right is the preset true; a failed read skips nothing.
      {true, false, false, M, kNone, 0, "sent"},
      {true, false, false, F, kNone, 0, "sent"},
      {true, true, true, kNone, F, 0, "sent"},
  };
  for (const auto& Row : Rows) {
    UseSession({{"UseBomPartStructure", Row.bom ? "true" : "false"},
                {"UseNonBom3DCadDocs", Row.nonBomDocs ? "true" : "false"},
                {"ExpandNonBomCadInBom", Row.expand ? "true" : "false"}});
    EXPECT_EQ(Row.expected, Skipped(Row.part, Row.file, Row.added))
        << Row.bom << Row.nonBomDocs << Row.expand << " part " << Row.part << " file " << Row.file << " added "
        << Row.added;
  }
}

TEST_F(SyncMgrASkip, TheArgumentsAreRequired) {
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = NewManager();
  KDNSynchronizePartState* pState = AddState(Mgr, "P1");
  EXPECT_EQ(kdn_test::kAssertionFailed + "pbSkipProcessing != NULL",
            Outcome(Mgr.CheckSkipProcessingSynchronizePartState(pState, nullptr)));
  // A failed child-instance comparison: not skipped, success.
  UseSession({{"UseBomPartStructure", "true"}, {"UseNonBom3DCadDocs", "true"}, {"ExpandNonBomCadInBom", "true"}});
  SyncMgrAProduct* pProduct = nullptr;
  SyncMgrAMainNode Main(SyncMgrAProduct::Make("P1", &pProduct));
  pProduct->m_hrChildInstances = E_FAIL;
  Main.SetRecords(SyncMgrAPdmNode::Make(SyncMgrAPdmNode::kRefused), SyncMgrAPdmNode::Make(SyncMgrAPdmNode::kAllowed));
  StateAccess::Main(*pState) = Main;
  CATBoolean bSkip = TRUE;
  EXPECT_EQ("ok", Outcome(Mgr.CheckSkipProcessingSynchronizePartState(pState, &bSkip)));
  EXPECT_FALSE(bSkip);
}

}  // namespace
