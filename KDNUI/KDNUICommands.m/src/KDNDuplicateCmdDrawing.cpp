// The cycle over the 3D documents a duplicated drawing shows: the question,
// the documents still to do kept in the PDM-update context, the restart, and
// the originated-from keys every duplicated document carries for the create
// dialogs of its update.

#include "KDNDuplicateCmd.h"

#include "CATDocument.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpandUtil.h"
#include "KDNIDrawing.h"
#include "KDNIPsnNode.h"
#include "KDNPromptUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

HRESULT KDNDuplicateCmd::CheckForDupDrwLinked3DFiles(CATDocument* pDrawing, unsigned char* pbRestart,
                                                     CATIProduct_var* pspIProductNext) {
  KDN_DEBUG_SCOPE("KDNDuplicateCmd::CheckForDupDrwLinked3DFiles");
  KDN_CHECK_ASSERT(pDrawing != NULL && pbRestart != NULL && pspIProductNext != NULL);
  *pbRestart = FALSE;
  *pspIProductNext = NULL_var;
  CATBoolean bProcessing = FALSE, bStepDone = FALSE;
  CATDocument* pStoredDrawing = nullptr;
  CATListValCATBaseUnknown_var Remaining;
  KDN_CHECK_HR(m_spIPdmUpdCtx->GetDupDrwLinked3DFilesInfo(&bProcessing, &bStepDone, &pStoredDrawing, &Remaining),
               "m_spIPdmUpdCtx->GetDupDrwLinked3DFilesInfo");
  KDN_TRACE("processing ", bProcessing ? "yes" : "no", ", drawing ", pStoredDrawing ? "kept" : "none", ", ",
            Remaining.Size(), " remaining");
  if (bProcessing) {
    // Back at the drawing: the cycle ends and the drawing is duplicated now.
    if (!pStoredDrawing)
      KDN_CHECK_HR(m_spIPdmUpdCtx->SetDupDrwLinked3DFilesInfo(FALSE, FALSE, nullptr, CATListValCATBaseUnknown_var()),
                   "m_spIPdmUpdCtx->SetDupDrwLinked3DFilesInfo");
    KDN_RETURN_OK;
  }
  CATListValCATBaseUnknown_var LinkedProducts;
  KDN_CHECK_HR(KDNDocUtil::GetLinkedPsnNodesInSession(pDrawing, &LinkedProducts, TRUE, TRUE, FALSE, FALSE, TRUE),
               "KDNDocUtil::GetLinkedPsnNodesInSession");
  KDN_CHECK_HR(GetRelatedPartsFromPdm(pDrawing, LinkedProducts), "GetRelatedPartsFromPdm");
  if (LinkedProducts.Size() == 0) KDN_RETURN_OK;
  // A cycle's state left behind outside a cycle: the drawing keeps the keys
  // it was made from and is duplicated alone, without asking.
  if (pStoredDrawing || Remaining.Size() > 0) KDN_RETURN_OK;

  CATListValCATUnicodeString Labels;
  for (int i = 1; i <= LinkedProducts.Size(); i++) {
    const CATIProduct_var spIProduct(LinkedProducts[i]);
    KDN_CHECK_VAR(spIProduct);
    Labels.Append(KDNTraceUtil::GetNodeString(spIProduct));
  }
  CATUnicodeString usLabels;
  KDN_CHECK_HR(KDNStringUtil::ConvertListToString(Labels, 20, &usLabels), "KDNStringUtil::ConvertListToString");
  const CATUnicodeString usTitle = CATMsgCatalog::BuildMessage("KDNUserPrompts", "DuplicateDrawingRelated3DFilesTitle",
                                                               nullptr, 0, "DuplicateDrawingRelated3DFilesTitle");
  CATUnicodeString Parameters[1] = {usLabels};
  const CATUnicodeString usMessage =
      CATMsgCatalog::BuildMessage("KDNUserPrompts", "DuplicateDrawingRelated3DFilesMessage", Parameters, 1,
                                  "DuplicateDrawingRelated3DFilesMessage");
  if (!KDNPromptUtil::ConfirmBoxYesNo(usTitle, usMessage, CATUnicodeString())) KDN_RETURN_OK;

  const CATIProduct_var spIProductFirst(LinkedProducts[1]);
  KDN_CHECK_HR(KDNDocUtil::SetAsCurrentWindow(spIProductFirst), "KDNDocUtil::SetAsCurrentWindow");
  LinkedProducts.RemovePosition(1);
  KDN_CHECK_HR(m_spIPdmUpdCtx->SetDupDrwLinked3DFilesInfo(TRUE, FALSE, pDrawing, LinkedProducts),
               "m_spIPdmUpdCtx->SetDupDrwLinked3DFilesInfo");
  *pspIProductNext = spIProductFirst;
  *pbRestart = TRUE;
  KDN_RETURN_OK;
}

HRESULT KDNDuplicateCmd::GetRelatedPartsFromPdm(CATDocument* pDrawing,
                                                const CATListValCATBaseUnknown_var& LinkedProducts) {
  KDN_DEBUG_SCOPE("KDNDuplicateCmd::GetRelatedPartsFromPdm");
  KDN_CHECK_ASSERT(pDrawing != NULL);
  KDNIDrawing_var spIDrawing(pDrawing);
  KDN_CHECK_VAR(spIDrawing);
  CATListValCATBaseUnknown_var Parts;
  KDNIPdmNode_var spIPdmNodeOnFile;
  KDN_CHECK_HR(KDNExpandUtil::GetRelatedPdmNodes(spIDrawing, &Parts, &spIPdmNodeOnFile, FALSE),
               "KDNExpandUtil::GetRelatedPdmNodes");
  KDN_CHECK_HR(SetOriginatedFrom(spIPdmNodeOnFile, Parts, &spIDrawing), "SetOriginatedFrom");
  for (int i = 1; i <= LinkedProducts.Size(); i++) {
    const CATIProduct_var spIProduct(LinkedProducts[i]);
    KDN_CHECK_VAR(spIProduct);
    CATListValCATBaseUnknown_var ProductParts;
    KDNIPdmNode_var spIPdmNodeOnProductFile;
    KDN_CHECK_HR(KDNExpandUtil::GetRelatedPdmNodes(spIProduct, &ProductParts, &spIPdmNodeOnProductFile),
                 "KDNExpandUtil::GetRelatedPdmNodes");
    KDN_CHECK_HR(SetOriginatedFrom(spIPdmNodeOnProductFile, ProductParts, &spIProduct), "SetOriginatedFrom");
  }
  KDN_RETURN_OK;
}

namespace {

// The key of the one part; empty for none or several.
CATUnicodeString DupOnlyPartKey(const CATListValCATBaseUnknown_var& Parts) {
  if (Parts.Size() != 1) return CATUnicodeString();
  const KDNIPdmNode_var spIPdmNode(Parts[1]);
  return !!spIPdmNode ? spIPdmNode->GetPdmKey() : CATUnicodeString();
}

}  // namespace

HRESULT KDNDuplicateCmd::SetOriginatedFrom(const KDNIPdmNode_var& spIPdmNodeOnFile,
                                           const CATListValCATBaseUnknown_var& Parts,
                                           const CATIProduct_var* pspIProduct) {
  KDN_DEBUG_SCOPE("KDNDuplicateCmd::SetOriginatedFrom");
  KDN_CHECK_VAR(spIPdmNodeOnFile);
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  KDNIPsnNode_var spIPsnNode(*pspIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  KDNIPsnNode_var spIPsnNodeOnReference;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetReferencePsnNode(spIPsnNode, &spIPsnNodeOnReference, TRUE, FALSE, FALSE),
               "KDNPsnTreeUtil::GetReferencePsnNode");
  KDN_CHECK_VAR(spIPsnNodeOnReference);
  KDN_CHECK_HR(spIPsnNodeOnReference->SetOriginatedFrom(spIPdmNodeOnFile->GetPdmKey(), DupOnlyPartKey(Parts), FALSE),
               "spIPsnNodeOnReference->SetOriginatedFrom");
  KDN_RETURN_OK;
}

HRESULT KDNDuplicateCmd::SetOriginatedFrom(const KDNIPdmNode_var& spIPdmNodeOnFile,
                                           const CATListValCATBaseUnknown_var& Parts,
                                           const KDNIDrawing_var* pspIDrawing) {
  KDN_DEBUG_SCOPE("KDNDuplicateCmd::SetOriginatedFrom");
  KDN_CHECK_VAR(spIPdmNodeOnFile);
  KDN_CHECK_ASSERT(pspIDrawing != NULL && !!*pspIDrawing);
  KDN_CHECK_HR((*pspIDrawing)->SetOriginatedFrom(spIPdmNodeOnFile->GetPdmKey(), DupOnlyPartKey(Parts)),
               "SetOriginatedFrom");
  KDN_RETURN_OK;
}
