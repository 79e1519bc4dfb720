// The late types the dictionary declares for an interface.

#include "CATDictionaryLateTypes.h"

#include "CATComponentRegistry.h"

std::vector<std::string> CATComponentRegistry::LateTypesOfInterface(const std::string& interfaceName) {
  ReadDictionaryIfNeeded();
  std::vector<std::string> lateTypes;
  for (const DicoEntry& e : _dictionary) {
    if (e.interfaceName != interfaceName) continue;
    bool dup = false;
    for (const std::string& l : lateTypes) dup = dup || l == e.lateType;
    if (!dup) lateTypes.push_back(e.lateType);
  }
  return lateTypes;
}

std::vector<std::string> CATGetLateTypesOfInterface(const char* iInterfaceName) {
  if (!iInterfaceName || !*iInterfaceName) return {};
  return CATComponentRegistry::Get().LateTypesOfInterface(iInterfaceName);
}
