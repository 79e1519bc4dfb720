// Form field values listed as value containers, moved to and from
// information nodes, and a field filled from the attribute of a PDM node.

#include "KDNAttributeValuesContainer.h"
#include "KDNDataSourceContainer.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNIInfoNode.h"
#include "KDNINodeAttributes.h"
#include "KDNInfoUtil.h"
#include "KDNNameValueListAttr.h"
#include "KDNSchemaUtil.h"
#include "KDNSimpleListAttr.h"
#include "KDNStringUtil.h"
#include "KDNUserInterfaceUtil.h"

HRESULT KDNUserInterfaceUtil::GetAllDialogContainerAttributes(const KDNFormAttrListCont* pFormAttrListCont,
                                                              CATListValCATUnicodeString* pAttrNameList,
                                                              CATListPtrKDNAttributeValuesContainer* pAttrValueList,
                                                              unsigned char* pbValuesValid,
                                                              CATListPtrKDNDialogElementContainer* pDialogElements,
                                                              CATUnicodeString* pusFirstInvalid,
                                                              unsigned char bWithDisplayOnly) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetAllDialogContainerAttributes");
  KDN_CHECK_ASSERT(pFormAttrListCont != NULL);
  KDN_CHECK_ASSERT(pAttrNameList != NULL);
  KDN_CHECK_ASSERT(pAttrValueList != NULL);
  // Reading the widgets changes the fields, not the form: the container is
  // never made constant by its owners.
  KDNFormAttrListCont* pForm = const_cast<KDNFormAttrListCont*>(pFormAttrListCont);
  CATListPtrKDNDialogElementContainer Fields;
  KDN_CHECK_HR(pForm->GetAllDialogAttributes(&Fields, pbValuesValid, pusFirstInvalid, bWithDisplayOnly),
               "pFormAttrListCont->GetAllDialogAttributes");
  if (pDialogElements) *pDialogElements = Fields;
  for (int i = 1; i <= Fields.Size(); ++i) {
    const KDNDialogElementContainer* pDialogElement = Fields[i];
    KDN_CHECK_ASSERT(pDialogElement);
    KDNAttributeValuesContainer* pContainer = nullptr;
    HRESULT hr = S_OK;
    if (pDialogElement->IsSingleValue()) {
      const KDNDataSourceContainer* pDataSource = pDialogElement->GetDataSourceContainer();
      pContainer = new KDNAttributeValuesContainer();
      pContainer->SetIsSingleAttributeValue(TRUE, pDataSource && pDataSource->IsBooleanValueSet() ? TRUE : FALSE);
      hr = pContainer->SetAttributeValue(pDialogElement->GetValue());
    } else if (pDialogElement->IsValueSet()) {
      pContainer = new KDNAttributeValuesContainer();
      pContainer->SetIsAttributeValueSet(TRUE);
      hr = pContainer->SetAttributeValueSet(pDialogElement->GetValueSet());
    } else if (pDialogElement->IsNameValueList()) {
      pContainer = new KDNAttributeValuesContainer();
      pContainer->SetIsAttributeNameValueSet(TRUE);
      hr = pContainer->SetAttributeNameSet(pDialogElement->GetNameValueListNames());
      if (SUCCEEDED(hr)) hr = pContainer->SetAttributeValueSet(pDialogElement->GetNameValueListValues());
    } else {
      continue;
    }
    if (SUCCEEDED(hr))
      hr = pContainer->SetEmbeddedInformation(pDialogElement->GetEmbeddedObjAttr(),
                                              pDialogElement->GetEmbeddedAttribute());
    // Appended before the result is looked at: the caller deletes it.
    pAttrNameList->Append(pDialogElement->GetName());
    pAttrValueList->Append(pContainer);
    KDN_CHECK_HR(hr, "pAttrValue->SetAttributeValue");
  }
  KDN_CHECK_ASSERT(pAttrNameList->Size() == pAttrValueList->Size());
  return S_OK;
}

HRESULT KDNUserInterfaceUtil::CopyDialogAttributesToInfoNode(const CATListPtrKDNDialogElementContainer& DlgAttrs,
                                                             KDNIInfoNode_var* pspIInfoNode) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CopyDialogAttributesToInfoNode");
  KDN_CHECK_ASSERT(pspIInfoNode != NULL);
  KDN_TRACE("nb of dlg attrs:", DlgAttrs.Size());
  KDNIInfoNode_var spIInfoNode;
  KDN_CHECK_HR(KDNInfoUtil::CreateInfoNode("", &spIInfoNode), "KDNInfoUtil::CreateInfoNode");
  KDN_CHECK_VAR(spIInfoNode);
  for (int i = 1; i <= DlgAttrs.Size(); ++i) {
    const KDNDialogElementContainer* pField = DlgAttrs[i];
    KDN_CHECK_ASSERT(pField);
    if (pField->GetMode() == "output") {
      KDN_TRACE("skipping output attribute '", pField->GetName(), "'");
      continue;
    }
    if (pField->IsSingleValue()) {
      KDN_TRACE("setting attribute '", pField->GetName(), "' to '", pField->TraceableValue(pField->GetValue()), "'");
      KDN_CHECK_HR(spIInfoNode->SetAttr(pField->GetName(), pField->GetValue(), 0), "spIInfoNode->SetAttr");
    } else if (pField->IsValueSet()) {
      CATUnicodeString usJoined;
      KDNStringUtil::ConvertListToString(pField->GetValueSet(), "\n", &usJoined);
      KDN_TRACE("setting attribute '", pField->GetName(), "' to '", pField->TraceableValue(usJoined), "'");
      KDN_CHECK_HR(spIInfoNode->SetAttr(pField->GetName(), pField->GetValueSet()), "spIInfoNode->SetAttr");
    }
  }
  *pspIInfoNode = spIInfoNode;
  KDN_CHECK_VAR(*pspIInfoNode);
  return S_OK;
}

HRESULT KDNUserInterfaceUtil::CopyInfoNodeAttibutesToDialog(const KDNIInfoNode_var& spIInfoNode,
                                                            CATListPtrKDNDialogElementContainer* pDlgAttrs) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CopyInfoNodeAttibutesToDialog");
  KDN_CHECK_VAR(spIInfoNode);
  KDN_CHECK_ASSERT(pDlgAttrs != NULL);
  KDN_TRACE("nb of dlg attrs:", pDlgAttrs->Size());
  for (int i = 1; i <= pDlgAttrs->Size(); ++i) {
    KDNDialogElementContainer* pField = (*pDlgAttrs)[i];
    KDN_CHECK_ASSERT(pField);
    const CATUnicodeString& usName = pField->GetName();
    const CATUnicodeString& usType = pField->GetWidgetType();
    const unsigned char bFieldWritesWidget =
        (usType == "SingleLineEditor" || usType == "Date" || usType == "MultiLineEditor" || usType == "ComboBox" ||
         usType == "ComboBoxDate" || usType == "SingleCheckBox")
            ? TRUE
            : FALSE;
    if (pField->IsSingleValue()) {
      CATUnicodeString usValue;
      const HRESULT hr = spIInfoNode->GetAttr(usName, &usValue, 0);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE("attribute '", usName, "' not found, continuing.");
        continue;
      }
      if (pField->GetMode() != "update") continue;
      KDN_CHECK_HR(pField->SetValue(usValue, bFieldWritesWidget, FALSE), "(*pDlgAttrs)[i]->SetValue");
    } else if (pField->IsValueSet()) {
      CATListValCATUnicodeString Values;
      const HRESULT hr = spIInfoNode->GetAttr(usName, &Values, 0);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE("attribute '", usName, "' not found, continuing.");
        continue;
      }
      if (pField->GetMode() != "update") continue;
      KDN_CHECK_HR(pField->SetValueSet(Values, bFieldWritesWidget), "(*pDlgAttrs)[i]->SetValueSet");
    } else {
      continue;
    }
    if (bFieldWritesWidget) continue;
    // Lists, check boxes and radio buttons, which the field cannot write
    // itself, show the value through the form writer of their kind.
    CATListPtrKDNDialogElementContainer Written;
    Written.Append(pField);
    KDN_CHECK_HR(KDNDialogUtil::SetAttributesValues(Written, nullptr, "", NULL_var), "KDNDialogUtil::SetAttributesValues");
  }
  return S_OK;
}

HRESULT KDNUserInterfaceUtil::GetAttributeValueFromPdmNode(KDNDialogElementContainer* pDialogElementContainer,
                                                           const KDNIPdmNode_var& spIPdmNode,
                                                           const unsigned char& bCheckIfAttrIsDefined) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetAttributeValueFromPdmNode");
  KDN_CHECK_ASSERT(pDialogElementContainer != NULL);
  KDNINodeAttributes_var spINodeAttributesOnPdmNode(spIPdmNode);
  KDN_CHECK_VAR(spINodeAttributesOnPdmNode);
  KDNDialogElementContainer* pField = pDialogElementContainer;
  const CATUnicodeString usFormAttributeName = pField->GetName();
  KDN_CHECK_ASSERT(usFormAttributeName != "");
  const CATUnicodeString usEmbeddedObjAttr = pField->GetEmbeddedObjAttr();
  if (usEmbeddedObjAttr != "") {
    const CATUnicodeString usAttrNameInEmbedded = pField->GetEmbeddedAttribute();
    KDN_CHECK_ASSERT(usAttrNameInEmbedded != "");
    const CATBoolean bCheck = bCheckIfAttrIsDefined ? TRUE : FALSE;
    if (pField->IsSingleValue()) {
      CATUnicodeString usValue;
      KDN_CHECK_HR(KDNSchemaUtil::GetEmbeddedStringAttributeValue(spIPdmNode, usEmbeddedObjAttr, usAttrNameInEmbedded,
                                                                  bCheck, &usValue),
                   "KDNSchemaUtil::GetEmbeddedStringAttributeValue");
      KDN_CHECK_HR(pField->SetValue(usValue, FALSE, FALSE), "SetValue");
    } else if (pField->IsValueSet()) {
      CATListValCATUnicodeString Values;
      KDN_CHECK_HR(KDNSchemaUtil::GetEmbeddedSimpleListValues(spIPdmNode, usEmbeddedObjAttr, usAttrNameInEmbedded,
                                                              bCheck, &Values),
                   "KDNSchemaUtil::GetEmbeddedSimpleListValues");
      KDN_CHECK_HR(pField->SetValueSet(Values, FALSE), "SetValueSet");
    } else if (pField->IsNameValueList()) {
      CATListValCATUnicodeString Names, Values;
      KDN_CHECK_HR(KDNSchemaUtil::GetEmbeddedNameValueListElements(spIPdmNode, usEmbeddedObjAttr, usAttrNameInEmbedded,
                                                                   bCheck, &Names, &Values),
                   "KDNSchemaUtil::GetEmbeddedNameValueListElements");
      pField->SetNameValueListNames(Names);
      pField->SetNameValueListValues(Values);
    } else {
      KDN_RETURN_FAIL;
    }
    return S_OK;
  }
  if (bCheckIfAttrIsDefined) {
    CATBoolean bIsDefined = FALSE;
    KDN_CHECK_HR(spINodeAttributesOnPdmNode->AttributeIsDefined(usFormAttributeName, &bIsDefined),
                 "AttributeIsDefined");
    if (!bIsDefined) {
      KDN_TRACE("attribute '", usFormAttributeName, "' is not defined, field unchanged");
      return S_OK;
    }
  }
  if (pField->IsSingleValue()) {
    CATUnicodeString usValue;
    KDN_CHECK_HR(spINodeAttributesOnPdmNode->GetStringAttributeValue(usFormAttributeName, &usValue, FALSE, TRUE),
                 "spINodeAttributesOnPdmNode->GetStringAttributeValue");
    KDN_CHECK_HR(pField->SetValue(usValue, FALSE, FALSE), "SetValue");
  } else if (pField->IsValueSet()) {
    KDNSimpleListAttr* pValueSetAttr = nullptr;
    KDN_CHECK_HR(spINodeAttributesOnPdmNode->GetSimpleListAttributePtr(usFormAttributeName, &pValueSetAttr),
                 "spINodeAttributesOnPdmNode->GetSimpleListAttributePtr");
    KDN_CHECK_ASSERT(pValueSetAttr != NULL);
    CATListValCATUnicodeString Values;
    KDN_CHECK_HR(pValueSetAttr->GetValues(&Values), "pValueSetAttr->GetValues");
    KDN_CHECK_HR(pField->SetValueSet(Values, FALSE), "SetValueSet");
  } else if (pField->IsNameValueList()) {
    KDNNameValueListAttr* pNameValueListAttr = nullptr;
    KDN_CHECK_HR(spINodeAttributesOnPdmNode->GetNameValueListAttributePtr(usFormAttributeName, &pNameValueListAttr),
                 "spINodeAttributesOnPdmNode->GetNameValueListAttributePtr");
    KDN_CHECK_ASSERT(pNameValueListAttr != NULL);
    CATListValCATUnicodeString Names, Values;
    KDN_CHECK_HR(pNameValueListAttr->GetNamesAndValues(&Names, &Values), "pNameValueListAttr->GetNamesAndValues");
    pField->SetNameValueListNames(Names);
    pField->SetNameValueListValues(Values);
  } else {
    KDN_RETURN_FAIL;
  }
  return S_OK;
}
