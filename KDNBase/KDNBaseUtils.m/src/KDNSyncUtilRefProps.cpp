// The tree synchronisation: the standard properties of a product reference
// (nomenclature, definition, revision, reference description, part number)
// and its user-defined properties brought into line with the KdnInfo entries
// of the PDM object it stands for. A property is written only where PDM may
// map it (edit permission, latest version, the entry's direction) and the
// product's state allows it (document untouched, node type, synchronisation
// context); each difference left unwritten is recorded once per reference in
// the reference-attribute cache for the cache-mode comparison.

#include "KDNSyncUtil.h"

#include "CATDocument.h"
#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnAttrType.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

// Compares PDM and CATIA values property by property and then writes a difference, leaves it or
// notes it in four static lists. SetReferenceProperties settles what holds for the whole
// reference, namely the edit permission and whether the document is already changed, and calls
// SetReferenceProperty for each property. Two flags gather the outcome of those calls and are
// turned into the document's dirty mark and the reference's checked mark at the end. The lists
// keep growing across references until ResetRefCatiaAttrInformation empties them, directly or
// through GetRefCatiaAttrInformation.
CATListValCATUnicodeString KDNSyncUtil::m_RefCatiaAttrNames;
// The four lists run in parallel: the entries at one index describe one difference, by property
// name, CATIA value, PDM value and product. Code that appends to or clears one must do the same to
// the others.
CATListValCATUnicodeString KDNSyncUtil::m_CurrentPsnNodeRefCatiaAttrValues;
CATListValCATUnicodeString KDNSyncUtil::m_KdnNodeRefCatiaAttrValues;
CATListValCATBaseUnknown_var KDNSyncUtil::m_RefCatiaAttrPsnNodes;

namespace {

// The five standard properties, in the order they are written.
const char* const kSyncStdProperties[] = {"Nomenclature", "Definition", "Revision", "DescriptionReference",
                                          "PartNumber"};

// Compares exactly, including case. GetCatiaNodeRefPropValue and SetCatiaNodeRefPropValue treat
// any name their branches do not list as the part number, so an unknown name has to be stopped by
// this test first.
bool SyncIsStdProperty(const CATUnicodeString& usPropertyName) {
  for (const char* pcName : kSyncStdProperties)
    if (usPropertyName == pcName) return true;
  return false;
}

// The PDM value of a standard property's KdnInfo entry, by the session's
// name of the entry.
HRESULT SyncReadPdmValue(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usEntryName,
                         CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::SetReferenceProperty");
  HRESULT hr = S_OK;
  // The entry names come from the session at run time, so the reader is picked by comparing names
  // one after the other; the first match wins.
  if (usEntryName == KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr()) {
    hr = KDNInfoUtil::GetCatiaInstanceNameFromPdm(spIPdmNode, pusValue, TRUE, usEntryName);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaInstanceNameFromPdm");
  } else if (usEntryName == KDNPdmSessionUtil::GetInstDescrNameKdnInfoAttr()) {
    hr = KDNInfoUtil::GetCatiaInstanceDescriptionFromPdm(spIPdmNode, pusValue);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaInstanceDescriptionFromPdm");
  } else if (usEntryName == KDNPdmSessionUtil::GetCatiaPartNumberAttr()) {
    hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, pusValue, FALSE, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  } else if (usEntryName == KDNPdmSessionUtil::GetNomenclatureAttr()) {
    hr = KDNInfoUtil::GetCatiaNomenclatureFromPdm(spIPdmNode, pusValue);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaNomenclatureFromPdm");
  } else if (usEntryName == KDNPdmSessionUtil::GetDefinitionAttr()) {
    hr = KDNInfoUtil::GetCatiaDefinitionFromPdm(spIPdmNode, pusValue);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaDefinitionFromPdm");
  } else if (usEntryName == KDNPdmSessionUtil::GetDescriptionReferenceAttr()) {
    hr = KDNInfoUtil::GetCatiaReferenceDescriptionFromPdm(spIPdmNode, pusValue);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaReferenceDescriptionFromPdm");
  } else if (usEntryName == KDNPdmSessionUtil::GetRevisionAttr()) {
    hr = KDNInfoUtil::GetCatiaRevisionFromPdm(spIPdmNode, pusValue);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaRevisionFromPdm");
  } else {
    // A name that matches none of the session's special entries is read directly as a plain
    // KdnInfo entry.
    hr = spIPdmNode->GetKdnInfoAttr(usEntryName, pusValue, FALSE, NULL, TRUE);
    KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  }
  KDN_RETURN_OK;
}

// Whether PDM may map the object's values: only when the session maps the
// attributes of current files alone does it take the permission and the
// latest version into account.
HRESULT SyncMappingAllowed(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbEditOk) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::SetReferenceProperty");
  *pbEditOk = TRUE;
  // Without this restriction the permission stays TRUE as set above, and the object is not asked.
  if (!KDNPdmSessionUtil::AttrMappingOnlyForCurrentFiles()) KDN_RETURN_OK;
  unsigned char bEditAllowed = FALSE, bLatestVersion = FALSE, bCheckOutAllowed = FALSE;
  HRESULT hr = KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNode, &bEditAllowed, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::PdmObjectIsEditAllowed");
  hr = KDNInfoUtil::PdmObjectIsLatestVersion(spIPdmNode, &bLatestVersion);
  KDN_CHECK_HR(hr, "KDNInfoUtil::PdmObjectIsLatestVersion");
  // Check-out permission is as good as edit permission, but the latest version is required in both
  // cases. An object that may be checked out but not edited passes if it is the latest version; an
  // older version fails even if it may be edited.
  hr = KDNInfoUtil::PdmObjectIsCheckOutAllowed(spIPdmNode, &bCheckOutAllowed, NULL);
  KDN_CHECK_HR(hr, "KDNInfoUtil::PdmObjectIsCheckOutAllowed");
  *pbEditOk = (bEditAllowed || bCheckOutAllowed) && bLatestVersion ? TRUE : FALSE;
  KDN_RETURN_OK;
}

}  // namespace

// Brings all properties of one reference into line. A reference that is not loaded, or an object
// that may not be edited, is a success with nothing written. Any product of the tree may be passed
// in, since the work is done on its reference.
HRESULT KDNSyncUtil::SetReferenceProperties(KDNIPdmNode_var spIPdmNode, CATIProduct_var* pspIProductOnPsnNode) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::SetReferenceProperties");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pspIProductOnPsnNode != NULL);
  KDN_CHECK_VAR(*pspIProductOnPsnNode);

  CATIProduct_var spIProductOnReference;
  HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(*pspIProductOnPsnNode, &spIProductOnReference, FALSE, FALSE, FALSE);
  if (FAILED(hr) || !spIProductOnReference) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no reference for '", KDNTraceUtil::GetNodeString(*pspIProductOnPsnNode), "' -> nothing to set");
    KDN_RETURN_OK;
  }

  // The schema can open the mapping for read-only objects, in which case the permission is not
  // read here. Otherwise a permission that cannot be read counts as refused. SetReferenceProperty
  // applies a further test of its own, which depends on the session.
  if (!KDNSchemaUtil::AttributeMappingForReadOnlyNodes()) {
    unsigned char bEditAllowed = FALSE;
    hr = KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNode, &bEditAllowed, TRUE);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("the edit permission of '", KDNTraceUtil::GetNodeString(spIPdmNode), "' cannot be read");
      bEditAllowed = FALSE;
    }
    if (!bEditAllowed) {
      KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIPdmNode), "' may not be edited -> nothing to set");
      KDN_RETURN_OK;
    }
  }

  const KDNIPsnNode_var spIPsnNodeOnReference(spIProductOnReference);
  KDN_CHECK_VAR(spIPsnNodeOnReference);
  // Read once before the first write. If it were read per property, a value written in this run
  // could make the document look changed and hold back the properties that follow.
  CATBoolean bIsDirty = FALSE;
  hr = spIPsnNodeOnReference->DocumentIsDirty(&bIsDirty);
  KDN_CHECK_HR(hr, "spIPsnNodeOnReference->DocumentIsDirty");

  // SetReferenceProperty itself raises these flags and does not lower them, so after the loop they
  // tell whether any property was written or dealt with.
  unsigned char bModified = FALSE, bChecked = FALSE;
  for (const char* pcName : kSyncStdProperties) {
    hr = SetReferenceProperty(spIPdmNode, pcName, bIsDirty ? TRUE : FALSE, &spIProductOnReference, &bModified,
                              &bChecked);
    KDN_CHECK_HR(hr, "KDNSyncUtil::SetReferenceProperty");
  }
  const CATUnicodeString usUdpEntryName = KDNPdmSessionUtil::GetUDPNamesAttribute();
  unsigned char bHasUdps = FALSE;
  // The user-defined properties come after the standard ones, and only if the object has an entry
  // that names them.
  hr = KDNInfoUtil::KdnInfoAttributeIsDefined(spIPdmNode, usUdpEntryName, &bHasUdps, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::KdnInfoAttributeIsDefined");
  if (bHasUdps) {
    hr = SetReferenceProperty(spIPdmNode, usUdpEntryName, bIsDirty ? TRUE : FALSE, &spIProductOnReference, &bModified,
                              &bChecked);
    KDN_CHECK_HR(hr, "KDNSyncUtil::SetReferenceProperty");
  }

  // The document is marked once, and only if a value was written, so a reference already in line
  // does not show up as changed.
  if (bModified) {
    CATDocument* pDocument = NULL;
    hr = KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProductOnReference, &pDocument, FALSE, FALSE);
    KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
    KDN_CHECK_ASSERT(pDocument != NULL);
    KDNDocUtil::SetDirty(TRUE, pDocument);
  }
  // This mark must wait until all properties are through, because SetReferenceProperty reads it
  // back. Set inside the loop after a difference in "Nomenclature", it would make a difference in
  // "Revision" look already checked, and that one would not be recorded.
  if (bChecked) {
    hr = spIPsnNodeOnReference->SetReferenceCatiaAttrsChecked(TRUE);
    KDN_CHECK_HR(hr, "spIPsnNodeOnReference->SetReferenceCatiaAttrsChecked");
  }
  KDN_RETURN_OK;
}

// Decides on one standard property, or on the user-defined properties as a whole when given the
// name of their list entry. It returns early, with both flags untouched, if the entry is
// undefined, has another direction or equals the CATIA value, if mapping is not allowed, or if a
// standard part's number is concerned. What remains is written or recorded, depending on the state
// of the product. bDocumentChanged must describe the document before this run's writes.
HRESULT KDNSyncUtil::SetReferenceProperty(KDNIPdmNode_var spIPdmNode, const CATUnicodeString& usPropertyName,
                                          unsigned char bDocumentChanged, CATIProduct_var* pspIProductOnPsnNode,
                                          unsigned char* pbModified, unsigned char* pbSetRefAttrCheckedFlag) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::SetReferenceProperty");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pspIProductOnPsnNode != NULL);
  KDN_CHECK_VAR(*pspIProductOnPsnNode);
  KDN_CHECK_ASSERT(pbModified != NULL);
  KDN_CHECK_ASSERT(pbSetRefAttrCheckedFlag != NULL);
  // The user-defined properties have no single value to compare, so they skip the whole block of
  // tests for standard properties below.
  const bool bIsUdpProperty = usPropertyName == KDNPdmSessionUtil::GetUDPNamesAttribute();
  KDN_CHECK_ASSERT(bIsUdpProperty || SyncIsStdProperty(usPropertyName));

  CATIProduct_var spIProductOnReference;
  HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(*pspIProductOnPsnNode, &spIProductOnReference, FALSE, FALSE, FALSE);
  KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetReferencePsnNode");
  KDN_CHECK_VAR(spIProductOnReference);

  unsigned char bEditOk = TRUE;
  hr = SyncMappingAllowed(spIPdmNode, &bEditOk);
  if (FAILED(hr)) return hr;

  CATUnicodeString usEntryName, usPdmValue, usCatiaValue;
  if (!bIsUdpProperty) {
    // The entry is the session's environment string followed by the property name: if that string
    // were "X", "Revision" would be looked up as "XRevision".
    usEntryName = KDNPdmSessionUtil::GetCadEnvironmentString() + usPropertyName;
    unsigned char bDefined = FALSE;
    hr = KDNInfoUtil::KdnInfoAttributeIsDefined(spIPdmNode, usEntryName, &bDefined, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::KdnInfoAttributeIsDefined");
    // An entry missing in PDM leaves the CATIA value as it is; it is not taken as an empty value.
    if (!bDefined) KDN_RETURN_OK;

    // Only a direction from PDM to CATIA (or none) lets PDM set these.
    if (usEntryName == KDNPdmSessionUtil::GetNomenclatureAttr() ||
        usEntryName == KDNPdmSessionUtil::GetDefinitionAttr() ||
        usEntryName == KDNPdmSessionUtil::GetDescriptionReferenceAttr() ||
        usEntryName == KDNPdmSessionUtil::GetRevisionAttr()) {
      // The part number is left out of this test: it is not written further down in any case, but
      // a difference in it can still be recorded.
      CATUnicodeString usDirection;
      hr = spIPdmNode->GetKdnInfoAttrXmlAttrVal(usEntryName, "direction", &usDirection);
      KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttrXmlAttrVal");
      if (usDirection != "" && usDirection != "PdmToCad") {
        KDN_TRACE("'", usEntryName, "' has the direction '", usDirection, "' -> not set from PDM");
        KDN_RETURN_OK;
      }
    }

    hr = SyncReadPdmValue(spIPdmNode, usEntryName, &usPdmValue);
    if (FAILED(hr)) return hr;
    hr = GetCatiaNodeRefPropValue(spIProductOnReference, usPropertyName, &usCatiaValue);
    KDN_CHECK_HR(hr, "KDNSyncUtil::GetCatiaNodeRefPropValue");
    CATBoolean bEqual = FALSE;
    hr = KDNStringUtil::CompareMultiLineStrings(usPdmValue, usCatiaValue, &bEqual);
    KDN_CHECK_HR(hr, "KDNStringUtil::CompareMultiLineStrings");
    // A difference that may not be mapped is dropped here and so is not recorded either. For the
    // user-defined properties, which do not pass this line, bEditOk is tested at the write.
    if (bEqual || !bEditOk) KDN_RETURN_OK;

    // A standard part keeps its part number in BOM mode.
    unsigned char bIsStandardPart = FALSE;
    hr = KDNPsnTreeUtil::ContainsStandardPartUserDefPropAttribute(spIProductOnReference, &bIsStandardPart);
    // If the marker cannot be read, the product is treated as an ordinary part and the handling
    // goes on.
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::ContainsStandardPartUserDefPropAttribute");
      bIsStandardPart = FALSE;
    }
    // Leaving here also keeps the difference out of the lists. Without the BOM structure, a
    // standard part's number goes on like that of any other part.
    if (KDNPdmSessionUtil::UseBomPartStructure() && usEntryName == KDNPdmSessionUtil::GetCatiaPartNumberAttr() &&
        bIsStandardPart) {
      KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIProductOnReference), "' is a standard part -> part number kept");
      KDN_RETURN_OK;
    }
  }

  CATBoolean bWriteStdProps = FALSE;
  hr = KDNGlobVarsUtil::GetWritePsnNodeStdProps(&bWriteStdProps);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetWritePsnNodeStdProps");

  const KDNIPsnNode_var spIPsnNode(*pspIProductOnPsnNode);
  KDN_CHECK_VAR(spIPsnNode);
  CATUnicodeString usPsnNodeType;
  hr = spIPsnNode->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL);
  KDN_CHECK_HR(hr, "spIPsnNode->GetPsnNodeType");
  // A broken link is neither written nor recorded, yet it counts as checked.
  if (usPsnNodeType == usBROKENLINK) {
    *pbSetRefAttrCheckedFlag = TRUE;
    KDN_RETURN_OK;
  }

  // This is the state before the current run, as SetReferenceProperties sets the mark after its
  // last property.
  CATBoolean bAlreadyChecked = FALSE;
  hr = spIPsnNode->GetReferenceCatiaAttrsChecked(&bAlreadyChecked);
  KDN_CHECK_HR(hr, "spIPsnNode->GetReferenceCatiaAttrsChecked");
  CATUnicodeString usContext;
  hr = KDNGlobVarsUtil::GetSynchronizeContext(&usContext);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetSynchronizeContext");

  const bool bNodeHasNotBeenTouchedYet = !bDocumentChanged;
  const bool bIsLoadStructureContext = usContext == usLOAD_STRUCTURE || usContext == usNEW_KDN_NODE;
  // An untouched document, or a load-structure context, allows writing by itself. For a changed
  // document the session's write switch must be on, and then the type counts: a CATProduct or an
  // RVQ archive is written, a CATPart only if already checked. So a changed, unchecked CATPart
  // outside those contexts gives false and its difference is recorded, while the same part once
  // checked gives true and is written.
  const bool bWriteCatiaStdPropertiesToPsnNode =
      bNodeHasNotBeenTouchedYet || (bWriteStdProps && usPsnNodeType == usCATPRODUCT) ||
      (bWriteStdProps && usPsnNodeType == usCATPART && bAlreadyChecked) ||
      (bWriteStdProps && usPsnNodeType == usRVQARCHIVE) || bIsLoadStructureContext;
  KDN_TRACE("'", usPropertyName, "' PDM value '", usPdmValue,
            "' bNodeHasNotBeenTouchedYet:", KDNTraceUtil::GetBooleanString(bNodeHasNotBeenTouchedYet),
            " bIsLoadStructureContext:", KDNTraceUtil::GetBooleanString(bIsLoadStructureContext),
            " bWriteCatiaStdPropertiesToPsnNode:", KDNTraceUtil::GetBooleanString(bWriteCatiaStdPropertiesToPsnNode));

  if (bWriteCatiaStdPropertiesToPsnNode) {
    if (!bIsUdpProperty) {
      // The part number is left alone even where writing is allowed, and the difference is not
      // recorded, though the property still counts as checked below.
      if (usEntryName == KDNPdmSessionUtil::GetCatiaPartNumberAttr()) {
        KDN_TRACE(" -> not setting property because it is the part number");
      } else {
        KDN_TRACE(" -> setting property: changing '", usPropertyName, "' from '", usCatiaValue, "' to '", usPdmValue,
                  "'");
        hr = SetCatiaNodeRefPropValue(usPropertyName, usPdmValue, &spIProductOnReference);
        KDN_CHECK_HR(hr, "KDNSyncUtil::SetCatiaNodeRefPropValue");
        *pbModified = TRUE;
      }
    } else if (bEditOk) {
      // pbModified is handed on because this method cannot tell whether a user-defined value was
      // changed.
      hr = SetUserDefinedProperties(spIPdmNode, pspIProductOnPsnNode, pbModified);
      KDN_CHECK_HR(hr, "KDNSyncUtil::SetUserDefinedProperties");
    }
    *pbSetRefAttrCheckedFlag = TRUE;
    KDN_RETURN_OK;
  }

  KDN_TRACE(" -> not setting property");
  // Recording depends on the mark from an earlier run, so a reference synchronised again does not
  // add the same differences twice. For the user-defined properties there is no value pair to
  // list, and only the checked flag is raised.
  if (!bAlreadyChecked) {
    if (!bIsUdpProperty) {
      CATUnicodeString usUpperName = usPropertyName;
      usUpperName.ToUpper();
      // The name is stored in upper case. "Revision" with "A" in CATIA and "B" in PDM adds
      // "REVISION", "A", "B" and the product, all at the same index.
      m_RefCatiaAttrNames.Append(usUpperName);
      m_CurrentPsnNodeRefCatiaAttrValues.Append(usCatiaValue);
      m_KdnNodeRefCatiaAttrValues.Append(usPdmValue);
      m_RefCatiaAttrPsnNodes.Append(*pspIProductOnPsnNode);
    }
    *pbSetRefAttrCheckedFlag = TRUE;
  }
  KDN_RETURN_OK;
}

// Translates the property name into the attribute type that KDNIPsnNode expects and writes the
// value. The name must be one of the standard properties. For the part number it returns success
// without writing, so success does not prove that the value was set.
HRESULT KDNSyncUtil::SetCatiaNodeRefPropValue(const CATUnicodeString& usPropertyName, const CATUnicodeString& usValue,
                                              CATIProduct_var* pspIProductOnReference) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::SetCatiaNodeRefPropValue");
  KDN_CHECK_ASSERT(pspIProductOnReference != NULL);
  KDN_CHECK_VAR(*pspIProductOnReference);
  KDN_CHECK_ASSERT(SyncIsStdProperty(usPropertyName));
  const KDNIPsnNode_var spIPsnNode(*pspIProductOnReference);
  KDN_CHECK_VAR(spIPsnNode);

  // Just a starting value: each branch that reaches the write assigns its own type.
  KDNPsnAttrType AttrType = KDN_PSNATTR_NOMENCLATURE;
  if (usPropertyName == "Nomenclature") {
    AttrType = KDN_PSNATTR_NOMENCLATURE;
  } else if (usPropertyName == "Definition") {
    AttrType = KDN_PSNATTR_DEFINITION;
  } else if (usPropertyName == "Revision") {
    AttrType = KDN_PSNATTR_REVISION;
  } else if (usPropertyName == "DescriptionReference") {
    AttrType = KDN_PSNATTR_DESCRIPTION_REF;
  } else {
    // The part number identifies the reference: it is never set here.
    KDN_TRACE_LINE("KDNSyncUtil::SetCatiaNodeRefPropValue -> not setting the CATIA part number to '", usValue,
                   "' because it is an identifying attribute.");
    KDN_RETURN_OK;
  }
  const HRESULT hr = spIPsnNode->SetStdCatiaAttribute(AttrType, usValue, NULL, FALSE);
  KDN_CHECK_HR(hr, "spIPsnNode->SetStdCatiaAttribute");
  KDN_RETURN_OK;
}

// Reads the current CATIA value of a standard property, the counterpart to SyncReadPdmValue. The
// part number comes from the product itself, the others from its CATIPrdProperties interface,
// which must be present even when the part number is asked for.
HRESULT KDNSyncUtil::GetCatiaNodeRefPropValue(const CATIProduct_var& spIProductOnReference,
                                              const CATUnicodeString& usPropertyName,
                                              CATUnicodeString* pusPropertyValue) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::GetCatiaNodeRefPropValue");
  KDN_CHECK_VAR(spIProductOnReference);
  KDN_CHECK_ASSERT(pusPropertyValue != NULL);
  KDN_CHECK_ASSERT(SyncIsStdProperty(usPropertyName));
  const CATIPrdProperties_var spIPrdProperties(spIProductOnReference);
  KDN_CHECK_VAR(spIPrdProperties);
  HRESULT hr = S_OK;
  if (usPropertyName == "Nomenclature") {
    hr = spIPrdProperties->GetNomenclature(*pusPropertyValue);
  } else if (usPropertyName == "Definition") {
    hr = spIPrdProperties->GetDefinition(*pusPropertyValue);
  } else if (usPropertyName == "Revision") {
    hr = spIPrdProperties->GetRevision(*pusPropertyValue);
  } else if (usPropertyName == "DescriptionReference") {
    hr = spIPrdProperties->GetDescriptionRef(*pusPropertyValue);
  } else {
    *pusPropertyValue = spIProductOnReference->GetPartNumber();
  }
  // One check serves all the property readers; for the part number hr is still S_OK.
  KDN_CHECK_HR(hr, "spIPrdProperties->Get");
  KDN_RETURN_OK;
}

// Hands out copies of the four lists; a null pointer means that the caller does not want that
// list. Since the lists are filled across references, a caller that wants the differences of one
// load alone has to see that they are reset in between.
HRESULT KDNSyncUtil::GetRefCatiaAttrInformation(CATListValCATUnicodeString* pAttrNames,
                                                CATListValCATUnicodeString* pCatiaValues,
                                                CATListValCATUnicodeString* pPdmValues,
                                                CATListValCATBaseUnknown_var* pProducts, const unsigned char& bReset) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::GetRefCatiaAttrInformation");
  if (pAttrNames) *pAttrNames = m_RefCatiaAttrNames;
  if (pCatiaValues) *pCatiaValues = m_CurrentPsnNodeRefCatiaAttrValues;
  if (pPdmValues) *pPdmValues = m_KdnNodeRefCatiaAttrValues;
  if (pProducts) *pProducts = m_RefCatiaAttrPsnNodes;
  // The reset must follow the copying, or the caller would receive empty lists.
  if (bReset) {
    const HRESULT hr = ResetRefCatiaAttrInformation();
    KDN_CHECK_HR(hr, "KDNSyncUtil::ResetRefCatiaAttrInformation");
  }
  KDN_RETURN_OK;
}

// All four lists are emptied together. If one kept a single old entry, the next difference would
// sit at index 2 there and at index 1 in the others, and values would be matched with the wrong
// property or product.
HRESULT KDNSyncUtil::ResetRefCatiaAttrInformation() {
  KDN_DEBUG_SCOPE("KDNSyncUtil::ResetRefCatiaAttrInformation");
  m_RefCatiaAttrNames.RemoveAll();
  m_CurrentPsnNodeRefCatiaAttrValues.RemoveAll();
  m_KdnNodeRefCatiaAttrValues.RemoveAll();
  m_RefCatiaAttrPsnNodes.RemoveAll();
  KDN_RETURN_OK;
}
