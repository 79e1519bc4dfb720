// The PDM server stand-in's sync-to-BOM update method ("getMethodResult"
// naming the session's "SyncToBomOnUpdateMethod") over its store, for one
// assembly part with 1,000 and 10,000 children: half of them already on the
// part's BOM (one line each, its quantity updated to the child's two CATIA
// instances), half new (a line added with its quantity). Timed: one run of
// the peer program (in this process, as the SOAP client), from its start to
// its exit: the request read, the mapping checked and applied in the store's
// transaction, the answer written. The store is put back as seeded before
// every run, untimed.
// Baseline, measured in the same run on the same store: the plain SQLite
// work of the same rows in one transaction: the part's lines selected, one
// quantity written per existing line, one line and its quantity inserted per
// new child.
// After the runs the program prints each time, the ratio to the baseline per
// size and the growth t(10,000) / t(1,000) of both beside the linear 10.
// Nothing here is a test: the figures are printed, never judged.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "KDNBenchSupport.h"
#include "KDNPdmPeer.h"
#include "KDNPdmPeerStore.h"

namespace {

// Builds one SQLite store per size, runs the peer program over it repeatedly, and sets its time
// beside plain SQL that writes the same rows. SetUp fills g_Stores with the paths, the request and
// the expected answer of a size; both benchmark functions look their size up there, so SetUp must
// succeed before they run. An iteration starts with Restore, because the timed work changes the
// store. Register notes the reported name of a run in g_RunNames, through which PrintSummary finds
// the measured times afterwards.
const long kChildren[] = {1000, 10000};
const char* const kUser = "bench";
const char* const kPassword = "bench-password";  // this program's fixture only
const char* const kMethod = "KdnSyncToBomOnUpdate";

std::string g_Folder, g_Xmap;

// Gives an empty string for a file that cannot be opened, so a peer run that left no response
// fails the search for the expected text.
std::string ReadFile(const std::string& iPath) {
  std::ifstream In(iPath, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
}
bool WriteFile(const std::string& iPath, const std::string& iText) {
  std::ofstream Out(iPath, std::ios::binary | std::ios::trunc);
  Out << iText;
  return static_cast<bool>(Out);
}

// One key serves as item key, item number, file name stem and instance prefix: child 7 is "P-7",
// its first instance "P-7.1" and its seeded BOM line "R-7".
std::string Child(long i) { return "P-" + std::to_string(i); }
std::string Line(long i) { return "R-" + std::to_string(i); }

// The store of iChildren children: the assembly "PA" checked out by the
// user, its children "P-i", the first half on its BOM as "R-i".
std::string Fixture(long iChildren) {
  // kUser is both the fixture's login and the one who holds "PA" locked, and kMethod is the
  // session's update method. SoapArguments and the request use the same constants, so the three
  // places stay in agreement.
  std::string Xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fixture name=\"syncToBom\" system=\"Aras\" customization=\"Std\">\n"
      "<names key=\"id\" class=\"itemtype\" relation=\"itemtype\" relationship=\"relationship\" left=\"Left\" "
      "right=\"Right\" leftClass=\"Class1\" rightClass=\"Class2\"/>\n"
      "<login passwordEncryption=\"\" sessionMinutes=\"480\"/>\n<query wildcard=\"*\"/>\n"
      "<programs soapEnvVar=\"KDN_TEST_SOAP_CLIENT\" fileEnvVar=\"KDN_TEST_FILE_CLIENT\"/>\n"
      "<user name=\"" + std::string(kUser) + "\" password=\"" + kPassword + "\"/>\n<database name=\"Bench\"/>\n"
      "<session name=\"UseBomPartStructure\" value=\"true\"/>\n"
      "<session name=\"BomPartStructRelType\" value=\"Part BOM\"/>\n"
      "<session name=\"BomQuantityAttr\" value=\"Quantity\"/>\n"
      "<session name=\"SyncToBomOnUpdateMethod\" value=\"" + kMethod + "\"/>\n"
      "<session name=\"IdentifyingAttributes\" value=\"item_number\"/>\n"
      "<objectClass name=\"Assembly\" part=\"true\" subParts=\"true\"/>\n"
      "<objectClass name=\"Component\" part=\"true\"/>\n"
      "<relationClass name=\"Part BOM\" left=\"Assembly\" right=\"Assembly|Component\" leftToRight=\"Part BOM\" "
      "rightToLeft=\"Part Where Used\"/>\n"
      "<item key=\"PA\" class=\"Assembly\" lockedBy=\"" + kUser + "\"><a name=\"item_number\">ASSY-1</a></item>\n";
  // The children without a line get an item as well, so that the lines added during the run point
  // at items that exist.
  for (long i = 0; i < iChildren; i++)
    Xml += "<item key=\"" + Child(i) + "\" class=\"Component\"><a name=\"item_number\">" + Child(i) +
           "</a></item>\n";
  // For 1,000 children this seeds R-0 to R-499 with quantity 1. It has to differ from the 2 that
  // Mapping asks for, or the update would change nothing.
  for (long i = 0; i < iChildren / 2; i++)
    Xml += "<relation key=\"" + Line(i) + "\" class=\"Part BOM\" left=\"PA\" right=\"" + Child(i) + "\" instance=\"" +
           Child(i) + ".1\"><a name=\"Quantity\">1</a></relation>\n";
  return Xml + "</fixture>\n";
}

// The mapping the client sends for that assembly, escaped as the request
// carries it inside the "MethodItemBody".
std::string Mapping(long iChildren) {
  std::string Children;
  for (long i = 0; i < iChildren; i++) {
    // The same split as in Fixture and BM_PlainSql. With 1,000 children, child 499 names line
    // "R-499", instances "P-499.1:P-499.2", quantity 2 and updateQuantity 1; child 500 has an
    // empty PartBOM, the instance "P-500.1", quantity 1 and addPartBom 1. Moving the boundary in
    // one place alone breaks the expected counts and the comparison with the baseline.
    const bool bOnBom = i < iChildren / 2;
    Children += "<BomChild CAD = \"" + Child(i) + "\" Part = \"" + Child(i) + "\" PartBOM = \"" +
                (bOnBom ? Line(i) : std::string()) + "\" ><fileName>" + Child(i) +
                ".CATPart</fileName><instanceNames>" +
                Child(i) + ".1" + (bOnBom ? ":" + Child(i) + ".2" : std::string()) +
                "</instanceNames><activated>true</activated><catiaQuantity>" + (bOnBom ? "2" : "1") +
                "</catiaQuantity><ignore>0</ignore><addPartBom>" + (bOnBom ? "0" : "1") +
                "</addPartBom><updateQuantity>" + (bOnBom ? "1" : "0") +
                "</updateQuantity><createPartCad>0</createPartCad><pdmStrucRel></pdmStrucRel>"
                "<updatePartBomAttributes></updatePartBomAttributes></BomChild>";
  }
  const std::string Text = "<syncToBom><syncToBomList><psnToBom CAD = \"PA\" Part = \"PA\"  handleChildMapping = "
                           "\"true\"><mappedBomChildren></mappedBomChildren><updateMappedBomChildren>" +
                           Children +
                           "</updateMappedBomChildren><unmappedBomChildren></unmappedBomChildren>"
                           "<bomInstancesToRemove></bomInstancesToRemove><bomInstancesToIgnore>"
                           "</bomInstancesToIgnore><updatePartAttributes></updatePartAttributes></psnToBom>"
                           "</syncToBomList></syncToBom>";
  std::string Escaped;
  Escaped.reserve(Text.size() * 2);
  // An ampersand passes through unchanged, so the keys and names put into Text must not contain
  // one. A quote grows to six characters: "PA" with its quotes goes from 4 to 14.
  for (char c : Text) Escaped += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;" : std::string(1, c);
  return Escaped;
}

// Seeded is the store as SetUp made it and is just copied from; Path is the working copy that the
// runs write to. Expected is the sentence that the response to Request has to contain.
struct Store {
  std::string Seeded, Path, Request, Expected;
};
std::map<long, Store> g_Stores;

// The store as seeded, put back (its write-ahead log with it).
bool Restore(const Store& iStore) {
  std::error_code Error;
  // The log and shared-memory files go too: left over from the previous run, they belong to the
  // changed database and must not be paired with the fresh copy. An absent file is no error for
  // remove.
  for (const char* pcSuffix : {"", "-wal", "-shm"}) std::filesystem::remove(iStore.Path + pcSuffix, Error);
  // Committed rows may still sit in the log and not in the main file, so the log is copied where
  // there is one. The shared-memory file can be left out, as SQLite rebuilds it from the log.
  for (const char* pcSuffix : {"", "-wal"})
    if (std::filesystem::exists(iStore.Seeded + pcSuffix))
      std::filesystem::copy_file(iStore.Seeded + pcSuffix, iStore.Path + pcSuffix, Error);
  return !Error;
}

// The peer's command line, program path first, handed to KDNPdmPeer::Run as a list. The request's
// bare file name and g_Xmap match the place where BM_SyncToBom writes the request and looks for
// the response.
std::vector<std::string> SoapArguments(const Store& iStore) {
  const std::string Login = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><request customization=\"Std\">"
                                        "<function name=\"login\"><o><a name=\"User\">") +
                            kUser + "</a><a name=\"Password\">" + kPassword + "</a></o></function></request>";
  return {"/opt/kdn/KdnArasSoapClient.exe", "GetMethodResult", "sqlite:" + iStore.Path, kUser, kPassword, Login,
          "KdnRequest.xml", g_Xmap, "false", "0", "false", "0", "1", "CatSoapDummyAttr1=CatSoapDummyVal1"};
}

void BM_SyncToBom(benchmark::State& state, long iChildren) {
  const Store& S = g_Stores[iChildren];
  const std::vector<std::string> Arguments = SoapArguments(S);
  const std::string Response = g_Xmap + "/KDNGetMethodResultResponse.xml";
  for (auto _ : state) {
    state.PauseTiming();
    const bool bReady = Restore(S) && WriteFile(g_Xmap + "/KdnRequest.xml", S.Request);
    // Both sizes and all iterations share this response path. Without the removal, a run that
    // writes nothing could be accepted on the answer of an earlier one.
    std::remove(Response.c_str());
    state.ResumeTiming();
    // If the preparation reports a failure, the peer is not started and -1 leads into the error
    // branch below.
    const int Exit = bReady ? KDNPdmPeer::Run(Arguments, KDNPdmPeer::RunOptions()) : -1;
    state.PauseTiming();
    // Exit code 0 is not enough: for 1,000 children the response must also say "Part PA: 500 BOM
    // lines created, 0 removed, 500 updated."
    const bool bDone = Exit == 0 && ReadFile(Response).find(S.Expected) != std::string::npos;
    state.ResumeTiming();
    if (!bDone) {
      // The start of the response goes into the message because main deletes the folder that holds
      // the file.
      state.SkipWithError(("the sync to BOM failed (exit " + std::to_string(Exit) + "): " +
                           ReadFile(Response).substr(0, 400))
                              .c_str());
      break;
    }
  }
}

// The same rows written by plain SQLite in one transaction.
void BM_PlainSql(benchmark::State& state, long iChildren) {
  const Store& S = g_Stores[iChildren];
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3* pDatabase = nullptr;
    // Restoring and opening are untimed here; preparing, writing, committing and closing count.
    const bool bOpen =
        Restore(S) && sqlite3_open_v2(S.Path.c_str(), &pDatabase, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    state.ResumeTiming();
    long Lines = 0;
    bool bDone = bOpen && sqlite3_exec(pDatabase, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    // All three start as null because a failed prepare stops the chain before the later ones, and
    // sqlite3_finalize accepts null.
    sqlite3_stmt *pSelect = nullptr, *pAttr = nullptr, *pRelation = nullptr;
    // The attribute statement serves both halves: the seeded "Quantity" row of an existing line
    // conflicts and gets the new value, while a new line has no such row and gets one inserted.
    bDone = bDone &&
            sqlite3_prepare_v2(pDatabase, "SELECT key, right_key FROM relations WHERE left_key = ? AND class = ?",
                               -1, &pSelect, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(pDatabase,
                               "INSERT INTO item_attrs(key, name, value, position) VALUES(?, 'Quantity', ?, 0) "
                               "ON CONFLICT(key, name) DO UPDATE SET value = excluded.value",
                               -1, &pAttr, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(pDatabase,
                               "INSERT INTO relations(key, class, left_key, right_key, position) "
                               "VALUES(?, 'Part BOM', 'PA', ?, ?)",
                               -1, &pRelation, nullptr) == SQLITE_OK;
    if (bDone) {
      sqlite3_bind_text(pSelect, 1, "PA", -1, SQLITE_STATIC);
      sqlite3_bind_text(pSelect, 2, "Part BOM", -1, SQLITE_STATIC);
      while (sqlite3_step(pSelect) == SQLITE_ROW) Lines++;
      for (long i = 0; i < iChildren && bDone; i++) {
        // With 1,000 children the new lines are "N-500" to "N-999", apart from the seeded "R-"
        // keys.
        const std::string Key = i < iChildren / 2 ? Line(i) : "N-" + std::to_string(i), Right = Child(i);
        if (i >= iChildren / 2) {
          // Key and Right end with this turn while the statement keeps its bindings, so
          // SQLITE_TRANSIENT makes SQLite take a copy. The literals outlive the statements and can
          // be bound with SQLITE_STATIC.
          sqlite3_bind_text(pRelation, 1, Key.c_str(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_text(pRelation, 2, Right.c_str(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_int64(pRelation, 3, iChildren + i);
          bDone = sqlite3_step(pRelation) == SQLITE_DONE;
          // A statement that has been stepped takes no new bindings until it is reset.
          sqlite3_reset(pRelation);
        }
        sqlite3_bind_text(pAttr, 1, Key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(pAttr, 2, i < iChildren / 2 ? "2" : "1", -1, SQLITE_STATIC);
        // After a failed line insert the quantity is not written, and the loop ends through its
        // bDone condition.
        bDone = bDone && sqlite3_step(pAttr) == SQLITE_DONE;
        sqlite3_reset(pAttr);
      }
    }
    sqlite3_finalize(pSelect);
    sqlite3_finalize(pAttr);
    sqlite3_finalize(pRelation);
    // After a failure the commit is left out, and closing the connection rolls the open
    // transaction back.
    bDone = bDone && sqlite3_exec(pDatabase, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(pDatabase);
    // The count shows that the select really read the seeded half, 500 lines of 1,000 children.
    if (!bDone || Lines != iChildren / 2) {
      state.SkipWithError("the plain SQLite writes failed");
      break;
    }
  }
}

// Maps the registered name to the reported one. The library appends a fixed iteration count, so
// "SyncToBom/1000" is reported as "SyncToBom/1000/iterations:20".
std::map<std::string, std::string> g_RunNames;

void Register(const std::string& iName, long iIterations, void (*iFunction)(benchmark::State&, long), long iChildren) {
  benchmark::RegisterBenchmark(iName.c_str(), iFunction, iChildren)
      ->Iterations(iIterations)
      ->Unit(benchmark::kMillisecond);
  g_RunNames[iName] = iName + "/iterations:" + std::to_string(iIterations);
}
std::string SizeName(const char* iWhat, long iChildren) { return std::string(iWhat) + "/" + std::to_string(iChildren); }

// -1 stands for a name that was not registered; the printing code shows a dash for a time that is
// not above zero.
double TimeOf(const KDNBenchTimesReporter& iReporter, const std::string& iName) {
  auto it = g_RunNames.find(iName);
  return it == g_RunNames.end() ? -1 : iReporter.Time(it->second);
}
void PrintRatio(double iTime, double iBase) {
  if (iTime > 0 && iBase > 0)
    std::printf(" %12.2f", iTime / iBase);
  else
    std::printf(" %12s", "-");
}

void PrintSummary(const KDNBenchTimesReporter& iReporter) {
  std::printf("\nsync to BOM of one assembly: half its children's BOM lines get a new quantity, half are added\n"
              "(baseline, same run, same store: plain SQLite selecting the part's lines and writing the same rows "
              "in one transaction)\n");
  std::printf("%-18s %12s %12s %12s\n", "", "peer, ms", "plain, ms", "peer / plain");
  for (long N : kChildren) {
    const double Peer = TimeOf(iReporter, SizeName("SyncToBom", N)), Plain = TimeOf(iReporter, SizeName("PlainSql", N));
    std::printf("%-18s", (std::to_string(N) + " children").c_str());
    for (double Time : {Peer, Plain}) {
      if (Time > 0)
        std::printf(" %12.1f", Time);
      else
        std::printf(" %12s", "-");
    }
    PrintRatio(Peer, Plain);
    std::printf("\n");
  }
  std::printf("growth t(%ld) / t(%ld), linear: %ld\n", kChildren[1], kChildren[0], kChildren[1] / kChildren[0]);
  // The first pair's type is written out because the list's element type is deduced from it; the
  // second is converted to that type.
  for (const auto& [Title, Kind] : {std::pair<const char*, const char*>{"peer", "SyncToBom"}, {"plain", "PlainSql"}}) {
    std::printf("%-18s", Title);
    PrintRatio(TimeOf(iReporter, SizeName(Kind, kChildren[1])), TimeOf(iReporter, SizeName(Kind, kChildren[0])));
    std::printf("\n");
  }
}

bool Fail(const char* iArgv0, const std::string& iWhat) {
  std::fprintf(stderr, "%s: %s\n", iArgv0, iWhat.c_str());
  return false;
}

bool SetUp(const char* iArgv0) {
  // The process id keeps programs running at the same time out of each other's folder, which
  // matters because main deletes it whole.
  g_Folder = KDNBenchTempRoot() + "/kdn-synctobom-bench-" + std::to_string(::getpid());
  g_Xmap = g_Folder + "/xmap";
  std::error_code Error;
  std::filesystem::create_directories(g_Xmap, Error);
  std::filesystem::permissions(g_Folder, std::filesystem::perms::owner_all, Error);
  if (Error) return Fail(iArgv0, "no folder " + g_Folder + ": " + Error.message());
  for (long N : kChildren) {
    Store& S = g_Stores[N];
    const std::string Size = std::to_string(N);
    S.Seeded = g_Folder + "/seeded-" + Size + ".db";
    S.Path = g_Folder + "/peer-" + Size + ".db";
    if (!WriteFile(g_Folder + "/fixture-" + Size + ".xml", Fixture(N))) return Fail(iArgv0, "no fixture");
    std::string Output;
    if (KDNPdmPeerAdmin({"KDNPdmPeer", "admin", S.Seeded, "seed", g_Folder + "/fixture-" + Size + ".xml",
                         g_Folder + "/KDNSchema.xml"},
                        Output) != 0)
      return Fail(iArgv0, "the store of " + Size + " children cannot be seeded: " + Output);
    S.Request = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request cadClient=\"CATIA\" customization=\"Std\" "
                "KdnConfigItemTimeStamp=\"\">\n<function name=\"getMethodResult\" information=\"-\" ><o>"
                "<a name=\"Method\">" + std::string(kMethod) + "</a><a name=\"MethodItemBody\">" + Mapping(N) +
                "</a></o></function></request>\n";
    // N - N / 2 is the half without a line and takes the extra child of an odd size: 1,001 would
    // give 501 created and 500 updated.
    S.Expected = "Part PA: " + std::to_string(N - N / 2) + " BOM lines created, 0 removed, " + std::to_string(N / 2) +
                 " updated.";
  }
  // The peer runs inside this process, so values inherited from the calling shell are removed
  // here, before the first run.
  for (const char* pcName : {"KDN_XMAP", "KDN_DEBUG", KDNPdmPeer::PeerFolderVariable}) unsetenv(pcName);
  return true;
}

}  // namespace

// The exit code reports the set-up alone; a benchmark skipped with an error shows in the output
// and leaves it at 0.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  KDNBenchKeepTheHeap();
  const bool bReady = SetUp(argv[0]);
  if (bReady) {
    for (long N : kChildren) {
      const long Iterations = N >= 10000 ? 5 : 20;
      Register(SizeName("PlainSql", N), Iterations, &BM_PlainSql, N);
      Register(SizeName("SyncToBom", N), Iterations, &BM_SyncToBom, N);
    }
    KDNBenchTimesReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    PrintSummary(Reporter);
  }
  std::error_code Ignored;
  // Also done after a failed set-up, which may leave the folder partly filled.
  std::filesystem::remove_all(g_Folder, Ignored);
  benchmark::Shutdown();
  return bReady ? 0 : 1;
}
