// The application window's enabled state and the mode a command asked for:
// the state a modal command changes and the host prints.

#include <gtest/gtest.h>

#include "CATApplicationFrame.h"
#include "CATCommand.h"
#include "CATCommandSelector.h"
#include "CATFrmDesktop.h"

// Follows the frame's window through two frames: no window before the first, an enabled one while
// it lives, none after it is deleted. EnableWindow returns the earlier state, so the order of the
// calls decides each expected value.
TEST(WindowEnabling, TheFramesWindowIsTheActiveOneAndKeepsItsEnabledStateUntilTheFrameEnds) {
  EXPECT_EQ(CATFrmDesktop::GetActiveWindow(), 0) << "no frame: no active window";
  EXPECT_FALSE(CATFrmDesktop::EnableWindow(0, false));
  CATApplicationFrame::CreateFrame();
  const CATFrmDesktop::Handle hWindow = CATFrmDesktop::GetActiveWindow();
  ASSERT_NE(hWindow, 0);
  EXPECT_TRUE(CATFrmDesktop::IsWindowEnabled(hWindow));
  // Windows' answer: whether it was disabled before.
  EXPECT_FALSE(CATFrmDesktop::EnableWindow(hWindow, false));
  EXPECT_FALSE(CATFrmDesktop::IsWindowEnabled(hWindow));
  EXPECT_TRUE(CATFrmDesktop::EnableWindow(hWindow, false));
  // Still true although the call enables the window, because the call before left it disabled.
  EXPECT_TRUE(CATFrmDesktop::EnableWindow(hWindow, true));
  EXPECT_TRUE(CATFrmDesktop::IsWindowEnabled(hWindow));
  // Left disabled on purpose, so that the enabled window of the second frame shows that the state
  // is not carried over.
  CATFrmDesktop::EnableWindow(hWindow, false);
  CATApplicationFrame::DeleteFrame();
  EXPECT_EQ(CATFrmDesktop::GetActiveWindow(), 0);
  EXPECT_FALSE(CATFrmDesktop::IsWindowEnabled(hWindow)) << "the window has gone";
  CATApplicationFrame::CreateFrame();
  EXPECT_TRUE(CATFrmDesktop::IsWindowEnabled(CATFrmDesktop::GetActiveWindow())) << "a new frame starts enabled";
  CATApplicationFrame::DeleteFrame();
}

TEST(WindowEnabling, ACommandKeepsTheModeItAskedForLast) {
  CATCommand* pCommand = new CATCommand(nullptr, "asks");
  // -1 stands for no request yet; 0 could not, being the value of exclusive mode.
  EXPECT_EQ(pCommand->GetRequestedStatusChange(), -1);
  pCommand->RequestStatusChange(CATCommandMsgRequestSharedMode);
  EXPECT_EQ(pCommand->GetRequestedStatusChange(), 1);
  pCommand->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  EXPECT_EQ(pCommand->GetRequestedStatusChange(), 0);
  // The command is not deleted directly: its destruction is requested here and carried out by the
  // selector's DestroyPending.
  pCommand->RequestDelayedDestruction();
  CATCommandSelector::DestroyPending();
  CATCommandSelector::TakeRecord();
}
