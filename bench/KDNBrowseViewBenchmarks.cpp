// The browse and view commands on a large loaded structure, as a user picks
// them, through the headless host against the real PDM peer program over its
// SQLite store: the script logs in, loads the root product from the query
// dialog's result line (untimed), then
//   show        the general toolbar's "Show PDM structure" on the product's
//               window: the action-index marking of every instance and the
//               new PDM window's trees (no request);
//   version     "Newest version information" on the new window's root: the
//               files below it, each file name once, asked for their version
//               (a request only for those that lack it).
// Each action is timed from its line to its summary line in the host's
// output, less the host's own noting of the session for the line's summary
// (what it holds before and after the line, KDNHostPdmOutcome::TakeSpans),
// which is no work of the connector's (printed beside it as "noting"; the
// dump lines of the baselines note nothing).
//
// Shape (a generator writes the store's fixture, as the load benchmark's):
// a root product, one sub-assembly per 100 part instances, every part its own
// file: 5,050 and 50,500 instances.
//
// Baseline, measured in the same run: "dump tree" of the new PDM window, one
// walk over every tree node it shows (linear in the nodes). Printed per size:
// each action's time, the baseline's, their ratio and the cost per node; then
// per action its growth from 5,050 to 50,500 instances against the baseline's
// growth (goal: at most 1.5 times the baseline's).
//
// A second shape, flat: a root product with 5,000 and 50,000 parts as its
// direct children;
//   fetch       the product tree's "Fetch nomenclature" on the first part:
//               its father and its de-duplicated siblings in one request,
//               the peer's proposal written and the instance renamed.
// Its baseline, in the same run: "dump product", one walk over every product.
//
// KDN_BENCH_VIEW_SIZES=small runs the 5,000 size only; KDN_BENCH_VIEW_ONLY=view
// or fetch runs one shape only.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CATSessionServices.h"
#include "KDNBenchPeerPrograms.h"
#include "KDNBenchProgramSupport.h"
#include "KDNBenchSupport.h"
#include "KDNHost.h"
#include "KDNHostPdmOutcome.h"
#include "KDNPdmPeer.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmPeerXml.h"

namespace {

using Clock = KDNBenchClock;

const char* const kViewUser = "bench";
const char* const kViewPassword = "bench-password";
const long kViewPerAssembly = 100;

void ViewItem(std::string& ioXml, const std::string& iKey, const char* pcClass, const std::string& iFile,
              const std::string& iContent) {
  ioXml += "<item key=\"" + iKey + "\" class=\"" + pcClass + "\"><a name=\"item_number\">" + iKey +
           "</a><a name=\"name\">" + iKey + "</a><info name=\"CatiaPartNumber\">" + iKey + "</info><file name=\"" +
           iFile + "\">" + KDNPdmPeerEscape(iContent) + "</file></item>\n";
}

void ViewRelation(std::string& ioXml, const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                  const std::string& iInstance, long iOffset) {
  ioXml += "<relation key=\"" + iKey + "\" class=\"CAD Structure\" left=\"" + iLeft + "\" right=\"" + iRight +
           "\" instance=\"" + iInstance + "\" offset=\"" + std::to_string(iOffset) + " 0 0\"/>\n";
}

std::string ViewFlatFixture(long iParts);

std::string ViewFixture(long iParts, bool bFlat) {
  if (bFlat) return ViewFlatFixture(iParts);
  std::string Xml = KDNBenchFixtureHead("browse and view benchmark", kViewUser, kViewPassword);
  // The products offer version information in the PDM window.
  const std::string Plain = "<objectClass name=\"CAD Product\" fileType=\"CATProduct\"/>";
  const size_t iAt = Xml.find(Plain);
  if (iAt != std::string::npos)
    Xml.replace(iAt, Plain.size(),
                "<objectClass name=\"CAD Product\" fileType=\"CATProduct\"><contextAction name=\"NewestVersionInfo\" "
                "usedIn=\"PdmWindow\"/></objectClass>");
  const long Assemblies = (iParts + kViewPerAssembly - 1) / kViewPerAssembly;
  std::vector<KDNBenchDocInstance> RootChildren;
  for (long a = 0; a < Assemblies; a++) {
    const std::string Number = "Root-A" + std::to_string(a);
    RootChildren.push_back({Number + ".1", Number + ".CATProduct", a * 10});
  }
  ViewItem(Xml, "Root", "CAD Product", "Root.CATProduct", KDNBenchDocument("CATProduct", "Root", RootChildren));
  for (long a = 0; a < Assemblies; a++) {
    const std::string Assembly = "Root-A" + std::to_string(a);
    std::vector<KDNBenchDocInstance> Children;
    for (long i = a * kViewPerAssembly; i < std::min(iParts, (a + 1) * kViewPerAssembly); i++) {
      const std::string Part = "Root-P" + std::to_string(i);
      ViewItem(Xml, Part, "CAD Part", Part + ".CATPart", KDNBenchDocument("CATPart", Part, {}));
      Children.push_back({Part + ".1", Part + ".CATPart", long(Children.size()) * 5});
    }
    ViewItem(Xml, Assembly, "CAD Product", Assembly + ".CATProduct", KDNBenchDocument("CATProduct", Assembly, Children));
    ViewRelation(Xml, "R-" + Assembly, "Root", Assembly, RootChildren[size_t(a)].name, RootChildren[size_t(a)].offset);
    for (size_t c = 0; c < Children.size(); c++) {
      const std::string Part = Children[c].file.substr(0, Children[c].file.size() - 8);
      ViewRelation(Xml, "R-" + Assembly + "-" + std::to_string(c), Assembly, Part, Children[c].name,
                   Children[c].offset);
    }
  }
  return Xml + "</fixture>\n";
}

// A root product "Flat" whose iParts parts are all its direct children.
std::string ViewFlatFixture(long iParts) {
  std::string Xml = KDNBenchFixtureHead("browse and view benchmark", kViewUser, kViewPassword);
  std::vector<KDNBenchDocInstance> Children;
  for (long i = 0; i < iParts; i++) {
    const std::string Part = "Flat-P" + std::to_string(i);
    ViewItem(Xml, Part, "CAD Part", Part + ".CATPart", KDNBenchDocument("CATPart", Part, {}));
    Children.push_back({Part + ".1", Part + ".CATPart", i * 5});
  }
  ViewItem(Xml, "Flat", "CAD Product", "Flat.CATProduct", KDNBenchDocument("CATProduct", "Flat", Children));
  for (long i = 0; i < iParts; i++)
    ViewRelation(Xml, "R-Flat-" + std::to_string(i), "Flat", "Flat-P" + std::to_string(i), Children[size_t(i)].name,
                 Children[size_t(i)].offset);
  return Xml + "</fixture>\n";
}

struct ViewRun {
  bool ok = false;
  std::string problem;
  std::map<std::string, double> ms;      // by action echo, the noting taken out
  std::map<std::string, double> noting;  // the host's noting within each
  long treeNodes = 0;
};

const char* const kViewShow = "header KDNGenWksShowPdmStructureCmdHdr";
const std::string kViewWindow = "\"Root (logged in as bench, database: Bench)\"";
const std::string kViewDumpTree = "dump tree " + kViewWindow;
const std::string kViewVersion = "contextmenu pdm " + kViewWindow + " Root \"Newest version information\"";
const char* const kViewFetch = "header KDNPrdWksCtxFetchNomenclatureCmdHdr";
const char* const kViewDumpFlat = "dump product Flat.CATProduct";

// With bFlat the flat structure and the fetch of the first part's
// nomenclature (baseline: dump product), else show PDM structure and version
// information (baseline: dump tree).
ViewRun RunView(const std::string& iFolder, long iParts, bool bFlat) {
  ViewRun Result;
  const std::string FixtureFile = iFolder + "/fixture.xml";
  std::ofstream(FixtureFile) << ViewFixture(iParts, bFlat);
  std::string Output;
  if (KDNPdmPeerAdmin({"KDNPdmPeer", "admin", "sqlite:" + iFolder + "/peer.db", "seed", FixtureFile,
                       iFolder + "/KDNSchema.xml"},
                      Output) != 0) {
    Result.problem = "the store cannot be seeded: " + Output;
    return Result;
  }
  std::filesystem::create_directories(iFolder + "/xmap");
  std::ofstream(iFolder + "/password.txt") << kViewPassword;
  ::chmod((iFolder + "/password.txt").c_str(), 0600);
  const std::string Script = "schema " + iFolder + "/KDNSchema.xml\n"
                             "header KDNGenWksLoginCmdHdr\n"
                             "dialog KDNLoginDialog set KDNLoginUser " + std::string(kViewUser) + "\n"
                             "dialog KDNLoginDialog set KDNLoginPassword @" + iFolder + "/password.txt\n"
                             "dialog KDNLoginDialog set LoginDatabase Bench\n"
                             "dialog KDNLoginDialog press OK\n"
                             "header KDNGenWksQueryCmdHdr\n"
                             "dialog KDNQueryDialog select KDNQueryList \"CAD Product\"\n"
                             "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" " +
                             std::string(bFlat ? "Flat" : "Root") + "\n"
                             "dialog KDNQueryDialog press OK\n"
                             "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure\n"
                             "close KDNQueryDialog\n" +
                             (bFlat ? "select product Flat.CATProduct Flat-P0.1\n" + std::string(kViewFetch) + "\n" +
                                          kViewDumpFlat + "\n"
                                    : std::string(kViewShow) + "\n" + kViewDumpTree + "\nselect pdm " + kViewWindow +
                                          " Root\n" + kViewVersion + "\n") +
                             "dump state\nanswer Yes\nheader KDNGenWksLogoutCmdHdr\n";
  const std::string ScriptFile = iFolder + "/view.kdn";
  std::ofstream(ScriptFile) << Script;
  Delete_Session("KDNBrowseViewBenchmarks");
  KDNBenchTimedLines Buffer;
  std::ostream Out(&Buffer);
  KDNHostPdmOutcome::TakeSpans();
  const int iExit = KDNHost::Run(ScriptFile, Out, true);
  const std::vector<KDNHostPdmOutcome::Span> Noting = KDNHostPdmOutcome::TakeSpans();
  std::string Echo;
  Clock::time_point Start{};
  bool bClean = false;
  for (const KDNBenchTimedLines::Line& Line : Buffer.lines) {
    std::string Text = Line.text;
    if (!Text.empty() && Text.back() == '\n') Text.pop_back();
    if (Text.rfind("> ", 0) == 0) {
      Echo = Text.substr(2);
      Start = Line.at;
      continue;
    }
    if (Text.rfind("= ", 0) != 0) continue;
    if (Echo == kViewShow || Echo == kViewDumpTree || Echo == kViewVersion || Echo == kViewFetch ||
        Echo == kViewDumpFlat) {
      Result.noting[Echo] = KDNBenchNotingWithin(Noting, Start, Line.at).wallMs;
      Result.ms[Echo] = KDNBenchMs(Line.at - Start) - Result.noting[Echo];
    }
    if (Echo == kViewDumpTree && Text.rfind("= ok: 1 root, ", 0) == 0) Result.treeNodes = std::atol(Text.c_str() + 14);
    if (Echo == kViewDumpFlat && Text.rfind("= ok: ", 0) == 0) Result.treeNodes = std::atol(Text.c_str() + 6);
    if (Echo == kViewFetch && Text.rfind("= ok", 0) != 0) Result.problem = Text;
    if (Echo == "dump state") bClean = Text == "= ok: clean state";
  }
  if (iExit != 0 || Result.ms.size() != (bFlat ? 2u : 3u) || !bClean || Result.treeNodes <= iParts ||
      !Result.problem.empty()) {
    std::string Text;
    for (const KDNBenchTimedLines::Line& Line : Buffer.lines) Text += Line.text;
    Result.problem += "the run failed (exit " + std::to_string(iExit) + "):\n" +
                     Text.substr(Text.size() > 4000 ? Text.size() - 4000 : 0);
    return Result;
  }
  Result.ok = true;
  return Result;
}

}  // namespace

int main() {
  KDNBenchKeepTheHeap();
  const char* pcSizes = std::getenv("KDN_BENCH_VIEW_SIZES");
  std::vector<long> Sizes = {5000};
  if (!(pcSizes && std::string(pcSizes) == "small")) Sizes.push_back(50000);
  const std::string Folder = KDNBenchTempRoot() + "/kdn-view-bench-" + std::to_string(::getpid());
  std::string Problem;
  if (!KDNBenchLinkPeerPrograms(Folder + "/bin", Problem)) {
    std::fprintf(stderr, "KDNBrowseViewBenchmarks: %s\n", Problem.c_str());
    return 1;
  }
  const char* pcOnly = std::getenv("KDN_BENCH_VIEW_ONLY");
  const std::string Only = pcOnly ? pcOnly : "";
  std::map<long, ViewRun> Runs, FlatRuns;
  for (const bool bFlat : {false, true}) {
    if ((bFlat && Only == "view") || (!bFlat && Only == "fetch")) continue;
    for (const long Parts : Sizes) {
      const std::string SizeFolder = Folder + "/" + (bFlat ? "flat-" : "") + std::to_string(Parts);
      std::filesystem::create_directories(SizeFolder);
      ViewRun Run = RunView(SizeFolder, Parts, bFlat);
      if (!Run.ok) {
        std::fprintf(stderr, "KDNBrowseViewBenchmarks: %ld parts%s: %s\n", Parts, bFlat ? " (flat)" : "",
                     Run.problem.c_str());
        return 1;
      }
      (bFlat ? FlatRuns : Runs)[Parts] = Run;
    }
  }
  if (!Runs.empty()) {
    std::printf("\nbrowse and view commands on a loaded structure (ms; baseline: dump tree of the new PDM window)\n");
    std::printf("%-10s %10s %10s %10s %10s %12s %12s %12s %12s %12s\n", "instances", "nodes", "baseline", "show",
                "version", "show/base", "version/base", "show us/node", "base us/node", "noting");
    for (const auto& Entry : Runs) {
      const ViewRun& R = Entry.second;
      const double Base = R.ms.at(kViewDumpTree), Show = R.ms.at(kViewShow), Version = R.ms.at(kViewVersion);
      std::printf("%-10ld %10ld %10.1f %10.1f %10.1f %12.2f %12.2f %12.2f %12.2f %5.1f / %4.1f\n",
                  Entry.first + (Entry.first + kViewPerAssembly - 1) / kViewPerAssembly, R.treeNodes, Base, Show,
                  Version, KDNBenchRatio(Show, Base), KDNBenchRatio(Version, Base),
                  1000.0 * Show / double(R.treeNodes), 1000.0 * Base / double(R.treeNodes), R.noting.at(kViewShow),
                  R.noting.at(kViewVersion));
    }
    std::printf("(the noting, show / version, ms: the host's noting of the session, taken out of both)\n");
  }
  if (!FlatRuns.empty()) {
    std::printf("\nfetch nomenclature of one of N sibling parts (ms; baseline: dump product of the flat product)\n");
    std::printf("%-10s %10s %10s %12s %12s %12s %10s\n", "siblings", "baseline", "fetch", "fetch/base", "fetch us/node",
                "base us/node", "noting");
    for (const auto& Entry : FlatRuns) {
      const ViewRun& R = Entry.second;
      const double Base = R.ms.at(kViewDumpFlat), Fetch = R.ms.at(kViewFetch);
      std::printf("%-10ld %10.1f %10.1f %12.2f %12.2f %12.2f %10.1f\n", Entry.first, Base, Fetch,
                  KDNBenchRatio(Fetch, Base), 1000.0 * Fetch / double(R.treeNodes),
                  1000.0 * Base / double(R.treeNodes), R.noting.at(kViewFetch));
    }
  }
  auto Growth = [](const std::map<long, ViewRun>& iRuns, const char* pcName, const std::string& iAction,
                   const std::string& iBaseline) {
    if (iRuns.size() != 2) return;
    const ViewRun& Small = iRuns.begin()->second;
    const ViewRun& Large = iRuns.rbegin()->second;
    const double BaseGrowth = KDNBenchRatio(Large.ms.at(iBaseline), Small.ms.at(iBaseline));
    const double ActionGrowth = KDNBenchRatio(Large.ms.at(iAction), Small.ms.at(iAction));
    std::printf("%s: growth %.1f, baseline %.1f, growth/baseline growth %.2f (goal: at most 1.5)\n", pcName,
                ActionGrowth, BaseGrowth, KDNBenchRatio(ActionGrowth, BaseGrowth));
  };
  std::printf("\n");
  Growth(Runs, "show PDM structure", kViewShow, kViewDumpTree);
  Growth(Runs, "version information", kViewVersion, kViewDumpTree);
  Growth(FlatRuns, "fetch nomenclature", kViewFetch, kViewDumpFlat);
  std::error_code Ignored;
  std::filesystem::remove_all(Folder, Ignored);
  std::fflush(stdout);
  return 0;
}
