#ifndef KDNPsnNodeForUpdate_h
#define KDNPsnNodeForUpdate_h
// The record of one thing "update PDM" writes to the PDM server: a reference
// product of the CATIA product structure with the instances of it that were
// found, or a CATIA document known only by its path.
//
// Records travel by value: copying copies every member (handles share their
// objects, lists and texts are copied, the caches of catalog identifiers and
// design tables come along).
//
// The placements that RetrieveData collects (the CATMathTransformation
// objects of the retrieved-data record) are owned by the record and shared
// by its copies: they are deleted when the last copy is destroyed or
// collects again. A product node that received the record keeps pointers to
// them and must have it cleared before that.

#include <memory>

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNDesignTable.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNRetrievedCatiaInfo.h"

class CATDocument;
class CATIProduct_var;
class CATHashTabKDNHashTableStringValue;
class KDNCatiaLinkInfo;
class KDNIPdmObjNode_var;
class KDNPsnNodeForUpdatePlacements;

class KDNPsnNodeForUpdate {
 public:
  explicit KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var spIPdmUpdCtx);
  KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var spIPdmUpdCtx, int iIndex);
  KDNPsnNodeForUpdate(const KDNPsnNodeForUpdate& iOther);
  KDNPsnNodeForUpdate& operator=(const KDNPsnNodeForUpdate& iOther);
  virtual ~KDNPsnNodeForUpdate();

  // Equal when both designate the same reference product and hold equal
  // instance lists; two records without a reference product are equal when
  // they hold the same document path. Nothing else counts.
  int operator==(const KDNPsnNodeForUpdate& iOther) const;
  int operator!=(const KDNPsnNodeForUpdate& iOther) const { return !(*this == iOther); }

  // The document's path and file name; either output may be null. Succeeds.
  HRESULT GetDocumentFileInformation(CATUnicodeString* pusDocumentFilePath,
                                     CATUnicodeString* pusDocumentFileName) const;
  // Replaces the list's content by the record's instances.
  HRESULT GetInstanceNodeList(CATListValCATBaseUnknown_var* pInstanceNodes) const;

  // ---- reference, instances and the PDM file object ----
  // The reference of the product (an instance of it or the reference itself)
  // becomes the record's, and the path of the reference's document (when it
  // is found) the record's document path. A null product fails with
  // "NoInterfaceERR_1002"; a record that holds instances already with an
  // assertion error, unchanged. A reference that cannot be reached without
  // loading it is a failure ("KDNPsnTreeUtil::GetReferencePsnNode"), the
  // record unchanged.
  HRESULT SetReferenceNode(const CATIProduct_var& spIProduct);
  // Appends an instance (no duplicate check). A null product fails with
  // "NoInterfaceERR_1002"; a reference is not added (E_FAIL, no error).
  HRESULT AddInstanceNode(const CATIProduct_var& spIProductOnInstance);
  // The record's reference product; E_FAIL without an error when it has none.
  HRESULT GetReferenceNode(CATIProduct_var* pspIProductOnReference) const;
  // The first instance; E_FAIL without an error (and a null handle) when
  // there is none.
  HRESULT GetFirstInstanceNode(CATIProduct_var* pspIProductOnInstance) const;
  // The product to act on: the first instance, else the reference; neither
  // is a failure ("HResultFailedERR_1001").
  HRESULT GetPsnNode(CATIProduct_var* pspIProduct) const;
  // Whether the product's reference is the record's.
  HRESULT HasSameReferenceNode(const CATIProduct_var& spIProduct, CATBoolean* pbHasSameReference) const;
  // The document's path, with its file name and the PDM file-object
  // information of that name. An empty path fails with an assertion error.
  HRESULT SetDocumentFilePath(const CATUnicodeString& usDocumentFilePath);
  // The session document of the record's path; an empty path is an assertion
  // error, a document not in session E_FAIL without an error.
  HRESULT GetCatDocPtrInSession(CATDocument** ppDocument) const;
  // The reference's part number, else the document's file name without its
  // extension.
  HRESULT GetCatDocPartNumber(CATUnicodeString* pusPartNumber) const;
  // The PDM file object of the record's CATIA file (through the product link
  // of the first instance or of the reference, else through the load
  // registry by the file's PDM file-object information); E_FAIL without an
  // error when there is none (a new document), the lookup's error when it
  // fails; the flags are then untouched. On request whether
  // the object may not be edited by this user ("KdnIsEditAllowed") and,
  // only with the session's multishape special permissions, whether the
  // record holds multishape instances (else FALSE).
  HRESULT GetCorrespondingCatiaFilePdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean* pbNoEditAllowed = NULL,
                                           CATBoolean* pbContainsMultishapeInstances = NULL) const;
  // ---- end of reference, instances and the PDM file object ----

  // The strings by which renamed files are matched with PDM: the part number
  // the product is linked under, the document's file name, the PDM part
  // number of the file object and the PDM file name recorded at load. A
  // string that cannot be found stays empty; fails only on a null output.
  HRESULT GetKeyStringInfo(CATUnicodeString* pusPsnPartNumber, CATUnicodeString* pusDocumentFileName,
                           CATUnicodeString* pusPdmPartNumber, CATUnicodeString* pusPdmFileNameAtLoad) const;
  // The address of the record's retrieved data (owned by the record: valid
  // while this record object lives and is not assigned over). *ppInfo must
  // be null on entry.
  HRESULT GetPreviouslyRetrievedData(KDNRetrievedCatiaInfo** ppRetrievedCatiaInfo);

  KDNIPdmUpdCtx_var GetUpdateContext() const { return m_spIPdmUpdCtx; }

  int GetIndex() const { return m_Index; }
  void SetIndex(int iIndex) { m_Index = iIndex; }
  CATBoolean IsSavedInExMap() const { return m_bIsSavedInExMap; }
  void SetIsSavedInExMap(CATBoolean bIsSaved) { m_bIsSavedInExMap = bIsSaved; }

  // The one-line trace text: with bDetailed the labels of the reference, the
  // first instance and the PDM file node, the PDM file name and the document
  // path ("<ref> / <instance> / [<file node>] /[<file name>] / [<path>]");
  // without, the label of the PDM file node alone.
  CATUnicodeString ToString(const CATBoolean& bDetailed) const;

  // ---- the data of the update (KDNPsnNodeForUpdateData.cpp) ----
  // Empties the retrieved-data record and fills it: file name and links;
  // for a document node its PDM file object (none is a failure) and catalog
  // identifiers; for a product node changed properties, the multishape
  // document, the placements of the children, and hands the record to the
  // product node (first instance, else reference).
  HRESULT RetrieveData();
  // The CATIA links of the record's document.
  HRESULT GetRelationsToBeCreated(KDNCatiaLinkInfo* pCatiaLinkInfo) const;
  // The identifiers of the objects a catalog document links (each output
  // optional); computed once per record.
  HRESULT GetCatalogIdentifiers(CATBoolean* pbIdentifiersExist, CATListValCATUnicodeString* pPartIdentifiers,
                                CATListValCATUnicodeString* pCadIdentifiers) const;
  // The dirty design tables of the record's document, their PDM objects,
  // file names and PDM file-object infos (each output optional); computed
  // once per record.
  HRESULT GetDesignTableInformation(CATListValKDNDesignTable* pDirtyDesignTables,
                                    CATListValCATBaseUnknown_var* pDirtyDesignTablesPdmObjNodes,
                                    CATListValCATUnicodeString* pDirtyDesignTableFileNames,
                                    CATListValCATUnicodeString* pDirtyDesignTablePdmFileObjInfos) const;
  // Empties the table and fills it with the CATIA side ("CatiaPartNumber",
  // "CatiaFileName", "CatiaFileType", "CatiaFileIsModified") and, when the
  // file has a PDM object, the PDM side of the update process check.
  HRESULT ExportDataForPdmUpdateProcessCheck(CATHashTabKDNHashTableStringValue* pDataForCheckHt) const;

  // ---- the post-processing XML (KDNPsnNodeForUpdateXml.cpp) ----
  // The record's PDM file object as an "o" element with its identifying
  // attributes, the product's synchronisation attributes in the start tag
  // and its file-to-file relations inside "relations". Every value is
  // escaped; the output stays empty on failure. No PDM file object: E_FAIL
  // without an error.
  HRESULT ToXmlForPostProcUpdate(CATUnicodeString* pusXml) const;

  // ---- affected files, CGR children, drawings (KDNPsnNodeForUpdateFiles.cpp) ----
  // Empties the list and appends one line "<name> (<PDM class>)" per file an
  // update of the record touches; with bOnlyNewDesignTables the lines of the
  // new design tables alone.
  HRESULT GetAffectedCatiaFileInfo(CATListValCATUnicodeString* pCatiaFileInfoStrings,
                                   unsigned char bOnlyNewDesignTables) const;
  // The CGR children of the reference that have a CATIA-file PDM node (one
  // per part number for link); the outputs, each optional, are replaced at
  // the end only. No reference: success, outputs untouched.
  HRESULT GetCgrChildNodeInformation(CATListValCATBaseUnknown_var* pDirtyChildCgrPsnNodes,
                                     CATListValCATBaseUnknown_var* pDirtyChildCgrPdmObjNodes,
                                     CATListValCATUnicodeString* pDirtyChildCgrNodePartNumbers) const;
  // The PDM part and CATIA-file objects the load registry knows for the
  // document's file (each output optional); *pbExist tells whether the last
  // one asked for was found.
  HRESULT PdmNodesForDrawingExist(unsigned char* pbExist, KDNIPdmObjNode_var* pspIPdmObjNodeOnPart,
                                  KDNIPdmObjNode_var* pspIPdmObjNodeOnFile) const;

 private:
  // The PDM file object of the record's CATIA file, through the product link
  // of the first instance or of the reference; E_FAIL without an error when
  // there is none.
  HRESULT GetCorrespondingCatiaFilePdmNodeFromLink(KDNIPdmNode_var* pspIPdmNode) const;
  // The instances split into ordinary and multishape ones (either list may
  // be null; both are emptied first).
  HRESULT GetInstanceNodeLists(CATListValCATBaseUnknown_var* pInstanceNodes,
                               CATListValCATBaseUnknown_var* pMultishapeInstanceNodes) const;
  HRESULT ContainsMultishapeInstanceNodes(CATBoolean* pbContainsMultishapeInstances,
                                          CATListValCATBaseUnknown_var* pMultishapeInstanceNodes) const;
  // The affected-file line of one product.
  HRESULT GetFileUpdateInfoString(const CATIProduct_var& spIProduct, CATUnicodeString* pusFileUpdateInfoString) const;

  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;
  CATBaseUnknown_var m_spIProductOnReference;
  CATListValCATBaseUnknown_var m_PsnInstanceNodes;
  CATUnicodeString m_usDocumentFilePath;
  CATUnicodeString m_usDocumentFileName;
  CATUnicodeString m_usPdmFileObjInfo;
  mutable CATBoolean m_bCatalogIdentifiersRetrieved;
  mutable CATListValCATUnicodeString m_CatalogPartIdentifiers;
  mutable CATListValCATUnicodeString m_CatalogCadIdentifiers;
  mutable CATBoolean m_bDesignTableInfoRetrieved;
  mutable CATListValKDNDesignTable m_DirtyDesignTables;
  mutable CATListValCATBaseUnknown_var m_DirtyDesignTablesPdmObjNodes;
  mutable CATListValCATUnicodeString m_DirtyDesignTableFileNames;
  mutable CATListValCATUnicodeString m_DirtyDesignTablePdmFileObjInfos;
  int m_Index;
  CATBoolean m_bIsSavedInExMap;
  // The session's multishape special permissions when the record was made.
  CATBoolean m_bMultishapeSpecialPermissions;
  KDNRetrievedCatiaInfo m_CatiaFileRetrievedInfoObj;
  // Owner of the placements in m_CatiaFileRetrievedInfoObj, shared by copies.
  std::shared_ptr<KDNPsnNodeForUpdatePlacements> m_spPlacements;
};

#endif
