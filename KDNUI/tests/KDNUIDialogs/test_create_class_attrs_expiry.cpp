// The server's session expires while a synchronisation's create dialog
// hands its answer on: the user reads why and what the action collected,
// is asked to log in again, the dialog ends and the transaction that waited
// for it is cancelled, so the run does not wait for a dialog that is gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATDlgDialogDriver.h"
#include "CATDlgNotifyDriver.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNMessage.h"
#include "KDNMessageUtil.h"
#include "KDNSyncToPdmDialogTestFixture.h"
#include "KDNUserInterfaceUtil.h"

namespace create_class_attrs_expiry_test {

class CreateClassAttrsExpiry : public SyncToPdmDialogTest {};

TEST_F(CreateClassAttrsExpiry, AnExpiredSessionEndsTheDialogAndCancelsTheTransaction) {
  KDNGlobVarsUtil::UnSetUseBatchMode();
  // The server's failure names the dialog's own part: the failed
  // continuation is the dialog's to report.
  m_spCtx->SetSoapExceptionInfoFromServer("CadPartNumber=LEAF");
  ASSERT_EQ(S_OK, m_pState->SetDialogToUserInfo(TRUE, "SyncItem"));
  KDNMessage* pExpired = dynamic_cast<KDNMessage*>(KDNMessageUtil::SessionTimeoutAtSyncWarning());
  ASSERT_NE(nullptr, pExpired);
  pExpired->SetInformation("SESSION_TIMEOUT");
  m_pMgr->m_pContinueError = pExpired;
  m_pMgr->m_iContinuesToFail = 1;
  CATDlgNotifyDriver::Reset();
  KDNCreateClassAttrsDialog* pDialog = Open("SyncItem", KDNCreateClassAttrsDialog::CREATE_OBJECT);
  ASSERT_EQ(S_OK, Set(pDialog, "sy_number", "N-1"));
  ASSERT_EQ(S_OK, m_pGlobal->AddInformationToInfoListDialog("collected before OK"));
  CATDlgDialogDriver::TakeEvents();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
  const std::vector<CATDlgDialogDriver::Event> Events = CATDlgDialogDriver::TakeEvents();
  EXPECT_TRUE(std::any_of(Events.begin(), Events.end(), [](const CATDlgDialogDriver::Event& Event) {
    return Event.kind == CATDlgDialogDriver::Event::Shown && Event.name == "KDNInfoListDialog";
  }));
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  // Why, then whether to log in again (the safe default No ends the
  // session).
  ASSERT_EQ(2u, Boxes.size());
  EXPECT_NE(std::string::npos, Boxes[0].text.ConvertToStdString().find("The PDM session expired"))
      << Boxes[0].text.ConvertToStdString();
  EXPECT_NE(std::string::npos, Boxes[1].text.ConvertToStdString().find("log in again"))
      << Boxes[1].text.ConvertToStdString();
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  ASSERT_FALSE(m_pMgr->m_Calls.empty());
  EXPECT_EQ("cancel", m_pMgr->m_Calls[m_pMgr->m_Calls.size() - 2]) << m_pMgr->m_Calls.back();
  EXPECT_EQ(0u, m_pMgr->m_Calls.back().find("continue")) << m_pMgr->m_Calls.back();
  CATApplication::MainApplication()->RunUntilIdle();
  KDNErrorUtil::ForgetError(KDNUserInterfaceUtil::EmptyInfoListDialog());
  m_spCtx->SetSoapExceptionInfoFromServer("");
}

}  // namespace create_class_attrs_expiry_test
