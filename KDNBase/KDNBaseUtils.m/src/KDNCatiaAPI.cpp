// CATIA functions, interface identifiers and helper-library entries bound by
// name at run time, and the pointed documents of a document.

#include "KDNCatiaAPI.h"

#include <dlfcn.h>

#include <memory>
#include <new>
#include <string>
#include <unordered_set>

#include "CATBaseUnknown.h"
#include "CATDocument.h"
#include "CATIDocRoots.h"
#include "CATIExternalLink.h"
#include "CATIExternalLinkType.h"
#include "CATIExternalLinks.h"
#include "CATIPointedSymbols.h"
#include "CATISpecObject.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATPathUtil.h"
#include "CATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

KDNCatiaAPI g_KDNCatiaAPI;

namespace {

typedef HRESULT (*CatiaApiRefreshEntry)(IUnknown*);
typedef HRESULT (*CatiaApiFullPathEntry)(CATIExternalLink*, char*, int);

// What the libraries offer, bound once per process.
struct CatiaApiBinding {
  CatiaApiRefreshEntry pfnResetDocument = nullptr;
  const IID* pIIDPointedSymbols = nullptr;
  const IID* pIIDExternalLinkType = nullptr;
  const IID* pIIDExternalLinks = nullptr;
  const IID* pIIDExternalLink = nullptr;
  CatiaApiFullPathEntry pfnGetFullPath = nullptr;
};

// The folder this library was loaded from ("" when it cannot be told).
std::string CatiaApiLibraryFolder() {
  Dl_info Info;
  if (dladdr(reinterpret_cast<void*>(&CatiaApiLibraryFolder), &Info) && Info.dli_fname) {
    const std::string Path = Info.dli_fname;
    const size_t Pos = Path.rfind(CATPathSeparator);
    if (Pos != std::string::npos && Path[0] == CATPathSeparator) return Path.substr(0, Pos);
  }
  return std::string();
}

// Loads the library of that name from this library's folder, by its absolute
// path only: a library of the same name elsewhere on the loader's search path
// is never taken. Null when it is not there. The handle is kept for the life
// of the process.
void* CatiaApiOpen(const char* pcName) {
  const std::string Folder = CatiaApiLibraryFolder();
  if (Folder.empty()) return nullptr;
  const std::string Path = Folder + CATPathSeparator + "lib" + pcName + ".so";
  return dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* CatiaApiSymbol(void* hLibrary, const char* pcSymbol) { return hLibrary ? dlsym(hLibrary, pcSymbol) : nullptr; }

const CatiaApiBinding& CatiaApiBound() {
  static const CatiaApiBinding s_Binding = [] {
    KDN_DEBUG_SCOPE("KDNCatiaAPI::KDNCatiaAPI");
    CatiaApiBinding Binding;
    if (void* hObjectModeler = CatiaApiOpen("CATObjectModelerBase")) {
      Binding.pfnResetDocument =
          reinterpret_cast<CatiaApiRefreshEntry>(CatiaApiSymbol(hObjectModeler, "CATResetDocumentBrokenLinks"));
      if (!Binding.pfnResetDocument) KDN_TRACE_LINE("Failed to get API3");
      Binding.pIIDPointedSymbols = static_cast<const IID*>(CatiaApiSymbol(hObjectModeler, "IID_CATIPointedSymbols"));
      if (!Binding.pIIDPointedSymbols) KDN_TRACE_LINE("Failed to get API4");
      Binding.pIIDExternalLinks = static_cast<const IID*>(CatiaApiSymbol(hObjectModeler, "IID_CATIExternalLinks"));
      if (!Binding.pIIDExternalLinks) KDN_TRACE_LINE("Failed to get API5");
      Binding.pIIDExternalLink = static_cast<const IID*>(CatiaApiSymbol(hObjectModeler, "IID_CATIExternalLink"));
      if (!Binding.pIIDExternalLink) KDN_TRACE_LINE("Failed to get API6");
    } else {
      KDN_TRACE_LINE("Failed to get API7");
    }
    if (void* hInteractive = CatiaApiOpen("CATInteractiveInterfaces")) {
      Binding.pIIDExternalLinkType = static_cast<const IID*>(CatiaApiSymbol(hInteractive, "IID_CATIExternalLinkType"));
      if (!Binding.pIIDExternalLinkType) KDN_TRACE_LINE("Failed to get API8");
    } else {
      KDN_TRACE_LINE("Failed to get API9");
    }
    if (void* hFullPath = CatiaApiOpen("RVQExt")) {
      Binding.pfnGetFullPath = reinterpret_cast<CatiaApiFullPathEntry>(CatiaApiSymbol(hFullPath, "RVQGetFullPath"));
      if (!Binding.pfnGetFullPath) KDN_TRACE_LINE("Failed to get API10");
    } else {
      KDN_TRACE_LINE("RVQExtLib not used");
    }
    return Binding;
  }();
  return s_Binding;
}

// The refresh entry of the extension library, bound once, on the first
// refresh in PX1 mode.
CatiaApiRefreshEntry CatiaApiExtRefreshEntry() {
  static const CatiaApiRefreshEntry s_pfnRefresh = [] {
    KDN_DEBUG_SCOPE("KDNCatiaAPI::KDNCatiaAPI");
    CatiaApiRefreshEntry pfnRefresh = nullptr;
    if (void* hExt = CatiaApiOpen("KDNExt")) {
      pfnRefresh = reinterpret_cast<CatiaApiRefreshEntry>(CatiaApiSymbol(hExt, "KDNRefreshItemInformation"));
      if (!pfnRefresh) KDN_TRACE_LINE("Failed to get API1");
    } else {
      KDN_TRACE_LINE("Failed to get API2");
    }
    return pfnRefresh;
  }();
  return s_pfnRefresh;
}

// Asks the object for the interface of that identifier (bound at run time).
void* CatiaApiQuery(CATBaseUnknown* pObject, const IID* pIID) {
  void* pInterface = nullptr;
  if (!pObject || !pIID || FAILED(pObject->QueryInterface(*pIID, &pInterface))) return nullptr;
  return pInterface;
}

// The type text of a link's type object; later tests of the table win.
CATUnicodeString CatiaApiLinkTypeText(const CATBaseUnknown* pTypeObject, bool* pbIsProduct) {
  static const char* const kTable[][2] = {
      {"CATLinkTypeIsComposedOf", "IsComposedOf"}, {"CATLinkTypeProduct", "Product"},
      {"CATLinkTypeDesign", "Design"},             {"CATLinkTypeDesignTable", "DesignTable"},
      {"CATLinkTypeRuleBase", "RuleBase"},         {"CATLinkTypeDownstream", "Downstream"},
      {"CATLinkTypeContextual", "Contextual"},     {"CATLinkTypeResult", "Result"},
      {"CATLinkTypeReference", "Reference"}};
  CATUnicodeString usType = "Reference";
  *pbIsProduct = false;
  if (!pTypeObject) return usType;
  for (const auto& Row : kTable) {
    if (pTypeObject->IsAKindOf(Row[0]) != 1) continue;
    usType = Row[1];
    *pbIsProduct = usType == "Product";
  }
  return usType;
}

// Whether the path lies in the directory, by whole path components (the
// file system's letter case rule, as KDNFileUtil::CompareDirPath has it).
bool CatiaApiPathIsIn(const CATUnicodeString& usPath, const CATUnicodeString& usDirectory) {
  std::string Directory = usDirectory.ConvertToStdString();
  while (Directory.size() > 1 && Directory.back() == CATPathSeparator) Directory.pop_back();
  const std::string Path = usPath.ConvertToStdString();
  if (Directory == std::string(1, CATPathSeparator)) return !Path.empty() && Path[0] == CATPathSeparator;
  if (Path.size() <= Directory.size() || Path[Directory.size()] != CATPathSeparator) return false;
  unsigned char bEqual = FALSE;
  const HRESULT hr =
      KDNFileUtil::CompareDirPath(CATUnicodeString(Path.substr(0, Directory.size()).c_str()), usDirectory, &bEqual);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && bEqual;
}

}  // namespace

KDNCatiaAPI::KDNCatiaAPI() = default;

void KDNCatiaAPI::BindEntries() {
  CatiaApiBound();
  CATBoolean bUsePX1 = FALSE;
  const HRESULT hrMode = KDNGlobVarsUtil::GetUsePX1(&bUsePX1);
  KDNErrorUtil::ForgetError(hrMode);
  if (SUCCEEDED(hrMode) && bUsePX1) CatiaApiExtRefreshEntry();
}

HRESULT KDNCatiaAPI::GetPointedFileNames(CATDocument* pDocument, CATListValCATUnicodeString* pFileNames) const {
  const CatiaApiBinding& Bound = CatiaApiBound();
  if (!pDocument || !Bound.pIIDPointedSymbols) return E_FAIL;
  CATIPointedSymbols* piPointedSymbols =
      static_cast<CATIPointedSymbols*>(CatiaApiQuery(pDocument, Bound.pIIDPointedSymbols));
  if (!piPointedSymbols) return E_FAIL;
  CATListValCATUnicodeString Ignored;
  const HRESULT hr = piPointedSymbols->ListPointedFiles(pFileNames ? *pFileNames : Ignored);
  piPointedSymbols->Release();
  if (!pFileNames) return hr;
  for (int i = pFileNames->Size(); i >= 1; i--) {
    CATUnicodeString usExtension;
    KDNErrorUtil::ForgetError(KDNFileUtil::GetFileExtensionFromFileName((*pFileNames)[i], &usExtension));
    usExtension.ToLower();
    if (usExtension == "feat") pFileNames->RemovePosition(i);
  }
  return hr;
}

KDNCatiaAPI::~KDNCatiaAPI() = default;

HRESULT KDNCatiaAPI::GetExternalLinks(CATDocument* pDocument, CATListValCATBaseUnknown_var* pLinks) const {
  const CatiaApiBinding& Bound = CatiaApiBound();
  if (!pDocument || !pLinks || !Bound.pIIDExternalLinks) return E_FAIL;
  CATIExternalLinks* piLinks = static_cast<CATIExternalLinks*>(CatiaApiQuery(pDocument, Bound.pIIDExternalLinks));
  if (!piLinks) return E_FAIL;
  const HRESULT hr = piLinks->ListLinks(*pLinks);
  piLinks->Release();
  return hr;
}

HRESULT KDNCatiaAPI::GetExternalLink(const CATBaseUnknown_var& spLink, CATIExternalLink*& piExtLink) const {
  piExtLink = nullptr;
  const CatiaApiBinding& Bound = CatiaApiBound();
  if (!spLink || !Bound.pIIDExternalLink) return E_FAIL;
  piExtLink = static_cast<CATIExternalLink*>(CatiaApiQuery(spLink, Bound.pIIDExternalLink));
  return piExtLink ? S_OK : E_FAIL;
}

HRESULT KDNCatiaAPI::KDNGetFullPath(CATIExternalLink& ExtLink, CATUnicodeString* pusFullPath) const {
  *pusFullPath = CATUnicodeString();
  const CatiaApiBinding& Bound = CatiaApiBound();
  if (!Bound.pfnGetFullPath) return E_FAIL;
  // The entry copies the path with its terminating zero only when it fits;
  // a longer one is its failure.
  const int BufferSize = 4104;
  std::unique_ptr<char[]> Buffer(new (std::nothrow) char[BufferSize]());
  if (!Buffer) return E_FAIL;
  const HRESULT hr = Bound.pfnGetFullPath(&ExtLink, Buffer.get(), BufferSize);
  Buffer[BufferSize - 1] = '\0';
  if (SUCCEEDED(hr) && Buffer[0] != '\0') *pusFullPath = CATUnicodeString(Buffer.get());
  return hr;
}

HRESULT KDNCatiaAPI::GetDocRoot(CATDocument* pDoc, CATBaseUnknown_var& spDocRoot) const {
  KDN_DEBUG_SCOPE("KDNCatiaAPI::GetDocRoot");
  KDN_CHECK_ASSERT(pDoc != NULL);
  const CATIDocRoots_var spIDocRoots(pDoc);
  if (!spIDocRoots) KDN_RETURN_OK;
  CATListValCATBaseUnknown_var* pRoots = spIDocRoots->GiveDocRoots();
  if (pRoots && pRoots->Size() > 0) spDocRoot = (*pRoots)[1];
  delete pRoots;
  KDN_RETURN_OK;
}

HRESULT KDNCatiaAPI::AnalyzeProductLink(CATDocument* pDoc, CATIExternalLink* piExtLink, CATBaseUnknown_var& spDocRoot,
                                        unsigned char& bIsProductStructure) const {
  KDN_DEBUG_SCOPE("KDNCatiaAPI::AnalyzeProductLink");
  KDN_CHECK_ASSERT(pDoc != NULL);
  KDN_CHECK_ASSERT(piExtLink != NULL);
  const CATISpecObject_var spISpecObject(piExtLink);
  if (!spISpecObject) KDN_RETURN_OK;
  if (spISpecObject->GetType() == "ASMPRODUCT") {
    CATISpecObject* piFather = spISpecObject->GetFather();
    if (piFather != NULL) {
      bIsProductStructure = TRUE;
      piFather->Release();
    }
  } else if (spISpecObject->GetType() == "PRDREP") {
    // The root of the representation's aggregation, compared with the
    // document's first root.
    if (!spDocRoot) {
      const HRESULT hr = GetDocRoot(pDoc, spDocRoot);
      KDN_CHECK_HR(hr, "GetDocRoot");
    }
    CATBaseUnknown_var spRepRoot;
    CATISpecObject* piUp = spISpecObject->GetFather();
    while (piUp != NULL) {
      spRepRoot = piUp;
      CATISpecObject* piNext = piUp->GetFather();
      piUp->Release();
      piUp = piNext;
    }
    if (!!spDocRoot && !!spRepRoot && spRepRoot != spDocRoot) bIsProductStructure = TRUE;
  }
  KDN_RETURN_OK;
}

HRESULT KDNCatiaAPI::GetPointedTypeAndPath(CATDocument* pDocument, CATListValCATUnicodeString* pListOfTypes,
                                           CATListValCATUnicodeString* pListOfPathes, unsigned char bTakeAll,
                                           CATUnicodeString* pusUnreadLink) const {
  KDN_DEBUG_SCOPE("KDNCatiaAPI::GetPointedTypeAndPath");
  KDN_CHECK_ASSERT(pDocument);
  KDN_CHECK_ASSERT(pListOfTypes);
  KDN_CHECK_ASSERT(pListOfPathes);
  const CatiaApiBinding& Bound = CatiaApiBound();
  const CATUnicodeString usStorageName = pDocument->StorageName();
  CATListValCATBaseUnknown_var Links;
  HRESULT hr = GetExternalLinks(pDocument, &Links);
  KDN_CHECK_HR(hr, "GetExternalLinks");

  // The pairs already listed, so that the repeat test stays linear.
  std::unordered_set<std::string> PairsListed;
  const auto PairKey = [](const CATUnicodeString& usType, const CATUnicodeString& usPath) {
    return usType.ConvertToStdString() + '\n' + usPath.ConvertToStdString();
  };
  for (int i = 1; i <= pListOfPathes->Size() && i <= pListOfTypes->Size(); i++)
    PairsListed.insert(PairKey((*pListOfTypes)[i], (*pListOfPathes)[i]));

  CATBaseUnknown_var spDocRoot;
  for (int i = 1; i <= Links.Size(); i++) {
    CATIExternalLink* piExtLink = nullptr;
    if (FAILED(GetExternalLink(Links[i], piExtLink))) {
      // A link that cannot be read hides none of the others.
      KDN_TRACE("link ", i, " cannot be read, passed over");
      continue;
    }
    if (!bTakeAll) {
      int iStatus = 0;
      const HRESULT hrStatus = piExtLink->GetStatus(iStatus);
      if (FAILED(hrStatus) || iStatus == 0) {
        piExtLink->Release();
        continue;
      }
    }
    bool bIsProduct = false;
    CATUnicodeString usType = "Reference";
    if (CATIExternalLinkType* piLinkType =
            static_cast<CATIExternalLinkType*>(CatiaApiQuery(piExtLink, Bound.pIIDExternalLinkType))) {
      usType = CatiaApiLinkTypeText(piLinkType->GetLinkType(), &bIsProduct);
      piLinkType->Release();
    }
    if (bIsProduct) {
      unsigned char bIsProductStructure = FALSE;
      hr = AnalyzeProductLink(pDocument, piExtLink, spDocRoot, bIsProductStructure);
      if (SUCCEEDED(hr) && bIsProductStructure) usType = "ProductStructure";
      KDNErrorUtil::ForgetError(hr);
    }
    CATUnicodeString usPath;
    const HRESULT hrPath = KDNGetFullPath(*piExtLink, &usPath);
    piExtLink->Release();
    if (FAILED(hrPath) || usPath.GetLengthInChar() == 0) {
      if (pusUnreadLink) {
        CATUnicodeString usPosition;
        usPosition.BuildFromNum(i);
        *pusUnreadLink = "link " + usPosition + " (" + usType + ")";
        KDN_TRACE("link ", i, " has no full path, the links from here on are not read");
        break;
      }
      KDN_TRACE("link ", i, " has no full path, passed over");
      continue;
    }
    CATUnicodeString usExtension;
    hr = KDNFileUtil::GetFileExtensionFromFileName(usPath, &usExtension);
    KDNErrorUtil::ForgetError(hr);
    usExtension.ToLower();
    if (usExtension == "feat") continue;
    unsigned char bSameFile = TRUE;
    hr = KDNFileUtil::CompareFullPath(usPath, usStorageName, &bSameFile);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || bSameFile) continue;
    if (!PairsListed.insert(PairKey(usType, usPath)).second) continue;
    pListOfPathes->Append(usPath);
    pListOfTypes->Append(usType);
  }
  KDN_RETURN_OK;
}

HRESULT KDNCatiaAPI::GetAllPointedTypeAndPath(CATDocument* pDocument, CATListValCATUnicodeString* pListOfTypes,
                                              CATListValCATUnicodeString* pListOfPathes,
                                              CATUnicodeString* pusUnreadLink) const {
  KDN_DEBUG_SCOPE("KDNCatiaAPI::GetAllPointedTypeAndPath");
  KDN_CHECK_ASSERT(pDocument);
  KDN_CHECK_ASSERT(pListOfTypes);
  KDN_CHECK_ASSERT(pListOfPathes);
  pListOfTypes->RemoveAll();
  pListOfPathes->RemoveAll();
  if (pusUnreadLink) *pusUnreadLink = CATUnicodeString();
  HRESULT hr = GetPointedTypeAndPath(pDocument, pListOfTypes, pListOfPathes, FALSE, pusUnreadLink);
  KDN_CHECK_HR(hr, "GetPointedTypeAndPath");

  CATUnicodeString usIgnore;
  if (!KDNSchemaUtil::SettingExists("DirectoriesIgnoreForLink", &usIgnore, TRUE) || usIgnore.GetLengthInChar() == 0)
    KDN_RETURN_OK;
  CATListValCATUnicodeString Directories;
  hr = KDNStringUtil::ConvertStringToList(usIgnore, ";", &Directories);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  if (Directories.Size() == 1) {
    hr = KDNStringUtil::ConvertStringToList(usIgnore, "|", &Directories);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  }
  for (int d = 1; d <= Directories.Size(); d++) {
    // An empty item (a doubled or trailing separator) names no directory.
    if (Directories[d].GetLengthInChar() == 0) continue;
    KDN_CHECK_ASSERT(pListOfTypes->Size() == pListOfPathes->Size());
    for (int i = pListOfPathes->Size(); i >= 1; i--) {
      if (!CatiaApiPathIsIn((*pListOfPathes)[i], Directories[d])) continue;
      pListOfPathes->RemovePosition(i);
      pListOfTypes->RemovePosition(i);
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNCatiaAPI::RefreshDocumentInformation(CATDocument* pDocument) {
  KDN_DEBUG_SCOPE("KDNCatiaAPI::RefreshDocumentInformation");
  CatiaApiRefreshEntry pfnRefresh = nullptr;
  CATBoolean bUsePX1 = FALSE;
  const HRESULT hrMode = KDNGlobVarsUtil::GetUsePX1(&bUsePX1);
  KDNErrorUtil::ForgetError(hrMode);
  if (SUCCEEDED(hrMode) && bUsePX1) pfnRefresh = CatiaApiExtRefreshEntry();
  if (!pfnRefresh) pfnRefresh = CatiaApiBound().pfnResetDocument;
  if (!pfnRefresh) return KDNErrorUtil::HResultFailedReturn(E_FAIL, "RefreshDocumentInformation2", __FILE__, __LINE__);
  const HRESULT hr = pfnRefresh(static_cast<CATBaseUnknown*>(pDocument));
  KDN_CHECK_HR(hr, "RefreshDocumentInformation1");
  return hr;
}
