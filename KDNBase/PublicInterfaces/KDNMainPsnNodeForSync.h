#ifndef KDNMainPsnNodeForSync_h
#define KDNMainPsnNodeForSync_h
// The main node of a synchronised part: the product of the part's main
// product node, or the drawing, catalog or CATProcess document that stands
// for the part. It carries the part record (the PDM part) and the file
// record (the PDM object of the part's main CATIA file) that the request
// starts from, and answers the main node's change check. The state embeds
// it and builds it with exactly one of the four builders.
//
// The file record's information after BuildFromMainPsnNode is one of
// "RELATED_TO_PART", "NOT_RELATED_TO_PART" and
// "REMOVE_PART_TO_FILE_RELATION".

#include "CATBaseUnknown.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNIPdmUpdCtx.h"

class CATIDOMElement_var;
class KDNIPsnNode_var;

class KDNMainPsnNodeForSync : public KDNCatiaNodeForSync {
 public:
  // ---- the main node (source KDNMainPsnNodeForSync.cpp) ----
  // In BOM mode the part record takes the default part class; when that
  // fails the node is left unbuilt and GetConstructionResult says why.
  KDNMainPsnNodeForSync(KDNIPdmUpdCtx_var spIPdmUpdCtx, unsigned char bUseBomPartStructure);
  KDNMainPsnNodeForSync(const KDNMainPsnNodeForSync& Other) = default;
  KDNMainPsnNodeForSync& operator=(const KDNMainPsnNodeForSync& Other) = default;
  ~KDNMainPsnNodeForSync() override;

  // S_OK, or the failure of setting the default part class at construction
  // (the error itself was traced then).
  HRESULT GetConstructionResult() const;

  HRESULT BuildFromMainPsnNode(const CATIProduct_var& spIProductOnMainPsnNode,
                               const CATListValCATUnicodeString& RelatedCatiaFilePdmNodeKeys);
  HRESULT BuildFromCatDrwNode(const CATIEditor_var& spIEditorOnCatDrw);
  HRESULT BuildFromCatalogNode(const CATIEditor_var& spIEditorOnCatalog);
  HRESULT BuildFromCATProcessNode(const CATIEditor_var& spIEditorOnCATProcess);

  // The addresses of the part and the file record (each output may be null).
  HRESULT GetPdmNodesForSync(KDNPdmNodeForSync** ppPartPdmNodeForSync, KDNPdmNodeForSync** ppFilePdmNodeForSync);

  // The comparison of a product's current child instances with those
  // recorded at load (CheckCurrentChildInstanceInfoLists with bBom) that the
  // state's processing of the children has just made: the change check
  // right after takes it instead of comparing again. It answers only for the
  // same product and flag: the first check while neither the load registry
  // nor the session's documents changed since it was made (every change of a
  // product's children marks its document modified), every later check of
  // the run (the update dialog's) only while nothing of the registry, the
  // PDM graph and its nodes, the documents or the exchange folder changed
  // (KDNLoadManager::DocumentStateCount); otherwise the check compares anew
  // and the comparison is forgotten.
  void KeepChildStructureComparison(const KDNIPsnNode_var& spIPsnNode, unsigned char bBom,
                                    const CATListValCATUnicodeString& AddedInstances,
                                    const CATListValCATUnicodeString& RemovedInstances);

  // ---- change detection of the main node (source KDNMainPsnNodeForSyncChanges.cpp) ----
  // Whether the part needs a PDM update (flags only ever set TRUE after they
  // start FALSE); with bIncludeNonBomActions FALSE only the BOM-related
  // checks. *pbIgnoredAtUpdate TRUE: the product is excluded from the
  // update and nothing else was examined. The main file whose child
  // relations the server's post-processing is to move to current is given
  // in *pusPostProcFileId and *pusPostProcFileName (PDM key and CATIA file
  // name; left empty when none): the check writes nothing into the update
  // context, the state records it at finalisation.
  HRESULT NeedsPdmUpdate(const unsigned char& bIncludeNonBomActions, unsigned char* pbNeedsPdmUpdate,
                         CATListValCATUnicodeString* pActions, unsigned char* pbIgnoredAtUpdate,
                         unsigned char* pbCreatePdmObjectNeeded, CATUnicodeString* pusPostProcFileId = NULL,
                         CATUnicodeString* pusPostProcFileName = NULL) const;
  // Through the base the main node needs nothing.
  using KDNCatiaNodeForSync::NeedsPdmUpdate;

  // ---- request and reply (source KDNPsnNodesForSyncXml.cpp) ----
  HRESULT ToXml(CATUnicodeString* pusXmlString) const override;
  // Applies the reply's "mainPsnNodeForSync" element to the node's records.
  // A part number that PDM gives the part is only noted: nothing in CATIA
  // changes while the reply is read.
  HRESULT UpdateFromXml(const CATIDOMElement_var& spIDOMElement) override;
  // Renames the product and its link to the part number PDM gave the part
  // (not a multishape node), once, and the file to upload follows when it
  // named the old part number. Nothing noted: nothing done.
  HRESULT ApplyReplyToCatia(CATUnicodeString* pusCatiaFileToUpload) override;

  // ---- trace print-outs (source KDNSynchronizePartStatePrint.cpp) ----
  HRESULT Print() const override;

 private:
  // ---- the main node (source KDNMainPsnNodeForSync.cpp) ----
  // The tests of the child-structure comparison reach it through this class.
  friend class KDNMainPsnNodeForSyncTestAccess;
  // Sets *pbStructureChangesExist TRUE (never FALSE) when the product's
  // current direct child instances differ from those recorded at load, and
  // appends one text per added and removed instance.
  HRESULT CheckForChildStructureChanges(const KDNIPsnNode_var& spIPsnNode, const unsigned char& bUseBomPartStructure,
                                        unsigned char* pbStructureChangesExist,
                                        CATListValCATUnicodeString* pActions) const;

  HRESULT m_hrConstruction;

  // The comparison kept by KeepChildStructureComparison. Whether it is taken
  // into the two lists (kept for a later check only while nothing changed).
  bool TakeChildStructureComparison(const KDNIPsnNode_var& spIPsnNode, unsigned char bBom,
                                    CATListValCATUnicodeString* pAddedInstances,
                                    CATListValCATUnicodeString* pRemovedInstances) const;
  struct ChildStructureComparison {
    bool bKept = false;
    CATBaseUnknown_var spProduct;  // held: its address is not taken by another
    unsigned char bBom = FALSE;
    unsigned long ulStateCount = 0;
    unsigned long ulDocumentStateCount = 0;
    bool bTaken = false;  // a check took it already
    CATListValCATUnicodeString AddedInstances, RemovedInstances;
  };
  mutable ChildStructureComparison m_KeptChildComparison;

  // ---- request and reply (source KDNPsnNodesForSyncXml.cpp) ----
  friend class KDNPsnNodesForSyncXmlTestAccess;
  // Notes the part number of the part record's PDM part when it differs
  // from the one the product is linked under (the reply is then pending).
  HRESULT NotePartNumberFromPdm();
  CATUnicodeString m_usPartNumberBeforePdm;
  CATUnicodeString m_usPartNumberFromPdm;
};

#endif
