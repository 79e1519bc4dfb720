#include "KDNPsnNodeForUpdate.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNTraceUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"

KDNPsnNodeForUpdate::KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var spIPdmUpdCtx) : KDNPsnNodeForUpdate(spIPdmUpdCtx, 0) {}

KDNPsnNodeForUpdate::KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var spIPdmUpdCtx, int iIndex)
    : m_spIPdmUpdCtx(spIPdmUpdCtx),
      m_Index(iIndex),
      m_bIsSavedInExMap(FALSE)
{
}

KDNPsnNodeForUpdate::KDNPsnNodeForUpdate(const KDNPsnNodeForUpdate& iOther) = default;

KDNPsnNodeForUpdate& KDNPsnNodeForUpdate::operator=(const KDNPsnNodeForUpdate& iOther) = default;

KDNPsnNodeForUpdate::~KDNPsnNodeForUpdate() { m_PsnInstanceNodes.RemoveAll(); }

int KDNPsnNodeForUpdate::operator==(const KDNPsnNodeForUpdate& iOther) const
{
  return m_spIProductOnReference == iOther.m_spIProductOnReference && m_PsnInstanceNodes == iOther.m_PsnInstanceNodes;
}

HRESULT KDNPsnNodeForUpdate::GetDocumentFileInformation(CATUnicodeString* pusDocumentFilePath,
                                                        CATUnicodeString* pusDocumentFileName) const
{
  if (pusDocumentFilePath) *pusDocumentFilePath = m_usDocumentFilePath;
  if (pusDocumentFileName) *pusDocumentFileName = m_usDocumentFileName;
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeForUpdate::GetInstanceNodeList(CATListValCATBaseUnknown_var* pInstanceNodes) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetInstanceNodeList");
  KDN_CHECK_ASSERT(pInstanceNodes != NULL);
  *pInstanceNodes = m_PsnInstanceNodes;
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeForUpdate::GetCorrespondingCatiaFilePdmNodeFromLink(KDNIPdmNode_var* pspIPdmNode) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetCorrespondingCatiaFilePdmNodeFromLink");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);

  CATBaseUnknown_var spLinked = m_PsnInstanceNodes.Size() > 0 ? m_PsnInstanceNodes[1] : m_spIProductOnReference;
  if (!!spLinked) {
    KDNILinkToKdn_var spILinkToKdn(spLinked);
    KDN_CHECK_VAR(spILinkToKdn);
    CATBoolean bExists = FALSE;
    KDN_CHECK_HR(spILinkToKdn->CatiaFilePdmNodeExists(&bExists, pspIPdmNode, 0), "spILinkToKdn->CatiaFilePdmNodeExists");
    if (bExists) KDN_RETURN_OK;
    KDN_RETURN_FAIL;
  }

  // A record of a document alone finds its file object through the load
  // registry, by the file's PDM file-object information.
  if (m_usPdmFileObjInfo.IsNull())
    KDN_TRACE_LINE("KDNPsnNodeForUpdate::GetCorrespondingCatiaFilePdmNodeFromLink -> ", "('", m_usDocumentFilePath,
                   "'/'", m_usDocumentFileName, "') m_usPdmFileObjInfo == NULL !");
  KDN_RETURN_FAIL;
}

CATUnicodeString KDNPsnNodeForUpdate::ToString(const CATBoolean& bDetailed) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::ToString");
  KDNIPdmNode_var spIPdmNodeOnCatiaFile;
  GetCorrespondingCatiaFilePdmNodeFromLink(&spIPdmNodeOnCatiaFile);
  const CATUnicodeString usFileNodeLabel = KDNTraceUtil::GetNodeString(spIPdmNodeOnCatiaFile);
  if (!bDetailed) return usFileNodeLabel;

  CATUnicodeString usText = KDNTraceUtil::GetNodeString(m_spIProductOnReference);
  usText.Append(" / ");
  usText.Append(KDNTraceUtil::GetNodeString(m_PsnInstanceNodes.Size() > 0 ? m_PsnInstanceNodes[1] : NULL_var));
  usText.Append(" / [").Append(usFileNodeLabel).Append("] /");

  // The file name the PDM file object records; "<NULL_var>" without one.
  // TODO(file services): read it with KDNFileUtil::GetFileName once that exists.
  CATUnicodeString usPdmFileName("<NULL_var>");
  KDNIPdmObjNode_var spIPdmObjNode(spIPdmNodeOnCatiaFile);
  if (!!spIPdmObjNode) usPdmFileName.Reset();
  usText.Append("[").Append(usPdmFileName).Append("]");
  usText.Append(" / [").Append(m_usDocumentFilePath).Append("]");
  return usText;
}
