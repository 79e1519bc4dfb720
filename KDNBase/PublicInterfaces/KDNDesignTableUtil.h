#ifndef KDNDesignTableUtil_h
#define KDNDesignTableUtil_h
// The design tables of CATIA documents against what the PDM holds.
//
// Classification of one document (a product's reference document or a
// drawing) into dirty (the related PDM object has no file, or the sheet must
// be saved), new (no PDM object of that file-object info), newly related (a
// PDM object exists, the relation is missing), surplus (a design-table
// relation of the document's PDM file object whose object matches no design
// table of the document: to be deleted) and untouched.
//
// A design table that cannot be read (no sheet, an empty sheet path, a
// failed query) is skipped by the collection; the classification then
// reports no surplus relation for that document: a relation whose design
// table could not be read is kept on the server.
//
// The PDM side: the design-table objects and relations of a CATIA file node,
// and their entries in the load registry.
//
// Messages told apart by their id: 1123 duplicate design table, 1124 sheet
// file missing, 1211 a different sheet file of the same name, 1288 multiple
// design tables.

#include "CATIProduct.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATDocument;
class CATIDrawing_var;
class CATIParmPublisher_var;
class CATListValCATBaseUnknown_var;
class CATListValCATUnicodeString;
class CATListValKDNDesignTable;
class KDNIPdmNode_var;
class KDNIPdmUpdCtx_var;

class KDNDesignTableUtil {
 public:
  // The design tables of the product's reference document (a part: all of
  // them; a product: those of its relation set) and, when given, their PDM
  // file-object infos. *pbReferenceReached (may be null) tells whether the
  // reference could be reached; when not, the function succeeds with an
  // empty list.
  static HRESULT GetDesignTables(const CATIProduct_var& spIProduct, CATListValKDNDesignTable* pDesignTables,
                                 CATListValCATUnicodeString* pDesignTableNames,
                                 unsigned char* pbReferenceReached);

  // Classification (see above); every result list is optional, but the
  // three pairs go together.
  static HRESULT GetDesignTableInformation(
      const CATIProduct_var& spIProduct, const CATIDrawing_var& spIDrawing,
      const KDNIPdmNode_var& spIPdmNodeOnCatiaFile, CATListValKDNDesignTable* pDirtyDesignTables,
      CATListValCATBaseUnknown_var* pDirtyDesignTablesPdmObjNodes, CATListValKDNDesignTable* pNewDesignTables,
      CATListValKDNDesignTable* pNewlyRelatedDesignTables,
      CATListValCATBaseUnknown_var* pNewlyRelatedPdmDesignTablePdmObjNodes,
      CATListValCATBaseUnknown_var* pSurplusDesignTableKdnRepRelNodes, CATListValKDNDesignTable* pUntouchedDesignTables,
      CATListValCATBaseUnknown_var* pUntouchedDesignTablePdmRelNodes, const CATUnicodeString& usCaller,
      const unsigned char& bFlag, const KDNIPdmUpdCtx_var& spIPdmUpdCtx);
  // The product's reference document; failures other than messages 1288 and
  // 1211 become information entries and success with empty lists.
  static HRESULT GetDesignTableInformation(
      const CATIProduct_var& spIProduct, CATListValKDNDesignTable* pDirtyDesignTables,
      CATListValCATBaseUnknown_var* pDirtyDesignTablesPdmObjNodes, CATListValKDNDesignTable* pNewDesignTables,
      CATListValKDNDesignTable* pNewlyRelatedDesignTables,
      CATListValCATBaseUnknown_var* pNewlyRelatedPdmDesignTablePdmObjNodes,
      CATListValCATBaseUnknown_var* pSurplusDesignTableKdnRepRelNodes, CATListValKDNDesignTable* pUntouchedDesignTables,
      CATListValCATBaseUnknown_var* pUntouchedDesignTablePdmRelNodes, const CATUnicodeString& usCaller,
      const unsigned char& bFlag, const KDNIPdmUpdCtx_var& spIPdmUpdCtx);
  // A drawing document (catalogs and processes: success, lists untouched);
  // failures other than message 1288 become information entries.
  static HRESULT GetDesignTableInformation(
      CATDocument* pDocument, const KDNIPdmNode_var& spIPdmNodeOnCatiaFile,
      CATListValKDNDesignTable* pDirtyDesignTables, CATListValCATBaseUnknown_var* pDirtyDesignTablesPdmObjNodes,
      CATListValKDNDesignTable* pNewDesignTables, CATListValKDNDesignTable* pNewlyRelatedDesignTables,
      CATListValCATBaseUnknown_var* pNewlyRelatedPdmDesignTablePdmObjNodes,
      CATListValCATBaseUnknown_var* pSurplusDesignTableKdnRepRelNodes, CATListValKDNDesignTable* pUntouchedDesignTables,
      CATListValCATBaseUnknown_var* pUntouchedDesignTablePdmRelNodes, const CATUnicodeString& usCaller,
      const unsigned char& bFlag, const KDNIPdmUpdCtx_var& spIPdmUpdCtx);

  // Whether a sheet file of the product's design tables changed on disk
  // since CATIA read it, and (when asked) its path.
  static HRESULT IsDesignTableFileOpen(const CATIProduct_var& spIProduct, unsigned char* pbIsOpen,
                                       CATUnicodeString* pusFilePath);

  static HRESULT PrintDesignTableInformation(const CATIProduct_var& spIProduct);
  static HRESULT PrintDesignTableList(const CATListValKDNDesignTable& DesignTables);

  // ---- the PDM side ----
  // The design-table relations of the CATIA file node (list emptied first).
  static HRESULT GetRelatedDesignTablePdmRels(const KDNIPdmNode_var& spIPdmNodeOnCatiaFileNode,
                                              CATListValCATBaseUnknown_var* pDesignTablePdmRels);
  // Registers each related design-table object the load registry does not
  // link yet.
  static HRESULT AddRelatedDesTabPdmObjsToLoadMgr(const KDNIPdmNode_var& spIPdmNodeOnCatiaFileNode);
  // Leaves out of the list the design-table objects a load can neither
  // download nor register (no CATIA part number, no file or no file name in
  // PDM), each told to the user in the information list; the others keep
  // their order. Fails only for a null list or an entry that is no PDM node.
  static HRESULT RemoveUnloadableDesignTablePdmObjs(CATListValCATBaseUnknown_var* pDesignTablePdmObjs);

 private:
  static HRESULT GetDesignTables(const CATIDrawing_var& spIDrawing, CATListValKDNDesignTable* pDesignTables,
                                 CATListValCATUnicodeString* pDesignTableNames, unsigned char* pbSkipped);
  static HRESULT GetDesignTables(const CATIParmPublisher_var& spIParmPublisher,
                                 CATListValKDNDesignTable* pDesignTables, const unsigned char& bAllTables,
                                 unsigned char* pbSkipped);
  static HRESULT CollectProductDesignTables(const CATIProduct_var& spIProduct, CATListValKDNDesignTable* pDesignTables,
                                            CATListValCATUnicodeString* pDesignTableNames,
                                            unsigned char* pbReferenceReached, unsigned char* pbSkipped);
  static HRESULT CheckForDesignTablePdmObjects(const CATListValKDNDesignTable& NewDesignTablesOfPsnNode,
                                               const CATListValCATUnicodeString& CorrespondingDesignTableFileNamesWithoutSuffix,
                                               CATListValKDNDesignTable* pNewDesignTables,
                                               CATListValKDNDesignTable* pNewlyRelatedDesignTables,
                                               CATListValCATBaseUnknown_var* pNewlyRelatedPdmDesignTablePdmObjNodes,
                                               const KDNIPdmUpdCtx_var& spIPdmUpdCtx);
  static HRESULT GetRelatedDesignTablePdmObjs(const KDNIPdmNode_var& spIPdmNodeOnCatiaFileNode,
                                              CATListValCATBaseUnknown_var* pDesignTablePdmObjs);
  static HRESULT GetRelatedDesignTableNodes(const KDNIPdmNode_var& spIPdmNodeOnCatiaFileNode,
                                            CATListValCATBaseUnknown_var* pRels, CATListValCATBaseUnknown_var* pObjs);
};

#endif
