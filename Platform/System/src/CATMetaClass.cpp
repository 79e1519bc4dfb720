// Metaclasses, the class registry, late types and the dictionary.

#include "CATMetaClass.h"

#include <dirent.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "CATComponentRegistry.h"
#include "CATFileIO.h"
#include "CATICreateInstance.h"

const CLSID CLSID_CATMetaClass = {0x5e4f5c9e, 0x1d3a, 0x4c2b, {0x9f, 0x10, 0x4b, 0x2a, 0x7e, 0x11, 0x00, 0x02}};

static const IID kNullId = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

CATMetaClass::CATMetaClass(const IID* iClassId, const char* iClassName, CATMetaClass* iBase,
                           CATMetaClass* iBase2, int iKind)
    : _classId(iClassId ? iClassId : &kNullId),
      _name(iClassName ? iClassName : ""),
      _base(iBase),
      _base2(iBase2),
      _kind(iKind) {}

int CATMetaClass::IsAKindOf(const char* iName) const {
  if (!iName) return 0;
  for (const CATMetaClass* m = this; m; m = m->_base) {
    if (std::strcmp(m->_name, iName) == 0) return 1;
    if (m->_lateType && std::strcmp(m->_lateType, iName) == 0) return 1;
    if (m->_base2 && m->_base2->IsAKindOf(iName)) return 1;
  }
  return 0;
}

// ---- registry ----

unsigned long CATComponentRegistryGeneration = 0;

CATComponentRegistry& CATComponentRegistry::Get() {
  // Never destroyed: libraries may still release objects while the process ends.
  static CATComponentRegistry* registry = new CATComponentRegistry;
  return *registry;
}

void CATComponentRegistry::RegisterClass(CATMetaClass* meta, CATCreateFunction create) {
  ++CATComponentRegistryGeneration;
  CATClassRecord& rec = _classes[meta->GetClassName()];
  rec.meta = meta;
  rec.create = create;
  _byName[meta->GetClassName()] = meta;
  const char* lateType = meta->GetLateType();
  if (!lateType || !*lateType) return;
  CATLateTypeRecord& lt = _lateTypes[lateType];
  if (meta->GetTypeOfClass() == CATClassKind_Implementation) {
    // The first implementation of a late type keeps it: a library loaded later
    // through the dictionary does not take over a late type already defined
    // (a test's stand-in, or the same late type linked in by another library).
    if (lt.implementation && lt.implementation != &rec) {
      lt.implementationRefused = true;
      return;
    }
    lt.implementation = &rec;
    // The base late type is the late type of the nearest registered base class.
    for (CATMetaClass* b = meta->GetMetaObjectOfBaseClass(); b; b = b->GetMetaObjectOfBaseClass()) {
      if (b->GetTypeOfClass() == CATClassKind_Implementation && b->GetLateType() &&
          std::strcmp(b->GetLateType(), lateType) != 0) {
        lt.base = b->GetLateType();
        break;
      }
    }
  } else {
    for (CATClassRecord* e : lt.extensions)
      if (e == &rec) return;
    lt.extensions.push_back(&rec);
  }
}

void CATComponentRegistry::RegisterClassExtension(CATMetaClass* meta, const char* lateType) {
  if (!lateType || !*lateType || meta->GetTypeOfClass() == CATClassKind_Implementation ||
      meta->GetTypeOfClass() == CATClassKind_Interface)
    return;
  ++CATComponentRegistryGeneration;
  CATClassRecord& rec = _classes[meta->GetClassName()];
  if (!rec.meta) rec.meta = meta;
  CATLateTypeRecord& lt = _lateTypes[lateType];
  for (CATClassRecord* e : lt.extensions)
    if (e == &rec) return;
  lt.extensions.push_back(&rec);
}

void CATComponentRegistry::RegisterClassInterface(CATMetaClass* meta, const IID& iid,
                                                  CATInterfaceCaster cast) {
  ++CATComponentRegistryGeneration;
  CATClassRecord& rec = _classes[meta->GetClassName()];
  if (!rec.meta) rec.meta = meta;
  for (auto& entry : rec.interfaces)
    if (entry.first == iid) {
      entry.second = cast;
      return;
    }
  rec.interfaces.emplace_back(iid, cast);
}

void CATComponentRegistry::RegisterInterface(const IID& iid, CATMetaClass* meta) {
  ++CATComponentRegistryGeneration;
  for (auto& entry : _interfaces)
    if (entry.first == iid) {
      entry.second = meta;
      return;
    }
  _interfaces.emplace_back(iid, meta);
  if (meta) _byName[meta->GetClassName()] = meta;
}

CATClassRecord* CATComponentRegistry::FindClass(const char* name) {
  auto it = _classes.find(name ? name : "");
  return it == _classes.end() ? nullptr : &it->second;
}

CATLateTypeRecord* CATComponentRegistry::FindLateType(const std::string& name) {
  auto it = _lateTypes.find(name);
  return it == _lateTypes.end() ? nullptr : &it->second;
}

CATMetaClass* CATComponentRegistry::FindInterface(const IID& iid) {
  for (auto& entry : _interfaces)
    if (entry.first == iid) return entry.second;
  return nullptr;
}

CATMetaClass* CATComponentRegistry::FindByName(const char* name) {
  auto it = _byName.find(name ? name : "");
  return it == _byName.end() ? nullptr : it->second;
}

// ---- dictionary and libraries ----

static std::string DirectoryOfThisLibrary() {
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&DirectoryOfThisLibrary), &info) && info.dli_fname) {
    std::string path = info.dli_fname;
    size_t slash = path.rfind('/');
    if (slash != std::string::npos) return path.substr(0, slash);
  }
  return ".";
}

// The dictionary files of a folder, in name order so that the result does not
// depend on the file system.
static std::vector<std::string> ListDictionaryFiles(const std::string& folder) {
  std::vector<std::string> files;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* ent = readdir(dir)) {
      std::string n = ent->d_name;
      if (n.size() > 5 && n.compare(n.size() - 5, 5, ".dico") == 0) files.push_back(n);
    }
    closedir(dir);
  }
  std::sort(files.begin(), files.end());
  return files;
}

void CATComponentRegistry::ReloadDictionary() {
  // What was worked out from the dictionary before is stale.
  ++CATComponentRegistryGeneration;
  _dictionary.clear();
  _dictionaryRead = false;
  _failed.clear();
}

void CATComponentRegistry::ReadDictionaryIfNeeded() {
  if (_dictionaryRead) return;
  _dictionaryRead = true;
  std::vector<std::string> folders;
  const char* env = std::getenv("CATDictionaryPath");
  if (env && *env) {
    std::stringstream ss(env);
    std::string item;
    while (std::getline(ss, item, ':'))
      if (!item.empty()) folders.push_back(item);
  } else {
    folders.push_back(DirectoryOfThisLibrary() + "/../resources/dictionary");
  }
  for (const std::string& folder : folders) {
    for (const std::string& file : ListDictionaryFiles(folder)) {
      // Only regular files are read: anything else under a dictionary's name
      // is skipped rather than waited on.
      std::string content;
      if (CATReadRegularFile(folder + "/" + file, content) != 0) continue;
      std::istringstream in(content);
      std::string line;
      while (std::getline(in, line)) {
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream ls(line);
        DicoEntry e;
        if (ls >> e.lateType >> e.interfaceName >> e.library) _dictionary.push_back(e);
      }
    }
  }
}

std::vector<std::string> CATComponentRegistry::DictionaryLibraries(const std::string& lateType,
                                                                   const std::string& interfaceName) {
  ReadDictionaryIfNeeded();
  std::vector<std::string> libs;
  for (const DicoEntry& e : _dictionary) {
    if (e.lateType != lateType) continue;
    bool any = e.interfaceName == "*" || e.interfaceName == "CATICreateInstance";
    if (!any && e.interfaceName != interfaceName) continue;
    if (_loaded.count(e.library) || _failed.count(e.library)) continue;
    bool dup = false;
    for (const std::string& l : libs) dup = dup || l == e.library;
    if (!dup) libs.push_back(e.library);
  }
  return libs;
}

bool CATComponentRegistry::LoadLibrary(const std::string& name) {
  if (_loaded.count(name)) return true;
  if (_failed.count(name) || name.empty() || name.find('/') != std::string::npos) return false;
  std::string file = "lib" + name + ".so";
  void* handle = dlopen((DirectoryOfThisLibrary() + "/" + file).c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!handle) handle = dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!handle) {
    std::fprintf(stderr, "cannot load library %s: %s\n", name.c_str(), dlerror());
    _failed.insert(name);
    return false;
  }
  // Libraries stay loaded for the life of the process, as the session expects.
  _loaded.insert(name);
  return true;
}

// ---- public functions ----

void CATRegisterClass(CATMetaClass* iMeta, CATCreateFunction iCreate) {
  if (iMeta) CATComponentRegistry::Get().RegisterClass(iMeta, iCreate);
}

void CATRegisterClassExtension(CATMetaClass* iMeta, const char* iLateType) {
  if (iMeta) CATComponentRegistry::Get().RegisterClassExtension(iMeta, iLateType);
}

void CATRegisterClassInterface(CATMetaClass* iMeta, const IID& iid, CATInterfaceCaster iCast) {
  if (iMeta && iCast) CATComponentRegistry::Get().RegisterClassInterface(iMeta, iid, iCast);
}

void AddDictionary(const IID& iId, const CLSID&, const char*, const char*, const char*,
                   CATMetaClass* iMeta, const char*, const char*, int, int, int, const char*) {
  CATComponentRegistry::Get().RegisterInterface(iId, iMeta);
}

CATFillDictionary::CATFillDictionary(const IID& iId, const CLSID&, CATMetaClass* iMeta, const char*) {
  CATComponentRegistry::Get().RegisterInterface(iId, iMeta);
}

CATMetaClass* CATGetMetaClassOfIID(const IID& iId) { return CATComponentRegistry::Get().FindInterface(iId); }

CATMetaClass* CATGetMetaClassByName(const char* iName) { return CATComponentRegistry::Get().FindByName(iName); }

bool CATLoadLibraryByName(const char* iLibName) {
  return iLibName && CATComponentRegistry::Get().LoadLibrary(iLibName);
}

void CATReloadDictionary() { CATComponentRegistry::Get().ReloadDictionary(); }

// ---- libraries of a late type ----
std::vector<std::string> CATComponentRegistry::LibrariesOfLateType(const std::string& lateType) {
  ReadDictionaryIfNeeded();
  std::vector<std::string> libs;
  for (const DicoEntry& e : _dictionary) {
    if (e.lateType != lateType || _loaded.count(e.library) || _failed.count(e.library)) continue;
    bool dup = false;
    for (const std::string& l : libs) dup = dup || l == e.library;
    if (!dup) libs.push_back(e.library);
  }
  return libs;
}

bool CATLoadLibrariesOfLateType(const char* iLateType) {
  if (!iLateType || !*iLateType) return false;
  CATComponentRegistry& reg = CATComponentRegistry::Get();
  bool loaded = false;
  for (const std::string& lib : reg.LibrariesOfLateType(iLateType)) loaded = reg.LoadLibrary(lib) || loaded;
  return loaded;
}
// ---- end of libraries of a late type ----

namespace {

// What makes the objects of a late type: its own factory (a code extension
// implementing CATICreateInstance), else the registered constructor of its
// implementation class.
struct CATLateTypeMaker {
  CATClassRecord* factory = nullptr;
  CATCreateFunction create = nullptr;
  bool Found() const { return factory || create; }
};

CATLateTypeMaker CATFindLateTypeMaker(CATComponentRegistry& reg, const char* iLateType) {
  CATLateTypeMaker maker;
  CATLateTypeRecord* lt = reg.FindLateType(iLateType);
  if (!lt) return maker;
  if (lt->implementation) maker.create = lt->implementation->create;
  if (lt->implementationRefused && maker.create) return maker;
  for (CATClassRecord* rec : lt->extensions) {
    if (rec->meta && rec->meta->GetTypeOfClass() == CATClassKind_CodeExtension && rec->create &&
        rec->FindInterface(IID_CATICreateInstance)) {
      maker.factory = rec;
      break;
    }
  }
  return maker;
}

// A new object through the factory: the factory object lives for the call only.
HRESULT CATCreateThroughFactory(CATClassRecord* iFactory, CATBaseUnknown** oppObject) {
  CATBaseUnknown* pFactory = iFactory->create();
  if (!pFactory) return E_FAIL;
  void* pInterface = (*iFactory->FindInterface(IID_CATICreateInstance))(pFactory);
  void* pObject = nullptr;
  HRESULT hr = pInterface ? static_cast<CATICreateInstance*>(pInterface)->CreateInstance(&pObject) : E_FAIL;
  pFactory->Release();
  if (SUCCEEDED(hr) && !pObject) hr = E_FAIL;
  if (SUCCEEDED(hr)) *oppObject = static_cast<CATBaseUnknown*>(pObject);
  return hr;
}

// A component of a late type that no class implements but that has data
// extensions: the object only holds the late type, and its interfaces are
// those of the extensions.
class CATBareComponent : public CATBaseUnknown {
 public:
  explicit CATBareComponent(CATMetaClass* iMeta) : _meta(iMeta) {}
  CATMetaClass* GetMetaObject() const override { return _meta; }
  const char* IsA() const override { return _meta->IsA(); }
  int IsAKindOf(const char* iName) const override { return _meta->IsAKindOf(iName); }

 private:
  CATMetaClass* _meta;
};

// Whether objects of the late type are bare components: no implementation
// defines it, and at least one data extension extends it.
bool CATIsBareLateType(CATComponentRegistry& reg, const char* iLateType) {
  CATLateTypeRecord* lt = reg.FindLateType(iLateType);
  if (!lt || lt->implementation) return false;
  for (CATClassRecord* rec : lt->extensions)
    if (rec->meta && rec->meta->GetTypeOfClass() == CATClassKind_DataExtension) return true;
  return false;
}

// The metaclass of the bare components of a late type: one per late type,
// kept for the life of the process (interface queries key their plans by the
// late type's text it holds). It is not registered, so that an implementation
// loaded later still takes the late type.
CATMetaClass* CATBareMetaClass(const char* iLateType) {
  static std::map<std::string, CATMetaClass*>* metas = new std::map<std::string, CATMetaClass*>;
  auto it = metas->find(iLateType);
  if (it != metas->end()) return it->second;
  it = metas->emplace(iLateType, nullptr).first;
  CATMetaClass* meta = new CATMetaClass(nullptr, it->first.c_str(), CATBaseUnknown::MetaObject(), nullptr,
                                        CATClassKind_Implementation);
  meta->SetLateType(it->first.c_str());
  it->second = meta;
  return meta;
}

}  // namespace

HRESULT CATInstantiateComponent(const char* iLateType, const IID& iid, void** oppv) {
  if (!oppv) return E_POINTER;
  *oppv = nullptr;
  if (!iLateType || !*iLateType) return E_INVALIDARG;
  CATComponentRegistry& reg = CATComponentRegistry::Get();
  CATLateTypeMaker maker = CATFindLateTypeMaker(reg, iLateType);
  if (!maker.Found()) {
    bool loaded = false;
    for (const std::string& lib : reg.DictionaryLibraries(iLateType, "CATICreateInstance"))
      loaded = reg.LoadLibrary(lib) || loaded;
    if (loaded) maker = CATFindLateTypeMaker(reg, iLateType);
  }
  CATBaseUnknown* obj = nullptr;
  if (maker.factory) {
    HRESULT hr = CATCreateThroughFactory(maker.factory, &obj);
    if (FAILED(hr)) return hr;
    // A factory serves the implementation that keeps the late type: one that
    // came with an implementation refused (another was there first) makes
    // objects of that one, which are dropped for the kept implementation's.
    CATLateTypeRecord* lt = reg.FindLateType(iLateType);
    if (lt && lt->implementation && lt->implementation->meta && obj &&
        obj->GetMetaObject() != lt->implementation->meta && maker.create) {
      obj->Release();
      obj = maker.create();
    }
  } else if (maker.create) {
    obj = maker.create();
  } else if (CATIsBareLateType(reg, iLateType)) {
    obj = new CATBareComponent(CATBareMetaClass(iLateType));
  }
  if (!obj) return E_FAIL;
  CATComponentCountAsLive(obj, iLateType);
  HRESULT hr = obj->QueryInterface(iid, oppv);
  obj->Release();
  return hr;
}

namespace CATComponentDetail {

const char* ExtendedName(const char* iToken) {
  if (!iToken || !*iToken || std::strcmp(iToken, "0") == 0 || std::strcmp(iToken, "CATNull") == 0)
    return nullptr;
  return iToken;
}

CATMetaClass* MakeClassMeta(const char* iName, int iKind, CATMetaClass* iBase, const char* iExtended,
                            CATCreateFunction iCreate) {
  CATMetaClass* meta = new CATMetaClass(nullptr, iName, iBase, nullptr, iKind);
  if (iKind == CATClassKind_Implementation)
    meta->SetLateType(iExtended ? iExtended : iName);
  else
    meta->SetLateType(iExtended);
  CATRegisterClass(meta, iCreate);
  return meta;
}

}  // namespace CATComponentDetail
