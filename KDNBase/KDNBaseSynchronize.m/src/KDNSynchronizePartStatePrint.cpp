// Trace print-outs of a part's synchronisation state, its nodes, records,
// referenced files and design tables. Lines are written only while tracing
// is on; the dumps of the nodes are called either way, so that a node that
// cannot be printed is found with tracing off too.

#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNDesignTableInfoForSync.h"
#include "KDNDesignTableMgrForSync.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIPsnNode.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNPdmNodeForSync.h"
#include "KDNRefCatiaFileNodeForSync.h"
#include "KDNSynchronizePartState.h"
#include "KDNTraceUtil.h"

HRESULT KDNSynchronizePartState::Print(CATBoolean bHeaderOnly) const
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::Print");
  if (!bHeaderOnly) KDN_TRACE_LINE("");
  KDN_TRACE_LINE("KDNSynchronizePartState -> '", m_usPartNumber,
                 "', BOM:", KDNTraceUtil::GetBooleanString(m_bUseBomPartStructure));
  if (bHeaderOnly) KDN_RETURN_OK;

  KDN_TRACE_LINE("Main PSN node:");
  KDN_CHECK_HR(m_MainPsnNodeForSync.Print(), "m_MainPsnNodeForSync.Print");
  for (int i = 1; i <= m_AuxPsnNodesForSync.Size(); i++) {
    KDN_TRACE_LINE("Aux PSN node [", i, "]:");
    const KDNCatiaNodeForSync* pNode = m_AuxPsnNodesForSync[i];
    if (pNode) KDNErrorUtil::ForgetError(pNode->Print());
  }
  for (int i = 1; i <= m_MessagesFromPdm.Size(); i++) {
    KDN_TRACE_LINE("Message from PDM[", i, "]:");
    m_MessagesFromPdm[i].Print();
  }
  KDN_TRACE_LINE("Dialog default attributes from PDM:");
  KDN_CHECK_ASSERT(m_DialogDefaultFromPdmAttrNames.Size() == m_DialogDefaultFromPdmAttrValues.Size());
  for (int i = 1; i <= m_DialogDefaultFromPdmAttrNames.Size(); i++)
    KDN_TRACE_LINE(i, ".: name:<", m_DialogDefaultFromPdmAttrNames[i], ">, value:<",
                   m_DialogDefaultFromPdmAttrValues[i], ">");
  KDN_TRACE_LINE("KDNSynchronizePartState -> m_usPartNumber:", m_usPartNumber, " end");
  KDN_TRACE_LINE("");
  KDN_RETURN_OK;
}

HRESULT KDNCatiaNodeForSync::Print() const
{
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::Print");
  KDN_TRACE_LINE("KDNCatiaNodeForSync::Print");
  KDN_TRACE_LINE("-> m_spIProduct:");
  KDNIPsnNode_var spIPsnNode(m_spIProduct);
  KDN_CHECK_HR(KDNTraceUtil::PrintPsnNodeInformation(spIPsnNode, FALSE, 0), "KDNTraceUtil::PrintPsnNodeInformation");
  KDN_TRACE_LINE("-> m_spIEditorOnDrw: ...");
  KDN_TRACE_LINE("-> m_PartPdmNodeForSync:");
  KDNErrorUtil::ForgetError(m_PartPdmNodeForSync.Print());
  KDN_TRACE_LINE("-> m_FilePdmNodeForSync:");
  KDNErrorUtil::ForgetError(m_FilePdmNodeForSync.Print());
  KDN_RETURN_OK;
}

HRESULT KDNMainPsnNodeForSync::Print() const
{
  KDN_DEBUG_SCOPE("KDNMainPsnNodeForSync::Print");
  KDN_TRACE_LINE("KDNMainPsnNodeForSync::Print");
  KDN_TRACE_LINE("-> m_spIProduct:");
  if (!!m_spIProduct) {
    KDNIPsnNode_var spIPsnNode(m_spIProduct);
    KDN_CHECK_HR(KDNTraceUtil::PrintPsnNodeInformation(spIPsnNode, FALSE, 0),
                 "KDNTraceUtil::PrintPsnNodeInformation");
  }
  KDN_TRACE_LINE("-> m_spIEditorOnDrw:");
  CATIEditor_var spIEditor = m_spIEditorOnDrw;
  if (!spIEditor) spIEditor = m_spIEditorOnCatalog;
  if (!spIEditor) spIEditor = m_spIEditorOnCATProcess;
  if (!!spIEditor) {
    CATUnicodeString usFileName, usFileType;
    KDN_CHECK_HR(KDNFileUtil::GetFileName(spIEditor, &usFileName, &usFileType), "KDNFileUtil::GetFileName");
    KDN_TRACE_LINE("'", usFileName, "' / '", usFileType, "'");
  }
  KDN_TRACE_LINE("-> m_PartPdmNodeForSync:");
  KDNErrorUtil::ForgetError(m_PartPdmNodeForSync.Print());
  KDN_TRACE_LINE("-> m_FilePdmNodeForSync:");
  KDNErrorUtil::ForgetError(m_FilePdmNodeForSync.Print());
  KDN_RETURN_OK;
}

CATUnicodeString KDNPdmNodeForSync::ToString() const
{
  CATUnicodeString usText("KDNPdmNodeForSync: <");
  usText += m_usXmlTag;
  usText += "> ";
  usText += GetPdmStatusString();
  usText += " ";
  usText += KDNTraceUtil::GetNodeString(CATBaseUnknown_var(m_spIPdmNode), 0, 0, 0, 0);
  return usText;
}

HRESULT KDNPdmNodeForSync::Print() const
{
  KDN_TRACE_LINE(ToString());
  KDN_RETURN_OK;
}

void KDNRefCatiaFileNodeForSync::Print(const CATUnicodeString& usText) const
{
  KDN_TRACE_LINE("KDNRefCatiaFileNodeForSync::Print ", usText);
  KDN_TRACE_LINE(KDNTraceUtil::GetNodeString(CATBaseUnknown_var(m_spIProduct), 0, 0, 0, 0), " / ",
                 m_FilePdmNodeForSync.ToString());
  m_DesignTableMgrForSync.Print();
  KDN_TRACE_LINE("");
}

void KDNDesignTableMgrForSync::Print() const
{
  KDN_TRACE_LINE("KDNDesignTableMgrForSync::Print -> ",
                 KDNTraceUtil::GetNodeString(CATBaseUnknown_var(m_spIProduct), 0, 0, 0, 0));
  PrintDesignTableInfoList("New", m_NewDesignTables);
  PrintDesignTableInfoList("NewlyRelated", m_NewlyRelatedDesignTables);
  PrintDesignTableInfoList("Deleted", m_DeletedDesignTables);
  PrintDesignTableInfoList("Dirty", m_DirtyDesignTables);
  PrintDesignTableInfoList("Untouched", m_UntouchedDesignTables);
  PrintDesignTableInfoList("FromPDM", m_DesignTablesFromPdm);
}

void KDNDesignTableMgrForSync::PrintDesignTableInfoList(const CATUnicodeString& usListName,
                                                        const CATListValKDNDesignTableInfoForSync& List) const
{
  KDN_TRACE_LINE("KDNDesignTableMgrForSync::PrintDesignTableInfoList -> '", usListName, "'");
  for (int i = 1; i <= List.Size(); i++) KDN_TRACE_LINE(i, ". :", List[i].ToString());
}

CATUnicodeString KDNDesignTableInfoForSync::ToString() const
{
  CATUnicodeString usText("KDNDesignTableInfoForSync: ");
  usText += m_DesignTable.ToString();
  usText += " ";
  usText += m_DesTabPdmRelForSync.ToString();
  usText += " ";
  usText += m_DesTabPdmObjForSync.ToString();
  return usText;
}
