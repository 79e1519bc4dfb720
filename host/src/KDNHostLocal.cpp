// The host's local-session actions.

#include "KDNHostLocal.h"

#include <algorithm>
#include <list>
#include <unordered_set>
#include <ostream>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIDOMNode.h"
#include "CATIDOMNodeList.h"
#include "CATIEditor.h"
#include "CATIIniInteractiveSession.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATListPtrCATDocument.h"
#include "CATMetaClass.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "KDNCmd.h"
#include "KDNDocUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHostScript.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNXmlUtil.h"

namespace {

KDNHostOutcome HlDone(const std::string& iSummary) { return KDNHostOutcome{true, iSummary}; }
KDNHostOutcome HlRefused(const std::string& iMessage) { return KDNHostOutcome{false, iMessage}; }

std::string HlFileName(const CATUnicodeString& usPath) {
  const std::string Path = usPath.ConvertToStdString();
  const size_t iSlash = Path.find_last_of('/');
  return iSlash == std::string::npos ? Path : Path.substr(iSlash + 1);
}

std::vector<CATIDOMElement_var> HlChildElements(const CATIDOMElement_var& spElement) {
  std::vector<CATIDOMElement_var> Children;
  CATIDOMNodeList_var spNodes;
  if (!spElement || FAILED(spElement->GetChildNodes(spNodes)) || !spNodes) return Children;
  unsigned int uiLength = 0;
  spNodes->GetLength(uiLength);
  for (unsigned int i = 0; i < uiLength; i++) {
    CATIDOMNode_var spNode;
    unsigned short usType = 0;
    if (SUCCEEDED(spNodes->Item(i, spNode)) && !!spNode && SUCCEEDED(spNode->GetNodeType(usType)) &&
        usType == CATIDOMNode::ELEMENT_NODE)
      Children.push_back(CATIDOMElement_var(spNode));
  }
  return Children;
}

std::string HlAttribute(const CATIDOMElement_var& spElement, const char* pcName) {
  CATUnicodeString usValue;
  spElement->GetAttribute(pcName, usValue);
  return usValue.ConvertToStdString();
}

// One line per entry of the load registry as the session file saves it:
// "registry TABLE: KEY -> VALUE" (lists in [], sets in {}).
void HlPrintRegistry(std::ostream& out, size_t* piEntries) {
  *piEntries = 0;
  CATUnicodeString usXml;
  CATIDOMDocument_var spDocument;
  CATIDOMElement_var spHt;
  if (FAILED(g_KDNLoadManager.WriteToXml(&usXml)) ||
      FAILED(KDNXmlUtil::GetDomDocumentFromXmlString(&usXml, &spDocument, 0)) || !spDocument ||
      FAILED(spDocument->GetDocumentElement(spHt))) {
    out << "  registry: cannot be read\n";
    return;
  }
  for (const CATIDOMElement_var& spTable : HlChildElements(spHt)) {
    CATUnicodeString usTable;
    spTable->GetTagName(usTable);
    for (const CATIDOMElement_var& spEntry : HlChildElements(spTable)) {
      CATUnicodeString usForm;
      spEntry->GetTagName(usForm);
      std::string Value;
      if (usForm == "htStrAttr") {
        Value = HlAttribute(spEntry, "value");
      } else {
        const bool bSet = usForm == "htNvSetAttr";
        for (const CATIDOMElement_var& spItem : HlChildElements(spEntry))
          Value += (Value.empty() ? "" : ", ") + (bSet ? HlAttribute(spItem, "name") + "=" : std::string()) +
                   HlAttribute(spItem, "value");
        Value = (bSet ? "{" : "[") + Value + (bSet ? "}" : "]");
      }
      out << "  registry " << usTable.ConvertToStdString() << ": " << HlAttribute(spEntry, "key") << " -> " << Value
          << "\n";
      (*piEntries)++;
    }
  }
}

std::vector<std::string> HlSortedKeys(const CATListValCATBaseUnknown_var& Nodes) {
  std::vector<std::string> Keys;
  for (int i = 1; i <= Nodes.Size(); i++) {
    KDNIPdmNode_var spNode(Nodes[i]);
    if (!!spNode) Keys.push_back(spNode->GetPdmKey().ConvertToStdString());
  }
  std::sort(Keys.begin(), Keys.end());
  return Keys;
}

std::string HlJoined(const std::vector<std::string>& iWords) {
  std::string Text;
  for (const std::string& Word : iWords) Text += (Text.empty() ? "" : " ") + Word;
  return Text;
}

KDNHostOutcome HlState(std::ostream& out) {
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  if (!pLayout) return HlRefused("there is no window layout");
  const CATListPtrCATFrmWindow Windows = pLayout->GetWindowList();
  for (int i = 1; i <= Windows.Size(); i++) {
    CATFrmEditor* pEditor = Windows[i] ? Windows[i]->GetEditor() : nullptr;
    CATDocument* pDocument = pEditor ? pEditor->GetDocument() : nullptr;
    out << "  window: " << (pDocument ? HlFileName(pDocument->StorageName()) : std::string("(no document)")) << "\n";
  }
  size_t iEntries = 0;
  HlPrintRegistry(out, &iEntries);
  KDNIPdmNodeCont_var spCont;
  CATListValCATBaseUnknown_var Objects, Relations;
  if (FAILED(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont)) || !spCont || FAILED(spCont->GetAllPdmNodes(&Objects)) ||
      FAILED(spCont->GetAllRelationNodes(&Relations))) {
    CATError::CATCleanLastError();
    return HlRefused("the session's PDM nodes cannot be read");
  }
  out << "  nodes: " << Objects.Size() << (Objects.Size() == 1 ? " object (" : " objects (")
      << HlJoined(HlSortedKeys(Objects)) << "), " << Relations.Size()
      << (Relations.Size() == 1 ? " relation (" : " relations (") << HlJoined(HlSortedKeys(Relations)) << ")\n";
  return HlDone(std::to_string(Windows.Size()) + (Windows.Size() == 1 ? " window, " : " windows, ") +
              std::to_string(iEntries) + " registry entries, " + std::to_string(Objects.Size() + Relations.Size()) +
              " PDM nodes");
}

// The session's documents, each held until it is closed or found closed:
// closing one may end others with it.
struct HlHeldDocuments {
  std::vector<CATDocument*> order;
  HlHeldDocuments() {
    const CATListPtrCATDocument* pDocuments = ::ListDocuments();
    for (int i = 1; pDocuments && i <= pDocuments->Size(); i++)
      if (CATDocument* pDocument = (*pDocuments)[i]) {
        pDocument->AddRef();
        order.push_back(pDocument);
      }
  }
  ~HlHeldDocuments() {
    for (CATDocument* pDocument : order)
      if (pDocument) pDocument->Release();
  }
  // Let go as soon as it is closed, so that it ends then, as it did before.
  void Let(size_t i) {
    if (order[i]) order[i]->Release();
    order[i] = nullptr;
  }
  HlHeldDocuments(const HlHeldDocuments&) = delete;
  HlHeldDocuments& operator=(const HlHeldDocuments&) = delete;
};

KDNHostOutcome HlCloseAll() {
  int iClosed = 0;
  // Each turn closes the first document of the session, in its order, that
  // no other document's product uses, as CATIA closes the parts of an
  // assembly with it: the documents nobody uses go first, which frees the
  // ones they used (when every document left is used, the first of them,
  // whose close then fails). The documents are listed once for the turns,
  // not again after each close (which would walk all that are left); those
  // met while still used wait, in their order, for the close that frees
  // them. A document opened meanwhile is listed after them.
  for (;;) {
    HlHeldDocuments Held;
    if (Held.order.empty()) break;
    std::list<size_t> Waiting;
    size_t iNext = 0;
    for (;;) {
      size_t iFree = Held.order.size();
      for (auto It = Waiting.begin(); It != Waiting.end() && iFree == Held.order.size();) {
        CATDocument* pWaiting = Held.order[*It];
        if (pWaiting->GetSession() && pWaiting->GetUserCount() > 0) {
          ++It;
          continue;
        }
        // Free now, or closed with another meanwhile.
        if (pWaiting->GetSession())
          iFree = *It;
        else
          Held.Let(*It);
        It = Waiting.erase(It);
      }
      while (iFree == Held.order.size() && iNext < Held.order.size()) {
        const size_t i = iNext++;
        if (!Held.order[i]->GetSession())
          Held.Let(i);
        else if (Held.order[i]->GetUserCount() == 0)
          iFree = i;
        else
          Waiting.push_back(i);
      }
      if (iFree == Held.order.size() && !Waiting.empty()) {
        iFree = Waiting.front();
        Waiting.pop_front();
      }
      if (iFree == Held.order.size()) break;
      CATDocument* pDocument = Held.order[iFree];
      if (FAILED(CATDocumentServices::Remove(*pDocument))) {
        CATError::CATCleanLastError();
        return HlRefused(HlFileName(pDocument->StorageName()) + " cannot be closed");
      }
      Held.Let(iFree);
      iClosed++;
    }
  }
  return HlDone(std::to_string(iClosed) + (iClosed == 1 ? " document closed" : " documents closed"));
}

// The documents the products of iDocument's structure stand in (its root's
// instances, and theirs, down the structure), iDocument left out.
std::unordered_set<CATDocument*> HlStructureDocuments(CATDocument* iDocument) {
  std::unordered_set<CATDocument*> Documents;
  std::unordered_set<CATBaseUnknown*> Seen;
  std::vector<CATIProduct_var> Pending;
  const CATListValCATBaseUnknown_var& Roots = iDocument->GetRoots();
  for (int i = 1; i <= Roots.Size(); i++)
    if (CATIProduct_var spRoot(Roots[i]); !!spRoot) Pending.push_back(spRoot);
  while (!Pending.empty()) {
    const CATIProduct_var spReference = Pending.back();
    Pending.pop_back();
    if (!Seen.insert(spReference->GetImpl()).second) continue;
    CATListValCATBaseUnknown_var* pChildren = spReference->GetAllChildren();
    for (int i = 1; pChildren && i <= pChildren->Size(); i++) {
      const CATIProduct_var spInstance((*pChildren)[i]);
      const CATIProduct_var spChild = !!spInstance ? spInstance->GetReferenceProduct() : CATIProduct_var();
      if (!spChild) continue;
      const CATILinkableObject_var spLinkable(spChild);
      CATDocument* pChildDocument = !!spLinkable ? spLinkable->GetDocument() : nullptr;
      if (pChildDocument && pChildDocument != iDocument) Documents.insert(pChildDocument);
      Pending.push_back(spChild);
    }
    delete pChildren;
  }
  CATError::CATCleanLastError();
  return Documents;
}

// File > Close in CATIA on one document (iName: its file name or path):
// through the interactive session, its windows close and it leaves the
// session (its editor's close is published). A document that another
// loaded document uses stays loaded: only its windows close. The documents
// of its structure that now nothing uses and no window shows leave with it,
// as CATIA closes an assembly's parts with it; those another document still
// uses, a window shows or a lock holds stay, and are named.
KDNHostOutcome HlCloseOne(const std::string& iName) {
  CATDocument* pDocument = nullptr;
  if (FAILED(CATDocumentServices::GetDocumentInSession(iName.c_str(), pDocument)) || !pDocument) {
    CATError::CATCleanLastError();
    return HlRefused("no document of the session is " + iName);
  }
  const std::string Name = HlFileName(pDocument->StorageName());
  CATSession* pSession = nullptr;
  CATIIniInteractiveSession* pIIniInteractiveSession = nullptr;
  CATIEditor* pIEditor = nullptr;
  if (FAILED(KDNDocUtil::GetSessionPtr(&pSession)) || !pSession ||
      FAILED(pSession->QueryInterface(IID_CATIIniInteractiveSession, reinterpret_cast<void**>(&pIIniInteractiveSession))) ||
      !pIIniInteractiveSession || FAILED(pDocument->QueryInterface(IID_CATIEditor, reinterpret_cast<void**>(&pIEditor))) ||
      !pIEditor) {
    if (pIIniInteractiveSession) pIIniInteractiveSession->Release();
    CATError::CATCleanLastError();
    return HlRefused("the session cannot close " + Name + " in its windows");
  }
  const bool bUsed = pDocument->GetUserCount() > 0 && pDocument->GetLockCount() == 0;
  // Held, in session order: the close frees them, and may end them.
  HlHeldDocuments Held;
  const std::unordered_set<CATDocument*> Structure = bUsed ? std::unordered_set<CATDocument*>()
                                                           : HlStructureDocuments(pDocument);
  for (size_t i = 0; i < Held.order.size(); i++)
    if (!Structure.count(Held.order[i]) && Held.order[i] != pDocument) Held.Let(i);
  const HRESULT hr = pIIniInteractiveSession->Close(pIEditor);
  pIEditor->Release();
  pIIniInteractiveSession->Release();
  if (FAILED(hr)) {
    CATError::CATCleanLastError();
    return HlRefused(Name + " cannot be closed" + (pDocument->GetLockCount() > 0 ? " (it is locked)" : ""));
  }
  if (bUsed) return HlDone(Name + " stays loaded: another document uses it; its windows closed");
  // Let go at once: what it still holds of its structure (its editor's
  // UI-active path) goes with it, and frees the documents it used.
  for (size_t i = 0; i < Held.order.size(); i++)
    if (Held.order[i] == pDocument) Held.Let(i);
  pDocument = nullptr;
  // Each turn closes what the turn before freed (a sub-assembly frees its
  // parts).
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  int iWith = 0;
  for (bool bClosed = true; bClosed;) {
    bClosed = false;
    for (size_t i = 0; i < Held.order.size(); i++) {
      CATDocument* pUsed = Held.order[i];
      if (!pUsed) continue;
      if (!pUsed->GetSession()) {
        Held.Let(i);
        continue;
      }
      if (pUsed->GetUserCount() > 0 || pUsed->GetLockCount() > 0) continue;
      if (pLayout && pLayout->GetWindowList(nullptr, pUsed).Size() > 0) continue;
      if (FAILED(CATDocumentServices::Remove(*pUsed))) {
        CATError::CATCleanLastError();
        continue;
      }
      Held.Let(i);
      iWith++;
      bClosed = true;
    }
  }
  std::string Summary = Name + " closed";
  if (iWith > 0)
    Summary += " with " + std::to_string(iWith) + (iWith == 1 ? " document of its structure" : " documents of its structure");
  // Those of its structure that stay: another document still uses them, a
  // window shows them or a lock holds them.
  std::vector<std::string> Staying;
  for (CATDocument* pUsed : Held.order)
    if (pUsed && pUsed->GetSession()) Staying.push_back(HlFileName(pUsed->StorageName()));
  if (!Staying.empty()) {
    const size_t iShown = std::min<size_t>(Staying.size(), 5);
    std::string Names;
    for (size_t i = 0; i < iShown; i++) Names += (i == 0 ? "" : ", ") + Staying[i];
    if (Staying.size() > iShown) Names += " and " + std::to_string(Staying.size() - iShown) + " more";
    Summary += "; " + Names + (Staying.size() == 1 ? " stays" : " stay") +
               " loaded (still in use)";
  }
  return HlDone(Summary);
}

// The one object of the session's graph the words name.
HRESULT HlFindObject(const std::string& iReference, KDNIPdmNode_var* pspObject, std::string* pProblem) {
  KDNIPdmNodeCont_var spCont;
  CATListValCATBaseUnknown_var Objects;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont);
  if (SUCCEEDED(hr)) hr = spCont->GetAllPdmNodes(&Objects);
  if (FAILED(hr)) return hr;
  const size_t iEquals = iReference.find('=');
  int iFound = 0;
  for (int i = 1; i <= Objects.Size(); i++) {
    KDNIPdmNode_var spNode(Objects[i]);
    if (!spNode) continue;
    bool bMatch = false;
    if (iEquals == std::string::npos) {
      bMatch = spNode->GetPdmKey().ConvertToStdString() == iReference;
    } else {
      CATUnicodeString usValue;
      const HRESULT hrValue =
          spNode->GetStringAttributeValue(iReference.substr(0, iEquals).c_str(), &usValue);
      CATError::CATCleanLastError();
      bMatch = SUCCEEDED(hrValue) && usValue.ConvertToStdString() == iReference.substr(iEquals + 1);
    }
    if (!bMatch) continue;
    *pspObject = spNode;
    iFound++;
  }
  if (iFound == 1) return S_OK;
  *pProblem = iFound == 0 ? "no object of the session is " + iReference
                          : std::to_string(iFound) + " objects of the session are " + iReference;
  return E_FAIL;
}

KDNHostOutcome HlOpen(const std::string& iReference) {
  KDNIPdmNode_var spObject;
  std::string Problem;
  HRESULT hr = HlFindObject(iReference, &spObject, &Problem);
  if (FAILED(hr)) return HlRefused(Problem.empty() ? KDNHostSession::FailureText(hr) : Problem);
  CATUnicodeString usPath;
  hr = KDNFileUtil::GetCatiaFileExMapPath(spObject, &usPath);
  if (FAILED(hr)) return HlRefused(KDNHostSession::FailureText(hr));
  CATSession* pSession = nullptr;
  CATIIniInteractiveSession* pIIniInteractiveSession = nullptr;
  if (FAILED(KDNDocUtil::GetSessionPtr(&pSession)) || !pSession ||
      FAILED(pSession->QueryInterface(IID_CATIIniInteractiveSession, reinterpret_cast<void**>(&pIIniInteractiveSession))) ||
      !pIIniInteractiveSession) {
    CATError::CATCleanLastError();
    return HlRefused("the session cannot open documents in windows");
  }
  CATIEditor* pIEditor = nullptr;
  hr = pIIniInteractiveSession->Open(usPath, FALSE, &pIEditor);
  if (pIEditor) pIEditor->Release();
  pIIniInteractiveSession->Release();
  if (FAILED(hr)) return HlRefused(KDNHostSession::OpenFailureText(usPath, hr));
  hr = g_KDNLoadManager.AddCatiaFilePdmItem(spObject, nullptr, CATUnicodeString(), KDNIPdmNode_var(), nullptr);
  if (FAILED(hr)) return HlRefused(KDNHostSession::FailureText(hr));
  // The window's document now stands for a PDM object: its check-in and
  // check-out entries are evaluated again, as a load command has them
  // evaluated when it ends (the window became current before the link).
  if (FAILED(KDNCmd::UpdateCatPartToolbar())) CATError::CATCleanLastError();
  return HlDone(HlFileName(usPath) + " opened in a window and registered for " + iReference);
}

// File > New in CATIA: a new document of the type in a window of its own.
KDNHostOutcome HlNew(const std::string& iType) {
  CATSession* pSession = nullptr;
  CATIIniInteractiveSession* pIIniInteractiveSession = nullptr;
  if (FAILED(KDNDocUtil::GetSessionPtr(&pSession)) || !pSession ||
      FAILED(pSession->QueryInterface(IID_CATIIniInteractiveSession, reinterpret_cast<void**>(&pIIniInteractiveSession))) ||
      !pIIniInteractiveSession) {
    CATError::CATCleanLastError();
    return HlRefused("the session cannot open documents in windows");
  }
  CATIEditor* pIEditor = nullptr;
  const HRESULT hr = pIIniInteractiveSession->New(iType.c_str(), &pIEditor);
  pIIniInteractiveSession->Release();
  CATUnicodeString usName;
  if (SUCCEEDED(hr) && pIEditor) {
    CATFrmEditor* pFrmEditor = pIEditor->GetEditor();
    CATDocument* pDocument = pFrmEditor ? pFrmEditor->GetDocument() : nullptr;
    if (pDocument) usName = pDocument->StorageName();
  }
  if (pIEditor) pIEditor->Release();
  if (FAILED(hr)) {
    CATError::CATCleanLastError();
    return HlRefused("no new " + iType + " document can be made");
  }
  if (FAILED(KDNCmd::UpdateCatPartToolbar())) CATError::CATCleanLastError();
  return HlDone("new document " + HlFileName(usName) + " in a window of its own");
}

}  // namespace

size_t KDNHostLocal::PrintRegistry(std::ostream& out) {
  size_t iEntries = 0;
  HlPrintRegistry(out, &iEntries);
  return iEntries;
}

std::string KDNHostLocal::CheckArguments(const std::vector<std::string>& iArguments) {
  const bool bOpen = iArguments.size() == 2 && iArguments[0] == "open" && !iArguments[1].empty();
  const bool bNew = iArguments.size() == 2 && iArguments[0] == "new" &&
                    (iArguments[1] == "Part" || iArguments[1] == "Drawing" || iArguments[1] == "Product" ||
                     iArguments[1] == "Process");
  const bool bCloseOne = iArguments.size() == 2 && iArguments[0] == "close" && !iArguments[1].empty();
  if (!bOpen && !bNew && !bCloseOne && (iArguments.size() != 1 || (iArguments[0] != "state" && iArguments[0] != "close")))
    return "usage: local state|close [DOCUMENT]|open OBJECT|new Part|Drawing|Product|Process";
  return "";
}

KDNHostOutcome KDNHostLocal::Run(const KDNHostScriptLine& iLine, std::ostream& out) {
  if (iLine.arguments[0] == "state") return HlState(out);
  if (iLine.arguments[0] == "open") return HlOpen(iLine.arguments[1]);
  if (iLine.arguments[0] == "new") return HlNew(iLine.arguments[1]);
  if (iLine.arguments.size() == 2) return HlCloseOne(iLine.arguments[1]);
  return HlCloseAll();
}
