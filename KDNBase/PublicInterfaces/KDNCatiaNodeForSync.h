#ifndef KDNCatiaNodeForSync_h
#define KDNCatiaNodeForSync_h
// The base of every CATIA-side node of a part synchronisation: the main node
// of the part (KDNMainPsnNodeForSync), its child product nodes
// (KDNChildPsnNodeForSync) and its auxiliary drawing, catalog and CATProcess
// nodes. A node pairs one CATIA object (a product instance, or a document
// held by its editor) with three PDM records: the PDM part, the PDM
// CATIA-file object and the structure relation of that file. It carries the
// node's create-dialog information and answers what the synchronisation
// asks about the node's CATIA file.
//
// The synchronisation state owns its nodes; hash-table values and the node
// lists it hands out only refer to them. Copies and assignments are member
// by member (an assigned record keeps its tag).
//
// Equality (the virtual operator==): the first of the handle pairs product,
// drawing editor, catalog editor, CATProcess editor that both nodes hold
// decides (the same object); nodes without such a pair are different, a
// node without any handle also from itself.

#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNPdmNodeForSync.h"

class CATDocument;
class CATIDOMElement_var;
class KDNIPsnNode_var;
class KDNSynchronizePartState;

class KDNCatiaNodeForSync {
 public:
  // ---- the node base (source KDNCatiaNodeForSync.cpp) ----
  // The part and file records take the two tags, the file-relation record
  // the tag "structRelPdmNodeForSync"; all three start INVALID.
  KDNCatiaNodeForSync(const CATUnicodeString& usPartPdmNodeXmlTag, const CATUnicodeString& usFilePdmNodeXmlTag,
                      KDNIPdmUpdCtx_var spIPdmUpdCtx, unsigned char bUseBomPartStructure);
  KDNCatiaNodeForSync(const KDNCatiaNodeForSync& Other) = default;
  KDNCatiaNodeForSync& operator=(const KDNCatiaNodeForSync& Other) = default;
  virtual ~KDNCatiaNodeForSync();

  // ---- request and reply (source KDNCatiaNodeForSyncXml.cpp) ----
  // The base reads and writes nothing (it checks its argument).
  virtual HRESULT UpdateFromXml(const CATIDOMElement_var& spIDOMElement);
  virtual HRESULT ToXml(CATUnicodeString* pusXmlString) const;

  // ---- change detection (source KDNCatiaNodeForSyncChanges.cpp) ----
  // Whether the node needs a PDM update and a PDM object created; appends
  // one text per necessary PDM action to pActions (when given). The base
  // needs nothing. pSynchronizePartState is the state asking (may be null).
  virtual HRESULT NeedsPdmUpdate(unsigned char* pbNeedsPdmUpdate, CATListValCATUnicodeString* pActions,
                                 unsigned char* pbCreatePdmObjectNeeded,
                                 KDNSynchronizePartState* pSynchronizePartState) const;

  // ---- trace print-outs (source KDNSynchronizePartStatePrint.cpp) ----
  virtual HRESULT Print() const;

  // ---- the node base (source KDNCatiaNodeForSync.cpp) ----
  // The tag of the node element inside the node's request and reply item
  // (empty for the base), and the name of the attribute that identifies it.
  virtual CATUnicodeString GetCatiaNodeXmlTag() const;
  virtual CATUnicodeString GetIdentifyingCatiaAttributeXmlTag() const;
  // The value by which reply items and dialog information find the node:
  // the product's part number, else the file name of the drawing, catalog or
  // CATProcess document. An empty value is a failure without error object.
  virtual HRESULT GetIdentifyingCatiaAttributeValue(CATUnicodeString* pAttrValue) const;
  // The node's document: that of the first editor held, else the one
  // holding the product. None is a failure without error object.
  virtual HRESULT GetDocumentPtr(CATDocument** ppDoc) const;
  // The product the node stands for (null for a document node or a removed
  // child).
  virtual CATIProduct_var GetPsnNode() const;

  // ---- dialog information (source KDNSynchronizePartStateDialogs.cpp) ----
  // Whether the node holds create-dialog XML; *pbTwoDialogsAreSet (when
  // given) whether it holds two dialogs.
  virtual CATBoolean DialogInformationIsSet(CATBoolean* pbTwoDialogsAreSet) const;

  // ---- the node base (source KDNCatiaNodeForSync.cpp) ----
  virtual int operator==(const KDNCatiaNodeForSync& Other) const;
  virtual int operator!=(const KDNCatiaNodeForSync& Other) const;
  virtual unsigned char UseBomPartStructure() const;

  // ---- applying a reply (source KDNCatiaNodeForSyncXml.cpp) ----
  // A reader records what the reply changes in CATIA (a document saved
  // under the name PDM gives it, its properties); the state carries it out
  // only once the whole reply was read and the transaction succeeded, and
  // forgets it otherwise. Both leave nothing pending; the base has nothing
  // to carry out. pusCatiaFileToUpload is the part number whose file the
  // reply asks to upload (may be null): it follows a rename of the part.
  virtual HRESULT ApplyReplyToCatia(CATUnicodeString* pusCatiaFileToUpload);
  void ForgetReplyToCatia();

  // The addresses of the node's own records (each output may be null).
  HRESULT GetPdmNodesForSync(KDNPdmNodeForSync** ppPartPdmNodeForSync, KDNPdmNodeForSync** ppFilePdmNodeForSync,
                             KDNPdmNodeForSync** ppFileRelPdmNodeForSync);
  // The same records, read only: as the node's request element sent them
  // until a reply is read into them.
  HRESULT GetPdmNodesForSync(const KDNPdmNodeForSync** ppPartPdmNodeForSync,
                             const KDNPdmNodeForSync** ppFilePdmNodeForSync,
                             const KDNPdmNodeForSync** ppFileRelPdmNodeForSync) const;
  CATIEditor_var GetDrwDoc() const;
  CATUnicodeString GetInstanceInformation() const;
  HRESULT HasInstanceInformation(unsigned char* pbHasInstance) const;
  // TRUE when the file-relation record is TO_BE_DELETED.
  HRESULT IsInstanceToBeDeleted(unsigned char* pbInstanceToBeDeleted) const;
  // "CATProduct", "CATPart", "cgr", ... from the product's node type; else
  // "catalog", "CATProcess" or, by the drawing editor's component name,
  // "CATDrawing" (also for a node without any handle).
  HRESULT GetCatiaFileType(CATUnicodeString* pusCatiaFileType) const;
  // The session's PDM class of the node's CATIA file type; an unknown type
  // leaves the output unchanged.
  HRESULT GetCatiaFilePdmClassName(CATUnicodeString* pusCatiaFilePdmClassName) const;
  // A text naming the node's file for messages: the part number, the
  // catalog's or process's file name, or the drawing's file name.
  HRESULT GetCatiaFileIdString(CATUnicodeString* pusFileIdString) const;
  HRESULT GetCorrespondingPartPdmClassName(CATUnicodeString* pusPartPdmClassName) const;
  // Turns the part record into NOT_IN_PDM of that class (no node).
  HRESULT SetCorrespondingPartPdmClassName(const CATUnicodeString& usPartPdmClassName);
  HRESULT SetCorrespondingPartPdmClassNameToDefault();
  // The part record as EXISTING with that node (NOT_IN_PDM for null).
  HRESULT SetPartPdmNode(const KDNIPdmNode_var& spIPdmNodeOnPart);

  // ---- change detection (source KDNCatiaNodeForSyncChanges.cpp) ----
  // Whether the node's document was modified in this CATIA session.
  HRESULT IsModifiedInKdnSession(unsigned char* pbIsModified) const;
  // The design tables of the node's document are classified once and the
  // answer kept for the checks that follow; a build of the node, a reply
  // read and a finalisation forget it.
  void ForgetDesignTableChanges();

  // ---- dialog information (source KDNSynchronizePartStateDialogs.cpp) ----
  void ClearDialogInformation();
  void SetDialogXmlString(const CATUnicodeString& usDialogXmlString);
  void SetDialogXmlStrings(const CATUnicodeString& usDialog1XmlString, const CATUnicodeString& usDialog2XmlString);

  // ---- request and reply (source KDNCatiaNodeForSyncXml.cpp) ----
  // While the part record is NOT_IN_PDM: the part's class becomes that one.
  HRESULT UpdatePartPdmNodeClass(const CATUnicodeString& usPdmClassName);
  // The part record as EXISTING on that part, with its class.
  HRESULT UpdatePartPdmNodeStatus(const KDNIPdmNode_var& spIPdmNodeOnPart);

 protected:
  // ---- the node base (source KDNCatiaNodeForSync.cpp) ----
  // The schema's default part class for the node's file type; other types
  // leave the output unchanged.
  HRESULT GetDefaultPartPdmClassName(CATUnicodeString* pusDefaultPartPdmClassName) const;
  // The part record of a product node, from m_spIProduct.
  HRESULT BuildPartPdmNodeFromSyncFromPsnNode();

  // ---- change detection (source KDNCatiaNodeForSyncChanges.cpp) ----
  // Appends the design-table texts; sets *pbNeedsPdmUpdate TRUE (never
  // FALSE) when the node's product has changed design tables.
  HRESULT DesignTableNeedsPdmUpdate(CATListValCATUnicodeString* pActions, unsigned char* pbNeedsPdmUpdate) const;

  // ---- request fragment of product nodes (source KDNChildPsnNodeForSyncRequest.cpp) ----
  // Appends the product's synchronisation-information attributes as
  // attributes of the element tag still open in *pusRequestXmlString.
  HRESULT AddSyncInfoAttributesToRequestXml(const KDNIPsnNode_var& spIPsnNode,
                                            CATUnicodeString* pusRequestXmlString) const;

  // ---- request elements of product nodes (source KDNPsnNodesForSyncXml.cpp) ----
  // Ends the start tag open in *pusXmlString with the product's
  // synchronisation attributes (all of them, or none when they cannot be
  // read) and " >", then appends the node's create-dialog answer, else the
  // one stored on the product node (spIPsnNode may be null).
  HRESULT CloseProductStartTagInRequestXml(const KDNIPsnNode_var& spIPsnNode, CATUnicodeString* pusXmlString) const;

  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;
  CATIProduct_var m_spIProduct;
  CATIEditor_var m_spIEditorOnDrw;
  CATIEditor_var m_spIEditorOnCatalog;
  CATIEditor_var m_spIEditorOnCATProcess;
  KDNPdmNodeForSync m_PartPdmNodeForSync;
  KDNPdmNodeForSync m_FilePdmNodeForSync;
  KDNPdmNodeForSync m_FileRelPdmNodeForSync;
  // Create-dialog XML (one or two dialogs' form contents).
  CATUnicodeString m_usDialogXmlString;
  unsigned char m_bTwoDialogsAreSet;
  // Instance information of a child instance removed since load.
  CATUnicodeString m_usInstanceInformation;
  // PDM key of the relation a child of a 2D CATProduct was copied from.
  CATUnicodeString m_us2DProductCopyFromRelId;
  unsigned char m_bUseBomPartStructure;
  // What the last reply read changes in CATIA (see ApplyReplyToCatia): the
  // file name PDM gives the node's document.
  unsigned char m_bReplyToCatiaPending = 0;
  CATUnicodeString m_usPdmFileNameFromReply;

 private:
  // The design-table changes the last classification found (see
  // ForgetDesignTableChanges): the numbers of new, newly related and
  // deleted design tables.
  mutable unsigned char m_bDesignTableChangesKnown = 0;
  mutable int m_iNewDesignTables = 0;
  mutable int m_iNewlyRelatedDesignTables = 0;
  mutable int m_iDeletedDesignTables = 0;
};

#endif
