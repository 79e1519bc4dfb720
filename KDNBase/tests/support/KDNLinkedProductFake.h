#ifndef KDNLinkedProductFake_h
#define KDNLinkedProductFake_h
// CATIA product references of the tests: KDNProductFake with its own part
// number only; KDNLinkedProductFake also with a link to the PDM window
// (KDNILinkToKdn) that remembers a part number of its own, every other link
// query not implemented. Tests derive their products from them, add
// CATDeclareClass and override the queries they answer:
//   class MyProduct : public KDNLinkedProductFake { CATDeclareClass; ... };
//   CATImplementClass(MyProduct, Implementation, CATBaseUnknown, CATNull);
//   CATImplementBOA(CATIProduct, MyProduct);
//   CATImplementBOA(KDNILinkToKdn, MyProduct);

#include "CATIProduct.h"
#include "CATUnicodeString.h"
#include "KDNILinkToKdn.h"

// A product reference with its own part number only.
class KDNProductFake : public CATIProduct {
 public:
  CATUnicodeString m_usPartNumber;

  CATUnicodeString GetPartNumber() const override { return m_usPartNumber; }
  HRESULT GetPrdInstanceName(CATUnicodeString&) const override { return E_FAIL; }
  HRESULT IsReference() const override { return S_OK; }
  CATIProduct_var GetReferenceProduct() override { return CATIProduct_var(static_cast<CATIProduct*>(this)); }
  HRESULT GetShapeRep(CATILinkableObject_var&, const CATUnicodeString&, CATPrdRepType, CATBoolean,
                      CATBoolean) override {
    return E_FAIL;
  }

 protected:
  // The product as a handle holding the only reference, its part number set.
  static CATIProduct_var Hold(KDNProductFake* pProduct, const char* iPartNumber) {
    pProduct->m_usPartNumber = iPartNumber;
    CATIProduct_var spProduct(static_cast<CATIProduct*>(pProduct));
    pProduct->Release();
    return spProduct;
  }
};

class KDNLinkedProductFake : public KDNProductFake, public KDNILinkToKdn {
 public:
  CATUnicodeString m_usLinkPartNumber;

  HRESULT GetCatiaPartNumberForLink(CATUnicodeString* pusCatiaPartNumber, CATBoolean, CATBoolean*) override {
    *pusCatiaPartNumber = m_usLinkPartNumber;
    return S_OK;
  }
  HRESULT CatiaFilePdmNodeExists(CATBoolean*, KDNIPdmNode_var*, CATBoolean) override { return E_NOTIMPL; }
  HRESULT CorrespondingPdmNodesExist(CATBoolean*, KDNIPdmRelNode_var*, KDNIPdmObjNode_var*,
                                     KDNIPdmObjNode_var*) override {
    return E_NOTIMPL;
  }
  HRESULT ProdStrucPdmNodeExists(CATBoolean*, KDNIPdmNode_var*, KDNIPdmObjNode_var*) override { return E_NOTIMPL; }
  HRESULT HighlightProdStrucNode(CATBoolean, CATBoolean, CATFrmWindow**) override { return E_NOTIMPL; }
  HRESULT HighlightCatiaFileNode(CATBoolean, CATBoolean, CATFrmWindow**) override { return E_NOTIMPL; }
  HRESULT FileStrucPdmNodeExists(CATBoolean*, KDNIPdmNode_var*, CATBoolean*) override { return E_NOTIMPL; }
  HRESULT SetCatiaPartNumberForLink(const CATUnicodeString&) override { return E_NOTIMPL; }

 protected:
  // The product as a handle holding the only reference, its part numbers set.
  static CATIProduct_var Hold(KDNLinkedProductFake* pProduct, const char* iPartNumber, const char* iLinkPartNumber) {
    pProduct->m_usLinkPartNumber = iLinkPartNumber;
    return KDNProductFake::Hold(pProduct, iPartNumber);
  }
};

#endif
