// The PDM windows of the interactive session: opening, selecting, the
// context menu of a node, closing and what they show.

#include "KDNHostPdmWindows.h"

#include <memory>
#include <ostream>
#include <sstream>
#include <utility>

#include "CATApplication.h"
#include "CATCSO.h"
#include "CATCmdContainer.h"
#include "CATCmdStarter.h"
#include "CATCommandHeader.h"
#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmNavigGraphicWindow.h"
#include "CATHSO.h"
#include "CATICSOFilter.h"
#include "CATIProduct.h"
#include "CATIContextualMenu.h"
#include "CATIContextualSubMenu.h"
#include "CATMsgCatalog.h"
#include "CATNavigBox.h"
#include "CATNavigController.h"
#include "CATPathElement.h"
#include "KDNEKdnFrmWindowOnFrmNavigGraphicWindow.h"
#include "KDNErrorUtil.h"
#include "KDNHostDialogs.h"
#include "KDNHostOutput.h"
#include "KDNHostScript.h"
#include "KDNHostWorkbench.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmWindowType.h"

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

// The tree node reached from a root of the window by the display strings,
// one a step; the steps walked are written as "A / B". A step that several
// nodes answer (relation nodes of one class below one object) is told apart
// by the steps after it: only the whole path must name one node.
bool FindPdmNode(CATFrmNavigGraphicWindow* pWindow, const std::string& iWindowName,
                 const std::vector<std::string>& iSteps, std::vector<CATBaseUnknown_var>* pPath, std::string* pWalked,
                 KDNHostOutcome* pFailure) {
  std::vector<std::vector<CATBaseUnknown_var>> Paths;
  std::string& Walked = *pWalked;
  for (size_t i = 0; i < iSteps.size(); i++) {
    const std::string& Step = iSteps[i];
    std::vector<std::vector<CATBaseUnknown_var>> Longer;
    auto Match = [&](const std::vector<CATBaseUnknown_var>& iBase, const CATBaseUnknown_var& spNode) {
      if (PdmDisplayOf(spNode) != Step) return;
      Longer.push_back(iBase);
      Longer.back().push_back(spNode);
    };
    if (i == 0) {
      for (const CATBaseUnknown_var& spRoot : PdmRootsOf(pWindow)) Match({}, spRoot);
    } else {
      for (const std::vector<CATBaseUnknown_var>& Base : Paths) {
        KDNIRepNode_var spIRepNode(Base.back());
        CATListValCATBaseUnknown_var Children;
        if (!!spIRepNode && SUCCEEDED(spIRepNode->GetDirectChildren(&Children, FALSE)))
          for (int j = 1; j <= Children.Size(); j++) Match(Base, Children[j]);
        CATError::CATCleanLastError();
      }
    }
    const std::string Where = Walked.empty() ? "as a root of " + iWindowName : "below " + Walked;
    if (Longer.empty()) {
      *pFailure = PdmFailed("no node " + KDNHostScript::Quote(Step) + " " + Where);
      return false;
    }
    Paths.swap(Longer);
    Walked += (Walked.empty() ? "" : " / ") + Step;
  }
  if (Paths.size() > 1) {
    *pFailure = PdmFailed(KDNHostScript::Quote(Walked) + " is ambiguous in " + iWindowName + ": " +
                          PdmCount(Paths.size(), "node", "nodes"));
    return false;
  }
  *pPath = Paths.front();
  return true;
}

// Adds the path to the window's selection (emptied first unless bAdd).
// The selection changed: the selected object's command filter is asked
// about the clipboard command, as the frame does.
void SelectPdmPath(CATCSO* pCSO, const std::vector<CATBaseUnknown_var>& iPath, bool bAdd) {
  if (!bAdd) pCSO->Empty();
  CATPathElement* pPath = new CATPathElement();
  for (const CATBaseUnknown_var& spNode : iPath) pPath->AddChildElement(spNode);
  pCSO->AddElement(pPath);
  pPath->Release();
  CATICSOFilter_var spICSOFilter(iPath.back());
  if (!!spICSOFilter) (void)spICSOFilter->CommandIsAvailable("Copy", pCSO);
  CATError::CATCleanLastError();
}

KDNHostOutcome SelectPdm(std::vector<std::string> iArguments) {
  // "select more pdm ...": the user adds the node to the selection (a
  // control click).
  const bool bAdd = iArguments[0] == "more";
  if (bAdd) iArguments.erase(iArguments.begin());
  KDNHostOutcome Failure;
  CATFrmNavigGraphicWindow* pWindow = FindPdmWindow(iArguments[1], &Failure);
  if (!pWindow) return Failure;
  if (pWindow->GetVisibility() != 2) return PdmFailed(iArguments[1] + " is hidden: the user cannot select in it");
  std::vector<CATBaseUnknown_var> Path;
  std::string Walked;
  if (!FindPdmNode(pWindow, iArguments[1], std::vector<std::string>(iArguments.begin() + 2, iArguments.end()), &Path,
                   &Walked, &Failure))
    return Failure;
  // A click in the window makes it current, then selects the node.
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pWindow);
  CATCSO* pCSO = pWindow->GetEditor() ? pWindow->GetEditor()->GetCSO() : nullptr;
  if (!pCSO) return PdmFailed(iArguments[1] + " has no selection");
  SelectPdmPath(pCSO, Path, bAdd);
  return PdmDone(Walked + (bAdd ? " added to the selection in " : " selected in ") + iArguments[1]);
}

// ---- contextmenu pdm ----

// The text the user reads on an entry: a sub-menu's name; a command's
// header title, else its catalogue's title, else the entry's own name.
std::string MenuEntryText(const CATCmdAccess* pAccess) {
  const CATCmdStarter* pStarter = dynamic_cast<const CATCmdStarter*>(pAccess);
  if (!pStarter) return pAccess->GetName().GetStdString();
  CATCommandHeader* pHeader = nullptr;
  if (SUCCEEDED(CATAfrGetCommandHeader(pStarter->GetCommand(), pHeader)) && pHeader) {
    const std::string Title = KDNHostWorkbench::HeaderTitle(pHeader);
    if (!Title.empty()) return Title;
  }
  CATError::CATCleanLastError();
  return pStarter->GetName().GetStdString();
}

bool IsMenuEntry(const CATCmdAccess* pAccess) {
  return dynamic_cast<const CATCmdStarter*>(pAccess) || dynamic_cast<const CATCmdContainer*>(pAccess);
}

// The entries of one level of the menu (separators left out) with what the
// user reads on each; an entry without text is named by its place, "#N".
std::vector<std::pair<const CATCmdAccess*, std::string>> MenuLevel(const CATCmdAccess* pFirst) {
  std::vector<std::pair<const CATCmdAccess*, std::string>> Entries;
  for (const CATCmdAccess* pAccess = pFirst; pAccess; pAccess = pAccess->GetNext()) {
    if (!IsMenuEntry(pAccess)) continue;
    std::string Text = MenuEntryText(pAccess);
    if (Text.empty()) Text = "#" + std::to_string(Entries.size() + 1);
    Entries.emplace_back(pAccess, Text);
  }
  return Entries;
}

std::string MenuEntries(const std::vector<std::pair<const CATCmdAccess*, std::string>>& iLevel) {
  std::string Text;
  for (const auto& Entry : iLevel)
    Text += (Text.empty() ? "" : ", ") + KDNHostScript::Quote(Entry.second) +
            (dynamic_cast<const CATCmdContainer*>(Entry.first) ? "/" : "");
  return Text.empty() ? "none" : Text;
}

// The user right-clicks the node (iArguments: "pdm", the window, the path):
// the menu opens as CATIA opens it, with the object's own sub-menu (null when
// it has none); both are the caller's to release.
KDNHostOutcome OpenPdmContextMenu(const std::vector<std::string>& iArguments, CATCmdContainer** oMenu,
                                  CATCmdContainer** oObjectSubMenu, std::string* oWalked) {
  *oMenu = nullptr;
  *oObjectSubMenu = nullptr;
  KDNHostOutcome Failure;
  const std::string& Name = iArguments[1];
  CATFrmNavigGraphicWindow* pWindow = FindPdmWindow(Name, &Failure);
  if (!pWindow) return Failure;
  if (pWindow->GetVisibility() != 2) return PdmFailed(Name + " is hidden: the user cannot click in it");
  std::vector<CATBaseUnknown_var> Path;
  std::string& Walked = *oWalked;
  if (!FindPdmNode(pWindow, Name, std::vector<std::string>(iArguments.begin() + 2, iArguments.end()), &Path, &Walked,
                   &Failure))
    return Failure;
  // The right click makes the window current; a node outside the selection
  // becomes the selection, one inside keeps it.
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pWindow);
  CATCSO* pCSO = pWindow->GetEditor() ? pWindow->GetEditor()->GetCSO() : nullptr;
  if (!pCSO) return PdmFailed(Name + " has no selection");
  bool bSelected = false;
  pCSO->InitElementList();
  for (CATBaseUnknown* pElement = pCSO->NextElement(); pElement; pElement = pCSO->NextElement()) {
    const CATPathElement* pSelected = dynamic_cast<const CATPathElement*>(pElement);
    if (pSelected && pSelected->GetSize() > 0 && (*pSelected)[pSelected->GetSize() - 1] == Path.back()) bSelected = true;
  }
  if (!bSelected) SelectPdmPath(pCSO, Path, false);

  CATIContextualMenu_var spIContextualMenu(Path.back());
  if (!spIContextualMenu) return PdmFailed(Walked + " has no context menu");
  CATCmdContainer* pMenu = nullptr;
  const HRESULT hr = spIContextualMenu->GetContextualMenu(pMenu);
  if (FAILED(hr) || !pMenu) {
    std::string Reason;
    if (CATError* pError = CATError::CATGetLastError(hr)) {
      Reason = ": " + KDNErrorUtil::UserText(pError).ConvertToStdString();
      pError->Release();
    }
    CATError::CATCleanLastError();
    if (pMenu) pMenu->Release();
    return PdmFailed("the context menu of " + Walked + " does not open" + Reason);
  }
  CATError::CATCleanLastError();
  // A sub-menu of the object's own follows the menu's entries (the menu
  // itself may be one the object keeps: it is not changed).
  CATIContextualSubMenu_var spIContextualSubMenu(Path.back());
  *oObjectSubMenu = !!spIContextualSubMenu ? spIContextualSubMenu->GetContextualSubMenu() : nullptr;
  CATError::CATCleanLastError();
  *oMenu = pMenu;
  return PdmDone(std::string());
}

// The user right-clicks the node and picks the entry of its context menu.
KDNHostOutcome ContextMenuPdm(const std::vector<std::string>& iArguments) {
  CATCmdContainer* pMenu = nullptr;
  CATCmdContainer* pObjectSubMenu = nullptr;
  std::string Walked;
  const KDNHostOutcome Opened = OpenPdmContextMenu(
      std::vector<std::string>(iArguments.begin(), iArguments.end() - 1), &pMenu, &pObjectSubMenu, &Walked);
  if (!Opened.bSucceeded) return Opened;
  const std::string& Item = iArguments.back();
  const KDNHostOutcome Picked =
      KDNHostPdmWindows::PickMenuEntry(pMenu, pObjectSubMenu, Item, "the context menu of " + Walked);
  if (!Picked.bSucceeded) return Picked;
  return PdmDone(KDNHostScript::Quote(Item) + " picked in the context menu of " + Walked + " in " + iArguments[1]);
}

// The entries of one level and of the sub-menus below it, as the user reads
// them; iCount counts the entries.
void PrintMenuLevel(const std::vector<std::pair<const CATCmdAccess*, std::string>>& iLevel, const std::string& iIndent,
                    std::ostream& out, int* ioCount) {
  for (const auto& Entry : iLevel) {
    ++*ioCount;
    if (const CATCmdContainer* pSubMenu = dynamic_cast<const CATCmdContainer*>(Entry.first)) {
      out << iIndent << "\"" << Entry.second << "\"/\n";
      PrintMenuLevel(MenuLevel(pSubMenu->GetChild()), iIndent + "  ", out, ioCount);
      continue;
    }
    const CATCmdStarter* pStarter = dynamic_cast<const CATCmdStarter*>(Entry.first);
    CATCommandHeader* pHeader = nullptr;
    std::string State;
    if (pStarter && (FAILED(CATAfrGetCommandHeader(pStarter->GetCommand(), pHeader)) || !pHeader))
      State = " (starts nothing)";
    else if (pHeader && !pHeader->IsAvailable())
      State = " (greyed)";
    CATError::CATCleanLastError();
    out << iIndent << "\"" << Entry.second << "\"" << State << "\n";
  }
}

// "dump menu pdm WINDOW NODE ...": the node's context menu as the user
// reads it when right-clicking the node; nothing is picked.
KDNHostOutcome DumpMenuPdm(const std::vector<std::string>& iArguments, std::ostream& out) {
  CATCmdContainer* pMenu = nullptr;
  CATCmdContainer* pObjectSubMenu = nullptr;
  std::string Walked;
  const KDNHostOutcome Opened = OpenPdmContextMenu(
      std::vector<std::string>(iArguments.begin() + 1, iArguments.end()), &pMenu, &pObjectSubMenu, &Walked);
  if (!Opened.bSucceeded) return Opened;
  const int iCount = KDNHostPdmWindows::PrintMenu(pMenu, pObjectSubMenu, out);
  // The menu closes.
  pMenu->Release();
  if (pObjectSubMenu) pObjectSubMenu->Release();
  return PdmDone(PdmCount(static_cast<size_t>(iCount), "entry", "entries") + " in the context menu of " + Walked +
                 " in " + iArguments[2]);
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

// The kind of a PDM window as the user knows it (its type's name with the
// internals).
std::string PdmWindowKind(KDNPdmWindowType iType) {
  if (KDNHostOutput::IsVerbose()) return KDNEKdnFrmWindowOnFrmNavigGraphicWindow::PdmWindowTypeName(iType);
  switch (iType) {
    case KDN_PDM_WINDOW_TYPE_REGULAR:
      return "PDM window";
    case KDN_PDM_WINDOW_TYPE_NEIGHBORHOOD_SEARCH:
      return "neighbourhood search";
    case KDN_PDM_WINDOW_TYPE_COMPARE_STRUCTURE:
      return "structure comparison";
    default:
      return "unknown kind";
  }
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
        << PdmWindowKind(spData->GetPdmWindowType()) << ", "
        << PdmCount(PdmRootsOf(pWindow).size(), "root", "roots") << (spData->GetLoadedFromKdnDoc() ? ", from a document" : "")
        << "\n";
  }
  CATError::CATCleanLastError();
  if (iPdmWindows > 0) Outcome.text += ", " + PdmCount(static_cast<size_t>(iPdmWindows), "PDM window", "PDM windows");
  return Outcome;
}

// What an object of a highlight set is, as the user reads it: a tree node
// by its text, a product by its instance path from the root (its part
// number for the root).
std::string PdmHighlightedText(CATBaseUnknown* pElement) {
  CATPathElement* pPath = dynamic_cast<CATPathElement*>(pElement);
  CATBaseUnknown* pLast = pPath && pPath->GetSize() > 0 ? (*pPath)[pPath->GetSize() - 1] : pElement;
  const KDNIRepNode_var spIRepNode(pLast);
  if (!!spIRepNode) return "node " + PdmDisplayOf(spIRepNode);
  CATIProduct_var spProduct(pLast);
  if (!spProduct) return "?";
  std::string Path;
  for (CATIProduct_var spStep = spProduct; !!spStep; spStep = spStep->GetFatherProduct()) {
    CATUnicodeString usName;
    if (!spStep->GetFatherProduct()) {
      if (Path.empty()) Path = spStep->GetPartNumber().ConvertToStdString();
      break;
    }
    if (FAILED(spStep->GetPrdInstanceName(usName))) usName = "?";
    Path = usName.ConvertToStdString() + (Path.empty() ? "" : "/" + Path);
  }
  CATError::CATCleanLastError();
  return "product " + Path;
}

// dump highlight: the highlighted objects of every window's editor, in
// the layout's order, one line each below the window's name.
KDNHostOutcome PdmDumpHighlight(std::ostream& out) {
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  if (!pLayout) return PdmFailed("there is no window layout");
  const CATListPtrCATFrmWindow Windows = pLayout->GetWindowList();
  size_t iObjects = 0;
  for (int i = 1; i <= Windows.Size(); i++) {
    CATFrmEditor* pEditor = Windows[i] ? Windows[i]->GetEditor() : nullptr;
    CATHSO* pHSO = pEditor ? pEditor->GetHSO() : nullptr;
    if (!pHSO || pHSO->GetSize() == 0) continue;
    const KDNIKdnFrmWindow_var spData = PdmDataOf(Windows[i]);
    CATUnicodeString usName = Windows[i]->GetBaseName();
    if (!!spData) (void)spData->GetWindowTitle(&usName);
    CATError::CATCleanLastError();
    out << "  " << PdmQuoted(usName) << (Windows[i] == pLayout->GetCurrentWindow() ? " (current)" : "") << ":\n";
    for (int e = 1; e <= pHSO->GetSize(); e++) out << "    " << PdmHighlightedText(pHSO->GetElement(e)) << "\n";
    iObjects += static_cast<size_t>(pHSO->GetSize());
  }
  return PdmDone(iObjects == 0 ? std::string("nothing is highlighted")
                               : PdmCount(iObjects, "object", "objects") + " highlighted");
}

// dump selection: the selection of the current window, one selected object
// a line, a tree node by the path "select pdm" takes to it (its display
// strings from the root, joined by " / ").
KDNHostOutcome PdmDumpSelection(std::ostream& out) {
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  CATFrmWindow* pWindow = pLayout ? pLayout->GetCurrentWindow() : nullptr;
  if (!pWindow) return PdmFailed("no window is current");
  const KDNIKdnFrmWindow_var spData = PdmDataOf(pWindow);
  CATUnicodeString usName = pWindow->GetBaseName();
  if (!!spData) (void)spData->GetWindowTitle(&usName);
  CATError::CATCleanLastError();
  CATCSO* pCSO = pWindow->GetEditor() ? pWindow->GetEditor()->GetCSO() : nullptr;
  const int iSize = pCSO ? pCSO->GetSize() : 0;
  for (int i = 1; i <= iSize; i++) {
    const CATPathElement* pPath = dynamic_cast<const CATPathElement*>(pCSO->GetElement(i));
    if (!pPath) {
      out << "  " << PdmHighlightedText(pCSO->GetElement(i)) << "\n";
      continue;
    }
    // A tree node selected by a command stands alone in its path element:
    // its place in the tree is read from the node.
    std::vector<CATBaseUnknown_var> Steps;
    for (int e = 0; e < pPath->GetSize(); e++) Steps.push_back((*pPath)[e]);
    KDNIRepNode_var spIStep(Steps.empty() ? CATBaseUnknown_var() : Steps.front());
    while (!!spIStep) {
      KDNIRepNode_var spIParent;
      if (FAILED(spIStep->GetParent(&spIParent)) || !spIParent) break;
      Steps.insert(Steps.begin(), spIParent);
      spIStep = spIParent;
    }
    CATError::CATCleanLastError();
    std::string Text;
    for (size_t e = 0; e < Steps.size(); e++) Text += (e == 0 ? "" : " / ") + PdmDisplayOf(Steps[e]);
    out << "  " << Text << "\n";
  }
  return PdmDone((iSize == 0 ? std::string("nothing") : PdmCount(static_cast<size_t>(iSize), "object", "objects")) +
                 " selected in " + PdmQuoted(usName));
}

}  // namespace

KDNHostOutcome KDNHostPdmWindows::PickMenuEntry(CATCmdContainer* pMenu, CATCmdContainer* pObjectSubMenu,
                                                const std::string& Item, const std::string& iWhere) {
  KDNHostOutcome Failure;
  // The entry: sub-menus and the command, separated by "/".
  const CATCmdAccess* pLevel = pMenu->GetChild();
  const CATCmdStarter* pChosen = nullptr;
  std::string Where = iWhere;
  std::string Rest = Item;
  while (true) {
    const size_t iSlash = Rest.find('/');
    const std::string Part = Rest.substr(0, iSlash);
    std::vector<std::pair<const CATCmdAccess*, std::string>> Level = MenuLevel(pLevel);
    if (pLevel == pMenu->GetChild() && pObjectSubMenu) {
      const std::string Text = MenuEntryText(pObjectSubMenu);
      Level.emplace_back(pObjectSubMenu, Text.empty() ? "#" + std::to_string(Level.size() + 1) : Text);
    }
    const CATCmdAccess* pFound = nullptr;
    for (const auto& Entry : Level)
      if (!pFound && Entry.second == Part) pFound = Entry.first;
    if (!pFound) {
      Failure = PdmFailed("no entry " + KDNHostScript::Quote(Part) + " in " + Where + " (" + MenuEntries(Level) + ")");
      break;
    }
    if (iSlash == std::string::npos) {
      pChosen = dynamic_cast<const CATCmdStarter*>(pFound);
      if (!pChosen) Failure = PdmFailed(KDNHostScript::Quote(Part) + " in " + Where + " is a sub-menu");
      break;
    }
    const CATCmdContainer* pSubMenu = dynamic_cast<const CATCmdContainer*>(pFound);
    if (!pSubMenu) {
      Failure = PdmFailed(KDNHostScript::Quote(Part) + " in " + Where + " is no sub-menu");
      break;
    }
    pLevel = pSubMenu->GetChild();
    Where = KDNHostScript::Quote(Part) + " of " + Where;
    Rest = Rest.substr(iSlash + 1);
  }
  const std::string HeaderId = pChosen ? pChosen->GetCommand().GetStdString() : std::string();
  // The menu closes.
  pMenu->Release();
  if (pObjectSubMenu) pObjectSubMenu->Release();
  if (!pChosen) return Failure;
  CATCommandHeader* pHeader = nullptr;
  if (FAILED(CATAfrGetCommandHeader(HeaderId.c_str(), pHeader)) || !pHeader) {
    CATError::CATCleanLastError();
    return PdmFailed(KDNHostScript::Quote(Item) + " starts nothing: no header " + HeaderId + " is declared");
  }
  const HRESULT hrStart = pHeader->StartCommand();
  CATError::CATCleanLastError();
  if (hrStart == E_ACCESSDENIED) return PdmFailed(KDNHostScript::Quote(Item) + " is greyed: the user cannot pick it");
  if (FAILED(hrStart)) return PdmFailed(KDNHostScript::Quote(Item) + " started nothing (no command " +
                                        pHeader->GetClass().GetStdString() + ")");
  // The command runs in the loop, as after the user's click.
  CATApplication::MainApplication()->RunUntilIdle();
  return PdmDone(KDNHostScript::Quote(Item) + " picked");
}

int KDNHostPdmWindows::PrintMenu(const CATCmdContainer* pMenu, const CATCmdContainer* pObjectSubMenu,
                                 std::ostream& out) {
  std::vector<std::pair<const CATCmdAccess*, std::string>> Level = MenuLevel(pMenu->GetChild());
  if (pObjectSubMenu) {
    const std::string Text = MenuEntryText(pObjectSubMenu);
    Level.emplace_back(pObjectSubMenu, Text.empty() ? "#" + std::to_string(Level.size() + 1) : Text);
  }
  int iCount = 0;
  PrintMenuLevel(Level, "  ", out, &iCount);
  return iCount;
}

bool KDNHostPdmWindows::IsPdmWindowLine(const std::string& iVerb, const std::vector<std::string>& iArguments) {
  if (iArguments.empty()) return false;
  if (iVerb == "open") return iArguments[0] == "pdmwindow";
  if (iVerb == "select") return true;
  if (iVerb == "contextmenu") return true;
  if (iVerb == "window") return iArguments.size() == 2 && iArguments[1] == "close";
  if (iVerb == "dump")
    return iArguments[0] == "tree" || iArguments[0] == "windows" || iArguments[0] == "highlight" ||
           iArguments[0] == "selection" ||
           (iArguments[0] == "menu" && iArguments.size() > 1 && iArguments[1] == "pdm");
  return false;
}

std::string KDNHostPdmWindows::CheckLine(const std::string& iVerb, const std::vector<std::string>& iArguments) {
  const size_t iCount = iArguments.size();
  if (iVerb == "open") return iCount == 1 ? "" : "usage: open pdmwindow";
  if (iVerb == "select") {
    const size_t iFirst = iCount > 0 && iArguments[0] == "more" ? 1 : 0;
    return iCount >= iFirst + 3 && iArguments[iFirst] == "pdm" && !iArguments[iFirst + 1].empty()
               ? ""
               : "usage: select [more] pdm WINDOW NODE ...";
  }
  if (iVerb == "contextmenu")
    return iCount >= 4 && iArguments[0] == "pdm" && !iArguments[1].empty() && !iArguments.back().empty()
               ? ""
               : "usage: contextmenu pdm WINDOW NODE ... ITEM";
  if (iVerb == "window") return iArguments[0].empty() ? "usage: window NAME close" : "";
  if (iArguments[0] == "windows") return KDNHostDialogs::CheckLine(iVerb, iArguments);
  if (iArguments[0] == "menu")
    return iCount >= 4 && !iArguments[2].empty() ? "" : "usage: dump menu pdm WINDOW NODE ...";
  if (iArguments[0] == "highlight") return iCount == 1 ? "" : "usage: dump highlight";
  if (iArguments[0] == "selection") return iCount == 1 ? "" : "usage: dump selection";
  return iCount == 2 && !iArguments[1].empty() ? "" : "usage: dump tree WINDOW";
}

KDNHostOutcome KDNHostPdmWindows::Run(const KDNHostScriptLine& iLine, std::ostream& out) {
  CATError::CATCleanLastError();
  if (iLine.verb == "open") return OpenPdmWindow();
  if (iLine.verb == "select") return SelectPdm(iLine.arguments);
  if (iLine.verb == "contextmenu") return ContextMenuPdm(iLine.arguments);
  if (iLine.verb == "window") return ClosePdmWindow(iLine.arguments[0]);
  if (iLine.arguments[0] == "windows") return PdmDumpWindows(iLine, out);
  if (iLine.arguments[0] == "menu") return DumpMenuPdm(iLine.arguments, out);
  if (iLine.arguments[0] == "highlight") return PdmDumpHighlight(out);
  if (iLine.arguments[0] == "selection") return PdmDumpSelection(out);
  return PdmDumpTree(iLine.arguments[1], out);
}
