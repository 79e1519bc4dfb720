// The digest of a PDM node's element as the server sent it, taken while the
// element is still as received: the element as the writer writes it out (so that
// whatever the writer would write differently gives another digest: an
// attribute's name or value, the order of children or attributes, a text, a
// character that decodes to another one, a namespace declared or used),
// hashed into two 64-bit lanes by the writer itself from the form it writes
// (CATIXMLDOMDocumentBuilder::WriteDigest), without a text being made of it.
// Two elements written in different but equivalent ways ("&amp;" or "&#38;")
// are written out alike and give the same digest, as they read the same.

#include "CATIXMLDOMDocumentBuilder.h"
#include "KDNErrorUtil.h"
#include "KDNPdmNodeContReadBatch.h"

KDNPdmNodeContDigest KDNPdmNodeContElementDigest(const CATIXMLDOMDocumentBuilder_var& spIWriter,
                                                 const CATIDOMElement_var& spIDOMElement) {
  if (!spIWriter || !spIDOMElement) return KDNPdmNodeContDigest();
  unsigned long long uHash[2] = {0, 0};
  size_t uLength = 0;
  const HRESULT hr = spIWriter->WriteDigest(spIDOMElement, uHash, uLength);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return KDNPdmNodeContDigest();
  }
  KDNPdmNodeContDigest Digest;
  Digest.uHashA = uHash[0];
  Digest.uHashB = uHash[1];
  Digest.uLength = uLength;
  Digest.bSet = true;
  return Digest;
}
