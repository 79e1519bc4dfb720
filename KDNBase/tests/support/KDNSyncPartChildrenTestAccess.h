#ifndef KDNSyncPartChildrenTestAccess_h
#define KDNSyncPartChildrenTestAccess_h
// The node lists, main node and related keys of a part's synchronisation
// state, and its processing of the main product's children, for the tests
// of the state and of its users (one definition for every test program).

#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNCatiaNodeForSync.h"
#include "KDNBomType.h"
#include "KDNIPsnNode.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNSynchronizePartState.h"

class KDNSyncPartChildrenTestAccess {
 public:
  static CATListPtrKDNCatiaNodeForSync& Children(KDNSynchronizePartState& State) { return State.m_AuxPsnNodesForSync; }
  static CATListPtrKDNCatiaNodeForSync& Drawings(KDNSynchronizePartState& State) { return State.m_AuxDrwNodesForSync; }
  static CATListPtrKDNCatiaNodeForSync& Catalogs(KDNSynchronizePartState& State) {
    return State.m_AuxCatalogNodesForSync;
  }
  static CATListPtrKDNCatiaNodeForSync& Processes(KDNSynchronizePartState& State) {
    return State.m_AuxCATProcessNodesForSync;
  }
  static KDNMainPsnNodeForSync& Main(KDNSynchronizePartState& State) { return State.m_MainPsnNodeForSync; }
  static CATIProduct_var& MainProduct(KDNSynchronizePartState& State) { return State.m_spIProductOnMainPsnNode; }
  static CATListValCATUnicodeString& RelatedKeys(KDNSynchronizePartState& State) {
    return State.m_RelatedCatiaFilePdmNodeKeys;
  }
  // The children of the main product (or only those removed since load)
  // processed into the state's child nodes with its related keys.
  static HRESULT Process(KDNSynchronizePartState& State, const KDNIPsnNode_var& spMain, KDNBomType BomType,
                         unsigned char bOnlyDeleted) {
    return State.ProcessChildPsnNodes(spMain, BomType, &State.m_AuxPsnNodesForSync, State.m_RelatedCatiaFilePdmNodeKeys,
                                      bOnlyDeleted);
  }
};

#endif
