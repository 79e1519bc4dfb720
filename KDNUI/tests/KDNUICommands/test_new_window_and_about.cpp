// The new-window command opens one more empty PDM window per run, and shows
// the error when the program's document cannot be made; the about command
// opens the about box, whatever KDN_TEST_SCRIPT_FUNCTIONALITY says, and
// reports the failure when the box cannot be made.
//
// This file holds the program's global operator new and delete, the
// allocation seam of KDNAllocationSeam.h.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATDlgDialogDriver.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgWidgetDriver.h"
#include "CATFrmLayout.h"
#include "KDNAboutCmd.h"
#include "KDNAboutDialog.h"
#include "KDNAllocationSeam.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLocalCommandsTestFixture.h"
#include "KDNNewWindowCmd.h"
#include "KDNTestAllocationOperators.h"
#include "KDNTestSupport.h"

using kdn_test::AllocationSeam;

KDN_TEST_DEFINE_ALLOCATION_OPERATORS(AllocationSeam::Allocate, std::free)

namespace {

class WindowAndAboutCommands : public KDNInteractiveCommandTest {
 protected:
  // The command activated as its header does, the loop run until idle.
  template <class Cmd>
  static void Activate() {
    Cmd* pCmd = new Cmd();
    pCmd->Activate(nullptr, nullptr);
    CATApplication::MainApplication()->RunUntilIdle();
  }
  // The new-window command made as its creation function makes it: it asks
  // for exclusive mode itself and the loop activates it.
  static void StartNewWindow() {
    new KDNNewWindowCmd();
    CATApplication::MainApplication()->RunUntilIdle();
  }
  static int WindowCount() { return CATFrmLayout::GetCurrentLayout()->GetWindowCount(); }
};

TEST_F(WindowAndAboutCommands, EachNewWindowRunOpensOneMoreWindow) {
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  StartNewWindow();
  StartNewWindow();
  EXPECT_EQ(WindowCount(), 2);
  for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
    ADD_FAILURE() << Box.title.ConvertToStdString() << ": " << Box.text.ConvertToStdString();

  // Without an exchange folder no document can be made: the user is told
  // (internal errors shown, as the login can switch on) and no window opens.
  std::filesystem::remove_all(m_ExMap);
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  StartNewWindow();
  EXPECT_EQ(WindowCount(), 2);
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(Boxes.size(), 1u);
  // The document creation's own error, handed on.
  EXPECT_EQ(Boxes[0].text.ConvertToStdString().rfind("Internal error: a step of the program failed. The trace names the step.", 0), 0u)
      << Boxes[0].text.ConvertToStdString();
}

TEST_F(WindowAndAboutCommands, AboutOpensTheAboutBox) {
  for (const char* pcValue : {"false", "true"}) {
    kdn_test::EnvGuard Env;
    Env.Set("KDN_TEST_SCRIPT_FUNCTIONALITY", pcValue);
    Activate<KDNAboutCmd>();
    KDNAboutDialog* pDialog = dynamic_cast<KDNAboutDialog*>(CATDlgDialogDriver::FindDialog("KDNAboutDialog"));
    ASSERT_NE(pDialog, nullptr) << pcValue;
    EXPECT_EQ(pDialog->GetVisibility(), static_cast<CATULong>(CATDlgShow));
    EXPECT_EQ(CATDlgWidgetDriver::ShownValue(CATDlgWidgetDriver::FindWidget(pDialog, "TextLine1LabelId")),
              "Version 20.0.12, PDM server version ?");
    EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty()) << pcValue;
    EXPECT_EQ(pDialog->FireNotification("Close"), S_OK);
    CATApplication::MainApplication()->RunUntilIdle();
    EXPECT_EQ(CATDlgDialogDriver::FindDialog("KDNAboutDialog"), nullptr);
  }
}

// When the about box cannot be made the command reports the failure (internal
// errors shown) instead of letting the allocation failure leave it.
TEST_F(WindowAndAboutCommands, AboutWithoutMemoryForTheBoxReportsTheFailure) {
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  AllocationSeam::FailNextOfSize(sizeof(KDNAboutDialog));
  EXPECT_NO_THROW(Activate<KDNAboutCmd>());
  AllocationSeam::Disarm();
  EXPECT_EQ(CATDlgDialogDriver::FindDialog("KDNAboutDialog"), nullptr);
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].text.ConvertToStdString().find("Internal error"), std::string::npos)
      << Boxes[0].text.ConvertToStdString();
}

}  // namespace
