// How a product node maps onto PDM: its PDM part main node (the node itself
// or the nearest one above that stands for a node of the PDM product
// structure), its CATIA part number and the one place where the system
// changes it, the chain of part-instance records from the root down to the
// main node, and the PDM file-object info ("base name/PDM class") of its
// document.

#include <string>
#include <unordered_set>

#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "CATListValKDNPartInstanceInfo.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNEPsnNodeOnASMPRODUCT.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

// Links a product node to its PDM counterpart, mostly by climbing from father to father until a
// node stands for a PDM product structure node or the root is passed. Part numbers are read from
// the reference product, and a change is written there when the reference can be reached, then
// read back. The path to the root starts from the main node that the climb finds, or from the node
// itself for non-BOM nodes. The file-object info rests on the node type and file name of
// GetPsnNodeType, whose cache stamp SetCatiaPartNumber clears before it renames.
extern KDNLoadManager g_KDNLoadManager;

namespace KDNPsnPartNumberLocal {

// Writes a part number and reads it back: CATIA may refuse the write, and a
// refused write must not pass for a renamed product.
HRESULT WritePartNumber(const CATIProduct_var& spIProduct, const CATUnicodeString& usPartNumber) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::WritePartNumber");
  spIProduct->SetPartNumber(usPartNumber);
  const CATUnicodeString usPartNumberRead = spIProduct->GetPartNumber();
  KDN_CHECK_ASSERT(usPartNumberRead == usPartNumber);
  KDN_RETURN_OK;
}

// The embedded components already reported in the information list during
// the current action: one message per component and action, however often
// the file-object info is asked.
bool FirstReportInAction(const CATUnicodeString& usKey) {
  // Both variables outlive the call and are shared by all nodes, so the key has to tell the nodes
  // apart; the caller passes the path to the root. The set is emptied when the action index
  // changes, which also keeps it from growing over a long session.
  static int s_iActionIndex = -1;
  static std::unordered_set<std::u16string> s_Reported;
  const int iActionIndex = KDNGlobVarsUtil::GetCurrentActionIndex();
  if (iActionIndex != s_iActionIndex) {
    s_Reported.clear();
    s_iActionIndex = iActionIndex;
  }
  // The insertion reports whether the key was new. In action 5 a path gives true the first time
  // and false the second time; in action 6 it gives true again.
  return s_Reported.insert(usKey.GetUnits()).second;
}

}  // namespace KDNPsnPartNumberLocal

namespace PNL = KDNPsnPartNumberLocal;

// ---- the PDM part main node ---------------------------------------------------------------------

HRESULT KDNEPsnNodeOnASMPRODUCT::IsPdmPartMainNode(const CATIProduct_var& spIProductOnPsnNode,
                                                   CATBoolean* pbIsPdmPartMainNode, KDNIPdmNode_var* pspIPdmNode) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::IsPdmPartMainNode");
  KDN_CHECK_ASSERT(pbIsPdmPartMainNode != NULL);
  KDNILinkToKdn_var spILinkToKdnOnPsnNode(spIProductOnPsnNode);
  KDN_CHECK_VAR(spILinkToKdnOnPsnNode);
  // The link decides whether the node stands for a PDM product structure node, and hands out that
  // node in the same call. The PDM node is optional here: GetPathToRootPartInstanceInfo has no use
  // for it and passes NULL down to this point.
  KDN_CHECK_HR(spILinkToKdnOnPsnNode->ProdStrucPdmNodeExists(pbIsPdmPartMainNode, pspIPdmNode, NULL),
               "spILinkToKdnOnPsnNode->ProdStrucPdmNodeExists");
  KDN_RETURN_OK;
}

// Tests the node itself first and then its fathers, so the result is the nearest match and not the
// topmost one. With root R, assembly A and part B, where just R and A exist in PDM, B yields A.
HRESULT KDNEPsnNodeOnASMPRODUCT::GetPdmPartMainNode(KDNIPsnNode_var* pspIPsnNodeOnPdmPartMainNode,
                                                    KDNIPdmNode_var* pspIPdmNode) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetPdmPartMainNode");
  KDN_CHECK_ASSERT(pspIPsnNodeOnPdmPartMainNode != NULL);
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  CATBoolean bIsMainNode = FALSE;
  KDN_CHECK_HR(IsPdmPartMainNode(spIProductOnThis, &bIsMainNode, pspIPdmNode), "IsPdmPartMainNode");
  if (bIsMainNode) {
    *pspIPsnNodeOnPdmPartMainNode = KDNIPsnNode_var(spIProductOnThis);
    KDN_CHECK_VAR(*pspIPsnNodeOnPdmPartMainNode);
    KDN_RETURN_OK;
  }
  KDNIPsnNode_var spIPsnNodeOnCurrentNode(this);
  KDN_CHECK_VAR(spIPsnNodeOnCurrentNode);
  for (;;) {
    CATIProduct_var spIProductOnFather;
    const HRESULT hr = spIPsnNodeOnCurrentNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
    // The top of the tree has been passed without a match. Having no main node is a result that
    // callers must expect, so the error of the father look-up is dropped and a plain failure is
    // returned.
    if (FAILED(hr) || !spIProductOnFather) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_FAIL;
    }
    KDN_CHECK_HR(IsPdmPartMainNode(spIProductOnFather, &bIsMainNode, pspIPdmNode), "IsPdmPartMainNode");
    if (bIsMainNode) {
      *pspIPsnNodeOnPdmPartMainNode = KDNIPsnNode_var(spIProductOnFather);
      KDN_CHECK_VAR(*pspIPsnNodeOnPdmPartMainNode);
      KDN_RETURN_OK;
    }
    spIPsnNodeOnCurrentNode = KDNIPsnNode_var(spIProductOnFather);
    KDN_CHECK_VAR(spIPsnNodeOnCurrentNode);
  }
}

// ---- part numbers --------------------------------------------------------------------------------

HRESULT KDNEPsnNodeOnASMPRODUCT::GetCatiaPartNumber(CATUnicodeString* pusPartNumber, CATBoolean bLoadReference) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetCatiaPartNumber");
  KDN_CHECK_ASSERT(pusPartNumber != NULL);
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  CATIProduct_var spIProductOnReference;
  // The number is read from the reference and not from the instance. The caller decides whether
  // the reference may be loaded for this; a reference that cannot be reached makes the call fail,
  // without falling back to the instance.
  KDN_CHECK_HR(KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnThis, &spIProductOnReference, bLoadReference, FALSE,
                                                   FALSE),
               "KDNPsnTreeUtil::GetReferencePsnNode");
  KDN_CHECK_VAR(spIProductOnReference);
  *pusPartNumber = spIProductOnReference->GetPartNumber();
  // An empty number counts as a failure, so after a success the caller holds a number that can
  // serve as a key.
  if (pusPartNumber->GetLengthInChar() == 0) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

// Writes the number to the reference if it can be reached and otherwise to this product. For shape
// files it then carries the change over to the products in the open windows that still show the
// old number. The new number must not be empty.
HRESULT KDNEPsnNodeOnASMPRODUCT::SetCatiaPartNumber(const CATUnicodeString& usPartNumber, CATBoolean bLoadReference) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetCatiaPartNumber");
  KDN_CHECK_ASSERT(usPartNumber != "");
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  // The node type and file name follow the part number: computed anew.
  m_uiCachedTypeContextId = 0;

  // The part-number lines go to the profiler's log too when the schema asks
  // for file information in it.
  const bool bTrace = m_bLogPdmUpdFileInfoInPerfLog ? KDNDebugUtil::IsErrorTraceOn() != 0
                                                    : KDNDebugUtil::IsTraceOn() != 0;
  CATUnicodeString usOldPartNumber;
  CATIProduct_var spIProductOnReference;
  HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnThis, &spIProductOnReference, bLoadReference, FALSE,
                                                   FALSE);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && !!spIProductOnReference) {
    // The old number has to be read before the write. It is needed for the trace and, further
    // down, to find the other products that have to be renamed as well.
    usOldPartNumber = spIProductOnReference->GetPartNumber();
    if (bTrace)
      KDNDebugUtil::WriteLine(kdnDebugScope.GetContextCharPtr(), ":", kdnDebugScope.GetLineNumber(), " -> ",
                              "retrieved reference, '", usOldPartNumber, "' -> '", usPartNumber, "'");
    KDN_CHECK_HR(PNL::WritePartNumber(spIProductOnReference, usPartNumber), "spIProductOnReference->SetPartNumber");
  } else {
    CATUnicodeString usPath, usInstanceName;
    hr = GetInstanceName(&usPath, &usInstanceName, NULL, NULL);
    KDNErrorUtil::ForgetError(hr);
    usOldPartNumber = spIProductOnThis->GetPartNumber();
    if (bTrace)
      KDNDebugUtil::WriteLine(kdnDebugScope.GetContextCharPtr(), ":", kdnDebugScope.GetLineNumber(), " -> ",
                              "could not retrieve reference, '", usPath, "'/'", usOldPartNumber, "' -> '",
                              usPartNumber, "'");
    KDN_CHECK_HR(PNL::WritePartNumber(spIProductOnThis, usPartNumber), "spIProductOnThis->SetPartNumber");
  }

  // An empty old number identifies no product: searching by it would rename everything that has no
  // number. An unchanged number leaves nothing to carry over.
  if (usOldPartNumber.GetLengthInChar() == 0 || usOldPartNumber == usPartNumber) KDN_RETURN_OK;

  // Products that stand for the same cgr, V4 model or generic shape file are
  // renamed with it in every open window.
  CATUnicodeString usPsnNodeType;
  KDN_CHECK_HR(GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL), "GetPsnNodeType");
  const bool bIsShapeFile =
      usPsnNodeType.GetLengthInChar() > 0 &&
      (usPsnNodeType == usV4MODEL || usPsnNodeType == usCGR || usPsnNodeType == usGENERICSHAPE_1 ||
       usPsnNodeType == usGENERICSHAPE_2 || usPsnNodeType == usGENERICSHAPE_3 || usPsnNodeType == usGENERICSHAPE_4 ||
       usPsnNodeType == usGENERICSHAPE_5);
  if (!bIsShapeFile) KDN_RETURN_OK;
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  // Without a layout there are no windows to search. The product itself has been renamed by then,
  // so this counts as success.
  if (!pLayout) KDN_RETURN_OK;
  CATListPtrCATFrmWindow Windows = pLayout->GetWindowList();
  for (int i = 1; i <= Windows.Size(); i++) {
    CATFrmWindow* pWindow = Windows[i];
    CATFrmEditor* pEditor = pWindow ? pWindow->GetEditor() : NULL;
    if (!pEditor) continue;
    CATIProduct_var spIProductOnRoot;
    hr = KDNDocUtil::GetRootProductFromEditor(pEditor, &spIProductOnRoot);
    // A window whose root product cannot be found is traced and passed over, so that the remaining
    // windows are still searched.
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNDocUtil::GetRootProductFromEditor");
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    KDNIPsnNode_var spPsnNodeOnRoot(spIProductOnRoot);
    if (!spPsnNodeOnRoot) continue;
    CATListValCATBaseUnknown_var AllChildren;
    KDN_CHECK_HR(spPsnNodeOnRoot->GetAllChildren(&AllChildren, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, FALSE),
                 "spPsnNodeOnRoot->GetAllChildren");
    for (int j = 1; j <= AllChildren.Size(); j++) {
      CATIProduct_var spProductOnChild(AllChildren[j]);
      KDN_CHECK_VAR(spProductOnChild);
      // Products are matched by the old number alone. In a change from "P1" to "P2", children that
      // show "P1" are rewritten and a child "P3" stays. Each write is read back like the first
      // one, and a refused write makes the whole call fail.
      if (spProductOnChild->GetPartNumber() == usOldPartNumber)
        KDN_CHECK_HR(PNL::WritePartNumber(spProductOnChild, usPartNumber), "spProductOnChild->SetPartNumber");
    }
  }
  KDN_RETURN_OK;
}

// ---- the path to the root ------------------------------------------------------------------------

HRESULT KDNEPsnNodeOnASMPRODUCT::GetPathToRootPartInstanceInfo(
    CATListValKDNPartInstanceInfo* pPathToRootPartInstanceInfoList, CATIProduct_var* pspIProductOnPdmPartMainNode) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetPathToRootPartInstanceInfo");
  KDN_CHECK_ASSERT(pPathToRootPartInstanceInfoList != NULL);
  // The list is emptied first and filled only at the very end, so a failure on the way leaves it
  // empty instead of holding half a path or that of an earlier call.
  pPathToRootPartInstanceInfoList->RemoveAll();

  KDNBomType BomType = KDN_BOM_TYPE_INVALID;
  KDN_CHECK_HR(GetPdmBomInfo(&BomType, TRUE, KDN_CONTEXT_PROCESS_DEFAULT), "GetPdmBomInfo");
  KDNIPsnNode_var spIPsnNodeOnCurrentNode;
  // A non-BOM node starts the path itself. Any other node is replaced by its main node, so that
  // the path runs over nodes known to the PDM structure; if there is none, the call fails.
  if (BomType == KDN_BOM_TYPE_NONBOM) {
    spIPsnNodeOnCurrentNode = KDNIPsnNode_var(this);
  } else {
    const HRESULT hr = GetPdmPartMainNode(&spIPsnNodeOnCurrentNode, NULL);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_FAIL;
    }
  }
  KDN_CHECK_VAR(spIPsnNodeOnCurrentNode);
  if (pspIProductOnPdmPartMainNode) {
    *pspIProductOnPdmPartMainNode = CATIProduct_var(spIPsnNodeOnCurrentNode);
    KDN_CHECK_VAR(*pspIProductOnPdmPartMainNode);
  }

  CATListValKDNPartInstanceInfo UpwardPath;
  for (;;) {
    CATIProduct_var spIProductOnFather;
    const HRESULT hr = spIPsnNodeOnCurrentNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
    // Running out of fathers is the normal end of the climb. The root gets no record of its own,
    // so a start at the root gives an empty list and OK.
    if (FAILED(hr) || !spIProductOnFather) {
      KDNErrorUtil::ForgetError(hr);
      break;
    }
    CATIProduct_var spIProductOnCurrentNode(spIPsnNodeOnCurrentNode);
    KDN_CHECK_VAR(spIProductOnCurrentNode);
    KDNBomType CurrentBomType = KDN_BOM_TYPE_INVALID;
    KDN_CHECK_HR(spIPsnNodeOnCurrentNode->GetPdmBomInfo(&CurrentBomType, TRUE, KDN_CONTEXT_PROCESS_DEFAULT),
                 "spIPsnNodeOnCurrentNode->GetPdmBomInfo");
    CATUnicodeString usInstanceName;
    KDN_CHECK_HR(spIPsnNodeOnCurrentNode->GetInstanceName(&usInstanceName, NULL, NULL, NULL), "GetInstanceName");
    KDNPartInstanceInfo Record;
    // A record pairs the father's part number with the node's own instance name and notes whether
    // the node is non-BOM. For B.1 in A and A.1 in R, the climb collects A with B.1 and then R
    // with A.1.
    Record.SetInstanceInfo(spIProductOnFather->GetPartNumber(), usInstanceName,
                           CurrentBomType == KDN_BOM_TYPE_NONBOM ? TRUE : FALSE);
    UpwardPath.Append(Record);
    spIPsnNodeOnCurrentNode = KDNIPsnNode_var(spIProductOnFather);
    KDN_CHECK_VAR(spIPsnNodeOnCurrentNode);
  }
  // The climb gathers the records from the bottom up, while callers get them from the root down.
  // The list counts from 1, so the copy runs from its size down to 1: R with A.1 comes first, then
  // A with B.1.
  for (int i = UpwardPath.Size(); i >= 1; i--) pPathToRootPartInstanceInfoList->Append(UpwardPath[i]);
  KDN_RETURN_OK;
}

// ---- the PDM file-object info -------------------------------------------------------------------

HRESULT KDNEPsnNodeOnASMPRODUCT::GetPdmFileObjInfo(CATUnicodeString* pusPdmFileObjInfo) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetPdmFileObjInfo");
  KDN_CHECK_ASSERT(pusPdmFileObjInfo != NULL);
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  CATUnicodeString usPsnNodeType, usFileName;
  KDN_CHECK_HR(GetPsnNodeType(&usPsnNodeType, &usFileName, NULL, NULL), "GetPsnNodeType");

  // An embedded component gets no file-object info. The call still returns OK and leaves the
  // caller's text unchanged, so a caller cannot tell this case by the result code.
  if (usPsnNodeType == usEMBCOMP) {
    // Lookups ask this many times per action: the message goes to the
    // information list once per component and action.
    unsigned char bIsTempNode = FALSE;
    HRESULT hr = g_KDNLoadManager.GetIsTempNode(spIProductOnThis, &bIsTempNode, FALSE);
    KDNErrorUtil::ForgetError(hr);
    // If the state cannot be determined, the component is treated as not temporary, and the user
    // gets the message rather than silence.
    if (FAILED(hr)) bIsTempNode = FALSE;
    // The order of the two tests matters: FirstReportInAction notes the path as reported when it
    // is called. A temporary node must be sorted out before that, or it would use up the one
    // message for its path in this action.
    if (!bIsTempNode && PNL::FirstReportInAction(KDNTraceUtil::GetPsnPathToRootString(spIProductOnThis))) {
      CATError* pMessage = KDNMessageUtil::PsnEmbeddedComponentNotSupported(spIProductOnThis);
      // The information list takes the message over.
      KDN_CHECK_HR(KDNGlobVarsUtil::AddMessageToInfoListDialog(pMessage, TRUE),
                   "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    }
    KDN_RETURN_OK;
  }

  const KDNCatiaFileClass FileClass = CatiaFileClassStringToEnum(usPsnNodeType);
  if (FileClass == KDN_CATIAFILECLASS_INVALID) {
    // The node is selected so that the user sees which one the message
    // means; without a window (batch mode) there is nothing to select, and a
    // failed selection must not hide the message.
    if (!KDNGlobVarsUtil::GetUseBatchMode()) {
      const HRESULT hr = Select(TRUE);
      KDN_CHECK_HR_TRACE(hr, "this->Select");
      KDNErrorUtil::ForgetError(hr);
    }
    const CATUnicodeString usPath = KDNTraceUtil::GetPsnPathToRootString(spIProductOnThis);
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetPdmFileObjInfo, Invalid Catia file type or suffix:  '", usPsnNodeType,
                   "' \nfor: '", usPath, "'");
    CATError* pError = KDNMessageUtil::InvalidCatiaFileTypeOrExtension(usPsnNodeType, usPath);
    KDN_CHECK_ASSERT(pError != NULL);
    KDN_RETURN_ERROR(pError);
  }

  CATUnicodeString usPdmClass, usBaseName;
  // The PDM class is looked up by file class, with the BOM type fixed to non-BOM, whatever BOM
  // type the node itself has.
  KDN_CHECK_HR(KDNPdmSessionUtil::GetCatiaFileClassInfo(FileClass, &usPdmClass, NULL, NULL, KDN_BOM_TYPE_NONBOM),
               "KDNPdmSessionUtil::GetCatiaFileClassInfo");
  // The extension is dropped, since the class after the slash tells the kind of file. File name
  // "wheel.CATPart" with a PDM class "Doc" gives "wheel/Doc".
  KDN_CHECK_HR(KDNFileUtil::GetFileNameWithoutExtension(usFileName, &usBaseName),
               "KDNFileUtil::GetFileNameWithoutExtension");
  *pusPdmFileObjInfo = usBaseName;
  pusPdmFileObjInfo->Append("/");
  pusPdmFileObjInfo->Append(usPdmClass);
  KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetPdmFileObjInfo -> *pusPdmFileObjInfo:[", *pusPdmFileObjInfo, "]");
  KDN_RETURN_OK;
}
