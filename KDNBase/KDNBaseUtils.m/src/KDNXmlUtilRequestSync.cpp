// Requests to the PDM server: the sub-part synchronisation of a part (its
// additional, missing and surplus children and the instance names of its
// child relations).

#include "CATErrorMacros.h"
#include "CATMathTransformation.h"
#include "KDNAdditionalChildren.h"
#include "KDNCatiaProperties.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNMessageUtil.h"
#include "KDNMissingChildren.h"
#include "KDNPartToPartRelInstanceInfo.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNXmlRequestText.h"
#include "KDNXmlUtil.h"

namespace {

// "<a name=\"N\">V</a>" and a line feed, as the missing children and the
// instance names carry them.
void XmlRequestAppendSyncAttrLine(CATUnicodeString& ioXml, const CATUnicodeString& usName,
                                  const CATUnicodeString& usValue) {
  KDNXmlRequestText::AppendAttrElement(ioXml, usName, usValue);
  ioXml += "\n";
}

// Whether separate relations are used for instances of the class. The
// session raises when it cannot tell; that becomes the failure returned.
HRESULT XmlRequestUsesSeparateRelations(const CATUnicodeString& usRelationClass, unsigned char* pbSeparate) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::CreateSynchronizeSubPartRequestXml");
  CATError* pRaised = NULL;
  CATTry { *pbSeparate = KDNPdmSessionUtil::UseSeparateRelationsForInstances(usRelationClass); }
  CATCatch(CATError, pError) { pRaised = pError; }
  CATEndTry;
  if (pRaised) KDN_RETURN_ERROR(pRaised);
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNXmlUtil::CreateSynchronizeSubPartRequestXml(const CATUnicodeString& usFunctionName,
                                                       const KDNINodeAttributes_var& spINodeAttributesOnRootPart,
                                                       const KDNDialogObjContainer& DialogObjContainer,
                                                       const CATListValCATUnicodeString& ChildInstanceNames,
                                                       const CATListValCATBaseUnknown_var& CorrespondingPdmRels,
                                                       CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::CreateSynchronizeSubPartRequestXml");
  const KDNIPdmNode_var spIPdmNodeOnRootPart = spINodeAttributesOnRootPart;
  KDN_CHECK_VAR(spIPdmNodeOnRootPart);
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  KDN_CHECK_ASSERT(usFunctionName != "");

  HRESULT hr = OpenXmlRequest(usFunctionName, pusXmlRequest, CATUnicodeString(), NULL);
  KDN_CHECK_HR(hr, "OpenXmlRequest");
  CATUnicodeString& usXml = *pusXmlRequest;

  const KDNIPdmObjNode_var spIPdmObjNodeOnRootPart = spINodeAttributesOnRootPart;
  KDN_CHECK_VAR(spIPdmObjNodeOnRootPart);
  hr = spIPdmObjNodeOnRootPart->ToXml(pusXmlRequest, CATUnicodeString(), CATUnicodeString(), TRUE, TRUE, TRUE, NULL,
                                      NULL, FALSE);
  KDN_CHECK_HR(hr, "spIPdmObjNodeOnRootPart->ToXml");
  usXml += "<children>";

  CATBoolean bReconnected = FALSE;
  hr = spIPdmNodeOnRootPart->GetKdnInfoAttr("KdnReconnected", &bReconnected, FALSE, NULL);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    bReconnected = FALSE;
  }

  // ---- additional children ----
  const KDNAdditionalChildren* pAdditionalChildren = NULL;
  hr = DialogObjContainer.GetAdditionalChildrenList(pAdditionalChildren);
  KDN_CHECK_HR(hr, "DialogObjectContainer.GetAdditionalChildrenList");
  CATBoolean bAllChildAttrs = FALSE;
  CATListValCATUnicodeString ChildPropNames;
  CATListValCATUnicodeString* pChildPropNames = NULL;
  if (KDNPdmSessionUtil::PreProcRelInstCreAttrsMethod().GetLengthInChar() > 0) {
    CATUnicodeString usSetting;
    if (KDNSchemaUtil::SettingExists("PreProcRelInstCreAttrsGetAllChildAttrs", &usSetting, 0) && usSetting == "true") {
      bAllChildAttrs = TRUE;
    } else if (KDNSchemaUtil::SettingExists("PreProcRelInstCreAttrsUseChildProps", &usSetting, 0) &&
               usSetting.GetLengthInChar() > 0) {
      hr = KDNStringUtil::ConvertStringToList(usSetting, "|", &ChildPropNames);
      KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
      pChildPropNames = &ChildPropNames;
    }
  }
  const int iAdditionalChildren = pAdditionalChildren ? pAdditionalChildren->Size() : 0;
  for (int i = 1; i <= iAdditionalChildren; i++) {
    KDNIPdmNode_var spIPdmNodeOnChild;
    CATMathTransformation* pAdditionalChildrenMathTransformation = NULL;
    CATUnicodeString usRelationType, usInstanceName;
    KDNPartToPartRelInstanceInfo RelInstanceInfo;
    KDNCatiaProperties* pCatiaProperties = NULL;
    hr = pAdditionalChildren->GetAdditionalChild(i, spIPdmNodeOnChild, pAdditionalChildrenMathTransformation,
                                                 &usRelationType, &usInstanceName, RelInstanceInfo, pCatiaProperties);
    KDN_CHECK_HR(hr, "pAdditionalChildren->GetAdditionalChild");
    const KDNIPdmObjNode_var spIPdmObjNode = spIPdmNodeOnChild;
    KDN_CHECK_VAR(spIPdmObjNode);
    KDN_CHECK_ASSERT(pAdditionalChildrenMathTransformation != NULL);

    CATUnicodeString usInnerXml;
    if (usRelationType == "single" || usRelationType == "newSingle") {
      hr = AddCatiaMatrixToXml(*pAdditionalChildrenMathTransformation, &usInnerXml);
      KDN_CHECK_HR(hr, "AddCatiaMatrixToXml");
      KDN_CHECK_ASSERT(pCatiaProperties != NULL);
      hr = pCatiaProperties->ToXml(&usInnerXml);
      KDN_CHECK_HR(hr, "pCatiaProperties->ToXml");
      usInnerXml += "<r relationType=\"single\"/>";
    } else if (usRelationType == "multi" || usRelationType == "newMulti") {
      hr = RelInstanceInfo.ToXml(&usInnerXml, 0);
      KDN_CHECK_HR(hr, "RelInstanceInfo.ToXml");
      usInnerXml += "<r relationType=\"multi\"/>";
    }
    hr = DialogObjContainer.ToXml(&usInnerXml, TRUE);
    KDN_CHECK_HR(hr, "DialogObjectContainer.ToXml");
    const CATUnicodeString usAction = bReconnected ? "action=\"noAction_Reconnect\"" : "action=\"create\"";
    hr = spIPdmObjNode->ToXml(pusXmlRequest, usInnerXml, usAction, TRUE, bAllChildAttrs ? FALSE : TRUE, TRUE,
                              bAllChildAttrs ? NULL : pChildPropNames, NULL, FALSE);
    KDN_CHECK_HR(hr, "spIPdmObjNode->ToXml");
  }

  // ---- missing children ----
  const KDNMissingChildren* pMissingChildren = NULL;
  hr = DialogObjContainer.GetMissingChildrenList(pMissingChildren);
  KDN_CHECK_HR(hr, "DialogObjectContainer.GetMissingChildrenList");
  CATUnicodeString usKeyAttr, usRelationAttr, usLeftRelationClassAttr, usLeftRelationshipAttr;
  hr = KDNSchemaUtil::GetKeyAttr(&usKeyAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetKeyAttr");
  hr = KDNSchemaUtil::GetRelationAttr(&usRelationAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetRelationAttr");
  hr = KDNSchemaUtil::GetLeftRelationClassAttribute(&usLeftRelationClassAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetLeftRelationClassAttribute");
  hr = KDNSchemaUtil::GetLeftRelationshipAttr(&usLeftRelationshipAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetLeftRelationshipAttr");
  // The request cannot name what the schema leaves empty: the site is told
  // which of the four names its schema lacks.
  const struct {
    const char* pcElement;
    const CATUnicodeString& usName;
  } SchemaNames[] = {{"keyAttribute", usKeyAttr},
                     {"relationAttribute", usRelationAttr},
                     {"leftRelationClassAttribute", usLeftRelationClassAttr},
                     {"leftRelationshipAttribute", usLeftRelationshipAttr}};
  for (const auto& SchemaName : SchemaNames)
    if (SchemaName.usName == "") {
      KDN_TRACE("the schema gives '", SchemaName.pcElement, "' no name");
      KDN_RETURN_ERROR(KDNMessageUtil::SchemaValueMissing(SchemaName.pcElement, CATUnicodeString(), "name"));
    }
  const int iMissingChildren = pMissingChildren ? pMissingChildren->Size() : 0;
  for (int i = 1; i <= iMissingChildren; i++) {
    CATUnicodeString usClass, usKey, usLeftRelationClass, usLeftRelationship, usRelationType, usInstanceName,
        usRelationKey;
    KDNCatiaProperties* pCatiaProperties = NULL;
    hr = pMissingChildren->GetMissingChild(i, &usClass, &usKey, &usLeftRelationClass, &usLeftRelationship,
                                           &usRelationType, &usInstanceName, &usRelationKey, pCatiaProperties);
    KDN_CHECK_HR(hr, "pMissingChildren->GetMissingChild");
    KDN_CHECK_ASSERT(pCatiaProperties != NULL);
    usXml += bReconnected ? "<r action=\"noAction_Reconnect\" " : "<r action=\"delete\" ";
    usXml += "relationType=\"";
    usXml += KDNXmlRequestText::Escaped(usRelationType);
    usXml += "\">";
    XmlRequestAppendSyncAttrLine(usXml, usKeyAttr, usKey);
    XmlRequestAppendSyncAttrLine(usXml, usRelationAttr, usClass);
    XmlRequestAppendSyncAttrLine(usXml, usLeftRelationClassAttr, usLeftRelationClass);
    XmlRequestAppendSyncAttrLine(usXml, usLeftRelationshipAttr, usLeftRelationship);
    if (usRelationKey.GetLengthInChar() > 0) {
      hr = AddRelationKeyToXml(usRelationKey, pusXmlRequest);
      KDN_CHECK_HR(hr, "AddRelationKeyToXml");
    }
    unsigned char bWithProperties = usRelationType == "multi";
    if (!bWithProperties) {
      hr = XmlRequestUsesSeparateRelations(usClass, &bWithProperties);
      KDN_CHECK_HR(hr, "KDNPdmSessionUtil::UseSeparateRelationsForInstances");
    }
    if (bWithProperties) {
      hr = pCatiaProperties->ToXml(pusXmlRequest);
      KDN_CHECK_HR(hr, "pCatiaProperties->ToXml");
    }
    usXml += "</r>";
  }

  // ---- surplus instances ----
  const CATListValCATUnicodeString SurplusInstanceNames = DialogObjContainer.GetMissingSurplusInstancenames();
  for (int i = 1; i <= SurplusInstanceNames.Size(); i++) {
    // One instance name as an information list ("{name}"), escaped once by
    // the properties writer; a name that would not read back as written (as
    // the server reads it: escaped, control characters gone) is refused.
    CATListValCATUnicodeString OneName;
    OneName.Append(KDNXmlRequestText::Escaped(SurplusInstanceNames[i]));
    CATUnicodeString usCheckedInfoList;
    hr = KDNStringUtil::ConvertKdnInfoStringList(OneName, &usCheckedInfoList);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoStringList");
    KDNCatiaProperties SurplusProperties;
    SurplusProperties.AppendCatiaProperty(KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr(),
                                          "{" + SurplusInstanceNames[i] + "}");
    usXml += "<r action=\"deleteSurplus\" >";
    hr = SurplusProperties.ToXml(pusXmlRequest);
    KDN_CHECK_HR(hr, "SurplusProperties.ToXml");
    usXml += "</r>";
  }

  // ---- instance names of the child relations ----
  KDN_CHECK_ASSERT(ChildInstanceNames.Size() == CorrespondingPdmRels.Size());
  for (int i = 1; i <= ChildInstanceNames.Size(); i++) {
    const CATUnicodeString& usInstanceName = ChildInstanceNames[i];
    KDN_CHECK_ASSERT(usInstanceName != "");
    const KDNIPdmRelNode_var spIPdmRelNode = CorrespondingPdmRels[i];
    KDN_CHECK_VAR(spIPdmRelNode);
    const KDNINodeAttributes_var spINodeAttributesOnRel = spIPdmRelNode;
    KDN_CHECK_VAR(spINodeAttributesOnRel);
    CATUnicodeString usRelationKey, usRelationClass;
    hr = spINodeAttributesOnRel->GetKey(&usRelationKey);
    KDN_CHECK_HR(hr, "spINodeAttributesOnRel->GetKey");
    hr = spIPdmRelNode->GetClassName(&usRelationClass);
    KDN_CHECK_HR(hr, "spIPdmRelNode->GetClassName");
    usXml += "<r action=\"writeInstanceName\">";
    XmlRequestAppendSyncAttrLine(usXml, usKeyAttr, usRelationKey);
    XmlRequestAppendSyncAttrLine(usXml, usRelationAttr, usRelationClass);
    KDNCatiaProperties InstanceNameProperties;
    InstanceNameProperties.AppendCatiaProperty(KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr(), usInstanceName);
    hr = InstanceNameProperties.ToXml(pusXmlRequest);
    KDN_CHECK_HR(hr, "InstanceNameProperties.ToXml");
    usXml += "</r>";
  }

  usXml += "</children></function></request>";
  KDN_RETURN_OK;
}
