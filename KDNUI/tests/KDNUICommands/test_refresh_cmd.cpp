// The refresh command in a PDM window opened from a saved PDM document: the
// window shows the server's data afterwards, so it no longer counts as the
// saved document's content, and the user is told so; the version-information
// command in the same window leaves that mark alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATCommandCreation.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNPdmPropertiesTestFixture.h"

namespace refresh_cmd_test {

using kdn_pdmprops_test::PdmPropertiesTest;

class RefreshCmd : public PdmPropertiesTest {
 protected:
  // A new PDM window, the current one, as a saved PDM document opens it.
  KDNIKdnFrmWindow_var WindowOfSavedDocument() {
    SelectInPdmWindow({});
    KDNIKdnFrmWindow_var spWindow(CATFrmLayout::GetCurrentLayout()->GetCurrentWindow());
    EXPECT_TRUE(!!spWindow);
    if (!!spWindow) spWindow->SetLoadedFromKdnDoc(TRUE);
    return spWindow;
  }
  // The command as its header makes it, run by the loop.
  static void RunByName(const char* pcClassName) {
    EXPECT_NE(nullptr, CATCreateCommandByName(pcClassName, nullptr));
    RunLoop();
  }
};

TEST_F(RefreshCmd, APdmWindowOfASavedDocumentShowsTheServersDataAfterwards) {
  const KDNIKdnFrmWindow_var spWindow = WindowOfSavedDocument();
  ASSERT_TRUE(!!spWindow);
  RunByName("KDNRefreshCmd");
  EXPECT_FALSE(spWindow->GetLoadedFromKdnDoc());
  EXPECT_EQ(std::vector<std::string>{"Refresh from PDM: The PDM window now shows the current data of the PDM server."},
            Boxes());
  // An empty window has nothing to read again.
  EXPECT_EQ(std::vector<std::string>(), Calls());
}

TEST_F(RefreshCmd, VersionInformationKeepsTheSavedDocumentsMark) {
  const KDNIKdnFrmWindow_var spWindow = WindowOfSavedDocument();
  ASSERT_TRUE(!!spWindow);
  RunByName("KDNVersionInfoCmd");
  EXPECT_TRUE(spWindow->GetLoadedFromKdnDoc());
  EXPECT_EQ(std::vector<std::string>(), Boxes());
  EXPECT_EQ(std::vector<std::string>(), Calls());
}

}  // namespace refresh_cmd_test
