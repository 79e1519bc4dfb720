#ifndef KDNPdmPeerStoreServerSync_h
#define KDNPdmPeerStoreServerSync_h
// What the store answers for the BOM synchronisation of the connector:
//   "synchronizeSubParts"          the children added to and deleted from a
//                                  part's product since it was loaded: the
//                                  part's BOM relations are created, extended,
//                                  reduced and removed as the request asks
//   "syncForBomGetPartsForCadSet"  for each CATIA file object, the parts
//                                  related to it
//   "getMethodResult" of the session's sync-to-BOM methods
//                                  ("SyncToBomOnValidateMethod",
//                                  "SyncToBomOnUpdateMethod"): the mapping of
//                                  the item body checked, and applied to the
//                                  parts' BOMs by the update method, all or
//                                  nothing (a savepoint of its own)
// Each handler works in the caller's transaction and gives the body of the
// answer's "function" element; messages go to the store server's list.

#include <functional>
#include <string>

#include "CATIDOMElement.h"

class KDNPdmPeerStore;

// What the handlers use of the store server.
struct KDNPdmPeerStoreSyncAccess {
  KDNPdmPeerStore* store = nullptr;
  std::string keyAttribute, classAttribute, user;
  // A session attribute as the session sees it ("" when not set).
  std::function<std::string(const std::string&)> sessionAttr;
  // The answer elements of an object and of a relation (empty when unknown).
  std::function<std::string(const std::string&)> objectXml, relationXml;
  // A message of the answer ("ERROR", "WARNING", "INFORMATION").
  std::function<void(const char*, const std::string&)> message;
  // A new relation key.
  std::function<std::string()> newRelationKey;
  // A stored KdnInfo entry of an item or relation (the entries the store
  // computes are not stored).
  std::function<void(const std::string&, const std::string&, const std::string&)> setInfo;
};

std::string KDNPdmPeerSynchronizeSubParts(KDNPdmPeerStoreSyncAccess& ioAccess,
                                          const CATIDOMElement_var& iFunctionElement);
std::string KDNPdmPeerPartsForCadSet(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement);
// Whether the "getMethodResult" request names one of the sync-to-BOM methods.
bool KDNPdmPeerIsSyncToBomMethod(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement);
std::string KDNPdmPeerSyncToBom(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement);

#endif
