#ifndef KDNPdmPeerStoreServerSyncPart_h
#define KDNPdmPeerStoreServerSyncPart_h
// What the store answers for "synchronizePart", the transaction of one part
// of the connector's update: the request describes the part's main product
// node, its auxiliary product nodes, drawings, catalogs and process
// documents, its referenced CATIA files with their design tables and the
// user's dialog answer, each with PDM records ("pdmStatus", "pdmClass",
// "pdmNode"). The store
//   - makes a new item (class from "pdmClass", KdnInfo from the node's
//     "catiaProperties" or "cadProperties", attributes from the dialog
//     answer for the part or from the answers pre-filled in the node's
//     element) for every "NOT_IN_PDM" object record and a new
//     relation for every "NOT_IN_PDM" relation record; both are then
//     "NEW_IN_TRANSACTION",
//   - keeps "EXISTING" records (their items must exist),
//   - lets the relation of a "TO_BE_MOVED" record (one of the main file's)
//     lead to the node's file, and answers it "EXISTING",
//   - removes the relations of "TO_BE_DELETED" records (by key, or the
//     surplus instances by instance name),
// and answers every record under its reply tag with the PDM node's class and
// key, the new and touched objects and relations in the "function" element
// and the status "SUCCEEDED". A refused record (unknown class, unknown key,
// missing end) changes nothing: "FAILED" with ERROR messages. A request
// whose dialog answer says "TRANSACTION_CANCELLED" is "CANCELLED_BY_USER".
//
// The control keys "syncWorking", "syncDialog", "syncStatus", "syncRename",
// "syncUpload" and "syncUploadDialog" (KDNPdmPeerControl.h) script the
// answers of a part number.

#include <map>
#include <string>

#include "CATIDOMElement.h"
#include "KDNPdmPeerControl.h"
#include "KDNPdmPeerStoreServerSync.h"

// The body of the answer's "function" element: the objects and relations,
// then the reply's sections and its "transactionStatus". Runs in the
// caller's transaction; messages go to the store server's list.
std::string KDNPdmPeerSynchronizePart(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement,
                                      const std::map<std::string, KDNPdmPeerSyncPartScript>& iScripts);

// Names a new CATIA file object as a server does: its "CatiaPartNumber" is
// the value of the session's first identifying attribute (the 2D one for a
// drawing) on the item, else its key, unless the item already has a part
// number; with bWithFileName its requested file name follows when it has
// none. Items of other classes stay as they are.
void KDNPdmPeerNameNewCatiaFile(const KDNPdmPeerStoreSyncAccess& iAccess, const std::string& iKey,
                                bool bWithFileName);

#endif
