// Draft: design-table objects from the server that the open and the load
// cannot use.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// The demo store with the tube's file a real part document, a design table
// of the tube (iInfo its KdnInfo entries as fixture text, iFile its file
// element) and the session's design tables on; "Open" offered for the parts.
bool DtSeedDemo(kdn_host_test::DemoStore& ioStore, const std::string& iInfo, const std::string& iFile) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  if (!kdn_host_test::DemoStore::ReplaceFile(
          Fixture, "Tube.CATPart", kdn_host_test::NewDocumentBytes("Part", ioStore.Root() + "/Tube.CATPart")))
    { ADD_FAILURE() << "replace"; return false; }
  if (!kdn_host_test::DemoStore::AddSessionSettings(
          Fixture, {{"CATProcessType", "CAD Process"},
                   {"UseDesignTables", "true"},
                   {"CatiaDesignTableRelType", "CAD DesignTableRel"}}))
    return false;
  const size_t iClass = Fixture.find("<objectClass name=\"CAD Drawing\"");
  const size_t iRelation = Fixture.find("<relation key=");
  if (iClass == std::string::npos || iRelation == std::string::npos || iRelation < iClass) { ADD_FAILURE() << "find"; return false; }
  Fixture.insert(iRelation, "<item key=\"DEMO-X111\" class=\"CAD DesignTable\">\n"
                            "    <a name=\"item_number\">TUBE-TABLE</a><a name=\"name\">Tube sizes</a>"
                            "<a name=\"state\">Released</a>\n    " +
                                iInfo + "\n    " + iFile + "\n  </item>\n  "
                            "<relation key=\"DEMO-R191\" class=\"CAD DesignTableRel\" left=\"DEMO-T111\" "
                            "right=\"DEMO-X111\"/>\n  ");
  Fixture.insert(iClass, "<objectClass name=\"CAD DesignTable\"/>\n  "
                         "<relationClass name=\"CAD DesignTableRel\" left=\"CAD Part\" right=\"CAD DesignTable\" "
                         "leftToRight=\"CAD DesignTableRel\" rightToLeft=\"CAD DesignTable Of\"/>\n  ");
  if (!ioStore.SeedWithPassword(Fixture)) return false;
  return ioStore.AddToObjectClass("CAD Part", kdn_host_test::DemoStore::ContextActions({"Open"}, "QueryDialog"));
}

std::vector<std::string> DtOpenTheTube(const kdn_host_test::DemoStore& iStore) {
  return {"command KDNLoginCmd",
          "dialog KDNLoginDialog set KDNLoginUser demo",
          "dialog KDNLoginDialog set KDNLoginPassword @" + iStore.PasswordFile(),
          "dialog KDNLoginDialog set LoginDatabase DemoDB",
          "dialog KDNLoginDialog press OK",
          "header KDNGenWksQueryCmdHdr",
          "dialog KDNQueryDialog select KDNQueryList \"CAD Part\"",
          "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" TUBE-111",
          "dialog KDNQueryDialog press OK",
          "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 0 Open",
          "dump windows",
          "dump infolist",
          "dump state"};
}

TEST(HostDesignTableFailures, Draft) {
  const char* const File = "<file name=\"TubeTable.csv\">size;length\nS;200\n</file>";
  const char* const Pn = "<info name=\"CatiaPartNumber\">TUBE-TABLE</info>";
  struct R { const char* what; std::string info; std::string file; } Rows[] = {
    {"ok", Pn, File}, {"no pn", "", File}, {"no file", Pn, ""}};
  for (const R& r : Rows) {
    kdn_host_test::DemoStore Store;
    ASSERT_TRUE(DtSeedDemo(Store, r.info, r.file));
    const kdn_host_test::ProgramRun Run = Store.RunHost(DtOpenTheTube(Store));
    std::cout << "=========== " << r.what << "\n" << Run.output << std::endl;
  }
}

}  // namespace
