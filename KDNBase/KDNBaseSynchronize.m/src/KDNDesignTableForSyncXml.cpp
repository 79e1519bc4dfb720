// The elements of design tables in the synchronise-part request and reply.
//
// The request carries the lists New, NewlyRelated, Deleted and Untouched;
// the reply one list "All" of the design tables as PDM knows them, whose
// file names are those the CATIA file holds.

#include "CATIDOMElement.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNDesignTableInfoForSync.h"
#include "KDNDesignTableMgrForSync.h"
#include "KDNErrorUtil.h"
#include "KDNXmlUtil.h"

HRESULT KDNDesignTableInfoForSync::ToXml(CATUnicodeString* pusXmlString) const
{
  KDN_DEBUG_SCOPE("KDNDesignTableInfoForSync::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATUnicodeString& usXml = *pusXmlString;
  usXml += "<designTableInfoForSync>";
  KDN_CHECK_HR(m_DesignTable.ToXml(pusXmlString), "m_DesignTable.ToXml");
  // A record of a deleted design table has none to describe.
  const KDNDesignTable* pDesignTable = m_DesignTable.IsValid() ? &m_DesignTable : NULL;
  KDN_CHECK_HR(m_DesTabPdmRelForSync.ToXml(pusXmlString, pDesignTable, CATUnicodeString()),
               "m_DesTabPdmRelForSync.ToXml");
  KDN_CHECK_HR(m_DesTabPdmObjForSync.ToXml(pusXmlString, NULL, CATUnicodeString()), "m_DesTabPdmObjForSync.ToXml");
  usXml += "</designTableInfoForSync>";
  KDN_RETURN_OK;
}

HRESULT KDNDesignTableInfoForSync::UpdateFromXml(const CATIDOMElement_var& spIDOMElement)
{
  KDN_DEBUG_SCOPE("KDNDesignTableInfoForSync::UpdateFromXml");
  KDN_CHECK_VAR(spIDOMElement);
  CATIDOMElement_var spIDOMElementOnRel;
  KDN_CHECK_HR(KDNXmlUtil::GetSingleChildElement(spIDOMElement, "designTablePdmRel", &spIDOMElementOnRel, FALSE),
               "KDNXmlUtil::GetSingleChildElement");
  KDN_CHECK_HR(m_DesTabPdmRelForSync.UpdateFromXml(spIDOMElementOnRel), "m_DesTabPdmRelForSync.UpdateFromXml");
  CATIDOMElement_var spIDOMElementOnObj;
  KDN_CHECK_HR(KDNXmlUtil::GetSingleChildElement(spIDOMElement, "designTablePdmObj", &spIDOMElementOnObj, FALSE),
               "KDNXmlUtil::GetSingleChildElement");
  KDN_CHECK_HR(m_DesTabPdmObjForSync.UpdateFromXml(spIDOMElementOnObj), "m_DesTabPdmObjForSync.UpdateFromXml");
  // The reply names the design-table element so whatever the session's
  // naming.
  CATIDOMElement_var spIDOMElementOnDesignTable;
  KDN_CHECK_HR(KDNXmlUtil::GetSingleChildElement(spIDOMElement, "cadDesignTable", &spIDOMElementOnDesignTable, FALSE),
               "KDNXmlUtil::GetSingleChildElement");
  CATUnicodeString usFileName;
  KDN_CHECK_HR(spIDOMElementOnDesignTable->GetAttribute("fileName", usFileName),
               "spIDOMElementOnDesignTable->GetAttribute");
  m_usFileName = usFileName;
  KDN_RETURN_OK;
}

HRESULT KDNDesignTableMgrForSync::ToXml(CATUnicodeString* pusXmlString) const
{
  KDN_DEBUG_SCOPE("KDNDesignTableMgrForSync::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  *pusXmlString += "<designTableMgrForSync>";
  // Dirty design tables are saved with their document, not sent.
  KDN_CHECK_HR(DesignTableInfoListToXml(m_NewDesignTables, "New", pusXmlString), "DesignTableInfoListToXml");
  KDN_CHECK_HR(DesignTableInfoListToXml(m_NewlyRelatedDesignTables, "NewlyRelated", pusXmlString),
               "DesignTableInfoListToXml");
  KDN_CHECK_HR(DesignTableInfoListToXml(m_DeletedDesignTables, "Deleted", pusXmlString), "DesignTableInfoListToXml");
  KDN_CHECK_HR(DesignTableInfoListToXml(m_UntouchedDesignTables, "Untouched", pusXmlString),
               "DesignTableInfoListToXml");
  *pusXmlString += "</designTableMgrForSync>";
  KDN_RETURN_OK;
}

HRESULT KDNDesignTableMgrForSync::UpdateFromXml(const CATIDOMElement_var& spIDOMElement)
{
  KDN_DEBUG_SCOPE("KDNDesignTableMgrForSync::UpdateFromXml");
  KDN_CHECK_VAR(spIDOMElement);
  m_DesignTablesFromPdm.RemoveAll();
  CATIDOMElement_var spIDOMElementOnAll;
  KDN_CHECK_HR(KDNXmlUtil::GetSingleChildElement(spIDOMElement, "designTableInfosForSync_All", &spIDOMElementOnAll,
                                                 FALSE),
               "KDNXmlUtil::GetSingleChildElement");
  CATListValCATBaseUnknown_var DesTabInfoNodes;
  KDN_CHECK_HR(KDNXmlUtil::GetElements(spIDOMElementOnAll, "designTableInfoForSync", "", "", &DesTabInfoNodes),
               "KDNXmlUtil::GetElements");
  for (int i = 1; i <= DesTabInfoNodes.Size(); i++) {
    const CATIDOMElement_var spIDOMElementOnDesTabInfoNode(DesTabInfoNodes[i]);
    KDN_CHECK_VAR(spIDOMElementOnDesTabInfoNode);
    KDNDesignTableInfoForSync DesignTableInfoForSync;
    KDN_CHECK_HR(DesignTableInfoForSync.UpdateFromXml(spIDOMElementOnDesTabInfoNode),
                 "DesignTableInfoForSync.UpdateFromXml");
    m_DesignTablesFromPdm.Append(DesignTableInfoForSync);
  }
  KDN_RETURN_OK;
}
