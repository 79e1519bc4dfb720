// Document services: New, Open, Save, SaveAs, Remove and the look-up in the
// session; the registry of document types.

#include "CATDocumentServices.h"

#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include "CATListPtrCATDocument.h"
#include "CATMetaClass.h"
#include "CATOmbInternals.h"
#include "CATPathUtil.h"
#include "CATSession.h"

// ---------------------------------------------------------------------------
// Document types
// ---------------------------------------------------------------------------

namespace {

struct TypeEntry {
  std::unique_ptr<CATDocumentType> handler;
};

std::map<std::u16string, TypeEntry>& Handlers() {
  static std::map<std::u16string, TypeEntry> s_handlers;
  return s_handlers;
}

// Short names New accepts, with the type they make.
std::map<std::u16string, CATUnicodeString>& NewNames() {
  static std::map<std::u16string, CATUnicodeString> s_names = [] {
    std::map<std::u16string, CATUnicodeString> names;
    const char* const builtIn[][2] = {{"Part", "CATPart"},       {"Product", "CATProduct"},
                                      {"Drawing", "CATDrawing"}, {"Process", "CATProcess"},
                                      {"Catalog", "catalog"}};
    for (const auto& entry : builtIn) names[CATUnicodeString(entry[0]).GetUnits()] = entry[1];
    return names;
  }();
  return s_names;
}

// The types the object modeler knows without a registration.
bool IsBuiltInType(const CATUnicodeString& iType) {
  static const char* const types[] = {"CATPart", "CATProduct", "CATDrawing", "CATProcess", "catalog", "cgr", "model"};
  for (const char* t : types)
    if (iType == t) return true;
  return false;
}

// Types without product content of any kind.
bool IsPlainType(const CATUnicodeString& iType) {
  return iType == "CATDrawing" || iType == "catalog" || iType == "KDNDoc" ||
         iType == "starter" || iType == "feat";
}

}  // namespace

CATDocumentType::~CATDocumentType() = default;

std::vector<CATDocumentType::ExportFile> CATDocumentType::ExportFiles(CATDocument&, const CATUnicodeString& iPath,
                                                                      const CATUnicodeString&) {
  return {{iPath, CATDocumentRecords()}};
}

void CATDocumentType::Register(const char* iType, const char* iNewName, CATDocumentType* iHandler) {
  if (!iType || !*iType) {
    delete iHandler;
    return;
  }
  Handlers()[CATUnicodeString(iType).GetUnits()].handler.reset(iHandler);
  if (iNewName && *iNewName) NewNames()[CATUnicodeString(iNewName).GetUnits()] = iType;
}

CATDocumentType* CATDocumentType::Find(const CATUnicodeString& iType) {
  auto lookup = [&]() -> CATDocumentType* {
    auto it = Handlers().find(iType.GetUnits());
    if (it != Handlers().end()) return it->second.handler.get();
    if (IsPlainType(iType)) return nullptr;
    // Any other type (the generic shapes) is read as a product structure.
    it = Handlers().find(CATUnicodeString("*").GetUnits());
    return it != Handlers().end() ? it->second.handler.get() : nullptr;
  };
  CATDocumentType* pHandler = lookup();
  if (!pHandler && !IsPlainType(iType)) {
    // The product structure registers its types when its library loads (a
    // process document's product list is one of its structures).
    static bool s_tried = false;
    if (!s_tried) {
      s_tried = true;
      CATLoadLibraryByName("CATProductStructure");
      pHandler = lookup();
    }
  }
  return pHandler;
}

CATUnicodeString CATDocumentType::TypeOfNewName(const CATUnicodeString& iName) {
  auto it = NewNames().find(iName.GetUnits());
  if (it != NewNames().end()) return it->second;
  if (IsBuiltInType(iName) || Handlers().count(iName.GetUnits())) return iName;
  return CATUnicodeString();
}

// ---------------------------------------------------------------------------
// Test switches
// ---------------------------------------------------------------------------

namespace {

struct Switches {
  int failNew = 0, failOpen = 0, failSave = 0, failRemove = 0, unwrittenSave = 0;
};

Switches& TheSwitches() {
  static Switches s_switches;
  return s_switches;
}

bool Consume(int& ioCount) {
  if (ioCount <= 0) return false;
  --ioCount;
  return true;
}

CATSession* SessionForNewDocument() {
  CATSession* pSession = nullptr;
  Create_Session("CATIA_SESSION", pSession);
  return pSession;
}

// The short name of a type for new storage names ("CATPart" -> "Part").
CATUnicodeString ShortName(const CATUnicodeString& iType) {
  for (const auto& entry : NewNames())
    if (entry.second == iType) return CATUnicodeString(std::u16string_view(entry.first));
  return iType;
}

CATUnicodeString AbsolutePath(const CATUnicodeString& iPath) {
  if (iPath.GetLengthInChar() > 0 && iPath[0] == CATUnicodeChar(CATPathSeparator)) return iPath;
  char buffer[4096];
  if (!::getcwd(buffer, sizeof buffer)) return iPath;
  CATUnicodeString result(buffer);
  if (result.GetLengthInChar() == 0 || result[result.GetLengthInChar() - 1] != CATUnicodeChar(CATPathSeparator))
    result.Append(CATPathSeparatorString);
  result.Append(iPath);
  return result;
}

// A link of a document as the document's file in iFileFolder holds it: a
// bare file name when its target lies in that folder, else the full path. A
// bare link of the document names a file of iLinkFolder, the folder the
// document was read from or last written to.
CATUnicodeString LinkAsWritten(const CATUnicodeString& iLink, const CATUnicodeString& iLinkFolder,
                               const CATUnicodeString& iFileFolder) {
  CATUnicodeString target = iLink;
  const bool bare = iLink.GetLengthInChar() > 0 && iLink[0] != CATUnicodeChar(CATPathSeparator);
  if (bare && iLinkFolder.GetLengthInChar() > 0) {
    target = iLinkFolder;
    target.Append(CATPathSeparatorString);
    target.Append(iLink);
  }
  if (iFileFolder.GetLengthInChar() > 0 && CATOmbFolder(target) == iFileFolder) return CATOmbFileName(target);
  return target;
}

HRESULT WriteDocument(CATDocument& iDocument, const CATUnicodeString& iPath, const CATUnicodeString& iType,
                      const CATUnicodeString& iLinkFolder, const CATDocumentRecords& iMore = CATDocumentRecords()) {
  const CATDocumentData& data = CATDocumentAccess::Data(iDocument);
  CATDocumentRecords records;
  for (const auto& p : data.properties) records.push_back({"prop", p.first, p.second});
  const CATUnicodeString fileFolder = CATOmbFolder(iPath);
  for (const auto& l : data.links)
    records.push_back({"link", l.first, LinkAsWritten(l.second, iLinkFolder, fileFolder)});
  if (CATDocumentType* pHandler = CATDocumentType::Find(data.type)) {
    CATDocumentRecords content;
    if (FAILED(pHandler->Write(iDocument, content))) return E_FAIL;
    for (auto& r : content) records.push_back(std::move(r));
  }
  for (const auto& r : iMore) records.push_back(r);
  // A file of the document is written (also by an export): what is known of
  // the files on disk may change.
  CATOmbNoteDocumentChange(&iDocument, iPath);
  return CATOmbWriteFile(iPath, iType, records);
}

// An export into another format: every file the type names for it.
HRESULT ExportDocument(CATDocument& iDocument, const CATUnicodeString& iPath, const CATUnicodeString& iFormat) {
  CATDocumentType* pHandler = CATDocumentType::Find(iDocument.GetType());
  const std::vector<CATDocumentType::ExportFile> files =
      pHandler ? pHandler->ExportFiles(iDocument, iPath, iFormat)
               : std::vector<CATDocumentType::ExportFile>{{iPath, CATDocumentRecords()}};
  if (files.empty()) return E_FAIL;
  for (const auto& file : files)
    if (FAILED(WriteDocument(iDocument, AbsolutePath(file.path), iFormat, CATOmbFolder(iDocument.StorageName()),
                             file.records)))
      return E_FAIL;
  return S_OK;
}

}  // namespace

void CATDocumentServices::FailNextNew(int iCount) { TheSwitches().failNew = iCount; }
void CATDocumentServices::FailNextOpen(int iCount) { TheSwitches().failOpen = iCount; }
void CATDocumentServices::FailNextSave(int iCount) { TheSwitches().failSave = iCount; }
void CATDocumentServices::FailNextRemove(int iCount) { TheSwitches().failRemove = iCount; }
void CATDocumentServices::WriteNothingOnNextSaveAs(int iCount) { TheSwitches().unwrittenSave = iCount; }
void CATDocumentServices::ResetTestSwitches() { TheSwitches() = Switches(); }

// ---------------------------------------------------------------------------
// The services
// ---------------------------------------------------------------------------

HRESULT CATDocumentServices::New(const char* iType, CATDocument*& oDocument) {
  return New(CATUnicodeString(iType ? iType : ""), oDocument);
}

HRESULT CATDocumentServices::New(const CATUnicodeString& iType, CATDocument*& oDocument) {
  oDocument = nullptr;
  // ---- a name known through CATIDocAlias: a program's own type ----
  CATUnicodeString knownType = CATDocumentType::TypeOfNewName(iType);
  if (knownType.GetLengthInChar() == 0) knownType = CATOmbTypeOfAlias(iType);
  const CATUnicodeString type = knownType;
  // ---- end ----
  if (type.GetLengthInChar() == 0 || Consume(TheSwitches().failNew)) return E_FAIL;
  CATSession* pSession = SessionForNewDocument();
  // A storage name no document of the session has: short name, number, type.
  const CATUnicodeString shortName = ShortName(type);
  CATUnicodeString storageName;
  for (;;) {
    CATUnicodeString number;
    number.BuildFromNum(CATOmbNextNewNumber(pSession, type));
    storageName = shortName;
    storageName.Append(number);
    storageName.Append(".");
    storageName.Append(type);
    if (!pSession->FindByStorageName(storageName)) break;
  }
  CATDocument* pDocument = CATOmbMakeDocument(storageName, type);  // of its own late type for a program's type
  pSession->Add(pDocument);
  pDocument->Release();  // the session holds it
  if (CATDocumentType* pHandler = CATDocumentType::Find(type)) {
    if (FAILED(pHandler->InitNew(*pDocument))) {
      pSession->Take(pDocument);
      return E_FAIL;
    }
  }
  // ---- a program's own type initialises its new documents (CATInit) ----
  if (FAILED(CATOmbInitDocument(*pDocument))) {
    pDocument->RemoveAllRoots();
    pSession->Take(pDocument);
    return E_FAIL;
  }
  // ---- end ----
  pDocument->SetDirty(FALSE);
  oDocument = pDocument;
  return S_OK;
}

HRESULT CATDocumentServices::OpenDocument(const CATUnicodeString& iPath, CATDocument*& oDocument,
                                          CATBoolean iBrowseOnly) {
  return Open(iPath, oDocument, iBrowseOnly);
}

HRESULT CATDocumentServices::Open(const CATUnicodeString& iPath, CATDocument*& oDocument, CATBoolean) {
  oDocument = nullptr;
  if (iPath.GetLengthInChar() == 0 || Consume(TheSwitches().failOpen)) return E_FAIL;
  const CATUnicodeString storageName = AbsolutePath(iPath);
  if (CATSession* pSession = GetPtrSession()) {
    if (CATDocument* pDocument = pSession->FindByStorageName(storageName)) {
      oDocument = pDocument;
      return S_OK;
    }
  }
  // ---- the file-open exit; files of a program's own type read themselves ----
  if (FAILED(CATOmbCallOpenExit(storageName))) return E_FAIL;
  std::shared_ptr<const CATOmbFileRecords> reading;
  if (FAILED(CATOmbReadFile(storageName, reading))) return CATOmbOpenProgramFile(storageName, oDocument);
  // ---- end ----
  CATSession* pSession = SessionForNewDocument();
  CATDocument* pDocument = CATOmbMakeDocument(storageName, reading->type);
  // In the session before its content is read, so that documents it links to,
  // which may link back, find it.
  pSession->Add(pDocument);
  pDocument->Release();
  for (const CATDocumentRecord& r : reading->meta) {
    if (r[0] == "prop")
      pDocument->SetProperty(r[1], r[2]);
    else
      pDocument->AddLink(r[1], r[2]);
  }
  CATDocumentType* pHandler = CATDocumentType::Find(reading->type);
  if (pHandler && FAILED(pHandler->Read(*pDocument, reading->content, CATOmbFolder(storageName)))) {
    pDocument->RemoveAllRoots();
    pSession->Take(pDocument);
    return E_FAIL;
  }
  pDocument->SetDirty(FALSE);
  oDocument = pDocument;
  return S_OK;
}

HRESULT CATDocumentServices::Save(CATDocument& iDocument, CATBoolean) {
  const CATUnicodeString storageName = iDocument.StorageName();
  if (CATOmbFolder(storageName).GetLengthInChar() == 0 || Consume(TheSwitches().failSave)) return E_FAIL;
  // ---- a program's own type writes itself (CATIPersistent) ----
  if (CATOmbHasOwnPersistence(iDocument) ? FAILED(CATOmbSaveOwn(iDocument, nullptr))
                                         : FAILED(WriteDocument(iDocument, storageName, iDocument.GetType(),
                                                                CATOmbFolder(storageName))))
    return E_FAIL;
  // ---- end ----
  iDocument.SetDirty(FALSE);
  return S_OK;
}

HRESULT CATDocumentServices::SaveAs(CATDocument& iDocument, const CATUnicodeString& iPath,
                                    const CATUnicodeString& iFormat, CATBoolean) {
  if (iPath.GetLengthInChar() == 0) return E_FAIL;
  const CATUnicodeString path = AbsolutePath(iPath);
  CATSession* pSession = iDocument.GetSession();
  if (pSession) {
    CATDocument* pOther = pSession->FindByStorageName(path);
    if (pOther && pOther != &iDocument) return E_FAIL;  // another document's file
  }
  if (Consume(TheSwitches().failSave)) return E_FAIL;
  // A save-as that reports success and leaves the target as it was.
  if (Consume(TheSwitches().unwrittenSave)) return S_OK;
  const bool copy = iFormat.GetLengthInChar() > 0 && iFormat != iDocument.GetType();
  // Another format: an export, which leaves the storage name as it was.
  if (copy) return ExportDocument(iDocument, path, iFormat);
  CATDocumentData& data = CATDocumentAccess::Data(iDocument);
  const CATUnicodeString oldName = data.storageName;
  const CATUnicodeString oldFolder = CATOmbFolder(oldName);
  // The content is written as it is read back: from the new file's folder,
  // so that a document it names by a bare file name is one of that folder.
  if (!CATOmbHasOwnPersistence(iDocument)) data.storageName = path;
  // ---- a program's own type writes itself (CATIPersistent) ----
  if (CATOmbHasOwnPersistence(iDocument) ? FAILED(CATOmbSaveOwn(iDocument, &path))
                                         : FAILED(WriteDocument(iDocument, path, iDocument.GetType(), oldFolder))) {
    data.storageName = oldName;
    return E_FAIL;
  }
  // ---- end ----
  // The document's links name the files they named before, now as its new
  // file holds them.
  const CATUnicodeString newFolder = CATOmbFolder(path);
  if (newFolder != oldFolder)
    for (auto& l : data.links) l.second = LinkAsWritten(l.second, oldFolder, newFolder);
  data.storageName = path;
  data.displayName = CATOmbFileName(path);
  if (pSession && oldName != path) pSession->Renamed(&iDocument, oldName);
  iDocument.SetDirty(FALSE);
  return S_OK;
}

HRESULT CATDocumentServices::SaveAsNew(CATDocument& iDocument, const CATUnicodeString& iPath, CATBoolean iNoDirtyCheck) {
  return SaveAs(iDocument, iPath, CATUnicodeString(), iNoDirtyCheck);
}

HRESULT CATDocumentServices::Remove(CATDocument& iDocument, int) {
  CATSession* pSession = iDocument.GetSession();
  if (!pSession || iDocument.GetLockCount() > 0 || iDocument.GetUserCount() > 0 ||
      Consume(TheSwitches().failRemove))
    return E_FAIL;
  // Its content goes with it: products of other documents it used are free.
  iDocument.AddRef();
  pSession->Take(&iDocument);
  iDocument.RemoveAllRoots();
  iDocument.Release();
  return S_OK;
}

HRESULT CATDocumentServices::GetDocumentInSession(const CATUnicodeString& iName, CATDocument*& oDocument) {
  oDocument = nullptr;
  CATSession* pSession = GetPtrSession();
  if (!pSession || iName.GetLengthInChar() == 0) return E_FAIL;
  oDocument = pSession->FindByStorageName(iName);
  if (!oDocument) oDocument = pSession->FindByFileName(CATOmbFileName(iName));
  return oDocument ? S_OK : E_FAIL;
}
