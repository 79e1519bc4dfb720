#ifndef KDNPdmPeerStoreServerSyncBomDialogs_h
#define KDNPdmPeerStoreServerSyncBomDialogs_h
// What the store answers for the dialogs of the interactive sync to the BOM:
//   "syncForBomGetCadsForPartSet"  for each part of the request, its CAD
//                                  documents (the relation "Part Document",
//                                  or the session's "KdnPartToCadDocRelation",
//                                  with the document behind it)
//   "getMethodResult" of the session's "SyncToBomWasCadInStructureMethod"
//                                  whether the CAD document of the body's
//                                  child was in the CAD structure of its
//                                  parent's: one object whose "Class" is
//                                  "true" or "false"
//   "customExpandByCusMethod" of the session's "SyncToBomExpandPartBomMethod"
//                                  the BOM children of each part of the
//                                  request: the parts at the right ends of
//                                  its "BomPartStructRelType" relations, then
//                                  those relations
// Each handler works in the caller's transaction and gives the body of the
// answer's "function" element.

#include <string>

#include "CATIDOMElement.h"
#include "KDNPdmPeerStoreServerSync.h"

std::string KDNPdmPeerCadsForPartSet(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement);
// Whether the "getMethodResult" request names the was-CAD-in-structure method.
bool KDNPdmPeerIsWasCadInStructureMethod(KDNPdmPeerStoreSyncAccess& ioAccess,
                                         const CATIDOMElement_var& iFunctionElement);
std::string KDNPdmPeerWasCadInStructure(KDNPdmPeerStoreSyncAccess& ioAccess,
                                        const CATIDOMElement_var& iFunctionElement);

// Whether the request names the session's method for the BOM children of parts.
bool KDNPdmPeerIsExpandPartBomMethod(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement);
std::string KDNPdmPeerExpandPartBoms(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement);

#endif
