// One schema form inside a dialog: its dialog XML, and the look-up of the
// fields that play a role for the program (part number, file name, auto
// name, derived fields, tagged fields).

#include "CATListPtrKDNAttributeValuesContainer.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNDebugUtil.h"
#include "KDNDialogAttributeList.h"
#include "KDNDialogElementContainer.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHtUtil.h"
#include "KDNSchemaAttribute.h"
#include "KDNSchemaForm.h"
#include "KDNStringUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The lists count from 1, and each container is deleted before RemoveAll drops the pointers.
// Emptying the list as well keeps a later walk over it from meeting deleted containers.
void DeleteValues(CATListPtrKDNAttributeValuesContainer& Values) {
  for (int i = 1; i <= Values.Size(); ++i) delete Values[i];
  Values.RemoveAll();
}

// Appends ' name="value"' with the value escaped once.
void AppendXmlAttribute(const char* pcName, const CATUnicodeString& usValue, CATUnicodeString* pusXml) {
  // The conversion rewrites the string it is given, so it works on a copy and the caller's value
  // stays as it was. Only the value is escaped: pcName goes in unchanged and must already be a
  // valid XML name. "form" with the value Query gives ' form="Query"'.
  CATUnicodeString usEscaped(usValue);
  KDNStringUtil::ConvertDisplayStringToXmlString(usEscaped, TRUE, FALSE);
  pusXml->Append(" ");
  pusXml->Append(pcName);
  pusXml->Append("=\"");
  pusXml->Append(usEscaped);
  pusXml->Append("\"");
}

}  // namespace

// Writes one d element, such as '<d key="K1" class="Part" form="Query" >...</d>', whose content is
// the XML of the dialog's attributes. The text grows in a local string and reaches
// *pusDialogXmlString only after the last check, so a failure leaves the caller's string
// untouched. An earlier content of that string is replaced, not extended.
HRESULT KDNFormAttrListCont::ToXml(CATUnicodeString* pusDialogXmlString, const CATUnicodeString& usClass,
                                   const CATUnicodeString& usForm, unsigned char bWithDisplayOnly,
                                   const CATUnicodeString& usKey,
                                   const CATHashTabKDNHashTableNvSetValue* pDialogInfoHt) {
  KDN_DEBUG_SCOPE("KDNFormAttrListCont::ToXml");
  KDN_CHECK_ASSERT(pusDialogXmlString != NULL);
  CATListValCATUnicodeString Names;
  CATListPtrKDNAttributeValuesContainer Values;
  HRESULT hr =
      KDNUserInterfaceUtil::GetAllDialogContainerAttributes(this, &Names, &Values, NULL, NULL, NULL, bWithDisplayOnly);
  // A failed call may already have filled part of the list, so the containers are deleted before
  // the error check can leave the method.
  if (FAILED(hr)) {
    DeleteValues(Values);
    KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::GetAllDialogContainerAttributes");
  }
  // The list refers to the value containers: they go after the writing.
  KDNDialogAttributeList DialogAttributeList;
  hr = DialogAttributeList.SetList(Names, Values);
  CATUnicodeString usAttributes;
  if (SUCCEEDED(hr)) {
    hr = DialogAttributeList.ToXml(&usAttributes, FALSE);
    // The attribute list lives until the method ends, so it is emptied before its containers are
    // deleted. hr still holds the result of ToXml; the result of this SetList call is not looked
    // at.
    DialogAttributeList.SetList(CATListValCATUnicodeString(), CATListPtrKDNAttributeValuesContainer());
    DeleteValues(Values);
    KDN_CHECK_HR(hr, "DialogAttributeList.ToXml");
  } else {
    DeleteValues(Values);
    KDN_CHECK_HR(hr, "DialogAttributeList.SetList");
  }

  CATUnicodeString usXml = "<d";
  // An empty key leaves the attribute out, whereas class and form are written in every case, as ""
  // when neither the argument nor the schema form supplies a text.
  if (usKey != "") AppendXmlAttribute("key", usKey, &usXml);
  CATUnicodeString usClassText = usClass;
  // A class or form passed by the caller takes precedence; the schema form is asked only for an
  // empty one.
  if (usClassText == "" && m_pSchemaForm) usClassText = m_pSchemaForm->GetContext();
  AppendXmlAttribute("class", usClassText, &usXml);
  CATUnicodeString usFormText = usForm;
  if (usFormText == "" && m_pSchemaForm) usFormText = m_pSchemaForm->GetName();
  AppendXmlAttribute("form", usFormText, &usXml);
  // The entries are looked up by usKey, so without a key or a table none of the four attributes is
  // written.
  if (pDialogInfoHt && usKey != "")
    for (const char* pcName : {"changedAttr", "newAttrVal", "action", "actionData"}) {
      CATUnicodeString usValue;
      const HRESULT hrLookUp = KDNHtUtil::GetValue(*pDialogInfoHt, usKey, pcName, &usValue);
      // A missing entry is normal here: its error is forgotten so that it does not linger as a
      // failure of ToXml, and only this one attribute is left out.
      if (FAILED(hrLookUp)) {
        KDNErrorUtil::ForgetError(hrLookUp);
        continue;
      }
      AppendXmlAttribute(pcName, usValue, &usXml);
    }
  usXml.Append(" >");
  // This text is markup already and goes in as it is; escaping it here would turn its tags into
  // plain text.
  usXml.Append(usAttributes);
  usXml.Append("</d>");
  *pusDialogXmlString = usXml;
  KDN_RETURN_OK;
}

// Walks the fields in form order and collects those that play the role iType. The result holds the
// same pointers as the field list, not copies, so the caller must not delete them. Finding nothing
// is a success with an empty list; GetSpecialDialogElementValue and
// GetKdnAttrInfoDialogElementValue turn that into a failure for their own callers.
HRESULT KDNFormAttrListCont::GetSpecialDialogElements(const KDNSpecialAttrType& iType, unsigned char bSingleValuesOnly,
                                                      CATListPtrKDNDialogElementContainer* pListOfDialogElements,
                                                      const CATUnicodeString& usExpectedKdnAttrInfo,
                                                      unsigned char bAllOwnTagMatches) {
  KDN_DEBUG_SCOPE("KDNFormAttrListCont::GetSpecialDialogElements");
  KDN_CHECK_ASSERT(pListOfDialogElements != NULL);
  pListOfDialogElements->RemoveAll();
  CATListPtrKDNDialogElementContainer Fields;
  KDN_CHECK_HR(GetListOfDialogElements(&Fields), "GetListOfDialogElements");
  for (int i = 1; i <= Fields.Size(); ++i) {
    KDNDialogElementContainer* pDialogElementContainer = Fields[i];
    KDN_CHECK_ASSERT(pDialogElementContainer != NULL);
    if (bSingleValuesOnly && !pDialogElementContainer->IsSingleValue()) continue;
    // A tag on the field itself is tried before the schema's tag. Without bAllOwnTagMatches the
    // first such hit ends the search, but earlier hits by schema tag stay in the list. If field 1
    // matches by schema tag and fields 2 and 3 by their own, the result is 1, 2 with FALSE and 1,
    // 2, 3 with TRUE.
    if (iType == KDN_SPECIALATTR_ATTRINFO && usExpectedKdnAttrInfo != "" &&
        pDialogElementContainer->GetKdnAttrInfo() != "" &&
        pDialogElementContainer->GetKdnAttrInfo() == usExpectedKdnAttrInfo) {
      pListOfDialogElements->Append(pDialogElementContainer);
      if (!bAllOwnTagMatches) KDN_RETURN_OK;
      // The field is already in the list; going on to the schema tag could append it a second
      // time.
      continue;
    }
    KDNSchemaAttribute* pSchemaAttribute = nullptr;
    KDN_CHECK_HR(pDialogElementContainer->GetCorrespondingSchemaAttributePtr(&pSchemaAttribute),
                 "pDialogElementContainer->GetCorrespondingSchemaAttributePtr");
    // A field without a schema attribute can match only by its own tag, which was tried above.
    if (!pSchemaAttribute) continue;
    bool bMatches = false;
    switch (iType) {
      case KDN_SPECIALATTR_PARTNUMBER:
        bMatches = pSchemaAttribute->GetIsPartNumber();
        break;
      case KDN_SPECIALATTR_FILENAME:
        bMatches = pSchemaAttribute->GetIsFileName();
        break;
      case KDN_SPECIALATTR_AUTONAME:
        bMatches = pSchemaAttribute->GetAutoName();
        break;
      case KDN_SPECIALATTR_DERIVED:
        bMatches = pSchemaAttribute->GetIsDerived();
        break;
      // An empty expected tag accepts any field whose schema tag is not empty. With "A" expected,
      // a schema tag "A" matches, while "B" and "" do not.
      case KDN_SPECIALATTR_ATTRINFO: {
        const CATUnicodeString& usTag = pSchemaAttribute->GetKdnAttrInfoString();
        bMatches = usTag != "" && (usExpectedKdnAttrInfo == "" || usTag == usExpectedKdnAttrInfo);
        break;
      }
      // An unknown type matches no field: it is traced for each field that gets here, and the
      // method still succeeds.
      default:
        KDN_TRACE("invalid special attribute type ", static_cast<int>(iType));
        break;
    }
    if (bMatches) pListOfDialogElements->Append(pDialogElementContainer);
  }
  KDN_RETURN_OK;
}

// Returns the value of the first single-valued field of the type. It fails when there is no such
// field, and then leaves *pValue alone; a field that exists but is empty succeeds with "".
HRESULT KDNFormAttrListCont::GetSpecialDialogElementValue(const KDNSpecialAttrType& iType, CATUnicodeString* pValue) {
  KDN_DEBUG_SCOPE("KDNFormAttrListCont::GetSpecialDialogElementValue");
  KDN_CHECK_ASSERT(pValue != NULL);
  CATListPtrKDNDialogElementContainer Found;
  // No tag is passed on, so for KDN_SPECIALATTR_ATTRINFO any field with a schema tag qualifies.
  KDN_CHECK_HR(GetSpecialDialogElements(iType, TRUE, &Found, "", FALSE), "GetSpecialDialogElements");
  if (Found.Size() == 0) KDN_RETURN_FAIL;
  if (Found.Size() > 1) KDN_TRACE("warning: ", Found.Size(), " fields of the special type ", static_cast<int>(iType));
  *pValue = Found[1]->GetValue();
  KDN_RETURN_OK;
}

// Gives the values in form order. Since FALSE is passed for bAllOwnTagMatches, the list ends at
// the first field whose own tag matches. No match gives an empty list and success.
HRESULT KDNFormAttrListCont::GetKdnAttrInfoDialogElementValues(const CATUnicodeString& usKdnAttrInfo,
                                                               CATListValCATUnicodeString* pAttributeValues) {
  KDN_CHECK_ASSERT(pAttributeValues != NULL);
  pAttributeValues->RemoveAll();
  CATListPtrKDNDialogElementContainer Found;
  KDN_CHECK_HR(GetSpecialDialogElements(KDN_SPECIALATTR_ATTRINFO, TRUE, &Found, usKdnAttrInfo, FALSE),
               "GetSpecialDialogElements");
  for (int i = 1; i <= Found.Size(); ++i) pAttributeValues->Append(Found[i]->GetValue());
  KDN_RETURN_OK;
}

HRESULT KDNFormAttrListCont::GetKdnAttrInfoDialogElementValue(const CATUnicodeString& usKdnAttrInfo,
                                                              CATUnicodeString* pAttributeValue) {
  KDN_DEBUG_SCOPE("KDNFormAttrListCont::GetKdnAttrInfoDialogElementValue");
  KDN_CHECK_ASSERT(pAttributeValue != NULL);
  CATListValCATUnicodeString Values;
  KDN_CHECK_HR(GetKdnAttrInfoDialogElementValues(usKdnAttrInfo, &Values), "GetKdnAttrInfoDialogElementValues");
  // Values[1] exists only when something was found, so this test must stay ahead of the
  // assignment.
  if (Values.Size() == 0) KDN_RETURN_FAIL;
  if (Values.Size() > 1) KDN_TRACE("warning: ", Values.Size(), " fields tagged [", usKdnAttrInfo, "]");
  *pAttributeValue = Values[1];
  KDN_RETURN_OK;
}

// Compares names only, so the field found may also hold a value set. The first field of that name
// wins. When none has it, the method fails without writing *ppDialogElementContainer, so a caller
// should set that pointer to null beforehand or test the result.
HRESULT KDNFormAttrListCont::GetSingleValueDialogElementPtr(const CATUnicodeString& usAttrName,
                                                            KDNDialogElementContainer** ppDialogElementContainer) {
  KDN_CHECK_ASSERT(ppDialogElementContainer != NULL);
  CATListPtrKDNDialogElementContainer Fields;
  const HRESULT hr = GetListOfDialogElements(&Fields);
  if (FAILED(hr)) return hr;
  for (int i = 1; i <= Fields.Size(); ++i) {
    KDNDialogElementContainer* pDialogElement = Fields[i];
    KDN_CHECK_ASSERT(pDialogElement != NULL);
    if (pDialogElement->GetName() != usAttrName) continue;
    *ppDialogElementContainer = pDialogElement;
    KDN_RETURN_OK;
  }
  KDN_RETURN_FAIL;
}
