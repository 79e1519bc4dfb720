// Building the structure of a part: its part number, main node, auxiliary
// and child nodes, referenced files and the status of its transaction.

#include "KDNSynchronizePartState.h"

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNAuxCATProcessNodeForSync.h"
#include "KDNAuxCatalogNodeForSync.h"
#include "KDNAuxDrwNodeForSync.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncReason.h"
#include "KDNTraceUtil.h"

namespace {

// The file name with its extension taken off its end (only there).
CATUnicodeString KDNSyncBuildWithoutExtension(const CATUnicodeString& usFileName, const CATUnicodeString& usExtension) {
  const int iLength = usFileName.GetLengthInChar(), iExtension = usExtension.GetLengthInChar();
  if (iLength < iExtension || usFileName.SubString(iLength - iExtension, iExtension) != usExtension) return usFileName;
  return usFileName.SubString(0, iLength - iExtension);
}

}  // namespace

HRESULT KDNSynchronizePartState::BuildStructure(const CATIProduct_var& spIProductOnMainPsnNode,
                                                const CATIEditor_var& spIEditorOnCatDrw, unsigned char bLoad) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::BuildStructure");
  KDN_CHECK_ASSERT(!!spIProductOnMainPsnNode != !!spIEditorOnCatDrw);
  CATUnicodeString usPartNumber;
  if (!!spIProductOnMainPsnNode) {
    usPartNumber = spIProductOnMainPsnNode->GetPartNumber();
    if (usPartNumber.IsNull()) {
      if (bLoad) return KDNErrorUtil::AssertionFailedReturn("!usPartNumber.IsNull()", __FILE__, __LINE__);
      KDN_TRACE("no part number on '", KDNTraceUtil::GetNodeString(spIProductOnMainPsnNode), "'");
    }
  }
  m_spIProductOnMainPsnNode = spIProductOnMainPsnNode;
  m_spIEditorOnCatDrw = spIEditorOnCatDrw;
  m_usPartNumber = usPartNumber;
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::RebuildStructure() {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::RebuildStructure");
  KDN_CHECK_HR(BuildStructure(m_spIProductOnMainPsnNode, m_spIEditorOnCatDrw, TRUE), "BuildStructure");
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::LoadDirectChildNodes() {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::LoadDirectChildNodes");
  if (!m_spIProductOnMainPsnNode) KDN_RETURN_OK;
  const KDNIPsnNode_var spIPsnNodeOnMainPsnNode(m_spIProductOnMainPsnNode);
  KDN_CHECK_VAR(spIPsnNodeOnMainPsnNode);
  CATListValCATBaseUnknown_var DirectChildren;
  KDN_CHECK_HR(spIPsnNodeOnMainPsnNode->GetDirectChildren(&DirectChildren, 0, 0, KDN_BOM_TYPE_ALL, 1, 0, 1,
                                                          KDN_CONTEXT_PROCESS_DEFAULT),
               "spIPsnNodeOnMainPsnNode->GetDirectChildren");
  for (int i = 1; i <= DirectChildren.Size(); i++) {
    const CATIProduct_var spIProductOnChildNode(DirectChildren[i]);
    KDN_CHECK_VAR(spIProductOnChildNode);
    CATIProduct_var spIProductOnReference;
    const HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnChildNode, &spIProductOnReference, TRUE, 0, 0);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::GetReferencePsnNode");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::GetPartNumberFromMainPsnNode(const CATIProduct_var& spIProductOnMainPsnNode,
                                                              CATUnicodeString* pusPartNumber, unsigned char bLoad) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetPartNumberFromMainPsnNode");
  KDN_CHECK_VAR(spIProductOnMainPsnNode);
  KDN_CHECK_ASSERT(pusPartNumber != NULL);
  CATIProduct_var spIProductOnMainPsnNodeReference;
  HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnMainPsnNode, &spIProductOnMainPsnNodeReference, 0, 0, 0);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && !!spIProductOnMainPsnNodeReference) {
    *pusPartNumber = spIProductOnMainPsnNodeReference->GetPartNumber();
    KDN_RETURN_OK;
  }

  CATUnicodeString usPartNumber;
  KDNIPdmRelNode_var spIPdmRelNodeOnStructureRelation;
  hr = KDNPsnTreeUtil::GetPdmRelationForInstance(spIProductOnMainPsnNode, &spIPdmRelNodeOnStructureRelation);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && !!spIPdmRelNodeOnStructureRelation) {
    KDNIPdmObjNode_var spIPdmObjNodeOnPart;
    KDN_CHECK_HR(spIPdmRelNodeOnStructureRelation->GetRightObject(&spIPdmObjNodeOnPart),
                 "spIPdmRelNodeOnStructureRelation->GetRightObject");
    // Whatever the read gives: a part without number leaves it empty.
    hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmObjNodeOnPart, &usPartNumber, FALSE, TRUE);
    KDNErrorUtil::ForgetError(hr);
  } else if (!KDNPdmSessionUtil::UseBomPartStructure()) {
    CATUnicodeString usFileName, usFileType;
    hr = KDNFileUtil::GetReferenceFileName(spIProductOnMainPsnNode, &usFileName, &usFileType);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && usFileName != "" && usFileType.Compare(usCATPART) != 0) {
      KDNIPdmNode_var spIPdmNodeOnFile;
      hr = g_KDNLoadManager.GetPdmFileForFileName(KDNIPdmUpdCtx_var(), usFileName, &spIPdmNodeOnFile,
                                                  LINK_INFO_DEFAULT);
      KDNErrorUtil::ForgetError(hr);
      if (SUCCEEDED(hr) && !!spIPdmNodeOnFile) {
        hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnFile, &usPartNumber, FALSE, TRUE);
        KDNErrorUtil::ForgetError(hr);
      }
    }
  }
  if (usPartNumber != "") {
    *pusPartNumber = usPartNumber;
    KDN_RETURN_OK;
  }

  hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnMainPsnNode, &spIProductOnMainPsnNodeReference, bLoad, 0, 0);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    if (!bLoad) KDN_RETURN_FAIL;
    CATError* pError =
        KDNMessageUtil::CatDocCouldNotBeLoadedError(KDNTraceUtil::GetNodeString(spIProductOnMainPsnNode));
    const HRESULT hrAdd = KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, 1);
    KDN_CHECK_HR_TRACE(hrAdd, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    KDNErrorUtil::ForgetError(hrAdd);
    return KDNErrorUtil::HResultFailedReturn(E_FAIL, "KDNPsnTreeUtil::GetReferencePsnNode", __FILE__, __LINE__);
  }
  KDN_CHECK_VAR(spIProductOnMainPsnNodeReference);
  *pusPartNumber = spIProductOnMainPsnNodeReference->GetPartNumber();
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::GetPartNumberFromDrwNode(const CATIEditor_var& spIEditorOnCatDrw,
                                                          CATUnicodeString* pusPartNumber) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetPartNumberFromDrwNode");
  KDN_CHECK_VAR(spIEditorOnCatDrw);
  KDN_CHECK_ASSERT(pusPartNumber != NULL);
  KDNIPdmNode_var spIPdmNodeOnPart;
  HRESULT hr = g_KDNLoadManager.GetPartFromEditorItf(m_spIPdmUpdCtx, spIEditorOnCatDrw, &spIPdmNodeOnPart);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && !!spIPdmNodeOnPart) {
    // Whatever the read gives.
    hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnPart, pusPartNumber, FALSE, TRUE);
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  CATUnicodeString usFileName;
  KDN_CHECK_HR(KDNFileUtil::GetFileName(spIEditorOnCatDrw, &usFileName), "KDNFileUtil::GetFileName");
  CATUnicodeString usComponentName;
  KDN_CHECK_HR(KDNInfoUtil::GetComponentName(spIEditorOnCatDrw, &usComponentName), "KDNInfoUtil::GetComponentName");
  const char* pcExtension = usComponentName == usCATALOG      ? ".catalog"
                            : usComponentName == usCATPROCESS ? ".CATProcess"
                                                              : ".CATDrawing";
  *pusPartNumber = KDNSyncBuildWithoutExtension(usFileName, pcExtension);
  KDN_RETURN_OK;
}
