#ifndef KDNPdmNodeContReadBatch_h
#define KDNPdmNodeContReadBatch_h
// The nodes read from one document before they enter the PDM node container:
// every element is checked and its node made, bound to the element and to
// the schema, without touching the container; only then is the batch applied.
// One node per key: a later element of a key takes the place of an earlier one.
// A registered node whose element the server sends again unchanged is kept
// (no new node is made for it); when the batch is applied it stays on its
// own element, or, when the client wrote into that since, reads the new one.

#include <string>
#include <unordered_map>
#include <vector>

#include "CATBaseUnknown.h"
#include "CATIDOMElement.h"
#include "CATIXMLDOMDocumentBuilder.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"

// What the server sent for a node: a digest of its element as written out
// when the element was read (two independent 64-bit hashes and the length).
struct KDNPdmNodeContDigest {
  unsigned long long uHashA = 0, uHashB = 0;
  size_t uLength = 0;
  bool bSet = false;
  bool operator==(const KDNPdmNodeContDigest& o) const {
    return bSet && o.bSet && uHashA == o.uHashA && uHashB == o.uHashB && uLength == o.uLength;
  }
};

// The digest of the element as spIWriter writes it out
// (KDNPdmNodeContDigest.cpp); unset when it cannot be written, and a node of
// an unset digest is never kept.
KDNPdmNodeContDigest KDNPdmNodeContElementDigest(const CATIXMLDOMDocumentBuilder_var& spIWriter,
                                                 const CATIDOMElement_var& spIDOMElement);

struct KDNPdmNodeContReadEntry {
  CATUnicodeString usKey;
  CATBaseUnknown_var spNewNode;       // bound, not registered; null for a kept node
  CATIDOMElement_var spElement;       // the element read
  KDNPdmNodeContDigest Digest;        // of the element read, when a node was registered under the key
  bool bDigestOwed = false;           // no node of the key was registered: the digest is taken when needed
  bool bKeep = false;                 // spExistingNode stays (on its own element or on spElement)
  bool bOwnElementUnwritten = false;  // kept: nothing was written into its own element, on which it stays
  bool bBoundInCurrentSchema = false;  // kept on its own element: bound to its class in the current schema
  CATBaseUnknown_var spExistingNode;  // registered under the key when read, or null
  int iElement = 0;                   // number of the element within its kind
  bool bObject = true;
  bool bDropped = false;  // replaced by a later element of the key, or not to be applied
};

struct KDNPdmNodeContReadBatch {
  std::vector<KDNPdmNodeContReadEntry> Entries;
  std::unordered_map<std::string, size_t> ByKey;  // key (UTF-8) -> its live entry
  int iSkippedOtherKind = 0;
  int iUnconnectable = 0;
  // The deletion entries ("objectToDelete", "relationToDelete") found below
  // the element when the response was checked.
  CATListValCATBaseUnknown_var DeletionEntries[2];
};

#endif
