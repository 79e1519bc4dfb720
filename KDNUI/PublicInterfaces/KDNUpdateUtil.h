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
#include "CATRawCollint.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATDocument;
class CATHashTabKDNHashTableStringValue;
class CATListValKDNPsnNodeForUpdate;
class KDNCatiaAPI;
class KDNPsnNodeForUpdate;

// Of the multishape requests, the file data and the update dialog.
class CATHashTabKDNHashTablePsnNodeForUpdateValue;
class CATListValCATBaseUnknown_var;
class CATListValKDNCatiaLinkInfo;
class KDNFormAttrListCont;
class KDNIInfoNode_var;
class KDNIPdmNode_var;
class KDNIPdmObjNode_var;
class KDNIUpdatePdmMgr_var;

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
};

#endif
