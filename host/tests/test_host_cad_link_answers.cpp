// The CATIA link check over several linked documents that were not loaded
// from PDM, against the peer on its SQLite store seeded from the demo
// fixture: the tube's document links to the frame skeleton, the saddle, a
// spare part and a file that is nowhere. PDM answers the check's one query
// with two file objects of the skeleton's part number (a duplicate), the
// saddle's, and an object of the spare's item number whose CATIA part number
// is another one. The report sorts each linked document by the answers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_cad_link_answers {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// The demo store with the tube's links, the second skeleton object and the
// spare's object.
bool SeedLinkAnswers(kdn_host_test::DemoStore& ioStore) {
  return ioStore.SeedWithLinkedTube(
      {"Skeleton.CATPart", "Saddle.CATPart", "Spare.CATPart", "Missing.CATPart"},
      "<item key=\"DEMO-T152\" class=\"CAD Part\">\n"
      "    <a name=\"item_number\">SKELETON-150</a><a name=\"name\">Frame skeleton, copy</a>"
      "<a name=\"state\">Preliminary</a>\n"
      "    <info name=\"CatiaPartNumber\">SKELETON-150</info>\n  </item>\n  "
      "<item key=\"DEMO-T160\" class=\"CAD Part\">\n"
      "    <a name=\"item_number\">SPARE-160</a><a name=\"name\">Spare</a><a name=\"state\">Preliminary</a>\n"
      "    <info name=\"CatiaPartNumber\">SPARE-160-B</info>\n  </item>\n  ");
}

// The skeleton and the saddle come from PDM into the exchange folder, the
// spare part is a document of the user's own there; none was loaded from
// PDM. The skeleton (found twice) and the saddle are in PDM; the spare is
// not (PDM's object of its number carries another CATIA part number); the
// missing file cannot be opened. The list window shows what PDM answered,
// the tube's window closes (the tube is to be loaded again from PDM), the
// documents the check opened for the found ones are closed, the spare's
// stays loaded.
TEST(HostCadLinkAnswers, EachLinkedDocumentIsSortedByTheAnswers) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(SeedLinkAnswers(Store));
  kdn_test::WriteFile(Store.Root() + "/xmap/Spare.CATPart",
                      "CATStandInDocument\t1\tCATPart\nproduct\t1\tSPARE-160\nend\n");
  kdn_test::EnvGuard Env;
  Env.Set("KDN_HOST_TEST_PASSWORD", "demo-Passw0rd");
  const kdn_host_test::ProgramRun R = Store.RunHost(
      {"login demo env:KDN_HOST_TEST_PASSWORD DemoDB", "query \"CAD Part\" item_number=TUBE-111",
       "download item_number=TUBE-111", "local open item_number=TUBE-111", "query \"CAD Part\" item_number=SADDLE-130",
       "download item_number=SADDLE-130", "query \"CAD Part\" item_number=SKELETON-150", "download DEMO-T150",
       "dump toolbars", "header KDNModWksCheckCadLinksCmdHdr", "dump infolist", "dump windows",
       "dump dialog KDNQueryExpandDialog", "dump product Spare.CATPart", "fails dump product Skeleton.CATPart",
       "fails dump product Saddle.CATPart", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // The part window's toolbar offers the check.
  EXPECT_EQ(LinesStartingWith(R.output, {"    KDNModelCheckCadLinksCmdStr -> "}),
            (std::vector<std::string>{"    KDNModelCheckCadLinksCmdStr -> KDNModWksCheckCadLinksCmdHdr (available)"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "header KDNModWksCheckCadLinksCmdHdr"),
            (std::vector<std::string>{"> header KDNModWksCheckCadLinksCmdHdr",
                                      "  command started: KDNCheckCadLinksCmd",
                                      "  command ended: KDNCheckCadLinksCmd", "  dialog built: KDNQueryExpandDialog",
                                      // The list's columns come from an unshown session dialog's Build.
                                      "  dialog built: KDNSessionDialog", "  dialog shown: KDNQueryExpandDialog",
                                      "  dialog built: KDNInfoListDialog", "  dialog shown: KDNInfoListDialog",
                                      "  dialog destroyed: KDNSessionDialog", "= ok: \"Check CATIA links\" picked"}));
  std::vector<std::string> Report = ActionOf(R.output, "dump infolist");
  for (std::string& Line : Report) Line = kdn_host_test::ReplacedAll(Line, Store.Root(), "@");
  EXPECT_EQ(Report, (std::vector<std::string>{"> dump infolist", "  | Information:",
                                              "  | Result of the check of the CATIA links:",
                                              "  | The following linked documents could not be opened:",
                                              "  | @/xmap/Missing.CATPart", "  | ",
                                              "  | The document \"@/xmap/Tube.CATPart\" links to documents that do "
                                              "not exist in PDM:",
                                              "  | Spare.CATPart",
                                              "  | and to documents that exist in PDM but were not loaded from PDM:",
                                              "  | Skeleton.CATPart, ", "  | Saddle.CATPart",
                                              "  | Its window has been closed.", "  | ",
                                              "= ok: the information list is shown, 12 lines"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump windows").back(), "= ok: 0 windows") << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"        multilist \"AttributeList\""}),
            (std::vector<std::string>{"        multilist \"AttributeList\": columns [\"    \"]; "
                                      "row 0 [\"SADDLE-130\" icon I_KdnPdmObject16x16]; "
                                      "row 1 [\"SKELETON-150\" icon I_KdnPdmObject16x16]; "
                                      "row 2 [\"SKELETON-150\" icon I_KdnPdmObject16x16]; "
                                      "row 3 [\"SPARE-160\" icon I_KdnPdmObject16x16]"}))
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
}

}  // namespace host_cad_link_answers
