// Reading the PDM server's answer to a part-number fetch ("fetchPartnumber")
// of 1,000 and 20,000 proposals the way the type dialog reads it
// (KDNFetchNomenclatureCmd::ReadProposals: one pass over the function
// element's children, then the proposals by index), against a linear
// baseline: the same file parsed and every child of the function element
// visited once with its text read. Both include the parse. The answer is a
// file as the SOAP client writes it; each measurement is the fastest of
// five runs.
//
// Prints, per size, both times in ms and their ratio, then the growth
// t(20,000) / t(1,000) of both and the reading's growth over the baseline's
// (goal: at most 1.5).
//
// Then the renaming of instances after a new part number
// (KDNFetchPartnumberCmd::SetInstanceNameForNewPartNumber, what the fetch
// commands and the proposal dialogs do): N instances of one part under one
// father (N = 1,000 and 8,000), all renamed, against a linear baseline on
// the same product: every instance's name read and one new name set on each.
// Growth t(8,000) / t(1,000) of both, and the renaming's growth over the
// baseline's (goal: at most 1.5). "KDNFetchAnswerBenchmarks rename N" runs
// one renaming of N instances and its baseline alone, for the instruction
// counts of callgrind runs (--toggle-collect on
// KDNFetchPartnumberCmd::SetInstanceNameForNewPartNumber*, and on
// *FetchRenameLinear*), which tell the same without the noise of a shared
// machine.

#include <libxml/parser.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CATError.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDocRoots.h"
#include "CATIProduct.h"
#include "KDNFetchPartnumberCmd.h"
#include "KDNBenchProgramSupport.h"
#include "KDNBenchSupport.h"
#include "KDNErrorUtil.h"
#include "KDNFetchNomenclatureCmd.h"
#include "KDNXmlUtil.h"

namespace {

const int kFetchRuns = 5;

// An answer of n proposals with all six elements each.
std::string FetchAnswerText(long n) {
  std::string Body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"fetchPartnumber\"><Count>" +
                     std::to_string(n) + "</Count>";
  for (long i = 0; i < n; i++) {
    const std::string k = std::to_string(i);
    Body += "<Partnumber_" + k + ">PN-" + k + "</Partnumber_" + k + "><Class_" + k + ">Component</Class_" + k +
            "><Description_" + k + ">Proposal " + k + "</Description_" + k + "><Nomenclature_" + k + ">Part " + k +
            "</Nomenclature_" + k + "><Info_" + k + ">Next number " + k + "</Info_" + k +
            "><UseNomenclatureForInstanceName_" + k + ">false</UseNomenclatureForInstanceName_" + k + ">";
  }
  return Body + "</function></response>\n";
}

CATIDOMDocument_var FetchParse(const std::string& iPath) {
  CATIDOMDocument_var spDocument;
  const HRESULT hr = KDNXmlUtil::GetDomDocument(iPath.c_str(), &spDocument);
  KDNErrorUtil::ForgetError(hr);
  return spDocument;
}

// The baseline: the parse and one visit of every child with its text.
long FetchBaseline(const std::string& iPath) {
  CATIDOMDocument_var spDocument = FetchParse(iPath);
  CATIDOMElement_var spFunction;
  if (!spDocument || FAILED(KDNXmlUtil::GetSingleFunctionXmlNode(spDocument, &spFunction)) || !spFunction) return -1;
  long Children = 0;
  CATIDOMNode_var spNode;
  spFunction->GetFirstChild(spNode);
  while (!!spNode) {
    CATUnicodeString usText;
    if (SUCCEEDED(KDNXmlUtil::GetCharData(spNode, &usText, TRUE))) Children += usText.GetLengthInChar() > 0 ? 1 : 0;
    CATIDOMNode_var spNext;
    spNode->GetNextSibling(spNext);
    spNode = spNext;
  }
  return Children;
}

// The parse alone (the DOM of the platform's XML parser).
long FetchParseOnly(const std::string& iPath) { return !!FetchParse(iPath) ? 1 : -1; }

// The raw parse of libxml2 and one walk over the function element's
// children: linear in the size of the answer.
long FetchRawBaseline(const std::string& iPath) {
  xmlDoc* pDocument = xmlReadFile(iPath.c_str(), nullptr, XML_PARSE_NONET);
  if (!pDocument) return -1;
  long Children = 0;
  xmlNode* pRoot = xmlDocGetRootElement(pDocument);
  for (xmlNode* pFunction = pRoot ? pRoot->children : nullptr; pFunction; pFunction = pFunction->next) {
    if (pFunction->type != XML_ELEMENT_NODE) continue;
    for (xmlNode* pChild = pFunction->children; pChild; pChild = pChild->next)
      if (pChild->type == XML_ELEMENT_NODE && pChild->children && pChild->children->content) Children++;
  }
  xmlFreeDoc(pDocument);
  return Children;
}

// The type dialog's reading; the number of proposals read.
long FetchRead(const std::string& iPath) {
  CATIDOMDocument_var spDocument = FetchParse(iPath);
  KDNFetchNomenclatureCmd::Proposals Found;
  const HRESULT hr = KDNFetchNomenclatureCmd::ReadProposals(spDocument, &Found);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) ? Found.Partnumbers.Size() : -1;
}

template <typename F>
double FetchFastestMs(F&& iWork, long iExpected, bool* pbOk) {
  std::vector<double> Times;
  for (int r = 0; r < kFetchRuns; r++) {
    const auto Start = std::chrono::steady_clock::now();
    const long Got = iWork();
    Times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count());
    if (Got != iExpected) *pbOk = false;
  }
  return KDNBenchFastest(Times);
}

// A new assembly holding n instances of one part "P-1" (named "Part P-1 #1"
// to "Part P-1 #n"), the part then numbered "Q-1": what a fetch leaves
// before it renames the instances (to "Part Q-1 #1" ...). The assembly's
// root, and one of the instances.
struct FetchAssembly {
  CATDocument* pDocument = nullptr;
  CATIProduct_var spRoot, spInstance;
};

FetchAssembly FetchNewAssembly(long n) {
  FetchAssembly A;
  if (FAILED(CATDocumentServices::New("Product", A.pDocument)) || !A.pDocument) return A;
  CATIDocRoots_var spRoots(A.pDocument);
  CATListValCATBaseUnknown_var* pRoots = !!spRoots ? spRoots->GiveDocRoots() : nullptr;
  if (pRoots && pRoots->Size() > 0) A.spRoot = (*pRoots)[1];
  delete pRoots;
  if (!A.spRoot) return A;
  A.spRoot->SetPartNumber("ASM");
  // Each instance named at once, so that the stand-in's own naming of the
  // next one finds a free name at its first try.
  A.spInstance = A.spRoot->AddProduct(CATUnicodeString("P-1"));
  if (!!A.spInstance) A.spInstance->SetPrdInstanceName("Part P-1 #1");
  const CATIProduct_var spReference = !!A.spInstance ? A.spInstance->GetReferenceProduct() : CATIProduct_var();
  for (long i = 2; i <= n && !!spReference; i++) {
    const CATIProduct_var spAdded = A.spRoot->AddProduct(spReference);
    if (!!spAdded) spAdded->SetPrdInstanceName(CATUnicodeString(("Part P-1 #" + std::to_string(i)).c_str()));
  }
  if (!!spReference) spReference->SetPartNumber("Q-1");
  return A;
}

void FetchDrop(FetchAssembly& A) {
  A.spRoot = A.spInstance = NULL_var;
  if (!A.pDocument) return;
  HRESULT hr = CATDocumentServices::Remove(*A.pDocument);
  KDNErrorUtil::ForgetError(hr);
  A.pDocument = nullptr;
}

// The names of the root's instances that begin with the text.
long FetchNamesStartingWith(const CATIProduct_var& spRoot, const std::string& iStart) {
  long Count = 0;
  CATListValCATBaseUnknown_var* pChildren = spRoot->GetChildren();
  for (int c = 1; pChildren && c <= pChildren->Size(); c++) {
    const CATIProduct_var spChild((*pChildren)[c]);
    CATUnicodeString usName;
    if (!!spChild && SUCCEEDED(spChild->GetPrdInstanceName(usName)) &&
        usName.ConvertToStdString().rfind(iStart, 0) == 0)
      Count++;
  }
  delete pChildren;
  CATError::CATCleanLastError();
  return Count;
}

// The measured time of one renaming (the assembly made before the clock
// starts); the instances renamed.
long FetchRename(long n, double* pMs) {
  FetchAssembly A = FetchNewAssembly(n);
  if (!A.spRoot || !A.spInstance) return -1;
  const auto Start = std::chrono::steady_clock::now();
  const HRESULT hr = KDNFetchPartnumberCmd::SetInstanceNameForNewPartNumber(A.spInstance, "P-1", "", "Q-1", "");
  *pMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
  KDNErrorUtil::ForgetError(hr);
  const long Renamed = SUCCEEDED(hr) ? FetchNamesStartingWith(A.spRoot, "Part Q-1 #") : -1;
  FetchDrop(A);
  return Renamed;
}

// The baseline's work: every name read, one new name set.
// Kept out of line, so that an instruction count can be collected for it.
__attribute__((noinline)) void FetchRenameLinear(const CATIProduct_var& spRoot) {
  CATListValCATBaseUnknown_var* pChildren = spRoot->GetChildren();
  for (int c = 1; pChildren && c <= pChildren->Size(); c++) {
    const CATIProduct_var spChild((*pChildren)[c]);
    CATUnicodeString usName;
    if (!spChild || FAILED(spChild->GetPrdInstanceName(usName))) continue;
    spChild->SetPrdInstanceName(CATUnicodeString("Q-1.") + CATUnicodeString(std::to_string(c).c_str()));
  }
  delete pChildren;
}

// The baseline on the same assembly.
long FetchRenameBaseline(long n, double* pMs) {
  FetchAssembly A = FetchNewAssembly(n);
  if (!A.spRoot) return -1;
  const auto Start = std::chrono::steady_clock::now();
  FetchRenameLinear(A.spRoot);
  *pMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
  CATError::CATCleanLastError();
  const long Renamed = FetchNamesStartingWith(A.spRoot, "Q-1.");
  FetchDrop(A);
  return Renamed;
}

template <typename F>
double FetchFastestRename(F&& iWork, long iExpected, bool* pbOk) {
  std::vector<double> Times;
  for (int r = 0; r < kFetchRuns; r++) {
    double Ms = 0;
    if (iWork(&Ms) != iExpected) *pbOk = false;
    Times.push_back(Ms);
  }
  return KDNBenchFastest(Times);
}

}  // namespace

int main(int argc, char** argv) {
  KDNBenchKeepTheHeap();
  // "rename N": one renaming of N instances and its baseline alone, once
  // each (for an instruction count, e.g. under callgrind with
  // --toggle-collect on SetInstanceNameForNewPartNumber and on
  // FetchRenameLinear, one run each).
  if (argc == 3 && std::string(argv[1]) == "rename") {
    const long n = std::atol(argv[2]);
    double Ms = 0;
    const long Base = FetchRenameBaseline(n, &Ms);
    const long Renamed = FetchRename(n, &Ms);
    std::printf("renamed %ld of %ld instances (baseline %ld)\n", Renamed, n, Base);
    return Renamed == n && Base == n ? 0 : 1;
  }
  const std::string Folder = KDNBenchTempRoot() + "/kdn-fetch-bench-" + std::to_string(::getpid());
  std::filesystem::create_directories(Folder);
  const long Sizes[] = {1000, 20000};
  struct Times {
    double raw = 0, parse = 0, visit = 0, read = 0;
  };
  std::map<long, Times> Ms;
  for (const long n : Sizes) {
    const std::string Path = Folder + "/KDNFetchPartnumberResponse-" + std::to_string(n) + ".xml";
    std::ofstream(Path) << FetchAnswerText(n);
    bool bOk = true;
    Times& T = Ms[n];
    // Six children per proposal and the count, each with a text.
    T.raw = FetchFastestMs([&] { return FetchRawBaseline(Path); }, 6 * n + 1, &bOk);
    T.parse = FetchFastestMs([&] { return FetchParseOnly(Path); }, 1, &bOk);
    T.visit = FetchFastestMs([&] { return FetchBaseline(Path); }, 6 * n + 1, &bOk);
    T.read = FetchFastestMs([&] { return FetchRead(Path); }, n, &bOk);
    if (!bOk) {
      std::fprintf(stderr, "KDNFetchAnswerBenchmarks: the answer of %ld proposals was not read whole\n", n);
      return 1;
    }
  }
  std::printf("\nreading a part-number fetch answer (ms; fastest of %d runs)\n", kFetchRuns);
  std::printf("  raw: libxml2's parse and one walk over the answer's elements (the linear baseline)\n");
  std::printf("  parse: the platform parser's document; visit: parse and one visit of every element through it\n");
  std::printf("%-10s %10s %10s %10s %10s %10s %10s %14s\n", "proposals", "raw", "parse", "visit", "reading",
              "read/raw", "read/visit", "read us/prop");
  for (const auto& Entry : Ms) {
    const Times& T = Entry.second;
    std::printf("%-10ld %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f %14.2f\n", Entry.first, T.raw, T.parse, T.visit,
                T.read, KDNBenchRatio(T.read, T.raw), KDNBenchRatio(T.read, T.visit), 1000.0 * T.read / Entry.first);
  }
  const Times& Small = Ms.begin()->second;
  const Times& Large = Ms.rbegin()->second;
  const double RawGrowth = KDNBenchRatio(Large.raw, Small.raw);
  const double VisitGrowth = KDNBenchRatio(Large.visit, Small.visit);
  const double ReadGrowth = KDNBenchRatio(Large.read, Small.read);
  // What the reading adds to the parse, against the linear baseline.
  const double OwnGrowth = KDNBenchRatio(Large.read - Large.parse, Small.read - Small.parse);
  std::printf("\nfetch answer reading: growth %.1f, linear baseline %.1f, growth/baseline growth %.2f (goal: at most 1.5)\n",
              ReadGrowth, RawGrowth, KDNBenchRatio(ReadGrowth, RawGrowth));
  std::printf("  beside the platform's parse: reading less parse growth %.1f, %.2f of the linear baseline's\n",
              OwnGrowth, KDNBenchRatio(OwnGrowth, RawGrowth));
  std::printf("  against the visit through the platform parser: growth %.1f, growth/visit growth %.2f\n", VisitGrowth,
              KDNBenchRatio(ReadGrowth, VisitGrowth));
  std::error_code Ignored;
  std::filesystem::remove_all(Folder, Ignored);

  // The renaming of many instances of one part under one father.
  const long RenameSizes[] = {1000, 8000};
  std::map<long, std::pair<double, double>> RenameMs;
  for (const long n : RenameSizes) {
    bool bOk = true;
    const double Base = FetchFastestRename([&](double* pMs) { return FetchRenameBaseline(n, pMs); }, n, &bOk);
    const double Rename = FetchFastestRename([&](double* pMs) { return FetchRename(n, pMs); }, n, &bOk);
    if (!bOk) {
      std::fprintf(stderr, "KDNFetchAnswerBenchmarks: not every one of %ld instances was renamed\n", n);
      return 1;
    }
    RenameMs[n] = {Base, Rename};
  }
  std::printf("\nrenaming the instances of one part under one father after a new part number (ms; fastest of %d runs)\n",
              kFetchRuns);
  std::printf("  baseline: every name read and one new name set on each (linear)\n");
  std::printf("%-10s %10s %10s %10s\n", "instances", "baseline", "renaming", "ren/base");
  for (const auto& Entry : RenameMs)
    std::printf("%-10ld %10.2f %10.2f %10.2f\n", Entry.first, Entry.second.first, Entry.second.second,
                KDNBenchRatio(Entry.second.second, Entry.second.first));
  const double BaseGrowth = KDNBenchRatio(RenameMs.rbegin()->second.first, RenameMs.begin()->second.first);
  const double RenameGrowth = KDNBenchRatio(RenameMs.rbegin()->second.second, RenameMs.begin()->second.second);
  std::printf("\ninstance renaming: growth %.1f, linear baseline %.1f, growth/baseline growth %.2f (goal: at most 1.5)\n",
              RenameGrowth, BaseGrowth, KDNBenchRatio(RenameGrowth, BaseGrowth));
  std::fflush(stdout);
  return 0;
}
