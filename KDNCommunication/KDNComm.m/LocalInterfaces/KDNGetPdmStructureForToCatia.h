#ifndef KDNGetPdmStructureForToCatia_h
#define KDNGetPdmStructureForToCatia_h
// The request for the PDM structure of a structure document handed over from
// outside CATIA: its body is the document, a file of the exchange folder,
// inside "<pdmStructure>" ... "</pdmStructure>".

#include "KDNXmlRequest.h"

class KDNGetPdmStructureForToCatia : public KDNXmlRequest {
 public:
  KDNGetPdmStructureForToCatia();
  ~KDNGetPdmStructureForToCatia() override;

  // The structure document: a file of the exchange folder, named by a single
  // path component (an empty name fails).
  HRESULT SetNameOfFileInExMap(const CATUnicodeString& usFileName);

  // Appends "<pdmStructure>", the document's text as it stands in the file
  // and "</pdmStructure>". The text must be an XML fragment that stays inside
  // that element (elements that close what they open, character data,
  // comments; no declaration, no document type): anything else, a missing
  // name or a file that cannot be read fails and appends nothing.
  HRESULT AddToRequest() override;

 private:
  // The file's name in the exchange folder.
  CATUnicodeString m_usFileName;
};

#endif
