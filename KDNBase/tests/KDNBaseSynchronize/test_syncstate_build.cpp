// Building the structure of a part: the part number of its main product or
// document, and loading the main product's direct children.

#include <gtest/gtest.h>

#include <string>

#include "KDNAuxDrwNodeForSync.h"
#include "KDNChildPsnNodeForSync.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNSessionTestSupport.h"
#include "KDNSynchronizePartState.h"
#include "SyncStateFakes.h"
#include "SyncStateTestAccess.h"


namespace {

using kdn_test::Outcome;
using BuildAccess = KDNSynchronizePartStateTestAccess;

class SyncStateBuild : public SyncStateDocTest {
 protected:
  KDNSynchronizePartState m_State{KDNIPdmUpdCtx_var(), FALSE};
};

TEST_F(SyncStateBuild, AProductsPartNumberIsItsReferencesOrNoneUnlessItMustBeLoaded) {
  CATUnicodeString usPartNumber = "kept";
  EXPECT_EQ(S_OK, BuildAccess::FromProduct(m_State, SyncStInstance::Make(SyncStProduct::Make("R-1")), &usPartNumber,
                                           FALSE));
  EXPECT_EQ("R-1", usPartNumber.ConvertToStdString());

  // Not loaded, no structure relation, no file object: nothing without
  // loading; with loading a message and the failure.
  const CATIProduct_var spUnloaded = SyncStInstance::Make(CATIProduct_var());
  usPartNumber = "kept";
  EXPECT_EQ("fail", Outcome(BuildAccess::FromProduct(m_State, spUnloaded, &usPartNumber, FALSE)));
  EXPECT_EQ(0, TakeErrors().Size());
  EXPECT_EQ("HResultFailedERR_1001 KDNPsnTreeUtil::GetReferencePsnNode",
            Outcome(BuildAccess::FromProduct(m_State, spUnloaded, &usPartNumber, TRUE)));
  const CATListValCATUnicodeString Errors = TakeErrors();
  ASSERT_EQ(1, Errors.Size());
  EXPECT_NE(std::string::npos, Errors[1].ConvertToStdString().find("could not be loaded"));
  EXPECT_EQ("kept", usPartNumber.ConvertToStdString());

  EXPECT_EQ("NoInterfaceERR_1002 spIProductOnMainPsnNode",
            Outcome(BuildAccess::FromProduct(m_State, CATIProduct_var(), &usPartNumber, TRUE)));
  EXPECT_EQ("AssertionFailedERR_1003 pusPartNumber != NULL",
            Outcome(BuildAccess::FromProduct(m_State, spUnloaded, nullptr, TRUE)));
}

// Without a PDM part the document's file name stands for its part number,
// the extension of its kind taken off its end only.
TEST_F(SyncStateBuild, ADrawingsPartNumberIsItsFileNameWithoutTheExtension) {
  const struct {
    const char* kind;
    const char* file;
    const char* number;
  } Rows[] = {{"Drawing", "Sheet1.CATDrawing", "Sheet1"},
              {"Drawing", "A.CATDrawing_old.CATDrawing", "A.CATDrawing_old"},
              {"Drawing", "Plain", "Plain"},
              {"Catalog", "Screws.catalog", "Screws"},
              {"Process", "Line1.CATProcess", "Line1"}};
  for (const auto& Row : Rows) {
    CATUnicodeString usPartNumber;
    EXPECT_EQ(S_OK, BuildAccess::FromDrawing(m_State, Editor(Row.kind, Row.file), &usPartNumber)) << Row.file;
    EXPECT_EQ(Row.number, usPartNumber.ConvertToStdString());
  }
  CATUnicodeString usPartNumber;
  EXPECT_EQ("NoInterfaceERR_1002 spIEditorOnCatDrw",
            Outcome(BuildAccess::FromDrawing(m_State, CATIEditor_var(), &usPartNumber)));
}

TEST_F(SyncStateBuild, LoadingTheDirectChildrenSkipsThoseThatCannotBeLoaded) {
  EXPECT_EQ(S_OK, m_State.LoadDirectChildNodes()) << "no main product";
  SyncStInstance* pMain = nullptr;
  const CATIProduct_var spMain = SyncStInstance::Make(SyncStProduct::Make("M"), &pMain);
  pMain->m_Children.Append(CATBaseUnknown_var(SyncStInstance::Make(CATIProduct_var())));
  pMain->m_Children.Append(CATBaseUnknown_var(SyncStInstance::Make(SyncStProduct::Make("C"))));
  BuildAccess::SetMainProduct(m_State, spMain);
  EXPECT_EQ(S_OK, m_State.LoadDirectChildNodes());
  pMain->m_Children.Append(CATBaseUnknown_var(SyncStPdmNode::Make("not a product")));
  EXPECT_EQ("NoInterfaceERR_1002 spIProductOnChildNode", Outcome(m_State.LoadDirectChildNodes()));
  BuildAccess::SetMainProduct(m_State, SyncStBareProduct::Make("Bare"));
  EXPECT_EQ("NoInterfaceERR_1002 spIPsnNodeOnMainPsnNode", Outcome(m_State.LoadDirectChildNodes()));
}

// A child node that counts its destruction.
class SyncStCountedChild : public KDNChildPsnNodeForSync {
 public:
  explicit SyncStCountedChild(int* piDestroyed)
      : KDNChildPsnNodeForSync("auxPsnNodeForSync", KDNIPdmUpdCtx_var(), FALSE), m_piDestroyed(piDestroyed) {}
  ~SyncStCountedChild() override { ++*m_piDestroyed; }
  int* m_piDestroyed;
};

// A build destroys the child nodes of the build before (their pointers are
// taken anew after it); the other node lists stay, and a status that is
// neither INVALID nor WAITING_FOR_USER is kept.
TEST_F(SyncStateBuild, ARebuildDestroysTheChildNodesOfTheBuildBefore) {
  int iDestroyed = 0;
  CATListPtrKDNCatiaNodeForSync *pChildren = nullptr, *pDrawings = nullptr;
  ASSERT_EQ(S_OK, m_State.GetAuxPsnNodesForSyncPtrs(&pChildren));
  ASSERT_EQ(S_OK, m_State.GetAuxDrwNodesForSyncPtrs(&pDrawings));
  pChildren->Append(new SyncStCountedChild(&iDestroyed));
  pChildren->Append(new SyncStCountedChild(&iDestroyed));
  pDrawings->Append(new KDNAuxDrwNodeForSync(KDNIPdmUpdCtx_var()));
  ASSERT_EQ(S_OK, m_State.SetPartNumber("KEPT"));
  m_State.SetTransactionStatus(KDN_TRANSACTION_STATUS_WORKING);
  EXPECT_EQ(S_OK, m_State.RebuildStructure());
  EXPECT_EQ(2, iDestroyed);
  EXPECT_EQ(0, pChildren->Size());
  EXPECT_EQ(1, pDrawings->Size());
  EXPECT_EQ("KEPT", m_State.GetPartNumber().ConvertToStdString());
  KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
  EXPECT_EQ(S_OK, m_State.GetTransactionStatus(&Status));
  EXPECT_EQ(KDN_TRANSACTION_STATUS_WORKING, Status);
}

// A part that is a document without product is built as the document's
// kind: its main node stands for a drawing, a catalog or a process
// document, as the document's component name tells; one PDM does not hold
// yet waits for its create dialog, even where the session shows none
// during an update.
TEST_F(SyncStateBuild, ADocumentsMainNodeIsOfTheDocumentsKind) {
  const struct {
    const char* pcNew;
    const char* pcFile;
    const char* pcFileType;
  } Rows[] = {{"Drawing", "D.CATDrawing", "CATDrawing"},
              {"Catalog", "K.catalog", "catalog"},
              {"Process", "P.CATProcess", "CATProcess"}};
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "false"},
                                   {"CATDrawingType", "CAD Drawing"},
                                   {"CatalogType", "CAD Catalog"},
                                   {"CATProcessType", "CAD Process"}}));
  for (const auto& Row : Rows) {
    KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
    EXPECT_EQ("ok", Outcome(State.BuildStructure(CATIProduct_var(), Editor(Row.pcNew, Row.pcFile), TRUE)))
        << Row.pcFile;
    KDNMainPsnNodeForSync* pMain = nullptr;
    ASSERT_EQ(S_OK, State.GetMainPsnNodeForSyncPtr(&pMain)) << Row.pcFile;
    ASSERT_NE(nullptr, pMain);
    CATUnicodeString usFileType;
    EXPECT_EQ(S_OK, pMain->GetCatiaFileType(&usFileType)) << Row.pcFile;
    EXPECT_EQ(Row.pcFileType, usFileType.ConvertToStdString()) << Row.pcFile;
    // A document PDM does not hold yet waits for its create dialog.
    KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
    EXPECT_EQ(S_OK, State.GetTransactionStatus(&Status));
    EXPECT_EQ(KDN_TRANSACTION_STATUS_WAITING_FOR_USER, Status) << Row.pcFile;
  }
}

// A BOM part whose main node could not take its default part class at
// construction (no part classes in the schema) is reported by the build,
// not thrown out of the state's construction.
TEST_F(SyncStateBuild, AMainNodeWithoutItsDefaultPartClassFailsTheBuild) {
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), TRUE);
  EXPECT_EQ("AssertionFailedERR_1003 AllClassNames.Size() >= 1",
            Outcome(State.BuildStructure(CATIProduct_var(), Editor("Drawing", "D.CATDrawing"), TRUE)));
  EXPECT_FALSE(State.IsInitialized());
}

}  // namespace
