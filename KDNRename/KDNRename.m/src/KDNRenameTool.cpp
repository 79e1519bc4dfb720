// The rename tool's run: command line, mapping files, the batch session, the
// renaming of the structure and the drawings, and its log and message file.

#include "KDNRenameTool.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "CATApplication.h"
#include "CATDocument.h"
#include "CATDirectory.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATIAProduct.h"
#include "CATIDocId.h"
#include "CATIDocRoots.h"
#include "CATIEditor.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMakePath.h"
#include "CATPathUtil.h"
#include "CATSessionServices.h"
#include "CATUnicodeString.h"
#include "KDNBookkeepingNames.h"
#include "KDNDebugUtil.h"
#include "KDNMethodProfiler.h"
#include "KDNRenameStage.h"
#include "KDNStringUtil.h"

extern char** environ;

namespace KDNRename {

namespace {

const char* const kSessionName = "KDNCheckStructuresSession";

// ---------------------------------------------------------------------------
// Process-wide state of the run.

int g_DebugLevel = 0;
std::ofstream g_Log;
std::ofstream g_Message;
// The run's private folder, where the log and the message file are written
// until the run ends; then they go to these paths.
RenameStage* g_pStage = nullptr;
std::string g_LogPath;
std::string g_MessagePath;

void LogLine(const std::string& iText) {
  if (g_Log.is_open()) g_Log << iText << '\n';
}

void MessageLine(const std::string& iText) {
  if (iText.empty() || !g_Message.is_open()) return;
  g_Message << iText << '\n';
}

// A line for the user: into the log and the message file.
void Report(const std::string& iText) {
  LogLine(iText);
  MessageLine(iText);
}

void DebugLine(int iLine, const std::string& iText) {
  if (g_DebugLevel == 1) LogLine("  KDNDBX (" + std::to_string(iLine) + "): " + iText);
}

std::string BuildStamp() { return std::string(__DATE__) + " " + __TIME__; }

std::string ComputerName() {
  char acName[256] = {0};
  if (::gethostname(acName, sizeof(acName) - 1) != 0) return std::string();
  return acName;
}

std::string JoinPath(const std::string& iFolder, const std::string& iName) {
  if (iFolder.empty()) return iName;
  if (iFolder.back() == CATPathSeparator) return iFolder + iName;
  return iFolder + CATPathSeparatorString + iName;
}

std::string FolderOf(const std::string& iPath) {
  size_t pos = iPath.rfind(CATPathSeparator);
  if (pos == std::string::npos) return std::string();
  return pos == 0 ? std::string(CATPathSeparatorString) : iPath.substr(0, pos);
}

std::string NameOf(const std::string& iPath) {
  size_t pos = iPath.rfind(CATPathSeparator);
  return pos == std::string::npos ? iPath : iPath.substr(pos + 1);
}

// The real (absolute, resolved) path of an existing folder; empty when it
// cannot be resolved.
std::string RealFolder(const std::string& iFolder) {
  char* pcReal = ::realpath(iFolder.c_str(), nullptr);
  if (!pcReal) return std::string();
  std::string real(pcReal);
  std::free(pcReal);
  return real;
}

std::string Lower(std::string iText) {
  for (char& c : iText)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return iText;
}

// Without the blanks before and after it (other white space is kept: the
// dialog keeps it too, and names the file with "_" in its place).
std::string Trim(const std::string& iText) {
  size_t first = iText.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  size_t last = iText.find_last_not_of(' ');
  return iText.substr(first, last - first + 1);
}

// ---------------------------------------------------------------------------
// Batch trace: one record per function call (see the header of the log).

// The method timing of level 2: the tool's own profiler, reporting into the
// log when the last open record (the one of main) closes.
KDNMethodProfiler& BatchProfiler() {
  static KDNMethodProfiler* s_pProfiler = nullptr;
  if (!s_pProfiler) {
    KDNMethodProfiler::Form form;
    form.sortVariable = "KDNBATCH_PERFORMANCE_SORT";
    form.stream = &g_Log;
    form.batchTable = true;
    s_pProfiler = new KDNMethodProfiler(form);
  }
  return *s_pProfiler;
}

class CommandLineOptions;

class BatchTrace {
 public:
  BatchTrace(const char* iName, int iLine) : m_Name(iName), m_Line(iLine) {
    if (g_DebugLevel == 2) BatchProfiler().Open((m_Name + std::to_string(m_Line)).c_str());
    else if (g_DebugLevel != 0) LogLine(" KDNBatch: " + Key() + " start");
  }
  ~BatchTrace() {
    if (g_DebugLevel == 2) BatchProfiler().Close((m_Name + std::to_string(m_Line)).c_str());
    else if (g_DebugLevel != 0) LogLine(" KDNBatch: " + Key() + (m_Failed ? " end  " : " end OK"));
    if (m_Main) EndMain();
  }
  BatchTrace(const BatchTrace&) = delete;
  BatchTrace& operator=(const BatchTrace&) = delete;

  void SetFailed(int iLine) {
    if (g_DebugLevel == 1) LogLine("KDNDBX Function: " + m_Name + " (" + std::to_string(iLine) + ")");
    m_Failed = true;
  }
  // Only the record of main: the options echoed into the log at level 1.
  void SetMainOptions(const CommandLineOptions& iOptions);

 private:
  std::string Key() const { return m_Name + "(" + std::to_string(m_Line) + ")"; }
  void EndMain();

  std::string m_Name;
  int m_Line;
  bool m_Failed = false;
  bool m_Main = false;
};

// Names of the environment the dump after a failed run shows, and the parts of
// a name whose value it masks: the log stays in the exchange folder, so
// secrets of the process environment never reach it.
bool DumpedVariable(const std::string& iName) {
  return iName.rfind("KDN", 0) == 0 || iName.rfind("CAT", 0) == 0;
}

bool MaskedVariable(const std::string& iName) {
  std::string upper = iName;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const char* pcPart : {"PASS", "TOKEN", "SECRET", "KEY"})
    if (upper.find(pcPart) != std::string::npos) return true;
  return false;
}

void BatchTrace::EndMain() {
  if (m_Failed && g_Log.is_open()) {
    const std::string hashes(88, '#');
    g_Log << '\n' << "Environment used for Batch" << '\n' << hashes << '\n';
    for (char** ppcEntry = environ; ppcEntry && *ppcEntry; ++ppcEntry) {
      std::string entry(*ppcEntry);
      size_t eq = entry.find('=');
      std::string name = eq == std::string::npos ? entry : entry.substr(0, eq);
      if (!DumpedVariable(name)) continue;
      g_Log << name << '=' << (MaskedVariable(name) ? std::string("***") : entry.substr(eq + 1)) << '\n';
    }
    g_Log << hashes << '\n' << '\n';
  }
  // Both files appear whole under their names (the log also when it could
  // not be written to the end), the message file last, once the documents
  // put in place are the run's for good; what is left in the private folder
  // goes with it.
  if (g_pStage) g_pStage->Finish();
  if (g_Log.is_open()) {
    g_Log.close();
    if (g_pStage) g_pStage->Publish(LogName, g_LogPath);
  }
  if (g_Message.is_open()) {
    g_Message.close();
    if (!g_Message.fail() && g_pStage) g_pStage->Publish(MessageName, g_MessagePath);
  }
}

// ---------------------------------------------------------------------------
// Command line.

class CommandLineOptions {
 public:
  virtual ~CommandLineOptions() = default;

  bool valid = true;
  bool help = false;
  int debugLevel = 0;
  std::string fullCommandLine;
  std::string workDir;
  std::string mappingFile;
  std::string drawingFile;
  std::string invalidArgument;

  void Parse(int iArgc, const char* const* iArgv) {
    for (int i = 0; i < iArgc; ++i) fullCommandLine += std::string(" ") + (iArgv[i] ? iArgv[i] : "");
    for (int i = 1; i < iArgc; ++i) {
      std::string arg = iArgv[i] ? iArgv[i] : "";
      if (arg == "-h") {
        help = true;
        continue;
      }
      std::string* pValue = nullptr;
      bool isLevel = false;
      if (arg == "-d") isLevel = true;
      else if (arg == "-workdir") pValue = &workDir;
      else if (arg == "-mapping") pValue = &mappingFile;
      else if (arg == "-drawings") pValue = &drawingFile;
      else {
        invalidArgument = arg;
        valid = false;
        return;
      }
      if (i + 1 >= iArgc) {
        invalidArgument = arg + " <empty> ";
        valid = false;
        return;
      }
      std::string value = iArgv[++i] ? iArgv[i] : "";
      if (isLevel) debugLevel = static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
      else *pValue = value;
    }
    if (!help && workDir.empty()) valid = false;
  }

  // The option echo (standard output for invalid arguments, the log at level 1).
  std::string Echo() const {
    std::ostringstream out;
    out << '\n'
        << "  KDNRename Build date: " << BuildStamp() << '\n'
        << "      Computer:                " << ComputerName() << '\n'
        << " Used (default) Command line Options:" << '\n'
        << "     -h              " << (help ? "TRUE" : "FALSE") << '\n'
        << "     -workdir        " << workDir << '\n'
        << "     -d              " << debugLevel << '\n'
        << "     -mapping        " << mappingFile << '\n'
        << "     -drawings       " << drawingFile << '\n'
        << '\n';
    if (!valid)
      out << '\n'
          << "  Invalid Argument: " << invalidArgument << '\n'
          << "  Full command line:    " << fullCommandLine << '\n'
          << '\n';
    return out.str();
  }
};

void BatchTrace::SetMainOptions(const CommandLineOptions& iOptions) {
  m_Main = true;
  if (g_DebugLevel == 1) {
    if (g_Log.is_open()) g_Log << iOptions.Echo();
    LogLine("");
  }
}

void PrintUsage(std::ostream& ioOut, const char* iProgram) {
  static const char* const kLines[] = {
      "     [-h]                                 print this Usage",
      "     -workdir <path>                      Working directory. The logfile KDNRename.log in generated here",
      "     [-d <debug level>]                   0 ... no debug (default)",
      "                                          1 ... debug",
      "                                          2 ... performance debug",
      "    [-mapping <full_path>]                Full path to mapping file that holds mapping between old "
      "Partnumbers and new Partnumbers.",
      "                                          Format:",
      "                                          <Full Path of root CATProduct> ",
      "                                          old partnumber 1 ; new partnumber 1",
      "                                          old partnumber 2 ; new partnumber 2",
      "    [-drawings <full_path>]               Full path to file that holds mapping between old and new "
      "CATDrawing files.",
      "                                          If not set, do not handle CATDrawings. Format:",
      "                                          <empty line> ",
      "                                          full_path to old CATDrawing 1 ; full_path to new CATDrawing 1 ",
      "                                          full_path to old CATDrawing 2 ; full_path to new CATDrawing 2 ",
  };
  ioOut << '\n' << "  KDNRename Build date: " << BuildStamp() << '\n' << '\n';
  ioOut << "  Usage: " << (iProgram ? iProgram : "") << '\n';
  for (const char* pcLine : kLines) ioOut << pcLine << '\n';
  ioOut << '\n';
}

// ---------------------------------------------------------------------------
// Mapping files.

bool FileExist(const std::string& iPath) {
  struct stat info;
  return ::stat(iPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Reads up to the line feed (at most iMax bytes kept), then skips white space.
// Returns false at end of file before any character.
bool ReadRawLine(std::FILE* iFile, size_t iMax, std::string& oLine, bool& oTooLong) {
  oLine.clear();
  oTooLong = false;
  int c = std::fgetc(iFile);
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    if (oLine.size() + 1 < iMax) oLine.push_back(static_cast<char>(c));
    else oTooLong = true;
    c = std::fgetc(iFile);
  }
  while ((c = std::fgetc(iFile)) != EOF && (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v')) {
  }
  if (c != EOF) std::ungetc(c, iFile);
  return true;
}

// 0: a pair read; 1: end of file; -1: a read or format failure.
int readLine(std::FILE* iFile, std::string* oOld, std::string* oNew) {
  BatchTrace trace("readLine", __LINE__);
  if (!iFile || !oOld || !oNew) {
    trace.SetFailed(__LINE__);
    return -1;
  }
  std::string line;
  bool tooLong = false;
  if (!ReadRawLine(iFile, 16384, line, tooLong)) return 1;
  if (line.empty() || tooLong) {
    trace.SetFailed(__LINE__);
    return -1;
  }
  std::vector<std::string> fields = StringToList(line, ';');
  if (fields.size() != 2) {
    LogLine("invalide File Format. Line: " + line);
    trace.SetFailed(__LINE__);
    return -1;
  }
  *oOld = Trim(fields[0]);
  std::string value = fields[1];
  while (!value.empty() && value.back() == '\r') value.pop_back();
  *oNew = Trim(value);
  return 0;
}

bool readMappingFile(const std::string& iPath, std::vector<std::string>* oOld, std::vector<std::string>* oNew,
                     std::string* oRoot) {
  BatchTrace trace("readMappingFile", __LINE__);
  if (!oOld || !oNew) {
    trace.SetFailed(__LINE__);
    return false;
  }
  DebugLine(__LINE__, "reading " + iPath);
  if (!FileExist(iPath)) {
    LogLine("mapping file: " + iPath + " does not exist");
    trace.SetFailed(__LINE__);
    return false;
  }
  std::FILE* pFile = std::fopen(iPath.c_str(), "rb");
  if (!pFile) {
    LogLine("unable to open mapping file: " + iPath);
    trace.SetFailed(__LINE__);
    return false;
  }
  std::string first;
  bool tooLong = false;
  // The first line is taken as it stands (a carriage return stays in it).
  // An empty first line ends the file there: nothing after it is a pair, and
  // when anything but white space follows it, the file is refused rather
  // than those lines left out unseen.
  const int c = std::fgetc(pFile);
  const bool emptyFirst = (c == '\n');
  if (c != EOF && !emptyFirst) std::ungetc(c, pFile);
  if (!emptyFirst) ReadRawLine(pFile, 2048, first, tooLong);
  if (oRoot) *oRoot = first;
  // A line that is no pair fails the reading: the pairs after it would be
  // left out unseen, and their products not renamed.
  bool ok = true;
  if (emptyFirst) {
    int next = std::fgetc(pFile);
    while (next == ' ' || next == '\t' || next == '\r' || next == '\n' || next == '\f' || next == '\v')
      next = std::fgetc(pFile);
    if (next != EOF) ok = false;
  }
  for (; ok;) {
    std::string oldValue, newValue;
    const int result = readLine(pFile, &oldValue, &newValue);
    if (result == 1) break;
    if (result != 0 || oldValue.empty() || newValue.empty()) {
      if (result == 0) LogLine("invalide File Format. Line: " + oldValue + ";" + newValue);
      ok = false;
      break;
    }
    oOld->push_back(oldValue);
    oNew->push_back(newValue);
  }
  std::fclose(pFile);
  if (!ok) trace.SetFailed(__LINE__);
  return ok;
}

// ---------------------------------------------------------------------------
// Documents and products.

struct Util {
  static std::string StorageName(CATDocument* iDocument) {
    return iDocument ? iDocument->StorageName().ConvertToStdString() : std::string();
  }

  static CATDocument* DocumentOf(const CATBaseUnknown_var& iObject) {
    CATILinkableObject_var spLinkable(iObject);
    return !!spLinkable ? spLinkable->GetDocument() : nullptr;
  }

  static std::string GetExtension(const std::string& iPath) {
    size_t pos = iPath.rfind('.');
    return pos == std::string::npos ? std::string() : iPath.substr(pos + 1);
  }

  static bool IsEmbeddedComponentNode(const CATIProduct_var& iProduct) {
    BatchTrace trace("Util::IsEmbeddedComponentNode", __LINE__);
    if (!iProduct) {
      trace.SetFailed(__LINE__);
      return false;
    }
    CATIProduct_var spFather = iProduct->GetFatherProduct();
    if (!spFather) return false;
    CATIProduct_var spRef = iProduct->GetReferenceProduct();
    if (!spRef || !CATILinkableObject_var(spRef)) return false;
    CATDocument* pDocument = DocumentOf(spRef);
    if (!pDocument) {
      trace.SetFailed(__LINE__);
      return false;
    }
    CATIProduct_var spFatherRef = spFather->GetReferenceProduct();
    CATDocument* pFatherDocument = !!spFatherRef ? DocumentOf(spFatherRef) : nullptr;
    if (!pFatherDocument) {
      trace.SetFailed(__LINE__);
      return false;
    }
    return pDocument->StorageName() == pFatherDocument->StorageName();
  }

  static HRESULT GetDocForProduct(const CATIProduct_var& iProduct, CATDocument*& oDocument,
                                  std::string* oStorageName) {
    BatchTrace trace("Util::GetDocForProduct", __LINE__);
    oDocument = nullptr;
    if (!iProduct) {
      LogLine("spProduct Pointer is NULL");
      trace.SetFailed(__LINE__);
      return E_FAIL;
    }
    CATILinkableObject_var spRep;
    HRESULT hr = E_FAIL;
    try {
      hr = iProduct->GetShapeRep(spRep, "Default", MfDefault3DRep, TRUE, TRUE);
      if (FAILED(hr)) hr = iProduct->GetShapeRep(spRep, "Default", MfDefault3DRep, TRUE, TRUE);
    } catch (...) {
      hr = S_OK;
      spRep = CATILinkableObject_var();
    }
    CATIProduct_var spRef = iProduct->GetReferenceProduct();
    if (SUCCEEDED(hr)) {
      CATDocument* pRefDocument = !!spRef ? DocumentOf(spRef) : nullptr;
      CATIDocId* pDocId = nullptr;
      if (pRefDocument && SUCCEEDED(pRefDocument->GetDocId(&pDocId)) && pDocId) {
        CATUnicodeString type;
        if (SUCCEEDED(pDocId->GetType(type)) && type != "CATProduct") spRep = CATILinkableObject_var(spRef);
        pDocId->Release();
      }
      if (!!spRep) oDocument = spRep->GetDocument();
    }
    if (!oDocument && !!spRef) oDocument = DocumentOf(spRef);
    if (!oDocument) {
      trace.SetFailed(__LINE__);
      return E_FAIL;
    }
    if (oStorageName) *oStorageName = StorageName(oDocument);
    return S_OK;
  }

  // The root product of a document: the first of its roots.
  static HRESULT GetProductFromDocument(CATDocument* iDocument, CATIProduct_var& oRoot) {
    BatchTrace trace("Util::GetProductFromDocument", __LINE__);
    oRoot = CATIProduct_var();
    if (!iDocument) {
      LogLine("The Document Pointer is NULL");
      trace.SetFailed(__LINE__);
      return E_FAIL;
    }
    CATIEditor_var spEditor(iDocument);
    if (!spEditor) {
      LogLine("Editor Pointer is NULL");
      trace.SetFailed(__LINE__);
      return E_FAIL;
    }
    CATIDocRoots_var spRoots(iDocument);
    if (!spRoots) {
      LogLine("DocRootsOnDoc Pointer is NULL");
      trace.SetFailed(__LINE__);
      return E_FAIL;
    }
    CATListValCATBaseUnknown_var* pRoots = spRoots->GiveDocRoots();
    if (!pRoots) {
      LogLine("RootProducts Pointer is NULL");
      trace.SetFailed(__LINE__);
      return E_FAIL;
    }
    HRESULT hr = S_OK;
    if (pRoots->Size() < 1) {
      LogLine("Failed to get the Root Product");
      hr = E_FAIL;
    } else {
      oRoot = (*pRoots)[1];
      if (!oRoot) {
        LogLine("RootProduct Pointer is NULL_var");
        hr = E_FAIL;
      }
    }
    delete pRoots;
    if (FAILED(hr)) trace.SetFailed(__LINE__);
    return hr;
  }
};

std::vector<CATIProduct_var> ChildrenOf(const CATIProduct_var& iProduct) {
  std::vector<CATIProduct_var> children;
  CATListValCATBaseUnknown_var* pChildren = iProduct->GetChildren("CATIProduct");
  for (int i = 1; pChildren && i <= pChildren->Size(); ++i) {
    CATIProduct_var spChild((*pChildren)[i]);
    if (!!spChild) children.push_back(spChild);
  }
  delete pChildren;
  return children;
}

// ---------------------------------------------------------------------------
// The renaming of a structure. It is planned first (what is renamed, which
// document is saved under which name), checked as a whole, and only then
// carried out, so that a refused plan changes nothing.

struct Mapping {
  std::vector<std::string> oldNumbers;
  std::vector<std::string> newNumbers;
  std::unordered_map<std::string, size_t> byOld;  // first pair wins
  void Index() {
    for (size_t i = 0; i < oldNumbers.size(); ++i) byOld.emplace(oldNumbers[i], i);
  }
};

struct RenameStep {
  CATIProduct_var product;
  std::string oldNumber;
  std::string newNumber;
  CATDocument* document = nullptr;
  std::string storageName;
  std::string newPath;
};

// What a document put into the run's folder is: a renamed product's document
// (its old part number) or a drawing, from where to where.
struct Placement {
  bool drawing = false;
  std::string source;
  std::string target;
  std::string oldNumber;
};

struct RenamePlan {
  std::vector<RenameStep> steps;            // children before their fathers
  std::unordered_set<std::string> planned;  // the references renamed by a step (ReferenceKey)
};

// A product's reference: the document that holds it and its part number. Two
// documents that carry one part number are two references, each renamed on
// its own; the instances of one reference are one.
std::string ReferenceKey(const CATIProduct_var& iProduct) {
  CATIProduct_var spRef = iProduct->GetReferenceProduct();
  CATDocument* pDocument = !!spRef ? Util::DocumentOf(spRef) : nullptr;
  return (pDocument ? Util::StorageName(pDocument) : std::string()) + "\t" +
         iProduct->GetPartNumber().ConvertToStdString();
}

// Every reference of the structure, once, with its part number, in walk
// order.
void CollectReferences(const CATIProduct_var& iProduct, std::vector<std::pair<std::string, std::string>>& ioFound,
                       std::unordered_set<std::string>& ioVisited) {
  if (!iProduct) return;
  const std::string key = ReferenceKey(iProduct);
  if (!ioVisited.insert(key).second) return;
  ioFound.emplace_back(key, iProduct->GetPartNumber().ConvertToStdString());
  for (const CATIProduct_var& spChild : ChildrenOf(iProduct)) CollectReferences(spChild, ioFound, ioVisited);
}

HRESULT planStructure(const CATIProduct_var& iProduct, const Mapping& iMapping, const std::string& iWorkDir,
                      RenamePlan& ioPlan) {
  BatchTrace trace("renameStructure", __LINE__);
  KDN_DEBUG_SCOPE("renameStructure");
  if (!iProduct) {
    trace.SetFailed(__LINE__);
    return E_FAIL;
  }
  if (Util::IsEmbeddedComponentNode(iProduct)) {
    for (const CATIProduct_var& spChild : ChildrenOf(iProduct))
      if (FAILED(planStructure(spChild, iMapping, iWorkDir, ioPlan))) {
        trace.SetFailed(__LINE__);
        return E_FAIL;
      }
    return S_OK;
  }
  std::string current = iProduct->GetPartNumber().ConvertToStdString();
  const std::string key = ReferenceKey(iProduct);
  if (ioPlan.planned.count(key)) {
    DebugLine(__LINE__, current + " already renamed");
    return S_OK;
  }
  auto found = iMapping.byOld.find(current);
  if (found == iMapping.byOld.end()) {
    DebugLine(__LINE__, "not renaming sub structure " + current);
    return S_OK;
  }
  ioPlan.planned.insert(key);
  RenameStep step;
  step.product = iProduct;
  step.oldNumber = current;
  step.newNumber = iMapping.newNumbers[found->second];
  for (const CATIProduct_var& spChild : ChildrenOf(iProduct))
    if (FAILED(planStructure(spChild, iMapping, iWorkDir, ioPlan))) {
      trace.SetFailed(__LINE__);
      return E_FAIL;
    }
  if (FAILED(Util::GetDocForProduct(iProduct, step.document, &step.storageName)) || !step.document ||
      step.storageName.empty()) {
    trace.SetFailed(__LINE__);
    return E_FAIL;
  }
  char acNewPath[CATMaxPathLength + 1];
  if (CATMakePath(iWorkDir.c_str(), TargetFileName(step.newNumber, step.storageName).c_str(), acNewPath) !=
      CATLibSuccess) {
    Report("Error: the path for " + step.newNumber + " in " + iWorkDir + " is too long");
    trace.SetFailed(__LINE__);
    return E_FAIL;
  }
  step.newPath = acNewPath;
  ioPlan.steps.push_back(step);
  return S_OK;
}

// A target that is the document's own file, by path.
bool SameFile(const std::string& iA, const std::string& iB) {
  struct stat a, b;
  if (::stat(iA.c_str(), &a) != 0 || ::stat(iB.c_str(), &b) != 0) return iA == iB;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Refuses targets (files of the working directory) that would overwrite
// another document's file: two documents under one name (letter case
// ignored), an existing file that is not the document's own, or a name this
// system keeps for its own files. Reports every clash; false when there is
// one.
bool CheckTargets(const std::vector<std::pair<std::string, std::string>>& iTargets) {
  std::unordered_map<std::string, std::string> byName;  // folded name -> source
  bool ok = true;
  for (const auto& [source, target] : iTargets) {
    if (KDNBookkeepingNames::IsBookkeepingName(NameOf(target))) {
      Report("Error: " + target + " is the name of a file the system keeps for itself");
      ok = false;
      continue;
    }
    auto [it, fresh] = byName.emplace(Lower(NameOf(target)), source);
    if (!fresh && it->second != source) {
      Report("Error: " + source + " and " + it->second + " would both be saved as " + target);
      ok = false;
      continue;
    }
    if (FileExist(target) && !SameFile(target, source)) {
      Report("Error: " + target + " exists already and is not " + source);
      ok = false;
    }
  }
  return ok;
}

HRESULT renameStructure(const CATIProduct_var& iRoot, const Mapping& iMapping, const std::string& iWorkDir,
                        const std::vector<std::pair<std::string, std::string>>& iDrawingTargets, RenameStage& ioStage,
                        std::vector<Placement>& ioPlaced, std::vector<std::string>& oNotRenamed, bool& oRefused) {
  BatchTrace trace("renameStructure", __LINE__);
  oRefused = false;
  RenamePlan plan;
  if (FAILED(planStructure(iRoot, iMapping, iWorkDir, plan))) {
    trace.SetFailed(__LINE__);
    return E_FAIL;
  }
  // Every mapped reference present in the structure must be renamed.
  std::vector<std::pair<std::string, std::string>> references;
  std::unordered_set<std::string> visited;
  CollectReferences(iRoot, references, visited);
  std::unordered_set<std::string> left;
  for (const auto& [key, number] : references)
    if (!plan.planned.count(key)) left.insert(number);
  for (const std::string& number : iMapping.oldNumbers)
    if (left.count(number) && std::find(oNotRenamed.begin(), oNotRenamed.end(), number) == oNotRenamed.end())
      oNotRenamed.push_back(number);
  if (!oNotRenamed.empty()) {
    trace.SetFailed(__LINE__);
    return E_FAIL;
  }
  // The drawings go into the same folder: checked with the documents.
  std::vector<std::pair<std::string, std::string>> targets;
  for (const RenameStep& step : plan.steps) {
    if (!CATIsSinglePathComponent(NameOf(step.newPath))) {
      Report("Error: " + step.newNumber + " gives no valid file name");
      oRefused = true;
    }
    targets.emplace_back(step.storageName, step.newPath);
  }
  targets.insert(targets.end(), iDrawingTargets.begin(), iDrawingTargets.end());
  if (oRefused || !CheckTargets(targets)) {
    oRefused = true;
    trace.SetFailed(__LINE__);
    return E_FAIL;
  }
  // Saved into the run's folder under their new names (documents saved there
  // before their fathers link to them by name); nothing reaches the working
  // directory before the whole run has succeeded, so a failure leaves every
  // product unrenamed there.
  for (size_t i = 0; i < plan.steps.size(); ++i) {
    RenameStep& step = plan.steps[i];
    DebugLine(__LINE__, "Change PartNumber: " + step.oldNumber + " -> " + step.newNumber);
    step.product->SetPartNumber(CATUnicodeString(step.newNumber.c_str()));
    if (step.product->GetPartNumber().ConvertToStdString() != step.newNumber) {
      Report(step.oldNumber + " does not allow to change Partnumber to " + step.newNumber);
      for (const RenameStep& left : plan.steps) oNotRenamed.push_back(left.oldNumber);
      trace.SetFailed(__LINE__);
      return E_FAIL;
    }
    DebugLine(__LINE__, "Save: " + step.storageName + " to " + step.newPath);
    const std::string name = NameOf(step.newPath);
    if (FAILED(CATDocumentServices::SaveAs(*step.document, CATUnicodeString(ioStage.PathOf(name).c_str()),
                                           CATUnicodeString(), TRUE))) {
      Report("Failed to Save: " + step.storageName + " to " + step.newPath);
      for (const RenameStep& left : plan.steps) oNotRenamed.push_back(left.oldNumber);
      trace.SetFailed(__LINE__);
      return E_FAIL;
    }
    ioStage.Add(name, step.newPath);
    ioPlaced.push_back(Placement{false, step.storageName, step.newPath, step.oldNumber});
  }
  return S_OK;
}

struct DrawingRecord {
  std::string oldPath;
  std::string newPath;
  CATDocument* document = nullptr;
};

}  // namespace

std::vector<std::string> StringToList(const std::string& iText, char iSeparator) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t pos = iText.find(iSeparator, start);
    if (pos == std::string::npos) break;
    fields.push_back(iText.substr(start, pos - start));
    start = pos + 1;
  }
  if (start < iText.size()) fields.push_back(iText.substr(start));
  return fields;
}

std::string TargetFileName(const std::string& iNewPartNumber, const std::string& iStoragePath) {
  std::string name = iNewPartNumber + "." + Util::GetExtension(NameOf(iStoragePath));
  return KDNStringUtil::ReplaceInvalidCharacters(CATUnicodeString(name.c_str())).ConvertToStdString();
}

namespace {

// The session ends on every way out of the run once it was created.
struct SessionGuard {
  bool active = false;
  bool Delete() {
    if (!active) return true;
    active = false;
    return SUCCEEDED(Delete_Session(kSessionName));
  }
  ~SessionGuard() { Delete(); }
};

// Puts the documents of the run's folder in place; a failure takes them
// back and is reported for the document it happened to: exit 7 for a
// renamed product (every product is left unrenamed), 6 for a drawing.
int PlaceDocuments(RenameStage& ioStage, const std::vector<Placement>& iPlaced) {
  BatchTrace trace("main", __LINE__);
  size_t failed = 0;
  if (ioStage.Commit(failed)) return 0;
  trace.SetFailed(__LINE__);
  const Placement& placement = iPlaced[failed];
  if (placement.drawing) {
    Report("Error: Cannot rename " + placement.source + " to " + placement.target);
    return 6;
  }
  Report("Failed to Save: " + placement.source + " to " + placement.target);
  for (const Placement& left : iPlaced)
    if (!left.drawing) Report("Not renamed: " + left.oldNumber);
  Report("Failed to Rename Structure");
  return 7;
}

int Run(const CommandLineOptions& iOptions, BatchTrace& ioMain, RenameStage& ioStage) {
  const std::string& workDir = iOptions.workDir;
  Mapping mapping;
  std::string rootPath;
  if (!iOptions.mappingFile.empty()) {
    if (!readMappingFile(iOptions.mappingFile, &mapping.oldNumbers, &mapping.newNumbers, &rootPath)) {
      Report("Cannot read Part number mapping file: " + iOptions.mappingFile);
      ioMain.SetFailed(__LINE__);
      return 3;
    }
    mapping.Index();
  }
  std::vector<DrawingRecord> drawings;
  if (!iOptions.drawingFile.empty()) {
    std::vector<std::string> oldPaths, newPaths;
    if (!readMappingFile(iOptions.drawingFile, &oldPaths, &newPaths, nullptr)) {
      Report("Cannot read Drawing file: " + iOptions.drawingFile);
      ioMain.SetFailed(__LINE__);
      return 3;
    }
    for (size_t i = 0; i < oldPaths.size() && i < newPaths.size(); ++i)
      drawings.push_back(DrawingRecord{oldPaths[i], newPaths[i], nullptr});
  }
  // New drawing paths are names of the working directory: checked before
  // anything is opened or saved.
  std::vector<std::pair<std::string, std::string>> drawingTargets;
  {
    bool ok = true;
    const std::string realWorkDir = RealFolder(workDir);
    for (const DrawingRecord& drawing : drawings) {
      std::string folder = FolderOf(drawing.newPath);
      if (!CATIsSinglePathComponent(NameOf(drawing.newPath)) || folder.empty() || RealFolder(folder) != realWorkDir) {
        Report("Error: " + drawing.newPath + " is no file of the working directory " + workDir);
        ok = false;
      }
      drawingTargets.emplace_back(drawing.oldPath, drawing.newPath);
    }
    if (!ok || !CheckTargets(drawingTargets)) return 6;
  }

  SessionGuard session;
  CATSession* pSession = nullptr;
  const HRESULT hrSession = Create_Session(kSessionName, pSession);
  if (FAILED(hrSession)) {
    Report("Error: Cannot create CATIA Session");
    // What the platform says of the failure, and where it comes from.
    if (CATError* pError = CATError::CATGetLastError(hrSession)) {
      for (const std::string& text : {pError->GetNLSMessage().ConvertToStdString(),
                                      pError->GetNLSSource().ConvertToStdString()})
        if (!text.empty()) Report(text);
      pError->Release();
    }
    ioMain.SetFailed(__LINE__);
    return 4;
  }
  session.active = true;
  // The batch session's application, to the end of the run.
  CATApplication application;

  for (DrawingRecord& drawing : drawings) {
    BatchTrace trace("main", __LINE__);
    if (FAILED(CATDocumentServices::OpenDocument(CATUnicodeString(drawing.oldPath.c_str()), drawing.document, FALSE)) ||
        !drawing.document) {
      drawing.document = nullptr;
      Report("Error: Cannot open " + drawing.oldPath);
      trace.SetFailed(__LINE__);
      return 5;
    }
  }

  std::vector<Placement> placed;
  if (!rootPath.empty()) {
    BatchTrace trace("main", __LINE__);
    CATDocument* pRoot = nullptr;
    if (FAILED(CATDocumentServices::OpenDocument(CATUnicodeString(rootPath.c_str()), pRoot, FALSE)) || !pRoot) {
      Report("Error: Cannot open " + rootPath);
      trace.SetFailed(__LINE__);
      return 5;
    }
    CATIProduct_var spRoot;
    if (FAILED(Util::GetProductFromDocument(pRoot, spRoot)) || !spRoot) {
      Report("Error: Cannot get Product for: " + rootPath);
      trace.SetFailed(__LINE__);
      return 6;
    }
    CATIAProduct_var spAutomation(spRoot);
    if (!spAutomation || FAILED(spAutomation->ApplyWorkMode(DESIGN_MODE)))
      LogLine("Warning: Cannot switch to design mode : " + rootPath);
    std::vector<std::string> notRenamed;
    bool refused = false;
    if (FAILED(renameStructure(spRoot, mapping, workDir, drawingTargets, ioStage, placed, notRenamed, refused))) {
      for (const std::string& number : notRenamed) Report("Not renamed: " + number);
      Report("Failed to Rename Structure");
      trace.SetFailed(__LINE__);
      return refused ? 6 : 7;
    }
  } else if (!mapping.oldNumbers.empty()) {
    // Pairs without a structure to rename them in: nothing of them is done.
    for (const std::string& number : mapping.oldNumbers) Report("Not renamed: " + number);
    Report("Failed to Rename Structure");
    return 7;
  }

  for (DrawingRecord& drawing : drawings) {
    if (!drawing.document) continue;
    BatchTrace trace("main", __LINE__);
    DebugLine(__LINE__, "Save: " + drawing.oldPath + " to " + drawing.newPath);
    if (Util::StorageName(drawing.document) == drawing.newPath) {
      DebugLine(__LINE__, drawing.newPath + " already saved");
      continue;
    }
    const std::string name = NameOf(drawing.newPath);
    if (FAILED(CATDocumentServices::SaveAs(*drawing.document, CATUnicodeString(ioStage.PathOf(name).c_str()),
                                           CATUnicodeString(), TRUE))) {
      Report("Error: Cannot rename " + drawing.oldPath + " to " + drawing.newPath);
      trace.SetFailed(__LINE__);
      return 6;
    }
    ioStage.Add(name, drawing.newPath);
    placed.push_back(Placement{true, drawing.oldPath, drawing.newPath, std::string()});
  }

  // Every document is written: all of them go in place together.
  const int placedCode = PlaceDocuments(ioStage, placed);
  if (placedCode != 0) return placedCode;

  if (!session.Delete()) {
    LogLine("Error: Failed to delete CATIA Session ");
    ioMain.SetFailed(__LINE__);
  }
  MessageLine("KDNRename SUCCESS ");
  return 0;
}

}  // namespace

int Main(int iArgc, const char* const* iArgv, std::ostream& ioOut) {
  CommandLineOptions options;
  options.Parse(iArgc, iArgv);
  // A message file or log of an earlier run never passes for this run's:
  // they go before anything else can fail.
  if (!options.workDir.empty()) RemoveEarlierOutputs(options.workDir);
  const char* pcProgram = iArgc > 0 ? iArgv[0] : "";
  if (!options.valid || options.help) {
    if (!options.valid && !options.help) ioOut << options.Echo() << '\n';
    PrintUsage(ioOut, pcProgram);
    return 1;
  }
  g_DebugLevel = options.debugLevel;

  // A working directory that is there already is used as it is.
  struct stat workDirInfo;
  if (CATCreateDirectory(options.workDir.c_str()) != CATLibSuccess &&
      !(::stat(options.workDir.c_str(), &workDirInfo) == 0 && S_ISDIR(workDirInfo.st_mode))) {
    ioOut << "Cannot create working directory: " << options.workDir << '\n';
    return 1;
  }
  // Mapping files named relative to where the tool was started.
  char acStart[4096];
  if (::getcwd(acStart, sizeof(acStart))) {
    for (std::string* pPath : {&options.mappingFile, &options.drawingFile})
      if (!pPath->empty() && (*pPath)[0] != CATPathSeparator) *pPath = JoinPath(acStart, *pPath);
  }
  if (::chdir(options.workDir.c_str()) != 0) {
    ioOut << "Cannot change working directory: " << options.workDir << '\n';
    return 2;
  }
  // Paths made in the working directory hold it in full (a relative one
  // would now be taken from inside it).
  const std::string absoluteWorkDir = RealFolder(".");
  if (!absoluteWorkDir.empty()) options.workDir = absoluteWorkDir;
  // The run's own folder first: what killed runs left goes, and the log and
  // the message file are written fresh inside it (never through a link of
  // the working directory) until the run ends.
  g_LogPath = JoinPath(options.workDir, LogName);
  g_MessagePath = JoinPath(options.workDir, MessageName);
  RenameStage stage;
  if (!stage.Make(options.workDir) || !stage.CreateFresh(LogName)) {
    ioOut << "Cannot open Log file: " << g_LogPath << '\n' << "Program EXIT " << '\n';
    return 2;
  }
  g_Log.open(stage.PathOf(LogName), std::ios::out | std::ios::trunc);
  if (!g_Log.is_open()) {
    ioOut << "Cannot open Log file: " << g_LogPath << '\n' << "Program EXIT " << '\n';
    return 2;
  }
  if (stage.CreateFresh(MessageName)) g_Message.open(stage.PathOf(MessageName), std::ios::out | std::ios::trunc);
  if (!g_Message.is_open()) {
    g_Log.close();
    ioOut << "Cannot open Message file: " << g_MessagePath << '\n' << "Program EXIT " << '\n';
    return 2;
  }
  g_pStage = &stage;
  int code = 0;
  {
    BatchTrace trace("main", __LINE__);
    trace.SetMainOptions(options);
    code = Run(options, trace, stage);
  }
  g_pStage = nullptr;
  return code;
}

}  // namespace KDNRename
