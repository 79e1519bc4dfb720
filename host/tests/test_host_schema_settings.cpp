// A site's schema with two "settings" sections, through the host against
// the peer on its SQLite store: the callbacks the first section names around
// a check-out and the switch the second one holds are all seen. The bike is
// loaded, its saddle checked out from the product tree: the before-callback
// of the first section runs (and, when it fails, stops the check-out), the
// after-callback of the second runs too.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace kdn_host_schema_settings {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

class HostSchemaSettings : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture())); }
  // A callback program that records its setting's name (its second
  // argument) as a file "NAME.ran" of the exchange folder and ends with the
  // code; its path.
  std::string Callback(const std::string& iName, int iExitCode) const {
    const std::string Program = m_Store.Root() + "/" + iName + ".sh";
    const std::string Xmap = m_Store.Root() + "/xmap";
    kdn_test::WriteFile(Program, "#!/bin/sh\n"
                                 "printf '%s\\n' \"$2\" > \"" + Xmap + "/$2.tmp\"\n"
                                 "mv \"" + Xmap + "/$2.tmp\" \"" + Xmap + "/$2.ran\"\n"
                                 "exit " + std::to_string(iExitCode) + "\n");
    EXPECT_EQ(::chmod(Program.c_str(), 0700), 0);
    return Program;
  }
  // The schema with a "settings" section of its own before the one the
  // store wrote (whose settings follow it as a second section, with one
  // more).
  bool TwoSettingsSections(const std::string& iFirst, const std::string& iSecond) const {
    const std::string Path = m_Store.Root() + "/KDNSchema.xml";
    std::string Schema = kdn_host_test::ReadBytes(Path);
    const size_t iOwn = Schema.find("<settings>");
    if (iOwn == std::string::npos || Schema.find("<settings>", iOwn + 1) != std::string::npos) return false;
    Schema.insert(iOwn + std::string("<settings>").size(), iSecond);
    Schema.insert(iOwn, "<settings>" + iFirst + "</settings>\n    ");
    kdn_test::WriteFile(Path, Schema);
    return true;
  }
  static std::string Setting(const std::string& iName, const std::string& iValue) {
    return "<setting name=\"" + iName + "\" value=\"" + iValue + "\"/>";
  }
  kdn_host_test::ProgramRun RunCheckOut(const std::vector<std::string>& iAfter) const {
    std::vector<std::string> Lines =
        kdn_host_test::DemoStructureLoaded(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"select product Bike.CATProduct Saddle.1", "header KDNGenWksClaimCmdHdr"});
    Lines.insert(Lines.end(), iAfter.begin(), iAfter.end());
    return m_Store.RunHost(Lines);
  }
  std::vector<std::string> Locks() const {
    std::vector<std::string> Locked;
    for (const std::string& Line : kdn_host_test::Lines(m_Store.Admin({"dump"}).output))
      if (Line.rfind("item ", 0) == 0 && Line.find(" locked by ") != std::string::npos) Locked.push_back(Line);
    return Locked;
  }
  kdn_host_test::DemoStore m_Store;
};

// Both sections' callbacks run around the check-out, which goes through.
TEST_F(HostSchemaSettings, TheCallbacksOfBothSectionsRun) {
  ASSERT_TRUE(TwoSettingsSections(Setting("OnBeforeClaimCB", Callback("before", 0)),
                                  Setting("OnAfterClaimCB", Callback("after", 0))));
  const kdn_host_test::ProgramRun Run =
      RunCheckOut({"wait command 20", "wait file OnAfterClaimCB.ran 20", "dump state"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::string Xmap = m_Store.Root() + "/xmap/";
  EXPECT_EQ(kdn_host_test::ReadBytes(Xmap + "OnBeforeClaimCB.ran"), "OnBeforeClaimCB\n") << Run.output;
  EXPECT_EQ(kdn_host_test::ReadBytes(Xmap + "OnAfterClaimCB.ran"), "OnAfterClaimCB\n") << Run.output;
  EXPECT_EQ(Locks(), (std::vector<std::string>{"item DEMO-T130 CAD Part generation 1 current locked by demo files 1"}));
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The first section's before-callback ends with 2: the check-out stops with
// the box that says so, nothing is sent and nothing is locked.
TEST_F(HostSchemaSettings, AFailingCallbackOfTheFirstSectionStopsTheCheckOut) {
  ASSERT_TRUE(TwoSettingsSections(Setting("OnBeforeClaimCB", Callback("before", 2)), ""));
  const kdn_host_test::ProgramRun Run = RunCheckOut({"fails wait command 20", "dump state"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Boxes = LinesStartingWith(Run.output, {"  box "});
  ASSERT_EQ(Boxes.size(), 1u) << Run.output;
  EXPECT_NE(Boxes[0].find("1292"), std::string::npos) << Boxes[0];
  EXPECT_TRUE(Locks().empty()) << m_Store.Admin({"dump"}).output;
  EXPECT_EQ(m_Store.Admin({"journal"}).output.find(" CheckOut#"), std::string::npos);
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace kdn_host_schema_settings
