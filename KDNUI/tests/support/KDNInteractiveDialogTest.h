#ifndef KDNInteractiveDialogTest_h
#define KDNInteractiveDialogTest_h
// Dialogs opened as in a session with a user interface: the process state of
// a test, the application frame with its window, no batch mode, the records
// of boxes and dialogs emptied; the loop is run before the frame goes and
// after.

#include <gtest/gtest.h>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATDlgDialogDriver.h"
#include "CATDlgNotifyDriver.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"

class KDNInteractiveDialogTest : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    KDNGlobVarsUtil::UnSetUseBatchMode();
    CATApplicationFrame::CreateFrame();
    CATDlgNotifyDriver::Reset();
    CATDlgDialogDriver::TakeEvents();
  }
  void TearDown() override {
    RunLoop();
    CATApplicationFrame::DeleteFrame();
    RunLoop();
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsTest::TearDown();
  }
  static void RunLoop() { CATApplication::MainApplication()->RunUntilIdle(); }
};

#endif
