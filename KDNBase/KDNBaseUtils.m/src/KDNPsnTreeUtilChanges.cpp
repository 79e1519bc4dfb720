// Services on the CATIA product structure: the CATIA properties of a product
// node that differ from what the PDM server holds for it (reference
// properties, the instance properties of its children), gathered into the
// records an update sends.

#include <string>
#include <unordered_map>

#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNBomType.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNINodeAttributes.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNPsnTreeUtilLocal.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "CATListValKDNChangedCatiaPropertiesInfo.h"

namespace kdn_psntree_changes {

// One value of a relation split into its instances' pieces, read at the
// first instance that asks for it.
struct SplitValue {
  // A flag of its own is needed because an empty list is a valid result. Without it, a value with
  // no pieces would be read from PDM again for each instance.
  bool bRead = false;
  CATListValCATUnicodeString Pieces;
};

// What one relation standing for several instances tells every one of its
// instances, read once: the positions of its instance names and its split
// values. Kept for one walk over a parent's children, so that q instances of
// one relation cost O(q), not O(q^2).
struct MultiQtyRelationData {
  // The handle keeps the relation alive as long as the cache entry. The cache is keyed by the
  // object's address, and a released relation could otherwise give its address to another one,
  // which would then find the wrong names and values.
  KDNIPdmRelNode_var spRelation;
  bool bIsMultiQuantity = false;
  // Maps an instance name to its position in the relation's name list. The positions match those
  // of the pieces in the split values.
  std::unordered_map<std::u16string, int> NameIndex;  // 1-based
  SplitValue Descriptions, States;
};

struct MultiQtyCache {
  // Pointers to the entries stay valid when more are added, since an unordered_map does not move
  // its elements. GetRelationData relies on this when it hands out the address of an entry.
  std::unordered_map<const void*, MultiQtyRelationData> Relations;
};

// Looks the relation up and fills its entry on first use. The split values stay unread at this
// point; PdmInstanceValue fetches them when a comparison first needs them. *ppData belongs to the
// cache and must not outlive it.
HRESULT GetRelationData(const KDNIPdmRelNode_var& spIPdmRelNode, MultiQtyCache& Cache, MultiQtyRelationData** ppData) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetChangedInstanceProperties");
  // The implementation pointer serves as identity, so that two handles on the same relation meet
  // in one entry.
  const void* pKey = static_cast<const void*>(spIPdmRelNode->GetImpl());
  auto it = Cache.Relations.find(pKey);
  if (it == Cache.Relations.end()) {
    unsigned char bIsMultiQuantity = FALSE;
    CATListValCATUnicodeString InstanceNames;
    HRESULT hr = KDNInfoUtil::IsMultiQuantityRelation(spIPdmRelNode, &bIsMultiQuantity, &InstanceNames, NULL, NULL, NULL);
    KDN_CHECK_HR(hr, "KDNInfoUtil::IsMultiQuantityRelation");
    MultiQtyRelationData Data;
    Data.spRelation = spIPdmRelNode;
    Data.bIsMultiQuantity = bIsMultiQuantity ? true : false;
    // emplace keeps the first entry for a name. With the names "A", "B", "A" the index holds A=1
    // and B=2, and the third position can't be reached by name.
    for (int i = 1; i <= InstanceNames.Size(); i++) Data.NameIndex.emplace(InstanceNames[i].GetUnits(), i);
    // The entry goes in after the names were read and indexed. A failed read therefore leaves no
    // half-filled entry, and the next call for that relation tries again.
    it = Cache.Relations.emplace(pKey, std::move(Data)).first;
  }
  *ppData = &it->second;
  KDN_RETURN_OK;
}

// The piece at the 1-based index; "" when the value has fewer pieces.
CATUnicodeString PieceAt(const CATListValCATUnicodeString& Pieces, int iIndex) {
  // CATIA lists count from 1. An index of 0 or one past the end gives the empty string instead of
  // reading outside the list.
  return iIndex >= 1 && iIndex <= Pieces.Size() ? Pieces[iIndex] : CATUnicodeString();
}

// The PDM value of one instance: the relation's value, or, for a relation
// standing for several instances, the piece at the instance's 1-based index
// (the value read and split once per relation). pszGetter names the read in
// a failure.
HRESULT PdmInstanceValue(HRESULT (*PdmGetter)(const KDNIPdmNode_var&, CATUnicodeString*), const char* pszGetter,
                         const KDNIPdmNode_var& spIPdmNode, bool bMultiQuantity, int InstanceIndex, SplitValue& Split,
                         CATUnicodeString* pusPdmValue) {
  // A relation for one instance holds the plain value, which is returned unsplit and without using
  // the cache.
  if (!bMultiQuantity) {
    KDN_CHECK_HR(PdmGetter(spIPdmNode, pusPdmValue), pszGetter);
    KDN_RETURN_OK;
  }
  if (!Split.bRead) {
    CATUnicodeString usAll;
    KDN_CHECK_HR(PdmGetter(spIPdmNode, &usAll), pszGetter);
    // "{a}{b}{c}" loses its first and its last character and is split at
    // every "}{"; a value shorter than two characters has no pieces.
    const std::u16string& units = usAll.GetUnits();
    if (units.size() >= 2) {
      // For "{a}{b}{c}" the inner text is "a}{b}{c", which splits into a, b and c, so the instance
      // with index 2 gets "b". Removing the outer braces first is what keeps them out of the first
      // and the last piece.
      const CATUnicodeString usInner(std::u16string_view(units).substr(1, units.size() - 2));
      KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usInner, "}{", &Split.Pieces), "KDNStringUtil::ConvertStringToList");
    }
    // Set after a successful read, also when the value was too short to split. A failed read
    // returns earlier and leaves the flag down.
    Split.bRead = true;
  }
  *pusPdmValue = PieceAt(Split.Pieces, InstanceIndex);
  KDN_RETURN_OK;
}

// 1 for "1", "true", "TRUE"; 0 for "0", "false", "FALSE"; -1 for anything else.
int BooleanOf(const CATUnicodeString& usText) {
  // The spellings are compared exactly, so "True" is not recognised.
  if (usText == "1" || usText == "true" || usText == "TRUE") return 1;
  if (usText == "0" || usText == "false" || usText == "FALSE") return 0;
  // The caller compares the result with 0 or 1, so -1 matches neither state: an empty or
  // unreadable PDM value always counts as a difference.
  return -1;
}

// The comparison for one instance, shared by the single query and the walk over a parent's
// children, which differ in how long their cache lives. A node without a PDM relation is no error:
// the call succeeds with a record that holds no changes. Up to two properties are compared, the
// instance description and the activate-in-BOM state, and the CATIA value is recorded where it
// differs.
HRESULT ChangedInstanceProperties(const CATIProduct_var& spIProductOnPsnNode,
                                  KDNChangedCatiaPropertiesInfo* pChangedCatPropsOfProdStrucNode,
                                  unsigned char bIncludeCadToPdmProperties, unsigned char bInstActivateBomPropertySet,
                                  const CATIProduct_var* pspIProductOnParent, MultiQtyCache& Cache) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetChangedInstanceProperties");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(pChangedCatPropsOfProdStrucNode != NULL);

  KDNIPdmNode_var spIPdmNodeOnProdStrucNode;
  HRESULT hr = KDNPsnTreeUtil::GetPdmProdStrucNode(spIProductOnPsnNode, &spIPdmNodeOnProdStrucNode);
  if (FAILED(hr) || !spIPdmNodeOnProdStrucNode) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no PDM product-structure node for '", KDNTraceUtil::GetNodeString(spIProductOnPsnNode), "'");
    KDN_RETURN_OK;
  }
  const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNodeOnProdStrucNode);
  if (!spIPdmRelNode) {
    KDN_TRACE("the PDM product-structure node is no relation");
    KDN_RETURN_OK;
  }
  // The node is stored before anything is compared, so a record can name its PDM node and still
  // hold no change. Callers have to ask ChangedPropertiesExist and not look at the node.
  hr = pChangedCatPropsOfProdStrucNode->SetPdmProdStrucNode(spIPdmNodeOnProdStrucNode);
  KDN_CHECK_HR(hr, "pChangedCatPropsOfProdStrucNode->SetPdmProdStrucNode");
  const CATIPrdProperties_var spPrdPropertiesOnPsnNode(spIProductOnPsnNode);
  KDN_CHECK_VAR(spPrdPropertiesOnPsnNode);

  MultiQtyRelationData* pData = NULL;
  hr = GetRelationData(spIPdmRelNode, Cache, &pData);
  KDN_CHECK_HR(hr, "KDNInfoUtil::IsMultiQuantityRelation");
  const bool bMultiQuantity = pData->bIsMultiQuantity;
  // The entry that tells whether descriptions are mapped depends on how instances are stored: a
  // relation standing for several of them uses the entry for the list of descriptions, unless each
  // instance has a relation of its own.
  CATUnicodeString usDescrEntry = KDNPdmSessionUtil::GetInstDescrNameKdnInfoAttr();
  if (bMultiQuantity && !KDNPdmSessionUtil::UseSeparateRelationsForInstances(CATUnicodeString()))
    usDescrEntry = KDNPdmSessionUtil::GetInstDescrNamesKdnInfoAttr();
  unsigned char bDescrDefined = FALSE;
  hr = KDNInfoUtil::KdnInfoAttributeIsDefined(spIPdmNodeOnProdStrucNode, usDescrEntry, &bDescrDefined, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::KdnInfoAttributeIsDefined");
  // The activate-in-BOM state is compared only when CAD-to-PDM properties are wanted and a
  // property for it is configured. The description depends on neither; it needs just its mapping
  // entry.
  const bool bCompareActivateBom = bIncludeCadToPdmProperties && bInstActivateBomPropertySet;
  // Leaving here when there is nothing to compare also spares such nodes the name lookup below,
  // which fails the call for a name the relation does not know.
  if (!bDescrDefined && !bCompareActivateBom) KDN_RETURN_OK;

  // 0 stands for "not found", which works because valid positions start at 1.
  int InstanceIndex = 0;
  if (bMultiQuantity) {
    const KDNIPsnNode_var spPsnNode(spIProductOnPsnNode);
    KDN_CHECK_VAR(spPsnNode);
    CATUnicodeString usInstanceName, usPlainName;
    CATBoolean bQualified = FALSE;
    CATIProduct_var spParent = pspIProductOnParent ? *pspIProductOnParent : CATIProduct_var();
    hr = spPsnNode->GetInstanceName(&usInstanceName, &usPlainName, &bQualified, pspIProductOnParent ? &spParent : NULL);
    KDN_CHECK_HR(hr, "spPsnNode->GetInstanceName");
    auto it = pData->NameIndex.find(usInstanceName.GetUnits());
    // The name as CATIA gives it is tried first, and the plain name only when the first was
    // qualified and not found. With the relation's names "A.1" and "A.2", the instance "A.2" gets
    // index 2.
    if (it == pData->NameIndex.end() && bQualified) it = pData->NameIndex.find(usPlainName.GetUnits());
    if (it != pData->NameIndex.end()) InstanceIndex = it->second;
    if (InstanceIndex == 0)
      KDN_TRACE("instance '", usInstanceName, "' is not among the names of its PDM relation");
    // An instance unknown to its relation fails the call. Going on with index 0 would make PieceAt
    // return "" and report a change against a value that belongs to no instance.
    KDN_CHECK_ASSERT(InstanceIndex != 0);
  }

  if (bDescrDefined) {
    CATUnicodeString usCatiaValue;
    // A description CATIA can't deliver is traced and skipped. It must not be taken for an empty
    // one, which would be recorded as a change and sent to PDM.
    if (FAILED(spPrdPropertiesOnPsnNode->GetDescriptionInst(usCatiaValue))) {
      KDN_TRACE("could not retrieve the instance description of '", KDNTraceUtil::GetNodeString(spIProductOnPsnNode),
                "'");
    } else {
      CATUnicodeString usPdmValue;
      hr = PdmInstanceValue(&KDNInfoUtil::GetCatiaInstanceDescriptionFromPdm,
                            "KDNInfoUtil::GetCatiaInstanceDescriptionFromPdm", spIPdmNodeOnProdStrucNode,
                            bMultiQuantity, InstanceIndex, pData->Descriptions, &usPdmValue);
      if (FAILED(hr)) return hr;
      // With the PDM value "{left}{right}" and index 2, a CATIA description "right" is equal and
      // "middle" is recorded.
      if (usCatiaValue != usPdmValue) {
        KDN_TRACE("instance description changed: CATIA '", usCatiaValue, "', PDM '", usPdmValue, "'");
        // The entry for a single description is used even when the PDM side keeps a list, because
        // the record speaks for this one instance.
        hr = pChangedCatPropsOfProdStrucNode->AppendChangedCatiaProperty(KDNPdmSessionUtil::GetInstDescrNameKdnInfoAttr(),
                                                                        usCatiaValue);
        KDN_CHECK_HR(hr, "pChangedCatPropsOfProdStrucNode->AppendChangedCatiaProperty");
      }
    }
  }

  if (bCompareActivateBom) {
    CATBoolean bActivated = TRUE;
    if (FAILED(spPrdPropertiesOnPsnNode->GetActivateBOM(bActivated))) {
      KDN_TRACE("could not retrieve the activate-in-BOM state of '", KDNTraceUtil::GetNodeString(spIProductOnPsnNode),
                "'");
    } else {
      CATUnicodeString usPdmValue;
      hr = PdmInstanceValue(&KDNInfoUtil::GetActivateInBomFromPdm, "KDNInfoUtil::GetActivateInBomFromPdm",
                            spIPdmNodeOnProdStrucNode, bMultiQuantity, InstanceIndex, pData->States, &usPdmValue);
      if (FAILED(hr)) return hr;
      const int iCatia = bActivated ? 1 : 0;
      // Both sides are compared as numbers, so a PDM value "1" or "TRUE" equals an activated
      // instance. With "0" in PDM and the instance activated, 0 != 1 and "true" is recorded.
      if (BooleanOf(usPdmValue) != iCatia) {
        KDN_TRACE("activate-in-BOM changed: CATIA '", iCatia ? "1" : "0", "', PDM '", usPdmValue, "'");
        hr = pChangedCatPropsOfProdStrucNode->AppendChangedCatiaProperty(KDNPdmSessionUtil::GetInstActivateNameKdnInfoAttr(),
                                                                        iCatia ? "true" : "false");
        KDN_CHECK_HR(hr, "pChangedCatPropsOfProdStrucNode->AppendChangedCatiaProperty");
      }
    }
  }
  KDN_RETURN_OK;
}

}  // namespace kdn_psntree_changes

using namespace kdn_psntree_changes;

// Turns the separate results for one node into list entries: at most one merged record for the
// node itself, followed by the records of its children. Nothing is appended until the whole
// collection has succeeded, so a failure leaves the caller's list as it was.
HRESULT KDNPsnTreeUtil::CollectChangedCatiaProperties(const CATIProduct_var& spIProduct,
                                                      unsigned char bPsnNodeIsModified,
                                                      CATListValKDNChangedCatiaPropertiesInfo* pChangedCatiaPropertiesList,
                                                      unsigned char* pbPdmToCadPropertyChanged,
                                                      unsigned char bResetCadPartNumberIfChanged,
                                                      unsigned char bIncludeCadToPdmProperties,
                                                      CATHashTabKDNHashTableNvSetValue* pNvSetHashTable) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::CollectChangedCatiaProperties");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pChangedCatiaPropertiesList != NULL);
  KDN_TRACE("collecting for '", KDNTraceUtil::GetNodeString(spIProduct), "', modified '",
            KDNTraceUtil::GetBooleanString(bPsnNodeIsModified), "', CAD-to-PDM '",
            KDNTraceUtil::GetBooleanString(bIncludeCadToPdmProperties), "'");
  KDNChangedCatiaPropertiesInfo Reference, BoundingBox, UserDefined;
  CATListValKDNChangedCatiaPropertiesInfo Children;
  HRESULT hr = KDNPsnTreeUtil::GetChangedCatiaProperties(spIProduct, bPsnNodeIsModified, &Reference, &Children,
                                                         &BoundingBox, &UserDefined, pbPdmToCadPropertyChanged,
                                                         bResetCadPartNumberIfChanged, bIncludeCadToPdmProperties,
                                                         pNvSetHashTable);
  KDN_CHECK_HR(hr, "GetChangedCatiaProperties");
  KDNChangedCatiaPropertiesInfo ChangedCatiaAttrsInfoOfProdStrucNode;
  bool bFirst = true;
  for (const KDNChangedCatiaPropertiesInfo* pPart : {&Reference, &BoundingBox, &UserDefined}) {
    if (!pPart->ChangedPropertiesExist()) continue;
    // The first part with changes is taken over whole, and the later ones add their properties to
    // it. The flag is needed because any of the three can be the first: with no reference change,
    // the bounding box record becomes the base.
    if (bFirst) {
      ChangedCatiaAttrsInfoOfProdStrucNode = *pPart;
      bFirst = false;
      continue;
    }
    hr = ChangedCatiaAttrsInfoOfProdStrucNode.AppendChangedCatiaProperties(*pPart);
    KDN_CHECK_HR(hr, "ChangedCatiaAttrsInfoOfProdStrucNode.AppendChangedCatiaProperties");
  }
  // An empty record is not sent to the list, so a node without changes of its own contributes just
  // its children's records.
  if (ChangedCatiaAttrsInfoOfProdStrucNode.ChangedPropertiesExist())
    pChangedCatiaPropertiesList->Append(ChangedCatiaAttrsInfoOfProdStrucNode);
  pChangedCatiaPropertiesList->Append(Children);
  KDN_RETURN_OK;
}

// Gathers four kinds of changes for a node, and they differ in how strict they are. Failures in
// the children's instance properties and in the user-defined properties end the call. Failures in
// the reference and bounding box properties are traced and forgotten, so the rest is still
// delivered. A null bounding box or user-defined record switches that kind off.
HRESULT KDNPsnTreeUtil::GetChangedCatiaProperties(const CATIProduct_var& spIProduct, unsigned char bPsnNodeIsModified,
                                                  KDNChangedCatiaPropertiesInfo* pChangedRefCatPropsOfProdStrucNode,
                                                  CATListValKDNChangedCatiaPropertiesInfo* pChangedInstCatPropsOfChildProdStrucNodes,
                                                  KDNChangedCatiaPropertiesInfo* pChangedBoundingBoxProps,
                                                  KDNChangedCatiaPropertiesInfo* pChangedUserDefProps,
                                                  unsigned char* pbPdmToCadPropertyChanged,
                                                  unsigned char bResetCadPartNumberIfChanged,
                                                  unsigned char bIncludeCadToPdmProperties,
                                                  const CATHashTabKDNHashTableNvSetValue* pNvSetHashTable) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetChangedCatiaProperties");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pChangedRefCatPropsOfProdStrucNode != NULL);
  KDN_CHECK_ASSERT(pChangedInstCatPropsOfChildProdStrucNodes != NULL);
  HRESULT hr = GetChangedInstancePropertiesOfChildNodes(spIProduct, pChangedInstCatPropsOfChildProdStrucNodes,
                                                        bIncludeCadToPdmProperties, pNvSetHashTable);
  KDN_CHECK_HR(hr, "GetChangedInstancePropertiesOfChildNodes");
  // FALSE keeps a reference that is not loaded from being loaded. Such a node yields no reference
  // changes, and the call still succeeds.
  hr = GetChangedReferenceProperties(spIProduct, pChangedRefCatPropsOfProdStrucNode, FALSE, pbPdmToCadPropertyChanged,
                                     bResetCadPartNumberIfChanged, bIncludeCadToPdmProperties);
  KDN_CHECK_HR_TRACE(hr, "GetChangedReferenceProperties");
  KDNErrorUtil::ForgetError(hr);

  if (bIncludeCadToPdmProperties && pChangedBoundingBoxProps) {
    unsigned char bBoxEnabled = FALSE;
    hr = KDNSchemaUtil::IsBoundingBoxEnabled(&bBoxEnabled);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNSchemaUtil::IsBoundingBoxEnabled");
      KDNErrorUtil::ForgetError(hr);
      // When the setting can't be read, bounding boxes count as switched off.
      bBoxEnabled = FALSE;
    }
    // Bounding boxes are compared for modified nodes only; an unmodified node skips the type tests
    // below as well.
    if (bBoxEnabled && bPsnNodeIsModified) {
      CATUnicodeString usDocType;
      hr = GetDocumentTypeFromPsnNode(spIProduct, &usDocType, TRUE, FALSE);
      // The error is dropped because the type itself is tested next: an empty type takes neither
      // branch, and the node gets no bounding box comparison.
      KDNErrorUtil::ForgetError(hr);
      unsigned char bShapeLike = FALSE;
      if (usDocType == "CATPart") {
        bShapeLike = TRUE;
      } else if (usDocType.GetLengthInChar() > 0) {
        // The shape kinds in this order; the first that answers yes decides.
        struct ShapeTest {
          HRESULT (*Test)(const CATIProduct_var&, unsigned char*);
          const char* pszName;
        };
        static const ShapeTest ShapeTests[] = {
            {&IsV4ModelNode, "KDNPsnTreeUtil::IsV4ModelNode"},
            {&IsCgrNode, "KDNPsnTreeUtil::IsCgrNode"},
            {&IsGenericShape1Node, "KDNPsnTreeUtil::IsGenericShape1Node"},
            {&IsGenericShape2Node, "KDNPsnTreeUtil::IsGenericShape2Node"},
            {&IsGenericShape3Node, "KDNPsnTreeUtil::IsGenericShape3Node"},
            {&IsGenericShape4Node, "KDNPsnTreeUtil::IsGenericShape4Node"},
            {&IsGenericShape5Node, "KDNPsnTreeUtil::IsGenericShape5Node"},
        };
        for (const ShapeTest& t : ShapeTests) {
          hr = t.Test(spIProduct, &bShapeLike);
          KDN_CHECK_HR(hr, t.pszName);
          // Stopping at the first yes matters, since the next test would write bShapeLike again
          // and could turn it back to FALSE.
          if (bShapeLike) break;
        }
        if (!bShapeLike) {
          // Last chance for a node of none of the shape kinds: an archive root is treated like a
          // shape as well.
          const KDNIPsnNode_var spIPsnNode(spIProduct);
          KDN_CHECK_VAR(spIPsnNode);
          CATBoolean bArchiveRoot = FALSE;
          hr = spIPsnNode->IsRvqArchiveRoot(&bArchiveRoot, NULL);
          KDN_CHECK_HR(hr, "IsRvqArchiveRoot");
          bShapeLike = bArchiveRoot ? TRUE : FALSE;
        }
      }
      if (bShapeLike) {
        hr = GetChangedBoundingBoxProperties(spIProduct, pChangedBoundingBoxProps, TRUE);
        KDN_CHECK_HR_TRACE(hr, "GetChangedBoundingBoxProperties");
        KDNErrorUtil::ForgetError(hr);
      }
    }
  }
  if (pChangedUserDefProps) {
    hr = GetChangedUserDefinedProperties(spIProduct, pChangedUserDefProps, pbPdmToCadPropertyChanged,
                                         bIncludeCadToPdmProperties);
    KDN_CHECK_HR(hr, "GetChangedUserDefinedProperties");
  }
  KDN_RETURN_OK;
}

// The variant for a single node without its children. It fixes the options: CAD-to-PDM properties
// are included and the activate-in-BOM state is left out.
HRESULT KDNPsnTreeUtil::GetChangedCatiaProperties(const CATIProduct_var& spIProductOnPsnNode,
                                                  KDNChangedCatiaPropertiesInfo* pChangedInstCatPropsOfProdStrucNode,
                                                  KDNChangedCatiaPropertiesInfo* pChangedRefCatPropsOfProdStrucNode,
                                                  KDNChangedCatiaPropertiesInfo* pChangedUserDefProps) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetChangedCatiaProperties");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(pChangedRefCatPropsOfProdStrucNode != NULL);
  KDN_CHECK_ASSERT(pChangedInstCatPropsOfProdStrucNode != NULL);
  HRESULT hr = GetChangedInstanceProperties(spIProductOnPsnNode, pChangedInstCatPropsOfProdStrucNode, TRUE, FALSE,
                                            NULL, NULL);
  KDN_CHECK_HR(hr, "GetChangedInstanceProperties");
  // The TRUE before the last argument is bResetCadPartNumberIfChanged. This call can therefore
  // write to CATIA: a part number that differs from PDM is set back to the PDM value.
  hr = GetChangedReferenceProperties(spIProductOnPsnNode, pChangedRefCatPropsOfProdStrucNode, FALSE, NULL, TRUE, TRUE);
  KDN_CHECK_HR_TRACE(hr, "GetChangedReferenceProperties");
  KDNErrorUtil::ForgetError(hr);
  if (pChangedUserDefProps) {
    hr = GetChangedUserDefinedProperties(spIProductOnPsnNode, pChangedUserDefProps, NULL, TRUE);
    KDN_CHECK_HR(hr, "GetChangedUserDefinedProperties");
  }
  KDN_RETURN_OK;
}

// Walks over the direct children and appends one record for each child that has a changed instance
// property. One cache serves the whole walk, so the names and split values of a relation with many
// instances are read from PDM once. Records appended before a failure stay in the caller's list.
HRESULT KDNPsnTreeUtil::GetChangedInstancePropertiesOfChildNodes(
    const CATIProduct_var& spIProductOnPsnNode, CATListValKDNChangedCatiaPropertiesInfo* pChangedCatPropsOfChildProdStrucNodes,
    unsigned char bIncludeCadToPdmProperties, const CATHashTabKDNHashTableNvSetValue* pNvSetHashTable) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetChangedInstancePropertiesOfChildNodes");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(pChangedCatPropsOfChildProdStrucNodes != NULL);
  const KDNIPsnNode_var spIPsnNodeOnPsnNode(spIProductOnPsnNode);
  KDN_CHECK_VAR(spIPsnNodeOnPsnNode);
  // Read once before the loop, as the setting does not depend on the child.
  const unsigned char bInstActivateBomPropertySet =
      KDNPdmSessionUtil::GetInstActivateBomProperty().GetLengthInChar() > 0 ? TRUE : FALSE;
  CATListValCATBaseUnknown_var Children;
  HRESULT hr = spIPsnNodeOnPsnNode->GetDirectChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                                      KDN_CONTEXT_PROCESS_DEFAULT);
  KDN_CHECK_HR(hr, "spIPsnNodeOnPsnNode->GetDirectChildren");
  MultiQtyCache Cache;
  for (int i = 1; i <= Children.Size(); i++) {
    const CATIProduct_var spIProductOnChildNode(Children[i]);
    // A child that is no product fails the whole walk; it is not skipped.
    KDN_CHECK_VAR(spIProductOnChildNode);
    KDNChangedCatiaPropertiesInfo Record;
    hr = ChangedInstanceProperties(spIProductOnChildNode, &Record, bIncludeCadToPdmProperties,
                                   bInstActivateBomPropertySet, &spIProductOnPsnNode, Cache);
    KDN_CHECK_HR(hr, "GetChangedInstanceProperties");
    // This test has to stand before the instance name is added. The name is appended as a property
    // too, so afterwards each record would look changed.
    if (!Record.ChangedPropertiesExist()) continue;
    const KDNIPsnNode_var spPsnNodeOnChild(spIProductOnChildNode);
    KDN_CHECK_VAR(spPsnNodeOnChild);
    CATUnicodeString usInstanceName;
    // A copy is passed because GetInstanceName takes a pointer to a non-const handle, while the
    // parent is a const reference here.
    CATIProduct_var spParent = spIProductOnPsnNode;
    hr = spPsnNodeOnChild->GetInstanceName(&usInstanceName, NULL, NULL, &spParent);
    KDNErrorUtil::ForgetError(hr);
    // The name tells the receiver which instance is meant. Siblings under one multi-quantity
    // relation share their PDM node, so the node alone could not separate them.
    hr = Record.AppendChangedCatiaProperty(KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr(), usInstanceName);
    KDN_CHECK_HR(hr, "Record.AppendChangedCatiaProperty");
    pChangedCatPropsOfChildProdStrucNodes->Append(Record);
  }
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::GetChangedInstanceProperties(const CATIProduct_var& spIProductOnPsnNode,
                                                     KDNChangedCatiaPropertiesInfo* pChangedCatPropsOfProdStrucNode,
                                                     unsigned char bIncludeCadToPdmProperties,
                                                     unsigned char bInstActivateBomPropertySet,
                                                     const CATHashTabKDNHashTableNvSetValue* pNvSetHashTable,
                                                     const CATIProduct_var* pspIProductOnParent) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetChangedInstanceProperties");
  // The cache lives for this one call. Asking for many children of a parent this way reads the
  // names of a shared relation again each time; GetChangedInstancePropertiesOfChildNodes avoids
  // that.
  MultiQtyCache Cache;
  const HRESULT hr = ChangedInstanceProperties(spIProductOnPsnNode, pChangedCatPropsOfProdStrucNode,
                                               bIncludeCadToPdmProperties, bInstActivateBomPropertySet,
                                               pspIProductOnParent, Cache);
  if (FAILED(hr)) return hr;
  KDN_RETURN_OK;
}

// Finds the PDM object that stands for the node's reference, then compares the attributes of the
// reference with it. A node without a PDM counterpart, or whose reference is not available, is a
// success with no changes, so callers can't tell these cases from an unchanged node by the result
// code.
HRESULT KDNPsnTreeUtil::GetChangedReferenceProperties(const CATIProduct_var& spIProductOnPsnNode,
                                                      KDNChangedCatiaPropertiesInfo* pChangedCatPropsOfProdStrucNode,
                                                      unsigned char bLoadIfNotLoaded,
                                                      unsigned char* pbPdmToCadPropertyChanged,
                                                      unsigned char bResetCadPartNumberIfChanged,
                                                      unsigned char bIncludeCadToPdmProperties) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetChangedReferenceProperties");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(pChangedCatPropsOfProdStrucNode != NULL);
  const KDNILinkToKdn_var spILinkToKdnOnPsnNode(spIProductOnPsnNode);
  KDN_CHECK_VAR(spILinkToKdnOnPsnNode);
  const KDNIPsnNode_var spIPsnNode(spIProductOnPsnNode);
  KDN_CHECK_VAR(spIPsnNode);
  KDNBomType BomType = KDN_BOM_TYPE_NONBOM;
  HRESULT hr = spIPsnNode->GetPdmBomInfo(&BomType, TRUE, KDN_CONTEXT_PROCESS_DEFAULT);
  KDN_CHECK_HR(hr, "spIPsnNode->GetPdmBomInfo");
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnProdStrucNode;
  // A BOM node in a part structure is looked up in the product structure. Other nodes use the file
  // structure.
  if (KDNPdmSessionUtil::UseBomPartStructure() && BomType != KDN_BOM_TYPE_NONBOM) {
    hr = spILinkToKdnOnPsnNode->ProdStrucPdmNodeExists(&bExists, &spIPdmNodeOnProdStrucNode, NULL);
    KDN_CHECK_HR(hr, "spILinkToKdnOnPsnNode->ProdStrucPdmNodeExists");
  } else {
    hr = spILinkToKdnOnPsnNode->FileStrucPdmNodeExists(&bExists, &spIPdmNodeOnProdStrucNode, NULL);
    KDN_CHECK_HR(hr, "spILinkToKdnOnPsnNode->FileStrucPdmNodeExists");
    // Second source: a node missing from the file structure can still have a PDM node for its
    // CATIA file. bExists is written again here, and the test below covers whichever lookup ran
    // last.
    if (!bExists) {
      hr = spILinkToKdnOnPsnNode->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnProdStrucNode, FALSE);
      KDN_CHECK_HR(hr, "spILinkToKdnOnPsnNode->CatiaFilePdmNodeExists");
    }
  }
  if (!bExists || !spIPdmNodeOnProdStrucNode) {
    KDN_TRACE("no PDM product-structure node for '", KDNTraceUtil::GetNodeString(spIProductOnPsnNode), "'");
    KDN_RETURN_OK;
  }
  const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNodeOnProdStrucNode);
  // A relation describes the use of a child and not the child itself. Reference properties belong
  // to the object on its right side, which therefore replaces the relation for the rest of the
  // method.
  if (!!spIPdmRelNode) {
    KDNIPdmObjNode_var spRight;
    hr = spIPdmRelNode->GetRightObject(&spRight);
    KDN_CHECK_HR(hr, "spIPdmRelNode->GetRightObject");
    spIPdmNodeOnProdStrucNode = spRight;
    KDN_CHECK_VAR(spIPdmNodeOnProdStrucNode);
  }
  // Has to come after the step from the relation to its right object, so that the record names the
  // object whose attributes are compared.
  hr = pChangedCatPropsOfProdStrucNode->SetPdmProdStrucNode(spIPdmNodeOnProdStrucNode);
  KDN_CHECK_HR(hr, "pChangedCatPropsOfProdStrucNode->SetPdmProdStrucNode");
  CATIProduct_var spIProductOnReference;
  hr = GetReferencePsnNode(spIProductOnPsnNode, &spIProductOnReference, bLoadIfNotLoaded, FALSE, FALSE);
  if (FAILED(hr) || !spIProductOnReference) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("the reference of '", KDNTraceUtil::GetNodeString(spIProductOnPsnNode), "' is not available");
    KDN_RETURN_OK;
  }
  const CATIPrdProperties_var spPrdPropertiesOnRef(spIProductOnReference);
  KDN_CHECK_VAR(spPrdPropertiesOnRef);
  hr = GetChangedReferenceAttributes(spIPdmNodeOnProdStrucNode, spPrdPropertiesOnRef, spIProductOnReference,
                                     pChangedCatPropsOfProdStrucNode, pbPdmToCadPropertyChanged,
                                     bResetCadPartNumberIfChanged, bIncludeCadToPdmProperties);
  KDN_CHECK_HR(hr, "GetChangedReferenceAttributes");
  const KDNIPsnNode_var spIPsnNodeOnReference(spIProductOnReference);
  KDN_CHECK_VAR(spIPsnNodeOnReference);
  CATUnicodeString usPsnNodeType;
  hr = spIPsnNodeOnReference->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL);
  KDN_CHECK_HR(hr, "spIPsnNodeOnReference->GetPsnNodeType");
  // Inertia values are compared for parts only; other types end with the attributes above.
  if (usPsnNodeType == "CATPart") {
    hr = GetChangedInertiaAttributes(spIPdmNodeOnProdStrucNode, spIProductOnReference, pChangedCatPropsOfProdStrucNode);
    KDN_CHECK_HR(hr, "GetChangedInertiaAttributes");
  }
  const KDNIPdmObjNode_var spIPdmObjNodeOnStruct(spIPdmNodeOnProdStrucNode);
  // The handle serves only this check: a PDM node that is no object node makes the call fail,
  // although the record has been filled by then.
  KDN_CHECK_VAR(spIPdmObjNodeOnStruct);
  KDN_RETURN_OK;
}

// Compares four text properties through one table and then treats the part number separately,
// because a difference there puts the whole match between CATIA node and PDM node in question. The
// direction kept in PDM for a property decides whether a difference is recorded, reported through
// the flag, or passed over.
HRESULT KDNPsnTreeUtil::GetChangedReferenceAttributes(const KDNIPdmNode_var& spIPdmNode,
                                                      const CATIPrdProperties_var& spPrdPropertiesOnRef,
                                                      const CATIProduct_var& spIProductOnReference,
                                                      KDNChangedCatiaPropertiesInfo* pChangedCatPropsOfProdStrucNode,
                                                      unsigned char* pbPdmToCadPropertyChanged,
                                                      unsigned char bResetCadPartNumberIfChanged,
                                                      unsigned char bIncludeCadToPdmProperties) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetChangedReferenceAttributes");
  KDN_CHECK_ASSERT(pChangedCatPropsOfProdStrucNode != NULL);
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_VAR(spPrdPropertiesOnRef);
  KDN_CHECK_VAR(spIProductOnReference);

  struct Property {
    CATUnicodeString usEntry;
    // The CATIA side is read through a pointer to an interface method and the PDM side through a
    // plain function, so the loop below has no case for a particular property.
    HRESULT (CATIPrdProperties::*CatiaGetter)(CATUnicodeString&);
    HRESULT (*PdmGetter)(const KDNIPdmNode_var&, CATUnicodeString*);
    const char* pszLost;
    // Set for the reference description, which is compared by CompareMultiLineStrings instead of
    // character by character.
    bool bMultiLine;
  };
  // Built anew for each call, because the entry names are asked from KDNPdmSessionUtil and are not
  // constants.
  const Property Properties[] = {
      {KDNPdmSessionUtil::GetNomenclatureAttr(), &CATIPrdProperties::GetNomenclature,
       &KDNInfoUtil::GetCatiaNomenclatureFromPdm,
       "KDNPsnTreeUtil::GetChangedReferenceAttributes -> spPrdPropertiesOnRef->GetNomenclature -> could not retrieve "
       "nomenclature",
       false},
      {KDNPdmSessionUtil::GetDefinitionAttr(), &CATIPrdProperties::GetDefinition,
       &KDNInfoUtil::GetCatiaDefinitionFromPdm,
       "KDNPsnTreeUtil::GetChangedReferenceAttributes -> spPrdPropertiesOnRef->GetDefinition -> could not retrieve "
       "definition",
       false},
      {KDNPdmSessionUtil::GetRevisionAttr(), &CATIPrdProperties::GetRevision, &KDNInfoUtil::GetCatiaRevisionFromPdm,
       "KDNPsnTreeUtil::GetChangedReferenceAttributes -> spPrdPropertiesOnRef->GetRevision -> could not retrieve "
       "revision",
       false},
      {KDNPdmSessionUtil::GetDescriptionReferenceAttr(), &CATIPrdProperties::GetDescriptionRef,
       &KDNInfoUtil::GetCatiaReferenceDescriptionFromPdm,
       "KDNPsnTreeUtil::GetChangedReferenceAttributes -> spPrdPropertiesOnRef->GetDescriptionRef -> could not retrieve "
       "reference description",
       true},
  };
  HRESULT hr = S_OK;
  for (const Property& p : Properties) {
    unsigned char bDefined = FALSE;
    hr = KDNInfoUtil::KdnInfoAttributeIsDefined(spIPdmNode, p.usEntry, &bDefined, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::KdnInfoAttributeIsDefined");
    // A property without a mapping entry in PDM is not compared, however its CATIA value looks.
    if (!bDefined) continue;
    CATUnicodeString usCatiaValue;
    // The raw pointer is needed because the call goes through a pointer to member, which the smart
    // handle can't take directly.
    CATIPrdProperties* pProperties = spPrdPropertiesOnRef.operator->();
    if (FAILED((pProperties->*p.CatiaGetter)(usCatiaValue))) {
      KDN_TRACE(p.pszLost);
      KDNTraceUtil::PrintPsnNodeInformation(spIProductOnReference);
      continue;
    }
    CATUnicodeString usPdmValue;
    hr = p.PdmGetter(spIPdmNode, &usPdmValue);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPropertyFromPdm");
    bool bEqual = usCatiaValue == usPdmValue;
    if (p.bMultiLine) {
      CATBoolean bSame = FALSE;
      hr = KDNStringUtil::CompareMultiLineStrings(usCatiaValue, usPdmValue, &bSame);
      KDN_CHECK_HR(hr, "KDNStringUtil::CompareMultiLineStrings");
      // Replaces the plain comparison above, so a multi-line value that differs as a string can
      // still count as equal.
      bEqual = bSame ? true : false;
    }
    if (bEqual) continue;
    CATUnicodeString usDirection;
    hr = spIPdmNode->GetKdnInfoAttrXmlAttrVal(p.usEntry, "direction", &usDirection);
    KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttrXmlAttrVal");
    // Three outcomes for a difference. No direction: it is recorded in any case. "CadToPdm": it is
    // recorded when such properties are wanted and otherwise passed over in silence. Any other
    // direction means PDM is the master: the CATIA value is not recorded, and the flag is raised
    // instead.
    if (usDirection.GetLengthInChar() == 0 || (usDirection == "CadToPdm" && bIncludeCadToPdmProperties)) {
      hr = pChangedCatPropsOfProdStrucNode->AppendChangedCatiaProperty(p.usEntry, usCatiaValue);
      KDN_CHECK_HR(hr, "pChangedCatPropsOfProdStrucNode->AppendChangedCatiaProperty");
    } else if (usDirection != "CadToPdm") {
      KDN_TRACE("'", p.usEntry, "' is mastered by PDM (", usDirection, ") and changed in CATIA");
      // The flag is raised here and never cleared, so one variable can collect the answer over
      // several products. The caller has to set it to FALSE before the first.
      if (pbPdmToCadPropertyChanged) *pbPdmToCadPropertyChanged = TRUE;
    }
  }

  unsigned char bDefined = FALSE;
  hr = KDNInfoUtil::KdnInfoAttributeIsDefined(spIPdmNode, KDNPdmSessionUtil::GetCatiaPartNumberAttr(), &bDefined, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::KdnInfoAttributeIsDefined");
  // Without a mapping for the part number there is no basis for the comparison, and the properties
  // recorded so far stand.
  if (!bDefined) KDN_RETURN_OK;
  const CATUnicodeString usCatiaPartNumber = spIProductOnReference->GetPartNumber();
  // An empty CATIA part number is not taken for a change. Otherwise it would lead to a reset or to
  // the loss of the record below.
  if (usCatiaPartNumber.GetLengthInChar() == 0) {
    KDN_TRACE("the CATIA part number is empty");
    KDNTraceUtil::PrintPsnNodeInformation(spIProductOnReference);
    KDN_RETURN_OK;
  }
  CATUnicodeString usPdmPartNumber;
  hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPdmPartNumber, FALSE, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  // The second look at PDM is taken when the numbers differ and both session settings allow BOM
  // parts in other structures. In that case the number may be kept on the part and not on the
  // file.
  if (usCatiaPartNumber != usPdmPartNumber && KDNPdmSessionUtil::UseBomPartStructure() &&
      KDNPdmSessionUtil::AllowBomInNonBomStructure() && !!spIPdmObjNode) {
    // Starts with the file node as source; the part takes its place below if there is exactly one.
    KDNINodeAttributes_var spINodeAttributesOnSourcePdmNode(spIPdmNode);
    KDN_CHECK_VAR(spINodeAttributesOnSourcePdmNode);
    CATUnicodeString usRelationType;
    hr = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usRelationType);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");
    CATListValCATBaseUnknown_var Relations, Parts;
    CATListValCATUnicodeString NoClasses;
    // The parts of the file's newest relations of that class or a class
    // derived from it.
    hr = spIPdmObjNode->GetLeftNodes(usRelationType, &Relations, &Parts, MOST_RECENTLY_UPDATED_NODES, TRUE, NoClasses,
                                     FALSE);
    // With no part or several there is no clear owner of the number, so the file node remains the
    // source. Index 1 is the first entry of the list.
    if (SUCCEEDED(hr) && Parts.Size() == 1) {
      KDN_TRACE("the part number comes from the part of the file");
      spINodeAttributesOnSourcePdmNode = Parts[1];
      KDN_CHECK_VAR(spINodeAttributesOnSourcePdmNode);
    } else {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("the part number comes from the file node itself");
    }
    CATUnicodeString usAttrValue;
    hr = spINodeAttributesOnSourcePdmNode->GetStringAttributeValue(
        KDNPdmSessionUtil::GetCatiaPartNumberAttributeValue(), &usAttrValue, FALSE, FALSE);
    KDNErrorUtil::ForgetError(hr);
    // An empty or unreadable attribute must not wipe out the number read before. ForgetError
    // clears the reported error and leaves hr to be tested here.
    if (SUCCEEDED(hr) && usAttrValue.GetLengthInChar() > 0) usPdmPartNumber = usAttrValue;
  }
  // Compared again, because the number may have been replaced by that of the part. With "P100" in
  // PDM and "P200" in CATIA, a reset puts "P100" back on the reference, and otherwise the record
  // is emptied.
  if (usCatiaPartNumber != usPdmPartNumber) {
    if (bResetCadPartNumberIfChanged) {
      KDN_TRACE("ATTENTION: KDNPsnTreeUtil::GetChangedReferenceAttributes -> the CATIA part number attribute changed "
                "from '", usPdmPartNumber, "' to '", usCatiaPartNumber, "'; it is set to '", usPdmPartNumber,
                "' again");
      const KDNIPsnNode_var spIPsnNodeOnReference(spIProductOnReference);
      KDN_CHECK_VAR(spIPsnNodeOnReference);
      // The properties recorded above are kept on this road, since the node is made to fit its PDM
      // node again. A failed reset is traced and does not fail the call.
      hr = spIPsnNodeOnReference->SetCatiaPartNumber(usPdmPartNumber, FALSE);
      KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnReference->SetCatiaPartNumber");
      KDNErrorUtil::ForgetError(hr);
    } else {
      // The record does not fit the node: its properties are dropped. The
      // caller's flag may carry what other products raised, so it is left as
      // it is.
      KDN_TRACE("ATTENTION: KDNPsnTreeUtil::GetChangedReferenceAttributes -> the part number changed from '",
                usPdmPartNumber, "' to '", usCatiaPartNumber,
                "'; the CATIA value is kept and any attribute mapping information is removed because the PDM node "
                "does not fit the PSN node.");
      pChangedCatPropsOfProdStrucNode->Empty();
    }
  }
  KDN_RETURN_OK;
}
