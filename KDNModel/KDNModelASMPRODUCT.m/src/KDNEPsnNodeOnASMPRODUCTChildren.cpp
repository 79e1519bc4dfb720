// Walking down the product structure: the direct children of a product, all
// its descendants, one child per distinct reference file, and an indented
// listing of the sub-structure.
//
// The walk is not CATIA's plain one: a child configured as "IgnoreNode"
// disappears with its sub-tree, a child configured as "SkipNode" is replaced
// by its own children, the root of a structure archive has no children,
// children are filtered by BOM type, embedded components and broken links
// can be dropped, and the load registry's ignore-at-update flags are
// honoured. Nothing is kept between calls.

#include <memory>
#include <unordered_set>

#include "CATError.h"
#include "CATIProduct.h"
#include "CATISpecAttrAccess.h"
#include "CATISpecAttrKey.h"
#include "CATISpecObject.h"
#include "KDNCatiaNodeBehaviorDefinitions.h"
#include "KDNDebugUtil.h"
#include "KDNEPsnNodeOnASMPRODUCT.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

// Source of the two ignore-at-update questions in this file: GetIgnoreAtUpdateRef is asked about
// the product whose children are wanted and can empty the whole result, GetIgnoreAtUpdateInst is
// asked about a single child and drops just that one.
extern KDNLoadManager g_KDNLoadManager;

namespace KDNPsnChildrenLocal {

// Empties a call-local string table (deleting its values) when the call ends.
class StringTableOwner {
 public:
  explicit StringTableOwner(CATHashTabKDNHashTableStringValue* pHt) : m_pHt(pHt) {}
  // Runs on every way out of the calling method, including the early returns of the check macros.
  // The result is dropped because a destructor has no caller to report to.
  ~StringTableOwner() { (void)KDNHashTableUtil::RemoveAll(m_pHt, TRUE); }
  // A copy would empty the same table a second time, so copying is ruled out.
  StringTableOwner(const StringTableOwner&) = delete;
  StringTableOwner& operator=(const StringTableOwner&) = delete;

 private:
  CATHashTabKDNHashTableStringValue* m_pHt;
};

// Inserts the key (as key and value) when absent. *pbInserted tells whether
// it was absent.
HRESULT AddKey(const CATUnicodeString& usKey, CATHashTabKDNHashTableStringValue* pHt, bool* pbInserted) {
  // The value is allocated before it is known whether the key is new. On success it belongs to the
  // table and is deleted when the table is emptied; in all other cases it has to be deleted here.
  KDNHashTableStringValue* pValue = new KDNHashTableStringValue(usKey, usKey);
  unsigned char bKeyExisted = FALSE;
  const HRESULT hr = KDNHashTableUtil::SetAdd(pValue, pHt, &bKeyExisted);
  if (SUCCEEDED(hr)) {
    *pbInserted = true;
    return hr;
  }
  delete pValue;
  *pbInserted = false;
  // SetAdd reports a key that is already there as a failure with the flag set. That case is normal
  // for the callers, so it becomes S_OK with *pbInserted false, and a failing result from this
  // function means a real table error.
  if (bKeyExisted) {
    KDNErrorUtil::ForgetError(hr);
    return S_OK;
  }
  return hr;
}

}  // namespace KDNPsnChildrenLocal

namespace PCL = KDNPsnChildrenLocal;

// Reads the children from the list attribute "_Component" instead of asking CATIProduct. Returns
// null when the attribute is not available or yields no usable child, so a list that is returned
// holds at least one entry. The caller owns the list and must delete it; GetDirectChildren puts it
// in a unique_ptr.
CATListValCATBaseUnknown_var* KDNEPsnNodeOnASMPRODUCT::GetChildrenFromSpecAttr() {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetChildrenFromSpecAttr");
  CATISpecAttrAccess_var spISpecAttrAccess(this);
  if (!spISpecAttrAccess) return nullptr;
  // The key is an interface pointer this method has to release. Past the null test there must be
  // no return before the Release at the end, which is why the loop uses continue for entries it
  // cannot use.
  CATISpecAttrKey* pKey = spISpecAttrAccess->GetAttrKey("_Component");
  if (!pKey) return nullptr;
  CATListValCATBaseUnknown_var* pChildren = nullptr;
  if (spISpecAttrAccess->IsValuated(pKey)) {
    const int iSize = spISpecAttrAccess->GetListSize(pKey);
    for (int i = 1; i <= iSize; i++) {
      CATISpecObject* pSpecObject = spISpecAttrAccess->GetSpecObject(pKey, i);
      if (!pSpecObject) continue;
      CATIProduct_var spIProductOnChild(pSpecObject);
      // The handle built above holds its own reference, so the one obtained from GetSpecObject is
      // given back at once, before the test that may skip the entry.
      pSpecObject->Release();
      if (!spIProductOnChild) continue;
      if (!pChildren) pChildren = new CATListValCATBaseUnknown_var();
      pChildren->Append(CATBaseUnknown_var(spIProductOnChild));
    }
  }
  pKey->Release();
  return pChildren;
}

// Builds the list in a fixed order: fetch the source children, ask whether the product is ignored
// or an archive root, apply the node behaviour, then filter by BOM type, node type and instance
// flag. The filters come after the behaviour step so that they also see children lifted out of
// skipped nodes. "No children" is success with an empty list. After a failure the list may be
// partly filled and must not be used.
HRESULT KDNEPsnNodeOnASMPRODUCT::GetDirectChildren(CATListValCATBaseUnknown_var* pDirectChildNodes,
                                                   CATBoolean bConsiderNodeBehavior, CATBoolean bStopAtArchiveRoot,
                                                   KDNBomType WantedBomType, CATBoolean bRemoveInvalidNodeTypes,
                                                   CATBoolean bConsiderIgnoreAtUpdate, CATBoolean bMarkAuxFile,
                                                   KDNContextProcess iContextProcess) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetDirectChildren");
  KDN_CHECK_ASSERT(pDirectChildNodes != NULL);
  KDN_CHECK_ASSERT(WantedBomType != KDN_BOM_TYPE_INVALID);

  // With deactivated nodes allowed the children are those of "_Component".
  KDNCatiaNodeBehaviorDefinitions* pDefinitions = NULL;
  // A failure to get the definitions does not fail the call; the children are then taken from
  // CATIProduct::GetChildren.
  HRESULT hr = KDNSchemaUtil::GetCatiaNodeBehaviorDefinitionsPtr(&pDefinitions);
  const bool bFromSpecAttr = SUCCEEDED(hr) && pDefinitions && pDefinitions->AllowDeactivatedNodes();
  KDNErrorUtil::ForgetError(hr);

  pDirectChildNodes->RemoveAll();
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);

  // The product's own children come first: a product without any (a part)
  // has none whatever its flags say, and its registry flag is not read. Only
  // a failing archive-root question still fails the call, as it does for a
  // product that is not ignored. The count of its reference's children tells
  // a part without making the empty list.
  std::unique_ptr<CATListValCATBaseUnknown_var> pSource;
  if (bFromSpecAttr)
    pSource.reset(GetChildrenFromSpecAttr());
  else if (spIProductOnThis->GetChildrenCount() > 0)
    pSource.reset(spIProductOnThis->GetChildren("CATIProduct"));
  // A null list and an empty one mean the same from here on. Past the return on this flag further
  // down, pSource can be dereferenced without another test.
  const bool bNoChildren = !pSource || pSource->Size() == 0;

  // Answers in three ways: S_OK when the product is ignored, S_FALSE when it is not, a failure
  // code when the flag cannot be read. S_FALSE is a success code too, so callers must compare with
  // S_OK; SUCCEEDED would take every product for an ignored one.
  auto IgnoredAtUpdate = [&]() -> HRESULT {
    unsigned char bIgnoreAtUpdate = FALSE;
    const HRESULT hrRef = g_KDNLoadManager.GetIgnoreAtUpdateRef(spIProductOnThis, &bIgnoreAtUpdate, FALSE, FALSE);
    if (FAILED(hrRef)) return hrRef;
    if (bIgnoreAtUpdate)
      KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetDirectChildren -> GetIgnoreAtUpdateRef ('",
                     KDNTraceUtil::GetNodeString(spIProductOnThis), "') -> ignoring child nodes");
    return bIgnoreAtUpdate ? S_OK : S_FALSE;
  };
  if (bConsiderIgnoreAtUpdate && !bNoChildren) {
    hr = IgnoredAtUpdate();
    KDN_CHECK_HR(hr, "g_KDNLoadManager.GetIgnoreAtUpdateRef");
    if (hr == S_OK) KDN_RETURN_OK;
  }

  if (bStopAtArchiveRoot) {
    // A product whose archive-root state cannot be read is not taken for a
    // root: its children would look deleted to the change detection. The
    // failure goes to the caller (unless the product is ignored anyway).
    CATBoolean bIsRvqArchiveRoot = FALSE;
    hr = IsRvqArchiveRoot(&bIsRvqArchiveRoot, NULL);
    // For a product with children the flag has already been asked above, and an ignored one has
    // returned. For a childless one it was left unread, so it is asked now, when the answer
    // matters: if ignored, the archive-root failure is forgotten and the call succeeds with an
    // empty list. If not, or if the flag cannot be read either, the archive-root failure is the
    // one reported.
    if (FAILED(hr) && bNoChildren && bConsiderIgnoreAtUpdate) {
      const HRESULT hrIgnored = IgnoredAtUpdate();
      if (hrIgnored == S_OK) {
        KDNErrorUtil::ForgetError(hr);
        KDN_RETURN_OK;
      }
      KDNErrorUtil::ForgetError(hrIgnored);
    }
    if (FAILED(hr)) KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetDirectChildren -> IsRvqArchiveRoot !");
    KDN_CHECK_HR(hr, "IsRvqArchiveRoot");
    if (bIsRvqArchiveRoot) KDN_RETURN_OK;
  }
  // This return stands after the archive-root question on purpose; moved in front of it, a
  // childless product would no longer report that question's failure.
  if (bNoChildren) KDN_RETURN_OK;

  CATBoolean bBehaviorStateOn = FALSE;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetConfigurableCatiaNodeBehaviorState(&bBehaviorStateOn),
               "KDNGlobVarsUtil::GetConfigurableCatiaNodeBehaviorState");

  // Both the global switch and the caller's argument must be on. Otherwise the source children are
  // taken over unchanged, including those configured as "SkipNode" or "IgnoreNode".
  if (bBehaviorStateOn && bConsiderNodeBehavior) {
    for (int i = 1; i <= pSource->Size(); i++) {
      KDNIPsnNode_var spIPsnNodeOnChildNode((*pSource)[i]);
      KDN_CHECK_VAR(spIPsnNodeOnChildNode);
      CATBoolean bChildNeedsSpecialBehavior = FALSE;
      CATUnicodeString usBehavior;
      hr = spIPsnNodeOnChildNode->NeedsSpecialBehavior(&bChildNeedsSpecialBehavior, &usBehavior);
      // A child whose behaviour cannot be read is kept as an ordinary child, so a read error here
      // does not make a sub-tree vanish.
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetDirectChildren -> ",
                       "spIPsnNodeOnChildNode->NeedsSpecialBehavior ! -> ", "bChildNeedsSpecialBehavior = FALSE");
        bChildNeedsSpecialBehavior = FALSE;
      }
      if (!bChildNeedsSpecialBehavior) {
        pDirectChildNodes->Append((*pSource)[i]);
      } else if (usBehavior == usSKIP_NODE) {
        // The skipped node is asked for its own children with behaviour on, so a skipped node
        // below a skipped node is lifted as well. BOM type, node type and ignore flags are left
        // open here because the loops below apply this call's own settings to the merged list. The
        // archive-root stop is always on, so a skipped archive root contributes nothing. Example:
        // children A, S, B with S skipped and holding S1 and S2 give A, S1, S2, B.
        CATListValCATBaseUnknown_var LiftedChildren;
        KDN_CHECK_HR(spIPsnNodeOnChildNode->GetDirectChildren(&LiftedChildren, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE,
                                                              FALSE, TRUE, KDN_CONTEXT_PROCESS_DEFAULT),
                     "spIPsnNodeOnChildNode->GetDirectChildren");
        pDirectChildNodes->Append(LiftedChildren);
      }
      // Any other behaviour ("IgnoreNode"): left out with its sub-tree.
    }
  } else {
    pDirectChildNodes->Append(*pSource);
  }
  pSource.reset();

  if (WantedBomType != KDN_BOM_TYPE_ALL) {
    // Runs backwards because RemovePosition moves the later entries down by one. With four entries
    // and the third removed, the old fourth becomes the third and has already been checked; the
    // loop goes on with 2. A forward loop would step over it. The two filters below do the same.
    for (int i = pDirectChildNodes->Size(); i >= 1; i--) {
      KDNIPsnNode_var spIPsnNodeOnChildNode((*pDirectChildNodes)[i]);
      KDN_CHECK_VAR(spIPsnNodeOnChildNode);
      KDNBomType ChildBomType = KDN_BOM_TYPE_INVALID;
      KDN_CHECK_HR(spIPsnNodeOnChildNode->GetPdmBomInfo(&ChildBomType, bMarkAuxFile, iContextProcess),
                   "spIPsnNodeOnChildNode->GetPdmBomInfo");
      // Only the exact opposite of the wanted type is removed. A child reported with some other
      // type, neither BOM nor NONBOM, stays in the list for both requests.
      if ((WantedBomType == KDN_BOM_TYPE_BOM && ChildBomType == KDN_BOM_TYPE_NONBOM) ||
          (WantedBomType == KDN_BOM_TYPE_NONBOM && ChildBomType == KDN_BOM_TYPE_BOM))
        pDirectChildNodes->RemovePosition(i);
    }
  }
  if (bRemoveInvalidNodeTypes) {
    for (int i = pDirectChildNodes->Size(); i >= 1; i--) {
      KDNIPsnNode_var spIPsnNodeOnChildNode((*pDirectChildNodes)[i]);
      KDN_CHECK_VAR(spIPsnNodeOnChildNode);
      CATUnicodeString usPsnNodeType;
      hr = spIPsnNodeOnChildNode->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL);
      KDNErrorUtil::ForgetError(hr);
      // Unlike the behaviour step, a failure counts against the child here: a node whose type
      // cannot be read is dropped like an embedded component or a broken link.
      if (FAILED(hr) || usPsnNodeType == usEMBCOMP || usPsnNodeType == usBROKENLINK) {
        KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetDirectChildren -> node type is [", usPsnNodeType,
                       "] -> invalid -> ignoring it !");
        pDirectChildNodes->RemovePosition(i);
      }
    }
  }
  if (bConsiderIgnoreAtUpdate) {
    for (int i = pDirectChildNodes->Size(); i >= 1; i--) {
      CATIProduct_var spIProductOnChildNode((*pDirectChildNodes)[i]);
      KDN_CHECK_VAR(spIProductOnChildNode);
      unsigned char bIgnoreAtUpdate = FALSE;
      // Asked per child instance, in addition to the question about the product itself at the top.
      // A flag that cannot be read fails the whole call rather than keeping or dropping the child
      // on a guess.
      KDN_CHECK_HR(g_KDNLoadManager.GetIgnoreAtUpdateInst(spIProductOnChildNode, &bIgnoreAtUpdate),
                   "g_KDNLoadManager.GetIgnoreAtUpdateInst");
      if (bIgnoreAtUpdate) {
        KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetDirectChildren -> GetIgnoreAtUpdateInst ('",
                       KDNTraceUtil::GetNodeString(spIProductOnChildNode), "') -> ignoring child instance node");
        pDirectChildNodes->RemovePosition(i);
      }
    }
  }
  KDN_RETURN_OK;
}

// Same children as the list variant, but keyed by instance name. The table is emptied first, and
// its old values are deleted with it. Since a key can occur only once, the table may hold fewer
// entries than the list variant returns.
HRESULT KDNEPsnNodeOnASMPRODUCT::GetDirectChildren(CATHashTabKDNHashTableCatBaseUnknownValue* pDirectChildNodesHt,
                                                   CATBoolean bConsiderNodeBehavior, CATBoolean bStopAtArchiveRoot,
                                                   KDNBomType WantedBomType, CATBoolean bRemoveInvalidNodeTypes,
                                                   CATBoolean bConsiderIgnoreAtUpdate, CATBoolean bMarkAuxFile) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetDirectChildren");
  KDN_CHECK_ASSERT(pDirectChildNodesHt != NULL);
  KDN_CHECK_ASSERT(WantedBomType != KDN_BOM_TYPE_INVALID);
  KDN_CHECK_HR(KDNHashTableUtil::RemoveAll(pDirectChildNodesHt, TRUE), "KDNHashTableUtil::RemoveAll");
  CATListValCATBaseUnknown_var Children;
  KDN_CHECK_HR(GetDirectChildren(&Children, bConsiderNodeBehavior, bStopAtArchiveRoot, WantedBomType,
                                 bRemoveInvalidNodeTypes, bConsiderIgnoreAtUpdate, bMarkAuxFile,
                                 KDN_CONTEXT_PROCESS_DEFAULT),
               "GetDirectChildren");
  for (int i = 1; i <= Children.Size(); i++) {
    CATIProduct_var spIProductOnChildNode(Children[i]);
    KDN_CHECK_VAR(spIProductOnChildNode);
    CATUnicodeString usInstanceName;
    KDN_CHECK_HR(spIProductOnChildNode->GetPrdInstanceName(usInstanceName), "GetPrdInstanceName");
    unsigned char bKeyExisted = FALSE;
    CATUnicodeString usStoredValue;
    const HRESULT hr = KDNHtUtil::SetValue(usInstanceName, Children[i], pDirectChildNodesHt, FALSE, &bKeyExisted,
                                           &usStoredValue);
    // The flag is tested before the result code, because a name that is already present must not
    // fail the call. The first child with a name stays in the table and later ones are only
    // traced: with Bolt.1, Nut.1, Bolt.1 the table ends up with two entries.
    if (bKeyExisted) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetDirectChildren -> ", "child instance '", usInstanceName, "' -> '",
                     usStoredValue, "' already exists!");
      continue;
    }
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }
  KDN_RETURN_OK;
}

// Clears the result once and starts the recursion at this node. The recursive method only appends,
// since all levels share the one list. The start node itself is not part of the result.
HRESULT KDNEPsnNodeOnASMPRODUCT::GetAllChildren(CATListValCATBaseUnknown_var* pAllChildNodes,
                                                const CATBoolean& bConsiderNodeBehavior,
                                                const CATBoolean& bStopAtArchiveRoot, const KDNBomType& WantedBomType,
                                                const CATBoolean& bRemoveInvalidNodeTypes,
                                                const CATBoolean& bCheckInstanceNames,
                                                const CATBoolean& bConsiderIgnoreAtUpdate) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetAllChildren");
  KDN_CHECK_ASSERT(pAllChildNodes != NULL);
  pAllChildNodes->RemoveAll();
  KDNIPsnNode_var spIPsnNodeOnThis(this);
  KDN_CHECK_VAR(spIPsnNodeOnThis);
  KDN_CHECK_HR(RecursiveGetAllChildren(spIPsnNodeOnThis, pAllChildNodes, bConsiderNodeBehavior, bStopAtArchiveRoot,
                                       WantedBomType, bRemoveInvalidNodeTypes, bCheckInstanceNames,
                                       bConsiderIgnoreAtUpdate),
               "RecursiveGetAllChildren");
  KDN_RETURN_OK;
}

// Appends the sub-trees of the children first and the direct children of this node last, so
// descendants stand before their ancestors. Example: a root with A and B, where A holds A1 and A2,
// gives A1, A2, A, B. Nothing is made unique: a sub-assembly used twice is walked twice. Each
// level goes through the node interface with the same filter arguments, so a child that is
// filtered out takes its sub-tree with it.
HRESULT KDNEPsnNodeOnASMPRODUCT::RecursiveGetAllChildren(
    const KDNIPsnNode_var& spIPsnNode, CATListValCATBaseUnknown_var* pAllChildNodes,
    const CATBoolean& bConsiderNodeBehavior, const CATBoolean& bStopAtArchiveRoot, const KDNBomType& WantedBomType,
    const CATBoolean& bRemoveInvalidNodeTypes, const CATBoolean& bCheckInstanceNames,
    const CATBoolean& bConsiderIgnoreAtUpdate) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::RecursiveGetAllChildren");
  KDN_CHECK_ASSERT(pAllChildNodes != NULL);
  KDN_CHECK_VAR(spIPsnNode);
  CATListValCATBaseUnknown_var DirectChildren;
  KDN_CHECK_HR(spIPsnNode->GetDirectChildren(&DirectChildren, bConsiderNodeBehavior, bStopAtArchiveRoot,
                                             WantedBomType, bRemoveInvalidNodeTypes, bConsiderIgnoreAtUpdate, TRUE,
                                             KDN_CONTEXT_PROCESS_DEFAULT),
               "spIPsnNode->GetDirectChildren");

  if (bCheckInstanceNames) {
    // The table is local to one parent, so equal names are reported only among the children of the
    // same node; the same name under two different parents is fine.
    CATHashTabKDNHashTableStringValue NamesHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 1000);
    PCL::StringTableOwner NamesOwner(&NamesHt);
    CATBoolean bSupportLegacyEmbeddedInstances = TRUE;
    KDN_CHECK_HR(KDNSchemaUtil::GetSupportLegacyEmbeddedInstances(&bSupportLegacyEmbeddedInstances),
                 "KDNSchemaUtil::GetSupportLegacyEmbeddedInstances");
    for (int i = 1; i <= DirectChildren.Size(); i++) {
      CATIProduct_var spIProductOnDirectChildNode(DirectChildren[i]);
      KDN_CHECK_VAR(spIProductOnDirectChildNode);
      KDNIPsnNode_var spIPsnNodeOnDirectChild(DirectChildren[i]);
      KDN_CHECK_VAR(spIPsnNodeOnDirectChild);
      CATUnicodeString usPath, usInstanceName;
      HRESULT hr = spIPsnNodeOnDirectChild->GetInstanceName(&usPath, &usInstanceName, NULL, NULL);
      // A child without a readable name is left out of the duplicate check only. It stays in
      // DirectChildren and is still walked and returned.
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::RecursiveGetAllChildren -> GetInstanceName !");
        continue;
      }
      // What counts as a duplicate depends on the legacy setting: with it, path and instance name
      // together must be equal; without it, the path alone decides.
      CATUnicodeString usKey = usPath;
      if (bSupportLegacyEmbeddedInstances) usKey.Append(usInstanceName);
      bool bInserted = false;
      // The first occurrence enters the table and passes silently. A key that occurs three times
      // therefore gives two messages. The children are not removed from the result.
      KDN_CHECK_HR(PCL::AddKey(usKey, &NamesHt, &bInserted), "KDNHashTableUtil::Insert");
      if (bInserted) continue;

      // A duplicate: one message per further occurrence. It is information
      // only when the parent's file node says it may not be edited; a parent
      // without a file node, or whose entry "KdnIsEditAllowed" is missing or
      // cannot be read, gets it as an error.
      CATError* pError = KDNMessageUtil::InstanceNameOccursMoreThanOnce(KDNTraceUtil::GetNodeString(spIPsnNode), usKey);
      KDN_CHECK_ASSERT(pError != NULL);
      // The text is copied into a string before the error object is released, because it is needed
      // further down for the dialog.
      const CATUnicodeString usMessage = pError->GetNLSMessage();
      pError->Release();
      bool bAsInformation = false;
      KDNILinkToKdn_var spILinkToKdnOnParent(spIPsnNode);
      if (!!spILinkToKdnOnParent) {
        CATBoolean bExists = FALSE;
        KDNIPdmNode_var spIPdmNodeOnFile;
        hr = spILinkToKdnOnParent->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnFile, FALSE);
        KDNErrorUtil::ForgetError(hr);
        if (SUCCEEDED(hr) && bExists && !!spIPdmNodeOnFile) {
          CATBoolean bIsEditAllowed = TRUE;
          CATBoolean bEntryExists = FALSE;
          hr = spIPdmNodeOnFile->GetKdnInfoAttr("KdnIsEditAllowed", &bIsEditAllowed, FALSE, &bEntryExists);
          KDNErrorUtil::ForgetError(hr);
          // All three must hold: the entry was read, it exists, and it says no. The default TRUE
          // set above does not count as an answer on its own.
          bAsInformation = SUCCEEDED(hr) && bEntryExists && !bIsEditAllowed;
        }
      }
      if (bAsInformation)
        KDN_CHECK_HR(KDNGlobVarsUtil::AddInformationToInfoListDialog(usMessage),
                     "KDNGlobVarsUtil::AddInformationToInfoListDialog");
      else
        KDN_CHECK_HR(KDNGlobVarsUtil::AddErrorToInfoListDialog(usMessage), "KDNGlobVarsUtil::AddErrorToInfoListDialog");
    }
  }

  for (int i = 1; i <= DirectChildren.Size(); i++) {
    KDNIPsnNode_var spPsnNodeOnChild(DirectChildren[i]);
    KDN_CHECK_VAR(spPsnNodeOnChild);
    CATUnicodeString usPsnNodeType;
    const HRESULT hr = spPsnNodeOnChild->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL);
    // An unreadable type does not end the walk; the child is then treated as something other than
    // a part and its children are asked for.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      usPsnNodeType = "";
    }
    // A part is not descended into, which saves a call per part. It is still returned, because the
    // append below takes all direct children.
    if (usPsnNodeType == usCATPART) continue;
    KDN_CHECK_HR(RecursiveGetAllChildren(spPsnNodeOnChild, pAllChildNodes, bConsiderNodeBehavior, bStopAtArchiveRoot,
                                         WantedBomType, bRemoveInvalidNodeTypes, bCheckInstanceNames,
                                         bConsiderIgnoreAtUpdate),
                 "RecursiveGetAllChildren");
  }
  pAllChildNodes->Append(DirectChildren);
  KDN_RETURN_OK;
}

// Reduces the direct children to one per file name, in their original order. When pFileNames is
// given, it runs parallel to the node list: entry i is the file name of node i. Both lists are
// cleared first.
HRESULT KDNEPsnNodeOnASMPRODUCT::GetDirectReferenceChildNodes(CATListValCATBaseUnknown_var* pDirectReferenceChildNodes,
                                                              const KDNBomType& WantedBomType,
                                                              CATListValCATUnicodeString* pFileNames,
                                                              CATBoolean bMarkAuxFile,
                                                              KDNContextProcess iContextProcess,
                                                              CATBoolean bSkipChildrenWithoutReference) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetDirectReferenceChildNodes");
  KDN_CHECK_ASSERT(pDirectReferenceChildNodes != NULL);
  pDirectReferenceChildNodes->RemoveAll();
  if (pFileNames) pFileNames->RemoveAll();
  CATListValCATBaseUnknown_var Children;
  // Node behaviour and the archive-root stop apply, but embedded components and broken links are
  // not filtered out and the ignore-at-update flags are not considered, unlike in a
  // GetDirectChildren call that sets those arguments.
  KDN_CHECK_HR(GetDirectChildren(&Children, TRUE, TRUE, WantedBomType, FALSE, FALSE, bMarkAuxFile, iContextProcess),
               "GetDirectChildren");
  // The file names met so far (the first child of each file is taken).
  std::unordered_set<CATUnicodeString> FileNamesSeen;
  for (int i = 1; i <= Children.Size(); i++) {
    CATIProduct_var spIProductOnCurrentChildNode(Children[i]);
    KDN_CHECK_VAR(spIProductOnCurrentChildNode);
    // Tested before the file name is recorded, so a child without a reference product does not use
    // up a name that a later child with a reference could bring.
    if (bSkipChildrenWithoutReference && !spIProductOnCurrentChildNode->GetReferenceProduct()) continue;
    KDNIPsnNode_var spPsnNodeOnCurrentChild(Children[i]);
    KDN_CHECK_VAR(spPsnNodeOnCurrentChild);
    CATUnicodeString usPsnNodeType, usFileName;
    KDN_CHECK_HR(spPsnNodeOnCurrentChild->GetPsnNodeType(&usPsnNodeType, &usFileName, NULL, NULL), "GetPsnNodeType");
    // insert returns false in second when the name was already there. Files a, b, a give two
    // nodes: the first child of a and the child of b.
    if (!FileNamesSeen.insert(usFileName).second) continue;
    pDirectReferenceChildNodes->Append(Children[i]);
    if (pFileNames) pFileNames->Append(usFileName);
  }
  if (pFileNames) KDN_CHECK_ASSERT(pFileNames->Size() == pDirectReferenceChildNodes->Size());
  KDN_RETURN_OK;
}

// Sets up one file name table for the whole walk and clears the results; the recursion shares them
// and only appends. The table starts empty and the start node's own file is not entered into it.
HRESULT KDNEPsnNodeOnASMPRODUCT::GetAllReferenceChildNodes(CATListValCATBaseUnknown_var* pAllReferenceChildNodes,
                                                           const KDNBomType& WantedBomType,
                                                           CATListValCATUnicodeString* pFileNames,
                                                           KDNContextProcess iContextProcess,
                                                           CATBoolean bSkipChildrenWithoutReference) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetAllReferenceChildNodes");
  KDN_CHECK_ASSERT(pAllReferenceChildNodes != NULL);
  pAllReferenceChildNodes->RemoveAll();
  if (pFileNames) pFileNames->RemoveAll();
  KDNIPsnNode_var spIPsnNodeOnThis(this);
  KDN_CHECK_VAR(spIPsnNodeOnThis);
  CATHashTabKDNHashTableStringValue FileNamesHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  PCL::StringTableOwner FileNamesOwner(&FileNamesHt);
  KDN_CHECK_HR(RecursiveGetAllReferenceChildNodes(spIPsnNodeOnThis, pAllReferenceChildNodes, &FileNamesHt,
                                                  WantedBomType, pFileNames, iContextProcess,
                                                  bSkipChildrenWithoutReference),
               "RecursiveGetAllReferenceChildNodes");
  KDN_RETURN_OK;
}

// Lists each node before its descendants, and each file once in the whole structure. Example: the
// root holds X (file a) and Y (file b), and X holds Z (also file b). The walk takes X, then Z, and
// then drops Y because b is already known. The node returned for a file is thus the first one met
// in depth, not the one nearest to the root.
HRESULT KDNEPsnNodeOnASMPRODUCT::RecursiveGetAllReferenceChildNodes(
    const KDNIPsnNode_var& spIPsnNode, CATListValCATBaseUnknown_var* pAllReferenceChildNodes,
    CATHashTabKDNHashTableStringValue* pFileNameHt, const KDNBomType& WantedBomType,
    CATListValCATUnicodeString* pFileNames, KDNContextProcess iContextProcess,
    CATBoolean bSkipChildrenWithoutReference) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::RecursiveGetAllReferenceChildNodes");
  KDN_CHECK_ASSERT(pAllReferenceChildNodes != NULL);
  KDN_CHECK_ASSERT(pFileNameHt != NULL);
  KDN_CHECK_VAR(spIPsnNode);
  CATListValCATBaseUnknown_var Children;
  CATListValCATUnicodeString FileNames;
  // The names are always requested into a local list, even when the caller passed no pFileNames,
  // because they are the keys for the table below.
  KDN_CHECK_HR(spIPsnNode->GetDirectReferenceChildNodes(&Children, WantedBomType, &FileNames, TRUE, iContextProcess,
                                                        bSkipChildrenWithoutReference),
               "spIPsnNode->GetDirectReferenceChildNodes");
  for (int i = 1; i <= Children.Size(); i++) {
    KDNIPsnNode_var spPsnNodeOnChild(Children[i]);
    KDN_CHECK_VAR(spPsnNodeOnChild);
    bool bInserted = false;
    KDN_CHECK_HR(PCL::AddKey(FileNames[i], pFileNameHt, &bInserted), "KDNHashTableUtil::Insert");
    // The names are already distinct within this parent; this catches files met elsewhere in the
    // tree. Skipping the recursion as well means the sub-structure of a file is walked once
    // however often it is used, and a file that contains itself further down does not lead to
    // endless recursion.
    if (!bInserted) continue;
    pAllReferenceChildNodes->Append(CATBaseUnknown_var(spPsnNodeOnChild));
    if (pFileNames) pFileNames->Append(FileNames[i]);
    KDN_CHECK_HR(RecursiveGetAllReferenceChildNodes(spPsnNodeOnChild, pAllReferenceChildNodes, pFileNameHt,
                                                    WantedBomType, pFileNames, iContextProcess,
                                                    bSkipChildrenWithoutReference),
                 "RecursiveGetAllReferenceChildNodes");
  }
  KDN_RETURN_OK;
}

// Lists the structure top down, each child directly followed by its own sub-tree, with its depth
// at the same position in pIndentation. Started with iLevel 0 for a node holding A and B, where A
// holds A1, it gives A, A1, B with 1, 2, 1. The lists are not cleared, because the recursion
// appends to the same ones; the first caller has to pass them empty if it wants only this
// structure.
HRESULT KDNEPsnNodeOnASMPRODUCT::GetStructure(int iLevel, CATListValCATBaseUnknown_var* pOrderedChildren,
                                              CATRawCollint* pIndentation, const KDNBomType& WantedBomType) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetStructure");
  KDN_CHECK_ASSERT(pOrderedChildren != NULL);
  KDN_CHECK_ASSERT(pIndentation != NULL);
  CATListValCATBaseUnknown_var Children;
  KDN_CHECK_HR(GetDirectChildren(&Children, TRUE, TRUE, WantedBomType, FALSE, FALSE, TRUE,
                                 KDN_CONTEXT_PROCESS_DEFAULT),
               "GetDirectChildren");
  for (int i = 1; i <= Children.Size(); i++) {
    // Node and depth are appended together, before the recursion, so that the two lists stay
    // parallel and a parent comes before its children.
    pOrderedChildren->Append(Children[i]);
    pIndentation->Append(iLevel + 1);
    KDNIPsnNode_var spPsnNodeOnChild(Children[i]);
    KDN_CHECK_VAR(spPsnNodeOnChild);
    KDN_CHECK_HR(spPsnNodeOnChild->GetStructure(iLevel + 1, pOrderedChildren, pIndentation, WantedBomType),
                 "spPsnNodeOnChild->GetStructure");
  }
  KDN_RETURN_OK;
}
