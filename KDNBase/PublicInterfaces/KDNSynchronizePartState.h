#ifndef KDNSynchronizePartState_h
#define KDNSynchronizePartState_h
// The state of one part while it is synchronised with the PDM server: its
// CATIA part number, its main node (the product, drawing, catalog or
// process document that stands for the part), the child products and
// auxiliary documents that travel with it, the CATIA files it references,
// the messages and dialog requests of the server, the user's dialog answers
// and the status of the current transaction.
//
// The BOM grouping makes one per BOM node group with new and builds it; the
// synchronise-part manager works the list and deletes every state through
// this virtual destructor. The state owns the nodes of its four node lists
// (and deletes them when it is destroyed or rebuilds them); the lists and
// the main node it hands out stay its own, and a rebuild destroys the child
// product nodes of the previous build, so their pointers are taken anew
// after one. Every walk over all nodes visits the main node, the child
// product nodes, then the drawing, catalog and process nodes, each list in
// its order.

#include <memory>

#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNCatiaNodeForSync.h"
#include "CATListValKDNRefCatiaFileNodeForSync.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNBomType.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNPdmMessage.h"
#include "KDNTransactionStatus.h"

class CATIDOMDocument_var;
class CATIDOMElement_var;
class KDNCatiaNodeForSync;
class KDNIPsnNode_var;
class KDNPdmNodeForSync;

class KDNSyncRequestKeys;

class KDNSynchronizePartState {
 public:
  // ---- the state (source KDNSynchronizePartState.cpp) ----
  // Status INVALID; the main node is made with the same context and flag.
  KDNSynchronizePartState(KDNIPdmUpdCtx_var spIPdmUpdCtx, unsigned char bUseBomPartStructure);
  // Deletes the nodes of the four node lists.
  virtual ~KDNSynchronizePartState();
  KDNSynchronizePartState(const KDNSynchronizePartState&) = delete;
  KDNSynchronizePartState& operator=(const KDNSynchronizePartState&) = delete;

  // Equal part numbers.
  int operator==(const KDNSynchronizePartState& Other) const;
  int operator!=(const KDNSynchronizePartState& Other) const;
  CATUnicodeString GetPartNumber() const;
  // An empty part number is refused (the old one stays).
  HRESULT SetPartNumber(CATUnicodeString usPartNumber);
  // Counts every state made, destroyed or given a part number (by
  // SetPartNumber or a build) in the process: an equal count means no
  // state's part number changed in between.
  static unsigned long PartNumberChangeCount();

  // Whether the run duplicates a structure; set before the build.
  HRESULT SetContextInformation(unsigned char bDuplicateStructureContext);
  // The product in whose context the part is created (null clears it).
  HRESULT SetCreateInContext(const CATIProduct_var& spIProductCreateInContext);
  unsigned char UseBomPartStructure() const { return m_bUseBomPartStructure; }
  unsigned char IsDuplicateStructureContext() const { return m_bDuplicateStructureContext; }
  // The part's main product, or the editor of its main document when that
  // is no product (null until built).
  const CATIProduct_var& GetProductOnMainPsnNode() const { return m_spIProductOnMainPsnNode; }
  const CATIEditor_var& GetEditorOnCatDrw() const { return m_spIEditorOnCatDrw; }
  // The part number the build found (empty when none).
  const CATUnicodeString& GetMainNodePartNumber() const { return m_usPartNumber; }

  // The status and, when pusTransactionStatus is given, its text ("???"
  // outside the enumeration).
  HRESULT GetTransactionStatus(KDNTransactionStatus* pTransactionStatus,
                               CATUnicodeString* pusTransactionStatus = NULL) const;
  // A new status also allows one more finalisation.
  void SetTransactionStatus(const KDNTransactionStatus& TransactionStatus);
  // Whether the state has a status (it was built, or the manager set one).
  unsigned char IsInitialized() const;
  // CANCELLED_BY_USER; the next request tells the server
  // "TRANSACTION_CANCELLED".
  HRESULT CancelTransaction();

  // The state's own main node and node lists (the state keeps them).
  HRESULT GetMainPsnNodeForSyncPtr(KDNMainPsnNodeForSync** ppMainPsnNodeForSync);
  HRESULT GetAuxPsnNodesForSyncPtrs(CATListPtrKDNCatiaNodeForSync** ppAuxPsnNodesForSync);
  HRESULT GetAuxDrwNodesForSyncPtrs(CATListPtrKDNCatiaNodeForSync** ppAuxDrwNodesForSync);
  HRESULT GetAuxCatalogNodesForSyncPtrs(CATListPtrKDNCatiaNodeForSync** ppAuxCatalogNodesForSync);
  HRESULT GetAuxCATProcessNodesForSyncPtrs(CATListPtrKDNCatiaNodeForSync** ppAuxCATProcessNodesForSync);
  // Replaces *pMessagesFromPdm with the server's messages for this part.
  HRESULT GetMessagesFromPdm(CATListValKDNPdmMessage* pMessagesFromPdm) const;

  // ---- building the part structure (source KDNSynchronizePartStateBuild.cpp) ----
  // Builds the state from the part's main product or, when that is null,
  // the editor of its main document; with bLoad the part number must be
  // found (loading the product's reference when needed). On success the
  // status is SUCCEEDED, WORKING or WAITING_FOR_USER (or kept, when it was
  // neither INVALID nor WAITING_FOR_USER).
  HRESULT BuildStructure(const CATIProduct_var& spIProductOnMainPsnNode, const CATIEditor_var& spIEditorOnCatDrw,
                         unsigned char bLoad);
  // BuildStructure again from the handles the state holds, loading.
  HRESULT RebuildStructure();
  // Loads the reference documents of the main product's direct children.
  HRESULT LoadDirectChildNodes();

  // ---- processing child product nodes (source KDNSynchronizePartStateChildren.cpp) ----
  // Deletes the child product nodes and builds them again, of every BOM
  // type when the main product is now a 2D CATProduct.
  HRESULT ReProcessChildPsnNodes(const KDNIPsnNode_var& spIPsnNodeOnMainPsnNode, unsigned char b2DCatProduct);

  // ---- validity and necessity checks (source KDNSynchronizePartStateChecks.cpp) ----
  // Whether the part may be synchronised; pMessages and pReasons (when
  // given) are emptied and receive the user texts and the reasons of every
  // finding.
  HRESULT IsValidForSync(unsigned char* pbIsValidForSync, CATListValCATUnicodeString* pMessages,
                         CATListValCATUnicodeString* pReasons);
  // Whether the server asked for a file to be uploaded: the part number of
  // that file and, when asked, the product holding it.
  HRESULT PsnNodeFileNeedsToBeUploaded(unsigned char* pbNeedsToBeUploaded, CATUnicodeString* pusPsnNodePartNumber,
                                       CATIProduct_var* pspIProductOnPsnNode);
  // The product of the main or child product node with that part number
  // and, when asked, that node's file record (the state's own). No such
  // node is a failure without error object.
  HRESULT GetPsnNodeHavingCatiaPartNumber(const CATUnicodeString& usCatiaPartNumber,
                                          CATIProduct_var* pspIProductOnPsnNode,
                                          KDNPdmNodeForSync** ppCorrespondingFilePdmNodeForSync);
  HRESULT ResetSyncReasonsOnAllPsnNodes(unsigned char bForceLoadingIfNecessary);

  // ---- finalising the transaction (source KDNSynchronizePartStateFinalize.cpp) ----
  // Carries a succeeded transaction into CATIA and the load registry; once
  // per succeeded transaction.
  HRESULT FinalizeTransaction();

  // ---- change detection of a part (source KDNSynchronizePartStateChanges.cpp) ----
  // Whether the part needs a PDM update and a PDM object created, with one
  // text per necessary action appended to pActions (when given). FALSE for
  // bIncludeNonBomActions: only the main node; bIncludeNonPsnNodes: also
  // the drawing, catalog and process nodes.
  HRESULT NeedsPdmUpdate(unsigned char bIncludeNonBomActions, unsigned char* pbNeedsPdmUpdate,
                         CATListValCATUnicodeString* pActions, unsigned char* pbCreatePdmObjectNeeded,
                         unsigned char bIncludeNonPsnNodes);

  // ---- reading node information from the reply (source KDNSynchronizePartStateReply.cpp) ----
  // The reply's transaction status (INVALID for a missing or unknown text).
  static HRESULT GetTransactionStatusFromXml(const CATIDOMDocument_var& spIDOMDocument,
                                             KDNTransactionStatus* pTransactionStatus);

  // ---- the reply held against its request (source KDNSynchronizePartStateReplyChecks.cpp) ----
  // Refuses, before anything of it is applied, a reply that is no answer to
  // the request usRequest: one to another function, one that reports errors
  // beside "SUCCEEDED", and one whose part, file, relation or referenced-file
  // record gives a node an item that is not the node's: not the key the
  // node's record of the request sent, nor a new item (one the request named
  // nowhere and the load registry links to nothing of CATIA) of the node's
  // class. A record that answers no node is refused when it names an item
  // the request did not name and CATIA links to another object. The failure
  // carries the user message that says why; S_OK otherwise.
  HRESULT CheckReplyAgainstRequest(const CATUnicodeString& usRequest, const CATIDOMDocument_var& spIDOMDocument) const;

  // ---- dialog information (source KDNSynchronizePartStateDialogs.cpp) ----
  // The server's last dialog request: whether it asks for a create dialog,
  // the class and the form's defaults (each output may be null).
  HRESULT GetDialogToUserInfo(CATBoolean* pbDialogToUser, CATUnicodeString* pusClassNeedingCreateDialog,
                              CATListValCATUnicodeString* pDialogDefaultFromPdmAttrNames,
                              CATListValCATUnicodeString* pDialogDefaultFromPdmAttrValues) const;
  HRESULT SetDialogToUserInfo(const CATBoolean& bDialogToUser, const CATUnicodeString& usClassNeedingCreateDialog);
  // The attributes the user entered, and their replacement (lists of equal
  // size).
  HRESULT GetDialogFromUserAttributes(CATListValCATUnicodeString* pDialogFromUserAttrNames,
                                      CATListValCATUnicodeString* pDialogFromUserAttrValues) const;
  HRESULT SetDialogFromUserAttributes(const CATListValCATUnicodeString& DialogFromUserAttrNames,
                                      const CATListValCATUnicodeString& DialogFromUserAttrValues);
  // Empties the user's attributes and the class needing a dialog.
  void ClearDialogFromUserAttributes();
  // Clears the dialog XML of the product nodes named by the server's text
  // ("CadPartNumber=<part number>") and of every drawing node.
  HRESULT ClearDialogInformation(const CATUnicodeString& usInfoFromServer);
  // Whether the node of that part number (any node, for an empty one)
  // holds dialog XML, and two dialogs.
  HRESULT DialogInformationIsSet(const CATUnicodeString& usCatiaPartNumber, CATBoolean* pbDialogInformationIsSet,
                                 CATBoolean* pbTwoDialogsAreSet);

  // ---- trace print-outs (source KDNSynchronizePartStatePrint.cpp) ----
  HRESULT Print(CATBoolean bHeaderOnly) const;

  // ---- request and reply (source KDNSynchronizePartStateXml.cpp) ----
  // Replaces *pusXmlString with the synchronise-part request (a complete
  // one with bOpenAndCloseRequest, else its body only); with
  // bAddBomChildren the BOM children of the main product are listed.
  HRESULT ToXml(CATUnicodeString* pusXmlString, unsigned char bOpenAndCloseRequest,
                unsigned char bAddBomChildren) const;
  // Writes the complete request, without BOM children, into the exchange
  // folder.
  HRESULT WriteXmlToExMap() const;
  // Reads the server's reply into the state.
  HRESULT UpdateStructureFromXml(const CATIDOMDocument_var& spIDOMDocument);

 private:
  // Counted by PartNumberChangeCount.
  static void NotePartNumberChange();
  // Tests reach the private steps through it.
  friend class KDNSynchronizePartStateTestAccess;

  // ---- the state (source KDNSynchronizePartState.cpp) ----
  // Empties the caller's list, then the main node and the non-null child
  // product nodes.
  HRESULT GetPsnCatiaNodesForSyncPtrs(CATListPtrKDNCatiaNodeForSync* pPsnCatiaNodesForSync);
  // Appends the non-null drawing, catalog and process nodes.
  HRESULT AppendNonPsnCatiaNodesForSyncPtrsToList(CATListPtrKDNCatiaNodeForSync* pNonPsnCatiaNodesForSync);
  // All nodes, in the order of every walk.
  HRESULT GetAllCatiaNodesForSyncPtrs(CATListPtrKDNCatiaNodeForSync* pAllCatiaNodesForSync);
  // The first node (in walk order) whose product's CATIA part number for
  // links is that one; *ppCatiaNodeForSync must arrive null.
  HRESULT GetCatiaNodeForSyncPtr(const CATUnicodeString& usCatiaPartNumber, KDNCatiaNodeForSync** ppCatiaNodeForSync);
  // Deletes the nodes of the list and empties it.
  static void DeleteCatiaNodes(CATListPtrKDNCatiaNodeForSync& CatiaNodesForSync);
  // Every node classifies its design tables anew at its next check.
  void ForgetDesignTableChanges();

  // ---- building the part structure (source KDNSynchronizePartStateBuild.cpp) ----
  HRESULT GetPartNumberFromMainPsnNode(const CATIProduct_var& spIProductOnMainPsnNode, CATUnicodeString* pusPartNumber,
                                       unsigned char bLoad);
  HRESULT GetPartNumberFromDrwNode(const CATIEditor_var& spIEditorOnCatDrw, CATUnicodeString* pusPartNumber);

  // ---- processing child product nodes (source KDNSynchronizePartStateChildren.cpp) ----
  // The tests of the child processing reach it through this class.
  friend class KDNSyncPartChildrenTestAccess;
  // Appends a node for each direct child of that BOM type and for each
  // child removed since load (only those with bOnlyDeleted).
  HRESULT ProcessChildPsnNodes(const KDNIPsnNode_var& spIPsnNodeOnMainPsnNode, KDNBomType BomType,
                               CATListPtrKDNCatiaNodeForSync* pAuxPsnNodesForSync,
                               const CATListValCATUnicodeString& RelatedCatiaFilePdmNodeKeys,
                               unsigned char bOnlyDeleted);

  // ---- related and additional PDM nodes (source KDNSynchronizePartStateRelated.cpp) ----
  // Tests reach the referenced files and related keys through it.
  friend class KDNSyncRefFilesTestAccess;
  // Appends the PDM keys of the CATIA-file objects related to the part to
  // m_RelatedCatiaFilePdmNodeKeys.
  HRESULT BuildRelatedAndAdditionalPdmNodesForSync();

  // ---- validity and necessity checks (source KDNSynchronizePartStateChecks.cpp) ----
  // FALSE only when the flexible item information was the only reason to
  // synchronise and the main file exists in PDM.
  HRESULT CheckWhetherToSetPdmProperties(unsigned char* pbSetPdmPropertiesToPsnNode);

  // ---- finalising the transaction (source KDNSynchronizePartStateFinalize.cpp) ----
  // Registers the files and structure relations of those nodes.
  HRESULT ProcessAuxNodesAtFinalizeTransaction(CATListPtrKDNCatiaNodeForSync* pAuxCatiaNodesForSync,
                                               const KDNIPdmNode_var& spIPdmNodeOnRelatedPart);

  // ---- change detection of a part (source KDNSynchronizePartStateChanges.cpp) ----
  // Whether the main or a child product node was modified in the session.
  HRESULT FlexItemInfoCheckIfSyncIsNecessary(unsigned char* pbSyncIsNecessary);

  // ---- collecting the referenced CATIA files (source KDNSynchronizePartStateRefFiles.cpp) ----
  // Rebuilds the list: the main file, then (in BOM mode or when the schema
  // asks) the files of the child product nodes, each part number once.
  HRESULT GetRefCatiaFileNodeList(CATListValKDNRefCatiaFileNodeForSync* pRefCatiaFileNodesForSync);

  // ---- reading node information from the reply (source KDNSynchronizePartStateReply.cpp) ----
  // The tests of the request and reply exchange reach these steps through it.
  friend class KDNSyncExchangeTestAccess;
  // Updates each node of the list from the reply item of its identity.
  HRESULT GetChildNodeInfoFromXml(const CATIDOMElement_var& spIDOMElementOnChildPsnNodesForSync,
                                  const CATUnicodeString& usChildNodeXmlTag, const CATBoolean& bUseBomPartStructure,
                                  CATListPtrKDNCatiaNodeForSync* pChildCatNodesForSync);
  // Rebuilds the list of referenced files from the reply.
  HRESULT GetRefCatiaFileNodeInfoFromXml(const CATIDOMElement_var& spIDOMElementOnRefCatiaFileNodesForSync,
                                         CATListValKDNRefCatiaFileNodeForSync* pRefCatiaFileNodesForSync);

  // ---- request and reply (source KDNSynchronizePartStateXml.cpp) ----
  // The tests of the request and reply reach the state through it.
  friend class KDNSyncRequestReplyTestAccess;
  // Appends one "surplusAuxPsnNodeForSync" per surplus instance deleted
  // under the main product (nothing without product data).
  static HRESULT DeletedSurplusInstancesToXml(const CATIProduct_var& spIProductOnMain, CATUnicodeString* pusXmlString);
  // Appends one record per BOM child of the main product: its structure
  // relation when PDM has one, else an "r" (nothing without product data).
  static HRESULT BomChildrenToXml(const CATIProduct_var& spIProductOnMain, CATUnicodeString* pusXmlString);
  // The text of ToXml; ToXml notes the keys a whole request names while
  // this writes it (KDNSynchronizePartStateXml.cpp).
  HRESULT WriteXml(CATUnicodeString* pusXmlString, unsigned char bOpenAndCloseRequest,
                   unsigned char bAddBomChildren) const;
  // One CATIA file is one file item: the file records the reply gave the
  // nodes are refused (before anything is saved or uploaded) when two nodes
  // of different documents (or without one of their own) are given one
  // item, or when the item's file name is of another type than the node's
  // document.
  HRESULT CheckReplyFileRecords(const CATListPtrKDNCatiaNodeForSync& Nodes) const;
  // Reads every section of the reply into the state's records (the main
  // node last); the first failure ends the reading.
  HRESULT ReadReplySections(const CATIDOMDocument_var& spIDOMDocument);
  // The reply's sections of child nodes, read and checked in this order: the
  // section's tag, its items' tag and the state's nodes they answer for.
  struct ChildReplySection {
    const char* pcSectionTag;
    const char* pcItemTag;
    CATListPtrKDNCatiaNodeForSync KDNSynchronizePartState::*pNodes;
  };
  static const ChildReplySection s_ChildReplySections[4];
  // In a BOM session with non-BOM 3D documents, a non-BOM state whose parts
  // are named by dialog or rule marks the references of its child product
  // nodes as auxiliary files (unless the registry holds them as none).
  HRESULT MarkAuxPsnReferencesAsAuxFiles();

  // ---- dialog information (source KDNSynchronizePartStateDialogs.cpp) ----
  // Reads a "dialogToUser" element: the class and the form's defaults.
  HRESULT GetDialogToUserInfoFromXml(const CATIDOMElement_var& spIDOMElementOnDialogToUser,
                                     CATUnicodeString* pusClassNeedingCreateDialog,
                                     CATListValCATUnicodeString* pDialogDefaultFromPdmAttrNames,
                                     CATListValCATUnicodeString* pDialogDefaultFromPdmAttrValues);

  CATUnicodeString m_usPartNumber;
  CATIProduct_var m_spIProductOnMainPsnNode;
  CATIEditor_var m_spIEditorOnCatDrw;
  KDNMainPsnNodeForSync m_MainPsnNodeForSync;
  // Child product nodes (KDNChildPsnNodeForSync) synchronised with the part.
  CATListPtrKDNCatiaNodeForSync m_AuxPsnNodesForSync;
  CATListPtrKDNCatiaNodeForSync m_AuxDrwNodesForSync;
  CATListPtrKDNCatiaNodeForSync m_AuxCatalogNodesForSync;
  CATListPtrKDNCatiaNodeForSync m_AuxCATProcessNodesForSync;
  CATListValKDNRefCatiaFileNodeForSync m_RefCatiaFileNodesForSync;
  // PDM keys of the CATIA-file objects related to the part and of its
  // additional files.
  CATListValCATUnicodeString m_RelatedCatiaFilePdmNodeKeys;
  CATListValKDNPdmMessage m_MessagesFromPdm;
  unsigned char m_bDialogToUser;
  CATUnicodeString m_usClassNeedingCreateDialog;
  // Sent back with the user's dialog answer ("pdmInfo" of "dialogFromUser").
  CATUnicodeString m_usDialogFromUserPdmInfo;
  CATListValCATUnicodeString m_DialogDefaultFromPdmAttrNames;
  CATListValCATUnicodeString m_DialogDefaultFromPdmAttrValues;
  CATListValCATUnicodeString m_DialogFromUserAttrNames;
  CATListValCATUnicodeString m_DialogFromUserAttrValues;
  // The CATIA file the server asks to upload ("catiaFileToUpload").
  CATUnicodeString m_usCatiaFileToUpload;
  KDNTransactionStatus m_TransactionStatus;
  unsigned char m_bUseBomPartStructure;
  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;
  unsigned char m_bDuplicateStructureContext;
  CATIProduct_var m_spIProductCreateInContext;
  // The main file the change check found for the server's post-processing
  // (PDM key and CATIA file name; empty when none), written into the update
  // context when the transaction is finalised.
  CATUnicodeString m_usPostProcFileId;
  CATUnicodeString m_usPostProcFileName;
  // The current status was finalised already.
  unsigned char m_bTransactionFinalized;
  // The keys the request ToXml wrote last names, for the check of its
  // reply (KDNSynchronizePartStateReplyChecks.cpp).
  mutable std::shared_ptr<const KDNSyncRequestKeys> m_pWrittenRequestKeys;
};

#endif
