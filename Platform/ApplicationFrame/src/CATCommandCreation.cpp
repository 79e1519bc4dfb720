// Commands made by class name: the creation functions the libraries
// register when they are loaded.

#include "CATCommandCreation.h"

#include <map>
#include <string>

#include "CATMetaClass.h"

namespace {

std::map<std::string, CATCommandCreateFunction>& CommandCreations() {
  static std::map<std::string, CATCommandCreateFunction>* s_creations =
      new std::map<std::string, CATCommandCreateFunction>();  // kept until exit: libraries stay loaded
  return *s_creations;
}

CATCommandCreateFunction RegisteredCreation(const std::string& iClassName) {
  auto it = CommandCreations().find(iClassName);
  return it == CommandCreations().end() ? nullptr : it->second;
}

}  // namespace

bool CATRegisterCommandCreation(const char* iClassName, CATCommandCreateFunction iCreate) {
  if (!iClassName || !*iClassName || !iCreate) return false;
  CommandCreations().emplace(iClassName, iCreate);
  return true;
}

CATCommandCreateFunction CATGetCommandCreation(const char* iClassName, const char* iLibrary) {
  if (!iClassName || !*iClassName) return nullptr;
  const std::string name = iClassName;
  if (CATCommandCreateFunction create = RegisteredCreation(name)) return create;
  if (iLibrary && *iLibrary && CATLoadLibraryByName(iLibrary))
    if (CATCommandCreateFunction create = RegisteredCreation(name)) return create;
  if (CATLoadLibrariesOfLateType(iClassName)) return RegisteredCreation(name);
  return nullptr;
}

CATCommandCreateFunction CATReplaceCommandCreation(const char* iClassName, CATCommandCreateFunction iCreate) {
  if (!iClassName || !*iClassName) return nullptr;
  const CATCommandCreateFunction previous = CATGetCommandCreation(iClassName);
  if (iCreate)
    CommandCreations()[iClassName] = iCreate;
  else
    CommandCreations().erase(iClassName);
  return previous;
}

CATCommand* CATCreateCommandByName(const char* iClassName, void* iArgument, const char* iLibrary) {
  CATCommandCreateFunction create = CATGetCommandCreation(iClassName, iLibrary);
  return create ? create(iArgument) : nullptr;
}
