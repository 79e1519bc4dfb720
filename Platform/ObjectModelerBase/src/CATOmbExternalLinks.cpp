// External links of documents: the link objects over the links a document
// keeps, the document's pointed files, the path view of a link and the
// broken-link reset.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "CATDocument.h"
#include "CATError.h"
#include "CATExternalLinkObject.h"
#include "CATIExternalLink.h"
#include "CATIExternalLinks.h"
#include "CATIPointedSymbols.h"
#include "CATInternalError.h"
#include "CATMetaClass.h"
#include "CATPathUtil.h"

const IID IID_CATIExternalLinks = {0x4b1e9ca1, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x59, 0x01}};
const IID IID_CATIExternalLink = {0x4b1e9ca1, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x59, 0x02}};
const IID IID_CATIPointedSymbols = {0x4b1e9ca1, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x59, 0x03}};

CATImplementInterface(CATIExternalLinks, CATBaseUnknown);
CATImplementInterface(CATIExternalLink, CATBaseUnknown);
CATImplementInterface(CATIPointedSymbols, CATBaseUnknown);
CATImplementHandler(CATIExternalLinks, CATBaseUnknown);
CATImplementHandler(CATIExternalLink, CATBaseUnknown);
CATImplementHandler(CATIPointedSymbols, CATBaseUnknown);

namespace {

typedef std::pair<const CATDocument*, int> LinkKey;

struct LinkSwitches {
  std::map<LinkKey, int> status;
  std::map<LinkKey, bool> pathUnknown;
  std::map<const CATDocument*, int> resets;
};

LinkSwitches& Switches() {
  static LinkSwitches* s_switches = new LinkSwitches();  // kept until exit
  return *s_switches;
}

// The full path of a link as the document keeps it: an absolute path as it
// stands, any other against the folder of the document's file; empty when the
// document has no folder.
CATUnicodeString FullPathOf(CATDocument* pDocument, const CATUnicodeString& usPath) {
  const std::string Path = usPath.ConvertToStdString();
  if (!Path.empty() && Path[0] == CATPathSeparator) return usPath;
  const std::string Storage = pDocument->StorageName().ConvertToStdString();
  const size_t Last = Storage.rfind(CATPathSeparator);
  if (Last == std::string::npos || Path.empty()) return CATUnicodeString();
  return CATUnicodeString((Storage.substr(0, Last + 1) + Path).c_str());
}

}  // namespace

// One link of a document (late type "CATOmbExternalLink", which other
// frameworks extend with the link's type).
class CATOmbExternalLink : public CATIExternalLink {
  CATDeclareClass;

 public:
  CATOmbExternalLink() = default;
  std::shared_ptr<CATDocument*> m_document;
  int m_position = 0;
  CATUnicodeString m_kind;
  CATUnicodeString m_path;

  HRESULT GetStatus(int& oStatus) override {
    oStatus = 1;
    CATDocument* pDocument = m_document ? *m_document : nullptr;
    auto it = Switches().status.find(LinkKey(pDocument, m_position));
    if (it != Switches().status.end()) oStatus = it->second;
    return S_OK;
  }
  CATUnicodeString GetKind() override { return m_kind; }
  HRESULT GetPointedPath(CATUnicodeString& oPath) override {
    oPath = CATUnicodeString();
    CATDocument* pDocument = m_document ? *m_document : nullptr;
    if (!pDocument || Switches().pathUnknown.count(LinkKey(pDocument, m_position))) return E_FAIL;
    oPath = FullPathOf(pDocument, m_path);
    return oPath.GetLengthInChar() > 0 ? S_OK : E_FAIL;
  }
};

CATImplementClass(CATOmbExternalLink, Implementation, CATBaseUnknown, CATOmbExternalLink);
CATImplementBOA(CATIExternalLink, CATOmbExternalLink);

namespace {

CATDocument* DocumentOfExtension(const CATBaseUnknown* iExtension) {
  return dynamic_cast<CATDocument*>(iExtension->GetImpl());
}

class CATOmbDocumentLinksExt : public CATIExternalLinks, public CATIPointedSymbols {
  CATDeclareClass;

 public:
  CATOmbDocumentLinksExt() = default;

  HRESULT ListLinks(CATListValCATBaseUnknown_var& oLinks) override {
    oLinks.RemoveAll();
    CATDocument* pDocument = DocumentOfExtension(this);
    if (!pDocument) return E_FAIL;
    CATListValCATUnicodeString Kinds, Paths;
    pDocument->ListLinks(Kinds, Paths);
    for (int i = 1; i <= Kinds.Size() && i <= Paths.Size(); i++) {
      CATOmbExternalLink* pLink = new CATOmbExternalLink();
      pLink->m_document = pDocument->GetLifeCell();
      pLink->m_position = i;
      pLink->m_kind = Kinds[i];
      pLink->m_path = Paths[i];
      oLinks.Append(CATBaseUnknown_var(pLink));
      pLink->Release();
    }
    return S_OK;
  }

  HRESULT ListPointedFiles(CATListValCATUnicodeString& oFiles) override {
    oFiles.RemoveAll();
    CATListValCATBaseUnknown_var Links;
    HRESULT hr = ListLinks(Links);
    if (FAILED(hr)) return hr;
    for (int i = 1; i <= Links.Size(); i++) {
      CATIExternalLink_var spLink(Links[i]);
      CATUnicodeString usPath;
      if (!!spLink && SUCCEEDED(spLink->GetPointedPath(usPath))) oFiles.Append(usPath);
    }
    return S_OK;
  }
};

}  // namespace

CATImplementClass(CATOmbDocumentLinksExt, DataExtension, CATBaseUnknown, CATDocument);
CATImplementBOA(CATIExternalLinks, CATOmbDocumentLinksExt);
CATImplementBOA(CATIPointedSymbols, CATOmbDocumentLinksExt);

// ---------------------------------------------------------------------------
// The path view of a link
// ---------------------------------------------------------------------------

CATExternalLinkObject::CATExternalLinkObject(CATIExternalLink* iLink) : _link(iLink) {
  if (_link) _link->AddRef();
}

CATExternalLinkObject::~CATExternalLinkObject() {
  if (_link) _link->Release();
}

CATUnicodeString CATExternalLinkObject::GetPointedDocPathName() {
  CATUnicodeString usPath;
  if (!_link || FAILED(_link->GetPointedPath(usPath)))
    CATError::Throw(new CATInternalError("ExternalLinkPathUnknown", "CATObjectModelerBase"), __FILE__, __LINE__);
  return usPath;
}

void CATExternalLinkObject::SetLinkStatus(const CATDocument* iDocument, int iPosition, int iStatus) {
  Switches().status[LinkKey(iDocument, iPosition)] = iStatus;
}

void CATExternalLinkObject::SetPathUnknown(const CATDocument* iDocument, int iPosition) {
  Switches().pathUnknown[LinkKey(iDocument, iPosition)] = true;
}

void CATExternalLinkObject::ResetTestSwitches() {
  Switches().status.clear();
  Switches().pathUnknown.clear();
  Switches().resets.clear();
}

int CATExternalLinkObject::GetResetCount(const CATDocument* iDocument) {
  auto it = Switches().resets.find(iDocument);
  return it == Switches().resets.end() ? 0 : it->second;
}

extern "C" HRESULT CATResetDocumentBrokenLinks(IUnknown* iDocument) {
  CATDocument* pDocument = dynamic_cast<CATDocument*>(static_cast<CATBaseUnknown*>(iDocument));
  if (!pDocument) return E_FAIL;
  Switches().resets[pDocument]++;
  return S_OK;
}
