// Update utilities: new products, drawings, processes and catalogs made PDM
// items. Whatever the server created is recorded in the load registry before
// a later step can fail, so that the next update finds it instead of
// creating it again.

#include "CATDocument.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNBomType.h"
#include "KDNCatiaFileClass.h"
#include "KDNCatiaLinkInfo.h"
#include "KDNCatiaProperties.h"
#include "KDNCommUtil.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNDocUtil.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNISynchronizePartManager.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUpdateUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The string table of one create request, its values deleted on every way
// out.
struct KDNUpdUtilRequestAttrs {
  CATHashTabKDNHashTableStringValue Table{KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10};
  ~KDNUpdUtilRequestAttrs() { KDNHashTableUtil::RemoveAll(&Table, TRUE); }
  HRESULT Add(const CATUnicodeString& usName, const CATUnicodeString& usValue) {
    return KDNHashTableUtil::Insert(new KDNHashTableStringValue(usName, usValue), &Table, TRUE, FALSE);
  }
};

// What tells the three document kinds apart: the file class of their PDM
// class and the names their checks report.
struct KDNUpdUtilDocumentKind {
  KDNCatiaFileClass FileClass;
  const char* pcDocumentCheck;
  const char* pcNodeCheck;
};

KDNUpdUtilDocumentKind KDNUpdUtilKindOf(int iKind) {
  switch (iKind) {
    case KDN_CATIAFILECLASS_CATPROCESS:
      return {KDN_CATIAFILECLASS_CATPROCESS, "pCATProcessDoc != NULL", "spIPdmNodeOnNewCATProcessNode"};
    case KDN_CATIAFILECLASS_CATALOG:
      return {KDN_CATIAFILECLASS_CATALOG, "pCatalogDoc != NULL", "spIPdmNodeOnNewCatalogNode"};
    default:
      return {KDN_CATIAFILECLASS_CATDRAWING, "pDrwDoc != NULL", "spIPdmNodeOnNewCatDrwNode"};
  }
}

CATUnicodeString KDNUpdUtilKey(const CATBaseUnknown_var& spNode) {
  const KDNIPdmNode_var spIPdmNode(spNode);
  return !!spIPdmNode ? spIPdmNode->GetPdmKey() : CATUnicodeString("?");
}

}  // namespace

// ---- the create request and its answer ----

HRESULT KDNUpdateUtil::CreateItemAndReadAnswer(const KDNDialogObjContainer& DialogObjectContainer,
                                               const CATIProduct_var& spIProduct, const CATUnicodeString& usTemplate,
                                               CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs,
                                               CATListValCATBaseUnknown_var* pNewObjectNodes,
                                               unsigned char* pbCreateFailed) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::CreateItemAndReadAnswer");
  KDN_CHECK_ASSERT(pNewObjectNodes != NULL);
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServicesOnComm);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  const HRESULT hrCreate = spICommunicationServicesOnComm->CreateItem(
      DialogObjectContainer, &spIDOMDocumentOnResponse, spIProduct, usTemplate, pAdditionalRequestAttrs);
  if (FAILED(hrCreate)) {
    if (pbCreateFailed) *pbCreateFailed = TRUE;
    KDN_CHECK_HR(hrCreate, "spICommunicationServicesOnComm->CreateItem");
  }
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATListValCATBaseUnknown_var NewRelationNodes;
  KDN_CHECK_HR(spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentOnResponse, pNewObjectNodes, &NewRelationNodes, "function",
                                              FALSE, TRUE),
               "spIPdmNodeCont->UpdatePdmGraph");
  KDN_RETURN_OK;
}

HRESULT KDNUpdateUtil::GetSingleNewObject(const CATListValCATBaseUnknown_var& NewObjectNodes,
                                          const CATUnicodeString& usItemName, KDNIPdmNode_var* pspIPdmNodeOnNewObject,
                                          unsigned char* pbSeveral) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::GetSingleNewObject");
  KDN_CHECK_ASSERT(pspIPdmNodeOnNewObject != NULL);
  KDN_CHECK_ASSERT(pbSeveral != NULL);
  *pbSeveral = FALSE;
  if (NewObjectNodes.Size() == 0) {
    KDN_TRACE("the answer to the creation of '", usItemName, "' holds no object");
    CATError* pError = KDNMessageUtil::CreatedItemWithoutObject(usItemName);
    if (pError == NULL) KDN_CHECK_ASSERT(pError != NULL);
    KDN_RETURN_ERROR(pError);
  }
  KDNIPdmNode_var spIPdmNodeOnChosen;
  if (NewObjectNodes.Size() > 1) {
    // A server that made an item and further objects: the CATIA file object
    // among them is what the session must know.
    *pbSeveral = TRUE;
    for (int i = 1; i <= NewObjectNodes.Size() && !spIPdmNodeOnChosen; i++) {
      const KDNIPdmObjNode_var spIPdmObjNode(NewObjectNodes[i]);
      CATBoolean bIsCatiaFileNode = FALSE;
      const HRESULT hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode);
      KDNErrorUtil::ForgetError(hr);
      if (SUCCEEDED(hr) && bIsCatiaFileNode) spIPdmNodeOnChosen = NewObjectNodes[i];
    }
    KDN_TRACE("the answer to the creation of '", usItemName, "' holds ", NewObjectNodes.Size(), " objects");
  }
  if (!spIPdmNodeOnChosen) spIPdmNodeOnChosen = NewObjectNodes[1];
  *pspIPdmNodeOnNewObject = spIPdmNodeOnChosen;
  KDN_RETURN_OK;
}

HRESULT KDNUpdateUtil::SeveralObjectsError(const CATListValCATBaseUnknown_var& NewObjectNodes,
                                           const CATUnicodeString& usItemName,
                                           const KDNIPdmNode_var& spIPdmNodeKept) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::SeveralObjectsError");
  CATUnicodeString usKeys;
  for (int i = 1; i <= NewObjectNodes.Size(); i++) {
    if (i > 1) usKeys += ", ";
    usKeys += KDNUpdUtilKey(NewObjectNodes[i]);
  }
  CATError* pError = KDNMessageUtil::CreatedItemWithSeveralObjects(usItemName, NewObjectNodes.Size(), usKeys,
                                                                   KDNUpdUtilKey(spIPdmNodeKept));
  if (pError == NULL) KDN_CHECK_ASSERT(pError != NULL);
  KDN_RETURN_ERROR(pError);
}

// ---- a new product node ----

HRESULT KDNUpdateUtil::RegisterNewPsnNode(const CATIProduct_var& spIProductOnNewPsnNode,
                                          const CATListValCATUnicodeString& AttributeNamesFromDialog,
                                          const CATListPtrKDNAttributeValuesContainer& AttributeValuesFromDialog,
                                          KDNIPdmObjNode_var* pspIPdmObjNodeOnCatiaFileNode,
                                          unsigned char* pbCreateFailed, KDNIPdmUpdCtx_var spIPdmUpdCtx,
                                          KDNIPdmUpdCtx_var spIDestructingPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::RegisterNewPsnNode");
  KDN_CHECK_VAR(spIProductOnNewPsnNode);
  KDN_CHECK_ASSERT((AttributeNamesFromDialog.Size()) == (AttributeValuesFromDialog.Size()));
  if (pbCreateFailed) *pbCreateFailed = FALSE;
  KDNDialogObjContainer DialogObjectContainer;

  CATIProduct_var spIProductOnReference;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnNewPsnNode, &spIProductOnReference, TRUE, FALSE, FALSE),
               "KDNPsnTreeUtil::GetReferencePsnNode");
  KDN_CHECK_VAR(spIProductOnReference);
  // The default shape representation, when there is one, is brought in.
  HRESULT hr = spIProductOnNewPsnNode->IsAssociatedToShape("Default", MfDefault3DRep, TRUE);
  if (SUCCEEDED(hr)) {
    CATILinkableObject_var spILinkableObjectOnShapeRep;
    KDN_CHECK_HR(spIProductOnNewPsnNode->GetShapeRep(spILinkableObjectOnShapeRep, "Default", MfDefault3DRep, TRUE, TRUE),
                 "spIProductOnNewPsnNode->GetShapeRep");
  } else {
    KDNErrorUtil::ForgetError(hr);
  }

  CATUnicodeString usPdmClass, usCatiaFileName;
  KDNCatiaProperties CatiaProperties;
  unsigned char bIsRvqArchiveRoot = FALSE;
  KDN_CHECK_HR(GetPsnNodeInformation(spIProductOnNewPsnNode, &usPdmClass, &usCatiaFileName, &CatiaProperties,
                                     &bIsRvqArchiveRoot),
               "GetPsnNodeInformation");
  const KDNIPsnNode_var spIPsnNodeOnNewPsnNode(spIProductOnNewPsnNode);
  KDN_CHECK_VAR(spIPsnNodeOnNewPsnNode);
  CATDocument* pReferenceDocument = NULL;
  KDN_CHECK_HR(spIPsnNodeOnNewPsnNode->GetReferenceDocumentPtr(&pReferenceDocument, TRUE),
               "spIPsnNodeOnNewPsnNode->GetReferenceDocumentPtr");

  KDN_CHECK_HR(DialogObjectContainer.SetClass(usPdmClass), "DialogObjectContainer.SetClass");
  // The record reaches no reader while a product is given (the request
  // writes the product's own properties); it is kept for the container's
  // other readers.
  CATListValKDNCatiaProperties CatiaPropertiesList;
  CatiaPropertiesList.Append(CatiaProperties);
  KDN_CHECK_HR(DialogObjectContainer.SetCatiaPropertiesList(CatiaPropertiesList),
               "DialogObjectContainer.SetCatiaPropertiesList");
  KDN_CHECK_HR(DialogObjectContainer.SetAttributeNamesList(AttributeNamesFromDialog),
               "DialogObjectContainer.SetAttributeNamesList");
  KDN_CHECK_HR(DialogObjectContainer.SetAttributeValuesList(AttributeValuesFromDialog),
               "DialogObjectContainer.SetAttributeValuesList");

  const CATUnicodeString usItemName = spIProductOnReference->GetPartNumber();
  CATListValCATBaseUnknown_var NewObjectNodes;
  unsigned char bCreateFailed = FALSE;
  hr = CreateItemAndReadAnswer(DialogObjectContainer, spIProductOnNewPsnNode, CATUnicodeString(), NULL,
                               &NewObjectNodes, &bCreateFailed);
  if (FAILED(hr) && bCreateFailed) {
    // The server's own error is not handed on: the user is told that the
    // update could not be completed.
    KDNErrorUtil::ForgetError(hr);
    if (pbCreateFailed) *pbCreateFailed = TRUE;
    CATError* pError = KDNMessageUtil::UpdatePdmCouldNotBeCompletedError();
    if (pError == NULL) KDN_CHECK_ASSERT(pError != NULL);
    KDN_RETURN_ERROR(pError);
  }
  KDN_CHECK_HR(hr, "CreateItemAndReadAnswer");

  KDNIPdmNode_var spIPdmNodeOnCatiaFileNode;
  unsigned char bSeveral = FALSE;
  KDN_CHECK_HR(GetSingleNewObject(NewObjectNodes, usItemName, &spIPdmNodeOnCatiaFileNode, &bSeveral),
               "GetSingleNewObject");
  const KDNIPdmObjNode_var spIPdmObjNodeOnCatiaFileNode(spIPdmNodeOnCatiaFileNode);
  KDN_CHECK_VAR(spIPdmObjNodeOnCatiaFileNode);
  if (pspIPdmObjNodeOnCatiaFileNode) {
    *pspIPdmObjNodeOnCatiaFileNode = spIPdmObjNodeOnCatiaFileNode;
    KDN_CHECK_VAR(*pspIPdmObjNodeOnCatiaFileNode);
  }
  KDN_CHECK_VAR(spIPdmNodeOnCatiaFileNode);

  // The item exists on the server from here on: the registry learns it
  // first, under the part number the reference has now.
  CATUnicodeString usRegisteredPartNumber = spIProductOnReference->GetPartNumber();
  KDN_CHECK_HR(g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNodeOnCatiaFileNode, &spIProductOnReference,
                                                    usRegisteredPartNumber, KDNIPdmNode_var(), NULL),
               "g_KDNLoadManager.AddCatiaFilePdmItem");
  if (bSeveral) return SeveralObjectsError(NewObjectNodes, usItemName, spIPdmNodeOnCatiaFileNode);

  KDN_CHECK_HR(KDNPsnTreeUtil::SetPdmPropertiesToPsnNode(spIPdmNodeOnCatiaFileNode, &spIProductOnReference),
               "KDNPsnTreeUtil::SetPdmPropertiesToPsnNode");

  unsigned char bHasChanged = FALSE;
  CATUnicodeString usOrigPartNumber, usNewPartNumber;
  KDN_CHECK_HR(KDNInfoUtil::CatiaPartNumberHasChanged(spIPdmNodeOnCatiaFileNode, &bHasChanged, &usOrigPartNumber,
                                                      &usNewPartNumber),
               "KDNInfoUtil::CatiaPartNumberHasChanged");
  if (bHasChanged) {
    KDN_TRACE_LINE("bHasChanged:", static_cast<int>(bHasChanged), ", [", usOrigPartNumber, "] -> [", usNewPartNumber,
                   "]");
    if (usRegisteredPartNumber != usOrigPartNumber) KDN_TRACE_LINE("usPsnNodePartNumber != usOrigPartNumber !");
    const KDNIPsnNode_var spIPsnNodeOnReference(spIProductOnReference);
    KDN_CHECK_VAR(spIPsnNodeOnReference);
    hr = spIPsnNodeOnReference->SetCatiaPartNumber(usNewPartNumber, FALSE);
    KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnReference->SetCatiaPartNumber");
    KDNErrorUtil::ForgetError(hr);
  }
  // A part whose number changed is recorded under its new number; the number
  // it had is no longer linked to the object, so that another product of that
  // number is not taken for it.
  const CATUnicodeString usPartNumberNow = spIProductOnReference->GetPartNumber();
  if (usPartNumberNow != usRegisteredPartNumber) {
    KDN_CHECK_HR(g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNodeOnCatiaFileNode, &spIProductOnReference,
                                                      usPartNumberNow, KDNIPdmNode_var(), NULL),
                 "g_KDNLoadManager.AddCatiaFilePdmItem");
    KDN_CHECK_HR(g_KDNLoadManager.RemovePartNumberToFileLink(usRegisteredPartNumber, "KDNUpdateUtil::RegisterNewPsnNode",
                                                             FALSE, LINK_INFO_DEFAULT),
                 "g_KDNLoadManager.RemovePartNumberToFileLink");
  }
  // The item is registered: a design-table pass that fails only costs the
  // pass.
  KDN_TRACE_LINE("trying to synchronize design tables");
  hr = SynchronizeDesignTables(spIPdmUpdCtx, spIDestructingPdmUpdCtx);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("could not synchronize design tables");
  }
  KDN_RETURN_OK;
}

HRESULT KDNUpdateUtil::SynchronizeDesignTables(const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                               const KDNIPdmUpdCtx_var& spIDestructingPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::SynchronizeDesignTables");
  // A registration inside a transaction (the server asked for the file):
  // the run in progress synchronises the window's parts, design tables
  // included. A second pass started here would send its own requests for
  // those parts and leave its dialogs open after its handle is gone, so
  // that the parts could be created twice.
  if (KDNESynchronizePartManagerOnSyncPartMgr::IsAnyTransactionInProgress()) {
    KDN_TRACE("a synchronisation is in progress: the design tables go with it");
    KDN_RETURN_OK;
  }
  // A pass of its own over the current window, with no create-part at update
  // and outside any duplicate-structure action.
  KDNISynchronizePartManager_var spISynchronizePartManager;
  KDN_CHECK_HR(KDNUserInterfaceUtil::CreateSynchronizePartManager(spIPdmUpdCtx, spIDestructingPdmUpdCtx,
                                                                  &spISynchronizePartManager, CATIProduct_var(), TRUE,
                                                                  FALSE, FALSE),
               "KDNUserInterfaceUtil::CreateSynchronizePartManager");
  KDN_CHECK_VAR(spISynchronizePartManager);
  KDN_CHECK_HR(spISynchronizePartManager->StartProcessing(), "spISynchronizePartManager->StartProcessing");
  CATBoolean bAllTransactionsSuccessful = FALSE;
  KDN_CHECK_HR(spISynchronizePartManager->GetProcessingResult(&bAllTransactionsSuccessful),
               "spISynchronizePartManager->GetProcessingResult");
  KDN_CHECK_ASSERT(bAllTransactionsSuccessful);
  KDN_RETURN_OK;
}

HRESULT KDNUpdateUtil::GetPsnNodeInformation(const CATIProduct_var& spIProduct, CATUnicodeString* pusPdmClass,
                                             CATUnicodeString* pusCatiaFileName, KDNCatiaProperties* pCatiaProperties,
                                             unsigned char* pbIsRvqArchiveRoot) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::GetPsnNodeInformation");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pusPdmClass != NULL);
  KDN_CHECK_ASSERT(pusCatiaFileName != NULL);
  KDN_CHECK_ASSERT(pCatiaProperties != NULL);
  KDN_CHECK_ASSERT(pbIsRvqArchiveRoot != NULL);
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATUnicodeString usPdmNodeType;
  KDN_CHECK_HR(spIPsnNode->GetPdmNodeType(&usPdmNodeType, NULL, NULL, NULL, TRUE, KDN_CONTEXT_PROCESS_DEFAULT),
               "spIPsnNode->GetPdmNodeType");
  unsigned char bIsArchive = FALSE;
  KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_RVQARCHIVE, usPdmNodeType, &bIsArchive),
               "KDNPdmSessionUtil::IsCatiaFileClass");
  const CATUnicodeString usPartNumber = spIProduct->GetPartNumber();
  const CATUnicodeString usFileNameAttr = KDNPdmSessionUtil::GetFileNameAttr();
  const CATUnicodeString usPartNumberAttr = KDNPdmSessionUtil::GetCatiaPartNumberAttr();
  if (bIsArchive) {
    *pbIsRvqArchiveRoot = TRUE;
    *pusPdmClass = usPdmNodeType;
    *pusCatiaFileName = usPartNumber + ".RVQArchive";
    KDN_CHECK_HR(pCatiaProperties->AppendCatiaProperty(usPartNumberAttr, usPartNumber),
                 "pCatiaProperties->AppendCatiaProperty");
    KDN_CHECK_HR(pCatiaProperties->AppendCatiaProperty(usFileNameAttr, *pusCatiaFileName),
                 "pCatiaProperties->AppendCatiaProperty");
    KDN_CHECK_HR(pCatiaProperties->AppendCatiaProperty(KDNPdmSessionUtil::GetArchiveRootPartNumberAttr(), usPartNumber),
                 "pCatiaProperties->AppendCatiaProperty");
    KDN_CHECK_HR(pCatiaProperties->AppendCatiaProperty(KDNPdmSessionUtil::GetArchiveContentFileNameAttr(),
                                                       usPartNumber + ".xml"),
                 "pCatiaProperties->AppendCatiaProperty");
    KDN_RETURN_OK;
  }
  *pbIsRvqArchiveRoot = FALSE;
  CATUnicodeString usDocType;
  KDN_CHECK_HR(KDNFileUtil::GetReferenceFileName(spIProduct, pusCatiaFileName, &usDocType),
               "KDNFileUtil::GetReferenceFileName");
  KDNBomType BomType = static_cast<KDNBomType>(0);
  KDN_CHECK_HR(spIPsnNode->GetPdmBomInfo(&BomType, TRUE, static_cast<KDNContextProcess>(FALSE)),
               "spIPsnNode->GetPdmBomInfo");
  const unsigned char bBom = BomType == KDN_BOM_TYPE_BOM ? TRUE : FALSE;
  KDN_CHECK_HR(KDNPdmSessionUtil::CatDocTypeCatToPdm(usDocType, pusPdmClass, bBom),
               "KDNPdmSessionUtil::CatDocTypeCatToPdm");
  if (bBom) {
    CATUnicodeString usPsnNodeType;
    KDN_CHECK_HR(spIPsnNode->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL), "spIPsnNode->GetPsnNodeType");
    *pusCatiaFileName = usPartNumber + "." + usPsnNodeType;
  }
  KDN_CHECK_HR(pCatiaProperties->AppendCatiaProperty(usFileNameAttr, *pusCatiaFileName),
               "pCatiaProperties->AppendCatiaProperty");
  KDN_CHECK_HR(pCatiaProperties->AppendCatiaProperty(usPartNumberAttr, usPartNumber),
               "pCatiaProperties->AppendCatiaProperty");
  KDN_RETURN_OK;
}

// ---- new drawings, processes and catalogs ----

HRESULT KDNUpdateUtil::RegisterNewDocument(int iKind, KDNDialogObjContainer& DialogObjectContainer,
                                           CATDocument* pDocument, const CATUnicodeString& usCreatedFromId,
                                           unsigned char bIncludePart) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::RegisterNewDocument");
  const KDNUpdUtilDocumentKind Kind = KDNUpdUtilKindOf(iKind);
  const bool bDrawing = Kind.FileClass == KDN_CATIAFILECLASS_CATDRAWING;
  if (pDocument == NULL) return KDNErrorUtil::AssertionFailedReturn(Kind.pcDocumentCheck, __FILE__, __LINE__);

  CATUnicodeString usPdmClass;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetCatiaFileClassInfo(Kind.FileClass, &usPdmClass, NULL, NULL, KDN_BOM_TYPE_NONBOM),
               "KDNPdmSessionUtil::GetCatiaFileClassInfo");
  KDN_CHECK_HR(DialogObjectContainer.SetClass(usPdmClass), "DialogObjectContainer.SetClass");
  CATUnicodeString usFileName;
  KDN_CHECK_HR(KDNFileUtil::GetFileName(pDocument, &usFileName), "KDNFileUtil::GetFileName");
  KDNCatiaProperties CatiaProperties;
  KDN_CHECK_HR(CatiaProperties.AppendCatiaProperty(KDNPdmSessionUtil::GetFileNameAttr(), usFileName),
               "CatiaProperties.AppendCatiaProperty");
  CATListValKDNCatiaProperties CatiaPropertiesList;
  CatiaPropertiesList.Append(CatiaProperties);
  KDN_CHECK_HR(DialogObjectContainer.SetCatiaPropertiesList(CatiaPropertiesList),
               "DialogObjectContainer.SetCatiaPropertiesList");
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm), "KDNCommUtil::GetCommComponent");

  // A template applies to this one registration, whatever comes of it.
  CATUnicodeString usTemplateKey;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetCreateFromTemplate(&usTemplateKey), "KDNGlobVarsUtil::GetCreateFromTemplate");
  KDN_CHECK_HR(KDNGlobVarsUtil::ClearCreateFromTemplateInfo(), "KDNGlobVarsUtil::ClearCreateFromTemplateInfo");

  KDNUpdUtilRequestAttrs RequestAttrs;
  if (usCreatedFromId.GetLengthInChar() > 0)
    KDN_CHECK_HR(RequestAttrs.Add("createdFromId", usCreatedFromId), "KDNHashTableUtil::Insert");
  if (bDrawing) {
    if (bIncludePart) KDN_CHECK_HR(RequestAttrs.Add("includePart", "true"), "KDNHashTableUtil::Insert");
    KDNCatiaLinkInfo CatiaLinkInfo;
    CATListValCATBaseUnknown_var LinkedPsnNodes;
    KDN_CHECK_HR(KDNDocUtil::GetCatiaLinks(pDocument, &CatiaLinkInfo, &LinkedPsnNodes, TRUE, FALSE),
                 "KDNDocUtil::GetCatiaLinks");
    KDN_TRACE_LINE(usFileName, " CatiaLinkInfo:", CatiaLinkInfo.ToString());
    for (int i = 1; i <= LinkedPsnNodes.Size(); i++)
      KDN_TRACE_LINE(usFileName, " linked: ", KDNTraceUtil::GetNodeString(LinkedPsnNodes[i], FALSE, FALSE, FALSE, FALSE));
    const CATUnicodeString usPdmFileKeys = CatiaLinkInfo.GetPdmFileKeys();
    if (usPdmFileKeys.GetLengthInChar() > 0)
      KDN_CHECK_HR(RequestAttrs.Add("orig3DGeoIds", usPdmFileKeys), "KDNHashTableUtil::Insert");
  }

  CATListValCATBaseUnknown_var NewObjectNodes;
  KDN_CHECK_HR(CreateItemAndReadAnswer(DialogObjectContainer, CATIProduct_var(), usTemplateKey, &RequestAttrs.Table,
                                       &NewObjectNodes, NULL),
               "spICommunicationServicesOnComm->CreateItem");
  // Nothing created: the user is told which kind of item could not be made.
  if (NewObjectNodes.Size() == 0) {
    KDN_TRACE("the answer to the creation of '", usFileName, "' holds no object");
    CATError* pError = KDNMessageUtil::CouldNotCreatePdmObject(usPdmClass);
    if (pError == NULL) KDN_CHECK_ASSERT(pError != NULL);
    KDN_RETURN_ERROR(pError);
  }
  KDNIPdmNode_var spIPdmNodeOnNewNode;
  unsigned char bSeveral = FALSE;
  KDN_CHECK_HR(GetSingleNewObject(NewObjectNodes, usFileName, &spIPdmNodeOnNewNode, &bSeveral), "GetSingleNewObject");
  if (!spIPdmNodeOnNewNode) return KDNErrorUtil::NoInterfaceReturn(Kind.pcNodeCheck, __FILE__, __LINE__);
  if (bSeveral) {
    // Recorded all the same, so that the next update does not create it
    // again; the rest of the post-processing waits for the user.
    KDN_CHECK_HR(g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNodeOnNewNode, NULL, CATUnicodeString(), KDNIPdmNode_var(),
                                                      NULL),
                 "g_KDNLoadManager.AddCatiaFilePdmItem");
    return SeveralObjectsError(NewObjectNodes, usFileName, spIPdmNodeOnNewNode);
  }
  KDN_CHECK_HR(ProcessNewlyCreatedDocument(iKind, spIPdmNodeOnNewNode, pDocument), "ProcessNewlyCreatedDocument");
  // A catalog registered here is new in this update.
  if (Kind.FileClass == KDN_CATIAFILECLASS_CATALOG)
    KDN_CHECK_HR(g_KDNLoadManager.SetNewInUpdate(spIPdmNodeOnNewNode, TRUE), "g_KDNLoadManager.SetNewInUpdate");
  KDN_RETURN_OK;
}

HRESULT KDNUpdateUtil::ProcessNewlyCreatedDocument(int iKind, const KDNIPdmNode_var& spIPdmNodeOnNewNode,
                                                   CATDocument* pDocument) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::ProcessNewlyCreatedDocument");
  const KDNUpdUtilDocumentKind Kind = KDNUpdUtilKindOf(iKind);
  if (!spIPdmNodeOnNewNode) return KDNErrorUtil::NoInterfaceReturn(Kind.pcNodeCheck, __FILE__, __LINE__);
  if (pDocument == NULL) return KDNErrorUtil::AssertionFailedReturn(Kind.pcDocumentCheck, __FILE__, __LINE__);
  // The registry first: what follows may fail, the item stays known.
  KDN_CHECK_HR(g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNodeOnNewNode, NULL, CATUnicodeString(), KDNIPdmNode_var(),
                                                    NULL),
               "g_KDNLoadManager.AddCatiaFilePdmItem");
  KDN_CHECK_HR(KDNFileUtil::RenameDrwDocInSessionIfNecessary(spIPdmNodeOnNewNode, pDocument),
               "KDNFileUtil::RenameDrwDocInSessionIfNecessary");
  if (Kind.FileClass == KDN_CATIAFILECLASS_CATDRAWING)
    KDN_CHECK_HR(UpdateRelatedDesignTables(pDocument, spIPdmNodeOnNewNode), "KDNUpdateUtil::UpdateRelatedDesignTables");
  KDN_RETURN_OK;
}

HRESULT KDNUpdateUtil::RegisterNewCatDrawing(KDNDialogObjContainer& DialogObjectContainer, CATDocument* pDrwDoc,
                                             const CATUnicodeString& usCreatedFromId, unsigned char bIncludePart) {
  return RegisterNewDocument(KDN_CATIAFILECLASS_CATDRAWING, DialogObjectContainer, pDrwDoc, usCreatedFromId,
                             bIncludePart);
}

HRESULT KDNUpdateUtil::RegisterNewCATProcess(KDNDialogObjContainer& DialogObjectContainer, CATDocument* pCATProcessDoc,
                                             const CATUnicodeString& usCreatedFromId, unsigned char bFlag) {
  return RegisterNewDocument(KDN_CATIAFILECLASS_CATPROCESS, DialogObjectContainer, pCATProcessDoc, usCreatedFromId,
                             bFlag);
}

HRESULT KDNUpdateUtil::RegisterNewCatalog(KDNDialogObjContainer& DialogObjectContainer, CATDocument* pCatalogDoc,
                                          const CATUnicodeString& usCreatedFromId, unsigned char bFlag) {
  return RegisterNewDocument(KDN_CATIAFILECLASS_CATALOG, DialogObjectContainer, pCatalogDoc, usCreatedFromId, bFlag);
}

HRESULT KDNUpdateUtil::RegisterNewDocumentFromLists(int iKind, const CATListValCATUnicodeString& AttributeNames,
                                                    const CATListPtrKDNAttributeValuesContainer& AttributeValues,
                                                    CATDocument* pDocument, const CATUnicodeString& usCreatedFromId,
                                                    unsigned char bFlag) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::RegisterNewDocumentFromLists");
  const KDNUpdUtilDocumentKind Kind = KDNUpdUtilKindOf(iKind);
  if (pDocument == NULL) return KDNErrorUtil::AssertionFailedReturn(Kind.pcDocumentCheck, __FILE__, __LINE__);
  KDNDialogObjContainer DialogObjectContainer;
  KDN_CHECK_HR(DialogObjectContainer.SetAttributeNamesList(AttributeNames), "DialogObjectContainer.SetAttributeNamesList");
  KDN_CHECK_HR(DialogObjectContainer.SetAttributeValuesList(AttributeValues),
               "DialogObjectContainer.SetAttributeValuesList");
  const char* pcCore = "DialogObjectContainer.RegisterNewCatDrawing";
  if (Kind.FileClass == KDN_CATIAFILECLASS_CATPROCESS) pcCore = "DialogObjectContainer.RegisterNewCATProcess";
  if (Kind.FileClass == KDN_CATIAFILECLASS_CATALOG) pcCore = "DialogObjectContainer.RegisterNewCatalog";
  KDN_CHECK_HR(RegisterNewDocument(iKind, DialogObjectContainer, pDocument, usCreatedFromId, bFlag), pcCore);
  KDN_RETURN_OK;
}

HRESULT KDNUpdateUtil::RegisterNewCatDrawing(const CATListValCATUnicodeString& AttributeNames,
                                             const CATListPtrKDNAttributeValuesContainer& AttributeValues,
                                             CATDocument* pDrwDoc, const CATUnicodeString& usCreatedFromId,
                                             unsigned char bIncludePart) {
  return RegisterNewDocumentFromLists(KDN_CATIAFILECLASS_CATDRAWING, AttributeNames, AttributeValues, pDrwDoc,
                                      usCreatedFromId, bIncludePart);
}

HRESULT KDNUpdateUtil::RegisterNewCATProcess(const CATListValCATUnicodeString& AttributeNames,
                                             const CATListPtrKDNAttributeValuesContainer& AttributeValues,
                                             CATDocument* pCATProcessDoc, const CATUnicodeString& usCreatedFromId,
                                             unsigned char bFlag) {
  return RegisterNewDocumentFromLists(KDN_CATIAFILECLASS_CATPROCESS, AttributeNames, AttributeValues, pCATProcessDoc,
                                      usCreatedFromId, bFlag);
}

HRESULT KDNUpdateUtil::RegisterNewCatalog(const CATListValCATUnicodeString& AttributeNames,
                                          const CATListPtrKDNAttributeValuesContainer& AttributeValues,
                                          CATDocument* pCatalogDoc, const CATUnicodeString& usCreatedFromId,
                                          unsigned char bFlag) {
  return RegisterNewDocumentFromLists(KDN_CATIAFILECLASS_CATALOG, AttributeNames, AttributeValues, pCatalogDoc,
                                      usCreatedFromId, bFlag);
}

HRESULT KDNUpdateUtil::RegisterNewCatDrawing(const CATUnicodeString& usDialogString, CATDocument* pDrwDoc,
                                             const CATUnicodeString& usCreatedFromId, unsigned char bIncludePart) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::RegisterNewCatDrawing");
  KDN_CHECK_ASSERT(pDrwDoc != NULL);
  KDNDialogObjContainer DialogObjectContainer;
  DialogObjectContainer.SetDialogString(usDialogString);
  KDN_CHECK_HR(RegisterNewCatDrawing(DialogObjectContainer, pDrwDoc, usCreatedFromId, bIncludePart),
               "DialogObjectContainer.RegisterNewCatDrawing");
  KDN_RETURN_OK;
}

HRESULT KDNUpdateUtil::ProcessNewlyCreatedCatDrawing(const KDNIPdmNode_var& spIPdmNodeOnNewCatDrwNode,
                                                     CATDocument* pDrwDoc) {
  return ProcessNewlyCreatedDocument(KDN_CATIAFILECLASS_CATDRAWING, spIPdmNodeOnNewCatDrwNode, pDrwDoc);
}

HRESULT KDNUpdateUtil::ProcessNewlyCreatedCATProcess(const KDNIPdmNode_var& spIPdmNodeOnNewCATProcessNode,
                                                     CATDocument* pCATProcessDoc) {
  return ProcessNewlyCreatedDocument(KDN_CATIAFILECLASS_CATPROCESS, spIPdmNodeOnNewCATProcessNode, pCATProcessDoc);
}

HRESULT KDNUpdateUtil::ProcessNewlyCreatedCatalog(const KDNIPdmNode_var& spIPdmNodeOnNewCatalogNode,
                                                  CATDocument* pCatalogDoc) {
  return ProcessNewlyCreatedDocument(KDN_CATIAFILECLASS_CATALOG, spIPdmNodeOnNewCatalogNode, pCatalogDoc);
}
