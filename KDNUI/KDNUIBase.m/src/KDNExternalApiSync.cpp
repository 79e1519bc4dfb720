// The structure synchronisation for programs that drive CATIA without a
// user.

#include <new>

#include "CATIProduct.h"
#include "CATRawCollPV.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExternalApi.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHashtableSize.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNISynchronizePartManager.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSyncAttributeValues.h"
#include "KDNUpdatePdmData.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The size of each answer's set of names.
const int kAnswerSetSize = 100;

void ExternalApiDestroyAnswers(CATHashTabKDNHashTableNvSetValue* pAnswers) {
  if (!pAnswers) return;
  KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(pAnswers, TRUE));
  delete pAnswers;
}

// The batch-mode answers handed to the session: the session only points to
// them; the external API keeps them until a later synchronisation with
// records replaces them, at the latest to the end of the process (they are
// never destroyed behind the session's back).
CATHashTabKDNHashTableNvSetValue* s_pExternalApiAnswers = nullptr;

// The session points to pNew; the answers given before go.
void ExternalApiReplaceAnswers(CATHashTabKDNHashTableNvSetValue* pNew) {
  KDNGlobVarsUtil::SetBatchModeHTForSync(pNew);
  ExternalApiDestroyAnswers(s_pExternalApiAnswers);
  s_pExternalApiAnswers = pNew;
}

// The answers of the records, one name-value set under each record's key; a
// later record of the same key replaces an earlier one. A failure leaves
// nothing behind.
HRESULT ExternalApiMakeAnswers(const CATRawCollPV& AttributeValues, CATHashTabKDNHashTableNvSetValue** ppAnswers) {
  KDN_DEBUG_SCOPE("KDNExternalApi::SynchronizeStructure -> batch-mode answers");
  *ppAnswers = nullptr;
  CATHashTabKDNHashTableNvSetValue* pAnswers = new (std::nothrow) CATHashTabKDNHashTableNvSetValue(
      KDNHashTableValue::Hash, KDNHashTableValue::Compare, KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  KDN_CHECK_ASSERT(pAnswers != NULL);
  for (int i = 1; i <= AttributeValues.Size(); i++) {
    const KDNSyncAttributeValues* pRecord = static_cast<const KDNSyncAttributeValues*>(AttributeValues[i]);
    if (!pRecord) continue;
    KDNHashTableNvSetValue* pAnswer = new (std::nothrow) KDNHashTableNvSetValue(pRecord->m_usKey, kAnswerSetSize);
    if (!pAnswer) ExternalApiDestroyAnswers(pAnswers);
    KDN_CHECK_ASSERT(pAnswer != NULL);
    HRESULT hr = pAnswer->SetNvSet(pRecord->m_Names, pRecord->m_Values);
    if (SUCCEEDED(hr)) hr = KDNHashTableUtil::Insert(pAnswer, pAnswers, TRUE, FALSE);
    if (FAILED(hr)) {
      delete pAnswer;
      ExternalApiDestroyAnswers(pAnswers);
      KDN_CHECK_HR(hr, "pAnswer->SetNvSet");
    }
  }
  *ppAnswers = pAnswers;
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNExternalApi::SynchronizeStructure(const CATIProduct_var& spIProductOnRoot,
                                             const CATRawCollPV& AttributeValues,
                                             const unsigned char& bSetPdmNodeType,
                                             CATListValCATUnicodeString* pMessages) {
  KDN_DEBUG_SCOPE("KDNExternalApi::SynchronizeStructure");
  KDN_CHECK_ASSERT(pMessages != NULL);

  if (AttributeValues.Size() > 0) {
    CATHashTabKDNHashTableNvSetValue* pAnswers = nullptr;
    KDN_CHECK_HR(ExternalApiMakeAnswers(AttributeValues, &pAnswers), "ExternalApiMakeAnswers");
    ExternalApiReplaceAnswers(pAnswers);
  }

  if (bSetPdmNodeType) {
    KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRoot);
    KDN_CHECK_VAR(spIPsnNodeOnRoot);
    unsigned char bIsRootCatPartNode = FALSE;
    KDN_CHECK_HR(KDNPsnTreeUtil::IsRootCatPartNode(spIProductOnRoot, &bIsRootCatPartNode),
                 "KDNPsnTreeUtil::IsRootCatPartNode");
    KDN_CHECK_HR(spIPsnNodeOnRoot->SetPdmNodeType(bIsRootCatPartNode ? "CATPart" : "CATProduct", CATUnicodeString()),
                 "spIPsnNodeOnRoot->SetPdmNodeType");
  }

  {
    // The run takes what it needs of the request when it is made.
    KDNUpdatePdmData UpdatePdmData(KDN_PDM_UPDATE_TYPE_SYNCHRONIZE, KDNISynchronizePartManager_var());
    KDNIUpdatePdmMgr_var spIUpdatePdmMgr;
    KDN_CHECK_HR(KDNUserInterfaceUtil::CreateUpdatePdmMgr(&spIUpdatePdmMgr, &UpdatePdmData, spIProductOnRoot, FALSE,
                                                          TRUE, KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var()),
                 "KDNUserInterfaceUtil::CreateUpdatePdmMgr");
    KDN_CHECK_VAR(spIUpdatePdmMgr);
    const HRESULT hr = spIUpdatePdmMgr->Execute();
    // The manager goes before its messages are taken: what it reports as it
    // ends belongs to this run.
    spIUpdatePdmMgr = NULL_var;
    KDN_CHECK_HR(hr, "spIUpdatePdmMgr->Execute");
  }

  HRESULT hrResult = S_OK;
  KDN_CHECK_HR(TakeBatchModeMessages(pMessages, &hrResult), "KDNExternalApi::TakeBatchModeMessages");
  return hrResult;
}
