#ifndef PsnToBomChild_h
#define PsnToBomChild_h
// A child entry of the CAD-to-BOM mapping: all instances, below one product,
// of one CATIA file; it stands for one BOM line of the product's part. It
// holds the CAD file name, the first instance's product, the part and BOM
// relation it is mapped to, one instance name and activation flag ("true" or
// "false") per instance, four action flags and the attributes to write to
// the BOM relation.
//
// The CAD key of an entry (the PDM key of the PDM node of the CATIA file its
// product is linked to) is computed when the entry is made and again by
// RefreshCadId, which the mapping's RefreshCadIds calls; comparisons use the
// key so kept.
//
// A CATIA file PDM does not hold yet (the document a load made for a part
// without CAD document) has no CAD key: its entry is known by its file name
// instead (GetEntryKey), so that the instances of one such file share an
// entry and two such files never do.

#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNIPdmNode_var;
class KDNIPdmRelNode_var;

class PsnToBomChild {
 public:
  PsnToBomChild(const CATUnicodeString& usCadFileName, const CATUnicodeString& usInstanceName,
                const CATIProduct_var& spProduct, const CATUnicodeString& usPartPdmKey,
                const CATUnicodeString& usRelationPdmKey);
  PsnToBomChild(const PsnToBomChild& iOther);
  PsnToBomChild& operator=(const PsnToBomChild& iOther);
  virtual ~PsnToBomChild();

  // Equal when the CAD keys are equal.
  int operator==(const PsnToBomChild& iOther) const;
  int operator!=(const PsnToBomChild& iOther) const;
  int operator==(const PsnToBomChild* pOther) const;
  int operator!=(const PsnToBomChild* pOther) const;
  int operator==(const CATUnicodeString& usCadPdmKey) const;
  int operator!=(const CATUnicodeString& usCadPdmKey) const;

  // One more instance. A name already held only has its activation flag
  // replaced, and the result is E_FAIL.
  HRESULT AddInstance(const CATUnicodeString& usInstanceName, const CATUnicodeString& usActivated);

  CATIProduct_var GetProduct() const { return m_spProduct; }
  // The number of instance names.
  int GetQuantity() const { return m_InstanceNames.Size(); }
  unsigned char HasRelation() const { return m_usRelationPdmKey.GetLengthInChar() > 0; }
  // Each output given receives the CAD file name, the CAD key, the part key
  // and the relation key; always S_OK.
  HRESULT GetPsnToBomChild(CATUnicodeString* pusCadFileName, CATUnicodeString* pusCadPdmKey,
                           CATUnicodeString* pusPartPdmKey, CATUnicodeString* pusRelationPdmKey) const;
  void SetPartPdmKey(const CATUnicodeString& usPartPdmKey) { m_usPartPdmKey = usPartPdmKey; }
  void SetRelationPdmKey(const CATUnicodeString& usRelationPdmKey) { m_usRelationPdmKey = usRelationPdmKey; }

  unsigned char GetIgnore() const { return m_bIgnore; }
  void SetIgnore(const unsigned char& bIgnore) { m_bIgnore = bIgnore ? 1 : 0; }
  unsigned char GetAddPartBom() const { return m_bAddPartBom; }
  void SetAddPartBom(const unsigned char& bAddPartBom) { m_bAddPartBom = bAddPartBom ? 1 : 0; }
  unsigned char GetUpdateQuantity() const { return m_bUpdateQuantity; }
  void SetUpdateQuantity(const unsigned char& bUpdateQuantity) { m_bUpdateQuantity = bUpdateQuantity ? 1 : 0; }
  unsigned char GetCreatePartCad() const { return m_bCreatePartCad; }
  void SetCreatePartCad(const unsigned char& bCreatePartCad) { m_bCreatePartCad = bCreatePartCad ? 1 : 0; }

  // Lists of different sizes fail ("Names.Size() == Values.Size()") and
  // change nothing.
  HRESULT SetRelationAttributes(const CATListValCATUnicodeString& Names, const CATListValCATUnicodeString& Values);
  HRESULT GetRelationAttributes(CATListValCATUnicodeString* pNames, CATListValCATUnicodeString* pValues) const;

  const CATListValCATUnicodeString& GetInstanceNames() const { return m_InstanceNames; }
  const CATListValCATUnicodeString& GetActivationFlags() const { return m_ActivationFlags; }

  // The CAD key kept for the entry, and its recomputation from the product
  // (a product without a linked CATIA file node keeps the key it had).
  const CATUnicodeString& GetCadPdmKey() const { return m_usCadPdmKey; }
  void RefreshCadId();
  // The key the record's lists know the entry by: its CAD key, or for a
  // CATIA file PDM does not hold a key made of its file name, which no PDM
  // key equals.
  CATUnicodeString GetEntryKey() const { return EntryKeyOf(m_usCadPdmKey, m_usCadFileName); }
  static CATUnicodeString EntryKeyOf(const CATUnicodeString& usCadPdmKey, const CATUnicodeString& usCadFileName);

  // The PDM relation node of the product-structure relation of the entry's
  // product; a product without KDNILinkToKdn leaves the output as it is.
  HRESULT GetCadStructureNode(KDNIPdmRelNode_var* pspIPdmRelNodeOnCadStructure) const;

  // Appends one "BomChild" element of the sync-to-BOM request.
  HRESULT ToXml(CATUnicodeString* pusXmlString) const;

  // The CAD key of a product: the PDM key of the PDM node of its CATIA file,
  // empty when it has no KDNILinkToKdn or no such node.
  static CATUnicodeString ComputeCadPdmKey(const CATIProduct_var& spProduct);
  // The PDM node of the product's CATIA file; a product without
  // KDNILinkToKdn or without such a node fails.
  static HRESULT GetCatiaFileNode(const CATIProduct_var& spProduct, KDNIPdmNode_var* pspIPdmNodeOnProduct);
  // "false" when the product's KDNIPsnNode says its component is deactivated,
  // else "true".
  static CATUnicodeString ActivationFlagOf(const CATIProduct_var& spProduct);

 private:
  unsigned char m_bIgnore;
  unsigned char m_bAddPartBom;
  unsigned char m_bUpdateQuantity;
  unsigned char m_bCreatePartCad;
  CATUnicodeString m_usCadFileName;
  CATIProduct_var m_spProduct;
  CATUnicodeString m_usPartPdmKey;
  CATUnicodeString m_usRelationPdmKey;
  CATListValCATUnicodeString m_InstanceNames;
  CATListValCATUnicodeString m_ActivationFlags;
  CATListValCATUnicodeString m_RelationAttrNames;
  CATListValCATUnicodeString m_RelationAttrValues;
  CATUnicodeString m_usCadPdmKey;
};

#endif
