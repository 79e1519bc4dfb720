// The titles a person reads: the program's own title first, else the text of
// the window's catalogues under the names from the window down to the widget,
// along the window's resource chain; a label without either shows its name.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "CATDlgCheckButton.h"
#include "CATDlgDialog.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgPushButton.h"
#include "CATMsgCatalog.h"
#include "CATSystemTestSupport.h"

namespace {

namespace fs = std::filesystem;

// A dialog whose texts come from its own catalogue, then from its base's.
class TitledTestDialog : public CATDlgDialog {
 public:
  TitledTestDialog() : CATDlgDialog(nullptr, "TSTTitledDialog") {}
  CATString GetResourceFilename(int iLevel) const override {
    if (iLevel <= 0) return "TSTTitledDialog";
    if (iLevel == 1) return "TSTTitledBase";
    return CATDlgDialog::GetResourceFilename(iLevel - 2);
  }
};

// A private catalogue folder named by "CATMsgCatalogPath" for each test.
class DialogTitles : public ::testing::Test {
 protected:
  void SetUp() override {
    char Pattern[] = "/tmp/kdn_dlgtitles_XXXXXX";
    ASSERT_NE(mkdtemp(Pattern), nullptr);
    m_Root = Pattern;
    m_Path = std::make_unique<cat_test::ScopedEnv>("CATMsgCatalogPath", m_Root);
    CATMsgCatalog::ResetCache();
  }
  void TearDown() override {
    m_Path.reset();
    CATMsgCatalog::ResetCache();
    std::error_code Ignored;
    fs::remove_all(m_Root, Ignored);
  }
  void Write(const std::string& iName, const std::string& iContent) {
    std::ofstream Out(m_Root + "/" + iName + ".CATNls", std::ios::binary | std::ios::trunc);
    Out << iContent;
  }

  std::string m_Root;
  std::unique_ptr<cat_test::ScopedEnv> m_Path;
};

std::string Title(const CATDialog* iObject) { return iObject->GetTitle().ConvertToStdString(); }

TEST_F(DialogTitles, TheWindowsCataloguesGiveTheTitlesTheProgramDidNotSet) {
  Write("TSTTitledDialog",
        "Title = \"Log in\";\n"
        "Form.OkButton.Title = \"Log in now\";\n"
        "Form.UserLabel.Title = \"User\";\n"
        "Form.Title = \"Account\";\n");
  Write("TSTTitledBase",
        "Form.OkButton.Title = \"Base text\";\n"
        "Form.Remember.Title = \"Remember me\";\n"
        "Unnamed.Title = \"never used\";\n");
  TitledTestDialog* pDialog = new TitledTestDialog();
  CATDlgFrame* pForm = new CATDlgFrame(pDialog, "Form");
  CATDlgFrame* pUnnamed = new CATDlgFrame(pForm, "");
  CATDlgPushButton* pOk = new CATDlgPushButton(pUnnamed, "OkButton");
  CATDlgLabel* pUser = new CATDlgLabel(pForm, "UserLabel");
  CATDlgCheckButton* pRemember = new CATDlgCheckButton(pForm, "Remember");
  CATDlgLabel* pPlain = new CATDlgLabel(pForm, "Name:");
  CATDlgPushButton* pBare = new CATDlgPushButton(pForm, "BareButton");
  CATDlgPushButton* pOwn = new CATDlgPushButton(pForm, "OwnButton");
  pOwn->SetTitle("Own text");
  CATDlgPushButton* pEmpty = new CATDlgPushButton(pForm, "OkButton");
  pEmpty->SetTitle("");

  EXPECT_EQ(Title(pDialog), "Log in");
  EXPECT_EQ(Title(pForm), "Account");
  // An unnamed frame adds nothing to the key; the window's own catalogue
  // comes before its base's.
  EXPECT_EQ(Title(pOk), "Log in now");
  EXPECT_EQ(Title(pUser), "User");
  EXPECT_EQ(Title(pRemember), "Remember me");
  // Nothing in the catalogues: a label shows its name, a button nothing.
  EXPECT_EQ(Title(pPlain), "Name:");
  EXPECT_EQ(Title(pBare), "");
  EXPECT_TRUE(pUnnamed->GetTitle().IsNull());
  // The program's title, an empty one too, wins.
  EXPECT_EQ(Title(pOwn), "Own text");
  EXPECT_EQ(Title(pEmpty), "");
  pUser->SetTitle("User name");
  EXPECT_EQ(Title(pUser), "User name");
  pDialog->Release();
}

TEST_F(DialogTitles, AWidgetOutsideAWindowShowsOnlyItsOwnTitle) {
  Write("TSTTitledDialog", "Loose.Title = \"never used\";\n");
  CATDlgFrame* pLoose = new CATDlgFrame(nullptr, "Loose");
  CATDlgLabel* pLabel = new CATDlgLabel(pLoose, "Loose label");
  EXPECT_EQ(Title(pLoose), "");
  EXPECT_EQ(Title(pLabel), "Loose label");
  pLoose->Release();
}

}  // namespace
