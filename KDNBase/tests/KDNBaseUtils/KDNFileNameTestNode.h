#ifndef KDNFileNameTestNode_h
#define KDNFileNameTestNode_h
// A CATIA file node of the document and file service tests: a fake PDM
// object node answering its recorded CATIA file name entry (none when the
// name is empty), key "file-key".

#include "CATUnicodeString.h"
#include "KDNFakeNodes.h"
#include "KDNIPdmObjNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTestSupport.h"

class KDNFileNameTestNode : public KDNFakePdmObjNode {
 public:
  static KDNIPdmObjNode_var Make(const char* iFileName) {
    KDNFileNameTestNode* pNode = new KDNFileNameTestNode();
    pNode->m_usKey = "file-key";
    pNode->m_usFileName = iFileName;
    return kdn_test::Hold<KDNIPdmObjNode_var>(pNode);
  }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean) override {
    const bool bExists = usEntryName == KDNPdmSessionUtil::GetFileNameAttr() && m_usFileName != "";
    if (pbExists) *pbExists = bExists ? TRUE : FALSE;
    if (bExists && pusAttrValue) *pusAttrValue = m_usFileName;
    return (bExists || pbExists) ? S_OK : E_FAIL;
  }
  using KDNFakePdmObjNode::GetKdnInfoAttr;
  CATUnicodeString m_usFileName;
};

#endif
