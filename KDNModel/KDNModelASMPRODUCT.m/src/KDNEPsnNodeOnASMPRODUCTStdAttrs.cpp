// The standard CATIA properties of a product written from PDM values: the
// reference's nomenclature, description, definition and revision, and the
// instance's name and description; the part number is an identifying
// attribute and is never written here. Also the instance name a product had
// when it was linked to its PDM relation.

#include "CATDocument.h"
#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNEPsnNodeOnASMPRODUCT.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnAttrType.h"
#include "KDNPsnTreeUtil.h"
#include "KDNStringUtil.h"

namespace {

// Marks the document of the reference modified; a document that cannot be
// found is only traced.
HRESULT PsnStdMarkReferenceDocumentDirty(const CATIProduct_var& spIProductOnReference, const char* iNotFoundTrace) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetStdCatiaAttribute");
  CATDocument* pDocument = NULL;
  // The product is dereferenced here without a test, so callers must pass a reference that is not
  // null; both calls in SetStdCatiaAttribute test it first.
  const HRESULT hr =
      KDNDocUtil::RvqGetDocForProduct(spIProductOnReference, spIProductOnReference->GetPartNumber(), &pDocument);
  KDN_CHECK_HR_TRACE(hr, "KDNDocUtil::RvqGetDocForProduct");
  // By the time this runs the CATIA value is already written, so a missing document must not turn
  // the call into a failure. iNotFoundTrace lets the trace say whether the product's own document
  // or its parent's was not found.
  if (FAILED(hr) || pDocument == NULL) {
    KDN_TRACE_LINE(iNotFoundTrace);
    KDN_RETURN_OK;
  }
  KDNDocUtil::SetDirty(TRUE, pDocument);
  KDN_RETURN_OK;
}

}  // namespace

// Works in three steps: find the PDM node to learn whether the product counts as an instance,
// compare and write the one property chosen by PsnAttrType, then mark the document that stores the
// property as modified. Each property is compared before it is written, so an equal value changes
// nothing. pbCatiaValueChanged may be NULL; a call that fails before the property is written
// leaves it untouched, so callers should read it only after success.
HRESULT KDNEPsnNodeOnASMPRODUCT::SetStdCatiaAttribute(const KDNPsnAttrType& PsnAttrType,
                                                      const CATUnicodeString& usValue, CATBoolean* pbCatiaValueChanged,
                                                      const CATBoolean& bLoadReference) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetStdCatiaAttribute");
  KDN_CHECK_ASSERT((PsnAttrType >= KDN_PSNATTR_FIRST) && (PsnAttrType <= KDN_PSNATTR_LAST));
  KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SetStdCatiaAttribute -> setting <", static_cast<int>(PsnAttrType), "> to <",
                 usValue, ">: ");
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  KDNILinkToKdn_var spILinkToKdnOnPsnNode(spIProductOnThis);
  KDN_CHECK_VAR(spILinkToKdnOnPsnNode);

  // The PDM node of the product, which tells whether it stands for a relation.
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNode;
  // With a BOM part structure the product structure node is asked for. Otherwise the file
  // structure node is tried first and the node of the CATIA file is the fallback, with bExists and
  // spIPdmNode overwritten by the second query.
  if (KDNPdmSessionUtil::UseBomPartStructure()) {
    KDNIPdmObjNode_var spIPdmObjNodeOnPart;
    KDN_CHECK_HR(spILinkToKdnOnPsnNode->ProdStrucPdmNodeExists(&bExists, &spIPdmNode, &spIPdmObjNodeOnPart),
                 "spILinkToKdnOnRefPsnNode->ProdStrucPdmNodeExists");
  } else {
    CATBoolean bNameOrVersionDiffers = FALSE;
    KDN_CHECK_HR(spILinkToKdnOnPsnNode->FileStrucPdmNodeExists(&bExists, &spIPdmNode, &bNameOrVersionDiffers),
                 "spILinkToKdnOnPsnNode->FileStrucPdmNodeExists");
    if (!bExists || !spIPdmNode) {
      KDN_CHECK_HR(spILinkToKdnOnPsnNode->CatiaFilePdmNodeExists(&bExists, &spIPdmNode, FALSE),
                   "spILinkToKdnOnPsnNode->CatiaFilePdmNodeExists");
    }
  }
  KDNIPdmRelNode_var spIPdmRelNode;
  // The assignment asks the node for its relation interface, so spIPdmRelNode stays null when the
  // PDM node is an object and not a relation.
  if (bExists && !!spIPdmNode) spIPdmRelNode = spIPdmNode;
  // Either sign is enough: a PDM relation makes the product an instance even if CATIA reports it
  // as a reference, and a CATIA instance counts without any relation.
  const CATBoolean bIsInstance = !!spIPdmRelNode || spIProductOnThis->IsReference() != S_OK ? TRUE : FALSE;

  CATBoolean bRefAttrChanged = FALSE;
  CATBoolean bInstAttrChanged = FALSE;
  switch (PsnAttrType) {
    case KDN_PSNATTR_PART_NUMBER: {
      CATIProduct_var spIProductOnReference;
      KDN_CHECK_HR(KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnThis, &spIProductOnReference, bLoadReference ? 1 : 0,
                                                       FALSE, FALSE),
                   "KDNPsnTreeUtil::GetReferencePsnNode");
      // Without a reference the current number is taken as empty, which affects only the trace and
      // not the result.
      const CATUnicodeString usCurrent =
          !spIProductOnReference ? CATUnicodeString() : spIProductOnReference->GetPartNumber();
      if (usCurrent != usValue) {
        KDN_TRACE_LINE("<", usCurrent, "> -> <", usValue, ">");
        KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SetStdCatiaAttribute -> not setting the CATIA part number to '",
                       usValue, "' because it is an identifying attribute.");
      } else {
        KDN_TRACE_LINE("<", usCurrent, "> / <", usValue, "> (same).");
      }
      // A differing part number also ends in success with FALSE, so the caller cannot tell from
      // the result that the values differ. Returning here skips the marking of documents below.
      if (pbCatiaValueChanged) *pbCatiaValueChanged = FALSE;
      KDN_RETURN_OK;
    }
    case KDN_PSNATTR_INSTANCE_NAME: {
      if (!bIsInstance) {
        KDN_TRACE_LINE("-> the instance name is only valid for instance PSN nodes !");
        KDN_RETURN_FAIL;
      }
      CATUnicodeString usPath;
      CATUnicodeString usPlainName;
      CATBoolean bIsEmbedded = FALSE;
      KDN_CHECK_HR(GetInstanceName(&usPath, &usPlainName, &bIsEmbedded, NULL), "GetInstanceName");
      // Both forms of the name count as equal, the path and the plain name. The test comes before
      // the one for embedded sub-structures, so that setting the name they already have succeeds
      // and only a real rename fails.
      if (usValue == usPath || usValue == usPlainName) {
        KDN_TRACE_LINE("<", usPlainName, "> / <", usValue, "> (same).");
        break;
      }
      if (bIsEmbedded) {
        KDN_TRACE_LINE("-> It is not possible to change instance name for emmbedded sub structure!");
        KDN_RETURN_FAIL;
      }
      KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SetStdCatiaAttribute -> changing instance name: <", usPlainName,
                     "> -> <", usValue, "> !");
      KDN_CHECK_HR(spIProductOnThis->SetPrdInstanceName(usValue), "spIProductOnThis->SetPrdInstanceName");
      bInstAttrChanged = TRUE;
      break;
    }
    case KDN_PSNATTR_INSTANCE_DESCRIPTION: {
      if (!bIsInstance) {
        KDN_TRACE_LINE("-> the instance description is only valid for instance PSN nodes !");
        KDN_RETURN_FAIL;
      }
      CATIPrdProperties_var spIPrdPropertiesOnThis(spIProductOnThis);
      KDN_CHECK_VAR(spIPrdPropertiesOnThis);
      // Must start as FALSE: SetInstDescVal only ever sets this flag to TRUE and does not touch it
      // when the description is unchanged.
      CATBoolean bModified = FALSE;
      KDN_CHECK_HR(SetInstDescVal(usValue, spIPdmRelNode, &spIPrdPropertiesOnThis, &bModified), "SetInstDescVal");
      bInstAttrChanged = bModified;
      break;
    }
    // The remaining properties belong to the reference, not to the instance, so they are read and
    // written there and a change shows in every instance of it. Whatever is not nomenclature,
    // description or definition is treated as the revision; a new attribute type inside the
    // asserted range needs its own case, or its value would land in the revision.
    default: {
      CATIProduct_var spIProductOnReference;
      KDN_CHECK_HR(KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnThis, &spIProductOnReference, bLoadReference ? 1 : 0,
                                                       FALSE, FALSE),
                   "KDNPsnTreeUtil::GetReferencePsnNode");
      CATIPrdProperties_var spIPrdPropertiesOnThis(spIProductOnReference);
      KDN_CHECK_VAR(spIPrdPropertiesOnThis);
      CATUnicodeString usCurrent;
      CATBoolean bEqual = FALSE;
      if (PsnAttrType == KDN_PSNATTR_NOMENCLATURE) {
        KDN_CHECK_HR(spIPrdPropertiesOnThis->GetNomenclature(usCurrent), "spIPrdPropertiesOnThis->GetNomenclature");
        bEqual = usCurrent == usValue;
      } else if (PsnAttrType == KDN_PSNATTR_DESCRIPTION_REF) {
        KDN_CHECK_HR(spIPrdPropertiesOnThis->GetDescriptionRef(usCurrent), "spIPrdPropertiesOnThis->GetDescriptionRef");
        // Descriptions can span several lines, so equality is left to the multi-line comparison
        // instead of the plain string comparison used for the other three.
        KDN_CHECK_HR(KDNStringUtil::CompareMultiLineStrings(usCurrent, usValue, &bEqual),
                     "KDNStringUtil::CompareMultiLineStrings");
      } else if (PsnAttrType == KDN_PSNATTR_DEFINITION) {
        KDN_CHECK_HR(spIPrdPropertiesOnThis->GetDefinition(usCurrent), "spIPrdPropertiesOnThis->GetDefinition");
        bEqual = usCurrent == usValue;
      } else {
        KDN_CHECK_HR(spIPrdPropertiesOnThis->GetRevision(usCurrent), "spIPrdPropertiesOnThis->GetRevision");
        bEqual = usCurrent == usValue;
      }
      // Leaving without a write keeps bRefAttrChanged FALSE, so an unchanged value does not mark
      // the reference's document as modified.
      if (bEqual) {
        KDN_TRACE_LINE("<", usCurrent, "> / <", usValue, "> (same).");
        break;
      }
      KDN_TRACE_LINE("<", usCurrent, "> -> <", usValue, ">");
      // These branches must stay in step with the comparison above; otherwise one property would
      // be compared and another one overwritten.
      if (PsnAttrType == KDN_PSNATTR_NOMENCLATURE)
        KDN_CHECK_HR(spIPrdPropertiesOnThis->SetNomenclature(usValue), "spIPrdPropertiesOnThis->SetNomenclature");
      else if (PsnAttrType == KDN_PSNATTR_DESCRIPTION_REF)
        KDN_CHECK_HR(spIPrdPropertiesOnThis->SetDescriptionRef(usValue), "spIPrdPropertiesOnThis->SetDescriptionRef");
      else if (PsnAttrType == KDN_PSNATTR_DEFINITION)
        KDN_CHECK_HR(spIPrdPropertiesOnThis->SetDefinition(usValue), "spIPrdPropertiesOnThis->SetDefinition");
      else
        KDN_CHECK_HR(spIPrdPropertiesOnThis->SetRevision(usValue), "spIPrdPropertiesOnThis->SetRevision");
      bRefAttrChanged = TRUE;
      break;
    }
  }

  // At most one of the two flags is TRUE, since each case of the switch sets only its own. The
  // caller's flag is set before the document is looked up, because the value has changed even if
  // no document can be marked.
  if (bRefAttrChanged) {
    if (pbCatiaValueChanged) *pbCatiaValueChanged = TRUE;
    CATIProduct_var spIProductOnReference;
    KDN_CHECK_HR(KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnThis, &spIProductOnReference, bLoadReference ? 1 : 0,
                                                     FALSE, FALSE),
                 "KDNPsnTreeUtil::GetReferencePsnNode");
    if (!spIProductOnReference) {
      KDN_TRACE_LINE(
          "KDNEPsnNodeOnASMPRODUCT::SetStdCatiaAttribute -> could not retrieve document, not setting it dirty !");
      KDN_RETURN_OK;
    }
    KDN_CHECK_HR(
        PsnStdMarkReferenceDocumentDirty(
            spIProductOnReference,
            "KDNEPsnNodeOnASMPRODUCT::SetStdCatiaAttribute -> could not retrieve document, not setting it dirty !"),
        "PsnStdMarkReferenceDocumentDirty");
    KDN_RETURN_OK;
  }
  // An instance's name and description are stored with the parent that holds the instance, so the
  // document to mark is that of the father's reference, not the product's own. For a part placed
  // in an assembly, renaming the placement modifies the assembly's document and leaves the part's
  // alone.
  if (bInstAttrChanged) {
    if (pbCatiaValueChanged) *pbCatiaValueChanged = TRUE;
    CATIProduct_var spIProductOnFather;
    const HRESULT hrFather = GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
    if (FAILED(hrFather) || !spIProductOnFather) {
      KDN_TRACE_LINE(
          "KDNEPsnNodeOnASMPRODUCT::SetStdCatiaAttribute -> could not retrieve parent PSN node, not setting it dirty "
          "!");
      KDN_RETURN_OK;
    }
    CATIProduct_var spIProductOnFatherRef;
    KDN_CHECK_HR(KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnFather, &spIProductOnFatherRef, bLoadReference ? 1 : 0,
                                                     FALSE, FALSE),
                 "KDNPsnTreeUtil::GetReferencePsnNode");
    const char* const NotFound =
        "KDNEPsnNodeOnASMPRODUCT::SetStdCatiaAttribute -> could not retrieve document of parent PSN node, not setting "
        "it dirty !";
    if (!spIProductOnFatherRef) {
      KDN_TRACE_LINE(NotFound);
      KDN_RETURN_OK;
    }
    KDN_CHECK_HR(PsnStdMarkReferenceDocumentDirty(spIProductOnFatherRef, NotFound), "PsnStdMarkReferenceDocumentDirty");
    KDN_RETURN_OK;
  }
  // Reached when the value was already the current one, including an instance description for
  // which SetInstDescVal found nothing to write.
  if (pbCatiaValueChanged) *pbCatiaValueChanged = FALSE;
  KDN_RETURN_OK;
}

// The instance description; a relation that stands for several instances
// holds one description per instance, each in braces ("{x}{y}{z}"), in the
// order of its instance names.
HRESULT KDNEPsnNodeOnASMPRODUCT::SetInstDescVal(const CATUnicodeString& usValue,
                                                const KDNIPdmRelNode_var& spIPdmRelNodeOnProdStrucNode,
                                                CATIPrdProperties_var* pspIPrdProperties,
                                                CATBoolean* pbInstanceAttributeModified) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetInstDescVal");
  KDN_CHECK_VAR(spIPdmRelNodeOnProdStrucNode);
  KDN_CHECK_ASSERT(pspIPrdProperties != NULL);
  KDN_CHECK_ASSERT(pbInstanceAttributeModified != NULL);
  CATIPrdProperties_var spIPrdProperties = *pspIPrdProperties;
  KDN_CHECK_VAR(spIPrdProperties);
  CATUnicodeString usCurrent;
  KDN_CHECK_HR(spIPrdProperties->GetDescriptionInst(usCurrent), "spIPrdProperties->GetDescriptionInst");

  CATUnicodeString usToWrite = usValue;
  // An empty value skips the splitting and clears the description of this instance, whatever the
  // relation stands for.
  if (KDNPdmSessionUtil::UseBomPartStructure() && usValue.GetLengthInChar() > 0) {
    unsigned char bIsMultiQuantityRel = 0;
    CATListValCATUnicodeString InstanceNames;
    KDN_CHECK_HR(KDNInfoUtil::IsMultiQuantityRelation(spIPdmRelNodeOnProdStrucNode, &bIsMultiQuantityRel,
                                                      &InstanceNames, NULL, NULL, NULL),
                 "KDNInfoUtil::IsMultiQuantityRelation");
    if (bIsMultiQuantityRel && InstanceNames.Size() > 0) {
      CATIProduct_var spIProduct(this);
      KDN_CHECK_VAR(spIProduct);
      KDNIPsnNode_var spPsnNodeOnProduct(spIProduct);
      KDN_CHECK_VAR(spPsnNodeOnProduct);
      CATUnicodeString usPath;
      CATUnicodeString usPlainName;
      CATBoolean bIsEmbedded = FALSE;
      KDN_CHECK_HR(spPsnNodeOnProduct->GetInstanceName(&usPath, &usPlainName, &bIsEmbedded, NULL), "GetInstanceName");
      // Positions count from 1 and 0 means not found. The path is tried only for embedded
      // instances whose plain name is not in the list; if neither is found, the value is written
      // whole.
      int iPosition = InstanceNames.Locate(usPlainName);
      if (iPosition == 0 && bIsEmbedded) iPosition = InstanceNames.Locate(usPath);
      // A value too short to hold braces, or with fewer pieces than the
      // instance's position, is written whole.
      if (iPosition > 0 && usValue.GetLengthInChar() >= 2) {
        // Cutting off the outer braces leaves "}{" as the separator between pieces. For
        // "{x}{y}{z}", 9 characters long, SubString(1, 7) gives "x}{y}{z", which splits into x, y
        // and z; the instance at position 2 then gets "y".
        const CATUnicodeString usInner = usValue.SubString(1, usValue.GetLengthInChar() - 2);
        CATListValCATUnicodeString Pieces;
        KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usInner, "}{", &Pieces), "KDNStringUtil::ConvertStringToList");
        if (iPosition <= Pieces.Size()) usToWrite = Pieces[iPosition];
      }
    }
  }
  // The comparison uses the piece meant for this instance, not the whole PDM value, so a change to
  // another instance's description does not modify this one.
  if (usToWrite != usCurrent) {
    KDN_TRACE_LINE("<", usCurrent, "> -> <", usToWrite, ">");
    KDN_CHECK_HR(spIPrdProperties->SetDescriptionInst(usToWrite), "spIPrdProperties->SetDescriptionInst");
    *pbInstanceAttributeModified = TRUE;
  } else {
    KDN_TRACE_LINE("<", usCurrent, "> / <", usToWrite, "> (same).");
  }
  KDN_RETURN_OK;
}

// Takes a snapshot of the current name. A later rename through SetStdCatiaAttribute does not
// update it, and a second call here replaces it.
HRESULT KDNEPsnNodeOnASMPRODUCT::SetOriginalInstanceName() {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetOriginalInstanceName");
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  // Only CATIA's own answer counts here; unlike in SetStdCatiaAttribute, a PDM relation does not
  // make a reference pass as an instance.
  const CATBoolean bIsInstance = spIProductOnThis->IsReference() != S_OK ? TRUE : FALSE;
  KDN_CHECK_ASSERT(bIsInstance);
  CATUnicodeString usInstanceName;
  // The first output is the path form of the name, which can differ from the plain name, so
  // comparisons with the stored value must use the same form.
  KDN_CHECK_HR(GetInstanceName(&usInstanceName, NULL, NULL, NULL), "GetInstanceName");
  m_usOriginalInstanceName = usInstanceName;
  KDN_RETURN_OK;
}
