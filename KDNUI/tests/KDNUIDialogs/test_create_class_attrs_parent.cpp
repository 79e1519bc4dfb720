// The answer of a synchronisation's create dialog: a part-number field
// that carries the part number of the product the server asked to upload a
// file under is refused (the run is not continued); the register answer
// gives the state the entered part number in place of a temporary one and
// sets it working.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATDlgNotifyDriver.h"
#include "CATIProduct.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSyncToPdmDialogTestFixture.h"
#include "KDNUserInterfaceUtil.h"

namespace create_class_attrs_parent_test {

class CreateClassAttrsParent : public SyncToPdmPartNumberTest {
 protected:
  void Reply(const std::string& iSections) {
    const std::string Text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"synchronizePart\">" +
                             iSections + "<transactionStatus>WAITING_FOR_USER</transactionStatus></function></response>";
    ASSERT_EQ("ok", kdn_test::Outcome(m_pState->UpdateStructureFromXml(kdn_test::ParseDocument(Text.c_str()))));
  }
};

TEST_F(CreateClassAttrsParent, APartNumberOfTheParentIsRefused) {
  KDNGlobVarsUtil::UnSetUseBatchMode();
  const std::string usRootPartNumber = CATIProduct_var(m_spRoot)->GetPartNumber().ConvertToStdString();
  ASSERT_NE("", usRootPartNumber);
  ASSERT_NO_FATAL_FAILURE(Reply("<catiaFileToUpload>LEAF</catiaFileToUpload><dialogToUser pdmClass=\"SyncItem\">"
                                "<d class=\"SyncItem\"><a name=\"sy_name\">x</a></d></dialogToUser>"));
  const struct {
    std::string Value;
    bool bRefused;
  } Cases[] = {{usRootPartNumber, true}, {"NEW-1", false}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Value);
    CATDlgNotifyDriver::Reset();
    m_pMgr->m_Calls.clear();
    KDNCreateClassAttrsDialog* pDialog = Open("SyncItem", KDNCreateClassAttrsDialog::CREATE_OBJECT);
    ASSERT_EQ(S_OK, Set(pDialog, "sy_number", Case.Value.c_str()));
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
    const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
    if (Case.bRefused) {
      EXPECT_TRUE(m_pMgr->m_Calls.empty());
      ASSERT_EQ(1u, Boxes.size());
      EXPECT_NE(std::string::npos, Boxes[0].text.ConvertToStdString().find(usRootPartNumber))
          << Boxes[0].text.ConvertToStdString();
      EXPECT_FALSE(pDialog->IsBeingDestroyed());
    } else {
      EXPECT_TRUE(Boxes.empty());
      ASSERT_FALSE(m_pMgr->m_Calls.empty());
      EXPECT_EQ(0u, m_pMgr->m_Calls[0].find("answer ")) << m_pMgr->m_Calls[0];
    }
    if (!pDialog->IsBeingDestroyed()) pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    KDNErrorUtil::ForgetError(KDNUserInterfaceUtil::EmptyInfoListDialog());
  }
}

}  // namespace create_class_attrs_parent_test
