#ifndef CATDictionaryLateTypes_h
#define CATDictionaryLateTypes_h
// What the dictionary declares for an interface: the late types of its
// entries "<late type> <interface> <library>" naming it, in the order of the
// entries (each once). The workbench set-up asks it which add-ins to start.

#include <string>
#include <vector>

std::vector<std::string> CATGetLateTypesOfInterface(const char* iInterfaceName);

#endif
