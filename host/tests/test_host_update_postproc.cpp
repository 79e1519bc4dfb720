// The server's post-processing method after an update, through the host
// against the peer on its SQLite store whose session names the method
// ("CustomMethod_PostProcUpdate"): the demo structure loaded, the user's
// documents checked out and changed, the update header picked. On the
// asynchronous road the method is the last step of the chain, after the
// upload and the file data; on the synchronous road it follows the file data
// at once, and a refresh follows. The store answers it from what it holds: the root and the
// uploaded files it was told of, in the answer's "InternalInfoDict"; the
// user reads no error and the state is clean.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

class HostUpdatePostProc : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"CustomMethod_PostProcUpdate", "PostProc"}}));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
  }
  // The update offered on CATIA's windows, its dialog shown only when
  // needed, and the further elements of the test.
  void Schema(const std::string& iElements) const {
    ASSERT_TRUE(m_Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>\n  <settings>"
                                    "<setting name=\"ShowUpdateDialogOnlyIfNeeded\" value=\"true\"/></settings>" +
                                    iElements));
  }
  // Logged in, the bike loaded, the bike, the tube and the hub checked out;
  // an instance of the bike moved, both parts modified; the update picked.
  std::vector<std::string> Updated(const std::vector<std::string>& iThen) const {
    std::vector<std::string> Lines =
        kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(),
                 {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                  "close KDNQueryDialog", "checkout item_number=BIKE-100", "checkout item_number=TUBE-111",
                  "checkout item_number=HUB-122", "dirty Tube.CATPart", "move Bike.CATProduct Saddle.1 0 10 620",
                  "dirty Hub.CATPart", "header KDNGenWksUpdatePdmCmdHdr"});
    Lines.insert(Lines.end(), iThen.begin(), iThen.end());
    return Lines;
  }
  // The journal's text of the post-processing runs.
  std::string PostProcJournal() const {
    std::string Text;
    bool bIn = false;
    for (const std::string& Line : kdn_host_test::Lines(m_Store.Admin({"journal"}).output)) {
      if (Line.rfind("== run ", 0) == 0) bIn = Line.find(" getMethodResult#") != std::string::npos;
      if (bIn) Text += Line + "\n";
    }
    return Text;
  }
  // What the method was told and answered: the root, the uploaded files
  // (the three the update uploaded, all known to the store), the parts (none
  // outside the BOM) and the structure nodes.
  void ExpectAnswered() const {
    const std::string Journal = PostProcJournal();
    EXPECT_NE(Journal.find("<a name=\"Method\">PostProc</a>"), std::string::npos) << Journal;
    EXPECT_NE(Journal.find("<InternalInfoDict>PostProcRootNodeId=DEMO-P100|PostProcUpdatedFiles=3|"
                           "PostProcUpdatedParts=0|PostProcStructureNodes=3</InternalInfoDict>"),
              std::string::npos)
        << Journal;
    EXPECT_EQ(Journal.find("pdmMessage"), std::string::npos) << Journal;
  }
  static void ExpectCleanState(const kdn_host_test::ProgramRun& iRun) {
    EXPECT_EQ(ActionOf(iRun.output, "dump state"), kdn_host_test::CleanStateDump()) << iRun.output;
  }

  kdn_host_test::DemoStore m_Store;
};

// The asynchronous road: upload, file data, then the post-processing method
// as the chain's last request; the request ends after its answer, which the
// store gave from its own content; the information list stays empty.
TEST_F(HostUpdatePostProc, TheAsynchronousChainEndsWithTheStoresPostProcessingAnswer) {
  ASSERT_NO_FATAL_FAILURE(Schema("<asyncPdmRequest value=\"true\"/>"));
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Updated({"wait async 30", "dump infolist", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#"),
            (std::vector<std::string>{"file upload", "soap UpdatePdmFileData", "soap getMethodResult"}))
      << m_Store.Admin({"journal"}).output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  event: KDNSessionStateNotif::AsyncPdmRequestBegin",
                                              // how many seconds pass depends on the machine's load
                                              "  event: KDNSessionStateNotif::AsyncPdmRequestEnd"}),
            (std::vector<std::string>{"  event: KDNSessionStateNotif::AsyncPdmRequestBegin",
                                      "  event: KDNSessionStateNotif::AsyncPdmRequestEnd"}))
      << Run.output;
  ExpectAnswered();
  EXPECT_EQ(ActionOf(Run.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "= ok: the information list is empty"}))
      << Run.output;
  ExpectCleanState(Run);
}

// The synchronous road: the method follows the file data at once, with the
// same answer, and the client's objects are refreshed after it.
TEST_F(HostUpdatePostProc, TheSynchronousRunCallsThePostProcessingMethodAfterTheFileData) {
  ASSERT_NO_FATAL_FAILURE(Schema(""));
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Updated({"dump infolist", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#"), (std::vector<std::string>{"file upload", "soap UpdatePdmFileData",
                                                                      "soap getMethodResult", "soap UpdatePdmFileData"}))
      << m_Store.Admin({"journal"}).output;
  ExpectAnswered();
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box error"}).empty()) << Run.output;
  ExpectCleanState(Run);
}

}  // namespace
