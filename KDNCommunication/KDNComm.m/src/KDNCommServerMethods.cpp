// Server methods: methods the PDM server runs for the client (custom context
// actions and dialog updates, node-list information, the automation
// interface, the check after an update), the "execute" request of one PDM
// object.

#include <string>

#include "CATListOfCATUnicodeString.h"
#include "KDNComm.h"
#include "KDNCommGuard.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableCatBaseUnknownListValue.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNXmlUtil.h"

namespace {

// The text that names a server method type in the request.
const char* ServerMethodTypeText(KDNServerMethodType MethodType) {
  switch (static_cast<int>(MethodType)) {
    case 0:
      return "MethodType-ContextAction";
    case 1:
      return "MethodType-DialogUpdate";
    case 2:
      return "MethodType-NodelistInfo";
    case 3:
      return "MethodType-SkriptApi";
    default:
      return "MethodType-Invalid";
  }
}

bool ServerMethodIsNameStartUnit(char16_t Unit) {
  return (Unit >= u'A' && Unit <= u'Z') || (Unit >= u'a' && Unit <= u'z') || Unit == u'_' ||
         (Unit >= 0xC0 && Unit <= 0xD6) || (Unit >= 0xD8 && Unit <= 0xF6) || (Unit >= 0xF8 && Unit <= 0x2FF) ||
         (Unit >= 0x370 && Unit <= 0x37D) || (Unit >= 0x37F && Unit <= 0x1FFF) || (Unit >= 0x200C && Unit <= 0x200D) ||
         (Unit >= 0x2070 && Unit <= 0x218F) || (Unit >= 0x2C00 && Unit <= 0x2FEF) ||
         (Unit >= 0x3001 && Unit <= 0xD7FF) || (Unit >= 0xF900 && Unit <= 0xFDCF) || (Unit >= 0xFDF0 && Unit <= 0xFFFD);
}

bool ServerMethodIsNameUnit(char16_t Unit) {
  return ServerMethodIsNameStartUnit(Unit) || Unit == u'-' || Unit == u'.' || (Unit >= u'0' && Unit <= u'9') ||
         Unit == 0xB7 || (Unit >= 0x300 && Unit <= 0x36F) || (Unit >= 0x203F && Unit <= 0x2040);
}

// Whether the key of a named node can stand as an element name: an XML name
// without a colon (which would ask for a namespace).
bool ServerMethodIsElementName(const CATUnicodeString& usName) {
  const std::u16string& Units = usName.GetUnits();
  if (Units.empty()) return false;
  for (size_t i = 0; i < Units.size(); i++) {
    const char16_t Unit = Units[i];
    if (Unit >= 0xD800 && Unit <= 0xDBFF) {
      // U+10000 to U+EFFFF: a high surrogate up to DB7F with its partner.
      if (Unit > 0xDB7F || i + 1 >= Units.size() || Units[i + 1] < 0xDC00 || Units[i + 1] > 0xDFFF) return false;
      i++;
      continue;
    }
    if (i == 0 ? !ServerMethodIsNameStartUnit(Unit) : !ServerMethodIsNameUnit(Unit)) return false;
  }
  return true;
}

// The key of a named node or node list, refused when it cannot be an element
// name: the request would not be well-formed.
HRESULT ServerMethodCheckElementName(const CATUnicodeString& usKey) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CallServerMethod");
  if (ServerMethodIsElementName(usKey)) KDN_RETURN_OK;
  KDN_TRACE("the key '", usKey, "' is no element name");
  const std::string Condition = "key '" + usKey.ConvertToStdString() + "' is an XML name without a colon";
  return KDNErrorUtil::AssertionFailedReturn(Condition.c_str(), __FILE__, __LINE__);
}

// A named object node with its node type, into a text of its own; a node
// that is no object node writes nothing and fails.
HRESULT ServerMethodNamedObjectXml(const CATBaseUnknown_var& spNode, CATUnicodeString* pusXml) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CallServerMethod");
  const KDNIPdmObjNode_var spIPdmObjNode = spNode;
  if (!spIPdmObjNode) KDN_RETURN_FAIL;
  const HRESULT hr =
      spIPdmObjNode->ToXml(pusXml, CATUnicodeString(), CATUnicodeString(), FALSE, FALSE, TRUE, NULL, NULL, FALSE);
  KDN_CHECK_HR(hr, "spIPdmObjNode->ToXml");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::CallServerMethod(
    KDNServerMethodType MethodType, const CATUnicodeString& usServerMethodName,
    CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs, CATIDOMDocument_var* pspIDOMDocumentOnResponse,
    const CATListValCATBaseUnknown_var& PdmNodes, const CATListValCATUnicodeString& DialogXmlStrings,
    CATBoolean bSuppressMessages, CATHashTabKDNHashTableCatBaseUnknownValue* pNamedNodesHt,
    CATHashTabKDNHashTableCatBaseUnknownListValue* pNamedNodeListsHt) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::CallServerMethod", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CallServerMethod");
    KDN_CHECK_ASSERT(usServerMethodName != "");
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    // A context action gives each node its own dialog.
    const bool bNodeDialogs = static_cast<int>(MethodType) == 0 && DialogXmlStrings.Size() > 0;
    if (bNodeDialogs && PdmNodes.Size() > 0) KDN_CHECK_ASSERT(PdmNodes.Size() == DialogXmlStrings.Size());

    CATUnicodeString usInformation = ServerMethodTypeText(MethodType);
    usInformation += "|";
    usInformation += usServerMethodName;
    CATUnicodeString usRequest;
    HRESULT hr = KDNXmlUtil::OpenXmlRequest("callServerMethod", &usRequest, usInformation, pAdditionalRequestAttrs);
    KDN_CHECK_HR(hr, "KDNXmlUtil::OpenXmlRequest");

    // The nodes, objects and relations, each with its dialog or none.
    for (int i = 1; i <= PdmNodes.Size(); i++) {
      const CATUnicodeString usDialogXml = bNodeDialogs ? DialogXmlStrings[i] : CATUnicodeString();
      const KDNIPdmObjNode_var spIPdmObjNode = PdmNodes[i];
      if (!!spIPdmObjNode) {
        hr = spIPdmObjNode->ToXml(&usRequest, usDialogXml, CATUnicodeString(), FALSE, FALSE, FALSE, NULL, NULL, FALSE);
        KDN_CHECK_HR(hr, "spIPdmObjNode->ToXml");
        continue;
      }
      const KDNIPdmRelNode_var spIPdmRelNode = PdmNodes[i];
      if (!!spIPdmRelNode) {
        hr = spIPdmRelNode->ToXml(&usRequest, usDialogXml, CATUnicodeString(), FALSE, FALSE, FALSE);
        KDN_CHECK_HR(hr, "spIPdmRelNode->ToXml");
        continue;
      }
      KDN_TRACE("node ", i, " is neither a PDM object nor a PDM relation: left out");
    }

    // The dialogs once more, as they are.
    for (int i = 1; i <= DialogXmlStrings.Size(); i++) usRequest += DialogXmlStrings[i];

    // Named objects, each inside an element of its name; what cannot be
    // written is left out.
    if (pNamedNodesHt) {
      int Position = 0;
      while (const KDNHashTableCatBaseUnknownValue* pEntry = pNamedNodesHt->Next(Position)) {
        hr = ServerMethodCheckElementName(pEntry->GetKey());
        KDN_CHECK_HR(hr, "ServerMethodCheckElementName");
        CATUnicodeString usNodeXml;
        hr = ServerMethodNamedObjectXml(pEntry->GetValue(), &usNodeXml);
        if (FAILED(hr)) {
          KDNErrorUtil::ForgetError(hr);
          KDN_TRACE("named node '", pEntry->GetKey(), "' left out");
          continue;
        }
        usRequest += "<" + pEntry->GetKey() + ">" + usNodeXml + "</" + pEntry->GetKey() + ">";
      }
    }
    // Named lists of objects, each list inside an element of its name.
    if (pNamedNodeListsHt) {
      int Position = 0;
      while (const KDNHashTableCatBaseUnknownListValue* pEntry = pNamedNodeListsHt->Next(Position)) {
        const CATListValCATBaseUnknown_var& Nodes = pEntry->GetValues();
        if (Nodes.Size() == 0) continue;
        hr = ServerMethodCheckElementName(pEntry->GetKey());
        KDN_CHECK_HR(hr, "ServerMethodCheckElementName");
        usRequest += "<" + pEntry->GetKey() + ">";
        for (int i = 1; i <= Nodes.Size(); i++) {
          CATUnicodeString usNodeXml;
          hr = ServerMethodNamedObjectXml(Nodes[i], &usNodeXml);
          if (FAILED(hr)) {
            KDNErrorUtil::ForgetError(hr);
            KDN_TRACE("node ", i, " of the named list '", pEntry->GetKey(), "' left out");
            continue;
          }
          usRequest += usNodeXml;
        }
        usRequest += "</" + pEntry->GetKey() + ">";
      }
    }

    hr = KDNXmlUtil::CloseXmlRequest(&usRequest);
    KDN_CHECK_HR(hr, "KDNXmlUtil::CloseXmlRequest");
    hr = StartSoapRequest("CallServerMethod", usRequest, FALSE, 1, CATListValCATUnicodeString());
    KDN_CHECK_HR_TRACE(hr, "StartSoapRequest");
    hr = GetSoapResponse("CallServerMethod", pspIDOMDocumentOnResponse, NULL, bSuppressMessages, TRUE, NULL, NULL,
                         FALSE);
    KDN_CHECK_HR(hr, "GetSoapResponse");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::ExecuteServerMethodInternal(
    const CATUnicodeString& usMethodName, const CATUnicodeString& usMethodItemBody,
    const CATUnicodeString& usAdditionalInformation, CATBoolean bGetMethodResult, CATBaseUnknown_var* pspIPdmUpdCtx,
    CATBoolean bAsync, CATBoolean* pbHandedOver) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::ExecuteServerMethodInternal");
  if (pbHandedOver) *pbHandedOver = FALSE;
  // The envelope escapes the information; the attribute writer its value.
  CATUnicodeString usRequest;
  HRESULT hr = KDNXmlUtil::OpenXmlRequest("getMethodResult", &usRequest,
                                          bGetMethodResult ? CATUnicodeString() : usAdditionalInformation, NULL);
  KDN_CHECK_HR(hr, "KDNXmlUtil::OpenXmlRequest");
  usRequest += "<o>";
  hr = KDNXmlUtil::AddCatiaPropertyAttrToXml("Method", usMethodName, &usRequest);
  KDN_CHECK_HR(hr, "KDNXmlUtil::AddCatiaPropertyAttrToXml");
  hr = KDNXmlUtil::AddCatiaPropertyAttrToXml("MethodItemBody", usMethodItemBody, &usRequest);
  KDN_CHECK_HR(hr, "KDNXmlUtil::AddCatiaPropertyAttrToXml");
  if (bGetMethodResult) {
    hr = KDNXmlUtil::AddCatiaPropertyAttrToXml("AdditionalInformation", usAdditionalInformation, &usRequest);
    KDN_CHECK_HR(hr, "KDNXmlUtil::AddCatiaPropertyAttrToXml");
  }
  usRequest += "</o>";
  hr = KDNXmlUtil::CloseXmlRequest(&usRequest);
  KDN_CHECK_HR(hr, "KDNXmlUtil::CloseXmlRequest");

  if (pbHandedOver) *pbHandedOver = TRUE;
  hr = StartSoapRequest("getMethodResult", usRequest, bAsync, 1, CATListValCATUnicodeString());
  KDN_CHECK_HR(hr, "StartSoapRequest");
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::ExecuteServerMethod(const CATUnicodeString& usMethodName,
                                                             const CATUnicodeString& usMethodItemBody,
                                                             const CATUnicodeString& usAdditionalInformation,
                                                             CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                             CATBoolean bGetMethodResult,
                                                             CATBaseUnknown_var* pspIPdmUpdCtx) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::ExecuteServerMethod", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::ExecuteServerMethod");
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    // A program that ran is answered by its response; a request that was
    // never sent has none.
    CATBoolean bHandedOver = FALSE;
    HRESULT hr = ExecuteServerMethodInternal(usMethodName, usMethodItemBody, usAdditionalInformation,
                                             bGetMethodResult, pspIPdmUpdCtx, FALSE, &bHandedOver);
    if (!bHandedOver) KDN_CHECK_HR(hr, "ExecuteServerMethodInternal");
    KDN_CHECK_HR_TRACE(hr, "ExecuteServerMethodInternal");
    // A failed check after an update goes into the update context.
    hr = GetSoapResponse("getMethodResult", pspIDOMDocumentOnResponse, NULL, FALSE, FALSE, NULL, pspIPdmUpdCtx,
                         FALSE);
    KDN_CHECK_HR(hr, "GetSoapResponse");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::ExecuteServerMethodAsync(const CATUnicodeString& usMethodName,
                                                                  const CATUnicodeString& usMethodItemBody,
                                                                  const CATUnicodeString& usAdditionalInformation,
                                                                  CATBoolean bGetMethodResult,
                                                                  CATBaseUnknown_var* pspIPdmUpdCtx) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::ExecuteServerMethodAsync", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::ExecuteServerMethodAsync");
    // The asynchronous request manager reads the response once the program
    // is done; a program that did not start is this call's failure.
    const HRESULT hr = ExecuteServerMethodInternal(usMethodName, usMethodItemBody, usAdditionalInformation,
                                                   bGetMethodResult, pspIPdmUpdCtx, TRUE);
    KDN_CHECK_HR(hr, "ExecuteServerMethodInternal");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::Execute(const KDNINodeAttributes_var& spINodeAttributes,
                                                 const KDNDialogObjContainer& DialogObjContainer,
                                                 CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::Execute", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Execute");
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    // The node's key and class; the container does not reach the request.
    CATUnicodeString usRequest;
    HRESULT hr = GetRequestXmlString("Execute", spINodeAttributes, DialogObjContainer, &usRequest,
                                     KDNINodeAttributes_var(), CATUnicodeString());
    KDN_CHECK_HR(hr, "GetRequestXmlString");
    hr = SendAndReadResponse("Execute", usRequest, pspIDOMDocumentOnResponse);
    KDN_CHECK_HR(hr, "SendAndReadResponse");
    KDN_RETURN_OK;
  });
}
