#ifndef KDNChildPsnNodeForSync_h
#define KDNChildPsnNodeForSync_h
// The synchronisation node of one child product instance of a part that is
// not synchronised through the part's BOM (a non-BOM child, or any child of
// a 2D CATProduct), or of a child removed from the CATIA structure since it
// was loaded (then without product). It pairs the instance with the PDM
// part of its reference, the PDM object of its CATIA file and the document
// structure relation that places that file under its parent; for a child of
// a 2D CATProduct also the relation it was copied from.
//
// Two child nodes are equal (operator== of this class) when both hold a
// product and it is the same; nodes without product never are.

#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"

class CATIDOMElement_var;
class KDNSyncKeySet;
class KDNSynchronizePartState;

class KDNChildPsnNodeForSync : public KDNCatiaNodeForSync {
 public:
  // ---- child product nodes (source KDNChildPsnNodeForSync.cpp) ----
  // usXmlTag: "bomChildPsnNodeForSync" or "auxPsnNodeForSync".
  KDNChildPsnNodeForSync(const CATUnicodeString& usXmlTag, KDNIPdmUpdCtx_var spIPdmUpdCtx,
                         unsigned char bUseBomPartStructure);
  KDNChildPsnNodeForSync(const KDNChildPsnNodeForSync& Other) = default;
  KDNChildPsnNodeForSync& operator=(const KDNChildPsnNodeForSync& Other) = default;
  ~KDNChildPsnNodeForSync() override;

  int operator==(const KDNChildPsnNodeForSync& Other) const;
  int operator!=(const KDNChildPsnNodeForSync& Other) const;
  using KDNCatiaNodeForSync::operator==;
  using KDNCatiaNodeForSync::operator!=;

  // An existing child instance; RelatedCatiaFilePdmNodeKeys are the PDM keys
  // of the CATIA-file objects related to the part, bFatherIs2DCatProduct
  // whether the main product is a 2D CATProduct.
  HRESULT BuildFromChildPsnNode(const CATIProduct_var& spIProductOnChild,
                                const CATListValCATUnicodeString& RelatedCatiaFilePdmNodeKeys,
                                unsigned char bFatherIs2DCatProduct);
  // A child removed since load, from the relation that still places its
  // file under the parent.
  HRESULT BuildFromKdnFileStrucRel(const KDNIPdmRelNode_var& spIPdmRelNodeOnFileStrucRel,
                                   const CATUnicodeString& usInstanceInformation);
  // A node without product whose file record is that file object.
  HRESULT BuildFromAuxKdnFileNode(const KDNIPdmNode_var& spIPdmNodeOnAuxFile);

  // "psnNode", and the session's name of the CATIA part-number attribute.
  CATUnicodeString GetCatiaNodeXmlTag() const override;
  CATUnicodeString GetIdentifyingCatiaAttributeXmlTag() const override;

  // ---- change detection (source KDNCatiaNodeForSyncChanges.cpp) ----
  HRESULT NeedsPdmUpdate(unsigned char* pbNeedsPdmUpdate, CATListValCATUnicodeString* pActions,
                         unsigned char* pbCreatePdmObjectNeeded,
                         KDNSynchronizePartState* pSynchronizePartState) const override;

  // ---- request and reply (source KDNPsnNodesForSyncXml.cpp) ----
  HRESULT UpdateFromXml(const CATIDOMElement_var& spIDOMElement) override;
  HRESULT ToXml(CATUnicodeString* pusXmlString) const override;

 private:
  // ---- child product nodes (source KDNChildPsnNodeForSync.cpp) ----
  // BuildFromChildPsnNode with the related keys as a set: the state's child
  // processing makes it once for all the children of a part.
  friend class KDNSynchronizePartState;
  HRESULT BuildFromChildPsnNode(const CATIProduct_var& spIProductOnChild,
                                const KDNSyncKeySet& RelatedCatiaFilePdmNodeKeys, unsigned char bFatherIs2DCatProduct);
  // For a child of a 2D CATProduct: the key of the relation it was copied
  // from, into m_us2DProductCopyFromRelId.
  HRESULT Add2DProductCopyFromRelId(const KDNIPdmNode_var& spIPdmNodeOnCatiaFile);
  // Records one matching relation; a second, different one empties the key
  // (the instance name is ambiguous) and fails without error object.
  HRESULT Set2DProductCopyFromRelId(const KDNIPdmRelNode_var& spIPdmRelNode, const CATUnicodeString& usInstanceName,
                                    CATUnicodeString* pus2DProductCopyFromRelId);
  // Whether the main node's CATIA-file object of that state exists in PDM
  // and may be edited.
  HRESULT ParentNodeExistsAndIsEditable(KDNSynchronizePartState* pSynchronizePartState,
                                        unsigned char* pbParentNodeExistsAndIsEditable) const;

  // ---- request fragment of product nodes (source KDNChildPsnNodeForSyncRequest.cpp) ----
  // Appends the "psnNode" and, for an instance or a removed child, the
  // "psnInstanceInformation" element.
  HRESULT PsnNodeToXml(CATUnicodeString* pusXmlString) const;
  // The tests of the request fragments reach the writer through it.
  friend class KDNSyncExchangeTestAccess;

  CATUnicodeString m_usXmlTag;
};

#endif
