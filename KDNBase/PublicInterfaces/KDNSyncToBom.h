#ifndef KDNSyncToBom_h
#define KDNSyncToBom_h
// The CAD-to-BOM mapping of a window: one record (PsnToBom) per product, in
// the order added, found by the CAD key of the product (the PDM key of the
// PDM node of its CATIA file), with the new-elements-detected flag (a product
// of the window has a CATIA file that PDM does not know) and the
// sync-to-BOM-visible flag (the user confirmed the mapping; the next update
// sends it). There is one mapping in the process, g_KDNSyncToBom; it owns its
// records.
//
// The mapping is bound to the root product it was built for
// (SetMappingRoot): ToXml for another root writes an empty list, so that the
// update of one window never sends the decisions made for another. Clear
// unbinds it.

#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrPsnToBom.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATHashTabKDNHashTablePsnToBomPtrValue;
class CATHashTabKDNHashTableStringListValue;
class CATIDOMDocument_var;
class PsnToBom;

class KDNSyncToBom {
 public:
  KDNSyncToBom();
  virtual ~KDNSyncToBom();
  KDNSyncToBom(const KDNSyncToBom&) = delete;
  KDNSyncToBom& operator=(const KDNSyncToBom&) = delete;

  // A new record for the product (no check whether it has one already); the
  // record, when asked for.
  HRESULT AddPsnToBom(const CATIProduct_var& spProduct, const CATListValCATUnicodeString& PossiblePartKeys,
                      const unsigned char& bUsePart, PsnToBom** ppPsnToBom);
  // Adds an existing record; the mapping takes it over.
  HRESULT AddPsnToBom(PsnToBom* pPsnToBom);
  // The record of the product by its current CAD key; E_FAIL when there is
  // none. *pbMapped: the record has a part key.
  HRESULT GetPsnToBom(const CATIProduct_var& spProduct, PsnToBom** ppPsnToBom, unsigned char* pbMapped) const;
  // The record of a CAD key; E_FAIL when there is none.
  HRESULT GetPsnToBomByCad(const CATUnicodeString& usCadPdmKey, PsnToBom** ppPsnToBom) const;
  // Takes the record out and deletes it.
  HRESULT RemovePsnToBom(PsnToBom* pPsnToBom);
  // Recomputes every record's CAD key and rebuilds the lookup.
  HRESULT RefreshCadIds();
  // Empties every record's parts with inserted CAD.
  HRESULT ResetInsertedCad();
  // Deletes all records, resets both flags and unbinds the root.
  HRESULT Clear();

  unsigned char GetNewElementsDetected() const { return m_bNewElementsDetected; }
  void SetNewElementsDetected(const unsigned char& bDetected) { m_bNewElementsDetected = bDetected ? 1 : 0; }
  unsigned char GetSyncToBomVisible() const { return m_bSyncToBomVisible; }
  void SetSyncToBomVisible(const unsigned char& bVisible) { m_bSyncToBomVisible = bVisible ? 1 : 0; }

  // The root product the mapping is built for.
  void SetMappingRoot(const CATIProduct_var& spProductOnRoot) { m_spProductOnMappingRoot = spProductOnRoot; }
  CATIProduct_var GetMappingRoot() const { return m_spProductOnMappingRoot; }
  // TRUE when no root is bound or the given product is the bound root.
  unsigned char IsMappingRoot(const CATIProduct_var& spProductOnRoot) const;

  // The records, in the order added (the mapping keeps owning them).
  CATListPtrPsnToBom GetPsnToBomList() const { return m_Records; }

  // Fetches the BOM children of the records' parts with one request (records
  // already expanded only when bOnlyNotExpanded is off); *pbRequestSent tells
  // whether a request went out. Records of one part all get its children.
  HRESULT FetchBomChildrenFromPdmSet(const CATListPtrPsnToBom& Records, const unsigned char& bOnlyNotExpanded,
                                     unsigned char* pbRequestSent);

  // Asks the server, in one request for the root and the child products,
  // which CATIA files stand for which parts: the CAD keys of files not to be
  // mapped are appended to *pNonBomCadList, the part keys of the others put
  // into the table under their CAD keys (a later answer for a key replaces
  // the earlier). The root is mapped unless its file has no PDM node (then
  // nothing is asked) or is not to be mapped. A child whose file has no PDM
  // node sets the new-elements-detected flag. The answer's objects go into
  // the session's PDM graph.
  HRESULT GetPartsForCADInWindow(const CATIProduct_var& spProductOnRoot,
                                 const CATListValCATBaseUnknown_var& ChildProducts,
                                 CATListValCATUnicodeString* pNonBomCadList,
                                 CATHashTabKDNHashTableStringListValue* pHashTableContainingPartsForCAD,
                                 unsigned char* pbRootIsMapped);

  // The server's answer to a sync-to-BOM request: the texts of its errors,
  // warnings and information (the last two lists may be null).
  static HRESULT GetSyncToBomResult(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                    CATListValCATUnicodeString* pErrorList, CATListValCATUnicodeString* pWarningList,
                                    CATListValCATUnicodeString* pInformationList);
  // The answer to the was-CAD-in-structure question; E_FAIL when it does not
  // hold exactly one object.
  static HRESULT GetWasCadInStructureResult(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                            unsigned char* pbWasInStructure);

  // Appends the "syncToBomList" element for the tree below the root.
  HRESULT ToXml(const CATIProduct_var& spProductOnRoot, CATUnicodeString* pusXmlString) const;

 private:
  CATHashTabKDNHashTablePsnToBomPtrValue* Table() const;
  HRESULT InsertIntoTable(PsnToBom* pPsnToBom);

  CATListPtrPsnToBom m_Records;
  mutable CATHashTabKDNHashTablePsnToBomPtrValue* m_pCadKeyTable;
  unsigned char m_bNewElementsDetected;
  unsigned char m_bSyncToBomVisible;
  CATIProduct_var m_spProductOnMappingRoot;
};

extern KDNSyncToBom g_KDNSyncToBom;

#endif
