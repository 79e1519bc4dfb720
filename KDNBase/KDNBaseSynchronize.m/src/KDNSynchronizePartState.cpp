// The synchronisation state of a part: its fields, its transaction status
// and the accessors of its nodes.

#include "KDNSynchronizePartState.h"

#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"

namespace {
// Shared by every state in the process. It is raised when a state is constructed or destroyed and
// when a part number is set, so a reader can compare two readings to learn whether something keyed
// by part number may be stale. It counts events, not real differences: setting the same number
// twice raises it by two.
unsigned long g_ulKDNSyncStatePartNumberChanges = 0;
}  // namespace

unsigned long KDNSynchronizePartState::PartNumberChangeCount() { return g_ulKDNSyncStatePartNumberChanges; }

void KDNSynchronizePartState::NotePartNumberChange() { g_ulKDNSyncStatePartNumberChanges++; }

// The status starts as INVALID, which IsInitialized reads as "not built yet" and which lets
// BuildStructure decide the status. The part number stays empty until BuildStructure or
// SetPartNumber gives it.
KDNSynchronizePartState::KDNSynchronizePartState(KDNIPdmUpdCtx_var spIPdmUpdCtx, unsigned char bUseBomPartStructure)
    : m_MainPsnNodeForSync(spIPdmUpdCtx, bUseBomPartStructure),
      m_bDialogToUser(FALSE),
      m_TransactionStatus(KDN_TRANSACTION_STATUS_INVALID),
      m_bUseBomPartStructure(bUseBomPartStructure),
      m_spIPdmUpdCtx(spIPdmUpdCtx),
      m_bDuplicateStructureContext(FALSE),
      m_bTransactionFinalized(FALSE) {
  NotePartNumberChange();
}

// The state owns the nodes of its four auxiliary lists and deletes them here. The main node is a
// member and goes with the state, so pointers handed out by the accessors below end with it too.
KDNSynchronizePartState::~KDNSynchronizePartState() {
  NotePartNumberChange();
  DeleteCatiaNodes(m_AuxPsnNodesForSync);
  DeleteCatiaNodes(m_AuxDrwNodesForSync);
  DeleteCatiaNodes(m_AuxCatalogNodesForSync);
  DeleteCatiaNodes(m_AuxCATProcessNodesForSync);
}

// Passes the call on to the main node and to each auxiliary node. A new auxiliary list has to be
// added to the array below as well, or its nodes keep what the others forget.
void KDNSynchronizePartState::ForgetDesignTableChanges() {
  m_MainPsnNodeForSync.ForgetDesignTableChanges();
  const CATListPtrKDNCatiaNodeForSync* const pLists[] = {&m_AuxPsnNodesForSync, &m_AuxDrwNodesForSync,
                                                         &m_AuxCatalogNodesForSync, &m_AuxCATProcessNodesForSync};
  for (const CATListPtrKDNCatiaNodeForSync* pList : pLists)
    for (int i = 1; i <= pList->Size(); i++)
      if ((*pList)[i]) (*pList)[i]->ForgetDesignTableChanges();
}

// Deletes the nodes and then empties the list, so that no dangling pointers remain and a second
// call on the same list does nothing. The CATIA lists count from 1, and deleting a null entry has
// no effect.
void KDNSynchronizePartState::DeleteCatiaNodes(CATListPtrKDNCatiaNodeForSync& CatiaNodesForSync) {
  for (int i = 1; i <= CatiaNodesForSync.Size(); i++) delete CatiaNodesForSync[i];
  CatiaNodesForSync.RemoveAll();
}

// Two states are equal when their part numbers are equal; nodes, status and context play no part.
// Two states that have no number yet are therefore equal as well.
int KDNSynchronizePartState::operator==(const KDNSynchronizePartState& Other) const {
  return m_usPartNumber == Other.m_usPartNumber ? 1 : 0;
}

int KDNSynchronizePartState::operator!=(const KDNSynchronizePartState& Other) const { return !(*this == Other); }

CATUnicodeString KDNSynchronizePartState::GetPartNumber() const { return m_usPartNumber; }

// Expects a number that is not empty. The change is counted even when the new number equals the
// old one.
HRESULT KDNSynchronizePartState::SetPartNumber(CATUnicodeString usPartNumber) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::SetPartNumber");
  KDN_CHECK_ASSERT(usPartNumber != "");
  NotePartNumberChange();
  m_usPartNumber = usPartNumber;
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::SetContextInformation(unsigned char bDuplicateStructureContext) {
  m_bDuplicateStructureContext = bDuplicateStructureContext;
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::SetCreateInContext(const CATIProduct_var& spIProductCreateInContext) {
  m_spIProductCreateInContext = spIProductCreateInContext;
  KDN_RETURN_OK;
}

// The status is required, its text is optional: with a null pusTransactionStatus only the enum
// value is delivered. The text is the name of the enumerator, so a new status needs a case here.
HRESULT KDNSynchronizePartState::GetTransactionStatus(KDNTransactionStatus* pTransactionStatus,
                                                      CATUnicodeString* pusTransactionStatus) const {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetTransactionStatus");
  KDN_CHECK_ASSERT(pTransactionStatus != NULL);
  *pTransactionStatus = m_TransactionStatus;
  if (!pusTransactionStatus) KDN_RETURN_OK;
  switch (m_TransactionStatus) {
    case KDN_TRANSACTION_STATUS_INVALID:
      *pusTransactionStatus = "KDN_TRANSACTION_STATUS_INVALID";
      break;
    case KDN_TRANSACTION_STATUS_SUCCEEDED:
      *pusTransactionStatus = "KDN_TRANSACTION_STATUS_SUCCEEDED";
      break;
    case KDN_TRANSACTION_STATUS_FAILED:
      *pusTransactionStatus = "KDN_TRANSACTION_STATUS_FAILED";
      break;
    case KDN_TRANSACTION_STATUS_FAILED_SESSIONTIMEOUT:
      *pusTransactionStatus = "KDN_TRANSACTION_STATUS_FAILED_SESSIONTIMEOUT";
      break;
    case KDN_TRANSACTION_STATUS_WORKING:
      *pusTransactionStatus = "KDN_TRANSACTION_STATUS_WORKING";
      break;
    case KDN_TRANSACTION_STATUS_WAITING_FOR_USER:
      *pusTransactionStatus = "KDN_TRANSACTION_STATUS_WAITING_FOR_USER";
      break;
    case KDN_TRANSACTION_STATUS_CANCELLED_BY_USER:
      *pusTransactionStatus = "KDN_TRANSACTION_STATUS_CANCELLED_BY_USER";
      break;
    case KDN_TRANSACTION_STATUS_CHECK_FAILED:
      *pusTransactionStatus = "KDN_TRANSACTION_STATUS_CHECK_FAILED";
      break;
    // A value without a case still gives a text, so the caller's string does not keep what it held
    // before.
    default:
      *pusTransactionStatus = "???";
      break;
  }
  KDN_RETURN_OK;
}

// Status changes after construction go through here, because the finalised flag has to be cleared
// together with them. Writing m_TransactionStatus directly would leave an old TRUE in place.
void KDNSynchronizePartState::SetTransactionStatus(const KDNTransactionStatus& TransactionStatus) {
  m_TransactionStatus = TransactionStatus;
  // Every status the run gives opens the way to one more finalisation.
  m_bTransactionFinalized = FALSE;
}

// The answer comes from the status alone, so it turns TRUE with the first status that is set, for
// example SUCCEEDED from a BuildStructure that finds nothing to update.
unsigned char KDNSynchronizePartState::IsInitialized() const {
  return m_TransactionStatus != KDN_TRANSACTION_STATUS_INVALID ? TRUE : FALSE;
}

// The status no longer is INVALID or WAITING_FOR_USER afterwards, so a later BuildStructure
// rebuilds the nodes but leaves the cancellation standing.
HRESULT KDNSynchronizePartState::CancelTransaction() {
  SetTransactionStatus(KDN_TRANSACTION_STATUS_CANCELLED_BY_USER);
  m_usDialogFromUserPdmInfo = "TRANSACTION_CANCELLED";
  KDN_RETURN_OK;
}

// Hands out the address of the member itself, not a copy. The caller must not delete it and may
// use it only as long as this state lives.
HRESULT KDNSynchronizePartState::GetMainPsnNodeForSyncPtr(KDNMainPsnNodeForSync** ppMainPsnNodeForSync) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetMainPsnNodeForSyncPtr");
  KDN_CHECK_ASSERT(ppMainPsnNodeForSync != NULL);
  *ppMainPsnNodeForSync = &m_MainPsnNodeForSync;
  KDN_RETURN_OK;
}

// Gives the caller the state's own list, so changes made through the pointer change the state.
// BuildStructure deletes the nodes in this list at its start; node pointers taken from it earlier
// are invalid after that.
HRESULT KDNSynchronizePartState::GetAuxPsnNodesForSyncPtrs(CATListPtrKDNCatiaNodeForSync** ppAuxPsnNodesForSync) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetAuxPsnNodesForSyncPtrs");
  KDN_CHECK_ASSERT(ppAuxPsnNodesForSync != NULL);
  *ppAuxPsnNodesForSync = &m_AuxPsnNodesForSync;
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::GetAuxDrwNodesForSyncPtrs(CATListPtrKDNCatiaNodeForSync** ppAuxDrwNodesForSync) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetAuxDrwNodesForSyncPtrs");
  KDN_CHECK_ASSERT(ppAuxDrwNodesForSync != NULL);
  *ppAuxDrwNodesForSync = &m_AuxDrwNodesForSync;
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::GetAuxCatalogNodesForSyncPtrs(
    CATListPtrKDNCatiaNodeForSync** ppAuxCatalogNodesForSync) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetAuxCatalogNodesForSyncPtrs");
  KDN_CHECK_ASSERT(ppAuxCatalogNodesForSync != NULL);
  *ppAuxCatalogNodesForSync = &m_AuxCatalogNodesForSync;
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::GetAuxCATProcessNodesForSyncPtrs(
    CATListPtrKDNCatiaNodeForSync** ppAuxCATProcessNodesForSync) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetAuxCATProcessNodesForSyncPtrs");
  KDN_CHECK_ASSERT(ppAuxCATProcessNodesForSync != NULL);
  *ppAuxCATProcessNodesForSync = &m_AuxCATProcessNodesForSync;
  KDN_RETURN_OK;
}

// Fills the caller's list with an assignment, so unlike the node accessors it gives no access to
// the member.
HRESULT KDNSynchronizePartState::GetMessagesFromPdm(CATListValKDNPdmMessage* pMessagesFromPdm) const {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetMessagesFromPdm");
  KDN_CHECK_ASSERT(pMessagesFromPdm != NULL);
  *pMessagesFromPdm = m_MessagesFromPdm;
  KDN_RETURN_OK;
}

// Collects the main node first and then the auxiliary product nodes. The list borrows its
// pointers: they stay owned by the state and must not be deleted through it.
HRESULT KDNSynchronizePartState::GetPsnCatiaNodesForSyncPtrs(CATListPtrKDNCatiaNodeForSync* pPsnCatiaNodesForSync) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetPsnCatiaNodesForSyncPtrs");
  KDN_CHECK_ASSERT(pPsnCatiaNodesForSync != NULL);
  // What the caller's list held is dropped, in contrast to
  // AppendNonPsnCatiaNodesForSyncPtrsToList, which adds to it.
  pPsnCatiaNodesForSync->RemoveAll();
  pPsnCatiaNodesForSync->Append(&m_MainPsnNodeForSync);
  for (int i = 1; i <= m_AuxPsnNodesForSync.Size(); i++)
    if (m_AuxPsnNodesForSync[i]) pPsnCatiaNodesForSync->Append(m_AuxPsnNodesForSync[i]);
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::AppendNonPsnCatiaNodesForSyncPtrsToList(
    CATListPtrKDNCatiaNodeForSync* pNonPsnCatiaNodesForSync) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::AppendNonPsnCatiaNodesForSyncPtrsToList");
  KDN_CHECK_ASSERT(pNonPsnCatiaNodesForSync != NULL);
  // The order is fixed: drawings, catalogs, processes. Null entries are left out, so users of the
  // result need no null check for them.
  for (const CATListPtrKDNCatiaNodeForSync* pNodes :
       {&m_AuxDrwNodesForSync, &m_AuxCatalogNodesForSync, &m_AuxCATProcessNodesForSync})
    for (int i = 1; i <= pNodes->Size(); i++)
      if ((*pNodes)[i]) pNonPsnCatiaNodesForSync->Append((*pNodes)[i]);
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::GetAllCatiaNodesForSyncPtrs(CATListPtrKDNCatiaNodeForSync* pAllCatiaNodesForSync) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetAllCatiaNodesForSyncPtrs");
  KDN_CHECK_ASSERT(pAllCatiaNodesForSync != NULL);
  // This call has to come first because it empties the list; after the appending call it would
  // throw the drawings, catalogs and processes away.
  KDN_CHECK_HR(GetPsnCatiaNodesForSyncPtrs(pAllCatiaNodesForSync), "GetPsnCatiaNodesForSyncPtrs");
  KDN_CHECK_HR(AppendNonPsnCatiaNodesForSyncPtrsToList(pAllCatiaNodesForSync),
               "AppendNonPsnCatiaNodesForSyncPtrsToList");
  KDN_RETURN_OK;
}

// Searches all nodes in list order and delivers the first whose link gives the wanted part number,
// so the main node wins over an auxiliary node with the same number. The pointer passed in must be
// null at the start, and the node found stays owned by the state.
HRESULT KDNSynchronizePartState::GetCatiaNodeForSyncPtr(const CATUnicodeString& usCatiaPartNumber,
                                                        KDNCatiaNodeForSync** ppCatiaNodeForSync) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetCatiaNodeForSyncPtr");
  KDN_CHECK_ASSERT(usCatiaPartNumber != "");
  KDN_CHECK_ASSERT(ppCatiaNodeForSync != NULL);
  KDN_CHECK_ASSERT(*ppCatiaNodeForSync == NULL);
  CATListPtrKDNCatiaNodeForSync AllCatiaNodesForSync;
  KDN_CHECK_HR(GetAllCatiaNodesForSyncPtrs(&AllCatiaNodesForSync), "GetAllCatiaNodesForSyncPtrs");
  for (int i = 1; i <= AllCatiaNodesForSync.Size(); i++) {
    // Drawings, catalogs and processes have no product and no link.
    const KDNILinkToKdn_var spILinkToKdn(AllCatiaNodesForSync[i]->GetPsnNode());
    if (!spILinkToKdn) continue;
    CATUnicodeString usNodePartNumber;
    const HRESULT hr = spILinkToKdn->GetCatiaPartNumberForLink(&usNodePartNumber, 0, NULL);
    // A node whose number cannot be read is passed over, so that it does not hide a match further
    // down the list.
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "spILinkToKdn->GetCatiaPartNumberForLink");
      continue;
    }
    if (usNodePartNumber == usCatiaPartNumber) {
      *ppCatiaNodeForSync = AllCatiaNodesForSync[i];
      KDN_RETURN_OK;
    }
  }
  // Reached only when no node matched. The pointer is still null here, so an unknown part number
  // counts as a failed check and not as an empty success.
  KDN_CHECK_ASSERT(*ppCatiaNodeForSync != NULL);
  KDN_RETURN_OK;
}
