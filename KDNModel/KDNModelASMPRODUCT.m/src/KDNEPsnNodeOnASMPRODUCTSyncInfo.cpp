// Synchronisation information of a product node: free name/value attributes
// for the PDM requests, the custom synchronisation information the user
// entered (kept on the instance that stands under the father's reference, so
// that every occurrence of one instance of a sub-assembly shares it, with a
// copy on the father's reference), and the mark that the reference needs a
// synchronisation.

#include "KDNBomType.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNEPsnNodeOnASMPRODUCT.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNLoadManager.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNSyncReason.h"
#include "KDNTraceUtil.h"

// ---- name/value attributes ----

HRESULT KDNEPsnNodeOnASMPRODUCT::SetAdditionalPdmRequestAttr(const CATUnicodeString& usAttrName,
                                                             const CATUnicodeString& usAttrValue) {
  // Replaces by removing first and inserting afterwards, so one name has one value in
  // m_SyncInfoAttributesHt. The name must not be empty, while an empty value is accepted. Example:
  // with A = 1 in the table, a call with A and 2 finds the entry, takes it out and inserts a new
  // one holding 2.
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetAdditionalPdmRequestAttr");
  KDN_CHECK_ASSERT(usAttrName != "");
  KDNHashTableValue* pFound = NULL;
  const HRESULT hrFind = KDNHashTableUtil::Find(usAttrName, &m_SyncInfoAttributesHt, &pFound, 0);
  // A failed look-up counts as "name not there yet" and leads to a plain insert; it does not end
  // the method.
  if (SUCCEEDED(hrFind) && pFound != NULL) {
    // Find hands back the base type, so the cast checks that the entry really holds a string. The
    // trace below reads the old value through this pointer and therefore has to run before the
    // entry is removed.
    KDNHashTableStringValue* pHashTableStringValue = dynamic_cast<KDNHashTableStringValue*>(pFound);
    KDN_CHECK_ASSERT(pHashTableStringValue != NULL);
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SetAdditionalPdmRequestAttr -> ", "changing '", usAttrName, "' from '",
                   pHashTableStringValue->GetValue(), "' to '", usAttrValue, "'");
    KDN_CHECK_HR(KDNHashTableUtil::Remove(usAttrName, &m_SyncInfoAttributesHt, 1), "KDNHashTableUtil::Remove");
  } else {
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SetAdditionalPdmRequestAttr -> ", "setting '", usAttrName, "' to '",
                   usAttrValue, "'");
  }
  KDNHashTableStringValue* pNew = new KDNHashTableStringValue(usAttrName, usAttrValue);
  const HRESULT hrInsert = KDNHashTableUtil::Insert(pNew, &m_SyncInfoAttributesHt, 1, 0);
  // The table takes over pNew only when the insert succeeds. On failure it is still owned here and
  // must be deleted before the check below leaves the method.
  if (FAILED(hrInsert)) delete pNew;
  KDN_CHECK_HR(hrInsert, "KDNHashTableUtil::Insert");
  KDN_RETURN_OK;
}

// Writes to the same table as SetAdditionalPdmRequestAttr, so the two methods overwrite each
// other's values: A = 1 set here and A = 2 set there leave the single entry A = 2.
HRESULT KDNEPsnNodeOnASMPRODUCT::SetSyncInfoAttribute(const CATUnicodeString& usAttrName,
                                                      const CATUnicodeString& usAttrValue) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetSyncInfoAttribute");
  KDN_CHECK_HR(SetAdditionalPdmRequestAttr(usAttrName, usAttrValue), "SetAdditionalPdmRequestAttr");
  KDN_RETURN_OK;
}

// Works on this node's own table, with no change to the reference. Removing a name that is not
// there succeeds, so callers need not ask first.
HRESULT KDNEPsnNodeOnASMPRODUCT::RemoveSyncInfoAttribute(const CATUnicodeString& usAttrName) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::RemoveSyncInfoAttribute");
  KDNHashTableValue* pFound = NULL;
  if (FAILED(KDNHashTableUtil::Find(usAttrName, &m_SyncInfoAttributesHt, &pFound, 0)) || pFound == NULL) {
    // The absent name is a normal case here, so the error that the look-up may have left behind is
    // cleared and cannot be taken for a later failure.
    CATError::CATCleanLastError();
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(KDNHashTableUtil::Remove(usAttrName, &m_SyncInfoAttributesHt, 1), "KDNHashTableUtil::Remove");
  KDN_RETURN_OK;
}

// Answers from one table, without merging. With A = 1 on an instance and B = 2 on its reference,
// bChangeToReference set gives B = 2 alone, and not set gives A = 1 alone. If the reference cannot
// be reached, the instance's own table answers after all.
HRESULT KDNEPsnNodeOnASMPRODUCT::GetSyncInfoAttributes(CATListValCATUnicodeString* pAttrNames,
                                                       CATListValCATUnicodeString* pAttrValues,
                                                       CATBoolean bChangeToReference, CATBoolean bFlag) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetSyncInfoAttributes");
  KDN_CHECK_ASSERT(pAttrNames != NULL);
  KDN_CHECK_ASSERT(pAttrValues != NULL);
  // Both lists are emptied before anything can be appended, so earlier content of the caller's
  // lists does not mix with the answer.
  pAttrNames->RemoveAll();
  pAttrValues->RemoveAll();
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  bool bOwnAttributes = true;
  // Any result other than S_OK makes the node an instance. A reference skips this block and reads
  // its own table whatever bChangeToReference says.
  if (spIProductOnThis->IsReference() != S_OK && bChangeToReference) {
    CATIProduct_var spIProductOnReference;
    const HRESULT hr =
        KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnThis, &spIProductOnReference, bFlag ? 1 : 0, TRUE, FALSE);
    if (SUCCEEDED(hr) && !!spIProductOnReference) {
      KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetSyncInfoAttributes -> '",
                     KDNTraceUtil::GetNodeString(spIProductOnThis), "': changing from instance to reference");
      KDNIPsnNode_var spIPsnNodeOnReference(spIProductOnReference);
      KDN_CHECK_VAR(spIPsnNodeOnReference);
      // bChangeToReference is passed as FALSE, so the reference answers from its own table and
      // does not look for a further one. Unlike a reference that cannot be found, a failure of
      // this call is returned.
      KDN_CHECK_HR(spIPsnNodeOnReference->GetSyncInfoAttributes(pAttrNames, pAttrValues, FALSE, FALSE),
                   "spIPsnNodeOnReference->GetSyncInfoAttributes");
      bOwnAttributes = false;
    } else {
      // Only traced: the node's own attributes answer.
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetSyncInfoAttributes -> ", "KDNPsnTreeUtil::GetReferencePsnNode ('",
                     KDNTraceUtil::GetNodeString(spIProductOnThis), "') !");
    }
  }
  if (bOwnAttributes) {
    int iPosition = 0;
    // Next moves iPosition on and gives NULL after the last entry, which ends the loop; an empty
    // table leaves both lists empty. Name and value are appended in the same turn, so equal
    // positions in the two lists belong together.
    while (KDNHashTableStringValue* pValue = m_SyncInfoAttributesHt.Next(iPosition)) {
      pAttrNames->Append(pValue->GetKey());
      pAttrValues->Append(pValue->GetValue());
    }
  }
  KDN_CHECK_ASSERT(pAttrNames->Size() == pAttrValues->Size());
  KDN_RETURN_OK;
}

// ---- custom synchronisation information ----

HRESULT KDNEPsnNodeOnASMPRODUCT::SetCustomSyncInfo(CATBoolean bIsInstance, CATBoolean bIsBom,
                                                   const CATUnicodeString& usDialogXml,
                                                   const KDNIPdmNode_var& spIPdmNodeOnCorrespondingNode,
                                                   const CATUnicodeString& usInstanceNameOfNewNode) {
  // Goes to the instance under the father's reference, stops there if information is already set,
  // and otherwise stores it. Success therefore does not prove that the given data was stored: a
  // second call with another dialog text returns OK and leaves the first text in place.
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetCustomSyncInfo");
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  const CATBoolean bLocalIsInstance = spIProductOnThis->IsReference() != S_OK ? TRUE : FALSE;
  // The caller's bIsInstance has to agree with what the product itself reports, because the flag
  // is stored with the data and the branch below relies on the product's answer.
  KDN_CHECK_ASSERT(bLocalIsInstance == bIsInstance);
  // Stays empty for a reference; it is filled and used only when this node is an instance.
  KDNIPsnNode_var spIPsnNodeOnFatherRefNode;
  if (bLocalIsInstance) {
    KDNIPsnNode_var spIPsnNodeOnThisInParentRefCtx;
    CATBoolean bIsTheSame = FALSE;
    // Does the same redirection as the macro further down, but also asks for the father's
    // reference node, which the macro leaves out by passing NULL. That node is needed below for
    // the parent part number and for the copy.
    KDN_CHECK_HR(GetThisInstanceInRefParentContext(&spIPsnNodeOnThisInParentRefCtx, &bIsTheSame,
                                                   &spIPsnNodeOnFatherRefNode, TRUE),
                 "GetThisInstanceInRefParentContext");
    if (!bIsTheSame) {
      KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SetCustomSyncInfo -> ", "calling again in parent ref context");
      KDN_CHECK_VAR(spIPsnNodeOnThisInParentRefCtx);
      // All arguments are handed on unchanged, and nothing is stored on this occurrence. The other
      // node runs the whole method again, including its own check for information already set.
      KDN_CHECK_HR(spIPsnNodeOnThisInParentRefCtx->SetCustomSyncInfo(
                       bIsInstance, bIsBom, usDialogXml, spIPdmNodeOnCorrespondingNode, usInstanceNameOfNewNode),
                   "spIPsnNodeOnThisInParentRefCtx->SetCustomSyncInfo");
      KDN_RETURN_OK;
    }
  }
  CATBoolean bCustomSyncInfoIsSet = FALSE;
  // Has to come after the redirection and before SetData: later it would find the data just stored
  // and report it as already set.
  KDN_CHECK_HR(CustomSyncInfoIsSet(&bCustomSyncInfoIsSet), "CustomSyncInfoIsSet");
  KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SetCustomSyncInfo -> :'", KDNTraceUtil::GetNodeString(spIProductOnThis),
                 "', bIsInstance:", KDNTraceUtil::GetBooleanString(bIsInstance),
                 ", bIsBom:", KDNTraceUtil::GetBooleanString(bIsBom),
                 ", bCustomSyncInfoIsSet:", KDNTraceUtil::GetBooleanString(bCustomSyncInfoIsSet), ", usDialogXml:'",
                 usDialogXml, "', spIPdmNodeOnCorrespondingNode:'",
                 KDNTraceUtil::GetNodeString(spIPdmNodeOnCorrespondingNode), "', usInstanceNameOfNewNode:'",
                 usInstanceNameOfNewNode, "'");
  // The first information stays until it is removed.
  if (bCustomSyncInfoIsSet) KDN_RETURN_OK;
  if (bLocalIsInstance) {
    CATIProduct_var spIProductOnFatherRefNode(spIPsnNodeOnFatherRefNode);
    KDN_CHECK_VAR(spIProductOnFatherRefNode);
    // The father's part number and the instance name are stored together, so the entry tells which
    // child of which parent it belongs to.
    const CATUnicodeString usParentPartNumber = spIProductOnFatherRefNode->GetPartNumber();
    CATUnicodeString usInstanceName;
    KDN_CHECK_HR(GetInstanceName(&usInstanceName, NULL, NULL, NULL), "GetInstanceName");
    KDN_CHECK_HR(m_CustomSyncInfo.SetData(bIsInstance, bIsBom, usDialogXml, spIPdmNodeOnCorrespondingNode,
                                          usParentPartNumber, usInstanceName),
                 "m_CustomSyncInfo.SetData");
    // The second name must be in place before the next call, because the father's reference
    // receives m_CustomSyncInfo as it stands at that moment.
    KDN_CHECK_HR(m_CustomSyncInfo.SetInstanceName2(usInstanceNameOfNewNode), "m_CustomSyncInfo.SetInstanceName2");
    KDN_CHECK_HR(spIPsnNodeOnFatherRefNode->AddChildInstanceCustomSyncInfo(m_CustomSyncInfo),
                 "spIPsnNodeOnFatherRefNode->AddChildInstanceCustomSyncInfo");
  } else {
    // A reference has no father to name, so both names are empty and no copy is handed on; the
    // information stays on this node.
    KDN_CHECK_HR(m_CustomSyncInfo.SetData(bIsInstance, bIsBom, usDialogXml, spIPdmNodeOnCorrespondingNode,
                                          CATUnicodeString(), CATUnicodeString()),
                 "m_CustomSyncInfo.SetData");
  }
  KDN_RETURN_OK;
}

// The redirection shared by the custom sync info operations: an instance that
// is not itself the instance under its father's reference hands the call to
// that one and returns its result.
#define KDN_PSN_REDIRECT_TO_PARENT_REF_CTX(Operation, ...)                                                      \
  do {                                                                                                          \
    CATIProduct_var spIProductOnThis(this);                                                                     \
    KDN_CHECK_VAR(spIProductOnThis);                                                                            \
    if (spIProductOnThis->IsReference() != S_OK) {                                                              \
      KDNIPsnNode_var spIPsnNodeOnThisInParentRefCtx;                                                           \
      CATBoolean bIsTheSame = FALSE;                                                                            \
      KDN_CHECK_HR(GetThisInstanceInRefParentContext(&spIPsnNodeOnThisInParentRefCtx, &bIsTheSame, NULL, TRUE), \
                   "GetThisInstanceInRefParentContext");                                                        \
      if (!bIsTheSame) {                                                                                        \
        KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::" #Operation " -> ", "calling again in parent ref context");   \
        KDN_CHECK_VAR(spIPsnNodeOnThisInParentRefCtx);                                                          \
        KDN_CHECK_HR(spIPsnNodeOnThisInParentRefCtx->Operation(__VA_ARGS__),                                    \
                     "spIPsnNodeOnThisInParentRefCtx->" #Operation);                                            \
        KDN_RETURN_OK;                                                                                          \
      }                                                                                                         \
    }                                                                                                           \
  } while (0)

// A node counts as set through its own data or through copies from its child instances. Example: a
// reference without data of its own but with two entries in the child table answers TRUE, so
// SetCustomSyncInfo on it stores nothing until RemoveCustomSyncInfo has run.
HRESULT KDNEPsnNodeOnASMPRODUCT::CustomSyncInfoIsSet(CATBoolean* pbCustomSyncInfoIsSet) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::CustomSyncInfoIsSet");
  KDN_CHECK_ASSERT(pbCustomSyncInfoIsSet != NULL);
  // The caller's pointer is passed along, so after a redirection the other node has already
  // written the answer and the lines below are not reached.
  KDN_PSN_REDIRECT_TO_PARENT_REF_CTX(CustomSyncInfoIsSet, pbCustomSyncInfoIsSet);
  CATUnicodeString usKey;
  // The key is fetched for the trace below; the answer depends on the returned flag.
  const CATBoolean bOwnIsSet = m_CustomSyncInfo.DataIsSet(&usKey);
  const CATBoolean bChildIsSet = m_ChildInstanceCustomSyncInfoHt.Size() > 0 ? TRUE : FALSE;
  *pbCustomSyncInfoIsSet = bOwnIsSet || bChildIsSet ? TRUE : FALSE;
  KDN_TRACE("'", KDNTraceUtil::GetNodeString(CATIProduct_var(this)),
            "' own:", KDNTraceUtil::GetBooleanString(bOwnIsSet),
            ", child:", KDNTraceUtil::GetBooleanString(bChildIsSet), " -> ",
            KDNTraceUtil::GetBooleanString(*pbCustomSyncInfoIsSet), ", key:'", usKey, "'");
  KDN_RETURN_OK;
}

// Builds one enclosing element with an entry for each row of the child table. m_CustomSyncInfo,
// the node's own information, is not written. The caller's string is emptied first and assigned at
// the end, so a partly built text does not reach it.
HRESULT KDNEPsnNodeOnASMPRODUCT::GetCustomCustomSyncInfoXmlString(CATUnicodeString* pusCustomSyncInfoXmlString) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetCustomCustomSyncInfoXmlString");
  KDN_CHECK_ASSERT(pusCustomSyncInfoXmlString != NULL);
  KDN_PSN_REDIRECT_TO_PARENT_REF_CTX(GetCustomCustomSyncInfoXmlString, pusCustomSyncInfoXmlString);
  *pusCustomSyncInfoXmlString = CATUnicodeString();
  CATUnicodeString usMsgType;
  const HRESULT hrType = KDNSchemaUtil::GetMessageType("SetCustomSyncInfoFailed", &usMsgType);
  CATUnicodeString usXml = "<customSyncInfos";
  // A message type that is missing or cannot be read does not fail the call; the element is then
  // written without the msgType attribute.
  if (FAILED(hrType) || usMsgType.GetLengthInChar() == 0) {
    KDN_TRACE("message type of 'SetCustomSyncInfoFailed' is not defined");
  } else {
    // The type comes from the schema: escaped once like every value written.
    usXml.Append(" msgType=\"");
    usXml.Append(KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usMsgType, 0, 0));
    usXml.Append("\"");
  }
  // Closes the start tag in both cases, with or without the attribute, so it must stay outside the
  // branch above.
  usXml.Append(">");
  int iPosition = 0;
  // With an empty table the loop does not run, and the result is the enclosing element without
  // entries.
  while (KDNHashTableCustomSyncInfoValue* pValue = m_ChildInstanceCustomSyncInfoHt.Next(iPosition)) {
    const KDNCustomSyncInfo CustomSyncInfo = pValue->GetValue();
    CATUnicodeString usEntryXml;
    const HRESULT hr = CustomSyncInfo.ToXml(&usEntryXml);
    // A failed conversion is traced and the loop goes on, so the other entries and the end tag
    // still follow.
    KDN_CHECK_HR_TRACE(hr, "CustomSyncInfo.ToXml");
    usXml.Append(usEntryXml);
  }
  usXml.Append("</customSyncInfos>");
  *pusCustomSyncInfoXmlString = usXml;
  KDN_RETURN_OK;
}

// Receiving side of SetCustomSyncInfo: an instance calls this on its father's reference to leave a
// copy of its information. These copies are what GetCustomCustomSyncInfoXmlString writes and what
// makes the reference count as set.
HRESULT KDNEPsnNodeOnASMPRODUCT::AddChildInstanceCustomSyncInfo(const KDNCustomSyncInfo& ChildInstanceCustomSyncInfo) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::AddChildInstanceCustomSyncInfo");
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  const CATBoolean bIsReference = spIProductOnThis->IsReference() == S_OK ? TRUE : FALSE;
  KDN_CHECK_ASSERT(bIsReference);
  CATUnicodeString usKey;
  const CATBoolean bDataIsSet = ChildInstanceCustomSyncInfo.DataIsSet(&usKey);
  // The table key comes out of the data itself, so information that has not been filled by SetData
  // is refused here.
  KDN_CHECK_ASSERT(bDataIsSet);
  KDNHashTableCustomSyncInfoValue* pValue = new KDNHashTableCustomSyncInfoValue(usKey, ChildInstanceCustomSyncInfo);
  const HRESULT hr = KDNHashTableUtil::Insert(pValue, &m_ChildInstanceCustomSyncInfoHt, 1, 0);
  // As with the attributes, the new entry belongs to the table only after a successful insert;
  // otherwise it is deleted here before the check returns.
  if (FAILED(hr)) delete pValue;
  KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  KDN_RETURN_OK;
}

// Clears this node first and then descends: each direct child that reports information runs this
// same method and goes on to its own children.
HRESULT KDNEPsnNodeOnASMPRODUCT::RemoveCustomSyncInfo() {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::RemoveCustomSyncInfo");
  KDN_PSN_REDIRECT_TO_PARENT_REF_CTX(RemoveCustomSyncInfo);
  // Both stores have to be emptied, since CustomSyncInfoIsSet answers TRUE as long as either holds
  // something, and SetCustomSyncInfo would then refuse new information.
  m_CustomSyncInfo.ClearData();
  KDN_CHECK_HR(KDNHashTableUtil::RemoveAll(&m_ChildInstanceCustomSyncInfoHt, 1), "KDNHashTableUtil::RemoveAll");
  CATListValCATBaseUnknown_var DirectChildren;
  KDNIPsnNode_var spIPsnNodeOnThis(this);
  KDN_CHECK_VAR(spIPsnNodeOnThis);
  KDN_CHECK_HR(spIPsnNodeOnThis->GetDirectChildren(&DirectChildren, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, FALSE,
                                                   KDN_CONTEXT_PROCESS_DEFAULT),
               "GetDirectChildren");
  // CATIA lists count from 1, so the last valid index is Size() itself. Without children the loop
  // does not run.
  for (int i = 1; i <= DirectChildren.Size(); i++) {
    KDNIPsnNode_var spIPsnNodeOnChildNode(DirectChildren[i]);
    KDN_CHECK_VAR(spIPsnNodeOnChildNode);
    CATBoolean bChildIsSet = FALSE;
    const HRESULT hr = spIPsnNodeOnChildNode->CustomSyncInfoIsSet(&bChildIsSet);
    // A child that cannot answer is treated as having no information, so it does not keep the
    // remaining children from being cleared.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("'spIPsnNodeOnChildNode->CustomSyncInfoIsSet' not successful for '",
                KDNTraceUtil::GetNodeString(DirectChildren[i]), "' !");
      bChildIsSet = FALSE;
    }
    // A child that reports nothing is passed over together with everything below it; the descent
    // follows only children that report information.
    if (!bChildIsSet) continue;
    KDN_TRACE("removing info on child node '", KDNTraceUtil::GetNodeString(DirectChildren[i]), "'");
    // A failed removal, unlike a failed question, ends the method. If the second of three children
    // fails, this node and the first child are already cleared and the third is left as it was.
    KDN_CHECK_HR(spIPsnNodeOnChildNode->RemoveCustomSyncInfo(), "spIPsnNodeOnChildNode->RemoveCustomSyncInfo");
  }
  KDN_RETURN_OK;
}

#undef KDN_PSN_REDIRECT_TO_PARENT_REF_CTX

// ---- the sync-necessary mark ----

// The mark decides whether the product link hands out the PDM file of the
// product it was duplicated from: a mark that could not be stored is returned
// as the failure, never reported as success.
HRESULT KDNEPsnNodeOnASMPRODUCT::SetSyncIsNecessary(KDNSyncReason SyncReasons, CATBoolean bForceLoadingIfNecessary) {
  // The mark is kept by g_KDNLoadManager and not in a member of this node. GetUpdateStatus reads
  // it back from there with GetSyncIsNecessary, together with the reasons.
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetSyncIsNecessary");
  KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SetSyncIsNecessary -> '", KDNTraceUtil::GetSyncReasonString(SyncReasons),
                 "'");
  KDNIPsnNode_var spIPsnNodeOnThis(this);
  KDN_CHECK_VAR(spIPsnNodeOnThis);
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  KDN_CHECK_HR(g_KDNLoadManager.SetSyncIsNecessary(spIProductOnThis, SyncReasons, bForceLoadingIfNecessary ? 1 : 0),
               "g_KDNLoadManager.SetSyncIsNecessary");
  KDN_RETURN_OK;
}
