// What an action did in PDM terms: the session before and after it.

#include "KDNHostPdmOutcome.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "CATDlgDialog.h"
#include "CATDlgMultiList.h"
#include "CATDlgWidgetDriver.h"
#include "CATDocument.h"
#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATListPtrCATDocument.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMsgCatalog.h"
#include "CATSessionServices.h"
#include "CATUnicodeString.h"
#include "KDNBookkeepingNames.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHostDumps.h"
#include "KDNHostSession.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNSchemaUtil.h"

namespace {

// How many names a summary lists before it only counts.
const size_t kPoNames = 3;

std::string PoCount(size_t iCount, const char* pcOne, const char* pcMany) {
  return std::to_string(iCount) + " " + (iCount == 1 ? pcOne : pcMany);
}

// "A, B and C checked out", "A, B, C and 2 more checked out".
std::string PoNames(const std::vector<std::string>& iNames, const char* pcWhat) {
  std::string Text;
  const size_t iShown = iNames.size() > kPoNames ? kPoNames : iNames.size();
  for (size_t i = 0; i < iShown; i++) {
    if (i > 0) Text += (i + 1 == iShown && iShown == iNames.size()) ? " and " : ", ";
    Text += iNames[i];
  }
  if (iNames.size() > iShown) Text += " and " + std::to_string(iNames.size() - iShown) + " more";
  return Text + " " + pcWhat;
}

std::string PoFileName(const CATUnicodeString& usPath) { return KDNHostDumps::FileName(usPath); }

// Whether PDM gives the object a CATIA file.
bool PoHasFile(const CATBaseUnknown_var& spObject) {
  KDNIPdmNode_var spNode(spObject);
  if (!spNode) return false;
  CATUnicodeString usHasFile;
  CATBoolean bExists = FALSE;
  return SUCCEEDED(spNode->GetKdnInfoAttr("KdnHasFile", &usHasFile, FALSE, &bExists, FALSE)) && bExists &&
         usHasFile == "true";
}

double PoThreadCpuMs() {
  timespec Now{};
  if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now) != 0) return 0;
  return double(Now.tv_sec) * 1e3 + double(Now.tv_nsec) / 1e6;
}

std::vector<KDNHostPdmOutcome::Span>& PoSpans() {
  static std::vector<KDNHostPdmOutcome::Span>* s_pSpans = new std::vector<KDNHostPdmOutcome::Span>();
  return *s_pSpans;
}

// The C library sorts the small blocks given back only when a large block
// is next asked for: the noting gives back blocks for each object of the
// session, so a large block asked for here sorts them within its own
// stretch, not in the connector's next request.
void PoSettleFreedBlocks() {
  static void* volatile s_pBlock = nullptr;
  s_pBlock = std::malloc(64 * 1024);
  std::free(s_pBlock);
  s_pBlock = nullptr;
}

// One stretch of noting the session, kept when it ends.
class PoTimed {
 public:
  PoTimed() : m_Start(std::chrono::steady_clock::now()), m_dCpuMs(PoThreadCpuMs()) {}
  ~PoTimed() {
    PoSettleFreedBlocks();
    PoSpans().push_back({m_Start, std::chrono::steady_clock::now(), PoThreadCpuMs() - m_dCpuMs});
  }
  PoTimed(const PoTimed&) = delete;
  PoTimed& operator=(const PoTimed&) = delete;

 private:
  std::chrono::steady_clock::time_point m_Start;
  double m_dCpuMs;
};

std::string PoUpdateText(const char* pcKey) {
  return CATMsgCatalog::BuildMessage("KDNUpdateParamsDialog", pcKey, nullptr, 0, "").ConvertToStdString();
}

// The job list's lines that succeeded, by their operation, as the user reads
// them in the update dialog (its Operation and Result columns).
void PoUpdateResults(size_t* pCreated, size_t* pUpdated) {
  CATDlgDialog* pDialog = CATDlgWidgetDriver::FindLiveDialog("KDNUpdateParamsDialog");
  const CATDlgMultiList* pList =
      pDialog ? dynamic_cast<const CATDlgMultiList*>(CATDlgWidgetDriver::FindWidget(pDialog, "JobMultiList")) : nullptr;
  if (!pList) return;
  const int iOperation = 8, iResult = 9;
  const std::string Success = PoUpdateText("JobMultiList.Result.Success");
  const std::string Warning = PoUpdateText("JobMultiList.Result.Warning");
  const std::string Create = PoUpdateText("JobMultiList.Operation.Create");
  const std::string Update = PoUpdateText("JobMultiList.Operation.Update");
  for (int iRow = 0; iRow < pList->GetLineCount(); iRow++) {
    CATUnicodeString usResult, usOperation;
    pList->GetColumnItem(iResult, usResult, iRow);
    pList->GetColumnItem(iOperation, usOperation, iRow);
    const std::string Result = usResult.ConvertToStdString();
    if (Result.empty() || (Result != Success && Result != Warning)) continue;
    // The operation, then what it does to the line's own document (if anything).
    const std::string Operation = usOperation.ConvertToStdString();
    const std::string Word = Operation.substr(0, Operation.find(' '));
    if (Word == Create) (*pCreated)++;
    if (Word == Update) (*pUpdated)++;
  }
}

}  // namespace

std::vector<KDNHostPdmOutcome::Span> KDNHostPdmOutcome::TakeSpans() {
  std::vector<Span> Spans;
  Spans.swap(PoSpans());
  return Spans;
}

KDNHostPdmOutcome::State KDNHostPdmOutcome::Now(CATListValCATBaseUnknown_var* pNodes, const State* pEarlier) {
  State Now;
  Now.bLoggedIn = KDNGlobVarsUtil::GetLoginOk() != FALSE;
  KDNIPdmNodeCont_var spCont;
  CATListValCATBaseUnknown_var Nodes;
  CATListValCATBaseUnknown_var& Objects = pNodes ? *pNodes : Nodes;
  if (SUCCEEDED(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont)) && !!spCont &&
      SUCCEEDED(spCont->GetAllPdmNodes(&Objects))) {
    Now.Locks.reserve(static_cast<size_t>(Objects.Size()));
    for (int i = 1; i <= Objects.Size(); i++) {
      KDNIPdmNode_var spNode(Objects[i]);
      if (!spNode) continue;
      Now.Locks[spNode->GetPdmKey().ConvertToStdString()] = {KDNHostSession::CheckedOutByUser(spNode), i};
    }
  }
  CATError::CATCleanLastError();
  if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout()) {
    const CATListPtrCATFrmWindow Windows = pLayout->GetWindowList();
    for (int i = 1; i <= Windows.Size(); i++) {
      CATFrmEditor* pEditor = Windows[i] ? Windows[i]->GetEditor() : nullptr;
      CATDocument* pDocument = pEditor ? pEditor->GetDocument() : nullptr;
      if (pDocument) Now.Shown.emplace(pDocument->StorageName().ConvertToStdString(), pDocument);
    }
  }
  const CATListPtrCATDocument* pDocuments = ::ListDocuments();
  if (pDocuments) Now.OpenDocuments.reserve(static_cast<size_t>(pDocuments->Size()));
  for (int i = 1; pDocuments && i <= pDocuments->Size(); i++)
    if (CATDocument* pDocument = (*pDocuments)[i]) Now.OpenDocuments[PoFileName(pDocument->StorageName())] = pDocument;
  CATUnicodeString usExMap;
  if (SUCCEEDED(KDNSchemaUtil::GetExMapPath(&usExMap))) {
    Now.ExMap = usExMap.ConvertToStdString();
    Now.ulExMapChanges = KDNFileUtil::ExMapChangeCount();
    Now.bDownloadsRead = true;
    // Nothing this system does to the folder's files or to their record
    // went by since they were read.
    if (pEarlier && pEarlier->bDownloadsRead && pEarlier->ExMap == Now.ExMap &&
        pEarlier->ulExMapChanges == Now.ulExMapChanges) {
      Now.bSameDownloads = true;
    } else if (DIR* pFolder = ::opendir(Now.ExMap.c_str())) {
      // The regular files of the folder (a link counts as what it leads
      // to), read entry by entry.
      CATUnicodeString usDate;
      while (const dirent* pEntry = ::readdir(pFolder)) {
        const std::string_view Name(pEntry->d_name);
        if (Name == "." || Name == ".." || KDNBookkeepingNames::IsBookkeepingName(Name)) continue;
        bool bRegular = pEntry->d_type == DT_REG;
        if (pEntry->d_type == DT_LNK || pEntry->d_type == DT_UNKNOWN) {
          struct stat Status;
          bRegular = ::stat((Now.ExMap + "/" + pEntry->d_name).c_str(), &Status) == 0 && S_ISREG(Status.st_mode);
        }
        if (!bRegular) continue;
        long long iStamp = 0;
        if (SUCCEEDED(KDNGlobVarsUtil::GetDownloadedFileInformation(CATUnicodeString(pEntry->d_name), &usDate, &iStamp)))
          Now.Downloads.emplace(Name, iStamp);
      }
      ::closedir(pFolder);
      // Reading the record may have read its file first.
      Now.ulExMapChanges = KDNFileUtil::ExMapChangeCount();
    }
  }
  CATError::CATCleanLastError();
  PoUpdateResults(&Now.iCreated, &Now.iUpdated);
  return Now;
}

void KDNHostPdmOutcome::Before() {
  if (m_bKept) {
    m_bKept = false;
    return;
  }
  const PoTimed Timed;
  m_Before = Now(nullptr, nullptr);
}

std::string KDNHostPdmOutcome::After() {
  const PoTimed Timed;
  CATListValCATBaseUnknown_var Nodes;
  State After = Now(&Nodes, &m_Before);
  std::vector<std::string> Parts;
  if (After.bLoggedIn != m_Before.bLoggedIn) Parts.push_back(After.bLoggedIn ? "logged in" : "logged out");
  // The objects whose lock changed, in the order of their keys, named. An
  // object that comes new and checked out by the user, without CATIA file,
  // is an item the action made: "created" (PDM hands its creator the new
  // item checked out); a document or a new version is checked out.
  std::vector<std::pair<std::string, State::Lock>> Changed;
  std::unordered_set<std::string> New;
  for (const auto& Lock : After.Locks) {
    const auto Old = m_Before.Locks.find(Lock.first);
    const bool bWasOut = Old != m_Before.Locks.end() && Old->second.bOut;
    if (Lock.second.bOut != bWasOut && (Lock.second.bOut || Old != m_Before.Locks.end())) {
      Changed.push_back(Lock);
      if (Old == m_Before.Locks.end()) New.insert(Lock.first);
    }
  }
  std::sort(Changed.begin(), Changed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> Out, In, Created;
  for (const auto& Lock : Changed) {
    const CATBaseUnknown_var& spNode = Nodes[Lock.second.iNode];
    const std::string Name = KDNHostSession::NodeName(spNode);
    if (!Lock.second.bOut)
      In.push_back(Name);
    else if (New.count(Lock.first) && !PoHasFile(spNode))
      Created.push_back(Name);
    else
      Out.push_back(Name);
  }
  if (!Created.empty()) Parts.push_back(PoNames(Created, "created"));
  if (!Out.empty()) Parts.push_back(PoNames(Out, "checked out"));
  if (!In.empty()) Parts.push_back(PoNames(In, "checked in"));
  // The documents newly shown, in the order of their storage names.
  std::vector<std::pair<std::string, CATDocument*>> NewlyShown;
  for (const auto& Shown : After.Shown)
    if (!m_Before.Shown.count(Shown.first)) NewlyShown.push_back(Shown);
  std::sort(NewlyShown.begin(), NewlyShown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& Shown : NewlyShown) {
    const size_t iProducts = KDNHostDumps::ProductCount(Shown.second);
    if (iProducts > 0)
      Parts.push_back(PoCount(iProducts, "product", "products") + " loaded (" +
                      PoFileName(CATUnicodeString(Shown.first.c_str())) + ")");
  }
  // A newly recorded file is a download unless a document of the session
  // before the action holds it: one saved under the name PDM gave it.
  size_t iDownloaded = 0;
  if (After.bSameDownloads) {
    After.Downloads = std::move(m_Before.Downloads);
  } else {
    std::unordered_set<const void*> DocumentsBefore;
    bool bDocumentsBefore = false;
    for (const auto& Download : After.Downloads) {
      const auto Old = m_Before.Downloads.find(Download.first);
      if (Old != m_Before.Downloads.end() && Old->second == Download.second) continue;
      if (m_Before.OpenDocuments.count(Download.first)) continue;
      const auto Holder = After.OpenDocuments.find(Download.first);
      if (Holder != After.OpenDocuments.end()) {
        if (!bDocumentsBefore) {
          DocumentsBefore.reserve(m_Before.OpenDocuments.size());
          for (const auto& Document : m_Before.OpenDocuments) DocumentsBefore.insert(Document.second);
          bDocumentsBefore = true;
        }
        if (DocumentsBefore.count(Holder->second)) continue;
      }
      iDownloaded++;
    }
  }
  if (iDownloaded > 0) Parts.push_back(PoCount(iDownloaded, "file", "files") + " downloaded");
  if (After.iCreated > m_Before.iCreated)
    Parts.push_back(PoCount(After.iCreated - m_Before.iCreated, "document", "documents") + " created in PDM");
  if (After.iUpdated > m_Before.iUpdated)
    Parts.push_back(PoCount(After.iUpdated - m_Before.iUpdated, "document", "documents") + " updated in PDM");
  std::string Text;
  for (const std::string& Part : Parts) Text += (Text.empty() ? "" : ", ") + Part;
  // What the next action's Before would note, nothing running in between.
  After.bSameDownloads = false;
  m_Before = std::move(After);
  m_bKept = true;
  return Text;
}
