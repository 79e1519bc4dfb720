// Selected-node records.

#include "KDNSelectedNodeInfo.h"

#include <utility>

#include "CATErrorMacros.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNTraceUtil.h"

namespace {

const char* WindowName(KDNSelectionWindow iWindow) {
  switch (iWindow) {
    case INVALID_SELECTION_WINDOW:
      return "INVALID_SELECTION_WINDOW";
    case CATIA_WINDOW:
      return "CATIA_WINDOW";
    case KDN_WINDOW:
      return "KDN_WINDOW";
  }
  return "not a valid type";
}

// The part number of the product, or when that is empty the one its link to
// the PDM window keeps.
CATUnicodeString CatiaPartNumber(const CATIProduct_var& spIProduct) {
  CATUnicodeString usPartNumber = spIProduct->GetPartNumber();
  if (usPartNumber.IsNull()) {
    KDNILinkToKdn_var spILinkToKdn = spIProduct;
    if (!!spILinkToKdn) spILinkToKdn->GetCatiaPartNumberForLink(&usPartNumber, 0, NULL);
  }
  return usPartNumber;
}

}  // namespace

KDNSelectedNodeInfo::KDNSelectedNodeInfo() : m_SelectionWindow(INVALID_SELECTION_WINDOW) {
  KDN_DEBUG_SCOPE("KDNSelectedNodeInfo::KDNSelectedNodeInfo");
}

KDNSelectedNodeInfo::KDNSelectedNodeInfo(const CATIProduct_var& spIProduct)
    : m_SelectionWindow(CATIA_WINDOW), m_spIProductOnPsnNode(spIProduct) {
  KDN_DEBUG_SCOPE("KDNSelectedNodeInfo::KDNSelectedNodeInfo");
  KDNILinkToKdn_var spILinkToKdn = m_spIProductOnPsnNode;
  if (!spILinkToKdn) return;
  CATBoolean bExist = FALSE;
  KDNIPdmRelNode_var spIPdmRelNodeOnPartRel;
  KDNIPdmObjNode_var spIPdmObjNodeOnPartObj, spIPdmObjNodeOnFileObj;
  HRESULT hr = spILinkToKdn->CorrespondingPdmNodesExist(&bExist, &spIPdmRelNodeOnPartRel, &spIPdmObjNodeOnPartObj,
                                                        &spIPdmObjNodeOnFileObj);
  if (SUCCEEDED(hr) && bExist) {
    m_spIPdmRelNodeOnPartRel = spIPdmRelNodeOnPartRel;
    m_spIPdmObjNodeOnPartObj = spIPdmObjNodeOnPartObj;
    m_spIPdmObjNodeOnFileObj = spIPdmObjNodeOnFileObj;
  }
}

KDNSelectedNodeInfo::KDNSelectedNodeInfo(const CATIProduct_var& spIProduct,
                                         const KDNIPdmRelNode_var& spIPdmRelNodeOnPartRel,
                                         const KDNIPdmObjNode_var& spIPdmObjNodeOnPartObj,
                                         const KDNIPdmObjNode_var& spIPdmObjNodeOnFileObj)
    : m_SelectionWindow(CATIA_WINDOW),
      m_spIProductOnPsnNode(spIProduct),
      m_spIPdmRelNodeOnPartRel(spIPdmRelNodeOnPartRel),
      m_spIPdmObjNodeOnPartObj(spIPdmObjNodeOnPartObj),
      m_spIPdmObjNodeOnFileObj(spIPdmObjNodeOnFileObj) {
  KDN_DEBUG_SCOPE("KDNSelectedNodeInfo::KDNSelectedNodeInfo");
}

KDNSelectedNodeInfo::KDNSelectedNodeInfo(const KDNIRepNode_var& spIRepNode) : m_SelectionWindow(KDN_WINDOW) {
  KDN_DEBUG_SCOPE("KDNSelectedNodeInfo::KDNSelectedNodeInfo");
  CATTry {
    KDN_CHECK_VAR_THROW(spIRepNode);
    HRESULT hr = spIRepNode->GetPdmNode(&m_spIPdmNode, TRUE, NULL);
    KDN_CHECK_HR_THROW(hr, "spIRepNode->GetPdmNode");
    KDN_CHECK_VAR_THROW(m_spIPdmNode);
    m_CorrespondingRepNodes.Append(spIRepNode);
  }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE("KDNSelectedNodeInfo::KDNSelectedNodeInfo -> [", pError->GetNLSMessage(), "]");
    m_SelectionWindow = INVALID_SELECTION_WINDOW;
    CATRethrow;
  }
  CATEndTry;
}

KDNSelectedNodeInfo::KDNSelectedNodeInfo(const KDNSelectedNodeInfo& iOther) = default;

KDNSelectedNodeInfo& KDNSelectedNodeInfo::operator=(const KDNSelectedNodeInfo& iOther) = default;

KDNSelectedNodeInfo::~KDNSelectedNodeInfo() {
  KDN_DEBUG_SCOPE("KDNSelectedNodeInfo::~KDNSelectedNodeInfo");
  m_CorrespondingRepNodes.RemoveAll();
}

int KDNSelectedNodeInfo::operator==(const KDNSelectedNodeInfo& iOther) const {
  KDN_DEBUG_SCOPE("KDNSelectedNodeInfo::operator ==");
  return m_SelectionWindow == iOther.m_SelectionWindow && m_spIProductOnPsnNode == iOther.m_spIProductOnPsnNode &&
         m_spIPdmRelNodeOnPartRel == iOther.m_spIPdmRelNodeOnPartRel &&
         m_spIPdmObjNodeOnPartObj == iOther.m_spIPdmObjNodeOnPartObj &&
         m_spIPdmObjNodeOnFileObj == iOther.m_spIPdmObjNodeOnFileObj && m_spIPdmNode == iOther.m_spIPdmNode &&
         m_CorrespondingRepNodes == iOther.m_CorrespondingRepNodes;
}

int KDNSelectedNodeInfo::operator!=(const KDNSelectedNodeInfo& iOther) const {
  KDN_DEBUG_SCOPE("KDNSelectedNodeInfo::operator !=");
  return !(*this == iOther);
}

HRESULT KDNSelectedNodeInfo::AddRepNode(const KDNIRepNode_var& spIRepNode) {
  KDN_DEBUG_SCOPE("KDNSelectedNodeInfo::AddRepNode");
  KDN_CHECK_VAR(spIRepNode);
  m_CorrespondingRepNodes.Append(spIRepNode);
  KDN_TRACE_LINE("KDNSelectedNodeInfo::AddRepNode -> rep node:'", KDNTraceUtil::GetNodeString(spIRepNode),
                 "' -> m_SelectionWindow is ", KDNTraceUtil::GetString(m_SelectionWindow));
  KDN_RETURN_OK;
}

HRESULT KDNSelectedNodeInfo::HasAtLeastOneRepNode(unsigned char* pbHasAtLeastOneRepNode,
                                                  KDNIRepNode_var* pspIRepNode) const {
  KDN_DEBUG_SCOPE("KDNSelectedNodeInfo::HasAtLeastOneRepNode");
  KDN_CHECK_ASSERT(pbHasAtLeastOneRepNode != NULL);
  *pbHasAtLeastOneRepNode = m_CorrespondingRepNodes.Size() > 0 ? 1 : 0;
  if (*pbHasAtLeastOneRepNode && pspIRepNode) {
    *pspIRepNode = m_CorrespondingRepNodes[1];
    KDN_CHECK_VAR(*pspIRepNode);
  }
  KDN_RETURN_OK;
}

HRESULT KDNSelectedNodeInfo::HasPsnNode(unsigned char* pbHasPsnNode, CATIProduct_var* pspIProductOnPsnNode) const {
  KDN_DEBUG_SCOPE("KDNSelectedNodeInfo::HasPsnNode");
  KDN_CHECK_ASSERT(pbHasPsnNode != NULL);
  *pbHasPsnNode = !!m_spIProductOnPsnNode ? 1 : 0;
  if (*pbHasPsnNode && pspIProductOnPsnNode) *pspIProductOnPsnNode = m_spIProductOnPsnNode;
  KDN_RETURN_OK;
}

HRESULT KDNSelectedNodeInfo::HasSameCatiaPartNumber(const CATIProduct_var& spIProduct,
                                                    unsigned char* pbHasSameCatiaPartNumber) const {
  KDN_DEBUG_SCOPE("KDNSelectedNodeInfo::HasSameCatiaPartNumber");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pbHasSameCatiaPartNumber != NULL);
  if (!m_spIProductOnPsnNode) {
    *pbHasSameCatiaPartNumber = 0;
    KDN_RETURN_OK;
  }
  const CATUnicodeString usOwnPartNumber = CatiaPartNumber(m_spIProductOnPsnNode);
  const CATUnicodeString usOtherPartNumber = CatiaPartNumber(spIProduct);
  *pbHasSameCatiaPartNumber = usOwnPartNumber == usOtherPartNumber ? 1 : 0;
  KDN_RETURN_OK;
}

HRESULT KDNSelectedNodeInfo::HasSamePdmNode(const KDNIRepNode_var& spIRepNode, unsigned char* pbHasSamePdmNode) const {
  KDN_DEBUG_SCOPE("KDNSelectedNodeInfo::HasSamePdmNode");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pbHasSamePdmNode != NULL);
  KDN_CHECK_ASSERT(m_SelectionWindow == KDN_WINDOW);
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  *pbHasSamePdmNode = (!!spIPdmNode && spIPdmNode == m_spIPdmNode) ? 1 : 0;
  KDN_RETURN_OK;
}

HRESULT KDNSelectedNodeInfo::WasSelectedInCatiaWindow(unsigned char* pbWasSelectedInCatiaWindow,
                                                      CATIProduct_var* pspIProductOnPsnNode,
                                                      KDNIPdmRelNode_var* pspIPdmRelNodeOnPartRel,
                                                      KDNIPdmObjNode_var* pspIPdmObjNodeOnPartObj,
                                                      KDNIPdmObjNode_var* pspIPdmObjNodeOnFileObj) const {
  KDN_DEBUG_SCOPE("KDNSelectedNodeInfo::WasSelectedInCatiaWindow");
  KDN_CHECK_ASSERT(pbWasSelectedInCatiaWindow != NULL);
  *pbWasSelectedInCatiaWindow = m_SelectionWindow == CATIA_WINDOW ? 1 : 0;
  if (*pbWasSelectedInCatiaWindow) {
    if (pspIProductOnPsnNode) *pspIProductOnPsnNode = m_spIProductOnPsnNode;
    if (pspIPdmRelNodeOnPartRel) *pspIPdmRelNodeOnPartRel = m_spIPdmRelNodeOnPartRel;
    if (pspIPdmObjNodeOnPartObj) *pspIPdmObjNodeOnPartObj = m_spIPdmObjNodeOnPartObj;
    if (pspIPdmObjNodeOnFileObj) *pspIPdmObjNodeOnFileObj = m_spIPdmObjNodeOnFileObj;
  }
  KDN_RETURN_OK;
}

HRESULT KDNSelectedNodeInfo::WasSelectedInKdnWindow(unsigned char* pbWasSelectedInKdnWindow,
                                                    KDNIPdmNode_var* pspIPdmNode,
                                                    CATListValCATBaseUnknown_var* pRepNodes) const {
  KDN_DEBUG_SCOPE("KDNSelectedNodeInfo::WasSelectedInKdnWindow");
  KDN_CHECK_ASSERT(pbWasSelectedInKdnWindow != NULL);
  *pbWasSelectedInKdnWindow = m_SelectionWindow == KDN_WINDOW ? 1 : 0;
  if (*pbWasSelectedInKdnWindow) {
    if (pspIPdmNode) {
      *pspIPdmNode = m_spIPdmNode;
      KDN_CHECK_VAR(*pspIPdmNode);
    }
    if (pRepNodes) *pRepNodes = m_CorrespondingRepNodes;
  }
  KDN_RETURN_OK;
}

HRESULT KDNSelectedNodeInfo::Print() const {
  KDN_DEBUG_SCOPE("KDNSelectedNodeInfo::Print");
  KDN_TRACE_LINE("KDNSelectedNodeInfo::Print -> ");
  KDN_TRACE_LINE("-> m_SelectionWindow:[", WindowName(m_SelectionWindow), "]");

  if (m_SelectionWindow == CATIA_WINDOW) {
    KDN_TRACE_LINE("-> m_spIProductOnPsnNode:");
    KDNTraceUtil::PrintPsnNodeInformation(m_spIProductOnPsnNode);
    const std::pair<const char*, const CATBaseUnknown_var*> nodes[] = {
        {"-> m_spIPdmRelNodeOnPartRel:", &m_spIPdmRelNodeOnPartRel},
        {"-> m_spIPdmObjNodeOnPartObj:", &m_spIPdmObjNodeOnPartObj},
        {"-> m_spIPdmObjNodeOnFileObj:", &m_spIPdmObjNodeOnFileObj},
    };
    for (const auto& node : nodes) {
      KDN_TRACE_LINE(node.first);
      if (!*node.second) {
        KDN_TRACE_LINE("NULL_var");
        continue;
      }
      HRESULT hr = KDNTraceUtil::PrintKdnInfoAttributes(KDNIPdmNode_var(*node.second));
      KDN_CHECK_HR(hr, "KDNTraceUtil::PrintKdnInfoAttributes");
    }
  } else if (m_SelectionWindow == KDN_WINDOW) {
    KDN_TRACE_LINE("-> m_spIPdmNode:");
    HRESULT hr = KDNTraceUtil::PrintKdnInfoAttributes(m_spIPdmNode);
    KDN_CHECK_HR(hr, "KDNTraceUtil::PrintKdnInfoAttributes");
    KDN_TRACE_LINE("-> m_CorrespondingRepNodes.Size():", m_CorrespondingRepNodes.Size());
    KDN_TRACE_LINE("-> m_CorrespondingRepNodes:");
    hr = KDNTraceUtil::PrintKdnRepNodeList(m_CorrespondingRepNodes, "", 0);
    KDN_CHECK_HR(hr, "KDNTraceUtil::PrintKdnRepNodeList");
  }
  KDN_RETURN_OK;
}
