// The catalog browser against the platform's recording stand-in: the calls
// made to the factory and the browser, the failures before anything is
// opened, and the end of the command when the browser closes or never comes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATDlgDialog.h"
#include "CATDlgWidgetDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATICatalogBrowserFactory.h"
#include "KDNCatalogBrowser.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNTestSupport.h"

namespace {

int g_iBrowserCommandsEnded = 0;

// The command, counting its ends.
class CountedCatalogBrowser : public KDNCatalogBrowser {
 public:
  using KDNCatalogBrowser::KDNCatalogBrowser;

 protected:
  ~CountedCatalogBrowser() override { g_iBrowserCommandsEnded++; }
};

class CatalogBrowser : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    CATApplicationFrame::CreateFrame();
    g_iBrowserCommandsEnded = 0;
    CATCatalogBrowserRecorder::TakeRecord();
    CATDocument* pCatalog = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("catalog", pCatalog));
    m_Path = (m_Folder / "Screws.catalog").string();
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pCatalog, m_Path.c_str()));
  }
  void TearDown() override {
    RunLoop();
    CATApplicationFrame::DeleteFrame();
    RunLoop();
    KDNGlobVarsTest::TearDown();
  }
  static void RunLoop() { CATApplication::MainApplication()->RunUntilIdle(); }
  // OpenCatalogBrowser of a new command on the path with a recorder of the
  // mode (null factory for none).
  static HRESULT Open(const std::string& iPath, const CATCatalogBrowserRecorder::Mode* pMode) {
    CATBaseUnknown_var spFactory;
    if (pMode) {
      CATCatalogBrowserRecorder* pRecorder = new CATCatalogBrowserRecorder(*pMode);
      spFactory = pRecorder;
      pRecorder->Release();
    }
    CountedCatalogBrowser* pCommand = new CountedCatalogBrowser(iPath.c_str(), spFactory);
    return pCommand->OpenCatalogBrowser();
  }
  std::vector<std::string> SetUpCalls() const {
    return {"create 0x200000 1 1", "option8 0", "document catalog " + m_Path, "option9 0", "option7 1",
            "option6 1",           "dialog"};
  }
  std::string m_Path;
};

TEST_F(CatalogBrowser, AFailureBeforeTheBrowserAsksNothing) {
  const CATCatalogBrowserRecorder::Mode Mode = CATCatalogBrowserRecorder::BrowserWithDialog;
  EXPECT_EQ(kdn_test::ErrorKeyAndFirst(Open("", &Mode)),
            "AssertionFailedERR_1003 m_usCatalogFileName.GetLengthInChar() > 0");
  EXPECT_EQ(kdn_test::ErrorKeyAndFirst(Open(m_Path, nullptr)), "NoInterfaceERR_1002 m_spCatalogBrowserFactory");
  EXPECT_TRUE(CATCatalogBrowserRecorder::TakeRecord().empty());
  // A file that is no document: the browser made goes again.
  EXPECT_EQ(kdn_test::ErrorKeyAndFirst(Open((m_Folder / "missing.catalog").string(), &Mode)),
            "HResultFailedERR_1001 CATDocumentServices::OpenDocument");
  EXPECT_EQ(CATCatalogBrowserRecorder::TakeRecord(),
            (std::vector<std::string>{"create 0x200000 1 1"}));
  RunLoop();
  EXPECT_EQ(CATCatalogBrowserRecorder::TakeRecord(), std::vector<std::string>{"browser released"});
  EXPECT_EQ(CATCatalogBrowserRecorder::LiveBrowsers(), 0);
  EXPECT_EQ(g_iBrowserCommandsEnded, 3) << "nobody keeps the command";
}

// No browser, or a browser without dialog: nothing is shown, the call
// succeeds and the command ends.
TEST_F(CatalogBrowser, NoBrowserOrNoDialogSucceedsAndEnds) {
  for (const CATCatalogBrowserRecorder::Mode NoBrowser :
       {CATCatalogBrowserRecorder::NoBrowser, CATCatalogBrowserRecorder::FailedCreation}) {
    EXPECT_EQ(S_OK, Open(m_Path, &NoBrowser));
    EXPECT_EQ(CATCatalogBrowserRecorder::TakeRecord(), std::vector<std::string>{"create 0x200000 1 1"});
  }
  const CATCatalogBrowserRecorder::Mode NoDialog = CATCatalogBrowserRecorder::BrowserWithoutDialog;
  EXPECT_EQ(S_OK, Open(m_Path, &NoDialog));
  std::vector<std::string> Expected = SetUpCalls();
  Expected.push_back("browser released");
  EXPECT_EQ(CATCatalogBrowserRecorder::TakeRecord(), Expected);
  RunLoop();
  EXPECT_EQ(g_iBrowserCommandsEnded, 3);
  EXPECT_EQ(CATDlgWidgetDriver::FindLiveDialog("CatalogBrowserDialog"), nullptr);
}

// The browser's dialog is shown; choosing a description changes nothing;
// either way of closing it ends the browsing, releases the browser and ends
// the command once. The catalog document stays in the session.
TEST_F(CatalogBrowser, ClosingTheBrowserEndsItAndTheCommandOnce) {
  for (const char* pcClose : {"Close", "WindowClose"}) {
    SCOPED_TRACE(pcClose);
    g_iBrowserCommandsEnded = 0;
    const CATCatalogBrowserRecorder::Mode Mode = CATCatalogBrowserRecorder::BrowserWithDialog;
    ASSERT_EQ(S_OK, Open(m_Path, &Mode));
    std::vector<std::string> Expected = SetUpCalls();
    Expected.insert(Expected.end(), {"end notification 1", "end notification 2", "select notification"});
    EXPECT_EQ(CATCatalogBrowserRecorder::TakeRecord(), Expected);
    CATDlgDialog* pDialog = CATDlgWidgetDriver::FindLiveDialog("CatalogBrowserDialog");
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->GetVisibility(), static_cast<CATULong>(CATDlgShow));
    RunLoop();
    EXPECT_EQ(g_iBrowserCommandsEnded, 0) << "alive while the browser is shown";

    EXPECT_TRUE(CATCatalogBrowserRecorder::ChooseDescription());
    RunLoop();
    EXPECT_TRUE(CATCatalogBrowserRecorder::TakeRecord().empty());
    EXPECT_TRUE(CATDlgWidgetDriver::IsAlive(pDialog));

    ASSERT_EQ(S_OK, pDialog->FireNotification(pcClose));
    RunLoop();
    EXPECT_EQ(CATCatalogBrowserRecorder::TakeRecord(), (std::vector<std::string>{"end", "browser released"}));
    EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pDialog));
    EXPECT_EQ(CATCatalogBrowserRecorder::LiveBrowsers(), 0);
    EXPECT_EQ(g_iBrowserCommandsEnded, 1);
    CATDocument* pCatalog = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::OpenDocument(m_Path.c_str(), pCatalog));
    EXPECT_NE(pCatalog, nullptr);
  }
}

}  // namespace
