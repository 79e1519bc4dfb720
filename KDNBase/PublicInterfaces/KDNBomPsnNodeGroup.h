#ifndef KDNBomPsnNodeGroup_h
#define KDNBomPsnNodeGroup_h
// A BOM node group: the unit in which part synchronisation works, one main
// product node of a CATIA product tree or one drawing, synchronised with PDM
// as one part. Its key is the file name of the main node's document (the
// drawing's file name), "-" and "TRUE" or "FALSE" for the BOM flag; groups
// are equal when their keys are. A value: copies share the handles.
//
// Beside the class: the grouping of a product tree (or a drawing) into
// groups with one part synchronisation state each, the structure checks that
// come before it, the list of states of a tree and the modified marks of the
// fathers of renamed parts.

#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNHashTableStringValue.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"

class KDNSynchronizePartState;
class CATListValKDNBomPsnNodeGroup;
class CATListPtrKDNSynchronizePartState;

class KDNBomPsnNodeGroup {
 public:
  // A product group; a null product, one without product data or whose file
  // name cannot be read throws the internal error.
  KDNBomPsnNodeGroup(const CATIProduct_var& spIProductOnMainPsnNode, unsigned char bUseBomPartStructure);
  // A drawing group in the session's BOM mode; a null editor throws. A file
  // name that cannot be read leaves "Drawing".
  explicit KDNBomPsnNodeGroup(const CATIEditor_var& spIEditorOnCatDrw);
  KDNBomPsnNodeGroup(const KDNBomPsnNodeGroup& iOther);
  KDNBomPsnNodeGroup& operator=(const KDNBomPsnNodeGroup& iOther);
  virtual ~KDNBomPsnNodeGroup();

  int operator==(const KDNBomPsnNodeGroup& iOther) const;
  int operator!=(const KDNBomPsnNodeGroup& iOther) const;

  const CATUnicodeString& GetMainNodePartNumber() const;
  HRESULT GetMainPsnNodeFileName(CATUnicodeString* pusMainPsnNodeFileName) const;
  const CATUnicodeString& GetKey() const { return m_usKey; }
  unsigned char UseBomPartStructure() const { return m_bUseBomPartStructure; }
  // Builds the state's structure from the group's main node; a drawing
  // always requires its part number.
  HRESULT GetSynchronizePartState(KDNSynchronizePartState* pSynchronizePartState,
                                  unsigned char bPartNumberRequired) const;
  HRESULT Print(unsigned char bSummaryOnly) const;

 private:
  CATUnicodeString m_usMainPsnNodeFileName;
  CATUnicodeString m_usMainNodePartNumber;
  CATIProduct_var m_spIProductOnMainPsnNode;
  CATIEditor_var m_spIEditorOnCatDrw;
  unsigned char m_bUseBomPartStructure;
  CATUnicodeString m_usUseBomPartStructure;
  CATUnicodeString m_usKey;
};

// ---- the grouping ----

// Groups the tree below spIProductOnCurrentPsnTreeMainNode into BOM node
// groups, children before fathers, appending one new state per new group
// (the states belong to the caller, also when the call fails). Every load
// registry mark the walk sets for its own use is restored on every exit.
HRESULT GetBomPsnNodeGroupInformation(
    KDNIPdmUpdCtx_var spIPdmUpdCtx, const CATIProduct_var& spIProductOnCurrentPsnTreeMainNode,
    CATListValKDNBomPsnNodeGroup* pBomPsnNodeGroups, CATListPtrKDNSynchronizePartState* pSynchronizePartStateList,
    CATHashTabKDNHashTableStringValue* pLinkedFilesPartNumbers, unsigned char* pbBrokenLinkFound,
    unsigned char bProcessChildNodes, unsigned char bUseBomPartStructure, unsigned char bDuplicateStructureContext,
    unsigned char bPartNumberRequired, CATListValCATBaseUnknown_var* pNonBomRootStructureInBomMode,
    unsigned char bIsOnRootLevel, unsigned char bRootLevelNodeIsBom, unsigned char bInheritNonBomFromParent);
// The single group of a drawing and its state.
HRESULT GetBomPsnNodeGroupInformation(KDNIPdmUpdCtx_var spIPdmUpdCtx, const CATIEditor_var& spIEditorOnCatDrw,
                                      CATListValKDNBomPsnNodeGroup* pBomPsnNodeGroups,
                                      CATListPtrKDNSynchronizePartState* pSynchronizePartStateList);

// ---- structure checks ----

// TRUE when the node's document link is broken (or its type unreadable).
HRESULT CheckForBrokenLinkOnChildNode(const CATIProduct_var& spIProductOnChildNode, unsigned char* pbIsBrokenLink);
// Refuses a tree that holds a temporary node; reports its broken links in
// the information list and sets *pbBrokenLinkFound (never resets it).
HRESULT CheckStructure(const KDNIPsnNode_var& spIPsnNodeOnCurrentPsnTreeMainNode, unsigned char* pbBrokenLinkFound);
HRESULT CheckStructureRecursively(const KDNIPsnNode_var& spIPsnNode, unsigned char* pbBrokenLinkFound);

// ---- states of a tree, modified marks ----

HRESULT GetSyncPartStateList(KDNIPdmUpdCtx_var spIPdmUpdCtx, const CATIProduct_var& spIProductOnPsnTreeRoot,
                             CATListPtrKDNSynchronizePartState* pSynchronizePartStateList,
                             unsigned char bPartNumberRequired);
HRESULT GetSyncPartStateList(KDNIPdmUpdCtx_var spIPdmUpdCtx, const CATIEditor_var& spIEditorOnCatDrw,
                             CATListPtrKDNSynchronizePartState* pSynchronizePartStateList);
// Marks modified the reference document of the father of every reference
// child whose CATIA part number changed since its link recorded it.
HRESULT SetToModifiedWhereNecessary(KDNIPsnNode_var* pspIPsnNodeOnCurrentPsnTreeMainNode);

#endif
