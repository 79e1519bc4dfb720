#ifndef KDNUiTestNodes_h
#define KDNUiTestNodes_h
// What the user-interface tests build their sessions from: PDM object nodes
// of the node model (made by name), and CATIA products whose link to the PDM
// window knows the PDM object of the product's CATIA file.

#include <string>

#include <gtest/gtest.h>

#include "CATIProduct.h"
#include "CATMetaClass.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNLinkedProductFake.h"
#include "KDNResponseXmlTestSupport.h"

namespace kdn_ui_test {

// A new component of the late type (the node model's by name), through the
// handle, which holds its one reference; null when it cannot be made.
template <class Handle>
Handle Made(const char* iLateType) {
  CATBaseUnknown* pObject = nullptr;
  EXPECT_EQ(::CATInstantiateComponent(iLateType, IID_CATBaseUnknown, reinterpret_cast<void**>(&pObject)), S_OK);
  if (!pObject) return Handle();
  Handle spHandle(pObject);
  pObject->Release();
  return spHandle;
}

// A PDM object node of the node model: key, class, KdnInfo entries and
// further attribute elements (iAttrsXml, as the response writes them).
KDNIPdmObjNode_var ModelObjNode(const std::string& iKey, const std::string& iClass = "CAD",
                                const kdn_response_xml::Entries& iInfo = {}, const std::string& iAttrsXml = "");

}  // namespace kdn_ui_test

// A product (its part number also the one its link keeps) whose link knows
// the PDM object of its CATIA file (none when null): it answers
// CatiaFilePdmNodeExists and CorrespondingPdmNodesExist with it.
class KDNFileLinkedProduct : public KDNLinkedProductFake {
  CATDeclareClass;

 public:
  static CATIProduct_var New(const char* iPartNumber, const KDNIPdmNode_var& spFileNode);
  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean) override;
  HRESULT CorrespondingPdmNodesExist(CATBoolean* pbExist, KDNIPdmRelNode_var*, KDNIPdmObjNode_var*,
                                     KDNIPdmObjNode_var* pspFile) override;

 private:
  KDNIPdmNode_var m_spFileNode;
};

#endif
