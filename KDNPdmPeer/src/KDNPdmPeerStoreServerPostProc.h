#ifndef KDNPdmPeerStoreServerPostProc_h
#define KDNPdmPeerStoreServerPostProc_h
// What the store answers for the installation's post-processing method of an
// update: the "getMethodResult" whose "Method" is the session's
// "CustomMethod_PostProcUpdate". The method body (a sequence of elements) and
// the structure information are read, the root and the updated files and
// parts they name checked against the store, and the answer's
// "InternalInfoDict" tells what the method saw; the store changes nothing.

#include <string>

#include "CATIDOMElement.h"
#include "KDNPdmPeerStoreServerSync.h"

// Whether the "getMethodResult" request names the post-processing method.
bool KDNPdmPeerIsPostProcUpdateMethod(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement);
std::string KDNPdmPeerPostProcUpdate(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement);

#endif
