#ifndef KDNPdmPeerStoreServerStructure_h
#define KDNPdmPeerStoreServerStructure_h
// Answers of the store's server to the commands that change or check a
// structure as a whole:
// - "updateSubCmpRels": with an empty information text, every structure
//   relation from the request's object whose child is not the current
//   generation of its configuration moves to the current one; with the
//   information "PARTNUMBER|VERSION", the relations from the object to the
//   child of that CATIA part number move to its generation VERSION (an
//   unknown part number or version is an error, and nothing moves). The
//   object must be the current generation and not checked out by another
//   user. The answer holds the object and the relations that moved, a
//   message saying how many, and "OK" as its return text.
// - "PreProcessCadStructure": the verdict on the structure an update would
//   write. Every part number the payload names (the "CadPartNumber",
//   "ParentPartnumber" and "ChildPartnumber" values of a structure-change
//   list, the "CatiaPartNumber" values of a part-group list) is looked up
//   among the current items; one checked out by another user makes the
//   structure invalid (an error message each). The answer's "resultSuccess"
//   is "true" or "false", with "partNumberInfo" (part number ||| "Key|KEY"
//   of each item found) and "fileNameInfo" (part number ||| "LockedBy|USER"
//   of each one refused).
// They borrow the tools of the other object actions and run in the store
// server's transaction.

#include <string>

#include "CATIDOMElement.h"
#include "KDNPdmPeerStoreServerActions.h"

// Whether the request is one of these; then oBody is the content of the
// answer's "function" element.
bool KDNPdmPeerStoreStructureAction(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement,
                                    const KDNPdmPeerStoreActionTools& iTools, std::string& oBody);

#endif
