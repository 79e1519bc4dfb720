// The workbench set-up of the interactive session, and what it shows.

#include "KDNHostWorkbench.h"

#include <ostream>
#include <set>

#include "CATAfrWorkbenchSetup.h"
#include "CATAfrWorkshopSetup.h"
#include "CATCmdWorkshop.h"
#include "CATCmdContainer.h"
#include "CATCmdSeparator.h"
#include "CATCmdStarter.h"
#include "CATCommandHeader.h"
#include "CATDocument.h"
#include "CATError.h"
#include "CATEventSubscriber.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATMsgCatalog.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The set is allocated once and never deleted, so no destructor runs for it at program exit. It
// grows with each set-up and is emptied only by End.
std::set<std::string>& WorkbenchIds() {
  static auto* s_pIds = new std::set<std::string>();
  return *s_pIds;
}

// Reads the whole list of workbench headers again after a set-up. The set absorbs the identifiers
// already noted, so only the new ones add to it.
void NoteWorkbenchHeaders() {
  for (CATCommandHeader* pHeader : CATAfrGetWorkbenchHeaders()) WorkbenchIds().insert(pHeader->GetID().GetStdString());
}

// The workbench of a document type, set up when a window of that type first
// becomes the current one.
const char* WorkbenchOf(const CATFrmWindow* pWindow) {
  // The window, its editor and its document may each be null. The result is null both without a
  // document and for a type other than these two, so the caller has to tell those cases apart
  // itself.
  CATFrmEditor* pEditor = pWindow ? pWindow->GetEditor() : nullptr;
  CATDocument* pDocument = pEditor ? pEditor->GetDocument() : nullptr;
  if (!pDocument) return nullptr;
  if (pDocument->GetType() == "CATPart") return "Part";
  if (pDocument->GetType() == "CATDrawing") return "Drawing";
  return nullptr;
}

// Listens to the layout between Start and End, and makes each workbench or workshop set-up happen
// once, on the first activation that needs it.
class KDNHostWorkbenchFollower : public CATEventSubscriber {
 public:
  void OnWindowActivated(CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) {
    CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
    CATFrmWindow* pWindow = pLayout ? pLayout->GetCurrentWindow() : nullptr;
    CATFrmEditor* pEditor = pWindow ? pWindow->GetEditor() : nullptr;
    CATDocument* pDocument = pEditor ? pEditor->GetDocument() : nullptr;
    // The editor is recorded before any of the returns below, so the one whose window triggers a
    // set-up counts as seen too. With two part windows, activating the first sets up "Part",
    // activating the second copies the headers for its editor, and going back to the first does
    // neither.
    const bool bNewEditor = pEditor && m_Editors.insert(static_cast<CATBaseUnknown*>(pEditor)).second;
    const char* pcWorkbench = WorkbenchOf(pWindow);
    if (pcWorkbench) {
      // The insert tests and marks in one step: it fails when this workbench has been set up
      // before, and then only an editor not seen until now still needs something.
      if (!m_SetUp.insert(pcWorkbench).second) {
        if (bNewEditor) CopyHeadersForEditor();
        return;
      }
      CATAfrSetUpWorkbench(pcWorkbench, nullptr);
    } else {
      if (!pDocument) return;
      const std::string Type = pDocument->GetType().ConvertToStdString();
      if (Type == "CATProduct") {
        // A product document stays in the general workbench: its editor
        // gets its copies of the workbench's headers.
        if (bNewEditor) CopyHeadersForEditor();
        return;
      }
      // The workshop of the window's document type (a PDM window's), the
      // first time a window of that type becomes the current one.
      if (!m_Workshops.insert(Type).second) return;
      CATAfrSetUpWorkshop(Type.c_str(), nullptr);
    }
    // Only a path that has just run a set-up gets here. The last error is cleared so that one left
    // by the set-up is not read later as the result of something else.
    CATError::CATCleanLastError();
    NoteWorkbenchHeaders();
  }

  // A closed editor is forgotten: a later one may take its place in memory.
  void OnEditorClosed(CATCallbackEvent, void* iPublisher, CATNotification*, CATSubscriberData, CATCallback) {
    // The address serves only as a key and is not dereferenced here. The insert casts the editor
    // to CATBaseUnknown as well, so both sides compare the same base pointer; changing one cast
    // alone could leave stale entries.
    m_Editors.erase(static_cast<const CATBaseUnknown*>(iPublisher));
  }

 private:
  static void CopyHeadersForEditor() {
    CATAfrCopyHeadersForEditor();
    CATError::CATCleanLastError();
  }

  // Holds the names WorkbenchOf returns, "Part" and "Drawing", not document types as m_Workshops
  // does.
  std::set<std::string> m_SetUp;
  std::set<std::string> m_Workshops;  // document types whose workshop was asked for
  std::set<const CATBaseUnknown*> m_Editors;  // editors whose window has been the current one
};

// Returns the pointer by reference so that Start and End can assign it. It is null before Start,
// after End, and when Start found no layout.
KDNHostWorkbenchFollower*& Follower() {
  static KDNHostWorkbenchFollower* s_pFollower = nullptr;
  return s_pFollower;
}

const char* State(const CATCommandHeader* pHeader) { return pHeader->IsAvailable() ? "available" : "unavailable"; }

// Siblings are walked by the loop and children by recursion, two blanks deeper. Only starters
// raise the count, which runs on across calls: a flyout with two starters and a separator prints
// four lines and adds 2. A null first entry prints nothing.
void PrintEntries(std::ostream& out, const CATCmdAccess* pAccess, const std::string& iIndent, int* ioCount) {
  for (; pAccess; pAccess = pAccess->GetNext()) {
    if (const CATCmdContainer* pContainer = dynamic_cast<const CATCmdContainer*>(pAccess)) {
      out << iIndent << pContainer->GetName().GetStdString() << ":\n";
      PrintEntries(out, pContainer->GetChild(), iIndent + "  ", ioCount);
    } else if (const CATCmdStarter* pStarter = dynamic_cast<const CATCmdStarter*>(pAccess)) {
      (*ioCount)++;
      const std::string Id = pStarter->GetCommand().GetStdString();
      CATCommandHeader* pHeader = nullptr;
      out << iIndent << pStarter->GetName().GetStdString() << " -> " << Id;
      // Both the result code and the pointer are tested, because State dereferences the header.
      if (SUCCEEDED(CATAfrGetCommandHeader(Id.c_str(), pHeader)) && pHeader)
        out << " (" << State(pHeader) << ")\n";
      else
        out << " (no such header)\n";
    } else {
      out << iIndent << "separator\n";
    }
  }
}

}  // namespace

void KDNHostWorkbench::Start(std::ostream& out) {
  std::vector<std::string> Problems;
  CATAfrSetUpWorkbench("General", &Problems);
  CATError::CATCleanLastError();
  // An add-in that cannot be made is reported and the start goes on with the others.
  for (const std::string& Addin : Problems)
    out << "  the general-workshop add-in " << Addin << " cannot be made: its commands and toolbar are missing\n";
  NoteWorkbenchHeaders();
  // The set-up's own evaluations are no change a user saw.
  CATCommandHeader::TakeStateChanges();
  // Without a current layout there is no follower, so later window activations set up no further
  // workbench; End copes with that.
  if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout()) {
    Follower() = new KDNHostWorkbenchFollower();
    Follower()->AddCallback(pLayout, CATFrmWindow::WINDOW_ACTIVATED(),
                            (CATSubscriberMethod)&KDNHostWorkbenchFollower::OnWindowActivated, nullptr);
    Follower()->AddCallback(pLayout, CATFrmEditor::EDITOR_CLOSE_ENDED(),
                            (CATSubscriberMethod)&KDNHostWorkbenchFollower::OnEditorClosed, nullptr);
  }
}

// The callbacks are removed first, so that no window event can start a set-up while the
// workbenches are being released. Setting the pointer to null lets a second call skip the
// follower, and once the identifiers are cleared IsWorkbenchHeader answers false for every header.
void KDNHostWorkbench::End() {
  if (Follower()) {
    if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout()) Follower()->RemoveSubscriberCallbacks(pLayout);
    Follower()->Release();
    Follower() = nullptr;
  }
  CATAfrEndWorkbenches();
  WorkbenchIds().clear();
}

bool KDNHostWorkbench::IsWorkbenchHeader(const std::string& iId) { return WorkbenchIds().count(iId) > 0; }

std::string KDNHostWorkbench::HeaderTitle(CATCommandHeader* iHeader) {
  if (!iHeader) return std::string();
  if (iHeader->GetTitle().GetLengthInChar() > 0) return iHeader->GetTitle().ConvertToStdString();
  const std::string Id = iHeader->GetID().GetStdString();
  // A resource chain is short; the bound guards against one that never ends.
  for (int iLevel = 0; iLevel < 32; ++iLevel) {
    // A level whose catalogue lacks the key is passed over for the next one; an empty catalogue
    // name ends the search.
    const std::string Catalog = iHeader->GetResourceFile(iLevel).GetStdString();
    if (Catalog.empty()) break;
    const std::string Key = Catalog + "." + Id + ".Title";
    if (CATMsgCatalog::HasMessage(Catalog.c_str(), Key.c_str()))
      return CATMsgCatalog::BuildMessage(Catalog.c_str(), Key.c_str()).ConvertToStdString();
  }
  return std::string();
}

KDNHostOutcome KDNHostWorkbench::DumpHeaders(std::ostream& out) {
  int iCount = 0, iAvailable = 0;
  for (const std::string& Id : CATCommandHeader::GetDeclaredIds()) {
    CATCommandHeader* pHeader = nullptr;
    // A declared identifier that yields no header is left out of both the listing and the count.
    if (FAILED(CATAfrGetCommandHeader(Id.c_str(), pHeader)) || !pHeader) continue;
    iCount++;
    if (pHeader->IsAvailable()) iAvailable++;
    const std::string Class = pHeader->GetClass().GetStdString();
    const std::string Title = HeaderTitle(pHeader);
    out << "  " << Id << (Title.empty() ? " (no title)" : " \"" + Title + "\"") << ": " << State(pHeader) << ", "
        << (Class.empty() ? "no command" : "command " + Class) << "\n";
  }
  return KDNHostOutcome{true, std::to_string(iCount) + " headers, " + std::to_string(iAvailable) + " available"};
}

// One entry counter is passed through all toolbars, workshops and menu bars, so the summary gives
// the total of their starters.
KDNHostOutcome KDNHostWorkbench::DumpToolbars(std::ostream& out) {
  int iEntries = 0;
  for (const CATAfrToolbar& Toolbar : CATAfrGetToolbars()) {
    out << "  toolbar " << Toolbar.toolbar->GetName().GetStdString() << " (add-in " << Toolbar.addin << ", view "
        << Toolbar.visibility << " at " << Toolbar.position << "):\n";
    PrintEntries(out, Toolbar.toolbar->GetChild(), "    ", &iEntries);
  }
  for (const CATAfrWorkshop& Workshop : CATAfrGetWorkshops()) {
    out << "  workshop " << Workshop.name << " (document type " << Workshop.documentType << "):\n";
    if (Workshop.workshop) PrintEntries(out, Workshop.workshop->GetChild(), "    ", &iEntries);
    // A workshop entry may come without its workshop object, and a workshop without a menu; its
    // toolbars are printed in either case.
    const CATCmdContainer* pMenu = Workshop.workshop ? Workshop.workshop->GetMenu() : nullptr;
    if (pMenu) {
      out << "    menu bar " << pMenu->GetName().GetStdString() << (pMenu->GetChild() ? ":" : ": empty") << "\n";
      PrintEntries(out, pMenu->GetChild(), "      ", &iEntries);
    }
    for (const CATCmdContainer* pToolbar : Workshop.toolbars) {
      out << "    toolbar " << pToolbar->GetName().GetStdString() << ":\n";
      PrintEntries(out, pToolbar->GetChild(), "      ", &iEntries);
    }
  }
  std::string Summary = std::to_string(CATAfrGetToolbars().size()) + " toolbars, " + std::to_string(iEntries) + " entries";
  const size_t nWorkshops = CATAfrGetWorkshops().size();
  // The toolbar number above leaves out the workshops' own toolbars, although their starters are
  // among the entries. Workshops are named only when there are some: 3 toolbars, 12 entries and
  // one workshop give "3 toolbars, 12 entries, 1 workshop".
  if (nWorkshops > 0) Summary += ", " + std::to_string(nWorkshops) + (nWorkshops == 1 ? " workshop" : " workshops");
  return KDNHostOutcome{true, Summary};
}

// Runs no script itself: it passes the begin or end state on and reports success in both cases.
KDNHostOutcome KDNHostWorkbench::Script(bool iBegin) {
  KDNUserInterfaceUtil::SetScriptIsRunning(iBegin);
  return KDNHostOutcome{true, iBegin ? "an automation script runs" : "the automation script has ended"};
}
