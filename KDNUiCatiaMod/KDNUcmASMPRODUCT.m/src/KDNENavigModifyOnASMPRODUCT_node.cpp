// The decoration of product nodes in CATIA's product tree (see the header).

#include "KDNENavigModifyOnASMPRODUCT_node.h"

#include <memory>
#include <utility>

#include "CATDocument.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATI3DGeoVisu.h"
#include "CATIBlockMovable.h"
#include "CATICustoIconProduct.h"
#include "CATIAlias.h"
#include "CATIEditor.h"
#include "CATIGraphNode.h"
#include "CATILinkableObject.h"
#include "CATINavigElement.h"
#include "CATINavigateObject.h"
#include "CATIProduct.h"
#include "CATISpecAttrAccess.h"
#include "CATISpecAttrKey.h"
#include "CATISpecObject.h"
#include "CATListOfCATUnicodeString.h"
#include "CATNavigController.h"
#include "CATNavigInstance.h"
#include "CATPathElement.h"
#include "CATRep.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNNavigUtil.h"
#include "KDNUcmUtil.h"

// A data extension has its own members for each node object. That is what lets the editor, the
// pending expand depth and the short help last from one refresh of a node to the next.
CATImplementClass(KDNENavigModifyOnASMPRODUCT_node, DataExtension, CATNodeExtension, ASMPRODUCT_node);
CATImplementTIE(CATINavigModify, KDNENavigModifyOnASMPRODUCT_node);

namespace {

// The key of an attribute that exists and holds a value, released at the end
// of its scope; null when the object has no such attribute or it holds none.
class UcmValuatedKey {
 public:
  // A key without a value is given back at once, so callers need only one test on Get() for both
  // "no such attribute" and "no value".
  UcmValuatedKey(const CATISpecAttrAccess_var& spISpecAttrAccess, const char* pcName)
      : m_pKey(spISpecAttrAccess->GetAttrKey(pcName)) {
    if (m_pKey && !spISpecAttrAccess->IsValuated(m_pKey)) {
      m_pKey->Release();
      m_pKey = nullptr;
    }
  }
  ~UcmValuatedKey() {
    if (m_pKey) m_pKey->Release();
  }
  // A copy would release the same key a second time.
  UcmValuatedKey(const UcmValuatedKey&) = delete;
  UcmValuatedKey& operator=(const UcmValuatedKey&) = delete;
  CATISpecAttrKey* Get() const { return m_pKey; }

 private:
  CATISpecAttrKey* m_pKey;
};

// A feature object (CATISpecObject) handed out with one reference, as a handle.
CATBaseUnknown_var UcmTake(CATISpecObject* pSpecObject) {
  // The handle takes a reference of its own, so the one handed out is released afterwards; the
  // other order could end the object before it is held. Null gives a null handle.
  CATBaseUnknown_var spObject(pSpecObject);
  if (pSpecObject) pSpecObject->Release();
  return spObject;
}

// The icon and mask names of the product tree, made once: every node of
// every refresh names them.
struct UcmNameTable {
  const CATUnicodeString usProductIcon{"I_PRDProduct"};
  const CATUnicodeString usComponentIcon{"I_PRDComponent"};
  const CATUnicodeString usBrokenGearsMask{"I_PRDBrokenGearsMask"};
  const CATUnicodeString usBrokenMask{"I_PRDBrokenMask"};
  const CATUnicodeString usGearsMask{"I_PRDGearsMask"};
  const CATUnicodeString usInactiveMask{"I_MaskInactive"};
  const CATUnicodeString usLinkNotLoadedMask{"I_MaskLinkNotLoaded"};
  const CATUnicodeString usInactiveRepMask{"I_InactiveRep"};
  const CATUnicodeString usHasRepsMask{"I_HasRepresentations"};
  const CATUnicodeString usContextualMask{"I_IsContextual"};
  const CATUnicodeString usContextual2Mask{"I_IsContextual2"};
  const CATUnicodeString usInstanceContextMask{"I_MaskInstanceContext"};
  const CATUnicodeString usSoftMask{"I_IsSoft"};
  const CATUnicodeString usElecPrefix{"I_"};
};
const UcmNameTable& UcmNames() {
  // Made at the first call and never deleted, so no destructor of these strings runs at the end of
  // the process while a node might still be drawn.
  static const UcmNameTable* s_pNames = new UcmNameTable();  // kept until the library is unloaded
  return *s_pNames;
}

}  // namespace

// The first update has to set the expand depth. The node counts as UI-active until an editor is
// known that says otherwise.
KDNENavigModifyOnASMPRODUCT_node::KDNENavigModifyOnASMPRODUCT_node()
    : m_bExpandDepthPending(TRUE), m_bIsUIActive(TRUE), m_pFrmEditor(NULL) {}

// The listener's callback on the editor goes with the listener, also when
// the editor has ended first.
KDNENavigModifyOnASMPRODUCT_node::~KDNENavigModifyOnASMPRODUCT_node() { m_pFrmEditor = NULL; }

// Hands out what the last successful update prepared. When that left nothing, the navigator's own
// text stays.
void KDNENavigModifyOnASMPRODUCT_node::ModifyShortHelp(CATUnicodeString& usShortHelp) {
  if (m_usShortHelp.GetLengthInChar() > 0) usShortHelp = m_usShortHelp;
}

// No error may leave this method, since the navigator calls it while drawing. The caught error is
// owned here and released after tracing.
void KDNENavigModifyOnASMPRODUCT_node::UpdateElem(CATNavigInstance* iInst) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnASMPRODUCT_node::UpdateElem");
  CATTry { UpdateElemSteps(iInst); }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE("KDNENavigModifyOnASMPRODUCT_node::UpdateElem -> ", "caught error '",
                   pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
    if (pError) pError->Release();
  }
  CATEndTry;
}

// Reads first and writes later: the checks that raise stand before the first change to the graph
// node. A failure there leaves the node's text, icon, masks and short help as the previous update
// made them.
void KDNENavigModifyOnASMPRODUCT_node::UpdateElemSteps(CATNavigInstance* iInst) {
  KDN_CHECK_ASSERT_THROW(iInst != NULL);
  const CATBaseUnknown_var spRefOnNavigInstance(iInst->GetReference());
  KDN_CHECK_VAR_THROW(spRefOnNavigInstance);
  const CATISpecAttrAccess_var spISpecAttrAccess(spRefOnNavigInstance);
  KDN_CHECK_VAR_THROW(spISpecAttrAccess);

  // The alias is looked up only for the trace, so the query is spared on normal refreshes.
  if (KDNDebugUtil::IsTraceOn()) {
    const CATIAlias_var spIAlias(spRefOnNavigInstance);
    KDN_TRACE_LINE("KDNENavigModifyOnASMPRODUCT_node::UpdateElem, node ref Alias = ",
                   !spIAlias ? CATUnicodeString("NoAlias") : spIAlias->GetAlias());
  }

  HRESULT hr = S_OK;
  // Asked again at each update until the document has an editor, then not any more, which also
  // keeps the callback from being added twice.
  if (m_pFrmEditor == NULL) {
    hr = RegisterFrmEditor(spRefOnNavigInstance);
    KDN_CHECK_HR_THROW(hr, "RegisterFrmEditor");
  }
  hr = IsUIActive(spRefOnNavigInstance);
  KDN_CHECK_HR_THROW(hr, "IsUIActive");

  // The starting values count: the helpers write an output only when they find something, so an
  // attribute that is not there leaves what is set here.
  CATBoolean bIntact = FALSE, bIsRoot = FALSE, bHasRefProduct = FALSE, bIsComponent = FALSE;
  CATDocument* pRefDocument = NULL;
  hr = GetSpecObjectInfo(spISpecAttrAccess, &bIntact, &bIsRoot, &bHasRefProduct, &bIsComponent, &pRefDocument);
  KDN_CHECK_HR_THROW(hr, "GetSpecObjectInfo");
  const CATBoolean bIsProcess = pRefDocument != NULL && pRefDocument->IsAKindOf("CATProcess") ? TRUE : FALSE;

  CATBoolean bActive = TRUE, bIsSoft = FALSE, bShowPdmStatus = FALSE;
  int iRepState = 0, iCtxState = 0;
  CATUnicodeString usElecType, usNodeTextToAdd, usTooltipTextToAdd, usPdmIconName;
  int iPdmMaskX = 0, iPdmMaskY = 0, iPdmMaskMode = 0;
  CATListValCATUnicodeString NodeIdentificators;
  // The attributes of a broken object are not read, and without an editor the state values keep
  // their starting values. bShowPdmStatus then stays FALSE, so neither text nor PDM mask is added.
  if (bIntact && m_pFrmEditor != NULL) {
    hr = GetSpecAttr_BagRepsList(spISpecAttrAccess, &iRepState);
    KDN_CHECK_HR_THROW(hr, "GetSpecAttr_BagRepsList");
    hr = GetSpecAttr_ComponentActivationState(spISpecAttrAccess, &bActive);
    KDN_CHECK_HR_THROW(hr, "GetSpecAttr_ComponentActivationState");
    hr = GetSpecAttr_CtxRepos(spISpecAttrAccess, &iCtxState);
    KDN_CHECK_HR_THROW(hr, "GetSpecAttr_CtxRepos");
    hr = GetSpecAttr_Elec_Type(spISpecAttrAccess, &usElecType);
    KDN_CHECK_HR_THROW(hr, "GetSpecAttr_Elec_Type");
    const CATIBlockMovable_var spIBlockMovable(spRefOnNavigInstance);
    if (!!spIBlockMovable) bIsSoft = spIBlockMovable->IsSoft() ? TRUE : FALSE;
    bShowPdmStatus = !bIsProcess;
    if (!bIsProcess) {
      // Without a login the node still gets its gears, activation and context masks; only the PDM
      // texts and the icon name remain empty.
      if (KDNGlobVarsUtil::GetLoginOk()) {
        const CATIProduct_var spIProduct(spRefOnNavigInstance);
        hr = KDNNavigUtil::GetPdmStatusInfo(spIProduct, bIsComponent, iRepState, &usNodeTextToAdd,
                                            &usTooltipTextToAdd, &usPdmIconName, &iPdmMaskX, &iPdmMaskY,
                                            &iPdmMaskMode);
        KDN_CHECK_HR_THROW(hr, "KDNNavigUtil::GetPdmStatusInfo");
      }
      KDN_TRACE_LINE("KDNENavigModifyOnASMPRODUCT_node::UpdateElem -> '", usNodeTextToAdd, "' / '",
                     usTooltipTextToAdd, "' / '", usPdmIconName, "' / '", iPdmMaskX, "' / '", iPdmMaskY, "' / '",
                     iPdmMaskMode, "'");
      hr = GetNodeText(spRefOnNavigInstance, &NodeIdentificators);
      KDN_CHECK_HR_THROW(hr, "GetNodeText");
    }
  }

  // Done until it succeeds once, so that later refreshes do not fold what the user has opened.
  if (m_bExpandDepthPending) {
    hr = SetExpandDepth(bIsRoot);
    KDN_CHECK_HR_THROW(hr, "SetExpandDepth");
  }

  // GetImpl gives the node object this extension belongs to; its other interfaces are reached from
  // there, not from the extension itself.
  const CATIGraphNode_var spIGraphNodeOnThis(GetImpl());
  KDN_CHECK_VAR_THROW(spIGraphNodeOnThis);
  // Cleared so that a status that no longer applies does not stay in the help.
  m_usShortHelp = CATUnicodeString();

  if (bShowPdmStatus && NodeIdentificators.Size() > 0) {
    // With identifier "Part1", node text " [A]" and tooltip " [A, locked]", the help becomes
    // "Part1 [A, locked]" and the node "Part1 [A]". The help is composed first, because the
    // identifier is extended just below and would otherwise carry both texts. Equal texts need no
    // help of their own.
    if (!(usTooltipTextToAdd == usNodeTextToAdd)) {
      m_usShortHelp = NodeIdentificators[1];
      m_usShortHelp += usTooltipTextToAdd;
    }
    // The identifiers were read anew in this update, so the status is added to the plain text and
    // does not pile up from refresh to refresh.
    if (usNodeTextToAdd.GetLengthInChar() > 0) {
      NodeIdentificators[1] += usNodeTextToAdd;
      spIGraphNodeOnThis->SetText(NodeIdentificators);
    }
  }

  // Only the marks 0 and 1 are exchanged; a node with another value keeps it.
  const int iUIActiveMark = spIGraphNodeOnThis->GetUIActive();
  if (m_bIsUIActive && iUIActiveMark == 0) spIGraphNodeOnThis->SetUIActive(1);
  if (!m_bIsUIActive && iUIActiveMark == 1) spIGraphNodeOnThis->SetUIActive(0);

  // A component of a process document may have an icon of its own.
  CATUnicodeString usIcon = bIsComponent ? UcmNames().usComponentIcon : UcmNames().usProductIcon;
  // Any failure to get a name, or an empty one, leaves the general component icon.
  if (bIsComponent && bIsProcess) {
    const CATICustoIconProduct_var spICustoIconProduct(spRefOnNavigInstance);
    CATUnicodeString usCustoIcon;
    if (!!spICustoIconProduct && SUCCEEDED(spICustoIconProduct->GetCustoIconName(usCustoIcon)) &&
        usCustoIcon.GetLengthInChar() > 0)
      usIcon = usCustoIcon;
  }
  spIGraphNodeOnThis->SetPixelImage(usIcon);
  // Masks add up on a node, so those of the previous refresh must go before the table is applied.
  spIGraphNodeOnThis->ClearMasks();

  // Holds a pointer to the name, so the strings it points to have to live until the loop below is
  // done.
  struct UcmMask {
    bool bWanted;
    const CATUnicodeString* pusName;
    int iX, iY, iMode;
  };
  const UcmNameTable& Names = UcmNames();
  const bool bDecorated = bIntact && !bIsProcess;
  // A product with no reference but with representations is not shown as unloaded: with iRepState
  // 1 or 2 it gets the representation mask instead.
  const bool bLinkNotLoaded = !bHasRefProduct && iRepState == 0;
  const bool bElecMask = bDecorated && usElecType.GetLengthInChar() > 0;
  // A local variable because the table points to it. A type "ABC" gives the mask name "I_ABC".
  const CATUnicodeString usElecMask = bElecMask ? Names.usElecPrefix + usElecType : CATUnicodeString();
  // Entries are applied from top to bottom. An intact, active product with a reference and
  // iRepState 2 gets the gears at 0,0, the representations at 12,0 and the PDM mask. Were it
  // inactive, the inactive mask would replace the representations one, as the link, representation
  // and soft entries ask for bActive. A broken object gets just the first two.
  const UcmMask Masks[] = {
      {!bIntact, &Names.usBrokenGearsMask, 0, 0, 1},
      {!bIntact, &Names.usBrokenMask, 12, 12, 1},
      {bDecorated, &Names.usGearsMask, 0, 0, 1},
      {bDecorated && !bActive, &Names.usInactiveMask, 0, 0, 1},
      {bDecorated && bActive && bLinkNotLoaded, &Names.usLinkNotLoadedMask, 12, 12, 1},
      {bDecorated && bActive && !bLinkNotLoaded && iRepState == 1, &Names.usInactiveRepMask, 12, 0, 1},
      {bDecorated && bActive && !bLinkNotLoaded && iRepState == 2, &Names.usHasRepsMask, 12, 0, 1},
      {bDecorated && iCtxState == 1, &Names.usContextualMask, 0, 0, 1},
      {bDecorated && iCtxState == 2, &Names.usContextual2Mask, 0, 0, 1},
      {bDecorated && iCtxState == 3, &Names.usInstanceContextMask, 0, 0, 1},
      {bDecorated && bHasRefProduct && bActive && bIsSoft, &Names.usSoftMask, 0, 0, 1},
      {bElecMask, &usElecMask, 3, 3, 1},
      {bDecorated && bShowPdmStatus, &usPdmIconName, iPdmMaskX, iPdmMaskY, iPdmMaskMode},
  };
  for (const UcmMask& Mask : Masks) {
    if (!Mask.bWanted) continue;
    hr = KDNUcmUtil::AddIconMask(spIGraphNodeOnThis, *Mask.pusName, Mask.iX, Mask.iY, Mask.iMode);
    // A mask that cannot be added is only traced, so the remaining ones still appear.
    KDN_CHECK_HR_TRACE(hr, "KDNUcmUtil::AddIconMask");
  }
}

// Adds to the list it is given. A navigator object without identifiers is no error: the list stays
// as it was and the caller then adds no PDM text.
HRESULT KDNENavigModifyOnASMPRODUCT_node::GetNodeText(const CATBaseUnknown_var& spRefOnNavigInstance,
                                                      CATListValCATUnicodeString* plusNodeText) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnASMPRODUCT_node::GetNodeText");
  KDN_CHECK_VAR(spRefOnNavigInstance);
  KDN_CHECK_ASSERT(plusNodeText != NULL);
  const CATINavigateObject_var spINavigateObjectOnNavigInstance(spRefOnNavigInstance);
  KDN_CHECK_VAR(spINavigateObjectOnNavigInstance);
  // The list is handed over to the caller, so the pointer deletes it on each way out, including
  // the early returns of the check macros.
  std::unique_ptr<CATListValCATUnicodeString> pIdentificators(spINavigateObjectOnNavigInstance->GetIdentificators());
  if (!pIdentificators) KDN_RETURN_OK;
  // The navigator's list is handed over as it is when nothing came before.
  if (plusNodeText->Size() == 0)
    *plusNodeText = std::move(*pIdentificators);
  else
    for (int i = 1; i <= pIdentificators->Size(); i++) plusNodeText->Append((*pIdentificators)[i]);
  KDN_RETURN_OK;
}

// Tells a root from a child and a component from a product with a document of its own. Outputs are
// partly left untouched, so the caller sets them to FALSE and null beforehand.
HRESULT KDNENavigModifyOnASMPRODUCT_node::GetSpecObjectInfo(const CATISpecAttrAccess_var& spISpecAttrAccess,
                                                            CATBoolean* pbIntact, CATBoolean* pbIsRoot,
                                                            CATBoolean* pbHasRefProduct, CATBoolean* pbIsComponent,
                                                            CATDocument** ppRefDocument) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnASMPRODUCT_node::GetSpecObjectInfo");
  KDN_CHECK_VAR(spISpecAttrAccess);
  KDN_CHECK_ASSERT(pbIntact != NULL && pbIsRoot != NULL && pbHasRefProduct != NULL && pbIsComponent != NULL &&
                   ppRefDocument != NULL);
  const CATISpecObject_var spISpecObject(spISpecAttrAccess);
  KDN_CHECK_VAR(spISpecObject);
  *pbIntact = spISpecObject->IsIntact();
  HRESULT hr = S_OK;
  // For a broken object the reference is not resolved. The document stays null, and the comparison
  // at the end then yields "not a component".
  if (*pbIntact) {
    hr = GetSpecAttr_RefProduct(spISpecAttrAccess, pbHasRefProduct, ppRefDocument);
    KDN_CHECK_HR(hr, "GetSpecAttr_RefProduct");
  }
  const CATBaseUnknown_var spFather = UcmTake(spISpecObject->GetFather());
  // A root has no father to compare with, so pbIsComponent keeps the caller's value.
  if (!spFather) {
    *pbIsRoot = TRUE;
    KDN_RETURN_OK;
  }
  const CATISpecAttrAccess_var spISpecAttrAccessFather(spFather);
  KDN_CHECK_VAR(spISpecAttrAccessFather);
  CATBoolean bFatherHasRefProduct = FALSE;
  CATDocument* pFatherDocument = NULL;
  // Only the father's document is used. If father and child both refer into document A, the child
  // is a component of A; if the child refers into B, it is a product of its own. The null check
  // keeps two unresolved references from being taken for the same document.
  hr = GetSpecAttr_RefProduct(spISpecAttrAccessFather, &bFatherHasRefProduct, &pFatherDocument);
  KDN_CHECK_HR(hr, "GetSpecAttr_RefProduct");
  *pbIsComponent = pFatherDocument != NULL && pFatherDocument == *ppRefDocument ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// Finding nothing is a success with untouched outputs, both when the attribute holds no value and
// when its object cannot be had. UpdateElemSteps later reads that as part of "link not loaded".
HRESULT KDNENavigModifyOnASMPRODUCT_node::GetSpecAttr_RefProduct(const CATISpecAttrAccess_var& spISpecAttrAccess,
                                                                 CATBoolean* pbFound, CATDocument** ppDocument) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnASMPRODUCT_node::GetSpecAttr_RefProduct");
  KDN_CHECK_VAR(spISpecAttrAccess);
  KDN_CHECK_ASSERT(pbFound != NULL && ppDocument != NULL);
  const UcmValuatedKey Key(spISpecAttrAccess, "_RefProduct");
  if (!Key.Get()) KDN_RETURN_OK;
  const CATBaseUnknown_var spRefProduct = UcmTake(spISpecAttrAccess->GetSpecObject(Key.Get()));
  if (!spRefProduct) KDN_RETURN_OK;
  *pbFound = TRUE;
  const CATILinkableObject_var spILinkableOnRefProduct(spRefProduct);
  KDN_CHECK_VAR(spILinkableOnRefProduct);
  *ppDocument = spILinkableOnRefProduct->GetDocument();
  KDN_RETURN_OK;
}

// Computes the representation state: 0 for none, 1 for representations with nothing to display, 2
// for something to display. The loops below it share the one value through the pointer.
HRESULT KDNENavigModifyOnASMPRODUCT_node::GetSpecAttr_BagRepsList(const CATISpecAttrAccess_var& spISpecAttrAccess,
                                                                  int* piRepState) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnASMPRODUCT_node::GetSpecAttr_BagRepsList");
  KDN_CHECK_VAR(spISpecAttrAccess);
  KDN_CHECK_ASSERT(piRepState != NULL);
  const UcmValuatedKey Key(spISpecAttrAccess, "_BagRepsList");
  if (!Key.Get()) KDN_RETURN_OK;
  const int iSize = spISpecAttrAccess->GetListSize(Key.Get());
  // Lists count from 1. The search ends at 2, as no further bag can raise the state.
  for (int i = 1; i <= iSize && *piRepState != 2; i++) {
    const CATISpecAttrAccess_var spIBagRep(UcmTake(spISpecAttrAccess->GetSpecObject(Key.Get(), i)));
    if (!spIBagRep) continue;
    const HRESULT hr = GetPRDBAGREP_Reps(spIBagRep, piRepState);
    KDN_CHECK_HR(hr, "GetPRDBAGREP_Reps");
  }
  // A representation has content, but the instance itself may show none of it. Its own
  // visualisation then decides: if that is empty, the state falls back to 1 and the node gets the
  // inactive-representation mask.
  if (*piRepState == 2) {
    CATBoolean bEmpty = FALSE;
    const HRESULT hr = IsBagRepEmpty(spISpecAttrAccess, &bEmpty);
    KDN_CHECK_HR(hr, "IsBagRepEmpty");
    if (bEmpty) *piRepState = 1;
  }
  KDN_RETURN_OK;
}

// Middle step of the walk from bag to representation. It receives the state reached so far and
// does not reset it, so results of earlier bags count.
HRESULT KDNENavigModifyOnASMPRODUCT_node::GetPRDBAGREP_Reps(const CATISpecAttrAccess_var& spISpecAttrAccess,
                                                            int* piRepState) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnASMPRODUCT_node::GetPRDBAGREP_Reps");
  KDN_CHECK_VAR(spISpecAttrAccess);
  KDN_CHECK_ASSERT(piRepState != NULL);
  const UcmValuatedKey Key(spISpecAttrAccess, "_Reps");
  if (!Key.Get()) KDN_RETURN_OK;
  const int iSize = spISpecAttrAccess->GetListSize(Key.Get());
  for (int i = 1; i <= iSize && *piRepState != 2; i++) {
    const CATISpecAttrAccess_var spIRep(UcmTake(spISpecAttrAccess->GetSpecObject(Key.Get(), i)));
    if (!spIRep) continue;
    const HRESULT hr = GetPRDREP_Shapes(spIRep, piRepState);
    KDN_CHECK_HR(hr, "GetPRDREP_Shapes");
  }
  KDN_RETURN_OK;
}

// Raises the state and never lowers it. With a first representation that is empty but has
// "_Shapes" the state becomes 1; a second one with content makes it 2, and a third is not visited.
HRESULT KDNENavigModifyOnASMPRODUCT_node::GetPRDREP_Shapes(const CATISpecAttrAccess_var& spISpecAttrAccess,
                                                           int* piRepState) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnASMPRODUCT_node::GetPRDREP_Shapes");
  KDN_CHECK_VAR(spISpecAttrAccess);
  KDN_CHECK_ASSERT(piRepState != NULL);
  CATBoolean bEmpty = TRUE;
  const HRESULT hr = IsBagRepEmpty(spISpecAttrAccess, &bEmpty);
  KDN_CHECK_HR(hr, "IsBagRepEmpty");
  if (!bEmpty) {
    *piRepState = 2;
    KDN_RETURN_OK;
  }
  // The shapes only decide between 0 and 1, so they are not looked up when an earlier
  // representation already gave 1.
  if (*piRepState == 0) {
    const UcmValuatedKey Key(spISpecAttrAccess, "_Shapes");
    if (Key.Get()) *piRepState = 1;
  }
  KDN_RETURN_OK;
}

// Asks the object's visualisation, so it serves bags, representations and product instances alike.
// No visualisation interface, no graphic representation, no child list and a list of size 0 all
// count as empty.
HRESULT KDNENavigModifyOnASMPRODUCT_node::IsBagRepEmpty(const CATISpecAttrAccess_var& spISpecAttrAccess,
                                                        CATBoolean* pbEmpty) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnASMPRODUCT_node::IsBagRepEmpty");
  KDN_CHECK_VAR(spISpecAttrAccess);
  KDN_CHECK_ASSERT(pbEmpty != NULL);
  *pbEmpty = TRUE;
  const CATI3DGeoVisu_var spI3DGeoVisu(spISpecAttrAccess);
  if (!spI3DGeoVisu) KDN_RETURN_OK;
  CATRep* pRep = spI3DGeoVisu->GiveRep();
  CATVizPtrList<CATRep>* pChildren = pRep ? pRep->GetChildren() : NULL;
  if (pChildren && pChildren->Size() > 0) *pbEmpty = FALSE;
  KDN_RETURN_OK;
}

// Without the attribute the caller's value stays, and the caller starts with TRUE: a component
// counts as active unless it says otherwise.
HRESULT KDNENavigModifyOnASMPRODUCT_node::GetSpecAttr_ComponentActivationState(
    const CATISpecAttrAccess_var& spISpecAttrAccess, CATBoolean* pbActive) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnASMPRODUCT_node::GetSpecAttr_ComponentActivationState");
  KDN_CHECK_VAR(spISpecAttrAccess);
  KDN_CHECK_ASSERT(pbActive != NULL);
  const UcmValuatedKey Key(spISpecAttrAccess, "_ComponentActivationState");
  if (Key.Get()) *pbActive = spISpecAttrAccess->GetBoolean(Key.Get()) ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// Sets the context state: 0 (the caller's value) when there is none, otherwise 1, 2 or 3, each
// with its own mask in UpdateElemSteps.
HRESULT KDNENavigModifyOnASMPRODUCT_node::GetSpecAttr_CtxRepos(const CATISpecAttrAccess_var& spISpecAttrAccess,
                                                               int* piCtxState) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnASMPRODUCT_node::GetSpecAttr_CtxRepos");
  KDN_CHECK_VAR(spISpecAttrAccess);
  KDN_CHECK_ASSERT(piCtxState != NULL);
  const UcmValuatedKey Key(spISpecAttrAccess, "_CtxRepos");
  if (!Key.Get()) KDN_RETURN_OK;
  CATBaseUnknown_var spCtx;
  const int iSize = spISpecAttrAccess->GetListSize(Key.Get());
  // The first repository with a context decides; later ones are not read.
  for (int i = 1; i <= iSize && !spCtx; i++) {
    const CATISpecAttrAccess_var spICtxRepo(UcmTake(spISpecAttrAccess->GetSpecObject(Key.Get(), i)));
    if (!spICtxRepo) continue;
    const HRESULT hr = GetPRDCTXREPO_Ctx(spICtxRepo, &spCtx);
    KDN_CHECK_HR(hr, "GetPRDCTXREPO_Ctx");
  }
  if (!spCtx) KDN_RETURN_OK;
  const CATISpecObject_var spISpecOnInst(spISpecAttrAccess);
  KDN_CHECK_VAR(spISpecOnInst);
  // The context of the instance itself, of the assembly that holds it (its
  // aggregating father), or of another product.
  const CATBaseUnknown_var spFather = UcmTake(spISpecOnInst->GetFather());
  // Identity is tested on the component, not on pointers, because handles of different interfaces
  // to one object may hold different addresses. The instance itself gives 1, its father 3,
  // anything else 2; an instance without father can only give 1 or 2.
  if (CATBaseUnknown_var::IsSameComponent(spCtx, spISpecOnInst))
    *piCtxState = 1;
  else if (!!spFather && CATBaseUnknown_var::IsSameComponent(spCtx, spFather))
    *piCtxState = 3;
  else
    *piCtxState = 2;
  KDN_RETURN_OK;
}

HRESULT KDNENavigModifyOnASMPRODUCT_node::GetPRDCTXREPO_Ctx(const CATISpecAttrAccess_var& spISpecAttrAccess,
                                                            CATBaseUnknown_var* pspCtx) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnASMPRODUCT_node::GetPRDCTXREPO_Ctx");
  KDN_CHECK_VAR(spISpecAttrAccess);
  KDN_CHECK_ASSERT(pspCtx != NULL);
  const UcmValuatedKey Key(spISpecAttrAccess, "_Ctx");
  // Without a value the output stays null, which makes the loop of the caller go on to the next
  // repository.
  if (Key.Get()) *pspCtx = UcmTake(spISpecAttrAccess->GetSpecObject(Key.Get()));
  KDN_RETURN_OK;
}

HRESULT KDNENavigModifyOnASMPRODUCT_node::GetSpecAttr_Elec_Type(const CATISpecAttrAccess_var& spISpecAttrAccess,
                                                                CATUnicodeString* pusElecType) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnASMPRODUCT_node::GetSpecAttr_Elec_Type");
  KDN_CHECK_VAR(spISpecAttrAccess);
  KDN_CHECK_ASSERT(pusElecType != NULL);
  const UcmValuatedKey Key(spISpecAttrAccess, "_Elec_Type");
  if (Key.Get()) *pusElecType = spISpecAttrAccess->GetString(Key.Get());
  KDN_RETURN_OK;
}

// Assumes active and looks for a reason against it. No editor, an empty path or a null last
// element leave the node marked active.
HRESULT KDNENavigModifyOnASMPRODUCT_node::IsUIActive(const CATBaseUnknown_var& spRefOnNavigInstance) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnASMPRODUCT_node::IsUIActive");
  m_bIsUIActive = TRUE;
  if (m_pFrmEditor == NULL) KDN_RETURN_OK;
  const CATPathElement& UIActivePath = m_pFrmEditor->GetUIActiveObject();
  if (UIActivePath.GetSize() == 0) KDN_RETURN_OK;
  CATBaseUnknown* pLast = UIActivePath[UIActivePath.GetSize() - 1];
  // Only the end of the path counts: with root/A/B active, B is UI-active while the root and A are
  // not.
  if (pLast != NULL && !CATBaseUnknown_var::IsSameComponent(pLast, spRefOnNavigInstance)) m_bIsUIActive = FALSE;
  KDN_RETURN_OK;
}

// Links the node to the editor of the document that holds its product, so that a change of the
// UI-active object reaches OnUIActiveObjectChangeCompleted.
HRESULT KDNENavigModifyOnASMPRODUCT_node::RegisterFrmEditor(const CATBaseUnknown_var& spRefOnNavigInstance) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnASMPRODUCT_node::RegisterFrmEditor");
  const CATILinkableObject_var spILinkableOnNavigInstance(spRefOnNavigInstance);
  KDN_CHECK_VAR(spILinkableOnNavigInstance);
  CATDocument* pDocument = spILinkableOnNavigInstance->GetDocument();
  const CATIEditor_var spIEditor(pDocument);
  CATFrmEditor* pFrmEditor = !spIEditor ? NULL : spIEditor->GetEditor();
  // A document without editor is tried again at the next update.
  if (pFrmEditor == NULL) KDN_RETURN_OK;
  m_pFrmEditor = pFrmEditor;
  // The subscriber is the listener member, not the extension, so the callback's life is tied to
  // that member. The null is the subscriber data, which the handler does not use.
  m_UIActiveListener.AddCallback(m_pFrmEditor, CATFrmEditor::UIACTIVEOBJECT_CHANGECOMPLETED(),
                                 (CATSubscriberMethod)&UIActiveListener::OnChangeCompleted, NULL);
  KDN_RETURN_OK;
}

// The node that was UI-active is drawn again: its next update finds out
// whether it still is.
void KDNENavigModifyOnASMPRODUCT_node::OnUIActiveObjectChangeCompleted(void* pPublisher) {
  // Nodes that were not active return at once, which spares a redraw of the whole tree at each
  // change. The cast brings the editor to the base address the publisher is compared with.
  if (m_pFrmEditor == NULL || pPublisher != static_cast<CATBaseUnknown*>(m_pFrmEditor) || !m_bIsUIActive) return;
  const HRESULT hr = ManageUIActive();
  if (FAILED(hr))
    KDN_TRACE_LINE("KDNENavigModifyOnASMPRODUCT_node::OnUIActiveObjectChangeCompleted -> ManageUIActive failed");
}

HRESULT KDNENavigModifyOnASMPRODUCT_node::ManageUIActive() {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnASMPRODUCT_node::ManageUIActive");
  const CATINavigElement_var spINavigElementOnThis(GetImpl());
  KDN_CHECK_VAR(spINavigElementOnThis);
  // The refresh leads back to UpdateElem, where IsUIActive reads the editor's new path; the flag
  // is therefore not changed here.
  spINavigElementOnThis->Update();
  KDN_RETURN_OK;
}

HRESULT KDNENavigModifyOnASMPRODUCT_node::SetExpandDepth(CATBoolean bIsRoot) {
  KDN_DEBUG_SCOPE("KDNENavigModifyOnASMPRODUCT_node::SetExpandDepth");
  const CATINavigElement_var spINavigElementOnThis(GetImpl());
  KDN_CHECK_VAR(spINavigElementOnThis);
  CATNavigController* pController = spINavigElementOnThis->GetNavigController();
  // Without a controller the call succeeds but the depth stays pending, so the next update tries
  // again.
  if (pController == NULL) KDN_RETURN_OK;
  // The root opens one level, so its direct children show; other nodes start closed.
  pController->SetExpandDepth(spINavigElementOnThis, bIsRoot ? 1 : 0);
  m_bExpandDepthPending = FALSE;
  KDN_RETURN_OK;
}
