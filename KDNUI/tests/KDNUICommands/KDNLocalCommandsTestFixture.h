#ifndef KDNLocalCommandsTestFixture_h
#define KDNLocalCommandsTestFixture_h
// Commands run as a user starts them: the process state of a test, the
// application frame with its window layout, no batch mode, and the records
// of boxes and dialogs emptied; the loop is run before the frame goes.

#include <gtest/gtest.h>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATDlgDialogDriver.h"
#include "CATDlgNotifyDriver.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"

class KDNInteractiveCommandTest : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    KDNGlobVarsUtil::UnSetUseBatchMode();
    CATApplicationFrame::CreateFrame();
    CATDlgNotifyDriver::Reset();
    CATDlgDialogDriver::TakeEvents();
  }
  void TearDown() override {
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    CATApplication::MainApplication()->RunUntilIdle();
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsTest::TearDown();
  }
};

#endif
