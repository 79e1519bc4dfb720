#ifndef KDNPdmPeerStoreServerCadTree_h
#define KDNPdmPeerStoreServerCadTree_h
// The PDM status an object shows in CATIA's product tree, as the server
// computes it for every CAD document (an item of a class with a file type):
// "KdnCadTreeNodeText" (added to the node's text; three variants separated by
// "|": as loaded, modified in the session, not synchronised),
// "KdnCadTreeHelpText" (added to its short help) and "KdnCadTreeIconName"
// (the mask laid over its icon), from the object's version and lock. An entry
// the object stores itself is kept and not computed.

#include <string>
#include <utility>
#include <vector>

void KDNPdmPeerCadTreeInfo(const std::string& iLockedBy, const std::string& iSessionUser, const std::string& iVersion,
                           std::vector<std::pair<std::string, std::string>>& ioInfo);

#endif
