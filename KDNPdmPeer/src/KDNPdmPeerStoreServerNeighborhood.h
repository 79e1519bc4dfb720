#ifndef KDNPdmPeerStoreServerNeighborhood_h
#define KDNPdmPeerStoreServerNeighborhood_h
// The store's answer to "expandNeighborhood": the neighbourhood of one
// object (the request's "neigbour") inside the structure of another (its
// "o", the context) along the relation class of the "o"'s "r", left to
// right: every object and relation on the paths from the context down to
// the object, and the relations one level below the object with their right
// ends. An object the structure does not hold is an INFORMATION message and
// an empty answer; an unknown context or object an ERROR.

#include <string>

#include "CATIDOMElement.h"
#include "KDNPdmPeerStoreServerActions.h"

// iRelationAttribute, iClassAttribute: the schema's attribute names of a
// relation's class.
std::string KDNPdmPeerNeighborhood(const CATIDOMElement_var& iFunctionElement, const KDNPdmPeerStoreActionTools& iTools,
                                   const std::string& iRelationAttribute, const std::string& iClassAttribute);

#endif
