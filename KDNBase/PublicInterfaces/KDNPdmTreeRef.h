#ifndef KDNPdmTreeRef_h
#define KDNPdmTreeRef_h
// A reference to a PDM tree by name (element "pdmTreeRef", inside a schema
// object's "customExpand" or "getFilteredModelsForPart"), with the part type
// for which the object uses the tree. Resolved to the current schema's tree
// on the first successful GetPdmTreePtr and kept; the tree is the schema's.

#include "CATIDOMElement.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNPdmTree;

class KDNPdmTreeRef : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNPdmTreeRef();
  ~KDNPdmTreeRef() override;

  // After Empty: "name", "partType".
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Empties the name and forgets the tree.
  void Empty() override;
  // <pdmTreeRef name="N"/>, escaped once.
  HRESULT ToXmlString(CATUnicodeString* pusXmlString) override;

  CATUnicodeString& GetPartType() { return m_usPartType; }
  // The referenced tree (*ppPdmTree null first; "ppPdmTree != NULL"). A tree
  // the current schema lacks fails with the lookup's error; the next call
  // looks again.
  HRESULT GetPdmTreePtr(KDNPdmTree** ppPdmTree);

 private:
  CATUnicodeString m_usPartType;
  KDNPdmTree* m_pPdmTree;  // the schema's
};

#endif
