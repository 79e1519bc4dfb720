// The request of a file-data update: what the update changed on the CATIA
// side (the file objects of the saved documents with the targets of their
// links, the product-structure content, changed drawing parameters, files to
// delete on the server, further part objects) in one "updatePdmFileData"
// request, started when it has something to send.

#include "CATIProduct.h"
#include "CATListValKDNCatiaLinkInfo.h"
#include "KDNCatiaFileClass.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNComm.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The update context of the caller (null when none is given).
KDNIPdmUpdCtx_var FileDataRequestContext(KDNIPdmUpdCtx_var* pspIPdmUpdCtx) {
  return pspIPdmUpdCtx ? *pspIPdmUpdCtx : KDNIPdmUpdCtx_var();
}

// The duplicate-supersede mark of the update context as it stood before the
// request was written. A writer that puts the mark into the request takes it
// from the context; a request that is then not sent gives it back, one that
// is sent leaves it taken.
class FileDataSupersedeMark {
 public:
  // Notes the context's duplicate sources while duplicate supersede is on
  // and the context has the mark; a context that cannot tell is traced and
  // left alone.
  void Note(const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UpdatePdmFileDataInternal");
    if (!spIPdmUpdCtx || !KDNPdmSessionUtil::EnableDuplicateSupersede()) return;
    CATBoolean bDuplicateDelete = FALSE, bDuplicateSupersede = FALSE;
    const HRESULT hr = spIPdmUpdCtx->GetPdmNodesForDuplicate(&m_spSourcePart, &m_spSourceFile, NULL,
                                                             &bDuplicateDelete, &bDuplicateSupersede);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->GetPdmNodesForDuplicate");
      return;
    }
    if (!bDuplicateSupersede) return;
    m_spIPdmUpdCtx = spIPdmUpdCtx;
    m_bDuplicateDelete = bDuplicateDelete;
  }
  // The request was sent: a mark that went with it stays taken.
  void Sent(bool bUpdCtxWritten) {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UpdatePdmFileDataInternal");
    if (!m_spIPdmUpdCtx) return;
    if (bUpdCtxWritten) {
      CATBoolean bDuplicateSupersede = FALSE;
      const HRESULT hr = m_spIPdmUpdCtx->GetPdmNodesForDuplicate(NULL, NULL, NULL, NULL, &bDuplicateSupersede);
      KDN_CHECK_HR_TRACE(hr, "m_spIPdmUpdCtx->GetPdmNodesForDuplicate");
      if (SUCCEEDED(hr) && bDuplicateSupersede) {
        const HRESULT hrCleared = m_spIPdmUpdCtx->ClearDuplicateInformation();
        KDN_CHECK_HR_TRACE(hrCleared, "m_spIPdmUpdCtx->ClearDuplicateInformation");
      }
    }
    m_spIPdmUpdCtx = NULL_var;
  }
  // The request was not sent: a mark a writer took comes back.
  ~FileDataSupersedeMark() {
    try {
      GiveBack();
    } catch (...) {
      // Nothing leaves a destructor; the mark stays as the writer left it.
    }
  }

 private:
  void GiveBack() {
    if (!m_spIPdmUpdCtx) return;
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UpdatePdmFileDataInternal");
    CATBoolean bDuplicateSupersede = TRUE;
    HRESULT hr = m_spIPdmUpdCtx->GetPdmNodesForDuplicate(NULL, NULL, NULL, NULL, &bDuplicateSupersede);
    KDN_CHECK_HR_TRACE(hr, "m_spIPdmUpdCtx->GetPdmNodesForDuplicate");
    if (FAILED(hr) || bDuplicateSupersede) return;
    KDN_TRACE("request not sent: the duplicate-supersede mark goes back to the update context");
    hr = m_spIPdmUpdCtx->SetSourcePdmNodesForDuplicate(m_spSourcePart, m_spSourceFile, m_bDuplicateDelete, TRUE);
    KDN_CHECK_HR_TRACE(hr, "m_spIPdmUpdCtx->SetSourcePdmNodesForDuplicate");
  }

  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;  // null: nothing to give back
  CATBaseUnknown_var m_spSourcePart;
  CATBaseUnknown_var m_spSourceFile;
  CATBoolean m_bDuplicateDelete = FALSE;
};

// The link targets of a link record as string attributes of a node's
// request data.
HRESULT FileDataRequestAddLinkTargets(const KDNCatiaLinkInfo& LinkInfo, KDNDialogObjContainer* pContainer) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UpdatePdmFileDataInternal");
  HRESULT hr = pContainer->AddStringAttribute("KdnLinkTargetFileNames", LinkInfo.GetFileNames());
  KDN_CHECK_HR(hr, "AddStringAttribute");
  hr = pContainer->AddStringAttribute("KdnLinkTargetClasses", LinkInfo.GetPdmFileClasses());
  KDN_CHECK_HR(hr, "AddStringAttribute");
  hr = pContainer->AddStringAttribute("KdnLinkTargetKeys", LinkInfo.GetPdmFileKeys());
  KDN_CHECK_HR(hr, "AddStringAttribute");
  const CATUnicodeString usLinkSubClasses = LinkInfo.GetLinkSubClasses();
  if (usLinkSubClasses.GetLengthInChar() > 0) {
    hr = pContainer->AddStringAttribute("KdnLinkRelSubClasses", usLinkSubClasses);
    KDN_CHECK_HR(hr, "AddStringAttribute");
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::UpdatePdmFileDataInternal(
    const CATListValCATBaseUnknown_var& CatiaFilePdmNodes, const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos,
    const CATListValCATBaseUnknown_var& CatiaFilePsnNodes, const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos,
    const CATUnicodeString& usFilesToDeleteOnServer, const CATUnicodeString& usAdditionalInformation,
    CATListValCATBaseUnknown_var* pAdditionalPdmNodes, const CATListValCATUnicodeString& CatalogPartIdentifiers,
    const CATListValCATUnicodeString& CatalogCadIdentifiers, CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs,
    CATBoolean bAsyncPdmRequest, CATBoolean* pbRequestPerformed, KDNIPdmUpdCtx_var* pspIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UpdatePdmFileDataInternal");
  if (pbRequestPerformed) *pbRequestPerformed = FALSE;
  KDN_CHECK_ASSERT(pAdditionalPdmNodes != NULL);

  KDN_TRACE("usFilesToDeleteOnServer:'", usFilesToDeleteOnServer, "'");
  for (int i = 1; i <= CatiaFilePsnLinkInfos.Size(); i++)
    KDN_TRACE("LinkTypes[", i, "] : '", CatiaFilePsnLinkInfos[i].GetLinkTypes(), "'");

  // The link records of the file nodes belong to them position for position
  // when there are not more of them than nodes; those of the products when
  // both lists have the same size.
  const bool bFileLinks = CatiaFileLinkInfos.Size() > 0 && CatiaFileLinkInfos.Size() <= CatiaFilePdmNodes.Size();
  const CATBoolean bProductLinks =
      (CatiaFilePsnNodes.Size() > 0 && CatiaFilePsnNodes.Size() == CatiaFilePsnLinkInfos.Size()) ? TRUE : FALSE;

  CATUnicodeString usRequest;
  HRESULT hr =
      KDNXmlUtil::OpenXmlRequest("updatePdmFileData", &usRequest, usAdditionalInformation, pAdditionalRequestAttrs);
  KDN_CHECK_HR(hr, "KDNXmlUtil::OpenXmlRequest");

  unsigned char bUseCustomEnvironment = FALSE;
  CATListValCATUnicodeString CustomAttrNames, CustomAttrValues;
  hr = KDNPdmSessionUtil::UseCustomEnvironment(&bUseCustomEnvironment, &CustomAttrNames, &CustomAttrValues, NULL,
                                               NULL, CatiaEnvironmentModeDefault);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::UseCustomEnvironment");

  // Everything between the function's tags is written straight after the
  // opening: whether to send rests on whether anything was.
  const int iOpeningLength = usRequest.GetLengthInChar();
  CATUnicodeString& usContent = usRequest;
  if (usFilesToDeleteOnServer.GetLengthInChar() > 0) {
    usContent += "<filesToDelete>";
    usContent += KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usFilesToDeleteOnServer, 1, 0);
    usContent += "</filesToDelete>";
  }
  if (bUseCustomEnvironment) {
    CATUnicodeString usNames, usValues;
    hr = KDNStringUtil::ConvertKdnInfoStringList(CustomAttrNames, &usNames);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoStringList");
    hr = KDNStringUtil::ConvertKdnInfoStringList(CustomAttrValues, &usValues);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoStringList");
    usContent += "<kdnCustomAttributeNames>";
    usContent += KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usNames, 1, 0);
    usContent += "</kdnCustomAttributeNames><kdnCustomAttributeValues>";
    usContent += KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usValues, 1, 0);
    usContent += "</kdnCustomAttributeValues>";
  }

  // From here on writers may take the context's duplicate-supersede mark; it
  // comes back unless the request is sent.
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = FileDataRequestContext(pspIPdmUpdCtx);
  FileDataSupersedeMark SupersedeMark;
  SupersedeMark.Note(spIPdmUpdCtx);
  FileDataTakings Takings;

  if (CatiaFilePsnNodes.Size() > 0) {
    hr = UpdatePdmFileDataPsnNodes(CatiaFilePsnNodes, CatiaFilePsnLinkInfos, bProductLinks, usAdditionalInformation,
                                   bAsyncPdmRequest, &usContent, pspIPdmUpdCtx, &Takings);
    KDN_CHECK_HR(hr, "UpdatePdmFileDataPsnNodes");
  }

  for (int i = 1; i <= CatiaFilePdmNodes.Size(); i++) {
    const KDNIPdmObjNode_var spIPdmObjNode = CatiaFilePdmNodes[i];
    if (!spIPdmObjNode) continue;

    KDNDialogObjContainer DialogObjContainer;
    hr = AddUpdateInformation(&DialogObjContainer);
    KDN_CHECK_HR(hr, "AddUpdateInformation");
    if (bFileLinks && i <= CatiaFileLinkInfos.Size()) {
      hr = FileDataRequestAddLinkTargets(CatiaFileLinkInfos[i], &DialogObjContainer);
      KDN_CHECK_HR(hr, "FileDataRequestAddLinkTargets");
    }
    DialogObjContainer.SetCatalogPartIdentifiersList(CatalogPartIdentifiers);
    DialogObjContainer.SetCatalogCadIdentifiersList(CatalogCadIdentifiers);
    CATUnicodeString usDialogXml;
    hr = DialogObjContainer.ToXml(&usDialogXml, TRUE);
    KDN_CHECK_HR(hr, "DialogObjContainer.ToXml");

    CATUnicodeString usClass;
    hr = spIPdmObjNode->GetClassAttr(&usClass, NULL);
    KDN_CHECK_HR(hr, "spIPdmObjNode->GetClassAttr");
    unsigned char bIsDrawing = FALSE;
    hr = KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, usClass, &bIsDrawing);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::IsCatiaFileClass");

    if (bIsDrawing) {
      // A drawing whose parameters changed in CATIA sends only them; a
      // drawing whose parameters cannot be compared goes as its object, the
      // failed comparison in the trace.
      KDNChangedCatiaPropertiesInfo ChangedDrawingProperties;
      hr = KDNPdmGraphUtil::CheckCatDrawingProperties(spIPdmObjNode, &ChangedDrawingProperties);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::CheckCatDrawingProperties");
        KDNErrorUtil::ForgetError(hr);
      } else if (ChangedDrawingProperties.ChangedPropertiesExist()) {
        CATUnicodeString usChangedXml;
        hr = ChangedDrawingProperties.ToXml(&usChangedXml, usDialogXml, NULL_var);
        KDN_CHECK_HR(hr, "ChangedDrawingProperties.ToXml");
        usContent += usChangedXml;
        continue;
      }
    }

    CATUnicodeString usObjectXml;
    hr = spIPdmObjNode->ToXml(&usObjectXml, usDialogXml, CATUnicodeString(), TRUE, TRUE, TRUE, NULL, pspIPdmUpdCtx,
                              TRUE);
    if (!!spIPdmUpdCtx) Takings.bUpdCtxWritten = true;
    KDN_CHECK_HR(hr, "spIPdmObjNode->ToXml");
    usContent += usObjectXml;
  }

  for (int j = 1; j <= pAdditionalPdmNodes->Size(); j++) {
    const KDNIPdmObjNode_var spIPdmObjNodeOnPartObj = (*pAdditionalPdmNodes)[j];
    if (!spIPdmObjNodeOnPartObj) {
      KDN_TRACE("AddlNodesIndex[", j, "]: spIPdmObjNodeOnPartObj == NULL_var, continuing !");
      continue;
    }
    CATUnicodeString usObjectXml;
    hr = spIPdmObjNodeOnPartObj->ToXml(&usObjectXml, CATUnicodeString(), CATUnicodeString(), TRUE, TRUE, TRUE, NULL,
                                       NULL, FALSE);
    KDN_CHECK_HR(hr, "spIPdmObjNodeOnPartObj->ToXml");
    usContent += usObjectXml;
  }

  const bool bNoContent = usRequest.GetLengthInChar() == iOpeningLength;
  hr = KDNXmlUtil::CloseXmlRequest(&usRequest);
  KDN_CHECK_HR(hr, "KDNXmlUtil::CloseXmlRequest");

  if (!bAsyncPdmRequest && bNoContent) {
    KDN_TRACE("no actual content, not performing request.");
    KDN_RETURN_OK;
  }

  hr = StartSoapRequest("UpdatePdmFileData", usRequest, bAsyncPdmRequest, 1, CATListValCATUnicodeString());
  if (pbRequestPerformed) *pbRequestPerformed = TRUE;
  KDN_CHECK_HR(hr, "StartSoapRequest");

  // Sent: what the request carries is taken from where it came from.
  SupersedeMark.Sent(Takings.bUpdCtxWritten);
  for (int k = 1; k <= Takings.CustomSyncInfoReferences.Size(); k++) {
    const KDNIPsnNode_var spIPsnNodeOnReference = Takings.CustomSyncInfoReferences[k];
    if (!spIPsnNodeOnReference) continue;
    hr = spIPsnNodeOnReference->RemoveCustomSyncInfo();
    KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnReference->RemoveCustomSyncInfo");
  }
  KDN_RETURN_OK;
}
