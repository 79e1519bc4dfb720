// Validity and necessity checks of a part, and lookups of its product nodes.

#include "CATError.h"
#include "KDNBomType.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIPsnNode.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNSyncReason.h"
#include "KDNSynchronizePartState.h"

namespace {

// The message text of an information object made for the list, which is
// released here (empty when none was made).
CATUnicodeString KDNSyncChecksMessageText(CATError* pInformation) {
  if (!pInformation) return CATUnicodeString();
  const CATUnicodeString usText = pInformation->GetNLSMessage();
  // The text has to be copied before this call, because the information object may be destroyed by
  // it.
  pInformation->Release();
  return usText;
}

// One finding of the validity check: the part is invalid, the texts go into
// the lists that were given.
void KDNSyncChecksAddFinding(unsigned char* pbIsValidForSync, CATListValCATUnicodeString* pMessages,
                             CATListValCATUnicodeString* pReasons, CATError* pInformation,
                             const CATUnicodeString& usReason) {
  *pbIsValidForSync = FALSE;
  // Fetched outside the null tests below, so that the information object is released even when the
  // caller gave no message list.
  const CATUnicodeString usMessage = KDNSyncChecksMessageText(pInformation);
  if (pMessages) pMessages->Append(usMessage);
  if (pReasons) pReasons->Append(usReason);
}

// Whether the text holds characters outside the allowed set; a failing test
// is traced and the text counts as valid.
unsigned char KDNSyncChecksHasInvalidCharacters(const CATUnicodeString& usText) {
  CATBoolean bInvalid = FALSE;
  KDN_CHECK_HR_TRACE(KDNStringUtil::CheckForInvalidCharacters(usText, &bInvalid),
                     "KDNStringUtil::CheckForInvalidCharacters");
  return bInvalid ? TRUE : FALSE;
}

}  // namespace

// Collects findings instead of stopping at the first one. The flag starts as TRUE and a finding
// can only turn it to FALSE. A finding appends one message and one reason, an empty message text
// included, so entry i of one list belongs to entry i of the other when both are given. The return
// value tells whether the check could be carried out, not whether the part is valid.
HRESULT
KDNSynchronizePartState::IsValidForSync(unsigned char* pbIsValidForSync, CATListValCATUnicodeString* pMessages,
                                        CATListValCATUnicodeString* pReasons) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::IsValidForSync");
  KDN_CHECK_ASSERT(pbIsValidForSync != NULL);
  // Emptied up front so that the lists hold the findings of this call alone, and stay empty for a
  // valid part.
  if (pMessages) pMessages->RemoveAll();
  if (pReasons) pReasons->RemoveAll();
  *pbIsValidForSync = TRUE;

  // The rules of a product part (a drawing, catalog or process part has
  // none); every rule is evaluated.
  const auto CheckProductRules = [&]() -> HRESULT {
    const CATIProduct_var spIProductOnMainPsnNode = m_MainPsnNodeForSync.GetPsnNode();
    const KDNIPsnNode_var spIPsnNodeOnMainPsnNode(spIProductOnMainPsnNode);
    // This also covers a null product, from which no node interface can be obtained; the product
    // is used without a further test below.
    KDN_CHECK_VAR(spIPsnNodeOnMainPsnNode);
    CATUnicodeString usPdmNodeType;
    CATUnicodeString usPdmNodeTypeText;
    KDN_CHECK_HR(spIPsnNodeOnMainPsnNode->GetPdmNodeType(&usPdmNodeType, &usPdmNodeTypeText, NULL, NULL, FALSE,
                                                         KDN_CONTEXT_PROCESS_DEFAULT),
                 "spIPsnNodeOnMainPsnNode->GetPdmNodeType");

    CATListValCATUnicodeString PartClassNamesWithoutSubParts;
    KDN_CHECK_HR(KDNSchemaUtil::GetPartClassNames(NULL, NULL, &PartClassNamesWithoutSubParts, NULL, CATUnicodeString()),
                 "KDNSchemaUtil::GetPartClassNames");

    // Locate gives a position counted from 1, and 0 for a type that is not in the list. The
    // children are read only for a listed type.
    if (PartClassNamesWithoutSubParts.Locate(usPdmNodeType) > 0) {
      CATListValCATBaseUnknown_var BomChildren;
      KDN_CHECK_HR(spIPsnNodeOnMainPsnNode->GetDirectChildren(&BomChildren, TRUE, TRUE, KDN_BOM_TYPE_BOM, TRUE, FALSE,
                                                              TRUE, KDN_CONTEXT_PROCESS_DEFAULT),
                   "spIPsnNodeOnMainPsnNode->GetDirectChildren");
      // All children together make one finding. For the type text "Screw" and the part number "P1"
      // the reason reads "NoBomChildNodesAllowed (Screw/P1)", whether there is one child or ten.
      if (BomChildren.Size() > 0) {
        KDNSyncChecksAddFinding(
            pbIsValidForSync, pMessages, pReasons,
            KDNMessageUtil::NoBomChildNodesAllowed(usPdmNodeTypeText, m_usPartNumber, BomChildren),
            CATUnicodeString("NoBomChildNodesAllowed (") + usPdmNodeTypeText + "/" + m_usPartNumber + ")");
      }
    }

    const CATUnicodeString usMainPartNumber = spIProductOnMainPsnNode->GetPartNumber();
    // This number is read from the product itself. An empty one is no finding here; the rule on a
    // missing number is applied further down, to m_usPartNumber.
    if (usMainPartNumber.GetLengthInChar() > 0 && KDNSyncChecksHasInvalidCharacters(usMainPartNumber)) {
      KDNSyncChecksAddFinding(pbIsValidForSync, pMessages, pReasons,
                              KDNMessageUtil::PartNumberContainsInvalidCharactersInformation(usMainPartNumber),
                              CATUnicodeString("PartNumberContainsInvalidCharacters (") + usMainPartNumber + ")");
    }

    for (int IdxAux = 1; IdxAux <= m_AuxPsnNodesForSync.Size(); IdxAux++) {
      const KDNCatiaNodeForSync* pAuxNode = m_AuxPsnNodesForSync[IdxAux];
      if (!pAuxNode) continue;
      const CATIProduct_var spIProductOnAux = pAuxNode->GetPsnNode();
      if (!spIProductOnAux) continue;
      CATUnicodeString usFileName;
      const HRESULT hrName = KDNFileUtil::GetReferenceFileName(spIProductOnAux, &usFileName, NULL);
      if (FAILED(hrName)) {
        // A node whose file name cannot be read is passed over without a finding, and the error is
        // dropped so that it does not count as a failure of the whole check.
        KDNErrorUtil::ForgetError(hrName);
        continue;
      }
      if (usFileName.GetLengthInChar() > 0 && KDNSyncChecksHasInvalidCharacters(usFileName)) {
        KDNSyncChecksAddFinding(pbIsValidForSync, pMessages, pReasons,
                                KDNMessageUtil::FileNameContainsInvalidCharactersInformation(usFileName),
                                CATUnicodeString("FileNameContainsInvalidCharacters (") + usFileName + ")");
      }
    }
    return S_OK;
  };
  // Failing to evaluate the product rules ends the method before the part number rule is reached.
  // The flag may then still be TRUE, so a caller has to look at the return value before trusting
  // it.
  if (!!m_spIProductOnMainPsnNode) KDN_CHECK_HR(CheckProductRules(), "CheckProductRules");

  // A state without part number would equal every other such state and
  // could not be found by its number: it is not synchronised.
  if (m_usPartNumber.GetLengthInChar() == 0) {
    KDNSyncChecksAddFinding(pbIsValidForSync, pMessages, pReasons,
                            KDNMessageUtil::EmptyValueNotAllowed(KDN_MESSAGE_TYPE_INFORMATION),
                            CATUnicodeString("PartNumberIsEmpty ()"));
  }
  KDN_RETURN_OK;
}

// The answer is yes except in one case: the custom item info action is the sole reason for an
// update and the main file's PDM node already exists. If a second action is listed, or the main
// file has no PDM node, the properties are set.
HRESULT KDNSynchronizePartState::CheckWhetherToSetPdmProperties(unsigned char* pbSetPdmPropertiesToPsnNode) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::CheckWhetherToSetPdmProperties");
  KDN_CHECK_ASSERT(pbSetPdmPropertiesToPsnNode != NULL);
  *pbSetPdmPropertiesToPsnNode = TRUE;

  unsigned char bNeedsPdmUpdate = FALSE;
  CATListValCATUnicodeString Actions;
  // A failure here is only traced. The decision below rests on the list of actions, and an empty
  // list leaves the answer at TRUE.
  KDN_CHECK_HR_TRACE(NeedsPdmUpdate(TRUE, &bNeedsPdmUpdate, &Actions, NULL, TRUE), "NeedsPdmUpdate");

  KDNPdmNodeForSync* pMainFilePdmNodeForSync = NULL;
  m_MainPsnNodeForSync.GetPdmNodesForSync(NULL, &pMainFilePdmNodeForSync);
  // The size test must stay in front, since the first action may not be read from an empty list.
  // The pointer test likewise protects the status call.
  if (Actions.Size() == 1 && Actions[1] == "PdmUpdBecauseCustomItemInfoMethodIsSet" && pMainFilePdmNodeForSync &&
      pMainFilePdmNodeForSync->GetPdmStatus() == KDN_PDM_STATUS_EXISTING) {
    *pbSetPdmPropertiesToPsnNode = FALSE;
  }
  KDN_RETURN_OK;
}

// The decision was made earlier and is stored as a part number in m_usCatiaFileToUpload; an empty
// one means that nothing is to be uploaded. In that case the part number and the product of the
// caller are left as they were.
HRESULT KDNSynchronizePartState::PsnNodeFileNeedsToBeUploaded(unsigned char* pbNeedsToBeUploaded,
                                                              CATUnicodeString* pusPsnNodePartNumber,
                                                              CATIProduct_var* pspIProductOnPsnNode) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::PsnNodeFileNeedsToBeUploaded");
  KDN_CHECK_ASSERT(pbNeedsToBeUploaded != NULL);
  KDN_CHECK_ASSERT(pusPsnNodePartNumber != NULL);
  if (m_usCatiaFileToUpload.GetLengthInChar() == 0) {
    *pbNeedsToBeUploaded = FALSE;
    KDN_RETURN_OK;
  }
  *pbNeedsToBeUploaded = TRUE;
  *pusPsnNodePartNumber = m_usCatiaFileToUpload;
  if (pspIProductOnPsnNode) {
    // A product that is not found does not change the answer: the upload is still reported with
    // its part number, and the caller's product handle keeps its former value. The caller should
    // test the handle before using it.
    KDN_CHECK_HR_TRACE(GetPsnNodeHavingCatiaPartNumber(m_usCatiaFileToUpload, pspIProductOnPsnNode, NULL),
                       "GetPsnNodeHavingCatiaPartNumber");
  }
  KDN_RETURN_OK;
}

// The main node is tried first, then the auxiliary nodes in list order, and the first match wins.
// If the main node and an auxiliary node share the number, the main node is returned. The outputs
// are written only on a match.
HRESULT KDNSynchronizePartState::GetPsnNodeHavingCatiaPartNumber(
    const CATUnicodeString& usCatiaPartNumber, CATIProduct_var* pspIProductOnPsnNode,
    KDNPdmNodeForSync** ppCorrespondingFilePdmNodeForSync) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetPsnNodeHavingCatiaPartNumber");
  KDN_CHECK_ASSERT(usCatiaPartNumber.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pspIProductOnPsnNode != NULL);

  const CATIProduct_var spIProductOnMain = m_MainPsnNodeForSync.GetPsnNode();
  if (!!spIProductOnMain && spIProductOnMain->GetPartNumber() == usCatiaPartNumber) {
    *pspIProductOnPsnNode = spIProductOnMain;
    if (ppCorrespondingFilePdmNodeForSync) {
      m_MainPsnNodeForSync.GetPdmNodesForSync(NULL, ppCorrespondingFilePdmNodeForSync);
    }
    KDN_RETURN_OK;
  }
  for (int IdxAux = 1; IdxAux <= m_AuxPsnNodesForSync.Size(); IdxAux++) {
    KDNCatiaNodeForSync* pAuxNode = m_AuxPsnNodesForSync[IdxAux];
    if (!pAuxNode) continue;
    const CATIProduct_var spIProductOnAux = pAuxNode->GetPsnNode();
    if (!spIProductOnAux || spIProductOnAux->GetPartNumber() != usCatiaPartNumber) continue;
    *pspIProductOnPsnNode = spIProductOnAux;
    // The file's PDM node is taken from the same node as the product, so the two outputs belong
    // together.
    if (ppCorrespondingFilePdmNodeForSync) pAuxNode->GetPdmNodesForSync(NULL, ppCorrespondingFilePdmNodeForSync, NULL);
    KDN_RETURN_OK;
  }
  // No match is an error, not an empty success.
  KDN_RETURN_FAIL;
}

// Marks the products behind the part's nodes as not needing synchronisation. It stops at the first
// node that fails, and the nodes handled before it keep their new mark.
HRESULT KDNSynchronizePartState::ResetSyncReasonsOnAllPsnNodes(unsigned char bForceLoadingIfNecessary) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ResetSyncReasonsOnAllPsnNodes");
  CATListPtrKDNCatiaNodeForSync PsnCatiaNodesForSync;
  KDN_CHECK_HR(GetPsnCatiaNodesForSyncPtrs(&PsnCatiaNodesForSync), "GetPsnCatiaNodesForSyncPtrs");
  for (int IdxNode = 1; IdxNode <= PsnCatiaNodesForSync.Size(); IdxNode++) {
    const KDNCatiaNodeForSync* pNode = PsnCatiaNodesForSync[IdxNode];
    if (!pNode) continue;
    const CATIProduct_var spIProduct = pNode->GetPsnNode();
    // A node without a product has nothing that could carry the mark.
    if (!spIProduct) continue;
    const KDNIPsnNode_var spIPsnNode(spIProduct);
    KDN_CHECK_VAR(spIPsnNode);
    KDN_CHECK_HR(spIPsnNode->SetSyncIsNecessary(KDN_SYNC_REASON_SYNC_NOT_NECESSARY, bForceLoadingIfNecessary),
                 "spIPsnNode->SetSyncIsNecessary");
  }
  KDN_RETURN_OK;
}
