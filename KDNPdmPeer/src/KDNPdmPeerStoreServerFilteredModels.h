#ifndef KDNPdmPeerStoreServerFilteredModels_h
#define KDNPdmPeerStoreServerFilteredModels_h
// What the store answers for the CAD models of a set of parts
// ("getFilteredModelsForPartSet"): the request groups its parts by the PDM
// tree that finds their documents ("partToFileInfo", one
// "partToFilePdmTreeInfo" per tree, its parts as "o" and the tree as
// "pdmTree"); the answer holds, for every part, the objects the tree
// reaches from it along all its levels, as a PDM server follows a tree
// (KDNPdmPeerTreeWalk: each object once), and then those relations. A set cut into numbered parallel parts is answered part by
// part, each from its own request file. Works in the caller's transaction
// and gives the body of the answer's "function" element.

#include <string>

#include "CATIDOMElement.h"
#include "KDNPdmPeerStoreServerSync.h"

std::string KDNPdmPeerFilteredModels(const KDNPdmPeerStoreSyncAccess& iAccess,
                                     const CATIDOMElement_var& iFunctionElement);

#endif
