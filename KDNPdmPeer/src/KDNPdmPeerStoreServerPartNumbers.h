#ifndef KDNPdmPeerStoreServerPartNumbers_h
#define KDNPdmPeerStoreServerPartNumbers_h
// The store's answer to "fetchPartnumber": new part numbers for a product of
// the class its request names (the "a" named "Class" of the request's first
// "o"). Each numbering of that class proposes its next free number: the
// part numbers (KdnInfo "CatiaPartNumber") of the class's current items
// that end in digits, grouped by the text before the digits, in the order
// the store holds the items; the next number is one more than the highest
// of that group among all current items, the product itself and the
// siblings the request names, as wide as that highest one's digits. Each
// proposal carries the class, an empty nomenclature and description, the
// information which number it follows and "false" for the instance names.
// A class without numbered items has no proposal.

#include <string>

#include "CATIDOMElement.h"
#include "KDNPdmPeerStoreServerActions.h"

// The content of the answer's "function" element; iClaimedCount (not
// empty) is the "Count" written in place of the number of proposals.
std::string KDNPdmPeerFetchPartnumber(const CATIDOMElement_var& iFunctionElement,
                                      const KDNPdmPeerStoreActionTools& iTools, const std::string& iClaimedCount);

#endif
