// The open-in-web-client command through the host against the peer on its
// SQLite store, picked where the user picks it: the PDM window's context
// entry and the query dialog's result menu, as the schema's context action
// "OpenInAras" declares them. The browser is a program of the test that
// writes the arguments it was started with into the exchange folder: the
// web client's address arrives as one argument, its item type and key
// encoded, the browser's options after it. A key carrying markup, a base
// address that is no web address and a browser that cannot be started open
// nothing, and the user reads why.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_open_in_aras_test {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kArasBikeWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";
const char* const kArasTarget = "https://pdm.example.com/InnovatorServer";

class HostOpenInAras : public ::testing::Test {
 protected:
  // The demo store (with bMarkupKey the saddle's key carries markup), the
  // web client's entry given to products and parts, the recording browser.
  void Seed(bool bMarkupKey) {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    if (bMarkupKey) {
      for (size_t iAt = Fixture.find("DEMO-T130"); iAt != std::string::npos; iAt = Fixture.find("DEMO-T130", iAt + 1))
        Fixture.replace(iAt, 9, "DEMO-T130&lt;b onclick=&quot;x&quot;&gt;");
    }
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(m_Store.AddToObjectClasses(
        {"CAD Product", "CAD Part"}, kdn_host_test::DemoStore::ContextActions({"OpenInAras"}, "PdmWindow|QueryDialog")));
    const std::string Args = m_Store.Root() + "/xmap/browser.args";
    kdn_test::WriteFile(Browser(), "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + Args +
                                       ".tmp\"\nmv \"" + Args + ".tmp\" \"" + Args + "\"\n");
    ASSERT_EQ(::chmod(Browser().c_str(), 0700), 0);
  }
  std::string Browser() const { return m_Store.Root() + "/browser.sh"; }
  // The set-up lines of the browser and the web client's address, then the
  // lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iSetup, const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = iSetup;
    const std::vector<std::string> Found =
        kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), Found.begin(), Found.end());
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  // The arguments the browser was started with; empty when it was not.
  std::vector<std::string> BrowserArguments() const {
    return kdn_host_test::Lines(kdn_host_test::ReadBytes(m_Store.Root() + "/xmap/browser.args"));
  }
  std::string Pick() const {
    return std::string("contextmenu pdm ") + kArasBikeWindow + " BIKE-100 \"Open in the PDM web client\"";
  }
  kdn_host_test::DemoStore m_Store;
};

// The bike's entry in the PDM window: the browser gets the address as one
// argument, the item type's blank encoded, and the options after it, one
// argument each as a command line splits them. The server is not asked.
TEST_F(HostOpenInAras, ThePdmWindowsEntryStartsTheBrowserWithTheAddress) {
  Seed(false);
  const kdn_host_test::ProgramRun R =
      Run({"set KDN_WEBBROWSER " + Browser(), "set KDN_WEBBROWSER_OPTIONS \"--new-window --profile=\"\"a b\"\"\"",
           std::string("set KDN_ARAS_CLIENT_TARGET_URL ") + kArasTarget},
          {Pick(), "wait file browser.args", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, Pick()),
            (std::vector<std::string>{"> " + Pick(), "  command started: KDNOpenInArasCmd",
                                      "  command ended: KDNOpenInArasCmd",
                                      "= ok: \"Open in the PDM web client\" picked in the context menu of BIKE-100 in " +
                                          std::string(kArasBikeWindow).substr(1, std::string(kArasBikeWindow).size() - 2)}))
      << R.output;
  EXPECT_EQ(BrowserArguments(),
            (std::vector<std::string>{std::string(kArasTarget) + "/?StartItem=CAD%20Product:DEMO-P100", "--new-window",
                                      "--profile=a b"}));
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
  EXPECT_TRUE(m_Store.RunsAfter(" Query#").empty());
}

// From the query dialog's result menu, a saddle whose key carries markup:
// the key is encoded into the address, which reaches the browser as one
// argument.
TEST_F(HostOpenInAras, AKeyWithMarkupIsEncoded) {
  Seed(true);
  const std::string Menu = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 0 OpenInAras";
  std::vector<std::string> Lines = {"set KDN_WEBBROWSER " + Browser(),
                                    std::string("set KDN_ARAS_CLIENT_TARGET_URL ") + kArasTarget};
  const std::vector<std::string> Found = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Part", "SADDLE-130");
  Lines.insert(Lines.end(), Found.begin(), Found.end());
  Lines.insert(Lines.end(), {Menu, "wait file browser.args", "dump infolist", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(BrowserArguments(), (std::vector<std::string>{std::string(kArasTarget) +
                                                          "/?StartItem=CAD%20Part:DEMO-T130%3Cb%20onclick%3D%22x%22%3E"}))
      << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  | The PDM object"}).empty()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
}

// Without the web client's address the schema's SOAP target (here the
// peer's store, no web address) is not opened; a browser that cannot be
// started is an error box with the system's reason.
TEST_F(HostOpenInAras, NoWebAddressOrNoBrowserOpensNothing) {
  Seed(false);
  const kdn_host_test::ProgramRun NoAddress =
      Run({"set KDN_WEBBROWSER " + Browser()}, {"fails " + Pick(), "dump infolist", "wait 1", "dump state"});
  ASSERT_EQ(NoAddress.iExitCode, 0) << NoAddress.output;
  EXPECT_EQ(LinesStartingWith(NoAddress.output, {"  | The PDM object"}),
            std::vector<std::string>{"  | The PDM object cannot be opened in the PDM web client: the web client's "
                                     "address is not an http or https address (set KDN_ARAS_CLIENT_TARGET_URL to it). "
                                     "Nothing was started."})
      << NoAddress.output;
  EXPECT_TRUE(BrowserArguments().empty());
  EXPECT_EQ(ActionOf(NoAddress.output, "dump state"), kdn_host_test::CleanStateDump()) << NoAddress.output;

  const std::string Missing = m_Store.Root() + "/no-such-browser";
  const kdn_host_test::ProgramRun NoBrowser =
      Run({"set KDN_WEBBROWSER " + Missing, std::string("set KDN_ARAS_CLIENT_TARGET_URL ") + kArasTarget},
          {"fails " + Pick(), "dump infolist", "dump state"});
  ASSERT_EQ(NoBrowser.iExitCode, 0) << NoBrowser.output;
  EXPECT_EQ(LinesStartingWith(NoBrowser.output, {"  box error "}),
            std::vector<std::string>{"  box error \"Error 1260\": The PDM web client could not be opened in a web "
                                     "browser. The program \"" + Missing +
                                     "\" could not be started: No such file or directory -> OK (no answer queued: the "
                                     "safe default)"})
      << NoBrowser.output;
  // The reason is told once, in the box.
  EXPECT_TRUE(LinesStartingWith(NoBrowser.output, {"  | The program"}).empty()) << NoBrowser.output;
  EXPECT_EQ(ActionOf(NoBrowser.output, "dump state"), kdn_host_test::CleanStateDump()) << NoBrowser.output;
}

// The product tree's entry on the loaded bike: the selected saddle's CATIA
// file object is opened; with two products selected the user is told that
// the entry works on one node only, and with a new part not from PDM that
// none of the selection came from PDM; nothing more is started.
TEST_F(HostOpenInAras, TheProductTreesEntryOpensTheSelectedProduct) {
  Seed(false);
  const std::string Header = "header KDNGenWksCtxOpenInArasCmdHdr";
  std::vector<std::string> Lines = {"set KDN_WEBBROWSER " + Browser(),
                                    std::string("set KDN_ARAS_CLIENT_TARGET_URL ") + kArasTarget};
  const std::vector<std::string> Found = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), Found.begin(), Found.end());
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                             "close KDNQueryDialog", "select product Bike.CATProduct Saddle.1", Header,
                             "wait file browser.args", "select more product Bike.CATProduct FrameAssy.1", Header,
                             "edit new Bike.CATProduct . Part", "select product Bike.CATProduct Part2.1", Header,
                             "wait 1", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, Header),
            (std::vector<std::string>{"> " + Header, "  command started: KDNOpenInArasCmd",
                                      "  command ended: KDNOpenInArasCmd", "= ok: \"Open in the PDM web client\" picked"}))
      << R.output;
  // The pick that shows the box and opens nothing.
  const auto Told = [&Header](const std::string& iBox) {
    return std::vector<std::string>{"> " + Header, "  command started: KDNOpenInArasCmd",
                                    "  command ended: KDNOpenInArasCmd",
                                    "  " + iBox + " -> OK (no answer queued: the safe default)",
                                    "= ok: \"Open in the PDM web client\" picked"};
  };
  EXPECT_EQ(ActionOf(R.output, Header, 2),
            Told("box information \"Information 1037\": This action works on one node only."))
      << R.output;
  // A new part, not from PDM: nothing to open, the user is warned.
  EXPECT_EQ(ActionOf(R.output, Header, 3),
            Told("box warning \"Warning 1301\": None of the selected nodes was loaded from PDM."))
      << R.output;
  EXPECT_EQ(BrowserArguments(),
            std::vector<std::string>{std::string(kArasTarget) + "/?StartItem=CAD%20Part:DEMO-T130"});
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
}

}  // namespace host_open_in_aras_test
