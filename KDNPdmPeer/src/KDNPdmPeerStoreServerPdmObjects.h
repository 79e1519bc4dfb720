#ifndef KDNPdmPeerStoreServerPdmObjects_h
#define KDNPdmPeerStoreServerPdmObjects_h
// What the store answers for "getPdmObjects": the items of one class found
// for a list of keys. The request's object names the class ("Class"), the
// keys ("PdmKeys", joined with "|") and the attributes it wants
// ("AttributesToRetrieve", joined with "|"); each item found comes back as
// the store holds it, in the order of the keys and once per key, and the
// keys without an item of that class follow in one "objectsNotFound" text,
// joined with "|". The handler works in the caller's transaction and gives
// the body of the answer's "function" element.

#include <string>

#include "CATIDOMElement.h"
#include "KDNPdmPeerStoreServerSync.h"

std::string KDNPdmPeerPdmObjects(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement);

#endif
