// The host's local-session actions.

#include "KDNHostLocal.h"

#include <algorithm>
#include <list>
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
  if (FAILED(hr)) {
    CATError::CATCleanLastError();
    return HlRefused("the file " + usPath.ConvertToStdString() + " cannot be opened (download it first)");
  }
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
  if (!bOpen && !bNew && (iArguments.size() != 1 || (iArguments[0] != "state" && iArguments[0] != "close")))
    return "usage: local state|close|open OBJECT|new Part|Drawing|Product|Process";
  return "";
}

KDNHostOutcome KDNHostLocal::Run(const KDNHostScriptLine& iLine, std::ostream& out) {
  if (iLine.arguments[0] == "state") return HlState(out);
  if (iLine.arguments[0] == "open") return HlOpen(iLine.arguments[1]);
  if (iLine.arguments[0] == "new") return HlNew(iLine.arguments[1]);
  return HlCloseAll();
}
