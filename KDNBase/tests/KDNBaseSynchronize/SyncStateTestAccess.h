/*
 * Forwards calls from tests to private members of KDNSynchronizePartState through static methods
 * that take the state as an argument and keep nothing themselves, which works only while the state
 * class grants this class friendship.
 */
#ifndef SyncStateTestAccess_h
#define SyncStateTestAccess_h
// The private steps and fields of the synchronisation state, for its tests.

#include "KDNSynchronizePartState.h"

class KDNSynchronizePartStateTestAccess {
 public:
  static HRESULT GetAll(KDNSynchronizePartState& State, CATListPtrKDNCatiaNodeForSync* pNodes) {
    return State.GetAllCatiaNodesForSyncPtrs(pNodes);
  }
  static HRESULT GetPsn(KDNSynchronizePartState& State, CATListPtrKDNCatiaNodeForSync* pNodes) {
    return State.GetPsnCatiaNodesForSyncPtrs(pNodes);
  }
  static HRESULT AppendNonPsn(KDNSynchronizePartState& State, CATListPtrKDNCatiaNodeForSync* pNodes) {
    return State.AppendNonPsnCatiaNodesForSyncPtrsToList(pNodes);
  }
  static HRESULT Find(KDNSynchronizePartState& State, const char* iPartNumber, KDNCatiaNodeForSync** ppNode) {
    return State.GetCatiaNodeForSyncPtr(iPartNumber, ppNode);
  }
  // Returns a reference to the state's own field, so it shows later changes and must not outlive
  // the state.
  static const CATUnicodeString& DialogFromUserPdmInfo(const KDNSynchronizePartState& State) {
    return State.m_usDialogFromUserPdmInfo;
  }
  static HRESULT FromProduct(KDNSynchronizePartState& State, const CATIProduct_var& spProduct,
                             CATUnicodeString* pusPartNumber, unsigned char bLoad) {
    return State.GetPartNumberFromMainPsnNode(spProduct, pusPartNumber, bLoad);
  }
  static HRESULT FromDrawing(KDNSynchronizePartState& State, const CATIEditor_var& spEditor,
                             CATUnicodeString* pusPartNumber) {
    return State.GetPartNumberFromDrwNode(spEditor, pusPartNumber);
  }
  // Writes only the product handle; the main node record is a separate field that SetMainNode
  // assigns.
  static void SetMainProduct(KDNSynchronizePartState& State, const CATIProduct_var& spProduct) {
    State.m_spIProductOnMainPsnNode = spProduct;
  }
  static void SetMainNode(KDNSynchronizePartState& State, const KDNMainPsnNodeForSync& MainNode) {
    State.m_MainPsnNodeForSync = MainNode;
  }
  static HRESULT CheckSetPdmProperties(KDNSynchronizePartState& State, unsigned char* pbSet) {
    return State.CheckWhetherToSetPdmProperties(pbSet);
  }
  // The state takes the node and deletes it with its lists.
  static void AppendChildNode(KDNSynchronizePartState& State, KDNCatiaNodeForSync* pNode) {
    // The node must come from new and be appended to one state once, since a stack object or a
    // second append would end in a bad delete.
    State.m_AuxPsnNodesForSync.Append(pNode);
  }
};

#endif
