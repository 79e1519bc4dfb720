#ifndef SyncBomFakes_h
#define SyncBomFakes_h
// The neighbours of the CAD-to-BOM mapping in its tests: CATIA file nodes
// (a key, the recorded CATIA file name and their XML), parts (a key, a class
// and the edit and check-out permissions), BOM relations (a key, the parts at
// their ends, a quantity attribute and their XML) and products (a linked
// CATIA file node, an instance name, an activation state, a
// product-structure relation and children).

#include <map>
#include <string>
#include <vector>

#include "KDNFakeNodes.h"
#include "KDNIPsnNode.h"
#include "KDNLinkedProductFake.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStubNodeAttributes.h"
#include "KDNStubPdmNodes.h"
#include "KDNStubPsnNode.h"
#include "KDNTestSupport.h"

class SyncBomFileNode : public KDNFakePdmObjNode {
  CATDeclareClass;

 public:
  static KDNIPdmObjNode_var Make(const char* iKey, const char* iFileName) {
    SyncBomFileNode* pNode = new SyncBomFileNode();
    pNode->m_usKey = iKey;
    pNode->m_usFileName = iFileName;
    return kdn_test::Hold<KDNIPdmObjNode_var>(pNode);
  }
  CATUnicodeString m_usFileName;

  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean) override {
    const bool bExists = usEntryName == KDNPdmSessionUtil::GetFileNameAttr();
    if (pbExists) *pbExists = bExists ? TRUE : FALSE;
    if (bExists && pusAttrValue) *pusAttrValue = m_usFileName;
    return (bExists || pbExists) ? S_OK : E_FAIL;
  }
  using KDNFakePdmObjNode::GetKdnInfoAttr;
  HRESULT ToXml(CATUnicodeString* pusXml, const CATUnicodeString&, const CATUnicodeString&, const CATBoolean&,
                const CATBoolean&, const CATBoolean& bWithNodeType, CATListValCATUnicodeString*, KDNIPdmUpdCtx_var*,
                const CATBoolean&) override {
    *pusXml += "<o id=\"" + m_usKey + "\">";
    if (bWithNodeType) *pusXml += "<a name=\"NodeType\">OBJECT</a>";
    *pusXml += "</o>";
    return S_OK;
  }
};

class SyncBomPartNode : public KDNFakePdmObjNode {
  CATDeclareClass;

 public:
  static KDNIPdmObjNode_var Make(const char* iKey, const char* iClass = "Part", SyncBomPartNode** ppNode = nullptr) {
    SyncBomPartNode* pNode = new SyncBomPartNode();
    pNode->m_usKey = iKey;
    pNode->m_usClass = iClass;
    if (ppNode) *ppNode = pNode;
    return kdn_test::Hold<KDNIPdmObjNode_var>(pNode);
  }
  CATUnicodeString m_usClass;
  bool m_bEditAllowed = true;
  bool m_bCheckOutAllowed = true;
  std::map<std::string, std::string> m_Strings;

  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) override {
    *pusPdmClass = m_usClass;
    return S_OK;
  }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue, CATBoolean,
                         CATBoolean* pbExists) override {
    if (pbExists) *pbExists = TRUE;
    if (usEntryName == "KdnIsEditAllowed") *pbAttrValue = m_bEditAllowed ? TRUE : FALSE;
    else if (usEntryName == "KdnIsCheckOutAllowed") *pbAttrValue = m_bCheckOutAllowed ? TRUE : FALSE;
    else return E_FAIL;
    return S_OK;
  }
  HRESULT GetKdnInfoAttr(const CATUnicodeString&, CATUnicodeString*, CATBoolean, CATBoolean* pbExists,
                         CATBoolean) override {
    if (pbExists) *pbExists = FALSE;
    return pbExists ? S_OK : E_FAIL;
  }
  using KDNFakePdmObjNode::GetKdnInfoAttr;
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) override {
    const auto it = m_Strings.find(usAttrName.ConvertToStdString());
    if (it == m_Strings.end()) return E_FAIL;
    *pusValue = it->second.c_str();
    return S_OK;
  }
  using KDNFakePdmObjNode::GetStringAttributeValue;
};

// A BOM relation from one part to another; iQuantity null: the relation has
// no quantity attribute.
class SyncBomRelNode : public KDNStubPdmRelNode, public KDNStubNodeAttributes {
  CATDeclareClass;

 public:
  static KDNIPdmRelNode_var Make(const char* iKey, const char* iLeftKey, const char* iRightKey,
                                 const char* iQuantity = "1") {
    SyncBomRelNode* pNode = new SyncBomRelNode();
    pNode->m_usKey = iKey;
    pNode->m_usLeftKey = iLeftKey;
    pNode->m_usRightKey = iRightKey;
    pNode->m_bHasQuantity = iQuantity != nullptr;
    if (iQuantity) pNode->m_usQuantity = iQuantity;
    return kdn_test::Hold<KDNIPdmRelNode_var>(pNode);
  }
  CATUnicodeString m_usKey, m_usLeftKey, m_usRightKey, m_usQuantity;
  bool m_bHasQuantity = true;
  using KDNStubPdmRelNode::IsA;

  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  HRESULT GetObjectKeys(CATUnicodeString* pusLeft, CATUnicodeString* pusRight, CATBoolean) override {
    if (pusLeft) *pusLeft = m_usLeftKey;
    if (pusRight) *pusRight = m_usRightKey;
    return S_OK;
  }
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue, CATBoolean,
                                  CATBoolean) override {
    if (!m_bHasQuantity || usAttrName != KDNPdmSessionUtil::GetBomQuantityAttr()) return E_FAIL;
    *pusValue = m_usQuantity;
    return S_OK;
  }
  using KDNStubPdmRelNode::GetStringAttributeValue;
  HRESULT ToXml(CATUnicodeString* pusXml, const CATUnicodeString&, const CATUnicodeString&, const CATBoolean&,
                const CATBoolean&, const CATBoolean& bWithNodeType) override {
    *pusXml += "<r id=\"" + m_usKey + "\">";
    if (bWithNodeType) *pusXml += "<a name=\"NodeType\">RELATION</a>";
    *pusXml += "</r>";
    return S_OK;
  }
};

class SyncBomProduct : public KDNLinkedProductFake, public KDNStubPsnNode {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, const KDNIPdmObjNode_var& spFileNode,
                              const char* iInstanceName = "", SyncBomProduct** ppProduct = nullptr) {
    SyncBomProduct* pProduct = new SyncBomProduct();
    pProduct->m_spFileNode = spFileNode;
    pProduct->m_usInstanceName = iInstanceName;
    if (ppProduct) *ppProduct = pProduct;
    return KDNLinkedProductFake::Hold(pProduct, iPartNumber, iPartNumber);
  }
  KDNIPdmObjNode_var m_spFileNode;
  KDNIPdmRelNode_var m_spStructureRel;
  CATUnicodeString m_usInstanceName;
  bool m_bActivated = true;
  // Direct children (instances) and the whole tree below, in order.
  std::vector<CATIProduct_var> m_Children;

  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean) override {
    *pbExists = !!m_spFileNode ? TRUE : FALSE;
    *pspIPdmNode = m_spFileNode;
    return S_OK;
  }
  HRESULT CorrespondingPdmNodesExist(CATBoolean* pbExist, KDNIPdmRelNode_var* pspRel, KDNIPdmObjNode_var*,
                                     KDNIPdmObjNode_var*) override {
    *pbExist = !!m_spStructureRel ? TRUE : FALSE;
    if (pspRel) *pspRel = m_spStructureRel;
    return S_OK;
  }
  CATBoolean IsComponentActivated() override { return m_bActivated ? TRUE : FALSE; }
  HRESULT GetInstanceName(CATUnicodeString*, CATUnicodeString* pusInstanceName, CATBoolean*,
                          CATIProduct_var*) override {
    *pusInstanceName = m_usInstanceName;
    return S_OK;
  }
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pChildren, CATBoolean, CATBoolean, KDNBomType, CATBoolean,
                            CATBoolean, CATBoolean, KDNContextProcess) override {
    pChildren->RemoveAll();
    for (const CATIProduct_var& spChild : m_Children) pChildren->Append(CATBaseUnknown_var(spChild));
    return S_OK;
  }
  using KDNStubPsnNode::GetDirectChildren;
  HRESULT GetAllChildren(CATListValCATBaseUnknown_var* pAll, const CATBoolean&, const CATBoolean&, const KDNBomType&,
                         const CATBoolean&, const CATBoolean&, const CATBoolean&) override {
    pAll->RemoveAll();
    AppendAll(pAll);
    return S_OK;
  }

 private:
  void AppendAll(CATListValCATBaseUnknown_var* pAll) {
    for (const CATIProduct_var& spChild : m_Children) {
      pAll->Append(CATBaseUnknown_var(spChild));
      if (SyncBomProduct* pChild = dynamic_cast<SyncBomProduct*>(static_cast<CATIProduct*>(spChild.operator->())))
        pChild->AppendAll(pAll);
    }
  }
};

#endif
