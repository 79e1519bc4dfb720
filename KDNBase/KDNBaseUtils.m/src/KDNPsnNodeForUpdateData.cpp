// The data an update record gathers for the upload: retrieved CATIA data,
// links, catalog identifiers, dirty design tables and the update process
// check.

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATICatalogDescription.h"
#include "CATIProduct.h"
#include "CATMathTransformation.h"
#include "KDNCatalogUtil.h"
#include "KDNCatiaLinkInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDesignTable.h"
#include "KDNDesignTableUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNHashTableEmptier.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIPsnNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNPsnNodeForUpdatePlacements.h"
#include "KDNPsnTreeUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

HRESULT KDNPsnNodeForUpdate::RetrieveData()
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::RetrieveData");
  // Each collection starts from an empty record; placements of an earlier
  // collection go with it once no copy shares them any more.
  m_CatiaFileRetrievedInfoObj = KDNRetrievedCatiaInfo();
  m_spPlacements.reset();
  KDNRetrievedCatiaInfo& Info = m_CatiaFileRetrievedInfoObj;
  Info.m_usDocumentKey = m_usDocumentFileName;
  KDN_CHECK_HR(GetRelationsToBeCreated(&Info.m_RelationsToCreate), "GetRelationsToBeCreated");

  CATIProduct_var spIProduct;
  const HRESULT hrProduct = GetPsnNode(&spIProduct);
  KDNErrorUtil::ForgetError(hrProduct);
  Info.m_spIProductOnPsnNode = spIProduct;
  if (FAILED(hrProduct) || !spIProduct) {
    KDN_CHECK_HR(GetCorrespondingCatiaFilePdmNode(&Info.m_spIPdmNodeOnCatiaFile), "GetCorrespondingCatiaFilePdmNode");
    CATBoolean bIdentifiersExist = FALSE;
    KDN_CHECK_HR(
        GetCatalogIdentifiers(&bIdentifiersExist, &Info.m_CatalogPartIdentifiers, &Info.m_CatalogCadIdentifiers),
        "GetCatalogIdentifiers");
    KDN_RETURN_OK;
  }

  KDN_CHECK_HR(KDNPsnTreeUtil::CollectChangedCatiaProperties(
                   spIProduct, TRUE, &Info.m_ChangedCatiaProperties, &Info.m_bChangedCatiaPropertiesFlag,
                   KDNPdmSessionUtil::ResetCadPartNumberIfChanged(), TRUE, NULL),
               "KDNPsnTreeUtil::CollectChangedCatiaProperties");

  if (KDNPdmSessionUtil::UseMultishape()) {
    const KDNIPsnNode_var spIPsnNode(spIProduct);
    KDN_CHECK_VAR(spIPsnNode);
    if (spIPsnNode->IsMultishapeNode(CATUnicodeString())) {
      CATDocument* pDocument = NULL;
      const HRESULT hr = GetCatDocPtrInSession(&pDocument);
      KDNErrorUtil::ForgetError(hr);
      Info.m_pDocPtrInSession = SUCCEEDED(hr) ? pDocument : NULL;
      KDN_TRACE("m_CatiaFileRetrievedInfoObj.m_pDocPtrInSession:", static_cast<const void*>(Info.m_pDocPtrInSession));
    }
  }

  CATHashTabKDNHashTableNvSetValue TrafoHt(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare,
                                           KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  const HRESULT hrTrafo = KDNPsnTreeUtil::GetTrafoInfoOfPsnObject(
      spIProduct, &Info.m_TrafoChildren, &Info.m_Trafos, &Info.m_PartToPartRelInstanceInfos, &TrafoHt);
  // The placements are ours from here on, whatever happens next.
  if (Info.m_Trafos.Size() > 0) {
    m_spPlacements = std::make_shared<KDNPsnNodeForUpdatePlacements>();
    for (int i = 1; i <= Info.m_Trafos.Size(); i++) m_spPlacements->m_Trafos.push_back(Info.m_Trafos[i]);
  }
  // The table's values are deleted on every way out.
  const KDNHashTableEmptier Emptier(TrafoHt);
  KDN_CHECK_HR(hrTrafo, "KDNPsnTreeUtil::GetTrafoInfoOfPsnObject");

  const CATUnicodeString usSeparator1("@@@@@");
  const CATUnicodeString usSeparator2("@@@@");
  const CATUnicodeString usSeparator3("@@@");
  KDN_CHECK_HR(KDNStringUtil::ConvertHtToStringList(TrafoHt, usSeparator1, usSeparator2, usSeparator3,
                                                    &Info.m_PropertySetStrings),
               "KDNStringUtil::ConvertHtToString");

  const KDNIPsnNode_var spIPsnNode(Info.m_spIProductOnPsnNode);
  KDN_CHECK_VAR(spIPsnNode);
  KDN_CHECK_HR(spIPsnNode->SetRetrievedCatiaInfo(Info), "spIPsnNode->SetRetrievedCatiaInfo");
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeForUpdate::GetRelationsToBeCreated(KDNCatiaLinkInfo* pCatiaLinkInfo) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetRelationsToBeCreated");
  KDN_CHECK_ASSERT(pCatiaLinkInfo != NULL);
  CATDocument* pDocument = NULL;
  const CATIProduct_var spIProductOnReference(m_spIProductOnReference);
  if (!spIProductOnReference) {
    KDN_CHECK_HR(GetCatDocPtrInSession(&pDocument), "GetCatDocPtrInSession");
    KDN_CHECK_ASSERT(pDocument != NULL);
  } else {
    const HRESULT hr =
        KDNDocUtil::RvqGetDocForProduct(spIProductOnReference, spIProductOnReference->GetPartNumber(), &pDocument);
    if (FAILED(hr) || pDocument == NULL) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNPsnNodeForUpdate::GetRelationsToBeCreated -> could not retrieve document pointer of ",
                     KDNTraceUtil::GetNodeString(spIProductOnReference), " (PSN)");
      KDN_RETURN_FAIL;
    }
  }
  KDN_CHECK_HR(KDNDocUtil::GetCatiaLinks(pDocument, pCatiaLinkInfo, NULL, FALSE, FALSE), "KDNDocUtil::GetCatiaLinks");
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeForUpdate::GetCatalogIdentifiers(CATBoolean* pbIdentifiersExist,
                                                   CATListValCATUnicodeString* pPartIdentifiers,
                                                   CATListValCATUnicodeString* pCadIdentifiers) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetCatalogIdentifiers");
  if (!m_bCatalogIdentifiersRetrieved) {
    CATUnicodeString usMethod;
    if (KDNFileUtil::FileHasExtension(m_usDocumentFilePath, "catalog")) {
      const HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("CustomMethod_ProcessCatalogContent",
                                                                          &usMethod, FALSE);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        usMethod.Reset();
      }
    }
    if (usMethod.GetLengthInChar() > 0) {
      CATDocument* pCatalogDocument = NULL;
      KDN_CHECK_HR(CATDocumentServices::GetDocumentInSession(m_usDocumentFilePath, pCatalogDocument),
                   "CATDocumentServices::GetDocumentInSession");
      KDN_CHECK_ASSERT(pCatalogDocument != NULL);
      CATListValCATICatalogDescription_var Descriptions;
      KDN_CHECK_HR(KDNCatalogUtil::GetDescriptionsFromCatalogDocument(pCatalogDocument, &Descriptions),
                   "KDNCatalogUtil::GetDescriptionsFromCatalogDocument");
      CATListValCATUnicodeString PartIdentifiers, CadIdentifiers;
      KDN_CHECK_HR(KDNCatalogUtil::GetLinkedObjectIdentifiersFromCatalog(Descriptions, &PartIdentifiers, &CadIdentifiers),
                   "KDNCatalogUtil::GetLinkedObjectIdentifiersFromCatalog");
      m_CatalogPartIdentifiers = PartIdentifiers;
      m_CatalogCadIdentifiers = CadIdentifiers;
    }
    m_bCatalogIdentifiersRetrieved = TRUE;
  }
  if (pbIdentifiersExist)
    *pbIdentifiersExist = (m_CatalogPartIdentifiers.Size() > 0 || m_CatalogCadIdentifiers.Size() > 0) ? TRUE : FALSE;
  if (pPartIdentifiers) *pPartIdentifiers = m_CatalogPartIdentifiers;
  if (pCadIdentifiers) *pCadIdentifiers = m_CatalogCadIdentifiers;
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeForUpdate::GetDesignTableInformation(CATListValKDNDesignTable* pDirtyDesignTables,
                                                       CATListValCATBaseUnknown_var* pDirtyDesignTablesPdmObjNodes,
                                                       CATListValCATUnicodeString* pDirtyDesignTableFileNames,
                                                       CATListValCATUnicodeString* pDirtyDesignTablePdmFileObjInfos) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetDesignTableInformation");
  if (!m_bDesignTableInfoRetrieved) {
    CATListValKDNDesignTable DirtyDesignTables;
    CATListValCATBaseUnknown_var DirtyPdmObjNodes;
    CATListValCATUnicodeString FileNames, PdmFileObjInfos;
    const CATUnicodeString usCaller("KDNPsnNodeForUpdate::GetDesignTableInformation");
    const CATIProduct_var spIProductOnReference(m_spIProductOnReference);
    if (!spIProductOnReference) {
      CATDocument* pDocument = NULL;
      KDN_CHECK_HR(GetCatDocPtrInSession(&pDocument), "GetCatDocPtrInSession");
      KDNIPdmNode_var spIPdmNodeOnCatiaFile;
      const HRESULT hr = GetCorrespondingCatiaFilePdmNodeFromLink(&spIPdmNodeOnCatiaFile);
      if (FAILED(hr) || !spIPdmNodeOnCatiaFile) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE_LINE("KDNPsnNodeForUpdate::GetDesignTableInformation -> '", m_usDocumentFileName, "' / '",
                       m_usPdmFileObjInfo, "' : no corresponding CATIA file PDM node");
        KDN_RETURN_FAIL;
      }
      KDN_CHECK_HR(KDNDesignTableUtil::GetDesignTableInformation(pDocument, spIPdmNodeOnCatiaFile, &DirtyDesignTables,
                                                                  &DirtyPdmObjNodes, NULL, NULL, NULL, NULL, NULL,
                                                                  NULL, usCaller, FALSE, m_spIPdmUpdCtx),
                   "KDNDesignTableUtil::GetDesignTableInformation");
    } else {
      KDN_CHECK_HR(KDNDesignTableUtil::GetDesignTableInformation(spIProductOnReference, &DirtyDesignTables,
                                                                  &DirtyPdmObjNodes, NULL, NULL, NULL, NULL, NULL,
                                                                  NULL, usCaller, FALSE, m_spIPdmUpdCtx),
                   "KDNDesignTableUtil::GetDesignTableInformation");
    }
    for (int i = 1; i <= DirtyDesignTables.Size(); i++) {
      CATUnicodeString usFileName, usPdmFileObjInfo;
      KDN_CHECK_HR(DirtyDesignTables[i].GetFileName(&usFileName, TRUE), "DirtyDesignTables[i].GetFileName");
      KDN_CHECK_HR(DirtyDesignTables[i].GetPdmFileObjInfo(&usPdmFileObjInfo), "DirtyDesignTables[i].GetPdmFileObjInfo");
      FileNames.Append(usFileName);
      PdmFileObjInfos.Append(usPdmFileObjInfo);
    }
    if (DirtyPdmObjNodes.Size() != FileNames.Size()) {
      KDN_TRACE_LINE("KDNPsnNodeForUpdate::GetDesignTableInformation -> m_DirtyDesignTablesPdmObjNodes.Size() (",
                     DirtyPdmObjNodes.Size(), ") != m_DirtyDesignTableFileNames.Size() (", FileNames.Size(), ") !");
      KDNTraceUtil::PrintNodeStrings(DirtyPdmObjNodes, "m_DirtyDesignTablesPdmObjNodes", FALSE, FALSE, FALSE, FALSE,
                                     CATListValCATUnicodeString());
      KDNTraceUtil::PrintStringList(FileNames);
      KDNTraceUtil::PrintStringList(PdmFileObjInfos);
      KDN_CHECK_ASSERT(DirtyPdmObjNodes.Size() == FileNames.Size());
    }
    m_DirtyDesignTables = DirtyDesignTables;
    m_DirtyDesignTablesPdmObjNodes = DirtyPdmObjNodes;
    m_DirtyDesignTableFileNames = FileNames;
    m_DirtyDesignTablePdmFileObjInfos = PdmFileObjInfos;
    m_bDesignTableInfoRetrieved = TRUE;
  }
  if (pDirtyDesignTables) *pDirtyDesignTables = m_DirtyDesignTables;
  if (pDirtyDesignTablesPdmObjNodes) *pDirtyDesignTablesPdmObjNodes = m_DirtyDesignTablesPdmObjNodes;
  if (pDirtyDesignTableFileNames) *pDirtyDesignTableFileNames = m_DirtyDesignTableFileNames;
  if (pDirtyDesignTablePdmFileObjInfos) *pDirtyDesignTablePdmFileObjInfos = m_DirtyDesignTablePdmFileObjInfos;
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeForUpdate::ExportDataForPdmUpdateProcessCheck(CATHashTabKDNHashTableStringValue* pDataForCheckHt) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::ExportDataForPdmUpdateProcessCheck");
  KDN_CHECK_ASSERT(pDataForCheckHt != NULL);
  KDNHashTableUtil::RemoveAll(pDataForCheckHt, TRUE);
  CATIProduct_var spIProduct;
  const HRESULT hrProduct = GetPsnNode(&spIProduct);
  KDNErrorUtil::ForgetError(hrProduct);
  if (SUCCEEDED(hrProduct) && !!spIProduct) {
    KDN_CHECK_HR(KDNPsnTreeUtil::ExportDataForPdmUpdateProcessCheck(spIProduct, pDataForCheckHt, FALSE),
                 "KDNPsnTreeUtil::ExportDataForPdmUpdateProcessCheck");
  } else {
    CATDocument* pDocument = NULL;
    // A document not in the session exports nothing; its look-up leaves no
    // error behind.
    HRESULT hrDocument = E_FAIL;
    if (m_usDocumentFilePath.GetLengthInChar() > 0) {
      hrDocument = GetCatDocPtrInSession(&pDocument);
      KDNErrorUtil::ForgetError(hrDocument);
    }
    if (SUCCEEDED(hrDocument) && pDocument)
      KDN_CHECK_HR(KDNDocUtil::ExportDataForPdmUpdateProcessCheck(pDocument, pDataForCheckHt),
                   "KDNDocUtil::ExportDataForPdmUpdateProcessCheck");
  }
  KDNIPdmNode_var spIPdmNodeOnCatiaFile;
  const HRESULT hrFile = GetCorrespondingCatiaFilePdmNode(&spIPdmNodeOnCatiaFile);
  KDNErrorUtil::ForgetError(hrFile);
  if (SUCCEEDED(hrFile) && !!spIPdmNodeOnCatiaFile)
    KDN_CHECK_HR(KDNPdmGraphUtil::ExportDataForPdmUpdateProcessCheck(spIPdmNodeOnCatiaFile, pDataForCheckHt),
                 "KDNPdmGraphUtil::ExportDataForPdmUpdateProcessCheck");
  KDN_RETURN_OK;
}
