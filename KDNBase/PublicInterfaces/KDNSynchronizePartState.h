#ifndef KDNSynchronizePartState_h
#define KDNSynchronizePartState_h
// The state of one part synchronisation: the main node of the part (a
// product or a drawing), whether it runs in BOM part structure and in a
// duplicate-structure context. The grouping of a product tree makes one per
// BOM node group; whoever holds the state list deletes them.
//
// What is here is the state's frame: construction, the main node that
// BuildStructure records, and the context flag. The synchronisation's own
// nodes and its transaction are added by the synchronisation itself.

#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATUnicodeString.h"
#include "KDNIPdmUpdCtx.h"

class KDNSynchronizePartState {
 public:
  KDNSynchronizePartState(KDNIPdmUpdCtx_var spIPdmUpdCtx, unsigned char bUseBomPartStructure);
  virtual ~KDNSynchronizePartState();
  KDNSynchronizePartState(const KDNSynchronizePartState&) = delete;
  KDNSynchronizePartState& operator=(const KDNSynchronizePartState&) = delete;

  // Records the main node: a product (editor NULL_var) or a drawing (product
  // NULL_var); exactly one must be set. With bPartNumberRequired a product
  // whose part number cannot be read (or is empty) fails the build; without
  // it that is only traced. A second build replaces the first.
  HRESULT BuildStructure(const CATIProduct_var& spIProductOnMainPsnNode, const CATIEditor_var& spIEditorOnCatDrw,
                         unsigned char bPartNumberRequired);
  // Whether the synchronisation runs in a duplicate-structure context.
  HRESULT SetContextInformation(unsigned char bDuplicateStructureContext);

  unsigned char UseBomPartStructure() const { return m_bUseBomPartStructure; }
  unsigned char IsDuplicateStructureContext() const { return m_bDuplicateStructureContext; }
  const CATIProduct_var& GetProductOnMainPsnNode() const { return m_spIProductOnMainPsnNode; }
  const CATIEditor_var& GetEditorOnCatDrw() const { return m_spIEditorOnCatDrw; }
  // The main product's part number as read by BuildStructure (empty for a
  // drawing or when it could not be read).
  const CATUnicodeString& GetMainNodePartNumber() const { return m_usMainNodePartNumber; }

 private:
  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;
  unsigned char m_bUseBomPartStructure;
  unsigned char m_bDuplicateStructureContext;
  CATIProduct_var m_spIProductOnMainPsnNode;
  CATIEditor_var m_spIEditorOnCatDrw;
  CATUnicodeString m_usMainNodePartNumber;
};

#endif
