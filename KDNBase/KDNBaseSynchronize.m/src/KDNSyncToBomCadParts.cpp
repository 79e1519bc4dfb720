// The parts that the CATIA files of a window stand for, asked of the server
// for the whole window in one request ("syncForBomGetPartsForCadSet").
//
// The CATIA file nodes carry the "istop" mark only while the request is
// written and sent: it is taken off again on every path, so that no later
// request that writes these file objects in full carries an attribute the
// server never sent.

#include <unordered_set>

#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableStringListValue.h"
#include "KDNHashTableUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNILinkToKdn.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPsnNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNSyncToBom.h"
#include "KDNXmlUtil.h"

namespace {

const char* const kIsTop = "istop";

// The PDM node of the product's CATIA file: null when there is none or the
// look-up fails (*pbExists tells whether the link reported one).
KDNIPdmNode_var CadFileNode(const KDNILinkToKdn_var& spILinkToKdn, CATBoolean* pbExists) {
  *pbExists = FALSE;
  KDNIPdmNode_var spIPdmNode;
  const HRESULT hr = spILinkToKdn->CatiaFilePdmNodeExists(pbExists, &spIPdmNode, FALSE);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || !*pbExists) return KDNIPdmNode_var();
  return spIPdmNode;
}

// Takes the "istop" marks off the nodes when it goes.
class IsTopMarks {
 public:
  IsTopMarks() = default;
  IsTopMarks(const IsTopMarks&) = delete;
  IsTopMarks& operator=(const IsTopMarks&) = delete;
  ~IsTopMarks() {
    for (int i = 1; i <= m_Nodes.Size(); i++) {
      KDNINodeAttributes_var spINodeAttributes(m_Nodes[i]);
      if (!spINodeAttributes) continue;
      KDN_CHECK_HR_TRACE(spINodeAttributes->RemoveAttribute(kIsTop), "spINodeAttributes->RemoveAttribute");
    }
  }
  HRESULT Mark(const KDNIPdmNode_var& spIPdmNode, const char* pcValue) {
    KDN_DEBUG_SCOPE("KDNSyncToBom::GetPartsForCADInWindow");
    m_Nodes.Append(CATBaseUnknown_var(spIPdmNode));
    KDN_CHECK_HR(spIPdmNode->SetStringAttributeValue(kIsTop, pcValue), "spIPdmNode->SetStringAttributeValue");
    KDN_RETURN_OK;
  }
  const CATListValCATBaseUnknown_var& Nodes() const { return m_Nodes; }

 private:
  CATListValCATBaseUnknown_var m_Nodes;
};

}  // namespace

HRESULT KDNSyncToBom::GetPartsForCADInWindow(const CATIProduct_var& spProductOnRoot,
                                             const CATListValCATBaseUnknown_var& ChildProducts,
                                             CATListValCATUnicodeString* pNonBomCadList,
                                             CATHashTabKDNHashTableStringListValue* pHashTableContainingPartsForCAD,
                                             unsigned char* pbRootIsMapped) {
  KDN_DEBUG_SCOPE("KDNSyncToBom::GetPartsForCADInWindow");
  KDN_CHECK_VAR(spProductOnRoot);
  KDN_CHECK_ASSERT(pNonBomCadList != NULL);
  KDN_CHECK_ASSERT(pHashTableContainingPartsForCAD != NULL);
  KDN_CHECK_ASSERT(pbRootIsMapped != NULL);
  *pbRootIsMapped = TRUE;
  const KDNIPsnNode_var spPsnNode(spProductOnRoot);
  KDN_CHECK_VAR(spPsnNode);
  const KDNILinkToKdn_var spILinkToKdnOnPsnNode(spProductOnRoot);
  KDN_CHECK_VAR(spILinkToKdnOnPsnNode);
  CATBoolean bExists = FALSE;
  const KDNIPdmNode_var spIPdmNodeOnRootCad = CadFileNode(spILinkToKdnOnPsnNode, &bExists);
  if (!spIPdmNodeOnRootCad) {
    KDN_TRACE("the root's CATIA file has no PDM node: nothing is asked");
    *pbRootIsMapped = FALSE;
    KDN_RETURN_OK;
  }

  IsTopMarks Marks;
  KDN_CHECK_HR(Marks.Mark(spIPdmNodeOnRootCad, "1"), "Marks.Mark");
  const CATUnicodeString usRootCadKey = spIPdmNodeOnRootCad->GetPdmKey();
  std::unordered_set<CATUnicodeString> SentKeys = {usRootCadKey};
  for (int i = 1; i <= ChildProducts.Size(); i++) {
    const KDNILinkToKdn_var spILinkToKdnOnChild(ChildProducts[i]);
    KDN_CHECK_VAR(spILinkToKdnOnChild);
    const KDNIPdmNode_var spIPdmNodeOnCad = CadFileNode(spILinkToKdnOnChild, &bExists);
    if (!bExists) SetNewElementsDetected(TRUE);
    if (!spIPdmNodeOnCad || !SentKeys.insert(spIPdmNodeOnCad->GetPdmKey()).second) continue;
    KDN_CHECK_HR(Marks.Mark(spIPdmNodeOnCad, "0"), "Marks.Mark");
  }

  KDNICommunicationServices_var spICommunicationServices;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  KDN_CHECK_HR(spICommunicationServices->SyncForBomGetPartsForCadSet(Marks.Nodes(), &spIDOMDocumentOnResponse),
               "spICommunicationServices->SyncForBomGetPartsForCadSet");
  KDN_CHECK_HR(KDNPdmGraphUtil::UpdatePdmGraph(spIDOMDocumentOnResponse, NULL, NULL),
               "KDNPdmGraphUtil::UpdatePdmGraph");

  CATIDOMElement_var spIDOMElementOnFunctionNode;
  KDN_CHECK_HR(KDNXmlUtil::GetSingleFunctionXmlNode(spIDOMDocumentOnResponse, &spIDOMElementOnFunctionNode),
               "KDNXmlUtil::GetSingleFunctionXmlNode");
  KDN_CHECK_VAR(spIDOMElementOnFunctionNode);
  CATListValCATBaseUnknown_var CadElements;
  KDN_CHECK_HR(KDNXmlUtil::GetElements(spIDOMElementOnFunctionNode, "t", "", "", &CadElements),
               "KDNXmlUtil::GetElements");
  for (int i = 1; i <= CadElements.Size(); i++) {
    const CATIDOMElement_var spIDOMElementOnCadNode(CadElements[i]);
    KDN_CHECK_VAR(spIDOMElementOnCadNode);
    CATUnicodeString usCadKey, usUsePart;
    KDN_CHECK_HR(spIDOMElementOnCadNode->GetAttribute("cadid", usCadKey), "spIDOMElementOnCadNode->GetAttribute");
    KDN_CHECK_HR(spIDOMElementOnCadNode->GetAttribute("usePart", usUsePart), "spIDOMElementOnCadNode->GetAttribute");
    if (usUsePart != "1") {
      pNonBomCadList->Append(usCadKey);
      continue;
    }
    KDNHashTableStringListValue* pParts = new KDNHashTableStringListValue(usCadKey);
    CATListValCATBaseUnknown_var PartElements;
    HRESULT hr = KDNXmlUtil::GetElements(spIDOMElementOnCadNode, "p", "", "", &PartElements);
    for (int p = 1; SUCCEEDED(hr) && p <= PartElements.Size(); p++) {
      const CATIDOMElement_var spIDOMElementOnPart(PartElements[p]);
      CATUnicodeString usPartKey;
      hr = !spIDOMElementOnPart ? E_FAIL : spIDOMElementOnPart->GetAttribute("partId", usPartKey);
      if (SUCCEEDED(hr)) pParts->AppendValue(usPartKey);
    }
    if (SUCCEEDED(hr)) hr = KDNHashTableUtil::Insert(pParts, pHashTableContainingPartsForCAD, 1, 0);
    if (FAILED(hr)) {
      delete pParts;
      KDN_CHECK_HR(hr, "spIDOMElementOnPart->GetAttribute");
    }
  }
  if (pNonBomCadList->Locate(usRootCadKey) > 0) *pbRootIsMapped = FALSE;
  KDN_RETURN_OK;
}
