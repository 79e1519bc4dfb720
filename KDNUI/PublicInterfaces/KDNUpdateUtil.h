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
#include "CATRawCollint.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATDocument;
class CATFrmWindow;
class CATListPtrCATFrmWindow;
class CATHashTabKDNHashTablePsnNodeForUpdateValue;
class CATHashTabKDNHashTableStringValue;
class CATListValCATBaseUnknown_var;
class CATListValKDNCatiaLinkInfo;
class CATListValKDNPsnNodeForUpdate;
class KDNCatiaAPI;
class KDNCatiaProperties;
class KDNDialogObjContainer;
class KDNFormAttrListCont;
class KDNIInfoNode_var;
class KDNIPdmNode_var;
class KDNIPdmObjNode_var;
class KDNIPdmUpdCtx_var;
class KDNIRepNode_var;
class KDNIUpdatePdmMgr_var;
class KDNPsnNodeForUpdate;

// Which multishape information SetMultishapeInfoRequest sends.
enum KDNMultishapeInfo : int {
  KDN_MULTISHAPE_ADD_PATH = 0,  // the root part's information with the given path added
  KDN_MULTISHAPE_AS_GIVEN = 1   // the given information tree as it is
};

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
  // Sends "SetMultishapeInfo" for the root part: its object XML followed by
  // "<infoString>", the information tree and "</infoString>". With
  // KDN_MULTISHAPE_ADD_PATH the given path is added to the information the
  // root part holds (a tree of that path alone when it holds none); with
  // KDN_MULTISHAPE_AS_GIVEN the given tree is sent as it is; any other value
  // is E_FAIL without an error and without a request. With bUpdatePdmGraph
  // the answer is read into the PDM graph and must hold exactly one part that
  // can have sub-parts; a failure there comes after the server took the
  // information.
  static HRESULT SetMultishapeInfoRequest(const KDNIInfoNode_var& spIInfoNodeWithMultishapeInfo,
                                          KDNMultishapeInfo MultishapeInfo,
                                          KDNIPdmObjNode_var* pspIPdmObjNodeOnRootPart,
                                          unsigned char bUpdatePdmGraph);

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
  // Writes the CGM and PDF files of a drawing into the exchange folder. A
  // null names list: that format is not wanted; a wanted format needs its
  // paths list; the wanted lists are emptied first and get the name and path
  // of every file written. One sheet, or the setting "SaveInOneFile" (short)
  // of CATIA's repository "Publish" at 1: "<base>[-<name part>].cgm|pdf".
  // Otherwise one file per sheet i, "<base>-<name part>-<i>.cgm|pdf" (each
  // sheet made current in turn for its CGM file; the PDF files are CATIA's
  // "<base>_<sheet alias, '.' made '_'>.pdf" renamed, after which the prompt
  // "MultipleSheetCheckInInfo" is shown once). Every name must be a single
  // file name of the exchange folder before anything is written, and a file
  // an earlier update left under it is removed first; a conversion that
  // fails lists nothing and becomes the warning
  // "KDNMessageUtil.CreationOfDerived2DFileFailed_1120".
  static HRESULT SaveDerived2DFilesInExMap(CATDocument* pDrwDoc, const CATUnicodeString& usNamePart,
                                           CATListValCATUnicodeString* pDerivedCgmFileNames,
                                           CATListValCATUnicodeString* pDerivedCgmFilePaths,
                                           CATListValCATUnicodeString* pDerivedPdfFileNames,
                                           CATListValCATUnicodeString* pDerivedPdfFilePaths);

  // ---- PDM file data before and after the upload (KDNUpdateUtilFileData.cpp) ----
  // The file data of the update nodes: the CATIA-file PDM nodes of the
  // document nodes (drawings, catalogs, processes) and of pAdditionalPdmNodes
  // (those not taken already), the products of the product nodes with their
  // links. In the phase "UpdateBeforeFileUpload" a product node without
  // changed CATIA properties is left out. Sent with usInformation as the
  // request's information; the answer updates the CATIA file attributes.
  static HRESULT UpdatePdmFileData(const CATHashTabKDNHashTablePsnNodeForUpdateValue& PsnNodesForUpdate,
                                   CATUnicodeString usFilesToDeleteOnServer, const CATUnicodeString& usInformation,
                                   CATListValCATBaseUnknown_var* pAdditionalPdmNodes, unsigned char bAsyncPdmRequest,
                                   const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr,
                                   CATListValCATBaseUnknown_var* pUpdatedPdmObjNodes,
                                   CATListValCATBaseUnknown_var* pUpdatedPdmRelNodes,
                                   CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs);
  // The request itself: nothing to send (no file nodes, no products, no
  // product links) is S_OK without a request. Synchronously the answer is
  // read at once (UpdatePdmFileDataPostUpd with the three switches:
  // update CATIA file attributes, add the updated nodes to the information
  // list, read the answer into the PDM graph, which also replaces
  // *pCatiaFilePdmNodes by the objects read); after the upload the update
  // manager's process check and the file times of the multishape documents
  // follow. Asynchronously (an update manager is needed) the session's
  // running request is reused or made, started with the switches 1, 1, 0,
  // and the call returns before the answer exists. pspIDOMDocument is not
  // used.
  static HRESULT UpdatePdmFileData(CATListValCATBaseUnknown_var* pCatiaFilePdmNodes,
                                   const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos,
                                   const CATListValCATBaseUnknown_var& CatiaFilePsnNodes,
                                   const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos,
                                   const CATUnicodeString& usFilesToDeleteOnServer,
                                   unsigned char bUpdateCatiaFileAttrs, unsigned char bAddUpdatedNodeInfo,
                                   unsigned char bUpdatePdmGraph, CATIDOMDocument_var* pspIDOMDocument,
                                   const CATUnicodeString& usAdditionalInformation,
                                   const CATListValCATBaseUnknown_var* pProdStrucPdmNodes,
                                   unsigned char bAsyncPdmRequest, const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr,
                                   CATListValCATBaseUnknown_var* pUpdatedPdmObjNodes,
                                   CATListValCATBaseUnknown_var* pUpdatedPdmRelNodes,
                                   const CATListValCATUnicodeString& CatalogPartIdentifiers,
                                   const CATListValCATUnicodeString& CatalogCadIdentifiers,
                                   CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs,
                                   const CATListValCATUnicodeString& MultishapeDocumentPaths);
  // The file data of CATIA-file PDM nodes alone (a file copied to a new
  // revision): no links, no products, CATIA file attributes updated.
  static HRESULT UpdatePdmFileData(CATListValCATBaseUnknown_var* pCatiaFilePdmNodes,
                                   const CATUnicodeString& usFilesToDeleteOnServer,
                                   CATIDOMDocument_var* pspIDOMDocument, const CATUnicodeString& usInformation,
                                   unsigned char bAsyncPdmRequest, const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr,
                                   CATListValCATBaseUnknown_var* pUpdatedPdmObjNodes,
                                   CATListValCATBaseUnknown_var* pUpdatedPdmRelNodes,
                                   const CATListValCATUnicodeString& CatalogPartIdentifiers,
                                   const CATListValCATUnicodeString& CatalogCadIdentifiers,
                                   CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs);
  // The answer of a file-data update read: with bUpdatePdmGraph into the
  // session's PDM graph first (*pPdmNodes, when given, then holds exactly the
  // objects read); then the CATIA file attributes (bUpdateCatiaFileAttrs)
  // and the information list (bAddUpdatedNodeInfo) from it, the updated
  // objects and relations into the two lists when given (outside batch
  // mode). usMode names the road in the trace.
  static HRESULT UpdatePdmFileDataPostUpd(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                          const CATUnicodeString& usMode, CATListValCATBaseUnknown_var* pPdmNodes,
                                          unsigned char bUpdateCatiaFileAttrs, unsigned char bAddUpdatedNodeInfo,
                                          unsigned char bUpdatePdmGraph,
                                          CATListValCATBaseUnknown_var* pUpdatedPdmObjNodes,
                                          CATListValCATBaseUnknown_var* pUpdatedPdmRelNodes);

  // ---- changed CATIA properties in the update dialog (KDNUpdateUtilCatProps.cpp) ----
  // Writes the current values of the product's changed CATIA properties
  // into the form fields of the PDM attributes they map to: of the instance
  // when spIPdmNode is no object node, else of the reference. Properties
  // recorded for another PDM node, without a mapped attribute or without a
  // field are left out; the part number never goes into the form.
  static HRESULT WriteChangedCatPropValsToUpdDialog(const CATIProduct_var& spIProductToBeChecked,
                                                    const KDNIPdmNode_var& spIPdmNode,
                                                    KDNFormAttrListCont* pUpdItemDlgAttrListCont);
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
  // for a process or a catalog. The new node is then post-processed below;
  // a catalog's part is then marked new in the update.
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
  // After the create: the node recorded in the load registry, then the
  // document renamed in the session when the node brings another file name,
  // and for a drawing its design tables brought in step.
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

  // ---- renaming and updating after a part-number change (KDNUpdateUtilRenameUpdate.cpp) ----
  // After the identifying data of a PDM object changed (a revise, or the
  // properties dialog), the session's documents of the object follow it:
  // each is renamed in the session to the file name PDM now gives, reloaded
  // from PDM, marked modified and updated to PDM, one after the other. With a
  // product: its standard properties and CATIA part number from PDM, then its
  // main CATIA file (spIPdmObjNodeOnMainFile), then each drawing window of
  // the list; without a product but with a drawing document: that drawing
  // (the window lists are not looked at); with neither: the drawing windows
  // alone. The window list and the rep-node list run in parallel (entry i of
  // one belongs to entry i of the other) and must be of one length. The PDM
  // node handle is replaced by the session container's node of its key.
  // What was done for earlier documents stays when a later one fails.
  static HRESULT RenameAndUpdateRelatedFiles(KDNIRepNode_var* pspIRepNode, KDNIPdmNode_var* pspIPdmNode,
                                             CATIProduct_var* pspIProduct, CATDocument* pDoc,
                                             const KDNIPdmObjNode_var& spIPdmObjNodeOnMainFile,
                                             const CATListPtrCATFrmWindow& DrawingWindows,
                                             const CATListValCATBaseUnknown_var& DrawingRepNodes);
  // One document: renamed in the session to its PDM node's file name (in
  // pFrmWindow, else in the first window of its editor), reloaded from PDM
  // for the rep node (a part, a CATPart or a CATProduct as a structure
  // without related drawings, anything else opened as a file), then the
  // reloaded document marked modified and updated without dialog (a
  // product: its own reference without the structure below it; no
  // product: the current window, made the reloaded document's). A reload
  // that fails, or that brings no product where a structure was loaded,
  // ends the call with its failure before anything is updated (the rename
  // stays).
  static HRESULT RenameAndUpdateCatiaFile(KDNIRepNode_var* pspIRepNode, KDNIPdmNode_var* pspIPdmNode,
                                          CATDocument* pDoc, CATFrmWindow* pFrmWindow);
  // Checks the CATIA properties of the product's tree against PDM with the
  // writing of standard properties into product nodes switched on (off
  // again on every exit). A null handle, or a product whose reference cannot
  // be found, is nothing to do.
  static HRESULT UpdatePsnNodeCatProps(CATIProduct_var* pspIProduct);

 private:
  friend class KDNUpdateUtilTestAccess;
  // The PDM attribute names of the CATIA property names, position for
  // position, with a found flag each (1 found, 0 not); both outputs emptied
  // first.
  static HRESULT TransformCatiaPropertyNames(const CATListValCATUnicodeString& KdnInfoCatPropNames,
                                             CATListValCATUnicodeString* pAttributeCatPropNames,
                                             CATRawCollint* pFoundAttrName);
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
  // The design-table pass after a new product node was registered: a
  // synchronise-part manager without root product runs once and must report
  // every transaction successful.
  static HRESULT SynchronizeDesignTables(const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                         const KDNIPdmUpdCtx_var& spIDestructingPdmUpdCtx);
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
