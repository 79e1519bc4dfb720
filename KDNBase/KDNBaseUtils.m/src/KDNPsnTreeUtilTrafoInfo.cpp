// Services on the CATIA product structure: which children's positions differ
// from what PDM stores on their relations, collected for an update.
//
// Ownership: a position handed out (through ppRelativePosition, appended to
// the caller's list or to a record of the caller's record list) belongs to
// the caller; every other position read here is deleted here.

#include <memory>

#include "CATIProduct.h"
#include "CATListPtrCATMathTransformation.h"
#include "CATListValKDNPartToPartRelInstanceInfo.h"
#include "CATMathTransformation.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHtUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNPartToPartRelInstanceInfo.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

// Searches the records one by one for the relation. The index counts from 1 as in CATIA lists, and
// 0 goes with *pbExists FALSE, so it must not be used to access the list before the flag has been
// tested.
HRESULT KDNPsnTreeUtil::PdmRelNodeAlreadyExistsInList(const KDNIPdmNode_var& spIPdmNodeOnMultiQtyRelNode,
                                                      const CATListValKDNPartToPartRelInstanceInfo& MultiQtyRelInfo,
                                                      unsigned char* pbExists, int* pIndex) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::PdmRelNodeAlreadyExistsInList");
  KDN_CHECK_VAR(spIPdmNodeOnMultiQtyRelNode);
  KDN_CHECK_ASSERT(pbExists != NULL);
  KDN_CHECK_ASSERT(pIndex != NULL);
  const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNodeOnMultiQtyRelNode);
  KDN_CHECK_VAR(spIPdmRelNode);
  *pbExists = FALSE;
  *pIndex = 0;
  for (int i = 1; i <= MultiQtyRelInfo.Size(); i++) {
    KDNIPdmRelNode_var spIPdmRelNodeOfRecord;
    KDN_CHECK_HR(MultiQtyRelInfo[i].GetPartToPartPdmRelation(&spIPdmRelNodeOfRecord),
                 "MultiQtyRelInfo[i].GetPartToPartPdmRelation");
    // Two handles can point to different interfaces of one object, so the components are compared
    // and not the pointers.
    if (CATBaseUnknown_var::IsSameComponent(spIPdmRelNodeOfRecord, spIPdmRelNode)) {
      *pbExists = TRUE;
      *pIndex = i;
      KDN_RETURN_OK;
    }
  }
  KDN_RETURN_OK;
}

// Ends in one of three ways when it succeeds: nothing to report, a relation node with its position
// in the two out parameters, or an entry in the record list. The node is the signal for the second
// case. *ppRelativePosition is written only together with it and is not reset here, so the caller
// must set it to NULL before the call.
HRESULT KDNPsnTreeUtil::GetTrafoInfoOfPsnNodeChild(const CATIProduct_var& spIProductOnPsnNodeChild,
                                                   KDNIPdmNode_var* pspIPdmNodeOnRelation,
                                                   CATMathTransformation** ppRelativePosition,
                                                   CATListValKDNPartToPartRelInstanceInfo* pMultiQtyRelInfo,
                                                   CATHashTabKDNHashTableNvSetValue* pModifInstTrafoHt) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetTrafoInfoOfPsnNodeChild");
  KDN_CHECK_VAR(spIProductOnPsnNodeChild);
  KDN_CHECK_ASSERT(pspIPdmNodeOnRelation != NULL);
  KDN_CHECK_ASSERT(ppRelativePosition != NULL);
  *pspIPdmNodeOnRelation = NULL_var;

  // The instance's PDM relation.
  const KDNILinkToKdn_var spILinkToKdn(spIProductOnPsnNodeChild);
  KDN_CHECK_VAR(spILinkToKdn);
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnRelation;
  // The relation is taken from the product structure or from the file structure, depending on the
  // session. Both calls fill the same two variables, so the rest of the method does not depend on
  // the choice.
  if (KDNPdmSessionUtil::UseBomPartStructure()) {
    KDN_CHECK_HR(spILinkToKdn->ProdStrucPdmNodeExists(&bExists, &spIPdmNodeOnRelation, NULL),
                 "spILinkToKdn->ProdStrucPdmNodeExists");
  } else {
    KDN_CHECK_HR(spILinkToKdn->FileStrucPdmNodeExists(&bExists, &spIPdmNodeOnRelation, NULL),
                 "spILinkToKdn->FileStrucPdmNodeExists");
  }
  // An instance without a relation in PDM has no stored position to differ from. This is a normal
  // result, with the node left null.
  if (!bExists || !spIPdmNodeOnRelation) {
    KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIProductOnPsnNodeChild), "' has no PDM relation");
    KDN_RETURN_OK;
  }
  const CATUnicodeString usMatrixAttr = KDNPdmSessionUtil::GetCatiaMatrixAttr();
  unsigned char bIsDefined = FALSE;
  // The attribute with the suffix "11" stands for the whole matrix: if it is not defined on the
  // relation, no matrix is read and the child is not reported.
  KDN_CHECK_HR(KDNInfoUtil::KdnInfoAttributeIsDefined(spIPdmNodeOnRelation, usMatrixAttr + "11", &bIsDefined, FALSE),
               "KDNInfoUtil::KdnInfoAttributeIsDefined");
  if (!bIsDefined) {
    KDN_TRACE("the relation of '", KDNTraceUtil::GetNodeString(spIProductOnPsnNodeChild), "' holds no matrix");
    KDN_RETURN_OK;
  }

  // The PDM matrix of the instance.
  const KDNIPsnNode_var spIPsnNodeOnChild(spIProductOnPsnNodeChild);
  KDN_CHECK_VAR(spIPsnNodeOnChild);
  // The instance name and the path to the physical product tell GetCatiaMatrixFromPdm which
  // instance is meant, as one relation can stand for several instances.
  CATUnicodeString usPathToPhysicalProduct, usInstanceName;
  CATBoolean bIsInComponent = FALSE;
  KDN_CHECK_HR(spIPsnNodeOnChild->GetInstanceName(&usPathToPhysicalProduct, &usInstanceName, &bIsInComponent, NULL),
               "spIPsnNodeOnChild->GetInstanceName");
  // Twelve coefficients describe a CATIA transformation: nine for the 3x3 part and three for the
  // translation. GetCoef below fills an array of the same size.
  double dPdmMatrix[12] = {0};
  int iMatrixIndex = -1;
  unsigned char bNeverSaved = FALSE;
  HRESULT hr = KDNInfoUtil::GetCatiaMatrixFromPdm(spIPdmNodeOnRelation, usPathToPhysicalProduct, usInstanceName,
                                                  bIsInComponent ? 1 : 0, dPdmMatrix, &iMatrixIndex, &bNeverSaved);
  // A matrix that cannot be read drops this child only. Returning the error would end the loop in
  // GetTrafoInfoOfPsnObject and lose the remaining children.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::GetCatiaMatrixFromPdm");
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }

  // The position in CATIA against it.
  CATMathTransformation* pRelativePosition = NULL;
  KDN_CHECK_HR(GetTrafoMatrixFromPsnNode(spIProductOnPsnNodeChild, &pRelativePosition), "GetTrafoMatrixFromPsnNode");
  // The position is owned here until a branch below hands it over with release(). Each return
  // before that, including those of failed checks, deletes it.
  std::unique_ptr<CATMathTransformation> Position(pRelativePosition);
  double dCatiaMatrix[12] = {0};
  Position->GetCoef(dCatiaMatrix);
  unsigned char bEqual = FALSE;
  KDN_CHECK_HR(KDNInfoUtil::CompareMatrixInfo(dCatiaMatrix, dPdmMatrix, &bEqual), "KDNInfoUtil::CompareMatrixInfo");
  // An equal position is still reported when it was never saved, so that it reaches PDM a first
  // time. Only equal and already saved means there is nothing to do.
  if (bEqual && !bNeverSaved) KDN_RETURN_OK;

  // The index decides where the result goes: -1 fills the out parameters, a lower value reports
  // nothing, and 0 or more puts the position into the record of a multi-quantity relation.
  if (iMatrixIndex == -1) {
    *pspIPdmNodeOnRelation = spIPdmNodeOnRelation;
    *ppRelativePosition = Position.release();
    KDN_RETURN_OK;
  }
  if (iMatrixIndex < -1) KDN_RETURN_OK;
  // Callers that pass no record list, such as TrafoMatrixHasChanged, get a success and a null node
  // for such an instance, and the position is deleted on return.
  if (pMultiQtyRelInfo == NULL) {
    KDN_TRACE_LINE("KDNPsnTreeUtil::GetTrafoInfoOfPsnNodeChild -> warning: '",
                   KDNTraceUtil::GetNodeString(spIPdmNodeOnRelation),
                   "' is a multi-quantity relation but no record list was given");
    KDN_RETURN_OK;
  }

  // An instance of a multi-quantity relation: into the relation's record.
  unsigned char bInList = FALSE;
  // There is one record per relation. Example: instances P.1 and P.2 of one relation have both
  // moved. P.1 finds no record and creates the first one; P.2 finds it with iRecord 1 and adds its
  // position there, giving one record with two positions.
  int iRecord = 0;
  KDN_CHECK_HR(PdmRelNodeAlreadyExistsInList(spIPdmNodeOnRelation, *pMultiQtyRelInfo, &bInList, &iRecord),
               "PdmRelNodeAlreadyExistsInList");
  if (bInList) {
    // The position is passed with get() and released only after the append has succeeded.
    // Releasing it first would leak it when the append fails.
    KDN_CHECK_HR((*pMultiQtyRelInfo)[iRecord].AppendTrafoMatrixInfo(Position.get(), iMatrixIndex, usInstanceName),
                 "AppendTrafoMatrixInfo");
    Position.release();
  } else {
    const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNodeOnRelation);
    KDN_CHECK_VAR(spIPdmRelNode);
    KDNPartToPartRelInstanceInfo Record;
    KDN_CHECK_HR(Record.SetPartToPartPdmRelation(spIPdmRelNode), "Record.SetPartToPartPdmRelation");
    KDN_CHECK_HR(Record.AppendTrafoMatrixInfo(Position.get(), iMatrixIndex, usInstanceName),
                 "Record.AppendTrafoMatrixInfo");
    // The record enters the list only when it has both its relation and a position, so a failure
    // above leaves no half-filled record behind.
    pMultiQtyRelInfo->Append(Record);
    Position.release();
  }
  if (pModifInstTrafoHt != NULL) {
    const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNodeOnRelation);
    KDN_CHECK_VAR(spIPdmRelNode);
    // The table notes which instances were recorded, by PDM key and instance name. It is filled
    // only for multi-quantity relations, and a failure here does not undo the record already made.
    hr = KDNHtUtil::SetValue(spIPdmNodeOnRelation->GetPdmKey(), usInstanceName, usInstanceName, pModifInstTrafoHt);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNHtUtil::SetValue");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  KDN_RETURN_OK;
}

// Runs the same comparison as the collecting methods and keeps only whether a relation node came
// back. No record list is passed, so an instance of a multi-quantity relation leaves the answer at
// FALSE.
HRESULT KDNPsnTreeUtil::TrafoMatrixHasChanged(const CATIProduct_var& spIProductOnPsnNode, unsigned char* pbHasChanged) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::TrafoMatrixHasChanged");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(pbHasChanged != NULL);
  *pbHasChanged = FALSE;
  KDNIPdmNode_var spIPdmNodeOnRelation;
  CATMathTransformation* pRelativePosition = NULL;
  KDN_CHECK_HR(GetTrafoInfoOfPsnNodeChild(spIProductOnPsnNode, &spIPdmNodeOnRelation, &pRelativePosition, NULL, NULL),
               "GetTrafoInfoOfPsnNodeChild");
  if (!!spIPdmNodeOnRelation) *pbHasChanged = TRUE;
  // The position came with ownership and is not needed. Deleting is harmless when nothing was
  // reported, as the pointer is then still NULL.
  delete pRelativePosition;
  KDN_RETURN_OK;
}

// Collects the changed positions of the direct children; deeper levels need a call of their own.
// pPdmRelNodes and pTrafos run in parallel: entry i of one belongs to entry i of the other. New
// entries are added behind existing ones in these two lists, while the record list is emptied
// first.
HRESULT KDNPsnTreeUtil::GetTrafoInfoOfPsnObject(const CATIProduct_var& spIProduct,
                                                CATListValCATBaseUnknown_var* pPdmRelNodes,
                                                CATListPtrCATMathTransformation* pTrafos,
                                                CATListValKDNPartToPartRelInstanceInfo* pMultiQtyRelInfo,
                                                CATHashTabKDNHashTableNvSetValue* pModifInstTrafoHt) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetTrafoInfoOfPsnObject");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pPdmRelNodes != NULL);
  KDN_CHECK_ASSERT(pTrafos != NULL);
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  const CATBoolean bIsMultishapeNode = spIPsnNode->IsMultishapeNode(CATUnicodeString());
  if (pMultiQtyRelInfo) pMultiQtyRelInfo->RemoveAll();

  CATListValCATBaseUnknown_var Children;
  KDN_CHECK_HR(spIPsnNode->GetDirectChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                             static_cast<KDNContextProcess>(0)),
               "spIPsnNode->GetDirectChildren");
  for (int i = 1; i <= Children.Size(); i++) {
    if (bIsMultishapeNode) {
      const KDNIPsnNode_var spIPsnNodeOnChild(Children[i]);
      KDN_CHECK_VAR(spIPsnNodeOnChild);
      // Below a multishape node, children that are multishape nodes themselves are left out; its
      // other children are compared as usual.
      if (spIPsnNodeOnChild->IsMultishapeNode(CATUnicodeString())) continue;
    }
    const CATIProduct_var spIProductOnChild(Children[i]);
    KDN_CHECK_VAR(spIProductOnChild);
    KDNIPdmNode_var spIPdmNodeOnRelation;
    // Set to NULL anew for each child, because the call writes the pointer only when it reports a
    // node.
    CATMathTransformation* pRelativePosition = NULL;
    KDN_CHECK_HR(GetTrafoInfoOfPsnNodeChild(spIProductOnChild, &spIPdmNodeOnRelation, &pRelativePosition,
                                            pMultiQtyRelInfo, pModifInstTrafoHt),
                 "GetTrafoInfoOfPsnNodeChild");
    // Both appends stand together to keep the two lists the same length. Positions of
    // multi-quantity relations do not pass here, since they are already in the record list.
    if (!!spIPdmNodeOnRelation) {
      pPdmRelNodes->Append(spIPdmNodeOnRelation);
      pTrafos->Append(pRelativePosition);
    } else {
      delete pRelativePosition;
    }
  }
  KDN_RETURN_OK;
}
