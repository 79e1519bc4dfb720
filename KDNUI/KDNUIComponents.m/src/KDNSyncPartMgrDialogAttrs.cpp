// The CATIA side of a part for the dialog the server asked for: which node
// supplies the values, and its part number, properties, user-defined
// properties, file, links, origin and BOM kind as update-info attributes of
// the update context, where the dialogs and the server's dynamic-dialog
// method read them.

#include "CATDocument.h"
#include "CATIPrdProperties.h"
#include "KDNBomType.h"
#include "KDNCatiaLinkInfo.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNDrawingUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIDrawing.h"
#include "KDNILinkToKdn.h"
#include "KDNLoadManager.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNSyncPartMgrDialogInfo.h"
#include "KDNSynchronizePartState.h"

namespace {

// One value escaped for XML, control characters removed (line feeds kept
// where asked).
CATUnicodeString DlgAttrsEscaped(const CATUnicodeString& usValue, bool bKeepLineFeeds) {
  // Control characters are dropped by this conversion, so DlgAttrsCleaned passes through here too,
  // although it wants no escaping in its result.
  return KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usValue, TRUE, bKeepLineFeeds ? TRUE : FALSE);
}

// The value as it is, its control characters removed (line feeds kept where
// asked): the request to the server's dialog method escapes it once.
CATUnicodeString DlgAttrsCleaned(const CATUnicodeString& usValue, bool bKeepLineFeeds) {
  // Escaping and converting back cancel out for the markup characters, while the control
  // characters dropped on the way stay dropped. "A&B" becomes "A&amp;B" and then "A&B" again.
  CATUnicodeString usCleaned = DlgAttrsEscaped(usValue, bKeepLineFeeds);
  // A failed conversion is not reported: the caller gets the string in whatever state the
  // conversion left it.
  KDNErrorUtil::ForgetError(KDNStringUtil::ConvertXmlStringToDisplayString(&usCleaned));
  return usCleaned;
}

// The user-defined properties as a small document, each name and value
// escaped once; as many elements as the shorter list has entries.
CATUnicodeString DlgAttrsUdpList(const CATListValCATUnicodeString& Names,
                                              const CATListValCATUnicodeString& Values) {
  // Two empty lists still give a complete document with an empty root element, so the result is
  // not an empty string for a part without properties.
  CATUnicodeString usUdpList = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><udplist>";
  // CATIA lists count from 1. With three names and two values the loop writes two elements and
  // leaves out the third name; testing both sizes keeps each index inside its list.
  for (int i = 1; i <= Names.Size() && i <= Values.Size(); i++) {
    usUdpList.Append("<udp name=\"");
    // The name stands inside a quoted XML attribute and loses its line feeds; the value below is
    // element text and keeps them.
    usUdpList.Append(DlgAttrsEscaped(Names[i], false));
    usUdpList.Append("\" >");
    usUdpList.Append(DlgAttrsEscaped(Values[i], true));
    usUdpList.Append("</udp>");
  }
  usUdpList.Append("</udplist>");
  return usUdpList;
}

}  // namespace

// Tells whether the next dialog belongs to an auxiliary file rather than to the part itself. The
// result is set to false before the early returns, so a caller can read it after any successful
// return. SetDialogAttributesOfCatiaNode uses it to choose the node whose values are gathered,
// OpenSyncDialog to choose the dialog; the two have to agree, or the dialog would show one node
// with the values of another.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::IsAuxDialogPending(KDNMainPsnNodeForSync* pMainPsnNodeForSync,
                                                                    const CATUnicodeString& usClassNeedingCreateDialog,
                                                                    bool* pbPending) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::IsAuxDialogPending");
  KDN_CHECK_ASSERT(pMainPsnNodeForSync != NULL);
  KDN_CHECK_ASSERT(pbPending != NULL);
  *pbPending = false;
  // A named class asks for a create dialog, which has nothing to do with auxiliary files.
  if (usClassNeedingCreateDialog != "") KDN_RETURN_OK;
  // With the BOM part structure the answer is false, unless non-BOM 3D documents are in use and
  // the current state does not follow that structure. Example: both session settings on and a
  // state outside the BOM structure makes the inner condition true, its negation false, and the
  // test goes on below.
  if (KDNPdmSessionUtil::UseBomPartStructure() &&
      !(KDNPdmSessionUtil::UseNonBom3DCadDocs() && !CurrentSynchronizePartStateUsesBomPartStructure()))
    KDN_RETURN_OK;
  // The part itself needs no register dialog: its file is in PDM already,
  // or its dialog was answered.
  CATBoolean bFileNodeExists = FALSE;
  // If the main node has no such interface, bFileNodeExists stays FALSE and the answer rests on
  // the dialog information alone.
  const KDNILinkToKdn_var spILinkToKdnOnMain(pMainPsnNodeForSync->GetPsnNode());
  if (!!spILinkToKdnOnMain) {
    KDN_CHECK_HR(spILinkToKdnOnMain->CatiaFilePdmNodeExists(&bFileNodeExists, nullptr, FALSE),
                 "spILinkToKdnOnMain->CatiaFilePdmNodeExists");
  }
  *pbPending = bFileNodeExists || pMainPsnNodeForSync->DialogInformationIsSet(nullptr);
  KDN_RETURN_OK;
}

// Works in two steps: it first picks the source node and collects its values in local variables,
// then writes them to the update context in one loop at the end. It has to run before
// GetSyncDialogDefinitions, which takes the two PDM class names from pDialogInfo, and before
// OpenSyncDialog, which needs the main node and the two flags set here. Failures that only cost a
// single value are traced and passed over; those of the main node, class names, file name or BOM
// kind end the method.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::SetDialogAttributesOfCatiaNode(
    KDNSynchronizePartState* pCurrentSynchronizePartState, const CATUnicodeString& usClassNeedingCreateDialog,
    KDNSyncPartMgrDialogInfo* pDialogInfo) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::SetDialogAttributesOfCatiaNode");
  KDN_CHECK_ASSERT(pCurrentSynchronizePartState != NULL);
  KDN_CHECK_ASSERT(pDialogInfo != NULL);
  KDN_CHECK_VAR(m_spIPdmUpdCtx);

  // The pointer is stored straight in pDialogInfo, because OpenSyncDialog starts from it and
  // asserts that it is set.
  KDN_CHECK_HR(pCurrentSynchronizePartState->GetMainPsnNodeForSyncPtr(&pDialogInfo->pMainPsnNodeForSync),
               "pCurrentSynchronizePartState->GetMainPsnNodeForSyncPtr");
  KDNMainPsnNodeForSync* pMainPsnNodeForSync = pDialogInfo->pMainPsnNodeForSync;
  KDN_CHECK_ASSERT(pMainPsnNodeForSync != NULL);

  CATUnicodeString usFixSetting;
  // With this setting on, the pending test below is skipped, bPendingAuxDialog stays false and the
  // main node supplies the values. OpenSyncDialog then makes the test itself.
  pDialogInfo->bDisableCreateAuxFileFix =
      KDNSchemaUtil::SettingExists("DisableCreateAuxFileFix", &usFixSetting, TRUE) && usFixSetting.Compare("true") > 0;

  bool bPending = false;
  if (!pDialogInfo->bDisableCreateAuxFileFix)
    KDN_CHECK_HR(IsAuxDialogPending(pMainPsnNodeForSync, usClassNeedingCreateDialog, &bPending), "IsAuxDialogPending");
  pDialogInfo->bPendingAuxDialog = bPending;

  // The node whose values are gathered.
  KDNCatiaNodeForSync* pSourceNode = pMainPsnNodeForSync;
  if (bPending) {
    // Cleared so that a pending auxiliary dialog cannot fall back on the main node's values when
    // the search below finds no node.
    pSourceNode = nullptr;
    CATBoolean bExist = FALSE;
    CATListPtrKDNCatiaNodeForSync NodesWithoutDialogInfo;
    // OpenSyncDialog repeats this query with the same arguments and also takes entry 1, so the
    // values gathered here belong to the file whose dialog it opens. Change the two calls
    // together.
    KDN_CHECK_HR(CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist(&bExist, &NodesWithoutDialogInfo, TRUE, FALSE),
                 "CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist");
    if (bExist) {
      KDN_CHECK_ASSERT(NodesWithoutDialogInfo.Size() > 0);
      KDN_CHECK_ASSERT(NodesWithoutDialogInfo[1] != NULL);
      pSourceNode = NodesWithoutDialogInfo[1];
    }
  }
  KDNIPsnNode_var spIPsnNodeOnSource;
  CATDocument* pDocument = nullptr;
  if (pSourceNode) {
    // The class names decide which forms are looked up, so a failure here ends the method instead
    // of being traced only.
    KDN_CHECK_HR(pSourceNode->GetCatiaFilePdmClassName(&pDialogInfo->usCatiaFilePdmClassName),
                 "pSourceNode->GetCatiaFilePdmClassName");
    KDN_CHECK_HR(pSourceNode->GetCorrespondingPartPdmClassName(&pDialogInfo->usPartPdmClassName),
                 "pSourceNode->GetCorrespondingPartPdmClassName");
    spIPsnNodeOnSource = pSourceNode->GetPsnNode();
    // A node without a reachable document loses only its file type and link attributes; the
    // properties further down are still gathered.
    const HRESULT hrDoc = pSourceNode->GetDocumentPtr(&pDocument);
    if (FAILED(hrDoc)) {
      KDN_CHECK_HR_TRACE_FORGET(hrDoc, "pSourceNode->GetDocumentPtr");
      pDocument = nullptr;
    }
  }

  if (pDocument) {
    CATUnicodeString usFileType;
    // An empty file type is not written, even when the call succeeds.
    const HRESULT hrType = KDNFileUtil::GetFileType(pDocument, &usFileType);
    if (SUCCEEDED(hrType) && usFileType != "")
      KDN_CHECK_HR_TRACE_FORGET(m_spIPdmUpdCtx->SetUpdInfoAttr(usUPDINFO_DLG_MAIN_FILE_TYPE, usFileType),
                                "m_spIPdmUpdCtx->SetUpdInfoAttr");
    else
      KDN_CHECK_HR_TRACE_FORGET(hrType, "KDNFileUtil::GetFileType");
    KDNCatiaLinkInfo CatiaLinkInfo;
    // The links are read once; the three attributes below are different views of the same
    // CatiaLinkInfo.
    KDN_CHECK_HR_TRACE_FORGET(KDNDocUtil::GetCatiaLinks(pDocument, &CatiaLinkInfo, nullptr, FALSE, FALSE),
                              "KDNDocUtil::GetCatiaLinks");
    KDN_CHECK_HR_TRACE_FORGET(
        m_spIPdmUpdCtx->SetUpdInfoAttr(usUPDINFO_DLG_CADLINK_LINK_TYPES, CatiaLinkInfo.GetLinkTypes()),
        "m_spIPdmUpdCtx->SetUpdInfoAttr");
    KDN_CHECK_HR_TRACE_FORGET(
        m_spIPdmUpdCtx->SetUpdInfoAttr(usUPDINFO_DLG_CADLINK_PDM_FILE_CLASSES, CatiaLinkInfo.GetPdmFileClasses()),
        "m_spIPdmUpdCtx->SetUpdInfoAttr");
    KDN_CHECK_HR_TRACE_FORGET(
        m_spIPdmUpdCtx->SetUpdInfoAttr(usUPDINFO_DLG_CADLINK_PDM_FILE_KEYS, CatiaLinkInfo.GetPdmFileKeys()),
        "m_spIPdmUpdCtx->SetUpdInfoAttr");
  }

  CATUnicodeString usOriginatedFromCad, usOriginatedFromPart, usPartNumber, usNomenclature, usDefinition,
      usDescriptionRef, usRevision, usFileName, usComponentName, usPsnSpecType, usIsBom;
  CATListValCATUnicodeString PropertyNames, PropertyValues;
  // On this path only the file name, the CAD origin and the drawing's parameters can get a value;
  // part number, revision, BOM kind and the others stay empty.
  if (!spIPsnNodeOnSource) {
    // A drawing, catalog or process: what the main node's drawing tells.
    const KDNIDrawing_var spIDrawingOnMain(pMainPsnNodeForSync->GetDrwDoc());
    if (!!spIDrawingOnMain) {
      KDN_CHECK_HR_TRACE_FORGET(spIDrawingOnMain->GetFileName(&usFileName), "spIDrawingOnMain->GetFileName");
      // The origin is derived from the file name, so the name has to be fetched first.
      KDN_CHECK_HR_TRACE_FORGET(g_KDNLoadManager.GetOriginatesFrom(usFileName, &usOriginatedFromCad),
                                "g_KDNLoadManager.GetOriginatesFrom");
      CATDocument* pDrawingDocument = nullptr;
      const HRESULT hrDrwDoc = spIDrawingOnMain->GetDocumentPtr(&pDrawingDocument);
      if (SUCCEEDED(hrDrwDoc) && pDrawingDocument)
        KDN_CHECK_HR_TRACE_FORGET(
            KDNDrawingUtil::GetAllParametersFromDrawing(pDrawingDocument, &PropertyNames, &PropertyValues),
            "KDNDrawingUtil::GetAllParametersFromDrawing");
      else
        KDNErrorUtil::ForgetError(hrDrwDoc);
    }
  } else {
    CATBoolean bFromDupStructure = FALSE;
    KDN_CHECK_HR_TRACE_FORGET(
        spIPsnNodeOnSource->GetOriginatedFrom(&usOriginatedFromCad, &usOriginatedFromPart, &bFromDupStructure),
        "spIPsnNodeOnSource->GetOriginatedFrom");
    KDN_CHECK_HR_TRACE_FORGET(spIPsnNodeOnSource->GetCatiaPartNumber(&usPartNumber, FALSE),
                              "spIPsnNodeOnSource->GetCatiaPartNumber");
    // A failure here, or in GetPdmBomInfo below, returns before the final loop, so none of the
    // collected values reaches the update context.
    KDN_CHECK_HR(KDNFileUtil::GetReferenceFileName(CATIProduct_var(spIPsnNodeOnSource), &usFileName),
                 "KDNFileUtil::GetReferenceFileName");
    const CATIPrdProperties_var spIPrdProperties(spIPsnNodeOnSource);
    // These four properties stay empty when the node does not offer the interface.
    if (!!spIPrdProperties) {
      KDN_CHECK_HR_TRACE_FORGET(spIPrdProperties->GetNomenclature(usNomenclature), "spIPrdProperties->GetNomenclature");
      KDN_CHECK_HR_TRACE_FORGET(spIPrdProperties->GetDefinition(usDefinition), "spIPrdProperties->GetDefinition");
      KDN_CHECK_HR_TRACE_FORGET(spIPrdProperties->GetDescriptionRef(usDescriptionRef),
                                "spIPrdProperties->GetDescriptionRef");
      KDN_CHECK_HR_TRACE_FORGET(spIPrdProperties->GetRevision(usRevision), "spIPrdProperties->GetRevision");
    }
    KDN_CHECK_HR_TRACE_FORGET(KDNPsnTreeUtil::GetAllUserDefinedProperties(CATIProduct_var(spIPsnNodeOnSource),
                                                                          &PropertyNames, &PropertyValues),
                              "KDNPsnTreeUtil::GetAllUserDefinedProperties");
    // usNodeFileName only receives an output of the call; the file name written below is the one
    // from GetReferenceFileName.
    CATUnicodeString usNodeType, usNodeFileName;
    KDN_CHECK_HR_TRACE_FORGET(
        spIPsnNodeOnSource->GetPsnNodeType(&usNodeType, &usNodeFileName, &usComponentName, &usPsnSpecType),
        "spIPsnNodeOnSource->GetPsnNodeType");
    // A kind other than the two tested below leaves usIsBom empty, so the reader can tell
    // "unknown" from "false".
    KDNBomType BomType = KDN_BOM_TYPE_INVALID;
    KDN_CHECK_HR(spIPsnNodeOnSource->GetPdmBomInfo(&BomType, TRUE, KDN_CONTEXT_PROCESS_DEFAULT),
                 "spIPsnNodeOnSource->GetPdmBomInfo");
    if (BomType == KDN_BOM_TYPE_BOM) usIsBom = "true";
    else if (BomType == KDN_BOM_TYPE_NONBOM) usIsBom = "false";
  }

  // The values as they are, without control characters: the request to the
  // server's dialog method escapes each once, the document of the
  // user-defined properties (whose names and values are escaped inside) as
  // a whole.
  const struct {
    const CATUnicodeString& usKey;
    CATUnicodeString usValue;
    // bKeepLineFeeds counts only where bCleaned is true; the two origin values go out unchanged.
    bool bCleaned, bKeepLineFeeds;
  } Writes[] = {
      {usUPDINFO_DLG_ORIGINATEDFROMCAD, usOriginatedFromCad, false, false},
      {usUPDINFO_DLG_ORIGINATEDFROMPART, usOriginatedFromPart, false, false},
      {usUPDINFO_DLG_CADPARTNUMBER, usPartNumber, true, false},
      {usUPDINFO_DLG_CADNOMENCLATURE, usNomenclature, true, false},
      {usUPDINFO_DLG_CADDEFINITION, usDefinition, true, false},
      {usUPDINFO_DLG_CADDESCRIPTIONREFERENCE, usDescriptionRef, true, true},
      {usUPDINFO_DLG_CADREVISION, usRevision, true, false},
      {usUPDINFO_DLG_CADFILENAME, usFileName, true, false},
      {usUPDINFO_DLG_CADUDP, DlgAttrsUdpList(PropertyNames, PropertyValues), true, true},
      {usUPDINFO_DLG_CADCOMPONENTNAME, usComponentName, true, false},
      {usUPDINFO_DLG_CADPSNSPECTYPE, usPsnSpecType, true, false},
      {usUPDINFO_DLG_ISBOM, usIsBom, true, false},
  };
  // Empty values are written as well, so the twelve keys are set on each successful run, whatever
  // kind of node was the source. A failed write is traced and the loop goes on with the next key.
  for (const auto& Write : Writes)
    KDN_CHECK_HR_TRACE_FORGET(
        m_spIPdmUpdCtx->SetUpdInfoAttr(
            Write.usKey, Write.bCleaned ? DlgAttrsCleaned(Write.usValue, Write.bKeepLineFeeds) : Write.usValue),
        "m_spIPdmUpdCtx->SetUpdInfoAttr");
  KDN_RETURN_OK;
}
