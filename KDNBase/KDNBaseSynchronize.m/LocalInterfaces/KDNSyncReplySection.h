#ifndef KDNSyncReplySection_h
#define KDNSyncReplySection_h
// The sections of a synchronise-part reply, as its reader and its checks
// find them.

#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATUnicodeString.h"

// The one element of that tag anywhere in the reply; none or several count
// as absent (the reader and the checks refuse where they need it).
CATIDOMElement_var KDNSyncReplySection(const CATIDOMDocument_var& spIDOMDocument, const CATUnicodeString& usTag);

#endif
