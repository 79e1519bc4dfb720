// Nodes and products of the user-interface tests.

#include "KDNUiTestNodes.h"

#include <gtest/gtest.h>

#include "KDNINodeAttributes.h"
#include "KDNTestSupport.h"

// The component implements both the product and its PDM link, so code holding only the CATIProduct
// handle can ask the same object for KDNILinkToKdn.
CATImplementClass(KDNFileLinkedProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, KDNFileLinkedProduct);
CATImplementBOA(KDNILinkToKdn, KDNFileLinkedProduct);

CATIProduct_var KDNFileLinkedProduct::New(const char* iPartNumber, const KDNIPdmNode_var& spFileNode) {
  KDNFileLinkedProduct* pProduct = new KDNFileLinkedProduct;
  pProduct->m_spFileNode = spFileNode;
  // The part number is given twice: once for the product and once for the number its link keeps.
  return Hold(pProduct, iPartNumber, iPartNumber);
}

HRESULT KDNFileLinkedProduct::CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean) {
  *pbExists = !!m_spFileNode ? TRUE : FALSE;
  // The node may be left out by passing null; the flag may not.
  if (pspIPdmNode) *pspIPdmNode = m_spFileNode;
  return S_OK;
}

// The relation and object outputs are left untouched, as only the file's node is known.
HRESULT KDNFileLinkedProduct::CorrespondingPdmNodesExist(CATBoolean* pbExist, KDNIPdmRelNode_var*, KDNIPdmObjNode_var*,
                                                         KDNIPdmObjNode_var* pspFile) {
  *pbExist = !!m_spFileNode ? TRUE : FALSE;
  if (pspFile) *pspFile = m_spFileNode;
  return S_OK;
}

namespace kdn_ui_test {

// Returns null when the component or its attribute interface is not there; the expectation has
// then already marked the test as failed.
KDNIPdmObjNode_var ModelObjNode(const std::string& iKey, const std::string& iClass,
                                const kdn_response_xml::Entries& iInfo, const std::string& iAttrsXml) {
  const CATBaseUnknown_var spNode = Made<CATBaseUnknown_var>("KDNPdmObjNode");
  if (!spNode) return NULL_var;
  const KDNINodeAttributes_var spINodeAttributes(spNode);
  EXPECT_TRUE(!!spINodeAttributes);
  if (!spINodeAttributes) return NULL_var;
  spINodeAttributes->SetKey(iKey.c_str());
  // Without entries no KdnInfo element is written at all, which differs from an empty one.
  const std::string Info = (iInfo.empty() ? std::string() : kdn_response_xml::KdnInfoXml(iInfo)) + iAttrsXml;
  const CATIDOMElement_var spElement = kdn_test::ParseRoot(kdn_response_xml::ObjectXml(iKey, iClass, Info).c_str());
  EXPECT_EQ(kdn_test::Outcome(spINodeAttributes->SetXmlElement(spElement)), "ok");
  return KDNIPdmObjNode_var(spNode);
}

}  // namespace kdn_ui_test
