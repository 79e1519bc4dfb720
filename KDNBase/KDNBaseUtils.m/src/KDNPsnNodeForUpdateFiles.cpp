// The files an update of a record touches, its CGR children with PDM objects
// and the PDM objects of a drawing known to the load registry.

#include "CATDocument.h"
#include "CATIDocId.h"
#include "CATIProduct.h"
#include "KDNBomType.h"
#include "KDNCatiaFileClass.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDesignTable.h"
#include "KDNDesignTableUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNTraceUtil.h"

HRESULT KDNPsnNodeForUpdate::GetAffectedCatiaFileInfo(CATListValCATUnicodeString* pCatiaFileInfoStrings,
                                                      unsigned char bOnlyNewDesignTables) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetAffectedCatiaFileInfo");
  KDN_CHECK_ASSERT(pCatiaFileInfoStrings != NULL);
  pCatiaFileInfoStrings->RemoveAll();
  const CATIProduct_var spIProductOnReference(m_spIProductOnReference);
  if (!spIProductOnReference) {
    if (bOnlyNewDesignTables) KDN_RETURN_OK;
    CATUnicodeString usName, usExtension, usPdmClass;
    KDN_CHECK_HR(KDNFileUtil::GetFileNameWithoutExtension(m_usDocumentFileName, &usName),
                 "KDNFileUtil::GetFileNameWithoutExtension");
    KDN_CHECK_HR(KDNFileUtil::GetFileExtensionFromFileName(m_usDocumentFileName, &usExtension),
                 "KDNFileUtil::GetFileExtensionFromFileName");
    KDN_CHECK_HR(KDNPdmSessionUtil::CatDocTypeCatToPdm(usExtension, &usPdmClass, FALSE),
                 "KDNPdmSessionUtil::CatDocTypeCatToPdm");
    pCatiaFileInfoStrings->Append(usName + " (" + usPdmClass + ")");
    KDN_RETURN_OK;
  }

  const CATUnicodeString usReferencePartNumber = spIProductOnReference->GetPartNumber();
  CATUnicodeString usLine;
  if (m_PsnInstanceNodes.Size() == 0 && !bOnlyNewDesignTables) {
    KDN_CHECK_HR(GetFileUpdateInfoString(spIProductOnReference, &usLine), "GetFileUpdateInfoString");
    pCatiaFileInfoStrings->Append(usLine);
  }
  CATBoolean bReferenceLine = FALSE;
  for (int i = 1; i <= m_PsnInstanceNodes.Size(); i++) {
    const CATIProduct_var spIProductOnInstance(m_PsnInstanceNodes[i]);
    KDN_CHECK_VAR(spIProductOnInstance);
    const CATUnicodeString usPartNumber = spIProductOnInstance->GetPartNumber();
    if (usPartNumber.GetLengthInChar() > 0 && !(usPartNumber == usReferencePartNumber)) {
      if (bOnlyNewDesignTables) continue;
      KDN_CHECK_HR(GetFileUpdateInfoString(spIProductOnInstance, &usLine), "GetFileUpdateInfoString");
      pCatiaFileInfoStrings->Append(usLine);
    } else {
      bReferenceLine = TRUE;
    }
  }
  if (bReferenceLine && !bOnlyNewDesignTables) {
    KDN_CHECK_HR(GetFileUpdateInfoString(spIProductOnReference, &usLine), "GetFileUpdateInfoString");
    pCatiaFileInfoStrings->Append(usLine);
  }

  CATListValKDNDesignTable NewDesignTables;
  KDN_CHECK_HR(KDNDesignTableUtil::GetDesignTableInformation(spIProductOnReference, NULL, NULL, &NewDesignTables,
                                                              NULL, NULL, NULL, NULL, NULL, CATUnicodeString(),
                                                              FALSE, KDNIPdmUpdCtx_var()),
               "KDNDesignTableUtil::GetDesignTableInformation");
  for (int i = 1; i <= NewDesignTables.Size(); i++) {
    CATUnicodeString usName, usPdmClass;
    KDN_CHECK_HR(NewDesignTables[i].GetFileName(&usName, FALSE), "NewDesignTables[i].GetFileName");
    unsigned char bMoreThanOne = FALSE;
    KDN_CHECK_HR(KDNPdmSessionUtil::GetCatiaFileClassInfo(KDN_CATIAFILECLASS_DESIGNTABLE, &usPdmClass, &bMoreThanOne,
                                                          NULL, KDN_BOM_TYPE_NONBOM),
                 "KDNPdmSessionUtil::GetCatiaFileClassInfo");
    pCatiaFileInfoStrings->Append(usName + " (" + usPdmClass + ")");
  }
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeForUpdate::GetFileUpdateInfoString(const CATIProduct_var& spIProduct,
                                                     CATUnicodeString* pusFileUpdateInfoString) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetFileUpdateInfoString");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pusFileUpdateInfoString != NULL);
  const KDNILinkToKdn_var spILinkToKdn(spIProduct);
  KDN_CHECK_VAR(spILinkToKdn);
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(spILinkToKdn->GetCatiaPartNumberForLink(&usPartNumber, FALSE, NULL),
               "spILinkToKdn->GetCatiaPartNumberForLink");
  CATDocument* pDocument = NULL;
  KDN_CHECK_HR(KDNDocUtil::RvqGetDocForProduct(spIProduct, spIProduct->GetPartNumber(), &pDocument),
               "KDNDocUtil::RvqGetDocForProduct");
  KDN_CHECK_ASSERT(pDocument != NULL);
  CATIDocId* pDocId = NULL;
  KDN_CHECK_HR(pDocument->GetDocId(&pDocId), "pDocument->GetDocId");
  KDN_CHECK_ASSERT(pDocId != NULL);
  CATUnicodeString usType;
  const HRESULT hrType = pDocId->GetType(usType);
  pDocId->Release();
  KDN_CHECK_HR(hrType, "pDocId->GetType");
  CATUnicodeString usPdmClass;
  KDN_CHECK_HR(KDNPdmSessionUtil::CatDocTypeCatToPdm(usType, &usPdmClass, FALSE),
               "KDNPdmSessionUtil::CatDocTypeCatToPdm");
  *pusFileUpdateInfoString = usPartNumber + " (" + usPdmClass + ")";
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeForUpdate::GetCgrChildNodeInformation(CATListValCATBaseUnknown_var* pDirtyChildCgrPsnNodes,
                                                        CATListValCATBaseUnknown_var* pDirtyChildCgrPdmObjNodes,
                                                        CATListValCATUnicodeString* pDirtyChildCgrNodePartNumbers) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetCgrChildNodeInformation");
  if (!m_spIProductOnReference) KDN_RETURN_OK;
  const KDNIPsnNode_var spIPsnNodeOnReference(m_spIProductOnReference);
  KDN_CHECK_VAR(spIPsnNodeOnReference);
  CATListValCATBaseUnknown_var Children;
  KDN_CHECK_HR(spIPsnNodeOnReference->GetDirectChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                                        KDN_CONTEXT_PROCESS_DEFAULT),
               "spIPsnNodeOnReference->GetDirectChildren");
  CATListValCATBaseUnknown_var DirtyChildCgrPsnNodes, DirtyChildCgrPdmObjNodes;
  CATListValCATUnicodeString DirtyChildCgrNodePartNumbers;
  for (int i = 1; i <= Children.Size(); i++) {
    const KDNIPsnNode_var spIPsnNodeOnChild(Children[i]);
    KDN_CHECK_VAR(spIPsnNodeOnChild);
    CATUnicodeString usType;
    KDN_CHECK_HR(spIPsnNodeOnChild->GetPsnNodeType(&usType, NULL, NULL, NULL), "spIPsnNodeOnChild->GetPsnNodeType");
    if (!(usType == usCGR)) continue;
    KDN_TRACE("KDNPsnNodeForUpdate::GetCgrChildNodeInformation -> CGR node '", KDNTraceUtil::GetNodeString(Children[i]),
              "' on position ", i, ".");
    const KDNILinkToKdn_var spILinkToKdnOnChild(Children[i]);
    KDN_CHECK_VAR(spILinkToKdnOnChild);
    CATBoolean bExists = FALSE;
    KDNIPdmNode_var spIPdmNodeOnFile;
    KDN_CHECK_HR(spILinkToKdnOnChild->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnFile, 0),
                 "spILinkToKdnOnChild->CatiaFilePdmNodeExists");
    if (!bExists || !spIPdmNodeOnFile) {
      KDN_TRACE("KDNPsnNodeForUpdate::GetCgrChildNodeInformation -> '", KDNTraceUtil::GetNodeString(Children[i]),
                "' has no corresponding PDM node -> ERROR !");
      continue;
    }
    CATUnicodeString usPartNumber;
    KDN_CHECK_HR(spILinkToKdnOnChild->GetCatiaPartNumberForLink(&usPartNumber, FALSE, NULL),
                 "spILinkToKdnOnChild->GetCatiaPartNumberForLink");
    if (DirtyChildCgrNodePartNumbers.Locate(usPartNumber) > 0) continue;
    DirtyChildCgrPsnNodes.Append(spILinkToKdnOnChild);
    DirtyChildCgrPdmObjNodes.Append(spIPdmNodeOnFile);
    DirtyChildCgrNodePartNumbers.Append(usPartNumber);
  }
  KDN_CHECK_ASSERT(DirtyChildCgrPsnNodes.Size() == DirtyChildCgrPdmObjNodes.Size());
  KDN_CHECK_ASSERT(DirtyChildCgrPdmObjNodes.Size() == DirtyChildCgrNodePartNumbers.Size());
  if (pDirtyChildCgrPsnNodes) *pDirtyChildCgrPsnNodes = DirtyChildCgrPsnNodes;
  if (pDirtyChildCgrPdmObjNodes) *pDirtyChildCgrPdmObjNodes = DirtyChildCgrPdmObjNodes;
  if (pDirtyChildCgrNodePartNumbers) *pDirtyChildCgrNodePartNumbers = DirtyChildCgrNodePartNumbers;
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeForUpdate::PdmNodesForDrawingExist(unsigned char* pbExist,
                                                     KDNIPdmObjNode_var* pspIPdmObjNodeOnPart,
                                                     KDNIPdmObjNode_var* pspIPdmObjNodeOnFile) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::PdmNodesForDrawingExist");
  KDN_CHECK_ASSERT(pbExist != NULL);
  KDN_TRACE("usFileNameWithSuffix:'", m_usDocumentFileName, "'");
  CATUnicodeString usPdmFileObjInfo;
  KDN_CHECK_HR(KDNInfoUtil::GetPdmFileObjInfo(m_usDocumentFileName, &usPdmFileObjInfo), "KDNInfoUtil::GetPdmFileObjInfo");
  KDN_TRACE("usPdmFileObjInfo:'", usPdmFileObjInfo, "'");
  if (pspIPdmObjNodeOnPart) {
    KDNIPdmNode_var spIPdmNodeOnPart;
    const HRESULT hr = g_KDNLoadManager.GetPdmPartForPdmObjName(m_spIPdmUpdCtx, usPdmFileObjInfo, &spIPdmNodeOnPart,
                                                                FALSE);
    if (FAILED(hr) || !spIPdmNodeOnPart) {
      KDNErrorUtil::ForgetError(hr);
      *pbExist = FALSE;
    } else {
      KDN_TRACE("spIPdmNodeOnPart:'", KDNTraceUtil::GetNodeString(spIPdmNodeOnPart), "'");
      *pspIPdmObjNodeOnPart = spIPdmNodeOnPart;
      KDN_CHECK_VAR(*pspIPdmObjNodeOnPart);
      *pbExist = TRUE;
    }
  }
  if (pspIPdmObjNodeOnFile) {
    KDNIPdmNode_var spIPdmNodeOnCatiaFile;
    const HRESULT hr = g_KDNLoadManager.GetPdmFileForPdmObjName(m_spIPdmUpdCtx, usPdmFileObjInfo,
                                                                &spIPdmNodeOnCatiaFile, FALSE, LINK_INFO_DEFAULT);
    if (FAILED(hr) || !spIPdmNodeOnCatiaFile) {
      KDNErrorUtil::ForgetError(hr);
      *pbExist = FALSE;
    } else {
      KDN_TRACE("spIPdmNodeOnCatiaFile:'", KDNTraceUtil::GetNodeString(spIPdmNodeOnCatiaFile), "'");
      *pspIPdmObjNodeOnFile = spIPdmNodeOnCatiaFile;
      KDN_CHECK_VAR(*pspIPdmObjNodeOnFile);
      *pbExist = TRUE;
    }
  }
  KDN_RETURN_OK;
}
