#ifndef KDNMultishapeTestSupport_h
#define KDNMultishapeTestSupport_h
// What the multishape dialog tests build their paths from: products that are
// references with a part number, a document of their own, the product data
// of the stub and a link knowing the PDM part and CATIA-file objects of the
// product; and the path records of a context product and an occurrence.

#include <gtest/gtest.h>

#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATILinkableObject.h"
#include "CATListValKDNMultishapePathInfo.h"
#include "CATMetaClass.h"
#include "KDNLinkedProductFake.h"
#include "KDNStubPsnNode.h"
#include "KDNUiTestNodes.h"

class KDNMsTestProduct : public KDNLinkedProductFake, public KDNStubPsnNode, public CATILinkableObject {
  CATDeclareClass;

 public:
  // The product (its one reference held by the handle) of part number
  // iPartNumber in a new document of the session, saved in iFolder as
  // "<part number>.CATPart".
  static CATIProduct_var New(const std::string& iFolder, const char* iPartNumber, const KDNIPdmObjNode_var& spPartObj,
                             const KDNIPdmObjNode_var& spCadObj) {
    KDNMsTestProduct* pProduct = new KDNMsTestProduct;
    pProduct->m_spPartObj = spPartObj;
    pProduct->m_spCadObj = spCadObj;
    EXPECT_EQ(S_OK, CATDocumentServices::New("CATPart", pProduct->m_pDocument));
    if (pProduct->m_pDocument)
      EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pProduct->m_pDocument,
                                                  (iFolder + "/" + iPartNumber + ".CATPart").c_str()));
    return Hold(pProduct, iPartNumber, iPartNumber);
  }
  ~KDNMsTestProduct() override {
    if (m_pDocument) CATDocumentServices::Remove(*m_pDocument);
  }

  HRESULT GetCatiaPartNumber(CATUnicodeString* pusPartNumber, CATBoolean) override {
    *pusPartNumber = m_usPartNumber;
    return S_OK;
  }
  HRESULT CorrespondingPdmNodesExist(CATBoolean* pbExist, KDNIPdmRelNode_var*, KDNIPdmObjNode_var* pspPart,
                                     KDNIPdmObjNode_var* pspFile) override {
    *pbExist = !!m_spPartObj || !!m_spCadObj ? TRUE : FALSE;
    if (pspPart) *pspPart = m_spPartObj;
    if (pspFile) *pspFile = m_spCadObj;
    return S_OK;
  }
  CATDocument* GetDocument() override { return m_pDocument; }

 private:
  KDNIPdmObjNode_var m_spPartObj;
  KDNIPdmObjNode_var m_spCadObj;
  CATDocument* m_pDocument = nullptr;
};

namespace kdn_multishape_test {

// The path (documents saved in iFolder) of a context product "CTX-1" (its part object "PART-CTX", with
// iContextInfo as its KdnInfo) down to an occurrence of part number
// iLeafPartNumber whose CATIA file is the object "CAD-LEAF" (iLeafCadKey).
struct MsPath {
  CATIProduct_var spContext;
  CATIProduct_var spLeaf;
  CATListValKDNMultishapePathInfo Records;
};

inline MsPath MakePath(const std::string& iFolder, const char* iLeafPartNumber,
                       const kdn_response_xml::Entries& iContextInfo = {}, const char* iLeafCadKey = "CAD-LEAF") {
  MsPath Path;
  Path.spContext = KDNMsTestProduct::New(iFolder, "CTX-1", kdn_ui_test::ModelObjNode("PART-CTX", "Part", iContextInfo),
                                         KDNIPdmObjNode_var());
  Path.spLeaf = KDNMsTestProduct::New(iFolder, iLeafPartNumber, kdn_ui_test::ModelObjNode("PART-LEAF", "Part"),
                                      kdn_ui_test::ModelObjNode(iLeafCadKey, "CAD"));
  for (const CATIProduct_var& spProduct : {Path.spContext, Path.spLeaf}) {
    KDNMultishapePathInfo Record;
    EXPECT_EQ(S_OK, Record.SetOriginalNodeInfo(spProduct));
    Path.Records.Append(Record);
  }
  return Path;
}

}  // namespace kdn_multishape_test

#endif
