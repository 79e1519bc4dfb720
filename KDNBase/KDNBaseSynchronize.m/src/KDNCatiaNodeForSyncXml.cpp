// The request and reply of the node base, the part record as the
// synchronisation dialogs set it, and the CATIA-side effects of a reply that
// a node keeps until the whole reply was read.

#include "KDNCatiaNodeForSync.h"

#include "CATIDOMElement.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

HRESULT KDNCatiaNodeForSync::UpdateFromXml(const CATIDOMElement_var& spIDOMElement)
{
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::UpdateFromXml");
  KDN_CHECK_VAR(spIDOMElement);
  KDN_RETURN_OK;
}

HRESULT KDNCatiaNodeForSync::ToXml(CATUnicodeString* pusXmlString) const
{
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  KDN_RETURN_OK;
}

HRESULT KDNCatiaNodeForSync::ApplyReplyToCatia(CATUnicodeString*)
{
  ForgetReplyToCatia();
  KDN_RETURN_OK;
}

void KDNCatiaNodeForSync::ForgetReplyToCatia()
{
  m_bReplyToCatiaPending = FALSE;
  m_usPdmFileNameFromReply = "";
}

HRESULT KDNCatiaNodeForSync::UpdatePartPdmNodeClass(const CATUnicodeString& usPdmClassName)
{
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::UpdatePartPdmNodeClass");
  if (m_PartPdmNodeForSync.GetPdmStatus() != KDN_PDM_STATUS_NOT_IN_PDM) {
    KDN_TRACE("the part record is not 'not in PDM' (", m_PartPdmNodeForSync.GetPdmStatusString(),
              "): its class stays");
    KDN_RETURN_FAIL;
  }
  const CATUnicodeString usPdmInfo = m_PartPdmNodeForSync.GetPdmInfoString();
  // An empty class leaves the record's class as it is.
  const HRESULT hr = m_PartPdmNodeForSync.SetStatus(KDN_PDM_STATUS_NOT_IN_PDM, usPdmClassName, usPdmInfo, NULL_var);
  KDN_CHECK_HR_TRACE(hr, "m_PartPdmNodeForSync.SetStatus");
  KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}

HRESULT KDNCatiaNodeForSync::UpdatePartPdmNodeStatus(const KDNIPdmNode_var& spIPdmNodeOnPart)
{
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::UpdatePartPdmNodeStatus");
  KDN_CHECK_VAR(spIPdmNodeOnPart);
  CATUnicodeString usPdmClassName;
  KDN_CHECK_HR(spIPdmNodeOnPart->GetClassName(&usPdmClassName), "spIPdmNodeOnPart->GetClassName");
  // The record keeps its information string (an empty one never replaces it).
  const HRESULT hr = m_PartPdmNodeForSync.SetStatus(KDN_PDM_STATUS_EXISTING, usPdmClassName, "", spIPdmNodeOnPart);
  KDN_CHECK_HR_TRACE(hr, "m_PartPdmNodeForSync.SetStatus");
  KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}
