#ifndef PsnToBom_h
#define PsnToBom_h
// The record of one product in the mapping of the CAD structure to the PDM
// part BOM: the product, its CAD key (the PDM key of the PDM node of its CATIA
// file), the parts PDM reports for that file and the one it is mapped to, the
// part's BOM children as fetched from PDM, the product's CATIA children in
// three lists (mapped onto an existing BOM line, mapped with a BOM change to
// make, unmapped), the user's decisions on BOM lines without CATIA child and
// the attributes to write to the part.
//
// The mapping (KDNSyncToBom) owns its records; hash-table values only point
// to them. A record owns the child entries of its three lists and deletes
// them with itself. A BOM relation is in at most one of the lists of
// relations to delete, to ignore and with mapping removed, and there once.
//
// Beside each child list the record keeps its entries by their entry key
// (PsnToBomChild::GetEntryKey: the CAD key, or the file name of a CATIA file
// PDM does not hold yet), and beside
// the BOM children their positions by PDM key and the relations by the key of
// the part they lead to, so that mapping a large structure costs one lookup
// per child; the lists themselves keep their order.

#include <unordered_map>
#include <vector>

#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrPsnToBomChild.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNIPdmObjNode_var;
class KDNIPdmRelNode_var;
class PsnToBomChild;

class PsnToBom {
 public:
  // The state shown for a record; the values are fixed (the sort and the
  // dialog rely on them).
  enum MappingState {
    NoChild = 0,
    AllChildrenMapped = 1,
    AutomaticAction = 2,
    Skipped = 3,
    IgnoredByUser = 4,
    CadInserted = 5,
    UserActionRequired = 6
  };

  // A record for the product; exactly one possible part key becomes its part
  // key.
  PsnToBom(const CATIProduct_var& spProduct, const CATListValCATUnicodeString& PossiblePartKeys);
  virtual ~PsnToBom();

  // Copies the product, the part key and the CAD key only.
  PsnToBom& operator=(const PsnToBom& iOther);
  PsnToBom(const PsnToBom&) = delete;

  // Equal when the CAD keys are equal.
  int operator==(const PsnToBom& iOther) const;
  int operator!=(const PsnToBom& iOther) const;
  // The part key equals the string.
  int operator==(const CATUnicodeString& usPartPdmKey) const;
  // The record's product and the given one designate the same object.
  int IsEqual(const CATIProduct_var& spProduct) const;

  CATIProduct_var GetPsnNode() const { return m_spPsnNode; }
  CATUnicodeString GetCadPdmKey() const { return m_usCadPdmKey; }
  CATUnicodeString GetPartPdmKey() const { return m_usPartPdmKey; }
  void SetPartPdmKey(const CATUnicodeString& usPartPdmKey) { m_usPartPdmKey = usPartPdmKey; }
  unsigned char IsMapped() const { return m_usPartPdmKey.GetLengthInChar() > 0; }
  CATListValCATUnicodeString GetPossiblePartKeys() const { return m_PossiblePartKeys; }
  unsigned char GetUsePart() const { return m_bUsePart; }
  void SetUsePart(const unsigned char& bUsePart) { m_bUsePart = bUsePart ? 1 : 0; }
  unsigned char GetParBomExpanded() const { return m_bBomPartExpanded; }
  void SetBomPartExpanded(const unsigned char& bExpanded) { m_bBomPartExpanded = bExpanded ? 1 : 0; }
  unsigned char GetReadOnlyIgnore() const { return m_bReadOnlyIgnore; }
  void SetReadOnlyIgnore(const unsigned char& bReadOnlyIgnore) { m_bReadOnlyIgnore = bReadOnlyIgnore ? 1 : 0; }

  // One CATIA instance into the mapped, automatically mapped or unmapped
  // list: it joins the list's entry of the same CAD key, or makes a new one.
  HRESULT AddMappedChild(const CATUnicodeString& usCadFileName, const CATUnicodeString& usInstanceName,
                         const CATIProduct_var& spProductOnChild, const CATUnicodeString& usPartPdmKey,
                         const CATUnicodeString& usRelationPdmKey);
  HRESULT AddAutomaticMappedChild(const CATUnicodeString& usCadFileName, const CATUnicodeString& usInstanceName,
                                  const CATIProduct_var& spProductOnChild, const CATUnicodeString& usPartPdmKey,
                                  const CATUnicodeString& usRelationPdmKey, const unsigned char& bAddPartBom,
                                  const unsigned char& bUpdateQuantity);
  HRESULT AddUnMappedChild(const CATUnicodeString& usCadFileName, const CATUnicodeString& usInstanceName,
                           const CATIProduct_var& spProductOnChild, const CATUnicodeString& usPartPdmKey,
                           const CATUnicodeString& usRelationPdmKey);

  // Moves an entry between the child lists (neither copied nor deleted).
  // MoveToUnMappedChild also takes out of the mapped list the entry that
  // shares the moved entry's relation key; that entry keeps its CATIA
  // instances and joins the unmapped list with its part and relation keys
  // emptied, so that no CATIA child drops out of the mapping.
  HRESULT MoveToMappedChild(PsnToBomChild* pChild);
  HRESULT MoveToAutomaticMappedChild(PsnToBomChild* pChild);
  HRESULT MoveToUnMappedChild(PsnToBomChild* pChild);

  // The mapped entries whose BOM relation's mapping was not removed.
  CATListPtrPsnToBomChild GetListOfMappedChildren() const;
  CATListPtrPsnToBomChild GetListOfAutomaticMappedChildren() const { return m_AutomaticMappedChildren.m_List; }
  CATListPtrPsnToBomChild GetListOfUnMappedChildren() const { return m_UnMappedChildren.m_List; }
  // The whole mapped list, as held.
  CATListPtrPsnToBomChild GetListOfAllMappedChildren() const { return m_MappedChildren.m_List; }

  // The entry of a CAD key (or of the entry key of a CATIA file PDM does not
  // hold): the filtered mapped list, then the automatically mapped and the
  // unmapped list; E_FAIL when there is none.
  HRESULT GetPsnToBomChild(const CATUnicodeString& usCadPdmKey, PsnToBomChild** ppPsnToBomChild) const;
  // The last entry of a CAD key in the given list, taken out of it (not
  // deleted) on request; E_FAIL when there is none. One of the record's own
  // child lists is searched through its index and keeps it up to date;
  // GetListOfMappedChildren and the others give copies, which are not the
  // record's lists.
  HRESULT GetBomChildFromList(const CATUnicodeString& usCadPdmKey, CATListPtrPsnToBomChild& ioList,
                              PsnToBomChild** ppPsnToBomChild, const unsigned char& bRemove);

  // The BOM children of the part as fetched: each node once.
  void AddPartBomChildNode(const KDNIPdmObjNode_var& spPdmObjNode, const KDNIPdmRelNode_var& spPdmRelNode);
  void RemoveAllPartBomChildNodes();
  CATListValCATBaseUnknown_var GetPartBomChildNodesList() const { return m_BomChildPartNodes; }
  CATListValCATBaseUnknown_var GetPartBomChildRelationsList() const { return m_BomChildRelNodes; }
  // The key of the first BOM relation leading to the part, and the relation
  // (left untouched when none leads there: the result is then empty).
  CATUnicodeString GetRelKeyForRightNode(const CATUnicodeString& usPartPdmKey,
                                         KDNIPdmRelNode_var* pspIPdmRelNode = nullptr) const;
  // The part keys of BOM children that no mapped or automatically mapped
  // entry maps to.
  HRESULT GetUnmappedBomChildren(CATListValCATUnicodeString* pListOfUnmappedBomChildren) const;

  HRESULT AddPartBomChildInstancesToDelete(const KDNIPdmRelNode_var& spPdmRelNodeToDelete);
  HRESULT AddPartBomChildInstancesToIgnore(const KDNIPdmRelNode_var& spPdmRelNodeToIgnore);
  HRESULT AddPartBomChildInstancesMappingRemoved(const KDNIPdmRelNode_var& spPdmRelNodeMappingRemoved);
  HRESULT RemovePartBomChildInstanceToDelete(const KDNIPdmRelNode_var& spPdmRelNodeToDelete);
  HRESULT RemovePartBomChildInstanceToIgnore(const KDNIPdmRelNode_var& spPdmRelNodeToIgnore);
  HRESULT RemovePartBomChildInstanceToMappingRemoved(const KDNIPdmRelNode_var& spPdmRelNodeToMappingRemoved);
  CATListValCATBaseUnknown_var GetPartBomChildInstancesToDelete() const { return m_RelationsToDelete; }
  CATListValCATBaseUnknown_var GetPartBomChildInstancesToIgnore() const { return m_RelationsToIgnore; }
  CATListValCATBaseUnknown_var GetPartBomChildInstancesMappingRemoved() const { return m_RelationsMappingRemoved; }

  // The CATIA file of a BOM child (its part key) was inserted into the
  // product: the relation leaves the relations to ignore and to delete.
  void AddPartForInsertCad(const CATUnicodeString& usPartPdmKey, const KDNIPdmRelNode_var& spPdmRelNode);
  unsigned char IsCadInsertedForPart(const CATUnicodeString& usPartPdmKey) const;
  unsigned char HasInsertedCadForPart() const { return m_PartsWithInsertedCad.Size() > 0; }
  void ResetPartForInsertedCad() { m_PartsWithInsertedCad.RemoveAll(); }

  // Lists of different sizes fail ("Names.Size() == Values.Size()") and
  // change nothing.
  HRESULT SetPartAttributes(const CATListValCATUnicodeString& Names, const CATListValCATUnicodeString& Values);
  HRESULT GetPartAttributes(CATListValCATUnicodeString* pNames, CATListValCATUnicodeString* pValues) const;

  // Recomputes the CAD key of the record and of its child entries; a product
  // without a linked CATIA file node keeps the key it had.
  void RefreshCadId();

  // The state of the record for the align-CAD-and-BOM dialog.
  MappingState GetMappingState() const;
  // 1 when a's state is lower than b's, -1 when higher, 0 when equal or when
  // either is null: sorting with it puts the highest state first.
  static int CompareByStateR(PsnToBom* pA, PsnToBom* pB);
  // Whether the BOM children of the record's part may be synchronised, by the
  // PDM attribute the schema's "interactiveSyncToBom" names.
  HRESULT AllowSyncChildren(unsigned char* pbAllowSyncToBomChildren) const;

  // Fetches the BOM children of the record's part from PDM.
  HRESULT FetchBomChildrenFromPdm();

  // Files one CATIA child instance of the record's product (spProductOnChild,
  // whose CATIA file node has the key usCadPdmKey and whose own record is
  // pPsnToBomOnChild) into one of the three child lists.
  HRESULT SetChildMapping(const CATIProduct_var& spProductOnChild, const CATUnicodeString& usCadPdmKey,
                          PsnToBom* pPsnToBomOnChild);
  // Files one CATIA child instance whose CATIA file (usCadFileName) PDM does
  // not hold, but whose product stands for the part usPartPdmKey: the
  // document a load made for a part without CAD document. The part decides,
  // as a part key of the child's own record does for SetChildMapping: the
  // child is the part's BOM line, with its quantity, or a line to add.
  HRESULT SetChildMappingByPart(const CATIProduct_var& spProductOnChild, const CATUnicodeString& usCadFileName,
                                const CATUnicodeString& usPartPdmKey);
  // Deletes the child entries whose product is no longer a direct child of
  // the record's product.
  HRESULT ValidateExistingBomChildren();

  // Appends one "psnToBom" element of the sync-to-BOM request.
  HRESULT ToXml(CATUnicodeString* pusXmlString) const;

  // A BOM quantity read from the relation: the value as a decimal number, and
  // whether it is a whole number (a text that is no number reads as 0, whole).
  static void ParseBomQuantity(const CATUnicodeString& usValue, double* pdQuantity, unsigned char* pbIntegral);
  // The BOM quantity a BOM line holds, as its text ("1" when the line has no
  // value). A site that names no quantity attribute is told which setting it
  // lacks.
  static HRESULT GetLineQuantityText(const KDNIPdmRelNode_var& spRelation, CATUnicodeString* pusQuantity);

 private:
  // One child list with its entries by CAD key (each key's entries in list
  // order).
  struct ChildList {
    CATListPtrPsnToBomChild m_List;
    std::unordered_map<CATUnicodeString, std::vector<PsnToBomChild*>> m_ByKey;
    void Append(PsnToBomChild* pChild);
    // Takes the first occurrence out; FALSE when the entry is not held.
    bool Remove(PsnToBomChild* pChild);
    bool Contains(const PsnToBomChild* pChild) const;
    PsnToBomChild* First(const CATUnicodeString& usCadPdmKey) const;
    PsnToBomChild* Last(const CATUnicodeString& usCadPdmKey) const;
    void Reindex();
    void DeleteAll();
  };

  HRESULT AddChild(ChildList& ioList, const CATUnicodeString& usCadFileName, const CATUnicodeString& usInstanceName,
                   const CATIProduct_var& spProductOnChild, const CATUnicodeString& usPartPdmKey,
                   const CATUnicodeString& usRelationPdmKey, PsnToBomChild** ppAdded);
  // The record's child list whose entries ioList is, null for another list.
  ChildList* OwnListOf(const CATListPtrPsnToBomChild& ioList);
  // Takes the relation out of the three relation lists, then appends it to
  // the given one.
  HRESULT AddRelationDecision(CATListValCATBaseUnknown_var& ioList, const KDNIPdmRelNode_var& spPdmRelNode);
  // The first BOM child part node of that key, null when there is none.
  CATBaseUnknown_var FindBomChildPart(const CATUnicodeString& usPartPdmKey) const;
  // Files a child whose part is a BOM child of the record's part;
  // usEntryKey is the key the child's entry is known by.
  HRESULT MapOntoBomChild(const CATIProduct_var& spProductOnChild, const CATUnicodeString& usEntryKey,
                          const CATUnicodeString& usCadFileName, const CATUnicodeString& usInstanceName,
                          const CATUnicodeString& usPartPdmKey, const unsigned char& bConsultCreatePartCad);

  CATIProduct_var m_spPsnNode;
  CATUnicodeString m_usCadPdmKey;
  CATListValCATUnicodeString m_PossiblePartKeys;
  CATUnicodeString m_usPartPdmKey;
  unsigned char m_bBomPartExpanded;
  unsigned char m_bUsePart;
  CATListValCATUnicodeString m_PartsWithInsertedCad;
  unsigned char m_bReadOnlyIgnore;
  ChildList m_MappedChildren;
  ChildList m_AutomaticMappedChildren;
  ChildList m_UnMappedChildren;
  CATListValCATBaseUnknown_var m_BomChildRelNodes;
  CATListValCATBaseUnknown_var m_BomChildPartNodes;
  CATListValCATBaseUnknown_var m_RelationsToDelete;
  CATListValCATBaseUnknown_var m_RelationsToIgnore;
  CATListValCATBaseUnknown_var m_RelationsMappingRemoved;
  CATListValCATUnicodeString m_PartAttrNames;
  CATListValCATUnicodeString m_PartAttrValues;

  // Positions (1-based) of the BOM child part nodes and relation nodes by
  // PDM key, and of the first relation leading to each right-hand part key.
  std::unordered_map<CATUnicodeString, std::vector<int>> m_BomPartPositions;
  std::unordered_map<CATUnicodeString, std::vector<int>> m_BomRelPositions;
  std::unordered_map<CATUnicodeString, int> m_FirstRelByRightKey;
};

#endif
