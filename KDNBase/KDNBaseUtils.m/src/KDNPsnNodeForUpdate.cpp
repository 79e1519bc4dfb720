#include "KDNPsnNodeForUpdate.h"

#include "CATDocument.h"
#include "CATError.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNPsnTreeUtilLocal.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNTraceUtil.h"

KDNPsnNodeForUpdate::KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var spIPdmUpdCtx) : KDNPsnNodeForUpdate(spIPdmUpdCtx, 0) {}

KDNPsnNodeForUpdate::KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var spIPdmUpdCtx, int iIndex)
    : m_spIPdmUpdCtx(spIPdmUpdCtx),
      m_Index(iIndex),
      m_bIsSavedInExMap(FALSE),
      m_bMultishapeSpecialPermissions(KDNPdmSessionUtil::MultishapeSpecialPermissions() ? TRUE : FALSE)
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
  if (m_usPdmFileObjInfo.GetLengthInChar() == 0) {
    KDN_TRACE_LINE("KDNPsnNodeForUpdate::GetCorrespondingCatiaFilePdmNodeFromLink -> ", "('", m_usDocumentFilePath,
                   "'/'", m_usDocumentFileName, "') m_usPdmFileObjInfo == NULL !");
    KDN_RETURN_FAIL;
  }
  unsigned char bLinkExists = FALSE, bNodeExists = FALSE;
  KDN_CHECK_HR(g_KDNLoadManager.CheckPdmObjNameToFileLink(m_spIPdmUpdCtx, m_usPdmFileObjInfo, &bLinkExists,
                                                          &bNodeExists, pspIPdmNode, LINK_INFO_DEFAULT),
               "g_KDNLoadManager.CheckPdmObjNameToFileLink");
  if (bNodeExists) KDN_RETURN_OK;
  KDN_RETURN_FAIL;
}

HRESULT KDNPsnNodeForUpdate::SetReferenceNode(const CATIProduct_var& spIProduct)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::SetReferenceNode");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(m_PsnInstanceNodes.Size() == 0);
  CATIProduct_var spIProductOnReference;
  // A plain failure says the reference is not loaded: the record then has
  // none. An error is handed on.
  const HRESULT hrReference =
      KDNPsnTreeUtil::GetReferencePsnNode(spIProduct, &spIProductOnReference, FALSE, FALSE, FALSE);
  if (KDNPsnTreeUtilIsError(hrReference)) KDN_CHECK_HR(hrReference, "KDNPsnTreeUtil::GetReferencePsnNode");
  m_spIProductOnReference = spIProductOnReference;
  if (!spIProductOnReference) KDN_RETURN_OK;

  const CATUnicodeString usPartNumber = spIProductOnReference->GetPartNumber();
  KDN_TRACE("part number '", usPartNumber, "'");
  CATDocument* pDocument = NULL;
  HRESULT hr = KDNDocUtil::RvqGetDocForProduct(spIProductOnReference, usPartNumber, &pDocument);
  if (FAILED(hr) || pDocument == NULL) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNPsnNodeForUpdate::SetReferenceNode -> KDNDocUtil::RvqGetDocForProduct not successful.");
    KDN_RETURN_OK;
  }
  const CATUnicodeString usPath = pDocument->StorageName();
  KDN_TRACE("document '", usPath, "'");
  hr = SetDocumentFilePath(usPath);
  if (FAILED(hr)) {
    // The record keeps its reference; the path is only traced.
    CATError* pError = CATError::CATGetLastError(hr);
    KDN_TRACE("SetDocumentFilePath failed: '", pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
    if (pError) pError->Release();
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeForUpdate::AddInstanceNode(const CATIProduct_var& spIProductOnInstance)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::AddInstanceNode");
  KDN_CHECK_VAR(spIProductOnInstance);
  if (SUCCEEDED(spIProductOnInstance->IsReference())) KDN_RETURN_FAIL;
  m_PsnInstanceNodes.Append(spIProductOnInstance);
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeForUpdate::GetReferenceNode(CATIProduct_var* pspIProductOnReference) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetReferenceNode");
  KDN_CHECK_ASSERT(pspIProductOnReference != NULL);
  *pspIProductOnReference = m_spIProductOnReference;
  if (!m_spIProductOnReference) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeForUpdate::SetDocumentFilePath(const CATUnicodeString& usDocumentFilePath)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::SetDocumentFilePath");
  KDN_CHECK_ASSERT(usDocumentFilePath.GetLengthInChar() > 0);
  KDN_TRACE_LINE("KDNPsnNodeForUpdate::SetDocumentFilePath -> '", m_usDocumentFilePath, "' -> '", usDocumentFilePath,
                 "'");
  m_usDocumentFilePath = usDocumentFilePath;
  // The name and its file-object information always follow the path: a
  // failure leaves them empty rather than those of the former path.
  m_usDocumentFileName = CATUnicodeString();
  m_usPdmFileObjInfo = CATUnicodeString();
  CATUnicodeString usFileName, usPdmFileObjInfo;
  KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usDocumentFilePath, &usFileName),
               "KDNFileUtil::GetFileNameFromPathString");
  m_usDocumentFileName = usFileName;
  KDN_CHECK_HR(KDNInfoUtil::GetPdmFileObjInfo(usFileName, &usPdmFileObjInfo), "KDNInfoUtil::GetPdmFileObjInfo");
  m_usPdmFileObjInfo = usPdmFileObjInfo;
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeForUpdate::GetInstanceNodeLists(CATListValCATBaseUnknown_var* pInstanceNodes,
                                                  CATListValCATBaseUnknown_var* pMultishapeInstanceNodes) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetInstanceNodeLists");
  if (pInstanceNodes) pInstanceNodes->RemoveAll();
  if (pMultishapeInstanceNodes) pMultishapeInstanceNodes->RemoveAll();
  for (int i = 1; i <= m_PsnInstanceNodes.Size(); i++) {
    const KDNIPsnNode_var spIPsnNode(m_PsnInstanceNodes[i]);
    KDN_CHECK_VAR(spIPsnNode);
    CATListValCATBaseUnknown_var* pTarget = spIPsnNode->IsMultishapeNode(CATUnicodeString()) ? pMultishapeInstanceNodes
                                                                                              : pInstanceNodes;
    if (pTarget) pTarget->Append(m_PsnInstanceNodes[i]);
  }
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeForUpdate::ContainsMultishapeInstanceNodes(
    CATBoolean* pbContainsMultishapeInstances, CATListValCATBaseUnknown_var* pMultishapeInstanceNodes) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::ContainsMultishapeInstanceNodes");
  KDN_CHECK_ASSERT(pbContainsMultishapeInstances != NULL);
  *pbContainsMultishapeInstances = FALSE;
  CATListValCATBaseUnknown_var LocalList;
  CATListValCATBaseUnknown_var* pList = pMultishapeInstanceNodes ? pMultishapeInstanceNodes : &LocalList;
  KDN_CHECK_HR(GetInstanceNodeLists(NULL, pList), "GetInstanceNodeLists");
  if (pList->Size() > 0) *pbContainsMultishapeInstances = TRUE;
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeForUpdate::GetCorrespondingCatiaFilePdmNode(KDNIPdmNode_var* pspIPdmNode,
                                                              CATBoolean* pbNoEditAllowed,
                                                              CATBoolean* pbContainsMultishapeInstances) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetCorrespondingCatiaFilePdmNode");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  // A record without a PDM file object (a new document): E_FAIL; an error
  // the lookup raised is passed on as it is.
  const HRESULT hrLookup = GetCorrespondingCatiaFilePdmNodeFromLink(pspIPdmNode);
  if (FAILED(hrLookup)) return hrLookup;
  if (pbNoEditAllowed) {
    unsigned char bIsEditAllowed = FALSE;
    KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsEditAllowed(*pspIPdmNode, &bIsEditAllowed, TRUE),
                 "KDNInfoUtil::PdmObjectIsEditAllowed");
    *pbNoEditAllowed = bIsEditAllowed ? FALSE : TRUE;
  }
  if (pbContainsMultishapeInstances) {
    *pbContainsMultishapeInstances = FALSE;
    if (m_bMultishapeSpecialPermissions)
      KDN_CHECK_HR(ContainsMultishapeInstanceNodes(pbContainsMultishapeInstances, NULL),
                   "ContainsMultishapeInstanceNodes");
  }
  KDN_RETURN_OK;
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

  // The file name the PDM file object records; "<NULL_var>" without one,
  // empty when the object records none (a trace text never fails).
  CATUnicodeString usPdmFileName("<NULL_var>");
  KDNIPdmObjNode_var spIPdmObjNode(spIPdmNodeOnCatiaFile);
  if (!!spIPdmObjNode) {
    usPdmFileName.Reset();
    const HRESULT hr = KDNFileUtil::GetFileName(spIPdmObjNode, &usPdmFileName);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      usPdmFileName.Reset();
    }
  }
  usText.Append("[").Append(usPdmFileName).Append("]");
  usText.Append(" / [").Append(m_usDocumentFilePath).Append("]");
  return usText;
}
