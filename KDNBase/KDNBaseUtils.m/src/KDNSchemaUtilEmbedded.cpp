// Attributes of objects embedded in PDM nodes: an object attribute of the
// owning node holds the embedded object, whose own string, simple-list and
// name-value-list attributes are read and written here in place (in the
// owner's XML). Also the description attributes that point into an embedded
// object, and the session settings' switch for legacy embedded instances.

#include "KDNSchemaUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNMessageUtil.h"
#include "KDNNameValueListAttr.h"
#include "KDNObjectAttr.h"
#include "KDNSchema.h"
#include "KDNSchemaAttributeRep.h"
#include "KDNSchemaDescription.h"
#include "KDNSchemaNode.h"
#include "KDNSessionSettings.h"
#include "KDNSimpleListAttr.h"
#include "KDNSupportLegacyEmbeddedInstances.h"

// Finds the object held by an object attribute of the node and hands out its attribute interface,
// on which the readers and writers below do their work. Success has two outcomes: a usable handle,
// or a null handle when bCheckIfDefined is TRUE and the node lacks the attribute. A caller that
// passes TRUE must therefore test the handle before using it; one that passes FALSE has an absent
// attribute go straight to the fetch, with no quiet way out.
HRESULT KDNSchemaUtil::GetEmbeddedObject(const KDNIPdmNode_var& spIPdmNode,
                                         const CATUnicodeString& usEmbeddedObjAttrName,
                                         const CATBoolean& bCheckIfDefined,
                                         KDNINodeAttributes_var* pspINodeAttributesOnEmbeddedObj) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetEmbeddedObject");
  // The output is cleared directly after this check, so a failure further down leaves the caller
  // with null and not with a handle from an earlier call.
  KDN_CHECK_ASSERT(pspINodeAttributesOnEmbeddedObj != NULL);
  *pspINodeAttributesOnEmbeddedObj = NULL_var;
  // Building the handle asks the node for its attribute interface. It comes out null both for a
  // null node and for one without that interface, so the single check below covers both and the
  // node needs no check of its own.
  KDNINodeAttributes_var spINodeAttributes(spIPdmNode);
  KDN_CHECK_VAR(spINodeAttributes);

  HRESULT hr = S_OK;
  if (bCheckIfDefined) {
    CATBoolean bIsDefined = FALSE;
    hr = spINodeAttributes->AttributeIsDefined(usEmbeddedObjAttrName, &bIsDefined);
    KDN_CHECK_HR(hr, "spINodeAttributes->AttributeIsDefined");
    // An absent attribute is an answer here, not an error: the call succeeds and the output stays
    // null. A failure of the query itself has already left through the check above, so the two
    // cases are not mixed up.
    if (!bIsDefined) {
      KDN_TRACE("no object attribute '", usEmbeddedObjAttrName, "'");
      KDN_RETURN_OK;
    }
  }
  KDNObjectAttr* pObjectAttr = NULL;
  hr = spINodeAttributes->GetObjectAttributePtr(usEmbeddedObjAttrName, &pObjectAttr);
  KDN_CHECK_HR(hr, "spINodeAttributes->GetObjectAttributePtr");
  KDN_CHECK_ASSERT(pObjectAttr != NULL);
  CATBaseUnknown_var spEmbeddedObject = pObjectAttr->GetObjectW();
  // The optional check only concerns the existence of the attribute. An attribute that exists but
  // holds no object is refused here, whatever bCheckIfDefined says.
  KDN_CHECK_VAR(spEmbeddedObject);
  KDNINodeAttributes_var spINodeAttributesOnEmbeddedObj(spEmbeddedObject);
  // The output is set only after this last check, so a non-null result is known to offer the
  // attribute interface.
  KDN_CHECK_VAR(spINodeAttributesOnEmbeddedObj);
  *pspINodeAttributesOnEmbeddedObj = spINodeAttributesOnEmbeddedObj;
  KDN_RETURN_OK;
}

namespace {

// The embedded object's attributes for a read: null (success) when the check
// is asked for and the object attribute or the inner attribute is missing.
HRESULT GetEmbeddedObjectToRead(HRESULT (*pGetEmbeddedObject)(const KDNIPdmNode_var&, const CATUnicodeString&,
                                                              const CATBoolean&, KDNINodeAttributes_var*),
                                const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usEmbeddedObjAttrName,
                                const CATUnicodeString& usEmbeddedAttrName, const CATBoolean& bCheckIfDefined,
                                KDNINodeAttributes_var* pspEmbedded) {
  // Adds a second existence check, for the inner attribute, to the one GetEmbeddedObject makes for
  // the object attribute. The lookup arrives as a function pointer because this is a free function
  // outside the class; the three getters below pass their static member GetEmbeddedObject.
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetEmbeddedObjectToRead");
  HRESULT hr = pGetEmbeddedObject(spIPdmNode, usEmbeddedObjAttrName, bCheckIfDefined, pspEmbedded);
  KDN_CHECK_HR(hr, "GetEmbeddedObject");
  // A null handle means the object attribute is missing, so there is nothing to ask. Without the
  // check the handle is returned untested, and a missing inner attribute is left to the getter's
  // own read.
  if (!*pspEmbedded || !bCheckIfDefined) KDN_RETURN_OK;
  CATBoolean bIsDefined = FALSE;
  // This question goes to the embedded object, not to the node. If the node has the object
  // attribute "A" but the object in it has no "B", the first check passes and this one finds the
  // gap; the handle is then reset to null, so the getter sees the same result as if "A" were
  // missing.
  hr = (*pspEmbedded)->AttributeIsDefined(usEmbeddedAttrName, &bIsDefined);
  KDN_CHECK_HR(hr, "spEmbedded->AttributeIsDefined");
  if (!bIsDefined) {
    KDN_TRACE("no attribute '", usEmbeddedAttrName, "' in the embedded object '", usEmbeddedObjAttrName, "'");
    *pspEmbedded = NULL_var;
  }
  KDN_RETURN_OK;
}

}  // namespace

// ---- reading -------------------------------------------------------------------------------------

HRESULT KDNSchemaUtil::GetEmbeddedStringAttributeValue(const KDNIPdmNode_var& spIPdmNode,
                                                       const CATUnicodeString& usEmbeddedObjAttrName,
                                                       const CATUnicodeString& usEmbeddedAttrName,
                                                       const CATBoolean& bCheckIfDefined,
                                                       CATUnicodeString* pusEmbeddedAttributeValue) {
  // An empty result with success can mean that the attribute is missing (only with bCheckIfDefined
  // TRUE) or that its value is empty. A caller that must tell the two apart cannot do so from this
  // call alone.
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetEmbeddedStringAttributeValue");
  KDN_CHECK_ASSERT(pusEmbeddedAttributeValue != NULL);
  *pusEmbeddedAttributeValue = "";

  KDNINodeAttributes_var spEmbedded;
  HRESULT hr = GetEmbeddedObjectToRead(&GetEmbeddedObject, spIPdmNode, usEmbeddedObjAttrName, usEmbeddedAttrName,
                                       bCheckIfDefined, &spEmbedded);
  // The helper has already run this failure through its own check, so the code is passed up
  // unchanged.
  if (FAILED(hr)) return hr;
  if (!spEmbedded) KDN_RETURN_OK;
  CATUnicodeString usValue;
  // Read into a local first, so that a failing read leaves the caller with the empty string set at
  // the start. The third argument is FALSE here but TRUE in GetEmbeddedDescriptionAttributeValue,
  // where a simple list may also supply the value.
  hr = spEmbedded->GetStringAttributeValue(usEmbeddedAttrName, &usValue, FALSE, TRUE);
  KDN_CHECK_HR(hr, "spEmbedded->GetStringAttributeValue");
  *pusEmbeddedAttributeValue = usValue;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetEmbeddedSimpleListValues(const KDNIPdmNode_var& spIPdmNode,
                                                   const CATUnicodeString& usEmbeddedObjAttrName,
                                                   const CATUnicodeString& usEmbeddedAttrName,
                                                   const CATBoolean& bCheckIfDefined,
                                                   CATListValCATUnicodeString* pusEmbeddedAttributeValueList) {
  // Unlike the string getter, this one does not clear the output at the start: the list is
  // replaced as a whole after a complete read. On a failure, or when the check finds the attribute
  // missing, it keeps what the caller passed in, so pass an empty list if that case matters.
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetEmbeddedSimpleListValues");
  KDN_CHECK_ASSERT(pusEmbeddedAttributeValueList != NULL);

  KDNINodeAttributes_var spEmbedded;
  HRESULT hr = GetEmbeddedObjectToRead(&GetEmbeddedObject, spIPdmNode, usEmbeddedObjAttrName, usEmbeddedAttrName,
                                       bCheckIfDefined, &spEmbedded);
  if (FAILED(hr)) return hr;
  if (!spEmbedded) KDN_RETURN_OK;
  KDNSimpleListAttr* pSimpleListAttr = NULL;
  // The pointer leads to the attribute inside the embedded object and is not released here; only
  // the copied values leave this method.
  hr = spEmbedded->GetSimpleListAttributePtr(usEmbeddedAttrName, &pSimpleListAttr);
  KDN_CHECK_HR(hr, "spEmbedded->GetSimpleListAttributePtr");
  KDN_CHECK_ASSERT(pSimpleListAttr != NULL);
  // Read completely before the caller's list is replaced.
  CATListValCATUnicodeString Values;
  hr = pSimpleListAttr->GetValues(&Values);
  KDN_CHECK_HR(hr, "pSimpleListAttr->GetValues");
  *pusEmbeddedAttributeValueList = Values;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetEmbeddedNameValueListElements(const KDNIPdmNode_var& spIPdmNode,
                                                        const CATUnicodeString& usEmbeddedObjAttrName,
                                                        const CATUnicodeString& usEmbeddedAttrName,
                                                        const CATBoolean& bCheckIfDefined,
                                                        CATListValCATUnicodeString* pusEmbeddedAttributeNameList,
                                                        CATListValCATUnicodeString* pusEmbeddedAttributeValueList) {
  // Entry i of the name list belongs to entry i of the value list. As in
  // GetEmbeddedSimpleListValues, both outputs keep their old content when the attribute is missing
  // or the read fails.
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetEmbeddedNameValueListElements");
  KDN_CHECK_ASSERT(pusEmbeddedAttributeNameList != NULL);
  KDN_CHECK_ASSERT(pusEmbeddedAttributeValueList != NULL);

  KDNINodeAttributes_var spEmbedded;
  HRESULT hr = GetEmbeddedObjectToRead(&GetEmbeddedObject, spIPdmNode, usEmbeddedObjAttrName, usEmbeddedAttrName,
                                       bCheckIfDefined, &spEmbedded);
  if (FAILED(hr)) return hr;
  if (!spEmbedded) KDN_RETURN_OK;
  KDNNameValueListAttr* pNameValueListAttr = NULL;
  hr = spEmbedded->GetNameValueListAttributePtr(usEmbeddedAttrName, &pNameValueListAttr);
  KDN_CHECK_HR(hr, "spEmbedded->GetNameValueListAttributePtr");
  KDN_CHECK_ASSERT(pNameValueListAttr != NULL);
  CATListValCATUnicodeString Names, Values;
  // Both lists are read into locals and compared before either output is assigned, so the caller
  // never gets new names beside old values.
  hr = pNameValueListAttr->GetNamesAndValues(&Names, &Values);
  KDN_CHECK_HR(hr, "pNameValueListAttr->GetNamesAndValues");
  // The two lists are read pairwise: they never differ in length.
  KDN_CHECK_ASSERT(Names.Size() == Values.Size());
  *pusEmbeddedAttributeNameList = Names;
  *pusEmbeddedAttributeValueList = Values;
  KDN_RETURN_OK;
}

// ---- writing -------------------------------------------------------------------------------------

HRESULT KDNSchemaUtil::SetEmbeddedStringAttributeValue(const KDNIPdmNode_var& spIPdmNode,
                                                       const CATUnicodeString& usEmbeddedObjAttrName,
                                                       const CATUnicodeString& usEmbeddedAttrName,
                                                       const CATUnicodeString& usEmbeddedAttributeValue) {
  // Writing has no bCheckIfDefined: the object attribute must already exist and hold an object,
  // since nothing here creates one.
  KDN_DEBUG_SCOPE("KDNSchemaUtil::SetEmbeddedStringAttributeValue");
  KDNINodeAttributes_var spEmbedded;
  HRESULT hr = GetEmbeddedObject(spIPdmNode, usEmbeddedObjAttrName, FALSE, &spEmbedded);
  KDN_CHECK_HR(hr, "GetEmbeddedObject");
  // With the check switched off GetEmbeddedObject does not return null with success, so this only
  // guards the dereference below should that rule ever change.
  KDN_CHECK_VAR(spEmbedded);
  hr = spEmbedded->SetStringAttributeValue(usEmbeddedAttrName, usEmbeddedAttributeValue);
  KDN_CHECK_HR(hr, "spEmbedded->SetStringAttributeValue");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::SetEmbeddedSimpleListValues(const KDNIPdmNode_var& spIPdmNode,
                                                   const CATUnicodeString& usEmbeddedObjAttrName,
                                                   const CATUnicodeString& usEmbeddedAttrName,
                                                   const CATListValCATUnicodeString& EmbeddedAttributeValueList) {
  // Hands the whole list to the attribute in one call, through the same two steps as the getter:
  // first the embedded object, then its simple-list attribute.
  KDN_DEBUG_SCOPE("KDNSchemaUtil::SetEmbeddedSimpleListValues");
  KDNINodeAttributes_var spEmbedded;
  HRESULT hr = GetEmbeddedObject(spIPdmNode, usEmbeddedObjAttrName, FALSE, &spEmbedded);
  KDN_CHECK_HR(hr, "GetEmbeddedObject");
  KDN_CHECK_VAR(spEmbedded);
  KDNSimpleListAttr* pSimpleListAttr = NULL;
  hr = spEmbedded->GetSimpleListAttributePtr(usEmbeddedAttrName, &pSimpleListAttr);
  KDN_CHECK_HR(hr, "spEmbedded->GetSimpleListAttributePtr");
  KDN_CHECK_ASSERT(pSimpleListAttr != NULL);
  hr = pSimpleListAttr->SetValues(EmbeddedAttributeValueList);
  KDN_CHECK_HR(hr, "pSimpleListAttr->SetValues");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::SetEmbeddedNameValueListElements(const KDNIPdmNode_var& spIPdmNode,
                                                        const CATUnicodeString& usEmbeddedObjAttrName,
                                                        const CATUnicodeString& usEmbeddedAttrName,
                                                        const CATListValCATUnicodeString& EmbeddedAttributeNameList,
                                                        const CATListValCATUnicodeString& EmbeddedAttributeValueList) {
  // Names and values must have the same length: three names with two values are refused, and the
  // attribute keeps its entries. Two empty lists pass the length check.
  KDN_DEBUG_SCOPE("KDNSchemaUtil::SetEmbeddedNameValueListElements");
  KDNINodeAttributes_var spEmbedded;
  HRESULT hr = GetEmbeddedObject(spIPdmNode, usEmbeddedObjAttrName, FALSE, &spEmbedded);
  KDN_CHECK_HR(hr, "GetEmbeddedObject");
  KDN_CHECK_VAR(spEmbedded);
  KDNNameValueListAttr* pNameValueListAttr = NULL;
  hr = spEmbedded->GetNameValueListAttributePtr(usEmbeddedAttrName, &pNameValueListAttr);
  KDN_CHECK_HR(hr, "spEmbedded->GetNameValueListAttributePtr");
  KDN_CHECK_ASSERT(pNameValueListAttr != NULL);
  // The entries are written pairwise; checked before anything is touched.
  KDN_CHECK_ASSERT(EmbeddedAttributeNameList.Size() == EmbeddedAttributeValueList.Size());
  hr = pNameValueListAttr->SetNamesAndValues(EmbeddedAttributeNameList, EmbeddedAttributeValueList);
  KDN_CHECK_HR(hr, "pNameValueListAttr->SetNamesAndValues");
  KDN_RETURN_OK;
}

// ---- description attributes ------------------------------------------------------------------

HRESULT KDNSchemaUtil::GetEmbeddedDescriptionAttributeInfo(const KDNIPdmNode_var& spIPdmNode,
                                                           const CATUnicodeString& usDescAttrName,
                                                           CATUnicodeString* pusEmbeddedObjAttrName,
                                                           CATUnicodeString* pusEmbeddedAttrName) {
  // Translates the name of a description attribute into the pair that locates its value: the
  // object attribute on the node and the attribute inside the embedded object. The pair comes from
  // the description of the node's schema node; the node's own attributes are not read.
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetEmbeddedDescriptionAttributeInfo");
  KDN_CHECK_ASSERT(pusEmbeddedObjAttrName != NULL);
  KDN_CHECK_ASSERT(pusEmbeddedAttrName != NULL);
  *pusEmbeddedObjAttrName = "";
  *pusEmbeddedAttrName = "";
  KDN_CHECK_VAR(spIPdmNode);

  KDNSchemaNode* pSchemaNode = NULL;
  HRESULT hr = spIPdmNode->GetSchemaNodePtr(&pSchemaNode);
  // A failed lookup and a successful one without a schema node are treated alike: both end in the
  // general failure, and the lookup's own code is not passed on.
  if (FAILED(hr) || !pSchemaNode) {
    KDN_TRACE("the node has no schema node");
    KDN_RETURN_FAIL;
  }
  const KDNSchemaDescription* pDescription = pSchemaNode->GetDescriptionPtr();
  if (!pDescription) {
    KDN_TRACE("the schema node '", pSchemaNode->GetName(), "' has no description");
    KDN_RETURN_FAIL;
  }
  // Description attributes are counted from 1, so the last valid position equals the count. The
  // first one with a matching name wins and ends the search.
  for (int i = 1; i <= pDescription->GetDescAttrCount(); i++) {
    KDNSchemaAttributeRep* pDescAttr = NULL;
    hr = pDescription->GetDescAttrPtr(i, &pDescAttr);
    KDN_CHECK_HR(hr, "pDescription->GetDescAttrPtr");
    if (pDescAttr && pDescAttr->GetName() == usDescAttrName) {
      *pusEmbeddedObjAttrName = pDescAttr->GetEmbeddedObjAttr();
      *pusEmbeddedAttrName = pDescAttr->GetEmbeddedAttr();
      break;
    }
  }
  // An unknown name also ends here with success, leaving both outputs empty. Callers have to test
  // the names, as GetEmbeddedDescriptionAttributeValue does.
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetEmbeddedDescriptionAttributeValue(const KDNIPdmNode_var& spIPdmNode,
                                                            const CATUnicodeString& usDescAttrName,
                                                            CATUnicodeString* pusEmbeddedAttributeValue) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetEmbeddedDescriptionAttributeValue");
  KDN_CHECK_ASSERT(pusEmbeddedAttributeValue != NULL);
  *pusEmbeddedAttributeValue = "";

  CATUnicodeString usEmbeddedObjAttrName, usEmbeddedAttrName;
  HRESULT hr = GetEmbeddedDescriptionAttributeInfo(spIPdmNode, usDescAttrName, &usEmbeddedObjAttrName,
                                                   &usEmbeddedAttrName);
  KDN_CHECK_HR(hr, "GetEmbeddedDescriptionAttributeInfo");
  // These two checks turn an unknown description attribute, or one that does not point into an
  // embedded object, into a failure; the lookup above reports success for it.
  KDN_CHECK_ASSERT(usEmbeddedObjAttrName != "");
  KDN_CHECK_ASSERT(usEmbeddedAttrName != "");

  KDNINodeAttributes_var spEmbedded;
  // The schema promises this object, so it is fetched without the existence check and its absence
  // is an error, not an empty value.
  hr = GetEmbeddedObject(spIPdmNode, usEmbeddedObjAttrName, FALSE, &spEmbedded);
  KDN_CHECK_HR(hr, "GetEmbeddedObject");
  KDN_CHECK_VAR(spEmbedded);
  // A simple list of that name gives its first value.
  CATUnicodeString usValue;
  hr = spEmbedded->GetStringAttributeValue(usEmbeddedAttrName, &usValue, TRUE, TRUE);
  KDN_CHECK_HR(hr, "spEmbedded->GetStringAttributeValue");
  *pusEmbeddedAttributeValue = usValue;
  KDN_RETURN_OK;
}

// ---- session settings ------------------------------------------------------------------------

HRESULT KDNSchemaUtil::GetSupportLegacyEmbeddedInstances(CATBoolean* pbSupportLegacyEmbeddedInstances) {
  // The output is written only at the very end. On a failure it keeps the caller's value, so the
  // result code must be tested before the flag is used.
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSupportLegacyEmbeddedInstances");
  KDN_CHECK_ASSERT(pbSupportLegacyEmbeddedInstances != NULL);

  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  KDNSessionSettings* pSessionSettings = NULL;
  hr = pSchema->GetSessionSettingsPtr(&pSessionSettings);
  if (FAILED(hr)) {
    // A site whose schema has no session settings is told which element it
    // lacks.
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("the schema has no 'sessionSettings'");
    KDN_RETURN_ERROR(KDNMessageUtil::XmlElementMissingError("sessionSettings"));
  }
  KDN_CHECK_ASSERT(pSessionSettings != NULL);
  // The two levels differ when something is missing: a schema without session settings is an
  // error, while settings without this element mean FALSE. Hence the pointer may be null after a
  // successful call and is tested before its value is read.
  KDNSupportLegacyEmbeddedInstances* pSupportLegacyEmbeddedInstances = NULL;
  hr = pSessionSettings->GetSupportLegacyEmbeddedInstancesPtr(&pSupportLegacyEmbeddedInstances);
  KDN_CHECK_HR(hr, "pSessionSettings->GetSupportLegacyEmbeddedInstancesPtr");
  *pbSupportLegacyEmbeddedInstances =
      pSupportLegacyEmbeddedInstances ? pSupportLegacyEmbeddedInstances->GetValue() : FALSE;
  KDN_RETURN_OK;
}
