#ifndef KDNBomGroupingLinks_h
#define KDNBomGroupingLinks_h
// What one walk of the grouping keeps, the guard of the auxiliary-file
// marks it sets, and its steps for linked documents and for BOM parts in
// non-BOM structures.

#include <unordered_set>

#include "CATDocument.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNAuxFileMarkGuard.h"
#include "KDNHashTableStringValue.h"
#include "KDNIPdmUpdCtx.h"

class CATListValKDNBomPsnNodeGroup;
class CATListPtrKDNSynchronizePartState;

namespace KDNBomGrouping {

// A schema setting that counts as on only when present with "true".
unsigned char SettingIsOn(const char* pcName);

// The temporary auxiliary-file marks of a walk.
using AuxFileMarkGuard = KDNAuxFileMarkGuard;

struct WalkState {
  // Deeper nesting than this ends the walk with the structure-cycle error.
  static constexpr int MaxDepth = 512;

  WalkState(KDNIPdmUpdCtx_var iCtx, CATListValKDNBomPsnNodeGroup* iGroups, CATListPtrKDNSynchronizePartState* iStates,
            CATHashTabKDNHashTableStringValue* iPartNumbers, unsigned char* ipbBrokenLinkFound);

  // The document of the node's reference with the flags of the visit; fails
  // when the node has no reference document.
  HRESULT VisitKey(const CATIProduct_var& spIProduct, const char* pcFlags, CATUnicodeString* pusKey) const;
  // A linked document leads back to one on the current path: a warning in
  // the information list (once per document), the document is not entered.
  HRESULT ReportLinkCycle(const CATIProduct_var& spIProduct);
  // The root products of the CATParts and CATProducts the node's document
  // and the documents of the held-back children link to; each document's
  // links are read once per walk.
  HRESULT CollectLinkedDocuments(const CATIProduct_var& spIProduct, const CATListValCATBaseUnknown_var& HeldBack,
                                 CATListValCATBaseUnknown_var* pLinked);

  KDNIPdmUpdCtx_var spIPdmUpdCtx;
  CATListValKDNBomPsnNodeGroup* pGroups;
  CATListPtrKDNSynchronizePartState* pStates;
  CATHashTabKDNHashTableStringValue* pPartNumbers;
  unsigned char* pbBrokenLinkFound;
  unsigned char bStructureChecked = FALSE;
  int Depth = 0;
  std::unordered_set<CATUnicodeString> Keys;     // group keys in the list
  std::unordered_set<CATUnicodeString> Done;     // visits finished
  std::unordered_set<CATUnicodeString> OnPath;   // visits in progress
  std::unordered_set<const CATDocument*> LinksRead;
  std::unordered_set<CATUnicodeString> CyclesReported;
};

// A modified CATPart among the held-back children that serves as an
// auxiliary file of a PDM part refuses the update (only with BOM part
// structure, BOM parts allowed in non-BOM structures, a non-BOM root and no
// permission to update BOM parts there). A failed question to PDM fails.
HRESULT CheckModifiedAuxCatParts(const CATListValCATBaseUnknown_var& HeldBack, unsigned char bRootLevelNodeIsBom);
// A BOM child of a non-BOM node that was modified, or whose structure (or a
// structure below it) changed, refuses the update.
HRESULT CheckBomChildChanges(const CATIProduct_var& spIProductOnBomChild, unsigned char bRootLevelNodeIsBom);

}  // namespace KDNBomGrouping

#endif
