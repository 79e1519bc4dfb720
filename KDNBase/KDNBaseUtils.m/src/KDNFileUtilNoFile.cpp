// The information-list message for a PDM object of a CATIA file that holds no
// file, with the severity the schema gives it.

#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmObjNode.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

HRESULT KDNFileUtil::AddNoFileMessageToInfoListDialog(const KDNIPdmObjNode_var& spIPdmObjNodeOnFile) {
  KDN_DEBUG_SCOPE("KDNFileUtil::AddNoFileMessageToInfoListDialog");
  KDN_CHECK_VAR(spIPdmObjNodeOnFile);
  CATUnicodeString usLastModifiedByAttrName, usLastModifiedOnAttrName;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetLastModifiedByAttrName(&usLastModifiedByAttrName),
               "KDNPdmSessionUtil::GetLastModifiedByAttrName");
  KDN_CHECK_HR(KDNPdmSessionUtil::GetLastModifiedOnAttrName(&usLastModifiedOnAttrName),
               "KDNPdmSessionUtil::GetLastModifiedOnAttrName");
  KDNINodeAttributes_var spINodeAttributesOnFile = spIPdmObjNodeOnFile;
  KDN_CHECK_VAR(spINodeAttributesOnFile);
  CATUnicodeString usLastModifiedBy, usLastModifiedOn;
  KDN_CHECK_HR(spINodeAttributesOnFile->GetStringAttributeValue(usLastModifiedByAttrName, &usLastModifiedBy, FALSE,
                                                                TRUE),
               "spINodeAttributesOnFile->GetStringAttributeValue");
  KDN_CHECK_HR(spINodeAttributesOnFile->GetStringAttributeValue(usLastModifiedOnAttrName, &usLastModifiedOn, FALSE,
                                                                TRUE),
               "spINodeAttributesOnFile->GetStringAttributeValue");

  const CATUnicodeString usMessageName = "PdmObjectDoesNotContainFile";
  CATUnicodeString usMessageType;
  // A message the schema does not list answers without a type; a schema
  // that cannot be asked fails the message.
  KDN_CHECK_HR(KDNSchemaUtil::GetMessageType(usMessageName, &usMessageType), "KDNSchemaUtil::GetMessageType");
  KDNMessageType Severity = KDN_MESSAGE_TYPE_INFORMATION;
  if (usMessageType.GetLengthInChar() == 0) {
    KDN_TRACE_LINE("KDNFileUtil::AddNoFileMessageToInfoListDialog -> '", usMessageName,
                   "' is not defined, using default type.");
  } else {
    KDN_TRACE_LINE("KDNFileUtil::AddNoFileMessageToInfoListDialog -> '", usMessageName, "' -> type '", usMessageType,
                   "'");
    if (usMessageType == "ignore") KDN_RETURN_OK;
    if (usMessageType == "warning")
      Severity = KDN_MESSAGE_TYPE_WARNING;
    else if (usMessageType == "error")
      Severity = KDN_MESSAGE_TYPE_ERROR;
  }

  const CATUnicodeString usLabel = KDNTraceUtil::GetNodeString(spIPdmObjNodeOnFile, 0, 0, 0, 0);
  CATError* pMessage =
      KDNMessageUtil::PdmObjectDoesNotContainFileMessage(usLabel, usLastModifiedBy, usLastModifiedOn, Severity);
  KDN_CHECK_HR(KDNGlobVarsUtil::AddMessageToInfoListDialog(pMessage, TRUE),
               "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  KDN_RETURN_OK;
}
