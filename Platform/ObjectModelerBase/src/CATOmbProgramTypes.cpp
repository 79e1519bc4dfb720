// Documents of a program's own type: their late type, the alias of the type's
// name, their own persistence and initialisation, and the file-open exit.

#include <cstring>
#include <map>
#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATIDocAlias.h"
#include "CATIPersistent.h"
#include "CATIUExitIO.h"
#include "CATInit.h"
#include "CATMetaClass.h"
#include "CATOmbInternals.h"
#include "CATSession.h"

const IID IID_CATIDocAlias = {0x4b1e9c72, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x55, 0x01}};
const IID IID_CATIUExitIO = {0x4b1e9c72, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x55, 0x02}};
CATImplementInterface(CATIDocAlias, CATBaseUnknown);
CATImplementInterface(CATIUExitIO, CATBaseUnknown);

// The late type whose extensions are the file-open exits.
class CATUExitIO : public CATBaseUnknown {
  CATDeclareClass;
};
CATImplementClass(CATUExitIO, Implementation, CATBaseUnknown, CATNull);

namespace {

bool IsModelerType(const CATUnicodeString& iType) {
  static const char* const types[] = {"CATPart", "CATProduct", "CATDrawing", "CATProcess", "catalog", "cgr", "model"};
  for (const char* t : types)
    if (iType == t) return true;
  return iType == "*";
}

// Names whose CATIDocAlias gave a type, with that type.
std::map<std::string, std::string>& Aliases() {
  static std::map<std::string, std::string> s_aliases;
  return s_aliases;
}

// The modeler's documents made as a program's documents are: a process, a
// drawing and a catalog.
bool NamedByLateType(const std::string& iLateType) {
  return iLateType == "CATProcess" || iLateType == "CATDrawing" || iLateType == "catalog";
}

// The metaclass of the late type iLateType for documents: an implementation
// class based on CATDocument, named like the late type, which is the
// component name such a document answers and by which callers tell its kind
// (a process, a drawing, a catalog, a program's own document such as a PDM
// window's). Kept for the process.
CATMetaClass* DocumentMetaOf(const std::string& iLateType) {
  static std::map<std::string, CATMetaClass*> s_metas;
  auto it = s_metas.find(iLateType);
  if (it != s_metas.end()) return it->second;
  // Names live as long as the metaclass (the process).
  const std::string& className = iLateType;
  char* pClassName = new char[className.size() + 1];
  std::memcpy(pClassName, className.c_str(), className.size() + 1);
  char* pLateType = new char[iLateType.size() + 1];
  std::memcpy(pLateType, iLateType.c_str(), iLateType.size() + 1);
  CATMetaClass* pMeta = CATComponentDetail::MakeClassMeta(pClassName, CATClassKind_Implementation,
                                                          CATDocument::MetaObject(), pLateType, nullptr);
  s_metas[iLateType] = pMeta;
  return pMeta;
}

// A document whose late type is its type: a program's own type, or a
// process ("CATProcess", which the process's applications extend).
class CATOmbProgramDocument : public CATDocument {
 public:
  CATOmbProgramDocument(const CATUnicodeString& iStorageName, const CATUnicodeString& iLateType)
      : CATDocument(iStorageName, CATOmbFileName(iStorageName)),
        _meta(DocumentMetaOf(iLateType.ConvertToStdString())) {}
  CATMetaClass* GetMetaObject() const override { return _meta; }
  const char* IsA() const override { return _meta->GetClassName(); }
  int IsAKindOf(const char* iName) const override { return _meta->IsAKindOf(iName); }

 private:
  CATMetaClass* _meta;
};

// Runs a call of a program's extension; a thrown CATIA error is a failure.
template <class Call>
HRESULT Guarded(Call iCall) {
  try {
    iCall();
  } catch (CATError::ThrowSmartPtr&) {
    return E_FAIL;
  }
  return S_OK;
}

}  // namespace

bool CATOmbIsProgramType(const CATUnicodeString& iType) {
  if (iType.GetLengthInChar() == 0 || IsModelerType(iType)) return false;
  if (CATDocumentType::TypeOfNewName(iType) == iType) return true;  // registered
  for (const auto& alias : Aliases())
    if (iType == alias.second.c_str()) return true;
  return false;
}

CATDocument* CATOmbMakeDocument(const CATUnicodeString& iStorageName, const CATUnicodeString& iType) {
  // A process, a drawing and a catalog document are made as a program's
  // documents are: a kind of their late type (IsAKindOf, "CATProcess",
  // "CATDrawing", "catalog") and of "CATDocument", whose extensions they
  // keep.
  if (!NamedByLateType(iType.ConvertToStdString()) && !CATOmbIsProgramType(iType))
    return CATDocumentAccess::Make(iStorageName, iType);
  CATLoadLibrariesOfLateType(iType.ConvertToStdString().c_str());
  CATDocument* pDocument = new CATOmbProgramDocument(iStorageName, iType);
  CATDocumentAccess::Data(*pDocument).type = iType;
  return pDocument;
}

CATUnicodeString CATOmbTypeOfAlias(const CATUnicodeString& iName) {
  const std::string name = iName.ConvertToStdString();
  if (name.empty() || IsModelerType(iName)) return CATUnicodeString();
  auto it = Aliases().find(name);
  if (it != Aliases().end()) return it->second.c_str();
  CATLoadLibrariesOfLateType(name.c_str());
  CATDocument* pProbe = new CATOmbProgramDocument(name.c_str(), name.c_str());
  CATUnicodeString alias;
  {
    const CATIDocAlias_var spAlias(pProbe);
    if (!!spAlias && FAILED(Guarded([&] { alias = spAlias->GiveDocSuffix(); }))) alias = CATUnicodeString();
  }
  pProbe->Release();
  if (alias.GetLengthInChar() == 0 || IsModelerType(alias)) return CATUnicodeString();
  Aliases()[name] = alias.ConvertToStdString();
  return alias;
}

bool CATOmbHasOwnPersistence(CATDocument& iDocument) {
  if (!CATOmbIsProgramType(iDocument.GetType())) return false;
  const CATIPersistent_var spPersistent(&iDocument);
  // The object modeler's own extension answers for documents without one.
  return !!spPersistent && std::strcmp(static_cast<CATIPersistent*>(spPersistent)->IsA(), "CATOmbDocumentExt") != 0;
}

HRESULT CATOmbInitDocument(CATDocument& iDocument) {
  if (!CATOmbIsProgramType(iDocument.GetType())) return S_OK;
  const CATInit_var spInit(&iDocument);
  if (!spInit) return S_OK;
  return Guarded([&] { spInit->Init(TRUE); });
}

HRESULT CATOmbCallOpenExit(const CATUnicodeString& iPath) {
  CATBaseUnknown* pExit = new CATUExitIO();
  HRESULT hr = S_OK;
  {
    const CATIUExitIO_var spExit(pExit);
    if (!!spExit) {
      CATUnicodeString path = iPath;
      int flag = 0, error = 0;
      HRESULT hrExit = E_FAIL;
      if (FAILED(Guarded([&] { hrExit = spExit->OnOpen(&path, 0, &flag, &error); })) || FAILED(hrExit)) hr = E_FAIL;
    }
  }
  pExit->Release();
  return hr;
}

HRESULT CATOmbOpenProgramFile(const CATUnicodeString& iStorageName, CATDocument*& oDocument) {
  oDocument = nullptr;
  const CATUnicodeString name = CATOmbFileName(iStorageName);
  const int dot = name.SearchSubString(".", 0, CATUnicodeString::CATSearchModeBackward);
  if (dot < 0) return E_FAIL;
  const CATUnicodeString type = name.SubString(dot + 1, name.GetLengthInChar() - dot - 1);
  if (type.GetLengthInChar() == 0 || IsModelerType(type)) return E_FAIL;
  // A type nobody told the object modeler about: its late type's libraries
  // may bring its persistence.
  if (!CATOmbIsProgramType(type)) {
    CATLoadLibrariesOfLateType(type.ConvertToStdString().c_str());
    CATDocument* pProbe = new CATOmbProgramDocument(iStorageName, type);
    const CATIPersistent_var spPersistent(pProbe);
    const bool own =
        !!spPersistent && std::strcmp(static_cast<CATIPersistent*>(spPersistent)->IsA(), "CATOmbDocumentExt") != 0;
    pProbe->Release();
    if (!own) return E_FAIL;
    Aliases()[type.ConvertToStdString()] = type.ConvertToStdString();
  }
  CATDocument* pDocument = CATOmbMakeDocument(iStorageName, type);
  if (!CATOmbHasOwnPersistence(*pDocument)) {
    pDocument->Release();
    return E_FAIL;
  }
  CATSession* pSession = nullptr;
  Create_Session("CATIA_SESSION", pSession);
  if (!pSession) {
    pDocument->Release();
    return E_FAIL;
  }
  pSession->Add(pDocument);
  pDocument->Release();  // the session holds it
  const std::string path = iStorageName.ConvertToStdString();
  const CATIPersistent_var spPersistent(pDocument);
  if (FAILED(Guarded([&] { spPersistent->Load(path.c_str(), 0); })) || FAILED(CATOmbInitDocument(*pDocument))) {
    pDocument->RemoveAllRoots();
    pSession->Take(pDocument);
    return E_FAIL;
  }
  pDocument->SetDirty(FALSE);
  oDocument = pDocument;
  return S_OK;
}

HRESULT CATOmbSaveOwn(CATDocument& iDocument, const CATUnicodeString* iNewStorageName) {
  const CATIPersistent_var spPersistent(&iDocument);
  if (!spPersistent) return E_FAIL;
  if (!iNewStorageName) return Guarded([&] { spPersistent->Save(); });
  const std::string path = iNewStorageName->ConvertToStdString();
  return Guarded([&] { spPersistent->SaveAs(path.c_str(), TRUE); });
}
