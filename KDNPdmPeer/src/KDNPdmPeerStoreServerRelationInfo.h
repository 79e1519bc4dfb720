#ifndef KDNPdmPeerStoreServerRelationInfo_h
#define KDNPdmPeerStoreServerRelationInfo_h
// Answers of the store's server to the commands that write information the
// store keeps about structures:
// - "syncStrucFileToPart": each structure file (a CAD document) is brought
//   in step with the parts it belongs to, the parts that the session's
//   part-to-document relation ("KdnPartToCadDocRelation") leads from to it.
//   The file records its parts in its KdnInfo "KdnSyncedToParts", each part
//   the file in "KdnSyncedStructureFile"; the answer holds the files, the
//   parts and the relations between them. All or nothing: an unknown object,
//   one checked out by another user and a file without part are errors.
// - "setConfigInfoToRelations": the request's information is one of the
//   session's four configuration actions ("SetConfigAtInstanceRelation",
//   "SetConfigAtReferenceRelation", "RemoveConfigAtInstanceRelation",
//   "RemoveConfigAtReferenceRelation"). A set names the configuration
//   object first (an "o"), then the relations; each relation then records
//   its key in its KdnInfo "KdnInstanceConfiguration" or
//   "KdnReferenceConfiguration"; a remove deletes that entry. All or
//   nothing: an unknown action, object or relation, and a relation whose
//   KdnInfo "KdnIsEditAllowed" is not "true", are errors. The answer holds
//   the relations again.

#include <functional>
#include <string>

#include "CATIDOMElement.h"
#include "KDNPdmPeerStoreServerActions.h"

// Whether the request is one of these; then oBody is the content of the
// answer's "function" element. iSessionAttr reads a session attribute of
// the request's session ("" when absent).
bool KDNPdmPeerStoreRelationInfoAction(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement,
                                       const KDNPdmPeerStoreActionTools& iTools,
                                       const std::function<std::string(const std::string&)>& iSessionAttr,
                                       std::string& oBody);

#endif
