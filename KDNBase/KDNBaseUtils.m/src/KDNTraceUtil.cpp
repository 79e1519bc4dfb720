// Text labels and trace dumps of the system's objects.

#include "KDNTraceUtil.h"

#include <iostream>
#include <memory>
#include <vector>

#include "CATDocument.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATISpecAttrAccess.h"
#include "CATISpecAttrKey.h"
#include "CATISpecObject.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValCATISpecObject_var.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATListValKDNPartInstanceInfo.h"
#include "CATListValKDNPartToPartRelInstanceInfo.h"
#include "CATListValKDNPsnNodeForUpdate.h"
#include "CATListValKDNTrafoMatrix.h"
#include "CATPathElement.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableCatBaseUnknownListValue.h"
#include "KDNHashTableCatBaseUnknownNvSetValue.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableFileStructureInfoValue.h"
#include "KDNHashTableNodeAttributePtrValue.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNHashTableStringListValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNIDrawing.h"
#include "KDNIGlobal.h"
#include "KDNIInfoNode.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNILinkToKdn.h"
#include "KDNINode.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNNameValueListAttr.h"
#include "KDNNodeAttr.h"
#include "KDNNodesToRetrieve.h"
#include "KDNObjectAttr.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSimpleListAttr.h"
#include "KDNSpecAttrTexts.h"
#include "KDNStringAttr.h"
#include "KDNStringUtil.h"
#include "KDNSyncReason.h"
#include "KDNTableAttr.h"
#include "KDNVisUtil.h"

namespace {

// Writes the parts, without a line break, through the trace gate (or, with
// iErrorGate, through the error gate).
template <class... T>
void WriteGated(bool iErrorGate, const T&... iParts)
{
  if (iErrorGate ? KDNDebugUtil::IsErrorTraceOn() : KDNDebugUtil::IsTraceOn()) {
    std::ostream& os = KDNDebugUtil::Stream();
    (KDNDebugUtil::Put(os, iParts), ...);
  }
}

template <class... T>
void Write(const T&... iParts)
{
  WriteGated(false, iParts...);
}

// The dumps that do nothing at all unless the trace level is 1 or 3.
bool TraceLevelIsOneOrThree()
{
  if (!KDNDebugUtil::GetDebugStatus()) return false;
  const int iLevel = KDNDebugUtil::GetDebugTraceLevel();
  return iLevel == 1 || iLevel == 3;
}

// The key begins with the filter (an empty filter selects every key).
bool KeyMatchesFilter(const CATUnicodeString& usKey, const CATUnicodeString& usKeyFilter)
{
  return usKeyFilter.IsNull() || usKey.SearchSubString(usKeyFilter, 0, CATUnicodeString::CATSearchModeForward) == 0;
}

const CATUnicodeString usNULL_VAR("<NULL_var>");

using KDNSpecAttrTexts::TakeOver;

}  // namespace

// ---------------------------------------------------------------------------
// Labels
// ---------------------------------------------------------------------------

void KDNTraceUtil::PrintTabs(int iCount)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintTabs");
  for (int i = 0; i < iCount; i++) Write('\t');
}

CATUnicodeString KDNTraceUtil::GetBooleanString(const unsigned char& bValue)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::GetBooleanString");
  return CATUnicodeString(bValue ? "TRUE" : "FALSE");
}

CATUnicodeString KDNTraceUtil::GetBomTypeString(const KDNBomType& BomType)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::GetBomTypeString");
  switch (static_cast<int>(BomType)) {
    case KDN_BOM_TYPE_INVALID: return CATUnicodeString("KDN_BOM_TYPE_INVALID");
    case KDN_BOM_TYPE_BOM: return CATUnicodeString("KDN_BOM_TYPE_BOM");
    case KDN_BOM_TYPE_NONBOM: return CATUnicodeString("KDN_BOM_TYPE_NONBOM");
    case KDN_BOM_TYPE_ALL: return CATUnicodeString("KDN_BOM_TYPE_ALL");
    default: return CATUnicodeString("?");
  }
}

CATUnicodeString KDNTraceUtil::GetSyncReasonString(unsigned int uiSyncReasons)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::GetSyncReasonString");
  if (uiSyncReasons == KDN_SYNC_REASON_SYNC_NOT_NECESSARY)
    return CATUnicodeString("KDN_SYNC_REASON_SYNC_NOT_NECESSARY");

  CATUnicodeString usReasons;
  if (uiSyncReasons & KDN_SYNC_REASON_DUPLICATE) usReasons += "KDN_SYNC_REASON_DUPLICATE";
  if (uiSyncReasons & KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT) {
    if (!usReasons.IsNull()) usReasons += "|";
    usReasons += "KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT";
  }
  return usReasons;
}

CATUnicodeString KDNTraceUtil::GetString(const KDNSelectionWindow& SelectionWindow)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::GetString");
  switch (static_cast<int>(SelectionWindow)) {
    case INVALID_SELECTION_WINDOW: return CATUnicodeString("INVALID_SELECTION_WINDOW");
    case CATIA_WINDOW: return CATUnicodeString("CATIA_WINDOW");
    case KDN_WINDOW: return CATUnicodeString("KDN_WINDOW");
    default: return CATUnicodeString("<switch/default>");
  }
}

CATUnicodeString KDNTraceUtil::GetString(const KDNIPdmUpdCtx_var& spIPdmUpdCtx)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::GetString");
  if (!spIPdmUpdCtx) return usNULL_VAR;
  return spIPdmUpdCtx->ToString();
}

CATUnicodeString KDNTraceUtil::GetEditorString(const CATIEditor_var& spIEditor)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::GetEditorString");
  if (!spIEditor) return CATUnicodeString("[NULL_var]");

  CATUnicodeString usEditorString("[ERROR]");
  CATTry {
    CATFrmEditor* pFrmEditor = spIEditor->GetEditor();
    KDN_CHECK_ASSERT_THROW(pFrmEditor != NULL);
    CATDocument* pDocument = pFrmEditor->GetDocument();
    KDN_CHECK_ASSERT_THROW(pDocument != NULL);
    usEditorString = pDocument->StorageName();
  }
  CATCatch(CATError, pError) {
    KDN_TRACE("caught error:'", pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
    if (pError) pError->Release();
  }
  CATEndTry;
  return usEditorString;
}

CATUnicodeString KDNTraceUtil::GetNodeString(const CATBaseUnknown_var& spNode, unsigned char bBrackets,
                                             unsigned char bWithClass, unsigned char bWithRelation,
                                             unsigned char bWithKey)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::GetNodeString");
  if (!spNode) return bBrackets ? "[" + usNULL_VAR + "]" : usNULL_VAR;

  // A PDM node: the default root node has a fixed label; the others are
  // labelled by their PDM key.
  CATUnicodeString usKey;
  KDNIPdmNode_var spIPdmNode(spNode);
  if (!!spIPdmNode) {
    CATBoolean bIsDefaultRootNode = FALSE;
    HRESULT hr = KDNPdmGraphUtil::IsDefaultRootNode(spIPdmNode, &bIsDefaultRootNode);
    if (SUCCEEDED(hr) && bIsDefaultRootNode) return CATUnicodeString("'default root node'");
    usKey = spIPdmNode->GetPdmKey();
  }

  KDNINode_var spINode(spNode);
  if (!!spINode) {
    CATUnicodeString usClass;
    if (bWithClass) {
      HRESULT hr = spINode->GetPdmClass(&usClass);
      KDN_CHECK_HR_TRACE(hr, "spINode->GetPdmClass");
    }

    CATUnicodeString usLabel;
    if (FAILED(spINode->GetNodeDescriptionString(&usLabel))) {
      usLabel = "'?KDN-Node?'";
      if (bWithClass) usLabel += " (" + usClass + ")";
      return bBrackets ? "[" + usLabel + "]" : usLabel;
    }

    CATUnicodeString usExtra = usClass;
    if (bWithKey) usExtra = usExtra.IsNull() ? usKey : usExtra + "|" + usKey;
    if (!usExtra.IsNull()) usLabel += " (" + usExtra + ")";
    if (bBrackets) usLabel = "[" + usLabel + "]";

    if (bWithRelation) {
      // The PDM relation node behind the object: the object itself, or the PDM
      // node a tree node of a relation shows.
      KDNIPdmRelNode_var spIPdmRelNode(spNode);
      if (!spIPdmRelNode) {
        KDNIRepNode_var spIRepNode(spNode);
        CATBoolean bRepresentsPdmRelNode = FALSE;
        if (!!spIRepNode && SUCCEEDED(spIRepNode->RepresentsPdmRelNode(&bRepresentsPdmRelNode, NULL)) &&
            bRepresentsPdmRelNode) {
          KDNIPdmNode_var spIPdmNodeOfRepNode;
          HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNodeOfRepNode, FALSE, NULL);
          KDN_CHECK_HR_TRACE(hr, "spIRepNode->GetPdmNode");
          if (SUCCEEDED(hr)) spIPdmRelNode = spIPdmNodeOfRepNode;
        }
      }
      if (!!spIPdmRelNode) {
        CATUnicodeString usPdmRelString;
        HRESULT hr = GetPdmRelString(spIPdmRelNode, bWithClass, bWithKey, &usPdmRelString);
        KDN_CHECK_HR_TRACE(hr, "GetPdmRelString");
        if (bWithKey)
          usLabel = usPdmRelString;
        else
          usLabel += " (rel: " + usPdmRelString + " )";
      }
    }
    return usLabel;
  }

  CATIProduct_var spIProduct(spNode);
  if (!!spIProduct) {
    CATUnicodeString usLabel;
    if (FAILED(spIProduct->IsReference())) {
      // An instance: the father's part number and the instance name.
      CATUnicodeString usParent;
      KDNIPsnNode_var spIPsnNode(spIProduct);
      if (!spIPsnNode) {
        usParent = "'no PSN node interface'";
      } else {
        CATIProduct_var spIProductOnFather;
        HRESULT hr = spIPsnNode->GetFatherProduct(&spIProductOnFather, FALSE, FALSE);
        if (FAILED(hr) || !spIProductOnFather)
          usParent = "'no parent PSN node'";
        else
          usParent = spIProductOnFather->GetPartNumber();
      }
      CATUnicodeString usInstanceName;
      if (FAILED(spIProduct->GetPrdInstanceName(usInstanceName))) usInstanceName = "'no PSN instance name'";
      usLabel = usParent + "/" + usInstanceName;
    } else {
      usLabel = spIProduct->GetPartNumber();
    }
    return bBrackets ? "[" + usLabel + "]" : usLabel;
  }

  KDNIDrawing_var spIDrawing(spNode);
  if (!!spIDrawing) {
    CATUnicodeString usFileName;
    if (FAILED(spIDrawing->GetFileName(&usFileName)) || usFileName.IsNull()) usFileName = "?<Drawing>?";
    return bBrackets ? "[" + usFileName + "]" : usFileName;
  }

  CATUnicodeString usUnknown("'??" "?'");  // split: no trigraph
  return bBrackets ? "[" + usUnknown + "]" : usUnknown;
}

HRESULT KDNTraceUtil::GetPdmRelString(const KDNIPdmRelNode_var& spIPdmRelNode, unsigned char bWithClass,
                                      unsigned char bWithKey, CATUnicodeString* pusPdmRelString)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::GetPdmRelString");
  KDN_CHECK_VAR(spIPdmRelNode);
  KDN_CHECK_ASSERT(pusPdmRelString != NULL);
  *pusPdmRelString = "";

  KDNIPdmObjNode_var spIPdmObjNodeOnLeftObject, spIPdmObjNodeOnRightObject;
  spIPdmRelNode->GetLeftObject(&spIPdmObjNodeOnLeftObject);
  spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRightObject);

  // The nodes that the keys stored in the relation name.
  KDNIPdmNode_var spIPdmNodeOnLeftByKey, spIPdmNodeOnRightByKey;
  HRESULT hr = KDNPdmGraphUtil::GetCorrespondingObjNodesByPdmKey(KDNIPdmNode_var(spIPdmRelNode),
                                                                 &spIPdmNodeOnLeftByKey, &spIPdmNodeOnRightByKey);
  if (FAILED(hr)) KDN_TRACE("KDNPdmGraphUtil::GetCorrespondingObjNodesByPdmKey !");

  // Per end: the key text names the node of the key when it is not the end
  // object itself.
  CATUnicodeString usKeyText[2];
  const KDNIPdmObjNode_var* pEndObjects[2] = {&spIPdmObjNodeOnLeftObject, &spIPdmObjNodeOnRightObject};
  const KDNIPdmNode_var* pEndsByKey[2] = {&spIPdmNodeOnLeftByKey, &spIPdmNodeOnRightByKey};
  for (int iEnd = 0; iEnd < 2; iEnd++) {
    CATBoolean bSame = FALSE;
    if (!!*pEndObjects[iEnd]) {
      KDNIPdmNode_var spIPdmNodeOnEndObject(*pEndObjects[iEnd]);
      KDN_CHECK_VAR(spIPdmNodeOnEndObject);
      if (!!*pEndsByKey[iEnd]) {
        hr = KDNPdmGraphUtil::KeysAreEqual(spIPdmNodeOnEndObject, *pEndsByKey[iEnd], &bSame);
        KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::KeysAreEqual");
        if (FAILED(hr)) bSame = FALSE;
      }
    }
    if (!bSame) usKeyText[iEnd] = GetNodeString(*pEndsByKey[iEnd], 0, bWithClass, 0, bWithKey);
  }

  *pusPdmRelString = GetNodeString(spIPdmObjNodeOnLeftObject, 0, bWithClass, 0, bWithKey) + " <---> " +
                     GetNodeString(spIPdmRelNode, 0, bWithClass, 0, bWithKey) + " <---> " +
                     GetNodeString(spIPdmObjNodeOnRightObject, 0, bWithClass, 0, bWithKey);
  if (!usKeyText[0].IsNull() || !usKeyText[1].IsNull())
    *pusPdmRelString += " (" + usKeyText[0] + " / " + usKeyText[1] + ")";
  KDN_RETURN_OK;
}

CATUnicodeString KDNTraceUtil::GetPsnPathToRootString(const CATIProduct_var& spIProduct, unsigned char bOneLine)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::GetPsnPathToRootString");
  if (!spIProduct) return CATUnicodeString();
  KDNIPsnNode_var spIPsnNode(spIProduct);
  if (!spIPsnNode) return CATUnicodeString();

  // The labels from the root down to the product.
  CATListValCATUnicodeString Labels;
  CATIProduct_var spIProductOnCurrent(spIProduct);
  while (!!spIProductOnCurrent) {
    Labels.InsertAt(1, GetNodeString(spIProductOnCurrent));
    KDNIPsnNode_var spIPsnNodeOnCurrent(spIProductOnCurrent);
    CATIProduct_var spIProductOnFather;
    if (!spIPsnNodeOnCurrent || FAILED(spIPsnNodeOnCurrent->GetFatherProduct(&spIProductOnFather, FALSE, FALSE)))
      break;
    spIProductOnCurrent = spIProductOnFather;
  }

  CATUnicodeString usPath;
  if (bOneLine) {
    usPath = "'";
    for (int i = 1; i <= Labels.Size(); i++) {
      if (i > 1) usPath += " / ";
      usPath += Labels[i];
    }
    usPath += "'";
  } else {
    for (int i = 1; i <= Labels.Size(); i++) {
      if (i > 1) usPath += "\n";
      for (int iBlank = 1; iBlank < i; iBlank++) usPath += " ";
      usPath += Labels[i];
    }
  }
  return usPath;
}

void KDNTraceUtil::PrintNodeStrings(const CATListValCATBaseUnknown_var& Nodes, const CATUnicodeString& usCaption,
                                    unsigned char bMultiLine, unsigned char bBrackets, unsigned char bWithClass,
                                    unsigned char bWithRelation, const CATListValCATUnicodeString& Names)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintNodeStrings");
  const bool bWithNames = Names.Size() > 0 && Names.Size() == Nodes.Size();
  const char* pcBlank = "";
  if (!usCaption.IsNull()) {
    Write(usCaption, bMultiLine ? "\n" : " ");
    pcBlank = " ";
  }

  for (int i = 1; i <= Nodes.Size(); i++) {
    if (!KDNDebugUtil::IsTraceOn()) continue;
    const CATUnicodeString usLabel = GetNodeString(Nodes[i], bBrackets, bWithClass, bWithRelation, 0);
    if (bMultiLine) {
      if (bWithNames)
        Write("'", Names[i], "' -> ", pcBlank, usLabel, "\n");
      else
        Write(pcBlank, usLabel, "\n");
    } else {
      if (i > 1) Write(", ");
      if (bWithNames)
        Write("'", Names[i], "'->'", usLabel, "'");
      else
        Write("'", usLabel, "'");
    }
  }
}

// ---------------------------------------------------------------------------
// PDM nodes, relations and containers
// ---------------------------------------------------------------------------

HRESULT KDNTraceUtil::PrintAllPdmNodes()
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintAllPdmNodes");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");

  CATListValCATBaseUnknown_var PdmNodes;
  hr = spIPdmNodeCont->GetAllPdmNodes(&PdmNodes);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->GetAllPdmNodes");

  hr = PrintKdnPdmNodeList(PdmNodes);
  KDN_CHECK_HR(hr, "PrintKdnPdmNodeList");
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintGlobalPdmNodeContainerContent()
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintGlobalPdmNodeContainerContent");
  KDNIGlobal_var spIGlobal;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalInterface");
  KDN_CHECK_VAR(spIGlobal);

  KDNIPdmNodeCont_var spIPdmNodeCont;
  hr = spIGlobal->GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "spIGlobal->GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);

  CATListValCATBaseUnknown_var PdmNodes;
  hr = spIPdmNodeCont->GetAllPdmNodes(&PdmNodes);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->GetAllPdmNodes");

  hr = PrintKdnPdmNodeList(PdmNodes);
  KDN_CHECK_HR(hr, "PrintKdnPdmNodeList");
  KDN_RETURN_OK;
}

void KDNTraceUtil::PrintPdmNodeInfo(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPdmNodeInfo");
  if (!TraceLevelIsOneOrThree()) return;

  KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
  if (!spIPdmRelNode) {
    KDN_TRACE_LINE(GetNodeString(spIPdmNode));
    return;
  }
  CATUnicodeString usPdmRelString;
  HRESULT hr = GetPdmRelString(spIPdmRelNode, 0, 0, &usPdmRelString);
  KDN_CHECK_HR_TRACE(hr, "GetPdmRelString");
  KDN_TRACE_LINE(usCaption, " ", usPdmRelString);
}

void KDNTraceUtil::PrintPdmNodeListInfo(const CATListValCATBaseUnknown_var& PdmNodes, const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPdmNodeListInfo");
  if (!TraceLevelIsOneOrThree()) return;

  if (!usCaption.IsNull()) KDN_TRACE_LINE(usCaption);
  for (int i = 1; i <= PdmNodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNode(PdmNodes[i]);
    if (!spIPdmNode) {
      KDN_CHECK_VAR_TRACE(spIPdmNode);
      return;
    }
    PrintPdmNodeInfo(spIPdmNode, CATUnicodeString());
  }
}

HRESULT KDNTraceUtil::PrintPdmNodeAttributes(const KDNIRepNode_var& spIRepNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPdmNodeAttributes");
  KDN_CHECK_VAR(spIRepNode);
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, FALSE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  hr = PrintKdnAttributes(spIPdmNode, 0);
  KDN_CHECK_HR(hr, "PrintKdnAttributes");
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintDisplayString(const KDNIRepNode_var& spIRepNode, unsigned char bWithPath)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintDisplayString");
  KDN_CHECK_VAR(spIRepNode);
  CATUnicodeString usDisplayString;
  HRESULT hr = spIRepNode->GetDisplayString(&usDisplayString, FALSE);
  KDN_CHECK_HR(hr, "spIRepNode->GetDisplayString");

  if (!bWithPath) {
    KDN_TRACE_LINE("Rep Node:[", usDisplayString, "]");
    KDN_RETURN_OK;
  }

  CATUnicodeString usPath;
  KDNIRepNode_var spIRepNodeOnParent;
  if (SUCCEEDED(spIRepNode->GetParent(&spIRepNodeOnParent)) && !!spIRepNodeOnParent)
    usPath = GetNodeString(spIRepNodeOnParent) + " / ";
  usPath += GetNodeString(spIRepNode) + " / ";

  KDNINodeAttributes_var spINodeAttributesOnRepNode(spIRepNode);
  KDN_CHECK_VAR(spINodeAttributesOnRepNode);
  CATUnicodeString usKey;
  hr = spINodeAttributesOnRepNode->GetKey(&usKey);
  KDN_CHECK_HR(hr, "spINodeAttributesOnRepNode->GetKey");
  usPath += usKey;

  KDN_TRACE_LINE("Rep Node:[", usPath, "]");
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintMatrixList(const CATListValKDNTrafoMatrix& TrafoMatrices)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintMatrixList");
  KDN_TRACE_LINE("Matrix List:");
  for (int i = 1; i <= TrafoMatrices.Size(); i++) {
    KDN_TRACE_LINE("Matrix [", i, "]:");
    HRESULT hr = TrafoMatrices[i].Print();
    KDN_CHECK_HR(hr, "KDNTrafoMatrix::Print");
  }
  KDN_RETURN_OK;
}

void KDNTraceUtil::PrintNodeRelationInfo(const KDNNodeRelationInfo& NodeRelationInfo)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintNodeRelationInfo");
  KDN_TRACE_LINE("relation name:", NodeRelationInfo.GetRelationName(), ", relation direction:",
                 NodeRelationInfo.GetRelationDirection());
}

void KDNTraceUtil::PrintNodeRelationInfoList(const CATListValKDNNodeRelationInfo& NodeRelationInfos,
                                             const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintNodeRelationInfoList");
  const CATUnicodeString usPrefix = usCaption.IsNull() ? usCaption : usCaption + " -> ";
  KDN_TRACE(usPrefix, NodeRelationInfos.Size(), " node relation info(s)");
  for (int i = 1; i <= NodeRelationInfos.Size(); i++) {
    Write(i, ".: ");
    PrintNodeRelationInfo(NodeRelationInfos[i]);
  }
}

// ---------------------------------------------------------------------------
// Hash tables
// ---------------------------------------------------------------------------

HRESULT KDNTraceUtil::PrintHashTable(const CATHashTabKDNHashTableNodeAttributePtrValue& Ht, unsigned char bMultiLine,
                                     const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintHashTable");
  int iWritten = 0;
  for (KDNHashTableNodeAttributePtrValue* pValue = Ht.Next(static_cast<const KDNHashTableNodeAttributePtrValue*>(NULL));
       pValue != NULL; pValue = Ht.Next(pValue)) {
    if (iWritten++) Write(bMultiLine ? "\n" : ", ");
    const KDNNodeAttr* pNodeAttr = pValue->GetPtr();
    KDN_CHECK_ASSERT(pNodeAttr != NULL);
    Write("[", pValue->GetKey(), bMultiLine ? "] -> [" : "]->[", pNodeAttr->ToString(KDN_TO_STRING_DEFAULT), "]");
  }
  Write("\n");
  KDN_RETURN_OK;
}

void KDNTraceUtil::PrintHashTable(const CATHashTabKDNHashTableCatBaseUnknownListValue& Ht, unsigned char bMultiLine,
                                  unsigned char bKeysOnly, const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintHashTable");
  const CATListValCATUnicodeString NoNames;
  int iWritten = 0;
  for (KDNHashTableCatBaseUnknownListValue* pValue =
           Ht.Next(static_cast<const KDNHashTableCatBaseUnknownListValue*>(NULL));
       pValue != NULL; pValue = Ht.Next(pValue)) {
    if (iWritten++ && !bMultiLine) Write(" ");
    if (bKeysOnly) {
      Write("[", pValue->GetKey(), "] -> [?]");
      if (bMultiLine) Write("\n");
    } else {
      PrintNodeStrings(pValue->GetValues(), "[" + pValue->GetKey() + "] ->", bMultiLine, 0, 0, 0, NoNames);
    }
  }
  if (!bMultiLine) Write("\n");
}

void KDNTraceUtil::PrintHashTable(const CATHashTabKDNHashTableCatBaseUnknownNvSetValue& Ht, unsigned char bMultiLine,
                                  unsigned char bKeysOnly, const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintHashTable");
  int iWritten = 0;
  for (KDNHashTableCatBaseUnknownNvSetValue* pValue =
           Ht.Next(static_cast<const KDNHashTableCatBaseUnknownNvSetValue*>(NULL));
       pValue != NULL; pValue = Ht.Next(pValue)) {
    if (iWritten++ && !bMultiLine) Write(" ");
    if (bKeysOnly) {
      Write("[", pValue->GetKey(), "] -> [?]\n");
    } else {
      CATListValCATUnicodeString Names;
      CATListValCATBaseUnknown_var Objects;
      HRESULT hr = pValue->GetNvSet(&Names, &Objects);
      KDN_CHECK_HR_TRACE(hr, "GetNvSet");
      PrintNodeStrings(Objects, "[" + pValue->GetKey() + "] ->", bMultiLine, 0, 0, 0, Names);
    }
  }
  if (!bMultiLine) Write("\n");
}

void KDNTraceUtil::PrintHashTable(const CATHashTabKDNHashTableCatBaseUnknownValue& Ht, unsigned char bMultiLine,
                                  unsigned char bKeysOnly, const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintHashTable");
  int iWritten = 0;
  for (KDNHashTableCatBaseUnknownValue* pValue = Ht.Next(static_cast<const KDNHashTableCatBaseUnknownValue*>(NULL));
       pValue != NULL; pValue = Ht.Next(pValue)) {
    if (iWritten++) Write(bMultiLine ? "\n" : ", ");
    Write("[", pValue->GetKey(), bMultiLine ? "] -> [" : "]->[",
          bKeysOnly ? CATUnicodeString("?") : GetNodeString(pValue->GetValue()), "]");
  }
  Write("\n");
}

void KDNTraceUtil::PrintHashTable(const CATHashTabKDNHashTableFileStructureInfoValue& Ht, unsigned char bMultiLine,
                                  const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintHashTable");
  Write("\n");
  int iWritten = 0;
  for (KDNHashTableFileStructureInfoValue* pValue =
           Ht.Next(static_cast<const KDNHashTableFileStructureInfoValue*>(NULL));
       pValue != NULL; pValue = Ht.Next(pValue)) {
    if (iWritten++ && bMultiLine) Write("\n");
    pValue->Print();
  }
  if (iWritten) Write("\n");
}

void KDNTraceUtil::PrintHashTable(const CATHashTabKDNHashTableNvSetValue& Ht, const CATUnicodeString& usKeyFilter)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintHashTable");
  int iShown = 0;
  for (KDNHashTableNvSetValue* pValue = Ht.Next(static_cast<const KDNHashTableNvSetValue*>(NULL)); pValue != NULL;
       pValue = Ht.Next(pValue)) {
    Write("\n");
    if (!KeyMatchesFilter(pValue->GetKey(), usKeyFilter)) continue;
    pValue->PrintValues();
    iShown++;
  }
  if (Ht.Size() == 0) Write("\n");
  if (iShown) Write("\n");
}

void KDNTraceUtil::PrintHashTable(const CATHashTabKDNHashTablePsnNodeForUpdateValue& Ht, unsigned char bMultiLine,
                                  const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintHashTable");
  int iWritten = 0;
  for (KDNHashTablePsnNodeForUpdateValue* pValue =
           Ht.Next(static_cast<const KDNHashTablePsnNodeForUpdateValue*>(NULL));
       pValue != NULL; pValue = Ht.Next(pValue)) {
    if (iWritten++) Write(bMultiLine ? "\n" : ", ");
    const KDNPsnNodeForUpdate& PsnNodeForUpdate = pValue->GetValue();
    CATUnicodeString usDocumentFilePath;
    HRESULT hr = PsnNodeForUpdate.GetDocumentFileInformation(&usDocumentFilePath, NULL);
    KDN_CHECK_HR_TRACE(hr, "GetDocumentFileInformation");
    Write("[", pValue->GetKey(), bMultiLine ? "] -> [" : "]->[", usDocumentFilePath, " (index:",
          PsnNodeForUpdate.GetIndex(), ")]");
  }
  Write("\n");
}

void KDNTraceUtil::PrintHashTable(const CATHashTabKDNHashTableStringListValue& Ht, unsigned char bMultiLine,
                                  const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintHashTable");
  int iWritten = 0;
  for (KDNHashTableStringListValue* pValue = Ht.Next(static_cast<const KDNHashTableStringListValue*>(NULL));
       pValue != NULL; pValue = Ht.Next(pValue)) {
    if (iWritten++) Write(bMultiLine ? "\n" : ", ");
    CATUnicodeString usValues;
    HRESULT hr = KDNStringUtil::ConvertListToString(pValue->GetValues(), bMultiLine ? "\n" : "|", &usValues);
    if (FAILED(hr)) continue;
    Write("[", pValue->GetKey(), bMultiLine ? "] -> [" : "]->[", usValues, "]");
  }
  Write("\n");
}

void KDNTraceUtil::PrintHashTable(const CATHashTabKDNHashTableStringValue& Ht, unsigned char bMultiLine,
                                  unsigned char bIncludeEmptyValues, const CATUnicodeString& usKeyFilter,
                                  unsigned char bUseErrorGate)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintHashTable");
  int iWritten = 0;
  for (KDNHashTableStringValue* pValue = Ht.Next(static_cast<const KDNHashTableStringValue*>(NULL)); pValue != NULL;
       pValue = Ht.Next(pValue)) {
    if (!bIncludeEmptyValues && pValue->GetValue().IsNull()) continue;
    if (!KeyMatchesFilter(pValue->GetKey(), usKeyFilter)) continue;
    if (iWritten++) WriteGated(bUseErrorGate, bMultiLine ? "\n" : ", ");
    WriteGated(bUseErrorGate, "[", pValue->GetKey(), bMultiLine ? "] -> [" : "]->[", pValue->GetValue(), "]");
  }
  Write("\n");
}

// ---------------------------------------------------------------------------
// CATIA product structure
// ---------------------------------------------------------------------------

HRESULT KDNTraceUtil::PrintPsnAttributes(const CATIProduct_var& spIProductOnPsnNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPsnAttributes");
  if (!TraceLevelIsOneOrThree()) KDN_RETURN_OK;
  KDN_CHECK_VAR(spIProductOnPsnNode);

  const CATUnicodeString usPartNumber = spIProductOnPsnNode->GetPartNumber();
  CATUnicodeString usInstanceName;
  if (FAILED(spIProductOnPsnNode->GetPrdInstanceName(usInstanceName))) {
    KDN_TRACE_LINE("KDNTraceUtil::PrintPsnAttributes -> spIProductOnPsnNode->GetPrdInstanceName !");
    usInstanceName = "";
  }

  if (FAILED(spIProductOnPsnNode->IsReference())) {
    KDNIPsnNode_var spIPsnNode(spIProductOnPsnNode);
    KDN_CHECK_VAR(spIPsnNode);
    CATIProduct_var spIProductOnFather;
    CATUnicodeString usParentPartNumber;
    if (FAILED(spIPsnNode->GetFatherProduct(&spIProductOnFather, FALSE, FALSE)) || !spIProductOnFather)
      usParentPartNumber = "'no parent PSN node'";
    else
      usParentPartNumber = spIProductOnFather->GetPartNumber();
    KDN_TRACE_LINE("Instance: PartNumber:", usPartNumber, "(InstanceName:", usInstanceName,
                   "), parent PartNumber:", usParentPartNumber);
  } else {
    KDN_TRACE_LINE("Reference: PartNumber:", usPartNumber, "(InstanceName:", usInstanceName, ")");
  }
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintPsnNodeInformation(const CATIProduct_var& spIProductOnPsnNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPsnNodeInformation");
  if (!TraceLevelIsOneOrThree()) KDN_RETURN_OK;
  if (!spIProductOnPsnNode) {
    KDN_TRACE_LINE("NULL_var");
    KDN_RETURN_OK;
  }

  HRESULT hr = PrintPsnAttributes(spIProductOnPsnNode);
  if (FAILED(hr)) KDN_TRACE_LINE("KDNTraceUtil::PrintPsnNodeInformation -> PrintPsnAttributes !");

  CATUnicodeString usComponentName;
  hr = KDNInfoUtil::GetComponentName(spIProductOnPsnNode, &usComponentName);
  if (FAILED(hr)) {
    KDN_TRACE_LINE("KDNTraceUtil::PrintPsnNodeInformation -> KDNInfoUtil::GetComponentName !");
    usComponentName = "";
  }
  KDN_TRACE_LINE("component name:[", usComponentName, "]");

  hr = PrintPsnDocumentInformation(spIProductOnPsnNode);
  if (FAILED(hr)) KDN_TRACE_LINE("KDNTraceUtil::PrintPsnNodeInformation -> PrintPsnDocumentInformation !");

  if (FAILED(spIProductOnPsnNode->IsReference())) {
    KDN_TRACE_LINE("-> instance");
    KDN_TRACE_LINE("its reference:");
    CATIProduct_var spIProductOnReference = spIProductOnPsnNode->GetReferenceProduct();
    if (!spIProductOnReference) {
      KDN_TRACE_LINE("reference not found");
    } else {
      hr = PrintPsnAttributes(spIProductOnReference);
      KDN_CHECK_HR(hr, "PrintPsnAttributes");
      CATUnicodeString usReferenceComponentName;
      hr = KDNInfoUtil::GetComponentName(spIProductOnReference, &usReferenceComponentName);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
      KDN_TRACE_LINE("component name: ", usReferenceComponentName);
      hr = PrintPsnDocumentInformation(spIProductOnReference);
      KDN_CHECK_HR(hr, "PrintPsnDocumentInformation");
    }
  } else {
    KDN_TRACE_LINE("-> reference");
  }
  KDN_TRACE_LINE("");
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintPsnDocumentInformation(const CATIProduct_var& spIProductOnPsnNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPsnDocumentInformation");
  CATDocument* pDocument = NULL;
  HRESULT hr = KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProductOnPsnNode, &pDocument, FALSE, FALSE);
  KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
  KDN_CHECK_ASSERT(pDocument != NULL);

  CATUnicodeString usComponentName;
  hr = KDNInfoUtil::GetComponentName(pDocument, &usComponentName);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
  KDN_TRACE_LINE("component name of PSN node document:", usComponentName);
  KDN_TRACE_LINE("storage name of PSN node document:", pDocument->StorageName());

  CATDocument* pShapeRepDocument = NULL;
  hr = KDNPsnTreeUtil::GetShapeRepDocumentPtrFromPsnNode(spIProductOnPsnNode, &pShapeRepDocument, FALSE);
  if (SUCCEEDED(hr) && pShapeRepDocument != NULL) {
    CATUnicodeString usShapeRepComponentName;
    hr = KDNInfoUtil::GetComponentName(pShapeRepDocument, &usShapeRepComponentName);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
    KDN_TRACE_LINE("component name of shape rep document:", usShapeRepComponentName);
    KDN_TRACE_LINE("storage name of shape rep document:", pShapeRepDocument->StorageName());
  } else {
    KDN_TRACE_LINE("no shape rep document");
  }
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintLinkToKdnInformation(const CATIProduct_var& spIProductOnPsnNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintLinkToKdnInformation");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_TRACE_LINE("links to KDN:");

  HRESULT hr = S_OK;
  if (FAILED(spIProductOnPsnNode->IsReference())) {
    KDN_TRACE_LINE("instance:");
    hr = PrintLinkedKdnNodes(spIProductOnPsnNode);
    KDN_CHECK_HR(hr, "PrintLinkedKdnNodes");
    CATIProduct_var spIProductOnReference = spIProductOnPsnNode->GetReferenceProduct();
    if (!!spIProductOnReference) {
      KDN_TRACE_LINE("reference:");
      hr = PrintLinkedKdnNodes(spIProductOnReference);
      KDN_CHECK_HR(hr, "PrintLinkedKdnNodes");
    }
  } else {
    KDN_TRACE_LINE("reference:");
    hr = PrintLinkedKdnNodes(spIProductOnPsnNode);
    KDN_CHECK_HR(hr, "PrintLinkedKdnNodes");
  }
  KDN_TRACE_LINE("");
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintLinkedKdnNodes(const CATIProduct_var& spIProductOnPsnNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintLinkedKdnNodes");
  KDNILinkToKdn_var spILinkToKdn(spIProductOnPsnNode);
  KDN_CHECK_VAR(spILinkToKdn);

  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spILinkToKdn->ProdStrucPdmNodeExists(&bExists, &spIPdmNode, NULL);
  KDN_CHECK_HR(hr, "spILinkToKdn->ProdStrucPdmNodeExists");

  if (bExists) {
    KDN_TRACE_LINE("KDN prod struc node:");
    KDN_TRACE_LINE("pdm node:");
    hr = PrintKdnAttributes(spIPdmNode, 0);
    KDN_CHECK_HR(hr, "PrintKdnAttributes");
  } else {
    KDN_TRACE_LINE("link to KDN is not set");
  }
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintPathElement(CATPathElement* pPathElement)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPathElement");
  KDN_CHECK_ASSERT(pPathElement != NULL);

  for (int i = 0; i < pPathElement->GetSize(); i++) {
    PrintTabs(i);
    CATBaseUnknown_var spBaseUnknownOnPathElement((*pPathElement)[i]);
    KDN_CHECK_VAR(spBaseUnknownOnPathElement);

    CATUnicodeString usComponentName;
    HRESULT hr = KDNInfoUtil::GetComponentName(spBaseUnknownOnPathElement, &usComponentName);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
    Write("ComponentName:", usComponentName);

    CATISpecObject_var spISpecObjectOnPathElement(spBaseUnknownOnPathElement);
    if (!!spISpecObjectOnPathElement)
      Write(" SpecObjectName:", spISpecObjectOnPathElement->GetName(), " SpecObjectDisplayName:",
            spISpecObjectOnPathElement->GetDisplayName());

    CATIProduct_var spIProductOnPathElement(spBaseUnknownOnPathElement);
    if (!!spIProductOnPathElement) {
      CATUnicodeString usInstanceName;
      hr = spIProductOnPathElement->GetPrdInstanceName(usInstanceName);
      KDN_CHECK_HR(hr, "spIProductOnPathElement->GetPrdInstanceName");
      Write(" PartNumber:", spIProductOnPathElement->GetPartNumber(), " InstanceName:", usInstanceName);
    }
    Write("\n");
  }
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintPartInstanceInfoList(const CATListValKDNPartInstanceInfo& PartInstanceInfos)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPartInstanceInfoList");
  KDN_TRACE_LINE("Part Instance Info List:");
  CATUnicodeString usIndentation;
  for (int i = 1; i <= PartInstanceInfos.Size(); i++) {
    CATUnicodeString usPartNumber, usInstanceName;
    PartInstanceInfos[i].GetInstanceInfo(&usPartNumber, &usInstanceName);
    KDN_TRACE_LINE(usIndentation, "[", usPartNumber, "]/[", usInstanceName, "]");
    usIndentation += " ";
  }
  KDN_RETURN_OK;
}

void KDNTraceUtil::PrintPsnNodeForUpdateList(const CATListValKDNPsnNodeForUpdate& PsnNodes,
                                             const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPsnNodeForUpdateList");
  if (!usCaption.IsNull()) KDN_TRACE_LINE(usCaption);
  const CATBoolean bDetailed = TRUE;
  for (int i = 1; i <= PsnNodes.Size(); i++) KDN_TRACE_LINE(PsnNodes[i].ToString(bDetailed));
  KDN_TRACE_LINE("");
}

// ---------------------------------------------------------------------------
// Product nodes
// ---------------------------------------------------------------------------

HRESULT KDNTraceUtil::PrintPsnNodeInformation(const KDNIPsnNode_var& spIPsnNode, const unsigned char& bRecursive,
                                              int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPsnNodeInformation");
  if (!TraceLevelIsOneOrThree()) KDN_RETURN_OK;

  if (iDepth == 0) KDN_TRACE_LINE("");
  if (!spIPsnNode) {
    KDN_TRACE_LINE("KDNTraceUtil::PrintPsnNodeInformation -> ", "spIPsnNode == NULL_var, returning");
    KDN_RETURN_OK;
  }
  const KDNContextProcess NoContextProcess = static_cast<KDNContextProcess>(0);

  CATUnicodeString usPsnNodeType;
  HRESULT hr = spIPsnNode->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL);
  KDN_CHECK_HR(hr, "spIPsnNode->GetPsnNodeType");
  PrintTabs(iDepth);
  KDN_TRACE_LINE("===> ", GetNodeString(spIPsnNode), ", node type:[", usPsnNodeType, "]");

  KDNBomType BomType = KDN_BOM_TYPE_INVALID;
  hr = spIPsnNode->GetPdmBomInfo(&BomType, TRUE, NoContextProcess);
  KDN_CHECK_HR(hr, "spIPsnNode->GetPdmBomInfo");
  CATUnicodeString usBomType;
  if (BomType >= KDN_BOM_TYPE_INVALID && BomType <= KDN_BOM_TYPE_ALL) usBomType = GetBomTypeString(BomType);
  PrintTabs(iDepth);
  KDN_TRACE_LINE("- BOM type:[", usBomType, "]");

  // Direct children and their reference files, BOM first, then non-BOM.
  const KDNBomType ListedBomTypes[2] = {KDN_BOM_TYPE_BOM, KDN_BOM_TYPE_NONBOM};
  const char* const ChildrenCaptions[2] = {"- Direct BOM children:", "- Direct Non-BOM children:"};
  const char* const FilesCaptions[2] = {"- Direct BOM child reference files:",
                                        "- Direct Non-BOM child reference files:"};
  for (int iType = 0; iType < 2; iType++) {
    CATListValCATBaseUnknown_var Children;
    hr = spIPsnNode->GetDirectChildren(&Children, TRUE, TRUE, ListedBomTypes[iType], FALSE, FALSE, TRUE,
                                       NoContextProcess);
    KDN_CHECK_HR(hr, "spIPsnNode->GetDirectChildren");
    PrintTabs(iDepth);
    Write(ChildrenCaptions[iType]);
    for (int i = 1; i <= Children.Size(); i++) {
      if (KDNDebugUtil::IsTraceOn()) Write(" ", GetNodeString(Children[i]));
    }
    Write("\n");
  }
  for (int iType = 0; iType < 2; iType++) {
    CATListValCATBaseUnknown_var ReferenceChildren;
    CATListValCATUnicodeString FileNames;
    hr = spIPsnNode->GetDirectReferenceChildNodes(&ReferenceChildren, ListedBomTypes[iType], &FileNames, TRUE,
                                                  NoContextProcess, FALSE);
    KDN_CHECK_HR(hr, "spIPsnNode->GetDirectReferenceChildNodes");
    PrintTabs(iDepth);
    Write(FilesCaptions[iType]);
    for (int i = 1; i <= FileNames.Size(); i++) Write(" [", FileNames[i], "]");
    Write("\n");
  }

  if (bRecursive) {
    CATListValCATBaseUnknown_var AllChildren;
    hr = spIPsnNode->GetDirectChildren(&AllChildren, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                       NoContextProcess);
    KDN_CHECK_HR(hr, "spIPsnNode->GetDirectChildren");
    for (int i = 1; i <= AllChildren.Size(); i++) {
      KDNIPsnNode_var spIPsnNodeOnChild(AllChildren[i]);
      hr = PrintPsnNodeInformation(spIPsnNodeOnChild, bRecursive, iDepth + 1);
      KDN_CHECK_HR(hr, "PrintPsnNodeInformation");
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintPsnNodeList(const CATListValCATBaseUnknown_var& PsnNodes)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPsnNodeList");
  for (int i = 1; i <= PsnNodes.Size(); i++) {
    Write(i, ". PSN Node: ");
    CATIProduct_var spIProductOnPsnNode(PsnNodes[i]);
    HRESULT hr = PrintPsnAttributes(spIProductOnPsnNode);
    KDN_CHECK_HR(hr, "PrintPsnAttributes");
  }
  KDN_RETURN_OK;
}

// ---------------------------------------------------------------------------
// Node attributes
// ---------------------------------------------------------------------------

namespace {

// One attribute of the node's kind: its pointer through the interface's
// getter, then its printer (the call texts name both for a failure).
template <class Attr, class PrintedAttr>
HRESULT PrintNodeAttribute(KDNINodeAttributes* pINodeAttributesOnKdnNode, const CATUnicodeString& usAttrName,
                           HRESULT (KDNINodeAttributes::*GetAttributePtr)(const CATUnicodeString&, Attr**),
                           const char* pcGetCall, HRESULT (*PrintAttribute)(PrintedAttr*, int, int),
                           const char* pcPrintCall, int iPosition, int iDepth)
{
  Attr* pAttr = NULL;
  HRESULT hr = (pINodeAttributesOnKdnNode->*GetAttributePtr)(usAttrName, &pAttr);
  KDN_CHECK_HR(hr, pcGetCall);
  hr = PrintAttribute(pAttr, iPosition, iDepth);
  KDN_CHECK_HR(hr, pcPrintCall);
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNTraceUtil::PrintKdnAttributes(const CATBaseUnknown_var& spKdnNode, int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintKdnAttributes");
  KDNINodeAttributes_var spINodeAttributesOnKdnNode(spKdnNode);
  KDN_CHECK_VAR(spINodeAttributesOnKdnNode);

  CATUnicodeString usKey;
  HRESULT hr = spINodeAttributesOnKdnNode->GetKey(&usKey);
  KDN_CHECK_HR(hr, "spINodeAttributesOnKdnNode->GetKey");
  KDN_TRACE_LINE("Key:", usKey);

  CATListValCATUnicodeString AttrNames;
  hr = spINodeAttributesOnKdnNode->GetAllAttributeNames(&AttrNames);
  KDN_CHECK_HR(hr, "spINodeAttributesOnKdnNode->GetAllAttributeNames");
  for (int i = 1; i <= AttrNames.Size(); i++) {
    const CATUnicodeString& usAttrName = AttrNames[i];
    CATUnicodeString usDataType;
    hr = spINodeAttributesOnKdnNode->GetAttributeDataType(usAttrName, &usDataType);
    KDN_CHECK_HR(hr, "spINodeAttributesOnKdnNode->GetAttributeDataType");

    if (usDataType == usSTRING) {
      hr = PrintNodeAttribute(spINodeAttributesOnKdnNode, usAttrName, &KDNINodeAttributes::GetStringAttributePtr,
                              "spINodeAttributesOnKdnNode->GetStringAttributePtr", &PrintStringAttribute,
                              "PrintStringAttribute", i, iDepth);
    } else if (usDataType == usSIMPLE_LIST) {
      hr = PrintNodeAttribute(spINodeAttributesOnKdnNode, usAttrName, &KDNINodeAttributes::GetSimpleListAttributePtr,
                              "spINodeAttributesOnKdnNode->GetSimpleListAttributePtr", &PrintSimpleListAttribute,
                              "PrintSimpleListAttribute", i, iDepth);
    } else if (usDataType == usNAME_VALUE_LIST) {
      hr = PrintNodeAttribute(spINodeAttributesOnKdnNode, usAttrName,
                              &KDNINodeAttributes::GetNameValueListAttributePtr,
                              "spINodeAttributesOnKdnNode->GetNameValueListAttributePtr", &PrintNameValueListAttribute,
                              "PrintNameValueListAttribute", i, iDepth);
    } else if (usDataType == usTABLE) {
      hr = PrintNodeAttribute(spINodeAttributesOnKdnNode, usAttrName, &KDNINodeAttributes::GetTableAttributePtr,
                              "spINodeAttributesOnKdnNode->GetTableAttributePtr", &PrintTableAttribute,
                              "PrintTableAttribute", i, iDepth);
    } else if (usDataType == usOBJECT) {
      hr = PrintNodeAttribute(spINodeAttributesOnKdnNode, usAttrName, &KDNINodeAttributes::GetObjectAttributePtr,
                              "spINodeAttributesOnKdnNode->GetObjectAttributePtr", &PrintObjectAttribute,
                              "PrintObjectAttribute", i, iDepth);
    } else {
      KDN_CHECK_ASSERT(FALSE);
    }
    if (FAILED(hr)) return hr;
  }

  if (iDepth == 0) KDN_TRACE_LINE("");
  KDN_TRACE_LINE("Info attributes:");

  KDNIInfoNode_var spIInfoNode(spKdnNode);
  if (!spIInfoNode) KDN_RETURN_OK;

  CATListValCATUnicodeString InfoAttrNames;
  hr = spIInfoNode->GetAttrNames(&InfoAttrNames, 0);
  KDN_CHECK_HR(hr, "spIInfoNode->GetAttrNames");
  const int iCount = InfoAttrNames.Size();
  for (int j = 1; j <= iCount; j++) {
    int iKind = -1;
    CATUnicodeString usValue;
    CATListValCATUnicodeString Values;
    if (!spIInfoNode->AttrExists(InfoAttrNames[j], &iKind, &usValue, &Values)) continue;
    CATUnicodeString usValues;
    hr = KDNStringUtil::ConvertListToString(Values, "|", &usValues);
    KDN_CHECK_HR_TRACE(hr, "KDNStringUtil::ConvertListToString");
    KDN_TRACE_LINE("(", j, "/", iCount, "): '", InfoAttrNames[j], "': '", iKind, "' / '", usValue, "' / '", usValues,
                   "'");
  }
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintStringAttribute(const KDNStringAttr* pStringAttr, int iPosition, int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintStringAttribute");
  KDN_CHECK_ASSERT(pStringAttr != NULL);
  CATUnicodeString usName, usValue;
  HRESULT hr = pStringAttr->GetName(&usName);
  KDN_CHECK_HR(hr, "pStringAttr->GetName");
  hr = pStringAttr->GetValue(&usValue);
  KDN_CHECK_HR(hr, "pStringAttr->GetValue");

  PrintTabs(iDepth);
  KDN_TRACE_LINE(iPosition, ".: ", "STRING: name:", usName, " value:", usValue);
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintSimpleListAttribute(const KDNSimpleListAttr* pSimpleListAttr, int iPosition, int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintSimpleListAttribute");
  KDN_CHECK_ASSERT(pSimpleListAttr != NULL);
  PrintTabs(iDepth);
  Write(iPosition, ".: SIMPLE_LIST: ");

  CATUnicodeString usName;
  HRESULT hr = pSimpleListAttr->GetName(&usName);
  KDN_CHECK_HR(hr, "pSimpleListAttr->GetName");
  Write("name:", usName, " ");
  Write("values:");

  CATListValCATUnicodeString Values;
  hr = pSimpleListAttr->GetValues(&Values);
  KDN_CHECK_HR(hr, "pSimpleListAttr->GetValues");
  for (int i = 1; i <= Values.Size(); i++) Write(" ", Values[i]);
  Write("\n");
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintNameValueListAttribute(const KDNNameValueListAttr* pNameValueListAttr, int iPosition,
                                                  int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintNameValueListAttribute");
  KDN_CHECK_ASSERT(pNameValueListAttr != NULL);
  PrintTabs(iDepth);
  Write(iPosition, ".: NAME_VALUE_LIST: ");

  CATUnicodeString usName;
  HRESULT hr = pNameValueListAttr->GetName(&usName);
  KDN_CHECK_HR(hr, "pNameValueListAttr->GetName");
  Write("name:", usName, "\n");

  CATListValCATUnicodeString NvNames;
  hr = pNameValueListAttr->GetNvNames(&NvNames);
  KDN_CHECK_HR(hr, "pNameValueListAttr->GetNvNames");
  for (int j = 1; j <= NvNames.Size(); j++) {
    CATUnicodeString usNvValue;
    hr = pNameValueListAttr->GetNvValue(NvNames[j], &usNvValue);
    KDN_CHECK_HR(hr, "pNameValueListAttr->GetNvValue");
    PrintTabs(iDepth + 1);
    KDN_TRACE_LINE(j, ".: name:", NvNames[j], " value:", usNvValue);
  }
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintTableAttribute(KDNTableAttr* pTableAttr, int iPosition, int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintTableAttribute");
  KDN_CHECK_ASSERT(pTableAttr != NULL);
  PrintTabs(iDepth);
  Write(iPosition, ".: TABLE: ");

  CATUnicodeString usName;
  HRESULT hr = pTableAttr->GetName(&usName);
  KDN_CHECK_HR(hr, "pTableAttr->GetName");
  Write("name:", usName, "\n");

  int iRows = 0, iColumns = 0;
  hr = pTableAttr->GetNumberOfRows(&iRows);
  KDN_CHECK_HR(hr, "pTableAttr->GetNumberOfRows");
  hr = pTableAttr->GetNumberOfColumns(&iColumns);
  KDN_CHECK_HR(hr, "pTableAttr->GetNumberOfColumns");
  for (int iRow = 0; iRow < iRows; iRow++) {
    PrintTabs(iDepth + 1);
    Write(iRow, ".: ");
    for (int iColumn = 0; iColumn < iColumns; iColumn++) {
      CATUnicodeString usCell;
      pTableAttr->GetValue(iColumn, iRow, &usCell);
      Write("   ", usCell);
    }
    Write("\n");
  }
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintObjectAttribute(const KDNObjectAttr* pObjectAttr, int iPosition, int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintObjectAttribute");
  PrintTabs(iDepth);
  Write(iPosition, ".: OBJECT: ");
  KDN_CHECK_ASSERT(pObjectAttr != NULL);

  CATBaseUnknown_var spBaseUnknownOnObject = pObjectAttr->GetObjectW();
  KDN_CHECK_VAR(spBaseUnknownOnObject);
  KDNINodeAttributes_var spINodeAttributesOnObject(spBaseUnknownOnObject);
  KDN_CHECK_VAR(spINodeAttributesOnObject);

  HRESULT hr = PrintKdnAttributes(spBaseUnknownOnObject, iDepth + 1);
  KDN_CHECK_HR(hr, "PrintKdnAttributes");
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintKdnInfoAttributes(const KDNIPdmNode_var& spIPdmNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintKdnInfoAttributes");
  if (!spIPdmNode) {
    KDN_TRACE_LINE("NULL_var");
    KDN_RETURN_OK;
  }

  KDNINodeAttributes_var spINodeAttributesOnKdnNode(spIPdmNode);
  KDN_CHECK_VAR(spINodeAttributesOnKdnNode);
  KDNNameValueListAttr* pNameValueListAttr = NULL;
  HRESULT hr = spINodeAttributesOnKdnNode->GetNameValueListAttributePtr("KdnInfo", &pNameValueListAttr);
  KDN_CHECK_HR(hr, "spINodeAttributesOnKdnNode->GetNameValueListAttributePtr");
  KDN_CHECK_ASSERT(pNameValueListAttr != NULL);

  CATUnicodeString usName;
  hr = pNameValueListAttr->GetName(&usName);
  KDN_CHECK_HR(hr, "pNameValueListAttr->GetName");
  KDN_TRACE_LINE("name:", usName);

  CATListValCATUnicodeString NvNames;
  hr = pNameValueListAttr->GetNvNames(&NvNames);
  KDN_CHECK_HR(hr, "pNameValueListAttr->GetNvNames");
  for (int i = 1; i <= NvNames.Size(); i++) {
    CATUnicodeString usNvValue;
    hr = pNameValueListAttr->GetNvValue(NvNames[i], &usNvValue);
    KDN_CHECK_HR(hr, "pNameValueListAttr->GetNvValue");
    KDN_TRACE_LINE(i, ".: name:", NvNames[i], " value:", usNvValue);
  }
  KDN_TRACE_LINE("");
  KDN_RETURN_OK;
}

// ---------------------------------------------------------------------------
// Node keys, relations and lists
// ---------------------------------------------------------------------------

HRESULT KDNTraceUtil::PrintKdnNodeKey(const CATBaseUnknown_var& spKdnNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintKdnNodeKey");
  KDNINodeAttributes_var spINodeAttributesOnKdnNode(spKdnNode);
  KDN_CHECK_VAR(spINodeAttributesOnKdnNode);

  Write("node key: ");
  CATUnicodeString usKey;
  HRESULT hr = spINodeAttributesOnKdnNode->GetKey(&usKey);
  KDN_CHECK_HR(hr, "spINodeAttributesOnKdnNode->GetKey");
  Write(usKey, "\n");
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintKdnRelations(const CATBaseUnknown_var& spKdnNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintKdnRelations");
  Write("relations for ");
  HRESULT hr = PrintKdnNodeKey(spKdnNode);
  KDN_CHECK_HR(hr, "PrintKdnNodeKey");

  KDNINodeRelations_var spINodeRelationsOnKdnNode(spKdnNode);
  KDN_CHECK_VAR(spINodeRelationsOnKdnNode);
  const KDNNodesToRetrieve NodesToRetrieve = MOST_RECENTLY_UPDATED_NODES;

  KDN_TRACE_LINE("right:");
  CATListValCATUnicodeString RightRelationNames;
  hr = spINodeRelationsOnKdnNode->GetRightRelationNames(&RightRelationNames, FALSE);
  KDN_CHECK_HR(hr, "spINodeRelationsOnKdnNode->GetRightRelationNames");
  for (int i = 1; i <= RightRelationNames.Size(); i++) {
    CATListValCATBaseUnknown_var Nodes;
    hr = spINodeRelationsOnKdnNode->GetRightNodeList(RightRelationNames[i], &Nodes, NodesToRetrieve);
    KDN_CHECK_HR(hr, "spINodeRelationsOnKdnNode->GetRightNodeList");
    KDN_TRACE_LINE(i, ".:", RightRelationNames[i], ": ", Nodes.Size());
  }

  KDN_TRACE_LINE("left:");
  CATListValCATUnicodeString LeftRelationNames;
  hr = spINodeRelationsOnKdnNode->GetLeftRelationNames(&LeftRelationNames, FALSE);
  KDN_CHECK_HR(hr, "spINodeRelationsOnKdnNode->GetLeftRelationNames");
  for (int i = 1; i <= LeftRelationNames.Size(); i++) {
    CATListValCATBaseUnknown_var Nodes;
    hr = spINodeRelationsOnKdnNode->GetLeftNodeList(LeftRelationNames[i], &Nodes, NodesToRetrieve);
    KDN_CHECK_HR(hr, "spINodeRelationsOnKdnNode->GetLeftNodeList");
    KDN_TRACE_LINE(i, ".:", LeftRelationNames[i], ": ", Nodes.Size());
  }
  KDN_TRACE_LINE("");
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintKdnPdmNodeList(const CATListValCATBaseUnknown_var& PdmNodes)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintKdnPdmNodeList");
  for (int i = 1; i <= PdmNodes.Size(); i++) {
    KDN_TRACE_LINE(i, ". PDM Node:");
    KDNIPdmNode_var spIPdmNode(PdmNodes[i]);
    KDN_CHECK_VAR(spIPdmNode);
    HRESULT hr = PrintKdnAttributes(PdmNodes[i], 0);
    KDN_CHECK_HR(hr, "PrintKdnAttributes");
  }
  KDN_TRACE_LINE("");
  KDN_RETURN_OK;
}

void KDNTraceUtil::PrintStringList(const CATListValCATUnicodeString& Strings)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintStringList");
  const char* const pcNull = NULL;
  for (int i = 1; i <= Strings.Size(); i++) {
    if (Strings[i] == pcNull)
      KDN_TRACE_LINE(i, ".[", "string is NULL pointer", "]");
    else
      KDN_TRACE_LINE(i, ".[", Strings[i], "]");
  }
}

HRESULT KDNTraceUtil::PrintRelationInstanceInfoList(const CATListValKDNPartToPartRelInstanceInfo& RelInstanceInfos)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintRelationInstanceInfoList");
  KDN_TRACE_LINE("Relation Instance Info List:");
  for (int i = 1; i <= RelInstanceInfos.Size(); i++) {
    KDN_TRACE_LINE("Relation Instance Info [", i, "]:");
    RelInstanceInfos[i].Print();
  }
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintAttributeValuesContainerList(const CATListValCATUnicodeString& AttrNames,
                                                        const CATListPtrKDNAttributeValuesContainer& Containers,
                                                        const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintAttributeValuesContainerList");
  if (!usCaption.IsNull()) KDN_TRACE_LINE(usCaption);

  // The lists are parallel: a shorter container list would be read past its end.
  const int iCount = AttrNames.Size();
  KDN_CHECK_ASSERT(Containers.Size() >= iCount);
  for (int i = 1; i <= iCount; i++) {
    const KDNAttributeValuesContainer* pContainer = Containers[i];
    KDN_CHECK_ASSERT(pContainer != NULL);
    if (pContainer->IsSingleAttributeValue()) {
      CATUnicodeString usValue;
      HRESULT hr = pContainer->GetAttributeValue(&usValue);
      KDN_CHECK_HR(hr, "pContainer->GetAttributeValue");
      KDN_TRACE_LINE("Single string:'", AttrNames[i], "' (", i, "/", iCount, ") -> '", usValue, "'");
    } else if (pContainer->IsAttributeValueSet()) {
      CATListValCATUnicodeString Values;
      HRESULT hr = pContainer->GetAttributeValueSet(&Values);
      KDN_CHECK_HR(hr, "pContainer->GetAttributeValueSet");
      Write("String list:'", AttrNames[i], "' (", i, "/", iCount, ") -> ");
      PrintStringList(Values);
    }
  }
  KDN_RETURN_OK;
}

// ---------------------------------------------------------------------------
// Tree nodes and windows
// ---------------------------------------------------------------------------

HRESULT KDNTraceUtil::PrintKdnRepNodeList(const CATListValCATBaseUnknown_var& RepNodes,
                                          const CATUnicodeString& usCaption, unsigned char bWithPath)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintKdnRepNodeList");
  if (!usCaption.IsNull()) KDN_TRACE_LINE(usCaption);
  for (int i = 1; i <= RepNodes.Size(); i++) {
    Write(i, ". ");
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    HRESULT hr = PrintDisplayString(spIRepNode, bWithPath);
    KDN_CHECK_HR(hr, "PrintDisplayString");
  }
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintKdnRepTree(const KDNIRepNode_var& spIRepNodeOnRepTreeRoot, int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintKdnRepTree");
  KDN_CHECK_VAR(spIRepNodeOnRepTreeRoot);
  if (iDepth == 0) KDN_TRACE_LINE("");

  CATUnicodeString usDisplayString;
  HRESULT hr = spIRepNodeOnRepTreeRoot->GetDisplayString(&usDisplayString, FALSE);
  KDN_CHECK_HR(hr, "spIRepNodeOnRepTreeRoot->GetDisplayString");
  PrintTabs(iDepth);
  KDN_TRACE_LINE("[", usDisplayString, "]");

  CATListValCATBaseUnknown_var DirectChildren;
  hr = spIRepNodeOnRepTreeRoot->GetDirectChildren(&DirectChildren, FALSE);
  KDN_CHECK_HR(hr, "spIRepNodeOnRepTreeRoot->GetDirectChildren");
  for (int i = 1; i <= DirectChildren.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnDirectChild(DirectChildren[i]);
    KDN_CHECK_VAR(spIRepNodeOnDirectChild);
    hr = PrintKdnRepTree(spIRepNodeOnDirectChild, iDepth + 1);
    KDN_CHECK_HR(hr, "PrintKdnRepTree");
  }

  if (iDepth == 0) KDN_TRACE_LINE("");
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintRepNodeContainerContent(const KDNIRepNodeCont_var& spIRepNodeCont)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintRepNodeContainerContent");
  KDN_CHECK_VAR(spIRepNodeCont);
  CATListValCATBaseUnknown_var RepNodes;
  HRESULT hr = spIRepNodeCont->GetAllRepNodes(&RepNodes);
  KDN_CHECK_HR(hr, "spIRepNodeCont->GetAllRepNodes");
  hr = PrintKdnRepNodeList(RepNodes, CATUnicodeString(), FALSE);
  KDN_CHECK_HR(hr, "PrintKdnRepNodeList");
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintRepPathFromRoot(const KDNIRepNode_var& spIRepNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintRepPathFromRoot");
  KDN_CHECK_VAR(spIRepNode);

  KDNIRepNode_var spIRepNodeOnRootParentObject;
  CATListValCATBaseUnknown_var Path;
  HRESULT hr = spIRepNode->GetRootParentObject(&spIRepNodeOnRootParentObject, &Path, TRUE);
  if (FAILED(hr) || Path.Size() == 1) {
    KDN_TRACE("'", GetNodeString(spIRepNode, 0, 1, 1, 1), "'");
    KDN_RETURN_OK;
  }
  if (Path.Size() == 0) KDN_RETURN_OK;

  KDN_TRACE("spIRepNode:", GetNodeString(spIRepNode, 0, 1, 1, 1));
  const int iCount = Path.Size();
  for (int i = 1; i <= iCount; i++) {
    KDNIRepNode_var spIRepNodeOnPathElement;
    {
      KDNIRepNode_var spIRepNode(Path[i]);  // the path element, as the checks name it
      KDN_CHECK_VAR(spIRepNode);
      spIRepNodeOnPathElement = spIRepNode;
    }
    CATListValKDNNodeRelationInfo NodeRelationInfos;
    hr = spIRepNodeOnPathElement->GetPdmRelationsToBeDisplayed(&NodeRelationInfos);
    KDN_CHECK_HR_TRACE(hr, "spIRepNode->GetPdmRelationsToBeDisplayed");
    CATUnicodeString usRelations;
    for (int j = 1; j <= NodeRelationInfos.Size(); j++)
      usRelations += "'" + NodeRelationInfos[j].GetRelationName() + "'/'" +
                     NodeRelationInfos[j].GetRelationDirection() + "' ";
    KDN_TRACE_LINE("\t(", i, "/", iCount, "): ", usRelations, " -> ",
                   GetNodeString(spIRepNodeOnPathElement, 0, 1, 1, 1));
  }
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintWindowInformation(const CATListPtrCATFrmWindow& FrmWindows)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintWindowInformation");
  KDN_TRACE_LINE("Current Windows in Session:");
  for (int i = 1; i <= FrmWindows.Size(); i++) {
    KDN_TRACE_LINE("i:[", i, "]:");
    CATFrmWindow* pFrmWindow = FrmWindows[i];
    KDN_CHECK_ASSERT(pFrmWindow != NULL);
    HRESULT hr = PrintWindowInformation(pFrmWindow);
    KDN_CHECK_HR(hr, "PrintWindowInformation");
  }
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintWindowInformation(CATFrmWindow* pFrmWindow)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintWindowInformation");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  KDN_TRACE_LINE("CATFrmWindow Base Name:[", pFrmWindow->GetBaseName(), "]");

  KDNIKdnFrmWindow_var spIKdnFrmWindow(pFrmWindow);
  if (!spIKdnFrmWindow) {
    KDN_TRACE_LINE("No KDNIKdnFrmWindow interface.");
    KDN_RETURN_OK;
  }
  CATUnicodeString usWindowTitle;
  HRESULT hr = spIKdnFrmWindow->GetWindowTitle(&usWindowTitle);
  KDN_CHECK_HR(hr, "spIKdnFrmWindow->GetWindowTitle");
  if (KDNDebugUtil::IsTraceOn()) {
    Write("KDN Window Title:[", usWindowTitle, "], KDN Window Type:[", "KDN_WINDOW", "]");
    KDNDebugUtil::Stream() << std::endl << '\n';
  }
  KDN_RETURN_OK;
}

// ---------------------------------------------------------------------------
// Feature objects
// ---------------------------------------------------------------------------

CATListValCATISpecObject_var& KDNTraceUtil::m_ProcessedSpecObjects()
{
  static CATListValCATISpecObject_var s_ProcessedSpecObjects;
  return s_ProcessedSpecObjects;
}


HRESULT KDNTraceUtil::PrintSpecObjectInfo(const CATISpecObject_var& spISpecObject, unsigned char bWithDetails)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintSpecObjectInfo");
  CATUnicodeString usComponentName;
  HRESULT hr = KDNInfoUtil::GetComponentName(spISpecObject, &usComponentName);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
  const CATUnicodeString usName = spISpecObject->GetName();
  const CATUnicodeString usDisplayName = spISpecObject->GetDisplayName();
  CATUnicodeString usDocumentName;
  hr = KDNDocUtil::GetDocumentNameFromSpecObject(spISpecObject, &usDocumentName);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetDocumentNameFromSpecObject");

  KDN_TRACE_LINE("===> CATISpecObject: Component:", usComponentName, " Name:", usName, " DisplayName:", usDisplayName,
                 " DocumentName:", usDocumentName);
  if (!bWithDetails) KDN_RETURN_OK;

  // The aggregating parents, from the father upwards.
  CATISpecObject_var spISpecObjectOnParent = TakeOver<CATISpecObject_var>(spISpecObject->GetFather());
  while (!!spISpecObjectOnParent) {
    CATUnicodeString usParentComponentName;
    hr = KDNInfoUtil::GetComponentName(spISpecObjectOnParent, &usParentComponentName);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
    KDN_TRACE_LINE("\t", "Aggregating Parent: Component:", usParentComponentName, " Name:",
                   spISpecObjectOnParent->GetName(), " DisplayName:", spISpecObjectOnParent->GetDisplayName());
    spISpecObjectOnParent = TakeOver<CATISpecObject_var>(spISpecObjectOnParent->GetFather());
  }

  // The object's selection path in the current editor.
  CATFrmEditor* pFrmEditor = CATFrmEditor::GetCurrentEditor();
  CATPathElement* pPathElementOnSpecObject = NULL;
  hr = KDNVisUtil::GetPathElementPtrFromNode(spISpecObject, pFrmEditor, &pPathElementOnSpecObject);
  KDN_CHECK_HR(hr, "KDNVisUtil::GetPathElementPtrFromNode");
  KDN_CHECK_ASSERT(pPathElementOnSpecObject);
  hr = PrintPathElement(pPathElementOnSpecObject);
  pPathElementOnSpecObject->Release();
  pPathElementOnSpecObject = NULL;
  KDN_CHECK_HR(hr, "KDNTraceUtil::PrintPathElement");
  KDN_TRACE_LINE("");
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintSpecObjectAttributes(const CATISpecObject_var& spISpecObject, unsigned char bWithAttributes,
                                                int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintSpecObjectAttributes");
  const KDNSpecAttrTexts::AttributeDump Dump = {m_ProcessedSpecObjects(), &PrintTabs, TRUE};
  return KDNSpecAttrTexts::PrintAttributes(Dump, spISpecObject, bWithAttributes, iDepth);
}

// The attribute dump shared with KDNSpecObjectTraceUtil.
HRESULT KDNSpecAttrTexts::PrintAttributes(const AttributeDump& iDump, const CATISpecObject_var& spISpecObject,
                                          unsigned char bWithAttributes, int iDepth)
{
  KDN_DEBUG_SCOPE("KDNSpecAttrTexts::PrintAttributes");
  CATUnicodeString usComponentName;
  if (iDump.bWithComponentName) {
    HRESULT hr = KDNInfoUtil::GetComponentName(spISpecObject, &usComponentName);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
  } else {
    KDN_CHECK_VAR(spISpecObject);
  }
  const CATUnicodeString usName = spISpecObject->GetName();
  const CATUnicodeString usDisplayName = spISpecObject->GetDisplayName();

  CATISpecAttrAccess_var spISpecAttrAccess(spISpecObject);
  KDN_CHECK_VAR(spISpecAttrAccess);

  iDump.PrintTabs(iDepth);
  KDN_TRACE_LINE("===> CATISpecObject: Component:", usComponentName, " Name:", usName, " DisplayName:", usDisplayName);
  if (!bWithAttributes) KDN_RETURN_OK;

  if (iDepth == 0) iDump.ProcessedObjects.RemoveAll();

  std::unique_ptr<CATListValCATISpecAttrKey_var> pAttrKeys(spISpecAttrAccess->ListAttrKeys());
  const int iKeyCount = pAttrKeys ? pAttrKeys->Size() : 0;
  for (int i = 1; i <= iKeyCount; i++) {
    CATISpecAttrKey_var spISpecAttrKey((*pAttrKeys)[i]);
    KDN_CHECK_VAR(spISpecAttrKey);
    CATISpecAttrKey* pKey = spISpecAttrKey;
    const CATUnicodeString usType = spISpecAttrAccess->GetTypeName(pKey);
    const CATUnicodeString usQuality = QualityText(spISpecAttrAccess->GetQuality(pKey));
    const CATUnicodeString usInternalType = InternalTypeText(spISpecAttrKey);

    iDump.PrintTabs(iDepth);
    if (IsValueType(usType)) {
      KDN_TRACE_LINE("Attribute ", i, ": Name:", spISpecAttrKey->GetName(), " Type:", usType,
                     " InternalType:", usInternalType, " Quality:", usQuality, " Value:",
                     ValueText(spISpecAttrAccess, spISpecAttrKey));
    } else if (usType == "External") {
      CATUnicodeString usDocumentName("?");
      CATBaseUnknown_var spExternalObject =
          TakeOver<CATBaseUnknown_var>(spISpecAttrAccess->GetExternalObject(pKey, 0));
      if (!!spExternalObject) {
        CATILinkableObject_var spILinkableObjectOnExternal(spExternalObject);
        CATDocument* pDocument = !!spILinkableObjectOnExternal ? spILinkableObjectOnExternal->GetDocument() : NULL;
        KDN_CHECK_ASSERT(pDocument != NULL);
        usDocumentName = pDocument->StorageName();
      }
      std::vector<unsigned char> BinaryValue;
      spISpecAttrAccess->GetExternalBinaryValue(pKey, BinaryValue, 0);
      KDN_TRACE_LINE("Attribute ", i, ": Name:", spISpecAttrKey->GetName(), " Type:", usType,
                     " InternalType:", usInternalType, " Quality:", usQuality, " DocumentName:", usDocumentName,
                     " BinaryNameLength:", static_cast<int>(BinaryValue.size()));
    } else {
      KDN_TRACE_LINE("Attribute ", i, ": Name:", spISpecAttrKey->GetName(), " Type:", usType,
                     " InternalType:", usInternalType, " Quality:", usQuality);
    }

    // The objects the attribute points to.
    HRESULT hr = S_OK;
    if (usType == "SpecObject" || usType == "Component") {
      hr = PrintAttribute(iDump, TakeOver<CATISpecObject_var>(spISpecAttrAccess->GetSpecObject(pKey, 0)), iDepth);
      KDN_CHECK_HR(hr, "PrintSpecObjectAttribute");
    } else if (usType == "External") {
      hr = PrintAttribute(iDump, TakeOver<CATISpecObject_var>(spISpecAttrAccess->GetExternalObject(pKey, 0)),
                          iDepth);
      KDN_CHECK_HR(hr, "PrintSpecObjectAttribute");
    } else if (usType == "List of SpecObject" || usType == "List of Components" || usType == "List of External") {
      const bool bExternal = (usType == "List of External");
      const int iSize = spISpecAttrAccess->GetListSize(pKey);
      for (int j = 1; j <= iSize; j++) {
        iDump.PrintTabs(iDepth);
        KDN_TRACE_LINE("printing list item [", j, "]:");
        CATISpecObject_var spISpecObjectOnAttr =
            bExternal ? TakeOver<CATISpecObject_var>(spISpecAttrAccess->GetExternalObject(pKey, j))
                      : TakeOver<CATISpecObject_var>(spISpecAttrAccess->GetSpecObject(pKey, j));
        hr = PrintAttribute(iDump, spISpecObjectOnAttr, iDepth);
        KDN_CHECK_HR(hr, "PrintSpecObjectAttribute");
      }
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNSpecAttrTexts::PrintAttribute(const AttributeDump& iDump, const CATISpecObject_var& spISpecObject,
                                         int iDepth)
{
  KDN_DEBUG_SCOPE("KDNSpecAttrTexts::PrintAttribute");
  if (!spISpecObject) {
    iDump.PrintTabs(iDepth);
    KDN_TRACE_LINE("-> attribute is NULL_var");
    KDN_RETURN_OK;
  }

  CATListValCATISpecObject_var& ProcessedSpecObjects = iDump.ProcessedObjects;
  const int iPosition = ProcessedSpecObjects.Locate(spISpecObject);
  if (iPosition > 0) {
    iDump.PrintTabs(iDepth);
    KDN_TRACE_LINE("-> attribute has already been processed (index ", iPosition, ")");
    KDN_RETURN_OK;
  }

  ProcessedSpecObjects.Append(spISpecObject);
  iDump.PrintTabs(iDepth);
  KDN_TRACE_LINE("-> added attribute (index ", ProcessedSpecObjects.Size(), ")");
  HRESULT hr = PrintAttributes(iDump, spISpecObject, TRUE, iDepth + 1);
  KDN_CHECK_HR(hr, "PrintSpecObjectAttributes");
  KDN_RETURN_OK;
}
