#ifndef KDNPdmPeerMultishape_h
#define KDNPdmPeerMultishape_h
// The store's answers to the multishape requests ("ProcessMultishape") other
// than the multishape information of a root part.

#include <string>

#include "CATIDOMElement.h"

class KDNPdmPeerStore;

// "GetNewPartNumbers": one new part number per "node" element of the
// request's "pathToOccurrence", in order, each "<partNumber>-MS" and the
// store's next multishape number (six digits), joined by "|" in
// oBody's "childNodePartNumbers". The root and every node must name
// existing part and CAD items of the store ("partItemId", "cadItemId");
// otherwise false with the problem and nothing numbered.
bool KDNPdmPeerNewMultishapePartNumbers(KDNPdmPeerStore& ioStore, const CATIDOMElement_var& iFunctionElement,
                                        std::string& oBody, std::string& oProblem);

#endif
