#ifndef KDNPdmPeerStoreServerScriptMethods_h
#define KDNPdmPeerStoreServerScriptMethods_h
// Answers of the store's server to the server methods a macro calls
// ("callServerMethod" of the kind "MethodType-SkriptApi"): the request's
// "a" children are the macro's request attributes, the answer's "a"
// children of "function" what the macro reads back. The store has one such
// method, "GetItemAttributes"; any other name is refused with a fault.

#include <string>

#include "CATIDOMElement.h"
#include "KDNPdmPeerStoreServerActions.h"

// The name of the store's one macro method.
extern const char* const kKDNPdmPeerGetItemAttributes;

// Whether the request is a macro's server method. Then either oBody is the
// content of the answer's "function" element (refusals of the request's
// content are messages of the answer), or oFault is not empty: the fault
// string for a method the store does not have.
bool KDNPdmPeerStoreScriptMethod(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement,
                                 const KDNPdmPeerStoreActionTools& iTools, std::string& oBody, std::string& oFault);

#endif
