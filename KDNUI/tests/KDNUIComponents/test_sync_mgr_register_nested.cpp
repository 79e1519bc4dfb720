// The design-table pass that ends the registration of a new product node: a
// synchronise-part manager of its own over the current window, except while
// a run is working on a transaction (the server asked for the file): that
// run synchronises the window's parts itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATCommandSelector.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgWidgetDriver.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "CATTaskController.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNIPdmObjNode.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSyncPartMgrDTestFixture.h"
#include "KDNUpdateUtil.h"

namespace {

const char* const kSrnPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ", KdnClass=CATProduct, KdnVersion=1)\n";
const char* const kSrnCatia = "ASM.CATProduct\n";

std::string SrnFileObject(const std::string& iKey) {
  return kdn_response_xml::ObjectXml(iKey, "CATProduct",
                                     kdn_response_xml::KdnInfoXml({{"CatiaFileName", "ASM.CATProduct"},
                                                                   {"KdnPdmFileObjInfo", "ASM/CATProduct"},
                                                                   {"KdnIsEditAllowed", "true"},
                                                                   {"KdnHasFile", "true"},
                                                                   {"CatiaPartNumber", "ASM"}}));
}

class SyncMgrRegisterNested : public KDNSyncPartMgrDTest {
 protected:
  void SetUp() override {
    KDNSyncPartMgrDTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Load(kSrnPdm, kSrnCatia, "FA"));
    m_pState = NewState(m_spRoot);
    ASSERT_NE(nullptr, m_pState);
    m_pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WORKING);
    Access::WorkingFirstDelayMs(*Mgr()) = 1;
    Access::WorkingMaxDelayMs(*Mgr()) = 4;
    CATTaskController::Reset();
    MarkJournal();
  }
  void TearDown() override {
    while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"))
      pLive->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
    CATApplication::MainApplication()->RunUntilIdle();
    CATTaskController::Reset();
    KDNSyncPartMgrDTest::TearDown();
  }
  // The server creates the root's file object.
  void CreateAnswer() const {
    m_pPeer->SetResponse("CreateItem", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                       "name=\"createItem\">" + SrnFileObject("NEW-1") + "</function></response>");
  }

  KDNSynchronizePartState* m_pState = nullptr;
};

// The server asks for the root's file in the middle of its transaction,
// while a part of the window still waits for its own: the file is
// registered, no second pass sends requests or opens a dialog for that part
// beside the run, and the transaction goes on to its end with its own state
// and position.
TEST_F(SyncMgrRegisterNested, ARegistrationInsideATransactionStartsNoSecondPass) {
  ASSERT_NO_FATAL_FAILURE(AddNewPart());
  m_pPeer->SetResponseOfCall("SynchronizePart", 1,
                             SpmdReply("WORKING", "<catiaFileToUpload>ASM</catiaFileToUpload>"));
  m_pPeer->SetResponse("SynchronizePart", SpmdReply("SUCCEEDED"));
  CreateAnswer();
  KDNESynchronizePartManagerOnSyncPartMgr* pOuter = Mgr();
  const int iGroup = Access::GroupIndex(*pOuter);
  EXPECT_EQ("ok", ErrorKey(pOuter->WorkOnCurrentTransaction(m_pState))) << InfoList();
  EXPECT_EQ((std::vector<std::string>{"SynchronizePart", "CreateItem", "SynchronizePart"}), Actions());
  EXPECT_EQ("KDN_TRANSACTION_STATUS_SUCCEEDED", Status(m_pState));
  EXPECT_EQ(m_pState, Access::CurrentState(*pOuter));
  EXPECT_EQ(iGroup, Access::GroupIndex(*pOuter));
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
  EXPECT_FALSE(KDNESynchronizePartManagerOnSyncPartMgr::IsAnyRunWaitingForUser());
  EXPECT_FALSE(KDNESynchronizePartManagerOnSyncPartMgr::IsAnyTransactionInProgress());
  EXPECT_EQ(0, CATTaskController::GetScheduledCount());
}

// Outside a run the registration's own pass goes over the current window:
// the new part's group asks the user, whose create dialog cannot be built
// (the class has no "Register" form: the user is told, and no dialog is
// left waiting), so not every transaction succeeded; the registration is
// done all the same.
TEST_F(SyncMgrRegisterNested, OutsideARunThePassGoesOverTheWindowAndItsResultIsOnlyTraced) {
  ASSERT_NO_FATAL_FAILURE(AddNewPart());
  CreateAnswer();
  (void)CATDlgNotifyDriver::TakeShownBoxes();
  KDNIPdmObjNode_var spFile;
  unsigned char bFailed = 7;
  EXPECT_EQ("ok", ErrorKey(KDNUpdateUtil::RegisterNewPsnNode(m_spRoot, CATListValCATUnicodeString(),
                                                             CATListPtrKDNAttributeValuesContainer(), &spFile,
                                                             &bFailed, m_spCtx, NULL_var)))
      << InfoList();
  EXPECT_EQ(FALSE, bFailed);
  ASSERT_TRUE(!!spFile);
  EXPECT_EQ("NEW-1", KDNIPdmNode_var(spFile)->GetPdmKey().ConvertToStdString());
  EXPECT_EQ(std::vector<std::string>{"CreateItem"}, Actions());
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
  EXPECT_FALSE(KDNESynchronizePartManagerOnSyncPartMgr::IsAnyRunWaitingForUser());
  // The pass reached the new part: the user was told why its create dialog
  // could not be opened.
  const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_EQ("The PDM schema gives the class \"CATPart\" no form \"Register\", which this action needs. Please ask "
            "your administrator to add it.",
            Shown[0].text.ConvertToStdString());
}

}  // namespace
