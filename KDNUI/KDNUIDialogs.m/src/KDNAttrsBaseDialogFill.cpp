// Filling a form of an attribute dialog from the attributes of a PDM node.

#include "KDNAttrsBaseDialog.h"

#include "CATErrorMacros.h"
#include "CATListPtrKDNDialogElementContainer.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobalConstants.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNSimpleListAttr.h"
#include "KDNSpecialAttrType.h"
#include "KDNTraceUtil.h"

// Copies attribute values of a PDM node into the fields of a form. The names come from the form
// itself, so node attributes without a field there are not looked at. String values and autoname
// placeholders are gathered in two parallel lists and written in one call at the end, while list
// attributes are written one by one inside the loop. On the way, the data source of the
// corresponding part is handed to the update context, if both exist.
HRESULT KDNAttrsBaseDialog::FillDialogWithPdmNodeValues(const KDNINodeAttributes_var& spINodeAttributes,
                                                        KDNFormAttrListCont* pFormAttrListCont, unsigned char,
                                                        const CATUnicodeString& usContext) {
  KDN_DEBUG_SCOPE("KDNAttrsBaseDialog::FillDialogWithPdmNodeValues");
  KDN_CHECK_VAR(spINodeAttributes);
  KDN_CHECK_ASSERT(pFormAttrListCont != NULL);
  CATListValCATUnicodeString AttrNames, AttrValues;
  KDN_CHECK_HR(pFormAttrListCont->GetDialogAttributeValues(&AttrNames, &AttrValues),
               "pFormAttrListCont->GetDialogAttributeValues");
  KDN_CHECK_ASSERT_THROW(AttrNames.Size() == AttrValues.Size());

  CATListValCATUnicodeString AutonameFields;
  // With a server method set, AutonameFields stays empty, so the Locate test in the loop finds
  // nothing and the node's own values are used.
  if (KDNSchemaUtil::GetDynDlgServerMethod() == "") {
    CATListPtrKDNDialogElementContainer Fields;
    KDN_CHECK_HR(pFormAttrListCont->GetSpecialDialogElements(KDN_SPECIALATTR_AUTONAME, TRUE, &Fields, "", FALSE),
                 "pFormAttrListCont->GetSpecialDialogElements");
    for (int i = 1; i <= Fields.Size(); ++i)
      if (Fields[i]) AutonameFields.Append(Fields[i]->GetName());
  }

  KDNSchemaForm* pSchemaForm = nullptr;
  const HRESULT hrForm = pFormAttrListCont->GetSchemaFormPtr(&pSchemaForm);
  // A form without a schema form is still filled; it merely loses the placeholders and the data
  // source step.
  KDNErrorUtil::ForgetError(hrForm);
  bool bAutoname = false;
  if (SUCCEEDED(hrForm) && pSchemaForm) {
    bAutoname = pSchemaForm->GetName() == "Register" || pSchemaForm->GetName() == "Create";
    KDNSchemaDataSource* pDataSource = nullptr;
    const HRESULT hrSource = KDNSchemaUtil::GetCorrespondingPartDataSourcePtr(pSchemaForm, &pDataSource);
    KDNErrorUtil::ForgetError(hrSource);
    const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
    if (SUCCEEDED(hrSource) && pDataSource && !!spIPdmUpdCtx) spIPdmUpdCtx->SetCorrespondingPartDataSourcePtr(pDataSource);
  } else {
    KDN_TRACE("the form has no schema form: no autoname values");
  }

  CATListValCATUnicodeString SimpleNames, SimpleValues;
  for (int i = 1; i <= AttrNames.Size(); ++i) {
    const CATUnicodeString& usName = AttrNames[i];
    CATBoolean bIsDefined = FALSE;
    KDN_CHECK_HR_THROW(spINodeAttributes->AttributeIsDefined(usName, &bIsDefined), "AttributeIsDefined");
    // Skipped names never reach the lists, so their fields are not written. This also holds for
    // autoname fields: the placeholder needs the attribute to be defined in the node.
    if (!bIsDefined) {
      CATListValCATUnicodeString NodeNames;
      KDN_CHECK_HR_TRACE(spINodeAttributes->GetAllAttributeNames(&NodeNames), "GetAllAttributeNames");
      KDN_TRACE("not defined in the node:", usName, ", the node's attributes:");
      if (KDNDebugUtil::IsTraceOn()) KDNTraceUtil::PrintStringList(NodeNames);
      continue;
    }
    // Tested before the data type is read, so on a "Register" or "Create" form the placeholder
    // wins over a value the node already has.
    if (bAutoname && AutonameFields.Locate(usName) > 0) {
      SimpleNames.Append(usName);
      SimpleValues.Append(KDNSchemaUtil::GetAutonameDlgAttrValue());
      continue;
    }
    CATUnicodeString usDataType;
    KDN_CHECK_HR_THROW(spINodeAttributes->GetAttributeDataType(usName, &usDataType), "GetAttributeDataType");
    if (usDataType == usSTRING) {
      CATUnicodeString usValue;
      KDN_CHECK_HR_THROW(spINodeAttributes->GetStringAttributeValue(usName, &usValue, FALSE, TRUE),
                         "GetStringAttributeValue");
      SimpleNames.Append(usName);
      SimpleValues.Append(usValue);
    } else if (usDataType == usSIMPLE_LIST) {
      KDNNodeAttr* pAttribute = nullptr;
      KDN_CHECK_HR_THROW(spINodeAttributes->GetAttributePtr(usName, &pAttribute), "GetAttributePtr");
      // The data type string alone does not prove the class, so the cast is checked before the
      // list is used.
      KDNSimpleListAttr* pList = dynamic_cast<KDNSimpleListAttr*>(pAttribute);
      KDN_CHECK_ASSERT_THROW(pList != NULL);
      CATListValCATUnicodeString Values;
      HRESULT hr = pList->GetValues(&Values);
      // hr keeps the first failure of the two calls. It is traced and forgotten, so one bad list
      // does not stop the remaining attributes.
      if (SUCCEEDED(hr)) hr = pFormAttrListCont->SetDialogAttributeValueSet(usName, Values, usContext);
      KDN_CHECK_HR_TRACE(hr, "SetDialogAttributeValueSet");
      KDNErrorUtil::ForgetError(hr);
    } else {
      KDN_TRACE("not transferred:", usName, usDataType);
    }
  }
  KDN_CHECK_ASSERT_THROW(SimpleNames.Size() == SimpleValues.Size());
  // Entry i of one list belongs to entry i of the other, hence the size check above. A failure
  // here is traced and forgotten too, so the method's success does not prove that the fields took
  // the values.
  const HRESULT hr = pFormAttrListCont->SetDialogAttributeValues(SimpleNames, SimpleValues, usContext);
  KDN_CHECK_HR_TRACE(hr, "SetDialogAttributeValues");
  KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}
