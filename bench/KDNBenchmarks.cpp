// Measurements that later work compares against:
//  - the stand-in's hash table against std::unordered_map, insert and find of
//    100,000 string keys;
//  - a DOM parse of a large generated XML file through the stand-in against
//    libxml2 parsing the same file directly;
//  - reading a settings file of 4,000 and 32,000 settings into a repository
//    against reading the same file line by line and splitting it at its tabs.
// After the runs the program prints the ratios (stand-in time / reference time)
// and the settings reading's growth between its two sizes beside the baseline's.

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "CATHashTable.h"
#include "CATSettingRepository.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIXMLDOMDocumentBuilder.h"

namespace {

constexpr int kKeys = 100000;

// Built on the first call and shared by both hash table cases, which call it ahead of their loops.
const std::vector<CATUnicodeString>& Keys() {
  static std::vector<CATUnicodeString> keys = [] {
    std::vector<CATUnicodeString> k;
    k.reserve(kKeys);
    for (int i = 0; i < kKeys; ++i) {
      char text[48];
      // The zero-padded index makes each key distinct; the product wraps modulo 2^32 and only
      // varies the tail. For i = 1 the key is PDM-ITEM-00000001-9E3779B1, 26 characters, well
      // within the buffer.
      std::snprintf(text, sizeof text, "PDM-ITEM-%08d-%X", i, i * 2654435761u);
      k.emplace_back(text);
    }
    return k;
  }();
  return keys;
}

struct Element {
  CATUnicodeString key;
  unsigned int hash;
  int value;
};

// Returns the hash stored in the element, so a callback from the table never hashes the string
// again.
unsigned int HashOf(void* p) { return static_cast<Element*>(p)->hash; }
// Gives 0 for equal keys and 1 otherwise. It tells nothing about order, so it cannot serve for
// sorting.
int CompareOf(void* a, void* b) {
  return static_cast<Element*>(a)->key == static_cast<Element*>(b)->key ? 0 : 1;
}

void BM_HashTable_StandIn(benchmark::State& state) {
  const auto& keys = Keys();
  std::hash<CATUnicodeString> hasher;
  for (auto _ : state) {
    // Sized in full up front: the table is handed addresses into this vector, and growing it
    // during the inserts would move the elements. Being declared before the table, it also
    // outlives it.
    std::vector<Element> elements(keys.size());
    CATHashTable table(HashOf, CompareOf, 100000);
    for (size_t i = 0; i < keys.size(); ++i) {
      elements[i] = {keys[i], static_cast<unsigned int>(hasher(keys[i])), static_cast<int>(i)};
      table.Insert(&elements[i]);
    }
    long found = 0;
    for (const CATUnicodeString& k : keys) {
      // The probe is a separate element with the same key and hash, so a hit depends on HashOf and
      // CompareOf, not on the address.
      Element probe{k, static_cast<unsigned int>(hasher(k)), 0};
      found += table.Locate(&probe) != nullptr;
    }
    // Every key was inserted, so any other count marks the run as failed and keeps its time out of
    // the ratios.
    if (found != kKeys) state.SkipWithError("lookup failed");
    benchmark::DoNotOptimize(found);
  }
}

void BM_HashTable_StdUnorderedMap(benchmark::State& state) {
  const auto& keys = Keys();
  for (auto _ : state) {
    std::unordered_map<CATUnicodeString, int> table;
    // Room for 1,024 entries only, so the rehashing on the way to 100,000 is part of the measured
    // time.
    table.reserve(1024);
    for (size_t i = 0; i < keys.size(); ++i) table.emplace(keys[i], static_cast<int>(i));
    long found = 0;
    for (const CATUnicodeString& k : keys) found += table.find(k) != table.end();
    if (found != kKeys) state.SkipWithError("lookup failed");
    benchmark::DoNotOptimize(found);
  }
}

// A response-like document: 20,000 objects with attribute elements.
const std::string& LargeXmlFile() {
  // Written once per process; the stream closes when the lambda returns, so the file is complete
  // before a parser opens it. The process id keeps concurrent runs apart.
  static std::string path = [] {
    std::string p = (std::filesystem::temp_directory_path() /
                     ("kdn-bench-" + std::to_string(::getpid()) + ".xml"))
                        .string();
    std::ofstream out(p);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response>\n";
    for (int i = 0; i < 20000; ++i) {
      out << "  <o id=\"" << i << "\" type=\"Part\">\n"
          << "    <a name=\"item_number\" type=\"string\">P-" << i << "</a>\n"
          << "    <a name=\"name\" type=\"string\">Bracket &amp; plate \xC3\xA4\xC3\xB6 " << i << "</a>\n"
          << "    <a name=\"state\" type=\"string\">Released</a>\n"
          << "  </o>\n";
    }
    out << "</response>\n";
    return p;
  }();
  return path;
}

// Counts the elements below the node, not the node itself, and passes over text such as the
// indentation. For the generated file the root gives 20,000 * (1 + 3) = 80,000. The recursion goes
// as deep as the elements nest.
long CountElements(const CATIDOMNode_var& node) {
  long n = 0;
  CATIDOMNode_var child;
  node->GetFirstChild(child);
  while (!!child) {
    unsigned short type = 0;
    child->GetNodeType(type);
    if (type == CATIDOMNode::ELEMENT_NODE) n += 1 + CountElements(child);
    CATIDOMNode_var next;
    child->GetNextSibling(next);
    child = next;
  }
  return n;
}

// Same count over libxml2's own nodes, so that both parse cases include an equivalent full walk.
long CountElements(xmlNode* node) {
  long n = 0;
  for (xmlNode* child = node->children; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE) n += 1 + CountElements(child);
  return n;
}

void BM_XmlParse_StandIn(benchmark::State& state) {
  const std::string& file = LargeXmlFile();
  CATIXMLDOMDocumentBuilder_var builder;
  if (FAILED(CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, builder))) {
    state.SkipWithError("no builder");
    return;
  }
  // Parallel lists: the value at a position belongs to the name at the same position, so append to
  // both together.
  CATListValCATUnicodeString names, values;
  names.Append("CATDoValidation");
  values.Append("false");
  for (auto _ : state) {
    CATIDOMDocument_var doc;
    if (FAILED(builder->Parse(CATUnicodeString(file.c_str()), doc, names, values)) || !doc) {
      state.SkipWithError("parse failed");
      break;
    }
    CATIDOMElement_var root;
    doc->GetDocumentElement(root);
    benchmark::DoNotOptimize(CountElements(root));
  }
}

void BM_XmlParse_Libxml2(benchmark::State& state) {
  const std::string& file = LargeXmlFile();
  for (auto _ : state) {
    xmlDoc* doc = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET);
    if (!doc) {
      state.SkipWithError("parse failed");
      break;
    }
    // The count must come before xmlFreeDoc, which releases the whole tree. Freeing is part of the
    // timed work.
    benchmark::DoNotOptimize(CountElements(xmlDocGetRootElement(doc)));
    xmlFreeDoc(doc);
  }
}

// A settings file of iSettings integer settings, in a folder of its own.
std::string SettingsFolder(int iSettings) {
  const std::string folder = "/tmp/kdn_bench_settings_" + std::to_string(::getpid()) + "_" + std::to_string(iSettings);
  std::filesystem::create_directories(folder);
  std::ofstream out(folder + "/KDNOptions.settings", std::ios::binary);
  out << "KDNSettingRepository 1\n";
  // Setting i holds the value i, which lets a reader check what it got: Setting3999 must read
  // 3999.
  for (int i = 0; i < iSettings; ++i) out << "int\tSetting" << i << "\t" << i << "\n";
  return folder;
}

// The repository's read of the file. A repository is kept per settings folder,
// so each read names a folder of its own: a hard link to the same file.
void BM_SettingsRead_StandIn(benchmark::State& state) {
  const int settings = static_cast<int>(state.range(0));
  const std::string source = SettingsFolder(settings);
  int run = 0;
  for (auto _ : state) {
    // Creating the folder, linking the file and switching the environment variable stay untimed.
    // The variable must be set before GetRepository is called.
    state.PauseTiming();
    const std::string folder = source + "_" + std::to_string(++run);
    std::filesystem::create_directories(folder);
    std::filesystem::create_hard_link(source + "/KDNOptions.settings", folder + "/KDNOptions.settings");
    setenv("CATUserSettingPath", folder.c_str(), 1);
    state.ResumeTiming();
    CATSettingRepository* rep = CATSettingRepository::GetRepository("KDNOptions");
    int value = 0;
    // Asks for the last setting in the file; with 4,000 settings that is Setting3999.
    if (!rep || rep->ReadSetting(("Setting" + std::to_string(settings - 1)).c_str(), &value) <= 0 ||
        value != settings - 1) {
      state.SkipWithError("the settings were not read");
      break;
    }
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(source);
}

// The baseline: the same file read line by line, each line split at its tabs
// into a map of names and values.
void BM_SettingsRead_Getline(benchmark::State& state) {
  const int settings = static_cast<int>(state.range(0));
  const std::string source = SettingsFolder(settings);
  for (auto _ : state) {
    std::ifstream in(source + "/KDNOptions.settings", std::ios::binary);
    std::unordered_map<std::string, std::string> values;
    std::string line;
    // Drops the header line, which has no tabs to split at.
    std::getline(in, line);
    while (std::getline(in, line)) {
      const size_t type = line.find('\t');
      // For "int", tab, "Setting7", tab, "7" the tabs are at 3 and 12: the name is 8 characters
      // from 4, the value starts at 13.
      const size_t name = line.find('\t', type + 1);
      values.emplace(line.substr(type + 1, name - type - 1), line.substr(name + 1));
    }
    benchmark::DoNotOptimize(values.size());
  }
  std::filesystem::remove_all(source);
}

BENCHMARK(BM_HashTable_StandIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HashTable_StdUnorderedMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParse_StandIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParse_Libxml2)->Unit(benchmark::kMillisecond);
// The fixed count keeps the library from calling the function repeatedly to find one; each call
// restarts run at 0 and would reuse folder names. It also adds "/iterations:20" to the benchmark
// name, which main has to spell out.
BENCHMARK(BM_SettingsRead_StandIn)->Arg(4000)->Arg(32000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsRead_Getline)->Arg(4000)->Arg(32000)->Unit(benchmark::kMillisecond);

// Keeps the time per iteration of every run for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Stores the time under the full benchmark name, a later run of the same name replacing the
  // earlier one, then passes the runs on so that the usual console table still appears.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred && r.iterations > 0)
        times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

// Divides the first named time by the second, so 30 ms against 20 ms prints 1.50. A name that was
// filtered out or failed, or a reference time of zero, prints "not measured" instead. All cases
// are registered in milliseconds, so the units cancel.
void PrintRatio(const RatioReporter& rep, const char* label, const std::string& standIn,
                const std::string& reference) {
  auto a = rep.times.find(standIn), b = rep.times.find(reference);
  if (a == rep.times.end() || b == rep.times.end() || b->second <= 0) {
    std::printf("%s: not measured\n", label);
    return;
  }
  std::printf("%s: %.2f\n", label, a->second / b->second);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nratio (stand-in time / reference time)\n");
  PrintRatio(reporter, "hash table, 100000 keys, insert and find vs std::unordered_map",
             "BM_HashTable_StandIn", "BM_HashTable_StdUnorderedMap");
  PrintRatio(reporter, "DOM parse and walk of a large file vs libxml2 directly",
             "BM_XmlParse_StandIn", "BM_XmlParse_Libxml2");
  PrintRatio(reporter, "settings file of 4000 settings read into a repository vs read line by line",
             "BM_SettingsRead_StandIn/4000/iterations:20", "BM_SettingsRead_Getline/4000");
  PrintRatio(reporter, "settings file of 32000 settings read into a repository vs read line by line",
             "BM_SettingsRead_StandIn/32000/iterations:20", "BM_SettingsRead_Getline/32000");
  std::printf("\ngrowth from 4000 to 32000 settings (8x the file)\n");
  // Here both names are the same case at two sizes, so the quotient is growth: a cost linear in
  // the file gives about 8.
  PrintRatio(reporter, "settings read into a repository", "BM_SettingsRead_StandIn/32000/iterations:20",
             "BM_SettingsRead_StandIn/4000/iterations:20");
  PrintRatio(reporter, "baseline, read line by line", "BM_SettingsRead_Getline/32000", "BM_SettingsRead_Getline/4000");
  // Has to follow the runs, as the XML cases share this file. If none of them ran, the call first
  // writes the file and then removes it.
  std::filesystem::remove(LargeXmlFile());
  benchmark::Shutdown();
  return 0;
}
