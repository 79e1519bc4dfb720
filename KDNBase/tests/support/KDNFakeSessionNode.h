#ifndef KDNFakeSessionNode_h
#define KDNFakeSessionNode_h
// A fake of the node model's late type "KDNNode" for the session tests: it
// reads the "a" children of the element it is bound to as the node model
// does for the session node: plain "a" elements are string attributes (the
// first of two equal names wins), type "GenericSimpleList" a simple-list
// attribute, type "GenericObject" an object attribute whose object is another
// such node bound to the child element "o". Registers the late type "KDNNode":
// no other test may register it.

#include <vector>

#include "CATIDOMElement.h"
#include "CATListOfCATUnicodeString.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNStubNodeAttributes.h"

class KDNFakeSessionNode : public KDNStubNodeAttributes {
  CATDeclareClass;

 public:
  KDNFakeSessionNode();
  ~KDNFakeSessionNode() override;

  // Nodes alive now (the session node and the nodes of its object attributes).
  static int s_iLiveNodes;
  // While set, SetXmlElement fails (E_FAIL, no error object).
  static bool s_bFailSetXmlElement;

  const unsigned int* GetKeyHashCodePtr() override { return &m_KeyHash; }
  HRESULT SetKey(const CATUnicodeString& usKey) override;
  HRESULT GetKey(CATUnicodeString* pusKey) override;
  HRESULT SetXmlElement(const CATBaseUnknown_var& spXmlElement) override;
  HRESULT GetStringAttributeNames(CATListValCATUnicodeString* pNames) override;
  HRESULT GetStringAttributeValues(CATListValCATUnicodeString* pValues) override;
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue,
                                  CATBoolean bFirstListValue, CATBoolean bDisplayValue) override;
  HRESULT GetObjectAttributePtr(const CATUnicodeString& usAttrName, KDNObjectAttr** ppObjectAttr) override;
  HRESULT GetSimpleListAttributes(CATListPtrKDNSimpleListAttr* pSimpleListAttrs) override;
  // The other methods answer E_NOTIMPL (KDNStubNodeAttributes).

 private:
  void Clear();
  unsigned int m_KeyHash = 0;
  CATUnicodeString m_usKey;
  CATListValCATUnicodeString m_StringNames;
  CATListValCATUnicodeString m_StringValues;
  std::vector<KDNSimpleListAttr*> m_SimpleLists;
  std::vector<KDNObjectAttr*> m_Objects;
};

#endif
