// The element of a synchronisation record in the synchronise-part request
// and reply.
//
// Every value the request element carries is escaped once where it is
// written; the names of the session's and the schema's attributes are
// written as they are named. The reply is read completely (status, class,
// key, the node of the key) before the record changes: a record the reply
// gives as existing or created always holds its node, and a key the session
// does not know fails the reply, with a message naming the item, instead of
// leaving such a record without node. The class the reply names only goes to the trace; whether the item
// is the node's own is checked against the request before any record is
// read (KDNSynchronizePartStateReplyChecks.cpp).

#include "KDNPdmNodeForSync.h"

#include "CATIDOMElement.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNDesignTable.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNSyncRequestKeys.h"
#include "KDNSyncRequestText.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

namespace {

// A KdnInfo entry of the node as text; a missing entry (or one that cannot
// be read) is traced and reads as empty. *pbExists tells whether the entry
// is there, empty or not.
CATUnicodeString PdmRecXmlInfoEntry(const KDNIPdmNode_var& spIPdmNode, const char* pcEntryName, CATBoolean* pbExists)
{
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::ToXml");
  CATUnicodeString usValue;
  CATBoolean bExists = FALSE;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(pcEntryName, &usValue, FALSE, &bExists, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    bExists = FALSE;
  }
  if (!bExists) {
    usValue = "";
    KDN_TRACE("no \"", pcEntryName, "\" on ", KDNTraceUtil::GetNodeString(spIPdmNode));
  }
  if (pbExists) *pbExists = bExists;
  return usValue;
}

// Appends ' name="value"' with the value escaped (control characters kept
// where XML can carry them).
HRESULT PdmRecXmlAppendAttribute(CATUnicodeString& ioXml, const char* pcName, const CATUnicodeString& usValue)
{
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::ToXml");
  ioXml += " ";
  ioXml += pcName;
  ioXml += "=\"";
  KDN_CHECK_HR(KDNSyncRequestText::AppendEscaped(ioXml, usValue, TRUE), "KDNSyncRequestText::AppendEscaped");
  ioXml += "\"";
  KDN_RETURN_OK;
}

// The relation's own entries of the "pdmNode" element: its ends, the
// attributes copied to a new generation, its relation key, the instance it
// stands for and the design table it relates.
HRESULT PdmRecXmlRelationEntries(const KDNIPdmNode_var& spIPdmNode, const KDNIPdmRelNode_var& spIPdmRelNode,
                                 const KDNDesignTable* pDesignTable, const CATUnicodeString& usInstanceInformation,
                                 CATUnicodeString& ioXml)
{
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::ToXml");
  CATUnicodeString usLeftKey, usRightKey;
  KDN_CHECK_HR(spIPdmRelNode->GetObjectKeys(&usLeftKey, &usRightKey, TRUE), "spIPdmRelNode->GetObjectKeys");
  KDN_CHECK_HR(KDNSyncRequestText::AppendProperty(ioXml, "Left", usLeftKey, TRUE), "KDNSyncRequestText::AppendProperty");
  KDN_CHECK_HR(KDNSyncRequestText::AppendProperty(ioXml, "Right", usRightKey, TRUE),
               "KDNSyncRequestText::AppendProperty");

  const CATListValCATUnicodeString AttrsToCopy = KDNPdmSessionUtil::CadStructureAttrsToCopyToNewGen();
  for (int i = 1; i <= AttrsToCopy.Size(); i++) {
    if (AttrsToCopy[i] == "") continue;
    CATUnicodeString usValue;
    const HRESULT hr = spIPdmNode->GetStringAttributeValue(AttrsToCopy[i], &usValue);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "spIPdmNode->GetStringAttributeValue");
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    if (usValue == "") continue;
    KDN_CHECK_HR(KDNSyncRequestText::AppendProperty(ioXml, AttrsToCopy[i], usValue, TRUE),
                 "KDNSyncRequestText::AppendProperty");
  }

  CATUnicodeString usRelationKey;
  const HRESULT hrKey = KDNInfoUtil::GetKdnRelationKey(spIPdmNode, &usRelationKey);
  if (FAILED(hrKey)) {
    KDNErrorUtil::ForgetError(hrKey);
    usRelationKey = "";
  }
  if (usRelationKey != "")
    KDN_CHECK_HR(KDNXmlUtil::AddRelationKeyToXml(usRelationKey, &ioXml), "KDNXmlUtil::AddRelationKeyToXml");

  if (usInstanceInformation != "") {
    CATUnicodeString usInstanceName;
    KDN_CHECK_HR(KDNStringUtil::GetInstanceNameFromInstanceInfoString(usInstanceInformation, &usInstanceName),
                 "KDNStringUtil::GetInstanceNameFromInstanceInfoString");
    const CATUnicodeString usPropertiesTag = KDNPdmSessionUtil::GetCatiaPropertiesAttr();
    ioXml += "<";
    ioXml += usPropertiesTag;
    ioXml += ">";
    KDN_CHECK_HR(KDNXmlUtil::AddCatiaPropertyAttrToXml(KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr(), usInstanceName,
                                                       &ioXml),
                 "KDNXmlUtil::AddCatiaPropertyAttrToXml");
    ioXml += "</";
    ioXml += usPropertiesTag;
    ioXml += ">";
  }

  if (pDesignTable) {
    unsigned char bIsActivated = FALSE;
    KDN_CHECK_HR(pDesignTable->IsActivated(&bIsActivated), "pDesignTable->IsActivated");
    CATUnicodeString usDisplayName;
    KDN_CHECK_HR(pDesignTable->GetDisplayName(&usDisplayName), "pDesignTable->GetDisplayName");
    KDN_CHECK_HR(KDNSyncRequestText::AppendProperty(ioXml, "TableActive", bIsActivated ? "1" : "0"),
                 "KDNSyncRequestText::AppendProperty");
    KDN_CHECK_HR(KDNSyncRequestText::AppendProperty(ioXml, "TableName", usDisplayName, TRUE),
                 "KDNSyncRequestText::AppendProperty");
  }
  KDN_RETURN_OK;
}

// The text of the one "a" element among the direct children of the
// "pdmNode" element whose name is the schema attribute usAttrName.
HRESULT PdmRecXmlReadEntry(const CATIDOMElement_var& spIDOMElementOnPdmNode, const CATUnicodeString& usAttrName,
                           const char* pcSizeCondition, CATUnicodeString* pusValue)
{
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::UpdateFromXml");
  CATListValCATBaseUnknown_var EntryNodeList;
  KDN_CHECK_HR(KDNXmlUtil::GetElements(spIDOMElementOnPdmNode, "a", "name", usAttrName, &EntryNodeList),
               "KDNXmlUtil::GetElements");
  if (EntryNodeList.Size() != 1) return KDNErrorUtil::AssertionFailedReturn(pcSizeCondition, __FILE__, __LINE__);
  const CATIDOMElement_var spIDOMElementOnEntry(EntryNodeList[1]);
  KDN_CHECK_VAR(spIDOMElementOnEntry);
  KDN_CHECK_HR(KDNXmlUtil::GetCharData(spIDOMElementOnEntry, pusValue, TRUE), "KDNXmlUtil::GetCharData");
  KDN_RETURN_OK;
}

KDNPdmStatus PdmRecXmlStatusFromText(const CATUnicodeString& usStatus)
{
  static const struct {
    const char* pcText;
    KDNPdmStatus Status;
  } Statuses[] = {
      {"NOT_IN_PDM", KDN_PDM_STATUS_NOT_IN_PDM},
      {"NEW_IN_TRANSACTION", KDN_PDM_STATUS_NEW_IN_TRANSACTION},
      {"EXISTING", KDN_PDM_STATUS_EXISTING},
      {"TO_BE_DELETED", KDN_PDM_STATUS_TO_BE_DELETED},
      {"TO_BE_MOVED", KDN_PDM_STATUS_TO_BE_MOVED},
  };
  for (const auto& Entry : Statuses)
    if (usStatus == Entry.pcText) return Entry.Status;
  return KDN_PDM_STATUS_INVALID;
}

}  // namespace

HRESULT KDNPdmNodeForSync::ToXml(CATUnicodeString* pusXmlString, const KDNDesignTable* pDesignTable,
                                 const CATUnicodeString& usInstanceInformation) const
{
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);

  CATUnicodeString usCreateNewVersion, usNewlyCreated, usSupersedes;
  CATBoolean bHasSupersedes = FALSE;
  if (!!m_spIPdmNode) {
    usCreateNewVersion = PdmRecXmlInfoEntry(m_spIPdmNode, "KdnCreateNewVersion", NULL);
    usNewlyCreated = PdmRecXmlInfoEntry(m_spIPdmNode, "KdnNewlyCreated", NULL);
    usSupersedes = PdmRecXmlInfoEntry(m_spIPdmNode, "KdnSupersedes", &bHasSupersedes);
  }

  // Written straight into the caller's text: a failure leaves what was
  // written so far, and the caller fails the whole request.
  CATUnicodeString& usXml = *pusXmlString;
  usXml += "<";
  usXml += m_usXmlTag;
  usXml += " pdmStatus=\"";
  usXml += GetPdmStatusString();
  usXml += "\"";
  KDN_CHECK_HR(PdmRecXmlAppendAttribute(usXml, "pdmClass", m_usPdmClassName != "" ? m_usPdmClassName : CATUnicodeString("-")),
               "PdmRecXmlAppendAttribute");
  KDN_CHECK_HR(PdmRecXmlAppendAttribute(usXml, "pdmInfo", m_usPdmInfo != "" ? m_usPdmInfo : CATUnicodeString("-")),
               "PdmRecXmlAppendAttribute");
  if (usCreateNewVersion != "")
    KDN_CHECK_HR(PdmRecXmlAppendAttribute(usXml, "createNewVersion", usCreateNewVersion), "PdmRecXmlAppendAttribute");
  if (bHasSupersedes) {
    usXml += usNewlyCreated != "" ? " KdnNewlyCreatedInPrevStepSupersedes = \""
                                  : " KdnNewlyCreatedInEarlierStepSupersedes = \"";
    KDN_CHECK_HR(KDNSyncRequestText::AppendEscaped(usXml, usSupersedes, TRUE), "KDNSyncRequestText::AppendEscaped");
    usXml += "\"";
  }
  usXml += " >";

  CATUnicodeString usNodeKey;
  if (!!m_spIPdmNode) {
    usXml += "<pdmNode>";
    CATUnicodeString usClassAttr, usClassName;
    KDN_CHECK_HR(KDNSchemaUtil::GetClassAttr(&usClassAttr), "KDNSchemaUtil::GetClassAttr");
    KDN_CHECK_HR(m_spIPdmNode->GetClassName(&usClassName), "m_spIPdmNode->GetClassName");
    KDN_CHECK_HR(KDNSyncRequestText::AppendProperty(usXml, usClassAttr, usClassName, TRUE),
                 "KDNSyncRequestText::AppendProperty");

    CATUnicodeString usKeyAttr, usKey;
    KDN_CHECK_HR(KDNSchemaUtil::GetKeyAttr(&usKeyAttr), "KDNSchemaUtil::GetKeyAttr");
    const KDNINodeAttributes_var spINodeAttributesOnPdmNode(m_spIPdmNode);
    KDN_CHECK_VAR(spINodeAttributesOnPdmNode);
    KDN_CHECK_HR(spINodeAttributesOnPdmNode->GetKey(&usKey), "spINodeAttributesOnPdmNode->GetKey");
    KDN_CHECK_HR(KDNSyncRequestText::AppendProperty(usXml, usKeyAttr, usKey, TRUE),
                 "KDNSyncRequestText::AppendProperty");
    usNodeKey = usKey;

    const KDNIPdmRelNode_var spIPdmRelNode(m_spIPdmNode);
    if (!spIPdmRelNode) {
      CATUnicodeString usPartNumber;
      const HRESULT hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(m_spIPdmNode, &usPartNumber, FALSE, FALSE);
      if (SUCCEEDED(hr)) {
        KDN_CHECK_HR(KDNSyncRequestText::AppendProperty(usXml, "PdmPartNumber", usPartNumber),
                     "KDNSyncRequestText::AppendProperty");
      } else {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE("no CATIA part number on ", KDNTraceUtil::GetNodeString(m_spIPdmNode));
      }
    } else {
      KDN_CHECK_HR(PdmRecXmlRelationEntries(m_spIPdmNode, spIPdmRelNode, pDesignTable, usInstanceInformation, usXml),
                   "PdmRecXmlRelationEntries");
    }
    usXml += "</pdmNode>";
  }

  usXml += "</";
  usXml += m_usXmlTag;
  usXml += ">";
  // The request being written names the node's item.
  if (!!m_spIPdmNode) KDNSyncRequestKeys::NoteNode(usNodeKey);
  KDN_RETURN_OK;
}

HRESULT KDNPdmNodeForSync::UpdateFromXml(const CATIDOMElement_var& spIDOMElement)
{
  KDN_DEBUG_SCOPE("KDNPdmNodeForSync::UpdateFromXml");
  KDN_CHECK_VAR(spIDOMElement);
  CATUnicodeString usPdmStatus;
  KDN_CHECK_HR(spIDOMElement->GetAttribute("pdmStatus", usPdmStatus), "spIDOMElement->GetAttribute");
  const KDNPdmStatus PdmStatus = PdmRecXmlStatusFromText(usPdmStatus);

  // Everything is read before the record changes.
  KDNIPdmNode_var spIPdmNode = m_spIPdmNode;
  if (PdmStatus == KDN_PDM_STATUS_NEW_IN_TRANSACTION || PdmStatus == KDN_PDM_STATUS_EXISTING) {
    CATIDOMElement_var spIDOMElementOnPdmNode;
    KDN_CHECK_HR(KDNXmlUtil::GetSingleChildElement(spIDOMElement, "pdmNode", &spIDOMElementOnPdmNode, FALSE),
                 "KDNXmlUtil::GetSingleChildElement");
    CATUnicodeString usClassAttr, usClassName;
    KDN_CHECK_HR(KDNSchemaUtil::GetClassAttr(&usClassAttr), "KDNSchemaUtil::GetClassAttr");
    KDN_CHECK_HR(PdmRecXmlReadEntry(spIDOMElementOnPdmNode, usClassAttr, "ClassNameNodeList.Size() == 1", &usClassName),
                 "PdmRecXmlReadEntry");
    CATUnicodeString usKeyAttr, usKey;
    KDN_CHECK_HR(KDNSchemaUtil::GetKeyAttr(&usKeyAttr), "KDNSchemaUtil::GetKeyAttr");
    KDN_CHECK_HR(PdmRecXmlReadEntry(spIDOMElementOnPdmNode, usKeyAttr, "KeyNodeList.Size() == 1", &usKey),
                 "PdmRecXmlReadEntry");
    KDN_TRACE(m_usXmlTag, ": ", usPdmStatus, " '", usClassName, "' / '", usKey, "'");

    KDNIPdmNodeCont_var spIPdmNodeCont;
    KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
                 "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
    KDN_CHECK_VAR(spIPdmNodeCont);
    CATBoolean bPdmNodeFound = FALSE;
    spIPdmNode = NULL_var;
    KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(usKey, &spIPdmNode, &bPdmNodeFound),
                 "spIPdmNodeCont->GetPdmNodeByKey");
    if (!bPdmNodeFound || !spIPdmNode) {
      // The reply names an object the session does not hold: the record
      // could only be left with a status that needs a node and none.
      KDN_ERROR_TRACE_LINE("KDNPdmNodeForSync::UpdateFromXml -> ", m_usXmlTag, ": no PDM node '", usClassName, "' / '",
                           usKey, "' in the session");
      if (usKey == "") KDN_RETURN_ERROR(KDNMessageUtil::SyncReplyItemWithoutKey());
      KDN_RETURN_ERROR(KDNMessageUtil::SyncReplyItemNotSent(usKey));
    }
  }

  m_PdmStatus = PdmStatus;
  m_spIPdmNode = spIPdmNode;

  KDN_CHECK_HR_TRACE_FORGET(ProcessPdmStatusInfo(), "ProcessPdmStatusInfo");
  KDN_RETURN_OK;
}

void KDNPdmNodeForSync::TakeReplyReading(const KDNPdmNodeForSync& Read)
{
  m_PdmStatus = Read.m_PdmStatus;
  if (m_PdmStatus == KDN_PDM_STATUS_NEW_IN_TRANSACTION || m_PdmStatus == KDN_PDM_STATUS_EXISTING)
    m_spIPdmNode = Read.m_spIPdmNode;
}
