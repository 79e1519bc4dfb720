// The PDM windows of the interactive session: opening, selecting, closing
// and what they show.

#include "KDNHostPdmWindows.h"

#include <memory>
#include <ostream>
#include <sstream>

#include "CATApplication.h"
#include "CATCSO.h"
#include "CATCommandHeader.h"
#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmNavigGraphicWindow.h"
#include "CATNavigBox.h"
#include "CATNavigController.h"
#include "CATPathElement.h"
#include "KDNEKdnFrmWindowOnFrmNavigGraphicWindow.h"
#include "KDNHostDialogs.h"
#include "KDNHostScript.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"

namespace {

const char* const kNewWindowCommand = "KDNNewWindowCmd";

KDNHostOutcome PdmDone(const std::string& iSummary) { return KDNHostOutcome{true, iSummary}; }
KDNHostOutcome PdmFailed(const std::string& iMessage) { return KDNHostOutcome{false, iMessage}; }

std::string PdmQuoted(const CATUnicodeString& usText) { return "\"" + usText.ConvertToStdString() + "\""; }

// The PDM window data of a window that has it (a container), else null.
KDNIKdnFrmWindow_var PdmDataOf(CATFrmWindow* pWindow) {
  KDNIKdnFrmWindow_var spData(static_cast<CATBaseUnknown*>(pWindow));
  KDNIRepNodeCont_var spCont;
  if (!spData || FAILED(spData->GetRepNodeContainer(&spCont)) || !spCont) {
    CATError::CATCleanLastError();
    return NULL_var;
  }
  return spData;
}

// The PDM window of that name, with its navigation window.
CATFrmNavigGraphicWindow* FindPdmWindow(const std::string& iName, KDNHostOutcome* pFailure) {
  CATFrmWindow* pWindow = KDNHostDialogs::FindWindow(iName, pFailure);
  if (!pWindow) return nullptr;
  CATFrmNavigGraphicWindow* pNavigWindow = dynamic_cast<CATFrmNavigGraphicWindow*>(pWindow);
  if (!pNavigWindow || !PdmDataOf(pWindow)) {
    *pFailure = PdmFailed(iName + " is no PDM window");
    return nullptr;
  }
  return pNavigWindow;
}

std::vector<CATBaseUnknown_var> PdmRootsOf(CATFrmNavigGraphicWindow* pWindow) {
  std::vector<CATBaseUnknown_var> Roots;
  const std::unique_ptr<CATListValCATBaseUnknown_var> pRoots(pWindow->GetNavigBox()->GetAllRoots());
  for (int i = 1; pRoots && i <= pRoots->Size(); i++) Roots.push_back((*pRoots)[i]);
  return Roots;
}

std::string PdmDisplayOf(const CATBaseUnknown_var& spNode) {
  KDNIRepNode_var spIRepNode(spNode);
  CATUnicodeString usText;
  if (!spIRepNode || FAILED(spIRepNode->GetDisplayString(&usText, FALSE))) {
    CATError::CATCleanLastError();
    return "?";
  }
  return usText.ConvertToStdString();
}

std::string PdmCount(size_t iCount, const char* pcOne, const char* pcMore) {
  return std::to_string(iCount) + " " + (iCount == 1 ? pcOne : pcMore);
}

// ---- open pdmwindow ----

// The header of the new-window command, as the menu holds it.
CATCommandHeader* PdmNewWindowHeader() {
  for (const std::string& Id : CATCommandHeader::GetDeclaredIds()) {
    CATCommandHeader* pHeader = nullptr;
    if (SUCCEEDED(CATAfrGetCommandHeader(Id.c_str(), pHeader)) && pHeader &&
        pHeader->GetClass().GetStdString() == kNewWindowCommand)
      return pHeader;
  }
  return nullptr;
}

KDNHostOutcome OpenPdmWindow() {
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  if (!pLayout) return PdmFailed("no window layout: the session has no frame");
  CATCommandHeader* pHeader = PdmNewWindowHeader();
  if (!pHeader) return PdmFailed("no header of the new-window command is declared");
  const int iBefore = pLayout->GetWindowCount();
  const HRESULT hr = pHeader->StartCommand();
  CATError::CATCleanLastError();
  if (hr == E_ACCESSDENIED) return PdmFailed("the new-window header is unavailable: the user cannot pick it");
  if (FAILED(hr)) return PdmFailed("the new-window header started nothing");
  // The command runs in the loop, as after the user's click.
  CATApplication::MainApplication()->RunUntilIdle();
  CATFrmWindow* pWindow = pLayout->GetCurrentWindow();
  if (pLayout->GetWindowCount() <= iBefore || !pWindow || !PdmDataOf(pWindow))
    return PdmFailed("no PDM window was opened");
  return PdmDone("PDM window " + PdmQuoted(pWindow->GetBaseName()) + " opened");
}

// ---- select pdm ----

KDNHostOutcome SelectPdm(const std::vector<std::string>& iArguments) {
  KDNHostOutcome Failure;
  CATFrmNavigGraphicWindow* pWindow = FindPdmWindow(iArguments[1], &Failure);
  if (!pWindow) return Failure;
  if (pWindow->GetVisibility() != 2) return PdmFailed(iArguments[1] + " is hidden: the user cannot select in it");
  // The path from a root down, one display string a step.
  std::vector<CATBaseUnknown_var> Candidates = PdmRootsOf(pWindow);
  std::vector<CATBaseUnknown_var> Path;
  std::string Walked;
  for (size_t i = 2; i < iArguments.size(); i++) {
    const std::string& Step = iArguments[i];
    std::vector<CATBaseUnknown_var> Matches;
    for (const CATBaseUnknown_var& spNode : Candidates)
      if (PdmDisplayOf(spNode) == Step) Matches.push_back(spNode);
    const std::string Where = Walked.empty() ? "as a root of " + iArguments[1] : "below " + Walked;
    if (Matches.empty()) return PdmFailed("no node " + KDNHostScript::Quote(Step) + " " + Where);
    if (Matches.size() > 1)
      return PdmFailed(KDNHostScript::Quote(Step) + " is ambiguous " + Where + ": " + PdmCount(Matches.size(), "node", "nodes"));
    Path.push_back(Matches[0]);
    Walked += (Walked.empty() ? "" : " / ") + Step;
    Candidates.clear();
    KDNIRepNode_var spIRepNode(Matches[0]);
    CATListValCATBaseUnknown_var Children;
    if (!!spIRepNode && SUCCEEDED(spIRepNode->GetDirectChildren(&Children, FALSE)))
      for (int j = 1; j <= Children.Size(); j++) Candidates.push_back(Children[j]);
    CATError::CATCleanLastError();
  }
  // A click in the window makes it current, then selects the node.
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pWindow);
  CATCSO* pCSO = pWindow->GetEditor() ? pWindow->GetEditor()->GetCSO() : nullptr;
  if (!pCSO) return PdmFailed(iArguments[1] + " has no selection");
  pCSO->Empty();
  CATPathElement* pPath = new CATPathElement();
  for (const CATBaseUnknown_var& spNode : Path) pPath->AddChildElement(spNode);
  pCSO->AddElement(pPath);
  pPath->Release();
  return PdmDone(Walked + " selected in " + iArguments[1]);
}

// ---- window close ----

KDNHostOutcome ClosePdmWindow(const std::string& iName) {
  KDNHostOutcome Failure;
  CATFrmWindow* pWindow = KDNHostDialogs::FindWindow(iName, &Failure);
  if (!pWindow) return Failure;
  pWindow->DeleteWindow();
  return PdmDone(iName + " closed");
}

// ---- dumps ----

KDNHostOutcome PdmDumpTree(const std::string& iName, std::ostream& out) {
  KDNHostOutcome Failure;
  CATFrmNavigGraphicWindow* pWindow = FindPdmWindow(iName, &Failure);
  if (!pWindow) return Failure;
  // The host shows the window's tree the first time it is read.
  CATNavigController* pController = pWindow->GetNavigBox()->GetController();
  pController->Show();
  std::istringstream Lines(pController->Dump());
  std::string Line;
  while (std::getline(Lines, Line)) out << "  " << Line << "\n";
  return PdmDone(PdmCount(PdmRootsOf(pWindow).size(), "root", "roots") + ", " +
                 PdmCount(static_cast<size_t>(pController->GetNodeCount()), "node", "nodes") + " shown in " + iName);
}

KDNHostOutcome PdmDumpWindows(const KDNHostScriptLine& iLine, std::ostream& out) {
  KDNHostOutcome Outcome = KDNHostDialogs::Run(iLine, out);
  if (!Outcome.bSucceeded) return Outcome;
  const CATListPtrCATFrmWindow Windows = CATFrmLayout::GetCurrentLayout()->GetWindowList();
  int iPdmWindows = 0;
  for (int i = 1; i <= Windows.Size(); i++) {
    const KDNIKdnFrmWindow_var spData = PdmDataOf(Windows[i]);
    CATFrmNavigGraphicWindow* pWindow = dynamic_cast<CATFrmNavigGraphicWindow*>(Windows[i]);
    if (!spData || !pWindow) continue;
    iPdmWindows++;
    CATUnicodeString usTitle;
    (void)spData->GetWindowTitle(&usTitle);
    out << "  pdm " << i << ". " << PdmQuoted(usTitle) << " "
        << KDNEKdnFrmWindowOnFrmNavigGraphicWindow::PdmWindowTypeName(spData->GetPdmWindowType()) << ", "
        << PdmCount(PdmRootsOf(pWindow).size(), "root", "roots") << (spData->GetLoadedFromKdnDoc() ? ", from a document" : "")
        << "\n";
  }
  CATError::CATCleanLastError();
  if (iPdmWindows > 0) Outcome.text += ", " + PdmCount(static_cast<size_t>(iPdmWindows), "PDM window", "PDM windows");
  return Outcome;
}

}  // namespace

bool KDNHostPdmWindows::IsPdmWindowLine(const std::string& iVerb, const std::vector<std::string>& iArguments) {
  if (iArguments.empty()) return false;
  if (iVerb == "open") return iArguments[0] == "pdmwindow";
  if (iVerb == "select") return true;
  if (iVerb == "window") return iArguments.size() == 2 && iArguments[1] == "close";
  if (iVerb == "dump") return iArguments[0] == "tree" || iArguments[0] == "windows";
  return false;
}

std::string KDNHostPdmWindows::CheckLine(const std::string& iVerb, const std::vector<std::string>& iArguments) {
  const size_t iCount = iArguments.size();
  if (iVerb == "open") return iCount == 1 ? "" : "usage: open pdmwindow";
  if (iVerb == "select")
    return iCount >= 3 && iArguments[0] == "pdm" && !iArguments[1].empty() ? "" : "usage: select pdm WINDOW NODE ...";
  if (iVerb == "window") return iArguments[0].empty() ? "usage: window NAME close" : "";
  if (iArguments[0] == "windows") return KDNHostDialogs::CheckLine(iVerb, iArguments);
  return iCount == 2 && !iArguments[1].empty() ? "" : "usage: dump tree WINDOW";
}

KDNHostOutcome KDNHostPdmWindows::Run(const KDNHostScriptLine& iLine, std::ostream& out) {
  CATError::CATCleanLastError();
  if (iLine.verb == "open") return OpenPdmWindow();
  if (iLine.verb == "select") return SelectPdm(iLine.arguments);
  if (iLine.verb == "window") return ClosePdmWindow(iLine.arguments[0]);
  if (iLine.arguments[0] == "windows") return PdmDumpWindows(iLine, out);
  return PdmDumpTree(iLine.arguments[1], out);
}
