// The create-relation notification.

#include "KDNCreateRelationNotif.h"

#include <memory>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNNotifClassMacros.h"

KDNImplementNotificationClass(KDNCreateRelationNotif, CATBaseUnknown);

namespace {

// The PDM node key of a tree node; a node that cannot give one (it shows no
// PDM node) has the empty key.
CATUnicodeString PdmNodeKeyOf(const KDNIRepNode_var& spIRepNode) {
  CATUnicodeString usKey;
  const HRESULT hr = spIRepNode->GetPdmNodeKey(&usKey, 0);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usKey = "";
  }
  return usKey;
}

}  // namespace

KDNCreateRelationNotif::KDNCreateRelationNotif() : CATNotification(0), m_iRelationToWorkOn(0) {}

KDNCreateRelationNotif::~KDNCreateRelationNotif() { DeleteCopyPositionLists(); }

void KDNCreateRelationNotif::DeleteCopyPositionLists() {
  for (int i = 1; i <= m_ListOfRepNodesForCopyPositionLists.Size(); ++i)
    delete static_cast<CATListValCATBaseUnknown_var*>(m_ListOfRepNodesForCopyPositionLists[i]);
  m_ListOfRepNodesForCopyPositionLists.RemoveAll();
}

HRESULT KDNCreateRelationNotif::SetLeftAndRightObject(const KDNIRepNode_var& spIRepNodeOnLeftObject,
                                                      const CATListValCATBaseUnknown_var& iRightObjects,
                                                      CATListValCATBaseUnknown_var iCandidates) {
  KDN_DEBUG_SCOPE("KDNCreateRelationNotif::SetLeftAndRightObject");
  KDN_CHECK_VAR(spIRepNodeOnLeftObject);

  m_spIRepNodeOnLeftObject = spIRepNodeOnLeftObject;
  m_RepNodesOnRightObjects = iRightObjects;
  DeleteCopyPositionLists();

  const int nRights = iRightObjects.Size();
  if (nRights > 0 && nRights <= iCandidates.Size()) {
    for (int i = 1; i <= nRights; ++i) {
      KDNIRepNode_var spRepNodeOnRootNode = iRightObjects[i];
      KDN_CHECK_VAR(spRepNodeOnRootNode);
      const CATUnicodeString usRightKey = PdmNodeKeyOf(spRepNodeOnRootNode);

      auto pCopyPositions = std::make_unique<CATListValCATBaseUnknown_var>();
      for (int j = iCandidates.Size(); j >= 1; --j) {
        KDNIRepNode_var spRepNodeInstNode = iCandidates[j];
        KDN_CHECK_VAR(spRepNodeInstNode);
        if (PdmNodeKeyOf(spRepNodeInstNode) == usRightKey) {
          pCopyPositions->Append(iCandidates[j]);
          iCandidates.RemovePosition(j);
        }
      }
      if (pCopyPositions->Size() == 0) {
        // A right object without candidates: no copy positions at all.
        DeleteCopyPositionLists();
        break;
      }
      m_ListOfRepNodesForCopyPositionLists.Append(pCopyPositions.release());
    }
  }

  m_iRelationToWorkOn = 1;
  m_usRelationClassName = "";
  KDN_RETURN_OK;
}

HRESULT KDNCreateRelationNotif::GetLeftAndRightObject(KDNIRepNode_var* pspIRepNodeOnLeftObject,
                                                      CATListValCATBaseUnknown_var* pRepNodesOnRightObjects,
                                                      CATRawCollPV* pListOfRepNodesForCopyPositionLists) const {
  KDN_DEBUG_SCOPE("KDNCreateRelationNotif::GetLeftAndRightObject");
  KDN_CHECK_ASSERT(pspIRepNodeOnLeftObject != NULL);
  KDN_CHECK_ASSERT(pRepNodesOnRightObjects != NULL);
  KDN_CHECK_ASSERT(pListOfRepNodesForCopyPositionLists != NULL);
  *pspIRepNodeOnLeftObject = m_spIRepNodeOnLeftObject;
  *pRepNodesOnRightObjects = m_RepNodesOnRightObjects;
  *pListOfRepNodesForCopyPositionLists = m_ListOfRepNodesForCopyPositionLists;
  KDN_RETURN_OK;
}

void KDNCreateRelationNotif::SetRelationClassName(const CATUnicodeString& iRelationClassName) {
  KDN_DEBUG_SCOPE("KDNCreateRelationNotif::SetRelationClassName");
  m_usRelationClassName = iRelationClassName;
}

HRESULT KDNCreateRelationNotif::GetRelationClassName(CATUnicodeString* pusRelationClassName) {
  KDN_DEBUG_SCOPE("KDNCreateRelationNotif::GetRelationClassName");
  KDN_CHECK_ASSERT(pusRelationClassName != NULL);
  *pusRelationClassName = m_usRelationClassName;
  KDN_RETURN_OK;
}

int KDNCreateRelationNotif::GetRelationToWorkOn() const { return m_iRelationToWorkOn; }

unsigned char KDNCreateRelationNotif::HasMoreRelationsToWorkOn() {
  return m_iRelationToWorkOn < m_RepNodesOnRightObjects.Size() ? 1 : 0;
}

void KDNCreateRelationNotif::SetNextRelation() { ++m_iRelationToWorkOn; }

const char* KDNCreateRelationNotif::GetNotificationName() { return "KDNCreateRelationNotif"; }
