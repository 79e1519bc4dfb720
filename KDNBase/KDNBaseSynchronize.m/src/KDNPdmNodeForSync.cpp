// The PDM records of the synchronisation nodes.

#include "KDNPdmNodeForSync.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmObjNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmGraphUtil.h"
#include "KDNTraceUtil.h"

// A new record is INVALID and holds no node until a status is set or a reply is read. A reply text
// that matches no known status leads to INVALID as well.
KDNPdmNodeForSync::KDNPdmNodeForSync(const CATUnicodeString& usXmlTag)
    : m_usXmlTag(usXmlTag), m_PdmStatus(KDN_PDM_STATUS_INVALID) {
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::KDNPdmNodeForSync");
}

// Copies the tag too, unlike the assignment operator, and makes no entry in the load registry.
// Both records then refer to the same PDM node.
KDNPdmNodeForSync::KDNPdmNodeForSync(const KDNPdmNodeForSync& Other)
    : m_usXmlTag(Other.m_usXmlTag),
      m_PdmStatus(Other.m_PdmStatus),
      m_usPdmClassName(Other.m_usPdmClassName),
      m_usPdmInfo(Other.m_usPdmInfo),
      m_spIPdmNode(Other.m_spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::KDNPdmNodeForSync");
}

KDNPdmNodeForSync::~KDNPdmNodeForSync() { KDN_DEBUG_SCOPE("KDNPdmNodeForSync::~KDNPdmNodeForSync"); }

KDNPdmNodeForSync& KDNPdmNodeForSync::operator=(const KDNPdmNodeForSync& Other) {
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::operator=");
  // The tag stays: it names the owner's element, not the record's content.
  // No mark in the load registry either: that is the reply's to set.
  if (this == &Other) return *this;
  m_PdmStatus = Other.m_PdmStatus;
  m_usPdmClassName = Other.m_usPdmClassName;
  m_usPdmInfo = Other.m_usPdmInfo;
  m_spIPdmNode = Other.m_spIPdmNode;
  return *this;
}

// Compares the nodes alone; status, class and info play no part. A record without a node equals
// nothing, not even itself.
int KDNPdmNodeForSync::operator==(const KDNPdmNodeForSync& Other) const {
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::operator==");
  if (!m_spIPdmNode || !Other.m_spIPdmNode) return 0;
  return m_spIPdmNode == Other.m_spIPdmNode ? 1 : 0;
}

// As the plain negation, it gives 1 for two records that both lack a node.
int KDNPdmNodeForSync::operator!=(const KDNPdmNodeForSync& Other) const {
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::operator!=");
  return !(*this == Other);
}

// The checks come before the first assignment, so a status that doesn't fit its node is refused
// with the record unchanged.
HRESULT KDNPdmNodeForSync::SetStatus(const KDNPdmStatus& PdmStatus, const CATUnicodeString& usPdmClassName,
                                     const CATUnicodeString& usPdmInfo, const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::SetStatus");
  // NOT_IN_PDM must come without a node, EXISTING and NEW_IN_TRANSACTION with one. The other
  // statuses are accepted either way.
  if (PdmStatus == KDN_PDM_STATUS_NOT_IN_PDM) KDN_CHECK_ASSERT(spIPdmNode == NULL_var);
  if (PdmStatus == KDN_PDM_STATUS_EXISTING || PdmStatus == KDN_PDM_STATUS_NEW_IN_TRANSACTION)
    KDN_CHECK_VAR(spIPdmNode);
  m_PdmStatus = PdmStatus;
  // An empty class or info keeps the previous text. After "NOT_RELATED_TO_PART" has been set, a
  // call with empty info leaves it in place, and NeedsPdmUpdate still reads it.
  if (usPdmClassName != "") m_usPdmClassName = usPdmClassName;
  if (usPdmInfo != "") m_usPdmInfo = usPdmInfo;
  // Unlike the texts, the node is replaced even by null. Status and node must both be set before
  // ProcessPdmStatusInfo, which reads them from the members.
  m_spIPdmNode = spIPdmNode;
  // A part or CATIA file the server made in this transaction is new in the
  // update; the status stands whatever the registry answers.
  KDN_CHECK_HR_TRACE_FORGET(ProcessPdmStatusInfo(), "ProcessPdmStatusInfo");
  KDN_RETURN_OK;
}

HRESULT KDNPdmNodeForSync::SetToExistingPdmNode(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::SetToExistingPdmNode");
  // The status follows from the node, so the two can't disagree. Class and info keep their old
  // values, and as the status is not NEW_IN_TRANSACTION there is nothing to mark in the load
  // registry.
  m_PdmStatus = !!spIPdmNode ? KDN_PDM_STATUS_EXISTING : KDN_PDM_STATUS_NOT_IN_PDM;
  m_spIPdmNode = spIPdmNode;
  KDN_TRACE("KDNPdmNodeForSync::SetToExistingPdmNode -> m_spIPdmNode:'", KDNTraceUtil::GetNodeString(m_spIPdmNode),
            "'");
  KDN_RETURN_OK;
}

KDNPdmStatus KDNPdmNodeForSync::GetPdmStatus() const {
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::GetPdmStatus");
  return m_PdmStatus;
}

CATUnicodeString KDNPdmNodeForSync::GetPdmClassString() const {
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::GetPdmClassString");
  return m_usPdmClassName;
}

CATUnicodeString KDNPdmNodeForSync::GetPdmInfoString() const {
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::GetPdmInfoString");
  return m_usPdmInfo;
}

CATBoolean KDNPdmNodeForSync::PdmNodeExists() const {
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::PdmNodeExists");
  // Tells whether a node is held, whatever the status says; a record marked TO_BE_DELETED can
  // answer TRUE.
  return !!m_spIPdmNode ? TRUE : FALSE;
}

HRESULT KDNPdmNodeForSync::GetPdmNode(KDNIPdmNode_var* pspIPdmNode) const {
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::GetPdmNode");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  // An empty record is an error here and the output stays untouched. Callers for whom that is
  // normal ask PdmNodeExists first.
  KDN_CHECK_VAR(m_spIPdmNode);
  *pspIPdmNode = m_spIPdmNode;
  KDN_RETURN_OK;
}

HRESULT KDNPdmNodeForSync::GetPdmNodeKey(CATUnicodeString* pusPdmNodeKey) const {
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::GetPdmNodeKey");
  KDN_CHECK_ASSERT(pusPdmNodeKey != NULL);
  // A null node gives a null view, so an empty record fails at the next check.
  KDNINodeAttributes_var spINodeAttributes(m_spIPdmNode);
  KDN_CHECK_VAR(spINodeAttributes);
  KDN_CHECK_HR(spINodeAttributes->GetKey(pusPdmNodeKey), "spINodeAttributes->GetKey");
  KDN_RETURN_OK;
}

CATUnicodeString KDNPdmNodeForSync::GetPdmNodeDescriptionString() const {
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::GetPdmNodeDescriptionString");
  // Meant for messages, so it answers with a placeholder instead of failing: an action built from
  // a record without a node would read "RelatePdmFileObjectToPart (<NULL>)".
  if (!m_spIPdmNode) return "<NULL>";
  CATUnicodeString usDescription;
  const HRESULT hr = m_spIPdmNode->GetDescriptionString(&usDescription, 0);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return "<ERROR>";
  }
  return usDescription;
}

CATUnicodeString KDNPdmNodeForSync::GetPdmStatusString() const {
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::GetPdmStatusString");
  // ToXml writes these texts into the request, and PdmRecXmlStatusFromText maps the same words
  // back from the reply. Change a text in both places, or the reply status falls back to INVALID.
  switch (m_PdmStatus) {
    case KDN_PDM_STATUS_INVALID:
      return "INVALID";
    case KDN_PDM_STATUS_NOT_IN_PDM:
      return "NOT_IN_PDM";
    case KDN_PDM_STATUS_NEW_IN_TRANSACTION:
      return "NEW_IN_TRANSACTION";
    case KDN_PDM_STATUS_EXISTING:
      return "EXISTING";
    case KDN_PDM_STATUS_TO_BE_DELETED:
      return "TO_BE_DELETED";
    case KDN_PDM_STATUS_TO_BE_MOVED:
      return "TO_BE_MOVED";
  }
  // Reached just for a value outside the cases above.
  return "???";
}

CATBoolean KDNPdmNodeForSync::CreateNewVersionNeeded() const {
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::CreateNewVersionNeeded");
  if (!m_spIPdmNode) return FALSE;
  CATBoolean bCreateNewVersion = FALSE;
  const HRESULT hr = m_spIPdmNode->GetKdnInfoAttr("KdnCreateNewVersion", &bCreateNewVersion, 0, NULL);
  // An entry that can't be read counts as "no new version" and its error is dropped, so callers
  // need no error path.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  return bCreateNewVersion ? TRUE : FALSE;
}

HRESULT KDNPdmNodeForSync::PdmNodeKeyIsInList(const KDNIPdmNode_var& spIPdmNode, const CATListValCATUnicodeString& Keys,
                                              CATBoolean* pbIsInList) const {
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::PdmNodeKeyIsInList");
  KDN_CHECK_ASSERT(pbIsInList != NULL);
  *pbIsInList = FALSE;
  // A null node is simply not in the list, whereas a node whose key can't be read is an error.
  if (!spIPdmNode) KDN_RETURN_OK;
  KDNINodeAttributes_var spINodeAttributes(spIPdmNode);
  KDN_CHECK_VAR(spINodeAttributes);
  CATUnicodeString usKey;
  // Locate gives a position counted from 1 and 0 for a missing key, hence the test for greater
  // than 0.
  KDN_CHECK_HR(spINodeAttributes->GetKey(&usKey), "spINodeAttributes->GetKey");
  *pbIsInList = Keys.Locate(usKey) > 0 ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// Marks a newly created part or CATIA file in the load registry. SetStatus and UpdateFromXml call
// it after storing status and node, and both drop its error, so a failed mark does not undo the
// record.
HRESULT KDNPdmNodeForSync::ProcessPdmStatusInfo() {
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::ProcessPdmStatusInfo");
  if (m_PdmStatus != KDN_PDM_STATUS_NEW_IN_TRANSACTION || !m_spIPdmNode) KDN_RETURN_OK;
  // A relation node gives a null object view, which both tests answer FALSE.
  const KDNIPdmObjNode_var spIPdmObjNode(m_spIPdmNode);
  CATBoolean bIsPartNode = FALSE;
  KDN_CHECK_HR(KDNPdmGraphUtil::IsPartNode(spIPdmObjNode, &bIsPartNode), "KDNPdmGraphUtil::IsPartNode");
  CATBoolean bIsCatiaFileNode = FALSE;
  KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode), "KDNPdmGraphUtil::IsCatiaFileNode");
  // Other objects and relations created in the transaction get no mark.
  if (!bIsPartNode && !bIsCatiaFileNode) KDN_RETURN_OK;
  CATUnicodeString usPdmClass;
  KDN_CHECK_HR(m_spIPdmNode->GetPdmClass(&usPdmClass), "m_spIPdmNode->GetPdmClass");
  KDN_TRACE("KDNPdmNodeForSync::ProcessPdmStatusInfo -> '", KDNTraceUtil::GetNodeString(m_spIPdmNode), "'(",
            usPdmClass, ") -> new in update.");
  KDN_CHECK_HR(g_KDNLoadManager.SetNewInUpdate(m_spIPdmNode, TRUE), "g_KDNLoadManager.SetNewInUpdate");
  KDN_RETURN_OK;
}
