#ifndef KDNUpdateUtil_h
#define KDNUpdateUtil_h
// Services of the update and create actions (static): among them the
// documents of the writable update nodes saved into the exchange folder
// under their PDM file names, and what that renaming asks of the documents
// linked to them.
//
// Main thread only; failures are set as the last error.

#include "CATIDOMDocument.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATDocument;
class CATHashTabKDNHashTableStringValue;
class CATListValCATBaseUnknown_var;
class CATListValKDNPsnNodeForUpdate;
class KDNCatiaAPI;
class KDNCatiaProperties;
class KDNDialogObjContainer;
class KDNIPdmNode_var;
class KDNIPdmObjNode_var;
class KDNIPdmUpdCtx_var;
class KDNPsnNodeForUpdate;

class KDNUpdateUtil {
 public:
  // ---- multishape requests (KDNUpdateUtilMultishape.cpp) ----
  // Sends one multishape request through the communication services'
  // ProcessMultishape: the action (e.g. "GetExistingMultishapeFiles") and the
  // request content, both not empty; bSuppressMessages is handed on. The
  // response document into *pspIDOMDocumentOnResponse, which must be set
  // afterwards.
  static HRESULT MultishapeServerRequest(const CATUnicodeString& usRequestAction,
                                         const CATUnicodeString& usRequestContent,
                                         CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                         unsigned char bSuppressMessages);

  // ---- files renamed by the save (KDNUpdateUtilRename.cpp) ----
  // Adds to the caller's table (key and value the name) the current file
  // name of every node's session document that the exchange folder will
  // hold under another name (the PDM file object's; an exact comparison).
  // Nodes without an open document or without a PDM file object add
  // nothing; a node whose exchange-folder name cannot be read counts as
  // renamed. Failing lookups are traced, never returned.
  static HRESULT GetFilesToBeRenamed(CATListValKDNPsnNodeForUpdate* pSortedWritablePsnNodesForUpdate,
                                     CATHashTabKDNHashTableStringValue* pFilesToBeRenamedHT);
  // Sets *pbHasExternalToBeRenamed (never clears it) when the node's
  // document points through its links to a file of the table (by file name,
  // whatever the folder). A missing document or link list leaves the flag.
  static HRESULT HasExternalReferencesToBeRenamed(const KDNPsnNodeForUpdate& PsnNodeForUpdate,
                                                  const CATHashTabKDNHashTableStringValue& FilesToBeRenamedHT,
                                                  KDNCatiaAPI& CatiaAPI, unsigned char* pbHasExternalToBeRenamed);

  // ---- saving update nodes into the exchange folder (KDNUpdateUtilSave.cpp) ----
  // Saves the node's document into the exchange folder under the name PDM
  // knows it by; a packed structure archive is saved and packed again as a
  // whole. A save that fails keeps the file that was there; the document is
  // then listed among the documents that could not be saved. A name the
  // server gives must be a single path component. Thumbnails (session
  // attribute "CreateThumbnailsFromTypes", dotted types separated by "|")
  // never make a save fail: without the attribute there are none.
  static HRESULT SaveFileInExMap(const KDNPsnNodeForUpdate& PsnNodeForUpdate);
  // Saves the documents of the nodes once more under their own storage names
  // (their links then follow files renamed by the saves before). Nodes
  // without reference product or document are skipped; always S_OK.
  static HRESULT SaveFilesToCleanupLinks(CATListValKDNPsnNodeForUpdate& PsnNodesForUpdate);

  // ---- derived files of saved documents (KDNUpdateUtilDerived.cpp) ----
  // Writes the document, converted, into the exchange folder once per
  // definition "<document type>|<format>|<item property>" whose type is
  // usDocType and whose format and property are not empty: as "<base
  // name>.<format>" beside it. The three lists (emptied first; any of them
  // null: nothing is written) get the name, the exchange-folder path and the
  // item property of every file written, in definition order. A conversion
  // that fails is listed nowhere: it becomes the warning
  // "KDNMessageUtil.CreationOfDerived2DFileFailed_1120" in the information
  // list, and a file of that name an earlier update left is removed.
  static HRESULT SaveDerivedFilesInExMap(CATDocument* pCatDocSource, const CATUnicodeString& usDocType,
                                         CATListValCATUnicodeString& DerivedFileDefinitions,
                                         CATListValCATUnicodeString* pDerivedFileNames,
                                         CATListValCATUnicodeString* pDerivedFilePaths,
                                         CATListValCATUnicodeString* pDerivedFileItemProperties);

  // ---- registering new items (KDNUpdateUtilRegister.cpp) ----
  // Each sends one create request and reads its answer into the session's
  // PDM graph. The answer must hold exactly one new object: none is the
  // error "KDNUpdateUtil.CreatedItemWithoutObject" naming the item; several
  // are the error "KDNUpdateUtil.CreatedItemWithSeveralObjects" naming it,
  // after the CATIA file object among them (else the first) was registered.
  // The new object is recorded in the load registry before any later step
  // can fail, so that a failure after the create never leaves the item to
  // be created once more by the next update.

  // A product without PDM object becomes a PDM item: the class derived from
  // the product, the dialog's attributes (one value container per name),
  // the product's own CATIA properties. The new CATIA file object goes into
  // *pspIPdmObjNodeOnCatiaFileNode (may be null) as soon as it is known,
  // its PDM properties onto the product's reference, a part number the
  // server changed onto the reference, and the registry records it under
  // the part number the reference ends with. *pbCreateFailed (may be null)
  // is set FALSE once the input is accepted and TRUE exactly when the
  // server's create call fails (then "KDNMessageUtil.
  // UpdatePdmCouldNotBeCompleted_1082"). The contexts are those of the
  // design-table synchronisation by the synchronise-part manager, which
  // does not exist yet: the design tables are left as they are (traced).
  static HRESULT RegisterNewPsnNode(const CATIProduct_var& spIProductOnNewPsnNode,
                                    const CATListValCATUnicodeString& AttributeNamesFromDialog,
                                    const CATListPtrKDNAttributeValuesContainer& AttributeValuesFromDialog,
                                    KDNIPdmObjNode_var* pspIPdmObjNodeOnCatiaFileNode, unsigned char* pbCreateFailed,
                                    KDNIPdmUpdCtx_var spIPdmUpdCtx, KDNIPdmUpdCtx_var spIDestructingPdmUpdCtx);

  // A drawing, a process or a catalog becomes a PDM item of the session's
  // class for its kind, its file name the one CATIA property; a template
  // chosen before applies to this one request and is forgotten. The
  // created-from identifier (not empty) is sent as "createdFromId"; for a
  // drawing the include-part flag as "includePart" = "true" and the PDM
  // file keys of what it links to as "orig3DGeoIds". The flag does nothing
  // for a process or a catalog. The new node is then post-processed below.
  static HRESULT RegisterNewCatDrawing(KDNDialogObjContainer& DialogObjectContainer, CATDocument* pDrwDoc,
                                       const CATUnicodeString& usCreatedFromId, unsigned char bIncludePart);
  static HRESULT RegisterNewCATProcess(KDNDialogObjContainer& DialogObjectContainer, CATDocument* pCATProcessDoc,
                                       const CATUnicodeString& usCreatedFromId, unsigned char bFlag);
  static HRESULT RegisterNewCatalog(KDNDialogObjContainer& DialogObjectContainer, CATDocument* pCatalogDoc,
                                    const CATUnicodeString& usCreatedFromId, unsigned char bFlag);
  // The same from the dialog's attribute names and values (not compared).
  static HRESULT RegisterNewCatDrawing(const CATListValCATUnicodeString& AttributeNames,
                                       const CATListPtrKDNAttributeValuesContainer& AttributeValues,
                                       CATDocument* pDrwDoc, const CATUnicodeString& usCreatedFromId,
                                       unsigned char bIncludePart);
  static HRESULT RegisterNewCATProcess(const CATListValCATUnicodeString& AttributeNames,
                                       const CATListPtrKDNAttributeValuesContainer& AttributeValues,
                                       CATDocument* pCATProcessDoc, const CATUnicodeString& usCreatedFromId,
                                       unsigned char bFlag);
  static HRESULT RegisterNewCatalog(const CATListValCATUnicodeString& AttributeNames,
                                    const CATListPtrKDNAttributeValuesContainer& AttributeValues,
                                    CATDocument* pCatalogDoc, const CATUnicodeString& usCreatedFromId,
                                    unsigned char bFlag);
  // The same from a create dialog's ready XML text (sent in place of an
  // attribute list).
  static HRESULT RegisterNewCatDrawing(const CATUnicodeString& usDialogString, CATDocument* pDrwDoc,
                                       const CATUnicodeString& usCreatedFromId, unsigned char bIncludePart);
  // After the create: the node recorded in the load registry (a catalog's
  // part also marked new in the update), then the document renamed in the
  // session when the node brings another file name, and for a drawing its
  // design tables brought in step.
  static HRESULT ProcessNewlyCreatedCatDrawing(const KDNIPdmNode_var& spIPdmNodeOnNewCatDrwNode, CATDocument* pDrwDoc);
  static HRESULT ProcessNewlyCreatedCATProcess(const KDNIPdmNode_var& spIPdmNodeOnNewCATProcessNode,
                                               CATDocument* pCATProcessDoc);
  static HRESULT ProcessNewlyCreatedCatalog(const KDNIPdmNode_var& spIPdmNodeOnNewCatalogNode, CATDocument* pCatalogDoc);

  // ---- related design tables (KDNUpdateUtilDesignTables.cpp) ----
  // Brings the design-table objects and relations of a drawing's CATIA file
  // object in step with the design tables the drawing uses: a design table
  // without PDM object becomes an item (recorded in the load registry at
  // once, then its sheet copied into the exchange folder under the item's
  // file name) related to the file object; a known object not yet related
  // gets the relation; relations to objects the drawing no longer uses are
  // deleted in one request (the objects stay). Nothing without design tables
  // in the session, for a catalog or a CATProcess. Each answer is read into
  // the session's graph at once; what was sent before a failure stays done.
  static HRESULT UpdateRelatedDesignTables(CATDocument* pDrwDoc, const KDNIPdmNode_var& spIPdmNodeOnCatDrwNode);

 private:
  friend class KDNUpdateUtilTestAccess;
  static HRESULT SaveCorrespondingPsnDocument(const KDNPsnNodeForUpdate& PsnNodeForUpdate);
  // The product standing for the node: its first instance, else its
  // reference; neither is "NoInterfaceERR_1002".
  static HRESULT GetMostAppropriatePsnNode(const KDNPsnNodeForUpdate& PsnNodeForUpdate, CATIProduct_var* pspIProduct);
  // Registering new items (KDNUpdateUtilRegister.cpp).
  // The PDM class, CATIA file name, CATIA properties (appended) and the
  // archive-root flag of a product.
  static HRESULT GetPsnNodeInformation(const CATIProduct_var& spIProduct, CATUnicodeString* pusPdmClass,
                                       CATUnicodeString* pusCatiaFileName, KDNCatiaProperties* pCatiaProperties,
                                       unsigned char* pbIsRvqArchiveRoot);
  // The create request and its answer read into the session's graph: the
  // new object nodes in answer order. *pbCreateFailed (may be null) tells a
  // failed server call from a failure after it.
  static HRESULT CreateItemAndReadAnswer(const KDNDialogObjContainer& DialogObjectContainer,
                                         const CATIProduct_var& spIProduct, const CATUnicodeString& usTemplate,
                                         CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs,
                                         CATListValCATBaseUnknown_var* pNewObjectNodes, unsigned char* pbCreateFailed);
  // The one new object of a create answer for the item named usItemName.
  // None: the error naming the item. Several: *pspIPdmNodeOnNewObject gets
  // the CATIA file object among them (else the first) and *pbSeveral is set;
  // the caller registers it and returns the error that
  // SeveralObjectsError makes.
  static HRESULT GetSingleNewObject(const CATListValCATBaseUnknown_var& NewObjectNodes,
                                    const CATUnicodeString& usItemName, KDNIPdmNode_var* pspIPdmNodeOnNewObject,
                                    unsigned char* pbSeveral);
  static HRESULT SeveralObjectsError(const CATListValCATBaseUnknown_var& NewObjectNodes,
                                     const CATUnicodeString& usItemName, const KDNIPdmNode_var& spIPdmNodeKept);
  // The core of the three document kinds.
  static HRESULT RegisterNewDocument(int iKind, KDNDialogObjContainer& DialogObjectContainer, CATDocument* pDocument,
                                     const CATUnicodeString& usCreatedFromId, unsigned char bIncludePart);
  static HRESULT ProcessNewlyCreatedDocument(int iKind, const KDNIPdmNode_var& spIPdmNodeOnNewNode,
                                             CATDocument* pDocument);
  static HRESULT RegisterNewDocumentFromLists(int iKind, const CATListValCATUnicodeString& AttributeNames,
                                              const CATListPtrKDNAttributeValuesContainer& AttributeValues,
                                              CATDocument* pDocument, const CATUnicodeString& usCreatedFromId,
                                              unsigned char bFlag);
};

#endif
