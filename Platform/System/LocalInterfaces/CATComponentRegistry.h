#ifndef CATComponentRegistry_h
#define CATComponentRegistry_h
// Internal registry of classes, interfaces, late types and the dictionary.

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "CATMetaClass.h"

// The registry's generation (see CATComponentRegistry::Generation), read on
// every interface query: a plain variable of this library.
extern unsigned long CATComponentRegistryGeneration __attribute__((visibility("hidden")));

struct CATClassRecord {
  CATMetaClass* meta = nullptr;
  CATCreateFunction create = nullptr;
  std::vector<std::pair<IID, CATInterfaceCaster>> interfaces;
  const CATInterfaceCaster* FindInterface(const IID& iid) const {
    for (const auto& entry : interfaces)
      if (entry.first == iid) return &entry.second;
    return nullptr;
  }
};

struct CATLateTypeRecord {
  CATClassRecord* implementation = nullptr;  // class defining the late type
  std::string base;                          // base late type, empty if none
  std::vector<CATClassRecord*> extensions;   // in registration order
  // Another implementation came later and was refused: a factory may then
  // belong to it, so objects are made by the kept implementation directly.
  bool implementationRefused = false;
};

class CATComponentRegistry {
 public:
  static CATComponentRegistry& Get();

  void RegisterClass(CATMetaClass* meta, CATCreateFunction create);
  void RegisterClassInterface(CATMetaClass* meta, const IID& iid, CATInterfaceCaster cast);
  // Enters a registered extension class as an extension of one more late type.
  void RegisterClassExtension(CATMetaClass* meta, const char* lateType);
  void RegisterInterface(const IID& iid, CATMetaClass* meta);

  CATClassRecord* FindClass(const char* name);
  CATLateTypeRecord* FindLateType(const std::string& name);
  CATMetaClass* FindInterface(const IID& iid);
  CATMetaClass* FindByName(const char* name);

  // Libraries the dictionary names for (late type, interface name); empty if none.
  // Entries naming "*" or "CATICreateInstance" match any interface.
  std::vector<std::string> DictionaryLibraries(const std::string& lateType,
                                               const std::string& interfaceName);
  void ReloadDictionary();
  // Libraries (not loaded yet) that the dictionary names for a late type,
  // whatever the interface.
  std::vector<std::string> LibrariesOfLateType(const std::string& lateType);
  // The late types of the entries naming the interface (CATDictionaryLateTypes.h).
  std::vector<std::string> LateTypesOfInterface(const std::string& interfaceName);
  bool LoadLibrary(const std::string& name);

  // Live components made by name: the counter of a late type (made on first
  // use; its address stays valid) and the total.
  int* LiveCounter(const std::string& lateType) { return &_live[lateType]; }
  int LiveCount(const std::string& lateType) const {
    auto it = _live.find(lateType);
    return it == _live.end() ? 0 : it->second;
  }
  int& LiveTotal() { return _liveTotal; }

  // Bumped by every registration: what was worked out from the registry
  // before (the interface-query plans) is stale after it.
  static unsigned long Generation() noexcept { return CATComponentRegistryGeneration; }

 private:
  CATComponentRegistry() = default;
  void ReadDictionaryIfNeeded();

  std::unordered_map<std::string, CATClassRecord> _classes;
  std::unordered_map<std::string, CATLateTypeRecord> _lateTypes;
  std::vector<std::pair<IID, CATMetaClass*>> _interfaces;
  std::unordered_map<std::string, CATMetaClass*> _byName;
  struct DicoEntry {
    std::string lateType, interfaceName, library;
  };
  std::vector<DicoEntry> _dictionary;
  bool _dictionaryRead = false;
  std::set<std::string> _loaded;
  std::set<std::string> _failed;
  std::unordered_map<std::string, int> _live;
  int _liveTotal = 0;
};

// Counts the principal iComponent, just made by name as iLateType, as live
// until it is destroyed.
void CATComponentCountAsLive(CATBaseUnknown* iComponent, const char* iLateType);

#endif
