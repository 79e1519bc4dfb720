#ifndef KDNPsnNodeForUpdateInfo_h
#define KDNPsnNodeForUpdateInfo_h
// The update collector of one "update PDM" run: it walks the product
// structure of a window, or below one reference product, into one update
// node per document (KDNPsnNodeForUpdate), keyed by the document's file
// name, and sorts the nodes into writable, read-only and new ones.
//
// One file name, one document: two different documents met under one file
// name in one collection end it with the user message
// "KDNMessageUtil.DuplicateFileNameInUpdate" naming both paths, since only
// one of them could be saved into the exchange folder.
//
// Load-registry marks that a collection writes (auxiliary files of a 2D
// CATProduct, was-BOM-node entries, the session's 2D CATProduct,
// structure-archive content) are undone when the collector is destroyed,
// unless KeepRegistryMarks was called or the marks were taken over
// (TakeRegistryMarks): the update run keeps them once its update starts, so
// that a cancelled or failed run leaves the registry as it found it.
//
// The collector owns the nodes of its table; the sorted tables hold copies.
// It is not copyable.

#include <memory>
#include <unordered_set>
#include <vector>

#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNIPdmUpdCtx.h"

class CATDocument;
class CATIProduct_var;
class CATListValKDNPsnNodeForUpdate;
class CATHashTabKDNHashTableStringValue;
class KDNIPsnNode_var;
class KDNCatiaAPI;
class KDNPsnNodeForUpdateInfoLinkFrame;
class KDNUpdateRegistryMarks;

class KDNPsnNodeForUpdateInfo {
 public:
  explicit KDNPsnNodeForUpdateInfo(KDNIPdmUpdCtx_var spIPdmUpdCtx);
  KDNPsnNodeForUpdateInfo(const KDNPsnNodeForUpdateInfo&) = delete;
  KDNPsnNodeForUpdateInfo& operator=(const KDNPsnNodeForUpdateInfo&) = delete;
  ~KDNPsnNodeForUpdateInfo();

  // The reference-node entry: the nodes of iRefProduct (a reference) and,
  // with bWithChildren, of its descendants and linked documents; CGR nodes
  // left out with bRemoveCgrNodes. Nodes accumulate across calls.
  HRESULT GetUpdateInformationAboutPsnRefNode(const CATIProduct_var& iRefProduct, unsigned char bRemoveCgrNodes,
                                              unsigned char bWithChildren);
  // The current-window entry: empties the collector and collects the
  // window's document by its type. *ppPsnNodesForUpdateHt (optional)
  // receives the collector's own table.
  HRESULT GetUpdateInformationAboutCurrentPsnWindow(unsigned char bRemoveCgrNodes, unsigned char bWithChildren,
                                                    CATHashTabKDNHashTablePsnNodeForUpdateValue** ppPsnNodesForUpdateHt,
                                                    unsigned char bCheckProcessChildren);
  // Sorts the collected nodes into the caller's writable (key: file name),
  // read-only (key: PDM key) and new (key: full path) tables, with the
  // information texts (each optional), the instances in visualisation mode
  // and whether a writable file was created by another user.
  HRESULT GetPsnNodeUpdateInformation(CATHashTabKDNHashTablePsnNodeForUpdateValue* pWritablePsnNodes,
                                      CATHashTabKDNHashTablePsnNodeForUpdateValue* pReadOnlyPsnNodes,
                                      CATHashTabKDNHashTablePsnNodeForUpdateValue* pNewPsnNodes,
                                      CATListValCATBaseUnknown_var* pCatPartInstanceNodesInVisMode,
                                      CATHashTabKDNHashTableStringValue* pWritablePsnNodesInfoHt,
                                      CATHashTabKDNHashTableStringValue* pReadOnlyPsnNodesInfoHt,
                                      CATHashTabKDNHashTableStringValue* pNewPsnNodesInfoHt,
                                      unsigned char* pbWritableNodesCreatedByOtherUser);
  // The nodes of a table as a list in ascending order of their indexes, one
  // per index (of two with one index the one met later); one walk of the
  // table and a sort.
  static HRESULT GetSortedList(const CATHashTabKDNHashTablePsnNodeForUpdateValue& PsnNodesForUpdateHt,
                               CATListValKDNPsnNodeForUpdate* pSortedPsnNodesForUpdate);
  // The same order as the nodes of the table themselves, without copies:
  // valid while the table is not changed.
  static void GetSortedNodes(const CATHashTabKDNHashTablePsnNodeForUpdateValue& PsnNodesForUpdateHt,
                             std::vector<const KDNPsnNodeForUpdate*>* pSortedNodes);

  // The registry marks of this collection stay when the collector goes.
  void KeepRegistryMarks();
  // The registry marks written so far, for the caller to keep or undo; the
  // collector records later marks afresh.
  std::unique_ptr<KDNUpdateRegistryMarks> TakeRegistryMarks();
  // Whether collecting again, with nothing changed since, would give the
  // same nodes and tell the user nothing new: the collection wrote no
  // registry marks, refused no node as a standard part or template file,
  // and marked no assembly modified after it had found that assembly's
  // document unchanged.
  bool CollectionIsRepeatable() const;
  // Whether the last current-window entry failed because the user was told
  // that a process uses a product PDM does not know, or chose not to save a
  // process whose products changed: a decision, not an error.
  bool DeclinedByUser() const { return m_bDeclinedByUser; }

 private:
  HRESULT GetAllCatiaLinks(const CATIProduct_var& iProduct, CATListValCATBaseUnknown_var* pReferencedProducts,
                           CATHashTabKDNHashTableStringValue* pAlreadyHandledNodesHt,
                           CATHashTabKDNHashTableStringValue* pProductStructureLinkPathsHt);
  // Enters one product of the link walk: its reference's part number
  // marked as handled and its document's links read into the frame;
  // *pbFollowed FALSE for a product without reference, without part number
  // or handled before.
  HRESULT EnterLinkedProduct(const KDNCatiaAPI& CatiaAPI, const CATIProduct_var& iProduct,
                             KDNPsnNodeForUpdateInfoLinkFrame* pFrame,
                             CATHashTabKDNHashTableStringValue* pAlreadyHandledNodesHt, unsigned char* pbFollowed);
  HRESULT MarkArchiveContent(const CATListValCATBaseUnknown_var& Descendants);
  HRESULT AddPsnNodesToList(const CATListValCATBaseUnknown_var& PsnNodeInstanceList,
                            const unsigned char& bSetParentsDirty, const unsigned char& bCheckEditAllowed);
  HRESULT AddPsnNodeToList(const CATIProduct_var& spIProductOnInstance);
  // Whether the product is a standard part or a template file the user may
  // not update (the refusal's warning given for a modified document).
  HRESULT IsRefusedRestrictedNode(const CATIProduct_var& spIProductOnInstance, bool* pbRefused);
  HRESULT SetParentsDirtyUntilNextDirtyParent(const KDNIPsnNode_var& spIPsnNode,
                                              const unsigned char& bCheckEditAllowed);
  HRESULT SetUpdateInfoFor2DCatProduct(CATDocument* pDrwDoc, const unsigned char& bExistsInPdm);
  HRESULT CheckProcessChildren(CATDocument* pProcessDoc);
  HRESULT ProcessSpecialUpdateInfo(const CATHashTabKDNHashTablePsnNodeForUpdateValue& WritablePsnNodes,
                                   const CATHashTabKDNHashTablePsnNodeForUpdateValue& ReadOnlyPsnNodes,
                                   const CATHashTabKDNHashTablePsnNodeForUpdateValue& NewPsnNodes,
                                   KDNIPdmUpdCtx_var* pspIPdmUpdCtx);
  // Inserts a new node under the key; another document already under that
  // key ends the collection with the duplicate-file-name message. With
  // bCheckOnly the node is not inserted.
  HRESULT InsertNode(const CATUnicodeString& usKey, const KDNPsnNodeForUpdate& Node, unsigned char bCheckOnly = 0);

  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;
  CATHashTabKDNHashTablePsnNodeForUpdateValue m_PsnNodesForUpdateHt;
  CATListValCATBaseUnknown_var m_CatPartInstanceNodesInVisMode;
  int m_iPsnNodeCount;
  unsigned char m_bLogPdmUpdFileInfoInPerfLog;
  // What the registry held before this collection marked it.
  std::unique_ptr<KDNUpdateRegistryMarks> m_pMarks;
  // For CollectionIsRepeatable: the file names found unchanged so far,
  // whether one was found unchanged under a name not taken from its
  // reference, and whether the collection can no longer be repeated.
  std::unordered_set<CATUnicodeString> m_UnchangedFileNames;
  bool m_bUnchangedWithoutReferenceName = false;
  bool m_bNotRepeatable = false;
  bool m_bDeclinedByUser = false;
};

#endif
